/*
 * Evaluates combinational chips: an ALU, a BCD decoder, an and-or-invert gate, an 8-bit comparator
 * and a 2-bit adder. Each Evaluate looks up its pins by name, reports and stops if a required one
 * is missing, computes output levels from the input levels, and hands over to UpdateOutputs. No
 * result is kept between calls in the models themselves. Levels are 0, 1 or -1 for unknown, and
 * the helpers decide how far an unknown input spreads.
 */
#include "skemora/MsiModels.h"

#include "skemora/LogicLevels.h"
#include "skemora/TModelPin.h"

namespace skemora {

SKEMORA_IMPLEMENT_ABSTRACT_CLASS(T74381, "TDevModel")
SKEMORA_IMPLEMENT_ABSTRACT_CLASS(T7442, "TDevModel")
SKEMORA_IMPLEMENT_ABSTRACT_CLASS(T7451LS, "TDevModel")
SKEMORA_IMPLEMENT_ABSTRACT_CLASS(T74521, "TDevModel")
SKEMORA_IMPLEMENT_ABSTRACT_CLASS(T7482, "TDevModel")

namespace {

constexpr DigitalDeviceRow kMsiRows[] = {
    {9, "ALU 74381", "Arithmetic logic unit 74381",
     "S0 S1 S2 Ci A0 A1 A2 A3 B0 B1 B2 B3 P@o G@o F0@o F1@o F2@o F3@o"},
    {83, "BCD Decoder 7442", "BCD to decimal decoder 7442",
     "A B C D 0@o 1@o 2@o 3@o 4@o 5@o 6@o 7@o 8@o 9@o"},
    {92, "And-Or-Invert 7451", "Dual and-or-invert gate 7451",
     "A1 B1 C1 D1 E1 F1 A2 B2 C2 D2 Y1@o Y2@o"},
    {110, "Adder 7482", "2-bit binary full adder 7482", "A1 A2 B1 B2 C0 sum1@o sum2@o C1@o"},
};

// The places in these name lists are the indices the Evaluate methods use. Here 0-2 are the select
// pins, 3 the carry, 4-7 A, 8-11 B, 12 and 13 P and G, and 14-17 F. Moving a name means changing
// the slices too.
constexpr std::string_view kAluNames[] = {"S0", "S1", "S2", "Ci", "A0", "A1", "A2", "A3", "B0",
                                          "B1", "B2", "B3", "P",  "G",  "F0", "F1", "F2", "F3"};
constexpr std::string_view kBcdNames[] = {"A", "B", "C", "D", "0", "1", "2",
                                          "3", "4", "5", "6", "7", "8", "9"};
// E1 and F1 are optional.
constexpr std::string_view kAoiNames[] = {"A1", "B1", "C1", "D1", "A2", "B2",
                                          "C2", "D2", "Y1", "Y2", "E1", "F1"};
constexpr std::string_view kIdentityNames[] = {"P0", "P1", "P2", "P3", "P4", "P5",
                                               "P6", "P7", "Q0", "Q1", "Q2", "Q3",
                                               "Q4", "Q5", "Q6", "Q7", "Eq", "PeqQ"};
constexpr std::string_view kTwoBitNames[] = {"A1", "A2", "B1", "B2", "C0", "sum1", "sum2", "C1"};

// One input that is neither 0 nor 1 is enough to make this true. Callers use it as the guard that
// Word needs.
bool UnknownInputs(const TDevModel& model) {
  int ones = 0, zeros = 0, others = 0;
  model.CountInputLevels(ones, zeros, others);
  return others > 0;
}

// The raw input levels as a number, first pin bit 0 (the caller knows them to be 0 or 1).
std::int32_t Word(std::span<TModelPin* const> pins) {
  // Levels 1, 0, 1 give 1 + 4 = 5. A level of -1 would set all the higher bits as well, hence the
  // precondition.
  std::int32_t word = 0;
  for (std::size_t k = 0; k < pins.size(); ++k) word |= pins[k]->logicLevel << k;
  return word;
}

// The word of the pins' wires (PinsToWordValue); -1 when a bit is neither 0 nor 1, undriven
// included.
std::int32_t WireWord(std::span<TModelPin* const> pins) {
  const std::int64_t word = PinsToWordValue(pins);
  for (const TModelPin* pin : pins)
    if (pin->logicLevel != 0 && pin->logicLevel != 1) return -1;
  return static_cast<std::int32_t>(word);
}

void MsiModelsDrive(std::span<TModelPin* const> outputs, std::int32_t level) {
  for (TModelPin* pin : outputs) {
    pin->outputLevel = level;
    pin->outputStrength = 3;
  }
}

// A single 0 decides the result even when other inputs are unknown: {0, -1} gives 0, while {1, -1}
// gives -1. An unknown must therefore not end the loop, since a later pin may still be 0.
std::int32_t And(std::initializer_list<const TModelPin*> inputs) {
  bool allOnes = true;
  for (const TModelPin* pin : inputs) {
    if (pin->logicLevel == 0) return 0;
    if (pin->logicLevel != 1) allOnes = false;
  }
  return allOnes ? 1 : -1;
}

// Mirrors And: a 1 on either side forces 0 whatever the other is, so (1, -1) gives 0 and (0, -1)
// gives -1.
std::int32_t Nor(std::int32_t a, std::int32_t b) {
  if (a == 1 || b == 1) return 0;
  if (a != 0 || b != 0) return -1;
  return 1;
}

}  // namespace

std::span<const DigitalDeviceRow> MsiDeviceRows() { return kMsiRows; }

// The select word picks one of eight functions, or -1 when a select pin is unknown. P and G start
// at 1 and are pulled to 0 by the cases below; F is written directly by each case.
void T74381::Evaluate(CCktDoc* doc, QPainter*) {
  const NamedPins& pins = FindModelPins(kAluNames);
  if (!pins.complete) {
    ReportMissingPins(kAluPinsMissing);
    return;
  }
  const std::span<TModelPin*const> a = pins.Slice(4, 4), b = pins.Slice(8, 4);
  const std::span<TModelPin* const> f = pins.Slice(14, 4);
  TModelPin& p = *pins[12];
  TModelPin& g = *pins[13];
  const std::int32_t select = WireWord(pins.Slice(0, 3));
  const std::int32_t aWord = WireWord(a), bWord = WireWord(b);
  const std::int32_t carry = ReadInput(*pins[3]);
  const bool operandsKnown = aWord >= 0 && bWord >= 0 && (carry == 0 || carry == 1);
  std::int32_t pLevel = 1, gLevel = 1;
  // The double modulo brings a negative difference into 0..15. For 3 - 5 with carry 1 the result
  // is -2, -2 % 16 is -2, and adding 16 gives 14.
  auto arithmetic = [&](std::int32_t result) { WriteBus(((result % 16) + 16) % 16, f); };
  auto perBit = [&](auto rule) {
    for (std::size_t k = 0; k < 4; ++k) {
      f[k]->outputLevel = rule(a[k]->logicLevel == 1, b[k]->logicLevel == 1) ? 1 : 0;
      f[k]->outputStrength = 3;
    }
  };
  switch (select) {
    case -1:
      MsiModelsDrive(f, -1);
      pLevel = gLevel = -1;
      break;
    case 0:
      MsiModelsDrive(f, 0);
      break;
    case 1:
    case 2:
    case 3:
      if (!operandsKnown) {
        MsiModelsDrive(f, -1);
      } else if (select == 1) {
        // In both subtractions a carry of 1 means no borrow, and a carry of 0 takes one more off.
        // G and P compare the operands alone, so the carry changes only F.
        arithmetic(bWord - aWord - LogicNot(carry));
        if (bWord > aWord) gLevel = 0;
        if (bWord == aWord) pLevel = 0;
      } else if (select == 2) {
        arithmetic(aWord - bWord - LogicNot(carry));
        if (aWord > bWord) gLevel = 0;
        if (aWord == bWord) pLevel = 0;
      } else {
        // P marks a sum of exactly 15, where the carry alone decides whether it overflows. With A
        // 9, B 6 and carry 1 the sum is 16, so F becomes 0, P is 0 and G stays 1.
        arithmetic(aWord + bWord + carry);
        if (aWord + bWord > 15) gLevel = 0;
        if (aWord + bWord == 15) pLevel = 0;
      }
      break;
    case 4:
      perBit([](bool x, bool y) { return x != y; });
      break;
    case 5:
      perBit([](bool x, bool y) { return x || y; });
      break;
    case 6:
      perBit([](bool x, bool y) { return x && y; });
      break;
    // With -1 to 6 handled above, this is select 7: F is all ones.
    default:
      MsiModelsDrive(f, 1);
      gLevel = 0;
      break;
  }
  p.outputLevel = pLevel;
  g.outputLevel = gLevel;
  p.outputStrength = g.outputStrength = 3;
  UpdateOutputs(doc);
}

void T7442::Evaluate(CCktDoc* doc, QPainter*) {
  const NamedPins& pins = FindModelPins(kBcdNames);
  if (!pins.complete) {
    ReportMissingPins(kBcdDecoderPinsMissing);
    return;
  }
  // Codes 10 to 15 match no output, so all ten stay at 1. Code 3 pulls only output "3" to 0, and
  // one unknown input makes every output -1.
  const std::int32_t code = UnknownInputs(*this) ? -1 : Word(pins.Slice(0, 4));
  for (std::int32_t k = 0; k < 10; ++k) {
    TModelPin* out = pins[4 + static_cast<std::size_t>(k)];
    out->outputLevel = code == -1 ? -1 : k == code ? 0 : 1;
    out->outputStrength = 3;
  }
  UpdateOutputs(doc);
}

// The complete flag is not used here because E1 and F1 may be absent. They stand last in
// kAoiNames, so checking the first ten entries covers every required pin.
void T7451LS::Evaluate(CCktDoc* doc, QPainter*) {
  const NamedPins& pins = FindModelPins(kAoiNames);
  for (std::size_t i = 0; i < 10; ++i)
    if (!pins[i]) {
      ReportMissingPins(kAndOrInvertPinsMissing);
      return;
    }
  TModelPin* e1 = pins[10];
  TModelPin* f1 = pins[11];
  // With E1 and F1 both present the first gate is three wide, and C1 moves from the second product
  // to the first: A1 B1 C1 with D1 E1 F1. Otherwise it is A1 B1 with C1 D1.
  const std::int32_t y1 = e1 && f1 ? Nor(And({pins[0], pins[1], pins[2]}), And({pins[3], e1, f1}))
                                   : Nor(And({pins[0], pins[1]}), And({pins[2], pins[3]}));
  const std::int32_t y2 = Nor(And({pins[4], pins[5]}), And({pins[6], pins[7]}));
  pins[8]->outputLevel = y1;
  pins[9]->outputLevel = y2;
  pins[8]->outputStrength = pins[9]->outputStrength = 3;
  UpdateOutputs(doc);
}

void T74521::Evaluate(CCktDoc* doc, QPainter*) {
  const NamedPins& pins = FindModelPins(kIdentityNames);
  if (!pins.complete) {
    ReportMissingPins(kIdentity521PinsMissing);
    return;
  }
  TModelPin& out = *pins[17];
  if (UnknownInputs(*this)) {
    out.outputLevel = -1;
    out.outputStrength = 0;
  } else {
    // The output is low only when the two bytes match and pin 16 is 0, so a 1 on that pin holds
    // the output at 1 whatever the bytes are.
    const bool equal = Word(pins.Slice(0, 8)) == Word(pins.Slice(8, 8));
    out.outputLevel = equal && pins[16]->logicLevel == 0 ? 0 : 1;
    out.outputStrength = 3;
  }
  UpdateOutputs(doc);
}

void T7482::Evaluate(CCktDoc* doc, QPainter*) {
  const NamedPins& pins = FindModelPins(kTwoBitNames);
  if (!pins.complete) {
    ReportMissingPins(kTwoBitAdderPinsMissing);
    return;
  }
  // A2 and B2 weigh 2 and the other inputs 1, so the sum is at most 7 and fits the three outputs.
  // A of 3, B of 2 and C0 of 1 give 6.
  const std::int32_t sum = UnknownInputs(*this) ? -1
                                                : pins[0]->logicLevel + 2 * pins[1]->logicLevel +
                                                      pins[2]->logicLevel +
                                                      2 * pins[3]->logicLevel + pins[4]->logicLevel;
  WriteBus(sum, pins.Slice(5, 3));
  UpdateOutputs(doc);
}

}  // namespace skemora
