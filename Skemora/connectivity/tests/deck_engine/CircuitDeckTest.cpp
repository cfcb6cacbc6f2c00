// Circuits built in code whose deck bodies, wrapped with a title, one control line and ".end",
// run through the engine library over ngspice.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "DeckDoubles.h"
#include "CircuitBuilder.h"
#include "EngineDecks.h"
#include "platform/Files.h"
#include "platform/TestSupport.h"
#include "skemora/CSourceBehavior.h"
#include "skemora/connectivity/NetlistDialogs.h"
#include "xspice/xspice.h"

namespace skemora {
namespace {

using namespace decktest;
using namespace enginedeck;

// V1 with its default pulse into R1 (1 kOhm) and C1 (1 uF).
struct LowPass : Circuit {
  // These initialisers run after the Circuit base is built and before the constructor body, so the
  // three nets exist by the time Part connects pins to them. Net "0" is SPICE's ground node.
  CWire* ground = Wire("0");
  CWire* in = Wire("in");
  CWire* out = Wire("out");
  LowPass() {
    Part("GND1", Device(kGround, "GND1"), {{"g", "g", ground}});
    auto* v = static_cast<CSourceBehavior*>(Device(kVSource, "V1"));
    v->SelectTransient(CTransient::kPulse);
    Part("V1", v, {{"+", "+", in}, {"-", "-", ground}});
    CBehavior* r = Device(kResistor, "R1");
    // Parameter 1 is the part's main value. With 1u on C1 the time constant is 1k x 1u = 1 ms,
    // which the transient runs below rely on.
    SetValue(r, 1, "1k");
    Part("R1", r, {{"1", "1", in}, {"2", "2", out}});
    CBehavior* c = Device(kCapacitor, "C1");
    SetValue(c, 1, "1u");
    Part("C1", c, {{"1", "1", out}, {"2", "2", ground}});
  }
};

TEST(CircuitDeck, TheRcLowPassChargesToSixtyThreePercentInOneTimeConstant) {
  LowPass c;
  ExpectLowPassAtOneTimeConstant(c.doc.GetDeckBody(true, false, 0, true, false));
  EXPECT_TRUE(platform::testing::Messages().messages.empty());
}

TEST(CircuitDeck, DirtyWiringIsRebuiltBeforeTheBodyIsWritten) {
  LowPass c;
  // The flag is set by hand, with no actual wiring change, so the rebuild has to reproduce the
  // same nets; GetDeckBody itself must clear it.
  c.doc.m_bWiresDirty = 1;
  const std::string body = c.doc.GetDeckBody(true, false, 0, true, false);
  EXPECT_EQ(c.doc.m_bWiresDirty, 0);
  // The rebuilt nets keep the names the pins had.
  ExpectLowPassAtOneTimeConstant(body);
  EXPECT_TRUE(platform::testing::Messages().messages.empty());
}

TEST(CircuitDeck, TheHalfWaveRectifierPassesThePositiveHalvesOnly) {
  Circuit c;
  CWire* ground = c.Wire("0");
  CWire* in = c.Wire("in");
  CWire* out = c.Wire("out");
  c.Part("GND1", Circuit::Device(kGround, "GND1"), {{"g", "g", ground}});
  auto* v = static_cast<CSourceBehavior*>(Circuit::Device(kVSource, "V1"));
  v->SelectTransient(CTransient::kSinusoidal);
  v->SetParamByName("Va", "5");
  v->SetParamByName("Freq", "1k");
  c.Part("V1", v, {{"+", "+", in}, {"-", "-", ground}});
  CBehavior* d = Circuit::Device(kDiode, "D1");
  // The model is made in the same document that writes the body, since the D1 line refers to it by
  // name.
  d->SetProcessModel(ProcessModel(c.doc, "dmod", "D", 2, {{"is", "1e-14"}, {"n", "1"}}));
  c.Part("D1", d, {{"A", "A", in}, {"K", "K", out}});
  CBehavior* r = Circuit::Device(kResistor, "R1");
  SetValue(r, 1, "1k");
  c.Part("R1", r, {{"1", "1", out}, {"2", "2", ground}});

  ExpectHalfWaveRectified(c.doc.GetDeckBody(true, false, 0, true, false));
}

// Worked by hand: R1/R2 put 12 x 10/57 = 2.105 V behind 8.25k at the base. With Vbe near 0.66 V
// and bf 100, Ib = 1.44 / (8.25k + 101 x 1k) = 13.2 uA, so Ic is about 1.32 mA, the collector sits
// near 5.8 V and the emitter near 1.33 V.
TEST(CircuitDeck, TheCommonEmitterStageSitsAtItsOperatingPoint) {
  Circuit c;
  CWire* ground = c.Wire("0");
  CWire* vcc = c.Wire("vcc");
  CWire* base = c.Wire("b");
  CWire* collector = c.Wire("c");
  CWire* emitter = c.Wire("e");
  c.Part("GND1", Circuit::Device(kGround, "GND1"), {{"g", "g", ground}});
  auto* v = static_cast<CSourceBehavior*>(Circuit::Device(kVSource, "VCC"));
  v->SetParamByName("dc", "12");
  v->SetParamByName("V", "12");
  c.Part("VCC", v, {{"+", "+", vcc}, {"-", "-", ground}});
  const auto resistor = [&](const std::string& name, const char* value, CWire* a, CWire* b) {
    CBehavior* r = Circuit::Device(kResistor, name);
    SetValue(r, 1, value);
    c.Part(name, r, {{"1", "1", a}, {"2", "2", b}});
  };
  resistor("R1", "47k", vcc, base);
  resistor("R2", "10k", base, ground);
  resistor("RC", "4.7k", vcc, collector);
  resistor("RE", "1k", emitter, ground);
  CBehavior* q = Circuit::Device(kBjt, "Q1");
  q->SetProcessModel(ProcessModel(c.doc, "qmod", "NPN", 3, {{"bf", "100"}, {"is", "1e-14"}}));
  c.Part("Q1", q, {{"C", "C", collector}, {"B", "B", base}, {"E", "E", emitter}});

  ExpectCommonEmitterBias(c.doc.GetDeckBody(true, false, 0, true, false));
}

TEST(CircuitDeck, TheLowPassAsASubcircuitFileGivesTheSameOutput) {
  LowPass whole;
  const std::string wholeBody = whole.doc.GetDeckBody(true, false, 0, true, false);
  // The leading line break makes the search match V1 only at the start of a line, not inside
  // another one.
  const std::size_t at = wholeBody.find("\r\nV1 ");
  ASSERT_NE(at, std::string::npos) << wholeBody;
  // Searching from at + 2 skips the break just matched and finds the one ending the V1 line. The
  // result keeps its leading break but has no trailing one.
  const std::string source = wholeBody.substr(at, wholeBody.find("\r\n", at + 2) - at);
  const double direct =
      RunDeck(wholeBody, ".tran 10u 1m", XS_KIND_TRANSIENT).points.back().real.at("out");

  // This circuit has no source: only R1, C1 and ground go into the subcircuit, and V1 is taken
  // from the whole circuit's body.
  Circuit c;
  CWire* ground = c.Wire("0");
  CWire* in = c.Wire("in");
  CWire* out = c.Wire("out");
  c.Part("GND1", Circuit::Device(kGround, "GND1"), {{"g", "g", ground}});
  CBehavior* r = Circuit::Device(kResistor, "R1");
  SetValue(r, 1, "1k");
  c.Part("R1", r, {{"1", "1", in}, {"2", "2", out}});
  CBehavior* cap = Circuit::Device(kCapacitor, "C1");
  SetValue(cap, 1, "1u");
  c.Part("C1", cap, {{"1", "1", out}, {"2", "2", ground}});
  // The markers turn nets "in" and "out" into the subcircuit's ports, in the order the header
  // check below expects.
  c.Part("PIN", new PortMarker, {{"m", "m", in}});
  c.Part("POUT", new PortMarker, {{"m", "m", out}});
  // The spaces are deliberate: the header must carry the name as one word, rc_low_pass.
  c.doc.m_subcircuitName = "rc low pass";
  const std::string path = platform::testing::TempDir() + "/rc.net";
  // Supplies the path the save writes to, so it has to stay in scope across SaveSubcircuitFile.
  SavePath dialogs(path);
  ASSERT_TRUE(c.doc.SaveSubcircuitFile(0));
  std::string file;
  ASSERT_TRUE(platform::ReadWholeFile(path, file));
  EXPECT_NE(file.find(".Subckt rc_low_pass in out \r\n"), std::string::npos) << file;

  // No break is needed after the include because source begins with one. X1 lists its nodes in the
  // header's port order; ground needs no port, as node 0 is global in SPICE.
  const std::string body = ".include \"" + path + "\"" + source + "\r\nX1 in out rc_low_pass\r\n";
  const AnalysisStream a = RunDeck(body, ".tran 10u 1m", XS_KIND_TRANSIENT);
  ASSERT_FALSE(a.points.empty()) << body << file;
  // Confirms the last point is at 1 ms, so the values compared next belong to the same instant.
  EXPECT_NEAR(a.points.back().ref, 1e-3, 1e-9);
  EXPECT_NEAR(a.points.back().real.at("out"), direct, 1e-6) << body << file;
  // An absolute check as well, 1 - 1/e within 0.5 %, since two equally wrong runs would still
  // agree with each other.
  EXPECT_NEAR(a.points.back().real.at("out"), 0.632, 0.632 * 0.005);
  EXPECT_TRUE(platform::testing::Messages().messages.empty());
}

}  // namespace
}  // namespace skemora
