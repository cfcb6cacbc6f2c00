// Parameter texts evaluated over the document's circuit parameters, and the evaluator every
// document of the control installs.
#include "skemora/CircuitExpressions.h"

#include <gtest/gtest.h>

#include <memory>

#include "skemora/CCktDoc.h"
#include "skemora/CParmDefn.h"
#include "skemora/CValue.h"
#include "skemora/ModelContext.h"

namespace skemora {
namespace {

void AddParameter(CCktDoc& doc, const std::string& name, const std::string& text) {
  auto d = std::make_shared<CParmDefn>();
  d->name = name;
  doc.m_paramDefns.push_back(d);
  auto v = std::make_shared<CValue>(kTypeReal, 0);
  v->SetText(text);
  doc.m_paramValues.push_back(v);
}

TEST(CircuitExpressions, TextsNamingCircuitParametersOrFormulasOfThem) {
  CCktDoc doc;
  AddParameter(doc, "Rload", "2k");
  AddParameter(doc, "gain", "2.5");
  AddParameter(doc, "unset", "");
  struct Case {
    const char* text;
    const char* expected;
  } cases[] = {
      {"Rload", "2k"},  // a parameter's own text
      {"RLOAD", "2k"},
      {"2*Rload", "4.000000e+03"},
      {"{Rload/gain}", "8.000000e+02"},  // the braces of the SPICE form
      {"gain^2+1meg", "1.000006e+06"},   // the control's scale suffixes
      {"sqrt(Rload*2)", "6.324555e+01"},
      {"4.7k", "4.700000e+03"},
      // What does not evaluate stays as it is.
      {"unset*2", "unset*2"},
      {"nosuch+1", "nosuch+1"},
      {"2*", "2*"},
      {"v(out)", "v(out)"},
  };
  for (const Case& c : cases) EXPECT_EQ(EvaluateCircuitText(c.text, &doc), c.expected) << c.text;
  EXPECT_EQ(EvaluateCircuitText("2*Rload", nullptr), "2*Rload");
}

// What a numeric field of a property dialog takes, and the message of what it refuses.
TEST(CircuitExpressions, NumberFieldsTakeNumbersAndFormulasOfTheCircuitsParameters) {
  CCktDoc doc;
  AddParameter(doc, "rval", "2k");
  struct Case {
    const char* text;
    bool mayBeEmpty;
    const char* problem;  // empty: taken
  } cases[] = {
      {"1k", false, ""},
      {" 4.7u ", false, ""},
      {"10uF", false, ""},
      {"{rval}", false, ""},
      {"rval*2", false, ""},
      {"", true, ""},
      {"x", true, ""},
      {"abc", false,
       "The Resistance \"abc\" is not a number such as 1k, 4.7u or 2Meg, nor a formula over "
       "the circuit's parameters."},
      {"1kk", false,
       "The Resistance \"1kk\" is not a number such as 1k, 4.7u or 2Meg, nor a formula over "
       "the circuit's parameters."},
      {"{nosuch}", false,
       "The Resistance \"{nosuch}\" is not a number such as 1k, 4.7u or 2Meg, nor a formula "
       "over the circuit's parameters."},
      {"", false,
       "The Resistance must be given: a number such as 1k, 4.7u or 2Meg, or a formula over the "
       "circuit's parameters."},
      {"unspecified", false,
       "The Resistance must be given: a number such as 1k, 4.7u or 2Meg, or a formula over the "
       "circuit's parameters."},
      {"1e400", true, "The Resistance \"1e400\" is too large a number."},
      {"1,5k", false,
       "The Resistance \"1,5k\" is not a number: write the decimal point as \".\"."},
      // SPICE would read it as 4k.
      {"4k7", false, "The Resistance \"4k7\" is not a number: write it as 4.7k."},
      {"2u2F", false,
       "The Resistance \"2u2F\" is not a number such as 1k, 4.7u or 2Meg, nor a formula over "
       "the circuit's parameters."},
  };
  for (const Case& c : cases)
    EXPECT_EQ(NumberFieldProblem("Resistance", c.text, &doc, c.mayBeEmpty), c.problem) << c.text;
  // Without a document there are no parameters to name.
  EXPECT_NE(NumberFieldProblem("Resistance", "rval", nullptr, false), "");
  EXPECT_EQ(NumberFieldProblem("Resistance", "2*pi", nullptr, false), "");
}

TEST(CircuitExpressions, EveryDocumentOfTheControlInstallsTheEvaluatorOnce) {
  EXPECT_FALSE(Context().evaluateText);
  CCktDoc* doc = CCktDoc::CreateObject();
  ASSERT_TRUE(Context().evaluateText);
  AddParameter(*doc, "r", "100");
  EXPECT_EQ(Context().evaluateText("r*3", doc), "3.000000e+02");
  delete doc;

  // An evaluator already installed stays.
  Context().evaluateText = [](std::string_view, CCktDoc*) { return std::string("mine"); };
  InstallCircuitEvaluator();
  doc = CCktDoc::CreateObject();
  EXPECT_EQ(Context().evaluateText("1+1", doc), "mine");
  delete doc;
}

}  // namespace
}  // namespace skemora
