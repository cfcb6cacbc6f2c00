#pragma once
// Logic levels of the control's logic simulator: 1 high, 0 low, -1 unknown, -2 undriven.
// Strengths: 0 none, 1 high impedance, 2 resistive (pull-ups, internal pull-ups), 3 strong
// (gate outputs, ports, supplies); 4 marks set and reset asserted together in the latches.
#include <cstdint>

namespace skemora {

// The inverse of a level: 1 - level for 0 and 1; unknown and undriven stay as they are.
// Every inverted pin is read and written through it.
constexpr std::int32_t LogicNot(std::int32_t level) { return level < 0 ? level : 1 - level; }

}  // namespace skemora
