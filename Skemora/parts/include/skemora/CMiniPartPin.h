#pragma once
// Part pins: a CMiniPartPin ties one model pin of a part's behaviour to one symbol pin, with
// the part's own texts for that pin; a CPartPin is the parts-database form of the same pin
// with its section group and drawing attributes, one per part pin and section.
//
// Legacy binary forms (after the list element's own record; integers little-endian, texts
// the archive's counted strings):
//   CMiniPartPin: legacy number 1 (32), symbol pin name, model pin name, active (16), bit
//     number (32, versions above 17), type, name, symbol pin ID (32), legacy number 2 (32)
//     (the last four from version 90).
//   CPartPin: legacy number 1 (32), symbol pin name, model pin name, active (16), legacy text
//     (above 21), bit number (32, above 28), type, group, name (above 90), legacy number 2
//     and model pin index (32 each, above 94).
// A record cut short raises the archive's read error.
#include <cstdint>
#include <string>
#include <string_view>

#include "skemora/CElementInList.h"

namespace skemora {

class CPart;
class CPartPin;
class CPartTemplate;

// The display name of a pin type code ("PWR+" "Power (+)" ... "GND" "Ground", any case; any
// other code "Passive") and the code of a display name (any case; any other name "PAS").
std::string PinTypeDisplayName(std::string_view code);
std::string PinTypeCode(std::string_view displayName);

class CMiniPartPin : public CElementInList {
  SKEMORA_DECLARE_CLASS(CMiniPartPin)

 public:
  CMiniPartPin() = default;
  // Every field but the node name.
  CMiniPartPin(const CMiniPartPin& other);
  // From a part pin record: shared when the record's group, upper-cased, begins with "COM".
  explicit CMiniPartPin(const CPartPin& record);

  CElementInList* Clone() const override { return new CMiniPartPin(*this); }
  bool IsMiniPartPin() const override { return true; }
  void Serialize(platform::Archive& ar) override;
  // The "(minipartpin" block; fills a missing model pin index from the part's behaviour.
  virtual std::string WriteText();

  // Every field but node name, model pin name and symbol pin name, which stay empty.
  void AssignForRepair(const CMiniPartPin& other);
  // The code of the electrical type: "PWR+" 0 ... "GND" 12; anything else 2.
  int GetTypeCode() const;
  static int TypeCode(std::string_view type);

  void SetPart(CPart* part) { m_part = part; }

  CPart* m_part = nullptr;  // not owned
  // The part definition the pin belongs to (not owned); the library editor's pins have one.
  CPartTemplate* m_template = nullptr;
  std::string m_eaglePadName;
  std::string m_nodeName;
  std::int32_t m_modelPinIndex = -1;
  std::int32_t m_legacyNumber1 = -1;
  std::string m_name;
  std::string m_modelPinName;
  std::string m_symbolPinName;
  std::int32_t m_legacyNumber2 = -1;
  std::int32_t m_symbolPinID = -1;
  std::string m_type;
  std::uint8_t m_isShared = 0;
  std::int32_t m_bitNumber = 0;
  std::int16_t m_active = 0;
};

class CPartPin : public CElementInList {
  SKEMORA_DECLARE_CLASS(CPartPin)

 public:
  CPartPin() = default;
  CPartPin(const CPartPin& other);
  // From a part pin: group "COM" when the pin is shared, else the group given.
  CPartPin(const CMiniPartPin& pin, std::string group);

  CElementInList* Clone() const override { return new CPartPin(*this); }
  bool IsPartPin() const override { return true; }
  // Every field of a part template's pin record but the element base and the part.
  void CopyFromTemplatePin(const CPartPin& record);
  void Serialize(platform::Archive& ar) override;
  // The "(partpin" block.
  virtual std::string WriteText();

  std::string m_name;
  CPart* m_part = nullptr;
  CPartTemplate* m_template = nullptr;  // not owned
  std::int32_t m_direction = 3;
  std::int32_t m_function = 0;
  std::int32_t m_length = 0;
  std::int32_t m_legacyNumber1 = -1;
  std::string m_group;
  std::string m_type;
  std::string m_modelPinName;
  std::int32_t m_modelPinIndex = -1;
  std::string m_symbolPinName;
  std::string m_legacyText;
  std::int32_t m_legacyNumber2 = -1;
  std::int32_t m_symbolPinID = -1;
  std::int32_t m_bitNumber = 0;
  std::int16_t m_active = 0;
  // The parts database's [packagePins] and [modelPinID] of the pin; neither has a file form.
  std::string m_packagePins;
  std::int32_t m_modelPinID = -1;
};

}  // namespace skemora
