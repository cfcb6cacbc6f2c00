// Ground, fuse and meter behaviours: resets, readings and the meter editor.
#include "skemora/MeterBehaviors.h"

#include "common/DeviceParams.h"
#include "platform/Messages.h"
#include "skemora/BehaviorsContext.h"
#include "skemora/CCktDoc.h"
#include "skemora/ControlEvents.h"
#include "skemora/EngineeringNumbers.h"
#include "skemora/CExtPin.h"
#include "skemora/CIntPin.h"
#include "skemora/CPart.h"
#include "skemora/CVertex.h"
#include "skemora/CWire.h"
#include "skemora/CBehPin.h"
#include "common/SexprTokens.h"
#include "platform/Text.h"
#include "skemora/TextConversions.h"

namespace skemora {

namespace {

// The id of the table entry that shows the reading. The SetReading methods of meter and marker
// look for it, and the marker's RebuildValues adds a value for it.
constexpr int kReadingParamID = 99;

// The node voltage the host pushed to the pin's net (SetNodeVoltage gives it to every pin of
// the wire), else to its vertex; a pin on the ground net is at 0 V, pushed or not, since the
// host pushes no voltage for ground. kNoReading when the pin has none.
double NodeVoltage(const CPart& part, const CIntPin& pin) {
  if (pin.voltage != CIntPin::kNoValue) return pin.voltage;
  if (const CWire* wire = pin.GetWire(); wire && wire->GetName() == "0") return 0.0;
  // A negative index means that the pin has no external pin. Without one, or without a vertex on
  // it, there is no voltage to report.
  const CExtPin* ext = pin.extPinIndex >= 0 ? part.GetExtPin(pin.extPinIndex) : nullptr;
  const CVertex* vertex = ext ? ext->GetVertex() : nullptr;
  return vertex ? vertex->nodeVoltage : kNoReading;
}

}  // namespace

void CGroundBehavior::EditProperties(CCktDoc*, CPart*, CBehavior**) {
  platform::Alert(kNoGroundProperties);
}

// The type is set after the base's reset, so that it holds whatever the base leaves there. The
// fuse below does the same.
void CGroundBehavior::ResetDefaults() {
  CPrimitiveBehavior::ResetDefaults();
  deviceType = 3;
}

void CFuseBehavior::ResetDefaults() {
  CPrimitiveBehavior::ResetDefaults();
  deviceType = 81;
}

CMeterBehavior::CMeterBehavior(const CPrimitiveBehaviorTemplate& source)
    : CPrimitiveBehavior(source) {
  CBehavior::ResetDefaults();
  SetProcessModel(nullptr);
  ClearReading();
}

// A copied meter starts without a reading, whereas a copied marker or digital probe takes over the
// reading of its source.
CMeterBehavior::CMeterBehavior(const CMeterBehavior& other) : CPrimitiveBehavior(other) {
  SetProcessModel(nullptr);
  ClearReading();
}

// kNoReading marks a missing value; 0 would not do, since it is a valid measurement. The parameter
// value in the values list is not touched here.
void CMeterBehavior::ClearReading() {
  readingText.clear();
  reading = kNoReading;
  secondValue = kNoReading;
  readingState = 0;
}

void CMeterBehavior::ResetDefaults() {
  CPrimitiveBehavior::ResetDefaults();
  SetProcessModel(nullptr);
  ClearReading();
  // A negative own type means that the class has none to impose, and the type left by the base's
  // reset stays.
  if (OwnDeviceType() >= 0) deviceType = OwnDeviceType();
}

void CVoltmeterBehavior::ResetDefaults() {
  CMeterBehavior::ResetDefaults();
  extraState = 0;
}

void CAmmeterBehavior::ResetDefaults() {
  CMeterBehavior::ResetDefaults();
  extraState = 0;
}

void CNetworkAnalyzerBeh::ResetDefaults() { setting = -1; }

// True when the document's analyzer port is 0 or 1; any other port number, or having no document,
// gives false.
bool CNetworkAnalyzerBeh::HasACStimulus() const {
  const CCktDoc* doc = GetDocument();
  return doc && (doc->m_networkAnalyzerPort == 0 || doc->m_networkAnalyzerPort == 1);
}

// The reading is kept in the member even when there is no device record, and then copied to the
// parameter with the reading's id, if the record has one.
void CMeterBehavior::SetReading(double value) {
  reading = value;
  if (!deviceRecord) return;
  // The values are matched to the table by position: values[k] belongs to the entry whose index
  // NthSettable returns for k. That index can be larger than k, so k itself must not be used on
  // the table.
  for (std::size_t k = 0; k < values.size(); ++k) {
    const int at = common::NthSettable(deviceRecord->params, static_cast<int>(k));
    if (at < 0 || deviceRecord->params[static_cast<std::size_t>(at)].id != kReadingParamID)
      continue;
    if (values[k]) values[k]->SetReal(value);
    return;
  }
}

// An ammeter reads the current of pin 0; a voltmeter reads the voltage of pin 0 minus that of pin
// 1. With 5 V on pin 0 and 3 V on pin 1 the reading is 2; with pin 0 on ground and 5 V on pin 1 it
// is -5. Other meters, and meters lacking a part or a needed pin, keep the reading they had.
void CMeterBehavior::UpdateReading() {
  // Through SetReading, so that the part's "[value]" field draws the new reading.
  const CPart* owner = GetPart();
  const CIntPin* first = owner ? owner->GetIntPin(0) : nullptr;
  if (!first) return;
  if (IsAmmeter()) {
    SetReading(first->GetCurrent(false));
    return;
  }
  if (!IsVoltmeter()) return;
  const CIntPin* second = owner->GetIntPin(1);
  if (!second) return;
  const double plus = NodeVoltage(*owner, *first);
  const double minus = NodeVoltage(*owner, *second);
  // A pin without a pushed voltage gives no difference to read.
  if (plus == kNoReading || minus == kNoReading) return;
  SetReading(plus - minus);
}

// Nothing changes when there is no dialog handler or the user cancels. The operating point value
// is only shown: it is not read back from the dialog.
void CMeterBehavior::EditProperties(CCktDoc* doc, CPart* forPart, CBehavior**) {
  MeterDialogs* dialogs = Behaviors().meterDialogs;
  if (!dialogs) return;
  MeterPropertiesEdit edit;
  edit.title = forPart ? forPart->GetRefName() : refname;
  edit.operatingPointValue = FormatEngineering(reading, true);
  if (!dialogs->EditMeterProperties(edit)) return;
  if (doc) {
    doc->SetModifiedFlag();
    doc->m_dirtyCktState = 1;
    doc->m_dirtyOpState = 1;
  }
  if (forPart) {
    // The old name is saved and the control notified before the part is renamed, because
    // afterwards GetRefName would no longer give the old name.
    const std::string old = forPart->GetRefName();
    if (doc && doc->m_pControl) doc->m_pControl->FireNotifyNewPartName(old, edit.title);
    forPart->SetRefName(edit.title);
  }
  spareFlag = 1;  // the behaviour's changed flag
}

// --- Probes, markers and digital probes --------------------------------------------------

std::int64_t LogicBusValueOf(const CBehavior& behavior, std::int16_t* strongest) {
  // Reads the pins as a binary number, slot 0 being the lowest bit: wires in states 1, 0, 1 give 1
  // + 4 = 5. A pin without a wire adds nothing. The result is -1 when there are no pins or a wire
  // is in state -1 or -2. The strength output is optional and starts at 0; after an early -1 it
  // covers just the pins before that wire.
  if (strongest) *strongest = 0;
  if (behavior.pins.GetSize() == 0) return -1;
  std::int64_t value = 0;
  int i = 0;
  for (CElementInList* e : behavior.pins.Slots()) {
    const CBehPin* pin = static_cast<const CBehPin*>(e);
    const CWire* wire = pin ? pin->GetWire() : nullptr;
    if (wire) {
      // One such wire makes the whole value unusable. The sum below uses bits 0 to 62 only, so
      // with states 0 and 1 it never becomes negative and cannot be mistaken for this -1.
      if (wire->logicState == -1 || wire->logicState == -2) return -1;
      // Bits past the 64th have no place in the value.
      if (i < 63) value += static_cast<std::int64_t>(wire->logicState) << i;
      if (strongest && wire->logicStrength > *strongest) *strongest = wire->logicStrength;
    }
    // Counted for empty slots and unwired pins too, so that the pins after them keep their bit
    // positions.
    ++i;
  }
  return value;
}

namespace {

int SetEveryPinClass(CBehavior& behavior, std::int16_t pinClass) {
  for (CElementInList* e : behavior.pins.Slots())
    if (e) static_cast<CBehPin*>(e)->pinClass = pinClass;
  return 1;
}

}  // namespace

// Returns the message for the first rule the name breaks, or an empty text when it is acceptable.
// The order decides what the user sees: "a b;c" is reported for its space, not for its semicolon.
// Only the exact name "0" is reserved, so "N0" passes.
std::string MarkerNameError(const std::string& name) {
  const auto has = [&](const char* set) { return name.find_first_of(set) != std::string::npos; };
  if (has(" ")) return "Name cannot contain spaces. Try another name.";
  if (has(";")) return "Name cannot contain semicolons. Try another name.";
  if (has(":")) return "Name cannot contain colons. Try another name.";
  if (has("()")) return "Name cannot contain parentheses. Try another name.";
  if (has("{}")) return "Name cannot contain brackets. Try another name.";
  if (has("+-*/")) return "Illegal character in marker name. Try another name.";
  if (name == "0") return "0 is reserved for ground.  Try another name.";
  // An empty name gets this far because none of the character searches can find anything in it.
  if (name.empty()) return "Marker name can't be empty.  Try another name.";
  return {};
}

CProbeBehavior::CProbeBehavior(const CProbeBehavior& other) : CPrimitiveBehavior(other) {
  // Each table entry holds a pointer to a flag member. Copying, resetting and writing all loop
  // over kProbeFlags, so a flag added to the table is covered by all three.
  for (const ProbeFlagName& f : kProbeFlags) this->*f.flag = other.*f.flag;
}

void CProbeBehavior::ResetDefaults() {
  CPrimitiveBehavior::ResetDefaults();
  SetProcessModel(nullptr);
  for (const ProbeFlagName& f : kProbeFlags) this->*f.flag = 0;
}

int CProbeBehavior::SetDefaultPinClasses() { return SetEveryPinClass(*this, 0); }

// Only flags that are set are written; a flag that does not appear in the text stands for 0.
std::string CProbeBehavior::GetText() {
  std::string out = "(ProbeBehavior " + GetCommonText();
  for (const ProbeFlagName& f : kProbeFlags)
    if (this->*f.flag) out += std::string("(prop ") + f.name + " 1)";
  if (!vname.empty()) out += "(prop vname " + common::QuoteString(vname) + ")";
  return out + ")\n";
}

// Beyond the base's part, only the members listed here are copied. A new member that copies should
// share has to be added to the list.
CMarkerBehavior::CMarkerBehavior(const CMarkerBehavior& other)
    : CPrimitiveBehavior(other),
      vname(other.vname),
      isProbe(other.isProbe),
      ic(other.ic),
      nodeSet(other.nodeSet),
      enableNodeset(other.enableNodeset),
      enableIC(other.enableIC),
      isSubcktPort(other.isSubcktPort),
      isPageConnector(other.isPageConnector),
      isNetName(other.isNetName),
      reading(other.reading),
      readingState(other.readingState) {}

void CMarkerBehavior::ResetDefaults() {
  CPrimitiveBehavior::ResetDefaults();
  SetProcessModel(nullptr);
  vname.clear();
  ic.clear();
  nodeSet.clear();
  spareText.clear();
  isProbe = enableIC = enableNodeset = isSubcktPort = 0;
  isPageConnector = 0;
  // The one flag that starts set: a new marker names a net until it is told otherwise.
  isNetName = 1;
  readingState = 0;
  reading = kNoReading;
}

int CMarkerBehavior::SetDefaultPinClasses() { return SetEveryPinClass(*this, 0); }

// Adds a value for the reading to those the base builds. SetReading finds it through its table
// index, so without this step the reading would reach the member but no parameter.
void CMarkerBehavior::RebuildValues() {
  CPrimitiveBehavior::RebuildValues();
  const common::ParamTable table = deviceRecord ? deviceRecord->params : common::ParamTable{};
  for (std::size_t i = 0; i < table.size(); ++i)
    if (table[i].id == kReadingParamID) {
      auto* v = new CValue(kTypeReal, static_cast<int>(i));
      values.push_back(v);
      // Two different indexes: the constructor got the position in the parameter table, this is
      // the position in values. If entry 7 of the table becomes the fourth value, they are 7 and
      // 3.
      v->SetArrayIndex(static_cast<int>(values.size()) - 1);
    }
}

bool CMarkerBehavior::ParamFlag(int id) const {
  const CValue* value = FindParamValue(id);
  return value && value->GetFlag();
}

// The flags exist twice, as members and as parameters 1 to 6. This copies members to parameters
// and ReadFlagsFromParams does the reverse, so the ids in both must agree. Parameters that are not
// present are skipped.
void CMarkerBehavior::WriteFlagsToParams() {
  const std::pair<int, bool> flags[] = {{6, isNetName != 0},    {1, isProbe != 0},
                                        {2, isSubcktPort != 0}, {3, isPageConnector != 0},
                                        {4, enableIC != 0},     {5, enableNodeset != 0}};
  for (const auto& [id, on] : flags)
    if (CValue* value = FindParamValue(id); value && value->GetFlag() != on) {
      // Written as a flag value reads back; one that already says so keeps its text.
      value->SetText(on ? "t" : "f");
      value->SetGiven(true);
    }
}

// A flag whose parameter is not present keeps its value; it is not cleared.
void CMarkerBehavior::ReadFlagsFromParams() {
  const auto read = [&](int id, auto& flag) {
    if (const CValue* value = FindParamValue(id)) flag = value->GetFlag() ? 1 : 0;
  };
  read(1, isProbe);
  read(2, isSubcktPort);
  read(3, isPageConnector);
  read(4, enableIC);
  read(5, enableNodeset);
  read(6, isNetName);
}

void CMarkerBehavior::SetParamValue(int id, const CValue& value) {
  CPrimitiveBehavior::SetParamValue(id, value);
  // Any parameter may be one of the flags, so all of them are read again after each change.
  // Otherwise GetText would write the old ones.
  ReadFlagsFromParams();
}

void CMarkerBehavior::SetParamValue(std::string_view paramName, const std::string& text) {
  CPrimitiveBehavior::SetParamValue(paramName, text);
  ReadFlagsFromParams();
}

// Parameter 6 decides, not the member. The member is brought up to date on the way although the
// method is const, so a GetText that follows writes the flag as the parameter has it.
bool CMarkerBehavior::IsNetMarker() const {
  // A marker without its parameters (none rebuilt) names no net.
  const CValue* value = FindParamValue(6);
  if (!value) return false;
  const_cast<CMarkerBehavior&>(*this).isNetName = value->GetFlag() ? 1 : 0;
  return isNetName != 0;
}

std::string CMarkerBehavior::GetText() {
  std::string out = "(MarkerBehavior " + GetCommonText();
  const std::pair<const char*, bool> flags[] = {
      {"isNetName", isNetName != 0},         {"enableIC", enableIC != 0},
      {"enableNodeset", enableNodeset != 0}, {"isPageConnector", isPageConnector != 0},
      {"isSubcktPort", isSubcktPort != 0},   {"isProbe", isProbe != 0}};
  for (const auto& [flagName, on] : flags)
    if (on) out += std::string("(prop ") + flagName + " 1)";
  // The name is written even when empty; ic, nodeSet and vname only when they hold something.
  out += "(prop name " + common::QuoteString(name) + ")";
  if (!ic.empty()) out += "(prop ic " + common::QuoteString(ic) + ")";
  if (!nodeSet.empty()) out += "(prop nodeSet " + common::QuoteString(nodeSet) + ")";
  if (!vname.empty()) out += "(prop vname " + common::QuoteString(vname) + ")";
  return out + ")\n";
}

// Unlike the meter, this finds the parameter through the table index stored in each value, not
// through its position in the list. The range check also covers a missing device record, for which
// the table is empty.
void CMarkerBehavior::SetReading(double value) {
  reading = value;
  const common::ParamTable table = deviceRecord ? deviceRecord->params : common::ParamTable{};
  for (CValue* v : values) {
    const int at = v ? v->GetParamIndex() : -1;
    if (at >= 0 && at < static_cast<int>(table.size()) &&
        table[static_cast<std::size_t>(at)].id == kReadingParamID) {
      v->SetReal(value);
      return;
    }
  }
}

// A missing voltage is stored as kNoReading and so replaces an older reading, where a voltmeter
// would keep it.
void CMarkerBehavior::UpdateReading() {
  const CPart* owner = GetPart();
  const CIntPin* first = owner ? owner->GetIntPin(0) : nullptr;
  if (first) SetReading(NodeVoltage(*owner, *first));
}

namespace {

// True when at least one wire is connected and all of them pass the test. A marker without wires
// is therefore neither all digital nor all analog.
template <class Test>
bool EveryWire(const CBehavior& behavior, Test test) {
  bool found = false;
  for (CElementInList* e : behavior.pins.Slots()) {
    const CBehPin* pin = static_cast<const CBehPin*>(e);
    // The conditional yields a temporary copy of the wire list, or an empty one for an empty slot.
    // The loop keeps it alive until it ends.
    for (const CWire* wire : pin ? pin->wires : std::vector<CWire*>{}) {
      if (!wire) continue;
      if (!test(*wire)) return false;
      found = true;
    }
  }
  return found;
}

}  // namespace

bool CMarkerBehavior::IsAllDigitalPins() const {
  return EveryWire(*this, [](const CWire& w) { return w.IsDigital(); });
}

bool CMarkerBehavior::IsAllAnalogPins() const {
  return EveryWire(*this, [](const CWire& w) { return w.IsAnalog(); });
}

std::int64_t CMarkerBehavior::GetLogicBusValue(std::int16_t* strongest) const {
  return LogicBusValueOf(*this, strongest);
}

// After the base's restore the flag members are set from the restored values, here by keyword
// instead of id and ignoring case. This happens whatever the base returns, and that result is
// passed on unchanged.
bool CMarkerBehavior::RestoreDB(std::int64_t ownerID, bool positioned) {
  const bool restored = CPrimitiveBehavior::RestoreDB(ownerID, positioned);
  const common::ParamTable table = deviceRecord ? deviceRecord->params : common::ParamTable{};
  for (const CValue* v : values) {
    const int at = v ? v->GetParamIndex() : -1;
    if (at < 0 || at >= static_cast<int>(table.size())) continue;
    const std::string_view keyword = table[static_cast<std::size_t>(at)].keyword;
    const std::int32_t on = v->GetFlag() ? 1 : 0;
    if (platform::IEquals(keyword, "isprobe"))
      isProbe = on;
    else if (platform::IEquals(keyword, "en_ic"))
      enableIC = on;
    else if (platform::IEquals(keyword, "en_nodeset"))
      enableNodeset = on;
    else if (platform::IEquals(keyword, "isport"))
      isSubcktPort = on;
    else if (platform::IEquals(keyword, "isconnector"))
      isPageConnector = static_cast<std::uint8_t>(on);
    else if (platform::IEquals(keyword, "IsAlias"))
      isNetName = static_cast<std::uint8_t>(on);
  }
  return restored;
}

// Fills the dialog from the members and writes everything back only if it is accepted. Cancelling
// leaves the settings alone, but the reading has been refreshed by then.
void CMarkerBehavior::EditProperties(CCktDoc* doc, CPart* forPart, CBehavior**) {
  MarkerDialogs* dialogs = Behaviors().markerDialogs;
  if (!dialogs) return;
  MarkerEdit edit;
  const CPart* owner = GetPart();
  if (owner) edit.partTitle = owner->GetRefName();
  UpdateReading();
  edit.reading = FormatEngineering(GetReading(), true);
  edit.enableIC = enableIC != 0;
  edit.enableNodeset = enableNodeset != 0;
  edit.ic = ic;
  edit.nodeSet = nodeSet;
  edit.isProbe = isProbe != 0;
  edit.isSubcktPort = isSubcktPort != 0;
  edit.isNetName = isNetName != 0;
  edit.isPageConnector = isPageConnector != 0;
  // When a part is passed in, its name takes precedence over that of the owning part set above.
  if (forPart) edit.partTitle = forPart->GetRefName();
  if (!dialogs->EditMarkerProperties(edit)) return;

  spareFlag = 1;  // the behaviour's changed flag
  if (doc) doc->SetModifiedFlag();
  enableNodeset = edit.enableNodeset ? 1 : 0;
  enableIC = edit.enableIC ? 1 : 0;
  ic = edit.ic;
  nodeSet = edit.nodeSet;
  isProbe = edit.isProbe ? 1 : 0;
  isSubcktPort = edit.isSubcktPort ? 1 : 0;
  isPageConnector = edit.isPageConnector ? 1 : 0;
  isNetName = edit.isNetName ? 1 : 0;
  // Needed after setting the members: IsNetMarker reads parameter 6 and would otherwise put the
  // old isNetName back.
  WriteFlagsToParams();
  if (forPart) {
    if (doc && doc->m_pControl)
      doc->m_pControl->FireNotifyNewPartName(forPart->GetRefName(), edit.partTitle);
    RenamePart(*forPart, edit.partTitle);
  }
  name = edit.partTitle;
  // The owning part takes the name too, when it is not the part just renamed.
  if (CPart* owning = GetPart()) {
    if (owning != forPart) RenamePart(*owning, name);
    // Read back from the part, so that refname matches the name the part has after the renaming.
    refname = owning->GetRefName();
  }
  if (doc) doc->m_bWiresDirty = 1;
}

CDigProbeBehavior::CDigProbeBehavior(const CDigProbeBehavior& other)
    : CPrimitiveBehavior(other),
      isProbe(other.isProbe),
      ic(other.ic),
      nodeSet(other.nodeSet),
      reading(other.reading),
      readingState(other.readingState),
      useAsPort(other.useAsPort) {}

void CDigProbeBehavior::ResetDefaults() {
  CPrimitiveBehavior::ResetDefaults();
  SetProcessModel(nullptr);
  isProbe = 0;
  readingState = 0;
  reading = kNoReading;
  useAsPort = 1;
}

// Digital probes give their pins class 2, where the other probes and the markers use 0.
int CDigProbeBehavior::SetDefaultPinClasses() { return SetEveryPinClass(*this, 2); }

// Builds on the base's text and puts the property two characters before its end, inside the outer
// parentheses. This relies on the base's text ending in ")" and a line end: "(A)\n" becomes
// "(A(prop useAsPort 0))\n".
std::string CDigProbeBehavior::GetText() {
  std::string out = CPrimitiveBehavior::GetText();
  // The port flag is set by construction: only a cleared one needs saying.
  if (!useAsPort) out.insert(out.size() - 2, "(prop useAsPort 0)");
  return out;
}

void CDigProbeBehavior::UpdateReading() {
  const CPart* owner = GetPart();
  const CIntPin* first = owner ? owner->GetIntPin(0) : nullptr;
  if (first) SetReading(NodeVoltage(*owner, *first));
}

std::int64_t CDigProbeBehavior::GetLogicBusValue(std::int16_t* strongest) const {
  return LogicBusValueOf(*this, strongest);
}

// Works on the part passed in, or else on the owning part. Without either, the dialog shows
// refname and an accepted edit changes just the port flag.
void CDigProbeBehavior::EditProperties(CCktDoc* doc, CPart* forPart, CBehavior**) {
  MarkerDialogs* dialogs = Behaviors().markerDialogs;
  if (!dialogs) return;
  CPart* owner = forPart ? forPart : GetPart();
  const std::string oldName = owner ? owner->GetRefName() : refname;
  DigitalProbeEdit edit;
  edit.partTitle = oldName;
  edit.useAsPort = useAsPort != 0;
  if (!dialogs->EditDigitalProbeProperties(edit)) return;
  useAsPort = edit.useAsPort ? 1 : 0;
  spareFlag = 1;
  if (doc) doc->SetModifiedFlag();
  if (!owner) return;
  // RenamePart returns the name to keep. The control is told afterwards, and only if that name
  // differs from the old one, which is why oldName was saved at the start.
  refname = RenamePart(*owner, edit.partTitle);
  if (refname != oldName && doc && doc->m_pControl)
    doc->m_pControl->FireNotifyNewPartName(oldName, refname);
}

}  // namespace skemora
