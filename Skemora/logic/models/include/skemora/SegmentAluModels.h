#pragma once
// BCD decoders, seven-segment decoders, the 74181 ALU, the 74182 carry generator and the
// 74280 parity generator: combinational models that recompute every output at each
// evaluation.
//   T7441   (A B C D, 0..9) code k drives "k" 0 (codes 10..15 also select 0..5), all strong.
//   T7445   the same for codes 0..9 with open-collector outputs; others released.
//   T7447, T7448, T74247 (EnA EnB EnC In1 In2 In4 In8, a..g) active-low, active-high and
//           tailed active-high segment decoders with lamp test (EnC) and ripple blanking
//           (EnB in, EnA out and in).
//   T7449   (BI A B C D, aOut..gOut) open-collector segment decoder.
//   T181    4-bit ALU on the active-low function table; T182 carry look-ahead; T280 parity.
// A missing pin is reported once per run; the outputs then stay as they were.
#include <cstdint>
#include <span>

#include "skemora/DigitalDeviceTable.h"
#include "skemora/TDevModel.h"

namespace skemora {

class TModelPin;

// Segments a..g (index 0 = a) at the 7448 pattern of the code, 1 lit; 6 without its top and 9
// without its bottom segment; a code outside 0..15 lights nothing.
void SevenSegmentPattern(std::int32_t code, std::span<std::int32_t, 7> segments);
// The same with 6 and 9 shown with their tails.
void SevenSegmentPatternTails(std::int32_t code, std::span<std::int32_t, 7> segments);
// The 74181 carry class of a select code 0..15.
std::int32_t ClassifyAluFunction(std::int32_t select);

#define SKEMORA_SEGMENT_ALU_MODEL(Name)                                  \
  class Name : public TDevModel {                                        \
    SKEMORA_DECLARE_CLASS(Name)                                          \
                                                                         \
   public:                                                               \
    CElementInList* Clone() const override { return new Name(*this); }   \
    void Evaluate(CCktDoc* doc, QPainter* dc) override;                  \
  };

SKEMORA_SEGMENT_ALU_MODEL(T7441)
SKEMORA_SEGMENT_ALU_MODEL(T7445)
SKEMORA_SEGMENT_ALU_MODEL(T7447)
SKEMORA_SEGMENT_ALU_MODEL(T7448)
SKEMORA_SEGMENT_ALU_MODEL(T74247)
SKEMORA_SEGMENT_ALU_MODEL(T7449)
SKEMORA_SEGMENT_ALU_MODEL(T181)
SKEMORA_SEGMENT_ALU_MODEL(T182)
SKEMORA_SEGMENT_ALU_MODEL(T280)

#undef SKEMORA_SEGMENT_ALU_MODEL

// The rows of these models in the device table.
std::span<const DigitalDeviceRow> SegmentAluDeviceRows();

}  // namespace skemora
