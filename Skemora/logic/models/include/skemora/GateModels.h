#pragma once
// The simple gates: four evaluation rules on one small base. Which gate a part is follows from
// its class ID, its pins from the device table, and its output's inversion and open collector
// from the output pin's flags: a NAND is the AND rule with an inverted "Y", an inverter the AND
// rule with one input and an inverted "Y".
//
// TAnd, TOr and TXOr read the raw input levels of every pin that is no output (no inversion):
//   TAnd  any 0 -> 0; else every input 1 -> 1; else -1 (a 0 decides over unknowns);
//   TOr   any 1 -> 1; else every input 0 -> 0; else -1;
//   TXOr  any input neither 0 nor 1 -> -1; else 1 when exactly one input is 1, else 0 (for
//         three inputs 1, 1, 1 that is 0: exactly one, not parity);
// then "Y" inverted takes LogicNot, and a 1 at an open-collector "Y" is not driven: -1 at
// strength 1 (a pull-up, or the document's high-impedance-reads-as-1 option, makes the wire 1).
// Otherwise strength 3.
//   TNor4 (pins G A B C D Y; a missing G counts as 1, a missing A to D as 0) any input
//         neither 0 nor 1 -> -1; else G 0 -> 1; else 0 when any of A to D is 1, else 1; at
//         strength 3, "Y"'s flags ignored.
// Without a pin "Y" nothing changes; TOr and TXOr say so ("Output pin of model for OR device
// should be named 'Y'").
#include <cstdint>
#include <span>

#include "skemora/DigitalDeviceTable.h"
#include "skemora/TDevModel.h"

namespace skemora {

inline constexpr std::string_view kOrOutputMissing =
    "Output pin of model for OR device should be named 'Y'";
inline constexpr std::string_view kXorOutputMissing =
    "Output pin of model for XOR device should be named 'Y'";

class TCombDevice : public TDevModel {
  SKEMORA_DECLARE_CLASS(TCombDevice)

 public:
  TCombDevice() = default;
  // The words, not the found pins (the copy finds its own).
  TCombDevice(const TCombDevice& other);
  CElementInList* Clone() const override { return new TCombDevice(*this); }
  void CopyDeviceData(const CDigitalModel& other) override;

  // Kept and copied with the model; the gates give them no meaning (TOr's last is 2).
  std::int32_t combWords[6] = {0, 0, 0, 0, 0, 0};

 protected:
  // The pin "Y" (any letter case, else the pin whose symbol pin is "Y"), or null.
  TModelPin* OutputPin() const;
  // The number of pins minus one.
  int InputCount() const { return pins.GetSize() - 1; }
  // Y's inversion and open collector on a gate level, then Y's output and the commit.
  void DriveOutput(TModelPin& y, std::int32_t level, CCktDoc* doc);
  void BindNamedPins() const override;
};

class TAnd : public TCombDevice {
  SKEMORA_DECLARE_CLASS(TAnd)

 public:
  CElementInList* Clone() const override { return new TAnd(*this); }
  void Evaluate(CCktDoc* doc, QPainter* dc) override;
};

class TOr : public TCombDevice {
  SKEMORA_DECLARE_CLASS(TOr)

 public:
  TOr();
  TOr(const TOr& other) = default;
  CElementInList* Clone() const override { return new TOr(*this); }
  void Evaluate(CCktDoc* doc, QPainter* dc) override;
};

class TXOr : public TCombDevice {
  SKEMORA_DECLARE_CLASS(TXOr)

 public:
  CElementInList* Clone() const override { return new TXOr(*this); }
  void Evaluate(CCktDoc* doc, QPainter* dc) override;
};

class TNor4 : public TCombDevice {
  SKEMORA_DECLARE_CLASS(TNor4)

 public:
  TNor4() = default;
  TNor4(const TNor4& other) : TCombDevice(other) {}
  CElementInList* Clone() const override { return new TNor4(*this); }
  void Evaluate(CCktDoc* doc, QPainter* dc) override;

 protected:
  void BindNamedPins() const override;

 private:
  // G, then A to D; null when the model has no such pin.
  mutable TModelPin* inputs_[5] = {nullptr, nullptr, nullptr, nullptr, nullptr};
};

// The 34 gate rows of the device table.
std::span<const DigitalDeviceRow> GateDeviceRows();

}  // namespace skemora
