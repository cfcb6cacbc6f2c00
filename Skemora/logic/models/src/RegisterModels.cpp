/*
 * Evaluates clocked registers and transparent latches of the simulated circuit: it finds pins by
 * name, checks timing, updates stored levels and drives the outputs. The number of bits comes from
 * the unbroken run of numbered pins, and a model with too few pins reports that and returns before
 * changing anything. Times of the last clock edge and data change are kept between evaluations, so
 * the new edge time is stored only after the timing check has used the old one. Q pins hold their
 * own state through their output level, except in TDLat3S, whose outputs can be switched off and
 * which therefore keeps a separate copy.
 */
#include "skemora/RegisterModels.h"

#include <map>
#include <string>

#include "skemora/CCktDoc.h"
#include "skemora/FlipFlopModels.h"
#include "skemora/LogicLevels.h"
#include "skemora/PinEdges.h"
#include "skemora/TModelPin.h"

namespace skemora {

SKEMORA_IMPLEMENT_ABSTRACT_CLASS(TDFF4, "TDynDevModel")
SKEMORA_IMPLEMENT_ABSTRACT_CLASS(T7475, "TDynDevModel")
SKEMORA_IMPLEMENT_ABSTRACT_CLASS(T7477, "T7475")
SKEMORA_IMPLEMENT_ABSTRACT_CLASS(TDLat3S, "TDynDevModel")
SKEMORA_IMPLEMENT_ABSTRACT_CLASS(TDFF3S, "TDLat3S")
SKEMORA_IMPLEMENT_ABSTRACT_CLASS(T468DFF, "TDynDevModel")

namespace {

// Change time given to a bit whose data has not changed yet. At time 0 such a bit counts as 4000
// ticks old, so a setup time of up to 4000 ticks is met.
constexpr std::int64_t kBitRestTicks = -4000;
constexpr int kMostBits = 64;

// The names prefix + k + suffix for k = 1 .. kMostBits, a table that lives as long as the
// program (the named-pin look-up keys on its address).
std::span<const std::string_view> Numbered(const std::string& prefix, const std::string& suffix) {
  struct Table {
    std::vector<std::string> names;
    std::vector<std::string_view> views;
  };
  // Map nodes stay in place when later keys are added, so spans handed out earlier remain valid.
  // The "%" keeps prefix and suffix apart in the key: "Q" alone is stored under "Q%", "Q" with "'"
  // under "Q%'".
  static std::map<std::string, Table> tables;
  Table& table = tables[prefix + "%" + suffix];
  if (table.views.empty()) {
    // All names are built before the first view is taken, because a growing vector moves its
    // strings and would leave earlier views dangling.
    for (int k = 1; k <= kMostBits; ++k) table.names.push_back(prefix + std::to_string(k) + suffix);
    for (const std::string& name : table.names) table.views.push_back(name);
  }
  return table.views;
}

// How many pins of the list are found before the first that is not, no more than the model's
// pins.
std::size_t Run(const NamedPins& pins, const CDigitalModel& model) {
  // A gap ends the count: if D1, D2 and D4 are found but D3 is not, the result is 2 and D4 is
  // ignored.
  std::size_t n = 0;
  const auto most = static_cast<std::size_t>(model.GetModelPinCount());
  while (n < pins.pins.size() && n < most && pins[n]) ++n;
  return n;
}

// The order of the list is the order of preference, so with kClockNames a pin "Ck" wins over "C"
// and "Clk". The result is null if none was found.
TModelPin* FirstOf(std::span<TModelPin* const> pins) {
  for (TModelPin* pin : pins)
    if (pin) return pin;
  return nullptr;
}


void Drive(TModelPin& pin, std::int32_t level, std::int32_t strength) {
  pin.outputLevel = level;
  pin.outputStrength = strength;
}

constexpr std::string_view kClockNames[] = {"Ck", "C", "Clk"};
constexpr std::string_view kResetName[] = {"R"};
constexpr std::string_view kEnables[] = {"C1C2", "C3C4"};
constexpr std::string_view kClkEn[] = {"Clk", "En"};

}  // namespace

// ---- TDFF4 -----------------------------------------------------------------------------------

void TDFF4::Reset(CCktDoc* doc, QPainter* dc, bool noQueue) {
  TDynDevModel::Reset(doc, dc, noQueue);
  // Keeps the present size; the vector is empty until the first evaluation grows it to the number
  // of D pins.
  bitDataChange.assign(bitDataChange.size(), kBitRestTicks);
}

// The reset input is decided first, then the clock, and the complements are derived last from
// whatever Q ended up with. A bit that no branch drives keeps its output level, which is how the
// register stores.
void TDFF4::Evaluate(CCktDoc* doc, QPainter*) {
  TModelPin* reset = FindModelPins(kResetName)[0];
  TModelPin* clock = FirstOf(FindModelPins(kClockNames).pins);
  const NamedPins& d = FindModelPins(Numbered("D", ""));
  const NamedPins& q = FindModelPins(Numbered("Q", ""));
  const NamedPins& qBar = FindModelPins(Numbered("Q", "'"));
  const std::size_t bits = Run(d, *this);
  // Q may have more pins than D but not fewer, since the loops below index q up to the D count.
  // The Q' pins are optional and are tested bit by bit.
  if (!reset || !clock || bits == 0 || Run(q, *this) < bits) {
    ReportMissingPins(PinsNotDefined(*this));
    return;
  }
  if (bitDataChange.size() < bits) bitDataChange.resize(bits, kBitRestTicks);
  const std::int64_t now = Now(doc);
  // Stamped before the setup test and also during a reset, so data that changes at the same time
  // as the clock edge has age 0 there.
  for (std::size_t k = 0; k < bits; ++k)
    if (Changed(*d[k])) bitDataChange[k] = now;
  const std::int32_t r = ReadInput(*reset);
  // An active reset outranks the clock: no timing is checked and lastClockEdge does not move, so
  // an edge during reset loads nothing.
  if (r == 1) {
    for (std::size_t k = 0; k < bits; ++k) Drive(*q[k], 0, 3);
  } else if (r != 0) {
    // A reset level that is neither 0 nor 1 spoils the stored bits, but not at the run start time,
    // where Q keeps its initial level.
    if (now > runStartTime)
      for (std::size_t k = 0; k < bits; ++k) Drive(*q[k], -1, 3);
  } else {
    const TimingCheck check = CheckTimingInputs(*clock, false, lastClockEdge, now, lastDataChange,
                                                lastClockChange, reset);
    const bool conflict = GetDocument() && GetDocument()->m_runOptions.conflictAfterViolation;
    const bool after = now > runStartTime;
    for (std::size_t k = 0; k < bits; ++k) {
      // The check covers the whole device; here it is narrowed to the bits at fault. With a setup
      // time of 20, an edge at 100 and D2 last changed at 90, the age 10 is below 20 and bit 2
      // violates, while D1 changed at 50 is old enough.
      const bool setup = check.setup && now - bitDataChange[k] < GetSetupTicks();
      const bool hold =
          check.hold && (Changed(*d[k]) || Changed(*clock)) && now - lastClockEdge < GetHoldTicks();
      const bool violation = conflict && (setup || hold || check.maxFrequency);
      // A negative clock level or a violation is tested before the edge, so a bad edge stores -1
      // instead of the data.
      if ((clock->logicLevel < 0 || violation) && after)
        Drive(*q[k], -1, 3);
      else if (check.activeEdge && after)
        Drive(*q[k], d[k]->logicLevel, 3);
    }
    // Must follow the loop, because the hold test measures from the previous edge.
    if (check.activeEdge && after) lastClockEdge = now;
  }
  for (std::size_t k = 0; k < bits; ++k)
    if (k < qBar.pins.size() && qBar[k])
      Drive(*qBar[k], LogicNot(q[k]->outputLevel), q[k]->outputStrength);
  LatchInputs();
  UpdateOutputs(doc);
}

// ---- T7475, T7477 ----------------------------------------------------------------------------

void T7475::Reset(CCktDoc* doc, QPainter* dc, bool noQueue) {
  TDynDevModel::Reset(doc, dc, noQueue);
  for (int p = 0; p < 2; ++p) enableChange[p] = closingEdge[p] = dataChange[p] = kTimingRestTicks;
}

// Four latches in two pairs, where p selects the enable pin and the pair's own timing state. While
// the enable is 0 nothing is driven, so Q keeps the level it had when the latch closed.
void T7475::Evaluate(CCktDoc* doc, QPainter*) {
  const NamedPins& enables = FindModelPins(kEnables);
  const NamedPins& d = FindModelPins(Numbered("D", ""));
  const NamedPins& q = FindModelPins(Numbered("Q", ""));
  const NamedPins& qBar = FindModelPins(Numbered("Q", "'"));
  const bool complements = HasComplements();
  bool found = enables.complete && Run(d, *this) >= 4 && Run(q, *this) >= 4;
  // Q' pins are required only if HasComplements says so; otherwise qBar is not indexed at all.
  if (complements) found = found && Run(qBar, *this) >= 4;
  if (!found) {
    ReportMissingPins(PinsNotDefined(*this));
    return;
  }
  const std::int64_t now = Now(doc);
  const CCktDoc* own = GetDocument();
  const bool conflict = own && own->m_runOptions.conflictAfterViolation;
  for (int p = 0; p < 2; ++p) {
    const TModelPin& enable = *enables[static_cast<std::size_t>(p)];
    // The bounds are 0 and 2 for the first pair, 3 and 5 for the second, so the pairs are checked
    // apart and a violation in one leaves the other alone.
    const TimingCheck check = CheckTimingRange(enable, 3 * p, 3 * p + 2, closingEdge[p], now,
                                               dataChange[p], enableChange[p]);
    if (check.activeEdge) closingEdge[p] = now;
    // Pair p owns bits 2p and 2p + 1: C1C2 serves D1 and D2, C3C4 serves D3 and D4.
    for (std::size_t k = 2 * static_cast<std::size_t>(p); k < 2 * static_cast<std::size_t>(p) + 2;
         ++k) {
      TModelPin* qBarK = complements ? qBar[k] : nullptr;
      if ((conflict && check.Any()) || enable.logicLevel < 0) {
        Drive(*q[k], -1, 3);
        if (qBarK) Drive(*qBarK, -1, 3);
      } else if (enable.logicLevel == 1) {
        const std::int32_t data = ReadInput(*d[k]);
        Drive(*q[k], data, 3);
        if (qBarK) Drive(*qBarK, LogicNot(data), 3);
      }
    }
  }
  LatchInputs();
  UpdateOutputs(doc);
}

// ---- TDLat3S, TDFF3S -------------------------------------------------------------------------

void TDLat3S::Reset(CCktDoc* doc, QPainter* dc, bool noQueue) {
  TDynDevModel::Reset(doc, dc, noQueue);
  const NamedPins& q = FindModelPins(Numbered("Q", ""));
  const std::size_t bits = Run(q, *this);
  latched.resize(bits);
  // Storage starts from the levels present on the Q pins, so an enabled output shows that level
  // until the first load.
  for (std::size_t k = 0; k < bits; ++k) latched[k] = q[k]->currentLevel;
  bitDataChange.assign(bits, kBitRestTicks);
}

// Serves as latch or flip-flop depending on EdgeTriggered(). Storage is updated whatever the
// enable says, so data loaded while the outputs are off appears once En returns to 1.
void TDLat3S::Evaluate(CCktDoc* doc, QPainter*) {
  const NamedPins& control = FindModelPins(kClkEn);
  const NamedPins& d = FindModelPins(Numbered("D", ""));
  const NamedPins& q = FindModelPins(Numbered("Q", ""));
  const std::size_t bits = std::min(Run(d, *this), Run(q, *this));
  if (!control.complete || bits == 0) {
    ReportMissingPins(PinsNotDefined(*this));
    return;
  }
  // Bits that Reset did not count start at -1.
  if (latched.size() < bits) latched.resize(bits, -1);
  if (bitDataChange.size() < bits) bitDataChange.resize(bits, kBitRestTicks);
  TModelPin& clk = *control[0];
  const std::int32_t en = ReadInput(*control[1]);
  const std::int64_t now = Now(doc);
  const bool edgeTriggered = EdgeTriggered();
  const TimingCheck check = CheckTimingInputs(clk, !edgeTriggered, lastClockEdge, now,
                                              lastDataChange, lastClockChange, control[1]);
  const CCktDoc* own = GetDocument();
  const bool conflict = own && own->m_runOptions.conflictAfterViolation;
  const bool after = now > runStartTime;
  // For the latch the reference for hold time is the clock falling from 1 to 0, the moment the
  // data is captured.
  const bool closing = clk.logicLevel == 0 && clk.previousInputLevel == 1;
  for (std::size_t k = 0; k < bits; ++k) {
    const bool changed = Changed(*d[k]);
    if (changed) bitDataChange[k] = now;
    const bool setup = check.setup && now - bitDataChange[k] < GetSetupTicks();
    const bool hold = check.hold && changed && now - lastClockEdge < GetHoldTicks();
    const bool violation = conflict && (setup || hold);
    if (edgeTriggered) {
      // At the run start time a negative clock does not wipe the level seeded by Reset.
      if ((clk.logicLevel < 0 || violation) && after)
        latched[k] = -1;
      else if (check.activeEdge)
        latched[k] = d[k]->logicLevel;
    } else if (clk.logicLevel < 0 || violation) {
      latched[k] = -1;
    } else if (clk.logicLevel == 1) {
      latched[k] = ReadInput(*d[k]);
    }
    TModelPin& out = *q[k];
    // A negative enable drives -1 at full strength 3, whereas 0 lowers the strength to 1;
    // latched[k] is untouched in both cases.
    if (en < 0)
      Drive(out, -1, 3);
    else if (en == 0)
      Drive(out, -1, 1);
    else
      SetOutput(out, latched[k], 3);
  }
  if (edgeTriggered ? check.activeEdge : closing) lastClockEdge = now;
  LatchInputs();
  UpdateOutputs(doc);
}

// ---- T468DFF ---------------------------------------------------------------------------------

void T468DFF::Reset(CCktDoc* doc, QPainter* dc, bool noQueue) {
  TDynDevModel::Reset(doc, dc, noQueue);
  bitDataChange.assign(Run(FindModelPins(Numbered("Q", "")), *this), kBitRestTicks);
}

// The register works only while En reads 1. Otherwise clock edges are ignored and Q and Qprime
// keep their last output.
void T468DFF::Evaluate(CCktDoc* doc, QPainter*) {
  const NamedPins& control = FindModelPins(kClkEn);
  const NamedPins& d = FindModelPins(Numbered("D", ""));
  const NamedPins& q = FindModelPins(Numbered("Q", ""));
  const NamedPins& qBar = FindModelPins(Numbered("Qprime", ""));
  const std::size_t bits = std::min(Run(d, *this), Run(q, *this));
  if (!control.complete || bits == 0) {
    ReportMissingPins(PinsNotDefined(*this));
    return;
  }
  if (bitDataChange.size() < bits) bitDataChange.resize(bits, kBitRestTicks);
  TModelPin& clock = *control[0];
  const std::int64_t now = Now(doc);
  // Done before the enable test, so data that changed while En was off still counts: changed at
  // 50, enabled at 51, clocked at 52, its age is 2.
  for (std::size_t k = 0; k < bits; ++k)
    if (Changed(*d[k])) bitDataChange[k] = now;
  if (ReadInput(*control[1]) == 1) {
    const TimingCheck check = CheckTimingInputs(clock, false, lastClockEdge, now, lastDataChange,
                                                lastClockChange, control[1]);
    const CCktDoc* own = GetDocument();
    const bool conflict = own && own->m_runOptions.conflictAfterViolation;
    const bool after = now > runStartTime;
    for (std::size_t k = 0; k < bits; ++k) {
      const bool setup = check.setup && now - bitDataChange[k] < GetSetupTicks();
      const bool hold =
          check.hold && (Changed(*d[k]) || Changed(clock)) && now - lastClockEdge < GetHoldTicks();
      const bool violation = conflict && (setup || hold || check.maxFrequency);
      if ((clock.logicLevel < 0 || violation) && after)
        Drive(*q[k], -1, 3);
      else if (check.activeEdge && after)
        Drive(*q[k], d[k]->logicLevel, 3);
    }
    if (check.activeEdge && after) lastClockEdge = now;
    // Runs after the Q loop because it copies the new output level and strength; bits without a
    // Qprime pin are skipped.
    for (std::size_t k = 0; k < bits; ++k)
      if (qBar[k]) Drive(*qBar[k], LogicNot(q[k]->outputLevel), q[k]->outputStrength);
  }
  LatchInputs();
  UpdateOutputs(doc);
}

}  // namespace skemora
