/*
 * Opens, reuses and closes the windows that show graph documents, and carries tool bar clicks to
 * the active one. A new window is first offered to the host for a tab, then tied to its document
 * both ways: the window gets the document, and the document records the window in a slot and as
 * its form. Reusing or closing a window cuts these links on the old document before the window
 * moves on or goes away. Mouse-mode clicks are looked up by button name in one shared table and
 * stored in the active window's document.
 */
#include <algorithm>

#include "zantrax/graphs/ui/GraphWindow.h"
#include "zantrax/graphs/ui/TableWindow.h"
#include "zantrax/projects/AppServices.h"
#include "zantrax/projects/CircuitProject.h"
#include "zantrax/projects/CircuitWorkspace.h"
#include "zantrax/projects/Windows.h"
#include "zantrax/results/RunSession.h"
#include "zantrax/results/simResDoc.h"

namespace zantrax {

namespace {

// The slots are tried in the order graph, polar, Smith, spectrum, and the first that holds a
// GraphWindow wins. A null slot, or one with another kind of form, is passed over. Table windows
// sit in m_tableForm and are not found here.
GraphWindow* WindowOf(CGraphDoc& document) {
  for (TGraphForm* w :
       {document.m_graphForm, document.m_polarForm, document.m_smithForm, document.m_spectrumForm})
    if (auto* g = dynamic_cast<GraphWindow*>(w)) return g;
  return nullptr;
}

// The document records the window in the slot of its graph type.
void Bind(CGraphDoc& document, GraphWindow& window, int graphType) {
  window.SetDocument(&document);
  switch (graphType) {
    case CGraphDoc::kPolar:
      document.m_polarForm = &window;
      break;
    case CGraphDoc::kSmith:
      document.m_smithForm = &window;
      break;
    case CGraphDoc::kSpectrum:
      document.m_spectrumForm = &window;
      break;
    // A graph type without a case above lands in m_graphForm, so ReuseWindow takes kCartesian for
    // a window found in none of the other three slots.
    default:
      document.m_graphForm = &window;
      break;
  }
  document.SetForm(&window);
}

}  // namespace

namespace {

// A table window of its own for the document, in a tab when the host finds one.
TableWindow* OpenTableWindow(CGraphDoc& document) {
  auto* window = new TableWindow;
  CWindow* dock = nullptr;
  if (GraphFormHost* host = GraphsUiContext::Get().host)
    dock = host->PlaceTableForm(document, *window);
  // A null dock covers both cases, no host and a host that found no tab; the window then stands on
  // its own and must be shown below.
  window->SetDockedIn(dock);
  window->SetDocument(&document);
  document.SetTableForm(window);
  document.SetForm(window);
  window->FillGrid();
  // A window of its own opens with room for the columns as fitted.
  if (!dock) {
    window->resize(window->sizeHint());
    window->show();
  }
  window->UpdateTitle();
  return window;
}

}  // namespace

// A table takes its own path and leaves m_last as it was; only a graph window is recorded there.
void GraphWindowOpener::OpenWindow(CGraphDoc& document, int graphType) {
  if (graphType == CGraphDoc::kTable) {
    OpenTableWindow(document);
    return;
  }
  auto* window = new GraphWindow;
  window->ShowChartForGraphType(graphType);
  CWindow* dock = nullptr;
  if (GraphFormHost* host = GraphsUiContext::Get().host)
    dock = host->PlaceGraphForm(document, *window, graphType);
  window->SetDockedIn(dock);
  Bind(document, *window, graphType);
  // Comes after Bind, so the window already has its document.
  window->ShowLegendUnlessChosen();
  if (!dock) window->show();
  m_last = window;
}

// Moves the window of the existing document to the new one. A table window is looked for first,
// then a graph window; with neither, a new window is opened by the new document's own graph type.
// The existing document is unlinked and taken out of its project, but not deleted here.
void GraphWindowOpener::ReuseWindow(CGraphDoc& existing, CGraphDoc& document) {
  if (auto* table = dynamic_cast<TableWindow*>(existing.m_tableForm)) {
    // The old document lets go of the table window and leaves its project.
    existing.m_tableForm = nullptr;
    if (existing.m_form == table) existing.SetForm(nullptr);
    if (existing.GetProject()) {
      // Held in a local because the steps after the workspace's removal still need the project.
      CCircuitProject* project = existing.GetProject();
      if (AppServices* app = App(); app && app->GetWorkspace())
        app->GetWorkspace()->RemoveGraphDoc(&existing);
      // The list is asked after the workspace call, so the project's own removal runs only for a
      // document that is still in it.
      if (project->m_graphDocs.IndexOf(&existing) >= 0) project->RemoveGraphDoc(&existing);
      if (project->m_activeGraph == &existing) project->m_activeGraph = nullptr;
      existing.SetParent(nullptr);
    }
    table->SetDocument(&document);
    document.SetTableForm(table);
    document.SetForm(table);
    table->FillGrid();
    return;
  }
  GraphWindow* window = WindowOf(existing);
  if (!window) {
    OpenWindow(document, document.m_graphType);
    return;
  }
  // The slot the window sat in decides the type it is bound under, whatever document.m_graphType
  // says: a window found in m_smithForm ends up in the new document's m_smithForm.
  int graphType = CGraphDoc::kCartesian;
  if (existing.m_polarForm == window) graphType = CGraphDoc::kPolar;
  if (existing.m_smithForm == window) graphType = CGraphDoc::kSmith;
  if (existing.m_spectrumForm == window) graphType = CGraphDoc::kSpectrum;
  // The old document lets go of the window and leaves its project.
  for (TGraphForm** w : {&existing.m_graphForm, &existing.m_polarForm, &existing.m_smithForm,
                         &existing.m_spectrumForm})
    if (*w == window) *w = nullptr;
  if (existing.m_form == window) existing.SetForm(nullptr);
  if (CCircuitProject* project = existing.GetProject()) {
    if (AppServices* app = App(); app && app->GetWorkspace())
      app->GetWorkspace()->RemoveGraphDoc(&existing);
    if (project->m_graphDocs.IndexOf(&existing) >= 0) project->RemoveGraphDoc(&existing);
    if (project->m_activeGraph == &existing) project->m_activeGraph = nullptr;
    existing.SetParent(nullptr);
  }
  // Its series go, with the vertical axes of their own.
  window->m_selectedSeries = nullptr;
  if (charts::CChart* chart = window->m_chart) {
    // The axis loop takes index 6 on every turn and ends when no custom axis is left, so each
    // removal has to lower the count.
    chart->FreeAllSeries();
    while (chart->CustomAxisCount() > 0) chart->RemoveCustomAxis(chart->Axis(6));
  }
  Bind(document, *window, graphType);
  // What the status bars read belonged to the old document's curves.
  window->ResetReadouts();
  m_last = window;
}

// Start and stop may come in either order. With keepWider the range is joined with the one the
// axis has now: 5 to 1 on an axis showing 0 to 3 gives 0 to 5. Without a graph window or chart
// nothing happens.
void GraphWindowOpener::SetHorizontalRange(CGraphDoc& document, double start, double stop,
                                           bool logarithmic, bool keepWider) {
  GraphWindow* window = WindowOf(document);
  if (!window || !window->m_chart) return;
  charts::CChartAxis* bottom = window->m_chart->BottomAxis();
  double lo = std::min(start, stop), hi = std::max(start, stop);
  if (keepWider) {
    lo = std::min(lo, bottom->Minimum());
    hi = std::max(hi, bottom->Maximum());
  }
  bottom->SetLogarithmic(logarithmic);
  bottom->SetMinMax(lo, hi);
  // Live rescaling starts from this range.
  window->m_xAxisMin = window->m_xShownMin = lo;
  window->m_xAxisMax = window->m_xShownMax = hi;
  window->Repaint();
}

void InstallGraphWindows() {
  // A function static outlives this call, so the pointer stored in the context stays valid; a
  // second call stores the same address again.
  static GraphWindowOpener maker;
  GraphsContext::Get().windows = &maker;
}

// Closes the graph windows that show results of the session, across all projects of the workspace.
// The documents stay in their projects.
void CloseSessionGraphs(CCircuitWorkspace& workspace, CRunSession* session) {
  if (!session) return;
  for (int p = 0; p < workspace.GetProjectCount(); ++p) {
    CCircuitProject* project = workspace.GetProject(p);
    if (!project) continue;
    for (ProjectGraphDoc* entry : project->m_graphDocs) {
      CGraphDoc* doc = entry ? entry->AsGraphDoc() : nullptr;
      CSimResParent* results = doc ? doc->GetSimResParent() : nullptr;
      // Both tests must hold: results that belong to the session but are not marked as cleared
      // keep their window.
      if (!results || !results->m_sessionCleared || !session->Contains(results)) continue;
      GraphWindow* window = WindowOf(*doc);
      if (!window) continue;
      // The window lets go of the document first, so that closing it keeps the document.
      CWindow* sheet = doc->GetTabSheet();
      // The sheet and its tabbed window are both fetched through the document, so this is done
      // before its links to the window are cut.
      TabbedWindow* tabbed = AsTabbedWindow(doc->GetProjectForm());
      for (TGraphForm** w :
           {&doc->m_graphForm, &doc->m_polarForm, &doc->m_smithForm, &doc->m_spectrumForm})
        if (*w == window) *w = nullptr;
      if (doc->m_form == window) doc->SetForm(nullptr);
      doc->m_formOpen = false;
      window->SetDocument(nullptr);
      // A window in a tab goes by way of its sheet; only one without a tab is deleted directly.
      if (tabbed && sheet)
        tabbed->CloseSheet(sheet);
      else
        delete window;
    }
  }
}

// ---- The graph tool bar's mouse-mode buttons.

const std::vector<MouseModeButton>& MouseModeButtons() {
  // Built on the first call and shared from then on. The names equal the object names that
  // GraphToolButtons gives its mode buttons, so a name has to change in both places.
  static const std::vector<MouseModeButton> buttons = {
      {"LMDSpdBtnArrow", GraphWindow::kSelect},
      {"LMDSpeedButtonZoomGraph", GraphWindow::kZoom},
      {"LMDSpdBtnPanning", GraphWindow::kPanning},
      {"LMDSpeedButtonXhair", GraphWindow::kCrosshair},
      {"LMDSpdBtnDelta", GraphWindow::kDelta},
      {"LMDSpeedButtonFollowSelected", GraphWindow::kFollowSelected},
      {"LMDSpeedButtonGraphText", GraphWindow::kGraphText},
      {"LMDSpeedButtonRotate", GraphWindow::kRotate},
      {"LMDSpeedButtonSignalMark", GraphWindow::kSignalMark},
  };
  return buttons;
}

// The application's active document is used when there is an application, the global one
// otherwise. A graph document whose form is a table window gives null, so the mode buttons do
// nothing on it.
GraphWindow* ActiveGraphWindow() {
  GraphApplication* app = GraphsUiContext::Get().app;
  CDocument* doc = app ? app->ActiveDocument() : GetActiveDocument();
  if (!doc || !doc->IsGraphDoc()) return nullptr;
  return dynamic_cast<GraphWindow*>(doc->GetForm());
}

void MouseModeButtonClick(std::string_view name, bool down) {
  const auto& buttons = MouseModeButtons();
  auto it = std::find_if(buttons.begin(), buttons.end(),
                         [&](const MouseModeButton& b) { return b.name == name; });
  if (it == buttons.end()) return;
  GraphApplication* app = GraphsUiContext::Get().app;
  GraphWindow* window = ActiveGraphWindow();
  CGraphDoc* doc = window ? window->Document() : nullptr;
  if (!doc) return;
  const bool delta = it->mode == GraphWindow::kDelta;
  const bool follow = it->mode == GraphWindow::kFollowSelected;
  // Releasing has a meaning for the follow button only; any other button counts as pressed
  // whatever down says.
  if (follow && !down) {
    // Released: the cursor pair follows no series; the mode stays.
    doc->m_mouseMode = GraphWindow::kFollowSelected;
    window->ClearMouseModes();
    for (charts::CCursorTool* t :
         {&window->ChartToolXCursor1, &window->ChartToolXCursor2, &window->ChartToolYCursor1,
          &window->ChartToolYCursor2, &window->ChartToolCursorXhair,
          &window->ChartToolCursorXhairSelectedHorz, &window->ChartToolCursorXhairSelectedVert})
      t->series = nullptr;
    window->ChartToolCursorXhairSelectedHorz.active = false;
    window->ChartToolCursorXhairSelectedVert.active = false;
    return;
  }
  // The mode is kept in the document, not in the window.
  doc->m_mouseMode = static_cast<std::uint8_t>(it->mode);
  if (delta) doc->m_deltaLines = true;
  if (app) {
    for (const MouseModeButton& b : buttons) app->SetButtonDown(b.name, b.name == name);
  }
  window->ClearMouseModes();
  // Follow mode may have left a series in this tool; the free crosshair must not stay tied to it.
  if (it->mode == GraphWindow::kCrosshair) window->ChartToolCursorXhair.series = nullptr;
  // The 3-D button is not in the mode table, so the loop above leaves it alone and it is pressed
  // separately.
  if (it->mode == GraphWindow::kRotate && app) app->SetButtonDown("LMDSpeedButton3D", true);
  // The button is down here, as its release returned above. A selection is sought first because
  // the tools copy m_selectedSeries as it stands at that moment.
  if (follow) {
    // The five cursor tools follow the selected series.
    window->SelectDefaultSeries();
    for (charts::CCursorTool* t :
         {&window->ChartToolXCursor1, &window->ChartToolXCursor2, &window->ChartToolYCursor1,
          &window->ChartToolYCursor2, &window->ChartToolCursorXhair})
      t->series = window->m_selectedSeries;
  }
}

void ZoomOutButtonClick() {
  if (GraphWindow* window = ActiveGraphWindow()) window->ZoomOut();
}

}  // namespace zantrax
