#pragma once
// Decoders and demultiplexers: a binary select code onto one of several outputs.
//   TDecoder  (A B C, Y0..Y7) 3-to-8 with active-high outputs: the selected output 1, the
//             others 0, all strong; any input neither 0 nor 1 makes all eight -1, strongly.
//   TDemux    (A B C G1 G2 G3, Y0..Y7) the 74138: enabled when G1, G2 and G3 read 1 (through
//             their pins' inversion, so the table's inverted G2 and G3 are active low); the
//             selected output 0, the others 1. Disabled: all 1. An enable or select neither 0
//             nor 1 (and no enable at 0): all -1, released (strength 1).
//   TDemux24  (1A 1B 1G, 1Y0..1Y3) one section of the 74139, by the same rule with one enable.
// The selects are read as raw input levels. A missing pin is reported once per run (the text
// below, the same for the three) and the outputs stay as they were.
#include <span>
#include <string_view>

#include "skemora/DigitalDeviceTable.h"
#include "skemora/TDevModel.h"

namespace skemora {

inline constexpr std::string_view kDecoderPinsMissing =
    "one or more pins on the Decoder are not defined.";

class TDecoder : public TDevModel {
  SKEMORA_DECLARE_CLASS(TDecoder)

 public:
  CElementInList* Clone() const override { return new TDecoder(*this); }
  void Evaluate(CCktDoc* doc, QPainter* dc) override;
};

class TDemux : public TDevModel {
  SKEMORA_DECLARE_CLASS(TDemux)

 public:
  CElementInList* Clone() const override { return new TDemux(*this); }
  void Evaluate(CCktDoc* doc, QPainter* dc) override;
};

class TDemux24 : public TDevModel {
  SKEMORA_DECLARE_CLASS(TDemux24)

 public:
  CElementInList* Clone() const override { return new TDemux24(*this); }
  void Evaluate(CCktDoc* doc, QPainter* dc) override;
};

// The rows of the three in the device table.
std::span<const DigitalDeviceRow> DecoderDeviceRows();

}  // namespace skemora
