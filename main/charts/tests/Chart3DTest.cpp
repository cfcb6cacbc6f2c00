// The 3-D view of a chart: the camera the "&3D" options give, and the scene shown over the
// plotting rectangle holding the series' points, or on a display without OpenGL its message,
// the 2-D chart coming back when the view is off.
#include <gtest/gtest.h>

#include <QApplication>
#include <memory>

#include "platform/WidgetTestSupport.h"
#include "zantrax/charts/Chart.h"

namespace zantrax::charts {
namespace {

struct CameraCase {
  const char* name;
  void (*set)(CChart::View3DOptions&);
  void (*check)(const CChart::Camera3D&);
};

// Perspective views unless a case says otherwise: the orthogonal flag off.
CChart::View3DOptions Perspective() {
  CChart::View3DOptions o;
  o.orthogonal = false;
  return o;
}

class CameraMapping : public ::testing::TestWithParam<CameraCase> {};

TEST_P(CameraMapping, TheOptionsSetTheSceneCamera) {
  CChart::View3DOptions o = Perspective();
  GetParam().set(o);
  GetParam().check(CChart::CameraOf(o));
}

INSTANTIATE_TEST_SUITE_P(
    Options, CameraMapping,
    ::testing::Values(
        CameraCase{"rotation", [](auto& o) { o.rotation = 30; },
                   [](const auto& c) { EXPECT_DOUBLE_EQ(c.rotation, 30); }},
        CameraCase{"elevation above 180 looks down",
                   [](auto& o) { o.elevation = 345; },
                   [](const auto& c) { EXPECT_DOUBLE_EQ(c.elevation, 15); }},
        CameraCase{"elevation below looks up, at most 90",
                   [](auto& o) { o.elevation = 120; },
                   [](const auto& c) { EXPECT_DOUBLE_EQ(c.elevation, -90); }},
        CameraCase{"zoom", [](auto& o) { o.zoom = 250; },
                   [](const auto& c) { EXPECT_DOUBLE_EQ(c.zoomPercent, 250); }},
        CameraCase{"perspective 0 is parallel",
                   [](auto& o) { o.perspective = 0; },
                   [](const auto& c) { EXPECT_TRUE(c.orthographic); }},
        CameraCase{"perspective above 0",
                   [](auto& o) { o.perspective = 15; },
                   [](const auto& c) { EXPECT_FALSE(c.orthographic); }},
        CameraCase{"orthogonal from its angle",
                   [](auto& o) {
                     o.orthogonal = true;
                     o.orthoAngle = 45;
                     o.rotation = 10;
                     o.elevation = 300;
                   },
                   [](const auto& c) {
                     EXPECT_TRUE(c.orthographic);
                     EXPECT_DOUBLE_EQ(c.rotation, 45);
                     EXPECT_DOUBLE_EQ(c.elevation, 45);
                   }},
        CameraCase{"depth ratio", [](auto& o) { o.chart3DPercent = 50; },
                   [](const auto& c) { EXPECT_DOUBLE_EQ(c.depthRatio, 0.5); }},
        CameraCase{"text zoom",
                   [](auto& o) {
                     o.fontZoom = 150;
                     o.zoomText = false;
                     o.zoom = 200;
                   },
                   [](const auto& c) { EXPECT_DOUBLE_EQ(c.labelScale, 1.5); }},
        CameraCase{"text zoomed with the zoom",
                   [](auto& o) {
                     o.fontZoom = 150;
                     o.zoomText = true;
                     o.zoom = 200;
                   },
                   [](const auto& c) { EXPECT_DOUBLE_EQ(c.labelScale, 3.0); }},
        CameraCase{"offsets",
                   [](auto& o) {
                     o.horizOffset = 12;
                     o.vertOffset = -4;
                   },
                   [](const auto& c) {
                     EXPECT_EQ(c.offsetX, 12);
                     EXPECT_EQ(c.offsetY, -4);
                   }}),
    [](const auto& info) {
      std::string name = info.param.name;
      for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return name;
    });

// Offscreen there is no OpenGL: the message takes the scene's place, the points are kept and
// turning the view off shows the chart again.
TEST(Chart3DView, WithoutOpenGLTheMessageStandsInTheSceneAndTheChartComesBack) {
  platform::testing::WidgetApp();
  auto chart = std::make_unique<CChart>();
  chart->resize(600, 400);
  chart->show();
  QApplication::processEvents();
  CChartSeriesQt* s = chart->AddSeries(CChartSeriesQt::Kind::Series3D);
  for (int v = 1; v <= 3; ++v)
    for (int r = 1; r <= 5; ++r) s->AddXYZ(r * 1e3, v * r / (1.0 + r), v);
  CChartSeriesQt* flat = chart->AddSeries(CChartSeriesQt::Kind::Line);
  flat->AddXY(0, 1);
  flat->AddXY(1, 2);
  chart->view3D = true;
  chart->Replot();
  ASSERT_TRUE(chart->Showing3D());
  EXPECT_EQ(chart->Scene3DMessage(), CChart::kNoOpenGLMessage);
  const std::vector<QVector3D> points = chart->Scene3DPoints(0);
  ASSERT_EQ(points.size(), 15u);
  for (int i = 0; i < 15; ++i) {
    EXPECT_FLOAT_EQ(points[i].x(), static_cast<float>(s->XValue(i)));
    EXPECT_FLOAT_EQ(points[i].y(), static_cast<float>(s->YValue(i)));
    EXPECT_FLOAT_EQ(points[i].z(), static_cast<float>(s->ZValue(i)));
  }
  ASSERT_EQ(chart->Scene3DPoints(1).size(), 2u) << "a 2-D series is a row of its own";
  EXPECT_FLOAT_EQ(chart->Scene3DPoints(1)[1].y(), 2.0f);
  // The scene's place is the plotting rectangle.
  auto* host = chart->PlotArea()->findChild<QWidget*>("Scene3D");
  ASSERT_NE(host, nullptr);
  EXPECT_EQ(host->geometry(), chart->PlotRect());
  chart->view3D = false;
  chart->Replot();
  EXPECT_FALSE(chart->Showing3D());
  EXPECT_FALSE(host->isVisibleTo(chart->PlotArea()));
  // A round chart has no 3-D view.
  chart->SetRoundGrid(CChart::RoundGrid::Polar);
  chart->view3D = true;
  chart->Replot();
  EXPECT_FALSE(chart->Showing3D());
}

// The axes' labels and titles beside the plotting rectangle are not drawn around the scene,
// and come back with the flat chart; the plotting rectangle stays where it was.
TEST(Chart3DView, TheAxisLabelsBesideTheSceneAreHiddenAndComeBack) {
  platform::testing::WidgetApp();
  auto chart = std::make_unique<CChart>();
  chart->resize(600, 400);
  chart->show();
  QApplication::processEvents();
  chart->BottomAxis()->titleCaption = "R2";
  chart->LeftAxis()->titleCaption = "v(out)";
  CChartSeriesQt* s = chart->AddSeries(CChartSeriesQt::Kind::Line);
  for (int i = 0; i <= 10; ++i) s->AddXY(i, i * i);
  chart->Replot();
  const QRect flatRect = chart->PlotRect();
  // Pixels other than the chart's colour in the strips left of and below the plotting rectangle.
  auto besideDrawn = [&] {
    const QImage picture = chart->RenderImage(chart->width(), chart->height());
    const QRect r = chart->PlotRect();
    const QRect left(0, r.top(), r.left() - 1, r.height());
    const QRect below(r.left(), r.bottom() + 2, r.width(), chart->height() - r.bottom() - 2);
    int drawn = 0;
    for (const QRect& strip : {left, below})
      for (int y = strip.top(); y <= strip.bottom(); ++y)
        for (int x = strip.left(); x <= strip.right(); ++x)
          if (picture.pixelColor(x, y) != chart->color) ++drawn;
    return drawn;
  };
  ASSERT_GT(besideDrawn(), 100) << "the flat chart's labels and titles";
  chart->view3D = true;
  chart->Replot();
  ASSERT_TRUE(chart->Showing3D());
  EXPECT_EQ(chart->PlotRect(), flatRect);
  EXPECT_EQ(besideDrawn(), 0);
  chart->view3D = false;
  chart->Replot();
  EXPECT_EQ(chart->PlotRect(), flatRect);
  EXPECT_GT(besideDrawn(), 100);
}

}  // namespace
}  // namespace zantrax::charts
