// The models the circuit's macro-models depend on, brought into the document.
#include "skemora/CCktDoc.h"
#include "skemora/CPrimitiveBehavior.h"

namespace skemora {

void CCktDoc::ResolveModelDependencies() {
  // The list grows while it is walked; the models added are visited too.
  for (int i = 0; i < m_sharedBehaviors.GetSize(); ++i) {
    auto* macro = dynamic_cast<CMacroBehavior*>(m_sharedBehaviors.GetElement(i));
    if (!macro || macro->modelClass != kBehaviorMacroModel || !macro->FromDatabase()) continue;
    macro->LoadDependencies(m_sharedBehaviors, m_processModels);
  }
}

}  // namespace skemora
