// The edit and view mirrors on shown controls: undo texts, zoom, tools, the display switches,
// the switch names of GetButtonStatus and the route to the view the user last activated.
#include <gtest/gtest.h>

#include <QTest>

#include <cstdint>
#include <string>
#include <vector>

#include "ControlTestSupport.h"
#include "NetlistCircuits.h"
#include "common/SkemoraDispatch.h"
#include "platform/TestSupport.h"
#include "skemora/CCktDoc.h"
#include "skemora/CircuitView.h"
#include "skemora/Cskemora_testApp.h"
#include "skemora/DocumentContext.h"
#include "skemora/DocumentHosting.h"
#include "skemora/ModelContext.h"
#include "skemora/testing/ResultCircuits.h"

namespace skemora {
namespace {

using platform::automation::CallResult;
using platform::automation::Variant;
using testing::RecordingHost;

// The cast fixes which integer type the Variant holds. Answers that come back as 16 bits are
// compared with MirrorI2 and 32-bit answers with I4, so a new expectation has to use the width its
// method returns.
Variant MirrorI2(int v) { return Variant(static_cast<std::int16_t>(v)); }
Variant I4(int v) { return Variant(static_cast<std::int32_t>(v)); }
Variant Text(const char* v) { return Variant(std::string(v)); }
// Calls by dispatch ID instead of by name and hands back the raw result, so the caller must check
// ok() itself. The tests use it for 173, whose effect GetCurrentShape reads back.
CallResult ById(Cskemora_testCtrl& c, platform::automation::DispId id, std::vector<Variant> args) {
  return c.Invoke(id, args);
}

// Each test gets a newly shown control with its own document. Settings and the current view are
// reached through global functions such as App() and Controls(), so a test checks both the
// document and these shared places.
class ControlMirrorTest : public ::testing::Test {
 protected:
  // The order matters: Qt widgets need the application object first, and the configuration
  // directory is redirected before InitInstance, so whatever looks it up from then on finds the
  // test's temporary directory instead of the user's own.
  void SetUp() override {
    testing::QtApp();
    setenv("XDG_CONFIG_HOME", platform::testing::TempDir().c_str(), 1);
    ASSERT_TRUE(App().InitInstance("/opt/zx"));
    ctrl = testing::ShownControl();
    ASSERT_NE(ctrl->ownDocument, nullptr);
  }
  // A failed call is recorded without ending the test, and whatever value the result holds is
  // still returned. The control is a parameter because the active-view test calls two of them.
  Variant Value(Cskemora_testCtrl& c, const char* name, std::vector<Variant> args = {}) {
    const CallResult r = c.InvokeByName(name, args);
    EXPECT_TRUE(r.ok()) << name;
    return r.value;
  }
  Variant Value(const char* name, std::vector<Variant> args = {}) {
    return Value(*ctrl, name, std::move(args));
  }
  // A resistor drawn with its symbol, the control's circuit, picked.
  CPart* SelectedResistor() {
    // The circuit is written as text and loaded into the control's document, and AddDirtyPart then
    // picks the part. The null check is an EXPECT because ASSERT macros cannot be used in a
    // function that returns a value; a caller can therefore receive null after a failure.
    testing::DrawnCircuit c;
    c.DrawSymbols();
    c.TwoPin("R1", "RESISTOR", "1k");
    CCktDoc& doc = *ctrl->ownDocument;
    doc.BuildFromText(c.Text());
    CPart* part = doc.FindPartByRefName("R1");
    EXPECT_NE(part, nullptr);
    if (part) doc.AddDirtyPart(part);
    return part;
  }
  static CCircuitView* ViewOf(Cskemora_testCtrl& c) {
    return dynamic_cast<CCircuitView*>(c.ownDocument->GetCktView());
  }
  std::unique_ptr<Cskemora_testCtrl> ctrl;
};

TEST_F(ControlMirrorTest, AFreshDocumentsUndoTextsKeepTheirBlanksAndTheTopCommandIsNamed) {
  // The text is a fixed prefix followed by the command's name, so with no command the prefix's
  // trailing blank remains: "&Undo " plus "Delete" gives "&Undo Delete". The redo prefix carries
  // no ampersand.
  EXPECT_EQ(Value("GetUndoString"), Text("&Undo "));
  EXPECT_EQ(Value("GetRedoString"), Text("Redo "));
  EXPECT_EQ(Value("CommandExists"), MirrorI2(0));
  ctrl->ownDocument->OpenUndoCommand("Delete");
  EXPECT_EQ(Value("GetUndoString"), Text("&Undo Delete"));
  EXPECT_EQ(Value("CommandExists"), MirrorI2(1));
}

TEST_F(ControlMirrorTest, RotationsAndFlipsOutsideTheirValuesChangeNothing) {
  CPart* part = SelectedResistor();
  const int orientation = part->m_orientation;
  // DoOnRotate takes 1, -1 and 2, and DoOnFlip takes 0 and 2; these three pairs lie just outside.
  // The call itself still succeeds, but it must neither turn the part nor leave an empty command
  // on the undo stack.
  for (auto [name, value] : {std::pair{"DoOnRotate", 0}, {"DoOnRotate", 3}, {"DoOnFlip", 1}}) {
    Value(name, {MirrorI2(value)});
    EXPECT_EQ(Value("CommandExists"), MirrorI2(0)) << name << " " << value;
    EXPECT_EQ(part->m_orientation, orientation) << name << " " << value;
  }
}

TEST_F(ControlMirrorTest, EachTurnOfTheSelectedPartIsNamedOnTheUndoStack) {
  CPart* part = SelectedResistor();
  struct Case {
    const char* method;
    int value;
    const char* undo;
  };
  // The turns are applied one after another to the same part with no undo between them, so each
  // check sees the newest command on top of those before it.
  for (const Case c : {Case{"DoOnRotate", 1, "&Undo Rotate CW"},
                       {"DoOnRotate", -1, "&Undo Rotate CCW"},
                       {"DoOnRotate", 2, "&Undo Rotate 180"},
                       {"DoOnFlip", 0, "&Undo Flip Horizontal"},
                       {"DoOnFlip", 2, "&Undo Flip Vertical"}}) {
    Value(c.method, {MirrorI2(c.value)});
    EXPECT_EQ(Value("GetUndoString"), Text(c.undo)) << c.method << " " << c.value;
  }
  // Five commands are on the stack by now and the answer is still 1: the method reports a flag,
  // not a count.
  EXPECT_EQ(Value("CommandExists"), MirrorI2(1));
  (void)part;
}

TEST_F(ControlMirrorTest, ACopiedPartFillsTheScrapAndPastesAsASecondPart) {
  SelectedResistor();
  // Checked before copying so that the 1 afterwards can only come from DoOnCopy. The paste then
  // adds to the one resistor already there, which makes the parts count 2.
  EXPECT_EQ(Value("ScrapExists"), MirrorI2(0));
  Value("DoOnCopy");
  EXPECT_EQ(Value("ScrapExists"), MirrorI2(1));
  Value("DoOnPaste");
  EXPECT_EQ(Value("GetPartsListCount"), I4(2));
}

TEST_F(ControlMirrorTest, UndoAfterARotationTurnsThePartBackAndOffersTheRedo) {
  CPart* part = SelectedResistor();
  const int orientation = part->m_orientation;
  Value("DoOnRotate", {MirrorI2(1)});
  // If the rotation had done nothing, the comparison after the undo would hold trivially, so the
  // test stops here in that case.
  ASSERT_NE(part->m_orientation, orientation);
  Value("DoOnEditUndo");
  // Undoing moves the command's name from the undo text to the redo text, and redoing moves it
  // back.
  EXPECT_EQ(Value("GetRedoString"), Text("Redo Rotate CW"));
  EXPECT_EQ(part->m_orientation, orientation);
  Value("DoOnEditRedo");
  EXPECT_EQ(Value("GetUndoString"), Text("&Undo Rotate CW"));
}

TEST_F(ControlMirrorTest, ZoomTwoTakesAnEighthOfTheFactorClampedAndKeepsItAsTheSetting) {
  struct Case {
    double factor, zoom;
  };
  // The zoom is the factor divided by 8 with an upper limit of 1: 0.375 / 8 = 0.046875, while 16 /
  // 8 = 2 is cut to 1.0. The result has to agree in three places: the document, the document
  // context's settings and the application's settings.
  for (const Case c : {Case{1.0, 0.125}, {0.375, 0.046875}, {16.0, 1.0}}) {
    Value("DoOnViewZoom2", {Variant(c.factor)});
    EXPECT_DOUBLE_EQ(ctrl->ownDocument->zoomFactor, c.zoom) << c.factor;
    EXPECT_DOUBLE_EQ(DocContext().settings.zoomFactor, c.zoom) << c.factor;
    EXPECT_DOUBLE_EQ(App().settings.zoomFactor, c.zoom) << c.factor;
  }
}

TEST_F(ControlMirrorTest, TheCurrentShapeIsTheToolTheStatusQueriesAskFor) {
  const std::int16_t probe = 6;
  ASSERT_TRUE(ById(*ctrl, 173, {Variant(probe)}).ok());
  EXPECT_EQ(Value("GetCurrentShape"), MirrorI2(6));
  EXPECT_EQ(Value("GiveActiveCursor"), MirrorI2(6));
  EXPECT_EQ(ViewModule().currentTool, 6);
  // The status query has its own numbering, distinct from the shape's. With shape 6, query 4
  // answers 1 and query 1 answers 0; with shape 0 it is query 1 that answers 1.
  EXPECT_EQ(Value("DoOnUpdateToolStatus", {I4(4)}), I4(1));
  EXPECT_EQ(Value("DoOnUpdateToolStatus", {I4(1)}), I4(0));

  ASSERT_TRUE(ById(*ctrl, 173, {MirrorI2(0)}).ok());
  EXPECT_EQ(Value("DoOnUpdateToolStatus", {I4(1)}), I4(1));
  EXPECT_EQ(Value("DoOnUpdateToolStatus", {I4(4)}), I4(0));
  EXPECT_EQ(Value("DoOnUpdateToolStatus", {I4(5)}), I4(0));

  // The tool commands of the active view.
  Value("DoOnTextTool");
  EXPECT_EQ(Value("DoOnUpdateToolStatus", {I4(3)}), I4(1));
  Value("DoOnMagGlassToolNeg");
  EXPECT_EQ(Value("GetCurrentShape"), MirrorI2(8));
}

TEST_F(ControlMirrorTest, ButtonStatusNamesTheSwitchesInAnyLetterCase) {
  // The two methods answer in different widths, so the plain numbers are compared instead of the
  // Variants.
  EXPECT_EQ(Value("GetButtonStatus", {Text("GRID")}).i2(), Value("DoOnUpdateViewGrid").i4());
  // The field is cleared directly on the document, which shows that both queries read it there and
  // keep no copy.
  ctrl->ownDocument->showGrid = 0;
  EXPECT_EQ(Value("GetButtonStatus", {Text("Grid")}), MirrorI2(0));
  EXPECT_EQ(Value("DoOnUpdateViewGrid"), I4(0));
  // A name that is not a switch is no error: the call succeeds and answers 0.
  for (const char* other : {"", "gridx"})
    EXPECT_EQ(Value("GetButtonStatus", {Text(other)}), MirrorI2(0)) << other;

  // The starting state is read, not assumed, and the second toggle restores it, so the checks hold
  // whichever way the switch stands at first.
  const std::int16_t before = Value("GetButtonStatus", {Text("Perpendicular")}).i2();
  Value("TogglePerpLines");
  EXPECT_EQ(Value("GetButtonStatus", {Text("Perpendicular")}), MirrorI2(1 - before));
  Value("TogglePerpLines");
  EXPECT_EQ(Value("GetButtonStatus", {Text("perpendicular")}), MirrorI2(before));
}

TEST_F(ControlMirrorTest, TheBorderSwitchWritesItsSettingAndTellsTheHostOnce) {
  RecordingHost host(RecordingHost::EveryEvent());
  ctrl->Advise(host.sink());
  EXPECT_EQ(Value("DoOnUpdateShowBorder"), I4(1));
  EXPECT_EQ(Value("GetButtonStatus", {Text("border")}), MirrorI2(1));
  Value("DoOnShowBorder");
  EXPECT_EQ(Value("DoOnUpdateShowBorder"), I4(0));
  EXPECT_EQ(App().settings.showBorder, 0);
  EXPECT_EQ(DocContext().settings.showBorder, 0);
  // The whole list is compared, so a second notification for the same switch would fail the test.
  // The list is cleared before the title box is switched for the same reason.
  EXPECT_EQ(host.events, std::vector<std::string>{"95"});

  host.events.clear();
  const std::int32_t title = Value("DoOnUpdateShowTitlebox").i4();
  Value("DoOnShowTitlebox");
  EXPECT_EQ(Value("DoOnUpdateShowTitlebox"), I4(1 - title));
  EXPECT_EQ(App().settings.showTitleBox, 1 - title);
  EXPECT_EQ(host.events, std::vector<std::string>{"95"});
}

TEST_F(ControlMirrorTest, PageBoundariesFireNothingAndSnapFollowsInTheModule) {
  RecordingHost host(RecordingHost::EveryEvent());
  ctrl->Advise(host.sink());
  const std::int32_t shown = Value("DoOnUpdateShowPageBoundaries").i4();
  Value("DoOnShowPageBoundaries");
  EXPECT_EQ(Value("DoOnUpdateShowPageBoundaries"), I4(1 - shown));
  EXPECT_EQ(App().settings.showPageBoundaries, 1 - shown);
  // Unlike the border and title box, this switch changes its setting without telling the host.
  EXPECT_TRUE(host.events.empty());

  const bool snap = ctrl->ownDocument->snapToGrid;
  Value("DoOnSnapToGrid");
  EXPECT_EQ(ctrl->ownDocument->snapToGrid, !snap);
  // The document holds a bool and the application's setting an integer; both must end up as the
  // opposite of the starting value.
  EXPECT_EQ(App().settings.snapToGrid, snap ? 0 : 1);
  EXPECT_EQ(Value("GetButtonStatus", {Text("SNAP")}), MirrorI2(snap ? 0 : 1));
}

TEST_F(ControlMirrorTest, SelectionQueriesReadThePickedLists) {
  CCktDoc& doc = *ctrl->ownDocument;
  for (const char* name : {"SelectionExists", "WireSelectionExists", "PartSelectionExists"})
    EXPECT_EQ(Value(name), MirrorI2(0)) << name;
  CPart* part = testing::AddPart(doc, 1, false);
  // AddDirtyPart is what picks the part. With one part and no wire picked, the general and part
  // queries answer 1 and the wire query stays 0.
  doc.AddDirtyPart(part);
  EXPECT_EQ(Value("SelectionExists"), MirrorI2(1));
  EXPECT_EQ(Value("PartSelectionExists"), MirrorI2(1));
  EXPECT_EQ(Value("WireSelectionExists"), MirrorI2(0));
  EXPECT_EQ(Value("DoOnUpdateSelectWire"), I4(0));
  // A part without a package instance offers no section choice.
  EXPECT_EQ(Value("DoOnUpdatePartOperationsChooseDeviceAndSection"), I4(0));
  EXPECT_EQ(Value("RecentPartExists"), I4(0));
  EXPECT_EQ(Value("ScrapExists"), MirrorI2(0));
}

// The active-view mirrors act on the view the user last clicked, whichever control is called.
TEST_F(ControlMirrorTest, ActiveViewMirrorsReachTheViewTheUserActivated) {
  auto other = testing::ShownControl();
  ASSERT_NE(other->ownDocument, nullptr);
  CCircuitView* otherView = ViewOf(*other);
  ASSERT_NE(otherView, nullptr);
  // A release makes the project of the clicked circuit's title active.
  ctrl->ownDocument->SetTitle("A");
  // The titles differ so that the two circuits belong to different projects and the click has
  // something to switch.
  other->ownDocument->SetTitle("B");
  // QTest delivers the press and release before it returns, so the current control can be checked
  // on the next line.
  QTest::mouseClick(otherView->viewport(), Qt::LeftButton, {}, QPoint(30, 30));
  EXPECT_EQ(Controls().currentControl, other.get());

  Value(*ctrl, "DoOnWireSchemTool");
  EXPECT_EQ(otherView->m_nCurrentTool, 1);
  EXPECT_EQ(ViewOf(*ctrl)->m_nCurrentTool, 0);
  EXPECT_EQ(Controls().currentView, static_cast<CCktView*>(otherView));
  // Select All of the view the user activated.
  other->ownDocument->BuildFromText(skemora::testing::DividerText());
  // Both circuits get the same content, so the 0 from the called control means that nothing was
  // selected there, not that there was nothing to select.
  ctrl->ownDocument->BuildFromText(skemora::testing::DividerText());
  Value(*ctrl, "DoOnSelectAll");
  EXPECT_EQ(Value(*other, "SelectionExists"), MirrorI2(1));
  EXPECT_EQ(Value(*ctrl, "SelectionExists"), MirrorI2(0));
  // The own-view mirrors stay with the control called.
  ASSERT_TRUE(ById(*ctrl, 173, {MirrorI2(2)}).ok());
  EXPECT_EQ(ViewOf(*ctrl)->m_nCurrentTool, 2);
  EXPECT_EQ(otherView->m_nCurrentTool, 1);
}

// Every document and mirror row is served by a method of its own.
TEST(ControlFamiliesTest, EveryDocumentAndMirrorRowIsServed) {
  namespace sd = common::skemora_dispatch;
  for (const sd::MethodRow& row : sd::MethodTable()) {
    if (row.family != sd::Family::DocumentAndControl &&
        row.family != sd::Family::EditAndViewMirrors)
      continue;
    const auto served = sd::Served(row);
    // Ends the test before an empty result is dereferenced on the next line.
    ASSERT_TRUE(served) << row.name;
    EXPECT_TRUE(ServesMethod(served->name)) << row.name;
  }
}

}  // namespace
}  // namespace skemora
