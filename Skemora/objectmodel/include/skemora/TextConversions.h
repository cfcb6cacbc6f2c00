#pragma once
// Small text operations of the deck, netlist and circuit-text writers and of the readers of
// old data. The replacement functions work in place, every occurrence, left to right.
#include <cstddef>
#include <cstdint>
#include <istream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Archive.h"
#include "skemora/EngineeringNumbers.h"

namespace skemora {

class CValue;

void SpacesToUnderscores(std::string& text);      // " " -> "_"
void SeparatorsToUnderscores(std::string& text);  // " ", "-", "." -> "_"
void CommasToPeriods(std::string& text);          // "," -> "."
void MakeUpperInPlace(std::string& text);
// Characters SPICE names cannot carry, one letter each: blank _, + p, - m, / s, ' a, \ b,
// ( o, ) c, " q. "Q1 (+5V)" becomes "Q1_op5Vc".
void MakeSpiceSafeName(std::string& text);
// Characters that would end or change a field of a deck line, each made "_": blank, tab, "=",
// ",", ";", "'", double quote, "{", "}", "(", ")". "a=b (1)" becomes "a_b__1_".
void MakeDeckFieldSafe(std::string& text);
// The key of the virtual ammeter on a part's pin: node, reference name and pin name joined by
// "__", made SPICE- and deck-safe, in lower case.
std::string VirtualAmmeterKey(std::string_view node, std::string_view refName,
                              std::string_view pinName);

// True when every character is a decimal digit 0 to 9 (a byte of a multibyte character never
// is); true for "".
bool IsAllDigits(std::string_view text);

// A copy in which every double quote is two apostrophes.
std::string EscapeQuotes(std::string_view text);
// "(wordarray" then " %u" per word, then ")": {1, 2, 3} gives "(wordarray  1 2 3)".
std::string WordArrayText(const std::vector<std::uint16_t>& words);

// A 16-bit length, then that many bytes (checked against the bytes left).
std::string ReadShortCountedString(platform::Archive& ar);
// The same into a buffer of size bytes; a text that does not fit with its terminator is an
// archive error. Returns the length.
std::size_t ReadShortCountedStringInto(platform::Archive& ar, char* buffer, std::size_t size);

// Counted strings of the text stream: a decimal length and a line end, then that many
// characters. A missing or negative length, or a stream that ends early, throws
// std::runtime_error.
std::string ReadCountedString(std::istream& in);
std::size_t ReadCountedStringInto(std::istream& in, char* buffer, std::size_t size);
// Mantissa ("%f\t"), exponent ("%d\t"), suffix (counted string), then "\t%d\n" into trailing;
// the record's text is made from the number.
void ReadValueRecord(std::istream& in, NumberRecord& record);
// An integer line ("%d\n": the number, then the blanks and line ends after it); throws
// std::runtime_error when no number is there.
std::int32_t ReadIntegerLine(std::istream& in);
// Bytes from the read position to the end of a seekable stream; -1 when the stream cannot
// tell. Readers check counts against it before sizing anything.
long long StreamBytesLeft(std::istream& in);
// A value record into a value: its text and its number, given unless the text is empty.
void ReadValueRecordInto(std::istream& in, CValue& value);

}  // namespace skemora
