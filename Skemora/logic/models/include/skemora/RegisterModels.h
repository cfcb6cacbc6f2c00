#pragma once
// Multi-bit storage on the clocked base. Bits are numbered from 1 and found by name as far as
// the names run on ("D1", "D2", ...); per-bit state is sized to the bits found.
//   TDFF4    74175, 74174: R (through its inversion) clears every Q; else a rising clock loads
//            each D. A bit whose data broke the setup or hold time, or an unknown clock, goes
//            -1 after the run's start under the conflict option.
//   T7475    two pairs of latches, each pair open while its enable (C1C2, C3C4) is 1; Q'
//            outputs the complements. T7477 the same without them.
//   TDLat3S  74373: latches open while Clk is 1; the outputs driven while En is 1, released
//            (high impedance) while it is 0.
//   TDFF3S   74374: as TDLat3S, loading on Clk's rising edge.
//   T468DFF  74377, 74378, 74379: a rising Clk loads while En is 1; "Qprime" outputs the
//            complements.
#include <cstdint>
#include <vector>

#include "skemora/TDynDevModel.h"

namespace skemora {

class TDFF4 : public TDynDevModel {
  SKEMORA_DECLARE_CLASS(TDFF4)

 public:
  CElementInList* Clone() const override { return new TDFF4(*this); }
  void Evaluate(CCktDoc* doc, QPainter* dc) override;
  void Reset(CCktDoc* doc, QPainter* dc, bool noQueue) override;

  // Each bit's last data change; -4000 after a reset.
  std::vector<std::int64_t> bitDataChange;
};

class T7475 : public TDynDevModel {
  SKEMORA_DECLARE_CLASS(T7475)

 public:
  CElementInList* Clone() const override { return new T7475(*this); }
  void Evaluate(CCktDoc* doc, QPainter* dc) override;
  void Reset(CCktDoc* doc, QPainter* dc, bool noQueue) override;

  // Per pair (latches 1-2, 3-4): the last enable change, closing edge and data change.
  std::int64_t enableChange[2] = {kTimingRestTicks, kTimingRestTicks};
  std::int64_t closingEdge[2] = {kTimingRestTicks, kTimingRestTicks};
  std::int64_t dataChange[2] = {kTimingRestTicks, kTimingRestTicks};

 protected:
  virtual bool HasComplements() const { return true; }
};

class T7477 : public T7475 {
  SKEMORA_DECLARE_CLASS(T7477)

 public:
  CElementInList* Clone() const override { return new T7477(*this); }

 protected:
  bool HasComplements() const override { return false; }
};

class TDLat3S : public TDynDevModel {
  SKEMORA_DECLARE_CLASS(TDLat3S)

 public:
  CElementInList* Clone() const override { return new TDLat3S(*this); }
  void Evaluate(CCktDoc* doc, QPainter* dc) override;
  // The latched levels take the outputs' current levels, the data change times -4000.
  void Reset(CCktDoc* doc, QPainter* dc, bool noQueue) override;

  std::vector<std::int32_t> latched;
  std::vector<std::int64_t> bitDataChange;

 protected:
  virtual bool EdgeTriggered() const { return false; }
};

class TDFF3S : public TDLat3S {
  SKEMORA_DECLARE_CLASS(TDFF3S)

 public:
  CElementInList* Clone() const override { return new TDFF3S(*this); }

 protected:
  bool EdgeTriggered() const override { return true; }
};

class T468DFF : public TDynDevModel {
  SKEMORA_DECLARE_CLASS(T468DFF)

 public:
  CElementInList* Clone() const override { return new T468DFF(*this); }
  void Evaluate(CCktDoc* doc, QPainter* dc) override;
  void Reset(CCktDoc* doc, QPainter* dc, bool noQueue) override;

  std::vector<std::int64_t> bitDataChange;
};

}  // namespace skemora
