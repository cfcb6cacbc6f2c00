// The 74126 bus buffer, the dual 4-to-1 multiplexer, the 74148 priority encoder, the 8- and
// 16-input multiplexer and the 74157 on a bench of the logic run: their tables of input
// levels to output levels and strengths, the output flags they honour and the missing-pin
// reports.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ModelBench.h"
#include "ModelPins.h"
#include "platform/TestSupport.h"
#include "skemora/DigitalDeviceTable.h"
#include "skemora/SelectorModels.h"

namespace skemora {
namespace {

using platform::testing::Messages;
using testing::AddPin;
using testing::All;
using testing::Bits;
using testing::Case;
using testing::ExpectOutputs;
using testing::Levels;
using testing::LogicCircuit;
using testing::ModelBench;
using testing::Names;
using testing::Out;
using testing::RemovePin;
using testing::RunCases;
using testing::operator+;

// Runs buffers, multiplexers and a priority encoder through ordered input cases and compares the
// level and strength of their outputs. Several tests set inversion or tri-state flags on chosen
// pins before building the bench, then derive the expected values from those flags. Inputs keep
// their levels between cases on the same bench, so a short case depends on the ones before it. A
// released output shows strength 1 and a driven one, even when its level is unknown, strength 3.
class Selectors : public ::testing::Test {
 protected:
  // Registration runs before each test because the models are created by class ID or class name.
  void SetUp() override { RegisterLogicModels(); }
};

TEST_F(Selectors, TheRowsMakeTheClassesWithTheirOutputsAndFlags) {
  struct Row {
    int classID;
    const char* className;
    std::vector<std::string> outputs, inverted, triState;
  } rows[] = {
      {3, "TQuadMux", Names("Y", 1, 4), {}, {}},
      {12, "TEncoder", {"EO", "GS", "A0", "A1", "A2"}, {}, {}},
      {13, "TTriState", Names("Y", 1, 4), {}, Names("Y", 1, 4)},
      {26, "TMux", {"Y", "W"}, {"G"}, {}},
      {31, "TDualMux", {"1Y", "2Y"}, {"G1'", "G2'"}, {}},
  };
  ASSERT_EQ(SelectorDeviceRows().size(), std::size(rows));
  for (const Row& row : rows) {
    SCOPED_TRACE(row.className);
    std::unique_ptr<CDigitalModel> model(CreateDigitalModel(row.classID));
    EXPECT_EQ(model->GetModelClassName(), row.className);
    std::vector<std::string> outputs, inverted, triState;
    // Names are collected in the model's pin order, and the comparisons below are between vectors,
    // so the order of the pins is checked along with their flags.
    for (const TModelPin* pin : model->LogicPins()) {
      if (pin->direction == 1) outputs.push_back(pin->name);
      if (pin->isInverted) inverted.push_back(pin->name);
      if (pin->isTriState) triState.push_back(pin->name);
      // Adding the two flags checks both at once: the sum is 0 only if neither is set.
      EXPECT_EQ(pin->isOpenCollector + pin->isDynamic, 0) << pin->name;
    }
    EXPECT_EQ(outputs, row.outputs);
    EXPECT_EQ(inverted, row.inverted);
    EXPECT_EQ(triState, row.triState);
    std::unique_ptr<CElementInList> clone(model->Clone());
    EXPECT_EQ(dynamic_cast<CDigitalModel*>(clone.get())->GetModelClassName(), row.className);
    std::unique_ptr<CDigitalModel> byName(CreateDigitalModelOfClass(row.className));
    // The cast result is null both when no model was made and when it has the wrong base type, so
    // this single check covers the two.
    EXPECT_NE(dynamic_cast<TDevModel*>(byName.get()), nullptr);
  }
}

TEST_F(Selectors, The74126DrivesWhileEnabledAndReleasesWhileNot) {
  for (bool inverted : {false, true}) {
    SCOPED_TRACE(inverted);
    CDigitalModel* model = CreateDigitalModel(13);
    LogicCircuit::Pin(model, "Y1")->isInverted = inverted;
    ModelBench bench(model);
    // Inversion swaps the expected levels for known data only. The unknown level -1 is the same in
    // both passes.
    const std::int32_t one = inverted ? 0 : 1, zero = inverted ? 1 : 0;
    // A disabled buffer and one with an unknown enable both read -1, and strength separates them:
    // 1 when released, 3 when driven with an unknown value. In the last case Y1 is still -1 at 3
    // because A1 remains undriven, while Y4, whose flag is never changed, gives a plain 0.
    RunCases(
        bench,
        {
            {"G1 0", Levels{{"G1", 0}, {"A1", 1}}, {{"Y1", -1, 1}}},
            {"G1 unknown", {{"G1", -1}}, {{"Y1", -1, 3}}},
            {"G1 1, A1 0", {{"G1", 1}, {"A1", 0}}, {{"Y1", zero, 3}}},
            {"G1 1, A1 1", {{"A1", 1}}, {{"Y1", one, 3}}},
            {"A1 unknown", {{"A1", -1}}, {{"Y1", -1, 3}}},
            {"A1 undriven", {{"A1", -2}}, {{"Y1", -1, 3}}},
            {"G4 1, A4 0: the fourth alone", {{"G4", 1}, {"A4", 0}}, {{"Y4", 0, 3}, {"Y1", -1, 3}}},
        });
  }
  EXPECT_TRUE(Messages().messages.empty());
}

TEST_F(Selectors, TheDualMuxSelectsPerSectionAndDisablesByTheOutputsFlags) {
  // Just one data input per section is 1: 1C3 and 2C1. Select 3 thus raises the first section
  // alone and select 1 the second alone, so a mix-up between sections would show.
  const Levels data = Bits("1C", 0, 4, 0b1000) + Bits("2C", 0, 4, 0b0010);
  struct Flags {
    const char* name;
    bool inverted, triState;
    Out disabled;
  } flags[] = {
      {"plain", false, false, {"2Y", 0, 3}},
      {"inverted", true, false, {"2Y", 1, 3}},
      {"tri-state", false, true, {"2Y", -1, 1}},
  };
  for (const Flags& f : flags) {
    SCOPED_TRACE(f.name);
    CDigitalModel* model = CreateDigitalModel(31);
    // Only 2Y gets the flags, so 1Y acts as the unmodified reference in all three passes.
    LogicCircuit::Pin(model, "2Y")->isInverted = f.inverted;
    LogicCircuit::Pin(model, "2Y")->isTriState = f.triState;
    ModelBench bench(model);
    const std::int32_t two1 = f.inverted ? 0 : 1, two0 = f.inverted ? 1 : 0;
    // B is the high select bit, so A 1 with B 0 is select 1. The select pins are shared and an
    // unknown one affects both sections, but an unknown G1' leaves 2Y at its selected value.
    RunCases(bench,
             {
                 {"select 3, both enabled (0)",
                  data + Levels{{"A", 1}, {"B", 1}, {"G1'", 0}, {"G2'", 0}},
                  {{"1Y", 1, 3}, {"2Y", two0, 3}}},
                 {"select 1", {{"B", 0}}, {{"1Y", 0, 3}, {"2Y", two1, 3}}},
                 {"second section disabled", {{"G2'", 1}}, {{"1Y", 0, 3}, f.disabled}},
                 {"select unknown", {{"G2'", 0}, {"A", -1}}, {{"1Y", -1, 3}, {"2Y", -1, 3}}},
                 {"enable unknown", {{"A", 1}, {"G1'", -1}}, {{"1Y", -1, 3}, {"2Y", two1, 3}}},
             });
  }
  EXPECT_TRUE(Messages().messages.empty());
}

const std::vector<std::string> kAddress = {"A0", "A1", "A2"};

TEST_F(Selectors, The74148EncodesTheHighestLowInput) {
  CDigitalModel* model = CreateDigitalModel(12);
  // The flag is set on the address pins and GS but not on EO, which is why EO is expected at
  // strength 3 even with EI at 1.
  for (const std::string& a : kAddress) LogicCircuit::Pin(model, a)->isTriState = 1;
  LogicCircuit::Pin(model, "GS")->isTriState = 1;
  ModelBench bench(model);
  // Added at the front of a case, this resets all eight data inputs. Entries added after it
  // override it, so a case can then lower or blur single inputs.
  const Levels allHigh = Bits("", 0, 8, 0xFF);
  // The address is the complement of the input number: with 3 and 5 both low, 5 wins and A2 A1 A0
  // read 010, or 7 - 5 = 2. Input 0 gives 111, the same levels as no input at all, and GS tells
  // the two apart, 0 against 1. With every input at 1 the addresses are released but GS is still
  // driven. EI at 1 releases GS too and hides an unknown data input.
  RunCases(
      bench,
      {
          {"EI 0, inputs 3 and 5 at 0", allHigh + Levels{{"EI", 0}, {"3", 0}, {"5", 0}},
           std::vector<Out>{{"A2", 0, 3}, {"A1", 1, 3}, {"A0", 0, 3}, {"GS", 0, 3}, {"EO", 1, 3}}},
          {"input 0 alone at 0", allHigh + Levels{{"0", 0}},
           All(kAddress, 1, 3) + std::vector<Out>{{"GS", 0, 3}, {"EO", 1, 3}}},
          {"all inputs 1", allHigh,
           All(kAddress, 1, 1) + std::vector<Out>{{"GS", 1, 3}, {"EO", 0, 3}}},
          {"EI 0, input 4 unknown", {{"4", -1}}, All({"A0", "A1", "A2", "GS", "EO"}, -1, 3)},
          {"EI 1, input 4 unknown",
           {{"EI", 1}},
           All(kAddress, 1, 1) + std::vector<Out>{{"GS", 1, 1}, {"EO", 1, 3}}},
          {"EI 1, every input unknown", Bits("", 0, 8, 0) + Levels{{"1", -1}, {"7", -2}},
           All({"A0", "A1", "A2", "GS", "EO"}, 1)},
          {"EI unknown", Bits("", 0, 8, 0xFF) + Levels{{"EI", -1}},
           All({"A0", "A1", "A2", "GS", "EO"}, -1, 3)},
          {"EI 0, input 7 at 0",
           {{"EI", 0}, {"7", 0}},
           All(kAddress, 0, 3) + std::vector<Out>{{"GS", 0, 3}, {"EO", 1, 3}}},
      });
  EXPECT_TRUE(Messages().messages.empty());
}

TEST_F(Selectors, TheEightInputMuxDrivesYAndItsComplement) {
  for (bool triState : {false, true}) {
    SCOPED_TRACE(triState);
    CDigitalModel* model = CreateDigitalModel(26);
    LogicCircuit::Pin(model, "Y")->isTriState = triState;
    ModelBench bench(model);
    // The flag is set on Y alone, yet it governs both outputs when disabled: Y and W are released
    // together. Without it, Y is 0 and W is 1.
    const std::vector<Out> disabled = triState ? std::vector<Out>{{"Y", -1, 1}, {"W", -1, 1}}
                                               : std::vector<Out>{{"Y", 0, 3}, {"W", 1, 3}};
    // Only input 5 is 1, so select 5 (C 1, B 0, A 1) gives Y 1 and dropping A moves to input 4 and
    // Y 0. An undriven selected input passes through as -2 on both outputs, whereas an unknown
    // select or enable gives -1 at strength 3.
    RunCases(
        bench,
        {
            {"G 1 (disabled)",
             Bits("", 0, 8, 0b00100000) + Levels{{"A", 1}, {"B", 0}, {"C", 1}, {"G", 1}}, disabled},
            {"select 5 with \"5\" at 1", {{"G", 0}}, {{"Y", 1, 3}, {"W", 0, 3}}},
            {"select 4", {{"A", 0}}, {{"Y", 0, 3}, {"W", 1, 3}}},
            {"select 7 with \"7\" undriven",
             {{"A", 1}, {"B", 1}, {"7", -2}},
             {{"Y", -2}, {"W", -2}}},
            {"select unknown", {{"B", -1}}, {{"Y", -1, 3}, {"W", -1, 3}}},
            {"G unknown", {{"B", 0}, {"G", -1}}, {{"Y", -1, 3}, {"W", -1, 3}}},
        });
  }
  EXPECT_TRUE(Messages().messages.empty());
}

TEST_F(Selectors, WithPinDTheMuxSelectsAmongSixteenOntoWAlone) {
  CDigitalModel* model = CreateDigitalModel(26);
  // Pin D is what switches the model to its 16-input form, which then also needs the data inputs 8
  // to 15 added here.
  AddPin(model, "D");
  for (int k = 8; k < 16; ++k) AddPin(model, std::to_string(k));
  ModelBench bench(model);
  std::vector<Case> cases = {
      {"G disabled", Bits("", 0, 16, 1 << 12) + Levels{{"G", 1}}, {{"W", 1, 3}}},
  };
  // Raises one input at a time and selects that same input, so W, the complement, must be 0
  // sixteen times. Reading a neighbour instead would give 1.
  for (int select = 0; select < 16; ++select)
    cases.push_back({"selects its input",
                     Bits("", 0, 16, 1 << select) + Levels{{"G", 0},
                                                           {"A", select & 1},
                                                           {"B", select >> 1 & 1},
                                                           {"C", select >> 2 & 1},
                                                           {"D", select >> 3}},
                     {{"W", 0, 3}}});
  // The reverse pattern: D 1, C 1, B 0, A 0 is select 12, the single low input, so W is 1. Reading
  // another input would give 0.
  cases.push_back(
      {"A 0, B 0, C 1, D 1 with only \"12\" low",
       Bits("", 0, 16, 0xFFFF ^ (1 << 12)) + Levels{{"A", 0}, {"B", 0}, {"C", 1}, {"D", 1}},
       {{"W", 1, 3}}});
  cases.push_back({"D unknown", {{"D", -1}}, {{"W", -1, 3}}});
  // This form never writes Y.
  const std::int32_t y = bench.Level("Y"), yStrength = bench.Strength("Y");
  // Y's level and strength were read before the cases run, so the comparisons afterwards show that
  // none of them changed it.
  RunCases(bench, cases);
  EXPECT_EQ(bench.Level("Y"), y);
  EXPECT_EQ(bench.Strength("Y"), yStrength);
  EXPECT_TRUE(Messages().messages.empty());
}

TEST_F(Selectors, The74157SelectsAOrBWhileItsStrobeIsLow) {
  struct Flags {
    const char* name;
    bool inverted, triState;
    Out strobeOff;
  } flags[] = {
      {"plain", false, false, {"Y3", 0, 3}},
      {"inverted", true, false, {"Y3", 1, 3}},
      {"tri-state", false, true, {"Y3", -1, 1}},
  };
  // A and B differ on channels 1, 3 and 4, so switching AB flips those outputs, while Y2 stays 0
  // either way.
  const Levels a = Levels{{"A1", 1}, {"A2", 0}, {"A3", 1}, {"A4", 0}};
  const Levels b = Levels{{"B1", 0}, {"B2", 0}, {"B3", 0}, {"B4", 1}};
  for (const Flags& f : flags) {
    SCOPED_TRACE(f.name);
    CDigitalModel* model = CreateDigitalModel(3);
    LogicCircuit::Pin(model, "Y3")->isInverted = f.inverted;
    LogicCircuit::Pin(model, "Y3")->isTriState = f.triState;
    ModelBench bench(model);
    // The A side has a 1 and the B side a 0 on channel 3, the one that carries the flags.
    // Inversion swaps the two expected values.
    const std::int32_t y3a = f.inverted ? 0 : 1, y3b = f.inverted ? 1 : 0;
    // Y3's A input is 1 during the strobe-off case, so the plain 0 comes from the strobe and not
    // from the data. An undriven G counts as unknown and gives -1 at strength 3 on all four
    // outputs, the tri-state one included.
    RunCases(
        bench,
        {
            {"G 1", a + b + Levels{{"G", 1}, {"AB", 0}}, {{"Y1", 0, 3}, {"Y4", 0, 3}, f.strobeOff}},
            {"G 0, AB 1: the Bs",
             {{"G", 0}, {"AB", 1}},
             {{"Y1", 0, 3}, {"Y2", 0, 3}, {"Y3", y3b, 3}, {"Y4", 1, 3}}},
            {"G 0, AB 0: the As",
             {{"AB", 0}},
             {{"Y1", 1, 3}, {"Y2", 0, 3}, {"Y3", y3a, 3}, {"Y4", 0, 3}}},
            {"AB unknown", {{"AB", -1}}, All(Names("Y", 1, 4), -1, 3)},
            {"G unknown", {{"AB", 0}, {"G", -2}}, All(Names("Y", 1, 4), -1, 3)},
        });
  }
  EXPECT_TRUE(Messages().messages.empty());
}

TEST_F(Selectors, WithoutOneOfItsPinsEachSaysSoOnceAndDrivesNothing) {
  struct Missing {
    int classID;
    const char* pin;
    const char* input;  // toggled
    const char* message;
  } cases[] = {
      {31, "2C2", "A", "One or more pins on Dual Mulitiplexer are not defined."},
      {3, "Y4", "AB", "One or more pins are not defined."},
      {3, "B2", "AB", "One or more pins are not defined."},
      {13, "A3", "G1", "One or more pins on Bus Buffer 74126 are not defined."},
      {12, "GS", "EI", "One or more pins on Encoder 148 are not defined."},
      {26, "5", "A", "One or more pins on Mux are not defined."},
  };
  for (const Missing& c : cases) {
    SCOPED_TRACE(c.pin);
    Messages().Clear();
    CDigitalModel* model = CreateDigitalModel(c.classID);
    RemovePin(model, c.pin);
    ModelBench bench(model);
    // The toggled pin is never the removed one, and ten changes check that the message is given
    // once and not at each change.
    for (int i = 1; i <= 10; ++i) bench.Set({{c.input, i % 2}});
    EXPECT_EQ(Messages().Texts(), std::vector<std::string>{c.message});
    EXPECT_EQ(model->pinChangeCount, 0);
  }
  // The 16-input form misses a data input above 7; the 8-input form asks for none of them.
  Messages().Clear();
  CDigitalModel* sixteen = CreateDigitalModel(26);
  AddPin(sixteen, "D");
  // The loop ends at 14, so "15" is the one data input left out.
  for (int k = 8; k < 15; ++k) AddPin(sixteen, std::to_string(k));
  ModelBench bench(sixteen);
  for (int i = 1; i <= 10; ++i) bench.Set({{"A", i % 2}});
  EXPECT_EQ(Messages().Texts(),
            std::vector<std::string>{"One or more pins on Mux are not defined."});
  // No output may be written even though A is toggled and most inputs exist: a single missing pin
  // stops the whole model.
  EXPECT_EQ(sixteen->pinChangeCount, 0);
}

}  // namespace
}  // namespace skemora
