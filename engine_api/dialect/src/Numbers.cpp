/*
 * Turns numbers written in another dialect into text ngspice reads the same way, reads such text
 * into doubles, and rewrites digital stimulus tables. NumericPrefix finds where the number ends
 * and its suffix begins, and both NormalizeNumber and ReadNumber build on that split. The two
 * treat a lone M differently: NormalizeNumber takes upper-case M as mega, while ReadNumber ignores
 * case and takes it as milli, so text in the source dialect has to be normalized before it is
 * read.
 */
#include "xspice/dialect/Dialect.h"

#include <cctype>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <string>

#include "platform/Text.h"

namespace xspice::dialect {

using platform::AsciiLower;

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Length of the numeric part (sign, mantissa, exponent with E or D) at the start of s; 0 when none.
size_t NumericPrefix(std::string_view s, bool commaIsDecimal, bool* sawD) {
  // sawD is only ever set to true here, so the caller must clear it first.
  size_t i = 0;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  const size_t m0 = i;
  while (i < s.size() && IsDigit(s[i])) ++i;
  bool digits = i > m0;
  // A comma counts as the decimal mark only between digits: "1,5" is one number, but "1," stops
  // after the 1. A point needs no digit on either side in particular, so "1." and ".5" both pass,
  // while "." alone fails the digits test below.
  if (i < s.size() && (s[i] == '.' || (commaIsDecimal && s[i] == ',' && digits &&
                                       i + 1 < s.size() && IsDigit(s[i + 1])))) {
    ++i;
    const size_t f0 = i;
    while (i < s.size() && IsDigit(s[i])) ++i;
    digits = digits || i > f0;
  }
  if (!digits) return 0;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E' || s[i] == 'd' || s[i] == 'D')) {
    // The exponent is taken only when a digit follows; otherwise i stays put and the letter is
    // left to the suffix.
    size_t j = i + 1;
    if (j < s.size() && (s[j] == '+' || s[j] == '-')) ++j;
    if (j < s.size() && IsDigit(s[j])) {
      if (s[i] == 'd' || s[i] == 'D') *sawD = true;
      while (j < s.size() && IsDigit(s[j])) ++j;
      i = j;
    }
  }
  return i;
}

}  // namespace

// Text that isn't a number with an optional all-letter suffix comes back unchanged, so "1k5" is
// left alone. nonFinite may be null.
std::string NormalizeNumber(std::string_view text, bool commaIsDecimal, bool* nonFinite) {
  if (nonFinite) *nonFinite = false;
  std::string low;
  for (char c : text) low.push_back(AsciiLower(c));
  {
    std::string_view l = low;
    if (!l.empty() && (l[0] == '+' || l[0] == '-')) l.remove_prefix(1);
    // The sign is dropped only for the whole-word matches; the "#" forms are searched for
    // anywhere, since digits precede them, as in "1.#INF".
    if (l == "inf" || l == "nan" || l == "infinity" || low.find("#inf") != std::string::npos ||
        low.find("#ind") != std::string::npos || low.find("#qnan") != std::string::npos ||
        low.find("#snan") != std::string::npos) {
      if (nonFinite) *nonFinite = true;
      return std::string(text);
    }
  }
  bool sawD = false;
  const size_t n = NumericPrefix(text, commaIsDecimal, &sawD);
  if (n == 0) return std::string(text);
  const std::string_view rest = text.substr(n);
  for (char c : rest)
    if (!std::isalpha(static_cast<unsigned char>(c))) return std::string(text);  // not a number
  std::string out(text.substr(0, n));
  // Only the numeric part is edited, so a d in the suffix survives: "1D3" becomes "1e3".
  for (char& c : out) {
    if (c == ',') c = '.';
    if (sawD && (c == 'd' || c == 'D')) c = 'e';
  }
  // The program reads an upper-case lone M as mega; ngspice as milli.
  if (!rest.empty() && rest[0] == 'M') {
    const bool meg = rest.size() >= 3 && AsciiLower(rest[1]) == 'e' && AsciiLower(rest[2]) == 'g';
    const bool mil = rest.size() >= 3 && AsciiLower(rest[1]) == 'i' && AsciiLower(rest[2]) == 'l';
    if (!meg && !mil) {
      // "2.5M" becomes "2.5Meg" and "3MHz" becomes "3MegHz"; a lower-case m is passed through.
      out += "Meg";
      out += rest.substr(1);
      return out;
    }
  }
  out += rest;
  return out;
}

namespace {

// 10 to the power e, as std::pow(10.0L, e) gives it; the exponents numbers have are worked out
// once.
long double PowerOfTen(int e) {
  constexpr int kMost = 400;
  static const std::array<long double, 2 * kMost + 1> table = [] {
    std::array<long double, 2 * kMost + 1> t{};
    for (int k = -kMost; k <= kMost; ++k) t[static_cast<size_t>(k + kMost)] = std::pow(10.0L, k);
    return t;
  }();
  // The table is indexed by e + 400, so index 0 holds 10 to the -400; exponents outside it are
  // computed on each call.
  return e >= -kMost && e <= kMost ? table[static_cast<size_t>(e + kMost)] : std::pow(10.0L, e);
}

}  // namespace

// Returns false and leaves *value untouched when no number starts the text. A comma ends the
// number here.
bool ReadNumber(std::string_view text, double* value) {
  bool sawD = false;
  const size_t n = NumericPrefix(text, false, &sawD);
  if (n == 0) return false;
  std::string num(text.substr(0, n));
  for (char& c : num)
    if (c == 'd' || c == 'D') c = 'e';
  // strtod reads the locale's decimal point; the number text always uses ".".
  double v = 0.0;
  {
    long double mant = 0, scale = 1;
    int exp10 = 0;
    size_t i = 0;
    bool neg = false;
    if (num[i] == '+' || num[i] == '-') neg = num[i++] == '-';
    while (i < num.size() && IsDigit(num[i])) mant = mant * 10 + (num[i++] - '0');
    if (i < num.size() && num[i] == '.') {
      ++i;
      while (i < num.size() && IsDigit(num[i])) {
        // Digits gather in one integer-valued mantissa while exp10 counts the places: "1.5e3"
        // gives 15 and -1 + 3 = 2, hence 1500.
        mant = mant * 10 + (num[i++] - '0');
        --exp10;
      }
    }
    if (i < num.size() && (num[i] == 'e' || num[i] == 'E')) {
      // Exponents far past a double's range saturate instead of overflowing the integer.
      const long e = std::strtol(num.c_str() + i + 1, nullptr, 10);
      exp10 += static_cast<int>(std::clamp(e, -100000L, 100000L));
    }
    (void)scale;
    // 0e9999 is 0, not 0 times infinity.
    v = mant == 0 ? 0.0 : static_cast<double>(mant * PowerOfTen(exp10));
    if (neg) v = -v;
  }
  std::string suf;
  for (char c : text.substr(n)) suf.push_back(AsciiLower(c));
  double k = 1.0;
  // "meg" and "mil" must be tested before the switch, which would take their m as milli.
  if (suf.rfind("meg", 0) == 0)
    k = 1e6;
  else if (suf.rfind("mil", 0) == 0)
    k = 25.4e-6;
  else if (!suf.empty()) {
    // Only the first letter counts, so "10pF" is 10e-12 and a bare "F" means femto, not farad.
    // Unknown letters leave the scale at 1.
    switch (suf[0]) {
      case 't':
        k = 1e12;
        break;
      case 'g':
        k = 1e9;
        break;
      case 'k':
        k = 1e3;
        break;
      case 'm':
        k = 1e-3;
        break;
      case 'u':
        k = 1e-6;
        break;
      case 'n':
        k = 1e-9;
        break;
      case 'p':
        k = 1e-12;
        break;
      case 'f':
        k = 1e-15;
        break;
      default:
        break;
    }
  }
  *value = v * k;
  return true;
}

// Each output line ends in "\n", and a run of line breaks collapses into one. Blank lines and
// those starting with "*" are copied as they are.
std::string RewriteStimulusText(std::string_view text) {
  std::string out;
  size_t pos = 0;
  while (pos < text.size()) {
    size_t e = text.find_first_of("\r\n", pos);
    if (e == std::string_view::npos) e = text.size();
    const std::string_view line = text.substr(pos, e - pos);
    pos = e;
    while (pos < text.size() && (text[pos] == '\r' || text[pos] == '\n')) ++pos;
    const std::string_view start = platform::TrimLeft(line);
    if (start.empty() || start[0] == '*') {
      out += line;
      out += '\n';
      continue;
    }
    bool first = true;
    std::string l;
    for (const std::string& w : platform::Words(line)) {
      if (first) {
        l += NormalizeNumber(w, false);
      } else {
        // After the leading number, each word shrinks to a value and a strength character: "1"
        // becomes "1s", "Zz" becomes "Uz". Values other than 0 and 1 turn into U, unknown
        // strengths into u, and a missing strength into s.
        char v = w[0];
        v = (v == '0' || v == '1') ? v : 'U';
        char s = w.size() > 1 ? AsciiLower(w[1]) : 's';
        if (s != 's' && s != 'r' && s != 'z' && s != 'u') s = 'u';
        l += ' ';
        l += v;
        l += s;
      }
      first = false;
    }
    out += l;
    out += '\n';
  }
  return out;
}

}  // namespace xspice::dialect
