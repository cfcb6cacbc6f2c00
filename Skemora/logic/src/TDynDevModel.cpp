/*
 * Adds clock timing to device models: setup, hold and pulse width checks made against the times of
 * recent pin changes. The public check methods differ in which pins count as data, and all of them
 * run through Check. Check compares present levels with those saved by LatchInputs, so latching
 * has to come after the checks. The caller holds the change times and passes them in; Check
 * updates the data and clock times but not the last edge.
 */
#include "skemora/TDynDevModel.h"

#include "skemora/BehaviorDialogs.h"
#include "skemora/BehaviorsContext.h"
#include "skemora/CCktDoc.h"
#include "skemora/PinEdges.h"
#include "skemora/TModelPin.h"

namespace skemora {

SKEMORA_IMPLEMENT_CLASS(TDynDevModel, "TDevModel")

namespace {

// Modes 1 and 3 switch a check on; other values switch it off.
bool ModeOn(std::int32_t mode) { return mode == 1 || mode == 3; }

// Returns 0 for a check that is off or has no value, which Within treats as no limit.
std::int64_t TicksWhen(std::int32_t mode, const CValue& value) {
  return ModeOn(mode) && value.IsGiven() ? value.GetTicks() : 0;
}

// A limit of 0 (or a value whose ticks are out of range) never gives a violation.
bool Within(std::int64_t since, std::int64_t limit) { return limit > 0 && since < limit; }


}  // namespace

TDynDevModel::TDynDevModel() {
  // The base constructor has already set 1, so this has to follow it.
  if (!Behaviors().libraryEditorRules) modelClass = 2;
}

void TDynDevModel::InitDefaults() {
  TDevModel::InitDefaults();
  modelClass = 2;
}

// A source that is not clocked supplies the base data alone, and this model keeps its own timing
// settings. The times of the last changes are not copied.
void TDynDevModel::CopyClockedData(const CDigitalModel& other) {
  const auto* clocked = dynamic_cast<const TDynDevModel*>(&other);
  if (clocked) runStartTime = clocked->runStartTime;
  TDevModel::CopyDeviceData(other);
  if (!clocked) return;
  setupTime = clocked->setupTime;
  holdTime = clocked->holdTime;
  maxFrequency = clocked->maxFrequency;
  pulseWidth = clocked->pulseWidth;
  setupMode = clocked->setupMode;
  holdMode = clocked->holdMode;
  clockMode = clocked->clockMode;
}

void TDynDevModel::Reset(CCktDoc* doc, QPainter* dc, bool noQueue) {
  TDevModel::Reset(doc, dc, noQueue);
  // Violations need a time later than this one, so the changes at the very start of a run are not
  // reported.
  runStartTime = doc ? doc->m_logicTime : 0;
  lastDataChange = lastClockChange = lastClockEdge = kTimingRestTicks;
}

void TDynDevModel::EditTriggering() {
  BehaviorDialogs* dialogs = Behaviors().dialogs;
  if (!dialogs) return;
  TriggeringEdit edit;
  edit.setupTime = setupTime.GetGivenText();
  edit.holdTime = holdTime.GetGivenText();
  edit.pulseWidth = pulseWidth.GetGivenText();
  edit.maxFrequency = maxFrequency.GetGivenText();
  // A refused dialog leaves all four values as they were, since edits are made on a copy.
  if (!dialogs->EditTriggering(edit)) return;
  setupTime.SetText(edit.setupTime);
  holdTime.SetText(edit.holdTime);
  pulseWidth.SetText(edit.pulseWidth);
  maxFrequency.SetText(edit.maxFrequency);
}

void TDynDevModel::LatchInputs() {
  const CCktDoc* doc = GetDocument();
  // After an abort the previous levels are kept, so the pending changes remain visible.
  if (doc && doc->m_logic.RunAbortFlag) return;
  for (TModelPin* pin : LogicPins())
    if (pin) pin->previousInputLevel = pin->logicLevel;
}

std::int64_t TDynDevModel::GetSetupTicks() const { return TicksWhen(setupMode, setupTime); }
std::int64_t TDynDevModel::GetHoldTicks() const { return TicksWhen(holdMode, holdTime); }
std::int64_t TDynDevModel::GetPulseWidthTicks() const { return TicksWhen(clockMode, pulseWidth); }

// Mode 1 returns the value even when none was given, while mode 3 needs a given one. In other
// cases the result is -1.
CValue TDynDevModel::GetMaxFrequency() const {
  if (clockMode == 1 || (clockMode == 3 && maxFrequency.IsGiven())) return maxFrequency;
  return CValue(kTypeReal, -1);
}

bool TDynDevModel::ConflictAfter(const TimingCheck& check) const {
  const CCktDoc* doc = GetDocument();
  return check.Any() && doc && doc->m_runOptions.conflictAfterViolation != 0;
}

std::int64_t TDynDevModel::Now(const CCktDoc* doc) const { return doc ? doc->m_logicTime : 0; }

// Finds data changes first, then tests pulse width, setup and hold in that order. The last edge
// comes by value, so the caller must record a new active edge itself, after this call, or hold
// would be measured from the wrong edge.
TimingCheck TDynDevModel::Check(const TModelPin& clock, bool falling, std::int64_t lastEdge,
                                std::int64_t now, std::int64_t& lastData, std::int64_t& lastClock,
                                DataPins which, const TModelPin* const* listed, int first,
                                int last) {
  TimingCheck result;
  const CCktDoc* doc = GetDocument();
  auto aborted = [&] { return doc && doc->m_logic.RunAbortFlag; };
  const bool stopsOnAbort = which == DataPins::kInputs || which == DataPins::kListed;
  bool dataChanged = false;
  auto scan = [&](const TModelPin* pin) {
    if (!pin || pin == &clock || !Changed(*pin)) return;
    dataChanged = true;
    // A change on a dynamic pin still counts for the hold test but does not restart the setup
    // time, unless the pin was listed by name.
    if (!pin->isDynamic || which == DataPins::kListed) lastData = now;
  };
  if (which == DataPins::kListed) {
    for (int i = 0; i < 3; ++i) scan(listed[i]);
  } else {
    const std::vector<TModelPin*>& all = LogicPins();
    for (std::size_t i = 0; i < all.size(); ++i) {
      const TModelPin* pin = all[i];
      if (!pin) continue;
      // For kInputs the listed pins are exclusions; for kListed they are the data pins themselves.
      if (which == DataPins::kInputs &&
          (pin->direction != 0 || pin == listed[0] || pin == listed[1] || pin == listed[2]))
        continue;
      if (which == DataPins::kRange && (static_cast<int>(i) < first || static_cast<int>(i) > last))
        continue;
      scan(pin);
    }
  }
  const bool clockChanged = Changed(clock);
  // Both levels must be known: a clock going from -1 to 1 is no active edge.
  result.activeEdge = falling ? clock.logicLevel == 0 && clock.previousInputLevel == 1
                              : clock.logicLevel == 1 && clock.previousInputLevel == 0;
  const bool afterStart = now > runStartTime;
  // Measured from the last clock change of either direction. With a limit of 20 and a change at
  // 100, a change at 115 is a violation and one at 120 is not.
  if (clockChanged && Within(now - lastClock, GetPulseWidthTicks()) && afterStart) {
    result.maxFrequency = true;
    ReportViolation("max. clock freq. ");
  }
  // The scan has already moved lastData to now for data changing at this moment, so data that
  // moves together with the edge is 0 ticks old and breaks any setup limit above 0.
  if (result.activeEdge && Within(now - lastData, GetSetupTicks()) && afterStart) {
    result.setup = true;
    ReportViolation("setup");
  }
  // With kInputs and kListed an aborted run skips the hold test and leaves lastClock alone; the
  // other two selections carry on.
  if (stopsOnAbort && aborted()) return result;
  if (dataChanged && Within(now - lastEdge, GetHoldTicks()) && afterStart) {
    result.hold = true;
    ReportViolation("hold");
  }
  // Updated last, because the pulse width test above needs the time of the previous change.
  if (clockChanged && !(stopsOnAbort && aborted())) lastClock = now;
  return result;
}

// Counts pins of direction 0 as data, leaving out the clock and up to three others. Unused
// exclusions are null.
TimingCheck TDynDevModel::CheckTimingInputs(const TModelPin& clock, bool falling,
                                            std::int64_t lastEdge, std::int64_t now,
                                            std::int64_t& lastData, std::int64_t& lastClock,
                                            const TModelPin* exclude1, const TModelPin* exclude2,
                                            const TModelPin* exclude3) {
  const TModelPin* excluded[3] = {exclude1, exclude2, exclude3};
  return Check(clock, falling, lastEdge, now, lastData, lastClock, DataPins::kInputs, excluded, 0,
               0);
}

// Checks a falling clock in every case. Both index bounds are inclusive and refer to positions in
// LogicPins.
TimingCheck TDynDevModel::CheckTimingRange(const TModelPin& clock, int first, int last,
                                           std::int64_t lastEdge, std::int64_t now,
                                           std::int64_t& lastData, std::int64_t& lastClock) {
  const TModelPin* none[3] = {nullptr, nullptr, nullptr};
  return Check(clock, true, lastEdge, now, lastData, lastClock, DataPins::kRange, none, first,
               last);
}

// Null entries are skipped, so fewer than three data pins can be given.
TimingCheck TDynDevModel::CheckTimingListed(const TModelPin& clock, bool falling,
                                            std::int64_t lastEdge, std::int64_t now,
                                            std::int64_t& lastData, std::int64_t& lastClock,
                                            const TModelPin* data1, const TModelPin* data2,
                                            const TModelPin* data3) {
  const TModelPin* listed[3] = {data1, data2, data3};
  return Check(clock, falling, lastEdge, now, lastData, lastClock, DataPins::kListed, listed, 0, 0);
}

// Applies no direction filter, so a changed output pin counts as data too.
TimingCheck TDynDevModel::CheckTimingAll(const TModelPin& clock, bool falling,
                                         std::int64_t lastEdge, std::int64_t now,
                                         std::int64_t& lastData, std::int64_t& lastClock) {
  const TModelPin* none[3] = {nullptr, nullptr, nullptr};
  return Check(clock, falling, lastEdge, now, lastData, lastClock, DataPins::kAll, none, 0, 0);
}

}  // namespace skemora
