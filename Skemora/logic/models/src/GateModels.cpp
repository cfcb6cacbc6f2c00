/*
 * Works out a gate's output from counts of its input levels, with 0 and 1 for known levels and -1
 * for unknown. Each Evaluate first calls OutputPin, which lets LogicPins rebind the named pins,
 * then picks a level from the ones, zeros and others that CountInputLevels finds. TAnd, TOr and
 * TXOr pass that level to DriveOutput, which applies inversion and open collector, so one rule
 * serves a gate and its inverted form. TNor4 writes its output pin itself.
 */
#include "skemora/GateModels.h"

#include <algorithm>

#include "platform/Messages.h"
#include "skemora/LogicLevels.h"
#include "skemora/TModelPin.h"

namespace skemora {

SKEMORA_IMPLEMENT_CLASS(TCombDevice, "TDevModel")
SKEMORA_IMPLEMENT_CLASS(TAnd, "TCombDevice")
SKEMORA_IMPLEMENT_CLASS(TOr, "TCombDevice")
SKEMORA_IMPLEMENT_CLASS(TXOr, "TCombDevice")
SKEMORA_IMPLEMENT_CLASS(TNor4, "TCombDevice")

namespace {

// Null when the model has no pin of that name or the pin is not a TModelPin, so the callers test
// before use.
TModelPin* FindLogicPin(const CBehavior& model, std::string_view name) {
  return dynamic_cast<TModelPin*>(model.FindModelPin(name));
}

}  // namespace

// ---- TCombDevice -----------------------------------------------------------------------------

TCombDevice::TCombDevice(const TCombDevice& other) : TDevModel(other) {
  std::copy(std::begin(other.combWords), std::end(other.combWords), combWords);
}

void TCombDevice::CopyDeviceData(const CDigitalModel& other) {
  TDevModel::CopyDeviceData(other);
  if (const auto* comb = dynamic_cast<const TCombDevice*>(&other))
    std::copy(std::begin(comb->combWords), std::end(comb->combWords), combWords);
}

void TCombDevice::BindNamedPins() const { boundPin_ = FindLogicPin(*this, "Y"); }

TModelPin* TCombDevice::OutputPin() const {
  LogicPins();  // binds the pin when the pins changed
  return boundPin_;
}

void TCombDevice::DriveOutput(TModelPin& y, std::int32_t level, CCktDoc* doc) {
  // Inversion comes first because the final level decides whether an open collector lets go. An
  // open collector NAND with one input at 0 gets 0 from TAnd, inverts it to 1 and ends as level -1
  // at strength 1; a final 0 keeps strength 3.
  if (y.isInverted) level = LogicNot(level);
  std::int32_t strength = 3;
  if (level == 1 && y.isOpenCollector) {
    level = -1;
    strength = 1;
  }
  y.outputLevel = level;
  y.outputStrength = strength;
  UpdateOutputs(doc);
}

// ---- the rules -------------------------------------------------------------------------------

void TAnd::Evaluate(CCktDoc* doc, QPainter*) {
  TModelPin* y = OutputPin();
  if (!y) return;
  int ones = 0, zeros = 0, others = 0;
  CountInputLevels(ones, zeros, others);
  // A single 0 settles an AND even beside unknown inputs, while 1 needs every input to be a known
  // 1.
  const std::int32_t level = zeros >= 1 ? 0 : ones == InputCount() ? 1 : -1;
  DriveOutput(*y, level, doc);
}

TOr::TOr() { combWords[5] = 2; }

void TOr::Evaluate(CCktDoc* doc, QPainter*) {
  TModelPin* y = OutputPin();
  if (!y) {
    platform::Alert(kOrOutputMissing);
    return;
  }
  int ones = 0, zeros = 0, others = 0;
  CountInputLevels(ones, zeros, others);
  const std::int32_t level = ones >= 1 ? 1 : zeros == InputCount() ? 0 : -1;
  DriveOutput(*y, level, doc);
}

void TXOr::Evaluate(CCktDoc* doc, QPainter*) {
  TModelPin* y = OutputPin();
  if (!y) {
    platform::Alert(kXorOutputMissing);
    return;
  }
  int ones = 0, zeros = 0, others = 0;
  CountInputLevels(ones, zeros, others);
  const std::int32_t level = others >= 1 ? -1 : ones == 1 ? 1 : 0;
  DriveOutput(*y, level, doc);
}

void TNor4::BindNamedPins() const {
  TCombDevice::BindNamedPins();
  static constexpr std::string_view kNames[] = {"G", "A", "B", "C", "D"};
  for (std::size_t i = 0; i < std::size(kNames); ++i) inputs_[i] = FindLogicPin(*this, kNames[i]);
}

void TNor4::Evaluate(CCktDoc* doc, QPainter*) {
  // This call must come before inputs_ is read, since it is what refreshes those bindings after a
  // pin change.
  TModelPin* y = OutputPin();
  if (!y) return;
  int ones = 0, zeros = 0, others = 0;
  CountInputLevels(ones, zeros, others);
  std::int32_t level = 1;
  if (others >= 1) {
    // With all inputs known, G at 0 holds the output at 1 whatever A to D are; with G at 1, A at 1
    // gives 0.
    level = -1;
  } else if (inputs_[0] && inputs_[0]->logicLevel == 0) {
    level = 1;
  } else {
    for (std::size_t i = 1; i < std::size(inputs_); ++i)
      if (inputs_[i] && inputs_[i]->logicLevel == 1) level = 0;
  }
  y->outputLevel = level;
  y->outputStrength = 3;
  UpdateOutputs(doc);
}

}  // namespace skemora
