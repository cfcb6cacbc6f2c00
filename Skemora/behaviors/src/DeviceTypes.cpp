#include "skemora/DeviceTypes.h"

#include <algorithm>
#include <charconv>

#include "skemora/BehaviorFactory.h"

namespace skemora {

namespace {

constexpr DeviceTypeName kTable[] = {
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

}  // namespace

std::span<const DeviceTypeName> DeviceTypeTable() { return kTable; }

int DeviceTypeOfName(std::string_view name) {
  for (const DeviceTypeName& entry : kTable)
    if (entry.name == name) return entry.code;
  return -1;
}

std::string NameOfDeviceType(int code) {
  for (const DeviceTypeName& entry : kTable)
    if (entry.code == code) return std::string(entry.name);
  return {};
}

int DeviceTypeOfText(std::string_view text) {
  const int named = DeviceTypeOfName(text);
  if (named >= 0) return named;
  // Only plain decimal digits: no sign, blank or leading "+".
  if (text.empty() || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return -1;
  int code = -1;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), code);
  if (error != std::errc() || end != text.data() + text.size()) return -1;
  return FactoryAcceptsDeviceType(code) ? code : -1;
}

std::string DeviceTypeText(int code) {
  std::string name = NameOfDeviceType(code);
  if (name.empty() && FactoryAcceptsDeviceType(code)) return std::to_string(code);
  return name;
}

}  // namespace skemora
