#pragma once
// The dialogs the behaviours open from their model operations, behind one interface: the
// control installs its forms, tests a scripted double (testing/ScriptedBehaviorDialogs.h).
#include <optional>
#include <string>

namespace skemora {

class CBehavior;
class CCktDoc;
class CDigitalModel;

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

// The two texts "Set Password" (3186) hands back on OK, as typed.
struct PasswordEntry {
  std::string password;
  std::string confirm;
};

inline constexpr const char* kPasswordsDoNotMatch = "Passwords do not match.  Password not changed";

// What the "General" dialog (715) of a digital model works on and hands back.
struct DigitalModelEdit {
  // A clone of the model; the dialog edits its properties.
  CDigitalModel* model = nullptr;
  // The part's reference designator.
  std::string refName;
};

// What "Edit Triggering Parameters" (719) of a clocked model shows and hands back: the texts
// of its timing limits.
struct TriggeringEdit {
  std::string setupTime;
  std::string holdTime;
  std::string pulseWidth;
  std::string maxFrequency;
};

class BehaviorDialogs {
 public:
  virtual ~BehaviorDialogs() = default;
  // "Get Password" (3143): the typed text, or nothing on Cancel.
  virtual std::optional<std::string> GetPassword() = 0;
  // "Set Password" (3186), opened with both boxes empty: the two texts, or nothing on Cancel.
  virtual std::optional<PasswordEntry> SetPassword() = 0;
  // "Edit Device Defects" (3145); true on OK.
  virtual bool EditDeviceDefects(DeviceDefectsEdit& edit) = 0;
  // The digital form of "Edit Device Defects" (3144): pinOwner is a clone of a digital model,
  // whose pins' forced values the dialog edits; true on OK.
  virtual bool EditDigitalDefects(DeviceDefectsEdit& edit) = 0;
  // "General" (715); true on OK.
  virtual bool EditDigitalModel(DigitalModelEdit& edit) = 0;
  // "Edit Triggering Parameters" (719); true on OK.
  virtual bool EditTriggering(TriggeringEdit& edit) = 0;
};

// The password step of the protected edits (the defect editors, a ROM's properties): true when
// the document has no password in force or it was given already, or the password typed now
// matches it (any letter case; then it counts as given). A wrong one shows "Password is incorrect."; Cancel gives false quietly.
bool UnlockProtectedEdit(BehaviorDialogs& dialogs, CCktDoc* doc);
// The password both texts of "Set Password" agree on (compared exactly); when they differ,
// "Passwords do not match.  Password not changed" and nothing.
std::optional<std::string> AgreedPassword(const PasswordEntry& entry);
// "Set Password" of the defects dialogs, into their edit: on agreed texts the password becomes
// that text, protection is on exactly for a non-empty one, and it counts as entered. True when
// the edit changed.
bool TakeSetPassword(const PasswordEntry& entry, DeviceDefectsEdit& edit);
// The password settings of an edit that was OKed, into the document (none: nothing).
void TakeDefectsPasswordSettings(const DeviceDefectsEdit& edit, CCktDoc* doc);

}  // namespace skemora
