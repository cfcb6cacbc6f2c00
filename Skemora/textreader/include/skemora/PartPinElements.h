#pragma once
// Elements of a part's pins: "minipartpin" makes the CMiniPartPin that ties one model pin of
// the part's behaviour to one of its symbol pins.
#include "skemora/CParseElement.h"

namespace skemora {

// A new CMiniPartPin; "isShared" takes the truth of its value.
class CMiniPartPinPE : public CParseElement {
 public:
  platform::ArchiveObject* Build(CCktDoc* doc, bool flag) override;
};

}  // namespace skemora
