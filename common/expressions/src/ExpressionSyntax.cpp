/*
 * Holds the vocabulary of the formulas: which words are operators, functions, constants or
 * numbers, and which function code a name or operator stands for. Recognising a word and resolving
 * it use separate tables, so a name can be known and still resolve to nothing. Operators have no
 * codes of their own in the rules; they reach one through a function name, which keeps "a-b" and
 * "minus(a, b)" on the same path.
 */
#include "common/ExpressionSyntax.h"

#include "common/ExpressionRules.h"
#include "platform/Text.h"

namespace common::expressions {

namespace {

struct OperatorRow {
  std::string_view text;
  OperatorInfo info;
};

// Each pair is precedence, then opCode. Precedence 2 binds tightest and 0 loosest; the opCode is
// an index into kOperatorFunctionNames, so "-" with 4 means "DIFFERENCE".
constexpr OperatorRow kOperatorTable[] = {
    {"^", {2, 3}}, {"**", {2, 3}}, {"*", {1, 1}}, {"/", {1, 2}}, {"+", {0, 0}}, {"-", {0, 4}},
};

// Up to four spellings of one function; unused places are null, and FunctionOfName skips them.
struct NameRow {
  const char* names[4];
  int code;
};

// The bare form of decibels.
constexpr int kBareDecibel = -kFnDecibel;

// Names compare without regard to case; the first matching row wins.
constexpr NameRow kFunctionTable[] = {
    {{"atan"}, kFnArcTan},
    {{"atan2"}, kFnArcTan2},
    {{"sin", "sine"}, kFnSin},
    {{"cos", "cosine"}, kFnCosine},
    {{"tan", "tangent"}, kFnTangent},
    {{"real", "re"}, kFnReal},
    {{"imag", "imaginary"}, kFnImaginary},
    {{"phase", "ph"}, kFnPhase},
    {{"phdeg", "phase_deg", "ph_deg"}, kFnPhaseDeg},
    {{"mag"}, kFnMagnitude},
    {{"db", "dec"}, kFnDecibel},
    {{"vdb"}, kBareDecibel},
    {{"Sum"}, kFnSum},
    {{"Subtract", "minus", "difference", "diff"}, kFnSubtract},
    {{"addInverse", "addInv"}, kFnAddInverse},
    {{"dydx", "deriv"}, kFnDerivative},
    {{"Product", "multiply", "times"}, kFnMultiply},
    {{"Divide"}, kFnDivide},
    {{"sqrt"}, kFnSqrt},
    {{"MultInverse", "MultInv"}, kFnMultInverse},
    {{"ln", "log"}, kFnNaturalLog},
    {{"log10"}, kFnLog10},
    {{"exp"}, kFnExponential},
    {{"pow", "power"}, kFnPower},
    {{"vg", "group_delay"}, kFnGroupDelay},
    {{"integral"}, kFnIntegral},
    {{"rms"}, kFnRMS},
    {{"abs"}, kFnAbsValue},
};

// The order is fixed by the opCodes of kOperatorTable, and each entry must also be a name in
// kFunctionTable, or its operator stops evaluating. The range checks on opCode below assume five
// entries.
constexpr std::string_view kOperatorFunctionNames[] = {"SUM", "MULTIPLY", "DIVIDE", "POWER",
                                                       "DIFFERENCE"};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

template <std::size_t N>
bool InTable(const std::array<std::string_view, N>& table, std::string_view text) {
  for (std::string_view entry : table)
    if (platform::IEquals(entry, text)) return true;
  return false;
}

// Without the leading and trailing characters whose code is 32 or less.
std::string_view TrimLowCodes(std::string_view text) {
  while (!text.empty() && static_cast<unsigned char>(text.front()) <= 32) text.remove_prefix(1);
  while (!text.empty() && static_cast<unsigned char>(text.back()) <= 32) text.remove_suffix(1);
  return text;
}

}  // namespace

const std::array<std::string_view, 6> kOperatorNames = {"+", "*", "/", "^", "-", "**"};
// Decides only whether a word counts as a function name. To evaluate, a new function also needs a
// row in kFunctionTable, an argument count in kInfoTable and a case in PointValue1 or PointValue2.
const std::array<std::string_view, 44> kFunctionNames = {
    "addInv",      "addinverse", "atan",   "atan2",     "cos",         "cosine",   "db",
    "dy/dx",       "deriv",      "divide", "imaginary", "imag",        "mag",      "multInv",
    "multInverse", "ph",         "phase",  "ph_deg",    "product",     "multiply", "times",
    "re",          "real",       "sin",    "sine",      "sqrt",        "subtract", "minus",
    "diff",        "difference", "sum",    "tan",       "tangent",     "phdeg",    "pow",
    "exp",         "log10",      "ln",     "log",       "group_delay", "gd",       "integral",
    "rms",         "abs"};
const std::array<std::string_view, 3> kConstantNames = {"e", "pi", "j"};

bool IsKnownOperator(std::string_view text) { return InTable(kOperatorNames, text); }
bool IsKnownFunctionName(std::string_view text) { return InTable(kFunctionNames, text); }
bool IsKnownConstant(std::string_view text) { return InTable(kConstantNames, text); }

// The sign inside "1.5e-3" is a delimiter by this test too, so cutting at delimiters alone would
// split such a number.
bool IsDelimiter(char c) {
  switch (c) {
    case ' ':
    case '\n':
    case '\r':
    case '\t':
    case ',':
    case '(':
    case ')':
    case '+':
    case '-':
    case '*':
    case '/':
    case '^':
      return true;
    default:
      return false;
  }
}

// Accepts an optional sign, digits with at most one point, an optional exponent and then letters
// only. "2.2uF" passes: the digits stop at "u" and the letters run to the end. "1,5" fails because
// the comma is left over.
bool IsExpressionNumber(std::string_view text) {
  text = TrimLowCodes(text);
  std::size_t i = 0;
  const std::size_t n = text.size();
  if (i < n && (text[i] == '+' || text[i] == '-')) ++i;
  // A digit or point must come first, which keeps names such as "e3" and "k1" from being read as
  // numbers.
  if (i >= n || !(IsDigit(text[i]) || text[i] == '.')) return false;
  bool point = false;
  for (; i < n; ++i) {
    if (IsDigit(text[i])) continue;
    if (text[i] != '.') break;
    if (point) return false;
    point = true;
  }
  if (i < n && (text[i] == 'e' || text[i] == 'E')) {
    std::size_t j = i + 1;
    // A sign after the "e" commits to an exponent, so "1e-x" fails, while "1eV" falls back to a
    // suffix because no sign follows.
    bool sign = j < n && (text[j] == '+' || text[j] == '-');
    if (sign) ++j;
    if (j >= n) return false;  // ends right after the "e" or its sign
    if (IsDigit(text[j])) {
      while (j < n && IsDigit(text[j])) ++j;
      i = j;
    } else if (sign) {
      return false;
    }
    // Otherwise the "e" begins the letters of a suffix ("1eV").
  }
  while (i < n && IsLetter(text[i])) ++i;
  return i == n;
}

std::optional<OperatorInfo> FindOperator(std::string_view text) {
  for (const OperatorRow& row : kOperatorTable)
    if (platform::IEquals(row.text, text)) return row.info;
  return std::nullopt;
}

// The argument count matters for one case only: subtraction with a single argument becomes
// negation. It is not otherwise checked here; that is left to AcceptsArgumentCount.
std::optional<NamedFunction> FunctionOfName(std::string_view name, int argumentCount) {
  for (const NameRow& row : kFunctionTable) {
    for (const char* entry : row.names) {
      if (!entry || !platform::IEquals(entry, name)) continue;
      // The negative code is only a marker inside the table; callers receive kFnDecibel with the
      // flag set.
      if (row.code == kBareDecibel) return NamedFunction{kFnDecibel, true};
      if (row.code == kFnSubtract && argumentCount == 1) return NamedFunction{kFnAddInverse};
      return NamedFunction{row.code};
    }
  }
  return std::nullopt;
}

std::string_view OperatorFunctionName(int opCode) {
  if (opCode < 0 || opCode > 4) return {};
  return kOperatorFunctionNames[opCode];
}

// For opCode 4, two arguments give kFnSubtract and one gives kFnAddInverse, which is how the
// evaluator handles a leading minus.
std::optional<NamedFunction> FunctionOfOperator(int opCode, int argumentCount) {
  if (opCode < 0 || opCode > 4) return std::nullopt;
  return FunctionOfName(kOperatorFunctionNames[opCode], argumentCount);
}

}  // namespace common::expressions
