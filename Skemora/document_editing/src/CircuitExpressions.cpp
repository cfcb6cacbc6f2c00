/*
 * Evaluates formulas typed into circuit fields and explains why a field's text is not acceptable.
 * An adapter presents the document's parameter definitions and values to the shared expression
 * language, and a second adapter without parameters serves callers that have no document. Both
 * evaluation and checking strip the braces of a formula first. The field check tries a plain
 * number, then a formula, and only then looks for a likely typing mistake to mention. Installing
 * the evaluator puts the text evaluation into the model context, where other code can call it.
 */
#include "skemora/CircuitExpressions.h"

#include "common/ExpressionEvaluation.h"
#include "common/ExpressionSyntax.h"
#include "platform/Text.h"
#include "skemora/CCktDoc.h"
#include "skemora/CParmDefn.h"
#include "skemora/CParser.h"
#include "skemora/CValue.h"
#include "skemora/EngineeringNumbers.h"
#include "skemora/ModelContext.h"

namespace skemora {

namespace {

// The document's circuit parameters as the expression language names them: definition i
// goes with value i; numbers are read as the control reads them.
class CircuitNames final : public common::expressions::ExpressionNames {
 public:
  explicit CircuitNames(const CCktDoc& doc) : doc_(doc) {}

  // The count comes from the definitions. The value list may be shorter, which Value() answers
  // with null.
  int ParameterCount() const override { return static_cast<int>(doc_.m_paramDefns.size()); }
  // The index must be below ParameterCount(), as it is not checked here. An empty definition slot
  // keeps its index and gives an empty name, so later definitions still line up with their values.
  std::string ParameterName(int index) const override {
    const CParmDefn* d = doc_.m_paramDefns[static_cast<std::size_t>(index)].get();
    return d ? d->name : std::string();
  }
  std::optional<double> ParameterNumber(int index) const override {
    const CValue* v = Value(index);
    // A parameter with no text has no number at all, which is different from the number 0.
    if (!v || v->GetText().empty()) return std::nullopt;
    return v->GetDouble();
  }
  std::string ParameterText(int index) const override {
    const CValue* v = Value(index);
    return v ? v->GetText() : std::string();
  }
  double ReadNumber(std::string_view text) const override {
    CValue number;
    return number.SetRealFromText(text);
  }

 private:
  const CValue* Value(int index) const {
    // A negative index becomes a very large unsigned number, so the single upper bound test
    // rejects it too.
    const auto i = static_cast<std::size_t>(index);
    return i < doc_.m_paramValues.size() ? doc_.m_paramValues[i].get() : nullptr;
  }

  // Held by reference, so the document must outlive this adapter; the callers here build it as a
  // temporary for one evaluation.
  const CCktDoc& doc_;
};

// No circuit parameters: a formula of numbers, functions and constants only.
class NoParameters final : public common::expressions::ExpressionNames {
 public:
  int ParameterCount() const override { return 0; }
  std::string ParameterName(int) const override { return {}; }
  std::optional<double> ParameterNumber(int) const override { return std::nullopt; }
  std::string ParameterText(int) const override { return {}; }
  double ReadNumber(std::string_view text) const override {
    CValue number;
    return number.SetRealFromText(text);
  }
};

// A formula may come in the braces of its SPICE form.
std::string_view Unbraced(std::string_view text) {
  std::string_view formula = platform::Trim(text);
  // Only one outer pair is removed, and the inside is not trimmed again: " {2*a} " gives "2*a",
  // and "{}" gives an empty formula. The size test also keeps front() and back() off an empty
  // view.
  if (formula.size() >= 2 && formula.front() == '{' && formula.back() == '}')
    formula = formula.substr(1, formula.size() - 2);
  return formula;
}

constexpr const char* kNumberExamples = "a number such as 1k, 4.7u or 2Meg";

bool IsDigitChar(char c) { return c >= '0' && c <= '9'; }

// "4k7" written with its scale letter for the decimal point, as "4.7k"; empty for any other
// text. SPICE reads such a text as 4k, dropping what follows the letter.
std::string LetterForPoint(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && IsDigitChar(text[i])) ++i;
  // Digits must come before the letter and something after it, so "k7" and "4k" are both turned
  // down. For "4k7", i is 1, the letter is k and the result is "4" + "." + "7" + "k".
  if (i == 0 || i + 1 >= text.size()) return {};
  const char letter = text[i];
  if (std::string_view("fpnumkgtFPNUMKGT").find(letter) == std::string_view::npos) return {};
  for (std::size_t j = i + 1; j < text.size(); ++j)
    if (!IsDigitChar(text[j])) return {};
  return std::string(text.substr(0, i)) + "." + std::string(text.substr(i + 1)) + letter;
}

}  // namespace

// Without a document, or when the evaluation gives nothing, the caller gets its own text back
// unchanged, braces and outer blanks included. An unchanged result therefore does not show that
// the text was evaluated.
std::string EvaluateCircuitText(std::string_view text, CCktDoc* doc) {
  if (!doc) return std::string(text);
  std::string value = CParser(*doc).EvaluateText(std::string(Unbraced(text)));
  return value.empty() ? std::string(text) : value;
}

namespace {

bool Evaluates(std::string_view text, const common::expressions::ExpressionNames& names) {
  const std::string_view formula = Unbraced(text);
  if (formula.empty()) return false;
  // The expression language reads "1kk" as a number with a unit; a field does not.
  if (common::expressions::IsExpressionNumber(formula)) return false;
  return common::expressions::EvaluateExpression(formula, names).has_value();
}

}  // namespace

bool IsCircuitFormula(std::string_view text, const CCktDoc& doc) {
  return Evaluates(text, CircuitNames(doc));
}

// An empty result means the text is acceptable; otherwise the result is a sentence for the user
// that names the field. The hints at the end run from the most specific to the general one, and
// are reached only when the text is neither a number nor a formula.
std::string NumberFieldProblem(std::string_view field, std::string_view text, const CCktDoc* doc,
                               bool mayBeEmpty) {
  const std::string_view trimmed = platform::Trim(text);
  const std::string name(field);
  const std::string quoted = "\"" + std::string(trimmed) + "\"";
  // The words "x" and "unspecified" count as no entry in any letter case, so neither reaches the
  // formula check, even if a parameter has that name.
  if (trimmed.empty() || platform::IEquals(trimmed, "x") ||
      platform::IEquals(trimmed, "unspecified")) {
    if (mayBeEmpty) return {};
    return "The " + name + " must be given: " + kNumberExamples +
           ", or a formula over the circuit's parameters.";
  }
  switch (ReadNumberText(trimmed)) {
    case NumberText::kNumber:
      return {};
    case NumberText::kOutOfRange:
      return "The " + name + " " + quoted + " is too large a number.";
    case NumberText::kNotNumber:
      break;
  }
  // With no document the formula may use numbers, functions and constants, but any parameter name
  // makes it fail.
  if (doc ? IsCircuitFormula(trimmed, *doc) : Evaluates(trimmed, NoParameters())) return {};
  std::string periods(trimmed);
  for (char& c : periods)
    if (c == ',') c = '.';
  // The decimal point hint is given only if swapping commas for periods yields a real number:
  // "4,7k" becomes "4.7k" and gets the hint, while "a,b" falls through.
  if (periods != trimmed && ReadNumberText(periods) == NumberText::kNumber)
    return "The " + name + " " + quoted + " is not a number: write the decimal point as \".\".";
  if (const std::string pointed = LetterForPoint(trimmed); !pointed.empty())
    return "The " + name + " " + quoted + " is not a number: write it as " + pointed + ".";
  return "The " + name + " " + quoted + " is not " + kNumberExamples +
         ", nor a formula over the circuit's parameters.";
}

// An evaluator that is already installed stays in place, so calling this again changes nothing.
void InstallCircuitEvaluator() {
  ModelContext& context = Context();
  if (!context.evaluateText) context.evaluateText = EvaluateCircuitText;
}

}  // namespace skemora
