/*
 * Runs the keypad, toggle and DIP switch inputs, whose port value the user sets and whose pins
 * carry it into the circuit. TInputDeviceModel holds the shared course: Reset brings the pins to
 * their idle level, Evaluate commits them and redraws the part, and EditProperties takes a new
 * name and value through RunForm. The device classes supply the form and the device type, and
 * TDIP8Model also limits how many pins are committed. A value changed in the form goes to the pins
 * before the port change is reported.
 */
#include "skemora/InputDeviceModels.h"

#include <algorithm>
#include <string>

#include "platform/Messages.h"
#include "platform/Text.h"
#include "skemora/CCktDoc.h"
#include "skemora/CCktView.h"
#include "skemora/CPart.h"
#include "skemora/ControlEvents.h"
#include "skemora/EngineeringNumbers.h"
#include "skemora/LogicDialogs.h"
#include "skemora/PortPartAccess.h"
#include "skemora/TModelPin.h"

namespace skemora {

SKEMORA_IMPLEMENT_CLASS(TKeypadModel, "TPortModel")
SKEMORA_IMPLEMENT_CLASS(TToggleModel, "TPortModel")
SKEMORA_IMPLEMENT_CLASS(TDIP8Model, "TPortModel")

namespace {

constexpr std::int32_t kStrong = 3;

// Tries the caller's document, then the model's, then that of its part. The result can still be
// null, so users of it have to test.
CCktDoc* DocOf(CCktDoc* given, const CBehavior& model) {
  if (given) return given;
  if (CCktDoc* doc = model.GetDocument()) return doc;
  const CPart* part = model.GetPart();
  return part ? part->GetDocument() : nullptr;
}

}  // namespace

void TInputDeviceModel::Reset(CCktDoc* doc, QPainter* dc, bool noQueue) {
  // Without queueing, the value and the pins' stored levels are not cleared; the device is just
  // evaluated as it stands.
  if (noQueue) {
    Evaluate(doc, dc);
    return;
  }
  doc = DocOf(doc, *this);
  portValue = 0;
  readStrength = kStrong;
  // Idle means value 0, which an assert low port shows as 1 on its pins.
  const std::int32_t level = isNegative ? 1 : 0;
  for (TModelPin* pin : LogicPins()) {
    if (!pin) continue;
    pin->direction = 1;
    pin->currentLevel = pin->outputLevel = pin->storedLevel = level;
    pin->currentStrength = pin->storedStrength = pin->outputStrength = kStrong;
    if (SetsInputLevel()) {
      pin->logicLevel = static_cast<std::int16_t>(level);
      pin->logicStrength = kStrong;
    }
    QueuePinWires(*pin, doc);
  }
}

void TInputDeviceModel::Evaluate(CCktDoc* doc, QPainter* dc) {
  doc = DocOf(doc, *this);
  PortPartAccess* access = PortPart();
  if (part && part->GetDocument() && part->GetDocument() != doc) {
    // A subcircuit's part: drawn in its own view, nothing committed here.
    CCktView* view = part->GetDocument()->GetCktView();
    if (access && view) access->RedrawPart(view->PrepareDrawingContext());
    return;
  }
  DrivePins(doc, CommittedPinCount());
  if (ValueFollowsPins()) {
    // The committed levels, assert low read back through the complement.
    const std::int64_t value = StoredValue();
    // A negative value means the pins give no usable number, and portValue then keeps what it had.
    // For an assert low port whose mask is 15, a stored 14 reads back as 1.
    if (value >= 0)
      portValue = isNegative ? static_cast<std::int64_t>(PortMask(GetPortPinCount()) -
                                                         static_cast<std::uint64_t>(value))
                             : value;
  }
  if (access) access->RedrawPart(dc);
}

void TInputDeviceModel::EditProperties(CCktDoc* doc, CPart* forPart, bool& changed) {
  if (forPart) part = forPart;
  doc = DocOf(doc, *this);
  changed = false;
  const std::string oldName = PortName();
  const std::int64_t oldValue = portValue;
  std::string name = FormName();
  std::string text = FormatHexValue(portValue);
  bool subcircuitPort = useAsSubcircuitPort != 0;
  const int runMode = doc ? doc->m_logicRunSpeed : 0;
  // The speed was saved in runMode first; zero holds the run while the form is open.
  if (PausesRun() && doc) doc->m_logicRunSpeed = 0;
  if (RunForm(name, text, subcircuitPort)) {
    changed = true;
    spareFlag = 1;
    ControlEvents* events = doc ? doc->m_pControl : nullptr;
    if (events) events->FireSetDirtyDigitalSimResDoc();
    if (doc) doc->SetModifiedFlag(true);
    useAsSubcircuitPort = subcircuitPort ? 1 : 0;
    std::int64_t value = HexTextToValue(text);
    // The value is brought into 0 to ValueLimit() before it is compared with the old one, so an
    // entry above the limit raises the alert and continues as the limit.
    if (value < 0) value = 0;
    if (value > ValueLimit()) {
      platform::Alert(LimitMessage());
      value = ValueLimit();
    }
    portValue = value;
    if (value != oldValue) {
      PortPartAccess* access = PortPart();
      // The part's own pin count takes precedence over the model's. The range passed on is
      // inclusive, hence count - 1.
      const int count = access ? access->GetInternalPinCount() : GetPortPinCount();
      SetPinsFromValue(value, 0, count - 1);
      // Reported under the name the host knows the signal by; the rename follows.
      FirePortChange(doc, oldName, value, kStrong, true);
      if (doc) {
        doc->m_bDigitalStateDirty = 1;
        doc->UpdateDigitalState();
      }
    }
    Rename(doc, oldName, name);
    if (part) part->SetMark(0);
  }
  // Reached after a cancelled form as well, so a paused run gets its saved speed back either way.
  if (PausesRun()) ResumeRun(doc, runMode);
}

TKeypadModel::TKeypadModel() {
  deviceType = kKeypadDeviceType;
  useAsSubcircuitPort = 1;
}

void TKeypadModel::Serialize(platform::Archive& ar) {
  TPortModel::Serialize(ar);
  // Set again after the base has read its record, so a loaded keypad carries this type whatever
  // the record held.
  deviceType = kKeypadDeviceType;
}

bool TKeypadModel::RunForm(std::string& name, std::string& value, bool& subcircuitPort) {
  LogicDialogs* dialogs = GetLogicDialogs();
  if (!dialogs) return false;
  KeypadForm form;
  form.name = name;
  form.value = value;
  form.subcircuitPort = subcircuitPort;
  // The caller's strings are written only after the form is accepted; a cancel, like having no
  // dialogs at all, returns false and leaves them alone.
  if (!dialogs->EditKeypad(form)) return false;
  name = form.name;
  value = form.value;
  subcircuitPort = form.subcircuitPort;
  return true;
}

namespace {

// Shared by the toggle and the DIP switch, with the same contract as the keypad's form: the
// arguments change only on acceptance.
bool RunHexForm(std::string& name, std::string& value, bool& subcircuitPort) {
  LogicDialogs* dialogs = GetLogicDialogs();
  if (!dialogs) return false;
  HexPortForm form;
  form.name = name;
  form.value = value;
  form.subcircuitPort = subcircuitPort;
  if (!dialogs->EditHexPort(form)) return false;
  name = form.name;
  value = form.value;
  subcircuitPort = form.subcircuitPort;
  return true;
}

}  // namespace

TToggleModel::TToggleModel() {
  deviceType = kToggleDeviceType;
  useAsSubcircuitPort = 1;
}

void TToggleModel::Serialize(platform::Archive& ar) {
  TPortModel::Serialize(ar);
  deviceType = kToggleDeviceType;
}

bool TToggleModel::RunForm(std::string& name, std::string& value, bool& subcircuitPort) {
  return RunHexForm(name, value, subcircuitPort);
}

TDIP8Model::TDIP8Model() {
  deviceType = kDIP8DeviceType;
  useAsSubcircuitPort = 1;
}

void TDIP8Model::Serialize(platform::Archive& ar) {
  TPortModel::Serialize(ar);
  deviceType = kDIP8DeviceType;
}

bool TDIP8Model::RunForm(std::string& name, std::string& value, bool& subcircuitPort) {
  return RunHexForm(name, value, subcircuitPort);
}

int TDIP8Model::CommittedPinCount() const {
  const PortPartAccess* access = PortPart();
  const int pinsHere = GetPortPinCount();
  // The smaller count wins: a model with 8 port pins on a part with 4 internal pins commits 4.
  // With no part to ask, the model's own count stands.
  return access ? std::min(pinsHere, access->GetInternalPinCount()) : pinsHere;
}

}  // namespace skemora
