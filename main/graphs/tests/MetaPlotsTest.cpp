// Meta plots measured over a run family of results documents, and the histograms a meta
// graph makes of them.
#include <cmath>

#include "GraphTestSupport.h"
#include "zantrax/graphs/MetaPlots.h"
#include "zantrax/graphs/SessionGraphView.h"

namespace zxtest {
namespace {

using zantrax::MetaPlotList;

// Fixture for meta plots: a test fills runs below the Runs root, gives that root to the graph,
// calls BuildMetaPlots with a list and reads the plots back by title. The runs are a member, so
// they still exist when TearDown releases the graph. MetaHistograms derives from it and adds its
// plots by hand through Plot.
class MetaPlots : public GraphWorld {
 protected:
  void SetUp() override {
    GraphWorld::SetUp();
    graph = new CGraphDoc;
    graph->Retain();
  }
  void TearDown() override {
    graph->Release();
    GraphWorld::TearDown();
  }
  // Three runs below the root, x = 0, 1, 2 and v(out) = k * (0, 1, 2) in run k - 1.
  void ThreeRuns() {
    // k starts at 1 so that no run is flat. Run k holds 0, k, 2k, which gives each run its own
    // maximum, mean and crossing point.
    for (int k = 1; k <= 3; ++k) {
      zantrax::CSimResParent* run = runs.AddRun();
      TQVSignal* x = Runs::AddSignal(run, "time", {0, 1, 2}, true);
      TQVSignal* v = Runs::AddSignal(run, "v(out)", {0.0, 1.0 * k, 2.0 * k});
      // rise and fall answer with an x value, so each v(out) needs the x of its own run.
      v->SetIndexSignal(x);
      held.push_back(x);
      held.push_back(v);
    }
    graph->SetSimResParent(runs.Root());
  }
  static MetaPlotList Entry(const char* function, const char* source, const char* level = "0",
                            std::int16_t shown = 1) {
    MetaPlotList list;
    // Append takes the source before the function, while Entry takes the function first. Both are
    // plain strings, so a swap would compile and only show up as a wrong title.
    list.Append(source, function, level, 0x0000FF, shown);
    return list;
  }
  static std::vector<double> Values(TQVSignal* s) {
    std::vector<double> out;
    // A null signal gives an empty vector, so a plot that was not built fails a size check instead
    // of crashing the test.
    for (int i = 0, n = s ? s->GetLength() : 0; i < n; ++i) out.push_back(s->GetReal(i));
    return out;
  }
  // A plot of the graph holding the values (an index plot with index).
  TQVSignal* Plot(const char* title, std::vector<double> values, bool index = false) {
    auto* s = new TQVSignal(title, title);
    for (double v : values) s->AddReal(v);
    // The extra reference holds s through AddSignal and is given up straight after. Callers must
    // work with the returned p.
    s->Retain();
    TQVSignal* p = graph->AddSignal(s, title, index, false, false);
    s->Release();
    // The axis mark goes on the graph's own plot, as that is the one the histogram code has to
    // find as index.
    if (index) p->SetXAxis(true);
    return p;
  }

  CGraphDoc* graph = nullptr;
  Runs runs;
  std::vector<TQVSignal*> held;
};

void ExpectNear(const std::vector<double>& got, const std::vector<double>& want) {
  // The size check ends only this helper, not the calling test. It must come first, since the loop
  // indexes want by the length of got.
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], want[i], 1e-12) << i;
}

TEST_F(MetaPlots, EachFunctionMeasuresEveryRunOfTheFamily) {
  ThreeRuns();
  struct Case {
    const char* function;
    const char* level;
    const char* title;
    std::vector<double> values;
  };
  // Run k holds 0, k, 2k at x = 0, 1, 2, so mean is k and max and maxdiff are 2k. The level 1.5 is
  // crossed at x = 1.5 / k: run 2 goes from 0 to 2 within the first step, hence 0.75. No run ever
  // falls, which reads as -1. Only rise and fall carry the level in their titles.
  const Case cases[] = {
      {"mean", "0", "mean(v(out))", {1, 2, 3}},
      {"max", "0", "max(v(out))", {2, 4, 6}},
      {"min", "0", "min(v(out))", {0, 0, 0}},
      {"maxdiff", "0", "maxdiff(v(out))", {2, 4, 6}},
      {"rise", "1.5", "rise(v(out), 1.5)", {1.5, 0.75, 0.5}},
      {"fall", "1.5", "fall(v(out), 1.5)", {-1, -1, -1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.function);
    // The same graph serves all six cases, so each build must also cope with the plots of the one
    // before.
    graph->BuildMetaPlots(Entry(c.function, "v(out)", c.level));
    TQVSignal* plot = graph->FindSignal(c.title, 0);
    ASSERT_NE(plot, nullptr);
    ExpectNear(Values(plot), c.values);
    EXPECT_EQ(plot->metaPlotText1, c.function);
    EXPECT_EQ(plot->metaPlotText2, "v(out)");
    EXPECT_EQ(plot->GetColor(), 0x0000FFu);
  }
}

TEST_F(MetaPlots, WithoutAnIndexPlotTheRunsGetAMetaIndexAndOldPlotsGo) {
  ThreeRuns();
  // An ordinary plot that is no index, there to be dropped by the build.
  Plot("v(in)", {1, 2});
  graph->BuildMetaPlots(Entry("max", "v(out)"));
  TQVSignal* index = graph->GetIndexSignal();
  ASSERT_NE(index, nullptr);
  EXPECT_EQ(index->GetTitle(), "meta_index");
  ExpectNear(Values(index), {0, 1, 2});
  EXPECT_EQ(graph->FindSignal("v(in)", 0), nullptr);
  // The whole key set is compared, so a stale map entry for v(in) would fail even if the plot
  // itself were gone.
  std::set<std::string> keys;
  for (const auto& [key, at] : graph->m_signalMap) keys.insert(key);
  EXPECT_EQ(keys, (std::set<std::string>{"max(v(out))", "meta_index"}));
  EXPECT_EQ(graph->FindSignal("max(v(out))", 0)->indexname, "meta_index");

  // A graph with an index plot keeps it as the meta plots' index.
  graph->BuildMetaPlots(Entry("min", "v(out)"));
  // The same object is expected, not merely an equal title. The max plot goes all the same, since
  // it belongs to the previous list.
  EXPECT_EQ(graph->GetIndexSignal(), index);
  EXPECT_EQ(graph->FindSignal("max(v(out))", 0), nullptr);
}

TEST_F(MetaPlots, ASinglePointMemberGivesItsPointForAnyFunction) {
  for (double value : {4.0, 7.0}) {
    zantrax::CSimResParent* run = runs.AddRun();
    // No x signal is set here: with one point there is nothing to search along.
    held.push_back(Runs::AddSignal(run, "v(out)", {value}));
  }
  graph->SetSimResParent(runs.Root());
  for (const char* function : {"mean", "max", "rise", "fall"}) {
    SCOPED_TRACE(function);
    // The level 2 lies below both 4 and 7 and one point cannot cross it, yet rise and fall must
    // give the point and not the -1 of a level never reached.
    graph->BuildMetaPlots(Entry(function, "v(out)", "2"));
    // The title is asked for, not spelled out, because its form depends on the function.
    ExpectNear(Values(graph->FindSignal(zantrax::MetaPlotTitle(function, "v(out)", "2"), 0)),
               {4, 7});
  }
}

TEST_F(MetaPlots, AViewOfAComplexFamilyIsMeasuredOnEachRunsView) {
  for (double scale : {1.0, 10.0}) {
    zantrax::CSimResParent* run = runs.AddRun();
    TQVSignal* v = Runs::AddSignal(run, "v(out)", {});
    v->SetComplex(true);
    v->SetComplexAt(0.0, scale, 0);        // |z| = scale
    v->SetComplexAt(scale * 3, 0.0, 1);    // |z| = 3 scale
    held.push_back(v);
  }
  graph->SetSimResParent(runs.Root());
  // The largest magnitudes are 3 and 30, about 9.54 and 29.54 dB. Measuring the stored parts
  // without the db view would give 3 and 30.
  graph->BuildMetaPlots(Entry("max", "db(v(out))"));
  ExpectNear(Values(graph->FindSignal("max(db(v(out)))", 0)),
             {20 * std::log10(3.0), 20 * std::log10(30.0)});
  // The first point is purely imaginary, at 90 degrees, and the second purely real, at 0, so the
  // minimum is 0 in both runs.
  graph->BuildMetaPlots(Entry("min", "ph_deg(v(out))"));
  ExpectNear(Values(graph->FindSignal("min(ph_deg(v(out)))", 0)), {0, 0});
}

TEST_F(MetaPlots, AnUnmatchedSourceMakesAnEmptyPlotAndARepeatStopsTheBuild) {
  ThreeRuns();
  MetaPlotList list = Entry("max", "v(nowhere)");
  list.Append("v(out)", "mean", "0", 0xFF0000, 1);
  // Source, function and level equal the entry above. A different colour does not make it another
  // plot, so the build ends here and the min entry after it is not reached.
  list.Append("v(out)", "mean", "0", 0x00FF00, 1);
  list.Append("v(out)", "min", "0", 0x00FF00, 1);
  graph->BuildMetaPlots(list);
  TQVSignal* empty = graph->FindSignal("max(v(nowhere))", 0);
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(empty->GetLength(), 0);
  ExpectNear(Values(graph->FindSignal("mean(v(out))", 0)), {1, 2, 3});
  EXPECT_EQ(graph->FindSignal("min(v(out))", 0), nullptr) << "built past the repeated entry";
  // The empty plot counts as a meta plot, the meta_index does not: max of v(nowhere) and the first
  // mean make two.
  EXPECT_EQ(graph->MetaPlotsAsList().Size(), 2);
}

TEST_F(MetaPlots, TheGraphsMetaPlotsReadBackAsTheirList) {
  ThreeRuns();
  MetaPlotList list = Entry("rise", "v(out)", "2.5", 0);
  list.Append("v(out)", "max", "0", 0x123456, 1);
  graph->BuildMetaPlots(list);
  const MetaPlotList back = graph->MetaPlotsAsList();
  EXPECT_EQ(back.signals, (std::vector<CString>{"v(out)", "v(out)"}));
  EXPECT_EQ(back.functions, (std::vector<CString>{"rise", "max"}));
  // Levels come back with six decimals whatever text went in, and max gets one too although its
  // title shows none.
  EXPECT_EQ(back.parameters, (std::vector<CString>{"2.500000", "0.000000"}));
  EXPECT_EQ(back.shown, (std::vector<std::int16_t>{0, 1}));
  EXPECT_EQ(back.colors[1], 0x123456u);
  // The rows a result keeps and back.
  const MetaPlotList again = MetaPlotList::FromPresetPlots(back.ToPresetPlots());
  EXPECT_EQ(again.signals, back.signals);
  EXPECT_EQ(again.functions, back.functions);
  EXPECT_EQ(again.colors, back.colors);
}

// ---- Histograms.

class MetaHistograms : public MetaPlots {
 protected:
  // The base SetUp makes the graph, so it has to run before the two settings are written to it.
  void SetUp() override {
    MetaPlots::SetUp();
    graph->m_isMetaGraph = 1;
    graph->m_histogramBins = 10;
  }
};

TEST_F(MetaHistograms, TenValuesFillTenBinsOverTheirRangeWithMargins) {
  TQVSignal* index = Plot("meta_index", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, true);
  TQVSignal* p = Plot("max(v(out))", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9});
  graph->m_histogramDirty = true;
  graph->BuildHistograms();
  const std::vector<double> edges = Values(index);
  ASSERT_EQ(edges.size(), 11u);
  // The values span 0 to 9 and a twentieth of that span, 0.45, is added at each end. The range
  // -0.45 to 9.45 is 9.9 wide, so ten bins are 0.99 each and have eleven edges.
  for (std::size_t k = 0; k < edges.size(); ++k) EXPECT_NEAR(edges[k], -0.45 + 0.99 * k, 1e-9);
  EXPECT_NEAR(edges.back(), 9.45, 1e-9);
  // Value 9 lies 9.45 above the low edge, and 9.45 / 0.99 = 9.5 puts it in bin 9. The eleventh
  // slot keeps the counts as long as the edges and stays 0 here.
  ExpectNear(Values(p), {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0});
  EXPECT_FALSE(graph->m_histogramDirty);

  // Built again (a plot added), the counts come from the runs' values, not earlier counts.
  graph->BuildHistograms();
  ExpectNear(Values(p), {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0});

  // Not a meta graph: every histogram mark is cleared and the runs' values show again.
  graph->m_isMetaGraph = 0;
  graph->BuildHistograms();
  EXPECT_EQ(p->isHistogram, 0);
  EXPECT_EQ(index->isHistogram, 0);
  EXPECT_EQ(p->GetLength(), 10);
}

// Runs that all measured the same value are counted in one bin of a band around it.
class EqualMetaValues : public MetaHistograms, public ::testing::WithParamInterface<double> {};

TEST_P(EqualMetaValues, AreCountedInOneBin) {
  const double v = GetParam();
  TQVSignal* index = Plot("meta_index", {0, 1, 2}, true);
  TQVSignal* p = Plot("max(v(out))", {v, v, v});
  graph->BuildHistograms();
  ASSERT_EQ(p->isHistogram, 1);
  const std::vector<double> counts = Values(p);
  double total = 0;
  for (double c : counts) total += c;
  EXPECT_DOUBLE_EQ(total, 3.0);
  // One slot of exactly 3 together with a total of 3 leaves nothing for the other slots.
  EXPECT_EQ(std::count(counts.begin(), counts.end(), 3.0), 1);
  EXPECT_LT(index->GetReal(0), v);
  EXPECT_GT(index->GetReal(index->GetLength() - 1), v);
}

// Equal values have no span, so a margin taken from the span would be zero. Zero and a negative
// value also rule out a band that is merely scaled from the value, which would be empty or
// reversed.
INSTANTIATE_TEST_SUITE_P(MetaHistograms, EqualMetaValues, ::testing::Values(0.632, 0.0, -2.0));

TEST_F(MetaHistograms, ShownPlotsShareOneRange) {
  TQVSignal* index = Plot("meta_index", {0, 1}, true);
  Plot("a", {0, 1});
  Plot("b", {5, 6});
  graph->BuildHistograms();
  // The margin comes from each plot's own span of 1, not from the joint span of 6: a gives -0.05
  // to 1.05, b gives 4.95 to 6.05, and the range runs from the lowest to the highest of these.
  EXPECT_NEAR(index->GetReal(0), -0.05, 1e-12);
  EXPECT_NEAR(index->GetReal(index->GetLength() - 1), 6.05, 1e-12);
}

TEST_F(MetaHistograms, ABinCountBelowOneMeansTen) {
  for (std::int16_t bins : {0, -3}) {
    SCOPED_TRACE(bins);
    graph->m_histogramBins = bins;
    // The second pass reuses the index and p of the first, by then already histograms, so the
    // default must hold on a rebuild as well.
    TQVSignal* index = graph->GetIndexSignal() ? graph->GetIndexSignal()
                                               : Plot("meta_index", {0, 1, 2}, true);
    if (!graph->FindSignal("p", 0)) Plot("p", {1, 2, 3});
    graph->BuildHistograms();
    EXPECT_EQ(index->GetLength(), 11);
    EXPECT_EQ(graph->FindSignal("p", 0)->GetLength(), 11);
  }
}

TEST_F(MetaHistograms, WithoutAnIndexPlotOrPointsNothingChanges) {
  TQVSignal* p = Plot("p", {1, 2, 3});
  graph->BuildHistograms();
  ExpectNear(Values(p), {1, 2, 3});
  EXPECT_EQ(p->isHistogram, 0);

  TQVSignal* index = Plot("meta_index", {0, 1, 2}, true);
  // With p hidden, the only shown plot besides the index is the empty one, so no value is left to
  // take a range from.
  p->SetDisplay(false);
  Plot("empty", {});
  graph->m_histogramDirty = true;
  graph->BuildHistograms();
  ExpectNear(Values(index), {0, 1, 2});
  // The mark stays set because nothing was built, which leaves the work due for a later call.
  EXPECT_TRUE(graph->m_histogramDirty);
}

TEST_F(MetaHistograms, AFixedRangeCountsValuesOutsideItInTheEndSlots) {
  Plot("meta_index", {0, 1, 2, 3}, true);
  TQVSignal* p = Plot("p", {-3, 0.5, 5, 7});
  graph->m_histogramBins = 5;
  graph->m_histogramAutoRange = 0;
  graph->m_histogramLow = 0;
  graph->m_histogramHigh = 5;
  graph->BuildHistograms();
  ExpectNear(Values(graph->GetIndexSignal()), {0, 1, 2, 3, 4, 5});
  // Bins are 1 wide. -3 is below the range and joins 0.5 in the first slot; 5 sits on the upper
  // edge and joins 7 in the last, the sixth slot that auto range left at 0.
  ExpectNear(Values(p), {2, 0, 0, 0, 0, 2});
}

TEST_F(MetaHistograms, TheSessionViewBinsThroughTheDocument) {
  Plot("meta_index", {0, 1, 2}, true);
  TQVSignal* p = Plot("p", {1, 2, 3});
  zantrax::CSessionGraph* view = graph->AsSessionGraph();
  ASSERT_NE(view, nullptr);
  view->BuildHistograms();
  // The view is called, but the result is read from the document's plot: ten bins give eleven
  // slots.
  EXPECT_EQ(p->GetLength(), 11);
  double total = 0;
  for (double c : Values(p)) total += c;
  EXPECT_EQ(total, 3);
}

}  // namespace
}  // namespace zxtest
