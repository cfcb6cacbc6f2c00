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
#include "skemora/TextConversions.h"

namespace skemora {

namespace {

constexpr int kReadingParamID = 99;

// The node voltage the host pushed to the pin's vertex; kNoReading when the pin has none.
double NodeVoltage(const CPart& part, const CIntPin& pin) {
  const CExtPin* ext = pin.extPinIndex >= 0 ? part.GetExtPin(pin.extPinIndex) : nullptr;
  const CVertex* vertex = ext ? ext->GetVertex() : nullptr;
  return vertex ? vertex->nodeVoltage : kNoReading;
}

}  // namespace

void CGroundBehavior::EditProperties(CCktDoc*, CPart*, CBehavior**) {
  platform::Alert(kNoGroundProperties);
}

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

CMeterBehavior::CMeterBehavior(const CMeterBehavior& other) : CPrimitiveBehavior(other) {
  SetProcessModel(nullptr);
  ClearReading();
}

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

bool CNetworkAnalyzerBeh::HasACStimulus() const {
  const CCktDoc* doc = GetDocument();
  return doc && (doc->m_networkAnalyzerPort == 0 || doc->m_networkAnalyzerPort == 1);
}

void CMeterBehavior::SetReading(double value) {
  reading = value;
  if (!deviceRecord) return;
  for (std::size_t k = 0; k < values.size(); ++k) {
    const int at = common::NthSettable(deviceRecord->params, static_cast<int>(k));
    if (at < 0 || deviceRecord->params[static_cast<std::size_t>(at)].id != kReadingParamID)
      continue;
    if (values[k]) values[k]->SetReal(value);
    return;
  }
}

void CMeterBehavior::UpdateReading() {
  const CPart* owner = GetPart();
  const CIntPin* first = owner ? owner->GetIntPin(0) : nullptr;
  if (!first) return;
  if (IsAmmeter()) {
    reading = first->GetCurrent(false);
    return;
  }
  if (!IsVoltmeter()) return;
  const CIntPin* second = owner->GetIntPin(1);
  if (!second) return;
  const double plus = NodeVoltage(*owner, *first);
  const double minus = NodeVoltage(*owner, *second);
  // A pin without a pushed voltage gives no difference to read.
  if (plus == kNoReading || minus == kNoReading) return;
  reading = plus - minus;
}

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
    const std::string old = forPart->GetRefName();
    if (doc && doc->m_pControl) doc->m_pControl->FireNotifyNewPartName(old, edit.title);
    forPart->SetRefName(edit.title);
  }
  spareFlag = 1;  // the behaviour's changed flag
}

bool CMarkerBehavior::ParamFlag(int id) const {
  const CValue* value = FindParamValue(id);
  return value && value->GetFlag();
}

std::string CMarkerBehavior::GetText() {
  std::string out = "(MarkerBehavior " + GetCommonText();
  for (const MarkerFlag& flag : kMarkerFlags)
    if (ParamFlag(flag.id)) out += std::string("(prop ") + flag.name + " 1)";
  if (!ic.empty()) out += "(prop ic \"" + EscapeQuotes(ic) + "\")";
  if (!nodeSet.empty()) out += "(prop nodeSet \"" + EscapeQuotes(nodeSet) + "\")";
  return out + ")\n";
}

}  // namespace skemora
