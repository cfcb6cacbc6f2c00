#pragma once
// Values that cross the automation boundary between a host and a control: class and
// interface identifiers, status codes, and the typed variant of arguments and results.
// Text crosses as UTF-8 in a std::string; its length is the string's, so embedded NULs and
// texts of any size pass whole.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace platform::automation {

// A status code in the automation form: negative is a failure.
using HResult = std::int32_t;

constexpr HResult MakeHResult(std::uint32_t bits) { return static_cast<HResult>(bits); }
constexpr bool Succeeded(HResult status) { return status >= 0; }
constexpr bool Failed(HResult status) { return status < 0; }

inline constexpr HResult S_OK = 0;
inline constexpr HResult S_FALSE = 1;
inline constexpr HResult E_FAIL = MakeHResult(0x80004005u);
inline constexpr HResult E_INVALIDARG = MakeHResult(0x80070057u);
inline constexpr HResult E_OUTOFMEMORY = MakeHResult(0x8007000Eu);
inline constexpr HResult E_POINTER = MakeHResult(0x80004003u);
inline constexpr HResult DISP_E_MEMBERNOTFOUND = MakeHResult(0x80020003u);
inline constexpr HResult DISP_E_TYPEMISMATCH = MakeHResult(0x80020005u);
inline constexpr HResult DISP_E_EXCEPTION = MakeHResult(0x80020009u);
inline constexpr HResult DISP_E_OVERFLOW = MakeHResult(0x8002000Au);
inline constexpr HResult DISP_E_BADPARAMCOUNT = MakeHResult(0x8002000Eu);
inline constexpr HResult TYPE_E_LIBNOTREGISTERED = MakeHResult(0x8002801Du);
inline constexpr HResult CLASS_E_CLASSNOTAVAILABLE = MakeHResult(0x80040111u);
inline constexpr HResult REGDB_E_CLASSNOTREG = MakeHResult(0x80040154u);
inline constexpr HResult CO_E_DLLNOTFOUND = MakeHResult(0x800401F8u);
inline constexpr HResult CO_E_ERRORINDLL = MakeHResult(0x800401F9u);
// What a library's registration export answers when its type library, or one of its
// classes, could not be registered.
inline constexpr HResult SELFREG_E_TYPELIB = MakeHResult(0x80040200u);
inline constexpr HResult SELFREG_E_CLASS = MakeHResult(0x80040201u);

// The name of a status code ("DISP_E_MEMBERNOTFOUND"), or its hexadecimal form.
std::string HResultName(HResult status);

// A class, interface or type library identifier. Written and parsed in the registry form
// "{3D7A51C2-8E04-4B6F-9A13-5C2E8F71B046}"; the 16 bytes are kept in the order written.
struct Guid {
  std::array<std::uint8_t, 16> bytes{};

  // Accepts the form with braces, in either letter case; anything else is refused.
  static constexpr std::optional<Guid> Parse(std::string_view text);
  // A literal known to be well formed; a malformed one fails to compile in a constant
  // expression and throws otherwise.
  static constexpr Guid Of(std::string_view text);

  // Upper-case registry form with braces.
  std::string ToString() const;
  constexpr bool IsNull() const {
    for (auto b : bytes)
      if (b != 0) return false;
    return true;
  }
  friend constexpr bool operator==(const Guid&, const Guid&) = default;
  friend constexpr auto operator<=>(const Guid&, const Guid&) = default;
};

constexpr std::optional<Guid> Guid::Parse(std::string_view text) {
  // {XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}
  if (text.size() != 38 || text.front() != '{' || text.back() != '}') return std::nullopt;
  Guid g;
  std::size_t byte = 0;
  for (std::size_t i = 1; i < 37;) {
    if (i == 9 || i == 14 || i == 19 || i == 24) {
      if (text[i] != '-') return std::nullopt;
      ++i;
      continue;
    }
    int value = 0;
    for (int k = 0; k < 2; ++k) {
      char c = text[i + static_cast<std::size_t>(k)];
      int d = c >= '0' && c <= '9'   ? c - '0'
              : c >= 'a' && c <= 'f' ? c - 'a' + 10
              : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                     : -1;
      if (d < 0) return std::nullopt;
      value = value * 16 + d;
    }
    g.bytes[byte++] = static_cast<std::uint8_t>(value);
    i += 2;
  }
  return g;
}

constexpr Guid Guid::Of(std::string_view text) {
  auto g = Parse(text);
  if (!g)
    throw "malformed identifier";  // not a constant expression: a compile error in constexpr use
  return *g;
}

// The types of arguments and results. Empty is the absence of a value: the result of a
// method that returns nothing.
enum class VarType : std::uint8_t { Empty, I2, I4, R8, Bool, Text };

std::string_view VarTypeName(VarType type);

class Variant {
 public:
  Variant() = default;
  Variant(std::int16_t v) : value_(v) {}
  Variant(std::int32_t v) : value_(v) {}
  Variant(double v) : value_(v) {}
  Variant(bool v) : value_(v) {}
  Variant(std::string v) : value_(std::move(v)) {}
  Variant(std::string_view v) : value_(std::string(v)) {}
  Variant(const char* v) : value_(std::string(v)) {}

  // The empty value of a type: 0, 0.0, false or "", and no value for Empty.
  static Variant EmptyOf(VarType type);

  VarType type() const { return static_cast<VarType>(value_.index()); }
  bool empty() const { return type() == VarType::Empty; }

  // Reads of the held type; reading another type throws std::bad_variant_access.
  std::int16_t i2() const { return std::get<std::int16_t>(value_); }
  std::int32_t i4() const { return std::get<std::int32_t>(value_); }
  double r8() const { return std::get<double>(value_); }
  bool boolean() const { return std::get<bool>(value_); }
  const std::string& text() const { return std::get<std::string>(value_); }
  std::string& text() { return std::get<std::string>(value_); }

  friend bool operator==(const Variant&, const Variant&) = default;

 private:
  // Index order is VarType's order.
  std::variant<std::monostate, std::int16_t, std::int32_t, double, bool, std::string> value_;
};

// The value in another type, as a call's arguments and results are converted: a value of
// the wanted type as it is; a 16- or 32-bit integer to the other width when it fits
// (DISP_E_OVERFLOW when not) or to a double exactly; everything else DISP_E_TYPEMISMATCH.
// Converting to Empty drops the value.
HResult ConvertTo(const Variant& value, VarType type, Variant& out);

// A readable form for messages and test output: I2(5), Text("a"), Empty.
std::string Describe(const Variant& value);

}  // namespace platform::automation
