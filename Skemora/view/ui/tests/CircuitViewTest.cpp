// The circuit view widget offscreen: its mapping, zoom, scroll sizes and bars, wheel and keys
// through real events, and the view the hosting's template makes with the view maker.
#include "skemora/CircuitView.h"

#include <gtest/gtest.h>

#include <QContextMenuEvent>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

#include <memory>
#include <string>
#include <vector>

#include "platform/Settings.h"
#include "platform/TestSupport.h"
#include "platform/WidgetTestSupport.h"
#include "skemora/CCktDoc.h"
#include "skemora/DocumentContext.h"
#include "skemora/DocumentHosting.h"
#include "skemora/testing/BoxPart.h"
#include "skemora/CLetter.h"
#include "skemora/CVertex.h"

namespace skemora {
namespace {

using platform::testing::WidgetApp;

// A control of the hosting whose template makes this view; the events it fires recorded.
struct HostedView {
  HostedView() {
    auto docTemplate = std::make_unique<CControlDocTemplate>();
    docTemplate->viewMaker = &CCircuitView::Make;
    control.SetDocTemplate(std::move(docTemplate));
    control.onEvent = [this](const std::string& name, int id, const std::vector<std::string>& a) {
      events.push_back(name + " " + std::to_string(id) + (a.empty() ? "" : " " + a[0]));
    };
    control.resize(600, 400);
    control.show();
    control.CreateWindowContents();
    view = qobject_cast<CCircuitView*>(control.GetFrame()->GetView());
  }
  // The viewport made exactly this size.
  void SetViewport(int w, int h) {
    for (int i = 0; i < 3; ++i)
      view->resize(view->size() + (QSize(w, h) - view->viewport()->size()));
  }
  CCktDoc* doc() const { return view->GetDocument(); }

  CActiveXDocControl control;
  CCircuitView* view = nullptr;
  std::vector<std::string> events;
};

class CircuitViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WidgetApp();
    DocContext().settings =
        LoadControlSettings(platform::Settings(platform::testing::TempDir() + "/v.ini"));
  }
};

TEST_F(CircuitViewTest, TheTemplatesViewMakerGivesTheFrameThisView) {
  HostedView h;
  ASSERT_NE(h.view, nullptr);
  EXPECT_EQ(h.doc()->GetCktView(), static_cast<CCktView*>(h.view));
  EXPECT_EQ(h.doc()->m_pViewSeam, static_cast<ViewSeam*>(h.view));
  EXPECT_EQ(&h.control.GetFrame()->GetView()->View(), static_cast<CCktView*>(h.view));
}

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

  doc.showBorder = 1;
  m = view.OnPrepareDC();
  EXPECT_EQ(m.windowOrigin, QPoint(-144, -144));
  EXPECT_EQ(m.ToDevice(CPoint{0, 0}), QPoint(18, 18));

  view.SetZoom(1.0);
  m = view.OnPrepareDC();
  EXPECT_EQ(m.windowExtent, 1000);
  EXPECT_EQ(m.viewportExtent, 1000);
}

TEST_F(CircuitViewTest, ScrollSizesAndBarsFromTheViewport) {
  HostedView h;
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

  h.view->ScrollToPosition(20000, -5);
  EXPECT_EQ(h.view->GetScrollPosition(), QPoint(9000, 0));
  // The viewport origin follows the scroll position: one scroll unit per pixel at 100 %.
  EXPECT_EQ(h.view->OnPrepareDC().viewportOrigin, QPoint(-9000, 0));

  h.view->SetZoom(1.0);
  h.SetViewport(5, 100);
  EXPECT_EQ(h.view->GetPageSize().width(), 1);
  EXPECT_EQ(h.view->GetLineSize().width(), 1);
}

TEST_F(CircuitViewTest, ALineStepOfTheBarMakesTheDocumentTheActiveProject) {
  HostedView h;
  h.doc()->SetTitle("amp");
  h.events.clear();
  h.view->horizontalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
  EXPECT_EQ(h.events, (std::vector<std::string>{"SetActiveProject 83 amp"}));
  EXPECT_EQ(h.view->GetScrollPosition().x(), h.view->GetLineSize().width());
}

void Wheel(QWidget* target, int delta, Qt::KeyboardModifiers keys) {
  const QPointF at(target->width() / 2.0, target->height() / 2.0);
  QWheelEvent event(at, target->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, keys,
                    Qt::NoScrollPhase, false);
  QApplication::sendEvent(target, &event);
}

TEST_F(CircuitViewTest, ShiftWheelZoomsAboutTheCentre) {
  struct Case {
    int delta;
    double zoom;
  };
  for (const Case c : {Case{120, 0.1375}, Case{-120, 0.1125}}) {
    HostedView h;
    h.view->SetZoom(0.125);
    h.SetViewport(1000, 800);
    h.view->ScrollToPosition(3000, 2000);
    const QPoint middle(500, 400);
    const CPoint centre = h.view->OnPrepareDC().ToLogical(middle);

    Wheel(h.view->viewport(), c.delta, Qt::ShiftModifier);
    EXPECT_NEAR(h.doc()->zoomFactor, c.zoom, 1e-12) << c.delta;
    EXPECT_NEAR(DocContext().settings.zoomFactor, c.zoom, 1e-12);
    const QPoint now = h.view->OnPrepareDC().ToDevice(centre);
    const double unit = 8 * c.zoom;  // pixels per scroll unit
    EXPECT_LE(std::abs(now.x() - middle.x()), unit) << c.delta;
    EXPECT_LE(std::abs(now.y() - middle.y()), unit) << c.delta;
  }
}

TEST_F(CircuitViewTest, ControlWheelScrollsSideways) {
  HostedView h;
  h.view->SetZoom(0.125);
  h.SetViewport(1000, 800);
  h.view->ScrollToPosition(500, 500);
  Wheel(h.view->viewport(), -120, Qt::ControlModifier);
  EXPECT_EQ(h.view->GetScrollPosition(), QPoint(620, 500));
  Wheel(h.view->viewport(), 120, Qt::ControlModifier);
  EXPECT_EQ(h.view->GetScrollPosition(), QPoint(500, 500));
}

TEST_F(CircuitViewTest, ArrowKeysScrollALineOnlyWhileIdle) {
  HostedView h;
  h.view->SetZoom(0.125);
  h.SetViewport(1000, 800);
  h.doc()->m_nEditKind = 4;
  QTest::keyClick(h.view, Qt::Key_Right);
  EXPECT_EQ(h.view->GetScrollPosition(), QPoint(100, 0));
  QTest::keyClick(h.view, Qt::Key_Down);
  EXPECT_EQ(h.view->GetScrollPosition(), QPoint(100, 80));
  QTest::keyClick(h.view, Qt::Key_Left);
  EXPECT_EQ(h.view->GetScrollPosition(), QPoint(0, 80));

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
  QRect box;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if ((image.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF) box |= QRect(x, y, 1, 1);
  return box;
}

TEST_F(CircuitViewTest, APlacedPartIsDrawnWhereTheMappingPutsItAtEachZoom) {
  HostedView h;
  h.doc()->showBorder = 0;
  CPart* part = testing::PlaceBox(*h.doc(), CPoint{800, 800});
  h.SetViewport(400, 300);
  const CRect bounds = part->GetSymbolBounds();
  for (const double zoom : {0.125, 0.25}) {
    h.view->SetZoom(zoom);
    h.view->ScrollToPosition(0, 0);
    const QImage image = h.view->viewport()->grab().toImage();
    const CRect expected = h.view->ToDevice(bounds);
    const QRect ink = InkBounds(image);
    // The rectangle's outline, its pen one pixel wide either side of the mapped edges.
    const QRect mapped(QPoint(expected.left, expected.top),
                       QPoint(expected.right - 1, expected.bottom - 1));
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
  explicit PaintWatch(QWidget* target) { target->installEventFilter(this); }
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) painted |= static_cast<QPaintEvent*>(event)->region();
    return false;
  }
  QRegion painted;
};

// A shown view at 100 % without the border, with its paints settled and then watched.
struct WatchedView : HostedView {
  WatchedView() {
    doc()->showBorder = 0;
    view->SetZoom(0.125);
    SetViewport(400, 300);
    (void)QTest::qWaitForWindowExposed(&control);
    QApplication::processEvents();
    watch = std::make_unique<PaintWatch>(view->viewport());
  }
  QRegion Painted() {
    QApplication::processEvents();
    return watch->painted;
  }
  std::unique_ptr<PaintWatch> watch;
};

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
  EXPECT_EQ(vertex->GetMark(), 1);
  EXPECT_EQ(vertex->GetRefCount(), 2);
  // (800, 800) grown by 4 and 1, then by 3 / Z = 24 logical units: (771, 771)-(829, 829),
  // pixels 96..103 at 100 %.
  w.view->RedrawDirty();
  EXPECT_EQ(w.Painted(), QRegion(QRect(QPoint(96, 96), QPoint(103, 103))));
  EXPECT_EQ(vertex->GetMark(), 0);
  EXPECT_EQ(vertex->GetRefCount(), 1);
  EXPECT_EQ(w.doc()->m_dirtyVertices.GetSize(), 0);
  vertex->Release();
}

TEST_F(CircuitViewTest, DirtyFreeTextsAloneStillInvalidateAndLeaveTheirList) {
  WatchedView w;
  auto* text = new CLetter;
  text->bounds = CRect{800, 400, 1600, 800};
  w.doc()->AddDirtyText(text);
  EXPECT_EQ(w.view->GetDirtyBounds({}), (CRect{796, 396, 1604, 804}));
  EXPECT_EQ(w.view->GetDirtyBoundsWithoutTexts({}), (CRect{-4, -4, 4, 4}));
  w.view->RedrawDirty();
  EXPECT_TRUE(w.Painted().boundingRect().contains(QRect(QPoint(100, 50), QPoint(199, 99))));
  EXPECT_EQ(w.doc()->m_dirtyTexts.GetSize(), 0);
  EXPECT_EQ(text->GetMark(), 0);
  delete text;
}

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
    HostedView h;
    if (c.analogPart) testing::PlaceBox(*h.doc(), CPoint{800, 800});
    auto* vertex = new CVertex(400, 400);
    vertex->Retain();
    h.doc()->AddDirtyVertex(vertex);
    h.doc()->m_nEditKind = 2;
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

TEST_F(CircuitViewTest, AutosaveTimersStartAtTheInitialUpdateAndHandOverToTimer13) {
  HostedView h;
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
  h.doc()->m_bAutosaveRequested = false;
  h.view->OnTimer(14);
  EXPECT_FALSE(h.doc()->m_bAutosaveRequested);
  h.view->OnTimer(13);
  EXPECT_TRUE(h.doc()->m_bAutosaveRequested);
}

TEST_F(CircuitViewTest, TheLogicStepTimerRunsInADigitalCircuitOnly) {
  {
    HostedView h;  // empty: a neutral circuit
    h.doc()->m_logicRunSpeed = 1;
    h.doc()->m_nEditKind = 4;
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
    HostedView h;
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
struct MenuView : HostedView {
  MenuView() {
    doc()->showBorder = 0;
    view->SetZoom(0.125);
    SetViewport(400, 300);
    (void)QTest::qWaitForWindowExposed(&control);
    view->showMenu = [this](int menu, QPoint) { menus.push_back(menu); };
  }
  // A right click at the logical point: the button, and the context-menu event the window
  // system makes of it.
  void RightClick(CPoint at) {
    const QPoint pixel = view->OnPrepareDC().ToDevice(at);
    QTest::mouseClick(view->viewport(), Qt::RightButton, Qt::NoModifier, pixel);
    QContextMenuEvent event(QContextMenuEvent::Mouse, pixel, view->viewport()->mapToGlobal(pixel));
    QApplication::sendEvent(view->viewport(), &event);
  }
  std::vector<int> menus;
};

TEST_F(CircuitViewTest, ARightClickAsksForTheMenuOfWhatLiesThere) {
  {
    MenuView m;
    CPart* part = testing::PlaceBox(*m.doc(), CPoint{800, 800});
    m.events.clear();
    m.RightClick(CPoint{880, 840});
    EXPECT_EQ(m.menus, std::vector<int>{568});
    EXPECT_EQ(part->GetMark(), 1);
    EXPECT_EQ(m.doc()->m_dirtyParts.IndexOf(part), 0);
    EXPECT_EQ(m.events.back(), "NotifyDirtyMenus 95");
    EXPECT_EQ(m.doc()->GetLastClickPoint(), (CPoint{880, 840}));
    EXPECT_EQ(m.doc()->GetCurrentPoint(), (CPoint{880, 840}));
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
