/*
 * Splits strings and files into words, fields and lines for the readers. The string scanners
 * advance the caller's position and usually report the character that stopped them, '\0' at the
 * end, so one call can continue where the last one ended. Characters come from three helpers: one
 * stops at a NUL, one is bounded by a length and drops CRs, and one reads a file with CR LF folded
 * to LF. Lines are counted only by some of the scanners with a length, in a counter kept in the
 * shared reader context.
 */
#include "skemora/TextScanners.h"

#include <algorithm>

#include "skemora/ReaderContext.h"

namespace skemora {

namespace {

bool IsComment(char c) { return c == '\'' || c == ';'; }
bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsLineEnd(char c) { return c == '\r' || c == '\n'; }

long Len(std::string_view text) { return static_cast<long>(text.size()); }

// Next character of a string scanner; false at the end.
bool Next(std::string_view text, long& pos, char& c) {
  if (pos < 0) pos = 0;
  // A NUL ends the text even if the view goes on; the position stays on it, so further calls fail
  // as well.
  if (pos >= Len(text) || text[static_cast<std::size_t>(pos)] == '\0') return false;
  c = text[static_cast<std::size_t>(pos++)];
  return true;
}

// Next character of a scanner with length, a CR dropped for the character after it.
bool NextWithLength(std::string_view text, long& pos, long length, char& c) {
  // The smaller bound holds, so a length beyond the text cannot lead to a read past its end.
  const long end = std::min(length, Len(text));
  if (pos < 0) pos = 0;
  if (pos >= end) return false;
  c = text[static_cast<std::size_t>(pos++)];
  if (c == '\r') {
    if (pos >= end) return false;
    c = text[static_cast<std::size_t>(pos++)];
  }
  return true;
}

// Gives '\0' both outside the text and on a real NUL, so callers treat the two alike as the end.
char Peek(std::string_view text, long pos) {
  return pos >= 0 && pos < Len(text) ? text[static_cast<std::size_t>(pos)] : '\0';
}

// Next character of a file, CR LF read as LF; false at the end of the file.
bool NextFileChar(std::FILE* file, char& c) {
  // Kept as an int, so that EOF stays distinct from every character value.
  int v = std::fgetc(file);
  if (v == EOF) return false;
  if (v == '\r') {
    const int n = std::fgetc(file);
    // A CR without LF is returned as a CR, and the character read after it goes back to the
    // stream.
    if (n == '\n')
      v = '\n';
    else if (n != EOF)
      std::ungetc(n, file);
  }
  c = static_cast<char>(v);
  return true;
}

// Passes over a comment whose first character was read, up to (not including) its LF.
void SkipCommentText(std::string_view text, long& pos) {
  // The line end stays unread, so SkipSpaceAndComments meets it next and records it as the last
  // white space.
  while (pos < Len(text) && text[static_cast<std::size_t>(pos)] != '\n' &&
         text[static_cast<std::size_t>(pos)] != '\r' && text[static_cast<std::size_t>(pos)] != '\0')
    ++pos;
}

// Skips blanks, tabs, CR, LF (and, when parens, "(" and ")") and comments. Returns false at
// the end of the text, with last the last white-space character read ('\0' when the text
// ended inside a comment or nothing was read).
bool SkipSpaceAndComments(std::string_view text, long& pos, bool parens, bool crToo, char& c,
                          char& last) {
  last = '\0';
  for (;;) {
    if (!Next(text, pos, c)) return false;
    if (IsBlank(c) || c == '\n' || (crToo && c == '\r') || (parens && (c == '(' || c == ')'))) {
      last = c;
      continue;
    }
    if (IsComment(c)) {
      SkipCommentText(text, pos);
      last = '\0';
      continue;
    }
    return true;
  }
}

}  // namespace

// Returns a reference, through which TextReadRun saves, sets and restores the count.
int& ScannerLineCounter() { return TextReaderContext().lineCounter; }

// Upper-cases the text in place. Characters that are not hex digits are skipped and do not end the
// number: "0x1f" becomes "0X1F" and gives 0, then 1, then 1 * 16 + 15 = 31. Digits beyond the
// width of unsigned push the highest ones out.
unsigned ParseHexText(std::string& text, unsigned& value) {
  value = 0;
  for (char& c : text) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (c >= '0' && c <= '9')
      value = value * 16 + static_cast<unsigned>(c - '0');
    else if (c >= 'A' && c <= 'F')
      value = value * 16 + static_cast<unsigned>(c - 'A' + 10);
  }
  return value;
}

// Leading line ends are all skipped, so empty lines are never returned. For "a\r\nb" the first
// call gives "a" with lastChar CR, and the next skips the LF and gives "b" with lastChar '\0'.
void ReadNextLine(std::string_view text, long& pos, char& lastChar, std::string& out) {
  out.clear();
  char c = '\0';
  lastChar = '\0';
  while (IsLineEnd(Peek(text, pos))) ++pos;
  while (Next(text, pos, c)) {
    if (IsLineEnd(c)) {
      lastChar = c;
      return;
    }
    out += c;
  }
}

// Returns true only at the end of the file. If ch is already an LF, nothing is read, so the
// following line is not lost.
bool SkipRestOfFileLine(std::FILE* file, char& ch) {
  while (ch != '\n') {
    if (!NextFileChar(file, ch)) {
      ch = '\0';
      return true;
    }
  }
  return false;
}

char ReadFileCharSkipComments(std::FILE* file, char& ch, bool& atEnd) {
  for (;;) {
    if (!NextFileChar(file, ch)) {
      atEnd = true;
      ch = '\0';
      return ch;
    }
    if (IsBlank(ch) || ch == '\n') continue;
    if (IsComment(ch)) {
      if (SkipRestOfFileLine(file, ch)) {
        atEnd = true;
        return ch;
      }
      continue;
    }
    return ch;
  }
}

// ch comes in as the character that ended the previous read; an LF there means the line is already
// over. A ";" ends the line too, but an LF read here is returned without setting lineEnd.
char SkipFileBlanks(std::FILE* file, char& ch, bool& lineEnd) {
  if (ch == '\n') {
    lineEnd = true;
    return ' ';
  }
  char last = ' ';
  for (;;) {
    char c = '\0';
    if (!NextFileChar(file, c)) {
      lineEnd = true;
      ch = '\0';
      return last;
    }
    last = c;
    ch = c;
    if (IsBlank(c)) continue;
    if (c == ';') lineEnd = true;
    return c;
  }
}

// lineEnd and found together let the caller tell an empty rest of the line from a last item that
// is a single character.
char SkipBlanksOnLine(std::string_view text, long& pos, char& ch, bool& lineEnd, bool& found) {
  if (IsLineEnd(ch)) {
    lineEnd = true;
    return ' ';
  }
  char last = ' ';
  char c = '\0';
  for (;;) {
    if (!Next(text, pos, c)) {
      lineEnd = true;
      ch = last;
      return last;
    }
    last = c;
    if (IsBlank(c)) continue;
    if (IsLineEnd(c) || c == ';') {
      lineEnd = true;
    } else {
      found = true;
      // This character is the last of the text. For "x" both flags are set, and ReadSpiceToken
      // returns "x" without reading on.
      if (pos >= Len(text) || Peek(text, pos) == '\0') lineEnd = true;
    }
    ch = c;
    return c;
  }
}

// Pass the same ch to successive calls, as it carries the delimiter. "R=10" gives "R" with ch '=',
// then "10" with ch '\0'. Once ch is a line end, each call returns an empty string until the
// caller changes ch.
std::string ReadSpiceToken(std::string_view text, long& pos, char& ch) {
  bool lineEnd = false, found = false;
  const char first = SkipBlanksOnLine(text, pos, ch, lineEnd, found);
  if (lineEnd) return found ? std::string(1, first) : std::string();
  std::string out(1, first);
  char c = '\0';
  while (Next(text, pos, c)) {
    if (IsBlank(c) || IsLineEnd(c) || c == '=') {
      ch = c;
      return out;
    }
    out += c;
  }
  ch = '\0';
  return out;
}

// Tests ch before reading, so a line end already in it stops at once. True means the text ended
// first.
bool SkipToLineEnd(std::string_view text, long& pos, char& ch) {
  while (!IsLineEnd(ch)) {
    if (!Next(text, pos, ch)) {
      ch = '\0';
      return true;
    }
  }
  return false;
}

std::string ReadWordSkipComments(std::string_view text, long& pos, char& lastChar) {
  // At the end of the text lastChar keeps the value the caller passed in.
  if (Peek(text, pos) == '\0') return std::string();
  char c = '\0', last = '\0';
  if (!SkipSpaceAndComments(text, pos, false, true, c, last)) {
    lastChar = '\0';
    // Trailing white space comes back as a one-character string, while a text that ends inside a
    // comment gives an empty one.
    return last ? std::string(1, last) : std::string();
  }
  std::string out(1, c);
  while (Next(text, pos, c)) {
    if (IsBlank(c) || IsLineEnd(c)) {
      lastChar = c;
      return out;
    }
    out += c;
  }
  lastChar = '\0';
  return out;
}

int SkipCommentLine(char& ch, std::string_view data, long& pos, long length) {
  while (ch != '\n') {
    if (!NextWithLength(data, pos, length, ch)) {
      ch = '\0';
      break;
    }
  }
  // Counts the line even when the data ends before an LF, so a comment on the last line is
  // included.
  return ++ScannerLineCounter();
}

// Only a ";" or an LF already in ch sets lineEnd. An LF read here is just returned, and at the end
// of the data ch and the result are the last blank passed, or a space.
char SkipBlanksToNext(char& ch, bool& lineEnd, std::string_view text, long& pos, long length) {
  if (ch == '\n') {
    lineEnd = true;
    return ' ';
  }
  char last = ' ';
  char c = '\0';
  for (;;) {
    if (!NextWithLength(text, pos, length, c)) {
      ch = last;
      return last;
    }
    last = c;
    if (IsBlank(c)) continue;
    if (c == ';') lineEnd = true;
    ch = c;
    return c;
  }
}

char SkipSeparators(char& ch, std::string_view text, long& pos, long length) {
  char last = ch;
  char c = '\0';
  for (;;) {
    if (!NextWithLength(text, pos, length, c)) {
      ch = last;
      return last;
    }
    last = c;
    if (IsBlank(c) || c == ',') continue;
    if (c == '\n') {
      ++ScannerLineCounter();
      continue;
    }
    if (IsComment(c)) {
      // Counts the comment's line once, LF included.
      ch = c;
      SkipCommentLine(ch, text, pos, length);
      last = ch;
      continue;
    }
    ch = c;
    return c;
  }
}

namespace {

// The field from its first character c (already consumed) up to blank, tab, LF or comma,
// which stays unread.
std::string ReadFieldBody(char c, char& ch, std::string_view text, long& pos, long length) {
  std::string field(1, c);
  const long end = std::min(length, Len(text));
  for (;;) {
    if (pos >= end) {
      ch = '\0';
      return field;
    }
    // Looked at without being consumed: a comma must still be there to become a field of its own,
    // and an LF for a later scanner to count.
    char next = text[static_cast<std::size_t>(pos)];
    if (next == '\r') {
      ++pos;
      continue;
    }
    if (IsBlank(next) || next == '\n' || next == ',' || next == '\0') {
      ch = next;
      return field;
    }
    field += next;
    ++pos;
  }
}

}  // namespace

// A comma is a field by itself: "1,2" gives "1", "," and "2". An empty result with ch LF means a
// comment was passed; with ch '\0' it means the end. Line ends skipped before a field are not
// counted here.
std::string ReadListField(char& ch, std::string_view text, long& pos, long length) {
  char c = '\0';
  for (;;) {
    if (!NextWithLength(text, pos, length, c) || c == '\0') {
      ch = '\0';
      return std::string();
    }
    if (IsBlank(c) || c == '\n') continue;
    break;
  }
  if (c == ',') {
    ch = ',';
    return ",";
  }
  if (IsComment(c)) {
    // The comment's LF stays for the next field; its line is counted here.
    const long end = std::min(length, Len(text));
    while (pos < end && text[static_cast<std::size_t>(pos)] != '\n') ++pos;
    // Counted now because the next call passes the LF without counting. ReadListFieldCounted would
    // count that same LF again, so the two should not be mixed on one text.
    ++ScannerLineCounter();
    ch = '\n';
    return std::string();
  }
  return ReadFieldBody(c, ch, text, pos, length);
}

// Differs from ReadListField in counting the line ends it skips and in reading on past comments,
// so an empty result here means the end of the data.
std::string ReadListFieldCounted(char& ch, std::string_view text, long& pos, long length) {
  char c = '\0';
  for (;;) {
    if (!NextWithLength(text, pos, length, c) || c == '\0') {
      ch = '\0';
      return std::string();
    }
    if (IsBlank(c)) continue;
    if (c == '\n') {
      ++ScannerLineCounter();
      continue;
    }
    if (IsComment(c)) {
      ch = c;
      // Consumes the comment's LF and counts it, so the branch above does not see it.
      SkipCommentLine(ch, text, pos, length);
      continue;
    }
    break;
  }
  if (c == ',') {
    ch = ',';
    return ",";
  }
  return ReadFieldBody(c, ch, text, pos, length);
}

// Parentheses separate words like blanks: "PULSE(0 5)" gives "PULSE", "0" and "5". After the last
// word the result is a space, never an empty string.
std::string ReadSpiceWord(std::string_view text, long& pos, char& lastChar) {
  if (Peek(text, pos) == '\0') return " ";
  char c = '\0', last = '\0';
  if (!SkipSpaceAndComments(text, pos, true, true, c, last)) {
    lastChar = '\0';
    return std::string(1, last ? last : ' ');
  }
  std::string out(1, c);
  while (Next(text, pos, c)) {
    if (IsBlank(c) || IsLineEnd(c) || c == '(' || c == ')') {
      lastChar = c;
      return out;
    }
    out += c;
  }
  lastChar = '\0';
  return out;
}

// Only a line end stops the token, so blanks and comment characters after its first character are
// part of it: "  a b ;c" gives "a b ;c".
std::string ReadTokenToBuffer(std::string_view text, long& pos, char& lastChar) {
  char c = '\0', last = '\0';
  if (!SkipSpaceAndComments(text, pos, false, true, c, last)) {
    lastChar = '\0';
    return std::string();
  }
  std::string out(1, c);
  while (Next(text, pos, c)) {
    if (IsLineEnd(c)) {
      lastChar = c;
      return out;
    }
    out += c;
  }
  lastChar = '\0';
  return out;
}

// Keeps only the latest word while it walks the line: "R1 10k 5% ;note" gives "5%", with lastChar
// ';' and the position still on the ";".
std::string ReadLastWordOfLine(std::string_view text, long& pos, char& lastChar) {
  char c = '\0', last = '\0';
  if (!SkipSpaceAndComments(text, pos, false, false, c, last)) {
    lastChar = '\0';
    return std::string();
  }
  std::string word(1, c);
  for (;;) {
    const char next = Peek(text, pos);
    if (next == '\0') {
      lastChar = '\0';
      return word;
    }
    if (next == '\n' || IsComment(next)) {
      // LF is consumed; a comment is left for the next read to skip.
      if (next == '\n') ++pos;
      lastChar = next;
      return word;
    }
    ++pos;
    if (next == '\r') continue;
    if (IsBlank(next)) {
      // The word is dropped only when another one starts right after this blank, so trailing
      // blanks before a line end or comment leave it intact.
      const char after = Peek(text, pos);
      if (!IsBlank(after) && after != '\n' && after != '\r' && after != '\0' && !IsComment(after))
        word.clear();
      continue;
    }
    word += next;
  }
}

std::string ReadFileWord(std::FILE* file, char& lastChar) {
  bool atEnd = false;
  char c = '\0';
  ReadFileCharSkipComments(file, c, atEnd);
  if (atEnd) {
    lastChar = '\0';
    return std::string();
  }
  std::string out(1, c);
  while (NextFileChar(file, c)) {
    if (IsBlank(c) || c == '\n') {
      // The blank or LF that ended the word is consumed, and lastChar is the only trace of it.
      lastChar = c;
      return out;
    }
    out += c;
  }
  lastChar = '\0';
  return out;
}

std::string ReadFileToken(std::FILE* file, char& ch) {
  bool lineEnd = false;
  const char first = SkipFileBlanks(file, ch, lineEnd);
  if (lineEnd) return std::string();
  // SkipFileBlanks hands back an LF without setting lineEnd, so it needs its own test.
  if (first == '\n') return std::string();
  std::string out(1, first);
  char c = '\0';
  while (NextFileChar(file, c)) {
    if (IsBlank(c) || c == '\n' || c == '=') {
      ch = c;
      return out;
    }
    out += c;
  }
  ch = '\0';
  return out;
}

// The character in lastChar is already consumed; a caller that wants the whole item must put it in
// front of what it reads next. True means the text ended.
bool SkipBlanksAndComments(std::string_view text, long& pos, char& lastChar) {
  char c = '\0', last = '\0';
  if (!SkipSpaceAndComments(text, pos, false, true, c, last)) {
    lastChar = '\0';
    return true;
  }
  lastChar = c;
  return false;
}

// No value means a word that starts with "."; the dot is consumed and left in lastChar. An empty
// string means the end of the text. "+ BF=100" gives "BF" with lastChar '=', then "100".
std::optional<std::string> ReadModelParamWord(std::string_view text, long& pos, char& lastChar) {
  char c = '\0', last = '\0';
  if (!SkipSpaceAndComments(text, pos, true, true, c, last)) {
    lastChar = '\0';
    return std::string();
  }
  // A loop, as several "+" may follow each other. A "+" directly before a word is dropped as well,
  // so "+5" gives "5".
  while (c == '+') {
    if (!Next(text, pos, c)) {
      lastChar = '\0';
      return std::string();
    }
    // Blanks after a continuation "+" belong to the skip as well.
    if (IsBlank(c)) {
      if (!SkipSpaceAndComments(text, pos, true, true, c, last)) {
        lastChar = '\0';
        return std::string();
      }
    }
  }
  if (c == '.') {
    lastChar = c;
    return std::nullopt;
  }
  std::string out(1, c);
  while (Next(text, pos, c)) {
    if (IsBlank(c) || c == '\n' || c == '\r' || c == '(' || c == ')' || c == '=') {
      lastChar = c;
      return out;
    }
    out += c;
  }
  lastChar = '\0';
  return out;
}

// The LF stays in the returned line, so an empty line gives "\n" and only the end of the file
// gives an empty string. A last line without LF is returned with ch '\0'.
std::string ReadFileLine(std::FILE* file, char& ch) {
  std::string out;
  while (NextFileChar(file, ch)) {
    out += ch;
    if (ch == '\n') return out;
  }
  ch = '\0';
  return out;
}

}  // namespace skemora
