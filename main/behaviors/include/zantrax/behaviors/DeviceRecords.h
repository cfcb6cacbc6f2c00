#pragma once
// The main program's built-in device descriptors by device type code: a device's name,
// description, terminal names (in node order) and instance-parameter table, over the shared
// tables of common/DeviceTables.h, unedited. A primitive behaviour points at the one of its
// code (CBehavior::m_deviceDescriptor).
//
// Codes and names: 2 "Vsource", 3 "GROUND", 4 "Resistor", 5 "Capacitor", 6 "Diode",
// 7 "VOLTMETER", 8 "AMMETER", 9 "Isource", 10 "Inductor", 16 "MUTPAIR", 17 "VCCS", 18 "VCVS",
// 19 "CCCS", 20 "CCVS", 26 "BJT", 27, 31 and 66 to 71 "Mos", 28 "OPAMP", 30 "JFET", 32 "MES",
// 33 "Switch", 34 "CSwitch", 37 "LTRA", 38 "Tranline", 39 "ASRC", 40 "URC", 41 "mutual"
// (no terminals), 43 "MARKER", 44 to 52 "ZFFM", "PEAK", "APPL", "CFFM", "SAMPLE", "SCHMITT",
// "VNOISE", "ANOISE", "PWLM", 53 "OPAMP3", 58 "DIG_X_PROBE", 59 "PortN", 60 "Resistor (NL)",
// 61 "Capacitor (non-linear)", 62 "Inductor (non-linear)", 64 "Conductor (NL)" (the
// non-linear devices with the terminals of their linear kin and no parameters),
// 65 "Network Analyzer", 72 "BSIM4", 73 "B3SOI".
#include "common/DeviceParams.h"

namespace zantrax {

// Null for every other code (subcircuits, code models, parameterised subcircuits, digital
// devices and the instruments).
const common::DeviceRecord* DeviceRecordOfType(int code);

}  // namespace zantrax
