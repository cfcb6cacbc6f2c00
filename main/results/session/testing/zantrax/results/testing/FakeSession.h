/*
 * Test doubles that answer queries from public fields and log actions in vectors, so a test sets
 * fields, plays a session and then compares the logs. Setters mostly write the same field that the
 * matching getter reads, so the session sees its own changes. The application fake hands out the
 * engine and the pending project, the project fake leads to the analysis interface, and that
 * interface owns the run sessions, graphs and templates. Pointers between the fakes are plain
 * ones, so the test must keep their targets alive while the session runs.
 */
#pragma once
// Fakes of what the live engine session uses: the engine's run controls, the analysis
// interface (over FakeSimIF), the project (over FakeProject) and the application (with
// FakeApp installed). Each keeps plain fields a test sets and records what it was asked.
#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "zantrax/results/IPCSrdoc.h"
#include "zantrax/results/SessionServices.h"
#include "zantrax/results/testing/FakeServices.h"

namespace zantrax::testing {

// Turns each control call into one line of text in a single list, so a test checks the order
// across different controls as well as their arguments.
class FakeEngine final : public CSessionEngine {
 public:
  void Pause() override { calls.push_back("pause"); }
  void Stop() override { calls.push_back("stop"); }
  void SetBreakpoint(double time, int flag) override {
    // std::to_string writes a double with six decimals: a time of 1e-3 with flag 1 gives
    // "breakpoint 0.001000 1", while 1e-9 reads as "0.000000". Tests that tell small times apart
    // can't rely on this text.
    calls.push_back("breakpoint " + std::to_string(time) + " " + std::to_string(flag));
  }
  void AlterMaxStep(double maxStep) override {
    calls.push_back("maxstep " + std::to_string(maxStep));
  }
  void AlterSource(std::string_view source, std::int64_t value, std::string_view mode,
                   int bits) override {
    // The value is an integer and prints without decimals, unlike the one in Alter: source "v1",
    // value 5, mode "dc" and 8 bits give "source v1 5 dc 8".
    calls.push_back("source " + std::string(source) + " " + std::to_string(value) + " " +
                    std::string(mode) + " " + std::to_string(bits));
  }
  void Alter(std::string_view device, std::string_view parameter, double value) override {
    calls.push_back("alter " + std::string(device) + " " + std::string(parameter) + " " +
                    std::to_string(value));
  }
  std::vector<std::string> calls;
};

// A graph document that records what it is asked and keeps its plots (each retained).
class FakeSessionGraph final : public CSessionGraph {
 public:
  explicit FakeSessionGraph(int graphType = 0) : graphType(graphType) {}
  ~FakeSessionGraph() override;
  int GetGraphType() const override { return graphType; }
  void SetGraphType(int type) override { graphType = type; }
  void MoveWindowTo(int type) override { windowPlace = type; }
  void SetReady(bool flag) override {
    // Kept both as a state and as a call: the field shows the latest flag, the list shows when it
    // changed relative to the other recorded calls, such as "axes" or "histograms".
    ready = flag;
    calls.push_back(flag ? "ready" : "not ready");
  }
  void CopySettingsTo(CSessionGraph& graph) override;
  void SetTransposed(bool flag) override { transposed = flag; }
  // Holds the document without owning it. GetSimulationResult asks this document anew on each
  // call, so it must still exist then; before the first Bind the result is null.
  void Bind(CSimResParent* doc, const CString& name) override {
    boundDoc = doc;
    resultName = name;
  }
  CSimulationResult* GetSimulationResult() const override;
  void SetLastPointIndex(int index) override { lastPoint = index; }
  void SetLogFrequency(bool flag) override { logFrequency = flag; }
  bool HasGraphWindow() const override { return graphWindow; }
  void MakeFormTitle() override { calls.push_back("title"); }
  bool HasTableWindow() const override { return tableWindow; }
  void RefreshTable() override { calls.push_back("refresh table"); }
  // Keeps the signal itself, retained, with its name and flags.
  TQVSignal* AddSignal(TQVSignal* signal, const CString& name, bool isIndexSignal,
                       bool withIndexSignal, bool warnDuplicate) override;
  void ApplyTemplatePlotAttributes(TQVSignal& signal) override {
    // The title is copied at the time of the call, so renaming the signal later does not change
    // the record.
    templated.push_back(signal.GetFullTitle());
  }
  void CopyPlotsTo(CSessionGraph& graph) override;
  std::vector<TQVSignal*> GetPlots() const override;
  void SaveHorizontalRange() override { calls.push_back("save range"); }
  void ShowTable() override { calls.push_back("show table"); }
  void SetMetaPlot(bool flag) override { metaPlot = flag; }
  void SetHistogramMode(bool flag) override { histogramMode = flag; }
  TQVSignal* FindSignal(const CString& title) override;
  int AppendPlot(TQVSignal* plot, const CString& key) override;
  void CreateSeries(TQVSignal& plot) override {
    // Takes a snapshot of the title and the histogram mark, so setting isHistogram after this call
    // does not show in the series entry.
    series.push_back({plot.GetFullTitle(), plot.isHistogram != 0});
  }
  // Has a mark separate from that of SetHistogramRange, so a test can tell which of the two was
  // called; this one leaves the histogram settings untouched.
  void MarkHistogramSettings() override { histogramSettingsMark = true; }
  void SetHistogramRange(const SessionHistogramSettings& settings) override {
    histogram = settings;
    histogramRangeMark = true;
  }
  void BuildHistograms() override { calls.push_back("histograms"); }
  void IndexPlots() override { calls.push_back("index plots"); }
  void UpdateAxes() override { calls.push_back("axes"); }

  struct Added {
    TQVSignal* signal;  // retained
    CString name;
    // In the order of AddSignal's parameters: isIndexSignal, withIndexSignal, warnDuplicate.
    bool flags[3];
  };
  struct Series {
    CString title;
    bool histogram;
  };
  int graphType;
  int windowPlace = 0;
  bool ready = false;
  bool transposed = false;
  bool logFrequency = false;
  bool graphWindow = true;
  bool tableWindow = false;
  bool metaPlot = false;
  bool histogramMode = false;
  bool histogramSettingsMark = false;
  bool histogramRangeMark = false;
  SessionHistogramSettings histogram;
  // Stays at -2 until SetLastPointIndex is called, so a test can tell an index of 0 or -1 from no
  // call at all.
  int lastPoint = -2;
  CSimResParent* boundDoc = nullptr;
  CString resultName;
  std::vector<Added> added;
  std::vector<std::pair<CString, TQVSignal*>> appended;  // key, plot (retained)
  std::vector<Series> series;
  std::vector<CString> templated;
  std::vector<std::string> calls;
  // Of a template: the graphs it passed settings and plots to.
  std::vector<CSessionGraph*> settingsTo, plotsTo;
};

// A frequency-sweep instrument that records what it is asked.
class FakeFreqSweep final : public FreqSweepInstrument {
 public:
  void TakeValues(CSimulationResult* result) override {
    calls.push_back("take");
    // Only the latest result is kept, and it is not owned; the number of calls is found by
    // counting "take" in calls.
    taken = result;
  }
  void ComputeAndShow() override { calls.push_back("show"); }
  std::vector<std::string> calls;
  CSimulationResult* taken = nullptr;
};

// Stands between the session and the FakeSimIF it contains: run sessions and analyses live in
// simIF, while run modes, sweep positions and options are plain fields here. It owns its graphs
// and templates, but not the project, the sweep document or the frequency-sweep instrument.
class FakeSessionSimIF final : public CSessionSimIF {
 public:
  FakeSessionSimIF();
  // Returns the contained object by reference, so a run session added through AddRunSession is
  // seen by code that reads the results interface, and the other way round.
  CResultSimIF& Results() override { return simIF; }
  int GetRunSessionCount() const override { return static_cast<int>(simIF.runSessions.size()); }
  CRunSession* GetRunSession(int index) const override;
  void AddRunSession(std::unique_ptr<CRunSession> session) override;
  void DeleteRunSession(CRunSession* session) override;
  // A results document of the kind form with the analysis of the kind, listed in the run
  // session at sessionIndex and in the project.
  CSimResParent* NewSimResParent(int kind, int sessionIndex, bool schematicRun) override;
  CSimResParent* NewSimResParentForRun(int kind, CSimResParent* container, int sessionIndex,
                                       bool schematicRun) override;
  CSimResParent* GetSweepResultsDoc() const override { return sweepDoc; }
  // The newest result set of the kind in the newest run session.
  CSimulationResult* GetLatestResult(int kind) const override;
  TQVSignal* CreateSignalForVector(CSimulationResult* result, const CString& name) override;
  void UpdateTemplatePlots(CSimulationResult*) override { ++templateUpdates; }
  void CreateInstrumentRunSignals(CSimulationResult*, int lastRun) override {
    instrumentRunSignals.push_back(lastRun);
  }
  // Only the length is recorded; the first two arguments are dropped, so tests can't check them
  // here.
  void PadSignals(int, int, int length) override { padLengths.push_back(length); }
  void DropEmptySignals(int, int) override { ++drops; }
  SessionAnalysisOptions GetOptions(CResultAnalysis*) const override { return options; }
  int GetRunIndex() const override { return runIndex; }
  // Only the innermost argument value 0 reads the field: with sweepPosition 3, level 0 gives 3 and
  // level 1 gives 0.
  int GetSweepPosition(int level) const override { return level == 0 ? sweepPosition : 0; }
  int GetIndexDimensions() const override { return dimensions; }
  bool IsLiveRun() const override { return liveRun; }
  bool IsResetRun() const override { return resetRun; }
  // Clears both flags together, so IsLiveRun and IsResetRun answer false until a test sets the
  // fields again.
  void ClearLiveRunAndReset() override { liveRun = resetRun = false; }
  bool ComputesOpOverTime() const override { return opOverTime; }
  // A passive part run counts as an instrument run too, so setting passivePartRun alone makes both
  // queries true. Setting instrumentRun alone leaves IsPassivePartRun false.
  bool IsInstrumentRun() const override { return instrumentRun || passivePartRun; }
  bool IsPassivePartRun() const override { return passivePartRun; }
  bool IsFreqSweepRun() const override { return freqSweepRun; }
  void LeaveFreqSweepMode() override { freqSweepRun = false; }
  FreqSweepInstrument* GetFreqSweepInstrument() const override { return freqSweep; }
  // Fixed at false with no field behind it, so the clearing calls below have no state to change.
  bool IsSchematicOpRun() const override { return false; }
  void ClearSchematicOpRun() override {}
  void ClearOpBusy() override {}
  void RestoreRunSetting() override {}
  // The flag alone picks the parameter, whatever the analysis is. The caller gets a copy, so later
  // changes to the fields do not reach it.
  SessionSeriesParameter GetSeriesParameter(CResultAnalysis*, bool monteCarlo) const override {
    return monteCarlo ? monteCarloParameter : sweepParameter;
  }
  int GetMCIndexCount() const override { return monteCarloDimensions; }
  // A new graph of the view's graph type (4 a table), kept in graphs; none when makeGraphs
  // is clear.
  CSessionGraph* CreateGraphDoc(CSimResParent* doc, int kind, int sessionIndex, int flag, int view,
                                int metaType) override;
  CSessionGraph* FindGraphTemplate(int kind, int graphType, int metaType) override;

  FakeSimIF simIF;
  SessionSeriesParameter sweepParameter;
  SessionSeriesParameter monteCarloParameter;
  // Must be set before NewSimResParent is called: documents made earlier are not listed in the
  // project afterwards. NewSimResParentForRun does not use it.
  CResultProject* project = nullptr;  // lists the results documents made, when set
  CSimResParent* sweepDoc = nullptr;
  SessionAnalysisOptions options;
  int runIndex = 0;
  int sweepPosition = 0;
  int dimensions = 0;
  bool liveRun = false;
  bool resetRun = false;
  bool opOverTime = false;
  bool freqSweepRun = false;
  bool instrumentRun = false;
  bool passivePartRun = false;
  FreqSweepInstrument* freqSweep = nullptr;  // not owned
  int templateUpdates = 0;
  std::vector<int> instrumentRunSignals;  // the lastRun of each call
  std::vector<int> padLengths;
  int drops = 0;
  // DeleteRunSession takes nothing out of this list, so it tells what was made, not what still
  // exists; check the session before following an old entry.
  std::vector<CSimResParent*> made;  // documents made for runs (owned by their sessions)
  int monteCarloDimensions = 0;
  // When cleared, CreateGraphDoc returns null but still adds to graphRequests, which lets a test
  // count the attempts of a session that gets no graph.
  bool makeGraphs = true;
  struct GraphRequest {
    CSimResParent* doc;
    int kind, sessionIndex, flag, view, metaType;
  };
  std::vector<GraphRequest> graphRequests;
  // Held by pointer so that the addresses CreateGraphDoc returned stay valid when the vector
  // grows.
  std::vector<std::unique_ptr<FakeSessionGraph>> graphs;
  // Templates by kind, graph type and meta type.
  std::map<std::array<int, 3>, std::unique_ptr<FakeSessionGraph>> templates;
  // One entry for each lookup, found or not, so the order in which the session tries its fallbacks
  // can be checked.
  std::vector<std::array<int, 3>> templateRequests;
};

// Holds a FakeProject for the results side and points to the analysis interface passed in, which
// it does not own. Graph operations arrive through Call and are only logged; no graph is touched.
class FakeSessionProject final : public CSessionProject {
 public:
  explicit FakeSessionProject(FakeSessionSimIF* simIF) : simIF(simIF) {}
  CResultProject* Results() override { return &project; }
  CSessionSimIF* GetSimIF() override { return simIF; }
  CString GetDeckText() override {
    ++deckRequests;
    return "";
  }
  int GetRunState() const override { return runState; }
  void SetRunState(int state) override { runState = state; }
  int GetRunMode() const override { return runMode; }
  void SetRunMode(int mode) override { runMode = mode; }
  double GetStepStart() const override { return stepStart; }
  void SetStepStart(double value) override { stepStart = value; }
  double GetStepSize() const override { return stepSize; }
  bool HasLogWindow() const override { return logWindow; }
  // Also makes HasLogWindow answer true from then on, so a session that asks first creates the
  // window once. logFronted keeps the flag of the latest call.
  void CreateLogWindow(bool front) override {
    logWindow = true;
    logFronted = front;
  }
  void AddLogLine(const CString& text) override { log.push_back(text); }
  bool HasForm() const override { return form; }
  void ShowLogInTabs() override { ++tabSwitches; }
  bool GraphUsesVector(int, int, const CString& name) const override;
  bool HasNonzeroACSource() const override { return acSource; }
  bool ShowsNodeValues() const override { return false; }
  bool AllSchematicsAccept() const override { return true; }
  bool ReadsValuesDuringRun() const override { return readsValues; }
  bool HasGraphOf(const CSimulationResult*) const override { return graphOfResult; }
  void PauseInstruments() override { ++instrumentPauses; }
  bool IsDigitalNodeName(const CString& lowerName) const override;
  bool ShowsDigitalStates() const override { return showDigital; }
  bool ShowsDigitalText() const override { return showDigitalText; }
  bool ShowsDigitalEveryChange() const override { return showDigitalEveryChange; }
  // Recorded as one call per schematic control.
  void SetWireValueDuringRun(const CString& name, int value, int strength) override;
  using CSessionProject::Call;
  // Recorded in ops; the signal operations also in signalCalls, every call in calls.
  void Call(ProjectOp op, CSimulationResult*, TQVSignal* signal, bool keepAxis, bool flag,
            int pointIndex) override {
    // Each call adds one entry to ops and one to calls, so the same index means the same call in
    // both. signalCalls gets only the two signal operations: an AppendPointToGraphs followed by a
    // RefreshSignalInGraphs leaves two entries in ops and calls but one in signalCalls, and its
    // indexes do not line up with theirs.
    ops.push_back(op);
    calls.push_back({op, flag, pointIndex});
    if (op == ProjectOp::RefreshSignalInGraphs || op == ProjectOp::PlaceSignalInGraphs)
      signalCalls.push_back({op, signal, keepAxis});
  }
  struct SignalCall {
    ProjectOp op;
    // Not retained, so it may only be compared or read while its owner keeps the signal alive.
    TQVSignal* signal;
    bool keepAxis;
  };
  std::vector<SignalCall> signalCalls;
  struct OpCall {
    ProjectOp op;
    bool flag;
    int pointIndex;
  };
  std::vector<OpCall> calls;
  int Count(ProjectOp op) const;

  FakeProject project;
  FakeSessionSimIF* simIF;
  int deckRequests = 0;
  int runState = -1;
  int runMode = 0;
  double stepStart = 0.0;
  // No method of the class writes this, unlike stepStart, so a step size other than 0 has to be
  // set by the test.
  double stepSize = 0.0;
  bool logWindow = false;
  bool logFronted = false;
  bool form = true;
  bool acSource = true;
  bool readsValues = true;  // meters or instruments read every point
  bool graphOfResult = true;
  int tabSwitches = 0;
  int instrumentPauses = 0;
  std::vector<CString> log;
  std::vector<std::string> graphedVectors;  // lower-cased names some graph uses
  std::vector<ProjectOp> ops;
  // Names are compared exactly as passed, without lowering either side, so entries have to be
  // lower-cased already.
  std::vector<std::string> digitalNodeNames;  // the project's table (lower-cased)
  bool showDigital = false;
  bool showDigitalText = false;
  bool showDigitalEveryChange = false;
  // SetWireValueDuringRun adds this many entries per call, numbered from 0: with 2, one value
  // gives entries for controls 0 and 1, and with 0 nothing is recorded.
  int schematicControls = 1;
  struct WireValue {
    int control;
    CString name;
    int value;
    int strength;
  };
  std::vector<WireValue> wireValues;
};

// The root of the fakes: the session reaches the pending project, the engine and the live-session
// pointer through it. Apart from the engine, the results application and the network state, which
// it contains, it only holds pointers owned elsewhere.
class FakeSessionApp final : public CSessionApp {
 public:
  void SetSimulating(bool flag) override { simulating = flag; }
  CSessionProject* GetPendingProject() const override { return pending; }
  // Only forgets the pointer; the project itself stays with the test, which can set pending again
  // for another run.
  void ClearPendingProject() override { pending = nullptr; }
  bool GetSchematicRun() const override { return schematicRun; }
  CIPCSrvDoc* GetLiveSession() const override { return live; }
  void SetLiveSession(CIPCSrvDoc* session) override { live = session; }
  void SetLastSimIF(CSessionSimIF* simIF) override { lastSimIF = simIF; }
  // Each call makes a fresh interface with default fields, owned by the caller. Values a test set
  // on another FakeSessionSimIF do not carry over to it.
  std::unique_ptr<CSessionSimIF> CreateSimIF() override {
    return std::make_unique<FakeSessionSimIF>();
  }
  // Calls made while realEngine is set go there and leave engine.calls empty, so a test that
  // checks the recorded controls must leave realEngine null.
  CSessionEngine& Engine() override { return realEngine ? *realEngine : engine; }
  void ShowPausedControls() override { controls.push_back("paused"); }
  void ShowRunningControls() override { controls.push_back("running"); }
  void ShowIdleControls() override { controls.push_back("idle"); }
  void RefreshPlotEditor() override {}
  // Handed out by reference, so what the session changes stays in network for the test to read and
  // carries over to the next run with the same application.
  NetworkAnalysisState& NetworkAnalysis() override { return network; }

  FakeApp results;  // installed as the result sets' application
  FakeEngine engine;
  CSessionEngine* realEngine = nullptr;  // answered instead of engine when set (not owned)
  bool simulating = false;
  CSessionProject* pending = nullptr;
  bool schematicRun = false;
  CIPCSrvDoc* live = nullptr;
  CSessionSimIF* lastSimIF = nullptr;
  // One list for the three control states, so their sequence can be compared, such as "running",
  // "paused", "running", "idle".
  std::vector<std::string> controls;
  NetworkAnalysisState network;
};

}  // namespace zantrax::testing
