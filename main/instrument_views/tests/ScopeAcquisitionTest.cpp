// The oscilloscope's acquisition over recording series and axes, fed streams of samples: edge
// triggers with their interpolated crossing, the restart's primed trigger channel, NoTrigger and
// Single sweeps, a time going back, the storage trimming, the automatic time base, the storage
// mode and the vertical scaling with its refusals.
#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ProjectFixture.h"
#include "zantrax/instrument_views/SmScopeAcquisition.h"

namespace zxtest {
namespace {

using zantrax::ScopeAxis;
using zantrax::ScopeSeries;
using zantrax::ScopeSweepState;
using zantrax::ScopeTriggerMode;
using zantrax::ScopeView;
using zantrax::SmScopeAcquisition;
using zantrax::TSmallScopeInstrument;

// A chart series kept in two vectors, so that tests can read back the points the acquisition drew.
// Together with the axis and the view below it stands in for the scope's window: the acquisition
// receives samples from a Bench, draws and scales through these interfaces, and asks the view for
// the state of its buttons. The count of added points and the deletion sizes survive trimming and
// clearing, which shrink the vectors.
class Series final : public ScopeSeries {
 public:
  int Count() const override { return static_cast<int>(xs.size()); }
  double X(int i) const override { return xs[i]; }
  double Y(int i) const override { return ys[i]; }
  void Add(double x, double y) override { xs.push_back(x), ys.push_back(y), ++added; }
  // Expects n to be no more than the number of points, as erasing past the end is undefined. The
  // batch sizes are noted because a test checks that trimming goes in batches.
  void DeleteFirst(int n) override {
    deletions.push_back(n);
    xs.erase(xs.begin(), xs.begin() + n), ys.erase(ys.begin(), ys.begin() + n);
  }
  void Clear() override { xs.clear(), ys.clear(); }
  void SetDashed(bool d) override { dashed = d; }
  void Repaint() override {}
  std::vector<double> xs, ys;
  std::vector<int> deletions;
  int added = 0;
  bool dashed = false;
};

class Axis final : public ScopeAxis {
 public:
  // Takes its ends in either order, so lo is not above hi whichever way round a caller gives them.
  void SetMinMax(double a, double b) override { lo = std::min(a, b), hi = std::max(a, b); }
  double Minimum() const override { return lo; }
  double Maximum() const override { return hi; }
  void SetIncrement(double i) override { increment = i; }
  double lo = 0, hi = 1, increment = 0;
};

class View final : public ScopeView {
 public:
  // Trace 2 has its own series; every other number gives the first.
  ScopeSeries& Series(int trace) override { return trace == 2 ? s2 : s1; }
  ScopeAxis& TimeAxis() override { return time; }
  ScopeAxis& VoltAxis() override { return volts; }
  void ShowTimeBase(double v) override { timeBase = v; }
  void ShowStorage(double v) override { storage = v; }
  void SetStorageReadOnly(bool r) override { storageReadOnly = r; }
  void ShowVoltsPerDivision(double v) override { voltsDiv = v; }
  void SetWidthLabel(const CString& t) override { widthLabel = t; }
  void UncheckCalipers() override { ++caliperUnchecks; }
  void MoveTimeCalipers(double) override {}
  bool RunDown() const override { return run; }
  bool SingleDown() const override { return single; }
  // The flag is really cleared, so the acquisition sees the button up on its next question, and a
  // test can check that it was released.
  void ReleaseSingle() override { single = false; }
  void PauseRun() override { ++pauses; }
  // The keyword struct is needed because the Series function above hides the class of the same
  // name inside this one.
  struct Series s1, s2;
  Axis time, volts;
  double timeBase = 0, storage = 0, voltsDiv = 0;
  bool storageReadOnly = false, run = true, single = false;
  CString widthLabel;
  int caliperUnchecks = 0, pauses = 0;
};

constexpr double kPi = std::numbers::pi;

// A scope on a stream, with DC trigger and traces and no automatic scaling unless a test sets
// them; the sweep starts of every trigger are noted.
struct Bench {
  Bench() {
    // DC trigger and traces leave the sample values as fed, so the levels in the tests can be read
    // directly. Automatic scaling would change the time base a test sets, and one second of
    // storage is longer than the streams here, so trimming stays out of the way.
    scope.m_triggerAC = false;
    scope.UseTrace1DC = scope.UseTrace2DC = true;
    scope.HAutoMode = scope.VAutoMode = false;
    scope.SetSamplePeriod(1.0);
  }
  void Feed(double t, double v1, double v2 = 0) {
    // AddSample may change the state, so it is read beforehand. Only a step into Sweeping is
    // noted; further samples of a running sweep add no start.
    const ScopeSweepState before = acquisition.m_sweepState;
    acquisition.AddSample(t, v1, v2);
    if (acquisition.m_sweepState == ScopeSweepState::Sweeping &&
        before != ScopeSweepState::Sweeping)
      starts.push_back(acquisition.m_sweepStart);
  }
  void Stream(double dt, double until, const std::function<double(double)>& f1,
              const std::function<double(double)>& f2 = {}) {
    // Rounding is needed as a quotient such as 0.005 / 0.00001 may come out just under 500. The
    // end is included, which makes 501 samples, and each time is computed from its index so that
    // rounding errors don't add up.
    const long n = std::lround(until / dt);
    for (long i = 0; i <= n; ++i) {
      const double t = i * dt;
      Feed(t, f1(t), f2 ? f2(t) : 0.0);
    }
  }
  TSmallScopeInstrument scope;
  View view;
  // Declared after the scope and the view, since members are built in this order and the
  // acquisition is given both.
  SmScopeAcquisition acquisition{scope, view};
  std::vector<double> starts;
};

TEST(ScopeTrigger, EachSweepOfASineStartsAtItsInterpolatedCrossing) {
  struct Case {
    ScopeTriggerMode mode;
    double phase;  // of the first crossing, as a fraction of the period
  };
  const Case cases[] = {{ScopeTriggerMode::RisingEdge, 0.0}, {ScopeTriggerMode::FallingEdge, 0.5}};
  for (const Case& c : cases) {
    Bench b;
    b.acquisition.m_triggerMode = c.mode;
    // A screen is ten divisions, so the sweep lasts 0.5 ms and is over before the next edge of the
    // 1 ms period. The 1000 samples cover 10 ms, about ten periods, of which at least eight must
    // trigger.
    b.scope.TimeBaseDiv = 0.05e-3;  // half a period on screen, so every period triggers
    // Sampled at 10 us, offset by 3 us so that no sample lands on a crossing.
    const double offset = 3e-6;
    for (int i = 0; i < 1000; ++i) {
      const double t = offset + i * 1e-5;
      b.Feed(t, std::sin(2 * kPi * 1e3 * t));
    }
    ASSERT_GE(b.starts.size(), 8u);
    // The first start is left out: right after a restart a first sample already past the level
    // fires at once, as the one at 3 us does for the rising edge, and that is no crossing.
    for (std::size_t k = 1; k < b.starts.size(); ++k) {
      const double absolute = b.starts[k] + offset;  // the acquisition's times are relative
      // For a falling edge at 3.5 ms this is 3.5 - 0.5 = 3, a whole number. A start on the nearest
      // sample instead of the interpolated crossing would be off by thousandths of a period and
      // fail.
      const double cycles = absolute * 1e3 - c.phase;
      EXPECT_NEAR(cycles, std::round(cycles), 1e-6) << "sweep " << k;  // 1 ns of 1 ms
    }
  }
}

TEST(ScopeTrigger, ASampleExactlyOnTheLevelFiresOnce) {
  struct Case {
    ScopeTriggerMode mode;
    std::vector<double> values;
    double start;
  };
  const Case cases[] = {
      {ScopeTriggerMode::RisingEdge, {-1, -0.5, 0.0, 0.5, 1.0}, 2e-6},
      {ScopeTriggerMode::FallingEdge, {1, 0.5, 0.0, -0.5, -1.0}, 2e-6},
  };
  for (const Case& c : cases) {
    Bench b;
    b.acquisition.m_triggerMode = c.mode;
    // The third value lies on the level at 2 us, so the start is that sample's own time. The step
    // from 0 to the fourth value must not count as a second crossing.
    for (std::size_t i = 0; i < c.values.size(); ++i) b.Feed(i * 1e-6, c.values[i]);
    ASSERT_EQ(b.starts.size(), 1u);
    EXPECT_DOUBLE_EQ(b.starts[0], c.start);
  }
}

TEST(ScopeTrigger, RightAfterARestartTheTriggerChannelFiresOnItsFirstSamplePastTheLevel) {
  struct Case {
    int channel;
    ScopeTriggerMode mode;
    double first;  // the source channel's first value
    bool fires;
  };
  const Case cases[] = {{1, ScopeTriggerMode::RisingEdge, 0.5, true},
                        {0, ScopeTriggerMode::RisingEdge, 0.5, true},
                        {1, ScopeTriggerMode::FallingEdge, -0.5, true},
                        {1, ScopeTriggerMode::RisingEdge, -0.5, false}};
  for (const Case& c : cases) {
    Bench b;
    b.scope.m_triggerChannel = c.channel;
    b.acquisition.m_triggerMode = c.mode;
    // The value 7 lies above the level, so reading the wrong channel would show: the rising case
    // at -0.5 would fire and the falling one would not.
    const double other = 7.0;  // the other channel's value never decides
    b.Feed(0.0, c.channel == 0 ? c.first : other, c.channel == 1 ? c.first : other);
    EXPECT_EQ(b.starts.size(), c.fires ? 1u : 0u) << c.channel << " " << c.first;
  }
}

TEST(ScopeSweeps, NoTriggerStartsEachSweepAtTheFirstSampleAfterTheLastEnded) {
  Bench b;
  b.acquisition.m_triggerMode = ScopeTriggerMode::NoTrigger;
  b.scope.TimeBaseDiv = 1e-4;  // 1 ms sweeps
  b.Stream(1e-5, 5e-3, [](double t) { return t; });
  ASSERT_GE(b.starts.size(), 4u);
  EXPECT_NEAR(b.starts[0], 0.0, 1e-12);
  for (std::size_t k = 1; k < b.starts.size(); ++k) {
    // The sweep before ended at the first sample past its right edge; the next one starts on
    // the sample after that.
    const double end = b.starts[k - 1] + 1e-3;
    // With a start at 0 the right edge is 1.00 ms, the sweep ends on the sample at 1.01 ms and the
    // next starts at 1.02 ms. The small addition keeps floor from dropping a whole step when the
    // quotient falls just below an integer.
    const double ended = std::floor(end / 1e-5 + 1e-6) * 1e-5 + 1e-5;
    EXPECT_NEAR(b.starts[k], ended + 1e-5, 1e-9) << k;
  }
}

TEST(ScopeSweeps, SingleDrawsOneSweepReleasesItsButtonAndTakesNoMore) {
  Bench b;
  b.view.run = false;
  b.view.single = true;
  b.acquisition.m_triggerMode = ScopeTriggerMode::NoTrigger;
  b.scope.TimeBaseDiv = 1e-4;
  b.Stream(1e-5, 5e-3, [](double t) { return std::sin(2 * kPi * 1e3 * t); });
  EXPECT_EQ(b.starts.size(), 1u);
  EXPECT_FALSE(b.view.single);
  const int added = b.view.s1.added;
  // The stream went on to 5 ms, so a last point at 1.01 ms shows that nothing was drawn after the
  // sweep, not even as waiting samples.
  EXPECT_NEAR(b.view.s1.xs.back(), 1.01e-3, 1e-9) << "the sweep ends at its first sample past 1 ms";
  b.Feed(6e-3, 0.3);
  EXPECT_EQ(b.view.s1.added, added);
}

TEST(ScopeSweeps, ATimeGoingBackRestartsATriggeringSampleIsPlottedThriceAndTracesDashUntilTheNext) {
  Bench b;
  b.scope.TimeBaseDiv = 1e-6;  // 10 us sweeps
  b.Feed(0.0, -1);
  b.Feed(1e-6, -0.5);
  EXPECT_EQ(b.view.s1.added, 2);
  // Samples are plotted while waiting for the trigger too, hence the two points so far. This one
  // adds three, giving five, at indices 2 to 4.
  b.Feed(2e-6, 0.5);  // fires
  EXPECT_EQ(b.view.s1.added, 5);
  EXPECT_EQ(b.view.s1.xs[2], 2e-6);
  EXPECT_EQ(b.view.s1.xs[4], 2e-6);
  EXPECT_FALSE(b.view.s1.dashed);
  // The crossing between -0.5 and 0.5 lies at 1.5 us, so the 10 us sweep is over after 11.5 us.
  // The values stay above the level, so no edge follows and the scope remains armed.
  for (int i = 3; i < 20; ++i) b.Feed(i * 1e-6, 0.6 + i * 0.01);  // past the end, no new edge
  EXPECT_TRUE(b.view.s1.dashed);
  EXPECT_EQ(b.acquisition.m_sweepState, ScopeSweepState::Armed);
  b.Feed(20e-6, -1);
  b.Feed(21e-6, 1);  // the next trigger draws solid again
  EXPECT_FALSE(b.view.s1.dashed);

  // The last time was 21 us, so 5 us counts as a new run. The old points are cleared, this sample
  // is the one point left, and its time becomes the new zero.
  b.Feed(5e-6, -1.0);  // a second run
  EXPECT_EQ(b.view.caliperUnchecks, 1);
  EXPECT_EQ(b.acquisition.m_resetTime, 5e-6);
  EXPECT_EQ(b.view.s1.Count(), 1);
  EXPECT_EQ(b.acquisition.m_sweepState, ScopeSweepState::Armed);
}

TEST(ScopeStorage, EachSeriesKeepsTheStorageTimeTrimmedInTenths) {
  Bench b;
  b.scope.SetSamplePeriod(10e-3);
  b.scope.ShowTrace2 = true;
  b.acquisition.m_triggerMode = ScopeTriggerMode::NoTrigger;
  std::size_t checked = 0;
  // At 1 us per sample the 10 ms of storage hold about 10,000 points, so 30 ms fill it three times
  // over. The limit is checked after every sample, not just at the end.
  for (int i = 0; i <= 30000; ++i) {
    b.Feed(i * 1e-6, 1.0, 2.0);
    for (const Series* s : {&b.view.s1, &b.view.s2}) {
      ASSERT_LE(s->xs.back() - s->xs.front(), 10e-3 + 1e-12) << i;
      ++checked;
    }
  }
  ASSERT_FALSE(b.view.s1.deletions.empty());
  for (int n : b.view.s1.deletions) EXPECT_GT(n, 1) << "more than ten points: a tenth at once";
  // Trimming takes about a tenth, some 1000 points, from a full store, so more than 9000 remain
  // even right after a deletion.
  EXPECT_GT(b.view.s1.Count(), 9000);
  // 30,001 samples for two traces, which proves that the check above ran for both series each
  // time.
  EXPECT_EQ(checked, 60002u);
}

TEST(ScopeTimeBase, AfterFourTurningPointsASineFillsTheScreenWithOnePeriod) {
  Bench b;
  b.scope.HAutoMode = true;
  b.scope.TimeBaseDiv = 1e-3;
  b.Stream(1e-5, 10e-3, [](double t) { return std::sin(2 * kPi * 1e3 * t); });
  // The period of 1 ms spread over ten divisions gives 0.1 ms each, down from the 1 ms set at the
  // start.
  EXPECT_NEAR(b.scope.TimeBaseDiv, 1e-4, 1e-6);
  EXPECT_NEAR(b.view.time.hi - b.view.time.lo, 1e-3, 1e-5);
  EXPECT_DOUBLE_EQ(b.view.time.lo, b.acquisition.m_sweepStart);
  EXPECT_EQ(b.view.widthLabel, "1 kHz");
  EXPECT_EQ(b.acquisition.m_timeBaseSource, zantrax::ScopeTimeBaseSource::Waveform);
}

TEST(ScopeTimeBase, JitteredExtremesLeaveTheTimeBaseAlone) {
  Bench b;
  b.scope.HAutoMode = true;
  b.scope.TimeBaseDiv = 2e-3;
  // Cycles of 0.6 ms and 1.4 ms in turn: the maxima are 0.8 ms and 1.2 ms apart.
  double t = 0;
  const double periods[] = {0.6e-3, 1.4e-3};
  for (int k = 0; k < 20; ++k) {
    const double period = periods[k % 2];
    // The phase depends on i alone, so 100 steps make one full cycle whatever its length; the time
    // step stretches with the period. The maxima lie a quarter into a cycle: 0.45 + 0.35 = 0.8 ms
    // from short to long, 1.05 + 0.15 = 1.2 ms back.
    for (int i = 0; i < 100; ++i, t += period / 100) b.Feed(t, std::sin(2 * kPi * i / 100));
  }
  // Enough maxima were collected, so the unchanged time base comes from their uneven spacing and
  // not from a lack of data.
  EXPECT_GT(b.acquisition.m_turning[0].maxima.size(), 3u);
  EXPECT_EQ(b.scope.TimeBaseDiv, 2e-3);
}

TEST(ScopeTimeBase, AnEnvelopeThatSwingsMoreThanItsCarrierSetsTheWindow) {
  Bench b;
  b.scope.HAutoMode = true;
  b.scope.TimeBaseDiv = 1e-3;
  b.acquisition.m_triggerMode = ScopeTriggerMode::NoTrigger;
  // A 20 kHz carrier of 0.25 V riding on a 1 kHz swing of 1 V.
  b.Stream(1e-6, 12e-3, [](double t) {
    return std::sin(2 * kPi * 1e3 * t) + 0.25 * std::sin(2 * kPi * 20e3 * t);
  });
  EXPECT_EQ(b.acquisition.m_timeBaseSource, zantrax::ScopeTimeBaseSource::Envelope);
  // The window is one period of the slow swing, 1 ms. Following the 20 kHz carrier would have
  // given about 0.05 ms, far outside the tolerance.
  EXPECT_NEAR(10 * b.scope.TimeBaseDiv, 1e-3, 50e-6);
}

TEST(ScopeStorage, AutomaticStorageIsTenScreensAndItsEntryReadOnly) {
  for (bool automatic : {true, false}) {
    Bench b;
    b.scope.m_storageAuto = automatic;
    b.scope.TimeBaseDiv = 1e-3;
    b.scope.SetSamplePeriod(0.5);
    b.acquisition.ApplyAutoStorage();
    // Ten screens of ten 1 ms divisions make 0.1 s. With the automatic off, the 0.5 s set by hand
    // stays.
    EXPECT_EQ(b.scope.m_samplePeriod, automatic ? 0.1 : 0.5);
    EXPECT_EQ(b.view.storageReadOnly, automatic);
    EXPECT_EQ(b.scope.m_voltmeter1.m_samplePeriod, b.scope.m_samplePeriod);
  }
}

TEST(ScopeVertical, TheAxisKeepsItsCentreAndFitsBothExtremes) {
  struct Case {
    double lo, hi;  // of the trace
    double axisLo, axisHi, perDivision;
  };
  // The axis starts at -4 to 4, so its centre is 0. For a trace from 0.5 to 2.5 the farther
  // extreme sets both ends, -2.5 and 2.5, and the span of 5 over eight divisions gives 0.625.
  const Case cases[] = {{-3, 3, -3, 3, 0.75}, {0.5, 2.5, -2.5, 2.5, 0.625}};
  for (const Case& c : cases) {
    Bench b;
    b.view.volts.SetMinMax(-4, 4);
    for (int i = 0; i <= 100; ++i)
      b.view.s1.Add(i, c.lo + (c.hi - c.lo) * (0.5 + 0.5 * std::sin(i * 0.3)));
    // The sampled sine only comes near its peaks, so both extremes are added as points of their
    // own to make the exact comparison possible.
    b.view.s1.Add(101, c.lo), b.view.s1.Add(102, c.hi);
    b.acquisition.AutoScaleVertical();
    EXPECT_DOUBLE_EQ(b.view.volts.lo, c.axisLo);
    EXPECT_DOUBLE_EQ(b.view.volts.hi, c.axisHi);
    EXPECT_DOUBLE_EQ(b.scope.VertVoltsDiv, c.perDivision);
    EXPECT_DOUBLE_EQ(b.view.voltsDiv, c.perDivision);
    EXPECT_DOUBLE_EQ(b.scope.yMin, c.axisLo);
    EXPECT_DOUBLE_EQ(b.scope.yMax, c.axisHi);
  }
}

class ScopeRefusals : public ProjectWorld {};

TEST_F(ScopeRefusals, AHiddenSourceTraceIsReportedAndSwitchedOrPausesALiveRun) {
  {
    Bench b;
    b.scope.ShowTrace1 = true, b.scope.ShowTrace2 = false;
    b.scope.AutoScaleVertSource = 1;
    b.view.s1.Add(0, 1);
    b.acquisition.AutoScaleVertical();
    // The source counts from 0, so 1 means trace 2. The first call moved it to 0, a visible trace,
    // and this second call has nothing left to report: one message in total.
    b.acquisition.AutoScaleVertical();
    EXPECT_EQ(Messages().Texts(),
              std::vector<std::string>{"trace 2 is inactive.  AutoScale changed to trace 1."});
    EXPECT_EQ(b.scope.AutoScaleVertSource, 0);
  }
  Messages().Clear();
  {
    Bench b;
    b.scope.ShowTrace1 = b.scope.ShowTrace2 = false;
    b.scope.AutoScaleVertSource = 1;
    b.acquisition.AutoScaleVertical();
    EXPECT_TRUE(Messages().Texts().empty());
    // With both traces hidden there is none to switch to. The direct call says nothing and marks
    // the source as -1; the message comes from the button's handler, tested below.
    EXPECT_EQ(b.scope.AutoScaleVertSource, -1);
  }
  CCircuitProject* project = NewProject("P");
  for (bool live : {true, false}) {
    Messages().Clear();
    // A run is live when this project is the application's live one and it is simulating. The
    // message appears in both cases, but only a live run is paused.
    app->liveProject = live ? project : nullptr;
    app->simulating = live;
    auto* scope = dynamic_cast<TSmallScopeInstrument*>(MakeMeter(InstrumentKind::Scope));
    ASSERT_NE(scope, nullptr);
    scope->SetParent(project);
    // The scope is not in the project's instrument list, so the test holds the reference itself.
    // It takes the parent link away before giving that reference up.
    scope->Retain();
    View view;
    SmScopeAcquisition acquisition(*scope, view);
    scope->ShowTrace1 = scope->ShowTrace2 = false;
    acquisition.LMDSpeedButtonSizeToFitVClick();
    EXPECT_EQ(Messages().Texts(),
              std::vector<std::string>{"Both traces are set to inactive. At least one trace must "
                                       "be \nactive for this function to work."});
    EXPECT_EQ(view.pauses, live ? 1 : 0);
    scope->SetParent(nullptr);
    scope->Release();
  }
  app->liveProject = nullptr;
  app->simulating = false;
}

}  // namespace
}  // namespace zxtest
