/*
 * Provides the module's one shared context, whose hooks and services Reset clears to null, and
 * takes a graph document out of its owners' lists as it is destroyed.
 */
#include "zantrax/projects/AppServices.h"
#include "zantrax/projects/CircuitWorkspace.h"
#include "zantrax/projects/CircuitProject.h"
#include "zantrax/projects/ProjectGraphDoc.h"

namespace zantrax {

double g_displayScale = 1.0;

ProjectsContext& ProjectsContext::Get() {
  static ProjectsContext context;
  return context;
}

void ProjectsContext::Reset() {
  circuitValuesPanel = nullptr;
  testsPanel = nullptr;
  circuitValuesPageActive = nullptr;
  panelsHeldElsewhere = nullptr;
  showInstruments = nullptr;
  app = nullptr;
  makeSimIF = nullptr;
  makeInstrument = nullptr;
  makeGraphDoc = nullptr;
  makeTableTemplate = nullptr;
  editDisplayOptions = nullptr;
  addInstrumentFrame = nullptr;
  netRenamed = nullptr;
}

ProjectGraphDoc::~ProjectGraphDoc() {
  // A graph without a parent has no project to be taken out of.
  if (!GetParent()) return;
  if (AppServices* app = App(); app && app->GetWorkspace())
    app->GetWorkspace()->RemoveGraphDoc(this);
  // A project outside the workspace still holds it.
  if (GetParent()->IsCircuitProject()) {
    auto* project = static_cast<CCircuitProject*>(GetParent());
    // The workspace call above may already have removed the graph, so the list is checked first.
    if (project->m_graphDocs.IndexOf(this) >= 0) project->RemoveGraphDoc(this);
    // Otherwise the project would keep a pointer to a destroyed graph.
    if (project->m_activeGraph == this) project->m_activeGraph = nullptr;
  }
}

}  // namespace zantrax
