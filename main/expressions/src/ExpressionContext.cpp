#include "zantrax/expressions/ExpressionContext.h"

namespace zantrax {

ExpressionContext& ExpressionContext::Get() {
  static ExpressionContext context;
  return context;
}

void ExpressionContext::Reset() { *this = ExpressionContext(); }

}  // namespace zantrax
