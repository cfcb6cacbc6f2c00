// The side panel beside the side buttons: each button opens the panel at its page's width,
// records its tag for the active project and document and makes the page's tool form through
// the page's factory when it does not exist; "Hide" closes the panel. Opening another page or
// hiding frees the tool forms that may be freed. The instrument button shows or hides the
// active project's instruments.
#include <QButtonGroup>
#include <QLabel>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

#include "AnimationPage.h"
#include "BehaviorRestore.h"
#include "CircuitValuesForm.h"
#include "EditGraphForm.h"
#include "ShellDialogs.h"
#include "MainFormUnit.h"
#include "Schematic_Graph.h"
#include "SchematicEvents.h"
#include "SidePages.h"
#include "WorkspaceForm.h"
#include "appClass.h"
#include "platform/Messages.h"
#include "zantrax/grapheditors/EditPlotsForm.h"
#include "zantrax/grapheditors/PlotLegendForm.h"
#include "zantrax/graphs/ui/GraphWindow.h"
#include "zantrax/graphs/ui/TableWindow.h"
#include "zantrax/instrument_views/EmbeddedVis.h"
#include "zantrax/projects/AppServices.h"
#include "zantrax/projects/CircuitProject.h"
#include "zantrax/projects/CircuitWorkspace.h"
#include "zantrax/partspanel/SelectParts2.h"
#include "zantrax/testspanel/TestsFormNew.h"
#include "zantrax/wizards/WizardForm.h"

namespace zantrax {

namespace {

// One row per side button. The handler name is the key the page's click command is registered and
// run under, and a null sheet marks a button that has no page, which is the case for Hide alone.
struct SidePage {
  QToolButton* TMainForm::*button;
  int tag;
  int width;  // at a display scale of 1
  const char* handler;
  const char* sheet;
  const char* display;
  const char* caption;
};

// The nine rows with a page come first and Hide comes last. PageIndex searches only the first
// kPageCount rows and its result also indexes m_sideSlots, so a new page belongs before Hide, with
// kPageCount raised to match.
constexpr SidePage kSidePages[] = {
    {&TMainForm::LMDSpeedButtonParts, 0, 179, "LMDSpeedButtonPartsClick", "TabSheetParts",
     "LMDFormDisplayParts", "Add Part"},
    {&TMainForm::LMDSpeedButtonCircuit, 1, 213, "LMDSpeedButtonCircuitClick",
     "TabSheetCircuitValues", "LMDFormDisplayParameters", "Parameters"},
    {&TMainForm::LMDSpeedButtonTests, 4, 152, "LMDSpeedButtonTestsClick", "TabSheetTests",
     "LMDFormDisplayTests", "Tests"},
    {&TMainForm::LMDSpeedButtonGraphEdit, 5, 250, "LMDSpeedButtonGraphEditClick",
     "TabSheetEditGraph", "LMDFormDisplayEditGraph", "Edit Graph"},
    {&TMainForm::LMDSpeedButtonWizard, 7, 240, "LMDSpeedButtonWizardClick", "TabSheetWizard1",
     "LMDFormDisplayWiz", "Wizards"},
    {&TMainForm::LMDSpeedButtonWorkspace, 8, 180, "LMDSpeedButtonWorkspaceClick",
     "TabSheetWorkspace", "LMDFormDisplayWorkspace", "Workspace"},
    {&TMainForm::LMDSpeedButtonLegend, 9, 230, "LMDSpeedButtonLegendClick", "TabSheetChartLegend",
     "LMDFormDisplayChartLegend", "Legend"},
    {&TMainForm::btnEditPlots, 10, 238, "btnEditPlotsClick", "TabSheetEditPlots",
     "LMDFormDisplayEditPlots", "Edit Plots"},
    {&TMainForm::LMDSpeedButtonVis, 11, 200, "LMDSpeedButtonVisClick", "TabSheetVis",
     "LMDFormDisplayVis", "Animation"},
    {&TMainForm::LMDSpeedButtonHide, 12, 0, "LMDSpeedButtonHideClick", nullptr, nullptr, "Hide"},
};

// The tests panel's page while it shows an analysis's settings.
constexpr int kWideTestsWidth = 230;

constexpr int kPageCount = 9;

// Turns a tag into a row of kSidePages, which is also the slot number: tag 4 gives 2 and tag 11
// gives 8. Hide's tag 12 and unknown tags give -1, which callers must test before they cast the
// index to an unsigned type.
int PageIndex(int tag) {
  for (int i = 0; i < kPageCount; ++i)
    if (kSidePages[i].tag == tag) return i;
  return -1;
}

// Cuts the fraction off instead of rounding: the parts page's 179 at a scale of 1.25 is 223.75 and
// becomes 223.
int Scaled(int width) { return static_cast<int>(std::trunc(width * g_displayScale)); }

}  // namespace

// Builds one tab per page, registers the click commands and fills in the factories. It adds a
// button group and the tabs each time it runs, so it is meant to run once per window, after the
// side buttons and the page control exist.
void TMainForm::InstallSidePanelHandlers() {
  auto* group = new QButtonGroup(this);
  group->setExclusive(true);
  PageControlTabSheet->tabBar()->hide();
  for (const SidePage& page : kSidePages) {
    QToolButton* button = this->*page.button;
    button->setCheckable(true);
    // The button's Tag: its page's code, which a page's form may change (the wizards do).
    button->setProperty("Tag", page.tag);
    // The group is exclusive, so checking one button unchecks the others; the code that opens or
    // hides a page therefore only checks its own button.
    group->addButton(button);
    // The command keeps its own copy of the tag. A later change of the button's Tag property does
    // not alter which page the button opens.
    const int tag = page.tag;
    if (tag == kHideTag)
      SetMenuHandler(page.handler, [this] { LMDSpeedButtonHideClick(); });
    else
      SetMenuHandler(page.handler, [this, tag] { OpenSidePage(tag); });
    // A click runs the registered command by name instead of calling the method, so buttons, menus
    // and ShowSidePanel share one path. The name is copied into the lambda as a string.
    connect(button, &QToolButton::clicked, this,
            [this, handler = std::string(page.handler)] { RunMenuHandler(handler); });
    // Hide stops here: it has no sheet, and PageIndex would give -1 for its tag, which must not
    // reach the slot array below.
    if (!page.sheet) continue;
    // The page and its form display; an empty page shows the page's caption.
    auto* sheet = new QWidget(PageControlTabSheet);
    sheet->setObjectName(page.sheet);
    auto* column = new QVBoxLayout(sheet);
    column->setContentsMargins(0, 0, 0, 0);
    auto* caption = new QLabel(page.caption, sheet);
    caption->setObjectName(QString(page.sheet) + "Caption");
    caption->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    column->addWidget(caption);
    auto* display = new QWidget(sheet);
    display->setObjectName(page.display);
    auto* inner = new QVBoxLayout(display);
    inner->setContentsMargins(0, 0, 0, 0);
    column->addWidget(display, 1);
    PageControlTabSheet->addTab(sheet, page.caption);
    // The slot keeps the three widgets that MakeSideForm and FreeSideForm work on: the form goes
    // into the display, and the caption is visible only while there is no form.
    SideSlot& slot = m_sideSlots[static_cast<std::size_t>(PageIndex(tag))];
    slot.sheet = sheet;
    slot.display = display;
    slot.caption = caption;
  }
  LMDSpeedButtonHide->setChecked(true);
  SetMenuHandler("LMDSpeedButtonInstrumentsClick", [this] { LMDSpeedButtonInstrumentsClick(); });
  // The schematic page's tool button and the View menus' "Show/Hide Instruments" items are the
  // side button's twins.
  for (const char* twin :
       {"HideInstrumentsClick", "ShowInstrumentsClick", "LMDSpeedButtonInstruments2Click"})
    SetMenuHandler(twin, [this] { LMDSpeedButtonInstrumentsClick(); });
  connect(LMDSpeedButtonInstruments, &QToolButton::clicked, this,
          [this] { RunMenuHandler("LMDSpeedButtonInstrumentsClick"); });

  // The program's own tool forms: the workspace tree and the circuit values panel, which the
  // projects fill while its page is open; it holds no work of its own and stays.
  sideToolFactories.workspace = [this] { return std::make_unique<TWorkspaceForm>(this); };
  sideToolFactories.parameters = [] { return std::make_unique<TFormParameters>(); };
  // The graph editor's "X" is this window's Hide.
  sideToolFactories.graphEditor = [this, main = QPointer<TMainForm>(this)] {
    auto editor = std::make_unique<TFormEditGraph>(*m_app);
    // The editor holds the window through a QPointer, which turns null when the window is
    // destroyed, so a late close does nothing. The hosts of the other forms below use the same
    // guard.
    editor->onClose = [main] {
      if (main) main->RunMenuHandler("LMDSpeedButtonHideClick");
    };
    return editor;
  };
  sideToolFactories.animation = [this] { return std::make_unique<AnimationPage>(*this); };
  // The wizard chooser sets the "Wizards" button's Tag; its "X" is this window's Hide.
  sideToolFactories.wizards = [main = QPointer<TMainForm>(this)] {
    WizardsHost host;
    // Only the button's Tag property changes here; the open page and m_sideTag stay as they are.
    host.setWizardButtonTag = [main](int tag) {
      if (main) main->LMDSpeedButtonWizard->setProperty("Tag", tag);
    };
    host.hideSidePanel = [main] {
      if (main) main->RunMenuHandler("LMDSpeedButtonHideClick");
    };
    return std::make_unique<TFormWizards>(std::move(host));
  };
  // The plots editor and the legend follow the application's active child form; their "X" is
  // this window's Hide.
  auto graphSideHost = [main = QPointer<TMainForm>(this)] {
    GraphSideFormHost host;
    // Looked up at each call and not stored, so the form gets the window that is active at that
    // moment, or null when there is none.
    host.activeForm = [main]() -> CWindow* {
      return main && main->m_app ? main->m_app->GetActiveForm() : nullptr;
    };
    host.hideSidePanel = [main] {
      if (main) main->RunMenuHandler("LMDSpeedButtonHideClick");
    };
    host.chooseColor = [](ColorRef color) { return shell::GetDialogs().ChooseColor(color); };
    host.savePlotColors = [main] {
      std::string error;
      if (main && main->m_app && !main->m_app->SavePlotColors(&error))
        platform::ShowMessage("The plot colors could not be saved: " + error, "Error",
                              platform::Buttons::Ok, platform::Icon::Error);
    };
    return host;
  };
  // Each new form gets a host of its own, built when the form is made.
  sideToolFactories.plotsEditor = [graphSideHost] {
    return std::make_unique<TEditPlotsForm>(graphSideHost());
  };
  sideToolFactories.legend = [graphSideHost] {
    return std::make_unique<TFormPlotLegend>(graphSideHost());
  };
  // The parts panel reaches this window's place commands and its Hide by name.
  sideToolFactories.parts = [main = QPointer<TMainForm>(this)] {
    // This context is shared, not owned by the form. Its callbacks are set before the panel is
    // constructed and are set again each time the factory runs.
    PartsPanelContext& context = PartsPanelContext::Get();
    context.runMainWindowCommand = [main](std::string_view handler) {
      if (main) main->RunMenuHandler(handler);
    };
    context.hideSidePanel = [main] {
      if (main) main->RunMenuHandler("LMDSpeedButtonHideClick");
    };
    return std::make_unique<TFormSelectParts2>();
  };
  // The tests panel; it reaches this window's side page, Hide, step-ceiling entry, display
  // timer and run controls through its host.
  sideToolFactories.tests = [main = QPointer<TMainForm>(this)] {
    TestsPanelHost host;
    host.setSidePageWidth = [main](int pixels) {
      if (!main) return;
      // The width is taken as ready pixels; Scaled is not applied on this path, unlike in
      // OpenSidePage.
      main->PageControlTabSheet->setFixedWidth(pixels);
      main->PageControlTabSheet->update();
      main->Panel7->update();
    };
    host.hideSidePanel = [main] {
      if (main) main->RunMenuHandler("LMDSpeedButtonHideClick");
    };
    host.showStepCeiling = [main](const QString& text) {
      if (main) main->InputVFrameStep->setText(text);
    };
    host.displayTimerOn = [main](bool withUpdateInterval) {
      if (!main) return;
      if (withUpdateInterval) {
        // Converts seconds to whole milliseconds with a minimum of 1: 0.25 gives 250, while 0.0004
        // gives 0.4, is cut to 0 and becomes 1. Without the minimum, a QTimer interval of 0 would
        // fire on every pass of the event loop.
        const double ms = std::trunc(main->app().m_updateInterval * 1000.0);
        main->TimerDisplay->setInterval(ms < 1 ? 1 : static_cast<int>(ms));
      }
      main->TimerDisplay->start();
    };
    host.hideUponRun = [main] { return main && main->app().m_hideTestsFormUponRun; };
    host.sessionRunning = [main] { return main && main->app().HasLiveSession(); };
    host.showIdleState = [main] {
      if (main) main->app().ShowIdleState();
    };
    host.refuseEmptyCircuit = [main](CCircuitProject& project) {
      return main && main->RefuseEmptyCircuit(&project);
    };
    // The sweep set-up's "&Add New Model": the chooser offers models of the original's kind;
    // the restored original goes when the handle does.
    host.chooseModelLike = [main](const std::string& original) -> std::string {
      // An empty name is the answer when the window is gone.
      if (!main) return {};
      const BehaviorHandle behavior = shell::RestoreBehaviorByName(&main->m_database, original);
      return shell::SelectModelForBehavior(&main->m_database, behavior.get());
    };
    return std::make_unique<TTestsFormNew>(std::move(host));
  };
  // Records the project, then lets it read the boxes of the given panel by making that panel the
  // context's current one for the length of the call.
  panelHandOver.analysisSelection = [this](CCircuitProject& project, TestsPanelForm& panel) {
    panelHandOver.analysisSelections.push_back(&project);
    // The project reads the boxes of the panel that hands them over.
    ProjectsContext& context = ProjectsContext::Get();
    TestsPanel* before = context.testsPanel;
    context.testsPanel = &panel;
    project.TakeAnalysisSelection();
    // The former panel is put back, so a hand-over from one panel does not change which panel the
    // projects use afterwards.
    context.testsPanel = before;
  };
  panelHandOver.displayOptions = [this](CCircuitProject& project, AnimationForm&) {
    panelHandOver.displayOptionsTaken.push_back(&project);
    project.TakeDisplayOptions();
  };
  // This comes last because it needs the slots and the parameters factory set above. Making the
  // form now gives the projects a circuit values panel to fill before the user has opened its
  // page.
  MakeSideForm(kCircuitTag);
}

// Null for Hide, for an unknown tag and for a page whose form has not been made or has been freed,
// so callers can cast the result and test once.
SideToolForm* TMainForm::SideForm(int tag) const {
  const int index = PageIndex(tag);
  return index < 0 ? nullptr : m_sideSlots[static_cast<std::size_t>(index)].form.data();
}

QWidget* TMainForm::SidePageSheet(int tag) const {
  const int index = PageIndex(tag);
  return index < 0 ? nullptr : m_sideSlots[static_cast<std::size_t>(index)].sheet;
}

// Returns true only when this call made the form. An existing form, a missing factory, a factory
// that returns null and the animation page without a project all give false; OpenSidePage uses the
// answer to tell a new form from a reused one.
bool TMainForm::MakeSideForm(int tag) {
  const int index = PageIndex(tag);
  if (index < 0) return false;
  SideSlot& slot = m_sideSlots[static_cast<std::size_t>(index)];
  if (slot.form) return false;
  // Nothing is made for the animation page without an active project.
  if (tag == 11 && !ActiveProject()) return false;
  std::unique_ptr<SideToolForm> made;
  // Every factory is tested before its call, because calling an empty std::function throws.
  switch (tag) {
    case 0:
      if (sideToolFactories.parts) made = sideToolFactories.parts();
      break;
    case 1:
      if (sideToolFactories.parameters) made = sideToolFactories.parameters();
      break;
    case 4:
      if (sideToolFactories.tests) made = sideToolFactories.tests();
      break;
    case 5:
      if (sideToolFactories.graphEditor) made = sideToolFactories.graphEditor();
      break;
    case 7:
      if (sideToolFactories.wizards) made = sideToolFactories.wizards();
      break;
    case 8:
      if (sideToolFactories.workspace) made = sideToolFactories.workspace();
      break;
    case 9:
      if (sideToolFactories.legend) made = sideToolFactories.legend();
      break;
    case 10:
      if (sideToolFactories.plotsEditor) made = sideToolFactories.plotsEditor();
      break;
    case 11:
      if (sideToolFactories.animation) made = sideToolFactories.animation();
      break;
    default:
      break;
  }
  if (!made) return false;
  // The page's own step runs on creation before the form is added.
  if (auto* tests = dynamic_cast<TestsPanelForm*>(made.get())) {
    // A new tests panel starts with its set-up pane closed and bound to the active project, which
    // may be null; the selection is shown only when there is one.
    tests->m_setupPaneOpen = false;
    CCircuitProject* project = ActiveProject();
    tests->m_project = project;
    if (project) tests->ShowAnalysisSelection(*project);
  } else if (auto* animation = dynamic_cast<AnimationForm*>(made.get())) {
    animation->m_loading = true;
    // The project can be dereferenced here because the animation page was turned away above when
    // none is active.
    animation->ShowDisplayOptions(*ActiveProject());
    animation->m_loading = false;
  }
  // Ownership passes from the unique_ptr to the Qt parent set on the next line. FreeSideForm later
  // deletes the form explicitly.
  SideToolForm* form = made.release();
  form->setParent(slot.display);
  slot.display->layout()->addWidget(form);
  // Needed because setParent hides a widget, even one that was visible before.
  form->show();
  slot.form = form;
  slot.caption->hide();
  if (auto* tests = dynamic_cast<TestsPanelForm*>(form)) {
    // The projects show and take their analysis selection in this panel while it lives.
    TestsPanel* panel = tests;
    ProjectsContext::Get().testsPanel = panel;
    if (m_app) m_app->SetTestsForm(tests);
    // QObject emits destroyed from its own destructor, when the derived parts of the form are
    // already gone. The handler therefore only compares addresses taken beforehand, and it clears
    // an entry only if it still names this form, so a newer panel stays registered.
    connect(tests, &QObject::destroyed, [panel, tests, app = m_app.get()] {
      ProjectsContext& c = ProjectsContext::Get();
      if (c.testsPanel == panel) c.testsPanel = nullptr;
      if (app && app->GetTestsForm() == tests) app->SetTestsForm(nullptr);
    });
  }
  if (auto* values = dynamic_cast<TFormParameters*>(form)) {
    // The projects fill this panel while its page is open.
    ProjectsContext& context = ProjectsContext::Get();
    context.circuitValuesPanel = values;
    // Hiding the panel sets its width to 0 but leaves the current tab as it was, so both the width
    // and the tab must be tested to know that the page is visible.
    context.circuitValuesPageActive = [this, sheet = slot.sheet] {
      return PageControlTabSheet->width() > 0 && PageControlTabSheet->currentWidget() == sheet;
    };
    connect(values, &QObject::destroyed, [values] {
      ProjectsContext& c = ProjectsContext::Get();
      if (c.circuitValuesPanel != values) return;
      c.circuitValuesPanel = nullptr;
      c.circuitValuesPageActive = nullptr;
    });
  }
  return true;
}

// Deletes the form without looking at m_mayBeFreed and without handing its state over; both are
// the caller's part. Afterwards the page shows its caption again.
void TMainForm::FreeSideForm(int tag) {
  const int index = PageIndex(tag);
  if (index < 0) return;
  SideSlot& slot = m_sideSlots[static_cast<std::size_t>(index)];
  if (!slot.form) return;
  SideToolForm* form = slot.form.data();
  // Cleared before the delete, so that code running from the form's destruction finds no form in
  // the slot.
  slot.form = nullptr;
  slot.display->layout()->removeWidget(form);
  delete form;
  slot.caption->show();
}

// Opens the page in a fixed order: free the forms of the page left behind, set width and tag,
// record the tag, make the form, then bring it up to date. The last step also runs for a form that
// already existed, since the active window may have changed meanwhile.
void TMainForm::OpenSidePage(int tag) {
  const int index = PageIndex(tag);
  if (index < 0) return;
  const SidePage& page = kSidePages[index];
  SideSlot& slot = m_sideSlots[static_cast<std::size_t>(index)];
  (this->*page.button)->setChecked(true);
  // Runs only when another page was open. Reopening the same page keeps its form, and after Hide
  // the forms have already been dealt with. It must precede MakeSideForm, or the new form could be
  // freed at once.
  if (m_sideTag != tag && m_sideTag != kHideTag && m_sideTag >= 0) CloseSidePanelForms();
  m_sideTag = tag;
  PageControlTabSheet->setCurrentWidget(slot.sheet);
  int width = page.width;
  // This looks at a form that already exists, as a new one is made only further down. At a scale
  // of 1 a tests panel showing analysis settings gets 230 instead of 152.
  if (auto* tests = dynamic_cast<TestsPanelForm*>(slot.form.data());
      tests && tests->ShowsAnalysisSettings())
    width = kWideTestsWidth;
  PageControlTabSheet->setFixedWidth(Scaled(width));
  PageControlTabSheet->update();
  Panel7->update();
  CCircuitProject* project = ActiveProject();
  // The tag is kept on both the project and the active document, so that each has its own record
  // of the page last opened.
  if (m_app) {
    if (project) project->m_activePanel = static_cast<std::int16_t>(tag);
    if (CDocument* doc = AppActiveDocument()) doc->m_sidePanelTag = tag;
  }
  const bool created = MakeSideForm(tag);
  SideToolForm* form = slot.form.data();
  // Without an application both pointers are null, as dynamic_cast of null gives null, and the
  // graph branches below are skipped.
  CWindow* active = m_app ? m_app->GetActiveForm() : nullptr;
  auto* graph = dynamic_cast<GraphWindow*>(active);
  switch (tag) {
    case 0:
      if (auto* browser = dynamic_cast<PartBrowserForm*>(form)) {
        browser->SetPaletteEntries(m_app->m_paletteEntries);
        if (SchematicForm* schematic = m_app->GetActiveSchematicForm())
          browser->SetTargetControl(&schematic->m_ctl);
        browser->ClearSymbolRequest();
        browser->ShowPreview();
      }
      break;
    case 1:
      if (auto* values = dynamic_cast<ParameterPanelForm*>(form)) {
        // The panel is made at start; its first opening fills it as its making would.
        if (created || !m_circuitValuesOpened) {
          m_circuitValuesOpened = true;
          values->SetProject(project);
          // The forced fill belongs to the first opening. Later openings reach only the unforced
          // call, which refills when the panel shows another project.
          if (project) values->FillFor(*project, true);
        }
        if (project) values->FillFor(*project, false);
      }
      break;
    case 5:
      if (auto* editor = dynamic_cast<GraphEditorForm*>(form)) {
        // Bound on creation, and again when it lost its window or holds another one.
        auto* own = dynamic_cast<TFormEditGraph*>(editor);
        // With no graph window active the editor keeps its present binding. An editor that is not
        // a TFormEditGraph cannot be asked for its window and is bound on creation only.
        if (graph && (created || (own && own->Graph() != graph)))
          editor->SetChart(graph, graph->CurrentChart());
        if (!created || graph) editor->ClearLogAxisBusy();
      }
      break;
    case 8:
      if (m_app && m_app->m_workspace) m_app->m_workspace->RefreshTree();
      break;
    case 9:
      if (auto* legend = dynamic_cast<PlotLegendForm*>(form); legend && graph)
        legend->SetGraph(graph);
      break;
    case 10:
      if (auto* plots = dynamic_cast<PlotsEditorForm*>(form)) {
        // The editor is given either a graph with its current chart or a table, never both. When
        // the active window is neither, it keeps what it had.
        if (graph)
          plots->SetGraph(graph, graph->CurrentChart(), nullptr);
        else if (auto* table = dynamic_cast<TableWindow*>(active))
          plots->SetGraph(nullptr, nullptr, table);
      }
      break;
    default:
      break;
  }
}

// Rebinds the open plots editor to the active window by the same rule as OpenSidePage. It does
// nothing when another page is open, the panel is closed or the form is missing.
void TMainForm::RefreshPlotEditor() {
  if (m_sideTag != shell::kSideEditPlots || PageControlTabSheet->width() == 0 || !m_app) return;
  auto* plots = dynamic_cast<PlotsEditorForm*>(SideForm(shell::kSideEditPlots));
  if (!plots) return;
  CWindow* active = m_app->GetActiveForm();
  if (auto* graph = dynamic_cast<GraphWindow*>(active))
    plots->SetGraph(graph, graph->CurrentChart(), nullptr);
  else if (auto* table = dynamic_cast<TableWindow*>(active))
    plots->SetGraph(nullptr, nullptr, table);
}

void TMainForm::LMDSpeedButtonHideClick() {
  PageControlTabSheet->setFixedWidth(0);
  // Set before the forms are freed, so ShownSidePage already answers -1 while selections are
  // handed over and forms destroyed.
  m_sideTag = kHideTag;
  PageControlTabSheet->update();
  Panel7->update();
  if (m_app) {
    if (CCircuitProject* project = ActiveProject()) project->m_activePanel = kHideTag;
    if (CDocument* doc = AppActiveDocument()) doc->m_sidePanelTag = kHideTag;
  }
  LMDSpeedButtonHide->setChecked(true);
  CloseSidePanelForms();
}

// Frees the forms whose m_mayBeFreed is set and leaves the others with their state. The parts
// form, tag 0, is in none of the lists and so is kept.
void TMainForm::CloseSidePanelForms() {
  auto freeable = [this](int tag) {
    SideToolForm* form = SideForm(tag);
    return form && form->m_mayBeFreed ? form : nullptr;
  };
  if (auto* tests = dynamic_cast<TestsPanelForm*>(freeable(4))) {
    // The selection lives in the panel's boxes, so the project must take it before the form is
    // deleted.
    if (tests->m_project && panelHandOver.analysisSelection)
      panelHandOver.analysisSelection(*tests->m_project, *tests);
    FreeSideForm(4);
  }
  for (int tag : {9, 1, 5, 8})
    if (freeable(tag)) FreeSideForm(tag);
  if (auto* wizards = dynamic_cast<WizardsForm*>(freeable(7))) {
    // The five wizard pages are moved out of the form before it is deleted and are destroyed after
    // it, in index order.
    std::unique_ptr<QWidget> pages[5];
    for (int i = 0; i < 5; ++i) pages[i] = std::move(wizards->m_pages[i]);
    FreeSideForm(7);
    for (auto& p : pages) p.reset();
  }
  for (int tag : {10, 11})
    if (freeable(tag)) FreeSideForm(tag);
}

// Frees the tests form once it is both finished and free to go, again after the hand-over. The
// page itself stays open at its width and shows its caption.
void TMainForm::CloseFinishedTestsPanel() {
  auto* tests = dynamic_cast<TestsPanelForm*>(SideForm(4));
  if (!tests || !tests->m_finished || !tests->m_mayBeFreed) return;
  if (tests->m_project && panelHandOver.analysisSelection)
    panelHandOver.analysisSelection(*tests->m_project, *tests);
  FreeSideForm(4);
}

// Lets a project take its panels' state while the forms stay alive. The tests panel counts only
// when it is bound to this project; the animation form is compared with the active project, whose
// options it shows.
void TMainForm::HandOverPanelState(CCircuitProject* project) {
  if (!project) return;
  if (auto* tests = dynamic_cast<TestsPanelForm*>(SideForm(4));
      tests && tests->m_project == project && panelHandOver.analysisSelection)
    panelHandOver.analysisSelection(*project, *tests);
  if (auto* animation = dynamic_cast<AnimationForm*>(SideForm(11));
      animation && project == ActiveProject() && panelHandOver.displayOptions)
    panelHandOver.displayOptions(*project, *animation);
}

// Null also when the animation page holds some other kind of AnimationForm, as only AnimationPage
// has Vis().
DisplayOptionsPanel* TMainForm::DisplayOptionsPage() const {
  auto* page = dynamic_cast<AnimationPage*>(SideForm(11));
  return page ? &page->Vis() : nullptr;
}

// Flips the active project's own flag and copies it to the application. Without a project the
// instruments are hidden and no flag changes.
void TMainForm::LMDSpeedButtonInstrumentsClick() {
  CCircuitProject* project = ActiveProject();
  if (!project) {
    shell::ShowInstruments(false);
    return;
  }
  project->m_instrumentsShown = !project->m_instrumentsShown;
  m_app->m_showInstruments = project->m_instrumentsShown;
  shell::ShowInstruments(project->m_instrumentsShown);
}

TFormParameters* TMainForm::CircuitValuesPage() const {
  return dynamic_cast<TFormParameters*>(SideForm(kCircuitTag));
}

void TMainForm::ShowCircuitValues() { OpenSidePage(kCircuitTag); }

// Gives the tag of the visible page or -1. After Hide the width is 0 and the tag is 12, so the
// answer is -1.
int TMainForm::ShownSidePage() const {
  const bool open = PageControlTabSheet->width() > 0 && m_sideTag >= 0 && m_sideTag != kHideTag;
  return open ? m_sideTag : -1;
}

void TMainForm::SidePageFollowsActiveProject() {
  if (!m_app) return;
  CCircuitProject* project = ActiveProject();
  if (auto* tests = dynamic_cast<TestsPanelForm*>(SideForm(kTestsTag));
      tests && project && tests->m_project != project && ShownSidePage() == kTestsTag) {
    // The old project must take its selection first; the next step refills the same boxes for the
    // new project, and the old choices would be lost.
    if (tests->m_project && panelHandOver.analysisSelection)
      panelHandOver.analysisSelection(*tests->m_project, *tests);
    tests->ShowAnalysisSelection(*project);
  }
  if (auto* browser = dynamic_cast<PartBrowserForm*>(SideForm(0)))
    if (SchematicForm* schematic = m_app->GetActiveSchematicForm())
      browser->SetTargetControl(&schematic->m_ctl);
}

// Runs the matching button's command by name, so the effect equals a click. For example, -1
// becomes 12 and runs the Hide command; a tag that is not in the table does nothing.
void TMainForm::ShowSidePanel(int tag) {
  if (tag == -1) tag = kHideTag;
  for (const SidePage& page : kSidePages)
    if (page.tag == tag) RunMenuHandler(page.handler);
}

}  // namespace zantrax
