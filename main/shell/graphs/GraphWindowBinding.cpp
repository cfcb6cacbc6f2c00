#include "GraphWindowBinding.h"

#include <QAbstractButton>
#include <QFontDialog>
#include <QToolButton>

#include "EditGraphForm.h"
#include "MainFormUnit.h"
#include "ShellDialogs.h"
#include "Schematic_Graph.h"
#include "appClass.h"
#include "zantrax/projects/CircuitProject.h"
#include "zantrax/projects/CircuitWorkspace.h"
#include "zantrax/projects/CktDoc.h"

namespace zantrax {

namespace {

// The length is passed along because a string_view need not end in a null character.
QString Name(std::string_view name) {
  return QString::fromUtf8(name.data(), static_cast<int>(name.size()));
}

}  // namespace

CDocument* ShellGraphWindows::ActiveDocument() {
  return shell::App ? shell::App->m_activeDoc : nullptr;
}

// The documents' own record follows, as for the other forms: the application's active document
// is only trusted while both agree.
void ShellGraphWindows::SetActiveDocument(CDocument* document) { SetAppActiveDocument(document); }

// Points at the application's own settings, not at a copy, so the pointer must not be kept beyond
// the application object.
const platform::Settings* ShellGraphWindows::RegistrySettings() {
  return shell::App ? &shell::App->m_settings : nullptr;
}

std::string ShellGraphWindows::SettingsKey() { return shell::kSettingsKey; }

// Plots count from 1, so plot 1 sets entry 0. A number below 1 or beyond the palette is ignored.
void ShellGraphWindows::SetPlotColor(int n, ColorRef color) {
  if (shell::App && n >= 1 && n <= static_cast<int>(shell::App->m_plotColors.size()))
    shell::App->m_plotColors[static_cast<std::size_t>(n - 1)] = color;
}

TabbedWindow* ShellGraphWindows::ActiveProjectForm() {
  return shell::App ? shell::App->m_activeProjectForm : nullptr;
}

// A circuits window is made active through its own FormActivate. Any other form is recorded
// directly, and so is null, which fails the cast and clears the record.
void ShellGraphWindows::SetActiveProjectForm(TabbedWindow* form) {
  if (!shell::App) return;
  if (auto* window = dynamic_cast<TTabCircuitsForm*>(form))
    window->FormActivate();
  else
    shell::App->m_activeProjectForm = form;
}

void ShellGraphWindows::UpdateMainMenu() {
  // While m_keepMenus is set the menus are left as they are.
  if (shell::App && !shell::App->m_keepMenus) shell::App->UpdateMainMenu();
}

void ShellGraphWindows::UseGraphMenu() {
  if (shell::App) shell::App->UseGraphMenu();
}

void ShellGraphWindows::ShowGraphControls(int sidePage) {
  if (!shell::App) return;
  shell::App->ShowGraphSideButtons();
  shell::App->ShowSidePageOnActivation(shell::MenuKind::Graph, sidePage);
}

// The plots editor is turned to the table before the side page is shown, so the page does not come
// up with the previous window's plots.
void ShellGraphWindows::ShowTableControls(TTableForm* window, int sidePage) {
  if (!shell::App) return;
  RefreshPlotsEditor(window);
  shell::App->ShowSidePageOnActivation(shell::MenuKind::Table, sidePage);
}

// The three forms need different things: the options editor is bound only when there is a chart,
// the plots editor and the legend when there is a window. The plots editor may therefore receive a
// null chart.
void ShellGraphWindows::BindEditorForms(TGraphForm* window, charts::CChart* chart, bool) {
  if (auto* editor = dynamic_cast<GraphEditorForm*>(m_form.SideForm(5)); editor && chart)
    editor->SetChart(window, chart);
  // SetGraph takes either a graph window with its chart or, as the third argument, a table window.
  // The unused side is passed as null.
  if (auto* plots = dynamic_cast<PlotsEditorForm*>(m_form.SideForm(10)); plots && window)
    plots->SetGraph(window, chart, nullptr);
  if (auto* legend = dynamic_cast<PlotLegendForm*>(m_form.SideForm(9)); legend && window)
    legend->SetGraph(window);
}

void ShellGraphWindows::AxesChanged(TGraphForm* window) {
  if (auto* editor = dynamic_cast<GraphEditorForm*>(m_form.SideForm(5))) editor->AxesChanged(window);
}

// The form is looked up after the menu handler has run, so that one opened by the handler is
// found. An empty page name leaves the editor on its current page.
void ShellGraphWindows::EditPlotsClick(std::string_view page) {
  m_form.RunMenuHandler("btnEditPlotsClick");
  if (auto* plots = dynamic_cast<PlotsEditorForm*>(m_form.SideForm(10)); plots && !page.empty())
    plots->ShowPage(page);
}

void ShellGraphWindows::LegendClick() { m_form.RunMenuHandler("LMDSpeedButtonLegendClick"); }

// The tag alone is not enough: a panel folded to zero width can still carry tag 9.
bool ShellGraphWindows::LegendPageShown() {
  return m_form.SideTag() == 9 && m_form.PageControlTabSheet->width() > 0;
}

// The cast to GraphWindow is needed to get at the current chart. If it fails, the editor stays on
// what it was showing.
void ShellGraphWindows::RefreshPlotsEditor(TGraphForm* window) {
  auto* plots = dynamic_cast<PlotsEditorForm*>(m_form.SideForm(10));
  auto* graph = dynamic_cast<GraphWindow*>(window);
  if (plots && graph) plots->SetGraph(graph, graph->CurrentChart(), nullptr);
}

void ShellGraphWindows::RefreshPlotsEditor(TTableForm* window) {
  if (auto* plots = dynamic_cast<PlotsEditorForm*>(m_form.SideForm(10)); plots && window)
    plots->SetGraph(nullptr, nullptr, window);
}

void ShellGraphWindows::RefreshLegend(TGraphForm* window) {
  if (auto* legend = dynamic_cast<PlotLegendForm*>(m_form.SideForm(9)); legend && window)
    legend->SetGraph(window);
}

void ShellGraphWindows::ClearSeriesSelections() {
  if (auto* plots = dynamic_cast<PlotsEditorForm*>(m_form.SideForm(10)))
    plots->ClearSeriesSelection();
  if (auto* legend = dynamic_cast<PlotLegendForm*>(m_form.SideForm(9)))
    legend->ClearSeriesSelection();
}

bool ShellGraphWindows::PlotsEditorOpen() const { return m_form.SideForm(10) != nullptr; }

namespace {

// Builds the list from an iterator pair, converting the names one by one.
std::vector<std::string> Texts(const std::vector<CString>& names) {
  return {names.begin(), names.end()};
}

}  // namespace

bool ShellGraphWindows::GroupFamilySignals() const {
  auto* plots = dynamic_cast<PlotsEditorForm*>(m_form.SideForm(10));
  return plots && plots->GroupFamilySignals();
}

void ShellGraphWindows::ShowPlotList(bool pageVisible, const std::vector<CString>& lines) {
  if (auto* plots = dynamic_cast<PlotsEditorForm*>(m_form.SideForm(10)))
    plots->ShowPlotList(pageVisible, Texts(lines));
}

void ShellGraphWindows::ShowSourceGraphs(const std::vector<CString>& titles, int selected) {
  if (auto* plots = dynamic_cast<PlotsEditorForm*>(m_form.SideForm(10)))
    plots->ShowSourceGraphs(Texts(titles), selected);
}

void ShellGraphWindows::ShowSourceSignals(const std::vector<CString>& names) {
  if (auto* plots = dynamic_cast<PlotsEditorForm*>(m_form.SideForm(10)))
    plots->ShowSourceSignals(Texts(names));
}

// -1 means that there is no plots editor, so callers must not take it for a format.
int ShellGraphWindows::ComplexFormat() const {
  auto* plots = dynamic_cast<PlotsEditorForm*>(m_form.SideForm(10));
  return plots ? plots->ComplexFormat() : -1;
}

void ShellGraphWindows::EnableComplexFormat(bool enabled) {
  if (auto* plots = dynamic_cast<PlotsEditorForm*>(m_form.SideForm(10)))
    plots->EnableComplexFormat(enabled);
}

void ShellGraphWindows::ShowValuesAt(TGraphForm* window, double x) {
  if (auto* legend = dynamic_cast<PlotLegendForm*>(m_form.SideForm(9)))
    legend->UpdateValues(window, x);
}

// Gives the editor only if it is showing this very window, so a graph in the background cannot
// alter pages that belong to another. The test of window matters: without it a null window would
// equal the null Graph() of an editor bound to nothing.
TFormEditGraph* ShellGraphWindows::GraphEditorOn(TGraphForm* window) const {
  auto* editor = dynamic_cast<TFormEditGraph*>(m_form.SideForm(5));
  return editor && window && editor->Graph() == dynamic_cast<GraphWindow*>(window) ? editor
                                                                                   : nullptr;
}

void ShellGraphWindows::Show3DSettings(TGraphForm* window) {
  if (TFormEditGraph* editor = GraphEditorOn(window)) editor->Load3DPage();
}

// EnableLegendControls also sets the editor's grid box from the window, which is what is wanted
// here.
void ShellGraphWindows::DataGridChanged(TGraphForm* window) {
  if (TFormEditGraph* editor = GraphEditorOn(window)) editor->EnableLegendControls();
}

// An empty result means that the editor is not on this window, leaving the choice of presets to
// the caller.
std::optional<GraphEditors::AxisPresets> ShellGraphWindows::NewAxisPresets(TGraphForm* window) {
  if (TFormEditGraph* editor = GraphEditorOn(window)) return editor->NewAxisPresets();
  return std::nullopt;
}

// A changed list of axes is filled anew; otherwise only the values of the selected axis are shown
// again.
void ShellGraphWindows::RefreshAxisPages(TGraphForm* window, bool listChanged) {
  if (TFormEditGraph* editor = GraphEditorOn(window); editor && editor->Chart()) {
    if (listChanged)
      editor->FillAxisList();
    else
      editor->ShowSelectedAxis();
  }
}

void ShellGraphWindows::AxisRemoved(TGraphForm* window, int position) {
  if (TFormEditGraph* editor = GraphEditorOn(window)) editor->AxisRemoved(position);
}

// Buttons the main window does not have yet are passed over.
void ShellGraphWindows::SetButtonDown(std::string_view name, bool down) {
  // setChecked emits toggled but not clicked, so showing a state here does not run the button's
  // click action.
  if (auto* b = m_form.findChild<QAbstractButton*>(Name(name)); b && b->isCheckable())
    b->setChecked(down);
}

bool ShellGraphWindows::CurveTracerState() { return shell::App && shell::App->m_curveTracerMark; }

// A button that does not exist reads as not pressed.
bool ShellGraphWindows::ButtonDown(std::string_view name) {
  auto* b = m_form.findChild<QAbstractButton*>(Name(name));
  return b && b->isChecked();
}

void ShellGraphWindows::SetButtonEnabled(std::string_view name, bool enabled) {
  if (auto* b = m_form.findChild<QAbstractButton*>(Name(name))) b->setEnabled(enabled);
}

void ShellGraphWindows::SetCheckBox(std::string_view name, bool enabled, bool checked) {
  if (auto* b = m_form.findChild<QAbstractButton*>(Name(name))) {
    b->setEnabled(enabled);
    b->setChecked(checked);
  }
}

void ShellGraphWindows::GoClick() { m_form.GoClick(); }
void ShellGraphWindows::StepClick() { m_form.ButtonStepClick(); }
void ShellGraphWindows::PauseClick() { m_form.PauseClick(); }
void ShellGraphWindows::ResetClick() { m_form.ResetClick(); }

void ShellGraphWindows::GraphEditClick(std::string_view, std::string_view) {
  m_form.RunMenuHandler("LMDSpeedButtonGraphEditClick");
}

// Nothing happens unless both casts succeed, as the renaming is done by the circuits window on the
// sheet's pane.
void ShellGraphWindows::RenameTab(TabbedWindow* form, CWindow* sheet) {
  auto* window = dynamic_cast<TTabCircuitsForm*>(form);
  auto* s = dynamic_cast<TTabSheet*>(sheet);
  if (window && s) window->RenameGraph1Click(s->Pane());
}

std::optional<std::string> ShellGraphWindows::InputText(std::string_view caption,
                                                        std::string_view prompt,
                                                        std::string_view value) {
  return shell::GetDialogs().InputText(caption, prompt, value);
}

void ShellGraphWindows::UseTableMenu() {
  if (!shell::App) return;
  shell::App->UseTableMenu();
  shell::App->ShowTableSideButtons();
}

void ShellGraphWindows::SetSignificantDigits(int digits) {
  if (shell::App) shell::App->m_sigDigits = digits;
}

std::optional<std::string> ShellGraphWindows::SaveFile(const std::string& title,
                                                       const std::string& filter,
                                                       const std::string& extension,
                                                       const std::string& fileName,
                                                       bool callerAsksToReplace) {
  // The order differs from the parameters above, with the filter first and the title fourth. All
  // four are strings, so a swapped pair would still compile.
  return shell::GetDialogs().SaveFile({filter, extension, fileName, title, callerAsksToReplace});
}

bool ShellGraphWindows::SetUpPrinter(QPrinter& printer) {
  return shell::GetDialogs().SetUpPrinter(printer);
}

// On cancel the dialog returns the font it was given, so ok is the only sign that the user made a
// choice.
std::optional<QFont> ShellGraphWindows::ChooseFont(const QFont& font) {
  bool ok = false;
  const QFont chosen = QFontDialog::getFont(&ok, font, &m_form);
  return ok ? std::optional<QFont>(chosen) : std::nullopt;
}

namespace {

// The tabbed window a new result window of the document goes into: its project's (else the
// running or active project's).
TTabCircuitsForm* TabbedWindowFor(CGraphDoc& document, CCircuitProject*& project) {
  // Tried in order: the document's own project, the live session's, then the workspace's active
  // one. The result goes back through the reference parameter, since the callers need it to open
  // the form.
  project = document.GetProject();
  if (!project && shell::App) project = shell::App->LiveSessionProject();
  if (!project && shell::App && shell::App->GetWorkspace())
    project = shell::App->GetWorkspace()->GetActiveProject();
  if (!project) return nullptr;
  TTabCircuitsForm* tabbed = nullptr;
  // The assignment inside the condition is intended: the loop stops at the first schematic whose
  // project form is a circuits window and keeps that window.
  for (CCktDoc* s : project->m_schematics)
    if ((tabbed = dynamic_cast<TTabCircuitsForm*>(AsTabbedWindow(s->GetProjectForm())))) break;
  // With no such schematic, the active project form is used if it is a circuits window; otherwise
  // the result is null.
  if (!tabbed && shell::App)
    tabbed = dynamic_cast<TTabCircuitsForm*>(shell::App->m_activeProjectForm);
  return tabbed;
}

// The sheet's stand-in form gives its place to the window; the form display it is docked in.
CWindow* ReplaceStandIn(TTabCircuitsForm& tabbed, PlainResultForm* standIn, QWidget& window) {
  auto* display = standIn ? dynamic_cast<TFormDisplay*>(standIn->parentWidget()) : nullptr;
  if (!display) {
    delete standIn;
    return nullptr;
  }
  display->TakeForm();
  if (tabbed.m_activeForm == standIn) tabbed.m_activeForm = nullptr;
  delete standIn;
  display->SetForm(&window);
  window.show();
  return display;
}

}  // namespace

// Returns the form display that now holds the window, not the window itself, or null when there is
// no place for it.
CWindow* ShellGraphWindows::PlaceTableForm(CGraphDoc& document, QWidget& window) {
  CCircuitProject* project = nullptr;
  TTabCircuitsForm* tabbed = TabbedWindowFor(document, project);
  if (!tabbed) return nullptr;
  return ReplaceStandIn(*tabbed, tabbed->OpenTableForm(project, 0, 0, false, &document), window);
}

CWindow* ShellGraphWindows::PlaceGraphForm(CGraphDoc& document, QWidget& window, int chartKind) {
  // A run's new graph belongs to the running project (else the active one) until it is shown.
  CCircuitProject* project = nullptr;
  TTabCircuitsForm* tabbed = TabbedWindowFor(document, project);
  if (!tabbed) return nullptr;
  return ReplaceStandIn(*tabbed, tabbed->OpenGraphForm(project, 0, 0, chartKind, &document),
                        window);
}

}  // namespace zantrax
