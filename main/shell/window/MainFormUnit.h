#pragma once
// The program's main window: run buttons and entries, progress label, the timers that
// drive display refresh, walk stepping, deferred closing and auto-save, and the start-up
// that makes the first project.
#include <QMainWindow>
#include <QPointer>
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "MainMenus.h"
#include "RecentFiles.h"
#include "SideToolForms.h"
#include "appClass.h"
#include "platform/Database.h"
#include "zantrax/graphs/ResultGraphFactory.h"
#include "zantrax/projects/CircuitProject.h"  // kAddRefusal

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QMdiArea;
class QMenu;
class QMenuBar;
class QStatusBar;
class QTabWidget;
class QTimer;
class QToolBar;
class QToolButton;

namespace common {
struct StarterInstall;
}  // namespace common

namespace zantrax {

class TFormParameters;
class TInstrumentHolderForm;
class TTabCircuitsForm;

inline constexpr const char* kModifyRefusal =
    "The simulator is active.  You must reset the simulation before you can modify the circuit.";
inline constexpr const char* kNoActivePart = "No active part.  Can't proceed";
inline constexpr const char* kSuffixCaption = "Set Part/Node Suffix for Schematic";
inline constexpr const char* kSuffixPrompt = "Enter new suffix";
inline constexpr const char* kRemoveSchematicQuestion =
    "Are you sure that you want to remove this schematic %s from the project?";
inline constexpr const char* kSaveBeforeSend =
    "First, you will be prompted to save the circuit project, then the email message will be "
    "created.";
inline constexpr const char* kUnableToSend = "Unable to send";

inline constexpr const char* kApplicationTitle = "Zantrax A/D Ver.5.1.0";
inline constexpr const char* kMainFormCaption = "Zantrax A/D v5";
inline constexpr const char* kDatabaseOpenFailed =
    "Database open failed with the default database.  You will need to explicitly open the "
    "database using File | Open Database....";

// The start-up schematic without its control: the program starts without it.
inline constexpr const char* kNoSchematicControl =
    "The schematic control could not be created, so the program starts without a schematic "
    "and none can be opened.  ";

inline constexpr const char* kFileCannotBeFound =
    "File cannot be found.\n\nThe file might have been renamed or deleted since last used.";

// The width LMDProgress is designed with at 96 dots per inch.
inline constexpr int kProgressDesignWidth = 90;
// PanelDisplayScale, the reference control of the display scale, is designed this high; its
// height follows the program's font (7.5 of the font's pixel heights: 90 at the 9-point font
// at 96 dots per inch the forms were laid out for). Its height over this, when the main window
// is first shown, is the factor side pages and forms scale their designed sizes by
// (g_displayScale of AppServices.h); 1 before.
inline constexpr int kDisplayScaleReferenceHeight = 90;
inline constexpr double kDisplayScaleReferenceEms = 7.5;
// The instrument panel's designed width: the holder's column of 281-pixel frames and its edge.
inline constexpr int kInstrumentPanelDesignWidth = 291;

// The parts database's data module and category tree as the main window uses them.
class PartsCatalog {
 public:
  virtual ~PartsCatalog() = default;
  // Reloads the part category tree from the main program's connection.
  virtual void LoadCategoryTree(std::string_view rootName) = 0;
  // Refreshes the parts browser form when it exists.
  virtual void RefreshPartsBrowser() = 0;
};

// The default plot colours form: shows the sixteen colours and, on OK, gives the chosen ones
// back. False when cancelled.
class PlotColorsEditor {
 public:
  virtual ~PlotColorsEditor() = default;
  virtual bool Edit(std::array<std::uint32_t, 16>& colors) = 0;
};

class ShellGraphWindows;
class TAddNewForm;
class TPageControl;
class GraphWindow;
class TableWindow;
class CGraphDoc;

class TMainForm : public QMainWindow, public shell::MainWindowView {
  Q_OBJECT
 public:
  // define: how the engine callbacks are registered (the engine library when empty);
  // settingsPath: the registry file (the user's when empty).
  explicit TMainForm(QWidget* parent = nullptr, shell::TApp::CallbackDefiner define = {},
                     std::string settingsPath = {});
  ~TMainForm() override;

  shell::TApp& app() { return *m_app; }

  // One pass of the idle handler.
  void OnIdleWork();
  // Exit: false when the user kept the program open.
  bool ExitApp();
  // Asks whether to save a project with unsaved changes and saves it when told to; false when
  // the user cancelled or the save did not go through, so that nothing unsaved is dropped.
  bool AskToSaveProject(CCircuitProject& project);

  // MainWindowView.
  void ShowUpdateInterval(double seconds) override;
  void ShowStepCeiling(double seconds) override;
  SchematicForm* NewSchematicForm(CCktDoc* document) override;
  void RefreshSchematicCaptions() override;
  void RefreshWindowList() override;
  // A new tabbed circuit window, maximised in the client area and made the one in use.
  TTabCircuitsForm* NewTabbedWindow();
  // Takes a tabbed window out of the client area and frees it (at once, or once the events in
  // progress are done); true when it was maximised. Qt leaves the window that comes into use
  // at its normal size, where one maximised window hands its state to the next.
  bool FreeTabbedWindow(TTabCircuitsForm* window, bool later);
  // After a maximised window went: the window in use, else the client area's newest, shown
  // maximised.
  void MaximiseWindowInUse();
  // The tabbed windows of the client area, in child order.
  std::vector<TTabCircuitsForm*> TabbedWindows() const;
  void EnableAutoSaveTimer() override;
  void EnableWalkTimer() override;

  // Run commands the idle pass starts (Step and Go unless replaced).
  std::function<void()> onStep, onGo;
  // The project's walk (interactive: started by the command; else the walk timer's
  // continuation); the project's own Walk unless replaced.
  std::function<void(CCircuitProject*, bool interactive)> projectWalk;

  // Run commands.
  void GoClick();
  void ButtonStepClick();
  // Runs the enabled analyses of the active project one after another.
  void RunBatchClick();
  // The two entries accept their text: the step ceiling (also the active project's) and the
  // update interval. A text that is no number leaves the last accepted value in the entry.
  void InputVFrameStepEnterClick();
  void TInputVFrameUpdateEnterClick();
  void ButtonWalkClick();
  void PauseClick();
  void ResetClick();
  void TimerWalkTimer();
  void ShowRunButtons(shell::RunButtons set) override;
  void SetProgressCaption(std::string_view text) override;
  void ShowInstrumentButtons(bool shown) override;
  void SetInstrumentPanelVisible(bool visible) override;
  // Shown by its own switch (the main window itself may be hidden or minimised).
  bool InstrumentPanelVisible() const override;
  void EnableRunButtons() override;
  // Enables the display timer at the update interval.
  void ArmDisplayTimer();

  // ---- Menus, tool bar pages and side buttons by document kind.
  void MergeKindMenu(shell::MenuKind kind) override;
  void ShowSideButtons(shell::MenuKind kind, bool withSchematic) override;
  void ClearEditShortcuts() override;
  void RestoreEditShortcuts() override;
  void ClearDeleteShortcuts() override;
  void RefreshPlotEditor() override;
  std::optional<std::string> RestoreModelText(CCircuitProject* project,
                                              std::string_view name) override;
  QMenu* KindMenu(shell::MenuKind kind) const { return m_kindMenus[static_cast<int>(kind)]; }
  QMenu* MergedMenu() const { return m_mergedMenu; }
  // Runs a menu item's handler by its name; names without one do nothing.
  void RunMenuHandler(std::string_view handler);
  // Binds (or replaces) the handler of that name.
  void SetMenuHandler(std::string name, std::function<void()> handler);
  // The windows the "&Windows" list shows, and a click on one of its items.
  std::vector<shell::WindowListEntry> WindowList() const;
  void WindowMenuItemClick(QAction* item);
  // Moves a side button below the running top.
  static void StackSideButton(QToolButton* button, int& top);

  // ---- Settings and the commands that change them.
  void LoadSettings();
  void SaveSettings();
  // The values SaveSettings writes, in the order it writes them.
  std::vector<platform::Settings::Assignment> SettingsToSave() const;
  void ProgramOptionsClick();
  // "Spice Simulation Options...": the active project's simulator options form.
  void ConvergenceOptions1Click();
  // "Time Options..." and the speed bar's LMDSpeedButtonSetStep: the active project's step time
  // and walk factor in the time settings form; nothing without a project.
  void TimeOptionsClick();
  // "Default Meter & Marker Plots..." (Edit menu of schematics and graphs): the dialog shown
  // modally with the stored choices, freed when it closes; "Done" stores what it shows.
  void LMDSpeedButton69Click();
  void SelectDatabase1Click();
  void SetDefaultPlotColors2Click();
  void HelpContentsItemClick();
  void MenuItemAboutClick();
  void StatusBar1Click();
  // The auto-save timer follows the period (minutes) and the switch; a period of 0 leaves it
  // stopped.
  void ApplyAutoSaveTimer(bool enable);
  shell::MruList& MruList(int index) { return m_mruLists[static_cast<std::size_t>(index)]; }
  // Adds a file to the recent-file lists and keeps them.
  void AddRecentFile(std::string_view path);

  // ---- Generic document commands on the active form's document.
  void LMDSpdBtnCutClick();
  void LMDSpdBtnCopyClick();
  void LMDSpdBtnPasteClick();
  void LMDSpdBtnPrintClick();
  void LMDSpdBtnSaveClick();
  void Undo2Click();
  void Delete2Click();
  void SelectAllClick();

  // Seams of the database data module with its category tree and of the default plot colours
  // form; not owned. Without a catalog nothing is reloaded; without an editor the command
  // does nothing.
  PartsCatalog* partsCatalog = nullptr;  // the program's own (PartsCatalogBinding.h) if not set
  PlotColorsEditor* plotColorsEditor = nullptr;  // the program's own form unless replaced
  // Opens a file of a "Re-Open" list (its full path); none: the entries do nothing.
  std::function<void(const std::string& path)> openRecentFile;
  // Text and netlist "&Print...": prints the active text window's text after the print
  // dialog.
  void Print1Click();

  QMenuBar* MainMenuBar = nullptr;
  QToolBar* SpeedBar = nullptr;
  QToolButton *LMDSpdBtnNewFile = nullptr, *LMDSpdBtnFileOpen = nullptr, *LMDSpdBtnSave = nullptr,
              *LMDSpdBtnCut = nullptr, *LMDSpdBtnCopy = nullptr, *LMDSpdBtnPaste = nullptr,
              *LMDSpdBtnPrint = nullptr;
  QTabWidget* PageControlMenuBar = nullptr;
  QWidget *TabSheetSchematic = nullptr, *TabSheetGraph = nullptr, *TabSheetTable = nullptr,
          *TabSheetNetlist = nullptr;
  QMenu *PopupMenuZoom = nullptr, *PopupMenuLayout = nullptr, *PopupMenuProbe = nullptr;
  QWidget* Panel7 = nullptr;
  QWidget* PanelInstruments = nullptr;
  // The one instrument holder, docked in PanelInstruments.
  TInstrumentHolderForm* InstrumentHolder = nullptr;
  // The display scale's reference control (hidden).
  QWidget* PanelDisplayScale = nullptr;
  QToolButton *LMDSpeedButtonParts = nullptr, *LMDSpeedButtonCircuit = nullptr,
              *LMDSpeedButtonTests = nullptr, *LMDSpeedButtonGraphEdit = nullptr,
              *LMDSpeedButtonLegend = nullptr, *btnEditPlots = nullptr,
              *LMDSpeedButtonWorkspace = nullptr, *LMDSpeedButtonVis = nullptr,
              *LMDSpeedButtonWizard = nullptr, *LMDSpeedButtonHide = nullptr,
              *LMDSpeedButtonInstruments = nullptr;
  QTabWidget* PageControlTabSheet = nullptr;
  QStatusBar* StatusLine = nullptr;
  QToolButton *Go = nullptr, *ButtonStep = nullptr, *ButtonWalk = nullptr, *Pause = nullptr,
              *Reset = nullptr, *LMDSpeedButtonSetStep = nullptr;
  QLineEdit* InputVFrameStep = nullptr;
  QLineEdit* TInputVFrameUpdate = nullptr;
  // The texts the two entries last accepted or were given; a refused entry shows them again.
  QString m_stepEntryText, m_updateEntryText;
  QLabel* LMDProgress = nullptr;
  QComboBox* CmbBx4 = nullptr;
  // The client area: one sub-window per tabbed circuit window.
  QMdiArea* MdiArea = nullptr;
  QTimer *TimerDisplay = nullptr, *TimerWalk = nullptr, *TimerClose = nullptr,
         *TimerAutoSave = nullptr;
  platform::db::Database m_database;

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 public:
  void TimerDisplayResults();
  void TimerAutoSaveTimer();
  // The side panel: tags 0, 1, 4, 5, 7, 8, 9, 10, 11 open their page, 12 and -1 close it;
  // any other tag does nothing (SidePanel.cpp).
  void ShowSidePanel(int tag) override;
  // The tag of the page shown; -1 while the panel is closed.
  int ShownSidePage() const override;
  // The shown tests panel takes the active project's selection when it showed another
  // project's, and the part browser previews through the active schematic's control.
  void SidePageFollowsActiveProject() override;
  static constexpr int kCircuitTag = 1, kTestsTag = 4, kWorkspaceTag = 8, kHideTag = 12;
  // Presses the page's button, frees the freeable tool forms when another page was shown,
  // gives the panel the page's width, records the tag for the active project and document,
  // makes the page's tool form when it does not exist and runs the page's own step.
  void OpenSidePage(int tag);
  // "Hide": the panel at width 0, the tags 12, the freeable tool forms freed.
  void LMDSpeedButtonHideClick();
  // Frees the tool forms whose may-be-freed flag is set: the tests panel (after handing its
  // selection to its project), legend, parameter panel, graph editor, workspace tree, wizards
  // with their pages, plots editor, animation form. The part browser stays.
  void CloseSidePanelForms();
  // A tests panel that has finished and may be freed hands over its selection and goes.
  void CloseFinishedTestsPanel();
  void HandOverPanelState(CCircuitProject* project) override;
  DisplayOptionsPanel* DisplayOptionsPage() const override;
  // The active project's instruments shown or hidden in turn; hidden without a project.
  void LMDSpeedButtonInstrumentsClick();
  // The page's tool form (null: none), its sheet; making one through the page's factory (false
  // when it exists or none was made) and freeing it.
  SideToolForm* SideForm(int tag) const;
  QWidget* SidePageSheet(int tag) const;
  bool MakeSideForm(int tag);
  void FreeSideForm(int tag);
  // The tag of the page shown, 12 while hidden, -1 before any.
  int SideTag() const { return m_sideTag; }
  // The factory of each page's tool form and the hand-over of the panels' state to projects.
  SideToolFactories sideToolFactories;
  PanelHandOver panelHandOver;
  // The circuit values page shown and filled from the active project.
  void ShowCircuitValues();
  TFormParameters* CircuitValuesPage() const;
  // Moves each document waiting in TApp::m_tabMoves with its sheet into its window's
  // bottom-centre pane.
  void MovePendingTabs();
  // Frees the window handed over for freeing and shows a deferred subcircuit alert.
  void TimerCloseTimer();
  // The window goes at the next close tick.
  void FreeWindowLater(TTabCircuitsForm* window);
  // ---- Opening files (OpenCommands.cpp).
  void OpenProjectClick();
  void OpenCircuit1Click();
  // "&Open Schematic..." and its variants: the file into the current window's project.
  void OpenSchematicClick();
  // A file of any "Re-Open" list, by its full path.
  void LMDMRUList1Click(const std::string& path);
  // A project file that a project of the workspace was read from (or saved to) is not read a
  // second time: that project's window comes to the front instead. True when one was found.
  bool BringOpenProjectForward(const std::string& path);
  // "&Open Schematic in New Project...": a new window and project "Circuit" (unique), then the
  // chosen file into it; a cancelled dialog leaves the new window.
  void OpenSchematicinprojectNewClick();
  void BeginProjectWindow(std::string_view caption) override;
  void EndProjectWindow(CCircuitProject* project, bool read) override;
  TabbedWindow* NewWindow() override;
  CCktDoc* ReplaceableDocument() override;
  void DropDocumentWindow(CCktDoc* document) override;
  void FreeBlankWindow(CWindow* window) override;
  void InstallOpenHandlers();
  // ---- Schematic edit, view, placement, saving, closing and sending (SchematicCommands.cpp).
  void InstallSchematicCommandHandlers();
  // The Common Parts entries whose device the open parts database lacks greyed, each with a tip.
  void OfferCommonParts();
  // Raises every visible tool of the schematic page and presses the hidden one.
  void ReleaseSchematicToolButtons() override;
  // The device when the parts database has it (its name compared without regard to case),
  // else the generic "Marker" with the property preset to "true".
  void PlaceMarker(std::string_view device, std::string_view property);
  // The device when the parts database has it, else AddProbe(type, function).
  void PlaceProbe(std::string_view device, std::string_view type, std::string_view function);
  // The graph page's probe buttons: the project's first schematic picks nodes (11) or pin
  // currents (12) for the graph shown.
  void GraphProbeClick(std::int16_t editMode);
  void SelectAlternateModel1Click();
  void SetSchematicPartNodeIDSuffix1Click();
  void CreateBillofMaterials2Click();
  // Simulation -> "Check for Wiring Errors": the active schematic's wiring report in a new text
  // window.
  void CheckforWiringErrors1Click();
  void ConnectToCadstar1Click();
  // Writes the circuit text to the file chosen; path, file name and modified flag change
  // only once it was written.
  void SaveAs2Click();
  void CloseOrRemoveSchematic(bool remove);
  void CloseDocumentClick();
  void Send2Click();
  void BuildGraphProbeButtons();
  QToolButton *SpeedButtonProbePos = nullptr, *SpeedButtonProbeCurrent = nullptr;
  // The mail client started with "--attach <project path>".
  std::string mailProgram = "xdg-email";
  // ---- The device and model choosers, the palette and preview, the external libraries
  // (ChooserBinding.cpp).
  // Installs the choosers and the panel's palette and preview at start-up; released again
  // when the window goes.
  void InstallChoosers();
  void ReleaseChoosers();
  // "Edit External Libraries...": the active project's library list in the external library
  // list dialog, replaced by the dialog's on OK.
  void EditExternalLibraries1Click();
  // The parameter panel's part name; empty while the panel does not exist.
  std::function<std::string()> partsPanelPart;
  // The plain behaviour text of a restored model by its name; none: empty.
  std::function<std::string(const std::string& model)> modelTextOf;
  // A new tabbed window with a new project, titled uniquely after title, holding one new
  // schematic; the project is in the workspace.
  CCircuitProject* NewSchematicProject(std::string_view title) override;
  // The documents New Graph, New Table and New Text Window make.
  enum class NewKind { Graph, Table, Text };
  // What a New command made: the document's form and, when there was no window, its new
  // window and project.
  struct NewDocument {
    TTabCircuitsForm* window = nullptr;
    CCircuitProject* project = nullptr;
    bool madeWindow = false;
    CWindow* form = nullptr;
    CDocument* document = nullptr;
  };
  // A new graph ("Graph"), table ("Table") or text window ("Edit") in the current pane of the
  // window in use and its active project, titled uniquely among the projects; a new window and
  // project of that title without a window.
  // A text window is titled from `base` ("Edit" when empty) with the first free number.
  NewDocument NewProjectDocument(NewKind kind, std::string_view base = {});
  // The document NewProjectDocument made, and its window when it made one, closed again.
  void DropNewDocument(const NewDocument& made);
  // The document titled so in the window and project given (a new window and project of that
  // title without a window), in the window's current pane or, with mainPane, its centre pane.
  NewDocument NewDocumentIn(TTabCircuitsForm* window, CCircuitProject* project, NewKind kind,
                            std::string_view title, bool mainPane);
  // An empty netlist document in a page of the window in use (a new window and project
  // "Netlist", unique, when asked or without one); the project is the active one otherwise.
  void CreateNetlistProject(bool newWindow, CCircuitProject* project) override;
  // A graph window of the graph type for the document in a new sheet of the pane (the current
  // one when null), captioned with the title; the document records it.
  GraphWindow* PlaceGraphWindow(TTabCircuitsForm& window, TPageControl* pane, CGraphDoc& document,
                                std::string_view title, int graphType);
  // A table window for the document in a new sheet of the pane (the current one when null),
  // captioned with the title; the window owns the document from then on.
  TableWindow* PlaceTableWindow(TTabCircuitsForm& window, TPageControl* pane, CGraphDoc& document,
                                std::string_view title);
  // The table menu's commands and "Load Plots From File..." (TableCommands.cpp).
  void InstallTableHandlers();
  // The graph menu's save, export, print and copy commands (GraphCommands.cpp).
  void InstallGraphFileHandlers();
  // "Load Plots From File...": the chosen data table file's columns into the graph document of
  // the active form of the active project's window; its table window is refilled.
  void LoadPlotsFromFileClick();
  // The graph spectrum view's code reads chart files; a table window reads its data table.
  // False when the file did not read (the reader has said why).
  static bool LoadTableFile(CWindow* form, const std::string& path);
  // The graph window shows its spectrum chart; its document takes it as its spectrum view.
  static void UseSpectrumView(GraphWindow& graph);
  // A graph or table page for a graph document read from a project text, with its saved file
  // (at its path, else by its name in the project's folder) read through loadResultFile.
  int OpenGraphDocumentWindow(ProjectGraphDoc* document, CCircuitProject* project) override;
  // The files an open command reads into a new document.
  enum class OpenKind { Graph, Spectrum, Table, Text, Netlist };
  // The document made by its New command, the file chosen in the dialog read into it; a
  // cancelled dialog closes the new document again.
  void OpenIntoNewDocument(OpenKind kind);
  // "Create &Netlist as a text form" (false) and "Create Netlist Document in New Project"
  // (true): the active project's netlist in a new text window, or in the netlist window of a
  // new netlist project.
  void CreateNetlistFromProject(bool newProject);
  // "New Circuit from Eagle file": the design file chosen into a new schematic project.
  void CreateCircuitfromEaglefile2Click();
  // Reads a graph, spectrum or table file into the form's document (the graph and table
  // windows' own readers until those windows read files); none: nothing is read. False when
  // the file did not read (the reader has said why).
  std::function<bool(CWindow* form, OpenKind kind, const std::string& path)> loadResultFile;
  // "&New Schematic": a schematic in the current window's active project, or in a new window
  // and project "Circuit" without one.
  void NewSchematicClick();
  void NewSchematic() override { NewSchematicClick(); }
  // "New...": the New dialog (its owner frees it with the main window).
  void ShowNewDialog();
  TAddNewForm* m_newDialog = nullptr;
  // Set while the main window is being destroyed.
  bool Closing() const { return m_closing; }
  QPointer<TTabCircuitsForm> m_formToFree;
  // While a project text is read: its new window, the window in use before and the
  // untouched start-up schematic the project may replace.
  QPointer<TTabCircuitsForm> m_loadingWindow, m_windowBeforeLoad;
  CCktDoc* m_replaceableDoc = nullptr;
  bool m_deferredSubcktAlert = false;

 private:
  void FormShow();
  // The rest of the start once the start-up schematic is there, or could not be made: the
  // parts database opened, the panels sized, autosaved projects offered back.
  void FinishStart(const common::StarterInstall& starter);
  // Asks about each modified project; false when the user cancelled or a save asked for did
  // not go through.
  bool SaveModifiedProjects();
  // The step-ceiling entry's value and text go to the project's run set-up, which checks
  // them against the circuit's sources.
  void ApplyStepCeiling(CCircuitProject* project);
  // Before Go, Step and Walk: the instruments' nodes set again, then, unless a run is paused,
  // the step entry's ceiling and the sample period.
  void PrepareRun(CCircuitProject* project);
  // A new run of a project whose schematics hold no part has nothing to simulate: the user is
  // told so and nothing is run. True when refused.
  bool RefuseEmptyCircuit(CCircuitProject* project);
  CCircuitProject* ActiveProject() const;
  void CloseWorkspace();
  void BuildMenus();
  void BuildToolBars();
  void BuildSidePanel();
  void InstallMenuHandlers();
  void InstallSidePanelHandlers();
  void ShowRecentFiles();
  // The schematic form of the active tab, when it shows one.
  SchematicForm* CurrentSchematicForm() const;
  // The document of the active form of the current tabbed window; null without one.
  CDocument* ActiveFormDocument() const;

  struct SideSlot {
    QWidget* sheet = nullptr;
    QWidget* display = nullptr;
    QLabel* caption = nullptr;
    QPointer<SideToolForm> form;
  };
  std::array<SideSlot, 9> m_sideSlots{};
  int m_sideTag = -1;
  // The circuit values page has been opened (its panel filled by the opening) once.
  bool m_circuitValuesOpened = false;
  std::unique_ptr<PlotColorsEditor> m_plotColorsForm;
  std::array<QMenu*, 6> m_kindMenus{};
  QMenu* m_mergedMenu = nullptr;
  std::map<std::string, std::function<void()>, std::less<>> m_menuHandlers;
  std::array<shell::MruList, 5> m_mruLists{
      shell::MruList("LMDMRUList1"), shell::MruList("LMDMRUList2"), shell::MruList("LMDMRUList3"),
      shell::MruList("LMDMRUList4"), shell::MruList("LMDMRUList5")};

  std::unique_ptr<shell::TApp> m_app;
  // The graph documents of the projects' result views, and their windows.
  std::unique_ptr<ResultGraphFactory> m_graphFactory;
  std::unique_ptr<ShellGraphWindows> m_graphWindows;
  bool m_shown = false;
  bool m_closing = false;
  bool m_closedWorkspace = false;
};

// Process-wide main window, as the rest of the program reaches it.
extern TMainForm* MainForm;

// The parts table has a row whose "Device Name" is the name, compared without regard to
// case; "%", "_", "*" and "?" are plain characters. False without an open database.
bool PartsDatabaseHasDevice(platform::db::Database& db, std::string_view device);

}  // namespace zantrax
