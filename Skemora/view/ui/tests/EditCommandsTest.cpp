// The view's edit commands as the host's menus and the keys send them: turning, mirroring and
// deleting the selection, undo and redo with their menu texts, the nudge, the zoom dialog and
// the grid, on the offscreen view hosted in its control.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/TestSupport.h"
#include "platform/WidgetTestSupport.h"
#include "skemora/CCktDoc.h"
#include "skemora/CExtPin.h"
#include "skemora/CLetter.h"
#include "skemora/CPart.h"
#include "skemora/CSegment.h"
#include "skemora/CUndoCommand.h"
#include "skemora/CVertex.h"
#include "skemora/CircuitQueries.h"
#include "skemora/CircuitView.h"
#include "skemora/DeviceTypes.h"
#include "skemora/DocumentContext.h"
#include "skemora/DocumentHosting.h"
#include "platform/ZoomFactorDialog.h"
#include "skemora/testing/BoxPart.h"
#include "skemora/testing/DrawnParts.h"
#include "HostedView.h"

namespace skemora {
namespace {

using platform::testing::Messages;

// Command ids as OnCmdMsg and UpdateCommand take them. The tests send the same numbers a menu item
// would, so a changed id in the view shows up here as a command that does nothing or has no state.
constexpr int kRotateCW = 40029, kRotateCCW = 40051, kRotate180 = 40049;
constexpr int kFlipHorizontal = 534, kFlipVertical = 536;
constexpr int kUndo = 57643, kRedo = 57644, kDelete = 40045;

// Uses the base view's defaults: zoom 0.125, which is eight logical units a pixel, and snapping to
// a grid of 96.
struct EditView : testing::HostedView {
  void Select(CPart* part) {
    // The IndexOf check keeps a part from entering the list twice, so a test can call Select again
    // after a command without knowing whether the command left the part selected.
    if (doc()->m_dirtyParts.IndexOf(part) < 0) doc()->AddDirtyPart(part);
  }
  // Starts from a fresh CommandState on each call, so nothing from an earlier query shows through.
  // A command the view does not answer for fails the test with its id, and the default state is
  // still returned.
  CCircuitView::CommandState State(int id) {
    CCircuitView::CommandState state;
    EXPECT_TRUE(view->UpdateCommand(id, state)) << id;
    return state;
  }
  // The control's window active and the view focused, so that the keys reach the accelerators.
  void Focus() {
    QApplication::setActiveWindow(&control);
    // Activation is asynchronous, so the wait comes before setFocus; key events sent earlier could
    // miss the view's accelerators.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&control));
    view->setFocus();
  }
};

// Slots() can hold null entries, so the elements are counted one by one and the number of slots is
// not used.
int Count(const CMyObArray& list) {
  int n = 0;
  for (const CElementInList* e : list.Slots())
    if (e) ++n;
  return n;
}

class EditCommandsTest : public ::testing::Test {
 protected:
  // The application object has to exist before a test body builds an EditView, because Qt cannot
  // construct a widget without one.
  void SetUp() override { platform::testing::WidgetApp(); }
};

TEST_F(EditCommandsTest, UndoAndRedoItemsNameTheCommandOnTopOfTheirStacks) {
  EditView v;
  CPart* part = v.WiredBox({96, 96});
  v.Select(part);
  // Selecting a part records no command, so both items start disabled.
  EXPECT_FALSE(v.State(kUndo).enabled);
  EXPECT_FALSE(v.State(kRedo).enabled);

  ASSERT_TRUE(v.view->OnCmdMsg(kRotateCW));
  EXPECT_EQ(part->m_orientation, 1);
  EXPECT_TRUE(v.State(kUndo).enabled);
  EXPECT_EQ(v.State(kUndo).text, "Undo Rotate CW\tCtrl+Z");

  // The flag is cleared here so that IsModified() below can be true only because the undo itself
  // set it again.
  v.doc()->SetModifiedFlag(false);
  v.view->OnCmdMsg(kUndo);
  EXPECT_EQ(part->m_orientation, 0);
  EXPECT_FALSE(v.State(kUndo).enabled);
  EXPECT_TRUE(v.State(kRedo).enabled);
  EXPECT_EQ(v.State(kRedo).text, "Redo Rotate CW\tCtrl+Y");
  EXPECT_TRUE(v.doc()->IsModified());
  EXPECT_EQ(v.doc()->GetUndoCommand(), nullptr);

  v.view->OnCmdMsg(kRedo);
  EXPECT_EQ(part->m_orientation, 1);
  // GetUndoCommand() is null after a redo as it was after the undo, although the undo item is
  // enabled and names a command. It therefore does not stand for the top of the undo stack.
  EXPECT_EQ(v.doc()->GetUndoCommand(), nullptr);
  EXPECT_EQ(v.State(kUndo).text, "Undo Rotate CW\tCtrl+Z");

  v.view->OnCmdMsg(kUndo);
  ASSERT_EQ(v.doc()->m_redoStack.size(), 1u);
  // One undone command waits on the redo stack. Running a new command has to drop it, since its
  // recorded state no longer follows from the circuit as it is now.
  v.Select(part);
  v.view->OnCmdMsg(kFlipVertical);
  EXPECT_TRUE(v.doc()->m_redoStack.empty());
  EXPECT_EQ(v.State(kUndo).text, "Undo Flip Vertical\tCtrl+Z");
}

// Rotating and undoing first puts an entry on the redo stack; without it the redo item would be
// disabled for want of a command, and the last check would prove nothing.
TEST_F(EditCommandsTest, ASubcircuitDocumentRefusesTheEditingCommandsButNotRedo) {
  EditView v;
  CPart* part = v.WiredBox({96, 96});
  v.Select(part);
  v.view->OnCmdMsg(kRotateCW);
  v.view->OnCmdMsg(kUndo);
  v.Select(part);
  // With the same selection this command is enabled before the flag is set, so its refusal below
  // comes from isSubcircuit and not from an empty selection.
  EXPECT_TRUE(v.State(57634).enabled);
  v.doc()->isSubcircuit = true;
  for (int id : {57634, 57635, 57637, kDelete, 40047, kRotateCW, kRotateCCW, kRotate180,
                 kFlipHorizontal, kFlipVertical})
    EXPECT_FALSE(v.State(id).enabled) << id;
  EXPECT_TRUE(v.State(kRedo).enabled);
}

// The state a part starts in, the command sent to it, and the state expected after. Orientation
// counts quarter turns from 0 to 3; each flip is 0 or 1.
struct TurnCase {
  int command;
  short orientation, flipX, flipY;
  short wantOrientation, wantFlipX, wantFlipY;
};

class TurnTest : public EditCommandsTest, public ::testing::WithParamInterface<TurnCase> {};

TEST_P(TurnTest, TurnsAndMirrorsTheOneSelectedPartAndUndoesIt) {
  const TurnCase c = GetParam();
  EditView v;
  CPart* part = v.WiredBox({192, 192});
  part->m_orientation = c.orientation;
  part->m_flipx = c.flipX;
  part->m_flipy = c.flipY;
  v.Select(part);
  v.view->OnCmdMsg(c.command);
  EXPECT_EQ(part->m_orientation, c.wantOrientation);
  EXPECT_EQ(part->m_flipx, c.wantFlipX);
  EXPECT_EQ(part->m_flipy, c.wantFlipY);
  // The turned part is still the selection: it stays marked and m_nTool reads 7, so a further
  // command can act on it without a new selection.
  EXPECT_EQ(v.doc()->m_nTool, 7);
  EXPECT_TRUE(part->GetMark());
  v.view->OnCmdMsg(kUndo);
  EXPECT_EQ(part->m_orientation, c.orientation);
  EXPECT_EQ(part->m_flipx, c.flipX);
  EXPECT_EQ(part->m_flipy, c.flipY);
}

// Orientation is counted modulo 4. Clockwise adds 1, counterclockwise takes 1 away (0 becomes 3)
// and a half turn adds 2 (1 becomes 3). With just one flip set the quarter turns swap, so
// clockwise takes 1 to 0 and counterclockwise takes 3 to 0. A flip toggles its own flag and leaves
// the orientation and the other flag alone.
INSTANTIATE_TEST_SUITE_P(Commands, TurnTest,
                         ::testing::Values(TurnCase{kRotateCW, 0, 0, 0, 1, 0, 0},
                                           // one flip set turns the other way
                                           TurnCase{kRotateCW, 1, 1, 0, 0, 1, 0},
                                           TurnCase{kRotateCCW, 0, 0, 0, 3, 0, 0},
                                           TurnCase{kRotateCCW, 3, 0, 1, 0, 0, 1},
                                           TurnCase{kRotate180, 1, 0, 0, 3, 0, 0},
                                           TurnCase{kFlipHorizontal, 2, 0, 0, 2, 1, 0},
                                           TurnCase{kFlipVertical, 0, 1, 0, 0, 1, 1}));

// The second half turn wraps: 3 + 2 = 5, which is 1 modulo 4. Each command has an undo entry of
// its own, so the first undo gives 3 and the second gives 1.
TEST_F(EditCommandsTest, RotateHalfATurnTwiceComesBackAndEachUndoStepsBack) {
  EditView v;
  CPart* part = v.WiredBox({192, 192});
  part->m_orientation = 1;
  v.Select(part);
  v.view->OnCmdMsg(kRotate180);
  EXPECT_EQ(part->m_orientation, 3);
  v.Select(part);
  v.view->OnCmdMsg(kRotate180);
  EXPECT_EQ(part->m_orientation, 1);
  v.view->OnCmdMsg(kUndo);
  EXPECT_EQ(part->m_orientation, 3);
  v.view->OnCmdMsg(kUndo);
  EXPECT_EQ(part->m_orientation, 1);
}

TEST_F(EditCommandsTest, AFloatingPartTurnsWithoutRecordsAndWithTheMirrorRule) {
  EditView v;
  // PlaceBox gives a part with no vertices tied to its pins, unlike WiredBox, and setting
  // kEditPlacing by hand stands for a part still following the pointer.
  CPart* part = testing::PlaceBox(*v.doc(), {96, 96});
  part->m_orientation = 3;
  part->m_flipx = 1;
  v.Select(part);
  v.doc()->m_nEditKind = CCircuitView::kEditPlacing;
  // With flipx set, 3 goes to 0, the same step as the kRotateCCW case with one flip; without the
  // mirror rule it would be 2. The undo stack stays empty because the part is not yet placed in
  // the circuit.
  v.view->RotateSelection(1);
  EXPECT_EQ(part->m_orientation, 0);
  EXPECT_TRUE(v.doc()->m_undoStack.empty());
}

TEST_F(EditCommandsTest, TwoSelectedPartsDoNotTurnAndTheEmptyCommandStays) {
  EditView v;
  CPart* a = v.WiredBox({96, 96});
  CPart* b = v.WiredBox({384, 96});
  v.Select(a);
  v.Select(b);
  v.view->OnCmdMsg(kRotateCW);
  EXPECT_EQ(a->m_orientation, 0);
  EXPECT_EQ(b->m_orientation, 0);
  // The command is pushed even though no part turned, so the stack grows by one entry that holds
  // no records. Its size is asserted first because back() on an empty stack is undefined.
  ASSERT_EQ(v.doc()->m_undoStack.size(), 1u);
  EXPECT_EQ(v.doc()->m_undoStack.back()->GetName(), "Rotate CW");
  EXPECT_EQ(v.doc()->m_undoStack.back()->GetCount(), 0u);
}

TEST_F(EditCommandsTest, WithoutWireFollowEachPinJoinsTheVertexAtItsNewPlace) {
  EditView v;
  std::vector<CVertex*> old;
  CPart* part = v.WiredBox({192, 192}, &old);
  const CPoint wired = old[0]->GetLocation();
  // A wire from the left edge to the first pin's vertex gives that vertex a use besides the pin,
  // so it must survive when the part turns away from it.
  v.Segment(v.Vertex(0, wired.y), old[0]);
  v.Select(part);
  v.view->OnCmdMsg(kRotateCW);
  for (int i = 0; i < 2; ++i) {
    CVertex* now = part->GetExtPin(i)->GetVertex();
    ASSERT_NE(now, nullptr);
    // A pin's location is relative to its part, so the part's position is added to get the point
    // where the vertex should be.
    const CPoint at{part->GetPosition().x + part->GetExtPin(i)->GetLocation().x,
                    part->GetPosition().y + part->GetExtPin(i)->GetLocation().y};
    EXPECT_EQ(now->GetLocation(), at);
    // One vertex at the place: a pin that lands on a wire end is on that wire.
    EXPECT_EQ(FindVertexExact(*v.doc(), at.x, at.y), now);
    // A turned pin can land on the place its old vertex still holds. It must then take that same
    // object, since a second vertex there would look joined on screen but not be connected to the
    // wire.
    if (old[i]->GetLocation() == at) {
      EXPECT_EQ(now, old[i]);
    }
  }
  // The wire stays where it was.
  EXPECT_EQ(old[0]->GetLocation(), wired);
}

TEST_F(EditCommandsTest, WithWireFollowThePinVerticesMoveAndOneUndoPutsThemBack) {
  EditView v;
  // This module setting makes the turn carry the pins' vertices along; the case before it covers
  // the turn that leaves them behind.
  ViewModule().wireFollow = true;
  std::vector<CVertex*> pins;
  CPart* part = v.WiredBox({192, 192}, &pins);
  const CPoint first = pins[0]->GetLocation(), second = pins[1]->GetLocation();
  v.Segment(v.Vertex(0, first.y), pins[0]);
  // The text is taken before anything is selected, as the reference for the whole circuit after
  // the undo.
  const std::string before = v.doc()->WriteCircuitText();
  v.Select(part);
  v.view->OnCmdMsg(kRotateCW);
  for (int i = 0; i < 2; ++i) {
    // The pins keep the very vertex objects they had, now at new coordinates, so the wire tied to
    // the first one stays connected.
    EXPECT_EQ(part->GetExtPin(i)->GetVertex(), pins[i]);
    EXPECT_EQ(pins[i]->GetX(), part->GetPosition().x + part->GetExtPin(i)->GetLocation().x);
    EXPECT_EQ(pins[i]->GetY(), part->GetPosition().y + part->GetExtPin(i)->GetLocation().y);
  }
  // Guards against a turn that moves nothing, which would pass the undo checks below just as well.
  EXPECT_NE(pins[1]->GetLocation(), second);
  v.view->OnCmdMsg(kUndo);
  EXPECT_EQ(pins[0]->GetLocation(), first);
  EXPECT_EQ(pins[1]->GetLocation(), second);
  // The reference text was written with nothing selected, so the dirty lists are emptied before
  // the two texts are compared.
  v.doc()->ClearDirtyLists();
  EXPECT_EQ(v.doc()->WriteCircuitText(), before);
}

TEST_F(EditCommandsTest, AFlipOfAnotherModeOnlyReAddsThePart) {
  EditView v;
  CPart* part = v.WiredBox({192, 192});
  const CPoint pin = part->GetExtPin(1)->GetLocation();
  v.Select(part);
  // Mode 1 is passed straight to FlipSelection inside a named command. It changes neither flip
  // flag nor the pin's offset, and the part must still be marked afterwards, which shows it was
  // put back into the selection.
  v.view->RunEditCommand("Flip", [&] { v.view->FlipSelection(1); });
  EXPECT_EQ(part->m_flipx, 0);
  EXPECT_EQ(part->m_flipy, 0);
  EXPECT_EQ(part->GetExtPin(1)->GetLocation(), pin);
  EXPECT_TRUE(part->GetMark());
}

TEST_F(EditCommandsTest, DeletingAProbeTellsTheHostAndEndsWithKindTen) {
  EditView v;
  testing::PlaceBox(*v.doc(), CPoint{4000, 4000});
  // The box is taken out again and the counters reset before the probe is placed, so P1 is the one
  // part in the list and the counts of 0 and 1 below speak of it alone.
  v.doc()->parts.RemoveAll();
  v.doc()->parts.ResetCounters();
  CPart* part = testing::PlaceNamedPart(*v.doc(), new CPart(v.doc()), "P1", "box", CPoint{192, 192},
                                        testing::DeviceBehavior(NameOfDeviceType(98)), {"a", "b"});
  ASSERT_TRUE(part->IsProbe());
  v.Select(part);
  // Events from building the circuit are dropped, so the notification found below comes from the
  // delete.
  v.events.clear();
  v.view->OnCmdMsg(kDelete);
  EXPECT_NE(std::find(v.events.begin(), v.events.end(), "NotifyRemoveProbe 104|P1"),
            v.events.end());
  EXPECT_EQ(Count(v.doc()->parts), 0);
  EXPECT_EQ(v.doc()->m_nTool, 10);
  EXPECT_EQ(v.doc()->m_bWiresDirty, 1);
  ASSERT_FALSE(v.doc()->m_undoStack.empty());
  EXPECT_EQ(v.doc()->m_undoStack.back()->GetName(), "Delete");
  v.view->OnCmdMsg(kUndo);
  EXPECT_EQ(Count(v.doc()->parts), 1);
}

// Three segments meet at (192, 96). Once the branch is gone that vertex merely splits a straight
// line, so the delete also merges the two halves into one segment from x = 0 to x = 384.
TEST_F(EditCommandsTest, ADeletedBranchLeavesTheStraightWireAsOneSegment) {
  EditView v;
  CVertex* left = v.Vertex(0, 96);
  CVertex* middle = v.Vertex(192, 96);
  CVertex* right = v.Vertex(384, 96);
  CVertex* down = v.Vertex(192, 288);
  v.Segment(left, middle);
  v.Segment(middle, right);
  CSegment* branch = v.Segment(middle, down);
  // The branch and its free end are put in the dirty lists directly, because Select takes parts
  // only. The middle vertex is left unselected, so its removal is the delete's own doing.
  v.doc()->AddDirtySegment(branch);
  v.doc()->AddDirtyVertex(down);
  v.view->OnCmdMsg(kDelete);
  ASSERT_EQ(Count(v.doc()->segments), 1);
  for (CElementInList* e : v.doc()->segments.Slots())
    if (auto* s = static_cast<CSegment*>(e)) {
      const CPoint a = s->GetVertex(0)->GetLocation(), b = s->GetVertex(1)->GetLocation();
      // Which end of the merged segment is vertex 0 is not fixed, so the ends are compared by
      // their smaller and larger x.
      EXPECT_EQ(std::min(a.x, b.x), 0);
      EXPECT_EQ(std::max(a.x, b.x), 384);
    }
}

TEST_F(EditCommandsTest, ADigitalSubcircuitOpenForProbingIsNotDeleted) {
  EditView v;
  // Overriding these two queries is enough to make the delete see an open subcircuit, without a
  // real probing window.
  struct ProbedSubcircuit : CPart {
    using CPart::CPart;
    bool IsSubcircuit() const override { return true; }
    bool IsProbingWindowOpen() const override { return true; }
  };
  CPart* part = testing::PlaceNamedPart(*v.doc(), new ProbedSubcircuit(v.doc()), "X1", "box",
                                        {96, 96}, nullptr, {});
  v.Select(part);
  // Earlier messages are cleared because the whole list is compared below, and it must hold this
  // one text.
  Messages().Clear();
  v.view->OnCmdMsg(kDelete);
  EXPECT_EQ(Messages().Texts(),
            (std::vector<std::string>{"Subcircuit is open for probing.  Can't delete."}));
  EXPECT_EQ(Count(v.doc()->parts), 1);
}

TEST_F(EditCommandsTest, DeleteWhileAWireIsDrawnEndsTheWireAndRecordsNoDelete) {
  EditView v;
  v.view->OnCmdMsg(40217);
  // The click anchors the wire and the move stretches it without a second click, so a drawing is
  // in progress when the delete arrives. The ASSERT confirms that before the command is sent.
  QTest::mouseClick(v.port(), Qt::LeftButton, {}, v.At(96, 96));
  QTest::mouseMove(v.port(), v.At(384, 96));
  ASSERT_EQ(v.doc()->m_nEditKind, CCircuitView::kEditDrawingWire);
  v.view->OnCmdMsg(kDelete);
  EXPECT_NE(v.doc()->m_nEditKind, CCircuitView::kEditDrawingWire);
  for (const auto& command : v.doc()->m_undoStack) EXPECT_NE(command->GetName(), "Delete");
}

// One view runs through the whole sequence, so each step relies on the stacks, selection and parts
// left by the one before; moving a step changes what later counts mean.
TEST_F(EditCommandsTest, KeysReachTheCommands) {
  EditView v;
  v.Focus();
  CPart* part = v.WiredBox({192, 192});
  v.Select(part);
  QTest::keyClick(v.view, Qt::Key_R, Qt::ControlModifier);
  EXPECT_EQ(part->m_orientation, 1);
  QTest::keyClick(v.view, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(part->m_orientation, 0);
  QTest::keyClick(v.view, Qt::Key_Y, Qt::ControlModifier);
  EXPECT_EQ(part->m_orientation, 1);

  // Alt+Up: one grid step up in one "Move" that undo reverses.
  v.Select(part);
  const CPoint start = part->GetPosition();
  QTest::keyClick(v.view, Qt::Key_Up, Qt::AltModifier);
  // One step is the grid spacing of 96, and y grows downwards, so moving up lowers it.
  EXPECT_EQ(part->GetPosition(), (CPoint{start.x, start.y - 96}));
  EXPECT_EQ(v.doc()->m_undoStack.back()->GetName(), "Move");
  EXPECT_FALSE(v.view->GetXorFigures().empty());
  QTest::keyClick(v.view, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(part->GetPosition(), start);

  v.Select(part);
  QTest::keyClick(v.view, Qt::Key_Delete);
  EXPECT_EQ(Count(v.doc()->parts), 0);
  QTest::keyClick(v.view, Qt::Key_Z, Qt::ControlModifier);
  ASSERT_EQ(Count(v.doc()->parts), 1);
  // The restored part is looked up in the list again, and the pointer from before the delete is
  // not used, since undo need not bring back the same object.
  CPart* back = nullptr;
  for (CElementInList* e : v.doc()->parts.Slots())
    if (e) back = static_cast<CPart*>(e);
  v.Select(back);
  QTest::keyClick(v.view, Qt::Key_Backspace);
  EXPECT_EQ(Count(v.doc()->parts), 0);

  // Space repeats the last placement: a copy of the repeat part follows the pointer.
  CPart* model = v.WiredBox({960, 960});
  v.doc()->SetRecentPart(model, nullptr);
  // With the selection emptied, Space has just the repeat part to work from, and the current point
  // says where the copy starts.
  v.doc()->ClearDirtyLists();
  v.doc()->SetCurrentPoint(960, 1440);
  QTest::keyClick(v.view, Qt::Key_Space);
  EXPECT_EQ(v.doc()->m_nEditKind, CCircuitView::kEditPlacing);
  QTest::mouseClick(v.port(), Qt::LeftButton, {}, v.At(960, 1440));
  // Two parts: the model, and the copy that the click put down. The list was empty before the
  // model was placed.
  EXPECT_EQ(Count(v.doc()->parts), 2);

  // Home fits the circuit.
  v.WiredBox({4000, 4000});
  const double before = v.view->GetZoomFactor();
  QTest::keyClick(v.view, Qt::Key_Home);
  EXPECT_NE(v.view->GetZoomFactor(), before);
}

TEST_F(EditCommandsTest, TheZoomDialogShowsTheUserZoomAndOkZoomsKeepingTheCentre) {
  EditView v;
  const CRect before = v.view->OnPrepareDC().ToLogical(v.port()->rect());
  std::string shown;
  // The zoom command runs a modal dialog and does not return until it closes. The timer is queued
  // beforehand and fires inside the dialog's own event loop, where it can read, type and accept.
  QTimer::singleShot(0, [&] {
    auto* dialog = qobject_cast<platform::ZoomFactorDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    shown = dialog->Edit()->text().toStdString();
    EXPECT_EQ(dialog->Edit()->selectedText(), dialog->Edit()->text());
    dialog->Edit()->clear();
    QTest::keyClicks(dialog->Edit(), "2");
    dialog->accept();
  });
  v.view->OnCmdMsg(40023);
  EXPECT_EQ(shown, "1.0000");
  // The dialog's figure is eight times the view's factor: 0.125 is shown as 1.0000, and a typed 2
  // becomes 2 / 8 = 0.25. The setting takes the same factor as the view.
  EXPECT_DOUBLE_EQ(v.view->GetZoomFactor(), 0.25);
  EXPECT_DOUBLE_EQ(DocContext().settings.zoomFactor, 0.25);
  const CRect after = v.view->OnPrepareDC().ToLogical(v.port()->rect());
  // The tolerance of 16 logical units is four pixels at the new zoom, room for scroll positions
  // and device points being rounded.
  EXPECT_NEAR((after.left + after.right) / 2, (before.left + before.right) / 2, 16);
  EXPECT_NEAR((after.top + after.bottom) / 2, (before.top + before.bottom) / 2, 16);

  // Cancelling the second dialog must leave the factor set by the first.
  QTimer::singleShot(0, [] {
    if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) dialog->reject();
  });
  v.view->OnCmdMsg(40023);
  EXPECT_DOUBLE_EQ(v.view->GetZoomFactor(), 0.25);
}

// Choosing a tool makes ToolStatus true for its kind and false for the kind chosen before, so the
// tools behave as one exclusive group.
TEST_F(EditCommandsTest, ToolStatusAnswersForTheToolOfEachKind) {
  EditView v;
  v.view->OnCmdMsg(40217);
  EXPECT_TRUE(v.view->ToolStatus(2));
  EXPECT_TRUE(v.State(40217).checked);
  for (int kind : {0, 1, 3, 4, 5}) EXPECT_FALSE(v.view->ToolStatus(kind)) << kind;
  v.view->OnCmdMsg(40000);
  EXPECT_FALSE(v.view->ToolStatus(2));
  EXPECT_TRUE(v.view->ToolStatus(1));
  v.view->OnCmdMsg(40209);
  EXPECT_TRUE(v.view->ToolStatus(4));
}

// The alpha byte is masked off and just the exact middle grey counts, so blended or antialiased
// pixels are not taken for grid dots.
int CountGrey(const QImage& image) {
  int grey = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if ((image.pixel(x, y) & 0xFFFFFF) == 0x808080) ++grey;
  return grey;
}

TEST_F(EditCommandsTest, ShowGridTogglesTheFlagAndTheSettingAndTheDots) {
  EditView v;
  // The hosted view starts with the dots off. The document's flag and the setting are both set
  // here so that the toggle begins with the two in agreement.
  v.doc()->showGrid = 1;
  DocContext().settings.showGrid = 1;
  EXPECT_GT(CountGrey(v.port()->grab().toImage()), 0);
  EXPECT_TRUE(v.State(40139).checked);
  v.view->OnCmdMsg(40139);
  EXPECT_EQ(v.doc()->showGrid, 0);
  EXPECT_EQ(DocContext().settings.showGrid, 0);
  EXPECT_FALSE(v.State(40139).checked);
  // No grey at all is left with the grid off, which shows that the pixels counted before were the
  // dots and nothing else in the view.
  EXPECT_EQ(CountGrey(v.port()->grab().toImage()), 0);
  v.view->OnCmdMsg(40139);
  EXPECT_EQ(DocContext().settings.showGrid, 1);
  EXPECT_GT(CountGrey(v.port()->grab().toImage()), 0);
}

}  // namespace
}  // namespace skemora
