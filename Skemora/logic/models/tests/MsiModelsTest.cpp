// The 74381 ALU, the 7442 BCD decoder, the 7451 and-or-invert gates, the 74521 identity
// comparator (made by class name, its pins read from circuit text) and the 7482 2-bit adder
// on a bench of the logic run: each truth table with its unknowns and the missing-pin reports.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ModelBench.h"
#include "platform/TestSupport.h"
#include "skemora/CParseElement.h"
#include "skemora/CParseTree.h"
#include "skemora/DigitalDeviceTable.h"
#include "skemora/MsiModels.h"

namespace skemora {
namespace {

using platform::testing::Messages;
using testing::Bits;
using testing::Levels;
using testing::LogicCircuit;
using testing::ModelBench;
using testing::Names;
using testing::operator+;

// Each test builds a model by class ID or class name, sets input levels on a ModelBench and
// compares output levels and strengths with a table. In the tables, 0 and 1 are driven levels, -1
// is unknown and -2 is undriven. Where one bench serves a whole table, a row lists only the inputs
// that change and the others keep the levels of earlier rows, so moving a row changes what it
// tests. Reports from the models collect in Messages(), which the truth table tests expect to stay
// empty.
class Msi : public ::testing::Test {
 protected:
  // gtest calls this before each test, so the registration runs many times in one process and has
  // to bear repeating.
  void SetUp() override { RegisterLogicModels(); }
};

TEST_F(Msi, TheRowsMakeTheClassesWithTheirOutputs) {
  struct Row {
    int classID;
    const char* className;
    std::vector<std::string> outputs;
  } rows[] = {
      {9, "T74381", {"P", "G", "F0", "F1", "F2", "F3"}},
      {83, "T7442", Names("", 0, 10)},
      {92, "T7451LS", {"Y1", "Y2"}},
      {110, "T7482", {"sum1", "sum2", "C1"}},
  };
  // A row added to MsiDeviceRows without a partner in this table fails here. The 74521 does not
  // count, as it has no row.
  ASSERT_EQ(MsiDeviceRows().size(), std::size(rows));
  for (const Row& row : rows) {
    SCOPED_TRACE(row.className);
    std::unique_ptr<CDigitalModel> model(CreateDigitalModel(row.classID));
    // A null model also casts to null, so this stops the test before the pointer is used below.
    ASSERT_NE(dynamic_cast<TDevModel*>(model.get()), nullptr);
    EXPECT_EQ(model->GetModelClassName(), row.className);
    std::vector<std::string> outputs;
    for (const TModelPin* pin : model->LogicPins()) {
      EXPECT_EQ(pin->isInverted + pin->isOpenCollector + pin->isTriState + pin->isDynamic, 0);
      // Names are gathered in pin order and compared as a sequence, so the order of the outputs is
      // checked along with their names.
      if (pin->direction == 1) outputs.push_back(pin->name);
    }
    EXPECT_EQ(outputs, row.outputs);
    std::unique_ptr<CElementInList> clone(model->Clone());
    EXPECT_EQ(dynamic_cast<CDigitalModel*>(clone.get())->GetModelClassName(), row.className);
  }
  // The 74521 has no class ID: by its class name only.
  std::unique_ptr<CDigitalModel> comparator(CreateDigitalModelOfClass("T74521"));
  ASSERT_NE(dynamic_cast<T74521*>(comparator.get()), nullptr);
  EXPECT_EQ(comparator->GetModelClassName(), "T74521");
}

const std::vector<std::string> kMsiF = Names("F", 0, 4);

// In the arithmetic rows G and P follow the sum before Ci is added: G is 0 when it exceeds 15, P
// is 0 when it is exactly 15. 12 + 6 gives 18, so F is 2 with G 0 and P 1. A subtraction adds the
// complement: 9 - 5 is 9 + 10 + 1 = 20, so F is 4, and 19 before Ci makes G 0. An unknown operand
// or Ci makes the whole sum unknown but leaves G and P at 1, while an unknown select makes G and P
// unknown too.
TEST_F(Msi, The74381ComputesItsEightFunctions) {
  struct Case {
    const char* name;
    Levels inputs;
    std::int64_t f;  // F0 (bit 0) .. F3; -1 all four unknown
    std::int32_t g, p;
  } cases[] = {
      {"A plus B wraps: 9 + 6 + 1",
       Bits("S", 0, 3, 3) + Bits("A", 0, 4, 9) + Bits("B", 0, 4, 6) + Levels{{"Ci", 1}}, 0, 1, 0},
      {"A plus B: 9 + 6 + 0 is all ones", {{"Ci", 0}}, 15, 1, 0},
      {"A plus B carries: 12 + 6 + 0", Bits("A", 0, 4, 12), 2, 0, 1},
      {"B minus A wraps: 1 - 3",
       Bits("S", 0, 3, 1) + Bits("A", 0, 4, 3) + Bits("B", 0, 4, 1) + Levels{{"Ci", 1}}, 14, 1, 1},
      {"B minus A: 9 - 5", Bits("A", 0, 4, 5) + Bits("B", 0, 4, 9), 4, 0, 1},
      {"B minus A with a borrow: 9 - 5 - 1", {{"Ci", 0}}, 3, 0, 1},
      {"A minus B of equals",
       Bits("S", 0, 3, 2) + Bits("A", 0, 4, 7) + Bits("B", 0, 4, 7) + Levels{{"Ci", 1}}, 0, 1, 0},
      {"A minus B: 7 - 2", Bits("B", 0, 4, 2), 5, 0, 1},
      {"xor", Bits("S", 0, 3, 4) + Bits("A", 0, 4, 0b1100) + Bits("B", 0, 4, 0b1010), 0b0110, 1, 1},
      {"or", Bits("S", 0, 3, 5), 0b1110, 1, 1},
      {"and", Bits("S", 0, 3, 6), 0b1000, 1, 1},
      {"and with A0 unknown and B0 1", {{"A0", -1}, {"B0", 1}}, 0b1000, 1, 1},
      {"preset", Bits("S", 0, 3, 7), 15, 0, 1},
      {"clear", Bits("S", 0, 3, 0), 0, 1, 1},
      {"S1 unknown", {{"S1", -1}}, -1, -1, -1},
      {"A plus B with A2 unknown", Bits("S", 0, 3, 3) + Levels{{"A0", 0}, {"A2", -1}}, -1, 1, 1},
      {"A plus B with A2 undriven", {{"A2", -2}}, -1, 1, 1},
      {"A plus B with Ci unknown", {{"A2", 0}, {"Ci", -1}}, -1, 1, 1},
  };
  ModelBench bench(CreateDigitalModel(9));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    bench.Set(c.inputs);
    // The -1 in the table is a marker and not a word, so each of the four outputs is checked for
    // unknown by itself.
    if (c.f == -1) {
      for (const std::string& f : kMsiF) EXPECT_EQ(bench.Level(f), -1) << f;
    } else {
      EXPECT_EQ(bench.Word(kMsiF), c.f);
    }
    EXPECT_EQ(bench.Level("G"), c.g);
    EXPECT_EQ(bench.Level("P"), c.p);
    // The strength is 3 in the unknown rows as well: these outputs go on driving even when their
    // level is not known.
    for (const char* out : {"F0", "F3", "G", "P"}) EXPECT_EQ(bench.Strength(out), 3);
  }
  EXPECT_TRUE(Messages().messages.empty());
}

TEST_F(Msi, The7442DecodesBcdOntoActiveLowOutputs) {
  const std::vector<std::string> outputs = Names("", 0, 10);
  ModelBench bench(CreateDigitalModel(83));
  // Codes 10 to 15 match no k below 10, so all ten outputs must then be high. Code 5 sets A and C
  // and pulls only output "5" low.
  for (int code = 0; code < 16; ++code) {
    SCOPED_TRACE(code);
    // D needs no mask because code stays below 16, which makes code >> 3 either 0 or 1.
    bench.Set(
        Levels{{"A", code & 1}, {"B", code >> 1 & 1}, {"C", code >> 2 & 1}, {"D", code >> 3}});
    for (int k = 0; k < 10; ++k) {
      EXPECT_EQ(bench.Level(outputs[k]), k == code ? 0 : 1) << k;
      EXPECT_EQ(bench.Strength(outputs[k]), 3) << k;
    }
  }
  // A, B and C are still 1 from code 15, so D could only mean 7 or 15. Even so all ten outputs go
  // unknown, not just "7".
  bench.Set({{"D", -1}});
  for (const std::string& out : outputs) EXPECT_EQ(bench.Level(out), -1) << out;
  // D is known again here, so the unknown outputs come from A alone: an undriven input counts as
  // an unknown one.
  bench.Set({{"D", 0}, {"A", -2}});
  for (const std::string& out : outputs) EXPECT_EQ(bench.Level(out), -1) << out;
  EXPECT_TRUE(Messages().messages.empty());
}

// With E1 and F1 the terms of Y1 are A1 B1 C1 and D1 E1 F1; without them they are A1 B1 and C1 D1.
// A term with a 0 is 0 whatever its unknowns, and a term that is 1 forces Y1 to 0 even beside an
// unknown term. Y2 keeps its two-input terms A2 B2 and C2 D2.
TEST_F(Msi, The7451TakesItsThreeInputFormOnlyWithE1AndF1) {
  struct Case {
    const char* name;
    bool threeInput;
    Levels inputs;
    std::int32_t y1, y2;
  } cases[] = {
      {"three-input: A1 B1 C1 1", true, {{"A1", 1}, {"B1", 1}, {"C1", 1}}, 0, 1},
      {"three-input: C1 D1 1 is no term", true, {{"C1", 1}, {"D1", 1}}, 1, 1},
      {"three-input: D1 E1 F1 1", true, {{"D1", 1}, {"E1", 1}, {"F1", 1}}, 0, 1},
      {"two-input: C1 D1 1", false, {{"C1", 1}, {"D1", 1}}, 0, 1},
      {"two-input: A1 B1 1", false, {{"A1", 1}, {"B1", 1}}, 0, 1},
      {"two-input: A1 B1 C1 1 without D1", false, {{"A1", 1}, {"B1", 0}, {"C1", 1}}, 1, 1},
      {"A1 unknown, B1 1, the other term 0", false, {{"A1", -1}, {"B1", 1}}, -1, 1},
      {"A1 unknown beside a 0", false, {{"A1", -1}, {"B1", 0}}, 1, 1},
      {"A1 unknown, the other term 1", false, {{"A1", -1}, {"B1", 1}, {"C1", 1}, {"D1", 1}}, 0, 1},
      {"Y2: A2 B2 1", false, {{"A2", 1}, {"B2", 1}}, 1, 0},
      {"Y2: C2 D2 1", false, {{"C2", 1}, {"D2", 1}}, 1, 0},
      {"Y2: D2 undriven, C2 1", false, {{"D2", -2}, {"C2", 1}}, 1, -1},
  };
  // Unlike the other truth tables, each row gets a new model and bench, so nothing carries over.
  // Inputs a row leaves out act as 0, which is why Y2 is 1 in the rows that set only the first
  // gate.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CDigitalModel* model = CreateDigitalModel(92);
    // This model comes with E1 and F1, so the two-input rows have to take those names away. The
    // pins themselves stay on the model as xE1 and xF1.
    if (!c.threeInput)
      for (const char* name : {"E1", "F1"}) {
        TModelPin* pin = LogicCircuit::Pin(model, name);
        pin->name = std::string("x") + name;
        pin->symbolPin = "";
        // The pin was changed directly, so the model is told before the bench gets to use it.
        model->InvalidatePins();
      }
    ModelBench bench(model);
    bench.Set(c.inputs);
    EXPECT_EQ(bench.Level("Y1"), c.y1);
    EXPECT_EQ(bench.Level("Y2"), c.y2);
    EXPECT_EQ(bench.Strength("Y1"), 3);
  }
  EXPECT_TRUE(Messages().messages.empty());
}

// A digital model pin read from its circuit text block.
TModelPin* ReadPin(const std::string& name, int direction) {
  CParseTree tree;
  tree.ReadText("(digitalmodelpin (prop name " + name + ") (prop pinclass 2) (prop direction " +
                std::to_string(direction) + ") (prop active 1))");
  EXPECT_NE(tree.Root(), nullptr);
  // The ASSERT macros return without a value and cannot be used in a function that returns a
  // pointer, hence EXPECT followed by an explicit return.
  if (!tree.Root()) return nullptr;
  auto* pin = dynamic_cast<TModelPin*>(tree.Root()->Build(nullptr, false));
  EXPECT_NE(pin, nullptr) << name;
  return pin;
}

// The 74521 as a circuit text names it: its class and its pins' blocks.
CDigitalModel* Make74521(const std::vector<std::string>& skip = {}) {
  // The pins are added here one by one: P0 to P7, Q0 to Q7, Eq and PeqQ, which makes 18 when skip
  // is empty.
  CDigitalModel* model = CreateDigitalModelOfClass("T74521");
  std::vector<std::string> names = Names("P", 0, 8);
  for (const std::string& q : Names("Q", 0, 8)) names.push_back(q);
  names.push_back("Eq");
  names.push_back("PeqQ");
  for (const std::string& name : names) {
    if (std::find(skip.begin(), skip.end(), name) != skip.end()) continue;
    // PeqQ is the one output, direction 1; the other 17 pins are read as inputs.
    TModelPin* pin = ReadPin(name, name == "PeqQ" ? 1 : 0);
    // ReadPin has already recorded the failure, so a null pin is simply left out.
    if (!pin) continue;
    pin->owner = model;
    pin->Retain();
    // Add returns the place in the list, and the pin keeps it as its own index.
    pin->SetListIndex(model->pins.Add(pin));
  }
  return model;
}

TEST_F(Msi, The74521IsLowOnEqualWordsWithEqLowWhateverItsOutputsInversion) {
  // 0x3D differs from 0x3C only in bit 0, so the last row returns to equality by setting Q3 to 1
  // and Q0 to 0. With Q3 undriven the output is unknown at strength 0, although Q0 already
  // differs.
  struct Case {
    const char* name;
    Levels inputs;
    std::int32_t level, strength;
  } cases[] = {
      {"equal, Eq 0", Bits("P", 0, 8, 0x3C) + Bits("Q", 0, 8, 0x3C), 0, 3},
      {"equal, Eq 1", {{"Eq", 1}}, 1, 3},
      {"unequal, Eq 0", Bits("Q", 0, 8, 0x3D) + Levels{{"Eq", 0}}, 1, 3},
      {"Q3 undriven", {{"Q3", -2}}, -1, 0},
      {"Q3 back, equal", {{"Q3", 1}, {"Q0", 0}}, 0, 3},
  };
  for (bool inverted : {false, true}) {
    SCOPED_TRACE(inverted);
    CDigitalModel* model = Make74521();
    ASSERT_EQ(model->GetModelPinCount(), 18);
    // The table is the same for both passes, so the flag must not turn the output over. It is set
    // before the bench takes the model.
    LogicCircuit::Pin(model, "PeqQ")->isInverted = inverted ? 1 : 0;
    ModelBench bench(model);
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      bench.Set(c.inputs);
      EXPECT_EQ(bench.Level("PeqQ"), c.level);
      EXPECT_EQ(bench.Strength("PeqQ"), c.strength);
    }
  }
  EXPECT_TRUE(Messages().messages.empty());
}

// The sum is read with sum1 as bit 0, sum2 as bit 1 and C1 as bit 2, so 3 + 3 + 0 = 6 means sum1
// 0, sum2 1 and C1 1. An unknown A2 makes sum1 unknown too, though that bit does not depend on A2.
// The last row shows that known inputs bring known outputs back.
TEST_F(Msi, The7482AddsTwoBitsWithTheCarry) {
  struct Case {
    const char* name;
    Levels inputs;
    std::int64_t sum;  // over sum1, sum2, C1
  } cases[] = {
      {"3 + 3 + 1", Bits("A", 1, 2, 3) + Bits("B", 1, 2, 3) + Levels{{"C0", 1}}, 7},
      {"3 + 3 + 0", {{"C0", 0}}, 6},
      {"1 + 2 + 0", Bits("A", 1, 2, 1) + Bits("B", 1, 2, 2), 3},
      {"A2 unknown", {{"A2", -1}}, -1},
      {"0 + 0 + 0", Bits("A", 1, 2, 0) + Bits("B", 1, 2, 0), 0},
  };
  const std::vector<std::string> outputs = {"sum1", "sum2", "C1"};
  ModelBench bench(CreateDigitalModel(110));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    bench.Set(c.inputs);
    if (c.sum == -1) {
      for (const std::string& out : outputs) EXPECT_EQ(bench.Level(out), -1) << out;
    } else {
      EXPECT_EQ(bench.Word(outputs), c.sum);
    }
  }
  EXPECT_TRUE(Messages().messages.empty());
}

TEST_F(Msi, WithoutOneOfItsPinsEachSaysSoOnceAndDrivesNothing) {
  struct Case {
    const char* name;
    int classID;  // 0: the 74521 by class name
    const char* pin;
    const char* input;  // toggled
    const char* message;
  } cases[] = {
      {"74381", 9, "G", "A0", "One or more pins on 74381 are not defined."},
      {"7442", 83, "9", "A", "One or more pins on 7442 are not defined."},
      {"7451", 92, "D2", "A1", "One or more pins on 7451 are not defined."},
      {"74521", 0, "Eq", "P0", "One or more pins on 74521 are not defined."},
      {"7482", 110, "C1", "A1", "7482 doesn't have the correct pins."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The whole message list is compared below, so it must hold nothing from the case before.
    Messages().Clear();
    CDigitalModel* model = nullptr;
    if (c.classID) {
      model = CreateDigitalModel(c.classID);
      TModelPin* pin = LogicCircuit::Pin(model, c.pin);
      ASSERT_NE(pin, nullptr);
      pin->name = "gone";
      pin->symbolPin = "";
      model->InvalidatePins();
    } else {
      model = Make74521({c.pin});
    }
    ModelBench bench(model);
    // The level alternates between 1 and 0, so every call is a real change and gives the model ten
    // chances to repeat its report.
    for (int i = 1; i <= 10; ++i) bench.Set({{c.input, i % 2}});
    // Comparing with a list of one text checks both the wording and that it came only once.
    EXPECT_EQ(Messages().Texts(), std::vector<std::string>{c.message});
    EXPECT_EQ(model->pinChangeCount, 0);
  }
}

}  // namespace
}  // namespace skemora
