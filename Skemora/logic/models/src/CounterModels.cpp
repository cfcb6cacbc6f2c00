/*
 * Models synchronous and ripple counters, JK flip-flops and a rate multiplier, which change state
 * on clock edges. An Evaluate finds its pins, asks a timing check whether the clock has an active
 * edge or the inputs conflict, works out the next state and writes it to the outputs. It then
 * records the edge, latches the inputs and updates the outputs. The timing check needs the time of
 * the previous edge, so lastClockEdge may be set only after the check. An undefined input usually
 * turns outputs unknown, but some of these cases are ignored until time has moved past the start
 * of the run.
 */
#include "skemora/CounterModels.h"

#include <functional>

#include "skemora/LogicLevels.h"
#include "skemora/NextState.h"
#include "skemora/PinEdges.h"
#include "skemora/TModelPin.h"

namespace skemora {

SKEMORA_IMPLEMENT_ABSTRACT_CLASS(TCounter160, "TDynDevModel")
SKEMORA_IMPLEMENT_ABSTRACT_CLASS(TCounter161, "TDynDevModel")
SKEMORA_IMPLEMENT_ABSTRACT_CLASS(TCounter162, "TDynDevModel")
SKEMORA_IMPLEMENT_ABSTRACT_CLASS(TCounter163, "TDynDevModel")
SKEMORA_IMPLEMENT_ABSTRACT_CLASS(TUpDown, "TDynDevModel")
SKEMORA_IMPLEMENT_ABSTRACT_CLASS(T393, "TDynDevModel")
SKEMORA_IMPLEMENT_ABSTRACT_CLASS(T7473, "TDynDevModel")
SKEMORA_IMPLEMENT_ABSTRACT_CLASS(T74113, "TDynDevModel")
SKEMORA_IMPLEMENT_ABSTRACT_CLASS(TJKFFLS, "TDynDevModel")
SKEMORA_IMPLEMENT_ABSTRACT_CLASS(T7497, "TDynDevModel")

namespace {

// CLR and LOAD of the 74160-74163 and LOAD, ENT and ENP of the 74169 are active low (inverted
// pins); the clocks are dynamic. The JK flip-flops' R and S are active low by their algorithms.
#define ZX_COUNTER_PINS "CLR@i LOAD@i ENT ENP CK@d A B C D CARRY@o QA@o QB@o QC@o QD@o"
constexpr DigitalDeviceRow kCounterRows[] = {
    {147, "Counter160", "4-bit Binary Counter 160", ZX_COUNTER_PINS},
    {6, "Counter161", "4-bit Binary Counter 161", ZX_COUNTER_PINS},
    {148, "Counter162", "4-bit Binary Counter 162", ZX_COUNTER_PINS},
    {40, "Counter163", "4-bit Binary Counter 163", ZX_COUNTER_PINS},
    {2, "UpDown", "Up/Down binary counter (169)",
     "LOAD@i UD ENT@i ENP@i CK@d A B C D CARRY@o QA@o QB@o QC@o QD@o"},
    {46, "Counter 393", "4-Bit Binary Counter 393", "CK@d CLR CT0@o CT1@o CT2@o CT3@o"},
    {100, "JKFF 7473", "JK Flip Flop 7473", "J Ck@d K R Q@o Q'@o"},
    {103, "JKFF 74113", "JK Flip Flop 74113", "S J Clk@d K Q@o Q'@o"},
    {48, "JKFF LS", "JK Flip Flop LS (inverted clock)", "Clk@d R S J K Q@o Q'@o"},
};
#undef ZX_COUNTER_PINS

constexpr std::string_view kCounterInputs[] = {"CLR", "LOAD", "ENT", "ENP", "CK", "A", "B", "C"};
// Shared by the 74160 group and the 74169: D at 0, the carry at 1 and QA to QD at 2 to 5. D is the
// fourth data bit, after A, B and C in the input tables.
constexpr std::string_view kCounterRest[] = {"D", "CARRY", "QA", "QB", "QC", "QD"};
constexpr std::string_view kUpDownInputs[] = {"LOAD", "UD", "ENT", "ENP", "CK", "A", "B", "C"};
constexpr std::string_view k393Names[] = {"CK", "CT0", "CT1", "CT2", "CT3", "CLR"};
constexpr std::string_view k7473Names[] = {"J", "Ck", "K", "R", "Q", "Q'"};
constexpr std::string_view k74113Names[] = {"S", "J", "Clk", "K", "Q", "Q'"};
// The first five names are required, while R and S at the end may be missing.
constexpr std::string_view kLsNames[] = {"Clk", "J", "K", "Q", "Q'", "R", "S"};
constexpr std::string_view kLsSecond[] = {"S2", "J2", "K2", "Q2", "Q2'"};
// Used both for the device entry and for evaluation, so a changed order affects the input and
// output split there as well as the pin positions here.
constexpr std::string_view k7497Names[] = {"A",    "B",      "C",       "D",     "Clock",
                                           "Casc", "INH IN", "ST",      "CLEAR", "Set",
                                           "Out",  "Out'",   "INH OUT", "15"};

constexpr std::string_view k160Missing = "One or more pins on 74160 are not defined.";
constexpr std::string_view k161Missing = "One or more pins on 74161 are not defined.";
constexpr std::string_view k162Missing = "One or more pins on 74162 are not defined.";
constexpr std::string_view k163Missing = "One or more pins on 74163 are not defined.";
constexpr std::string_view k169Missing = "One or more pins on 74169 are not defined.";
constexpr std::string_view k393Missing = "One or more pins on 74393 are not defined.";
constexpr std::string_view k7473Missing = "One or more pins on 7473 are not defined.";
constexpr std::string_view k74113Missing = "One or more pins on 74113 are not defined.";
constexpr std::string_view k7497Missing = "One or more pins on 7497 are not defined.";
constexpr std::string_view kLsMissing = "One or more pins on this LS JK Flip Flop are not defined.";


// The raw input levels as a number, first pin bit 0; -1 when one is neither 0 nor 1.
std::int32_t InputWord(std::span<TModelPin* const> pins) {
  std::int32_t word = 0;
  for (std::size_t k = 0; k < pins.size(); ++k) {
    if (!Known(pins[k]->logicLevel)) return -1;
    word |= pins[k]->logicLevel << k;
  }
  return word;
}

// The stored levels as a number; -1 when one is neither 0 nor 1.
std::int32_t StoredWord(std::span<TModelPin* const> pins) {
  std::int32_t word = 0;
  for (std::size_t k = 0; k < pins.size(); ++k) {
    if (!Known(pins[k]->storedLevel)) return -1;
    word |= pins[k]->storedLevel << k;
  }
  return word;
}

// The word from the bus is used only if each pin is at 0 or 1; otherwise the result is -1.
std::int32_t CurrentWord(std::span<TModelPin* const> pins) {
  const std::int64_t word = TDevModel::ReadBusCurrent(pins);
  for (const TModelPin* pin : pins)
    if (!Known(pin->currentLevel)) return -1;
  return static_cast<std::int32_t>(word);
}

void Drive(TModelPin& pin, std::int32_t level, std::int32_t strength) {
  pin.outputLevel = level;
  pin.outputStrength = strength;
}

}  // namespace

std::span<const DigitalDeviceRow> CounterDeviceRows() { return kCounterRows; }

// Builds the entry from the name table: positions 0 to 9 are inputs, 10 to 13 outputs, and
// position 4 is the clock.
DigitalDeviceEntry RateMultiplierEntry() {
  DigitalDeviceEntry entry;
  entry.classID = 120;
  entry.shortTitle = "Binary Rate Multiplier 7497";
  entry.longTitle = "Binary Rate Multiplier 7497";
  for (std::size_t i = 0; i < std::size(k7497Names); ++i) {
    DigitalDevicePin pin;
    pin.name = std::string(k7497Names[i]);
    pin.direction = i >= 10 ? 1 : 0;
    pin.dynamic = i == 4;
    entry.pins.push_back(pin);
  }
  return entry;
}

// ---- 74160 to 74163 --------------------------------------------------------------------------

void TSyncCounter::Reset(CCktDoc* doc, QPainter* dc, bool noQueue) {
  TDynDevModel::Reset(doc, dc, noQueue);
  const NamedPins& rest = FindModelPins(kCounterRest);
  if (!rest.complete) return;
  for (std::size_t i = 0; i < 5; ++i) {
    pendingLevel[i] = rest[1 + i]->currentLevel;
    pendingStrength[i] = rest[1 + i]->currentStrength;
  }
}

// One step for the 74160 to 74163, which differ in their highest count and in whether the clear
// waits for the clock. The new state goes to the pending arrays first and reaches the pins at the
// end, so a pass without an edge drives the former levels again.
void TSyncCounter::Count(CCktDoc* doc, std::int32_t terminal, bool synchronousClear,
                         std::string_view missing) {
  const NamedPins& inputs = FindModelPins(kCounterInputs);
  const NamedPins& rest = FindModelPins(kCounterRest);
  if (!inputs.complete || !rest.complete) {
    ReportMissingPins(missing);
    return;
  }
  const std::span<TModelPin* const> q = rest.Slice(2, 4);
  TModelPin* const data[] = {inputs[5], inputs[6], inputs[7], rest[0]};
  // Counting goes on from the current levels, while count starts from the stored ones and is
  // replaced when this pass loads or counts.
  const std::int32_t present = CurrentWord(q);
  std::int32_t count = StoredWord(q);
  // CLR and LOAD are inverted pins, so 1 means active for both.
  const std::int32_t clr = ReadInput(*inputs[0]), load = ReadInput(*inputs[1]);
  const std::int32_t ent = ReadInput(*inputs[2]), enp = ReadInput(*inputs[3]);
  TModelPin& ck = *inputs[4];
  const std::int64_t now = Now(doc);
  const bool afterReset = now > runStartTime;
  // The clear pin is handed to the check only when the clear is asynchronous.
  const TimingCheck check =
      CheckTimingInputs(ck, false, lastClockEdge, now, lastDataChange, lastClockChange,
                        synchronousClear ? nullptr : inputs[0]);
  const bool edge = check.activeEdge;
  bool unknown = false;
  auto pend = [&](std::int32_t word) {
    for (std::size_t k = 0; k < 4; ++k) {
      // Bit k goes to output k: 5 sets QA and QC and clears QB and QD.
      pendingLevel[1 + k] = word < 0 ? word : (word >> k) & 1;
      pendingStrength[1 + k] = 3;
    }
  };
  // Loading and counting, once the clear and the unknowns are decided.
  auto loadOrCount = [&] {
    if (load == 1) {
      // Loading takes priority over counting, and without an edge it leaves the pending state
      // alone.
      if (!edge) return;
      for (std::size_t k = 0; k < 4; ++k) {
        // The levels are copied one by one, so an undefined data input affects its own output
        // only. The word for the carry then becomes -1, which matches no terminal count.
        pendingLevel[1 + k] = data[k]->logicLevel;
        pendingStrength[1 + k] = 3;
      }
      count = InputWord(data);
    } else if (load == 0 && edge && ent == 1 && enp == 1) {
      if (present < 0) {
        // An unknown present count is passed over until time has moved past the start of the run.
        unknown = unknown || afterReset;
      } else {
        // With terminal 9, a present count of 8 gives 9 and a present 9 gives 0; with 15, the step
        // to 0 comes after 15.
        count = present + 1 > terminal ? 0 : present + 1;
        pend(count);
      }
    }
  };
  const bool controlsKnown = Known(clr) && Known(ent) && Known(enp) && Known(ck.logicLevel);
  // An asynchronous clear is tested first, so it works without an edge and in spite of a timing
  // conflict or other undefined controls.
  if (!synchronousClear) {
    if (clr == 1)
      pend(0);
    else if (ConflictAfter(check) || !controlsKnown)
      unknown = true;
    else
      loadOrCount();
  } else if (ConflictAfter(check)) {
    unknown = true;
  } else if (clr == 1 && edge) {
    pend(0);
  } else if (!Known(clr)) {
    unknown = true;
  } else if (!Known(ent) || !Known(enp) || !Known(ck.logicLevel)) {
    unknown = true;
  } else {
    loadOrCount();
  }
  // The carry is high when ENT is high and the count stands at the terminal value. For the 74160,
  // an edge from 8 to 9 raises it in the same pass, and the next edge to 0 drops it.
  pendingLevel[0] = ent == 1 && count == terminal ? 1 : unknown ? -1 : 0;
  pendingStrength[0] = 3;
  // At the start of the run an unknown state reaches just the carry, and the Q outputs keep their
  // pending levels.
  if (unknown && afterReset)
    for (std::size_t k = 0; k < 4; ++k) pendingLevel[1 + k] = -1, pendingStrength[1 + k] = 3;
  for (std::size_t i = 0; i < 5; ++i) Drive(*rest[1 + i], pendingLevel[i], pendingStrength[i]);
  // An edge is recorded only if the controls and the clock level are known. This comes after the
  // check, which compares with the previous edge.
  if (edge && controlsKnown) lastClockEdge = now;
  LatchInputs();
  UpdateOutputs(doc);
}

// The 74160 and 74162 count up to 9, the 74161 and 74163 up to 15. The first two of the four clear
// at once, the last two on the clock edge.
void TCounter160::Evaluate(CCktDoc* doc, QPainter*) { Count(doc, 9, false, k160Missing); }
void TCounter161::Evaluate(CCktDoc* doc, QPainter*) { Count(doc, 15, false, k161Missing); }
void TCounter162::Evaluate(CCktDoc* doc, QPainter*) { Count(doc, 9, true, k162Missing); }
void TCounter163::Evaluate(CCktDoc* doc, QPainter*) { Count(doc, 15, true, k163Missing); }

// ---- 74169 -----------------------------------------------------------------------------------

void TUpDown::Evaluate(CCktDoc* doc, QPainter*) {
  const NamedPins& inputs = FindModelPins(kUpDownInputs);
  const NamedPins& rest = FindModelPins(kCounterRest);
  if (!inputs.complete || !rest.complete) {
    ReportMissingPins(k169Missing);
    return;
  }
  const std::span<TModelPin* const> q = rest.Slice(2, 4);
  TModelPin* const data[] = {inputs[5], inputs[6], inputs[7], rest[0]};
  TModelPin& carry = *rest[1];
  const std::int32_t present = CurrentWord(q);
  // LOAD is an inverted pin, so its read level is 1 while loading, and counting is the opposite of
  // it.
  const std::int32_t counting = LogicNot(ReadInput(*inputs[0]));
  const std::int32_t ud = ReadInput(*inputs[1]);
  const std::int32_t ent = ReadInput(*inputs[2]), enp = ReadInput(*inputs[3]);
  TModelPin& ck = *inputs[4];
  const std::int64_t now = Now(doc);
  const TimingCheck check =
      CheckTimingAll(ck, false, lastClockEdge, now, lastDataChange, lastClockChange);
  // Set after the check, which has already used the previous edge time.
  if (check.activeEdge) lastClockEdge = now;
  bool unknown = !Known(ck.logicLevel) || ConflictAfter(check);
  std::int32_t count = StoredWord(q);
  if (check.activeEdge) {
    if (!Known(counting)) {
      unknown = true;
    } else if (counting == 1) {
      // Undefined enables matter only while counting; a load does not depend on them.
      if (!Known(ent) || !Known(enp)) unknown = true;
    } else {
      for (std::size_t k = 0; k < 4; ++k) Drive(*q[k], data[k]->logicLevel, 3);
    }
    if (counting == 1 && ent == 1 && enp == 1) {
      if (!Known(ud)) {
        unknown = true;
      } else if (present < 0) {
        unknown = unknown || now > runStartTime;
      } else {
        // Adding 15 modulo 16 counts down without a negative value: 0 becomes 15 and 9 becomes 8.
        // Upwards, 15 becomes 0.
        count = ud == 1 ? (present + 1) % 16 : (present + 15) % 16;
        WriteBus(count, q);
      }
    }
  }
  if (count < 0) {
    carry.outputLevel = 0;
  } else {
    // The end of the range depends on the direction: 0 when counting down, 15 when counting up.
    const bool end = (ud == 0 && count == 0) || (ud == 1 && count == 15);
    // The carry is active low. It goes to 0 at the end of the range while counting with ENT
    // active, and is 1 otherwise.
    Drive(carry, counting == 1 && ent == 1 && end ? 0 : 1, 3);
  }
  // Comes last, so that it overrides whatever a load or a count has written.
  if (unknown) WriteBus(-1, q);
  LatchInputs();
  UpdateOutputs(doc);
}

// ---- 74393 -----------------------------------------------------------------------------------

void T393::Evaluate(CCktDoc* doc, QPainter*) {
  const NamedPins& pins = FindModelPins(k393Names);
  if (!pins.complete) {
    ReportMissingPins(k393Missing);
    return;
  }
  TModelPin& ck = *pins[0];
  const std::span<TModelPin* const> ct = pins.Slice(1, 4);
  const std::int32_t present = CurrentWord(ct);
  const std::int32_t clr = ReadInput(*pins[5]);
  const std::int64_t now = Now(doc);
  const bool afterReset = now > runStartTime;
  const TimingCheck check =
      CheckTimingInputs(ck, true, lastClockEdge, now, lastDataChange, lastClockChange);
  bool unknown = false;
  if (clr == 1) {
    WriteBus(0, ct);
  } else if (ConflictAfter(check) || !Known(clr) || !Known(ck.logicLevel)) {
    unknown = true;
  } else if (check.activeEdge) {
    if (present < 0)
      unknown = afterReset;
    else
      WriteBus((present + 1) % 16, ct);
  }
  // An edge is recorded even while the clear holds the count at 0, provided that the clear and
  // clock levels are known.
  if (check.activeEdge && Known(clr) && Known(ck.logicLevel)) lastClockEdge = now;
  // Until time has passed the start of the run, an unknown state leaves the outputs as they were.
  if (unknown && afterReset)
    for (TModelPin* pin : ct) Drive(*pin, -1, 3);
  LatchInputs();
  UpdateOutputs(doc);
}

// ---- JK flip-flops ---------------------------------------------------------------------------

namespace {

// One JK flip-flop on the falling clock: set and reset (read by the caller), then the edge.
// bothHigh: set and reset together drive Q' 1 as well.
void JKFlipFlop(TDynDevModel& model, std::int64_t now, std::int32_t set, std::int32_t reset,
                TModelPin& clock, TModelPin& jPin, TModelPin& kPin, TModelPin& q, TModelPin& qBar,
                bool bothHigh, bool& recordClock,
                const std::function<bool(const TimingCheck&)>& conflict) {
  // Starts from the stored state, and set and reset then decide what is driven.
  std::int32_t level = q.storedLevel, strength = q.storedStrength;
  ComputeSRNextState(set, reset, q.currentLevel, q.currentStrength, level, strength);
  Drive(q, level, strength);
  qBar.outputStrength = strength;
  // The clock matters only when set and reset are both inactive. An active or undefined one leaves
  // the result just computed in place.
  if (set == 0 && reset == 0) {
    const TimingCheck check =
        model.CheckTimingListed(clock, true, model.lastClockEdge, now, model.lastDataChange,
                                model.lastClockChange, &jPin, &kPin);
    // At the start of the run this test fails, so an edge may still act in spite of a conflict.
    if ((!Known(clock.logicLevel) || conflict(check)) && now > model.runStartTime) {
      Drive(q, -1, 3);
    } else if (check.activeEdge) {
      ComputeJKNextState(TDevModel::ReadInput(jPin), TDevModel::ReadInput(kPin), q.currentLevel,
                         q.currentStrength, level, strength);
      Drive(q, level, strength);
      // The flag is only ever raised here, so two flip-flops can share it. The caller records the
      // edge after both have run, since the second one's check still needs the previous time.
      recordClock = true;
    }
  }
  // Q' is the opposite of the final Q, so it is derived after the set, reset and clock steps. The
  // exception is both being active in a model that asks for two high outputs.
  if (bothHigh && set == 1 && reset == 1)
    qBar.outputLevel = 1;
  else
    Drive(qBar, LogicNot(q.outputLevel), 3);
}

}  // namespace

void T7473::Evaluate(CCktDoc* doc, QPainter*) {
  const NamedPins& pins = FindModelPins(k7473Names);
  if (!pins.complete) {
    ReportMissingPins(k7473Missing);
    return;
  }
  const std::int64_t now = Now(doc);
  bool record = false;
  // This part has no set pin, so set is passed as inactive. R is active low and inverted here, so
  // 1 means reset.
  JKFlipFlop(*this, now, 0, LogicNot(pins[3]->logicLevel), *pins[1], *pins[0], *pins[2], *pins[4],
             *pins[5], false, record, [this](const TimingCheck& c) { return ConflictAfter(c); });
  if (record) lastClockEdge = now;
  LatchInputs();
  UpdateOutputs(doc);
}

void T74113::Evaluate(CCktDoc* doc, QPainter*) {
  const NamedPins& pins = FindModelPins(k74113Names);
  if (!pins.complete) {
    ReportMissingPins(k74113Missing);
    return;
  }
  const std::int64_t now = Now(doc);
  bool record = false;
  // The reverse of the 7473: S is read active low and the missing reset is passed as inactive.
  JKFlipFlop(*this, now, LogicNot(pins[0]->logicLevel), 0, *pins[2], *pins[1], *pins[3], *pins[4],
             *pins[5], false, record, [this](const TimingCheck& c) { return ConflictAfter(c); });
  if (record) lastClockEdge = now;
  LatchInputs();
  UpdateOutputs(doc);
}

void TJKFFLS::Evaluate(CCktDoc* doc, QPainter*) {
  const NamedPins& pins = FindModelPins(kLsNames);
  for (std::size_t i = 0; i < 5; ++i)
    if (!pins[i]) {
      ReportMissingPins(kLsMissing);
      return;
    }
  const std::int64_t now = Now(doc);
  // A part without R or S behaves as if that input were inactive.
  const std::int32_t reset = pins[5] ? LogicNot(pins[5]->logicLevel) : 0;
  const std::int32_t set = pins[6] ? LogicNot(pins[6]->logicLevel) : 0;
  auto conflict = [this](const TimingCheck& c) { return ConflictAfter(c); };
  bool record = false;
  JKFlipFlop(*this, now, set, reset, *pins[0], *pins[1], *pins[2], *pins[3], *pins[4], true, record,
             conflict);
  const NamedPins& second = FindModelPins(kLsSecond);
  // The second flip-flop is optional and runs only if all five of its pins exist. It shares the
  // clock and reset with the first but has its own set.
  if (second.complete)
    JKFlipFlop(*this, now, LogicNot(second[0]->logicLevel), reset, *pins[0], *second[1], *second[2],
               *second[3], *second[4], true, record, conflict);
  if (record) lastClockEdge = now;
  LatchInputs();
  UpdateOutputs(doc);
}

// ---- 7497 ------------------------------------------------------------------------------------

void T7497::Reset(CCktDoc* doc, QPainter* dc, bool noQueue) {
  TDynDevModel::Reset(doc, dc, noQueue);
  lastClockEdge = lastDataChange = -4000;
  runStartTime = Now(doc);
  accumulator = 0.5f;
  outputLevel = 0;
  phase = -1;
  pulse = false;
}

// Spreads a number of output pulses given by inputs A to D over a cycle of clock phases. The edge
// steps come first, and clear, set, strobe and cascade then override the pins in that order. The
// outputLevel field remembers the pulse apart from the pins, so that it can be restored when an
// override ends.
void T7497::Evaluate(CCktDoc* doc, QPainter*) {
  const NamedPins& pins = FindModelPins(k7497Names);
  if (!pins.complete) {
    ReportMissingPins(k7497Missing);
    return;
  }
  int ones = 0, zeros = 0, others = 0;
  CountInputLevels(ones, zeros, others);
  auto raw = [&](std::size_t i) { return pins[i]->logicLevel; };
  const std::int32_t d = raw(3), casc = raw(5), inhibit = raw(6), st = raw(7), clear = raw(8),
                     set = raw(9);
  TModelPin& clock = *pins[4];
  TModelPin& out = *pins[10];
  TModelPin& outBar = *pins[11];
  TModelPin& inhibitOut = *pins[12];
  TModelPin& fifteen = *pins[13];
  const std::int32_t word = InputWord(pins.Slice(0, 4));
  bool unknown = word < 0;
  // A counts 1, B 2, C 4 and D 8, so A and D high give rate 9. An undefined input gives rate 0 and
  // makes the outputs unknown below.
  rate = word < 0 ? 0 : word;
  // Clear together with D selects a pulse on each falling clock edge that is not inhibited,
  // instead of holding the output low.
  if (d == 1 && clear == 1) rate = 16;
  const std::int64_t now = Now(doc);
  const TimingCheck check =
      CheckTimingAll(clock, true, lastClockEdge, now, lastDataChange, lastClockChange);
  if (check.activeEdge) lastClockEdge = now;
  if (clear == 1 && d == 0) phase = 0, accumulator = 0.5f;
  if (ConflictAfter(check)) unknown = true;
  auto low = [&] { out.outputLevel = 0, outBar.outputLevel = 1; };
  // A pulse starts on the falling clock edge and ends on the rising one, so it lasts for the low
  // part of the clock.
  if (clock.logicLevel == 1 && clock.previousInputLevel == 0) {
    if (pulse) low(), outputLevel = 0;
    pulse = false;
  }
  if (clock.logicLevel == 0 && clock.previousInputLevel == 1 && inhibit == 0) {
    if (rate > 0) {
      // Each edge adds rate/15, and a pulse is put out when the sum reaches 1. At rate 8 from 0.5,
      // the first sum is about 1.03 and gives a pulse with 0.03 kept, the second is 0.57 and gives
      // none. Fifteen such edges add up to 8.5 and give 8 pulses.
      const float x = rate >= 16 ? 1.0f : static_cast<float>(rate) * 0.06666667f + accumulator;
      wholePart = static_cast<std::int32_t>(x);
      accumulator = x - static_cast<float>(wholePart);
      if (x >= 1.0f) {
        pulse = true;
        out.outputLevel = 1, outBar.outputLevel = 0, outputLevel = 1;
      } else {
        low();
      }
    }
    // Runs from 0 to 15 and round again. Inhibited edges skip this step, so they do not advance
    // the phase.
    phase = phase == 15 ? 0 : phase + 1;
  }
  if (phase == 15) {
    fifteen.outputLevel = 1;
    // Below rate 16, phase 15 has no pulse, and the accumulator returns to 0.5 so that the next
    // cycle repeats the same pattern.
    if (rate < 16) low(), outputLevel = 0, accumulator = 0.5f;
  } else {
    fifteen.outputLevel = 0;
  }
  // In phase 14, and in phase 15 while inhibited, neither branch applies and the output keeps its
  // level.
  if (phase == 15 && inhibit == 0)
    inhibitOut.outputLevel = 0;
  else if (phase < 14)
    inhibitOut.outputLevel = 1;
  if (clear == 1) {
    inhibitOut.outputLevel = 1, fifteen.outputLevel = 0, phase = 0, accumulator = 0.5f;
    if (d == 0) low();
  }
  // Placed after clear, so set wins when both are active.
  if (set == 1) inhibitOut.outputLevel = 0, fifteen.outputLevel = 1, low();
  if (st == 1) low();
  // Forces Out alone and leaves Out' as the earlier steps set it.
  if (casc == 1) out.outputLevel = 1;
  // When the strobe goes from 1 to 0, the outputs return to the remembered pulse level, which is 0
  // or 1, so its opposite is 1 minus it.
  if (st == 0 && pins[7]->previousInputLevel == 1)
    out.outputLevel = outputLevel, outBar.outputLevel = 1 - outputLevel;
  if (casc == 0 && pins[5]->previousInputLevel == 1) out.outputLevel = outputLevel;
  // Done last, so that one undefined input or a timing conflict makes the four outputs unknown
  // whatever the steps above wrote.
  for (TModelPin* pin : pins.Slice(10, 4)) {
    if (others > 0 || unknown) pin->outputLevel = -1;
    pin->outputStrength = 3;
  }
  LatchInputs();
  UpdateOutputs(doc);
}

}  // namespace skemora
