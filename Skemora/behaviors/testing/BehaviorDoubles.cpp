#include "skemora/testing/BehaviorDoubles.h"

#include "skemora/BehaviorsContext.h"

namespace skemora::testing {

ScriptedBehaviorDialogs::ScriptedBehaviorDialogs() { Behaviors().dialogs = this; }

ScriptedBehaviorDialogs::~ScriptedBehaviorDialogs() {
  if (Behaviors().dialogs == this) Behaviors().dialogs = nullptr;
}

std::optional<std::string> ScriptedBehaviorDialogs::GetPassword() {
  ++passwordDialogs;
  if (passwords.empty()) return std::nullopt;
  std::optional<std::string> answer = passwords.front();
  passwords.pop_front();
  return answer;
}

bool ScriptedBehaviorDialogs::EditDeviceDefects(DeviceDefectsEdit& edit) {
  ++defectsDialogs;
  return editDefects ? editDefects(edit) : false;
}

}  // namespace skemora::testing
