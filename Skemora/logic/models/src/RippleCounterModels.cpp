/*
 * Simulates three ripple counters, each made of a divide-by-two stage and a second stage with its
 * own clock. Every Evaluate looks up its pins by name and hands them to TRippleCounter::Count with
 * the divider of the second stage. The count is read back from the Q pins rather than from a
 * field, so a counter with an unknown Q cannot advance until a reset or set-to-nine writes a full
 * value. Between calls the model keeps clock and data times for the timing checks.
 */
#include "skemora/RippleCounterModels.h"
#include "skemora/PinEdges.h"

#include <string>
#include <string_view>

#include "skemora/TModelPin.h"

namespace skemora {

SKEMORA_IMPLEMENT_ABSTRACT_CLASS(T7490, "TDynDevModel")
SKEMORA_IMPLEMENT_ABSTRACT_CLASS(T7492, "TDynDevModel")
SKEMORA_IMPLEMENT_ABSTRACT_CLASS(T7493, "TDynDevModel")

namespace {

constexpr DigitalDeviceRow kRippleRows[] = {
    {111, "Counter 7490", "Decade Counter 7490",
     "R01 R02 R91 R92 CKA@d CKB@d QA@o QB@o QC@o QD@o"},
    {113, "Counter 7492", "Divide by Twleve Counter 7492", "R01 R02 CKA@d CKB@d QA@o QB@o QC@o QD@o"},
    {114, "Counter 7493", "4 bit Binary Counter 7493", "R01 R02 CKA@d CKB@d QA@o QB@o QC@o QD@o"},
};

// R91 and R92 come first here, unlike in the device row, because Count takes them from slots 0 and
// 1 and starts the other pins at slot 2.
constexpr std::string_view k7490Names[] = {"R91", "R92", "R01", "R02", "CKA",
                                           "CKB", "QA",  "QB",  "QC",  "QD"};
constexpr std::string_view k7492Names[] = {"R01", "R02", "CKA", "CKB", "QA", "QB", "QC", "QD"};


std::string Missing(const char* title) {
  return std::string("One or more pins on ") + title + " are not defined.";
}

}  // namespace

std::span<const DigitalDeviceRow> RippleCounterDeviceRows() { return kRippleRows; }

void TRippleCounter::Reset(CCktDoc* doc, QPainter* dc, bool noQueue) {
  TDynDevModel::Reset(doc, dc, noQueue);
  for (int c = 0; c < 2; ++c) {
    clockEdge[c] = dataChange[c] = -4000;
    clockChange[c] = kTimingRestTicks;
  }
}

void TRippleCounter::Count(CCktDoc* doc, const NamedPins& pins, bool nines, Divider divider) {
  const std::size_t first = nines ? 2 : 0;
  const TModelPin& r01 = *pins[first];
  const TModelPin& r02 = *pins[first + 1];
  const TModelPin& cka = *pins[first + 2];
  const TModelPin& ckb = *pins[first + 3];
  const std::span<TModelPin* const> q = pins.Slice(first + 4, 4);
  const std::int64_t now = Now(doc);
  const TimingCheck checkA =
      CheckTimingListed(cka, true, clockEdge[0], now, dataChange[0], clockChange[0], nullptr);
  const TimingCheck checkB =
      CheckTimingListed(ckb, true, clockEdge[1], now, dataChange[1], clockChange[1], nullptr);
  const bool unknownA = !Known(cka.logicLevel) || ConflictAfter(checkA);
  const bool unknownB = !Known(ckb.logicLevel) || ConflictAfter(checkB);

  // Set-to-nine is tested before reset, so it wins when all four inputs are 1. If neither reset
  // pin is 0 and they are not both 1, no branch runs and the outputs hold.
  if (nines && pins[0]->logicLevel == 1 && pins[1]->logicLevel == 1) {
    WriteBus(9, q);
  } else if (r01.logicLevel == 1 && r02.logicLevel == 1) {
    WriteBus(0, q);
  } else if (r01.logicLevel == 0 || r02.logicLevel == 0) {
    bool defined = true;
    for (const TModelPin* pin : q) defined = defined && Known(pin->logicLevel);
    if (defined && Fell(cka)) {
      q[0]->outputLevel = 1 - q[0]->logicLevel;
      q[0]->outputStrength = 3;
    }
    if (defined && Fell(ckb)) {
      const std::int32_t v = q[1]->logicLevel + 2 * q[2]->logicLevel + 4 * q[3]->logicLevel;
      std::int32_t next = v + 1;
      switch (divider) {
        case Divider::kFive: next = v >= 4 ? 0 : v + 1; break;
        // The divide-by-six stage skips 3 and runs 0, 1, 2, 4, 5, 6, 0. The out-of-sequence 7 also
        // returns to 0.
        case Divider::kSix: next = v == 2 ? 4 : v >= 6 ? 0 : v + 1; break;
        case Divider::kEight: next = v == 7 ? 0 : v + 1; break;
      }
      WriteBus(next, q.subspan(1, 3));
    }
  }
  // An unknown or badly timed clock overrides what the branches wrote, but only for the stage it
  // drives: QA for CKA, QB to QD for CKB. This has to follow the counting.
  if (unknownA) WriteBus(-1, q.subspan(0, 1));
  if (unknownB) WriteBus(-1, q.subspan(1, 3));
  if (checkA.activeEdge) clockEdge[0] = now;
  if (checkB.activeEdge) clockEdge[1] = now;
  LatchInputs();
  dataChange[1] = dataChange[0];
  UpdateOutputs(doc);
}

void T7490::Evaluate(CCktDoc* doc, QPainter*) {
  const NamedPins& pins = FindModelPins(k7490Names);
  if (!pins.complete) {
    ReportMissingPins(Missing(kRippleRows[0].shortTitle));
    return;
  }
  Count(doc, pins, true, Divider::kFive);
}

void T7492::Evaluate(CCktDoc* doc, QPainter*) {
  const NamedPins& pins = FindModelPins(k7492Names);
  if (!pins.complete) {
    ReportMissingPins(Missing(kRippleRows[1].shortTitle));
    return;
  }
  Count(doc, pins, false, Divider::kSix);
}

void T7493::Evaluate(CCktDoc* doc, QPainter*) {
  const NamedPins& pins = FindModelPins(k7492Names);
  if (!pins.complete) {
    ReportMissingPins(Missing(kRippleRows[2].shortTitle));
    return;
  }
  Count(doc, pins, false, Divider::kEight);
}

}  // namespace skemora
