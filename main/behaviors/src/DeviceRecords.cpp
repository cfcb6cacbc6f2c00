/*
 * Maps a numeric device type code to a constant record holding a name, a description, a terminal
 * list and a parameter list. The lists live in common/DeviceTables.h; the records here only refer
 * to them, and several records share one list. A table of inclusive code ranges ties codes to
 * records, and DeviceRecordOfType searches it from the top. Everything is built at compile time
 * and never changes, so lookups need no setup and no particular order of calls. A new device needs
 * both a record and a row, since a record without a row cannot be reached.
 */
#include "zantrax/behaviors/DeviceRecords.h"

#include "common/DeviceTables.h"

namespace zantrax {

namespace {

using common::DeviceRecord;
namespace t = common::device_tables;

// Members are filled by position, so the order name, description, terminals, parameters has to be
// kept. Name and description are both strings, and swapping them would still compile.
constexpr DeviceRecord kVsource{"Vsource", "Independent voltage source", t::kVsourceTerminals,
                                t::kVsourceParams};
// The empty braces give a record without parameters; a loop over its parameter list simply runs
// zero times.
constexpr DeviceRecord kGround{"GROUND", "Ground", t::kGroundTerminals, {}};
constexpr DeviceRecord kResistor{"Resistor", "Simple linear resistor", t::kResistorTerminals,
                                 t::kResistorParams};
constexpr DeviceRecord kCapacitor{"Capacitor", "Fixed capacitor", t::kCapacitorTerminals,
                                  t::kCapacitorParams};
constexpr DeviceRecord kDiode{"Diode", "Junction diode", t::kDiodeTerminals, t::kDiodeParams};
constexpr DeviceRecord kVoltmeter{"VOLTMETER", "Voltmeter", t::kVoltmeterTerminals, {}};
constexpr DeviceRecord kAmmeter{"AMMETER", "Ammeter", t::kAmmeterTerminals, {}};
constexpr DeviceRecord kIsource{"Isource", "Independent current source", t::kIsourceTerminals,
                                t::kIsourceParams};
constexpr DeviceRecord kInductor{"Inductor", "Inductor", t::kInductorTerminals,
                                 t::kInductorParams};
// Shares its parameter list with kMutual below but, unlike that record, has terminals. A change to
// kMutualParams reaches both.
constexpr DeviceRecord kMutualPair{"MUTPAIR", "Mutual inductor pair", t::kMutualTerminals,
                                   t::kMutualParams};
constexpr DeviceRecord kVccs{"VCCS", "Voltage controlled current source", t::kVccsTerminals,
                             t::kVccsParams};
constexpr DeviceRecord kVcvs{"VCVS", "Voltage controlled voltage source", t::kVcvsTerminals,
                             t::kVcvsParams};
constexpr DeviceRecord kCccs{"CCCS", "Current controlled current source", t::kCccsTerminals,
                             t::kCccsParams};
constexpr DeviceRecord kCcvs{"CCVS", "Current controlled voltage source", t::kCcvsTerminals,
                             t::kCcvsParams};
constexpr DeviceRecord kBjt{"BJT", "Bipolar junction transistor", t::kBjtTerminals,
                            t::kBjtParams};
// The one record that several rows point to: codes 27, 31 and 66 to 71 all lead here. A change to
// it therefore affects eight codes.
constexpr DeviceRecord kMos{"Mos", "MOSFET", t::kMosTerminals, t::kMosParams};
constexpr DeviceRecord kOpamp{"OPAMP", "Operational amplifier", t::kOpampTerminals,
                              t::kOpampParams};
constexpr DeviceRecord kJfet{"JFET", "Junction field effect transistor", t::kJfetTerminals,
                             t::kJfetParams};
constexpr DeviceRecord kMes{"MES", "GaAs MESFET", t::kMesTerminals, t::kMesParams};
constexpr DeviceRecord kSwitch{"Switch", "Voltage controlled switch", t::kSwitchTerminals,
                               t::kSwitchParams};
constexpr DeviceRecord kCSwitch{"CSwitch", "Current controlled switch", t::kCSwitchTerminals,
                                t::kCSwitchParams};
constexpr DeviceRecord kLtra{"LTRA", "Lossy transmission line", t::kLtraTerminals,
                             t::kLtraParams};
constexpr DeviceRecord kTranline{"Tranline", "Lossless transmission line",
                                 t::kTranlineTerminals, t::kTranlineParams};
constexpr DeviceRecord kAsrc{"ASRC", "Arbitrary source", t::kAsrcTerminals, t::kAsrcParams};
constexpr DeviceRecord kUrc{"URC", "Uniform RC line", t::kUrcTerminals, t::kUrcParams};
// Has parameters but no terminals, the reverse of kGround, so code that walks terminals must cope
// with an empty list.
constexpr DeviceRecord kMutual{"mutual", "Mutual inductors", {}, t::kMutualParams};
constexpr DeviceRecord kMarker{"MARKER", "Marker", t::kMarkerTerminals, t::kMarkerParams};
constexpr DeviceRecord kZffm{"ZFFM", "Discrete-time transfer function", t::kZffmTerminals,
                             t::kZffmParams};
constexpr DeviceRecord kPeak{"PEAK", "Peak detector", t::kPeakTerminals, t::kPeakParams};
constexpr DeviceRecord kAppl{"APPL", "Analog phase-locked loop", t::kApplTerminals,
                             t::kApplParams};
constexpr DeviceRecord kCffm{"CFFM", "Continuous filtering function", t::kCffmTerminals,
                             t::kCffmParams};
constexpr DeviceRecord kSample{"SAMPLE", "Sample and hold", t::kSampleTerminals,
                               t::kSampleParams};
constexpr DeviceRecord kSchmitt{"SCHMITT", "Schmitt trigger", t::kSchmittTerminals,
                                t::kSchmittParams};
constexpr DeviceRecord kVnoise{"VNOISE", "Voltage noise source", t::kVnoiseTerminals,
                               t::kVnoiseParams};
constexpr DeviceRecord kAnoise{"ANOISE", "Current noise source", t::kAnoiseTerminals,
                               t::kAnoiseParams};
constexpr DeviceRecord kPwlm{"PWLM", "Piecewise linear model", t::kPwlmTerminals,
                             t::kPwlmParams};
constexpr DeviceRecord kOpamp3{"OPAMP3", "Operational amplifier, three pins",
                               t::kOpamp3Terminals, t::kOpamp3Params};
constexpr DeviceRecord kDigXProbe{"DIG_X_PROBE", "Digital probe", t::kDigXProbeTerminals, {}};
constexpr DeviceRecord kPortN{"PortN", "Two-port", t::kPortNTerminals, t::kPortNParams};
// The non-linear variants reuse the terminal lists of their linear counterparts and carry no
// parameters. Changing kResistorTerminals alters this record, kResistor and kCondNl together.
constexpr DeviceRecord kResNl{"Resistor (NL)", "Non-linear resistor", t::kResistorTerminals, {}};
constexpr DeviceRecord kCapNl{
    "Capacitor (non-linear)", "Non-linear capacitor", t::kCapacitorTerminals, {}};
constexpr DeviceRecord kIndNl{
    "Inductor (non-linear)", "Non-linear inductor", t::kInductorTerminals, {}};
constexpr DeviceRecord kCondNl{
    "Conductor (NL)", "Non-linear conductor", t::kResistorTerminals, {}};
constexpr DeviceRecord kNetworkAnalyzer{
    "Network Analyzer", "Network analyzer", t::kNetworkAnalyzerTerminals, {}};
constexpr DeviceRecord kBsim4{"BSIM4", "Short-channel MOSFET, BSIM4", t::kBsim4Terminals,
                              t::kBsim4Params};
constexpr DeviceRecord kB3soi{"B3SOI", "SOI MOSFET", t::kB3soiTerminals, t::kB3soiParams};

// Both ends are inclusive, so a single code is written with first equal to last. The record
// pointer is not owned; it refers to a constant with static lifetime.
struct Row {
  int first;
  int last;
  const DeviceRecord* record;
};

// Ranges are ascending and do not overlap, so a code matches at most one row. Keep it that way:
// with an overlap the earlier row would win silently. Codes between the ranges, such as 11 to 15,
// 29 or 63, have no record.
constexpr Row kRows[] = {
    {2, 2, &kVsource},    {3, 3, &kGround},    {4, 4, &kResistor},   {5, 5, &kCapacitor},
    {6, 6, &kDiode},      {7, 7, &kVoltmeter}, {8, 8, &kAmmeter},    {9, 9, &kIsource},
    {10, 10, &kInductor}, {16, 16, &kMutualPair}, {17, 17, &kVccs},  {18, 18, &kVcvs},
    {19, 19, &kCccs},     {20, 20, &kCcvs},    {26, 26, &kBjt},      {27, 27, &kMos},
    {28, 28, &kOpamp},    {30, 30, &kJfet},    {31, 31, &kMos},      {32, 32, &kMes},
    {33, 33, &kSwitch},   {34, 34, &kCSwitch}, {37, 37, &kLtra},     {38, 38, &kTranline},
    {39, 39, &kAsrc},     {40, 40, &kUrc},     {41, 41, &kMutual},   {43, 43, &kMarker},
    {44, 44, &kZffm},     {45, 45, &kPeak},    {46, 46, &kAppl},     {47, 47, &kCffm},
    {48, 48, &kSample},   {49, 49, &kSchmitt}, {50, 50, &kVnoise},   {51, 51, &kAnoise},
    {52, 52, &kPwlm},     {53, 53, &kOpamp3},  {58, 58, &kDigXProbe}, {59, 59, &kPortN},
    {60, 60, &kResNl},    {61, 61, &kCapNl},   {62, 62, &kIndNl},    {64, 64, &kCondNl},
    {65, 65, &kNetworkAnalyzer}, {66, 71, &kMos}, {72, 72, &kBsim4}, {73, 73, &kB3soi},
};

}  // namespace

// The returned pointer stays valid for the whole run and must not be deleted. Several codes can
// yield the same pointer, so the code cannot be worked back from the record.
const common::DeviceRecord* DeviceRecordOfType(int code) {
  // Code 68 fails every row up to 65, then meets 66 <= 68 <= 71 and returns kMos. The scan is
  // linear, which is enough for a table this small.
  for (const Row& row : kRows)
    if (code >= row.first && code <= row.last) return row.record;
  // Reached for gaps, negative codes and anything above 73, so callers have to test for null
  // before using the record.
  return nullptr;
}

}  // namespace zantrax
