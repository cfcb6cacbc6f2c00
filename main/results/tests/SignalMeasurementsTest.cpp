/*
 * Checks measurements on sampled signals: level crossings, averages, value lookup at an index
 * position, and cutting out a window. Each y signal carries its samples, and an index signal of
 * the same length gives their positions, either attached to it or passed alongside. The expected
 * numbers follow from straight lines between neighbouring samples, and the special answers for
 * empty, single-sample and zero-span input are pinned down as well.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/TestSupport.h"
#include "zantrax/expressions/ExpressionContext.h"
#include "zantrax/results/signals.h"

using namespace zantrax;

namespace {

// Signals with samples, released at the end; y signals use x as their index signal.
class Signals {
 public:
  // One reference was taken per signal in Make, so one release each balances it at the end of the
  // test.
  ~Signals() {
    for (TQVSignal* s : held_) s->Release();
  }
  TQVSignal* Make(std::vector<double> samples, TQVSignal* index = nullptr) {
    auto* s = new TQVSignal("s", "s");
    s->Retain();
    for (double v : samples) s->AddReal(v);
    if (index) s->SetIndexSignal(index);
    held_.push_back(s);
    return s;
  }

 private:
  std::vector<TQVSignal*> held_;
};

class Measurements : public ::testing::Test {
 protected:
  Signals signals;
};

TEST_F(Measurements, Crossings) {
  TQVSignal* x = signals.Make({10, 20});
  // The level 0.5 lies halfway between the samples 0 and 1, so the position is 10 + 0.5 * (20 -
  // 10) = 15.
  EXPECT_DOUBLE_EQ(signals.Make({0, 1}, x)->GetRisingCrossing(0.5), 15);
  TQVSignal* falling = signals.Make({1, 0}, x);
  EXPECT_DOUBLE_EQ(falling->GetRisingCrossing(0.5), -1.0);
  EXPECT_DOUBLE_EQ(falling->GetFallingCrossing(0.5), 15);
  // A level equal to a sample is not crossed there.
  TQVSignal* x3 = signals.Make({0, 1, 2});
  EXPECT_DOUBLE_EQ(signals.Make({0, 0.5, 1}, x3)->GetRisingCrossing(0.5), -1.0);
  // An empty signal answers 0.0, whereas a signal with samples but no crossing answers -1.0. A
  // single sample has no segment to cross and belongs to the second case.
  EXPECT_DOUBLE_EQ(signals.Make({}, x3)->GetRisingCrossing(0.5), 0.0);
  EXPECT_DOUBLE_EQ(signals.Make({3}, x3)->GetFallingCrossing(0.5), -1.0);
}

TEST_F(Measurements, AverageBridgesInvalidPointsAndRefusesAZeroSpan) {
  TQVSignal* x = signals.Make({0, 1, 3, 4});
  EXPECT_DOUBLE_EQ(signals.Make({2, 2, 2, 2}, x)->GetAverage(), 2);
  // The trapezoids have areas 1, 4 and 1 over the span 4, which gives 1.5; a plain mean of the
  // samples would give 1.
  EXPECT_DOUBLE_EQ(signals.Make({0, 2, 2, 0}, x)->GetAverage(), (1 + 4 + 1) / 4.0);
  TQVSignal* gap = signals.Make({2, 2, 2, 2}, x);
  // With the point at 1 left out, one trapezoid spans 0 to 3: (2 * 3 + 2 * 1) / 4 = 2. Shortening
  // the span or counting the gap as zero would change the result.
  gap->GetData()->SetRealAt(kInvalidNumber, 1);
  EXPECT_DOUBLE_EQ(gap->GetAverage(), 2);
  EXPECT_DOUBLE_EQ(signals.Make({}, x)->GetAverage(), 0);
  EXPECT_DOUBLE_EQ(signals.Make({5}, x)->GetAverage(), 5);
  // Both positions are 1, so there is no width to divide by and -999.0 is answered instead.
  TQVSignal* same = signals.Make({1, 1});
  EXPECT_DOUBLE_EQ(signals.Make({3, 5}, same)->GetAverage(), -999.0);
}

TEST_F(Measurements, CrossingValues) {
  TQVSignal* x = signals.Make({0, 1, 2, 3});
  TQVSignal* y = signals.Make({0, 10, 20, 30});
  double value = 0;
  int index = -1;
  // 1.5 falls between positions 1 and 2, so the value is 10 + 0.5 * 10 = 15 and the index is the
  // upper end, 2.
  EXPECT_TRUE(FindCrossingValue(*x, *y, 1.5, value, index));
  EXPECT_DOUBLE_EQ(value, 15);
  EXPECT_EQ(index, 2);
  // An exact match is answered by the bracket after it: its value, the next index.
  EXPECT_TRUE(FindCrossingValue(*x, *y, 1, value, index));
  EXPECT_DOUBLE_EQ(value, 10);
  EXPECT_EQ(index, 2);
  EXPECT_FALSE(FindCrossingValue(*x, *y, 7, value, index));
  TQVSignal* empty = signals.Make({});
  EXPECT_FALSE(FindCrossingValue(*empty, *y, 1, value, index));
  // The position is both input and output. The first call starts at 0 and stops at 2; the second
  // goes on behind it and finds nothing, so a loop over matches ends.
  int position = 0;
  EXPECT_TRUE(FindNextCrossingValue(*x, *y, 2, value, position));
  EXPECT_EQ(position, 2);
  EXPECT_DOUBLE_EQ(value, 20);
  EXPECT_FALSE(FindNextCrossingValue(*x, *y, 2, value, position));
}

TEST_F(Measurements, Windows) {
  TQVSignal* x = signals.Make({0, 1, 2, 3, 4});
  TQVSignal* y = signals.Make({10, 11, 12, 13, 14});
  TQVSignal* cut = signals.Make({});
  // The samples at positions 0, 1 and 2 are kept. The offsets below are measured from the last
  // argument, 1: 0 - 1 = -1 and 2 - 1 = 1.
  cut->AppendWindow(*y, *x, 2, 1);
  EXPECT_EQ(cut->GetLength(), 3);
  EXPECT_DOUBLE_EQ(cut->GetReal(0), 10);
  EXPECT_DOUBLE_EQ(cut->GetReal(2), 12);
  TQVSignal* offsets = signals.Make({});
  offsets->AppendWindowOffsets(*x, 2, 1);
  ASSERT_EQ(offsets->GetLength(), 3);
  EXPECT_DOUBLE_EQ(offsets->GetReal(0), -1);
  EXPECT_DOUBLE_EQ(offsets->GetReal(2), 1);
  TQVSignal* late = signals.Make({});
  // The position 10 lies past the last one, 4, yet the result is not empty: the final sample, 14,
  // is kept.
  late->AppendWindow(*y, *x, 2, 10);
  ASSERT_EQ(late->GetLength(), 1);
  EXPECT_DOUBLE_EQ(late->GetReal(0), 14);
}

}  // namespace
