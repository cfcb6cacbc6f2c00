#include "skemora/DigitalPinDelays.h"

#include <atomic>
#include <cmath>
#include <limits>

#include "skemora/CCktDoc.h"

namespace skemora {

std::int64_t DelayTicks(const CValue& value) {
  if (!value.IsGiven()) return 0;
  // The number in steps of 1e-10 s, without the 32-bit range of the value's own ticks.
  const double ticks = std::trunc(value.GetDouble() * 1e10 + 0.5);
  constexpr double kMax = 9.2e18;
  if (!(ticks < kMax)) return ticks != ticks ? 0 : std::numeric_limits<std::int64_t>::max();
  if (ticks < -kMax) return std::numeric_limits<std::int64_t>::min();
  return static_cast<std::int64_t>(ticks);
}

namespace {

std::atomic<std::uint32_t> scheduleDelayGeneration{1};

}  // namespace

std::uint32_t ScheduleDelayGeneration() {
  return scheduleDelayGeneration.load(std::memory_order_relaxed);
}

void InvalidateScheduleDelays() {
  std::uint32_t next = scheduleDelayGeneration.load(std::memory_order_relaxed) + 1;
  if (next == 0) next = 1;
  scheduleDelayGeneration.store(next, std::memory_order_relaxed);
}

namespace {

// a * a / b; a zero b leaves a.
std::int64_t Scaled(std::int64_t a, std::int64_t b) {
  if (b == 0) return a;
  const long double r = static_cast<long double>(a) * a / b;
  if (r >= 9.2e18L) return std::numeric_limits<std::int64_t>::max();
  if (r <= -9.2e18L) return std::numeric_limits<std::int64_t>::min();
  return static_cast<std::int64_t>(r);
}

std::int64_t Choose(int s, const CValue& min, const CValue& typ, const CValue& max,
                    const CValue& ownTime, const CValue* circuitTime, bool circuitWide) {
  switch (s) {
    case 0:
      if (min.IsGiven()) return DelayTicks(min);
      if (typ.IsGiven() && max.IsGiven()) return Scaled(DelayTicks(typ), DelayTicks(max));
      return DelayTicks(typ);
    case 1:
      if (typ.IsGiven()) return DelayTicks(typ);
      return (DelayTicks(max) + DelayTicks(min)) / 2;
    case 2:
      if (max.IsGiven()) return DelayTicks(max);
      if (typ.IsGiven() && min.IsGiven()) return Scaled(DelayTicks(typ), DelayTicks(min));
      return DelayTicks(typ);
    case 3:
      // Where the circuit decides, its custom time alone counts: a pin's own time would make
      // the circuit-wide setting depend on each pin.
      if (circuitWide) return circuitTime && circuitTime->IsGiven() ? DelayTicks(*circuitTime) : 0;
      return ownTime.IsGiven() ? DelayTicks(ownTime) : 0;
    default:
      return 0;
  }
}

bool CircuitWide(const CircuitTiming* circuit, bool modelHasOwnTiming) {
  return circuit && (circuit->overrideDeviceDelays || !modelHasOwnTiming);
}

std::string ChosenText(int s, const CValue& min, const CValue& typ, const CValue& max,
                       const CValue& time) {
  const CValue* chosen = nullptr;
  switch (s) {
    case 0:
      chosen = &min;
      break;
    case 1:
      chosen = &typ;
      break;
    case 2:
      chosen = &max;
      break;
    case 3:
      chosen = &time;
      break;
    default:
      break;
  }
  return chosen && chosen->IsGiven() ? chosen->GetText() : std::string("x");
}

}  // namespace

std::int64_t DigitalPinDelays::GetRiseDelay(const CircuitTiming* circuit,
                                            bool modelHasOwnTiming) const {
  const bool wide = CircuitWide(circuit, modelHasOwnTiming);
  const int s = wide ? circuit->delayClass : selection;
  return Choose(s, riseMin, riseTyp, riseMax, riseTime, circuit ? &circuit->riseTime : nullptr,
                wide);
}

std::int64_t DigitalPinDelays::GetFallDelay(const CircuitTiming* circuit,
                                            bool modelHasOwnTiming) const {
  const bool wide = CircuitWide(circuit, modelHasOwnTiming);
  const int s = wide ? circuit->delayClass : selection;
  return Choose(s, fallMin, fallTyp, fallMax, fallTime, circuit ? &circuit->fallTime : nullptr,
                wide);
}

std::string DigitalPinDelays::GetRiseDelayText() const {
  return ChosenText(selection, riseMin, riseTyp, riseMax, riseTime);
}

std::string DigitalPinDelays::GetFallDelayText() const {
  return ChosenText(selection, fallMin, fallTyp, fallMax, fallTime);
}

}  // namespace skemora
