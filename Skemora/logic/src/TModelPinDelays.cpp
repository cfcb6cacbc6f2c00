// The delay choice of a digital model pin: the pin's own category and times, or the
// document's when the document decides.
#include "skemora/CBehavior.h"
#include "skemora/CCktDoc.h"
#include "skemora/CPart.h"
#include "skemora/TModelPin.h"

namespace skemora {

namespace {

// The timing of the model's document, else of its part's; null when it has neither.
const CircuitTiming* TimingOf(const CBehavior* model) {
  if (!model) return nullptr;
  const CCktDoc* doc = model->GetDocument();
  if (!doc)
    if (const CPart* part = model->GetPart()) doc = part->GetDocument();
  return doc ? &doc->timing : nullptr;
}

}  // namespace

std::int64_t TModelPin::GetRiseDelay() const {
  return delays.GetRiseDelay(TimingOf(owner), owner && owner->OverridesDefaultDelays());
}

std::int64_t TModelPin::GetFallDelay() const {
  return delays.GetFallDelay(TimingOf(owner), owner && owner->OverridesDefaultDelays());
}

void TModelPin::GetScheduleDelays(std::int64_t& rise, std::int64_t& fall) const {
  const std::uint32_t generation = ScheduleDelayGeneration();
  if (scheduleDelays.generation != generation) {
    const CircuitTiming* timing = TimingOf(owner);
    const bool own = owner && owner->OverridesDefaultDelays();
    scheduleDelays.rise = delays.GetRiseDelay(timing, own);
    scheduleDelays.fall = delays.GetFallDelay(timing, own);
    scheduleDelays.generation = generation;
  }
  rise = scheduleDelays.rise;
  fall = scheduleDelays.fall;
}

}  // namespace skemora
