/*
 * Keeps the one context of the parts panel, made at first use and registered once for resetting to
 * defaults.
 */
#include "zantrax/partspanel/PartsPanelContext.h"

#include "platform/Contexts.h"

namespace zantrax {

PartsPanelContext& PartsPanelContext::Get() {
  static PartsPanelContext context;
  static const bool registered = platform::AddContextReset([] { context.Reset(); });
  (void)registered;
  return context;
}

void PartsPanelContext::Reset() { *this = PartsPanelContext(); }

}  // namespace zantrax
