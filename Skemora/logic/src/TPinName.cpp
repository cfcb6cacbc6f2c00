/*
 * Keeps a signal name with its pin number, storage kind, index and inversion, archives them in a
 * fixed order and splits the name at its first dot.
 */
#include "skemora/TPinName.h"

namespace skemora {

// Created empty by name when an archive names it.
SKEMORA_IMPLEMENT_CLASS(TPinName, "CElementInList")

TPinName::TPinName() = default;

TPinName::TPinName(std::string signalName) : name(std::move(signalName)) {}

TPinName::TPinName(const TPinName& other)
    : CElementInList(other),
      name(other.name),
      pinNumber(other.pinNumber),
      storageKind(other.storageKind),
      index(other.index),
      inverted(other.inverted),
      fieldValue(other.fieldValue),
      reserved(other.reserved) {
  // The copy does not take over the original's place in a list.
  SetListIndex(-1);
}

void TPinName::Reset() {
  name.clear();
  pinNumber = -1;
  storageKind = kCombinational;
  index = -1;
  reserved = 0;
}

void TPinName::Serialize(platform::Archive& ar) {
  if (ar.IsStoring()) {
    ar.WriteLong(index);
    ar.WriteString(name);
    ar.WriteLong(pinNumber);
    ar.WriteShort(storageKind);
    ar.WriteLong(inverted);
    return;
  }
  // Same order and widths as the writes above; members change only after the last read, so a read
  // that throws leaves the object as it was.
  const std::int32_t readIndex = ar.ReadLong();
  std::string readName = ar.ReadString();
  const std::int32_t readPin = ar.ReadLong();
  const std::int16_t readKind = ar.ReadShort();
  inverted = ar.ReadLong();
  index = readIndex;
  name = std::move(readName);
  pinNumber = readPin;
  storageKind = readKind;
}

bool TPinName::SplitName(std::string& stem, std::string& extension) const {
  // "A.B.C" gives "A" and "B.C"; "A." still returns true, with an empty extension.
  const std::size_t dot = name.find('.');
  if (dot == std::string::npos) {
    stem = name;
    extension.clear();
    return false;
  }
  stem = name.substr(0, dot);
  extension = name.substr(dot + 1);
  return true;
}

}  // namespace skemora
