#pragma once
// The circuit of a clock (period 100 ns, pulse width 50 ns), a 2-bit input port set to 1, a
// NAND of the clock and bit 0 and an exclusive OR of that and bit 1, which the control's own
// logic run and the engine both run: the times its exclusive OR is sampled at (the middle of
// every half period from 100 ns to 1 us, in ticks of 0.1 ns) and the level it has there. Bit 0
// is 1, so the NAND inverts the clock; bit 1 is 0, so the exclusive OR passes it on: the output
// is the clock inverted, high in the first half of each period.
#include <cstdint>
#include <vector>

namespace skemora {

inline constexpr std::int64_t kPortGatePeriodTicks = 1000;

inline std::vector<std::int64_t> PortGateSampleTicks() {
  std::vector<std::int64_t> ticks;
  for (std::int64_t t = 1250; t < 10000; t += kPortGatePeriodTicks / 2) ticks.push_back(t);
  return ticks;
}

inline std::vector<int> PortGateExpectedLevels() {
  std::vector<int> levels;
  for (std::int64_t t : PortGateSampleTicks())
    levels.push_back(t % kPortGatePeriodTicks < kPortGatePeriodTicks / 2 ? 1 : 0);
  return levels;
}

}  // namespace skemora
