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

// A plot new to a meta graph bins the graph again: the index becomes the bins' edges and the
// plot its counts; on another graph the plot keeps its values.
TEST_F(MetaHistogramSeries, APlotAddedToAMetaGraphBuildsTheHistogramsAgain) {
  for (const bool meta : {true, false}) {
    SCOPED_TRACE(meta);
    TearDown();
    SetUp();
    doc->m_isMetaGraph = meta ? 1 : 0;
    doc->m_histogramBins = 10;
    zantrax::TQVSignal* index = Plot("meta_index", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, true);
    ASSERT_NE(index, nullptr);
    doc->m_histogramDirty = false;
    zantrax::TQVSignal* p = Plot("max(v(out))", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9});
    ASSERT_NE(p, nullptr);
    ASSERT_NE(window->FindSeries("max(v(out))"), nullptr) << "the plot has its series";
    zantrax::TQVSignal* bins = doc->GetIndexSignal();
    ASSERT_NE(bins, nullptr);
    if (!meta) {
      EXPECT_EQ(bins->GetLength(), 10);
      EXPECT_DOUBLE_EQ(p->GetReal(9), 9.0);
      continue;
    }
    EXPECT_FALSE(doc->m_histogramDirty);
    ASSERT_EQ(bins->GetLength(), 11) << "ten bins have eleven edges";
    EXPECT_NEAR(bins->GetReal(0), -0.45, 1e-9);
    EXPECT_NEAR(bins->GetReal(10), 9.45, 1e-9);
    ASSERT_GE(p->GetLength(), 10);
    for (int slot = 0; slot < 10; ++slot) EXPECT_DOUBLE_EQ(p->GetReal(slot), 1.0) << slot;
  }
}

}  // namespace
}  // namespace zxtest
