// A driving input port in a mixed circuit as the deck writes it: its "digital_source" made by
// the port, its bits bridged onto resistors, the deck body run through the engine library over
// ngspice.
#include <gtest/gtest.h>

#include <string>

#include "CircuitBuilder.h"
#include "EngineTestSupport.h"
#include "platform/TestSupport.h"
#include "skemora/PortModels.h"
#include "xspice/Recorder.h"
#include "xspice/xspice.h"

namespace skemora {
namespace {

using namespace decktest;

TEST(PortEngine, AnInputPortsValueSitsOnItsBitsNodes) {
  Circuit c;
  CWire* ground = c.Wire("0");
  CWire* bits[] = {c.Wire("b0"), c.Wire("b1"), c.Wire("b2")};
  c.Part("GND1", Circuit::Device(kGround, "GND1"), {{"g", "g", ground}});
  auto* port = new TInPortModel;
  port->portValue = 5;
  c.Part("U4", port,
         {{"D0", "D0", bits[0], 2, 1}, {"D1", "D1", bits[1], 2, 1}, {"D2", "D2", bits[2], 2, 1}});
  for (int i = 0; i < 3; ++i) {
    CBehavior* r = Circuit::Device(kResistor, "R" + std::to_string(i));
    static_cast<CPrimitiveBehavior*>(r)->FindParamValue(1)->SetText("1k");
    c.Part("R" + std::to_string(i), r, {{"1", "1", bits[i]}, {"2", "2", ground}});
  }
  c.doc.m_bridgeSettings = {"0", "5", "2.5", "1e-9", "1e-9", "0.8", "2.0", "1e-9", "1e-9"};
  c.doc.SplitMixedWires();
  const std::string body = c.doc.GetDeckBody(true, false, 0, true, false);
  ASSERT_NE(body.find("U4_model"), std::string::npos) << body;
  ASSERT_NE(body.find(".model U4_model digital_source"), std::string::npos) << body;
  const auto a = xspice::testing::RunFirstAnalysis(
      "port in a circuit\r\n" + body + ".tran 1u 10u\r\n.end\r\n", XS_KIND_TRANSIENT);
  ASSERT_FALSE(a.points.empty()) << body;
  EXPECT_NEAR(a.points.back().real.at("b0"), 5.0, 1e-3) << body;
  EXPECT_NEAR(a.points.back().real.at("b1"), 0.0, 1e-3) << body;
  EXPECT_NEAR(a.points.back().real.at("b2"), 5.0, 1e-3) << body;
  EXPECT_TRUE(platform::testing::Messages().messages.empty())
      << platform::testing::Messages().Texts().front();
}

}  // namespace
}  // namespace skemora
