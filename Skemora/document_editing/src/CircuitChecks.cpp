// Checks of the circuit before a simulation: the AC sources with their offset warning, and
// shorted sources and ammeters. Neither changes the circuit.
#include <string>

#include "platform/Messages.h"
#include "platform/Text.h"
#include "skemora/CBehavior.h"
#include "skemora/CCktDoc.h"
#include "skemora/CIntPin.h"
#include "skemora/CPart.h"
#include "skemora/CPinLists.h"
#include "skemora/CSourceBehavior.h"

namespace skemora {

namespace {

constexpr const char* kCaption = "skemora_test";
constexpr const char* kShortCircuit = "Short Circuit- Check ammeters and voltage sources";
constexpr int kVcvsType = 18;
constexpr int kCcvsType = 20;

std::string OffsetWarning(const std::string& refName) {
  return ">Warning: " + refName +
         " has non-zero magnitude, which will offset the source's sinusoid for the AC Sweep";
}

// The first pin of the second list, else the second pin of the first.
const CIntPin* SecondPin(const CIntPins& pins) {
  if (const CIntPin* pin = pins.Second().GetElement(0)) return pin;
  return pins.First().GetElement(1);
}

}  // namespace

// The return value counts AC sources whether or not alertUser is set; alertUser only decides if
// the offset warning appears. A source with AC magnitude 1 and DC value 5 adds one to the count
// and can raise the warning, while one with DC value 0 just adds one.
std::int16_t CCktDoc::CountACSources(std::int16_t alertUser) const {
  std::int16_t count = 0;
  for (CElementInList* e : parts.Slots()) {
    if (!e || !e->IsPart()) continue;
    const auto* part = static_cast<const CPart*>(e);
    const CBehavior* model = part->GetBehavior();
    if (!model) continue;
    if (!model->IsCurrentSource() && !model->IsVoltageSource()) {
      // A source built as a parameterised subcircuit is recognised by its part title alone, in any
      // letter case. Its magnitude is not read and it raises no offset warning.
      if (model->IsParamSubBehavior() &&
          (platform::IEquals(part->m_parttitle, "AC Voltage Source") ||
           platform::IEquals(part->m_parttitle, "AC Current Source")))
        ++count;
      continue;
    }
    const auto* source = dynamic_cast<const CSourceBehavior*>(model);
    if (!source || !source->useAC || source->acMagnitude.GetDouble() == 0.0) continue;
    ++count;
    if (source->dcValue.GetDouble() != 0.0 && alertUser)
      platform::ShowMessage(OffsetWarning(part->GetRefName()), kCaption);
  }
  return count;
}

// Returns true when no short is found. The first short shows one message and ends the search, so
// further shorts are not reported in the same call.
bool CCktDoc::CheckForShort() const {
  for (CElementInList* e : parts.Slots()) {
    if (!e || !e->IsPart()) continue;
    const auto* part = static_cast<const CPart*>(e);
    const CBehavior* model = part->GetBehavior();
    if (!model || model->GetModelClass() != 0 || !model->IsAnalog()) continue;
    const int type = model->GetDeviceType();
    if (!part->IsAmmeter() && !part->IsVoltageSource() && type != kVcvsType && type != kCcvsType)
      continue;
    const CIntPins* pins = part->GetIntPins();
    if (!pins) continue;
    const CIntPin* first = pins->First().GetElement(0);
    const CIntPin* second = SecondPin(*pins);
    // The wires are compared by identity. The null test on the first pin matters, because two
    // unconnected pins would otherwise compare equal and count as a short.
    if (first && second && first->GetWire() && first->GetWire() == second->GetWire()) {
      platform::ShowMessage(kShortCircuit, kCaption);
      return false;
    }
  }
  return true;
}

}  // namespace skemora
