#pragma once
// Calls of the schematic control's automation methods by name, each found in the shared
// method table. A call that fails answers the empty value.
#include <cstdint>
#include <string>
#include <string_view>

#include "common/SkemoraDispatch.h"
#include "platform/automation/TypedCall.h"

namespace zantrax::control_calls {

inline platform::automation::DispId IdOf(std::string_view name) {
  for (const auto& row : common::skemora_dispatch::MethodTable())
    if (row.name == name) return row.id;
  return 0;
}

inline std::int16_t I2(std::string_view name, platform::automation::Control* control) {
  return control ? platform::automation::CallI2(control, IdOf(name)) : 0;
}

template <typename... A>
void Void(std::string_view name, platform::automation::Control* control, A&&... args) {
  if (control) platform::automation::CallVoid(control, IdOf(name), std::forward<A>(args)...);
}

template <typename... A>
std::string Text(std::string_view name, platform::automation::Control* control, A&&... args) {
  return control ? platform::automation::CallText(control, IdOf(name), std::forward<A>(args)...)
                 : std::string();
}

template <typename... A>
double R8(std::string_view name, platform::automation::Control* control, A&&... args) {
  return control ? platform::automation::CallR8(control, IdOf(name), std::forward<A>(args)...)
                 : 0.0;
}

}  // namespace zantrax::control_calls
