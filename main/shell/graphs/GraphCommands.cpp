// The graph menu's file, print and picture commands, "Interpolate (linearize)", "Create
// Spectrum Graph", "Create Table From Graph", "Create Polar Graph", "Create Smith Graph" and
// "Edit Meta Plot List..." on the graph window in use.
#include <QMenu>

#include "MainFormUnit.h"
#include "Schematic_Graph.h"
#include "appClass.h"
#include "MainMenus.h"
#include "zantrax/graphs/GraphDoc.h"
#include "zantrax/graphs/ui/GraphWindow.h"

namespace zantrax {

namespace {

// The graph window of the active page of the current tabbed window, else of the active
// document.
GraphWindow* TargetGraph(shell::TApp& app) {
  if (auto* window = dynamic_cast<TTabCircuitsForm*>(app.m_activeProjectForm))
    if (window->m_currentPane)
      if (auto* graph =
              dynamic_cast<GraphWindow*>(window->FindForm(window->m_currentPane->ActiveSheet())))
        return graph;
  if (auto* doc = dynamic_cast<CGraphDoc*>(AppActiveDocument()))
    return dynamic_cast<GraphWindow*>(doc->GetGraphForm(false));
  return nullptr;
}

}  // namespace

void TMainForm::InstallGraphFileHandlers() {
  auto on = [this](const char* name, std::function<void(GraphWindow&)> run) {
    SetMenuHandler(name, [this, run] {
      if (GraphWindow* graph = TargetGraph(*m_app)) run(*graph);
    });
  };
  on("SaveGraphClick", [](GraphWindow& g) { g.SaveGraph(false, false); });
  on("SaveGraphAsClick", [](GraphWindow& g) { g.SaveGraph(false, true); });
  on("ExportGraphClick", [](GraphWindow& g) { g.SaveGraph(true, false); });
  on("PrintInColorClick", [](GraphWindow& g) { g.PrintGraph(false); });
  on("PrintInBlackAndWhiteClick", [](GraphWindow& g) { g.PrintGraph(true); });
  on("PrintPreviewInColorClick", [](GraphWindow& g) { g.PrintPreview(false); });
  on("PreviewInBlackAndWhiteClick", [](GraphWindow& g) { g.PrintPreview(true); });
  on("CopyGraphPictureClick", [](GraphWindow& g) { g.CopyToClipboard(); });
  on("Interpolatelinearize1Click", [](GraphWindow& g) {
    if (CGraphDoc* doc = g.Document()) doc->Linearize(doc->DefaultLinearizeStep());
  });
  // "Create Spectrum Graph" and SpeedButtonFFT: a spectrum graph of a plot of the graph.
  on("CreateSpectrumGraphClick", [](GraphWindow& g) {
    if (CGraphDoc* doc = g.Document()) doc->CreateFourierGraph();
  });
  // "Edit Meta Plot List...": offered while the graph is a meta graph or its results have
  // sub-runs, judged again whenever its menu opens.
  on("EditMetaPlotList1Click", [](GraphWindow& g) {
    if (CGraphDoc* doc = g.Document(); doc && doc->OffersMetaPlots()) doc->SetupMetaPlots();
  });
  // "Create Polar Graph" and "Create Smith Graph": a round graph of the graph's complex data.
  on("CreatePolarGraphClick", [](GraphWindow& g) {
    if (CGraphDoc* doc = g.Document()) doc->MakePolarGraph();
  });
  on("CreateSmithGraphClick", [](GraphWindow& g) {
    if (CGraphDoc* doc = g.Document()) doc->MakeSmithGraph();
  });
  // Entries judged again whenever their menu opens.
  auto enableOnShow = [this](const char* handler, std::function<bool(CGraphDoc*)> offered) {
    QMenu* menus = KindMenu(shell::MenuKind::Graph);
    if (!menus) return;
    for (QAction* entry : menus->findChildren<QAction*>())
      if (entry->property(shell::kHandlerProperty).toString() == QLatin1String(handler))
        for (QMenu* menu : menus->findChildren<QMenu*>())
          if (menu->actions().contains(entry))
            connect(menu, &QMenu::aboutToShow, this, [this, entry, offered] {
              GraphWindow* graph = TargetGraph(*m_app);
              entry->setEnabled(graph && offered(graph->Document()));
            });
  };
  enableOnShow("EditMetaPlotList1Click", [](CGraphDoc* doc) {
    return doc && doc->OffersMetaPlots();
  });
  // Offered while the active view is a graph window.
  for (const char* handler : {"CreatePolarGraphClick", "CreateSmithGraphClick"})
    enableOnShow(handler, [](CGraphDoc* doc) { return doc != nullptr; });
  // On the graph of the active form of the active project's window.
  SetMenuHandler("CreateTableFromGraphClick", [this] {
    auto* window = dynamic_cast<TTabCircuitsForm*>(m_app->m_activeProjectForm);
    if (auto* doc = window ? dynamic_cast<CGraphDoc*>(
                                 TTabCircuitsForm::FindDocument(window->CurrentForm()))
                           : nullptr)
      doc->CreateTable();
  });
  // A graph's chart file ("Open Graph...", "Open Graph as Spectrum...", a project's graph
  // entries) loads into its graph window.
  if (!loadResultFile)
    loadResultFile = [](CWindow* form, OpenKind kind, const std::string& path) {
      if (kind != OpenKind::Graph && kind != OpenKind::Spectrum) return true;
      auto* graph = dynamic_cast<GraphWindow*>(form);
      return !graph || graph->OpenChart(path);
    };
}

}  // namespace zantrax
