// The control's own lines in an RC deck run by the engine library over ngspice.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <memory>
#include <string>

#include "EngineTestSupport.h"
#include "platform/TestSupport.h"
#include "skemora/connectivity/simulate.h"
#include "xspice/xspice.h"

namespace skemora {
namespace {

using xspice::testing::AnalysisStream;

// The body of the circuit, as the control's net rebuild would write it for this circuit.
constexpr const char* kRcBody = "V1 in 0 DC 1 AC 1\r\nR1 in out 1k\r\nC1 out 0 1u\r\n";

template <typename T>
std::unique_ptr<T> Enabled() {
  auto a = std::make_unique<T>();
  a->BuildParameters();
  a->enabled = true;
  return a;
}

// Runs the deck of one control line; the analysis stream of that kind.
AnalysisStream RunLine(const std::string& line, int kind) {
  EXPECT_FALSE(line.empty());
  const std::string deck = "rc fixture\r\n" + std::string(kRcBody) + line + ".end\r\n";
  const xspice::testing::Stream stream = xspice::testing::RunRecorded(deck);
  for (const AnalysisStream& a : stream.analyses)
    if (a.kind == kind) return a;
  ADD_FAILURE() << "no analysis of kind " << kind << " for\n" << deck;
  return {};
}

TEST(RcDeck, TheDefaultTransientChargesTheCapacitor) {
  const AnalysisStream a = RunLine(Enabled<CTranSweep>()->GetControlLine(), XS_KIND_TRANSIENT);
  ASSERT_FALSE(a.points.empty());
  // The run ends at its stop time, give or take the engine's rounding of the last step.
  const auto& last = a.points.back();
  EXPECT_NEAR(last.ref, 1e-3, 1e-9);
  EXPECT_NEAR(last.real.at("out"), 0.632, 0.632 * 0.005);
}

TEST(RcDeck, TheDefaultAcSweepFallsToThePoleResponse) {
  const AnalysisStream a = RunLine(Enabled<CACsweep>()->GetControlLine(), XS_KIND_AC);
  ASSERT_FALSE(a.points.empty());
  const auto& first = a.points.front();
  EXPECT_DOUBLE_EQ(first.ref, 1000.0);
  ASSERT_EQ(first.complex.count("out"), 1u);
  EXPECT_NEAR(std::abs(first.complex.at("out")), 0.157, 0.157 * 0.005);
}

TEST(RcDeck, TheDcSweepOfTheSourceFollowsIt) {
  auto dc = Enabled<CDCsweep>();
  ASSERT_TRUE(dc->SetParamText("name1", "V1"));
  const AnalysisStream a = RunLine(dc->GetControlLine(), XS_KIND_DC_TRANSFER);
  ASSERT_EQ(a.points.size(), 51u);
  for (const auto& p : a.points) EXPECT_NEAR(p.real.at("out"), p.ref, 1e-9);
  EXPECT_NEAR(a.points.back().ref, 5.0, 1e-9);
}

TEST(RcDeck, TheOperatingPointPassesTheSource) {
  const AnalysisStream a = RunLine(Enabled<COpAnal>()->GetControlLine(), XS_KIND_OPERATING_POINT);
  ASSERT_EQ(a.points.size(), 1u);
  EXPECT_NEAR(a.points.front().real.at("out"), 1.0, 1e-9);
}

}  // namespace
}  // namespace skemora
