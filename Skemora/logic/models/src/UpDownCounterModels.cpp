/*
 * Simulates four-bit counters with separate up and down clocks, an asynchronous clear and load,
 * and carry and borrow outputs. One counting routine serves both directions and takes the highest
 * count as a parameter. It settles the new count first, because carry and borrow are derived from
 * it and not from the pins. Uncertainty is applied to the count outputs last.
 */
#include "skemora/UpDownCounterModels.h"

#include <string_view>

#include "skemora/LogicLevels.h"
#include "skemora/PinEdges.h"
#include "skemora/TModelPin.h"

namespace skemora {

SKEMORA_IMPLEMENT_ABSTRACT_CLASS(T74192, "TDynDevModel")
SKEMORA_IMPLEMENT_ABSTRACT_CLASS(T74193, "TDynDevModel")

namespace {

// Load is active low through the model itself.
constexpr DigitalDeviceRow kUpDownRows[] = {
    {98, "Counter 192", "4 bit Up/Down Counter 192",
     "Clr Up@d Down@d Load A B C D CO@o BO@o QA@o QB@o QC@o QD@o"},
    {99, "Counter 193", "4 bit Up/Down Counter 193",
     "Clr Up@d Down@d Load A B C D CO@o BO@o QA@o QB@o QC@o QD@o"},
};

// Count uses fixed positions: data at 4 to 7, carry and borrow at 8 and 9, outputs at 10 to 13,
// lowest bit first.
constexpr std::string_view kNames[] = {"Clr", "Up", "Down", "Load", "A",  "B",  "C",
                                       "D",   "CO", "BO",   "QA",   "QB", "QC", "QD"};


// The stored (last committed) levels as a number, first pin bit 0; -1 when one is unknown.
std::int32_t StoredWord(std::span<TModelPin* const> pins) {
  std::int32_t word = 0;
  for (std::size_t k = 0; k < pins.size(); ++k) {
    if (!Known(pins[k]->storedLevel)) return -1;
    // Levels 1, 0, 0, 1 from the first pin on give 1 + 8 = 9.
    word |= pins[k]->storedLevel << k;
  }
  return word;
}

}  // namespace

std::span<const DigitalDeviceRow> UpDownCounterDeviceRows() { return kUpDownRows; }

void TUpDownCounter::Reset(CCktDoc* doc, QPainter* dc, bool noQueue) {
  TDynDevModel::Reset(doc, dc, noQueue);
  // Index 0 belongs to the up clock and 1 to the down clock. Stamps before tick 0 keep the start
  // of a run from looking like a recent edge.
  for (int c = 0; c < 2; ++c) clockEdge[c] = dataChange[c] = clockChange[c] = -4000;
}

void TUpDownCounter::Count(CCktDoc* doc, std::int32_t top, const char* missing) {
  const NamedPins& pins = FindModelPins(kNames);
  if (!pins.complete) {
    ReportMissingPins(missing);
    return;
  }
  const TModelPin& clr = *pins[0];
  const TModelPin& up = *pins[1];
  const TModelPin& down = *pins[2];
  TModelPin& co = *pins[8];
  TModelPin& bo = *pins[9];
  const std::span<TModelPin* const> data = pins.Slice(4, 4);
  const std::span<TModelPin* const> q = pins.Slice(10, 4);
  const std::int64_t present = ReadBusCurrent(q);
  // Kept for passes without clear, load or edge: carry and borrow must still follow the clock
  // level while the count stands.
  std::int32_t count = StoredWord(q);
  const std::int64_t now = Now(doc);
  const TimingCheck checkUp =
      CheckTimingListed(up, false, clockEdge[0], now, dataChange[0], clockChange[0], &down);
  const TimingCheck checkDown =
      CheckTimingListed(down, false, clockEdge[1], now, dataChange[1], clockChange[1], &up);
  bool forceUnknown = !Known(up.logicLevel) || !Known(down.logicLevel) || !Known(clr.logicLevel) ||
                      ConflictAfter(checkUp) || ConflictAfter(checkDown);
  const bool load = LogicNot(pins[3]->logicLevel) != 0;
  if (clr.logicLevel != 0) {
    WriteBus(0, q);
    count = 0;
  } else if (load) {
    // The data as they are, unknowns included.
    count = 0;
    // One unknown data bit makes the whole count -1, yet the known bits still reach their outputs.
    for (std::size_t k = 0; k < 4; ++k) {
      q[k]->outputLevel = data[k]->logicLevel;
      q[k]->outputStrength = 3;
      count = count < 0 || !Known(data[k]->logicLevel) ? -1 : count | data[k]->logicLevel << k;
    }
  } else if (checkUp.activeEdge || checkDown.activeEdge) {
    if (!Known(up.logicLevel) || !Known(down.logicLevel)) {
      forceUnknown = true;
    } else if (present == -1) {
      if (now > runStartTime) forceUnknown = true;
    } else {
      // Counting needs the other clock high. With top = 9, up goes from 9 to 0 and down from 0 to
      // 9; a loaded 12 goes up to 0 but down to 11.
      const std::int32_t value = static_cast<std::int32_t>(present);
      if (up.logicLevel == 1 && Rose(down))
        count = value == 0 ? top : value - 1;
      else if (down.logicLevel == 1 && Rose(up))
        count = value >= top ? 0 : value + 1;
      WriteBus(count, q);
    }
  }
  if (count == -1) {
    co.outputLevel = 0;
    bo.outputLevel = 0;
  } else {
    // Carry is low only while the up clock is low at the top count. With top = 9, the rise that
    // turns 9 into 0 also raises carry, which can clock a following stage.
    co.outputLevel = !load && up.logicLevel == 0 && count == top ? 0 : 1;
    co.outputStrength = 3;
    bo.outputLevel = !load && down.logicLevel == 0 && count == 0 ? 0 : 1;
    bo.outputStrength = 3;
  }
  // Comes after clear, load and counting so that it overrides them on the outputs; carry and
  // borrow keep what the count gave.
  if (forceUnknown) WriteBus(-1, q);
  // Each clock's last edge follows its edges, so its hold check measures from the last one.
  if (checkUp.activeEdge) clockEdge[0] = now;
  if (checkDown.activeEdge) clockEdge[1] = now;
  LatchInputs();
  dataChange[1] = dataChange[0];
  UpdateOutputs(doc);
}

}  // namespace skemora
