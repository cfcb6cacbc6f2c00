/*
 * Answers lookups of device, model and parameter descriptions from constant tables. The device
 * rows name their models by text; the first lookup resolves those names to pointers and fills a
 * descriptor array in the same order. Position i therefore means the same device in both arrays,
 * and the search by type code relies on it. The parameter accessors return an empty record for an
 * index out of range. Model indexes are a numbering of their own, apart from the device codes, and
 * type objects come from the models context.
 */
#include "kettrin/SpiceDescriptors.h"

#include <array>

#include "common/DeviceTables.h"
#include "skemora/CPrimitiveModelType.h"
#include "skemora/ModelsContext.h"

namespace kettrin {

namespace {

namespace t = common::device_tables;

// A device row before its model table is looked up by name.
struct DeviceRow {
  // The search key. It is not carried into DeviceDescriptor, so the rows are still needed after
  // the descriptors have been built.
  int code;
  // Names are not unique: "mutual" stands under codes 16 and 41, and "Capacitor" under 5 and 61.
  // Only the code identifies a device.
  std::string_view name;
  std::string_view description;
  common::TerminalNames terminals;
  common::ParamTable params;
  // Null skips the lookup and leaves the descriptor without a model, so its model parameters read
  // as empty.
  const char* modelName;  // or null
  std::uint32_t flags;
  // Lets ModelUnit answer from the model's unit table; set only for "MES" and "URC".
  bool modelUnits;
};

// The codes have gaps, so a row's position is not its code and rows are found by searching. Codes
// must stay unique, because the first match is returned. Some devices share tables: "Mos2" takes
// the terminals and parameters of "Mos", and "Conductor (NL)" the terminals of the resistor. The
// descriptor array takes its size from this table, so an added row needs no count changed
// elsewhere.
constexpr DeviceRow kDeviceRows[] = {
    {2, "Vsource", "Independent magnitude source", t::kVsourceTerminals, t::kVsourceParams,
     nullptr, 0, false},
    {3, "GROUND", "Ground", t::kGroundTerminals, {}, nullptr, 0, false},
    {4, "Resistor", "Simple linear resistor", t::kResistorTerminals, t::kResistorParams,
     nullptr, 0, false},
    {5, "Capacitor", "Fixed capacitor", t::kCapacitorTerminals, t::kCapacitorParams, nullptr,
     0, false},
    {6, "Diode", "Junction Diode model", t::kDiodeTerminals, t::kDiodeParams, nullptr, 0,
     false},
    {7, "VOLTMETER", "VOLTMETER", t::kVoltmeterTerminals, {}, nullptr, 0, false},
    {8, "AMMETER", "AMMETER", t::kAmmeterTerminals, {}, nullptr, 0, false},
    {9, "Isource", "Independent current source", t::kIsourceTerminals, t::kIsourceParams,
     nullptr, 0, false},
    {10, "Inductor", "Inductors", t::kInductorTerminals, t::kInductorParams, nullptr, 0,
     false},
    {16, "mutual", "Mutual inductors", t::kMutualTerminals, t::kMutualParams, nullptr, 0,
     false},
    {17, "VCCS", "Voltage controlled current source", t::kVccsTerminals, t::kVccsParams,
     nullptr, 1, false},
    {18, "VCVS", "Voltage controlled voltage source", t::kVcvsTerminals, t::kVcvsParams,
     nullptr, 1, false},
    {19, "CCCS", "Current controlled current source", t::kCccsTerminals, t::kCccsParams,
     nullptr, 0, false},
    {20, "CCVS", "Linear current controlled voltage source", t::kCcvsTerminals,
     t::kCcvsParams, nullptr, 1, false},
    {26, "BJT", "Bipolar Junction Transistor", t::kBjtTerminals, t::kBjtParams, "BJT", 1,
     false},
    {27, "Mos", "MOSfet model", t::kMosTerminals, t::kMosParams, nullptr, 0, false},
    {28, "OPAMP", "OpAmp", t::kOpampTerminals, t::kOpampParams, nullptr, 0, false},
    {30, "JFET", "Junction Field effect transistor", t::kJfetTerminals, t::kJfetParams,
     "JFET", 1, false},
    {32, "MES", "GaAs MESFET model", t::kMesTerminals, t::kMesParams, "MES", 0, true},
    {33, "Switch", "Ideal voltage controlled switch", t::kSwitchTerminals, t::kSwitchParams,
     "S", 0, false},
    {34, "CSw", "Current controlled ideal switch", t::kCSwitchTerminals, t::kCSwitchParams,
     nullptr, 0, false},
    {37, "LTRA", "Lossy transmission line", t::kLtraTerminals, t::kLtraParams, nullptr, 0,
     false},
    {38, "Tranline", "Lossless transmission line", t::kTranlineTerminals,
     t::kTranlineParams, nullptr, 0, false},
    // The description ends in a blank.
    {39, "ASRC", "Arbitrary Source ", t::kAsrcTerminals, t::kAsrcParams, nullptr, 0, false},
    {40, "URC", "Uniform R.C. line", t::kUrcTerminals, t::kUrcParams, "URC", 0, true},
    {41, "mutual", "Mutual inductors", {}, {}, nullptr, 0, false},
    {42, "PROBE", "PROBE", t::kProbeTerminals, {}, nullptr, 0, false},
    {43, "MARKER", "MARKER", t::kMarkerTerminals, t::kMarkerParams, nullptr, 0, false},
    {44, "ZFFM", "Discrete-Time Domain Transfer Function", t::kZffmTerminals,
     t::kZffmParams, nullptr, 0, false},
    {45, "PEAK", "Peak Detector Model", t::kPeakTerminals, t::kPeakParams, nullptr, 0,
     false},
    {46, "APPL", "Analog Phase Locked Look Macromodel", t::kApplTerminals, t::kApplParams,
     nullptr, 0, false},
    {47, "CFFM", "Continuous Filtering Function Macromodel", t::kCffmTerminals,
     t::kCffmParams, nullptr, 0, false},
    {48, "SAMPLE", "Sample-and-Hold Circuit Model", t::kSampleTerminals, t::kSampleParams,
     nullptr, 0, false},
    {49, "SCHMITT", "Schmitt Trigger Model", t::kSchmittTerminals, t::kSchmittParams,
     nullptr, 0, false},
    {50, "VNOISE", "Voltage noise source model", t::kVnoiseTerminals, t::kVnoiseParams,
     nullptr, 0, false},
    {51, "ANOISE", "Current noise source model", t::kAnoiseTerminals, t::kAnoiseParams,
     nullptr, 0, false},
    {52, "PWLM", "Piecewise Linear circuits and systems model", t::kPwlmTerminals,
     t::kPwlmParams, nullptr, 0, false},
    {53, "OPAMP3", "OpAmp", t::kOpamp3Terminals, t::kOpamp3Params, nullptr, 0, false},
    {56, "XSPICE", "XSPICE part", {}, {}, nullptr, 0, false},
    {58, "DIG_X_PROBE", "DIG_X_PROBE", t::kDigXProbeTerminals, {}, nullptr, 0, false},
    {59, "PortN", "Fixed PortN", t::kPortNTerminals, t::kPortNParams, nullptr, 0, false},
    {60, "Resistor (NL)", "Non-linear linear resistor", t::kResistorTerminals, {}, nullptr, 0,
     false},
    // A capacitor of its own, without parameters.
    {61, "Capacitor", "Fixed capacitor", t::kCapacitorTerminals, {}, nullptr, 0, false},
    {62, "Inductor (non-linear)", "Inductors (non-linear)", t::kInductorTerminals, {},
     nullptr, 0, false},
    {64, "Conductor (NL)", "Non-linear linear conductor", t::kResistorTerminals, {}, nullptr,
     0, false},
    {65, "Network Analyzer", "Network Analyzer", t::kNetworkAnalyzerTerminals, {}, nullptr, 0,
     false},
    {66, "Mos2", "Level 2 MOSfet model with Meyer capacitance model", t::kMosTerminals,
     t::kMosParams, nullptr, 0, false},
    {71, "BSIM3", "Berkeley Short Channel IGFET Model Version-3", t::kBsim3Terminals,
     t::kBsim3Params, "BSIM3", 1, false},
    {72, "BSIM4", "Berkeley Short Channel IGFET Model-4", t::kBsim4Terminals,
     t::kBsim4Params, "BSIM4", 1, false},
    {73, "B3SOI", "Berkeley SOI MOSFET model version 2.0", t::kB3soiTerminals,
     t::kB3soiParams, "B3SOI", 1, false},
    {74, "DISTOMETER", "DISTOMETER", t::kDistometerTerminals, {}, nullptr, 0, false},
    {75, "FREQUENCYPLOTTER", "FREQUENCYPLOTTER", t::kFrequencyPlotterTerminals, {}, nullptr,
     0, false},
    {76, "FUNCGENERATOR", "FUNCGENERATOR", t::kFuncGeneratorTerminals, {}, nullptr, 0,
     false},
    {77, "GAINMETER", "GAINMETER", t::kGainMeterTerminals, {}, nullptr, 0, false},
    {78, "SMALLSCOPE", "SMALLSCOPE", t::kSmallScopeTerminals, {}, nullptr, 0, false},
    {79, "WATTMETER", "WATTMETER", t::kWattMeterTerminals, {}, nullptr, 0, false},
    {80, "POWERSUPPLY", "POWERSUPPLY", t::kPowerSupplyTerminals, {}, nullptr, 0, false},
    {81, "FUSE", "FUSE", t::kFuseTerminals, t::kFuseParams, nullptr, 0, false},
    {82, "LED", "Light Emitting Diode", t::kLedTerminals, t::kLedParams, nullptr, 0, false},
    {83, "TRANSRECORDER", "Transient Signal Recorder", t::kTransRecorderTerminals, {},
     nullptr, 0, false},
    {98, "GRAPH_PROBE", "GRAPH_PROBE", t::kGraphProbeTerminals, t::kGraphProbeParams,
     nullptr, 0, false},
};

// The descriptors, one per row, with the model tables found by name once.
const std::array<DeviceDescriptor, std::size(kDeviceRows)>& Descriptors() {
  // Runs once, on the first call. Whatever the model lookups yield then is kept for the rest of
  // the run, and pointers into the array stay valid because it is never rebuilt.
  static const auto descriptors = [] {
    std::array<DeviceDescriptor, std::size(kDeviceRows)> out{};
    for (std::size_t i = 0; i < out.size(); ++i) {
      const DeviceRow& row = kDeviceRows[i];
      // The values are given by position and must follow the field order of DeviceDescriptor.
      out[i] = DeviceDescriptor{row.name,
                                row.description,
                                row.terminals,
                                row.params,
                                row.modelName ? skemora::FindModelDescriptor(row.modelName)
                                              : nullptr,
                                row.flags,
                                row.modelUnits};
    }
    return out;
  }();
  return descriptors;
}

struct ModelIndexRow {
  // Not a device code: index 3 is "BJT", while device code 3 is "GROUND" and the BJT device has
  // code 26.
  int index;
  const char* descriptor;
};
// Indexes 4 and 15 have no row and so lead to a null descriptor.
constexpr ModelIndexRow kModelIndexes[] = {
    {0, "R"},     {1, "C"},      {2, "D"},     {3, "BJT"}, {5, "Mos1"},  {6, "Mos2"},
    {7, "MOS3"},  {8, "BSIM1"},  {9, "BSIM2"}, {10, "Mos6"}, {11, "MES"}, {12, "CSw"},
    {13, "S"},    {14, "LTRA"},  {16, "URC"},
};

ParamDescriptor FromRow(const skemora::IFparm& row) {
  // Null texts become empty ones, since building a string or a view from a null pointer is
  // undefined.
  return {row.keyword ? row.keyword : "", row.id, static_cast<std::uint32_t>(row.dataType),
          row.description ? row.description : ""};
}

}  // namespace

ParamDescriptor DeviceDescriptor::InstanceParam(int i) const {
  // The negative test comes before the cast to size_t below, which would turn -1 into a huge
  // index.
  if (i < 0 || i >= InstanceParamCount()) return {};
  const common::DeviceParam& p = instanceParams[static_cast<std::size_t>(i)];
  return {p.keyword, p.id, p.flags, p.description};
}

UnitDefault DeviceDescriptor::InstanceUnit(int i) const {
  if (i < 0 || i >= InstanceParamCount()) return {};
  // The same row supplies the descriptor and the unit, so one index i serves both InstanceParam
  // and InstanceUnit.
  const common::DeviceParam& p = instanceParams[static_cast<std::size_t>(i)];
  return {p.unit, p.defaultText};
}

ParamDescriptor DeviceDescriptor::ModelParam(int i) const {
  // The namespace is spelled out because the member of the same name hides the free function
  // inside this class.
  return model ? kettrin::ModelParam(*model, i) : ParamDescriptor{};
}

UnitDefault DeviceDescriptor::ModelUnit(int i) const {
  // Both conditions matter: the "BJT" device names a model but has modelUnits off, so its units
  // are empty even where ModelParam gives an entry.
  return model && modelUnits ? kettrin::ModelUnit(*model, i) : UnitDefault{};
}

ParamDescriptor ModelParam(const ModelDescriptor& model, int i) {
  // The index is zero-based, so one equal to the row count is already outside.
  if (i < 0 || static_cast<std::size_t>(i) >= model.rows.size()) return {};
  return FromRow(model.rows[static_cast<std::size_t>(i)]);
}

UnitDefault ModelUnit(const ModelDescriptor& model, int i) {
  // Checked against the unit table's own size, not that of the rows. An index that ModelParam
  // accepts may lie beyond the units and then gives an empty default.
  if (i < 0 || static_cast<std::size_t>(i) >= model.units.size()) return {};
  const skemora::ParamUnitEntry& u = model.units[static_cast<std::size_t>(i)];
  return {u.unit ? u.unit : "", u.defaultText ? u.defaultText : ""};
}

const DeviceDescriptor* DeviceDescriptorForType(std::uint16_t code) {
  // The MOS levels of codes 67 to 70 are the one "Mos" device of code 27.
  if (code >= 67 && code <= 70) code = 27;
  const auto& descriptors = Descriptors();
  for (std::size_t i = 0; i < descriptors.size(); ++i)
    if (code == kDeviceRows[i].code) return &descriptors[i];
  // Codes without a row, such as 35, end here, so callers must be ready for null.
  return nullptr;
}

const ModelDescriptor* ModelDescriptorForIndex(int index) {
  for (const ModelIndexRow& row : kModelIndexes)
    if (row.index == index) return skemora::FindModelDescriptor(row.descriptor);
  return nullptr;
}

skemora::CPrimitiveModelType* LookupTypeObject(std::uint16_t code) {
  // The code is passed on as it is: 67 to 70 are not folded into 27 here, so each MOS level can
  // have a type object of its own.
  return skemora::ModelsCtx().TypeOfModelClass(code);
}

}  // namespace kettrin
