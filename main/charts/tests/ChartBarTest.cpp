// The bar kind of series: bars centred on their points, as wide as a share of the least gap,
// from the origin or from the bottom of the vertical axis, each in its point's colour.
#include <gtest/gtest.h>

#include <QImage>
#include <memory>

#include "platform/WidgetTestSupport.h"
#include "zantrax/charts/Chart.h"

namespace zantrax::charts {
namespace {

constexpr CChartSeries::Color kBarRed = 0x0000FF;
constexpr CChartSeries::Color kBlue = 0xFF0000;

bool IsBarRed(QRgb p) { return qRed(p) > 200 && qGreen(p) < 60 && qBlue(p) < 60; }
bool IsBlue(QRgb p) { return qBlue(p) > 200 && qGreen(p) < 60 && qRed(p) < 60; }

// The first and last columns of the row inside the rectangle whose pixels pass the test.
template <class Test>
std::pair<int, int> Span(const QImage& image, int row, int from, int to, Test test) {
  int first = -1, last = -1;
  for (int x = from; x <= to; ++x)
    if (test(image.pixel(x, row))) {
      if (first < 0) first = x;
      last = x;
    }
  return {first, last};
}

// The top and bottom rows of the column whose pixels pass the test.
template <class Test>
std::pair<int, int> Rows(const QImage& image, int column, const QRect& rect, Test test) {
  int top = -1, bottom = -1;
  for (int y = rect.top(); y <= rect.bottom(); ++y)
    if (test(image.pixel(column, y))) {
      if (top < 0) top = y;
      bottom = y;
    }
  return {top, bottom};
}

class ChartBarTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::testing::WidgetApp();
    chart = std::make_unique<CChart>();
    chart->LeftAxis()->grid.visible = false;
    chart->BottomAxis()->grid.visible = false;
    chart->BottomAxis()->SetMinMax(0, 10);
    series = chart->AddSeries(CChartSeriesQt::Kind::Bar);
    series->SetColor(kBarRed);
  }
  std::unique_ptr<CChart> chart;
  CChartSeriesQt* series = nullptr;
};

TEST_F(ChartBarTest, BarsAreCentredOnTheirPointsFromTheOrigin) {
  chart->LeftAxis()->SetMinMax(0, 10);
  series->AddXY(2, 4);
  series->AddXY(4, 8);
  series->AddXY(6, 2, kBlue);
  const QImage image = chart->RenderImage(800, 600);
  const QRect plot = chart->PlotRect();
  const CChartAxis* x = chart->BottomAxis();
  const CChartAxis* y = chart->LeftAxis();
  const double gap = x->PixelOf(4) - x->PixelOf(2);
  struct Row {
    double at, height;
    bool blue;
  };
  for (const Row& r : {Row{2, 4, false}, Row{4, 8, false}, Row{6, 2, true}}) {
    auto test = [&](QRgb p) { return r.blue ? IsBlue(p) : IsBarRed(p); };
    const int centre = x->CalcPosValue(r.at);
    // Beside the centre, where the bottom axis's ticks may stand.
    const auto [top, bottom] = Rows(image, centre + 5, plot, test);
    EXPECT_NEAR(top, y->CalcPosValue(r.height), 2) << r.at;
    EXPECT_NEAR(bottom, y->CalcPosValue(0), 2) << r.at;
    const auto [left, right] = Span(image, (top + bottom) / 2, static_cast<int>(centre - gap / 2),
                                    static_cast<int>(centre + gap / 2), test);
    EXPECT_NEAR((left + right) / 2.0, centre, 1.5) << r.at;
    EXPECT_NEAR(right - left, 0.7 * gap, 3) << r.at;
  }
  EXPECT_FALSE(IsBarRed(image.pixel(x->CalcPosValue(3), y->CalcPosValue(1)))) << "between the bars";
}

TEST_F(ChartBarTest, WithoutTheOriginBarsOfNegativeValuesRiseFromTheAxisBottom) {
  chart->LeftAxis()->SetMinMax(-60, -20);
  series->useYOrigin = false;
  series->AddXY(3, -30);
  series->AddXY(7, -50);
  const QImage image = chart->RenderImage(800, 600);
  const QRect plot = chart->PlotRect();
  const CChartAxis* x = chart->BottomAxis();
  const CChartAxis* y = chart->LeftAxis();
  for (const auto& [at, value] : {std::pair{3.0, -30.0}, std::pair{7.0, -50.0}}) {
    const auto [top, bottom] = Rows(image, x->CalcPosValue(at) + 5, plot, IsBarRed);
    EXPECT_NEAR(top, y->CalcPosValue(value), 2) << at;
    EXPECT_NEAR(bottom, y->CalcPosValue(-60), 2) << at;
  }
  // With the origin at 0, above the range, the same bars hang from the top instead.
  series->useYOrigin = true;
  const QImage hanging = chart->RenderImage(800, 600);
  const auto [top, bottom] = Rows(hanging, x->CalcPosValue(7) + 5, chart->PlotRect(), IsBarRed);
  EXPECT_NEAR(top, chart->PlotRect().top(), 2);
  EXPECT_NEAR(bottom, y->CalcPosValue(-50), 2);
}

}  // namespace
}  // namespace zantrax::charts
