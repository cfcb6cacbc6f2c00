#pragma once
// What a part shows of a digital model pin while the logic runs (Parts().digitalPinValues,
// which the control's start-up installs): the pin's direction, its current level as driven
// value, its input level as level, its stored level as state and its current strength. A pin
// that is no digital model pin is undetermined.
#include "skemora/PartLiveValues.h"

namespace skemora {

class CBehPin;

DigitalPinValues LivePinValues(const CBehPin& pin);

}  // namespace skemora
