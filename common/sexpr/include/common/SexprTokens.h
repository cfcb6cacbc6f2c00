#pragma once
// Token level of the parenthesised text notation that the schematic control and the main
// program both read and write: nested lists of atoms, "(string ...)" lists for names with
// blanks, and double-quoted strings.
//
// Standard library and the platform text helpers only; each deliverable's reader builds its own
// tree over it.
//
// Positions are indexes into the text, passed by reference and advanced past what a reader
// consumed. A position equal to the length stands at the end; a word that runs to the end of
// the text leaves the position one past the end (the terminating NUL counts as read), which is
// how a text cut off after an atom is recognised by the list readers.
//
// Escapes: inside quoted strings a backslash before " or before a backslash stands for that
// character; inside string lists the same holds before ( ) and a backslash. A backslash before
// any other character is an ordinary character, so texts written before escaping still read.
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/Text.h"

namespace common {

// Raised when a text cannot be read: cut off inside a list, or nested too deeply.
// offset is the position where the reader stopped.
class ParseError : public std::invalid_argument {
 public:
  ParseError(const std::string& what, long offset) : std::invalid_argument(what), offset_(offset) {}
  long offset() const { return offset_; }

 private:
  long offset_;
};

// Characters that end an atom: blank, tab, LF, CR, "(" and ")" (VT and FF do not).
bool IsAtomDelimiter(char c);

// The platform text helpers under the names the readers have long used. White space is C's:
// blank, tab, LF, CR, VT, FF.
inline bool IsSpaceChar(char c) { return platform::IsAsciiSpace(c); }
inline std::string ToLowerAscii(std::string_view text) { return platform::AsciiLower(text); }
inline bool EqualsNoCase(std::string_view a, std::string_view b) { return platform::IEquals(a, b); }
inline std::string TrimSpace(std::string_view text) { return std::string(platform::Trim(text)); }
inline std::string TrimLeadingSpace(std::string_view text) {
  return std::string(platform::TrimLeft(text));
}

// Throws ParseError when pos lies outside 0..length (a read past the end of the text).
void CheckPosition(std::string_view text, long pos);
// Advances pos over white space. Throws ParseError when pos is beyond the end.
void SkipSpace(std::string_view text, long& pos);

// One atom, or "(" or ")" as a token of its own. The delimiter that ends an atom is not
// consumed and is reported in lastChar (NUL at the end of the text). Empty at the end.
std::string ReadWord(std::string_view text, long& pos, char& lastChar);

// The token reader of the schematic control's texts: ")" gives "" and is consumed; "(string ...)"
// gives everything up to its closing ")" (nested lists kept, leading blanks dropped); any other
// "(keyword" gives "" with "(" and the keyword consumed; an atom gives the atom.
std::string ReadParseToken(std::string_view text, long& pos, char& lastChar);

// A double-quoted string, its leading white space dropped and trailing white space kept;
// white space after the closing quote is skipped. "" (pos unchanged) when the next non-blank
// character is no double quote. An unterminated string runs to the end of the text.
std::string ReadQuotedString(std::string_view text, long& pos, char& lastChar);

// Skips the rest of a list whose "(" has been read: up to and including the ")" that closes
// it, nested lists, quoted strings and "(string ...)" lists (with their escapes) included, so
// that a ")" inside a string does not count. Without recursion, whatever the depth. False, with pos
// at the end, when the text ends first.
bool SkipRestOfList(std::string_view text, long& pos);

// Consuming forms: the text is cut from the front instead of advancing pos (pos is 0 after).
std::string TakeWord(std::string& text, long& pos, char& lastChar);
std::string TakeParseToken(std::string& text, long& pos, char& lastChar);
// The text up to the ")" that closes the enclosing list (that ")" stays in the text).
std::string TakeBalancedText(std::string& text, long& pos, char& lastChar);

// Writer side. A name that an atom cannot hold (blanks, other delimiters) is wrapped as
// "(string name)"; parentheses and backslashes are escaped inside only where the name would
// not read back otherwise (unbalanced parentheses, a backslash before ( ) \ or at the end).
std::string MakeEdifString(std::string_view name);
// A name as an EDIF netlist identifier (a letter, then letters, digits and underscores; any
// other name "&" and its letters and digits, each other byte "_" and two hexadecimal digits),
// and as the name part of a definition: the identifier, or a rename holding the original with
// '"', '%' and bytes outside printable ASCII as "%<code>%".
std::string EdifIdentifier(const std::string& name);
std::string EdifNameDefinition(const std::string& name);
// "name_index", wrapped as MakeEdifString does when the name needs it.
std::string MakeEdifIndexedString(std::string_view name, int index);
// The content of a quoted string: " and \ escaped.
std::string EscapeQuoted(std::string_view text);
// EscapeQuoted between double quotes.
std::string QuoteString(std::string_view text);

// Every occurrence replaced, left to right, never rescanning a replacement. An empty sought
// text changes nothing.
std::string ReplaceAll(std::string_view text, std::string_view sought,
                       std::string_view replacement);

}  // namespace common
