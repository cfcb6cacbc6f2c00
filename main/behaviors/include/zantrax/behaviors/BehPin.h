#pragma once
// A model pin: one terminal of a behaviour's model, with its name, the symbol pin it is drawn
// as (its alias), its ordinal in the model's terminal list, its class (1 analog, 2 digital, 0
// not yet set), its direction and a few flags. A behaviour holds its pins in a list indexed by
// ordinal (CBehavior::m_pins) and owns them.
//
// A pin keeps its own count (m_pinRefCount): Retain adds one, and the Release that finds the
// count at 1 or below deletes the pin, so a pin never retained dies at its first Release. The
// element's parent (GetParent) is not used; the behaviour a pin belongs to is m_owner.
//
// Read from a row of the parts database's "pins" table (ReadFromTable): the name column holds
// "name;alias" ("in;IN+"), or a plain name that is both; the direction column holds the
// direction plus one, 0 meaning unspecified (3).
#include <cstdint>
#include <string_view>

#include "zantrax/core/CString.h"
#include "zantrax/core/objdef.h"

namespace platform::db {
class Recordset;
}

namespace zantrax {

class BehPinRecord;
class CBehavior;

class CBehPin : public CElementInList {
 public:
  CBehPin() = default;
  // A pin made from a name (subcircuit and terminal pins): name and alias the name; the other
  // fields their defaults.
  CBehPin(std::string_view name, std::int32_t number, std::int32_t parentId,
          std::int32_t ordinal);
  // Every field but m_spareIndex and m_spareIndex2 (both -1); no holders.
  CBehPin(const CBehPin& other);
  CBehPin& operator=(const CBehPin&) = delete;

  CBehPin* Clone() const override { return new CBehPin(*this); }
  CElementInList* Retain() override;
  CElementInList* Release() override;
  void SetRefCount(int n) override { m_pinRefCount = n; }
  int GetRefCount() const override { return m_pinRefCount; }
  bool IsBehPin() const override { return true; }

  // As the copy constructor, but without m_spareByte and m_spareIndex2 and with m_spareIndex;
  // the count becomes 0.
  using CElementInList::CopyFrom;
  virtual void CopyFrom(const CBehPin& source);

  bool IsDigital() const { return m_class == 2; }
  bool IsAnalog() const { return m_class == 1; }

  // Fills the pin from the current row of a "pins" set. noAlias is cleared when the name
  // column holds a ";" (name before it, alias after it) and set otherwise. Database errors
  // reach the caller.
  void ReadFromTable(const platform::db::Recordset& pins, bool& noAlias);

  // A new pin (no holders, no owner) with what a "(modelpin" block read from text gave.
  static CBehPin* FromRecord(const BehPinRecord& record);

  // The " (modelpin" block of the behaviour text, ending ")\n". Texts are escaped.
  CString WriteText() const;

  std::int32_t m_pinRefCount = 0;
  std::uint8_t m_pinFlags[4] = {0, 0, 0, 0};
  std::uint8_t m_spareByte = 0;
  std::uint8_t m_spareFlag = 0;
  double m_pinReal = 0;
  std::int32_t m_spareIndex = -1;
  std::int32_t m_spareIndex2 = -1;
  std::int16_t m_bitNumber = -1;
  std::int32_t m_dbId = -1;  // its row of "pins"
  CString m_name;
  std::int32_t m_ordinal = 0;
  std::int32_t m_parentId = 0;  // the SimModels id of its model
  std::int32_t m_number = -1;   // a subcircuit pin's numeric name, else -1
  std::int16_t m_active = 1;
  std::int16_t m_group = 0;
  std::int16_t m_class = 0;
  std::int8_t m_direction = 3;
  bool m_beginPair = false;
  bool m_endPair = false;
  CString m_alias;              // the symbol pin
  CBehavior* m_owner = nullptr;  // not owned
};

// Whether two pins differ in name or alias (letter case ignored), ordinal, active flag, group,
// direction, class, one of the four flags or m_pinReal.
bool PinDiffers(const CBehPin& a, const CBehPin& b);

}  // namespace zantrax
