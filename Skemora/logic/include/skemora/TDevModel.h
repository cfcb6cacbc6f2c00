#pragma once
// The base of the built-in device models (gates, decoders, arithmetic, memories, ports, the
// 74xx families): a digital model of kind 1 with the operations by which a model reads its
// inputs and drives its outputs. Each device overrides Evaluate, which reads its pins, sets
// the output level and strength of each output pin and ends with UpdateOutputs.
//
// Levels are 1, 0, -1 unknown, -2 undriven; an inverted pin is read and written through
// LogicNot. In every pin list read or written as a number the first pin is bit 0.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "skemora/CDigitalModel.h"

namespace skemora {

class TModelPin;

class TDevModel : public CDigitalModel {
  SKEMORA_DECLARE_CLASS(TDevModel)

 public:
  // The digital model's built values, model kind 1.
  TDevModel();
  TDevModel(const TDevModel& other) = default;

  CElementInList* Clone() const override { return new TDevModel(*this); }
  // Its run-time class: "TDevModel", "TAnd", ...
  std::string GetModelClassName() const override { return GetRuntimeClass().name; }
  using CDigitalModel::CopyFrom;
  CBehavior* CopyFrom(const CBehavior& other) override;
  void InitDefaults() override;
  // CopyModelData; devices with data of their own add it.
  virtual void CopyDeviceData(const CDigitalModel& other) { CopyModelData(other); }

  // The pin's input level, through LogicNot when the pin is inverted.
  static std::int32_t ReadInput(const TModelPin& pin);
  // ReadInput of the pin of that name (any letter case, else its symbol pin); -1 when there is
  // none.
  std::int32_t ReadInputByName(std::string_view name) const;
  // Output level (through LogicNot when the pin is inverted) and output strength.
  static void SetOutput(TModelPin& pin, std::int32_t level, std::int32_t strength);
  static void SetOutputLevel(TModelPin& pin, std::int32_t level);
  // Over the pins that are no outputs, the raw input levels (no inversion) that are 1, 0 and
  // anything else.
  void CountInputLevels(int& ones, int& zeros, int& others) const;
  // The value onto the pins' outputs, first pin bit 0, strength 3: -1 makes every pin -1, any
  // other negative value writes nothing, a value of 2^n or more every pin 1.
  static void WriteBus(std::int32_t value, std::span<TModelPin* const> pins);
  // Sum of current level * 2^k (64-bit); -1 when a pin is unknown or there is none.
  static std::int64_t ReadBusCurrent(std::span<TModelPin* const> pins);
  // Commits each output whose output pair differs from its stored pair (the forced value while
  // defects are on) and schedules its change.
  void UpdateOutputs(CCktDoc* doc);
};

// Each pin's input level refreshed from its sub-wire's level, else its wire's (neither: kept),
// then the sum of input level * 2^k (64-bit); -1 when a level is -1 or there is no pin.
std::int64_t PinsToWordValue(std::span<TModelPin* const> pins);

}  // namespace skemora
