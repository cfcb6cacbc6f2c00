#pragma once
// A pin of a package instance (one pad): the name of the part definition's pin, the pad of the
// PCB package it goes to, and the placed part, part pin, net, pin type and section it serves.
#include <cstdint>
#include <string>

#include "skemora/CElementInList.h"
#include "skemora/ClassRegistry.h"

namespace skemora {

class CMiniPartPin;
class CPartPin;

class CPackagePin : public CElementInList {
  SKEMORA_DECLARE_CLASS(CPackagePin)

 public:
  CPackagePin() = default;
  CPackagePin(std::string name, std::string padName)
      : m_name(std::move(name)), m_padName(std::move(padName)) {}
  // From a part pin: its name, and its Eagle pad name as the pad.
  explicit CPackagePin(const CMiniPartPin& pin);
  // From a pin of a part definition's pin list: a numeric pad text gives the pad number; a
  // pin named after its part pin in a section other than A and COM becomes "group.name".
  explicit CPackagePin(const CPartPin& pin);
  CElementInList* Clone() const override { return new CPackagePin(*this); }

  // Legacy binary form: node name, pad name, part name, part pin name, pin type, unknown-pin
  // text, the pad number (16 bits), group and name.
  void Serialize(platform::Archive& ar) override;
  // Every field equal, texts compared case-sensitively.
  bool IsEqual(const CPackagePin& other) const;
  // "(packagePin (prop group ..) ... (prop pinType ..))", a line break and two blanks.
  std::string WriteParseTree() const;

  std::string m_name;
  std::string m_padName;
  std::string m_partName;
  std::string m_partPinName;
  std::string m_nodeName;
  std::string m_pinType;
  std::string m_pinUnknown;  // read from text, never written there
  std::int16_t m_padNumber = -1;
  std::string m_group;
  // A row of the legacy packagePins table as the library editor reads it (with m_name): its
  // [id] (-1 when new), [ordinal] and the [parentID] of its packages row. Not compared.
  std::int32_t m_recordID = -1;
  std::int32_t m_ordinal = 0;
  std::int32_t m_parentID = 0;
};

}  // namespace skemora
