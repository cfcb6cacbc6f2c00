#pragma once
// One step of phase unwrapping: an angle read after another is moved by whole turns so that a
// run of angles crossing the +-half-turn line continues smoothly.
#include <cmath>

namespace common {

// The unwrapped angle of `raw`, given the angle before it as read (`previousRaw`) and as
// unwrapped (`previousUnwrapped`). The turns the earlier angles were moved by carry over; a step
// of more than five eighths of a turn between angles of opposite signs is taken as a crossing
// and moves by one turn more. `turn` is 360 for degrees, 2 pi for radians.
inline double UnwrapPhaseStep(double raw, double previousUnwrapped, double previousRaw,
                              double turn = 360.0) {
  double offset = previousUnwrapped - previousRaw;
  if (std::fabs(raw - previousRaw) > turn * 0.625) {
    if (previousRaw < 0.0 && raw > 0.0)
      offset -= turn;
    else if (previousRaw > 0.0 && raw < 0.0)
      offset += turn;
  }
  return raw + offset;
}

}  // namespace common
