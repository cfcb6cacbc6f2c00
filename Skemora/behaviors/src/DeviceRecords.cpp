/*
 * Finds the fixed description of a circuit device by its numeric type code. The shared terminal
 * and parameter tables are used as they are, or in a changed form where a default, unit, flag or
 * extra row differs here; DeviceRecord constants name the results, and kRows ties codes to
 * records. All of it is constexpr, so it is ready before any start-up code runs and never changes,
 * and DeviceRecordOfType can hand out plain pointers to it. A new device needs its parameter table
 * first, then the record, then the row, since each refers to the one before.
 */
#include "skemora/DeviceRecords.h"

#include "common/DeviceTables.h"

namespace skemora {

namespace {

using common::DeviceParam;
using common::DeviceRecord;
namespace t = common::device_tables;

// A real number that can be both asked for and set. The principal form below just adds one more
// flag to it, so a change here reaches the transformer, clock frequency and meter rows too.
constexpr std::uint32_t kAskSetReal = common::kParamAsk | common::kParamSet | common::kParamReal;
constexpr std::uint32_t kPrincipalReal = kAskSetReal | common::kParamPrincipal;

// Takes the shared resistor rows with 27 as the default text of temp. kResNl and kCondNl use the
// resistor terminals but not this table.
constexpr auto kResistorParams = common::WithDefault(t::kResistorParams, "temp", "27");
// The switch keeps its controlling node names as settable texts, so that a switch in node
// mode keeps them in its value list and its text block.
constexpr std::uint32_t kNodeNameText = common::kParamSet | common::kParamString;
// The calls work from the inside out: the two node name rows get their flags first, then a
// controller row with ID 9 is added. These texts carry the set flag without the ask flag.
constexpr auto kSwitchParams = common::WithAppended(
    common::WithFlags(common::WithFlags(t::kSwitchParams, "cont_p_node", kNodeNameText),
                      "cont_n_node", kNodeNameText),
    DeviceParam{"controller", 9, common::kParamSet | common::kParamString, {}, {}});
// Here k has the unit H, while the k row of kTransformerParams has no unit, so the one table can't
// stand in for the other.
constexpr auto kMutualParams = common::WithUnit(t::kMutualParams, "k", "H");
// Rows 1 to 5 are written out in full rather than derived from a shared table. Both inductances
// and k are marked principal and default to 1; the two ic rows can be set too, but lack that mark
// and default to 0.
constexpr DeviceParam kTransformerParams[] = {
    {"inductance1", 1, kPrincipalReal, "H", "1"},
    {"inductance2", 2, kPrincipalReal, "H", "1"},
    {"ic1", 3, kAskSetReal, "A", "0"},
    {"ic2", 4, kAskSetReal, "A", "0"},
    {"k", 5, kPrincipalReal, {}, "1"},
};

// The control's macro-model rows where they differ from the shared ones: the three-pin
// op-amp's poles and zero, the units of the peak detector's resistances and of the current
// noise, the discrete-time transfer function's coefficients and real clock frequency, and the
// piecewise-linear function's whole table.
constexpr auto kOpamp3Params = common::WithDefault(
    common::WithDefault(
        common::WithDefault(common::WithDefault(t::kOpamp3Params, "f_pole2", "2.55e6"), "f_pole3",
                            "30e6"),
        "f_zero", "-30e6"),
    "f_pole4", "100e9");
constexpr auto kPeakParams =
    common::WithUnit(common::WithUnit(t::kPeakParams, "RIN", "Ohm"), "ROUT", "Ohm");
constexpr auto kAnoiseParams = common::WithUnit(t::kAnoiseParams, "In", "Amp/Hz");
// CZFFMBehavior accepts a denominator only when it holds 2*n + 1 numbers. The five numbers here
// therefore fit n = 2, and the three numerator numbers are then filled up to five with zeros in
// front, giving 0 0 1 200 10000.
constexpr auto kZffmParams = common::WithFlags(
    common::WithDefault(common::WithDefault(t::kZffmParams, "COEFF_DEN", "1 10 100 1000 10000"),
                        "COEFF_NUM", "1 200 10000"),
    "freq", kAskSetReal | common::kParamPrincipal);
// The piecewise-linear function's own keywords and defaults; none has a unit text.
constexpr DeviceParam kPwlmParams[] = {
    {"StartX", 1, 0x23004, {}, "0"},
    {"StartY", 2, 0x23004, {}, "0"},
    {"Breakpoints", 3, 0x23002, {}, "3"},
    {"BreakpointX", 4, 0x23020, {}, "0.1 0.2 0.3"},
    {"BreakpointY", 5, 0x23020, {}, "0.5 0.0 -0.1"},
    {"FinalX", 6, 0x23004, {}, ".5"},
    {"FinalY", 7, 0x23004, {}, "0"},
    {"RIN", 8, 0x23004, {}, "1K"},
    {"ROUT", 9, 0x23004, {}, "1K"},
};

// The reading of the instruments: settable on the voltmeter, ammeter, watt meter and power
// supply, only reported on the others.
constexpr DeviceParam kMeterValue[] = {{"value", 99, kAskSetReal, {}, {}}};
// Has the same keyword and ID 99 as kMeterValue and differs only in the missing set flag, so the
// reading is found the same way on both kinds of instrument.
constexpr DeviceParam kMeterReading[] = {
    {"value", 99, common::kParamAsk | common::kParamReal, {}, {}}};

constexpr DeviceRecord kVsource{"Vsource", "Independent magnitude source", t::kVsourceTerminals,
                                t::kVsourceParams};
// The empty braces give a record with terminals but no parameters. The digital probe, the
// non-linear parts and the network analyzer are built the same way.
constexpr DeviceRecord kGround{"GROUND", "Ground", t::kGroundTerminals, {}};
constexpr DeviceRecord kResistor{"Resistor", "Simple linear resistor", t::kResistorTerminals,
                                 kResistorParams};
constexpr DeviceRecord kCapacitor{"Capacitor", "Fixed capacitor", t::kCapacitorTerminals,
                                  t::kCapacitorParams};
constexpr DeviceRecord kDeviceRecordsDiode{"Diode", "Junction Diode model", t::kDiodeTerminals, t::kDiodeParams};
constexpr DeviceRecord kVoltmeter{"VOLTMETER", "VOLTMETER", t::kVoltmeterTerminals, kMeterValue};
constexpr DeviceRecord kAmmeter{"AMMETER", "AMMETER", t::kAmmeterTerminals, kMeterValue};
constexpr DeviceRecord kIsource{"Isource", "Independent current source", t::kIsourceTerminals,
                                t::kIsourceParams};
// Codes 10 and 62 share this record, so a change to it shows under both.
constexpr DeviceRecord kInductor{"Inductor", "Inductors", t::kInductorTerminals,
                                 t::kInductorParams};
// The record named MUTPAIR takes the shared mutual terminals, whereas the one named mutual has
// none at all. The names are close, but they belong to different codes, 16 and 41.
constexpr DeviceRecord kTransformer{"MUTPAIR", "Mutual Inductor pair model", t::kMutualTerminals,
                                    kTransformerParams};
constexpr DeviceRecord kVccs{"VCCS", "Voltage controlled current source", t::kVccsTerminals,
                             t::kVccsParams};
constexpr DeviceRecord kVcvs{"VCVS", "Voltage controlled voltage source", t::kVcvsTerminals,
                             t::kVcvsParams};
constexpr DeviceRecord kCccs{"CCCS", "Current controlled current source", t::kCccsTerminals,
                             t::kCccsParams};
constexpr DeviceRecord kCcvs{"CCVS", "Linear current controlled voltage source", t::kCcvsTerminals,
                             t::kCcvsParams};
constexpr DeviceRecord kBjt{"BJT", "Bipolar Junction Transistor", t::kBjtTerminals, t::kBjtParams};
// Stands for code 27 and for the whole run 66 to 71, so seven codes get the same terminals and
// parameters.
constexpr DeviceRecord kMos{"Mos", "MOSfet model", t::kMosTerminals, t::kMosParams};
constexpr DeviceRecord kOpamp{"OPAMP", "OpAmp", t::kOpampTerminals, t::kOpampParams};
constexpr DeviceRecord kJfet{"JFET", "Junction Field effect transistor", t::kJfetTerminals,
                             t::kJfetParams};
constexpr DeviceRecord kMes{"MES", "GaAs MESFET model", t::kMesTerminals, t::kMesParams};
constexpr DeviceRecord kSwitch{"Switch", "Ideal voltage controlled switch", t::kSwitchTerminals,
                               kSwitchParams};
constexpr DeviceRecord kCSwitch{"CSwitch", "Current controlled ideal switch", t::kCSwitchTerminals,
                                t::kCSwitchParams};
constexpr DeviceRecord kLtra{"LTRA", "Lossy transmission line", t::kLtraTerminals, t::kLtraParams};
constexpr DeviceRecord kTranline{"Tranline", "Lossless transmission line", t::kTranlineTerminals,
                                 t::kTranlineParams};
// The description ends in a blank.
constexpr DeviceRecord kAsrc{"ASRC", "Arbitrary Source ", t::kAsrcTerminals, t::kAsrcParams};
constexpr DeviceRecord kUrc{"URC", "Uniform R.C. line", t::kUrcTerminals, t::kUrcParams};
constexpr DeviceRecord kMutual{"mutual", "Mutual inductors", {}, kMutualParams};
constexpr DeviceRecord kMarker{"MARKER", "MARKER", t::kMarkerTerminals, t::kMarkerParams};
constexpr DeviceRecord kZffm{"ZFFM", "Discrete-Time Domain Transfer Function", t::kZffmTerminals,
                             kZffmParams};
constexpr DeviceRecord kPeak{"PEAK", "Peak Detector Model", t::kPeakTerminals, kPeakParams};
constexpr DeviceRecord kAppl{"APPL", "Analog Phase Locked Look Macromodel", t::kApplTerminals,
                             t::kApplParams};
constexpr DeviceRecord kCffm{"CFFM", "Continuous Filtering Function Macromodel", t::kCffmTerminals,
                             t::kCffmParams};
constexpr DeviceRecord kSample{"SAMPLE", "Sample-and-Hold Circuit Model", t::kSampleTerminals,
                               t::kSampleParams};
constexpr DeviceRecord kSchmitt{"SCHMITT", "Schmitt Trigger Model", t::kSchmittTerminals,
                                t::kSchmittParams};
constexpr DeviceRecord kVnoise{"VNOISE", "Voltage noise source model", t::kVnoiseTerminals,
                               t::kVnoiseParams};
constexpr DeviceRecord kAnoise{"ANOISE", "Current noise source model", t::kAnoiseTerminals,
                               kAnoiseParams};
// The IDs in kPwlmParams are the ones CPWLMBehavior reads by number: 1 and 2 for the start point,
// 3 for the count, 4 and 5 for the lists, 6 and 7 for the end point, 8 and 9 for the resistances.
// The defaults fit together: three breakpoints with three numbers in each list, and X rising from
// 0 through 0.1, 0.2 and 0.3 to .5.
constexpr DeviceRecord kPwlm{"PWLM", "Piecewise Linear circuits and systems model",
                             t::kPwlmTerminals, kPwlmParams};
// The description is the same as that of kOpamp, so it can't tell the two apart; the name and the
// code, 53 against 28, do.
constexpr DeviceRecord kOpamp3{"OPAMP3", "OpAmp", t::kOpamp3Terminals, kOpamp3Params};
constexpr DeviceRecord kDigXProbe{"DIG_X_PROBE", "DIG_X_PROBE", t::kDigXProbeTerminals, {}};
constexpr DeviceRecord kPortN{"PortN", "Fixed PortN", t::kPortNTerminals, t::kPortNParams};
// Shares the terminals of kResistor but has no parameter rows, so a search for a parameter keyword
// in this record finds none.
constexpr DeviceRecord kResNl{
    "Resistor (NL)", "Non-linear linear resistor", t::kResistorTerminals, {}};
constexpr DeviceRecord kCapNl{
    "Capacitor (non-linear)", "Capacitors (non-linear)", t::kCapacitorTerminals, {}};
constexpr DeviceRecord kCondNl{
    "Conductor (NL)", "Non-linear linear conductor", t::kResistorTerminals, {}};
constexpr DeviceRecord kNetworkAnalyzer{
    "Network Analyzer", "Network Analyzer", t::kNetworkAnalyzerTerminals, {}};
constexpr DeviceRecord kBsim4{"BSIM4", "Berkeley Short Channel IGFET Model-4", t::kBsim4Terminals,
                              t::kBsim4Params};
constexpr DeviceRecord kB3soi{"B3SOI", "Berkeley SOI MOSFET model version 2.0", t::kB3soiTerminals,
                              t::kB3soiParams};
constexpr DeviceRecord kDistometer{"Distortion Meter", "Distortion Meter", t::kDistometerTerminals,
                                   kMeterReading};
constexpr DeviceRecord kFrequencyPlotter{"Frequency Plotter", "Frequency Plotter",
                                         t::kFrequencyPlotterTerminals, kMeterReading};
constexpr DeviceRecord kFuncGenerator{"Function Generator", "Function Generator",
                                      t::kFuncGeneratorTerminals, kMeterReading};
constexpr DeviceRecord kGainMeter{"Gain Meter", "Gain Meter", t::kGainMeterTerminals,
                                  kMeterReading};
constexpr DeviceRecord kSmallScope{"Small Scope", "Small Scope", t::kSmallScopeTerminals,
                                   kMeterReading};
constexpr DeviceRecord kWattMeter{"Watt Meter", "Watt Meter", t::kWattMeterTerminals, kMeterValue};
constexpr DeviceRecord kPowerSupply{"Power Supply", "Power Supply", t::kPowerSupplyTerminals,
                                    kMeterValue};
constexpr DeviceRecord kFuse{"Fuse", "Interactive Fuse", t::kFuseTerminals, t::kFuseParams};
constexpr DeviceRecord kTransRecorder{"TRANSRECORDER", "Transient Signal Recorder",
                                      t::kTransRecorderTerminals, kMeterReading};
constexpr DeviceRecord kGraphProbe{"GRAPH_PROBE", "GRAPH_PROBE", t::kGraphProbeTerminals,
                                   t::kGraphProbeParams};

// One run of codes, both ends included, that share a record. A single code has first equal to
// last. The record must not be null, because the lookup returns it unchecked and null already
// means that no row matched.
struct Row {
  int first;
  int last;
  const DeviceRecord* record;
};

// The runs rise and don't overlap, so their order doesn't affect the result; with an overlap the
// earlier row would win. Codes between the runs have no record, for example 11 to 15, 54 to 57, 63
// and 84 to 97.
constexpr Row kRows[] = {
    {2, 2, &kVsource},
    {3, 3, &kGround},
    {4, 4, &kResistor},
    {5, 5, &kCapacitor},
    {6, 6, &kDeviceRecordsDiode},
    {7, 7, &kVoltmeter},
    {8, 8, &kAmmeter},
    {9, 9, &kIsource},
    {10, 10, &kInductor},
    {16, 16, &kTransformer},
    {17, 17, &kVccs},
    {18, 18, &kVcvs},
    {19, 19, &kCccs},
    {20, 20, &kCcvs},
    {26, 26, &kBjt},
    {27, 27, &kMos},
    {28, 28, &kOpamp},
    {30, 30, &kJfet},
    {32, 32, &kMes},
    {33, 33, &kSwitch},
    {34, 34, &kCSwitch},
    {37, 37, &kLtra},
    {38, 38, &kTranline},
    {39, 39, &kAsrc},
    {40, 40, &kUrc},
    {41, 41, &kMutual},
    {43, 43, &kMarker},
    {44, 44, &kZffm},
    {45, 45, &kPeak},
    {46, 46, &kAppl},
    {47, 47, &kCffm},
    {48, 48, &kSample},
    {49, 49, &kSchmitt},
    {50, 50, &kVnoise},
    {51, 51, &kAnoise},
    {52, 52, &kPwlm},
    {53, 53, &kOpamp3},
    {58, 58, &kDigXProbe},
    {59, 59, &kPortN},
    {60, 60, &kResNl},
    {61, 61, &kCapNl},
    {62, 62, &kInductor},
    {64, 64, &kCondNl},
    {65, 65, &kNetworkAnalyzer},
    {66, 71, &kMos},
    {72, 72, &kBsim4},
    {73, 73, &kB3soi},
    {74, 74, &kDistometer},
    {75, 75, &kFrequencyPlotter},
    {76, 76, &kFuncGenerator},
    {77, 77, &kGainMeter},
    {78, 78, &kSmallScope},
    {79, 79, &kWattMeter},
    {80, 80, &kPowerSupply},
    {81, 81, &kFuse},
    {83, 83, &kTransRecorder},
    {98, 98, &kGraphProbe},
};

}  // namespace

// Walks the rows from the top and stops at the first run that holds the code: 68 lies in 66 to 71
// and gives kMos, 62 gives kInductor. The pointer refers to a static constant, so the caller may
// keep it and must not free it.
const common::DeviceRecord* DeviceRecordOfType(int code) {
  for (const Row& row : kRows)
    if (code >= row.first && code <= row.last) return row.record;
  // Reached for gaps such as 63, for codes under 2, negative ones included, and for codes over 98,
  // so callers have to test for null.
  return nullptr;
}

}  // namespace skemora
