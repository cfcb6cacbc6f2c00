#pragma once
// The part of a 74123 monostable: a CPart (its run-time class is CPart's) whose model command
// edits the pulse width in the pulse-width dialog. The part-template factory makes one for a
// clocked model of digital code 104 once RegisterLogicParts has run.
#include <cstdint>

#include "skemora/CPart.h"

namespace skemora {

class TMonostablePart : public CPart {
 public:
  using CPart::CPart;
  ~TMonostablePart() override;
  // The model's pulse-width edit with "Pulse Width value out of range." for a width that is not
  // positive, the reset on the part's document; OK marks the part, not the model, modified.
  void EditModelProperties(QPainter* dc, std::uint8_t keepRunStopped) override;
};

// TMonostablePart's constructor into the part-class registry.
void RegisterLogicParts();

}  // namespace skemora
