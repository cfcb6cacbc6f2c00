/*
 * Holds a behaviour's model pins, hands out copies of them, passes the part and document down to
 * them, and finds them by name or alias. The slots of modelPins may be null, so the loops test
 * each one before casting it to CBehPin.
 */
#include "skemora/CBehavior.h"

#include "platform/Text.h"

namespace skemora {

SKEMORA_IMPLEMENT_CLASS(CBehavior, "CElementInList")

CBehavior::CBehavior(const CBehavior& other)
    : CElementInList(other),
      name(other.name),
      refName(other.refName),
      kindCode(other.kindCode),
      deviceType(other.deviceType),
      isOpAmpMacro(other.isOpAmpMacro) {
  modelPins.SetSize(other.modelPins.GetSize());
  for (int i = 0; i < other.modelPins.GetSize(); ++i) {
    const CBehPin* pin = other.modelPins.GetAt(i);
    if (!pin) continue;
    auto* copy = static_cast<CBehPin*>(pin->Clone());
    copy->behavior = this;
    // The pin's copy constructor takes the source's part along; the copy belongs to none until
    // SetPart runs.
    copy->part = nullptr;
    copy->Retain();
    modelPins.SetAt(i, copy);
  }
}

CBehavior::~CBehavior() { modelPins.DeleteAll(); }

// Null slots are dropped, so positions can shift: slots A, null, B give two clones. The clones are
// the caller's to release, and hasList is set even when no pins are found.
std::vector<CBehPin*> CBehavior::MakeDefinitionPins(bool& hasList) const {
  hasList = true;
  std::vector<CBehPin*> pins;
  for (CElementInList* element : modelPins.Slots())
    if (element) pins.push_back(static_cast<CBehPin*>(element->Clone()));
  return pins;
}

// Reaches the pins held at the time of the call; null detaches them from their part.
void CBehavior::SetPart(CPart* part) {
  part_ = part;
  for (CElementInList* element : modelPins.Slots())
    if (element) {
      auto* pin = static_cast<CBehPin*>(element);
      pin->part = part;
      pin->behavior = this;
    }
}

void CBehavior::SetDocument(CCktDoc* doc) {
  CElementInList::SetDocument(doc);
  for (CElementInList* element : modelPins.Slots())
    if (element) element->SetDocument(doc);
}

int CBehavior::CountActiveModelPins() const {
  int n = 0;
  for (CElementInList* element : modelPins.Slots())
    if (element && static_cast<CBehPin*>(element)->active) ++n;
  return n;
}

// Names are searched in all slots before any alias, so with alias "X" in slot 0 and name "X" in
// slot 1, "X" finds slot 1.
CBehPin* CBehavior::FindModelPin(std::string_view pinName) const {
  for (CElementInList* element : modelPins.Slots())
    if (element && platform::IEquals(static_cast<CBehPin*>(element)->name, pinName))
      return static_cast<CBehPin*>(element);
  for (CElementInList* element : modelPins.Slots())
    if (element && platform::IEquals(static_cast<CBehPin*>(element)->alias, pinName))
      return static_cast<CBehPin*>(element);
  return nullptr;
}

}  // namespace skemora
