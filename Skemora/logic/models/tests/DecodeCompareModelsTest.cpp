// The 74159 and 74137 decoders, the 8-bit and address comparators, the and-or-invert gates,
// the 74147 encoder, the 74134 NAND, the 74135 exclusive-OR/NOR gates, the 436 driver and the
// 74265 elements on a bench of the logic run: their tables of input levels to output levels
// and strengths, the forms their optional pins give, the 74137's latched address and the
// missing-pin reports.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ModelBench.h"
#include "ModelPins.h"
#include "platform/TestSupport.h"
#include "skemora/CCktDoc.h"
#include "skemora/DecodeCompareModels.h"
#include "skemora/DigitalDeviceTable.h"

namespace skemora {
namespace {

using platform::testing::Messages;
using testing::All;
using testing::Bits;
using testing::Case;
using testing::Levels;
using testing::LogicCircuit;
using testing::ModelBench;
using testing::Names;
using testing::Out;
using testing::RemovePin;
using testing::Rename;
using testing::RunCases;
using testing::operator+;

// Registering the models comes before each test body, since every test here starts by asking the
// factory for a model by its class number. The tests then share one pattern: create a model,
// change its pins or flags if a form needs it, put it on a bench, run a list of cases and check
// the reported messages. Levels read 1, 0, -1 for unknown and -2 for undriven; strength 3 is
// driven and 1 is released.
class DecodeCompare : public ::testing::Test {
 protected:
  void SetUp() override { RegisterLogicModels(); }
};

// Numbers(0, 16) yields "0" to "15", the names the 74159 gives its outputs.
std::vector<std::string> Numbers(int first, int count) { return Names("", first, count); }

TEST_F(DecodeCompare, TheRowsMakeTheClassesWithTheirOutputsAndFlags) {
  // The lists hold pin names in the model's own pin order, because the vectors are compared
  // element by element. A pin that moves in the device row fails here even if its flags are
  // unchanged.
  struct Row {
    int classID;
    const char* className;
    std::vector<std::string> outputs, inverted, triState, openCollector;
  } rows[] = {
      {140, "TDemux159", Numbers(0, 16), {"G1", "G2"}, {}, Numbers(0, 16)},
      {141, "TComp8", {"PeqQ", "PgtQ"}, {"G1", "G2"}, {}, {}},
      {142, "TDemux137", Names("Y", 0, 8), {"GL", "G2"}, {}, {}},
      {143, "TAOIGate", {"Y"}, {}, {}, {}},
      {146, "TEncoder147", {"A", "B", "C", "D"}, {}, {}, {}},
      {149, "T7455", {"Y"}, {}, {}, {}},
      {150, "T134", {"Y"}, {}, {"Y"}, {}},
      {152, "T135", {"Y1", "Y2"}, {}, {}, {}},
      {159, "T436", Names("Y", 1, 6), {}, {}, {}},
      {161, "T265", {"Y1", "W1", "Y2", "W2", "Y3", "W3", "Y4", "W4"}, {}, {}, {}},
      {162, "TComp677", {"Y"}, {}, {}, {}},
  };
  // The count guards the table from the other side: a device row added without an entry here
  // fails, and the assertion stops the test before the loop.
  ASSERT_EQ(DecodeCompareDeviceRows().size(), std::size(rows));
  for (const Row& row : rows) {
    SCOPED_TRACE(row.className);
    std::unique_ptr<CDigitalModel> model(CreateDigitalModel(row.classID));
    EXPECT_EQ(model->GetModelClassName(), row.className);
    std::vector<std::string> outputs, inverted, triState, openCollector;
    // One pass sorts the pins into the four lists. A pin may land in several of them, as the
    // 74159's outputs do (output and open collector).
    for (const TModelPin* pin : model->LogicPins()) {
      if (pin->direction == 1) outputs.push_back(pin->name);
      if (pin->isInverted) inverted.push_back(pin->name);
      if (pin->isTriState) triState.push_back(pin->name);
      if (pin->isOpenCollector) openCollector.push_back(pin->name);
      EXPECT_EQ(pin->isDynamic, 0) << pin->name;
    }
    EXPECT_EQ(outputs, row.outputs);
    EXPECT_EQ(inverted, row.inverted);
    EXPECT_EQ(triState, row.triState);
    EXPECT_EQ(openCollector, row.openCollector);
    // The clone and the model made by class name are new objects, held in unique_ptr like the
    // first one, so the test frees all three itself.
    std::unique_ptr<CElementInList> clone(model->Clone());
    EXPECT_EQ(dynamic_cast<CDigitalModel*>(clone.get())->GetModelClassName(), row.className);
    std::unique_ptr<CDigitalModel> byName(CreateDigitalModelOfClass(row.className));
    EXPECT_NE(dynamic_cast<TDevModel*>(byName.get()), nullptr);
  }
}

// Output k at level 0 (strength 3), the others at 1 with the strength.
std::vector<Out> Selected(const std::vector<std::string>& outputs, int k, std::int32_t others) {
  // Everything starts at 1 with the caller's strength, then entry k alone is overwritten.
  // Selected(y, 3, 3) therefore expects Y3 at 0 and the other seven at 1, all at strength 3. k
  // must be a valid index, as it is not checked.
  std::vector<Out> expected = All(outputs, 1, others);
  expected[static_cast<std::size_t>(k)] = {outputs[static_cast<std::size_t>(k)], 0, 3};
  return expected;
}

// A known inactive enable outweighs an unknown select: with G2 at 1 the outputs are released
// although C is unknown. An unknown enable beside an active one leaves every output unknown at
// strength 0, pin "9" included.
TEST_F(DecodeCompare, The74159DecodesWithBothEnablesLowOntoOpenCollectorOutputs) {
  const std::vector<std::string> outputs = Numbers(0, 16);
  CDigitalModel* model = CreateDigitalModel(140);
  // One output without its open collector is driven at 1.
  LogicCircuit::Pin(model, "9")->isOpenCollector = 0;
  ModelBench bench(model);
  // A and C at 1 make 1 + 4 = 5, so output 5 is the one at 0. The others are released at strength
  // 1, except "9", which is driven at 3 because its flag was cleared.
  std::vector<Out> five = Selected(outputs, 5, 1);
  five[9].strength = 3;
  // When disabled no output is selected, yet "9" still keeps its own strength, so the strength
  // goes by the pin's flag and not by the device.
  std::vector<Out> released = All(outputs, 1, 1);
  released[9].strength = 3;
  RunCases(bench, {
                      {"enables at 0, select 5",
                       Levels{{"A", 1}, {"B", 0}, {"C", 1}, {"D", 0}, {"G1", 0}, {"G2", 0}}, five},
                      {"select 15",
                       {{"A", 1}, {"B", 1}, {"C", 1}, {"D", 1}},
                       std::vector<Out>{{"15", 0, 3}, {"5", 1, 1}}},
                      {"select unknown", {{"C", -1}}, All(outputs, -1, 0)},
                      {"G2 1 with the select unknown", {{"G2", 1}}, released},
                      {"G1 1", {{"C", 1}, {"G2", 0}, {"G1", 1}}, released},
                      {"G1 unknown", {{"G1", -1}}, All(outputs, -1, 0)},
                  });
  EXPECT_TRUE(Messages().messages.empty());
}

// Each case lists only the inputs that change, so the order matters. A and B at 1 latch 3; with GL
// at 1 the address becomes 0, 1, 1 (6), but Y3 stays selected. It is still Y3 after a disable and
// with GL unknown, and only GL back at 0 brings Y6.
TEST_F(DecodeCompare, The74137DecodesTheAddressItLatched) {
  const std::vector<std::string> y = Names("Y", 0, 8);
  CDigitalModel* model = CreateDigitalModel(142);
  auto* demux = dynamic_cast<TDemux137*>(model);
  ASSERT_NE(demux, nullptr);
  ModelBench bench(model);
  // -1 stands for no address latched yet.
  EXPECT_EQ(demux->LatchedAddress(), -1);
  // GL and G2 are active low, G1 active high.
  RunCases(bench, {
                      {"GL asserted, select 3",
                       Levels{{"GL", 0}, {"G1", 1}, {"G2", 0}, {"A", 1}, {"B", 1}, {"C", 0}},
                       Selected(y, 3, 3)},
                      {"GL released, select 6", {{"GL", 1}, {"A", 0}, {"C", 1}}, Selected(y, 3, 3)},
                      {"disabled by G1", {{"G1", 0}}, All(y, 1, 3)},
                      {"enabled again, GL released", {{"G1", 1}}, Selected(y, 3, 3)},
                      {"GL unknown holds", {{"GL", -1}}, Selected(y, 3, 3)},
                      {"GL asserted again", {{"GL", 0}}, Selected(y, 6, 3)},
                      {"select unknown", {{"B", -1}}, All(y, -1, 0)},
                      {"G2 unknown", {{"B", 1}, {"G2", -1}}, All(y, -1, 0)},
                  });
  // The last case left GL at 0 with A 0, B 1 and C 1, which is 2 + 4 = 6. G2 being unknown makes
  // the outputs unknown but does not disturb the latched address.
  EXPECT_EQ(demux->LatchedAddress(), 6);
  std::unique_ptr<CElementInList> clone(model->Clone());
  // The latched address is part of the state a clone takes over, beyond its pins and class.
  EXPECT_EQ(dynamic_cast<TDemux137*>(clone.get())->LatchedAddress(), 6);
  // After a reset nothing is latched: released GL holds the outputs as they are.
  bench.doc.ResetDigitalSimulation(0);
  bench.Settle();
  EXPECT_EQ(demux->LatchedAddress(), -1);
  // GL is released while G1 still disables the outputs, so they are at a known 1 before the next
  // step enables them.
  bench.Set({{"G2", 0}, {"GL", 1}, {"G1", 0}});
  bench.Set({{"G1", 1}, {"A", 1}});
  EXPECT_EQ(demux->LatchedAddress(), -1);
  // These 1s date from the disabled step. Enabling with no address latched neither selects an
  // output nor turns them unknown, even though A has changed.
  for (const std::string& out : y) EXPECT_EQ(bench.Level(out), 1) << out;
  EXPECT_TRUE(Messages().messages.empty());
}

TEST_F(DecodeCompare, The8BitComparatorDrivesItsActiveLowOutputs) {
  const Levels equal = Bits("P", 0, 8, 0x5A) + Bits("Q", 0, 8, 0x5A);
  // 200 has bit 7 set, so the comparison must be unsigned: read as a signed byte it would be -56,
  // and less than 100.
  const Levels greater = Bits("P", 0, 8, 200) + Bits("Q", 0, 8, 100);
  const Levels less = Bits("P", 0, 8, 100) + Bits("Q", 0, 8, 200);
  struct Form {
    const char* name;
    bool eqOpen, gtOpen;
    // The strength is given per form and not per pin. With only PeqQ open collector, both outputs
    // at 1 are expected at strength 1 while enabled, and both at strength 3 while disabled.
    std::int32_t high, disabledHigh;  // strengths of the outputs at 1
  } forms[] = {
      {"plain", false, false, 3, 3},
      {"PeqQ open collector", true, false, 1, 3},
      {"both open collector", true, true, 1, 1},
  };
  for (const Form& f : forms) {
    SCOPED_TRACE(f.name);
    CDigitalModel* model = CreateDigitalModel(141);
    // The flags are set before the bench is built, on a model made anew for each form, so no form
    // sees another's flags or levels.
    LogicCircuit::Pin(model, "PeqQ")->isOpenCollector = f.eqOpen;
    LogicCircuit::Pin(model, "PgtQ")->isOpenCollector = f.gtOpen;
    ModelBench bench(model);
    // An unknown G1 beside an active G2 counts as enabled here, unlike on the 74159. An unknown
    // data bit always wins over the comparison: with P 200 and Q 100, P0 could not change which is
    // greater, yet both outputs become unknown at strength 0.
    RunCases(
        bench,
        {
            {"P = Q", equal + Levels{{"G1", 0}, {"G2", 0}}, {{"PeqQ", 0, 3}, {"PgtQ", 1, f.high}}},
            {"P 200, Q 100", greater, {{"PgtQ", 0, 3}, {"PeqQ", 1, f.high}}},
            {"P 100, Q 200", less, {{"PgtQ", 1, f.high}, {"PeqQ", 1, f.high}}},
            {"G1 deasserted",
             greater + Levels{{"G1", 1}},
             {{"PgtQ", 1, f.disabledHigh}, {"PeqQ", 1, f.disabledHigh}}},
            {"G2 deasserted alone",
             {{"G1", 0}, {"G2", 1}},
             {{"PgtQ", 1, f.disabledHigh}, {"PeqQ", 1, f.disabledHigh}}},
            {"G1 unknown still compares",
             {{"G2", 0}, {"G1", -1}},
             {{"PgtQ", 0, 3}, {"PeqQ", 1, f.high}}},
            {"Q7 unknown", {{"G1", 0}, {"Q7", -1}}, {{"PgtQ", -1, 0}, {"PeqQ", -1, 0}}},
            {"P0 undriven", {{"Q7", 0}, {"P0", -2}}, {{"PgtQ", -1, 0}, {"PeqQ", -1, 0}}},
        });
  }
  EXPECT_TRUE(Messages().messages.empty());
}

TEST_F(DecodeCompare, WithoutItsOptionalPinsThe8BitComparatorIsAlwaysEnabled) {
  CDigitalModel* model = CreateDigitalModel(141);
  // With both enables gone nothing can disable the comparison, and PeqQ alone is driven. P stays
  // at 7 when the second case lowers Q to 6, so PeqQ goes from 0 to 1.
  for (const char* pin : {"G1", "G2", "PgtQ"}) RemovePin(model, pin);
  ModelBench bench(model);
  RunCases(bench, {
                      {"P = Q", Bits("P", 0, 8, 7) + Bits("Q", 0, 8, 7), {{"PeqQ", 0, 3}}},
                      {"P > Q", Bits("Q", 0, 8, 6), {{"PeqQ", 1, 3}}},
                  });
  EXPECT_TRUE(Messages().messages.empty());
}

TEST_F(DecodeCompare, TheFourWideAndOrInvertGroupsByItsOptionalPins) {
  const Levels low =
      Levels{{"A", 0}, {"B", 0}, {"C", 0}, {"D", 0}, {"E", 0}, {"F", 0}, {"G", 0}, {"H", 0}};
  struct Form {
    const char* name;
    std::vector<const char*> removed;
    // The near misses tell the forms apart: C and D at 1 leave Y at 1 in the second form, since E
    // belongs to their group. An unknown or undriven input makes Y unknown even where another
    // group already holds it at 0.
    std::vector<Case> cases;
  } forms[] = {
      {"4-2-3-2 with K",
       {},
       {
           {"all 0", low + Levels{{"I", 0}, {"J", 0}, {"K", 0}}, {{"Y", 1, 3}}},
           {"A-D 1", {{"A", 1}, {"B", 1}, {"C", 1}, {"D", 1}}, {{"Y", 0, 3}}},
           {"A-D 1 and J unknown", {{"J", -1}}, {{"Y", -1, 0}}},
           {"A-C 1, J K 1", {{"D", 0}, {"J", 1}, {"K", 1}}, {{"Y", 0, 3}}},
           {"G H 1, I 0", {{"K", 0}, {"G", 1}, {"H", 1}}, {{"Y", 1, 3}}},
           {"G H I 1", {{"I", 1}}, {{"Y", 0, 3}}},
           {"E F 1", {{"I", 0}, {"E", 1}, {"F", 1}}, {{"Y", 0, 3}}},
       }},
      {"2-3-3-2 with I and J",
       {"K"},
       {
           {"all 0", low + Levels{{"I", 0}, {"J", 0}}, {{"Y", 1, 3}}},
           {"C D 1", {{"C", 1}, {"D", 1}}, {{"Y", 1, 3}}},
           {"C D E 1", {{"E", 1}}, {{"Y", 0, 3}}},
           {"I J 1", {{"E", 0}, {"I", 1}, {"J", 1}}, {{"Y", 0, 3}}},
           {"F G H 1", {{"J", 0}, {"F", 1}, {"G", 1}, {"H", 1}}, {{"Y", 0, 3}}},
       }},
      {"2-2-2-2",
       {"I", "J", "K"},
       {
           {"all groups 0", low, {{"Y", 1, 3}}},
           {"E F 1", {{"E", 1}, {"F", 1}}, {{"Y", 0, 3}}},
           {"G H 1", {{"F", 0}, {"G", 1}, {"H", 1}}, {{"Y", 0, 3}}},
           {"G H 1 beside an undriven A", {{"A", -2}}, {{"Y", -1, 0}}},
       }},
  };
  for (const Form& f : forms) {
    SCOPED_TRACE(f.name);
    CDigitalModel* model = CreateDigitalModel(143);
    // Pins go before the model is put on the bench, so the grouping is settled from the first
    // evaluation.
    for (const char* pin : f.removed) RemovePin(model, pin);
    ModelBench bench(model);
    RunCases(bench, f.cases);
  }
  // An open-collector Y is released at 1.
  CDigitalModel* model = CreateDigitalModel(143);
  // The flag weakens only the 1, to strength 1; a group at 1 still pulls Y to 0 at strength 3.
  LogicCircuit::Pin(model, "Y")->isOpenCollector = 1;
  ModelBench bench(model);
  RunCases(bench, {{"all 0", low + Levels{{"I", 0}, {"J", 0}, {"K", 0}}, {{"Y", 1, 1}}},
                   {"A-D 1", {{"A", 1}, {"B", 1}, {"C", 1}, {"D", 1}}, {{"Y", 0, 3}}}});
  EXPECT_TRUE(Messages().messages.empty());
}

// A comes first so that the index is the bit's weight: kDcba[bit] names the output of value 1 <<
// bit.
const std::vector<std::string> kDcba = {"A", "B", "C", "D"};

TEST_F(DecodeCompare, The74147EncodesTheHighestLowInputActiveLow) {
  ModelBench bench(CreateDigitalModel(146));
  // 0x1FF is nine set bits, one for each of the inputs "1" to "9".
  const Levels allHigh = Bits("", 1, 9, 0x1FF);
  // With 2 and 7 at 0 the 7 wins: 0111 in D to A, inverted to 1000. An unknown input spoils all
  // four outputs even when, like 4, it ranks below a known 0, and unknown is expected at strength
  // 3 here, not 0.
  std::vector<Case> cases = {
      {"all 1", allHigh, All(kDcba, 1, 3)},
      {"2 and 7 at 0",
       {{"2", 0}, {"7", 0}},
       std::vector<Out>{{"D", 1, 3}, {"C", 0, 3}, {"B", 0, 3}, {"A", 0, 3}}},
      {"one unknown", {{"4", -1}}, All(kDcba, -1, 3)},
      {"one undriven", {{"4", 1}, {"8", -2}}, All(kDcba, -1, 3)},
  };
  for (int n = 1; n <= 9; ++n) {
    // Every input is given again, so nothing carries over from the case before. Input n appears
    // twice in the list, first at 1 and then at 0, and the expected result depends on the later
    // pair taking effect.
    Levels inputs = allHigh + Levels{{std::to_string(n), 0}};
    // For n = 1 there is no lower input to add.
    if (n > 1) inputs.emplace_back("1", 0);  // a lower one at 0 loses
    std::vector<Out> expected;
    // Outputs are the inverted code: n = 5 is 0101, so A and C are 0 and B and D are 1.
    for (int bit = 0; bit < 4; ++bit) expected.push_back({kDcba[bit], (n >> bit & 1) ? 0 : 1, 3});
    cases.push_back({"the highest at 0 wins", inputs, expected});
  }
  RunCases(bench, cases);
  EXPECT_TRUE(Messages().messages.empty());
}

// Unknown inputs are treated differently by each device, and the strengths show it: the 7455, the
// 74134 and the 436 go unknown at strength 0, the 74135 and 74265 at strength 3. The 74134 also
// has a released state when EN is 1, with level -1 but strength 1.
TEST_F(DecodeCompare, TheSmallGatesFollowTheirTables) {
  struct Device {
    int classID;
    // An unknown usually outranks a result the other inputs would settle: a 7455 group at 1, a
    // 74265 B2 at 0, or a 436 that is not enabled. On the 74135 an unknown A1 spoils Y2 as well as
    // Y1, while on the 74265 it stays within its own element, so W4 keeps its 0.
    std::vector<Case> cases;
  } devices[] = {
      {149,
       {
           {"A-D 1",
            Levels{{"A", 1}, {"B", 1}, {"C", 1}, {"D", 1}} +
                Levels{{"E", 0}, {"F", 1}, {"G", 1}, {"H", 1}},
            {{"Y", 0, 3}}},
           {"neither group", {{"D", 0}}, {{"Y", 1, 3}}},
           {"E-H 1", {{"E", 1}}, {{"Y", 0, 3}}},
           {"an unknown beside a group at 1", {{"A", -1}}, {{"Y", -1, 0}}},
       }},
      {150,
       {
           {"EN 1",
            Levels{{"EN", 1}} + Levels{{"A", 1},
                                       {"B", 1},
                                       {"C", 1},
                                       {"D", 1},
                                       {"E", 1},
                                       {"F", 1},
                                       {"G", 1},
                                       {"H", 1},
                                       {"I", 1},
                                       {"J", 1},
                                       {"K", 1},
                                       {"L", 1}},
            {{"Y", -1, 1}}},
           {"EN 0, A-L 1", {{"EN", 0}}, {{"Y", 0, 3}}},
           {"one 0", {{"F", 0}}, {{"Y", 1, 3}}},
           {"one unknown", {{"F", 1}, {"L", -1}}, {{"Y", -1, 0}}},
           {"EN unknown", {{"L", 1}, {"EN", -1}}, {{"Y", -1, 0}}},
       }},
      {152,
       {
           {"N2 0: 0 xor 0, 1 xor 0",
            Levels{{"N2", 0}, {"A1", 0}, {"B1", 0}, {"A2", 1}, {"B2", 0}},
            {{"Y1", 0, 3}, {"Y2", 1, 3}}},
           {"N2 0: 1 xor 1, 0 xor 1",
            {{"A1", 1}, {"B1", 1}, {"A2", 0}, {"B2", 1}},
            {{"Y1", 0, 3}, {"Y2", 1, 3}}},
           {"N2 1: xnor", {{"N2", 1}}, {{"Y1", 1, 3}, {"Y2", 0, 3}}},
           {"A1 unknown", {{"A1", -1}}, {{"Y1", -1, 3}, {"Y2", -1, 3}}},
           {"N2 unknown", {{"A1", 1}, {"N2", -2}}, {{"Y1", -1, 3}, {"Y2", -1, 3}}},
       }},
      {159,
       {
           {"not enabled", Levels{{"G1", 0}, {"G2", 1}} + Bits("A", 1, 6, 0b101100),
            All(Names("Y", 1, 6), 1, 3)},
           {"G2 0", {{"G1", 1}, {"G2", 0}}, All(Names("Y", 1, 6), 1, 3)},
           {"enabled",
            {{"G2", 1}},
            std::vector<Out>{{"Y1", 1, 3},
                             {"Y2", 1, 3},
                             {"Y3", 0, 3},
                             {"Y4", 0, 3},
                             {"Y5", 1, 3},
                             {"Y6", 0, 3}}},
           {"an unknown", {{"A2", -1}}, All(Names("Y", 1, 6), -1, 0)},
           {"an unknown while not enabled", {{"G1", 0}}, All(Names("Y", 1, 6), -1, 0)},
       }},
      {161,
       {
           {"A1 1; A2 1 and B2 1; A3 1 and B3 0; A4 0",
            Levels{{"A1", 1}, {"A2", 1}, {"B2", 1}, {"A3", 1}, {"B3", 0}, {"A4", 0}},
            {{"W1", 1, 3},
             {"Y1", 0, 3},
             {"W2", 1, 3},
             {"Y2", 0, 3},
             {"W3", 0, 3},
             {"Y3", 1, 3},
             {"W4", 0, 3},
             {"Y4", 1, 3}}},
           {"A1 0; A2 unknown beside B2 0",
            {{"A1", 0}, {"A2", -1}, {"B2", 0}},
            {{"W1", 0, 3}, {"Y1", 1, 3}, {"W2", -1, 3}, {"Y2", -1, 3}}},
           {"A1 unknown; B3 undriven",
            {{"A1", -1}, {"B3", -2}},
            {{"W1", -1, 3}, {"Y1", -1, 3}, {"W3", -1, 3}, {"Y3", -1, 3}, {"W4", 0, 3}}},
       }},
  };
  // The 436 case with 0b101100 reads from A1 as bit 0: A3, A4 and A6 are 1, so Y3, Y4 and Y6 go to
  // 0 once G1 and G2 are both 1.
  for (const Device& d : devices) {
    SCOPED_TRACE(d.classID);
    // A bench per device lets its cases build on one another without inputs left over from the
    // previous device.
    ModelBench bench(CreateDigitalModel(d.classID));
    RunCases(bench, d.cases);
  }
  EXPECT_TRUE(Messages().messages.empty());
}

TEST_F(DecodeCompare, The74265ElementWithoutBIsAComplementaryBuffer) {
  CDigitalModel* model = CreateDigitalModel(161);
  // Without B2 the second element follows A2 alone: W2 equals it and Y2 is its complement. The
  // third element keeps its B3, so the two kinds stand side by side in one model.
  RemovePin(model, "B2");
  ModelBench bench(model);
  RunCases(bench, {
                      {"A2 1",
                       Levels{{"A1", 0}, {"A2", 1}, {"A3", 0}, {"B3", 0}, {"A4", 0}},
                       {{"W2", 1, 3}, {"Y2", 0, 3}}},
                      {"A2 0", {{"A2", 0}}, {{"W2", 0, 3}, {"Y2", 1, 3}}},
                      {"A2 unknown", {{"A2", -1}}, {{"W2", -1, 3}, {"Y2", -1, 3}}},
                  });
  EXPECT_TRUE(Messages().messages.empty());
}

// With G at 0, Y is 0 when the address has the pattern the code calls for. Code 4 wants A1-A4 at 0
// and A5-A12 at 1, which is 0xFF0; code 8 wants A12 at 0 too, 0x7F0; code 0 wants all 1 and code
// 15 all 0. G at 1 holds Y at 1 whatever the address.
TEST_F(DecodeCompare, TheAddressComparatorMatchesTheCodesPosition) {
  const std::vector<std::string> address = Names("A", 1, 12);
  // A1 (bit 0) .. A12.
  auto at = [](std::int64_t bits) { return Bits("A", 1, 12, bits); };
  // P0 is bit 0, so code(4) sets P2 alone.
  auto code = [](int value) { return Bits("P", 0, 4, value); };
  struct Form {
    const char* name;
    bool withC;  // G renamed C
    // With C at 1 the code works as it does with G at 0: code 2 matches A1 and A2 at 0 with the
    // rest at 1. With C at 0, code 15 and a full address is the one case listed that gives Y 1.
    std::vector<Case> cases;
  } forms[] = {
      {"with G",
       false,
       {
           {"G 1", at(0xFF0) + code(4) + Levels{{"G", 1}}, {{"Y", 1, 3}}},
           {"G 0, code 4, A5-A12 1", {{"G", 0}}, {{"Y", 0, 3}}},
           {"G 0, code 4, only A5 1", at(0x010), {{"Y", 1, 3}}},
           {"G 0, code 15, no address 1", at(0) + code(15), {{"Y", 0, 3}}},
           {"G 0, code 15, A1 1", at(1), {{"Y", 1, 3}}},
           {"G 0, code 8, A5-A11 1, A12 0", at(0x7F0) + code(8), {{"Y", 0, 3}}},
           {"G 0, code 9, A5-A11 1, A12 0", code(9), {{"Y", 1, 3}}},
           {"G 0, code 0, all 1", at(0xFFF) + code(0), {{"Y", 0, 3}}},
           {"an address unknown", {{"A7", -1}}, {{"Y", -1, 0}}},
           {"G unknown", {{"A7", 1}, {"G", -1}}, {{"Y", -1, 0}}},
           {"P2 undriven", {{"G", 0}, {"P2", -2}}, {{"Y", -1, 0}}},
       }},
      {"with C",
       true,
       {
           {"C 0, code 15, all 1", at(0xFFF) + code(15) + Levels{{"C", 0}}, {{"Y", 1, 3}}},
           {"C 0, code 15, A1 0", at(0xFFE), {{"Y", 0, 3}}},
           {"C 0, code 14, all 1", at(0xFFF) + code(14), {{"Y", 0, 3}}},
           {"C 1, code 0, all 1", code(0) + Levels{{"C", 1}}, {{"Y", 0, 3}}},
           {"C 1, code 2, A3-A12 1", at(0xFFC) + code(2), {{"Y", 0, 3}}},
           {"C 1, code 3, A3-A12 1", code(3), {{"Y", 1, 3}}},
       }},
  };
  for (const Form& f : forms) {
    SCOPED_TRACE(f.name);
    CDigitalModel* model = CreateDigitalModel(162);
    // The pin's name selects the form, so it is changed before the bench first runs the model.
    if (f.withC) Rename(model, "G", "C");
    ModelBench bench(model);
    RunCases(bench, f.cases);
  }
  EXPECT_TRUE(Messages().messages.empty());
}

TEST_F(DecodeCompare, WithoutOneOfItsPinsEachSaysSoOnceAndDrivesNothing) {
  struct Missing {
    int classID;
    std::vector<const char*> removed;
    const char* input;  // toggled
    // For the 74159 and 74137 the text depends on which side is incomplete: a missing input gives
    // the general message, a missing output the one naming the device. Both spellings are compared
    // exactly.
    const char* message;
  } cases[] = {
      {140, {"D"}, "A", "one or more input pins are not defined."},
      {140, {"15"}, "A", "One or more pins on DeMux 159 are not defined."},
      {142, {"G2"}, "A", "one or more input pins are not defined."},
      {142, {"Y7"}, "A", "One or more pins on Demux 137 are not defined."},
      {141, {"Q7"}, "P0", "One or more pins on Comparator 8-bit 68x are not defined."},
      {143, {"J", "K"}, "A", "one or more input pins are not defined."},
      {143, {"I", "K"}, "A", "one or more input pins are not defined."},
      {143, {"I"}, "A", "One or more pins on And-Or-Invert 4-wide are not defined."},
      {143, {"H"}, "A", "One or more pins on And-Or-Invert 4-wide are not defined."},
      {146, {"9"}, "1", "One or more pins on Encoder 147 are not defined."},
      {149, {"H"}, "A", "one or more pins are not defined."},
      {150, {"L"}, "A", "One or more pins on Nand 74134 are not defined."},
      {152, {"B2"}, "A1", "One or more pins on XOr/XNor 74135 are not defined."},
      {159, {"Y6"}, "A1", "One or more pins on Driver 436 are not defined."},
      {161, {"W4"}, "A1", "One or more pins on Output Elements 265 are not defined."},
      {162, {"P3"}, "A1", "One or more pins on Comparator 677 are not defined."},
  };
  for (const Missing& c : cases) {
    SCOPED_TRACE(c.message);
    // Several rows share a message, so the first removed pin is traced too, to tell them apart on
    // failure.
    SCOPED_TRACE(c.removed.front());
    // The message list is shared between rows; without clearing it the exact comparison below
    // would also see earlier reports.
    Messages().Clear();
    CDigitalModel* model = CreateDigitalModel(c.classID);
    for (const char* pin : c.removed) RemovePin(model, pin);
    ModelBench bench(model);
    // i % 2 alternates 1 and 0, so the input keeps changing and the model is evaluated again and
    // again; a report on each evaluation would show up as extra entries.
    for (int i = 1; i <= 10; ++i) bench.Set({{c.input, i % 2}});
    EXPECT_EQ(Messages().Texts(), std::vector<std::string>{c.message});
    // A zero count shows that no output change was posted, not even an unknown level.
    EXPECT_EQ(model->pinChangeCount, 0);
  }
}

TEST_F(DecodeCompare, TheOptionalPinsAreNeverReported) {
  struct Optional {
    int classID;
    std::vector<const char*> removed;
    const char* input;
  } cases[] = {
      {142, {"GL"}, "A"},  {141, {"G1", "G2", "PgtQ"}, "P0"},
      {141, {"G2"}, "P0"}, {143, {"I", "J", "K"}, "A"},
      {143, {"K"}, "A"},   {161, {"B2", "B3"}, "A1"},
      {162, {"G"}, "A1"},
  };
  for (const Optional& c : cases) {
    SCOPED_TRACE(c.classID);
    Messages().Clear();
    CDigitalModel* model = CreateDigitalModel(c.classID);
    for (const char* pin : c.removed) RemovePin(model, pin);
    ModelBench bench(model);
    // Four changes are enough to evaluate the model repeatedly, where a missing required pin would
    // have been reported.
    for (int i = 1; i <= 4; ++i) bench.Set({{c.input, i % 2}});
    // front() is reached only when the check fails, and then the list is not empty; gtest does not
    // evaluate the streamed text on success.
    EXPECT_TRUE(Messages().messages.empty()) << Messages().Texts().front();
  }
  // Without GL the 74137 decodes the address as it comes.
  CDigitalModel* model = CreateDigitalModel(142);
  // With GL gone there is no hold state: B alone selects Y2, and raising A and C moves the 0
  // straight to Y7 (1 + 2 + 4).
  RemovePin(model, "GL");
  ModelBench bench(model);
  const std::vector<std::string> y = Names("Y", 0, 8);
  RunCases(bench, {{"select 2", Levels{{"G1", 1}, {"G2", 0}, {"A", 0}, {"B", 1}, {"C", 0}},
                    Selected(y, 2, 3)},
                   {"select 7", {{"A", 1}, {"C", 1}}, Selected(y, 7, 3)}});
}

}  // namespace
}  // namespace skemora
