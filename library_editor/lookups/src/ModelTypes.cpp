/*
 * Answers questions about model types from fixed data. One table links list positions and type
 * codes in both directions, two switches sort type codes and digital device kinds into groups, and
 * one template searches parameter lists for settable entries. Nothing here keeps state between
 * calls. The list and the behaviour switch are independent: codes 1, 54, 55, 57 and 62 have a
 * behaviour kind of their own but no list entry.
 */
#include "kettrin/ModelTypes.h"

#include "kettrin/SpiceDescriptors.h"
#include "skemora/CParmDefn.h"

namespace kettrin {

namespace {

// Position is the list index, so inserting or moving an entry shifts the indexes after it;
// "Resistor", code 4, is at 42. Codes must be unique, because the reverse search stops at the
// first match. The count constant must follow any change: too many entries do not compile, and too
// few leave blank ones with code 0 at the end.
constexpr std::array<ModelTypeEntry, kModelTypeEntryCount> kEntries{{
    {"2-Port", 59},
    {"Ammeter", 8},
    {"Analog Phase Locked Loop", 46},
    {"Arbitrary Source", 39},
    {"Bipolar Transistor", 26},
    {"Capacitor", 5},
    {"Capacitor (Non-linear)", 61},
    {"Conductor (Non-linear)", 64},
    {"Continuous-Time Domain Transfer Function", 47},
    {"Current-Controlled Current Source", 19},
    {"Current-Controlled Voltage Source", 20},
    {"Current Controlled Switch", 34},
    {"Current Noise Source", 51},
    {"Digital Probe", 58},
    {"Diode", 6},
    {"Distortion Meter", 74},
    {"Frequency Plotter", 75},
    {"Function Generator", 76},
    {"Fuse", 81},
    {"Gain Meter", 77},
    {"GaAsFET (MESFET)", 32},
    {"Ground", 3},
    {"Independent Current Source", 9},
    {"Independent Voltage Source", 2},
    {"Inductor", 10},
    {"Inductor Coupling (Transformer Core)", 41},
    {"Junction FET", 30},
    {"LED", 82},
    {"Lossless Transmission Lines", 38},
    {"Lossy Transmission Line", 37},
    {"Marker", 43},
    {"MOSFET- 1,2,3,6,BSIM1,2,3", 27},
    {"MOSFET-BSIM4", 72},
    {"MOSFET-BSIMSOI", 73},
    {"Network Analyzer", 65},
    {"Operational Amplifier", 28},
    {"Operational Amp (built in power supply)", 53},
    {"Pair of Coupled Inductors", 16},
    {"Peak Detector", 45},
    {"Piecewise Linear Circuits & Systems", 52},
    {"Power Supply", 80},
    {"Probe", 98},
    {"Resistor", 4},
    {"Resistor (Non-linear)", 60},
    {"Sample-and-Hold Circuit", 48},
    {"Schmitt Trigger Bistable Network", 49},
    {"Small Scope", 78},
    {"Subcircuit (Spice Netlist)", 35},
    {"Transient Signal Recorder", 83},
    {"Uniform Distributed RC Lines (Lossy)", 40},
    {"Voltage-Controlled Current Source", 17},
    {"Voltage-Controlled Voltage Source", 18},
    {"Voltage-Controlled Switch", 33},
    {"Voltage Noise Source", 50},
    {"Voltmeter", 7},
    {"Watt Meter", 79},
    {"XSpice model", 56},
    {"Z-Domain Transfer Function", 44},
}};

// Both bits matter: flags 0x2004 are settable, 0x12004 are redundant, and a plain 4 lacks the
// settable bit.
constexpr bool Settable(std::uint32_t flags) {
  return (flags & common::kParamSet) && !(flags & common::kParamRedundant);
}

// The index of the n-th element whose flags are settable; -1 when there is none.
template <typename Range, typename Flags>
int NthSettable(int n, const Range& range, Flags flagsOf) {
  // Turned away before the scan, since counting down from the lowest int would overflow.
  if (n < 0) return -1;
  int index = 0;
  for (const auto& element : range) {
    // The order of the two tests matters: n drops only on settable elements, while index moves on
    // every element. With flags redundant, plain, settable, settable and n = 1, element 2 lowers n
    // to 0 and element 3 returns 3.
    if (Settable(flagsOf(element)) && n-- == 0) return index;
    ++index;
  }
  return -1;
}

}  // namespace

const std::array<ModelTypeEntry, kModelTypeEntryCount>& ModelTypeEntries() { return kEntries; }

// A negative code passed in becomes a large unsigned value and takes the default, so the -1 of
// ComboIndexToModelType ends as kind 0.
int ModelTypeToBehaviorKind(unsigned typeCode) {
  switch (typeCode) {
    case 1: return kKindBus;
    case 35: return kKindSubcircuit;
    case 54: return kKindDigitalPlain;
    case 55: return kKindDigitalSubcircuit;
    case 56: return kKindXSpice;
    case 57: return kKindParamSubcircuit;
    case 59: return kKindTwoPort;
    case 60:
    case 61:
    case 62:
    case 64: return kKindNonLinear;
    default: return kKindPrimitive;
  }
}

int ComboIndexToModelType(int index) {
  // The lower bound is tested before the cast, which would turn -1 into a huge index.
  return index >= 0 && index < kModelTypeEntryCount ? kEntries[static_cast<std::size_t>(index)].typeCode
                                                    : -1;
}

int ModelTypeToComboIndex(int typeCode) {
  for (int i = 0; i < kModelTypeEntryCount; ++i)
    if (kEntries[static_cast<std::size_t>(i)].typeCode == typeCode) return i;
  return -1;
}

// The groups are not ranges: 6 is clocked, 7 is plain and 9 falls to the default. A kind added
// elsewhere counts as a device until it is named here.
int DigitalKindToClass(int kind) {
  switch (kind) {
    case 2: case 4: case 5: case 6: case 23: case 24: case 25: case 28: case 33: case 36:
    case 37: case 38: case 40: case 41: case 44: case 46: case 47: case 48: case 50: case 54:
    case 91: case 98: case 99: case 100: case 101: case 102: case 111: case 112: case 113:
    case 114: case 116: case 117: case 118: case 119: case 120: case 121: case 122: case 132:
    case 134: case 135: case 136: case 137: case 147: case 148: case 151: case 153: case 154:
      return kKindDigitalClocked;
    case 7: case 8: case 10: case 15: case 16: case 42: case 96: case 97: case 105: case 108:
    case 115: case 124: case 125: case 126: case 127: case 128: case 164: case 165:
      return kKindDigitalPlain;
    case 14:
      return kKindDigitalSubcircuit;
    default:
      return kKindDigitalDevice;
  }
}

int FindSettableParamIndex(int n, std::span<const ParamDescriptor> table) {
  return NthSettable(n, table, [](const ParamDescriptor& d) { return d.flags; });
}

int FindSettableParamIndex(int n, common::ParamTable table) {
  return NthSettable(n, table, [](const common::DeviceParam& d) { return d.flags; });
}

// A null pointer counts as flags 0: it is never chosen but still takes up an index. The signed
// type word is cast to unsigned for the bit tests.
int FindSettableParamDefnIndex(int n, std::span<const skemora::CParmDefn* const> definitions) {
  return NthSettable(n, definitions, [](const skemora::CParmDefn* d) {
    return d ? static_cast<std::uint32_t>(d->type) : 0u;
  });
}

// The span only views the owning pointers, so ownership stays with the caller.
int FindSettableParamDefnIndex(int n,
                               std::span<const std::unique_ptr<skemora::CParmDefn>> definitions) {
  return NthSettable(n, definitions, [](const std::unique_ptr<skemora::CParmDefn>& d) {
    return d ? static_cast<std::uint32_t>(d->type) : 0u;
  });
}

}  // namespace kettrin
