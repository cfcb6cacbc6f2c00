// Parameterised subcircuits in a circuit drawn in code: the deck body with the expanded
// definitions and the parts' lines, run by the engine library over ngspice.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "EngineTestSupport.h"
#include "platform/TestSupport.h"
#include "skemora/CCktDoc.h"
#include "skemora/CPart.h"
#include "skemora/CPrimitiveBehavior.h"
#include "skemora/CSourceBehavior.h"
#include "skemora/CircuitExpressions.h"
#include "skemora/testing/DrawnParts.h"
#include "skemora/testing/ParamSubDefinitions.h"
#include "xspice/xspice.h"

namespace skemora {
namespace {

using platform::testing::Messages;

// The engine's dialect renames a net gnd in element lines but not on ".subckt" lines, so the
// reference pin is named ref here.
const std::vector<std::string> kPins{"in", "out", "ref"};

// V1 (4 V) across two dividers on one definition: P1 (rtop 1k, ratio 3) and P2 (ratio 1,
// rtop k/2 over the circuit parameter k = 2k) on its own model made unique as P2_rdiv.
struct Dividers {
  Dividers() {
    InstallCircuitEvaluator();
    paramsubtest::AddCircuitParameter(doc, "k", "2k");
    testing::AddSymbol(doc, "TWO", {"1", "2"});
    testing::AddSymbol(doc, "GND", {"g"});
    testing::AddSymbol(doc, "RDIV", kPins);
    definition = paramsubtest::MakeDefinition(
        "rdiv",
        ".subckt rdiv in out ref\r\nR1 in out {rtop}\r\nR2 out ref {rtop*ratio}\r\n.ends\r\n",
        {{"rtop", "1k"}, {"ratio", "3"}});
    doc.AddParamSubModelType(definition);
    CParamSubBehavior* b1 = Divider();
    b1->SetParamText("rtop", "1k");
    b1->SetParamText("ratio", "3");
    CParamSubBehavior* b2 = Divider();
    b2->MakeModelNameUnique("P2", &doc);
    b2->SetParamText("ratio", "1");
    b2->SetParamText("rtop", "k/2");
    CPart* v1 = Place("V1", testing::DeviceBehavior("VSOURCE"), "TWO", {"1", "2"});
    dynamic_cast<CSourceBehavior&>(*v1->GetBehavior()).SetParamByName("dc", "4");
    CPart* p1 = Place("P1", b1, "RDIV", kPins);
    CPart* p2 = Place("P2", b2, "RDIV", kPins);
    testing::JoinPins(doc, v1, 0, p1, 0);
    testing::JoinPins(doc, v1, 0, p2, 0);
    Ground(v1, 1);
    Ground(p1, 2);
    Ground(p2, 2);
    testing::NameNet(p1, 1, "o1");
    testing::NameNet(p2, 1, "o2");
  }

  CParamSubBehavior* Divider() {
    auto* b = new CParamSubBehavior;
    b->SetDocument(&doc);
    b->SetDefinition(definition);
    b->RebuildParamValues();
    b->title = b->modelname = "rdiv";
    CCktDoc::AddToSharedList(doc.m_sharedBehaviors, b);
    return b;
  }

  CPart* Place(const std::string& name, CBehavior* behavior, const std::string& symbol,
               const std::vector<std::string>& pins) {
    if (!behavior->IsParamSubBehavior()) behavior->title = behavior->refname = name;
    CPart* part = testing::PlaceNamedPart(doc, new CPart(&doc), name, symbol,
                                          CPoint{next_ += 400, 0}, behavior, pins);
    part->AttachPinVertices(&doc);
    return part;
  }

  void Ground(CPart* p, int pin) {
    CBehavior* g = testing::DeviceBehavior("GROUND");
    testing::JoinPins(doc, p, pin, Place("GND" + std::to_string(++grounds_), g, "GND", {"g"}), 0);
  }

  static std::string Body(CCktDoc& d) {
    EXPECT_TRUE(d.GenWireList(0, 1, 0));
    const std::string body = d.GetDeckBody(true, false, 0, true, false);
    EXPECT_TRUE(Messages().messages.empty()) << Messages().Texts().front() << "\n" << body;
    return body;
  }

  CCktDoc doc;
  CParamSubModelType* definition = nullptr;

 private:
  int next_ = 0;
  int grounds_ = 0;
};

TEST(ParamSubDeck, TwoDividersOnOneDefinitionGiveTheirOwnVoltages) {
  Dividers c;
  const std::string body = Dividers::Body(c.doc);
  EXPECT_NE(body.find(".subckt rdiv in out ref\r\nr1 in out  1.000000000000e+003\r\n"
                      "r2 out ref  3.000000000000e+003\r\n.ends"),
            std::string::npos)
      << body;
  EXPECT_NE(body.find(".subckt P2_rdiv in out ref\r\nr1 in out  1.000000000000e+003\r\n"
                      "r2 out ref  1.000000000000e+003\r\n.ends"),
            std::string::npos)
      << body;
  const auto op = xspice::testing::RunFirstAnalysis("dividers\r\n" + body + ".op\r\n.end\r\n",
                                                    XS_KIND_OPERATING_POINT);
  ASSERT_FALSE(op.points.empty()) << body;
  EXPECT_NEAR(op.points.back().real.at("o1"), 3.0, 1e-6) << body;
  EXPECT_NEAR(op.points.back().real.at("o2"), 2.0, 1e-6) << body;

  CCktDoc back;
  paramsubtest::AddCircuitParameter(back, "k", "2k");
  back.BuildFromText(c.doc.WriteCircuitText());
  EXPECT_EQ(Dividers::Body(back), body);
}

}  // namespace
}  // namespace skemora
