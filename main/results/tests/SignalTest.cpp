/*
 * Checks how a signal stores, computes and reports its samples. A read can be answered by the
 * signal's own value vector, an attached expression, a histogram vector or the chart series of a
 * graph, and the cases pin which source wins and what a read without a value returns. Signals from
 * the first helper carry one count that the test gives back with Release, while leaves and nodes
 * are handed uncounted to the signal or node that will hold them. Reported errors are read back
 * from the message recorder, so their number and order matter within a test.
 */
#include <gtest/gtest.h>

#include "zantrax/expressions/testing/RecordingFunction.h"
#include "zantrax/results/testing/FakeChart.h"
#include "platform/TestSupport.h"
#include "zantrax/expressions/ExpressionContext.h"
#include "zantrax/results/signals.h"

using namespace zantrax;
using platform::Answer;
using platform::testing::ExpectAssertions;
using platform::testing::Messages;
using zantrax::testing::FakeGraph;
using zantrax::testing::RecordingFunction;

namespace {

using Signal = ::testing::Test;

// Without samples the signal has no value vector at all: GetData is null until AddReal accepts a
// first value.
TQVSignal* NewSignal(const char* title, std::initializer_list<double> samples = {}) {
  auto* s = new TQVSignal(title, title);
  s->Retain();
  for (double x : samples) s->AddReal(x);
  return s;
}

CSimulationVector* LeafOver(std::initializer_list<double> samples) {
  // The cast picks the constructor that takes a result set. This leaf belongs to none, so it works
  // without a document.
  auto* leaf =
      new CSimulationVector(static_cast<CSimulationResult*>(nullptr), "v(a)", "v(a)", false);
  for (double x : samples) leaf->AppendReal(x);
  return leaf;
}

// A one-argument node doubling its argument (RecordingFunction's rule).
CFunctionalExpression* Doubling(CVirtualExpression* arg) {
  // Returned without a count. SetExpression takes the one that keeps the node alive, so a test may
  // use the raw pointer only while a signal holds it.
  auto* node = new CFunctionalExpression;
  node->SetFunction(new RecordingFunction("dbl"));
  node->SetArg(0, arg);
  node->SetArgCount(1);
  return node;
}

}  // namespace

TEST_F(Signal, NewSignal) {
  TQVSignal s("v(out)", "v(out)");
  EXPECT_EQ(s.GetLength(), 0);
  // Two different markers are in play: -99999 stands for a sample that does not exist, and -1
  // answers a negative index.
  EXPECT_EQ(s.GetReal(0), -99999.0);
  EXPECT_EQ(s.GetReal(-1), -1.0);
  EXPECT_EQ(s.GetImag(-1), -1.0);
  EXPECT_EQ(s.GetValue(0), -99999.0);
  EXPECT_EQ(s.GetFullTitle(), "v(out)");
  // Because the count starts at zero, a signal on the stack can be used without Retain and
  // Release.
  EXPECT_EQ(s.GetRefCount(), 0);
  EXPECT_EQ(s.display, 1);
  EXPECT_FALSE(s.HasData());
  EXPECT_TRUE(Messages().messages.empty());
}

TEST_F(Signal, ExtremesSkipInvalidValues) {
  TQVSignal* s = NewSignal("v(1)", {1, 5, -999, 3});
  EXPECT_EQ(s->GetLength(), 4);
  EXPECT_EQ(s->GetReal(2), -999.0);  // stored, travels on as a number
  EXPECT_EQ(s->GetRealMinimum(), 1.0);
  EXPECT_EQ(s->GetRealMaximum(), 5.0);
  // Holds the index of the last sample folded into the extremes, here 3 for four samples. The next
  // fold starts after it.
  EXPECT_EQ(s->lastExtremeIndex, 3);
  s->AddReal(7.0);
  // No sample is 0.5, so finding it still there after the next read shows that only index 4 was
  // folded in. A full pass would have put back 1.
  s->realMin = 0.5;  // an incremental fold keeps what it had
  EXPECT_EQ(s->GetRealMaximum(), 7.0);
  EXPECT_EQ(s->realMin, 0.5);
  EXPECT_EQ(s->lastExtremeIndex, 4);
  // Resetting makes the next read fold from the first sample again, which replaces the planted 0.5
  // by the true minimum.
  s->ResetExtremes();
  EXPECT_EQ(s->GetRealMinimum(), 1.0);
  s->Release();
}

// A first sample that the extremes skip does not become an extreme itself.
TEST_F(Signal, ExtremesSkipAnInvalidFirstSample) {
  // Seeding the extremes from index 0 would give a minimum of -999. The expected 2 requires the
  // first valid sample to set them.
  TQVSignal* s = NewSignal("v(1)", {-999, 2, 4});
  EXPECT_EQ(s->GetRealMinimum(), 2.0);
  EXPECT_EQ(s->GetRealMaximum(), 4.0);
  s->Release();
}

TEST_F(Signal, ImaginaryExtremes) {
  TQVSignal* s = NewSignal("v(1)", {1, 2, 3});
  // The arguments are value, then index. The imaginary extremes come from these two samples and
  // are tracked apart from the real ones.
  s->SetImagAt(-4.0, 0);
  s->SetImagAt(6.0, 1);
  s->UpdateExtremes();
  EXPECT_EQ(s->imagMin, -4.0);
  EXPECT_EQ(s->imagMax, 6.0);
  EXPECT_EQ(s->realMax, 3.0);
  s->Release();
}

TEST_F(Signal, InvalidValueIsRefused) {
  TQVSignal* s = NewSignal("v(1)");
  // The refusal comes before any storage is made, so GetData is still null afterwards, and the
  // next valid sample lands at index 0.
  s->AddReal(-99999.0);
  EXPECT_EQ(s->GetLength(), 0);
  EXPECT_EQ(s->GetData(), nullptr);
  ASSERT_EQ(Messages().messages.size(), 1u);
  EXPECT_EQ(Messages().Last().text, "Invalid Data");
  s->AddReal(2.0);
  EXPECT_EQ(s->GetLength(), 1);
  s->Release();
}

TEST_F(Signal, NegativeIndexes) {
  TQVSignal* s = NewSignal("v(1)", {1, 2});
  EXPECT_EQ(s->GetReal(-2), -1.0);
  ASSERT_EQ(Messages().messages.size(), 1u);
  EXPECT_EQ(Messages().Last().text, "index < 0 in TQVSignal::GetReal");
  EXPECT_EQ(Messages().Last().caption, "Error");
  EXPECT_EQ(s->GetImag(-7), -1.0);
  EXPECT_EQ(Messages().Last().text, "index < 0 in TQVSignal::GetImag");
  // The magnitude starts with the real part, so a bad index is reported under GetReal's name. It
  // is reported once: three bad reads have left three messages, so the imaginary part adds none.
  EXPECT_EQ(s->GetMagnitude(-3), -1.0);
  EXPECT_EQ(Messages().Last().text, "index < 0 in TQVSignal::GetReal");
  EXPECT_EQ(Messages().messages.size(), 3u);
  // An index of exactly -1 answers -1 without a message. It is what GetLength() - 1 gives on an
  // empty signal. Indexes below it are reported, which is why the count stays at 3 here.
  EXPECT_EQ(s->GetReal(-1), -1.0);
  EXPECT_EQ(s->GetMagnitude(-1), -1.0);
  EXPECT_EQ(s->GetHistogramValue(-1), -1.0);
  EXPECT_EQ(Messages().messages.size(), 3u);
  s->Release();
}

TEST_F(Signal, SetRealAtWarningAndItsSwitch) {
  TQVSignal* s = NewSignal("v(1)");
  // The run index is part of the full title, so the warning further down names the signal v(1)[2].
  s->runIndices[0] = 2;
  // Writing at index 3 of an empty signal makes its length 4, so the samples before it exist too.
  s->SetRealAt(1.5, 3);
  EXPECT_EQ(s->GetLength(), 4);
  EXPECT_EQ(s->GetReal(3), 1.5);
  s->SetRealAt(7.0, -5);  // negative index: stored at 0
  EXPECT_EQ(s->GetReal(0), 7.0);
  // The answer has to be scripted before the call, because SetRealAt asks its question while it
  // runs. After No, the second invalid write below is refused without a message.
  Messages().Script({Answer::No});
  s->SetRealAt(-99999.0, 1);
  ASSERT_EQ(Messages().messages.size(), 1u);
  EXPECT_EQ(Messages().Last().text,
            "Invalid data, signal v(1)[2].\nDo you want to see this error in the future?");
  EXPECT_EQ(Messages().Last().caption, "Simulation Error");
  EXPECT_EQ(Messages().Last().buttons, platform::Buttons::YesNo);
  s->SetRealAt(-99999.0, 1);
  EXPECT_EQ(Messages().messages.size(), 1u);
  // Neither invalid write added a sample.
  EXPECT_EQ(s->GetLength(), 4);
  s->Release();
}

TEST_F(Signal, MagnitudeAndComplexSamples) {
  TQVSignal* s = NewSignal("v(1)");
  s->SetComplexAt(3.0, 4.0, 0);
  s->SetComplexAt(0.0, -2.0, 1);
  EXPECT_EQ(s->GetMagnitude(0), 5.0);
  EXPECT_EQ(s->GetMagnitude(1), 2.0);
  // Past the end the magnitude and the imaginary part read as 0, unlike GetReal, which answers
  // -99999 there.
  EXPECT_EQ(s->GetMagnitude(2), 0.0);
  EXPECT_EQ(s->GetImagLength(), 2);
  EXPECT_EQ(s->GetImag(1), -2.0);
  EXPECT_EQ(s->GetImag(5), 0.0);
  s->Release();
}

TEST_F(Signal, LazyValuesFromAnExpression) {
  TQVSignal* s = NewSignal("dbl(v(a))");
  // The signal has no samples of its own. Its length is taken from the expression, and the first
  // read evaluates the whole of it: 1, 2, 3 become 2, 4, 6.
  s->SetExpression(Doubling(LeafOver({1, 2, 3})));
  EXPECT_EQ(s->GetLength(), 3);  // the expression's length
  EXPECT_EQ(s->GetReal(1), 4.0);
  ASSERT_NE(s->GetData(), nullptr);  // the whole-value result became the value vector
  EXPECT_EQ(s->GetData()->GetLength(), 3);
  EXPECT_EQ(s->GetReal(2), 6.0);
  EXPECT_EQ(s->GetRealMaximum(), 6.0);
  s->Release();
}

TEST_F(Signal, ComputedSamplesAreCached) {
  // The signal's own vector holds one sample while the expression has four. Reading index 3
  // computes 2 * 4 = 8 and keeps it, which extends the vector to length 4.
  TQVSignal* s = NewSignal("dbl(v(a))", {2});
  s->SetExpression(Doubling(LeafOver({1, 2, 3, 4})));
  EXPECT_EQ(s->GetReal(3), 8.0);
  EXPECT_EQ(s->GetData()->GetLength(), 4);
  EXPECT_EQ(s->GetData()->GetReal(3), 8.0);
  // Index 9 is past the end of the expression as well, so there is nothing to compute.
  EXPECT_EQ(s->GetReal(9), -99999.0);
  // A primitive signal stores only what the engine sends.
  TQVSignal* p = NewSignal("v(a)", {2});
  p->IsPrimitive = 1;
  p->SetExpression(Doubling(LeafOver({1, 2, 3, 4})));
  // The value is computed as before, but the vector keeps its length of 1, since a computed value
  // must not mix with recorded samples.
  EXPECT_EQ(p->GetReal(3), 8.0);
  EXPECT_EQ(p->GetData()->GetLength(), 1);
  s->Release();
  p->Release();
}

// The newest sample reads as GetReal of the last index, whatever holds the values.
TEST_F(Signal, NewestRealIsTheLastSampleAsGetRealReadsIt) {
  TQVSignal* recorded = NewSignal("v(a)", {1, 5, 2});
  TQVSignal* empty = NewSignal("v(b)");
  TQVSignal* computed = NewSignal("dbl(v(a))");
  computed->SetExpression(Doubling(LeafOver({1, 2, 3})));
  // The expression could supply four values, the last being 8, yet the newest sample is the
  // recorded 7: the length of a primitive signal is that of its own vector.
  TQVSignal* primitive = NewSignal("v(c)", {7});
  primitive->IsPrimitive = 1;
  primitive->SetExpression(Doubling(LeafOver({1, 2, 3, 4})));
  struct Case {
    TQVSignal* signal;
    bool has;
    double newest;
  };
  for (const Case& c : {Case{recorded, true, 2.0}, Case{empty, false, 0.0},
                        Case{computed, true, 6.0}, Case{primitive, true, 7.0}}) {
    double value = 0.0;
    EXPECT_EQ(c.signal->GetNewestReal(value), c.has) << c.signal->GetTitle();
    // An empty signal reports false, and its value is not looked at.
    if (!c.has) continue;
    EXPECT_EQ(value, c.newest) << c.signal->GetTitle();
    EXPECT_EQ(value, c.signal->GetReal(c.signal->GetLength() - 1)) << c.signal->GetTitle();
  }
  for (TQVSignal* s : {recorded, empty, computed, primitive}) s->Release();
}

TEST_F(Signal, ExpressionWithoutValuesAnswersInvalid) {
  TQVSignal* s = NewSignal("dbl(x)");
  // The leaf has no samples, so the node has nothing to double. The read gives the invalid marker
  // and leaves no empty vector behind in the signal.
  s->SetExpression(Doubling(new CSimulationVector(false)));
  EXPECT_EQ(s->GetReal(0), -99999.0);
  EXPECT_EQ(s->GetImag(0), -99999.0);
  EXPECT_EQ(s->GetData(), nullptr);
  s->Release();
}

// A constant expression's value answers every read, not only the first.
TEST_F(Signal, ConstantExpression) {
  TQVSignal* s = NewSignal("2");
  s->SetExpression(new CConstantArg(3.0, 4.0));
  EXPECT_EQ(s->GetReal(0), 3.0);
  ASSERT_NE(s->GetData(), nullptr);
  EXPECT_TRUE(s->GetData()->IsScalar());
  // The first read stored the constant as a scalar vector. This read and those after it go through
  // that vector, which must ignore the index.
  EXPECT_EQ(s->GetReal(0), 3.0);
  EXPECT_EQ(s->GetReal(5), 3.0);
  EXPECT_EQ(s->GetImag(5), 4.0);
  EXPECT_EQ(s->GetMagnitude(2), 5.0);
  s->UpdateExtremes();
  // A scalar has no run of samples to fold, so the index stays at -1, the state of a signal with
  // nothing folded yet.
  EXPECT_EQ(s->lastExtremeIndex, -1);
  s->Release();
}

TEST_F(Signal, SetDataMakesALeaf) {
  TQVSignal* s = NewSignal("v(x)");
  auto* v = new CComplexVector;
  v->AppendReal(1.0);
  // SetData also builds a leaf over the same vector, titled after the signal, so code that works
  // on expressions sees the values too.
  s->SetData(v);
  EXPECT_EQ(v->GetRefs(), 2);  // the signal and its new leaf
  ASSERT_NE(s->GetExpression(), nullptr);
  EXPECT_TRUE(s->GetExpression()->IsSimulationVector());
  EXPECT_EQ(s->GetExpression()->GetData(), v);
  EXPECT_EQ(s->GetExpression()->GetExpressionText(), "v(x)");
  // New samples through the signal reach the leaf, which shares the vector.
  s->AddReal(2.0);
  EXPECT_EQ(s->GetExpression()->GetLength(), 2);
  TQVSignal other;
  // A signal that holds no vector counts as sharing. The answer turns false only when both have
  // vectors and these differ, as after the last SetData below.
  EXPECT_TRUE(s->SharesData(other));
  other.SetData(v);
  EXPECT_TRUE(s->SharesData(other));
  other.SetData(new CComplexVector);
  EXPECT_FALSE(s->SharesData(other));
  s->Release();
}

TEST_F(Signal, AddRealUsesTheLeafsVector) {
  TQVSignal* s = NewSignal("v(a)");
  CSimulationVector* leaf = LeafOver({});
  // The leaf is empty but already has a vector. AddReal must adopt that one; a vector of the
  // signal's own would leave the leaf at length 0.
  s->SetExpression(leaf);
  s->AddReal(3.0);
  EXPECT_EQ(s->GetData(), leaf->GetData());
  EXPECT_EQ(leaf->GetLength(), 1);
  s->Release();
}

TEST_F(Signal, DataCountAndHasData) {
  TQVSignal* s = NewSignal("v(a)", {1});
  // Setting the count to 0 empties the vector but keeps the object, so GetData can still be
  // followed.
  s->SetDataCount(0);
  EXPECT_EQ(s->GetData()->GetCount(), 0);
  s->SetExpression(LeafOver({1}));
  EXPECT_FALSE(s->HasData());
  // The mark is passed on to the signal's value vector and to the vector of its leaf, as the next
  // two lines check.
  s->SetHasData(true);
  EXPECT_TRUE(s->GetData()->HasData());
  EXPECT_TRUE(s->GetExpression()->GetData()->HasData());
  // Clearing the signal's own flag by hand leaves the vector's mark as the only source for
  // HasData.
  s->holdsData = 0;
  EXPECT_TRUE(s->HasData());  // the value vector reports it
  s->Release();
}

TEST_F(Signal, TextValues) {
  TQVSignal* s = NewSignal("labels");
  s->AppendText("run 1");
  s->AppendText("run 2");
  EXPECT_TRUE(s->IsStringVector());
  EXPECT_EQ(s->GetValueText(1), "run 2");
  // An index outside the list gives an empty text, on either side, and so does any numeric signal
  // such as the one below.
  EXPECT_EQ(s->GetValueText(2), "");
  EXPECT_EQ(s->GetValueText(-1), "");
  EXPECT_EQ(s->GetLength(), 2);
  TQVSignal numbers("v", "");
  numbers.AddReal(1.0);
  EXPECT_EQ(numbers.GetValueText(0), "");
  EXPECT_FALSE(numbers.IsStringVector());
  s->Release();
}

TEST_F(Signal, HistogramModeReadsTheHistogramData) {
  TQVSignal* s = NewSignal("v(a)", {1, 2, 3});
  // Histogram mode hides the three ordinary samples. There is no histogram vector yet, so the
  // length is 0 and each getter gives its own fallback.
  s->isHistogram = 1;
  EXPECT_EQ(s->GetLength(), 0);
  EXPECT_EQ(s->GetReal(0), 0.0);
  EXPECT_EQ(s->GetImag(0), -1.0);
  EXPECT_EQ(s->GetValue(0), -1.0);
  EXPECT_EQ(s->GetImagLength(), 0);
  {
    // The magnitude read raises an assertion in this mode. The block limits the scope in which
    // assertions are expected and counted.
    ExpectAssertions expected;
    EXPECT_EQ(s->GetMagnitude(0), 0.0);
    EXPECT_EQ(expected.count(), 1);
  }
  // Copies clone the histogram data.
  s->isHistogram = 0;
  TQVSignal* source = NewSignal("h");
  source->histogramData = new CComplexVector;
  // The vector is put into the field by hand, so the count that the signal holds on it is taken by
  // hand as well.
  source->histogramData->Retain();
  for (double x : {5.0, 1.0, -999.0, 9.0}) source->histogramData->AppendReal(x);
  source->isHistogram = 1;
  EXPECT_EQ(source->GetLength(), 4);
  EXPECT_EQ(source->GetReal(3), 9.0);
  EXPECT_EQ(source->GetReal(4), 0.0);
  EXPECT_EQ(source->GetValueAt(0), 5.0);
  // Over 5, 1, -999 and 9 the fold skips -999 as it does for ordinary samples, giving 1 and 9, and
  // clears the flag that asks for a new pass.
  source->UpdateExtremes();
  EXPECT_EQ(source->realMin, 1.0);
  EXPECT_EQ(source->realMax, 9.0);
  EXPECT_EQ(source->histogramExtremesDirty, 0);
  TQVSignal copy(*source);
  EXPECT_NE(copy.histogramData, source->histogramData);
  EXPECT_EQ(copy.GetHistogramLength(), 4);
  s->Release();
  source->Release();
}

TEST_F(Signal, ValuesFromTheChartSeries) {
  // The graph is declared before the signal, so it is destroyed after it and the signal's pointer
  // to it stays valid.
  FakeGraph graph;
  auto& series = graph.series["v(1)[3]"];
  series.AddXY(0.0, 4.0);
  series.AddXY(1.0, -2.0);
  series.AddXY(2.0, 8.0);
  series.color = 0x123456;
  TQVSignal s("v(1)", "");
  // The run index turns the full title into v(1)[3], the key under which the series was entered
  // above.
  s.runIndices[0] = 3;
  s.SetGraph(&graph);
  EXPECT_EQ(s.GetLength(), 0);  // not plotted: the series is not asked
  s.isPlotted = 1;
  EXPECT_EQ(s.GetLength(), 3);
  EXPECT_EQ(s.GetReal(1), -2.0);
  EXPECT_EQ(s.GetValue(2), 8.0);
  EXPECT_EQ(graph.lookups.back(), "v(1)[3]");
  s.UpdateExtremes();
  EXPECT_EQ(s.realMin, -2.0);
  EXPECT_EQ(s.realMax, 8.0);
  // A series has no imaginary values. The maximum keeps its starting value of -kMax, which lies
  // below whatever sample might come.
  EXPECT_EQ(s.imagMax, -TQVSignal::kMax);
  // Reading the colour takes it from the series and stores it in the signal. Setting it works the
  // other way and reaches the series.
  EXPECT_EQ(s.GetColor(), 0x123456u);
  EXPECT_EQ(s.color, 0x123456u);
  s.SetColor(0xFF);
  EXPECT_EQ(series.color, 0xFFu);
  // 3-D graphs key their series by the bare title; a family member's, which the bare title
  // does not tell from the other members', by its full title.
  graph.graphType = 6;
  graph.lookups.clear();
  EXPECT_EQ(s.GetSeries(), &series);
  EXPECT_EQ(graph.lookups, (std::vector<std::string>{"v(1)", "v(1)[3]"}));
  // Once a series exists under the bare title, the first of the two lookups finds it and the full
  // title is no longer needed.
  auto& bare = graph.series["v(1)"];
  EXPECT_EQ(s.GetSeries(), &bare);
}

TEST_F(Signal, PickColorAvoidsTheContrastColour) {
  FakeGraph graph;
  auto& series = graph.series["v(1)"];
  TQVSignal s("v(1)", "");
  s.SetGraph(&graph);
  s.isPlotted = 1;
  s.SetId(2);
  // The background is the palette entry at the signal's own id, so simply taking that entry would
  // draw the curve in the background colour.
  ColorRef background = DefaultPlotColors()[2];
  s.PickColor(background);
  // The distance adds up the differences of the three colour channels, so with channels from 0 to
  // 255 it runs from 0 to 765.
  int distance = std::abs(RedOf(s.color) - RedOf(background)) +
                 std::abs(GreenOf(s.color) - GreenOf(background)) +
                 std::abs(BlueOf(s.color) - BlueOf(background));
  EXPECT_GT(distance, 336);
  EXPECT_EQ(series.color, s.color);
}

TEST_F(Signal, AutoRange) {
  FakeGraph graph;
  TQVSignal s;
  s.realMin = 1.0;
  s.realMax = 10.0;
  // The span is 9, and a third of it is added at each end: 10 + 3 = 13 and 1 - 3 = -2.
  s.ComputeAutoRange(&graph);
  EXPECT_EQ(s.autoRangeMax, 13.0);
  EXPECT_EQ(s.autoRangeMin, -2.0);
  graph.logarithmic = true;
  // On a logarithmic axis the range grows by the ratio 10 / 1 instead: 10 * 10 = 100 above and 1 /
  // 10 = 0.1 below.
  s.ComputeAutoRange(&graph);
  EXPECT_EQ(s.autoRangeMax, 100.0);
  EXPECT_EQ(s.autoRangeMin, 0.1);
  // At or below 0 the ratio rule would divide by zero or turn the range over: the
  // linear rule applies.
  for (double low : {0.0, -2.0}) {
    // The graph is still logarithmic here. For a low of -2 the span is 6, so the range becomes -4
    // to 6.
    s.realMin = low;
    s.realMax = 4.0;
    s.ComputeAutoRange(&graph);
    double span = 4.0 - low;
    EXPECT_EQ(s.autoRangeMax, 4.0 + span / 3.0);
    EXPECT_EQ(s.autoRangeMin, low - span / 3.0);
  }
}

TEST_F(Signal, IndexSignal) {
  TQVSignal* s = NewSignal("v(1)");
  s->SetIndexSignal(s);  // without an index signal, itself changes nothing
  EXPECT_EQ(s->GetIndexSignal(), nullptr);
  EXPECT_EQ(s->GetRefCount(), 1);
  TQVSignal* time = NewSignal("time");
  time->runIndices[0] = 1;
  // The index signal gets a count, and its full title, run index included, is kept as the index
  // name.
  s->SetIndexSignal(time);
  EXPECT_EQ(time->GetRefCount(), 2);
  EXPECT_EQ(s->indexname, "time[1]");
  // Setting the same signal again must not add a second count, or time would outlive its last real
  // holder.
  s->SetIndexSignal(time);
  EXPECT_EQ(time->GetRefCount(), 2);
  TQVSignal* freq = NewSignal("frequency");
  s->SetIndexSignal(freq);
  EXPECT_EQ(time->GetRefCount(), 1);
  EXPECT_EQ(freq->GetRefCount(), 2);
  s->SetIndexSignal(nullptr);
  EXPECT_EQ(freq->GetRefCount(), 1);
  EXPECT_EQ(s->indexname, "");
  // An x-axis signal that is its own index holds no count on itself.
  time->SetIndexSignal(freq);
  // Replacing freq gives back the count that was taken on it one line above, so both signals end
  // at the test's own single count.
  time->SetIndexSignal(time);
  EXPECT_EQ(time->GetRefCount(), 1);
  EXPECT_EQ(freq->GetRefCount(), 1);
  EXPECT_EQ(time->indexname, "time[1]");
  time->Release();  // destroyed: does not release itself again
  freq->Release();
  s->Release();
}

TEST_F(Signal, CopyConstructorSharesExpressionAndClonesValues) {
  TQVSignal* source = NewSignal("v(1)", {1, 2, 3});
  source->text = "v(1)";
  source->color = 77;
  source->IsPrimitive = 1;
  source->column = 4;
  source->runIndices[0] = 0;
  // Reading the maximum brings the extremes up to date, so that the copy has a realMax of 3 to
  // carry over.
  source->GetRealMaximum();
  TQVSignal* time = NewSignal("time");
  source->SetIndexSignal(time);
  // With the name emptied, the copy can only get its index name from the index signal itself.
  source->indexname = "";
  CFunctionalExpression* tree = Doubling(LeafOver({5, 6}));
  source->SetExpression(tree);

  auto* copy = static_cast<TQVSignal*>(source->Clone());
  copy->Retain();
  EXPECT_EQ(copy->GetExpression(), tree);
  EXPECT_EQ(tree->GetRefs(), 2);
  EXPECT_EQ(copy->GetIndexSignal(), time);
  // The three counts belong to the test, the source and the copy. Releasing the copy gives back
  // its counts on time and on the tree.
  EXPECT_EQ(time->GetRefCount(), 3);
  EXPECT_EQ(copy->indexname, "time");
  EXPECT_NE(copy->GetData(), source->GetData());
  EXPECT_EQ(copy->GetReal(2), 3.0);
  copy->GetData()->PutRealAt(0, 9.0);  // clones share sample arrays
  EXPECT_EQ(source->GetReal(0), 9.0);
  EXPECT_EQ(copy->color, 77u);
  EXPECT_EQ(copy->column, 4);
  // Run 0 is a real run and shows in the title. A signal whose run index was not set has no
  // suffix.
  EXPECT_EQ(copy->GetFullTitle(), "v(1)[0]");
  EXPECT_EQ(copy->realMax, 3.0);
  EXPECT_EQ(copy->newData, 1);
  // The count is not copied. The 1 comes from the Retain after Clone.
  EXPECT_EQ(copy->GetRefCount(), 1);
  copy->Release();
  EXPECT_EQ(tree->GetRefs(), 1);
  EXPECT_EQ(time->GetRefCount(), 2);
  source->Release();
  time->Release();
}

TEST_F(Signal, CopyTakesALongerLeafsData) {
  TQVSignal* source = NewSignal("v(a)", {1});
  CSimulationVector* leaf = LeafOver({1, 2, 3});
  // The leaf holds three samples against the signal's one. The copy then takes the leaf's vector
  // itself, not a clone of the shorter values.
  source->SetExpression(leaf);
  TQVSignal copy(*source);
  EXPECT_EQ(copy.GetData(), leaf->GetData());
  EXPECT_EQ(copy.GetLength(), 3);
  source->Release();
}

TEST_F(Signal, ShallowCloneSharesTheValueVector) {
  TQVSignal* source = NewSignal("v(1)", {1, 2});
  source->SetExpression(Doubling(LeafOver({1})));
  source->units = "(V)";
  TQVSignal* time = NewSignal("time");
  source->SetIndexSignal(time);
  TQVSignal* copy = source->ShallowClone();
  copy->Retain();
  EXPECT_EQ(copy->GetData(), source->GetData());
  EXPECT_EQ(source->GetData()->GetRefs(), 2);
  // Only the values are shared. The expression is a tree of its own with the same text, and of the
  // index signal just the name is kept, so the copy holds no count on time.
  EXPECT_NE(copy->GetExpression(), source->GetExpression());
  EXPECT_EQ(copy->GetExpression()->GetExpressionText(), "dbl(v(a))");
  EXPECT_EQ(copy->GetIndexSignal(), nullptr);
  EXPECT_EQ(copy->indexname, "time");
  EXPECT_EQ(copy->units, "(V)");
  // Both signals point to one vector, so a sample added through the copy lengthens the source as
  // well.
  copy->AddReal(3.0);
  EXPECT_EQ(source->GetLength(), 3);
  copy->Release();
  source->Release();
  time->Release();
}

TEST_F(Signal, CopyAttributesKeepsTheTargetsValues) {
  TQVSignal* source = NewSignal("v(1)", {1, 2});
  source->text = "v(1)";
  source->color = 5;
  source->units = "(V)";
  source->runIndices[0] = 3;
  source->deleted = 1;
  source->column = 8;
  TQVSignal* target = NewSignal("run", {7});
  // These two fields are set by hand to tell them apart afterwards: the copy sets the fold index
  // back to -1, so the next read folds anew, but leaves the old maximum in place.
  target->realMax = 7.0;
  target->lastExtremeIndex = 0;
  target->column = 2;
  source->CopyAttributes(*target);
  EXPECT_EQ(target->title, "v(1)");
  EXPECT_EQ(target->text, "v(1)");
  EXPECT_EQ(target->units, "(V)");
  EXPECT_EQ(target->color, 5u);
  EXPECT_EQ(target->runIndices[0], 3);
  EXPECT_EQ(target->deleted, 1);
  // The column belongs to the target and is not among the attributes taken over; neither are the
  // samples.
  EXPECT_EQ(target->column, 2);
  EXPECT_EQ(target->GetReal(0), 7.0);
  EXPECT_EQ(target->lastExtremeIndex, -1);
  EXPECT_EQ(target->realMax, 7.0);
  // A primitive source or a target with its own text: the text stays.
  TQVSignal other;
  other.IsPrimitive = 1;
  other.text = "ignored";
  TQVSignal plain;
  other.CopyAttributes(plain);
  EXPECT_EQ(plain.text, "");
  TQVSignal own;
  own.text = "mine";
  source->CopyAttributes(own);
  EXPECT_EQ(own.text, "mine");
  source->Release();
  target->Release();
}

TEST_F(Signal, MakeUnique) {
  TQVSignal* source = NewSignal("v(1)", {1, 2});
  TQVSignal* copy = source->ShallowClone();
  copy->Retain();
  copy->MakeUnique();
  EXPECT_NE(copy->GetData(), source->GetData());
  // The copy has let go of the shared vector, so the source is its only holder again.
  EXPECT_EQ(source->GetData()->GetRefs(), 1);
  EXPECT_EQ(copy->GetReal(1), 2.0);
  // With a leaf as expression the leaf's data becomes the values.
  CSimulationVector* leaf = LeafOver({4, 5, 6});
  copy->SetExpression(leaf);
  // The leaf's three samples replace the two values the copy had. The raw leaf pointer is only
  // compared as an address from here on, because the signal has given that leaf up for a new one.
  copy->MakeUnique();
  EXPECT_NE(copy->GetExpression(), leaf);
  EXPECT_EQ(copy->GetData(), copy->GetExpression()->GetData());
  EXPECT_EQ(copy->GetLength(), 3);
  copy->Release();
  source->Release();
}

TEST_F(Signal, SetDeleted) {
  TQVSignal* alone = NewSignal("v(1)", {1});
  alone->SetExpression(LeafOver({1}));
  // The test holds the only count, so values and expression are dropped at once.
  alone->SetDeleted(true);
  EXPECT_EQ(alone->deleted, 1);
  EXPECT_EQ(alone->display, 0);
  EXPECT_EQ(alone->GetData(), nullptr);
  EXPECT_EQ(alone->GetExpression(), nullptr);
  // Only the deleted flag comes back. The signal stays hidden, and its values are gone.
  alone->SetDeleted(false);
  EXPECT_EQ(alone->deleted, 0);
  EXPECT_EQ(alone->display, 0);
  alone->Release();

  TQVSignal* held = NewSignal("v(2)", {1});
  // With a second holder the values must survive the deletion, since that holder may still read
  // them. Two counts need two releases at the end.
  held->Retain();  // a graph holds it too
  held->SetDeleted(true);
  EXPECT_NE(held->GetData(), nullptr);
  held->Release();
  held->Release();
}

TEST_F(Signal, PhaseQuestionGoesToTheExpression) {
  TQVSignal s;
  EXPECT_FALSE(s.HasPhaseFunction());
  auto* node = Doubling(LeafOver({1}));
  // The cast holds because the helper gives its node a RecordingFunction.
  static_cast<RecordingFunction*>(node->GetFunction())->phase = true;
  s.SetExpression(node);
  EXPECT_TRUE(s.HasPhaseFunction());
}

TEST_F(Signal, ExpressionSignalInterface) {
  TQVSignal s("v(1)", "");
  s.runIndices[0] = 1;
  s.indexname = "time[1]";
  // Reads go through the base interface, as an expression would make them, while the fields are
  // changed on the signal itself.
  const CExprSignal& asSeen = s;
  EXPECT_EQ(asSeen.GetFullTitle(), "v(1)[1]");
  EXPECT_EQ(asSeen.GetIndexSignalName(), "time[1]");
  EXPECT_FALSE(asSeen.IsXAxisSignal());
  s.SetXAxis(true);
  EXPECT_TRUE(asSeen.IsXAxisSignal());
}
