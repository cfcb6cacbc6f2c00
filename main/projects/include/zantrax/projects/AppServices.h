#pragma once
// What projects and their documents ask of the application object: its workspace, its
// windows and dialogs, its settings and its records. The application implements it; tests
// use FakeApp of zantrax_projects_testing. Every pointer handed out may be null.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "zantrax/parsetree/ParseProject.h"
#include "zantrax/projects/DisplayOptions.h"
#include "zantrax/projects/Windows.h"

namespace zantrax {

class CCircuitProject;
class CCircuitWorkspace;
class CCktDoc;
class CSessionEngine;
class CSimulationResult;
class GraphDocRecord;
class ProjectGraphDoc;
class ProjectInstrument;
class ProjectSimIF;
class CircuitValuesPanel;
class TestsPanel;
enum class InstrumentKind : std::uint8_t;
namespace charts {
class CChart;
class CChartSeriesQt;
}  // namespace charts

// The graph settings a new graph document takes from the application. Colours are
// 0xBBGGRR.
struct GraphDefaults {
  std::uint32_t backgroundColor = 0xFFFFFF;
  std::uint32_t axisColor = 0x000000;
  std::uint32_t gridColor = 0xC0C0C0;
  std::uint32_t titleColor = 0x000000;
  std::uint32_t legendColor = 0x000000;
  std::uint32_t cursorColor = 0x000000;
  int sigDigits = 3;          // digits of value texts
  bool digitalLevels = true;  // one-bit digital values show as "L"/"H"
  int highlightWidth = 3;     // pen width of a highlighted series
};

class AppServices {
 public:
  virtual ~AppServices() = default;

  // ---- Workspace and projects.
  virtual CCircuitWorkspace* GetWorkspace() = 0;
  // The workspace is going away: the application forgets it when it is its own.
  virtual void ForgetWorkspace(CCircuitWorkspace* workspace) = 0;
  // Closes the project's documents, frees its tabbed window when it holds nothing else and
  // deletes the project.
  virtual void CloseProject(CCircuitProject* project, CWindow* form) = 0;
  // Clears every pointer the application keeps to the project (the project being prepared
  // for a run, the one just opened, the tests panel's).
  virtual void ForgetProject(CCircuitProject* project) = 0;
  // The project of the live engine session; null when no run is live.
  virtual CCircuitProject* LiveSessionProject() = 0;
  virtual void StopLiveSession() = 0;
  virtual void RefreshTestsPanelNames() = 0;
  virtual void RefreshTestsPanelAnalysis() = 0;

  // ---- The live engine session as the project's run commands drive it. Defaults: no
  // session.
  // A live session exists (it may have seen the end of its run).
  virtual bool LiveSessionExists() { return false; }
  // Marks the live session ended, clears the simulating flag and the session's slot, and
  // destroys it.
  virtual void EndLiveSession() {}
  virtual void PauseLiveSession() {}
  // A document of the live session's project closes: the session lets go of the project and
  // ignores the callbacks that still arrive; the project's run state becomes stopped.
  virtual void DetachLiveSession() {}
  // The graph views of the live session's current result set, as after a step.
  virtual void RefreshLiveResults() {}
  // How many engine runs the command about to start makes one after another.
  virtual void SetPlannedRuns(int runs) { (void)runs; }
  // The live session's completed-run counter (engine runs ended since its last reset); the
  // tests panel's runs and the instruments' own test runs set it to 0 before they start.
  virtual int CompletedRuns() { return 0; }
  virtual void ResetCompletedRuns() {}
  // "Is Free-Run Mode" of "Settings\General".
  virtual bool FreeRunMode() { return true; }
  virtual void ShowIdleState() {}
  virtual void EnableWalkTimer() {}
  // The menu options that mirror the active project's engine outputs take its settings.
  virtual void MirrorEngineOutputs(const EngineOutputSettings& outputs) { (void)outputs; }
  // The network analysis's own sub-runs are under way.
  virtual bool NetworkAnalysisSubRun() { return false; }
  virtual void SetNetworkAnalyzerFound(bool found) { (void)found; }
  virtual std::string NetworkAnalyzerPartName() { return {}; }

  // ---- Windows and dialogs.
  virtual TabbedWindow* GetTabbedWindow() = 0;
  // The main window's new-schematic command; it creates a tabbed window when none exists.
  virtual void NewSchematicFromMainWindow() = 0;
  // A new schematic form with its control, bound to the document.
  virtual SchematicForm* NewSchematicForm(CCktDoc* document) = 0;
  virtual WorkspaceTree* GetWorkspaceTree() = 0;
  // The save dialog: null when cancelled, else the chosen file. A caller that asks its own
  // question before it replaces a chosen file that exists says so: the dialog then does not ask
  // as well.
  virtual std::optional<std::string> RunSaveDialog(std::string_view filter,
                                                   std::string_view defaultExtension,
                                                   std::string_view proposedName,
                                                   bool callerAsksToReplace) = 0;
  virtual std::optional<std::string> RunOpenDialog(std::string_view defaultExtension,
                                                   std::string_view filter) = 0;
  // Adds a path to the main window's recent-file lists.
  virtual void AddRecentFile(std::string_view path) = 0;

  // ---- Settings and records.
  // The program's folder, with its trailing separator; empty when unknown.
  virtual std::string ProgramFolder() = 0;
  // The folder the wizards' template circuits are looked for in ("Wizard Dir"); empty when
  // unknown.
  virtual std::string WizardFolder() { return {}; }
  virtual bool EmbedSchematics() = 0;
  virtual bool ShowInstruments() = 0;
  virtual bool NewProjectMarker() = 0;
  virtual EngineOutputSettings& EngineOutputs() = 0;
  virtual void SetDocumentBeingOpened(CCktDoc* document) = 0;
  virtual void RemoveAutoSaveRecord(std::string_view path) = 0;
  // Records an auto-save file for recovery at the next start.
  virtual void AddAutoSaveRecord(std::string_view path) = 0;
  // The pending auto-save pass is done.
  virtual void ClearAutoSaveRequest() = 0;
  virtual bool SaveGraphsWithProject() = 0;
  // The side panels hand their settings to the project (analysis selection, display
  // options and, when asked, the instrument frames).
  virtual void TakePanelState(CCircuitProject* project, bool instrumentFrames) = 0;
  // The main menu follows the active form.
  virtual void RefreshMainMenu() = 0;

  // ---- Loading a project.
  // The project whose text is being built (null when none).
  virtual void SetProjectBeingLoaded(CCircuitProject* project) = 0;
  // A netlist document with its window in the current tabbed window becomes the project's.
  virtual void NewNetlistDocument(CCircuitProject* project) = 0;
  // Opens a circuit file into the project's window (a new project's when none is given): the
  // file as given, else its name in the program's folder, in altFolder and in secondFolder,
  // each alone and then followed by subFolder. When askDuplicates, asks before opening a path
  // already open in the workspace. The schematic form that holds the circuit read; null when
  // the open was cancelled or the file was found nowhere or did not read.
  virtual SchematicForm* OpenSchematicFile(CCircuitProject* project, std::string_view path,
                                           std::string_view altFolder,
                                           std::string_view secondFolder,
                                           std::string_view subFolder, bool askDuplicates) = 0;
  // The graph document read from the project text gets its window in the project's tabbed
  // window (a table window for graph type 4) with the chart or table saved at its path, or
  // in the file of that name in the project's folder. Nothing until graph windows exist.
  virtual void OpenGraphDocument(ProjectGraphDoc* document, CCircuitProject* project) {
    (void)document;
    (void)project;
  }

  // ---- Graphs.
  virtual GraphDefaults GetGraphDefaults() { return {}; }
  // The graph document made or chosen last (not owned); a graph document's destruction
  // clears it when it is that document.
  virtual ProjectGraphDoc* GetCurrentGraphDoc() { return nullptr; }
  virtual void SetCurrentGraphDoc(ProjectGraphDoc* document) { (void)document; }

  // ---- Instrument holder.
  // Collapses every instrument frame of the active project to its title bar. Nothing until
  // the instrument holder exists.
  virtual void CollapseInstrumentFrames() {}
  // The holder gives the instrument a frame of its kind, bound to it (its m_frame). Nothing
  // until the instrument holder exists.
  virtual void AttachInstrumentFrame(ProjectInstrument& instrument) { (void)instrument; }
  // The main window's schematic tool buttons come up and its hidden tool button goes down, as
  // an instrument's probe button takes the schematic's probe. Nothing without a main window.
  virtual void ReleaseSchematicToolButtons() {}
  // An instrument's chart copied into a new graph window with a new graph document in the
  // active project: each given series that has a point becomes a signal named by the series'
  // title, over a time signal of its x values, with a line series of its own. The graph's time
  // axis shows [lower, upper] when upper > lower, else follows the data. series2 may be null.
  // Nothing without a main window.
  virtual void CopyChartToGraphDocument(charts::CChart* chart, charts::CChartSeriesQt* series1,
                                        charts::CChartSeriesQt* series2, double lower,
                                        double upper) {
    (void)chart, (void)series1, (void)series2, (void)lower, (void)upper;
  }
  // The same for a bar chart: bar series, the signals holding the bars' values, the axes as
  // the graph makes them.
  virtual void CopyBarChartToGraph(charts::CChart* chart, charts::CChartSeriesQt* series1,
                                   charts::CChartSeriesQt* series2) {
    (void)chart, (void)series1, (void)series2;
  }

  // ---- The meters' offer to switch on the extra signals when theirs are missing.
  // An ammeter offers it at most once per started run: the offer is pending from the start
  // and again after Go, Walk or Step, and the first ammeter that asks takes it. Default: never.
  virtual bool AmmeterOfferPending() { return false; }
  virtual void SetAmmeterOfferPending(bool pending) { (void)pending; }
  // The engine outputs ("Generate extra signals", "Generate All Top-level Currents") new
  // projects start with become these.
  virtual void SetDefaultEngineOutputs(const EngineOutputSettings& outputs) {
    EngineOutputs() = outputs;
  }
  // A new project's engine outputs once its simulator options have their stored defaults:
  // the outputs the meters' question chose stay chosen for every project made after it.
  // Default: as the stored defaults give them.
  virtual void FinishNewProjectOutputs(EngineOutputSettings& outputs) { (void)outputs; }

  // ---- Parts database.
  // The model text of the behaviour of that model name, restored from the parts database and
  // bound to the project; none without a connection or such a model.
  virtual std::optional<std::string> RestoreModelText(CCircuitProject* project,
                                                      std::string_view modelName) {
    (void)project, (void)modelName;
    return std::nullopt;
  }

  // ---- The live display of a run. Defaults: a main window without these controls and no
  // server document.
  // The four instrument buttons: enabled and visible, or disabled and hidden.
  virtual void ShowInstrumentButtons(bool shown) { (void)shown; }
  virtual void SetInstrumentPanelVisible(bool visible) { (void)visible; }
  // The main window's instrument panel shows.
  virtual bool InstrumentPanelVisible() { return false; }
  // Go, Step and Walk enabled.
  virtual void EnableRunButtons() {}
  // The caption of the main window's progress label.
  virtual void SetProgressCaption(std::string_view text) { (void)text; }
  // The main window's edit commands follow the form's control selection.
  virtual void UpdateEditCommands(SchematicForm* form) { (void)form; }
  // The application is simulating.
  virtual bool IsSimulating() { return false; }
  // The engine calls of the live session (the instruments' alters and parameter reads); null
  // when the application has no engine.
  virtual CSessionEngine* SessionEngine() { return nullptr; }
  // The main window runs its idle work once.
  virtual void RunIdleWork() {}
  // Destroys an instrument's frame in the instrument holder.
  virtual void DestroyInstrumentFrame(void* frame) { (void)frame; }
  // The main window's display-options panel; null while it does not exist.
  virtual DisplayOptionsPanel* GetDisplayOptionsPanel() { return nullptr; }
  // The server document's present simulation time (seconds); its time text.
  virtual double LiveSimulationTime() { return 0.0; }
  virtual void SetLiveTimeText(std::string_view text) { (void)text; }
  // The result set the server document fills, and its current data-point index.
  virtual CSimulationResult* LiveResultSet() { return nullptr; }
  virtual int LivePointIndex() { return 0; }
  // The server document redraws the graphs bound to its current result set.
  virtual void RefreshLiveGraphViews(CSimulationResult* currentResults, bool final) {
    (void)currentResults;
    (void) final;
  }

  // ---- Netlist documents.
  // The netlist document is being destroyed: its project and a live run of that project let
  // go of it.
  virtual void NetlistDocumentClosed(CDocument* document) { (void)document; }
};

// The factor the main window scales designed sizes by (the instruments' frame heights among
// them): 1 until the main window is first shown.
extern double g_displayScale;

// The application and the makers the projects library uses; set by the application at
// start-up, reset by tests.
struct ProjectsContext {
  static ProjectsContext& Get();
  void Reset();

  AppServices* app = nullptr;  // not owned
  // The main window's side panels while they exist (not owned), whether the circuit values
  // page is its active page, whether the curve tracer or the test-definition form holds the
  // application, and its Show/Hide Instruments switch.
  CircuitValuesPanel* circuitValuesPanel = nullptr;
  TestsPanel* testsPanel = nullptr;
  std::function<bool()> circuitValuesPageActive;
  std::function<bool()> panelsHeldElsewhere;
  std::function<void(bool)> showInstruments;
  // Makes a project's simulation interface (count 0); none when unset.
  std::function<ProjectSimIF*(CCircuitProject*)> makeSimIF;
  // Makes an instrument of the kind (count 0), with no parent; a plain ProjectInstrument
  // when unset or when it makes none.
  std::function<ProjectInstrument*(InstrumentKind)> makeInstrument;
  // Makes the graph document of a graph block of a project text; a PlainGraphDoc when unset
  // or when it makes none.
  std::function<ProjectGraphDoc*(GraphDocRecord*)> makeGraphDoc;
  // Makes a project's table template, a default graph document (count 1, held by the
  // project); none when unset.
  std::function<ProjectGraphDoc*()> makeTableTemplate;
  // Shows the display-options dialog modally over these controls; true when closed with OK,
  // the controls then holding the dialog's choices. Unset: the dialog is not available.
  std::function<bool(DisplayOptionControls&)> editDisplayOptions;
  // The instrument holder makes the instrument's frame (its AddInstrumentFrame); the kinds
  // without a frame class get none. Unset: no holder, no frames.
  std::function<void(ProjectInstrument&)> addInstrumentFrame;
  // A schematic's net list rebuilt from its control found a numbered net under a name of its
  // own now (a marker names it): the project's instruments and analyses follow the net.
  // Unset: nothing follows.
  std::function<void(CCktDoc& document, const std::string& oldName, const std::string& newName)>
      netRenamed;
};

inline AppServices* App() { return ProjectsContext::Get().app; }

}  // namespace zantrax
