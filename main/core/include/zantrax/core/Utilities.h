#pragma once
// Free text, number and lookup utilities shared by the whole main program. None keeps
// state of its own.
#include <cstdint>
#include <cstdio>
#include <span>
#include <string>
#include <string_view>

#include "zantrax/core/CString.h"
#include "zantrax/core/CoreContext.h"
#include "zantrax/core/ParamDescriptor.h"

namespace zantrax {

// ---- Number text tests.

// Not empty, and every character a decimal digit.
bool IsAllDigits(std::string_view text);
// A digit or "-" first, digits after it, and a value that fits 32 bits.
bool IsIntegerText(std::string_view text);
bool IsNegativeIntegerText(std::string_view text);  // and below 0
bool IsPositiveIntegerText(std::string_view text);  // and above 0
// The text converts to a real number (surrounding blanks allowed; "." or the user's
// decimal separator).
bool IsFloatText(std::string_view text);
// Trimmed: optional sign, a digit or ".", digits with at most one point, optional exponent
// (E or e, optional sign, digits); nothing after it. A lone "." counts as a number.
bool IsPlainNumber(std::string_view text);
// As IsPlainNumber, but letters may follow up to the end ("10k", "2.2uF", "1meg").
bool IsNumberWithSuffix(std::string_view text);

// ---- Conversion and formatting. -999 (a division by zero) and kInvalidNumber are the
// program's invalid values.

inline constexpr double kDivideByZeroValue = -999.0;

// The number a real value gives for the text, scale suffixes applied (null counts as
// empty).
double ValueTextToDouble(std::string_view text);
double ValueTextToDouble(const char* text);
// "%<n+5>.<n>e" (with plus "%+..."), precision 0 to 10; "Invalid" for -999 and -99999; an
// empty text for a precision outside 0 to 10.
CString FormatExponent(double x, int precision, bool plus);
// "%.<n>f" (with plus "%+.<n>f"), same rules.
CString FormatFixed(double x, int precision, bool plus);
// Scaled into 1..1000 with a suffix f, p, n, u, m, (none), k, Meg, G, T and written with
// precision decimals; "0.0" for 0, empty for -99999, exponent form outside 1e-15..1e15.
CString FormatEngineeringPrecision(double x, int precision, bool plus);
// The same ranges with "%5.2f" ("%+5.2f"), or "%5.2e" outside 1e-15..1e15.
CString FormatEngineeringShort(double x, bool plus);
// A digital value of bitCount bits: with invert (and not logic) its complement within the
// bits; "?" when negative; hexadecimal from 2^32 up, decimal below; "L"/"H" for a one-bit
// logic value of 0/1.
CString FormatDigitalValue(std::int64_t value, int bitCount, bool logic, bool invert);

// The value mantissa x 10^exponent x the scale of the suffix.
struct ValueRecord {
  float mantissa = 0;
  char suffix[4] = {0, 0, 0, 0};  // at most three characters
  std::int16_t exponent = 0;
};
// "%.0f" of the mantissa, "E%d" when the exponent is not 0, then the suffix.
CString FormatValueRecord(const ValueRecord& record);
// Reads "%f\n" (mantissa), a counted text (suffix, three characters kept) and "%d\n"
// (exponent) from the shared input data file. False when the file is not set or ends.
bool ReadValueRecord(ValueRecord& record, CString& text);
// A counted text from the shared input data file.
bool ReadCountedText(CString& text);

// ---- Other operations.

// Index of the n-th (from 0) entry that can be set and is not redundant; -1 when fewer.
int FindNthSettableParam(int n, std::span<const SpiceParamDescriptor> table);
int FindNthSettableParam(int n, const SpiceParamDescriptor* table, int count);
// 2^n; 1 for n of 0 or less; 0 for n of 64 or more (the value does not fit).
std::uint64_t PowerOfTwo(int n);
// 1 - a for a >= 0; a negative value unchanged.
int InvertFlag(int a);
// The plot colour index mod 16, or, while it lies within 336 (|dR|+|dG|+|dB|) of the
// colour to avoid, random colours until one is far enough.
ColorRef PickContrastingColor(ColorRef avoid, int plotIndex);
// Upper-cases both in place; 1 when they differ, 0 when equal.
int DifferNoCase(std::string& a, std::string& b);
std::string& UpperCaseInPlace(std::string& text);
CString RemoveBlanks(std::string_view text);
void SpacesToUnderscores(CString& text);
void DoubleQuotesToApostrophes(CString& text);
void CommasToPeriods(CString& text);

// The font record in the layout of the Windows LOGFONT.
struct LogFont {
  std::int32_t height = 0;
  std::int32_t width = 0;
  std::int32_t escapement = 0;
  std::int32_t orientation = 0;
  std::int32_t weight = 0;
  std::uint8_t italic = 0;
  std::uint8_t underline = 0;
  std::uint8_t strikeOut = 0;
  std::uint8_t charSet = 0;
  std::uint8_t outPrecision = 0;
  std::uint8_t clipPrecision = 0;
  std::uint8_t quality = 0;
  std::uint8_t pitchAndFamily = 0;
  char faceName[32] = {};
};
void CopyLogFont(LogFont& destination, const LogFont& source);

// The whole content of an open file (from its start; a NUL byte ends the text).
bool ReadWholeFile(std::FILE* file, CString& text);

// Names from the parts database by id; empty when not found or not connected.
CString GetSimModelName(int modelId);
CString GetManufacturerName(int manufacturerId);
CString GetCategoryName(int categoryId);

// The parts database's model class of a device type code; 0 when none.
int ModelClassOfDeviceType(int deviceType);

}  // namespace zantrax
