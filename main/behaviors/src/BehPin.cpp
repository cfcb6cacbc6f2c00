/*
 * Holds one pin of a behaviour, fills it from a database row or a parse record, and writes it back
 * as a modelpin expression. Name and alias belong together: a stored name can carry both, split at
 * a semicolon, and without one the alias repeats the name. Lifetime is counted by Retain and
 * Release, and neither way of copying takes over the count of the source.
 */
#include "zantrax/behaviors/BehPin.h"

#include <string>

#include "ModelTables.h"
#include "common/SexprTokens.h"
#include "platform/Recordset.h"
#include "platform/Text.h"
#include "zantrax/parsetree/ModelRecords.h"

namespace zantrax {

using behaviors::ToInt16;
using behaviors::ToInt32;

CBehPin::CBehPin(std::string_view name, std::int32_t number, std::int32_t parentId,
                 std::int32_t ordinal)
    : m_name(name), m_ordinal(ordinal), m_parentId(parentId), m_number(number), m_alias(name) {}

// The reference count and m_spareIndex are not in this list, so they do not come from the other
// pin. A new field needs a line here and one in CopyFrom.
CBehPin::CBehPin(const CBehPin& other)
    : CElementInList(other),
      m_spareByte(other.m_spareByte),
      m_spareFlag(other.m_spareFlag),
      m_pinReal(other.m_pinReal),
      m_bitNumber(other.m_bitNumber),
      m_dbId(other.m_dbId),
      m_name(other.m_name),
      m_ordinal(other.m_ordinal),
      m_parentId(other.m_parentId),
      m_number(other.m_number),
      m_active(other.m_active),
      m_group(other.m_group),
      m_class(other.m_class),
      m_direction(other.m_direction),
      m_beginPair(other.m_beginPair),
      m_endPair(other.m_endPair),
      m_alias(other.m_alias),
      m_owner(other.m_owner) {
  for (int i = 0; i < 4; ++i) m_pinFlags[i] = other.m_pinFlags[i];
}

CElementInList* CBehPin::Retain() {
  ++m_pinRefCount;
  return this;
}

// Counts 0 and 1 both delete the pin, so one that nobody retained dies at its first Release. After
// two Retain calls the first Release lowers 2 to 1 and the second deletes. Null comes back either
// way.
CElementInList* CBehPin::Release() {
  if (m_pinRefCount > 1) {
    --m_pinRefCount;
    return nullptr;
  }
  m_pinRefCount = 0;
  delete this;
  return nullptr;
}

void CBehPin::CopyFrom(const CBehPin& source) {
  if (&source == this) return;
  m_spareFlag = source.m_spareFlag;
  m_bitNumber = source.m_bitNumber;
  m_name = source.m_name;
  m_number = source.m_number;
  m_dbId = source.m_dbId;
  m_ordinal = source.m_ordinal;
  m_parentId = source.m_parentId;
  m_owner = source.m_owner;
  m_active = source.m_active;
  m_alias = source.m_alias;
  m_group = source.m_group;
  m_direction = source.m_direction;
  m_class = source.m_class;
  for (int i = 0; i < 4; ++i) m_pinFlags[i] = source.m_pinFlags[i];
  m_pinReal = source.m_pinReal;
  m_beginPair = source.m_beginPair;
  m_endPair = source.m_endPair;
  m_spareIndex = source.m_spareIndex;
  // Expects that nobody holds this pin yet: the count restarts at zero, since holders of the
  // source do not hold this one.
  m_pinRefCount = 0;
}

void CBehPin::ReadFromTable(const platform::db::Recordset& pins, bool& noAlias) {
  m_name = pins.GetText("name");
  m_alias = m_name;
  m_ordinal = ToInt32(pins.GetLong("ord"));
  m_parentId = ToInt32(pins.GetLong("parentID"));
  m_dbId = ToInt32(pins.GetLong("id"));
  m_number = ToInt32(pins.GetLong("num"));
  m_active = pins.GetBool("active") ? 1 : 0;
  const std::int64_t stored = pins.GetLong("direction");
  // 0 becomes 3 and other values move down by one: 1 gives 0, 3 gives 2, and 4 also gives 3.
  m_direction = stored == 0 ? 3 : behaviors::Narrow<std::int8_t>(stored - 1);
  m_group = ToInt16(pins.GetLong("group"));
  m_class = ToInt16(pins.GetLong("class"));
  m_beginPair = pins.GetBool("beginPair");
  m_endPair = pins.GetBool("endPair");
  const int semicolon = m_name.Find(';');
  noAlias = semicolon < 0;
  if (noAlias) return;
  // The alias is cut out first because the next line shortens m_name, the source of both: "in;1"
  // gives alias "1" and name "in".
  m_alias = m_name.Mid(semicolon + 1);
  m_name = m_name.Left(semicolon);
}

// The new pin is handed over without a Retain. Ids, number and owner are not set here and stay as
// the default constructor leaves them.
CBehPin* CBehPin::FromRecord(const BehPinRecord& record) {
  auto* pin = new CBehPin;
  pin->m_name = record.m_name;
  pin->m_alias = record.m_symbolPin;
  pin->m_ordinal = record.m_ordinal;
  pin->m_active = record.m_active;
  pin->m_group = record.m_inGroup;
  pin->m_bitNumber = record.m_bitNumber;
  pin->m_class = record.m_pinClass;
  pin->m_direction = static_cast<std::int8_t>(record.m_direction);
  pin->m_beginPair = record.m_beginPair;
  pin->m_endPair = record.m_endPair;
  return pin;
}

CString CBehPin::WriteText() const {
  std::string text = " (modelpin(prop name " + common::QuoteString(m_name) + ") (prop ordinal " +
                     std::to_string(m_ordinal) + ") (prop symbolPin " +
                     common::QuoteString(m_alias) + ")";
  if (m_active) text += " (prop active 1)";
  if (m_group) text += " (prop isInGroup 1)";
  if (m_beginPair) text += " (prop isBeginPair 1)";
  if (m_endPair) text += " (prop isEndPair 1)";
  text += "(prop bitNumber " + std::to_string(m_bitNumber) + ") (prop pinclass " +
          std::to_string(m_class) + ") (prop direction " + std::to_string(m_direction) + "))\n";
  return text;
}

// Names are compared without regard to case. Ids, number, bit number, pair flags and owner are
// left out, so pins that differ only there count as equal.
bool PinDiffers(const CBehPin& a, const CBehPin& b) {
  if (!platform::IEquals(a.m_name, b.m_name) || !platform::IEquals(a.m_alias, b.m_alias))
    return true;
  if (a.m_ordinal != b.m_ordinal || a.m_active != b.m_active || a.m_group != b.m_group ||
      a.m_direction != b.m_direction || a.m_class != b.m_class)
    return true;
  for (int i = 0; i < 4; ++i)
    if (a.m_pinFlags[i] != b.m_pinFlags[i]) return true;
  return a.m_pinReal != b.m_pinReal;
}

}  // namespace zantrax
