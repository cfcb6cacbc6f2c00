// Netlist and subcircuit files of circuits drawn in code, read back by ngspice through the
// engine library: node names that need care, subcircuits included, instantiated twice and
// nested, virtual ammeters and probe texts, and nets made by renaming, by net-name markers and
// by rebuilds after edits. Values are worked by hand.
//
// Mixed digital and analog nets are left out: no step of the net rebuild makes the A/D or D/A
// bridge yet, so the deck writes no bridge lines.
#include <gtest/gtest.h>

#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "DeckDoubles.h"
#include "EngineDecks.h"
#include "platform/Files.h"
#include "platform/TestSupport.h"
#include "platform/Text.h"
#include "skemora/BehaviorFactory.h"
#include "skemora/CBehavior.h"
#include "skemora/CCktDoc.h"
#include "skemora/CExtPin.h"
#include "skemora/CIntPin.h"
#include "skemora/CPart.h"
#include "skemora/CSegment.h"
#include "skemora/CSourceBehavior.h"
#include "skemora/CVertex.h"
#include "skemora/CWire.h"
#include "skemora/DeviceTypes.h"
#include "skemora/PrimitiveDevices.h"
#include "skemora/connectivity/NetlistDialogs.h"
#include "skemora/testing/DrawnParts.h"

namespace skemora {
namespace {

using namespace enginedeck;
using decktest::PortMarker;
using decktest::SavePath;
using platform::testing::Messages;

// A marker that names its net; markers of one name join their nets.
class NetNameMarker : public CBehavior {
 public:
  CElementInList* Clone() const override { return new NetNameMarker(*this); }
  bool IsMarker() const override { return true; }
  bool IsNetMarker() const override { return true; }
  bool IsOrdinaryDevice() const override { return false; }
};

// A part that instantiates a subcircuit of the given name by its pins.
class SubcircuitInstance : public CBehavior {
 public:
  explicit SubcircuitInstance(std::string name) : name_(std::move(name)) {}
  CElementInList* Clone() const override { return new SubcircuitInstance(*this); }
  int GetModelClass() const override { return 3; }
  std::string WriteDeviceParams(int, bool, bool) override { return " " + name_; }

 private:
  std::string name_;
};

// A circuit drawn as an editor leaves it: symbols in the table, parts on them with a vertex at
// every pin, segments between pins.
struct NetlistDrawn {
  NetlistDrawn() {
    testing::AddSymbol(doc, "ONE", {"1"});
    testing::AddSymbol(doc, "TWO", {"1", "2"});
    testing::AddSymbol(doc, "FOUR", {"1", "2", "3", "4"});
  }

  CPart* Place(const std::string& name, CBehavior* behavior, int pinCount) {
    static const char* const kSymbols[] = {"", "ONE", "TWO", "", "FOUR"};
    static const std::vector<std::string> kPins[] = {
        {}, {"1"}, {"1", "2"}, {}, {"1", "2", "3", "4"}};
    auto* part = new CPart(&doc);
    part->SetRefName(name);
    part->SetUniqueName(name);
    part->m_refroot = name.substr(0, 1);
    part->m_symbolname = kSymbols[pinCount];
    part->position = CPoint{next_ += 384, 0};
    behavior->title = name;
    behavior->refname = name;
    testing::PlacePart(doc, part, behavior, kPins[pinCount]);
    // Analog pins, as the parts database classes them.
    behavior->SetDefaultPinClasses();
    part->AttachPinVertices(&doc);
    return part;
  }

  // A part with a behaviour of the device type as the parts database makes it.
  CPart* Part(const std::string& name, const std::string& type, int pinCount) {
    const int code = DeviceTypeOfName(type);
    CBehavior* behavior = CreateBehaviorByType(code, "");
    EXPECT_NE(behavior, nullptr) << type;
    behavior->deviceType = code;
    behavior->RebuildValues();
    return Place(name, behavior, pinCount);
  }

  CPart* Source(const std::string& name, const std::string& dc) {
    CPart* part = Part(name, "VSOURCE", 2);
    auto* source = dynamic_cast<CSourceBehavior*>(part->GetBehavior());
    source->SetParamByName("dc", dc);
    source->SetParamByName("V", dc);
    return part;
  }

  CPart* Resistor(const std::string& name, const std::string& value) {
    CPart* part = Part(name, "RESISTOR", 2);
    SetValue(part->GetBehavior(), 1, value);
    return part;
  }

  CPart* Ground() { return Part("GND" + std::to_string(++grounds_), "GROUND", 1); }

  CSegment* Join(CPart* p, int a, CPart* q, int b) {
    CSegment* s = nullptr;
    doc.CreateSegment(s, p->GetExtPin(a)->GetVertex(), q->GetExtPin(b)->GetVertex(), false, -1);
    // As the editor marks the wiring after a drawing edit.
    doc.m_bWiresDirty = 1;
    return s;
  }

  void Grounded(CPart* p, int a) { Join(p, a, Ground(), 0); }

  // The net on pin a of the part takes the name.
  static void Name(CPart* p, int a, const std::string& name) {
    CIntPin* pin = p->GetIntPin(a);
    pin->nodeName = name;
    pin->explicitName = 1;
  }

  // A marker of the behaviour on pin a of the part.
  CPart* MarkerAt(const std::string& name, CBehavior* behavior, CPart* p, int a) {
    CPart* marker = Place(name, behavior, 1);
    Join(marker, 0, p, a);
    return marker;
  }

  CCktDoc doc;

 private:
  std::int32_t next_ = 0;
  int grounds_ = 0;
};

std::string ReadBack(const std::string& path) {
  std::string text;
  EXPECT_TRUE(platform::ReadWholeFile(path, text)) << path;
  return text;
}

// The deck run with deep data (node names with dots are kept) and the operating point read.
std::map<std::string, double> OperatingPoint(const std::string& body) {
  const std::string deck = "netlist read back\r\n" + body + "\r\n.op\r\n.end\r\n";
  xspice::Recorder recorder;
  ipc_run_simulation(0, 1, 0, deck.c_str());
  const xspice::testing::Stream stream = xspice::testing::ParseRecording(recorder.Text());
  ipc_stop();
  EXPECT_TRUE(stream.errors.empty()) << stream.errors.front() << "\n" << deck;
  for (const AnalysisStream& a : stream.analyses)
    if (a.kind == XS_KIND_OPERATING_POINT && !a.points.empty()) return a.points.back().real;
  ADD_FAILURE() << "no operating point for\n" << deck << "\n" << recorder.Text();
  return {};
}

void ExpectVolts(const std::map<std::string, double>& op, const std::string& node, double volts,
                 const std::string& deck) {
  ASSERT_TRUE(op.count(node)) << node << " missing from the results of\n" << deck;
  EXPECT_NEAR(op.at(node), volts, 1e-6 + std::abs(volts) * 1e-4) << node << "\n" << deck;
}

// A probe with the flags named, its pin on the vertex of pin a of the part.
CPart* ProbeAt(NetlistDrawn& c, const std::string& name, CPart* p, int a,
               std::initializer_list<const char*> flags) {
  CBehavior* behavior = CreateBehaviorByType(98, "");
  behavior->RebuildValues();
  CPart* probe = c.Place(name, behavior, 1);
  CVertex* at = p->GetExtPin(a)->GetVertex();
  at->ConnectPartPin(probe, 0, 0, false);
  probe->GetExtPin(0)->AttachVertex(at, false);
  for (const char* flag :
       {"IsVoltmeter", "IsAmmeter", "IsWattmeter", "ApplyMag", "ApplyDb", "ApplyPhdeg", "ApplyPh"})
    probe->SetParamValue(flag, "f");
  for (const char* flag : flags) probe->SetParamValue(flag, "t");
  return probe;
}

// The vector of a probe text that names a current: "i(x)" is the branch of source x,
// "-i(x)" its negation.
double CurrentOf(const std::map<std::string, double>& op, const std::string& text,
                 const std::string& deck) {
  const bool minus = text.starts_with("-");
  std::string name = minus ? text.substr(1) : text;
  EXPECT_TRUE(name.starts_with("i(") && name.ends_with(")")) << text;
  name = platform::AsciiLower(name.substr(2, name.size() - 3));
  EXPECT_TRUE(op.count(name)) << name << " missing from the results of\n" << deck;
  const double value = op.count(name) ? op.at(name) : 0.0;
  return minus ? -value : value;
}

// ---- node names ----------------------------------------------------------------------------

// 12 V at "Supply In" down a chain: R1 1k to "n.1", R2 1k to "OUT"; R3 1k from "out" (the same
// net, named in the other case at a pin no segment joins) to "5"; from "5" R4 1k to a pin
// named "0" (ground by its name alone) and R5 1k to a long name, R6 1k to "gnd" (an ordinary
// net) and R7 1k to the ground part. At "5": R4 || (R5 + R6 + R7) = 750 Ohm, so 3.2 mA flows
// from the supply, and 0.8 mA down R5..R7.
TEST(NetlistFile, NodeNamesThatNeedCareReachNgspiceAsTheNetsTheyName) {
  const std::string longName(120, 'q');
  NetlistDrawn c;
  CPart* v = c.Source("V1", "12");
  CPart* r1 = c.Resistor("R1", "1k");
  CPart* r2 = c.Resistor("R2", "1k");
  CPart* r3 = c.Resistor("R3", "1k");
  CPart* r4 = c.Resistor("R4", "1k");
  CPart* r5 = c.Resistor("R5", "1k");
  CPart* r6 = c.Resistor("R6", "1k");
  CPart* r7 = c.Resistor("R7", "1k");
  c.Join(v, 0, r1, 0);
  c.Join(r1, 1, r2, 0);
  c.Join(r3, 1, r4, 0);
  c.Join(r3, 1, r5, 0);
  c.Join(r5, 1, r6, 0);
  c.Join(r6, 1, r7, 0);
  c.Grounded(r7, 1);
  c.Grounded(v, 1);
  NetlistDrawn::Name(v, 0, "Supply In");
  NetlistDrawn::Name(r1, 1, "n.1");
  NetlistDrawn::Name(r2, 1, "OUT");
  NetlistDrawn::Name(r3, 0, "out");
  NetlistDrawn::Name(r3, 1, "5");
  NetlistDrawn::Name(r4, 1, "0");
  NetlistDrawn::Name(r5, 1, longName);
  NetlistDrawn::Name(r6, 1, "gnd");
  CPart* meter = ProbeAt(c, "P1", v, 0, {"IsVoltmeter"});

  const std::string path = platform::testing::TempDir() + "/names.cir";
  ASSERT_TRUE(c.doc.SaveDeckFile(path, 0));
  const std::string file = ReadBack(path);
  EXPECT_EQ(file, c.doc.GetDeckBody(true, false, 0, true, false));
  const std::map<std::string, double> op = OperatingPoint(file);
  // A name with a blank is written with an underscore, one token for ngspice.
  ExpectVolts(op, "supply_in", 12.0, file);
  EXPECT_EQ(c.doc.GetProbeText(*meter), "v(Supply_In)");
  // "n.1" stays as written (control lines may name it so); ngspice names its vector as a node
  // "1" of an instance "n", and the engine library, the circuit holding no instance "n", sends
  // it under the net's name.
  ExpectVolts(op, "n.1", 8.8, file);
  EXPECT_EQ(op.count("n:1"), 0u) << file;
  ExpectVolts(op, "out", 5.6, file);
  ExpectVolts(op, "5", 2.4, file);
  ExpectVolts(op, longName, 1.6, file);
  ExpectVolts(op, "gnd", 0.8, file);
  EXPECT_NEAR(op.at("v1"), -3.2e-3, 1e-9) << file;
  EXPECT_EQ(op.count("0"), 0u) << file;
  EXPECT_TRUE(Messages().messages.empty()) << Messages().Texts().front();
}

// Names ngspice would read as syntax: "=" makes a parameter, a comma or semicolon ends the
// field, quotes and braces begin expressions. 6 V down R1 1k, R2 2k, R3 3k: 5 V at the second
// node, 3 V at the third; E1 (2 x R3) drives 1k and 2k at a fourth with 6 V, 9 mA, which its
// virtual ammeter carries.
TEST(NetlistFile, NamesNgspiceWouldReadAsSyntaxAreWrittenAsPlainNodes) {
  NetlistDrawn c;
  CPart* v = c.Source("V1", "6");
  CPart* r1 = c.Resistor("R1", "1k");
  CPart* r2 = c.Resistor("R2", "2k");
  CPart* r3 = c.Resistor("R3", "3k");
  CPart* e = c.Part("E1", "VCVS", 2);
  SetValue(e->GetBehavior(), 1, "2");
  static_cast<CVoltageControlledSource*>(e->GetBehavior())->gainValue.SetText("2");
  static_cast<CVoltageControlledSource*>(e->GetBehavior())->controller = "R3";
  CPart* l1 = c.Resistor("RL1", "1k");
  CPart* l2 = c.Resistor("RL2", "2k");
  c.Join(v, 0, r1, 0);
  c.Join(r1, 1, r2, 0);
  c.Join(r2, 1, r3, 0);
  c.Join(e, 0, l1, 0);
  c.Join(e, 0, l2, 0);
  for (CPart* p : {v, r3, e, l1, l2}) c.Grounded(p, 1);
  NetlistDrawn::Name(v, 0, "set=1");
  NetlistDrawn::Name(r1, 1, "x,y;z");
  NetlistDrawn::Name(r2, 1, "{q}'\"");
  NetlistDrawn::Name(e, 0, "e=(1, 2)");
  CPart* meter = ProbeAt(c, "P1", r2, 1, {"IsVoltmeter"});
  CPart* current = ProbeAt(c, "P2", e, 0, {"IsAmmeter"});
  (void)current;

  const std::string path = platform::testing::TempDir() + "/syntax.cir";
  ASSERT_TRUE(c.doc.SaveDeckFile(path, 0));
  const std::map<std::string, double> op = OperatingPoint(ReadBack(path));
  const std::string body = c.doc.GetDeckBody(true, true, 0, true, false);
  const std::map<std::string, double> measured = OperatingPoint(body);
  for (const auto* results : {&op, &measured}) {
    ExpectVolts(*results, "set_1", 6.0, body);
    ExpectVolts(*results, "x_y_z", 5.0, body);
    ExpectVolts(*results, "_q___", 3.0, body);
    ExpectVolts(*results, "e__1__2_", 6.0, body);
  }
  EXPECT_EQ(c.doc.GetProbeText(*meter), "v(_q___)");
  EXPECT_NEAR(CurrentOf(measured, c.doc.GetProbeText(*current), body), 9e-3, 1e-7);
  std::string ammeter;
  for (std::size_t k = 0; k < c.doc.m_branchRefNames.size(); ++k)
    if (c.doc.m_branchRefNames[k] == "E1" && c.doc.m_branchPinNames[k] == "1")
      ammeter = c.doc.m_branchAmmeters[k];
  EXPECT_NEAR(CurrentOf(measured, "i(" + ammeter + ")", body), 9e-3, 1e-7) << ammeter;
  EXPECT_TRUE(Messages().messages.empty()) << Messages().Texts().front();
}

// ---- subcircuit files -------------------------------------------------------------------

// "stage": R1 1k from port "port a" to port "b", R2 2k from "b" to ground.
void Stage(NetlistDrawn& c) {
  CPart* r1 = c.Resistor("R1", "1k");
  CPart* r2 = c.Resistor("R2", "2k");
  c.Join(r1, 1, r2, 0);
  c.Grounded(r2, 1);
  NetlistDrawn::Name(r1, 0, "port a");
  NetlistDrawn::Name(r1, 1, "b");
  c.MarkerAt("PA", new PortMarker, r1, 0);
  c.MarkerAt("PB", new PortMarker, r1, 1);
}

// "chain": two stages in a row from port "in" to port "out" through "mid".
void Chain(NetlistDrawn& c) {
  CPart* u1 = c.Place("XU1", new SubcircuitInstance("stage"), 2);
  CPart* u2 = c.Place("XU2", new SubcircuitInstance("stage"), 2);
  c.Join(u1, 1, u2, 0);
  NetlistDrawn::Name(u1, 0, "in");
  NetlistDrawn::Name(u1, 1, "mid");
  NetlistDrawn::Name(u2, 1, "out");
  c.MarkerAt("PIN", new PortMarker, u1, 0);
  c.MarkerAt("POUT", new PortMarker, u2, 1);
}

std::string SubcircuitFile(void (*draw)(NetlistDrawn&), const std::string& name) {
  NetlistDrawn c;
  draw(c);
  c.doc.m_subcircuitName = name;
  const std::string path = platform::testing::TempDir() + "/" + name + ".net";
  SavePath dialogs(path);
  EXPECT_TRUE(c.doc.SaveSubcircuitFile(0));
  return path;
}

// 9 V at "src" feeds two chains: X1 unloaded, X2 loaded with 3k. Unloaded: "mid" sees
// 2k || 3k = 1.2k, so 9 x 1.2 / 2.2 = 4.909 V, and the output two thirds of that. Loaded: the
// output sees 2k || 3k = 1.2k, "mid" 2k || 2.2k = 1.0476k, so 4.605 V and 2.512 V out.
TEST(SubcircuitFile, ANestedSubcircuitIncludedTwiceGivesTheFlatCircuitsValues) {
  const std::string stage = SubcircuitFile(Stage, "stage");
  const std::string chain = SubcircuitFile(Chain, "chain");
  const std::string chainText = ReadBack(chain);
  EXPECT_NE(chainText.find(".Subckt chain in out \r\n"), std::string::npos) << chainText;
  EXPECT_NE(chainText.find("XU1 in  mid  stage"), std::string::npos) << chainText;
  EXPECT_NE(ReadBack(stage).find(".Subckt stage port_a b \r\n"), std::string::npos)
      << ReadBack(stage);

  NetlistDrawn top;
  CPart* v = top.Source("V1", "9");
  CPart* x1 = top.Place("X1", new SubcircuitInstance("chain"), 2);
  CPart* x2 = top.Place("X2", new SubcircuitInstance("chain"), 2);
  CPart* rl = top.Resistor("RL", "3k");
  top.Join(v, 0, x1, 0);
  top.Join(v, 0, x2, 0);
  top.Join(x2, 1, rl, 0);
  top.Grounded(rl, 1);
  top.Grounded(v, 1);
  NetlistDrawn::Name(v, 0, "src");
  NetlistDrawn::Name(x1, 1, "o1");
  NetlistDrawn::Name(x2, 1, "o2");
  const std::string body = ".include \"" + stage + "\"\r\n.include \"" + chain + "\"" +
                           top.doc.GetDeckBody(true, false, 0, true, false);
  const std::map<std::string, double> op = OperatingPoint(body);

  // The same resistors drawn flat.
  NetlistDrawn flat;
  CPart* fv = flat.Source("V1", "9");
  const auto stageAt = [&](CPart* from, int pin, const std::string& n) {
    CPart* a = flat.Resistor("R1" + n, "1k");
    CPart* b = flat.Resistor("R2" + n, "2k");
    flat.Join(from, pin, a, 0);
    flat.Join(a, 1, b, 0);
    flat.Grounded(b, 1);
    return a;
  };
  CPart* a1 = stageAt(fv, 0, "a");
  CPart* b1 = stageAt(a1, 1, "b");
  CPart* a2 = stageAt(fv, 0, "c");
  CPart* b2 = stageAt(a2, 1, "d");
  CPart* frl = flat.Resistor("RL", "3k");
  flat.Join(b2, 1, frl, 0);
  flat.Grounded(frl, 1);
  flat.Grounded(fv, 1);
  NetlistDrawn::Name(fv, 0, "src");
  NetlistDrawn::Name(a1, 1, "mid1");
  NetlistDrawn::Name(b1, 1, "o1");
  NetlistDrawn::Name(a2, 1, "mid2");
  NetlistDrawn::Name(b2, 1, "o2");
  const std::map<std::string, double> ref =
      OperatingPoint(flat.doc.GetDeckBody(true, false, 0, true, false));

  ExpectVolts(op, "o1", 9.0 * 1.2 / 2.2 * 2.0 / 3.0, body);
  ExpectVolts(op, "o2", 9.0 * (2.0 * 2.2 / 4.2) / (1.0 + 2.0 * 2.2 / 4.2) * 1.2 / 2.2, body);
  // The instances are XX1 and XX2 (a reference name of X and a digit takes a second X).
  ExpectVolts(op, "xx1:mid", 9.0 * 1.2 / 2.2, body);
  ExpectVolts(op, "o1", ref.at("o1"), body);
  ExpectVolts(op, "o2", ref.at("o2"), body);
  ExpectVolts(op, "xx1:mid", ref.at("mid1"), body);
  ExpectVolts(op, "xx2:mid", ref.at("mid2"), body);
  EXPECT_NEAR(op.at("v1"), ref.at("v1"), 1e-9) << body;
  EXPECT_TRUE(Messages().messages.empty()) << Messages().Texts().front();
}

// ---- virtual ammeters and probe texts ------------------------------------------------------

// 10 V at "vdd" through RD1 and RD2 (1k each) into the drain of M1 at "d"; 3 V at the gate.
// Id = kp/2 (Vgs - vto)^2 = 2 mA with W/L 1, so "d" sits at 10 - 2 mA x 500 Ohm = 9 V. Every
// MOSFET pin on a net of three pins or more gets an ammeter: 2 mA into the drain, out of the
// source, none at the bulk. E1 (3 x "d") drives two loads of 1k and 3k at "e": 36 mA.
TEST(VirtualAmmeters, CurrentsOfTheAmmetersAndProbeTextsAreTheCircuitsCurrents) {
  NetlistDrawn c;
  CPart* vdd = c.Source("VDD", "10");
  CPart* rd1 = c.Resistor("RD1", "1k");
  CPart* rd2 = c.Resistor("RD2", "1k");
  CPart* vg = c.Source("VG", "3");
  CPart* m = c.Part("M1", "MOSFET", 4);
  m->GetBehavior()->SetProcessModel(
      ProcessModel(c.doc, "nmos1", "NMOS", 5, {{"vto", "1"}, {"kp", "1e-3"}}));
  SetValue(m->GetBehavior(), 1, "10u");
  SetValue(m->GetBehavior(), 2, "10u");
  c.Join(vdd, 0, rd1, 0);
  c.Join(vdd, 0, rd2, 0);
  c.Join(rd1, 1, m, 0);
  c.Join(rd2, 1, m, 0);
  c.Join(vg, 0, m, 1);
  c.Grounded(m, 2);
  c.Grounded(m, 3);
  c.Grounded(vdd, 1);
  c.Grounded(vg, 1);
  CPart* e = c.Part("E1", "VCVS", 2);
  SetValue(e->GetBehavior(), 1, "3");
  auto* vcvs = static_cast<CVoltageControlledSource*>(e->GetBehavior());
  vcvs->gainValue.SetText("3");
  vcvs->posNode = "d";
  vcvs->negNode = "0";
  CPart* l1 = c.Resistor("RL1", "1k");
  CPart* l2 = c.Resistor("RL2", "3k");
  c.Join(e, 0, l1, 0);
  c.Join(e, 0, l2, 0);
  c.Grounded(e, 1);
  c.Grounded(l1, 1);
  c.Grounded(l2, 1);
  NetlistDrawn::Name(vdd, 0, "vdd");
  NetlistDrawn::Name(m, 0, "d");
  NetlistDrawn::Name(m, 1, "g");
  NetlistDrawn::Name(e, 0, "e");
  CPart* atDrain = ProbeAt(c, "P1", m, 0, {"IsAmmeter"});
  CPart* atSource = ProbeAt(c, "P2", m, 2, {"IsAmmeter"});
  CPart* atBulk = ProbeAt(c, "P3", m, 3, {"IsAmmeter"});
  CPart* atE = ProbeAt(c, "P4", e, 0, {"IsAmmeter"});
  // A marker with a flag given on "e".
  CPart* marker = c.MarkerAt("MK1", CreateBehaviorByType(43, ""), e, 0);
  marker->SetParamValue("isprobe", "T");

  const std::string body = c.doc.GetDeckBody(true, true, 0, true, false);
  const std::map<std::string, double> op = OperatingPoint(body);
  ExpectVolts(op, "d", 9.0, body);
  ExpectVolts(op, "e", 27.0, body);
  const std::string drain = c.doc.GetProbeText(*atDrain);
  const std::string source = c.doc.GetProbeText(*atSource);
  const std::string bulk = c.doc.GetProbeText(*atBulk);
  ASSERT_FALSE(drain.empty()) << body;
  ASSERT_FALSE(source.empty()) << body;
  ASSERT_FALSE(bulk.empty()) << body;
  // The ammeter source runs from its own node (the device pin) to the net: its branch current
  // is the current out of the device's pin into the net.
  EXPECT_NEAR(CurrentOf(op, drain, body), -2e-3, 1e-7) << drain;
  EXPECT_NEAR(CurrentOf(op, source, body), 2e-3, 1e-7) << source;
  EXPECT_NEAR(CurrentOf(op, bulk, body), 0.0, 1e-9) << bulk;
  // E1 has two pin records: its own branch, negated, is what it delivers.
  EXPECT_NEAR(CurrentOf(op, c.doc.GetProbeText(*atE), body), 36e-3, 1e-6)
      << c.doc.GetProbeText(*atE);

  // The branch-current lists name the ammeter that carries each pin's current.
  std::map<std::string, std::string> ammeterOf;
  for (std::size_t k = 0; k < c.doc.m_branchRefNames.size(); ++k)
    ammeterOf[c.doc.m_branchRefNames[k] + "." + c.doc.m_branchPinNames[k]] =
        c.doc.m_branchAmmeters[k];
  for (const auto& [pin, current] : std::vector<std::pair<std::string, double>>{
           {"M1.1", -2e-3}, {"M1.3", 2e-3}, {"E1.1", 36e-3}}) {
    ASSERT_TRUE(ammeterOf.count(pin)) << pin << "\n" << body;
    EXPECT_NEAR(CurrentOf(op, "i(" + ammeterOf[pin] + ")", body), current, 1e-6) << pin;
  }
  EXPECT_TRUE(Messages().messages.empty()) << Messages().Texts().front();
}

// V1 10 V at "in" over R1 1k and R2 1k; E1 (3 x the nodes of R2) drives 1k and 3k at "e" with
// 15 V: 20 mA out of its first pin, which its virtual ammeter carries.
TEST(VirtualAmmeters, ACircuitReadBackFromItsTextGetsTheAmmetersOfTheCircuitDrawn) {
  NetlistDrawn c;
  CPart* v = c.Source("V1", "10");
  CPart* r1 = c.Resistor("R1", "1k");
  CPart* r2 = c.Resistor("R2", "1k");
  CPart* e = c.Part("E1", "VCVS", 2);
  SetValue(e->GetBehavior(), 1, "3");
  static_cast<CVoltageControlledSource*>(e->GetBehavior())->gainValue.SetText("3");
  static_cast<CVoltageControlledSource*>(e->GetBehavior())->controller = "R2";
  CPart* l1 = c.Resistor("RL1", "1k");
  CPart* l2 = c.Resistor("RL2", "3k");
  c.Join(v, 0, r1, 0);
  c.Join(r1, 1, r2, 0);
  c.Join(e, 0, l1, 0);
  c.Join(e, 0, l2, 0);
  for (CPart* p : {v, r2, e, l1, l2}) c.Grounded(p, 1);
  NetlistDrawn::Name(v, 0, "in");
  NetlistDrawn::Name(r1, 1, "mid");
  NetlistDrawn::Name(e, 0, "e");
  ASSERT_TRUE(c.doc.GenWireList(0, 1, 0));
  const std::string drawn = c.doc.GetDeckBody(true, true, 0, true, false);

  const std::string text = c.doc.WriteCircuitText();
  CCktDoc back;
  back.BuildFromText(text);
  ASSERT_TRUE(back.GenWireList(0, 1, 0)) << text;
  const std::string body = back.GetDeckBody(true, true, 0, true, false);
  EXPECT_EQ(body, drawn);
  const std::map<std::string, double> op = OperatingPoint(body);
  ExpectVolts(op, "e", 15.0, body);
  std::string ammeter;
  for (std::size_t k = 0; k < back.m_branchRefNames.size(); ++k)
    if (back.m_branchRefNames[k] == "E1" && back.m_branchPinNames[k] == "1")
      ammeter = back.m_branchAmmeters[k];
  ASSERT_FALSE(ammeter.empty()) << body;
  EXPECT_NEAR(CurrentOf(op, "i(" + ammeter + ")", body), 20e-3, 1e-7);
  EXPECT_TRUE(Messages().messages.empty()) << Messages().Texts().front();
}

// ---- nets made by edits ------------------------------------------------------------------

// V1 5 V at "in", R1 1k to "tap", R2 4k to ground: "tap" at 4 V.
struct Divider {
  NetlistDrawn c;
  CPart* v = c.Source("V1", "5");
  CPart* r1 = c.Resistor("R1", "1k");
  CPart* r2 = c.Resistor("R2", "4k");
  CPart* ground = c.Ground();
  void Outer() {
    c.Join(v, 0, r1, 0);
    c.Join(r2, 1, ground, 0);
    c.Join(v, 1, ground, 0);
    NetlistDrawn::Name(v, 0, "in");
  }
  std::string Body() { return c.doc.GetDeckBody(true, false, 0, true, false); }
};

std::string DrawnFromTheStart() {
  Divider d;
  d.Outer();
  d.c.Join(d.r1, 1, d.r2, 0);
  NetlistDrawn::Name(d.r1, 1, "tap");
  return d.Body();
}

TEST(NetsByEdits, ARenamedWireAMarkerAndARebuildAfterEditsGiveTheDeckOfTheCircuitDrawnSo) {
  const std::string expected = DrawnFromTheStart();
  ExpectVolts(OperatingPoint(expected), "tap", 4.0, expected);

  {
    // The net renamed after the rebuild, as the rename command does; the next rebuild keeps it.
    Divider d;
    d.Outer();
    d.c.Join(d.r1, 1, d.r2, 0);
    ASSERT_TRUE(d.c.doc.GenWireList(0, 1, 0));
    CWire* net = d.r1->GetIntPin(1)->GetWire();
    ASSERT_NE(net, nullptr);
    net->SetNodeName("tap", true);
    EXPECT_EQ(d.Body(), expected);
    d.c.doc.m_bWiresDirty = 1;
    EXPECT_EQ(d.Body(), expected);
  }
  {
    // Two markers named "tap" join R1 and R2, no segment between them.
    Divider d;
    d.Outer();
    d.c.MarkerAt("tap", new NetNameMarker, d.r1, 1);
    d.c.MarkerAt("tap", new NetNameMarker, d.r2, 0);
    d.c.doc.m_bWiresDirty = 1;
    EXPECT_EQ(d.Body(), expected);
  }
  {
    // R2's lower end on a marker named "0" instead of the ground part: the same ground net.
    Divider d;
    d.c.Join(d.v, 0, d.r1, 0);
    d.c.Join(d.v, 1, d.ground, 0);
    NetlistDrawn::Name(d.v, 0, "in");
    d.c.Join(d.r1, 1, d.r2, 0);
    NetlistDrawn::Name(d.r1, 1, "tap");
    d.c.MarkerAt("0", new NetNameMarker, d.r2, 1);
    EXPECT_EQ(d.Body(), expected);
  }
  {
    // R1 first joined to the grounded end of R2, with "tap" named at R2's free pin; then the
    // segment deleted and R1 joined to "tap". The pin of R1 was on the ground net for a while:
    // it must not pull "tap" to ground.
    Divider d;
    d.Outer();
    CSegment* wrong = d.c.Join(d.r1, 1, d.r2, 1);
    NetlistDrawn::Name(d.r2, 0, "tap");
    NetlistDrawn::Name(d.r1, 1, "mid");
    const std::string before = d.Body();
    EXPECT_NE(before.find("R1 in  0  1k"), std::string::npos) << before;
    d.c.doc.DeleteSegment(wrong, false);
    d.c.Join(d.r1, 1, d.r2, 0);
    EXPECT_EQ(d.Body(), expected);
  }
  EXPECT_TRUE(Messages().messages.empty()) << Messages().Texts().front();
}

// ---- several schematics in one netlist -------------------------------------------------

// 10 V at "in" over R1 1k and R2 1k ("mid" at 5 V), and the library subcircuit "stage" from
// "in" to "so" (6.667 V); V1 thus drives 5 + 3.333 mA. G1 (1 mS on "mid") pulls 5 mA out of
// "out" through 1k: -5 V; E1 (3 x the nodes of R2) gives 15 V at "eo"; F1 (2 x the branch of
// V1, -8.333 mA) gives 1.667 V at "fo" through 100 Ohm.
void Controlled(NetlistDrawn& c) {
  CPart* v = c.Source("V1", "10");
  CPart* r1 = c.Resistor("R1", "1k");
  CPart* r2 = c.Resistor("R2", "1k");
  c.Join(v, 0, r1, 0);
  c.Join(r1, 1, r2, 0);
  c.Grounded(r2, 1);
  c.Grounded(v, 1);
  NetlistDrawn::Name(v, 0, "in");
  NetlistDrawn::Name(r1, 1, "mid");
  CPart* u = c.Place("U1", new SubcircuitInstance("stage"), 2);
  u->m_UseLibrarySubcircuit = 1;
  u->m_modelname = "stage";
  c.Join(v, 0, u, 0);
  NetlistDrawn::Name(u, 1, "so");
  const auto loaded = [&](CPart* source, const std::string& node, const std::string& load) {
    CPart* r = c.Resistor("RL" + node, load);
    c.Join(source, 0, r, 0);
    c.Grounded(r, 1);
    c.Grounded(source, 1);
    NetlistDrawn::Name(source, 0, node);
  };
  const auto gain = [](CPart* part, const std::string& text) {
    SetValue(part->GetBehavior(), 1, text);
    if (auto* v = dynamic_cast<CVoltageControlledSource*>(part->GetBehavior()))
      v->gainValue.SetText(text);
    if (auto* i = dynamic_cast<CCurrentControlledSource*>(part->GetBehavior()))
      i->gainValue.SetText(text);
  };
  CPart* g = c.Part("G1", "VCCS", 2);
  gain(g, "1m");
  static_cast<CVoltageControlledSource*>(g->GetBehavior())->posNode = "mid";
  static_cast<CVoltageControlledSource*>(g->GetBehavior())->negNode = "0";
  loaded(g, "out", "1k");
  CPart* e = c.Part("E1", "VCVS", 2);
  gain(e, "3");
  static_cast<CVoltageControlledSource*>(e->GetBehavior())->controller = "R2";
  loaded(e, "eo", "1k");
  CPart* f = c.Part("F1", "CCCS", 2);
  gain(f, "2");
  static_cast<CCurrentControlledSource*>(f->GetBehavior())->controller = "V1";
  loaded(f, "fo", "100");
}

TEST(SuffixedBodies, TwoSchematicsOfOneCircuitStandApartInOneNetlist) {
  const std::string stage = SubcircuitFile(Stage, "stage");
  NetlistDrawn a, b;
  Controlled(a);
  Controlled(b);
  const std::string body = ".include \"" + stage + "\"" +
                           a.doc.GetDeckBodyUsingSuffix("_a", true, false, 0, true, false) +
                           b.doc.GetDeckBodyUsingSuffix("_b", true, true, 0, true, false);
  const std::map<std::string, double> op = OperatingPoint(body);
  for (const std::string suffix : {"_a", "_b"}) {
    ExpectVolts(op, "mid" + suffix, 5.0, body);
    ExpectVolts(op, "so" + suffix, 20.0 / 3.0, body);
    ExpectVolts(op, "out" + suffix, -5.0, body);
    ExpectVolts(op, "eo" + suffix, 15.0, body);
    ExpectVolts(op, "fo" + suffix, 2.0 * (5e-3 + 10.0 / 3e3) * 100.0, body);
  }
  // The second body measures the pins of the parts the engine reports no current of: the
  // current out of each pin into its net. XU1 draws 3.333 mA from "in" and nothing at "so".
  std::map<std::string, std::string> ammeterOf;
  for (std::size_t k = 0; k < b.doc.m_branchRefNames.size(); ++k)
    ammeterOf[b.doc.m_branchRefNames[k] + "." + b.doc.m_branchPinNames[k]] =
        b.doc.m_branchAmmeters[k];
  for (const auto& [pin, current] : std::vector<std::pair<std::string, double>>{
           {"U1.1", -10.0 / 3e3}, {"U1.2", 0.0}, {"G1.2", 5e-3}, {"E1.2", -15e-3}}) {
    ASSERT_TRUE(ammeterOf.count(pin)) << pin << "\n" << body;
    // The lists keep the name without the suffix; the deck's source carries it.
    EXPECT_NEAR(CurrentOf(op, "i(" + ammeterOf[pin] + "_b)", body), current, 1e-7) << pin;
  }
  // The document's own suffix is back to none.
  EXPECT_EQ(a.doc.GetDeckBody(true, false, 0, true, false).find("_a"), std::string::npos);
  EXPECT_TRUE(Messages().messages.empty()) << Messages().Texts().front();
}

}  // namespace
}  // namespace skemora
