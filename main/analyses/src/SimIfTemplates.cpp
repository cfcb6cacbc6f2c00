// The interface's graph templates: graph documents of the graph factory that carry a graph's
// look from one run to the next, found by analysis kind, graph type and subtype.
#include <algorithm>

#include "zantrax/analyses/SimIF.h"
#include "zantrax/parsetree/GraphTemplateRecord.h"
#include "zantrax/results/RunSession.h"
#include "zantrax/results/simResDoc.h"

namespace zantrax {

namespace {

// Subtype 0 on either side matches any subtype.
bool Matches(const SimIfGraphFactory::GraphKey& key, int kind, int graphType, int subtype) {
  if (key.kind != kind || key.graphType != graphType) return false;
  return subtype == 0 || key.subtype == 0 || key.subtype == subtype;
}

}  // namespace

CResultGraphDoc* SimIfGraphFactory::MakeTemplate(GraphTemplateRecord* record) {
  if (record) record->Release();
  return nullptr;
}

void CSimIF::SetGraphFactory(SimIfGraphFactory* graphs) {
  m_graphs = graphs;
  if (!m_graphs) return;
  const std::vector<GraphTemplateRecord*> waiting = std::move(m_templateRecords);
  m_templateRecords.clear();
  for (GraphTemplateRecord* record : waiting) AdoptTemplateRecord(record);
}

void CSimIF::AddGraphTemplate(GraphTemplateRecord* graphTemplate) {
  if (!graphTemplate) return;
  // A template without plots is not kept: it would only hide a run's signals.
  if (graphTemplate->PlotCount() == 0) {
    graphTemplate->Release();
    return;
  }
  GraphTemplateSettings& settings = graphTemplate->m_settings;
  // A template naming no analysis of this interface belongs to none (kind 255).
  CSimulation* analysis =
      settings.simResType.empty() ? nullptr : FindSimulationByKeyword(settings.simResType);
  settings.analysisKind = analysis ? static_cast<std::uint8_t>(analysis->GetKind()) : 255;
  if (!m_graphs) {
    m_templateRecords.push_back(graphTemplate);
    return;
  }
  AdoptTemplateRecord(graphTemplate);
}

void CSimIF::AdoptTemplateRecord(GraphTemplateRecord* record) {
  CResultGraphDoc* graph = m_graphs->MakeTemplate(record);
  if (!graph) return;
  const SimIfGraphFactory::GraphKey key = m_graphs->KeyOf(graph);
  // A later block of the same kind, type and subtype takes the earlier one's place.
  if (const int at = TemplateIndex(key.kind, key.graphType, key.subtype); at >= 0) {
    m_graphs->ReleaseGraph(m_templates[static_cast<std::size_t>(at)]);
    m_templates[static_cast<std::size_t>(at)] = graph;
  } else {
    m_templates.push_back(graph);
  }
}

int CSimIF::TemplateIndex(int kind, int graphType, int subtype) const {
  if (!m_graphs) return -1;
  for (std::size_t i = 0; i < m_templates.size(); ++i) {
    const SimIfGraphFactory::GraphKey key = m_graphs->KeyOf(m_templates[i]);
    if (key.kind == kind && key.graphType == graphType && key.subtype == subtype)
      return static_cast<int>(i);
  }
  return -1;
}

CResultGraphDoc* CSimIF::FindGraphTemplate(int kind, int graphType, int subtype) const {
  if (!m_graphs) return nullptr;
  for (CResultGraphDoc* t : m_templates)
    if (Matches(m_graphs->KeyOf(t), kind, graphType, subtype)) return t;
  return nullptr;
}

CResultGraphDoc* CSimIF::FindGraphDoc(int kind, int graphType, int subtype) const {
  CResultProject* project = GetProject();
  if (!m_graphs || !project) return nullptr;
  for (int i = project->GetGraphDocCount() - 1; i >= 0; --i) {
    CResultGraphDoc* graph = project->GetGraphDoc(i);
    if (graph && Matches(m_graphs->KeyOf(graph), kind, graphType, subtype)) return graph;
  }
  return nullptr;
}

CResultGraphDoc* CSimIF::CreateGraphDocFromTemplate(CResultGraphDoc* graph) {
  if (!m_graphs || !graph) return nullptr;
  m_graphs->MarkTemplate(graph);
  const SimIfGraphFactory::GraphKey key = m_graphs->KeyOf(graph);
  CResultGraphDoc* made = m_graphs->NewTemplateDoc(key.kind, key.graphType, key.subtype);
  if (!made) return nullptr;
  // Marked first: a template takes the graph's base plots, not those of its runs.
  m_graphs->MarkTemplate(made);
  CopyGraphTemplate(graph, made);
  if (const int at = TemplateIndex(key.kind, key.graphType, key.subtype); at >= 0) {
    CResultGraphDoc* old = m_templates[static_cast<std::size_t>(at)];
    m_templates[static_cast<std::size_t>(at)] = made;
    m_graphs->ReleaseGraph(old);
  } else {
    m_templates.push_back(made);
  }
  return made;
}

CResultGraphDoc* CSimIF::NewGraphTemplate(int kind, int graphType, int subtype) {
  if (!m_graphs) return nullptr;
  CResultGraphDoc* made = m_graphs->NewTemplateDoc(kind, graphType, subtype);
  if (!made) return nullptr;
  if (const int at = TemplateIndex(kind, graphType, subtype); at >= 0) {
    CResultGraphDoc* old = m_templates[static_cast<std::size_t>(at)];
    m_templates[static_cast<std::size_t>(at)] = made;
    m_graphs->ReleaseGraph(old);
  } else {
    m_templates.push_back(made);
  }
  return made;
}

void CSimIF::RemoveGraphTemplate(CResultGraphDoc* graphTemplate) {
  auto it = std::find(m_templates.begin(), m_templates.end(), graphTemplate);
  if (it == m_templates.end() || !m_graphs) return;
  m_templates.erase(it);
  m_graphs->ReleaseGraph(graphTemplate);
}

void CSimIF::CopyGraphTemplate(CResultGraphDoc* source, CResultGraphDoc* destination) {
  if (!m_graphs || !source || !destination || source == destination) return;
  m_graphs->CopySettings(source, destination);
  CopyGraphPlots(source, destination, true);
}

void CSimIF::CopyGraphPlots(CResultGraphDoc* source, CResultGraphDoc* destination,
                            bool copyExpressions) {
  if (!m_graphs || !source || !destination || source == destination) return;
  m_graphs->CopyGraphPlots(source, destination, copyExpressions);
}

bool CSimIF::HasComplexData(CResultGraphDoc* graph) const {
  return m_graphs && graph && m_graphs->HasComplexData(graph);
}

void CSimIF::MakeTemplatesFromSession(CRunSession* session) {
  if (!session || !m_graphs || !m_project || m_project->IsNetlistProject()) return;
  for (int d = 0; d < session->GetDocCount(); ++d) {
    CSimResParent* doc = session->GetDoc(d);
    if (!doc) continue;
    // The graphs bound to the document registered with it, oldest first.
    std::vector<CResultGraphDoc*> graphs = doc->m_graphDocs;
    std::reverse(graphs.begin(), graphs.end());
    for (CResultGraphDoc* graph : graphs) {
      const SimIfGraphFactory::GraphKey key = m_graphs->KeyOf(graph);
      if (key.graphType < 0 || TemplateIndex(key.kind, key.graphType, key.subtype) >= 0) continue;
      CreateGraphDocFromTemplate(graph);
    }
  }
}

void CSimIF::BindTemplatePlots(CSimResParent* doc) {
  if (!m_graphs || !doc) return;
  CSimResParent* top = doc->GetRoot();
  if (!top) top = doc;
  const std::vector<CResultGraphDoc*> graphs = top->m_graphDocs;
  for (CResultGraphDoc* graph : graphs) {
    if (!graph) continue;
    const SimIfGraphFactory::GraphKey key = m_graphs->KeyOf(graph);
    CResultGraphDoc* t = FindGraphTemplate(doc->m_kind, key.graphType, key.subtype);
    if (!t) break;
    m_graphs->BindTemplatePlots(t, graph, doc->GetSimResult(), IsSweepOrMonteCarloRun());
  }
}

}  // namespace zantrax
