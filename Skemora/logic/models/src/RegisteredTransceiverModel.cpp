/*
 * Simulates an eight-bit two-way bus transceiver with one register per direction. Dir selects the
 * source side, and with it the clock, the select input and the register in use; the other register
 * holds its contents. An evaluation checks timing, loads the register, then drives the target side
 * with live or stored data, in that order, so a level clocked in appears in the same pass.
 */
#include "skemora/RegisteredTransceiverModel.h"

#include <string_view>

#include "skemora/LogicLevels.h"
#include "skemora/PinEdges.h"
#include "skemora/TModelPin.h"

namespace skemora {

SKEMORA_IMPLEMENT_ABSTRACT_CLASS(TXCeiver646, "TDynDevModel")

namespace {

// G is active low through the model itself.
constexpr DigitalDeviceRow k646Rows[] = {
    {41, "Register 646", "Octal Bus Transceiver and Register 646",
     "G Dir CBA@d SBA CAB@d SAB A1@b A2@b A3@b A4@b A5@b A6@b A7@b A8@b B1@b B2@b B3@b B4@b "
     "B5@b B6@b B7@b B8@b"},
};

// The code below indexes by position: 0 to 5 are the controls, 6 to 13 are A1 to A8 and 14 to 21
// are B1 to B8. Reordering the names means changing those offsets too.
constexpr std::string_view kNames[] = {"G",  "Dir", "CBA", "SBA", "CAB", "SAB", "A1", "A2",
                                       "A3", "A4",  "A5",  "A6",  "A7",  "A8",  "B1", "B2",
                                       "B3", "B4",  "B5",  "B6",  "B7",  "B8"};


}  // namespace

std::span<const DigitalDeviceRow> RegisteredTransceiverDeviceRows() { return k646Rows; }

void TXCeiver646::Reset(CCktDoc* doc, QPainter* dc, bool noQueue) {
  TDynDevModel::Reset(doc, dc, noQueue);
  // Index 0 belongs to A to B with CAB, index 1 to B to A with CBA.
  for (int c = 0; c < 2; ++c) clockEdge[c] = dataChange[c] = clockChange[c] = kTimingRestTicks;
  const NamedPins& pins = FindModelPins(kNames);
  for (std::size_t k = 0; k < 8; ++k) {
    // Registers start from the present pin levels, or -1 where a pin was not found, since Reset
    // does not require a complete set.
    registerAB[k] = pins[6 + k] ? pins[6 + k]->currentLevel : -1;
    registerBA[k] = pins[14 + k] ? pins[14 + k]->currentLevel : -1;
  }
}

void TXCeiver646::Evaluate(CCktDoc* doc, QPainter*) {
  const NamedPins& pins = FindModelPins(kNames);
  if (!pins.complete) {
    ReportMissingPins("One or more pins on Register 646 are not defined.");
    return;
  }
  const TModelPin& g = *pins[0];
  const TModelPin& dirPin = *pins[1];
  const TModelPin& cba = *pins[2];
  const TModelPin& sba = *pins[3];
  const TModelPin& cab = *pins[4];
  const TModelPin& sab = *pins[5];
  // G at 0 gives en 1, which enables the outputs.
  const std::int32_t en = LogicNot(g.logicLevel);
  const std::int32_t dir = dirPin.logicLevel;
  const std::int64_t now = Now(doc);
  bool violation = false;
  bool edge = false;
  // With Dir neither 0 nor 1 no clock is examined, both registers hold, and an enabled device
  // leaves its outputs as they were.
  if (dir == 1) {
    const TimingCheck check = CheckTimingListed(cab, false, clockEdge[0], now, dataChange[0],
                                                clockChange[0], &g, &dirPin, &sab);
    violation = ConflictAfter(check);
    edge = Rose(cab);
    if (edge) clockEdge[0] = now;
  } else if (dir == 0) {
    const TimingCheck check = CheckTimingListed(cba, false, clockEdge[1], now, dataChange[1],
                                                clockChange[1], &g, &dirPin, &sba);
    violation = ConflictAfter(check);
    edge = Rose(cba);
    if (edge) clockEdge[1] = now;
  }
  for (std::size_t k = 0; k < 8; ++k) {
    TModelPin& a = *pins[6 + k];
    TModelPin& b = *pins[14 + k];
    if (dir == 1) {
      // One check covers the whole byte, so a violation sets all eight stored bits to -1, even on
      // a valid edge. Loading comes before the enable test and therefore also works with the
      // outputs off.
      if (violation)
        registerAB[k] = -1;
      else if (edge)
        registerAB[k] = a.logicLevel;
    } else if (dir == 0) {
      if (violation)
        registerBA[k] = -1;
      else if (edge)
        registerBA[k] = b.logicLevel;
    }
    if (en != 0 && en != 1) {
      SetOutput(a, -1, 0);
      SetOutput(b, -1, 0);
    } else if (en == 0) {
      SetOutput(a, -1, 1);
      SetOutput(b, -1, 1);
    } else if (dir == 0 || dir == 1) {
      const std::int32_t select = dir == 1 ? sab.logicLevel : sba.logicLevel;
      TModelPin& to = dir == 1 ? b : a;
      TModelPin& from = dir == 1 ? a : b;
      const std::int32_t stored = dir == 1 ? registerAB[k] : registerBA[k];
      // Select 0 passes the live source level, 1 the stored one: with Dir 1, SAB 1, A1 at 0 and a
      // stored 1, B1 gets 1. The source pin drops to strength 1 so that the device does not drive
      // its own input. A select of neither value changes nothing.
      if (select == 0 || select == 1) {
        SetOutputLevel(to, select == 0 ? from.logicLevel : stored);
        to.outputStrength = 3;
        from.outputLevel = -1;
        from.outputStrength = 1;
      }
    }
  }
  // Runs for either direction, so the change time of B is current when Dir later switches to 0,
  // although the CBA check was skipped until then. It follows the checks, which were given the
  // earlier time.
  for (std::size_t k = 0; k < 8; ++k) {
    TModelPin& b = *pins[14 + k];
    if (b.logicLevel != b.previousInputLevel) {
      dataChange[1] = now;
      b.previousInputLevel = b.logicLevel;
    }
  }
  LatchInputs();
  UpdateOutputs(doc);
}

}  // namespace skemora
