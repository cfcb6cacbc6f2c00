// The scope frame's own traces (its chart series) fed by the acquisition: the history each keeps
// for the storage time is the one the trimming rule gives, point for point, however the trims
// fall.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/WidgetTestSupport.h"
#include "zantrax/charts/Chart.h"
#include "zantrax/instrument_views/SmScope.h"
#include "zantrax/instrument_views/SmScopeAcquisition.h"
#include "zantrax/instruments/SmallScope.h"

namespace {

using namespace zantrax;

// The trimming rule on plain arrays: after each point, while the oldest point is older than the
// storage time, a tenth of the points go when there are more than ten, else the oldest one.
struct KeptWindow {
  void Add(double x, double y) {
    xs.push_back(x), ys.push_back(y);
    while (!xs.empty() && x - xs.front() > storage) {
      const auto n = static_cast<std::ptrdiff_t>(xs.size() > 10 ? xs.size() / 10 : 1);
      xs.erase(xs.begin(), xs.begin() + n), ys.erase(ys.begin(), ys.begin() + n);
    }
  }
  double storage = 0;
  std::vector<double> xs, ys;
};

void ExpectSameWindow(const charts::CChartSeriesQt& series, const KeptWindow& want) {
  ASSERT_EQ(series.Count(), static_cast<int>(want.xs.size()));
  for (int i = 0; i < series.Count(); ++i) {
    ASSERT_EQ(series.XValue(i), want.xs[static_cast<std::size_t>(i)]) << i;
    ASSERT_EQ(series.YValue(i), want.ys[static_cast<std::size_t>(i)]) << i;
  }
}

TEST(ScopeFrameTraces, EachTraceKeepsTheWindowTheTrimmingRuleGives) {
  platform::testing::WidgetApp();
  TFrameSmScope frame;
  TSmallScopeInstrument model;
  SmScopeAcquisition acquisition(model, frame);
  // Storage times that trim often in small steps, and seldom in large ones; samples whose
  // spacing changes half way, so that the trims do not fall into a fixed rhythm.
  for (const double storage : {37e-6, 2e-3}) {
    SCOPED_TRACE(storage);
    model.SetSamplePeriod(storage);
    ScopeSeries& trace = frame.Series(1);
    trace.Clear();
    KeptWindow want;
    want.storage = storage;
    double t = 0;
    for (int i = 0; i < 12000; ++i) {
      t += i < 6000 ? 1e-6 : 0.35e-6;
      const double y = std::sin(2e4 * t) + 1e-3 * i;
      acquisition.AddTracePoint(trace, t, y);
      want.Add(t, y);
      if (i % 997 == 0) ExpectSameWindow(*frame.Series1, want);
      if (HasFatalFailure()) return;
    }
    ExpectSameWindow(*frame.Series1, want);
    EXPECT_GT(frame.Series1->Count(), 30);
    EXPECT_LE(frame.Series1->XValue(frame.Series1->Count() - 1) - frame.Series1->XValue(0),
              storage);
  }
}

}  // namespace
