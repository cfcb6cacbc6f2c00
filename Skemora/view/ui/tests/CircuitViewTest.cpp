// The circuit view widget offscreen: its mapping, zoom, scroll sizes and bars, wheel and keys
// through real events, and the view the hosting's template makes with the view maker.
#include "skemora/CircuitView.h"

#include <gtest/gtest.h>

#include <QContextMenuEvent>
#include <QElapsedTimer>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/Settings.h"
#include "platform/TestSupport.h"
#include "platform/WidgetTestSupport.h"
#include "skemora/CBehavior.h"
#include "skemora/CCktDoc.h"
#include "skemora/DocumentContext.h"
#include "skemora/DocumentHosting.h"
#include "skemora/testing/BoxPart.h"
#include "skemora/CLetter.h"
#include "skemora/CPackage.h"
#include "skemora/CPackagePin.h"
#include "skemora/CPartPackage.h"
#include "skemora/CSegment.h"
#include "skemora/CUndoCommand.h"
#include "skemora/SelectionOperations.h"
#include "skemora/UndoActions.h"
#include "skemora/LiveValueColours.h"
#include "skemora/CVertex.h"

namespace skemora {
namespace {

using platform::testing::WidgetApp;

// A control of the hosting whose template makes this view; the events it fires recorded.
struct ViewHost {
  // The view maker must be in the template before CreateWindowContents, which makes the frame and
  // its view. The event callback is set before that too, so events from the creation are recorded
  // as well; tests clear the list before the step they check.
  ViewHost() {
    auto docTemplate = std::make_unique<CControlDocTemplate>();
    docTemplate->viewMaker = &CCircuitView::Make;
    control.SetDocTemplate(std::move(docTemplate));
    control.onEvent = [this](const std::string& name, int id, const std::vector<std::string>& a) {
      // An event is kept as its name, its id and its first argument, as in "SetActiveProject 83
      // amp". Further arguments are dropped.
      events.push_back(name + " " + std::to_string(id) + (a.empty() ? "" : " " + a[0]));
    };
    control.resize(600, 400);
    control.show();
    control.CreateWindowContents();
    // The cast gives null if the frame holds a view of another class, which the first test below
    // checks for.
    view = qobject_cast<CCircuitView*>(control.GetFrame()->GetView());
  }
  // The viewport made exactly this size.
  void SetViewport(int w, int h) {
    // Frame and scroll bars take room from the view, and a resize may change that room. The
    // difference between the wanted and the present viewport size is therefore added again, up to
    // three times, until it is zero.
    for (int i = 0; i < 3; ++i)
      view->resize(view->size() + (QSize(w, h) - view->viewport()->size()));
  }
  CCktDoc* doc() const { return view->GetDocument(); }

  CActiveXDocControl control;
  CCircuitView* view = nullptr;
  std::vector<std::string> events;
};

// The application object must exist before any widget is made. The shared settings are read afresh
// for each test from a file in the temporary directory, so a zoom factor stored in them by one
// test does not reach the next.
class CircuitViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WidgetApp();
    DocContext().settings =
        LoadControlSettings(platform::Settings(platform::testing::TempDir() + "/v.ini"));
  }
};

// One view object is reached by three ways: the document's view pointer, its seam pointer and the
// frame. The casts bring the view to the matching base class, so that pointers of the same type
// are compared.
TEST_F(CircuitViewTest, TheTemplatesViewMakerGivesTheFrameThisView) {
  ViewHost h;
  ASSERT_NE(h.view, nullptr);
  EXPECT_EQ(h.doc()->GetCktView(), static_cast<CCktView*>(h.view));
  EXPECT_EQ(h.doc()->m_pViewSeam, static_cast<ViewSeam*>(h.view));
  EXPECT_EQ(&h.control.GetFrame()->GetView()->View(), static_cast<CCktView*>(h.view));
}

// A factor of 5.0 is held at 1.0 and 0.001 is raised to 0.0078125, which is 1/128. A view without
// a document answers 1.0 instead of reaching for one.
TEST_F(CircuitViewTest, ZoomIsClampedToItsLimits) {
  CCktDoc doc;
  CCircuitView view(&doc, nullptr);
  view.SetZoom(5.0);
  EXPECT_EQ(doc.zoomFactor, 1.0);
  view.SetZoom(0.001);
  EXPECT_EQ(doc.zoomFactor, 0.0078125);
  CCircuitView orphan(nullptr, nullptr);
  EXPECT_EQ(orphan.GetZoomFactor(), 1.0);
}

// At zoom 0.125 the extents 1000 and 8000 make one pixel out of 8 logical units, so (800, 1600)
// maps to (100, 200) and back without loss.
TEST_F(CircuitViewTest, MappingAtOneEighthAndAtFullZoom) {
  CCktDoc doc;
  doc.showBorder = 0;
  CCircuitView view(&doc, nullptr);
  view.SetZoom(0.125);
  ViewMapping m = view.OnPrepareDC();
  EXPECT_EQ(m.viewportExtent, 1000);
  EXPECT_EQ(m.windowExtent, 8000);
  EXPECT_EQ(m.windowOrigin, QPoint(0, 0));
  EXPECT_EQ(m.ToDevice(CPoint{800, 1600}), QPoint(100, 200));
  EXPECT_EQ(m.ToLogical(QPoint(100, 200)), (CPoint{800, 1600}));
  EXPECT_EQ(view.ToDevice(CRect{800, 800, 1600, 1600}), (CRect{100, 100, 200, 200}));

  // Showing the border moves the window origin to (-144, -144). Logical zero then lands at 144 / 8
  // = 18 pixels from the corner, which leaves a strip for the frame.
  doc.showBorder = 1;
  m = view.OnPrepareDC();
  EXPECT_EQ(m.windowOrigin, QPoint(-144, -144));
  EXPECT_EQ(m.ToDevice(CPoint{0, 0}), QPoint(18, 18));

  view.SetZoom(1.0);
  m = view.OnPrepareDC();
  EXPECT_EQ(m.windowExtent, 1000);
  EXPECT_EQ(m.viewportExtent, 1000);
}

// At zoom 0.125 a scroll unit is one pixel. A page is nine tenths of the viewport and a line one
// tenth, so 1000 x 800 gives 900 x 720 and 100 x 80. The bar's maximum of 9000 and its page step
// of 1000 add up to a range of 10000 units.
TEST_F(CircuitViewTest, ScrollSizesAndBarsFromTheViewport) {
  ViewHost h;
  h.view->SetZoom(0.125);
  h.SetViewport(1000, 800);
  ASSERT_EQ(h.view->viewport()->size(), QSize(1000, 800));
  EXPECT_EQ(h.view->GetPageSize(), QSize(900, 720));
  EXPECT_EQ(h.view->GetLineSize(), QSize(100, 80));
  QScrollBar* bar = h.view->horizontalScrollBar();
  EXPECT_EQ(bar->minimum(), 0);
  EXPECT_EQ(bar->maximum(), 9000);
  EXPECT_EQ(bar->pageStep(), 1000);
  EXPECT_EQ(bar->singleStep(), 100);

  // Both axes are clamped on their own: 20000 is held at the bar's maximum of 9000 and -5 at zero.
  h.view->ScrollToPosition(20000, -5);
  EXPECT_EQ(h.view->GetScrollPosition(), QPoint(9000, 0));
  // The viewport origin follows the scroll position: one scroll unit per pixel at 100 %.
  EXPECT_EQ(h.view->OnPrepareDC().viewportOrigin, QPoint(-9000, 0));

  // At zoom 1.0 a scroll unit covers 8 pixels, so a viewport 5 pixels wide is less than one unit.
  // Page and line are held at 1, since a step of zero would not move the view.
  h.view->SetZoom(1.0);
  h.SetViewport(5, 100);
  EXPECT_EQ(h.view->GetPageSize().width(), 1);
  EXPECT_EQ(h.view->GetLineSize().width(), 1);
}

// The step goes through the scroll bar as a click on its arrow does. It must move the view by one
// line and fire exactly one event, which carries the document's title.
TEST_F(CircuitViewTest, ALineStepOfTheBarMakesTheDocumentTheActiveProject) {
  ViewHost h;
  h.doc()->SetTitle("amp");
  h.events.clear();
  h.view->horizontalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
  EXPECT_EQ(h.events, (std::vector<std::string>{"SetActiveProject 83 amp"}));
  EXPECT_EQ(h.view->GetScrollPosition().x(), h.view->GetLineSize().width());
}

// The event goes straight to the target with the pointer in its middle and is handled before the
// function returns. The delta is Qt's angle delta, in which one notch of a common wheel is 120.
void Wheel(QWidget* target, int delta, Qt::KeyboardModifiers keys) {
  const QPointF at(target->width() / 2.0, target->height() / 2.0);
  QWheelEvent event(at, target->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, keys,
                    Qt::NoScrollPhase, false);
  QApplication::sendEvent(target, &event);
}

// One notch changes the zoom by a tenth of its value: 0.125 x 1.1 = 0.1375 and 0.125 x 0.9 =
// 0.1125. The logical point in the middle of the window has to stay there.
TEST_F(CircuitViewTest, ShiftWheelZoomsAboutTheCentre) {
  struct Case {
    int delta;
    double zoom;
  };
  for (const Case c : {Case{120, 0.1375}, Case{-120, 0.1125}}) {
    ViewHost h;
    h.view->SetZoom(0.125);
    h.SetViewport(1000, 800);
    h.view->ScrollToPosition(3000, 2000);
    const QPoint middle(500, 400);
    const CPoint centre = h.view->OnPrepareDC().ToLogical(middle);

    Wheel(h.view->viewport(), c.delta, Qt::ShiftModifier);
    EXPECT_NEAR(h.doc()->zoomFactor, c.zoom, 1e-12) << c.delta;
    // The new zoom is also stored in the shared settings, not in the document alone.
    EXPECT_NEAR(DocContext().settings.zoomFactor, c.zoom, 1e-12);
    const QPoint now = h.view->OnPrepareDC().ToDevice(centre);
    // Scroll positions are whole units, so the centre can be off by up to one of them. At zoom
    // 0.1375 that is 8 x 0.1375 = 1.1 pixels.
    const double unit = 8 * c.zoom;  // pixels per scroll unit
    EXPECT_LE(std::abs(now.x() - middle.x()), unit) << c.delta;
    EXPECT_LE(std::abs(now.y() - middle.y()), unit) << c.delta;
  }
}

// With Control held the wheel's delta is taken as scroll units sideways: -120 moves x from 500 to
// 620, and +120 brings it back. The vertical position stays at 500 throughout.
TEST_F(CircuitViewTest, ControlWheelScrollsSideways) {
  ViewHost h;
  h.view->SetZoom(0.125);
  h.SetViewport(1000, 800);
  h.view->ScrollToPosition(500, 500);
  Wheel(h.view->viewport(), -120, Qt::ControlModifier);
  EXPECT_EQ(h.view->GetScrollPosition(), QPoint(620, 500));
  Wheel(h.view->viewport(), 120, Qt::ControlModifier);
  EXPECT_EQ(h.view->GetScrollPosition(), QPoint(500, 500));
}

// Edit kind 4 is the idle state in which the arrow keys scroll. The steps are the line size of a
// 1000 x 800 viewport, 100 across and 80 down; under any other steps the positions below would
// differ.
TEST_F(CircuitViewTest, ArrowKeysScrollALineOnlyWhileIdle) {
  ViewHost h;
  h.view->SetZoom(0.125);
  h.SetViewport(1000, 800);
  h.doc()->m_nEditKind = 4;
  QTest::keyClick(h.view, Qt::Key_Right);
  EXPECT_EQ(h.view->GetScrollPosition(), QPoint(100, 0));
  QTest::keyClick(h.view, Qt::Key_Down);
  EXPECT_EQ(h.view->GetScrollPosition(), QPoint(100, 80));
  QTest::keyClick(h.view, Qt::Key_Left);
  EXPECT_EQ(h.view->GetScrollPosition(), QPoint(0, 80));

  // The same key must leave the position alone here, because an edit is under way.
  h.doc()->m_nEditKind = 2;  // drawing a wire
  QTest::keyClick(h.view, Qt::Key_Right);
  EXPECT_EQ(h.view->GetScrollPosition(), QPoint(0, 80));
}

}  // namespace
}  // namespace skemora

namespace skemora {
namespace {

// The bounding box of the pixels that are not white.
QRect InkBounds(const QImage& image) {
  // A default QRect is empty, and uniting it with a pixel gives that pixel's rectangle, so an
  // all-white image yields an empty box. The mask drops the alpha byte and leaves the colour to
  // decide.
  QRect box;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if ((image.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF) box |= QRect(x, y, 1, 1);
  return box;
}

// Border, grid and page boundaries are switched off so that the part is the sole ink on the sheet,
// and the box around the ink can be taken for the part's outline.
TEST_F(CircuitViewTest, APlacedPartIsDrawnWhereTheMappingPutsItAtEachZoom) {
  ViewHost h;
  h.doc()->showBorder = 0;
  h.doc()->showGrid = 0;
  h.doc()->showPageBoundaries = 0;
  CPart* part = testing::PlaceBox(*h.doc(), CPoint{800, 800});
  h.SetViewport(400, 300);
  const CRect bounds = part->GetSymbolBounds();
  for (const double zoom : {0.125, 0.25}) {
    h.view->SetZoom(zoom);
    // The position is set back to zero for each zoom, so that the mapping under test differs by
    // the zoom alone.
    h.view->ScrollToPosition(0, 0);
    const QImage image = h.view->viewport()->grab().toImage();
    const CRect expected = h.view->ToDevice(bounds);
    const QRect ink = InkBounds(image);
    // The rectangle's outline, its pen one pixel wide either side of the mapped edges.
    const QRect mapped(QPoint(expected.left, expected.top),
                       QPoint(expected.right - 1, expected.bottom - 1));
    // The check works from both sides. The ink may reach at most 2 pixels past the mapped box, and
    // it may fall short of its size by at most 2, so a part that is shrunk fails as surely as one
    // that is misplaced.
    EXPECT_TRUE(mapped.adjusted(-2, -2, 2, 2).contains(ink)) << zoom;
    EXPECT_GE(ink.width(), mapped.width() - 2) << zoom;
    EXPECT_GE(ink.height(), mapped.height() - 2) << zoom;
  }
}

}  // namespace
}  // namespace skemora

namespace skemora {
namespace {

// The regions of the paint events the viewport receives.
class PaintWatch : public QObject {
 public:
  // The filter goes on the viewport because that is the widget which gets the paint events. Qt
  // drops a filter object by itself when the object is destroyed, so nothing is removed by hand.
  explicit PaintWatch(QWidget* target) { target->installEventFilter(this); }
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) {
      painted |= static_cast<QPaintEvent*>(event)->region();
      // The times mean something only in a test that has started the clock; the other tests read
      // the region alone.
      paintedAt.push_back(clock.elapsed());
    }
    // Returning false passes the event on, so the viewport still paints itself while it is
    // watched.
    return false;
  }
  QRegion painted;
  QElapsedTimer clock;
  std::vector<qint64> paintedAt;  // ms on the clock
};

// A shown view at 100 % without the border, with its paints settled and then watched.
struct WatchedView : ViewHost {
  WatchedView() {
    doc()->showBorder = 0;
    // The 100 % of these tests is the zoom factor 0.125: one pixel for a scroll unit, which is 8
    // logical units.
    view->SetZoom(0.125);
    SetViewport(400, 300);
    (void)QTest::qWaitForWindowExposed(&control);
    QApplication::processEvents();
    // The watch is installed last, after the window is exposed and its pending events are done.
    // The first paints of a new window would otherwise count as the test's own.
    watch = std::make_unique<PaintWatch>(view->viewport());
  }
  // Qt collects update requests and paints later, so the pending events are run before the region
  // is read. The region grows from the start of the watch and is not reset between calls.
  QRegion Painted() {
    QApplication::processEvents();
    return watch->painted;
  }
  std::unique_ptr<PaintWatch> watch;
};

// Nothing may be invalidated here, although bounds worked out without any object are a small box
// around zero and not an empty one, as the test of the free texts shows.
TEST_F(CircuitViewTest, RedrawOfEmptyDirtyListsPaintsNothing) {
  WatchedView w;
  w.view->RedrawDirty();
  EXPECT_TRUE(w.Painted().isEmpty());
}

TEST_F(CircuitViewTest, ADirtyVertexRepaintsItsOwnSmallAreaAndIsLetGo) {
  WatchedView w;
  auto* vertex = new CVertex(800, 800);
  vertex->Retain();  // the document's list's reference
  w.doc()->AddDirtyVertex(vertex);
  // Selecting sets the mark and takes a second reference. RedrawDirty has to undo both, or the
  // vertex would stay marked or outlive the document's list.
  EXPECT_EQ(vertex->GetMark(), 1);
  EXPECT_EQ(vertex->GetRefCount(), 2);
  // (800, 800) grown by 4 and 1, then by 3 / Z = 24 logical units: (771, 771)-(829, 829),
  // pixels 96..103 at 100 %.
  w.view->RedrawDirty();
  // 771 / 8 = 96.4 and 829 / 8 = 103.6 are both cut down to whole pixels. A QRect made from two
  // points includes both corners, so the area is 8 x 8 pixels.
  EXPECT_EQ(w.Painted(), QRegion(QRect(QPoint(96, 96), QPoint(103, 103))));
  EXPECT_EQ(vertex->GetMark(), 0);
  EXPECT_EQ(vertex->GetRefCount(), 1);
  EXPECT_EQ(w.doc()->m_dirtyVertices.GetSize(), 0);
  vertex->Release();
}

// The text's bounds grow by 4 on each side, from (800, 400) to (796, 396). The variant without
// texts leaves this text out and falls back to the box around zero, so a redraw relying on that
// one alone would miss the text.
TEST_F(CircuitViewTest, DirtyFreeTextsAloneStillInvalidateAndLeaveTheirList) {
  WatchedView w;
  auto* text = new CLetter;
  text->bounds = CRect{800, 400, 1600, 800};
  w.doc()->AddDirtyText(text);
  EXPECT_EQ(w.view->GetDirtyBounds({}), (CRect{796, 396, 1604, 804}));
  EXPECT_EQ(w.view->GetDirtyBoundsWithoutTexts({}), (CRect{-4, -4, 4, 4}));
  w.view->RedrawDirty();
  // At 8 units a pixel, (800, 400)-(1600, 800) covers the pixels 100 to 199 across and 50 to 99
  // down.
  EXPECT_TRUE(w.Painted().boundingRect().contains(QRect(QPoint(100, 50), QPoint(199, 99))));
  EXPECT_EQ(w.doc()->m_dirtyTexts.GetSize(), 0);
  EXPECT_EQ(text->GetMark(), 0);
  // The text was not added to the document's text list and has left the dirty list, so the test is
  // the one to delete it.
  delete text;
}

// An analog part adds the InsertSimSetup event in front of the menu event. A failed circuit update
// makes FinishEdit return false without firing anything, yet the selection is emptied and the edit
// kind returns to 4 in all three cases.
TEST_F(CircuitViewTest, FinishEditFiresBySimulationModeAndStopsOnAFailedUpdate) {
  struct Case {
    bool analogPart;
    bool updateFails;
    bool result;
    std::vector<std::string> events;
  };
  const Case cases[] = {
      {true, false, true, {"InsertSimSetup 80", "NotifyDirtyMenus 95"}},
      {false, false, true, {"NotifyDirtyMenus 95"}},
      {true, true, false, {}},
  };
  for (const Case& c : cases) {
    ViewHost h;
    if (c.analogPart) testing::PlaceBox(*h.doc(), CPoint{800, 800});
    auto* vertex = new CVertex(400, 400);
    vertex->Retain();
    h.doc()->AddDirtyVertex(vertex);
    h.doc()->m_nEditKind = 2;
    // Node numbers are shown in the failing case alone, and that is the case in which FinishEdit
    // calls updateCircuit. The others end with a count of zero, although their wires are marked as
    // changed too.
    h.doc()->showNodeNos = c.updateFails ? 1 : 0;
    h.doc()->m_bWiresDirty = 1;
    int updates = 0;
    h.view->updateCircuit = [&](bool) {
      ++updates;
      return !c.updateFails;
    };
    h.events.clear();
    EXPECT_EQ(h.view->FinishEdit(false), c.result);
    EXPECT_EQ(h.events, c.events);
    EXPECT_EQ(updates, c.updateFails ? 1 : 0);
    EXPECT_EQ(h.doc()->m_dirtyVertices.GetSize(), 0);
    EXPECT_EQ(h.doc()->m_nEditKind, 4);
    vertex->Release();
  }
}

// Two timers start together, 14 with a short interval of 200 and 13 with the period set by the
// test. Only a tick of the kept id requests an autosave: first that is 14, whose tick hands the
// role to 13. The ticks are called directly, so no waiting is needed.
TEST_F(CircuitViewTest, AutosaveTimersStartAtTheInitialUpdateAndHandOverToTimer13) {
  ViewHost h;
  h.view->autosavePeriod = 300;
  h.view->OnInitialUpdate();
  EXPECT_TRUE(h.view->Timer(14).isActive());
  EXPECT_EQ(h.view->Timer(14).interval(), 200);
  EXPECT_TRUE(h.view->Timer(13).isActive());
  EXPECT_EQ(h.view->Timer(13).interval(), 300);
  EXPECT_EQ(h.view->GetKeptTimerId(), 14);

  h.view->OnTimer(13);  // not the kept id yet
  EXPECT_FALSE(h.doc()->m_bAutosaveRequested);
  h.view->OnTimer(14);
  EXPECT_TRUE(h.doc()->m_bAutosaveRequested);
  EXPECT_EQ(h.view->GetKeptTimerId(), 13);
  EXPECT_EQ(h.view->Timer(13).interval(), 300);
  // The request is cleared by hand, so that the next ticks show which timer can still raise it: 14
  // no longer does and 13 now does.
  h.doc()->m_bAutosaveRequested = false;
  h.view->OnTimer(14);
  EXPECT_FALSE(h.doc()->m_bAutosaveRequested);
  h.view->OnTimer(13);
  EXPECT_TRUE(h.doc()->m_bAutosaveRequested);
}

TEST_F(CircuitViewTest, TheLogicStepTimerRunsInADigitalCircuitOnly) {
  {
    ViewHost h;  // empty: a neutral circuit
    h.doc()->m_logicRunSpeed = 1;
    h.doc()->m_nEditKind = 4;
    // Speed 1 keeps the armed interval of 1 ms running over a tick. After a tick with speed 2 the
    // interval is 750 ms, and a tick with speed 0 stops the timer.
    h.view->ArmLogicStep(1);
    EXPECT_EQ(h.view->Timer(3).interval(), 1);
    h.view->OnTimer(3);
    EXPECT_TRUE(h.view->Timer(3).isActive());
    EXPECT_EQ(h.view->GetRunStepTimerId(), 3);
    h.doc()->m_logicRunSpeed = 2;
    h.view->OnTimer(3);
    EXPECT_EQ(h.view->Timer(3).interval(), 750);
    h.doc()->m_logicRunSpeed = 0;
    h.view->OnTimer(3);
    EXPECT_FALSE(h.view->Timer(3).isActive());
  }
  {
    ViewHost h;
    // With an analog part in the circuit the first tick stops the timer and clears its id,
    // although the speed still asks for a run.
    testing::PlaceBox(*h.doc(), CPoint{800, 800});  // an analog part
    h.doc()->m_logicRunSpeed = 1;
    h.view->ArmLogicStep(1);
    h.view->OnTimer(3);
    EXPECT_FALSE(h.view->Timer(3).isActive());
    EXPECT_EQ(h.view->GetRunStepTimerId(), 0);
  }
}

}  // namespace
}  // namespace skemora

namespace skemora {
namespace {

// A shown view at 100 % without the border whose menus are recorded instead of shown.
struct MenuView : ViewHost {
  MenuView() {
    doc()->showBorder = 0;
    view->SetZoom(0.125);
    SetViewport(400, 300);
    (void)QTest::qWaitForWindowExposed(&control);
    // Recording the menu's number instead of opening the menu keeps the test running; a real popup
    // would wait for the user.
    view->showMenu = [this](int menu, QPoint) { menus.push_back(menu); };
  }
  // A right click at the logical point: the button, and the context-menu event the window
  // system makes of it.
  void RightClick(CPoint at) {
    // The point is mapped at the moment of the click. At this zoom, without border or scroll,
    // (880, 840) becomes pixel (110, 105).
    const QPoint pixel = view->OnPrepareDC().ToDevice(at);
    QTest::mouseClick(view->viewport(), Qt::RightButton, Qt::NoModifier, pixel);
    QContextMenuEvent event(QContextMenuEvent::Mouse, pixel, view->viewport()->mapToGlobal(pixel));
    QApplication::sendEvent(view->viewport(), &event);
  }
  std::vector<int> menus;
};

// What lies under the point picks the menu: a part gives 568, a free text 720, and the bare sheet
// 632 in circuit mode 1 or 718 in mode 0. In a subcircuit document even a part brings up no menu.
TEST_F(CircuitViewTest, ARightClickAsksForTheMenuOfWhatLiesThere) {
  {
    MenuView m;
    CPart* part = testing::PlaceBox(*m.doc(), CPoint{800, 800});
    m.events.clear();
    m.RightClick(CPoint{880, 840});
    EXPECT_EQ(m.menus, std::vector<int>{568});
    // The right click also selects the part, so a command taken from the menu has something to
    // work on.
    EXPECT_EQ(part->GetMark(), 1);
    EXPECT_EQ(m.doc()->m_dirtyParts.IndexOf(part), 0);
    EXPECT_EQ(m.events.back(), "NotifyDirtyMenus 95");
    // The document and the view hold separate copies of the click point and the current point, so
    // all four have to be checked.
    EXPECT_EQ(m.doc()->GetLastClickPoint(), (CPoint{880, 840}));
    EXPECT_EQ(m.doc()->GetCurrentPoint(), (CPoint{880, 840}));
    EXPECT_EQ(m.view->GetLastClickPoint(), (CPoint{880, 840}));
    EXPECT_EQ(m.view->GetCurrentPoint(), (CPoint{880, 840}));
  }
  {
    MenuView m;
    auto* text = new CLetter;
    text->bounds = CRect{1600, 1600, 2400, 2000};
    text->AddToList(m.doc()->textFields);
    m.RightClick(CPoint{2000, 1800});
    EXPECT_EQ(m.menus, std::vector<int>{720});
    EXPECT_EQ(m.doc()->m_dirtyTexts.GetSize(), 1);
  }
  for (const int mode : {1, 0}) {
    MenuView m;
    m.doc()->m_nCircuitMode = mode;
    m.RightClick(CPoint{1200, 1200});
    EXPECT_EQ(m.menus, std::vector<int>{mode ? 632 : 718});
  }
  {
    MenuView m;
    testing::PlaceBox(*m.doc(), CPoint{800, 800});
    m.doc()->isSubcircuit = true;
    m.RightClick(CPoint{880, 840});
    EXPECT_TRUE(m.menus.empty());
  }
}

}  // namespace
}  // namespace skemora

namespace skemora {
namespace {

// Puts vertices and segments into the document directly, without going through the view's drawing
// commands or its undo records.
struct Wiring {
  explicit Wiring(CCktDoc& d) : doc(d) {}
  // CreateVertex hands the vertex back through its reference argument, so the local pointer is
  // filled by the call.
  CVertex* Vertex(std::int32_t x, std::int32_t y) {
    CVertex* v = nullptr;
    doc.CreateVertex(x, y, v, false, -1);
    return v;
  }
  // A segment is linked in both directions: it knows its two end vertices and each of them lists
  // it. The extra reference taken by Retain stands for the document's list.
  CSegment* Segment(CVertex* a, CVertex* b) {
    auto* s = new CSegment(&doc);
    s->AddToList(doc.segments);
    s->Retain();
    s->SetVertex(0, a, false);
    s->SetVertex(1, b, false);
    a->AddSegment(s, false);
    b->AddSegment(s, false);
    return s;
  }
  CCktDoc& doc;
};

// Three sides of a square, with the two ends of the first side selected, cover the three possible
// cases: a segment with two selected ends, with one and with none.
TEST_F(CircuitViewTest, StretchSegmentsAreThoseTheSelectionCarriesOrStretches) {
  ViewHost h;
  Wiring w(*h.doc());
  CVertex* a = w.Vertex(0, 0);
  CVertex* b = w.Vertex(96, 0);
  CVertex* c = w.Vertex(96, 96);
  CVertex* d = w.Vertex(0, 96);
  CSegment* ab = w.Segment(a, b);
  w.Segment(b, c);
  w.Segment(c, d);
  h.doc()->AddDirtyVertex(a);
  h.doc()->AddDirtyVertex(b);
  CCircuitView::PointPairs pairs;
  h.view->CollectStretchSegments(pairs);
  // a-b joins two selected vertices: once, from b (the higher index); b-c stretches from b;
  // c-d touches no selected vertex.
  EXPECT_EQ(pairs, (CCircuitView::PointPairs{{CPoint{96, 0}, CPoint{0, 0}},
                                             {CPoint{96, 0}, CPoint{96, 96}}}));
  // Once a-b is itself selected it is taken as a segment, in its own vertex order. Its pair
  // therefore turns from (96, 0)-(0, 0) into (0, 0)-(96, 0), while b-c is still stretched from b.
  h.doc()->AddDirtySegment(ab);
  pairs.clear();
  h.view->CollectStretchSegments(pairs);
  EXPECT_EQ(pairs, (CCircuitView::PointPairs{{CPoint{0, 0}, CPoint{96, 0}},
                                             {CPoint{96, 0}, CPoint{96, 96}}}));
  h.doc()->ClearDirtyLists();
}

// m_bRerouteWires tells FinishEdit that the edit was a move. When it is set, the wires and the
// document come out marked as changed; when it is clear, both stay unchanged. The flag is used up
// either way.
TEST_F(CircuitViewTest, FinishEditOfAMoveMarksTheCircuitChangedAndRepaintsTheStretch) {
  for (const bool moved : {true, false}) {
    WatchedView w;
    Wiring wiring(*w.doc());
    CVertex* a = wiring.Vertex(800, 800);
    CVertex* b = wiring.Vertex(1600, 800);
    wiring.Segment(a, b);
    // Only the left end is selected. The area to repaint has to reach the far end all the same,
    // since the segment between them has been stretched.
    w.doc()->AddDirtyVertex(a);
    w.doc()->m_bRerouteWires = moved ? 1 : 0;
    w.doc()->m_bWiresDirty = 0;
    w.doc()->SetModifiedFlag(false);
    EXPECT_TRUE(w.view->FinishEdit(false));
    EXPECT_EQ(w.doc()->m_dirtyVertices.GetSize(), 0) << moved;
    EXPECT_EQ(a->GetMark(), 0);
    EXPECT_EQ(w.doc()->m_bRerouteWires, 0);
    EXPECT_EQ(w.doc()->m_bWiresDirty, moved ? 1 : 0);
    EXPECT_EQ(w.doc()->IsModified(), moved);
    // The stretched segment's whole run, pixels 100..200 along y = 100, is repainted.
    EXPECT_TRUE(w.Painted().contains(QRect(QPoint(100, 100), QPoint(200, 100)))) << moved;
  }
}

// A series shows a run's values after each run: the passes repaint the view at most once an
// interval, and the newest pass is shown by a repaint after it.
TEST_F(CircuitViewTest, DisplayPassesRepaintOnceAnIntervalAndTheNewestIsShown) {
  WatchedView w;
  w.doc()->m_nTool = 4;
  w.doc()->showNodeVoltages = 1;
  w.watch->clock.start();
  qint64 lastPass = 0;
  // Passes come about every 5 ms for four intervals, so the view is asked to repaint while an
  // earlier request is still waiting.
  while (w.watch->clock.elapsed() < 4 * CCircuitView::kResultRepaintMs) {
    w.doc()->UpdateSchematicInteractive(3);
    lastPass = w.watch->clock.elapsed();
    QTest::qWait(5);
  }
  // Two quiet intervals leave time for the repaint that was held back to arrive.
  QTest::qWait(2 * CCircuitView::kResultRepaintMs);
  // A reference and not a copy, so the paints added further down show up in it.
  const std::vector<qint64>& at = w.watch->paintedAt;
  ASSERT_GE(at.size(), 2u);
  EXPECT_LE(at.front(), CCircuitView::kResultRepaintMs / 2);  // the first pass at once
  // Nine tenths of the interval are accepted because a timer may fire slightly early.
  for (size_t i = 1; i < at.size(); ++i)
    EXPECT_GE(at[i] - at[i - 1], CCircuitView::kResultRepaintMs * 9 / 10) << i;
  // The last repaint must not be older than the last pass, or the view would be left showing
  // outdated values.
  EXPECT_GE(at.back(), lastPass);
  // Another pass after a quiet interval repaints at once.
  const size_t before = at.size();
  w.doc()->UpdateSchematicInteractive(3);
  const qint64 asked = w.watch->clock.elapsed();
  QApplication::processEvents();
  ASSERT_EQ(at.size(), before + 1);
  EXPECT_LE(at.back() - asked, CCircuitView::kResultRepaintMs / 2);
}

// The entry "gone" is planted by hand and has to disappear, which shows that the map is built anew
// and not merely added to. The part's key is "rload", though its name keeps the capitals.
TEST_F(CircuitViewTest, FinishEditRebuildsThePartNameMapFromLowerCaseNames) {
  ViewHost h;
  CPart* part = testing::PlaceBox(*h.doc(), CPoint{800, 800});
  part->SetRefName("RLoad");
  h.doc()->m_partNameMap["gone"] = nullptr;
  ASSERT_TRUE(h.view->FinishEdit(false));
  EXPECT_EQ(h.doc()->m_partNameMap, (std::map<std::string, CPart*>{{"rload", part}}));
}

// The limits of the visible rectangle follow from the scroll position: 500 x 8 = 4000 at the left
// and top, (500 + 1000) x 8 = 12000 at the right and (500 + 800) x 8 = 10400 at the bottom.
TEST_F(CircuitViewTest, AutoScrollStepsALinePerAxisAtMostEvery100Milliseconds) {
  ViewHost h;
  h.view->SetZoom(0.125);
  h.SetViewport(1000, 800);
  h.view->ScrollToPosition(500, 500);
  std::int64_t now = 1000;
  // A clock moved by hand makes the limit exact: a call 99 ms after a step is turned down, and one
  // at 100 ms steps again.
  h.view->clock = [&] { return now; };
  // The visible logical rectangle at 100 %: 8 logical units per pixel.
  const int left = 4000, top = 4000, right = 12000, bottom = 10400;
  h.events.clear();
  EXPECT_TRUE(h.view->AutoScroll(left - 10, top - 10, left, top, right, bottom));
  // A line is 100 across and 80 down, so one step to the left and up goes from (500, 500) to (400,
  // 420).
  EXPECT_EQ(h.view->GetScrollPosition(), QPoint(400, 420));
  EXPECT_FALSE(h.events.empty());
  now += 99;
  EXPECT_FALSE(h.view->AutoScroll(left - 10, top - 10, left, top, right, bottom));
  EXPECT_FALSE(h.view->WasAutoScrolled());
  EXPECT_EQ(h.view->GetScrollPosition(), QPoint(400, 420));
  now += 1;
  // The point is past the right edge but halfway down, so x moves a line and y stays.
  EXPECT_TRUE(h.view->AutoScroll(right + 10, (top + bottom) / 2, left, top, right, bottom));
  EXPECT_EQ(h.view->GetScrollPosition(), QPoint(500, 420));
  // Inside the rectangle, at the drawing's start and past its far end nothing scrolls.
  now += 500;
  EXPECT_FALSE(h.view->AutoScroll(left + 1, top + 1, left, top, right, bottom));
  EXPECT_FALSE(h.view->AutoScroll(-5, -5, 0, 0, right, bottom));
  EXPECT_FALSE(h.view->AutoScroll(90000, 90000, left, top, 80000 - 24, 80000 - 24));
  EXPECT_EQ(h.view->GetScrollPosition(), QPoint(500, 420));
}

// All drawn cursors share the shape BitmapCursor, so their pictures have to be compared to tell
// one from another.
QImage CursorImage(const QCursor& cursor) { return cursor.pixmap().toImage(); }

// Each row gives a tool, the keys held, the shape and, for a drawn cursor, the number of its
// picture. Control changes tool 3 from picture 595 to 597, the one tool 8 shows without any key.
TEST_F(CircuitViewTest, EachToolShowsItsCursor) {
  struct Case {
    int tool;
    Qt::KeyboardModifiers keys;
    Qt::CursorShape shape;
    int resource;  // of a drawn cursor
  };
  const Case cases[] = {
      {0, Qt::NoModifier, Qt::ArrowCursor, 0},         {1, Qt::NoModifier, Qt::CrossCursor, 0},
      {2, Qt::NoModifier, Qt::IBeamCursor, 0},         {3, Qt::NoModifier, Qt::BitmapCursor, 595},
      {3, Qt::ControlModifier, Qt::BitmapCursor, 597}, {6, Qt::NoModifier, Qt::BitmapCursor, 2305},
      {7, Qt::NoModifier, Qt::BitmapCursor, 2307},     {8, Qt::NoModifier, Qt::BitmapCursor, 597},
  };
  ViewHost h;
  for (const Case& c : cases) {
    h.view->m_nCurrentTool = c.tool;
    h.view->SetToolCursor(c.keys);
    const QCursor shown = h.view->viewport()->cursor();
    EXPECT_EQ(shown.shape(), c.shape) << c.tool;
    if (c.resource) {
      EXPECT_EQ(CursorImage(shown), CursorImage(CCircuitView::ToolCursor(c.resource))) << c.tool;
    }
    // Showing the cursor also copies the view's tool to the module.
    EXPECT_EQ(ViewModule().currentTool, c.tool);
  }
  // If these two pictures were alike, the comparisons above could not tell tool 3 with Control
  // from tool 3 without it.
  EXPECT_NE(CursorImage(CCircuitView::ToolCursor(595)), CursorImage(CCircuitView::ToolCursor(597)));

  // Shift and Control together: the arrow, and the module's tool 0 while the view keeps its own.
  h.view->m_nCurrentTool = 6;
  h.view->SetToolCursor(Qt::ShiftModifier | Qt::ControlModifier);
  EXPECT_EQ(h.view->viewport()->cursor().shape(), Qt::ArrowCursor);
  EXPECT_EQ(ViewModule().currentTool, 0);
  EXPECT_EQ(h.view->m_nCurrentTool, 6);
  // A tool without a cursor of its own leaves the one shown.
  h.view->SetToolCursor(Qt::NoModifier);
  h.view->m_nCurrentTool = 4;
  h.view->SetToolCursor(Qt::NoModifier);
  EXPECT_EQ(CursorImage(h.view->viewport()->cursor()), CursorImage(CCircuitView::ToolCursor(2305)));
}

// Command 40025 selects tool 3 and command 40000 goes back to the arrow. In between, real key
// events check that pressing Control changes the picture at once and that releasing it restores
// the first one.
TEST_F(CircuitViewTest, TheMagnifierCommandAndTheControlKeyChangeTheCursor) {
  ViewHost h;
  EXPECT_TRUE(h.view->OnCmdMsg(40025));
  EXPECT_EQ(h.view->m_nCurrentTool, 3);
  EXPECT_EQ(CursorImage(h.view->viewport()->cursor()), CursorImage(CCircuitView::ToolCursor(595)));
  QTest::keyPress(h.view, Qt::Key_Control, Qt::ControlModifier);
  EXPECT_EQ(CursorImage(h.view->viewport()->cursor()), CursorImage(CCircuitView::ToolCursor(597)));
  QTest::keyRelease(h.view, Qt::Key_Control, Qt::NoModifier);
  EXPECT_EQ(CursorImage(h.view->viewport()->cursor()), CursorImage(CCircuitView::ToolCursor(595)));
  EXPECT_TRUE(h.view->OnCmdMsg(40000));
  EXPECT_EQ(h.view->viewport()->cursor().shape(), Qt::ArrowCursor);
}

TEST_F(CircuitViewTest, CircuitExtentOfTheSelectionAndOfTheWholeCircuit) {
  ViewHost h;
  // With nothing to measure, the extent is a box of one unit instead of an empty one. Home relies
  // on this and shows an empty circuit at full zoom.
  EXPECT_EQ(h.view->GetCircuitExtent(false), (CRect{0, 0, 1, 1}));
  EXPECT_EQ(h.view->GetCircuitExtent(true), (CRect{0, 0, 1, 1}));
  Wiring w(*h.doc());
  CVertex* v = w.Vertex(10, 20);
  w.Vertex(5000, 6000);
  h.doc()->AddDirtyVertex(v);
  // A single vertex has a place but no size, so its box starts and ends at the same point.
  EXPECT_EQ(h.view->GetCircuitExtent(false), (CRect{10, 20, 10, 20}));
  auto* text = new CLetter;
  text->bounds = CRect{-40, 100, 200, 7000};
  text->AddToList(h.doc()->textFields);
  // The whole circuit joins the vertices (10, 20) and (5000, 6000) with the text: left and bottom
  // come from the text, top and right from the vertices. The unselected text counts here because
  // the call asks for everything.
  EXPECT_EQ(h.view->GetCircuitExtent(true), (CRect{-40, 20, 5000, 7000}));
  h.doc()->ClearDirtyLists();
}

// The smaller of the two fitting zooms wins. With a margin of 10 pixels the width allows 990 /
// 8000 = 0.12375 and the height 790 / 6400 = 0.1234375, so the height decides.
TEST_F(CircuitViewTest, ZoomToRectFillsTheWindowAroundTheRectanglesCentre) {
  ViewHost h;
  h.doc()->showBorder = 0;
  h.SetViewport(1000, 800);
  h.view->ZoomToRect(CRect{8000, 8000, 16000, 14400});
  EXPECT_DOUBLE_EQ(h.doc()->zoomFactor, 0.1234375);
  const QPoint centre = h.view->OnPrepareDC().ToDevice(CPoint{12000, 11200});
  // One pixel of error is allowed because the scroll position and the mapped point are both
  // rounded to whole numbers.
  EXPECT_LE(std::abs(centre.x() - 500), 1);
  EXPECT_LE(std::abs(centre.y() - 400), 1);

  // With the border the margin is 20 pixels and the centre still lands in the middle.
  h.doc()->showBorder = 1;
  h.view->ZoomToRect(CRect{8000, 8000, 16000, 14400});
  // The border's 20 pixels come off in addition to the 10, which leaves 770 / 6400 = 0.1203125.
  // The height still decides, as the width would allow 970 / 8000 = 0.12125.
  EXPECT_DOUBLE_EQ(h.doc()->zoomFactor, (800 - 20 - 10) / 800.0 / 8);
  const QPoint bordered = h.view->OnPrepareDC().ToDevice(CPoint{12000, 11200});
  EXPECT_LE(std::abs(bordered.x() - 500), 1);
  EXPECT_LE(std::abs(bordered.y() - 400), 1);
}

TEST_F(CircuitViewTest, HomeFitsTheCircuitInTheView) {
  ViewHost h;
  h.view->SetZoom(0.125);
  QApplication::setActiveWindow(&h.control);
  // The window has to be active before the view is given the focus, and the test gives up here if
  // that does not happen.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&h.control));
  h.view->setFocus();
  QTest::keyClick(h.view, Qt::Key_Home);
  EXPECT_EQ(h.doc()->zoomFactor, 1.0);  // an empty circuit: (0, 0, 1, 1)

  h.doc()->showBorder = 0;
  h.SetViewport(1000, 800);
  // Two boxes far apart give an extent much larger than a single part, about 32000 across and
  // 22000 down.
  testing::PlaceBox(*h.doc(), CPoint{8000, 8000});
  testing::PlaceBox(*h.doc(), CPoint{40000, 30000});
  QTest::keyClick(h.view, Qt::Key_Home);
  const CRect extent = h.view->GetCircuitExtent(true);
  const QRect shown = h.view->OnPrepareDC().ToDevice(extent);
  // With a margin of a tenth of its size and a grid step on each side: it fills the window but
  // for that, centred.
  const int room = (extent.right - extent.left) / 10 + 96;
  // The circuit is wider in proportion than the 1000 x 800 window, so the width decides the zoom.
  // The 10 pixels taken off are the same margin that ZoomToRect keeps.
  const double width = (1000 - 10) * double(extent.right - extent.left) /
                       (extent.right - extent.left + 2 * room);
  EXPECT_NEAR(shown.width(), width, 2);
  // Equal gaps on the left and right show that the circuit is centred.
  EXPECT_NEAR(shown.left(), 1000 - shown.right(), 3);
  EXPECT_GE(shown.left(), 70);
  EXPECT_TRUE(QRect(QPoint(0, 0), h.view->viewport()->size()).contains(shown));
}

}  // namespace
}  // namespace skemora

namespace skemora {
namespace {

// fromMenu holds the document's flag as it stood during the placing call. The flag is clear again
// afterwards, so this copy is the one way to see that it was set.
struct Placement {
  std::string name;
  std::string qualifier;
  int fromMenu;
};

// A view whose part placement is recorded.
struct PartMenuView : ViewHost {
  PartMenuView() {
    // The first range has a list of names for each menu mode: two for mode 0, one for mode 1 and
    // none for the last. The other two ranges have one list each, and an entry such as
    // "Diodes:1N4001" holds a qualifier before the colon and the name after it.
    ViewModule().firstRangeNames = {std::vector<std::string>{"1N4148", "2N2222"},
                                    std::vector<std::string>{"LM741"}, std::vector<std::string>{}};
    ViewModule().secondRangeNames = {"Diodes:1N4001", "BAT54"};
    ViewModule().thirdRangeNames = {"Logic:74LS00"};
    ViewModule().placeSelectedPart = [this](CCktDoc& d, const PartSelection& s) {
      placed.push_back({s.name, s.qualifiers[0], d.m_bPlacingFromMenu});
    };
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const Placement& p : placed) names.push_back(p.name);
    return names;
  }
  std::vector<Placement> placed;
};

// A menu id is the start of its range plus the index in the list: 33501 is 33500 + 1 and gives
// "2N2222". A refused command still returns true, because it was recognised and must not be
// offered to another handler.
TEST_F(CircuitViewTest, DynamicPartMenusPlaceTheNamedPart) {
  PartMenuView m;
  // Mode 0 with the database not ready: refused with the message.
  EXPECT_TRUE(m.view->OnCmdMsg(33501));
  EXPECT_EQ(platform::testing::Messages().Texts(), std::vector<std::string>{kDatabaseTooOld});
  EXPECT_TRUE(m.placed.empty());

  ViewModule().databaseReady = true;
  EXPECT_TRUE(m.view->OnCmdMsg(33501));
  ASSERT_EQ(m.placed.size(), 1u);
  EXPECT_EQ(m.placed[0].name, "2N2222");
  EXPECT_EQ(m.placed[0].fromMenu, 1);
  // The flag is set for the time of the placing call and cleared when the command returns.
  EXPECT_EQ(m.doc()->m_bPlacingFromMenu, 0);
  EXPECT_EQ(ViewModule().partSelection.name, "2N2222");

  // The second and third ranges split their entries; the flag stays clear.
  EXPECT_TRUE(m.view->OnCmdMsg(33700));
  EXPECT_TRUE(m.view->OnCmdMsg(33701));
  EXPECT_TRUE(m.view->OnCmdMsg(33900));
  ASSERT_EQ(m.placed.size(), 4u);
  EXPECT_EQ(m.placed[1].name, "1N4001");
  EXPECT_EQ(m.placed[1].qualifier, "Diodes");
  EXPECT_EQ(m.placed[1].fromMenu, 0);
  EXPECT_EQ(m.placed[2].name, "BAT54");
  // An entry without a colon is all name, and its qualifier is empty.
  EXPECT_EQ(m.placed[2].qualifier, "");
  EXPECT_EQ(m.placed[3].name, "74LS00");

  // Mode 1 takes its own list.
  ViewModule().menuMode = 1;
  EXPECT_TRUE(m.view->OnCmdMsg(33500));
  EXPECT_EQ(m.placed.back().name, "LM741");
  // The count is still one, so the refusal at the start remains the sole message of the test.
  EXPECT_EQ(platform::testing::Messages().Texts().size(), 1u);
}

// The lists of mode 0 hold two, two and one names, so 33502, 33702 and 33901 are the first ids
// past their ends. Such an id falls through to the ordinary commands and works once SetCommand has
// given it a handler.
TEST_F(CircuitViewTest, DynamicPartMenuIdsPastTheListsGoToTheOtherCommands) {
  PartMenuView m;
  ViewModule().databaseReady = true;
  // 33500 + count, 33700 + count and 33900 + count are not the menus'.
  for (const int id : {33502, 33702, 33901}) EXPECT_FALSE(m.view->OnCmdMsg(id)) << id;
  int ran = 0;
  m.view->SetCommand(33502, [&] { ++ran; });
  EXPECT_TRUE(m.view->OnCmdMsg(33502));
  EXPECT_EQ(ran, 1);
  EXPECT_TRUE(m.placed.empty());

  // An update query is answered, another code passed on, a handler-information call answered;
  // none of them places.
  EXPECT_TRUE(m.view->OnCmdMsg(33500, CCircuitView::kUpdateQuery));
  EXPECT_FALSE(m.view->OnCmdMsg(33500, 3));
  EXPECT_TRUE(m.view->OnCmdMsg(33500, 0, true));
  EXPECT_TRUE(m.placed.empty());
}

// In mode 0 a subcircuit document refuses all three ranges. In mode 1 the first range is let
// through and the second is still refused, so the decision depends on the mode and the range
// together.
TEST_F(CircuitViewTest, ASubcircuitDocumentRefusesPartsFromTheMenus) {
  struct Case {
    int mode;
    int id;
    bool refused;
  };
  for (const Case c : {Case{0, 33500, true}, Case{0, 33700, true}, Case{0, 33900, true},
                       Case{1, 33500, false}, Case{1, 33701, true}}) {
    PartMenuView m;
    m.doc()->isSubcircuit = true;
    ViewModule().menuMode = c.mode;
    // The message recorder is shared, so it is emptied for each case; a message from the case
    // before would otherwise be counted again.
    platform::testing::Messages().Clear();
    EXPECT_TRUE(m.view->OnCmdMsg(c.id));
    EXPECT_EQ(
        platform::testing::Messages().Texts(),
        c.refused ? std::vector<std::string>{kSubcircuitPartsRefused} : std::vector<std::string>{})
        << c.mode << " " << c.id;
    EXPECT_EQ(m.placed.size(), c.refused ? 0u : 1u);
  }
}

// An action carries its command id in its data. Separators are left out, as they stand for no
// command, and entries inside a submenu are not visited.
std::vector<int> ActionIds(const QMenu& menu) {
  std::vector<int> ids;
  for (const QAction* action : menu.actions())
    if (!action->isSeparator()) ids.push_back(action->data().toInt());
  return ids;
}

// Searches the top level of the menu and gives null when no entry has the id.
QAction* ActionOf(const QMenu& menu, int id) {
  for (QAction* action : menu.actions())
    if (!action->isSeparator() && action->data().toInt() == id) return action;
  return nullptr;
}

TEST_F(CircuitViewTest, ContextMenusCarryTheirCommands) {
  ViewHost h;
  struct Case {
    int menu;
    const char* caption;
    std::vector<int> some;
  };
  // The lists name some of the commands and not the full menus. A menu may gain entries without
  // failing the test, but losing one of these does fail it.
  const Case cases[] = {
      {568, "Part Operations", {40142, 40487, 527, 40141, 57634, 57635, 40045, 40029, 534, 536}},
      {720, "Text Comment Operations", {2414, 57634, 57635, 40045}},
      {722, "Wire Operations", {40495, 40545, 522, 40494, 202, 203}},
      {632, "Circuit Operations", {40014, 40011, 40053, 40058, 40123, 57637, 40158}},
      {718, "Circuit Operations", {40286, 40267, 40270, 40193, 40208, 57637, 40158}},
  };
  for (const Case& c : cases) {
    // The test owns the menu and destroys it at the end of the pass, before the view it was built
    // for.
    std::unique_ptr<QMenu> menu(h.view->BuildMenu(c.menu, h.view));
    EXPECT_EQ(menu->title(), QString(c.caption));
    const std::vector<int> ids = ActionIds(*menu);
    for (const int id : c.some)
      EXPECT_NE(std::find(ids.begin(), ids.end(), id), ids.end()) << c.menu << " " << id;
  }
  std::unique_ptr<QMenu> analog(h.view->BuildMenu(632, h.view));
  // In Qt an ampersand marks the letter that becomes the access key, and the text after a tab is
  // shown in the shortcut column. Both are part of the string compared here.
  EXPECT_EQ(ActionOf(*analog, 40011)->text(), "Resistor (&R)");
  EXPECT_EQ(ActionOf(*analog, 40158)->text(), "&Fit Circuit in View\tHome");
}

TEST_F(CircuitViewTest, AContextMenuCommandRunsThroughTheView) {
  ViewHost h;
  int deleted = 0;
  // The handler is set before the menu is built, so entry 40045 comes out enabled while 40142,
  // which has no handler, does not.
  h.view->SetCommand(40045, [&] { ++deleted; });
  std::unique_ptr<QMenu> part(h.view->BuildMenu(568, h.view));
  // Commands without a handler are shown disabled.
  EXPECT_FALSE(ActionOf(*part, 40142)->isEnabled());
  QAction* remove = ActionOf(*part, 40045);
  ASSERT_TRUE(remove->isEnabled());
  remove->trigger();
  EXPECT_EQ(deleted, 1);

  h.view->SetZoom(0.125);
  std::unique_ptr<QMenu> circuit(h.view->BuildMenu(632, h.view));
  // Fitting an empty circuit gives full zoom, just as the Home key does, so the zoom shows that
  // the command reached the view.
  ActionOf(*circuit, 40158)->trigger();
  EXPECT_EQ(h.doc()->zoomFactor, 1.0);
}

}  // namespace
}  // namespace skemora

namespace skemora {
namespace {

const QRgb kGreyDot = qRgb(128, 128, 128);

// Counts exact matches with the dot colour after dropping the alpha byte; a neighbouring shade of
// grey does not count.
int CountViewGrey(const QImage& image) {
  int grey = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if ((image.pixel(x, y) & 0xFFFFFF) == (kGreyDot & 0xFFFFFF)) ++grey;
  return grey;
}

// A view without border, grid 96, sized 400 x 300, whose sheet is grabbed.
struct SheetView : ViewHost {
  SheetView() {
    doc()->showBorder = 0;
    // At zoom 0.125 this spacing puts the grid points 96 / 8 = 12 pixels apart.
    doc()->gridSpacing = 96;
    doc()->showPageBoundaries = 0;
    SetViewport(400, 300);
  }
  // A grab paints the viewport at once, without waiting for the event loop. Some tests call it for
  // that effect and ignore the image.
  QImage Grab() { return view->viewport()->grab().toImage(); }
};

TEST_F(CircuitViewTest, GridDotsAreGreyPixelsAtTheGridPoints) {
  SheetView s;
  s.view->SetZoom(0.125);
  const QImage sheet = s.Grab();
  // (12, 12) and (24, 36) are grid points. (6, 6) lies halfway between points, and (13, 12) right
  // beside a dot shows that the dot is a single pixel.
  EXPECT_EQ(sheet.pixel(12, 12) & 0xFFFFFF, kGreyDot & 0xFFFFFF);
  EXPECT_EQ(sheet.pixel(24, 36) & 0xFFFFFF, kGreyDot & 0xFFFFFF);
  EXPECT_EQ(sheet.pixel(6, 6) & 0xFFFFFF, 0xFFFFFFu);
  EXPECT_EQ(sheet.pixel(13, 12) & 0xFFFFFF, 0xFFFFFFu);
  // One dot per grid point: columns at x = 0 … 396 and rows at y = 0 … 288.
  EXPECT_EQ(CountViewGrey(sheet), 34 * 25);

  s.view->SetZoom(0.04);  // below 0.05: no dots
  EXPECT_EQ(CountViewGrey(s.Grab()), 0);
  s.view->SetZoom(0.125);
  s.doc()->showGrid = 0;
  EXPECT_EQ(CountViewGrey(s.Grab()), 0);
}

// A whole repaint takes the grid dots from the image made for the view's mapping; a repaint
// of part of the view plots them one by one. Both give the same pixels, also after the zoom
// and the scroll position have changed the mapping the image was made for.
TEST_F(CircuitViewTest, AWholeRepaintDrawsTheGridDotsAPartialRepaintPlots) {
  SheetView s;
  // A spacing of 12 units is 1.5 pixels at zoom 0.125. The dots then have to be rounded to whole
  // pixels, and both ways of drawing must round them alike.
  s.doc()->gridSpacing = 12;
  testing::PlaceBox(*s.doc(), CPoint{800, 800});
  const struct {
    double zoom;
    int x, y;
  } cases[] = {{0.125, 0, 0}, {0.25, 0, 0}, {0.25, 40, 24}, {0.5, 8, 8}};
  for (const auto& c : cases) {
    s.view->SetZoom(c.zoom);
    s.view->ScrollToPosition(c.x, c.y);
    QWidget* viewport = s.view->viewport();
    const QImage whole = viewport->grab().toImage();
    // Quarters of the view, each painted on its own.
    QImage parts(whole.size(), whole.format());
    // The sheet is white, so a quarter that failed to paint would stay black and spoil the
    // comparison.
    parts.fill(Qt::black);
    QPainter p(&parts);
    const int w = whole.width(), h = whole.height();
    // The right and lower quarters take w - w / 2 and h - h / 2, so that an odd size leaves no
    // uncovered row or column.
    for (const QRect& q : {QRect(0, 0, w / 2, h / 2), QRect(w / 2, 0, w - w / 2, h / 2),
                           QRect(0, h / 2, w / 2, h - h / 2),
                           QRect(w / 2, h / 2, w - w / 2, h - h / 2)})
      p.drawImage(q.topLeft(), viewport->grab(q).toImage());
    p.end();
    EXPECT_GT(CountViewGrey(whole), 100) << c.zoom;  // the dots are there
    EXPECT_EQ(whole, parts) << c.zoom << " " << c.x << "," << c.y;
  }
}

// A label has two characters. The second is the index modulo 26 and the first counts the full
// alphabets, with a space for none: 51 = 1 x 26 + 25 gives "AZ", and 52 = 2 x 26 gives "BA".
TEST_F(CircuitViewTest, ZoneLabelsRunFromASpacedAThroughZToAAAndOn) {
  EXPECT_EQ(CCircuitView::ZoneLabel(0), " A");
  EXPECT_EQ(CCircuitView::ZoneLabel(25), " Z");
  EXPECT_EQ(CCircuitView::ZoneLabel(26), "AA");
  EXPECT_EQ(CCircuitView::ZoneLabel(51), "AZ");
  EXPECT_EQ(CCircuitView::ZoneLabel(52), "BA");
}

TEST_F(CircuitViewTest, TheBorderFrameStaysAtTheTopWhileTheWheelScrolls) {
  ViewHost h;
  h.doc()->gridSpacing = 96;
  h.view->SetZoom(0.125);
  h.SetViewport(400, 300);
  (void)QTest::qWaitForWindowExposed(&h.control);
  // The strip compared is 96 / 5 = 19 pixels high, cut to a whole number.
  const int strip = 96 / 5;
  const QRect top(0, 0, 400, strip);
  const QImage before = h.view->viewport()->grab().toImage();
  // The frame is drawn: dark box edges along the top and the left.
  EXPECT_LT(qGray(before.pixel(0, 100)), 100);
  EXPECT_LT(qGray(before.pixel(100, 0)), 100);
  Wheel(h.view->viewport(), -120, Qt::NoModifier);
  QApplication::processEvents();
  // Makes sure the wheel did scroll, since a view that stood still would keep its top strip
  // without proving anything.
  ASSERT_GT(h.view->GetScrollPosition().y(), 0);
  const QImage after = h.view->viewport()->grab().toImage();
  EXPECT_EQ(after.copy(top), before.copy(top));
  // The sheet below the strip has to have moved, so the two whole images must differ.
  EXPECT_NE(after, before);
}

// Page sizes are in scroll units: 720 x 960 are 5760 x 7680 logical units. An empty circuit still
// counts as one page.
TEST_F(CircuitViewTest, PagesOfTheCircuitAndTheirBoundaries) {
  SheetView s;
  CCktDoc& doc = *s.doc();
  s.view->ComputePageGrid();
  CCircuitView::PageGrid g = s.view->GetPageGrid();
  EXPECT_EQ(g.pageWidth, 720);
  EXPECT_EQ(g.pageHeight, 960);
  EXPECT_EQ(g.columns, 1);
  EXPECT_EQ(g.rows, 1);
  EXPECT_EQ(g.firstColumn, 0);
  EXPECT_EQ(g.firstRow, 0);

  Wiring(doc).Vertex(12000, 100);
  s.view->ComputePageGrid();
  g = s.view->GetPageGrid();
  // The vertex at x = 12000 lies past two page widths, 11520, and so falls on the third page,
  // while y = 100 stays on the first row.
  EXPECT_EQ(g.columns, 3);
  EXPECT_EQ(g.rows, 1);
  EXPECT_EQ(g.firstColumn, 0);

  // The page edges, grey and dashed, at x = 5760, 11520 and 17280: pixels 180, 360 and 540 at
  // Z = 1/32.
  doc.showGrid = 0;
  doc.showPageBoundaries = 1;
  s.SetViewport(600, 400);
  s.view->SetZoom(0.03125);
  const QImage sheet = s.Grab();
  for (const int x : {180, 360, 540}) {
    // Looks down 30 pixels of the edge and sorts them into grey and not grey. More than five of
    // both rules out a solid line as well as a missing one.
    int grey = 0, white = 0;
    for (int y = 0; y < 30; ++y)
      ((sheet.pixel(x, y) & 0xFFFFFF) == (kGreyDot & 0xFFFFFF) ? grey : white) += 1;
    EXPECT_GT(grey, 5) << x;
    EXPECT_GT(white, 5) << x;  // dashed
  }
  // x = 270 is halfway between the edges at 180 and 360, where the sheet has to be white.
  EXPECT_EQ(sheet.pixel(270, 10) & 0xFFFFFF, 0xFFFFFFu);

  // No paper read yet: 8.5 x 11 inches at 600 x 600 printer pixels per inch.
  ControlSettings& printer = Printer().Settings();
  // A paper width of zero stands for no paper read. The defaults then replace the other values
  // too, so the 300 set here comes back as 600.
  printer.paperWidthInches = 0;
  printer.printerPixPerInchX = 300;
  s.view->ComputePageGrid();
  EXPECT_EQ(s.view->GetPageGrid().pageWidth, 720);
  EXPECT_EQ(printer.printerPixPerInchX, 600);
  EXPECT_EQ(printer.paperHeightInches, 11.0);

  // The module's margins size the page; the document's copies do not.
  printer.printLeftMargin = 100;
  doc.m_printLeft = 0;
  s.view->ComputePageGrid();
  EXPECT_EQ(s.view->GetPageGrid().pageWidth, 672);
  // The printer settings are shared by the whole program, so they are put back for the tests that
  // follow.
  Printer().Reset();
}

// A title box of a rectangle symbol, outside the part list, shown on every page.
CPart* GiveTitleBox(CCktDoc& doc) {
  // PlaceBox enters the box in the part list like any part. It is taken out again and handed over
  // as the title box, so that it is no longer one of the circuit's parts.
  CPart* box = testing::PlaceBox(doc, CPoint{0, 0});
  doc.parts.RemoveElement(box);
  doc.m_pTitleBox = box;
  doc.showTitleBox = 1;
  return box;
}

TEST_F(CircuitViewTest, TheTitleBoxSitsInTheLowerRightCornerOfEveryPage) {
  SheetView s;
  CCktDoc& doc = *s.doc();
  CPart* box = GiveTitleBox(doc);
  const CRect bounds = box->GetDrawBounds();
  ASSERT_EQ((bounds.right - bounds.left) / 8, 24);  // 24 x 12 scroll units
  ASSERT_EQ((bounds.bottom - bounds.top) / 8, 12);
  // The vertex is there to stretch the circuit to a third page, as 12000 is more than 2 x 5760.
  Wiring(doc).Vertex(12000, 100);  // three pages across
  s.view->SetZoom(0.03125);
  s.SetViewport(600, 400);
  (void)s.Grab();
  // Page (0, 0): ((720 - 24) x 8 - 48, (960 - 12) x 8 - 48).
  EXPECT_EQ(box->position, (CPoint{5520, 7536}));
  // Drawn on each page at the matching corner: the box's outline in each page's corner.
  doc.showGrid = 0;
  const QImage sheet = s.Grab();
  const CRect placed = box->GetDrawBounds();
  for (int c = 0; c < 3; ++c) {
    // The copies lie one page width apart, 720 x 8 = 5760 logical units, while the part itself
    // stays on the first page.
    const CRect page{placed.left + c * 5760, placed.top, placed.right + c * 5760, placed.bottom};
    const CRect device = s.view->ToDevice(page);
    int dark = 0;
    for (int y = device.top - 1; y <= device.bottom; ++y)
      for (int x = device.left - 1; x <= device.right; ++x)
        if (qGray(sheet.pixel(x, y)) < 250) ++dark;
    EXPECT_GE(dark, 12) << c;  // the outline of a box 6 x 3 pixels
  }
  // A point on the first page well away from the corner stays white, so the dark pixels counted
  // above come from the box.
  EXPECT_EQ(qGray(sheet.pixel(s.view->ToDevice(placed).left - 90, 150)), 255);
}

}  // namespace
}  // namespace skemora

namespace skemora {
namespace {

// A page of 9 scroll units is 72 logical units wide, and 8000 / 72 = 111.1 needs 112 pages. 112 x
// 112 = 12544 is over the limit of 10000 named in the message.
TEST_F(CircuitViewTest, TooManyPagesAreReducedAndSaidOnceAfterThePaint) {
  SheetView s;
  CCktDoc& doc = *s.doc();
  GiveTitleBox(doc);
  // Pages of 9 x 9 scroll units (the module's margins): a circuit out to (8000, 8000) covers
  // 112 x 112 of them.
  ControlSettings& margins = Printer().Settings();
  margins.printLeftMargin = margins.printRightMargin = 420;
  margins.printTopMargin = margins.printBottomMargin = 545;
  Wiring(doc).Vertex(8000, 8000);
  s.view->SetZoom(0.125);
  (void)QTest::qWaitForWindowExposed(&s.control);
  // A repaint runs at once, so the next line looks at the messages right after a paint and before
  // any queued event has been handled.
  s.view->viewport()->repaint();
  EXPECT_TRUE(platform::testing::Messages().messages.empty());  // never inside the paint
  // Three more paints, each preceded by the pending events, would repeat the message if it were
  // not held to one.
  for (int paint = 0; paint < 3; ++paint) {
    QApplication::processEvents();
    s.view->viewport()->repaint();
  }
  QApplication::processEvents();
  EXPECT_EQ(platform::testing::Messages().Texts(),
            std::vector<std::string>{"over 10000 pages.  Will reduce number of pages."});
  // The page grid still reports 112 columns, so the reduction does not alter the computed grid.
  EXPECT_EQ(s.view->GetPageGrid().columns, 112);
  Printer().Reset();
}

}  // namespace
}  // namespace skemora

namespace skemora {
namespace {

// A document with an open undo command.
struct Recording {
  // The document gets a plain pointer to a command that lives inside this object. The destructor
  // takes the pointer back, so the document does not keep one to a destroyed command; a Recording
  // must therefore be declared after the view that owns its document.
  explicit Recording(CCktDoc& d) : doc(d) {
    command.SetDocument(&doc);
    doc.undoCommand = &command;
  }
  ~Recording() { doc.undoCommand = nullptr; }
  CCktDoc& doc;
  CUndoCommand command{"Move"};
};

TEST_F(CircuitViewTest, MovingTheSelectionRecordsEachMoveAndUndoesBack) {
  ViewHost h;
  CCktDoc& doc = *h.doc();
  CVertex* vertex = Wiring(doc).Vertex(96, 96);
  CPart* part = testing::PlaceBox(doc, CPoint{800, 800});
  auto* label = new CLetter;
  label->text = "note";
  label->bounds = CRect{0, 400, 200, 440};
  label->AddToList(doc.textFields);
  doc.AddDirtyVertex(vertex);
  doc.AddDirtyPart(part);
  doc.AddDirtyText(label);
  Recording r(doc);

  // A move by zero records nothing, so a click without a drag leaves no empty step in the undo
  // list.
  h.view->MoveSelectedVertices(0, 0, true);
  h.view->MoveSelectedParts(0, 0, true);
  h.view->MoveSelectedLabels(0, 0, true);
  EXPECT_EQ(r.command.GetCount(), 0u);

  h.view->MoveSelectedVertices(96, -48, true);
  h.view->MoveSelectedParts(96, -48, true);
  h.view->MoveSelectedLabels(96, -48, true);
  EXPECT_EQ(vertex->GetLocation(), (CPoint{192, 48}));
  EXPECT_EQ(part->GetPosition(), (CPoint{896, 752}));
  EXPECT_EQ(label->bounds, (CRect{96, 352, 296, 392}));
  // One record for each object moved: the vertex, the part and the text.
  ASSERT_EQ(r.command.GetCount(), 3u);
  // A single Undo of the command takes back all three records.
  r.command.Undo();
  EXPECT_EQ(vertex->GetLocation(), (CPoint{96, 96}));
  EXPECT_EQ(part->GetPosition(), (CPoint{800, 800}));
  EXPECT_EQ(label->bounds, (CRect{0, 400, 200, 440}));

  // Without recording, and for a tied text, the objects move and nothing is recorded.
  label->powerPart = part;
  h.view->MoveSelectedLabels(8, 8, true);
  h.view->MoveSelectedVertices(8, 8, false);
  EXPECT_EQ(r.command.GetCount(), 3u);
  EXPECT_EQ(label->bounds.left, 8);
  EXPECT_EQ(vertex->GetLocation(), (CPoint{104, 104}));
  // The tie was made by hand for this check, so it is undone by hand before the document is torn
  // down.
  label->powerPart = nullptr;
  doc.ClearDirtyLists();
}

// Two wires are drawn and one is selected. The method appends the selected one's end points to the
// pairs and returns the same points as text, with a space in front of the entry.
TEST_F(CircuitViewTest, SelectedSegmentsAsPointPairsAndText) {
  ViewHost h;
  Wiring w(*h.doc());
  CSegment* s = w.Segment(w.Vertex(0, 0), w.Vertex(96, 0));
  w.Segment(w.Vertex(0, 96), w.Vertex(96, 96));
  h.doc()->AddDirtySegment(s);
  CCircuitView::PointPairs pairs;
  EXPECT_EQ(h.view->CollectSelectedSegments(pairs), " (pointpair (point 0 0) (point 96 0))");
  EXPECT_EQ(pairs, (CCircuitView::PointPairs{{CPoint{0, 0}, CPoint{96, 0}}}));
  h.doc()->ClearDirtyLists();
}

// A vertex that is not selected brings up a message and leaves the selection as it was. A selected
// one loses its place in the list, its mark and the one reference the list held.
TEST_F(CircuitViewTest, RemovingAVertexFromTheSelection) {
  ViewHost h;
  CCktDoc& doc = *h.doc();
  Wiring w(doc);
  CVertex* picked = w.Vertex(0, 0);
  CVertex* other = w.Vertex(96, 0);
  doc.AddDirtyVertex(picked);
  RemoveVertexFromSelection(doc, other);
  EXPECT_EQ(platform::testing::Messages().Texts(), std::vector<std::string>{kVertexNotSelected});
  EXPECT_EQ(doc.m_dirtyVertices.IndexOf(picked), 0);
  EXPECT_EQ(picked->GetMark(), 1);

  const int references = picked->GetRefCount();
  RemoveVertexFromSelection(doc, picked);
  EXPECT_EQ(doc.m_dirtyVertices.IndexOf(picked), -1);
  EXPECT_EQ(picked->GetMark(), 0);
  EXPECT_EQ(picked->GetRefCount(), references - 1);
  EXPECT_EQ(platform::testing::Messages().Texts().size(), 1u);
}

TEST_F(CircuitViewTest, EverythingSelectedAndTheWireSelectionRebuiltFromMarks) {
  ViewHost h;
  CCktDoc& doc = *h.doc();
  EXPECT_TRUE(IsEverythingSelected(doc));  // nothing there
  Wiring w(doc);
  CVertex* a = w.Vertex(0, 0);
  CVertex* b = w.Vertex(96, 0);
  CSegment* s = w.Segment(a, b);
  // The counts are taken before anything is selected, for the comparison at the end. Both vertices
  // are made alike, with one segment each, so a single number serves for the two.
  const int segmentRefs = s->GetRefCount(), vertexRefs = b->GetRefCount();
  auto* label = new CLetter;
  label->text = "free";
  label->AddToList(doc.textFields);
  EXPECT_FALSE(IsEverythingSelected(doc));
  doc.AddDirtyVertex(a);
  doc.AddDirtyVertex(b);
  EXPECT_FALSE(IsEverythingSelected(doc));
  doc.AddDirtySegment(s);
  EXPECT_TRUE(IsEverythingSelected(doc));  // the free text is not asked

  // The lists lose track; the marks rebuild them, segments and vertices in list order.
  ClearSelectionList(doc, doc.m_dirtyVertices);
  EXPECT_EQ(doc.m_dirtyVertices.GetSize(), 0);
  EXPECT_EQ(a->GetMark(), 0);
  // Only the mark of b is set by hand; a's was cleared with the list and the segment still has the
  // one from its selection. The rebuild must therefore find the segment and b, but not a.
  b->SetMark(1);
  RebuildWireSelection(doc);
  EXPECT_EQ(doc.m_dirtySegments.GetSize(), 1);
  EXPECT_EQ(doc.m_dirtySegments.GetAt(0), s);
  ASSERT_EQ(doc.m_dirtyVertices.GetSize(), 1);
  EXPECT_EQ(doc.m_dirtyVertices.GetAt(0), b);
  doc.ClearDirtyLists();
  // Every reference the lists took was let go again.
  EXPECT_EQ(s->GetRefCount(), segmentRefs);
  EXPECT_EQ(b->GetRefCount(), vertexRefs);
  EXPECT_EQ(a->GetRefCount(), vertexRefs);
}

}  // namespace
}  // namespace skemora

namespace skemora {
namespace {

TEST_F(CircuitViewTest, DrawingFontsForTheGridAreMadeOnlyWhileMissing) {
  CreateDrawingFonts(96);
  // Each pair is the height and width of one font. A negative height follows the Windows
  // convention for character height without the inner leading.
  const std::pair<int, int> expected[kDrawingFontCount] = {
      {-96, 60},  {-115, 72}, {-64, 40}, {-72, 42}, {-76, 48},
      {-144, 96}, {-9, 6},    {-12, 8},  {-14, 9},  {-7, 5}};
  for (int i = 0; i < kDrawingFontCount; ++i) {
    const common::LogFont& font = ViewModule().drawingFonts[i];
    EXPECT_EQ(font.height, expected[i].first) << i;
    EXPECT_EQ(font.width, expected[i].second) << i;
    EXPECT_TRUE(font.faceName.empty()) << i;
  }
  CreateDrawingFonts(12);  // made already: kept
  // The large font is 1.2 times the grid, cut to a whole number: 96 gives 115 and 12 gives 14.
  // Since -115 is still there after the call with 12, fonts already made are not replaced until
  // they are deleted.
  EXPECT_EQ(ViewModule().drawingFonts[kLargeFont].height, -115);
  EXPECT_EQ(DrawingFont(kStandardFont).pixelSize(), 96);
  DeleteDrawingFonts();
  CreateDrawingFonts(12);
  EXPECT_EQ(ViewModule().drawingFonts[kLargeFont].height, -14);
}

// A part recording which live-value displays its paint runs, with their raster modes.
class RecordingPart : public CPart {
 public:
  // The drawing overrides write to the test's log instead of painting, so the log shows which
  // displays a paint asked for, in which order and with which mode.
  RecordingPart(CCktDoc* doc, std::vector<std::string>* log, bool digitalInterface)
      : CPart(doc), log_(log), interface_(digitalInterface) {}
  bool IsDigitalInterface() const override { return interface_; }
  void DrawPinStates(QPainter*, int mode) override { Note("voltages", mode); }
  void DrawCurrents(QPainter*, int mode) override { Note("currents", mode); }
  void DrawPowerColour(QPainter*, int mode) override { Note("power", mode); }

 private:
  // An entry is the part's name, the display and the raster mode, as in "U1 voltages 13".
  void Note(const std::string& what, int mode) {
    log_->push_back(GetRefName() + " " + what + " " + std::to_string(mode));
  }
  std::vector<std::string>* log_;
  bool interface_;
};

TEST_F(CircuitViewTest, APaintShowsLiveValuesOnlyWhileIdleAndPowerOnlyInAnalogMode) {
  SheetView s;
  CCktDoc& doc = *s.doc();
  std::vector<std::string> log;
  testing::AddSymbol(doc, "box", {"a", "b"});
  for (const auto& [name, interface] :
       {std::pair<std::string, bool>{"R1", false}, {"U1", true}, {"R2", false}})
    testing::PlaceNamedPart(doc, new RecordingPart(&doc, &log, interface), name, "box",
                            CPoint{800, 800}, testing::DeviceBehavior("RESISTOR"), {"a", "b"});
  doc.showNodeVoltages = 1;
  doc.m_stateDisplayed[1] = 1;
  doc.m_nEditKind = 4;
  (void)s.Grab();
  // U1 was placed second but comes first, so the parts marked as digital interfaces are drawn
  // ahead of the others. The rest keep their order in the part list.
  EXPECT_EQ(log, (std::vector<std::string>{"U1 voltages 13", "R1 voltages 13", "R2 voltages 13"}));

  log.clear();
  // The voltages are still switched on, but live values are left out of a paint while an edit is
  // under way.
  doc.m_nEditKind = 2;  // drawing a wire
  (void)s.Grab();
  EXPECT_TRUE(log.empty());

  doc.m_nEditKind = 4;
  doc.showNodeVoltages = 0;
  doc.showPower = 1;
  doc.m_stateDisplayed[4] = 1;
  for (const int mode : {1, 0, 2}) {
    log.clear();
    doc.m_nCircuitMode = mode;
    (void)s.Grab();
    // In mode 1 the three parts draw their power once each; in modes 0 and 2 none does.
    EXPECT_EQ(log.size(), mode == 1 ? 3u : 0u) << mode;
  }
  // The modes that hide the power leave its displayed state set, so the setting is not lost by
  // changing the mode.
  EXPECT_EQ(doc.m_stateDisplayed[4], 1);
}

}  // namespace
}  // namespace skemora

namespace skemora {
namespace {

// Slots can be empty, so the occupied ones are counted instead of taking the length of the slot
// list.
int CountListed(const CMyObArray& list) {
  int n = 0;
  for (const CElementInList* e : list.Slots())
    if (e) ++n;
  return n;
}

// A box part at (800, 800) whose pins, at (800, 848) and (992, 848), sit on vertices wired
// 192 units further out.
struct WiredBox {
  explicit WiredBox(CCktDoc& d) : doc(d), w(d) {
    part = testing::PlaceBox(doc, CPoint{800, 800});
    // The pins need vertices before wires can be hung on them. The outer ends follow from the
    // pins: 800 - 192 = 608 and 992 + 192 = 1184.
    part->AttachPinVertices(&doc);
    left = part->GetExtPin(0)->GetVertex();
    right = part->GetExtPin(1)->GetVertex();
    w.Segment(w.Vertex(608, 848), left);
    w.Segment(right, w.Vertex(1184, 848));
  }
  CCktDoc& doc;
  Wiring w;
  CPart* part;
  CVertex* left;
  CVertex* right;
};

// Runs the same move twice, with the part alone selected and with the vertices at its pins
// selected too. In the second run the pins keep their vertices and nothing is recorded.
TEST_F(CircuitViewTest, APartCutLooseForAMoveGetsStretchSegmentsFromTheVerticesThatStay) {
  for (const bool verticesToo : {false, true}) {
    ViewHost h;
    CCktDoc& doc = *h.doc();
    WiredBox box(doc);
    ASSERT_EQ(box.left->GetLocation(), (CPoint{800, 848}));
    doc.AddDirtyPart(box.part);
    if (verticesToo) {
      doc.AddDirtyVertex(box.left);
      doc.AddDirtyVertex(box.right);
    }
    Recording r(doc);
    h.view->DetachSelectionForMove();
    if (verticesToo) {
      // The wires attached to the selected vertices stretch: nothing is added.
      EXPECT_EQ(CountListed(doc.segments), 2);
      EXPECT_EQ(box.part->GetExtPin(0)->GetVertex(), box.left);
      EXPECT_EQ(r.command.GetCount(), 0u);
    } else {
      // Two segments were there, and each of the two pins adds one between its old vertex and its
      // new one.
      EXPECT_EQ(CountListed(doc.segments), 4);
      for (int pin = 0; pin < 2; ++pin) {
        CVertex* moving = box.part->GetExtPin(pin)->GetVertex();
        CVertex* stays = pin == 0 ? box.left : box.right;
        ASSERT_NE(moving, stays);
        // The new vertex starts at the same place as the old one, so the stretch segment has no
        // length until the part moves.
        EXPECT_EQ(moving->GetLocation(), stays->GetLocation());
        EXPECT_EQ(moving->GetMark(), 1);
        EXPECT_EQ(stays->GetMark(), 0);
        ASSERT_EQ(moving->GetSegmentCount(), 1);
        const CSegment* stretch = moving->GetSegments()[0];
        EXPECT_TRUE(stretch->GetVertex(0) == stays || stretch->GetVertex(1) == stays);
        // The pin's connection has gone over to the moving vertex: none is left at the old one,
        // and exactly one is at the new.
        EXPECT_EQ(stays->GetConnectionCount(), 0);
        EXPECT_EQ(moving->GetConnectionCount(), 1);
      }
      EXPECT_GT(r.command.GetCount(), 0u);
    }
    doc.ClearDirtyLists();
  }
}

// With everything moving together there is no vertex left behind to stretch from, so the counts of
// vertices and segments must not change.
TEST_F(CircuitViewTest, EverythingSelectedIsMovedWithoutCuttingAnything) {
  ViewHost h;
  CCktDoc& doc = *h.doc();
  WiredBox box(doc);
  h.view->RedrawDirty();
  // The loops below select whatever SelectAll may have left unmarked, so the condition asserted
  // afterwards does not depend on what that call covers.
  doc.SelectAll();
  for (CElementInList* e : doc.segments.Slots())
    if (e && !e->GetMark()) doc.AddDirtySegment(static_cast<CSegment*>(e));
  for (CElementInList* e : doc.vertices.Slots())
    if (e && !e->GetMark()) doc.AddDirtyVertex(static_cast<CVertex*>(e));
  if (!box.part->GetMark()) doc.AddDirtyPart(box.part);
  ASSERT_TRUE(IsEverythingSelected(doc));
  const int vertices = CountListed(doc.vertices);
  h.view->DetachSelectionForMove();
  EXPECT_EQ(CountListed(doc.vertices), vertices);
  EXPECT_EQ(CountListed(doc.segments), 2);
}

class ProbeTestBehavior : public CBehavior {
 public:
  // Being a probe is all that sets this behaviour apart; the test asserts below that the part
  // passes the answer on.
  bool IsProbe() const override { return true; }
};

// A probe is treated differently from an ordinary part. Even with its node selected it gets a
// vertex of its own, without a stretch segment, and the node drops out of the selection, so moving
// the probe does not drag the wire along.
TEST_F(CircuitViewTest, ALoneProbeLeavesItsNodeAsItWas) {
  ViewHost h;
  CCktDoc& doc = *h.doc();
  Wiring w(doc);
  testing::PlaceBox(doc, CPoint{4000, 4000});  // for the symbol
  CPart* probe = testing::PlaceNamedPart(doc, new CPart(&doc), "P1", "box", CPoint{800, 800},
                                         new ProbeTestBehavior, {"a", "b"});
  probe->AttachPinVertices(&doc);
  CVertex* node = probe->GetExtPin(0)->GetVertex();
  CSegment* wire = w.Segment(w.Vertex(608, 848), node);
  ASSERT_TRUE(probe->IsProbe());
  doc.AddDirtyPart(probe);
  doc.AddDirtyVertex(node);
  const int segments = CountListed(doc.segments);
  h.view->DetachSelectionForMove();
  CVertex* own = probe->GetExtPin(0)->GetVertex();
  ASSERT_NE(own, node);
  EXPECT_EQ(own->GetLocation(), node->GetLocation());
  EXPECT_EQ(own->GetMark(), 1);
  EXPECT_EQ(own->GetConnectionCount(), 1);
  EXPECT_EQ(own->GetSegmentCount(), 0);
  // The node keeps its wire, is no longer selected and holds no pin of the probe.
  EXPECT_EQ(node->GetMark(), 0);
  EXPECT_EQ(node->GetSegments(), std::vector<CSegment*>{wire});
  EXPECT_EQ(node->GetConnectionCount(), 0);
  EXPECT_EQ(doc.vertices.IndexOf(node) >= 0, true);
  // The unchanged count shows that the probe leaves without a wire between it and the node.
  EXPECT_EQ(CountListed(doc.segments), segments);
  EXPECT_EQ(doc.m_dirtyVertices.IndexOf(node), -1);
  doc.ClearDirtyLists();
}

// The points a, the pin and c lie on one line at y = 848, with x at 608, 800 and 896. Once the pin
// lets go, its vertex has no further use, and the two segments become one from a to c.
TEST_F(CircuitViewTest, APartLeavingItsWiresMergesTheStraightWireThroughItsPin) {
  ViewHost h;
  CCktDoc& doc = *h.doc();
  Wiring w(doc);
  CPart* part = testing::PlaceBox(doc, CPoint{800, 800});
  part->AttachPinVertices(&doc);
  CVertex* through = part->GetExtPin(0)->GetVertex();
  CVertex* far = part->GetExtPin(1)->GetVertex();
  CVertex* a = w.Vertex(608, 848);
  CVertex* c = w.Vertex(896, 848);
  w.Segment(a, through);
  w.Segment(through, c);
  Recording r(doc);
  DetachPartFromWires(doc, *part);
  // Both pins are left without a vertex, so code that runs after this has to expect null from
  // GetVertex.
  EXPECT_EQ(part->GetExtPin(0)->GetVertex(), nullptr);
  EXPECT_EQ(part->GetExtPin(1)->GetVertex(), nullptr);
  EXPECT_EQ(doc.vertices.IndexOf(far), -1);  // it held only the pin
  EXPECT_EQ(doc.vertices.IndexOf(through), -1);
  ASSERT_EQ(CountListed(doc.segments), 1);
  EXPECT_EQ(a->GetSegmentCount(), 1);
  EXPECT_EQ(c->GetSegmentCount(), 1);
  // Finding the same segment at both ends proves that it joins a to c directly.
  EXPECT_EQ(a->GetSegments()[0], c->GetSegments()[0]);
  EXPECT_GT(r.command.GetCount(), 0u);
}

}  // namespace
}  // namespace skemora

namespace skemora {
namespace {

// Here both wires reach the pin from the same side, a from 608 and c from 704, and so overlap.
// After the delete one segment is left between a and c, and the pin's vertex is gone.
TEST_F(CircuitViewTest, DeletingAPartMergesTheStraightWireThroughItsPin) {
  ViewHost h;
  CCktDoc& doc = *h.doc();
  Wiring w(doc);
  CPart* part = testing::PlaceBox(doc, CPoint{800, 800});
  part->AttachPinVertices(&doc);
  CVertex* through = part->GetExtPin(0)->GetVertex();
  CVertex* a = w.Vertex(608, 848);
  CVertex* c = w.Vertex(704, 848);
  w.Segment(a, through);
  w.Segment(c, through);
  doc.AddDirtyPart(part);
  doc.OpenUndoCommand("Delete");
  h.events.clear();
  h.view->DeleteSelection(true, nullptr);
  EXPECT_EQ(CountListed(doc.parts), 0);
  ASSERT_EQ(CountListed(doc.segments), 1);
  EXPECT_EQ(a->GetSegments(), c->GetSegments());
  EXPECT_EQ(doc.vertices.IndexOf(through), -1);
  // This is the complete list of events, so a delete of one part must report that part and nothing
  // else.
  EXPECT_EQ(h.events, std::vector<std::string>{"NotifyRemovePart 88 R1"});
  // The map of names uses lower-case keys, hence "r1" for the part R1.
  EXPECT_EQ(doc.m_partNameMap.count("r1"), 0u);
  EXPECT_TRUE(doc.IsModified());
  EXPECT_EQ(doc.m_bWiresDirty, 1);
  EXPECT_EQ(CountListed(doc.m_dirtyParts), 0);
}

// The circuit text serves as a picture of the whole document. One delete takes out a part, a
// segment, a vertex and a text, and one undo has to give back exactly the same text.
TEST_F(CircuitViewTest, OneUndoOfADeleteBringsTheCircuitBack) {
  ViewHost h;
  CCktDoc& doc = *h.doc();
  WiredBox box(doc);
  CPart* second = testing::PlaceNamedPart(doc, new CPart(&doc), "R2", "box", CPoint{2400, 800},
                                          testing::DeviceBehavior("RESISTOR"), {"a", "b"});
  second->AttachPinVertices(&doc);
  Wiring(doc).Segment(box.right, second->GetExtPin(0)->GetVertex());
  auto* note = new CLetter(&doc);
  note->text = "input";
  note->bounds = CRect{96, 96, 400, 140};
  note->AddToList(doc.textFields);
  // Finishing an edit before both texts are taken puts the circuit in the same settled state each
  // time, so a difference can come only from the delete and its undo.
  h.view->FinishEdit(false);
  const std::string before = doc.WriteCircuitText();

  doc.AddDirtyPart(box.part);
  doc.AddDirtySegment(box.right->GetSegments()[0]);
  doc.AddDirtyVertex(box.right);
  doc.AddDirtyText(note);
  doc.OpenUndoCommand("Delete");
  h.view->DeleteSelection(true, nullptr);
  EXPECT_EQ(CountListed(doc.parts), 1);
  EXPECT_EQ(CountListed(doc.textFields), 0);
  // Guards the final comparison: if the delete had done nothing, the texts would agree without any
  // undo.
  EXPECT_NE(doc.WriteCircuitText(), before);
  doc.Undo();
  h.view->FinishEdit(false);
  EXPECT_EQ(doc.WriteCircuitText(), before);
  EXPECT_EQ(CountListed(doc.parts), 2);
}

TEST_F(CircuitViewTest, DeletingTheLastPartOfAnInstanceTakesTheInstanceAndUndoBringsItBack) {
  ViewHost h;
  CCktDoc& doc = *h.doc();
  testing::AddSymbol(doc, "NAND", {"A", "B", "Y"});
  auto* dip = new CPackage;
  dip->m_name = "DIP14";
  dip->m_nPins = 14;
  // This is the test's own reference, given up after SetFootprint has been handed the package.
  dip->Retain();
  auto* u1 = new CPartPackage;
  u1->SetTitle("U1");
  u1->m_refPrefix = "U";
  u1->m_deviceTitle = "7400";
  // One group of four sections begins at slot 0, and the four zeros mark each slot as free.
  u1->m_groupTitles = {"7400"};
  u1->m_groupStarts = {0};
  u1->m_groupCounts = {4};
  u1->m_slotsInUse.assign(4, 0);
  u1->SetFootprint(dip);
  dip->Release();
  auto pin = std::make_unique<CPackagePin>("A.A", "1");
  pin->m_partPinName = "A";
  pin->m_group = "A";
  u1->AddPackagePin(std::move(pin));
  doc.AddDevice(u1);
  CPart* gate = testing::PlaceNamedPart(doc, new CPart(&doc), "G1", "NAND", CPoint{0, 0},
                                        testing::DeviceBehavior("RESISTOR"), {"A", "B", "Y"});
  gate->m_parttitle = "7400";
  gate->m_devtitle = "7400";
  gate->m_partsPerPkg = 4;
  gate->AttachPinVertices(&doc);
  // With all slots free the gate goes into the first section, which the next line checks by its
  // letter.
  u1->AddPart(*gate, -1);
  ASSERT_EQ(gate->m_sectionLetter, "A");
  const std::string before = doc.WriteCircuitText();

  doc.AddDirtyPart(gate);
  doc.OpenUndoCommand("Delete");
  h.view->DeleteSelection(true, nullptr);
  EXPECT_EQ(doc.FindPartPackage("U1"), nullptr);
  EXPECT_EQ(CountListed(doc.partPackages), 0);
  // Looks through the undo command for records that restore an instance. There must be exactly
  // one, since two would bring the instance back twice.
  int instanceRecords = 0;
  for (std::size_t i = 0; i < doc.GetUndoCommand()->GetCount(); ++i)
    if (dynamic_cast<CUndoAddPartPackage*>(doc.GetUndoCommand()->GetAt(i))) ++instanceRecords;
  EXPECT_EQ(instanceRecords, 1);

  doc.Undo();
  // The instance and the part are looked up afresh after the undo, so the test does not depend on
  // the pointers from before the delete.
  auto* back = dynamic_cast<CPartPackage*>(doc.FindPartPackage("U1"));
  ASSERT_NE(back, nullptr);
  ASSERT_EQ(CountListed(doc.parts), 1);
  auto* restored = static_cast<CPart*>(doc.parts.GetAt(0));
  EXPECT_EQ(restored->GetRefName(), "G1");
  EXPECT_EQ(restored->m_partPackage, back);
  EXPECT_EQ(restored->m_sectionLetter, "A");
  EXPECT_EQ(doc.WriteCircuitText(), before);
}

// Passing a list turns the delete into a cut: the objects leave the document but go on living in
// that list, parts ahead of texts.
TEST_F(CircuitViewTest, ACutMovesThePartsAndTextsIntoItsList) {
  ViewHost h;
  CCktDoc& doc = *h.doc();
  CPart* part = testing::PlaceBox(doc, CPoint{800, 800});
  auto* note = new CLetter(&doc);
  note->text = "n";
  note->AddToList(doc.textFields);
  doc.AddDirtyPart(part);
  doc.AddDirtyText(note);
  CMyObArray scrap;
  h.view->DeleteSelection(true, &scrap);  // no command open: nothing recorded
  EXPECT_EQ(CountListed(doc.parts), 0);
  EXPECT_EQ(CountListed(doc.textFields), 0);
  EXPECT_EQ(scrap.IndexOf(part), 0);
  EXPECT_EQ(scrap.IndexOf(note), 1);
  EXPECT_EQ(part->GetMark(), 0);
  // The list is now the one place that holds the cut objects, so the test deletes them through it.
  scrap.DeleteAll();
}

}  // namespace
}  // namespace skemora

namespace skemora {
namespace {

// The band is drawn by inverting, so a second call with the same size takes it off again. The part
// under it makes sure that the sheet is restored where there is ink as well.
TEST_F(CircuitViewTest, ARubberBandDrawnTwiceLeavesTheSheetAsItWas) {
  SheetView s;
  s.view->SetZoom(0.125);
  testing::PlaceBox(*s.doc(), CPoint{1200, 1000});  // under the band
  const QImage before = s.Grab();
  s.doc()->SetDragAnchor(800, 800);
  // The two numbers are a width and a height from the anchor at (800, 800). The far corner is
  // (1600, 1200), which is pixel (200, 150).
  s.view->DrawRubberBandRect(800, 400);
  const QImage banded = s.Grab();
  EXPECT_NE(banded, before);
  // The band's edges at pixels (100, 100)-(200, 150), dotted: some dark, some white pixels.
  int dark = 0;
  // The top edge has 101 pixels. A solid line would darken nearly all of them and a missing one
  // hardly any, so a count between the two limits means dots.
  for (int x = 100; x <= 200; ++x)
    if (qGray(banded.pixel(x, 100)) < 100) ++dark;
  EXPECT_GT(dark, 20);
  EXPECT_LT(dark, 90);
  EXPECT_EQ(banded.copy(QRect(0, 0, 90, 300)), before.copy(QRect(0, 0, 90, 300)));
  s.view->DrawRubberBandRect(800, 400);
  EXPECT_TRUE(s.view->GetXorFigures().empty());
  EXPECT_EQ(s.Grab(), before);
}

TEST_F(CircuitViewTest, TheWireRubberLineRunsFromTheAnchorInTheSelectionColour) {
  SheetView s;
  s.doc()->showGrid = 0;
  s.view->SetZoom(0.125);
  s.doc()->SetDragAnchor(800, 800);
  // A line that ends at its anchor has no length, so no figure is kept for it.
  s.view->DrawWireRubberLine(800, 800);  // at the anchor: nothing
  EXPECT_TRUE(s.view->GetXorFigures().empty());
  s.view->DrawWireRubberLine(2400, 800);
  const QImage line = s.Grab();
  const std::uint32_t c = HighlightColour(s.doc()->m_segmentColor);
  // The colour value holds red in its lowest byte and blue in its third, the reverse of a QRgb, so
  // the bytes are taken apart and put together again.
  EXPECT_EQ(line.pixel(200, 100) & 0xFFFFFF,
            qRgb(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF) & 0xFFFFFF);
  EXPECT_EQ(line.pixel(200, 110) & 0xFFFFFF, 0xFFFFFFu);
  // Off the sheet's foot the line is held on it.
  s.view->DrawWireRubberLine(2400, 800);
  s.view->DrawWireRubberLine(800, 200000);
  // The line drawn before was taken off by repeating it, so the single figure here is the new one.
  // Its end at y = 200000 is held at 80000.
  ASSERT_EQ(s.view->GetXorFigures().size(), 1u);
  EXPECT_EQ(s.view->GetXorFigures()[0].lines[0].p2(), QPoint(800, 80000));
}

// Vertex a is the end of a wire to an unselected vertex and of a selected segment, so the outline
// has to hold both kinds of line without drawing a-b a second time from its ends.
TEST_F(CircuitViewTest, TheDragOutlineDrawsTheSelectionAndItsStretchedWires) {
  SheetView s;
  s.view->SetZoom(0.125);
  CCktDoc& doc = *s.doc();
  Wiring w(doc);
  CVertex* a = w.Vertex(800, 800);
  CVertex* b = w.Vertex(1600, 800);
  CVertex* c = w.Vertex(800, 1600);
  CSegment* ab = w.Segment(a, b);
  w.Segment(a, c);
  doc.AddDirtyVertex(a);
  doc.AddDirtyVertex(b);
  doc.AddDirtySegment(ab);
  const QImage before = s.Grab();
  s.view->DrawDragOutline();
  ASSERT_EQ(s.view->GetXorFigures().size(), 1u);
  // a's line to c (unselected), then the selected segment a-b, drawn once as a segment.
  EXPECT_EQ(s.view->GetXorFigures()[0].lines,
            (std::vector<QLine>{QLine(800, 800, 800, 1600), QLine(800, 800, 1600, 800)}));
  s.view->DrawDragOutline();
  EXPECT_EQ(s.Grab(), before);
  doc.ClearDirtyLists();
}

}  // namespace
}  // namespace skemora

namespace skemora {
namespace {

// The key is tried in three states: with nothing picked, with a part picked while a wire is being
// drawn, and with a part picked while idle. Only the last may delete and leave an undo command.
TEST_F(CircuitViewTest, TheDeleteKeyDeletesTheSelectionAsOneUndoableCommand) {
  ViewHost h;
  CCktDoc& doc = *h.doc();
  WiredBox box(doc);
  h.view->FinishEdit(false);
  const std::string before = doc.WriteCircuitText();
  QApplication::setActiveWindow(&h.control);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&h.control));
  h.view->setFocus();

  QTest::keyClick(h.view, Qt::Key_Delete);  // nothing picked: nothing happens
  EXPECT_TRUE(doc.m_undoStack.empty());

  doc.AddDirtyPart(box.part);
  doc.m_nEditKind = 2;  // drawing a wire
  QTest::keyClick(h.view, Qt::Key_Delete);
  EXPECT_TRUE(doc.m_undoStack.empty());
  EXPECT_EQ(CountListed(doc.parts), 1);

  doc.m_nEditKind = 4;
  std::unique_ptr<QMenu> menu(h.view->BuildMenu(568, h.view));
  // The menu entry must agree with the key: enabled while a part is picked, and disabled again
  // once the delete has emptied the selection.
  EXPECT_TRUE(ActionOf(*menu, 40045)->isEnabled());
  QTest::keyClick(h.view, Qt::Key_Delete);
  EXPECT_EQ(CountListed(doc.parts), 0);
  ASSERT_EQ(doc.m_undoStack.size(), 1u);
  EXPECT_EQ(doc.m_undoStack.back()->GetName(), "Delete");
  EXPECT_FALSE(h.view->IsCommandEnabled(40045));
  doc.Undo();
  h.view->FinishEdit(false);
  EXPECT_EQ(doc.WriteCircuitText(), before);
}

}  // namespace
}  // namespace skemora

namespace skemora {
namespace {

// Pin positions on the part are three times those in the symbol: (32, 32) becomes (96, 96) and (0,
// 16) becomes (0, 48). Replacing the symbol alone does not move them; RefreshPartPins has to be
// called for the part.
TEST_F(CircuitViewTest, APartsPinsFollowItsReplacedSymbol) {
  ViewHost h;
  CCktDoc& doc = *h.doc();
  CPart* part = testing::PlaceBox(doc, CPoint{800, 800});
  ASSERT_EQ(part->GetExtPin(1)->GetLocation(), (CPoint{192, 48}));
  // The box's symbol again, its second pin moved to the bottom edge.
  CSymbol symbol;
  symbol.SetTitle("box");
  symbol.InsertGraphicObject(-1, new TRectangle(0, 0, 64, 32));
  for (int k = 0; k < 2; ++k) {
    auto* pin = new CPin(k ? "b" : "a");
    pin->SetLocation(k ? 32 : 0, k ? 32 : 16);
    symbol.InsertGraphicObject(-1, pin);
  }
  doc.ReplaceSymbol(symbol);
  EXPECT_EQ(part->GetExtPin(1)->GetLocation(), (CPoint{192, 48}));  // not yet
  RefreshPartPins(*part);
  EXPECT_EQ(part->GetExtPin(1)->GetLocation(), (CPoint{96, 96}));
  EXPECT_EQ(part->GetExtPin(0)->GetLocation(), (CPoint{0, 48}));

  part->m_symbolname = "missing";
  RefreshPartPins(*part);  // no symbol: the pins stay
  EXPECT_EQ(part->GetExtPin(1)->GetLocation(), (CPoint{96, 96}));
}

// A request names a symbol by index or by name. With neither, nobody is asked, and an empty answer
// fires no event, yet the request is cleared in all four cases.
TEST_F(CircuitViewTest, APaintAnswersThePendingSymbolRequestOnce) {
  struct Case {
    int index;
    std::string name;
    std::vector<std::string> asked, events;
  };
  const Case cases[] = {
      {-1, "", {}, {}},
      {-1, "RES", {"-1:RES"}, {"ReturnRequestedSymbol 99 (symbol RES)"}},
      {4, "", {"4:"}, {"ReturnRequestedSymbol 99 (symbol 4)"}},
      {-1, "missing", {"-1:missing"}, {}},
  };
  for (const Case& c : cases) {
    ViewHost h;
    std::vector<std::string> asked;
    ViewModule().requestedSymbolText = [&](int index, const std::string& name) {
      asked.push_back(std::to_string(index) + ":" + name);
      if (name == "missing") return std::string();
      return "(symbol " + (name.empty() ? std::to_string(index) : name) + ")";
    };
    h.doc()->m_symbolRequest = CCktDoc::SymbolRequest{true, c.index, c.name};
    h.events.clear();
    // The first grab answers the request and clears it, so the second finds nothing pending and
    // must not ask again.
    h.view->viewport()->grab();
    h.view->viewport()->grab();
    EXPECT_EQ(asked, c.asked) << c.name;
    std::vector<std::string> answers;
    // A paint may come with other events, so the answers are picked out by the start of their
    // name.
    for (const std::string& e : h.events)
      if (e.rfind("ReturnRequestedSymbol", 0) == 0) answers.push_back(e);
    EXPECT_EQ(answers, c.events) << c.name;
    EXPECT_FALSE(h.doc()->m_symbolRequest.pending);
    EXPECT_EQ(h.doc()->m_symbolRequest.index, -1);
    EXPECT_TRUE(h.doc()->m_symbolRequest.name.empty());
    // The callback refers to the list local to this pass, so it is taken out before that list goes
    // out of scope.
    ViewModule().requestedSymbolText = nullptr;
  }
}

}  // namespace
}  // namespace skemora
