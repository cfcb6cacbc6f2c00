// A graph window on a real X display (a virtual one started by xvfb-run): an RC charging
// transient plotted with its title and both axes, grabbed from the screen.
#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QTest>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "ScreenGrab.h"
#include "ShellFixture.h"
#include "zantrax/graphs/GraphDoc.h"
#include "zantrax/graphs/ui/GraphWindow.h"
#include "zantrax/results/signals.h"

namespace zxtest {
namespace {

TEST(GraphWindowOnScreen, ATransientCurveIsDrawnWithItsTitleAndAxes) {
  if (std::getenv("ZX_SCREEN_NO_XVFB")) GTEST_SKIP() << "xvfb-run is not installed";
  const char* display = std::getenv("DISPLAY");
  ASSERT_TRUE(display && *display) << "run this program through ctest (xvfb-run -a)";
  QtApp();
  ASSERT_EQ(QGuiApplication::platformName(), "xcb");

  // v(out) of 1 k and 1 uF charging from a 1 V step, over 3 ms.
  auto* time = new zantrax::TQVSignal("time", "time");
  auto* v = new zantrax::TQVSignal("v(out)", "v(out)");
  time->Retain();
  v->Retain();
  for (int i = 0; i <= 300; ++i) {
    const double t = i * 1e-5;
    time->AddReal(t);
    v->AddReal(1.0 - std::exp(-t / 1e-3));
  }
  v->SetIndexSignal(time);
  v->SetColor(0x00FFFF);  // yellow on the black back wall

  auto* doc = new zantrax::CGraphDoc;
  doc->Retain();
  auto* window = new zantrax::GraphWindow;
  window->SetDocument(doc);
  doc->SetGraphForm(window);
  window->resize(803, 534);
  zantrax::charts::CChart* chart = window->CurrentChart();
  chart->BottomAxis()->SetMinMax(0.0, 3e-3);
  chart->LeftAxis()->SetMinMax(0.0, 1.2);
  window->SetHorizontalAxisTitle("Time (s)");
  window->SetVerticalAxisTitle("v(out) (V)");
  window->SetChartTitle("RC-Transient-1-Graph");
  doc->AddSignal(v, "v(out)", false, false, false);
  ASSERT_NE(window->FindSeries("v(out)"), nullptr);
  window->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
  chart->Replot();
  QTest::qWait(300);

  QScreen* screen = window->screen();
  ASSERT_NE(screen, nullptr);
  const QPixmap grab = screen->grabWindow(0);
  ASSERT_FALSE(grab.isNull());
  const std::filesystem::path png = ScreenFolder() / "graph-window.png";
  ASSERT_TRUE(grab.save(QString::fromStdString(png.string()), "PNG")) << png;
  std::cout << "screen grab: " << png.string() << "\n";

  // The window's area of the grab holds the yellow curve, the navy title and the black wall.
  const QPoint at = window->mapToGlobal(QPoint(0, 0)) - screen->geometry().topLeft();
  const QImage area = grab.copy(QRect(at, window->size())).toImage();
  int yellow = 0, navy = 0, black = 0;
  for (int y = 0; y < area.height(); ++y)
    for (int x = 0; x < area.width(); ++x) {
      const QRgb p = area.pixel(x, y);
      if (qRed(p) > 200 && qGreen(p) > 200 && qBlue(p) < 60) ++yellow;
      if (qRed(p) < 40 && qGreen(p) < 40 && qBlue(p) > 90 && qBlue(p) < 170) ++navy;
      if (qRed(p) < 10 && qGreen(p) < 10 && qBlue(p) < 10) ++black;
    }
  EXPECT_GT(yellow, 300) << "the curve; see " << png;
  EXPECT_GT(navy, 20) << "the title; see " << png;
  EXPECT_GT(black, area.width() * area.height() / 4) << "the back wall; see " << png;

  doc->Release();  // takes its window with it
  v->Release();
  time->Release();
}

}  // namespace
}  // namespace zxtest
