#pragma once
// The compiled logic of a programmable logic device beside its equations: the PLA table of
// the two table formats (TPLATable) and the macrocells, the registers and latches behind its
// outputs (TFFpla), each with its links (CFFValue) to the model pins that drive it.
//
// Levels 1, 0 and -1 unknown (every level that is neither 0 nor 1 reads as -1); strength 3
// strong, 1 high impedance. Unknown stays unknown: an unknown input against a 0 or 1 cell of
// the table decides nothing, and a macrocell input that would act at 1 but is unknown makes
// the output -1 unless acting would leave it as it was.
//
// Archive forms:
//   CFFValue   used (dword), pin index (dword)
//   TFFpla     the links 0 to 11, D again, 12 to 19, and from file version 162 L and LE;
//              latch mode (dword), reserved (dword), name (string)
//   TPLATable  the cells (a count and the words), inputs, rows, columns (dwords), 50 reserved
//              dwords
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Archive.h"
#include "skemora/CElementInList.h"
#include "skemora/ClassRegistry.h"

namespace skemora {

class CDigitalModel;
class CMyObArray;
class TModelPin;
class TPLDmodel;

inline constexpr const char* kPlaNotLoaded = "PLA not loaded correctly";
inline constexpr const char* kPldCorrupt =
    "This PLD is corrupt. It must be updated from its data file";

class TPLATable : public platform::ArchiveObject {
  SKEMORA_DECLARE_CLASS(TPLATable)

 public:
  // A cell that matches every input; Z cells are stored as 0xFFFE and read the same way.
  static constexpr std::uint16_t kDontCare = 0xFFFF;
  static constexpr std::uint16_t kHighZ = 0xFFFE;

  TPLATable() = default;
  TPLATable(const TPLATable& other) = default;
  TPLATable& operator=(const TPLATable& other) = default;

  void Serialize(platform::Archive& ar) override;

  // No rows, columns or inputs; no cells.
  void Clear();
  // The cell at column + row * columnCount; a stored value above 10 (don't care, Z) and a
  // cell outside the table read as -1.
  std::int32_t Get(int column, int row, int columnCount) const;
  // Stores the value there, growing the cells to hold it. A negative index stores nothing.
  void Set(int column, int row, int columnCount, std::int32_t value);

  // The first row that the input levels do not contradict sets the outputs: every output
  // column 0 at strength 3, then 1 where its cell is 1. When that row holds only because an
  // input is unknown, every output column gets -1. No such row: the outputs keep their output
  // levels. Column c is the pin of signal name c (its index); a column without a signal name
  // shows kPlaNotLoaded and answers false, changing nothing.
  bool Evaluate(const CDigitalModel& model, const CMyObArray& signalNames) const;

  std::int32_t rows = 0;
  // Input columns first, then output columns.
  std::int32_t columns = 0;
  std::int32_t inputs = 0;
  std::vector<std::uint16_t> cells;
  // Kept, copied and stored; nothing reads them.
  std::array<std::int32_t, 50> reserved{};
};

class CFFValue : public platform::ArchiveObject {
  SKEMORA_DECLARE_CLASS(CFFValue)

 public:
  CFFValue() = default;
  CFFValue(const CFFValue&) = default;
  CFFValue& operator=(const CFFValue&) = default;

  void Serialize(platform::Archive& ar) override;

  std::int32_t used = 0;
  std::int32_t pinIndex = -1;
};

class TFFpla : public CElementInList {
  SKEMORA_DECLARE_CLASS(TFFpla)

 public:
  // The links, in their stored order.
  enum Link : int {
    AP = 0,  // asynchronous preset: 1 while high
    AR,      // asynchronous reset: 0 while high, over the preset
    SP,      // synchronous preset and reset: the set/reset step at the clock
    SR,
    Spare4,
    Spare5,
    CLK,
    CE,  // clock enable
    D,
    J,
    K,
    R,
    S,
    T,  // toggle at the clock while high
    T1,
    T2,
    OE,  // output enable: high impedance while low
    Q,   // the output
    CMBF,
    PRLD,
    L,   // latch data, taken at the clock while LE is high or unlinked
    LE,
    kLinkCount
  };

  TFFpla() = default;
  // Links, name and state.
  TFFpla(const TFFpla& other);
  TFFpla& operator=(const TFFpla&) = delete;

  // The name and the state; the links empty.
  CElementInList* Clone() const override;
  void Serialize(platform::Archive& ar) override;

  // Empty name, spare 0, value 0, register mode.
  void Clear();
  // The link an extension ("CLK", "CK", "DFB", "TRST", ...) names, exactly; null for others.
  CFFValue* FindLink(std::string_view extension);
  // Marks the link the extension names as used; sets its pin index. Nothing for others.
  void LinkByExtension(std::string_view extension);
  void LinkPinByExtension(std::string_view extension, int pinIndex);

  // The macrocell's output pin's output level and strength from its links' pins (current
  // levels; the clock's level at the last evaluation is its previous input level). Without
  // an output link shows kPldCorrupt and drives nothing.
  void Evaluate(const CDigitalModel& model);
  // The stored state from the output pin's current level and strength (kPldCorrupt without).
  void Reset(const CDigitalModel& model);
  // The clock's level kept for the next evaluation's edge.
  void RememberClock(const CDigitalModel& model) const;
  // The output pin reads its own drive, so feedback sees the present state.
  void RememberOutput(const CDigitalModel& model) const;

  // The link's pin when the link is used and the model has the pin; else null.
  TModelPin* LinkPin(const CDigitalModel& model, Link link) const;

  // The model that holds the macrocell; not owned.
  TPLDmodel* owner = nullptr;
  std::array<CFFValue, kLinkCount> links;
  // The macrocell's name, the stem of its signal names.
  std::string name;
  // Copied, not stored; nothing reads it.
  std::int32_t spare = 0;
  // The level and strength computed last (the stored state).
  std::int32_t value = 0;
  std::int32_t strength = 0;
  // Stored only.
  std::int32_t reserved = -1;
  // 0: the clock acts on its rising edge; 1: while it is high.
  std::int32_t latchMode = 0;
};

}  // namespace skemora
