/*
 * Checks how parts get their SPICE names and reference names, and when marker names draw a
 * warning. Most tests put parts into one document, because a name counts as taken only against the
 * other parts there; the part added first keeps a contested name and later ones are numbered.
 * Warnings are read from a message recorder shared by the tests, so it is cleared before a check
 * that depends on it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/TestSupport.h"
#include "skemora/CCktDoc.h"
#include "skemora/MeterBehaviors.h"
#include "skemora/PartPackageBase.h"
#include "PartTestSupport.h"

namespace skemora {
namespace {

using namespace parttest;

constexpr const char* kMarkerWarning =
    "Marker names starting with a number and containing both NUMBERS and LETTERS can cause "
    "simulation "
    "problems.\nTry starting the marker name with a LETTER if you are having simulation errors.";

// A package with a fixed title and the same slot count whatever the argument; it has no footprint.
class FakePackage final : public CPartPackageBase {
 public:
  FakePackage(std::string t, int groups) : title_(std::move(t)), slots_(groups) {}
  std::string GetTitle() const override { return title_; }
  int GetGroupCount(std::string_view) const override { return slots_; }
  CElementInList* GetFootprint() const override { return nullptr; }
  void SetFootprint(CElementInList*) override {}
  std::string title_;
  int slots_;
};

class PartNamesTest : public ::testing::Test {
 protected:
  CCktDoc doc;

  // Without a behaviour given, the part gets a fresh TestBehavior; the device type is written to
  // whichever is used. Retain counts the list's hold on the part, so a test that takes a part out
  // again pairs RemoveFromList with Release.
  CPart* Add(int deviceType, const std::string& name, CBehavior* b = nullptr) {
    auto* part = new CPart;
    if (!b) b = new TestBehavior;
    b->deviceType = deviceType;
    part->SetDocument(&doc);
    part->SetBehavior(b);
    part->SetRefName(name);
    part->AddToList(doc.parts);
    part->Retain();
    return part;
  }
};

TEST_F(PartNamesTest, SpiceNamesTakeTheLetterOfTheDeviceKind) {
  struct Case {
    int deviceType;
    const char* name;
    const char* spice;
  };
  // A name of type 4 that already starts with its letter, in either case, is left alone: "r1"
  // stays "r1" and "1" becomes "R1". Type 100 gets its X even in front of another X, so "X1"
  // becomes "XX1".
  for (const Case& c :
       {Case{4, "1", "R1"}, Case{4, "R1", "R1"}, Case{4, "r1", "r1"}, Case{6, "X1", "DX1"},
        Case{100, "X1", "XX1"}, Case{35, "", "XX"}, Case{35, "U1", "XU1"}, Case{26, "1", "Q1"},
        Case{54, "U2", "AU2"}, Case{59, "P1", "NP1"}}) {
    CPart part;
    auto* b = new TestBehavior;
    b->deviceType = c.deviceType;
    part.SetBehavior(b);
    part.SetRefName(c.name);
    EXPECT_EQ(part.GetSpiceName(), c.spice) << c.deviceType << " " << c.name;
  }
}

TEST_F(PartNamesTest, SecondPartOfATakenSpiceNameIsNumbered) {
  CPart* first = Add(4, "R1");
  CPart* second = Add(4, "R1");
  EXPECT_EQ(first->GetSpiceName(), "R1");
  // A 1 is appended to the whole taken name, giving R11; the number in it is not counted up to R2.
  EXPECT_EQ(second->GetSpiceName(), "R11");
  EXPECT_EQ(first->UpdateSpiceName(&doc), 0);
  EXPECT_NE(second->UpdateSpiceName(&doc), 0);
}

TEST_F(PartNamesTest, TheNameIndexOfAScopeNumbersTakenNamesAsTheWalkDoes) {
  CPart* first = Add(4, "R1");
  CPart* second = Add(4, "r1");
  CPart* third = Add(4, "R11");
  std::vector<std::string> walked;
  for (CPart* p : {first, second, third}) walked.push_back(p->GetSpiceName());
  // Names clash regardless of case: r1 gives way to R1 and becomes r11, which in turn takes R11
  // from the third part, so that one becomes R111.
  EXPECT_EQ(walked, (std::vector<std::string>{"R1", "r11", "R111"}));
  // Asked again inside a scope, from the index, and once more after it: the same names.
  for (int pass = 0; pass < 2; ++pass) {
    std::vector<std::string> named;
    {
      // The index serves only while this object lives; the inner block ends it so that the last
      // loop walks the parts again.
      const CCktDoc::SpiceNameScope scope(doc);
      for (CPart* p : {first, second, third}) named.push_back(p->GetSpiceName());
      // A name the scope's index holds is taken; one it gave up is free again.
      EXPECT_FALSE(doc.IsSpiceNameFree("R111", first));
      third->SetRefName("R7");
      EXPECT_EQ(third->GetSpiceName(), "R7");
      EXPECT_TRUE(doc.IsSpiceNameFree("R111", first));
      // The old name is put back, or the calls after the scope and the second pass would get R7
      // for this part.
      third->SetRefName("R11");
    }
    for (CPart* p : {first, second, third}) named.push_back(p->GetSpiceName());
    EXPECT_EQ(named, (std::vector<std::string>{"R1", "r11", "R111", "R1", "r11", "R111"}));
  }
}

TEST_F(PartNamesTest, PastedPartIsNumberedFromItsRootPastTakenNames) {
  Add(4, "R1");
  CPart* pasted = Add(4, "R1");
  pasted->m_refroot = "R";
  // Counting starts at the root R: R1 is held by the first part, so R2 is the first free name. The
  // behaviour keeps its own copy of the name, which has to follow.
  pasted->RenumberRefName(&doc);
  EXPECT_EQ(pasted->GetRefName(), "R2");
  EXPECT_EQ(pasted->GetBehavior()->refname, "R2");
}

TEST_F(PartNamesTest, SectionOfATwoSlotPackageIsNamedAfterTheInstance) {
  CPart* part = Add(100, "U9");
  FakePackage package("U5", 2);
  part->m_partPackage = &package;
  part->m_sectionLetter = "B";
  part->m_refroot = "U";
  part->RenumberRefName(&doc);
  EXPECT_EQ(part->GetRefName(), "U5B");
  // The package is a local that is destroyed before the document's parts, so the part must not
  // keep pointing to it.
  part->m_partPackage = nullptr;
}

TEST_F(PartNamesTest, GroundWithoutRootGetsGndAndSectionsStartAtA) {
  auto* ground = new TestBehavior;
  ground->ground = true;
  CPart* part = Add(0, "", ground);
  // Two parts per package without an assigned package still gives section A in slot 0, but the
  // letter is not added to the name, which stays gnd1.
  part->m_partsPerPkg = 2;
  part->RenumberRefName(&doc);
  EXPECT_EQ(part->m_refroot, "gnd");
  EXPECT_EQ(part->GetRefName(), "gnd1");
  EXPECT_EQ(part->m_sectionLetter, "A");
  EXPECT_EQ(part->m_slot, 0);
}

TEST_F(PartNamesTest, MakeUniqueNameNumbersFromTheDefaultRoot) {
  Add(4, "R1");
  CPart* second = Add(4, "R1");
  // The result is nonzero when the part had to be renamed and 0 when its name was already free, as
  // for R7 below.
  EXPECT_NE(second->MakeUniqueName(&doc, true), 0);
  EXPECT_EQ(second->m_refroot, "R");
  EXPECT_EQ(second->GetRefName(), "R2");
  CPart* free = Add(4, "R7");
  EXPECT_EQ(free->MakeUniqueName(&doc, true), 0);
}

TEST_F(PartNamesTest, DefaultRootsFollowTheModelClass) {
  struct Case {
    int deviceType;
    int partDeviceType;
    const char* root;
  };
  // Type 54 also depends on the part's own device type: 15 gives "In" and 3 gives "U". A type
  // without a root, such as 200, leaves it empty.
  for (const Case& c : {Case{2, -1, "V"}, Case{58, -1, "OUT"}, Case{60, -1, "AR"},
                        Case{35, -1, "X"}, Case{54, 15, "In"}, Case{54, 3, "U"}, Case{59, -1, "NP"},
                        Case{43, -1, "N"}, Case{200, -1, ""}}) {
    CPart part;
    auto* b = new TestBehavior;
    b->deviceType = c.deviceType;
    part.SetBehavior(b);
    part.m_deviceType = c.partDeviceType;
    part.SetDefaultRefRoot();
    EXPECT_EQ(part.m_refroot, c.root) << c.deviceType;
  }
  CPart kept;
  kept.m_refroot = "Q";
  kept.SetDefaultRefRoot();
  EXPECT_EQ(kept.m_refroot, "Q");
}

TEST_F(PartNamesTest, MarkerNamesWarnOfNumbersWithLettersAndAreCut) {
  struct Case {
    const char* name;
    bool warns;
  };
  // The warning needs both a leading digit and a letter: "10k" warns, while "2.5" has no letter
  // and "out" no digit.
  for (const Case& c : {Case{"10k", true}, Case{"10", false}, Case{"1.5e3v", true},
                        Case{"out", false}, Case{"2.5", false}}) {
    platform::testing::Messages().Clear();
    CPart* marker = Add(43, c.name, new CMarkerBehavior);
    marker->CheckMarkerName(&doc);
    EXPECT_EQ(platform::testing::Messages().Contains(kMarkerWarning), c.warns) << c.name;
    // Each marker leaves the document again, so that its name cannot count as a duplicate in the
    // cases that follow.
    marker->RemoveFromList(doc.parts);
    marker->Release();
  }
  CPart* longName = Add(43, std::string(40, 'm'), new CMarkerBehavior);
  EXPECT_NE(longName->CheckMarkerName(&doc), 0);
  EXPECT_EQ(longName->GetRefName(), std::string(30, 'm'));
}

TEST_F(PartNamesTest, MarkerOfAnotherPartsNameWarnsOfDuplicates) {
  Add(4, "OUT");
  // The names differ only in case and still count as the same.
  CPart* marker = Add(43, "out", new CMarkerBehavior);
  platform::testing::Messages().Clear();
  marker->CheckMarkerName(&doc);
  EXPECT_TRUE(platform::testing::Messages().Contains("same name as another part (non-marker)"));
}

}  // namespace
}  // namespace skemora
