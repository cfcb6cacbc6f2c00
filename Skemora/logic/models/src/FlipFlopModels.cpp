/*
 * Simulates flip-flops and latches, from simple SR latches to a master-slave JK. The flip-flops
 * apply set and reset first through TFF::SetReset and look at the clock only while both are
 * inactive. CheckTimingListed then reports the active edge and timing conflicts, and an unknown
 * clock or a conflict after the run has started makes Q unknown. Q' is worked out last from the Q
 * just written. The flip-flops carry edge and change times between calls, and TJKFF also a master
 * level with a delayed commit; the latches build on the pins' stored and current levels.
 */
#include "skemora/FlipFlopModels.h"

#include "skemora/CCktDoc.h"
#include "skemora/LogicLevels.h"
#include "skemora/NextState.h"
#include "skemora/TModelPin.h"

namespace skemora {

SKEMORA_IMPLEMENT_CLASS(TFF, "TDynDevModel")
SKEMORA_IMPLEMENT_CLASS(TDFF, "TFF")
SKEMORA_IMPLEMENT_ABSTRACT_CLASS(TJKFF_general, "TFF")
SKEMORA_IMPLEMENT_ABSTRACT_CLASS(TJKFF, "TFF")
SKEMORA_IMPLEMENT_ABSTRACT_CLASS(TFFgen, "TFF")
SKEMORA_IMPLEMENT_ABSTRACT_CLASS(TCkSRLatch, "TFF")
SKEMORA_IMPLEMENT_ABSTRACT_CLASS(TSRLatch, "TDevModel")
SKEMORA_IMPLEMENT_ABSTRACT_CLASS(TQSR, "TDevModel")

namespace {

// Active-low sets, resets and enables are the inverted pins; clocks that load on their rising
// edge are dynamic, those of the falling-edge JK flip-flops inverted.
constexpr DigitalDeviceRow kFlipFlopRows[] = {
    {22, "Clocked SR Latch", "Clocked set/reset latch", "S'@i R'@i S1 R1 Ck Q@o Q'@o"},
    {23, "D Register 74175", "Quad D flip-flop with clear 74175",
     "R@i Ck@d D1 D2 D3 D4 Q1@o Q1'@o Q2@o Q2'@o Q3@o Q3'@o Q4@o Q4'@o"},
    {24, "D Flip Flop 7474", "D flip-flop with preset and clear 7474", "S@i Ck@d D R@i Q@o Q'@o"},
    {25, "JK Flip Flop 7476", "JK flip-flop with preset and clear 7476",
     "J Ck@id K S@i R@i Q@o Q'@o"},
    {36, "Latch 74373", "Octal D latch with three-state outputs 74373",
     "En@i Clk D1 D2 D3 D4 D5 D6 D7 D8 Q1@ot Q2@ot Q3@ot Q4@ot Q5@ot Q6@ot Q7@ot Q8@ot"},
    {37, "D Flip Flop 74374", "Octal D flip-flop with three-state outputs 74374",
     "En@i Clk@d D1 D2 D3 D4 D5 D6 D7 D8 Q1@ot Q2@ot Q3@ot Q4@ot Q5@ot Q6@ot Q7@ot Q8@ot"},
    {44, "JK Flip Flop 74112", "Negative-edge JK flip-flop with preset and clear 74112",
     "J Ck@id K S@i R@i Q@o Q'@o"},
    {47, "JK Flip Flop 74109", "Positive-edge J-K' flip-flop with preset and clear 74109",
     "J K'@i Ck@d S@i R@i Q@o Q'@o"},
    {49, "SR Latch 74279", "Quad S'-R' latch 74279",
     "S11@i S12@i R1@i S2@i R2@i S31@i S32@i R3@i S4@i R4@i Q1@o Q2@o Q3@o Q4@o"},
    {101, "Latch 7475", "4-bit bistable latch 7475",
     "D1 C1C2 D2 D3 C3C4 D4 Q1@o Q1'@o Q2@o Q2'@o Q3@o Q3'@o Q4@o Q4'@o"},
    {102, "Latch 7477", "4-bit bistable latch 7477", "D1 C1C2 D2 D3 C3C4 D4 Q1@o Q2@o Q3@o Q4@o"},
    {132, "D Register 74174", "Hex D flip-flop with clear 74174",
     "R@i Ck@d D1 D2 D3 D4 D5 D6 Q1@o Q2@o Q3@o Q4@o Q5@o Q6@o"},
    {134, "D Flip Flop 74377", "Octal D flip-flop with enable 74377",
     "En@i Clk@d D1 D2 D3 D4 D5 D6 D7 D8 Q1@o Q2@o Q3@o Q4@o Q5@o Q6@o Q7@o Q8@o Qprime1@o "
     "Qprime2@o Qprime3@o Qprime4@o Qprime5@o Qprime6@o Qprime7@o Qprime8@o"},
    {137, "D Flip Flop 74379", "Quad D flip-flop with enable 74379",
     "En@i Clk@d D1 D2 D3 D4 Q1@o Qprime1@o Q2@o Qprime2@o Q3@o Qprime3@o Q4@o Qprime4@o"},
};

// Set and reset appear under two spellings, so this lookup is rarely complete and Evaluate tests
// the slots one by one.
constexpr std::string_view kDffNames[] = {"Q", "Q'", "Ck", "D", "S'", "R'", "S", "R"};
// Alternative names are grouped so FirstOf can take a slice: clocks at 2 to 7, J at 8, K at 10,
// set at 12 and reset at 14.
constexpr std::string_view kJKNames[] = {"Q", "Q'", "Ck", "Ck'", "C", "C'", "Clk", "Clk'",
                                         "J", "J'", "K",  "K'",  "S", "S'", "R",   "R'"};
// The first five pins are required; R and S at 5 and 6 may be missing.
constexpr std::string_view kMasterSlaveNames[] = {"J", "Ck", "K", "Q", "Q'", "R", "S"};
// The first six pins are required, and one of the three clock names at the end is enough.
constexpr std::string_view kClockedSRNames[] = {"Q",  "Q'", "R'", "S'", "R1",
                                                "S1", "Ck", "C",  "Clk"};
constexpr std::string_view kSRNames[] = {"Q", "R", "S"};
constexpr std::string_view kQuadSRNames[] = {"Q1", "Q2", "Q3", "Q4", "R1", "R2", "R3", "R4"};

// The first pin found of the slice.
TModelPin* FirstOf(std::span<TModelPin* const> pins) {
  for (TModelPin* pin : pins)
    if (pin) return pin;
  return nullptr;
}

// A missing set or reset pin counts as inactive, so flip-flops without one need no special case.
std::int32_t ActiveOrZero(const TModelPin* pin) { return pin ? TDevModel::ReadInput(*pin) : 0; }

void FlipFlopModelsDrive(TModelPin& pin, std::int32_t level, std::int32_t strength) {
  pin.outputLevel = level;
  pin.outputStrength = strength;
}

}  // namespace

std::span<const DigitalDeviceRow> FlipFlopDeviceRows() { return kFlipFlopRows; }

std::string PinsNotDefined(const CDigitalModel& model) {
  const DigitalDeviceEntry* entry = DeviceTableLookup(model.classID);
  // Falls back to the class name when the device table has no entry for this classID.
  const std::string title = entry ? entry->shortTitle : model.GetModelClassName();
  return "One or more pins on " + title + " are not defined.";
}

// Sets the level of Q but only the strength of Q'. The caller must write the level of Q'
// afterwards, since Q may still change on a clock edge.
void TFF::SetReset(std::int32_t s, std::int32_t r, TModelPin& q, TModelPin& qBar) {
  // Starting from the stored values means that whatever ComputeSRNextState leaves alone holds its
  // state.
  std::int32_t level = q.storedLevel, strength = q.storedStrength;
  ComputeSRNextState(s, r, q.currentLevel, q.currentStrength, level, strength);
  q.outputLevel = level;
  q.outputStrength = qBar.outputStrength = strength;
}

// ---- TDFF ------------------------------------------------------------------------------------

void TDFF::Evaluate(CCktDoc* doc, QPainter*) {
  const NamedPins& pins = FindModelPins(kDffNames);
  // The primed spelling is preferred. Unlike on the JK models, set and reset are both required
  // here.
  TModelPin* set = pins[4] ? pins[4] : pins[6];
  TModelPin* reset = pins[5] ? pins[5] : pins[7];
  if (!pins[0] || !pins[1] || !pins[2] || !pins[3] || !set || !reset) {
    ReportMissingPins(PinsNotDefined(*this));
    return;
  }
  TModelPin& q = *pins[0];
  TModelPin& qBar = *pins[1];
  const TModelPin& ck = *pins[2];
  const TModelPin& d = *pins[3];
  const std::int32_t s = ReadInput(*set), r = ReadInput(*reset);
  // Runs before the clock is examined, so an active set or reset keeps the clock and D from having
  // an effect.
  SetReset(s, r, q, qBar);
  const std::int64_t now = Now(doc);
  if (s == 0 && r == 0) {
    const TimingCheck check =
        CheckTimingListed(ck, false, lastClockEdge, now, lastDataChange, lastClockChange, &d);
    // The time test keeps an undefined clock or a conflict at the start of the run from wiping out
    // the initial state.
    if ((ck.logicLevel < 0 || ConflictAfter(check)) && now > runStartTime) {
      FlipFlopModelsDrive(q, -1, 3);
    } else if (check.activeEdge) {
      // D is copied as it stands, so an unknown D makes Q unknown.
      FlipFlopModelsDrive(q, d.logicLevel, 3);
      // Moves only when an edge loads D; a conflict or an unknown clock leaves the last good edge
      // in place.
      lastClockEdge = now;
    }
    // Also runs without an edge, so Q' stays the complement of the Q that SetReset held.
    FlipFlopModelsDrive(qBar, LogicNot(q.outputLevel), 3);
  } else if (s == 1 && r == 1) {
    // With set and reset both active the outputs are not complementary: Q' is forced to 1 as well.
    qBar.outputLevel = 1;
  } else {
    FlipFlopModelsDrive(qBar, LogicNot(q.outputLevel), 3);
  }
  LatchInputs();
  UpdateOutputs(doc);
}

// ---- TJKFF_general ---------------------------------------------------------------------------

void TJKFF_general::Evaluate(CCktDoc* doc, QPainter*) {
  const NamedPins& pins = FindModelPins(kJKNames);
  // Accepts whichever of the six clock names the device has; the pin's own inversion, not its
  // name, decides which edge counts.
  TModelPin* clock = FirstOf(pins.Slice(2, 6));
  TModelPin* j = FirstOf(pins.Slice(8, 2));
  TModelPin* k = FirstOf(pins.Slice(10, 2));
  if (!clock || !j || !k) {
    ReportMissingPins(kJKPinsMissing);
    return;
  }
  if (!pins[0] || !pins[1]) {
    ReportMissingPins(PinsNotDefined(*this));
    return;
  }
  TModelPin& q = *pins[0];
  TModelPin& qBar = *pins[1];
  const std::int32_t s = ActiveOrZero(FirstOf(pins.Slice(12, 2)));
  const std::int32_t r = ActiveOrZero(FirstOf(pins.Slice(14, 2)));
  SetReset(s, r, q, qBar);
  const std::int64_t now = Now(doc);
  if (s == 0 && r == 0) {
    const TimingCheck check = CheckTimingListed(*clock, clock->isInverted != 0, lastClockEdge, now,
                                                lastDataChange, lastClockChange, j, k);
    if ((clock->logicLevel < 0 || ConflictAfter(check)) && now > runStartTime) {
      FlipFlopModelsDrive(q, -1, 3);
    } else if (check.activeEdge) {
      lastClockEdge = now;
      // Seeded with the output SetReset has just written, so a hold keeps that value.
      std::int32_t level = q.outputLevel, strength = q.outputStrength;
      // J and K go through ReadInput, so a K' input marked as inverted needs no separate case.
      ComputeJKNextState(ReadInput(*j), ReadInput(*k), q.currentLevel, q.currentStrength, level,
                         strength);
      FlipFlopModelsDrive(q, level, strength);
    }
    FlipFlopModelsDrive(qBar, LogicNot(q.outputLevel), 3);
  } else if (s == 1 && r == 1) {
    qBar.outputLevel = 1;
  } else {
    FlipFlopModelsDrive(qBar, LogicNot(q.outputLevel), 3);
  }
  LatchInputs();
  UpdateOutputs(doc);
}

// ---- TJKFF -----------------------------------------------------------------------------------

void TJKFF::Reset(CCktDoc* doc, QPainter* dc, bool noQueue) {
  TFF::Reset(doc, dc, noQueue);
  const auto* q = dynamic_cast<const TModelPin*>(FindModelPin("Q"));
  // Both levels start from the present Q, so the first falling clock does not output something
  // left from an earlier run. Without a Q pin they start unknown.
  committedLevel = masterLevel = q ? q->currentLevel : -1;
  // -1 marks that no master change is waiting to be committed.
  commitTime = -1;
}

void TJKFF::Evaluate(CCktDoc* doc, QPainter*) {
  const std::int64_t now = Now(doc);
  // Done before the clock is handled, so a falling edge at or after commitTime already outputs the
  // new master level.
  if (commitTime != -1 && now >= commitTime) {
    committedLevel = masterLevel;
    commitTime = -1;
  }
  const NamedPins& pins = FindModelPins(kMasterSlaveNames);
  for (std::size_t i = 0; i < 5; ++i)
    if (!pins[i]) {
      ReportMissingPins(PinsNotDefined(*this));
      return;
    }
  TModelPin& jPin = *pins[0];
  TModelPin& clock = *pins[1];
  TModelPin& kPin = *pins[2];
  TModelPin& q = *pins[3];
  TModelPin& qBar = *pins[4];
  const std::int32_t r = ActiveOrZero(pins[5]), s = ActiveOrZero(pins[6]);
  const std::int32_t j = jPin.logicLevel, k = kPin.logicLevel;
  const std::int32_t ck = ReadInput(clock);
  // Inverted the same way as ck, so the two can be compared to find an edge of either polarity.
  const std::int32_t previous =
      clock.isInverted ? LogicNot(clock.previousInputLevel) : clock.previousInputLevel;
  // Taken after the commit above and before the master can change; the end of the method compares
  // against it.
  const std::int32_t masterBefore = masterLevel;
  SetReset(s, r, q, qBar);
  if (s != 0 || r != 0) {
    // An active set or reset overrides the master too; otherwise the next falling clock would
    // bring back the old state.
    masterLevel = q.outputLevel;
  } else {
    const TimingCheck check = CheckTimingListed(clock, clock.isInverted != 0, lastClockEdge, now,
                                                lastDataChange, lastClockChange, &jPin, &kPin);
    if ((ck < 0 || ConflictAfter(check)) && now > runStartTime) {
      FlipFlopModelsDrive(q, -1, 3);
      // A timing conflict with a known clock makes only Q unknown and keeps the master; an unknown
      // clock loses both.
      if (ck < 0) masterLevel = -1;
    } else if (ck == 1) {
      std::int32_t level = masterLevel, strength = q.outputStrength;
      if (clock.isDynamic) {
        ComputeJKNextState(j, k, q.currentLevel, q.currentStrength, level, strength);
        FlipFlopModelsDrive(q, level, strength);
        masterLevel = level;
        lastClockEdge = now;
      } else {
        // A clock that was low starts a new high phase, in which the master may change once more.
        if (previous == 0) toggled = false;
        if (!toggled) {
          ComputeJKNextState(j, k, q.currentLevel, q.currentStrength, level, strength);
          // After the first change the master is locked until the clock has been low, so later J
          // and K changes in the same high phase have no effect.
          if (level != masterLevel) toggled = true;
          masterLevel = level;
        }
      }
    } else if (ck == 0 && previous == 1 && !clock.isDynamic) {
      // Q takes the committed level, not the master, so a master change made too shortly before
      // the falling edge does not reach it.
      FlipFlopModelsDrive(q, committedLevel, 3);
      lastClockEdge = now;
    }
  }
  if (s == 1 && r == 1)
    qBar.outputLevel = 1;
  else
    FlipFlopModelsDrive(qBar, LogicNot(q.outputLevel), 3);
  UpdateOutputs(doc);
  if (masterLevel != masterBefore) {
    const std::int32_t rise = q.delays.riseTime.GetTicks();
    // The new master counts only after half the rise time of Q. With a rise of 10 ticks and a
    // change at 100, a falling edge at 103 still outputs the old level, one at 105 the new. A rise
    // of 0 commits at the next evaluation.
    commitTime = now + (rise > 0 ? rise / 2 : 0);
  }
  LatchInputs();
}

// ---- latches ---------------------------------------------------------------------------------

void TCkSRLatch::Evaluate(CCktDoc* doc, QPainter*) {
  const NamedPins& pins = FindModelPins(kClockedSRNames);
  // FirstOf may return null; the loop below tests that together with the six required pins.
  TModelPin* clock = FirstOf(pins.Slice(6, 3));
  for (std::size_t i = 0; i < 6; ++i)
    if (!pins[i] || !clock) {
      ReportMissingPins(PinsNotDefined(*this));
      return;
    }
  TModelPin& q = *pins[0];
  TModelPin& qBar = *pins[1];
  const std::int32_t r = ReadInput(*pins[2]), s = ReadInput(*pins[3]);
  SetReset(s, r, q, qBar);
  // Level-sensitive: S1 and R1 act for as long as the clock reads 1, so no edge or previous level
  // is needed.
  if (ReadInput(*clock) == 1) {
    std::int32_t level = q.outputLevel, strength = q.outputStrength;
    // S1 at 5 is passed before R1 at 4, since ComputeSRNextState takes set first.
    ComputeSRNextState(ReadInput(*pins[5]), ReadInput(*pins[4]), q.currentLevel, q.currentStrength,
                       level, strength);
    FlipFlopModelsDrive(q, level, strength);
  }
  // With S' and R' both active, both outputs are 1; otherwise Q' is the complement of the final Q,
  // after the clocked step.
  qBar.outputLevel = s == 1 && r == 1 ? 1 : LogicNot(q.outputLevel);
  qBar.outputStrength = q.outputStrength;
  UpdateOutputs(doc);
}

void TSRLatch::Evaluate(CCktDoc* doc, QPainter*) {
  const NamedPins& pins = FindModelPins(kSRNames);
  if (!pins.complete) {
    ReportMissingPins(PinsNotDefined(*this));
    return;
  }
  TModelPin& q = *pins[0];
  std::int32_t level = q.storedLevel, strength = q.storedStrength;
  // The table lists R before S, so the indexes are swapped to pass set first. The latch has no Q'
  // to update.
  ComputeSRNextState(ReadInput(*pins[2]), ReadInput(*pins[1]), q.currentLevel, q.currentStrength,
                     level, strength);
  FlipFlopModelsDrive(q, level, strength);
  UpdateOutputs(doc);
}

void TQSR::Evaluate(CCktDoc* doc, QPainter*) {
  const NamedPins& pins = FindModelPins(kQuadSRNames);
  if (!pins.complete) {
    ReportMissingPins(PinsNotDefined(*this));
    return;
  }
  // Latches 1 and 3 set on either of two inputs.
  auto either = [](std::int32_t a, std::int32_t b) -> std::int32_t {
    // An active input wins over an undetermined one: (1, -2) gives 1 and (0, -2) gives -2.
    if (a == 1 || b == 1) return 1;
    if (a == -2 || b == -2) return -2;
    return 0;
  };
  const std::int32_t sets[4] = {
      either(ReadInputByName("S11"), ReadInputByName("S12")), ReadInputByName("S2"),
      either(ReadInputByName("S31"), ReadInputByName("S32")), ReadInputByName("S4")};
  for (std::size_t i = 0; i < 4; ++i) {
    TModelPin& q = *pins[i];
    std::int32_t level = q.storedLevel, strength = q.storedStrength;
    // Latch i has its output at i and its reset at 4 + i. The four are independent, so an
    // undetermined set on one leaves the others alone.
    ComputeSRNextState(sets[i], ReadInput(*pins[4 + i]), q.currentLevel, q.currentStrength, level,
                       strength);
    FlipFlopModelsDrive(q, level, strength);
  }
  UpdateOutputs(doc);
}

}  // namespace skemora
