// Linearized copies of a graph's plots: the new index's points, the three destinations, the
// refusals, and what a graph without an index says.
#include <algorithm>
#include <cmath>
#include <optional>
#include <tuple>

#include "GraphTestSupport.h"
#include "zantrax/graphs/TableGrid.h"

namespace zxtest {
namespace {

using zantrax::LinearizeChoice;
using zantrax::LinearizeDialog;

// The linearize form answering with the choice it was given (none: cancelled); it keeps what
// it was shown.
class AnsweringForm final : public LinearizeDialog {
 public:
  // The answer is returned as a copy and stays set, so every further Linearize gets the same
  // choice until the test assigns another.
  std::optional<LinearizeChoice> Ask(const std::vector<CString>& plotTitles,
                                     double defaultStep) override {
    ++asked;
    titles = plotTitles;
    shownStep = defaultStep;
    return answer;
  }
  std::optional<LinearizeChoice> answer;
  std::vector<CString> titles;
  double shownStep = 0;
  // Lets a test tell a refusal made before the form was shown (0) from a cancelled form (1).
  int asked = 0;
};

// Given a step alone, the choice is a straight-line resampling of all plots into the graph itself.
// The signal name goes with calls that pass false for all.
LinearizeChoice Choice(double step, int destination = LinearizeChoice::kSourceDocument,
                       bool all = true, const char* signal = "", int degree = 1) {
  LinearizeChoice c;
  c.allSignals = all;
  c.signal = signal;
  c.degree = degree;
  c.step = step;
  c.destination = destination;
  return c;
}

// Gives each test a project with one results document and one graph bound to it, still without
// plots; Load or LoadRun adds those. A test then sets form.answer and calls Linearize on the
// graph, which asks the form, builds a new evenly spaced index, resamples the chosen plots over it
// and puts the copies where the choice says: into the graph, a new graph or a new table.
class LinearizeTest : public GraphWorld {
 protected:
  void SetUp() override {
    GraphWorld::SetUp();
    GraphsContext::Get().linearizeDialog = &form;
    project = NewProject("Amp.cpr");
    results = new CSimResParent(3, 1, 0, nullptr, nullptr);
    // The test's own reference, dropped in TearDown, keeps the results valid whatever the
    // documents bound to them do.
    results->Retain();
    project->AddSimResParent(results);
    graph = new CGraphDoc;
    graph->SetTitle("Amp-Transient-1-Graph");
    project->AddGraphDoc(graph);
    graph->SetSimResParent(results);
    // Kind and index agree with the title set above; a graph made by Linearize is expected to take
    // the index over.
    graph->m_analysisKind = 3;
    graph->m_analysisIndex = 1;
  }
  void TearDown() override {
    results->Release();
    GraphWorld::TearDown();
  }
  // The index "time" over these points, and the plots a(t) = 1000 t and b(t) = 2 - 2000 t on
  // it: straight lines, which a degree 1 interpolation reproduces exactly.
  void Load(const std::vector<double>& times) {
    auto* t = new TQVSignal("time", "time");
    for (double x : times) t->AddReal(x);
    t->SetXAxis(true);
    t->IsPrimitive = 1;
    t->Retain();
    // The index goes in first, because each plot below is tied to it. The member keeps the plot
    // AddSignal returned, not t, whose reference is let go right after.
    index = graph->AddSignal(t, "time", true, false, false);
    t->Release();
    for (auto [title, a, b] : {std::tuple{"v(a)", 0.0, 1000.0}, std::tuple{"v(b)", 2.0, -2000.0}}) {
      auto* s = new TQVSignal(title, title);
      // For v(b) at 0.5 ms this is 2 - 2000 * 0.0005 = 1.
      for (double x : times) s->AddReal(a + b * x);
      s->IsPrimitive = 1;
      s->SetIndexSignal(index);
      s->Retain();
      graph->AddSignal(s, title, false, false, false);
      s->Release();
    }
  }
  // Uneven points from 0 to 1 ms, as a transient run takes them.
  void LoadRun() { Load({0, 1e-6, 5e-6, 20e-6, 0.1e-3, 0.35e-3, 0.6e-3, 0.61e-3, 0.9e-3, 1e-3}); }
  std::vector<double> Values(TQVSignal* s) {
    std::vector<double> v;
    // A null signal gives an empty vector, since the loop condition tests s before asking for its
    // length.
    for (int i = 0; s && i < s->GetLength(); ++i) v.push_back(s->GetReal(i));
    return v;
  }
  // The plot titles of a graph, in list order.
  static std::vector<std::string> Titles(CGraphDoc& g) {
    std::vector<std::string> titles;
    for (TQVSignal* s : g.m_signalList)
      if (s && !s->deleted) titles.push_back(s->GetFullTitle());
    return titles;
  }
  CGraphDoc* NewestGraph() {
    // Relies on new documents being appended to the project's list. If Linearize made none, this
    // is the source graph itself, which is why tests compare the two before going on.
    return project->m_graphDocs.Get(project->m_graphDocs.Count() - 1)->AsGraphDoc();
  }

  AnsweringForm form;
  CCircuitProject* project = nullptr;
  CSimResParent* results = nullptr;
  CGraphDoc* graph = nullptr;
  TQVSignal* index = nullptr;
};

TEST_F(LinearizeTest, AGraphWithoutIndexSignalSaysSoAndChangesNothing) {
  Add(*graph, "v(a)");
  graph->Linearize(1e-3);
  EXPECT_EQ(platform::testing::Messages().Texts(),
            std::vector<std::string>{"Sorry... can't linearize these Plots.  No Index Signal-  "
                                     "Linearize is only available on simulation results."});
  EXPECT_EQ(platform::testing::Messages().Last().caption, "Alert");
  // The missing index is noticed before the form is shown.
  EXPECT_EQ(form.asked, 0);
  EXPECT_EQ(Titles(*graph), std::vector<std::string>{"v(a)"});
}

TEST_F(LinearizeTest, TheFormOffersEveryPlotButTheIndexWithTheDefaultStepAndCancelChangesNothing) {
  LoadRun();
  // The form has no answer set, so it cancels. The argument here is just the step the form offers;
  // in the tests that answer, the step of the choice is the one used.
  graph->Linearize(10e-6);
  EXPECT_EQ(form.asked, 1);
  EXPECT_EQ(form.titles, (std::vector<CString>{"v(a)", "v(b)"}));
  EXPECT_EQ(form.shownStep, 10e-6);
  EXPECT_EQ(Titles(*graph), (std::vector<std::string>{"time", "v(a)", "v(b)"}));
  EXPECT_TRUE(platform::testing::Messages().Texts().empty());
}

// The new index runs from the first index value by a running sum of steps, as many points as
// trunc(span / step + 1); each copy holds the plot at those points.
TEST_F(LinearizeTest, TheNewIndexHasTheWholeNumberOfStepsThatFitTheSpan) {
  LoadRun();
  struct Case {
    double step;
    std::vector<double> points;  // empty: only the count and the ends are checked
    int count;
  };
  // The span is 1 ms. With 10 us it holds 100 steps, and the starting point makes 101. With 0.3 ms
  // the quotient is about 3.33, so adding 1 and truncating gives 4 points, the last at 0.9 ms: the
  // end of the run is not reached.
  const Case cases[] = {{10e-6, {}, 101}, {0.3e-3, {0, 0.3e-3, 0.6e-3, 0.9e-3}, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.step);
    // The name is given in capitals while the plot is v(a), so the match must disregard case.
    form.answer = Choice(c.step, LinearizeChoice::kNewGraph, false, "V(A)");
    graph->Linearize(1e-3);
    CGraphDoc* made = NewestGraph();
    ASSERT_NE(made, graph);
    // The new index takes the suffix "_linear" with an underscore, the copied plots "-linear" with
    // a hyphen.
    TQVSignal* time = made->FindSignal("time_linear", 0);
    TQVSignal* a = made->FindSignal("v(a)-linear", 0);
    ASSERT_NE(time, nullptr);
    ASSERT_NE(a, nullptr);
    const std::vector<double> t = Values(time);
    ASSERT_EQ(static_cast<int>(t.size()), c.count);
    EXPECT_EQ(a->GetLength(), c.count);
    EXPECT_EQ(t.front(), 0);
    if (c.points.empty()) {
      EXPECT_NEAR(t.back(), 1e-3, 1e-15);
    }
    for (std::size_t i = 0; i < c.points.size(); ++i) EXPECT_NEAR(t[i], c.points[i], 1e-15);
    for (int i = 0; i < c.count; ++i) EXPECT_NEAR(a->GetReal(i), 1000 * t[static_cast<std::size_t>(i)], 1e-9);
    EXPECT_EQ(made->FindSignal("v(b)-linear", 0), nullptr) << "only the chosen plot";
  }
}

// 2 ms / 10 us is 199.99999999999997 in doubles: the end point still counts.
TEST_F(LinearizeTest, AnEndARoundingErrorShortOfAWholeStepIsANewPoint) {
  Load({0, 0.7e-3, 2e-3});
  form.answer = Choice(10e-6, LinearizeChoice::kNewGraph);
  graph->Linearize(1e-3);
  TQVSignal* time = NewestGraph()->FindSignal("time_linear", 0);
  ASSERT_NE(time, nullptr);
  // 200 steps and the starting point. Plain truncation of 200.99999999999997 would give 200 points
  // and end one step short, at 1.99 ms.
  ASSERT_EQ(time->GetLength(), 201);
  EXPECT_NEAR(time->GetReal(200), 2e-3, 1e-15);
  EXPECT_NEAR(NewestGraph()->FindSignal("v(a)-linear", 0)->GetReal(200), 2, 1e-9);
}

TEST_F(LinearizeTest, AllSignalsMakesOneCopyOfEachPlotOverOneSharedNewIndex) {
  LoadRun();
  form.answer = Choice(0.1e-3, LinearizeChoice::kNewGraph);
  graph->Linearize(1e-3);
  CGraphDoc* made = NewestGraph();
  // The index comes first and the copies follow in the order of the source's plots.
  EXPECT_EQ(Titles(*made), (std::vector<std::string>{"time_linear", "v(a)-linear", "v(b)-linear"}));
  TQVSignal* time = made->FindSignal("time_linear", 0);
  TQVSignal* b = made->FindSignal("v(b)-linear", 0);
  EXPECT_EQ(made->FindSignal("v(a)-linear", 0)->GetIndexSignal(), time);
  EXPECT_EQ(b->GetIndexSignal(), time);
  EXPECT_EQ(made->GetIndexSignal(), time) << "the new graph's index";
  EXPECT_EQ(b->GetColor(), graph->FindSignal("v(b)", 0)->GetColor());
  // The copy is plain samples with no expression text, even where it is drawn like its source.
  EXPECT_TRUE(b->IsPrimitive);
  EXPECT_TRUE(b->text.empty());
  // The run has no point at 0.5 ms. Its neighbours are 0.35 ms with 1.3 and 0.6 ms with 0.8, and
  // the straight line between them gives 1.
  EXPECT_NEAR(b->GetReal(5), 2 - 2000 * 0.5e-3, 1e-9);
}

// Into the graph itself: its index stays, the new index is an index of its own, and the
// window shows the copy instead of the plot.
TEST_F(LinearizeTest, TheSourceDocumentKeepsItsIndexAndShowsTheCopyInsteadOfThePlot) {
  // The window is attached before the plots are loaded, so each plot gets its curve as it is
  // added.
  auto& window = AttachWindow(*graph);
  LoadRun();
  ASSERT_NE(window.SeriesNamed("v(a)"), nullptr);
  form.answer = Choice(0.1e-3, LinearizeChoice::kSourceDocument, false, "v(a)");
  graph->Linearize(1e-3);
  EXPECT_EQ(graph->GetIndexSignal(), index);
  TQVSignal* time = graph->FindSignal("time_linear", 0);
  ASSERT_NE(time, nullptr);
  // Marked as an index of its own and not as the x axis, the new index does not displace the
  // graph's time signal and is not drawn.
  EXPECT_TRUE(time->ownIndexSignal);
  EXPECT_FALSE(time->isXaxis);
  EXPECT_FALSE(window.SeriesNamed("v(a)")->active) << "the plot's curve is hidden";
  ASSERT_NE(window.SeriesNamed("v(a)-linear"), nullptr);
  EXPECT_TRUE(window.SeriesNamed("v(a)-linear")->active);
  EXPECT_TRUE(window.SeriesNamed("v(b)")->active);
  EXPECT_EQ(window.SeriesNamed("time_linear"), nullptr) << "an index is no curve";
  EXPECT_EQ(project->m_graphDocs.Count(), 1) << "no new document";
  // Later passes over the plots leave the new index alone.
  graph->SetIndexSignalOnPlots();
  graph->CreateMissingSeries();
  // The pass that ties plots to the graph's index must skip this one; an index is not plotted over
  // another.
  EXPECT_EQ(time->GetIndexSignal(), nullptr);
  EXPECT_EQ(window.SeriesNamed("time_linear"), nullptr);
}

TEST_F(LinearizeTest, ANewGraphIsATitledGraphOfTheProjectInAWindowOfItsOwn) {
  LoadRun();
  form.answer = Choice(0.1e-3, LinearizeChoice::kNewGraph);
  graph->Linearize(1e-3);
  CGraphDoc* made = NewestGraph();
  ASSERT_NE(made, graph);
  EXPECT_EQ(made->m_graphType, CGraphDoc::kCartesian);
  EXPECT_EQ(made->m_analysisIndex, 1);
  EXPECT_EQ(made->GetSimResParent(), results);
  EXPECT_TRUE(results->HasGraphDoc(made));
  EXPECT_EQ(made->GetTitle(), "Amp-Transient-1-Graph");
  // The source graph has no window in this test, so the single one opened is the new graph's.
  ASSERT_EQ(windows.opened.size(), 1u);
  EXPECT_EQ(windows.opened[0].document, made);
  auto& window = *windows.graphWindows.back();
  // The axes are reset before anything else reaches the window, so the curves added later meet
  // fresh settings.
  EXPECT_EQ(window.calls.front(), "ResetAxisSettings");
  EXPECT_NE(window.SeriesNamed("v(a)-linear"), nullptr);
  EXPECT_EQ(Titles(*graph), (std::vector<std::string>{"time", "v(a)", "v(b)"})) << "untouched";
}

TEST_F(LinearizeTest, ANameThatMatchesNoPlotResamplesNothingButTheNewGraphIsStillMade) {
  LoadRun();
  form.answer = Choice(0.1e-3, LinearizeChoice::kNewGraph, false, "v(c)");
  graph->Linearize(1e-3);
  ASSERT_EQ(project->m_graphDocs.Count(), 2);
  // Not even a new index is added when no plot matches, so the list is empty altogether.
  EXPECT_TRUE(Titles(*NewestGraph()).empty());
  EXPECT_EQ(windows.opened.size(), 1u);
}

// A new table: its index column headed by the new index, a line per new point, a column per
// copy, refilled after each plot.
TEST_F(LinearizeTest, ANewTableListsTheNewIndexAndOneColumnPerCopy) {
  LoadRun();
  form.answer = Choice(10e-6, LinearizeChoice::kNewTable);
  graph->Linearize(1e-3);
  CGraphDoc* made = NewestGraph();
  ASSERT_NE(made, graph);
  EXPECT_EQ(made->m_graphType, CGraphDoc::kTable);
  EXPECT_EQ(made->GetTitle(), "Amp-Transient-1-Table");
  ASSERT_EQ(windows.tableWindows.size(), 1u);
  const auto& refills = windows.tableWindows[0]->calls;
  // Two plots are copied, so two refills are recorded.
  EXPECT_EQ(std::count(refills.begin(), refills.end(), "Refill"), 2) << "after each plot";
  zantrax::TableGrid grid;
  zantrax::TableFiller filler;
  // The window's call list tells that it was refilled but not with what, so the test fills a grid
  // of its own from the document.
  filler.Fill(made, grid);
  const std::vector<CString> lines = grid.RowTexts(false);
  // One heading line and 101 points: 1 ms at 10 us is 100 steps plus the start.
  ASSERT_GE(lines.size(), 102u);
  EXPECT_EQ(lines[0], "time_linear\tv(a)-linear\tv(b)-linear");
  EXPECT_EQ(filler.lastLine, 101);
}

TEST_F(LinearizeTest, AStepTheInterpolationCannotUseIsShownOnceAndAddsNothing) {
  LoadRun();
  // Larger than the span: one new point.
  form.answer = Choice(2e-3, LinearizeChoice::kSourceDocument);
  graph->Linearize(1e-3);
  // Both v(a) and v(b) are chosen, yet the whole message list is a single text: the failure is not
  // repeated for each plot.
  EXPECT_EQ(platform::testing::Messages().Texts(),
            std::vector<std::string>{"Error: lengths too small to interpolate."});
  EXPECT_EQ(platform::testing::Messages().Last().caption, "Alert");
  // No time_linear remains either, so an index made for a failed resampling does not stay in the
  // graph.
  EXPECT_EQ(Titles(*graph), (std::vector<std::string>{"time", "v(a)", "v(b)"}));
}

TEST_F(LinearizeTest, AStepOfZeroOrOfTooManyPointsIsRefused) {
  Load({0, 0.5, 1});  // one second
  // Zero and the negative step break the lower limit; 1e-12 over one second would need about 1e12
  // points, far above the 10000000 allowed.
  for (double step : {0.0, -1e-3, 1e-12}) {
    SCOPED_TRACE(step);
    // Cleared in each round, so the comparison below sees the message of this step alone.
    platform::testing::Messages().Clear();
    form.answer = Choice(step, LinearizeChoice::kNewGraph);
    graph->Linearize(1e-3);
    EXPECT_EQ(platform::testing::Messages().Texts(),
              std::vector<std::string>{"Step interval out of range: it must be greater than 0 and "
                                       "give at most 10000000 points."});
    // The step is checked before the destination is made, so a refusal leaves no empty graph
    // behind.
    EXPECT_EQ(project->m_graphDocs.Count(), 1) << "no new graph";
  }
  EXPECT_TRUE(windows.opened.empty());
}

}  // namespace
}  // namespace zxtest
