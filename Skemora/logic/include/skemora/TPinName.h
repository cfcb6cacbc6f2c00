#pragma once
// Named signals of a programmable logic device as its model keeps them (TPinName), and the
// one-name element the compiler splits signal names with (TNameElement).
#include <cstdint>
#include <string>

#include "skemora/CElementInList.h"

namespace skemora {

class TPinName : public CElementInList {
  SKEMORA_DECLARE_CLASS(TPinName)

 public:
  // How the signal is stored.
  enum StorageKind : std::int16_t { kCombinational = 0, kRegistered = 1, kLatched = 2 };

  // Empty name, pin number -1, combinational, index -1, not inverted.
  TPinName();
  // The same with a name.
  explicit TPinName(std::string signalName);
  // Every field; the copy is in no list (list index -1).
  TPinName(const TPinName& other);

  CElementInList* Clone() const override { return new TPinName(*this); }
  // Record: index (dword), name, pin number (dword), storage kind (word), inverted (dword);
  // the field value and the reserved field are not stored.
  void Serialize(platform::Archive& ar) override;

  // Empty name, pin number -1, combinational, index -1, reserved 0; the inverted mark and the
  // field value stay.
  void Reset();
  // Splits the name at its first "." into stem and extension and answers true; a name
  // without "." is the whole stem with an empty extension (false). Nothing is cut: two names
  // that differ anywhere split differently.
  bool SplitName(std::string& stem, std::string& extension) const;

  // A stem and an extension separated by a dot ("Q1.D"), or a stem alone.
  std::string name;
  // -1 unknown.
  std::int32_t pinNumber = -1;
  std::int16_t storageKind = kCombinational;
  // -1 unassigned.
  std::int32_t index = -1;
  // 1 when the equation file wrote the name with a leading "/".
  std::int32_t inverted = 0;
  // Set from a numeric field of the equation file.
  std::int32_t fieldValue = 0;
  std::int32_t reserved = 0;
};

class TNameElement : public CElementInList {
 public:
  TNameElement() = default;
  explicit TNameElement(std::string text) : name(std::move(text)) {}
  CElementInList* Clone() const override { return new TNameElement(*this); }

  std::string name;
};

}  // namespace skemora
