// Series data and live rescaling of an offscreen graph window: series sharing their plots'
// arrays, empty series pruned, 3-D points merged, data extents, and the axes an interim or
// final refresh chooses.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/WidgetTestSupport.h"
#include "zantrax/core/CoreContext.h"
#include "zantrax/core/doubleArray.h"
#include "zantrax/expressions/VirtualData.h"
#include "zantrax/graphs/GraphDoc.h"
#include "zantrax/graphs/ui/GraphWindow.h"
#include "GraphWindowFixture.h"

namespace zxtest {
namespace {

using zantrax::CGraphDoc;
using zantrax::CString;
using zantrax::GraphWindow;
using zantrax::TQVSignal;
using zantrax::charts::CChartSeriesQt;

// Gives null for a plot whose data is not a complex vector, such as one holding strings.
zantrax::CDoubleArray* RealArray(TQVSignal* s) {
  auto* v = dynamic_cast<zantrax::CComplexVector*>(s->GetData());
  return v ? v->GetRealArray() : nullptr;
}

class LiveWindow : public GraphWindowFixture {
 protected:
  // The window has had its first interim refresh with these ranges chosen.
  void Remember(double x0, double x1, double y0, double y1) {
    // With this flag set, InterimRefresh starts from the remembered ranges. Without it, the
    // refresh counts as the first one and rescales from the data.
    window->m_liveRangesInit = true;
    window->m_xAxisMin = x0;
    window->m_xAxisMax = x1;
    window->m_yAxisMin = y0;
    window->m_yAxisMax = y1;
    // The axes are moved to the remembered ranges too, so that both agree. A test that wants them
    // to differ moves an axis after calling Remember.
    Bottom()->SetMinMax(x0, x1);
    Left()->SetMinMax(y0, y1);
  }
};

TEST_F(LiveWindow, ASeriesSharesItsPlotsArraysWithoutCopying) {
  Plot("time", {0, 1, 2}, true);
  TQVSignal* v = Plot("v(out)", {5, 6, 7});
  CChartSeriesQt* s = Series("v(out)");
  ASSERT_NE(s, nullptr);
  zantrax::CDoubleArray* values = RealArray(v);
  ASSERT_NE(values, nullptr);
  // The count is taken before the refresh, so the one extra reference below is the series' own
  // hold on the array.
  const int refs = values->GetRefs();
  const auto* storage = values->GetData();
  window->RefreshSeriesData();
  EXPECT_EQ(s->YArray(), values);
  EXPECT_EQ(s->XArray(), RealArray(time));
  EXPECT_EQ(values->GetRefs(), refs + 1);
  EXPECT_EQ(values->GetData(), storage) << "nothing copied";
  EXPECT_EQ(s->Count(), 3);
  // Nothing new: nothing changes.
  window->RefreshSeriesData();
  // A series that took a new reference at every refresh without dropping the old one would show a
  // higher count here.
  EXPECT_EQ(values->GetRefs(), refs + 1);

  // Appended values show through the shared arrays.
  time->AddReal(3);
  v->AddReal(8);
  window->RefreshSeriesData();
  EXPECT_EQ(s->Count(), 4);
  EXPECT_DOUBLE_EQ(s->YValue(3), 8.0);
}

TEST_F(LiveWindow, AnIndexOfAnotherLengthWaitsUntilTheLengthsAgree) {
  Plot("time", {0, 1}, true);
  TQVSignal* v = Plot("v(out)", {5, 6});
  window->RefreshSeriesData();
  CChartSeriesQt* s = Series("v(out)");
  time->AddReal(2);  // the index runs one ahead
  window->RefreshSeriesData();
  // The index has 3 values and the plot 2, so the series keeps its 2 points instead of pairing
  // arrays of different length.
  EXPECT_EQ(s->Count(), 2);
  v->AddReal(7);
  window->RefreshSeriesData();
  EXPECT_EQ(s->Count(), 3);
  EXPECT_EQ(s->XArray(), RealArray(time));
}

TEST_F(LiveWindow, APlotWithoutRealValuesLeavesItsSeriesEmptyAndPruningTakesIt) {
  Plot("time", {0, 1}, true);
  TQVSignal* text = Plot("label", {});
  // String data has no real array to share, so the series exists but has no points.
  text->SetData(new zantrax::CStringVector);
  window->RefreshSeriesData();
  ASSERT_NE(Series("label"), nullptr);
  EXPECT_EQ(Series("label")->Count(), 0);
  // The map is rebuilt first so that it holds an entry for the empty series. Pruning must then
  // remove the series from both chart and map.
  doc->RebuildSeriesMap();
  ASSERT_EQ(doc->m_seriesMap.count("label"), 1u);
  window->PruneEmptySeries();
  EXPECT_EQ(Series("label"), nullptr);
  EXPECT_EQ(doc->m_seriesMap.count("label"), 0u);
  EXPECT_EQ(doc->FindSignal("label", 0), text) << "the plot stays";
  EXPECT_FALSE(text->deleted);
}

TEST_F(LiveWindow, ThreeDPointsOnALineKeepTheirEnds) {
  CChartSeriesQt* s = window->m_chart->AddSeries(CChartSeriesQt::Kind::Series3D);
  zantrax::AddPoint3D(*s, 0, 0, 0, false);
  zantrax::AddPoint3D(*s, 1, 1, 1, false);
  // (2, 2, 2) continues the line from (0, 0, 0) to (1, 1, 1), so it replaces the last point and
  // the count stays 2. (3, 0, 5) below leaves that line and is appended.
  zantrax::AddPoint3D(*s, 2, 2, 2, false);
  EXPECT_EQ(s->Count(), 2);
  EXPECT_DOUBLE_EQ(s->XValue(1), 2.0);
  zantrax::AddPoint3D(*s, 3, 0, 5, false);
  EXPECT_EQ(s->Count(), 3);

  CChartSeriesQt* same = window->m_chart->AddSeries(CChartSeriesQt::Kind::Series3D);
  zantrax::AddPoint3D(*same, 1, 2, 3, false);
  zantrax::AddPoint3D(*same, 1, 2, 3, false);
  zantrax::AddPoint3D(*same, 1, 2, 3, false);
  EXPECT_EQ(same->Count(), 2) << "the third equal point moves the second";

  // Exchanged: (2, 4, 2) is tested as (2, 2, 4), on the line through (0, 0, 0), (1, 1, 2).
  for (bool exchange : {true, false}) {
    CChartSeriesQt* s3 = window->m_chart->AddSeries(CChartSeriesQt::Kind::Series3D);
    zantrax::AddPoint3D(*s3, 0, 0, 0, false);
    zantrax::AddPoint3D(*s3, 1, 1, 2, false);
    zantrax::AddPoint3D(*s3, 2, 4, 2, exchange);
    EXPECT_EQ(s3->Count(), exchange ? 2 : 3) << exchange;
    EXPECT_DOUBLE_EQ(s3->zValues.back(), exchange ? 4.0 : 2.0);
  }
}

TEST_F(LiveWindow, TheIndexPlotAloneGivesVerticalExtentsOfZero) {
  Plot("time", {1, 2, 3}, true);
  // Marking chooses the plots whose data the next call measures, so it has to come first.
  window->MarkPlotsForRange();
  window->ComputeDataExtents();
  EXPECT_DOUBLE_EQ(window->m_xDataMin, 1.0);
  EXPECT_DOUBLE_EQ(window->m_xDataMax, 3.0);
  EXPECT_DOUBLE_EQ(window->m_yDataMin, 0.0);
  EXPECT_DOUBLE_EQ(window->m_yDataMax, 0.0);
}

// ---- Interim refreshes.

TEST_F(LiveWindow, DataBeyondTheBottomAxisDoublesItAheadOfTheData) {
  Remember(0, 1, -10, 10);
  Load({0, 0.6, 1.2}, {0, 1, 2});
  window->InterimRefresh();
  EXPECT_DOUBLE_EQ(Bottom()->Minimum(), 0.0);
  // The data reaches 1.2, past the maximum of 1. The new maximum is twice the data's end, 2.4, and
  // not twice the old maximum.
  EXPECT_DOUBLE_EQ(Bottom()->Maximum(), 2.4);
  EXPECT_DOUBLE_EQ(Left()->Maximum(), 10.0) << "the vertical range stays";
}

TEST_F(LiveWindow, ALogarithmicBottomAxisFromZeroGrowsTenBillionFold) {
  Bottom()->SetLogarithmic(true);
  Remember(1e-3, 1, -10, 10);
  Load({0, 1, 2}, {0, 1, 2});
  window->InterimRefresh();
  // On a logarithmic axis the factor is 1e10 instead of 2, so data ending at 2 gives 2e10. The
  // data starts at 0, which such an axis cannot show, so the minimum must stay above it.
  EXPECT_DOUBLE_EQ(Bottom()->Maximum(), 2e10);
  EXPECT_GT(Bottom()->Minimum(), 0.0);
}

TEST_F(LiveWindow, DataBeyondTheVerticalRangeWidenItByAThirdOfTheSpan) {
  Remember(0, 10, -0.5, 0.5);
  Load({0, 0.5, 1}, {-1, 2, 0});
  window->InterimRefresh();
  // The data runs from -1 to 2, a span of 3, and a third of it is 1. The new range is therefore -2
  // to 3, reckoned from the data and not from the old range.
  EXPECT_DOUBLE_EQ(Left()->Minimum(), -2.0);
  EXPECT_DOUBLE_EQ(Left()->Maximum(), 3.0);
  EXPECT_DOUBLE_EQ(window->m_xDataMin, 0.0) << "the horizontal extents are put back";
  EXPECT_DOUBLE_EQ(window->m_xDataMax, 10.0);
  EXPECT_DOUBLE_EQ(Bottom()->Maximum(), 10.0);
}

TEST_F(LiveWindow, DataInsideBothRangesOrWithoutAutomaticScalingChangeNoAxis) {
  for (bool automatic : {true, false}) {
    SCOPED_TRACE(automatic);
    // Each round needs a fresh window and document, so the fixture is taken down and set up by
    // hand. The time pointer is cleared because it belonged to the previous document.
    TearDown();
    SetUp();
    time = nullptr;
    doc->m_autoVertical = automatic;
    Remember(0, 10, -0.5, 0.5);
    if (automatic)
      Load({0, 1, 2}, {0, 0.25, -0.25});
    else
      Load({0, 1, 2}, {-1, 2, 0});
    window->InterimRefresh();
    EXPECT_DOUBLE_EQ(Left()->Minimum(), -0.5);
    EXPECT_DOUBLE_EQ(Left()->Maximum(), 0.5);
    EXPECT_DOUBLE_EQ(Bottom()->Maximum(), 10.0);
    EXPECT_DOUBLE_EQ(window->m_yDataMax, 0.5) << "the extents are put back";
    EXPECT_DOUBLE_EQ(window->m_xDataMax, 10.0);
  }
}

TEST_F(LiveWindow, ASeparatePlotLeavingItsOwnRangeWidensItAndTheBottomAxisIsSetBack) {
  doc->m_combinedPlots = false;
  Remember(0, 10, -5, 5);
  Load({0, 1, 2}, {-2, 1, 0});
  TQVSignal* v = doc->FindSignal("v(out)", 0);
  // The data from -2 to 1 fits the window's range of -5 to 5 but not the plot's own. A third of
  // the span is 1, which gives -3 to 2.
  v->autoRangeMin = -1;
  v->autoRangeMax = 1;
  // The axis is moved away from its remembered 0 to 10, so that the refresh has something to set
  // back.
  Bottom()->SetMinMax(0, 3);
  window->InterimRefresh();
  EXPECT_DOUBLE_EQ(v->autoRangeMin, -3.0);
  EXPECT_DOUBLE_EQ(v->autoRangeMax, 2.0);
  EXPECT_DOUBLE_EQ(Bottom()->Minimum(), 0.0);
  EXPECT_DOUBLE_EQ(Bottom()->Maximum(), 10.0);
}

TEST_F(LiveWindow, TheFirstInterimRefreshRescalesFromTheData) {
  Load({0, 1, 2}, {0, 3, 6});
  // The remembered maximum of 1 lies short of the data's end at 2, so the axis doubles to 4.
  // Vertically the span is 6 and a third is 2, which gives -2 to 8.
  window->m_xAxisMax = 1;
  window->InterimRefresh();
  EXPECT_TRUE(window->m_liveRangesInit);
  EXPECT_DOUBLE_EQ(Bottom()->Maximum(), 4.0);
  EXPECT_DOUBLE_EQ(Left()->Minimum(), -2.0);
  EXPECT_DOUBLE_EQ(Left()->Maximum(), 8.0);
}

TEST_F(LiveWindow, AChartWithoutPointsIsNeverRescaled) {
  Remember(0, 1, -1, 1);
  Plot("time", {}, true);
  Plot("v(out)", {});
  // The interim, direct and final ways of rescaling are run in turn, and none may move an axis
  // when there are no points.
  window->InterimRefresh();
  window->RescaleAxes(0);
  window->FinalRefresh(true);
  EXPECT_DOUBLE_EQ(Bottom()->Maximum(), 1.0);
  EXPECT_DOUBLE_EQ(Left()->Minimum(), -1.0);
}

// ---- The final fit.

TEST_F(LiveWindow, TheFinalFitOfTheLeftAxis) {
  // A span of 2 gets a tenth, 0.2, at both ends. Constant data has no span and gets 0 to 2. The
  // logarithmic case widens by the fourth root of the ratio 100, about 3.16, to roughly 0.316 and
  // 316.
  const struct {
    bool log;
    std::vector<double> values;
    double min, max;
  } cases[] = {
      {false, {-1, 1, 0}, -1.2, 1.2},
      {false, {1, 1, 1}, 0.0, 2.0},
      {true, {1, 100, 10}, 1.0 / std::pow(100.0, 0.25), 100 * std::pow(100.0, 0.25)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.values[1]);
    TearDown();
    SetUp();
    time = nullptr;
    Left()->SetLogarithmic(c.log);
    Load({0, 1, 2}, c.values);
    window->FinalRefresh(true);
    EXPECT_NEAR(Left()->Minimum(), c.min, 1e-9);
    EXPECT_NEAR(Left()->Maximum(), c.max, 1e-9);
    EXPECT_DOUBLE_EQ(Bottom()->Minimum(), 0.0);
    // The final fit ends the bottom axis exactly at the data, without the room ahead that an
    // interim refresh leaves.
    EXPECT_DOUBLE_EQ(Bottom()->Maximum(), 2.0);
    EXPECT_DOUBLE_EQ(window->m_xAxisMax, 2.0);
  }
}

TEST_F(LiveWindow, ALogarithmicLeftAxisWithDataAtZeroKeepsItsRange) {
  Left()->SetLogarithmic(true);
  Left()->SetMinMax(0.1, 10);
  // The remembered range is set to match the axis, so the expected 0.1 to 10 holds whichever of
  // the two the refresh falls back on.
  window->m_yAxisMin = 0.1;
  window->m_yAxisMax = 10;
  Load({0, 1, 2}, {0, 1, 2});
  window->FinalRefresh(true);
  EXPECT_DOUBLE_EQ(Left()->Minimum(), 0.1);
  EXPECT_DOUBLE_EQ(Left()->Maximum(), 10.0);
}

}  // namespace
}  // namespace zxtest
