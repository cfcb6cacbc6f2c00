// The series the graph window makes for a histogram graph.
#include <gtest/gtest.h>

#include "GraphWindowFixture.h"
#include "zantrax/charts/Chart.h"

namespace zxtest {
namespace {

using zantrax::charts::CChartSeriesQt;

class MetaHistogramSeries : public GraphWindowFixture {};

TEST_F(MetaHistogramSeries, AHistogramGraphDrawsBarsAndOthersLines) {
  Plot("time", {0, 1, 2}, true);
  for (int type : {zantrax::CGraphDoc::kHistogram, zantrax::CGraphDoc::kCartesian}) {
    SCOPED_TRACE(type);
    doc->SetGraphType(type);
    zantrax::TQVSignal* p = Plot(type == zantrax::CGraphDoc::kHistogram ? "bars" : "line", {1, 2, 3});
    auto* s = dynamic_cast<CChartSeriesQt*>(window->CreateSeries(*doc, p, nullptr));
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->GetKind() == CChartSeriesQt::Kind::Histogram,
              type == zantrax::CGraphDoc::kHistogram);
  }
}

}  // namespace
}  // namespace zxtest
