// Look-ups over the document's shared behaviours.
#include "platform/Text.h"
#include "skemora/CBehavior.h"
#include "skemora/CCktDoc.h"

namespace skemora {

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

}  // namespace skemora
