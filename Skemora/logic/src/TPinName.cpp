#include "skemora/TPinName.h"

namespace skemora {

// Not created by name until its archive record exists.
SKEMORA_IMPLEMENT_ABSTRACT_CLASS(TPinName, "CElementInList")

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
  SetListIndex(-1);
}

void TPinName::Reset() {
  name.clear();
  pinNumber = -1;
  storageKind = kCombinational;
  index = -1;
  reserved = 0;
}

bool TPinName::SplitName(std::string& stem, std::string& extension) const {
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
