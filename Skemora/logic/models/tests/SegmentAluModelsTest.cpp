// The BCD and seven-segment decoders, the 74181 ALU, the 74182 carry generator and the 74280
// parity generator on a bench of the logic run: the pattern tables, each device's outputs over
// levels and strengths (ripple blanking and lamp test driven through "EnA" from outside), the
// ALU against the active-high function table over every operand pair, and the missing-pin
// reports.
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ModelBench.h"
#include "ModelPins.h"
#include "platform/TestSupport.h"
#include "skemora/DigitalDeviceTable.h"
#include "skemora/SegmentAluModels.h"

namespace skemora {
namespace {

using platform::testing::Messages;
using testing::All;
using testing::Bits;
using testing::Case;
using testing::Levels;
using testing::ModelBench;
using testing::Out;
using testing::RemovePin;
using testing::RunCases;
using testing::operator+;

// Checks decoder, ALU, carry and parity models by setting named input levels on a bench and
// comparing output levels and strengths with expected tables. Small helpers turn integers into pin
// levels and segment patterns into expected outputs, so each test reads as a list of cases. Levels
// persist on a bench from one case to the next, which means a case lists just its changes and the
// order of cases matters. Level -1 stands for unknown and -2 for a pin the bench releases.
class SegmentAlu : public ::testing::Test {
 protected:
  // Registration comes before the tests create models by class ID, and the message log is emptied
  // because several tests end by requiring that it has no entries.
  void SetUp() override {
    RegisterLogicModels();
    Messages().Clear();
  }
};

// The order is significant: position k here matches character k of a pattern string, so "0110000"
// lights b and c.
const std::vector<std::string> kSegments = {"a", "b", "c", "d", "e", "f", "g"};
const std::vector<std::string> kDigits = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};

// Adding the number to '0' gives one character per segment. An entry still holding a filler such
// as 7 appears as '7' and can't match a pattern of zeros and ones.
std::string AsText(const std::array<std::int32_t, 7>& segments) {
  std::string text;
  for (std::int32_t s : segments) text += static_cast<char>('0' + s);
  return text;
}

// Each segment of the a..g text, lit as `lit` at `litStrength`, dark as the other level.
std::vector<Out> Shows(const std::string& pattern, std::int32_t lit, std::int32_t litStrength,
                       std::int32_t darkStrength, const std::vector<std::string>& names = kSegments) {
  std::vector<Out> out;
  for (std::size_t k = 0; k < 7; ++k) {
    const bool on = pattern[k] == '1';
    // A dark segment takes the opposite level and its own strength. With lit 0 at 3 and dark
    // strength 1, the pattern "0110000" expects b and c at 0 with strength 3 and the other five at
    // 1 with strength 1.
    out.push_back({names[k], on ? lit : 1 - lit, on ? litStrength : darkStrength});
  }
  return out;
}

// These pins are named by bit weight, not by index, so each bit needs its own one-pin call. Code 9
// gives In1 1, In2 0, In4 0 and In8 1.
Levels Bcd(int code) { return Bits("In", 1, 1, code & 1) + Bits("In", 2, 1, code >> 1 & 1) +
                              Bits("In", 4, 1, code >> 2 & 1) + Bits("In", 8, 1, code >> 3 & 1); }

// A is the lowest bit and D the highest, so code 12 sets C and D to 1 and A and B to 0.
Levels Abcd(int code) {
  return {{"A", code & 1}, {"B", code >> 1 & 1}, {"C", code >> 2 & 1}, {"D", code >> 3 & 1}};
}

TEST_F(SegmentAlu, PatternTablesAndTheCarryClasses) {
  const char* plain[] = {"1111110", "0110000", "1101101", "1111001", "0110011", "1011011",
                         "0011111", "1110000", "1111111", "1110011", "0001101", "0011001",
                         "0100011", "1001011", "0001111", "0000000"};
  // The range runs one step past both ends of the sixteen codes, so -1 and 16 check that a code
  // outside the table gives an all-dark pattern.
  for (int code = -1; code <= 16; ++code) {
    SCOPED_TRACE(code);
    std::array<std::int32_t, 7> segments{}, tails{};
    // Prefilling with 7, which no pattern contains, exposes any segment that the functions leave
    // unwritten, even where the expected value is 0.
    segments.fill(7);
    tails.fill(7);
    SevenSegmentPattern(code, segments);
    SevenSegmentPatternTails(code, tails);
    const std::string expected = code >= 0 && code <= 15 ? plain[code] : "0000000";
    EXPECT_EQ(AsText(segments), expected);
    // The two tables differ at two codes only: 6 gains segment a and 9 gains segment d.
    EXPECT_EQ(AsText(tails), code == 6 ? "1011111" : code == 9 ? "1111011" : expected);
  }
  // The index is the four-bit select value: 0 to 3 fall in class 2, 6 in class 1, 7 and 11 in
  // class 3, and the rest in class 0.
  const int classes[] = {2, 2, 2, 2, 0, 0, 1, 3, 0, 0, 0, 3, 0, 0, 0, 0};
  for (int select = 0; select < 16; ++select)
    EXPECT_EQ(ClassifyAluFunction(select), classes[select]) << select;
}

TEST_F(SegmentAlu, DeviceRowsMakeEachClassWithItsTitles) {
  struct Row {
    int classID;
    const char* className;
    const char* longTitle;
  } rows[] = {
      {145, "T7441", "BCD to Decimal Decoder 7441"},
      {84, "T7445", "BCD to Decimal Decoder (Buffer) 7445"},
      {85, "T7447", "BCD to Seven Segment (Buffer) 7447"},
      {144, "T7448", "BCD to Seven Segment (Buffer) 7448"},
      {129, "T74247", "BCD to Seven Segment (Buffer) 74247"},
      {109, "T7449", "BCD to Seven Segment 7449 (Open Collector)"},
      {51, "T181", "ALU / Function Generator 181"},
      {52, "T182", "Look Ahead Carry Generator 182"},
      {53, "T280", "9 bit Odd/Even Generators/Checkers 280"},
  };
  // Comparing the sizes first makes a device row added to the table without an entry here fail the
  // test.
  ASSERT_EQ(SegmentAluDeviceRows().size(), std::size(rows));
  for (const Row& row : rows) {
    SCOPED_TRACE(row.className);
    std::unique_ptr<CDigitalModel> model(CreateDigitalModel(row.classID));
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->GetModelClassName(), row.className);
    const DigitalDeviceEntry* entry = DeviceTableLookup(row.classID);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->longTitle, row.longTitle);
    // The pins built on the model must agree in number with the count its table entry reports.
    EXPECT_EQ(static_cast<int>(model->LogicPins().size()), entry->GetPinCount());
    std::unique_ptr<CElementInList> clone(model->Clone());
    EXPECT_EQ(dynamic_cast<CDigitalModel*>(clone.get())->GetModelClassName(), row.className);
  }
}

TEST_F(SegmentAlu, BcdToDecimalDecodersDriveOrReleaseTheirOutputs) {
  // Builds the ten expected outputs with one of them singled out. For code 7 on the 7441, output 7
  // is 0 and the other nine are 1, all at strength 3.
  const auto one = [](int at, std::int32_t level, std::int32_t strength, std::int32_t others,
                      std::int32_t othersStrength) {
    std::vector<Out> out;
    for (int k = 0; k < 10; ++k)
      out.push_back({kDigits[static_cast<std::size_t>(k)], k == at ? level : others,
                     k == at ? strength : othersStrength});
    return out;
  };
  {
    SCOPED_TRACE("7441");
    ModelBench bench(CreateDigitalModel(145));
    // Codes above 9 still select an output on this device: 12 gives output 2 and 15 gives output
    // 5, which is the code less 10. The 7445 below releases every output for code 12.
    RunCases(bench, {
                        {"code 12 selects 2", Abcd(12), one(2, 0, 3, 1, 3)},
                        {"code 7", Abcd(7), one(7, 0, 3, 1, 3)},
                        {"code 15 selects 5", Abcd(15), one(5, 0, 3, 1, 3)},
                        {"C unknown", {{"C", -1}}, All(kDigits, -1, 3)},
                    });
  }
  {
    SCOPED_TRACE("7445");
    ModelBench bench(CreateDigitalModel(84));
    // Unselected outputs are expected at strength 1, meaning released, while the selected one is
    // pulled to 0 at strength 3.
    RunCases(bench, {
                        {"code 12 releases all", Abcd(12), All(kDigits, 1, 1)},
                        {"code 3", Abcd(3), one(3, 0, 3, 1, 1)},
                        {"code 9", Abcd(9), one(9, 0, 3, 1, 1)},
                        {"A unknown", {{"A", -1}}, All(kDigits, -1, 1)},
                    });
  }
  EXPECT_TRUE(Messages().messages.empty());
}

TEST_F(SegmentAlu, The7447BlanksLampTestsAndRippleBlanks) {
  // One bench serves all the cases, so enables carry over. The code 5 case still has EnB 0 and EnC
  // 1 from the case before, which shows that ripple blanking acts on a zero and leaves other
  // digits visible. EnA is expected at level 1 in both of these cases, so its strength, 3 against
  // 1, is what tells driving from releasing.
  ModelBench bench(CreateDigitalModel(85));
  // "EnA" -2: released by the bench, so the decoder's own weak 1 is what the pin reads.
  RunCases(bench, {
      {"lamp test lights all whatever the code", Levels{{"EnA", -2}, {"EnB", 1}, {"EnC", 0}} + Bcd(9),
       All(kSegments, 0, 3)},
      {"lamp test with another code", Bcd(12), All(kSegments, 0, 3)},
      {"EnA driven low blanks even under lamp test", {{"EnA", 0}}, All(kSegments, 1, 1)},
      {"ripple blanking a zero drives EnA", Levels{{"EnA", -2}, {"EnB", 0}, {"EnC", 1}} + Bcd(0),
       All(kSegments, 1, 1) + std::vector<Out>{{"EnA", 1, 3}}},
      {"a 5 is shown and EnA released", Bcd(5),
       Shows("1011011", 0, 3, 1) + std::vector<Out>{{"EnA", 1, 1}}},
      {"one unknown BCD input blanks", Levels{{"EnB", 1}, {"In4", -1}}, All(kSegments, 1, 1)},
      {"back to 3", Bcd(3), Shows("1111001", 0, 3, 1)},
      {"EnC unknown", {{"EnC", -1}}, All(kSegments, -1, 3)},
  });
  EXPECT_TRUE(Messages().messages.empty());
}

TEST_F(SegmentAlu, PolarityTailsAndStrengthsOfTheOtherSegmentDecoders) {
  // EnA has to be released here for a pattern to appear, since the bench holding it at 0 blanks
  // the display, as the last 7448 case shows.
  const Levels shown = {{"EnA", -2}, {"EnB", 1}, {"EnC", 1}};
  {
    SCOPED_TRACE("7448");
    ModelBench bench(CreateDigitalModel(144));
    // The polarity is the reverse of the 7447: a lit segment is 1 at strength 2 and a dark one is
    // 0 at strength 3.
    RunCases(bench, {{"6 without a", shown + Bcd(6), Shows("0011111", 1, 2, 3)},
                     {"9 without d", Bcd(9), Shows("1110011", 1, 2, 3)},
                     {"blanked", {{"EnA", 0}}, All(kSegments, 0, 3)}});
  }
  {
    SCOPED_TRACE("74247");
    ModelBench bench(CreateDigitalModel(129));
    RunCases(bench, {{"6 with a", shown + Bcd(6), Shows("1011111", 1, 2, 3)},
                     {"9 with d", Bcd(9), Shows("1111011", 1, 2, 3)}});
  }
  {
    SCOPED_TRACE("74247 with segment a inverted");
    CDigitalModel* model = CreateDigitalModel(129);
    // The flag belongs to one pin, so only segment a changes. Its strength follows the inverted
    // level as well: lit it is 0 at 3, dark it is 1 at 1, while b, not inverted, is 1 at 2 when
    // lit.
    testing::LogicCircuit::Pin(model, "a")->isInverted = 1;
    ModelBench bench(model);
    RunCases(bench, {{"a lit shows 0", shown + Bcd(6), {{"a", 0, 3}, {"b", 0, 3}, {"c", 1, 2}}},
                     {"a dark shows 1 released", Bcd(1), {{"a", 1, 1}, {"b", 1, 2}, {"d", 0, 3}}}});
  }
  {
    SCOPED_TRACE("7449");
    // Output pins carry other names on this device, so they are passed to Shows in the same a to g
    // order.
    const std::vector<std::string> outs = {"aOut", "bOut", "cOut", "dOut", "eOut", "fOut", "gOut"};
    ModelBench bench(CreateDigitalModel(109));
    // A lit output is 1 at strength 1 and a dark one 0 at strength 3. The two unknown cases
    // differ: an unknown BI makes all outputs unknown, whereas an unknown code bit with BI at 1
    // darkens them.
    RunCases(bench, {{"BI 1 shows 9", Levels{{"BI", 1}} + Abcd(9), Shows("1110011", 1, 1, 3, outs)},
                     {"BI 1 and a code above 9", Abcd(12), Shows("0100011", 1, 1, 3, outs)},
                     {"BI 0 darkens all", {{"BI", 0}}, All(outs, 0, 3)},
                     {"BI unknown", {{"BI", -1}}, All(outs, -1, 3)},
                     {"an unknown code lights nothing", {{"BI", 1}, {"B", -1}}, All(outs, 0, 3)}});
  }
  EXPECT_TRUE(Messages().messages.empty());
}

// Bit k of each operand goes to the pin with index k. For a = 3, A0 and A1 are 1 and A2 and A3 are
// 0.
Levels Operands(int a, int b) {
  Levels levels;
  for (int k = 0; k < 4; ++k) {
    levels.emplace_back("A" + std::to_string(k), a >> k & 1);
    levels.emplace_back("B" + std::to_string(k), b >> k & 1);
  }
  return levels;
}

// Packs the whole function choice into five bits: the low four go to S0 to S3 and bit 4 goes to M.
// Select(22) is therefore select 6 with M at 1. CI is left untouched, and callers rely on that.
Levels Select(int select) { return Bits("S", 0, 4, select & 15) + Levels{{"M", select >> 4 & 1}}; }

const std::vector<std::string> kF = {"F0", "F1", "F2", "F3"};

TEST_F(SegmentAlu, The181OnItsDoneCases) {
  ModelBench bench(CreateDigitalModel(51));
  // In the first case 5 - 5 - 1 is -1, which is 15 in four bits, so all F outputs are 1 and AeqB
  // rises. AeqB at 1 has strength 1 but at 0 has strength 3, unlike the F outputs.
  RunCases(bench, {
      {"A minus B minus 1 with carry on equal operands",
       Select(6) + Levels{{"CI", 1}} + Operands(5, 5),
       {{"AeqB", 1, 1}, {"F0", 1, 3}, {"F1", 1, 3}, {"F2", 1, 3}, {"F3", 1, 3}}},
      {"A plus B, CI 1", Select(9) + Operands(3, 4), {{"C0", 1, 3}, {"AeqB", 0, 3}, {"P", 1, 3}, {"G", 0, 3}}},
      {"A plus B, CI 0", {{"CI", 0}}, {{"C0", 1, 3}}},
      {"an unknown operand bit", {{"B2", -1}},
       All({"P", "G", "AeqB", "C0", "F0", "F1", "F2", "F3"}, -1, 3)},
  });
  bench.Set(Select(9) + Operands(3, 4) + Levels{{"CI", 1}});
  // With CI 1 the sum of 3 and 4 is 7. Lowering CI adds one and gives 8.
  EXPECT_EQ(bench.Word(kF), 7);
  bench.Set({{"CI", 0}});
  EXPECT_EQ(bench.Word(kF), 8);
  // Select 6 with M at 1 is exclusive or, so 1100 and 1010 give 0110.
  bench.Set(Select(22) + Operands(0b1100, 0b1010));
  EXPECT_EQ(bench.Word(kF), 0b0110);
}

// With active-high data the carry-in and carry-out are active low: CI 0 adds one.
TEST_F(SegmentAlu, The181AddsSubtractsAndComputesLogicOnEveryOperandPair) {
  // The active-high function table's logic column.
  const auto logic = [](int select, int a, int b) {
    const int functions[] = {~a, ~(a | b), ~a & b, 0, ~(a & b), ~b, a ^ b, a & ~b,
                             ~a | b, ~(a ^ b), b, a & b, 15, a | ~b, a | b, a};
    // The complements set bits above the fourth, and the mask cuts the result back to the width of
    // the F outputs. For a = 5, ~a becomes 10.
    return functions[select] & 15;
  };
  ModelBench bench(CreateDigitalModel(51));
  for (int a = 0; a < 16; ++a) {
    for (int b = 0; b < 16; ++b) {
      SCOPED_TRACE(std::to_string(a) + ", " + std::to_string(b));
      // Operands are set once per pair and persist, so the settings inside the loops change only
      // the select, mode and carry pins.
      bench.Set(Operands(a, b));
      for (int ci = 0; ci <= 1; ++ci) {
        const int carry = 1 - ci;
        bench.Set(Select(9) + Levels{{"CI", ci}});
        EXPECT_EQ(bench.Word(kF), (a + b + carry) & 15);
        // For 9 + 8 with CI 1 the carry is 0 and the sum 17, so F reads 1 and C0 goes to 0. A sum
        // of 15 or less leaves C0 at 1.
        EXPECT_EQ(bench.Level("C0"), a + b + carry > 15 ? 0 : 1);
        bench.Set(Select(6));
        // AeqB follows the all-ones result, not equality itself. With CI 1 that is a = b, but with
        // CI 0 it is a one below b: 4 - 5 - 1 + 1 is -1, or 15.
        const int difference = (a - b - 1 + carry) & 15;
        EXPECT_EQ(bench.Word(kF), difference);
        EXPECT_EQ(bench.Level("AeqB"), difference == 15 ? 1 : 0);
      }
      // Values from 16 up hold M at 1, which selects the logic functions. CI stays at 1 from the
      // last pass of the carry loop.
      for (int select = 16; select < 32; ++select) {
        bench.Set(Select(select));
        const int word = logic(select - 16, a, b);
        EXPECT_EQ(bench.Word(kF), word) << select;
        EXPECT_EQ(bench.Level("AeqB"), word == 15 ? 1 : 0) << select;
      }
    }
  }
}

TEST_F(SegmentAlu, The182LooksAheadOverActiveLowPropagateAndGenerate) {
  const std::vector<std::string> outs = {"Co0", "Co1", "Co2", "CP", "CG"};
  // Both masks hold pin levels, so a 0 bit is the active state. pg(0b1001, 0b1110) has stages 1
  // and 2 propagating and stage 0 generating.
  const auto pg = [](int p, int g) { return Bits("P", 0, 4, p) + Bits("G", 0, 4, g); };
  const auto expect = [&](std::vector<std::int32_t> levels) {
    std::vector<Out> out;
    for (std::size_t k = 0; k < outs.size(); ++k) out.push_back({outs[k], levels[k], 3});
    return out;
  };
  ModelBench bench(CreateDigitalModel(52));
  // When stage 1 kills, the carry in still reaches Co0 through stage 0, but Co1 and Co2 fall to 0.
  // The generate cases keep CI at 0 from the second case, so their carries can come only from
  // stage 0.
  RunCases(bench, {
      {"all propagate, carry in", pg(0, 0b1111) + Levels{{"CI", 1}}, expect({1, 1, 1, 0, 1})},
      {"all propagate, no carry in", {{"CI", 0}}, expect({0, 0, 0, 0, 1})},
      {"stage 0 generates through 1 and 2", pg(0b1001, 0b1110), expect({1, 1, 1, 1, 1})},
      {"group generates: stage 0 up through 3", pg(0b0000, 0b1110), expect({1, 1, 1, 0, 0})},
      {"stage 1 kills", pg(0b0010, 0b1111) + Levels{{"CI", 1}}, expect({1, 0, 0, 1, 1})},
      {"an unknown input", {{"G2", -1}}, All(outs, -1, 3)},
  });
}

TEST_F(SegmentAlu, The280CountsOnesOverAllNineInputs) {
  ModelBench bench(CreateDigitalModel(53));
  for (int value = 0; value < 512; ++value) {
    Levels levels;
    // Bits 0 to 8 map to the single-letter pins A to I.
    for (int k = 0; k < 9; ++k) levels.emplace_back(std::string(1, static_cast<char>('A' + k)), value >> k & 1);
    bench.Set(levels);
    const int even = std::popcount(static_cast<unsigned>(value)) % 2 == 0 ? 1 : 0;
    // Assertions that end the test keep one wrong input word from producing failures for the rest
    // of the 512.
    ASSERT_EQ(bench.Level("Even"), even) << value;
    ASSERT_EQ(bench.Level("Odd"), 1 - even) << value;
    ASSERT_EQ(bench.Strength("Odd"), 3) << value;
  }
  // The other eight inputs are still 1 from the last word, 511, so a single unknown input is
  // enough to make both outputs unknown.
  bench.Set({{"E", -1}});
  EXPECT_EQ(bench.Level("Even"), -1);
  EXPECT_EQ(bench.Level("Odd"), -1);
}

TEST_F(SegmentAlu, WithoutOneOfItsPinsEachSaysSoOnceAndDrivesNothing) {
  // Each row names a pin to remove and a different pin to toggle, so the model still has an input
  // that can trigger it.
  struct Missing {
    int classID;
    const char* pin;
    const char* input;
    const char* message;
  } cases[] = {
      {85, "g", "In1", "One or more pins on 7447 are not defined."},
      {144, "EnB", "In2", "One or more pins on 7448 are not defined."},
      {129, "a", "In1", "One or more pins on 74247 are not defined."},
      {84, "D", "A", "One or more pins on 7445 are not defined."},
      {51, "F3", "A0", "One or more pins on 74181 are not defined."},
      {145, "9", "A", "One or more pins on BCD->Decimal 7441 are not defined."},
      {109, "gOut", "A", "One or more pins on BCD->7 Segment OC 7449 are not defined."},
      {52, "CG", "P0", "One or more pins on Carry Generator 182 are not defined."},
      {53, "Odd", "A", "One or more pins on Generators/Checkers 280 are not defined."},
  };
  for (const Missing& c : cases) {
    SCOPED_TRACE(c.message);
    Messages().Clear();
    CDigitalModel* model = CreateDigitalModel(c.classID);
    // The pin is removed before the bench is built around the model.
    RemovePin(model, c.pin);
    ModelBench bench(model);
    // Ten alternating levels give the model repeated chances to report, so the exact one-entry
    // list below proves that the message isn't repeated.
    for (int i = 1; i <= 10; ++i) bench.Set({{c.input, i % 2}});
    EXPECT_EQ(Messages().Texts(), std::vector<std::string>{c.message});
    EXPECT_EQ(model->pinChangeCount, 0);
  }
}

}  // namespace
}  // namespace skemora
