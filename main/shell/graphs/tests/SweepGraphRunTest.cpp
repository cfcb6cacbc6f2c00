// Runs added to an existing graph in the program as shipped: the RC project read into the real
// schematic control, Go clicked three times with R1 changed between the runs, each run on
// ngspice through the engine library.
#include <gtest/gtest.h>

#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <array>
#include <cmath>
#include <string>

#include "ProjectSimIfBinding.h"
#include "RealControlFixture.h"
#include "RealEngineSupport.h"
#include "platform/Text.h"
#include "zantrax/graphs/GraphDoc.h"
#include "zantrax/graphs/ui/GraphWindow.h"
#include "zantrax/scenarios/ParameterDistribution.h"
#include "zantrax/projects/CktDoc.h"
#include "zantrax/results/simResDoc.h"
#include "zantrax/results/signals.h"
#include "zantrax/expressions/expr.h"

namespace zxtest {
namespace {

using platform::testing::DataPath;
using platform::testing::Messages;
using zantrax::CGraphDoc;

// Fixture that opens a copy of the RC project, reduces it to one transient analysis and lets each
// test click Go with R1 changed in between. SetUp takes the object counts before the project opens
// and fills r1, which names the parameter to change. Both tests rely on the first Go creating the
// graph and on the add-to-existing flags being set only after it.
class SweepGraphRuns : public RealProgram {
 protected:
  void SetUp() override {
    RealProgram::SetUp();
    if (HasFatalFailure()) return;
    const std::filesystem::path dir = TestDir() / "sweep_graph";
    std::filesystem::create_directories(dir);
    const std::filesystem::path file = dir / "rc_lowpass.cpr";
    // The project is opened from this copy, so the shared data file stays untouched. Overwriting
    // lets a copy left by an earlier test or run be replaced instead of making the call throw.
    std::filesystem::copy_file(DataPath("rc_lowpass.cpr"), file,
                               std::filesystem::copy_options::overwrite_existing);
    // Must come before OpenProject: the closing test expects the counts to return to this
    // baseline, so whatever the project itself creates has to lie outside it.
    before = LiveObjects();
    project = OpenProject(file);
    ASSERT_NE(project, nullptr);
    // Drops whatever opening the project reported, because Go() turns every message still held
    // into a failure.
    Messages().Clear();
    simIF = dynamic_cast<zantrax::CircuitProjectSimIF*>(project->GetProjectSimIF());
    ASSERT_NE(simIF, nullptr);
    simIF->SetEngine(&engine);
    simIF->SetACEnabled(false);
    tran = simIF->GetAnalysis(3);
    // The transient is not switched on here; it has to come enabled from the project file, or Go
    // would have nothing to plot.
    ASSERT_TRUE(simIF->GetTranEnabled());
    tran->SetParamByKeyword("tstep", "10u");
    tran->SetParamByKeyword("tstart", "0");
    tran->SetParamByKeyword("tstop", "3m");
    // The largest internal step is held to 10 us, so a point falls close to the 1 ms at which the
    // curves are compared, about 100 steps into the 3 ms run.
    tran->SetParamByKeyword("tmax", "10u");
    tran->m_outputs.DisplayGraph = true;
    tran->m_outputs.DisplayTable = false;
    tran->m_outputs.showInternalSignals = true;
    tran->m_outputs.useCircuitVariables = true;
    simIF->EngineOutputs().generateWideData = true;
    form->app().m_freeRunInterface = false;
    ASSERT_EQ(project->m_schematics.Count(), 1);
    schematic = project->m_schematics.Get(0);
    // Identifies R1's resistance in the project's only schematic as the target of
    // ApplyScenarioValue; the new value is passed separately with each call.
    r1.paramtype = 1;
    r1.partName = "R1";
    r1.paramName = "resistance";
    r1.circuit = schematic;
    r1.cktTitle = schematic->GetTitle();
  }
  void TearDown() override {
    RealProgram::TearDown();
    ipc_stop();
  }
  // Go on the main window; an endless run fails the test instead of hanging it.
  void Go() {
    ClickGo();
    for (const std::string& m : Messages().Texts()) ADD_FAILURE() << "message: " << m;
    // Cleared so that the next Go reports only its own messages.
    Messages().Clear();
  }
  std::vector<CGraphDoc*> TransientGraphs() {
    std::vector<CGraphDoc*> graphs;
    // Entries of m_graphDocs may be null, so each is checked before use. Analysis kind 3 is the
    // same number that GetAnalysis and GetLatestResult take for the transient.
    for (zantrax::ProjectGraphDoc* g : project->m_graphDocs)
      if (g && g->AsGraphDoc() && g->m_graphType == CGraphDoc::kCartesian && g->m_analysisKind == 3)
        graphs.push_back(g->AsGraphDoc());
    return graphs;
  }
  static double At1ms(zantrax::TQVSignal& plot) {
    zantrax::TQVSignal* time = plot.GetIndexSignal();
    if (!time) return -1e9;
    // Bounded by the shorter of the two vectors. If there is no time signal or no point reaches 1
    // ms, the result is -1e9, which no expected voltage can match, so the comparison fails.
    for (int i = 0; i < time->GetLength() && i < plot.GetLength(); ++i)
      if (time->GetReal(i) >= 1e-3) return plot.GetReal(i);
    return -1e9;
  }

  // The live objects of the results classes.
  static std::array<int, 5> LiveObjects() {
    using zantrax::InstanceCounter;
    // The order matters to callers that index the array: entry 2 is the count of TQVSignal.
    return {InstanceCounter<zantrax::CSimResParent>::Live(),
            InstanceCounter<zantrax::CSimulationResult>::Live(),
            InstanceCounter<zantrax::TQVSignal>::Live(),
            InstanceCounter<zantrax::CComplexVector>::Live(),
            InstanceCounter<zantrax::CVirtualExpression>::Live()};
  }
  // Go three times, R1 at 1k, 2k and 3k, the last two added to the first run's graph.
  void ThreeRunsIntoOneGraph() {
    Go();
    // Set after the first Go, which has opened the graph that the later runs are to join.
    tran->m_outputs.addToExisting = true;
    tran->m_outputs.KeepExisting = false;
    tran->m_outputs.ReplaceExisting = false;
    for (const char* r : {"2k", "3k"}) {
      project->ApplyScenarioValue(zantrax::CValue(r, zantrax::kTypeReal, -1), r1, 0, false);
      Go();
    }
  }

  std::array<int, 5> before{};
  PassedOnEngine engine;
  zantrax::CCircuitProject* project = nullptr;
  zantrax::CircuitProjectSimIF* simIF = nullptr;
  zantrax::CSimulation* tran = nullptr;
  zantrax::CCktDoc* schematic = nullptr;
  zantrax::TParameterDistribution r1;
};

TEST_F(SweepGraphRuns, RunsAddedToTheExistingGraphMakeItASweepGraphOfEachRunsCurve) {
  Go();
  std::vector<CGraphDoc*> graphs = TransientGraphs();
  ASSERT_EQ(graphs.size(), 1u);
  CGraphDoc* graph = graphs[0];
  auto* window = dynamic_cast<zantrax::GraphWindow*>(graph->m_graphForm);
  ASSERT_NE(window, nullptr);
  zantrax::TQVSignal* first = graph->FindSignal("v(out)", 0);
  ASSERT_NE(first, nullptr);
  tran->m_outputs.addToExisting = true;
  tran->m_outputs.KeepExisting = false;
  tran->m_outputs.ReplaceExisting = false;
  // Collected after each run, since GetLatestResult(3) is asked again for every run. Entry 0
  // belongs to the 2k run and entry 1 to the 3k run.
  std::vector<zantrax::TQVSignal*> runSignals;
  for (const char* r : {"2k", "3k"}) {
    SCOPED_TRACE(r);
    project->ApplyScenarioValue(zantrax::CValue(r, zantrax::kTypeReal, -1), r1, 0, false);
    Go();
    zantrax::CSimulationResult* result = simIF->GetLatestResult(3);
    ASSERT_NE(result, nullptr);
    runSignals.push_back(result->FindSignal("v(out)"));
    ASSERT_NE(runSignals.back(), nullptr);
  }

  graphs = TransientGraphs();
  ASSERT_EQ(graphs.size(), 1u) << "the runs went into the existing graph";
  EXPECT_EQ(graphs[0], graph);
  EXPECT_EQ(graph->m_metaType, 2) << "a sweep graph";
  EXPECT_EQ(graph->m_graphForm, window);
  // v(out) of 1k, 2k and 3k: 1 - e^-1, 1 - e^-1/2 and 1 - e^-1/3 at 1 ms.
  const double expected[] = {1.0 - std::exp(-1.0), 1.0 - std::exp(-0.5),
                             1.0 - std::exp(-1.0 / 3.0)};
  // The plot found before the later runs is read again here, so the 1k curve must have survived
  // the graph's change into a sweep graph.
  EXPECT_NEAR(At1ms(*first), expected[0], expected[0] * 0.005);
  // Run 0 is the 1k curve checked above. Run 1 is 2k, so it pairs with runSignals[0] and
  // expected[1], about 0.393 V; run 2 is 3k, with runSignals[1] and expected[2], about 0.283 V.
  for (std::size_t run = 1; run <= 2; ++run) {
    SCOPED_TRACE(run);
    zantrax::TQVSignal* plot = nullptr;
    // Titles are compared without regard to case.
    for (int i = 0; i < graph->GetPlotCount(); ++i)
      if (zantrax::TQVSignal* p = graph->GetPlotAt(i);
          p && platform::IEquals(p->GetFullTitle(), "V(OUT)[" + std::to_string(run) + "]"))
        plot = p;
    ASSERT_NE(plot, nullptr);
    EXPECT_EQ(plot->GetData(), runSignals[run - 1]->GetData()) << "the run's very vector";
    EXPECT_NEAR(At1ms(*plot), expected[run], expected[run] * 0.005);
  }
  for (const char* title : {"V(OUT)[0]", "V(OUT)[1]", "V(OUT)[2]"})
    EXPECT_NE(window->FindSeries(title), nullptr) << "the window draws " << title;
}

// Documents, result sets, signals, vectors and expression nodes: counted before the project
// opens, and again once its sweep graph has closed and the project with it.
TEST_F(SweepGraphRuns, ClosingTheSweepGraphAndItsProjectLeavesNoResultsObjectAlive) {
  ThreeRunsIntoOneGraph();
  std::vector<CGraphDoc*> graphs = TransientGraphs();
  ASSERT_EQ(graphs.size(), 1u);
  ASSERT_EQ(graphs[0]->m_metaType, 2);
  // Shows that the counters do rise while the results exist; without this, counters that never
  // moved would let the final comparison pass.
  ASSERT_GT(LiveObjects()[2], before[2]) << "the runs' signals are counted";
  auto* window = dynamic_cast<zantrax::GraphWindow*>(graphs[0]->m_graphForm);
  ASSERT_NE(window, nullptr);
  // The window goes first and pending events are handled before the project closes, the order in
  // which the counts are expected to fall back.
  window->close();
  QCoreApplication::processEvents();
  app().CloseProject(project, nullptr);
  project = nullptr;
  QCoreApplication::processEvents();
  // Compares all five counts exactly, so one object left over in a single class fails the test.
  EXPECT_EQ(LiveObjects(), before) << "documents, results, signals, vectors, nodes";
}

}  // namespace
}  // namespace zxtest
