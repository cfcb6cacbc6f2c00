// The graph notifications a run sends through the project while its data blocks arrive.
#include "zantrax/projects/CircuitProject.h"
#include "zantrax/results/simResDoc.h"

namespace zantrax {

namespace {

constexpr int kHistogram = 3;
constexpr int kGraph3D = 6;

}  // namespace

bool CCircuitProject::StillHeld(const ProjectGraphDoc* graph) const {
  return m_graphDocs.IndexOf(graph) >= 0;
}

std::vector<ProjectGraphDoc*> CCircuitProject::GraphsOfResult(
    const CSimulationResult* result) const {
  std::vector<ProjectGraphDoc*> graphs;
  const CSimResParent* doc = result ? result->GetDoc() : nullptr;
  if (!doc) return graphs;
  // Taken before any graph is told: drawing may add graphs to the list or close some, so
  // each is looked for again before it is told (StillHeld).
  for (ProjectGraphDoc* graph : m_graphDocs)
    if (graph->m_analysisKind == doc->m_kind && graph->m_analysisIndex == doc->m_runIndex)
      graphs.push_back(graph);
  return graphs;
}

void CCircuitProject::PrepareGraphsForBlock(CSimulationResult* result) {
  if (!m_simIF) return;
  const int mode = m_simIF->GetRunMode();
  const bool series = mode == 2 || mode == 3;
  for (ProjectGraphDoc* graph : GraphsOfResult(result)) {
    if (!StillHeld(graph)) continue;
    if (graph->m_metaType != 0 && graph->m_metaType != mode) continue;
    if (graph->m_graphType == kGraph3D && series && !m_simIF->AtFirstScenario()) {
      graph->AddRunCurves(result);
    } else if (graph->m_graphType != kHistogram) {
      graph->BuildPlots(
          result, m_simIF->FindGraphTemplate(result->GetDoc()->m_kind, graph->m_graphType, mode));
    }
  }
}

void CCircuitProject::RefreshGraphViews(CSimulationResult* result, bool interim) {
  const bool complete = result && result->m_complete;
  for (ProjectGraphDoc* graph : GraphsOfResult(result))
    if (StillHeld(graph)) graph->RefreshViews(complete, interim, !interim);
}

void CCircuitProject::UpdateGraphsAfterBlock(CSimulationResult* result, int firstPoint,
                                             bool finalBlock) {
  for (ProjectGraphDoc* graph : GraphsOfResult(result))
    if (StillHeld(graph))
      graph->AddBlockPoints(result, graph->m_graphType == kGraph3D ? -1 : firstPoint, finalBlock);
}

void CCircuitProject::FinishGraphs(CSimulationResult* result) {
  for (ProjectGraphDoc* graph : GraphsOfResult(result))
    if (StillHeld(graph) && !graph->m_surface) graph->FinishRun(result);
}

}  // namespace zantrax
