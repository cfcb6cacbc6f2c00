/*
 * Evaluates the two table and register parts of a PLD model: the PLA table, which maps input
 * columns to output columns row by row, and the macrocells, which keep a value between
 * evaluations. A macrocell reaches its pins through links, each with a used mark and a pin index,
 * and does nothing but show an error when its Q link gives no pin. Evaluate works out the cell's
 * value from the current pin levels; RememberClock and RememberOutput then record the levels that
 * the next evaluation compares with or reads.
 */
#include "skemora/PldMacrocells.h"

#include "platform/Messages.h"
#include "skemora/CDigitalModel.h"
#include "skemora/CMyObArray.h"
#include "skemora/LogicLevels.h"
#include "skemora/ModelContext.h"
#include "skemora/NextState.h"
#include "skemora/TModelPin.h"
#include "skemora/TPinName.h"

namespace skemora {

SKEMORA_IMPLEMENT_CLASS(TPLATable, "CObject")
SKEMORA_IMPLEMENT_CLASS(CFFValue, "CObject")
SKEMORA_IMPLEMENT_CLASS(TFFpla, "CElementInList")

namespace {

// From this file version the latch links are stored after the others.
constexpr int kLatchLinksVersion = 162;

std::int32_t PldMacrocellsKnown(std::int32_t level) { return level == 0 || level == 1 ? level : -1; }

}  // namespace

// TPLATable

void TPLATable::Clear() {
  rows = columns = inputs = 0;
  cells.clear();
}

// The cells lie row after row: with 5 columns, column 2 of row 3 is cell 17. Cells outside the
// table and values above 10 read as -1, which is also how a -1 stored by Set comes back, since it
// is kept as 65535.
std::int32_t TPLATable::Get(int column, int row, int columnCount) const {
  const long long index = column + static_cast<long long>(row) * columnCount;
  if (index < 0 || index >= static_cast<long long>(cells.size())) return -1;
  const std::uint16_t cell = cells[static_cast<std::size_t>(index)];
  return cell > 10 ? -1 : cell;
}

void TPLATable::Set(int column, int row, int columnCount, std::int32_t value) {
  const long long index = column + static_cast<long long>(row) * columnCount;
  if (index < 0) return;
  // The table grows as needed, and cells skipped on the way are 0, not -1.
  if (index >= static_cast<long long>(cells.size())) cells.resize(static_cast<std::size_t>(index) + 1);
  cells[static_cast<std::size_t>(index)] = static_cast<std::uint16_t>(value);
}

void TPLATable::Serialize(platform::Archive& ar) {
  if (ar.IsStoring()) {
    ar.WriteCount(static_cast<std::uint32_t>(cells.size()));
    for (std::uint16_t cell : cells) ar.WriteWord(cell);
    ar.WriteLong(inputs);
    ar.WriteLong(rows);
    ar.WriteLong(columns);
    for (std::int32_t r : reserved) ar.WriteLong(r);
    return;
  }
  // Everything is read into locals first, so a read that throws leaves the table as it was.
  const std::uint32_t count = ar.ReadCount(2);
  std::vector<std::uint16_t> read(count);
  for (std::uint16_t& cell : read) cell = ar.ReadWord();
  const std::int32_t readInputs = ar.ReadLong();
  const std::int32_t readRows = ar.ReadLong();
  const std::int32_t readColumns = ar.ReadLong();
  std::array<std::int32_t, 50> readReserved{};
  for (std::int32_t& r : readReserved) r = ar.ReadLong();
  cells = std::move(read);
  inputs = readInputs;
  rows = readRows;
  columns = readColumns;
  reserved = readReserved;
}

// The first matching row drives the outputs and ends the search; when no row matches, the outputs
// keep what they had. False is returned only when a column has no signal name, and then before any
// pin has been changed.
bool TPLATable::Evaluate(const CDigitalModel& model, const CMyObArray& signalNames) const {
  std::vector<TModelPin*> pins(static_cast<std::size_t>(columns > 0 ? columns : 0));
  for (int c = 0; c < columns; ++c) {
    const auto* signal = dynamic_cast<const TPinName*>(signalNames.GetElement(c));
    if (!signal) {
      platform::Alert(kPlaNotLoaded);
      return false;
    }
    pins[static_cast<std::size_t>(c)] = model.GetLogicPin(signal->index);
  }
  for (int r = 0; r < rows; ++r) {
    bool mismatch = false;
    bool decided = false;
    bool uncertain = false;
    for (int c = 0; c < inputs && c < columns && !mismatch; ++c) {
      const std::int32_t cell = Get(c, r, columns);
      // A -1 cell accepts any level, even an unknown one. A row of 1 and -1 matches the inputs 1
      // and 0.
      if (cell == -1) {
        decided = true;
        continue;
      }
      // A value other than -1, 0 and 1 in an input column rules the row out.
      if (cell != 0 && cell != 1) {
        mismatch = true;
        continue;
      }
      const TModelPin* pin = pins[static_cast<std::size_t>(c)];
      const std::int32_t level = pin ? PldMacrocellsKnown(pin->logicLevel) : -1;
      decided = true;
      // An unknown level might match, so the row stays in play unless another input contradicts
      // it. If it is taken, its outputs become unknown and later rows are not tried.
      if (level < 0)
        uncertain = true;
      else if (level != cell)
        mismatch = true;
    }
    // The second test skips rows in which no input was compared, as in a table without input
    // columns.
    if (mismatch || !decided) continue;
    for (int c = inputs; c < columns; ++c) {
      TModelPin* pin = pins[static_cast<std::size_t>(c)];
      if (!pin) continue;
      // An output cell other than 1, including -1, drives 0.
      pin->outputLevel = uncertain ? -1 : Get(c, r, columns) == 1 ? 1 : 0;
      pin->outputStrength = 3;
    }
    break;
  }
  return true;
}

// CFFValue

void CFFValue::Serialize(platform::Archive& ar) {
  if (ar.IsStoring()) {
    ar.WriteLong(used);
    ar.WriteLong(pinIndex);
  } else {
    used = ar.ReadLong();
    pinIndex = ar.ReadLong();
  }
}

// TFFpla

namespace {

struct ExtensionLink {
  const char* extension;
  TFFpla::Link link;
};

// Several extensions lead to the same link, and they are compared exactly, letter case included. Q
// has no entry, so its link cannot be set by extension.
constexpr ExtensionLink kExtensions[] = {
    {"AP", TFFpla::AP},     {"IOAP", TFFpla::AP},   {"PR", TFFpla::AP},    {"SETF", TFFpla::AP},
    {"AR", TFFpla::AR},     {"IOAR", TFFpla::AR},   {"RE", TFFpla::AR},    {"RSTF", TFFpla::AR},
    {"SP", TFFpla::SP},     {"IOSP", TFFpla::SP},   {"SR", TFFpla::SR},    {"IOSR", TFFpla::SR},
    {"CLK", TFFpla::CLK},   {"CK", TFFpla::CLK},    {"IOCK", TFFpla::CLK}, {"CKMUX", TFFpla::CLK},
    {"CLKF", TFFpla::CLK},  {"CE", TFFpla::CE},     {"D", TFFpla::D},      {"DFB", TFFpla::D},
    {"J", TFFpla::J},       {"K", TFFpla::K},       {"R", TFFpla::R},      {"S", TFFpla::S},
    {"T", TFFpla::T},       {"TFB", TFFpla::T},     {"T1", TFFpla::T1},    {"T2", TFFpla::T2},
    {"OE", TFFpla::OE},     {"OEMUX", TFFpla::OE},  {"TRST", TFFpla::OE},  {"CMBF", TFFpla::CMBF},
    {"PRLD", TFFpla::PRLD}, {"L", TFFpla::L},       {"LQ", TFFpla::L},     {"IOL", TFFpla::L},
    {"LFB", TFFpla::L},     {"LE", TFFpla::LE},     {"LEMUX", TFFpla::LE},
};

// Acting, not acting, or unknown (an input that would act at 1 reads unknown).
enum class Act { No, Yes, Maybe };

Act ActsAtOne(std::int32_t level) {
  if (level == 1) return Act::Yes;
  return level == 0 ? Act::No : Act::Maybe;
}

// One input that surely does not act settles the matter; otherwise both must surely act, or the
// answer is Maybe.
Act Both(Act a, Act b) {
  if (a == Act::No || b == Act::No) return Act::No;
  return a == Act::Yes && b == Act::Yes ? Act::Yes : Act::Maybe;
}

// The value after an input that acts (to target) or may act.
std::int32_t Apply(Act act, std::int32_t value, std::int32_t target) {
  if (act == Act::Yes) return target;
  // If the value is already the target, acting or not gives the same result, so it stays known: a
  // possible clear leaves 0 at 0 but turns 1 into -1.
  if (act == Act::Maybe && value != target) return -1;
  return value;
}

}  // namespace

TFFpla::TFFpla(const TFFpla& other)
    : CElementInList(other),
      owner(other.owner),
      links(other.links),
      name(other.name),
      spare(other.spare),
      value(other.value),
      strength(other.strength),
      reserved(other.reserved),
      latchMode(other.latchMode) {}

CElementInList* TFFpla::Clone() const {
  auto* copy = new TFFpla(*this);
  // A clone keeps the name and state but starts with default links, while the copy constructor
  // keeps them. Code that needs a working copy on the same pin indices has to use the constructor.
  copy->links = {};
  return copy;
}

// Links, owner and strength are not touched.
void TFFpla::Clear() {
  name.clear();
  spare = 0;
  value = 0;
  latchMode = 0;
}

CFFValue* TFFpla::FindLink(std::string_view extension) {
  for (const ExtensionLink& entry : kExtensions)
    if (extension == entry.extension) return &links[static_cast<std::size_t>(entry.link)];
  return nullptr;
}

// Marks the link as used but gives it no pin; LinkPinByExtension does the reverse. LinkPin needs
// both. An unlisted extension is ignored.
void TFFpla::LinkByExtension(std::string_view extension) {
  if (CFFValue* link = FindLink(extension)) link->used = 1;
}

void TFFpla::LinkPinByExtension(std::string_view extension, int pinIndex) {
  if (CFFValue* link = FindLink(extension)) link->pinIndex = pinIndex;
}

TModelPin* TFFpla::LinkPin(const CDigitalModel& model, Link link) const {
  const CFFValue& entry = links[static_cast<std::size_t>(link)];
  return entry.used ? model.GetLogicPin(entry.pinIndex) : nullptr;
}

void TFFpla::Evaluate(const CDigitalModel& model) {
  TModelPin* q = LinkPin(model, Q);
  if (!q) {
    platform::Alert(kPldCorrupt);
    return;
  }
  auto level = [&](Link link) {
    const TModelPin* pin = LinkPin(model, link);
    return pin ? PldMacrocellsKnown(pin->currentLevel) : -1;
  };
  auto has = [&](Link link) { return LinkPin(model, link) != nullptr; };
  q->outputStrength = 3;
  // The level on the Q pin, which toggling and the J-K and S-R steps start from. It can differ
  // from value, the cell's stored state, which clear or preset may just have changed.
  const std::int32_t present = PldMacrocellsKnown(q->currentLevel);

  if (const TModelPin* clock = LinkPin(model, CLK)) {
    // A cell without a CE pin is permanently enabled.
    const Act enabled = has(CE) ? ActsAtOne(level(CE)) : Act::Yes;
    const std::int32_t clk = PldMacrocellsKnown(clock->currentLevel);
    Act clocked;
    // A latch follows its inputs as long as the clock is 1. A flip-flop acts only when the clock
    // was not 1 before, so a clock going from 0 to 1 acts and one going from 0 to unknown may act.
    if (latchMode)
      clocked = ActsAtOne(clk);
    else if (clock->previousInputLevel == 1)
      clocked = Act::No;  // held high: no rising edge, whatever the level now
    else
      clocked = ActsAtOne(clk);
    const Act acts = Both(clocked, enabled);
    if (acts != Act::No) {
      // Without a data input the value is held. The steps below run in order and a later one
      // replaces an earlier result, so with both D and a J-K pair linked, the pair decides.
      std::int32_t next = value;
      if (has(D)) next = level(D);
      if (has(L) && (!has(LE) || level(LE) == 1)) next = level(L);
      if (has(T) && level(T) == 1) next = LogicNot(present);
      std::int32_t nextStrength = 3;
      if (has(J) && has(K)) {
        // next goes into the call as well as out of it, so it is set to the present level first.
        next = present;
        ComputeJKNextState(level(J), level(K), present, 3, next, nextStrength);
      }
      if (has(S) && has(R)) {
        next = present;
        ComputeSRNextState(level(S), level(R), present, 3, next, nextStrength);
      }
      if (has(SP) && has(SR)) {
        next = present;
        ComputeSRNextState(level(SP), level(SR), present, 3, next, nextStrength);
      }
      // If the clock or enable is unknown, the value survives only when the new one equals it: 0
      // with next 0 stays 0, and 0 with next 1 becomes -1.
      value = Apply(acts, value, PldMacrocellsKnown(next));
    }
  } else {
    // Without a clock the cell is combinational and passes on the level already in outputLevel,
    // such as one put there by TFactorNode::Assign, so the equations have to be evaluated first.
    value = PldMacrocellsKnown(q->outputLevel);
  }

  strength = 3;
  // Only a definite 0 on OE lowers the strength; an unknown level leaves it at 3.
  if (has(OE) && level(OE) == 0) strength = 1;
  // These three act whatever the clock does, and the last one that acts wins: with AP and AR both
  // 1 the value is 0, and with CMBF at 1 as well it is 1.
  if (has(AP)) value = Apply(ActsAtOne(level(AP)), value, 1);
  if (has(AR)) value = Apply(ActsAtOne(level(AR)), value, 0);
  if (has(CMBF)) value = Apply(ActsAtOne(level(CMBF)), value, 1);
  q->outputLevel = value;
  q->outputStrength = strength;
}

void TFFpla::Reset(const CDigitalModel& model) {
  const TModelPin* q = LinkPin(model, Q);
  if (!q) {
    platform::Alert(kPldCorrupt);
    return;
  }
  // Takes over what the Q pin shows, so the pin needs its starting level before this call.
  value = q->currentLevel;
  strength = q->currentStrength;
}

void TFFpla::RememberClock(const CDigitalModel& model) const {
  // Has to follow Evaluate. Done before it, a rising clock would look as if it had been high
  // already; left out, a clock that stays at 1 would act again at each evaluation.
  if (TModelPin* clock = LinkPin(model, CLK)) clock->previousInputLevel = clock->currentLevel;
}

void TFFpla::RememberOutput(const CDigitalModel& model) const {
  // The table and the expressions read logicLevel, so this is the step that lets them see the
  // cell's output.
  if (TModelPin* q = LinkPin(model, Q)) q->logicLevel = static_cast<std::int16_t>(q->currentLevel);
}

void TFFpla::Serialize(platform::Archive& ar) {
  const bool storing = ar.IsStoring();
  const int version = storing ? Context().fileVersionWritten : Context().fileVersionRead;
  // Reading goes into a copy, and the cell is changed only once the whole record has been read.
  // Storing uses the links themselves.
  std::array<CFFValue, kLinkCount> read = links;
  std::array<CFFValue, kLinkCount>& target = storing ? links : read;
  for (int i = AP; i <= R; ++i) target[static_cast<std::size_t>(i)].Serialize(ar);
  // D has its own place in the record, between R and S, so the loops on both sides must keep their
  // bounds.
  target[D].Serialize(ar);
  for (int i = S; i <= PRLD; ++i) target[static_cast<std::size_t>(i)].Serialize(ar);
  if (version >= kLatchLinksVersion) {
    target[L].Serialize(ar);
    target[LE].Serialize(ar);
  } else if (!storing) {
    // Older files have no latch links, so these two are set to their defaults instead of keeping
    // what the cell had.
    target[L] = CFFValue();
    target[LE] = CFFValue();
  }
  if (storing) {
    ar.WriteLong(latchMode);
    ar.WriteLong(reserved);
    ar.WriteString(name);
    return;
  }
  const std::int32_t readLatchMode = ar.ReadLong();
  const std::int32_t readReserved = ar.ReadLong();
  std::string readName = ar.ReadString();
  links = read;
  latchMode = readLatchMode;
  reserved = readReserved;
  name = std::move(readName);
}

}  // namespace skemora
