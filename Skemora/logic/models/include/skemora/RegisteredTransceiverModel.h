#pragma once
// The 74646 octal bus transceiver and register, TXCeiver646 (G Dir CBA SBA CAB SAB, A1..A8
// B1..B8): G low enables; Dir 1 drives B from A, Dir 0 A from B, the other side released. The
// rising CAB stores the A side in the A-to-B register and the rising CBA the B side in the
// B-to-A register; SAB (SBA) at 1 shows the register instead of the live side. G high isolates
// both sides; an unknown G leaves them undriven at -1; an unknown Dir or select leaves a pair as
// it was.
#include <array>
#include <cstdint>
#include <span>

#include "skemora/DigitalDeviceTable.h"
#include "skemora/TDynDevModel.h"

namespace skemora {

class TXCeiver646 : public TDynDevModel {
  SKEMORA_DECLARE_CLASS(TXCeiver646)

 public:
  CElementInList* Clone() const override { return new TXCeiver646(*this); }
  void Evaluate(CCktDoc* doc, QPainter* dc) override;
  // The clocked base's reset; the six times at rest, the registers the sides' current levels.
  void Reset(CCktDoc* doc, QPainter* dc, bool noQueue) override;

  std::array<std::int32_t, 8> registerAB{-1, -1, -1, -1, -1, -1, -1, -1};
  std::array<std::int32_t, 8> registerBA{-1, -1, -1, -1, -1, -1, -1, -1};
  // CAB's (index 0) and CBA's last edge, data change and clock change.
  std::int64_t clockEdge[2] = {kTimingRestTicks, kTimingRestTicks};
  std::int64_t dataChange[2] = {kTimingRestTicks, kTimingRestTicks};
  std::int64_t clockChange[2] = {kTimingRestTicks, kTimingRestTicks};
};

// Its row in the device table.
std::span<const DigitalDeviceRow> RegisteredTransceiverDeviceRows();

}  // namespace skemora
