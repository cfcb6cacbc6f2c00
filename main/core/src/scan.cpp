#include "zantrax/core/scan.h"

#include <cmath>

#include "platform/StringCopyWarnings.h"
#include "platform/Text.h"
#include "zantrax/core/CoreContext.h"

namespace zantrax {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsLineEnd(char c) { return c == '\r' || c == '\n'; }
bool IsCommentStart(char c) { return c == '\'' || c == ';'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
int Len(std::string_view t) { return static_cast<int>(t.size()); }

// Skips blanks, line ends and comments before a word.
void SkipToWord(std::string_view text, int& pos) {
  while (pos < Len(text)) {
    char c = text[pos];
    if (IsBlank(c) || IsLineEnd(c)) {
      ++pos;
    } else if (IsCommentStart(c)) {
      ++pos;
      char current = c;
      SkipCommentToLineEnd(text, pos, current);
    } else {
      break;
    }
  }
}

// Next character of a row text, CRs dropped.
bool NextRowChar(std::string_view text, int& pos, char& c) {
  while (pos < Len(text)) {
    c = text[pos++];
    if (c != '\r') return true;
  }
  return false;
}

}  // namespace

bool SkipCommentToLineEnd(std::string_view text, int& pos, char& current) {
  if (IsLineEnd(current)) return pos >= Len(text);
  while (pos < Len(text)) {
    current = text[pos++];
    if (IsLineEnd(current)) return false;
  }
  return true;
}

CString ScanWordFromText(std::string_view text, int& pos, char& last) {
  CString word;
  last = '\0';
  if (pos >= Len(text)) return word;
  SkipToWord(text, pos);
  while (pos < Len(text)) {
    char c = text[pos];
    if (IsBlank(c) || IsLineEnd(c)) {
      ++pos;
      last = c;
      return word;
    }
    if (word.GetLength() >= kMaxWordLength) return word;
    word.push_back(c);
    ++pos;
  }
  return word;
}

void ScanWordIntoBuffer(std::string_view text, int& pos, char& last, CChangingString& buffer) {
  buffer.Reset();
  last = '\0';
  SkipToWord(text, pos);
  while (pos < Len(text)) {
    char c = text[pos++];
    if (IsLineEnd(c)) {
      last = c;
      return;
    }
    buffer.AppendChar(c);
  }
}

void ScanLineIntoBuffer(std::string_view text, int& pos, char& last, CChangingString& buffer) {
  buffer.Reset();
  last = '\0';
  while (pos < Len(text) && IsLineEnd(text[pos])) ++pos;
  while (pos < Len(text)) {
    char c = text[pos++];
    if (IsLineEnd(c)) {
      last = c;
      return;
    }
    buffer.AppendChar(c);
  }
}

CString ScanLastWordOfLine(std::string_view text, int& pos, char& last) {
  last = '\0';
  while (pos < Len(text)) {
    char c = text[pos];
    if (c == ' ' || c == '\t' || c == '\n') {
      ++pos;
    } else if (IsCommentStart(c)) {
      ++pos;
      char current = c;
      SkipCommentToLineEnd(text, pos, current);
    } else {
      break;
    }
  }
  CString lastWord;
  while (true) {
    CString word;
    while (pos < Len(text)) {
      char c = text[pos];
      if (IsBlank(c) || c == '\n' || c == ';') break;
      word.push_back(c);
      ++pos;
    }
    if (!word.empty()) lastWord = std::move(word);
    while (pos < Len(text) && IsBlank(text[pos])) ++pos;
    if (pos >= Len(text)) return lastWord;
    char c = text[pos];
    if (c == '\n') {
      ++pos;
      last = c;
      return lastWord;
    }
    if (IsCommentStart(c)) {
      ++pos;
      char current = c;
      SkipCommentToLineEnd(text, pos, current);
      last = current;
      return lastWord;
    }
  }
}

void SkipBlanksOnLine(std::string_view text, int& pos, char& current, bool& lineEnded,
                      bool& found) {
  found = false;
  lineEnded = IsLineEnd(current) || pos >= Len(text);
  if (lineEnded) return;
  while (pos < Len(text)) {
    char c = text[pos++];
    if (c == ';' || IsLineEnd(c)) {
      current = c;
      lineEnded = true;
      return;
    }
    if (IsBlank(c)) continue;
    current = c;
    found = true;
    if (pos >= Len(text)) lineEnded = true;
    return;
  }
  lineEnded = true;
}

CString ScanNameOnLine(std::string_view text, int& pos, char& last) {
  char current = last;
  bool lineEnded = false;
  bool found = false;
  SkipBlanksOnLine(text, pos, current, lineEnded, found);
  if (lineEnded) {
    last = current;
    return found ? CString(1, current) : CString();
  }
  CString name(1, current);
  last = '\0';
  while (pos < Len(text)) {
    char c = text[pos];
    if (IsBlank(c) || c == '=' || IsLineEnd(c)) {
      ++pos;
      last = c;
      return name;
    }
    // GCC 12 false positive: moving out a word of at most kMaxWordLength bytes.
    ZX_GCC_STRING_COPY_FALSE_POSITIVE_BEGIN
    if (name.GetLength() >= kMaxWordLength) return name;
    ZX_GCC_STRING_COPY_FALSE_POSITIVE_END
    name.push_back(c);
    ++pos;
  }
  return name;
}

void SkipRestOfLine(char& current, std::string_view text, int& pos) {
  if (current == '\n') return;
  char c;
  while (NextRowChar(text, pos, c)) {
    current = c;
    if (c == '\n') return;
  }
}

char SkipBlanksInRow(char& current, bool& rowEnded, std::string_view text, int& pos) {
  rowEnded = false;
  if (current == '\n') {
    rowEnded = true;
    return current;
  }
  char c;
  while (NextRowChar(text, pos, c)) {
    current = c;
    if (IsBlank(c)) continue;
    if (c == ';') rowEnded = true;
    return c;
  }
  // The text is used up: the row is over too.
  current = '\0';
  rowEnded = true;
  return '\0';
}

char SkipFieldSeparators(char& current, std::string_view text, int& pos) {
  char c;
  while (NextRowChar(text, pos, c)) {
    current = c;
    if (IsBlank(c) || c == ',' || c == '\n') continue;
    if (IsCommentStart(c)) {
      SkipRestOfLine(current, text, pos);
      continue;
    }
    return c;
  }
  current = '\0';
  return '\0';
}

CString ScanField(char& current, std::string_view text, int& pos) {
  char c = '\0';
  do {
    if (!NextRowChar(text, pos, c)) {
      current = '\0';
      return {};
    }
  } while (IsBlank(c) || c == '\n');
  current = c;
  if (IsCommentStart(c)) {
    SkipRestOfLine(current, text, pos);
    if (current == '\n') --pos;  // onto the LF: the caller sees the row end
    return {};
  }
  if (c == ',') return CString(",");
  CString field(1, c);
  while (NextRowChar(text, pos, c)) {
    if (IsBlank(c) || c == ',' || c == '\n') {
      current = c;
      --pos;  // onto the separator, where the next call starts
      return field;
    }
    field.push_back(c);
  }
  // The text ended inside the field: the position stays at the end, so the next call
  // gives an empty field instead of the field's last character again.
  current = '\0';
  return field;
}

CString ScanAtom(std::string_view text, int& pos, char& last) {
  last = '\0';
  if (pos < 0) pos = 0;
  if (pos >= Len(text)) return {};
  char c = text[pos];
  if (c == '(' || c == ')') {
    ++pos;
    last = c;
    return CString(1, c);
  }
  CString word;
  while (pos < Len(text)) {
    c = text[pos];
    if (IsBlank(c) || IsLineEnd(c) || c == '(' || c == ')') {
      last = c;
      break;
    }
    word.push_back(c);
    ++pos;
  }
  return word.Trim();
}

CString ScanQuotedText(std::string_view text, int& pos, char& last) {
  last = '\0';
  if (text.empty()) return {};
  if (pos < 0) pos = 0;
  while (true) {
    if (pos >= Len(text)) throw TextRangeError(pos);
    if (!platform::IsAsciiSpace(text[pos])) break;
    ++pos;
  }
  if (text[pos] != '"') {
    last = text[pos];
    return {};
  }
  ++pos;
  CString content;
  while (pos < Len(text)) {
    char c = text[pos++];
    if (c == '"') {
      last = c;
      break;
    }
    content.push_back(c);
  }
  while (pos < Len(text) && platform::IsAsciiSpace(text[pos])) ++pos;
  return content.TrimLeft();
}

CString ScanParseWord(std::string_view text, int& pos, char& last) {
  last = '\0';
  if (pos < 0) pos = 0;
  if (pos >= Len(text)) return {};
  char c = text[pos];
  if (c == ')') {
    ++pos;
    last = c;
    return {};
  }
  if (c == '(') {
    ++pos;
    CString word = ScanAtom(text, pos, last);
    if (!platform::IEquals(word, "string")) return {};
    // The form for texts with blanks: everything up to the parenthesis that closes it.
    int depth = 1;
    CString content;
    while (pos < Len(text)) {
      c = text[pos++];
      if (c == '(') ++depth;
      if (c == ')' && --depth == 0) {
        last = c;
        return content.TrimLeft();
      }
      content.push_back(c);
    }
    return content.TrimLeft();
  }
  return ScanAtom(text, pos, last);
}

double ScanScaledNumber(std::string_view text, bool& error, double& mantissa, int& exponent,
                        CString& suffix) {
  error = false;
  mantissa = 0;
  exponent = 0;
  suffix.clear();
  const char sep = UserDecimalSeparator();
  auto isSep = [sep](char c) { return c == '.' || c == sep; };
  const std::size_t n = text.size();
  std::size_t i = 0;
  double sign = 1;
  if (i < n && text[i] == '+') ++i;
  if (i < n && text[i] == '-') {
    ++i;
    sign = -1;
  }
  if (i >= n || !(IsDigit(text[i]) || isSep(text[i]))) {
    error = true;
    return 0;
  }
  double m = 0;
  int fraction = 0;
  while (i < n && IsDigit(text[i])) m = m * 10 + (text[i++] - '0');
  if (i >= n) return mantissa = sign * m;
  if (isSep(text[i])) {
    ++i;
    if (i >= n) return mantissa = sign * m;
    while (i < n && IsDigit(text[i])) {
      m = m * 10 + (text[i++] - '0');
      --fraction;
    }
  }
  int e = 0;
  int esign = 1;
  if (i < n && (text[i] == 'E' || text[i] == 'e' || text[i] == 'D' || text[i] == 'd')) {
    ++i;
    if (i < n && text[i] == '+') ++i;
    if (i < n && text[i] == '-') {
      ++i;
      esign = -1;
    }
    while (i < n && IsDigit(text[i])) {
      if (e < 100000) e = e * 10 + (text[i] - '0');
      ++i;
    }
  }
  exponent = e * esign + fraction;
  mantissa = sign * m;
  if (i >= n) return mantissa;
  auto at = [&](std::size_t k) -> char { return k < n ? text[k] : '\0'; };
  switch (text[i]) {
    case 'T':
    case 't':
      suffix = "T";
      break;
    case 'G':
    case 'g':
      suffix = "G";
      break;
    case 'K':
    case 'k':
      suffix = "K";
      break;
    case 'U':
    case 'u':
      suffix = "U";
      break;
    case 'N':
    case 'n':
      suffix = "N";
      break;
    case 'P':
    case 'p':
      suffix = "P";
      break;
    case 'F':
    case 'f':
      suffix = "F";
      break;
    case '\xB5':
      suffix = "U";
      break;  // micro sign as a Latin-1 byte
    case '\xC2':
      if (at(i + 1) == '\xB5') suffix = "U";  // micro sign in UTF-8
      break;
    case 'M':
    case 'm': {
      char a = at(i + 1), b = at(i + 2);
      if ((a == 'E' || a == 'e') && (b == 'G' || b == 'g')) {
        suffix = "MEG";
      } else if ((a == 'I' || a == 'i') && (b == 'L' || b == 'l')) {
        mantissa *= 25.4;  // one mil is 25.4 (micrometres); no scale suffix
      } else {
        // SPICE reads a lone M as milli; this program reads an upper-case M as mega.
        suffix = text[i] == 'M' ? "MEG" : "m";
      }
      break;
    }
    default:
      break;
  }
  return mantissa;
}

ScaledNumber ScanScaledNumber(std::string_view text) {
  ScaledNumber r;
  ScanScaledNumber(text, r.error, r.mantissa, r.exponent, r.suffix);
  return r;
}

int SuffixPowerOfTen(std::string_view suffix) {
  if (suffix == "T") return 12;
  if (suffix == "G") return 9;
  if (suffix == "MEG") return 6;
  if (suffix == "K") return 3;
  if (suffix == "m") return -3;
  if (suffix == "U") return -6;
  if (suffix == "N") return -9;
  if (suffix == "P") return -12;
  if (suffix == "F") return -15;
  return 0;
}

double ScaledNumberValue(const ScaledNumber& number) {
  static constexpr double kPow10[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                      1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                      1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
  if (number.error) return 0;
  long p = static_cast<long>(number.exponent) + SuffixPowerOfTen(number.suffix);
  double m = number.mantissa;
  if (m == 0) return m;
  // Exact powers of ten give one correctly rounded operation for integer mantissas.
  if (p >= 0 && p <= 22) return m * kPow10[p];
  if (p < 0 && p >= -22) return m / kPow10[-p];
  return m * std::pow(10.0, static_cast<double>(p));
}

}  // namespace zantrax
