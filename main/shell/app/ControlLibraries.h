#pragma once
// The control libraries the program brings in its own folder. The program registers them at
// each start, as an installer would, so a fresh build or a moved installation hosts its own
// copies with no step by hand.
#include <string>
#include <string_view>

#include "common/GlyfedxDispatch.h"
#include "common/SkemoraDispatch.h"
#include "platform/automation/Variant.h"

namespace zantrax::shell {

struct ProgramControl {
  std::string_view fileName;  // in the program's folder
  std::string_view what;      // for the message when it cannot be registered
  platform::automation::Guid control;  // the class of the control the program hosts from it
};

inline constexpr ProgramControl kProgramControls[] = {
    {"libskemora_test.so", "schematic control", common::skemora_dispatch::kControlClassId},
    {"libGlyfedX.so", "symbol editor control", common::glyfedx_dispatch::kControlClassId},
};

// Registers each library of the program's folder (with or without its trailing "/"). A
// library that is missing, cannot be loaded or does not register is one warning naming it and
// the reason; the others are registered all the same. False when any failed.
// The control of each library registered is created from that library from then on, whatever
// another copy of the program registers in the user's registry since (KeepOwnLibrary).
bool RegisterProgramControls(const std::string& programFolder);

}  // namespace zantrax::shell
