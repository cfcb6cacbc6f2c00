#pragma once
// The process state of the distributions: the random source of sweeps and Monte Carlo runs
// and the polar method's previous s. The main window seeds the source from the clock; Reset
// seeds it with a fixed number, so every test sees the same draws.
#include <cstdint>
#include <random>

namespace zantrax {

struct ScenariosContext {
  static constexpr int kRandomMax = 32767;
  static constexpr std::uint32_t kResetSeed = 1;

  static ScenariosContext& Get();
  // The fixed seed and no previous s.
  void Reset();
  void Seed(std::uint32_t seed);
  // The next integer of the source, 0 to kRandomMax.
  int Draw();

  std::mt19937 source{kResetSeed};
  // The s of GaussianRandom's previous attempt; a new s equal to it is drawn again.
  double previousS = 0;
};

}  // namespace zantrax
