#pragma once
// Behaviours by device type code: a new, empty behaviour of the code's class with the code's
// device record and the two process-model flags. Values, pins, titles and database data are
// the caller's to fill in.
#include <string_view>

namespace skemora {

class CBehavior;

// A new behaviour (reference count 0, owned by the caller), or null for a code without a row
// (0, 1, 11 to 15, 21 to 25, 29, 31, 36, 42, 54, 55, 63, 82, 84 to 97, above 98). The code is
// stored in the behaviour except for the MOSFET variants (27, 32, 66 to 73), macro-models
// (35), code models (56) and two-ports (59), whose caller stores the code it asked for.
// refname decides the full-model flag of a resistor, capacitor or inductor: "semi" after its
// first character, in any letter case, or "temperature" (resistor, capacitor) or "model"
// (inductor) there.
CBehavior* CreateBehaviorByType(int code, std::string_view refname);

bool FactoryAcceptsDeviceType(int code);

// The two process-model flags the factory gives a code's behaviour; false (flags 0) for a code
// without a row.
bool ModelFlagsOfDeviceType(int code, int& modelRequired, int& modelAvailable);

}  // namespace skemora
