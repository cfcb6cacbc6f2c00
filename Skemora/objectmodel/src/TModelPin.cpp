#include "skemora/TModelPin.h"

#include "common/SexprTokens.h"
#include "skemora/CBehavior.h"
#include "skemora/CWire.h"

namespace skemora {

// Not created by name until its legacy record exists.
SKEMORA_IMPLEMENT_ABSTRACT_CLASS(TModelPin, "CBehPin")

DigitalPinDelays TModelPinFields::BuiltDelays() {
  DigitalPinDelays d;
  for (CValue* v : {&d.riseMin, &d.riseTyp, &d.riseMax, &d.fallMin, &d.fallTyp, &d.fallMax})
    v->SetText("0");
  d.riseTime.SetText("10e-9");
  d.fallTime.SetText("10e-9");
  d.selection = 1;
  return d;
}

TModelPin::TModelPin() {
  active = 0;
  logicLevel = -1;
  logicStrength = 1;
}

TModelPin::TModelPin(const TModelPin& other) : CBehPin(other), TModelPinFields(other) {
  logicLevel = other.logicLevel;
  logicStrength = other.logicStrength;
}

void TModelPin::CopyFrom(const TModelPin& other) {
  if (&other == this) return;
  CBehavior* const ownModel = owner;
  CWire* const ownWire = wire;
  CopyValuesFrom(other);
  owner = ownModel;
  wire = ownWire;
  extraFlag = other.extraFlag;
  isTriState = other.isTriState;
  isOpenCollector = other.isOpenCollector;
  logicLevel = other.logicLevel;
  logicStrength = other.logicStrength;
  static_cast<TModelPinFields&>(*this) = other;
}

bool TModelPin::IsLogicPin() const { return owner && !owner->IsMarker(); }

std::string TModelPin::GetModelPinText() const {
  const auto n = [](auto v) { return std::to_string(v); };
  std::string out = "(DigitalModelPin ";
  out += "(prop name " + common::QuoteString(name) + ") (prop ordinal " + n(ordinal) +
         ") (prop symbolPin " + common::QuoteString(symbolPin) + ")";
  if (active) out += " (prop active 1)";
  out += "(prop groupClass " + n(groupClass) + ")";
  if (isBeginPair) out += " (prop isBeginPair 1)";
  if (isEndPair) out += " (prop isEndPair 1)";
  out += "(prop bitNumber " + n(bitNumber) + ") (prop pinclass " + n(pinClass) +
         ") (prop direction " + n(direction) + ")";
  const std::pair<const char*, const CValue*> values[] = {
      {"fallMax", &delays.fallMax},        {"fallMin", &delays.fallMin},
      {"fallTyp", &delays.fallTyp},        {"riseMax", &delays.riseMax},
      {"riseMin", &delays.riseMin},        {"riseTyp", &delays.riseTyp},
      {"riseTime", &delays.riseTime},      {"fallTime", &delays.fallTime},
      {"customRiseTime", &customRiseTime}, {"customFallTime", &customFallTime}};
  for (const auto& [key, value] : values)
    out += std::string("(prop ") + key + " " + common::QuoteString(value->GetText()) + ")";
  out += "(prop direction " + n(direction) + ") (prop isDynamic " + n(isDynamic) +
         ") (prop isTriState " + n(isTriState) + ") (prop isOpenCollector " + n(isOpenCollector) +
         ") (prop isInverted " + n(isInverted) + ")";
  out += "(prop delayCat " + n(delays.selection) + ")";
  // The level as a byte: unknown (-1) prints 255, undriven 254.
  out += "(prop forcedLevel " + n(forcedLevel) + ") (prop forcedStrength " + n(forcedStrength) +
         ") (prop forcedGiven " + n(forcedGiven) + ")";
  if (wire) out += "(prop wire " + common::QuoteString(wire->GetName()) + ")";
  out += ")\n";
  return out;
}

}  // namespace skemora
