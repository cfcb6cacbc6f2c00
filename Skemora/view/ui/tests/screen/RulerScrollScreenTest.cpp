// The ruler strips of a bordered sheet on a real X display (a virtual one started by
// xvfb-run): a scroll that moves the drawing any way leaves no copy of a strip in the drawing
// and no drawing in a strip, so what the screen shows after it is what a full repaint shows.
#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QTest>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/Settings.h"
#include "platform/TestSupport.h"
#include "platform/WidgetTestSupport.h"
#include "skemora/CCktDoc.h"
#include "skemora/CircuitView.h"
#include "skemora/DocumentContext.h"
#include "skemora/testing/BoxPart.h"

namespace skemora {
namespace {

using platform::testing::ScreenFolder;

TEST(RulerScrollOnScreen, AScrollLeavesNoCopyOfTheRulerInTheDrawing) {
  if (std::getenv("ZX_SCREEN_NO_XVFB")) GTEST_SKIP() << "xvfb-run is not installed";
  const char* display = std::getenv("DISPLAY");
  ASSERT_TRUE(display && *display) << "run this program through ctest (xvfb-run -a)";
  platform::testing::WidgetApp();
  ASSERT_EQ(QGuiApplication::platformName(), "xcb");
  DocContext().settings =
      LoadControlSettings(platform::Settings(platform::testing::TempDir() + "/ruler.ini"));

  struct Case {
    const char* name;
    QPoint from, to;  // scroll positions
  };
  for (const Case& c : {Case{"down", {0, 4000}, {0, 3880}}, Case{"right", {4000, 0}, {3880, 0}},
                        Case{"up", {0, 4000}, {0, 4120}}, Case{"left", {4000, 0}, {4120, 0}}}) {
    SCOPED_TRACE(c.name);
    CActiveXDocControl control;
    auto docTemplate = std::make_unique<CControlDocTemplate>();
    docTemplate->viewMaker = &CCircuitView::Make;
    control.SetDocTemplate(std::move(docTemplate));
    control.resize(640, 480);
    control.show();
    ASSERT_TRUE(control.CreateWindowContents());
    auto* view = qobject_cast<CCircuitView*>(control.GetFrame()->GetView());
    ASSERT_NE(view, nullptr);
    CCktDoc* doc = view->GetDocument();
    doc->showBorder = 1;
    testing::PlaceBox(*doc, CPoint{1600, 1200});
    view->SetZoom(0.125);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&control));
    view->ScrollToPosition(c.from.x(), c.from.y());
    QTest::qWait(200);

    // The drawing moves by the scroll's pixels; the screen shows what it painted then.
    view->ScrollToPosition(c.to.x(), c.to.y());
    QTest::qWait(200);
    QScreen* screen = control.screen();
    ASSERT_NE(screen, nullptr);
    const QRect area(view->viewport()->mapToGlobal(QPoint(0, 0)) - screen->geometry().topLeft(),
                     view->viewport()->size());
    const QImage scrolled = screen->grabWindow(0).copy(area).toImage();
    view->viewport()->repaint();
    QTest::qWait(200);
    const QImage repainted = screen->grabWindow(0).copy(area).toImage();
    const std::string png = (ScreenFolder() / (std::string("ruler-scroll-") + c.name + ".png")).string();
    scrolled.save(QString::fromStdString(png), "PNG");
    ASSERT_EQ(scrolled.size(), repainted.size());
    int differing = 0;
    QPoint first;
    for (int y = 0; y < scrolled.height(); ++y)
      for (int x = 0; x < scrolled.width(); ++x)
        if (scrolled.pixel(x, y) != repainted.pixel(x, y) && differing++ == 0) first = {x, y};
    EXPECT_EQ(differing, 0) << "the scrolled screen is not the repainted one, first at "
                            << first.x() << "," << first.y() << "; see " << png;
  }
}

}  // namespace
}  // namespace skemora
