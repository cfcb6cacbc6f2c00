// The cursors and read-outs of a graph window on a real X display (a virtual one started by
// xvfb-run): two X calipers, a Y caliper, an annotation hooked to a point of an RC charging
// curve and the read-outs of the mouse, grabbed from the screen.
#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QScreen>
#include <QTest>
#include <cmath>
#include <cstdlib>
#include <iostream>

#include "ScreenGrab.h"
#include "ShellFixture.h"
#include "zantrax/graphs/GraphDoc.h"
#include "zantrax/graphs/ui/GraphWindow.h"
#include "zantrax/results/signals.h"

namespace zxtest {
namespace {

TEST(GraphCursorsOnScreen, CalipersAnAnnotationAndTheReadoutsAreDrawnOverTheCurve) {
  if (std::getenv("ZX_SCREEN_NO_XVFB")) GTEST_SKIP() << "xvfb-run is not installed";
  const char* display = std::getenv("DISPLAY");
  ASSERT_TRUE(display && *display) << "run this program through ctest (xvfb-run -a)";
  QtApp();
  ASSERT_EQ(QGuiApplication::platformName(), "xcb");

  // v(out) of 1 k and 1 uF charging from a 1 V step, over 3 ms, drawn in cyan.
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
  v->SetColor(0xFFFF00);

  auto* doc = new zantrax::CGraphDoc;
  doc->Retain();
  auto* window = new zantrax::GraphWindow;
  window->SetDocument(doc);
  doc->SetGraphForm(window);
  window->resize(803, 534);
  zantrax::charts::CChart* chart = window->CurrentChart();
  chart->BottomAxis()->SetMinMax(0.0, 3e-3);
  chart->LeftAxis()->SetMinMax(0.0, 1.2);
  window->SetChartTitle("RC-Transient-1-Graph");
  doc->AddSignal(v, "v(out)", false, false, false);
  auto* series = dynamic_cast<zantrax::charts::CChartSeriesQt*>(window->FindSeries("v(out)"));
  ASSERT_NE(series, nullptr);
  window->SelectSeries(series);
  window->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
  chart->Replot();

  // Calipers at 1 ms and 2 ms and at 0.5 V; an annotation hooked to the sample at 1 ms.
  window->ChartToolXCursor1.active = window->ChartToolXCursor2.active = true;
  window->ChartToolYCursor1.active = true;
  window->ChartToolXCursor1.SetXValue(1e-3);
  window->ChartToolXCursor2.SetXValue(2e-3);
  window->ChartToolYCursor1.SetYValue(0.5);
  window->AddAnnotation(1.4e-3, 0.35);
  window->m_lastAnnotation = window->m_annotations[0];
  window->AttachAnnotation(100);
  // The mouse over the chart at 2.5 ms.
  QWidget* area = chart->PlotArea();
  const QPoint at(chart->BottomAxis()->CalcPosValue(2.5e-3), chart->LeftAxis()->CalcPosValue(0.2));
  QMouseEvent move(QEvent::MouseMove, QPointF(at), area->mapToGlobal(QPointF(at)), Qt::NoButton,
                   Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(area, &move);
  chart->Replot();
  QTest::qWait(200);

  EXPECT_EQ(window->StatusBar1->PanelText(3), "1.000m");
  EXPECT_EQ(window->StatusBar1->PanelText(4), "1.000k");
  EXPECT_EQ(window->StatusBar1->PanelText(2), "500.000m");
  EXPECT_TRUE(window->StatusBar1->PanelText(0).endsWith('m'));
  EXPECT_EQ(window->m_annotations[0]->text, "Value: 1.000m, 632.121m");

  QScreen* screen = window->screen();
  ASSERT_NE(screen, nullptr);
  const QPixmap grab = GrabWhenDrawn(screen, {chart->PlotArea(), window->StatusBar1});
  ASSERT_FALSE(grab.isNull());
  const std::filesystem::path png = ScreenFolder() / "graph-cursors.png";
  ASSERT_TRUE(grab.save(QString::fromStdString(png.string()), "PNG")) << png;
  std::cout << "screen grab: " << png.string() << "\n";

  // The chart's area of the grab: the yellow X calipers, the red Y caliper, the cyan curve,
  // the annotation's pale box and its sky-blue callout.
  const QImage image = AreaOf(grab, chart->PlotArea(), screen);
  int yellow = 0, red = 0, cyan = 0, box = 0, sky = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const QRgb p = image.pixel(x, y);
      if (qRed(p) > 200 && qGreen(p) > 200 && qBlue(p) < 60) ++yellow;
      if (qRed(p) > 200 && qGreen(p) < 40 && qBlue(p) < 40) ++red;
      if (qRed(p) < 40 && qGreen(p) > 200 && qBlue(p) > 200) ++cyan;
      if (qRed(p) == 255 && qGreen(p) == 255 && qBlue(p) == 225) ++box;
      if (qRed(p) == 166 && qGreen(p) == 202 && qBlue(p) == 240) ++sky;
    }
  const QRect r = chart->PlotRect();
  EXPECT_GT(yellow, 2 * 3 * r.height() * 9 / 10) << "two calipers; see " << png;
  EXPECT_GT(red, 3 * r.width() * 9 / 10) << "the Y caliper; see " << png;
  EXPECT_GT(cyan, 300) << "the curve; see " << png;
  EXPECT_GT(box, 300) << "the annotation's box; see " << png;
  EXPECT_GT(sky, 20) << "the callout; see " << png;

  doc->Release();  // takes its window with it
  v->Release();
  time->Release();
}

}  // namespace
}  // namespace zxtest
