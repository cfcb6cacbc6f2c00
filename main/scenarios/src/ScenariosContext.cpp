/*
 * Holds the single random source that UniformRandom and GaussianRandom draw from, so one seed
 * fixes the whole sequence; Reset also clears the last squared radius GaussianRandom compares
 * with.
 */
#include "zantrax/scenarios/ScenariosContext.h"

#include "platform/Contexts.h"

namespace zantrax {

ScenariosContext& ScenariosContext::Get() {
  static ScenariosContext context;
  // Being static, it registers the reset only once, on the first Get.
  static const bool registered = platform::AddContextReset([] { context.Reset(); });
  (void)registered;
  return context;
}

void ScenariosContext::Reset() {
  Seed(kResetSeed);
  previousS = 0;
}

void ScenariosContext::Seed(std::uint32_t seed) { source.seed(seed); }

int ScenariosContext::Draw() {
  // The top 15 bits of the 32-bit output.
  return static_cast<int>(source() >> 17);
}

}  // namespace zantrax
