#include "zantrax/core/Formats1.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "zantrax/core/CoreContext.h"

namespace zantrax {
namespace {

enum class Pattern { Hash, ZeroHash, Scientific, Zero };

struct Row {
  double threshold;  // the row applies when |value| >= threshold
  long double scale;
  Pattern pattern;
  int decimals;
  const char* prefix;
  const char* spicePrefix;
};

constexpr const char* kMicro = "\xC2\xB5";

// Products are formed at extended precision, the factors held at that precision too, so
// that a value such as 1.5e-9 scales to 1.5 before it is rounded.
constexpr Row kRows[] = {
    {1e12, 1e-12L, Pattern::Hash, 2, "T", "T"},    {1e9, 1e-9L, Pattern::Hash, 2, "G", "G"},
    {1e6, 1e-6L, Pattern::Hash, 2, "M", "Meg"},    {1e3, 1e-3L, Pattern::Hash, 2, "k", "k"},
    {100, 1.0L, Pattern::Hash, 0, "", ""},         {10, 1.0L, Pattern::Hash, 1, "", ""},
    {1, 1.0L, Pattern::Hash, 2, "", ""},           {0.1, 1.0L, Pattern::ZeroHash, 3, "", ""},
    {0.01, 1e3L, Pattern::Hash, 2, "m", "m"},      {0.001, 1e3L, Pattern::Hash, 3, "m", "m"},
    {1e-4, 1e6L, Pattern::Hash, 2, kMicro, "u"},   {1e-5, 1e6L, Pattern::Hash, 3, kMicro, "u"},
    {1e-6, 1e6L, Pattern::Hash, 4, kMicro, "u"},   {1e-7, 1e9L, Pattern::Hash, 2, "n", "n"},
    {1e-8, 1e9L, Pattern::Hash, 3, "n", "n"},      {1e-9, 1e9L, Pattern::Hash, 4, "n", "n"},
    {1e-10, 1e12L, Pattern::Hash, 2, "p", "p"},    {1e-11, 1e12L, Pattern::Hash, 3, "p", "p"},
    {1e-12, 1e12L, Pattern::Hash, 4, "p", "p"},    {1e-13, 1e15L, Pattern::Hash, 2, "f", "f"},
    {1e-14, 1e15L, Pattern::Hash, 3, "f", "f"},    {1e-15, 1e15L, Pattern::Hash, 4, "f", "f"},
    {1e-20, 1.0L, Pattern::Scientific, 3, "", ""},
};

// |x| as 18 significant decimal digits (the precision of an extended real) and the power
// of ten of the first digit.
void Digits18(long double x, std::string& digits, int& exp10) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.17Le", std::fabs(x));
  digits.clear();
  const char* p = buffer;
  for (; *p && *p != 'e'; ++p) {
    if (*p >= '0' && *p <= '9') digits.push_back(*p);
  }
  exp10 = (*p == 'e') ? std::atoi(p + 1) : 0;
}

// Adds one to a decimal digit string; returns true when it grew by a digit.
bool Increment(std::string& n) {
  for (std::size_t i = n.size(); i-- > 0;) {
    if (n[i] == '9') {
      n[i] = '0';
    } else {
      ++n[i];
      return false;
    }
  }
  n.insert(n.begin(), '1');
  return true;
}

// round(|x| * 10^decimals), half away from zero, on the 18-digit form.
std::string RoundedUnits(long double x, int decimals) {
  std::string digits;
  int exp10 = 0;
  Digits18(x, digits, exp10);
  int keep = exp10 + decimals + 1;  // digits in front of the rounding position
  if (keep <= 0) return (keep == 0 && digits[0] >= '5') ? "1" : "0";
  if (keep >= static_cast<int>(digits.size())) {
    return digits + std::string(static_cast<std::size_t>(keep) - digits.size(), '0');
  }
  std::string n = digits.substr(0, static_cast<std::size_t>(keep));
  if (digits[static_cast<std::size_t>(keep)] >= '5') Increment(n);
  return n;
}

// "#", "#.#", ... "#.####" and "0.###": at most `decimals` decimals, trailing zeros and a
// bare point dropped; a zero integer part is written only with the "0" pattern.
std::string FixedPattern(long double x, int decimals, bool leadingZero) {
  std::string n = RoundedUnits(x, decimals);
  std::string intPart, frac;
  if (static_cast<int>(n.size()) > decimals) {
    intPart = n.substr(0, n.size() - static_cast<std::size_t>(decimals));
    frac = n.substr(n.size() - static_cast<std::size_t>(decimals));
  } else {
    frac = std::string(static_cast<std::size_t>(decimals) - n.size(), '0') + n;
  }
  std::size_t first = intPart.find_first_not_of('0');
  intPart = first == std::string::npos ? std::string() : intPart.substr(first);
  while (!frac.empty() && frac.back() == '0') frac.pop_back();
  if (intPart.empty() && (leadingZero || frac.empty())) intPart = "0";
  std::string out;
  if (x < 0 && !(intPart == "0" && frac.empty())) out = "-";
  out += intPart;
  if (!frac.empty()) out += "." + frac;
  return out;
}

// "#.###E-0": one digit, at most three decimals, "E", the exponent's sign when negative.
std::string FormatScientific(long double x, int decimals) {
  std::string digits;
  int exp10 = 0;
  Digits18(x, digits, exp10);
  std::string n = digits.substr(0, static_cast<std::size_t>(decimals) + 1);
  if (digits[static_cast<std::size_t>(decimals) + 1] >= '5' && Increment(n)) {
    n.pop_back();
    ++exp10;
  }
  std::string out = x < 0 ? "-" : "";
  out += n[0];
  std::string frac = n.substr(1);
  while (!frac.empty() && frac.back() == '0') frac.pop_back();
  if (!frac.empty()) out += "." + frac;
  out += "E";
  if (exp10 < 0) out += "-";
  out += std::to_string(std::abs(exp10));
  return out;
}

CString Engineering(double value, bool blankBeforePrefix, bool spice) {
  const char* sep = blankBeforePrefix ? " " : "";
  double m = std::fabs(value);
  if (std::isinf(value)) return CString(value < 0 ? "-INF" : "INF") + sep + "T";
  constexpr std::size_t kRowCount = sizeof kRows / sizeof kRows[0];
  for (std::size_t i = 0; i < kRowCount; ++i) {
    if (!(m >= kRows[i].threshold)) continue;
    std::string number;
    // The row is chosen on the unrounded magnitude; a mantissa that rounds up to 1000
    // (999.9996, 999999.6) is written in the row above instead: 1 k rather than 1000.
    for (;; --i) {
      const Row& row = kRows[i];
      long double scaled = static_cast<long double>(value) * row.scale;
      if (row.pattern == Pattern::Scientific) {
        number = FormatScientific(scaled, row.decimals);
        break;
      }
      number = FixedPattern(scaled, row.decimals, row.pattern == Pattern::ZeroHash);
      std::size_t start = number[0] == '-' ? 1 : 0;
      std::size_t point = number.find('.');
      std::size_t integerDigits = (point == std::string::npos ? number.size() : point) - start;
      if (i == 0 || integerDigits < 4) break;
    }
    return CString(number) + sep + (spice ? kRows[i].spicePrefix : kRows[i].prefix);
  }
  return CString("0") + sep;
}

CString WithUnit(double value, const char* unit) { return Engineering(value, true, false) + unit; }

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

CString FormatEngineering(double value, bool blankBeforePrefix) {
  return Engineering(value, blankBeforePrefix, false);
}

CString FormatSpiceNumber(double value, bool blankBeforePrefix) {
  return Engineering(value, blankBeforePrefix, true);
}

CString FormatEngineeringNoSpace(double value) { return FormatEngineering(value, false); }
CString FormatEngineeringBare(double value) { return FormatEngineering(value, false); }
CString FormatVoltsDC(double value) { return WithUnit(value, "Vdc"); }
CString FormatVoltsSigned(double value) {
  CString text = WithUnit(value, "V");
  return value > 0 ? "+" + text : text;
}
CString FormatVoltsAC(double value) { return WithUnit(value, "Vac"); }
CString FormatFarads(double value) { return WithUnit(value, "F"); }
CString FormatHenries(double value) { return WithUnit(value, "H"); }
CString FormatAmperes(double value) { return WithUnit(value, "A"); }
CString FormatDecibels(double value) { return WithUnit(value, "dB"); }
CString FormatHertz(double value) { return WithUnit(value, "Hz"); }
CString FormatSeconds(double value) { return WithUnit(value, "s"); }

std::string FormatPlainDecimal(double value) {
  if (value == 0 || !std::isfinite(value)) return value == 0 ? "0" : std::to_string(value);
  // The 15 digits and the decimal exponent after their rounding.
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.14e", std::fabs(value));
  const std::string text = buffer;
  const std::size_t e = text.find('e');
  std::string digits = text.substr(0, 1) + text.substr(2, e - 2);
  const int exponent = std::atoi(text.c_str() + e + 1);
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  std::string out = value < 0 ? "-" : "";
  if (exponent < -5 || exponent >= 15) {
    out += digits.substr(0, 1);
    if (digits.size() > 1) out += "." + digits.substr(1);
    return out + "E" + std::to_string(exponent);
  }
  if (exponent < 0) return out + "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
  const std::size_t whole = static_cast<std::size_t>(exponent) + 1;
  if (digits.size() <= whole) return out + digits + std::string(whole - digits.size(), '0');
  return out + digits.substr(0, whole) + "." + digits.substr(whole);
}

bool IsNumberText(std::string_view text) {
  text = TrimLowCodes(text);
  if (text.empty() || text == "-" || text == "." || text == "," || text == "-." || text == "-,")
    return false;
  const char sep = UserDecimalSeparator();
  std::size_t i = 0;
  const std::size_t n = text.size();
  if (text[i] == '+' || text[i] == '-') ++i;
  int digits = 0;
  bool point = false;
  for (; i < n; ++i) {
    char c = text[i];
    if (IsDigit(c)) {
      ++digits;
    } else if ((c == '.' || c == sep) && !point) {
      point = true;
    } else {
      break;
    }
  }
  if (digits == 0) return false;
  if (i < n && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < n && (text[i] == '+' || text[i] == '-')) ++i;
    int expDigits = 0;
    while (i < n && IsDigit(text[i])) {
      ++i;
      ++expDigits;
    }
    if (expDigits == 0) return false;
  }
  return i == n;
}

}  // namespace zantrax
