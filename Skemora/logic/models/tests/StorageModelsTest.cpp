// The octal register, the 74276, 74298, 74176, 74177, 74164, 74396 and 74259 on a bench of the
// logic run: input changes one after another and the outputs after each. Pins the device table
// marks inverted (the counters' Load and Clr, the 74164's Clr, the 74259's Clr and G) are
// driven at their pin levels: 0 asserts.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ModelBench.h"
#include "ModelPins.h"
#include "platform/TestSupport.h"
#include "skemora/StorageModels.h"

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
using testing::RunCases;
using testing::RunInOrder;
using testing::operator+;

// The tests make storage devices by class number and drive them with rows of a label, input
// changes and expected outputs. RunInOrder applies the changes of a row one after another, so a
// Clk 0 followed by a Clk 1 in one row is a rising edge; the latch test uses RunCases, whose rows
// must take effect as a whole. A device keeps its state from row to row, so a row can't be moved
// or dropped without changing what later rows expect. Names, Bits, Word and All build the pin
// lists, with the first name at bit 0.
class Storage : public ::testing::Test {
 protected:
  void SetUp() override { RegisterLogicModels(); }
};

// The names at the bits of the value (first name bit 0), strength 3.
std::vector<Out> Word(const std::vector<std::string>& names, int value) {
  std::vector<Out> out;
  // The shift binds tighter than the mask, so this is (value >> k) & 1. For Q1 to Q4, 0b1101
  // expects 1, 0, 1, 1.
  for (std::size_t k = 0; k < names.size(); ++k) out.push_back({names[k], value >> k & 1, 3});
  return out;
}

TEST_F(Storage, TheRowsMakeTheClasses) {
  const struct {
    int classID;
    const char* className;
  } rows[] = {{151, "TDFF8"}, {153, "TJKFF276"}, {154, "TMux298"}, {155, "T176"},
              {156, "T177"},  {157, "T164"},     {158, "T396"},    {160, "T259"}};
  // A row added to the device table without one here stops the test before the loop.
  ASSERT_EQ(StorageDeviceRows().size(), std::size(rows));
  for (const auto& row : rows) {
    SCOPED_TRACE(row.className);
    std::unique_ptr<CDigitalModel> model(CreateDigitalModel(row.classID));
    EXPECT_EQ(model->GetModelClassName(), row.className);
    EXPECT_TRUE(model->IsClocked());
    // Clone hands back a base pointer, so the cast and the class name check that the copy is still
    // the derived model. The unique_ptr frees it.
    std::unique_ptr<CElementInList> clone(model->Clone());
    EXPECT_EQ(dynamic_cast<CDigitalModel*>(clone.get())->GetModelClassName(), row.className);
  }
}

TEST_F(Storage, TheOctalRegisterStoresWhileFloatingAndShowsWhenEnabled) {
  const std::vector<std::string> q = Names("Q", 1, 8);
  ModelBench bench(CreateDigitalModel(151));
  // A disabled output is unknown at strength 1, while an unknown En or Clk gives unknown at
  // strength 3. The second row has no clock edge, so seeing 0xA5 there proves that the edge in the
  // first row stored it with the outputs off. The data stay at 0x3C from the third row on, which
  // is why the edge with Clr unknown brings that value back.
  RunInOrder(
      bench,
      {
          {"disabled, a rising edge stores",
           Bits("D", 1, 8, 0xA5) + Levels{{"Clr", 1}, {"En", 0}, {"Clk", 0}, {"Clk", 1}},
           All(q, -1, 1)},
          {"enabled shows the stored bits", {{"En", 1}}, Word(q, 0xA5)},
          {"new data waits for the edge", Bits("D", 1, 8, 0x3C), Word(q, 0xA5)},
          {"the edge", {{"Clk", 0}, {"Clk", 1}}, Word(q, 0x3C)},
          {"Clr 0 stores zeros", {{"Clr", 0}, {"Clk", 0}, {"Clk", 1}}, Word(q, 0)},
          {"an unknown Clr stores the data", {{"Clr", -1}, {"Clk", 0}, {"Clk", 1}}, Word(q, 0x3C)},
          {"En unknown", {{"En", -1}}, All(q, -1, 3)},
          {"Clk unknown", {{"En", 1}, {"Clk", -1}}, All(q, -1, 3)},
      });
  EXPECT_TRUE(Messages().messages.empty());
}

TEST_F(Storage, AQWithoutItsDataInputKeepsItsLevel) {
  CDigitalModel* model = CreateDigitalModel(151);
  RemovePin(model, "D8");
  ModelBench bench(model);
  // Read before any input is set, so the checks at the end compare Q8 with its starting level and
  // strength, whatever these are.
  const std::int32_t q8 = bench.Level("Q8"), strength = bench.Strength("Q8");
  RunInOrder(bench, {{"stores seven",
                      Bits("D", 1, 7, 0x7F) + Levels{{"Clr", 1}, {"En", 1}, {"Clk", 0}, {"Clk", 1}},
                      Word(Names("Q", 1, 7), 0x7F)}});
  EXPECT_EQ(bench.Level("Q8"), q8);
  EXPECT_EQ(bench.Strength("Q8"), strength);
  // The model still keeps eight stored bits, and no message is reported: a missing data input is
  // tolerated, unlike a missing En in the last test.
  EXPECT_EQ(dynamic_cast<TDFF8*>(model)->bits.size(), 8u);
  EXPECT_TRUE(Messages().messages.empty());
}

TEST_F(Storage, The74276PresetsAllFourAndIgnoresTheClocks) {
  const std::vector<std::string> q = Names("Q", 1, 4);
  ModelBench bench(CreateDigitalModel(153));
  // J 0 and K 1 ask for a reset at each clock fall, so outputs that stay at 1 in the first two
  // rows show that S overrides the clocked inputs.
  Levels jk;
  for (int n = 1; n <= 4; ++n) {
    jk.emplace_back("J" + std::to_string(n), 0);
    jk.emplace_back("K" + std::to_string(n), 1);
    jk.emplace_back("Clk" + std::to_string(n), 1);
  }
  // In the third row only Q2 resets, giving 0b1101. Clk1 and Clk3 fell while S was 0 and have no
  // new edge, and Clk4 never leaves 1.
  RunInOrder(bench,
             {
                 {"S 0", jk + Levels{{"R", 1}, {"S", 0}}, All(q, 1, 3)},
                 {"clocks ignored", {{"Clk1", 0}, {"Clk3", 0}}, All(q, 1, 3)},
                 {"released, Clk2 falls: K resets Q2", {{"S", 1}, {"Clk2", 0}}, Word(q, 0b1101)},
                 {"R 0 clears all", {{"R", 0}}, All(q, 0, 3)},
             });
  EXPECT_TRUE(Messages().messages.empty());
}

TEST_F(Storage, The74298StoresTheSelectedWordOnTheFallingClock) {
  const std::vector<std::string> q = {"QA", "QB", "QC", "QD"};
  ModelBench bench(CreateDigitalModel(154));
  // With A at bit 0, word 1 is 0b1101 and word 2 is 0b0110. They differ in three bits, so storing
  // the wrong word can't pass.
  const Levels words = Levels{{"A1", 1}, {"B1", 0}, {"C1", 1}, {"D1", 1},
                              {"A2", 0}, {"B2", 1}, {"C2", 1}, {"D2", 0}};
  // One unknown data input at the fall makes all four outputs unknown, not just QA. The last row
  // first stores known data again and changes WS after the fall, so the unknown outputs come from
  // WS alone, without an edge.
  RunInOrder(bench,
             {
                 {"word 1", words + Levels{{"WS", 0}, {"Clk", 1}, {"Clk", 0}}, Word(q, 0b1101)},
                 {"WS 1 loads word 2", {{"WS", 1}, {"Clk", 1}, {"Clk", 0}}, Word(q, 0b0110)},
                 {"rising holds", {{"WS", 0}, {"Clk", 1}}, Word(q, 0b0110)},
                 {"an unknown A1 at an edge", {{"A1", -1}, {"Clk", 0}}, All(q, -1, 3)},
                 {"WS unknown", {{"A1", 1}, {"Clk", 1}, {"Clk", 0}, {"WS", -1}}, All(q, -1, 3)},
             });
  EXPECT_TRUE(Messages().messages.empty());
}

// QA wired back to Clk2: the driver of Clk2 follows QA after each step.
std::vector<int> RippleCount(int classID, int edges) {
  ModelBench bench(CreateDigitalModel(classID));
  const std::vector<std::string> q = {"QA", "QB", "QC", "QD"};
  bench.Set(Levels{
      {"Load", 1}, {"A", 0}, {"B", 0}, {"C", 0}, {"D", 0}, {"Clk1", 1}, {"Clk2", 0}, {"Clr", 0}});
  bench.Set({{"Clr", 1}});
  // Clk2 has to agree with QA before counting starts, or the first update in the loop could make
  // an edge of its own.
  bench.Set({{"Clk2", bench.Level("QA")}});
  std::vector<int> counts{static_cast<int>(bench.Word(q))};
  for (int k = 0; k < edges; ++k) {
    bench.Set({{"Clk1", 0}});
    // Going from 1 to 2, the fall of Clk1 takes QA from 1 to 0, and only this Set passes that fall
    // on to Clk2, which raises QB. Without it the count would never get past QA.
    bench.Set({{"Clk2", bench.Level("QA")}});
    bench.Set({{"Clk1", 1}});
    // One entry per edge after the starting one, so 20 edges return 21 counts.
    counts.push_back(static_cast<int>(bench.Word(q)));
  }
  return counts;
}

TEST_F(Storage, The74176CountsInBcdAndThe74177InBinaryWithQAOnClk2) {
  std::vector<int> decade, binary;
  // Both lists cover counts 0 to 20: the decade one wraps at 10 and 20 and ends on 0, the binary
  // one wraps at 16 and ends on 4.
  for (int k = 0; k <= 20; ++k) decade.push_back(k % 10);
  for (int k = 0; k <= 20; ++k) binary.push_back(k % 16);
  EXPECT_EQ(RippleCount(155, 20), decade);
  EXPECT_EQ(RippleCount(156, 20), binary);
  // Load and Clr act at once.
  ModelBench bench(CreateDigitalModel(155));
  const std::vector<std::string> q = {"QA", "QB", "QC", "QD"};
  // Both clocks stay at 1, so the load and the clear happen without an edge. In the last row Load
  // is released, yet an unknown B still makes every output unknown.
  RunInOrder(bench, {
                        {"load 6",
                         Levels{{"Clr", 1}, {"Clk1", 1}, {"Clk2", 1}} +
                             Levels{{"A", 0}, {"B", 1}, {"C", 1}, {"D", 0}, {"Load", 0}},
                         std::vector<Out>{{"QA", 0}, {"QB", 1}, {"QC", 1}, {"QD", 0}}},
                        {"clear", {{"Load", 1}, {"Clr", 0}}, Word(q, 0)},
                        {"an unknown input", {{"Clr", 1}, {"B", -1}}, All(q, -1, 3)},
                    });
  EXPECT_TRUE(Messages().messages.empty());
}

TEST_F(Storage, The74164ShiftsTheAndOfAAndB) {
  const std::vector<std::string> q = Names("Q", 1, 8);
  ModelBench bench(CreateDigitalModel(157));
  std::vector<Case> cases = {
      {"cleared", {{"A", 1}, {"B", 1}, {"Clk", 0}, {"Clr", 0}}, Word(q, 0)},
      {"released", {{"Clr", 1}}, Word(q, 0)},
  };
  // After n rises the lowest n bits are 1: n = 3 expects 0b111, so Q1 to Q3. Each row ends with
  // Clk at 0, ready for the next rise.
  for (int n = 1; n <= 8; ++n)
    cases.push_back(
        {"a rising edge shifts a 1 in", {{"Clk", 1}, {"Clk", 0}}, Word(q, (1 << n) - 1)});
  // 0xFF moves up one place and Q1 takes the 0, giving 0xFE.
  cases.push_back({"B 0 shifts a 0 in", {{"B", 0}, {"Clk", 1}}, Word(q, 0xFE)});
  cases.push_back({"Clr clears at once", {{"Clr", 0}}, Word(q, 0)});
  // No clock edge is needed: an unknown B makes all eight outputs unknown at once, at strength 0
  // here rather than 3.
  cases.push_back({"B unknown", {{"Clr", 1}, {"B", -1}}, All(q, -1, 0)});
  RunInOrder(bench, cases);
  EXPECT_TRUE(Messages().messages.empty());
}

TEST_F(Storage, The74396MovesItsFirstRankIntoTheSecond) {
  const std::vector<std::string> first = Names("1Q", 1, 4), second = Names("2Q", 1, 4);
  ModelBench bench(CreateDigitalModel(158));
  // On a rise the second rank takes what the first held before it, while the first takes D. So
  // 0b1010 shows in the first rank after one edge and in the second after the next, when the first
  // already has 0b0011. An unknown D2 upsets both ranks without an edge.
  RunInOrder(
      bench,
      {
          {"G 0 drives zeros", Bits("D", 1, 4, 0b1010) + Levels{{"Clk", 0}, {"G", 0}},
           Word(first, 0) + Word(second, 0)},
          {"G asserted, rising Clk", {{"G", 1}, {"Clk", 1}}, Word(first, 0b1010) + Word(second, 0)},
          {"again with new data", Bits("D", 1, 4, 0b0011) + Levels{{"Clk", 0}, {"Clk", 1}},
           Word(first, 0b0011) + Word(second, 0b1010)},
          {"an unknown D", {{"D2", -1}}, All(first, -1, 0) + All(second, -1, 0)},
      });
  EXPECT_TRUE(Messages().messages.empty());
}

TEST_F(Storage, The74259LatchesDemultiplexesAndClears) {
  const std::vector<std::string> q = Names("Q", 0, 8);
  // Pins changed one at a time would give other results. From address 5 to 2 the latch would pass
  // through 4 and 6 and store D there too, and D going to 0 before the address left 2 would clear
  // Q2. The last row lists three outputs only; the others aren't checked.
  ModelBench bench(CreateDigitalModel(160));
  // Clr and G are active low; the address changes at once (the latch is transparent).
  RunCases(
      bench,
      {
          {"G not asserted, Clr asserted: all clear",
           Bits("S", 0, 3, 0) + Levels{{"D", 1}, {"G", 1}, {"Clr", 0}}, Word(q, 0)},
          {"G and Clr asserted: 1 of 8", Bits("S", 0, 3, 5) + Levels{{"G", 0}}, Word(q, 1 << 5)},
          {"addressed latch: D to 2 alone", Levels{{"Clr", 1}} + Bits("S", 0, 3, 2),
           Word(q, 1 << 5 | 1 << 2)},
          {"D 0 to 5", Levels{{"D", 0}} + Bits("S", 0, 3, 5), Word(q, 1 << 2)},
          {"memory: G released", Levels{{"G", 1}, {"D", 1}} + Bits("S", 0, 3, 7), Word(q, 1 << 2)},
          {"an unknown address with G asserted: Q0 alone unknown",
           {{"G", 0}, {"S1", -1}},
           std::vector<Out>{{"Q0", -1, 3}, {"Q2", 1, 3}, {"Q7", 0, 3}}},
      });
  EXPECT_TRUE(Messages().messages.empty());
}

TEST_F(Storage, WithoutOneOfItsPinsEachSaysSoOnceAndDrivesNothing) {
  struct Missing {
    int classID;
    const char* pin;
    const char* input;
    const char* message;
  } cases[] = {
      {157, "Clk", "A", "One or more pins on the 74164 are not defined."},
      {157, "Q8", "A", "One or more pins on the 74164 are not defined."},
      {151, "En", "D1", "One or more pins on Octal Flip Flop w/clear are not defined."},
      {153, "K3", "J1", "One or more pins on JKFF 276 are not defined."},
      {154, "D2", "A1", "One or more pins on Mux 298 are not defined."},
      {155, "Clk2", "A", "One or more pins on Counter/Latch 74176 are not defined."},
      {156, "Load", "A", "One or more pins on Counter/Latch 74177 are not defined."},
      {158, "2Q4", "D1", "One or more pins on Storage Register 396 are not defined."},
      {160, "Q7", "D", "One or more pins on Latch 259 are not defined."},
  };
  for (const Missing& c : cases) {
    SCOPED_TRACE(c.message);
    // The 74164 appears twice with the same message, so the pin tells the two cases apart in a
    // failure.
    SCOPED_TRACE(c.pin);
    Messages().Clear();
    CDigitalModel* model = CreateDigitalModel(c.classID);
    RemovePin(model, c.pin);
    ModelBench bench(model);
    // Ten changes on a pin that is still present give the model repeated chances to report, so a
    // second message would make the list differ.
    for (int i = 1; i <= 10; ++i) bench.Set({{c.input, i % 2}});
    EXPECT_EQ(Messages().Texts(), std::vector<std::string>{c.message});
    EXPECT_EQ(model->pinChangeCount, 0);
  }
}

}  // namespace
}  // namespace skemora
