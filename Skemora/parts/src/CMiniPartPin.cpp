#include "skemora/CMiniPartPin.h"

#include <array>
#include <string_view>

#include "platform/Text.h"
#include "skemora/CBehavior.h"
#include "skemora/CPart.h"
#include "skemora/ModelContext.h"
#include "skemora/SexprTokens.h"

namespace skemora {

SKEMORA_IMPLEMENT_CLASS(CMiniPartPin, "CElementInList")
SKEMORA_IMPLEMENT_CLASS(CPartPin, "CElementInList")

namespace {

bool GroupIsCommon(std::string_view group) { return platform::IStartsWith(group, "COM"); }

}  // namespace

CMiniPartPin::CMiniPartPin(const CMiniPartPin& other)
    : CElementInList(other),
      m_part(other.m_part),
      m_template(other.m_template),
      m_eaglePadName(other.m_eaglePadName),
      m_modelPinIndex(other.m_modelPinIndex),
      m_legacyNumber1(other.m_legacyNumber1),
      m_name(other.m_name),
      m_modelPinName(other.m_modelPinName),
      m_symbolPinName(other.m_symbolPinName),
      m_legacyNumber2(other.m_legacyNumber2),
      m_symbolPinID(other.m_symbolPinID),
      m_type(other.m_type),
      m_isShared(other.m_isShared),
      m_bitNumber(other.m_bitNumber),
      m_active(other.m_active) {}

CMiniPartPin::CMiniPartPin(const CPartPin& record)
    : m_part(record.m_part),
      m_template(record.m_template),
      m_modelPinIndex(record.m_modelPinIndex),
      m_legacyNumber1(record.m_legacyNumber1),
      m_name(record.m_name),
      m_modelPinName(record.m_modelPinName),
      m_symbolPinName(record.m_symbolPinName),
      m_legacyNumber2(record.m_legacyNumber2),
      m_symbolPinID(record.m_symbolPinID),
      m_type(record.m_type),
      m_isShared(GroupIsCommon(record.m_group) ? 1 : 0),
      m_bitNumber(record.m_bitNumber),
      m_active(record.m_active) {}

void CMiniPartPin::AssignForRepair(const CMiniPartPin& other) {
  m_part = other.m_part;
  m_eaglePadName = other.m_eaglePadName;
  m_nodeName.clear();
  m_modelPinIndex = other.m_modelPinIndex;
  m_legacyNumber1 = other.m_legacyNumber1;
  m_name = other.m_name;
  m_modelPinName.clear();
  m_symbolPinName.clear();
  m_legacyNumber2 = other.m_legacyNumber2;
  m_symbolPinID = other.m_symbolPinID;
  m_type = other.m_type;
  m_isShared = other.m_isShared;
  m_bitNumber = other.m_bitNumber;
  m_active = other.m_active;
}

void CMiniPartPin::Serialize(platform::Archive& ar) {
  CElementInList::Serialize(ar);
  if (ar.IsStoring()) {
    const int v = Context().fileVersionWritten;
    ar.WriteLong(m_legacyNumber1);
    ar.WriteString(m_symbolPinName);
    ar.WriteString(m_modelPinName);
    ar.WriteShort(m_active);
    ar.WriteLong(m_bitNumber);
    if (v >= 90) {
      ar.WriteString(m_type);
      ar.WriteString(m_name);
      ar.WriteLong(m_symbolPinID);
      ar.WriteLong(m_legacyNumber2);
    }
    return;
  }
  const int v = Context().fileVersionRead;
  m_legacyNumber1 = ar.ReadLong();
  m_symbolPinName = ar.ReadString();
  m_modelPinName = ar.ReadString();
  m_active = ar.ReadShort();
  if (v > 17) m_bitNumber = ar.ReadLong();
  if (v >= 90) {
    m_type = ar.ReadString();
    m_name = ar.ReadString();
    m_symbolPinID = ar.ReadLong();
    m_legacyNumber2 = ar.ReadLong();
  }
}

std::string CMiniPartPin::WriteText() {
  if (m_modelPinIndex < 0 && m_part && m_part->GetBehavior()) {
    const CBehavior& behavior = *m_part->GetBehavior();
    if (const CBehPin* pin = behavior.FindModelPin(m_modelPinName)) {
      for (int i = 0; i < behavior.GetModelPinCount(); ++i)
        if (behavior.GetModelPin(i) == pin) m_modelPinIndex = i;
    }
  }
  std::string out = " (minipartpin";
  out += "(prop name " + QuoteString(m_name) + ") (prop modelPinName " +
         QuoteString(m_modelPinName) + ") (prop symbolPinName " + QuoteString(m_symbolPinName) +
         ")";
  out += "(prop active " + std::to_string(m_active) + ") (prop bitNumber " +
         std::to_string(m_bitNumber) + ") (prop eaglePadName " + QuoteString(m_eaglePadName) + ")";
  if (!m_nodeName.empty()) out += "(prop nodeName " + QuoteString(m_nodeName) + ")";
  out += "(prop type " + QuoteString(m_type) + ")";
  out += "(prop modelPinIndex " + std::to_string(m_modelPinIndex) + ")";
  out += "(prop symbolPinID " + std::to_string(m_symbolPinID) + ")";
  if (m_isShared) out += "(prop isShared 1)";
  out += ")\n";
  return out;
}

int CMiniPartPin::TypeCode(std::string_view type) {
  struct Row {
    std::string_view text;
    int code;
  };
  static constexpr std::array<Row, 15> kCodes{{{"PWR+", 0},
                                               {"PWR-", 1},
                                               {"PAS", 2},
                                               {"IN", 3},
                                               {"Input", 3},
                                               {"OUT", 4},
                                               {"Output", 4},
                                               {"IO", 5},
                                               {"TRI", 6},
                                               {"OC", 7},
                                               {"HIZ", 8},
                                               {"RES", 9},
                                               {"VCC", 10},
                                               {"VDD", 11},
                                               {"GND", 12}}};
  for (const Row& row : kCodes)
    if (platform::IEquals(type, row.text)) return row.code;
  return 2;
}

int CMiniPartPin::GetTypeCode() const { return TypeCode(m_type); }

namespace {

struct PinTypeName {
  std::string_view code;
  std::string_view name;
};
constexpr std::array<PinTypeName, 13> kPinTypeNames{{{"PWR+", "Power (+)"},
                                                     {"PWR-", "Power (-)"},
                                                     {"PAS", "Passive"},
                                                     {"OUT", "Output"},
                                                     {"IN", "Input"},
                                                     {"IO", "Input/Output"},
                                                     {"OC", "Open Collector Output"},
                                                     {"TRI", "Tri-State Output"},
                                                     {"HIZ", "High Impedance Output"},
                                                     {"RES", "Passive"},
                                                     {"VCC", "Vcc"},
                                                     {"VDD", "Vdd"},
                                                     {"GND", "Ground"}}};

}  // namespace

std::string PinTypeDisplayName(std::string_view code) {
  for (const PinTypeName& row : kPinTypeNames)
    if (platform::IEquals(code, row.code)) return std::string(row.name);
  return "Passive";
}

// "Passive" comes first as "PAS", before "RES" shares the name.
std::string PinTypeCode(std::string_view displayName) {
  for (const PinTypeName& row : kPinTypeNames)
    if (platform::IEquals(displayName, row.name)) return std::string(row.code);
  return "PAS";
}

// ---- CPartPin --------------------------------------------------------------------------------

CPartPin::CPartPin(const CPartPin& other)
    : CElementInList(other),
      m_name(other.m_name),
      m_part(other.m_part),
      m_template(other.m_template),
      m_direction(other.m_direction),
      m_function(other.m_function),
      m_length(other.m_length),
      m_legacyNumber1(other.m_legacyNumber1),
      m_group(other.m_group),
      m_type(other.m_type),
      m_modelPinName(other.m_modelPinName),
      m_modelPinIndex(other.m_modelPinIndex),
      m_symbolPinName(other.m_symbolPinName),
      m_legacyText(other.m_legacyText),
      m_legacyNumber2(other.m_legacyNumber2),
      m_symbolPinID(other.m_symbolPinID),
      m_bitNumber(other.m_bitNumber),
      m_active(other.m_active),
      m_packagePins(other.m_packagePins),
      m_modelPinID(other.m_modelPinID) {}

void CPartPin::CopyFromTemplatePin(const CPartPin& record) {
  if (&record == this) return;
  m_name = record.m_name;
  m_group = record.m_group;
  m_type = record.m_type;
  m_modelPinName = record.m_modelPinName;
  m_symbolPinName = record.m_symbolPinName;
  m_direction = record.m_direction;
  m_function = record.m_function;
  m_length = record.m_length;
  m_active = record.m_active;
  m_bitNumber = record.m_bitNumber;
  m_legacyNumber1 = record.m_legacyNumber1;
  m_legacyNumber2 = record.m_legacyNumber2;
  m_legacyText = record.m_legacyText;
  m_modelPinIndex = record.m_modelPinIndex;
  m_symbolPinID = record.m_symbolPinID;
  m_packagePins = record.m_packagePins;
  m_modelPinID = record.m_modelPinID;
}

CPartPin::CPartPin(const CMiniPartPin& pin, std::string group)
    : m_name(pin.m_name),
      m_part(pin.m_part),
      m_template(pin.m_template),
      m_legacyNumber1(pin.m_legacyNumber1),
      m_group(pin.m_isShared ? std::string("COM") : std::move(group)),
      m_type(pin.m_type),
      m_modelPinName(pin.m_modelPinName),
      m_modelPinIndex(pin.m_modelPinIndex),
      m_symbolPinName(pin.m_symbolPinName),
      m_legacyNumber2(pin.m_legacyNumber2),
      m_symbolPinID(pin.m_symbolPinID),
      m_bitNumber(pin.m_bitNumber),
      m_active(pin.m_active) {}

void CPartPin::Serialize(platform::Archive& ar) {
  CElementInList::Serialize(ar);
  if (ar.IsStoring()) {
    const int v = Context().fileVersionWritten;
    ar.WriteLong(m_legacyNumber1);
    ar.WriteString(m_symbolPinName);
    ar.WriteString(m_modelPinName);
    ar.WriteShort(m_active);
    ar.WriteString(m_legacyText);
    ar.WriteLong(m_bitNumber);
    if (v > 90) {
      ar.WriteString(m_type);
      ar.WriteString(m_group);
      ar.WriteString(m_name);
    }
    if (v > 94) {
      ar.WriteLong(m_legacyNumber2);
      ar.WriteLong(m_modelPinIndex);
    }
    return;
  }
  const int v = Context().fileVersionRead;
  m_legacyNumber1 = ar.ReadLong();
  m_symbolPinName = ar.ReadString();
  m_modelPinName = ar.ReadString();
  m_active = ar.ReadShort();
  if (v > 21) m_legacyText = ar.ReadString();
  if (v > 28) m_bitNumber = ar.ReadLong();
  if (v > 90) {
    m_type = ar.ReadString();
    m_group = ar.ReadString();
    m_name = ar.ReadString();
  }
  if (v > 94) {
    m_legacyNumber2 = ar.ReadLong();
    m_modelPinIndex = ar.ReadLong();
  }
}

std::string CPartPin::WriteText() {
  std::string out = " (partpin";
  out += "(prop name " + QuoteString(m_name) + ") (prop modelPinName " +
         QuoteString(m_modelPinName) + ") (prop symbolPinName " + QuoteString(m_symbolPinName) +
         ") (prop type " + QuoteString(m_type) + ")";
  out += "(prop active " + std::to_string(m_active) + ") (prop bitNumber " +
         std::to_string(m_bitNumber) + ") (prop direction " + std::to_string(m_direction) + ")";
  out += "(prop function " + std::to_string(m_function) + ") (prop group " + QuoteString(m_group) +
         ") (prop length " + std::to_string(m_length) + ")";
  out += ")\n";
  return out;
}

}  // namespace skemora
