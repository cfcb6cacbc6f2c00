#include "zantrax/core/Utilities.h"

#include <climits>
#include <cmath>
#include <cstring>

#include "common/DeviceParams.h"
#include "platform/NumberText.h"
#include "platform/Text.h"
#include "zantrax/core/CValue.h"
#include "zantrax/core/DataFile.h"
#include "zantrax/core/Formats1.h"
#include "zantrax/core/objdef.h"

namespace zantrax {
namespace {

bool UtilitiesIsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// The 32-bit integer of a text the integer tests accept, or false.
bool IntegerValue(std::string_view text, long long& value) {
  if (text.empty()) return false;
  if (!(UtilitiesIsDigit(text[0]) || text[0] == '-')) return false;
  std::size_t i = text[0] == '-' ? 1 : 0;
  if (i >= text.size()) return false;
  long long v = 0;
  for (; i < text.size(); ++i) {
    if (!UtilitiesIsDigit(text[i])) return false;
    v = v * 10 + (text[i] - '0');
    if (v > static_cast<long long>(INT_MAX) + 1) return false;
  }
  if (text[0] == '-') v = -v;
  if (v > INT_MAX || v < INT_MIN) return false;
  value = v;
  return true;
}

// Where a plain number that starts the text ends (0 when there is none). With
// allowSuffix an exponent marker that no digits follow is left to the letters.
std::size_t PlainNumberEnd(std::string_view t, bool allowSuffix) {
  std::size_t i = 0;
  const std::size_t n = t.size();
  if (i < n && (t[i] == '+' || t[i] == '-')) ++i;
  if (i >= n || !(UtilitiesIsDigit(t[i]) || t[i] == '.')) return 0;
  bool point = false;
  for (; i < n; ++i) {
    if (UtilitiesIsDigit(t[i])) continue;
    if (t[i] == '.' && !point) {
      point = true;
      continue;
    }
    break;
  }
  if (i < n && (t[i] == 'e' || t[i] == 'E')) {
    std::size_t j = i + 1;
    if (j < n && (t[j] == '+' || t[j] == '-')) ++j;
    std::size_t k = j;
    while (k < n && UtilitiesIsDigit(t[k])) ++k;
    if (k > j) return k;
    return allowSuffix ? i : std::string_view::npos;
  }
  return i;
}

bool IsInvalidValue(double x) { return x == kDivideByZeroValue || x == kInvalidNumber; }

struct Range {
  double low;
  double scale;
  const char* suffix;
};

// Engineering ranges of the fixed-precision formatters, from 1e-15 up to below 1e15.
constexpr Range kRanges[] = {
    {1e-15, 1e15, "f"}, {1e-12, 1e12, "p"}, {1e-9, 1e9, "n"}, {1e-6, 1e6, "u"},
    {1e-3, 1e3, "m"},   {1, 1, ""},         {1e3, 1e-3, "k"}, {1e6, 1e-6, "Meg"},
    {1e9, 1e-9, "G"},   {1e12, 1e-12, "T"},
};

const Range& RangeOf(double m) {
  const Range* r = &kRanges[0];
  for (const Range& range : kRanges) {
    if (m >= range.low) r = &range;
  }
  return *r;
}

}  // namespace

bool IsAllDigits(std::string_view text) {
  if (text.empty()) return false;
  for (char c : text) {
    if (!UtilitiesIsDigit(c)) return false;
  }
  return true;
}

bool IsIntegerText(std::string_view text) {
  long long v = 0;
  return IntegerValue(text, v);
}

bool IsNegativeIntegerText(std::string_view text) {
  long long v = 0;
  return IntegerValue(text, v) && v < 0;
}

bool IsPositiveIntegerText(std::string_view text) {
  long long v = 0;
  return IntegerValue(text, v) && v > 0;
}

bool IsFloatText(std::string_view text) {
  std::string_view t = TrimLowCodes(text);
  return !t.empty() && IsNumberText(t);
}

bool IsPlainNumber(std::string_view text) {
  std::string_view t = TrimLowCodes(text);
  std::size_t end = PlainNumberEnd(t, false);
  return end != 0 && end == t.size();
}

bool IsNumberWithSuffix(std::string_view text) {
  std::string_view t = TrimLowCodes(text);
  std::size_t end = PlainNumberEnd(t, true);
  if (end == 0 || end == std::string_view::npos) return false;
  for (std::size_t i = end; i < t.size(); ++i) {
    if (!IsAsciiLetter(t[i])) return false;
  }
  return true;
}

double ValueTextToDouble(std::string_view text) {
  CValue value;
  value.SetRealFromText(text);
  return value.GetDouble();
}

double ValueTextToDouble(const char* text) {
  return ValueTextToDouble(std::string_view(text ? text : ""));
}

CString FormatExponent(double x, int precision, bool plus) {
  if (IsInvalidValue(x)) return "Invalid";
  if (precision < 0 || precision > 10) return {};
  return platform::FormatC(plus ? "%+*.*e" : "%*.*e", precision + 5, precision, x);
}

CString FormatFixed(double x, int precision, bool plus) {
  if (IsInvalidValue(x)) return "Invalid";
  if (precision < 0 || precision > 10) return {};
  return platform::FormatC(plus ? "%+.*f" : "%.*f", precision, x);
}

CString FormatEngineeringPrecision(double x, int precision, bool plus) {
  if (x == 0) return "0.0";
  if (x == kInvalidNumber) return {};
  if (precision < 0 || precision > 10) return {};
  double m = std::fabs(x);
  if (!(m >= 1e-15) || m >= 1e15) return FormatExponent(x, precision, plus);
  const Range& r = RangeOf(m);
  // The scaled number is formatted directly: a scaled -999 (from -0.999 or -999e3) is a
  // real value, not the division-by-zero mark.
  return platform::FormatC(plus ? "%+.*f" : "%.*f", precision, x * r.scale) + r.suffix;
}

CString FormatEngineeringShort(double x, bool plus) {
  if (x == 0) return "0.0";
  if (x == kInvalidNumber) return {};
  double m = std::fabs(x);
  if (!(m >= 1e-15) || m >= 1e15) return platform::FormatC(plus ? "%+5.2e" : "%5.2e", x);
  const Range& r = RangeOf(m);
  return platform::FormatC(plus ? "%+5.2f" : "%5.2f", x * r.scale) + r.suffix;
}

CString FormatDigitalValue(std::int64_t value, int bitCount, bool logic, bool invert) {
  if (invert && !logic) {
    std::int64_t all =
        bitCount <= 0 ? 0 : (bitCount >= 63 ? INT64_MAX : (std::int64_t{1} << bitCount) - 1);
    value = all - value;
  }
  if (value < 0) return "?";
  if (logic && bitCount == 1) {
    if (value == 0) return "L";
    if (value == 1) return "H";
  }
  std::uint64_t v = static_cast<std::uint64_t>(value);
  if (v >= (std::uint64_t{1} << 32)) {
    return platform::FormatC("%lX%.8lX", static_cast<unsigned long>(v >> 32),
                             static_cast<unsigned long>(v & 0xFFFFFFFFu));
  }
  return platform::FormatC("%lu", static_cast<unsigned long>(v));
}

CString FormatValueRecord(const ValueRecord& record) {
  CString text = platform::FormatC("%.0f", static_cast<double>(record.mantissa));
  if (record.exponent != 0) text += platform::FormatC("E%d", static_cast<int>(record.exponent));
  text += std::string_view(record.suffix, strnlen(record.suffix, sizeof record.suffix));
  return text;
}

bool ReadValueRecord(ValueRecord& record, CString& text) {
  std::FILE* file = SharedInputDataFile();
  double mantissa = 0;
  CString suffix;
  int exponent = 0;
  if (!ReadDataFileDouble(file, mantissa)) return false;
  if (!ReadCountedText(file, suffix)) return false;
  if (!ReadDataFileInt(file, exponent)) return false;
  record = ValueRecord();
  record.mantissa = static_cast<float>(mantissa);
  std::memcpy(record.suffix, suffix.data(), std::min<std::size_t>(suffix.size(), 3));
  record.exponent = static_cast<std::int16_t>(std::clamp(exponent, -32768, 32767));
  text = FormatValueRecord(record);
  return true;
}

bool ReadCountedText(CString& text) { return ReadCountedText(SharedInputDataFile(), text); }

int FindNthSettableParam(int n, std::span<const SpiceParamDescriptor> table) {
  int seen = 0;
  for (std::size_t i = 0; i < table.size(); ++i) {
    int flags = table[i].dataType;
    if ((flags & kParamSet) && !(flags & kParamRedundant)) {
      if (seen == n) return static_cast<int>(i);
      ++seen;
    }
  }
  return -1;
}

int FindNthSettableParam(int n, const SpiceParamDescriptor* table, int count) {
  if (!table || count <= 0) return -1;
  return FindNthSettableParam(
      n, std::span<const SpiceParamDescriptor>(table, static_cast<std::size_t>(count)));
}

std::uint64_t PowerOfTwo(int n) {
  if (n <= 0) return 1;
  if (n >= 64) return 0;
  return std::uint64_t{1} << n;
}

int InvertFlag(int a) { return a >= 0 ? 1 - a : a; }

ColorRef PickContrastingColor(ColorRef avoid, int plotIndex) {
  CoreContext& context = CoreContext::Get();
  int slot = plotIndex % 16;
  if (slot < 0) slot += 16;
  ColorRef color = context.plotColors[static_cast<std::size_t>(slot)];
  auto distance = [avoid](ColorRef c) {
    return std::abs(RedOf(c) - RedOf(avoid)) + std::abs(GreenOf(c) - GreenOf(avoid)) +
           std::abs(BlueOf(c) - BlueOf(avoid));
  };
  // Bounded, so that a poor random source cannot hang the caller.
  for (int tries = 0; distance(color) <= 336 && tries < 100000; ++tries) {
    int r = context.random() & 0xFF;
    int g = context.random() & 0xFF;
    int b = context.random() & 0xFF;
    color = Rgb(r, g, b);
  }
  return color;
}

std::string& UpperCaseInPlace(std::string& text) {
  for (char& c : text) c = platform::AsciiUpper(c);
  return text;
}

int DifferNoCase(std::string& a, std::string& b) {
  UpperCaseInPlace(a);
  UpperCaseInPlace(b);
  return a == b ? 0 : 1;
}

CString RemoveBlanks(std::string_view text) {
  CString out;
  for (char c : text) {
    if (c != ' ') out.push_back(c);
  }
  return out;
}

void SpacesToUnderscores(CString& text) { text.Replace(' ', '_'); }
void DoubleQuotesToApostrophes(CString& text) { text.Replace('"', '\''); }
void CommasToPeriods(CString& text) { text.Replace(',', '.'); }

void CopyLogFont(LogFont& destination, const LogFont& source) { destination = source; }

bool ReadWholeFile(std::FILE* file, CString& text) {
  text.clear();
  if (!file) return false;
  if (std::fseek(file, 0, SEEK_END) != 0) return false;
  long size = std::ftell(file);
  if (size < 0 || std::fseek(file, 0, SEEK_SET) != 0) return false;
  std::string bytes(static_cast<std::size_t>(size), '\0');
  std::size_t got = size > 0 ? std::fread(bytes.data(), 1, bytes.size(), file) : 0;
  bytes.resize(got);
  std::size_t nul = bytes.find('\0');
  if (nul != std::string::npos) bytes.resize(nul);
  text = std::move(bytes);
  return true;
}

CString GetSimModelName(int modelId) {
  PartsNameLookup* names = CoreContext::Get().partsNames;
  if (!names) return {};
  return names->SimModelName(modelId).value_or(CString());
}

CString GetManufacturerName(int manufacturerId) {
  PartsNameLookup* names = CoreContext::Get().partsNames;
  if (!names || !names->IsConnected()) return {};
  return names->ManufacturerName(manufacturerId).value_or(CString());
}

CString GetCategoryName(int categoryId) {
  PartsNameLookup* names = CoreContext::Get().partsNames;
  if (!names || !names->IsConnected()) return {};
  return names->CategoryName(categoryId).value_or(CString());
}

int ModelClassOfDeviceType(int deviceType) { return common::ModelClassOfDeviceType(deviceType); }

}  // namespace zantrax
