/*
 * Drives the outputs of octal bus parts from their enables and data pins. The transceiver needs
 * its full pin set and picks one side as source for the other, while the buffers walk through A
 * and Y pairs for as long as the pins exist. Enables are first reduced to 0, 1 or -1, so that an
 * undefined enable is one case to test. UpdateOutputs comes last, after the pin levels and
 * strengths are written.
 */
#include "skemora/BusBufferModels.h"

#include <cstdint>
#include <string_view>

#include "skemora/LogicLevels.h"
#include "skemora/TModelPin.h"

namespace skemora {

SKEMORA_IMPLEMENT_ABSTRACT_CLASS(TXCeiverNI, "TDevModel")
SKEMORA_IMPLEMENT_ABSTRACT_CLASS(TQV3Sx8, "TDevModel")
SKEMORA_IMPLEMENT_ABSTRACT_CLASS(TQV541, "TDevModel")

namespace {

// The 74245's G and the 74244's enables are active low on the part; the 74541's enables are
// read active low by the model itself.
constexpr DigitalDeviceRow kBusRows[] = {
    {33, "Transceiver 245", "Octal Bus Transceiver 245",
     "G@i Dir A1@b A2@b A3@b A4@b A5@b A6@b A7@b A8@b B1@b B2@b B3@b B4@b B5@b B6@b B7@b B8@b"},
    {35, "Buffer/Driver 244", "Octal Buffer and Line Driver 244",
     "1G@i 1A1 1A2 1A3 1A4 2G@i 2A1 2A2 2A3 2A4 1Y1@ot 1Y2@ot 1Y3@ot 1Y4@ot 2Y1@ot 2Y2@ot 2Y3@ot "
     "2Y4@ot"},
    {38, "Comparator 541", "Comparator 8-bit 541",
     "G1 G2 A1 A2 A3 A4 A5 A6 A7 A8 Y1@o Y2@o Y3@o Y4@o Y5@o Y6@o Y7@o Y8@o"},
};

// Evaluate relies on A1 to A8 at positions 2 to 9 and B1 to B8 at 10 to 17, so that bit k of both
// sides is found at 2 + k and 10 + k.
constexpr std::string_view k245Names[] = {"G",  "Dir", "A1", "A2", "A3", "A4", "A5", "A6", "A7",
                                          "A8", "B1",  "B2", "B3", "B4", "B5", "B6", "B7", "B8"};
// Enable, then up to eight A and Y pairs.
constexpr std::string_view k244Section1[] = {"1G",  "1A1", "1Y1", "1A2", "1Y2", "1A3",
                                             "1Y3", "1A4", "1Y4", "1A5", "1Y5", "1A6",
                                             "1Y6", "1A7", "1Y7", "1A8", "1Y8"};
constexpr std::string_view k244Section2[] = {"2G",  "2A1", "2Y1", "2A2", "2Y2", "2A3",
                                             "2Y3", "2A4", "2Y4", "2A5", "2Y5", "2A6",
                                             "2Y6", "2A7", "2Y7", "2A8", "2Y8"};
constexpr std::string_view k541Names[] = {"G1", "A1", "Y1", "A2", "Y2", "A3", "Y3", "A4", "Y4",
                                          "A5", "Y5", "A6", "Y6", "A7", "Y7", "A8", "Y8", "G2"};

// Folds every level other than 0 and 1 into -1, so callers need a single comparison for unknown.
std::int32_t Defined(std::int32_t level) { return level == 0 || level == 1 ? level : -1; }

// The A and Y pairs from 1 upward while both pins of the next pair exist.
template <class F>
void EachPair(const NamedPins& pins, std::size_t first, F&& f) {
  // A missing pin ends the walk, so a gap hides the pairs after it. The 244 row has four pairs in
  // a section, and the walk stops at 1A5.
  for (std::size_t k = first; k + 1 < pins.pins.size() && pins[k] && pins[k + 1]; k += 2)
    f(*pins[k], *pins[k + 1]);
}

void Buffer244(const NamedPins& pins) {
  // A section without its enable pin is skipped without a report, so a part may have just one
  // section.
  if (!pins[0]) return;
  // The enable pin is inverted, so e is 1 when the section is enabled.
  const std::int32_t e = Defined(TDevModel::ReadInput(*pins[0]));
  EachPair(pins, 1, [e](TModelPin& a, TModelPin& y) {
    a.outputStrength = 1;
    // This strength stands when e is 0 or -1; an enabled section gets 3 through SetOutput instead.
    y.outputStrength = y.isTriState ? 1 : 3;
    if (e == -1)
      y.outputLevel = -1;
    else if (e == 1)
      TDevModel::SetOutput(y, a.logicLevel, 3);
    else
      y.outputLevel = 0;
  });
}

}  // namespace

std::span<const DigitalDeviceRow> BusBufferDeviceRows() { return kBusRows; }

void TXCeiverNI::Evaluate(CCktDoc* doc, QPainter*) {
  const NamedPins& pins = FindModelPins(k245Names);
  if (!pins.complete) {
    ReportMissingPins("One or more pins on Transceiver 245 are not defined.");
    return;
  }
  const std::int32_t g = Defined(ReadInput(*pins[0]));
  const std::int32_t dir = Defined(ReadInput(*pins[1]));
  for (std::size_t k = 0; k < 8; ++k) {
    TModelPin& a = *pins[2 + k];
    TModelPin& b = *pins[10 + k];
    // An undefined control leaves the driving side open, so both sides become unknown at strength
    // 0. A known disable uses strength 1 instead.
    if (g == -1 || dir == -1) {
      SetOutput(a, -1, 0);
      SetOutput(b, -1, 0);
    } else if (g == 0) {
      SetOutput(a, -1, 1);
      SetOutput(b, -1, 1);
    } else {
      TModelPin& from = dir == 1 ? b : a;
      TModelPin& to = dir == 1 ? a : b;
      SetOutputLevel(to, from.logicLevel);
      // A receiving pin that is not tri-state puts out a 1 at strength 1 only; a 0 or an unknown
      // level goes out at 3, as do all levels of a tri-state pin.
      to.outputStrength = to.isTriState || to.outputLevel != 1 ? 3 : 1;
      from.outputStrength = 1;
    }
  }
  UpdateOutputs(doc);
}

void TQV3Sx8::Evaluate(CCktDoc* doc, QPainter*) {
  Buffer244(FindModelPins(k244Section1));
  Buffer244(FindModelPins(k244Section2));
  UpdateOutputs(doc);
}

void TQV541::Evaluate(CCktDoc* doc, QPainter*) {
  const NamedPins& pins = FindModelPins(k541Names);
  // Just the two enables are required here. Missing data pins shorten the walk through the pairs
  // and are not reported.
  if (!pins[0] || !pins[17]) {
    ReportMissingPins("One or more pins on Comparator 541 are not defined.");
    return;
  }
  const std::int32_t g1 = Defined(LogicNot(pins[0]->logicLevel));
  const std::int32_t g2 = Defined(LogicNot(pins[17]->logicLevel));
  // Both enables must be active: 1 * 1 gives 1, a single 0 gives 0. The test for -1 comes first
  // because -1 * -1 would also give 1.
  const std::int32_t en = g1 == -1 || g2 == -1 ? -1 : g1 * g2;
  // The pairs end at G2, the table's last name.
  const NamedPins pairs{{pins.pins.begin(), pins.pins.end() - 1}, false};
  EachPair(pairs, 1, [en](TModelPin& a, TModelPin& y) {
    a.outputStrength = 1;
    if (en == 1)
      SetOutput(y, a.logicLevel, 3);
    else
      SetOutput(y, -1, 1);
  });
  UpdateOutputs(doc);
}

}  // namespace skemora
