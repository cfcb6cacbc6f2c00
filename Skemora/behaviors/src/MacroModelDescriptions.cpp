// The descriptions of device parameters, which the shared device tables do not carry: the
// macro-models', the marker's and the two-port's; the parameter lists and the parameter
// definitions show them. Trailing blanks are part of the texts.
#include <string>
#include <string_view>

#include "platform/Text.h"
#include "skemora/CParamMacroBehavior.h"
#include "skemora/ParamDescriptions.h"

namespace skemora {

namespace {

// One description, found by device type and keyword together. The views refer to string literals,
// so they stay valid for the whole run.
struct Row {
  int deviceType;  // 28 stands for both op-amps
  std::string_view keyword;
  std::string_view description;
};

// The same keyword may appear under several types with different texts: RIN is "Input resistance
// (ohm)" for type 45 but "Input resistance" for 46. Within one type a keyword must be unique when
// case is ignored, because the search stops at the first match and a second row would never be
// reached. The order of the rows has no other effect.
constexpr Row kRows[] = {
    {28, "dm_res_in", "Differential mode input resistance "},
    {28, "cm_res_in", "Common mode input resistance "},
    {28, "DC_dm_gain", "DC differential mode gain "},
    {28, "CMRR", "Common mode rejection ratio "},
    {28, "in_off_curr", "Input offset current "},
    {28, "in_bias_curr", "Input bias current "},
    {28, "res_out", "Output resistance "},
    {28, "pos_slew", "Positive slew rate "},
    {28, "neg_slew", "Negative slew rate "},
    {28, "cap_in", "Input capacitance "},
    {28, "off_volt_in", "Input offset voltage "},
    {28, "f_pole1", "Frequency of the first pole "},
    {28, "f_pole2", "Frequency of the second pole "},
    {28, "f_pole3", "Frequency of the third pole "},
    {28, "f_zero", "Frequency of the zero "},
    {28, "f_pole4", "Frequency of the fourth pole "},
    {28, "curr_src_max", "Maximum source current "},
    {28, "curr_sink_max", "Maximum sink current "},
    {28, "input_type", "input type (n or p)"},
    {28, "vcc", "VCC (symmetric voltage source value) "},
    {44, "ZDEG", "Highest degree of z in transfer function"},
    {44, "COEFF_DEN",
     "denominator coefficients, highest power first-  e.g. a0 * z^2 + a1* z^1.5 + a2 * z + a3 * "
     "z^.5 + a4"},
    {44, "COEFF_NUM",
     "numerator coefficients, highest power first-  z powers are in increments of 1/2,  e.g. a0 "
     "* z^2 + a1* z^1.5 + a2 * z + a3 * z^.5 + a4"},
    {44, "freq", "Clock frequency"},
    {45, "PERIOD", "Shortest period of the input signal (sec)"},
    {45, "RIN", "Input resistance (ohm)"},
    {45, "ROUT", "Output resistance (ohm)"},
    {46, "RIN", "Input resistance"},
    {46, "R1", "R1 (for filter)"},
    {46, "R2", "R2 (for filter)"},
    {46, "C1", "C1 (for filter)"},
    {46, "Apd", "Conversion gain of phase detector (V/rad)"},
    {46, "Avco", "Conversion gain of the VCO (rad/s/V)"},
    {46, "Vpp", "Peak-to-peak voltage of triangle wave output"},
    {46, "SWAmp", "Amplitude of square wave"},
    {46, "Freq", "Free-running frequency"},
    {46, "Rt", "Timing resistance"},
    {46, "Ct", "Timing capacitance"},
    {46, "Vt", "Threshold voltage of VCO input"},
    {46, "SIMPLE", "Passive simple RC low-pass filter?"},
    {46, "LAGLEAD", "Passive lag-lead low-pass filter?"},
    {46, "ACTIVE", "Active RC filter?"},
    {46, "IDEAL", "Ideal integrator?"},
    {47, "HDeg", "Highest degree of transfer function"},
    {47, "Coeff_Den", "Coefficients of denominator"},
    {47, "Coeff_Num", "Coefficients of numerator"},
    {47, "RIN", "Input resistance (ohm)"},
    {47, "ROUT", "Output resistance (ohm)"},
    {48, "RIN", "Input resistance (ohm)"},
    {48, "ROUT", "Output resistance (ohm)"},
    {48, "SAMPLING_PERIOD", "Sampling period (sec)"},
    {48, "INPUT_PERIOD", "Period of input signal (sec)"},
    {49, "VI1", "Input switching voltage X1 (V)"},
    {49, "VI2", "Input switching voltage X2 (V)"},
    {49, "VO1", "Output voltage level Y1 (V)"},
    {49, "VO2", "Output voltage level Y2 (V)"},
    {49, "RIN", "Input resistance (ohm)"},
    {49, "ROUT", "Output resistance (ohm)"},
    {49, "INVERTING", "Inverting Type?"},
    {50, "En", "En (V/root Hz)"},
    {50, "Freq", "Noise corner frequency of En (Hz)"},
    {51, "In", "In (Amp/root Hz)"},
    {51, "Freq", "Noise corner frequency of In (Hz)"},
    {52, "StartX", "Starting value of X"},
    {52, "StartY", "Starting value of Y"},
    {52, "Breakpoints", "Number of breakpoints"},
    {52, "BreakpointX", "Breakpoints for X"},
    {52, "BreakpointY", "Breakpoints for Y"},
    {52, "FinalX", "Final value of X"},
    {52, "FinalY", "Final value of Y"},
    {52, "RIN", "Input resistance (ohm)"},
    {52, "ROUT", "Output resistance (ohm)"},
    {43, "isprobe", "Is to be used as a voltage probe"},
    {43, "isport", "Is a port for the subcircuit part"},
    {43, "isconnector", "Is a page connector"},
    {43, "en_ic", "Is IC enabled"},
    {43, "en_nodeset", "Is Nodeset Enabled"},
    {43, "isalias", "Is a net alias"},
    {43, "value", "value"},
    {59, "i", "Device current"},
    {59, "p", "Instantaneous device power"},
    {59, "resistance", "*resistance*"},
    {59, "freq_units", "Frequency units"},
    {59, "mag", "Use mag/phase in degrees (if neither mag nor db, then re/imag)"},
    {59, "DB", "Use mag/phase in degrees (if neither mag nor db, then re/imag)"},
};

}  // namespace

// Searches the table from the top, ignoring the case of the keyword. The result is empty when no
// row matches; otherwise it refers to a literal and may be kept.
std::string_view DeviceParamDescription(int deviceType, std::string_view keyword) {
  // Type 53 shares the rows of type 28, so (53, "VCC") finds the row {28, "vcc"}. A row entered
  // under 53 itself would never be found.
  const int type = deviceType == 53 ? 28 : deviceType;
  for (const Row& row : kRows)
    if (row.deviceType == type && platform::IEquals(row.keyword, keyword)) return row.description;
  return {};
}

// The table here takes precedence over the description in the entry, which serves only when the
// table has no text. In that case the view refers to the entry's own text, so it must not be used
// after that text is gone.
std::string_view DeviceParamDescription(int deviceType, const common::DeviceParam& entry) {
  const std::string_view own = DeviceParamDescription(deviceType, entry.keyword);
  return own.empty() ? entry.description : own;
}

// Shortens a description for display in a list. Up to 30 characters are shown whole; a longer text
// is cut to 25 characters plus three dots, 28 in all. "Input switching voltage X1 (V)" has exactly
// 30 and stays as it is, while "Differential mode input resistance " has 35 and becomes
// "Differential mode input r...". Trailing blanks count towards the length.
std::string ParamListDescription(int deviceType, const common::DeviceParam& entry) {
  const std::string_view d = DeviceParamDescription(deviceType, entry);
  std::string shown(d.size() > 30 ? d.substr(0, 25) : d);
  if (d.size() > 30) shown.append(3, '.');
  return shown;
}

// Looks in the table only. There is no parameter entry here to fall back on, so a keyword without
// a row gives an empty text.
std::string_view CParamMacroBehavior::ParamDescription(int deviceType, std::string_view keyword) {
  return DeviceParamDescription(deviceType, keyword);
}

}  // namespace skemora
