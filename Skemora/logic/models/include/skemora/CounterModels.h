#pragma once
// Clocked counters and JK flip-flops of the 74 series. Inputs are raw levels unless read
// "asserted" (through the pin's inversion, so 1 is active whatever the pin's polarity).
//   TCounter160..163 (CLR LOAD ENT ENP CK A B C D, CARRY QA QB QC QD) synchronous counters
//       counting on the rising CK with ENT and ENP asserted, loading A..D with LOAD asserted;
//       decade (160, 162) or binary (161, 163); CLR clears at once (160, 161) or at the edge
//       (162, 163). CARRY is 1 while ENT is asserted at the terminal count. They keep their
//       pending outputs, taken from the pins at the reset.
//   TUpDown  (LOAD UD ENT ENP CK A B C D, CARRY QA..QD) the 74169: up with UD 1, down with 0;
//       CARRY active low at the end of the count.
//   T393     (CK CLR, CT0..CT3) one 4-bit ripple counter counting on the falling CK.
//   T7473    (J Ck K R, Q Q') JK flip-flop on the falling clock, R 0 clears.
//   T74113   (S J Clk K, Q Q') JK flip-flop on the falling clock, S 0 presets.
//   TJKFFLS  (Clk [R] [S] J K, Q Q', and a second [S2] [J2] [K2] [Q2] [Q2']) one or two JK
//       flip-flops sharing clock and clear; S and R both 0 drive Q and Q' 1.
//   T7497    (A B C D Clock Casc "INH IN" ST CLEAR Set, Out Out' "INH OUT" 15) the rate
//       multiplier reduced to four rate inputs: Out pulses at rate/15 of the falling Clock
//       edges (a single-precision accumulator of steps of 1/15), "15" marks the last of each
//       sixteen edges; any unknown input makes the four outputs -1.
// An unknown clock or control makes the outputs unknown, but not at the instant of the run's
// reset. A missing pin is reported once per run and no output is touched.
#include <cstdint>
#include <span>
#include <string_view>

#include "skemora/DigitalDeviceTable.h"
#include "skemora/TDynDevModel.h"

namespace skemora {

// The four synchronous counters' shared algorithm (no class record of its own).
class TSyncCounter : public TDynDevModel {
 public:
  void Reset(CCktDoc* doc, QPainter* dc, bool noQueue) override;

  // Pending level and strength of CARRY, QA, QB, QC, QD.
  std::int32_t pendingLevel[5] = {-1, -1, -1, -1, -1};
  std::int32_t pendingStrength[5] = {0, 0, 0, 0, 0};

 protected:
  void Count(CCktDoc* doc, std::int32_t terminal, bool synchronousClear, std::string_view missing);
};

class TCounter160 : public TSyncCounter {
  SKEMORA_DECLARE_CLASS(TCounter160)

 public:
  CElementInList* Clone() const override { return new TCounter160(*this); }
  void Evaluate(CCktDoc* doc, QPainter* dc) override;
};

class TCounter161 : public TSyncCounter {
  SKEMORA_DECLARE_CLASS(TCounter161)

 public:
  CElementInList* Clone() const override { return new TCounter161(*this); }
  void Evaluate(CCktDoc* doc, QPainter* dc) override;
};

class TCounter162 : public TSyncCounter {
  SKEMORA_DECLARE_CLASS(TCounter162)

 public:
  CElementInList* Clone() const override { return new TCounter162(*this); }
  void Evaluate(CCktDoc* doc, QPainter* dc) override;
};

class TCounter163 : public TSyncCounter {
  SKEMORA_DECLARE_CLASS(TCounter163)

 public:
  CElementInList* Clone() const override { return new TCounter163(*this); }
  void Evaluate(CCktDoc* doc, QPainter* dc) override;
};

class TUpDown : public TDynDevModel {
  SKEMORA_DECLARE_CLASS(TUpDown)

 public:
  CElementInList* Clone() const override { return new TUpDown(*this); }
  void Evaluate(CCktDoc* doc, QPainter* dc) override;
};

class T393 : public TDynDevModel {
  SKEMORA_DECLARE_CLASS(T393)

 public:
  CElementInList* Clone() const override { return new T393(*this); }
  void Evaluate(CCktDoc* doc, QPainter* dc) override;
};

class T7473 : public TDynDevModel {
  SKEMORA_DECLARE_CLASS(T7473)

 public:
  CElementInList* Clone() const override { return new T7473(*this); }
  void Evaluate(CCktDoc* doc, QPainter* dc) override;
};

class T74113 : public TDynDevModel {
  SKEMORA_DECLARE_CLASS(T74113)

 public:
  CElementInList* Clone() const override { return new T74113(*this); }
  void Evaluate(CCktDoc* doc, QPainter* dc) override;
};

class TJKFFLS : public TDynDevModel {
  SKEMORA_DECLARE_CLASS(TJKFFLS)

 public:
  CElementInList* Clone() const override { return new TJKFFLS(*this); }
  void Evaluate(CCktDoc* doc, QPainter* dc) override;
};

class T7497 : public TDynDevModel {
  SKEMORA_DECLARE_CLASS(T7497)

 public:
  CElementInList* Clone() const override { return new T7497(*this); }
  void Evaluate(CCktDoc* doc, QPainter* dc) override;
  // The clocked base's reset, the times of the last edge and data change 400 ns back, the
  // accumulator at one half, the phase before the first edge.
  void Reset(CCktDoc* doc, QPainter* dc, bool noQueue) override;

  bool pulse = false;
  std::int32_t rate = 0;
  std::int32_t wholePart = 0;
  std::int32_t phase = -1;
  std::int32_t outputLevel = 0;
  float accumulator = 0.5f;
};

// The rows of the nine in the device table.
std::span<const DigitalDeviceRow> CounterDeviceRows();
// The 7497's entry (its pin names hold blanks, which a row's pin text cannot).
DigitalDeviceEntry RateMultiplierEntry();

}  // namespace skemora
