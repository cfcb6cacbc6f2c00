#pragma once
// The 4-bit adder 7483, the 4-bit magnitude comparator 7485, the 8-bit identity comparator
// with enable, and the constant sources of the logic run.
//
// The three read raw input levels (no inversion); an input neither 0 nor 1 anywhere among the
// pins that are no outputs makes their outputs unknown:
//   TAdder  (A1..A4 B1..B4 C0, sum1..sum4 C4) A + B + C0 onto sum1 (bit 0) .. sum4 and C4;
//           unknown: all five -1.
//   TComp   (P0..P3 Q0..Q3, cascade "<" "=" ">", outputs "P<Q" "P=Q" "P>Q") the magnitude
//           order; P = Q passes the cascade inputs on ("=" at 1 wins; neither: both "<" and
//           ">" 1); unknown: all three -1.
//   TCompEq (Eq P0..P7 Q0..Q7, PeqQ) active when P = Q and Eq is 0, through PeqQ's inversion;
//           unknown: -1, undriven (strength 0).
// A missing pin is reported once per run and the outputs stay as they were.
//
// The constant sources drive their pin ("port", else the first pin) at every reset and
// evaluation: TPullUp 1 and TPullDown 0 resistively (strength 2), so any strong driver of the
// wire wins; TVCC 1 and TGround 0 strongly. They queue the pin's wires for resolution, the
// resistors only when the reset asks for queueing. A source without a pin does nothing.
// TConstant's value is kept and copied with the model; the class chooses the level.
#include <cstdint>
#include <span>
#include <string_view>

#include "skemora/DigitalDeviceTable.h"
#include "skemora/TDevModel.h"

namespace skemora {

inline constexpr std::string_view kAdderPinsMissing = "7483 doesn't have the correct pins.";
inline constexpr std::string_view kComparatorPinsMissing =
    "7485 comparator doesn't have the correct pins.";
inline constexpr std::string_view kIdentityComparatorPinsMissing =
    "745xx Comparator doesn't have the correct pins.";

class TAdder : public TDevModel {
  SKEMORA_DECLARE_CLASS(TAdder)

 public:
  CElementInList* Clone() const override { return new TAdder(*this); }
  void Evaluate(CCktDoc* doc, QPainter* dc) override;
};

class TComp : public TDevModel {
  SKEMORA_DECLARE_CLASS(TComp)

 public:
  CElementInList* Clone() const override { return new TComp(*this); }
  void Evaluate(CCktDoc* doc, QPainter* dc) override;
};

class TCompEq : public TDevModel {
  SKEMORA_DECLARE_CLASS(TCompEq)

 public:
  CElementInList* Clone() const override { return new TCompEq(*this); }
  void Evaluate(CCktDoc* doc, QPainter* dc) override;
};

class TConstant : public TDevModel {
  SKEMORA_DECLARE_CLASS(TConstant)

 public:
  CElementInList* Clone() const override { return new TConstant(*this); }
  // The device base's data and the value.
  virtual void CopyConstantData(const CDigitalModel& other);
  void CopyDeviceData(const CDigitalModel& other) override { CopyConstantData(other); }
  // The device base's record, then the value (32 bits).
  void Serialize(platform::Archive& ar) override;
  // The class's Reset, queueing the wires.
  void Evaluate(CCktDoc* doc, QPainter* dc) override { Reset(doc, dc, false); }
  // Nothing here; each source drives its pin.
  void Reset(CCktDoc*, QPainter*, bool) override {}

  std::int32_t value = 0;

 protected:
  // The source pin ("port", else the first pin) at the level and strength in every field;
  // its sub-wire and wire queued when queue is set.
  void Drive(CCktDoc* doc, std::int32_t level, std::int32_t strength, bool queue);
};

class TPullUp : public TConstant {
  SKEMORA_DECLARE_CLASS(TPullUp)

 public:
  CElementInList* Clone() const override { return new TPullUp(*this); }
  void Reset(CCktDoc* doc, QPainter*, bool noQueue) override { Drive(doc, 1, 2, !noQueue); }
};

class TPullDown : public TConstant {
  SKEMORA_DECLARE_CLASS(TPullDown)

 public:
  CElementInList* Clone() const override { return new TPullDown(*this); }
  void Reset(CCktDoc* doc, QPainter*, bool noQueue) override { Drive(doc, 0, 2, !noQueue); }
};

class TVCC : public TConstant {
  SKEMORA_DECLARE_CLASS(TVCC)

 public:
  CElementInList* Clone() const override { return new TVCC(*this); }
  void Reset(CCktDoc* doc, QPainter*, bool) override { Drive(doc, 1, 3, true); }
};

class TGround : public TConstant {
  SKEMORA_DECLARE_CLASS(TGround)

 public:
  CElementInList* Clone() const override { return new TGround(*this); }
  void Reset(CCktDoc* doc, QPainter*, bool) override { Drive(doc, 0, 3, true); }
};

// The rows of the adder, the comparators and the constant sources in the device table.
std::span<const DigitalDeviceRow> ArithmeticDeviceRows();

}  // namespace skemora
