// The 4-bit ripple counter's run as ngspice gave it through the engine library (its kept
// recording) replayed through the live session's event stream into the project's transient
// graph and table windows on offscreen Qt: each bit of the bus "count" a stair trace along its
// change list, the bus with its value labels, the table listing the changes.
#include <algorithm>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>

#include "ProjectFixture.h"
#include "ProjectSimIfBinding.h"
#include "platform/WidgetTestSupport.h"
#include "xspice/Recorder.h"
#include "xspice/xspice.h"
#include "zantrax/graphs/GraphDoc.h"
#include "zantrax/graphs/ResultGraphFactory.h"
#include "zantrax/graphs/ui/GraphWindow.h"
#include "zantrax/graphs/ui/TableWindow.h"
#include "zantrax/results/DigitalSimResDoc.h"
#include "zantrax/results/IPCSrdoc.h"
#include "zantrax/results/RunSession.h"
#include "zantrax/results/simResDoc.h"

namespace zxtest {
namespace {

using zantrax::CDigitalSimResDoc;
using zantrax::CIPCSrvDoc;
using zantrax::GraphWindow;
using zantrax::TDigitalSignal;
using zantrax::charts::CChartSeriesQt;

// The session that receives the engine's events. The callbacks are plain function pointers and
// cannot carry an object, so they reach it through this global. Prepare points it at the fixture's
// session, Replay sends the recording through it and TearDown clears it; RunApp reads and sets the
// same pointer for the session's own use.
CIPCSrvDoc* g_live = nullptr;

// The engine's callbacks, to the live session.
void Route(bool on) {
  // The unary plus turns the captureless lambda into a function pointer, which gives both arms of
  // the conditional a common type. With on false every callback registered here becomes null
  // again. A null string from the engine is passed on as an empty one, here and in the text
  // callbacks below.
  DefineBeginSim(on ? +[](unsigned char k, const char* n) { g_live->BeginSim(k, n ? n : ""); }
                    : nullptr);
  DefineEndSim(on ? +[] { g_live->EndSim(); } : nullptr);
  DefineSendEnd(on ? +[] { g_live->SendEnd(); } : nullptr);
  // Only the first argument is passed on; the other five are dropped.
  DefineBeginData(on ? +[](double x, double, int, int, short, int) { g_live->BeginData(x); }
                     : nullptr);
  DefineSendDouble(on ? +[](const char* v, double x) { g_live->SendDouble(v, x); } : nullptr);
  DefineEndData(on ? +[] { g_live->EndData(); } : nullptr);
  DefineBeginDict(on ? +[] { g_live->BeginDict(); } : nullptr);
  DefineSendDict(on ? +[](const char* v, int i, int) { g_live->SendDict(v, i); } : nullptr);
  DefineEndDict(on ? +[] { g_live->EndDict(); } : nullptr);
  DefineSendLine(on ? +[](const char* t) { g_live->SendLine(t ? t : ""); } : nullptr);
  DefineSendError(on ? +[](const char* t) { g_live->SendError(t ? t : ""); } : nullptr);
  DefineSendEvtDictPrefix(on ? +[] { g_live->SendEvtDictPrefix(); } : nullptr);
  DefineSendEvtDictSuffix(on ? +[] { g_live->SendEvtDictSuffix(); } : nullptr);
  DefineSendEvtDict(on ? +[](const char* t) { g_live->SendEvtDict(t ? t : ""); } : nullptr);
  DefineSendEvtDataPrefix(on ? +[] { g_live->SendEvtDataPrefix(); } : nullptr);
  DefineSendEvtDataSuffix(on ? +[] { g_live->SendEvtDataSuffix(); } : nullptr);
  DefineSendEvtData(on ? +[](int node, double t, double v, const char* s,
                             int mode) { g_live->SendEvtData(node, t, v, s ? s : "", mode); }
                       : nullptr);
}

// Binary mode keeps the recording byte for byte, with no newline translation. A path that cannot
// be opened gives an empty string and no error.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// The application as the live session and the result sets see it.
class RunApp final : public zantrax::CSessionApp, public zantrax::CResultApp {
 public:
  // The events come from a recording, so there is no engine to steer: pausing, stopping,
  // breakpoints and source changes do nothing.
  struct NoEngine final : zantrax::CSessionEngine {
    void Pause() override {}
    void Stop() override {}
    void SetBreakpoint(double, int) override {}
    void AlterMaxStep(double) override {}
    void AlterSource(std::string_view, std::int64_t, std::string_view, int) override {}
  };
  void SetSimulating(bool) override {}
  // The project travels to the session through this slot, which Prepare fills before it creates
  // the session. The pointer does not own the project.
  zantrax::CSessionProject* GetPendingProject() const override { return pending; }
  void ClearPendingProject() override { pending = nullptr; }
  bool GetSchematicRun() const override { return false; }
  CIPCSrvDoc* GetLiveSession() const override { return g_live; }
  void SetLiveSession(CIPCSrvDoc* session) override { g_live = session; }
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
  bool IsNetworkAnalyzerRun() const override { return false; }
  bool HasWorkspace() const override { return false; }
  // The results code is told of no projects and no workspace, although the fixture's FakeApp holds
  // both.
  int GetProjectCount() const override { return 0; }
  zantrax::CResultProject* GetProject(int) const override { return nullptr; }
  zantrax::CResultProject* GetActiveProject() const override { return nullptr; }
  void CloseSessionGraphs(zantrax::CRunSession*) override {}

  zantrax::CSessionProject* pending = nullptr;
  zantrax::NetworkAnalysisState network;
  NoEngine engine;
};

class CounterTracesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The Qt application object must exist before any widget is created, so this comes first.
    platform::testing::WidgetApp();
    CoreContext::Get().Reset();
    app = std::make_unique<FakeApp>();
    workspace = new CCircuitWorkspace;
    app->workspace = workspace;
    zantrax::InstallGraphWindows();
    // The address of a fixture member goes into global state here, as does that of runApp on the
    // next line. Both members die with the fixture, so TearDown has to take the two pointers out
    // again.
    zantrax::InstallProjectSimIF(nullptr, nullptr, &factory);
    zantrax::ResultsContext::Get().app = &runApp;
    project = new CCircuitProject;
    project->SetTitle("Counter.cpr");
    workspace->AddProject(project, true);
    simIF = dynamic_cast<zantrax::CircuitProjectSimIF*>(project->GetProjectSimIF());
    ASSERT_NE(simIF, nullptr);
    // Analysis number 3 is the transient throughout this fixture: Prepare opens its results under
    // that number and TransientGraph filters on it.
    tran = simIF->GetAnalysis(3);
    ASSERT_NE(tran, nullptr);
    tran->SetParamByKeyword("tstep", "0.1u");
    tran->SetParamByKeyword("tstart", "0");
    tran->SetParamByKeyword("tstop", "20u");
    tran->m_outputs.DisplayGraph = true;
    // The counter's outputs are digital nets of the schematic.
    for (const char* net : {"q0", "q1", "q2", "q3"})
      project->m_digitalNetRefs[net] = zantrax::CNetRef{net, nullptr, false, true};
  }
  void TearDown() override {
    // The session goes first, while runApp and the project it was given still exist. The global is
    // cleared right after, so that it does not keep pointing at a destroyed session.
    session.reset();
    g_live = nullptr;
    delete workspace;
    app.reset();
    zantrax::ResultsContext::Get().app = nullptr;
    zantrax::InstallProjectSimIF(nullptr, nullptr, nullptr);
    CoreContext::Get().Reset();
    GraphsContext::Get().Reset();
  }

  // The transient's results document as the schematic's set-up leaves it before the run: the
  // bus "count" of the four bits; a table of the run opened beside the graph.
  void Prepare() {
    // Read before the new session is added, so the count equals the zero-based index of the
    // session about to be created: with none yet, the index is 0.
    const int index = simIF->GetSessionCount();
    simIF->NewRunSession(false);
    results = simIF->NewSimResParent(3, index, 0);
    ASSERT_NE(results, nullptr);
    ASSERT_NE(results->m_digitalDoc, nullptr);
    digital = results->m_digitalDoc->AsDigitalSimResDoc();
    ASSERT_NE(digital, nullptr);
    // The width of 4 matches the four nets listed, so the bus can hold 0 to 15.
    count = zantrax::AddMeterToDigitalSignalList(*digital, project, "count", 4,
                                                 {"q0", "q1", "q2", "q3"}, true);
    ASSERT_NE(count, nullptr);
    // The run's table and graph views, opened by the analysis interface.
    auto* tableView = simIF->OpenResultView(results, 3, index, 0, CGraphDoc::kTable, 1);
    table = dynamic_cast<CGraphDoc*>(tableView);
    ASSERT_NE(table, nullptr);
    // Only success is checked here; the graph document itself is looked up later by
    // TransientGraph.
    ASSERT_NE(simIF->OpenResultView(results, 3, index, 0, CGraphDoc::kCartesian, 1), nullptr);
    // The pending project is in place before the session is constructed on runApp, and g_live is
    // set before any replay, because the callbacks dereference it without a check.
    runApp.pending = simIF->SessionProject();
    session = std::make_unique<CIPCSrvDoc>(runApp);
    g_live = session.get();
  }
  void Replay() {
    Route(true);
    std::string error;
    const bool replayed = xspice::Replay(ReadFile(ZX_COUNTER_RECORDING), &error);
    // The callbacks are taken out before the assertion, since a failing ASSERT returns at once and
    // would leave them installed after TearDown has destroyed the session.
    Route(false);
    ASSERT_TRUE(replayed) << error;
  }
  CGraphDoc* TransientGraph() {
    // Takes the first Cartesian document of the transient. Null entries and documents that are not
    // graph documents are skipped, and the type test keeps out the table opened beside it. Null
    // means that no such graph exists.
    for (zantrax::ProjectGraphDoc* g : project->m_graphDocs)
      if (CGraphDoc* doc = g ? g->AsGraphDoc() : nullptr;
          doc && doc->m_graphType == CGraphDoc::kCartesian && doc->m_analysisKind == 3)
        return doc;
    return nullptr;
  }
  // Copies the change list into plain pairs, so that two lists can be compared with a single exact
  // equality on time and value.
  static std::vector<std::pair<double, std::int64_t>> Changes(const TDigitalSignal& s) {
    std::vector<std::pair<double, std::int64_t>> out;
    for (int k = 0; k < s.GetChanges()->GetCount(); ++k)
      out.emplace_back(s.GetChanges()->GetAt(k)->m_time, s.GetChanges()->GetAt(k)->m_value);
    return out;
  }

  std::unique_ptr<FakeApp> app;
  CCircuitWorkspace* workspace = nullptr;
  zantrax::ResultGraphFactory factory;
  RunApp runApp;
  CCircuitProject* project = nullptr;
  zantrax::CircuitProjectSimIF* simIF = nullptr;
  zantrax::CSimulation* tran = nullptr;
  CSimResParent* results = nullptr;
  CDigitalSimResDoc* digital = nullptr;
  TDigitalSignal* count = nullptr;
  CGraphDoc* table = nullptr;
  // Declared after runApp and therefore destroyed before it, which matters because the session is
  // constructed on runApp.
  std::unique_ptr<CIPCSrvDoc> session;
};

TEST_F(CounterTracesTest, TheCountersBitsAreStairsAlongTheirChangesAndTheBusIsLabelled) {
  Prepare();
  Replay();
  CGraphDoc* graph = TransientGraph();
  ASSERT_NE(graph, nullptr) << "the run opened its graph";
  auto* window = dynamic_cast<GraphWindow*>(graph->m_graphForm);
  ASSERT_NE(window, nullptr);

  // Each displayed bit: a stair series whose corners are its changes.
  for (const char* bit : {"q0", "q1", "q2", "q3"}) {
    SCOPED_TRACE(bit);
    TDigitalSignal* own = graph->FindDigitalSignal(bit, 0);
    ASSERT_NE(own, nullptr);
    // The pointers must differ while the change lists, compared below, are equal: the graph holds
    // a separate object with the same content.
    EXPECT_NE(own, digital->FindMappedSignal(bit)) << "the graph's own copy";
    const auto changes = Changes(*digital->FindMappedSignal(bit));
    // With fewer than two changes there would be no step to check.
    ASSERT_GE(changes.size(), 2u);
    EXPECT_EQ(Changes(*own), changes);
    auto* series = dynamic_cast<CChartSeriesQt*>(window->FindSeries(bit));
    ASSERT_NE(series, nullptr);
    EXPECT_TRUE(series->stairs);
    EXPECT_EQ(series->VertAxis()->titleCaption, bit);
    // A corner where the level changes sits at each change's time and level.
    std::vector<std::pair<double, std::int64_t>> corners;
    // Keeps the first point of each run of equal levels. The points (0,1), (5,1), (5,0), (5.01,0),
    // (10,0) reduce to (0,1), (5,0), which drops the end of each tread and the extension to the
    // axis maximum.
    for (int i = 0; i < series->Count(); ++i) {
      const double y = series->YValue(i);
      if (corners.empty() || corners.back().second != static_cast<std::int64_t>(y))
        corners.emplace_back(series->XValue(i), static_cast<std::int64_t>(y));
    }
    // The changes are thinned by the same rule, because a change that repeats the level makes no
    // corner: (0,0), (1,0), (2,1) becomes (0,0), (2,1).
    std::vector<std::pair<double, std::int64_t>> levels;
    for (const auto& c : changes)
      if (levels.empty() || levels.back().second != c.second) levels.push_back(c);
    EXPECT_EQ(corners, levels);
  }
  // The bus: its rails and a value label per change, counting up.
  auto* bus = dynamic_cast<CChartSeriesQt*>(window->FindSeries("count"));
  auto* labels = dynamic_cast<CChartSeriesQt*>(window->FindSeries("count-mark"));
  ASSERT_NE(bus, nullptr);
  ASSERT_NE(labels, nullptr);
  ASSERT_NE(window->FindSeries("count-comp"), nullptr);
  // The largest value of four bits, 2 to the power 4 minus 1.
  EXPECT_EQ(bus->VertAxis()->Maximum(), 15.0);
  const auto busChanges = Changes(*count);
  // Labels are compared with the full change list, not a thinned one, so each change needs its own
  // label even if the value repeats.
  ASSERT_EQ(labels->Count(), static_cast<int>(busChanges.size()));
  for (int i = 0; i < labels->Count(); ++i) {
    EXPECT_DOUBLE_EQ(labels->XValue(i), busChanges[static_cast<std::size_t>(i)].first) << i;
    EXPECT_EQ(labels->YValue(i), busChanges[static_cast<std::size_t>(i)].second) << i;
  }
  // Four bits wrap at 16, so 20 edges end at 20 - 16 = 4.
  EXPECT_EQ(labels->YValue(labels->Count() - 1), 4.0) << "20 clock edges from 0";

  // The table lists the bus's changes, each at its change time.
  auto* tableWindow = dynamic_cast<zantrax::TableWindow*>(table->m_tableForm);
  ASSERT_NE(tableWindow, nullptr);
  const zantrax::TableGrid& grid = tableWindow->Grid();
  TDigitalSignal* tableBus = table->FindDigitalSignal("count", 0);
  ASSERT_NE(tableBus, nullptr);
  // Column 0 holds the times read below, so the bus has to be in a later one.
  ASSERT_GT(tableBus->column, 0);
  EXPECT_EQ(grid.CellText(tableBus->column, 0), "count");
  std::map<double, std::string> lines;
  for (int line = 1; line < grid.Lines(); ++line)
    if (grid.IsNumber(0, line)) lines[grid.Number(0, line)] = grid.CellText(tableBus->column, line);
  for (const auto& [t, value] : busChanges) {
    // Tested before the subscript below, which would insert an empty string for a missing time.
    ASSERT_EQ(lines.count(t), 1u) << t;
    // A cell is the decimal value followed by a comma and S, so the last change reads "4,S".
    EXPECT_EQ(lines[t], std::to_string(value) + ",S") << t;
  }

  // Showing clk in the project's graphs puts it into the graph once.
  TDigitalSignal* clk = digital->FindMappedSignal("clk");
  ASSERT_NE(clk, nullptr);
  EXPECT_EQ(graph->FindDigitalSignal("clk", 0), nullptr);
  const std::size_t traces = graph->m_digitalSignalList.size();
  // Called twice on purpose: the second call has to find the trace already there, so the list
  // grows by one and not by two.
  project->ShowDigitalSignalInGraphs(digital, clk);
  project->ShowDigitalSignalInGraphs(digital, clk);
  ASSERT_NE(graph->FindDigitalSignal("clk", 0), nullptr);
  EXPECT_EQ(graph->m_digitalSignalList.size(), traces + 1);
  EXPECT_NE(window->FindSeries("clk"), nullptr);
}

}  // namespace
}  // namespace zxtest
