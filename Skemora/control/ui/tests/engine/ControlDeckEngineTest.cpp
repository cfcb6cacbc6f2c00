// The deck body the control answers GetDeckBody with, run by the engine library over ngspice.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "ControlTestSupport.h"
#include "EngineTestSupport.h"
#include "HostedControlSupport.h"
#include "NetlistCircuits.h"
#include "platform/TestSupport.h"
#include "platform/automation/TypedCall.h"
#include "skemora/Cskemora_testApp.h"
#include "xspice/xspice.h"

namespace skemora {
namespace {

using platform::automation::CallText;

// v(out) of the body's transient run at one time constant.
double OutputAtOneMillisecond(const std::string& body) {
  const xspice::testing::Stream stream =
      xspice::testing::RunRecorded("rc low-pass\r\n" + body + ".tran 10u 2m\r\n.end\r\n");
  for (const auto& a : stream.analyses)
    if (a.kind == XS_KIND_TRANSIENT && !a.points.empty())
      return xspice::testing::ValueAt(a, "out", 1e-3);
  ADD_FAILURE() << "no transient points for\n" << body;
  return 0;
}

TEST(ControlDeckEngine, TheRcLowPassFromCircuitTextChargesToOneMinusOneOverEInOneTimeConstant) {
  testing::QtApp();
  setenv("XDG_CONFIG_HOME", platform::testing::TempDir().c_str(), 1);
  ASSERT_TRUE(App().InitInstance("/opt/zx"));
  auto ctrl = testing::ShownControl();
  ASSERT_NE(ctrl->ownDocument, nullptr);
  ctrl->ownDocument->BuildFromText(testing::LowPassText());

  const std::int16_t calc = 1, virtAm = 0, format = 0, errors = 1, sub = 0, dc = 0, ac = 0;
  const std::string body = CallText(ctrl.get(), 158, calc, virtAm, format, errors, sub, dc, ac);
  ASSERT_NE(body.find("C1 out "), std::string::npos) << body;
  EXPECT_TRUE(platform::testing::Messages().messages.empty());

  const double expected = 1.0 - std::exp(-1.0);
  EXPECT_NEAR(OutputAtOneMillisecond(body), expected, expected * 0.005) << body;
}

// The same through the control library as a host creates it, the circuit sent as text.
TEST(ControlDeckEngine, TheHostedControlLibraryGivesTheLowPassDeckFromTheCircuitTextItWasSent) {
  testing::QtApp();
  setenv("XDG_CONFIG_HOME", platform::testing::TempDir().c_str(), 1);
  testing::ProgIdControl ctrl;
  ctrl.SendCircuit(testing::LowPassText(), 1000);
  const std::int16_t one = 1, zero = 0;
  EXPECT_EQ(ctrl.I2("GenWireList", one, one, zero), 1);
  EXPECT_EQ(ctrl.Text("DoOnSimulationCheckForWiringErrors"), "");
  const std::string body = ctrl.Text("GetDeckBody", one, zero, zero, one, zero, zero, zero);
  ASSERT_NE(body.find("C1 out "), std::string::npos) << body;
  const double expected = 1.0 - std::exp(-1.0);
  EXPECT_NEAR(OutputAtOneMillisecond(body), expected, expected * 0.005) << body;
}

// The host's path as shipped: the RC circuit's text sent in pieces to the hosted control, read
// back byte for byte, its operating-point body titled and ended by the host and run on ngspice.
TEST(ControlDeckEngine, AnRcCircuitSentInPiecesComesBackAndItsOperatingPointDeckRuns) {
  testing::QtApp();
  setenv("XDG_CONFIG_HOME", platform::testing::TempDir().c_str(), 1);
  testing::DrawnCircuit c;
  CPart* ground = c.Ground();
  CPart* v = c.Source("V1");
  testing::DrawnCircuit::SourceOf(v).SetParamByName("dc", "6");
  CPart* r1 = c.TwoPin("R1", "RESISTOR", "1k");
  CPart* r2 = c.TwoPin("R2", "RESISTOR", "2k");
  CPart* cap = c.TwoPin("C1", "CAPACITOR", "1u");
  c.Join(v, 0, r1, 0);
  c.Join(r1, 1, r2, 0);
  c.Join(r1, 1, cap, 0);
  c.Join(r2, 1, ground, 0);
  c.Join(cap, 1, ground, 0);
  c.Join(v, 1, ground, 0);
  testing::DrawnCircuit::Name(r1, 1, "out");
  const std::string text = c.Text();

  testing::ProgIdControl ctrl;
  ctrl.SendCircuit(text, text.size() / 3 + 1);
  ASSERT_EQ(ctrl.Text("GetEdifText"), text);
  const std::int16_t one = 1, zero = 0;
  const std::string body = ctrl.Text("GetDeckBody", zero, zero, zero, one, zero, one, zero);
  ASSERT_NE(body.find("***** main circuit"), std::string::npos) << body;
  const std::string deck = "rc divider\r\n" + body + ".op\r\n.end\r\n";
  const xspice::testing::AnalysisStream op =
      xspice::testing::RunFirstAnalysis(deck, XS_KIND_OPERATING_POINT);
  ASSERT_FALSE(op.points.empty()) << deck;
  ASSERT_TRUE(op.points.back().real.count("out")) << deck;
  EXPECT_NEAR(op.points.back().real.at("out"), 4.0, 1e-9) << deck;
  EXPECT_TRUE(platform::testing::Messages().messages.empty());
}

}  // namespace
}  // namespace skemora
