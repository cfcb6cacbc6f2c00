// The host's questions of a circuit opened from its file: the initial conditions and node sets
// of the markers, the smallest source period, the voltage, current and power probes and the
// expressions of meters and sources.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/TestSupport.h"
#include "skemora/CBehavior.h"
#include "skemora/CCktDoc.h"
#include "skemora/CExtPin.h"
#include "skemora/CParamSubBehavior.h"
#include "skemora/CParamSubModelType.h"
#include "skemora/CParmDefn.h"
#include "skemora/CPart.h"
#include "skemora/CSourceBehavior.h"
#include "skemora/CTransient.h"
#include "skemora/MeterBehaviors.h"
#include "skemora/testing/DrawnParts.h"
#include "skemora/testing/ResultCircuits.h"

namespace skemora {
namespace {

using V = std::vector<std::string>;

// A circuit drawn as the editor leaves it, written as circuit text.
struct Drawing {
  Drawing() {
    testing::AddSymbol(doc, "TWO", {"1", "2"});
    testing::AddSymbol(doc, "ONE", {"1"});
    testing::AddSymbol(doc, "NONE", {});
  }
  // A part of the device type with a vertex at each pin unless it is to sit on another's.
  CPart* Part(const std::string& name, const std::string& type,
              const std::vector<std::string>& pins, bool ownVertices = true) {
    CBehavior* behavior = testing::DeviceBehavior(type);
    behavior->title = name;
    behavior->refname = name;
    const char* symbol = pins.empty() ? "NONE" : pins.size() == 1 ? "ONE" : "TWO";
    CPart* p = testing::PlaceNamedPart(doc, new CPart(&doc), name, symbol, CPoint{x_ += 384, 0},
                                       behavior, pins);
    if (ownVertices) p->AttachPinVertices(&doc);
    return p;
  }
  // A probe with the switches given as "t" or "f".
  CPart* Probe(const std::string& name, const std::vector<std::string>& pins, const char* volts,
               const char* amps, const char* watts, bool ownVertices = true) {
    CPart* p = Part(name, "PROBE", pins, ownVertices);
    for (const char* flag : {"ApplyMag", "ApplyDb", "ApplyPhdeg", "ApplyPh"})
      p->SetParamValue(flag, "f");
    p->SetParamValue("IsVoltmeter", volts);
    p->SetParamValue("IsAmmeter", amps);
    p->SetParamValue("IsWattmeter", watts);
    return p;
  }
  // The probe's first pin put on the vertex of the part's pin, as a probe dropped on a pin is.
  static void OnPin(CPart* probe, CPart* part, int pin) {
    probe->GetExtPin(0)->AttachVertex(part->GetExtPin(pin)->GetVertex(), false);
  }
  CPart* Marker(const std::string& name, const std::vector<std::string>& pins, const char* ic,
                const char* nodeSet) {
    CPart* m = Part(name, "MARKER", pins);
    auto& marker = dynamic_cast<CMarkerBehavior&>(*m->GetBehavior());
    marker.ic = ic;
    marker.nodeSet = nodeSet;
    return m;
  }
  void Join(CPart* p, int a, CPart* q, int b) { testing::JoinPins(doc, p, a, q, b); }
  std::string Text() {
    doc.GenWireList(0, 1, 0);
    return doc.WriteCircuitText();
  }

  CCktDoc doc;

 private:
  int x_ = 0;
};

// The text written to a file and opened as the program opens it, its nets rebuilt.
std::unique_ptr<CCktDoc> Opened(const std::string& text, const std::string& file) {
  const std::string path = platform::testing::TempDir() + "/" + file;
  std::ofstream(path, std::ios::binary) << text;
  auto doc = std::make_unique<CCktDoc>();
  EXPECT_TRUE(doc->OnOpenDocument(path)) << text;
  EXPECT_TRUE(doc->GenWireList(0, 1, 0));
  return doc;
}

// V1 (1 kHz sine) on "in", R1 from "in" to "out", R2 from "out" to ground; voltmeters across
// (0, out), (in, out) and (in, 0); the current source I1 on (in, 0); markers on "in" (ic 1,
// node set 0.5, IC on) and "out" (ic 2, node set off), a pinless marker with IC on and one
// switched off; voltage probes of two and one pins, current probes on R1's pin 1 and on no
// pin, a power probe on R2's pin 2.
std::string ProbedCircuitText() {
  Drawing d;
  CPart* ground = d.Part("GND1", "GROUND", {"1"});
  CPart* v1 = d.Part("V1", "VSOURCE", {"1", "2"});
  auto& sine = dynamic_cast<CSourceBehavior&>(*v1->GetBehavior());
  sine.SelectTransient(CTransient::kSinusoidal);
  sine.SetParamByName("Va", "1");
  sine.SetParamByName("Freq", "1k");
  CPart* r1 = d.Part("R1", "RESISTOR", {"1", "2"});
  CPart* r2 = d.Part("R2", "RESISTOR", {"1", "2"});
  d.Join(v1, 0, r1, 0);
  d.Join(r1, 1, r2, 0);
  d.Join(r2, 1, ground, 0);
  d.Join(v1, 1, ground, 0);
  const auto across = [&](CPart* meter, CPart* a, int pinA, CPart* b, int pinB) {
    d.Join(meter, 0, a, pinA);
    d.Join(meter, 1, b, pinB);
  };
  across(d.Part("VM1", "VOLTMETER", {"1", "2"}), ground, 0, r2, 0);
  across(d.Part("VM2", "VOLTMETER", {"1", "2"}), r1, 0, r2, 0);
  across(d.Part("VM3", "VOLTMETER", {"1", "2"}), r1, 0, ground, 0);
  across(d.Part("I1", "CSOURCE", {"1", "2"}), r1, 0, ground, 0);
  CPart* onIn = d.Marker("MIN", {"1"}, "1", "0.5");
  onIn->SetParamValue("en_ic", "T");
  onIn->SetParamValue("en_nodeset", "T");
  d.Join(onIn, 0, r1, 0);
  CPart* onOut = d.Marker("MOUT", {"1"}, "2", "7");
  onOut->SetParamValue("en_ic", "T");
  d.Join(onOut, 0, r2, 0);
  d.Marker("MNONE", {}, "3", "3")->SetParamValue("en_ic", "T");
  d.Join(d.Marker("MOFF", {"1"}, "4", "4"), 0, r2, 0);
  CPart* pv1 = d.Probe("PV1", {"1", "2"}, "t", "f", "f");
  across(pv1, r1, 0, r2, 0);
  d.Join(d.Probe("PV2", {"1"}, "t", "f", "f"), 0, r2, 0);
  Drawing::OnPin(d.Probe("IP1", {"1"}, "f", "t", "f", false), r1, 0);
  d.Probe("IP2", {"1"}, "f", "t", "f");
  Drawing::OnPin(d.Probe("PW1", {"1"}, "f", "f", "t", false), r2, 1);
  testing::NameNet(v1, 0, "in");
  testing::NameNet(r1, 1, "out");
  return d.Text();
}

class CircuitQueriesTest : public ::testing::Test {
 protected:
  void SetUp() override { doc = Opened(ProbedCircuitText(), "probed.ckt"); }
  CMarkerBehavior& Marker(const char* name) {
    return dynamic_cast<CMarkerBehavior&>(*doc->FindPartByRefName(name)->GetBehavior());
  }
  std::unique_ptr<CCktDoc> doc;
};

TEST_F(CircuitQueriesTest, TheMarkersSwitchedOnGiveTheInitialConditionsAndNodeSets) {
  EXPECT_EQ(doc->GetICCommand(), " V(in)= 1  V(out)= 2 ");
  // A marker without a pin adds nothing but keeps its switch as read.
  EXPECT_EQ(Marker("MNONE").enableIC, 1);
  EXPECT_EQ(Marker("MOFF").enableIC, 0);
  EXPECT_EQ(doc->GetNodesetCommand(), " V(in)= 0.5 ");
  EXPECT_EQ(Marker("MIN").enableNodeset, 1);
  EXPECT_EQ(Marker("MOUT").enableNodeset, 0);

  for (const char* name : {"MIN", "MOUT", "MNONE"})
    doc->FindPartByRefName(name)->SetParamValue("en_ic", "F");
  EXPECT_EQ(doc->GetICCommand(), "");
  EXPECT_EQ(Marker("MIN").enableIC, 0);

  // Switched on without a value (as a new marker is), a marker holds nothing.
  doc->FindPartByRefName("MIN")->SetParamValue("en_ic", "T");
  Marker("MIN").ic = " ";
  Marker("MIN").nodeSet.clear();
  EXPECT_EQ(doc->GetICCommand(), "");
  EXPECT_EQ(doc->GetNodesetCommand(), "");
  EXPECT_EQ(Marker("MIN").enableIC, 1);
}

TEST_F(CircuitQueriesTest, VoltageProbesListTheirNodesAfterThoseOfTheProbesBefore) {
  CCktDoc::VoltageProbes probes{{"stale"}, {9}, {9}, {"stale"}};
  doc->CollectVoltageProbes(probes);
  EXPECT_EQ(probes.names, (V{"PV1", "PV2"}));
  EXPECT_EQ(probes.pinCounts, (std::vector<std::int16_t>{2, 1}));
  EXPECT_EQ(probes.firstIndexes, (std::vector<std::int16_t>{0, 2}));
  EXPECT_EQ(probes.nodeNames, (V{"in", "out", "out"}));
}

// A probe that meets no other part's pin still adds one entry to every list.
TEST_F(CircuitQueriesTest, CurrentAndPowerProbesNameThePartAndPinTheySitOn) {
  CCktDoc::CurrentProbes current{{"stale"}, {"stale"}, {"stale"}};
  doc->CollectCurrentProbes(current);
  EXPECT_EQ(current.names, (V{"IP1", "IP2"}));
  EXPECT_EQ(current.partNames, (V{"R1", ""}));
  EXPECT_EQ(current.pinNames, (V{"1", ""}));
  CCktDoc::CurrentProbes power;
  doc->CollectPowerProbes(power);
  EXPECT_EQ(power.names, V{"PW1"});
  EXPECT_EQ(power.partNames, V{"R2"});
}

TEST_F(CircuitQueriesTest, ElementStringsNameTheMeteredVoltageOrTheSourceCurrent) {
  const struct {
    const char* typed;
    const char* expected;
  } rows[] = {
      {"VM1", "-v(out)"},    {"VM2", "v(in,out)"}, {"VM3", "v(in)"},
      {"  vm1 ", "-v(out)"}, {"I1", "v(in)"},      {" v1 ", "i(v1)"},
      {"V1", "i(V1)"},       {" R1 ", "R1"},       {" nothere ", "nothere"},
  };
  for (const auto& row : rows)
    EXPECT_EQ(doc->GetElementString(row.typed), row.expected) << row.typed;
}

TEST_F(CircuitQueriesTest, TheSineSourceGivesTheSmallestPeriod) {
  EXPECT_DOUBLE_EQ(doc->GetSmallestSourcePeriod(), 1e-3);
}

// A parameterised subcircuit of the one parameter "freq" at the value.
CPart* FreqSubcircuit(Drawing& d, const std::string& name, const std::string& freq) {
  auto* definition = new CParamSubModelType;
  definition->name = "osc";
  definition->subText = ".subckt osc 1 2\r\nR1 1 2 1k\r\n.ends\r\n";
  auto p = std::make_unique<CParmDefn>();
  p->name = "freq";
  p->defValue = "1";
  p->type = kTypeReal;
  p->isInput = 1;
  p->modelType = "ParamSub";
  definition->params.push_back(std::move(p));
  d.doc.AddParamSubModelType(definition);
  auto* b = new CParamSubBehavior;
  b->SetDocument(&d.doc);
  b->SetDefinition(definition);
  b->RebuildParamValues();
  b->title = b->modelname = "osc";
  b->SetParamText("freq", freq);
  CCktDoc::AddToSharedList(d.doc.m_sharedBehaviors, b);
  CPart* part =
      testing::PlaceNamedPart(d.doc, new CPart(&d.doc), name, "TWO", CPoint{0, 768}, b, {"1", "2"});
  part->AttachPinVertices(&d.doc);
  return part;
}

TEST(SmallestSourcePeriod, ASourcesPeriodComesBeforeThatOfAParameterisedSubcircuit) {
  Drawing withSource;
  CPart* v1 = withSource.Part("V1", "VSOURCE", {"1", "2"});
  auto& sine = dynamic_cast<CSourceBehavior&>(*v1->GetBehavior());
  sine.SelectTransient(CTransient::kSinusoidal);
  sine.SetParamByName("Freq", "1k");
  FreqSubcircuit(withSource, "X1", "10k");
  std::unique_ptr<CCktDoc> both = Opened(withSource.Text(), "source_and_sub.ckt");
  ASSERT_NE(both->FindPartByRefName("X1"), nullptr);
  const double period = both->GetSmallestSourcePeriod();
  EXPECT_DOUBLE_EQ(period, 1e-3);
  EXPECT_DOUBLE_EQ(1 / period, 1000.0);

  Drawing subOnly;
  FreqSubcircuit(subOnly, "X1", "10k");
  EXPECT_DOUBLE_EQ(Opened(subOnly.Text(), "sub_only.ckt")->GetSmallestSourcePeriod(), 1e-4);

  // The divider's source is DC: no period, as in a circuit without any source.
  EXPECT_EQ(Opened(testing::DividerText(), "divider.ckt")->GetSmallestSourcePeriod(), 0.0);
  EXPECT_EQ(CCktDoc().GetSmallestSourcePeriod(), 0.0);
}

}  // namespace
}  // namespace skemora
