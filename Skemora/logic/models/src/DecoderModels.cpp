/*
 * Simulates three decoders that turn two or three select pins into one active output. Evaluate
 * finds the pins by name, builds the select code with SelectCode and sets the outputs, the two
 * demultiplexers through Demultiplex, before UpdateOutputs runs. The plain decoder drives its
 * chosen output to 1 and has no enable, while the demultiplexers drive theirs to 0. No state is
 * kept between calls, and a missing pin is reported before an output is written.
 */
#include "skemora/DecoderModels.h"

#include "skemora/LogicLevels.h"
#include "skemora/TModelPin.h"

namespace skemora {

SKEMORA_IMPLEMENT_ABSTRACT_CLASS(TDecoder, "TDevModel")
SKEMORA_IMPLEMENT_ABSTRACT_CLASS(TDemux, "TDevModel")
SKEMORA_IMPLEMENT_ABSTRACT_CLASS(TDemux24, "TDevModel")

namespace {

// The outputs are plain: the algorithms write their levels, and the 74138's and 74139's
// active-low enables are the inverted pins.
constexpr DigitalDeviceRow kDecoderRows[] = {
    {11, "Decoder", "Generic binary to octal decoder",
     "A B C Y0@o Y1@o Y2@o Y3@o Y4@o Y5@o Y6@o Y7@o"},
    {27, "Demux 3-to-8 74138", "3 to 8 Demultiplexer 74138",
     "A B C G1 G2@i G3@i Y0@o Y1@o Y2@o Y3@o Y4@o Y5@o Y6@o Y7@o"},
    {34, "Demux 74139", "Demulitplexer 47139", "1A 1B 1G@i 1Y0@o 1Y1@o 1Y2@o 1Y3@o"},
};

// Select pins come first, then outputs in code order, so output i is at 3 + i.
constexpr std::string_view kDecoderNames[] = {"A",  "B",  "C",  "Y0", "Y1", "Y2",
                                              "Y3", "Y4", "Y5", "Y6", "Y7"};
// Select pins are at 0 to 2, enables at 3 to 5 and outputs at 6 to 13, matching the slices in
// TDemux::Evaluate.
constexpr std::string_view kDemuxNames[] = {"A",  "B",  "C",  "G1", "G2", "G3", "Y0",
                                            "Y1", "Y2", "Y3", "Y4", "Y5", "Y6", "Y7"};
constexpr std::string_view kDemux24Names[] = {"1A", "1B", "1G", "1Y0", "1Y1", "1Y2", "1Y3"};

// The code of the pins' raw input levels, first pin bit 0; -1 when one is neither 0 nor 1.
std::int32_t SelectCode(std::span<TModelPin* const> pins) {
  std::int32_t code = 0;
  for (std::size_t k = 0; k < pins.size(); ++k) {
    const std::int32_t level = pins[k]->logicLevel;
    // One unknown pin spoils the whole code, because it leaves at least two outputs possible.
    if (level != 0 && level != 1) return -1;
    code |= level << k;
  }
  return code;
}

void DriveAll(std::span<TModelPin* const> outputs, std::int32_t level, std::int32_t strength) {
  for (TModelPin* pin : outputs) {
    pin->outputLevel = level;
    pin->outputStrength = strength;
  }
}

// Enabled (1) the selected output 0 and the others 1; disabled (0) all 1; else all released.
void Demultiplex(std::span<TModelPin* const> outputs, std::int32_t enable, std::int32_t select) {
  if (enable == 0) {
    DriveAll(outputs, 1, 3);
  } else if (enable == -1 || select == -1) {
    DriveAll(outputs, -1, 1);
  } else {
    DriveAll(outputs, 1, 3);
    // Only the level changes, as DriveAll has just set strength 3. The enable is 1 here, so its
    // complement is the active 0.
    outputs[static_cast<std::size_t>(select)]->outputLevel = LogicNot(enable);
  }
}

}  // namespace

std::span<const DigitalDeviceRow> DecoderDeviceRows() { return kDecoderRows; }

void TDecoder::Evaluate(CCktDoc* doc, QPainter*) {
  const NamedPins& pins = FindModelPins(kDecoderNames);
  if (!pins.complete) {
    ReportMissingPins(kDecoderPinsMissing);
    return;
  }
  int ones = 0, zeros = 0, others = 0;
  CountInputLevels(ones, zeros, others);
  // An unknown among the device's inputs makes the eight outputs unknown.
  const std::int32_t code = others > 0 ? -1 : SelectCode(pins.Slice(0, 3));
  for (std::int32_t i = 0; i < 8; ++i) {
    TModelPin* y = pins[3 + static_cast<std::size_t>(i)];
    // Example: A = 1, B = 0, C = 1 give code 5, so Y5 is 1 and the other seven are 0.
    y->outputLevel = code == -1 ? -1 : i == code ? 1 : 0;
    y->outputStrength = 3;
  }
  UpdateOutputs(doc);
}

void TDemux::Evaluate(CCktDoc* doc, QPainter*) {
  const NamedPins& pins = FindModelPins(kDemuxNames);
  if (!pins.complete) {
    ReportMissingPins(kDecoderPinsMissing);
    return;
  }
  std::int32_t enable = 1;
  for (TModelPin* g : pins.Slice(3, 3)) {
    const std::int32_t level = ReadInput(*g);
    // A 0 ends the search and overrides an unknown seen earlier: G1 unknown with G2 reading 0
    // still disables the device.
    if (level == 0) {
      enable = 0;
      break;
    }
    if (level != 1) enable = -1;
  }
  Demultiplex(pins.Slice(6, 8), enable, SelectCode(pins.Slice(0, 3)));
  UpdateOutputs(doc);
}

void TDemux24::Evaluate(CCktDoc* doc, QPainter*) {
  const NamedPins& pins = FindModelPins(kDemux24Names);
  if (!pins.complete) {
    ReportMissingPins(kDecoderPinsMissing);
    return;
  }
  std::int32_t enable = ReadInput(*pins[2]);
  // Demultiplex tests for -1 exactly, so other unknown values are folded into it first.
  if (enable != 0 && enable != 1) enable = -1;
  // Two select pins give codes 0 to 3: 1A = 0 and 1B = 1 make 2, which pulls 1Y2 low.
  Demultiplex(pins.Slice(3, 4), enable, SelectCode(pins.Slice(0, 2)));
  UpdateOutputs(doc);
}

}  // namespace skemora
