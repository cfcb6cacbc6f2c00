#pragma once
// The names under which source lists offer the views of a complex signal (magnitude in
// decibels, phase, real and imaginary parts), and the texts that already name such a view.
#include <array>
#include <string_view>

#include "platform/Text.h"
#include "zantrax/core/CString.h"

namespace zantrax {

// Leading function names of an expression text that is a complex view already.
inline constexpr std::array<std::string_view, 18> kComplexViewPrefixes = {
    "db(",  "mag(", "ph(",  "ph_deg(", "re(",  "imag(", "vdb(", "vm(", "vp(",
    "vp_deg(", "vr(", "vi(", "idb(",   "im(", "ip(",   "ip_deg(", "ir(", "ii("};

// The text begins (in any case) with one of the view functions above.
inline bool HasComplexViewPrefix(std::string_view text) {
  const std::string lower = platform::AsciiLower(text);
  for (std::string_view prefix : kComplexViewPrefixes)
    if (std::string_view(lower).starts_with(prefix)) return true;
  return false;
}

// A "[" at the second character or later: a run-index suffix, a member of a run family.
inline bool HoldsRunSuffix(std::string_view text) {
  return text.find('[', 1) != std::string_view::npos;
}

// The first letter capitalised, the view word, then the base name from its second character:
// v(out) with "DB" gives VDB(out).
inline CString ComplexViewName(char first, std::string_view view, const CString& baseName) {
  CString name(1, platform::AsciiUpper(first));
  name += view;
  if (baseName.size() > 1) name += baseName.substr(1);
  return name;
}

// The six ways a complex signal is offered, by position: "Db / Phase (Degrees)",
// "Db / Phase (Radians)", "Magnitude / Phase (Degrees)", "Magnitude / Phase (Radians)",
// "Real / Imaginary", "Complex Vector".
enum class ComplexChoice : int {
  kDbDegrees = 0,
  kDbRadians = 1,
  kMagnitudeDegrees = 2,
  kMagnitudeRadians = 3,
  kRealImaginary = 4,
  kComplexVector = 5,
};

inline constexpr bool IsDecibelChoice(int choice) { return choice == 0 || choice == 1; }
inline constexpr bool IsDegreesChoice(int choice) { return choice == 0 || choice == 2; }

struct ComplexViewWords {
  std::string_view first;
  std::string_view second;
};

// The words of the short view names ("VDB(out)", "VP_DEG(out)"): none for "Complex Vector".
inline constexpr ComplexViewWords ShortViewWords(int choice) {
  if (choice == 4) return {"R", "I"};
  if (choice < 0 || choice > 4) return {};
  return {IsDecibelChoice(choice) ? "DB" : "M", IsDegreesChoice(choice) ? "P_DEG" : "P"};
}

// The view functions of the long names ("DB(V(OUT))", "PH_DEG(V(OUT))"): none for
// "Complex Vector".
inline constexpr ComplexViewWords FunctionViewWords(int choice) {
  if (choice == 4) return {"RE", "IMAG"};
  if (choice < 0 || choice > 4) return {};
  return {IsDecibelChoice(choice) ? "DB" : "MAG", IsDegreesChoice(choice) ? "PH_DEG" : "PH"};
}

}  // namespace zantrax
