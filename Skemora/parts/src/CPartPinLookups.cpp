// Look-ups between a part's part pins, internal and external pins, model pins and symbol pins,
// and the copies of its part pins.
#include <string>

#include "platform/Text.h"
#include "skemora/CBehPin.h"
#include "skemora/CBehavior.h"
#include "skemora/CExtPin.h"
#include "skemora/CIntPin.h"
#include "skemora/CMiniPartPin.h"
#include "skemora/CPart.h"
#include "skemora/CPin.h"
#include "skemora/CSymbol.h"

namespace skemora {

using platform::IEquals;

CMiniPartPin* CPart::GetPartPin(int i) const { return m_partPins.GetElement(i); }

// Sets the back pointer to this part, records the position Add returned and takes one reference
// for the list. CreatePins can later swap slots, so look-ups such as FindPartPinBySymbolPinName
// write the list index again before they hand a pin out.
void CPart::AddPartPin(CMiniPartPin* pin) {
  pin->m_part = this;
  const int at = m_partPins.Add(pin);
  pin->SetListIndex(at);
  pin->Retain();
}

// Returns the first match, or null. The pointer leads to a graphic held by the given symbol, so
// the symbol must stay alive while it is used.
CPin* CPart::FindSymbolPin(const CSymbol& symbol, std::string_view name) {
  for (TGraphicObject* g : symbol.GetGraphics())
    if (g && g->IsPin() && IEquals(static_cast<CPin*>(g)->GetName(), name))
      return static_cast<CPin*>(g);
  return nullptr;
}

// A name match anywhere in the list beats an alias match, so the aliases get a pass of their own,
// compared exactly. With pins named 1 and 2 whose symbolPin values are 2 and 1, asking for 2
// returns the second pin, though the first has that alias. Empty fields are skipped, so an empty
// argument finds nothing.
CBehPin* CPart::FindModelPin(std::string_view name) const {
  if (!m_behavior) return nullptr;
  for (CElementInList* e : m_behavior->pins.Slots()) {
    auto* pin = static_cast<CBehPin*>(e);
    if (pin && !pin->name.empty() && IEquals(pin->name, name)) return pin;
  }
  for (CElementInList* e : m_behavior->pins.Slots()) {
    auto* pin = static_cast<CBehPin*>(e);
    if (pin && !pin->symbolPin.empty() && pin->symbolPin == name) return pin;
  }
  return nullptr;
}

CBehPin* CPart::FindModelPinEither(std::string_view name, std::string_view secondName) const {
  if (!m_behavior) return nullptr;
  auto passes = [&](std::string_view wanted) -> CBehPin* {
    for (CElementInList* e : m_behavior->pins.Slots())
      if (e && IEquals(static_cast<CBehPin*>(e)->name, wanted)) return static_cast<CBehPin*>(e);
    for (CElementInList* e : m_behavior->pins.Slots())
      if (e && IEquals(static_cast<CBehPin*>(e)->symbolPin, wanted))
        return static_cast<CBehPin*>(e);
    return nullptr;
  };
  // Both passes for name finish before secondName is tried, so an alias hit on the first name wins
  // over a name hit on the second.
  if (CBehPin* pin = passes(name)) return pin;
  return secondName.empty() ? nullptr : passes(secondName);
}

CIntPin* CPart::GetIntPinOfActivePin(int n) const {
  // n counts from 0: with two active model pins, 1 is accepted and 2 gives null. The ordinal is
  // used directly as an internal pin position, which relies on CreatePins making those pins in
  // model pin order.
  if (!m_behavior || n < 0 || m_behavior->CountActivePins() < n + 1) return nullptr;
  return GetIntPin(n);
}

CExtPin* CPart::FindExtPin(std::string_view name) const {
  if (!extPins_) return nullptr;
  for (CElementInList* e : extPins_->First().Slots()) {
    auto* pin = static_cast<CExtPin*>(e);
    if (pin && (IEquals(pin->GetModelPinName(), name) || IEquals(pin->GetPinName(), name)))
      return pin;
  }
  return nullptr;
}

CExtPin* CPart::FindExtPinOfSymbolPin(int n) const {
  // LoadSymbol may first bring the symbol in from the database. The symbol pin is then matched to
  // its external pin by name, not by position.
  CSymbol symbol;
  if (!LoadSymbol(symbol)) return nullptr;
  const CPin* pin = symbol.GetPin(n);
  return pin ? FindExtPin(pin->GetName()) : nullptr;
}

CIntPin* CPart::FindIntPinByModelPin(std::string_view name) const {
  // The position found in the part pins, or failing that in the model pins, is used as the
  // position among the internal pins, so the answer depends on these lists running in the same
  // order.
  int at = -1;
  for (int i = 0; i < m_partPins.GetSize() && at < 0; ++i)
    if (const CMiniPartPin* p = m_partPins.GetAt(i); p && IEquals(p->m_modelPinName, name)) at = i;
  if (at < 0 && m_behavior)
    for (int i = 0; i < m_behavior->pins.GetSize() && at < 0; ++i)
      if (const CBehPin* p = m_behavior->pins.GetAt(i); p && IEquals(p->name, name)) at = i;
  return at < 0 ? nullptr : GetIntPin(at);
}

CIntPin* CPart::FindIntPinByPinName(std::string_view name) const {
  int at = -1;
  for (int i = 0; i < m_partPins.GetSize() && at < 0; ++i)
    if (const CMiniPartPin* p = m_partPins.GetAt(i); p && IEquals(p->m_name, name)) at = i;
  // Does not run when a part pin's own name has matched, since at is then no longer below 0.
  for (int i = 0; i < m_partPins.GetSize() && at < 0; ++i)
    if (const CMiniPartPin* p = m_partPins.GetAt(i); p && IEquals(p->m_symbolPinName, name)) at = i;
  return at < 0 ? nullptr : GetIntPin(at);
}

CBehPin* CPart::GetModelPinOfPin(CIntPin* pin) const {
  if (!m_behavior || !pin || !intPins_) return nullptr;
  auto& list = intPins_->First();
  // The list indexes are renumbered first because the loop below compares one with a count of
  // active model pins. With model pins active, inactive, active, the internal pin at index 1 leads
  // to the third model pin.
  for (int i = 0; i < list.GetSize(); ++i)
    if (CIntPin* p = list.GetAt(i)) p->SetListIndex(i);
  int ordinal = 0;
  for (CElementInList* e : m_behavior->pins.Slots()) {
    auto* modelPin = static_cast<CBehPin*>(e);
    if (!modelPin || !modelPin->active) continue;
    if (ordinal == pin->GetListIndex()) return modelPin;
    ++ordinal;
  }
  return nullptr;
}

CMiniPartPin* CPart::GetPartPinOfIntPin(const CIntPin* pin) const {
  if (!pin || !intPins_) return nullptr;
  // Counts the internal pins before the given one that stand for a model pin; that count is the
  // part pin's position. With ordinals 0, -1 and 1, the third internal pin leads to part pin 1.
  int count = 0;
  for (CElementInList* e : intPins_->First().Slots()) {
    auto* p = static_cast<CIntPin*>(e);
    if (p == pin) return count < m_partPins.GetSize() ? m_partPins.GetAt(count) : nullptr;
    if (p && p->modelPinOrdinal >= 0) ++count;
  }
  return nullptr;
}

CMiniPartPin* CPart::FindPartPinOfSymbolPin(const CPin& pin, int bit) const {
  return FindPartPinBySymbolPinName(pin.GetName(), bit);
}

// A bit of -1 accepts a part pin of any bit number.
CMiniPartPin* CPart::FindPartPinBySymbolPinName(std::string_view name, int bit) const {
  for (int i = 0; i < m_partPins.GetSize(); ++i) {
    CMiniPartPin* p = m_partPins.GetAt(i);
    if (p && IEquals(p->m_symbolPinName, name) && (bit == -1 || p->m_bitNumber == bit)) {
      p->SetListIndex(i);
      return p;
    }
  }
  return nullptr;
}

CMiniPartPin* CPart::FindPartPinByModelPinName(std::string_view name) const {
  for (int i = 0; i < m_partPins.GetSize(); ++i) {
    CMiniPartPin* p = m_partPins.GetAt(i);
    if (p && IEquals(p->m_modelPinName, name)) {
      p->SetListIndex(i);
      return p;
    }
  }
  return nullptr;
}

CMiniPartPin* CPart::FindPartPinByName(std::string_view name) const {
  for (CElementInList* e : m_partPins.Slots())
    if (e && IEquals(static_cast<CMiniPartPin*>(e)->m_name, name))
      return static_cast<CMiniPartPin*>(e);
  // The name after the first dot counts only when no full name matched: IN finds A.IN but not .IN,
  // because something must stand before the dot. Symbol pin names come last.
  for (CElementInList* e : m_partPins.Slots()) {
    if (!e) continue;
    const std::string& pinName = static_cast<CMiniPartPin*>(e)->m_name;
    const auto dot = pinName.find('.');
    if (dot != std::string::npos && dot > 0 &&
        IEquals(std::string_view(pinName).substr(dot + 1), name))
      return static_cast<CMiniPartPin*>(e);
  }
  for (CElementInList* e : m_partPins.Slots())
    if (e && IEquals(static_cast<CMiniPartPin*>(e)->m_symbolPinName, name))
      return static_cast<CMiniPartPin*>(e);
  return nullptr;
}

int CPart::FindPartPinIndexOfModelPin(const CBehPin& modelPin) const {
  // The alias may carry the bit: a part pin with model pin name D and bit 3 matches the alias D:3.
  // The whole list is tried by alias before it is tried by name.
  for (int i = 0; i < m_partPins.GetSize(); ++i) {
    const CMiniPartPin* p = m_partPins.GetAt(i);
    if (!p) continue;
    if (IEquals(p->m_modelPinName, modelPin.symbolPin) ||
        IEquals(p->m_modelPinName + ":" + std::to_string(p->m_bitNumber), modelPin.symbolPin))
      return i;
  }
  for (int i = 0; i < m_partPins.GetSize(); ++i) {
    const CMiniPartPin* p = m_partPins.GetAt(i);
    // A model pin of no bus bit has bit number -1; the part pins stored for it keep 0.
    if (p && IEquals(p->m_modelPinName, modelPin.name) &&
        (p->m_bitNumber == modelPin.bitNumber || (modelPin.bitNumber < 0 && p->m_bitNumber == 0)))
      return i;
  }
  return -1;
}

CMiniPartPin* CPart::FindPartPinOfModelPin(const CBehPin& modelPin) const {
  const int i = FindPartPinIndexOfModelPin(modelPin);
  if (i < 0) return nullptr;
  CMiniPartPin* p = m_partPins.GetAt(i);
  p->SetListIndex(i);
  return p;
}

void CPart::DeletePartPins() { m_partPins.DeleteAll(); }

void CPart::CopyPartPins(const CTypedElementList<CMiniPartPin>& pins) {
  // Copied first: the given list may be this part's own.
  std::vector<CMiniPartPin*> copies(pins.GetSize(), nullptr);
  // Empty slots stay empty in the copies, so the pins keep their positions.
  for (int i = 0; i < pins.GetSize(); ++i)
    if (const CMiniPartPin* p = pins.GetAt(i)) copies[i] = new CMiniPartPin(*p);
  DeletePartPins();
  m_partPins.SetSize(static_cast<int>(copies.size()));
  for (int i = 0; i < static_cast<int>(copies.size()); ++i) {
    if (!copies[i]) continue;
    copies[i]->m_part = this;
    copies[i]->Retain();
    m_partPins.SetAt(i, copies[i]);
  }
}

void CPart::FillEmptyPinNames() {
  for (CElementInList* e : m_partPins.Slots())
    if (auto* p = static_cast<CMiniPartPin*>(e); p && p->m_name.empty())
      p->m_name = p->m_symbolPinName;
}

bool CPart::IsPowerOnlyPart() const {
  if (m_symbolname.rfind("PWR", 0) == 0) return true;
  // One pin that is not shared makes the answer false; a part without part pins passes the loop
  // and counts as power-only.
  for (CElementInList* e : m_partPins.Slots())
    if (e && !static_cast<CMiniPartPin*>(e)->m_isShared) return false;
  return true;
}

bool CPart::NeedsNoPackage() const {
  return IsGround() || IsMarker() || IsMeter() || IsVoltmeter() || IsAmmeter() ||
         IsVoltageSource() || IsCurrentSource() || IsDigitalSource() || IsProbe() ||
         IsNetNameMarker() || IsPort() || IsDigitalProbe() || IsPowerOnlyPart();
}

}  // namespace skemora
