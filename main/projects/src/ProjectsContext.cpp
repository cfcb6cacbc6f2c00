#include "zantrax/projects/AppServices.h"
#include "zantrax/projects/CircuitWorkspace.h"
#include "zantrax/projects/CircuitProject.h"
#include "zantrax/projects/ProjectGraphDoc.h"

namespace zantrax {

ProjectsContext& ProjectsContext::Get() {
  static ProjectsContext context;
  return context;
}

void ProjectsContext::Reset() {
  app = nullptr;
  makeSimIF = nullptr;
}

ProjectGraphDoc::~ProjectGraphDoc() {
  if (!GetParent()) return;
  if (AppServices* app = App(); app && app->GetWorkspace()) {
    app->GetWorkspace()->RemoveGraphDoc(this);
  } else if (GetParent()->IsCircuitProject()) {
    static_cast<CCircuitProject*>(GetParent())->RemoveGraphDoc(this);
  }
}

}  // namespace zantrax
