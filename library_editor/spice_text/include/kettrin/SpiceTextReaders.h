#pragma once
// The small readers that take SPICE netlist and model text apart: each skips what its callers
// count as filler, hands back one item and leaves in stop the character it stopped at (as a
// rule the delimiter, which is consumed). ';' and '{' met while skipping start a comment that
// runs to the end of the line; a '+' first on a line continues the statement before it, which
// only the readers that say so join. Readers that kept a 1000-byte buffer cut an item at 999
// characters; the rest stays unread and begins the next item.
#include <cstddef>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "common/SexprTokens.h"
#include "skemora/TextConversions.h"

namespace kettrin {

class CStdioFile;

// ---- in-memory text: pos is an index into text (NUL or the end ends it).

// Filler: blanks, tabs, CR, LF, comments. Ends at blank, tab, CR, LF; "" when only filler
// remains (stop NUL at the end of the text).
std::string ReadToken(std::string_view text, std::size_t& pos, char& stop);
// As ReadToken with '(' and ')' also filler and delimiters; no length limit.
std::string ReadValueToken(std::string_view text, std::size_t& pos, char& stop);
// As ReadValueToken, also ended by '=' (not by CR), cut at 999; no value when the item's first
// character is '.' (consumed).
std::optional<std::string> ReadParamName(std::string_view text, std::size_t& pos, char& stop);
// Filler as ReadToken; the rest of the line, blanks included, at most 1001 characters.
std::string ReadRestOfLine(std::string_view text, std::size_t& pos, char& stop);
// Skips CR and LF only; the line up to CR or LF, ';' and '{' ordinary; "" at the end.
std::string ReadLine(std::string_view text, std::size_t& pos, char& stop);
// The last word of the statement (a subcircuit call's subcircuit name): words follow one
// another on the line up to ';', LF, a comment or the end; a CR is an ordinary character.
std::string ReadStatementLastWord(std::string_view text, std::size_t& pos, char& stop);
// PeekNextOnLine, then up to blank, tab, CR, LF, '='; "" when the line ended first.
std::string ReadWordOnLine(std::string_view text, std::size_t& pos, char& stop);
// PeekListItem, then up to blank, tab, CR, LF, ')', ',', '='; a '(' inside is left out.
std::string ReadNumberOnLine(std::string_view text, std::size_t& pos, char& stop);
// PeekNextOnLine, then up to and including the next ')' (or the end); "" when the line ended.
std::string ReadToCloseParen(std::string_view text, std::size_t& pos, char& stop);
// The stop character given is the item's first; up to CR or LF (not kept). "" when the stop
// given is CR or LF.
std::string ReadLineFromCurrent(std::string_view text, std::size_t& pos, char& stop);
// Called with the ';' or '{' just read: on to the first CR or LF (consumed; the stop).
void SkipComment(std::string_view text, std::size_t& pos, char& stop);
// Blanks, tabs, CR, LF and comments; pos is left on the next other character (not consumed).
void SkipBlanks(std::string_view text, std::size_t& pos);
// A further character on the line: blanks and tabs skipped, CR, LF, ';', '{' end the line
// (consumed, the stop); another character is found (consumed, the stop). Called with a CR or
// LF as stop it reads nothing, reports the line ended and leaves a blank as stop.
void PeekNextOnLine(std::string_view text, std::size_t& pos, char& stop, bool& lineEnded,
                    bool& found);
// PeekNextOnLine with '(', ')' and ',' skipped like blanks.
void PeekListItem(std::string_view text, std::size_t& pos, char& stop, bool& lineEnded,
                  bool& found);

// ---- text utilities

// The next non-empty line (without its line end); pos moves past every CR, LF and NUL after it.
std::string NextLine(std::string_view text, std::size_t& pos);
// One statement per line: lines trimmed, '+' lines appended to the statement before after one
// blank, statements ended by CR LF (the last one by nothing).
void JoinContinuationLines(std::string& text);
// A list item: "(" or ")" alone, else up to a parenthesis, blank, tab, CR, LF (not consumed).
std::string ReadParenToken(std::string_view text, std::size_t& pos, char& stop);
// The next item of a parenthesised list; a "string" item collects the text from the start.
std::string ReadListToken(std::string_view text, std::size_t& pos, char& stop);
// Every LF not paired with a CR becomes CR LF.
void ConvertLineEndsToCRLF(std::string& text);
// A subcircuit text with its line ends made CR LF and its continuation lines joined, so a
// ".subckt" line with its "+" lines reads as one line.
inline void NormaliseSubcktText(std::string& text) {
  ConvertLineEndsToCRLF(text);
  JoinContinuationLines(text);
}
using common::ReadQuotedString;
using common::ReplaceAll;
using skemora::IsAllDigits;

// Other names the model and subcircuit code uses for two of the readers.
inline std::string ReadLineToken(std::string_view text, std::size_t& pos, char& stop) {
  return ReadWordOnLine(text, pos, stop);
}
inline std::optional<std::string> ReadParameterToken(std::string_view text, std::size_t& pos,
                                                     char& stop) {
  return ReadParamName(text, pos, stop);
}

// ---- streams: every CR met is dropped, so a CR LF file reads like an LF file. The echo text
// receives what the row says of what was read.

// As SkipComment, to LF; every character read goes to the echo.
void SkipCommentFile(std::FILE* stream, char& stop, std::string& echo);
// Up to a character that is not blank, tab or LF (consumed; the stop), comments skipped; every
// character read goes to the echo; atEnd at the end of the stream.
void SkipBlanksFile(std::FILE* stream, char& stop, bool& atEnd, std::string& echo);
// As ReadToken with blank, tab and LF as filler and delimiters; the token goes to the echo.
std::string ReadTokenFile(std::FILE* stream, char& stop, std::string& echo);
// As ReadTokenFile with '(', ')', '\' and ',' also skipped and ending the item.
std::string ReadItemFile(std::FILE* stream, char& stop, std::string& echo);
// Parenthesised list items with single-quoted texts. lookAhead is kept by the caller between
// calls (a blank at first); depth counts the open parentheses; quoted tells a quoted text.
std::string ReadQuotedTokenFile(std::FILE* stream, char& lookAhead, std::string& echo, int& depth,
                                bool& quoted);

// ---- byte files: one-byte reads; a read that does not move the position is followed by a
// one-byte seek on. Every character read goes to the echo once unless a line says otherwise.

void SkipCommentStdio(CStdioFile& file, char& stop, std::string& echo);
void SkipBlanksStdio(CStdioFile& file, char& stop, bool& atEnd, std::string& echo);
// Only the token and skipped comments go to the echo.
std::string ReadTokenStdio(CStdioFile& file, char& stop, std::string& echo);
// Up to and including LF; past 1000 characters the rest of the line is dropped and an LF ends
// the line. The stop is the LF.
std::string ReadLineStdio(CStdioFile& file, char& stop, std::string& echo);
// At a line end: skips CR and LF; a '+' next continues the statement (the character after it
// becomes the stop, ended false); otherwise ended.
void CheckContinuationStdio(CStdioFile& file, char& stop, bool& ended, std::string& echo);
// Appends the rest of the statement, continuation lines joined by one blank; trailing blanks
// trimmed at a NUL or the end of the file.
void ReadStatementStdio(CStdioFile& file, char& stop, bool& ended, std::string& statement);
// As PeekNextOnLine over the file, following continuation lines; true when a character was
// found (the stop).
bool PeekNextOnLineStdio(CStdioFile& file, char& stop, bool& lineEnded, std::string& echo);
// PeekNextOnLineStdio, then up to blank, tab, '=', CR or LF; "" when the line ended.
std::string ReadParamNameStdio(CStdioFile& file, char& stop, std::string& echo);

}  // namespace kettrin
