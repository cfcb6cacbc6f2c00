#pragma once
// The parts database's model of a digital bus (model type 1, behaviour kind 11). It holds no
// data of its own: it stores, restores and deletes as a plain behaviour (its SimModels row and
// its Pins rows). The bus part itself is TBus (Skemora/parts).
#include "skemora/CBehavior.h"

namespace skemora {

inline constexpr int kBusModelType = 1;
inline constexpr int kBusModelKind = 11;

class TBusModel : public CBehavior {
  SKEMORA_DECLARE_CLASS(TBusModel)

 public:
  // The behaviour's construction and its ResetDefaults (origin 1, ids -1), then model type 1
  // and kind 11.
  TBusModel();
  TBusModel(const TBusModel& other) = default;
  CElementInList* Clone() const override { return new TBusModel(*this); }
  bool IsBusModel() const override { return true; }
  int GetClassKind() const override { return kBusModelKind; }
};

}  // namespace skemora
