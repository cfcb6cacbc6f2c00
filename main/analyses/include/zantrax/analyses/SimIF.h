#pragma once
// CSimIF: a circuit project's simulation interface. It owns one analysis object per kind, the
// project's simulator options, its graph templates, the results documents and run sessions of
// its runs and the engine output settings; it writes all of it as the project text's "(SimIF"
// block, assembles the decks the engine runs from the schematic controls' deck bodies, and
// starts the runs.
//
// Lifetime: counted (Retain/Release); the project holds one reference. Analyses it still
// shares at its destruction live on without an owner.
//
// Failures: an unknown kind, keyword or title gives null; an option keyword that is no
// settable option gives null, "" or false and changes nothing; run preparation that is
// refused or cancelled returns false with nothing started.
#include <array>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "common/SimulatorOptions.h"
#include "zantrax/analyses/SimIfServices.h"
#include "zantrax/analyses/simulate.h"
#include "zantrax/core/CString.h"
#include "zantrax/core/CValue.h"
#include "zantrax/parsetree/GraphTemplateRecord.h"
#include "zantrax/parsetree/ParseProject.h"
#include "zantrax/results/ResultServices.h"
#include "zantrax/results/RunSession.h"
#include "zantrax/results/simResDoc.h"
#include "zantrax/scenarios/ParameterDistribution.h"

namespace zantrax {

// Stores the item at the position, first growing the list with empty entries up to it. A
// negative position stores nothing.
template <typename T>
void SetListItemAtGrow(CTypedPtrArray<T>& list, int index, T* item) {
  if (index < 0) return;
  while (list.Count() <= index) list.Add(nullptr);
  list.Put(index, item);
}

class CSimIF : public CAnalysisOwner, public SimIfSetupTarget, public CResultSimIF {
 public:
  static constexpr int kKindCount = 30;
  static constexpr int kRunIndexCount = 10;

  // project, app, engine and graphs may be null (an interface of an engine session without a
  // project; no application; no engine; no views).
  explicit CSimIF(SimIfProject* project = nullptr, SimIfApp* app = nullptr,
                  SimIfEngine* engine = nullptr, SimIfGraphFactory* graphs = nullptr);
  CSimIF(const CSimIF&) = delete;
  CSimIF& operator=(const CSimIF&) = delete;
  ~CSimIF() override;

  void Retain() { ++m_refCount; }
  void Release();
  int GetRefCount() const { return m_refCount; }
  SimIfProject* GetSimIfProject() const { return m_project; }
  SimIfApp* GetSimIfApp() const { return m_app; }
  void SetProject(SimIfProject* project) { m_project = project; }
  void SetEngine(SimIfEngine* engine) { m_engine = engine; }
  // The engine readied for the next run while the caller makes its deck.
  void PrepareEngine() {
    if (m_engine) m_engine->PrepareRun();
  }
  // Template blocks read before the factory was set become graph documents now.
  void SetGraphFactory(SimIfGraphFactory* graphs);

  // ---- Options.
  void BuildOptionList();
  CValue* FindOption(std::string_view keyword) const;
  static CString GetOptionDefaultText(std::string_view keyword);
  bool SetOption(std::string_view keyword, std::string_view text);
  void ClearOptionsGiven() override;
  int FindOptionIndex(int id) const;
  // The value of the first settable option, in table order, whose keyword is the
  // distribution's parameter name (any case) and that has a value; null when none.
  CValue* FindOptionForDistribution(const TParameterDistribution& distribution) const;
  // Every such option takes the value, keeping its own parameter index, array index and
  // place in the list.
  void SetOptionFromDistribution(const TParameterDistribution& distribution,
                                 const CValue& value);
  // The options and the three output settings from "Settings\Sim Options" of the application's
  // settings (the user's registry without an application or settings).
  void ReadOptionSettings();
  CString GetOptionsText() const;
  CString GetOptionsLine() const;
  void ReleaseOptions();
  int GetOptionCount() const { return m_options.Count(); }
  CValue* GetOptionAt(int index) const { return m_options.Get(index); }

  // ---- Analyses.
  // The analysis of a kind code (0..29); kind 21 sets the DC sweep's nestedResults.
  CSimulation* GetAnalysis(int kind);
  CSimulation* FindSimulationByKeyword(std::string_view keyword);
  // The keyword FindSimulationByKeyword finds the analysis of that kind by; empty for none.
  CString KeywordOfKind(int kind);
  CSimulation* FindSimulationByResultTitle(std::string_view title);
  int GetKindCount() const { return kKindCount; }
  const std::vector<CSimulation*>& ListedAnalyses() const { return m_listed; }
  CSimulation* GetInstrumentTransient() override { return m_instrumentTran; }

  void SetOpEnabled(bool on);
  bool GetOpEnabled() const;
  void SetDCEnabled(bool on);
  bool GetDCEnabled() const;
  void SetDCsensEnabled(bool on);
  bool GetDCsensEnabled() const;
  void SetTFEnabled(bool on);
  bool GetTFEnabled() const;
  void SetACEnabled(bool on);
  bool GetACEnabled() const;
  void SetACsensEnabled(bool on);
  bool GetACsensEnabled() const;
  void SetLargeACEnabled(bool on);
  bool GetLargeACEnabled() const;
  void SetPZEnabled(bool on);
  bool GetPZEnabled() const;
  // All six distortion objects; the first answers.
  void SetDistoEnabled(bool on);
  bool GetDistoEnabled() const;
  // Both noise objects; the first answers.
  void SetNoiseEnabled(bool on);
  bool GetNoiseEnabled() const;
  void SetTranEnabled(bool on);
  bool GetTranEnabled() const;
  void SetFourierEnabled(bool on);
  bool GetFourierEnabled() const;
  void SetShowEnabled(bool on);
  bool GetShowEnabled() const;
  void SetShowmodEnabled(bool on);
  bool GetShowmodEnabled() const;
  void SetNAEnabled(bool on);
  bool GetNAEnabled() const;
  void SetInstrumentTranEnabled(bool on);
  bool GetInstrumentTranEnabled() const;

  void DisableAllSimulations();
  int GetEnabledModeTotal() const;
  bool HasEnabledAnalyses() const;
  bool NeedsACSource() const;

  bool IsSweepRun() const override { return m_sweepRun; }
  bool IsMonteCarloRun() const override { return m_monteCarloRun; }
  bool IsSweepOrMonteCarloRun() const { return m_sweepRun || m_monteCarloRun; }
  int GetRunMode() const;
  // Every scenario counter is at zero: the first scenario of a sweep or Monte Carlo series.
  bool AtFirstScenario() const;
  // The current analysis's sweep (Monte Carlo) index count; -1 without a current analysis.
  int GetSweepIndexCount() const;
  int GetMCIndexCount() const;
  int GetRunIndexCount() const override;
  std::array<std::int16_t, kRunIndexCount> GetCurrentRunIndices() const override {
    return m_runIndices;
  }

  // ---- Checks and names.
  // The warnings before a run of all enabled analyses, for one schematic's control.
  void CheckAnalyses(int runIndex, platform::automation::Control* control);
  // The warnings of one analysis for one schematic's control (what an analysis's circuit
  // check shows).
  static void CheckAnalysisCircuit(const CSimulation& analysis,
                                   platform::automation::Control* control);
  CString GetSpiceElementName(std::string_view name) override;
  const NetlistNames* GetNetlistNames() override {
    return m_project ? m_project->GetNetlistNames() : nullptr;
  }

  // ---- Project text.
  CString WriteText();

  // ---- Decks.
  CString GetControlLines();
  // The options line as decks carry it: leading blanks and the continuation breaks gone, its
  // final line end kept.
  CString GetDeckOptionsLine() const;
  CString GetNetlist();
  CString GetNetlistForDocument();
  // The project's ".include" lines, one per library in its order, after the title of every
  // deck the engine runs and of the netlist.
  CString IncludeLines() const;
  CString BuildRunDeck(std::string_view body);
  CString BuildAnalysisDeck(std::string_view body);

  // ---- Runs.
  bool PrepareRun(int runIndex, bool skipPreparation, bool newSession, bool instrumentRun);
  bool PrepareAnalysisRun(bool skipPreparation, bool newSession);
  void AddAnalysisBody(SimIfSchematic& schematic);
  // The deck body the current analysis's run takes from the schematic as its circuit stands,
  // without the run's checks; empty without a control or a current analysis.
  CString AnalysisBodyOf(SimIfSchematic& schematic);
  void RunSimulation(int runIndex, bool newSession, bool instrumentRun);
  void RunCurrentAnalysis(bool newSession);
  void RunAnalysisWithBody(std::string_view body, bool newSession);
  void RunPreparedDeck(int runIndex, bool instrumentRun);
  void RunEnabledSimulations();
  // The graph and table templates of every enabled analysis that shows them.
  void PrepareEnabledGraphs();
  void RunDisplayOperatingPoint();
  void StopSimulation();
  // Continues the paused run with the interface's engine output settings; returns when the
  // engine has ended or paused it again.
  void ResumeRun(const char* deck);
  void SetBreakpoint(double time, int flag);
  // Some analysis has its run, sweep or Monte Carlo flag set.
  bool HasEnabledRuns() const;
  // A Monte Carlo series the engine runs as one run of many analyses: its next run begins
  // (called as each analysis of the engine run begins). Nothing without such a series.
  void BeginSharedSeriesRun();
  // The analysis whose Monte Carlo series the engine runs as one run (not owned), and the
  // scenario lines the analysis's deck carries for it; none between such series.
  CSimulation* m_sharedSeries = nullptr;
  CString m_scenarioLines;
  // The series' deck holds one analysis the engine repeats: no Fourier analysis rides on it.
  bool DeckRepeatsOneAnalysis(const CSimulation& analysis) const;
  // Called by the engine session after a network-analysis batch; nothing is left to do.
  void NetworkAnalysisDone() {}
  // The engine session's end of a display run.
  void ResetDisplayRunGuard() { m_displayRunGuard = false; }

  // ---- Results documents and sessions.
  CSimResParent* NewSimResParent(int kind, int sessionIndex, int flag);
  CSimResParent* NewSimResParentForRun(int kind, CSimResParent* container, int runIndex, int flag);
  CSimResParent* FindSimResParent(int kind) const;
  void AddSimResParent(CSimResParent* doc);
  CSimulationResult* FindSimulationResult(int kind) const;
  CSimulationResult* GetLatestResult(int kind) const;
  void LinkToPreviousResults(int kind, CSimulationResult* result);
  CRunSession* NewRunSession(bool displayRun);
  // The run session of a new sweep or Monte Carlo series, opened as a new run's is: the last
  // session's graphs become templates, and each schematic's control selects its circuit and
  // makes its node map. Null without a project.
  CRunSession* OpenSeriesSession();
  int GetSessionCount() const { return static_cast<int>(m_sessions.size()); }
  CRunSession* GetSession(int index) const;
  // Appends a run session the caller made (the engine session's own, for a run that found
  // none).
  void AddRunSession(std::unique_ptr<CRunSession> session);
  // Deletes the run session and takes it off the list; one not listed changes nothing.
  void DeleteRunSession(CRunSession* session);
  void DeleteRunSessions();
  void DeleteDisplaySessions();
  void SetSessionResultsState(bool discard);
  int GetResultsDocCount() const { return static_cast<int>(m_resultsDocs.size()); }
  CSimResParent* GetResultsDoc(int index) const {
    return m_resultsDocs.at(static_cast<std::size_t>(index));
  }

  TQVSignal* GetResultSignal(CSimResParent* doc, std::string_view name);

  // ---- Signals made before the engine's vectors arrive (SimIfRunSignals.cpp).
  // At the start of a netlist project's run, after its print and plot requests were read:
  // each results document gets its index signal, the netlist's net, ammeter and voltmeter
  // signals, and its requested plots in the graph and table templates.
  void PrepareResultSignals();
  // While the project's initial-plots mark is set: every result set's signals are rebuilt
  // from the schematic controls' nodes and meters, and the mark is cleared.
  void CreateInitialPlots();
  // The signals of nested runs 1 to lastRun of the result set for the project's ammeters,
  // probes and voltmeters, when its analysis keeps per-run instrument signals; a signal that
  // exists is kept.
  void CreateInstrumentRunSignals(CSimulationResult* result, int lastRun);
  // The voltmeter signals of runs 1 to runCount - 1.
  void CreateVoltmeterRunSignals(CSimulationResult* result, int runCount);
  // The signals of a new sweep or Monte Carlo run's result set, titled with the run's
  // positions and put into the graphs that show the analysis.
  void CreateSweepRunSignals(CSimulationResult* result, int runNumber, bool show);
  void RemoveEmptySignals(int kind, int sessionIndex);
  void PadSignals(int kind, int sessionIndex, int length);

  // ---- Graph templates: graph documents of the graph factory marked as templates, at most
  // one per analysis kind, graph type and subtype, each held once by the interface.
  // The first template of the kind and type; a subtype of 0 on either side matches any.
  CResultGraphDoc* FindGraphTemplate(int kind, int graphType, int subtype) const;
  // The same match over the project's graph documents, newest first.
  CResultGraphDoc* FindGraphDoc(int kind, int graphType, int subtype) const;
  int GetTemplateCount() const { return static_cast<int>(m_templates.size()); }
  CResultGraphDoc* GetTemplate(int index) const {
    return m_templates.at(static_cast<std::size_t>(index));
  }
  // Marks the graph a template and makes a new template of its settings and plots (with
  // expressions), which replaces the template of the same kind, type and subtype (released
  // once) or joins the list. Null without a graph factory.
  CResultGraphDoc* CreateGraphDocFromTemplate(CResultGraphDoc* graph);
  // A new empty template of the kind, type and subtype in place of the one of that key (or
  // joining the list); null without a graph factory.
  CResultGraphDoc* NewGraphTemplate(int kind, int graphType, int subtype);
  // The template leaves the list and is released; one not listed changes nothing.
  void RemoveGraphTemplate(CResultGraphDoc* graphTemplate);
  // Settings and plots with their expressions.
  void CopyGraphTemplate(CResultGraphDoc* source, CResultGraphDoc* destination);
  void CopyGraphPlots(CResultGraphDoc* source, CResultGraphDoc* destination, bool copyExpressions);
  bool HasComplexData(CResultGraphDoc* graph) const;
  // Before a new run: every graph that shows a results document of the session, newest
  // first, becomes a template where none of its kind, type and subtype exists. Projects built
  // from schematics only.
  void MakeTemplatesFromSession(CRunSession* session);
  // After a data block: each graph of the document's top document takes its template's
  // plots; the first graph without a template ends the walk.
  void BindTemplatePlots(CSimResParent* doc);
  void OpenResultViews(CSimResParent* doc, int kind, int sessionIndex, int flag);
  CResultGraphDoc* OpenResultView(CSimResParent* doc, int kind, int sessionIndex, int flag,
                                  int graphType, int runMode);
  // The result views this interface opened that still stand, oldest first.
  struct ResultView {
    CResultGraphDoc* graph;
    int kind, graphType, subtype, sessionIndex;
  };
  const std::vector<ResultView>& ResultViews() const { return m_views; }
  // A view's document went away (its project removed it).
  void ForgetResultView(const CResultGraphDoc* graph);

  // ---- SimIfSetupTarget.
  bool SetOptionFromText(std::string_view name, std::string_view text) override {
    return SetOption(name, text);
  }
  CSimulationBase* FindSimulationByTitle(std::string_view title) override {
    return FindSimulationByKeyword(title);
  }
  EngineOutputSettings& EngineOutputs() override { return m_outputs; }
  // The block takes its analysis kind from the analysis its results type names and becomes a
  // graph document through the graph factory; without a factory it waits for one.
  void AddGraphTemplate(GraphTemplateRecord* graphTemplate) override;
  // The template blocks waiting for a graph factory.
  int GraphTemplateCount() const override { return static_cast<int>(m_templateRecords.size()); }
  GraphTemplateSettings& GraphTemplateSettingsAt(int index) override {
    return m_templateRecords.at(static_cast<std::size_t>(index))->m_settings;
  }
  std::vector<CSimulationBase*> Simulations() override {
    return {m_listed.begin(), m_listed.end()};
  }

  // ---- CResultSimIF.
  CResultProject* GetProject() const override;
  CResultAnalysis* GetSimulation(int code) override;
  CSimulationResult* GetCurrentResult() const override { return m_currentResult; }
  void SetCurrentResult(CSimulationResult* result) override { m_currentResult = result; }
  int GetPresetDocCount() const override { return 0; }
  CSimResParent* GetPresetDoc(int) const override { return nullptr; }
  bool GetKeepLatestChangeOnly() const override { return m_keepLatestChangeOnly; }
  // The simulation mode: 0 digital, 1 analog and mixed, 2 none.
  int GetMode() const override { return m_simulationMode; }
  bool IsFreqSweepInstrumentRun() const override { return m_smallSignalSweepRun; }

  // ---- CAnalysisOwner.
  void SetUseIC(bool useIC) override { m_useIC = useIC; }

  bool GetGenerateCurrents() const { return m_outputs.generateCurrents != 0; }

  // ---- Fields the run code, the project and the engine session read and set.
  double m_instrumentStep = 0.001;
  bool m_stepFromFrequency = true;
  double m_stepCeiling = 1e-5;
  bool m_autoStepCeiling = true;
  std::int16_t m_useDB = 1;
  std::int16_t m_useDegrees = 1;
  bool m_useIC = false;
  bool m_useNodeset = false;
  bool m_displayRunGuard = false;
  bool m_displayRun = false;
  // Run modes.
  bool m_smallSignalNARun = false;
  bool m_steppedNARun = false;
  bool m_sweepRun = false;
  bool m_monteCarloRun = false;
  bool m_distortionMeterRun = false;
  bool m_opAsTransientRun = false;
  bool m_naInstrumentRun = false;
  bool m_plotterRun = false;
  // A frequency plotter's small-signal sweep: its AC points go to the plotter.
  bool m_smallSignalSweepRun = false;
  bool m_curveTracerRun = false;
  // What the engine answered to the latest run it was asked to start: 0 when it ran (or
  // paused), -1 when it refused the deck or failed in it.
  int m_engineAnswer = 0;
  // The wide-data flag the engine's latest run started with; a resume passes it again.
  char m_runWide = 0;
  std::array<std::int16_t, kRunIndexCount> m_runIndices{-1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
  std::int16_t m_runCounter = -1;
  // The number of levels of the sweep going on (its sweep list's entries).
  int m_sweepLevels = 0;
  // The position of the run in its scenario array, one counter per level; set by the sweep
  // and Monte Carlo runners.
  std::array<std::int32_t, kRunIndexCount> m_scenarioCounters{};
  std::uint8_t m_latestKind = 0;
  std::int16_t m_latestSession = -1;
  CSimulationResult* m_latestResult = nullptr;  // not owned
  std::uint8_t m_simulationMode = 0;
  // A digital change replaces a signal's whole change list.
  bool m_keepLatestChangeOnly = false;
  // The one-shot run option: taken from the application at construction, handed to it at the
  // start of every run and back by the session at its end; a series clears it for its runs.
  std::uint8_t m_carriedByte = 0;
  std::int16_t m_carriedValue = 0;
  // The run node list: the nodes whose vectors the engine must keep during the run (the
  // frequency plotter's output pair); empty, every vector comes at every point.
  std::vector<CString> m_runNodes;
  // The first string array: emptied before a batch of enabled analyses.
  std::vector<CString> m_batchTexts;

 private:
  template <typename T>
  T* Make(bool listed, bool build = true);
  CSimulation* KindObject(int kind) const;
  bool AllSchematicsTwoPort() const;
  CString LookUpElement(std::string_view name);
  CString ICLine();
  CString NodesetLine();
  CString AnswersOf(std::string_view method);
  CString DeckBody(SimIfSchematic& schematic, platform::automation::Control* control, bool isDC,
                   bool isAC);
  void HandConverterOptions(platform::automation::Control* control);
  void SelectCircuit(SimIfSchematic& schematic, platform::automation::Control* control);
  bool AskAboutLiveSession(std::string_view text);
  void TakeUseDBFromAC();
  void OpenSessionForRun(bool displayRun, bool mapAll);
  // The template of exactly that kind, type and subtype; its position or -1.
  int TemplateIndex(int kind, int graphType, int subtype) const;
  void AdoptTemplateRecord(GraphTemplateRecord* record);
  CString InstrumentLinesOrAbort(bool* abort);
  // A template of a netlist's print or plot requests: made, marked, listed and given the
  // results document's displayed signals. Null without a graph factory.
  CResultGraphDoc* NewRequestTemplate(CSimResParent* doc, int graphType);
  // The analysis whose view the result set holds; null for none of this interface's.
  CSimulation* AnalysisOfResult(const CSimulationResult* result) const;
  char WideForSingleAnalysis() const;
  void CallEngine(char wide, const CString& deck);
  // The result type code of the project's current analysis; -1 without one.
  int RunningKind() const;

  int m_refCount = 0;
  SimIfProject* m_project = nullptr;
  SimIfApp* m_app = nullptr;
  SimIfEngine* m_engine = nullptr;
  SimIfGraphFactory* m_graphs = nullptr;
  EngineOutputSettings m_outputs;
  CTypedPtrArray<CValue> m_options;    // one per settable option, owned
  std::vector<CSimulation*> m_listed;  // one reference each

  // The analysis objects, one reference each.
  COpAnal* m_op = nullptr;
  CDCsweep* m_dc = nullptr;
  CDCtf* m_tf = nullptr;
  CDCsens* m_dcSens = nullptr;
  CACsens* m_acSens = nullptr;
  CACsweep* m_ac = nullptr;
  CACsweepLarge* m_largeAC = nullptr;
  CACnoise* m_noise = nullptr;
  CACnoise* m_noise2 = nullptr;
  CACpz* m_pz = nullptr;
  std::array<CACdisto*, 6> m_disto{};
  CTranSweep* m_tran = nullptr;
  CParamTranSweep* m_stepTran = nullptr;
  CParamACSweep* m_stepAC = nullptr;
  CFourier* m_fourier = nullptr;
  CShow* m_show = nullptr;
  CShowmod* m_showmod = nullptr;
  CLinearize* m_linearize = nullptr;
  CMonteCarlo_op* m_mcOp = nullptr;
  CMonteCarlo_dc* m_mcDC = nullptr;
  CMonteCarlo_ac* m_mcAC = nullptr;
  CMonteCarlo_tran* m_mcTran = nullptr;
  CNetworkAnalysis* m_na = nullptr;
  CSimulation* m_plain = nullptr;
  CTranSweep* m_instrumentTran = nullptr;

  std::vector<CResultGraphDoc*> m_templates;             // one hold each (RetainGraph)
  std::vector<GraphTemplateRecord*> m_templateRecords;   // waiting for a factory; owned
  std::vector<CSimResParent*> m_resultsDocs;             // one reference each
  std::vector<std::unique_ptr<CRunSession>> m_sessions;  // oldest first; entries may be null
  std::vector<bool> m_displaySessions;                   // parallel to m_sessions
  std::vector<ResultView> m_views;
  CSimulationResult* m_currentResult = nullptr;
};

}  // namespace zantrax
