/*
 * Models decimal and seven-segment decoders, an arithmetic unit, a carry generator and a parity
 * checker as logic without clocks. Each Evaluate finds its pins by name, stops with a report if
 * the set is incomplete, turns the input levels into numbers, sets level and strength on the
 * output pins and ends with UpdateOutputs. The index arithmetic relies on the order of the name
 * tables. A level or code of -1 means unknown; strength 3 is a firm drive, and strength 1 lets an
 * open-collector output go.
 */
#include "skemora/SegmentAluModels.h"

#include <array>
#include <string_view>

#include "skemora/LogicLevels.h"
#include "skemora/TModelPin.h"

namespace skemora {

SKEMORA_IMPLEMENT_ABSTRACT_CLASS(T7441, "TDevModel")
SKEMORA_IMPLEMENT_ABSTRACT_CLASS(T7445, "TDevModel")
SKEMORA_IMPLEMENT_ABSTRACT_CLASS(T7447, "TDevModel")
SKEMORA_IMPLEMENT_ABSTRACT_CLASS(T7448, "TDevModel")
SKEMORA_IMPLEMENT_ABSTRACT_CLASS(T74247, "TDevModel")
SKEMORA_IMPLEMENT_ABSTRACT_CLASS(T7449, "TDevModel")
SKEMORA_IMPLEMENT_ABSTRACT_CLASS(T181, "TDevModel")
SKEMORA_IMPLEMENT_ABSTRACT_CLASS(T182, "TDevModel")
SKEMORA_IMPLEMENT_ABSTRACT_CLASS(T280, "TDevModel")

namespace {

// The segment decoders' "EnA" is both the blanking input and the ripple-blanking output; the
// open-collector outputs are flagged for the part, the models set their strengths themselves.
constexpr DigitalDeviceRow kSegmentAluRows[] = {
    {145, "BCD->Decimal 7441", "BCD to Decimal Decoder 7441",
     "A B C D 0@o 1@o 2@o 3@o 4@o 5@o 6@o 7@o 8@o 9@o"},
    {84, "BCD->Decimal 7445", "BCD to Decimal Decoder (Buffer) 7445",
     "A B C D 0@oc 1@oc 2@oc 3@oc 4@oc 5@oc 6@oc 7@oc 8@oc 9@oc"},
    {85, "BCD->7 Segment 7447", "BCD to Seven Segment (Buffer) 7447",
     "EnA@b EnB EnC In1 In2 In4 In8 a@oc b@oc c@oc d@oc e@oc f@oc g@oc"},
    {144, "BCD->7 Segment 7448", "BCD to Seven Segment (Buffer) 7448",
     "EnA@b EnB EnC In1 In2 In4 In8 a@o b@o c@o d@o e@o f@o g@o"},
    {129, "BCD->7 Segment 74247", "BCD to Seven Segment (Buffer) 74247",
     "EnA@b EnB EnC In1 In2 In4 In8 a@o b@o c@o d@o e@o f@o g@o"},
    {109, "BCD->7 Segment OC 7449", "BCD to Seven Segment 7449 (Open Collector)",
     "BI A B C D aOut@oc bOut@oc cOut@oc dOut@oc eOut@oc fOut@oc gOut@oc"},
    {51, "ALU / Generator 181", "ALU / Function Generator 181",
     "S0 S1 S2 S3 M CI A0 B0 A1 B1 A2 B2 A3 B3 P@o G@o AeqB@oc C0@o F0@o F1@o F2@o F3@o"},
    {52, "Carry Generator 182", "Look Ahead Carry Generator 182",
     "CI P0 G0 P1 G1 P2 G2 P3 G3 Co0@o Co1@o Co2@o CP@o CG@o"},
    {53, "Generators/Checkers 280", "9 bit Odd/Even Generators/Checkers 280",
     "A B C D E F G H I Even@o Odd@o"},
};

constexpr std::string_view kDecimalNames[] = {"A", "B", "C", "D", "0", "1", "2",
                                              "3", "4", "5", "6", "7", "8", "9"};
constexpr std::string_view kSegmentNames[] = {"EnA", "EnB", "EnC", "In1", "In2", "In4", "In8",
                                              "a",   "b",   "c",   "d",   "e",   "f",   "g"};
constexpr std::string_view k7449Names[] = {"BI",   "A",    "B",    "C",    "D",   "aOut",
                                           "bOut", "cOut", "dOut", "eOut", "fOut", "gOut"};
// S0 to S3 and M come first so that the first five pins read as one select of 0 to 31, with M
// worth 16. A and B alternate, which is why T181 gathers each operand from every other slot.
constexpr std::string_view k181Names[] = {"S0", "S1", "S2", "S3", "M",    "CI", "A0", "B0",
                                          "A1", "B1", "A2", "B2", "A3",   "B3", "P",  "G",
                                          "AeqB", "C0", "F0", "F1", "F2", "F3"};
constexpr std::string_view k182Names[] = {"CI", "P0", "G0", "P1",  "G1",  "P2",  "G2",
                                          "P3", "G3", "Co0", "Co1", "Co2", "CP", "CG"};
constexpr std::string_view k280Names[] = {"A", "B", "C", "D", "E",   "F",
                                          "G", "H", "I", "Even", "Odd"};

// a..g as bits 6..0 of each code's pattern.
constexpr std::array<std::uint8_t, 16> kSegments = {
    0b1111110, 0b0110000, 0b1101101, 0b1111001, 0b0110011, 0b1011011, 0b0011111, 0b1110000,
    0b1111111, 0b1110011, 0b0001101, 0b0011001, 0b0100011, 0b1001011, 0b0001111, 0b0000000};

// Unpacks one table entry into seven on/off values, index 0 being segment a. A code outside 0 to
// 15, -1 included, gives all zeros, so a caller that wants unknown segments must handle -1 itself.
// With tails, 6 goes from 0011111 to 1011111 by adding segment a, and 9 from 1110011 to 1111011 by
// adding d.
void Pattern(std::int32_t code, bool tails, std::span<std::int32_t, 7> segments) {
  std::uint8_t bits = code >= 0 && code <= 15 ? kSegments[static_cast<std::size_t>(code)] : 0;
  if (tails && code == 6) bits |= 0b1000000;
  if (tails && code == 9) bits |= 0b0001000;
  for (std::size_t s = 0; s < 7; ++s) segments[s] = (bits >> (6 - s)) & 1;
}

// The raw input levels of the pins as a code, first pin bit 0; -1 when one is neither 0 nor 1.
std::int32_t Code(std::span<TModelPin* const> pins) {
  std::int32_t code = 0;
  for (std::size_t k = 0; k < pins.size(); ++k) {
    const std::int32_t level = pins[k]->logicLevel;
    if (level != 0 && level != 1) return -1;
    code |= level << k;
  }
  return code;
}

// Callers pick the title by fixed row number, such as kSegmentAluRows[5] for the 7449, so
// reordering the rows would change which part a message names.
std::string SegmentAluModelsMissing(std::string_view title) {
  return "One or more pins on " + std::string(title) + " are not defined.";
}

enum class SegmentKind { ActiveLow, ActiveHigh, Tails };

// Shared by the 7447, 7448 and 74247, which differ here in polarity, in the strength of a 1 and in
// the shape of 6 and 9. It sets levels and strengths only, so the caller must run UpdateOutputs
// afterwards. The pins must be in kSegmentNames order.
void EvaluateSegments(TDevModel& model, const NamedPins& pins, SegmentKind kind) {
  TModelPin& enA = *pins[0];
  const TModelPin& enB = *pins[1];
  const TModelPin& enC = *pins[2];
  const std::span<TModelPin* const> bcd = pins.Slice(3, 4);
  const std::span<TModelPin* const> segments = pins.Slice(7, 7);

  int ones = 0, zeros = 0, others = 0;
  model.CountInputLevels(ones, zeros, others);
  // An unknown "EnA" alone still lets the code decode.
  const std::int32_t code =
      others > 1 || (others == 1 && enA.logicLevel != -1) ? -1 : Code(bcd);
  // Strength 1 on enA counts as high whatever its level, since a line that is not held firmly does
  // not blank the display. A low needs strength 3 to blank.
  const bool blankingHigh = enA.logicLevel == 1 || enA.logicStrength == 1;
  const bool blankingLow = enA.logicLevel == 0 && enA.logicStrength == 3;
  const bool rippleLow = enB.logicLevel == 0 && enB.logicStrength == 3;

  const std::int32_t lit = kind == SegmentKind::ActiveLow ? 0 : 1;
  const auto write = [&](TModelPin& pin, std::int32_t level) {
    if (kind == SegmentKind::Tails)
      TDevModel::SetOutputLevel(pin, level);
    else
      pin.outputLevel = level;
  };
  // Lit or blank in the device's polarity; -1 stays -1.
  const auto show = [&](TModelPin& pin, std::int32_t on) {
    write(pin, on < 0 ? -1 : on == 1 ? lit : LogicNot(lit));
  };

  // Each segment starts at full strength; the last loop lowers it only for those that end at 1.
  for (TModelPin* s : segments) s->outputStrength = 3;
  bool zeroIn = true;
  for (TModelPin* in : bcd) zeroIn = zeroIn && in->logicLevel == 0;
  // Ripple blanking: a zero is suppressed when enB is firmly low, enC is high and all four code
  // bits are 0. Any other digit, such as 5, goes on to the normal branch.
  if (rippleLow && enC.logicLevel == 1 && zeroIn) {
    enA.outputLevel = 1;
    enA.outputStrength = 3;
    for (TModelPin* s : segments) show(*s, 0);
  } else {
    enA.outputLevel = 1;
    enA.outputStrength = 1;
    if (blankingHigh && enC.logicLevel == 1) {
      std::array<std::int32_t, 7> pattern{};
      Pattern(code, kind == SegmentKind::Tails, pattern);
      for (std::size_t k = 0; k < 7; ++k) show(*segments[k], pattern[k]);
    } else {
      // The order sets the priority: a firm low on enA blanks, then enC at 0 lights all segments
      // as a lamp test, then an unknown code makes them unknown. If none applies, as with enA
      // unknown at strength 3 and the other inputs valid, a segment keeps its previous level.
      for (TModelPin* s : segments) {
        if (blankingLow)
          show(*s, 0);
        else if (blankingHigh && enC.logicLevel == 0)
          show(*s, 1);
        else if (code == -1)
          show(*s, -1);
      }
    }
  }
  for (TModelPin* s : segments) {
    // A 0 or -1 keeps strength 3. A 1 is merely released at strength 1 on the active-low part and
    // pulled up at strength 2 on the active-high one.
    if (s->outputLevel != 1) continue;
    if (kind == SegmentKind::ActiveLow)
      s->outputStrength = 1;
    else if (kind == SegmentKind::ActiveHigh)
      s->outputStrength = 2;
    else
      s->outputStrength = s->isInverted ? 1 : 2;
  }
}

// The 74181's function of the active-low operands for a select of 0..31 (16 and up logic),
// before the carry: arithmetic forms in plain integers (-16 to 31), logic forms 0..15.
std::int32_t AluFunction(std::int32_t select, std::int32_t a, std::int32_t b) {
  // The mask keeps the complements within four bits; a bare ~b would be negative and carry the
  // logic forms out of 0..15.
  const std::int32_t nb = ~b & 15;
  const std::int32_t na = ~a & 15;
  switch (select) {
    case 0: return a - 1;
    case 1: return (a & b) - 1;
    case 2: return (a & nb) - 1;
    case 3: return -1;
    case 4: return a + (a | nb);
    case 5: return (a & b) + (a | nb);
    case 6: return a - b - 1;
    // With a = 5 and b = 3 this gives 1; a carry in, added later by the caller, makes it the plain
    // difference 2.
    case 7: return a | nb;
    case 8: return a + (a | b);
    case 9: return a + b;
    case 10: return (a & nb) + (a | b);
    case 11: return a | b;
    case 12: return a + a;
    case 13: return (a & b) + a;
    case 14: return (a & nb) + a;
    case 15: return a;
    case 16: return na;
    case 17: return ~(a & b) & 15;
    case 18: return na | b;
    case 19: return 15;
    case 20: return ~(a | b) & 15;
    case 21: return nb;
    case 22: return ~(a ^ b) & 15;
    case 23: return a | nb;
    case 24: return na & b;
    case 25: return a ^ b;
    case 26: return b;
    case 27: return a | b;
    case 28: return 0;
    case 29: return a & nb;
    case 30: return a & b;
    default: return a;
  }
}

}  // namespace

void SevenSegmentPattern(std::int32_t code, std::span<std::int32_t, 7> segments) {
  Pattern(code, false, segments);
}

void SevenSegmentPatternTails(std::int32_t code, std::span<std::int32_t, 7> segments) {
  Pattern(code, true, segments);
}

// Groups the selects by how a carry can be read from the result. Class 0 carries above 15. In
// classes 1 and 2 the result sits 16 below the matching sum: a - b - 1 stands for a + (15 - b), so
// 0 or more means a carry. Class 3 holds the two OR forms, which cannot carry by themselves.
std::int32_t ClassifyAluFunction(std::int32_t select) {
  if (select >= 0 && select <= 3) return 2;
  if (select == 6) return 1;
  if (select == 7 || select == 11) return 3;
  return 0;
}

std::span<const DigitalDeviceRow> SegmentAluDeviceRows() { return kSegmentAluRows; }

void T7441::Evaluate(CCktDoc* doc, QPainter*) {
  const NamedPins& pins = FindModelPins(kDecimalNames);
  if (!pins.complete) {
    ReportMissingPins(SegmentAluModelsMissing(kSegmentAluRows[0].shortTitle));
    return;
  }
  int ones = 0, zeros = 0, others = 0;
  CountInputLevels(ones, zeros, others);
  const std::int32_t code = others > 0 ? -1 : Code(pins.Slice(0, 4));
  // Codes 10 to 15 select outputs 0 to 5 as well.
  for (std::int32_t k = 0; k < 10; ++k) {
    TModelPin* out = pins[4 + static_cast<std::size_t>(k)];
    out->outputLevel = code == -1 ? -1 : code == k || code == k + 10 ? 0 : 1;
    out->outputStrength = 3;
  }
  UpdateOutputs(doc);
}

void T7445::Evaluate(CCktDoc* doc, QPainter*) {
  const NamedPins& pins = FindModelPins(kDecimalNames);
  if (!pins.complete) {
    ReportMissingPins("One or more pins on 7445 are not defined.");
    return;
  }
  int ones = 0, zeros = 0, others = 0;
  CountInputLevels(ones, zeros, others);
  const std::int32_t code = others > 0 ? -1 : Code(pins.Slice(0, 4));
  // Unlike on the 7441, codes 10 to 15 match no output here, so all ten are released at level 1
  // and strength 1.
  for (std::int32_t k = 0; k < 10; ++k) {
    TModelPin* out = pins[4 + static_cast<std::size_t>(k)];
    if (code == -1)
      SetOutput(*out, -1, 1);
    else if (code == k)
      SetOutput(*out, 0, 3);
    else
      SetOutput(*out, 1, 1);
  }
  UpdateOutputs(doc);
}

void T7447::Evaluate(CCktDoc* doc, QPainter*) {
  const NamedPins& pins = FindModelPins(kSegmentNames);
  if (!pins.complete) {
    ReportMissingPins("One or more pins on 7447 are not defined.");
    return;
  }
  EvaluateSegments(*this, pins, SegmentKind::ActiveLow);
  UpdateOutputs(doc);
}

void T7448::Evaluate(CCktDoc* doc, QPainter*) {
  const NamedPins& pins = FindModelPins(kSegmentNames);
  if (!pins.complete) {
    ReportMissingPins("One or more pins on 7448 are not defined.");
    return;
  }
  EvaluateSegments(*this, pins, SegmentKind::ActiveHigh);
  UpdateOutputs(doc);
}

void T74247::Evaluate(CCktDoc* doc, QPainter*) {
  const NamedPins& pins = FindModelPins(kSegmentNames);
  if (!pins.complete) {
    ReportMissingPins("One or more pins on 74247 are not defined.");
    return;
  }
  EvaluateSegments(*this, pins, SegmentKind::Tails);
  UpdateOutputs(doc);
}

void T7449::Evaluate(CCktDoc* doc, QPainter*) {
  const NamedPins& pins = FindModelPins(k7449Names);
  if (!pins.complete) {
    ReportMissingPins(SegmentAluModelsMissing(kSegmentAluRows[5].shortTitle));
    return;
  }
  const TModelPin& bi = *pins[0];
  int ones = 0, zeros = 0, others = 0;
  CountInputLevels(ones, zeros, others);
  const std::int32_t code = others > 0 ? -1 : Code(pins.Slice(1, 4));
  const std::span<TModelPin* const> segments = pins.Slice(5, 7);
  // The zero fill is the blanked state, so a BI of 0 needs no branch of its own. A BI that is
  // neither 0 nor 1 and lacks strength 1 makes all seven segments unknown.
  std::array<std::int32_t, 7> levels{};
  if (bi.logicLevel == 1 || bi.logicStrength == 1)
    SevenSegmentPattern(code, levels);
  else if (bi.logicLevel != 0)
    levels.fill(-1);
  for (std::size_t k = 0; k < 7; ++k) {
    segments[k]->outputLevel = levels[k];
    segments[k]->outputStrength = levels[k] == 1 ? 1 : 3;
  }
  UpdateOutputs(doc);
}

void T181::Evaluate(CCktDoc* doc, QPainter*) {
  const NamedPins& pins = FindModelPins(k181Names);
  if (!pins.complete) {
    ReportMissingPins("One or more pins on 74181 are not defined.");
    return;
  }
  const std::array<TModelPin*, 4> aPins = {pins[6], pins[8], pins[10], pins[12]};
  const std::array<TModelPin*, 4> bPins = {pins[7], pins[9], pins[11], pins[13]};
  const std::int64_t select = PinsToWordValue(pins.Slice(0, 5));
  const std::int64_t a = PinsToWordValue(aPins);
  const std::int64_t b = PinsToWordValue(bPins);
  TModelPin& p = *pins[14];
  TModelPin& g = *pins[15];
  TModelPin& equal = *pins[16];
  TModelPin& carryOut = *pins[17];
  const std::span<TModelPin* const> f = pins.Slice(18, 4);
  // One unknown bit in the select, A or B makes all eight outputs unknown, because it may decide
  // any of them.
  if (select < 0 || a < 0 || b < 0) {
    for (TModelPin* out : pins.Slice(14, 8)) {
      out->outputLevel = -1;
      out->outputStrength = 3;
    }
    UpdateOutputs(doc);
    return;
  }
  const std::int32_t s = static_cast<std::int32_t>(select);
  const std::int32_t carryIn = pins[5]->logicLevel;
  // The operands are complemented because the pins are active low, and the result is complemented
  // back below. A = 5 and B = 3 at select 9 become 10 and 12, so d = 22: carry out is 1, 22 - 16 =
  // 6, and F reads 15 - 6 = 9 with carry in 0.
  std::int32_t d =
      AluFunction(s, 15 - static_cast<std::int32_t>(a), 15 - static_cast<std::int32_t>(b));
  bool gen = false, half = false;
  // Both flags must be read from d before the carry in is added. half means the function overflows
  // by itself, gen that a carry in would make it overflow; for a - b - 1 these are d >= 0 and d ==
  // -1. The modulo drops M, so a logic select uses the class of its arithmetic twin.
  switch (ClassifyAluFunction(s % 16)) {
    case 0: gen = d == 15 || d == -1; half = d > 15; break;
    case 1: gen = d == -1; half = d >= 0; break;
    case 2: gen = true; half = d != -1; break;
    default: gen = d == 15; half = false; break;
  }
  p.outputStrength = 3;
  g.outputStrength = 3;
  carryOut.outputLevel = half || (gen && carryIn != 0) ? 1 : 0;
  carryOut.outputStrength = 3;
  p.outputLevel = LogicNot(gen ? 1 : 0);
  g.outputLevel = LogicNot(half ? 1 : 0);
  // The carry in counts only for the arithmetic selects. One subtraction of 16 is enough because d
  // is at most 31.
  if (s < 16 && carryIn == 1) ++d;
  if (d > 15) d -= 16;
  // A negative d is worth d + 16 in four bits, so 15 - (d + 16) shortens to -1 - d. For example, d
  // = -3 means 13 and gives 2.
  const std::int32_t word = d >= 0 ? 15 - d : -1 - d;
  // A=B is the open-collector AND of the four F outputs: released whenever F reads 15, which
  // d = 16 and d = -16 give as well as d = 0.
  equal.outputLevel = word == 15 ? 1 : 0;
  equal.outputStrength = word == 15 ? 1 : 3;
  WriteBus(word, f);
  UpdateOutputs(doc);
}

void T182::Evaluate(CCktDoc* doc, QPainter*) {
  const NamedPins& pins = FindModelPins(k182Names);
  if (!pins.complete) {
    ReportMissingPins(SegmentAluModelsMissing(kSegmentAluRows[7].shortTitle));
    return;
  }
  const std::span<TModelPin* const> outs = pins.Slice(9, 5);
  int ones = 0, zeros = 0, others = 0;
  CountInputLevels(ones, zeros, others);
  std::array<std::int32_t, 5> levels{};
  // Unknown inputs are settled first because the bitwise formulas below work only on 0 and 1.
  if (others > 0) {
    levels.fill(-1);
  } else {
    // The P and G inputs are active low.
    std::array<std::int32_t, 4> pk{}, gk{};
    for (std::size_t k = 0; k < 4; ++k) {
      pk[k] = LogicNot(ReadInput(*pins[1 + 2 * k]));
      gk[k] = LogicNot(ReadInput(*pins[2 + 2 * k]));
    }
    const std::int32_t ci = pins[0]->logicLevel;
    // Each carry builds on the one before, so these lines must stay in order. With CI = 1, P0 low
    // and G0 high, pk[0] is 1 and gk[0] is 0, so Co0 becomes 1. CP and CG leave CI out and are
    // active low.
    levels[0] = gk[0] | (pk[0] & ci);
    levels[1] = gk[1] | (pk[1] & levels[0]);
    levels[2] = gk[2] | (pk[2] & levels[1]);
    levels[3] = LogicNot(pk[0] & pk[1] & pk[2] & pk[3]);
    levels[4] = LogicNot(gk[3] | (pk[3] & (gk[2] | (pk[2] & (gk[1] | (pk[1] & gk[0]))))));
  }
  for (std::size_t k = 0; k < 5; ++k) {
    outs[k]->outputLevel = levels[k];
    outs[k]->outputStrength = 3;
  }
  UpdateOutputs(doc);
}

void T280::Evaluate(CCktDoc* doc, QPainter*) {
  const NamedPins& pins = FindModelPins(k280Names);
  if (!pins.complete) {
    ReportMissingPins(SegmentAluModelsMissing(kSegmentAluRows[8].shortTitle));
    return;
  }
  int ones = 0, zeros = 0, others = 0;
  CountInputLevels(ones, zeros, others);
  // Three ones give Even 0 and Odd 1; no ones at all count as even and give Even 1.
  const std::int32_t even = others > 0 ? -1 : ones % 2 == 0 ? 1 : 0;
  pins[9]->outputLevel = even;
  pins[9]->outputStrength = 3;
  pins[10]->outputLevel = LogicNot(even);
  pins[10]->outputStrength = 3;
  UpdateOutputs(doc);
}

}  // namespace skemora
