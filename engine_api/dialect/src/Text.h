// Text helpers of the translator's own forms (assignments, decimal commas, identifiers).
#pragma once

#include <cctype>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Text.h"

namespace xspice::dialect::text {

// The shared ASCII helpers, so that the translator's files reach them through this namespace.
using platform::AsciiLower;
using platform::IEquals;
using platform::IsAsciiSpace;
using platform::Trim;
using platform::Words;

inline std::string Join(const std::vector<std::string>& w, size_t from = 0, const char* sep = " ") {
  std::string r;
  for (size_t i = from; i < w.size(); ++i) {
    if (i > from) r += sep;
    r += w[i];
  }
  return r;
}

// "a = b" -> "a=b" (blanks around "=" removed) so that assignments are single words.
inline std::string JoinAssignments(std::string_view s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '=') {
      while (!out.empty() && IsAsciiSpace(out.back())) out.pop_back();
      out.push_back('=');
      while (i + 1 < s.size() && IsAsciiSpace(s[i + 1])) ++i;
    } else {
      out.push_back(s[i]);
    }
  }
  return out;
}

inline bool IsIdentStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
inline bool IsIdentChar(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '.';
}

// Commas between digits outside parentheses are decimal commas ("1,5k" -> "1.5k"); inside a
// waveform's or an output's parentheses commas separate values.
inline std::string DecimalCommasOutsideParentheses(std::string_view s) {
  std::string out;
  int depth = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    const char c = s[i];
    depth += c == '(' ? 1 : c == ')' ? -1 : 0;
    const bool decimal = c == ',' && depth == 0 && i > 0 && i + 1 < s.size() &&
                         std::isdigit(static_cast<unsigned char>(s[i - 1])) &&
                         std::isdigit(static_cast<unsigned char>(s[i + 1]));
    out.push_back(decimal ? '.' : c);
  }
  return out;
}

}  // namespace xspice::dialect::text
