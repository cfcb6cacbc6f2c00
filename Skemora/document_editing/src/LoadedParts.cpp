/*
 * Completes parts after loading: one pass gives seven-segment parts their symbol, the other gives
 * digital parts an alternate behaviour and switches their model domain. Both fetch what they need
 * through callbacks from the caller.
 */
#include "skemora/LoadedParts.h"

#include <memory>
#include <string>

#include "skemora/CBehavior.h"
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
      // Asked once, at the first seven-segment part, and reused for the rest. The template is
      // owned here and deleted on return.
      found.reset(restore(kSevenSegSymbolName));
      sought = true;
    }
    if (!found) return;
    const CSymbol symbol(*found);
    AddTableSymbol(doc, symbol);
    part->SetSymbolNameFrom(&symbol);
  }
}

void PrepareMixedModeParts(CCktDoc& doc,
                           const std::function<CBehavior*(const std::string&)>& restoreByName) {
  for (CElementInList* e : doc.parts.Slots()) {
    auto* part = dynamic_cast<CPart*>(e);
    CBehavior* model = part ? part->GetBehavior() : nullptr;
    if (!model || !model->IsDigital()) continue;
    part->LookUpAlternateBehavior();
    if (model->IsSevenSegment() && restoreByName) {
      if (CBehavior* display = restoreByName(kSevenSegSymbolName)) {
        // Retained before the old alternate is released, so the object survives even if both are
        // the same; the old one is detached before the new one is attached.
        display->Retain();
        if (part->m_altBehavior) {
          part->m_altBehavior->AttachToPart(nullptr);
          part->m_altBehavior->Release();
        }
        part->m_altBehavior = display;
        display->AttachToPart(part);
        display->SetDocument(&doc);
      }
    }
    if (part->m_altBehavior) part->SwitchModelDomain();
  }
}

}  // namespace skemora
