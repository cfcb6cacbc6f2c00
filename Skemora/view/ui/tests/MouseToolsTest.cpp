// The mouse tools driven by QTest presses, moves and releases on the offscreen viewport of a
// hosted view: the rubber band, the magnifiers, wire drawing and its endings.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QTest>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/Settings.h"
#include "platform/TestSupport.h"
#include "platform/WidgetTestSupport.h"
#include "skemora/CCktDoc.h"
#include "skemora/CExtPin.h"
#include "skemora/CLetter.h"
#include "skemora/CPart.h"
#include "skemora/CSegment.h"
#include "skemora/CUndoCommand.h"
#include "skemora/CVertex.h"
#include "skemora/CircuitView.h"
#include "skemora/DocumentContext.h"
#include "skemora/DocumentHosting.h"
#include "skemora/testing/BoxPart.h"
#include "HostedView.h"

namespace skemora {
namespace {

using platform::testing::WidgetApp;

// A hosted view at zoom 1.0 (one logical unit a pixel), scrolled to the origin, without border
// or grid dots; grid 96 (part symbols three logical units a symbol unit), snapping off.
struct ToolView : testing::HostedView {
  // Replacing the view's clock with the now field lets a test decide how long a button was held
  // without waiting in real time.
  explicit ToolView(double zoom = 1.0) : HostedView(zoom, false) {
    view->clock = [this] { return now; };
  }
  // Sets the tool number directly, bypassing the menu commands, and then refreshes the cursor,
  // which follows from the tool.
  void Tool(int tool) {
    view->m_nCurrentTool = tool;
    view->SetToolCursor({});
  }
  CPart* Box(CPoint at) { return WiredBox(at); }
  // A band dragged from one logical point to another, held for the milliseconds.
  void Band(CPoint from, CPoint to, int heldMs = 500, Qt::KeyboardModifiers keys = {}) {
    QTest::mousePress(port(), Qt::LeftButton, keys, At(from.x, from.y));
    QTest::mouseMove(port(), At((from.x + to.x) / 2, (from.y + to.y) / 2));
    QTest::mouseMove(port(), At(to.x, to.y));
    // The time moves on after the last move and before the release, so the view sees a hold of
    // exactly heldMs between press and release.
    now += heldMs;
    QTest::mouseRelease(port(), Qt::LeftButton, keys, At(to.x, to.y));
  }
  // Matches the start of the event text, so the id and arguments after the name do not matter.
  int Count(const std::string& prefix) const {
    return static_cast<int>(std::count_if(events.begin(), events.end(), [&](const std::string& e) {
      return e.rfind(prefix, 0) == 0;
    }));
  }

  std::int64_t now = 1000;
};

// Gives the wiring as text that does not depend on the order of segments or of their ends. The
// ends are sorted as strings, not numbers, so (288,288) comes before (288,96) because '2' sorts
// before '9'; expected values have to be written that way. Two segments over the same points would
// count as one.
std::set<std::string> Segments(const CCktDoc& doc) {
  std::set<std::string> out;
  for (CElementInList* e : doc.segments.Slots())
    if (auto* s = dynamic_cast<CSegment*>(e)) {
      const auto end = [&](int i) {
        const CVertex* v = s->GetVertex(i);
        return "(" + std::to_string(v->GetX()) + "," + std::to_string(v->GetY()) + ")";
      };
      std::string a = end(0), b = end(1);
      if (b < a) std::swap(a, b);
      out.insert(a + "-" + b);
    }
  return out;
}

class MouseToolsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WidgetApp();
    // DocContext() is shared between tests, so its settings are replaced before each one and do
    // not carry over changes made by the last.
    DocContext().settings =
        LoadControlSettings(platform::Settings(platform::testing::TempDir() + "/t.ini"));
  }
};

// ---- Rubber band ----------------------------------------------------------------------------

TEST_F(MouseToolsTest, TheArrowsBandSelectsWhatLiesWhollyInsideIt) {
  // The expected kinds are 3 for the part with its pins' vertices, 4 for nothing selected, and 12
  // once the lone vertex joins the part. The second band ends at y = 130, so it cuts the box and
  // misses the pins at 144.
  struct Case {
    const char* what;
    CPoint from, to;
    bool partSelected;
    int selectionKind;
  };
  // The box at (192, 96) spans (192, 96)-(384, 192); its pins' vertices sit at y = 144. A
  // lone vertex at (600, 400) stays outside every band but the last.
  const Case cases[] = {
      {"around the part", {150, 60}, {420, 230}, true, 3},
      {"over the upper half of the part", {150, 60}, {420, 130}, false, 4},
      {"over everything", {10, 10}, {680, 480}, true, 12},
  };
  for (const Case& c : cases) {
    // A new view for each case, so no selection is left over from the band before.
    ToolView h;
    CPart* part = h.Box(CPoint{192, 96});
    h.Vertex(600, 400);
    h.Band(c.from, c.to);
    EXPECT_EQ(h.doc()->m_nEditKind, 4) << c.what;
    EXPECT_EQ(part->GetMark() != 0, c.partSelected) << c.what;
    // The pins' vertices are selected and left out together with their part, never on their own
    // here.
    EXPECT_EQ(part->GetExtPin(0)->GetVertex()->GetMark() != 0, c.partSelected) << c.what;
    EXPECT_EQ(part->GetExtPin(1)->GetVertex()->GetMark() != 0, c.partSelected) << c.what;
    EXPECT_EQ(h.doc()->m_nTool, c.selectionKind) << c.what;
    // The menu notification is the last event but one; this pins its place in the order as well as
    // its presence.
    EXPECT_EQ(h.events.end()[-2], "NotifyDirtyMenus 95") << c.what;
    EXPECT_TRUE(h.view->GetXorFigures().empty()) << c.what;
  }
}

TEST_F(MouseToolsTest, ABandOverEmptySpaceLeavesTheGrabAsItWasAndSelectsNothing) {
  ToolView h;
  h.Box(CPoint{192, 96});
  // The grabber from before the press is kept, because the release must hand the mouse back to
  // whatever state it found and not merely drop the view's grab.
  QWidget* before = QWidget::mouseGrabber();
  QTest::mousePress(h.port(), Qt::LeftButton, {}, h.At(450, 300));
  // The edit kind is 6 while a band is being dragged and returns to 4 at the release.
  EXPECT_EQ(h.doc()->m_nEditKind, 6);
  EXPECT_EQ(QWidget::mouseGrabber(), h.port());
  QTest::mouseMove(h.port(), h.At(500, 350));
  EXPECT_EQ(h.view->GetXorFigures().size(), 1u);  // the band
  QTest::mouseRelease(h.port(), Qt::LeftButton, {}, h.At(500, 350));
  EXPECT_EQ(QWidget::mouseGrabber(), before);
  EXPECT_EQ(h.doc()->m_nTool, 4);
  EXPECT_EQ(h.doc()->m_nEditKind, 4);
  EXPECT_TRUE(h.view->GetXorFigures().empty());
}

// A drag counts as a click if it is short in time or small in size: 200 ms is a click and 300 ms a
// band, while 40 units, five pixels here, stays a click even after a second. A click multiplies
// the zoom by 1.4 (0.125 to 0.175) or, with Control or the negative magnifier, by 0.7 (0.125 to
// 0.0875).
TEST_F(MouseToolsTest, TheMagnifierZoomsAboutAClickOrToItsBand) {
  struct Case {
    const char* what;
    int tool;
    int band;  // logical units
    int heldMs;
    Qt::KeyboardModifiers keys;
    double zoom;
  };
  // From 0.125 (eight logical units a pixel); a 96 band filling the window is clamped at 1.0.
  const Case cases[] = {
      {"short hold: a click", 3, 96, 200, {}, 0.175},
      {"long hold: the band", 3, 96, 300, {}, 1.0},
      {"a wide band", 3, 800, 300, {}, -1},
      {"small band held long: a click", 3, 40, 1000, {}, 0.175},
      {"Control: the other way", 3, 40, 1000, Qt::ControlModifier, 0.0875},
      {"the negative magnifier", 8, 40, 1000, {}, 0.0875},
  };
  for (const Case& c : cases) {
    ToolView h(0.125);
    h.Tool(c.tool);
    h.Band(CPoint{800, 800}, CPoint{800 + c.band, 800 + c.band}, c.heldMs, c.keys);
    // -1: the band fills the window's height less the margin of 10 pixels.
    const double zoom = c.zoom > 0 ? c.zoom : (h.port()->height() - 10) / 800.0;
    EXPECT_NEAR(h.doc()->zoomFactor, zoom, 1e-9) << c.what;
    EXPECT_EQ(h.doc()->m_nEditKind, 4) << c.what;
  }
}

TEST_F(MouseToolsTest, TheZoomRectangleToolZoomsToItsBandAndSelectsNothing) {
  ToolView h(0.125);
  CPart* part = h.Box(CPoint{960, 960});
  h.Tool(7);
  // The band encloses the whole box, which the arrow tool would have selected; the checks below
  // show that this tool changes the zoom and leaves the part unmarked.
  h.Band(CPoint{800, 800}, CPoint{1600, 1600}, 1000);
  EXPECT_NEAR(h.doc()->zoomFactor, (h.port()->height() - 10) / 800.0, 1e-9);
  EXPECT_EQ(part->GetMark(), 0);
  EXPECT_EQ(h.doc()->m_nTool, 4);

  // A band the magnifier would take as a click leaves the zoom as it is.
  ToolView k(0.125);
  k.Tool(7);
  k.Band(CPoint{800, 800}, CPoint{1600, 1600}, 100);
  EXPECT_NEAR(k.doc()->zoomFactor, 0.125, 1e-9);
}

// ---- Wire drawing ---------------------------------------------------------------------------

TEST_F(MouseToolsTest, ClicksAndADoubleClickDrawTwoSegmentsThatOneUndoRemoves) {
  ToolView h;
  h.Tool(1);
  const CPoint a{96, 96}, b{288, 96}, c{288, 288};
  QTest::mouseClick(h.port(), Qt::LeftButton, {}, h.At(a.x, a.y));
  EXPECT_EQ(h.doc()->m_nEditKind, 2);
  QTest::mouseMove(h.port(), h.At(200, 96));
  EXPECT_EQ(h.view->GetXorFigures().size(), 1u);  // the rubber line
  QTest::mouseMove(h.port(), h.At(b.x, b.y));
  QTest::mouseClick(h.port(), Qt::LeftButton, {}, h.At(b.x, b.y));
  QTest::mouseMove(h.port(), h.At(c.x, c.y));
  QTest::mouseClick(h.port(), Qt::LeftButton, {}, h.At(c.x, c.y));
  // The double click falls on the point just clicked, so it ends the wire without adding a third
  // segment of no length.
  QTest::mouseDClick(h.port(), Qt::LeftButton, {}, h.At(c.x, c.y));
  EXPECT_EQ(h.doc()->m_nEditKind, 4);
  EXPECT_EQ(Segments(*h.doc()), (std::set<std::string>{"(288,288)-(288,96)", "(288,96)-(96,96)"}));
  ASSERT_NE(h.doc()->GetUndoCommand(), nullptr);
  EXPECT_EQ(h.doc()->GetUndoCommand()->GetName(), "Draw");
  EXPECT_TRUE(h.view->GetXorFigures().empty());
  // Both segments were recorded in the one "Draw" command, so a single undo empties the circuit.
  h.doc()->Undo();
  EXPECT_TRUE(Segments(*h.doc()).empty());
}

TEST_F(MouseToolsTest, PerpendicularLinesTurnADiagonalPointerIntoAVerticalPiece) {
  ToolView h;
  h.Tool(1);
  // This setting lives in the module and outlasts the view, so it is switched back at the end. The
  // checks in between are EXPECTs, which carry on after a failure, so that line is still reached.
  ViewModule().perpendicularWires = true;
  QTest::mouseClick(h.port(), Qt::LeftButton, {}, h.At(300, 300));
  QTest::mouseMove(h.port(), h.At(330, 270));
  // The pointer is 30 units off both ways from (300, 300). The tie goes to the vertical, so x
  // stays 300 and y becomes 270, and the click below ends the wire there, not under the pointer.
  EXPECT_EQ(h.doc()->GetCurrentPoint(), (CPoint{300, 270}));
  QTest::mouseClick(h.port(), Qt::LeftButton, {}, h.At(330, 270));
  EXPECT_EQ(Segments(*h.doc()), (std::set<std::string>{"(300,270)-(300,300)"}));
  ViewModule().perpendicularWires = false;
}

TEST_F(MouseToolsTest, AWireSnapsToTheMiddleOfASegmentOnlyWithoutGridSnapping) {
  struct Case {
    bool snap;
    CPoint current;
    bool marker;
  };
  // The segment runs one unit below the grid line the pointer is on.
  const Case cases[] = {{true, {192, 192}, false}, {false, {192, 193}, true}};
  for (const Case& c : cases) {
    ToolView h;
    h.doc()->snapToGrid = c.snap;
    h.Segment(h.Vertex(96, 193), h.Vertex(384, 193));
    h.Tool(1);
    QTest::mouseClick(h.port(), Qt::LeftButton, {}, h.At(192, 0));
    EXPECT_EQ(h.doc()->m_nEditKind, 2);
    // (Qt delivers no movement to the point the pointer is already at.)
    QTest::mouseMove(h.port(), h.At(192, 100));
    QTest::mouseMove(h.port(), h.At(192, 192));
    EXPECT_EQ(h.doc()->GetCurrentPoint(), c.current) << c.snap;
    EXPECT_EQ(h.view->IsSnapMarkerShown(), c.marker) << c.snap;
  }
}

TEST_F(MouseToolsTest, TheSnapMarkerIsRedAndSevenPixelsAtAnyZoom) {
  for (double zoom : {0.125, 1.0}) {
    ToolView h(zoom);
    h.view->DrawSnapMarker(800, 800);
    const CRect r = h.view->GetSnapMarkerRect();
    // The size is kept in logical units, so it grows as the zoom falls: 7 / 0.125 = 56 units,
    // against 7 at zoom 1.0.
    EXPECT_EQ(r.right - r.left, static_cast<int>(7 / zoom)) << zoom;
    ASSERT_EQ(h.view->GetXorFigures().size(), 1u);
    EXPECT_EQ(h.view->GetXorFigures()[0].pen.color(), QColor(Qt::red));
    // Drawing the marker at the same place toggles it, so calls have to come in pairs; a third
    // would show it again.
    h.view->DrawSnapMarker(800, 800);
    EXPECT_TRUE(h.view->GetXorFigures().empty()) << "drawn twice, it is gone";
  }
}

TEST_F(MouseToolsTest, EscapeTheRightButtonADoubleClickAndDeleteEachEndTheDrawing) {
  enum End { kEscape, kRightButton, kDoubleClick, kDelete };
  for (End end : {kEscape, kRightButton, kDoubleClick, kDelete}) {
    ToolView h;
    h.Tool(1);
    QTest::mouseClick(h.port(), Qt::LeftButton, {}, h.At(96, 96));
    QTest::mouseMove(h.port(), h.At(288, 96));
    // Events and the wires flag are cleared once the drawing is under way, so what is checked
    // below was caused by the ending alone.
    h.events.clear();
    h.doc()->m_bWiresDirty = 0;
    switch (end) {
      case kEscape:
        QTest::keyClick(h.view, Qt::Key_Escape);
        break;
      case kRightButton:
        QTest::mouseClick(h.port(), Qt::RightButton, {}, h.At(288, 96));
        break;
      case kDoubleClick:
        QTest::mouseDClick(h.port(), Qt::LeftButton, {}, h.At(288, 96));
        break;
      case kDelete:
        h.view->OnEditDelete();
        break;
    }
    EXPECT_EQ(h.doc()->m_nEditKind, 4) << end;
    EXPECT_EQ(h.doc()->m_bWiresDirty, 1) << end;
    // Exactly one notification, so an ending that passes through more than one handler must not
    // report twice.
    EXPECT_EQ(h.Count("NotifyDirtyMenus"), 1) << end;
    EXPECT_TRUE(h.view->GetXorFigures().empty()) << end;
    // An ending that kept the mouse grab would leave later clicks going to this viewport.
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr) << end;
  }
}

}  // namespace
}  // namespace skemora
