#include "skemora/PartsDbContext.h"

#include "platform/Contexts.h"
#include "skemora/PartsDatabase.h"
#include "skemora/PartsRecordSets.h"

namespace skemora {

PartsDbContext::PartsDbContext() = default;
PartsDbContext::~PartsDbContext() = default;

void PartsDbContext::Reset() {
  instance.reset();
  libraryStopFlag = false;
}

PartsDbContext& PartsDb() {
  static PartsDbContext context;
  static const bool registered = platform::AddContextReset([] { context.Reset(); });
  (void)registered;
  return context;
}

}  // namespace skemora
