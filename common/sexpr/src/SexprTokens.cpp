#include "common/SexprTokens.h"

#include <cctype>
#include <cstdio>
#include <string>

#include "platform/Text.h"

namespace common {

namespace {

long Length(std::string_view text) { return static_cast<long>(text.size()); }

bool IsStringListEscapable(char c) { return c == '(' || c == ')' || c == '\\'; }

// Reads the rest of a "(string ..." list from pos with the given open level; see
// ReadParseToken.
std::string ReadStringListBody(std::string_view text, long& pos, char& lastChar, int level) {
  std::string out;
  const long len = Length(text);
  while (pos < len) {
    char c = text[static_cast<std::size_t>(pos++)];
    lastChar = c;
    if (c == '\\' && pos < len && IsStringListEscapable(text[static_cast<std::size_t>(pos)])) {
      c = text[static_cast<std::size_t>(pos++)];
      lastChar = c;
      if (level <= 0) break;
      out += c;
      continue;
    }
    if (c == '(') ++level;
    if (c == ')') --level;
    if (level <= 0) break;
    out += c;
  }
  return std::string(platform::TrimLeft(out));
}

}  // namespace

bool IsAtomDelimiter(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '(' || c == ')';
}

void CheckPosition(std::string_view text, long pos) {
  if (pos < 0 || pos > Length(text))
    throw ParseError(
        "the text ends inside a list (read past its end at offset " + std::to_string(pos) + ")",
        pos);
}

void SkipSpace(std::string_view text, long& pos) {
  CheckPosition(text, pos);
  const long len = Length(text);
  while (pos < len && platform::IsAsciiSpace(text[static_cast<std::size_t>(pos)])) ++pos;
}

std::string ReadWord(std::string_view text, long& pos, char& lastChar) {
  const long len = Length(text);
  if (pos < 0 || pos >= len) return std::string();
  const char first = text[static_cast<std::size_t>(pos)];
  if (first == '(' || first == ')') {
    ++pos;
    return std::string(1, first);
  }
  lastChar = ' ';
  const long start = pos;
  while (pos < len && !IsAtomDelimiter(text[static_cast<std::size_t>(pos)])) ++pos;
  std::string_view word =
      text.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(pos - start));
  if (pos >= len) {
    // The terminating NUL ends the word and counts as consumed.
    pos = len + 1;
    lastChar = '\0';
  } else {
    lastChar = text[static_cast<std::size_t>(pos)];
  }
  return std::string(platform::Trim(word));
}

std::string ReadParseToken(std::string_view text, long& pos, char& lastChar) {
  const long len = Length(text);
  if (pos < 0 || pos >= len) return std::string();
  int level = 0;
  const char first = text[static_cast<std::size_t>(pos)];
  if (first == ')') {
    ++pos;
    return std::string();
  }
  if (first == '(') {
    ++pos;
    level = 1;
  }
  std::string word = ReadWord(text, pos, lastChar);
  if (platform::IEquals(word, "string")) return ReadStringListBody(text, pos, lastChar, level);
  if (level > 0) return std::string();
  return word;
}

std::string ReadQuotedString(std::string_view text, long& pos, char& lastChar) {
  SkipSpace(text, pos);
  const long len = Length(text);
  if (pos >= len || text[static_cast<std::size_t>(pos)] != '"') return std::string();
  ++pos;
  std::string out;
  lastChar = '\0';
  while (pos < len) {
    char c = text[static_cast<std::size_t>(pos++)];
    if (c == '"') {
      lastChar = c;
      break;
    }
    if (c == '\\' && pos < len) {
      const char next = text[static_cast<std::size_t>(pos)];
      if (next == '"' || next == '\\') {
        c = next;
        ++pos;
      }
    }
    out += c;
  }
  SkipSpace(text, pos);
  return std::string(platform::TrimLeft(out));
}

bool SkipRestOfList(std::string_view text, long& pos) {
  const long len = Length(text);
  if (pos < 0) pos = 0;
  long depth = 1;
  bool inQuote = false;
  while (pos < len) {
    const char c = text[static_cast<std::size_t>(pos++)];
    if (inQuote) {
      if (c == '\\' && pos < len) {
        const char next = text[static_cast<std::size_t>(pos)];
        if (next == '"' || next == '\\') ++pos;
      } else if (c == '"') {
        inQuote = false;
      }
      continue;
    }
    if (c == '"') {
      inQuote = true;
    } else if (c == '(') {
      // A "(string ...)" list runs to its own closing ")", escapes included.
      long after = pos;
      char last = '\0';
      if (platform::IEquals(ReadWord(text, after, last), "string") && after <= len) {
        pos = after;
        ReadStringListBody(text, pos, last, 1);
        if (pos > len) pos = len;
        continue;
      }
      ++depth;
    } else if (c == ')' && --depth == 0) {
      return true;
    }
  }
  pos = len;
  return false;
}

std::string TakeWord(std::string& text, long& pos, char& lastChar) {
  text = std::string(platform::TrimLeft(text));
  pos = 0;
  std::string word = ReadWord(text, pos, lastChar);
  text.erase(0, static_cast<std::size_t>(std::min<long>(pos, Length(text))));
  pos = 0;
  return word;
}

std::string TakeParseToken(std::string& text, long& pos, char& lastChar) {
  pos = 0;
  if (text.empty()) return std::string();
  int level = 0;
  if (text[0] == ')') {
    text.erase(0, 1);
    return std::string();
  }
  if (text[0] == '(') {
    text.erase(0, 1);
    level = 1;
  }
  std::string word = TakeWord(text, pos, lastChar);
  if (platform::IEquals(word, "string")) {
    std::string token = ReadStringListBody(text, pos, lastChar, level);
    text.erase(0, static_cast<std::size_t>(std::min<long>(pos, Length(text))));
    pos = 0;
    return token;
  }
  if (level > 0) return std::string();
  return word;
}

std::string TakeBalancedText(std::string& text, long& pos, char& lastChar) {
  text = std::string(platform::TrimLeft(text));
  pos = 0;
  if (text.empty()) return std::string();
  int level = 0;
  if (text[0] == '(') {
    text.erase(0, 1);
    level = 1;
  } else if (text[0] == ')') {
    text.erase(0, 1);
    lastChar = ')';
    return ")";
  }
  std::size_t i = 0;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '(') ++level;
    if (c == ')') {
      --level;
      if (level < 0) break;
    }
    lastChar = c;
  }
  std::string result(platform::TrimLeft(std::string_view(text).substr(0, i)));
  text = std::string(platform::TrimLeft(std::string_view(text).substr(i)));
  return result;
}

namespace {

bool NeedsWrapping(std::string_view name) {
  for (char c : name)
    if (IsAtomDelimiter(c)) return true;
  // A bare "string" would read as the head of a string list.
  return platform::IEquals(name, "string");
}

// True when the raw name would not read back from a string list: unbalanced parentheses,
// or a backslash that the reader would take as an escape.
bool NeedsEscaping(std::string_view name) {
  int level = 1;
  for (std::size_t i = 0; i < name.size(); ++i) {
    const char c = name[i];
    if (c == '\\' && (i + 1 == name.size() || IsStringListEscapable(name[i + 1]))) return true;
    if (c == '(') ++level;
    if (c == ')' && --level <= 0) return true;
  }
  return level != 1;
}

std::string WrapStringList(std::string_view name) {
  std::string out = "(string ";
  if (NeedsEscaping(name)) {
    for (char c : name) {
      if (IsStringListEscapable(c)) out += '\\';
      out += c;
    }
  } else {
    out += name;
  }
  out += ')';
  return out;
}

}  // namespace

std::string MakeEdifString(std::string_view name) {
  if (!NeedsWrapping(name)) return std::string(name);
  return WrapStringList(name);
}

namespace {

bool IsAsciiAlnum(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; }

bool IsPlainEdifIdentifier(const std::string& name) {
  if (name.empty() || !std::isalpha(static_cast<unsigned char>(name[0]))) return false;
  for (char c : name)
    if (!IsAsciiAlnum(c) && c != '_') return false;
  return true;
}

}  // namespace

std::string EdifIdentifier(const std::string& name) {
  if (IsPlainEdifIdentifier(name)) return name;
  // "&" and then letters and digits as they are, every other byte (the underscore too, so that
  // no two names meet) as "_" and its two hexadecimal digits.
  std::string id = "&";
  for (char c : name) {
    if (IsAsciiAlnum(c)) {
      id += c;
      continue;
    }
    char hex[4];
    std::snprintf(hex, sizeof hex, "_%02X", static_cast<unsigned char>(c));
    id += hex;
  }
  return id;
}

std::string EdifNameDefinition(const std::string& name) {
  const std::string id = EdifIdentifier(name);
  if (id == name) return id;
  // EDIF strings hold printable ASCII; a quote, a percent sign and any other byte are written
  // as "%" and their decimal code "%".
  std::string text;
  for (char c : name) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 32 && byte < 127 && c != '"' && c != '%')
      text += c;
    else
      text += "%" + std::to_string(byte) + "%";
  }
  return "(rename " + id + " \"" + text + "\")";
}

std::string MakeEdifIndexedString(std::string_view name, int index) {
  std::string indexed = std::string(name) + "_" + std::to_string(index);
  if (!NeedsWrapping(indexed)) return indexed;
  return WrapStringList(indexed);
}

std::string EscapeQuoted(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out;
}

std::string QuoteString(std::string_view text) { return "\"" + EscapeQuoted(text) + "\""; }

std::string ReplaceAll(std::string_view text, std::string_view sought,
                       std::string_view replacement) {
  if (sought.empty()) return std::string(text);
  std::string out;
  std::size_t from = 0;
  while (true) {
    const std::size_t at = text.find(sought, from);
    if (at == std::string_view::npos) break;
    out.append(text.substr(from, at - from));
    out.append(replacement);
    from = at + sought.size();
  }
  out.append(text.substr(from));
  return out;
}

}  // namespace common
