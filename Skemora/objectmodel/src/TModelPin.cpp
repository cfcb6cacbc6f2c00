/*
 * Gives a digital model's pin its defaults, its copy rules, its text form and its stored forms.
 * The binary record is one sequence shared by loading and storing, with the file version deciding
 * which groups of fields are present. A separate reader takes an older line-based text. The pin
 * refers to an owning model and to wires, and those links get special handling when a pin is
 * copied, printed or read.
 */
#include "skemora/TModelPin.h"

#include <stdexcept>
#include <type_traits>

#include "common/SexprTokens.h"
#include "skemora/CBehavior.h"
#include "skemora/CWire.h"
#include "skemora/LegacyRecordFailure.h"
#include "skemora/ModelContext.h"
#include "skemora/TextConversions.h"

namespace skemora {

SKEMORA_IMPLEMENT_CLASS(TModelPin, "CBehPin")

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
  // A new pin is inactive, and its level of -1 is the value the text writer's note calls unknown.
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
  // Only values are taken over: the pin stays in its own model and on its own wire. Both pointers
  // are saved because CopyValuesFrom may replace them, and are put back straight afterwards.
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

// A pin without an owner, or one owned by a marker, does not count as a logic pin.
bool TModelPin::IsLogicPin() const { return owner && !owner->IsMarker(); }

std::string TModelPin::GetModelPinText() const {
  // to_string prints byte fields as numbers, where streaming them would print characters.
  const auto n = [](auto v) { return std::to_string(v); };
  std::string out = "(DigitalModelPin ";
  out += "(prop name " + common::QuoteString(name) + ") (prop ordinal " + n(ordinal) +
         ") (prop symbolPin " + common::QuoteString(symbolPin) + ")";
  // Optional flags are written only when set, so a missing active or pair property means zero.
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
  // The table's order is the order in the output, so rearranging it changes the text.
  for (const auto& [key, value] : values)
    out += std::string("(prop ") + key + " " + common::QuoteString(value->GetText()) + ")";
  out += "(prop direction " + n(direction) + ") (prop isDynamic " + n(isDynamic) +
         ") (prop isTriState " + n(isTriState) + ") (prop isOpenCollector " + n(isOpenCollector) +
         ") (prop isInverted " + n(isInverted) + ")";
  out += "(prop delayCat " + n(delays.selection) + ")";
  // The level as a byte: unknown (-1) prints 255, undriven 254.
  out += "(prop forcedLevel " + n(forcedLevel) + ") (prop forcedStrength " + n(forcedStrength) +
         ") (prop forcedGiven " + n(forcedGiven) + ")";
  // A subcircuit's port carries its inner wire only once the inner circuit is built from the
  // subcircuit text (at each wire rebuild); the text leaves that link out, so it reads the same
  // whether or not the circuit was rebuilt since it was read.
  const bool port = owner && owner->IsSubcircuitModel();
  if (wire && !(port && wire == subWire))
    out += "(prop wire " + common::QuoteString(wire->GetName()) + ")";
  if (subWire && !port) out += "(prop subwire " + common::QuoteString(subWire->GetName()) + ")";
  out += ")\n";
  return out;
}

void TModelPin::Serialize(platform::Archive& ar) {
  using platform::ArchiveError;
  // The whole record runs inside this callback, so every return below leaves only the callback,
  // not the method.
  GuardLegacyRecord(ar, kModelPinRecordMessage, [&] {
    CBehPin::Serialize(ar);
    const bool storing = ar.IsStoring();
    // Storing and loading take their version from different settings, but pass through the same
    // tests below. Each test is strict: v > 42 first holds for version 43. A field that a version
    // lacks is not touched on loading and keeps the value it had.
    const int v = storing ? Context().fileVersionWritten : Context().fileVersionRead;
    DigitalPinDelays& d = delays;
    // This order is the file layout. It differs from the order in ReadLegacyText, so the two lists
    // cannot be merged.
    for (CValue* value : {&d.fallMax, &d.fallMin, &d.fallTyp, &d.riseMax, &d.riseMin, &d.riseTyp})
      value->Serialize(ar);
    // A word read into a flag of the pin.
    const auto flag = [&](auto& field) {
      if (storing)
        ar.WriteLong(static_cast<std::int32_t>(field));
      else
        field = static_cast<std::remove_reference_t<decltype(field)>>(ar.ReadLong());
    };
    if (Context().libraryForms) {
      // The library editor's record: the six delays, the direction as a word, the flags.
      if (storing)
        ar.WriteShort(static_cast<std::int16_t>(direction));
      else
        direction = ar.ReadShort();
      if (v > 25) {
        flag(isDynamic);
        flag(isTriState);
        flag(isOpenCollector);
        flag(isInverted);
      }
      return;
    }
    // The two times can pass through the record in two ways. Versions 34 to 42 have only the
    // embedded form further down, while from 43 on both forms are present and the embedded one is
    // read last.
    if (v > 42) {
      d.riseTime.Serialize(ar);
      d.fallTime.Serialize(ar);
    }
    flag(direction);
    if (v > 25) {
      flag(isDynamic);
      flag(isTriState);
      flag(isOpenCollector);
      flag(isInverted);
    }
    if (v > 33) {
      flag(d.selection);
      // Here fallTime comes before riseTime, the reverse of the block above; swapping them would
      // exchange the two values in existing files.
      d.fallTime.SerializeEmbedded(ar);
      d.riseTime.SerializeEmbedded(ar);
      initialValue.Serialize(ar);
      if (storing) {
        ar.WriteObject(wire);
        ar.WriteObject(owner);
      } else {
        // static_cast checks nothing itself, so the class passed to ReadObject must stay in step
        // with the cast.
        wire = static_cast<CWire*>(ar.ReadObject(&CWire::StaticClass()));
        // The position is taken before the model reference is read, so the error can point at
        // where that reference begins.
        const std::size_t at = ar.Position();
        platform::ArchiveObject* model = ar.ReadObject(&CBehavior::StaticClass());
        if (model && ar.LastObjectWasNew()) {
          // Nothing would own a model first named by its pin. One that took this pin is left
          // alone: disposing of it would dispose of the pin being read.
          const auto* behavior = dynamic_cast<const CBehavior*>(model);
          if (!behavior || behavior->pins.IndexOf(this) < 0) model->DiscardAfterFailedRead();
          throw ArchiveError(ArchiveError::Cause::BadIndex, "model pin of a model not read", at);
        }
        if (model && ar.IsBeingRead(model)) {
          // The model whose pin list this pin is read in: it takes the pin as its own, and a
          // model that fails later can still be disposed of (with its pins).
          ar.ReturnReference(model);
        } else if (model) {
          // The model was already read completely, so the pin can simply point to it. A null
          // reference leaves owner as it was.
          owner = static_cast<CBehavior*>(model);
        }
      }
    }
    if (v > 41) {
      if (storing) {
        ar.WriteObject(subWire);
        ar.WriteLong(legacyWord2);
      } else {
        subWire = static_cast<CWire*>(ar.ReadObject(&CWire::StaticClass()));
        // This word is kept and written back as read, so a load and store does not lose it.
        legacyWord2 = ar.ReadLong();
      }
    }
    if (v > 55) {
      if (storing) {
        ar.WriteWord(forcedLevel);
        ar.WriteWord(forcedStrength);
        ar.WriteShort(static_cast<std::int16_t>(forcedGiven));
      } else {
        // Only the low byte is kept: a stored 0xFFFF becomes 255, which is the unknown level in
        // byte form.
        forcedLevel = static_cast<std::uint8_t>(ar.ReadWord());
        forcedStrength = static_cast<std::uint8_t>(ar.ReadWord());
        forcedGiven = ar.ReadShort() != 0 ? 1 : 0;
      }
    }
    if (v > 101) {
      if (storing) {
        ar.WriteShort(static_cast<std::int16_t>(currentLevel));
        ar.WriteShort(static_cast<std::int16_t>(currentStrength));
      } else {
        currentLevel = ar.ReadShort();
        currentStrength = ar.ReadShort();
      }
    }
    if (v > 103) {
      customRiseTime.Serialize(ar);
      customFallTime.Serialize(ar);
    }
  });
}

// Reads one item after another from a fixed sequence: six delay values, direction, name, ordinal.
// ReadIntegerLine has to consume its whole line, or the name would be taken from what is left of
// it.
void TModelPin::ReadLegacyText(std::istream& in) {
  DigitalPinDelays& d = delays;
  for (CValue* value : {&d.riseMax, &d.fallMax, &d.riseTyp, &d.fallTyp, &d.riseMin, &d.fallMin})
    ReadValueRecordInto(in, *value);
  direction = ReadIntegerLine(in);
  std::string line;
  if (!std::getline(in, line)) throw std::runtime_error("model pin name expected");
  // getline leaves the carriage return of a CRLF file in place, and it would otherwise become part
  // of the name.
  if (!line.empty() && line.back() == '\r') line.pop_back();
  name = line;
  if (!std::getline(in, line)) throw std::runtime_error("model pin ordinal expected");
  std::size_t used = 0;
  // stoi stops at the first character that is not a digit, so "7\r" gives 7 without trimming. It
  // throws if there is no number or it does not fit an int.
  ordinal = std::stoi(line, &used, 10);
}

}  // namespace skemora
