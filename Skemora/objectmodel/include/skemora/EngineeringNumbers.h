#pragma once
// Engineering-number texts: the short display form with SI letters, the SPICE number reader
// (mantissa, decimal exponent, scale suffix) and the integer and bus-value texts of the
// digital parts.
#include <cstdint>
#include <istream>
#include <string>
#include <string_view>

namespace skemora {

// The no-value number: formats as an empty text.
inline constexpr double kNoValue = -99999.0;

// What the SPICE number reader gives: 4.75k reads as mantissa 475, exponent -2, suffix "K".
struct ParsedNumber {
  float mantissa = 0.0f;  // digits read, integer and fraction together, sign applied
  std::string suffix;     // "", one of "F" "G" "K" "N" "P" "T" "U", "m", or "MEG"
  int exponent = 0;       // E/D exponent minus the number of fraction digits
};

// A parsed number with its text (FormatParsedNumber) and, from text streams, a trailing
// integer.
struct NumberRecord : ParsedNumber {
  std::string text;
  int trailing = 0;
};

// Display text: "%5.2f" of the scaled value plus f p n u m k Meg G T, "%5.2e" (three-digit
// exponent) outside 1e-15..1e15; 0 gives "0.0", kNoValue "". With signOption the formats
// carry "+". A mantissa below 10 keeps the field's leading blank (" 1.00k").
std::string FormatEngineering(double value, bool signOption = false);

// Reads one SPICE number from the start of text. error becomes 0, or 1 when the text does
// not start with a number (then the result is 0). reserved is always 0. An upper-case "M"
// without "EG"/"IL" behind it is mega and asks the user about it unless switched off.
float ParseSpiceNumber(std::string_view text, int* error, int reserved, float* mantissa,
                       int* exponent, std::string* suffix);
// The same, returning the parsed number.
ParsedNumber ParseSpiceNumber(std::string_view text, bool* error = nullptr);

// How a whole text reads as one number of a numeric property field (ReadNumberText).
enum class NumberText { kNumber, kOutOfRange, kNotNumber };

// Whether the text, blanks around it allowed, is one SPICE number and nothing else: an
// optional sign, digits with at most one point, an optional exponent, at most one scale
// suffix (f p n u m mil k meg g t, any case; a lone "M" is mega as the reader takes it) and
// at most one unit after it (v a s sec hz ohm ohms f h deg). "1k", "-4.7e-3", "2Meg", "10uF"
// and "1kHz" are numbers; "1kk", "abc", "1e" and "1,5" are not; "1e400" is out of range. The
// value, when it is a number, goes to value. Asks nothing.
NumberText ReadNumberText(std::string_view text, double* value = nullptr);

// Whether the text, blanks at both ends removed, has the shape of a SPICE number: an optional
// sign, digits with at most one point (a digit or the point first), an optional exponent ("E"
// or "e", an optional sign, digits), then any letters and nothing else. "1K", ".5" and "2meg"
// pass; "1.2.3", "e5", "1;2", "" and "-" do not. The letters are not checked as a suffix.
bool IsSpiceNumberText(std::string_view text);

// mantissa x 10^exponent (extended precision) scaled by the suffix's first letter.
double ParsedNumberToDouble(const ParsedNumber& number);

// "%.0f" of the mantissa, "E%d" of a non-zero exponent, then the suffix: 47, -1, K -> 47E-1K.
// A mantissa with a fraction (a mil's 25.4) gives its shortest digits as one integer and
// the exponent lowered to match (25.4, -6 -> 254E-7).
std::string FormatParsedNumber(const ParsedNumber& number);
// Fills a record: mantissa from the integer, the suffix, the exponent and the text.
void SetNumberRecord(NumberRecord& record, std::int64_t value, std::string_view suffix,
                     int exponent);

// The number-record routines of the library editor's legacy files and forms (the record text
// form is FormatParsedNumber).
std::string FormatNumberRecord(const ParsedNumber& number);
// As FormatNumberRecord, except that a zero mantissa writes "1E-37" before the suffix.
std::string FormatNumberRecordOrTiny(const ParsedNumber& number);
// Mantissa 0, empty suffix, exponent 0, text "0".
void ZeroNumberRecord(NumberRecord& record);
// Copies mantissa, suffix and exponent.
void CopyNumberRecord(ParsedNumber& to, const ParsedNumber& from);
// Mantissa, exponent and suffix equal.
bool NumberRecordsEqual(const ParsedNumber& a, const ParsedNumber& b);
// The number the record means (ParsedNumberToDouble).
double NumberRecordValue(const ParsedNumber& number);
// (value + 1e-11) x 1e10, truncated to 64 bits: the record in 1e-10 steps.
std::int64_t NumberRecordUnits(const ParsedNumber& number);
// Appends the format with its first "%s" replaced by nothing and its second by the record's
// text (the forms' label-and-value lines).
void AppendRecordText(std::string& buffer, std::string_view format, const NumberRecord& record);

// The record of the digital models' timing values: a number record with a flag byte.
struct TimedRecord : NumberRecord {
  std::uint8_t flag = 0;
};
// ReadValueRecord, the trailing number's low byte the flag.
void ReadTimedRecord(std::istream& in, TimedRecord& record);
// Copies mantissa, suffix, exponent and flag.
void CopyTimedRecord(const TimedRecord& from, TimedRecord& to);

// x^n and a^n by repeated squaring; a negative n gives 1 / x^|n| (an integer division in
// the integer form); n = 0 gives 1.
double PowerOfDouble(double x, int n);
std::int64_t PowerOfInt(std::int64_t a, int n);

// Hexadecimal (either case) or decimal digits to a value; any other character, or more than
// 16 (hex) / 19 (decimal) digits, gives -1; an empty text gives 0.
std::int64_t HexTextToValue(std::string_view text);
std::int64_t DecimalTextToValue(std::string_view text);

// "?" for a negative value; upper-case hexadecimal digits without prefix.
std::string FormatHexValue(std::int64_t value);

// Text of a digital bus value of bitCount bits: decimal, or hexadecimal when the value needs
// more than 32 bits; with levelLetters a one-bit value is "L" or "H"; invert (without level
// letters) shows 2^n - 1 - value.
std::string FormatBusValue(std::int64_t value, int bitCount, bool levelLetters, bool invert);

// The question shown for a lone upper-case "M".
inline constexpr std::string_view kMegQuestion =
    "'M' will be interpreted as 'meg' (1e6).  If you want 'milli', (1e-3), then use 'm'.\n"
    "Do you wish to ignore this message in the future?";

}  // namespace skemora
