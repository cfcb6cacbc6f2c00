#include "skemora/ModelButtons.h"

#include "platform/Messages.h"

namespace skemora {

bool AskCloseToMakeUnique(bool hasModel, int users) {
  if (hasModel && users < 2) {
    platform::Alert(kAlreadyUnique);
    return false;
  }
  return platform::Confirm(kCloseToMakeUnique);
}

bool AskCloseToSelectModel() { return platform::Confirm(kCloseToSelectModel); }

}  // namespace skemora
