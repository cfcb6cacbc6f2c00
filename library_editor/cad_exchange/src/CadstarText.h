// The CADSTAR library text's blanks (space, tab, CR, LF; not the form feeds plain ASCII space adds)
// and the trims over them, shared by the part record and the library reader.
#pragma once

#include <string>
#include <string_view>

namespace kettrin::cadstar_text {

inline bool IsCadstarBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

inline std::string CadstarTrimRight(std::string_view text) {
  std::size_t e = text.size();
  while (e > 0 && IsCadstarBlank(text[e - 1])) --e;
  return std::string(text.substr(0, e));
}
inline std::string CadstarTrimLeft(std::string_view text) {
  std::size_t b = 0;
  while (b < text.size() && IsCadstarBlank(text[b])) ++b;
  return std::string(text.substr(b));
}
inline std::string CadstarTrim(std::string_view text) { return CadstarTrimLeft(CadstarTrimRight(text)); }

}  // namespace kettrin::cadstar_text
