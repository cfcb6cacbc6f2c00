#pragma once
// Test doubles of the behaviours' seams: scripted dialogs.
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "skemora/BehaviorDialogs.h"
#include "skemora/CodeModelDialogs.h"
#include "skemora/MacroModelDialogs.h"
#include "skemora/MeterBehaviors.h"
#include "skemora/NonLinearDialogs.h"
#include "skemora/PrimitiveDialogs.h"
#include "skemora/VectorExpansion.h"

namespace skemora::testing {

// Answers the password dialogs from scripts (an empty optional is Cancel) and runs the defects
// dialogs and the digital model's "General" through edit functions (none set: Cancel); records
// how often each was opened. Installs itself as the behaviours' dialogs while it lives.
class ScriptedBehaviorDialogs final : public BehaviorDialogs {
 public:
  ScriptedBehaviorDialogs();
  ~ScriptedBehaviorDialogs() override;

  std::optional<std::string> GetPassword() override;
  std::optional<PasswordEntry> SetPassword() override;
  bool EditDeviceDefects(DeviceDefectsEdit& edit) override;
  bool EditDigitalDefects(DeviceDefectsEdit& edit) override;
  bool EditDigitalModel(DigitalModelEdit& edit) override;
  bool EditTriggering(TriggeringEdit& edit) override;

  std::deque<std::optional<std::string>> passwords;
  std::deque<std::optional<PasswordEntry>> newPasswords;
  // Changes the clone and the dialog's fields; answers OK (true) or Cancel.
  std::function<bool(DeviceDefectsEdit&)> editDefects;
  std::function<bool(DeviceDefectsEdit&)> editDigitalDefects;
  std::function<bool(DigitalModelEdit&)> editDigitalModel;
  std::function<bool(TriggeringEdit&)> editTriggering;
  int passwordDialogs = 0;
  int setPasswordDialogs = 0;
  int defectsDialogs = 0;
  int digitalDefectsDialogs = 0;
  int digitalModelDialogs = 0;
  int triggeringDialogs = 0;
};

// Runs each primitive device dialog through its function (none set: Cancel) and counts how
// often each was opened. Installs itself as the primitive dialogs while it lives.
class ScriptedPrimitiveDialogs final : public PrimitiveDialogs {
 public:
  ScriptedPrimitiveDialogs();
  ~ScriptedPrimitiveDialogs() override;

  bool EditSimModel(SimModelEdit& edit) override { return Run(simModel, edit); }
  bool EditCurrentControlledSource(CurrentControlledSourceEdit& edit) override {
    return Run(currentControlled, edit);
  }
  bool EditVoltageControlledSource(VoltageControlledSourceEdit& edit) override {
    return Run(voltageControlled, edit);
  }
  bool EditSwitch(SwitchEdit& edit) override { return Run(voltageSwitch, edit); }
  bool EditCurrentSwitch(CurrentSwitchEdit& edit) override { return Run(currentSwitch, edit); }
  bool EditArbitrarySource(ArbitrarySourceEdit& edit) override {
    return Run(arbitrarySource, edit);
  }
  bool EditPassive(PassiveEdit& edit) override { return Run(passive, edit); }
  bool EditSharedResistor(SharedResistorEdit& edit) override { return Run(sharedResistor, edit); }
  bool EditDeviceModel(DeviceModelEdit& edit) override { return Run(deviceModel, edit); }
  bool EditMosfet(MosfetEdit& edit) override { return Run(mosfet, edit); }
  std::optional<CPrimitiveModel*> SelectProcessModel(int deviceType,
                                                     const std::string& currentTitle,
                                                     CCktDoc* doc) override;
  std::unique_ptr<CPrimitiveModel> EditProcessModelTable(const CPrimitiveModel& model,
                                                         int deviceType) override;

  std::function<bool(SimModelEdit&)> simModel;
  std::function<bool(CurrentControlledSourceEdit&)> currentControlled;
  std::function<bool(VoltageControlledSourceEdit&)> voltageControlled;
  std::function<bool(SwitchEdit&)> voltageSwitch;
  std::function<bool(CurrentSwitchEdit&)> currentSwitch;
  std::function<bool(ArbitrarySourceEdit&)> arbitrarySource;
  std::function<bool(PassiveEdit&)> passive;
  std::function<bool(SharedResistorEdit&)> sharedResistor;
  std::function<bool(DeviceModelEdit&)> deviceModel;
  std::function<bool(MosfetEdit&)> mosfet;
  // The model "Select Process Model" chooses; handed over with one reference added, as the
  // real dialog does.
  std::function<std::optional<CPrimitiveModel*>(int, const std::string&, CCktDoc*)> selectModel;
  // Hands back the edited copy "Edit Process Model" would; none set: Cancel.
  std::function<std::unique_ptr<CPrimitiveModel>(const CPrimitiveModel&, int)> editModelTable;
  // Dialogs opened, in order, by the name of their function above.
  std::vector<std::string> opened;

 private:
  template <class Edit>
  bool Run(const std::function<bool(Edit&)>& script, Edit& edit) {
    opened.push_back(NameOf(edit));
    return script ? script(edit) : false;
  }
  static const char* NameOf(const SimModelEdit&) { return "simModel"; }
  static const char* NameOf(const CurrentControlledSourceEdit&) { return "currentControlled"; }
  static const char* NameOf(const VoltageControlledSourceEdit&) { return "voltageControlled"; }
  static const char* NameOf(const SwitchEdit&) { return "voltageSwitch"; }
  static const char* NameOf(const CurrentSwitchEdit&) { return "currentSwitch"; }
  static const char* NameOf(const ArbitrarySourceEdit&) { return "arbitrarySource"; }
  static const char* NameOf(const PassiveEdit&) { return "passive"; }
  static const char* NameOf(const SharedResistorEdit&) { return "sharedResistor"; }
  static const char* NameOf(const DeviceModelEdit&) { return "deviceModel"; }
  static const char* NameOf(const MosfetEdit&) { return "mosfet"; }
};

// Runs the macro-model dialog through its function (none set: Cancel) and counts how often it
// was opened. Installs itself as the macro-model dialogs while it lives.
class ScriptedMacroModelDialogs final : public MacroModelDialogs {
 public:
  ScriptedMacroModelDialogs();
  ~ScriptedMacroModelDialogs() override;

  bool EditParamMacro(ParamMacroEdit& edit) override {
    ++opened;
    return editParamMacro ? editParamMacro(edit) : false;
  }

  bool EditParamSub(ParamSubEdit& edit) override {
    ++paramSubOpened;
    return editParamSub ? editParamSub(edit) : false;
  }

  std::function<bool(ParamMacroEdit&)> editParamMacro;
  std::function<bool(ParamSubEdit&)> editParamSub;
  int opened = 0;
  int paramSubOpened = 0;
};

// Runs the marker, digital probe, non-linear and code-model dialogs through their functions
// (none set: Cancel) and counts how often each was opened. Installs itself as those dialogs
// while it lives. The input-vector script of a digital source may hand back convertedText;
// when it leaves it empty on OK, the time-value array is expanded there as the real dialog
// does (ExpandVectorText).
class ScriptedDeviceDialogs final : public MarkerDialogs,
                                    public NonLinearDialogs,
                                    public CodeModelDialogs {
 public:
  ScriptedDeviceDialogs();
  ~ScriptedDeviceDialogs() override;

  bool EditMarkerProperties(MarkerEdit& edit) override { return Run(marker, edit); }
  bool EditDigitalProbeProperties(DigitalProbeEdit& edit) override {
    return Run(digitalProbe, edit);
  }
  bool EditNonLinear(NonLinearEdit& edit) override { return Run(nonLinear, edit); }
  bool EditInputVector(InputVectorEdit& edit) override {
    if (!Run(inputVector, edit)) return false;
    bool faulty = false;
    if (edit.convertedText.empty())
      edit.convertedText = ExpandVectorText(edit.vectorText, edit.isHex, edit.bitCount, faulty);
    return true;
  }
  bool EditCodeModel(CodeModelEdit& edit) override { return Run(codeModel, edit); }

  std::function<bool(MarkerEdit&)> marker;
  std::function<bool(DigitalProbeEdit&)> digitalProbe;
  std::function<bool(NonLinearEdit&)> nonLinear;
  std::function<bool(InputVectorEdit&)> inputVector;
  std::function<bool(CodeModelEdit&)> codeModel;
  int opened = 0;

 private:
  template <class Edit>
  bool Run(const std::function<bool(Edit&)>& script, Edit& edit) {
    ++opened;
    return script ? script(edit) : false;
  }
};

}  // namespace skemora::testing
