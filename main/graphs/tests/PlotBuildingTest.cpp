// Plot building: the plots a graph makes or rebinds from each result set, the run suffix of
// expression plots during a sweep or Monte Carlo run, and unique plot titles.
#include "GraphTestSupport.h"
#include "platform/Text.h"
#include "zantrax/expressions/expr.h"
#include "zantrax/parser/parser.h"

namespace zxtest {
namespace {

using zantrax::CSimResParent;
using zantrax::CSimulationResult;
using zantrax::CSimulationVector;
using zantrax::PlotRunState;

// The run state that plot building sees. It is a global because the context takes a plain
// function, which cannot reach the fixture; a test sets it before calling BuildPlots.
PlotRunState g_buildingRun;
PlotRunState BuildingRunState(CSimulationResult*) { return g_buildingRun; }

// Fixture for plot building: a test fills a Runs with signals, sets g_buildingRun if the run is a
// sweep or Monte Carlo member, calls BuildPlots and looks at the graph's list, map or window
// series. The results belong to a Runs local to each test.
class PlotBuilding : public GraphWorld {
 protected:
  void SetUp() override {
    GraphWorld::SetUp();
    // The global outlives a test, so it is put back to a plain run here; otherwise a sweep set up
    // by one test would add suffixes in the next.
    g_buildingRun = PlotRunState{};
    GraphsContext::Get().runState = &BuildingRunState;
    graph = new CGraphDoc;
    graph->Retain();
  }
  void TearDown() override {
    graph->Release();
    GraphWorld::TearDown();
  }
  int Live() const {
    // The list may hold null slots, so its size is not the number of plots.
    int n = 0;
    for (TQVSignal* p : graph->m_signalList) n += p != nullptr;
    return n;
  }
  std::vector<std::string> Titles() const {
    std::vector<std::string> titles;
    for (TQVSignal* p : graph->m_signalList)
      if (p) titles.push_back(p->GetFullTitle());
    return titles;
  }
  // A plain run's result with time and v(out).
  CSimulationResult* PlainRun(Runs& runs, std::vector<double> out = {0, 0.5, 0.75}) {
    CSimResParent* doc = runs.Root();
    // time is flagged as index, so it becomes the x of the plots. Each call adds both signals to
    // the root again, so use a fresh Runs for a second plain run.
    Runs::AddSignal(doc, "time", {0, 1, 2}, true);
    Runs::AddSignal(doc, "v(out)", std::move(out));
    return doc->GetSimResult();
  }
  CGraphDoc* graph = nullptr;
};

TEST_F(PlotBuilding, ASecondBuildAddsNoPlotAndRebindsEveryPlotsVector) {
  Runs first;
  CSimulationResult* a = PlainRun(first);
  CGraphDoc::BuildPlots(graph, a, nullptr, nullptr);
  EXPECT_EQ(Titles(), (std::vector<std::string>{"time", "v(out)"}));
  TQVSignal* out = graph->FindSignal("v(out)", 0);
  ASSERT_NE(out, nullptr);
  EXPECT_DOUBLE_EQ(out->GetValue(2), 0.75);
  EXPECT_EQ(out->GetResult(), a);
  // The plot's x is the index signal of the result itself, which is why it has to change with the
  // next result.
  EXPECT_EQ(out->GetIndexSignal(), a->GetIndexSignal());

  // The next run: v(out) as the first signal of the list, time after it.
  Runs second;
  CSimResParent* doc = second.Root();
  Runs::AddSignal(doc, "v(out)", {1, 2, 3});
  Runs::AddSignal(doc, "time", {0, 1, 2}, true);
  CSimulationResult* b = doc->GetSimResult();
  // Position 0 of the graph is bound again too: move v(out) there.
  std::swap(graph->m_signalList[0], graph->m_signalList[1]);
  // The swap moved list entries behind the map's back. Without the rebuild, lookups by title would
  // still use the old positions.
  graph->RebuildSignalMap();
  CGraphDoc::BuildPlots(graph, b, nullptr, nullptr);
  EXPECT_EQ(Live(), 2);
  // The same plot object must stay in its place: the second build changes what it is bound to, not
  // the plot.
  EXPECT_EQ(graph->m_signalList[0], out);
  EXPECT_DOUBLE_EQ(out->GetValue(2), 3.0);
  // The plot and the result's signal refer to the same data object, so equal values alone would
  // not be enough.
  EXPECT_EQ(out->GetData(), b->FindSignal("v(out)")->GetData());
  EXPECT_EQ(out->GetResult(), b);
}

TEST_F(PlotBuilding, SignalsDifferingOnlyInCaseMakeOnePlot) {
  Runs runs;
  Runs::AddSignal(runs.Root(), "V(out)", {1, 2});
  Runs::AddSignal(runs.Root(), "v(out)", {3, 4});
  CGraphDoc::BuildPlots(graph, runs.Root()->GetSimResult(), nullptr, nullptr);
  EXPECT_EQ(Live(), 1);
  // Map keys are lower case, so V(out) and v(out) meet at one key whichever comes first.
  EXPECT_EQ(graph->m_signalMap.count("v(out)"), 1u);
}

TEST_F(PlotBuilding, CollidingTitlesGetACounterSuffix) {
  Add(*graph, "v(a)");
  Add(*graph, "v(a)_0");
  TQVSignal* third = Add(*graph, "v(b)");
  ASSERT_NE(third, nullptr);
  // The plot is added under a free title and renamed afterwards, which is how the collision gets
  // into the graph.
  third->SetTitle("V(A)", true);
  EXPECT_FALSE(CGraphDoc::IsTitleUnique(third, graph));
  CGraphDoc::MakeTitleUnique(third, graph);
  // V(A) equals v(a) without regard to case. The counter starts at 0, but V(A)_0 meets the
  // existing v(a)_0, so 1 is the first free number. The plot's own capitals are kept.
  EXPECT_EQ(third->GetTitle(), "V(A)_1");
  EXPECT_TRUE(CGraphDoc::IsTitleUnique(third, graph));
  TQVSignal* fourth = Add(*graph, "v(c)");
  fourth->SetTitle("v(c)", true);
  CGraphDoc::MakeTitleUnique(fourth, graph);
  EXPECT_EQ(fourth->GetTitle(), "v(c)") << "a unique title stays";
}

TEST_F(PlotBuilding, TemplatePlotsAreTakenOnceAndResultSignalsTheTemplateHasAreNotAdded) {
  Runs runs;
  CSimulationResult* result = PlainRun(runs);
  Runs::AddSignal(runs.Root(), "v(in)", {1, 1, 1});
  auto* templ = new CGraphDoc;
  templ->Retain();
  TQVSignal* t = Add(*templ, "v(out)");
  t->IsPrimitive = 1;
  t->SetColor(0x123456);
  CGraphDoc::BuildPlots(graph, result, templ, nullptr);
  CGraphDoc::BuildPlots(graph, result, templ, nullptr);
  // Template plots come first, then the result's signals that the template lacks, in result order.
  // The second build adds nothing to this.
  EXPECT_EQ(Titles(), (std::vector<std::string>{"v(out)", "time", "v(in)"}));
  TQVSignal* out = graph->FindSignal("v(out)", 0);
  EXPECT_EQ(out->GetColor(), 0x123456u) << "the template's colour";
  // The value is the middle one of PlainRun's default 0, 0.5, 0.75; the template's own plot only
  // supplies the looks.
  EXPECT_DOUBLE_EQ(out->GetValue(1), 0.5) << "bound to the result's vector";
  templ->Release();
}

TEST_F(PlotBuilding, AMeterPlotOfTheTemplateNeedsItsPartWithNodesWhenAControlIsPresent) {
  Runs runs;
  CSimulationResult* result = PlainRun(runs);
  auto* templ = new CGraphDoc;
  templ->Retain();
  TQVSignal* meter = Add(*templ, "i(R1)");
  meter->isMeter = 1;
  meter->IsPrimitive = 1;
  struct Case {
    bool control;
    int nodes;  // -1: no part r1
    bool taken;
  };
  // Without a control the part is not looked up, so even a missing one does not matter. With a
  // control the part must exist and have nodes: 0 nodes is refused just like no part.
  for (const Case& c :
       {Case{false, -1, true}, Case{true, -1, false}, Case{true, 0, false}, Case{true, 2, true}}) {
    // A new project for each case keeps the schematic and the part entry of one case out of the
    // next.
    CCircuitProject* project = NewProject("Meters.cpr");
    if (c.control) AddShownSchematic(*project, "Circuit");
    // The key is lower case although the plot is called i(R1). For -1 no entry is made at all, as
    // indexing the map would create one.
    if (c.nodes >= 0) project->m_partRefs["r1"].m_numNodes = static_cast<std::int16_t>(c.nodes);
    auto* g = new CGraphDoc;
    project->AddGraphDoc(g);
    // The part is found through the graph's project, so the cases mean nothing unless this link is
    // in place.
    ASSERT_EQ(g->GetProject(), project);
    CGraphDoc::BuildPlots(g, result, templ, nullptr);
    EXPECT_EQ(g->FindSignal("i(R1)", 0) != nullptr, c.taken) << c.control << " " << c.nodes;
  }
  templ->Release();
}

TEST_F(PlotBuilding, AMetaGraphGetsNoPlotsFromResultSignals) {
  Runs runs;
  graph->m_isMetaGraph = 1;
  CGraphDoc::BuildPlots(graph, PlainRun(runs), nullptr, nullptr);
  EXPECT_EQ(Live(), 0);
}

TEST_F(PlotBuilding, SeriesAreMadeOnlyWithAWindowAndNotForTheIndexPlot) {
  Runs runs;
  CSimulationResult* result = PlainRun(runs);
  CGraphDoc::BuildPlots(graph, result, nullptr, nullptr);
  EXPECT_EQ(Live(), 2);
  EXPECT_EQ(graph->FindSignal("v(out)", 0)->GetResult(), result);
  EXPECT_FALSE(graph->FindSignal("v(out)", 0)->IsPlotted());

  auto* shown = new CGraphDoc;
  shown->Retain();
  // The window has to be attached before the build, as series are made during it.
  auto& window = AttachWindow(*shown);
  CGraphDoc::BuildPlots(shown, result, nullptr, nullptr);
  std::vector<std::string> made;
  for (const auto& s : window.series) made.push_back(s.title);
  // time is missing from the series because it supplies their x.
  EXPECT_EQ(made, std::vector<std::string>{"v(out)"});
  shown->Release();
}

TEST_F(PlotBuilding, ASweepMembersExpressionPlotReadsItsOwnRunsVector) {
  Runs runs;
  // The root, run 1 and the member each have a v(out) with different values, so the number read at
  // the end tells which one the expression used.
  Runs::AddSignal(runs.Root(), "v(out)", {9, 9});
  // This run only takes index 0, which makes the next one run 1 and its member [1,0].
  runs.AddRun();
  CSimResParent* one = runs.AddRun();
  CSimResParent* member = runs.AddRun(one);
  ASSERT_EQ(member->GetSimResult()->GetIndexSuffix(), "[1,0]");
  Runs::AddSignal(one, "v(out)", {7, 7});
  Runs::AddSignal(member, "v(out)", {1.5, 2.5});
  Runs::AddExpression(member, "v(out)*2");
  g_buildingRun.sweep = true;
  // These indices must agree with the result's suffix [1,0]; the levels not in use hold -1.
  g_buildingRun.runIndices = {1, 0, -1, -1, -1, -1, -1, -1, -1, -1};
  g_buildingRun.runCounter = 4;
  CGraphDoc::BuildPlots(graph, member->GetSimResult(), nullptr, nullptr);
  TQVSignal* doubled = graph->FindSignal("v(out)*2[1,0]", 0);
  ASSERT_NE(doubled, nullptr);
  ASSERT_NE(doubled->GetExpression(), nullptr);
  EXPECT_EQ(doubled->text, "v(out)*2") << "kept without the suffix for the next run";
  EXPECT_NE(doubled->GetExpression()->GetExpressionText().find("v(out)[1,0]"), std::string::npos)
      << doubled->GetExpression()->GetExpressionText();
  // 2.5 * 2 from the member. Run 1 would give 14 and the root 18.
  EXPECT_DOUBLE_EQ(doubled->GetValue(1), 5.0);
  EXPECT_EQ(doubled->runNumber, 4);
  EXPECT_EQ(doubled->runIndices[0], 1);
  EXPECT_EQ(doubled->runIndices[1], 0);
}

TEST_F(PlotBuilding, RunSuffixByRunMode) {
  Runs runs;
  CSimResParent* one = runs.AddRun();
  // Two further levels below the first run give a suffix of three indices, enough to see one being
  // dropped.
  CSimResParent* member = runs.AddRun(runs.AddRun(one));
  CSimulationResult* result = member->GetSimResult();
  ASSERT_EQ(result->GetIndexSuffix(), "[0,0,0]");
  struct Case {
    bool sweep, monteCarlo;
    int dimensions, graphType;
    bool full3D;
    const char* suffix;
  };
  // A sweep uses the result's own suffix, and a 3D graph drops its last index unless full3D is
  // set. Monte Carlo gets a suffix only with two dimensions, and takes it from the run state. A
  // plain run has none.
  const Case cases[] = {
      {true, false, 0, CGraphDoc::kCartesian, false, "[0,0,0]"},
      {true, false, 0, CGraphDoc::kGraph3D, false, "[0,0]"},
      {true, false, 0, CGraphDoc::kGraph3D, true, "[0,0,0]"},
      {false, true, 2, CGraphDoc::kCartesian, false, "[3]"},
      {false, true, 1, CGraphDoc::kCartesian, false, ""},
      {false, false, 0, CGraphDoc::kCartesian, false, ""},
  };
  for (const Case& c : cases) {
    PlotRunState run;
    run.sweep = c.sweep;
    run.monteCarlo = c.monteCarlo;
    run.monteCarloDimensions = c.dimensions;
    // The result's indices are all 0, so a 3 in the suffix can only come from the run state.
    run.runIndices[0] = 3;
    graph->m_graphType = c.graphType;
    EXPECT_EQ(CGraphDoc::RunSuffix(*graph, result, run, c.full3D), c.suffix)
        << c.sweep << c.monteCarlo << c.dimensions << c.graphType;
  }
}

TEST_F(PlotBuilding, AnExpressionThatDoesNotParseWithTheSuffixLeavesNoPlot) {
  Runs runs;
  CSimResParent* member = runs.AddRun();
  Runs::AddSignal(member, "v(out)", {1, 2});
  Runs::AddExpression(member, "v(nosuch)*2");
  g_buildingRun.monteCarlo = true;
  // Two dimensions are needed for a Monte Carlo run to get a suffix, here [0].
  g_buildingRun.monteCarloDimensions = 2;
  g_buildingRun.runIndices[0] = 0;
  CGraphDoc::BuildPlots(graph, member->GetSimResult(), nullptr, nullptr);
  // The search is for a part of the title, so a leftover plot is found with or without its suffix.
  for (const std::string& t : Titles()) EXPECT_EQ(t.find("nosuch"), std::string::npos) << t;
}

TEST_F(PlotBuilding, A3DGraphAtTheFirstMemberGetsNoSeriesForItsDepthPlot) {
  Runs runs;
  CSimResParent* member = runs.AddRun(runs.AddRun());
  Runs::AddSignal(member, "time", {0, 1}, true);
  Runs::AddSignal(member, "v(out)", {1, 2});
  TQVSignal* depth = Runs::AddSignal(member, "v(z)", {1, 2});
  depth->SetZAxis(true);
  graph->SetGraphType(CGraphDoc::kGraph3D);
  auto& window = AttachWindow(*graph);
  g_buildingRun.sweep = true;
  g_buildingRun.runIndices = {0, 0, -1, -1, -1, -1, -1, -1, -1, -1};
  CGraphDoc::BuildPlots(graph, member->GetSimResult(), nullptr, nullptr);
  std::vector<std::string> made;
  for (const auto& s : window.series) made.push_back(s.title);
  // Of the three signals, time is the index and v(z) the depth axis, which leaves one series, for
  // v(out).
  EXPECT_EQ(made.size(), 1u);
  for (const std::string& t : made) EXPECT_EQ(t.find("v(z)"), std::string::npos) << t;
}

TEST_F(PlotBuilding, ExpressionPlotsBringTheSignalsTheyName) {
  Runs runs;
  CSimResParent* doc = runs.Root();
  Runs::AddSignal(doc, "time", {0, 1}, true);
  TQVSignal* in = Runs::AddSignal(doc, "v(in)", {1, 2});
  // A hidden signal is still needed as the source of v(in)*3, so it must arrive in the graph, and
  // arrive hidden.
  in->SetDisplay(false);
  Runs::AddExpression(doc, "v(in)*3");
  CGraphDoc::BuildPlots(graph, doc->GetSimResult(), nullptr, nullptr);
  TQVSignal* source = graph->FindSignal("v(in)", 0);
  ASSERT_NE(source, nullptr);
  EXPECT_FALSE(source->display);
  EXPECT_DOUBLE_EQ(graph->FindSignal("v(in)*3", 0)->GetValue(1), 6.0);
}

TEST_F(PlotBuilding, RebindingTakesTheNewVectorsAndAddsNothing) {
  Runs first;
  CGraphDoc::BuildPlots(graph, PlainRun(first), nullptr, nullptr);
  Runs second;
  Runs::AddSignal(second.Root(), "time", {0, 1, 2}, true);
  Runs::AddSignal(second.Root(), "v(out)", {4, 5, 6});
  // A signal the graph has no plot for. BuildPlots would add it, rebinding must pass over it.
  Runs::AddSignal(second.Root(), "v(new)", {4, 5, 6});
  CSimulationResult* b = second.Root()->GetSimResult();
  CGraphDoc::RebindPlotsToResult(graph, b);
  EXPECT_EQ(Titles(), (std::vector<std::string>{"time", "v(out)"}));
  EXPECT_DOUBLE_EQ(graph->FindSignal("v(out)", 0)->GetValue(0), 4.0);
  EXPECT_EQ(graph->FindSignal("v(out)", 0)->GetIndexSignal(), b->GetIndexSignal());
}

TEST_F(PlotBuilding, SetPlotTextEvaluatesTheNewTextAndRefillsItsSeries) {
  Runs runs;
  Runs::AddSignal(runs.Root(), "time", {0, 1, 2}, true);
  Runs::AddSignal(runs.Root(), "v(out)", {1, 2, 3});
  Runs::AddExpression(runs.Root(), "v(out)*2");
  // With the window in place before the build, the expression plot has a series to refill.
  auto& window = AttachWindow(*graph);
  CGraphDoc::BuildPlots(graph, runs.Root()->GetSimResult(), nullptr, nullptr);
  TQVSignal* plot = graph->FindSignal("v(out)*2", 0);
  ASSERT_NE(plot, nullptr);
  ASSERT_NE(plot->GetSeries(), nullptr);
  graph->SetPlotText(plot, "v(out)*10");
  EXPECT_DOUBLE_EQ(plot->GetValue(2), 30.0);
  // SetPlotText changes what is evaluated, not the name of the series, so it is still found under
  // the old text.
  auto* series = window.SeriesNamed("v(out)*2");
  ASSERT_NE(series, nullptr);
  ASSERT_EQ(series->series.Count(), 3);
  // v(out) at the second point is 2, so the new factor gives 20; the old one would have left 4.
  // The x value still comes from time.
  EXPECT_DOUBLE_EQ(series->series.YValue(1), 20.0);
  EXPECT_DOUBLE_EQ(series->series.XValue(1), 1.0);
}

TEST_F(PlotBuilding, ExpressionPlotsAreEvaluatedOnlyWithAnIndexPlotHoldingAPoint) {
  Runs runs;
  // time begins without points, so the graph has an index plot but nothing to evaluate against.
  TQVSignal* time = Runs::AddSignal(runs.Root(), "time", {}, true);
  Runs::AddSignal(runs.Root(), "v(out)", {1, 2});
  TQVSignal* doubled = Runs::AddExpression(runs.Root(), "v(out)*2");
  CGraphDoc::BuildPlots(graph, runs.Root()->GetSimResult(), nullptr, nullptr);
  TQVSignal* plot = graph->FindSignal("v(out)*2", 0);
  ASSERT_NE(plot, nullptr);
  (void)doubled;
  // Data is cleared by hand so that anything found afterwards must come from
  // EvaluateExpressionPlots.
  plot->SetData(nullptr);
  graph->EvaluateExpressionPlots();
  EXPECT_EQ(plot->GetData(), nullptr) << "the index plot has no point";
  time->AddReal(0);
  time->AddReal(1);
  // The graph's index plot is pointed at the data that now has two points, after which the same
  // call does evaluate.
  graph->GetIndexSignal()->SetData(time->GetData());
  graph->EvaluateExpressionPlots();
  ASSERT_NE(plot->GetData(), nullptr);
  EXPECT_DOUBLE_EQ(plot->GetValue(1), 4.0);
}

TEST_F(PlotBuilding, MissingSeriesAreMadeForShownPlotsOnly) {
  Runs runs;
  CGraphDoc::BuildPlots(graph, PlainRun(runs), nullptr, nullptr);
  Runs::AddSignal(runs.Root(), "v(hidden)", {1, 2, 3});
  // This build picks up v(hidden) from the same result. No window is attached yet, so none of the
  // plots has a series.
  CGraphDoc::BuildPlots(graph, runs.Root()->GetSimResult(), nullptr, nullptr);
  graph->FindSignal("v(hidden)", 0)->SetDisplay(false);
  auto& window = AttachWindow(*graph);
  graph->CreateMissingSeries();
  // The second call must find nothing missing; a duplicate v(out) would show in the list below.
  graph->CreateMissingSeries();
  std::vector<std::string> made;
  for (const auto& s : window.series) made.push_back(s.title);
  EXPECT_EQ(made, std::vector<std::string>{"v(out)"});
}

}  // namespace
}  // namespace zxtest
