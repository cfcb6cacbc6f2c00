// The starter database's parts placed through the control and run over ngspice (the fixture in
// StarterRunFixture.h).
#include "StarterRunFixture.h"

#include <set>

#include "platform/Text.h"
#include "skemora/CExtPin.h"
#include "skemora/CIntPin.h"
#include "skemora/CVertex.h"
#include "skemora/CWire.h"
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

namespace skemora {
namespace {

// An RC circuit whose out wire the user named "out" through Rename Wire, then a marker dropped
// with its pin on that wire, chosen as the menus choose it: the main window's Markers menu
// takes "Marker", the parts panel "Voltage Probe", each with one switch preset. A voltage probe
// reads the named net and leaves its name; a net-name marker names the net itself, so the
// user's name meeting it is a conflict.
struct NamedWireCase {
  const char* name;
  const char* device;  // the part the command chooses
  const char* preset;  // the switch the menu command presets
  bool onCorner;       // the pin on the wire's corner, else on the middle of a segment
  bool keepsName;      // the net stays "out"
  bool secondProbe;    // a second probe on a stub off the corner, met after the user's pins
};

class MarkerOnNamedWire : public StarterRun, public ::testing::WithParamInterface<NamedWireCase> {
 protected:
  // The menu's calls: the part by name, the switch preset, the pointer into the view and a
  // click, the marker's pin landing on the target.
  CPart* DropMarker(const std::string& device, const char* preset, CPoint pinAt) {
    std::set<const CElementInList*> before;
    for (CElementInList* e : doc->parts.Slots()) before.insert(e);
    Call("ChoosePartByName", {Variant(device)});
    Call("PresetParamValue",
         {Variant(device), Variant(std::string(preset)), Variant(std::string("true"))});
    // The part comes into placing as the pointer moves into the view.
    const QPoint rest = view->OnPrepareDC().ToDevice(CPoint{2400, 1680});
    QTest::mouseMove(view->viewport(), rest);
    CPart* pending = nullptr;
    for (CElementInList* e : doc->parts.Slots())
      if (e && e->IsPart() && !before.count(e)) pending = static_cast<CPart*>(e);
    if (!pending || pending->m_parttitle != device) {
      ADD_FAILURE() << "no marker in placing, edit state " << doc->m_nEditKind;
      return nullptr;
    }
    // The pin's place on the symbol, from the point the click puts the part at.
    const CPoint offset = pending->GetExtPin(0)->GetLocation();
    const QPoint at = view->OnPrepareDC().ToDevice(CPoint{pinAt.x - offset.x, pinAt.y - offset.y});
    QTest::mouseMove(view->viewport(), at);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
    return pending;
  }
};

TEST_P(MarkerOnNamedWire, AProbeReadsTheUsersNetAndANetNameMeetsItAsAConflict) {
  const NamedWireCase& c = GetParam();
  CPart* v = Place("Voltage_Source");
  CPart* r = Place("Resistor_generic");
  CPart* cap = PlaceAt("Capacitor_generic", CPoint{1920, 960});
  ASSERT_TRUE(v && r && cap);
  Join(v, 0, r, 0);
  // The grounds off the out wire's way.
  Join(v, 1, PlaceAt("Ground", CPoint{240, 1440}), 0);
  Join(cap, 1, PlaceAt("Ground", CPoint{2640, 1440}), 0);
  // The out wire: from the resistor along, then down to the capacitor.
  const CPoint from = r->GetExtPin(1)->GetVertex()->GetLocation();
  const CPoint to = cap->GetExtPin(0)->GetVertex()->GetLocation();
  const CPoint corner{to.x, from.y};
  ASSERT_NE(corner, from);
  ASSERT_NE(corner, to);
  doc->OpenUndoCommand("Wire");
  view->DrawWireBetween(nullptr, from.x, from.y, corner.x, corner.y, false);
  view->DrawWireBetween(nullptr, corner.x, corner.y, to.x, to.y, false);
  view->FinishEdit(false);

  // Rename Wire at the resistor's end of it.
  view->nameDialog = [](int, std::string& text) {
    text = "out";
    return true;
  };
  view->DeselectWireItems();
  doc->AddDirtyVertex(r->GetExtPin(1)->GetVertex());
  ASSERT_TRUE(view->OnCmdMsg(40495));
  ASSERT_EQ(r->GetIntPin(1)->nodeName, "out");
  platform::testing::Messages().Clear();

  const int step = doc->gridSpacing;
  const CPoint middle{SnapToGrid((from.x + corner.x) / 2, 0, step).x, from.y};
  ASSERT_TRUE(middle.x != from.x && middle.x != corner.x);
  const CPoint target = c.onCorner ? corner : middle;
  CPart* marker = DropMarker(c.device, c.preset, target);
  ASSERT_NE(marker, nullptr);
  ASSERT_NE(marker->GetExtPin(0)->GetVertex(), nullptr);
  ASSERT_EQ(marker->GetExtPin(0)->GetVertex()->GetLocation(), target);
  // On the corner, or the segment split at the pin.
  EXPECT_EQ(marker->GetExtPin(0)->GetVertex()->GetSegmentCount(), 2);
  CPart* second = nullptr;
  if (c.secondProbe) {
    const CPoint end{corner.x + 2 * step, corner.y};
    doc->OpenUndoCommand("Wire");
    view->DrawWireBetween(nullptr, corner.x, corner.y, end.x, end.y, false);
    view->FinishEdit(false);
    second = DropMarker(c.device, "IsProbe", end);
    ASSERT_NE(second, nullptr);
    ASSERT_NE(second->GetExtPin(0)->GetVertex(), nullptr);
  }

  const std::string body = Body();
  const std::vector<std::string> shown = platform::testing::Messages().Texts();
  CWire* net = r->GetIntPin(1)->GetWire();
  ASSERT_NE(net, nullptr);
  EXPECT_EQ(marker->GetIntPin(0)->GetWire(), net);
  EXPECT_EQ(cap->GetIntPin(0)->GetWire(), net);
  const std::string name = c.keepsName ? "out" : marker->GetRefName();
  EXPECT_EQ(net->GetName(), name) << body;
  EXPECT_EQ(r->GetIntPin(1)->nodeName, name);
  EXPECT_EQ(marker->GetIntPin(0)->nodeName, name);
  if (second) {
    EXPECT_EQ(second->GetIntPin(0)->GetWire(), net);
    EXPECT_EQ(cap->GetIntPin(0)->nodeName, name);
  }
  if (c.keepsName) {
    EXPECT_TRUE(shown.empty()) << shown.front();
  } else {
    // Once for each pin the user's name reached: the resistor's and the capacitor's.
    const std::string conflict = "Wiring conflict at nodes out and " + marker->GetRefName() + ".";
    EXPECT_EQ(shown, (std::vector<std::string>{conflict, conflict}));
  }
  platform::testing::Messages().Clear();

  // The deck has the capacitor on that node: at the operating point it sits at the source's
  // voltage.
  const AnalysisStream a = Run(".op", XS_KIND_OPERATING_POINT);
  ASSERT_FALSE(a.points.empty());
  const auto& values = a.points.back().real;
  const std::string node = platform::AsciiLower(name);
  const std::string source = platform::AsciiLower(v->GetIntPin(0)->nodeName);
  ASSERT_TRUE(values.count(node) && values.count(source)) << body;
  EXPECT_GT(std::fabs(values.at(source)), 1.0) << body;
  EXPECT_NEAR(values.at(node), values.at(source), 1e-6) << body;
}

INSTANTIATE_TEST_SUITE_P(
    Drops, MarkerOnNamedWire,
    ::testing::Values(
        NamedWireCase{"ProbeOnTheMiddle", "Marker", "IsProbe", false, true, false},
        NamedWireCase{"ProbeOnTheCorner", "Marker", "IsProbe", true, true, false},
        NamedWireCase{"TwoProbes", "Marker", "IsProbe", false, true, true},
        NamedWireCase{"PanelsVoltageProbe", "Voltage Probe", "IsProbe", false, true, false},
        NamedWireCase{"NetNameOnTheMiddle", "Marker", "isalias", false, false, false}),
    [](const ::testing::TestParamInfo<NamedWireCase>& info) { return info.param.name; });

}  // namespace
}  // namespace skemora
