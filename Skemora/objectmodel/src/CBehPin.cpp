/*
 * Keeps a model pin's values and its links to wires, moves the values through archives in two
 * record forms, and prints them as circuit text or a listing. Loading and saving enter through
 * Serialize, where the context picks the form and its file version decides which fields take part.
 * A connection is held on both sides: the pin has the list wires and the single pointer wire, and
 * the wire has its own record of the pin. SetWire and DisconnectWires update both sides, while
 * AddWire and RemoveWire change the pin alone.
 */
#include "skemora/CBehPin.h"

#include <algorithm>
#include <cstdio>

#include "common/SexprTokens.h"
#include "platform/Text.h"
#include "skemora/CBehavior.h"
#include "skemora/CWire.h"
#include "skemora/LegacyRecordFailure.h"
#include "skemora/ModelContext.h"

namespace skemora {

SKEMORA_IMPLEMENT_CLASS(CBehPin, "CElementInList")

namespace {

// The mark a destroyed pin leaves in its name.
constexpr const char* kDeadPinName = "FFFF";

}  // namespace

CBehPin::CBehPin() = default;

// The one text becomes both name and symbolPin; the next constructor takes them separately.
CBehPin::CBehPin(std::string pinName, std::int32_t pinNum, std::int32_t pinParentID,
                 std::int32_t pinOrdinal)
    : name(pinName),
      ordinal(pinOrdinal),
      parentID(pinParentID),
      num(pinNum),
      symbolPin(std::move(pinName)) {}

CBehPin::CBehPin(std::string pinName, std::string pinSymbolPin, std::int16_t isActive)
    : name(std::move(pinName)), active(isActive), symbolPin(std::move(pinSymbolPin)) {}

// Carries part and owner over as plain pointers, but neither wires nor wire: no wire knows the new
// pin yet, so a copied link would have no counterpart on the wire's side.
CBehPin::CBehPin(const CBehPin& other)
    : CElementInList(other),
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
      intPinIndex(other.intPinIndex),
      pinClass(other.pinClass),
      isOpenCollector(other.isOpenCollector),
      owner(other.owner),
      direction(other.direction) {
  std::copy(std::begin(other.defectFlags), std::end(other.defectFlags), defectFlags);
}

// The storing and reading halves must keep the same field order and version limits, or later
// fields are read from the wrong place. The limits differ by one in places: a version 50 record
// has groupClass but no pinClass or direction, which begin at 51.
void CBehPin::Serialize(platform::Archive& ar) {
  if (Context().libraryForms) {
    SerializeLibraryRecord(ar);
    return;
  }
  // The file version from which directions are stored as they are held.
  constexpr int kPlainDirectionVersion = 130;
  GuardLegacyRecord(ar, kModelPinRecordMessage, [&] {
    if (ar.IsStoring()) {
      const int v = Context().fileVersionWritten;
      ar.WriteShort(active);
      ar.WriteLong(id);
      ar.WriteString(name);
      ar.WriteLong(num);
      ar.WriteLong(ordinal);
      ar.WriteLong(parentID);
      if (v > 14) ar.WriteString(symbolPin);
      if (v >= 30) ar.WriteLong(legacyWord);
      if (v >= 50) ar.WriteShort(groupClass);
      if (v > 50) {
        ar.WriteShort(pinClass);
        // Below version 130 the direction goes out shifted by one, with 3 wrapped to 0: 0, 1, 2, 3
        // become 1, 2, 3, 0. Reading undoes it, so a stored 0 gives 3 and a stored 1 gives 0.
        const std::int32_t stored =
            v >= kPlainDirectionVersion ? direction : (direction == 3 ? 0 : direction + 1);
        ar.WriteShort(static_cast<std::int16_t>(stored));
      }
      if (v > 55) {
        // Takes one short per array entry, so the length of defectFlags is part of the file
        // format.
        for (std::uint8_t flag : defectFlags) ar.WriteShort(flag);
        ar.WriteDouble(fixedVoltage);
      }
      if (v > 57) {
        ar.WriteShort(isBeginPair);
        ar.WriteShort(isEndPair);
      }
      if (v > 70) ar.WriteShort(bitNumber);
      return;
    }
    const int v = Context().fileVersionRead;
    active = ar.ReadShort();
    id = ar.ReadLong();
    name = ar.ReadString();
    num = ar.ReadLong();
    ordinal = ar.ReadLong();
    parentID = ar.ReadLong();
    if (v > 14) symbolPin = ar.ReadString();
    if (v >= 30) legacyWord = ar.ReadLong();
    if (v >= 50) groupClass = ar.ReadShort();
    if (v > 50) {
      pinClass = ar.ReadShort();
      const std::int32_t stored = ar.ReadShort();
      // Only a direction the record holds is shifted; an older pin keeps "not said".
      direction = v >= kPlainDirectionVersion ? stored : (stored == 0 ? 3 : stored - 1);
    }
    if (v > 55) {
      for (std::uint8_t& flag : defectFlags) flag = ar.ReadShort() != 0 ? 1 : 0;
      fixedVoltage = ar.ReadDouble();
    }
    if (v > 57) {
      isBeginPair = ar.ReadShort() != 0 ? 1 : 0;
      isEndPair = ar.ReadShort() != 0 ? 1 : 0;
    }
    if (v > 70) bitNumber = ar.ReadShort();
  });
}

// A shorter record than the one in Serialize: it has no legacyWord, defect flags, fixedVoltage or
// bitNumber, and its direction is unshifted at any version. The pair flags are read from version
// 57 here, but from 58 there.
void CBehPin::SerializeLibraryRecord(platform::Archive& ar) {
  if (ar.IsStoring()) {
    // Written at the version the library editor writes, so every field goes out.
    ar.WriteShort(active);
    ar.WriteLong(id);
    ar.WriteString(name);
    ar.WriteLong(num);
    ar.WriteLong(ordinal);
    ar.WriteLong(parentID);
    ar.WriteString(symbolPin);
    ar.WriteShort(groupClass);
    ar.WriteShort(pinClass);
    ar.WriteShort(static_cast<std::int16_t>(direction));
    ar.WriteShort(isBeginPair);
    ar.WriteShort(isEndPair);
    return;
  }
  const int v = Context().fileVersionRead;
  active = ar.ReadShort();
  // Read to keep the archive position right; the value is replaced by -1 at the end.
  id = ar.ReadLong();
  name = ar.ReadString();
  num = ar.ReadLong();
  ordinal = ar.ReadLong();
  parentID = ar.ReadLong();
  if (v > 14) symbolPin = ar.ReadString();
  if (v > 49) groupClass = ar.ReadShort();
  if (v > 50) {
    pinClass = ar.ReadShort();
    direction = ar.ReadShort();
  } else {
    // The library editor's pins start as inputs of no class.
    pinClass = 0;
    direction = 0;
  }
  if (v > 56) {
    isBeginPair = ar.ReadShort() != 0 ? 1 : 0;
    isEndPair = ar.ReadShort() != 0 ? 1 : 0;
  }
  // A pin read from a file has no Pins row until it is stored.
  id = -1;
}

CBehPin::~CBehPin() {
  spare = 0;
  // The single pointer can name a wire that is not in the list, as after CopyValuesFrom.
  // DisconnectWires walks the list and would miss it, leaving that wire with a pointer to a
  // destroyed pin.
  if (wire && !HasWire(wire) && wire->HasModelPin(this)) wire->RemoveModelPin(this);
  DisconnectWires();
  name = kDeadPinName;
  wire = nullptr;
}

// The active and pair properties appear when set and are left out when zero; the numeric ones are
// written even when zero. The texts go through QuoteString.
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
  const CWire* first = GetWire();
  if (first) out += "  Wire :" + first->GetName() + "\n";
  if (subWire) out += "  Subwire :" + subWire->GetName() + "\n";
  // Printed when the wire list is empty and there is no subWire either.
  if (!first && !subWire) out += "No wires!";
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

// Answers from the list, not from the member wire, so the two can differ. With several wires it is
// the one added first among those still listed.
CWire* CBehPin::GetWire() const { return wires.empty() ? nullptr : wires.front(); }

bool CBehPin::HasWire(const CWire* w) const {
  return std::find(wires.begin(), wires.end(), w) != wires.end();
}

void CBehPin::AddWire(CWire* w) {
  if (w && !HasWire(w)) wires.push_back(w);
}

// Clears the single pointer too when it names this wire, so neither link outlasts the removal.
void CBehPin::RemoveWire(CWire* w) {
  std::erase(wires, w);
  if (wire == w) wire = nullptr;
}

// Replaces all present connections with the one wire; null just disconnects. A wire already listed
// changes nothing, even if others are listed beside it.
void CBehPin::SetWire(CWire* w) {
  if (w && HasWire(w)) return;
  DisconnectWires();
  // Catches a previous wire that was held by the pointer alone and so was not reached through the
  // list.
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
  // Entries whose wire did not know this pin were skipped above and are still listed, so the list
  // is emptied here.
  wires.clear();
}

// Adds two entries even when one is null, so pairs stay aligned in the list.
void CBehPin::AppendPair(std::vector<CBehPin*>& list, CBehPin* first, CBehPin* second) {
  list.push_back(first);
  list.push_back(second);
}

}  // namespace skemora
