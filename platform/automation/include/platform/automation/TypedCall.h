#pragma once
// A host's typed calls, as a wrapper generated from a type library makes them: the
// arguments go as variants of their C++ types, and the result comes back in the declared
// type. A call that fails (no control, no such member, wrong arguments, a failure inside
// the method) answers the empty value of the result type, 0, 0.0, false or "", and shows
// no message: hosts rely on that for methods a control declares but does not serve.
//
//   std::string deck = CallText(control, 158, calc, virtAm, format, errors, sub, dc, ac);
//   std::int16_t isX = CallI2(control, 40);  // 0 when the control does not serve it
#include <cstdint>
#include <type_traits>
#include <string>
#include <utility>
#include <vector>

#include "platform/automation/Control.h"

namespace platform::automation {

namespace detail {
template <typename... A>
CallResult TypedInvoke(Control* control, DispId id, A&&... args) {
  if (!control) return CallResult::Failure(E_POINTER);
  std::vector<Variant> values;
  values.reserve(sizeof...(A));
  (values.emplace_back(std::forward<A>(args)), ...);
  return control->Invoke(id, values);
}

// The result in the wanted type, or its empty value.
template <typename R>
R ResultAs(const CallResult& call, VarType type) {
  Variant v;
  if (!call.ok() || ConvertTo(call.value, type, v) != S_OK) v = Variant::EmptyOf(type);
  if constexpr (std::is_same_v<R, std::int16_t>)
    return v.i2();
  else if constexpr (std::is_same_v<R, std::int32_t>)
    return v.i4();
  else if constexpr (std::is_same_v<R, double>)
    return v.r8();
  else if constexpr (std::is_same_v<R, bool>)
    return v.boolean();
  else
    return v.text();
}
}  // namespace detail

// Each Call* names the declared result type. Arguments must be of the parameters' C++
// types: std::int16_t, std::int32_t, double, bool, or text.
template <typename... A>
bool CallVoid(Control* control, DispId id, A&&... args) {
  return detail::TypedInvoke(control, id, std::forward<A>(args)...).ok();
}
template <typename... A>
std::int16_t CallI2(Control* control, DispId id, A&&... args) {
  return detail::ResultAs<std::int16_t>(detail::TypedInvoke(control, id, std::forward<A>(args)...),
                                        VarType::I2);
}
template <typename... A>
std::int32_t CallI4(Control* control, DispId id, A&&... args) {
  return detail::ResultAs<std::int32_t>(detail::TypedInvoke(control, id, std::forward<A>(args)...),
                                        VarType::I4);
}
template <typename... A>
double CallR8(Control* control, DispId id, A&&... args) {
  return detail::ResultAs<double>(detail::TypedInvoke(control, id, std::forward<A>(args)...),
                                  VarType::R8);
}
template <typename... A>
bool CallBool(Control* control, DispId id, A&&... args) {
  return detail::ResultAs<bool>(detail::TypedInvoke(control, id, std::forward<A>(args)...),
                                VarType::Bool);
}
template <typename... A>
std::string CallText(Control* control, DispId id, A&&... args) {
  return detail::ResultAs<std::string>(detail::TypedInvoke(control, id, std::forward<A>(args)...),
                                       VarType::Text);
}

}  // namespace platform::automation
