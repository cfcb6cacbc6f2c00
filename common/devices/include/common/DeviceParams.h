#pragma once
// One entry of a device's instance-parameter table, its flag bits, and the compile-time edits
// by which a deliverable whose table differs from the shared one in a row or two states only
// those rows.
//
// Flags: the low byte is the value type (1 flag, 2 integer, 4 real, 8 complex, 0x10 node,
// 0x20 string, 0x40 instance, i.e. the name of another device, 0x80 parse tree); 0x1000 the
// simulator can report it, 0x2000 it can be set, 0x4000 it is required, 0x8000 a vector of the
// type, 0x10000 an alias keyword of the entry before it with the same identifier, 0x20000 the
// device's main value (written on a SPICE line without its keyword). The higher bits are
// carried as given.
//
// A behaviour or primitive model holds one value per settable entry (set and not an alias), in
// table order; the identifier is the parameter number stored with the value in the parts
// database.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <type_traits>

namespace common {

inline constexpr std::uint32_t kParamFlag = 0x1;
inline constexpr std::uint32_t kParamInteger = 0x2;
inline constexpr std::uint32_t kParamReal = 0x4;
inline constexpr std::uint32_t kParamComplex = 0x8;
inline constexpr std::uint32_t kParamNode = 0x10;
inline constexpr std::uint32_t kParamString = 0x20;
inline constexpr std::uint32_t kParamInstance = 0x40;
inline constexpr std::uint32_t kParamParseTree = 0x80;
inline constexpr std::uint32_t kParamTypeMask = 0xFF;
inline constexpr std::uint32_t kParamAsk = 0x1000;
inline constexpr std::uint32_t kParamSet = 0x2000;
inline constexpr std::uint32_t kParamRequired = 0x4000;
inline constexpr std::uint32_t kParamVector = 0x8000;
inline constexpr std::uint32_t kParamRedundant = 0x10000;
inline constexpr std::uint32_t kParamPrincipal = 0x20000;

struct DeviceParam {
  std::string_view keyword;
  int id = 0;
  std::uint32_t flags = 0;
  // Either may be empty; a new value takes the default text.
  std::string_view unit;
  std::string_view defaultText;
  // What the parameter is, as the engine describes it; may be empty.
  std::string_view description = {};

  constexpr bool IsSettable() const { return (flags & kParamSet) && !(flags & kParamRedundant); }
  constexpr std::uint32_t ValueType() const { return flags & kParamTypeMask; }
};

using ParamTable = std::span<const DeviceParam>;
using TerminalNames = std::span<const std::string_view>;

// A device as a behaviour sees it: its name and description, terminal names in node order and
// instance-parameter table. Records are static data; several may share a table.
struct DeviceRecord {
  std::string_view name;
  std::string_view description = {};
  TerminalNames terminals;
  ParamTable params;
};

// Number of settable entries.
int CountSettable(ParamTable table);
// Position in the table of the n-th (from 0) settable entry; -1 when there is none.
int NthSettable(ParamTable table, int n);
// Position of the first entry whose keyword equals the text in any letter case; -1 when none.
int FindKeyword(ParamTable table, std::string_view keyword);

// Edits made at compile time. An edit whose keyword is in no row stops the compilation where
// the table is made.

// The rows with one field of the keyword's rows set.
template <class Field, std::size_t N>
constexpr std::array<DeviceParam, N> WithField(std::array<DeviceParam, N> rows,
                                               std::string_view keyword,
                                               Field DeviceParam::*field,
                                               std::type_identity_t<Field> value) {
  bool used = false;
  for (DeviceParam& row : rows)
    if (row.keyword == keyword) {
      row.*field = value;
      used = true;
    }
  if (!used) throw "the edit names a keyword of no row";
  return rows;
}

template <std::size_t N>
constexpr std::array<DeviceParam, N> WithDefault(const std::array<DeviceParam, N>& rows,
                                                 std::string_view keyword,
                                                 std::string_view defaultText) {
  return WithField(rows, keyword, &DeviceParam::defaultText, defaultText);
}

template <std::size_t N>
constexpr std::array<DeviceParam, N> WithDefault(const DeviceParam (&rows)[N],
                                                 std::string_view keyword,
                                                 std::string_view defaultText) {
  return WithDefault(std::to_array(rows), keyword, defaultText);
}

template <std::size_t N>
constexpr std::array<DeviceParam, N> WithUnit(const std::array<DeviceParam, N>& rows,
                                              std::string_view keyword, std::string_view unit) {
  return WithField(rows, keyword, &DeviceParam::unit, unit);
}

template <std::size_t N>
constexpr std::array<DeviceParam, N> WithUnit(const DeviceParam (&rows)[N],
                                              std::string_view keyword, std::string_view unit) {
  return WithUnit(std::to_array(rows), keyword, unit);
}

// The rows with the keyword's flags replaced.
template <std::size_t N>
constexpr std::array<DeviceParam, N> WithFlags(const std::array<DeviceParam, N>& rows,
                                               std::string_view keyword, std::uint32_t flags) {
  return WithField(rows, keyword, &DeviceParam::flags, flags);
}

template <std::size_t N>
constexpr std::array<DeviceParam, N> WithFlags(const DeviceParam (&rows)[N],
                                               std::string_view keyword, std::uint32_t flags) {
  return WithFlags(std::to_array(rows), keyword, flags);
}

template <std::size_t N>
constexpr std::array<DeviceParam, N + 1> WithAppended(const std::array<DeviceParam, N>& rows,
                                                      DeviceParam row) {
  std::array<DeviceParam, N + 1> out{};
  for (std::size_t i = 0; i < N; ++i) out[i] = rows[i];
  out[N] = row;
  return out;
}

template <std::size_t N>
constexpr std::array<DeviceParam, N + 1> WithAppended(const DeviceParam (&rows)[N],
                                                      DeviceParam row) {
  return WithAppended(std::to_array(rows), row);
}

// The model class of a device type code, as the parts database stores it with parameter
// values: 1 gives 11; 28 and 44 to 53 give 3; 35 gives 2; 36 and 55 give 7; 54 gives 4; 57
// gives 10; 59 gives 12; 60 to 62 give 13; every other code 0.
int ModelClassOfDeviceType(int deviceType);

}  // namespace common
