/*
 * Builds the shared behaviours context on first use and registers its reset once.
 */
#include "skemora/BehaviorsContext.h"

#include "platform/Contexts.h"

namespace skemora {

BehaviorsContext& Behaviors() {
  static BehaviorsContext context;
  static const bool registered = platform::AddContextReset([] { context.Reset(); });
  (void)registered;
  return context;
}

}  // namespace skemora
