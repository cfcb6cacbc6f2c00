#pragma once
// Ripple counters of two sections, each counting on its own falling clock: section A is QA
// (CKA, divide by 2), section B is QB QC QD (CKB, QB least significant).
//   T7490 (R01 R02 R91 R92 CKA CKB, QA..QD) section B divides by 5; R91 and R92 at 1 set 9,
//         else R01 and R02 at 1 clear.
//   T7492 (R01 R02 CKA CKB, QA..QD) section B divides by 6 as 0 1 2 4 5 6.
//   T7493 (R01 R02 CKA CKB, QA..QD) section B divides by 8.
// A count advances only while the four outputs' wires read 0 or 1. An unknown clock, or a
// violation with "Set Outputs to Conflict Value after Violation", makes its section unknown.
#include <cstdint>
#include <span>

#include "skemora/DigitalDeviceTable.h"
#include "skemora/TDynDevModel.h"

namespace skemora {

// Two clocks' timing times: CKA's (index 0) and CKB's last edge, data change and clock change,
// and their reset (also the 74176's and 74177's).
class TRippleCounter : public TDynDevModel {
 public:
  // The clocked base's reset; the last-edge and data-change times -4000, the clock-change
  // times at rest.
  void Reset(CCktDoc* doc, QPainter* dc, bool noQueue) override;

  std::int64_t clockEdge[2] = {kTimingRestTicks, kTimingRestTicks};
  std::int64_t dataChange[2] = {kTimingRestTicks, kTimingRestTicks};
  std::int64_t clockChange[2] = {kTimingRestTicks, kTimingRestTicks};

 protected:
  enum class Divider { kFive, kSix, kEight };
  // pins: the reset inputs, CKA, CKB, QA..QD; nines: whether R91 and R92 lead the list.
  void Count(CCktDoc* doc, const NamedPins& pins, bool nines, Divider divider);
};

class T7490 : public TRippleCounter {
  SKEMORA_DECLARE_CLASS(T7490)

 public:
  CElementInList* Clone() const override { return new T7490(*this); }
  void Evaluate(CCktDoc* doc, QPainter* dc) override;
};

class T7492 : public TRippleCounter {
  SKEMORA_DECLARE_CLASS(T7492)

 public:
  CElementInList* Clone() const override { return new T7492(*this); }
  void Evaluate(CCktDoc* doc, QPainter* dc) override;
};

class T7493 : public TRippleCounter {
  SKEMORA_DECLARE_CLASS(T7493)

 public:
  CElementInList* Clone() const override { return new T7493(*this); }
  void Evaluate(CCktDoc* doc, QPainter* dc) override;
};

// The rows of the three in the device table.
std::span<const DigitalDeviceRow> RippleCounterDeviceRows();

}  // namespace skemora
