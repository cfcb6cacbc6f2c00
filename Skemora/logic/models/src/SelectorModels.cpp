/*
 * Evaluates a quad tri-state buffer, three multiplexers and an eight-input priority encoder, none
 * of them clocked. Each Evaluate checks its pins, combines enable, select and data into output
 * levels and closes with UpdateOutputs, also on the early return for a released multiplexer.
 * Disabled multiplexer outputs are released on tri-state pins and otherwise driven to an inactive
 * level, while an unknown control gives level -1 at strength 3.
 */
#include "skemora/SelectorModels.h"

#include "skemora/LogicLevels.h"
#include "skemora/PinEdges.h"
#include "skemora/TModelPin.h"

namespace skemora {

SKEMORA_IMPLEMENT_ABSTRACT_CLASS(TTriState, "TDevModel")
SKEMORA_IMPLEMENT_ABSTRACT_CLASS(TDualMux, "TDevModel")
SKEMORA_IMPLEMENT_ABSTRACT_CLASS(TEncoder, "TDevModel")
SKEMORA_IMPLEMENT_ABSTRACT_CLASS(TMux, "TDevModel")
SKEMORA_IMPLEMENT_ABSTRACT_CLASS(TQuadMux, "TDevModel")

namespace {

// The dual multiplexer's enables and the multiplexer's G are active low (inverted pins); the
// 74126's outputs are tri-state. The 74157's strobe and the 74148's EI are read raw.
constexpr DigitalDeviceRow kSelectorRows[] = {
    {3, "QuadMux", "Multiplexer Quad 1 of 2 ('157)",
     "G AB A1 B1 A2 B2 A3 B3 A4 B4 Y1@o Y2@o Y3@o Y4@o"},
    {12, "Encoder 148", "Priority Encoder 148", "EI 0 1 2 3 4 5 6 7 EO@o GS@o A0@o A1@o A2@o"},
    {13, "Bus Buffer 74126", "Bus Buffer 74126 w/ 3-State Outputs",
     "G1 A1 Y1@ot G2 A2 Y2@ot G3 A3 Y3@ot G4 A4 Y4@ot"},
    {26, "Mux", "Multiplexer", "G@i A B C 0 1 2 3 4 5 6 7 Y@o W@o"},
    {31, "DualMux", "Multiplexer Dual 1 of 4",
     "A B G1'@i 1C0 1C1 1C2 1C3 G2'@i 2C0 2C1 2C2 2C3 1Y@o 2Y@o"},
};

// Three slots per buffer, so buffer n has its enable at 3n, its input at 3n + 1 and its output at
// 3n + 2.
constexpr std::string_view kBufferNames[] = {"G1", "A1", "Y1", "G2", "A2", "Y2",
                                             "G3", "A3", "Y3", "G4", "A4", "Y4"};
constexpr std::string_view kDualMuxNames[] = {"A",   "B",   "G1'", "1C0", "1C1", "1C2", "1C3",
                                              "G2'", "2C0", "2C1", "2C2", "2C3", "1Y",  "2Y"};
constexpr std::string_view kEncoderNames[] = {"EI", "0", "1",  "2",  "3",  "4",  "5",
                                              "6",  "7", "EO", "GS", "A0", "A1", "A2"};
constexpr std::string_view kMuxNames[] = {"G", "A", "B", "C", "Y", "W"};
constexpr std::string_view kMuxD[] = {"D"};
constexpr std::string_view kMuxData[] = {"0", "1", "2",  "3",  "4",  "5",  "6",  "7",
                                         "8", "9", "10", "11", "12", "13", "14", "15"};
// A4 and B4 are in the second list, hence the n < 3 test in TQuadMux::Evaluate.
constexpr std::string_view kQuadMuxInputs[] = {"G", "AB", "A1", "B1", "A2", "B2", "A3", "B3"};
constexpr std::string_view kQuadMuxRest[] = {"A4", "B4", "Y1", "Y2", "Y3", "Y4"};


void ReleaseOutput(TModelPin& pin) {
  pin.outputLevel = -1;
  pin.outputStrength = 1;
}

// The raw levels as a number, first pin bit 0; -1 when one is neither 0 nor 1.
std::int32_t SelectorModelsCode(std::span<TModelPin* const> pins) {
  std::int32_t code = 0;
  for (std::size_t k = 0; k < pins.size(); ++k) {
    if (!Known(pins[k]->logicLevel)) return -1;
    code |= pins[k]->logicLevel << k;
  }
  return code;
}

// A disabled output: released when tri-state, else its inactive level.
void Disable(TModelPin& out) {
  if (out.isTriState)
    ReleaseOutput(out);
  else
    TDevModel::SetOutput(out, 0, 3);
}

}  // namespace

std::span<const DigitalDeviceRow> SelectorDeviceRows() { return kSelectorRows; }

void TTriState::Evaluate(CCktDoc* doc, QPainter*) {
  const NamedPins& pins = FindModelPins(kBufferNames);
  if (!pins.complete) {
    ReportMissingPins(kBusBufferPinsMissing);
    return;
  }
  for (std::size_t n = 0; n < 4; ++n) {
    const std::int32_t enable = ReadInput(*pins[3 * n]);
    const std::int32_t a = pins[3 * n + 1]->logicLevel;
    TModelPin& y = *pins[3 * n + 2];
    // Release is decided before the data is looked at, so an unknown input on a disabled buffer
    // has no effect.
    if (enable == 0) {
      ReleaseOutput(y);
    } else if (enable != 1 || !Known(a)) {
      y.outputLevel = -1;
      y.outputStrength = 3;
    } else {
      SetOutput(y, a, 3);
    }
  }
  UpdateOutputs(doc);
}

void TDualMux::Evaluate(CCktDoc* doc, QPainter*) {
  const NamedPins& pins = FindModelPins(kDualMuxNames);
  if (!pins.complete) {
    ReportMissingPins(kDualMuxPinsMissing);
    return;
  }
  const std::int32_t select = SelectorModelsCode(pins.Slice(0, 2));
  for (std::size_t s = 0; s < 2; ++s) {
    // Each half takes five slots: the enable at 2 + 5s and its four data pins after it. With A = 0
    // and B = 1 the select is 2, and the first half passes slot 5, which is 1C2.
    const std::int32_t enable = ReadInput(*pins[2 + 5 * s]);
    const std::span<TModelPin* const> data = pins.Slice(3 + 5 * s, 4);
    TModelPin& y = *pins[12 + s];
    if (enable == 0) {
      Disable(y);
    } else if (enable != 1 || select == -1) {
      y.outputLevel = -1;
      y.outputStrength = 3;
    } else {
      SetOutput(y, data[static_cast<std::size_t>(select)]->logicLevel, 3);
    }
  }
  UpdateOutputs(doc);
}

void TEncoder::Evaluate(CCktDoc* doc, QPainter*) {
  const NamedPins& pins = FindModelPins(kEncoderNames);
  if (!pins.complete) {
    ReportMissingPins(kEncoder148PinsMissing);
    return;
  }
  TModelPin& ei = *pins[0];
  TModelPin& eo = *pins[9];
  TModelPin& gs = *pins[10];
  const std::span<TModelPin* const> address = pins.Slice(11, 3);
  // The inputs are active low and the loop goes upwards, so the last match stays and the highest
  // number has priority.
  int active = -1, unknown = Known(ei.logicLevel) ? 0 : 1;
  for (int k = 0; k < 8; ++k) {
    const std::int32_t level = pins[1 + static_cast<std::size_t>(k)]->logicLevel;
    if (level == 0)
      active = k;
    else if (level != 1)
      ++unknown;
  }
  std::int32_t eoLevel = 1, gsLevel = 0;
  // EI at 1 disables the encoder whatever the data pins hold, so it is tested before the unknown
  // count. Otherwise a single unknown input makes all five outputs unknown, even if a higher input
  // is low.
  if (ei.logicLevel == 1) {
    for (TModelPin* out : pins.Slice(9, 5)) {
      out->outputLevel = 1;
      out->outputStrength = out->isTriState ? 1 : 3;
    }
  } else if (unknown > 0) {
    for (TModelPin* out : pins.Slice(9, 5)) out->outputLevel = -1, out->outputStrength = 3;
  } else {
    // The address is written plain and then inverted in place, so the loop below must follow
    // WriteBus. Inputs 3 and 5 low give active = 5, binary 101, which goes out as 010. With no
    // input low, 0 goes out as 111, EO is 0 and GS is 1.
    WriteBus(active < 0 ? 0 : active, address);
    if (active < 0) eoLevel = 0, gsLevel = 1;
    eo.outputLevel = eoLevel;
    gs.outputLevel = gsLevel;
    eo.outputStrength = gs.outputStrength = 3;
    for (TModelPin* a : address) {
      a->outputLevel = LogicNot(a->outputLevel);
      a->outputStrength = active < 0 && a->isTriState ? 1 : 3;
    }
  }
  UpdateOutputs(doc);
}

void TMux::Evaluate(CCktDoc* doc, QPainter*) {
  const NamedPins& pins = FindModelPins(kMuxNames);
  // D is optional: its presence turns the eight-input multiplexer into a sixteen-input one, and
  // the list of required data pins grows to match. D is the top select bit, so a select of 3 with
  // D = 1 picks input 11.
  TModelPin* d = FindModelPins(kMuxD)[0];
  const NamedPins& data = FindModelPins(std::span(kMuxData).first(d ? 16 : 8));
  if (!pins.complete || !data.complete) {
    ReportMissingPins(kMuxPinsMissing);
    return;
  }
  TModelPin& y = *pins[4];
  TModelPin& w = *pins[5];
  const std::int32_t enable = ReadInput(*pins[0]);
  std::int32_t select = SelectorModelsCode(pins.Slice(1, 3));
  if (d && select >= 0) select = Known(d->logicLevel) ? select + 8 * d->logicLevel : -1;
  std::int32_t level = 0;
  // The select is judged before the enable, so an unknown select gives -1 even on a disabled part.
  // With a known select, a disabled part that is not released keeps level 0, which puts W at 1.
  if (select == -1 || !Known(enable)) {
    level = -1;
  } else if (enable == 1) {
    level = data[static_cast<std::size_t>(select)]->logicLevel;
  } else if (!d && y.isTriState) {
    ReleaseOutput(y);
    ReleaseOutput(w);
    UpdateOutputs(doc);
    return;
  }
  // With D present only W is driven.
  if (!d) y.outputLevel = level, y.outputStrength = 3;
  w.outputLevel = LogicNot(level);
  w.outputStrength = 3;
  UpdateOutputs(doc);
}

void TQuadMux::Evaluate(CCktDoc* doc, QPainter*) {
  const NamedPins& inputs = FindModelPins(kQuadMuxInputs);
  const NamedPins& rest = FindModelPins(kQuadMuxRest);
  if (!inputs.complete || !rest.complete) {
    ReportMissingPins(kQuadMuxPinsMissing);
    return;
  }
  const std::int32_t strobe = inputs[0]->logicLevel;
  const std::int32_t select = inputs[1]->logicLevel;
  for (std::size_t n = 0; n < 4; ++n) {
    TModelPin& a = n < 3 ? *inputs[2 + 2 * n] : *rest[0];
    TModelPin& b = n < 3 ? *inputs[3 + 2 * n] : *rest[1];
    TModelPin& y = *rest[2 + n];
    // The strobe is active low, so 1 disables the output before the select is looked at.
    if (strobe == 1) {
      Disable(y);
    } else if (strobe != 0 || !Known(select)) {
      y.outputLevel = -1;
      y.outputStrength = 3;
    } else {
      SetOutput(y, (select == 1 ? b : a).logicLevel, 3);
    }
  }
  UpdateOutputs(doc);
}

}  // namespace skemora
