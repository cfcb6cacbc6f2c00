/*
 * Holds the one lazily made context, whose first use registers a reset that nulls its module and
 * tree pointers.
 */
#include "zantrax/partsdb/PartsDbContext.h"

#include "platform/Contexts.h"

namespace zantrax {

PartsDbContext& PartsDbContext::Get() {
  static PartsDbContext context;
  static const bool registered = platform::AddContextReset([] { context.Reset(); });
  (void)registered;
  return context;
}

void PartsDbContext::Reset() {
  dataModule = nullptr;
  categoryTree = nullptr;
}

}  // namespace zantrax
