#pragma once
// What the clocked models read of an input pin: its level against the one it had before the
// change being applied.
#include <cstdint>

#include "skemora/TModelPin.h"

namespace skemora {

// A level that is a 0 or a 1 (neither unknown nor undriven).
constexpr bool Known(std::int32_t level) { return level == 0 || level == 1; }

inline bool Changed(const TModelPin& pin) { return pin.logicLevel != pin.previousInputLevel; }
inline bool Rose(const TModelPin& pin) { return pin.logicLevel == 1 && pin.previousInputLevel == 0; }
inline bool Fell(const TModelPin& pin) { return pin.logicLevel == 0 && pin.previousInputLevel == 1; }

}  // namespace skemora
