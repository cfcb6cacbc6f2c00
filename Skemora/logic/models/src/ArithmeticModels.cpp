/*
 * Computes the outputs of adders and comparators from their input pins, and holds the level of
 * constant sources. An Evaluate looks its pins up by name, gives up with a report if one is
 * missing, counts the input levels that are neither 0 nor 1, and then writes output levels and
 * strengths before UpdateOutputs passes them on. The count has to come before the inputs are read
 * as numbers, since Word works on plain bits. Constant sources skip that path: Drive puts their
 * level straight onto the port pin.
 */
#include "skemora/ArithmeticModels.h"

#include "skemora/LegacyRecordFailure.h"
#include "skemora/TModelPin.h"

namespace skemora {

SKEMORA_IMPLEMENT_ABSTRACT_CLASS(TAdder, "TDevModel")
SKEMORA_IMPLEMENT_ABSTRACT_CLASS(TComp, "TDevModel")
SKEMORA_IMPLEMENT_ABSTRACT_CLASS(TCompEq, "TDevModel")
SKEMORA_IMPLEMENT_CLASS(TConstant, "TDevModel")
SKEMORA_IMPLEMENT_CLASS(TPullUp, "TConstant")
SKEMORA_IMPLEMENT_CLASS(TPullDown, "TConstant")
SKEMORA_IMPLEMENT_CLASS(TVCC, "TConstant")
SKEMORA_IMPLEMENT_CLASS(TGround, "TConstant")

namespace {

// The pin names in a row must match the name tables below, because the models find their pins by
// name. The order may differ: the 7485 row lists the less-than output first, its name table the
// equal output.
constexpr DigitalDeviceRow kArithmeticRows[] = {
    {8, "Constant", "Constant low level (ground)", "port@o"},
    {29, "Adder 7483", "4-bit binary full adder 7483",
     "A1 A2 A3 A4 B1 B2 B3 B4 C0 sum1@o sum2@o sum3@o sum4@o C4@o"},
    {30, "Comparator 7485", "4-bit magnitude comparator 7485",
     "P0 P1 P2 P3 Q0 Q1 Q2 Q3 < = > P<Q@o P=Q@o P>Q@o"},
    {39, "Identity Comparator", "8-bit identity comparator with enable",
     "Eq P0 P1 P2 P3 P4 P5 P6 P7 Q0 Q1 Q2 Q3 Q4 Q5 Q6 Q7 PeqQ@o"},
    {42, "Pull Up", "Pull-up resistor", "port@o"},
    {124, "Pull Down", "Pull-down resistor", "port@o"},
    {163, "VCC", "Constant high level (VCC)", "port@o"},
};

// Evaluate addresses pins by position here: 0 to 3 are A, 4 to 7 are B, 8 is the carry in, and 9
// to 13 are the sum with the carry out as its top bit.
constexpr std::string_view kAdderNames[] = {"A1", "A2", "A3",   "A4",   "B1",   "B2",   "B3",
                                            "B4", "C0", "sum1", "sum2", "sum3", "sum4", "C4"};
// Positions 8 to 10 are the outputs and 11 to 13 the cascade inputs, in the order equal, greater,
// less.
constexpr std::string_view kComparatorNames[] = {"P0", "P1",  "P2",  "P3",  "Q0", "Q1", "Q2",
                                                 "Q3", "P=Q", "P>Q", "P<Q", "=",  ">",  "<"};
constexpr std::string_view kIdentityNames[] = {"Eq", "P0", "P1", "P2", "P3", "P4",
                                               "P5", "P6", "P7", "Q0", "Q1", "Q2",
                                               "Q3", "Q4", "Q5", "Q6", "Q7", "PeqQ"};

// The raw input levels as a number, first pin bit 0 (the caller knows them to be 0 or 1).
std::int32_t Word(std::span<TModelPin* const> pins) {
  // Levels 1, 0, 0, 1 give 1 + 8 = 9. A level of -1 would set the higher bits too, so callers
  // check for undefined inputs first.
  std::int32_t word = 0;
  for (std::size_t k = 0; k < pins.size(); ++k) word |= pins[k]->logicLevel << k;
  return word;
}

}  // namespace

std::span<const DigitalDeviceRow> ArithmeticDeviceRows() { return kArithmeticRows; }

void TAdder::Evaluate(CCktDoc* doc, QPainter*) {
  const NamedPins& pins = FindModelPins(kAdderNames);
  if (!pins.complete) {
    ReportMissingPins(kAdderPinsMissing);
    return;
  }
  int ones = 0, zeros = 0, others = 0;
  CountInputLevels(ones, zeros, others);
  // The largest sum is 15 + 15 + 1 = 31, which fits the five output pins. A = 9, B = 8 and carry
  // in 1 give 18, that is 16 + 2, so sum2 and C4 are high.
  const std::int32_t sum =
      others > 0 ? -1 : Word(pins.Slice(0, 4)) + Word(pins.Slice(4, 4)) + pins[8]->logicLevel;
  WriteBus(sum, pins.Slice(9, 5));
  UpdateOutputs(doc);
}

void TComp::Evaluate(CCktDoc* doc, QPainter*) {
  const NamedPins& pins = FindModelPins(kComparatorNames);
  if (!pins.complete) {
    ReportMissingPins(kComparatorPinsMissing);
    return;
  }
  TModelPin& equal = *pins[8];
  TModelPin& greater = *pins[9];
  TModelPin& less = *pins[10];
  int ones = 0, zeros = 0, others = 0;
  CountInputLevels(ones, zeros, others);
  // These stay -1, and so unknown, unless the inputs are all defined.
  std::int32_t lt = -1, eq = -1, gt = -1;
  if (others == 0) {
    const std::int32_t p = Word(pins.Slice(0, 4)), q = Word(pins.Slice(4, 4));
    // The cascade inputs count only when both words are equal. P = 5 and Q = 9 give less 1, equal
    // 0, greater 0 whatever the cascade says.
    if (p != q) {
      lt = p<q, eq = 0, gt = p> q;
    } else if (pins[11]->logicLevel == 1) {
      // A high equal input wins over the other two cascade inputs, which are then not looked at.
      lt = 0, eq = 1, gt = 0;
    } else {
      // The cascade inputs passed on inverted: both low set both outputs, both high neither.
      lt = pins[12]->logicLevel == 0 ? 1 : 0;
      gt = pins[13]->logicLevel == 0 ? 1 : 0;
      eq = 0;
    }
  }
  less.outputLevel = lt;
  equal.outputLevel = eq;
  greater.outputLevel = gt;
  less.outputStrength = equal.outputStrength = greater.outputStrength = 3;
  UpdateOutputs(doc);
}

void TCompEq::Evaluate(CCktDoc* doc, QPainter*) {
  const NamedPins& pins = FindModelPins(kIdentityNames);
  if (!pins.complete) {
    ReportMissingPins(kIdentityComparatorPinsMissing);
    return;
  }
  TModelPin& out = *pins[17];
  int ones = 0, zeros = 0, others = 0;
  CountInputLevels(ones, zeros, others);
  if (others > 0) {
    // An undefined input leaves the output unknown at strength 0, where a defined result is driven
    // at 3.
    out.outputLevel = -1;
    out.outputStrength = 0;
  } else {
    // The enable is active low and read raw, so the output is active only when the words match and
    // pin 0 is at 0.
    const bool active =
        Word(pins.Slice(1, 8)) == Word(pins.Slice(9, 8)) && pins[0]->logicLevel == 0;
    SetOutput(out, active ? 1 : 0, 3);
  }
  UpdateOutputs(doc);
}

// ---- constant sources ------------------------------------------------------------------------

void TConstant::CopyConstantData(const CDigitalModel& other) {
  TDevModel::CopyDeviceData(other);
  // A source that is not a TConstant leaves the present value as it is.
  if (const auto* constant = dynamic_cast<const TConstant*>(&other)) value = constant->value;
}

void TConstant::Serialize(platform::Archive& ar) {
  TDevModel::Serialize(ar);
  // The value follows the base class data in the record, so reading must keep the same order as
  // writing.
  GuardLegacyRecord(ar, kDigitalModelRecordMessage, [&] {
    if (ar.IsStoring())
      ar.WriteLong(value);
    else
      value = ar.ReadLong();
  });
}

void TConstant::Drive(CCktDoc* doc, std::int32_t level, std::int32_t strength, bool queue) {
  auto* pin = dynamic_cast<TModelPin*>(FindModelPin("port"));
  // A model without a pin named port falls back to its first logic pin; with neither, nothing is
  // driven.
  if (!pin) pin = GetLogicPin(0);
  if (!pin) return;
  // Output, current and stored state are set alike, so the level holds at once and no difference
  // is left between them. The wires are queued only if the caller asks for it.
  pin->outputLevel = pin->currentLevel = level;
  pin->SetStoredState(level);
  pin->outputStrength = pin->storedStrength = pin->currentStrength = strength;
  if (queue) QueuePinWires(*pin, doc);
}

}  // namespace skemora
