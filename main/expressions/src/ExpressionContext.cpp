/*
 * Builds the shared expression context on first use and registers a platform reset hook that
 * returns it to a default-constructed state.
 */
#include "zantrax/expressions/ExpressionContext.h"

#include "platform/Contexts.h"

namespace zantrax {

ExpressionContext& ExpressionContext::Get() {
  static ExpressionContext context;
  static const bool registered = platform::AddContextReset([] { context.Reset(); });
  (void)registered;
  return context;
}

void ExpressionContext::Reset() { *this = ExpressionContext(); }

}  // namespace zantrax
