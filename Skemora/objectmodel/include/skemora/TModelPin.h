#pragma once
// A digital model pin: a model pin of a digital device model with its propagation delays
// (minimum, typical and maximum rise and fall, the transition times and their custom
// overrides), its output kind and the level it is forced to. The three-state and
// open-collector marks are the model pin's own fields.
//
// Its text block is read by the circuit text reader ("digitalmodelpin"); the logic simulator's
// operations on it and its legacy record come with the digital models.
#include <cstdint>

#include "skemora/CBehPin.h"
#include "skemora/CValue.h"
#include "skemora/DigitalPinDelays.h"

namespace skemora {

class CBehavior;

class TModelPin : public CBehPin {
  SKEMORA_DECLARE_CLASS(TModelPin)

 public:
  // As the model pin; delays and times not given, every flag clear, typical selection.
  TModelPin() = default;
  // Every field, as the model pin's copy; the copy's digital model is the same.
  TModelPin(const TModelPin& other) = default;

  CElementInList* Clone() const override { return new TModelPin(*this); }

  // The minimum, typical and maximum rise and fall delays, the rise and fall times and the
  // selection among them.
  DigitalPinDelays delays;
  CValue customRiseTime{kTypeReal, -1};
  CValue customFallTime{kTypeReal, -1};
  std::int32_t isDynamic = 0;
  std::int32_t isInverted = 0;
  std::int32_t delayCategory = 0;
  std::int32_t forcedGiven = 0;
  std::uint8_t forcedLevel = 0;
  std::uint8_t forcedStrength = 0;
  // The digital model the pin belongs to (not owned); null until a model takes the pin.
  CBehavior* digitalModel = nullptr;
};

}  // namespace skemora
