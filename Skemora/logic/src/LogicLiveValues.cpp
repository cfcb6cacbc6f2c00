/*
 * Copies a pin's levels, strength and direction into a plain snapshot; a pin that is not a
 * TModelPin yields a value-initialised one.
 */
#include "skemora/LogicLiveValues.h"

#include "skemora/TModelPin.h"

namespace skemora {

DigitalPinValues LivePinValues(const CBehPin& pin) {
  const auto* logic = dynamic_cast<const TModelPin*>(&pin);
  if (!logic) return DigitalPinValues{};
  DigitalPinValues values;
  values.direction = logic->direction;
  values.driven = logic->currentLevel;
  values.level = logic->logicLevel;
  values.state = logic->storedLevel;
  values.strength = logic->currentStrength;
  return values;
}

}  // namespace skemora
