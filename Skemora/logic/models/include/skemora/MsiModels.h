#pragma once
// Further 74-series combinational devices. Inputs are raw input levels unless said otherwise;
// outputs are strong. A missing pin is reported once per run and the outputs stay as they
// were.
//   T74381  ALU (S0..S2 Ci A0..A3 B0..B3, P G F0..F3): by the select S (S0 bit 0) clear,
//           B minus A, A minus B, A plus B (mod 16; the carry in Ci read through its
//           inversion, a borrow where it is 0), xor, or, and, preset. P and G are active low
//           (1 inactive): in the arithmetic functions G low on a carry out (a greater
//           minuend), P low on all-ones (equal operands); preset sets G low. A select neither
//           0 nor 1: all six -1; an arithmetic operand or Ci unknown: F -1, P and G 1. The
//           logic functions take each bit for 1 only when it is 1.
//   T7442   BCD to decimal (A B C D, "0".."9"): output k 0 when the code is k, else 1 (codes
//           10 to 15 leave all ten 1); an unknown input makes all ten -1.
//   T7451LS and-or-invert: Y1 of A1 B1 C1 with D1 E1 F1 when E1 and F1 exist, else of A1 B1
//           with C1 D1; Y2 of A2 B2 with C2 D2. An AND is 0 with any 0, 1 with all 1, else
//           -1; the NOR 0 with either term 1, -1 with either unknown, else 1.
//   T74521  identity comparator (P0..P7 Q0..Q7 Eq, PeqQ): 0 when P = Q and Eq is 0, else 1,
//           whatever PeqQ's inversion; an unknown input: -1, undriven (strength 0).
//   T7482   2-bit adder (A1 A2 B1 B2 C0, sum1 sum2 C1): the sum onto sum1 (bit 0), sum2 and
//           the carry C1; unknown: all three -1.
#include <span>
#include <string_view>

#include "skemora/DigitalDeviceTable.h"
#include "skemora/TDevModel.h"

namespace skemora {

inline constexpr std::string_view kAluPinsMissing = "One or more pins on 74381 are not defined.";
inline constexpr std::string_view kBcdDecoderPinsMissing =
    "One or more pins on 7442 are not defined.";
inline constexpr std::string_view kAndOrInvertPinsMissing =
    "One or more pins on 7451 are not defined.";
inline constexpr std::string_view kIdentity521PinsMissing =
    "One or more pins on 74521 are not defined.";
inline constexpr std::string_view kTwoBitAdderPinsMissing = "7482 doesn't have the correct pins.";

class T74381 : public TDevModel {
  SKEMORA_DECLARE_CLASS(T74381)

 public:
  CElementInList* Clone() const override { return new T74381(*this); }
  void Evaluate(CCktDoc* doc, QPainter* dc) override;
};

class T7442 : public TDevModel {
  SKEMORA_DECLARE_CLASS(T7442)

 public:
  CElementInList* Clone() const override { return new T7442(*this); }
  void Evaluate(CCktDoc* doc, QPainter* dc) override;
};

class T7451LS : public TDevModel {
  SKEMORA_DECLARE_CLASS(T7451LS)

 public:
  CElementInList* Clone() const override { return new T7451LS(*this); }
  void Evaluate(CCktDoc* doc, QPainter* dc) override;
};

// No class ID: made by its class name.
class T74521 : public TDevModel {
  SKEMORA_DECLARE_CLASS(T74521)

 public:
  CElementInList* Clone() const override { return new T74521(*this); }
  void Evaluate(CCktDoc* doc, QPainter* dc) override;
};

class T7482 : public TDevModel {
  SKEMORA_DECLARE_CLASS(T7482)

 public:
  CElementInList* Clone() const override { return new T7482(*this); }
  void Evaluate(CCktDoc* doc, QPainter* dc) override;
};

// The rows of the 74381, 7442, 7451 and 7482 in the device table.
std::span<const DigitalDeviceRow> MsiDeviceRows();

}  // namespace skemora
