// The table menu's commands on the table window in use, "Load Plots From File..." and the
// placement of a new table window into a sheet.
#include "MainFormUnit.h"
#include "Schematic_Graph.h"
#include "ShellDialogs.h"
#include "appClass.h"
#include "zantrax/graphs/GraphDoc.h"
#include "zantrax/graphs/PlotDataFiles.h"
#include "zantrax/graphs/ui/TableWindow.h"
#include "zantrax/projects/CircuitProject.h"
#include "zantrax/projects/CircuitWorkspace.h"

namespace zantrax {

namespace {

// The form on the active page of the current tabbed window's current pane.
CWindow* CurrentPaneForm(shell::TApp& app) {
  // The cast also gives null when there is no active form, so one test covers both cases.
  auto* window = dynamic_cast<TTabCircuitsForm*>(app.m_activeProjectForm);
  if (!window || !window->m_currentPane) return nullptr;
  return window->FindForm(window->m_currentPane->ActiveSheet());
}

// The table window the table menu acts on.
TableWindow* TargetTable(shell::TApp& app) {
  // The table in the current pane wins; the active document's table is only the fallback, so a
  // table in view is preferred to one elsewhere.
  if (auto* table = dynamic_cast<TableWindow*>(CurrentPaneForm(app))) return table;
  if (auto* doc = dynamic_cast<CGraphDoc*>(AppActiveDocument()))
    return dynamic_cast<TableWindow*>(doc->GetTableForm(false));
  return nullptr;
}

// The graph document of the active form of the active project's window.
CGraphDoc* ActiveFormGraphDoc(shell::TApp& app) {
  // Unlike TargetTable this yields a document, whichever of its forms is the active one.
  auto* window = dynamic_cast<TTabCircuitsForm*>(app.m_activeProjectForm);
  if (!window) return nullptr;
  return dynamic_cast<CGraphDoc*>(TTabCircuitsForm::FindDocument(window->CurrentForm()));
}

}  // namespace

// Each handler looks up its target when the command is chosen, not here, so it follows the tab in
// use at that moment and does nothing when there is no target. The handlers capture this form and
// must not be called after it is gone.
void TMainForm::InstallTableHandlers() {
  SetMenuHandler("SaveTableClick", [this] {
    if (TableWindow* table = TargetTable(*m_app)) table->SaveTable(false);
  });
  SetMenuHandler("SaveTableAsClick", [this] {
    if (TableWindow* table = TargetTable(*m_app)) table->SaveTable(true);
  });
  SetMenuHandler("MenuItemPrintTableClick", [this] {
    CGraphDoc* doc = ActiveFormGraphDoc(*m_app);
    if (auto* table = doc ? dynamic_cast<TableWindow*>(doc->GetTableForm(false)) : nullptr)
      table->PrintTable();
  });
  SetMenuHandler("CopyTableToClipboardClick", [this] {
    if (CGraphDoc* doc = ActiveFormGraphDoc(*m_app)) doc->Copy();
  });
  SetMenuHandler("TransposeTableClick", [this] {
    if (TableWindow* table = TargetTable(*m_app); table && table->Document()) table->Transpose();
  });
  SetMenuHandler("EditTableSettingsClick", [this] {
    if (TableWindow* table = TargetTable(*m_app); table && table->Document()) table->EditSettings();
  });
  SetMenuHandler("LoadPlotsFromFileClick", [this] { LoadPlotsFromFileClick(); });
  SetMenuHandler("Interpolatelinearize2Click", [this] {
    TableWindow* table = TargetTable(*m_app);
    CGraphDoc* doc = table ? table->Document() : nullptr;
    if (!doc) return;
    // The document is changed first and the grid filled afterwards, so that the table shows the
    // new rows.
    doc->Linearize(doc->DefaultLinearizeStep());
    table->FillGrid();
  });
}

void TMainForm::LoadPlotsFromFileClick() {
  if (!m_app->m_workspace || !m_app->m_workspace->GetActiveProject()) return;
  CGraphDoc* doc = ActiveFormGraphDoc(*m_app);
  if (!doc) return;
  const std::optional<std::string> path =
      shell::GetDialogs().OpenFile({kPlotFileFilter, "txt", "*.txt", {}});
  // A cancelled dialog or an empty path leaves the document as it was.
  if (!path || path->empty()) return;
  doc->LoadPlotData(*path);
  if (auto* table = dynamic_cast<TableWindow*>(doc->GetTableForm(false))) table->FillGrid();
}

// False means only that a read was tried and failed: a form that is no table, or a table without a
// document, gives true. The grid is refilled after a failed read too, so it shows whatever the
// document then holds.
bool TMainForm::LoadTableFile(CWindow* form, const std::string& path) {
  auto* table = dynamic_cast<TableWindow*>(form);
  if (!table || !table->Document()) return true;
  const bool read = table->Document()->LoadPlotData(path);
  table->FillGrid();
  return read;
}

TableWindow* TMainForm::PlaceTableWindow(TTabCircuitsForm& window, TPageControl* pane,
                                         CGraphDoc& document, std::string_view title) {
  auto* table = new TableWindow;
  // The named sheet's stand-in form gives its place to the table window.
  PlainResultForm* standIn = window.NewNamedTableTab(pane, title);
  auto* display = dynamic_cast<TFormDisplay*>(standIn->parentWidget());
  if (display) display->TakeForm();
  // The window must not keep a pointer to the form deleted on the next line.
  if (window.m_activeForm == standIn) window.m_activeForm = nullptr;
  delete standIn;
  if (display) {
    display->SetForm(table);
    table->SetDockedIn(display);
  }
  // Window and document are linked in both directions before FillGrid, which needs the document
  // for its contents.
  table->SetDocument(&document);
  document.SetTableForm(table);
  document.SetForm(table);
  table->setWindowTitle(QString::fromUtf8(std::string(title).c_str()));
  table->FillGrid();
  table->show();
  return table;
}

}  // namespace zantrax
