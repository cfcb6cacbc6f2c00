/*
 * Checks the evaluator from the outside, through formulas over a small fixed set of parameters,
 * and the number and name lookups directly. A test implementation of ExpressionNames stands
 * between them: it holds parameters in a list and signals in a map that a test can fill after
 * construction. The cases fix grouping, refusals, complex results and the text form, so a change
 * in any of these shows here first.
 */
#include "common/ExpressionEvaluation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <map>
#include <vector>

#include "common/ExpressionSyntax.h"
#include "platform/TestSupport.h"

namespace common::expressions {
namespace {

// The number is given apart from the text and not derived from it; an empty optional stands for a
// parameter that has no value.
struct Parameter {
  std::string name;
  std::string text;
  std::optional<double> number;
};

// Parameters as a program holds them, numbers read with "k" and "meg" as their scales.
class Names : public ExpressionNames {
 public:
  explicit Names(std::vector<Parameter> parameters) : parameters_(std::move(parameters)) {}
  int ParameterCount() const override { return static_cast<int>(parameters_.size()); }
  std::string ParameterName(int i) const override { return parameters_[i].name; }
  std::optional<double> ParameterNumber(int i) const override { return parameters_[i].number; }
  std::string ParameterText(int i) const override { return parameters_[i].text; }
  // strtod leaves `end` at the first character it cannot use, and the letters from there pick the
  // scale: "1meg" is 1 * 1e6. Other suffixes leave the number unscaled.
  double ReadNumber(std::string_view text) const override {
    std::string t(text);
    char* end = nullptr;
    double x = std::strtod(t.c_str(), &end);
    std::string suffix = platform::AsciiLower(end);
    if (suffix.rfind("meg", 0) == 0) return x * 1e6;
    if (suffix.rfind("k", 0) == 0) return x * 1e3;
    if (suffix.rfind("u", 0) == 0) return x * 1e-6;
    return x;
  }

  std::map<std::string, ComplexValue> signals;
  // The comparison is exact and `rest` is already in lower case, so the keys of `signals` must be
  // in lower case to be found.
  bool MatchSignal(std::string_view rest, std::string& best) const override {
    bool found = false;
    for (const auto& [name, value] : signals)
      if (name.size() > best.size() && rest.substr(0, name.size()) == name) {
        best = name;
        found = true;
      }
    return found;
  }
  std::optional<ComplexValue> SignalValue(std::string_view name) const override {
    auto it = signals.find(std::string(name));
    if (it == signals.end()) return std::nullopt;
    return it->second;
  }

 private:
  std::vector<Parameter> parameters_;
};

// Rload and R share their first letter to test that the longer name wins, and "empty" has neither
// text nor number to test a parameter without a value.
Names CircuitParameters() {
  return Names({{"Rload", "2k", 2000.0},
                {"R", "100", 100.0},
                {"Cap", "1u", 1e-6},
                {"gain2", "3", 3.0},
                {"empty", "", std::nullopt}});
}

TEST(ExpressionEvaluation, FormulasOverCircuitParameters) {
  const Names names = CircuitParameters();
  struct Case {
    const char* text;
    double expected;
  } cases[] = {
      {"2*Rload", 4000.0},
      {"rload+r", 2100.0},  // names compare without case; the longer name wins
      {"R/4", 25.0},
      {"1k + 2", 1002.0},
      {"2^3^2", 64.0},  // left to right
      {"2**3", 8.0},
      {"-2^2", -4.0},
      {"-3*2+1", -5.0},
      {"10-4-3", 3.0},
      {"(1+2)*(3+4)", 21.0},
      {"sqrt(R)", 10.0},
      {"pow(gain2, 2)", 9.0},
      {"sqrt R", 10.0},  // a function takes the one operand after it
      {"sin 0 + 1", 1.0},
      {"log10(1meg)", 6.0},
      {"db(10)", 20.0},
      {"mag(3, 4)", 5.0},
      {"1/(2*pi*sqrt(Rload*Cap))", 1.0 / (2 * 3.141592653589793 * std::sqrt(2000.0 * 1e-6))},
      {"1.5e-3*2", 3e-3},
      {"abs(-7)", 7.0},
      {"R/0", -999.0},  // no result
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const std::optional<ComplexValue> value = EvaluateExpression(c.text, names);
    ASSERT_TRUE(value.has_value());
    // The tolerance is relative, plus a small absolute part so that an expected value near zero
    // does not demand exact equality.
    EXPECT_NEAR(value->real(), c.expected, std::fabs(c.expected) * 1e-12 + 1e-12);
  }
}

// Each text breaks a different rule: a sign may only start a sum ("2*-3"), a list belongs to a
// function ("(1,2)") and holds at most two items ("pow(1,2,3)"), and deriv accepts two arguments
// but has no value at a point.
TEST(ExpressionEvaluation, TextsThatDoNotEvaluate) {
  const Names names = CircuitParameters();
  for (const char* text :
       {"", "2*", "*2", "2*-3", "2+-3", "(1+2", "1+2)", "unknown*2", "empty*2", "pow(1,2,3)",
        "(1,2)", "sqrt", "sin sin 2", "v(out)", "i(R1)*2", "deriv(R, 2)", "sqrt(1, 2)", "2 3"}) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(EvaluateExpression(text, names).has_value());
  }
}

// 5000 levels are far beyond kMaxNesting (200) and must end in a plain refusal; 50 levels must
// still evaluate.
TEST(ExpressionEvaluation, DeepNestingIsRefusedWithoutExhaustingTheStack) {
  const Names names = CircuitParameters();
  std::string deep(5000, '(');
  deep += "1";
  deep += std::string(5000, ')');
  EXPECT_FALSE(EvaluateExpression(deep, names).has_value());
  std::string fine = std::string(50, '(') + "2" + std::string(50, ')');
  EXPECT_EQ(EvaluateExpression(fine, names), ComplexValue(2.0, 0.0));
}

TEST(ExpressionEvaluation, ComplexValuesAndTheirText) {
  const Names names = CircuitParameters();
  // There is no complex literal: 4*j is a product with the constant (0, 1), and the sum adds the
  // real 3.
  EXPECT_EQ(EvaluateExpression("3+4*j", names), ComplexValue(3.0, 4.0));
  EXPECT_EQ(EvaluateToText("3+4*j", names), "3.000000e+00 + j4.000000e+00");
  EXPECT_EQ(EvaluateToText("mag(3+4*j)", names), "5.000000e+00");
  // sqrt of a negative real number is imaginary.
  EXPECT_EQ(EvaluateExpression("sqrt(-4)", names), ComplexValue(0.0, 2.0));
}

TEST(ExpressionEvaluation, ToTextGivesAParametersOwnTextOrTheValueOrNothing) {
  const Names names = CircuitParameters();
  EXPECT_EQ(EvaluateToText("Rload", names), "2k");
  // Blanks and case do not matter for finding the parameter, and its text comes back as stored.
  EXPECT_EQ(EvaluateToText(" rload ", names), "2k");
  EXPECT_EQ(EvaluateToText("Rload*2", names), "4.000000e+03");
  EXPECT_EQ(EvaluateToText("Rload*", names), "");
}

// While the signal is absent, "v" before "(" is a source and the text is refused. Once it is
// filled, "v(out)" is cut as one word and classified as a signal; "V(out)" finds it because the
// text is lowered first.
TEST(ExpressionEvaluation, SignalsComeFromTheNamesTheProgramFills) {
  Names names = CircuitParameters();
  EXPECT_FALSE(EvaluateExpression("v(out)*2", names).has_value());
  names.signals["v(out)"] = ComplexValue(1.5, 0.0);
  EXPECT_EQ(EvaluateExpression("V(out)*2", names), ComplexValue(3.0, 0.0));
}

// The list must hold exactly one message, so the power has to be computed only once per
// evaluation.
TEST(ExpressionEvaluation, PowerOfAComplexExponentWarnsAndUsesItsRealPart) {
  const Names names = CircuitParameters();
  EXPECT_EQ(EvaluateExpression("pow(2, 3+j)", names), ComplexValue(8.0, 0.0));
  EXPECT_EQ(platform::testing::Messages().Texts(),
            std::vector<std::string>{"Power function requires a real power"});
}

// The refused numbers include an exponent without digits ("1e", "1e+") and a second point
// ("1.2.3"), while "1eV" passes as 1 with a suffix.
TEST(ExpressionSyntax, NumbersAndNames) {
  for (const char* text : {"1", "-1.5", "+.5", "1e3", "1E-3", "10k", "2.2uF", "1meg", " 7 ", "1eV"})
    EXPECT_TRUE(IsExpressionNumber(text)) << text;
  for (const char* text : {"", "-", "e3", "1.2.3", "1e", "1e+", "1e-x", "k1", "1,5"})
    EXPECT_FALSE(IsExpressionNumber(text)) << text;
  // "Subtract" changes its code with the argument count, so both counts are checked; the assertion
  // comes first because the next line dereferences the same lookup.
  ASSERT_TRUE(FunctionOfName("Subtract", 1).has_value());
  EXPECT_EQ(FunctionOfName("subtract", 1)->code, kFnAddInverse);
  EXPECT_EQ(FunctionOfName("MINUS", 2)->code, kFnSubtract);
  EXPECT_TRUE(FunctionOfName("vdb", 1)->bare);
  EXPECT_FALSE(FunctionOfName("nosuch", 1).has_value());
  EXPECT_EQ(FindOperator("**")->precedence, 2);
  EXPECT_EQ(FindOperator("-")->opCode, 4);
}

}  // namespace
}  // namespace common::expressions
