#pragma once
// The line and word reading the subcircuit behaviour's scans share.
#include <string>
#include <string_view>
#include <vector>

namespace zantrax::subckt_lines {

inline bool IsLineBreak(char c) { return c == '\r' || c == '\n'; }
inline bool IsBlank(char c) { return c == ' ' || c == '\t'; }
inline bool IsBlankOrControl(char c) { return static_cast<unsigned char>(c) <= ' '; }

inline std::string_view Stripped(std::string_view text) {
  while (!text.empty() && IsBlankOrControl(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlankOrControl(text.back())) text.remove_suffix(1);
  return text;
}

inline bool StartsWith(std::string_view text, std::string_view start) {
  return text.substr(0, start.size()) == start;
}

// A line that begins with the keyword, which stands alone or is followed by a blank (".ends",
// ".ends amp"; not ".endsx").
inline bool BeginsWithKeyword(std::string_view line, std::string_view keyword) {
  return StartsWith(line, keyword) &&
         (line.size() == keyword.size() || IsBlankOrControl(line[keyword.size()]));
}

// The next line from pos: blanks, tabs, line breaks and comment lines (begun by ' or ;) before
// it are skipped, and it runs to the next line break or the end of the text, where pos is
// left. False when only skipped characters remained.
inline bool NextLine(std::string_view text, std::size_t& pos, std::string_view& line) {
  for (;;) {
    while (pos < text.size() && (IsLineBreak(text[pos]) || IsBlank(text[pos]))) ++pos;
    if (pos < text.size() && (text[pos] == '\'' || text[pos] == ';')) {
      while (pos < text.size() && !IsLineBreak(text[pos])) ++pos;
      continue;
    }
    break;
  }
  if (pos >= text.size()) return false;
  const std::size_t start = pos;
  while (pos < text.size() && !IsLineBreak(text[pos])) ++pos;
  line = text.substr(start, pos - start);
  return true;
}

// The words of a line, split at blanks and tabs; a word that begins with ' or ; starts a
// comment that ends the line.
inline std::vector<std::string_view> Words(std::string_view line) {
  std::vector<std::string_view> words;
  std::size_t at = 0;
  while (at < line.size()) {
    while (at < line.size() && IsBlankOrControl(line[at])) ++at;
    if (at >= line.size() || line[at] == '\'' || line[at] == ';') break;
    const std::size_t start = at;
    while (at < line.size() && !IsBlankOrControl(line[at])) ++at;
    words.push_back(line.substr(start, at - start));
  }
  return words;
}

// Where the first ".subckt" header of the text stands: at the start of a line, after nothing
// but blanks on it, and followed by a blank. An occurrence elsewhere (in a comment, in the
// middle of a line) is passed over. npos when there is none.
inline std::size_t FindHeader(std::string_view lower) {
  constexpr std::string_view kSubckt = ".subckt";
  for (std::size_t at = lower.find(kSubckt); at != std::string_view::npos;
       at = lower.find(kSubckt, at + 1)) {
    std::size_t before = at;
    while (before > 0 && IsBlank(lower[before - 1])) --before;
    const bool startsLine = before == 0 || IsLineBreak(lower[before - 1]);
    const std::size_t after = at + kSubckt.size();
    if (startsLine && after < lower.size() && IsBlank(lower[after])) return at;
  }
  return std::string_view::npos;
}

// The word after the header at `at` (the subcircuit's name), pos left at the end of the line.
inline std::string_view HeaderName(std::string_view lower, std::size_t at, std::size_t& pos) {
  pos = at + std::string_view(".subckt").size();
  while (pos < lower.size() && IsBlank(lower[pos])) ++pos;
  const std::size_t start = pos;
  while (pos < lower.size() && !IsBlankOrControl(lower[pos])) ++pos;
  const std::string_view name = lower.substr(start, pos - start);
  while (pos < lower.size() && !IsLineBreak(lower[pos])) ++pos;
  return name;
}

}  // namespace zantrax::subckt_lines
