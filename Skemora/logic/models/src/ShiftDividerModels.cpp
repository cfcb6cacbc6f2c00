/*
 * Simulates a serial shift register, a four- or eight-bit universal register and a dual frequency
 * divider. The 7491 and the 7456 keep their state in fields that Reset sets up, whereas the
 * universal register reads its state back from its Q pins. Each Evaluate tests for clock edges,
 * drives the outputs and then calls LatchInputs and UpdateOutputs, in that order.
 */
#include "skemora/ShiftDividerModels.h"

#include <string_view>

#include "skemora/LogicLevels.h"
#include "skemora/PinEdges.h"
#include "skemora/TModelPin.h"

namespace skemora {

SKEMORA_IMPLEMENT_ABSTRACT_CLASS(T7491, "TDynDevModel")
SKEMORA_IMPLEMENT_ABSTRACT_CLASS(TUnivReg, "TDynDevModel")
SKEMORA_IMPLEMENT_ABSTRACT_CLASS(T7456, "TDynDevModel")

namespace {

// The 74194's Clr is active low through the model itself.
constexpr DigitalDeviceRow kShiftRows[] = {
    {112, "Shift Register 7491", "8 bit Shift Register 7491", "Clk@d B A QH@o QH'@o"},
    {28, "Shift Register 194", "4 bit Universal Shift Register",
     "Clr S0 S1 Clk@d SRSer A B C D SlSer QA@o QB@o QC@o QD@o"},
    {88, "Frequency Divider 7456LS", "Frequency Divider 7456LS",
     "Clr ClkA@d ClkB@d QA@o QB@o QC@o"},
};

constexpr std::string_view k7491Names[] = {"Clk", "B", "A", "QH", "QH'"};
constexpr std::string_view kUnivNames[] = {"Clr", "S0", "S1", "Clk", "SRSer", "SlSer",
                                           "A",   "B",  "C",  "D",   "QA",    "QB",
                                           "QC",  "QD"};
constexpr std::string_view kUnivWide[] = {"E", "F", "G", "H", "QE", "QF", "QG", "QH"};
constexpr std::string_view k7456Names[] = {"Clr", "ClkA", "ClkB", "QA", "QB", "QC"};


void ShiftDividerModelsDrive(TModelPin& pin, std::int32_t level) {
  pin.outputLevel = level;
  pin.outputStrength = 3;
}

}  // namespace

std::span<const DigitalDeviceRow> ShiftDividerDeviceRows() { return kShiftRows; }

void T7491::Reset(CCktDoc* doc, QPainter* dc, bool noQueue) {
  TDynDevModel::Reset(doc, dc, noQueue);
  const NamedPins& pins = FindModelPins(k7491Names);
  // Starts every stage at the level QH now has, or unknown if the pin is absent, so the output
  // holds until newly clocked bits reach the last stage.
  stages.fill(pins[3] ? pins[3]->currentLevel : -1);
}

void T7491::Evaluate(CCktDoc* doc, QPainter*) {
  const NamedPins& pins = FindModelPins(k7491Names);
  if (!pins.complete) {
    ReportMissingPins("One or more pins on 7491 are not defined.");
    return;
  }
  const TModelPin& clk = *pins[0];
  const TModelPin& b = *pins[1];
  const TModelPin& a = *pins[2];
  const std::int64_t now = Now(doc);
  const TimingCheck check =
      CheckTimingListed(clk, false, lastClockEdge, now, lastDataChange, lastClockChange, &b, &a);
  const bool unknown = !Known(clk.logicLevel) || ConflictAfter(check);
  // A AND B with unknowns: a 0 on either side decides.
  const std::int32_t serial = b.logicLevel == 1   ? (Known(a.logicLevel) ? a.logicLevel : -1)
                              : b.logicLevel == 0 ? 0
                              : a.logicLevel == 0 ? 0
                                                  : -1;
  if (Rose(clk)) {
    // Copies from the far end down so that no stage is overwritten before it is read. A bit
    // sampled at one rise reaches stages[7], and so QH, at the eighth rise, counting its own.
    for (std::size_t k = 7; k > 0; --k) stages[k] = stages[k - 1];
    stages[0] = serial;
  }
  // A bad clock spoils only the shown outputs: on a rise the stages have still shifted, and the
  // next evaluation with a good clock shows stages[7] again.
  if (unknown) {
    pins[3]->outputLevel = -1;
    pins[4]->outputLevel = -1;
  } else {
    ShiftDividerModelsDrive(*pins[3], stages[7]);
    ShiftDividerModelsDrive(*pins[4], LogicNot(stages[7]));
  }
  if (check.activeEdge) lastClockEdge = now;
  LatchInputs();
  UpdateOutputs(doc);
}

void TUnivReg::Evaluate(CCktDoc* doc, QPainter*) {
  const NamedPins& pins = FindModelPins(kUnivNames);
  const NamedPins& wide = FindModelPins(kUnivWide);
  // QE to QH all present means the eight-bit form, and only then are E to H required. In the
  // four-bit form the upper array slots may be null, so the loops below must stop at n.
  const bool eight = wide[4] && wide[5] && wide[6] && wide[7];
  if (!pins.complete || (eight && !wide.complete)) {
    ReportMissingPins("One or more pins on Shift Register 194 are not defined.");
    return;
  }
  const std::size_t n = eight ? 8 : 4;
  std::array<TModelPin*, 8> data{}, q{};
  for (std::size_t k = 0; k < 4; ++k) {
    data[k] = pins[6 + k];
    q[k] = pins[10 + k];
    data[4 + k] = wide[k];
    q[4 + k] = wide[4 + k];
  }
  const TModelPin& clr = *pins[0];
  const TModelPin& clk = *pins[3];
  const std::int32_t clear = LogicNot(clr.logicLevel);
  // Clear acts without a clock edge and skips the timing check.
  if (clear == 1) {
    for (std::size_t k = 0; k < n; ++k) ShiftDividerModelsDrive(*q[k], 0);
  } else if (!Known(clear)) {
    for (std::size_t k = 0; k < n; ++k) ShiftDividerModelsDrive(*q[k], -1);
  } else {
    const std::int32_t s0 = pins[1]->logicLevel, s1 = pins[2]->logicLevel;
    const std::int32_t mode = Known(s0) && Known(s1) ? s0 + 2 * s1 : -1;
    const std::int64_t now = Now(doc);
    const TimingCheck check =
        CheckTimingInputs(clk, false, lastClockEdge, now, lastDataChange, lastClockChange, &clr);
    if (mode == -1 || !Known(clk.logicLevel) || ConflictAfter(check)) {
      // At the start instant itself the outputs are left as they are instead of turning unknown.
      if (now > runStartTime)
        for (std::size_t k = 0; k < n; ++k) ShiftDividerModelsDrive(*q[k], -1);
    } else if (Rose(clk)) {
      lastClockEdge = now;
      std::array<std::int32_t, 8> next{};
      // The new state is built in full before a pin is driven. With QA to QD at 1, 0, 1, 1 and a
      // serial 0, mode 1 gives 0, 1, 0, 1 and mode 2 gives 0, 1, 1, 0. Mode 3 loads the data pins,
      // and mode 0 drives nothing.
      for (std::size_t k = 0; k < n; ++k) next[k] = q[k]->currentLevel;
      if (mode == 3) {
        for (std::size_t k = 0; k < n; ++k) next[k] = data[k]->logicLevel;
      } else if (mode == 1) {
        for (std::size_t k = n - 1; k > 0; --k) next[k] = q[k - 1]->currentLevel;
        next[0] = pins[4]->logicLevel;
      } else if (mode == 2) {
        for (std::size_t k = 0; k + 1 < n; ++k) next[k] = q[k + 1]->currentLevel;
        next[n - 1] = pins[5]->logicLevel;
      }
      if (mode != 0)
        for (std::size_t k = 0; k < n; ++k) ShiftDividerModelsDrive(*q[k], next[k]);
    }
  }
  LatchInputs();
  UpdateOutputs(doc);
}

void T7456::Reset(CCktDoc* doc, QPainter* dc, bool noQueue) {
  TDynDevModel::Reset(doc, dc, noQueue);
  countA = countB = 0;
}

void T7456::Evaluate(CCktDoc* doc, QPainter*) {
  const NamedPins& pins = FindModelPins(k7456Names);
  if (!pins.complete) {
    ReportMissingPins("One or more pins on Frequency Divider 7456LS are not defined.");
    return;
  }
  // Clr is active high here, and clock falls that arrive while it is 1 are not counted.
  if (pins[0]->logicLevel == 1) {
    countA = countB = 0;
  } else {
    if (Fell(*pins[1])) countA = (countA + 1) % 5;
    if (Fell(*pins[2])) countB = (countB + 1) % 10;
  }
  // QA is high for one count in five and QB for one in ten. QC is high for counts 5 to 9, half of
  // the same ten-step cycle.
  ShiftDividerModelsDrive(*pins[3], countA == 4 ? 1 : 0);
  ShiftDividerModelsDrive(*pins[4], countB == 9 ? 1 : 0);
  ShiftDividerModelsDrive(*pins[5], countB >= 5 ? 1 : 0);
  LatchInputs();
  UpdateOutputs(doc);
}

}  // namespace skemora
