// A whole circuit written as circuit text, built back from it by the reader and written again.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/TestSupport.h"
#include "skemora/BehaviorFactory.h"
#include "skemora/CBehavior.h"
#include "skemora/CCktDoc.h"
#include "skemora/CExtPin.h"
#include "skemora/CLetter.h"
#include "skemora/CParmDefn.h"
#include "skemora/CPart.h"
#include "skemora/CPrimitiveModel.h"
#include "skemora/CPrimitiveModelType.h"
#include "skemora/CSegment.h"
#include "skemora/CSourceBehavior.h"
#include "skemora/CTransient.h"
#include "skemora/CVertex.h"
#include "skemora/CWire.h"
#include "skemora/CIntPin.h"
#include "skemora/DeviceTypes.h"
#include "skemora/InstrumentParts.h"
#include "skemora/testing/DrawnParts.h"

namespace skemora {
namespace {

using platform::testing::Messages;

// Resistors, a capacitor, sources of three waveforms, a diode and two transistors with their
// process models and types, grounds, a voltmeter, an ammeter, a wattmeter and a network
// analyzer, circuit parameters, labels of every kind, the drawn wiring and its nets.
struct Fixture {
  // Builds in order of dependence: symbols before the parts that name them, pin vertices with each
  // part before the segments that join them, and parts before the process models and labels that
  // attach to them.
  Fixture() {
    doc.m_circuitTitle = "Round \"trip\"";
    doc.m_strTitle = "trip.scm";
    doc.zoomFactor = 0.5;
    doc.gridSpacing = 24;
    Symbol("RES", {"1", "2"});
    Symbol("SRC", {"+", "-"});
    Symbol("DIODE", {"A", "K"});
    Symbol("NPN", {"C", "B", "E"});
    Symbol("GND", {"1"});
    Symbol("FOUR", {"1", "2", "3", "4"});

    CPart* r1 = Part<CPart>("R1", "RES", "RESISTOR", {"1", "2"}, {0, 0});
    CPart* r2 = Part<CPart>("R2", "RES", "RESISTOR", {"1", "2"}, {192, 0});
    CPart* c1 = Part<CPart>("C1", "RES", "CAPACITOR", {"1", "2"}, {384, 0});
    // Each of these three parts has its main value under 1 in its parameter values: R1 gets 1k, R2
    // 2.2k and C1 10n.
    for (auto [part, value] : {std::pair{r1, "1k"}, std::pair{r2, "2.2k"}, std::pair{c1, "10n"}})
      dynamic_cast<CPrimitiveBehavior&>(*part->GetBehavior()).FindParamValue(1)->SetText(value);
    CPart* v1 = Part<CPart>("V1", "SRC", "VSOURCE", {"+", "-"}, {0, 192});
    Source(v1, CTransient::kPulse);
    Source(Part<CPart>("V2", "SRC", "VSOURCE", {"+", "-"}, {192, 192}), CTransient::kSinusoidal);
    Source(Part<CPart>("I1", "SRC", "CSOURCE", {"+", "-"}, {384, 192}), CTransient::kConstant);
    CPart* d1 = Part<CPart>("D1", "DIODE", "DIODE", {"A", "K"}, {0, 384});
    CPart* q1 = Part<CPart>("Q1", "NPN", "BJT", {"C", "B", "E"}, {192, 384});
    CPart* q2 = Part<CPart>("Q2", "NPN", "BJT", {"C", "B", "E"}, {384, 384});
    Part<CPart>("GND1", "GND", "GROUND", {"1"}, {0, 576});
    Part<CPart>("GND2", "GND", "GROUND", {"1"}, {192, 576});
    Part<CPart>("VM1", "RES", "VOLTMETER", {"1", "2"}, {0, 768});
    Part<CPart>("AM1", "RES", "AMMETER", {"1", "2"}, {192, 768});
    Part<CWattMeter>("W1", "FOUR", "WATTMETER", {"1", "2", "3", "4"}, {384, 768});
    Part<CNetworkAnalyzer>("NA1", "FOUR", "NETWORK_ANALYZER", {"1", "2", "3", "4"}, {576, 768});

    Model(q1, "Q2N2222", "NPN", "bf", "100");
    // Q2 gets the very object made for Q1, not an equal one, which lets the round trip show that
    // sharing survives.
    q2->GetBehavior()->SetProcessModel(q1->GetBehavior()->GetProcessModel());
    Model(d1, "D1N4148", "D", "is", "1e-14");

    // A definition and its value are tied by position in the two lists, so both are pushed in the
    // same pass; rload has the default 1 and the value 2k.
    for (const auto& [name, value] : {std::pair{"rload", "2k"}, std::pair{"gain", "10"}}) {
      auto definition = std::make_shared<CParmDefn>();
      definition->name = name;
      definition->defValue = "1";
      doc.m_paramDefns.push_back(definition);
      doc.m_paramValues.push_back(std::make_shared<CValue>(value, kTypeReal, 0));
    }

    Segment(r1->GetExtPin(1)->GetVertex(), r2->GetExtPin(0)->GetVertex());
    Segment(v1->GetExtPin(1)->GetVertex(), d1->GetExtPin(0)->GetVertex());
    CVertex* corner = nullptr;
    // A vertex made apart from the parts, so R2's wire ends at a point that no pin supplies and
    // the text has to hold it.
    doc.CreateVertex(96, 96, corner, false, -1);
    Segment(r2->GetExtPin(1)->GetVertex(), corner);

    // The first label stays free text; the next four are tied to a pin's node, a node voltage, a
    // transistor's branch pin and a whole part, so that each kind of link is written.
    Label("a \"note\"", 0, 1000);
    Label("in", 10, 1020)->AttachAsNodeName(1, "in", r1->GetExtPin(0));
    Label("V(out)", 20, 1040)->AttachAsNodeVoltage(1, "V(out)", "out", r2->GetExtPin(1));
    Label("I(Q1)", 30, 1060)->AttachToBranchPin(1, q1->GetExtPin(0));
    Label("P(D1)", 40, 1080)->AttachToPart(1, "P(D1)", d1);
  }

  void Symbol(const std::string& title, const std::vector<std::string>& pins) {
    testing::AddSymbol(doc, title, pins);
  }

  // A part of the class with a behaviour of the device type, a part pin and a model pin per
  // name, and a vertex at every pin.
  template <class P>
  CPart* Part(const std::string& name, const std::string& symbol, const std::string& type,
              const std::vector<std::string>& pins, CPoint at) {
    CBehavior* behavior = testing::DeviceBehavior(type);
    behavior->title = name + "_model";
    // P decides the part's class, so the wattmeter and network analyzer are made as CWattMeter and
    // CNetworkAnalyzer rather than as plain parts.
    CPart* part = testing::PlaceNamedPart(doc, new P(&doc), name, symbol, at, behavior, pins);
    part->AttachPinVertices(&doc);
    return part;
  }

  void Source(CPart* part, int kind) {
    auto* source = dynamic_cast<CSourceBehavior*>(part->GetBehavior());
    // A failed ASSERT leaves this method alone, not the constructor that called it.
    ASSERT_NE(source, nullptr) << part->GetRefName();
    source->SelectTransient(kind);
    source->SetParamByName("dc", "1.5");
    if (kind == CTransient::kSinusoidal) {
      source->useAC = 1;
      source->SetParamByName("acmag", "1");
    }
  }

  // A process model of the type, made for the part's behaviour.
  void Model(CPart* part, const std::string& title, const std::string& typeName,
             const std::string& parameter, const std::string& value) {
    testing::AddProcessModel(doc, part, title, typeName, parameter, value);
  }

  void Segment(CVertex* a, CVertex* b) {
    // CreateSegment hands the new segment back through s, which isn't needed here.
    CSegment* s = nullptr;
    doc.CreateSegment(s, a, b, false, -1);
  }

  CLetter* Label(const std::string& text, std::int32_t x, std::int32_t y) {
    auto* label = new CLetter(&doc);
    label->text = text;
    label->bounds = CRect{x, y, x + 60, y + 12};
    CCktDoc::AddToSharedList(doc.textFields, label);
    return label;
  }

  CCktDoc doc;
};

TEST(CircuitTextRoundTrip, WriteReadWriteGivesTheSameBytes) {
  Fixture c;
  // Works out the nets from the drawn segments first, since the wire count and the wire blocks in
  // the text both depend on them.
  ASSERT_TRUE(c.doc.GenWireList(0, 0, 0));
  ASSERT_GT(c.doc.CountWires(), 2);
  const std::string text = c.doc.WriteCircuitText();
  for (const char* block :
       {"(prop title \"Round \\\"trip\\\"\")", "Q2N2222", "D1N4148", "(ParamDefnWithValue ",
        "(schematicText ", "(pointpair ", "(Vertex ", "(wire ", "(property zoomfactor"})
    EXPECT_NE(text.find(block), std::string::npos) << block;

  // The titles are the host's: the build leaves those of the document it builds into.
  CCktDoc back;
  back.m_circuitTitle = c.doc.m_circuitTitle;
  back.m_strTitle = c.doc.m_strTitle;
  back.BuildFromText(text);
  // The streamed message is evaluated on failure alone, so front() is not called on an empty list.
  EXPECT_TRUE(Messages().messages.empty()) << Messages().Texts().front();
  // Equal bytes check more than the objects looked at below: a change of order, naming or number
  // format anywhere in the text would show.
  EXPECT_EQ(back.WriteCircuitText(), text);
  // The nets come back.
  EXPECT_EQ(back.CountWires(), c.doc.CountWires());
  for (const char* name : {"R1", "V1", "V2", "I1", "D1", "Q1", "GND2", "VM1", "AM1", "W1", "NA1"}) {
    CPart* part = back.FindPartByRefName(name);
    ASSERT_NE(part, nullptr) << name;
    EXPECT_NE(part->GetBehavior(), nullptr) << name;
  }
  // Compares pointers: the two transistors must share one model, as in the fixture, not hold a
  // copy each.
  EXPECT_EQ(back.FindPartByRefName("Q1")->GetBehavior()->GetProcessModel(),
            back.FindPartByRefName("Q2")->GetBehavior()->GetProcessModel());
  // The instruments come back as their own part classes.
  EXPECT_TRUE(back.FindPartByRefName("W1")->IsWattMeter());
  EXPECT_TRUE(back.FindPartByRefName("NA1")->IsNetworkAnalyzer());

  // The circuit read back gives the same deck body.
  const std::string deck = c.doc.GetDeckBody(true, false, 0, true, false);
  // Pieces of the deck that come from the network analyzer, the wattmeter and the transistor
  // model, so that the equality below can't be met by two decks that both lack them.
  for (const char* line : {"r1_NA1 ", "r2_NA1 ", "vW1 ", "Q2N2222"})
    EXPECT_NE(deck.find(line), std::string::npos) << line << "\n" << deck;
  EXPECT_EQ(back.GetDeckBody(true, false, 0, true, false), deck);
  EXPECT_TRUE(Messages().messages.empty()) << Messages().Texts().front();
}

TEST(CircuitTextRoundTrip, ANetNamedByHandStaysExplicitWhenTheCircuitReadBackIsRebuilt) {
  Fixture c;
  ASSERT_TRUE(c.doc.GenWireList(0, 0, 0));
  CPart* r1 = c.doc.FindPartByRefName("R1");
  // Goes from the outer pin, through the index of its first inner pin, to the net that pin is on.
  CWire* net = r1->GetIntPin(r1->GetExtPin(1)->firstIntPin)->GetWire();
  ASSERT_NE(net, nullptr);
  net->SetName("mid", true);
  ASSERT_TRUE(c.doc.GenWireList(0, 0, 0));
  // The net is looked up by name rather than through the earlier pointer, so the test doesn't
  // depend on the rebuild keeping the same wire object.
  ASSERT_NE(c.doc.FindWire("mid"), nullptr);
  ASSERT_TRUE(c.doc.FindWire("mid")->explicitName);
  const std::string text = c.doc.WriteCircuitText();

  CCktDoc back;
  back.m_circuitTitle = c.doc.m_circuitTitle;
  back.m_strTitle = c.doc.m_strTitle;
  back.BuildFromText(text);
  // Two passes, because a mark could survive the reading and the first rebuild yet be lost when
  // that rebuild's own result is the input of the next.
  for (int rebuild = 0; rebuild < 2; ++rebuild) {
    ASSERT_TRUE(back.GenWireList(0, 0, 0));
    const CWire* mid = back.FindWire("mid");
    ASSERT_NE(mid, nullptr);
    EXPECT_TRUE(mid->explicitName) << rebuild;
    EXPECT_EQ(back.WriteCircuitText(), text) << rebuild;
  }
  EXPECT_TRUE(Messages().messages.empty()) << Messages().Texts().front();
}

}  // namespace
}  // namespace skemora
