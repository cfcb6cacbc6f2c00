#include "kettrin/PolyRepair.h"

#include "kettrin/PolyConversion.h"
#include "kettrin/SourceConversions.h"
#include "kettrin/SpiceTextReaders.h"

namespace kettrin {

namespace {

// One POLY statement of a text: [begin, end) holds its lines with their line ends; statement is
// the same on one line, ended by CR LF; comments are the comment lines met between its lines.
struct PolyStatement {
  std::size_t begin = 0;
  std::size_t end = 0;
  std::string statement;
  std::string comments;
};

// The index after the line end that ends the line holding at (CR LF taken together).
std::size_t AfterLineEnd(std::string_view text, std::size_t at, std::size_t& contentEnd) {
  std::size_t pos = at;
  while (pos < text.size() && text[pos] != '\r' && text[pos] != '\n') ++pos;
  contentEnd = pos;
  if (pos < text.size() && text[pos] == '\r') ++pos;
  if (pos < text.size() && text[pos] == '\n') ++pos;
  return pos;
}

// The first character of a following line that is neither blank nor in a ';' or '{' comment,
// as ReadToken finds it; the comment lines passed over are appended to comments.
std::size_t NextStatementCharacter(std::string_view text, std::size_t pos, std::string& comments) {
  while (pos < text.size()) {
    const char c = text[pos];
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
      ++pos;
    } else if (c == ';' || c == '{') {
      std::size_t contentEnd = 0;
      const std::size_t next = AfterLineEnd(text, pos, contentEnd);
      comments.append(text.substr(pos, contentEnd - pos)).append("\r\n");
      pos = next;
    } else {
      break;
    }
  }
  return pos;
}

PolyStatement StatementAt(std::string_view text, std::size_t keyword) {
  PolyStatement found;
  found.begin = keyword;
  while (found.begin > 0 && text[found.begin - 1] != '\r' && text[found.begin - 1] != '\n')
    --found.begin;
  std::size_t contentEnd = 0;
  found.end = AfterLineEnd(text, keyword, contentEnd);
  found.statement = text.substr(found.begin, contentEnd - found.begin);
  // Continuation lines: a blank stands for each line break and its "+", so the items on either
  // side stay apart.
  for (;;) {
    std::string passed;
    const std::size_t plus = NextStatementCharacter(text, found.end, passed);
    if (plus >= text.size() || text[plus] != '+') break;
    found.comments += passed;
    found.end = AfterLineEnd(text, plus, contentEnd);
    found.statement.append(" ").append(text.substr(plus + 1, contentEnd - plus - 1));
  }
  found.statement += "\r\n";
  return found;
}

// The statement's replacement (the old statement as a comment, then the arbitrary source, then
// the comment lines that stood among its lines); false when the converter refused it.
bool Replacement(const PolyStatement& found, std::string& replacement, std::string_view modelName,
                 std::int32_t& error) {
  replacement.clear();
  if (!ConvertPolySource(found.statement, replacement, modelName, error, true)) return false;
  replacement += found.comments;
  return true;
}

}  // namespace

int ConvertFirstPolySource(std::string_view text, std::string& result, std::string_view modelName,
                           std::int32_t& error) {
  const std::size_t keyword = FindPolyKeyword(text);
  if (keyword == std::string_view::npos) return 0;
  const PolyStatement found = StatementAt(text, keyword);
  std::string replacement;
  if (!Replacement(found, replacement, modelName, error)) return 0;
  result.assign(text.substr(0, found.begin)).append(replacement).append(text.substr(found.end));
  return 1;
}

int ConvertPolySources(std::string& text, std::string& result, std::int32_t& error,
                       std::string_view modelName) {
  JoinContinuationLines(text);
  std::size_t keyword = FindPolyKeyword(text);
  if (keyword == std::string::npos) return 0;
  std::string converted;
  std::size_t copied = 0;
  while (keyword != std::string::npos) {
    const PolyStatement found = StatementAt(text, keyword);
    std::string replacement;
    if (!Replacement(found, replacement, modelName, error)) return 0;
    converted.append(text, copied, found.begin - copied).append(replacement);
    copied = found.end;
    keyword = FindPolyKeyword(text, found.end);
  }
  if (error) return 0;
  converted.append(text, copied, std::string::npos);
  result = std::move(converted);
  return 1;
}

}  // namespace kettrin
