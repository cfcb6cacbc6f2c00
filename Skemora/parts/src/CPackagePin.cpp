// Package pins made from a part definition's pins, compared and written as circuit text.
#include <cstdlib>

#include "platform/Text.h"
#include "skemora/CMiniPartPin.h"
#include "skemora/CPackagePin.h"
#include "skemora/CPart.h"
#include "skemora/SectionLetters.h"
#include "skemora/SexprTokens.h"

namespace skemora {

SKEMORA_IMPLEMENT_CLASS(CPackagePin, "CElementInList")

namespace {

std::string PinQuoted(std::string_view text) { return "\"" + EscapeQuoted(text) + "\""; }

// The value of a text that is a whole decimal number once trimmed.
bool WholeNumber(std::string_view text, long& value) {
  // The text is trimmed first, so " 12 " counts as 12, while "12a" fails because the parse stops
  // before the end. A blank text fails without touching value; a text like "12a" fails with value
  // already overwritten, so the result must be tested before value is used.
  const std::string trimmed(platform::Trim(text));
  if (trimmed.empty()) return false;
  char* end = nullptr;
  value = std::strtol(trimmed.c_str(), &end, 10);
  return end && *end == '\0';
}

}  // namespace

CPackagePin::CPackagePin(const CPartPin& pin)
    : m_name(pin.m_name),
      m_padName(pin.m_packagePins),
      m_partPinName(pin.m_symbolPinName),
      m_pinType(pin.m_type),
      m_group(pin.m_group) {
  if (pin.m_part) m_partName = pin.m_part->GetRefName();
  if (long value = 0; WholeNumber(m_padName, value)) m_padNumber = static_cast<std::int16_t>(value);
  // A pin still named after its symbol pin gets its section in front, so that like pins of
  // different sections stay apart: group B with symbol pin IN gives "B.IN". Section A, an empty
  // group and the common section keep the plain name.
  if (platform::IEquals(m_name, m_partPinName) && m_group != "A" && !m_group.empty() &&
      !platform::IEquals(m_group, kCommonSection))
    m_name = m_group + "." + m_partPinName;
}

// The order of the fields is the archive format: the base, six texts, the pad number, the group,
// then the name. Both branches and the texts array must change together, or stored pins are read
// back into the wrong members.
void CPackagePin::Serialize(platform::Archive& ar) {
  CElementInList::Serialize(ar);
  std::string* texts[] = {&m_nodeName,    &m_padName, &m_partName,
                          &m_partPinName, &m_pinType, &m_pinUnknown};
  if (ar.IsStoring()) {
    for (const std::string* t : texts) ar.WriteString(*t);
    ar.WriteShort(m_padNumber);
    ar.WriteString(m_group);
    ar.WriteString(m_name);
    return;
  }
  for (std::string* t : texts) *t = ar.ReadString();
  m_padNumber = ar.ReadShort();
  m_group = ar.ReadString();
  m_name = ar.ReadString();
}

bool CPackagePin::IsEqual(const CPackagePin& other) const {
  return m_nodeName == other.m_nodeName && m_padName == other.m_padName &&
         m_partName == other.m_partName && m_partPinName == other.m_partPinName &&
         m_pinType == other.m_pinType && m_pinUnknown == other.m_pinUnknown &&
         m_padNumber == other.m_padNumber && m_name == other.m_name && m_group == other.m_group;
}

// m_pinUnknown is compared and archived but has no property in this text.
std::string CPackagePin::WriteParseTree() const {
  return "(packagePin (prop group " + PinQuoted(m_group) + ") (prop name " + PinQuoted(m_name) +
         ") (prop nodeName " + PinQuoted(m_nodeName) + ")   (prop padname " + PinQuoted(m_padName) +
         ") (prop padnumber " + std::to_string(m_padNumber) + ") (prop partName " +
         PinQuoted(m_partName) + ")   (prop partPinName " + PinQuoted(m_partPinName) +
         ") (prop pinType " + PinQuoted(m_pinType) + "))\n  ";
}

}  // namespace skemora
