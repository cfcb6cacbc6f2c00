/*
 * Chooses the help topic for the current selection by running tables of member-function tests over
 * each selected part. One special part is enough to give the special topic, wherever it stands in
 * the selection.
 */
#include "skemora/ControlHelp.h"

#include "skemora/CBehavior.h"
#include "skemora/CCktDoc.h"
#include "skemora/CPart.h"

namespace skemora {

namespace {

using BehaviorTest = bool (CBehavior::*)() const;
using PartTest = bool (CPart::*)() const;

// The kinds whose help is the special parts' topic.
constexpr BehaviorTest kSpecialBehaviors[] = {
    &CBehavior::IsVoltageSource, &CBehavior::IsCurrentSource, &CBehavior::IsDigitalSource,
    &CBehavior::IsAmmeter,       &CBehavior::IsVoltmeter,     &CBehavior::IsWattMeter,
    &CBehavior::IsMeter,         &CBehavior::IsGround,        &CBehavior::IsMarker,
    &CBehavior::IsNetMarker,     &CBehavior::IsProbe,         &CBehavior::IsDigitalProbe,
    &CBehavior::IsPortModel,     &CBehavior::IsPortLike,      &CBehavior::IsSevenSegment,
};
constexpr PartTest kSpecialParts[] = {&CPart::IsPort, &CPart::IsDigitalProbe, &CPart::IsBus};

}  // namespace

bool IsSpecialPartForHelp(const CPart& part) {
  // These tests need no behavior, so a port or bus without one is still recognized before the null
  // check below.
  for (PartTest test : kSpecialParts)
    if ((part.*test)()) return true;
  const CBehavior* behavior = part.GetBehavior();
  if (!behavior) return false;
  for (BehaviorTest test : kSpecialBehaviors)
    if ((behavior->*test)()) return true;
  return false;
}

std::optional<std::uint32_t> HelpContextOfPickedParts(const CCktDoc& doc) {
  bool picked = false;
  for (CElementInList* element : doc.selection.Slots()) {
    // Slots can be null, and the cast below relies on IsPart() having held.
    if (!element || !element->IsPart()) continue;
    picked = true;
    if (IsSpecialPartForHelp(*static_cast<const CPart*>(element))) return kSpecialPartHelpContext;
  }
  // No part selected is distinct from an ordinary one: the caller gets no topic at all.
  if (!picked) return std::nullopt;
  return kOrdinaryPartHelpContext;
}

}  // namespace skemora
