// Moving the selection with QTest presses, moves and releases on the offscreen viewport, and
// the wiring left when the move is finished.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QRadioButton>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <string>

#include "platform/Settings.h"
#include "platform/Text.h"
#include "platform/TestSupport.h"
#include "platform/WidgetTestSupport.h"
#include "skemora/CCktDoc.h"
#include "skemora/CExtPin.h"
#include "skemora/CLetter.h"
#include "skemora/CPartPackage.h"
#include "skemora/CDeviceSectionDlg.h"
#include "skemora/CPartTemplate.h"
#include "skemora/PartsContext.h"
#include "skemora/UndoActions.h"
#include "skemora/CPin.h"
#include "skemora/CSymbolTemplate.h"
#include "skemora/TRectangle.h"
#include "skemora/CPrimitiveModel.h"
#include "skemora/CBehavior.h"
#include "skemora/CSegment.h"
#include "skemora/CUndoCommand.h"
#include "skemora/CVertex.h"
#include "skemora/CircuitView.h"
#include "skemora/DocumentContext.h"
#include "skemora/DeviceTypes.h"
#include "skemora/DocumentHosting.h"
#include "skemora/ModelDialogWidgets.h"
#include "skemora/ModelDialogs.h"
#include "skemora/WireEditing.h"
#include "skemora/testing/BoxPart.h"
#include "skemora/testing/DrawnParts.h"
#include "HostedView.h"

namespace skemora {
namespace {

using platform::testing::WidgetApp;

// The tests build a circuit directly in the document and then drive the view with synthetic mouse
// events. Adding an element to the dirty lists is what makes it part of the selection that a drag
// moves.
struct MoveView : testing::HostedView {
  // A vertex at each pin of the part, tied to it.
  std::vector<CVertex*> PinVertices(CPart* part) {
    std::vector<CVertex*> out;
    for (int i = 0; i < 2; ++i) {
      CExtPin* pin = part->GetExtPin(i);
      const CPoint at{part->GetPosition().x + pin->GetLocation().x,
                      part->GetPosition().y + pin->GetLocation().y};
      CVertex* v = Vertex(at.x, at.y);
      // The link has two ends: the vertex records the part's pin, and the pin records the vertex.
      // Both must be set, since moving and joining read the connection from either side.
      v->ConnectPartPin(part, 0, i, false);
      pin->AttachVertex(v, false);
      out.push_back(v);
    }
    return out;
  }
  // Points are viewport pixels, not circuit units. The release falls on the last point of the
  // path, or on the press point when the path is empty, which makes an empty path a plain press
  // and release.
  void Drag(QPoint from, std::vector<QPoint> through) {
    QTest::mousePress(port(), Qt::LeftButton, {}, from);
    for (QPoint p : through) QTest::mouseMove(port(), p);
    QTest::mouseRelease(port(), Qt::LeftButton, {}, through.empty() ? from : through.back());
  }
};

// Gives the wiring as one comparable string: the segments by their end points, a bar, then the
// vertices with their counts. In "(1152,960)s2p0" the vertex has two segments and no part pin.
std::string Wiring(const CCktDoc& doc) { return testing::WiringText(doc); }

class MoveSelectionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The application object has to exist before a view is built, so it is requested ahead of
    // everything else. The control settings then come from a file in the test's temporary
    // directory, which keeps a user's own preferences out of the results.
    WidgetApp();
    DocContext().settings =
        LoadControlSettings(platform::Settings(platform::testing::TempDir() + "/m.ini"));
  }
};

// Starts off the grid on purpose, so that the alignment done by the press can be told apart from
// the movement done by the drag.
TEST_F(MoveSelectionTest, GrabAlignsToTheGridAndDragMovesInGridSteps) {
  MoveView h;
  CPart* part = testing::PlaceBox(*h.doc(), CPoint{100, 52});
  std::vector<CVertex*> pins = h.PinVertices(part);
  ASSERT_EQ(pins[0]->GetLocation(), (CPoint{100, 100}));
  h.doc()->AddDirtyPart(part);
  // The part and its pin vertices are both selected, so they travel together and no new wire is
  // needed between them.
  for (CVertex* v : pins) h.doc()->AddDirtyVertex(v);

  const QPoint grab = h.At(200, 100);
  QTest::mousePress(h.port(), Qt::LeftButton, {}, grab);
  // The press alone has already shifted the selection: 100 goes to 96, the nearest multiple of the
  // 96-unit grid step, before the mouse has moved.
  EXPECT_EQ(pins[0]->GetLocation(), (CPoint{96, 96}));
  QTest::mouseMove(h.port(), grab + QPoint(130 / 8, 0));
  QTest::mouseRelease(h.port(), Qt::LeftButton, {}, grab + QPoint(130 / 8, 0));
  // 130 / 8 is 16 in integer division, and 16 pixels at 8 units each are 128 units. That lies
  // between one grid step (96) and two (192), so either result is accepted, but nothing off the
  // grid.
  const int moved = pins[0]->GetX() - 96;
  EXPECT_TRUE(moved == 96 || moved == 192) << moved;
  EXPECT_EQ(pins[0]->GetY(), 96);
  ASSERT_EQ(h.doc()->m_undoStack.size(), 1u);
  EXPECT_EQ(h.doc()->m_undoStack.back()->GetName(), "Move");
  // The move is undone to (100, 100) and not to (96, 96), so the alignment at the grab belongs to
  // the recorded command along with the drag.
  h.doc()->Undo();
  EXPECT_EQ(pins[0]->GetLocation(), (CPoint{100, 100}));
  EXPECT_EQ(part->GetPosition(), (CPoint{100, 52}));
}

// Runs once on the grid and once off it. From (100, 100) the press may align the vertex to the
// grid, so the release has to put it back as well as drop the undo command.
TEST_F(MoveSelectionTest, PressAndReleaseWithoutMovementRecordsNothing) {
  for (const CPoint start : {CPoint{96, 96}, CPoint{100, 100}}) {
    MoveView h;
    CVertex* a = h.Vertex(start.x, start.y);
    CVertex* b = h.Vertex(start.x + 192, start.y);
    h.Segment(a, b);
    h.doc()->AddDirtyVertex(a);
    h.Drag(h.At(start.x, start.y), {});
    EXPECT_TRUE(h.doc()->m_undoStack.empty());
    EXPECT_EQ(a->GetLocation(), start);
    // Edit kind 4 is the state the view returns to once an interaction has ended; the placement
    // tests below see the same value after a drop.
    EXPECT_EQ(h.doc()->m_nEditKind, 4);
  }
}

// Compares the rendered viewport before and after, which catches drawing left behind by the drag
// that the vertex position alone would not show.
TEST_F(MoveSelectionTest, DragThatEndsWhereItBeganLeavesTheGrabAsBefore) {
  MoveView h;
  h.doc()->snapToGrid = false;
  CVertex* a = h.Vertex(800, 800);
  h.Segment(a, h.Vertex(1600, 800));
  // Selected before the first image is taken, so the way a selected vertex is drawn is the same in
  // both images and does not count as a difference.
  h.doc()->AddDirtyVertex(a);
  h.view->repaint();
  const QImage before = h.port()->grab().toImage();
  const QPoint grab = h.At(800, 800);
  h.Drag(grab, {grab + QPoint(30, 20), grab + QPoint(10, 5), grab});
  EXPECT_EQ(a->GetLocation(), (CPoint{800, 800}));
  h.view->repaint();
  const QImage after = h.port()->grab().toImage();
  int differing = 0;
  for (int y = 0; y < after.height(); ++y)
    for (int x = 0; x < after.width(); ++x)
      if (after.pixel(x, y) != before.pixel(x, y)) {
        // Only the first five differing pixels are reported one by one; the total is still
        // counted, so a badly wrong image does not flood the output.
        if (differing < 5) ADD_FAILURE() << x << "," << y;
        ++differing;
      }
  EXPECT_EQ(differing, 0);
}

// A drag that leaves the selection elsewhere marks the circuit modified, so closing it asks to
// save; a press and release without a movement, or a drag back to where it began, does not.
TEST_F(MoveSelectionTest, OnlyADragThatLeavesTheSelectionElsewhereMarksTheCircuitModified) {
  struct Case {
    const char* name;
    std::vector<QPoint> through;  // offsets from the grab, in pixels
    bool modified;
  };
  for (const Case& c :
       {Case{"away", {QPoint(30, 20), QPoint(60, 40)}, true}, Case{"no movement", {}, false},
        Case{"back to the start", {QPoint(30, 20), QPoint(0, 0)}, false}}) {
    MoveView h;
    // With the grid off, a press does not shift the vertex, so the position check at the end
    // depends on the drag alone.
    h.doc()->snapToGrid = false;
    CVertex* a = h.Vertex(800, 800);
    h.Segment(a, h.Vertex(1600, 800));
    h.doc()->AddDirtyVertex(a);
    // The flag is cleared after the circuit has been built and selected, so that only the drag can
    // set it.
    h.doc()->SetModifiedFlag(false);
    const QPoint grab = h.At(800, 800);
    std::vector<QPoint> points;
    for (QPoint offset : c.through) points.push_back(grab + offset);
    h.Drag(grab, points);
    EXPECT_EQ(h.doc()->IsModified(), c.modified) << c.name;
    EXPECT_EQ(a->GetLocation() != (CPoint{800, 800}), c.modified) << c.name;
  }
}

// The magnet's reach is given in pixels. At 8 units to a pixel, 5 pixels are 40 units, so a vertex
// 30 units away on each axis attracts the moving one and a vertex 45 units away does not.
TEST_F(MoveSelectionTest, MagnetPullsWithinThePickDistanceAndHighlights) {
  for (const int off : {30, 45}) {
    MoveView h;
    h.doc()->snapToGrid = false;
    h.doc()->gravityPixels = 5;
    CVertex* moving = h.Vertex(800, 800);
    // The drag of 60 pixels takes the moving vertex from 800 to 800 + 60 * 8 = 1280, so off is the
    // distance left to the fixed vertex on each axis.
    CVertex* fixed = h.Vertex(1280 + off, 1280 + off);
    h.doc()->AddDirtyVertex(moving);
    const QPoint grab = h.At(800, 800);
    QTest::mousePress(h.port(), Qt::LeftButton, {}, grab);
    QTest::mouseMove(h.port(), grab + QPoint(60, 60));
    // The same point is sent twice, so the checks also cover a move that arrives when the pull is
    // already in effect and the mouse has not advanced.
    QTest::mouseMove(h.port(), grab + QPoint(60, 60));
    if (off == 30) {
      EXPECT_EQ(moving->GetLocation(), fixed->GetLocation());
      EXPECT_TRUE(h.view->IsVertexHighlighted(fixed));
    } else {
      EXPECT_EQ(moving->GetLocation(), (CPoint{1280, 1280}));
      EXPECT_FALSE(h.view->IsVertexHighlighted(fixed));
    }
    QTest::mouseRelease(h.port(), Qt::LeftButton, {}, grab + QPoint(60, 60));
    // The release keeps the pulled position instead of falling back to the mouse position, while
    // the highlight ends with the drag.
    EXPECT_EQ(moving->GetLocation(), off == 30 ? fixed->GetLocation() : (CPoint{1280, 1280}));
    EXPECT_FALSE(h.view->IsVertexHighlighted(fixed));
  }
}

// The moving vertex arrives at (1280, 1280). The first candidate differs by 20 and 10, the second
// by 20 and 20, so the larger axis difference is 20 for both and the order of creation decides.
TEST_F(MoveSelectionTest, OfTwoCandidatesAtEqualDistanceTheFirstFoundWins) {
  MoveView h;
  h.doc()->snapToGrid = false;
  CVertex* moving = h.Vertex(800, 800);
  CVertex* first = h.Vertex(1300, 1270);
  h.Vertex(1260, 1300);  // also 30 away, found later
  h.doc()->AddDirtyVertex(moving);
  const QPoint grab = h.At(800, 800);
  h.Drag(grab, {grab + QPoint(60, 60)});
  EXPECT_EQ(moving->GetLocation(), first->GetLocation());
}

// The selection moves as one rigid body, so its leftmost vertex limits the others. The edge vertex
// has 10 units to go before x = 0, and the grabbed one therefore stops at 790.
TEST_F(MoveSelectionTest, TheLeftEdgeStopsTheSelection) {
  MoveView h;
  h.doc()->snapToGrid = false;
  CVertex* edge = h.Vertex(10, 400);
  CVertex* grabbed = h.Vertex(800, 400);
  h.doc()->AddDirtyVertex(edge);
  h.doc()->AddDirtyVertex(grabbed);
  const QPoint grab = h.At(800, 400);
  QTest::mousePress(h.port(), Qt::LeftButton, {}, grab);
  // 50 / 8 gives 6 pixels, or 48 units, which already exceeds the 10 units available. The second
  // move asks for 12 pixels, or 96 units, and must not gain anything further.
  QTest::mouseMove(h.port(), grab - QPoint(50 / 8, 0));
  EXPECT_EQ(edge->GetX(), 0);
  EXPECT_EQ(grabbed->GetX(), 790);
  QTest::mouseMove(h.port(), grab - QPoint(100 / 8, 0));
  EXPECT_EQ(edge->GetX(), 0);
  QTest::mouseRelease(h.port(), Qt::LeftButton, {}, grab - QPoint(100 / 8, 0));
  EXPECT_EQ(edge->GetX(), 0);
  EXPECT_EQ(grabbed->GetX(), 790);
}

// Covers a part that is selected without its pin vertices: the wires stay where they are, and new
// stretches are laid from the old vertices to the pins' new places.
TEST_F(MoveSelectionTest, ResistorDraggedOffTwoWiresIsJoinedToThemAfterFinishEdit) {
  MoveView h;
  CPart* part = testing::PlaceBox(*h.doc(), CPoint{960, 912});
  std::vector<CVertex*> pins = h.PinVertices(part);  // (960, 960) and (1152, 960)
  h.Segment(h.Vertex(576, 960), pins[0]);
  h.Segment(pins[1], h.Vertex(1536, 960));
  const std::string before = Wiring(*h.doc());
  // Only the part goes into the selection. Adding the pin vertices too would make the existing
  // wires stretch instead of leaving them behind.
  h.doc()->AddDirtyPart(part);

  const QPoint grab = h.At(1056, 960);
  h.Drag(grab, {grab + QPoint(0, 10), grab + QPoint(0, 24)});
  // 24 pixels are 192 units, exactly two grid steps, and the pins start on the grid at y = 960, so
  // the grab adds no shift of its own.
  EXPECT_EQ(part->GetPosition(), (CPoint{960, 912 + 192}));
  // The joining wires are laid when the edit is finished, not at the release, so the wiring is
  // compared only after this call.
  h.view->FinishEdit(false);
  // The old vertices now have two segments and no pin (s2p0), their own wire and the new vertical
  // stretch; the vertices at y = 1152 have one segment and the pin (s1p1).
  EXPECT_EQ(Wiring(*h.doc()),
            "(1152,1152)-(1152,960) (1152,960)-(1536,960) (576,960)-(960,960) "
            "(960,1152)-(960,960) | (1152,1152)s1p1 (1152,960)s2p0 (1536,960)s1p0 "
            "(576,960)s1p0 (960,1152)s1p1 (960,960)s2p0");
  EXPECT_TRUE(h.doc()->IsModified());
  // A single undo takes back both the part's move and the wires added by FinishEdit, so the two
  // belong to one command.
  h.doc()->Undo();
  EXPECT_EQ(Wiring(*h.doc()), before);
  EXPECT_EQ(part->GetPosition(), (CPoint{960, 912}));
}

// Feeds the same pieces to the view's seam and to PlaceWire on a document without a view, then
// requires equal wiring, so the two routes cannot drift apart.
TEST_F(MoveSelectionTest, ANetDrawnThroughTheViewSeamIsLaidAsTheWireTool) {
  MoveView h;
  CCktDoc plain;
  for (CCktDoc* doc : {h.doc(), &plain}) {
    CVertex* a = nullptr;
    CVertex* b = nullptr;
    doc->CreateVertex(0, 192, a, false, -1);
    doc->CreateVertex(384, 192, b, false, -1);
    CSegment* s = nullptr;
    doc->CreateSegment(s, a, b, false, -1);
  }
  // The first piece ends in the middle of the wire from 0 to 384 and splits it at (192, 192). The
  // second turns a corner at (192, 0). The third continues the wire from its end, and the vertex
  // at (384, 192) disappears as (192, 192)-(600, 192) becomes one segment.
  const int pieces[][4] = {{192, 0, 192, 192}, {192, 0, 480, 0}, {384, 192, 600, 192}};
  for (const auto& p : pieces) {
    ViewSeam* seam = h.doc()->m_pViewSeam;
    EXPECT_FALSE(seam->DrawWireBetween(nullptr, p[0], p[1], p[2], p[3], false));
    PlaceWire(plain, p[0], p[1], p[2], p[3]);
  }
  EXPECT_EQ(Wiring(*h.doc()), Wiring(plain));
  EXPECT_EQ(Wiring(plain),
            "(0,192)-(192,192) (192,0)-(192,192) (192,0)-(480,0) (192,192)-(600,192) | "
            "(0,192)s1p0 (192,0)s2p0 (192,192)s3p0 (480,0)s1p0 (600,192)s1p0");
}

// A box resistor made as a creation makes it: not yet in the part list, held by the caller.
CPart* NewBox(CCktDoc& doc) {
  CPart* part = testing::PlaceBox(doc, CPoint{0, 0});
  // The slot is cleared and the index set to -1 together, so the part and the list agree that it
  // is not listed. The caller keeps a reference and gives it up with Release after BeginPlacePart,
  // whether the placement was accepted or refused.
  doc.parts.ClearSlot(doc.parts.IndexOf(part));
  part->SetListIndex(-1);
  return part;
}

// Counts the occupied slots. A list can hold null slots, so its raw length would be too high after
// an element has been taken out.
int Listed(const CMyObArray& list) {
  int n = 0;
  for (CElementInList* e : list.Slots()) n += e != nullptr;
  return n;
}

// A refused placement must leave the part list and the edit kind exactly as they were; otherwise
// the interaction already running would lose its state.
TEST_F(MoveSelectionTest, PlacementAttachesNothingWhileAnotherInteractionRuns) {
  for (const int state : {0, 2, 3, 5, 6, 7}) {
    MoveView h;
    CPart* part = NewBox(*h.doc());
    h.doc()->m_nEditKind = state;
    EXPECT_FALSE(h.view->BeginPlacePart(part, false)) << state;
    EXPECT_EQ(Listed(h.doc()->parts), 0) << state;
    EXPECT_EQ(h.doc()->m_nEditKind, state);
    part->Release();
  }
}

// The box's pins lie 48 units below its position, at x offsets 0 and 192. A drop at (960, 960)
// therefore puts them at (960, 1008) and (1152, 1008), the first on the free end of the wire.
TEST_F(MoveSelectionTest, ADroppedPartGetsAVertexAtEveryPinAndIsAnnounced) {
  MoveView h;
  h.Segment(h.Vertex(576, 1008), h.Vertex(960, 1008));  // ends where the first pin lands
  h.doc()->SetCurrentPoint(960, 960);
  CPart* part = NewBox(*h.doc());
  ASSERT_TRUE(h.view->BeginPlacePart(part, true));
  // The test's own reference ends here although the part is used further on; from now on the
  // placement, and then the document, keeps it alive.
  part->Release();
  EXPECT_EQ(h.doc()->m_nEditKind, 5);
  EXPECT_EQ(h.view->GetDrawMode(), 3);
  // The mouse is 40 units to the right of the intended place, less than half a grid step, so the
  // drop still lands at x = 960.
  const QPoint at = h.At(1000, 960);
  QTest::mouseMove(h.port(), at);
  QTest::mouseClick(h.port(), Qt::LeftButton, {}, at);
  EXPECT_EQ(h.doc()->m_nEditKind, 4);
  EXPECT_EQ(part->GetPosition(), (CPoint{960, 960}));
  const CVertex* pin = part->GetExtPin(0)->GetVertex();
  ASSERT_NE(pin, nullptr);
  EXPECT_EQ(pin->GetLocation(), (CPoint{960, 1008}));
  // The drop joins the pin to the wire's end there: one vertex with the wire's segment.
  EXPECT_EQ(pin->GetSegmentCount(), 1);
  // Two vertices come from the wire and one from the second pin. A fourth would mean that the
  // first pin had got a vertex of its own on top of the wire's end.
  EXPECT_EQ(Listed(h.doc()->vertices), 3);
  ASSERT_NE(part->GetExtPin(1)->GetVertex(), nullptr);
  EXPECT_EQ(part->GetExtPin(1)->GetVertex()->GetLocation(), (CPoint{1152, 1008}));
  const std::string name = part->GetRefName();
  // The drop's announcements, then the release's SetActiveProject.
  ASSERT_GE(h.events.size(), 3u);
  // The events are read from the back, because the placement has put earlier ones in the list;
  // rfind with position 0 tests for a prefix, which leaves the rest of the announcement open.
  EXPECT_EQ(h.events[h.events.size() - 3].rfind("NotifyNewPart 87|" + name + "|", 0), 0u)
      << h.events[h.events.size() - 3];
  EXPECT_EQ(h.events[h.events.size() - 2], "NotifyDirtyMenus 95");
  EXPECT_EQ(h.events.back(), "SetActiveProject 83|");
  // Names are keyed in lower case in the map, so the lookup has to lower the name first.
  EXPECT_EQ(h.doc()->m_partNameMap.count(platform::AsciiLower(name)), 1u);

  // Finishing the edit keeps the join.
  h.view->FinishEdit(false);
  EXPECT_EQ(part->GetExtPin(0)->GetVertex()->GetSegmentCount(), 1);
  EXPECT_EQ(Listed(h.doc()->vertices), 3);
}

TEST_F(MoveSelectionTest, APartPlacedTwiceGetsTwoNamesAndUndoOfPlaceTakesItAway) {
  MoveView h;
  std::vector<CPart*> placed;
  for (int i = 0; i < 2; ++i) {
    // The parts are 480 units apart and each is 192 wide, so their pins do not meet and four
    // separate vertices are expected.
    h.doc()->SetCurrentPoint(960 + 480 * i, 960);
    CPart* part = NewBox(*h.doc());
    ASSERT_TRUE(h.view->BeginPlacePart(part, true));
    part->Release();
    const QPoint at = h.At(960 + 480 * i, 960);
    QTest::mouseClick(h.port(), Qt::LeftButton, {}, at);
    h.view->FinishEdit(false);
    placed.push_back(part);
  }
  EXPECT_NE(placed[0]->GetRefName(), placed[1]->GetRefName());
  EXPECT_EQ(Listed(h.doc()->vertices), 4);
  const std::string second = placed[1]->GetRefName();
  // The name is saved and the events cleared before the undo, so the count below sees only what
  // the undo announces.
  h.events.clear();
  h.doc()->Undo();
  EXPECT_EQ(Listed(h.doc()->parts), 1);
  EXPECT_EQ(Listed(h.doc()->vertices), 2);
  EXPECT_EQ(std::count(h.events.begin(), h.events.end(), "NotifyRemovePart 88|" + second), 1);
}

// Goes the whole way: place a part between two wires, move it with the mouse, write the circuit as
// text and read it back into a second document.
TEST_F(MoveSelectionTest, APlacedPartMovedByTheMouseTakesItsWiresAlongIntoTheCircuitText) {
  MoveView h;
  h.Segment(h.Vertex(576, 1008), h.Vertex(960, 1008));
  h.Segment(h.Vertex(1152, 1008), h.Vertex(1536, 1008));
  h.doc()->SetCurrentPoint(960, 960);
  CPart* part = NewBox(*h.doc());
  ASSERT_TRUE(h.view->BeginPlacePart(part, true));
  part->Release();
  QTest::mouseClick(h.port(), Qt::LeftButton, {}, h.At(960, 960));
  h.view->FinishEdit(false);
  ASSERT_EQ(Wiring(*h.doc()),
            "(1152,1008)-(1536,1008) (576,1008)-(960,1008) | (1152,1008)s1p1 (1536,1008)s1p0 "
            "(576,1008)s1p0 (960,1008)s1p1");

  // A press on the part selects it with its pin vertices and drags it down two grid steps,
  // after the grab put its pins (at y = 1008) on the grid.
  const QPoint grab = h.At(1056, 1000);
  h.Drag(grab, {grab + QPoint(0, 12), grab + QPoint(0, 24)});
  h.view->FinishEdit(false);
  // The press aligns the pins from y = 1008 to 1056, a shift of 48, and the 24 pixels add 192. The
  // part goes from 960 to 960 + 48 + 192 = 1200 and its pins to 1248.
  EXPECT_EQ(part->GetPosition(), (CPoint{960, 1200}));

  CCktDoc back;
  ASSERT_TRUE(back.BuildFromText(h.doc()->WriteCircuitText()));
  // The pins share their vertices with the wire ends, so the wires are stretched to slanted
  // segments and no new ones appear. The far ends at y = 1008 stay in place.
  EXPECT_EQ(Wiring(back),
            "(1152,1248)-(1536,1008) (576,1008)-(960,1248) | (1152,1248)s1p1 "
            "(1536,1008)s1p0 (576,1008)s1p0 (960,1248)s1p1");
  int parts = 0;
  for (CElementInList* e : back.parts.Slots())
    if (auto* p = dynamic_cast<CPart*>(e)) {
      ++parts;
      EXPECT_EQ(p->GetPosition(), (CPoint{960, 1200}));
      EXPECT_EQ(p->GetRefName(), part->GetRefName());
    }
  EXPECT_EQ(parts, 1);
}

TEST_F(MoveSelectionTest, ADroppedProbeAnnouncesItsKindAndFunction) {
  struct Case {
    std::vector<const char*> flags;
    const char* kindAndFunction;
  };
  const Case cases[] = {{{"IsAmmeter", "ApplyDb"}, "|i|db|"},
                        {{"IsVoltmeter", "ApplyPhdeg"}, "|v|ph_deg|"},
                        {{"IsWattmeter", "ApplyMag"}, "|p|mag|"}};
  for (const Case& c : cases) {
    MoveView h;
    // This part is there so that the document has the "box" symbol the probe names; it stands far
    // from the drop point, so it cannot join or attract anything.
    testing::PlaceBox(*h.doc(), CPoint{4000, 4000});  // the symbol
    CPart* probe =
        testing::PlaceNamedPart(*h.doc(), new CPart(h.doc()), "P1", "box", CPoint{0, 0},
                                testing::DeviceBehavior(NameOfDeviceType(98)), {"a", "b"});
    h.doc()->parts.ClearSlot(h.doc()->parts.IndexOf(probe));
    probe->SetListIndex(-1);
    ASSERT_TRUE(probe->IsProbe());
    // Every kind and function flag is first set to "f", so that the two set afterwards are the
    // only ones that can decide the announced texts, for instance IsAmmeter and ApplyDb giving
    // "|i|db|".
    for (const char* flag : {"IsVoltmeter", "IsAmmeter", "IsWattmeter", "ApplyMag", "ApplyDb",
                             "ApplyPhdeg", "ApplyPh"})
      probe->SetParamValue(flag, "f");
    for (const char* flag : c.flags) probe->SetParamValue(flag, "t");
    h.doc()->SetCurrentPoint(960, 960);
    ASSERT_TRUE(h.view->BeginPlacePart(probe, true));
    probe->Release();
    QTest::mouseClick(h.port(), Qt::LeftButton, {}, h.At(960, 960));
    const std::string expected = "NotifyAddProbe 105|" + probe->GetRefName() + c.kindAndFunction;
    EXPECT_EQ(std::count_if(h.events.begin(), h.events.end(),
                            [&](const std::string& e) { return e.rfind(expected, 0) == 0; }),
              1)
        << expected;
    EXPECT_EQ(h.events[h.events.size() - 2], "NotifyDirtyMenus 95");
  }
}

// A digital port model of a chosen device type.
class PortBehavior : public CBehavior {
 public:
  // Copies as PortBehavior, so a clone still answers true to both questions below; a copy made as
  // the base class would lose them.
  CElementInList* Clone() const override { return new PortBehavior(*this); }
  bool IsDigital() const override { return true; }
  bool IsPortModel() const override { return true; }
};

TEST_F(MoveSelectionTest, ADroppedDigitalPartIsAnnouncedToTheHost) {
  struct Case {
    const char* what;
    std::function<CBehavior*()> behavior;
    std::vector<std::string> expected;  // with "@" for the dropped part's name
  };
  // Returns a factory instead of an object, because each case needs a newly allocated behavior to
  // hand to the part it builds.
  const auto port = [](int type) {
    return [type]() -> CBehavior* {
      auto* b = new PortBehavior;
      b->deviceType = type;
      return b;
    };
  };
  // Both port cases use the same class and differ only in device type: type 3 is announced, while
  // type 108 must stay silent, as must the resistor.
  const Case cases[] = {
      {"digital probe",
       [] { return testing::DeviceBehavior(NameOfDeviceType(58)); },
       {"AddMeterToDigitalSignalList 48|@|1||0", "UpdateAllPureDigitalViews 63|0"}},
      {"port", port(3), {"InsertDigitalPortChange 58|@|1|9029|1|2|0"}},
      {"port of type 108", port(108), {}},
      {"resistor", [] { return testing::DeviceBehavior("RESISTOR"); }, {}},
  };
  PortValue value;
  // Larger than 16 bits on purpose: 0x12345 has the low word 0x2345, which is the 9029 in the
  // expected port announcement.
  value.value = 0x12345;
  value.strength = 2;
  value.inverted = true;
  Parts().portValue = [&](const CBehavior&) { return std::optional(value); };
  for (const Case& c : cases) {
    MoveView h;
    testing::PlaceBox(*h.doc(), CPoint{4000, 4000});  // the symbol
    CPart* part = testing::PlaceNamedPart(*h.doc(), new CPart(h.doc()), "X1", "box", CPoint{0, 0},
                                          c.behavior(), {"a"});
    h.doc()->parts.ClearSlot(h.doc()->parts.IndexOf(part));
    part->SetListIndex(-1);
    h.doc()->SetCurrentPoint(960, 960);
    ASSERT_TRUE(h.view->BeginPlacePart(part, true)) << c.what;
    part->Release();
    // Cleared after the placement has begun, so the list holds only what the drop itself
    // announces.
    h.events.clear();
    QTest::mouseClick(h.port(), Qt::LeftButton, {}, h.At(960, 960));
    std::vector<std::string> digital;
    for (const std::string& e : h.events)
      for (const char* name :
           {"AddMeterToDigitalSignalList", "UpdateAllPureDigitalViews", "InsertDigitalPortChange"})
        if (e.rfind(name, 0) == 0) digital.push_back(e);
    std::vector<std::string> expected;
    for (std::string e : c.expected) {
      // The placeholder is filled in after the drop, from the name the part then has, so the table
      // does not depend on how names are given out.
      if (const auto at = e.find('@'); at != std::string::npos)
        e.replace(at, 1, part->GetRefName());
      expected.push_back(e);
    }
    EXPECT_EQ(digital, expected) << c.what;
    EXPECT_EQ(h.events[h.events.size() - 2], "NotifyDirtyMenus 95") << c.what;
  }
  // The hook is shared by the whole program and captures a local variable by reference, so it must
  // be taken out before that variable goes away.
  Parts().portValue = nullptr;
}

// Two models share the name QN but differ in bf, 100 in the document and 300 in the dropped part.
// Either answer leaves the part using the document's model; the choice decides only whether its
// value is overwritten.
TEST_F(MoveSelectionTest, ADroppedPartWhoseProcessModelClashesAsksInTheConflictDialog) {
  struct Case {
    const char* button;  // the choice clicked before OK
    const char* heldValue;
  };
  for (const Case& c : {Case{"replace", "300"}, Case{"useExisting", "100"}}) {
    MoveView h;
    CCktDoc& doc = *h.doc();
    CPart* user = testing::PlaceBox(doc, CPoint{4000, 4000});
    CPrimitiveModel* held = testing::ProcessModel(doc, "QN", "npn", 0, {{"bf", "100"}});
    user->GetBehavior()->SetProcessModel(held);
    CPart* part = testing::PlaceNamedPart(doc, new CPart(&doc), "R2", "box", CPoint{0, 0},
                                          testing::DeviceBehavior("RESISTOR"), {"a", "b"});
    doc.parts.ClearSlot(doc.parts.IndexOf(part));
    part->SetListIndex(-1);
    auto* own = static_cast<CPrimitiveModel*>(held->Clone());
    // The clone is marked as unlisted, since the copy comes from a model that is in the document's
    // list.
    own->SetListIndex(-1);
    own->GetValue(0)->SetText("300");
    part->GetBehavior()->SetProcessModel(own);
    doc.SetCurrentPoint(960, 960);
    ASSERT_TRUE(h.view->BeginPlacePart(part, true));
    part->Release();

    QtModelDialogs dialogs(&h.control);
    ModelDialogs* previous = SetModelDialogs(&dialogs);
    QString caption, shownTitle;
    // The click that drops the part blocks while the modal dialog is open, so the answer has to be
    // queued beforehand. The timer fires in the dialog's own event loop and finds it as the active
    // modal widget.
    QTimer::singleShot(0, [&] {
      auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      ASSERT_NE(dialog, nullptr);
      caption = dialog->windowTitle();
      if (auto* box = qobject_cast<ModelConflictDialog*>(dialog))
        shownTitle = box->TitleLabel()->text();
      QTest::mouseClick(dialog->findChild<QRadioButton*>(c.button), Qt::LeftButton);
      dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    });
    QTest::mouseClick(h.port(), Qt::LeftButton, {}, h.At(960, 960));
    // The dialogs object is local to the loop body, so the earlier one is put back before it is
    // destroyed.
    SetModelDialogs(previous);

    EXPECT_EQ(caption, "Process Model Conflict") << c.button;
    EXPECT_EQ(shownTitle, "QN") << c.button;
    EXPECT_EQ(part->GetBehavior()->GetProcessModel(), held) << c.button;
    EXPECT_EQ(held->GetValue(0)->GetText(), c.heldValue) << c.button;
    EXPECT_EQ(doc.FindPrimitiveModel("QN"), held) << c.button;
    EXPECT_EQ(doc.m_nEditKind, 4) << c.button;
  }
}

// U1 has two sections and its first is taken. The first copy fills the second section and becomes
// U1B; the second copy finds no room and starts U2 as U2A.
TEST_F(MoveSelectionTest, RepeatFillsTheInstancesFreeSectionThenStartsANewInstance) {
  MoveView h;
  CCktDoc& doc = *h.doc();
  CPart* first = testing::PlaceBox(doc, CPoint{960, 960});
  first->m_parttitle = "GATE";
  first->m_partsPerPkg = 2;
  first->m_refroot = "U";
  auto* u1 = new CPartPackage(*first, &doc);
  u1->SetTitle("U1");
  u1->SetDocument(&doc);
  u1->m_doc = &doc;
  u1->AddToList(doc.partPackages);
  u1->Retain();
  u1->AddPart(*first, 0, false);
  doc.SetRecentPart(first, u1);

  std::vector<CPart*> copies;
  for (int i = 0; i < 2; ++i) {
    doc.SetCurrentPoint(960, 1440 + 480 * i);
    h.view->OnRepeatPlaceDevice();
    ASSERT_EQ(doc.m_nEditKind, 5);
    CPart* placed = nullptr;
    // OnRepeatPlaceDevice is not asked for a result here; the part being placed is found as the
    // part in the selection.
    for (CElementInList* e : doc.m_dirtyParts.Slots())
      if (e && e->IsPart()) placed = static_cast<CPart*>(e);
    ASSERT_NE(placed, nullptr);
    QTest::mouseClick(h.port(), Qt::LeftButton, {}, h.At(960, 1440 + 480 * i));
    h.view->FinishEdit(false);
    copies.push_back(placed);
  }
  EXPECT_EQ(copies[0]->GetPartPackage(), u1);
  ASSERT_NE(copies[1]->GetPartPackage(), nullptr);
  EXPECT_NE(copies[1]->GetPartPackage(), u1);
  EXPECT_EQ(Listed(doc.partPackages), 2);
  EXPECT_EQ(u1->Parts().size(), 2u);
  EXPECT_NE(copies[0]->GetRefName(), first->GetRefName());
  EXPECT_NE(copies[1]->GetRefName(), copies[0]->GetRefName());
  EXPECT_EQ(copies[0]->GetRefName(), "U1B");
  EXPECT_EQ(copies[1]->GetRefName(), "U2A");

  // One undo takes the second copy and its new instance away.
  doc.Undo();
  EXPECT_EQ(Listed(doc.partPackages), 1);
  EXPECT_EQ(Listed(doc.parts), 2);
}

// The repeated copy shares the original's process model when uniqueModels is 0 and gets a separate
// one when it is 1.
TEST_F(MoveSelectionTest, WithUniqueModelsTheRepeatedCopyHasAModelOfItsOwn) {
  for (const int unique : {0, 1}) {
    MoveView h;
    CCktDoc& doc = *h.doc();
    DocContext().uniqueModels = unique;
    CPart* first = testing::PlaceBox(doc, CPoint{960, 960});
    CPrimitiveModel* model = testing::AddProcessModel(doc, first, "RMOD", "res", "rsh", "1");
    doc.SetRecentPart(first, nullptr);
    doc.SetCurrentPoint(960, 1440);
    h.view->OnRepeatPlaceDevice();
    CPart* placed = nullptr;
    for (CElementInList* e : doc.m_dirtyParts.Slots())
      if (e && e->IsPart()) placed = static_cast<CPart*>(e);
    ASSERT_NE(placed, nullptr);
    QTest::mouseClick(h.port(), Qt::LeftButton, {}, h.At(960, 1440));
    const CPrimitiveModel* own = placed->GetBehavior()->GetProcessModel();
    ASSERT_NE(own, nullptr);
    if (unique)
      EXPECT_NE(own, model);
    else
      EXPECT_EQ(own, model);
    // The setting lives in the shared document context, so it is reset for the tests that follow.
    DocContext().uniqueModels = 0;
  }
}

TEST_F(MoveSelectionTest, APartFromATemplateOpensPlaceAndBecomesTheRepeatPart) {
  MoveView h;
  CCktDoc& doc = *h.doc();
  // Without a template there is neither a part nor an undo command, so a failed creation leaves no
  // empty Place on the stack.
  EXPECT_EQ(CreatePartFromTemplate(doc, nullptr), nullptr);
  EXPECT_TRUE(doc.m_undoStack.empty());

  auto symbol = std::make_unique<CSymbolTemplate>("RT");
  symbol->AddGraphic(-1, new TRectangle(0, 0, 64, 32));
  for (int k = 0; k < 2; ++k) {
    auto* pin = new CPin(k ? "2" : "1");
    // The pins are named "1" and "2" and sit at the left and right edges, halfway down the 64 x 32
    // rectangle.
    pin->SetLocation(64 * k, 16);
    symbol->AddGraphic(-1, pin);
  }
  CPartTemplate resistor(std::move(symbol), &doc);
  resistor.SetBehavior(testing::DeviceBehavior("RESISTOR"));
  CPart* part = CreatePartFromTemplate(doc, &resistor);
  ASSERT_NE(part, nullptr);
  ASSERT_EQ(doc.m_undoStack.size(), 1u);
  EXPECT_EQ(doc.m_undoStack.back()->GetName(), "Place");
  EXPECT_EQ(part->GetPartPackage(), nullptr);
  EXPECT_NE(doc.m_pRecentPart, nullptr);
  // The part kept for repeating is a different object from the one being placed, so later changes
  // to the placed part do not have to touch it.
  EXPECT_NE(doc.m_pRecentPart, part);
  EXPECT_EQ(doc.m_pRecentPackage, nullptr);

  doc.SetCurrentPoint(960, 960);
  // The second argument is false because creation has already put Place on the undo stack; the
  // tests that drop a part built by hand pass true.
  ASSERT_TRUE(h.view->BeginPlacePart(part, false));
  part->Release();
  QTest::mouseClick(h.port(), Qt::LeftButton, {}, h.At(960, 960));
  EXPECT_EQ(Listed(doc.parts), 1);
  EXPECT_FALSE(part->GetRefName().empty());
  doc.Undo();
  EXPECT_EQ(Listed(doc.parts), 0);
}

// A four-section device whose sections' symbols are 64 x 32 (192 x 96 placed).
std::unique_ptr<CPartTemplate> QuadTemplate(CCktDoc& doc) {
  auto symbol = std::make_unique<CSymbolTemplate>("GATE");
  symbol->AddGraphic(-1, new TRectangle(0, 0, 64, 32));
  auto quad = std::make_unique<CPartTemplate>(std::move(symbol), &doc);
  quad->SetBehavior(testing::DeviceBehavior("RESISTOR"));
  quad->deviceName = "QUAD";
  quad->packageName = "DIP14";
  quad->partsPerPackage = 4;
  return quad;
}

TEST_F(MoveSelectionTest, AddAllSectionsLaysTheSectionsOutInColumnsOfOneNewInstance) {
  MoveView h;
  CCktDoc& doc = *h.doc();
  std::unique_ptr<CPartTemplate> quad = QuadTemplate(doc);
  Parts().deviceSectionDialog = [](DeviceSectionChoice& choice) {
    // The all-sections button: a copy of the current instance with every section free, held
    // by no one until the document takes it.
    choice.made = new CPartPackage(*choice.device);
    choice.made->RemoveAllParts();
    choice.device = choice.made;
    choice.addAllSections = true;
    return true;
  };
  // Null is the expected result even on success: with all sections added there is no single part
  // to return, and the new parts are found in the selection instead.
  EXPECT_EQ(CreateDeviceWithSections(doc, quad.get()), nullptr);
  Parts().deviceSectionDialog = nullptr;
  std::vector<CPoint> places;
  std::vector<CPart*> made;
  for (CElementInList* e : doc.m_dirtyParts.Slots())
    if (e && e->IsPart()) {
      made.push_back(static_cast<CPart*>(e));
      places.push_back(made.back()->GetPosition());
    }
  // The sections run down a column first and then start the next. With symbols 192 x 96 in size,
  // the steps of 288 down and 480 across leave gaps of 192 and 288.
  EXPECT_EQ(places, (std::vector<CPoint>{{0, 0}, {0, 288}, {480, 0}, {480, 288}}));
  // The instance is already in the document's list, but the parts join theirs only when dropped,
  // and this test does not drop them.
  EXPECT_EQ(Listed(doc.parts), 0);
  EXPECT_EQ(Listed(doc.partPackages), 1);
  ASSERT_EQ(doc.m_undoStack.size(), 1u);
  int added = 0;
  for (std::size_t i = 0; i < doc.m_undoStack.back()->GetCount(); ++i)
    added += dynamic_cast<CUndoAddPartPackage*>(doc.m_undoStack.back()->GetAt(i)) != nullptr;
  EXPECT_EQ(added, 1);
  for (CPart* part : made) {
    EXPECT_EQ(part->GetPartPackage(), doc.partPackages.GetAt(0));
    doc.DeselectElement(part);
  }
  doc.ClearDirtyLists();
  auto* instance = static_cast<CPartPackage*>(doc.partPackages.GetAt(0));
  for (CPart* part : made) {
    // The parts were never dropped, so the test dismantles them itself: out of the selection
    // first, then out of the instance, and released last, so neither keeps a pointer to a part
    // that is gone.
    instance->ForgetPart(*part);
    part->Release();
  }
}

TEST_F(MoveSelectionTest, CancelledDeviceAndSectionLeavesNoPartAndNoInstance) {
  MoveView h;
  CCktDoc& doc = *h.doc();
  std::unique_ptr<CPartTemplate> quad = QuadTemplate(doc);
  // Returning false stands for the Cancel button; nothing may remain in the lists, the selection
  // or the undo stack.
  Parts().deviceSectionDialog = [](DeviceSectionChoice&) { return false; };
  EXPECT_EQ(CreateDeviceWithSections(doc, quad.get()), nullptr);
  Parts().deviceSectionDialog = nullptr;
  EXPECT_EQ(Listed(doc.parts), 0);
  EXPECT_EQ(Listed(doc.partPackages), 0);
  EXPECT_EQ(Listed(doc.m_dirtyParts), 0);
  EXPECT_TRUE(doc.m_undoStack.empty());
}

TEST_F(MoveSelectionTest, OneSectionOfANewInstanceIsNamedAfterItWhenDropped) {
  MoveView h;
  CCktDoc& doc = *h.doc();
  std::unique_ptr<CPartTemplate> quad = QuadTemplate(doc);
  Parts().deviceSectionDialog = [](DeviceSectionChoice& choice) {
    choice.deviceInstance = "U5";
    // Sections count from zero, so section 1 is the second one and gives the letter B in U5B.
    choice.section = 1;
    return true;
  };
  CPart* part = CreateDeviceWithSections(doc, quad.get());
  Parts().deviceSectionDialog = nullptr;
  ASSERT_NE(part, nullptr);
  EXPECT_EQ(Listed(doc.partPackages), 1);
  doc.SetCurrentPoint(960, 960);
  ASSERT_TRUE(h.view->BeginPlacePart(part, false));
  part->Release();
  QTest::mouseClick(h.port(), Qt::LeftButton, {}, h.At(960, 960));
  EXPECT_EQ(part->GetRefName(), "U5B");
}

// The one-pin probe starts on the end of one wire and is dragged 36 pixels, or 288 units, onto the
// end of another. It has to let go of the first node and join the second.
TEST_F(MoveSelectionTest, ALoneProbeDraggedToAnotherNodeAnnouncesThatNodesSignal) {
  MoveView h;
  CCktDoc& doc = *h.doc();
  testing::AddSymbol(doc, "tip", {"p"});
  CPart* probe = testing::PlaceNamedPart(doc, new CPart(&doc), "P1", "tip", CPoint{960, 960},
                                         testing::DeviceBehavior(NameOfDeviceType(98)), {"p"});
  for (const char* flag :
       {"IsVoltmeter", "IsAmmeter", "IsWattmeter", "ApplyMag", "ApplyDb", "ApplyPhdeg", "ApplyPh"})
    probe->SetParamValue(flag, "f");
  probe->SetParamValue("IsVoltmeter", "t");
  probe->AttachPinVertices(&doc);
  CVertex* node = probe->GetExtPin(0)->GetVertex();
  ASSERT_EQ(node->GetLocation(), (CPoint{960, 960}));
  h.Segment(h.Vertex(576, 960), node);
  h.Segment(h.Vertex(576, 1248), h.Vertex(960, 1248));
  doc.AddDirtyPart(probe);
  doc.AddDirtyVertex(node);
  h.events.clear();
  const QPoint grab = h.At(960, 960);
  h.Drag(grab, {grab + QPoint(0, 18), grab + QPoint(0, 36)});
  EXPECT_EQ(probe->GetPosition(), (CPoint{960, 1248}));
  // The node it left keeps its wire; the probe's pin sits on the other net now.
  EXPECT_EQ(node->GetSegmentCount(), 1);
  ASSERT_NE(probe->GetExtPin(0)->GetVertex(), nullptr);
  EXPECT_EQ(probe->GetExtPin(0)->GetVertex()->GetSegmentCount(), 1);
  // Announced once, with two empty texts and the signal the probe now reads.
  const std::string expected = "NotifyAddProbe 105|P1|||" + doc.GetProbeText(*probe);
  EXPECT_EQ(std::count(h.events.begin(), h.events.end(), expected), 1) << expected;
}

TEST_F(MoveSelectionTest, ThePinLabelsOfMovedVerticesFollowThem) {
  MoveView h;
  CCktDoc& doc = *h.doc();
  CPart* part = testing::PlaceBox(doc, CPoint{960, 912});
  std::vector<CVertex*> pins = h.PinVertices(part);
  // The label is tied to the first pin in both directions, and neither it nor the pin is selected;
  // it is expected to follow because the vertex at that pin moves.
  CLetter* label = doc.AddTextLabel("5 V", 900, 1000, 980, 1030);
  label->nodePin = part->GetExtPin(0);
  part->GetExtPin(0)->nodeVoltageLabel = label;
  doc.AddDirtyPart(part);
  for (CVertex* v : pins) doc.AddDirtyVertex(v);
  const QPoint grab = h.At(1056, 960);
  h.Drag(grab, {grab + QPoint(12, 0), grab + QPoint(24, 0)});
  EXPECT_EQ(part->GetPosition(), (CPoint{1152, 912}));
  // 24 pixels to the right are 192 units, so the label moves by the same amount as the part while
  // its vertical place stays the same.
  EXPECT_EQ(label->bounds.left, 900 + 192);
  EXPECT_EQ(label->bounds.top, 1000);
  // Both directions of the link are undone before the document goes away, so neither object is
  // left pointing at the other during the teardown.
  part->GetExtPin(0)->nodeVoltageLabel = nullptr;
  label->nodePin = nullptr;
}

// Runs the same two outcomes as the tests with a substituted dialog, this time through the real
// one, with its button pressed by a queued callback.
TEST_F(MoveSelectionTest, TheRealDeviceAndSectionDialogAddsAllSectionsOrCancels) {
  for (const bool addAll : {true, false}) {
    MoveView h;
    CCktDoc& doc = *h.doc();
    std::unique_ptr<CPartTemplate> quad = QuadTemplate(doc);
    Parts().deviceSectionDialog = RunDeviceSectionDialog;
    // Queued before the creation call, which does not return until the dialog closes; the button
    // is found by its number, used as the object name.
    QTimer::singleShot(0, [addAll] {
      auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      ASSERT_NE(dialog, nullptr);
      if (addAll)
        QTest::mouseClick(
            dialog->findChild<QPushButton*>(QString::number(CDeviceSectionDlg::kAddAllButton)),
            Qt::LeftButton);
      else
        dialog->reject();
    });
    EXPECT_EQ(CreateDeviceWithSections(doc, quad.get()), nullptr);
    Parts().deviceSectionDialog = nullptr;
    std::vector<CPart*> made;
    for (CElementInList* e : doc.m_dirtyParts.Slots())
      if (e && e->IsPart()) made.push_back(static_cast<CPart*>(e));
    EXPECT_EQ(made.size(), addAll ? 4u : 0u);
    EXPECT_EQ(Listed(doc.partPackages), addAll ? 1 : 0);
    EXPECT_EQ(doc.m_undoStack.size(), addAll ? 1u : 0u);
    // After a cancel the list of parts is empty, so reading its last element would be invalid, and
    // there is nothing to dismantle.
    if (!addAll) continue;
    EXPECT_EQ(made.back()->GetPosition(), (CPoint{480, 288}));
    doc.ClearDirtyLists();
    auto* instance = static_cast<CPartPackage*>(doc.partPackages.GetAt(0));
    for (CPart* part : made) {
      instance->ForgetPart(*part);
      part->Release();
    }
  }
}

}  // namespace
}  // namespace skemora
