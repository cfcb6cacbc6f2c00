#pragma once
// Synchronous up/down counters with separate count clocks, the 74192 (decade) and 74193
// (binary): (Clr Up Down Load A B C D, CO BO QA QB QC QD). Clr 1 clears; Load 0 (or unknown)
// copies A..D at once; otherwise a rising Up with Down high counts up and a rising Down with
// Up high counts down, wrapping. CO goes low at the top count while Up is low, BO at 0 while
// Down is low. Unknown Up, Down or Clr, or a violation forced to conflict, make QA..QD
// unknown. A missing pin is reported once per run and no output is touched.
#include <cstdint>
#include <span>

#include "skemora/DigitalDeviceTable.h"
#include "skemora/TDynDevModel.h"

namespace skemora {

class TUpDownCounter : public TDynDevModel {
 public:
  // The clocked base's reset; the six times -4000.
  void Reset(CCktDoc* doc, QPainter* dc, bool noQueue) override;

  // Up clock (index 0) and down clock: last edge, data change, clock change.
  std::int64_t clockEdge[2] = {-4000, -4000};
  std::int64_t dataChange[2] = {-4000, -4000};
  std::int64_t clockChange[2] = {-4000, -4000};

 protected:
  void Count(CCktDoc* doc, std::int32_t top, const char* missing);
};

class T74192 : public TUpDownCounter {
  SKEMORA_DECLARE_CLASS(T74192)

 public:
  CElementInList* Clone() const override { return new T74192(*this); }
  void Evaluate(CCktDoc* doc, QPainter*) override {
    Count(doc, 9, "One or more pins on Counter 192 are not defined.");
  }
};

class T74193 : public TUpDownCounter {
  SKEMORA_DECLARE_CLASS(T74193)

 public:
  CElementInList* Clone() const override { return new T74193(*this); }
  void Evaluate(CCktDoc* doc, QPainter*) override {
    Count(doc, 15, "One or more pins on Counter 193 are not defined.");
  }
};

// The rows of the two in the device table.
std::span<const DigitalDeviceRow> UpDownCounterDeviceRows();

}  // namespace skemora
