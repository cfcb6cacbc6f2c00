// The window of a network analysis on offscreen Qt: a matched 6 dB pi attenuator measured by
// the analysis's four AC runs through the engine library on ngspice, the live session over
// the project's analysis interface building the parameters and opening the graph window.
#include <cmath>
#include <memory>
#include <string>

#include "ProjectFixture.h"
#include "ProjectSimIfBinding.h"
#include "platform/WidgetTestSupport.h"
#include "xspice/xspice.h"
#include "zantrax/graphs/GraphDoc.h"
#include "zantrax/graphs/ResultGraphFactory.h"
#include "zantrax/graphs/ui/GraphWindow.h"
#include "zantrax/results/IPCSrdoc.h"
#include "zantrax/results/RunSession.h"
#include "zantrax/results/simResDoc.h"

namespace zxtest {
namespace {

using zantrax::CIPCSrvDoc;
using zantrax::GraphWindow;

// The engine's callbacks are plain function pointers and carry no context, so the session they
// feed is reached through this global. It must be set before RouteNetwork(true), because the
// callbacks use it without a check.
CIPCSrvDoc* g_networkLive = nullptr;

// The engine callbacks an AC run makes, to the live session.
void RouteNetwork(bool on) {
  // The plus turns each lambda into a function pointer, which gives the conditional a common type
  // with nullptr. Names and texts that may be null are passed on as empty strings.
  DefineBeginSim(
      on ? +[](unsigned char k, const char* n) { g_networkLive->BeginSim(k, n ? n : ""); }
         : nullptr);
  DefineEndSim(on ? +[] { g_networkLive->EndSim(); } : nullptr);
  DefineSendEnd(on ? +[] { g_networkLive->SendEnd(); } : nullptr);
  DefineBeginData(on ? +[](double x, double, int, int, short, int) { g_networkLive->BeginData(x); }
                     : nullptr);
  DefineSendDouble(on ? +[](const char* v, double x) { g_networkLive->SendDouble(v, x); }
                      : nullptr);
  DefineSendComplex(
      on ? +[](const char* v, double re, double im) { g_networkLive->SendComplex(v, re, im); }
         : nullptr);
  DefineEndData(on ? +[] { g_networkLive->EndData(); } : nullptr);
  DefineBeginDict(on ? +[] { g_networkLive->BeginDict(); } : nullptr);
  DefineSendDict(on ? +[](const char* v, int i, int) { g_networkLive->SendDict(v, i); } : nullptr);
  DefineEndDict(on ? +[] { g_networkLive->EndDict(); } : nullptr);
  DefineSendLine(on ? +[](const char* t) { g_networkLive->SendLine(t ? t : ""); } : nullptr);
  DefineSendError(on ? +[](const char* t) { g_networkLive->SendError(t ? t : ""); } : nullptr);
}

// The application as the live session and the result sets see it during the sequence.
class SequenceApp final : public zantrax::CSessionApp, public zantrax::CResultApp {
 public:
  // The engine is driven directly by the test, so the requests a session can make of it are
  // accepted and do nothing.
  struct NoEngine final : zantrax::CSessionEngine {
    void Pause() override {}
    void Stop() override {}
    void SetBreakpoint(double, int) override {}
    void AlterMaxStep(double) override {}
    void AlterSource(std::string_view, std::int64_t, std::string_view, int) override {}
  };
  void SetSimulating(bool flag) override { simulating = flag; }
  zantrax::CSessionProject* GetPendingProject() const override { return pending; }
  void ClearPendingProject() override { pending = nullptr; }
  bool GetSchematicRun() const override { return false; }
  // The session is read and set through the same global the callbacks use, so the application and
  // the engine agree on which one is live.
  CIPCSrvDoc* GetLiveSession() const override { return g_networkLive; }
  void SetLiveSession(CIPCSrvDoc* session) override { g_networkLive = session; }
  void SetLastSimIF(zantrax::CSessionSimIF*) override {}
  std::unique_ptr<zantrax::CSessionSimIF> CreateSimIF() override { return nullptr; }
  zantrax::CSessionEngine& Engine() override { return engine; }
  void ShowPausedControls() override {}
  void ShowRunningControls() override {}
  void ShowIdleControls() override {}
  void RefreshPlotEditor() override {}
  zantrax::NetworkAnalysisState& NetworkAnalysis() override { return network; }

  int GetSelectionThickness() const override { return 2; }
  zantrax::ColorRef GetBackgroundColor() const override { return 0xFFFFFF; }
  bool IsNetworkAnalyzerRun() const override { return true; }
  // No workspace or projects are offered here; the session gets its project through the pending
  // one that Measure sets.
  bool HasWorkspace() const override { return false; }
  int GetProjectCount() const override { return 0; }
  zantrax::CResultProject* GetProject(int) const override { return nullptr; }
  zantrax::CResultProject* GetActiveProject() const override { return nullptr; }
  void CloseSessionGraphs(zantrax::CRunSession*) override {}

  zantrax::CSessionProject* pending = nullptr;
  zantrax::NetworkAnalysisState network;
  NoEngine engine;
  bool simulating = false;
};

// Setup builds the application, workspace, factories and project in that order, and Measure then
// adds the results document and the live session on top. The tests look only at the graph this
// leaves in the project.
class NetworkWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::testing::WidgetApp();
    CoreContext::Get().Reset();
    app = std::make_unique<FakeApp>();
    workspace = new CCircuitWorkspace;
    app->workspace = workspace;
    zantrax::InstallGraphWindows();
    zantrax::InstallProjectSimIF(nullptr, nullptr, &factory);
    // The results code finds its application through this context, so it has to be in place before
    // a session or a result is made.
    zantrax::ResultsContext::Get().app = &sequence;
    project = new CCircuitProject;
    project->SetTitle("Pad.cpr");
    workspace->AddProject(project, true);
    simIF = dynamic_cast<zantrax::CircuitProjectSimIF*>(project->GetProjectSimIF());
    ASSERT_NE(simIF, nullptr);
    // The same number marks the results document and its result in Measure, so the three have to
    // agree.
    na = simIF->GetAnalysis(28);
    ASSERT_NE(na, nullptr);
    simIF->GetAnalysis(2)->m_outputs.hasComplexResults = true;
    simIF->m_naInstrumentRun = true;
  }
  void TearDown() override {
    // The session goes first, before the workspace, the application and the registrations it was
    // set up over. The global is cleared with it so that it does not outlast the object.
    session.reset();
    g_networkLive = nullptr;
    delete workspace;
    app.reset();
    zantrax::ResultsContext::Get().app = nullptr;
    zantrax::InstallProjectSimIF(nullptr, nullptr, nullptr);
    CoreContext::Get().Reset();
    GraphsContext::Get().Reset();
  }

  // The analysis's settings, its sequence's results document and the live session; then the
  // four runs.
  void Measure(const char* graphType) {
    for (auto [id, text] : {std::pair{1, "1"},
                            {2, "0"},
                            {3, "2"},
                            {4, "0"},
                            {18, "50"},
                            {16, "3"},
                            {17, graphType},
                            {20, "TRUE"},
                            {11, "dec"}})
      ASSERT_TRUE(na->SetParamByID(id, text)) << id;
    na->m_outputs.DisplayGraph = true;
    // The count before the new session is added is that session's index, used below to attach the
    // results to it.
    const int index = simIF->GetSessionCount();
    simIF->NewRunSession(false);
    results = new CSimResParent;
    results->m_kind = 28;
    results->m_runIndex = 0;
    results->SetSimResult(new CSimulationResult(28, results, -1, 0, na->AsResultAnalysis(), simIF));
    simIF->GetSession(index)->AddSimResParent(results);
    project->AddSimResParent(results);
    // The run session, the project and the session's view must all know the same document, since
    // the four runs gather their results in it.
    static_cast<zantrax::SimIfSessionView&>(simIF->SessionSimIF()).SetSweepResultsDoc(results);
    sequence.network = {2, true, 0, 0, true};
    sequence.pending = simIF->SessionProject();
    session = std::make_unique<CIPCSrvDoc>(sequence);
    g_networkLive = session.get();
    // The pad is matched to 50 ohms: 150 beside a 50 ohm load is 37.5, plus the series 37.5 is 75,
    // and 75 beside 150 is 50 again. Half the input voltage reaches the load, 37.5 of 75.
    const std::string body = "pi attenuator\nR1 1 0 150\nR2 2 0 150\nR3 1 2 37.5\n";
    // The sweep is a single point at 1 kHz; a resistive pad answers the same at any frequency.
    const std::string ac = ".ac lin 1 1k 1k\n.end\n";
    // The first two decks drive port 1, the last two port 2. In each pair the far port is first
    // open, then shorted to ground through a 0 V source and a tiny resistor, so that its current
    // can be measured. The order matters, because a run is known only by its number.
    const std::string decks[] = {
        body + "VSweepSource1 1 0 0 AC 1.000000\n" + ac,
        body + "VSweepSource1 1 0 0 AC 1.000000\nVSweepSource2 2 nodeTemp2 0\n" +
            "Rtemp2 nodeTemp2 0 1u\n" + ac,
        body + "VSweepSource2 2 0 0 AC 1.000000\n" + ac,
        body + "VSweepSource2 2 0 0 AC 1.000000\nVSweepSource1 1 nodeTemp1 0\n" +
            "RTemp1 nodeTemp1 0 1u\n" + ac};
    RouteNetwork(true);
    for (int run = 0; run < 4; ++run) {
      // The run's number is set before the engine starts, since the callbacks arrive during the
      // call and the session files their data under it.
      simIF->m_runCounter = static_cast<std::int16_t>(run);
      simIF->m_runIndices[0] = run;
      ASSERT_EQ(ipc_run_simulation(0, 0, 0, decks[run].c_str()), 0);
      // The parameters need all four measurements, so no graph may appear after the first three
      // runs.
      if (run < 3) {
        EXPECT_EQ(project->m_graphDocs.Count(), 0) << run;
      }
    }
    // The callbacks are taken off again so that a later engine call cannot reach a session that
    // TearDown has destroyed.
    RouteNetwork(false);
  }
  // Null unless there is exactly one graph, so the tests' null checks also catch a second graph.
  CGraphDoc* Graph() {
    return project->m_graphDocs.Count() == 1
               ? static_cast<CGraphDoc*>(project->m_graphDocs.Get(0)->AsGraphDoc())
               : nullptr;
  }

  std::unique_ptr<FakeApp> app;
  CCircuitWorkspace* workspace = nullptr;
  zantrax::ResultGraphFactory factory;
  SequenceApp sequence;
  CCircuitProject* project = nullptr;
  zantrax::CircuitProjectSimIF* simIF = nullptr;
  zantrax::CSimulation* na = nullptr;
  CSimResParent* results = nullptr;
  std::unique_ptr<CIPCSrvDoc> session;
};

}  // namespace

TEST_F(NetworkWindowTest, TheFourthRunOpensOneWindowOfTheFourSParametersInDecibels) {
  Measure("0");
  CGraphDoc* graph = Graph();
  ASSERT_NE(graph, nullptr);
  auto* window = dynamic_cast<GraphWindow*>(graph->m_graphForm);
  ASSERT_NE(window, nullptr);
  std::vector<std::string> plots;
  // The horizontal signal and empty entries are skipped, and the titles are sorted because their
  // order in the list is not what is tested.
  for (TQVSignal* p : graph->m_signalList)
    if (p && !p->isXaxis) plots.push_back(p->GetFullTitle());
  std::sort(plots.begin(), plots.end());
  EXPECT_EQ(plots, (std::vector<std::string>{"SDB11", "SDB12", "SDB21", "SDB22"}));
  TQVSignal* freq = graph->FindSignal("freq", 0);
  ASSERT_NE(freq, nullptr);
  EXPECT_TRUE(freq->isXaxis);
  // The transmission of the matched pad is a quarter of the power.
  TQVSignal* s21 = graph->FindSignal("SDB21", 0);
  ASSERT_NE(s21, nullptr);
  // The plot is worked out from the measured results here, before its length and first value are
  // read.
  s21->EvaluateFromScratch(false);
  ASSERT_GE(s21->GetLength(), 1);
  // Half the voltage is 20 * log10(0.5), about -6.02 dB.
  EXPECT_NEAR(s21->GetReal(0), 20 * std::log10(0.5), 1e-5);
  // Titled as the document titles it, and the horizontal range kept in both saved copies.
  const std::string title = window->GetChartTitle();
  // Making the title once more must change nothing, which shows that the window already carried
  // the document's title when it opened.
  graph->MakeFormTitle();
  EXPECT_EQ(window->GetChartTitle(), title);
  EXPECT_FALSE(title.empty());
  EXPECT_NE(title.find("-Graph"), std::string::npos) << title;
  zantrax::charts::CChartAxis* bottom = window->m_chart->BottomAxis();
  const int axis = window->GetAxisIndex(bottom);
  // The index is checked before it is used, since a negative one converted to size_t would read
  // far outside the settings.
  ASSERT_GE(axis, 0);
  EXPECT_EQ(window->m_xAxisMin, bottom->Minimum());
  EXPECT_EQ(window->m_xAxisMax, bottom->Maximum());
  EXPECT_EQ(window->m_axisSettings[static_cast<std::size_t>(axis)].savedMin, bottom->Minimum());
  EXPECT_EQ(window->m_axisSettings[static_cast<std::size_t>(axis)].savedMax, bottom->Maximum());
  EXPECT_TRUE(graph->m_ready);
  EXPECT_TRUE(graph->m_presentation.logFrequency);
  // After the fourth run the sequence is over, so no further run may be announced.
  EXPECT_FALSE(sequence.network.continuation);
}

// A Smith chart hangs on the document's m_smithForm, while the decibel graph above is found at
// m_graphForm. The window must show its ChartSmith, and the plots are the plain "s21" kind, not
// the "SDB21" one.
TEST_F(NetworkWindowTest, ASmithChartWindowIsAtItsSmithChartPlace) {
  Measure("3");
  CGraphDoc* graph = Graph();
  ASSERT_NE(graph, nullptr);
  EXPECT_EQ(graph->m_graphType, CGraphDoc::kSmith);
  ASSERT_NE(graph->m_smithForm, nullptr);
  auto* window = dynamic_cast<GraphWindow*>(graph->m_smithForm);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->m_chart, window->ChartSmith);
  EXPECT_NE(graph->FindSignal("s21", 0), nullptr);
}

}  // namespace zxtest
