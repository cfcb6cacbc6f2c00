// The 7483 adder, the 7485 and 8-bit identity comparators and the constant sources, as the
// factory makes them, on a bench of the logic run: the rows, each truth table with its
// unknowns, the missing-pin reports, and the constant sources driving wires through the run.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ModelBench.h"
#include "platform/TestSupport.h"
#include "skemora/ArithmeticModels.h"
#include "skemora/DigitalDeviceTable.h"
#include "skemora/GateModels.h"

namespace skemora {
namespace {

using platform::testing::Messages;
using testing::Bits;
using testing::Levels;
using testing::LogicCircuit;
using testing::ModelBench;
using testing::Names;
using testing::operator+;

// Most of these tests put a model the factory makes on a bench or in a small circuit, change its
// input levels and read back output levels and strengths. The fixture registers the models before
// a test asks the factory for one. In the adder and 7485 tables one bench serves all rows, so a
// row names just the inputs that change and its result depends on the rows above it. The later
// tests work on whole wires and on the constant sources' own reset, pin lookup and copying.
// Messages are collected in a shared list, so an unexpected report from the model fails the test.
class Arithmetic : public ::testing::Test {
 protected:
  void SetUp() override { RegisterLogicModels(); }
};

// Checks that the factory and the class name lookup agree on a name for the same class ID, and
// that the outputs come in the order listed.
TEST_F(Arithmetic, TheRowsMakeTheClassesWithTheirOutputs) {
  struct Row {
    int classID;
    const char* className;
    std::vector<std::string> outputs;
  } rows[] = {
      {29, "TAdder", {"sum1", "sum2", "sum3", "sum4", "C4"}},
      {30, "TComp", {"P<Q", "P=Q", "P>Q"}},
      {39, "TCompEq", {"PeqQ"}},
      {42, "TPullUp", {"port"}},
      {124, "TPullDown", {"port"}},
      {8, "TGround", {"port"}},
      {163, "TVCC", {"port"}},
  };
  // An assertion rather than an expectation: a row added to or dropped from the device table stops
  // the test here until the list above matches it.
  ASSERT_EQ(ArithmeticDeviceRows().size(), std::size(rows));
  EXPECT_EQ(DeviceTableLookup(8)->shortTitle, "Constant");
  for (const Row& row : rows) {
    SCOPED_TRACE(row.className);
    std::unique_ptr<CDigitalModel> model(CreateDigitalModel(row.classID));
    // The cast shows the model is a device model and not just some digital model; a null result
    // also fails here before the name is read.
    ASSERT_NE(dynamic_cast<TDevModel*>(model.get()), nullptr);
    EXPECT_EQ(model->GetModelClassName(), row.className);
    EXPECT_EQ(model->GetModelClassName(), DigitalClassNameOf(row.classID));
    std::vector<std::string> outputs;
    for (const TModelPin* pin : model->LogicPins()) {
      // One sum covers four flags, so a pin passes when it is not inverted, open-collector,
      // three-state or dynamic.
      EXPECT_EQ(pin->isInverted + pin->isOpenCollector + pin->isTriState + pin->isDynamic, 0);
      // Direction 1 marks an output; the names are gathered in pin order, so a reordered pin list
      // fails as well as a missing name.
      if (pin->direction == 1) outputs.push_back(pin->name);
    }
    EXPECT_EQ(outputs, row.outputs);
    // The copy comes back as a raw base pointer that the caller has to delete, hence the
    // unique_ptr; the cast below gets back to the model to read its class.
    std::unique_ptr<CElementInList> clone(model->Clone());
    EXPECT_EQ(dynamic_cast<CDigitalModel*>(clone.get())->GetModelClassName(), row.className);
  }
}

// Lowest bit first, since Word gives the first name weight 1 and C4 weight 16: a sum of 14 reads
// as sum2, sum3 and sum4 high with sum1 and C4 low.
const std::vector<std::string> kSum = {"sum1", "sum2", "sum3", "sum4", "C4"};

// The expected value is the plain sum of A, B and C0 as a five-bit word. 7 + 9 + 0 gives 16, which
// is C4 alone with the four sum pins at 0.
TEST_F(Arithmetic, The7483AddsFourBitsWithTheCarry) {
  struct Case {
    const char* name;
    Levels inputs;
    // The value -1 is a marker and not a sum: such a row checks every output for the unknown level
    // instead of reading a word.
    std::int64_t sum;  // over sum1 .. sum4, C4; -1 all unknown
  } cases[] = {
      {"15 + 15 + 1", Bits("A", 1, 4, 15) + Bits("B", 1, 4, 15) + Levels{{"C0", 1}}, 31},
      {"5 + 9 + 0", Bits("A", 1, 4, 5) + Bits("B", 1, 4, 9) + Levels{{"C0", 0}}, 14},
      {"5 + 9 + 1 carries", {{"C0", 1}}, 15},
      {"7 + 9 + 0", Bits("A", 1, 4, 7) + Levels{{"C0", 0}}, 16},
      {"B3 undriven", {{"B3", -2}}, -1},
      {"B3 back, C0 unknown", {{"B3", 0}, {"C0", -1}}, -1},
      {"0 + 0 + 0", Bits("A", 1, 4, 0) + Bits("B", 1, 4, 0) + Levels{{"C0", 0}}, 0},
  };
  // Built once outside the loop so that levels persist. The third row sets just C0 and still adds
  // 5 and 9; the row that puts B3 back to 0 restores B to 9, leaving C0 as the one unknown input.
  ModelBench bench(CreateDigitalModel(29));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    bench.Set(c.inputs);
    // A single undriven or unknown input makes all five outputs unknown, even sum1 and sum2, which
    // lie below B3. They stay at strength 3: the adder drives an unknown level and does not
    // release the pins.
    if (c.sum == -1) {
      for (const std::string& out : kSum) {
        EXPECT_EQ(bench.Level(out), -1) << out;
        EXPECT_EQ(bench.Strength(out), 3) << out;
      }
    } else {
      EXPECT_EQ(bench.Word(kSum), c.sum);
      for (const std::string& out : kSum) EXPECT_EQ(bench.Strength(out), 3) << out;
    }
  }
  EXPECT_TRUE(Messages().messages.empty());
}

// With P equal to Q, a high = input decides alone. With = low, P<Q is the inverse of the > input
// and P>Q the inverse of the < input, so both cascade inputs at 0 give 1, 0, 1 and both at 1 give
// 0, 0, 0.
TEST_F(Arithmetic, The7485OrdersPAndQAndPassesTheCascadeOnWhenEqual) {
  struct Case {
    const char* name;
    Levels inputs;
    // Expected levels of P<Q, P=Q and P>Q, in that order; -1 is unknown.
    std::int32_t lt, eq, gt;
  } cases[] = {
      {"P 9, Q 3", Bits("P", 0, 4, 9) + Bits("Q", 0, 4, 3) + Levels{{"=", 1}}, 0, 0, 1},
      {"P 3, Q 9", Bits("P", 0, 4, 3) + Bits("Q", 0, 4, 9), 1, 0, 0},
      {"equal, = 1", Bits("P", 0, 4, 6) + Bits("Q", 0, 4, 6), 0, 1, 0},
      {"equal, = 1 beside < and > 1", {{"<", 1}, {">", 1}}, 0, 1, 0},
      {"equal, < 1, > 0", {{"=", 0}, {"<", 1}, {">", 0}}, 1, 0, 0},
      {"equal, < 0, > 1", {{"<", 0}, {">", 1}}, 0, 0, 1},
      {"equal, all cascade inputs 0", {{">", 0}}, 1, 0, 1},
      {"equal, < 1, > 1", {{"<", 1}, {">", 1}}, 0, 0, 0},
      {"unknown cascade input", {{">", -1}}, -1, -1, -1},
      {"unequal beside an unknown cascade input", Bits("P", 0, 4, 15), -1, -1, -1},
      {"P 15 > Q 6", {{">", 0}}, 0, 0, 1},
  };
  // The rows share this bench too. The row with P at 15 keeps Q at 6 and the unknown > input from
  // before, and so expects unknown outputs although 15 and 6 differ; the last row sets > to 0 and
  // the comparison counts again.
  ModelBench bench(CreateDigitalModel(30));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    bench.Set(c.inputs);
    EXPECT_EQ(bench.Level("P<Q"), c.lt);
    EXPECT_EQ(bench.Level("P=Q"), c.eq);
    EXPECT_EQ(bench.Level("P>Q"), c.gt);
    for (const char* out : {"P<Q", "P=Q", "P>Q"}) EXPECT_EQ(bench.Strength(out), 3) << out;
  }
  EXPECT_TRUE(Messages().messages.empty());
}

// The output is active when Eq is low and all eight bit pairs match. The unequal words differ in
// one bit, 0xA4 against 0xA5 in the lowest and 0x25 against 0xA5 in the highest, so both ends of
// the word are compared.
TEST_F(Arithmetic, TheIdentityComparatorIsActiveOnEqualWordsWithEqLow) {
  struct Case {
    const char* name;
    bool inverted;  // PeqQ
    Levels inputs;
    // An unknown input gives strength 0 here, whereas the adder and the 7485 keep strength 3 with
    // unknown outputs.
    std::int32_t level, strength;
  } cases[] = {
      {"equal, Eq 0", false, Bits("P", 0, 8, 0xA5) + Bits("Q", 0, 8, 0xA5), 1, 3},
      {"equal, Eq 1", false, Bits("P", 0, 8, 0xA5) + Bits("Q", 0, 8, 0xA5) + Levels{{"Eq", 1}}, 0,
       3},
      {"unequal, Eq 0", false, Bits("P", 0, 8, 0xA4) + Bits("Q", 0, 8, 0xA5), 0, 3},
      {"P7 unknown", false, Bits("P", 0, 8, 0xA5) + Bits("Q", 0, 8, 0xA5) + Levels{{"P7", -1}}, -1,
       0},
      {"inverted, equal, Eq 0", true, Bits("P", 0, 8, 0xA5) + Bits("Q", 0, 8, 0xA5), 0, 3},
      {"inverted, unequal", true, Bits("P", 0, 8, 0x25) + Bits("Q", 0, 8, 0xA5), 1, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh model for each row, because the inversion flag is set on its pin before the bench is
    // built. Nothing carries over, so the rows give both words in full.
    CDigitalModel* model = CreateDigitalModel(39);
    LogicCircuit::Pin(model, "PeqQ")->isInverted = c.inverted ? 1 : 0;
    ModelBench bench(model);
    bench.Set(c.inputs);
    EXPECT_EQ(bench.Level("PeqQ"), c.level);
    EXPECT_EQ(bench.Strength("PeqQ"), c.strength);
  }
  EXPECT_TRUE(Messages().messages.empty());
}

// Renames one pin the model needs, then checks that it reports the loss once however often it is
// evaluated, and leaves its outputs alone.
TEST_F(Arithmetic, WithoutOneOfItsPinsEachSaysSoOnceAndDrivesNothing) {
  struct Case {
    int classID;
    const char* pin;
    const char* input;  // toggled
    const char* message;
  } cases[] = {
      {29, "C4", "A1", "7483 doesn't have the correct pins."},
      {30, "<", "P0", "7485 comparator doesn't have the correct pins."},
      {39, "Eq", "P0", "745xx Comparator doesn't have the correct pins."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    // The message list outlives a row; without this the second row would also see the first row's
    // text.
    Messages().Clear();
    CDigitalModel* model = CreateDigitalModel(c.classID);
    // Looked up while it still has its name; the edits below make it impossible to find that way.
    TModelPin* pin = LogicCircuit::Pin(model, c.pin);
    ASSERT_NE(pin, nullptr);
    pin->name = "gone";
    pin->symbolPin = "";
    // Tells the model its pins were edited, before the bench first runs it.
    model->InvalidatePins();
    ModelBench bench(model);
    // Sets the input to 1, 0, 1 and so on, ten levels in all, so that a report made at every
    // evaluation would show up as repeated messages.
    for (int i = 1; i <= 10; ++i) bench.Set({{c.input, i % 2}});
    EXPECT_EQ(Messages().Texts(), std::vector<std::string>{c.message});
    // A count of 0 shows that no output change was made, which the stored levels alone could not
    // tell: a pin that went to 1 and back would also end at 0.
    EXPECT_EQ(model->pinChangeCount, 0);
    for (const TModelPin* p : model->LogicPins())
      if (p->direction == 1) {
        EXPECT_EQ(p->storedLevel, 0) << p->name;
      }
  }
}

// ---- constant sources --------------------------------------------------------------------------

TEST_F(Arithmetic, ConstantSourcesSetTheirWiresThroughTheRun) {
  // The stronger source decides the wire: ground at 3 beats a pull-up at 2. Two sources of equal
  // strength that disagree leave the level unknown at that strength, as the last row shows.
  struct Case {
    const char* name;
    std::vector<int> sources;  // class IDs on one wire
    std::int32_t level, strength;
  } cases[] = {
      {"a pull-up alone", {42}, 1, 2},
      {"a pull-down alone", {124}, 0, 2},
      {"VCC", {163}, 1, 3},
      {"ground", {8}, 0, 3},
      {"a pull-up and a ground", {42, 8}, 0, 3},
      {"a pull-down and VCC", {124, 163}, 1, 3},
      {"a pull-up and a pull-down", {42, 124}, -1, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LogicCircuit circuit;
    // Starts as a wire without pins, so that a row can attach one source or several to the same
    // wire.
    CWire* wire = circuit.Join({});
    int n = 0;
    for (int id : c.sources) {
      CDigitalModel* source = circuit.Add(CreateDigitalModel(id), "S" + std::to_string(++n));
      wire->AddModelPin(source->GetLogicPin(0));
    }
    // The wire has its level right after the reset, before time moves; the step that follows must
    // not disturb it.
    circuit.doc.ResetDigitalSimulation(0);
    EXPECT_EQ(wire->logicState, c.level);
    EXPECT_EQ(wire->logicStrength, c.strength);
    circuit.doc.AdvanceTime();
    EXPECT_EQ(wire->logicState, c.level);
  }
  EXPECT_TRUE(Messages().messages.empty());
}

// A released open-collector output leaves the level to whatever else is on the wire: 0 with a
// pull-down, 1 with a pull-up and unknown with neither.
TEST_F(Arithmetic, AResistorDecidesTheWireOfAnOpenCollectorHigh) {
  struct Case {
    const char* name;
    int resistor;  // class ID, 0 none
    std::int32_t level;
  } cases[] = {
      {"pull-down", 124, 0},
      {"pull-up", 42, 1},
      {"none", 0, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LogicCircuit circuit;
    // A ground on the input of an open-collector inverter: its output released high.
    CDigitalModel* ground = circuit.Add(CreateDigitalModel(8), "G");
    CDigitalModel* inverter = circuit.Gate(62, "U1", 50);
    circuit.Join({ground->GetLogicPin(0), LogicCircuit::Pin(inverter, "In")});
    CWire* out = circuit.Join({LogicCircuit::Pin(inverter, "Y")});
    // Class ID 0 stands for no resistor, and then the inverter's output is the wire's one pin.
    if (c.resistor)
      out->AddModelPin(circuit.Add(CreateDigitalModel(c.resistor), "R")->GetLogicPin(0));
    circuit.doc.ResetDigitalSimulation(0);
    circuit.doc.AdvanceTime();
    // Strength 1 shows the output is released, so the level checked next comes from the resistor
    // and not from the inverter.
    EXPECT_EQ(LogicCircuit::Pin(inverter, "Y")->currentStrength, 1);
    EXPECT_EQ(out->logicState, c.level);
  }
}

// With the last argument of Reset true, VCC and ground still queue their wire and the resistors do
// not; with false all four queue it.
TEST_F(Arithmetic, TheStrongSourcesQueueTheirWireAtEveryResetTheResistorsOnlyWhenAsked) {
  struct Case {
    int classID;
    bool queuesWithoutBeingAsked;
  } cases[] = {{163, true}, {8, true}, {42, false}, {124, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.classID);
    LogicCircuit circuit;
    CDigitalModel* source = circuit.Add(CreateDigitalModel(c.classID), "S");
    TModelPin* port = source->GetLogicPin(0);
    CWire* wire = circuit.Join({port});
    source->Reset(&circuit.doc, nullptr, true);
    EXPECT_EQ(circuit.doc.m_pendingDigitalDevices.size(), c.queuesWithoutBeingAsked ? 1u : 0u);
    // The levels are brought into line by the reset itself, also for a resistor that queued
    // nothing.
    EXPECT_EQ(port->storedLevel, port->currentLevel);
    EXPECT_EQ(port->outputLevel, port->currentLevel);
    // Empties the queue so that the next check sees what the next call adds and nothing left from
    // the first reset.
    circuit.doc.ClearPendingWires();
    source->Reset(&circuit.doc, nullptr, false);
    EXPECT_EQ(circuit.doc.m_pendingDigitalDevices, std::vector<CWire*>{wire});
    circuit.doc.ClearPendingWires();
    // An evaluation is a reset that queues.
    source->Evaluate(&circuit.doc, nullptr);
    EXPECT_EQ(circuit.doc.m_pendingDigitalDevices, std::vector<CWire*>{wire});
    circuit.doc.ClearPendingWires();
  }
}

// The source pin is looked up by name without regard to case, as PORT shows, and falls back on the
// first pin when no name fits.
TEST_F(Arithmetic, TheSourcePinIsPortElseTheFirstAndWithoutPinsNothingHappens) {
  LogicCircuit circuit;
  // Builds an output pin by hand and attaches it to the model. The pointer returned is for later
  // checks; the caller does not delete it.
  auto pinNamed = [](CDigitalModel& model, const char* name) {
    auto* pin = new TModelPin;
    pin->name = name;
    pin->direction = 1;
    pin->owner = &model;
    pin->Retain();
    model.pins.Add(pin);
    return pin;
  };
  // Made by class name, so it starts without pins, unlike the models made by class ID above.
  // Declared after the circuit, it is destroyed before the document it is attached to.
  std::unique_ptr<CDigitalModel> vcc(CreateDigitalModelOfClass("TVCC"));
  ASSERT_NE(dynamic_cast<TVCC*>(vcc.get()), nullptr);
  EXPECT_EQ(vcc->GetModelPinCount(), 0);
  vcc->SetDocument(&circuit.doc);
  vcc->Reset(&circuit.doc, nullptr, false);
  vcc->Evaluate(&circuit.doc, nullptr);
  EXPECT_TRUE(circuit.doc.m_pendingDigitalDevices.empty());

  // X is added first on purpose: when PORT gets the level, the name has won over the position.
  TModelPin* x = pinNamed(*vcc, "X");
  TModelPin* port = pinNamed(*vcc, "PORT");
  vcc->Reset(&circuit.doc, nullptr, true);
  EXPECT_EQ(port->currentLevel, 1);
  EXPECT_EQ(port->currentStrength, 3);
  EXPECT_EQ(x->currentLevel, -1);  // as built
  port->name = "Y";
  // Needed after the rename and before the next reset, which then finds no port and takes X, the
  // first pin.
  vcc->InvalidatePins();
  vcc->Reset(&circuit.doc, nullptr, true);
  EXPECT_EQ(x->currentLevel, 1);

  // In a run, a source without pins is passed over.
  circuit.Add(CreateDigitalModelOfClass("TGround"), "G");
  circuit.doc.ResetDigitalSimulation(0);
  circuit.doc.AdvanceTime();
  EXPECT_TRUE(Messages().messages.empty());
}

// Follows one value through Clone, CopyFrom and CopyConstantData, then copies from a NAND, which
// has no such value to give.
TEST_F(Arithmetic, AConstantsValueTravelsWithItsCopies) {
  std::unique_ptr<CDigitalModel> model(CreateDigitalModel(42));
  auto* pullUp = dynamic_cast<TPullUp*>(model.get());
  ASSERT_NE(pullUp, nullptr);
  pullUp->value = 7;
  pullUp->libraryName = "LS";
  std::unique_ptr<CElementInList> clone(pullUp->Clone());
  auto* copy = dynamic_cast<TPullUp*>(clone.get());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->value, 7);
  EXPECT_EQ(copy->libraryName, "LS");
  EXPECT_EQ(copy->classID, 42);

  // Back through the edit form's copy, and the explicit copy.
  copy->value = 9;
  // Copies back from the clone to its original, so the 9 has to replace the 7 that was there.
  pullUp->CopyFrom(*copy);
  EXPECT_EQ(pullUp->value, 9);
  TGround ground;
  ground.CopyConstantData(*pullUp);
  EXPECT_EQ(ground.value, 9);
  // The class ID is copied along with the value, so the TGround object now carries the pull-up's
  // 42.
  EXPECT_EQ(ground.classID, 42);
  // From a model that is no constant only the device base's data.
  std::unique_ptr<CDigitalModel> nand(CreateDigitalModel(58));
  // The ID changes to 58 while the value stays at 9: a source that is no constant does not reset
  // it.
  ground.CopyConstantData(*nand);
  EXPECT_EQ(ground.value, 9);
  EXPECT_EQ(ground.classID, 58);
}

}  // namespace
}  // namespace skemora
