#pragma once
// Process-wide state of the expression evaluator, in one place so tests can reset it.
#include <functional>

namespace zantrax {

class CFunction;

struct ExpressionContext {
  static ExpressionContext& Get();
  // Back to the start-up state: failure messages shown, no function factory.
  void Reset();

  // Whether "Function evaluation failed" messages are shown. True at start and again at
  // every run, step or walk; the user's No clears it. Model-definition checks read it too.
  bool showEvaluationFailures = true;
  // Makes the function object of a function code (the function library installs it);
  // answers null for an unknown code.
  std::function<CFunction*(int code)> functionFactory;
};

// Called when a circuit run, step or walk starts: failure messages are shown again.
inline void ResetEvaluationMessages() { ExpressionContext::Get().showEvaluationFailures = true; }

}  // namespace zantrax
