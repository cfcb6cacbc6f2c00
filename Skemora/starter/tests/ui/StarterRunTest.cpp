// The starter database's parts placed through the control and run over ngspice (the fixture in
// StarterRunFixture.h).
#include "StarterRunFixture.h"

namespace skemora {
namespace {

using starter_run::StarterRun;
using platform::automation::Variant;
using starter_run::I2;
using xspice::testing::AnalysisStream;

TEST_F(StarterRun, ResistorAndCapacitorFromAStepReachTheTimeConstantValue) {
  CPart* v = Place("Pulse_Voltage_Source");
  CPart* r = Place("Resistor_generic");
  CPart* c = Place("Capacitor_generic");
  ASSERT_TRUE(v && r && c);
  EXPECT_EQ(r->GetRefName(), "R1");
  EXPECT_EQ(c->GetRefName(), "C1");
  Set(v, "v2", "1");
  Set(v, "pw", "1");
  Set(v, "period", "2");
  Join(v, 0, r, 0);
  Join(r, 1, c, 0);
  Ground(c, 1);
  Ground(v, 1);
  testing::NameNet(c, 0, "out");
  // 1 kOhm and 1 uF as stored: 1 - 1/e at 1 ms.
  const AnalysisStream a = Run(".tran 10u 1m", XS_KIND_TRANSIENT);
  ASSERT_FALSE(a.points.empty());
  EXPECT_NEAR(a.points.back().real.at("out"), 1 - std::exp(-1.0), 0.632 * 0.005) << Body();
}

TEST_F(StarterRun, TheAndGateThroughTheBridgesFollowsItsInputs) {
  SetBridgeTexts();
  CPart* gate = Place("And 2-input (XSpice)");
  CPart* a = Place("Voltage_Source");
  CPart* b = Place("Voltage_Source");
  CPart* load = Place("Resistor_generic");
  ASSERT_TRUE(gate && a && b && load);
  load->GetBehavior()->SetValueText("10k");
  Join(a, 0, gate, 0);
  Join(b, 0, gate, 1);
  Ground(a, 1);
  Ground(b, 1);
  Join(gate, 2, load, 0);
  Ground(load, 1);
  testing::NameNet(load, 0, "out");
  struct Case {
    const char* a;
    const char* b;
    double out;
  } cases[] = {{"5", "5", 5}, {"5", "0", 0}, {"0", "5", 0}};
  for (const Case& k : cases) {
    SCOPED_TRACE(std::string(k.a) + " " + k.b);
    Set(a, "dc", k.a);
    Set(b, "dc", k.b);
    const AnalysisStream run = Run(".tran 1n 100n", XS_KIND_TRANSIENT);
    ASSERT_FALSE(run.points.empty());
    EXPECT_NEAR(run.points.back().real.at("out"), k.out, 0.05) << Body();
  }
}

TEST_F(StarterRun, TheCurrentControlledSourceSensesTheSourceItsEditorNames) {
  CPart* f = Place("CCCS");
  CPart* v = Place("Voltage_Source");
  CPart* sense = Place("Resistor_generic");
  CPart* load = Place("Resistor_generic");
  ASSERT_TRUE(f && v && sense && load);
  // 5 V over 1 kOhm: 5 mA through the source; the stored gain 1 into 1 kOhm.
  Join(v, 0, sense, 0);
  Ground(sense, 1);
  Ground(v, 1);
  Join(f, 0, load, 0);
  Ground(load, 1);
  Ground(f, 1);
  testing::NameNet(load, 0, "out");
  auto* source = dynamic_cast<CCurrentControlledSource*>(f->GetBehavior());
  ASSERT_NE(source, nullptr);
  source->controller = v->GetRefName();
  const AnalysisStream a = Run(".op", XS_KIND_OPERATING_POINT);
  ASSERT_FALSE(a.points.empty());
  ASSERT_TRUE(a.points.back().real.count("out")) << Body();
  EXPECT_NEAR(std::fabs(a.points.back().real.at("out")), 5.0, 1e-6) << Body();
}

}  // namespace
}  // namespace skemora
