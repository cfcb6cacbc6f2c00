#pragma once
// Process-wide state of the expression evaluator, in one place; the test main resets it before
// every test (platform/Contexts.h).
#include <functional>

#include "zantrax/core/CoreContext.h"

namespace zantrax {

class CFunction;

// The function library's factory: a new function object for a function code, none for a
// code outside the table.
CFunction* CreateFunctionByCode(int code);

struct ExpressionContext {
  static ExpressionContext& Get();
  // Back to the start-up state: the library's function factory.
  void Reset();

  // Makes the function object of a function code; answers null for an unknown code.
  // Tests may put a factory of their own here.
  std::function<CFunction*(int code)> functionFactory = CreateFunctionByCode;
};

// Called when a circuit run, step or walk starts: failure messages are shown again. Whether
// "Function evaluation failed" messages are shown is the application's show-messages switch.
inline void ResetEvaluationMessages() { CoreContext::Get().showMessages = true; }

}  // namespace zantrax
