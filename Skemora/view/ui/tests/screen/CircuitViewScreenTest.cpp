// The circuit view on a real X display (a virtual one started by xvfb-run): a placed part
// drawn after a zoom by Shift and the wheel, grabbed from the screen.
#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QTest>
#include <QWheelEvent>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>

#include "platform/Settings.h"
#include "platform/TestSupport.h"
#include "platform/WidgetTestSupport.h"
#include "skemora/CircuitView.h"
#include "skemora/DocumentContext.h"
#include "skemora/testing/BoxPart.h"

namespace skemora {
namespace {

using platform::testing::ScreenFolder;

TEST(CircuitViewOnScreen, APlacedPartIsDrawnAfterAZoom) {
  if (std::getenv("ZX_SCREEN_NO_XVFB")) GTEST_SKIP() << "xvfb-run is not installed";
  const char* display = std::getenv("DISPLAY");
  ASSERT_TRUE(display && *display) << "run this program through ctest (xvfb-run -a)";
  platform::testing::WidgetApp();
  ASSERT_EQ(QGuiApplication::platformName(), "xcb");
  DocContext().settings =
      LoadControlSettings(platform::Settings(platform::testing::TempDir() + "/s.ini"));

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
  CPart* part = testing::PlaceBox(*doc, CPoint{1600, 1200});
  view->SetZoom(0.125);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&control));

  // Two notches up with Shift: 121 %.
  for (int notch = 0; notch < 2; ++notch) {
    const QPointF at(view->viewport()->width() / 2.0, view->viewport()->height() / 2.0);
    QWheelEvent wheel(at, view->viewport()->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton,
                      Qt::ShiftModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(view->viewport(), &wheel);
  }
  ASSERT_NEAR(doc->zoomFactor, 0.125 * 1.1 * 1.1, 1e-9);
  view->ScrollToPosition(0, 0);
  QTest::qWait(300);

  QScreen* screen = control.screen();
  ASSERT_NE(screen, nullptr);
  const QPixmap grab = screen->grabWindow(0);
  ASSERT_FALSE(grab.isNull());
  const std::filesystem::path png = ScreenFolder() / "circuit-view.png";
  ASSERT_TRUE(grab.save(QString::fromStdString(png.string()), "PNG")) << png;
  std::cout << "screen grab: " << png.string() << "\n";

  // The part's outline is dark on the white sheet where the mapping puts it.
  const CRect device = view->ToDevice(part->GetSymbolBounds());
  const QPoint origin = view->viewport()->mapToGlobal(QPoint(0, 0)) - screen->geometry().topLeft();
  const QImage area =
      grab.copy(QRect(origin + QPoint(device.left - 2, device.top - 2),
                      QSize(device.right - device.left + 4, device.bottom - device.top + 4)))
          .toImage();
  int dark = 0;
  for (int y = 0; y < area.height(); ++y)
    for (int x = 0; x < area.width(); ++x)
      if (qGray(area.pixel(x, y)) < 100) ++dark;
  EXPECT_GT(dark, (device.right - device.left) * 2) << "the part's outline; see " << png;
  const QImage sheet = grab.copy(QRect(origin + QPoint(5, 5), QSize(40, 40))).toImage();
  EXPECT_EQ(qGray(sheet.pixel(20, 20)), 255) << "the sheet; see " << png;
}

}  // namespace
}  // namespace skemora
