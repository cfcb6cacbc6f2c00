// The behaviour's property dialog run from its part: grounds have none, a logic run pauses for
// it, the name is made unique afterwards; and the device pins edited on a working copy.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PartTestSupport.h"
#include "platform/TestSupport.h"
#include "skemora/CMiniPartPin.h"
#include "skemora/CPackagePin.h"
#include "skemora/CPartPackage.h"
#include "skemora/ViewSeam.h"

namespace skemora {
namespace {

using namespace parttest;
using platform::testing::Messages;

// Records the timers started.
class TimerView final : public ViewSeam {
 public:
  // The view gives fixed, neutral answers and ignores drawing requests; the timers are the one
  // thing it keeps.
  double GetZoomFactor() const override { return 1.0; }
  int GetOutputTarget() const override { return 0; }
  int GetDrawingState() const override { return 0; }
  bool IsSelectionOutlineShown() const override { return false; }
  const CLetter* GetResizingLabel() const override { return nullptr; }
  CRect ToDevice(const CRect& r) const override { return r; }
  CPoint ToDevice(CPoint p) const override { return p; }
  void InvalidateRect(const CRect&, bool) override {}
  bool DrawWireBetween(QPainter*, std::int32_t, std::int32_t, std::int32_t, std::int32_t,
                       bool) override {
    return false;
  }
  void RenameNetAt(CVertex*, const std::string&) override {}
  bool EditWireName(std::string&) override { return false; }
  bool EditTextField(const std::string&, std::string&) override { return false; }
  void StartTimer(int id, int periodMs) override {
    // Each start is kept as id, then period in milliseconds, so "3@750" is timer 3 every 750 ms.
    timers.push_back(std::to_string(id) + "@" + std::to_string(periodMs));
  }
  std::vector<std::string> timers;
};

// A behaviour whose dialog notes the run state it saw and renames its part.
class DialogBehavior : public TestBehavior {
 public:
  // A copy shares both counters with its original, so the test sees the dialog run whichever of
  // the two objects it runs on.
  CElementInList* Clone() const override { return new DialogBehavior(*this); }
  void EditProperties(CCktDoc* doc, CPart* part, CBehavior**) override {
    ++*opened;
    *stateSeen = doc ? doc->m_nSimState : -1;
    if (part && !rename.empty()) part->SetRefName(rename);
  }
  std::shared_ptr<int> opened = std::make_shared<int>(0);
  // The start value -9 differs from -1, which is noted when no document is passed, and from the
  // run states used here, so a dialog that never ran can be told apart.
  std::shared_ptr<int> stateSeen = std::make_shared<int>(-9);
  std::string rename;
};

class PartModelEditingTest : public ::testing::Test {
 protected:
  void SetUp() override { doc.m_pViewSeam = &view; }
  // The view is destroyed before the document, being declared after it, so the pointer is cleared
  // first.
  void TearDown() override { doc.m_pViewSeam = nullptr; }

  // The part is listed in the document, which makes its name count when another part's name is
  // checked for uniqueness.
  CPart& Part(const std::string& name, CBehavior* behavior) {
    auto* part = new CPart(&doc);
    part->SetRefName(name);
    part->m_refroot = "R";
    part->AddToList(doc.parts);
    part->Retain();
    part->SetBehavior(behavior);
    return *part;
  }

  CCktDoc doc;
  TimerView view;
};

TEST_F(PartModelEditingTest, AGroundHasNoModelPropertiesAndNoDialogOpens) {
  auto* ground = new DialogBehavior;
  ground->ground = true;
  // The counter is held separately so that reading it doesn't depend on the behaviour, which now
  // belongs to the part.
  const std::shared_ptr<int> opened = ground->opened;
  CPart& g = Part("GND1", ground);
  g.EditModelProperties(nullptr, 0);
  EXPECT_EQ(*opened, 0);
  EXPECT_EQ(Messages().Texts(), std::vector<std::string>{"No model properties for ground"});
}

TEST_F(PartModelEditingTest, ARunPausesForTheDialogAndGoesOnAtItsSpeedUnlessKeptStopped) {
  struct Case {
    int state;
    std::uint8_t keepStopped;
    int after;
    std::vector<std::string> timers;
  };
  // State 2 resumes with a 750 ms timer and state 1 with a 1 ms timer. With keepStopped set, a run
  // in state 2 ends at 0 with no timer, and a document already at 0 isn't started.
  for (const Case& c :
       {Case{2, 0, 2, {"3@750"}}, Case{1, 0, 1, {"3@1"}}, Case{2, 1, 0, {}}, Case{0, 0, 0, {}}}) {
    SCOPED_TRACE(c.state);
    auto* b = new DialogBehavior;
    const std::shared_ptr<int> seen = b->stateSeen;
    // The parts stay in the document from case to case, so each needs its own name: the four cases
    // give R12, R11, R17 and R10.
    CPart& r = Part("R" + std::to_string(10 + c.state + 5 * c.keepStopped), b);
    view.timers.clear();
    doc.m_nSimState = c.state;
    r.EditModelProperties(nullptr, c.keepStopped);
    // The dialog must see state 0 in each case, so the run is stopped before it opens and not
    // merely restarted afterwards.
    EXPECT_EQ(*seen, 0);
    EXPECT_EQ(doc.m_nSimState, c.after);
    EXPECT_EQ(view.timers, c.timers);
  }
}

TEST_F(PartModelEditingTest, TheNameTheDialogLeavesIsMadeUnique) {
  Part("R1", new TestBehavior);
  auto* b = new DialogBehavior;
  b->rename = "R1";
  CPart& r2 = Part("R2", b);
  r2.EditModelProperties(nullptr, 0);
  // The dialog leaves R1, which the first part holds. R2 is free at that moment, since this part
  // has just given it up, so it gets its old name back.
  EXPECT_EQ(r2.GetRefName(), "R2");
  EXPECT_TRUE(Messages().Contains("make it unique"));
}

TEST_F(PartModelEditingTest, DevicePinsAreEditedOnAWorkingCopy) {
  CPart& gate = Part("U1A", new TestBehavior);
  // A part without a package is refused with a message, before any dialog is needed.
  EXPECT_FALSE(gate.EditPackagePins());
  EXPECT_EQ(Messages().Texts(), std::vector<std::string>{"Choose a package first."});

  auto* u1 = new CPartPackage;
  u1->Retain();
  u1->m_groupTitles = {"7400"};
  u1->m_groupStarts = {0};
  u1->m_groupCounts = {4};
  u1->m_slotsInUse.assign(4, 0);
  u1->AddPackagePin(std::make_unique<CPackagePin>("A", "1"));
  gate.m_parttitle = "7400";
  // The third of the four slots is chosen explicitly, so that the check inside the dialog shows
  // the working copy keeps the slot.
  u1->AddPart(gate, 2);
  const CPart* seenPart = nullptr;
  Parts().devicePinsDialog = [&](CPartPackage& working, CCktDoc* d) {
    EXPECT_EQ(d, &doc);
    EXPECT_EQ(working.Parts().size(), 1u);
    seenPart = working.Parts().front();
    EXPECT_EQ(seenPart->m_slot, 2);
    working.GetPackagePins()[0]->m_padName = "14";
    working.AddPackagePin(std::make_unique<CPackagePin>("VCC", "14"));
    return true;
  };
  EXPECT_TRUE(gate.EditPackagePins());
  EXPECT_NE(seenPart, &gate);
  ASSERT_EQ(u1->GetPackagePins().size(), 2u);
  EXPECT_EQ(u1->GetPackagePins()[0]->m_padName, "14");
  // Accepting brings over the pins alone: the gate still belongs to the same instance, and the
  // copy's part has not joined it.
  EXPECT_EQ(gate.m_partPackage, u1);
  EXPECT_EQ(u1->Parts().size(), 1u);

  Parts().devicePinsDialog = [](CPartPackage& working, CCktDoc*) {
    // The pad is changed on the copy before the cancel, so finding 14 afterwards shows the copy
    // was dropped.
    working.GetPackagePins()[0]->m_padName = "99";
    return false;
  };
  EXPECT_FALSE(gate.EditPackagePins());
  EXPECT_EQ(u1->GetPackagePins()[0]->m_padName, "14");
  // The gate points to the instance, so it is detached first; Release then gives back the
  // reference taken right after creation.
  u1->RemovePart(gate);
  u1->Release();
}

}  // namespace
}  // namespace skemora
