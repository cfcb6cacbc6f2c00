#pragma once
// The share of a behaviour's model pin that the nets and parts use: its name and alias (the
// symbol pin it is drawn at), kind (1 analog, 2 digital), active flag, bus bit, direction, the
// part it belongs to, its net and its position among the part's internal pins. The behaviour
// classes add the rest.
#include <cstdint>
#include <string>

#include "skemora/CElementInList.h"

namespace skemora {

class CBehavior;
class CPart;
class CWire;

class CBehPin : public CElementInList {
  SKEMORA_DECLARE_CLASS(CBehPin)

 public:
  CBehPin() = default;
  explicit CBehPin(std::string pinName, std::string pinAlias = {}, std::int16_t isActive = 1)
      : name(std::move(pinName)), alias(std::move(pinAlias)), active(isActive) {}
  // Copies everything but the net link.
  CBehPin(const CBehPin& other) : CElementInList(other) { CopyFields(other); }
  CElementInList* Clone() const override { return new CBehPin(*this); }
  bool IsModelPin() const override { return true; }

  virtual bool IsDigital() const { return kind == 2; }

  std::string name;
  // The name of the symbol pin the model pin is drawn at; "name:bit" for a bus bit.
  std::string alias;
  std::int16_t kind = 1;
  std::int16_t active = 1;
  // Above 0 for the second and later bits of a bus pin.
  std::int16_t bitNumber = 0;
  std::int32_t ordinal = 0;
  // 0 in, 1 out, 2 in-out.
  std::int32_t direction = 0;
  std::uint8_t isTriState = 0;
  std::uint8_t isOpenCollector = 0;
  std::int16_t groupClass = 0;
  std::int16_t pinclass = 0;
  std::uint8_t isBeginPair = 0;
  std::uint8_t isEndPair = 0;
  // Set by the pin-order repair; no text form.
  std::int32_t positionNumber = 0;
  // Database ID of the model pin's record.
  std::int32_t databaseID = -1;
  CPart* part = nullptr;          // part of the owning behaviour, not owned
  CBehavior* behavior = nullptr;  // not owned
  CWire* wire = nullptr;          // net holding the pin, not owned
  // Position in the part's first internal-pin list; -1 when not bound to an internal pin.
  std::int16_t intPinIndex = -1;

 private:
  void CopyFields(const CBehPin& o) {
    name = o.name;
    alias = o.alias;
    kind = o.kind;
    active = o.active;
    bitNumber = o.bitNumber;
    ordinal = o.ordinal;
    direction = o.direction;
    isTriState = o.isTriState;
    isOpenCollector = o.isOpenCollector;
    groupClass = o.groupClass;
    pinclass = o.pinclass;
    isBeginPair = o.isBeginPair;
    isEndPair = o.isEndPair;
    positionNumber = o.positionNumber;
    databaseID = o.databaseID;
    part = o.part;
    behavior = o.behavior;
    intPinIndex = o.intPinIndex;
  }
};

}  // namespace skemora
