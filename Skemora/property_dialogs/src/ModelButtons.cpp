#include "skemora/ModelButtons.h"

#include <string>

#include "platform/Messages.h"
#include "skemora/CBehavior.h"
#include "skemora/ModelDialogs.h"

namespace skemora {

bool AskCloseToMakeUnique(bool hasModel, int users) {
  if (hasModel && users < 2) {
    platform::Alert(kAlreadyUnique);
    return false;
  }
  return platform::Confirm(kCloseToMakeUnique);
}

bool AskCloseToSelectModel() { return platform::Confirm(kCloseToSelectModel); }

bool RenameSharedBehavior(CBehavior& behavior, const std::function<bool()>& nameTaken) {
  const std::string old = behavior.title;
  std::string name;
  if (!AskModelName(old, name)) return false;
  behavior.modelname = name;
  if (nameTaken && nameTaken()) {
    platform::Alert(kNameInUse);
    behavior.modelname = old;
    return false;
  }
  if (name.empty()) {
    platform::Alert(kInvalidName);
    behavior.modelname = old;
    return false;
  }
  behavior.SetTitle(name);
  return true;
}

}  // namespace skemora
