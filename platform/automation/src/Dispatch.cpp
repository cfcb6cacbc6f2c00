/*
 * Keeps a control's methods in a list and calls them by id or by name. Both ways end in
 * InvokeEntry, which converts the arguments to the declared types, runs the method and converts
 * its result. Failures, the exceptions caught there included, come back as a status in the
 * CallResult.
 */
#include "platform/automation/Dispatch.h"

#include <new>

#include "platform/Text.h"

namespace platform::automation {

DispatchTable& DispatchTable::Add(MethodSignature signature, Method method) {
  entries_.push_back({std::move(signature), std::move(method)});
  return *this;
}

DispatchTable& DispatchTable::Add(std::string name, DispId id, std::vector<VarType> params,
                                  VarType result, Method method) {
  return Add(MethodSignature{std::move(name), id, std::move(params), result}, std::move(method));
}

const DispatchEntry* DispatchTable::Find(DispId id) const {
  // Searched in the order of adding, so the first of two entries with the same id answers.
  for (const auto& e : entries_)
    if (e.signature.id == id) return &e;
  return nullptr;
}

const DispatchEntry* DispatchTable::Find(std::string_view name) const {
  for (const auto& e : entries_)
    if (IEquals(e.signature.name, name)) return &e;
  return nullptr;
}

CallResult DispatchTable::Invoke(DispId id, std::span<const Variant> args) const {
  const DispatchEntry* e = Find(id);
  return e ? InvokeEntry(*e, args) : CallResult::Failure(DISP_E_MEMBERNOTFOUND);
}

CallResult DispatchTable::Invoke(std::string_view name, std::span<const Variant> args) const {
  const DispatchEntry* e = Find(name);
  return e ? InvokeEntry(*e, args) : CallResult::Failure(DISP_E_MEMBERNOTFOUND);
}

CallResult InvokeEntry(const DispatchEntry& entry, std::span<const Variant> args) {
  const MethodSignature& sig = entry.signature;
  // No argument is optional: one too few or too many fails before anything is converted.
  if (args.size() != sig.params.size()) return CallResult::Failure(DISP_E_BADPARAMCOUNT);
  CallResult out;
  try {
    // The method works on converted copies, so the caller's variants stay as they were.
    std::vector<Variant> converted(args.size());
    for (std::size_t i = 0; i < args.size(); ++i) {
      HResult hr = ConvertTo(args[i], sig.params[i], converted[i]);
      if (hr != S_OK) {
        out.status = hr;
        // Zero-based: with parameters I2, I4 and arguments I2(1), Text("a") this is 1, the status
        // is DISP_E_TYPEMISMATCH, and the method does not run.
        out.argError = static_cast<int>(i);
        return out;
      }
    }
    if (!entry.method) return CallResult::Failure(E_FAIL);
    Variant result = entry.method(Args(converted));
    // The result must fit as well: I4(70000) for a declared I2 gives DISP_E_OVERFLOW, while a
    // declared Empty drops whatever the method returned.
    HResult hr = ConvertTo(result, sig.result, out.value);
    if (hr != S_OK) {
      out.value = Variant();
      out.status = hr;
      out.description = "the method answered " + Describe(result) + " for a result of type " +
                        std::string(VarTypeName(sig.result));
    }
  } catch (const AutomationError& e) {
    out = CallResult::Failure(e.code(), e.what());
  } catch (const std::bad_alloc&) {
    // This type and the next derive from std::exception, so they must stand before the general
    // handler to keep their own codes.
    out = CallResult::Failure(E_OUTOFMEMORY);
  } catch (const std::out_of_range& e) {
    out = CallResult::Failure(E_INVALIDARG, e.what());
  } catch (const std::exception& e) {
    out = CallResult::Failure(DISP_E_EXCEPTION, e.what());
  }
  return out;
}

}  // namespace platform::automation
