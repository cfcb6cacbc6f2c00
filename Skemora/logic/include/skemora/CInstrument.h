#pragma once
// The parts database's model of an instrument: made as the bus model is (model type 1, kind
// 11) and answering class kind 14. It holds no data of its own and stores, restores and
// deletes as a plain behaviour.
#include "skemora/CBehavior.h"

namespace skemora {

inline constexpr int kInstrumentClassKind = 14;

class CInstrument : public CBehavior {
  SKEMORA_DECLARE_CLASS(CInstrument)

 public:
  // The behaviour's construction and its ResetDefaults, then model type 1 and kind 11.
  CInstrument();
  CInstrument(const CInstrument& other) = default;
  CElementInList* Clone() const override { return new CInstrument(*this); }
  bool IsInstrument() const override { return true; }
  int GetClassKind() const override { return kInstrumentClassKind; }
};

}  // namespace skemora
