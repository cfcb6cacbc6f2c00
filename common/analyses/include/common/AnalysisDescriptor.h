#pragma once
// The static descriptor of one analysis type: its SPICE name, its parameter definitions and
// their default texts, in two parallel tables. Both deliverables build their analyses'
// parameter values from these; the values stand in table order, one for every entry that
// can be asked and is not redundant.
#include <array>
#include <cstddef>
#include <span>
#include <string_view>

namespace common {

// Value types (the low nine bits of typeFlags, also the type code of a value).
inline constexpr int kAnalysisFlag = 1;
inline constexpr int kAnalysisInteger = 2;
inline constexpr int kAnalysisReal = 4;
inline constexpr int kAnalysisComplex = 8;
inline constexpr int kAnalysisNode = 16;
inline constexpr int kAnalysisString = 32;
inline constexpr int kAnalysisInstance = 64;
inline constexpr int kAnalysisParseTree = 128;
// Read from the first letter of its text: "d"ecade, "o"ctave, "l"inear.
inline constexpr int kAnalysisSteppingChoice = 256;
inline constexpr int kAnalysisTypeMask = 0x1FF;

// The entry has a value object.
inline constexpr int kAnalysisAsk = 0x1000;
// A given value appears in the "(simulation" text and in the generic control line. An entry
// with SET and without ASK is a keyword of the table only.
inline constexpr int kAnalysisSet = 0x2000;
// The entry never has a value, even with ASK.
inline constexpr int kAnalysisRedundant = 0x10000;

struct AnalysisParamDef {
  std::string_view keyword;
  int id;  // unique within a table except where a table says otherwise
  int typeFlags;
  std::string_view description;
};

struct AnalysisParamDefault {
  std::string_view unit;
  std::string_view defaultText;  // empty: the value starts not given
  int reserved;                  // always 0
};

struct AnalysisDescriptor {
  std::string_view name;  // the analysis title and the word after the control line's period
  std::string_view description;
  int paramCount;
  const AnalysisParamDef* paramDefs;
  const AnalysisParamDefault* paramDefaults;

  std::span<const AnalysisParamDef> Defs() const {
    return {paramDefs, static_cast<std::size_t>(paramCount)};
  }
  std::span<const AnalysisParamDefault> Defaults() const {
    return {paramDefaults, static_cast<std::size_t>(paramCount)};
  }
  // Whether table position p has a value.
  constexpr bool HasValue(int p) const {
    const int flags = paramDefs[p].typeFlags;
    return (flags & kAnalysisAsk) && !(flags & kAnalysisRedundant);
  }
  // The number of values.
  int ValueCount() const;
  // The value number of table position p (counting the entries with a value among positions
  // 0..p, less one); -1 when p has no value or is outside the table.
  int ValueIndex(int p) const;
  // Table positions; -1 when no entry matches. Keywords compare without regard to case.
  int FirstById(int id) const;
  int LastById(int id) const;
  int FirstByKeyword(std::string_view keyword) const;
  int LastByKeyword(std::string_view keyword) const;
};

// A table written one row per entry, definition and default side by side, split into the
// descriptor's two parallel tables at compile time.
struct AnalysisParamRow {
  AnalysisParamDef def;
  AnalysisParamDefault dflt;
};

template <std::size_t N>
struct AnalysisParamTable {
  std::array<AnalysisParamDef, N> defs{};
  std::array<AnalysisParamDefault, N> defaults{};
};

template <std::size_t N>
constexpr AnalysisParamTable<N> SplitRows(const AnalysisParamRow (&rows)[N]) {
  AnalysisParamTable<N> table;
  for (std::size_t i = 0; i < N; ++i) {
    table.defs[i] = rows[i].def;
    table.defaults[i] = rows[i].dflt;
  }
  return table;
}

template <std::size_t N>
constexpr AnalysisParamTable<N> SplitRows(const std::array<AnalysisParamRow, N>& rows) {
  AnalysisParamTable<N> table;
  for (std::size_t i = 0; i < N; ++i) {
    table.defs[i] = rows[i].def;
    table.defaults[i] = rows[i].dflt;
  }
  return table;
}

// A table that differs from another in a few rows, named by keyword: left out, asked but not
// settable (never written), or without its default text.
enum class RowChange { Drop, AskOnly, NoDefault };
struct RowEdit {
  std::string_view keyword;
  RowChange change;
};

// The rows with the edits applied, M of them. A count that does not match, or an edit whose
// keyword is in no row, stops the compilation where the table is made.
template <std::size_t M, std::size_t N, std::size_t E>
constexpr std::array<AnalysisParamRow, M> EditRows(const AnalysisParamRow (&rows)[N],
                                                   const RowEdit (&edits)[E]) {
  std::array<AnalysisParamRow, M> out{};
  std::array<bool, E> used{};
  std::size_t n = 0;
  for (const AnalysisParamRow& row : rows) {
    AnalysisParamRow r = row;
    bool keep = true;
    for (std::size_t e = 0; e < E; ++e) {
      if (edits[e].keyword != r.def.keyword) continue;
      used[e] = true;
      switch (edits[e].change) {
        case RowChange::Drop:
          keep = false;
          break;
        case RowChange::AskOnly:
          r.def.typeFlags &= ~kAnalysisSet;
          break;
        case RowChange::NoDefault:
          r.dflt.defaultText = {};
          break;
      }
    }
    if (!keep) continue;
    if (n == M) throw "the edited table has more rows than its declared count";
    out[n++] = r;
  }
  if (n != M) throw "the edited table has fewer rows than its declared count";
  for (bool u : used)
    if (!u) throw "an edit names a keyword of no row";
  return out;
}

template <std::size_t N>
constexpr AnalysisDescriptor MakeDescriptor(std::string_view name, std::string_view description,
                                            const AnalysisParamTable<N>& table) {
  return {name, description, static_cast<int>(N), table.defs.data(), table.defaults.data()};
}

}  // namespace common
