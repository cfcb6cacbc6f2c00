#pragma once
// The vocabulary and number syntax of the expression language, and the text helpers its
// tokenizers share. Names compare without regard to ASCII case.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/Text.h"

namespace common::expressions {

// The fixed vocabulary, in table order.
extern const std::array<std::string_view, 6> kOperatorNames;
extern const std::array<std::string_view, 44> kFunctionNames;
extern const std::array<std::string_view, 3> kConstantNames;

bool IsKnownOperator(std::string_view text);
bool IsKnownFunctionName(std::string_view text);
bool IsKnownConstant(std::string_view text);
// Blank space, ",", "(", ")" and the one-character operators.
bool IsDelimiter(char c);

// Trimmed: an optional sign, a mantissa of digits with at most one ".", an optional
// exponent (E or e, optional sign, digits), an optional run of letters (a scale suffix or
// unit), nothing else.
bool IsExpressionNumber(std::string_view text);

// Operator codes: 0 sum, 1 product, 2 quotient, 3 power, 4 difference.
struct OperatorInfo {
  std::int16_t precedence;  // 2 binds tightest
  std::int16_t opCode;
};
std::optional<OperatorInfo> FindOperator(std::string_view text);

// The function code a function name of the language stands for, with the argument count
// deciding the one-argument form of "subtract" (the additive inverse); none for a name
// outside the table. The bare-decibel name "vdb" answers the decibel code with bare set.
struct NamedFunction {
  int code;
  bool bare = false;
};
std::optional<NamedFunction> FunctionOfName(std::string_view name, int argumentCount);
// The function name an operator code stands for ("SUM", "MULTIPLY", "DIVIDE", "POWER",
// "DIFFERENCE"); empty outside 0 to 4.
std::string_view OperatorFunctionName(int opCode);
// The function an operator code applies; none outside 0 to 4.
std::optional<NamedFunction> FunctionOfOperator(int opCode, int argumentCount);

// ---- Tokenizer text helpers.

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
                               std::string_view in, std::size_t pos, std::string& word,
                               Emit&& onWord) {
  if (!word.empty()) onWord(std::string_view(word));
  word.clear();
  const char c = in[pos];
  if (c == ' ' || c == '\n' || c == '\r' || c == '\t') return 1;
  const std::string_view op = LongestPrefix(operators, in.substr(pos));
  if (op.size() > 1) {
    onWord(op);
    return op.size();
  }
  onWord(in.substr(pos, 1));
  return 1;
}

// Cuts a lower-cased text into words, each handed to onWord: at the start of a word the name
// matchName finds (it writes the longest it knows into its string and answers whether it
// found one), else the longest function or operator name, is taken whole; otherwise a word
// runs to the next delimiter (a sign right after the "e" of an exponent included).
template <class MatchName, class Emit>
void CutWords(std::string_view in, MatchName&& matchName, Emit&& onWord) {
  std::string word;
  char previous = 0;
  std::size_t pos = 0;
  while (pos < in.size()) {
    if (word.empty()) {
      previous = 0;
      const std::string_view rest = in.substr(pos);
      std::string best;
      bool found = matchName(rest, best);
      if (!found) {
        std::string_view name = LongestPrefix(kFunctionNames, rest);
        if (name.empty()) name = LongestPrefix(kOperatorNames, rest);
        if (!name.empty()) {
          best = platform::AsciiLower(name);
          found = true;
        }
      }
      if (found && !best.empty()) {
        onWord(std::string_view(best));
        pos += best.size();
        continue;
      }
    }
    const char c = in[pos];
    if (!IsDelimiter(c) || ((c == '+' || c == '-') && !word.empty() && previous == 'e')) {
      word += c;
    } else if (const std::size_t taken = EndWordAtDelimiter(kOperatorNames, in, pos, word, onWord);
               taken > 1) {
      pos += taken;
      continue;
    }
    previous = c;
    ++pos;
  }
  if (!word.empty()) onWord(std::string_view(word));
}

}  // namespace common::expressions
