#pragma once
// A control's dispatch table and the call through it. Each entry has a name, a dispatch
// identifier (DISPID), its parameter types, its result type and the method that serves it.
// Calls come by DISPID, or by name compared without regard to ASCII case; when two entries
// share a DISPID or a name, the first one in the table is reached.
//
// A call fails, and the method is not run, with
//   DISP_E_MEMBERNOTFOUND  when no entry has the DISPID or name,
//   DISP_E_BADPARAMCOUNT   when the argument count differs from the entry's,
//   DISP_E_TYPEMISMATCH / DISP_E_OVERFLOW  when an argument cannot take the parameter's type
//                          (ConvertTo in Variant.h; argError names the argument).
// A method ends a call with a failure by throwing: AutomationError with its code (an index
// outside a list: E_INVALIDARG), std::bad_alloc (E_OUTOFMEMORY), std::out_of_range
// (E_INVALIDARG), any other std::exception (DISP_E_EXCEPTION with its text).
#include <cstddef>
#include <functional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/automation/Variant.h"

namespace platform::automation {

using DispId = std::int32_t;

// The arguments of one call, already converted to the entry's parameter types.
class Args {
 public:
  explicit Args(std::span<const Variant> values) : values_(values) {}
  std::size_t size() const { return values_.size(); }
  const Variant& operator[](std::size_t i) const { return values_[i]; }
  std::int16_t I2(std::size_t i) const { return values_[i].i2(); }
  std::int32_t I4(std::size_t i) const { return values_[i].i4(); }
  double R8(std::size_t i) const { return values_[i].r8(); }
  bool Bool(std::size_t i) const { return values_[i].boolean(); }
  const std::string& Text(std::size_t i) const { return values_[i].text(); }
  std::span<const Variant> values() const { return values_; }

 private:
  std::span<const Variant> values_;
};

using Method = std::function<Variant(const Args&)>;

// What a host can know of an entry without calling it.
struct MethodSignature {
  std::string name;
  DispId id = 0;
  std::vector<VarType> params;
  VarType result = VarType::Empty;
};

struct DispatchEntry {
  MethodSignature signature;
  Method method;
};

class AutomationError : public std::runtime_error {
 public:
  explicit AutomationError(HResult code, const std::string& description = {})
      : std::runtime_error(description.empty() ? HResultName(code) : description), code_(code) {}
  HResult code() const { return code_; }

 private:
  HResult code_;
};

struct CallResult {
  HResult status = S_OK;
  // The result in the entry's result type; Empty for a method without one and after a failure.
  Variant value;
  // The text of an exception a method ended with.
  std::string description;
  // The argument that could not be converted, for the conversion failures; else -1.
  int argError = -1;

  bool ok() const { return Succeeded(status); }
  static CallResult Failure(HResult status, std::string description = {}) {
    CallResult r;
    r.status = status;
    r.description = std::move(description);
    return r;
  }
};

class DispatchTable {
 public:
  DispatchTable& Add(MethodSignature signature, Method method);
  DispatchTable& Add(std::string name, DispId id, std::vector<VarType> params, VarType result,
                     Method method);

  // The first entry of the DISPID or the name; null when none.
  const DispatchEntry* Find(DispId id) const;
  const DispatchEntry* Find(std::string_view name) const;

  std::span<const DispatchEntry> entries() const { return entries_; }
  std::size_t size() const { return entries_.size(); }

  CallResult Invoke(DispId id, std::span<const Variant> args) const;
  CallResult Invoke(std::string_view name, std::span<const Variant> args) const;

 private:
  std::vector<DispatchEntry> entries_;
};

// Runs one entry with the rules above.
CallResult InvokeEntry(const DispatchEntry& entry, std::span<const Variant> args);

}  // namespace platform::automation
