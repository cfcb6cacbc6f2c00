#pragma once
// Small text helpers shared by every library. They fold and test ASCII letters and blanks
// only and never consult the C locale, so "I" stays "i" under any LANG and a decimal-comma
// locale changes nothing. UTF-8 bytes above 0x7F pass through untouched.
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// ' ', '\t', '\n', '\v', '\f', '\r'.
constexpr bool IsAsciiSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}
constexpr char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; }
constexpr char AsciiUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; }

std::string AsciiLower(std::string_view text);
std::string AsciiUpper(std::string_view text);

// Equal apart from the case of ASCII letters.
bool IEquals(std::string_view a, std::string_view b);
bool IStartsWith(std::string_view text, std::string_view prefix);
bool IEndsWith(std::string_view text, std::string_view suffix);
// Orders as AsciiLower(a) < AsciiLower(b); usable as a map's comparator.
bool ILess(std::string_view a, std::string_view b);
struct ILessFn {
  using is_transparent = void;
  bool operator()(std::string_view a, std::string_view b) const { return ILess(a, b); }
};

// Without leading and/or trailing ASCII blanks; views into the argument.
std::string_view Trim(std::string_view text);
std::string_view TrimLeft(std::string_view text);
std::string_view TrimRight(std::string_view text);

// The runs of non-blank characters, in order ("  a b\tc " -> a, b, c).
std::vector<std::string> Words(std::string_view text);

// The pieces between line ends; "\r\n", "\r" and "\n" each end one line. Every break starts a
// new piece, so "a\n" gives "a" and "", and "" gives one empty piece.
std::vector<std::string> SplitLines(std::string_view text);

}  // namespace platform
