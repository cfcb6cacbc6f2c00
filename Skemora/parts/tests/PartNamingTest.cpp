// Reference designators set by the user: the legality check, the numbering that keeps them
// unique, and the undo records of the renames.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/TestSupport.h"
#include "skemora/CBehavior.h"
#include "skemora/CCktDoc.h"
#include "skemora/CPart.h"
#include "skemora/CUndoCommand.h"
#include "skemora/UndoActions.h"
#include "skemora/testing/DrawnParts.h"

namespace skemora {
namespace {

using platform::testing::Messages;

// Checks how a part's reference designator is set, made unique, recorded for undo and built from a
// root. Each test starts with R1 and R5 in one document, so a second R1 becomes R2, the lowest
// number free. Renames leave a record in the undo command that is open at the time, unless the
// caller asks for none, so the tests open a command before the rename they want to count.
class PartNamingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::AddSymbol(doc, "RES", {"1", "2"});
    r1 = Resistor("R1", {0, 0});
    r5 = Resistor("R5", {0, 192});
  }

  CPart* Resistor(const std::string& name, CPoint at) {
    CPart* part = testing::PlaceNamedPart(doc, new CPart(&doc), name, "RES", at,
                                          testing::DeviceBehavior("RESISTOR"), {"1", "2"});
    part->m_refroot = "R";
    return part;
  }

  CCktDoc doc;
  CPart* r1 = nullptr;
  CPart* r5 = nullptr;
};

TEST_F(PartNamingTest, NamesAreCheckedAndMadeUnique) {
  struct Case {
    const char* typed;
    int answer;
    const char* name;
    const char* message;
  };
  // An answer of 0 means refused and the old name kept; 1 means a name was set, even if it is not
  // the one typed. Typing r1 clashes with R1 although the case differs, and the result R2 has the
  // capital letter.
  for (const Case& c :
       {Case{"", 0, "R5", kNameNeedsACharacter}, Case{"R 1", 0, "R5", kIllegalNameCharacters},
        Case{"R-1", 0, "R5", kIllegalNameCharacters}, Case{"R(1)", 1, "R(1)", nullptr},
        Case{"$x_9", 1, "$x_9", nullptr}, Case{"R1", 1, "R2", kNameMadeUnique},
        Case{"r1", 1, "R2", kNameMadeUnique}, Case{"R7", 1, "R7", nullptr}}) {
    SCOPED_TRACE(c.typed);
    // Each case starts again from R5, so no result depends on the case before it. Messages are
    // cleared after this reset, which leaves only those of the call under test.
    r5->SetRefName("R5");
    Messages().Clear();
    EXPECT_EQ(r5->SetUniqueRefName(c.typed, 0), c.answer);
    EXPECT_EQ(r5->GetRefName(), c.name);
    if (c.message)
      EXPECT_EQ(Messages().Texts(), std::vector<std::string>{c.message});
    else
      EXPECT_TRUE(Messages().messages.empty());
  }
  // Without the check any text is taken.
  EXPECT_EQ(r5->SetUniqueRefNameUnchecked("R 9", 0), 1);
  EXPECT_EQ(r5->GetRefName(), "R 9");
  EXPECT_EQ(r5->GetBehavior()->refname, "R 9");
}

TEST_F(PartNamingTest, ARenameInAnOpenCommandIsOneRecordThatUndoReverses) {
  CUndoCommand* command = doc.OpenUndoCommand("Edit Part");
  // R1 is taken, so the part ends as R2. The single record holds that final name and not the typed
  // one, which is why Redo gives R2.
  ASSERT_EQ(r5->SetUniqueRefName("R1", 0), 1);
  ASSERT_EQ(command->GetCount(), 1u);
  const auto* record = dynamic_cast<const CUndoSetRefName*>(command->GetAt(0));
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->oldName, "R5");
  EXPECT_EQ(record->newName, "R2");
  EXPECT_EQ(record->partIndex, r5->GetListIndex());
  r5->SetUniqueRefName("R2", 0);  // the same name: nothing
  r5->SetRefNameRecorded("R2");
  EXPECT_EQ(command->GetCount(), 1u);
  doc.Undo();
  EXPECT_EQ(r5->GetRefName(), "R5");
  doc.Redo();
  EXPECT_EQ(r5->GetRefName(), "R2");
  // Not recorded when asked not to.
  CUndoCommand* quiet = doc.OpenUndoCommand("Quiet");
  r5->SetUniqueRefName("R8", 0, false);
  r5->SetRefName("R9", false);
  EXPECT_EQ(quiet->GetCount(), 0u);
}

TEST_F(PartNamingTest, NumberingOnPlacementIsUndoneAtOnceAndRenumberingIsNotRecorded) {
  CPart* placed = Resistor("R1", {0, 384});
  // The command must be open before the name is made unique, or there would be no record for Undo
  // to reverse.
  doc.BeginPlaceUndo();
  EXPECT_EQ(placed->MakeUniqueName(&doc, false), 1);
  EXPECT_EQ(placed->GetRefName(), "R2");
  EXPECT_EQ(doc.GetUndoCommand()->GetCount(), 1u);
  doc.Undo();
  // The part is a second R1 again, which gives RenumberRefName below a clash to resolve.
  EXPECT_EQ(placed->GetRefName(), "R1");

  CUndoCommand* paste = doc.OpenUndoCommand("Paste");
  placed->RenumberRefName(&doc);
  EXPECT_EQ(placed->GetRefName(), "R2");
  EXPECT_EQ(paste->GetCount(), 0u);
}

TEST_F(PartNamingTest, MarkerNamesAreCheckedThenKeptAsTheMarkerCheckLeavesThem) {
  // An empty marker name is refused with 0 and the part stays R5.
  EXPECT_EQ(r5->SetMarkerRefName(""), 0);
  EXPECT_EQ(r5->GetRefName(), "R5");
  Messages().Clear();
  CUndoCommand* command = doc.OpenUndoCommand("Edit Part");
  EXPECT_EQ(r5->SetMarkerRefName("Rout"), 1);
  EXPECT_EQ(r5->GetRefName(), "Rout");
  EXPECT_EQ(command->GetCount(), 1u);
  EXPECT_TRUE(Messages().messages.empty());
}

TEST_F(PartNamingTest, UniqueNamesFromTheRoot) {
  // The root R and the text 12 give R12, stored as the unique name. The next call builds R3 as the
  // reference name itself.
  r5->SetUniqueNameFromRoot("12");
  EXPECT_EQ(r5->GetUniqueName(), "R12");
  r5->SetRefNameFromRoot("3", true);
  EXPECT_EQ(r5->GetRefName(), "R3");
}

}  // namespace
}  // namespace skemora
