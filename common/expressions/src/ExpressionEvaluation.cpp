/*
 * Computes the complex value of a formula text in three passes: the text is lowered and cut into
 * words, each word is classified into a typed token, and a recursive descent works out the value
 * as it walks the tokens, without building a tree. The caller's ExpressionNames is consulted in
 * all three passes, so its answers must not change during a call. Operators and named functions
 * both end up as a function code for PointValue1 or PointValue2. A failure travels up as an empty
 * optional that does not say where it arose.
 */
#include "common/ExpressionEvaluation.h"

#include <cctype>

#include <vector>

#include "common/ExpressionSyntax.h"
#include "platform/Text.h"

namespace common::expressions {

bool ExpressionNames::MatchSignal(std::string_view, std::string&) const { return false; }

std::optional<ComplexValue> ExpressionNames::SignalValue(std::string_view) const {
  return std::nullopt;
}

namespace {

// Nesting of parentheses deeper than this is refused, so that no text can exhaust the stack.
constexpr int kMaxNesting = 200;

enum class Kind {
  kNumber,
  kOpen,
  kClose,
  kComma,
  kOperator,
  // A "v" or "i" right before a "("; EvaluateExpression gives up on it, so the Evaluator never
  // sees this kind.
  kSourceType,
  kSignal,
  kParameter,
  kFunctionName,
  kConstant,
  kUnknown
};

struct Token {
  std::string text;
  Kind kind = Kind::kUnknown;
};

int FindParameter(const ExpressionNames& names, std::string_view name) {
  for (int i = 0; i < names.ParameterCount(); ++i)
    if (platform::IEquals(names.ParameterName(i), name)) return i;
  return -1;
}

// Only a strictly longer name replaces `best`, so the longest match wins and an empty name never
// matches. At "rload+r", Rload (5 characters) beats R (1) whichever is listed first.
bool MatchParameter(const ExpressionNames& names, std::string_view rest, std::string& best) {
  bool found = false;
  for (int i = 0; i < names.ParameterCount(); ++i) {
    std::string name = names.ParameterName(i);
    if (name.size() > best.size() && StartsWithText(rest, platform::AsciiLower(name))) {
      best = std::move(name);
      found = true;
    }
  }
  return found;
}

// The lower-cased text cut into words, the signal and parameter names taken whole.
std::vector<std::string> Cut(std::string_view text, const ExpressionNames& names) {
  const std::string lower = platform::AsciiLower(text);
  std::vector<std::string> words;
  CutWords(
      lower,
      [&names](std::string_view rest, std::string& best) {
        return names.MatchSignal(rest, best) || MatchParameter(names, rest, best);
      },
      [&words](std::string_view piece) { words.emplace_back(piece); });
  return words;
}

bool IsSignal(const ExpressionNames& names, std::string_view text) {
  return names.SignalValue(platform::AsciiLower(text)).has_value();
}

// The order of the tests decides what a name means: signals and parameters come before built-in
// functions and constants, so a parameter called "e" hides the constant. `next` is the word after
// `t`, null for the last word, and matters only for "v" and "i".
Kind Classify(const std::string& t, const std::string* next, const ExpressionNames& names) {
  if (IsExpressionNumber(t)) return Kind::kNumber;
  if (t == "(") return Kind::kOpen;
  if (t == ")") return Kind::kClose;
  if (t == ",") return Kind::kComma;
  if (next && (platform::IEquals(t, "v") || platform::IEquals(t, "i"))) {
    if (platform::Trim(*next) == "(") return Kind::kSourceType;
    if (FindParameter(names, t) >= 0) return Kind::kParameter;
    if (IsSignal(names, t)) return Kind::kSignal;
    return Kind::kUnknown;
  }
  if (IsKnownOperator(t)) return Kind::kOperator;
  if (IsSignal(names, t)) return Kind::kSignal;
  if (FindParameter(names, t) >= 0) return Kind::kParameter;
  if (IsKnownFunctionName(t)) return Kind::kFunctionName;
  if (IsKnownConstant(t)) return Kind::kConstant;
  return Kind::kUnknown;
}

// Recursive descent over the typed words; every failure answers none.
class Evaluator {
 public:
  Evaluator(std::vector<Token> tokens, const ExpressionNames& names)
      : tokens_(std::move(tokens)), names_(names) {}

  // Every token must be used up: in "2 3" or "1+2)" the sum ends early and the leftover token
  // makes the answer none.
  std::optional<ComplexValue> Whole() {
    std::optional<ComplexValue> value = Sum(0);
    if (pos_ != tokens_.size()) return std::nullopt;
    return value;
  }

 private:
  const Token* Peek() const { return pos_ < tokens_.size() ? &tokens_[pos_] : nullptr; }

  bool IsOperator(std::int16_t precedence) const {
    const Token* t = Peek();
    if (!t || t->kind != Kind::kOperator) return false;
    const std::optional<OperatorInfo> op = FindOperator(t->text);
    return op && op->precedence == precedence;
  }

  // Goes from operator to function by name: opCode 4 is "DIFFERENCE", which with two arguments is
  // kFnSubtract, so PointValue2 gives a - b.
  static std::optional<ComplexValue> Apply(int opCode, ComplexValue a, ComplexValue b) {
    const std::optional<NamedFunction> f = FunctionOfOperator(opCode, 2);
    if (!f) return std::nullopt;
    return PointValue2(f->code, a, b);
  }

  // A run of operators of one precedence over operands of the next tighter level, left to
  // right; a leading "-" negates the first operand of the sum.
  std::optional<ComplexValue> Sum(int depth) {
    std::optional<ComplexValue> value;
    // Only the start of a sum takes a sign, so "2*-3" fails while "2*(-3)" works. The whole
    // product is negated: "-2^2" is -(2^2) = -4, and "-3*2+1" is -(3*2)+1 = -5.
    if (const Token* t = Peek(); t && t->kind == Kind::kOperator && t->text == "-") {
      ++pos_;
      const std::optional<ComplexValue> operand = Product(depth);
      if (!operand) return std::nullopt;
      // With one argument the same operator resolves to kFnAddInverse instead of kFnSubtract.
      const std::optional<NamedFunction> negate = FunctionOfOperator(4, 1);
      value = negate ? PointValue1(negate->code, *operand) : std::nullopt;
    } else {
      value = Product(depth);
    }
    while (value && IsOperator(0)) {
      // IsOperator has just found this operator in the table, so the lookup can be dereferenced.
      const int opCode = FindOperator(tokens_[pos_++].text)->opCode;
      const std::optional<ComplexValue> right = Product(depth);
      value = right ? Apply(opCode, *value, *right) : std::nullopt;
    }
    return value;
  }

  std::optional<ComplexValue> Product(int depth) {
    std::optional<ComplexValue> value = Power(depth);
    while (value && IsOperator(1)) {
      const int opCode = FindOperator(tokens_[pos_++].text)->opCode;
      const std::optional<ComplexValue> right = Power(depth);
      value = right ? Apply(opCode, *value, *right) : std::nullopt;
    }
    return value;
  }

  // Powers group from the left as well: "2^3^2" is (2^3)^2 = 64, not 2^9 = 512.
  std::optional<ComplexValue> Power(int depth) {
    std::optional<ComplexValue> value = Primary(depth);
    while (value && IsOperator(2)) {
      const int opCode = FindOperator(tokens_[pos_++].text)->opCode;
      const std::optional<ComplexValue> right = Primary(depth);
      value = right ? Apply(opCode, *value, *right) : std::nullopt;
    }
    return value;
  }

  // "(" sum ")" or "(" sum "," sum ")"; a list only where a function takes it.
  bool Parenthesised(int depth, std::vector<ComplexValue>& items) {
    // Every recursion back into Sum passes here, so this one check bounds the stack use of the
    // whole descent. Depth starts at 0: 200 levels pass and the 201st is refused.
    if (depth >= kMaxNesting) return false;
    ++pos_;  // "("
    // On success `items` holds one or two values and pos_ is past the ")". On failure both are
    // left halfway, and the callers give up.
    while (true) {
      const std::optional<ComplexValue> item = Sum(depth + 1);
      if (!item) return false;
      items.push_back(*item);
      const Token* t = Peek();
      if (!t) return false;
      ++pos_;
      if (t->kind == Kind::kClose) return true;
      // A list holds two items; a third would be a list inside the list.
      if (t->kind != Kind::kComma || items.size() > 1) return false;
    }
  }

  std::optional<ComplexValue> Operand(const Token& t) const {
    switch (t.kind) {
      case Kind::kNumber:
        return ComplexValue(names_.ReadNumber(t.text), 0.0);
      case Kind::kConstant:
        if (platform::IEquals(t.text, "pi")) return ComplexValue(3.141592653589793, 0.0);
        if (platform::IEquals(t.text, "e")) return ComplexValue(2.718281828459045, 0.0);
        return ComplexValue(0.0, 1.0);  // "j"
      case Kind::kParameter: {
        const std::optional<double> number = names_.ParameterNumber(FindParameter(names_, t.text));
        if (!number) return std::nullopt;
        return ComplexValue(*number, 0.0);
      }
      case Kind::kSignal:
        return names_.SignalValue(platform::AsciiLower(t.text));
      default:
        return std::nullopt;
    }
  }

  static bool IsOperandKind(Kind kind) {
    return kind == Kind::kNumber || kind == Kind::kConstant || kind == Kind::kParameter ||
           kind == Kind::kSignal;
  }

  std::optional<ComplexValue> Primary(int depth) {
    const Token* t = Peek();
    if (!t) return std::nullopt;
    if (t->kind == Kind::kOpen) {
      std::vector<ComplexValue> items;
      // A pair is only an argument list, so "(1,2)" on its own has no value.
      if (!Parenthesised(depth, items) || items.size() != 1) return std::nullopt;
      return items.front();
    }
    if (t->kind == Kind::kFunctionName) {
      const std::string name = t->text;
      ++pos_;
      std::vector<ComplexValue> args;
      const Token* next = Peek();
      if (next && next->kind == Kind::kOpen) {
        if (!Parenthesised(depth, args)) return std::nullopt;
      } else if (next && IsOperandKind(next->kind)) {
        // Without parentheses a function takes just this one operand: "sin 0 + 1" is sin(0) + 1 =
        // 1, and "sin sin 2" fails.
        const std::optional<ComplexValue> arg = Operand(*next);
        if (!arg) return std::nullopt;
        ++pos_;
        args.push_back(*arg);
      } else {
        return std::nullopt;
      }
      const int n = static_cast<int>(args.size());
      // The argument count can change the function: "minus(3)" becomes kFnAddInverse. Counts the
      // function does not take, as in "sqrt(1, 2)", are refused; n is 1 or 2 here, so args[1]
      // exists when it is read.
      const std::optional<NamedFunction> f = FunctionOfName(name, n);
      if (!f || !AcceptsArgumentCount(f->code, n)) return std::nullopt;
      return n == 1 ? PointValue1(f->code, args[0]) : PointValue2(f->code, args[0], args[1]);
    }
    if (!IsOperandKind(t->kind)) return std::nullopt;
    ++pos_;
    return Operand(*t);
  }

  std::vector<Token> tokens_;
  const ExpressionNames& names_;
  // Index of the next token; it only moves forward, as one token is enough to choose a rule.
  std::size_t pos_ = 0;
};

}  // namespace

// Division by zero is not a failure here: "R/0" has the value -999, and operations around it go on
// computing with that number.
std::optional<ComplexValue> EvaluateExpression(std::string_view text,
                                               const ExpressionNames& names) {
  const std::vector<std::string> words = Cut(platform::Trim(text), names);
  std::vector<Token> tokens;
  tokens.reserve(words.size());
  for (std::size_t i = 0; i < words.size(); ++i) {
    Token token{std::string(platform::Trim(words[i]))};
    token.kind = Classify(token.text, i + 1 < words.size() ? &words[i + 1] : nullptr, names);
    // v(...) and i(...) name signals, which a text without them cannot have.
    if (token.kind == Kind::kSourceType) return std::nullopt;
    tokens.push_back(std::move(token));
  }
  if (tokens.empty()) return std::nullopt;
  return Evaluator(std::move(tokens), names).Whole();
}

// An empty answer does not mean that the text evaluates: "2*" has no unknown name and no value
// either. A "v" before "(" is not reported, since its kind is kSourceType.
std::string FirstUnknownName(std::string_view text, const ExpressionNames& names) {
  const std::vector<std::string> words = Cut(platform::Trim(text), names);
  for (std::size_t i = 0; i < words.size(); ++i) {
    const std::string word(platform::Trim(words[i]));
    const unsigned char first = word.empty() ? 0 : static_cast<unsigned char>(word.front());
    if (!(std::isalpha(first) || first == '_')) continue;
    if (Classify(word, i + 1 < words.size() ? &words[i + 1] : nullptr, names) == Kind::kUnknown)
      return word;
  }
  return {};
}

std::string EvaluateToText(std::string_view text, const ExpressionNames& names) {
  const std::string_view name = platform::Trim(text);
  // A text that is just a parameter's name keeps the parameter's own text: "Rload" gives "2k",
  // while "Rload*2" gives "4.000000e+03". If that text is empty, the value is tried instead.
  if (const int i = FindParameter(names, name); i >= 0) {
    std::string own = names.ParameterText(i);
    if (!own.empty()) return own;
  }
  const std::optional<ComplexValue> value = EvaluateExpression(text, names);
  return value ? ScalarText(*value) : std::string();
}

}  // namespace common::expressions
