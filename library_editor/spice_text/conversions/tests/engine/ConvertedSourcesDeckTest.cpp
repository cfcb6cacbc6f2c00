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

}  // namespace
