#pragma once
// Small scanners that read a text piece by piece: each takes the text and a zero-based
// position that it advances past what it consumed. Words are returned as texts of at most
// kMaxWordLength characters where a limit is stated.
//
// Character classes: blank = space or tab; line end = CR or LF; comment start = ' or ;.
#include <stdexcept>
#include <string>
#include <string_view>

#include "zantrax/core/CString.h"
#include "zantrax/core/Chg_str.h"

namespace zantrax {

inline constexpr int kMaxWordLength = 1999;

// ---- Word scanners over a whole text (control lines, behaviour texts, engine messages).
// "last" receives the character that ended the scan (NUL at the end of the text).

// Unless current is already a line end, reads up to a line end (consumed and left in
// current) or the end of the text. True when the end of the text was reached.
bool SkipCommentToLineEnd(std::string_view text, int& pos, char& current);
// The next word: blanks, line ends and comments before it are skipped; it ends at a blank
// or line end (consumed, reported in last) or the end of the text. A longer word is cut at
// kMaxWordLength characters and the next call returns the rest.
CString ScanWordFromText(std::string_view text, int& pos, char& last);
// The rest of the line from its first non-blank character (blanks and comments skipped
// before it as ScanWordFromText does); the line end is consumed.
void ScanWordIntoBuffer(std::string_view text, int& pos, char& last, CChangingString& buffer);
// The next non-empty line: only CR and LF are skipped before it.
void ScanLineIntoBuffer(std::string_view text, int& pos, char& last, CChangingString& buffer);
// The last word of the current line (the subcircuit name of an X line). A CR is an
// ordinary character here; the line ends at an LF, a ; or the end of the text. The
// position ends past the line.
CString ScanLastWordOfLine(std::string_view text, int& pos, char& last);
// Skips blanks on the current line. lineEnded: a line end or ; was met, or the text ended;
// found: a character other than a blank was read (left in current, consumed).
void SkipBlanksOnLine(std::string_view text, int& pos, char& current, bool& lineEnded, bool& found);
// The next name on the current line, ended by a blank, "=", CR or LF (consumed, in last)
// or the end of the text: reads the names of name=value pairs. last is also read: a line
// end there means the line is already over.
CString ScanNameOnLine(std::string_view text, int& pos, char& last);

// ---- Row and field scanners (tables of plot values). A CR is always dropped.

// Unless current is an LF, reads up to and including the next LF or to the end.
void SkipRestOfLine(char& current, std::string_view text, int& pos);
// Reads blanks of the current row. rowEnded is set when current is already an LF (nothing
// read) or a ; starts a comment. Returns the character it stopped at (LF at a row end,
// NUL at the end of the text).
char SkipBlanksInRow(char& current, bool& rowEnded, std::string_view text, int& pos);
// Reads blanks, commas and LFs, passing comments to their line end; returns the first
// other character, consumed (NUL at the end of the text).
char SkipFieldSeparators(char& current, std::string_view text, int& pos);
// The next field of a row: up to a blank, comma or LF, onto which the position is left so
// the next call starts there. A comment ends the row (empty field, position on its LF). A
// field that begins with a comma is that comma alone.
CString ScanField(char& current, std::string_view text, int& pos);

// ---- Parse-tree text tokens.

// Reading at or past the end of a text where the reader needs a character: raised to the
// operation that started the read.
class TextRangeError : public std::out_of_range {
 public:
  explicit TextRangeError(int position)
      : std::out_of_range("text ended at position " + std::to_string(position)),
        position_(position) {}
  int position() const { return position_; }

 private:
  int position_;
};

// "(" or ")" (consumed) or the word up to a blank, CR, LF or parenthesis (not consumed);
// a blank at the position gives an empty word.
CString ScanAtom(std::string_view text, int& pos, char& last);
// The content of a double-quoted text (no escapes), white space around it skipped; empty
// when no quote follows the white space (the position is left on that character). A
// non-empty text whose white space runs to its end raises TextRangeError.
CString ScanQuotedText(std::string_view text, int& pos, char& last);
// The next word; at ")" consumes it and gives an empty word. "(string text with blanks)"
// gives the text up to the parenthesis that closes the form (nested pairs included),
// trimmed at the left; any other "(word" gives an empty word.
CString ScanParseWord(std::string_view text, int& pos, char& last);

// ---- Numbers with SPICE scale suffixes.

struct ScaledNumber {
  bool error = false;   // not a number
  double mantissa = 0;  // signed digits read as one integer (1.5 gives 15)
  int exponent = 0;     // power of ten to apply (1.5 gives -1)
  CString suffix;       // "T", "G", "MEG", "K", "m", "U", "N", "P", "F" or empty
};

// Reads a number such as "1.5k", "-.5", "2.2MEG", "1e-3", "10uF" or "1mil" (times 25.4).
// An upper-case M alone is mega, a lower-case m alone milli; other suffix letters in any
// case; the micro sign (UTF-8 or the single byte 0xB5) is micro. Both "." and the user's
// decimal separator are accepted. Characters after the suffix letter are ignored. Sets
// error for a text that, after its sign, is empty or starts with neither digit nor
// separator. Returns the signed mantissa.
double ScanScaledNumber(std::string_view text, bool& error, double& mantissa, int& exponent,
                        CString& suffix);
ScaledNumber ScanScaledNumber(std::string_view text);

// Power of ten of a scale suffix (0 for an empty or unknown suffix).
int SuffixPowerOfTen(std::string_view suffix);
// mantissa x 10^exponent x the suffix's scale, rounded once.
double ScaledNumberValue(const ScaledNumber& number);

}  // namespace zantrax
