// The readings of the voltmeter and ammeter over their sample window, on small signals whose
// integrals are worked out by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "MeterSupport.h"
#include "zantrax/instruments/Instrument.h"

namespace zxtest {
namespace {

using zantrax::TAmmeterInstrument;
using zantrax::TInstrument;
using zantrax::TVoltmeterInstrument;

// 0 V at 0, then 2, 2, -2, -2 at 1 ms steps; the window holds it all (a 1 s period).
const std::vector<double> kSquare = {0, 2, 2, -2, -2};

template <typename Meter>
void Feed(Meter& meter, LiveResults& run, const char* signal, const std::vector<double>& values,
          double step = 1e-3) {
  for (std::size_t i = 0; i < values.size(); ++i) {
    run.Add(static_cast<double>(i) * step, {{signal, values[i]}});
    meter.TakeValues(run.Result());
  }
}

struct Case {
  int function;
  bool ac;
  double expected;
};

// The voltmeter integrates each step at the mean of its two ends: v = 1, 2, 0, -2 and
// |v| = 1, 2, 2, 2 over 1 ms each. The deviation integral takes the running mean at each step
// (1, 1.5, 1, 0.25): 0 + 0.25 + 1 + 3.0625 ms.
const Case kVoltmeterCases[] = {
    {0, false, -2.0}, {1, false, 1.5}, {2, false, 2.0},  {3, false, 0.25},
    {4, false, 1.75}, {5, false, 4.0}, {0, true, -2.25}, {1, true, std::sqrt(4.3125 / 4)},
    {2, true, 1.75},  {3, true, 0.0},  {4, true, 1.75},  {5, true, 4.0},
};

TEST(MeterStatistics, TheVoltmeterReadsEachFunctionOverTheWindow) {
  for (const Case& c : kVoltmeterCases) {
    LiveResults run;
    TVoltmeterInstrument meter;
    meter.SetSamplePeriod(1.0);
    meter.SetPosNode("out");
    meter.m_function = static_cast<std::uint8_t>(c.function);
    meter.m_ac = c.ac;
    Feed(meter, run, "v(out)", kSquare);
    meter.ComputeAndShow();
    EXPECT_NEAR(meter.m_value, c.expected, 1e-9) << "function " << c.function << " ac " << c.ac;
    EXPECT_DOUBLE_EQ(meter.m_window.Length(), 4e-3);
  }
}

// The ammeter takes each value over the step that ends at it: x = 2, 2, -2, -2 over 1 ms each
// (the first point only starts the window). Running means 2, 2, 2/3, 0 give the deviation
// integral 0 + 0 + 16/9 + 4 ms.
const Case kAmmeterCases[] = {
    {0, false, -2.0}, {1, false, 2.0}, {2, false, 2.0}, {3, false, 0.0},
    {4, false, 2.0},  {5, false, 4.0}, {0, true, -2.0}, {1, true, std::sqrt(52.0 / 9 / 4)},
    {2, true, 2.0},   {3, true, 0.0},  {4, true, 2.0},  {5, true, 4.0},
};

TEST(MeterStatistics, TheAmmeterReadsEachFunctionOverTheWindow) {
  for (const Case& c : kAmmeterCases) {
    LiveResults run;
    TAmmeterInstrument meter;
    meter.SetSamplePeriod(1.0);
    meter.m_signalName = "i(r1)";
    meter.m_function = static_cast<std::uint8_t>(c.function);
    meter.m_ac = c.ac;
    Feed(meter, run, "i(r1)", kSquare);
    meter.ComputeAndShow();
    EXPECT_NEAR(meter.m_value, c.expected, 1e-9) << "function " << c.function << " ac " << c.ac;
    // The window starts at the run's first time, not at the reset's -1 s.
    EXPECT_DOUBLE_EQ(meter.m_window.Length(), 4e-3);
  }
}

TEST(MeterStatistics, AConstantVoltageHasItsRmsAndNoAcPart) {
  for (const bool ac : {false, true}) {
    LiveResults run;
    TVoltmeterInstrument meter;
    meter.SetPosNode("out");
    meter.m_function = 1;
    meter.m_ac = ac;
    // The first point only starts the window, so it holds nothing but 5 V.
    Feed(meter, run, "v(out)", {5, 5, 5, 5}, 1e-4);
    meter.ComputeAndShow();
    if (ac)
      EXPECT_EQ(meter.m_value, 0.0);
    else
      EXPECT_NEAR(meter.m_value, 5.0, 1e-12);
  }
}

TEST(MeterStatistics, TheWindowForgetsWhatLiesBeforeTheSamplePeriod) {
  LiveResults run;
  TVoltmeterInstrument meter;
  meter.SetSamplePeriod(1e-3);
  meter.SetPosNode("out");
  std::vector<double> values(31, 0.0);
  for (int i = 0; i <= 10; ++i) values[static_cast<std::size_t>(i)] = 10.0;
  Feed(meter, run, "v(out)", values, 1e-4);  // 10 V until 1 ms, 0 V until 3 ms
  meter.m_function = 3;
  meter.ComputeAndShow();
  EXPECT_NEAR(meter.m_value, 0.0, 1e-12);
  EXPECT_LE(meter.m_window.Length(), 1e-3 + 1e-4 + 1e-12);
  meter.m_function = 2;
  meter.ComputeAndShow();
  EXPECT_EQ(meter.m_value, 0.0) << "the 10 V peak left with its sub-windows";
}

TEST(MeterStatistics, AStepLongerThanThePeriodKeepsTheNewestSubWindow) {
  LiveResults run;
  TVoltmeterInstrument meter;
  meter.SetSamplePeriod(1e-4);
  meter.SetPosNode("out");
  meter.m_current = 1;
  Feed(meter, run, "v(out)", {1, 1, 3});
  meter.m_function = 3;
  meter.ComputeAndShow();
  EXPECT_DOUBLE_EQ(meter.m_window.Length(), 1e-3);
  EXPECT_DOUBLE_EQ(meter.m_value, 2.0);
}

TEST(MeterStatistics, AStepWithoutNewTimeOrValueChangesNothing) {
  LiveResults run;
  TVoltmeterInstrument meter;
  meter.SetPosNode("out");
  Feed(meter, run, "v(out)", {1, 2});
  const zantrax::WindowSums before = meter.m_window.sums;
  meter.TakeValues(run.Result());  // the same block again
  EXPECT_EQ(meter.m_window.sums.v, before.v);
  EXPECT_EQ(meter.m_window.sums.v2, before.v2);

  TAmmeterInstrument ammeter;
  ammeter.m_signalName = "i(x)";
  LiveResults currents;
  Feed(ammeter, currents, "i(x)", {1, 2});
  const double integral = ammeter.m_window.sums.v;
  ammeter.TakeValues(currents.Result());
  EXPECT_EQ(ammeter.m_window.sums.v, integral);
}

TEST(MeterStatistics, BeforeAnySampleNoFunctionHasAReading) {
  TAmmeterInstrument meter;
  TVoltmeterInstrument voltmeter;
  for (int function : {0, 1, 2, 3, 4, 5}) {
    voltmeter.m_function = static_cast<std::uint8_t>(function);
    voltmeter.ComputeAndShow();
    EXPECT_EQ(voltmeter.m_value, zantrax::kNoReading) << function;
    meter.m_function = static_cast<std::uint8_t>(function);
    meter.ComputeAndShow();
    EXPECT_EQ(meter.m_value, zantrax::kNoReading) << function;
  }
  // One point: a value, but a window without time and so no mean to take off.
  LiveResults run;
  meter.m_signalName = "i(x)";
  Feed(meter, run, "i(x)", {0.5});
  meter.m_function = 0;
  meter.ComputeAndShow();
  EXPECT_EQ(meter.m_value, 0.5);
  meter.m_ac = true;
  meter.ComputeAndShow();
  EXPECT_EQ(meter.m_value, zantrax::kNoReading);
}

// A run whose time starts again without a reset starts the window again, so a second run
// reads what the first did.
TEST(MeterStatistics, ARunThatStartsAgainReadsAsTheFirst) {
  TVoltmeterInstrument meter;
  meter.SetSamplePeriod(1.0);
  meter.SetPosNode("out");
  meter.m_function = 3;
  LiveResults first;
  Feed(meter, first, "v(out)", kSquare);
  meter.ComputeAndShow();
  const double once = meter.m_value;
  LiveResults second;
  Feed(meter, second, "v(out)", kSquare);
  meter.ComputeAndShow();
  EXPECT_DOUBLE_EQ(meter.m_value, once);
  EXPECT_DOUBLE_EQ(meter.m_window.Length(), 4e-3);
}

TEST(MeterStatistics, TheDisplayRangeIsFixedWithoutAutoScale) {
  LiveResults run;
  TVoltmeterInstrument meter;
  meter.SetPosNode("out");
  meter.m_autoScale = false;
  meter.m_maxRange = 10;
  meter.m_minRange = -3;
  Feed(meter, run, "v(out)", kSquare);
  meter.ComputeAndShow();
  EXPECT_EQ(meter.m_range.max, 10);
  EXPECT_EQ(meter.m_range.min, -3);
  meter.m_autoScale = true;
  meter.ComputeAndShow();
  EXPECT_EQ(meter.m_range.max, 10) << "the fixed maximum stays until a reading passes it";
  EXPECT_EQ(meter.m_range.min, -3);
}

TEST(MeterStatistics, ASubWindowClosesAtOnePercentOfThePeriod) {
  zantrax::SampleWindow w;
  w.start = w.now = 0;
  w.now = 0.5e-5;
  w.Accumulate(1, 1, 0.5e-5, 1e-3);
  EXPECT_TRUE(w.records.empty());
  w.now = 1e-5;
  w.Accumulate(1, 1, 0.5e-5, 1e-3);
  ASSERT_EQ(w.records.size(), 1u);
  EXPECT_DOUBLE_EQ(w.records[0].duration, 1e-5);
  EXPECT_EQ(w.open.duration, 0);
}

TEST(MeterStatistics, TheRangeTrackerTrimsNothingUntilSevenRecords) {
  zantrax::RangeTracker r;
  // Records of 1 ms each against a 1 ms period: six are kept whatever their age.
  for (int i = 1; i <= 6; ++i) r.Track(i == 1 ? 9.0 : 1.0, i * 1e-3, 1e-3, true, 1, -1);
  EXPECT_EQ(r.records.size(), 6u);
  EXPECT_EQ(r.max, 9.0);
  r.Track(1.0, 7e-3, 1e-3, true, 1, -1);
  EXPECT_LT(r.records.size(), 7u);
  EXPECT_EQ(r.max, 1.0) << "the 9 left with its record";
}

TEST(MeterStatistics, SettledWhenTheNewestValueStaysAtTheMean) {
  LiveResults run;
  TVoltmeterInstrument meter;
  meter.SetPosNode("out");
  meter.m_current = 5;
  Feed(meter, run, "v(out)", {5, 5});
  EXPECT_FALSE(meter.IsSettled()) << "the first check after a reset";
  EXPECT_TRUE(meter.IsSettled());
  run.Add(2e-3, {{"v(out)", 7}});
  meter.TakeValues(run.Result());
  EXPECT_FALSE(meter.IsSettled());
}

}  // namespace
}  // namespace zxtest
