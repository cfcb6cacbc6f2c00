// The 7491 and 74194 shift registers and the 7456 divider on a bench of the logic run: bits
// clocked through the stages, the universal register's four modes at four and at eight bits,
// the divider's outputs after each falling edge, and the missing-pin reports.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "ModelBench.h"
#include "ModelPins.h"
#include "platform/TestSupport.h"
#include "skemora/ShiftDividerModels.h"

namespace skemora {
namespace {

using platform::testing::Messages;
using testing::AddPin;
using testing::Levels;
using testing::ModelBench;
using testing::RemovePin;
using testing::operator+;

// Each test makes a model by its class number, puts it on a ModelBench, sets input pins and
// compares the output levels, where -1 stands for unknown. State carries over from one Set to the
// next, so the order of the calls is part of each test. Rise and Fall first bring the clock to the
// opposite level and then make the edge that counts. Pins are added or removed before the bench is
// built on the model. The fixture empties the shared message list, so a test can expect it to be
// empty at its end.
class ShiftDividers : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterLogicModels();
    Messages().Clear();
  }
};

void Rise(ModelBench& bench, const char* clock = "Clk") {
  bench.Set({{clock, 0}});
  bench.Set({{clock, 1}});
}

void Fall(ModelBench& bench, const char* clock) {
  bench.Set({{clock, 1}});
  bench.Set({{clock, 0}});
}

TEST_F(ShiftDividers, The7491ShiftsAAndBThroughEightStages) {
  ModelBench bench(CreateDigitalModel(112));
  bench.Set({{"Clk", 0}, {"A", 0}, {"B", 1}});
  // With B at 1, A alone decides the bit. Eight rises fill every stage with 0, so the QH checks
  // below don't depend on the starting levels.
  for (int k = 0; k < 8; ++k) Rise(bench);
  EXPECT_EQ(bench.Level("QH"), 0);
  EXPECT_EQ(bench.Level("QH'"), 1);
  bench.Set({{"A", 1}});
  Rise(bench);
  bench.Set({{"A", 0}});
  // The checks come before the Rise, so they see the state after edge - 1 rises. The single 1 went
  // in on the first rise and reaches QH after eight, at edge 9; the last Rise pushes it out again.
  for (int edge = 2; edge <= 9; ++edge) {
    SCOPED_TRACE(edge);
    EXPECT_EQ(bench.Level("QH"), edge == 9 ? 1 : 0);
    EXPECT_EQ(bench.Level("QH'"), edge == 9 ? 0 : 1);
    EXPECT_EQ(bench.Strength("QH"), 3);
    Rise(bench);
  }
  // B unknown with A 0 shifts in 0; with A 1 an unknown.
  bench.Set({{"B", -1}});
  for (int k = 0; k < 8; ++k) Rise(bench);
  EXPECT_EQ(bench.Level("QH"), 0);
  // A at 1 no longer decides the AND, so unknowns go in, and QH shows one only after eight rises.
  bench.Set({{"A", 1}});
  for (int k = 0; k < 8; ++k) Rise(bench);
  EXPECT_EQ(bench.Level("QH"), -1);
  EXPECT_EQ(bench.Level("QH'"), -1);
  bench.Set({{"Clk", -1}});
  EXPECT_EQ(bench.Level("QH"), -1);
  EXPECT_TRUE(Messages().messages.empty());
}

TEST_F(ShiftDividers, TheUniversalRegisterLoadsShiftsAndHoldsAtFourAndEightBits) {
  // QA is bit 0, so a right shift moves the value up: 0xA5 << 1 is 0x14A, cut to 0x4A. A left
  // shift moves it down and puts SlSer in the top bit: 0x4A >> 1 is 0x25, and 0x80 makes it 0xA5
  // again.
  struct Width {
    int bits;
    int loaded;       // after the load
    int right;        // after shifting right from SRSer 0
    int left;         // after shifting left from SlSer 1
  } widths[] = {{4, 0b1010, 0b0100, 0b1010}, {8, 0xA5, 0x4A, 0xA5}};
  const std::vector<std::string> data = {"A", "B", "C", "D", "E", "F", "G", "H"};
  const std::vector<std::string> q = {"QA", "QB", "QC", "QD", "QE", "QF", "QG", "QH"};
  for (const Width& w : widths) {
    SCOPED_TRACE(w.bits);
    CDigitalModel* model = CreateDigitalModel(28);
    if (w.bits == 8) {
      for (int k = 4; k < 8; ++k) AddPin(model, data[static_cast<std::size_t>(k)]);
      for (int k = 4; k < 8; ++k) AddPin(model, q[static_cast<std::size_t>(k)], 1);
    }
    ModelBench bench(model);
    const std::vector<std::string> outs(q.begin(), q.begin() + w.bits);
    Levels word;
    for (int k = 0; k < w.bits; ++k) word.emplace_back(data[static_cast<std::size_t>(k)], w.loaded >> k & 1);
    bench.Set(Levels{{"Clr", 1}, {"Clk", 0}, {"S0", 1}, {"S1", 1}, {"SRSer", 0}, {"SlSer", 1}} + word);
    Rise(bench);
    EXPECT_EQ(bench.Word(outs), w.loaded);
    bench.Set({{"S1", 0}});
    Rise(bench);
    EXPECT_EQ(bench.Word(outs), w.right);
    bench.Set({{"S0", 0}, {"S1", 1}});
    Rise(bench);
    EXPECT_EQ(bench.Word(outs), w.left);
    bench.Set({{"S1", 0}});
    Rise(bench);
    EXPECT_EQ(bench.Word(outs), w.left);
    // S1 is still 0, so an unknown S0 leaves open whether to hold or to shift right, and the word
    // becomes unknown.
    bench.Set({{"S0", -1}});
    Rise(bench);
    EXPECT_EQ(bench.Word(outs), -1);
    // Clr needs no clock edge, and it also replaces unknown stages with 0.
    bench.Set({{"Clr", 0}});
    EXPECT_EQ(bench.Word(outs), 0);
    EXPECT_EQ(bench.Strength(outs.back()), 3);
  }
  EXPECT_TRUE(Messages().messages.empty());
}

TEST_F(ShiftDividers, The7456DividesByFiveAndByTen) {
  ModelBench bench(CreateDigitalModel(88));
  bench.Set({{"Clr", 0}, {"ClkA", 0}, {"ClkB", 0}});
  for (int edge = 1; edge <= 20; ++edge) {
    SCOPED_TRACE(edge);
    Fall(bench, "ClkA");
    Fall(bench, "ClkB");
    EXPECT_EQ(bench.Level("QA"), edge % 5 == 4 ? 1 : 0);
    EXPECT_EQ(bench.Level("QB"), edge % 10 == 9 ? 1 : 0);
    EXPECT_EQ(bench.Level("QC"), edge % 10 >= 5 ? 1 : 0);
  }
  // Twenty falls are whole cycles of five and of ten, so both sections start from zero here. QB at
  // 1 shows that it counts ClkB, since four falls of ClkA would leave it at 0.
  for (int k = 0; k < 4; ++k) Fall(bench, "ClkA");
  for (int k = 0; k < 9; ++k) Fall(bench, "ClkB");
  EXPECT_EQ(bench.Level("QA"), 1);
  EXPECT_EQ(bench.Level("QB"), 1);
  bench.Set({{"Clr", 1}});
  EXPECT_EQ(bench.Level("QA"), 0);
  EXPECT_EQ(bench.Level("QB"), 0);
  EXPECT_EQ(bench.Level("QC"), 0);
  EXPECT_EQ(bench.Strength("QC"), 3);
}

TEST_F(ShiftDividers, WithoutOneOfItsPinsEachSaysSoOnceAndDrivesNothing) {
  struct Missing {
    int classID;
    const char* pin;
    const char* input;
    const char* message;
  } cases[] = {
      {112, "A", "Clk", "One or more pins on 7491 are not defined."},
      {28, "SlSer", "Clk", "One or more pins on Shift Register 194 are not defined."},
      {88, "QC", "ClkA", "One or more pins on Frequency Divider 7456LS are not defined."},
  };
  for (const Missing& c : cases) {
    SCOPED_TRACE(c.message);
    // Emptied for each case, because the check below compares the whole list and would also see
    // the previous device's message.
    Messages().Clear();
    CDigitalModel* model = CreateDigitalModel(c.classID);
    RemovePin(model, c.pin);
    ModelBench bench(model);
    for (int i = 1; i <= 10; ++i) bench.Set({{c.input, i % 2}});
    EXPECT_EQ(Messages().Texts(), std::vector<std::string>{c.message});
    EXPECT_EQ(model->pinChangeCount, 0);
  }
}

}  // namespace
}  // namespace skemora
