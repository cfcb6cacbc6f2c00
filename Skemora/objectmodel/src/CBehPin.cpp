#include "skemora/CBehPin.h"

#include <algorithm>
#include <cstdio>

#include "common/SexprTokens.h"
#include "platform/Text.h"
#include "skemora/CBehavior.h"
#include "skemora/CWire.h"

namespace skemora {

// Not created by name until its legacy record is read: an archive naming a model pin is a read
// error rather than a pin read in the wrong layout.
SKEMORA_IMPLEMENT_ABSTRACT_CLASS(CBehPin, "CElementInList")

namespace {

// The mark a destroyed pin leaves in its name.
constexpr const char* kDeadPinName = "FFFF";

}  // namespace

CBehPin::CBehPin() = default;

CBehPin::CBehPin(std::string pinName, std::int32_t pinNum, std::int32_t pinParentID,
                 std::int32_t pinOrdinal)
    : name(pinName),
      ordinal(pinOrdinal),
      parentID(pinParentID),
      num(pinNum),
      symbolPin(std::move(pinName)) {}

CBehPin::CBehPin(std::string pinName, std::string pinSymbolPin, std::int16_t isActive)
    : name(std::move(pinName)), active(isActive), symbolPin(std::move(pinSymbolPin)) {}

CBehPin::CBehPin(const CBehPin& other)
    : CElementInList(other),
      owner(other.owner),
      direction(other.direction),
      pinClass(other.pinClass),
      isOpenCollector(other.isOpenCollector),
      extraFlag(other.extraFlag),
      spareFlag(other.spareFlag),
      fixedVoltage(other.fixedVoltage),
      bitNumber(other.bitNumber),
      id(other.id),
      stored(other.stored),
      name(other.name),
      ordinal(other.ordinal),
      parentID(other.parentID),
      num(other.num),
      active(other.active),
      groupClass(other.groupClass),
      isBeginPair(other.isBeginPair),
      isEndPair(other.isEndPair),
      symbolPin(other.symbolPin),
      isTriState(other.isTriState),
      positionNumber(other.positionNumber),
      part(other.part),
      intPinIndex(other.intPinIndex) {
  std::copy(std::begin(other.defectFlags), std::end(other.defectFlags), defectFlags);
}

CBehPin::~CBehPin() {
  spare = 0;
  if (wire && !HasWire(wire) && wire->HasModelPin(this)) wire->RemoveModelPin(this);
  DisconnectWires();
  name = kDeadPinName;
  wire = nullptr;
}

std::string CBehPin::GetText() const {
  std::string out = " (modelpin(prop name " + common::QuoteString(name) + ") (prop ordinal " +
                    std::to_string(ordinal) + ") (prop symbolPin " +
                    common::QuoteString(symbolPin) + ")";
  if (active) out += " (prop active 1)";
  out += "(prop groupClass " + std::to_string(groupClass) + ")";
  if (isBeginPair) out += " (prop isBeginPair 1)";
  if (isEndPair) out += " (prop isEndPair 1)";
  out += "(prop bitNumber " + std::to_string(bitNumber) + ") (prop pinclass " +
         std::to_string(pinClass) + ") (prop direction " + std::to_string(direction) + ")";
  out += ")\n";
  return out;
}

std::string CBehPin::GetListing(int level) const {
  std::string out;
  if (owner)
    out = "Pin Name: " + name + "\n  Model RefName: " + owner->refname +
          "\n  Model title: " + owner->title + "\n";
  else
    out = "Pin Name: " + name + "\n ";
  out += "  level: " + std::to_string(level) + "\n";
  if (const CWire* first = GetWire())
    out += "  Wire :" + first->GetName() + "\n";
  else
    out += "No wires!";
  out += "\n";
  return out;
}

void CBehPin::CopyValuesFrom(const CBehPin& other) {
  std::copy(std::begin(other.defectFlags), std::end(other.defectFlags), defectFlags);
  fixedVoltage = other.fixedVoltage;
  spareFlag = other.spareFlag;
  bitNumber = other.bitNumber;
  name = other.name;
  symbolPin = other.symbolPin;
  id = other.id;
  ordinal = other.ordinal;
  parentID = other.parentID;
  num = other.num;
  owner = other.owner;
  active = other.active;
  groupClass = other.groupClass;
  pinClass = other.pinClass;
  direction = other.direction;
  isBeginPair = other.isBeginPair;
  isEndPair = other.isEndPair;
  legacyWord = other.legacyWord;
  wire = other.wire;
  spare = 0;
}

CWire* CBehPin::GetWire() const { return wires.empty() ? nullptr : wires.front(); }

bool CBehPin::HasWire(const CWire* w) const {
  return std::find(wires.begin(), wires.end(), w) != wires.end();
}

void CBehPin::AddWire(CWire* w) {
  if (w && !HasWire(w)) wires.push_back(w);
}

void CBehPin::RemoveWire(CWire* w) {
  std::erase(wires, w);
  if (wire == w) wire = nullptr;
}

void CBehPin::SetWire(CWire* w) {
  if (w && HasWire(w)) return;
  DisconnectWires();
  if (wire && wire->HasModelPin(this)) wire->DropModelPin(this);
  wire = w;
  if (!w) return;
  wires.push_back(w);
  w->AddModelPinRef(this);
}

void CBehPin::DisconnectWires() {
  // The wire's removal takes itself off this list too, so walk a copy.
  const std::vector<CWire*> listed = wires;
  for (CWire* w : listed)
    if (w && w->HasModelPin(this)) w->RemoveModelPin(this);
  wires.clear();
}

void CBehPin::AppendPair(std::vector<CBehPin*>& list, CBehPin* first, CBehPin* second) {
  list.push_back(first);
  list.push_back(second);
}

}  // namespace skemora
