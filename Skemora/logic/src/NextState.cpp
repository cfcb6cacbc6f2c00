/*
 * Computes the next level and strength of set/reset and J/K storage, with a negative level meaning
 * unknown; the J/K form handles toggling itself and passes the rest on.
 */
#include "skemora/NextState.h"

namespace skemora {

void ComputeSRNextState(std::int32_t set, std::int32_t reset, std::int32_t presentLevel,
                        std::int32_t presentStrength, std::int32_t& level, std::int32_t& strength) {
  const bool s = set == 1, r = reset == 1;
  const bool sUnknown = set < 0, rUnknown = reset < 0;
  if (sUnknown) {
    // An unknown set cannot disturb a stored 1 while reset is 0, so that level stays known.
    level = reset == 0 && presentLevel == 1 ? 1 : -1;
    strength = 3;
  } else if (rUnknown) {
    level = !s && presentLevel == 0 ? 0 : -1;
    strength = 3;
  } else if (s && r) {
    level = 1;
    strength = 4;
  } else if (s) {
    level = 1;
    strength = 3;
  } else if (r) {
    level = 0;
    strength = 3;
  } else if (presentLevel < 0) {
    level = -1;
    strength = presentStrength;
  } else {
    // Strength 4 marks set and reset both active; releasing both together leaves the level
    // unknown. Otherwise level is not written, so the caller must preload it with the value to
    // hold.
    if (presentStrength == 4) level = -1;
    strength = 3;
  }
}

void ComputeJKNextState(std::int32_t j, std::int32_t k, std::int32_t presentLevel,
                        std::int32_t presentStrength, std::int32_t& level, std::int32_t& strength) {
  if (j == 1 && k == 1) {
    level = presentLevel < 0 ? -1 : 1 - presentLevel;
    strength = 3;
    return;
  }
  ComputeSRNextState(j, k, presentLevel, presentStrength, level, strength);
}

}  // namespace skemora
