/*
 * Parses a printf format by hand so that the C library renders one conversion at a time and its
 * text can be altered before joining the result. VFormat is the engine: Format, FormatC and
 * FormatW hand it their arguments and an exponent choice, and FormatNumber goes through Format.
 * Floating-point fields are rendered without their width, widened if asked, and padded last.
 * Formatting and reading share one C locale object: VFormat installs it on the calling thread
 * until it returns, while ParseDouble passes it straight to strtod_l.
 */
#include "platform/NumberText.h"

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <locale.h>
#include <vector>

namespace platform {
namespace {

// Created on the first call and kept for the life of the process, so callers must not free it.
locale_t CLocale() {
  static locale_t loc = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
  return loc;
}

// Switches this thread to the C locale for the lifetime of the object.
class CLocaleScope {
 public:
  // uselocale changes only the calling thread and returns what was in force before, so other
  // threads keep their locale and nested scopes unwind in order.
  CLocaleScope() : previous_(uselocale(CLocale())) {}
  ~CLocaleScope() { uselocale(previous_); }
  CLocaleScope(const CLocaleScope&) = delete;
  CLocaleScope& operator=(const CLocaleScope&) = delete;

 private:
  locale_t previous_;
};

// Takes the values themselves rather than a va_list because they may be needed twice: once for the
// stack buffer, once for the exact-size string.
template <typename... T>
std::string Snprintf(const std::string& spec, T... values) {
  char buffer[128];
  int n = std::snprintf(buffer, sizeof buffer, spec.c_str(), values...);
  if (n < 0) return {};
  // snprintf returns the full length without the terminator, so 127 still fits here, while 128 or
  // more means the text was cut and must be rendered again.
  if (static_cast<std::size_t>(n) < sizeof buffer) return std::string(buffer, n);
  std::string out(static_cast<std::size_t>(n) + 1, '\0');
  std::snprintf(out.data(), out.size(), spec.c_str(), values...);
  out.resize(static_cast<std::size_t>(n));
  return out;
}

// Widens a two-digit exponent ("e+03") to three digits ("e+003").
void WidenExponent(std::string& s) {
  std::size_t e = s.find_first_of("eE");
  if (e == std::string::npos || e + 1 >= s.size()) return;
  std::size_t d = e + 1;
  if (s[d] == '+' || s[d] == '-') ++d;
  std::size_t end = d;
  while (end < s.size() && s[end] >= '0' && s[end] <= '9') ++end;
  // Only exactly two digits get a zero: "1e+20" becomes "1e+020", while "1e+200" stays. Text
  // without an exponent, such as "0.5" or "inf", has already returned.
  if (end - d == 2) s.insert(d, "0");
}

// Pads a converted field to width as printf would: '-' pads right, '0' pads after the
// sign (numbers only), otherwise blanks on the left.
std::string Pad(std::string s, int width, bool left, bool zero) {
  if (width <= 0 || static_cast<int>(s.size()) >= width) return s;
  std::size_t fill = static_cast<std::size_t>(width) - s.size();
  if (left) return s + std::string(fill, ' ');
  if (zero) {
    // Zeros go between sign and digits: "-1.000000e+000" has 14 characters, so width 15 gives
    // "-01.000000e+000".
    std::size_t at = (!s.empty() && (s[0] == '-' || s[0] == '+' || s[0] == ' ')) ? 1 : 0;
    // The hexadecimal prefix written by %a stays in front of the zeros too.
    if (s.compare(at, 2, "0x") == 0 || s.compare(at, 2, "0X") == 0) at += 2;
    s.insert(at, fill, '0');
    return s;
  }
  return std::string(fill, ' ') + s;
}

struct Spec {
  std::string flags;
  // -1 means not given, for width and precision alike. An explicit precision of 0 is different and
  // must reach snprintf.
  int width = -1;
  int precision = -1;
  std::string length;
  char conversion = 0;
};

// Rebuilds the conversion for snprintf. Without the width, a later Pad call does the filling.
std::string Build(const Spec& sp, bool withWidth) {
  std::string f = "%" + sp.flags;
  if (withWidth && sp.width >= 0) f += std::to_string(sp.width);
  if (sp.precision >= 0) f += "." + std::to_string(sp.precision);
  f += sp.length;
  f += sp.conversion;
  return f;
}

}  // namespace

std::string VFormat(ExponentDigits digits, const char* format, va_list args) {
  CLocaleScope scope;
  std::string out;
  const char* p = format;
  while (*p) {
    if (*p != '%') {
      const char* q = std::strchr(p, '%');
      if (!q) q = p + std::strlen(p);
      out.append(p, q);
      p = q;
      continue;
    }
    ++p;
    if (*p == '%') {
      out += '%';
      ++p;
      continue;
    }
    Spec sp;
    while (*p && std::strchr("-+ #0'", *p)) sp.flags += *p++;
    if (*p == '*') {
      // A star takes its int from the arguments before the value itself, width first and then
      // precision, so this reading order must stay.
      sp.width = va_arg(args, int);
      // As in C, a negative width argument means left-aligned in the positive width.
      if (sp.width < 0) {
        sp.flags += '-';
        sp.width = -sp.width;
      }
      ++p;
    } else if (*p >= '0' && *p <= '9') {
      // strtol also moves p past the digits. A leading zero was already taken as a flag, so
      // "%014e" has flag '0' and width 14.
      sp.width = static_cast<int>(std::strtol(p, const_cast<char**>(&p), 10));
    }
    if (*p == '.') {
      ++p;
      if (*p == '*') {
        sp.precision = va_arg(args, int);
        if (sp.precision < 0) sp.precision = -1;
        ++p;
      } else {
        // With no digits after the point strtol yields 0, so "%.f" means precision 0.
        sp.precision = static_cast<int>(std::strtol(p, const_cast<char**>(&p), 10));
      }
    }
    while (*p && std::strchr("hlLqjzt", *p)) sp.length += *p++;
    sp.conversion = *p;
    // A format that ends inside a conversion drops that piece: "abc%5" gives "abc".
    if (!*p) break;
    ++p;
    // The length decides which type va_arg reads; a wrong type would also upset the arguments
    // after it. "h" and "hh" fall through to int, because such arguments arrive promoted.
    const bool longlong = sp.length == "ll" || sp.length == "q" || sp.length == "j";
    const bool lng = sp.length == "l" || sp.length == "z" || sp.length == "t";
    switch (sp.conversion) {
      case 'd':
      case 'i':
        if (longlong)
          out += Snprintf(Build(sp, true), va_arg(args, long long));
        else if (lng)
          out += Snprintf(Build(sp, true), va_arg(args, long));
        else
          out += Snprintf(Build(sp, true), va_arg(args, int));
        break;
      case 'u':
      case 'o':
      case 'x':
      case 'X':
        if (longlong)
          out += Snprintf(Build(sp, true), va_arg(args, unsigned long long));
        else if (lng)
          out += Snprintf(Build(sp, true), va_arg(args, unsigned long));
        else
          out += Snprintf(Build(sp, true), va_arg(args, unsigned int));
        break;
      case 'c':
        out += Snprintf(Build(sp, true), va_arg(args, int));
        break;
      case 's': {
        const char* s = va_arg(args, const char*);
        out += Snprintf(Build(sp, true), s ? s : "(null)");
        break;
      }
      case 'p':
        out += Snprintf(Build(sp, true), va_arg(args, void*));
        break;
      case 'e':
      case 'E':
      case 'g':
      case 'G':
      case 'f':
      case 'F':
      case 'a':
      case 'A': {
        std::string s;
        if (sp.length == "L") {
          long double v = va_arg(args, long double);
          s = Snprintf(Build(sp, false), v);
        } else {
          double v = va_arg(args, double);
          s = Snprintf(Build(sp, false), v);
        }
        // Widening comes before padding so the extra digit counts towards the width: "%14e" of 1
        // gives 13 characters and one blank.
        if (digits == ExponentDigits::Three && std::strchr("eEgG", sp.conversion)) WidenExponent(s);
        const bool left = sp.flags.find('-') != std::string::npos;
        // Both "inf" and "nan" contain an n, and no finite number does.
        const bool finite = s.find_first_of("nN") == std::string::npos;  // no zero-fill for inf/nan
        const bool zero = !left && finite && sp.flags.find('0') != std::string::npos;
        out += Pad(s, sp.width, left, zero);
        break;
      }
      // The pointer is still taken from the list, so that later conversions read their own
      // arguments, but nothing is stored through it.
      case 'n':
        (void)va_arg(args, int*);
        break;
      default:
        // An unknown conversion is written back as text and takes no argument.
        out += Build(sp, true);
        break;
    }
  }
  return out;
}

std::string Format(ExponentDigits digits, const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::string s = VFormat(digits, format, args);
  va_end(args);
  return s;
}

std::string FormatC(const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::string s = VFormat(ExponentDigits::Two, format, args);
  va_end(args);
  return s;
}

std::string FormatW(const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::string s = VFormat(ExponentDigits::Three, format, args);
  va_end(args);
  return s;
}

std::string FormatNumber(std::string_view conversion, double value, ExponentDigits digits) {
  // A string_view need not end in a null character, which the format parser relies on, hence the
  // copy.
  std::string f(conversion);
  return Format(digits, f.c_str(), value);
}

double ParseDouble(std::string_view text, std::size_t* consumed) {
  std::string s(text);
  char* end = nullptr;
  double v = strtod_l(s.c_str(), &end, CLocale());
  // The count tells "abc" from "0", since both return 0.
  if (consumed) *consumed = end == s.c_str() ? 0 : static_cast<std::size_t>(end - s.c_str());
  return v;
}

}  // namespace platform
