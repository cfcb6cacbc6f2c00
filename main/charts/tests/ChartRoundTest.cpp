// Round charts: the polar and Smith grids drawn under their series, the series' points and
// labels, and the circled flag stretching both to the plotting rectangle.
#include <gtest/gtest.h>

#include <QImage>
#include <cmath>
#include <memory>

#include "platform/WidgetTestSupport.h"
#include "zantrax/charts/Chart.h"

namespace zantrax::charts {
namespace {

constexpr CChartSeries::Color kRed = 0x0000FF;

bool IsRed(QRgb p) { return qRed(p) > 180 && qGreen(p) < 90 && qBlue(p) < 90; }
bool IsWhite(QRgb p) { return qRed(p) > 245 && qGreen(p) > 245 && qBlue(p) > 245; }

class RoundCharts : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::testing::WidgetApp();
    chart = std::make_unique<CChart>();
    // A solid grid, so that every pixel of its lines is drawn.
    chart->LeftAxis()->grid = {QColor(0, 128, 0), 1, PenStyle::Solid, true};
    chart->LeftAxis()->labelsVisible = false;
  }
  // Some pixel within two of p passes the test.
  template <class Test>
  static bool Near(const QImage& image, QPointF p, Test test) {
    for (int dx = -2; dx <= 2; ++dx)
      for (int dy = -2; dy <= 2; ++dy) {
        const QPoint q = p.toPoint() + QPoint(dx, dy);
        if (image.rect().contains(q) && test(image.pixel(q))) return true;
      }
    return false;
  }
  static bool Drawn(const QImage& image, QPointF p) {
    return Near(image, p, [](QRgb c) { return !IsWhite(c); });
  }
  // The point at radius f of the round rectangle, at the angle in degrees.
  QPointF At(double f, double degrees) const {
    const QRectF r = chart->RoundRect();
    const double t = degrees * M_PI / 180;
    return {r.center().x() + f * r.width() / 2 * std::cos(t),
            r.center().y() - f * r.height() / 2 * std::sin(t)};
  }
  std::unique_ptr<CChart> chart;
};

TEST_F(RoundCharts, ThePolarGridHasItsRimStepCirclesAndRadialLines) {
  chart->SetRoundGrid(CChart::RoundGrid::Polar);
  chart->LeftAxis()->automatic = true;
  chart->LeftAxis()->desiredIncrement = 0.25;
  CChartSeriesQt* s = chart->AddSeries(CChartSeriesQt::Kind::Polar);
  s->SetColor(kRed);
  s->AddPolar(90, 1, 1000, kRed);  // 0 + j1
  s->AddPolar(0, 0.1, 2000, kRed);
  const QImage image = chart->RenderImage(600, 600);
  EXPECT_DOUBLE_EQ(chart->LeftAxis()->Maximum(), 1.0) << "the rim at the largest radius";
  for (double f : {0.25, 0.5, 0.75, 1.0}) EXPECT_TRUE(Drawn(image, At(f, 45))) << f;
  EXPECT_TRUE(Drawn(image, At(0.6, 90))) << "the radial line at 90 degrees";
  EXPECT_TRUE(Drawn(image, At(0.6, 120)));
  EXPECT_FALSE(Drawn(image, At(0.375, 15))) << "between circles and lines";
  EXPECT_TRUE(Near(image, At(1, 90), IsRed)) << "0 + j1 at the top of the rim";
  EXPECT_EQ(s->PointPixel(0).toPoint(), At(1, 90).toPoint());
}

TEST_F(RoundCharts, TheSmithGridHasItsCirclesAndArcs) {
  chart->SetRoundGrid(CChart::RoundGrid::Smith);
  CChartSeriesQt* s = chart->AddSeries(CChartSeriesQt::Kind::Smith);
  s->SetColor(kRed);
  s->AddPoint(1, 1, 1000, kRed);  // z = 1 + j1: G = 0.2 + j0.4
  const QImage image = chart->RenderImage(600, 600);
  const QRectF r = chart->RoundRect();
  const QPointF c = r.center();
  const double radius = r.width() / 2;
  // r = 1: centre 0.5, radius 0.5, through the centre and the open-circuit end.
  EXPECT_TRUE(Drawn(image, QPointF(c.x() + radius * (0.5 + 0.5 * std::cos(1.0)),
                                   c.y() - radius * 0.5 * std::sin(1.0))));
  // x = +1: centre 1 + j1, radius 1, meeting the rim at its top.
  EXPECT_TRUE(Drawn(image, QPointF(c.x(), c.y() - radius)));
  EXPECT_TRUE(Drawn(image, QPointF(c.x() + radius * (1 - std::sin(0.5)),
                                   c.y() - radius * (1 - std::cos(0.5)))));
  EXPECT_FALSE(Drawn(image, QPointF(c.x() - 0.6 * radius, c.y() - 0.45 * radius)));
  const QPointF z(c.x() + 0.2 * radius, c.y() - 0.4 * radius);
  EXPECT_TRUE(Near(image, z, IsRed));
  EXPECT_NEAR(s->PointPixel(0).x(), z.x(), 1e-9);
  EXPECT_NEAR(s->PointPixel(0).y(), z.y(), 1e-9);
}

// Unticked, the grid and the points stretch to the plotting rectangle.
TEST_F(RoundCharts, WithCircledOffTheRimTouchesAllFourSides) {
  chart->SetRoundGrid(CChart::RoundGrid::Smith);
  CChartSeriesQt* s = chart->AddSeries(CChartSeriesQt::Kind::Smith);
  s->AddPoint(0, 1, 0, kRed);  // +j1: the top of the rim
  EXPECT_TRUE(s->circled) << "round series start circled";
  s->circled = false;
  const QImage image = chart->RenderImage(800, 500);
  const QRectF r = chart->PlotRect();
  EXPECT_EQ(chart->RoundRect(), r);
  for (QPointF side : {QPointF(r.left(), r.center().y()), QPointF(r.right(), r.center().y()),
                       QPointF(r.center().x(), r.top()), QPointF(r.center().x(), r.bottom())})
    EXPECT_TRUE(Drawn(image, side)) << side.x() << " " << side.y();
  EXPECT_NEAR(s->PointPixel(0).y(), r.top(), 1e-9);
}

// Labels come from the point's label value when shown, in the text the window gives.
TEST_F(RoundCharts, APointsLabelIsMadeFromItsLabelValueWhenShown) {
  CChartSeriesQt* s = chart->AddSeries(CChartSeriesQt::Kind::Polar);
  s->AddPolar(0, 1, 1500, kRed);
  int digits = 3;
  s->labelText = [&digits](double v) { return QString::number(v / 1000, 'f', digits) + "k"; };
  EXPECT_EQ(s->LabelTextAt(0), "1.500k");
  digits = 2;
  EXPECT_EQ(s->LabelTextAt(0), "1.50k");
  EXPECT_EQ(s->LabelValue(0), 1500.0);
  s->Delete(0);
  EXPECT_EQ(s->LabelValue(0), 0.0);
}

// Deleting a run of points takes their label values with them: each kept point keeps its own.
TEST_F(RoundCharts, DeletingSeveralPointsKeepsTheOthersLabels) {
  CChartSeriesQt* s = chart->AddSeries(CChartSeriesQt::Kind::Polar);
  for (int i = 0; i < 6; ++i) s->AddPolar(10.0 * i, 1, 100.0 * i, kRed);
  s->Delete(1, 3);
  ASSERT_EQ(s->Count(), 3);
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const double kept = i == 0 ? 0 : 3 + i;
    EXPECT_EQ(s->XValue(i), 10.0 * kept);
    EXPECT_EQ(s->LabelValue(i), 100.0 * kept);
  }
  s->Delete(1, 10);  // past the end: only what is there
  ASSERT_EQ(s->Count(), 1);
  EXPECT_EQ(s->LabelValue(0), 0.0);
  EXPECT_EQ(s->LabelValue(1), 0.0);
}

}  // namespace
}  // namespace zantrax::charts
