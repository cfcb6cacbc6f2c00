// The initial conditions of a circuit opened from its file, put into its deck as the host does
// and run by the engine library over ngspice.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>

#include "EngineTestSupport.h"
#include "platform/TestSupport.h"
#include "skemora/CBehavior.h"
#include "skemora/CCktDoc.h"
#include "skemora/CPart.h"
#include "skemora/CPrimitiveBehavior.h"
#include "skemora/CSourceBehavior.h"
#include "skemora/MeterBehaviors.h"
#include "skemora/testing/DrawnParts.h"
#include "xspice/xspice.h"

namespace skemora {
namespace {

// V1 (0 V) through R1 (1 kOhm) into C1 (1 uF) on "n1", with a marker on n1 holding 1 V there.
std::string HeldRcText() {
  CCktDoc doc;
  testing::AddSymbol(doc, "TWO", {"1", "2"});
  testing::AddSymbol(doc, "ONE", {"1"});
  int x = 0;
  const auto part = [&](const std::string& name, const std::string& type, bool twoPins) {
    CBehavior* behavior = testing::DeviceBehavior(type);
    behavior->title = behavior->refname = name;
    CPart* p = testing::PlaceNamedPart(
        doc, new CPart(&doc), name, twoPins ? "TWO" : "ONE", CPoint{x += 384, 0}, behavior,
        twoPins ? std::vector<std::string>{"1", "2"} : std::vector<std::string>{"1"});
    p->AttachPinVertices(&doc);
    return p;
  };
  CPart* ground = part("GND1", "GROUND", false);
  CPart* v1 = part("V1", "VSOURCE", true);
  auto& source = dynamic_cast<CSourceBehavior&>(*v1->GetBehavior());
  source.SetParamByName("dc", "0");
  source.SetParamByName("V", "0");
  CPart* r1 = part("R1", "RESISTOR", true);
  static_cast<CPrimitiveBehavior*>(r1->GetBehavior())->FindParamValue(1)->SetText("1k");
  CPart* c1 = part("C1", "CAPACITOR", true);
  static_cast<CPrimitiveBehavior*>(c1->GetBehavior())->FindParamValue(1)->SetText("1u");
  CPart* marker = part("M1", "MARKER", false);
  marker->SetParamValue("en_ic", "T");
  dynamic_cast<CMarkerBehavior&>(*marker->GetBehavior()).ic = "1";
  testing::JoinPins(doc, v1, 0, r1, 0);
  testing::JoinPins(doc, r1, 1, c1, 0);
  testing::JoinPins(doc, c1, 1, ground, 0);
  testing::JoinPins(doc, v1, 1, ground, 0);
  testing::JoinPins(doc, marker, 0, c1, 0);
  testing::NameNet(c1, 0, "n1");
  doc.GenWireList(0, 1, 0);
  return doc.WriteCircuitText();
}

TEST(InitialConditionDeck, TheMarkersInitialVoltageStartsAUicTransientOnItsNet) {
  const std::string path = platform::testing::TempDir() + "/held_rc.ckt";
  std::ofstream(path, std::ios::binary) << HeldRcText();
  CCktDoc doc;
  ASSERT_TRUE(doc.OnOpenDocument(path));
  ASSERT_TRUE(doc.GenWireList(0, 1, 0));
  const std::string ic = doc.GetICCommand();
  EXPECT_EQ(ic, " V(n1)= 1 ");
  const std::string body = doc.GetDeckBody(true, false, 0, true, false);
  const auto a = xspice::testing::RunFirstAnalysis(
      "held rc\r\n" + body + ".IC " + ic + "\r\n.tran 10u 2m uic\r\n.end\r\n", XS_KIND_TRANSIENT);
  ASSERT_FALSE(a.points.empty()) << body;
  ASSERT_TRUE(a.points.front().real.count("n1")) << body;
  EXPECT_NEAR(a.points.front().real.at("n1"), 1.0, 1e-6) << body;
  // It then discharges through R1 into the 0 V source with a time constant of 1 ms.
  EXPECT_NEAR(xspice::testing::ValueAt(a, "n1", 1e-3), std::exp(-1.0), 0.01) << body;
}

}  // namespace
}  // namespace skemora
