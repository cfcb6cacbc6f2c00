#pragma once
// Shift registers and a frequency divider on the clocked base.
//   T7491    (Clk B A, QH QH') eight stages shifting A AND B in on the rising Clk; QH shows the
//            last stage, QH' its complement.
//   TUnivReg (Clr S0 S1 Clk SRSer A..D [E..H] SlSer, QA..QD [QE..QH]) the 74194, four bits or
//            eight when QE..QH exist: on the rising Clk mode S0 + 2 S1 loads (3), shifts right
//            from SRSer (1), left from SlSer (2) or holds (0); Clr 0 clears at once.
//   T7456    (Clr ClkA ClkB, QA QB QC) falling ClkA divided by 5 (QA 1 at count 4), falling
//            ClkB by 10 (QB 1 at count 9, QC 1 during counts 5 to 9); Clr 1 clears both.
// Unknown clocks and violations forced to conflict make the outputs unknown after the run's
// reset. A missing pin is reported once per run and no output is touched.
#include <array>
#include <cstdint>
#include <span>

#include "skemora/DigitalDeviceTable.h"
#include "skemora/TDynDevModel.h"

namespace skemora {

class T7491 : public TDynDevModel {
  SKEMORA_DECLARE_CLASS(T7491)

 public:
  CElementInList* Clone() const override { return new T7491(*this); }
  void Evaluate(CCktDoc* doc, QPainter* dc) override;
  // The clocked base's reset; every stage takes QH's current level.
  void Reset(CCktDoc* doc, QPainter* dc, bool noQueue) override;

  // Stage 0 takes the serial input, stage 7 drives QH.
  std::array<std::int32_t, 8> stages{-1, -1, -1, -1, -1, -1, -1, -1};
};

class TUnivReg : public TDynDevModel {
  SKEMORA_DECLARE_CLASS(TUnivReg)

 public:
  CElementInList* Clone() const override { return new TUnivReg(*this); }
  void Evaluate(CCktDoc* doc, QPainter* dc) override;
};

class T7456 : public TDynDevModel {
  SKEMORA_DECLARE_CLASS(T7456)

 public:
  CElementInList* Clone() const override { return new T7456(*this); }
  void Evaluate(CCktDoc* doc, QPainter* dc) override;
  // The clocked base's reset; both counts 0.
  void Reset(CCktDoc* doc, QPainter* dc, bool noQueue) override;

  std::int32_t countA = 0;
  std::int32_t countB = 0;
};

// The rows of the three in the device table.
std::span<const DigitalDeviceRow> ShiftDividerDeviceRows();

}  // namespace skemora
