#pragma once
// The library editor's readings of parameter values and SPICE numbers, where they differ from
// the schematic control's (skemora/CValue.h, skemora/EngineeringNumbers.h), whose classes and
// records both programs hold:
// - an upper-case "M" alone is milli here (mega there, after asking), and "mil" scales by
//   25.4e-6 here (25.4 there);
// - only "" and "x" (case-sensitive) leave a value not given, which then holds -1.0 (there
//   "X" and "unspecified" too, and the number stays);
// - a flag's text is "T" or "F" ("True" there), and a real set by code carries its sign
//   ("+100.00m") with C-library exponents;
// - assigning a value copies neither its comparison key nor its unspecified flag.
// Everything else the library editor does with a value is the shared class's.
#include <iosfwd>
#include <string>
#include <string_view>

#include "platform/Archive.h"
#include "skemora/CValue.h"
#include "skemora/EngineeringNumbers.h"

namespace kettrin {

using skemora::CValue;
using skemora::NumberRecord;
using skemora::ParsedNumber;

// Splits a SPICE number into its record: sign, digits and fraction into the integer mantissa
// (single precision), the exponent less the fraction digits, the scale suffix ("T", "G", "K",
// "U", "N", "P", "F", "MEG", "m" or ""). failed is set when, after its sign, the text is empty
// or starts with neither a digit nor a point. Characters after the suffix are ignored.
ParsedNumber ParseSpiceNumber(std::string_view text, bool* failed = nullptr);

// "%+5.2f" of the value scaled to f p n u m (none) k Meg G T; "%+5.2e" below 1e-15 and from
// 1e15 on; "0.0" for 0; empty for the largest double.
std::string EngineeringText(double value);

// A value as the library editor makes it: real, not given, empty text, number 0, no index.
CValue MakeValue();
// The central setter: stores the text, given unless it is "" or "x", and reads it by the type
// (a real with ParseSpiceNumber, the parse failure not consulted; flag, integer and string as
// the shared setters read them). Not given, the number becomes -1.0.
void SetText(CValue& value, std::string_view text);
// Given unless "" or "x"; when given read with ParseSpiceNumber. Returns the number.
double SetRealFromText(CValue& value, std::string_view text);
// Text "T" or "F", the number 1 or 0, given.
void SetFlag(CValue& value, int flag);
// Number, comparison key, type real, given; the text its engineering text.
void SetReal(CValue& value, double number);
// The text becomes the engineering text of the number; nothing else changes.
void SetTextEngineering(CValue& value, double number);
// The number a record means, stored; text, given and key unchanged.
void SetFromNumber(CValue& value, const ParsedNumber& number);
// Copies number, type, text, given and parameter index (a string value its own copy); the
// comparison key and the unspecified flag stay.
void Assign(CValue& to, const CValue& from);

// The text becomes the record text form of the three parts.
void SetTextFromParts(CValue& value, double mantissa, int exponent, std::string_view suffix);
// Empty for a flag, else the text.
std::string GetDisplayText(const CValue& value);
// Reals: the doubles equal; flags: the numbers equal; any other type: false.
bool Equals(const CValue& a, const CValue& b);
// When the value is given, appends the format with its first "%s" replaced by nothing and
// its second by the value's text.
void AppendFormatted(std::string& buffer, std::string_view format, const CValue& value);

// Fills a record and builds its text form.
void MakeNumberRecord(NumberRecord& record, float mantissa, std::string_view suffix,
                      int exponent);

// Flat forms of older files; false (and nothing changed) when the file cannot hold what a
// count or length claims. Handle form of a record: 4 bytes mantissa, 4 bytes suffix (NUL
// padded), 2 bytes exponent. Data-file form: mantissa "%f\n", the suffix as a counted text,
// exponent "%d\n". A suffix longer than three characters is cut to three.
bool ReadRecordFromHandle(platform::Archive& file, NumberRecord& record);
void WriteRecordToHandle(platform::Archive& file, const NumberRecord& record);
bool ReadRecordFromDataFile(std::istream& in, NumberRecord& record);
void WriteRecordToDataFile(std::ostream& out, const NumberRecord& record);
// A value's text from a counted text; its number from a record (SetFromNumber). The four
// matching writers write nothing, so they are not here.
bool ReadTextFromHandle(CValue& value, platform::Archive& file);
bool ReadNumberFromHandle(CValue& value, platform::Archive& file);
bool ReadTextFromDataFile(CValue& value, std::istream& in);
bool ReadNumberFromDataFile(CValue& value, std::istream& in);

}  // namespace kettrin
