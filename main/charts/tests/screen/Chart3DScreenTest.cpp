// The 3-D view drawn with OpenGL on a virtual X display (xvfb-run, Mesa's software renderer):
// a divider's 15 points (x 1k ... 5k, z 1 ... 3) in the scene exactly, the camera following the
// options, a left drag of the rotate tool and the wheel changing them, the surface style's 3 rows
// of 5, one ribbon per 2-D series, and the chart's picture holding the scene under its title.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QWindow>
#include <QtDataVisualization/Q3DCamera>
#include <QtDataVisualization/Q3DScene>
#include <QtDataVisualization/QAbstract3DGraph>
#include <cstdlib>
#include <memory>
#include <set>

#include "platform/WidgetTestSupport.h"
#include "zantrax/charts/Chart.h"

namespace zantrax::charts {
namespace {

class Chart3DOnScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    if (std::getenv("ZX_SCREEN_NO_XVFB")) GTEST_SKIP() << "xvfb-run is not installed";
    const char* display = std::getenv("DISPLAY");
    ASSERT_TRUE(display && *display) << "run this program through ctest (xvfb-run -a)";
    platform::testing::WidgetApp();
    chart = std::make_unique<CChart>();
    chart->resize(640, 480);
    chart->SetTitle("Divider");
    chart->BottomAxis()->titleCaption = "R2";
    chart->LeftAxis()->titleCaption = "v(out)";
    chart->DepthAxis()->titleCaption = "V1";
    for (int i = 0; i < chart->AxisCount(); ++i) chart->Axis(i)->automatic = true;
    chart->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(chart.get()));
  }
  // The divider's points: V1 on depth, R2 along x, v(out) up.
  CChartSeriesQt* Divider(bool surface) {
    CChartSeriesQt* s = chart->AddSeries(CChartSeriesQt::Kind::Series3D);
    s->surface = surface;
    for (int v = 1; v <= 3; ++v)
      for (int r = 1; r <= 5; ++r) s->AddXYZ(r * 1e3, v * r / (1.0 + r), v);
    return s;
  }
  void Show3D() {
    chart->view3D = true;
    chart->Replot();
    ASSERT_TRUE(chart->Showing3D());
    ASSERT_TRUE(chart->Scene3DMessage().isEmpty()) << "this display offers no OpenGL";
    QTest::qWait(200);
  }
  QWindow* SceneWindow() {
    for (QWindow* w : QGuiApplication::allWindows())
      if (qobject_cast<QAbstract3DGraph*>(w) && w->isVisible()) return w;
    return nullptr;
  }
  // Pixels of the image unlike its most common colour.
  static int Drawn(const QImage& image) {
    if (image.isNull()) return 0;
    const QRgb background = image.pixel(1, 1);
    int drawn = 0;
    for (int y = 0; y < image.height(); y += 2)
      for (int x = 0; x < image.width(); x += 2)
        if (image.pixel(x, y) != background) ++drawn;
    return drawn;
  }
  std::unique_ptr<CChart> chart;
};

TEST_F(Chart3DOnScreen, TheSceneHoldsThePointsAndTurnsWithTheOptions) {
  CChartSeriesQt* s = Divider(false);
  chart->view3DOptions.orthogonal = false;
  chart->view3DOptions.rotation = 30;
  chart->view3DOptions.elevation = 345;
  Show3D();
  if (HasFatalFailure()) return;
  const std::vector<QVector3D> points = chart->Scene3DPoints(0);
  ASSERT_EQ(points.size(), 15u);
  for (int i = 0; i < 15; ++i)
    EXPECT_EQ(points[static_cast<std::size_t>(i)],
              QVector3D(static_cast<float>(s->XValue(i)), static_cast<float>(s->YValue(i)),
                        static_cast<float>(s->ZValue(i))))
        << i;
  EXPECT_EQ(chart->Scene3DSurface(0), QSize()) << "points, no surface";
  auto* graph = qobject_cast<QAbstract3DGraph*>(SceneWindow());
  ASSERT_NE(graph, nullptr);
  Q3DCamera* camera = graph->scene()->activeCamera();
  EXPECT_FLOAT_EQ(camera->xRotation(), 30.0f);
  EXPECT_FLOAT_EQ(camera->yRotation(), 15.0f);
  const QImage before = chart->Scene3DImage();
  ASSERT_FALSE(before.isNull());
  EXPECT_GT(Drawn(before), 100) << "the scene draws its points and axes";
  platform::testing::ScreenFolder();
  before.save(QString::fromStdString((platform::testing::ScreenFolder() / "scene3d-divider.png").string()));
  chart->view3DOptions.rotation = 75;
  chart->Replot();
  QTest::qWait(100);
  EXPECT_FLOAT_EQ(camera->xRotation(), 75.0f);
  EXPECT_NE(chart->Scene3DImage(), before) << "the turned scene draws otherwise";
}

// In the rotate tool's mode a left drag turns rotation and elevation, the tool told; the wheel
// zooms. Without the tool a drag turns nothing.
TEST_F(Chart3DOnScreen, ADragOfTheRotateToolAndTheWheelChangeTheOptions) {
  Divider(false);
  CRotateTool rotate;
  rotate.SetParentChart(chart.get());
  int told = 0, zoomed = 0;
  rotate.onRotate = [&told](CRotateTool&) { ++told; };
  chart->on3DViewChanged = [&zoomed] { ++zoomed; };
  chart->view3DOptions.orthogonal = false;
  chart->view3DOptions.rotation = 30;
  chart->view3DOptions.elevation = 345;
  chart->view3DOptions.zoom = 100;
  Show3D();
  if (HasFatalFailure()) return;
  QWindow* scene = SceneWindow();
  ASSERT_NE(scene, nullptr);
  const QPoint from(scene->width() / 2, scene->height() / 2);
  auto drag = [&] {
    QTest::mousePress(scene, Qt::LeftButton, {}, from);
    QTest::mouseMove(scene, from + QPoint(40, 20));
    QTest::mouseRelease(scene, Qt::LeftButton, {}, from + QPoint(40, 20));
  };
  rotate.active = false;
  drag();
  EXPECT_EQ(chart->view3DOptions.rotation, 30);
  EXPECT_EQ(told, 0);
  rotate.active = true;
  drag();
  EXPECT_EQ(chart->view3DOptions.rotation, 50) << "40 pixels right";
  EXPECT_EQ(chart->view3DOptions.elevation, 335) << "20 pixels down: 10 degrees further down";
  EXPECT_GT(told, 0);
  auto* graph = qobject_cast<QAbstract3DGraph*>(scene);
  EXPECT_FLOAT_EQ(graph->scene()->activeCamera()->xRotation(), 50.0f);
  QWheelEvent wheel(QPointF(from), scene->mapToGlobal(QPointF(from)), QPoint(), QPoint(0, 240),
                    Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
  QGuiApplication::sendEvent(scene, &wheel);
  EXPECT_EQ(chart->view3DOptions.zoom, 120);
  EXPECT_EQ(zoomed, 1);
  EXPECT_FLOAT_EQ(graph->scene()->activeCamera()->zoomLevel(), 120.0f);
  rotate.SetParentChart(nullptr);
}

// Surface style: rows of equal z, 3 of 5; an incomplete last row waits. The 2-D series of a
// cartesian chart are one ribbon each.
TEST_F(Chart3DOnScreen, SurfacesAndRibbons) {
  CChartSeriesQt* s = Divider(true);
  s->AddXYZ(1e3, 0.9, 4);  // a fourth row begun
  Show3D();
  if (HasFatalFailure()) return;
  EXPECT_EQ(chart->Scene3DSurface(0), QSize(5, 3));
  chart->FreeAllSeries();
  for (int k = 0; k < 2; ++k) {
    CChartSeriesQt* line = chart->AddSeries(CChartSeriesQt::Kind::Line);
    for (int i = 0; i <= 100; ++i) line->AddXY(i * 1e-5, (k + 1) * (1 - std::exp(-i / 30.0)));
  }
  chart->Replot();
  QTest::qWait(100);
  for (int k = 0; k < 2; ++k) {
    EXPECT_EQ(chart->Scene3DSurface(k).height(), 2) << "a ribbon " << k;
    EXPECT_GE(chart->Scene3DSurface(k).width(), 2) << k;
    for (const QVector3D& p : chart->Scene3DPoints(k)) EXPECT_FLOAT_EQ(p.z(), static_cast<float>(k));
  }
  EXPECT_GT(Drawn(chart->Scene3DImage()), 100);
}

// The chart's picture (export, copy, print) holds the scene in the plotting area, the title
// above it as in 2-D.
TEST_F(Chart3DOnScreen, ThePictureHoldsTheSceneUnderTheTitle) {
  Divider(false);
  Show3D();
  if (HasFatalFailure()) return;
  const QImage picture = chart->RenderImage(chart->width(), chart->height());
  const QRect plot = chart->PlotRect();
  const QImage area = picture.copy(plot.adjusted(4, 4, -4, -4));
  const QImage flat = [&] {
    chart->view3D = false;
    chart->Replot();
    return chart->RenderImage(chart->width(), chart->height());
  }();
  EXPECT_GT(Drawn(area), 100);
  EXPECT_NE(area, flat.copy(plot.adjusted(4, 4, -4, -4))) << "the scene, not the flat chart";
  const QRect title = chart->TitleRect();
  ASSERT_FALSE(title.isEmpty());
  EXPECT_EQ(picture.copy(title), flat.copy(title)) << "the title as in 2-D";
  EXPECT_GT(Drawn(picture.copy(title)), 0);
}

}  // namespace
}  // namespace zantrax::charts
