/*
 * Turns calls by member id into typed C++ results. Each helper passes through Target, which
 * refuses a null reference, then calls Invoke and looks at which alternative the answer holds. A
 * mismatch ends in a CadstarError that carries the member id, so a caller gets either the wanted
 * type or an exception.
 */
#include "skemora/CadstarObject.h"

#include <algorithm>
#include <array>
#include <string>

namespace skemora {

namespace {

CadstarObject& Target(const CadstarRef& object, CadstarDispId id) {
  if (!object) throw CadstarError(id, "CADSTAR member " + std::to_string(id) + " called on no object");
  return *object;
}

[[noreturn]] void WrongAnswer(CadstarDispId id, const char* wanted) {
  throw CadstarError(id, "CADSTAR member " + std::to_string(id) + " did not answer " + wanted);
}

}  // namespace

std::string CallText(const CadstarRef& object, CadstarDispId id, CadstarCallKind kind) {
  CadstarValue value = Target(object, id).Invoke(id, kind, {});
  if (auto* text = std::get_if<std::string>(&value)) return std::move(*text);
  WrongAnswer(id, "a text");
}

std::int32_t CallInteger(const CadstarRef& object, CadstarDispId id) {
  const CadstarValue value = Target(object, id).Invoke(id, CadstarCallKind::kMethod, {});
  if (const auto* number = std::get_if<std::int32_t>(&value)) return *number;
  WrongAnswer(id, "an integer");
}

// A number out of range is pulled to the nearer limit instead of being refused, so the lowest
// 32-bit integer comes back as -kCadstarCoordinateLimit. An answer that is no integer still
// throws.
std::int32_t CallCoordinate(const CadstarRef& object, CadstarDispId id) {
  return std::clamp(CallInteger(object, id), -kCadstarCoordinateLimit, kCadstarCoordinateLimit);
}

CadstarRef CallObject(const CadstarRef& object, CadstarDispId id) {
  CadstarValue value = Target(object, id).Invoke(id, CadstarCallKind::kMethod, {});
  // A null reference of the right type counts as a wrong answer too, so the caller may use the
  // result without a check.
  if (auto* answer = std::get_if<CadstarRef>(&value); answer && *answer) return std::move(*answer);
  WrongAnswer(id, "an object");
}

CadstarRef CallObject(const CadstarRef& object, CadstarDispId id, std::int32_t argument) {
  const std::array<CadstarArg, 1> args{argument};
  CadstarValue value = Target(object, id).Invoke(id, CadstarCallKind::kMethod, args);
  if (auto* answer = std::get_if<CadstarRef>(&value); answer && *answer) return std::move(*answer);
  WrongAnswer(id, "an object");
}

// An empty answer and a null reference both come back as null; any other type throws.
CadstarRef CallObjectOrNone(const CadstarRef& object, CadstarDispId id) {
  CadstarValue value = Target(object, id).Invoke(id, CadstarCallKind::kMethod, {});
  if (std::holds_alternative<std::monostate>(value)) return nullptr;
  if (auto* answer = std::get_if<CadstarRef>(&value)) return std::move(*answer);
  WrongAnswer(id, "an object");
}

void CallVoid(const CadstarRef& object, CadstarDispId id) {
  Target(object, id).Invoke(id, CadstarCallKind::kMethod, {});
}

bool CallWalk(const CadstarRef& object, CadstarDispId id, CadstarRef& item) {
  // Emptied before the call, so the item of the previous step cannot pass for a new one.
  item.reset();
  const std::array<CadstarArg, 1> args{&item};
  const CadstarValue value = Target(object, id).Invoke(id, CadstarCallKind::kMethod, args);
  const auto* more = std::get_if<std::int32_t>(&value);
  if (!more) WrongAnswer(id, "an integer");
  // Both signs are needed: a non-zero answer that leaves no item ends the walk as well.
  if (*more != 0 && item) return true;
  item.reset();
  return false;
}

}  // namespace skemora
