#pragma once
// Clocked storage devices of the 74 series: an octal register, quad JK flip-flops, a
// multiplexer with storage, presettable ripple counters, a shift register, an octal storage
// register and an addressable latch. "Raw" is a pin's input level, "asserted" its level through
// its inversion. Unknown clocks and violations forced to conflict make outputs unknown after
// the run's reset.
//   TDFF8    (Clk En Clr, D1.. Q1..) octal register: stores D on the rising Clk (0 with Clr 0);
//            En 1 shows the bits, En 0 floats the outputs; a Q without its D keeps its level.
//   TJKFF276 (R S, Jn Clkn Kn Qn for 1..4) JK flip-flops on falling clocks, R 0 clears, S 0 sets.
//   TMux298  (WS Clk A1 A2 .. D1 D2, QA..QD) stores word 1 (WS 0) or word 2 at the clock's edge.
//   T176/T177 (Load Clr Clk1 A Clk2 B C D, QA..QD) divide-by-2 on Clk1 and by 5 (176) or 8
//            (177) on Clk2, both falling; Load and Clr act at once.
//   T164     (Clr Clk A B, Q1..Q8) shifts A and B into Q1 on the rising Clk.
//   T396     (G Clk, Dd 1Qd 2Qd for 1..4) on the rising Clk 1Q moves to 2Q and D into 1Q.
//   T259     (Clr S0 S1 S2 G D, Q0..Q7) addressable latch, demultiplexer with Clr asserted.
// A missing pin is reported once per run and no output is touched.
#include <cstdint>
#include <span>
#include <vector>

#include "skemora/DigitalDeviceTable.h"
#include "skemora/RippleCounterModels.h"
#include "skemora/TDynDevModel.h"

namespace skemora {

class TDFF8 : public TDynDevModel {
  SKEMORA_DECLARE_CLASS(TDFF8)

 public:
  CElementInList* Clone() const override { return new TDFF8(*this); }
  void Evaluate(CCktDoc* doc, QPainter* dc) override;
  void Reset(CCktDoc* doc, QPainter* dc, bool noQueue) override;

  // One per bit (the outputs found), the stored level and the last change of its data input.
  std::vector<std::int32_t> bits;
  std::vector<std::int64_t> bitDataChange;
};

class TJKFF276 : public TDynDevModel {
  SKEMORA_DECLARE_CLASS(TJKFF276)

 public:
  CElementInList* Clone() const override { return new TJKFF276(*this); }
  void Evaluate(CCktDoc* doc, QPainter* dc) override;
};

class TMux298 : public TDynDevModel {
  SKEMORA_DECLARE_CLASS(TMux298)

 public:
  CElementInList* Clone() const override { return new TMux298(*this); }
  void Evaluate(CCktDoc* doc, QPainter* dc) override;
};

// The 74176 and 74177's shared algorithm (no class record of its own); Clk1's and Clk2's times
// and their reset are the ripple counters'.
class TPresetCounter : public TRippleCounter {
 protected:
  void Count(CCktDoc* doc, bool decade);
};

class T176 : public TPresetCounter {
  SKEMORA_DECLARE_CLASS(T176)

 public:
  CElementInList* Clone() const override { return new T176(*this); }
  void Evaluate(CCktDoc* doc, QPainter*) override { Count(doc, true); }
};

class T177 : public TPresetCounter {
  SKEMORA_DECLARE_CLASS(T177)

 public:
  CElementInList* Clone() const override { return new T177(*this); }
  void Evaluate(CCktDoc* doc, QPainter*) override { Count(doc, false); }
};

class T164 : public TDynDevModel {
  SKEMORA_DECLARE_CLASS(T164)

 public:
  CElementInList* Clone() const override { return new T164(*this); }
  void Evaluate(CCktDoc* doc, QPainter* dc) override;
};

class T396 : public TDynDevModel {
  SKEMORA_DECLARE_CLASS(T396)

 public:
  CElementInList* Clone() const override { return new T396(*this); }
  void Evaluate(CCktDoc* doc, QPainter* dc) override;
};

class T259 : public TDynDevModel {
  SKEMORA_DECLARE_CLASS(T259)

 public:
  CElementInList* Clone() const override { return new T259(*this); }
  void Evaluate(CCktDoc* doc, QPainter* dc) override;
  // The base's; its times at rest once more.
  void Reset(CCktDoc* doc, QPainter* dc, bool noQueue) override;
};

// The rows of the eight in the device table.
std::span<const DigitalDeviceRow> StorageDeviceRows();

}  // namespace skemora
