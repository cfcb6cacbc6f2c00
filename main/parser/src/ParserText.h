#pragma once
// Text helpers the parser's source files share.
#include <array>
#include <string_view>

#include "platform/Text.h"
#include "zantrax/core/CString.h"

namespace zantrax::parser_text {

inline bool StartsWithText(std::string_view text, std::string_view prefix) {
  return !prefix.empty() && text.substr(0, prefix.size()) == prefix;
}

// The longest entry of the table with which rest begins (entries lower-cased).
template <std::size_t N>
std::string_view LongestPrefix(const std::array<std::string_view, N>& table,
                               std::string_view rest) {
  std::string_view best;
  for (std::string_view entry : table) {
    const std::string lower = platform::AsciiLower(entry);
    if (lower.size() > best.size() && StartsWithText(rest, lower)) best = entry;
  }
  return best;
}

// The tokenizers at a delimiter: the word read so far ends (emitted when not empty), then the
// delimiter is emitted unless it is blank space; an operator that ends a word is taken whole
// ("a**b" has the operator "**"). Gives the number of characters taken, 1 but for such an
// operator.
template <std::size_t N, class Emit>
std::size_t EndWordAtDelimiter(const std::array<std::string_view, N>& operators,
                               std::string_view in, std::size_t pos, CString& word, Emit&& emit) {
  if (!word.empty()) emit(word);
  word.clear();
  const char c = in[pos];
  if (c == ' ' || c == '\n' || c == '\r' || c == '\t') return 1;
  const std::string_view op = LongestPrefix(operators, in.substr(pos));
  if (op.size() > 1) {
    emit(op);
    return op.size();
  }
  emit(in.substr(pos, 1));
  return 1;
}

// Where a run index written after a source form's ")" goes: inside the view with its signal
// ("vm(out)[2]" -> "mag(v(out)[2])"), or after the view ("mag(v(out))[2]").
enum class RunIndexPlace { WithSignal, AfterView };

// Rewrites the shorthand names of views in a lower-cased text (see parserShorthand.cpp); the
// port forms ("sdb21") only when portForms is set.
void RewriteShorthandForms(CString& text, RunIndexPlace runIndex, bool portForms);

}  // namespace zantrax::parser_text
