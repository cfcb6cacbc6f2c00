// The flip-flops, latches and registers on a bench of the logic run, each as a table of input
// changes in time and the outputs after each: set and reset, edges, toggles, the master-slave
// phases, enables, three-state outputs and the missing-pin reports. Pins the device table marks
// inverted (active-low sets, resets and enables) are driven at their pin levels: 0 asserts.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ModelBench.h"
#include "platform/TestSupport.h"
#include "skemora/FlipFlopModels.h"
#include "skemora/RegisterModels.h"

namespace skemora {
namespace {

using platform::testing::Messages;
using testing::Bits;
using testing::Levels;
using testing::LogicCircuit;
using testing::ModelBench;
using testing::Names;
using testing::operator+;

// Outputs expected after a step: name, level, and strength (0: not checked).
struct FlipFlopOut {
  std::string name;
  // In these tables 1, 0 or -1; -1 stands for an unknown output as well as a released one, and the
  // strength tells the two apart.
  std::int32_t level;
  // The tables use 3 for a driven output, 1 for a released three-state output, and 4 while set and
  // reset are both asserted.
  std::int32_t strength = 0;
};

// A row lists just the inputs that change, and the others keep their earlier level, so the order
// of rows matters. In the 7476 table J and K go to 1 once and still make Q toggle several rows
// later.
struct Step {
  const char* name;
  Levels inputs;
  std::vector<FlipFlopOut> outputs;
};

// Plays the rows against one bench without a reset in between. The checks are EXPECTs, so a failed
// row does not stop the table, but its wrong state may make later rows fail too; read the first
// failure first.
void RunSteps(ModelBench& bench, const std::vector<Step>& steps) {
  for (const Step& s : steps) {
    // The same EXPECT lines serve all rows, so the row's name in the trace is what tells which one
    // failed.
    SCOPED_TRACE(s.name);
    bench.Set(s.inputs);
    for (const FlipFlopOut& out : s.outputs) {
      EXPECT_EQ(bench.Level(out.name), out.level) << out.name;
      if (out.strength) {
        EXPECT_EQ(bench.Strength(out.name), out.strength) << out.name;
      }
    }
  }
}

// A model of the class with hand-made pins (outputs marked "@o", dynamic "@d").
CDigitalModel* HandMade(const char* className, std::vector<std::string> names) {
  CDigitalModel* model = CreateDigitalModelOfClass(className);
  int ordinal = 0;
  for (std::string name : names) {
    auto* pin = new TModelPin;
    // "Q'@o" splits into the name "Q'" and the flag "o". Without an '@' the position is npos:
    // substr(0, npos) keeps the whole name, while the flags need the test for npos, since npos + 1
    // wraps to 0 and a name such as "Load" would then be read as its own flags.
    const auto at = name.find('@');
    const std::string flags = at == std::string::npos ? "" : name.substr(at + 1);
    pin->name = name.substr(0, at);
    pin->direction = flags.find('o') != std::string::npos ? 1 : 0;
    pin->isDynamic = flags.find('d') != std::string::npos ? 1 : 0;
    pin->ordinal = ordinal++;
    pin->active = 1;
    pin->pinClass = 2;
    pin->owner = model;
    // The reference for the pin's place in the list is taken by hand, before the pin goes in; the
    // index that Add returns is then stored in the pin.
    pin->Retain();
    pin->SetListIndex(model->pins.Add(pin));
  }
  return model;
}

class FlipFlops : public ::testing::Test {
 protected:
  // The tests make models by class number or class name, so the models are registered before each
  // test body runs.
  void SetUp() override { RegisterLogicModels(); }
};

// One table is run twice, with the set and reset pins under their table names and then under
// primed ones. Apart from those two names both runs must behave the same.
TEST_F(FlipFlops, The7474SetsResetsAndLoadsOnTheRisingEdge) {
  for (bool primed : {false, true}) {
    SCOPED_TRACE(primed ? "pins S' and R'" : "the table's S and R");
    CDigitalModel* model = CreateDigitalModel(24);
    if (primed) {
      for (const char* name : {"S", "R"}) {
        TModelPin* pin = LogicCircuit::Pin(model, name);
        pin->name += "'";
        // The symbol pin is a second name a pin can be found by, so it is emptied to leave the
        // primed name as the one that must match.
        pin->symbolPin = "";
      }
      // The names changed inside pins that stay in the list, so the model has to be told to look
      // its pins up again.
      model->InvalidatePins();
    }
    const std::string s = primed ? "S'" : "S", r = primed ? "R'" : "R";
    // Built after the renaming, because the first row changes no input and already expects set and
    // reset to be asserted under the names now in use.
    ModelBench bench(model);
    // While both are asserted Q and Q' are both 1, at strength 4. Releasing them in one step
    // leaves no winner, so Q is -1 until an edge loads D. D goes to 0 together with the falling
    // clock and Q stays 1, then the next rise loads the 0. Set and reset act without an edge, and
    // reset brings even an unknown Q back to 0.
    RunSteps(bench, {
                        {"both asserted by the reset", {}, {{"Q", 1, 4}, {"Q'", 1, 4}}},
                        {"both released at once", {{s, 1}, {r, 1}}, {{"Q", -1, 3}, {"Q'", -1}}},
                        {"D 1, rising Ck", {{"D", 1}, {"Ck", 1}}, {{"Q", 1, 3}, {"Q'", 0, 3}}},
                        {"D 0, falling Ck", {{"D", 0}, {"Ck", 0}}, {{"Q", 1}, {"Q'", 0}}},
                        {"rising Ck", {{"Ck", 1}}, {{"Q", 0}, {"Q'", 1}}},
                        {"set", {{s, 0}}, {{"Q", 1, 3}, {"Q'", 0}}},
                        {"released, Ck unknown", {{s, 1}, {"Ck", -1}}, {{"Q", -1}, {"Q'", -1}}},
                        {"reset", {{r, 0}}, {{"Q", 0}, {"Q'", 1}}},
                    });
  }
  // Nothing in the loop clears the messages, so this covers both runs.
  EXPECT_TRUE(Messages().messages.empty());
}

TEST_F(FlipFlops, The7476TogglesOnEachFallingEdgeAndKeepsAnUnknownQ) {
  ModelBench bench(CreateDigitalModel(25));
  // Toggling an unknown Q gives an unknown Q, so the reset row is needed before the toggles can be
  // checked: from 0 the falls give 1, then 0. In the last pair K drops as the clock rises, and Q
  // waits for the fall to become 1.
  RunSteps(bench,
           {
               {"released from the reset's set and reset", {{"S", 1}, {"R", 1}}, {{"Q", -1}}},
               {"J = K = 1, clock up", {{"J", 1}, {"K", 1}, {"Ck", 1}}, {{"Q", -1}}},
               {"falling edge: unknown stays", {{"Ck", 0}}, {{"Q", -1, 3}, {"Q'", -1}}},
               {"reset", {{"R", 0}}, {{"Q", 0}, {"Q'", 1}}},
               {"released, rising", {{"R", 1}, {"Ck", 1}}, {{"Q", 0}}},
               {"falling toggles", {{"Ck", 0}}, {{"Q", 1}, {"Q'", 0}}},
               {"rising", {{"Ck", 1}}, {{"Q", 1}}},
               {"falling toggles back", {{"Ck", 0}}, {{"Q", 0}, {"Q'", 1}}},
               {"J 1, K 0 sets", {{"K", 0}, {"Ck", 1}}, {{"Q", 0}}},
               {"on the fall", {{"Ck", 0}}, {{"Q", 1}}},
           });
  // The 74109's K' is active low and its clock rises.
  ModelBench jkBar(CreateDigitalModel(47));
  // With the inverted pin, K' at 1 means K 0, so J 1 sets; K' at 0 means K 1, so J 0 resets. The
  // third row lowers the clock together with the new J and K' and Q stays 1, which shows that the
  // fall loads nothing.
  RunSteps(
      jkBar,
      {
          {"released, K' pin 1 (K 0), J 1", {{"S", 1}, {"R", 1}, {"J", 1}, {"K'", 1}}, {}},
          {"rising edge sets", {{"Ck", 1}}, {{"Q", 1}}},
          {"K' pin 0 (K 1), J 0, rising edge resets", {{"Ck", 0}, {"J", 0}, {"K'", 0}}, {{"Q", 1}}},
          {"edge", {{"Ck", 1}}, {{"Q", 0}}},
      });
  EXPECT_TRUE(Messages().messages.empty());
}

TEST_F(FlipFlops, AJKFlipFlopWithoutKSaysSoOnce) {
  CDigitalModel* model = CreateDigitalModel(25);
  TModelPin* k = LogicCircuit::Pin(model, "K");
  // The pin is renamed and its symbol pin emptied, so "K" cannot be found by either, while the
  // number of pins stays the same.
  k->name = "X";
  k->symbolPin = "";
  model->InvalidatePins();
  ModelBench bench(model);
  // i % 2 gives 1, 0, 1, 0 and so on: five rises and five falls, so the model has many chances to
  // repeat its report.
  for (int i = 1; i <= 10; ++i) bench.Set({{"Ck", i % 2}});
  // Comparing the whole list checks the wording, that the report came once, and that no other
  // message came with it.
  EXPECT_EQ(
      Messages().Texts(),
      std::vector<std::string>{"Error with jk flip flop ; one of J, K or clock are not found"});
  EXPECT_EQ(model->pinChangeCount, 0);
}

TEST_F(FlipFlops, TheMasterSlaveFlipFlopTakesTheMasterWhenTheClockFalls) {
  // X only makes the model evaluate again while the clock is high.
  ModelBench bench(HandMade("TJKFF", {"J", "Ck", "K", "X", "Q@o", "Q'@o"}));
  // The cast proves that the class name made a TJKFF and gives access to masterLevel, which is
  // read at the end.
  auto* jk = dynamic_cast<TJKFF*>(bench.Model());
  ASSERT_NE(jk, nullptr);
  // Q moves on the falls, not on the rises: 0 becomes 1 at the first fall and 0 again at the
  // second. The two X rows evaluate the model while the clock stays high, and neither may let the
  // master through to Q.
  RunSteps(bench, {
                      {"J = K = 1", {{"J", 1}, {"K", 1}}, {{"Q", 0}}},
                      {"clock high: the master toggles", {{"Ck", 1}}, {{"Q", 0}}},
                      {"evaluated again while high", {{"X", 1}}, {{"Q", 0}}},
                      {"and again", {{"X", 0}}, {{"Q", 0}}},
                      {"clock falls: Q takes the master", {{"Ck", 0}}, {{"Q", 1}, {"Q'", 0}}},
                      {"high again", {{"Ck", 1}}, {{"Q", 1}}},
                      {"falls", {{"Ck", 0}}, {{"Q", 0}, {"Q'", 1}}},
                  });
  // The second high phase began with Q at 1, so the master toggled to 0 and Q took that 0 at the
  // fall.
  EXPECT_EQ(jk->masterLevel, 0);

  // With a dynamic clock Q changes at the rising edge.
  ModelBench edge(HandMade("TJKFF", {"J", "Ck@d", "K", "Q@o", "Q'@o"}));
  // The same class with the same J and K; the dynamic flag on Ck makes the difference, so Q is
  // already 1 when the clock rises.
  RunSteps(edge, {
                     {"J = K = 1", {{"J", 1}, {"K", 1}}, {{"Q", 0}}},
                     {"rising edge toggles", {{"Ck", 1}}, {{"Q", 1}}},
                     {"falling leaves it", {{"Ck", 0}}, {{"Q", 1}}},
                 });
  EXPECT_TRUE(Messages().messages.empty());
}

TEST_F(FlipFlops, SetResetLatches) {
  // S' and R' inactive at pin level 1.
  ModelBench clocked(CreateDigitalModel(22));
  // S1 and R1 work through the clock, S' and R' without it. With Ck at 0, S1 at 1 leaves Q at 0,
  // and then S' at pin level 0 sets Q although the clock is still 0.
  RunSteps(clocked, {
                        {"asynchronous inputs inactive", {{"S'", 1}, {"R'", 1}}, {{"Q", -1}}},
                        {"clock 1, S1 1 sets", {{"Ck", 1}, {"S1", 1}}, {{"Q", 1}, {"Q'", 0}}},
                        {"R1 1 clears", {{"S1", 0}, {"R1", 1}}, {{"Q", 0}, {"Q'", 1}}},
                        {"clock 0: S1 does nothing", {{"Ck", 0}, {"R1", 0}, {"S1", 1}}, {{"Q", 0}}},
                        {"S' alone sets", {{"S'", 0}}, {{"Q", 1}, {"Q'", 0}}},
                        {"both asserted", {{"R'", 0}}, {{"Q", 1, 4}, {"Q'", 1, 4}}},
                    });

  ModelBench plain(HandMade("TSRLatch", {"S", "R", "Q@o"}));
  // This latch has neither a clock nor a Q' pin and must work without either and without a
  // message. Its pins are not inverted, so 1 asserts.
  RunSteps(plain, {
                      {"S 1", {{"S", 1}}, {{"Q", 1}}},
                      {"S 0 keeps", {{"S", 0}}, {{"Q", 1}}},
                      {"R 1", {{"R", 1}}, {{"Q", 0}}},
                  });

  // The 74279's inputs are active low: pin level 1 reads 0.
  ModelBench quad(CreateDigitalModel(49));
  // Latches 1 and 3 have two set inputs, latches 2 and 4 have one.
  const Levels inactive = {{"S11", 1}, {"S12", 1}, {"R1", 1}, {"S2", 1}, {"R2", 1},
                           {"S31", 1}, {"S32", 1}, {"R3", 1}, {"S4", 1}, {"R4", 1}};
  // Unknown and undriven set inputs differ here: with S12 inactive, S11 at -1 leaves Q1 at 0, but
  // S11 at -2 makes it -1. One asserted set input is enough to bring Q1 to 1. S12 stays asserted
  // in the last row, so Q1 is still 1 while latch 4 is set.
  RunSteps(quad,
           {
               {"all inactive after the reset's set and reset", inactive, {{"Q1", -1}}},
               {"reset latch 1", {{"R1", 0}}, {{"Q1", 0}}},
               {"S11 unknown, S12 reading 0: set inactive", {{"R1", 1}, {"S11", -1}}, {{"Q1", 0}}},
               {"S11 undriven: unknown", {{"S11", -2}}, {{"Q1", -1}}},
               {"S12 asserted sets", {{"S11", 1}, {"S12", 0}}, {{"Q1", 1}}},
               {"latch 4 set", {{"S4", 0}}, {{"Q4", 1}, {"Q1", 1}}},
           });
  EXPECT_TRUE(Messages().messages.empty());
}

TEST_F(FlipFlops, The74174ClearsAndLoadsEachBitByItsOwnSetupTime) {
  const std::vector<std::string> q = Names("Q", 1, 6);
  // Builds the expectation for all six outputs at one level and strength 3, so a row fails if a
  // single bit differs.
  auto levels = [&](std::int32_t level) {
    std::vector<FlipFlopOut> outs;
    for (const std::string& name : q) outs.push_back({name, level, 3});
    return outs;
  };
  ModelBench bench(CreateDigitalModel(132));
  // All D inputs are 1 from the start, so a 0 on Q can come from the clear alone, even with a
  // rising clock. The unknown R spoils the stored bits, and releasing it does not repair them:
  // they stay -1 until an edge loads the 1s.
  RunSteps(bench, {
                      {"R asserted: all 0", Bits("D", 1, 6, 0b111111), levels(0)},
                      {"whatever the clock", {{"Ck", 1}}, levels(0)},
                      {"R unknown after the start", {{"R", -1}}, levels(-1)},
                      {"R released, Ck rising loads D", {{"R", 1}, {"Ck", 0}}, levels(-1)},
                      {"edge", {{"Ck", 1}}, levels(1)},
                  });

  // Bit 2's data changes 10 ticks before the edge with a setup time of 2 ns and conflicts on.
  auto* reg = dynamic_cast<TDFF4*>(CreateDigitalModel(132));
  ASSERT_NE(reg, nullptr);
  reg->SetSetupTime("2n");
  ModelBench timed(reg);
  timed.doc.m_runOptions.conflictAfterViolation = 1;
  // Bit 0 of the mask is D1, so 0b111101 leaves D2 at 0 and sets the other five to 1. Those five
  // are then steady for 310 ticks before the edge at 410.
  timed.At(100, Bits("D", 1, 6, 0b111101) + Levels{{"R", 1}});
  timed.At(400, {{"D2", 1}});
  timed.At(410, {{"Ck", 1}});
  // One message for six bits: D2 alone changed within the setup time.
  EXPECT_EQ(Messages().messages.size(), 1u);
  EXPECT_EQ(timed.Level("Q2"), -1);
  // The other five load their 1, so a violation on one bit must not spoil the whole register.
  for (const char* name : {"Q1", "Q3", "Q4", "Q5", "Q6"}) EXPECT_EQ(timed.Level(name), 1) << name;
}

TEST_F(FlipFlops, The7475LatchPairsFollowWhileTheirEnableIsHigh) {
  ModelBench bench(CreateDigitalModel(101));
  // C1C2 opens latches 1 and 2 alone; latch 3 has its own enable and keeps its 1 when C1C2 becomes
  // unknown. Q2 goes to -1 in that row although its stored bit and D2 are both 0: an unknown
  // enable is not resolved by comparing them.
  RunSteps(bench,
           {
               {"C1C2 1: Q1 follows D1",
                {{"C1C2", 1}, {"D1", 1}},
                {{"Q1", 1, 3}, {"Q1'", 0, 3}, {"Q2", 0}, {"Q2'", 1}}},
               {"and again", {{"D1", 0}}, {{"Q1", 0}, {"Q1'", 1}}},
               {"C1C2 0 holds", {{"C1C2", 0}}, {{"Q1", 0}}},
               {"D1 changes under a closed latch", {{"D1", 1}}, {{"Q1", 0}, {"Q1'", 1}}},
               {"the other pair is its own", {{"C3C4", 1}, {"D3", 1}}, {{"Q3", 1}, {"Q1", 0}}},
               {"C1C2 unknown", {{"C1C2", -1}}, {{"Q1", -1}, {"Q1'", -1}, {"Q2", -1}, {"Q3", 1}}},
           });
  ModelBench seven(CreateDigitalModel(102));
  RunSteps(seven, {{"7477: C1C2 1, D2 1", {{"C1C2", 1}, {"D2", 1}}, {{"Q2", 1}, {"Q1", 0}}}});
  EXPECT_TRUE(Messages().messages.empty());
}

TEST_F(FlipFlops, The74373And74374DriveWhileEnabledAndReleaseOtherwise) {
  // En is active low: pin level 0 enables.
  ModelBench latch(CreateDigitalModel(36));
  // A disabled output and an unknown En both read -1, so the strength is what separates them: 1
  // when released, 3 when driven but unknown. D1 is already 0 when En returns, so the 1 on Q1
  // shows that the latch kept its bit while released.
  RunSteps(latch,
           {
               {"enabled, open, D1 1", {{"Clk", 1}, {"D1", 1}}, {{"Q1", 1, 3}, {"Q2", 0, 3}}},
               {"closed, D1 0 kept", {{"Clk", 0}, {"D1", 0}}, {{"Q1", 1, 3}}},
               {"disabled: released", {{"En", 1}}, {{"Q1", -1, 1}, {"Q8", -1, 1}}},
               {"enabled again: the latched data", {{"En", 0}}, {{"Q1", 1, 3}}},
               {"En unknown", {{"En", -1}}, {{"Q1", -1, 3}}},
           });
  ModelBench flop(CreateDigitalModel(37));
  // D1 falling while Clk is still high leaves Q1 at 1, where an open 74373 latch would follow it.
  // That row is what tells the edge from the level.
  RunSteps(flop, {
                     {"D1 1, no edge", {{"D1", 1}}, {{"Q1", 0, 3}}},
                     {"rising Clk loads", {{"Clk", 1}}, {{"Q1", 1, 3}}},
                     {"D1 0 while high", {{"D1", 0}}, {{"Q1", 1}}},
                     {"falling Clk does not", {{"Clk", 0}}, {{"Q1", 1}}},
                     {"disabled", {{"En", 1}}, {{"Q1", -1, 1}}},
                 });
  EXPECT_TRUE(Messages().messages.empty());
}

TEST_F(FlipFlops, The74377LoadsOnlyWhileEnabled) {
  CDigitalModel* model = CreateDigitalModel(134);
  ASSERT_NE(dynamic_cast<T468DFF*>(model), nullptr);
  ModelBench bench(model);
  // En here gates the load and not the outputs: while it is inactive Q1 keeps a definite level.
  // The first edge comes with En at 1 and leaves Q1 at 0 despite D1 at 1. The next edge, with En
  // at 0, loads the 1, and the last one may not replace it with D1's 0.
  RunSteps(bench,
           {
               // Enabled at the reset's evaluation (En pin 0): Qprime1 the complement of Q1.
               {"disabled (En pin 1), D1 1, edge",
                {{"En", 1}, {"D1", 1}, {"Clk", 1}},
                {{"Q1", 0}, {"Qprime1", 1}}},
               {"enabled, clock falls", {{"En", 0}, {"Clk", 0}}, {{"Q1", 0}}},
               {"edge loads",
                {{"Clk", 1}},
                {{"Q1", 1, 3}, {"Qprime1", 0, 3}, {"Q2", 0}, {"Qprime2", 1}}},
               {"disabled, D1 0, edge ignored", {{"En", 1}, {"Clk", 0}, {"D1", 0}}, {{"Q1", 1}}},
               {"", {{"Clk", 1}}, {{"Q1", 1}, {"Qprime1", 0}}},
           });
  EXPECT_TRUE(Messages().messages.empty());
}

TEST_F(FlipFlops, AModelWithoutOneOfItsPinsSaysSoOnceWithItsTitle) {
  struct Case {
    int classID;
    // The pin to hide, an output in the 74279's case and an input in the others.
    const char* pin;
    // An input that stays in place; changing it makes the model evaluate.
    const char* input;
    const char* message;
  } cases[] = {
      {24, "D", "Ck", "One or more pins on D Flip Flop 7474 are not defined."},
      {22, "S1", "Ck", "One or more pins on Clocked SR Latch are not defined."},
      {132, "R", "Ck", "One or more pins on D Register 74174 are not defined."},
      {101, "C3C4", "C1C2", "One or more pins on Latch 7475 are not defined."},
      {36, "En", "Clk", "One or more pins on Latch 74373 are not defined."},
      {49, "Q3", "R1", "One or more pins on SR Latch 74279 are not defined."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    // Without this the messages of earlier cases would still be in the list compared below.
    Messages().Clear();
    CDigitalModel* model = CreateDigitalModel(c.classID);
    TModelPin* pin = LogicCircuit::Pin(model, c.pin);
    // Stops here if the table has no pin of that name, before the pointer is used.
    ASSERT_NE(pin, nullptr);
    pin->name = "gone";
    pin->symbolPin = "";
    model->InvalidatePins();
    ModelBench bench(model);
    for (int i = 1; i <= 10; ++i) bench.Set({{c.input, i % 2}});
    EXPECT_EQ(Messages().Texts(), std::vector<std::string>{c.message});
  }
}

}  // namespace
}  // namespace skemora
