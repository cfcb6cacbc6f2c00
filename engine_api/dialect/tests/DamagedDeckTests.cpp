// Decks that broke the translator (found by fuzzing under the sanitizers): each gets a clear error
// line, the rest of the deck is translated, and what reaches ngspice still runs.
#include "xspice/dialect/Dialect.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "NgspiceBatch.h"
#include "platform/TestSupport.h"

using namespace xspice::dialect;

namespace {

std::string Fixture(const std::string& name) {
  std::ifstream in(platform::testing::DataPath("damaged/" + name), std::ios::binary);
  EXPECT_TRUE(in) << name;
  return std::string(std::istreambuf_iterator<char>(in), {});
}

bool ErrorMentions(const Translation& t, const std::string& what) {
  for (const std::string& e : t.errors)
    if (e.find(what) != std::string::npos) return true;
  return false;
}

std::string Errors(const Translation& t) {
  std::string all;
  for (const std::string& e : t.errors) all += e + "\n";
  return all;
}

struct Case {
  const char* file;
  const char* mentions;  // a word the error line must hold
};

class DamagedDeck : public ::testing::TestWithParam<Case> {};

TEST_P(DamagedDeck, GetsAClearErrorLine) {
  const Translation t = TranslateText(Fixture(GetParam().file), Options{});
  EXPECT_TRUE(ErrorMentions(t, GetParam().mentions)) << Errors(t);
  ASSERT_FALSE(t.lines.empty());
  EXPECT_EQ(t.lines.back(), ".end");
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, DamagedDeck,
    ::testing::Values(Case{"D1_model_card_without_name.cir", "model card needs a name"},
                      Case{"D2_model_level_out_of_int_range.cir", "level 5g"},
                      Case{"D2b_table_order_out_of_int_range.cir", "order 5g"},
                      Case{"D3_mc_run_count_nan.cir", "Monte Carlo"},
                      Case{"D4_sweep_step_nan.cir", "gives no values"},
                      Case{"H1_self_calling_subckt_blowup.cir", "subcircuit cell calls itself"}));

TEST(DamagedDeck, ZeroTimesAHugeExponentIsZero) {
  const Translation t =
      TranslateText("t\nr1 1 0 1k\nv1 1 0 1\n.dc v1 0 1 0.5\n.mc 0e9999 op\n.end\n", Options{});
  EXPECT_TRUE(ErrorMentions(t, "Monte Carlo")) << Errors(t);
  ASSERT_EQ(t.runs.size(), 1u);  // the sweep runs; the Monte Carlo line is left out
}

// An expression whose "v(" or "i(" is never closed ends the translation (it looped for ever).
TEST(DamagedDeck, UnclosedQuantityInANonLinearExpressionEnds) {
  for (const char* deck : {"t\nV1 1 0 1\nC1 1 0 Q = 1n*v(ivm1\n.op\n.end\n",
                           "t\nV1 1 0 1\nR1 1 0 V = 1k*i(R1\n.op\n.end\n"}) {
    const Translation t = TranslateText(deck, Options{});
    ASSERT_FALSE(t.lines.empty()) << deck;
    EXPECT_EQ(t.lines.back(), ".end");
  }
}

// A definition calling itself through another is refused where the cycle closes; the instances
// before it stand.
TEST(DamagedDeck, IndirectRecursionIsRefusedAndTheRestRuns) {
  const Translation t = TranslateText(
      "t\nV1 a 0 1\nX1 a top\n.subckt top p\nR1 p 0 1k\nX2 p inner\n.ends\n"
      ".subckt inner q\nR2 q 0 1k\nX3 q top\n.ends\n.op\n.end\n",
      Options{});
  EXPECT_TRUE(ErrorMentions(t, "subcircuit top calls itself")) << Errors(t);
  EXPECT_EQ(t.errors.size(), 1u) << Errors(t);
  const auto r = dialect_test::RunBatch(
      t.lines, dialect_test::PlanCommands(t, dialect_test::Probe("i", "i(v1)")));
  EXPECT_FALSE(r.HasError()) << r.output;
  EXPECT_NEAR(r.Value("i"), -2e-3, 1e-9);  // R1 and R2 of the one expansion, in parallel
}

// A hierarchy too large to flatten is refused before it is expanded; a large one that fits is not.
TEST(DamagedDeck, ExpansionIsBounded) {
  std::string deck = "t\nX1 a l0\n";
  for (int level = 0; level < 24; ++level) {
    deck += ".subckt l" + std::to_string(level) + " p\n";
    if (level < 23)
      deck += "XA p l" + std::to_string(level + 1) + "\nXB p l" + std::to_string(level + 1) + "\n";
    deck += "R1 p 0 1k\n.ends\n";
  }
  deck += ".op\n.end\n";
  const Translation huge = TranslateText(deck, Options{});  // 2^24 instances
  EXPECT_TRUE(ErrorMentions(huge, "more than 1000000 devices")) << Errors(huge);
  EXPECT_LT(huge.flatDevices.size(), 100u);

  std::string small = "t\nX1 a l0\n";
  for (int level = 0; level < 8; ++level) {
    small += ".subckt l" + std::to_string(level) + " p\n";
    if (level < 7)
      small += "XA p l" + std::to_string(level + 1) + "\nXB p l" + std::to_string(level + 1) + "\n";
    small += "R1 p 0 1k\n.ends\n";
  }
  small += ".op\n.end\n";
  const Translation fits = TranslateText(small, Options{});
  EXPECT_TRUE(fits.errors.empty()) << Errors(fits);
  EXPECT_GT(fits.flatDevices.size(), 255u);
}

}  // namespace

// An AC sweep whose start lies above its stop is left out with its reason (ngspice ran it to no
// points and said nothing); the sweep written the right way round still runs.
TEST(DamagedDeck, AnAcSweepFromAboveItsStopIsRefusedWithItsReason) {
  const std::string body = "t\nv1 1 0 ac 1\nr1 1 2 1k\nc1 2 0 1u\n";
  const Translation refused = TranslateText(body + ".ac dec 10 10k 10\n.end\n", Options{});
  EXPECT_TRUE(ErrorMentions(refused, "start frequency 10000 is above the stop frequency 10"))
      << Errors(refused);
  EXPECT_TRUE(refused.runs.empty());
  const Translation mc = TranslateText(body + ".mc 3 ac dec 10 1meg 1k\n.end\n", Options{});
  EXPECT_TRUE(ErrorMentions(mc, "above the stop frequency")) << Errors(mc);
  const Translation plain = TranslateText(body + ".ac dec 10 10 10k\n.end\n", Options{});
  EXPECT_TRUE(plain.errors.empty()) << Errors(plain);
  EXPECT_EQ(plain.runs.size(), 1u);
}

// Names with bytes outside ASCII, which ngspice reads as "_" each (nodes "ü" and "ä" were one
// node): every such byte is written as "_" and its hex digits, a vector of such a node comes back
// under its name, and quoted text keeps its bytes.
TEST(DamagedDeck, NamesOutsideAsciiStayApartAndComeBackUnderTheirNames) {
  const Translation t = TranslateText(
      "t\nV1 1 0 9\nR1 1 \xc3\xbc 1k\nR2 \xc3\xbc 0 2k\nR3 1 \xc3\xa4 1k\nR4 \xc3\xa4 0 1k\n"
      ".model m\xc3\xb6 d\n* Kommentar \xc3\xbc\n.op\n.end\n",
      Options{});
  EXPECT_TRUE(t.errors.empty()) << Errors(t);
  std::string deck;
  for (const std::string& l : t.lines) deck += l + "\n";
  EXPECT_NE(deck.find("R1 1 _c3_bc 1k"), std::string::npos) << deck;
  EXPECT_NE(deck.find("R3 1 _c3_a4 1k"), std::string::npos) << deck;
  EXPECT_EQ(MapVectorBack(t, "_c3_bc"), "\xc3\xbc");
  EXPECT_EQ(MapVectorBack(t, "_c3_a4"), "\xc3\xa4");
  const auto r = dialect_test::RunBatch(
      t.lines, dialect_test::PlanCommands(t, dialect_test::Probe("u", "v(_c3_bc)")));
  EXPECT_FALSE(r.HasError()) << r.output;
  EXPECT_NEAR(r.Value("u"), 6.0, 1e-6);
}
