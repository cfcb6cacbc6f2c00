/*
 * Cuts SPICE text into tokens, words, lines and statements, from a string in memory, a C stream or
 * a CStdioFile. The in-memory readers share a cursor: pos is the next character and stop, in most
 * of them, the last one consumed. A delimiter that ended an item is already behind pos and known
 * only through stop, so callers pass both on unchanged from call to call. ReadByRule runs across
 * line ends, while PeekOnLine and ReadAfterPeek stay on the line. The file readers cannot step
 * back, so they hand over a character read too far in stop or lookAhead, and collect text in echo.
 */
#include "kettrin/SpiceTextReaders.h"

#include <algorithm>

#include "kettrin/ProgramLogs.h"
#include "platform/StringCopyWarnings.h"
#include "platform/Text.h"

namespace kettrin {

// The items grow a character at a time up to their cut; GCC 12 misreads the moves out of
// their small buffers as out of bounds. Checked sound: every copy is of the item's own length.
ZX_GCC_STRING_COPY_FALSE_POSITIVE_BEGIN

namespace {

constexpr std::size_t kCutLength = 999;  // a 1000-byte buffer less its terminator
constexpr std::size_t kNoLimit = static_cast<std::size_t>(-1);

// A NUL counts as the end of the text even when the view goes on after it.
bool TextEnded(std::string_view text, std::size_t pos) {
  return pos >= text.size() || text[pos] == '\0';
}

bool IsLineEnd(char c) { return c == '\r' || c == '\n'; }
bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool StartsComment(char c) { return c == ';' || c == '{'; }

bool InSet(char c, std::string_view set) { return set.find(c) != std::string_view::npos; }

// The shape of the token readers: what is skipped before the item, what ends it, how long it
// may grow, whether ';' and '{' start comments while skipping.
struct TokenRule {
  std::string_view filler;
  std::string_view delimiters;
  std::size_t limit;
  bool comments;
};

// Reads one item by the rule. leading, when set, is called with the item's first character
// and may end the read at once (ReadParamName's '.'): it returns false then.
template <typename Leading>
std::string ReadByRule(std::string_view text, std::size_t& pos, char& stop, const TokenRule& rule,
                       Leading leading, bool& refused) {
  // Lets the caller tell a refused item from an empty one, since both return an empty string.
  refused = false;
  char c = '\0';
  for (;;) {
    if (TextEnded(text, pos)) {
      // c is still NUL only if this call consumed nothing. After trailing filler stop keeps the
      // last character read, so a caller can still see that a line end was passed.
      if (c == '\0') stop = '\0';  // nothing read in this call
      return {};
    }
    c = text[pos++];
    stop = c;
    if (rule.comments && StartsComment(c)) {
      SkipComment(text, pos, stop);
      continue;
    }
    if (InSet(c, rule.filler)) continue;
    break;
  }
  // The refused character is already consumed, so pos stands after it.
  if (!leading(c)) {
    refused = true;
    return {};
  }
  std::string token;
  token += c;
  for (;;) {
    // Tested before the next character is taken: an item cut at the limit leaves the rest unread,
    // and the next call goes on from there.
    if (token.size() >= rule.limit) return token;
    if (TextEnded(text, pos)) {
      stop = '\0';
      return token;
    }
    c = text[pos++];
    stop = c;
    if (InSet(c, rule.delimiters)) return token;
    token.push_back(c);
  }
}

std::string ReadByRule(std::string_view text, std::size_t& pos, char& stop, const TokenRule& rule) {
  bool refused = false;
  return ReadByRule(text, pos, stop, rule, [](char) { return true; }, refused);
}

constexpr std::string_view kWhite = std::string_view(" \t\r\n", 4);
constexpr std::string_view kWhiteParens = " \t\r\n()";

// PeekNextOnLine and PeekListItem: skipped are the characters of skip.
void PeekOnLine(std::string_view text, std::size_t& pos, char& stop, bool& lineEnded, bool& found,
                std::string_view skip) {
  lineEnded = false;
  found = false;
  // A line end in stop was consumed by the read before, so the line is over without looking at the
  // text. stop is then set to a blank; otherwise each further call would report the same end and
  // the next line could not be reached.
  if (IsLineEnd(stop) || TextEnded(text, pos)) {
    lineEnded = true;
    stop = ' ';
    return;
  }
  while (!TextEnded(text, pos)) {
    const char c = text[pos++];
    stop = c;
    if (InSet(c, skip)) continue;
    if (IsLineEnd(c) || StartsComment(c)) {
      lineEnded = true;
      return;
    }
    found = true;
    break;
  }
  // found and lineEnded may both be set: the character found was then the last of the text.
  if (TextEnded(text, pos)) lineEnded = true;
}

// The item after a peek: the found character and what follows up to a delimiter; "" when the
// line ended first, the found character alone when the text ended right after it.
std::string ReadAfterPeek(std::string_view text, std::size_t& pos, char& stop,
                          std::string_view skip, std::string_view delimiters,
                          bool leaveOpenParen) {
  bool lineEnded = false;
  bool found = false;
  PeekOnLine(text, pos, stop, lineEnded, found, skip);
  if (!found) return {};
  std::string item;
  item += stop;
  if (lineEnded) {
    stop = '\0';
    return item;
  }
  for (;;) {
    if (item.size() >= kCutLength) return item;
    if (TextEnded(text, pos)) {
      stop = '\0';
      return item;
    }
    const char c = text[pos++];
    stop = c;
    if (InSet(c, delimiters)) return item;
    // The "(" is left out of the item and the read goes on, so "v(3" gives "v3".
    if (leaveOpenParen && c == '(') continue;
    item.push_back(c);
  }
}

}  // namespace

// ---- in-memory text

std::string ReadToken(std::string_view text, std::size_t& pos, char& stop) {
  // Line ends are blanks to this reader, so it goes on to the next line when the current one has
  // no more tokens.
  return ReadByRule(text, pos, stop, {kWhite, kWhite, kCutLength, true});
}

std::string ReadValueToken(std::string_view text, std::size_t& pos, char& stop) {
  // Parentheses separate like blanks, and there is no cut, so a long value comes back whole.
  return ReadByRule(text, pos, stop, {kWhiteParens, kWhiteParens, kNoLimit, true});
}

std::optional<std::string> ReadParamName(std::string_view text, std::size_t& pos, char& stop) {
  bool refused = false;
  // "=" ends a name: "tc=5" gives "tc" with stop at "=". A leading "." gives nullopt, while an
  // empty string means that the text ended.
  std::string name = ReadByRule(text, pos, stop, {kWhiteParens, " \t\n()=", kCutLength, true},
                                [](char c) { return c != '.'; }, refused);
  if (refused) return std::nullopt;
  return name;
}

std::string ReadRestOfLine(std::string_view text, std::size_t& pos, char& stop) {
  // Line ends are also skipped before the item, so from the end of one line this returns the next
  // line that has text.
  return ReadByRule(text, pos, stop, {kWhite, "\r\n", 1001, true});
}

std::string ReadLine(std::string_view text, std::size_t& pos, char& stop) {
  // Runs of line ends are skipped, so empty lines are not returned and an empty result means the
  // end of the text. Comments stay part of the line.
  return ReadByRule(text, pos, stop, {"\r\n", "\r\n", kNoLimit, false});
}

std::string ReadStatementLastWord(std::string_view text, std::size_t& pos, char& stop) {
  // Skip blanks, tabs, LF and comments; a CR starts a word.
  char c = '\0';
  for (;;) {
    if (TextEnded(text, pos)) {
      stop = '\0';
      return {};
    }
    c = text[pos++];
    stop = c;
    if (StartsComment(c)) {
      SkipComment(text, pos, stop);
      continue;
    }
    if (IsBlank(c) || c == '\n') continue;
    break;
  }
  std::string word;
  word += c;
  for (;;) {
    if (TextEnded(text, pos)) {
      stop = '\0';
      return word;
    }
    c = text[pos++];
    stop = c;
    if (c == ';' || c == '\n') return word;
    // A blank may end the last word or only one before it, which the peek decides. When another
    // word follows, the one so far is dropped and the new one starts with the found character. "r1
    // 1 2 1k" followed by LF thus gives "1k".
    if (!IsBlank(c)) {
      word.push_back(c);
      continue;
    }
    bool lineEnded = false;
    bool found = false;
    PeekOnLine(text, pos, stop, lineEnded, found, " \t");
    if (!found) return word;
    word.assign(1, stop);
    // The found character was the last of the text and is a word by itself.
    if (lineEnded) return word;
  }
}

std::string ReadWordOnLine(std::string_view text, std::size_t& pos, char& stop) {
  // Parentheses are ordinary characters here, so "poly(2)" is one word; "=" ends it.
  return ReadAfterPeek(text, pos, stop, " \t", " \t\r\n=", false);
}

std::string ReadNumberOnLine(std::string_view text, std::size_t& pos, char& stop) {
  // Parentheses and commas are skipped before an item, so "(1,2)" gives "1" and then "2".
  return ReadAfterPeek(text, pos, stop, " \t(),", " \t\r\n),=", true);
}

// Blanks and line ends inside are kept, and the ")" is part of the result. The read ends at the
// first ")"; nested pairs are not counted.
std::string ReadToCloseParen(std::string_view text, std::size_t& pos, char& stop) {
  bool lineEnded = false;
  bool found = false;
  PeekOnLine(text, pos, stop, lineEnded, found, " \t");
  if (!found || lineEnded) return {};
  std::string item;
  item += stop;
  if (stop == ')') return item;
  while (item.size() < kCutLength && !TextEnded(text, pos)) {
    const char c = text[pos++];
    stop = c;
    item.push_back(c);
    if (c == ')') return item;
  }
  if (TextEnded(text, pos)) stop = '\0';
  return item;
}

std::string ReadLineFromCurrent(std::string_view text, std::size_t& pos, char& stop) {
  if (IsLineEnd(stop)) return {};
  std::string line;
  // The character in stop was consumed by an earlier read or peek, so it has to be put back as the
  // start of the line.
  line += stop;
  for (;;) {
    if (line.size() >= kCutLength) return line;
    if (TextEnded(text, pos)) {
      stop = '\0';
      return line;
    }
    const char c = text[pos++];
    stop = c;
    if (IsLineEnd(c)) return line;
    line.push_back(c);
  }
}

void SkipComment(std::string_view text, std::size_t& pos, char& stop) {
  // When the line end is already consumed, reading on would swallow the next line.
  if (IsLineEnd(stop)) return;
  while (!TextEnded(text, pos)) {
    stop = text[pos++];
    if (IsLineEnd(stop)) return;
  }
}

// Unlike the readers, this leaves pos on the first character that is neither blank nor comment,
// without consuming it.
void SkipBlanks(std::string_view text, std::size_t& pos) {
  while (!TextEnded(text, pos)) {
    char c = text[pos];
    if (StartsComment(c)) {
      ++pos;
      SkipComment(text, pos, c);
      continue;
    }
    if (!InSet(c, kWhite)) return;
    ++pos;
  }
  pos = std::min(pos, text.size());
}

void PeekNextOnLine(std::string_view text, std::size_t& pos, char& stop, bool& lineEnded,
                    bool& found) {
  PeekOnLine(text, pos, stop, lineEnded, found, " \t");
}

// Differs from PeekNextOnLine in that parentheses and commas are passed over too, which suits
// lists such as "(1, 2)".
void PeekListItem(std::string_view text, std::size_t& pos, char& stop, bool& lineEnded,
                  bool& found) {
  PeekOnLine(text, pos, stop, lineEnded, found, " \t(),");
}

// ---- text utilities

std::string NextLine(std::string_view text, std::size_t& pos) {
  if (pos >= text.size()) {
    pos = text.size();
    return {};
  }
  const std::size_t end = text.find_first_of("\r\n", pos);
  if (end == std::string_view::npos) {
    std::string line(text.substr(pos));
    pos = text.size();
    return line;
  }
  std::string line(text.substr(pos, end - pos));
  pos = end + 1;
  while (pos < text.size() && (IsLineEnd(text[pos]) || text[pos] == '\0')) ++pos;
  return line;
}

// A statement is held back until the next line shows that it is not continued. ".subckt amp 1 2"
// followed by "+ 3" becomes ".subckt amp 1 2 3". Each line is trimmed, so indentation is lost.
void JoinContinuationLines(std::string& text) {
  std::string result;
  std::string statement;
  bool first = true;
  for (std::size_t pos = 0; pos < text.size();) {
    const std::string line(platform::Trim(NextLine(text, pos)));
    if (!line.empty() && line[0] == '+') {
      statement += ' ';
      statement += platform::TrimLeft(std::string_view(line).substr(1));
    } else {
      // At the first line nothing is held yet, and writing it would put an empty line in front.
      if (!first) result += statement + "\r\n";
      statement = line;
    }
    first = false;
  }
  // The last statement is written without a line end.
  result += statement;
  text = std::move(result);
}

// A parenthesis is consumed and returned by itself. After any other item the character that ended
// it stays unread, and stop only shows it. At a blank the result is empty and pos does not move,
// so the caller has to step over blanks.
std::string ReadParenToken(std::string_view text, std::size_t& pos, char& stop) {
  if (pos >= text.size()) return {};
  const char first = text[pos];
  if (first == '(' || first == ')') {
    ++pos;
    stop = first;
    return std::string(1, first);
  }
  std::string item;
  while (pos < text.size() && item.size() < 1000) {
    const char c = text[pos];
    if (c == '(' || c == ')' || InSet(c, kWhite)) break;
    item.push_back(c);
    ++pos;
  }
  stop = pos < text.size() ? text[pos] : '\0';
  return std::string(platform::Trim(item));
}

std::string ReadListToken(std::string_view text, std::size_t& pos, char& stop) {
  if (pos >= text.size()) return {};
  if (text[pos] == ')') {
    ++pos;
    stop = ')';
    return {};
  }
  bool opened = false;
  if (text[pos] == '(') {
    ++pos;
    stop = '(';
    opened = true;
  }
  std::string item = ReadParenToken(text, pos, stop);
  // An item directly after "(" is read past and given back as an empty string, unless it is
  // "string".
  if (!platform::IEquals(item, "string")) return opened ? std::string() : item;
  // A "string" item is the text collected from the start to where its parentheses close.
  pos = 0;
  int depth = opened ? 1 : 0;
  std::string collected;
  while (pos < text.size() && collected.size() < 1001) {
    const char c = text[pos++];
    stop = c;
    if (c == '(') ++depth;
    if (c == ')') --depth;
    // The parenthesis that closes the outermost level is consumed but not collected.
    if (depth < 1) break;
    collected.push_back(c);
  }
  return std::string(platform::TrimLeft(collected));
}

void ConvertLineEndsToCRLF(std::string& text) {
  std::string result;
  // Leaves room for one added CR per 16 characters before the string has to grow.
  result.reserve(text.size() + text.size() / 16);
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    const char next = i + 1 < text.size() ? text[i + 1] : '\0';
    // A pair in either order is copied whole, and the index steps over both, so its LF does not
    // get a second CR. A lone LF becomes CR LF; a lone CR stays.
    if ((c == '\r' && next == '\n') || (c == '\n' && next == '\r')) {
      result += c;
      result += next;
      ++i;
    } else if (c == '\n') {
      result += "\r\n";
    } else {
      result += c;
    }
  }
  text = std::move(result);
}

// ---- streams

namespace {

// The next character other than CR; false at the end of the stream.
bool StreamChar(std::FILE* stream, char& c) {
  for (int read; (read = std::fgetc(stream)) != EOF;) {
    // Dropping the CR here leaves LF as the only line end that the stream readers have to test.
    if (read == '\r') continue;
    c = static_cast<char>(read);
    return true;
  }
  return false;
}

std::string ReadStreamItem(std::FILE* stream, char& stop, std::string& echo,
                           std::string_view separators) {
  char c = '\0';
  for (;;) {
    if (!StreamChar(stream, c)) {
      stop = '\0';
      return {};
    }
    stop = c;
    if (StartsComment(c)) {
      // Comments go to a scratch string, so echo receives the token alone, without separators or
      // comments.
      std::string scratch;
      SkipCommentFile(stream, stop, scratch);
      continue;
    }
    if (!InSet(c, separators)) break;
  }
  std::string token;
  token += c;
  // The limit is tested before the next read, so the rest of a longer token stays in the stream
  // for the next call.
  while (token.size() < kCutLength) {
    if (!StreamChar(stream, c)) {
      stop = '\0';
      break;
    }
    stop = c;
    if (InSet(c, separators)) break;
    token.push_back(c);
  }
  echo += token;
  return token;
}

}  // namespace

void SkipCommentFile(std::FILE* stream, char& stop, std::string& echo) {
  // The line end is already consumed; reading on would skip the next line.
  if (stop == '\n') return;
  char c = '\0';
  while (StreamChar(stream, c)) {
    echo += c;
    stop = c;
    if (c == '\n') return;
  }
}

void SkipBlanksFile(std::FILE* stream, char& stop, bool& atEnd, std::string& echo) {
  atEnd = false;
  char c = '\0';
  while (StreamChar(stream, c)) {
    echo += c;
    stop = c;
    if (StartsComment(c)) {
      SkipCommentFile(stream, stop, echo);
      continue;
    }
    // The character that ends the skipping is consumed and handed over in stop, so the caller has
    // to start its item with it.
    if (!IsBlank(c) && c != '\n') return;
  }
  atEnd = true;
}

std::string ReadTokenFile(std::FILE* stream, char& stop, std::string& echo) {
  return ReadStreamItem(stream, stop, echo, " \t\n");
}

std::string ReadItemFile(std::FILE* stream, char& stop, std::string& echo) {
  // Parentheses, commas and backslashes separate items here as well as blanks.
  return ReadStreamItem(stream, stop, echo, " \t\n()\\,");
}

// lookAhead carries one character from call to call, because the character that ends a token may
// be a parenthesis or quote that starts the next one. NUL means that none is held, as at the first
// call. depth goes up at "(" and down at ")" outside quotes.
std::string ReadQuotedTokenFile(std::FILE* stream, char& lookAhead, std::string& echo, int& depth,
                                bool& quoted) {
  quoted = false;
  auto parenthesis = [&](char c, bool readOn) {
    depth += c == '(' ? 1 : -1;
    const std::string token(1, c);
    echo += token;
    char next = '\0';
    lookAhead = readOn && StreamChar(stream, next) ? next : '\0';
    return token;
  };
  char c = lookAhead;
  if (c == '(' || c == ')') return parenthesis(c, true);
  bool ended = false;
  while (IsBlank(c) || c == '\n' || StartsComment(c) || c == '\0') {
    if (StartsComment(c)) {
      std::string scratch;
      SkipCommentFile(stream, c, scratch);
      // SkipCommentFile leaves LF in c unless the stream ended inside the comment.
      if (c != '\n') {
        ended = true;
        break;
      }
      continue;
    }
    if (!StreamChar(stream, c)) {
      ended = true;
      break;
    }
  }
  if (ended) {
    lookAhead = '\0';
    return {};
  }
  if (c == '(' || c == ')') return parenthesis(c, true);
  std::string token;
  if (c == '\'') {
    // The quotes are left out of the token, and blanks and parentheses between them are kept. The
    // flag also lets the caller tell an empty quoted string from the end of the stream.
    quoted = true;
    char next = '\0';
    bool closed = false;
    while (StreamChar(stream, next)) {
      if (next == '\'') {
        closed = true;
        break;
      }
      // Characters beyond the cut are dropped but still read, so the next call starts after the
      // closing quote and not inside the string.
      if (token.size() < kCutLength) token.push_back(next);
    }
    lookAhead = closed && StreamChar(stream, next) ? next : '\0';
  } else {
    token.push_back(c);
    lookAhead = '\0';
    char next = '\0';
    while (StreamChar(stream, next)) {
      if (IsBlank(next) || next == '\n' || next == '(' || next == ')' || next == '\'' ||
          token.size() >= kCutLength) {
        // The ending character is kept for the next call. At the cut this is the token's own next
        // character, so nothing is lost.
        lookAhead = next;
        break;
      }
      token.push_back(next);
    }
  }
  echo += token;
  return token;
}

// ---- byte files

namespace {

// The next byte; false at the end. A read that leaves the position where it was is followed by
// a one-byte seek on, so reading always progresses.
bool FileByte(CStdioFile& file, char& c) {
  const std::uint64_t before = file.GetPosition();
  // Asks the length for each byte, which moves the stream to its end and back.
  if (before >= file.GetLength()) return false;
  const std::size_t n = file.Read(&c, 1);
  if (file.GetPosition() == before) file.Seek(1, CStdioFile::From::Current);
  return n == 1;
}

bool FileFiller(char c) { return IsBlank(c) || IsLineEnd(c); }

}  // namespace

// FileByte keeps the CR, unlike StreamChar, so it is echoed here. Only LF ends the comment.
void SkipCommentStdio(CStdioFile& file, char& stop, std::string& echo) {
  if (stop == '\n') return;
  char c = '\0';
  while (FileByte(file, c)) {
    echo += c;
    stop = c;
    if (c == '\n') return;
  }
}

void SkipBlanksStdio(CStdioFile& file, char& stop, bool& atEnd, std::string& echo) {
  atEnd = false;
  char c = '\0';
  while (FileByte(file, c)) {
    echo += c;
    stop = c;
    if (StartsComment(c)) {
      SkipCommentStdio(file, stop, echo);
      continue;
    }
    if (!FileFiller(c)) return;
  }
  atEnd = true;
}

std::string ReadTokenStdio(CStdioFile& file, char& stop, std::string& echo) {
  char c = '\0';
  for (;;) {
    if (!FileByte(file, c)) {
      stop = '\0';
      return {};
    }
    stop = c;
    if (StartsComment(c)) {
      // Comments are echoed here, in contrast to ReadStreamItem; the blanks between tokens are
      // not.
      echo += c;
      SkipCommentStdio(file, stop, echo);
      continue;
    }
    if (!FileFiller(c)) break;
  }
  std::string token;
  token += c;
  while (token.size() < kCutLength) {
    if (!FileByte(file, c)) {
      stop = '\0';
      break;
    }
    stop = c;
    if (FileFiller(c)) break;
    token.push_back(c);
  }
  echo += token;
  return token;
}

std::string ReadLineStdio(CStdioFile& file, char& stop, std::string& echo) {
  std::string line;
  char c = '\0';
  // Stays NUL when the file ends without a LF, which marks the last line. The LF, where there is
  // one, is part of the returned line.
  stop = '\0';
  while (FileByte(file, c)) {
    line.push_back(c);
    if (c == '\n') {
      stop = c;
      break;
    }
    // A line that reaches 1000 characters without its LF is cut. The rest is read and dropped and
    // a LF is put on, so the result has 1001 characters and the next call starts on the next line.
    if (line.size() == 1000) {
      std::string rest;
      file.ReadString(rest);
      line.push_back('\n');
      stop = '\n';
      break;
    }
  }
  echo += line;
  return line;
}

// Called after a line end. ended is false only when the next character that is no line end is a
// "+" with another character after it, which is then in stop. Otherwise stop holds the first
// character of the next statement, already consumed; a caller that ignores it loses it.
void CheckContinuationStdio(CStdioFile& file, char& stop, bool& ended, std::string& echo) {
  char c = '\0';
  bool any = false;
  while ((any = FileByte(file, c))) {
    echo += c;
    stop = c;
    if (!IsLineEnd(c)) break;
  }
  if (any && c == '+') {
    if (FileByte(file, c)) {
      echo += c;
      stop = c;
      ended = false;
      return;
    }
  }
  ended = true;
}

// Adds to statement without clearing it, so a first character consumed earlier can already stand
// there. Each way out goes through finish, so ended is true on return, and after a line end stop
// holds the first character of the next statement.
void ReadStatementStdio(CStdioFile& file, char& stop, bool& ended, std::string& statement) {
  ended = false;
  auto continueWith = [&statement](char after) {
    // One blank joins the lines, whether or not the continuation's text starts with one.
    if (statement.empty() || !IsBlank(statement.back())) statement += ' ';
    // "r1 1" continued by "+ 2k" or by "+2k" gives "r1 1 2k" both times: the blank after the "+"
    // is dropped, while a "2" there is the start of the text and is kept.
    if (!IsBlank(after) && !IsLineEnd(after)) statement += after;
  };
  auto finish = [&] {
    ended = true;
    // For a statement of blanks alone npos + 1 is 0, which empties it.
    statement.erase(statement.find_last_not_of(" \t") + 1);
  };
  std::string scratch;
  // The read before may have consumed the line end already, so the continuation is checked before
  // any further byte is taken.
  if (IsLineEnd(stop)) {
    bool lineEnded = false;
    CheckContinuationStdio(file, stop, lineEnded, scratch);
    if (lineEnded) return finish();
    continueWith(stop);
  }
  char c = '\0';
  while (FileByte(file, c)) {
    stop = c;
    if (c == '\0') return finish();
    if (!IsLineEnd(c)) {
      statement += c;
      continue;
    }
    bool lineEnded = false;
    CheckContinuationStdio(file, stop, lineEnded, scratch);
    if (lineEnded) return finish();
    continueWith(stop);
  }
  finish();
}

// Looks for the next item of the statement and follows it across "+" lines. True means that stop
// holds the item's first character, already consumed; false means that the statement or the file
// ended or a comment began.
bool PeekNextOnLineStdio(CStdioFile& file, char& stop, bool& lineEnded, std::string& echo) {
  lineEnded = false;
  char c = stop;
  if (!IsLineEnd(c)) {
    if (!FileByte(file, c)) {
      lineEnded = true;
      return false;
    }
    echo += c;
  }
  for (;;) {
    if (IsLineEnd(c)) {
      bool ended = false;
      stop = c;
      CheckContinuationStdio(file, stop, ended, echo);
      if (ended) {
        lineEnded = true;
        return false;
      }
      c = stop;  // the character after the '+'
      continue;
    }
    if (IsBlank(c)) {
      if (!FileByte(file, c)) {
        stop = c;
        lineEnded = true;
        return false;
      }
      echo += c;
      continue;
    }
    stop = c;
    if (StartsComment(c) || c == '\0') {
      lineEnded = true;
      return false;
    }
    // The item found is the last character of the file, so true and lineEnded come together.
    if (file.GetPosition() >= file.GetLength()) lineEnded = true;
    return true;
  }
}

std::string ReadParamNameStdio(CStdioFile& file, char& stop, std::string& echo) {
  bool lineEnded = false;
  if (!PeekNextOnLineStdio(file, stop, lineEnded, echo)) return {};
  std::string name;
  // The peek has consumed the first character, so the name starts from stop.
  name += stop;
  char c = '\0';
  while (name.size() < kCutLength && FileByte(file, c)) {
    echo += c;
    stop = c;
    // The ending character is echoed and left in stop, where the caller can see whether "="
    // followed the name directly.
    if (IsBlank(c) || c == '=' || IsLineEnd(c)) break;
    name.push_back(c);
  }
  return name;
}

ZX_GCC_STRING_COPY_FALSE_POSITIVE_END

}  // namespace kettrin
