// Polar and Smith series of the graph window: the chart's kind of series with its nearest-point
// tool, the points of the plot's own values, labels in the graph's format of the moment, and
// the open circuit's read-outs.
#include <cmath>

#include "GraphWindowFixture.h"
#include "zantrax/charts/Chart.h"

namespace zxtest {
namespace {

using zantrax::CGraphDoc;
using zantrax::TQVSignal;
using zantrax::charts::CChartSeriesQt;

class RoundWindow : public GraphWindowFixture {
 protected:
  // The graph as a graph of that type, its chart shown, with the index plot "frequency".
  void Become(int graphType) {
    doc->SetGraphType(graphType);
    window->SwitchChart(window->ChartForGraphType(graphType));
    Plot("frequency", {1000, 1500}, true);
  }
  // A complex plot of those values over the frequencies.
  TQVSignal* ComplexPlot(const char* title, std::vector<std::pair<double, double>> values,
                         zantrax::ColorRef colour = 0x00FFFF) {
    auto* s = new TQVSignal(title, title);
    for (std::size_t i = 0; i < values.size(); ++i)
      s->SetComplexAt(values[i].first, values[i].second, static_cast<int>(i));
    s->IsComplex = 1;
    s->color = colour;
    s->Retain();
    TQVSignal* plot = doc->AddSignal(s, title, false, false, false);
    s->Release();
    plot->SetIndexSignal(time);
    return plot;
  }
};

TEST_F(RoundWindow, APolarPlotGetsAPolarSeriesOfItsOwnValuesLabelledInTheGraphsFormat) {
  Become(CGraphDoc::kPolar);
  doc->m_numberFormat = 1;
  doc->m_sigDigits = 3;
  ComplexPlot("v(out)", {{0, 1}, {1, -1}});
  CChartSeriesQt* s = Series("v(out)");
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->GetKind(), CChartSeriesQt::Kind::Polar);
  EXPECT_EQ(window->ChartToolNearestPolar.series, s);
  ASSERT_EQ(s->Count(), 2);
  EXPECT_NEAR(s->XValue(0), 90, 1e-12);
  EXPECT_NEAR(s->YValue(1), std::sqrt(2.0), 1e-12);
  EXPECT_EQ(s->LabelTextAt(1), "1.500k");
  doc->m_sigDigits = 2;
  EXPECT_EQ(s->LabelTextAt(1), "1.50k") << "relabelled without a refill";
  EXPECT_EQ(window->ChartPolar->GetRoundGrid(), zantrax::charts::CChart::RoundGrid::Polar);
}

// A plot the colour of the back wall is given another; its marks are drawn in the series
// colour.
TEST_F(RoundWindow, ASmithPlotOfTheBackWallsColourGetsAnotherAndTheNearestTool) {
  Become(CGraphDoc::kSmith);
  const zantrax::ColorRef wall =
      zantrax::charts::FromQColor(window->ChartSmith->backWallColor);
  TQVSignal* plot = ComplexPlot("s11", {{0, 0}, {0.5, 0}}, wall);
  CChartSeriesQt* s = Series("s11");
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->GetKind(), CChartSeriesQt::Kind::Smith);
  EXPECT_EQ(window->ChartToolNearest.series, s);
  EXPECT_NE(plot->color, wall);
  EXPECT_EQ(s->GetColor(), plot->color);
  ASSERT_EQ(s->Count(), 2);
  EXPECT_NEAR(s->XValue(0), 1.0, 1e-12);
  EXPECT_NEAR(s->XValue(1), 3.0, 1e-12);
  EXPECT_EQ(doc->m_smithEvaluations, 1);
  doc->RefillSeries(plot);
  EXPECT_EQ(doc->m_smithEvaluations, 2);
  EXPECT_EQ(s->Count(), 2);
}

// G = 1 is drawn at the open-circuit end and its impedance and admittance read "Invalid".
TEST_F(RoundWindow, AnOpenCircuitSitsAtTheRimAndReadsInvalid) {
  Become(CGraphDoc::kSmith);
  ComplexPlot("s11", {{1, 0}});
  CChartSeriesQt* s = Series("s11");
  ASSERT_NE(s, nullptr);
  ASSERT_EQ(s->Count(), 1);
  window->ChartSmith->RenderImage(400, 400);
  const QRectF r = window->ChartSmith->RoundRect();
  EXPECT_NEAR(s->PointPixel(0).x(), r.right(), 1e-9);
  EXPECT_NEAR(s->PointPixel(0).y(), r.center().y(), 1e-9);
  for (int mode : {2, 3}) {
    double a = 0, b = 0;
    ASSERT_TRUE(zantrax::GraphWindow::ComplexPointValues(*s, 0, mode, a, b));
    EXPECT_EQ(window->ValueText(a), "Invalid") << mode;
    EXPECT_EQ(window->ValueText(b), "Invalid") << mode;
  }
}

}  // namespace
}  // namespace zxtest
