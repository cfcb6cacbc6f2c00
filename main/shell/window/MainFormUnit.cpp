#include "MainFormUnit.h"

#include "common/StarterDatabase.h"

#include <QAction>
#include <QCloseEvent>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>
#include <QComboBox>
#include <QFontInfo>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <optional>
#include <exception>

#include "ControlLibraries.h"
#include "CurveTracerBinding.h"
#include "EntryNumbers.h"
#include "GraphWindowBinding.h"
#include "HelpWindow.h"
#include "PartsCatalogBinding.h"
#include "PlotColorsForm.h"
#include "SchematicEvents.h"
#include "TSchematicForm.h"
#include "Schematic_Graph.h"
#include "EngineLibrary.h"
#include "ProjectSimIfBinding.h"
#include "zantrax/graphs/GraphDoc.h"
#include "zantrax/grapheditors/EditSignalPlotForm.h"
#include "zantrax/grapheditors/FourierForm.h"
#include "zantrax/grapheditors/MetaPlotSetupForm.h"
#include "zantrax/grapheditors/LinearizeForm.h"
#include "common/PartsSchema.h"
#include "common/SkemoraDispatch.h"
#include "platform/Help.h"
#include "platform/Messages.h"
#include "platform/StringCopyWarnings.h"
#include "platform/automation/Hosting.h"
#include "xspice/xspice.h"
#include "zantrax/core/objdef.h"
#include "zantrax/instrument_views/Forminstrumentholder.h"
#include "zantrax/instrument_views/InstrumentViewsContext.h"
#include "zantrax/instrument_views/schematicVis.h"
#include "zantrax/instruments/Instrument.h"
#include "zantrax/partsdb/DataMod1.h"
#include "zantrax/projects/CircuitProject.h"
#include "zantrax/projects/CircuitWorkspace.h"
#include "zantrax/projects/CktDoc.h"
#include "zantrax/core/StandardValues.h"
#include "zantrax/scenarios/ScenariosContext.h"
#include "zantrax/testspanel/TestsFormNew.h"

namespace zantrax {

TMainForm* MainForm = nullptr;

namespace {

// The engine library calls this while it waits inside a run, so the windows stay live.
void PumpQtEvents(void*) { QCoreApplication::processEvents(QEventLoop::AllEvents, 20); }

}  // namespace

TMainForm::TMainForm(QWidget* parent, shell::TApp::CallbackDefiner define, std::string settingsPath)
    : QMainWindow(parent) {
  // Sweeps and Monte Carlo runs draw other numbers at every start.
  ScenariosContext::Get().Seed(static_cast<std::uint32_t>(
      std::chrono::system_clock::now().time_since_epoch().count()));
  setObjectName("MainForm");
  setWindowTitle(kMainFormCaption);
  // Designed sizes until this window is first shown.
  g_displayScale = 1.0;
  resize(943, 659);

  BuildToolBars();
  BuildSidePanel();
  MdiArea = new QMdiArea(this);
  MdiArea->setObjectName("MdiArea");
  connect(MdiArea, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* sub) {
    if (m_closing || !sub) return;
    if (auto* window = dynamic_cast<TTabCircuitsForm*>(sub->widget())) window->FormActivate();
  });
  auto* central = new QWidget(this);
  central->setObjectName("ClientArea");
  auto* column = new QVBoxLayout(central);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(PageControlMenuBar);
  auto* work = new QHBoxLayout;
  work->setSpacing(0);
  work->addWidget(Panel7);
  work->addWidget(PageControlTabSheet);
  work->addWidget(MdiArea, 1);
  work->addWidget(PanelInstruments);
  column->addLayout(work, 1);
  setCentralWidget(central);
  StatusLine = new QStatusBar(this);
  StatusLine->setObjectName("StatusLine");
  setStatusBar(StatusLine);
  BuildMenus();

  CmbBx4 = new QComboBox(this);
  CmbBx4->setObjectName("CmbBx4");
  CmbBx4->hide();
  for (const std::string& v : StandardResistorValues()) CmbBx4->addItem(QString::fromStdString(v));

  auto timer = [this](QTimer*& t, const char* name, int ms, bool enabled) {
    t = new QTimer(this);
    t->setObjectName(name);
    t->setInterval(ms);
    if (enabled) t->start();
  };
  timer(TimerDisplay, "TimerDisplay", 1000, false);
  timer(TimerWalk, "TimerWalk", 1, false);
  timer(TimerClose, "TimerClose", 1, false);
  timer(TimerAutoSave, "TimerAutoSave", 600000, true);
  connect(TimerDisplay, &QTimer::timeout, this, [this] { TimerDisplayResults(); });
  connect(TimerAutoSave, &QTimer::timeout, this, [this] { TimerAutoSaveTimer(); });
  connect(TimerWalk, &QTimer::timeout, this, [this] { TimerWalkTimer(); });
  connect(InputVFrameStep, &QLineEdit::editingFinished, this,
          [this] { InputVFrameStepEnterClick(); });
  connect(TInputVFrameUpdate, &QLineEdit::editingFinished, this,
          [this] { TInputVFrameUpdateEnterClick(); });
  connect(Go, &QToolButton::clicked, this, [this] { GoClick(); });
  connect(ButtonStep, &QToolButton::clicked, this, [this] { ButtonStepClick(); });
  connect(ButtonWalk, &QToolButton::clicked, this, [this] { ButtonWalkClick(); });
  onStep = [this] { ButtonStepClick(); };
  onGo = [this] { GoClick(); };
  projectWalk = [this](CCircuitProject* project, bool interactive) {
    if (interactive && RefuseEmptyCircuit(project)) {
      TimerWalk->stop();
      TimerDisplay->stop();
      return;
    }
    project->Walk(interactive);
  };
  connect(Pause, &QToolButton::clicked, this, [this] { PauseClick(); });
  connect(Reset, &QToolButton::clicked, this, [this] { ResetClick(); });
  connect(TimerClose, &QTimer::timeout, this, [this] { TimerCloseTimer(); });
  InstallMenuHandlers();
  InstallSidePanelHandlers();
  m_plotColorsForm = std::make_unique<DefaultPlotColorsEditor>(this);
  plotColorsEditor = m_plotColorsForm.get();
  partsCatalog = &shell::ProgramPartsCatalog();

  m_app = std::make_unique<shell::TApp>(std::move(define), std::move(settingsPath));
  m_app->m_mainForm = this;
  // Every project gets its simulation interface, running on the engine library.
  static EngineLibrary engineLibrary;
  m_graphFactory = std::make_unique<ResultGraphFactory>();
  InstallProjectSimIF(m_app.get(), &engineLibrary, m_graphFactory.get());
  // The graph entries of project texts become graph documents; result views open graph
  // windows in the running project's tabbed window.
  InstallGraphDocMaker();
  // Projects edit their display options in the schematic visualisation dialog.
  InstallSchematicVisDialog(this);
  // Projects and their schematics make real voltmeters, ammeters and wattmeters.
  InstallMeters();
  // The one instrument holder, docked in the instrument panel; the instruments ask it for their
  // frames, and its X runs the instruments button.
  InstrumentHolder = new TInstrumentHolderForm(PanelInstruments);
  PanelInstruments->layout()->addWidget(InstrumentHolder);
  InstrumentHolder->onClose = [this] { LMDSpeedButtonInstrumentsClick(); };
  m_app->m_instrumentHolder = InstrumentHolder;
  ProjectsContext::Get().addInstrumentFrame = [holder = InstrumentHolder](ProjectInstrument& i) {
    holder->AddInstrumentFrame(i);
  };
  // A frame's refusal that says the simulation will pause runs the Pause button; its F1 opens
  // its topic of the program's help.
  InstrumentViewsContext::Get().pauseRun = [this] { PauseClick(); };
  InstrumentViewsContext::Get().showHelpContext = [this](std::uint32_t context) {
    platform::ShowHelpContext(m_app->m_helpFile, context);
  };
  m_graphWindows = std::make_unique<ShellGraphWindows>(*this);
  InstallGraphWindows();
  GraphsUiContext::Get().app = m_graphWindows.get();
  GraphsUiContext::Get().host = m_graphWindows.get();
  GraphsUiContext::Get().tableDialogs = m_graphWindows.get();
  GraphsContext::Get().editors = m_graphWindows.get();
  // Graphs are linearized through the linearize form.
  InstallLinearizeForm(this);
  // Expression plots are added and edited in the signal plot form.
  InstallSignalPlotForm(this);
  // Spectrum graphs are made through the Fourier form.
  InstallFourierForm(this);
  // Meta plots are set up in the meta-plot form.
  InstallMetaPlotSetupForm(this);
  // The device and model choosers, the palette and preview, the external libraries.
  InstallChoosers();
  // A model chosen by name for a part (Select Alternate Model, the Parameters page) is the
  // database's, its process model given to the active project.
  modelTextOf = [this](const std::string& model) {
    CCircuitProject* project = m_app->m_workspace ? m_app->m_workspace->GetActiveProject() : nullptr;
    return RestoreModelText(project, model).value_or(std::string());
  };
  // The curve tracer, its openers and the test-definition form.
  InstallCurveTracer(*this);
  TInputVFrameUpdate->setText("0.5");
  InputVFrameStep->setText("0.00001");
  m_updateEntryText = TInputVFrameUpdate->text();
  m_stepEntryText = InputVFrameStep->text();

  // The idle handler: between events, never inside one.
  auto* idle = new QTimer(this);
  idle->setObjectName("IdleWork");
  idle->setInterval(10);
  connect(idle, &QTimer::timeout, this, [this] { OnIdleWork(); });
  idle->start();
  ipc_set_idle_pump(&PumpQtEvents, nullptr);
}

TMainForm::~TMainForm() {
  m_closing = true;
  platform::SetHelpPageViewer(nullptr);
  // The window area's children go with the window after this destructor: their signals
  // (a sub-window activated as its neighbour goes) must not reach this half-destroyed window.
  if (MdiArea) MdiArea->disconnect(this);
  // The tests panel goes while the application it is registered with still exists.
  FreeSideForm(4);
  ReleaseCurveTracer();
  ReleaseChoosers();
  ipc_set_idle_pump(nullptr, nullptr);
  // The frames go before the projects, each giving back its instrument.
  ProjectsContext::Get().addInstrumentFrame = nullptr;
  InstrumentViewsContext::Get().pauseRun = nullptr;
  InstrumentViewsContext::Get().showHelpContext = nullptr;
  m_app->m_instrumentHolder = nullptr;
  delete InstrumentHolder;
  InstrumentHolder = nullptr;
  CloseWorkspace();
  // The data module goes before the connection its record sets stand on.
  // Looked for by its type: the class has no meta-object of its own, so findChild would take
  // the first child of any kind (the window's layout) for it.
  for (QObject* child : children())
    if (auto* data = dynamic_cast<TDataModule1*>(child)) {
      delete data;
      break;
    }
  m_graphFactory.reset();
  GraphsUiContext::Get().Reset();
  GraphsContext::Get().windows = nullptr;
  GraphsContext::Get().linearizeDialog = nullptr;
  if (GraphsContext::Get().editors == m_graphWindows.get()) GraphsContext::Get().editors = nullptr;
  GraphsContext::Get().signalPlotEditors = nullptr;
  GraphsContext::Get().fourierDialog = nullptr;
  GraphsContext::Get().metaPlotDialog = nullptr;
  m_graphWindows.reset();
  m_app->m_mainForm = nullptr;
  m_app.reset();
  ProjectsContext::Get().makeSimIF = nullptr;
  ProjectsContext::Get().makeGraphDoc = nullptr;
  ProjectsContext::Get().makeInstrument = nullptr;
  ProjectsContext::Get().makeTableTemplate = nullptr;
  if (MainForm == this) MainForm = nullptr;
}

void TMainForm::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  if (!m_shown) {
    m_shown = true;
    FormShow();
  }
}

void TMainForm::FormShow() {
  shell::TApp& app = *m_app;
  std::string folder = QCoreApplication::applicationDirPath().toStdString();
  if (folder.empty() || folder.back() != '/') folder += '/';
  app.m_programDir = folder;
  app.m_helpFile = folder + "Zantrax5.hlp";
  CoreContext::Get().helpFile = app.m_helpFile;
  // Where the desktop cannot open the help page, it opens in a window of the program's own.
  platform::SetHelpPageViewer([main = QPointer<TMainForm>(this)](const std::string& page,
                                                                 const std::string& topic) {
    if (main)
      shell::ShowHelpPage(main, QString::fromStdString(page), QString::fromStdString(topic));
  });
  // GCC 12 false positive: the settings key and a constant section joined.
  ZX_GCC_STRING_COPY_FALSE_POSITIVE_BEGIN
  app.m_databasePath =
      app.m_settings.GetString(shell::SettingsSection("Settings\\Database"),
                               "PathName", folder + "Parts_final.mdb");
  ZX_GCC_STRING_COPY_FALSE_POSITIVE_END
  PageControlTabSheet->setFixedWidth(0);
  LoadSettings();
  // Before the first schematic form asks for its control.
  shell::RegisterProgramControls(folder);
  // A first start: the starter parts database becomes the database, before the first
  // schematic's control is given the database path.
  const common::StarterInstall starter =
      common::InstallStarterDatabase(folder + common::kStarterDatabaseName, app.m_databasePath);
  if (!starter.message.empty()) {
    platform::ShowMessage(starter.message, "Warning", platform::Buttons::Ok,
                          platform::Icon::Warning);
    app.m_databasePath = starter.openPath;
  }

  // The first tabbed window with its project and schematic "Circuit".
  TTabCircuitsForm* window = NewTabbedWindow();
  auto* doc = new CCktDoc;
  doc->m_setUpTitleBox = true;
  SchematicForm* form = window->AddSchematicTab(doc, "Circuit");
  if (!form || !form->m_ctl) {
    // A schematic without its control can do nothing, and its activation would fail a check:
    // the user is told why, and the program goes on without it. The form deletes the document.
    auto* made = dynamic_cast<TSchematicForm*>(form);
    const std::string why = made && !made->ControlError().empty() ? made->ControlError()
                                                                   : "No control was made.";
    if (m_app->m_activeProjectForm == window) m_app->m_activeProjectForm = nullptr;
    FreeTabbedWindow(window, false);
    // The main window as with no document: its own menu and side buttons.
    m_app->UpdateMainMenu();
    m_app->ShowEmptySideButtons();
    PageControlTabSheet->setFixedWidth(0);
    m_app->m_schematicControlError = why;
    platform::ShowMessage(kNoSchematicControl + why, "Error", platform::Buttons::Ok,
                          platform::Icon::Error);
    FinishStart(starter);
    return;
  }
  auto* project = new CCircuitProject;
  window->SetCaption("Circuit");
  project->SetTitle("Circuit");
  doc->SetTitle("Circuit");
  doc->SetFileName("Circuit.scm");
  doc->SetPathName("");
  project->AddSchematic(doc);
  app.m_workspace->AddProject(project, false);
  app.m_workspace->SetActiveProject(project, false);
  window->UpdateBlankTab(window->PageControlTC, false);
  // The schematic is the active document: its menu, tool bar page and side buttons.
  window->ChangeActiveForm(nullptr, form);
  if (QMdiSubWindow* sub = window->SubWindow()) sub->showMaximized();
  FinishStart(starter);
}

void TMainForm::FinishStart(const common::StarterInstall& starter) {
  shell::TApp& app = *m_app;
  app.SetUpdateInterval(0.5);

  // The parts database's data module, ours as a Qt child; its record sets stand closed.
  new TDataModule1(this, m_database);
  try {
    common::OpenPartsDatabase(
        m_database, starter.openPath,
        starter.readOnly ? platform::db::OpenMode::ReadOnly : platform::db::OpenMode::ReadWrite);
  } catch (const std::exception&) {
    platform::ShowMessage(kDatabaseOpenFailed, "Warning", platform::Buttons::Ok,
                          platform::Icon::Warning);
  }
  OfferCommonParts();
  // Without a connection the tree stays empty.
  shell::BuildCategoryTree(app.m_categoryTree, "root");

  LMDProgress->setText("Idle");
  PanelDisplayScale->setFixedHeight(static_cast<int>(
      std::lround(kDisplayScaleReferenceEms * QFontInfo(PanelDisplayScale->font()).pixelSize())));
  g_displayScale = static_cast<double>(PanelDisplayScale->height()) / kDisplayScaleReferenceHeight;
  // Never narrower than the holder's bar, whose captions the font may make wider than designed.
  PanelInstruments->setFixedWidth(
      std::max(static_cast<int>(std::lround(kInstrumentPanelDesignWidth * g_displayScale)),
               InstrumentHolder->minimumSizeHint().width()));
  // The frames of the start-up project start collapsed.
  InstrumentHolder->LMDSpeedButtonCollapseAllClick();

  app.RecoverAutosavedProjects(
      [](const std::string& question) {
        return platform::ShowMessage(question, "Alert", platform::Buttons::YesNo) ==
               platform::Answer::Yes;
      },
      [&app](const std::string& text) { return app.OpenProjectText(text, ""); });
}

TTabCircuitsForm* TMainForm::NewTabbedWindow() {
  auto* window = new TTabCircuitsForm;
  QMdiSubWindow* sub = MdiArea->addSubWindow(window);
  sub->setObjectName("TabCircuitsFormWindow");
  sub->showMaximized();
  m_app->m_activeProjectForm = window;
  return window;
}

bool TMainForm::FreeTabbedWindow(TTabCircuitsForm* window, bool later) {
  if (!window) return false;
  QMdiSubWindow* sub = window->SubWindow();
  const bool maximised = sub && sub->isMaximized();
  if (sub) {
    MdiArea->removeSubWindow(sub);
    if (later)
      sub->deleteLater();
    else
      delete sub;
  } else if (later) {
    window->deleteLater();
  } else {
    delete window;
  }
  return maximised;
}

void TMainForm::MaximiseWindowInUse() {
  if (m_closing) return;
  QMdiSubWindow* sub = nullptr;
  if (auto* inUse = dynamic_cast<TTabCircuitsForm*>(m_app->m_activeProjectForm))
    sub = inUse->SubWindow();
  if (!sub) {
    const std::vector<TTabCircuitsForm*> left = TabbedWindows();
    if (!left.empty()) sub = left.back()->SubWindow();
  }
  if (sub && !sub->isMaximized()) sub->showMaximized();
}

std::vector<TTabCircuitsForm*> TMainForm::TabbedWindows() const {
  std::vector<TTabCircuitsForm*> windows;
  for (QMdiSubWindow* sub : MdiArea->subWindowList(QMdiArea::CreationOrder))
    if (auto* w = dynamic_cast<TTabCircuitsForm*>(sub->widget())) windows.push_back(w);
  return windows;
}

SchematicForm* TMainForm::NewSchematicForm(CCktDoc* document) {
  // The window in use shows it, or a new one when there is none.
  auto* window = dynamic_cast<TTabCircuitsForm*>(m_app->m_activeProjectForm);
  if (!window) window = NewTabbedWindow();
  const std::string title = document ? std::string(document->GetTitle()) : std::string();
  return window->AddSchematicTab(document, title);
}

SchematicForm* TMainForm::CurrentSchematicForm() const { return m_app->GetActiveSchematicForm(); }

void TMainForm::RefreshSchematicCaptions() {
  for (TTabCircuitsForm* window : TabbedWindows())
    for (TPageControl* pane : window->Panes())
      for (int i = 1; i < pane->count(); ++i)
        if (SchematicForm* form = window->FindSchematicForm(pane->Sheet(i)))
          if (CCktDoc* doc = form->m_document)
            pane->Sheet(i)->SetCaption(QString::fromStdString(std::string(doc->GetTitle())));
}

void TMainForm::ShowUpdateInterval(double seconds) {
  TInputVFrameUpdate->setText(QString::number(seconds));
  m_updateEntryText = TInputVFrameUpdate->text();
}

void TMainForm::ShowStepCeiling(double seconds) {
  InputVFrameStep->setText(QString::number(seconds));
  m_stepEntryText = InputVFrameStep->text();
}

void TMainForm::EnableAutoSaveTimer() {
  // A period of 0 minutes never fires: a Qt timer of interval 0 would fire at every pass.
  if (TimerAutoSave->interval() > 0) TimerAutoSave->start();
}

void TMainForm::OnIdleWork() {
  shell::TApp& app = *m_app;
  app.m_schematicJobs.RunIdleJobs();
  if (app.m_stepPending) {
    if (onStep) onStep();
    app.m_stepPending = false;
    app.m_runAfterStepPending = true;
  } else if (app.m_runAfterStepPending) {
    if (onGo) onGo();
    app.m_runAfterStepPending = false;
  } else if (app.m_autoSaveRequested) {
    app.AutoSaveProjects();
  }
}

void TMainForm::TimerDisplayResults() {
  double ms = std::trunc(m_app->m_updateInterval * 1000.0);
  TimerDisplay->setInterval(ms < 1 ? 1 : static_cast<int>(ms));
  MovePendingTabs();
  CCircuitWorkspace* workspace = m_app->GetWorkspace();
  CCircuitProject* project = workspace ? workspace->GetActiveProject() : nullptr;
  if (!project) return;
  project->PurgeClosedInstruments();
  CloseFinishedTestsPanel();
  // A run in step, walk or go mode shows its values at each tick: a final pass, as the
  // schematics' meters push their readings only then (a go run has no other until it ends).
  const int mode = project->m_controlMode;
  if (m_app->LiveSessionExists() && m_app->IsSimulating() && mode >= 2 && mode <= 4)
    project->RefreshResultViews(true);
}

void TMainForm::SetProgressCaption(std::string_view text) {
  LMDProgress->setText(QString::fromStdString(std::string(text)));
}

void TMainForm::ShowInstrumentButtons(bool shown) {
  for (QToolButton* button : {LMDSpeedButtonInstruments}) {
    button->setEnabled(shown);
    button->setVisible(shown);
  }
}

void TMainForm::SetInstrumentPanelVisible(bool visible) {
  PanelInstruments->setVisible(visible);
  // The View menus' item says what it will do next, however the panel came or went.
  const QString caption = visible ? shell::kHideInstrumentsCaption : shell::kShowInstrumentsCaption;
  for (const char* name :
       {"ShowInstruments", "ShowInstruments2", "ShowInstruments3", "ShowInstruments4"})
    for (QAction* item : findChildren<QAction*>(name)) item->setText(caption);
}

bool TMainForm::InstrumentPanelVisible() const { return !PanelInstruments->isHidden(); }

void TMainForm::EnableRunButtons() {
  Go->setEnabled(true);
  ButtonStep->setEnabled(true);
  ButtonWalk->setEnabled(true);
}

void TMainForm::ArmDisplayTimer() {
  TimerDisplayResults();
  TimerDisplay->start();
}

void TMainForm::ShowRunButtons(shell::RunButtons set) {
  using shell::RunButtons;
  const bool startable = set == RunButtons::Idle || set == RunButtons::Paused;
  Pause->setEnabled(set == RunButtons::Running);
  Reset->setEnabled(set == RunButtons::Running || set == RunButtons::Paused);
  Go->setEnabled(startable);
  ButtonStep->setEnabled(startable);
  ButtonWalk->setEnabled(startable);
  if (set == RunButtons::Idle) LMDProgress->setText("Idle");
  InputVFrameStep->setEnabled(set != RunButtons::Disabled);
}

CCircuitProject* TMainForm::ActiveProject() const {
  return m_app->m_workspace ? m_app->m_workspace->GetActiveProject() : nullptr;
}

namespace {
// The entry's number with its multiplier ("10u", "0.5"). Anything else is refused with a
// message and the entry shows the text it last accepted again.
std::optional<shell::EntryReading> AcceptEntry(QLineEdit* entry, QString& accepted) {
  shell::EntryReading reading = shell::ReadEntryNumber(entry->text().toStdString());
  if (!reading.value) {
    // Put back first: the message takes the focus, which finishes the edit once more.
    entry->setText(accepted);
    platform::ShowMessage(reading.refusal, "Error", platform::Buttons::Ok, platform::Icon::Error);
    return std::nullopt;
  }
  accepted = entry->text().trimmed();
  return reading;
}
}  // namespace

void TMainForm::InputVFrameStepEnterClick() {
  // Leaving the edit finishes it too, also while the window is being destroyed.
  if (m_closing || !m_app) return;
  const std::optional<shell::EntryReading> entry = AcceptEntry(InputVFrameStep, m_stepEntryText);
  if (!entry) return;
  m_app->m_stepCeiling = *entry->value;
  CCircuitProject* project = ActiveProject();
  if (auto* simIF =
          project ? dynamic_cast<CircuitProjectSimIF*>(project->GetProjectSimIF()) : nullptr)
    simIF->RunSetup().SetStepParameters(*entry->value, entry->spiceText);
}

void TMainForm::TInputVFrameUpdateEnterClick() {
  if (m_closing || !m_app) return;
  if (const std::optional<shell::EntryReading> entry =
          AcceptEntry(TInputVFrameUpdate, m_updateEntryText))
    m_app->SetUpdateInterval(*entry->value);
}

void TMainForm::ApplyStepCeiling(CCircuitProject* project) {
  auto* simIF = project ? dynamic_cast<CircuitProjectSimIF*>(project->GetProjectSimIF()) : nullptr;
  if (!simIF) return;
  // Text still being edited is accepted or refused first; a run never takes a refused one.
  if (InputVFrameStep->text().trimmed() != m_stepEntryText)
    AcceptEntry(InputVFrameStep, m_stepEntryText);
  const shell::EntryReading entry = shell::ReadEntryNumber(m_stepEntryText.toStdString());
  if (entry.value) simIF->RunSetup().SetStepParameters(*entry.value, entry.spiceText);
  simIF->RunSetup().CheckStepCeiling();
}

void TMainForm::PrepareRun(CCircuitProject* project) {
  if (!project) return;
  // The instruments' nodes first (a project read before its parts were wired leaves them
  // empty); a netlist project has none to set.
  if (project->HasSchematics()) project->ReapplyInstrumentNodes();
  // A paused run goes on with the settings it started with.
  if (project->m_pausedRun || project->m_pausedSweep || project->m_pausedMonteCarlo) return;
  ApplyStepCeiling(project);
  if (auto* simIF = dynamic_cast<CircuitProjectSimIF*>(project->GetProjectSimIF()))
    simIF->RunSetup().UpdateSamplePeriod();
}

namespace {
constexpr char kEmptyCircuit[] = "The circuit is empty: place parts on the schematic, then run it.";
}  // namespace

bool TMainForm::RefuseEmptyCircuit(CCircuitProject* project) {
  if (!project || !project->HasSchematics() || project->GetNetlistDocument()) return false;
  if (project->m_pausedRun || project->m_pausedSweep || project->m_pausedMonteCarlo) return false;
  for (CCktDoc* doc : project->m_schematics) {
    // A schematic whose control is not made yet may hold parts: the run finds out.
    SchematicControl* ctl = doc ? doc->Ctl() : nullptr;
    if (!ctl || ctl->GetPartsListCount() > 0) return false;
  }
  m_app->ShowIdleState();
  platform::ShowMessage(kEmptyCircuit, "Simulate", platform::Buttons::Ok,
                        platform::Icon::Information);
  return true;
}

void TMainForm::GoClick() {
  CCircuitProject* project = ActiveProject();
  const bool schematics = project && project->HasSchematics();
  if (!schematics && !(project && project->GetNetlistDocument())) {
    m_app->ShowIdleState();
    return;
  }
  if (RefuseEmptyCircuit(project)) return;
  project->m_stopRequested = false;
  m_app->SetAmmeterOfferPending(true);
  m_app->ShowRunningState();
  ArmDisplayTimer();
  PrepareRun(project);
  project->RunSimulation(schematics);
}

void TMainForm::ButtonStepClick() {
  CCircuitProject* project = ActiveProject();
  if (!project || (!project->HasSchematics() && !project->GetNetlistDocument())) {
    Go->setEnabled(false);
    ButtonStep->setEnabled(false);
    ButtonWalk->setEnabled(false);
    return;
  }
  if (RefuseEmptyCircuit(project)) return;
  project->m_stopRequested = false;
  m_app->SetAmmeterOfferPending(true);
  m_app->ShowRunningState();
  ArmDisplayTimer();
  PrepareRun(project);
  project->Step(true);
}

void TMainForm::RunBatchClick() {
  CCircuitProject* project = ActiveProject();
  if (!project || !project->HasSchematics()) return;
  auto* simIF = dynamic_cast<CircuitProjectSimIF*>(project->GetProjectSimIF());
  if (!simIF) return;
  // A batch with nothing to run would start nothing and say nothing.
  if (!simIF->HasEnabledAnalyses()) {
    platform::ShowMessage(kNoAnalysisEnabled, "Run Test Batch", platform::Buttons::Ok,
                          platform::Icon::Information);
    return;
  }
  if (RefuseEmptyCircuit(project)) return;
  ArmDisplayTimer();
  simIF->m_batchTexts.clear();
  simIF->RunEnabledSimulations();
}

void TMainForm::EnableWalkTimer() { TimerWalk->start(); }

void TMainForm::ButtonWalkClick() {
  CCircuitProject* project = ActiveProject();
  if (!project || (!project->HasSchematics() && !project->GetNetlistDocument())) {
    Go->setEnabled(false);
    ButtonStep->setEnabled(false);
    ButtonWalk->setEnabled(false);
    return;
  }
  project->m_stopRequested = false;
  m_app->SetAmmeterOfferPending(true);
  m_app->ShowRunningState();
  TimerWalk->setInterval(1);
  ArmDisplayTimer();
  PrepareRun(project);
  project->m_walkCountdown = 0;
  project->m_controlMode = 3;
  TimerWalk->start();
  if (projectWalk) projectWalk(project, true);
}

void TMainForm::TimerWalkTimer() {
  CCircuitProject* project = m_app->m_workspace ? m_app->m_workspace->GetActiveProject() : nullptr;
  shell::LiveRunControl* run = m_app->m_liveRun;
  if (!project || project->m_controlMode != 3 || project->m_stopRequested || !run ||
      run->Project() != project)
    return;
  TimerWalk->setInterval(1);
  if (project->m_walkCountdown == 0) {
    if (project->GetRunState() == 0) run->Pause();
    project->m_controlMode = 3;
    if (ProjectSimIF* simIF = project->GetProjectSimIF()) simIF->SetInteractiveRun(true);
    project->m_walkCountdown = project->m_walkTicks;
    run->UpdateRunControls();
  } else {
    --project->m_walkCountdown;
    if (project->m_walkCountdown <= 1 && project->GetRunState() != 0) {
      project->m_walkCountdown = 0;
      if (project->m_stopRequested) return;
      if (projectWalk) projectWalk(project, false);
    } else if (project->GetRunState() == 0) {
      project->m_walkCountdown = 0;
    }
  }
  TimerWalk->start();
}

void TMainForm::PauseClick() {
  shell::LiveRunControl* run = m_app->m_liveRun;
  CCircuitProject* project = m_app->m_workspace ? m_app->m_workspace->GetActiveProject() : nullptr;
  if (!run || run->Ended() || !project) return;
  project->m_stopRequested = true;
  run->Pause();
  m_app->ShowPausedState();
  TimerDisplay->stop();
  TimerWalk->stop();
}

void TMainForm::ResetClick() {
  if (CCircuitProject* project =
          m_app->m_workspace ? m_app->m_workspace->GetActiveProject() : nullptr) {
    project->m_stopRequested = true;
    TimerWalk->stop();
    if (shell::LiveRunControl* run = m_app->m_liveRun) run->Stop();
    project->SetRunState(2);
    project->m_controlMode = 0;
    // A paused sweep or Monte Carlo series ends as a reset during it does: results finished,
    // its values put back.
    if (project->m_pausedSweep || project->m_pausedMonteCarlo)
      if (auto* simIF = dynamic_cast<CircuitProjectSimIF*>(project->GetProjectSimIF()))
        simIF->EndPausedSweep();
    // A walk's live run ends here: its results are discarded.
    if (ProjectSimIF* simIF = project->GetProjectSimIF(); simIF && simIF->IsInteractiveRun())
      simIF->EndInteractiveRun();
    // The schematic shows no value of the run that ended; the display switches stay.
    project->ResetSchematicDisplays();
  }
  TimerDisplay->stop();
  TimerWalk->stop();
  m_app->ShowIdleState();
}

void TMainForm::TimerAutoSaveTimer() {
  if (m_app->m_autoSaveEnabled) m_app->m_autoSaveRequested = true;
  TimerAutoSave->stop();
}

bool TMainForm::AskToSaveProject(CCircuitProject& project) {
  if (!project.HasUnsavedChanges()) return true;
  std::string text = "Circuit Project '" + std::string(project.GetTitle()) +
                     "' has been modified.  Save Changes to project?";
  switch (platform::ShowMessage(text, "Confirm", platform::Buttons::YesNoCancel,
                                platform::Icon::Question)) {
    case platform::Answer::Yes:
      project.Save(false);
      // A save cancelled in its dialog or failed on the disk leaves the changes unsaved.
      return !project.HasUnsavedChanges();
    case platform::Answer::Cancel:
      return false;
    default:
      return true;
  }
}

bool TMainForm::SaveModifiedProjects() {
  CCircuitWorkspace* ws = m_app->m_workspace;
  if (!ws) return true;
  for (int i = 0; i < ws->GetProjectCount(); ++i)
    if (!AskToSaveProject(*ws->GetProject(i))) return false;
  return true;
}

void TMainForm::CloseWorkspace() {
  if (m_closedWorkspace || !m_app || !m_app->m_workspace) return;
  m_closedWorkspace = true;
  m_app->StopLiveSession();
  m_app->m_workspace->CloseAllProjects();
}

bool TMainForm::ExitApp() {
  SaveSettings();
  if (m_app->m_liveRun) {
    ResetClick();
    if (m_app->m_liveRun && !m_app->m_liveRun->Ended() && m_app->m_liveRun->Project() &&
        m_app->m_liveRun->Project()->GetRunState() != 2) {
      platform::Alert(
          "Can't close form while the simulator is running or paused.  Reset the simulator and try "
          "again.");
      return false;
    }
  }
  if (!SaveModifiedProjects()) return false;
  CloseWorkspace();
  QCoreApplication::quit();
  return true;
}

void TMainForm::closeEvent(QCloseEvent* event) {
  if (!m_closedWorkspace) SaveSettings();
  if (!m_closedWorkspace && !SaveModifiedProjects()) {
    event->ignore();
    return;
  }
  CloseWorkspace();
  event->accept();
}

}  // namespace zantrax
