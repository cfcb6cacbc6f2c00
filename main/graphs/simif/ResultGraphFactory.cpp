#include "zantrax/graphs/ResultGraphFactory.h"

#include <algorithm>

#include "zantrax/analyses/SimIF.h"
#include "zantrax/analyses/simulate.h"
#include "zantrax/graphs/AxisTitles.h"
#include "zantrax/graphs/GraphDoc.h"
#include "zantrax/projects/AppServices.h"
#include "zantrax/projects/CircuitProject.h"
#include "zantrax/projects/CircuitWorkspace.h"
#include "zantrax/results/simResDoc.h"

namespace zantrax {

namespace {

// Every graph handed in was made by CreateGraphDoc.
CGraphDoc* Own(CResultGraphDoc* graph) { return graph ? static_cast<CGraphDoc*>(graph) : nullptr; }

// A graph of the interface's lists, which may hold other kinds of documents in tests.
CGraphDoc* AsGraph(CResultGraphDoc* graph) {
  return graph ? dynamic_cast<CGraphDoc*>(graph) : nullptr;
}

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

// The running interface's sweep and Monte Carlo state, run indices and counter.
PlotRunState InterfaceRunState(CSimulationResult* result) {
  PlotRunState run;
  CSimResParent* doc = result ? result->GetDoc() : nullptr;
  auto* simIF = doc ? dynamic_cast<CSimIF*>(doc->m_simIF) : nullptr;
  if (!simIF) {
    GraphsContext::Get().runState = nullptr;
    run = CGraphDoc::RunStateOf(result);
    GraphsContext::Get().runState = &InterfaceRunState;
    return run;
  }
  run.sweep = simIF->IsSweepRun();
  run.monteCarlo = simIF->IsMonteCarloRun();
  run.runIndices = simIF->m_runIndices;
  run.runCounter = simIF->m_runCounter;
  run.monteCarloDimensions = simIF->GetMCIndexCount();
  run.sweepDimensions = simIF->GetSweepIndexCount();
  // Step, Walk and the interactive run keep only each signal's newest sample.
  if (const auto* project = dynamic_cast<const ProjectSimIF*>(simIF))
    run.liveRun = project->IsInteractiveRun();
  run.instrumentRun = simIF->m_naInstrumentRun || simIF->m_distortionMeterRun ||
                      simIF->m_plotterRun || simIF->m_curveTracerRun;
  if (CSimulation* analysis = simIF->GetAnalysis(doc->m_kind)) {
    run.showInternalSignals = analysis->m_outputs.showInternalSignals;
    // The plots of an analysis that adds no run index of its own take the run indices from
    // the second slot on.
    run.isScalar = analysis->GetOwnIndexCount() == 0;
  }
  return run;
}

}  // namespace

ResultGraphFactory::ResultGraphFactory() { GraphsContext::Get().runState = &InterfaceRunState; }

ResultGraphFactory::~ResultGraphFactory() {
  if (GraphsContext::Get().runState == &InterfaceRunState) GraphsContext::Get().runState = nullptr;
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
    if (CGraphDoc* g = Own(graph)) {
      windows->OpenWindow(*g, graphType);
      if (graphType != CGraphDoc::kTable) m_opened.push_back(g);
    }
}

void ResultGraphFactory::ReuseWindow(CResultGraphDoc* existing, CResultGraphDoc* graph) {
  CGraphDoc* old = Own(existing);
  CGraphDoc* next = Own(graph);
  if (!old || !next || old == next) return;
  if (GraphWindowMaker* windows = GraphsContext::Get().windows) {
    windows->ReuseWindow(*old, *next);
    if (next->m_graphType != CGraphDoc::kTable) m_reused.push_back(next);
  }
  std::erase(m_made, old);
  std::erase(m_opened, old);
  std::erase(m_reused, old);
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
  const bool opened = std::erase(m_opened, g) > 0;
  const bool reused = std::erase(m_reused, g) > 0;
  CCircuitProject* listing = ProjectListing(doc);
  if (GraphWindowMaker* windows = GraphsContext::Get().windows; windows && listing) {
    auto* simIF = dynamic_cast<CSimIF*>(listing->GetProjectSimIF());
    CSimulation* analysis = simIF ? simIF->GetAnalysis(g->m_analysisKind) : nullptr;
    const bool plain = g->m_metaType != 2 && g->m_metaType != 3;
    // A sweep's or Monte Carlo run's graph across the analysis's own index (the frequencies of
    // an AC run, by decade) spans it as a single run's does; one across the swept values does
    // not.
    const bool runsAlongOwnIndex = analysis && !plain && analysis->GetOwnIndexCount() > 0 &&
                                   g->m_graphType == CGraphDoc::kCartesian;
    if (analysis && ((opened && (plain || runsAlongOwnIndex)) || reused)) {
      const bool log = analysis->m_outputs.LogX;
      const double start = log ? analysis->GetStartFrequency() : analysis->GetAxisStart();
      const double stop = log ? analysis->GetStopFrequency() : analysis->GetAxisStop();
      windows->SetHorizontalRange(*g, start, stop, log, reused);
    }
  }
  if (CCircuitProject* project = listing) {
    if (project->m_graphDocs.IndexOf(g) < 0) project->AddGraphDoc(g);
  } else if (std::find(m_held.begin(), m_held.end(), g) == m_held.end()) {
    g->Retain();
    m_held.push_back(g);
  }
  g->MakeTitle();
  if (g->GetForm()) g->MakeFormTitle();
  // A table shows the result's signals, the index first.
  if (g->m_graphType == CGraphDoc::kTable && doc && doc->GetSimResult()) {
    g->AddSignalsFromResult(doc);
    if (TTableForm* table = g->GetTableForm(false)) table->Refill();
  }
  // A plain run's graph gets its plots at once, from the interface's template.
  CSimulationResult* result = doc ? doc->GetSimResult() : nullptr;
  auto* simIF = listing ? dynamic_cast<CSimIF*>(listing->GetProjectSimIF()) : nullptr;
  if (result && g->m_metaType != 2 && g->m_metaType != 3 && g->m_graphType != CGraphDoc::kTable &&
      g->m_graphType != CGraphDoc::kHistogram)
    CGraphDoc::BuildPlots(
        g, result,
        simIF ? AsGraph(simIF->FindGraphTemplate(g->m_analysisKind, g->m_graphType, g->m_metaType))
              : nullptr,
        nullptr);
  // A new window names its axes by what it shows; a window taken over keeps the titles it has,
  // the user's own among them. Across, the index with its unit once the results have one: a
  // sweep's window opens before its first run brings it, and takes it with that run's data.
  const bool newGraph =
      g->m_graphType == CGraphDoc::kCartesian || g->m_graphType == CGraphDoc::kGraph3D;
  if (result && opened && newGraph)
    if (TGraphForm* window = g->GetGraphForm(false)) {
      if (IndexAxisTitleKnown(*result))
        window->SetHorizontalAxisTitle(IndexAxisTitle(*result));
      else
        g->m_indexAxisTitlePending = true;
      const CString valueTitle = ValueAxisTitle(*g);
      window->SetVerticalAxisTitle(valueTitle);
      g->m_valueAxisTitlePending = valueTitle.empty();
    }
  // A window taken over by a run of another index (a DC sweep of V1, then of the temperature)
  // is retitled across, unless the user titled it.
  if (result && reused && g->m_graphType == CGraphDoc::kCartesian && result->GetIndexSignal())
    if (TGraphForm* window = g->GetGraphForm(false))
      window->FollowHorizontalAxisTitle(IndexAxisTitle(*result));
  // A new 3-D graph names, in depth, the swept parameter its depth is taken from ("V1.dc").
  if (result && opened && g->m_graphType == CGraphDoc::kGraph3D)
    if (TGraphForm* window = g->GetGraphForm(false))
      if (const TQVSignal* z = result->GetZAxisSignal()) window->SetDepthAxisTitle(z->GetTitle());
}

SimIfGraphFactory::GraphKey ResultGraphFactory::KeyOf(CResultGraphDoc* graph) {
  CGraphDoc* g = AsGraph(graph);
  if (!g) return {};
  return {g->m_analysisKind, g->m_graphType, g->m_metaType};
}

void ResultGraphFactory::RetainGraph(CResultGraphDoc* graph) {
  if (CGraphDoc* g = AsGraph(graph)) g->Retain();
}

void ResultGraphFactory::ReleaseGraph(CResultGraphDoc* graph) {
  if (CGraphDoc* g = AsGraph(graph)) g->Release();
}

CResultGraphDoc* ResultGraphFactory::MakeTemplate(GraphTemplateRecord* record) {
  return CGraphDoc::MakeTemplate(record);
}

CResultGraphDoc* ResultGraphFactory::NewTemplateDoc(int kind, int graphType, int subtype) {
  AppServices* app = App();
  ProjectGraphDoc* current = app ? app->GetCurrentGraphDoc() : nullptr;
  auto* graph = new CGraphDoc;
  if (app) app->SetCurrentGraphDoc(current);
  graph->Retain();
  graph->SetGraphType(graphType);
  graph->m_analysisKind = kind;
  graph->m_metaType = subtype;
  return graph;
}

void ResultGraphFactory::MarkTemplate(CResultGraphDoc* graph) {
  if (CGraphDoc* g = AsGraph(graph)) g->m_isTemplate = true;
}

CString ResultGraphFactory::TemplateText(CResultGraphDoc* graph, std::string_view keyword) {
  CGraphDoc* g = AsGraph(graph);
  // A template without plots is not kept (it would hide a run's signals), so not written.
  if (!g || g->GetPlotCount() == 0) return {};
  g->m_isTemplate = true;
  return g->WriteTemplateText(keyword);
}

void ResultGraphFactory::AddSignalsFromResult(CResultGraphDoc* graph, CSimResParent* doc) {
  if (CGraphDoc* g = AsGraph(graph)) g->AddSignalsFromResult(doc);
}

void ResultGraphFactory::CopySettings(CResultGraphDoc* source, CResultGraphDoc* destination) {
  CGraphDoc* from = AsGraph(source);
  CGraphDoc* to = AsGraph(destination);
  if (!from || !to) return;
  const int kind = to->m_analysisKind, type = to->m_graphType, subtype = to->m_metaType;
  from->CopySettingsTo(to);
  to->m_analysisKind = kind;
  to->m_graphType = type;
  to->m_metaType = subtype;
}

void ResultGraphFactory::CopyGraphPlots(CResultGraphDoc* source, CResultGraphDoc* destination,
                                        bool copyExpressions) {
  if (CGraphDoc* from = AsGraph(source)) from->CopyPlotsTo(AsGraph(destination), copyExpressions);
}

bool ResultGraphFactory::HasComplexData(CResultGraphDoc* graph) {
  CGraphDoc* g = AsGraph(graph);
  return g && g->HasComplexData();
}

void ResultGraphFactory::BindTemplatePlots(CResultGraphDoc* graphTemplate, CResultGraphDoc* graph,
                                           CSimulationResult* result, bool seriesRun) {
  CGraphDoc* t = AsGraph(graphTemplate);
  CGraphDoc* g = AsGraph(graph);
  if (t && g) g->BindTemplatePlots(*t, result, seriesRun);
}

}  // namespace zantrax
