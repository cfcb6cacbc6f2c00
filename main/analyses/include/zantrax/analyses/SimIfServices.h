#pragma once
// What the project simulation interface (CSimIF) asks of the objects around it: its circuit
// project, the project's schematic documents, the application, the live engine session, the
// engine library and the maker of graph documents. The real classes implement these; tests
// use the fakes of zantrax_analyses_testing. Defaults do nothing, so a holder implements only
// what it has.
//
// Nothing handed out through these interfaces is owned by the caller.
#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "zantrax/core/CString.h"
#include "zantrax/core/NetlistNames.h"
#include "zantrax/parsetree/ParseProject.h"

namespace platform {
class Settings;
}
namespace platform::automation {
class Control;
}

namespace zantrax {

class CSimulation;
class CSimIF;
class CResultProject;
class CResultGraphDoc;
class CSimResParent;
class CSimulationResult;
class GraphTemplateRecord;
class TQVSignal;
class CValue;
class TParameterDistribution;
class DistributionProject;

// A voltmeter of a netlist: its name and the nodes it reads between.
struct NetlistVoltmeter {
  CString name;
  CString positive;
  CString reference;
};

// Where a paused sweep stopped, as its project keeps it: the analysis to go on with, the level
// that recorded the pause last (the outermost that was running), the value index each level
// had reached (-1 for levels that were not running) and the result that level was filling.
struct SweepPause {
  CSimulation* analysis = nullptr;
  int level = -1;
  std::array<int, 10> savedIndex{-1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
  CSimulationResult* result = nullptr;
};

// A schematic document of the project and its window's schematic control.
class SimIfSchematic {
 public:
  virtual CString GetTitle() const = 0;
  // The name suffix of a schematic joined with others into one netlist; empty when none.
  virtual CString GetSuffix() const { return {}; }
  // Opens the document's window when it has none.
  virtual void OpenWindow() {}
  // The window's control; null while there is no window or it holds no control.
  virtual platform::automation::Control* GetControl() = 0;
  virtual void RefreshNodeList() {}

 protected:
  ~SimIfSchematic() = default;
};

// The circuit project that owns the interface.
class SimIfProject {
 public:
  // The names of the project's netlist document; null without one.
  virtual const NetlistNames* GetNetlistNames() { return nullptr; }
  virtual CString GetTitle() const = 0;
  virtual void SetTitle(std::string_view title) = 0;
  virtual int GetSchematicCount() const = 0;
  virtual SimIfSchematic* GetSchematic(int index) = 0;
  virtual std::vector<CString> GetIncludeFiles() const { return {}; }
  // A project made from a netlist text rather than schematics.
  virtual bool IsNetlistProject() const { return false; }
  // The netlist document's translation of a user element name (netlist projects).
  virtual CString TranslateNetlistName(std::string_view name) { return CString(name); }
  // The netlist window's text; the netlist document reads its control lines into the
  // analyses.
  virtual CString TakeNetlistText() { return {}; }

  // The project's current analysis (the one single-analysis runs run); null when none.
  virtual CSimulation* GetCurrentAnalysis() = 0;
  virtual void SetCurrentAnalysis(CSimulation* analysis) = 0;
  // The whole deck of the present run and the joined deck bodies with instrument lines.
  virtual CString& DeckText() = 0;
  virtual CString& BodyText() = 0;
  virtual std::uint8_t GetRunState() const = 0;
  virtual void SetRunState(std::uint8_t state) = 0;
  virtual void MarkPaused() {}

  // Instruments: their netlist lines, and whether one reports a problem (it shows its own
  // warning).
  virtual CString GetInstrumentLines() { return {}; }
  virtual bool InstrumentsReportProblems() { return false; }

  // Hooks around a run.
  virtual void GatherRunFlags() {}
  virtual void RefreshSchematics() {}
  virtual void CheckDuplicateNetNames() {}
  virtual void PrepareDisplays(bool clearStates) { (void)clearStates; }
  virtual void PrepareGraph(int kind, int graphType, int subtype) {
    (void)kind, (void)graphType, (void)subtype;
  }
  // The transient's step ceiling before it runs on its own.
  virtual void SetStepParameters(double stepCeiling, std::string_view text) {
    (void)stepCeiling, (void)text;
  }
  virtual bool HasLogWindow() const { return false; }
  virtual void ClearLog(std::string_view firstLine) { (void)firstLine; }
  // Appends a line to the project's log window, which opens (behind the others) when there is
  // none.
  virtual void AddLogLine(std::string_view text) { (void)text; }

  // The project as the results code sees it; null when it has none.
  virtual CResultProject* GetResultProject() { return nullptr; }

  // ---- The netlist document's lists read at the start of a run (empty without one): the
  // lower-cased names of its nets, its ammeter device names and its voltmeters.
  virtual std::vector<CString> GetNetlistNetNames() { return {}; }
  virtual std::vector<CString> GetNetlistAmmeters() { return {}; }
  virtual std::vector<NetlistVoltmeter> GetNetlistVoltmeters() { return {}; }

  // ---- The initial-plots mark: set when the project is made, cleared once the result sets
  // have their initial signals.
  virtual bool GetInitialPlotsMark() const { return false; }
  virtual void ClearInitialPlotsMark() {}

  // ---- Run signals in the project's graphs.
  // A shown signal made during a run goes into the project's graphs of its result set.
  virtual void RefreshSignalInGraphs(TQVSignal* signal) { (void)signal; }
  // The run signal of a sweep or Monte Carlo series goes into the graph next to its namesake
  // of the earlier runs (laterRun: not the series' first run).
  virtual void AddRunSignalToGraph(CResultGraphDoc* graph, TQVSignal* signal, bool laterRun,
                                   bool show) {
    (void)graph, (void)signal, (void)laterRun, (void)show;
  }

  // ---- What a parameter sweep asks of its project (defaults: a project without circuit
  // values, graphs or pause state).
  // The project's simulation interface; null when it has none.
  virtual CSimIF* GetSimIF() { return nullptr; }
  // What the distributions ask while they give a run's value (the group draws, the log).
  virtual DistributionProject* GetDistributionProject() { return nullptr; }
  // The circuit's present value of the distribution's quantity into its original value.
  virtual void CaptureOriginalValue(TParameterDistribution& distribution) { (void)distribution; }
  // The value of a sweep's run into the circuit, on the distribution's own schematic, without
  // redrawing the part; a model name takes that model from the parts database. index: the
  // value's index at its level.
  virtual void ApplySweepValue(const CValue& value, TParameterDistribution& distribution,
                               int index) {
    (void)value, (void)distribution, (void)index;
  }
  // The value as given, into the circuit; a model name gives the part back its original model.
  virtual void ApplyParameterValue(const CValue& value, TParameterDistribution& distribution) {
    (void)value, (void)distribution;
  }
  // Empties the table of Monte Carlo group draws.
  virtual void ClearGroupDraws() {}
  // The shown 3-D graphs of the last run session's last results document take their depth
  // axis automatically and draw their curves again.
  virtual void RescaleSweep3DGraphs() {}
  // The result's graphs draw it again (the engine session's graph views of the run).
  virtual void RefreshResultGraphs(CSimulationResult* result) { (void)result; }
  // The workspace tree shows the project's results trees anew (a sweep's tree has grown).
  virtual void RefreshResultsTree() {}
  // A sweep paused: the paused-sweep mark and where it stopped. Cleared when it ends.
  virtual void RecordSweepPause(const SweepPause& pause) { (void)pause; }
  virtual void ClearSweepPause() {}
  // ---- What a network analysis asks of its project: whether the circuit has a node (the
  // project's node-name set, brought up to date; ground "0" always) or a part (its part list)
  // of the name, in any case.
  virtual bool HasNodeName(std::string_view name) {
    (void)name;
    return false;
  }
  virtual bool HasPartName(std::string_view name) {
    (void)name;
    return false;
  }
  // ---- What a Monte Carlo series asks of its project.
  // The results document the series' runs go under (the engine session's); null: none.
  virtual void SetMonteCarloResultsDoc(CSimResParent* doc) { (void)doc; }
  // A series paused in that run: the paused mark, the analysis, the run and the result.
  virtual void RecordMonteCarloPause(CSimulation* analysis, int run, CSimulationResult* result) {
    (void)analysis, (void)run, (void)result;
  }
  virtual void ClearMonteCarloPause() {}
  // The engine session fills the histogram view of the series' results document with its
  // meta plots (one value per run).
  virtual void FillHistogramView(CResultGraphDoc* view, CSimResParent* doc) {
    (void)view, (void)doc;
  }

 protected:
  ~SimIfProject() = default;
};

// The application and its live engine session.
class SimIfApp {
 public:
  // An engine session is live (another run may still be going on).
  virtual bool HasLiveSession() const { return false; }
  // Creates the live session when none exists and begins it for the interface's run.
  virtual void BeginLiveSession(CSimIF& simIF) { (void)simIF; }
  // Stops the live session's run (the engine's stop; the project is marked reset).
  virtual void StopLiveSession() {}
  // The run has ended: the session is marked finished, forgotten and deleted.
  virtual void EndLiveSession() {}
  // The live session's paused run is about to go on.
  virtual void LiveSessionResumes() {}
  // A session whose run has ended on its own is ended as EndLiveSession does; a live one stays.
  virtual void ReleaseEndedSession() {}
  virtual bool AllowsEngineRuns() const { return true; }
  virtual bool SuppressesACSourceCheck() const { return false; }
  virtual void ShowRunningState() {}
  virtual void ShowPausedState() {}
  virtual void ShowIdleState() {}
  virtual void DoIdleWork() {}
  // A user's run command (a run, a batch, a sweep, a Monte Carlo series, a resumed run) opens a
  // report and closes it when it is over; reports nest, and the outermost one tells the user of
  // the engine runs that failed inside it, all in one message. RunReport below does both.
  virtual void OpenRunReport() {}
  virtual void CloseRunReport() {}
  // Around each engine run: failed when the engine answered that the run could not be made or
  // an analysis was given up; kind: the result type code of the analysis that ran (-1: none).
  virtual void EngineRunStarts() {}
  virtual void EngineRunEnded(bool failed, int kind) { (void)failed, (void)kind; }
  // The run set-up's new step ceiling and sample period, shown where the user enters them.
  virtual void ShowStepCeiling(double seconds) { (void)seconds; }
  virtual void ShowSamplePeriod(double seconds) { (void)seconds; }
  // The program's settings, which new projects' simulator options come from; the user's
  // registry when null.
  virtual const platform::Settings* ProgramSettings() const { return nullptr; }

  // The network analysis's run sequence as the application keeps it for the engine session:
  // the port count (1 or 2), the number of the run about to start (0 and 1 excite port 1, 2
  // and 4 port 2) and whether a sequence is under way (its runs report into the sequence's
  // results document).
  virtual void SetNetworkAnalysisPorts(int ports) { (void)ports; }
  virtual void SetNetworkAnalysisRun(int run) { (void)run; }
  virtual void SetNetworkAnalysisActive(bool active) { (void)active; }

  // State the run code reads and sets.
  bool runAbort = false;
  bool pendingNetworkAnalysis = false;
  std::uint8_t carriedByte = 0;
  std::uint8_t simulationMode = 0;
  std::int16_t carriedValue = 0;
  EngineOutputSettings outputDefaults{0, 1, 0};
  CString resultTitle;
  // The interface of the last run and the project being simulated (not owned).
  CSimIF* lastRunInterface = nullptr;
  SimIfProject* simulatedProject = nullptr;
  SimIfProject* pendingProject = nullptr;

 protected:
  ~SimIfApp() = default;
};

// The run report of a run command while it lives (SimIfApp::OpenRunReport).
class RunReport {
 public:
  explicit RunReport(SimIfApp* app) : m_app(app) {
    if (m_app) m_app->OpenRunReport();
  }
  ~RunReport() {
    if (m_app) m_app->CloseRunReport();
  }
  RunReport(const RunReport&) = delete;
  RunReport& operator=(const RunReport&) = delete;

 private:
  SimIfApp* m_app;
};

// The engine library's calls.
class SimIfEngine {
 public:
  virtual int RunSimulation(int resume, char deepData, char wideData, const char* deck) = 0;
  virtual void Stop() {}
  virtual void AlterMaxStep(double maxStep) { (void)maxStep; }
  // flag 1: a data point one step of time after the latest one delivered.
  virtual void SetBreakpoint(double time, int flag) { (void)time, (void)flag; }
  // The engine readied for the next run while its deck is being made (a run readies it itself
  // otherwise).
  virtual void PrepareRun() {}

 protected:
  ~SimIfEngine() = default;
};

// Makes the graph and table documents of result views. Until graph documents exist none is
// made and no view opens.
class SimIfGraphFactory {
 public:
  // A new graph document (graph type 4: a table) or null.
  virtual CResultGraphDoc* CreateGraphDoc(int kind, int graphType, int subtype) = 0;
  // Shows the document in a window of its own.
  virtual void OpenWindow(CResultGraphDoc* graph, int graphType) = 0;
  // The document takes over the window of the existing view, which goes (detached from its
  // window and from the project).
  virtual void ReuseWindow(CResultGraphDoc* existing, CResultGraphDoc* graph) = 0;
  // Titles the document, shows it in the project's tab window and builds its plots.
  virtual void ShowResults(CResultGraphDoc* graph) { (void)graph; }

  // ---- Graph templates: graph documents marked as templates, each identified by its
  // analysis kind, graph type and subtype. The interface holds its templates through
  // RetainGraph and ReleaseGraph.
  struct GraphKey {
    int kind = -1, graphType = -1, subtype = 0;
  };
  virtual GraphKey KeyOf(CResultGraphDoc* graph) {
    (void)graph;
    return {};
  }
  virtual void RetainGraph(CResultGraphDoc* graph) { (void)graph; }
  virtual void ReleaseGraph(CResultGraphDoc* graph) { (void)graph; }
  // A template of a template block read from a project text: its settings and plots. Takes
  // the caller's hold on the record; the answer carries one hold for the caller (null: none
  // made).
  virtual CResultGraphDoc* MakeTemplate(GraphTemplateRecord* record);
  // A new graph document of that kind, type and subtype, held once for the caller, without
  // plots or window.
  virtual CResultGraphDoc* NewTemplateDoc(int kind, int graphType, int subtype) {
    (void)kind;
    (void)graphType;
    (void)subtype;
    return nullptr;
  }
  virtual void MarkTemplate(CResultGraphDoc* graph) { (void)graph; }
  // The template's "(graphTemplate" entry of the project text, naming the analysis by its
  // keyword (none when empty); marks it a template first. Empty from a factory without text.
  virtual CString TemplateText(CResultGraphDoc* graph, std::string_view keyword) {
    (void)graph;
    (void)keyword;
    return {};
  }
  // The graph takes the results document's displayed signals as its plots.
  virtual void AddSignalsFromResult(CResultGraphDoc* graph, CSimResParent* doc) {
    (void)graph, (void)doc;
  }
  // The destination takes the source's display settings; it keeps its own kind, graph type
  // and subtype.
  virtual void CopySettings(CResultGraphDoc* source, CResultGraphDoc* destination) {
    (void)source;
    (void)destination;
  }
  // Only when the source has an expression plot or digital plots: each plot the destination
  // lacks by name is made there, and every plot takes the source plot's settings (and its
  // expression with copyExpressions).
  virtual void CopyGraphPlots(CResultGraphDoc* source, CResultGraphDoc* destination,
                              bool copyExpressions) {
    (void)source;
    (void)destination;
    (void)copyExpressions;
  }
  // Some plot of the graph, or some signal of its results document's result, is complex.
  virtual bool HasComplexData(CResultGraphDoc* graph) {
    (void)graph;
    return false;
  }
  // The graph's plots take the template's after a data block (seriesRun: a sweep or Monte
  // Carlo run is going on).
  virtual void BindTemplatePlots(CResultGraphDoc* graphTemplate, CResultGraphDoc* graph,
                                 CSimulationResult* result, bool seriesRun) {
    (void)graphTemplate;
    (void)graph;
    (void)result;
    (void)seriesRun;
  }

 protected:
  ~SimIfGraphFactory() = default;
};

}  // namespace zantrax
