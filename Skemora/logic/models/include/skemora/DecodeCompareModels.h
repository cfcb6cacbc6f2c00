#pragma once
// Further combinational devices: decoders with open-collector outputs and an address latch,
// comparators, and-or-invert and NAND gates, the 10-line priority encoder, exclusive-OR/NOR
// gates, drivers and complementary-output elements. None keeps state but the 74137's latched
// address. "Raw" is a pin's input level, "asserted" its level through its inversion; an
// open-collector output at 1 is released (strength 1). Where said, any input pin neither 0 nor
// 1 makes the outputs -1 with strength 0 whatever the others decide.
//   TDemux159   (A B C D G1 G2, 0..15) the 74159: with G1 and G2 asserted the selected output
//               0, the others 1; either enable 0: all 1; an unknown select or enable: all -1 at 0.
//   TDemux137   (GL A B C G1 G2, Y0..Y7) the 74137: decodes as the 74159 while GL is asserted
//               and keeps that address while it is not: enabled again, the latched address is
//               decoded (outputs held while none was latched since the reset). Without GL the
//               address is decoded as it comes.
//   TComp8      ([G1] [G2] P0..P7 Q0..Q7, PeqQ [PgtQ]) active-low P=Q and P>Q; an unknown
//               enable enables; any unknown input: both -1 at 0.
//   TAOIGate    (A..H [I] [J] [K], Y) 4-wide and-or-invert: groups 4-2-3-2 with K, 2-3-3-2 with
//               I and J, else 2-2-2-2. Any unknown input: -1 at 0.
//   TEncoder147 (1..9, A B C D) the 74147, active-low inputs and outputs, the highest 0 wins.
//   T7455       (A..H, Y) 2-wide 4-input and-or-invert.
//   T134        (EN A..L, Y) 12-input NAND released while EN is 1.
//   T135        (N2 A1 B1 Y1 A2 B2 Y2) exclusive OR, exclusive NOR with N2 1.
//   T436        (G1 G2 A1..A6, Y1..Y6) inverting driver enabled by G1 and G2 asserted, else 1.
//   T265        (An [Bn] Yn Wn for 1..4) W the AND (or A), Y its complement.
//   TComp677    ([G] [C] P0..P3 A1.. , Y) address comparator: Y 0 when the address inputs
//               from the code's position on are 1 and those before it 0.
// A missing pin is reported once per run (the texts below) and no output is touched; the
// optional pins in brackets are never reported.
#include <cstdint>
#include <span>
#include <string_view>

#include "skemora/DigitalDeviceTable.h"
#include "skemora/TDevModel.h"

namespace skemora {

inline constexpr std::string_view kInputPinsMissing = "one or more input pins are not defined.";
inline constexpr std::string_view kAoi2PinsMissing = "one or more pins are not defined.";
inline constexpr std::string_view kDemux159PinsMissing =
    "One or more pins on DeMux 159 are not defined.";
inline constexpr std::string_view kDemux137PinsMissing =
    "One or more pins on Demux 137 are not defined.";
inline constexpr std::string_view kComp8PinsMissing =
    "One or more pins on Comparator 8-bit 68x are not defined.";
inline constexpr std::string_view kAoi4PinsMissing =
    "One or more pins on And-Or-Invert 4-wide are not defined.";
inline constexpr std::string_view kEncoder147PinsMissing =
    "One or more pins on Encoder 147 are not defined.";
inline constexpr std::string_view kNand134PinsMissing =
    "One or more pins on Nand 74134 are not defined.";
inline constexpr std::string_view kXor135PinsMissing =
    "One or more pins on XOr/XNor 74135 are not defined.";
inline constexpr std::string_view kDriver436PinsMissing =
    "One or more pins on Driver 436 are not defined.";
inline constexpr std::string_view kElements265PinsMissing =
    "One or more pins on Output Elements 265 are not defined.";
inline constexpr std::string_view kComp677PinsMissing =
    "One or more pins on Comparator 677 are not defined.";

class TDemux159 : public TDevModel {
  SKEMORA_DECLARE_CLASS(TDemux159)

 public:
  CElementInList* Clone() const override { return new TDemux159(*this); }
  void Evaluate(CCktDoc* doc, QPainter* dc) override;
};

class TDemux137 : public TDevModel {
  SKEMORA_DECLARE_CLASS(TDemux137)

 public:
  CElementInList* Clone() const override { return new TDemux137(*this); }
  void Evaluate(CCktDoc* doc, QPainter* dc) override;
  // Forgets the latched address.
  void Reset(CCktDoc* doc, QPainter* dc, bool noQueue) override;

  // The address decoded while GL was last asserted; -1 none since the reset. Copied with the
  // model, not stored.
  std::int32_t LatchedAddress() const { return latched_; }

 private:
  std::int32_t latched_ = -1;
};

class TComp8 : public TDevModel {
  SKEMORA_DECLARE_CLASS(TComp8)

 public:
  CElementInList* Clone() const override { return new TComp8(*this); }
  void Evaluate(CCktDoc* doc, QPainter* dc) override;
};

class TAOIGate : public TDevModel {
  SKEMORA_DECLARE_CLASS(TAOIGate)

 public:
  CElementInList* Clone() const override { return new TAOIGate(*this); }
  void Evaluate(CCktDoc* doc, QPainter* dc) override;
};

class TEncoder147 : public TDevModel {
  SKEMORA_DECLARE_CLASS(TEncoder147)

 public:
  CElementInList* Clone() const override { return new TEncoder147(*this); }
  void Evaluate(CCktDoc* doc, QPainter* dc) override;
};

class T7455 : public TDevModel {
  SKEMORA_DECLARE_CLASS(T7455)

 public:
  CElementInList* Clone() const override { return new T7455(*this); }
  void Evaluate(CCktDoc* doc, QPainter* dc) override;
};

class T134 : public TDevModel {
  SKEMORA_DECLARE_CLASS(T134)

 public:
  CElementInList* Clone() const override { return new T134(*this); }
  void Evaluate(CCktDoc* doc, QPainter* dc) override;
};

class T135 : public TDevModel {
  SKEMORA_DECLARE_CLASS(T135)

 public:
  CElementInList* Clone() const override { return new T135(*this); }
  void Evaluate(CCktDoc* doc, QPainter* dc) override;
};

class T436 : public TDevModel {
  SKEMORA_DECLARE_CLASS(T436)

 public:
  CElementInList* Clone() const override { return new T436(*this); }
  void Evaluate(CCktDoc* doc, QPainter* dc) override;
};

class T265 : public TDevModel {
  SKEMORA_DECLARE_CLASS(T265)

 public:
  CElementInList* Clone() const override { return new T265(*this); }
  void Evaluate(CCktDoc* doc, QPainter* dc) override;
};

class TComp677 : public TDevModel {
  SKEMORA_DECLARE_CLASS(TComp677)

 public:
  CElementInList* Clone() const override { return new TComp677(*this); }
  void Evaluate(CCktDoc* doc, QPainter* dc) override;
};

// The rows of the eleven in the device table.
std::span<const DigitalDeviceRow> DecodeCompareDeviceRows();

}  // namespace skemora
