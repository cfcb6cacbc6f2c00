/*
 * Ties a part to its internal and external pin lists, which it owns and may lack. Construction by
 * copy, replacement and destruction go through SetPinLists, so the freeing order and the pins'
 * link back to their part are kept in one place. It also lets a letter drop its references to a
 * pin.
 */
#include "skemora/CPart.h"

#include "skemora/CBehPin.h"
#include "skemora/CExtPin.h"
#include "skemora/CIntPin.h"
#include "skemora/CLetter.h"
#include "skemora/CPinLists.h"

namespace skemora {

// The part's own record (symbol, behaviour, packages) belongs to the part classes, so the
// class is not created by name here.
SKEMORA_IMPLEMENT_ABSTRACT_CLASS(CPart, "CElementInList")
SKEMORA_IMPLEMENT_ABSTRACT_CLASS(CBehPin, "CElementInList")
SKEMORA_IMPLEMENT_ABSTRACT_CLASS(CLetter, "CElementInList")

CPart::CPart() = default;

CPart::CPart(CCktDoc* doc) { document_ = doc; }

CPart::CPart(const CPart& other)
    : CElementInList(other),
      secondGroupOffset(other.secondGroupOffset),
      position(other.position),
      bodyBox(other.bodyBox),
      outline(other.outline),
      refName_(other.refName_),
      uniqueName_(other.uniqueName_) {
  // The pins are cloned too, since two parts sharing a list would both delete it.
  CIntPins* intPins = other.intPins_ ? other.intPins_->Clone() : nullptr;
  CExtPins* extPins = other.extPins_ ? other.extPins_->Clone() : nullptr;
  SetPinLists(intPins, extPins);
}

CPart::~CPart() { SetPinLists(nullptr, nullptr); }

CElementInList* CPart::Clone() const { return new CPart(*this); }

void CPart::SetPinLists(CIntPins* intPins, CExtPins* extPins) {
  // External pins go first: they release their vertices, which may still name internal pins.
  CExtPins* oldExt = extPins_;
  CIntPins* oldInt = intPins_;
  // The members change before the old lists are deleted, so a pin destructor that asks the part
  // for its pins does not reach a list being freed.
  extPins_ = extPins;
  intPins_ = intPins;
  // Passing the list already held keeps it; only a replaced list is deleted.
  if (oldExt != extPins) delete oldExt;
  if (oldInt != intPins) delete oldInt;
  for (int i = 0; extPins && i < 2; ++i)
    for (CElementInList* element : extPins->List(i).Slots())
      if (element) static_cast<CExtPin*>(element)->SetPart(this);
  for (int i = 0; intPins && i < 2; ++i)
    for (CElementInList* element : intPins->List(i).Slots())
      if (element) static_cast<CIntPin*>(element)->SetPart(this);
}

CExtPin* CPart::GetExtPin(int index) const {
  return extPins_ ? extPins_->Find(index) : nullptr;
}

CIntPin* CPart::GetIntPin(int index) const {
  return intPins_ ? intPins_->Find(index) : nullptr;
}

bool CPart::ModelsIntPin(const CIntPin&) const { return true; }

// The answer is null whichever pin is given, so callers must cope with having no model pin.
CBehPin* CPart::GetModelPinFor(const CIntPin&) const { return nullptr; }

void CLetter::ForgetPin(const CExtPin* pin) {
  if (branchPin == pin) branchPin = nullptr;
  // The text and node name go together with the node pin; losing only the branch pin leaves both
  // as they are.
  if (nodePin == pin) {
    nodePin = nullptr;
    text.clear();
    nodeName.clear();
  }
}

}  // namespace skemora
