/*
 * Gives digital device models their shared pin handling: reading inputs, writing outputs, packing
 * pins into numbers and finding pins by name. Levels are 0, 1 or -1 for unknown. A result first
 * goes into a pin's outputLevel and outputStrength; UpdateOutputs then moves changed results into
 * the stored fields and schedules them. Pins found by name are cached until the PinLookups number
 * changes.
 */
#include "skemora/TDevModel.h"

#include "platform/Messages.h"
#include "skemora/BehaviorsContext.h"
#include "skemora/CWire.h"
#include "skemora/LogicLevels.h"
#include "skemora/TModelPin.h"

namespace skemora {

SKEMORA_IMPLEMENT_CLASS(TDevModel, "CDigitalModel")

TDevModel::TDevModel() {
  if (!Behaviors().libraryEditorRules) modelClass = 1;
}

CBehavior* TDevModel::CopyFrom(const CBehavior& other) {
  if (const auto* digital = dynamic_cast<const CDigitalModel*>(&other)) {
    // Any digital model can be the source, not just a TDevModel. The pins are invalidated after
    // the copy because they may no longer match the new data.
    CopyDeviceData(*digital);
    InvalidatePins();
    return this;
  }
  return CDigitalModel::CopyFrom(other);
}

void TDevModel::InitDefaults() {
  CDigitalModel::InitDefaults();
  modelClass = 1;
}

std::int32_t TDevModel::ReadInput(const TModelPin& pin) {
  return pin.isInverted ? LogicNot(pin.logicLevel) : pin.logicLevel;
}

// A missing pin reads as -1, so the caller cannot tell it from an unknown level.
std::int32_t TDevModel::ReadInputByName(std::string_view name) const {
  const auto* pin = dynamic_cast<const TModelPin*>(FindModelPin(name));
  return pin ? ReadInput(*pin) : -1;
}

// The caller passes the level before inversion; an inverted pin stores its LogicNot, while the
// strength is stored as given.
void TDevModel::SetOutput(TModelPin& pin, std::int32_t level, std::int32_t strength) {
  pin.outputLevel = pin.isInverted ? LogicNot(level) : level;
  pin.outputStrength = strength;
}

void TDevModel::SetOutputLevel(TModelPin& pin, std::int32_t level) {
  pin.outputLevel = pin.isInverted ? LogicNot(level) : level;
}

// Counts raw levels, without applying isInverted. Pins with direction 1 are left out, and an
// unknown level counts among the others.
void TDevModel::CountInputLevels(int& ones, int& zeros, int& others) const {
  ones = zeros = others = 0;
  for (const TModelPin* pin : RunPins()) {
    if (!pin || pin->direction == 1) continue;
    if (pin->logicLevel == 1)
      ++ones;
    else if (pin->logicLevel == 0)
      ++zeros;
    else
      ++others;
  }
}

// The first pin has weight 1. Writing 5 to three pins takes 4 for the last, skips 2 and takes 1
// for the first, giving 1, 0, 1. A value of -1 makes the pins unknown; other negative values leave
// them untouched. Inversion is not applied.
void TDevModel::WriteBus(std::int64_t value, std::span<TModelPin* const> list) {
  if (value == -1) {
    for (TModelPin* pin : list)
      if (pin) pin->outputLevel = -1, pin->outputStrength = 3;
    return;
  }
  if (value < 0) return;
  // From the last pin (weight 2^(n-1)) down: a value of 2^n or more leaves every pin at 1.
  std::int64_t remaining = value;
  for (std::size_t k = list.size(); k-- > 0;) {
    TModelPin* pin = list[k];
    // Capping the weight avoids shifting into the sign bit on very long lists.
    const std::int64_t weight = k < 62 ? std::int64_t{1} << k : INT64_MAX;
    const bool set = remaining >= weight;
    if (set) remaining -= weight;
    // Skipped after the subtraction, so a null pin still uses up its weight and the lower pins get
    // the right bits.
    if (!pin) continue;
    pin->outputLevel = set ? 1 : 0;
    pin->outputStrength = 3;
  }
}

// Unlike PinsToWordValue, this reads currentLevel and changes no pin. One null or unknown pin
// makes the whole result -1.
std::int64_t TDevModel::ReadBusCurrent(std::span<TModelPin* const> list) {
  if (list.empty()) return -1;
  std::uint64_t value = 0;
  for (std::size_t k = 0; k < list.size(); ++k) {
    const TModelPin* pin = list[k];
    if (!pin || pin->currentLevel == -1) return -1;
    if (k < 64) value += static_cast<std::uint64_t>(pin->currentLevel) << k;
  }
  return static_cast<std::int64_t>(value);
}

void TDevModel::UpdateOutputs(CCktDoc* doc) {
  const std::span<TModelPin* const> all = RunPins();
  for (std::size_t i = 0; i < all.size(); ++i) {
    TModelPin* pin = all[i];
    if (!pin || pin->direction == 0) continue;
    if (pin->outputLevel == pin->storedLevel && pin->outputStrength == pin->storedStrength)
      continue;
    pin->storedLevel = pin->outputLevel;
    pin->storedStrength = pin->outputStrength;
    // A forced level replaces the computed one after the stored fields are set and before
    // scheduling, so the forced value is in place when the output is scheduled.
    if (pin->forcedGiven && useFaults) {
      pin->storedLevel = static_cast<std::int8_t>(pin->forcedLevel);
      pin->storedStrength = pin->forcedStrength;
    }
    ScheduleOutput(static_cast<int>(i), doc);
  }
}

void TDevModel::Reset(CCktDoc* doc, QPainter* dc, bool noQueue) {
  CDigitalModel::Reset(doc, dc, noQueue);
  // Lets a missing pin be reported again in the next run.
  pinCache_.missingReported = false;
}

// The cache key is the address and length of the names array, not its text, so pass an array that
// stays in place unchanged. Missing names leave a null at their position, keeping pins aligned
// with names, and clear the complete flag.
const NamedPins& TDevModel::FindModelPins(std::span<const std::string_view> names) const {
  const std::uint32_t lookups = PinLookups();
  if (pinCache_.lookups != lookups) {
    pinCache_.entries.clear();
    pinCache_.lookups = lookups;
  }
  for (const PinCache::Entry& entry : pinCache_.entries)
    if (entry.names == names.data() && entry.count == names.size()) return entry.found;
  PinCache::Entry& entry = pinCache_.entries.emplace_back();
  entry.names = names.data();
  entry.count = names.size();
  entry.found.complete = true;
  for (std::string_view name : names) {
    auto* pin = dynamic_cast<TModelPin*>(FindModelPin(name));
    if (!pin) entry.found.complete = false;
    entry.found.pins.push_back(pin);
  }
  return entry.found;
}

void TDevModel::ReportMissingPins(std::string_view text) {
  const std::uint32_t lookups = PinLookups();
  // One alert per PinLookups number, whatever the text, until a reset or a new look-up.
  if (pinCache_.missingReported && pinCache_.reportedAt == lookups) return;
  pinCache_.missingReported = true;
  pinCache_.reportedAt = lookups;
  platform::Alert(text);
}

// Refreshes each pin's logicLevel from its subWire, or else its wire, before adding it up. Levels
// 1, 0, 1 give 1 + 4 = 5. The loop runs on after an unknown or null pin so that the later pins are
// refreshed too.
std::int64_t PinsToWordValue(std::span<TModelPin* const> list) {
  if (list.empty()) return -1;
  std::uint64_t value = 0;
  bool unknown = false;
  for (std::size_t k = 0; k < list.size(); ++k) {
    TModelPin* pin = list[k];
    if (!pin) {
      unknown = true;
      continue;
    }
    if (pin->subWire)
      pin->logicLevel = static_cast<std::int16_t>(pin->subWire->logicState);
    else if (const CWire* wire = pin->GetWire())
      pin->logicLevel = static_cast<std::int16_t>(wire->logicState);
    if (pin->logicLevel == -1) unknown = true;
    if (k < 64)
      value += static_cast<std::uint64_t>(static_cast<std::int64_t>(pin->logicLevel)) << k;
  }
  return unknown ? -1 : static_cast<std::int64_t>(value);
}

}  // namespace skemora
