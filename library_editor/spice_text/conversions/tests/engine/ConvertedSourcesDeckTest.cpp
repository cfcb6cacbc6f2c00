// Converted subcircuit texts run by the engine library over ngspice: POLY statements, controlling
// nodes in parentheses and metric units in arbitrary sources give the operating points worked
// out by hand, and the same as the original texts where the engine takes those.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "EngineTestSupport.h"
#include "kettrin/KettrinContext.h"
#include "kettrin/PolyRepair.h"
#include "kettrin/SourceConversions.h"
#include "platform/TestSupport.h"
#include "platform/Text.h"
#include "xspice/xspice.h"

namespace {

using kettrin::KettrinContext;

// The operating-point voltages of the nodes.
std::vector<double> NodeVoltages(const std::string& deck, const std::vector<std::string>& nodes) {
  const xspice::testing::Stream stream = xspice::testing::RunRecorded(deck);
  for (const auto& analysis : stream.analyses) {
    if (analysis.kind != XS_KIND_OPERATING_POINT || analysis.points.empty()) continue;
    std::vector<double> values;
    for (const std::string& node : nodes) {
      const auto& real = analysis.points.back().real;
      const auto it = real.find(node);
      if (it == real.end()) break;
      values.push_back(it->second);
    }
    if (values.size() == nodes.size()) return values;
  }
  ADD_FAILURE() << "no operating point of every node\n" << deck;
  return std::vector<double>(nodes.size(), NAN);
}

// The subcircuit amp with V(1) and V(2) given, its outputs loaded by the top level.
std::string Deck(const std::string& subcircuit, const std::string& top) {
  return "converted sources\r\nv1 1 0 dc 0.1\r\nv2 2 0 dc 0.05\r\n" + top + subcircuit +
         "\r\n.op\r\n.end\r\n";
}

// The lines of a text that are not comments.
std::vector<std::string> StatementLines(const std::string& text) {
  std::vector<std::string> lines;
  for (std::string_view line : platform::SplitLines(text)) {
    line = platform::Trim(line);
    if (!line.empty() && line.front() != '*') lines.emplace_back(line);
  }
  return lines;
}

void ExpectNear(const std::vector<double>& got, const std::vector<double>& want) {
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t i = 0; i < got.size(); ++i)
    EXPECT_NEAR(got[i], want[i], 1e-9 * std::fabs(want[i])) << "value " << i;
}

class ConvertedSourcesDeckTest : public ::testing::Test {
 protected:
  void SetUp() override {
    KettrinContext::Get().Reset();
    KettrinContext::Get().showNotes = false;
  }
};

const std::string kAmp =
    ".subckt amp 1 2 3 4 5\r\n"
    "e1 3 0 poly(2) 1 0 2 0 0 1 -2 0.5k\r\n"
    "g1 0 4 (1,0) 1m\r\n"
    "b1 5 0 v = 2k * v(2)\r\n"
    "r3 3 0 1k\r\nr4 4 0 1k\r\nr5 5 0 1k\r\n"
    ".ends";

TEST_F(ConvertedSourcesDeckTest, FixedAndConvertedSourcesGiveTheWorkedOperatingPoint) {
  std::string fixed;
  std::int32_t error = 0;
  ASSERT_TRUE(kettrin::FixControlledSources(kAmp, fixed, error, "amp"));
  ASSERT_EQ(error, 0);
  std::string converted;
  ASSERT_TRUE(kettrin::ConvertArbitrarySources(fixed, converted, 0, "amp"));
  for (const std::string& line : StatementLines(converted)) {
    EXPECT_EQ(line.find("poly"), std::string::npos) << line;
    EXPECT_EQ(line.find("(1,0)"), std::string::npos) << line;
  }
  const std::string top = "x1 1 2 3 4 5 amp\r\n";
  // V(3) = 0.1 - 2 * 0.05 + 500 * 0.1^2, V(4) = 1m * 0.1 * 1k, V(5) = 2000 * 0.05.
  const std::vector<double> want = {5.0, 0.1, 100.0};
  ExpectNear(NodeVoltages(Deck(converted, top), {"3", "4", "5"}), want);
  // Made again from the kept statements, the text runs the same.
  std::string regenerated;
  ASSERT_TRUE(kettrin::ReFixControlledSources(converted, regenerated, error, "amp"));
  ExpectNear(NodeVoltages(Deck(regenerated, top), {"3", "4", "5"}), want);
}

// A subcircuit text with one source driving node 3 (loaded by 1 kOhm), the sense source vs
// carrying V(1) / 1 kOhm = 0.1 mA.
std::string OneSource(const std::string& source) {
  return ".subckt one 1 2 3\r\nvs 1 9 0\r\nr9 9 0 1k\r\n" + source + "\r\nr3 3 0 1k\r\n.ends";
}

// The text as the import converts it: the controlled sources, then the arbitrary sources.
std::string Converted(const std::string& text) {
  std::string fixed;
  std::int32_t error = 0;
  kettrin::FixControlledSources(text, fixed, error, "one");
  EXPECT_EQ(error, 0) << text;
  std::string converted;
  kettrin::ConvertArbitrarySources(fixed, converted, 0, "one");
  EXPECT_NE(platform::AsciiLower(converted), platform::AsciiLower(text + "\r\n")) << "not converted";
  return converted;
}

TEST_F(ConvertedSourcesDeckTest, EachConvertedFormRunsLikeItsOriginal) {
  const struct {
    const char* source;
    double volts;  // V(3), worked by hand
  } cases[] = {
      {"f1 0 3 poly(1) vs 0 20", 2.0},               // 20 * 0.1 mA into 1 kOhm
      {"h1 3 0 poly(1) vs 1 1k", 1.1},               // 1 + 1k * 0.1 mA
      {"H1 3 0 POLY(2) VS VS 0 0 0 0 1e6", 0.01},    // 1e6 * (0.1 mA)^2, the x1 * x2 term
      {"e1 3 0 (1,2) 10", 0.5},                      // 10 * (0.1 - 0.05)
      {"h1 3 0 (vs) 1k", 0.1},
      {"b1 3 0 v = (1k+v(2)*1meg)*1m", 51.0},
      {"b1 3 0 v = 1k/v(2)*2m", 40.0},
      {"b1 3 0 v = 10ms * v(2)", 0.5e-3},
      {"b1 0 3 i = 2m * v(1)", 0.2},
      {"b1 3 0 v = 2mil * v(2)\r\n+ + -1.5k * v(1)", 2.54e-6 - 150.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.source);
    const std::string original = OneSource(c.source);
    const std::string top = "x1 1 2 3 one\r\n";
    const double before = NodeVoltages(Deck(original, top), {"3"}).front();
    EXPECT_NEAR(before, c.volts, 1e-9 * std::fabs(c.volts));
    const std::string converted = Converted(original);
    EXPECT_NEAR(NodeVoltages(Deck(converted, top), {"3"}).front(), before, 1e-9 * std::fabs(before))
        << converted;
  }
}

TEST_F(ConvertedSourcesDeckTest, TheRepairedPolyTextOfTheCommandRunsLikeItsOriginal) {
  std::string text = kAmp;
  std::string repaired;
  std::int32_t error = 0;
  ASSERT_EQ(kettrin::ConvertPolySources(text, repaired, error, "amp"), 1);
  for (const std::string& line : StatementLines(repaired))
    EXPECT_EQ(line.find("poly"), std::string::npos) << line;
  const std::string top = "x1 1 2 3 4 5 amp\r\n";
  ExpectNear(NodeVoltages(Deck(repaired, top), {"3", "4", "5"}),
             NodeVoltages(Deck(kAmp, top), {"3", "4", "5"}));
}

}  // namespace
