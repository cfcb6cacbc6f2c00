#pragma once
// A digital source's time-value table expanded into the form its code model reads: one line
// for each line of the table that is not empty, CR LF after each.
//
// - A line whose first character is "*" is copied.
// - A data line is a time word and a value word. It becomes the time word, a blank, and for
//   each of bitCount bits, least significant first, the bit's digit, the strength letter when
//   the value word ends in S, X, R or Z (any case), and a blank: "0 5" at 4 bits gives
//   "0 1 0 1 0 \r\n", "10n 3s" at 2 bits "10n 1S 1S \r\n".
// - The value word is read from its start as a signed 32-bit integer, in base 16 (an optional
//   0x) when hexadecimal is set, else in base 10, up to the first character that cannot
//   belong to it ("5S" reads 5); a word that yields no number reads 0.
// - Comments (from "'" or ";" to the line end) and blank lines are dropped.
// - A data line of one word, or of more than two, shows "Error in line: <line>" once, sets
//   the error flag and is still expanded.
#include <string>
#include <string_view>

namespace skemora {

inline constexpr const char* kVectorLineError = "Error in line: ";

std::string ExpandVectorText(std::string_view text, bool hexadecimal, int bitCount, bool& error);

// The same expansion for a test vector file's source, without strength letters: "0 1F" at 5
// bits in hexadecimal gives "0 1 1 1 1 1 \r\n". A value word that is not a number is a state:
// "X" or "U" (any case) writes "U" for each bit and "Z" writes "Uz" (unknown, high impedance);
// any other such word reads 0. A negative value makes the line faulty and writes "U".
std::string ExpandTestVectorText(std::string_view text, bool hexadecimal, int bitCount,
                                 bool& error);

}  // namespace skemora
