/*
 * Simulates decoders, an encoder, comparators and gates of the 74 series. An Evaluate call looks
 * up the device's pins by name, works out levels from the inputs, writes level and strength to the
 * output pins and ends with UpdateOutputs. When a required pin is missing it reports that and
 * returns before writing an output. An unknown level travels through the helpers Code, And and
 * Decode as -1. The name tables fix the index of a pin in its lookup result, so a table and the
 * indexes that use it must change together. Only the 74137 model carries state between calls, its
 * latched select code.
 */
#include "skemora/DecodeCompareModels.h"

#include "skemora/LogicLevels.h"
#include "skemora/PinEdges.h"
#include "skemora/TModelPin.h"

namespace skemora {

SKEMORA_IMPLEMENT_ABSTRACT_CLASS(TDemux159, "TDevModel")
SKEMORA_IMPLEMENT_ABSTRACT_CLASS(TDemux137, "TDevModel")
SKEMORA_IMPLEMENT_ABSTRACT_CLASS(TComp8, "TDevModel")
SKEMORA_IMPLEMENT_ABSTRACT_CLASS(TAOIGate, "TDevModel")
SKEMORA_IMPLEMENT_ABSTRACT_CLASS(TEncoder147, "TDevModel")
SKEMORA_IMPLEMENT_ABSTRACT_CLASS(T7455, "TDevModel")
SKEMORA_IMPLEMENT_ABSTRACT_CLASS(T134, "TDevModel")
SKEMORA_IMPLEMENT_ABSTRACT_CLASS(T135, "TDevModel")
SKEMORA_IMPLEMENT_ABSTRACT_CLASS(T436, "TDevModel")
SKEMORA_IMPLEMENT_ABSTRACT_CLASS(T265, "TDevModel")
SKEMORA_IMPLEMENT_ABSTRACT_CLASS(TComp677, "TDevModel")

namespace {

// Active-low enables are inverted pins: G1 and G2 of the 74159, G2 and GL of the 74137, the
// 8-bit comparator's. The 74159's outputs are open collector, the 74134's tri-state.
constexpr DigitalDeviceRow kDecodeCompareRows[] = {
    {140, "DeMux 159", "DeMux/Decoder 159",
     "A B C D G1@i G2@i 0@oc 1@oc 2@oc 3@oc 4@oc 5@oc 6@oc 7@oc 8@oc 9@oc 10@oc 11@oc 12@oc "
     "13@oc 14@oc 15@oc"},
    {141, "Comparator 8-bit 68x", "Magnitude/Identity Comparator 68x",
     "G1@i G2@i P0 P1 P2 P3 P4 P5 P6 P7 Q0 Q1 Q2 Q3 Q4 Q5 Q6 Q7 PeqQ@o PgtQ@o"},
    {142, "Demux 137", "Demux/Latch 137",
     "GL@i A B C G1 G2@i Y0@o Y1@o Y2@o Y3@o Y4@o Y5@o Y6@o Y7@o"},
    {143, "And-Or-Invert 4-wide", "And-Or-Invert 4-wide", "A B C D E F G H I J K Y@o"},
    {146, "Encoder 147", "Priority Encoder 147", "1 2 3 4 5 6 7 8 9 A@o B@o C@o D@o"},
    {149, "And-Or-Invert 74ls55", "And-Or-Invert 2-wide", "A B C D E F G H Y@o"},
    {150, "Nand 74134", "12-input Nand Gate 74134", "EN A B C D E F G H I J K L Y@ot"},
    {152, "XOr/XNor 74135", "Quad XOr/XNor gate 74135", "N2 A1 B1 Y1@o A2 B2 Y2@o"},
    {159, "Driver 436", "Line/Memory Driver 436",
     "G1 G2 A1 A2 A3 A4 A5 A6 Y1@o Y2@o Y3@o Y4@o Y5@o Y6@o"},
    {161, "Output Elements 265", "Quad Complementary Out Elements 265",
     "A1 Y1@o W1@o A2 B2 Y2@o W2@o A3 B3 Y3@o W3@o A4 Y4@o W4@o"},
    {162, "Comparator 677", "Address Comparator 677",
     "G P0 P1 P2 P3 A1 A2 A3 A4 A5 A6 A7 A8 A9 A10 A11 A12 Y@o"},
};

// A to D sit at 0 to 3 because Code makes the first pin bit 0; the two enables follow at 4 and 5.
constexpr std::string_view kDemux159Inputs[] = {"A", "B", "C", "D", "G1", "G2"};
// The position of an output equals the select code that pulls it low, so Decode can index this
// list directly.
constexpr std::string_view kDemux159Outputs[] = {"0", "1", "2",  "3",  "4",  "5",  "6",  "7",
                                                 "8", "9", "10", "11", "12", "13", "14", "15"};
// The three select pins come first for Code; G1 and G2 at 3 and 4 are combined into one enable.
constexpr std::string_view kDemux137Inputs[] = {"A", "B", "C", "G1", "G2"};
constexpr std::string_view kDemux137Outputs[] = {"Y0", "Y1", "Y2", "Y3", "Y4", "Y5", "Y6", "Y7"};
// Looked up apart from the other inputs because the pin is optional and must not make the input
// list incomplete.
constexpr std::string_view kGL[] = {"GL"};
// P0 to P7 fill 0 to 7, Q0 to Q7 fill 8 to 15 and PeqQ is 16.
constexpr std::string_view kComp8Names[] = {"P0", "P1", "P2", "P3", "P4", "P5", "P6", "P7",  "Q0",
                                            "Q1", "Q2", "Q3", "Q4", "Q5", "Q6", "Q7", "PeqQ"};
// The result is not tested for completeness; a missing name leaves a null entry that Evaluate
// checks pin by pin.
constexpr std::string_view kComp8Optional[] = {"G1", "G2", "PgtQ"};
// Shared by TAOIGate and T7455: inputs A to H at 0 to 7, output Y at 8.
constexpr std::string_view kAoiNames[] = {"A", "B", "C", "D", "E", "F", "G", "H", "Y"};
constexpr std::string_view kAoiOptional[] = {"I", "J", "K"};
// Input n is at index n - 1, and the four outputs start at index 9.
constexpr std::string_view kEncoder147Names[] = {"1", "2", "3", "4", "5", "6", "7",
                                                 "8", "9", "A", "B", "C", "D"};
constexpr std::string_view kNand134Names[] = {"EN", "A", "B", "C", "D", "E", "F",
                                              "G",  "H", "I", "J", "K", "L", "Y"};
constexpr std::string_view kXor135Names[] = {"N2", "A1", "B1", "Y1", "A2", "B2", "Y2"};
constexpr std::string_view kDriver436Names[] = {"G1", "G2", "A1", "A2", "A3", "A4", "A5",
                                                "A6", "Y1", "Y2", "Y3", "Y4", "Y5", "Y6"};
// Groups of three, so element n has its input at 3n, Y at 3n + 1 and W at 3n + 2.
constexpr std::string_view kElementNames[] = {"A1", "Y1", "W1", "A2", "Y2", "W2",
                                              "A3", "Y3", "W3", "A4", "Y4", "W4"};
// Optional second inputs, in the same order as the elements, so entry n belongs to element n.
constexpr std::string_view kElementB[] = {"B1", "B2", "B3", "B4"};
constexpr std::string_view kComp677Names[] = {"P0", "P1", "P2", "P3", "Y"};
constexpr std::string_view kComp677Optional[] = {"G", "C"};
// Listed in ascending order because TComp677 counts the pins from A1 up to the first missing one.
constexpr std::string_view kAddressNames[] = {
    "A1",  "A2",  "A3",  "A4",  "A5",  "A6",  "A7",  "A8",  "A9",  "A10", "A11",
    "A12", "A13", "A14", "A15", "A16", "A17", "A18", "A19", "A20", "A21", "A22",
    "A23", "A24", "A25", "A26", "A27", "A28", "A29", "A30", "A31", "A32"};


// The gates ask this before looking at their own logic, so one unknown input gives an unknown
// output even where the known inputs would settle the result.
bool UnknownInputs(const TDevModel& model) {
  int ones = 0, zeros = 0, others = 0;
  model.CountInputLevels(ones, zeros, others);
  return others > 0;
}

// The raw levels as a number, first pin bit 0; -1 when one is neither 0 nor 1.
std::int32_t Code(std::span<TModelPin* const> pins) {
  // For example, levels 1, 0, 1, 0 give 1 + 4 = 5. The value is built from logicLevel and not
  // ReadInput, and n pins give at most 2^n - 1.
  std::int32_t code = 0;
  for (std::size_t k = 0; k < pins.size(); ++k) {
    if (!Known(pins[k]->logicLevel)) return -1;
    code |= pins[k]->logicLevel << k;
  }
  return code;
}

// 0 when a level is 0, 1 when all are 1, else -1.
std::int32_t And(std::initializer_list<std::int32_t> levels) {
  std::int32_t result = 1;
  for (std::int32_t level : levels) {
    // A 0 settles the result even after an unknown: {-1, 0} gives 0, while {1, -1} gives -1. An
    // empty list gives 1.
    if (level == 0) return 0;
    if (level != 1) result = -1;
  }
  return result;
}

// 1, released when open collector.
void High(TModelPin& pin) {
  pin.outputLevel = 1;
  // Strength 1 lets something else on the net pull an open-collector output low; other outputs
  // drive their 1 at 3.
  pin.outputStrength = pin.isOpenCollector ? 1 : 3;
}

void Set(TModelPin& pin, std::int32_t level, std::int32_t strength) {
  pin.outputLevel = level;
  pin.outputStrength = strength;
}

// The 74159's and 74137's rule: disabled all 1; unknown all -1 at 0; else the selected 0.
void Decode(std::span<TModelPin* const> outputs, std::int32_t enable, std::int32_t select) {
  if (enable == 0) {
    for (TModelPin* out : outputs) High(*out);
  } else if (enable == -1 || select == -1) {
    for (TModelPin* out : outputs) Set(*out, -1, 0);
  } else {
    for (TModelPin* out : outputs) High(*out);
    // Written after the loop so that it replaces the 1 just set. The low is driven at strength 3
    // on an open-collector output too.
    Set(*outputs[static_cast<std::size_t>(select)], 0, 3);
  }
}

}  // namespace

std::span<const DigitalDeviceRow> DecodeCompareDeviceRows() { return kDecodeCompareRows; }

void TDemux159::Evaluate(CCktDoc* doc, QPainter*) {
  const NamedPins& inputs = FindModelPins(kDemux159Inputs);
  if (!inputs.complete) {
    ReportMissingPins(kInputPinsMissing);
    return;
  }
  const NamedPins& outputs = FindModelPins(kDemux159Outputs);
  if (!outputs.complete) {
    ReportMissingPins(kDemux159PinsMissing);
    return;
  }
  // Both enables must read 1. One that reads 0 disables the device even when the other is unknown.
  const std::int32_t enable = And({ReadInput(*inputs[4]), ReadInput(*inputs[5])});
  Decode(outputs.pins, enable, Code(inputs.Slice(0, 4)));
  UpdateOutputs(doc);
}

void TDemux137::Reset(CCktDoc* doc, QPainter* dc, bool noQueue) {
  TDevModel::Reset(doc, dc, noQueue);
  // -1 means that no code has been latched since the reset, so a held latch has nothing to show
  // yet.
  latched_ = -1;
}

void TDemux137::Evaluate(CCktDoc* doc, QPainter*) {
  const NamedPins& inputs = FindModelPins(kDemux137Inputs);
  if (!inputs.complete) {
    ReportMissingPins(kInputPinsMissing);
    return;
  }
  const NamedPins& outputs = FindModelPins(kDemux137Outputs);
  if (!outputs.complete) {
    ReportMissingPins(kDemux137PinsMissing);
    return;
  }
  // One enable at 0 is enough to disable, whatever the other one reads.
  const std::int32_t enable = And({ReadInput(*inputs[3]), ReadInput(*inputs[4])});
  const std::int32_t select = Code(inputs.Slice(0, 3));
  // Without GL the latch is transparent.
  TModelPin* gl = FindModelPins(kGL)[0];
  // Only a GL that reads 1 opens the latch; an unknown GL holds it.
  const bool latch = !gl || ReadInput(*gl) == 1;
  // Tested before the latch, so a disabled or unknown evaluation leaves latched_ as it was and the
  // code is there again afterwards.
  if (enable == 0 || enable == -1 || select == -1) {
    Decode(outputs.pins, enable, select);
  } else if (latch) {
    // Example: with select 5 and the latch open, 5 is stored and Y5 goes low; if GL then closes
    // and the select pins change to 2, Y5 stays selected.
    latched_ = select;
    Decode(outputs.pins, enable, select);
  } else if (latched_ >= 0) {
    // Reached only with a stored code. When latched_ is still -1 no output is written, and the
    // pins keep the levels they had.
    Decode(outputs.pins, enable, latched_);
  }
  UpdateOutputs(doc);
}

void TComp8::Evaluate(CCktDoc* doc, QPainter*) {
  const NamedPins& pins = FindModelPins(kComp8Names);
  if (!pins.complete) {
    ReportMissingPins(kComp8PinsMissing);
    return;
  }
  const NamedPins& optional = FindModelPins(kComp8Optional);
  TModelPin* g1 = optional[0];
  TModelPin* g2 = optional[1];
  TModelPin* gt = optional[2];
  TModelPin& eq = *pins[16];
  // An unknown enable enables; only the words decide whether the result is known.
  bool enabled = true;
  // G2 counts only if G1 exists. A device with neither enable stays enabled.
  if (g1) enabled = ReadInput(*g1) != 0 && (!g2 || ReadInput(*g2) != 0);
  // The words are compared as numbers from 0 to 255, with P0 and Q0 as the lowest bits.
  const std::int32_t p = Code(pins.Slice(0, 8)), q = Code(pins.Slice(8, 8));
  // Without PgtQ the P>Q result goes nowhere.
  auto greater = [gt](std::int32_t level, std::int32_t strength) {
    if (gt) Set(*gt, level, strength);
  };
  const bool anyOpen = eq.isOpenCollector || (gt && gt->isOpenCollector);
  // One open-collector output is enough to give both enabled highs strength 1.
  const std::int32_t highStrength = anyOpen ? 1 : 3;
  // An unknown word is tested before the enable, so it makes the results unknown on a disabled
  // comparator as well.
  if (p == -1 || q == -1) {
    Set(eq, -1, 0);
    greater(-1, 0);
  } else if (!enabled) {
    const std::int32_t strength = eq.isOpenCollector && (!gt || gt->isOpenCollector) ? 1 : 3;
    Set(eq, 1, strength);
    greater(1, strength);
  } else if (p == q) {
    // Both results are active low: equal words pull PeqQ to 0 and leave PgtQ at 1.
    Set(eq, 0, 3);
    greater(1, highStrength);
  } else if (p > q) {
    // Example: P = 5 and Q = 3 give PgtQ 0 and PeqQ 1; with P = 3 and Q = 5 both are 1.
    greater(0, 3);
    Set(eq, 1, highStrength);
  } else {
    Set(eq, 1, highStrength);
    greater(1, highStrength);
  }
  UpdateOutputs(doc);
}

void TAOIGate::Evaluate(CCktDoc* doc, QPainter*) {
  const NamedPins& optional = FindModelPins(kAoiOptional);
  TModelPin* i = optional[0];
  TModelPin* j = optional[1];
  TModelPin* k = optional[2];
  if (!k && (i != nullptr) != (j != nullptr)) {
    ReportMissingPins(kInputPinsMissing);
    return;
  }
  const NamedPins& pins = FindModelPins(kAoiNames);
  if (!pins.complete || (k && !(i && j))) {
    ReportMissingPins(kAoi4PinsMissing);
    return;
  }
  auto in = [&](std::size_t n) { return pins[n]->logicLevel; };
  std::int32_t groups[4];
  // The optional pins choose the grouping. With K the eleven inputs split into AND groups of 4, 2,
  // 3 and 2.
  if (k) {
    groups[0] = And({in(0), in(1), in(2), in(3)});
    groups[1] = And({in(4), in(5)});
    groups[2] = And({in(6), in(7), i->logicLevel});
    groups[3] = And({j->logicLevel, k->logicLevel});
  } else if (i) {
    groups[0] = And({in(0), in(1)});
    groups[1] = And({in(2), in(3), in(4)});
    groups[2] = And({in(5), in(6), in(7)});
    groups[3] = And({i->logicLevel, j->logicLevel});
  } else {
    // With only A to H, the eight inputs form four pairs.
    groups[0] = And({in(0), in(1)});
    groups[1] = And({in(2), in(3)});
    groups[2] = And({in(4), in(5)});
    groups[3] = And({in(6), in(7)});
  }
  TModelPin& y = *pins[8];
  if (UnknownInputs(*this)) {
    // The unknown test comes first, so a group that is already 1 does not force Y low while
    // another input is unknown.
    Set(y, -1, 0);
  } else if (groups[0] == 1 || groups[1] == 1 || groups[2] == 1 || groups[3] == 1) {
    Set(y, 0, 3);
  } else {
    High(y);
  }
  UpdateOutputs(doc);
}

void TEncoder147::Evaluate(CCktDoc* doc, QPainter*) {
  const NamedPins& pins = FindModelPins(kEncoder147Names);
  if (!pins.complete) {
    ReportMissingPins(kEncoder147PinsMissing);
    return;
  }
  // 0 stands for no active input, which becomes 1 on the outputs once the code is inverted.
  int active = 0;
  bool unknown = false;
  for (int n = 1; n <= 9; ++n) {
    const std::int32_t level = pins[static_cast<std::size_t>(n - 1)]->logicLevel;
    // Inputs are active low and the loop runs upwards, so the highest one at 0 wins: with 3 and 7
    // both low, active ends as 7.
    if (level == 0)
      active = n;
    else if (level != 1)
      unknown = true;
  }
  const std::span<TModelPin* const> outputs = pins.Slice(9, 4);
  WriteBus(unknown ? -1 : active, outputs);
  // The outputs are active low, so the code is inverted after WriteBus: 7 is binary 0111 and
  // appears as 1000.
  for (TModelPin* out : outputs) out->outputLevel = LogicNot(out->outputLevel);
  UpdateOutputs(doc);
}

void T7455::Evaluate(CCktDoc* doc, QPainter*) {
  const NamedPins& pins = FindModelPins(kAoiNames);
  if (!pins.complete) {
    ReportMissingPins(kAoi2PinsMissing);
    return;
  }
  auto in = [&](std::size_t n) { return pins[n]->logicLevel; };
  TModelPin& y = *pins[8];
  // The same eight inputs as the smallest TAOIGate, but in two groups of four, A to D and E to H;
  // either group at all 1 pulls Y low.
  if (UnknownInputs(*this))
    Set(y, -1, 0);
  else if (And({in(0), in(1), in(2), in(3)}) == 1 || And({in(4), in(5), in(6), in(7)}) == 1)
    Set(y, 0, 3);
  else
    High(y);
  UpdateOutputs(doc);
}

void T134::Evaluate(CCktDoc* doc, QPainter*) {
  const NamedPins& pins = FindModelPins(kNand134Names);
  if (!pins.complete) {
    ReportMissingPins(kNand134PinsMissing);
    return;
  }
  TModelPin& y = *pins[13];
  if (UnknownInputs(*this)) {
    Set(y, -1, 0);
  } else if (pins[0]->logicLevel == 1) {
    // EN at 1 turns the output off: level -1 at strength 1 in place of a driven level. An unknown
    // EN was already caught above.
    Set(y, -1, 1);
  } else {
    bool allOnes = true;
    // Covers A to L at 1 to 12, leaving out EN and Y. Only twelve ones give a 0.
    for (const TModelPin* in : pins.Slice(1, 12)) allOnes = allOnes && in->logicLevel == 1;
    Set(y, allOnes ? 0 : 1, 3);
  }
  UpdateOutputs(doc);
}

void T135::Evaluate(CCktDoc* doc, QPainter*) {
  const NamedPins& pins = FindModelPins(kXor135Names);
  if (!pins.complete) {
    ReportMissingPins(kXor135PinsMissing);
    return;
  }
  const std::int32_t n2 = pins[0]->logicLevel;
  bool unknown = !Known(n2);
  // The indexes are A1, B1, A2 and B2. One unknown input, or an unknown N2, makes both outputs
  // unknown, including the gate whose own inputs are known.
  for (std::size_t n : {1u, 2u, 4u, 5u}) unknown = unknown || !Known(pins[n]->logicLevel);
  for (std::size_t gate = 0; gate < 2; ++gate) {
    // The stride of three gives pins 1, 2, 3 for the first gate and 4, 5, 6 for the second; N2 at
    // 0 is shared.
    TModelPin& a = *pins[1 + 3 * gate];
    TModelPin& b = *pins[2 + 3 * gate];
    TModelPin& y = *pins[3 + 3 * gate];
    std::int32_t level = -1;
    if (!unknown) {
      level = a.logicLevel != b.logicLevel ? 1 : 0;
      // N2 turns XOR into XNOR: A = 1 and B = 0 give 1 with N2 at 0, and 0 with N2 at 1.
      if (n2 == 1) level = LogicNot(level);
    }
    Set(y, level, 3);
  }
  UpdateOutputs(doc);
}

void T436::Evaluate(CCktDoc* doc, QPainter*) {
  const NamedPins& pins = FindModelPins(kDriver436Names);
  if (!pins.complete) {
    ReportMissingPins(kDriver436PinsMissing);
    return;
  }
  // Both enables must read 1 for the drivers to pass their inverted inputs; otherwise the six
  // outputs rest at 1.
  const bool enabled = ReadInput(*pins[0]) == 1 && ReadInput(*pins[1]) == 1;
  const bool unknown = UnknownInputs(*this);
  for (std::size_t n = 0; n < 6; ++n) {
    TModelPin& y = *pins[8 + n];
    // The count covers the whole device, so an unknown on one input makes all six outputs unknown.
    if (unknown)
      Set(y, -1, 0);
    else
      Set(y, enabled ? LogicNot(pins[2 + n]->logicLevel) : 1, 3);
  }
  UpdateOutputs(doc);
}

void T265::Evaluate(CCktDoc* doc, QPainter*) {
  const NamedPins& pins = FindModelPins(kElementNames);
  if (!pins.complete) {
    ReportMissingPins(kElements265PinsMissing);
    return;
  }
  const NamedPins& bs = FindModelPins(kElementB);
  for (std::size_t n = 0; n < 4; ++n) {
    const std::int32_t a = pins[3 * n]->logicLevel;
    TModelPin& y = *pins[3 * n + 1];
    TModelPin& w = *pins[3 * n + 2];
    // An element without a B pin passes A alone. With B, both must be known, so A = 0 with an
    // unknown B still gives -1.
    std::int32_t level = Known(a) ? a : -1;
    if (const TModelPin* b = bs[n])
      level = Known(a) && Known(b->logicLevel) ? And({a, b->logicLevel}) : -1;
    // W carries the true result and Y its complement, both at strength 3.
    Set(w, level, 3);
    Set(y, LogicNot(level), 3);
  }
  UpdateOutputs(doc);
}

void TComp677::Evaluate(CCktDoc* doc, QPainter*) {
  const NamedPins& pins = FindModelPins(kComp677Names);
  if (!pins.complete) {
    ReportMissingPins(kComp677PinsMissing);
    return;
  }
  const NamedPins& optional = FindModelPins(kComp677Optional);
  TModelPin* g = optional[0];
  TModelPin* c = optional[1];
  const NamedPins& addressPins = FindModelPins(kAddressNames);
  std::size_t count = 0;
  while (count < addressPins.pins.size() && addressPins[count]) ++count;
  // Stops at the first missing name, so a gap hides the pins above it; the device may have up to
  // 32 address pins.
  const std::span<TModelPin* const> address = addressPins.Slice(0, count);

  // A low G or a high C makes the comparison active.
  const bool active = (g && g->logicLevel == 0) || (c && c->logicLevel == 1);
  const std::int32_t code = Code(pins.Slice(0, 4));
  // Together these describe the address as a run of zeros, then ones: firstOne is the index where
  // the ones start, zeroAfter the first 0 behind that, and -1 means there is none.
  int firstOne = -1, zeroAfter = -1;
  for (std::size_t k = 0; k < address.size(); ++k) {
    const std::int32_t level = address[k]->logicLevel;
    if (firstOne < 0 && level == 1) {
      firstOne = static_cast<int>(k);
    } else if (firstOne >= 0 && level == 0) {
      zeroAfter = static_cast<int>(k);
      break;
    }
  }
  TModelPin& y = *pins[4];
  // Must precede the comparison: an unknown P word gives code -1, which would equal the firstOne
  // of an all-zero address.
  if (UnknownInputs(*this)) {
    Set(y, -1, 0);
  } else if (g && !active) {
    Set(y, 1, 3);
  } else if (c && !active) {
    Set(y, code == 15 && firstOne == 0 && zeroAfter == -1 ? 1 : 0, 3);
  } else if (active) {
    std::int32_t level = 1;
    // A match needs exactly as many leading zeros as the P code, then ones to the end: code 3
    // matches A1 to A3 at 0 and the rest at 1. With twelve pins, code 7 also matches A1 to A3 at
    // 0, A4 to A11 at 1 and A12 at 0, as firstOne is 7 - 4 = 3 and zeroAfter is 11.
    if (code == firstOne && zeroAfter == -1)
      level = 0;
    else if (address.size() == 12 && zeroAfter == 11)
      level = firstOne == code - 4 ? 0 : code != 15 ? 1 : firstOne == -1 ? 0 : 1;
    else if (address.size() == 12)
      level = code == 15 && firstOne == -1 ? 0 : 1;
    Set(y, level, 3);
  }
  UpdateOutputs(doc);
}

}  // namespace skemora
