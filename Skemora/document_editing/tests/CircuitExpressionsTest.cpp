// Parameter texts evaluated over the document's circuit parameters, and the evaluator every
// document of the control installs.
#include "skemora/CircuitExpressions.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "skemora/CCktDoc.h"
#include "platform/TestSupport.h"
#include "skemora/CParmDefn.h"
#include "skemora/CParser.h"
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
  AddParameter(doc, "formula", "Rload*1,5");
  struct Case {
    const char* text;
    const char* expected;
    const char* message;  // empty: none
  } cases[] = {
      {"Rload", "2k", ""},  // a parameter's own text
      {"RLOAD", "2k", ""},
      {"FORMULA", "Rload*1,5", ""},  // as it stands, even a formula with a comma
      {"2*Rload", "4.000000000000e+03", ""},
      {"{Rload/gain}", "8.000000000000e+02", ""},  // the braces of the SPICE form
      {"gain^2+1meg", "1.000006250000e+06", ""},   // the control's scale suffixes
      {"sqrt(Rload*2)", "6.324555320337e+01", ""},
      {"4.7k", "4.700000000000e+03", ""},
      {"1,5", "1.500000000000e+00", ""},  // a decimal comma, asked about nothing
      {"gain*1,5k", "3.750000000000e+03", ""},
      {"unset*2", "0.000000000000e+00", ""},    // an empty parameter is its number
      // What does not evaluate stays as it is.
      {"nosuch+1", "nosuch+1", "Couldn't find parameter nosuch"},
      {"Rlod*2", "Rlod*2", "Couldn't find parameter Rlod"},
      {"2*", "2*", ""},
      {"v(out)", "v(out)", ""},  // a result of a run, which a value cannot name
      // A lone word is no formula: a switch's state, a model's name.
      {"true", "true", ""},
      {"nosuch", "nosuch", ""},
      {"3k R9 2 0 1", "3k R9 2 0 1", ""},  // no formula whatever R9 stood for
  };
  for (const Case& c : cases) {
    platform::testing::Messages().Clear();
    EXPECT_EQ(EvaluateCircuitText(c.text, &doc), c.expected) << c.text;
    if (*c.message)
      EXPECT_EQ(platform::testing::Messages().Texts(), std::vector<std::string>{c.message}) << c.text;
    else
      EXPECT_TRUE(platform::testing::Messages().messages.empty()) << c.text;
  }
  platform::testing::Messages().Clear();
  EXPECT_EQ(EvaluateCircuitText("2*Rload", nullptr), "2*Rload");
}

// The parser's own answers: empty for what does not evaluate, the caller's text untouched, and
// the k-th filled definition slot paired with the k-th value.
TEST(CircuitParser, EvaluatesOverTheDefinitionsFilledSlotsAndTheirValues) {
  std::vector<std::shared_ptr<CParmDefn>> definitions;
  std::vector<std::shared_ptr<CValue>> values;
  const auto define = [&](const char* name) {
    auto d = std::make_shared<CParmDefn>();
    d->name = name;
    definitions.push_back(d);
  };
  const auto value = [&](const char* text) {
    auto v = std::make_shared<CValue>(kTypeReal, 0);
    v->SetText(text);
    values.push_back(v);
  };
  define("A");
  definitions.push_back(nullptr);  // an empty slot counts for nothing
  define("B");
  define("C");  // no value of its own: no parameter
  value("1");
  value("5");
  const CParser parser(definitions, values);
  ASSERT_EQ(parser.Parameters().size(), 2u);
  EXPECT_EQ(parser.EvaluateText("b"), "5");
  EXPECT_EQ(parser.EvaluateText("a+b"), "6.000000000000e+00");
  const std::string commas = "2,5*b";
  EXPECT_EQ(parser.EvaluateText(commas), "1.250000000000e+01");
  EXPECT_EQ(commas, "2,5*b");
  platform::testing::Messages().Clear();
  EXPECT_EQ(parser.EvaluateText("c*2"), "");
  EXPECT_EQ(platform::testing::Messages().Texts(),
            std::vector<std::string>{"Couldn't find parameter c"});
  platform::testing::Messages().Clear();
  EXPECT_EQ(parser.EvaluateText("(1"), "");
  EXPECT_EQ(parser.EvaluateText("j*2+1"), "1.000000000000e+00 + j2.000000000000e+00");
  EXPECT_EQ(parser.EvaluateText("j*0+1"), "1.000000000000e+00");
  EXPECT_TRUE(platform::testing::Messages().messages.empty());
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
  EXPECT_EQ(Context().evaluateText("r*3", doc), "3.000000000000e+02");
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
