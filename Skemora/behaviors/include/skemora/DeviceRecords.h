#pragma once
// The device records of the schematic control's behaviours, by device type code: the names
// and descriptions the control gives its devices, over the shared terminal and parameter
// tables (common/DeviceTables.h). Where the control's devices differ from the shared tables:
// codes 62 and 66 to 71 take the inductor's and the MOSFET's records; code 16 is the
// two-winding transformer "MUTPAIR" and code 41 the coupling "mutual" over the shared mutual
// table; the voltage switch adds the text parameter 9 "controller" and holds its controlling
// nodes 5 and 6 as settable texts; the resistor's "temp"
// defaults to "27"; the instruments carry their reading "value" (identifier 99), settable on the
// voltmeter, ammeter, watt meter and power supply; the three-pin op-amp's "f_pole2", "f_pole3",
// "f_zero" and "f_pole4" default to "2.55e6", "30e6", "-30e6" and "100e9", the peak
// detector's resistances are in "Ohm", the current noise in "Amp/Hz", and the discrete-time
// transfer function's coefficients default to "1 10 100 1000 10000" and "1 200 10000" over a
// real clock frequency.
#include "common/DeviceParams.h"

namespace skemora {

// Null for a code without a record (macro-models, code models, parameterised subcircuits and
// every code the factory does not make).
const common::DeviceRecord* DeviceRecordOfType(int code);

}  // namespace skemora
