#pragma once
// The next state of a storage element. The level and strength start with the caller's values
// (for a flip-flop's Q: its stored pair); a negative level (unknown, undriven) is unknown:
//   S R
//   0 0  present unknown: -1 at the present strength; else the level kept (-1 when the
//        present strength is 4, set and reset both asserted before) at strength 3
//   1 0  1, strength 3          0 1  0, strength 3          1 1  1, strength 4
//   S unknown: 1 when R is 0 and the present level 1, else -1; strength 3
//   R unknown: 0 when S is 0 and the present level 0, else -1; strength 3
// The JK rule is the SR rule with J as S and K as R, except that J = K = 1 toggles the present
// level (an unknown one stays unknown) at strength 3.
#include <cstdint>

namespace skemora {

void ComputeSRNextState(std::int32_t set, std::int32_t reset, std::int32_t presentLevel,
                        std::int32_t presentStrength, std::int32_t& level, std::int32_t& strength);
void ComputeJKNextState(std::int32_t j, std::int32_t k, std::int32_t presentLevel,
                        std::int32_t presentStrength, std::int32_t& level, std::int32_t& strength);

}  // namespace skemora
