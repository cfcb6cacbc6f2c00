#include "common/RecordSetBase.h"

#include "platform/Contexts.h"

namespace common {

RecordSetsContext& RecordSetsContext::Get() {
  static RecordSetsContext context;
  static const bool registered = platform::AddContextReset([] { context.Reset(); });
  (void)registered;
  return context;
}

bool GetLibraryNameSwitch() { return RecordSetsContext::Get().libraryNameSwitch; }
void SetLibraryNameSwitch(bool on) { RecordSetsContext::Get().libraryNameSwitch = on; }

}  // namespace common
