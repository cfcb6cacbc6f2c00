/*
 * Lets a user edit the model pin behind a part pin met on a wire or a vertex, through whatever
 * dialog function is installed. Both CCktDoc entry points gather part pins in connection order and
 * hand them to one walk, which skips unsuitable pins until a form is shown or a part ends it. The
 * form works on a clone, so the real model pin and the modified flag change only on acceptance.
 */
#include "skemora/PartPinEditing.h"

#include <memory>
#include <utility>
#include <vector>

#include "skemora/CBehavior.h"
#include "skemora/CCktDoc.h"
#include "skemora/CExtPin.h"
#include "skemora/CIntPin.h"
#include "skemora/CPart.h"
#include "skemora/CVertex.h"
#include "skemora/CWire.h"
#include "skemora/TModelPin.h"

namespace skemora {

namespace {

PartPinDialog& Installed() {
  static PartPinDialog dialog;
  return dialog;
}

struct PartPinRef {
  CPart* part = nullptr;
  int extPin = -1;
};

// What one part pin gave: not a pin to edit, the end of the walk, or a form shown.
enum class Step { Skip, Stop, Cancelled, Accepted };

// The model pin behind the part's external pin: that of its first internal pin.
TModelPin* ModelPinOf(CPart& part, CBehavior& behavior, int extPinIndex) {
  const CExtPin* ext = part.GetExtPin(extPinIndex);
  if (!ext || ext->intPinCount <= 0) return nullptr;
  const CIntPin* internal = part.GetIntPin(ext->firstIntPin);
  if (!internal || internal->modelPinOrdinal < 0 ||
      internal->modelPinOrdinal >= behavior.GetModelPinCount())
    return nullptr;
  return dynamic_cast<TModelPin*>(behavior.GetModelPin(internal->modelPinOrdinal));
}

Step EditOne(CCktDoc& doc, const PartPinRef& ref) {
  CBehavior* behavior = ref.part ? ref.part->GetBehavior() : nullptr;
  // Stops the whole walk, not just this pin: with an analog part first and a gate second, the gate
  // is never offered.
  if (!behavior || !behavior->IsDigital() || behavior->GetModelPinCount() == 0) return Step::Stop;
  TModelPin* pin = ModelPinOf(*ref.part, *behavior, ref.extPin);
  if (!pin || (pin->direction != 1 && pin->direction != 2)) return Step::Skip;
  const PartPinDialog& dialog = Installed();
  if (!dialog) return Step::Stop;
  auto clone = std::make_unique<TModelPin>(*pin);
  PartPinEdit edit;
  edit.pin = clone.get();
  edit.part = ref.part;
  edit.delayKind = pin->delays.selection;
  if (!dialog(edit)) return Step::Cancelled;
  doc.SetModifiedFlag(true);
  // The clone goes in first, since copying it later would overwrite the texts and delay kind taken
  // from the form below.
  pin->CopyFrom(*clone);
  pin->initialValue.Parse(edit.wireValue);
  pin->customRiseTime.SetText(edit.tplh);
  pin->customFallTime.SetText(edit.tphl);
  // A kind outside 0 to 3 leaves the selection as the clone had it.
  if (edit.delayKind >= 0 && edit.delayKind <= 3) pin->delays.selection = edit.delayKind;
  if (edit.delayKind == 3) {
    pin->delays.riseTime.SetText(edit.tplh);
    pin->delays.fallTime.SetText(edit.tphl);
  }
  return Step::Accepted;
}

// The walk over the part pins in order, until a form was shown or a part ends it.
Step Walk(CCktDoc& doc, const std::vector<PartPinRef>& refs) {
  for (const PartPinRef& ref : refs) {
    const Step step = EditOne(doc, ref);
    if (step != Step::Skip) return step;
  }
  return Step::Stop;
}

}  // namespace

PartPinDialog SetPartPinDialog(PartPinDialog dialog) {
  // An empty function may be installed; EditOne then stops before any form. The previous one is
  // handed back for restoring.
  return std::exchange(Installed(), std::move(dialog));
}

bool CCktDoc::EditWirePinProperties(CWire* wire) {
  if (!wire) return false;
  std::vector<PartPinRef> refs;
  for (const CIntPin* pin : wire->GetIntPins())
    if (pin && pin->GetPart()) refs.push_back({pin->GetPart(), pin->extPinIndex});
  const Step step = Walk(*this, refs);
  // A cancelled form still counts as handled here, whereas the vertex version reports true only on
  // acceptance.
  return step == Step::Cancelled || step == Step::Accepted;
}

bool CCktDoc::EditVertexPinProperties(CVertex* vertex) {
  if (!vertex) return false;
  std::vector<PartPinRef> refs;
  for (const CPinConnection& c : vertex->GetConnections())
    if (CPart* part = GetPart(c.partIndex)) refs.push_back({part, c.pinIndex});
  return Walk(*this, refs) == Step::Accepted;
}

}  // namespace skemora
