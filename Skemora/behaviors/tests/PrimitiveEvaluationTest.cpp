// Formula values of primitive devices evaluated with the expression language over the
// document's circuit parameters, through the evaluator the control's documents install.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/TestSupport.h"
#include "skemora/BehaviorFactory.h"
#include "skemora/CCktDoc.h"
#include "skemora/CParmDefn.h"
#include "skemora/CPrimitiveBehavior.h"
#include "skemora/CircuitExpressions.h"
#include "skemora/PrimitiveDevices.h"

namespace skemora {
namespace {

struct EvaluationReleased {
  void operator()(CElementInList* e) const { e->Release(); }
};

class Evaluation : public ::testing::Test {
 protected:
  Evaluation() {
    InstallCircuitEvaluator();
    Parameter("Rbase", "1k");
    Parameter("g", "2");
  }

  void Parameter(const std::string& name, const std::string& text) {
    auto d = std::make_shared<CParmDefn>();
    d->name = name;
    doc.m_paramDefns.push_back(d);
    auto v = std::make_shared<CValue>(kTypeReal, 0);
    v->SetText(text);
    doc.m_paramValues.push_back(v);
  }

  template <class T = CPrimitiveBehavior>
  std::unique_ptr<T, EvaluationReleased> Make(int code, const std::string& name) {
    auto* b = dynamic_cast<T*>(CreateBehaviorByType(code, name));
    EXPECT_NE(b, nullptr);
    b->Retain();
    b->refname = name;
    b->title = name;
    b->RebuildValues();
    b->SetDocument(&doc);
    return std::unique_ptr<T, EvaluationReleased>(b);
  }

  CCktDoc doc;
};

TEST_F(Evaluation, AResistorsFormulaIsWrittenAsItsValue) {
  auto r = Make(4, "R1");
  r->FindParamValue(1)->SetText("Rbase*4.7");
  EXPECT_EQ(r->WriteDeviceParams(0, true, false), " 4.700000000000e+03 ");
  // Unevaluated, the formula goes to the deck in braces.
  EXPECT_EQ(r->WriteDeviceParams(0, false, false), " {Rbase*4.7} ");
  // A plain number is written as typed.
  r->FindParamValue(1)->SetText("4.7k");
  EXPECT_EQ(r->WriteDeviceParams(0, true, false), " 4.7k ");
}

TEST_F(Evaluation, EvaluatedParameterValues) {
  auto r = Make(4, "R1");
  CValue out(kTypeReal, 0);
  r->FindParamValue(1)->SetText("2*Rbase+g");
  r->GetEvaluatedParamValue(1, out);
  EXPECT_DOUBLE_EQ(out.GetDouble(), 2002.0);
  // A text naming a circuit parameter gives the parameter's value.
  r->FindParamValue(1)->SetText("rbase");
  r->GetEvaluatedParamValue(1, out);
  EXPECT_EQ(out.GetText(), "1k");
  EXPECT_DOUBLE_EQ(out.GetDouble(), 1000.0);
  // What does not evaluate stays the value's text, after the name is said to be unknown.
  platform::testing::Messages().Clear();
  r->FindParamValue(1)->SetText("nosuch*2");
  r->GetEvaluatedParamValue(1, out);
  EXPECT_EQ(out.GetText(), "nosuch*2");
  EXPECT_EQ(platform::testing::Messages().Texts(),
            std::vector<std::string>{"Couldn't find parameter nosuch"});
  platform::testing::Messages().Clear();
}

TEST_F(Evaluation, AControlledSourcesGainFormula) {
  auto e = Make<CVCVSBehavior>(18, "E1");
  e->FindParamValue(1)->SetText("g*2");
  e->posNode = "3";
  e->negNode = "0";
  EXPECT_EQ(e->WriteDeviceParams(0, false, false), "3 0 4.000000000000e+00");
}

}  // namespace
}  // namespace skemora
