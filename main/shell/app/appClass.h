#pragma once
// The application object: what the whole main program shares (the workspace, the settings,
// the program-wide options, the current windows and documents, the live engine session) and
// the services the projects, result sets and simulation interface reach through their
// service interfaces. One instance lives from the main window's construction to its
// destruction; the rest of the program reaches it through `App`.
#include <QMetaObject>
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "EngineCallbacks.h"
#include "InstrumentEvents.h"
#include "SchematicJobs.h"
#include "SessionCallbacks.h"
#include "platform/Settings.h"
#include "platform/StringCopyWarnings.h"
#include "zantrax/analyses/SimIfServices.h"
#include "zantrax/partsdb/Category.h"
#include "zantrax/projects/AppServices.h"
#include "zantrax/results/ResultServices.h"
#include "zantrax/testspanel/TestsPanelForm.h"

class QString;
class QWidget;

namespace zantrax {
class CCircuitWorkspace;
class CCircuitProject;
class CCktDoc;
class CGraphDoc;
class TInstrumentHolderForm;
}  // namespace zantrax

namespace zantrax::shell {

// A schematic asked for after a start whose schematic got no control; the reason follows.
inline constexpr const char* kNoSchematicControlNow =
    "The schematic control could not be created, so no schematic can be made or opened.  ";

// The run buttons' sets: the three of a run, and all off while another project's run is live.
enum class RunButtons { Idle, Running, Paused, Disabled };

// The document kinds with a menu, tool bar page and side buttons of their own; Main is none.
enum class MenuKind { Main, Schematic, Graph, Table, Text, Netlist };

// What the run commands ask of the live engine session.
class LiveRunControl {
 public:
  virtual ~LiveRunControl() = default;
  // The project whose run is in session.
  virtual CCircuitProject* Project() const = 0;
  // The engine has signalled the end of the run.
  virtual bool Ended() const = 0;
  // Pause: the project's run state becomes paused. Stop: the engine stops and the project is
  // reset.
  virtual void Pause() = 0;
  virtual void Stop() = 0;
  // The buttons follow the project's control mode.
  virtual void UpdateRunControls() {}
};

// What the application asks of its main window.
class MainWindowView {
 public:
  virtual ~MainWindowView() = default;
  virtual void ShowRunButtons(RunButtons set) { (void)set; }
  virtual void ShowUpdateInterval(double seconds) = 0;
  virtual void ShowStepCeiling(double seconds) = 0;
  // A schematic form with its hosted control, bound to the document.
  virtual SchematicForm* NewSchematicForm(CCktDoc* document) = 0;
  // The schematic forms' captions follow their documents' titles.
  virtual void RefreshSchematicCaptions() {}
  // The "&Windows" list follows the windows' captions and pages.
  virtual void RefreshWindowList() {}
  // Re-arms the auto-save timer after an auto-save pass.
  virtual void EnableAutoSaveTimer() {}
  // Starts the walk timer (a walking run paces itself by its ticks).
  virtual void EnableWalkTimer() {}
  // The run display: the progress label's caption, the four instrument buttons (enabled and
  // shown, or disabled and hidden), the instrument panel, and Go, Step and Walk enabled.
  virtual void SetProgressCaption(std::string_view text) { (void)text; }
  virtual void ShowInstrumentButtons(bool shown) { (void)shown; }
  virtual void SetInstrumentPanelVisible(bool visible) { (void)visible; }
  virtual bool InstrumentPanelVisible() const { return false; }
  virtual void EnableRunButtons() {}
  // Moves the kind's menu onto the menu bar (nothing when it is there already).
  virtual void MergeKindMenu(MenuKind kind) { (void)kind; }
  // The side buttons and tool bar page of a kind (Main: no document); withSchematic: the
  // active project has a schematic.
  virtual void ShowSideButtons(MenuKind kind, bool withSchematic) {
    (void)kind;
    (void)withSchematic;
  }
  // The shortcuts of Cut, Copy, Paste, Delete and Repeat Place Device.
  virtual void ClearEditShortcuts() {}
  virtual void RestoreEditShortcuts() {}
  // The schematic tool buttons up and the hidden tool button down.
  virtual void ReleaseSchematicToolButtons() {}
  // Those of Delete and Repeat Place Device only.
  virtual void ClearDeleteShortcuts() {}
  // The Edit Plots page, while it shows, lists the active window's plots anew.
  virtual void RefreshPlotEditor() {}
  // The model text of that name restored from the program's parts database for the project;
  // none without a database or such a model.
  virtual std::optional<std::string> RestoreModelText(CCircuitProject* project,
                                                      std::string_view name) {
    (void)project, (void)name;
    return std::nullopt;
  }
  // The recent-file lists take the file.
  virtual void AddRecentFile(std::string_view path) { (void)path; }
  // A new schematic from the main window's "&New Schematic".
  virtual void NewSchematic() {}
  // Around the reading of a project text: a new tabbed window takes its forms; afterwards a
  // read project keeps it (and may replace the untouched start-up project), else it goes.
  virtual void BeginProjectWindow(std::string_view caption) { (void)caption; }
  virtual void EndProjectWindow(CCircuitProject* project, bool read) {
    (void)project;
    (void)read;
  }
  // The side page shown by its code; -1 while the side panel shows none.
  virtual int ShownSidePage() const { return -1; }
  // Shows a side page by its code as its button does (12 and -1: Hide; others nothing).
  virtual void ShowSidePanel(int code) { (void)code; }
  // The shown side page's tool form serves the active project and schematic.
  virtual void SidePageFollowsActiveProject() {}
  // The side panel's tests panel and animation form hand their state to the project.
  virtual void HandOverPanelState(CCircuitProject* project) { (void)project; }
  // The animation form's display options while it exists; null otherwise.
  virtual DisplayOptionsPanel* DisplayOptionsPage() const { return nullptr; }
  // A new tabbed window, the one in use from now on; null without windows.
  virtual TabbedWindow* NewWindow() { return nullptr; }
  // The untouched empty schematic a file opened without a project may replace: the only
  // project's, shown by the active page of a window with at most one document in its centre
  // pane; null when there is none.
  virtual CCktDoc* ReplaceableDocument() { return nullptr; }
  // Removes the document's page (its emptied project goes with it) and frees its window.
  virtual void DropDocumentWindow(CCktDoc* document) { (void)document; }
  // Frees the window when it shows nothing but blank sheets, is not being loaded and the main
  // window is not closing.
  virtual void FreeBlankWindow(CWindow* window) { (void)window; }
  // A new tabbed window with a new project holding one new schematic; the project is in the
  // workspace. Null without windows.
  virtual CCircuitProject* NewSchematicProject(std::string_view title) {
    (void)title;
    return nullptr;
  }
  // The window of a graph document read from a project text: a table page for a table
  // document, else a graph page, in the project's window; 1 when the page was made.
  virtual int OpenGraphDocumentWindow(ProjectGraphDoc* document, CCircuitProject* project) {
    (void)document;
    (void)project;
    return 0;
  }
  // An empty netlist document with its page; newWindow: in a new window and project.
  virtual void CreateNetlistProject(bool newWindow, CCircuitProject* project) {
    (void)newWindow;
    (void)project;
  }
};

// The text before the name's last "."; a name without one (or starting with it) is its own.
std::string StripFileExtension(std::string_view name);

// The registry key of the main program's settings.
inline constexpr const char* kSettingsKey = "Software\\Tarnwick Software\\Zantrax5";
// The speed bar's progress text after a run command in which an engine run failed.
inline constexpr const char* kRunFailedCaption = "Run failed";
// The program's settings section of that name under its key ("Settings\\General").
inline std::string SettingsSection(std::string_view sub) {
  // GCC 12 false positive: the settings key and a section name joined.
  ZX_GCC_STRING_COPY_FALSE_POSITIVE_BEGIN
  return std::string(kSettingsKey) + "\\" + std::string(sub);
  ZX_GCC_STRING_COPY_FALSE_POSITIVE_END
}

class TApp final : public AppServices, public CResultApp, public CSessionApp, public SimIfApp {
 public:
  using CallbackDefiner = std::function<void(const EngineCallbackEntry&)>;
  // define: how the engine callbacks are registered (the engine library's own functions
  // when empty). settings: the registry file (the user's when empty).
  explicit TApp(CallbackDefiner define = {}, std::string settingsPath = {});
  ~TApp() override;
  TApp(const TApp&) = delete;
  TApp& operator=(const TApp&) = delete;

  // ---- Run state and session.
  bool IsSimulating() const { return m_isSimulating; }
  void SetSimulating(bool on) override { m_isSimulating = on; }
  EngineSessionCalls* GetSessionCalls() const { return m_session; }
  void SetSessionCalls(EngineSessionCalls* session) { m_session = session; }
  // After a failed run the progress text says so instead of "Idle" until the next run command.
  void ShowIdleState() override {
    if (m_mainForm) m_mainForm->ShowRunButtons(RunButtons::Idle);
    if (m_mainForm && !m_runFailures.empty()) m_mainForm->SetProgressCaption(kRunFailedCaption);
    if (m_testsForm) m_testsForm->ShowRunsIdle();
  }
  void ShowRunningState() override {
    if (m_mainForm) m_mainForm->ShowRunButtons(RunButtons::Running);
  }
  void ShowPausedState() override {
    if (m_mainForm) m_mainForm->ShowRunButtons(RunButtons::Paused);
  }
  void DisableRunControls() {
    if (m_mainForm) m_mainForm->ShowRunButtons(RunButtons::Disabled);
  }

  // ---- Menus, side buttons and edit shortcuts by the kind of the active form.
  void UpdateMainMenu() { UseMenu(MenuKind::Main); }
  void UseSchematicMenu() { UseMenu(MenuKind::Schematic); }
  void UseGraphMenu() { UseMenu(MenuKind::Graph); }
  void UseTableMenu() { UseMenu(MenuKind::Table); }
  void UseTextMenu() { UseMenu(MenuKind::Text); }
  void UseNetlistMenu() { UseMenu(MenuKind::Netlist); }
  void ShowSchematicSideButtons() { ShowSideButtons(MenuKind::Schematic); }
  void ShowEmptySideButtons() { ShowSideButtons(MenuKind::Main); }
  void ShowNetlistSideButtons() { ShowSideButtons(MenuKind::Netlist); }
  void ShowGraphSideButtons() { ShowSideButtons(MenuKind::Graph); }
  void ShowTableSideButtons() { ShowSideButtons(MenuKind::Table); }
  void ShowTextSideButtons() { ShowSideButtons(MenuKind::Text); }
  // The side page of a form of the kind that became active: the shown page stays when the kind
  // keeps it, else the page its document (the code given) or else the active project showed
  // last opens when the kind may bring it back, else Hide; the page's form then serves the
  // active project.
  void ShowSidePageOnActivation(MenuKind kind, int documentCode);
  // A text field of a side panel or chooser took the focus: the edit commands lose their keys
  // and the text-editing flag is set until the field is left.
  void ClearEditShortcuts() {
    m_textEditing = true;
    if (m_mainForm) m_mainForm->ClearEditShortcuts();
  }
  void RestoreEditShortcuts() {
    m_textEditing = false;
    if (m_mainForm) m_mainForm->RestoreEditShortcuts();
  }
  void SchematicControlEntered() { RestoreEditShortcuts(); }
  void ClearDeleteShortcuts() {
    if (m_mainForm) m_mainForm->ClearDeleteShortcuts();
  }

  // ---- Forms and documents (null when nothing matches).
  CWindow* GetActiveForm() const;
  SchematicForm* GetActiveSchematicForm() const;
  CCktDoc* GetActiveCktDoc() const;
  CDocument* FindDocumentOfForm(const CWindow* form) const;
  CCircuitProject* FindProjectOfForm(const CWindow* form) const;
  CCircuitProject* ProjectOfCktDoc(CCktDoc* document) const;
  // The first project with a schematic whose title matches, without regard to case.
  CCircuitProject* FindProjectByTitle(std::string_view title) const;
  // Opens the symbol editor window on the part's symbol, modally; without a symbol editor
  // control, shows why and opens none.
  void EditSymbol(TSchematicForm& form, std::string_view partName, std::string_view symbolText);

  // ---- Instrument frames and the hint balloon.
  // Every instrument frame joins the list when it is made and leaves it when it is destroyed.
  void AddInstrumentFrame(QWidget* frame);
  const std::vector<QWidget*>& InstrumentFrames() const { return m_instrumentFrames; }
  // Shows the text in the main window's hint balloon beside the control (the "?" buttons).
  void ShowControlHint(const QString& text, QWidget* control);
  // The holder docked in the main window's instrument panel (not owned); null until start-up
  // has made it.
  TInstrumentHolderForm* m_instrumentHolder = nullptr;

  // ---- Options shown in the main window.
  void SetUpdateInterval(double seconds);
  // Shows the value in the step-ceiling entry; the ceiling in force stays.
  void ShowStepCeiling(double seconds) override;
  // Shows the value in the Animation page's "Sample Period" entry, when the page exists.
  void ShowSamplePeriod(double seconds) override;

  // ---- Plot colours (0xBBGGRR), kept in the core's table (m_plotColors).
  static std::uint32_t GetDefaultPlotColor(int index);
  void ResetBlackPlotColors();
  // The stored "Color1" to "Color16" into the table; a colour not stored, or not a decimal
  // number, is the built-in one.
  void LoadPlotColors();
  // The table as the "Color%d" values of "Settings\Graph Plot Colors".
  std::vector<platform::Settings::Assignment> PlotColorValues() const;
  // The sixteen colours in one save; false, with the store's reason in error, when the file
  // could not be written (it is then as it was).
  bool SavePlotColors(std::string* error = nullptr);
  // "Background Color" of "Settings\Graph General", white (16777215) unless stored: the
  // colour new graphs' charts are painted with.
  int GetGraphBackgroundColor() const;

  // ---- Auto-save and recovery.
  void RegisterAutosaveFile(std::string_view path);
  void UnregisterAutosaveFile(std::string_view path);
  void AutoSaveProjects();
  // A restored project's side file goes once the project has its own or was saved.
  void ReleaseRecoveredSideFile(CCircuitProject* project);
  // Asks for each recorded side file; true when a project was restored. `ask` answers the
  // question (true: Yes); `restore` builds a project from the text and reports failure.
  bool RecoverAutosavedProjects(const std::function<bool(const std::string& question)>& ask,
                                const std::function<bool(const std::string& text)>& restore);

  // Builds a project from a project text through the project reader; the project joins the
  // workspace. path: the project's file (empty: a new project without a name). False, with
  // the reader's report shown, when the text does not read as a project.
  bool OpenProjectText(std::string_view text, std::string_view path);

  // ---- AppServices.
  CCircuitWorkspace* GetWorkspace() override { return m_workspace; }
  void ForgetWorkspace(CCircuitWorkspace* workspace) override;
  void CloseProject(CCircuitProject* project, CWindow* form) override;
  void ForgetProject(CCircuitProject* project) override;
  CCircuitProject* LiveSessionProject() override { return m_sessionProject; }
  // Stops the engine and ends the live session: callbacks that still arrive find none.
  void StopLiveSession() override;
  bool LiveSessionExists() override { return m_liveSession != nullptr; }
  void EndLiveSession() override;
  void LiveSessionResumes() override;
  void ReleaseEndedSession() override {
    if (m_liveSession && !HasLiveSession()) EndLiveSession();
  }
  void PauseLiveSession() override;
  void DetachLiveSession() override;
  void RefreshLiveResults() override;
  void SetPlannedRuns(int runs) override;
  int CompletedRuns() override;
  void ResetCompletedRuns() override;
  bool FreeRunMode() override { return m_freeRunInterface; }
  void EnableWalkTimer() override {
    if (m_mainForm) m_mainForm->EnableWalkTimer();
  }
  void SetProgressCaption(std::string_view text) override {
    if (m_mainForm) m_mainForm->SetProgressCaption(text);
  }
  void ShowInstrumentButtons(bool shown) override {
    if (m_mainForm) m_mainForm->ShowInstrumentButtons(shown);
  }
  void SetInstrumentPanelVisible(bool visible) override {
    if (m_mainForm) m_mainForm->SetInstrumentPanelVisible(visible);
  }
  bool InstrumentPanelVisible() override {
    return m_mainForm && m_mainForm->InstrumentPanelVisible();
  }
  // The holder's frames are instrument frames (InstrumentFrame of the instruments' models).
  void DestroyInstrumentFrame(void* frame) override;
  bool AmmeterOfferPending() override { return m_ammeterOffer; }
  void SetAmmeterOfferPending(bool pending) override { m_ammeterOffer = pending; }
  // The main window's engine-output options are the defaults of new projects.
  void SetDefaultEngineOutputs(const EngineOutputSettings& outputs) override {
    MirrorEngineOutputs(outputs);
    m_chosenOutputs = outputs;
  }
  // What the meters' question chose wins over the stored simulator options.
  void FinishNewProjectOutputs(EngineOutputSettings& outputs) override {
    if (!m_chosenOutputs) return;
    outputs.generateWideData = m_chosenOutputs->generateWideData;
    outputs.generateCurrents = m_chosenOutputs->generateCurrents;
  }
  // The holder's Collapse All; nothing before start-up has made the holder.
  void CollapseInstrumentFrames() override;
  // An instrument frame's probe button went down: the main window's tool buttons come up.
  void ReleaseSchematicToolButtons() override;
  // InstrumentChartCopy.cpp.
  void CopyChartToGraphDocument(charts::CChart* chart, charts::CChartSeriesQt* series1,
                                charts::CChartSeriesQt* series2, double lower,
                                double upper) override;
  void CopyBarChartToGraph(charts::CChart* chart, charts::CChartSeriesQt* series1,
                           charts::CChartSeriesQt* series2) override;
  // The graph document both copies make: the series with points as its signals (bars: drawn
  // as bar series); null without a tabbed window.
  CGraphDoc* CopySeriesToGraph(charts::CChart* chart, charts::CChartSeriesQt* series1,
                               charts::CChartSeriesQt* series2, bool bars);
  void EnableRunButtons() override {
    if (m_mainForm) m_mainForm->EnableRunButtons();
  }
  bool IsSimulating() override { return m_isSimulating; }
  // The live session's engine calls, for the instruments' alters.
  CSessionEngine* SessionEngine() override { return &Engine(); }
  // The last value of the index signal of the result set the live session fills.
  double LiveSimulationTime() override;
  void SetLiveTimeText(std::string_view text) override { m_liveTimeText = text; }
  CSimulationResult* LiveResultSet() override;
  int LivePointIndex() override;
  // The server document's graph refresh runs in the session's own calls (the project's
  // RefreshGraphViews), so the live display adds none.
  void MirrorEngineOutputs(const EngineOutputSettings& outputs) override {
    m_generateDeepData = outputs.generateDeepData != 0;
    m_generateWideData = outputs.generateWideData != 0;
    m_generateCurrents = outputs.generateCurrents != 0;
  }
  bool NetworkAnalysisSubRun() override { return m_networkAnalysisRun; }
  void SetNetworkAnalyzerFound(bool found) override { m_networkAnalyzerFound = found; }
  std::string NetworkAnalyzerPartName() override { return m_networkAnalyzerName; }
  void RefreshTestsPanelNames() override {
    if (m_testsForm) m_testsForm->RefreshNodeNames();
  }
  void RefreshTestsPanelAnalysis() override {
    if (m_testsForm) m_testsForm->RefreshOpenPage();
  }
  // The docked tests panel while it exists (not owned); the curve tracer puts its dialog's
  // panel here while the dialog is up and the docked one back afterwards.
  TestsPanelForm* GetTestsForm() const { return m_testsForm; }
  void SetTestsForm(TestsPanelForm* form) { m_testsForm = form; }
  TabbedWindow* GetTabbedWindow() override { return m_activeProjectForm; }
  void NewSchematicFromMainWindow() override {
    if (m_mainForm) m_mainForm->NewSchematic();
  }
  SchematicForm* NewSchematicForm(CCktDoc* document) override;
  WorkspaceTree* GetWorkspaceTree() override { return m_workspaceTree; }
  std::optional<std::string> RunSaveDialog(std::string_view, std::string_view, std::string_view,
                                           bool callerAsksToReplace) override;
  std::optional<std::string> RunOpenDialog(std::string_view, std::string_view) override;
  void AddRecentFile(std::string_view path) override {
    m_recentFiles.emplace_back(path);
    if (m_mainForm) m_mainForm->AddRecentFile(path);
  }
  std::string ProgramFolder() override { return m_programDir; }
  std::string WizardFolder() override { return m_wizardDir; }
  bool EmbedSchematics() override { return m_embedSchematics; }
  bool ShowInstruments() override { return m_showInstruments; }
  bool NewProjectMarker() override { return m_newProjectMarker; }
  EngineOutputSettings& EngineOutputs() override;
  void SetDocumentBeingOpened(CCktDoc* document) override { m_docForNewForm = document; }
  void RemoveAutoSaveRecord(std::string_view path) override { UnregisterAutosaveFile(path); }
  void AddAutoSaveRecord(std::string_view path) override { RegisterAutosaveFile(path); }
  void ClearAutoSaveRequest() override { m_autoSaveRequested = false; }
  bool SaveGraphsWithProject() override { return m_saveGraphs; }
  // The side panel's tests panel hands its analysis selection to the project, the animation
  // form its display options.
  void TakePanelState(CCircuitProject* project, bool instrumentFrames) override;
  // The "Animation" page's form while it exists.
  DisplayOptionsPanel* GetDisplayOptionsPanel() override;
  void RefreshMainMenu() override {
    if (m_mainForm) m_mainForm->RefreshWindowList();
  }
  void SetProjectBeingLoaded(CCircuitProject* project) override { m_openingProject = project; }
  // The background colour of "Settings\Graph General"; the other defaults as built in.
  GraphDefaults GetGraphDefaults() override;
  ProjectGraphDoc* GetCurrentGraphDoc() override { return m_currentGraph; }
  void SetCurrentGraphDoc(ProjectGraphDoc* document) override { m_currentGraph = document; }
  // The reader's netlist project: an empty netlist document in the window being loaded.
  void NewNetlistDocument(CCircuitProject* project) override {
    if (m_mainForm) m_mainForm->CreateNetlistProject(false, project);
  }
  // The project and a live run of it let go of the netlist document (NetlistDocDestroyed).
  void NetlistDocumentClosed(CDocument* document) override;
  // The reader's graph entries get their pages (OpenGraphDocumentWindow).
  void OpenGraphDocument(ProjectGraphDoc* document, CCircuitProject* project) override {
    if (m_mainForm) m_mainForm->OpenGraphDocumentWindow(document, project);
  }
  // The circuit file, looked for as given, in the program's folder and in folder.
  void OpenSchematicFile(CCircuitProject* project, std::string_view path, std::string_view folder,
                         bool askDuplicates) {
    OpenSchematicFile(project, path, folder, {}, {}, askDuplicates, true);
  }
  // The open below, answering the form only when the file was read.
  SchematicForm* OpenSchematicFile(CCircuitProject* project, std::string_view path,
                                   std::string_view altFolder, std::string_view secondFolder,
                                   std::string_view subFolder, bool askDuplicates) override {
    bool read = false;
    SchematicForm* form = OpenSchematicFile(project, path, altFolder, secondFolder, subFolder,
                                            askDuplicates, true, &read);
    return read ? form : nullptr;
  }
  // Opens a circuit file into a new schematic page of the project, or of a new project named
  // after the file when none is given (replacing the untouched start-up project). The file is
  // looked for as given, then by its name in the program's folder, the alternative folder and
  // the second folder, each alone and then with the sub-folder. A ".ckt" file is read by the
  // control's OpenDocumentFile with the set-up it carries, any other by BuildFromTextFile; a
  // file found nowhere is one error and leaves the empty schematic. askDuplicates: a path
  // another schematic has is asked about (Cancel ends the open and gives null; OK opens it
  // under a new title, without its path). The new form, or null; *read tells whether the file
  // was found and read.
  SchematicForm* OpenSchematicFile(CCircuitProject* project, std::string_view path,
                                   std::string_view altFolder, std::string_view secondFolder,
                                   std::string_view subFolder, bool askDuplicates, bool formFlag,
                                   bool* read = nullptr);
  // A project titled name (made unique when taken) in the workspace, active and the one
  // being opened.
  void CreateProject(std::string_view name);
  // A new project with one schematic titled after the file; a ".zdf" design file is loaded
  // into it by the control.
  void CreateCircuitFromEagleFile(std::string_view path);

  // ---- CSessionApp. The live session receives the engine callbacks while it is set.
  CSessionProject* GetPendingProject() const override { return m_pendingSessionProject; }
  void ClearPendingProject() override { m_pendingSessionProject = nullptr; }
  bool GetSchematicRun() const override { return m_schematicRun; }
  CIPCSrvDoc* GetLiveSession() const override { return m_liveSession; }
  void SetLiveSession(CIPCSrvDoc* session) override;
  void SetLastSimIF(CSessionSimIF* simIF) override { m_lastSessionSimIF = simIF; }
  // An empty analysis interface for a run without a project.
  std::unique_ptr<CSessionSimIF> CreateSimIF() override;
  CSessionEngine& Engine() override { return m_engine ? *m_engine : m_xspice; }
  void ShowPausedControls() override { ShowPausedState(); }
  void ShowRunningControls() override { ShowRunningState(); }
  void ShowIdleControls() override { ShowIdleState(); }
  std::optional<std::string> RestoreModelText(CCircuitProject* project,
                                              std::string_view name) override {
    return m_mainForm ? m_mainForm->RestoreModelText(project, name) : std::nullopt;
  }
  // The Edit Plots page, when it is the side panel's page, rebound to the active window.
  void RefreshPlotEditor() override {
    if (m_mainForm) m_mainForm->RefreshPlotEditor();
  }
  NetworkAnalysisState& NetworkAnalysis() override { return m_networkAnalysis; }
  void NoteEngineError(const CString& text) override { m_runErrors.push_back(text); }
  bool TakeConvergenceAlert() override;

  // ---- Failed runs: each engine run that fails inside a run command is remembered with the
  // first error the engine gave for it, and the command's end reports them in one message
  // (a batch, a sweep or a Monte Carlo series does not stop at a box for each).
  void OpenRunReport() override;
  void CloseRunReport() override;
  void EngineRunStarts() override { m_runErrors.clear(); }
  void EngineRunEnded(bool failed, int kind) override;
  struct RunFailure {
    int kind = -1;       // the analysis's result type code; -1 for none
    std::string reason;  // the engine's first error of the run
  };
  const std::vector<RunFailure>& RunFailures() const { return m_runFailures; }

  // ---- SimIfApp. The network analysis's sequence into the state the live session reads; its
  // runs are network-analyzer runs while it is under way.
  void SetNetworkAnalysisPorts(int ports) override {
    m_networkAnalysis.portCount = static_cast<std::int16_t>(ports);
    m_networkAnalysis.mode = ports == 1 ? 1 : 0;
  }
  void SetNetworkAnalysisRun(int run) override {
    m_networkAnalysis.runCounter = static_cast<std::int16_t>(run);
  }
  void SetNetworkAnalysisActive(bool active) override {
    m_networkAnalysis.inProgress = active;
    m_networkAnalysisRun = active;
  }
  // Runs of the simulation interface find the live session here.
  // A session whose run has not ended: another run may still be going on.
  bool HasLiveSession() const override;
  // Creates the live session when none exists, else binds the one there to the run; the
  // session takes the interface's project.
  void BeginLiveSession(CSimIF& simIF) override;
  const platform::Settings* ProgramSettings() const override { return &m_settings; }

  // ---- CResultApp.
  int GetSelectionThickness() const override { return m_selectionThickness; }
  // "Default Meter & Marker Plots": the four choices of "Settings\Meter Marker Plots" once
  // "Done" has stored them, else none.
  std::optional<ComplexViewSettings> GetMeterMarkerViews() const override;
  // The four choices in one save; false, with the store's reason in error, when the file could
  // not be written.
  bool SaveMeterMarkerViews(const ComplexViewSettings& views, std::string* error = nullptr);
  ColorRef GetBackgroundColor() const override;
  bool IsNetworkAnalyzerRun() const override { return m_networkAnalysisRun; }
  bool HasWorkspace() const override { return m_workspace != nullptr; }
  int GetProjectCount() const override;
  CResultProject* GetProject(int index) const override;
  CResultProject* GetActiveProject() const override;
  // The graph windows of the session's cleared results close; their documents stay.
  void CloseSessionGraphs(CRunSession* session) override;

  // Owned.
  CCircuitWorkspace* m_workspace = nullptr;
  platform::Settings m_settings;
  // The part categories of the parts database, built by the main window; the category path
  // functions read it (PartsDbContext).
  CCategoryTree m_categoryTree;
  std::vector<CDocument*> m_tabMoves;  // not owned
  bool m_tabMovesPending = false;

  // Owned elsewhere.
  MainWindowView* m_mainForm = nullptr;
  TabbedWindow* m_activeProjectForm = nullptr;
  // The scrap text Paste hands the target control first; no control reports one, so it stays
  // empty.
  std::string m_scrapText;
  CDocument* m_activeDoc = nullptr;
  EngineSessionCalls* m_session = nullptr;
  LiveRunControl* m_liveRun = nullptr;  // the live session's run controls; null without one
  CCktDoc* m_docForNewForm = nullptr;
  // Why the start-up schematic got no control; empty when it got one. While it is set, no
  // schematic is made: each command that would make one says why instead.
  std::string m_schematicControlError;
  // True, after the message, when no schematic can be made (m_schematicControlError is set).
  bool RefuseWithoutSchematicControl() const;
  // The schematic forms' pending jobs; the event handlers record into it unless a test
  // installs others.
  PendingSchematicJobs m_schematicJobs;
  // The schematic events' calls on the projects' instruments.
  InstrumentEventServices m_instrumentEvents;
  std::vector<QWidget*> m_instrumentFrames;  // not owned
  std::vector<QMetaObject::Connection> m_frameWatches;
  // The symbol edit in progress: the part's symbol text and reference name.
  std::string m_editSymbolText, m_editSymbolPart;
  CCircuitProject* m_openingProject = nullptr;
  // The workspace form's tree while the form exists.
  WorkspaceTree* m_workspaceTree = nullptr;
  TestsPanelForm* m_testsForm = nullptr;
  // The workspace tree's recorded selection: the node (-1: none) and the titles of its kind.
  int m_selectedNode = -1;
  std::string m_selectedWorkspaceTitle, m_selectedProjectTitle, m_selectedSchematicTitle,
      m_selectedGraphTitle;
  CCircuitProject* m_sessionProject = nullptr;
  ProjectGraphDoc* m_currentGraph = nullptr;
  // Restored projects and the side files they came from.
  std::map<CCircuitProject*, std::string> m_recoveredSideFiles;

  // Options.
  double m_stepCeiling = 0.001;
  double m_updateInterval = 0.5;
  bool m_freeRunInterface = true;
  bool m_hideTestsFormUponRun = false;
  bool m_graphsBelowSchematics = true;
  // Set while the curve tracer or the test-definition form is shown: activating a schematic
  // window then skips the project activation, and graph windows keep the menus.
  bool m_curveTracerMark = false;
  // The circuit project the curve tracer has opened; null when none.
  CCircuitProject* m_curveTracerProject = nullptr;
  bool m_saveGraphs = false;
  bool m_embedSchematics = true;
  bool m_autoSaveEnabled = false;
  int m_autoSavePeriod = 0;
  int m_mruCount = 0;
  std::string m_testDir = "C:\\";
  std::string m_wizardDir;
  std::string m_programDir;
  std::string m_helpFile;
  std::string m_databasePath;
  std::string m_titleBoxName = "Title Box";
  bool m_generateDeepData = false;
  bool m_generateWideData = true;
  bool m_generateCurrents = true;
  // An ammeter whose current is missing may still offer to switch the extra signals on in
  // this run (Go, Walk and Step set it again).
  bool m_ammeterOffer = true;
  // The engine outputs the meters' question switched on for new projects; none before.
  std::optional<EngineOutputSettings> m_chosenOutputs;
  bool m_showInstruments = true;
  // The core's plot colour table (CoreContext::plotColors), the one new plots take their
  // colours from.
  std::array<std::uint32_t, 16>& m_plotColors;

  // Run and window state.
  bool m_isSimulating = false;
  CString m_liveTimeText;  // the server document's time text
  bool m_autoSaveRequested = false;
  bool m_keepMenus = false;
  // True while the user types into a text field of a side panel or chooser.
  bool m_textEditing = false;
  bool m_stepPending = false;
  bool m_runAfterStepPending = false;
  bool m_newProjectMarker = false;
  bool m_networkAnalysisRun = false;
  bool m_networkAnalyzerFound = false;
  std::string m_networkAnalyzerName;
  // The network analysis's run sequence: port count, in-progress flag, run counter, mode and
  // the continuation mark.
  NetworkAnalysisState m_networkAnalysis;
  int m_selectionThickness = 0;
  // Digits of value texts new graph and table documents start with; a table's settings
  // dialog sets them.
  int m_sigDigits = 3;
  std::string m_paletteEntries;
  std::vector<std::string> m_recentFiles;

  CSessionProject* m_pendingSessionProject = nullptr;
  CSessionSimIF* m_lastSessionSimIF = nullptr;
  bool m_schematicRun = false;
  CSessionEngine* m_engine = nullptr;  // the engine library's calls when null

 private:
  // The failed runs of the run command under way (or of the last one, until the next starts).
  std::vector<RunFailure> m_runFailures;
  std::vector<std::string> m_runErrors;  // the engine's errors of the engine run under way
  int m_runReportDepth = 0;
  bool m_convergenceTrouble = false;  // the engine's convergence alert, kept for the report

  void UseMenu(MenuKind kind) {
    if (m_mainForm) m_mainForm->MergeKindMenu(kind);
  }
  // Whether the active project has a schematic decides the graph and table kinds' buttons.
  void ShowSideButtons(MenuKind kind);

  // The run controls of the live session, while there is one.
  class SessionRunControl final : public LiveRunControl {
   public:
    explicit SessionRunControl(TApp& app) : m_app(app) {}
    CCircuitProject* Project() const override { return m_app.m_sessionProject; }
    bool Ended() const override;
    void Pause() override;
    void Stop() override { m_app.StopLiveSession(); }
    void UpdateRunControls() override;

   private:
    TApp& m_app;
  };

  CIPCSrvDoc* m_liveSession = nullptr;  // owned
  SessionRunControl m_runControl{*this};
  std::unique_ptr<SessionCallbacks> m_liveCallbacks;
  XspiceSessionEngine m_xspice;
  EngineOutputSettings m_outputs;
};

// The one application object; null before the main window makes it and after it is gone.
extern TApp* App;

}  // namespace zantrax::shell
