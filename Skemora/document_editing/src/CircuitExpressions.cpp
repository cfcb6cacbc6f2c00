#include "skemora/CircuitExpressions.h"

#include "common/ExpressionEvaluation.h"
#include "platform/Text.h"
#include "skemora/CCktDoc.h"
#include "skemora/CParmDefn.h"
#include "skemora/CValue.h"
#include "skemora/ModelContext.h"

namespace skemora {

namespace {

// The document's circuit parameters as the expression language names them: definition i
// goes with value i; numbers are read as the control reads them.
class CircuitNames final : public common::expressions::ExpressionNames {
 public:
  explicit CircuitNames(const CCktDoc& doc) : doc_(doc) {}

  int ParameterCount() const override { return static_cast<int>(doc_.m_paramDefns.size()); }
  std::string ParameterName(int index) const override {
    const CParmDefn* d = doc_.m_paramDefns[static_cast<std::size_t>(index)].get();
    return d ? d->name : std::string();
  }
  std::optional<double> ParameterNumber(int index) const override {
    const CValue* v = Value(index);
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
    const auto i = static_cast<std::size_t>(index);
    return i < doc_.m_paramValues.size() ? doc_.m_paramValues[i].get() : nullptr;
  }

  const CCktDoc& doc_;
};

}  // namespace

std::string EvaluateCircuitText(std::string_view text, CCktDoc* doc) {
  if (!doc) return std::string(text);
  // A formula may come in the braces of its SPICE form.
  std::string_view formula = platform::Trim(text);
  if (formula.size() >= 2 && formula.front() == '{' && formula.back() == '}')
    formula = formula.substr(1, formula.size() - 2);
  std::string value = common::expressions::EvaluateToText(formula, CircuitNames(*doc));
  return value.empty() ? std::string(text) : value;
}

void InstallCircuitEvaluator() {
  ModelContext& context = Context();
  if (!context.evaluateText) context.evaluateText = EvaluateCircuitText;
}

}  // namespace skemora
