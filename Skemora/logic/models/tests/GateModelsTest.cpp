// The gates as the control's start-up makes them: the device table rows, the factory's models
// with their table pins, the four rules over raw input levels with the output's flags, and an
// open-collector output on a wire.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/TestSupport.h"
#include "skemora/ArithmeticModels.h"
#include "skemora/BusBufferModels.h"
#include "skemora/CCktDoc.h"
#include "skemora/CLogicEvent.h"
#include "skemora/CWire.h"
#include "skemora/CounterModels.h"
#include "skemora/DecodeCompareModels.h"
#include "skemora/DecoderModels.h"
#include "skemora/DigitalDeviceTable.h"
#include "skemora/DigitalModelFactory.h"
#include "skemora/FlipFlopModels.h"
#include "skemora/GateModels.h"
#include "skemora/MemoryModels.h"
#include "skemora/LogicModels.h"
#include "skemora/PortModels.h"
#include "skemora/SevenSegmentModels.h"
#include "skemora/MonostableModel.h"
#include "skemora/MsiModels.h"
#include "skemora/RippleCounterModels.h"
#include "skemora/SegmentAluModels.h"
#include "skemora/RegisteredTransceiverModel.h"
#include "skemora/SelectorModels.h"
#include "skemora/UpDownCounterModels.h"
#include "skemora/ShiftDividerModels.h"
#include "skemora/StorageModels.h"
#include "skemora/TModelPin.h"

namespace skemora {
namespace {

using platform::testing::Messages;

class Gates : public ::testing::Test {
 protected:
  void SetUp() override { RegisterLogicModels(); }

  // A gate of the class ID, as the factory makes it, in the document.
  std::unique_ptr<CDigitalModel> Make(int classID) {
    // The caller owns the gate. It is a local of the test body and so goes before the fixture's
    // document.
    std::unique_ptr<CDigitalModel> model(CreateDigitalModel(classID));
    model->SetDocument(&doc);
    return model;
  }
  // The raw input levels onto the model's pins that are no outputs, in pin order; then one
  // evaluation. Answers the output "Y".
  TModelPin* Evaluate(CDigitalModel& model, const std::vector<std::int16_t>& levels) {
    // Counts the levels handed out. Pins with direction 1 take none, so {1, 0} on A, B, Y lands on
    // A and B.
    std::size_t next = 0;
    for (TModelPin* pin : model.LogicPins())
      if (pin && pin->direction != 1 && next < levels.size()) pin->logicLevel = levels[next++];
    // Fails when more levels are given than the gate has inputs. With fewer, the remaining inputs
    // keep the level they had.
    EXPECT_EQ(next, levels.size());
    model.Evaluate(&doc, nullptr);
    // Null when no pin answers to "Y"; the tests of renamed pins rely on that.
    return dynamic_cast<TModelPin*>(model.FindModelPin("Y"));
  }

  // Shared by all gates of one test, along with its list of events.
  CCktDoc doc;
};

// Both ends of a range count: {58, 63} gives the six numbers 58 to 63, and {45, 45} gives 45
// alone.
std::set<int> Ids(std::initializer_list<std::pair<int, int>> ranges) {
  std::set<int> ids;
  for (auto [first, last] : ranges)
    for (int id = first; id <= last; ++id) ids.insert(id);
  return ids;
}

TEST_F(Gates, TheTableHoldsTheGateRowsWithTheirOutputFlags) {
  // The class IDs whose output must be inverted. Every gate row is checked against the set in both
  // directions, so an ID missing here fails as surely as one too many.
  const std::set<int> inverted = Ids({{45, 45},
                                      {58, 63},
                                      {67, 67},
                                      {69, 69},
                                      {71, 71},
                                      {73, 76},
                                      {78, 82},
                                      {130, 130},
                                      {138, 139}});
  // Independent of the set above: 59 is in both, 58 is just inverted, and 66 is just
  // open-collector.
  const std::set<int> openCollector = Ids({{45, 45},
                                           {59, 59},
                                           {62, 64},
                                           {66, 66},
                                           {69, 70},
                                           {73, 74},
                                           {79, 79},
                                           {82, 82},
                                           {94, 94},
                                           {130, 131}});
  ASSERT_EQ(GateDeviceRows().size(), 34u);
  // The gates beside the other families' rows.
  EXPECT_EQ(DeviceTableSize(),
            static_cast<int>(34 + DecoderDeviceRows().size() + ArithmeticDeviceRows().size() +
                             MsiDeviceRows().size() + FlipFlopDeviceRows().size() +
                             SelectorDeviceRows().size() + DecodeCompareDeviceRows().size() +
                             CounterDeviceRows().size() + 1 +  // and the 7497
                             StorageDeviceRows().size() + MonostableDeviceRows().size() +
                             SegmentAluDeviceRows().size() + RippleCounterDeviceRows().size() +
                             BusBufferDeviceRows().size() + ShiftDividerDeviceRows().size() +
                             UpDownCounterDeviceRows().size() +
                             RegisteredTransceiverDeviceRows().size() + PortDeviceRows().size() +
                             SevenSegmentDeviceRows().size() + MemoryDeviceRows().size()));
  for (const DigitalDeviceRow& row : GateDeviceRows()) {
    SCOPED_TRACE(row.shortTitle);
    const DigitalDeviceEntry* entry = DeviceTableLookup(row.classID);
    ASSERT_NE(entry, nullptr);
    // Looking up by number and by short title must lead to the very same entry, not to two equal
    // ones.
    EXPECT_EQ(DeviceTableLookupByTitle(row.shortTitle), entry);
    EXPECT_EQ(entry->longTitle, row.longTitle);
    // Every class of a gate row is a gate rule.
    const std::string cls = DigitalClassNameOf(row.classID);
    EXPECT_TRUE(cls == "TAnd" || cls == "TOr" || cls == "TXOr" || cls == "TNor4") << cls;
    // At least one input and the output, which the last-pin check below needs.
    ASSERT_GE(entry->GetPinCount(), 2);
    // The output is the last pin in each gate row, so back() finds it for any number of inputs.
    const DigitalDevicePin& y = entry->pins.back();
    EXPECT_EQ(y.name, "Y");
    EXPECT_EQ(y.direction, 1);
    // count gives 0 or 1 for a set, so the comparison turns membership into the flag's expected
    // value.
    EXPECT_EQ(y.inverted, inverted.count(row.classID) == 1);
    EXPECT_EQ(y.openCollector, openCollector.count(row.classID) == 1);
    EXPECT_FALSE(y.triState);
    EXPECT_FALSE(y.dynamic);
    // Stops one short of the end: the last pin is Y, and everything before it must be a plain
    // input.
    for (int i = 0; i + 1 < entry->GetPinCount(); ++i) {
      const DigitalDevicePin& in = entry->pins[static_cast<std::size_t>(i)];
      EXPECT_EQ(in.direction, 0) << in.name;
      EXPECT_FALSE(in.inverted || in.openCollector || in.triState || in.dynamic) << in.name;
    }
  }
  const DigitalDeviceEntry* nand = DeviceTableLookup(58);
  ASSERT_NE(nand, nullptr);
  EXPECT_EQ(nand->shortTitle, "Nand 7400");
  EXPECT_EQ(nand->longTitle, "Two input nand gate");
  // Thirteen inputs and Y.
  EXPECT_EQ(DeviceTableLookup(138)->GetPinCount(), 14);
  EXPECT_EQ(DeviceTableLookup(61)->pins[0].name, "In");
  // The number without a row that a later test uses for a model with no table pins.
  EXPECT_EQ(DeviceTableLookup(17), nullptr);
}

TEST_F(Gates, TheFactoryMakesTheRuleClassWithTheTablePins) {
  auto nand = Make(58);
  ASSERT_NE(dynamic_cast<TAnd*>(nand.get()), nullptr);
  EXPECT_EQ(nand->GetModelClassName(), "TAnd");
  EXPECT_EQ(nand->classID, 58);
  EXPECT_EQ(nand->modelClass, 1);
  EXPECT_EQ(nand->GetModelClass(), kBehaviorDigital);
  const std::vector<TModelPin*>& pins = nand->LogicPins();
  ASSERT_EQ(pins.size(), 3u);
  const char* names[] = {"A", "B", "Y"};
  // Pins come in table order, with the ordinal equal to the position. The third one is Y, which
  // alone has direction 1 and the inversion.
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(pins[i]->name, names[i]);
    EXPECT_EQ(pins[i]->ordinal, i);
    EXPECT_EQ(pins[i]->owner, nand.get());
    EXPECT_EQ(pins[i]->pinClass, 2);
    EXPECT_EQ(pins[i]->direction, i == 2 ? 1 : 0);
    EXPECT_EQ(pins[i]->isInverted, i == 2 ? 1 : 0);
    EXPECT_EQ(pins[i]->isOpenCollector, 0);
  }
  // Both inputs at 1 make the AND rule give 1, and the inverted output turns it into 0; with one
  // input at 0 it is the other way round.
  EXPECT_EQ(Evaluate(*nand, {1, 1})->outputLevel, 0);
  EXPECT_EQ(Evaluate(*nand, {1, 0})->outputLevel, 1);

  auto buffer = Make(64);
  const TModelPin* y = dynamic_cast<TModelPin*>(buffer->FindModelPin("Y"));
  ASSERT_NE(y, nullptr);
  EXPECT_EQ(y->isOpenCollector, 1);
  EXPECT_EQ(y->isInverted, 0);

  // Each temporary gate lives to the end of its statement, so the cast pointer is used while the
  // gate still exists. None of these pointers may be kept.
  EXPECT_NE(dynamic_cast<TOr*>(Make(60).get()), nullptr);
  EXPECT_NE(dynamic_cast<TXOr*>(Make(94).get()), nullptr);
  EXPECT_NE(dynamic_cast<TNor4*>(Make(32).get()), nullptr);
  EXPECT_EQ(dynamic_cast<TOr*>(Make(60).get())->combWords[5], 2);
  EXPECT_EQ(dynamic_cast<TAnd*>(Make(58).get())->combWords[5], 0);

  // A clone is a gate of the same class with pins of its own.
  std::unique_ptr<CElementInList> copy(nand->Clone());
  auto* cloned = dynamic_cast<TAnd*>(copy.get());
  ASSERT_NE(cloned, nullptr);
  EXPECT_EQ(cloned->classID, 58);
  ASSERT_EQ(cloned->LogicPins().size(), 3u);
  // Different pin objects, so evaluating the clone cannot write to the original's output.
  EXPECT_NE(cloned->LogicPins()[2], pins[2]);
  // Set by hand, since this gate did not come through Make.
  cloned->SetDocument(&doc);
  EXPECT_EQ(Evaluate(*cloned, {0, 0})->outputLevel, 1);
}

TEST_F(Gates, PinNamesComeFromTheTableAndAModelWithoutARowKeepsItsPins) {
  auto nand = Make(58);
  // The symbol pin is also searched for "Y", so it has to go first or the output would still be
  // found after its renaming.
  for (CElementInList* e : nand->pins.Slots()) static_cast<CBehPin*>(e)->symbolPin = "";
  nand->pins.GetAt(0)->name = "X";
  nand->pins.GetAt(1)->name = "Z";
  nand->pins.GetAt(2)->name = "W";
  nand->InvalidatePins();
  EXPECT_EQ(Evaluate(*nand, {0, 0}), nullptr);  // no "Y" now: nothing found
  // Names are given back by position: X, Z and W become A, B and Y.
  nand->SetPinNamesFromClass();
  EXPECT_EQ(nand->pins.GetAt(0)->name, "A");
  EXPECT_EQ(nand->pins.GetAt(1)->name, "B");
  EXPECT_EQ(nand->pins.GetAt(2)->name, "Y");
  ASSERT_NE(Evaluate(*nand, {0, 0}), nullptr);  // found again without a new pin list
  EXPECT_EQ(Evaluate(*nand, {0, 0})->outputLevel, 1);

  // A new pin in the list is found without being told.
  auto* fresh = new TModelPin;
  fresh->name = "Y";
  fresh->direction = 1;
  fresh->owner = nand.get();
  fresh->Retain();
  // The list's reference to the old pin is dropped before its slot is overwritten; the new pin has
  // taken its own reference just above.
  nand->pins.GetAt(2)->Release();
  nand->pins.SetAt(2, fresh);
  // No InvalidatePins call here: swapping a pin in the list must be noticed by itself, unlike a
  // changed name.
  EXPECT_EQ(Evaluate(*nand, {1, 1}), fresh);
  EXPECT_EQ(fresh->outputLevel, 1);  // not inverted: an AND now

  // Class 17 has no row: its pins stay as they are.
  std::unique_ptr<CDigitalModel> plain(CreateDigitalModel(17));
  EXPECT_EQ(plain->GetModelPinCount(), 0);
  auto* own = new TModelPin;
  own->name = "Q";
  own->Retain();
  plain->pins.Add(own);
  // With no row to work from, neither call may add, remove or rename a pin, so the one added by
  // hand is still there, as Q.
  plain->CreatePinsForClass();
  plain->SetPinNamesFromClass();
  ASSERT_EQ(plain->GetModelPinCount(), 1);
  EXPECT_EQ(plain->pins.GetAt(0), own);
  EXPECT_EQ(own->name, "Q");
}

struct RuleCase {
  const char* name;
  int classID;
  // Levels in pin order: 0, 1, -1 for unknown, -2 for undriven.
  std::vector<std::int16_t> inputs;
  // The output's expected drive: strength 3 when it drives, strength 1 with level -1 when an open
  // collector lets go.
  std::int32_t level, strength;
};

TEST_F(Gates, EachRuleOverRawInputLevels) {
  // A 0 settles an AND and a 1 settles an OR whatever the other inputs are; an exclusive OR needs
  // all of them known. Inversion comes before the open collector: for class 59 with {0, 1} the AND
  // gives 0, the inversion 1, and the high is released as -1 at strength 1. For NOR4 a G of 0
  // gives 1 with known inputs, but an unknown A still makes the result -1.
  const RuleCase cases[] = {
      {"NAND 0 and unknown", 58, {0, -1}, 1, 3},
      {"NAND 1 and unknown", 58, {1, -1}, -1, 3},
      {"NAND 1 and undriven", 58, {1, -2}, -1, 3},
      {"NAND 1 and 1", 58, {1, 1}, 0, 3},
      {"AND 1 and 1", 65, {1, 1}, 1, 3},
      {"AND3 with one 0 among unknowns", 68, {-1, 0, -2}, 0, 3},
      {"open-collector AND 1 and 1", 66, {1, 1}, -1, 1},
      {"open-collector AND with a 0", 66, {1, 0}, 0, 3},
      {"open-collector NAND with a 0", 59, {0, 1}, -1, 1},
      {"open-collector NAND 1 and 1", 59, {1, 1}, 0, 3},
      {"inverter 0", 61, {0}, 1, 3},
      {"inverter 1", 61, {1}, 0, 3},
      {"inverter undriven", 61, {-2}, -1, 3},
      {"buffer 1", 133, {1}, 1, 3},
      {"open-collector buffer 1", 64, {1}, -1, 1},
      {"13-input NAND all 1", 138, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, 0, 3},
      {"OR with a 1 among unknowns", 77, {1, -1}, 1, 3},
      {"OR 0 and 0", 77, {0, 0}, 0, 3},
      {"OR 0 and unknown", 77, {0, -1}, -1, 3},
      {"NOR 0 and 0", 60, {0, 0}, 1, 3},
      {"NOR with a 1", 60, {0, 1}, 0, 3},
      {"open-collector NOR 0 and 0", 82, {0, 0}, -1, 1},
      {"5-input NOR with a 1", 139, {0, 0, 0, 1, 0}, 0, 3},
      {"XOR 1 and 0", 18, {1, 0}, 1, 3},
      {"XOR 1 and 1", 18, {1, 1}, 0, 3},
      {"XOR with an unknown", 18, {1, -1}, -1, 3},
      {"XNOR OC 1 and 1", 45, {1, 1}, -1, 1},
      {"XNOR OC 1 and 0", 45, {1, 0}, 0, 3},
      {"XOR OC 1 and 0", 94, {1, 0}, -1, 1},
      {"NOR4 with G 0 and A unknown", 32, {0, -1, 0, 0, 0}, -1, 3},
      {"NOR4 with G 0", 32, {0, 1, 1, 0, 0}, 1, 3},
      {"NOR4 with G 1 and a 1", 32, {1, 0, 0, 1, 0}, 0, 3},
      {"NOR4 with G 1 and all 0", 32, {1, 0, 0, 0, 0}, 1, 3},
  };
  for (const RuleCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh gate per case, so no level is left over from the case before.
    auto gate = Make(c.classID);
    TModelPin* y = Evaluate(*gate, c.inputs);
    ASSERT_NE(y, nullptr);
    EXPECT_EQ(y->outputLevel, c.level);
    EXPECT_EQ(y->outputStrength, c.strength);
    // Committed and posted, unless that is what it drove already.
    EXPECT_EQ(y->storedLevel, c.level);
    // The stored pair must equal the output pair, so the evaluation has also committed its result.
    EXPECT_EQ(y->storedStrength, c.strength);
  }
  EXPECT_TRUE(Messages().messages.empty());
}

// A gate of the rule's class with pins made by hand.
template <class Gate>
std::unique_ptr<Gate> HandMade(const std::vector<std::string>& inputs, bool withY) {
  // Goes around the factory and the device table, so the pins are just the ones named here, in
  // that order, with the flags a new pin starts with.
  auto gate = std::make_unique<Gate>();
  std::vector<std::string> names = inputs;
  if (withY) names.push_back("Y");
  for (const std::string& name : names) {
    auto* pin = new TModelPin;
    pin->name = name;
    // Matches a capital "Y" exactly. A pin named "y" would be made an input, which is why the
    // letter-case test adds its output by hand.
    pin->direction = name == "Y" ? 1 : 0;
    pin->owner = gate.get();
    pin->Retain();
    gate->pins.Add(pin);
  }
  return gate;
}

TEST_F(Gates, RulesOfHandMadeGates) {
  // Three-input exclusive OR: exactly one 1, not parity.
  auto xor3 = HandMade<TXOr>({"A", "B", "C"}, true);
  EXPECT_EQ(Evaluate(*xor3, {1, 1, 1})->outputLevel, 0);
  EXPECT_EQ(Evaluate(*xor3, {0, 1, 0})->outputLevel, 1);

  // NOR4 without G counts G as 1.
  auto nor4 = HandMade<TNor4>({"A", "B", "C", "D"}, true);
  EXPECT_EQ(Evaluate(*nor4, {0, 0, 0, 0})->outputLevel, 1);
  EXPECT_EQ(Evaluate(*nor4, {0, 0, 1, 0})->outputLevel, 0);

  // NOR4 ignores its output's flags.
  auto flagged = HandMade<TNor4>({"G", "A", "B", "C", "D"}, true);
  auto* y = dynamic_cast<TModelPin*>(flagged->FindModelPin("Y"));
  y->isInverted = 1;
  y->isOpenCollector = 1;
  EXPECT_EQ(Evaluate(*flagged, {1, 0, 0, 0, 0})->outputLevel, 1);
  EXPECT_EQ(y->outputStrength, 3);

  // The output's name in any letter case, else its symbol pin's.
  auto lower = HandMade<TAnd>({"a", "b"}, false);
  auto* out = new TModelPin;
  out->name = "y";
  out->direction = 1;
  out->owner = lower.get();
  out->Retain();
  lower->pins.Add(out);
  EXPECT_EQ(Evaluate(*lower, {1, 1}), out);
  EXPECT_EQ(out->outputLevel, 1);
  out->name = "OUT";
  out->symbolPin = "Y";
  // The name changed in place, so the pins must be looked up again before the symbol pin can be
  // tried.
  lower->InvalidatePins();
  // With {0, 1} the level goes from the earlier 1 to 0, so the check below cannot pass on an old
  // result.
  EXPECT_EQ(Evaluate(*lower, {0, 1}), out);
  EXPECT_EQ(out->outputLevel, 0);
  EXPECT_TRUE(Messages().messages.empty());
}

TEST_F(Gates, WithoutAPinYNothingChanges) {
  struct Case {
    std::unique_ptr<TCombDevice> gate;
    // Null for the rules that stay silent when they find no "Y".
    const char* message;
  } cases[] = {
      {HandMade<TOr>({"A", "B"}, false), "Output pin of model for OR device should be named 'Y'"},
      {HandMade<TXOr>({"A", "B"}, false), "Output pin of model for XOR device should be named 'Y'"},
      {HandMade<TAnd>({"A", "B"}, false), nullptr},
      {HandMade<TNor4>({"G", "A", "B", "C", "D"}, false), nullptr},
  };
  // By reference, since the case owns its gate and cannot be copied.
  for (Case& c : cases) {
    Messages().Clear();
    // The gate does get an output pin, but under a name the rule does not look for. Direction
    // alone must not be enough to choose it.
    auto* q = new TModelPin;
    q->name = "Q";
    q->direction = 1;
    q->owner = c.gate.get();
    q->Retain();
    c.gate->pins.Add(q);
    c.gate->SetDocument(&doc);
    for (TModelPin* pin : c.gate->LogicPins())
      if (pin->direction == 0) pin->logicLevel = 1;
    c.gate->Evaluate(&doc, nullptr);
    // Still the -1 of a new pin, although known inputs were there to work with.
    EXPECT_EQ(q->outputLevel, -1);
    EXPECT_EQ(q->storedLevel, -1);
    // The document is shared by the four cases, so this also holds for the ones before.
    EXPECT_TRUE(doc.GetEventList().IsEmpty());
    if (c.message) {
      EXPECT_EQ(Messages().Texts(), std::vector<std::string>{c.message});
    } else {
      EXPECT_TRUE(Messages().messages.empty());
    }
  }
}

// The drive of a pin whose model answers as told: a pull-up resistor's pin.
class PullUp final : public CDigitalModel {};

TEST_F(Gates, AnOpenCollectorHighReadsOneOnlyWithAPullUpOrTheFloatingHighOption) {
  struct Case {
    const char* name;
    bool pullUp;
    int floatingHigh;
    std::int32_t level;
  } cases[] = {
      {"with a pull-up", true, 0, 1},
      {"alone", false, 0, -1},
      {"alone with high impedance read as 1", false, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Declared before the gate and the pull-up's pin, so it outlives both of them.
    CCktDoc circuit;
    circuit.m_floatingHigh = c.floatingHigh;
    std::unique_ptr<CDigitalModel> gate(CreateDigitalModel(66));
    gate->SetDocument(&circuit);
    auto* y = dynamic_cast<TModelPin*>(gate->FindModelPin("Y"));
    CWire* wire = circuit.AddWire();
    wire->AddModelPin(y);
    PullUp resistor;
    TModelPin pull;
    pull.owner = &resistor;
    pull.direction = 1;
    // Level 1 at strength 2 lies between a released output's 1 and a driven output's 3, so the
    // pull-up wins over the open collector when that lets go.
    pull.currentLevel = 1;
    pull.currentStrength = 2;
    if (c.pullUp) wire->AddModelPin(&pull);

    // From the reset's strong 0 to the open collector's undriven high.
    gate->Reset(&circuit, nullptr, true);
    for (TModelPin* pin : gate->LogicPins())
      if (pin->direction == 0) pin->logicLevel = 1;
    gate->Evaluate(&circuit, nullptr);
    CLogicEvent due;
    // The event must be due at the present logic time, without time moving on. ASSERT, because the
    // next call needs the event that this one fills in.
    ASSERT_TRUE(circuit.GetEventList().TakeDue(circuit.m_logicTime, due));
    // Evaluating sets what the pin will drive; applying the event makes it the current drive,
    // which the wire reads.
    gate->ApplyEvent(due, &circuit, nullptr);
    EXPECT_EQ(y->currentLevel, -1);
    EXPECT_EQ(y->currentStrength, 1);
    // The change has marked the wire as waiting, once, and nothing else with it.
    EXPECT_EQ(circuit.m_pendingDigitalDevices, std::vector<CWire*>{wire});
    // Done by hand here in place of a run. The gate gives -1 at strength 1 in all three cases, so
    // the result depends on the pull-up and the option: 1 with either of them, -1 with neither.
    wire->ResolveLogicValue(&circuit);
    EXPECT_EQ(wire->logicState, c.level);
    // The pull-up's pin is a local that ends with this pass, while the wire lives on in the
    // circuit a little longer and would be left pointing at it. In the two cases without a pull-up
    // the pin was never added.
    wire->RemoveModelPin(&pull);
  }
}

}  // namespace
}  // namespace skemora
