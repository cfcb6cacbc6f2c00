#include "skemora/CLetter.h"

#include "skemora/CBehPin.h"

namespace skemora {

// The label and the model pin share classes are filled in by their own libraries, so neither
// is created by name here.
SKEMORA_IMPLEMENT_ABSTRACT_CLASS(CBehPin, "CElementInList")
SKEMORA_IMPLEMENT_ABSTRACT_CLASS(CLetter, "CElementInList")

void CLetter::ForgetPin(const CExtPin* pin) {
  if (branchPin == pin) branchPin = nullptr;
  if (nodePin == pin) {
    nodePin = nullptr;
    text.clear();
    nodeName.clear();
  }
}

}  // namespace skemora
