// The subcircuit texts of the op-amp and signal macro-models, line by line.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/TestSupport.h"
#include "platform/Text.h"
#include "skemora/BehaviorFactory.h"
#include "skemora/CCktDoc.h"
#include "skemora/CParmDefn.h"
#include "skemora/CPrimitiveBehavior.h"
#include "skemora/CircuitExpressions.h"
#include "skemora/DocumentContext.h"
#include "skemora/ModelContext.h"

namespace skemora {
namespace {

using platform::testing::Messages;

std::unique_ptr<CParamMacroBehavior> Make(int code, const std::string& title) {
  std::unique_ptr<CParamMacroBehavior> b(
      dynamic_cast<CParamMacroBehavior*>(CreateBehaviorByType(code, "")));
  b->RebuildValues();
  b->title = b->modelname = title;
  return b;
}

// The text cut at its terminators; every line must end with one.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t from = 0;
  for (std::size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", from)) {
    lines.push_back(text.substr(from, at - from));
    from = at + 2;
  }
  EXPECT_EQ(from, text.size()) << "a line without terminator";
  return lines;
}

const std::vector<std::string> kDefaultOpamp = {
    "* Op-Amp Macromodel",
    "* based on op-amp macromodelling discussion located in",
    "* 'Macromodelling with Spice',",
    "* by Merrowe & Taddis, Prentice Hall publisher.",
    "* Pin #   Pin Name   Pin description",
    "*  2   +IN   Input Node",
    "*  4   -IN   Input Node",
    "*  14  OUT   Output Node",
    "*  9   VCC+  + Power Supply",
    "*  11  VCC-  - Power Supply",
    ".SubCkt LM741 2 4 14 9 11",
    "R1 3 0 2.000000e+009",
    "R2 3 4 2.000000e+006",
    "R3 4 0 2.000000e+009",
    "R4 6 0 1e3",
    "R5 12 0 7.500000e+001",
    "R6 13 0 1e3",
    "R7 17 18 10e3",
    "R8 18 0 3.333333e+003",
    "R9 19 0 1e3",
    "I1 3 0 9.000000e-008",
    "I2 4 0 7.000000e-008",
    "C1 7 0 3.183099e-005",
    "C2 13 0 7.957747e-011",
    "C3 3 4 1.400000e-012",
    "C4 17 18 3.183099e-012",
    "C5 19 0 1.591549e-012",
    "G1 0 6 19 0 1.995262e+002",
    "G2a 0 6 3 0 3.154787e-003",
    "G2b 0 6 4 0 3.154787e-003",
    "G3 0 12 7 0 1.333333e-002",
    "G4 0 13 3 4 0.001",
    "G5 0 19 18 0 0.001",
    "VA 12 14 DC 0",
    "VB 6 7 DC 0",
    "BF1 8 9  I = -1.591549e+001+ I(VB) * 1",
    "BF2 11 10  I = -1.591549e+001+ I(VB) * (-1)",
    "BF3 15 9 I = -2.500000e-002 + I(VA) * 1",
    "BF4 11 16 I= -2.500000e-002 + I(VA) * (-1)",
    "E1 17 0 13 0 4.000000e+000",
    "VC 2 3 1.000000e-003",
    "* This is for a more accurate model of an pnp input:",
    "D1 2 1 DX",
    "D2 4 5 DX",
    "D3 7 8 DX",
    "D4 8 9 DX",
    "D5 10 7 DX",
    "D6 11 10 DX",
    "D7 7 9 DX",
    "D8 11 7 DX",
    "D9 14 15 DX",
    "D10 15 9 DX",
    "D11 16 14 DX",
    "D12 11 16 DX",
    ".MODEL DX D(N=1 IS=1e-4)",
    ".ends",
};

TEST(MacroModelText, TheDefaultFivePinOpampWritesEveryLine) {
  auto b = Make(28, "LM741");
  EXPECT_EQ(Lines(b->GetSubcircuitText()), kDefaultOpamp);
  EXPECT_TRUE(Messages().messages.empty());
  EXPECT_FALSE(DocContext().deckGenerationFailed);
}

bool Has(const std::vector<std::string>& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

TEST(MacroModelText, TheInputTypeChoosesPinsCurrentsAndDiodes) {
  struct Case {
    const char* inputType;  // null: not given
    std::vector<std::string> present;
  };
  const Case cases[] = {
      {" P",
       {".SubCkt LM741 1 5 14 9 11", "I1 0 3 9.000000e-008", "I2 0 4 7.000000e-008",
        "*  1   +IN   Input Node", "*  5   -IN   Input Node",
        "* This is for a more accurate model of an pnp input:", "D1 2 1 DX", "D2 4 5 DX"}},
      {"n",
       {".SubCkt LM741 1 5 14 9 11", "I1 3 0 9.000000e-008",
        "* This is for a more accurate model of an npn input:", "D1 1 2 DX", "D2 5 4 DX"}},
      {"x", {".SubCkt LM741 2 4 14 9 11", "I1 3 0 9.000000e-008", "D1 2 1 DX"}},
      {nullptr, {".SubCkt LM741 2 4 14 9 11", "I2 4 0 7.000000e-008", "D2 4 5 DX"}},
  };
  for (const Case& c : cases) {
    auto b = Make(28, "LM741");
    if (c.inputType) b->FindParamValue(19)->SetText(c.inputType);
    b->FindParamValue(19)->SetGiven(c.inputType != nullptr);
    const auto lines = Lines(b->GetSubcircuitText());
    EXPECT_EQ(lines.size(), kDefaultOpamp.size());
    for (const std::string& line : c.present)
      EXPECT_TRUE(Has(lines, line)) << (c.inputType ? c.inputType : "(none)") << ": " << line;
  }
}

TEST(MacroModelText, TheThreePinOpampBuildsItsSupplyAndItsRightHalfPlaneZero) {
  auto b = Make(53, "OA3");
  const auto lines = Lines(b->GetSubcircuitText());
  ASSERT_GE(lines.size(), 12u);
  EXPECT_EQ(lines[7], "*  14  OUT   Output Node");
  EXPECT_EQ(lines[8], ".SubCkt OA3 2 4 14");
  EXPECT_EQ(lines[9], "VCCP 9 0 1.500000e+001");
  EXPECT_EQ(lines[10], "VCCM 0 11 1.500000e+001");
  EXPECT_TRUE(Has(lines, "R8 18 0 -5.000000e+003"));
  EXPECT_TRUE(Has(lines, "E1 17 0 13 0 -1.000000e+000"));
  EXPECT_TRUE(Has(lines, "C4 17 18 -5.305165e-013"));
  EXPECT_TRUE(Has(lines, "C2 13 0 6.241370e-011"));
  EXPECT_EQ(lines.back(), ".ends");
  EXPECT_EQ(lines.size(), kDefaultOpamp.size());
}

TEST(MacroModelText, TheFivePinOpampEvaluatesAFormulaAndTheThreePinOneDoesNot) {
  InstallCircuitEvaluator();
  CCktDoc doc;
  auto definition = std::make_shared<CParmDefn>();
  definition->name = "gdb";
  definition->defValue = "100";
  doc.m_paramDefns.push_back(definition);
  doc.m_paramValues.push_back(std::make_shared<CValue>("100", kTypeReal, 0));
  auto five = Make(28, "LM741");
  five->SetDocument(&doc);
  five->SetParamRealText(3, "gdb");
  EXPECT_TRUE(Has(Lines(five->GetSubcircuitText()), "G1 0 6 19 0 1.000000e+002"));
  auto three = Make(53, "OA3");
  three->SetDocument(&doc);
  three->SetParamRealText(3, "gdb");
  EXPECT_FALSE(Has(Lines(three->GetSubcircuitText()), "G1 0 6 19 0 1.000000e+002"));
}

TEST(MacroModelText, TheZeroChecksRefuseWithTheirMessageAndRaiseTheFailedFlag) {
  struct Case {
    std::vector<std::pair<int, const char*>> values;
    const char* message;
  };
  const char* kPole3 =
      "opamp named LM741: The frequency of the third pole must be greater than the frequency of "
      "the zero.  opamp generation aborted";
  const char* kZero =
      "opamp named LM741: some zero parameters will result in divide by zero.  opamp generation "
      "aborted";
  const Case cases[] = {
      {{{15, "40e6"}}, kPole3}, {{{15, "40e6"}, {7, "0"}}, kPole3},
      {{{7, "0"}}, kZero},      {{{15, "0"}}, kZero},
      {{{12, "0"}}, kZero},     {{{13, "0"}}, kZero},
      {{{16, "0"}}, kZero},     {{{4, "0"}}, kZero},
  };
  for (int code : {28, 53}) {
    for (const Case& c : cases) {
      Messages().Clear();
      DocContext().deckGenerationFailed = false;
      auto b = Make(code, "LM741");
      for (const auto& [id, text] : c.values) b->SetParamRealText(id, text);
      const std::string before = b->GetText();
      EXPECT_EQ(b->GetSubcircuitText(), "");
      EXPECT_EQ(Messages().Texts(), std::vector<std::string>{c.message}) << code;
      EXPECT_TRUE(DocContext().deckGenerationFailed);
      EXPECT_EQ(b->GetText(), before);
    }
  }
}

TEST(MacroModelText, AZeroAtThePoleWritesAHugeResistorAndAGainJustAboveOne) {
  auto b = Make(28, "LM741");
  b->SetParamRealText(15, "20e6");
  const auto lines = Lines(b->GetSubcircuitText());
  EXPECT_TRUE(Has(lines, "R8 18 0 1.000000e+012"));
  EXPECT_TRUE(Has(lines, "E1 17 0 13 0 1.000000e+000"));
}

TEST(MacroModelText, TheLinesFollowTheNetlistLineTerminator) {
  Context().netlistLineTerminator = "\n";
  auto b = Make(45, "PK");
  const std::string text = b->GetSubcircuitText();
  EXPECT_EQ(text.find('\r'), std::string::npos);
  EXPECT_EQ(text.substr(text.size() - 9), ".ENDS PK\n");
}

TEST(MacroModelText, TheSignalMacroModelsWriteTheirDefaults) {
  struct Case {
    int code;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {45,
       {"* Peak Dectector Model *", "  ", ".SUBCKT PK 100 200",
        "* 100= Input node, 200= Output node", "RIN 100 0 1.000000e+000", "E1 3 0 100 0 1",
        "D1 3 4 DIODE", "R1 4 0 1.000000e+008", "C1 4 0 1.000000e-006", ".MODEL DIODE D (N=0.001)",
        "EOUT 5 0 4 0 1", "R2 200 0 1G", "ROUT 5 200 1.000000e+000", ".ENDS PK"}},
      {48,
       {"* Sample-and-Hold Circuit Model *", ".SUBCKT PK 100 200",
        "* 100= Input node for input signal", "* 200= Output node for sampled signal",
        "RIN 100 0 1.000000e+000", "RS 3 0 1", "E1 5 0 100 0 1",
        "BG1 5 6 I=0 + 1 * V(5,6) * V(3,0)", "R1 6 0 2.000000e+008", "C1 6 0 1.000000e-006",
        "VS 3 0 PULSE(0 1E3 0 0 0 1.000000e-002 1.000000e+000)", "EOUT 7 0 6 0 1", "R2 200 0 1e9",
        "ROUT 7 200 1.000000e+000", ".ENDS PK"}},
      {49,
       {"* Schmitt Trigger Model *", ".SUBCKT PK 100 200", "* 100= Input node,  200= Output node",
        "RIN 100 0 1.000000e+000", "BE1 3 0 V=1.500000e+007 + -1e7 * V(100) + 1.000000e+007 * V(4)",
        "R1 3 4 1T", "C1 4 0 10F", "D1 4 5 SWITCH", "V1 5 0 5.000000e-001", "D2 6 4 SWITCH",
        "V2 6 0 -5.000000e-001", ".MODEL SWITCH D (IS=10U N=0.001)",
        "BEOUT 7 0 V=1.500000e+000 + -1.000000e+000 * V(4)", "R2 200 0 1G",
        "ROUT 7 200 1.000000e+000", ".ENDS PK"}},
      {50,
       {".SUBCKT PK 100 200", "*               +   -", "IDC 0 1 3.125000e-006", "CNE 1 2 1GF",
        "VTEST 2 0 DC=0 AC=0", "DIODE 1 0 DIODE", ".MODEL DIODE D (AF=1 KF=6.400000e-019)",
        "HOUT 100 200 VTEST 5.000000e+012", ".ENDS PK"}},
      {51,
       {".SUBCKT PK 300 400", "*               +   -", "IDC 0 1 7.812500e-007", "CNE 1 2 1GF",
        "VTEST 2 0 DC=0 AC=0", "DIODE 1 0 DIODE", ".MODEL DIODE D (AF=1 KF=6.400000e-019)",
        "FOUT 300 400 VTEST 1.000000e+013", ".ENDS PK"}},
  };
  for (const Case& c : cases) {
    auto b = Make(c.code, "PK");
    EXPECT_EQ(Lines(b->GetSubcircuitText()), c.lines) << c.code;
  }
  EXPECT_TRUE(Messages().messages.empty());
  EXPECT_FALSE(DocContext().deckGenerationFailed);
}

TEST(MacroModelText, TheSchmittTriggerTakesLevelsInEitherOrderAndRefusesEqualOnes) {
  auto b = Make(49, "ST");
  b->SetParamRealText(1, "3");
  b->SetParamRealText(2, "1");
  b->SetParamRealText(3, "5");
  b->SetParamRealText(4, "1");
  b->FindParamValue(7)->SetText("TRUE");
  b->FindParamValue(7)->SetGiven(true);
  auto lines = Lines(b->GetSubcircuitText());
  EXPECT_TRUE(Has(lines, "BE1 3 0 V=2.000000e+007 + -1e7 * V(100) + 5.000000e+006 * V(4)"));
  EXPECT_TRUE(Has(lines, "V1 5 0 2.000000e+000"));
  EXPECT_TRUE(Has(lines, "BEOUT 7 0 V=3.000000e+000 + 1.000000e+000 * V(4)"));

  auto inverting = Make(49, "ST");
  inverting->FindParamValue(7)->SetText("TRUE");
  inverting->FindParamValue(7)->SetGiven(true);
  EXPECT_TRUE(Has(Lines(inverting->GetSubcircuitText()),
                  "BEOUT 7 0 V=1.500000e+000 + 1.000000e+000 * V(4)"));

  auto equal = Make(49, "ST");
  equal->SetParamRealText(3, "2");
  EXPECT_EQ(equal->GetSubcircuitText(), "");
  EXPECT_EQ(Messages().Texts(),
            std::vector<std::string>{"Schmitt trigger named ST: output levels VO1 and VO2 must "
                                     "differ.  Schmitt trigger generation aborted"});
  EXPECT_FALSE(DocContext().deckGenerationFailed);
}

TEST(MacroModelText, TheSignalModelsReadFormulasRaw) {
  auto b = Make(50, "N");
  b->SetParamRealText(1, "2");
  b->SetParamRealText(2, "10");
  const auto lines = Lines(b->GetSubcircuitText());
  EXPECT_TRUE(Has(lines, "HOUT 100 200 VTEST 2.000000e+012"));
  EXPECT_TRUE(Has(lines, ".MODEL DIODE D (AF=1 KF=3.200000e-018)"));
}

}  // namespace
}  // namespace skemora
