#pragma once
// What a device parameter is, in words: the texts the parameter lists, the parameter
// definitions and the model dialogs show beside a keyword. Known for the macro-models (the
// op-amps' for both op-amp kinds), the marker and the two-port; empty elsewhere.
#include <string>
#include <string_view>

namespace skemora {

// The description of the keyword (any letter case) of the device type's parameters.
std::string_view DeviceParamDescription(int deviceType, std::string_view keyword);
// As a list line shows it: a description longer than 30 characters cut to its first 25 and
// "...".
std::string ParamListDescription(int deviceType, std::string_view keyword);

}  // namespace skemora
