// Non-linear devices, a code model and an initial-condition marker in circuit texts the control
// builds after its own start-up; the deck bodies it answers GetDeckBody with, run by the engine
// library over ngspice, against values worked by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "ControlTestSupport.h"
#include "EngineTestSupport.h"
#include "NetlistCircuits.h"
#include "platform/TestSupport.h"
#include "platform/automation/TypedCall.h"
#include "skemora/Cskemora_testApp.h"
#include "skemora/CTransient.h"
#include "skemora/MeterBehaviors.h"
#include "xspice/xspice.h"

namespace skemora {
namespace {

using platform::automation::CallText;
using testing::DrawnCircuit;

class DeviceDeckEngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::QtApp();
    setenv("XDG_CONFIG_HOME", platform::testing::TempDir().c_str(), 1);
    ASSERT_TRUE(App().InitInstance("/opt/zx"));
    ctrl = testing::ShownControl();
    ASSERT_NE(ctrl->ownDocument, nullptr);
  }

  // The body of the circuit text as the control builds it (dispid 158): of an operating-point
  // deck (DC values written) or a transient one.
  std::string Body(const std::string& text, std::int16_t dc = 1) {
    ctrl->ownDocument->BuildFromText(text);
    const std::int16_t calc = 1, virtAm = 0, format = 0, errors = 1, sub = 0, ac = 0;
    const std::string body = CallText(ctrl.get(), 158, calc, virtAm, format, errors, sub, dc, ac);
    EXPECT_TRUE(platform::testing::Messages().messages.empty())
        << platform::testing::Messages().Texts().front() << "\n"
        << body;
    return body;
  }

  static double OperatingPoint(const std::string& body, const std::string& node) {
    const auto a = xspice::testing::RunFirstAnalysis("devices\r\n" + body + ".op\r\n.end\r\n",
                                                     XS_KIND_OPERATING_POINT);
    EXPECT_FALSE(a.points.empty()) << body;
    if (a.points.empty() || !a.points.back().real.count(node)) {
      ADD_FAILURE() << node << " missing\n" << body;
      return 0;
    }
    return a.points.back().real.at(node);
  }

  // V1 (DC value) into "in", R1 1k from "in" to "out" (unnamed without a name), the device
  // from there to ground.
  static CPart* FedThroughOneK(DrawnCircuit& c, CPart* device, const char* dc,
                               const char* out = "out") {
    CPart* ground = c.Ground();
    CPart* v = c.Source("V1");
    DrawnCircuit::SourceOf(v).SetParamByName("dc", dc);
    CPart* r = c.TwoPin("R1", "RESISTOR", "1k");
    c.Join(v, 0, r, 0);
    c.Join(r, 1, device, 0);
    c.Join(device, 1, ground, 0);
    c.Join(v, 1, ground, 0);
    DrawnCircuit::Name(v, 0, "in");
    if (out) DrawnCircuit::Name(r, 1, out);
    return v;
  }

  std::unique_ptr<Cskemora_testCtrl> ctrl;
};

CPrimitiveBehaviorNL& NonLinear(CPart* part) {
  return *dynamic_cast<CPrimitiveBehaviorNL*>(part->GetBehavior());
}

// 4 V through 1k meets the table's second segment (V = 1 + 2k (I - 1m)) at I = 5/3 mA:
// 2.333 V.
TEST_F(DeviceDeckEngineTest, ANonLinearResistorTableFedFourVoltsThroughOneKiloohm) {
  DrawnCircuit c;
  CPart* rn = c.Part("R2", "RES", "RES_NL", {"1", "2"});
  NonLinear(rn).dataTable.order = 2;
  NonLinear(rn).dataTable.dataText = "0 0\n1m 1\n2m 3";
  FedThroughOneK(c, rn, "4");
  const std::string body = Body(c.Text());
  ASSERT_NE(body.find(".table R2_table "), std::string::npos) << body;
  EXPECT_NEAR(OperatingPoint(body, "out"), 7.0 / 3.0, 1e-3) << body;
}

// Q = 1u*v charges through 1k with a time constant of 1 ms.
TEST_F(DeviceDeckEngineTest, ANonLinearCapacitorEquationChargesWithItsTimeConstant) {
  DrawnCircuit c;
  CPart* cn = c.Part("C1", "RES", "CAP_NL", {"1", "2"});
  NonLinear(cn).tableMode = 0;
  NonLinear(cn).equation = "1u*v";
  CPart* v = FedThroughOneK(c, cn, "0");
  DrawnCircuit::SourceOf(v).SelectTransient(CTransient::kPulse);
  const std::string body = Body(c.Text(), 0);
  ASSERT_NE(body.find("Q = 1u*v"), std::string::npos) << body;
  const auto a = xspice::testing::RunFirstAnalysis(
      "devices\r\n" + body + ".tran 10u 3m\r\n.end\r\n", XS_KIND_TRANSIENT);
  const double expected = 1.0 - std::exp(-1.0);
  EXPECT_NEAR(xspice::testing::ValueAt(a, "out", 1e-3), expected, expected * 0.02) << body;
}

// The marker names the RC's output "vout" and holds it at 1 V at the start of a uic transient.
TEST_F(DeviceDeckEngineTest, AMarkersInitialVoltageStartsTheTransientOfItsNet) {
  DrawnCircuit c;
  CPart* cap = c.TwoPin("C1", "CAPACITOR", "1u");
  FedThroughOneK(c, cap, "0", nullptr);
  CPart* m = c.Part("vout", "ONE", "MARKER", {"pin"});
  auto& marker = dynamic_cast<CMarkerBehavior&>(*m->GetBehavior());
  marker.name = "vout";
  marker.enableIC = 1;
  marker.ic = "1";
  marker.WriteFlagsToParams();
  c.Join(m, 0, cap, 0);
  const std::string body = Body(c.Text(), 0);
  const std::string ic = ctrl->ownDocument->GetICCommand();
  EXPECT_EQ(ic, " V(vout)= 1 ");
  const auto a = xspice::testing::RunFirstAnalysis(
      "marker\r\n" + body + ".IC " + ic + "\r\n.tran 10u 2m uic\r\n.end\r\n", XS_KIND_TRANSIENT);
  ASSERT_FALSE(a.points.empty());
  ASSERT_TRUE(a.points.front().real.count("vout")) << body;
  EXPECT_NEAR(a.points.front().real.at("vout"), 1.0, 1e-6);
  EXPECT_NEAR(xspice::testing::ValueAt(a, "vout", 1e-3), std::exp(-1.0), 0.01);
}

// The code model "gain" of gain 2.5 drives "out" from 1 V at "in".
TEST_F(DeviceDeckEngineTest, ACodeModelGainScalesItsInput) {
  DrawnCircuit c;
  CPart* ground = c.Ground();
  CPart* v = c.Source("V1");
  DrawnCircuit::SourceOf(v).SetParamByName("dc", "1");
  CPart* a = c.Part("A1", "RES", "XSPICE", {"1", "2"});
  c.Model(a, "amp", "gain", 0, {{"gain", "2.5"}});
  CPart* rl = c.TwoPin("RL", "RESISTOR", "1k");
  c.Join(v, 0, a, 0);
  c.Join(a, 1, rl, 0);
  c.Join(rl, 1, ground, 0);
  c.Join(v, 1, ground, 0);
  DrawnCircuit::Name(v, 0, "in");
  DrawnCircuit::Name(a, 1, "out");
  const std::string body = Body(c.Text());
  ASSERT_NE(body.find(".model amp gain"), std::string::npos) << body;
  EXPECT_NEAR(OperatingPoint(body, "out"), 2.5, 1e-6) << body;
}

}  // namespace
}  // namespace skemora
