// The 74160-74163 synchronous counters, the 74169 up/down counter, the 74393 ripple counter
// and the 7473, 74113 and LS JK flip-flops on a bench of the logic run: input changes in time
// and the outputs after each. Pins the device table marks inverted (CLR, LOAD; the 74169's
// LOAD, ENT and ENP) are driven at their pin levels: 0 asserts.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ModelBench.h"
#include "ModelPins.h"
#include "platform/TestSupport.h"
#include "skemora/CCktDoc.h"
#include "skemora/CounterModels.h"
#include "skemora/DigitalDeviceTable.h"

namespace skemora {
namespace {

using platform::testing::Messages;
using testing::AddPin;
using testing::All;
using testing::Bits;
using testing::Case;
using testing::Levels;
using testing::LogicCircuit;
using testing::ModelBench;
using testing::Out;
using testing::RemovePin;
using testing::RunInOrder;
using testing::operator+;

class Counters : public ::testing::Test {
 protected:
  void SetUp() override { RegisterLogicModels(); }
};

const std::vector<std::string> kCounterQ = {"QA", "QB", "QC", "QD"};

// The outputs at the count (QA bit 0) and CARRY.
std::vector<Out> At(int count, std::int32_t carry) {
  // Shifting binds tighter than the mask, so each output gets its own bit: a count of 9 gives QA
  // 1, QB 0, QC 0, QD 1. Strength 3 is expected on all of them.
  std::vector<Out> out;
  for (int k = 0; k < 4; ++k) out.push_back({kCounterQ[k], count >> k & 1, 3});
  out.push_back({"CARRY", carry, 3});
  return out;
}

// D takes the shifted value without a mask, so the argument has to lie between 0 and 15.
Levels Data(int value) {
  return Levels{{"A", value & 1}, {"B", value >> 1 & 1}, {"C", value >> 2 & 1}, {"D", value >> 3}};
}

// The lists are applied in their order, so kFall + kRise in one step makes a full clock cycle that
// ends high and counts once. Reversed, the step would leave CK low.
const Levels kRise = {{"CK", 1}};
const Levels kFall = {{"CK", 0}};

// These are the two ways in which the four counters differ: whether they wrap after 9 or after 15,
// and whether the clear waits for the clock.
struct CounterKind {
  int classID;
  const char* className;
  int terminal;
  bool synchronousClear;
};
const CounterKind kCounters[] = {
    {147, "TCounter160", 9, false},
    {6, "TCounter161", 15, false},
    {148, "TCounter162", 9, true},
    {40, "TCounter163", 15, true},
};

// CARRY needs both the terminal count and ENT, and it follows ENT without a clock edge. ENP stops
// the counting too but leaves CARRY alone, which is why the step with ENT back at 1 and ENP at 0
// expects CARRY 1 while the count holds.
TEST_F(Counters, EachWrapsAtItsTerminalCountWithCarry) {
  for (const CounterKind& kind : kCounters) {
    SCOPED_TRACE(kind.className);
    CDigitalModel* model = CreateDigitalModel(kind.classID);
    EXPECT_EQ(model->GetModelClassName(), kind.className);
    ModelBench bench(model);
    // Loading 8 or 14 puts the terminal count one edge away and keeps CARRY at 0 until then. The
    // first step checks no outputs, because the load takes effect only at the rising CK.
    const int before = kind.terminal - 1;
    RunInOrder(
        bench,
        {
            {"load one below the end",
             Data(before) + Levels{{"CLR", 1}, {"LOAD", 0}, {"ENT", 1}, {"ENP", 1}, {"CK", 0}},
             {}},
            {"rising CK loads", kRise, At(before, 0)},
            {"counting", Levels{{"LOAD", 1}} + kFall, At(before, 0)},
            {"the terminal count", kRise, At(kind.terminal, 1)},
            {"ENT 0 drops CARRY", {{"ENT", 0}}, At(kind.terminal, 0)},
            {"ENT 0 holds the count", kFall + kRise, At(kind.terminal, 0)},
            {"ENP 0 holds, CARRY back", Levels{{"ENT", 1}, {"ENP", 0}} + kFall,
             At(kind.terminal, 1)},
            {"held at the edge", kRise, At(kind.terminal, 1)},
            {"the next rising CK wraps", Levels{{"ENP", 1}} + kFall + kRise, At(0, 0)},
            {"and counts on", kFall + kRise, At(1, 0)},
        });
  }
  EXPECT_TRUE(Messages().messages.empty());
}

// Starting from 5, an asserted CLR with no edge gives 0 on the asynchronous kinds and still 5 on
// the synchronous ones, which clear at the next rise. LOAD is released in the same step, or that
// edge could load 5 again. An unknown LOAD at an edge neither counts nor spoils the outputs: they
// stay at 1.
TEST_F(Counters, TheClearIsAsynchronousOnThe160And161AndSynchronousOnThe162And163) {
  for (const CounterKind& kind : kCounters) {
    SCOPED_TRACE(kind.className);
    ModelBench bench(CreateDigitalModel(kind.classID));
    const std::vector<Out> cleared = At(0, 0);
    RunInOrder(
        bench,
        {
            {"load 5",
             Data(5) + Levels{{"CLR", 1}, {"LOAD", 0}, {"ENT", 1}, {"ENP", 1}, {"CK", 0}} + kRise,
             At(5, 0)},
            {"CLR asserted without an edge", Levels{{"LOAD", 1}, {"CLR", 0}},
             kind.synchronousClear ? At(5, 0) : cleared},
            {"CLR at the rising edge", kFall + kRise, cleared},
            {"CLR released, counting", Levels{{"CLR", 1}} + kFall + kRise, At(1, 0)},
            {"an unknown LOAD leaves the outputs", Levels{{"LOAD", -1}} + kFall + kRise, At(1, 0)},
        });
  }
  EXPECT_TRUE(Messages().messages.empty());
}

// With the count unknown, CARRY is still 0 after the falling clock and becomes -1 only at the
// rising edge with counting enabled. The second half repeats that edge at the time of the reset,
// where neither the count nor CARRY may be forced to unknown.
TEST_F(Counters, UnknownOutputsClockedGoUnknownButNotAtTheResetsInstant) {
  for (const CounterKind& kind : kCounters) {
    SCOPED_TRACE(kind.className);
    CDigitalModel* model = CreateDigitalModel(kind.classID);
    ModelBench bench(model);
    // An unknown clock makes the count unknown; then an edge with counting enabled keeps it
    // so and CARRY with it.
    bench.Set({{"CLR", 1}, {"LOAD", 1}, {"ENT", 1}, {"ENP", 1}, {"CK", -1}});
    for (const std::string& q : kCounterQ) EXPECT_EQ(bench.Level(q), -1) << q;
    bench.Set(kFall);
    EXPECT_EQ(bench.Level("CARRY"), 0);
    bench.Set(kRise);
    for (const std::string& q : kCounterQ) EXPECT_EQ(bench.Level(q), -1) << q;
    EXPECT_EQ(bench.Level("CARRY"), -1);
    // The same edge at the instant of the reset forces nothing.
    bench.doc.ResetDigitalSimulation(0);
    // The rest of the test is meaningful only at the instant of the reset, so it stops here if the
    // time has moved.
    ASSERT_EQ(bench.doc.m_logicTime, 0);
    // The reset took the outputs' levels into the pending ones; the count now reads unknown.
    for (const std::string& q : kCounterQ) bench.Pin(q)->currentLevel = -1;
    // The levels are written straight into the pins and Evaluate is called directly, so the logic
    // time stays at 0. Equal present and previous levels make these four pins look unchanged; CK,
    // at 1 after 0, is the one edge.
    for (const char* name : {"CLR", "LOAD", "ENT", "ENP"}) {
      bench.Pin(name)->logicLevel = 1;
      bench.Pin(name)->previousInputLevel = 1;
    }
    bench.Pin("CK")->logicLevel = 1;
    bench.Pin("CK")->previousInputLevel = 0;
    model->Evaluate(&bench.doc, nullptr);
    EXPECT_EQ(bench.Pin("CARRY")->outputLevel, 0);
    for (const std::string& q : kCounterQ) EXPECT_NE(bench.Pin(q)->outputLevel, -1) << q;
  }
}

// CARRY is asserted low here and its terminal count depends on the direction: 0 when counting down
// (UD 0), 15 when counting up (UD 1). So 15 reached from 0 downwards shows CARRY 1, while 15
// reached upwards from 14 shows 0. Raising ENT releases CARRY, but raising ENP only holds the
// count.
TEST_F(Counters, The74169LoadsAndCountsDownThroughZero) {
  CDigitalModel* model = CreateDigitalModel(2);
  EXPECT_EQ(model->GetModelClassName(), "TUpDown");
  ModelBench bench(model);
  RunInOrder(
      bench,
      {
          {"load 0",
           Data(0) + Levels{{"LOAD", 0}, {"UD", 0}, {"ENT", 0}, {"ENP", 0}, {"CK", 0}} + kRise,
           All(kCounterQ, 0, 3)},
          {"counting down at 0: CARRY low", Levels{{"LOAD", 1}}, At(0, 0)},
          {"down to 15", kFall + kRise, At(15, 1)},
          {"down to 14", kFall + kRise, At(14, 1)},
          {"up to 15: CARRY low", Levels{{"UD", 1}} + kFall + kRise, At(15, 0)},
          {"ENT released: CARRY high", {{"ENT", 1}}, At(15, 1)},
          {"ENP released holds", Levels{{"ENT", 0}, {"ENP", 1}} + kFall + kRise, At(15, 0)},
          {"up wraps to 0", Levels{{"ENP", 0}} + kFall + kRise, At(0, 1)},
          {"UD unknown at an edge", Levels{{"UD", -1}} + kFall + kRise, All(kCounterQ, -1, 3)},
      });
  EXPECT_TRUE(Messages().messages.empty());
}

// CLR asserts at 1 here and needs no edge. It also outranks the clock: a falling edge with CLR
// held leaves the count at 0.
TEST_F(Counters, The393CountsOnFallingEdgesAndClearsAtOnce) {
  const std::vector<std::string> ct = {"CT0", "CT1", "CT2", "CT3"};
  auto count = [&](int value) {
    std::vector<Out> out;
    for (int k = 0; k < 4; ++k) out.push_back({ct[k], value >> k & 1, 3});
    return out;
  };
  ModelBench bench(CreateDigitalModel(46));
  std::vector<Case> cases = {
      {"CLR clears at once", {{"CK", 1}, {"CLR", 1}}, count(0)},
      {"falling with CLR held", kFall, count(0)},
      {"CLR released", {{"CLR", 0}}, count(0)},
      {"rising leaves it", kRise, count(0)},
  };
  // Seventeen edges go once past the wrap: the 16th gives 0 and the 17th gives 1. CK is left high
  // by the step before, so the first kFall is a real edge.
  for (int n = 1; n <= 17; ++n) {
    cases.push_back({"a falling edge counts", kFall, count(n % 16)});
    cases.push_back({"a rising edge holds", kRise, count(n % 16)});
  }
  cases.push_back({"CK unknown", {{"CK", -1}}, All(ct, -1, 3)});
  cases.push_back({"CLR clears the unknown", {{"CLR", 1}}, count(0)});
  RunInOrder(bench, cases);
  EXPECT_TRUE(Messages().messages.empty());
}

// The pin taken away may be an input or an output; either way the model reports once and changes
// no pin.
TEST_F(Counters, WithoutOneOfItsPinsEachSaysSoOnceAndDrivesNothing) {
  struct Missing {
    int classID;
    const char* pin;
    const char* input;
    const char* message;
  } cases[] = {
      {6, "QD", "CK", "One or more pins on 74161 are not defined."},
      {147, "ENP", "CK", "One or more pins on 74160 are not defined."},
      {148, "CARRY", "CK", "One or more pins on 74162 are not defined."},
      {40, "A", "CK", "One or more pins on 74163 are not defined."},
      {2, "UD", "CK", "One or more pins on 74169 are not defined."},
      {46, "CT3", "CK", "One or more pins on 74393 are not defined."},
      {100, "R", "Ck", "One or more pins on 7473 are not defined."},
      {103, "S", "Clk", "One or more pins on 74113 are not defined."},
      {48, "K", "Clk", "One or more pins on this LS JK Flip Flop are not defined."},
  };
  for (const Missing& c : cases) {
    SCOPED_TRACE(c.message);
    // The message list is shared between the cases, so it is emptied before each one to compare
    // its whole content.
    Messages().Clear();
    CDigitalModel* model = CreateDigitalModel(c.classID);
    // The pin goes before the bench is built, so the model never runs with its full set.
    RemovePin(model, c.pin);
    ModelBench bench(model);
    // i % 2 alternates 1 and 0, which gives ten rising and ten falling steps. Both clock senses
    // are thus exercised, and a model that reported on each evaluation would leave more than one
    // message.
    for (int i = 1; i <= 20; ++i) bench.Set({{c.input, i % 2}});
    EXPECT_EQ(Messages().Texts(), std::vector<std::string>{c.message});
    EXPECT_EQ(model->pinChangeCount, 0);
  }
}

// J, K and the clock matter only while R and S are released (1). With J 1 and R 0, a falling clock
// on the 7473 leaves Q at 0; once R is 1, the rise changes nothing and the next fall sets Q. An
// unknown clock makes both outputs unknown. On the LS type S and R both at 0 drive both outputs to
// 1, and whichever stays asserted then decides.
TEST_F(Counters, TheJKFlipFlopsClearPresetAndToggleOnTheFallingClock) {
  struct Device {
    int classID;
    const char* clock;
    std::vector<Case> cases;
  } devices[] = {
      {100,
       "Ck",
       {
           {"R 0 holds Q 0",
            {{"J", 1}, {"K", 0}, {"R", 0}, {"Ck", 1}},
            {{"Q", 0, 3}, {"Q'", 1, 3}}},
           {"the clock is ignored", {{"Ck", 0}}, {{"Q", 0, 3}, {"Q'", 1, 3}}},
           {"R 1, falling: set", {{"R", 1}, {"Ck", 1}}, {{"Q", 0, 3}}},
           {"falling edge", {{"Ck", 0}}, {{"Q", 1, 3}, {"Q'", 0, 3}}},
           {"J K 1 toggles", Levels{{"K", 1}, {"Ck", 1}}, {{"Q", 1, 3}}},
           {"toggled", {{"Ck", 0}}, {{"Q", 0, 3}, {"Q'", 1, 3}}},
           {"clock unknown", {{"Ck", -1}}, {{"Q", -1, 3}, {"Q'", -1, 3}}},
       }},
      {103,
       "Clk",
       {
           {"S 0 holds Q 1",
            {{"J", 0}, {"K", 1}, {"S", 0}, {"Clk", 1}},
            {{"Q", 1, 3}, {"Q'", 0, 3}}},
           {"the clock is ignored", {{"Clk", 0}}, {{"Q", 1, 3}}},
           {"S 1, falling: reset", Levels{{"S", 1}, {"Clk", 1}}, {{"Q", 1, 3}}},
           {"falling edge", {{"Clk", 0}}, {{"Q", 0, 3}, {"Q'", 1, 3}}},
       }},
      {48,
       "Clk",
       {
           {"S and R 0: both outputs 1",
            {{"J", 1}, {"K", 1}, {"S", 0}, {"R", 0}, {"Clk", 1}},
            {{"Q", 1}, {"Q'", 1}}},
           {"R released: preset", {{"R", 1}}, {{"Q", 1, 3}, {"Q'", 0, 3}}},
           {"S released, falling toggles", {{"S", 1}, {"Clk", 0}}, {{"Q", 0, 3}, {"Q'", 1, 3}}},
           {"rising holds", {{"Clk", 1}}, {{"Q", 0, 3}}},
           {"falling toggles", {{"Clk", 0}}, {{"Q", 1, 3}}},
           {"R 0 clears", {{"R", 0}}, {{"Q", 0, 3}, {"Q'", 1, 3}}},
       }},
  };
  for (const Device& d : devices) {
    SCOPED_TRACE(d.classID);
    ModelBench bench(CreateDigitalModel(d.classID));
    RunInOrder(bench, d.cases);
  }
  EXPECT_TRUE(Messages().messages.empty());
}

// The second half has no clock or clear pin of its own. J and K are 0 while J2 and K2 are 1, so
// one falling Clk holds Q at 1 and toggles Q2, which shows that the halves share the edge but not
// their data.
TEST_F(Counters, TheLSFlipFlopsSecondHalfSharesClockAndClear) {
  CDigitalModel* model = CreateDigitalModel(48);
  for (const char* name : {"S2", "J2", "K2"}) AddPin(model, name);
  // The third argument makes these pins outputs. They have to exist before the bench is built
  // around the model.
  for (const char* name : {"Q2", "Q2'"}) AddPin(model, name, 1);
  ModelBench bench(model);
  RunInOrder(
      bench,
      {
          {"both preset",
           {{"R", 1}, {"S", 0}, {"S2", 0}, {"J", 0}, {"K", 0}, {"J2", 1}, {"K2", 1}, {"Clk", 1}},
           {{"Q", 1, 3}, {"Q2", 1, 3}, {"Q2'", 0, 3}}},
          {"released, falling: the second toggles",
           {{"S", 1}, {"S2", 1}, {"Clk", 0}},
           {{"Q", 1, 3}, {"Q2", 0, 3}, {"Q2'", 1, 3}}},
          {"rising", {{"Clk", 1}}, {{"Q2", 0, 3}}},
          {"falling again", {{"Clk", 0}}, {{"Q", 1, 3}, {"Q2", 1, 3}}},
          {"the shared R clears both", {{"R", 0}}, {{"Q", 0, 3}, {"Q2", 0, 3}, {"Q2'", 1, 3}}},
      });
  EXPECT_TRUE(Messages().messages.empty());
}

// Rate multiplier: the outputs after each falling and each rising edge of Clock.
struct RateTrace {
  std::vector<int> outAfterFall, outAfterRise, fifteenAfterFall;
};

// pulsing: Out' is checked as Out's complement (a rate of 0 never writes it).
RateTrace Clocked(ModelBench& bench, int edges, bool pulsing = true) {
  RateTrace trace;
  for (int k = 0; k < edges; ++k) {
    bench.Set({{"Clock", 0}});
    trace.outAfterFall.push_back(bench.Level("Out"));
    trace.fifteenAfterFall.push_back(bench.Level("15"));
    if (pulsing) {
      // The complement holds for the known levels: 1 - 0 is 1 and 1 - 1 is 0. An unknown Out of -1
      // would ask for 2 and so fail.
      EXPECT_EQ(bench.Level("Out'"), 1 - bench.Level("Out"));
    }
    bench.Set({{"Clock", 1}});
    trace.outAfterRise.push_back(bench.Level("Out"));
  }
  return trace;
}

// The caller owns the returned bench. The rate has to lie between 0 and 15, as D is not masked.
ModelBench* RateBench(int rate) {
  CDigitalModel* model = CreateDigitalModel(120);
  // An EXPECT is needed here, since gtest's ASSERT macros return without a value and do not
  // compile in a function that returns one.
  EXPECT_NE(dynamic_cast<T7497*>(model), nullptr);
  auto* bench = new ModelBench(model);
  bench->Set(Levels{{"A", rate & 1},
                    {"B", rate >> 1 & 1},
                    {"C", rate >> 2 & 1},
                    {"D", rate >> 3},
                    {"Casc", 0},
                    {"INH IN", 0},
                    {"ST", 0},
                    {"CLEAR", 0},
                    {"Set", 0},
                    {"Clock", 1}});
  return bench;
}

TEST_F(Counters, The7497PulsesAtItsRateOfTheFallingClock) {
  {
    SCOPED_TRACE("rate 15");
    std::unique_ptr<ModelBench> bench(RateBench(15));
    // 32 edges cover two rounds of 16, so the missing pulse has to come back at k 31 as it did at
    // k 15. That makes 15 pulses per round, with "15" high exactly where Out stays low.
    const RateTrace trace = Clocked(*bench, 32);
    for (int k = 0; k < 32; ++k) {
      SCOPED_TRACE(k);
      const bool last = k % 16 == 15;  // the edge that brings the phase to 15
      EXPECT_EQ(trace.outAfterFall[k], last ? 0 : 1);
      EXPECT_EQ(trace.fifteenAfterFall[k], last ? 1 : 0);
      EXPECT_EQ(trace.outAfterRise[k], 0);
    }
  }
  {
    SCOPED_TRACE("rate 0");
    std::unique_ptr<ModelBench> bench(RateBench(0));
    // Out' is left unchecked, because at rate 0 nothing has driven it to the complement.
    const RateTrace trace = Clocked(*bench, 16, false);
    EXPECT_EQ(trace.outAfterFall, std::vector<int>(16, 0));
  }
  {
    SCOPED_TRACE("rate 8");
    std::unique_ptr<ModelBench> bench(RateBench(8));
    const RateTrace trace = Clocked(*bench, 16);
    int pulses = 0;
    // Levels of 0 and 1 add up to the number of pulses: rate 8 gives 8 in 16 edges. Where they
    // fall within the round is left open.
    for (int level : trace.outAfterFall) pulses += level;
    EXPECT_EQ(pulses, 8);
    EXPECT_EQ(trace.outAfterRise, std::vector<int>(16, 0));
  }
  {
    SCOPED_TRACE("an unknown input");
    std::unique_ptr<ModelBench> bench(RateBench(15));
    bench->Set({{"ST", -1}});
    for (const char* out : {"Out", "Out'", "INH OUT", "15"})
      EXPECT_EQ(bench->Level(out), -1) << out;
    // ST is made known again before B goes undriven, so the second round of unknown outputs comes
    // from B alone. Both -1 and -2 count as unknown, and no clock edge is needed.
    bench->Set({{"ST", 0}, {"B", -2}});
    for (const char* out : {"Out", "Out'", "INH OUT", "15"})
      EXPECT_EQ(bench->Level(out), -1) << out;
  }
  EXPECT_TRUE(Messages().messages.empty());
}

}  // namespace
}  // namespace skemora
