// Points between result signals and instrument chart series: shared value lists one way,
// points copied back the other.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/TestSupport.h"
#include "zantrax/charts/testing/RecordingSeries.h"
#include "zantrax/core/doubleArray.h"
#include "zantrax/results/signals.h"

using namespace zantrax;
using zantrax::testing::RecordingSeries;

namespace {

// A signal over a complex vector, retained by the test.
TQVSignal* NewSeriesSignal(const char* title) {
  // A new signal starts at a count of zero, so this Retain makes the caller its owner, and the
  // caller's matching Release is what ends it.
  auto* s = new TQVSignal(title, title);
  s->Retain();
  return s;
}

class SignalSeries : public ::testing::Test {
 protected:
  SignalSeries() : time(NewSeriesSignal("time")), v(NewSeriesSignal("v(out)")) {
    // The index signal supplies the x values of v. Setting it adds a count on time, so the
    // destructor may release the two in either order.
    v->SetIndexSignal(time);
  }
  ~SignalSeries() override {
    v->Release();
    time->Release();
  }
  void Fill(int n) {
    // Appends without clearing. Fill(3) gives time {0, 0.5, 1} and v {10, 11, 12}, both the same
    // length, so each y has its x.
    for (int i = 0; i < n; ++i) {
      time->AddReal(i * 0.5);
      v->AddReal(10.0 + i);
    }
  }
  // The cast is unchecked and the result is dereferenced. GetData stays null until a first value
  // is stored, so samples must go in before this is called.
  CComplexVector& Vector(TQVSignal* s) { return *static_cast<CComplexVector*>(s->GetData()); }

  TQVSignal* time;
  TQVSignal* v;
};

TEST_F(SignalSeries, CopyToSeriesSharesTheArraysSoLaterSamplesShowWithoutACopy) {
  Fill(3);
  RecordingSeries series;
  // This point must be gone after the copy, which the count of 3 below confirms.
  series.AddXY(7, 7);
  v->CopyToSeries(&series);
  CDoubleArray* y = Vector(v).GetRealArray();
  CDoubleArray* x = Vector(time).GetRealArray();
  ASSERT_EQ(series.sharedY, y);
  ASSERT_EQ(series.sharedX, x);
  EXPECT_EQ(y->GetRefs(), 2);  // the vector's and the series'
  EXPECT_EQ(x->GetRefs(), 2);
  ASSERT_EQ(series.Count(), 3);
  EXPECT_EQ(series.XValue(2), 1.0);
  EXPECT_EQ(series.YValue(2), 12.0);
  // A sample written into the signal afterwards is in the series at once.
  v->SetRealAt(42.0, 1);
  EXPECT_EQ(series.YValue(1), 42.0);
  // Both lists have to grow for the fourth point to be whole. CopyToSeries is not called again:
  // the series sees the new length through the shared arrays.
  time->AddReal(1.5);
  v->AddReal(13.0);
  EXPECT_EQ(series.Count(), 4);
  EXPECT_EQ(series.YValue(3), 13.0);
  EXPECT_EQ(series.calls.back(), "DataChanged");
}

TEST_F(SignalSeries, CopyToSeriesOfAnEmptySignalClearsTheSeriesAndNoSeriesIsLeftAlone) {
  RecordingSeries series;
  series.AddXY(1, 2);
  v->CopyToSeries(&series);
  EXPECT_EQ(series.Count(), 0);
  EXPECT_EQ(series.calls.back(), "Clear");
  // Nothing is expected after these three calls. The test passes when each one returns from a null
  // series.
  v->CopyToSeries(nullptr);
  v->CopyToSeriesXY(nullptr);
  v->CopyFromSeries(nullptr);
}

TEST_F(SignalSeries, CopyToSeriesWithoutIndexSignalTakesTheSampleNumbersAsX) {
  TQVSignal* lone = NewSeriesSignal("v(a)");
  for (double y : {5.0, 6.0, 7.0}) lone->AddReal(y);
  RecordingSeries series;
  lone->CopyToSeries(&series);
  ASSERT_EQ(series.Count(), 3);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(series.XValue(i), i);
    EXPECT_EQ(series.YValue(i), 5.0 + i);
  }
  EXPECT_EQ(series.sharedY, static_cast<CComplexVector*>(lone->GetData())->GetRealArray());
  lone->Release();
}

TEST_F(SignalSeries, CopyToSeriesXYPlotsImaginaryAgainstRealPartsFromTheSameArrays) {
  // The arguments are real part, imaginary part, index. Sample 2 is therefore 2 - 4j and plots at
  // x 2, y -4.
  for (int i = 0; i < 3; ++i) v->SetComplexAt(i, -2.0 * i, i);
  RecordingSeries series;
  // The time signal is still empty here, so the x values can come only from the vector of v.
  v->CopyToSeriesXY(&series);
  ASSERT_EQ(series.sharedX, Vector(v).GetRealArray());
  ASSERT_EQ(series.sharedY, Vector(v).GetImagArray());
  ASSERT_EQ(series.Count(), 3);
  EXPECT_EQ(series.XValue(2), 2.0);
  EXPECT_EQ(series.YValue(2), -4.0);
  v->SetComplexAt(9.0, 9.5, 1);
  EXPECT_EQ(series.XValue(1), 9.0);
  EXPECT_EQ(series.YValue(1), 9.5);
}

TEST_F(SignalSeries, CopyFromSeriesOverwritesRepeatedXAndLeavesOutPointsWithoutANumber) {
  Fill(5);  // replaced entirely
  RecordingSeries series;
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // Five points go in and three samples come out: the two at x 1 become one, and the NaN at x 3 is
  // dropped.
  series.AddXY(0, 1.0);
  series.AddXY(1, 2.0);
  series.AddXY(1, 3.0);
  series.AddXY(2, 4.0);
  series.AddXY(3, nan);
  v->CopyFromSeries(&series);
  ASSERT_EQ(v->GetLength(), 3);
  ASSERT_EQ(time->GetLength(), 3);
  const double xs[] = {0, 1, 2}, ys[] = {1.0, 2.0, 4.0};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(time->GetReal(i), xs[i]) << i;
    EXPECT_EQ(v->GetReal(i), ys[i]) << i;
  }
  // A point without a number between two others leaves no gap.
  RecordingSeries gap;
  gap.AddXY(0, 1.0);
  gap.AddXY(1, nan);
  gap.AddXY(2, 3.0);
  // The x value of the dropped point goes with it, so time and v both end at length 2 and index 1
  // holds the point at x 2.
  v->CopyFromSeries(&gap);
  ASSERT_EQ(v->GetLength(), 2);
  EXPECT_EQ(time->GetReal(1), 2.0);
  EXPECT_EQ(v->GetReal(1), 3.0);
}

TEST_F(SignalSeries, ValuesCopiedBackFromASharedSeriesSurviveTheClear) {
  // The series reads the signal's own arrays; bringing its points back must not lose them.
  Fill(3);
  RecordingSeries series;
  v->CopyToSeries(&series);
  RecordingSeries copy;
  // The doubled points go into a second series, so the source of the copy back does not depend on
  // the arrays being refilled. The last y goes from 12 to 24.
  for (int i = 0; i < series.Count(); ++i) copy.AddXY(series.XValue(i), series.YValue(i) * 2);
  v->CopyFromSeries(&copy);
  ASSERT_EQ(v->GetLength(), 3);
  EXPECT_EQ(v->GetReal(2), 24.0);
  // Nothing wrote to this series after the first copy. Reading 24 here means the copy back
  // refilled the shared array instead of swapping in a new one.
  EXPECT_EQ(series.YValue(2), 24.0);  // still shared
}

}  // namespace
