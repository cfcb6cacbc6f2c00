// The document's stored run results (the legacy record's step 16) and the registration of the
// stored results' classes.
#include <memory>

#include "skemora/CCktDoc.h"
#include "skemora/ModelContext.h"
#include "skemora/TSignal.h"
#include "skemora/connectivity/legacy/CSimulationResult.h"
#include "skemora/connectivity/legacy/ExpressionRecords.h"
#include "skemora/connectivity/legacy/LegacyResults.h"

namespace skemora {

namespace {

struct ReleaseElement {
  void operator()(CElementInList* element) const { element->Release(); }
};

}  // namespace

void CCktDoc::ReadStoredResults(platform::Archive& ar) {
  const int v = Context().fileVersionRead;
  if (v < 20) return;
  const int last = v <= 32 ? 20 : v <= 34 ? 21 : v <= 38 ? 27 : v <= 115 ? 28 : 29;
  for (int k = 0; k <= last; ++k) {
    std::unique_ptr<CSimulationResult, ReleaseElement> holder(
        new CSimulationResult(static_cast<std::int16_t>(k)));
    holder->Retain();
    holder->Serialize(ar);
  }
}

void RegisterLegacyResultClasses() {
  // One class of each source file links the file, and with it every factory it registers.
  (void)CSimulationResult::StaticClass();
  (void)TSignal::StaticClass();
  (void)CVirtualData::StaticClass();
}

}  // namespace skemora
