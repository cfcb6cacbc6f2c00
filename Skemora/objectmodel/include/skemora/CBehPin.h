#pragma once
// The share of a behaviour's model pin that the nets use: its name, kind (1 analog,
// 2 digital), the part it belongs to and its position among the part's internal pins. The
// behaviour classes add the rest.
#include <cstdint>
#include <string>

#include "skemora/CElementInList.h"

namespace skemora {

class CPart;

class CBehPin : public CElementInList {
  SKEMORA_DECLARE_CLASS(CBehPin)

 public:
  CBehPin() = default;
  CBehPin(const CBehPin& other) = default;
  CElementInList* Clone() const override { return new CBehPin(*this); }
  bool IsModelPin() const override { return true; }

  virtual bool IsDigital() const { return kind == 2; }

  std::string name;
  std::int16_t kind = 1;
  CPart* part = nullptr;  // part of the owning behaviour, not owned
  // Position in the part's first internal-pin list; -1 when not bound to an internal pin.
  std::int16_t intPinIndex = -1;
};

}  // namespace skemora
