#include "skemora/ReaderContext.h"

#include "platform/Contexts.h"

namespace skemora {

ReaderContext& TextReaderContext() {
  static ReaderContext context;
  static const bool registered = platform::AddContextReset([] { context.Reset(); });
  (void)registered;
  return context;
}

}  // namespace skemora
