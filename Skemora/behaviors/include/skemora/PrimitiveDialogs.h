#pragma once
// The dialogs of the primitive device behaviours, behind one interface: the control installs
// its Qt forms (Skemora/behaviors/ui), tests a scripted double (testing/BehaviorDoubles.h).
// Each edit record carries what the behaviour puts into the dialog and what it takes back on
// OK; the dialog answers true for OK and false for Cancel.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "skemora/CValue.h"

namespace skemora {

class CCktDoc;
class CPart;
class CPrimitiveBehavior;
class CPrimitiveModel;

// "Simulation Model Properties" (599).
struct SimModelEdit {
  // The working copy the dialog edits, its values and process model; the dialog sets edited
  // when the copy is to be taken.
  CPrimitiveBehavior* behavior = nullptr;
  bool edited = false;
  std::string title;  // the part's reference name
  // The behaviour's external model: the flag and the name the deck writes for it.
  bool useNamedModel = false;
  std::string modelName;
  // Where Make Unique adds its copy of the model; none: it does nothing.
  CCktDoc* document = nullptr;
};

// "Current Controlled Voltage Source Properties" (579) and "Current Controlled Current Source
// Properties" (580).
struct CurrentControlledSourceEdit {
  int templateId = 579;
  std::string refName;
  std::string gain;
  std::string controller;
  // Offered in the controlling-ammeter list: the document's ammeters, then voltage sources.
  std::vector<std::string> controllers;
};

// "Voltage Controlled Current Source Properties" (581) and "Voltage Controlled Voltage Source
// Properties" (582).
struct VoltageControlledSourceEdit {
  enum Mode { kDeviceName = 0, kVoltage = 1 };
  int templateId = 581;
  std::string refName;
  std::string gain;
  int mode = kVoltage;
  std::string controller;
  std::string posNode;
  std::string negNode;
  std::vector<std::string> devices;  // the parts that may control the source
  std::vector<std::string> nodes;    // the document's node names without ":"
};

// The four switch model values as texts and as value copies carrying their tolerances (ids
// 102 on resistance, 103 off resistance, 104 threshold, 105 hysteresis).
struct SwitchModelValues {
  bool present = false;
  std::string texts[4];
  CValue values[4];
};

// The switches' initial state, numbered as their dialogs' radio buttons.
enum class InitialState { Unknown = 0, On = 1, Off = 2 };

// "Switch Properties" (601).
struct SwitchEdit {
  // The controlling voltage: across a two-pin part, across two nodes; unset opens as nodes.
  enum Mode { kUnset = -1, kAcrossPart = 0, kAcrossNodes = 1 };
  std::string title;
  std::string controller;
  std::string posNode;
  std::string negNode;
  int mode = kAcrossNodes;
  InitialState state = InitialState::Unknown;
  SwitchModelValues model;
  // The model the dialog's model buttons may change in place.
  CPrimitiveModel* processModel = nullptr;
  CCktDoc* document = nullptr;
  CPart* part = nullptr;
  int userCount = 0;  // parts using the model
  // Offered as the controlling part: the document's two-pin parts other than the switch, in
  // document order; and as the nodes, the document's node names in document order.
  std::vector<std::string> parts;
  std::vector<std::string> nodes;
  bool makeUnique = false;
};

// "Current Controlled Switch Properties" (3126).
struct CurrentSwitchEdit {
  std::string title;
  std::string controller;
  InitialState state = InitialState::Unknown;
  SwitchModelValues model;
  CPrimitiveModel* processModel = nullptr;
  CCktDoc* document = nullptr;
  CPart* part = nullptr;
  int userCount = 0;
  // Offered as the controlling source: the document's voltage sources and ammeters.
  std::vector<std::string> sources;
  bool makeUnique = false;
};

// "Non-linear Dependent Source Properties" (3148).
struct ArbitrarySourceEdit {
  std::string equation;
  std::string modelTitle;  // shown read only
  std::string refName;
};

// "Resistor Properties" (3128), "Capacitor Properties" (3125), "Inductor Properties" (3127).
struct PassiveEdit {
  int templateId = 3128;
  std::string valueText;
  std::string icText;  // capacitor and inductor
  std::string refName;
  std::string modelTitle;
  // A copy of the main value; "Set Tolerance..." edits its tolerance.
  CValue value;
  // The part's document, whose circuit parameters a value may be a formula of.
  CCktDoc* document = nullptr;
  CPart* part = nullptr;
};

// "Resistor Properties" with a shared model (3155).
struct SharedResistorEdit {
  std::string resistanceText;
  CValue resistance;
  std::string temperature;
  std::string tc1;
  std::string tc2;
  // A copy of the model's "res" (108), whose tolerances "Set Tolerance..." edits.
  CValue multiplier;
  std::string refName;
  std::string modelName;  // at most 50 characters
  CPrimitiveModel* processModel = nullptr;
  // The part's document, where Rename Model records its command; none: the button does nothing.
  CCktDoc* document = nullptr;
  CPart* part = nullptr;
  int userCount = 0;  // parts using the model
  bool makeUnique = false;
  bool selectModel = false;
};

// The semiconductor and RC-line dialogs: "Diode Simulation Properties" (3133), "BJT Simulation
// Properties" (3134), "JFET Simulation Properties" (3135), "MESFET Simulation Properties"
// (3140) and "Uniform Distributed RC Lines (lossy) Simulation Properties" (3136). The list
// edits the behaviour's shared process model in place; the behaviour's editor puts the model
// back on Cancel. The instance fields are texts (the off flag a box), read back on OK.
struct DeviceModelEdit {
  enum Field { kArea, kInitialVoltage, kIcFirst, kIcSecond, kTemperature, kLength, kLumps };
  static constexpr int kFieldCount = 7;
  int templateId = 3133;
  CPrimitiveBehavior* behavior = nullptr;
  CCktDoc* document = nullptr;
  CPart* part = nullptr;
  std::string partTitle;
  std::string modelName;  // at most 50 characters
  std::string fields[kFieldCount];
  bool off = false;
  bool lumpsGiven = false;
  // Set by Make Model Unique and Select Model, each just before the dialog closes with OK.
  bool makeUnique = false;
  bool selectModel = false;
};

// "MOSFET properties": the sheet edits a working copy of the behaviour, whose instance values it
// hands back on OK, slot by slot (none for an empty slot); the shared page edits the process
// model in place, which the behaviour's editor puts back on Cancel.
struct MosfetEdit {
  CPrimitiveBehavior* behavior = nullptr;
  CCktDoc* document = nullptr;
  CPart* part = nullptr;
  std::string partTitle;
  std::vector<std::optional<CValue>> instanceValues;
  // Set by Select Model and Make Model Unique, each just before the sheet closes with OK.
  bool makeUnique = false;
  bool selectModel = false;
};

class PrimitiveDialogs {
 public:
  virtual ~PrimitiveDialogs() = default;
  virtual bool EditSimModel(SimModelEdit& edit) = 0;
  virtual bool EditCurrentControlledSource(CurrentControlledSourceEdit& edit) = 0;
  virtual bool EditVoltageControlledSource(VoltageControlledSourceEdit& edit) = 0;
  virtual bool EditSwitch(SwitchEdit& edit) = 0;
  virtual bool EditCurrentSwitch(CurrentSwitchEdit& edit) = 0;
  virtual bool EditArbitrarySource(ArbitrarySourceEdit& edit) = 0;
  virtual bool EditPassive(PassiveEdit& edit) = 0;
  virtual bool EditSharedResistor(SharedResistorEdit& edit) = 0;
  virtual bool EditDeviceModel(DeviceModelEdit& edit) = 0;
  virtual bool EditMosfet(MosfetEdit& edit) = 0;
  // "Edit Process Model" over the process model of the device type: an edited copy on OK,
  // nothing on Cancel. The base answers nothing.
  virtual std::unique_ptr<CPrimitiveModel> EditProcessModelTable(const CPrimitiveModel& model,
                                                                 int deviceType);
  // "Select Process Model": the chosen model holding one reference for the caller (who gives
  // it up once it has attached the model), null for none chosen; nothing on Cancel.
  virtual std::optional<CPrimitiveModel*> SelectProcessModel(int deviceType,
                                                             const std::string& currentTitle,
                                                             CCktDoc* doc) = 0;
};

}  // namespace skemora
