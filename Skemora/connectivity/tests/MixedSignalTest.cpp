// Mixed analog/digital nets: the split through the bridges in the rebuild and on its own,
// the renaming of a digital net named "0".
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "NetCircuit.h"
#include "skemora/BehaviorVariants.h"

namespace skemora::nettest {
namespace {

// R1 and R2 (analog) and U1 (digital, one pin of the given direction) on one net, each with
// its other pin on a net of its own; ground on R2's second pin.
struct MixedNet : NetCircuit {
  CPart* r1 = Part("R1", Kind::Plain);
  CPart* r2 = Part("R2", Kind::Plain);
  CPart* u1 = Part("U1", Kind::Digital);
  CPart* gnd = Ground();
  CVertex* joint = Vertex(0, 0);

  explicit MixedNet(int direction) {
    ModelPin(u1, 1)->direction = direction;
    Link(joint, r1, 1);
    Link(joint, r2, 1);
    Link(joint, u1, 1);
    Join(r2, 2, gnd, 1);
    At(r1, 2);
    At(u1, 2);
  }
};

bool HasIndex(const CVertex* v, int index) {
  const auto& indices = v->WireIndices();
  return std::find(indices.begin(), indices.end(), index) != indices.end();
}

TEST(MixedSignal, AnAnalogNetWithADigitalInputIsSplitThroughTheAToDBridge) {
  MixedNet c(0);
  ASSERT_TRUE(c.Rebuild());
  CWire* analog = c.WireOf(c.r1, 1);
  CWire* digital = c.WireOf(c.u1, 1);
  ASSERT_NE(analog, nullptr);
  ASSERT_NE(digital, nullptr);
  ASSERT_NE(analog, digital);
  EXPECT_EQ(c.WireOf(c.r2, 1), analog);

  ASSERT_NE(c.doc.m_adBridge, nullptr);
  ASSERT_NE(c.doc.m_daBridge, nullptr);
  ASSERT_EQ(c.doc.m_adBridge->GetModelPinCount(), 2);
  EXPECT_EQ(c.doc.m_daBridge->GetModelPinCount(), 0);
  CBehPin* bridgeAnalog = c.doc.m_adBridge->GetModelPin(0);
  CBehPin* bridgeDigital = c.doc.m_adBridge->GetModelPin(1);
  EXPECT_EQ(bridgeAnalog->pinClass, 1);
  EXPECT_EQ(bridgeDigital->pinClass, 2);

  EXPECT_EQ(analog->GetModelPins(),
            (std::vector<CBehPin*>{c.ModelPin(c.r1, 1), c.ModelPin(c.r2, 1), bridgeAnalog}));
  EXPECT_EQ(digital->GetModelPins(), (std::vector<CBehPin*>{c.ModelPin(c.u1, 1), bridgeDigital}));
  EXPECT_EQ(bridgeDigital->GetWire(), digital);
  EXPECT_TRUE(analog->IsAnalog());
  EXPECT_TRUE(digital->IsDigital());

  // The digital pin named the analog net, so the new net is numbered; the pin carries it.
  EXPECT_NE(digital->GetName(), analog->GetName());
  EXPECT_EQ(c.Pin(c.u1, 1)->nodeName, digital->GetName());
  EXPECT_EQ(c.Pin(c.r1, 1)->nodeName, analog->GetName());
  // The drawing is shared: the joint belongs to both nets.
  EXPECT_TRUE(HasIndex(c.joint, analog->GetListIndex()));
  EXPECT_TRUE(HasIndex(c.joint, digital->GetListIndex()));
  EXPECT_EQ(std::count(c.events.wireEvents.begin(), c.events.wireEvents.end(),
                       "digital " + digital->GetName() + " 0"),
            1)
      << ::testing::PrintToString(c.events.wireEvents);
}

TEST(MixedSignal, ADigitalDriverOnTheNetTakesTheDToABridge) {
  for (int direction : {1, 2}) {
    MixedNet c(direction);
    ASSERT_TRUE(c.Rebuild());
    ASSERT_NE(c.doc.m_daBridge, nullptr);
    EXPECT_EQ(c.doc.m_daBridge->GetModelPinCount(), 2) << direction;
    EXPECT_EQ(c.doc.m_adBridge->GetModelPinCount(), 0) << direction;
    EXPECT_NE(c.WireOf(c.u1, 1), c.WireOf(c.r1, 1));
  }
}

TEST(MixedSignal, NetsOfOneKindAreLeftAloneAndMakeNoBridges) {
  for (Kind other : {Kind::Plain, Kind::Digital}) {
    NetCircuit c;
    CPart* a = c.Part("A1", other);
    CPart* b = c.Part("B1", other);
    c.Join(a, 1, b, 1);
    c.At(a, 2);
    c.At(b, 2);
    ASSERT_TRUE(c.Rebuild());
    EXPECT_EQ(c.WireOf(a, 1), c.WireOf(b, 1));
    EXPECT_EQ(c.doc.m_adBridge, nullptr);
    EXPECT_EQ(c.doc.m_daBridge, nullptr);
  }
  // A second rebuild after the circuit lost its mixed net lets the old bridges go.
  MixedNet c(0);
  ASSERT_TRUE(c.Rebuild());
  ASSERT_NE(c.doc.m_adBridge, nullptr);
  ASSERT_TRUE(c.Rebuild());
  EXPECT_EQ(c.doc.m_adBridge->GetModelPinCount(), 2);
  c.ModelPin(c.u1, 1)->pinClass = 1;
  ASSERT_TRUE(c.Rebuild());
  EXPECT_EQ(c.doc.m_adBridge, nullptr);
}

// A digital pin and an analog pin on one net, with the digital part first or last in the part
// list (the first part's pin starts the net): every later rebuild of the unchanged drawing
// gives the analog and the digital side the names the first rebuild gave them, and tells the
// host of no change. A net renamed at each rebuild left the host's graph bound to a name the
// next deck no longer used.
TEST(MixedSignal, RebuildsOfAnUnchangedMixedNetKeepBothSidesNames) {
  for (const int direction : {0, 1})
    for (const bool digitalFirst : {true, false}) {
      SCOPED_TRACE(::testing::Message() << "direction " << direction << ", digital part "
                                        << (digitalFirst ? "first" : "last"));
      NetCircuit c;
      CPart* u1 = digitalFirst ? c.Part("U1", Kind::Digital) : nullptr;
      CPart* r1 = c.Part("R1", Kind::Plain);
      if (!u1) u1 = c.Part("U1", Kind::Digital);
      CPart* gnd = c.Ground();
      NetCircuit::ModelPin(u1, 1)->direction = direction;
      c.Join(u1, 1, r1, 1);
      c.Join(r1, 2, gnd, 1);
      c.At(u1, 2);
      ASSERT_TRUE(c.Rebuild());
      const CWire* analog = NetCircuit::WireOf(r1, 1);
      const CWire* digital = NetCircuit::WireOf(u1, 1);
      ASSERT_TRUE(analog && digital && analog != digital);
      const std::vector<std::string> nets = c.Nets();
      const std::string analogName = analog->GetName(), digitalName = digital->GetName();
      for (int again = 1; again <= 3; ++again) {
        c.events.wireEvents.clear();
        ASSERT_TRUE(c.Rebuild());
        EXPECT_EQ(NetCircuit::WireOf(r1, 1)->GetName(), analogName) << "rebuild " << again;
        EXPECT_EQ(NetCircuit::WireOf(u1, 1)->GetName(), digitalName) << "rebuild " << again;
        EXPECT_EQ(c.Nets(), nets) << "rebuild " << again;
        EXPECT_EQ(c.events.wireEvents, std::vector<std::string>{}) << "rebuild " << again;
      }
    }
}

// A wire set up by hand with the pins of two parts: the analog R1 and the digital U1.
struct HandWire {
  NetCircuit c;
  CPart* r1 = c.Part("R1", Kind::Plain);
  CPart* u1 = c.Part("U1", Kind::Digital);
  CWire* wire = c.doc.AddWire();
  CConverterBehavior ad, da;

  HandWire() {
    wire->SetDocument(&c.doc);
    wire->SetPlainName("n1");
    for (CPart* p : {r1, u1}) {
      wire->AddIntPin(NetCircuit::Pin(p, 1));
      NetCircuit::Pin(p, 1)->nodeName = "n1";
      NetCircuit::ModelPin(p, 1)->SetWire(wire);
    }
  }
};

TEST(MixedSignal, TheSplitNamesTheNewNetAfterTheDigitalPinsNodeMadeUnique) {
  HandWire h;
  NetCircuit::Pin(h.u1, 1)->nodeName = "data";
  CWire* taken = h.c.doc.AddWire();
  taken->SetPlainName("DATA");
  h.wire->SplitMixed(&h.ad, &h.da);
  CWire* split = NetCircuit::WireOf(h.u1, 1);
  ASSERT_NE(split, h.wire);
  EXPECT_EQ(split->GetName(), "data_1");
  EXPECT_EQ(NetCircuit::Pin(h.u1, 1)->nodeName, "data_1");
  EXPECT_EQ(h.wire->GetName(), "n1");
  EXPECT_EQ(h.ad.GetModelPinCount(), 2);
  // Split once: the wire is no longer mixed, and a second split changes nothing.
  h.wire->SplitMixed(&h.ad, &h.da);
  EXPECT_EQ(h.ad.GetModelPinCount(), 2);
}

TEST(MixedSignal, ADigitalNetNamedZeroTakesANumberAndAnAnalogOneKeepsIt) {
  NetCircuit c;
  CPart* u = c.Part("U1", Kind::Digital, 1);
  CPart* r = c.Part("R1", Kind::Plain, 1);
  CWire* digital = c.doc.AddWire();
  CWire* analog = c.doc.AddWire();
  for (auto [wire, part] : {std::pair{digital, u}, std::pair{analog, r}}) {
    wire->SetDocument(&c.doc);
    wire->SetNodeName("0", false);
    wire->AddIntPin(NetCircuit::Pin(part, 1));
    NetCircuit::Pin(part, 1)->nodeName = "0";
    NetCircuit::ModelPin(part, 1)->SetWire(wire);
  }
  digital->RenameGroundDigital();
  analog->RenameGroundDigital();
  EXPECT_NE(digital->GetName(), "0");
  EXPECT_EQ(NetCircuit::Pin(u, 1)->nodeName, digital->GetName());
  EXPECT_FALSE(digital->explicitName);
  EXPECT_EQ(analog->GetName(), "0");
  EXPECT_EQ(NetCircuit::Pin(r, 1)->nodeName, "0");
}

}  // namespace
}  // namespace skemora::nettest
