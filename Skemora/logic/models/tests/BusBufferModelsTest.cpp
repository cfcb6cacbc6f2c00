// The 74245 and 74646 transceivers and the 74244 and 74541 buffers on a bench of the logic
// run: the side that is driven, its strengths by level and three-state flag, the released
// side, the 74646's registers, and unknown enables. The bench releases (-2) the pins the device is to drive.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "ModelBench.h"
#include "ModelPins.h"
#include "platform/TestSupport.h"
#include "skemora/BusBufferModels.h"
#include "skemora/RegisteredTransceiverModel.h"

namespace skemora {
namespace {

using platform::testing::Messages;
using testing::All;
using testing::Bits;
using testing::Levels;
using testing::ModelBench;
using testing::Out;
using testing::RunCases;
using testing::operator+;

class BusBuffers : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterLogicModels();
    Messages().Clear();
  }
};

std::vector<std::string> Names(const std::string& prefix, int count) {
  std::vector<std::string> names;
  for (int k = 1; k <= count; ++k) names.push_back(prefix + std::to_string(k));
  return names;
}

Levels Released(const std::string& prefix) {
  Levels levels;
  for (const std::string& name : Names(prefix, 8)) levels.emplace_back(name, -2);
  return levels;
}

// The pins at the bits of the value, 1 weak and 0 strong unless every level is strong.
std::vector<Out> Drives(const std::string& prefix, int value, bool strongOnes) {
  std::vector<Out> out;
  for (int k = 0; k < 8; ++k) {
    const std::int32_t level = value >> k & 1;
    out.push_back({prefix + std::to_string(k + 1), level, level == 1 && !strongOnes ? 1 : 3});
  }
  return out;
}

TEST_F(BusBuffers, The245DrivesTheSideDirSelectsAndReleasesTheOther) {
  ModelBench bench(CreateDigitalModel(33));
  // G is active low on the part: 0 at the pin asserts it.
  RunCases(bench, {{"A to B", Levels{{"G", 0}, {"Dir", 0}} + Bits("A", 1, 8, 0xA5) + Released("B"),
                    Drives("B", 0xA5, false)}});
  // The A side released, its level as it was.
  for (const std::string& a : Names("A", 8)) EXPECT_EQ(bench.Strength(a), 1) << a;
  RunCases(bench, {
      {"B to A", Released("A") + Bits("B", 1, 8, 0x3C) + Levels{{"Dir", 1}},
       Drives("A", 0x3C, false)},
      {"G deasserted", {{"G", 1}}, All(Names("A", 8), -1, 1) + All(Names("B", 8), -1, 1)},
      {"Dir unknown", {{"G", 0}, {"Dir", -1}}, All(Names("A", 8), -1, 0) + All(Names("B", 8), -1, 0)},
  });
  EXPECT_TRUE(Messages().messages.empty());
}

TEST_F(BusBuffers, The245DrivesThreeStatePinsStrongly) {
  CDigitalModel* model = CreateDigitalModel(33);
  for (const std::string& name : Names("B", 8)) testing::LogicCircuit::Pin(model, name)->isTriState = 1;
  ModelBench bench(model);
  bench.Set(Levels{{"G", 0}, {"Dir", 0}} + Bits("A", 1, 8, 0x96) + Released("B"));
  testing::ExpectOutputs(bench, Drives("B", 0x96, true));
}

TEST_F(BusBuffers, The244SectionsEnableApartAndDisabledYByItsThreeStateFlag) {
  CDigitalModel* model = CreateDigitalModel(35);
  // 1Y1 as a plain output: disabled it drives 0.
  testing::LogicCircuit::Pin(model, "1Y1")->isTriState = 0;
  ModelBench bench(model);
  RunCases(bench, {
      {"both enabled", Levels{{"1G", 0}, {"2G", 0}} + Bits("1A", 1, 4, 0b0110) + Bits("2A", 1, 4, 0b1001),
       {{"1Y1", 0, 3}, {"1Y2", 1, 3}, {"1Y3", 1, 3}, {"1Y4", 0, 3}, {"2Y1", 1, 3}, {"2Y4", 1, 3}}},
      {"section 1 disabled", {{"1G", 1}, {"1A1", 1}},
       {{"1Y1", 0, 3}, {"1Y2", 0, 1}, {"1Y4", 0, 1}, {"2Y1", 1, 3}, {"2Y2", 0, 3}}},
      {"section 2 enable unknown", {{"2G", -1}}, {{"2Y1", -1, 1}, {"2Y4", -1, 1}, {"1Y1", 0, 3}}},
  });
  EXPECT_TRUE(Messages().messages.empty());
}

TEST_F(BusBuffers, The541PassesOnlyWithBothEnablesLow) {
  const std::vector<std::string> y = Names("Y", 8);
  ModelBench bench(CreateDigitalModel(38));
  std::vector<Out> passed;
  for (int k = 0; k < 8; ++k) passed.push_back({y[static_cast<std::size_t>(k)], 0x5A >> k & 1, 3});
  RunCases(bench, {
      {"enabled", Levels{{"G1", 0}, {"G2", 0}} + Bits("A", 1, 8, 0x5A), passed},
      {"G2 high", {{"G2", 1}}, All(y, -1, 1)},
      {"G2 unknown", {{"G2", -1}}, All(y, -1, 1)},
      {"G1 unknown, G2 low", {{"G1", -1}, {"G2", 0}}, All(y, -1, 1)},
      {"enabled again", {{"G1", 0}}, passed},
  });
  EXPECT_TRUE(Messages().messages.empty());
}

std::int64_t Word(const ModelBench& bench, const std::string& prefix) {
  return bench.Word(Names(prefix, 8));
}

TEST_F(BusBuffers, The646ShowsItsRegisterUntilTheNextRisingClock) {
  ModelBench bench(CreateDigitalModel(41));
  bench.Set(Levels{{"G", 0}, {"Dir", 1}, {"SAB", 0}, {"SBA", 0}, {"CAB", 0}, {"CBA", 0}} +
            Bits("A", 1, 8, 0x5A) + Released("B"));
  EXPECT_EQ(Word(bench, "B"), 0x5A);
  EXPECT_EQ(bench.Strength("B1"), 3);
  EXPECT_EQ(bench.Strength("A1"), 1);
  bench.Set({{"CAB", 1}});
  bench.Set({{"SAB", 1}});
  bench.Set(Bits("A", 1, 8, 0x0F));
  EXPECT_EQ(Word(bench, "B"), 0x5A) << "the register, not the live A side";
  bench.Set({{"CAB", 0}});
  EXPECT_EQ(Word(bench, "B"), 0x5A);
  bench.Set({{"CAB", 1}});
  EXPECT_EQ(Word(bench, "B"), 0x0F);
  bench.Set({{"SAB", 0}});
  bench.Set(Bits("A", 1, 8, 0xC3));
  EXPECT_EQ(Word(bench, "B"), 0xC3);
  // B to A, live and from the B-to-A register.
  bench.Set(Released("A") + Bits("B", 1, 8, 0x81) + Levels{{"Dir", 0}});
  EXPECT_EQ(Word(bench, "A"), 0x81);
  bench.Set({{"CBA", 1}});
  bench.Set(Levels{{"SBA", 1}} + Bits("B", 1, 8, 0x18));
  EXPECT_EQ(Word(bench, "A"), 0x81);
  bench.Set({{"G", 1}});
  testing::ExpectOutputs(bench, All(Names("A", 8), -1, 1));
  EXPECT_EQ(bench.Strength("B8"), 1);
  bench.Set({{"G", -1}});
  testing::ExpectOutputs(bench, All(Names("A", 8), -1, 0) + All(Names("B", 8), -1, 0));
  EXPECT_TRUE(Messages().messages.empty());
}

}  // namespace
}  // namespace skemora
