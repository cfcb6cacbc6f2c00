/*
 * Simulates clocked and latching storage parts: an octal register, JK flip-flops, a multiplexer
 * with storage, preset counters, shift and storage registers and an addressable latch. An
 * evaluation looks its pins up by name, reports and gives up if required ones are missing, runs
 * the timing check, then works out new levels and strengths. These go to the pins' output fields
 * while the present state is read from other fields, so driving one output does not disturb what
 * the next one reads. Edge tests must come before LatchInputs, and UpdateOutputs closes the pass.
 * The time stamps that the checks compare stay in the model between passes.
 */
#include "skemora/StorageModels.h"

#include <string>
#include <string_view>

#include "skemora/CCktDoc.h"
#include "skemora/LogicLevels.h"
#include "skemora/NextState.h"
#include "skemora/PinEdges.h"
#include "skemora/TModelPin.h"

namespace skemora {

SKEMORA_IMPLEMENT_ABSTRACT_CLASS(TDFF8, "TDynDevModel")
SKEMORA_IMPLEMENT_ABSTRACT_CLASS(TJKFF276, "TDynDevModel")
SKEMORA_IMPLEMENT_ABSTRACT_CLASS(TMux298, "TDynDevModel")
SKEMORA_IMPLEMENT_ABSTRACT_CLASS(T176, "TDynDevModel")
SKEMORA_IMPLEMENT_ABSTRACT_CLASS(T177, "TDynDevModel")
SKEMORA_IMPLEMENT_ABSTRACT_CLASS(T164, "TDynDevModel")
SKEMORA_IMPLEMENT_ABSTRACT_CLASS(T396, "TDynDevModel")
SKEMORA_IMPLEMENT_ABSTRACT_CLASS(T259, "TDynDevModel")

namespace {

// Active-low controls are inverted pins: the 74176/74177's Load and Clr, the 74164's Clr, the
// 74259's Clr and G; the 74298 stores on the falling clock (its clock inverted). The octal
// register's outputs are tri-state.
constexpr DigitalDeviceRow kStorageRows[] = {
    {151, "Octal Flip Flop w/clear", "Octal D-Type Flip Flop w/clear",
     "Clk@d En Clr D1 D2 D3 D4 D5 D6 D7 D8 Q1@ot Q2@ot Q3@ot Q4@ot Q5@ot Q6@ot Q7@ot Q8@ot"},
    {153, "JKFF 276", "Quad JK Flip Flop 276",
     "R S J1 Clk1@d K1 Q1@o J2 Clk2@d K2 Q2@o J3 Clk3@d K3 Q3@o J4 Clk4@d K4 Q4@o"},
    {154, "Mux 298", "Quad Mux 298", "WS Clk@di A1 A2 B1 B2 C1 C2 D1 D2 QA@o QB@o QC@o QD@o"},
    {155, "Counter/Latch 74176", "Decade Counter 74176",
     "Load@i Clr@i Clk1@d A Clk2@d B C D QA@o QB@o QC@o QD@o"},
    {156, "Counter/Latch 74177", "Decade Counter 74177",
     "Load@i Clr@i Clk1@d A Clk2@d B C D QA@o QB@o QC@o QD@o"},
    {157, "Shift Register 74164", " Parallel Out Shift Register 74164",
     "Clr@i Clk@d A B Q1@o Q2@o Q3@o Q4@o Q5@o Q6@o Q7@o Q8@o"},
    {158, "Storage Register 396", "Octal Storage Register 396",
     "G Clk@d D1 1Q1@o 2Q1@o D2 1Q2@o 2Q2@o D3 1Q3@o 2Q3@o D4 1Q4@o 2Q4@o"},
    {160, "Latch 259", "Addressable Latch 259",
     "Clr@i S0 S1 S2 G@i D Q0@o Q1@o Q2@o Q3@o Q4@o Q5@o Q6@o Q7@o"},
};

// Evaluate indexes these by position: 0 is the clock, 1 the output enable, 2 the clear.
constexpr std::string_view kDff8Controls[] = {"Clk", "En", "Clr"};
constexpr std::string_view kDff8D[] = {"D1", "D2", "D3", "D4", "D5", "D6", "D7", "D8"};
constexpr std::string_view kDff8Q[] = {"Q1", "Q2", "Q3", "Q4", "Q5", "Q6", "Q7", "Q8"};
// After R and S the names run in groups of four (J, clock, K, Q), so flip-flop n, counted from 0,
// starts at index 2 + 4n. For n = 2 that is 10, which is J3.
constexpr std::string_view k276Names[] = {"R",  "S",    "J1", "Clk1", "K1", "Q1",
                                          "J2", "Clk2", "K2", "Q2",   "J3", "Clk3",
                                          "K3", "Q3",   "J4", "Clk4", "K4", "Q4"};
// Data pairs start at index 2 + 2i and outputs at 10 + i, so i = 1 pairs B1 and B2 (4 and 5) with
// QB (11).
constexpr std::string_view k298Names[] = {"WS", "Clk", "A1", "A2", "B1", "B2", "C1",
                                          "C2", "D1",  "D2", "QA", "QB", "QC", "QD"};
// Looked up apart from the load and data names because these seven must be present for both
// counters, while the decade counter also runs when some of the others are absent.
constexpr std::string_view kCounterClocks[] = {"Clr", "Clk1", "Clk2", "QA", "QB", "QC", "QD"};
constexpr std::string_view kCounterData[] = {"Load", "A", "B", "C", "D"};
constexpr std::string_view k164Names[] = {"Clr", "Clk", "A", "B"};
constexpr std::string_view k164Q[] = {"Q1", "Q2", "Q3", "Q4", "Q5", "Q6", "Q7", "Q8"};
// Grouped by stage, unlike the device row: data at 2 to 5, first stage at 6 to 9, second stage at
// 10 to 13. T396 relies on the distance of 4 between the groups.
constexpr std::string_view k396Names[] = {"G",   "Clk", "D1",  "D2",  "D3",  "D4",  "1Q1",
                                          "1Q2", "1Q3", "1Q4", "2Q1", "2Q2", "2Q3", "2Q4"};
// The select pins stand at 1 to 3, lowest address bit first, and the outputs at 6 to 13, so that
// output number equals address.
constexpr std::string_view k259Names[] = {"Clr", "S0", "S1", "S2", "G",  "D",  "Q0",
                                          "Q1",  "Q2", "Q3", "Q4", "Q5", "Q6", "Q7"};

constexpr std::string_view k164Missing = "One or more pins on the 74164 are not defined.";


// Sets only the requested output. The logicLevel, currentLevel and storedLevel fields keep the old
// state, which the shift and toggle steps go on reading in the same pass.
void StorageModelsDrive(TModelPin& pin, std::int32_t level, std::int32_t strength) {
  pin.outputLevel = level;
  pin.outputStrength = strength;
}

// True when at least one input counts as neither 1 nor 0. The counters, T164 and T396 then give up
// the whole output word.
bool UnknownInputs(const TDevModel& model) {
  int ones = 0, zeros = 0, others = 0;
  model.CountInputLevels(ones, zeros, others);
  return others > 0;
}

// The pins found before the first that is not.
std::size_t Leading(const NamedPins& pins) {
  // A gap ends the count even if later pins exist: with Q1 to Q5 and Q7 found, the result is 5.
  // This lets the octal register work at less than full width.
  std::size_t n = 0;
  while (n < pins.pins.size() && pins[n]) ++n;
  return n;
}

std::string StorageModelsMissing(const char* title) {
  return std::string("One or more pins on ") + title + " are not defined.";
}

// Without a document the option counts as off, so a timing violation alone does not make outputs
// unknown.
bool ConflictOption(const CDigitalModel& model) {
  const CCktDoc* doc = model.GetDocument();
  return doc && doc->m_runOptions.conflictAfterViolation != 0;
}

}  // namespace

std::span<const DigitalDeviceRow> StorageDeviceRows() { return kStorageRows; }

// ---- octal register --------------------------------------------------------------------------

void TDFF8::Reset(CCktDoc* doc, QPainter* dc, bool noQueue) {
  // The base reset comes first because the register contents are then taken from the output pins'
  // current levels.
  TDynDevModel::Reset(doc, dc, noQueue);
  const NamedPins& q = FindModelPins(kDff8Q);
  bits.assign(Leading(q), -1);
  for (std::size_t i = 0; i < bits.size(); ++i) bits[i] = q[i]->currentLevel;
  // A stamp this far back keeps the setup test false until data really changes: at tick 0 with a
  // setup of 20, -20 < -4000 does not hold.
  bitDataChange.assign(bits.size(), -4000);
}

// The register lives in bits, apart from the output pins, so it goes on capturing data while the
// outputs are switched off and shows the latest contents once they are enabled again.
void TDFF8::Evaluate(CCktDoc* doc, QPainter*) {
  const NamedPins& controls = FindModelPins(kDff8Controls);
  const NamedPins& d = FindModelPins(kDff8D);
  const NamedPins& q = FindModelPins(kDff8Q);
  const std::size_t outputs = Leading(q), inputs = Leading(d);
  if (!controls.complete || outputs == 0) {
    ReportMissingPins(StorageModelsMissing("Octal Flip Flop w/clear"));
    return;
  }
  // The number of output pins can differ from that at the last reset. Bits already held survive
  // the resize, and added ones start unknown.
  if (bits.size() != outputs) bits.resize(outputs, -1), bitDataChange.resize(outputs, -4000);
  TModelPin& clk = *controls[0];
  const std::int32_t enable = ReadInput(*controls[1]);
  const std::int32_t clear = controls[2]->logicLevel;
  const std::int64_t now = Now(doc);
  const bool after = now > runStartTime;
  const TimingCheck check = CheckTimingInputs(clk, false, lastClockEdge, now, lastDataChange,
                                              lastClockChange, controls[1], controls[2]);
  bool record = false;
  for (std::size_t i = 0; i < outputs && i < inputs; ++i) {
    TModelPin& data = *d[i];
    // Data changes are stamped per bit, so a late change on D3 spoils only the third bit and not
    // the whole register.
    if (Changed(data)) bitDataChange[i] = now;
    // With a setup of 20, data that changed at 990 violates at tick 1000, since 980 < 990. Data
    // that changed at 970 does not.
    const bool setup = check.setup && now - GetSetupTicks() < bitDataChange[i];
    const bool hold =
        check.hold && (Changed(data) || Changed(clk)) && now - GetHoldTicks() < lastClockEdge;
    // An unknown clock spoils the bit whatever the option says, whereas a setup or hold violation
    // does so only with the option on. Neither applies at the run's starting instant.
    if ((!Known(clk.logicLevel) || ((setup || hold) && ConflictOption(*this))) && after) {
      bits[i] = -1;
    } else if (check.activeEdge) {
      // The clear is synchronous: a 0 on it loads 0 in place of the data, and only at an active
      // clock edge.
      bits[i] = clear != 0 ? data.logicLevel : 0;
      record = true;
    }
    TModelPin& out = *q[i];
    // Disabled outputs get level -1 at strength 1, while an undecided enable gives -1 at the full
    // strength of 3. The held bit is untouched in both cases.
    if (enable == 0)
      StorageModelsDrive(out, -1, 1);
    else if (enable != 1)
      StorageModelsDrive(out, -1, 3);
    else
      SetOutput(out, bits[i], 3);
  }
  // Moved on only after the loop, so that the hold tests of all bits measure from the same earlier
  // edge.
  if (record) lastClockEdge = now;
  LatchInputs();
  UpdateOutputs(doc);
}

// ---- 74276 -----------------------------------------------------------------------------------

void TJKFF276::Evaluate(CCktDoc* doc, QPainter*) {
  // R and S are shared by the four flip-flops and active low, hence the LogicNot. Each flip-flop
  // has its own clock but shares the model's time stamps with the others.
  const NamedPins& pins = FindModelPins(k276Names);
  if (!pins.complete) {
    ReportMissingPins(StorageModelsMissing("JKFF 276"));
    return;
  }
  const std::int32_t clear = LogicNot(pins[0]->logicLevel);
  const std::int32_t preset = LogicNot(pins[1]->logicLevel);
  const std::int64_t now = Now(doc);
  bool record = false;
  for (std::size_t n = 0; n < 4; ++n) {
    TModelPin& j = *pins[2 + 4 * n];
    TModelPin& clock = *pins[3 + 4 * n];
    TModelPin& k = *pins[4 + 4 * n];
    TModelPin& q = *pins[5 + 4 * n];
    std::int32_t level = q.storedLevel, strength = q.storedStrength;
    // Preset and clear are applied first and without a clock. The result is driven before any look
    // at the clock, so it stands if the clocked part is skipped.
    ComputeSRNextState(preset, clear, q.currentLevel, q.currentStrength, level, strength);
    StorageModelsDrive(q, level, strength);
    // A test against 0 and not for 1, so an unknown preset or clear also keeps the clock from
    // acting.
    if (preset != 0 || clear != 0) continue;
    const TimingCheck check =
        CheckTimingListed(clock, true, lastClockEdge, now, lastDataChange, lastClockChange, &j, &k);
    if ((!Known(clock.logicLevel) || ConflictAfter(check)) && now > runStartTime) {
      StorageModelsDrive(q, -1, 3);
    } else if (check.activeEdge) {
      // The next state comes from currentLevel, which the drive above left alone, so a toggle
      // starts from the real present output.
      ComputeJKNextState(ReadInput(j), ReadInput(k), q.currentLevel, q.currentStrength, level,
                         strength);
      StorageModelsDrive(q, level, strength);
      record = true;
    }
  }
  if (record) lastClockEdge = now;
  LatchInputs();
  UpdateOutputs(doc);
}

// ---- 74298 -----------------------------------------------------------------------------------

void TMux298::Evaluate(CCktDoc* doc, QPainter*) {
  // The outputs are themselves the storage: with neither an active edge nor uncertainty, a pass
  // leaves them as they were.
  const NamedPins& pins = FindModelPins(k298Names);
  if (!pins.complete) {
    ReportMissingPins(StorageModelsMissing("Mux 298"));
    return;
  }
  TModelPin& ws = *pins[0];
  TModelPin& clk = *pins[1];
  const std::int32_t clock = ReadInput(clk), select = ws.logicLevel;
  const std::int64_t now = Now(doc);
  // The active edge follows the clock pin's own inversion flag, so changing that flag on the pin
  // changes the edge that stores.
  const TimingCheck check = CheckTimingListed(clk, clk.isInverted != 0, lastClockEdge, now,
                                              lastDataChange, lastClockChange, &ws);
  const bool uncertain = !Known(clock) || !Known(select) || ConflictAfter(check);
  int unknownData = 0;
  for (std::size_t i = 0; i < 4; ++i) {
    TModelPin& q = *pins[10 + i];
    // At the starting instant uncertainty is let through, so that a run does not begin by wiping
    // the outputs.
    if (uncertain && now > runStartTime) {
      StorageModelsDrive(q, -1, 3);
      continue;
    }
    if (!check.activeEdge) continue;
    const std::int32_t word1 = pins[2 + 2 * i]->logicLevel, word2 = pins[3 + 2 * i]->logicLevel;
    if (!Known(word1) || !Known(word2)) ++unknownData;
    StorageModelsDrive(q, unknownData >= 1 ? -1 : select != 0 ? word2 : word1, 3);
  }
  LatchInputs();
  UpdateOutputs(doc);
}

// ---- 74176, 74177 ----------------------------------------------------------------------------

void TPresetCounter::Count(CCktDoc* doc, bool decade) {
  // Two counters share one part: Clk1 toggles QA, and Clk2 steps QB to QD through five states
  // (decade) or eight. They form one longer counter only if QA is wired to Clk2. Clear wins over
  // load, and load over counting.
  const NamedPins& pins = FindModelPins(kCounterClocks);
  const NamedPins& data = FindModelPins(kCounterData);
  if (!pins.complete || (!decade && !data.complete)) {
    ReportMissingPins(StorageModelsMissing(decade ? "Counter/Latch 74176" : "Counter/Latch 74177"));
    return;
  }
  TModelPin& clk1 = *pins[1];
  TModelPin& clk2 = *pins[2];
  const std::span<TModelPin* const> q = pins.Slice(3, 4);
  // A missing Load pin, possible only for the decade counter, reads as never loading.
  const std::int32_t load = data[0] ? ReadInput(*data[0]) : 0;
  const std::int32_t clear = ReadInput(*pins[0]);
  const bool allData = data[1] && data[2] && data[3] && data[4];
  const std::int64_t now = Now(doc);
  const TimingCheck check1 =
      CheckTimingListed(clk1, true, clockEdge[0], now, dataChange[0], clockChange[0], nullptr);
  const TimingCheck check2 =
      CheckTimingListed(clk2, true, clockEdge[1], now, dataChange[1], clockChange[1], nullptr);
  const bool unknown =
      UnknownInputs(*this) || ((check1.Any() || check2.Any()) && ConflictOption(*this));
  // The counting arithmetic needs plain 0 and 1. An unknown QA, for instance, would toggle to 1 -
  // (-1) = 2.
  bool countsKnown = true;
  for (const TModelPin* pin : q) countsKnown = countsKnown && Known(pin->logicLevel);
  if (clear == 1) {
    WriteBus(0, q);
  } else if (load == 1) {
    if (allData)
      for (std::size_t k = 0; k < 4; ++k) q[k]->outputLevel = data[1 + k]->logicLevel;
  } else if (clear == 0 && load == 0 && (Fell(clk1) || Fell(clk2)) && countsKnown) {
    if (Fell(clk1)) StorageModelsDrive(*q[0], 1 - q[0]->logicLevel, 3);
    if (clk2.logicLevel == 0) {
      // QB is the lowest bit here. QB = 1, QC = 1, QD = 0 gives n = 3 and a next value of 4; the
      // decade counter then returns to 0, and the other goes on to 7 first.
      const std::int32_t n = q[1]->logicLevel + 2 * q[2]->logicLevel + 4 * q[3]->logicLevel;
      const std::int32_t next = decade ? (n + 1 >= 5 ? 0 : n + 1) : (n == 7 ? 0 : n + 1);
      if (Fell(clk2)) WriteBus(next, q.subspan(1, 3));
    }
  }
  // Written last so that unknown inputs or a reported timing conflict override clear, load and
  // count alike.
  if (unknown) WriteBus(-1, q);
  if (check1.activeEdge) clockEdge[0] = now;
  if (check2.activeEdge) clockEdge[1] = now;
  LatchInputs();
  // Both clocks start the next pass with the same data-change time.
  dataChange[1] = dataChange[0];
  UpdateOutputs(doc);
}

// ---- 74164 -----------------------------------------------------------------------------------

void T164::Evaluate(CCktDoc* doc, QPainter*) {
  const NamedPins& pins = FindModelPins(k164Names);
  const NamedPins& q = FindModelPins(k164Q);
  if (!pins.complete || !q.complete) {
    ReportMissingPins(k164Missing);
    return;
  }
  // The unknown branch below leaves strength 0. Restoring 3 here covers later passes that drive
  // nothing because no clock edge came.
  for (TModelPin* out : q.pins) out->outputStrength = 3;
  TModelPin& clk = *pins[1];
  TModelPin& a = *pins[2];
  TModelPin& b = *pins[3];
  const std::int64_t now = Now(doc);
  const TimingCheck check =
      CheckTimingListed(clk, false, lastClockEdge, now, lastDataChange, lastClockChange, &a, &b);
  if (UnknownInputs(*this) || ConflictAfter(check)) {
    for (TModelPin* out : q.pins) StorageModelsDrive(*out, -1, 0);
  } else if (ReadInput(*pins[0]) == 1) {
    for (TModelPin* out : q.pins) StorageModelsDrive(*out, 0, 3);
  } else {
    // The two serial inputs are ANDed: a single 0 decides the result even if the other is unknown,
    // while 1 with an unknown stays unknown.
    const std::int32_t serial = a.logicLevel == 0 || b.logicLevel == 0   ? 0
                                : a.logicLevel == 1 && b.logicLevel == 1 ? 1
                                                                         : -1;
    if (Rose(clk)) {
      // Each stage takes its neighbour's old level: with Q1 = 1 and Q2 = 0, one edge gives Q2 = 1
      // and Q3 = 0. The unsigned index must stop at 1, as k - 1 would wrap at 0.
      for (std::size_t k = 7; k >= 1; --k)
        StorageModelsDrive(*q[k], q[k - 1]->logicLevel, q[k - 1]->currentStrength);
      StorageModelsDrive(*q[0], serial, serial < 0 ? 0 : 3);
    }
  }
  if (check.activeEdge) lastClockEdge = now;
  LatchInputs();
  UpdateOutputs(doc);
}

// ---- 74396 -----------------------------------------------------------------------------------

void T396::Evaluate(CCktDoc* doc, QPainter*) {
  // Two registers in a row: data reaches the first stage on one rising clock and the second on the
  // next.
  const NamedPins& pins = FindModelPins(k396Names);
  if (!pins.complete) {
    ReportMissingPins(StorageModelsMissing("Storage Register 396"));
    return;
  }
  const std::span<TModelPin* const> outputs = pins.Slice(6, 8);
  for (TModelPin* out : outputs) out->outputStrength = 3;
  TModelPin& g = *pins[0];
  TModelPin& clk = *pins[1];
  const std::int32_t enable = ReadInput(g);
  const std::int64_t now = Now(doc);
  const TimingCheck check =
      CheckTimingListed(clk, false, lastClockEdge, now, lastDataChange, lastClockChange, &g);
  if (UnknownInputs(*this) || ConflictAfter(check)) {
    for (TModelPin* out : outputs) StorageModelsDrive(*out, -1, 0);
  } else if (enable == 0) {
    // A 0 on the enable zeroes both stages without waiting for a clock, so the stored data is lost
    // and not merely hidden.
    for (TModelPin* out : outputs) StorageModelsDrive(*out, 0, 3);
  } else if (Rose(clk)) {
    for (std::size_t d = 0; d < 4; ++d) {
      // The second stage takes the level the first showed before this edge. D1 = 1 and then 0 over
      // two edges leaves 1Q1 = 0 and 2Q1 = 1.
      StorageModelsDrive(*pins[10 + d], pins[6 + d]->logicLevel, 3);
      StorageModelsDrive(*pins[6 + d], pins[2 + d]->logicLevel, 3);
    }
  }
  if (check.activeEdge) lastClockEdge = now;
  LatchInputs();
  UpdateOutputs(doc);
}

// ---- 74259 -----------------------------------------------------------------------------------

void T259::Reset(CCktDoc* doc, QPainter* dc, bool noQueue) {
  TDynDevModel::Reset(doc, dc, noQueue);
  lastClockEdge = lastDataChange = lastClockChange = kTimingRestTicks;
}

// Clear and enable together choose among four modes: hold, zero all, pass data to one output with
// the rest at 0, or store into one output.
void T259::Evaluate(CCktDoc* doc, QPainter*) {
  const NamedPins& pins = FindModelPins(k259Names);
  if (!pins.complete) {
    ReportMissingPins(StorageModelsMissing("Latch 259"));
    return;
  }
  const std::span<TModelPin* const> q = pins.Slice(6, 8);
  for (TModelPin* out : q) out->outputStrength = 3;
  const std::int32_t clear = ReadInput(*pins[0]), enable = ReadInput(*pins[4]);
  TModelPin& d = *pins[5];
  std::int32_t address = 0;
  for (std::size_t k = 0; k < 3; ++k) {
    const std::int32_t level = pins[1 + k]->logicLevel;
    // An unknown select makes the address -1, and it stays so for the remaining bits. S0 = 1, S1 =
    // 0, S2 = 1 gives 1 + 4 = 5.
    address = !Known(level) || address < 0 ? -1 : address | level << k;
  }
  const std::int64_t now = Now(doc);
  // The check gets a copy, so this method leaves lastClockEdge at the value set by Reset.
  std::int64_t lastEdge = lastClockEdge;
  const TimingCheck check =
      CheckTimingListed(*pins[4], false, lastEdge, now, lastDataChange, lastClockChange, &d);
  if (!Known(enable) || address < 0 || ConflictAfter(check)) {
    if (enable == 1 && clear == 0)
      q[0]->outputLevel = -1;
    else if (clear == 1)
      for (TModelPin* out : q) out->outputLevel = -1;
  } else if (enable == 0) {
    // With clear inactive nothing is written, and that is how the latch holds its eight bits.
    if (clear == 1)
      for (TModelPin* out : q) out->outputLevel = 0;
  } else if (clear == 1) {
    // With clear and enable both active nothing is remembered: the addressed output follows the
    // data, and the other seven are 0.
    for (std::size_t k = 0; k < 8; ++k)
      q[k]->outputLevel = static_cast<std::int32_t>(k) == address ? d.logicLevel : 0;
  } else if (clear == 0) {
    // The index is valid here because a negative address was caught above, and three select bits
    // reach at most 7.
    q[static_cast<std::size_t>(address)]->outputLevel = d.logicLevel;
  }
  LatchInputs();
  UpdateOutputs(doc);
}

}  // namespace skemora
