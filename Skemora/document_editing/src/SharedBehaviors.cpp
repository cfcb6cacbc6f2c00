// Look-ups over the document's shared behaviours and process models.
#include "platform/Text.h"
#include "skemora/CBehavior.h"
#include "skemora/CCktDoc.h"
#include "skemora/CPrimitiveModel.h"

namespace skemora {

// Ignores case and takes the first match in slot order. On failure out is null, never its earlier
// value.
bool CCktDoc::FindSharedBehavior(std::string_view name, CBehavior*& out) const {
  out = nullptr;
  for (CElementInList* e : m_sharedBehaviors.Slots())
    if (auto* behavior = dynamic_cast<CBehavior*>(e);
        behavior && platform::IEquals(behavior->GetName(), name)) {
      out = behavior;
      return true;
    }
  return false;
}

bool CCktDoc::LookUpProcessModel(std::string_view name, CPrimitiveModel*& out) const {
  out = nullptr;
  // The IsPrimitiveModel test must come before the static_cast, which checks nothing itself; empty
  // slots and elements of other kinds are passed over.
  for (CElementInList* e : m_processModels.Slots())
    if (e && e->IsPrimitiveModel()) {
      auto* model = static_cast<CPrimitiveModel*>(e);
      if (platform::IEquals(model->GetTitle(), name)) {
        out = model;
        return true;
      }
    }
  return false;
}

}  // namespace skemora
