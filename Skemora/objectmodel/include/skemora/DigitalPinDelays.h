#pragma once
// Rise and fall delays of a digital model pin, chosen from its minimum, typical and maximum
// values by the pin's selection or the circuit-wide one.
//
// Delays are in ticks (steps of 1e-10 s), computed in 64 bits.
#include <cstdint>
#include <string>

#include "skemora/CValue.h"

namespace skemora {

struct CircuitTiming;

struct DigitalPinDelays {
  // 0 minimum, 1 typical, 2 maximum, 3 time.
  int selection = 1;
  CValue riseMin{kTypeReal, -1}, riseTyp{kTypeReal, -1}, riseMax{kTypeReal, -1};
  CValue fallMin{kTypeReal, -1}, fallTyp{kTypeReal, -1}, fallMax{kTypeReal, -1};
  CValue riseTime{kTypeReal, -1}, fallTime{kTypeReal, -1};

  // circuit is null without a model or document; modelHasOwnTiming tells whether the pin's
  // model keeps timing of its own (else the circuit-wide selection applies). Where the circuit
  // decides, the time category takes the circuit's time, 0 when it is not given.
  std::int64_t GetRiseDelay(const CircuitTiming* circuit, bool modelHasOwnTiming) const;
  std::int64_t GetFallDelay(const CircuitTiming* circuit, bool modelHasOwnTiming) const;
  // The text of the value the pin's own selection chooses; "x" when not given.
  std::string GetRiseDelayText() const;
  std::string GetFallDelayText() const;
};

// Ticks of a given value (0 when not given).
std::int64_t DelayTicks(const CValue& value);

// A pin's chosen rise and fall delays in ticks as the logic run last worked them out, valid
// while the process-wide generation has not moved since. A copy starts out of date.
struct ScheduleDelayCache {
  ScheduleDelayCache() = default;
  ScheduleDelayCache(const ScheduleDelayCache&) {}
  ScheduleDelayCache& operator=(const ScheduleDelayCache&) {
    generation = 0;
    return *this;
  }
  std::int64_t rise = 0;
  std::int64_t fall = 0;
  std::uint32_t generation = 0;  // 0: never worked out
};

// The generation the caches above are checked against (never 0).
std::uint32_t ScheduleDelayGeneration();
// Puts every pin's cached delays out of date: a run reset or restart, a changed delay option
// of a document, a model whose pins changed.
void InvalidateScheduleDelays();

}  // namespace skemora
