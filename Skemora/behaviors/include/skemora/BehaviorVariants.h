#pragma once
// Two behaviours that share the base class's run-time class: the automatic analog/digital
// converter of mixed circuits (its lines are the base's GetADConverterLine and
// GetDAConverterLine), and the behaviour the database restore makes for device type code 1,
// which answers as a digital one.
#include "skemora/CBehavior.h"

namespace skemora {

class CConverterBehavior final : public CBehavior {
 public:
  CConverterBehavior() = default;
  CConverterBehavior(const CConverterBehavior&) = default;
  ~CConverterBehavior() override;
  CElementInList* Clone() const override { return new CConverterBehavior(*this); }
};

class CModelClass11Behavior final : public CBehavior {
 public:
  CElementInList* Clone() const override { return new CModelClass11Behavior(*this); }
  bool IsDigital() const override { return true; }
  bool IsDigitalInterface() const override { return true; }
  bool IsAnalogCodeModel() const override { return true; }
};

}  // namespace skemora
