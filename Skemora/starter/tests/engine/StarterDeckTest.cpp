// Parts of the starter database the build wrote, placed by device name through the control into
// small circuits whose deck bodies run through the engine library over ngspice: each checks one
// value against theory from the part's stored values or against the element typed by hand.
#include <gtest/gtest.h>

#include <QTest>

#include <algorithm>
#include <cstdlib>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "EngineTestSupport.h"
#include "ModuleRestoreFixture.h"
#include "PartsDbFixture.h"
#include "platform/TestSupport.h"
#include "platform/Text.h"
#include "skemora/BehaviorsContext.h"
#include "skemora/CBehavior.h"
#include "skemora/CCktDoc.h"
#include "skemora/CExtPin.h"
#include "skemora/CIntPin.h"
#include "skemora/CPinLists.h"
#include "skemora/CVertex.h"
#include "skemora/CPart.h"
#include "skemora/CDigitalModel.h"
#include "skemora/CSourceBehavior.h"
#include "skemora/CircuitView.h"
#include "skemora/Cskemora_testCtrl.h"
#include "skemora/PortModels.h"
#include "skemora/PortParts.h"
#include "skemora/TBus.h"
#include "skemora/TModelPin.h"
#include "skemora/PrimitiveDevices.h"
#include "skemora/testing/DrawnParts.h"
#include "xspice/xspice.h"

namespace skemora {
namespace {

namespace fs = std::filesystem;
using xspice::testing::AnalysisStream;

const fs::path kBuilt = ZX_STARTER_DATABASE;
const fs::path kSource = ZX_STARTER_SOURCE;
constexpr double kVt = 1.380649e-23 * 300.15 / 1.602176634e-19;  // thermal voltage at 27 C

// Every device name some test of this file placed: the rows of its table.
std::set<std::string>& Rows() {
  static std::set<std::string> rows;
  return rows;
}

// After a whole run, every device name of the listing must have had its row.
class EveryListedDeviceHasARow : public ::testing::Environment {
 public:
  void TearDown() override {
    if (::testing::GTEST_FLAG(filter) != "*") return;
    std::ifstream listing(kSource / "listing.txt");
    int names = 0;
    for (std::string line; std::getline(listing, line);) {
      const std::string name = line.substr(line.find(',') + 1);
      ++names;
      EXPECT_TRUE(Rows().count(name)) << name << " has no row on ngspice";
    }
    EXPECT_EQ(names, 121);
  }
};
[[maybe_unused]] ::testing::Environment* const kRowCheck =
    ::testing::AddGlobalTestEnvironment(new EveryListedDeviceHasARow);

// The copy of the built database the test in hand sets as the control's database.
std::string& DatabaseCopy() {
  static std::string path;
  return path;
}

// A circuit of parts placed from the database by device name as a user places them: its own
// control made by the module's class factory with the copy as its database, each part chosen
// by name as the host's part chooser sends it, the pointer moved into the view and a click
// dropping it on a grid; then named as the test's circuit names it and wired through corners.
struct Circuit {
  Circuit() = default;
  ~Circuit() {
    Context().currentDocument = nullptr;
    control.reset();
  }
  Circuit(const Circuit&) = delete;
  Circuit& operator=(const Circuit&) = delete;

  CPart* Place(const std::string& device, const std::string& ref) {
    const std::vector<platform::automation::Variant> name{platform::automation::Variant(device)};
    EXPECT_TRUE(ctrl->InvokeByName("ChoosePartByName", name).ok());
    const int before = PartCount();
    // The pointer's first move into the view brings the part into placing.
    QTest::mouseMove(view->viewport(), QPoint(3 + placed % 2, 3));
    ++placed;
    CPart* part = Last();
    if (PartCount() != before + 1 || !part || part->m_parttitle != device) {
      ADD_FAILURE() << device << " was not placed";
      return nullptr;
    }
    const CPoint at = FreeSpot(*part);
    const QPoint point = view->OnPrepareDC().ToDevice(at);
    EXPECT_TRUE(view->viewport()->rect().contains(point)) << device << " outside the view";
    QTest::mouseMove(view->viewport(), point);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, point);
    EXPECT_EQ(Last(), part);
    EXPECT_EQ(part->position.x, at.x) << device;
    EXPECT_EQ(part->position.y, at.y) << device;
    for (const CPoint& pin : PinsAt(*part, part->position)) pins.push_back(pin);
    part->SetRefName(ref);
    part->SetUniqueName(ref);
    used.insert(device);
    Rows().insert(device);
    return part;
  }
  CPart* Last() const {
    CPart* part = nullptr;
    for (CElementInList* e : doc.parts.Slots())
      if (e && e->IsPart()) part = static_cast<CPart*>(e);
    return part;
  }
  static std::vector<CPoint> PinsAt(const CPart& part, CPoint at) {
    std::vector<CPoint> out;
    if (const CExtPins* ext = part.GetExtPins())
      for (CElementInList* e : ext->First().Slots())
        if (const auto* pin = static_cast<const CExtPin*>(e))
          out.push_back({at.x + pin->GetLocation().x, at.y + pin->GetLocation().y});
    return out;
  }
  static bool Same(CPoint a, CPoint b) { return a.x == b.x && a.y == b.y; }
  // c on the segment from a to b (ends included).
  static bool OnSegment(CPoint a, CPoint b, CPoint c) {
    const long long cross = static_cast<long long>(b.x - a.x) * (c.y - a.y) -
                            static_cast<long long>(b.y - a.y) * (c.x - a.x);
    return cross == 0 && std::min(a.x, b.x) <= c.x && c.x <= std::max(a.x, b.x) &&
           std::min(a.y, b.y) <= c.y && c.y <= std::max(a.y, b.y);
  }
  // The first grid place where no pin of the part falls on a pin already down.
  CPoint FreeSpot(const CPart& part) const {
    for (std::int32_t y = 288; y <= 2880; y += 576)
      for (std::int32_t x = 384; x <= 2880; x += 768) {
        bool clear = true;
        for (const CPoint& mine : PinsAt(part, {x, y}))
          for (const CPoint& down : pins) clear = clear && !Same(mine, down);
        if (clear) return {x, y};
      }
    ADD_FAILURE() << "no free place for " << part.m_parttitle;
    return {384, 288};
  }
  // A wire from pin a of p to pin b of q through a corner of its own, chosen off the grid so
  // that neither leg touches a pin or corner other than its ends, nor the corner another wire.
  void Route(CPart* p, int a, CPart* q, int b) {
    CVertex* from = p->GetExtPin(a)->GetVertex();
    CVertex* to = q->GetExtPin(b)->GetVertex();
    ASSERT_TRUE(from && to);
    const CPoint A = from->GetLocation(), B = to->GetLocation();
    const auto touches = [&](CPoint x, CPoint y) {
      for (const CPoint& c : obstacles)
        if (!Same(c, x) && !Same(c, y) && OnSegment(x, y, c)) return true;
      return false;
    };
    for (int t = 0; t < 400; ++t) {
      const CPoint C{(A.x + B.x) / 2 + 7 + 13 * (t % 20) - 130,
                     (A.y + B.y) / 2 + 11 + 29 * (t / 20) - 290};
      bool onWire = false;
      for (const auto& [x, y] : legs) onWire = onWire || OnSegment(x, y, C);
      if (onWire || touches(A, C) || touches(C, B)) continue;
      CVertex* corner = nullptr;
      doc.CreateVertex(C.x, C.y, corner, false, -1);
      CSegment* s = nullptr;
      doc.CreateSegment(s, from, corner, false, -1);
      doc.CreateSegment(s, corner, to, false, -1);
      obstacles.push_back(C);
      legs.push_back({A, C});
      legs.push_back({C, B});
      return;
    }
    ADD_FAILURE() << "no route";
  }
  int PartCount() const {
    int n = 0;
    for (CElementInList* e : doc.parts.Slots()) n += e && e->IsPart();
    return n;
  }
  // A ground part on the pin.
  void Ground(CPart* p, int pin) {
    Join(p, pin, Place("Ground", "GND" + std::to_string(++grounds)), 0);
  }
  // Wires are drawn once every part is down, so that no drop lands on one.
  void Join(CPart* p, int a, CPart* q, int b) { joins.push_back({p, a, q, b}); }
  static void Name(CPart* p, int pin, const std::string& net) { testing::NameNet(p, pin, net); }
  static void Set(CPart* p, const char* name, const std::string& text) {
    if (auto* source = dynamic_cast<CSourceBehavior*>(p->GetBehavior()))
      source->SetParamByName(name, text);
    else
      p->GetBehavior()->SetParamValue(name, text);
  }
  // The wires drawn and the nets rebuilt.
  void Wire() {
    if (obstacles.empty()) obstacles = pins;
    for (const Joint& j : joins) Route(j.p, j.a, j.q, j.b);
    joins.clear();
    EXPECT_TRUE(doc.GenWireList(0, 1, 0));
  }
  std::string Body() {
    Wire();
    // The ground part's net is the circuit's node 0.
    for (CElementInList* e : doc.parts.Slots())
      if (auto* part = dynamic_cast<CPart*>(e); part && part->m_parttitle == "Ground") {
        EXPECT_EQ(part->GetIntPin(0) ? part->GetIntPin(0)->nodeName : "", "0");
      }
    return doc.GetDeckBody(true, false, 0, true, false);
  }
  AnalysisStream Run(const std::string& control, int kind) {
    const std::string body = Body();
    return xspice::testing::RunFirstAnalysis(
        "starter part circuit\r\n" + body + control + "\r\n.end\r\n", kind);
  }

  // The control as a host makes it, shown with room for a small circuit at half size.
  static std::unique_ptr<platform::automation::Control> Start() {
    namespace pa = platform::automation;
    pa::ClassFactory* factory = nullptr;
    EXPECT_EQ(pa::ModuleGetClassObject(SkemoraModule(), &common::skemora_dispatch::kControlClassId,
                                       &factory),
              pa::S_OK);
    pa::Control* created = nullptr;
    if (factory) {
      EXPECT_EQ(factory->CreateInstance({}, &created), pa::S_OK);
    }
    std::unique_ptr<pa::Control> made(created);
    if (!made) {
      ADD_FAILURE() << "no control";
      std::abort();
    }
    made->widget()->resize(1600, 1800);
    made->widget()->show();
    EXPECT_TRUE(App().SetDatabase(DatabaseCopy()));
    return made;
  }
  static CCircuitView* ViewOf(platform::automation::Control& c) {
    auto* ctrl = dynamic_cast<Cskemora_testCtrl*>(&c);
    CChildFrame* frame = ctrl ? ctrl->GetFrame() : nullptr;
    auto* view = frame ? qobject_cast<CCircuitView*>(frame->GetView()) : nullptr;
    if (!view) {
      ADD_FAILURE() << "no view";
      std::abort();
    }
    view->GetDocument()->showBorder = 0;
    view->GetDocument()->showGrid = 0;
    view->SetZoom(0.5);
    view->ScrollToPosition(0, 0);
    return view;
  }

  std::unique_ptr<platform::automation::Control> control = Start();
  Cskemora_testCtrl* ctrl = dynamic_cast<Cskemora_testCtrl*>(control.get());
  CCircuitView* view = ViewOf(*control);
  CCktDoc& doc = *view->GetDocument();
  struct Joint {
    CPart* p;
    int a;
    CPart* q;
    int b;
  };
  std::vector<Joint> joins;
  std::vector<CPoint> pins;       // every pin down so far
  std::vector<CPoint> obstacles;  // pins and corners, once the wires are drawn
  std::vector<std::pair<CPoint, CPoint>> legs;
  std::set<std::string> used;
  int grounds = 0;
  int placed = 0;
};

double OperatingPoint(const std::string& deck, const std::string& vector) {
  const AnalysisStream a = xspice::testing::RunFirstAnalysis(
      "hand typed\r\n" + deck + ".op\r\n.end\r\n", XS_KIND_OPERATING_POINT);
  return a.points.empty() ? NAN : a.points.back().real.at(vector);
}

class StarterDeck : public ModuleRestoreTest {
 protected:
  void SetUp() override {
    ModuleRestoreTest::SetUp();
    fs::copy_file(kBuilt, path, fs::copy_options::overwrite_existing);
    DatabaseCopy() = path;
  }
};

// A pulse from 0 V to 1 V through the resistor into the capacitor: 0.632 V at one time
// constant (1 kOhm, 1 uF). A parameter named is set to 1 uF first, as the value menus set it.
void StepIntoRc(const std::string& capacitor, const char* param = nullptr) {
  SCOPED_TRACE(capacitor);
  Circuit c;
  CPart* v = c.Place("Pulse_Voltage_Source", "V1");
  Circuit::Set(v, "v2", "1");
  Circuit::Set(v, "pw", "1");
  Circuit::Set(v, "period", "2");
  CPart* r = c.Place("Resistor_generic", "R1");
  CPart* cap = c.Place(capacitor, "C1");
  ASSERT_NE(cap, nullptr);
  if (param) Circuit::Set(cap, param, "1u");
  c.Join(v, 0, r, 0);
  c.Join(r, 1, cap, 0);
  c.Ground(cap, 1);
  c.Ground(v, 1);
  Circuit::Name(cap, 0, "out");
  const AnalysisStream a = c.Run(".tran 10u 1m", XS_KIND_TRANSIENT);
  ASSERT_FALSE(a.points.empty());
  EXPECT_NEAR(a.points.back().ref, 1e-3, 1e-9);
  EXPECT_NEAR(a.points.back().real.at("out"), 0.632, 0.632 * 0.005) << c.Body();
}

TEST_F(StarterDeck, ResistorAndEitherCapacitorReachTheStepsTimeConstantValue) {
  StepIntoRc("Capacitor_generic");
  StepIntoRc("capacitor");
  StepIntoRc("Capacitor polarized");
}

TEST_F(StarterDeck, TheInductorWithTheResistorGivesItsTimeConstant) {
  Circuit c;
  CPart* v = c.Place("Pulse_Voltage_Source", "V1");
  Circuit::Set(v, "v2", "1");
  Circuit::Set(v, "pw", "1");
  Circuit::Set(v, "period", "2");
  CPart* r = c.Place("Resistor_generic", "R1");
  CPart* l = c.Place("Inductor", "L1");
  c.Join(v, 0, r, 0);
  c.Join(r, 1, l, 0);
  c.Ground(l, 1);
  c.Ground(v, 1);
  Circuit::Name(l, 0, "out");
  // 1 mH over 1 kOhm: the inductor's voltage falls to 1/e at 1 us.
  const AnalysisStream a = c.Run(".tran 1n 3u", XS_KIND_TRANSIENT);
  ASSERT_FALSE(a.points.empty());
  EXPECT_NEAR(xspice::testing::ValueAt(a, "out", 1e-6), std::exp(-1.0), std::exp(-1.0) * 0.01)
      << c.Body();
}

// A current source into a diode's anode (reverse: into its cathode); the diode's voltage.
double DiodeVoltage(const std::string& device, const std::string& current, bool reverse) {
  Circuit c;
  CPart* i = c.Place("Current_Source", "I1");
  Circuit::Set(i, "dc", current);
  CPart* d = c.Place(device, "D1");
  // As on a SPICE line, the source drives its current out of its - pin into the circuit.
  c.Join(i, 1, d, reverse ? 1 : 0);
  c.Ground(d, reverse ? 0 : 1);
  c.Ground(i, 0);
  Circuit::Name(d, reverse ? 1 : 0, "top");
  const AnalysisStream a = c.Run(".op", XS_KIND_OPERATING_POINT);
  return a.points.empty() ? NAN : a.points.back().real.at("top");
}

TEST_F(StarterDeck, TheDiodesAtOneMilliampFollowTheirStoredCards) {
  struct Case {
    const char* device;
    double is, n, rs;  // the cards of models.txt
  } cases[] = {
      {"1N4148", 2.5e-9, 1.8, 0.6}, {"1N4007", 7e-9, 1.8, 0.034}, {"diode", 1e-14, 1, 0.01}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.device);
    const double v = std::fabs(DiodeVoltage(k.device, "1m", false));
    EXPECT_NEAR(v, k.n * kVt * std::log(1 + 1e-3 / k.is) + 1e-3 * k.rs, 1e-3);
  }
}

TEST_F(StarterDeck, TheZenerAtFiveMilliampReverseSitsAtItsBreakdownVoltage) {
  const double v = std::fabs(DiodeVoltage("Zener_5V1", "5m", true));
  EXPECT_NEAR(v, 5.1, 5.1 * 0.02);
}

TEST_F(StarterDeck, TheTransistorsAtOneMilliampGiveTheVbeOfTheHandTypedCard) {
  struct Case {
    const char* device;
    const char* card;
    bool pnp;
  } cases[] = {
      {"BJT_npn", ".model q npn is=1e-16 bf=100\r\n", false},
      {"BJT_pnp", ".model q pnp is=1e-16 bf=100\r\n", true},
      {"2N3904",
       ".model q npn is=6.7f bf=200 nf=1 vaf=75 br=4 cje=4.5p cjc=3.6p tf=0.3n tr=200n\r\n", false},
      {"2N3906",
       ".model q pnp is=1.4f bf=180 nf=1 vaf=20 br=4 cje=4.5p cjc=4.5p tf=0.5n tr=200n\r\n", true},
      {"BF469", ".model q npn is=20f bf=80 nf=1 vaf=150 br=5 cje=20p cjc=3p tf=2n tr=100n\r\n",
       false},
      {"BF470", ".model q pnp is=20f bf=80 nf=1 vaf=150 br=5 cje=20p cjc=3.5p tf=2.5n tr=100n\r\n",
       true},
      {"MJ15022",
       ".model q npn is=1p bf=60 nf=1 ikf=5 vaf=100 br=3 rb=2 rc=0.05 re=0.01 cje=1n cjc=500p "
       "tf=40n tr=2u\r\n",
       false},
      {"MJ15023",
       ".model q pnp is=1p bf=60 nf=1 ikf=5 vaf=100 br=3 rb=2 rc=0.05 re=0.01 cje=1n cjc=700p "
       "tf=40n tr=2u\r\n",
       true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.device);
    // Diode-connected (collector on base) with 1 mA into the emitter-base junction.
    Circuit c;
    CPart* i = c.Place("Current_Source", "I1");
    Circuit::Set(i, "dc", "1m");
    CPart* q = c.Place(k.device, "Q1");
    c.Join(q, 0, q, 1);
    // The current leaves the source's - pin into the emitter (PNP) or the base (NPN).
    c.Join(i, 1, q, k.pnp ? 2 : 1);
    c.Ground(q, k.pnp ? 0 : 2);
    c.Ground(i, 0);
    Circuit::Name(q, k.pnp ? 2 : 1, k.pnp ? "e" : "b");
    const AnalysisStream a = c.Run(".op", XS_KIND_OPERATING_POINT);
    ASSERT_FALSE(a.points.empty());
    const double placed = a.points.back().real.at(k.pnp ? "e" : "b");
    const double typed =
        k.pnp ? OperatingPoint(std::string("i1 0 e 1m\r\nq1 0 0 e q\r\n") + k.card, "e")
              : OperatingPoint(std::string("i1 0 b 1m\r\nq1 b b 0 q\r\n") + k.card, "b");
    EXPECT_NEAR(std::fabs(placed), std::fabs(typed), 1e-4) << c.Body();
    EXPECT_GT(std::fabs(placed), 0.5);
  }
}

// A DC source part with its value, its - pin on ground.
CPart* Supply(Circuit& c, const std::string& ref, const std::string& volts) {
  CPart* v = c.Place("Voltage_Source", ref);
  Circuit::Set(v, "dc", volts);
  c.Ground(v, 1);
  return v;
}

CPart* Resistor(Circuit& c, const std::string& ref, const std::string& value) {
  CPart* r = c.Place("Resistor_generic", ref);
  r->GetBehavior()->SetValueText(value);
  return r;
}

// A MOSFET "M1" with source and bulk on ground, its gate driven at `gate` V and its drain, the
// node "d", through `load` from a rail at `rail` V.
void MosfetSwitch(Circuit& c, const char* device, double gate, double rail, const char* load) {
  CPart* m = c.Place(device, "M1");
  CPart* g = Supply(c, "VG", std::to_string(gate));
  CPart* r = Supply(c, "VD", std::to_string(rail));
  CPart* rd = Resistor(c, "RD", load);
  c.Join(m, 1, g, 0);
  c.Ground(m, 2);
  c.Join(m, 3, m, 2);
  c.Join(r, 0, rd, 0);
  c.Join(rd, 1, m, 0);
  Circuit::Name(m, 0, "d");
}

// A starter source S1 driving 1 kOhm to ground, the load's top named "out". A current source
// drives out of its - pin, a voltage source's + pin is its output.
void SourceIntoLoad(Circuit& c, const char* device, bool current) {
  CPart* v = c.Place(device, "S1");
  CPart* load = Resistor(c, "RL", "1k");
  c.Join(v, current ? 1 : 0, load, 0);
  c.Ground(v, current ? 0 : 1);
  c.Ground(load, 1);
  Circuit::Name(load, 0, "out");
}

// The real capacitors are subcircuits over their parameters: charged through 1 kOhm with "c"
// set to 1 uF they reach the time constant's value (their series resistance and leakage move
// it by less than the tolerance); held at 10 V they draw the current of their stored leakage
// resistance.
TEST_F(StarterDeck, TheRealCapacitorsChargeWithTheirValueAndLeakThroughTheirLeakage) {
  struct Case {
    const char* device;
    double leakage;  // ohms, as subcircuits.txt stores them
  } cases[] = {{"Capacitor_real", 100e6},       {"Capacitor_real_pol", 100e6},
               {"Capacitor_ceramic", 10e9},     {"Capacitor_ceramic_pol", 10e9},
               {"Capacitor_electrolytic", 1e6}, {"Capacitor_electrolytic_pol", 1e6},
               {"Capacitor_tantalum", 10e6},    {"Capacitor_tantalum_pol", 10e6}};
  for (const Case& k : cases) {
    StepIntoRc(k.device, "c");
    SCOPED_TRACE(k.device);
    Circuit c;
    CPart* supply = Supply(c, "VS", "10");
    CPart* cap = c.Place(k.device, "C1");
    ASSERT_NE(cap, nullptr);
    EXPECT_TRUE(cap->GetBehavior()->IsParamSubBehavior());
    c.Join(supply, 0, cap, 0);
    c.Ground(cap, 1);
    const std::string body = c.Body();
    const AnalysisStream a = c.Run(".op", XS_KIND_OPERATING_POINT);
    ASSERT_FALSE(a.points.empty()) << body;
    ASSERT_TRUE(a.points.back().real.count("vs")) << body << [&] {
      std::string names;
      for (const auto& [name, value] : a.points.back().real) names += name + " ";
      return names;
    }();
    EXPECT_NEAR(std::fabs(a.points.back().real.at("vs")), 10 / k.leakage, 1e-3 * 10 / k.leakage)
        << body;
  }
}

// The real inductor is a subcircuit over its parameters: at the operating point its
// inductance is a short, so 1 V across it drives the current of its winding resistance alone
// (1 Ohm as stored, 4 Ohm as "rs" sets it).
TEST_F(StarterDeck, TheRealInductorPassesDirectCurrentThroughItsWindingResistance) {
  struct Case {
    const char* rs;  // empty: as stored
    double amps;
  } cases[] = {{"", 1.0}, {"4", 0.25}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.rs);
    Circuit c;
    CPart* supply = Supply(c, "VS", "1");
    CPart* l = c.Place("Inductor_real", "L1");
    ASSERT_NE(l, nullptr);
    EXPECT_TRUE(l->GetBehavior()->IsParamSubBehavior());
    if (*k.rs) Circuit::Set(l, "rs", k.rs);
    c.Join(supply, 0, l, 0);
    c.Ground(l, 1);
    const std::string body = c.Body();
    const AnalysisStream a = c.Run(".op", XS_KIND_OPERATING_POINT);
    ASSERT_FALSE(a.points.empty()) << body;
    ASSERT_TRUE(a.points.back().real.count("vs")) << body;
    EXPECT_NEAR(std::fabs(a.points.back().real.at("vs")), k.amps, 1e-6 * k.amps) << body;
  }
}

// 10 V over a resistor of each kind and 1 kOhm: the middle gives the upper one's value, as
// stored (1 kOhm) and as the value menus set it (3 kOhm: the ideal resistor's value, the real
// one's "r"). Two real resistors of different values in one circuit each keep their own.
TEST_F(StarterDeck, TheIdealAndRealResistorsDivideByTheirValues) {
  struct Case {
    const char* upper;
    const char* value;  // empty: as stored
    const char* lower;
    double mid;
  } cases[] = {{"Resistor", "", "Resistor_generic", 5},
               {"Resistor", "3k", "Resistor_generic", 2.5},
               {"Resistor_real", "", "Resistor_generic", 5},
               {"Resistor_real", "3k", "Resistor_generic", 2.5},
               {"Resistor_real", "3k", "Resistor_real", 2.5}};
  for (const Case& k : cases) {
    SCOPED_TRACE(std::string(k.upper) + " " + k.value + " over " + k.lower);
    Circuit c;
    CPart* supply = Supply(c, "VS", "10");
    CPart* top = c.Place(k.upper, "R1");
    CPart* bottom = c.Place(k.lower, "R2");
    ASSERT_TRUE(top && bottom);
    if (*k.value) {
      if (top->GetBehavior()->IsParamSubBehavior())
        Circuit::Set(top, "r", k.value);
      else
        top->GetBehavior()->SetValueText(k.value);
    }
    c.Join(supply, 0, top, 0);
    c.Join(top, 1, bottom, 0);
    c.Ground(bottom, 1);
    Circuit::Name(bottom, 0, "mid");
    const std::string body = c.Body();
    const AnalysisStream a = c.Run(".op", XS_KIND_OPERATING_POINT);
    ASSERT_FALSE(a.points.empty()) << body;
    EXPECT_NEAR(a.points.back().real.at("mid"), k.mid, 1e-6) << body;
  }
}

// The temperature-dependent resistor over 1 kOhm from 10 V: 1 kOhm at its nominal 27 C, and
// 1 kOhm (1 + 3.85e-3 x 100) at 127 C.
TEST_F(StarterDeck, TheTemperatureDependentResistorFollowsItsCoefficient) {
  for (const double celsius : {27.0, 127.0}) {
    SCOPED_TRACE(celsius);
    Circuit c;
    CPart* supply = Supply(c, "VS", "10");
    CPart* top = c.Place("resistor (temperature dependent)", "R1");
    CPart* bottom = Resistor(c, "R2", "1k");
    ASSERT_TRUE(top && bottom);
    c.Join(supply, 0, top, 0);
    c.Join(top, 1, bottom, 0);
    c.Ground(bottom, 1);
    Circuit::Name(bottom, 0, "mid");
    const std::string body = c.Body();
    const AnalysisStream a =
        c.Run(".options temp=" + std::to_string(celsius) + "\r\n.op", XS_KIND_OPERATING_POINT);
    ASSERT_FALSE(a.points.empty()) << body;
    const double upper = 1e3 * (1 + 3.85e-3 * (celsius - 27));
    EXPECT_NEAR(a.points.back().real.at("mid"), 10 * 1e3 / (1e3 + upper), 1e-5) << body;
  }
}

TEST_F(StarterDeck, TheOpAmpWithOneAndTenKiloohmsInvertsWithAGainOfTen) {
  Circuit c;
  CPart* amp = c.Place("LM741CN", "U1");
  CPart* plus = Supply(c, "VP", "15");
  CPart* minus = Supply(c, "VM", "-15");
  CPart* in = Supply(c, "VIN", "0.5");
  CPart* r1 = Resistor(c, "R1", "1k");
  CPart* r2 = Resistor(c, "R2", "10k");
  c.Join(amp, 3, plus, 0);
  c.Join(amp, 4, minus, 0);
  // The symbol's pins in drawing order: -IN, +IN, OUT, +VS, -VS.
  c.Ground(amp, 1);
  c.Join(in, 0, r1, 0);
  c.Join(r1, 1, amp, 0);
  c.Join(amp, 0, r2, 0);
  c.Join(r2, 1, amp, 2);
  Circuit::Name(amp, 2, "out");
  const AnalysisStream a = c.Run(".op", XS_KIND_OPERATING_POINT);
  ASSERT_FALSE(a.points.empty());
  EXPECT_NEAR(a.points.back().real.at("out") / 0.5, -10, 10 * 0.005) << c.Body();
}

// Source and bulk on ground, the gate at VGS, the drain through 1 kOhm from the rail. W/L is
// 100u / 10u and lambda 0.02, as stored; with gamma 0 level 2 keeps the square law, but its
// channel-length modulation divides by (1 - lambda VDS) where level 1 multiplies by
// (1 + lambda VDS).
TEST_F(StarterDeck, TheLevelOneAndTwoMosfetsInSaturationFollowTheSquareLaw) {
  struct Case {
    const char* device;
    int level;
    double vgs, rail, kp, vto;
  } cases[] = {{"mos_n_lvl1", 1, 3, 10, 50e-6, 1},
               {"mos_p_lvl1", 1, -3, -10, 25e-6, -1},
               {"mos_n_lvl2", 2, 3, 10, 50e-6, 1},
               {"mos_p_lvl2", 2, -3, -10, 25e-6, -1}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.device);
    Circuit c;
    CPart* m = c.Place(k.device, "M1");
    CPart* gate = Supply(c, "VG", std::to_string(k.vgs));
    CPart* rail = Supply(c, "VD", std::to_string(k.rail));
    CPart* rd = Resistor(c, "RD", "1k");
    c.Join(m, 1, gate, 0);
    c.Ground(m, 2);
    c.Join(m, 3, m, 2);
    c.Join(rail, 0, rd, 0);
    c.Join(rd, 1, m, 0);
    Circuit::Name(m, 0, "d");
    const std::string body = c.Body();
    EXPECT_NE(body.find("level = " + std::to_string(k.level)), std::string::npos) << body;
    const AnalysisStream a = c.Run(".op", XS_KIND_OPERATING_POINT);
    ASSERT_FALSE(a.points.empty());
    const double vds = a.points.back().real.at("d");
    const double id = std::fabs(k.rail - vds) / 1e3;
    const double square = k.kp / 2 * 10 * (k.vgs - k.vto) * (k.vgs - k.vto);
    const double theory =
        k.level == 1 ? square * (1 + 0.02 * std::fabs(vds)) : square / (1 - 0.02 * std::fabs(vds));
    EXPECT_NEAR(id, theory, theory * (k.level == 1 ? 0.005 : 0.01)) << body;
  }
}

// The BSIM3v3 pair of the 1 um process, source and bulk on ground, the drain through 1 kOhm from
// a 5 V rail: the gate at the rail turns the device on hard (milliamperes, the drain well off
// the rail), the gate at 0 V leaves it off (under a microampere).
TEST_F(StarterDeck, TheBsim3MosfetsSwitchWithTheGate) {
  struct Case {
    const char* device;
    double sign;
  } cases[] = {{"bsim3v3 nmos", 1}, {"bsim3v3 pmos", -1}};
  for (const Case& k : cases) {
    for (const double vgs : {5.0, 0.0}) {
      SCOPED_TRACE(std::string(k.device) + " at |VGS| " + std::to_string(vgs));
      Circuit c;
      MosfetSwitch(c, k.device, k.sign * vgs, k.sign * 5, "1k");
      const std::string body = platform::AsciiLower(c.Body());
      EXPECT_NE(body.find("level = 8"), std::string::npos) << body;
      const AnalysisStream a = c.Run(".op", XS_KIND_OPERATING_POINT);
      ASSERT_FALSE(a.points.empty()) << body;
      const double id = (5 - std::fabs(a.points.back().real.at("d"))) / 1e3;
      if (vgs == 0)
        EXPECT_LT(id, 1e-6) << body;
      else
        EXPECT_GT(id, 1e-3) << body;
    }
  }
}

// Saturated, a JFET passes beta (|VGS| - 2 V)^2 (1 + lambda |VDS|) below its 2 V pinch-off: the
// gate 1 V towards pinch-off, the drain through 1 kOhm from the rail.
TEST_F(StarterDeck, TheJfetsInSaturationPassTheirSquareLawCurrent) {
  struct Case {
    const char* device;
    double vgs, rail;
  } cases[] = {{"JFET_njf", -1, 10}, {"JFET_pjf", 1, -10}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.device);
    Circuit c;
    CPart* j = c.Place(k.device, "J1");
    CPart* gate = Supply(c, "VG", std::to_string(k.vgs));
    CPart* rail = Supply(c, "VD", std::to_string(k.rail));
    CPart* rd = Resistor(c, "RD", "1k");
    c.Join(j, 1, gate, 0);
    c.Ground(j, 2);
    c.Join(rail, 0, rd, 0);
    c.Join(rd, 1, j, 0);
    Circuit::Name(j, 0, "d");
    const std::string body = c.Body();
    const AnalysisStream a = c.Run(".op", XS_KIND_OPERATING_POINT);
    ASSERT_FALSE(a.points.empty()) << body;
    const double vds = a.points.back().real.at("d");
    const double id = std::fabs(k.rail - vds) / 1e3;
    const double overdrive = 2 - std::fabs(k.vgs);
    const double theory = 1e-3 * overdrive * overdrive * (1 + 0.01 * std::fabs(vds));
    EXPECT_NEAR(id, theory, theory * 0.005) << body;
  }
}

// Switched hard on, each power part passes 1 A from its rail through a 10 Ohm load with the
// on-resistance its datasheet gives (0.28 and 0.5 Ohm, here within 10 %), and held at 0 V on
// the gate it blocks the rail.
TEST_F(StarterDeck, ThePowerMosfetsSwitchOnWithTheirDatasheetOnResistance) {
  struct Case {
    const char* device;
    double sign, ron;
  } cases[] = {{"IRFP244", 1, 0.28}, {"IRFP9240", -1, 0.5}};
  for (const Case& k : cases) {
    for (const double vgs : {10.0, 0.0}) {
      SCOPED_TRACE(std::string(k.device) + " at |VGS| " + std::to_string(vgs));
      Circuit c;
      MosfetSwitch(c, k.device, k.sign * vgs, k.sign * 10.5, "10");
      const AnalysisStream a = c.Run(".op", XS_KIND_OPERATING_POINT);
      ASSERT_FALSE(a.points.empty());
      const double vds = std::fabs(a.points.back().real.at("d"));
      const double id = (10.5 - vds) / 10;
      if (vgs == 0) {
        EXPECT_LT(id, 1e-6) << c.Body();
        continue;
      }
      EXPECT_NEAR(vds / id, k.ron, k.ron * 0.1) << c.Body();
    }
  }
}

// A 1 V source at 10 kHz through 1 Ohm on the first winding and 1 MOhm on the second: a closely
// coupled pair passes k sqrt(L2 / L1) of the voltage. The transformer's windings are 1 H and 0.25 H
// (ratio 2:1) at its own k; the coupling joins two placed inductors of 1 H and 4 H at k 0.99.
TEST_F(StarterDeck, TheTransformerAndTheCouplingPassTheirTurnsRatio) {
  {
    Circuit c;
    CPart* v = c.Place("AC_Voltage_Source", "V1");
    CPart* t = c.Place("Transformer", "K1");
    CPart* load = Resistor(c, "RL", "1Meg");
    CPart* rs = Resistor(c, "RS", "1");
    Circuit::Set(t, "inductance2", "0.25");
    c.Join(v, 0, rs, 0);
    c.Join(rs, 1, t, 0);
    c.Ground(v, 1);
    c.Ground(t, 1);
    c.Join(t, 2, load, 0);
    c.Ground(t, 3);
    c.Ground(load, 1);
    Circuit::Name(t, 2, "out");
    const AnalysisStream a = c.Run(".ac lin 1 10k 10k", XS_KIND_AC);
    ASSERT_FALSE(a.points.empty()) << c.Body();
    EXPECT_NE(c.Body().find("K1 L0K1  L1K1  1"), std::string::npos) << c.Body();
    EXPECT_NEAR(std::abs(a.points.back().complex.at("out")), 0.5, 0.5 * 0.01) << c.Body();
  }
  {
    Circuit c;
    CPart* v = c.Place("AC_Voltage_Source", "V1");
    CPart* l1 = c.Place("Inductor", "L1");
    CPart* l2 = c.Place("Inductor", "L2");
    CPart* k = c.Place("Mutual_Inductor", "K1");
    CPart* load = Resistor(c, "RL", "1Meg");
    Circuit::Set(l1, "inductance", "1");
    Circuit::Set(l2, "inductance", "4");
    Circuit::Set(k, "k", "0.99");
    Circuit::Set(k, "inductor1", "L1");
    Circuit::Set(k, "inductor2", "L2");
    CPart* rs = Resistor(c, "RS", "1");
    c.Join(v, 0, rs, 0);
    c.Join(rs, 1, l1, 0);
    c.Ground(v, 1);
    c.Ground(l1, 1);
    c.Join(l2, 0, load, 0);
    c.Ground(l2, 1);
    c.Ground(load, 1);
    Circuit::Name(l2, 0, "out");
    const AnalysisStream a = c.Run(".ac lin 1 10k 10k", XS_KIND_AC);
    ASSERT_FALSE(a.points.empty()) << c.Body();
    EXPECT_NEAR(std::abs(a.points.back().complex.at("out")), 0.99 * 2, 2 * 0.01) << c.Body();
  }
}

TEST_F(StarterDeck, TheVoltageControlledSourcesGiveTheirGains) {
  {
    Circuit c;
    CPart* e = c.Place("VCVS", "E1");
    CPart* v = Supply(c, "VC", "0.1");
    CPart* load = Resistor(c, "RL", "1k");
    c.Join(v, 0, e, 2);
    c.Ground(e, 3);
    c.Join(e, 0, load, 0);
    c.Ground(load, 1);
    c.Ground(e, 1);
    Circuit::Name(e, 0, "out");
    const AnalysisStream a = c.Run(".op", XS_KIND_OPERATING_POINT);
    ASSERT_FALSE(a.points.empty());
    EXPECT_NEAR(a.points.back().real.at("out"), 1.0, 1e-6) << c.Body();  // gain 10
  }
  {
    Circuit c;
    CPart* g = c.Place("VCCS", "G1");
    CPart* v = Supply(c, "VC", "1");
    CPart* load = Resistor(c, "RL", "1k");
    c.Join(v, 0, g, 2);
    c.Ground(g, 3);
    c.Join(g, 0, load, 0);
    c.Ground(load, 1);
    c.Ground(g, 1);
    Circuit::Name(g, 0, "out");
    const AnalysisStream a = c.Run(".op", XS_KIND_OPERATING_POINT);
    ASSERT_FALSE(a.points.empty());
    // 1 mA/V into 1 kOhm.
    EXPECT_NEAR(std::fabs(a.points.back().real.at("out")), 1.0, 1e-6) << c.Body();
  }
}

TEST_F(StarterDeck, TheCurrentControlledSourcesGiveTheirGains) {
  struct Case {
    const char* device;
    bool byParameter;  // the controller as the "control" parameter, else as the editor sets it
    double ohms;       // V(out) per ampere of gain times the controlling current
  } cases[] = {{"CCCS", false, 1e3}, {"CCCS", true, 1e3}, {"CCVS", false, 1}, {"CCVS", true, 1}};
  for (const Case& k : cases) {
    SCOPED_TRACE(std::string(k.device) + (k.byParameter ? " by parameter" : " by field"));
    // 1 V across 1 kOhm: 1 mA through the controlling source; the output into 1 kOhm.
    Circuit c;
    CPart* s = c.Place(k.device, "X1");
    CPart* v = Supply(c, "VC", "1");
    CPart* sense = Resistor(c, "R1", "1k");
    CPart* load = Resistor(c, "RL", "1k");
    c.Join(v, 0, sense, 0);
    c.Ground(sense, 1);
    c.Join(s, 0, load, 0);
    c.Ground(load, 1);
    c.Ground(s, 1);
    Circuit::Name(s, 0, "out");
    auto* source = dynamic_cast<CCurrentControlledSource*>(s->GetBehavior());
    ASSERT_NE(source, nullptr);
    if (k.byParameter)
      source->SetParamValue("control", "VC");
    else
      source->controller = "VC";
    // The stored gain, read as the deck's number reader reads it.
    CValue stored;
    const double gain = stored.SetRealFromText(source->FindParamValue("gain")->GetText());
    const std::string body = c.Body();
    const AnalysisStream a = c.Run(".op", XS_KIND_OPERATING_POINT);
    ASSERT_FALSE(a.points.empty()) << body;
    const double out = a.points.back().real.at("out");
    EXPECT_NEAR(std::fabs(out), gain * 1e-3 * k.ohms, 1e-6) << body;
    // The sign as ngspice gives it for the element typed by hand.
    const std::string letter = k.ohms == 1 ? "h" : "f";
    const double typed = OperatingPoint("vc c 0 1\r\nr1 c 0 1k\r\n" + letter + "1 out 0 vc " +
                                            std::to_string(gain) + "\r\nrl out 0 1k\r\n",
                                        "out");
    EXPECT_NEAR(out, typed, 1e-6) << body;
    EXPECT_TRUE(platform::testing::Messages().messages.empty());
  }
}

TEST_F(StarterDeck, TheDcSourcesGiveTheirStoredValues) {
  {
    Circuit c;
    SourceIntoLoad(c, "Battery", false);  // 9 V as stored
    const AnalysisStream a = c.Run(".op", XS_KIND_OPERATING_POINT);
    ASSERT_FALSE(a.points.empty());
    EXPECT_NEAR(a.points.back().real.at("out"), 9.0, 1e-9) << c.Body();
  }
  {
    Circuit c;
    CPart* v = c.Place("Voltage_Source", "V1");  // 5 V as stored
    c.Ground(v, 1);
    CPart* load = Resistor(c, "RL", "1k");
    c.Join(v, 0, load, 0);
    c.Ground(load, 1);
    Circuit::Name(v, 0, "out");
    const AnalysisStream a = c.Run(".op", XS_KIND_OPERATING_POINT);
    ASSERT_FALSE(a.points.empty());
    EXPECT_NEAR(a.points.back().real.at("out"), 5.0, 1e-9) << c.Body();
  }
  {
    Circuit c;
    CPart* i = c.Place("Current_Source", "I1");  // 1 mA as stored
    c.Ground(i, 0);
    CPart* load = Resistor(c, "RL", "1k");
    c.Join(i, 1, load, 0);
    c.Ground(load, 1);
    Circuit::Name(load, 0, "out");
    const AnalysisStream a = c.Run(".op", XS_KIND_OPERATING_POINT);
    ASSERT_FALSE(a.points.empty());
    EXPECT_NEAR(a.points.back().real.at("out"), 1.0, 1e-9) << c.Body();
  }
}

TEST_F(StarterDeck, TheSineAndPulseSourcesGiveTheirStoredPeaksLevelsAndPeriods) {
  struct Case {
    const char* device;
    bool current;
    double low, high;  // across 1 kOhm over two stored periods
  } cases[] = {{"Sine_Voltage_Source", false, -1, 1},
               {"Pulse_Voltage_Source", false, 0, 5},
               {"Sine_Current_Source", true, -1, 1},
               {"Pulse_Current_Source", true, 0, 1}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.device);
    Circuit c;
    SourceIntoLoad(c, k.device, k.current);
    const AnalysisStream a = c.Run(".tran 2u 2m", XS_KIND_TRANSIENT);
    ASSERT_FALSE(a.points.empty()) << c.Body();
    double lowest = 1e9, highest = -1e9;
    for (const auto& p : a.points) {
      lowest = std::min(lowest, p.real.at("out"));
      highest = std::max(highest, p.real.at("out"));
    }
    EXPECT_NEAR(highest, k.high, 0.01 * std::fabs(k.high - k.low)) << c.Body();
    EXPECT_NEAR(lowest, k.low, 0.01 * std::fabs(k.high - k.low)) << c.Body();
    // The stored period, 1 ms, between the falling crossings of the middle level.
    const double middle = (k.low + k.high) / 2;
    std::vector<double> falling;
    for (std::size_t i = 1; i < a.points.size(); ++i) {
      const double before = a.points[i - 1].real.at("out"), after = a.points[i].real.at("out");
      if (before > middle && after <= middle)
        falling.push_back(a.points[i - 1].ref + (a.points[i].ref - a.points[i - 1].ref) *
                                                    (before - middle) / (before - after));
    }
    ASSERT_EQ(falling.size(), 2u) << c.Body() << [&] {
      std::string t;
      for (std::size_t i = 0; i < a.points.size(); i += 25)
        t += std::to_string(a.points[i].ref) + ":" + std::to_string(a.points[i].real.at("out")) +
             " ";
      return t;
    }();
    EXPECT_NEAR(falling[1] - falling[0], 1e-3, 1e-5) << c.Body();
  }
}

// The bridge levels a host sends the document: 0 V and 5 V out, 0.8 V and 2 V in.
void HostBridgeSettings(CCktDoc& doc) {
  doc.m_bridgeSettings = {"0", "5", "2.5", "1e-9", "1e-9", "0.8", "2.0", "1e-9", "1e-9"};
}

TEST_F(StarterDeck, EachGateGivesItsTruthTableThroughTheBridges) {
  struct Case {
    const char* device;
    int inputs;
    bool truth[4];  // output for the inputs 00, 01, 10, 11 (one input: 0, 1)
  } cases[] = {
      {"And 2-input (XSpice)", 2, {false, false, false, true}},
      {"Nand 2-Input (XSpice)", 2, {true, true, true, false}},
      {"Or 2-input (XSpice)", 2, {false, true, true, true}},
      {"Nor 2-Input (XSpice)", 2, {true, false, false, false}},
      {"XOr 2-input (XSpice)", 2, {false, true, true, false}},
      {"Inverter (XSpice)", 1, {true, false}},
      {"Buffer (XSpice)", 1, {false, true}},
  };
  for (const Case& k : cases) {
    for (int pair = 0; pair < (1 << k.inputs); ++pair) {
      SCOPED_TRACE(std::string(k.device) + " inputs " + std::to_string(pair));
      Circuit c;
      HostBridgeSettings(c.doc);
      CPart* gate = c.Place(k.device, "U1");
      for (int in = 0; in < k.inputs; ++in) {
        const bool high = (pair >> (k.inputs - 1 - in)) & 1;
        CPart* v = Supply(c, "V" + std::to_string(in + 1), high ? "5" : "0");
        c.Join(v, 0, gate, in);
      }
      CPart* load = Resistor(c, "RL", "10k");
      c.Join(gate, k.inputs, load, 0);
      c.Ground(load, 1);
      Circuit::Name(load, 0, "out");
      const std::string body = c.Body();
      EXPECT_NE(body.find("adConverter"), std::string::npos) << body;
      EXPECT_NE(body.find("daConverter"), std::string::npos) << body;
      const AnalysisStream a = c.Run(".tran 1n 100n", XS_KIND_TRANSIENT);
      ASSERT_FALSE(a.points.empty()) << body;
      EXPECT_NEAR(a.points.back().real.at("out"), k.truth[pair] ? 5.0 : 0.0, 0.05) << body;
    }
  }
}

// The digital gates on the control's own logic run, not ngspice: input ports at each pair of
// levels, the gate, and an output port reading it after a reset and one step. The open-collector
// buffer's high is its pull-up's.
TEST_F(StarterDeck, EachDigitalGateGivesItsTruthTableOnTheLogicRun) {
  struct Case {
    const char* device;
    int inputs;
    int truth[4];  // output for the inputs 00, 01, 10, 11 (one input: 0, 1)
    bool pullUp;
  } cases[] = {
      {"LS 08/4 2 input And", 2, {0, 0, 0, 1}, false},
      {"LS 00/4 2-input Nand", 2, {1, 1, 1, 0}, false},
      {"LS 32/4 2-input Or", 2, {0, 1, 1, 1}, false},
      {"LS 02/4 2-input Pos Nor", 2, {1, 0, 0, 0}, false},
      {"LS 86/4 2-input XOr", 2, {0, 1, 1, 0}, false},
      {"LS 04/6 Inverter", 1, {1, 0}, false},
      {"07/6 Hex Buffer OC", 1, {0, 1}, true},
  };
  for (const Case& k : cases) {
    for (int pair = 0; pair < (1 << k.inputs); ++pair) {
      SCOPED_TRACE(std::string(k.device) + " inputs " + std::to_string(pair));
      Circuit c;
      c.doc.SetDigitalMode();
      CPart* gate = c.Place(k.device, "U1");
      std::vector<TInPort*> ports;
      for (int in = 0; in < k.inputs; ++in) {
        auto* port = dynamic_cast<TInPort*>(c.Place("Input", "In" + std::to_string(in + 1)));
        ASSERT_NE(port, nullptr);
        ports.push_back(port);
        c.Join(port, 0, gate, in);
      }
      auto* out = dynamic_cast<TOutPort*>(c.Place("Output_Port", "Out"));
      ASSERT_NE(out, nullptr);
      c.Join(gate, k.inputs, out, 0);
      if (k.pullUp) c.Join(c.Place("Pullup Resistor (digital)", "PU1"), 0, out, 0);
      c.Wire();
      // The inputs' values as their form applies them, once the run is reset.
      c.doc.ResetDigitalSimulation(0);
      for (int in = 0; in < k.inputs; ++in) {
        TPortModel* model = ports[static_cast<std::size_t>(in)]->Model();
        model->portValue = (pair >> (k.inputs - 1 - in)) & 1;
        model->SetPinsFromValue(model->portValue);
      }
      c.doc.m_bDigitalStateDirty = 1;
      c.doc.UpdateDigitalState();
      c.doc.AdvanceTime();
      EXPECT_EQ(out->Model()->readValue, k.truth[pair]);
      EXPECT_TRUE(platform::testing::Messages().messages.empty())
          << platform::testing::Messages().Texts().front();
    }
  }
}

// The clock into the D flip-flop whose inverted output feeds its D input, preset and clear held
// high: the output port on Q changes at every other clock edge, 0 and 1 in turn.
TEST_F(StarterDeck, TheClockIntoTheDFlipFlopTogglesItsOutput) {
  Circuit c;
  c.doc.SetDigitalMode();
  CPart* clock = c.Place("Clock", "CK");
  CPart* dff = c.Place("LS 74 DFF", "U1");
  CPart* high = c.Place("VCC", "VCC1");
  auto* out = dynamic_cast<TOutPort*>(c.Place("Output_Port", "Q"));
  ASSERT_TRUE(clock && dff && high && out);
  // The symbol's pins: S, D, Ck, R down the left, Q and Q' down the right.
  c.Join(clock, 0, dff, 2);
  c.Join(dff, 5, dff, 1);
  c.Join(high, 0, dff, 0);
  c.Join(high, 0, dff, 3);
  c.Join(dff, 4, out, 0);
  c.Wire();
  ASSERT_NE(clock->GetIntPin(0)->GetWire(), nullptr);
  c.doc.ResetDigitalSimulation(0);
  std::vector<std::int64_t> seen;
  for (int step = 0; step < 400 && seen.size() < 5; ++step) {
    c.doc.AdvanceTime();
    const std::int64_t v = out->Model()->readValue;
    if (v >= 0 && (seen.empty() || seen.back() != v)) seen.push_back(v);
  }
  ASSERT_EQ(seen.size(), 5u) << "the flip-flop did not toggle";
  for (std::size_t i = 1; i < seen.size(); ++i) EXPECT_EQ(seen[i], 1 - seen[i - 1]);
  EXPECT_TRUE(platform::testing::Messages().messages.empty())
      << platform::testing::Messages().Texts().front();
}

// The 4-bit adder adding 1 and 1 with no carry in, the other inputs held low by the digital
// ground: sum1 is 0, sum2 is 1, sum3 and the carry out 0.
TEST_F(StarterDeck, TheAdderAddsOneAndOne) {
  Circuit c;
  c.doc.SetDigitalMode();
  CPart* adder = c.Place("LS 283 Adder (4-bit)", "U1");
  auto* a = dynamic_cast<TInPort*>(c.Place("Input", "A"));
  auto* b = dynamic_cast<TInPort*>(c.Place("Input", "B"));
  CPart* low = c.Place("Ground Digital", "DG1");
  ASSERT_TRUE(adder && a && b && low);
  // The symbol's pins: A1-A4, B1-B4, C0 down the left, sum1-sum4, C4 down the right.
  c.Join(a, 0, adder, 0);
  c.Join(b, 0, adder, 4);
  for (int pin : {1, 2, 3, 5, 6, 7, 8}) c.Join(low, 0, adder, pin);
  std::vector<TOutPort*> outs;
  for (int pin : {9, 10, 11, 13}) {
    auto* out = dynamic_cast<TOutPort*>(c.Place("Output_Port", "S" + std::to_string(pin)));
    ASSERT_NE(out, nullptr);
    c.Join(adder, pin, out, 0);
    outs.push_back(out);
  }
  c.Wire();
  c.doc.ResetDigitalSimulation(0);
  for (TInPort* port : {a, b}) {
    port->Model()->portValue = 1;
    port->Model()->SetPinsFromValue(1);
  }
  c.doc.m_bDigitalStateDirty = 1;
  c.doc.UpdateDigitalState();
  c.doc.AdvanceTime();
  std::vector<std::int64_t> read;
  for (TOutPort* out : outs) read.push_back(out->Model()->readValue);
  EXPECT_EQ(read, (std::vector<std::int64_t>{0, 1, 0, 0}));
  EXPECT_TRUE(platform::testing::Messages().messages.empty())
      << platform::testing::Messages().Texts().front();
}

// The other digital parts, each dropped by name: the part class its model makes, and a logic
// reset and step with it in the circuit that says nothing.
TEST_F(StarterDeck, EachOtherDigitalPartPlacesAsItsClassAndRunsOnTheLogicRun) {
  struct Case {
    const char* device;
    const char* model;  // the model's class
    int classID;
  } cases[] = {
      {"Ground Digital", "TGround", 8},
      {"VCC", "TVCC", 163},
      {"Pulldown Resistor (digital)", "TPullDown", 124},
      {"LS 74 DFF", "TDFF", 24},
      {"LS 76A JK Neg-Edge FF", "TJKFFLS", 48},
      {"LS 283 Adder (4-bit)", "TAdder", 29},
      {"LS 381A ALU/Generator", "T74381", 9},
      {"LS 85 Comparator", "TComp", 30},
      {"RAM4K", "TRAM4K", 121},
      {"ROM4K", "TROM4K", 122},
      {"Bidirect", "TBiDirectModel", 105},
      {"Clock", "TClockModel", 7},
      {"Digital Probe", "TOutPortModel", 97},
      {"Keypad", "TKeypadModel", 126},
      {"Toggle Switch", "TToggleModel", 127},
      {"DIP Switch", "TDIP8Model", 128},
      {"Seven Segment Display", "TSevenSegModelNew", 115},
      // A bus joins wires and holds no model.
      {"Splitter 1-to-2", nullptr, 0},
      {"Splitter 1-to-4", nullptr, 0},
      {"Combiner 2-to-1", nullptr, 0},
      {"Combiner 4-to-1", nullptr, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.device);
    Circuit c;
    c.doc.SetDigitalMode();
    CPart* part = c.Place(k.device, "U1");
    ASSERT_NE(part, nullptr);
    if (!k.model) {
      EXPECT_NE(dynamic_cast<TBus*>(part), nullptr);
      EXPECT_EQ(part->GetBehavior(), nullptr);
    } else {
      auto* model = dynamic_cast<CDigitalModel*>(part->GetBehavior());
      ASSERT_NE(model, nullptr);
      EXPECT_EQ(model->GetModelClassName(), k.model);
      EXPECT_EQ(model->classID, k.classID);
    }
    c.Wire();
    c.doc.ResetDigitalSimulation(0);
    c.doc.AdvanceTime();
    EXPECT_TRUE(platform::testing::Messages().messages.empty())
        << platform::testing::Messages().Texts().front();
    platform::testing::Messages().Clear();
  }
}

// The programmable decoder (its enable held high) and the decoder subcircuit of starter gates,
// each between two input ports and four output ports on the logic run: the one output the
// inputs count to is high, the others low.
TEST_F(StarterDeck, TheTwoDecodersRaiseTheOutputTheirInputsCountTo) {
  struct Case {
    const char* device;
    const char* model;
    bool enable;
  } cases[] = {
      {"PAL16V8 2-to-4 Decoder", "TPLDmodel", true},
      {"Decoder 2-to-4 (subcircuit)", "TSubcktModel", false},
  };
  for (const Case& k : cases) {
    for (int value = 0; value < 4; ++value) {
      SCOPED_TRACE(std::string(k.device) + " counting " + std::to_string(value));
      Circuit c;
      c.doc.SetDigitalMode();
      CPart* decoder = c.Place(k.device, "U1");
      ASSERT_NE(decoder, nullptr);
      auto* model = dynamic_cast<CDigitalModel*>(decoder->GetBehavior());
      ASSERT_NE(model, nullptr);
      EXPECT_EQ(model->GetModelClassName(), k.model);
      auto* a = dynamic_cast<TInPort*>(c.Place("Input", "A"));
      auto* b = dynamic_cast<TInPort*>(c.Place("Input", "B"));
      ASSERT_TRUE(a && b);
      // The symbol's pins: A, B (and EN) down the left, Y0 to Y3 down the right.
      c.Join(a, 0, decoder, 0);
      c.Join(b, 0, decoder, 1);
      int firstOutput = 2;
      if (k.enable) {
        CPart* high = c.Place("VCC", "VCC1");
        ASSERT_NE(high, nullptr);
        c.Join(high, 0, decoder, 2);
        firstOutput = 3;
      }
      std::vector<TOutPort*> outs;
      for (int y = 0; y < 4; ++y) {
        auto* out = dynamic_cast<TOutPort*>(c.Place("Output_Port", "Y" + std::to_string(y)));
        ASSERT_NE(out, nullptr);
        c.Join(decoder, firstOutput + y, out, 0);
        outs.push_back(out);
      }
      c.Wire();
      c.doc.ResetDigitalSimulation(0);
      for (const auto& [port, bit] : {std::pair{a, value & 1}, std::pair{b, value >> 1}}) {
        port->Model()->portValue = bit;
        port->Model()->SetPinsFromValue(bit);
      }
      c.doc.m_bDigitalStateDirty = 1;
      c.doc.UpdateDigitalState();
      for (int step = 0; step < 3; ++step) c.doc.AdvanceTime();
      std::vector<std::int64_t> read, expected(4, 0);
      expected[static_cast<std::size_t>(value)] = 1;
      for (TOutPort* out : outs) read.push_back(out->Model()->readValue);
      EXPECT_EQ(read, expected);
      EXPECT_TRUE(platform::testing::Messages().messages.empty())
          << platform::testing::Messages().Texts().front();
      platform::testing::Messages().Clear();
    }
  }
}

TEST_F(StarterDeck, TheAcSourcesGiveTheirStoredMagnitudes) {
  struct Case {
    const char* device;
    bool current;
  } cases[] = {{"AC_Voltage_Source", false}, {"AC_Current_Source", true}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.device);
    // 1 V, and 1 mA into 1 kOhm, as stored.
    Circuit c;
    SourceIntoLoad(c, k.device, k.current);
    const AnalysisStream a = c.Run(".ac lin 1 1k 1k", XS_KIND_AC);
    ASSERT_FALSE(a.points.empty()) << c.Body();
    EXPECT_NEAR(std::abs(a.points.back().complex.at("out")), 1.0, 1e-6) << c.Body();
  }
}

TEST_F(StarterDeck, ThePwlSourcesPassTheirStoredMidpoint) {
  struct Case {
    const char* device;
    bool current;
  } cases[] = {{"PWL_Voltage_Source", false}, {"PWL_Current_Source", true}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.device);
    // Stored corners 0 at 0 and 1 (V or mA) at 1 ms: half way at 0.5 ms across 1 kOhm.
    Circuit c;
    SourceIntoLoad(c, k.device, k.current);
    const AnalysisStream a = c.Run(".tran 10u 1m", XS_KIND_TRANSIENT);
    ASSERT_FALSE(a.points.empty()) << c.Body();
    EXPECT_NEAR(xspice::testing::ValueAt(a, "out", 0.5e-3), 0.5, 0.005) << c.Body();
    EXPECT_NEAR(xspice::testing::ValueAt(a, "out", 0.9e-3), 0.9, 0.005) << c.Body();
  }
}

// The non-linear sources into 1 kOhm: their stored expressions (1 V, 1 mA) and expressions
// over the voltage of a node "c" held at 1.5 V, as a user types them.
TEST_F(StarterDeck, TheNonLinearSourcesFollowTheirExpressions) {
  struct Case {
    const char* device;
    const char* param;
    const char* expression;  // empty: as stored
    double out;
  } cases[] = {{"arbitrary_voltage_source", "v", "", 1},
               {"arbitrary_voltage_source", "v", "v=2*V(c)", 3},
               {"arbitrary_current_source", "i", "", 1},
               {"arbitrary_current_source", "i", "i=V(c)*1m", 1.5}};
  for (const Case& k : cases) {
    SCOPED_TRACE(std::string(k.device) + " " + k.expression);
    Circuit c;
    const bool current = std::string(k.param) == "i";
    SourceIntoLoad(c, k.device, current);
    CPart* control = Supply(c, "VC", "1.5");
    Circuit::Name(control, 0, "c");
    if (*k.expression) Circuit::Set(c.doc.FindPartByRefName("S1"), k.param, k.expression);
    const std::string body = c.Body();
    const AnalysisStream a = c.Run(".op", XS_KIND_OPERATING_POINT);
    ASSERT_FALSE(a.points.empty()) << body;
    EXPECT_NEAR(a.points.back().real.at("out"), k.out, 1e-9) << body;
  }
}

// A marker names the net its pin touches; markers of one name join their nets: 10 V reaches
// a divider only through two markers named X, and a third names the middle.
TEST_F(StarterDeck, TheMarkersNameTheirNetsAndJoinNetsOfOneName) {
  for (const char* device : {"Marker", "Voltage Probe"}) {
    SCOPED_TRACE(device);
    Circuit c;
    CPart* supply = Supply(c, "VS", "10");
    CPart* from = c.Place(device, "X");
    CPart* to = c.Place(device, "X");
    CPart* mid = c.Place(device, "MID");
    CPart* top = Resistor(c, "R1", "1k");
    CPart* bottom = Resistor(c, "R2", "1k");
    ASSERT_TRUE(from && to && mid);
    EXPECT_TRUE(from->IsNetNameMarker());
    c.Join(supply, 0, from, 0);
    c.Join(to, 0, top, 0);
    c.Join(top, 1, bottom, 0);
    c.Join(mid, 0, bottom, 0);
    c.Ground(bottom, 1);
    const std::string body = c.Body();
    const AnalysisStream a = c.Run(".op", XS_KIND_OPERATING_POINT);
    ASSERT_FALSE(a.points.empty()) << body;
    EXPECT_NEAR(a.points.back().real.at("x"), 10, 1e-9) << body;
    EXPECT_NEAR(a.points.back().real.at("mid"), 5, 1e-9) << body;
  }
}

// The switch between a 1 V source and 1 kOhm; its resistance from the divider.
TEST_F(StarterDeck, TheSwitchesGiveTheirOnAndOffResistancesEitherSideOfTheirThresholds) {
  struct Case {
    const char* device;
    const char* control;  // control voltage (V) or current (A) through the controlling source
    double ohms;          // as stored: 1 Ohm on, 1 MOhm off; thresholds 2.5 V and 1 mA
  } cases[] = {{"Switch_open", "5", 1},
               {"Switch_open", "1", 1e6},
               {"switch_current_controlled", "2m", 1},
               {"switch_current_controlled", "0.5m", 1e6}};
  for (const Case& k : cases) {
    SCOPED_TRACE(std::string(k.device) + " at " + k.control);
    Circuit c;
    CPart* sw = c.Place(k.device, "X1");
    CPart* supply = Supply(c, "VS", "1");
    CPart* load = Resistor(c, "RL", "1k");
    c.Join(supply, 0, sw, 0);
    c.Join(sw, 1, load, 0);
    c.Ground(load, 1);
    Circuit::Name(load, 0, "out");
    CBehavior* b = sw->GetBehavior();
    if (std::string(k.device) == "Switch_open") {
      // Across the control source, as the editor names the controlling part.
      Supply(c, "VC", k.control);
      auto* s = dynamic_cast<CSwitchBehavior*>(b);
      ASSERT_NE(s, nullptr);
      s->controller = "VC";
    } else {
      // A current source drives the control current into the + pin of a 0 V source.
      CPart* i = c.Place("Current_Source", "IC");
      Circuit::Set(i, "dc", k.control);
      CPart* sense = Supply(c, "VC", "0");
      c.Join(i, 1, sense, 0);
      c.Ground(i, 0);
      b->SetParamValue("control", "VC");
    }
    const std::string body = c.Body();
    const AnalysisStream a = c.Run(".op", XS_KIND_OPERATING_POINT);
    ASSERT_FALSE(a.points.empty()) << body;
    const double out = a.points.back().real.at("out");
    EXPECT_NEAR(1e3 * (1 / out - 1), k.ohms, k.ohms * 0.01) << body;
  }
}

// The four-pin switches between a 1 V source and 1 kOhm, worked through their own control
// pins: a voltage across C+ and C-, or a current into C+ and out of C-.
TEST_F(StarterDeck, TheFourPinSwitchesFollowTheirControlPins) {
  struct Case {
    const char* device;
    const char* control;  // volts across, or amperes through, the control pins
    double ohms;          // as stored: 1 Ohm on, 1 MOhm off; thresholds 2.5 V and 1 mA
  } cases[] = {{"VCSwitch", "5", 1},
               {"VCSwitch", "1", 1e6},
               {"CCSwitch", "2m", 1},
               {"CCSwitch", "0.5m", 1e6}};
  for (const Case& k : cases) {
    SCOPED_TRACE(std::string(k.device) + " at " + k.control);
    Circuit c;
    CPart* sw = c.Place(k.device, "X1");
    CPart* supply = Supply(c, "VS", "1");
    CPart* load = Resistor(c, "RL", "1k");
    c.Join(supply, 0, sw, 0);
    c.Join(sw, 1, load, 0);
    c.Ground(load, 1);
    Circuit::Name(load, 0, "out");
    if (std::string(k.device) == "VCSwitch") {
      CPart* control = Supply(c, "VC", k.control);
      c.Join(control, 0, sw, 2);
    } else {
      // The source drives its current out of its - pin into C+.
      CPart* i = c.Place("Current_Source", "IC");
      Circuit::Set(i, "dc", k.control);
      c.Ground(i, 0);
      c.Join(i, 1, sw, 2);
    }
    c.Ground(sw, 3);
    const std::string body = c.Body();
    const AnalysisStream a = c.Run(".op", XS_KIND_OPERATING_POINT);
    ASSERT_FALSE(a.points.empty()) << body;
    const double out = a.points.back().real.at("out");
    EXPECT_NEAR(1e3 * (1 / out - 1), k.ohms, k.ohms * 0.01) << body;
  }
}

TEST_F(StarterDeck, TheFuseOpensPastItsThresholdAndHoldsBelowIt) {
  struct Case {
    const char* volts;  // stepped onto the fuse and 1 Ohm: the current in amperes
    bool blown;         // the threshold is 1 A as stored, intact 10 mOhm, broken 1 GOhm
  } cases[] = {{"0.5", false}, {"2", true}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.volts);
    Circuit c;
    CPart* v = c.Place("Pulse_Voltage_Source", "V1");
    Circuit::Set(v, "v2", k.volts);
    Circuit::Set(v, "pw", "1");
    Circuit::Set(v, "period", "2");
    CPart* fuse = c.Place("Fuse", "F1");
    CPart* load = Resistor(c, "RL", "1");
    c.Join(v, 0, fuse, 0);
    c.Join(fuse, 1, load, 0);
    c.Ground(load, 1);
    c.Ground(v, 1);
    Circuit::Name(load, 0, "out");
    const std::string body = c.Body();
    const AnalysisStream a = c.Run(".tran 1u 100u", XS_KIND_TRANSIENT);
    ASSERT_FALSE(a.points.empty()) << body;
    const double volts = std::stod(k.volts);
    const double out = a.points.back().real.at("out");
    if (k.blown)
      EXPECT_NEAR(out, 0, volts * 1e-6) << body;
    else
      EXPECT_NEAR(out, volts / 1.01, volts * 1e-4) << body;
  }
}

TEST_F(StarterDeck, TheMetersReadADivider) {
  for (const char* pair : {"", "2"}) {
    SCOPED_TRACE(pair);
    // 10 V over 1 kOhm and 1 kOhm: 5 V across the lower one, 5 mA through the ammeter.
    Circuit c;
    CPart* supply = Supply(c, "VS", "10");
    CPart* am = c.Place(std::string("Ammeter") + pair, "AM1");
    CPart* vm = c.Place(std::string("Voltmeter") + pair, "VM1");
    CPart* top = Resistor(c, "R1", "1k");
    CPart* bottom = Resistor(c, "R2", "1k");
    c.Join(supply, 0, am, 0);
    c.Join(am, 1, top, 0);
    c.Join(top, 1, bottom, 0);
    c.Ground(bottom, 1);
    c.Join(vm, 0, bottom, 0);
    c.Join(vm, 1, bottom, 1);
    Circuit::Name(vm, 0, "mid");
    const std::string body = c.Body();
    const AnalysisStream a = c.Run(".op", XS_KIND_OPERATING_POINT);
    ASSERT_FALSE(a.points.empty()) << body;
    const auto& at = a.points.back().real;
    EXPECT_NEAR(at.at("mid"), 5.0, 1e-9) << body;
    EXPECT_NE(body.find(vm->GetSpiceName() + " mid "), std::string::npos) << body;
    // The ammeter's zero-volt source's branch current, by its element name.
    std::string branch;
    for (const auto& [name, value] : at)
      if (platform::IEquals(name.substr(0, name.find('#')), am->GetSpiceName())) branch = name;
    ASSERT_FALSE(branch.empty()) << body << [&] {
      std::string names;
      for (const auto& [name, value] : at) names += name + " ";
      return names;
    }();
    EXPECT_NEAR(std::fabs(at.at(branch)), 5e-3, 1e-12) << body;
  }
}

// The oscilloscope reads its two channels and loads nothing: across a divider's halves the
// divider's middle stays at half the supply.
TEST_F(StarterDeck, TheOscilloscopeAcrossADividerLeavesItsMiddleAtHalf) {
  Circuit c;
  CPart* supply = Supply(c, "VS", "10");
  CPart* top = Resistor(c, "R1", "1k");
  CPart* bottom = Resistor(c, "R2", "1k");
  CPart* scope = c.Place("Oscilloscope", "SC1");
  ASSERT_NE(scope, nullptr);
  c.Join(supply, 0, top, 0);
  c.Join(top, 1, bottom, 0);
  c.Ground(bottom, 1);
  c.Join(scope, 0, bottom, 0);
  c.Join(scope, 1, bottom, 1);
  c.Join(scope, 2, top, 0);
  c.Join(scope, 3, bottom, 0);
  Circuit::Name(bottom, 0, "mid");
  const std::string body = c.Body();
  const AnalysisStream a = c.Run(".op", XS_KIND_OPERATING_POINT);
  ASSERT_FALSE(a.points.empty()) << body;
  EXPECT_NEAR(a.points.back().real.at("mid"), 5.0, 1e-9) << body;
}

// The probes read the circuit and add nothing to it: a divider with a voltage probe on its
// middle and a current probe on the lower resistor's top pin gives the lines of the divider
// alone, and it runs.
TEST_F(StarterDeck, TheProbesAddNoLineToTheDeck) {
  std::string bare;
  for (const bool probed : {false, true}) {
    SCOPED_TRACE(probed);
    Circuit c;
    CPart* supply = Supply(c, "VS", "10");
    CPart* top = Resistor(c, "R1", "1k");
    CPart* bottom = Resistor(c, "R2", "1k");
    c.Join(supply, 0, top, 0);
    c.Join(top, 1, bottom, 0);
    c.Ground(bottom, 1);
    if (probed) {
      CPart* vp = c.Place("Probe V", "VP1");
      CPart* ip = c.Place("Probe I", "IP1");
      ASSERT_TRUE(vp && ip);
      EXPECT_TRUE(vp->GetBehavior()->IsProbe());
      c.Join(vp, 0, bottom, 0);
      c.Join(ip, 0, bottom, 0);
    }
    Circuit::Name(bottom, 0, "mid");
    const std::string body = c.Body();
    if (!probed) {
      bare = body;
      continue;
    }
    // The same lines, but for the number an unnamed net gets.
    const auto lines = [](const std::string& text) {
      std::vector<std::string> out;
      std::istringstream in(text);
      for (std::string line; std::getline(in, line);)
        if (!line.empty() && line != "\r") out.push_back(line.substr(0, line.find(' ')));
      return out;
    };
    EXPECT_EQ(lines(body), lines(bare)) << body;
    const AnalysisStream a = c.Run(".op", XS_KIND_OPERATING_POINT);
    ASSERT_FALSE(a.points.empty()) << body;
    EXPECT_NEAR(a.points.back().real.at("mid"), 5.0, 1e-9) << body;
  }
}

// The macro-models as stored: the piecewise-linear function at 0.15 V on its falling segment,
// the continuous-time function's DC and high-frequency gains (s + 2) / (2s + 3), the
// discrete-time function's gain at 1 Hz (9801 / 9091 with a 1 kHz clock), each fed at IN with
// Gnd grounded.
TEST_F(StarterDeck, TheFunctionMacroModelsGiveTheirStoredResponses) {
  // Each by its device's name and by the name the parts panel places it by.
  for (const char* pwlm : {"PWLM", "piecewise linear map"}) {
    SCOPED_TRACE(pwlm);
    Circuit c;
    CPart* f = c.Place(pwlm, "U1");
    CPart* in = Supply(c, "VIN", "0.15");
    c.Join(in, 0, f, 0);
    c.Ground(f, 2);
    Circuit::Name(f, 1, "out");
    const AnalysisStream a = c.Run(".op", XS_KIND_OPERATING_POINT);
    ASSERT_FALSE(a.points.empty()) << c.Body();
    EXPECT_NEAR(a.points.back().real.at("out"), 0.25, 1e-4) << c.Body();
  }
  const auto gain = [](Circuit& c, const char* frequency) {
    const AnalysisStream a =
        c.Run(std::string(".ac lin 1 ") + frequency + " " + frequency, XS_KIND_AC);
    EXPECT_FALSE(a.points.empty()) << c.Body();
    return a.points.empty() ? NAN : std::abs(a.points.back().complex.at("out"));
  };
  for (const char* cffm : {"CFFM", "Continuous Xfer Fn"}) {
    SCOPED_TRACE(cffm);
    Circuit c;
    CPart* f = c.Place(cffm, "U1");
    CPart* in = c.Place("AC_Voltage_Source", "VIN");
    c.Join(in, 0, f, 0);
    c.Ground(in, 1);
    c.Ground(f, 2);
    Circuit::Name(f, 1, "out");
    EXPECT_NEAR(gain(c, "10u"), 2.0 / 3, 2.0 / 3 * 1e-3);
    EXPECT_NEAR(gain(c, "1Meg"), 0.5, 0.5 * 1e-3);
  }
  for (const char* zffm : {"ZFFM", "Discrete Xfer Fn"}) {
    SCOPED_TRACE(zffm);
    Circuit c;
    CPart* f = c.Place(zffm, "U1");
    CPart* in = c.Place("AC_Voltage_Source", "VIN");
    c.Join(in, 0, f, 0);
    c.Ground(in, 1);
    Circuit::Name(f, 1, "out");
    EXPECT_NEAR(gain(c, "1"), 9801.0 / 9091, 9801.0 / 9091 * 2e-3);
  }
}

// The phase-locked loop as stored, fed a 1 V sine of 1.1 kHz: its square wave runs at the
// reference over the last 10 ms of 40 (Gear integration, as the loop needs).
TEST_F(StarterDeck, ThePhaseLockedLoopLocksToAReferenceInItsRange) {
  Circuit c;
  CPart* pll = c.Place("APPL", "U1");
  CPart* in = c.Place("Sine_Voltage_Source", "VIN");
  Circuit::Set(in, "freq", "1.1k");
  c.Join(in, 0, pll, 0);
  c.Ground(in, 1);
  Circuit::Name(pll, 4, "sf");
  const AnalysisStream a = c.Run(".options method=gear\r\n.tran 2u 40m 0 2u", XS_KIND_TRANSIENT);
  ASSERT_FALSE(a.points.empty()) << c.Body();
  std::vector<double> rises;
  for (std::size_t k = 1; k < a.points.size(); ++k) {
    const double before = a.points[k - 1].real.at("sf"), after = a.points[k].real.at("sf");
    if (a.points[k - 1].ref >= 30e-3 && before < 0 && after >= 0)
      rises.push_back(a.points[k - 1].ref +
                      (a.points[k].ref - a.points[k - 1].ref) * -before / (after - before));
  }
  ASSERT_GE(rises.size(), 2u) << c.Body();
  EXPECT_NEAR((rises.size() - 1) / (rises.back() - rises.front()), 1100, 1.1);
}

}  // namespace
}  // namespace skemora
