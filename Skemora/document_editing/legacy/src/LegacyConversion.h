#pragma once
// The conversion passes of a legacy circuit read: what the old records name by index, in grid
// steps or with behaviours of the older program becomes a circuit of the current model.
#include "skemora/CCktDoc.h"
#include "skemora/CMyObArray.h"
#include "skemora/CPart.h"

namespace skemora {

// The reader's temporary lists: process models, shared behaviours (kind 2, and every shared
// kind from version 53) and, before 53, the parameterised subcircuits of kind 3. Each holds
// one reference on its members until it goes.
struct LegacyLists {
  CMyObArray processModels;
  CMyObArray behaviors;
  CMyObArray subcircuitBehaviors;
};

// Over the parts the list held when the walk began.
template <class Visit>
void ForEachLoadedPart(CCktDoc& doc, Visit&& visit) {
  const std::vector<CElementInList*> parts(doc.parts.Slots().begin(), doc.parts.Slots().end());
  for (CElementInList* e : parts)
    if (e && e->IsPart()) visit(*static_cast<CPart*>(e));
}

// The temporary lists' models and behaviours merged into the document's shared lists.
void MergeTemporaryLists(CCktDoc& doc, const LegacyLists& lists);
// Step 33: the old-model pass (below 53) or the model pass.
void RunFirstConversionPass(CCktDoc& doc, const LegacyLists& lists, int v);
// Step 46: the package pass, the element pass (from 53), the clean-up and the clock
// conversion.
void RunLaterConversionPasses(CCktDoc& doc, const LegacyLists& lists, int v);

}  // namespace skemora
