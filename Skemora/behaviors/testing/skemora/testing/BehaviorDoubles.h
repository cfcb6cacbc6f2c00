#pragma once
// Test doubles of the behaviours' seams: scripted dialogs.
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "skemora/BehaviorDialogs.h"

namespace skemora::testing {

// Answers the password dialog from a script (an empty optional is Cancel) and runs the defects
// dialog through an edit function; records how often each was opened. Installs itself as the
// behaviours' dialogs while it lives.
class ScriptedBehaviorDialogs final : public BehaviorDialogs {
 public:
  ScriptedBehaviorDialogs();
  ~ScriptedBehaviorDialogs() override;

  std::optional<std::string> GetPassword() override;
  bool EditDeviceDefects(DeviceDefectsEdit& edit) override;

  std::deque<std::optional<std::string>> passwords;
  // Changes the clone and the dialog's fields; answers OK (true) or Cancel.
  std::function<bool(DeviceDefectsEdit&)> editDefects;
  int passwordDialogs = 0;
  int defectsDialogs = 0;
};

}  // namespace skemora::testing
