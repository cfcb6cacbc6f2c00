#pragma once
// Small scanners beside the token reader, used by the control's SPICE, library, logic-table
// and subcircuit text readers: word and line readers over a text with a reading position, and
// readers over an open C stream.
//
// A comment is "'" or ";" and everything after it up to the line end. String scanners read
// text[pos] and advance pos; the end of the text reads as NUL. Scanners "with length" read at
// most length characters and drop a CR, taking the character after it in its place. File
// scanners read a CR before LF as the line end alone (as a text-mode stream does).
//
// Output flags (lineEnd, found, atEnd) are only ever set, never cleared: callers clear them.
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

namespace skemora {

// The reader's line counter, shared by the counting scanners; readers set it to 0 or 1
// before a text and quote it in their messages.
int& ScannerLineCounter();

// Upper-cases the text in place; every hexadecimal digit adds one digit to the value (other
// characters are passed over). Stores the value in value and returns it.
unsigned ParseHexText(std::string& text, unsigned& value);

// Skips line ends, then reads the line up to CR or LF (consumed) or the end into out.
void ReadNextLine(std::string_view text, long& pos, char& lastChar, std::string& out);

// Reads until the current character is LF or the file ends; true at the end of the file.
bool SkipRestOfFileLine(std::FILE* file, char& ch);
// Skips blanks, tabs, line ends and comments; the first other character (NUL at the end).
char ReadFileCharSkipComments(std::FILE* file, char& ch, bool& atEnd);
// Skips blanks and tabs up to the first other character, LF, ";" or the end of the file.
char SkipFileBlanks(std::FILE* file, char& ch, bool& lineEnd);
// Skips blanks and tabs on the current line and consumes the first other character.
char SkipBlanksOnLine(std::string_view text, long& pos, char& ch, bool& lineEnd, bool& found);
// A name or value of a SPICE line: up to blank, tab, CR, LF or "=" (consumed, in ch).
std::string ReadSpiceToken(std::string_view text, long& pos, char& ch);
// Consumes through the next CR or LF; true when the text ended first.
bool SkipToLineEnd(std::string_view text, long& pos, char& ch);
// A word after blanks, line ends and comments, up to blank, tab, CR or LF (consumed).
std::string ReadWordSkipComments(std::string_view text, long& pos, char& lastChar);
// Consumes through the next LF and counts one line; returns the new line count.
int SkipCommentLine(char& ch, std::string_view data, long& pos, long length);
// Skips blanks and tabs and consumes the next character; lineEnd for ";" (and when ch is
// already LF, then nothing is read).
char SkipBlanksToNext(char& ch, bool& lineEnd, std::string_view text, long& pos, long length);
// Skips blanks, tabs, LFs (counted), commas and comments; the next character, consumed.
char SkipSeparators(char& ch, std::string_view text, long& pos, long length);
// One field of a list: up to blank, tab, LF or comma (left unread, in ch); a comma alone is a
// field of its own; a comment ends the field as empty (its LF left unread).
std::string ReadListField(char& ch, std::string_view text, long& pos, long length);
// As ReadListField, but comments and LFs before the field are skipped (and counted).
std::string ReadListFieldCounted(char& ch, std::string_view text, long& pos, long length);
// A word after blanks, line ends, parentheses and comments, up to blank, tab, CR, LF, "(" or
// ")" (consumed). A blank at the end of the text.
std::string ReadSpiceWord(std::string_view text, long& pos, char& lastChar);
// The rest of the line from the first character after blanks, line ends and comments.
std::string ReadTokenToBuffer(std::string_view text, long& pos, char& lastChar);
// The last of the words of the current line (ended by LF, ";" or "'").
std::string ReadLastWordOfLine(std::string_view text, long& pos, char& lastChar);
// A word of a file after blanks, line ends and comments, up to blank, tab or LF (consumed).
std::string ReadFileWord(std::FILE* file, char& lastChar);
// A name or value of a file line, up to blank, tab, LF or "=" (consumed, in ch).
std::string ReadFileToken(std::FILE* file, char& ch);
// Skips blanks, line ends and comments and consumes the next character; true at the end.
bool SkipBlanksAndComments(std::string_view text, long& pos, char& lastChar);
// A model parameter word; nothing when the next line is a dot statement. Leading "+" of a
// continuation line are passed over.
std::optional<std::string> ReadModelParamWord(std::string_view text, long& pos, char& lastChar);
// Every character up to and including LF, or to the end of the file.
std::string ReadFileLine(std::FILE* file, char& ch);

}  // namespace skemora
