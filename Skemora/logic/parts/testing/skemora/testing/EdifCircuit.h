#pragma once
// A small digital circuit drawn in code and handed over as circuit text, for the tests of the
// EDIF netlist: two NAND gates U1 and U2 of the 7400 model "7400", a one-pin input port IN, a
// three-pin output port Q, a marker M1 and a resistor R1. The nets:
//   IN - U1.A;  U1.Y - U2.A - U2.B - M1;  U1.B - Q.0;  U2.Y - R1.1 - Q.2;  R1.2 - Q.1.
// The caller registers the logic models and parts (RegisterLogicModels, RegisterLogicParts).
#include <string>

namespace skemora::testing {

std::string EdifCircuitText();

}  // namespace skemora::testing
