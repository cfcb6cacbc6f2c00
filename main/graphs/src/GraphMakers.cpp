// The graph documents the project reader makes of the graph blocks of a project text.
#include "zantrax/graphs/GraphDoc.h"
#include "zantrax/parsetree/GraphTemplateRecord.h"
#include "zantrax/projects/AppServices.h"
#include "zantrax/projects/PlainGraphDoc.h"

namespace zantrax {

CGraphDoc* MakeGraphDoc(GraphDocRecord* record) {
  if (!record) return nullptr;
  auto* graph = new CGraphDoc;
  const GraphTemplateSettings& settings = record->m_settings;
  graph->SetGraphType(settings.graphType);
  graph->m_metaType = settings.metaType;
  graph->m_simResType = settings.simResType;
  if (record->m_hasTitle) graph->SetTitle(record->m_title);
  graph->SetPathName(record->m_pathName);
  for (int i = 0; i < record->PlotCount(); ++i) {
    const GraphTemplateRecord::Plot& plot = record->PlotAt(i);
    // The record's plots are the result signals its signal blocks built.
    auto* signal = static_cast<TQVSignal*>(plot.signal);
    if (signal) graph->AddSignal(signal, plot.name, plot.xAxis, false, false);
  }
  return graph;
}

CString CGraphDoc::WriteText() { return WriteGraphEntry(GetTitle(), GetPathName(), m_graphType); }

void InstallGraphDocMaker() {
  ProjectsContext::Get().makeGraphDoc = [](GraphDocRecord* record) -> ProjectGraphDoc* {
    return MakeGraphDoc(record);
  };
  // A project's table template: a default table document that does not become the current
  // graph document.
  ProjectsContext::Get().makeTableTemplate = []() -> ProjectGraphDoc* {
    AppServices* app = App();
    ProjectGraphDoc* current = app ? app->GetCurrentGraphDoc() : nullptr;
    auto* graph = new CGraphDoc;
    if (app) app->SetCurrentGraphDoc(current);
    graph->SetGraphType(CGraphDoc::kTable);
    graph->Retain();
    return graph;
  };
}

}  // namespace zantrax
