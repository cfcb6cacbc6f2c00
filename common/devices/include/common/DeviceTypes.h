#pragma once
// The device type codes by their names, as circuit and project texts carry them
// ("(prop DeviceType \"RESISTOR\")"): one to one, in code order, upper-case names compared
// exactly. A deliverable that names fewer types builds its own table from these rows with the
// codes it leaves out stated (DeviceTypeRows), in its own row type.
#include <array>
#include <cstddef>
#include <string_view>

namespace common {

struct DeviceTypePair {
  std::string_view name;
  int code;
};

inline constexpr DeviceTypePair kDeviceTypePairs[] = {
    {"VSOURCE", 2},
    {"GROUND", 3},
    {"RESISTOR", 4},
    {"CAPACITOR", 5},
    {"DIODE", 6},
    {"VOLTMETER", 7},
    {"AMMETER", 8},
    {"CSOURCE", 9},
    {"INDUCTOR", 10},
    {"MUTUALINDUCTOR", 16},
    {"VCCS", 17},
    {"VCVS", 18},
    {"CCCS", 19},
    {"CCVS", 20},
    {"BJT", 26},
    {"MOSFET", 27},
    {"OPAMP", 28},
    {"JFET", 30},
    {"MESFET", 32},
    {"SWITCH", 33},
    {"CSWITCH", 34},
    {"SUBCKTTEXT", 35},
    {"LTRA", 37},
    {"TRA", 38},
    {"ASRC", 39},
    {"URC", 40},
    {"INDUCTORCOUPLING", 41},
    {"MARKER", 43},
    {"ZFFM", 44},
    {"PEAK", 45},
    {"APPL", 46},
    {"CFFM", 47},
    {"SAMPLE", 48},
    {"SCHMITT", 49},
    {"VNOISE", 50},
    {"ANOISE", 51},
    {"PWLM", 52},
    {"OPAMP3", 53},
    {"DIGITAL", 54},
    {"DIGITAL_SUBCIRCUIT", 55},
    {"XSPICE", 56},
    {"PARAM_SUBCKT", 57},
    {"DIG_X_PROBE", 58},
    {"TWOPORT", 59},
    {"RES_NL", 60},
    {"CAP_NL", 61},
    {"IND_NL", 62},
    {"COND_NL", 64},
    {"NETWORK_ANALYZER", 65},
    {"DISTOMETER", 74},
    {"FREQUENCYPLOTTER", 75},
    {"FUNCGENERATOR", 76},
    {"GAINMETER", 77},
    {"SMALLSCOPE", 78},
    {"WATTMETER", 79},
    {"POWERSUPPLY", 80},
    {"FUSE", 81},
    {"TRANSRECORDER", 83},
    {"DIGITAL_CLOCK", 85},
    {"DIGITAL_INPUT", 86},
    {"DIGITAL_OUTPUT", 87},
    {"DIGITAL_PROBE", 88},
    {"DIGITAL_BIDIRECT_PORT", 89},
    {"DIGITAL_SEVEN_SEG", 90},
    {"DIGITAL_SEVEN_SEG_ANODE", 91},
    {"DIGITAL_KEYPAD", 92},
    {"DIGITAL_TOGGLE", 93},
    {"DIGITAL_DIP8", 94},
    {"DIGITAL_KEYPAD_HOLD", 95},
    {"DIGITAL_PORT", 96},
    {"PROBE", 98},
};

// The pairs as rows of a deliverable's own aggregate {name, code}, in code order, without the
// codes left out. A left-out code that no pair has stops the compilation where the table is
// made.
template <class Row, std::size_t Left = 0>
constexpr std::array<Row, std::size(kDeviceTypePairs) - Left> DeviceTypeRows(
    std::array<int, Left> leftOut = {}) {
  std::array<Row, std::size(kDeviceTypePairs) - Left> out{};
  std::size_t n = 0;
  std::size_t dropped = 0;
  for (const DeviceTypePair& pair : kDeviceTypePairs) {
    bool drop = false;
    for (int code : leftOut) drop = drop || code == pair.code;
    if (drop) {
      ++dropped;
      continue;
    }
    out[n++] = Row{pair.name, pair.code};
  }
  if (dropped != Left) throw "a left-out code names no device type";
  return out;
}

// Look-ups in such rows: the code of a name exactly as written, -1 for any other text; the
// name of a code, "" for a code without one.
template <class Rows>
constexpr int DeviceTypeCodeIn(const Rows& rows, std::string_view name) {
  for (const auto& [rowName, code] : rows)
    if (rowName == name) return code;
  return -1;
}

template <class Rows>
constexpr std::string_view DeviceTypeNameIn(const Rows& rows, int code) {
  for (const auto& [name, rowCode] : rows)
    if (rowCode == code) return name;
  return {};
}

}  // namespace common
