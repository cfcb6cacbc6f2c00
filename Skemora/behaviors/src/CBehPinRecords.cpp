// The model pin's part pin and its Pins records: the operations that need the part and the
// parts database.
#include "common/SimModelFields.h"
#include "platform/Text.h"
#include "skemora/CBehPin.h"
#include "skemora/CMiniPartPin.h"
#include "skemora/CPart.h"

namespace skemora {

// Looks for the part pin by model pin index first and falls back to the name without case. A match
// by name stores the ordinal in the part pin, so the next call finds it by index. A model pin
// without an owner finds nothing.
CMiniPartPin* CBehPin::FindPartPin(CPart* forPart) const {
  if (!owner || !forPart) return nullptr;
  auto& partPins = forPart->GetPartPins();
  CMiniPartPin* found = nullptr;
  int at = -1;
  for (int i = 0; i < partPins.GetSize() && !found; ++i) {
    CMiniPartPin* p = partPins.GetAt(i);
    if (p && p->m_modelPinIndex >= 0 && p->m_modelPinIndex == ordinal) {
      found = p;
      at = i;
    }
  }
  for (int i = 0; i < partPins.GetSize() && !found; ++i) {
    CMiniPartPin* p = partPins.GetAt(i);
    if (p && platform::IEquals(p->m_modelPinName, name)) {
      found = p;
      at = i;
      p->m_modelPinIndex = ordinal;
    }
  }
  // Refreshes the list index, which GetPartPinIndex returns.
  if (found) found->SetListIndex(at);
  return found;
}

int CBehPin::GetPartPinIndex(CPart* forPart) const {
  const CMiniPartPin* p = FindPartPin(forPart);
  return p ? p->GetListIndex() : -1;
}

// Ignores id, num, parentID and the pair marks, so pins from different records can still be equal.
bool CBehPin::Differs(const CBehPin& other) const {
  if (!platform::IEquals(name, other.name) || !platform::IEquals(symbolPin, other.symbolPin))
    return true;
  if (ordinal != other.ordinal || active != other.active || groupClass != other.groupClass ||
      direction != other.direction || pinClass != other.pinClass)
    return true;
  if (!std::equal(std::begin(defectFlags), std::end(defectFlags), std::begin(other.defectFlags)))
    return true;
  return fixedVoltage != other.fixedVoltage;
}

void CBehPin::SetFromPinsRecord(const common::PinsFields& record, int& noAlias) {
  name = record.m_name;
  symbolPin = record.m_name;
  ordinal = record.m_ord;
  parentID = static_cast<std::int32_t>(record.m_parentID);
  id = static_cast<std::int32_t>(record.m_id);
  num = static_cast<std::int32_t>(record.m_num);
  active = record.m_active ? 1 : 0;
  groupClass = static_cast<std::int16_t>(record.m_group);
  pinClass = static_cast<std::int16_t>(record.m_class);
  isBeginPair = record.m_beginPair ? 1 : 0;
  isEndPair = record.m_endPair ? 1 : 0;
  // Record direction 0 becomes 3, and 1, 2, 3 become 0, 1, 2; StoreToPinsRecord turns this back.
  direction = record.m_direction == 0 ? 3 : record.m_direction - 1;
  // The first semicolon splits the text: "IN;1" gives name IN and symbol 1, while "A;B;C" gives A
  // and "B;C".
  const std::size_t semicolon = record.m_name.find(';');
  if (semicolon != std::string::npos) {
    name = record.m_name.substr(0, semicolon);
    symbolPin = record.m_name.substr(semicolon + 1);
    noAlias = 0;
  } else {
    noAlias = 1;
  }
}

void CBehPin::StoreToPinsRecord(common::PinsFields& record) const {
  // The separator is written even without an alias, so "IN" comes back as "IN;IN".
  record.m_name = name + ";" + symbolPin;
  record.m_ord = ordinal;
  record.m_parentID = parentID;
  record.m_num = num;
  record.m_active = active != 0;
  record.m_group = groupClass;
  record.m_class = pinClass;
  record.m_beginPair = isBeginPair != 0;
  record.m_endPair = isEndPair != 0;
  record.m_direction = direction == 3 ? 0 : direction + 1;
}

}  // namespace skemora
