// The starter database's parts placed through the control and run over ngspice (the fixture in
// StarterRunFixture.h).
#include "StarterRunFixture.h"

#include "platform/Text.h"
#include "skemora/CExtPin.h"
#include "skemora/CIntPin.h"
#include "skemora/CVertex.h"
#include "skemora/WireGeometry.h"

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


// A marker dropped with its pin on a wire between a resistor and a diode joins that wire at
// once, before any later edit finishes the placement: on the middle of the wire, which splits
// there, and on the free end of a stub off it. The wiring check finds no dangling pin, the
// deck puts the marker on the wire's node, and one undo takes the marker and the join back.
class MarkerOnWire : public StarterRun, public ::testing::WithParamInterface<bool> {};

TEST_P(MarkerOnWire, JoinsTheWireAtOnceAndUndoesInOneStep) {
  const bool onStubEnd = GetParam();
  CPart* v = Place("Voltage_Source");
  CPart* r = Place("Resistor_generic");
  CPart* d = Place("diode");
  ASSERT_TRUE(v && r && d);
  Join(v, 0, r, 0);
  Ground(v, 1);
  Ground(d, 1);
  const CPoint from = r->GetExtPin(1)->GetVertex()->GetLocation();
  const CPoint to = d->GetExtPin(0)->GetVertex()->GetLocation();
  ASSERT_EQ(from.y, to.y);
  const int step = doc->gridSpacing;
  const CPoint middle{SnapToGrid((from.x + to.x) / 2, 0, step).x, from.y};
  ASSERT_TRUE(middle.x > from.x && middle.x < to.x);
  doc->OpenUndoCommand("Wire");
  view->DrawWireBetween(nullptr, from.x, from.y, to.x, to.y, false);
  CPoint target = middle;
  if (onStubEnd) {
    target = CPoint{middle.x, middle.y + 2 * step};
    view->DrawWireBetween(nullptr, middle.x, middle.y, target.x, target.y, false);
  }
  view->FinishEdit(false);
  const std::string before = testing::WiringText(*doc);

  // The click that drops the marker puts its pin on the target: the marker's pin lies where
  // the resistor's first pin lies on its symbol.
  const CPoint offset = r->GetExtPin(0)->GetLocation();
  CPart* marker = PlaceAt("Voltage Probe", CPoint{target.x - offset.x, target.y - offset.y});
  ASSERT_NE(marker, nullptr);
  CVertex* at = marker->GetExtPin(0)->GetVertex();
  ASSERT_NE(at, nullptr);
  ASSERT_EQ(at->GetLocation(), target);
  EXPECT_EQ(at->GetSegmentCount(), onStubEnd ? 1 : 2) << testing::WiringText(*doc);

  // The run's wiring check first, as the host asks before the deck.
  const auto check = ctrl->InvokeByName("DoOnSimulationCheckForWiringErrors", {});
  ASSERT_TRUE(check.ok());
  EXPECT_EQ(check.value.text(), "");
  CWire* net = r->GetIntPin(1)->GetWire();
  ASSERT_NE(net, nullptr);
  EXPECT_EQ(marker->GetIntPin(0)->GetWire(), net);
  EXPECT_EQ(d->GetIntPin(0)->GetWire(), net);
  const std::string body = Body();
  // The marker names the net: the diode's anode is on it.
  EXPECT_NE(body.find(" " + marker->GetRefName() + " "), std::string::npos) << body;
  const std::string node = platform::AsciiLower(marker->GetRefName());
  const AnalysisStream a = Run(".op", XS_KIND_OPERATING_POINT);
  ASSERT_FALSE(a.points.empty());
  ASSERT_TRUE(a.points.back().real.count(node)) << body;
  EXPECT_GT(a.points.back().real.at(node), 0.4) << body;
  EXPECT_LT(a.points.back().real.at(node), 1.0) << body;

  view->OnEditUndo();
  EXPECT_EQ(PartCount(), 5);
  EXPECT_EQ(testing::WiringText(*doc), before);
}

INSTANTIATE_TEST_SUITE_P(Places, MarkerOnWire, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return info.param ? "OnTheFreeEndOfAStub" : "OnTheMiddleOfAWire";
                         });

}  // namespace
}  // namespace skemora
