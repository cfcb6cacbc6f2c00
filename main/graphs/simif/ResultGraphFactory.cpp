#include "zantrax/graphs/ResultGraphFactory.h"

#include <algorithm>

#include "zantrax/graphs/GraphDoc.h"
#include "zantrax/projects/AppServices.h"
#include "zantrax/projects/CircuitProject.h"
#include "zantrax/projects/CircuitWorkspace.h"
#include "zantrax/results/simResDoc.h"

namespace zantrax {

namespace {

// Every graph handed in was made by CreateGraphDoc.
CGraphDoc* Own(CResultGraphDoc* graph) { return graph ? static_cast<CGraphDoc*>(graph) : nullptr; }

CCircuitProject* ProjectListing(const CSimResParent* doc) {
  CResultProject* owner = doc ? doc->GetProject() : nullptr;
  AppServices* app = App();
  CCircuitWorkspace* workspace = app ? app->GetWorkspace() : nullptr;
  if (!owner || !workspace) return nullptr;
  for (int i = 0; i < workspace->GetProjectCount(); ++i) {
    CCircuitProject* project = workspace->GetProject(i);
    if (project && static_cast<CResultProject*>(project) == owner) return project;
  }
  return nullptr;
}

}  // namespace

ResultGraphFactory::~ResultGraphFactory() {
  const std::vector<CGraphDoc*> made = std::move(m_made);
  for (CGraphDoc* graph : made) delete graph;
  const std::vector<CGraphDoc*> held = std::move(m_held);
  for (CGraphDoc* graph : held) graph->Release();
}

CResultGraphDoc* ResultGraphFactory::CreateGraphDoc(int kind, int graphType, int subtype) {
  auto* graph = new CGraphDoc;
  graph->SetGraphType(graphType);
  graph->m_analysisKind = kind;
  graph->m_metaType = subtype;
  m_made.push_back(graph);
  return graph;
}

void ResultGraphFactory::OpenWindow(CResultGraphDoc* graph, int graphType) {
  if (GraphWindowMaker* windows = GraphsContext::Get().windows)
    if (CGraphDoc* g = Own(graph)) windows->OpenWindow(*g, graphType);
}

void ResultGraphFactory::ReuseWindow(CResultGraphDoc* existing, CResultGraphDoc* graph) {
  CGraphDoc* old = Own(existing);
  CGraphDoc* next = Own(graph);
  if (!old || !next || old == next) return;
  if (GraphWindowMaker* windows = GraphsContext::Get().windows) windows->ReuseWindow(*old, *next);
  std::erase(m_made, old);
  if (auto it = std::find(m_held.begin(), m_held.end(), old); it != m_held.end()) {
    m_held.erase(it);
    old->Release();
  } else {
    delete old;
  }
}

void ResultGraphFactory::ShowResults(CResultGraphDoc* graph) {
  CGraphDoc* g = Own(graph);
  if (!g) return;
  std::erase(m_made, g);
  CSimResParent* doc = g->GetSimResParent();
  if (doc) g->m_analysisIndex = doc->m_runIndex;
  if (CCircuitProject* project = ProjectListing(doc)) {
    if (project->m_graphDocs.IndexOf(g) < 0) project->AddGraphDoc(g);
  } else if (std::find(m_held.begin(), m_held.end(), g) == m_held.end()) {
    g->Retain();
    m_held.push_back(g);
  }
  g->MakeTitle();
  if (g->GetForm()) g->MakeFormTitle();
}

}  // namespace zantrax
