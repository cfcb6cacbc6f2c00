#pragma once
// What a device parameter is, in words: the texts the parameter lists, the parameter
// definitions and the model dialogs show beside a keyword. The macro-models (the op-amps' for
// both op-amp kinds), the marker and the two-port have their own; every other device has the
// words of its table entry.
#include <string>
#include <string_view>

#include "common/DeviceParams.h"

namespace skemora {

// The description of the keyword (any letter case) of the device type's parameters; empty for a
// device without words of its own.
std::string_view DeviceParamDescription(int deviceType, std::string_view keyword);
// The device type's own words for the entry, else the entry's.
std::string_view DeviceParamDescription(int deviceType, const common::DeviceParam& entry);
// As a list line shows it: a description longer than 30 characters cut to its first 25 and
// "...".
std::string ParamListDescription(int deviceType, const common::DeviceParam& entry);

}  // namespace skemora
