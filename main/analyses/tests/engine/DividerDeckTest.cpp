// The analyses' control lines in a deck run by the engine library over ngspice.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "../AnalysisCatalogue.h"
#include "EngineTestSupport.h"
#include "platform/TestSupport.h"
#include "xspice/Recorder.h"
#include "xspice/xspice.h"
#include "zantrax/analyses/testing/FakeAnalysisOwner.h"

namespace zantrax {
namespace {

using testing::FakeAnalysisOwner;
using testing::New;
using xspice::testing::ParseRecording;

// The deck is a 5 V source over two 1k resistors, so node 2 sits at half the source voltage. The
// control lines come from the analysis objects themselves and are then run by the real engine,
// which checks their text and that the engine accepts it.
TEST(DividerDeck, TheAnalysesLinesRunWithoutErrorAndTheSweepDividesTheSource) {
  FakeAnalysisOwner owner;
  auto tran = New<CTranSweep>(&owner);
  auto ac = New<CACsweep>(&owner);
  auto four = New<CFourier>(&owner);
  (*four)->SetParamByKeyword("outpos", "2");
  auto dc = New<CDCsweep>(&owner);
  for (auto [keyword, text] :
       {std::pair{"name1", "V1.dc"}, {"start1", "0"}, {"stop1", "5"}, {"step1", "1"}})
    (*dc)->SetParamByKeyword(keyword, text);
  auto tf = New<CDCtf>(&owner);
  (*tf)->SetParamByKeyword("outpos", "2");
  (*tf)->SetParamByKeyword("insrc", "V1");
  auto mc = New<CMonteCarlo_op>(&owner);

  std::string deck = "divider\r\nV1 1 0 DC 5\r\nR1 1 2 1k\r\nR2 2 0 1k\r\n";
  const std::string lines[] = {(*tran)->GetControlLine(), (*ac)->GetControlLine(),
                               (*four)->GetControlLine(), (*dc)->GetControlLine(),
                               (*tf)->GetControlLine(),   (*mc)->GetControlLine()};
  // An empty line would drop an analysis from the deck unnoticed, so it stops the test before the
  // engine runs.
  for (const std::string& line : lines) {
    ASSERT_FALSE(line.empty());
    deck += line;
  }
  deck += ".end\r\n";
  EXPECT_EQ(lines[2], ".FOUR  1K V(2)\r\n");
  EXPECT_EQ(lines[3], ".dc V1.dc 0 5 1 \r\n");
  EXPECT_EQ(lines[4], ".TF  V(2)  V1\r\n");
  EXPECT_TRUE(platform::testing::Messages().messages.empty());

  xspice::Recorder recorder;
  ipc_run_simulation(0, 0, 0, deck.c_str());
  const xspice::testing::Stream stream = ParseRecording(recorder.Text());
  ipc_stop();
  // The macro streams its message only on failure, so front() is not called on an empty error
  // list.
  EXPECT_TRUE(stream.errors.empty()) << stream.errors.front() << "\n" << deck;

  // One stream per analysis of the deck, the DC sweep among them with its six points.
  const xspice::testing::AnalysisStream* sweep = nullptr;
  for (const auto& a : stream.analyses)
    if (a.kind == XS_KIND_DC_TRANSFER) sweep = &a;
  // Six control lines went in, so at least six streams must come out.
  EXPECT_GE(stream.analyses.size(), 6u);
  ASSERT_NE(sweep, nullptr);
  // A sweep from 0 to 5 in steps of 1 has 5 / 1 + 1 = 6 points; back() and points[2] below rely on
  // that.
  ASSERT_EQ(sweep->points.size(), 6u);
  const xspice::testing::DataPoint& last = sweep->points.back();
  EXPECT_DOUBLE_EQ(last.ref, 5.0);
  ASSERT_EQ(last.real.count("2"), 1u);
  // 5 V * 1k / (1k + 1k) = 2.5 V; at points[2] the source is 2 V, so node 2 reads 1 V.
  EXPECT_NEAR(last.real.at("2"), 2.5, 1e-9);
  EXPECT_NEAR(sweep->points[2].real.at("2"), 1.0, 1e-9);
}

}  // namespace
}  // namespace zantrax
