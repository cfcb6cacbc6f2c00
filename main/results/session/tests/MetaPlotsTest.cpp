// Monte Carlo meta plots: per-run values of an expression over the child runs of a Monte Carlo
// results document (synthetic runs, and real transients through the engine library), their
// titles, the run-number index and the histogram settings of the graph.
#include <algorithm>
#include <cmath>
#include <string>

#include "SessionFixture.h"
#include "xspice/xspice.h"
#include "zantrax/results/ResultTypes.h"
#include "zantrax/results/signals.h"
#include "zantrax/results/simResDoc.h"
#include "zantrax/results/simResSignals.h"

using namespace zantrax;
using namespace zantrax::testing;

namespace {

constexpr int kMonteCarlo = ResultType::kMonteCarloTransient;

class MetaPlotsTest : public SessionTest {
 protected:
  // The document is held by a reference of the fixture, given back in the destructor. Two
  // dimensions select the evaluation per child run; with one, the build copies a signal of the
  // result set instead.
  MetaPlotsTest() {
    analysis = Analysis(kMonteCarlo);
    doc = new CSimResParent;
    doc->Retain();
    doc->m_kind = kMonteCarlo;
    doc->SetSimResult(new CSimulationResult(kMonteCarlo, doc, -1, 0, analysis, &simIF.simIF));
    simIF.monteCarloDimensions = 2;
  }
  // The graph keeps a pointer to the document it was bound to, so it goes before the reference is
  // released. Left to the implicit member destruction, graph and session would be destroyed only
  // after this body, and so after the Release.
  ~MetaPlotsTest() override {
    graph.reset();
    session.reset();
    doc->Release();
  }
  CSimulationResult* M() { return doc->GetSimResult(); }
  // A signal of the result set over a time axis of its own.
  static TQVSignal* AddSignal(CSimulationResult& r, const char* name,
                              const std::vector<double>& times, const std::vector<double>& ys) {
    TQVSignal* x = nullptr;
    FindOrCreateAxisSignal(r, "time", x);
    for (double t : times) x->AddReal(t);
    TQVSignal* y = nullptr;
    CreateResultSignal(r, name, name, "", true, false, true, y, nullptr);
    for (double v : ys) y->AddReal(v);
    y->SetIndexSignal(x);
    return y;
  }
  // A child run with v(out) over the times.
  void AddRun(const std::vector<double>& times, const std::vector<double>& ys) {
    // The run number is the child count before the child is added, so runs are numbered 0, 1, 2 in
    // the order of the AddRun calls.
    auto* run = new CSimResParent(ResultType::kTransient, doc->GetChildCount(), 0, nullptr,
                                  &simIF.simIF);
    doc->AddChild(run);
    AddSignal(*run->GetSimResult(), "v(out)", times, ys);
  }
  // Rows must be defined before Build reads them. A level for rise or fall goes into text3 of the
  // row just added; shown = 0 still makes the plot but leaves it undisplayed.
  void Define(const char* function, const char* expression, int shown = 1) {
    CSimulationResult::PresetPlot row;
    row.text1 = function;
    row.text2 = expression;
    row.shown = static_cast<std::int16_t>(shown);
    M()->m_presetPlots.push_back(row);
  }
  // Each build gets a new graph, so the recorded series, calls and appended signals belong to that
  // build alone.
  void Build() {
    graph = std::make_unique<FakeSessionGraph>(3);
    BuildMetaPlots(simIF, doc, graph.get());
  }
  TQVSignal* Plot(const char* title) { return graph->FindSignal(title); }
  // A null signal gives an empty vector, the same as a plot without points. Where an empty result
  // is expected, the test must first check that the plot exists.
  static std::vector<double> Samples(TQVSignal* s) {
    std::vector<double> out;
    for (int i = 0; s && i < s->GetLength(); ++i) out.push_back(s->GetReal(i));
    return out;
  }

  FakeAnalysis* analysis = nullptr;
  CSimResParent* doc = nullptr;
  std::unique_ptr<FakeSessionGraph> graph;
};

}  // namespace

TEST_F(MetaPlotsTest, MeanOverThreeRunsGivesOneAveragePerRunAndTheRunIndex) {
  // The mean is weighted by time: the first run has area 1 + 2 = 3 over a span of 2, giving 1.5,
  // where a plain average of its samples would give 4/3. The third run has area 6 over 2, giving
  // 3.
  AddRun({0, 1, 2}, {0, 2, 2});  // trapezoids: (1 + 2) / 2
  AddRun({0, 1}, {4, 4});
  AddRun({0, 2}, {0, 6});
  Define("mean", "v(out)");
  Build();
  TQVSignal* plot = Plot("mean(v(out))");
  ASSERT_NE(plot, nullptr);
  EXPECT_EQ(Samples(plot), (std::vector<double>{1.5, 4.0, 3.0}));
  TQVSignal* index = Plot("meta_index");
  ASSERT_NE(index, nullptr);
  EXPECT_TRUE(index->isXaxis);
  EXPECT_EQ(Samples(index), (std::vector<double>{0, 1, 2}));
  EXPECT_EQ(plot->GetIndexSignal(), index);
  EXPECT_EQ(plot->indexname, "meta_index");
  EXPECT_EQ(plot->text, "mean(v(out))");
  EXPECT_EQ(plot->metaPlotText1, "mean");
  EXPECT_EQ(plot->metaPlotText2, "v(out)");
  // Appended under the index's full title and the plot's lower-cased one.
  ASSERT_EQ(graph->appended.size(), 2u);
  EXPECT_EQ(graph->appended[0].first, "meta_index");
  EXPECT_EQ(graph->appended[1].first, "mean(v(out))");
  // Its series is a histogram series; the mark is cleared afterwards.
  ASSERT_EQ(graph->series.size(), 1u);
  EXPECT_TRUE(graph->series[0].histogram);
  EXPECT_EQ(plot->isHistogram, 0);
  EXPECT_TRUE(graph->metaPlot);
  EXPECT_TRUE(graph->histogramMode);
  EXPECT_TRUE(graph->histogramSettingsMark);
  EXPECT_EQ(graph->boundDoc, doc);
  // The last point is the index of the last run, 2 for three runs, not their number.
  EXPECT_EQ(graph->lastPoint, 2);
  EXPECT_EQ(graph->calls, (std::vector<std::string>{"histograms", "index plots", "axes"}));
}

// Without a level, rise is taken at 0. The first run climbs from -1 at t = 1 to 5 at t = 2 and
// passes 0 after a sixth of the step, at 1 + 1/6; its earlier fall through 0 does not count. The
// second run stays at 2, never crosses, and gives -1. Upper-case names still get a titled plot,
// FALL even with its level, but no values.
TEST_F(MetaPlotsTest, FunctionsAreComparedExactlyAndRiseIsTitledWithItsLevel) {
  AddRun({0, 1, 2}, {3, -1, 5});
  AddRun({0, 1}, {2, 2});
  const std::tuple<const char*, const char*, std::vector<double>> cases[] = {
      {"max", "max(v(out))", {5, 2}},
      {"min", "min(v(out))", {-1, 2}},
      {"maxdiff", "maxdiff(v(out))", {6, 0}},
      {"rise", "rise(v(out), 0)", {1.0 + 1.0 / 6.0, -1}},
      {"FALL", "FALL(v(out), 0)", {}},
      {"MEAN", "MEAN(v(out))", {}},
  };
  for (const auto& [function, title, values] : cases) Define(function, "v(out)");
  Build();
  for (const auto& [function, title, values] : cases) {
    ASSERT_NE(Plot(title), nullptr) << title;
    EXPECT_EQ(Samples(Plot(title)), values) << title;
  }
  // Only the computed plots extended the run index.
  EXPECT_EQ(Samples(Plot("meta_index")), (std::vector<double>{0, 1}));
}

// The crossing is interpolated between samples. For a peak of 4 the level 0.5 is reached at 0.5 /
// 4 = 0.125 on the way up and at 1 + 3.5 / 4 = 1.875 on the way down. The level appears in the
// title, so a plot has to be looked up with it.
TEST_F(MetaPlotsTest, RiseAndFallAreMeasuredAtTheEntrysLevel) {
  AddRun({0, 1, 2}, {0, 1, 0});
  AddRun({0, 1, 2}, {0, 2, 0});
  AddRun({0, 1, 2}, {0, 4, 0});
  Define("rise", "v(out)");
  M()->m_presetPlots.back().text3 = "0.5";
  Define("fall", "v(out)");
  M()->m_presetPlots.back().text3 = "0.5";
  Build();
  EXPECT_EQ(Samples(Plot("rise(v(out), 0.5)")), (std::vector<double>{0.5, 0.25, 0.125}));
  EXPECT_EQ(Samples(Plot("fall(v(out), 0.5)")), (std::vector<double>{1.5, 1.75, 1.875}));
}

// With one dimension the function is not applied: "max" neither reduces 7, 8, 9 to 9 nor shows up
// in the title.
TEST_F(MetaPlotsTest, OneDimensionCopiesTheMatchingSignalUnderTheBareExpression) {
  simIF.monteCarloDimensions = 1;
  AddSignal(*M(), "v(out)", {0, 1, 2}, {7, 8, 9});
  Define("max", "v(out)");
  Build();
  TQVSignal* plot = Plot("v(out)");
  ASSERT_NE(plot, nullptr);
  EXPECT_EQ(Samples(plot), (std::vector<double>{7, 8, 9}));
  EXPECT_EQ(Samples(Plot("meta_index")), (std::vector<double>{0, 0, 2}));
}

// Four rows leave two plots, and the index makes the third appended signal. The second max row has
// a title already present and is skipped without adding another sample to the first, the empty
// expression is dropped, and the row with shown = 0 is made but hidden.
TEST_F(MetaPlotsTest, AShownTitleAndAnEmptyExpressionMakeNothing) {
  AddRun({0, 1}, {1, 3});
  Define("max", "v(out)");
  Define("max", "v(out)");
  Define("mean", "");
  Define("min", "v(out)", 0);
  Build();
  ASSERT_EQ(graph->appended.size(), 3u);
  EXPECT_EQ(graph->appended[1].first, "max(v(out))");
  EXPECT_EQ(graph->appended[2].first, "min(v(out))");
  EXPECT_TRUE(graph->appended[1].second->display);
  EXPECT_FALSE(graph->appended[2].second->display);
  EXPECT_EQ(Samples(Plot("max(v(out))")), (std::vector<double>{3}));
}

TEST_F(MetaPlotsTest, TheHistogramSwitchGivesTheGraphTheAnalysisSettings) {
  AddRun({0, 1}, {1, 3});
  simIF.options.displayGraphHistogram = true;
  simIF.options.histogramIntervals = 12;
  simIF.options.histogramAutoRange = false;
  simIF.options.histogramMin = -1.5;
  simIF.options.histogramMax = 2.5;
  // The template has to be in place under the analysis kind before Build, which copies its
  // settings and its plots to the new graph, once each.
  auto& templ = simIF.templates[{kMonteCarlo, 3, 3}];
  templ = std::make_unique<FakeSessionGraph>(3);
  Define("max", "v(out)");
  Build();
  EXPECT_TRUE(graph->histogramRangeMark);
  EXPECT_EQ(graph->histogram.intervals, 12);
  EXPECT_FALSE(graph->histogram.autoRange);
  EXPECT_EQ(graph->histogram.minimum, -1.5);
  EXPECT_EQ(graph->histogram.maximum, 2.5);
  EXPECT_EQ(Plot("max(v(out))")->graphByte, 2);
  EXPECT_EQ(std::count(graph->calls.begin(), graph->calls.end(), "histograms"), 1);
  EXPECT_EQ(templ->settingsTo, (std::vector<CSessionGraph*>{graph.get()}));
  EXPECT_EQ(templ->plotsTo, (std::vector<CSessionGraph*>{graph.get()}));
}

// When the result set has its own run index, the graph receives a separate signal with the same
// values, not the pointer itself.
TEST_F(MetaPlotsTest, TheRunIndexOfTheResultSetIsCopied) {
  AddRun({0, 1}, {1, 3});
  TQVSignal* runs = AddSignal(*M(), "index_mc", {0}, {0});
  runs->SetTitle("index_mc");
  Define("max", "v(out)");
  Build();
  TQVSignal* index = Plot("meta_index");
  ASSERT_NE(index, nullptr);
  EXPECT_NE(index, runs);
  EXPECT_EQ(Samples(index), (std::vector<double>{0}));
}

// Three RC transients (1 uF with 1k, 2k and 3k under a 1 V step, 1 ms) as runs 0, 1 and 2 of a
// Monte Carlo series with two index dimensions.
TEST_F(MetaPlotsTest, RealRCTransientsGiveTheirLargestValueSpreadAndSmallestValue) {
  Analysis(ResultType::kTransient)->keepAllPlotsMC = true;
  project.project.nets = {{"out", "out"}, {"in", "in"}};
  project.logWindow = true;
  // Here the session itself adds the runs to the document, as children of sweepDoc, instead of
  // AddRun. The series is set up before Start, and the child count is checked before anything is
  // plotted.
  simIF.simIF.monteCarloRun = true;
  simIF.dimensions = 2;
  simIF.sweepDoc = doc;
  Start();
  for (int run = 0; run < 3; ++run) {
    // Both positions move with the loop and must be set before the run whose results they place.
    simIF.runIndex = simIF.sweepPosition = run;
    const std::string deck = "RC step\nV1 in 0 dc 0 pwl(0 0 1n 1)\nR1 in out " +
                             std::to_string(run + 1) + "k\nC1 out 0 1u\n.tran 10u 1m\n.end\n";
    SessionHandlers handlers(&app.live);
    ASSERT_EQ(ipc_run_simulation(0, 0, 0, deck.c_str()), 0);
  }
  ASSERT_EQ(doc->GetChildCount(), 3);
  Define("max", "v(out)");
  Define("maxdiff", "v(out)");
  Define("min", "v(out)");
  Build();
  // The output starts at 0 and only rises, so its largest value and its spread are the same
  // number. The tolerance is half a percent of the expected value, leaving room for the engine's
  // time steps.
  for (const char* title : {"max(v(out))", "maxdiff(v(out))"}) {
    const std::vector<double> values = Samples(Plot(title));
    ASSERT_EQ(values.size(), 3u) << title;
    for (int k = 1; k <= 3; ++k) {
      const double expected = 1 - std::exp(-1.0 / k);
      EXPECT_NEAR(values[k - 1], expected, 0.005 * expected) << title << " " << k;
    }
  }
  const std::vector<double> low = Samples(Plot("min(v(out))"));
  ASSERT_EQ(low.size(), 3u);
  for (double v : low) EXPECT_NEAR(v, 0.0, 1e-9);
  EXPECT_EQ(Samples(Plot("meta_index")), (std::vector<double>{0, 1, 2}));
}
