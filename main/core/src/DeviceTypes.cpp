#include "zantrax/core/DeviceTypes.h"

#include <array>

namespace zantrax {

namespace {

constexpr std::array<DeviceTypeRow, 56> kRows = {{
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
}};

}  // namespace

std::span<const DeviceTypeRow> DeviceTypeTable() { return kRows; }

int DeviceTypeFromName(std::string_view keyword) {
  for (const auto& row : DeviceTypeTable())
    if (row.keyword == keyword) return row.code;
  return -1;
}

std::string_view DeviceKeywordOfType(int code) {
  for (const auto& row : DeviceTypeTable())
    if (row.code == code) return row.keyword;
  return {};
}

}  // namespace zantrax
