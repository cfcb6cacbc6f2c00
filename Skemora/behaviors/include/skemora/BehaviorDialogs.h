#pragma once
// The dialogs the behaviours open from their model operations, behind one interface: the
// control installs its forms, tests a scripted double (testing/ScriptedBehaviorDialogs.h).
#include <optional>
#include <string>

namespace skemora {

class CBehavior;

// What the "Edit Device Defects" dialog works on and hands back.
struct DeviceDefectsEdit {
  // A clone of the behaviour; the dialog edits its pins' defects and fixed voltages.
  CBehavior* pinOwner = nullptr;
  bool useDefects = false;
  bool passwordEnabled = false;
  bool passwordEntered = false;
  // Set when the user set a password in the dialog ("" removes it).
  std::optional<std::string> newPassword;
};

class BehaviorDialogs {
 public:
  virtual ~BehaviorDialogs() = default;
  // "Get Password" (3143): the typed text, or nothing on Cancel.
  virtual std::optional<std::string> GetPassword() = 0;
  // "Edit Device Defects" (3145); true on OK.
  virtual bool EditDeviceDefects(DeviceDefectsEdit& edit) = 0;
};

}  // namespace skemora
