// The 74192 and 74193 up/down counters on a bench of the logic run: counting on each clock's
// rising edge with the other clock high, the wraps, CO and BO, the loads (unknown data and an
// unknown Load too), the clear, and unknown clocks.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "ModelBench.h"
#include "ModelPins.h"
#include "platform/TestSupport.h"
#include "skemora/UpDownCounterModels.h"

namespace skemora {
namespace {

using platform::testing::Messages;
using testing::Levels;
using testing::ModelBench;
using testing::RemovePin;

class UpDownCounters : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterLogicModels();
    Messages().Clear();
  }
};

const std::vector<std::string> kQ = {"QA", "QB", "QC", "QD"};

void Pulse(ModelBench& bench, const char* clock) {
  bench.Set({{clock, 0}});
  bench.Set({{clock, 1}});
}

TEST_F(UpDownCounters, EachCountsUpAndDownWithItsWrapsCarryAndBorrow) {
  struct Device {
    int classID;
    int top;
  } devices[] = {{98, 9}, {99, 15}};
  for (const Device& d : devices) {
    SCOPED_TRACE(d.classID);
    ModelBench bench(CreateDigitalModel(d.classID));
    bench.Set({{"Clr", 1}, {"Load", 1}, {"Up", 1}, {"Down", 1}, {"A", 0}, {"B", 0}, {"C", 0}, {"D", 0}});
    bench.Set({{"Clr", 0}});
    EXPECT_EQ(bench.Word(kQ), 0);
    // Down low at 0: BO low; its rise wraps to the top.
    bench.Set({{"Down", 0}});
    EXPECT_EQ(bench.Level("BO"), 0);
    EXPECT_EQ(bench.Level("CO"), 1);
    bench.Set({{"Down", 1}});
    EXPECT_EQ(bench.Word(kQ), d.top);
    EXPECT_EQ(bench.Level("BO"), 1);
    // Up low at the top: CO low; its rise wraps to 0.
    bench.Set({{"Up", 0}});
    EXPECT_EQ(bench.Level("CO"), 0);
    EXPECT_EQ(bench.Strength("CO"), 3);
    bench.Set({{"Up", 1}});
    EXPECT_EQ(bench.Word(kQ), 0);
    EXPECT_EQ(bench.Level("CO"), 1);
    for (int n = 1; n <= d.top; ++n) {
      Pulse(bench, "Up");
      EXPECT_EQ(bench.Word(kQ), n);
    }
    Pulse(bench, "Down");
    Pulse(bench, "Down");
    EXPECT_EQ(bench.Word(kQ), d.top - 2);
    // A count clock's rise while the other clock is low counts neither way.
    bench.Set({{"Down", 0}});
    Pulse(bench, "Up");
    EXPECT_EQ(bench.Word(kQ), d.top - 2);
    bench.Set({{"Down", 1}, {"Clr", 1}});
    EXPECT_EQ(bench.Word(kQ), 0);
  }
  EXPECT_TRUE(Messages().messages.empty());
}

TEST_F(UpDownCounters, LoadLowOrUnknownCopiesTheDataAsTheyAre) {
  ModelBench bench(CreateDigitalModel(98));
  bench.Set({{"Clr", 0}, {"Load", 1}, {"Up", 1}, {"Down", 1}});
  bench.Set({{"A", 0}, {"B", 1}, {"C", 1}, {"D", 0}, {"Load", 0}});
  EXPECT_EQ(bench.Word(kQ), 6);
  // The clocks do nothing while Load is low.
  Pulse(bench, "Up");
  EXPECT_EQ(bench.Word(kQ), 6);
  bench.Set({{"C", -1}});
  EXPECT_EQ(bench.Level("QC"), -1);
  EXPECT_EQ(bench.Level("QB"), 1);
  EXPECT_EQ(bench.Level("CO"), 0);
  bench.Set({{"C", 0}, {"D", 1}, {"Load", -1}});
  EXPECT_EQ(bench.Word(kQ), 10);
  bench.Set({{"Load", 1}});
  Pulse(bench, "Up");
  EXPECT_EQ(bench.Word(kQ), 0);
  bench.Set({{"Up", -1}});
  EXPECT_EQ(bench.Word(kQ), -1);
  EXPECT_EQ(bench.Level("QA"), -1);
}

TEST_F(UpDownCounters, WithoutOneOfItsPinsEachSaysSoOnceAndDrivesNothing) {
  struct Missing {
    int classID;
    const char* pin;
    const char* message;
  } cases[] = {
      {98, "BO", "One or more pins on Counter 192 are not defined."},
      {99, "Load", "One or more pins on Counter 193 are not defined."},
  };
  for (const Missing& c : cases) {
    SCOPED_TRACE(c.message);
    Messages().Clear();
    CDigitalModel* model = CreateDigitalModel(c.classID);
    RemovePin(model, c.pin);
    ModelBench bench(model);
    for (int i = 1; i <= 10; ++i) bench.Set({{"Up", i % 2}});
    EXPECT_EQ(Messages().Texts(), std::vector<std::string>{c.message});
    EXPECT_EQ(model->pinChangeCount, 0);
  }
}

}  // namespace
}  // namespace skemora
