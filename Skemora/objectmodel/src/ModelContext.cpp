/*
 * Holds the one ModelContext, built on first use, and registers its reset with the platform once;
 * the settings accessors return parts of it.
 */
#include "skemora/ModelContext.h"

#include "platform/Contexts.h"

namespace skemora {

ModelContext& Context() {
  static ModelContext context;
  static const bool registered = platform::AddContextReset([] { context.Reset(); });
  (void)registered;
  return context;
}

GraphicSettings& Graphics() { return Context().graphics; }

SymbolTextSettings& SymbolText() { return Context().symbolText; }

}  // namespace skemora
