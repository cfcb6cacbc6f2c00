#include "skemora/EngineeringNumbers.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <system_error>

#include "platform/Messages.h"
#include "platform/NumberText.h"
#include "platform/Text.h"
#include "skemora/ModelContext.h"
#include "skemora/TextConversions.h"

namespace skemora {

namespace {

long double PowerLong(long double x, int n) {
  const bool negative = n < 0;
  // Work on an unsigned magnitude so that INT_MIN does not overflow.
  unsigned int e = negative ? 0u - static_cast<unsigned int>(n) : static_cast<unsigned int>(n);
  long double result = 1.0L;
  long double base = x;
  while (e) {
    if (e & 1u) result *= base;
    base *= base;
    e >>= 1;
  }
  return negative ? 1.0L / result : result;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Exponent digits beyond this are still consumed but no longer change the value, so a long
// run of digits cannot overflow the integer.
constexpr int kExponentLimit = 100000;

}  // namespace

std::string FormatEngineering(double value, bool signOption) {
  if (value == 0.0) return "0.0";
  if (value == kNoValue) return "";
  const double a = std::fabs(value);
  const char* fixed = signOption ? "%+5.2f" : "%5.2f";
  const char* overflow = signOption ? "%+5.2e" : "%5.2e";
  struct Range {
    double below;
    double scale;
    const char* letter;
  };
  static constexpr Range kRanges[] = {
      {1e-12, 1e15, "f"}, {1e-9, 1e12, "p"},  {1e-6, 1e9, "n"}, {1e-3, 1e6, "u"},
      {1.0, 1e3, "m"},    {1e3, 1.0, ""},     {1e6, 1e-3, "k"}, {1e9, 1e-6, "Meg"},
      {1e12, 1e-9, "G"},  {1e15, 1e-12, "T"},
  };
  if (a < 1e-15 || !(a < 1e15))
    return platform::Format(platform::ExponentDigits::Three, overflow, value);
  for (const Range& r : kRanges) {
    if (a < r.below) {
      const double scaled = r.scale == 1.0 ? value : value * r.scale;
      return platform::Format(platform::ExponentDigits::Three, fixed, scaled) + r.letter;
    }
  }
  return platform::Format(platform::ExponentDigits::Three, overflow, value);
}

float ParseSpiceNumber(std::string_view text, int* error, int /*reserved*/, float* mantissa,
                       int* exponent, std::string* suffix) {
  float m = 0.0f;
  int exp = 0;
  std::string suf;
  int err = 0;
  float sign = 1.0f;
  std::size_t i = 0;
  const std::size_t n = text.size();
  auto finish = [&](float result) {
    if (error) *error = err;
    if (mantissa) *mantissa = result;
    if (exponent) *exponent = exp;
    if (suffix) *suffix = suf;
    return result;
  };

  if (i < n && text[i] == '+') ++i;
  if (i < n && text[i] == '-') {
    ++i;
    sign = -1.0f;
  }
  if (i >= n || !(IsDigit(text[i]) || text[i] == '.')) {
    err = 1;
    return finish(0.0f);
  }
  while (i < n && IsDigit(text[i])) m = m * 10.0f + static_cast<float>(text[i++] - '0');
  if (i >= n) return finish(m * sign);
  int fraction = 0;
  if (text[i] == '.') {
    ++i;
    if (i >= n) return finish(m * sign);
    while (i < n && IsDigit(text[i])) {
      m = m * 10.0f + static_cast<float>(text[i++] - '0');
      --fraction;
    }
  }
  m *= sign;
  exp = fraction;
  if (i < n && (text[i] == 'E' || text[i] == 'e' || text[i] == 'D' || text[i] == 'd')) {
    ++i;
    if (i < n && text[i] == '+') ++i;
    bool negative = false;
    if (i < n && text[i] == '-') {
      negative = true;
      ++i;
    }
    int e = 0;
    while (i < n && IsDigit(text[i])) {
      if (e < kExponentLimit) e = e * 10 + (text[i] - '0');
      ++i;
    }
    exp = (negative ? -e : e) + fraction;
  }
  if (i < n) {
    const char c = text[i];
    switch (platform::AsciiLower(c)) {
      case 'f':
      case 'g':
      case 'k':
      case 'n':
      case 'p':
      case 't':
      case 'u':
        suf = std::string(1, platform::AsciiUpper(c));
        break;
      case 'm': {
        const bool twoMore = i + 2 < n;
        const char c1 = twoMore ? platform::AsciiLower(text[i + 1]) : 0;
        const char c2 = twoMore ? platform::AsciiLower(text[i + 2]) : 0;
        if (twoMore && c1 == 'e' && c2 == 'g') {
          suf = "MEG";
        } else if (twoMore && c1 == 'i' && c2 == 'l') {
          m *= 25.4f;
        } else if (c == 'm') {
          suf = "m";
        } else {
          suf = "MEG";
          ModelContext& context = Context();
          if (!context.megQuestionOff &&
              platform::ShowMessage(kMegQuestion, "Confirm", platform::Buttons::YesNo,
                                    platform::Icon::Question) == platform::Answer::Yes)
            context.megQuestionOff = true;
        }
        break;
      }
      default:
        break;
    }
  }
  return finish(m);
}

namespace {

struct Scale {
  std::string_view letters;  // lower case
  double factor;
};
// Longest first, so "meg" and "mil" are taken before "m". "mil" scales as the control's reader
// does (by 25.4).
constexpr std::array<Scale, 10> kScales = {{{"meg", 1e6},
                                            {"mil", 25.4},
                                            {"f", 1e-15},
                                            {"p", 1e-12},
                                            {"n", 1e-9},
                                            {"u", 1e-6},
                                            {"m", 1e-3},
                                            {"k", 1e3},
                                            {"g", 1e9},
                                            {"t", 1e12}}};
constexpr std::array<std::string_view, 10> kUnits = {"v",   "a",    "s", "sec", "hz",
                                                     "ohm", "ohms", "f", "h",   "deg"};

bool IsUnit(std::string_view letters) {
  for (std::string_view unit : kUnits)
    if (platform::IEquals(letters, unit)) return true;
  return false;
}

bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

}  // namespace

bool IsSpiceNumberText(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  const auto digit = [](char c) { return c >= '0' && c <= '9'; };
  const auto letter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
  std::size_t at = 0;
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
  bool digits = false, point = false;
  for (; at < text.size(); ++at) {
    if (digit(text[at])) {
      digits = true;
    } else if (text[at] == '.' && !point) {
      point = true;
    } else {
      break;
    }
  }
  if (!digits) return false;
  if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
    std::size_t exp = at + 1;
    if (exp < text.size() && (text[exp] == '+' || text[exp] == '-')) ++exp;
    if (exp < text.size() && digit(text[exp])) {
      while (exp < text.size() && digit(text[exp])) ++exp;
      at = exp;
    }
  }
  while (at < text.size() && letter(text[at])) ++at;
  return at == text.size();
}

NumberText ReadNumberText(std::string_view text, double* value) {
  text = platform::Trim(text);
  std::size_t i = 0;
  const std::size_t n = text.size();
  if (i < n && (text[i] == '+' || text[i] == '-')) ++i;
  const std::size_t digitsFrom = i;
  bool point = false;
  int digits = 0;
  for (; i < n; ++i) {
    if (IsDigit(text[i])) {
      ++digits;
    } else if (text[i] == '.' && !point) {
      point = true;
    } else {
      break;
    }
  }
  if (digits == 0) return NumberText::kNotNumber;
  bool negativeExponent = false;
  if (i < n && (text[i] == 'e' || text[i] == 'E')) {
    std::size_t j = i + 1;
    negativeExponent = j < n && text[j] == '-';
    if (j < n && (text[j] == '+' || text[j] == '-')) ++j;
    if (j >= n || !IsDigit(text[j])) return NumberText::kNotNumber;
    while (j < n && IsDigit(text[j])) ++j;
    i = j;
  }
  // from_chars takes no leading "+".
  const std::size_t from = text[0] == '+' ? digitsFrom : 0;
  double number = 0;
  const auto read = std::from_chars(text.data() + from, text.data() + i, number);
  if (read.ptr != text.data() + i) return NumberText::kNotNumber;
  std::size_t letters = i;
  while (letters < n && IsAsciiLetter(text[letters])) ++letters;
  if (letters != n) return NumberText::kNotNumber;
  std::string_view rest = text.substr(i);
  double factor = 1;
  const Scale* scale = nullptr;
  for (const Scale& s : kScales)
    if (rest.size() >= s.letters.size() &&
        platform::IEquals(rest.substr(0, s.letters.size()), s.letters)) {
      scale = &s;
      break;
    }
  if (scale) {
    factor = scale->factor;
    // The control reads a lone upper-case "M" as mega.
    if (scale->letters == "m" && rest[0] == 'M') factor = 1e6;
    rest = rest.substr(scale->letters.size());
  }
  if (!rest.empty() && !IsUnit(rest)) return NumberText::kNotNumber;
  // Out of range leaves the number unread: too small is 0, too large is refused.
  if (read.ec == std::errc::result_out_of_range) {
    if (!negativeExponent) return NumberText::kOutOfRange;
    number = 0;
  }
  number *= factor;
  if (!std::isfinite(number)) return NumberText::kOutOfRange;
  if (value) *value = number;
  return NumberText::kNumber;
}

ParsedNumber ParseSpiceNumber(std::string_view text, bool* error) {
  ParsedNumber p;
  int err = 0;
  ParseSpiceNumber(text, &err, 0, &p.mantissa, &p.exponent, &p.suffix);
  if (error) *error = err != 0;
  return p;
}

double ParsedNumberToDouble(const ParsedNumber& number) {
  double result = static_cast<double>(static_cast<long double>(number.mantissa) *
                                      PowerLong(10.0L, number.exponent));
  if (number.suffix.empty()) return result;
  const char first = platform::AsciiLower(number.suffix[0]);
  const char second = number.suffix.size() > 1 ? platform::AsciiLower(number.suffix[1]) : 0;
  switch (first) {
    case 'a':
      return result / 1e18;
    case 'e':
      return result * 1e18;
    case 'f':
      return result / 1e15;
    case 'g':
      return result * 1e9;
    case 'k':
      return result * 1e3;
    case 'm':
      return second == 'e' ? result * 1e6 : result / 1e3;
    case 'n':
      return result / 1e9;
    case 'p':
      return second == 'e' ? result * 1e15 : result / 1e12;
    case 't':
      return result * 1e12;
    case 'u':
      return result / 1e6;
    default:
      return result;
  }
}

std::string FormatParsedNumber(const ParsedNumber& number) {
  const float mantissa = number.mantissa;
  int exponent = number.exponent;
  std::string text;
  char digits[128];
  const auto written = std::to_chars(digits, digits + sizeof digits, mantissa, std::chars_format::fixed);
  if (std::isfinite(mantissa) && mantissa != std::trunc(mantissa) && written.ec == std::errc()) {
    // A mantissa scaled by a mil is no whole number: its fraction digits move into the
    // exponent, so that the text still reads as the number (1mil's 25.4 is 254E-1, not 25).
    text.assign(digits, written.ptr);
    const std::size_t point = text.find('.');
    exponent -= static_cast<int>(text.size() - point - 1);
    text.erase(point, 1);
    const std::size_t first = text[0] == '-' ? 1 : 0;
    const std::size_t nonZero = text.find_first_not_of('0', first);
    text.erase(first, nonZero - first);
  } else {
    text = platform::FormatW("%.0f", static_cast<double>(mantissa));
  }
  if (exponent != 0) text += platform::FormatW("E%d", exponent);
  text += number.suffix;
  return text;
}

void SetNumberRecord(NumberRecord& record, std::int64_t value, std::string_view suffix,
                     int exponent) {
  record.mantissa = static_cast<float>(value);
  record.suffix = std::string(suffix.substr(0, 3));
  record.exponent = exponent;
  record.text = FormatParsedNumber(record);
}

std::string FormatNumberRecord(const ParsedNumber& number) { return FormatParsedNumber(number); }

std::string FormatNumberRecordOrTiny(const ParsedNumber& number) {
  if (number.mantissa != 0.0f) return FormatParsedNumber(number);
  return "1E-37" + number.suffix;
}

void ZeroNumberRecord(NumberRecord& record) {
  record.mantissa = 0.0f;
  record.suffix.clear();
  record.exponent = 0;
  record.text = "0";
}

void CopyNumberRecord(ParsedNumber& to, const ParsedNumber& from) {
  to.mantissa = from.mantissa;
  to.suffix = from.suffix;
  to.exponent = from.exponent;
}

bool NumberRecordsEqual(const ParsedNumber& a, const ParsedNumber& b) {
  return a.mantissa == b.mantissa && a.exponent == b.exponent && a.suffix == b.suffix;
}

double NumberRecordValue(const ParsedNumber& number) { return ParsedNumberToDouble(number); }

std::int64_t NumberRecordUnits(const ParsedNumber& number) {
  const double units = (ParsedNumberToDouble(number) + 1e-11) * 1e10;
  if (!(std::fabs(units) < 9.2e18)) return units < 0 ? INT64_MIN : INT64_MAX;
  return static_cast<std::int64_t>(units);
}

void AppendRecordText(std::string& buffer, std::string_view format, const NumberRecord& record) {
  int fields = 0;
  for (std::size_t i = 0; i < format.size(); ++i) {
    if (format[i] == '%' && i + 1 < format.size() && format[i + 1] == 's') {
      if (fields++ == 1) buffer += record.text;
      ++i;
    } else {
      buffer += format[i];
    }
  }
}

void ReadTimedRecord(std::istream& in, TimedRecord& record) {
  ReadValueRecord(in, record);
  record.flag = static_cast<std::uint8_t>(record.trailing & 0xFF);
}

void CopyTimedRecord(const TimedRecord& from, TimedRecord& to) {
  CopyNumberRecord(to, from);
  to.flag = from.flag;
}

double PowerOfDouble(double x, int n) { return static_cast<double>(PowerLong(x, n)); }

std::int64_t PowerOfInt(std::int64_t a, int n) {
  const bool negative = n < 0;
  unsigned int e = negative ? 0u - static_cast<unsigned int>(n) : static_cast<unsigned int>(n);
  // Unsigned arithmetic wraps where a signed product would be undefined.
  std::uint64_t result = 1;
  std::uint64_t base = static_cast<std::uint64_t>(a);
  while (e) {
    if (e & 1u) result *= base;
    base *= base;
    e >>= 1;
  }
  const auto power = static_cast<std::int64_t>(result);
  if (!negative) return power;
  // 1 / a^|n|: 1 or -1 for a power of magnitude 1, else 0 (also for a zero base, which would
  // divide by zero).
  if (power == 1 || power == -1) return power;
  return 0;
}

std::int64_t HexTextToValue(std::string_view text) {
  if (text.size() > 16) return -1;
  std::uint64_t value = 0;
  std::uint64_t weight = 1;
  for (std::size_t k = text.size(); k-- > 0;) {
    const char c = platform::AsciiLower(text[k]);
    int digit;
    if (IsDigit(c))
      digit = c - '0';
    else if (c >= 'a' && c <= 'f')
      digit = c - 'a' + 10;
    else
      return -1;
    value += static_cast<std::uint64_t>(digit) * weight;
    weight *= 16;
  }
  return static_cast<std::int64_t>(value);
}

std::int64_t DecimalTextToValue(std::string_view text) {
  if (text.size() > 19) return -1;
  std::uint64_t value = 0;
  std::uint64_t weight = 1;
  for (std::size_t k = text.size(); k-- > 0;) {
    if (!IsDigit(text[k])) return -1;
    value += static_cast<std::uint64_t>(text[k] - '0') * weight;
    weight *= 10;
  }
  return static_cast<std::int64_t>(value);
}

std::string FormatHexValue(std::int64_t value) {
  if (value < 0) return "?";
  const auto u = static_cast<std::uint64_t>(value);
  const auto high = static_cast<unsigned long>(u >> 32);
  const auto low = static_cast<unsigned long>(u & 0xFFFFFFFFu);
  if (high == 0) return platform::FormatW("%lX", low);
  return platform::FormatW("%lX%.8lX", high, low);
}

std::string FormatBusValue(std::int64_t value, int bitCount, bool levelLetters, bool invert) {
  if (invert && !levelLetters) {
    const std::uint64_t all = bitCount >= 64
                                  ? ~std::uint64_t{0}
                                  : (bitCount <= 0 ? 0 : (std::uint64_t{1} << bitCount) - 1);
    value = static_cast<std::int64_t>(all - static_cast<std::uint64_t>(value));
  }
  if (value < 0) return "?";
  if (levelLetters && bitCount == 1) {
    if (value == 0) return "L";
    if (value == 1) return "H";
  }
  const auto u = static_cast<std::uint64_t>(value);
  const auto high = static_cast<unsigned long>(u >> 32);
  const auto low = static_cast<unsigned long>(u & 0xFFFFFFFFu);
  if (high != 0) return platform::FormatW("%lX%.8lX", high, low);
  return platform::FormatW("%lu", low);
}

}  // namespace skemora
