#include "skemora/LoadedParts.h"

#include <memory>
#include <string>

#include "skemora/CCktDoc.h"
#include "skemora/CPart.h"
#include "skemora/CSymbol.h"
#include "skemora/CSymbolTemplate.h"
#include "skemora/PartsContext.h"

namespace skemora {

void FinishLoadedParts(CCktDoc& doc, const std::function<CSymbolTemplate*(const std::string&)>& restore) {
  if (!restore) return;
  std::unique_ptr<CSymbolTemplate> found;
  bool sought = false;
  for (CElementInList* e : doc.parts.Slots()) {
    auto* part = dynamic_cast<CPart*>(e);
    if (!part || !part->IsSevenSegment()) continue;
    if (!sought) {
      found.reset(restore(kSevenSegSymbolName));
      sought = true;
    }
    if (!found) return;
    const CSymbol symbol(*found);
    AddTableSymbol(doc, symbol);
    part->SetSymbolNameFrom(&symbol);
  }
}

}  // namespace skemora
