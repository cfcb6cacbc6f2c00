#pragma once
// Bus buffers, multiplexers and the 8-line priority encoder. None keeps state: each evaluation
// computes the outputs from the present inputs. "Raw" is a pin's input level, "asserted" its
// level through its inversion (ReadInput). Driven outputs have strength 3, released ones
// (high impedance) strength 1.
//   TTriState  (G1 A1 Y1 .. G4 A4 Y4) the 74126: Yn follows An while Gn is asserted (through
//              Yn's inversion), released at -1 while Gn is 0; Gn or An unknown: -1, driven.
//   TDualMux   (A B G1' 1C0..1C3 G2' 2C0..2C3, 1Y 2Y) two 4-to-1 sections on the select
//              A + 2B, each enabled by its asserted G: the selected sCk onto sY. Disabled: 0
//              (1 on an inverted output), released at -1 on a tri-state one.
//   TEncoder   (EI 0..7, EO GS A0 A1 A2) the 74148 with active-low inputs and outputs: the
//              highest input at 0 wins. EI 1: all five 1 (tri-state ones released); an unknown
//              input or EI: all five -1.
//   TMux       (G A B C [D] 0..7 or 0..15, Y W) data selector enabled by the asserted G; the
//              8-input form drives Y and its complement W, the 16-input form (with D) only W.
//              Disabled: Y 0 and W 1, or both released when Y is tri-state (8-input form).
//   TQuadMux   (G AB A1 B1 .. A4 B4, Y1..Y4) the 74157: G 1 (strobe off) gives 0 (1 inverted,
//              released when tri-state); G 0 selects Bn with AB 1, An with AB 0.
// A missing pin is reported once per run (the texts below) and no output is touched.
#include <span>
#include <string_view>

#include "skemora/DigitalDeviceTable.h"
#include "skemora/TDevModel.h"

namespace skemora {

inline constexpr std::string_view kDualMuxPinsMissing =
    "One or more pins on Dual Mulitiplexer are not defined.";
inline constexpr std::string_view kQuadMuxPinsMissing = "One or more pins are not defined.";
inline constexpr std::string_view kBusBufferPinsMissing =
    "One or more pins on Bus Buffer 74126 are not defined.";
inline constexpr std::string_view kEncoder148PinsMissing =
    "One or more pins on Encoder 148 are not defined.";
inline constexpr std::string_view kMuxPinsMissing = "One or more pins on Mux are not defined.";

class TTriState : public TDevModel {
  SKEMORA_DECLARE_CLASS(TTriState)

 public:
  CElementInList* Clone() const override { return new TTriState(*this); }
  void Evaluate(CCktDoc* doc, QPainter* dc) override;
};

class TDualMux : public TDevModel {
  SKEMORA_DECLARE_CLASS(TDualMux)

 public:
  CElementInList* Clone() const override { return new TDualMux(*this); }
  void Evaluate(CCktDoc* doc, QPainter* dc) override;
};

class TEncoder : public TDevModel {
  SKEMORA_DECLARE_CLASS(TEncoder)

 public:
  CElementInList* Clone() const override { return new TEncoder(*this); }
  void Evaluate(CCktDoc* doc, QPainter* dc) override;
};

class TMux : public TDevModel {
  SKEMORA_DECLARE_CLASS(TMux)

 public:
  CElementInList* Clone() const override { return new TMux(*this); }
  void Evaluate(CCktDoc* doc, QPainter* dc) override;
};

class TQuadMux : public TDevModel {
  SKEMORA_DECLARE_CLASS(TQuadMux)

 public:
  CElementInList* Clone() const override { return new TQuadMux(*this); }
  void Evaluate(CCktDoc* doc, QPainter* dc) override;
};

// The rows of the five in the device table.
std::span<const DigitalDeviceRow> SelectorDeviceRows();

}  // namespace skemora
