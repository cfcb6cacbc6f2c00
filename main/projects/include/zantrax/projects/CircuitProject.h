#pragma once
// The circuit project: one circuit (schematics or a SPICE netlist) with everything made from
// it. It owns its schematic, graph, table and text documents, its instruments and parameter
// distributions; it holds one reference on each results document of its runs and on its
// simulation interface. Documents leave its lists from their own destructors, through their
// parent.
//
// Titles and names compare without regard to case. All operations run on the user-interface
// thread.
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "zantrax/core/CValue.h"
#include "zantrax/core/document.h"
#include "zantrax/core/objdef.h"
#include "zantrax/parsetree/ParseProject.h"
#include "zantrax/projects/DisplayOptions.h"
#include "zantrax/projects/NameRefs.h"
#include "zantrax/projects/ProjectGraphDoc.h"
#include "zantrax/projects/ProjectInstrument.h"
#include "zantrax/projects/ProjectSimIF.h"
#include "zantrax/projects/Windows.h"
#include "zantrax/results/ResultServices.h"
#include "zantrax/scenarios/ScenarioArray.h"

namespace zantrax {

class CCktDoc;
class CProp;
class CTextDoc;
class CSimResParent;
class CDigitalSimResDoc;
class TQVSignal;

// The refusal to add a part to a project whose run is in the live engine session
// (IsInActiveSession), as the main window's place commands and the parts panel show it.
inline constexpr const char* kAddRefusal =
    "The simulator is active.  You must reset the simulation before you can add a part.";

// What the schematic controls tell of one part's parameters, in the control's order; values
// that are missing or do not read are empty. The flags are the control's answers (non-zero:
// true).
struct PartParameters {
  std::vector<CString> names;
  std::vector<std::optional<CValue>> values;
  std::vector<CString> descriptions;
  std::vector<std::int16_t> principal, dc, transient, ac, disto, input;
};

// The same of one process model, with the schematic that holds it (the last one that has it).
struct ModelParameters {
  CCktDoc* schematic = nullptr;
  std::vector<CString> names;
  std::vector<std::optional<CValue>> values;
  std::vector<CString> descriptions;
  std::vector<std::int16_t> principal, input;
};

class CCircuitProject : public CDocument,
                        public ParseProject,
                        public CResultProject,
                        public DistributionProject {
 public:
  // The initial state; the simulation interface comes from ProjectsContext's maker.
  CCircuitProject();
  ~CCircuitProject() override;

  // ---- Document operations.
  bool IsCircuitProject() const override { return true; }
  // Not supported: a failed internal check.
  void SaveAs() override;
  // The tabbed window.
  CWindow* GetForm() override { return GetProjectForm(); }
  // Refused with a warning: a project shows no form of its own.
  void SetForm(CWindow* form) override;
  // The tabbed window of the first schematic that has one, else of the netlist document,
  // the first graph, the first text document; else none.
  CWindow* GetProjectForm() override;
  CWindow* GetPageControl() override { return nullptr; }
  virtual bool IsWorkspace() const { return false; }

  // ---- Lists.
  void AddSchematic(CCktDoc* document);
  void RemoveSchematic(CCktDoc* document);
  void AddGraphDoc(ProjectGraphDoc* graph);
  void RemoveGraphDoc(ProjectGraphDoc* graph);
  void AddTextDoc(CTextDoc* document);
  void RemoveTextDoc(CTextDoc* document);
  void AddSimResParent(CSimResParent* doc) override;
  void RemoveSimResParent(CSimResParent* doc) override;
  bool HasSimResParent(const CSimResParent* doc) const;
  // Takes one reference on the instrument; RemoveInstrument releases it.
  void AddInstrument(CElementInList* instrument);
  void RemoveInstrument(CElementInList* instrument);
  // The netlist document (and its view for the results code, when it has one).
  void SetNetlistDoc(CDocument* document, CNetlistDoc* resultsView = nullptr);
  void SetNetlistText(std::string_view text);
  void SetSimIF(ProjectSimIF* simIF);

  // ---- Look-ups (none when nothing matches).
  CCktDoc* FindSchematic(std::string_view title) const;
  CCktDoc* FindSchematicExcept(std::string_view title, const CCktDoc* excluded) const;
  CCktDoc* FindSchematicBySavedTitle(std::string_view title) const;
  ProjectGraphDoc* FindGraphDoc(std::string_view title) const;
  ProjectGraphDoc* FindGraphDocExcept(std::string_view title,
                                      const ProjectGraphDoc* excluded) const;
  ProjectGraphDoc* FindGraphDocByForm(const CWindow* form) const;
  CWindow* FindGraphFormByKey(int analysisKey, int graphType) const;
  CWindow* FindTableFormByKey(int analysisKey, int graphType) const;
  CTextDoc* FindTextDoc(std::string_view title) const;
  bool HasSchematics() const { return !m_schematics.IsEmpty(); }
  SchematicForm* GetSchematicForm(int index);
  SchematicControl* GetSchematicControl();
  CDocument* GetNetlistDocument() const { return m_netlistDoc; }
  ProjectSimIF* GetProjectSimIF() const { return m_simIF; }
  CWindow* GetLogForm() const;

  // ---- Titles.
  void RenameDocument(CCktDoc* document, std::string_view title);
  void RenameGraphDoc(ProjectGraphDoc* graph, std::string_view oldTitle, std::string_view title);
  void RenameTextDoc(CTextDoc* document, std::string_view title);
  // The base, else base_0, base_1, ... that no graph of the project has.
  CString MakeUniqueGraphTitle(std::string_view base) const;

  // ---- Log window.
  TextForm* CreateLogWindow(bool activate);
  // The project's tabbed window switches to the log window, when both exist.
  void ShowLogWindowInTabs();
  void DeleteLogDoc();

  // ---- Queries to the schematics.
  void PassInterfaceOptionsToSchematics();
  CString GetNetlistText();
  CString GetNetlistTextForDocument();
  bool HasNeededACSource();
  bool IsACOnlyCircuit();
  CString GetElementString(std::string_view element);
  CString GetNodesetLine();
  CString GetICLine();
  bool HasPrimaryParam(SchematicControl* control, std::string_view part);
  CString GetModelName(SchematicControl* control, std::string_view part);
  void RefreshTestsFormNames();
  void RefreshTestsFormAnalysis();

  void CloseAllDocuments();

  // ---- Scenario arrays: what sweeps and Monte Carlo runs vary. Every gathering asks each
  // schematic that has a form, its circuit selected first.
  void GetPartParameters(std::string_view part, PartParameters& out);
  void GetModelParameters(std::string_view model, ModelParameters& out);
  // Appended; a model used in two schematics is listed twice.
  void GetProcessModelNames(std::vector<CString>& names);
  // Appended: real values (parameter index -1) of the controls' texts.
  void GetGlobalVariables(std::vector<CString>& names, std::vector<CValue>& values);
  // Brings the array up to date with the circuit in place: adds what is new, keeps what the
  // user set up, drops the distributions of parts that are gone. Nothing without a current
  // analysis. Parts whose schematic has no form keep their distributions as they are.
  void RefreshScenarioArray(TScenarioArray& array);
  // The analysis's sweep (or Monte Carlo) array refreshed, the analysis given a new one when
  // it has none; null without a current analysis.
  TScenarioArray* RefreshAnalysisArray(CSimulationBase& analysis, bool monteCarlo);
  // Puts the value into the circuit on the distribution's own schematic (selected first):
  // part parameter (type 1), the part's model by name from the parts database (2),
  // process-model parameter (3), user variable (5) or simulator option (6); 5 and 6 only
  // when varied. A text holding a line break or control character is not applied; the log
  // window says so.
  void ApplyScenarioValue(const CValue& value, TParameterDistribution& distribution, int runIndex,
                          bool showNewValue);
  // The same with the value as given ("" when not given); type 2 gives the part back the
  // model it had before the runs.
  void ApplyParameterValue(const CValue& value, TParameterDistribution& distribution);
  // The present value into the distribution's "original".
  void CaptureOriginalValue(TParameterDistribution& distribution);
  // The first of m_distributions whose parameter name matches without regard to case.
  TParameterDistribution* FindDistribution(std::string_view paramName) const;
  // ---- DistributionProject: what a distribution asks while it produces a run's value.
  std::map<CString, double>& GroupDraws() override { return m_groupDraws; }
  // The first lot of the current analysis's Monte Carlo array whose qualified name matches
  // without regard to case, else the first such of m_distributions; none else.
  TParameterDistribution* FindLotDistribution(std::string_view name) override;
  // The line in the log window, which is made and shown first when the project has none.
  void LogLine(std::string_view line) override { ShowLogText(line); }

  // ---- The side panels (each operation does nothing while its panel does not exist).
  // Lists the circuit's parameters in the circuit values panel (Few: each part's primary
  // value; Some: the input parameters marked primary; All: every input parameter and the
  // global variables); with force false, nothing when the panel already shows this project.
  void FillCircuitValues(bool force);
  // The tests panel's check boxes from the analyses' run, sweep and Monte Carlo flags, and
  // back; the network analysis has only its run box here.
  void ShowAnalysisSelection();
  void TakeAnalysisSelection();
  // Each schematic with a control, selected by its title, made ready for a netlist.
  void PrepareNetlist();
  // Every part-bound instrument of the project, in list order, sets its nodes again from its
  // part, as the run commands do before a run; free-standing ones keep their frames' nodes.
  void ReapplyInstrumentNodes();
  // With a tabbed window: every instrument loads its frame from its settings, or stores it.
  void InstrumentsToFrames();
  void FramesToInstruments();
  // With a tabbed window. Showing makes missing frames at their compact height and shows
  // hidden ones; hiding stores each releasable frame, hides a power supply's and releases
  // the others'.
  void SetInstrumentFramesVisible(bool show);

  // ---- Closing tests.
  // No graph, results, text or schematic document and no netlist document.
  bool IsEmpty() override;
  // No graph, no open schematic that holds anything, no netlist document; text and results
  // documents do not count.
  bool HoldsOnlyEmptySchematics() { return HoldsOnlyEmptySchematicsBesides(nullptr); }
  bool HoldsOnlyEmptySchematicsBesides(const CCktDoc* excluded);
  // No text or graph document, no schematic with its form open, no netlist document.
  bool HasNoOpenDocuments() const;

  // ---- Instruments. Each factory appends the instrument to m_instruments (one reference)
  // and answers it; the network analyzer's make none.
  ProjectInstrument* NewInstrument(InstrumentKind kind);
  ProjectInstrument* AddInstrumentForPart(InstrumentKind kind, std::string_view partName,
                                          CCktDoc* schematic);
  ProjectInstrument* NewVoltmeterInstrument() { return NewInstrument(InstrumentKind::Voltmeter); }
  ProjectInstrument* NewAmmeterInstrument() { return NewInstrument(InstrumentKind::Ammeter); }
  ProjectInstrument* NewNetworkAnalyzerInstrument() { return nullptr; }
  ProjectInstrument* NewFreqSweepInstrument() { return NewInstrument(InstrumentKind::FreqSweep); }
  ProjectInstrument* NewFuncGeneratorInstrument() {
    return NewInstrument(InstrumentKind::FuncGenerator);
  }
  ProjectInstrument* NewSmallScopeInstrument() { return NewInstrument(InstrumentKind::Scope); }
  ProjectInstrument* NewWattMeterInstrument() { return NewInstrument(InstrumentKind::Wattmeter); }
  ProjectInstrument* NewSmallRecInstrument() { return NewInstrument(InstrumentKind::Recorder); }
  ProjectInstrument* NewSwitchInstrument() { return NewInstrument(InstrumentKind::Switch); }
#define ZX_ADD_FACTORY(Name, Kind)                                          \
  ProjectInstrument* Name(std::string_view partName, CCktDoc* schematic) {  \
    return AddInstrumentForPart(InstrumentKind::Kind, partName, schematic); \
  }
  ZX_ADD_FACTORY(AddVoltmeterInstrument, Voltmeter)
  ZX_ADD_FACTORY(AddAmmeterInstrument, Ammeter)
  ZX_ADD_FACTORY(AddDistoMeterInstrument, DistoMeter)
  ZX_ADD_FACTORY(AddFreqSweepInstrument, FreqSweep)
  ZX_ADD_FACTORY(AddFuncGeneratorInstrument, FuncGenerator)
  ZX_ADD_FACTORY(AddGainMeterInstrument, GainMeter)
  ZX_ADD_FACTORY(AddSmallScopeInstrument, Scope)
  ZX_ADD_FACTORY(AddWattMeterInstrument, Wattmeter)
  ZX_ADD_FACTORY(AddPSInstrument, PowerSupply)
  ZX_ADD_FACTORY(AddFuseInstrument, Fuse)
  ZX_ADD_FACTORY(AddSmallRecInstrument, Recorder)
  ZX_ADD_FACTORY(AddIMDistoMeterInstrument, IMDistoMeter)
  ZX_ADD_FACTORY(AddSwitchInstrument, Switch)
  ZX_ADD_FACTORY(AddToggleInstrument, Toggle)
#undef ZX_ADD_FACTORY
  ProjectInstrument* AddNetworkAnalyzerInstrument(std::string_view, CCktDoc*) { return nullptr; }
  // The part-bound instrument (m_usePart) titled with the part's name, letter case ignored.
  ProjectInstrument* FindPartInstrument(std::string_view partName) const;
  ProjectInstrument* FindInstrumentByName(std::string_view name) const;
  ProjectInstrument* FindOtherInstrumentByName(std::string_view name,
                                               const ProjectInstrument* excluded) const;
  ProjectInstrument* FindInstrumentByFrame(const void* frame) const;
  // Makes the instrument of every part reference that has none, when the project has a
  // tabbed window, with its frame; then the holder collapses the frames.
  void CreateInstrumentsForParts();
  // Each instrument refreshes its frame (its frame's node and part lists), then every part
  // instrument re-applies its nodes; nothing without a tabbed window, and nothing in a call
  // made while the same refresh is going on.
  void RefreshInstrumentFrames();
  void RefreshInstrumentFrameLists();
  // After the tests panel changed names: the net map, the frames, the tests panel's names.
  void RefreshNameLists();
  InstrumentRecord* NewInstrumentForBlock(InstrumentKind kind) override;

  // ---- Graph notifications of a run. A graph takes part when its analysis kind and run
  // group are those of the result set's results document.
  // A data block begins: the graphs of the run mode (meta type 0 or equal) rebuild their
  // plots from the template of their kind, type and run mode; a 3D graph past the first
  // scenario of a series adds its run's curves instead; histograms wait.
  void PrepareGraphsForBlock(CSimulationResult* result);
  // The graphs bound to the result's kind and run index refresh their windows: interim passes
  // draw the new points, the final pass (a complete result) fits the axes and refills tables;
  // 3-D graphs only rescale at the final pass.
  void RefreshGraphViews(CSimulationResult* result, bool interim);
  // A data block ended: the graphs draw its points from firstPoint (3D graphs: -1).
  void UpdateGraphsAfterBlock(CSimulationResult* result, int firstPoint, bool finalBlock);
  // Some graph is bound to the result set's analysis and run.
  bool HasGraphsOfResult(const CSimulationResult* result) const {
    return !GraphsOfResult(result).empty();
  }
  // The simulation ended: every graph but a surface completes its curves.
  void FinishGraphs(CSimulationResult* result);

  // ---- Results into graphs. A graph receives a result's signals when it shows a result
  // (is bound to a results document) and its analysis kind and run index are those of the
  // result's results document. Plots share the signal's value vector and expression leaf,
  // holding one reference to each; no values are copied.
  // Before an analysis runs: a template of (kind, graph type, meta type) made from the
  // newest such graph, kept in step with it, or made empty from the analysis's displayed
  // signals. With the current analysis adding its curves to an existing graph (meta type 1)
  // the newest graph of meta type 1, else 2, is prepared as a sweep-run graph instead.
  void PrepareGraph(int kind, int graphType, int metaType);
  // A results document (one reference, the caller's) for the project with a result set of the
  // kind holding the signals its analysis is expected to produce, shown as a run would show
  // them; with showNodesWhenNone a circuit that asks for nothing shows its node voltages.
  // Null without a simulation interface. Templates are made from it.
  CSimResParent* NewExpectedResults(int kind, bool showNodesWhenNone);
  // The engine vector is kept: a template of the key plots it (shown, or holding data), or
  // it is one of the interface's output vectors.
  bool IsSignalWanted(const CString& name, int kind, int metaType);
  // A single run's signal into every graph of its run but histograms: the plot of its full
  // title takes its data, keeping its look; a missing one is added as a clone of the model
  // plot (template, else the latest result), or of the signal itself when it is shown.
  void RefreshSignalInGraphs(CSimulationResult* result, TQVSignal* signal, bool keepAxis);
  // The same for one graph, whatever it shows.
  void RefreshSignalInGraph(ProjectGraphDoc* graph, CSimulationResult* result, TQVSignal* signal,
                            bool keepAxis);
  // One run of a series: the graphs of the series' top results document get a plot per run,
  // titled with the run's own run-index suffix.
  void RefreshSeriesSignalInGraphs(CSimulationResult* result, TQVSignal* signal,
                                   bool keepAxis) override;
  // Each graph with digital results of the signal's run shows the signal once per full title.
  void AddDigitalSignalToGraphs(CDigitalSimResDoc* digital, TQVSignal* signal);
  void ShowDigitalSignalInGraphs(CDigitalSimResDoc* digital, TQVSignal* signal) {
    AddDigitalSignalToGraphs(digital, signal);
  }
  // The plots of the result get its index signal where theirs is stale.
  void RebindIndexSignals(CSimulationResult* result);
  // Plots of the result's run (first six run indices) and meta plots keep their data.
  void MarkRunPlotsForData(CSimulationResult* result);
  // After a series: the 3-D surface graphs of the last run show every series.
  void FinishSurfaceGraphs();
  // After a sweep: every 3-D graph shown in a window and bound to the kind and run of the
  // last run session's last results document takes its depth axis automatically and draws
  // its plotted series again.
  void RescaleSweep3DGraphs();
  // The graphs of the result's kind and run index take the results document's title as
  // their run's title.
  void SetGraphsRunTitle(CSimulationResult* result);
  // Before one more run of the analysis is added to the graph: the runs collect under one
  // parent results document "index", the graph becomes a sweep graph (meta type 2). Nothing
  // for a graph without a results document.
  void PrepareSweepRunGraph(ProjectGraphDoc* graph, CSimulationBase* analysis);
  // The newest graph of the kind and type, also of the meta type when both it and the
  // graph's are not 0; null when none.
  ProjectGraphDoc* FindNewestGraph(int kind, int graphType, int metaType) const;

  // ---- Project file.
  // The project text of the fields as they are; changes nothing of the project. A recovery
  // copy embeds the circuits of schematics kept by path too (CCktDoc::WriteProjectEntry).
  CString WriteText(bool forRecovery = false);
  // The Save (false) and Save As (true) commands.
  void Save(bool askName);
  // Writes the project text to its side file and records it for recovery; the project's
  // path, title and marks are left alone. Failures are silent.
  void AutoSave();
  // Beside the project file with the extension ".cp~"; a never-saved project's goes in the
  // user's state folder as "~<title>.cp~".
  CString MakeAutoSavePath() const;

  // ---- Run queries.
  void SetRunState(std::uint8_t state) { m_runState = state; }
  std::uint8_t GetRunState() const { return m_runState; }
  // The live engine session's run belongs to this project and is being simulated (running
  // or paused; not a batch run that has ended).
  bool IsInActiveSession() const;
  // The project or one of its schematics (asked in turn) has changes not saved.
  bool HasUnsavedChanges();
  // The project or one of its schematics was changed since the last save.
  bool NeedsAutoSave() const;
  void ShowDocuments();

  // ---- Run control: the Go, Step and Walk commands and project activation. Each starts a
  // new run through the simulation interface or resumes the paused one; they return when the
  // engine has ended or paused the run.
  void RunSimulation(bool interactive);
  void Step(bool interactive);
  // interactive: the Walk command; false: the walk timer's continuation.
  void Walk(bool interactive);
  using CDocument::Activate;
  void Activate(bool activate);
  void Deactivate() override;
  // Every shown schematic's control resets its display from the display options.
  void ResetSchematicDisplays();

  // ---- Live display of a run: meters, instruments, graphs and the main window.
  // Every schematic scans its meter parts; the project's marks are set, never cleared.
  void CollectMeterParts();
  void UpdateMainWindowState();
  void RebuildAllMeters();
  void ResetDisplayRanges();
  // Instruments whose window was closed leave the list, their frames destroyed.
  void PurgeClosedInstruments();
  void InstrumentsTakeValues(CSimulationResult* result);
  void BindResultsToMeters(CSimulationResult* result);
  void MetersTakeValues(CSimulationResult* result);
  bool MetersSettled(CSimulationResult* result);
  // Only for the workspace's active project: the instruments that show every block on
  // interim passes (and every instrument on the pass after a run's first block), the others
  // on final ones.
  void RefreshInstrumentDisplays(bool final);
  // After a run's first block: every meter and instrument binds its signals, and the next
  // interim pass shows every instrument.
  void CheckRunSignals(CSimulationResult* result);
  // ReleaseProbeButtons on every instrument, for the active project only.
  void UpdateInstruments();
  // ---- The instruments through a run, in its order.
  // A new run (not a resumed one): ResetForNewRun on every instrument.
  void ResetInstrumentsForNewRun();
  // Netlist assembly: any instrument reports a conflict of its sources (every one is asked);
  // the source lines of every instrument but the frequency plotters, each after it took its
  // frame's settings.
  bool InstrumentsReportConflict();
  CString InstrumentSourceLines();
  // The source frequency of every instrument; the sample period to those that follow the
  // project's and to the schematics' meter lists.
  std::vector<double> InstrumentSourceFrequencies();
  void SetInstrumentsSamplePeriod(double period);
  // A transient run begins: each instrument that takes transient values keeps the run's
  // results document, then resets its window and starts a new run.
  void StartInstrumentsRun(CSimulationResult* result);
  // The run ended: EndRun on each instrument that takes transient values.
  void EndInstrumentsRun();
  void PauseInstruments();
  // Whether the project shows meter values on its schematics.
  bool ShowsMeterValues() const;
  // The graphs of the result set's kind and run group take the newest point.
  void AppendLivePoints(CSimulationResult* result, bool final);
  // The display-options dialog; OK stores its options, rebuilds the meters during the
  // project's own run and pushes the display status.
  void EditDisplayOptions();
  void ApplyDisplayOptions();
  // A show option changed on the panel: the options applied, and a run of this project that
  // is live, or the finished run whose values the schematics took last, shows its latest
  // values again at once.
  void RefreshValueDisplay();
  // The schematics take the result set's newest values; it is kept (one reference) so that a
  // show option switched on after the run still has that run's values to show.
  void ShowResultInSchematics(CSimulationResult* result);
  // Every schematic with a control gets the display switches (clear: its state display
  // cleared first).
  void PushDisplayStatus(bool clear);
  void ShowSimulationTime();
  // Nothing without a server document.
  void RefreshResultViews(bool final);
  void ReattachInstruments();
  // Appends the pin names of the part in every schematic with a control: a "name\tname"
  // text splits at its first tab, any other goes whole to both lists.
  void GetPartPinNames(std::string_view part, CStringArray& first, CStringArray& second);
  // The panel's or dialog's controls from the options, and the options from them.
  DisplayOptionControls DisplayControls() const;
  void TakeDisplayControls(const DisplayOptionControls& controls, bool withAutoPeriod);
  // The display-options panel, when it exists, shows the options or hands them back.
  void ShowDisplayOptions();
  void TakeDisplayOptions();
  // The panel filled as ShowDisplayOptions does, and its "Auto" box from the automatic flag.
  void ShowVisualizationOptions(DisplayOptionsPanel& panel) const;

  // ---- Name checks and the project's name maps.
  CString FindDuplicatePartNames();
  CString CheckDuplicatePartNames();
  CString FindDuplicateNetNames();
  CString CheckDuplicateNetNames();
  CString CheckDuplicateDigitalNetNames();
  // The part, digital net and net checks in that order, their reports one after the other;
  // they rebuild the project's name maps from its schematics.
  CString CheckDuplicateNames();
  void CheckUniqueNames();
  void ShowLogText(std::string_view text);
  CString MakeUniqueNetName(std::string_view name) const;
  CString MakeUniqueDigitalNetName(std::string_view name) const;
  CString MakeUniquePartName(std::string_view name) const;
  void ClearPartRefs() { m_partRefs.clear(); }
  void ClearNetRefs() { m_netRefs.clear(); }
  void ClearDigitalNetRefs() { m_digitalNetRefs.clear(); }

  // ---- ParseProject.
  SimIfSetupTarget* GetSimIF() override;
  EngineOutputSettings* ApplicationEngineOutputs() override;
  // The project block's settings, schematics, graphs and references, in text order.
  CElementInList* BuildProjectBlock(CParseElement& block) override;
  void BeginLoad() override;
  // Registers the project under a unique title, opens its schematics and attaches its
  // instruments.
  void CompleteLoadedBlock() override;
  // The clashing names are reported in the log window.
  void EndLoad() override;
  // One property of the project block.
  void ApplyProjectProperty(const CProp& prop);
  // A graph document of the project block: its window, a title unique in the workspace, and
  // the project's graph list.
  void OpenLoadedGraph(ProjectGraphDoc* graph);

  // ---- CResultProject.
  std::optional<CString> FindNetName(const CString& key) const override;
  // Each schematic with a control refreshes its node list from it and the project's net maps
  // are rebuilt from those (the duplicate reports are not shown).
  bool RefreshNets() override;
  CNetlistDoc* GetNetlistDoc() const override { return m_netlistResultsView; }
  int GetGraphDocCount() const override { return m_graphDocs.Count(); }
  CResultGraphDoc* GetGraphDoc(int index) const override;
  // The graphs of the result's run rebind their plots to it, then their index signals
  // (RebindIndexSignals).
  void RebindGraphSignals(CSimulationResult* result) override;
  // The net map's nets in key order; first every schematic with a form selects its circuit
  // and a control whose wires are stale rebuilds its wire list.
  std::vector<ResultNet> GetNets() const override;
  // The part map's parts in key order as their controls describe them; a part whose
  // schematic has no form or control, or whose name is empty, is left out.
  std::vector<ResultPart> GetParts() override;
  // The same restricted to the parts of the first schematic.
  std::vector<ResultPart> GetFirstSchematicParts() override;
  void SetMeterMarks(bool ammeter, bool voltmeter, bool digitalOutputPort) override {
    m_hasAmmeter = ammeter;
    m_hasVoltmeter = voltmeter;
    m_hasDigitalOutputPort = digitalOutputPort;
  }
  CDigSimResTemplate* GetDigitalTemplate() const override { return m_digitalTemplate.get(); }
  CResultSimIF* GetResultSimIF() const override {
    return m_simIF ? m_simIF->ResultSimIF() : nullptr;
  }
  // The latest transient (kind 3) result set of the last run session.
  CSimulationResult* GetLatestTransientResult() const override {
    return m_simIF ? m_simIF->LatestResultOfKind(3) : nullptr;
  }
  // The digital results document of the latest transient result's results document, or null.
  CDigitalSimResDoc* GetDigitalSimResDoc() const;

  // ---- Fields, in declaration order.
  bool m_autoSamplePeriod = true;
  bool m_panelSwitchPending = true;
  CString m_version;
  bool m_closing = false;
  bool m_loading = false;
  bool m_pausedRun = false;
  bool m_pausedSweep = false;
  bool m_pausedMonteCarlo = false;
  // The result sets still owe their initial signals from the circuits (set when the project
  // is made and by the schematic control; cleared once they have them).
  std::int16_t m_initialPlotsMark = 1;
  CSimulationBase* m_sweepAnalysis = nullptr;
  // Where a paused sweep stopped: the level that recorded the pause last, the value index each
  // level had reached (-1: not running) and the result that level was filling (not counted;
  // the sweep holds it until it ends).
  std::int32_t m_pausedSweepLevel = -1;
  std::array<std::int32_t, 10> m_sweepSavedIndex{-1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
  CSimulationResult* m_pausedSweepResult = nullptr;
  // Where a paused Monte Carlo series stopped: the run the pause came in and the result that
  // collects the series (not counted; the series holds it until it ends).
  std::int32_t m_monteCarloSavedRun = -1;
  CSimulationResult* m_pausedMonteCarloResult = nullptr;
  bool m_stopRequested = false;
  ProjectSimIF* m_simIF = nullptr;  // one reference
  // The digital signals of the last run with their look, for the next run.
  std::unique_ptr<CDigSimResTemplate> m_digitalTemplate;
  // The settings new table documents of the project copy; held once, released with the
  // project. Null when no maker is installed.
  ProjectGraphDoc* m_tableTemplate = nullptr;
  bool m_modified = false;
  // Set by each save of the project text; the window's close question clears it first.
  bool m_savedMark = false;
  bool m_changed = false;
  CString m_autoSavePath;
  bool m_checkingNames = false;
  bool m_refreshingFrames = false;
  bool m_refreshingFrameLists = false;
  CString m_selectedPart;
  double m_stepStart = 0.0;
  CValue m_stepSize;
  std::int32_t m_walkTicks = 3;
  // Set by the expected-signal preparation of a run's result set.
  bool m_hasAmmeter = false, m_hasVoltmeter = false, m_hasDigitalOutputPort = false;
  std::int32_t m_walkCountdown = 0;
  std::uint8_t m_controlMode = 0;
  CTypedPtrArray<TParameterDistribution> m_distributions;  // one reference each
  // Group name -> the draw every distribution of the group takes in the present run.
  std::map<CString, double> m_groupDraws;
  bool m_closingDocuments = false;
  std::int16_t m_activePanel = -1;
  bool m_instrumentsShown = false;
  CSimulationBase* m_currentAnalysis = nullptr;
  CString m_activeTest = "DC Bias Point (Operating Point)";
  double m_maxVoltage = 0.0, m_minVoltage = 0.0, m_maxCurrent = 0.0, m_minCurrent = 0.0,
         m_maxPower = 0.0, m_minPower = 0.0;
  bool m_showVoltageText = false, m_showCurrentText = false, m_showCurrent = false,
       m_showVoltage = false, m_showPowerText = false, m_showPower = false;
  bool m_showDigital = true, m_showDigitalText = true, m_showMeterText = true,
       m_showDigitalEveryChange = true;
  bool m_voltageLog = false, m_currentSizeLog = false, m_currentColorLog = false;
  bool m_voltRangeMaxGlobal = true, m_voltRangeMaxLocal = false, m_voltRangeMinGlobal = true,
       m_voltRangeMinLocal = false, m_currentRangeMaxGlobal = true, m_currentRangeMaxLocal = false,
       m_currentRangeMinGlobal = true, m_currentRangeMinLocal = false, m_powerRangeMaxGlobal = true,
       m_powerRangeMaxLocal = false, m_powerRangeMinGlobal = true, m_powerRangeMinLocal = false;
  bool m_voltAC = false, m_ampAC = false;
  std::uint8_t m_ampFunction = 0, m_voltFunction = 0, m_powerFunction = 0;
  CString m_voltMax = "0", m_voltMin = "0", m_ampMax = "0", m_ampMin = "0", m_powerMax = "0",
          m_powerMin = "0";
  bool m_voltCenterZero = false;
  double m_samplePeriod = 0.0001;
  std::map<CString, double> m_appliedParameters;
  void* m_probeTarget = nullptr;
  CElementInList* m_runningInstrument = nullptr;
  // The instrument whose probe button is down: it takes the node or pin the schematic's probe
  // picks. Not counted; forgotten when it leaves the project.
  ProjectInstrument* m_activeInstrument = nullptr;
  // The next interim pass shows every instrument: a run's first block has arrived.
  bool m_showAllInstrumentsNext = false;
  ProjectGraphDoc* m_activeGraph = nullptr;
  CTypedPtrArray<CElementInList> m_instruments;  // one reference each
  std::uint8_t m_runState = 3;
  NetRefMap m_netRefs;                          // lower-cased keys
  NetRefMap m_digitalNetRefs;                   // lower-cased keys
  PartRefMap m_partRefs;                        // lower-cased keys
  CTypedPtrArray<CTextDoc> m_textDocs;          // owned
  CTypedPtrArray<ProjectGraphDoc> m_graphDocs;  // owned
  CTypedPtrArray<CCktDoc> m_schematics;         // owned
  CTypedPtrArray<CSimResParent> m_resultsDocs;  // one reference each
  CSimResParent* m_schematicResults = nullptr;   // one reference; see ShowResultInSchematics
  CTextDoc* m_logDoc = nullptr;
  bool m_isCircuit = true;
  CString m_circuitPath;
  CString m_netlistTitle;
  CString m_netlistPath;
  CString m_netlistText;
  CStringArray m_libraries;
  CString m_deckText;
  CDocument* m_netlistDoc = nullptr;
  CString m_directory;  // with its trailing separator

 private:
  void ForEachInstrument(const std::function<void(ProjectInstrument&)>& visit);
  void ReapplyPartInstrumentNodes();
  // The project's graphs bound to the result set's results document, in list order.
  std::vector<ProjectGraphDoc*> GraphsOfResult(const CSimulationResult* result) const;
  bool StillHeld(const ProjectGraphDoc* graph) const;
  bool AnyRunPaused() const { return m_pausedRun || m_pausedSweep || m_pausedMonteCarlo; }
  void RecordPause(bool sweepOnEntry, bool monteCarloOnEntry);
  void EndResumedRun(bool series);
  void ContinuePausedSeries(bool sweepOnEntry, bool monteCarloOnEntry);
  void ResetControlDisplay(SchematicControl& control);
  void CheckNetworkAnalyzer(SchematicControl* first);
  void ClearDirtyStates(bool fileNameWhenUntitled);
  void RefreshAfterStep();
  void ResumePausedRun(std::uint8_t mode, bool withBreakpoint, bool sweepOnEntry,
                       bool monteCarloOnEntry);
  SchematicControl* FirstSchematicControl();
  // The parts of the part map as their controls describe them; with only, those of that
  // schematic.
  std::vector<ResultPart> PartsOf(const CCktDoc* only);

  // The control of the form of the distribution's schematic, its circuit selected; null
  // without one.
  SchematicControl* DistributionControl(const TParameterDistribution& d);
  // The text may go to the control; else the log window says why and false.
  bool ApplicableText(std::string_view text, const TParameterDistribution& d);
  void ApplyOption(const CValue& value, const TParameterDistribution& d);

  CNetlistDoc* m_netlistResultsView = nullptr;
};

inline constexpr const char* kScenarioValueNotApplied =
    "Scenario value of %s not applied: it holds a line break or control character.";

// Case-insensitive title comparison of projects, documents and instruments.
bool TitlesMatch(std::string_view a, std::string_view b);

}  // namespace zantrax
