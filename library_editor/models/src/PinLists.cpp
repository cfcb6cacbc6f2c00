/*
 * Copies an external or internal pin field by field into a new object that the caller owns; fields
 * not named here keep their constructed values.
 */
#include "kettrin/PinLists.h"

namespace kettrin {

std::unique_ptr<skemora::CExtPin> CopyPin(const skemora::CExtPin& pin) {
  auto copy = std::make_unique<skemora::CExtPin>();
  copy->SetModelPinName(pin.GetModelPinName());
  copy->SetLocation(pin.GetLocation().x, pin.GetLocation().y);
  copy->pendingVertexIndex = pin.pendingVertexIndex;
  copy->intPinCount = pin.intPinCount;
  copy->firstIntPin = pin.firstIntPin;
  return copy;
}

std::unique_ptr<skemora::CIntPin> CopyPin(const skemora::CIntPin& pin) {
  auto copy = std::make_unique<skemora::CIntPin>();
  // Indices are copied as plain numbers, with no remapping.
  copy->pendingNetIndex = pin.pendingNetIndex;
  copy->extPinIndex = pin.extPinIndex;
  copy->nodeNumber = pin.nodeNumber;
  return copy;
}

}  // namespace kettrin
