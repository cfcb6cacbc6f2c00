/*
 * Stands in for the user in tests by filling the dialog slots of the Behaviors() context with
 * scripted objects. A constructor installs its object, the code under test then reaches it through
 * the context, and the destructor takes it out again. Answers come from queues or functions that
 * the test sets beforehand, and an empty one counts as Cancel. The context holds plain pointers,
 * so a double must stay alive while code that opens its dialogs runs.
 */
#include "skemora/testing/BehaviorDoubles.h"

#include "skemora/BehaviorsContext.h"
#include "skemora/CPrimitiveModel.h"

namespace skemora::testing {

ScriptedBehaviorDialogs::ScriptedBehaviorDialogs() { Behaviors().dialogs = this; }

// The slot is cleared only if it still points here, so destroying an older double leaves a newer
// one installed. The earlier occupant is not put back: after the newer one goes, the slot is null.
ScriptedBehaviorDialogs::~ScriptedBehaviorDialogs() {
  if (Behaviors().dialogs == this) Behaviors().dialogs = nullptr;
}

std::optional<std::string> ScriptedBehaviorDialogs::GetPassword() {
  ++passwordDialogs;
  // The counter has already risen, so unanswered openings count too. With "a" and an empty
  // optional queued, three calls give "a", Cancel, Cancel and a count of 3.
  if (passwords.empty()) return std::nullopt;
  std::optional<std::string> answer = passwords.front();
  passwords.pop_front();
  return answer;
}

std::optional<PasswordEntry> ScriptedBehaviorDialogs::SetPassword() {
  ++setPasswordDialogs;
  if (newPasswords.empty()) return std::nullopt;
  std::optional<PasswordEntry> answer = newPasswords.front();
  newPasswords.pop_front();
  return answer;
}

bool ScriptedBehaviorDialogs::EditDeviceDefects(DeviceDefectsEdit& edit) {
  ++defectsDialogs;
  return editDefects ? editDefects(edit) : false;
}

bool ScriptedBehaviorDialogs::EditDigitalDefects(DeviceDefectsEdit& edit) {
  ++digitalDefectsDialogs;
  return editDigitalDefects ? editDigitalDefects(edit) : false;
}

bool ScriptedBehaviorDialogs::EditDigitalModel(DigitalModelEdit& edit) {
  ++digitalModelDialogs;
  return editDigitalModel ? editDigitalModel(edit) : false;
}

bool ScriptedBehaviorDialogs::EditTriggering(TriggeringEdit& edit) {
  ++triggeringDialogs;
  return editTriggering ? editTriggering(edit) : false;
}

ScriptedPrimitiveDialogs::ScriptedPrimitiveDialogs() { Behaviors().primitiveDialogs = this; }

ScriptedPrimitiveDialogs::~ScriptedPrimitiveDialogs() {
  if (Behaviors().primitiveDialogs == this) Behaviors().primitiveDialogs = nullptr;
}

// The result has two levels: an empty optional is Cancel, while a null pointer inside it is an OK
// without a model. Only a real model gains a reference, which the caller must release.
std::optional<CPrimitiveModel*> ScriptedPrimitiveDialogs::SelectProcessModel(
    int deviceType, const std::string& currentTitle, CCktDoc* doc) {
  opened.push_back("selectModel");
  const std::optional<CPrimitiveModel*> chosen =
      selectModel ? selectModel(deviceType, currentTitle, doc) : std::nullopt;
  // Handed over as the real dialog hands it: one reference for the caller.
  if (chosen && *chosen) (*chosen)->Retain();
  return chosen;
}

std::unique_ptr<CPrimitiveModel> ScriptedPrimitiveDialogs::EditProcessModelTable(
    const CPrimitiveModel& model, int deviceType) {
  opened.push_back("editModelTable");
  return editModelTable ? editModelTable(model, deviceType) : nullptr;
}

ScriptedMacroModelDialogs::ScriptedMacroModelDialogs() { Behaviors().macroModelDialogs = this; }

ScriptedMacroModelDialogs::~ScriptedMacroModelDialogs() {
  if (Behaviors().macroModelDialogs == this) Behaviors().macroModelDialogs = nullptr;
}

// One object fills three slots, so a test needs a single double for all of these dialogs.
ScriptedDeviceDialogs::ScriptedDeviceDialogs() {
  Behaviors().markerDialogs = this;
  Behaviors().nonLinearDialogs = this;
  Behaviors().codeModelDialogs = this;
}

// Each slot is checked by itself; if another double has taken one of them, that one stays and the
// other two are cleared.
ScriptedDeviceDialogs::~ScriptedDeviceDialogs() {
  if (Behaviors().markerDialogs == this) Behaviors().markerDialogs = nullptr;
  if (Behaviors().nonLinearDialogs == this) Behaviors().nonLinearDialogs = nullptr;
  if (Behaviors().codeModelDialogs == this) Behaviors().codeModelDialogs = nullptr;
}

}  // namespace skemora::testing
