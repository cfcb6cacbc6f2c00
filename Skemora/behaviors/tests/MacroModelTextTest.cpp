// The subcircuit texts of the macro-models, line by line.
#include <gtest/gtest.h>

#include <algorithm>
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

std::unique_ptr<CParamMacroBehavior> MakeMacro(int code, const std::string& title) {
  // The code must be one for which the factory makes a CParamMacroBehavior. For another class the
  // cast gives null, and the next line would use it.
  std::unique_ptr<CParamMacroBehavior> b(
      dynamic_cast<CParamMacroBehavior*>(CreateBehaviorByType(code, "")));
  // The values are set up before a test changes single ones by their id.
  b->RebuildValues();
  b->title = b->modelname = title;
  return b;
}

// The text cut at its terminators; every line must end with one.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t from = 0;
  // Each step cuts up to the next CR LF and goes on two characters behind it.
  for (std::size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", from)) {
    lines.push_back(text.substr(from, at - from));
    from = at + 2;
  }
  // After the loop, from stands behind the last terminator. For "a\r\nb" that is 3 while the size
  // is 4, so the test fails; an empty text gives no lines and passes.
  EXPECT_EQ(from, text.size()) << "a line without terminator";
  return lines;
}

// Many of these values hang together. G3 is 1 / R5 = 1 / 75. E1 is 1 + R7 / R8 = 1 + 10e3 /
// 3333.333 = 4, which makes up for the divider formed by R7 and R8. R4 and C1 give a corner at 1 /
// (2 * pi * 1e3 * 3.183099e-5) = 5 Hz. VA and VB are 0 V sources that measure the currents read by
// the BF lines.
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
  auto b = MakeMacro(28, "LM741");
  EXPECT_EQ(Lines(b->GetSubcircuitText()), kDefaultOpamp);
  EXPECT_TRUE(Messages().messages.empty());
  EXPECT_FALSE(DocContext().deckGenerationFailed);
}

// Compares whole lines, so a line that merely contains the text does not count.
bool Has(const std::vector<std::string>& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

TEST(MacroModelText, TheInputTypeChoosesPinsCurrentsAndDiodes) {
  struct Case {
    const char* inputType;  // null: not given
    std::vector<std::string> present;
  };
  // The letter is read without regard to case or a leading blank. P and n both move the inputs to
  // nodes 1 and 5; P also turns the two current sources round, while n turns the two input diodes
  // round. An unknown letter gives the same lines as no letter.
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
    auto b = MakeMacro(28, "LM741");
    if (c.inputType) b->FindParamValue(19)->SetText(c.inputType);
    // Clearing the given mark makes the last case fall back to the default.
    b->FindParamValue(19)->SetGiven(c.inputType != nullptr);
    const auto lines = Lines(b->GetSubcircuitText());
    // In these cases the input type changes lines but neither adds nor removes one.
    EXPECT_EQ(lines.size(), kDefaultOpamp.size());
    for (const std::string& line : c.present)
      EXPECT_TRUE(Has(lines, line)) << (c.inputType ? c.inputType : "(none)") << ": " << line;
  }
}

TEST(MacroModelText, TheThreePinOpampBuildsItsSupplyAndItsRightHalfPlaneZero) {
  auto b = MakeMacro(53, "OA3");
  const auto lines = Lines(b->GetSubcircuitText());
  // The fixed positions below go up to 10, so a shorter text has to stop the test first.
  ASSERT_GE(lines.size(), 12u);
  EXPECT_EQ(lines[7], "*  14  OUT   Output Node");
  EXPECT_EQ(lines[8], ".SubCkt OA3 2 4 14");
  // The two supply pins are gone from the header and two sources on nodes 9 and 11 take their
  // place, so the number of lines is that of the five-pin model. VCCM has its plus side on ground,
  // which puts node 11 at -15 V.
  EXPECT_EQ(lines[9], "VCCP 9 0 1.500000e+001");
  EXPECT_EQ(lines[10], "VCCM 0 11 1.500000e+001");
  // A zero in the right half plane is a negative frequency. With pole / zero = -1, R8 is 10e3 /
  // (-1 - 1) = -5e3 and E1 is 1 + 10e3 / -5e3 = -1. C4 turns negative as well.
  EXPECT_TRUE(Has(lines, "R8 18 0 -5.000000e+003"));
  EXPECT_TRUE(Has(lines, "E1 17 0 13 0 -1.000000e+000"));
  EXPECT_TRUE(Has(lines, "C4 17 18 -5.305165e-013"));
  EXPECT_TRUE(Has(lines, "C2 13 0 6.241370e-011"));
  EXPECT_EQ(lines.back(), ".ends");
  EXPECT_EQ(lines.size(), kDefaultOpamp.size());
}

TEST(MacroModelText, TheFivePinOpampEvaluatesAFormulaAndTheThreePinOneDoesNot) {
  // The formula can be evaluated only with an evaluator in place, so this comes before the text is
  // asked for.
  InstallCircuitEvaluator();
  CCktDoc doc;
  auto definition = std::make_shared<CParmDefn>();
  definition->name = "gdb";
  definition->defValue = "100";
  doc.m_paramDefns.push_back(definition);
  // The document holds definitions and values in two lists, and the value added here goes with the
  // definition added above it.
  doc.m_paramValues.push_back(std::make_shared<CValue>("100", kTypeReal, 0));
  auto five = MakeMacro(28, "LM741");
  five->SetDocument(&doc);
  five->SetParamRealText(3, "gdb");
  // Parameter 3 is a gain in decibels, and G1 is 10^(gain / 20) / 1000. With gdb = 100 that is 1e5
  // / 1000 = 100.
  EXPECT_TRUE(Has(Lines(five->GetSubcircuitText()), "G1 0 6 19 0 1.000000e+002"));
  auto three = MakeMacro(53, "OA3");
  three->SetDocument(&doc);
  three->SetParamRealText(3, "gdb");
  // This fixes only that the evaluated gain does not appear, not what is written in its place.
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
  // The second case breaks both rules and gets only the pole message, so the pole check comes
  // first and one refusal gives one message. The remaining cases set a single parameter to zero.
  const Case cases[] = {
      {{{15, "40e6"}}, kPole3}, {{{15, "40e6"}, {7, "0"}}, kPole3},
      {{{7, "0"}}, kZero},      {{{15, "0"}}, kZero},
      {{{12, "0"}}, kZero},     {{{13, "0"}}, kZero},
      {{{16, "0"}}, kZero},     {{{4, "0"}}, kZero},
  };
  for (int code : {28, 53}) {
    for (const Case& c : cases) {
      Messages().Clear();
      // The case before has raised the flag, so it must be lowered for the check below to mean
      // anything.
      DocContext().deckGenerationFailed = false;
      auto b = MakeMacro(code, "LM741");
      for (const auto& [id, text] : c.values) b->SetParamRealText(id, text);
      // The behaviour's own text is taken before and after, to show that a refusal changes none of
      // its values.
      const std::string before = b->GetText();
      EXPECT_EQ(b->GetSubcircuitText(), "");
      EXPECT_EQ(Messages().Texts(), std::vector<std::string>{c.message}) << code;
      EXPECT_TRUE(DocContext().deckGenerationFailed);
      EXPECT_EQ(b->GetText(), before);
    }
  }
}

TEST(MacroModelText, AZeroAtThePoleWritesAHugeResistorAndAGainJustAboveOne) {
  auto b = MakeMacro(28, "LM741");
  // The zero now equals the third pole. R8 is 10e3 / (pole / zero - 1), which would divide by
  // zero, so 1e12 is written instead. E1 is then 1 + 10e3 / 1e12, which prints as 1.000000e+000.
  b->SetParamRealText(15, "20e6");
  const auto lines = Lines(b->GetSubcircuitText());
  EXPECT_TRUE(Has(lines, "R8 18 0 1.000000e+012"));
  EXPECT_TRUE(Has(lines, "E1 17 0 13 0 1.000000e+000"));
}

TEST(MacroModelText, TheLinesFollowTheNetlistLineTerminator) {
  Context().netlistLineTerminator = "\n";
  auto b = MakeMacro(45, "PK");
  const std::string text = b->GetSubcircuitText();
  EXPECT_EQ(text.find('\r'), std::string::npos);
  // The nine characters are the eight of ".ENDS PK" and the single line feed.
  EXPECT_EQ(text.substr(text.size() - 9), ".ENDS PK\n");
}

TEST(MacroModelText, TheSignalMacroModelsWriteTheirDefaults) {
  struct Case {
    int code;
    std::vector<std::string> lines;
  };
  // The last two cases, the noise sources, rest on the shot noise of a diode, 2 * q * I. With q =
  // 1.6e-19 and 3.125e-6 A that is 1e-24, whose root is 1e-12, so the factor 5e12 gives a level of
  // 5. The other one has a quarter of the current, hence half the root, and needs 1e13 for the
  // same 5. HOUT puts out a voltage and FOUT a current.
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
    auto b = MakeMacro(c.code, "PK");
    EXPECT_EQ(Lines(b->GetSubcircuitText()), c.lines) << c.code;
  }
  EXPECT_TRUE(Messages().messages.empty());
  EXPECT_FALSE(DocContext().deckGenerationFailed);
}

TEST(MacroModelText, TheSchmittTriggerTakesLevelsInEitherOrderAndRefusesEqualOnes) {
  // The sums of the Schmitt trigger use means and half differences. For inputs 3 and 1 the
  // constant is 1e7 * (3 + 1) / 2 = 2e7. For outputs 5 and 1 the clamp V1 is (5 - 1) / 2 = 2 and
  // the output constant is (5 + 1) / 2 = 3. The feedback factor is 1e7 * 1 / 2 = 5e6, the half
  // difference of the inputs over that of the outputs.
  auto b = MakeMacro(49, "ST");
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

  // With the levels left at their defaults the flag turns only the sign of the V(4) term: the
  // default text has -1 there.
  auto inverting = MakeMacro(49, "ST");
  inverting->FindParamValue(7)->SetText("TRUE");
  inverting->FindParamValue(7)->SetGiven(true);
  EXPECT_TRUE(Has(Lines(inverting->GetSubcircuitText()),
                  "BEOUT 7 0 V=1.500000e+000 + 1.000000e+000 * V(4)"));

  auto equal = MakeMacro(49, "ST");
  // The other output level is 2 by default, so the two become equal. Their half difference is a
  // divisor of the feedback factor, and it would be zero.
  equal->SetParamRealText(3, "2");
  EXPECT_EQ(equal->GetSubcircuitText(), "");
  EXPECT_EQ(Messages().Texts(),
            std::vector<std::string>{"Schmitt trigger named ST: output levels VO1 and VO2 must "
                                     "differ.  Schmitt trigger generation aborted"});
  // Unlike the refusals of the op-amps, this one gives its message without raising the failed
  // flag.
  EXPECT_FALSE(DocContext().deckGenerationFailed);
}

TEST(MacroModelText, TheSignalModelsReadFormulasRaw) {
  auto b = MakeMacro(50, "N");
  b->SetParamRealText(1, "2");
  b->SetParamRealText(2, "10");
  const auto lines = Lines(b->GetSubcircuitText());
  // The output factor is the level times 1e12, here 2e12. KF is 2 * 1.6e-19 * corner frequency, so
  // a corner of 10 gives 3.2e-18 where the default of 2 gave 6.4e-19.
  EXPECT_TRUE(Has(lines, "HOUT 100 200 VTEST 2.000000e+012"));
  EXPECT_TRUE(Has(lines, ".MODEL DIODE D (AF=1 KF=3.200000e-018)"));
}

// A value given as text.
void Give(CParamMacroBehavior& b, int id, const std::string& text) {
  b.FindParamValue(id)->SetText(text);
  // A value has to be marked as given as well as set, because generators such as the phase-locked
  // loop tell given values from defaults.
  b.FindParamValue(id)->SetGiven(true);
}

// What a refusal leaves: its one message, an empty text, the flag, the behaviour unchanged.
void ExpectRefused(CParamMacroBehavior& b, const std::string& message) {
  // Messages and flag are cleared on entry, so that leftovers cannot count, and again on exit, so
  // that a caller can go straight on to its next case.
  Messages().Clear();
  DocContext().deckGenerationFailed = false;
  const std::string before = b.GetText();
  EXPECT_EQ(b.GetSubcircuitText(), "");
  EXPECT_EQ(Messages().Texts(), std::vector<std::string>{message});
  EXPECT_TRUE(DocContext().deckGenerationFailed) << message;
  EXPECT_EQ(b.GetText(), before);
  Messages().Clear();
  DocContext().deckGenerationFailed = false;
}

std::vector<std::string> Between(const std::vector<std::string>& lines, const std::string& first,
                                 const std::string& last) {
  // Returns the lines from first up to and including last. If first is missing, the second search
  // starts at the end and finds nothing, so a missing line of either kind gives an empty result.
  auto from = std::find(lines.begin(), lines.end(), first);
  auto to = std::find(from, lines.end(), last);
  return to == lines.end() ? std::vector<std::string>{} : std::vector<std::string>(from, to + 1);
}

TEST(MacroModelText, ThePhaseLockedLoopWritesItsDefaultsWithASelfStartingVco) {
  auto b = MakeMacro(46, "U1");
  const auto lines = Lines(b->GetSubcircuitText());
  EXPECT_TRUE(Messages().messages.empty());
  EXPECT_FALSE(DocContext().deckGenerationFailed);
  // V(103) is held within +-10 and V(117) within +-1, so the factor pi / 20 = 0.1570796 in BE2
  // gives a phase output within +-pi / 2. BE4 uses 1 / pi = 0.3183099 to turn the filter voltage
  // into a frequency offset. BE7 changes over where 10e6 * V(115) equals 5e6, so the triangle runs
  // between -0.5 and 0.5. The .ic line starts the oscillator off balance, with v(117) at 1.
  const std::vector<std::string> expected = {
      "* Analog Phase Locked Loop Macromodel *", "* 101 = Input node",
      "* 107 = Phase detector output", "* 108 = Loop filter output",
      "* 115 = Frequency output (Triangle Wave)", "* 117 = Frequency output (Sqaure wave)", "  ",
      ".SUBCKT U1 101 107 108 115 117", "RIN 101 0 1.000000e+000",
      "BE1 102 0 V=0 + 10e6 * V(101) + -1e-11 * V(103)", "R1 102 103 1T", "C1 103 0 1F",
      "D1 103 104 SWITCH", "V1 104 0 DC=10", "D2 105 103 SWITCH", "V2 105 0 DC=-10",
      "BE2 106 0 V=0 + 1.570796e-001 * V(103) * V(117)", "R2 106 0 1", "  ",
      "E3 107 0 106 0 1", "RFILTER 107 108 1.000000e+000", "CFILTER 108 0 1.000000e+000", "  ",
      "BE4 109 0 V = 2.000000e+000 + 3.183099e-001 * V(108)", "R3 109 110 1",
      "D3 110 111 SWITCH", "V3 111 0 DC=1.000000e+000", "D4 112 110 SWITCH",
      "V4 112 0 DC=-1.000000e+000", "BE5 113 0 V = -1.000000e+000 * V(110) * V(117)",
      "RTIME 113 114 1.000000e+000", "CTIME 114 115 1.000000e+000", "R4 114 0 1MEG",
      "E6 115 0 114 0 100MEG", "BE7 116 0 V=0 + -10e6 * V(115) + 5.000000e+006 * V(117)",
      "R5 116 117 1T", "C2 117 0 1F", "D5 117 118 SWITCH", "V5 118 0 DC=1.000000e+000",
      "D6 119 117 SWITCH", "V6 119 0 DC=-1.000000e+000", ".MODEL SWITCH D(IS=10U N=0.001)",
      ".ic v(114)=0 v(117)=1", ".ENDS U1"};
  EXPECT_EQ(lines, expected);
}

TEST(MacroModelText, ThePhaseLockedLoopChoosesItsFilterFromTheFlagsGivenElseTheDefaults) {
  const std::string kFilterMessage =
      "At least one, and only one filter type can be chosen.  Setting filter type to passive "
      "simple RC low-pass by default.";
  struct Case {
    std::vector<std::pair<int, const char*>> flags;
    bool message;
    std::vector<std::string> filter;  // the lines between E3 and the blank line after them
  };
  const std::vector<std::string> simple = {"RFILTER 107 108 1.000000e+000",
                                           "CFILTER 108 0 1.000000e+000"};
  // Flag 14 alone is accepted, so the default of flag 13 does not count once another flag is
  // given. Two flags set, or the only given one being FALSE, bring the message, and the simple
  // filter is used.
  const Case cases[] = {
      {{{14, "TRUE"}},
       false,
       {"RFILTER1 107 108 1.000000e+000", "RFILTER2 108 999 1.000000e+000",
        "CFILTER 999 0 1.000000e+000"}},
      {{{13, "TRUE"}, {15, "TRUE"}}, true, simple},
      {{{13, "FALSE"}}, true, simple},
      {{{15, "TRUE"}, {13, "FALSE"}},
       false,
       {"RFITLER1 107 998 1.000000e+000", "RFILTER2 998 999 1.000000e+000",
        "CFILTER 999 108 1.000000e+000", "ROP 998 0 100MEG", "EOP 108 0 998 0 -100MEG"}},
      {{{16, "TRUE"}, {13, "FALSE"}},
       false,
       {"RFILTER 107 999 1.000000e+000", "CFILTER 999 108 1.000000e+000", "ROP 999 0 100MEG",
        "EOP 108 0 999 0 -100MEG"}},
  };
  for (const Case& c : cases) {
    Messages().Clear();
    auto b = MakeMacro(46, "U1");
    for (const auto& [id, text] : c.flags) Give(*b, id, text);
    const auto lines = Lines(b->GetSubcircuitText());
    EXPECT_EQ(Messages().Texts(),
              c.message ? std::vector<std::string>{kFilterMessage} : std::vector<std::string>{});
    auto at = std::find(lines.begin(), lines.end(), "E3 107 0 106 0 1");
    ASSERT_NE(at, lines.end());
    std::vector<std::string> filter;
    // The first step moves past E3 itself; the filter ends at the line of two blanks.
    for (++at; at != lines.end() && *at != "  "; ++at) filter.push_back(*at);
    EXPECT_EQ(filter, c.filter) << c.flags.size();
    // A wrong choice of filter is only a warning: the text is still written, so the flag stays
    // down.
    EXPECT_FALSE(DocContext().deckGenerationFailed);
  }
  Messages().Clear();
  auto zero = MakeMacro(46, "U1");
  // A zero amplitude, by contrast, is refused, and no text is written.
  zero->SetParamRealText(8, "0");
  ExpectRefused(*zero,
                "Phase locked loop named U1: SWAmp must not be zero.  Phase locked loop "
                "generation aborted");
}

TEST(MacroModelText, ThePiecewiseLinearFunctionWritesItsDefaultBranches) {
  auto b = MakeMacro(52, "U1");
  const auto lines = Lines(b->GetSubcircuitText());
  EXPECT_TRUE(Messages().messages.empty());
  // The output is the current through VTEST. RC and VC draw the base line (x - 0.2) / -0.2 = 1 -
  // 5x, and each branch adds a change of slope at its breakpoint. Below 0.1 the reversed diode D1
  // adds 10x - 1, which leaves 5x. Above 0.2 R2 adds a slope of 4, giving -1, and above 0.3 R3
  // adds 1.5, giving 0.5. A falling change uses nodes 300 + k and 400 + k, a rising one k and 200
  // + k.
  const std::vector<std::string> expected = {
      "**-- PIECEWISE LINEAR MODEL -- **", ".SUBCKT U1 100 101 500",
      "* Node 100=Input, Node 101=Output, Node 500=Gnd", ".MODEL DIODE D(N=1e-6)",
      "RIN 100 500 1.000000e+003", "ROUT 103 101 1.000000e+003", "RDUM 101 0 1T",
      "BE1 102 0 V=0 + 1 * V(100,500)", "VTEST 102 105 DC=0 AC=0",
      "BH1 103 0 V=0 + 1 * I(VTEST)", "RC 105 106 -2.000000e-001", "VC 106 0 2.000000e-001",
      "R1 105 301 1.000000e-001", "D1 401 301 DIODE", "V1 401 0 1.000000e-001",
      "R2 105 2 2.500000e-001", "D2 2 202 DIODE", "V2 202 0 2.000000e-001",
      "R3 105 3 6.666667e-001", "D3 3 203 DIODE", "V3 203 0 3.000000e-001", ".ENDS U1"};
  EXPECT_EQ(lines, expected);
  EXPECT_EQ(CParamMacroBehavior::ParamDescription(52, "BreakpointY"), "Breakpoints for Y");
  EXPECT_EQ(CParamMacroBehavior::ParamDescription(52, "rin"), "Input resistance (ohm)");
}

// Breakpoints, X list, Y list, final point.
void Points(CParamMacroBehavior& b, const char* count, const char* xs, const char* ys,
            const char* finalX, const char* finalY) {
  // The count and the two lists are given as text; the final point is set through the real-number
  // call.
  Give(b, 3, count);
  Give(b, 4, xs);
  Give(b, 5, ys);
  b.SetParamRealText(6, finalX);
  b.SetParamRealText(7, finalY);
}

TEST(MacroModelText, ThePiecewiseLinearFunctionReadsScaledNumbersAndBoundsFlatLines) {
  // Flat base line (slopes 0 then 1 from (0,1)): Rc written 1e20, Vc carrying 1 through it.
  auto flat = MakeMacro(52, "U1");
  flat->SetParamRealText(2, "1");
  Points(*flat, "1", "1", "1", "2", "2");
  auto lines = Lines(flat->GetSubcircuitText());
  // Slope 0 would need an infinite resistor, so 1e20 stands in for it. The -1e20 of VC then drives
  // 1e20 / 1e20 = 1 through it, which is the height of the flat line.
  EXPECT_TRUE(Has(lines, "RC 105 106 1.000000e+020"));
  EXPECT_TRUE(Has(lines, "VC 106 0 -1.000000e+020"));
  // An unchanged slope is a branch of 1e20.
  auto straight = MakeMacro(52, "U1");
  // The points (0,0), (1,1) and (2,2) lie on one line, so the change of slope is 0 and its
  // resistor would be infinite too.
  Points(*straight, "1", "1", "1", "2", "2");
  EXPECT_TRUE(Has(Lines(straight->GetSubcircuitText()), "R1 105 1 1.000000e+020"));
  // "1K" is a thousand, with no message.
  auto scaled = MakeMacro(52, "U1");
  Points(*scaled, "1", "1K", "0", "2K", "1");
  lines = Lines(scaled->GetSubcircuitText());
  EXPECT_TRUE(Messages().messages.empty());
  EXPECT_TRUE(Has(lines, "V1 201 0 1.000000e+003"));
  // Letters give the message and count as 0.
  auto letters = MakeMacro(52, "U1");
  // The start is moved to -1 because "abc" counts as 0, and the first breakpoint has to lie to the
  // right of the start. Otherwise the function would be refused and no line could be checked.
  letters->SetParamRealText(1, "-1");
  Points(*letters, "2", "abc 0.2", "0.5 0", "0.3", "0");
  lines = Lines(letters->GetSubcircuitText());
  EXPECT_EQ(Messages().Texts(),
            std::vector<std::string>{
                "Device U1: Illegal value for parameter X.  Not a valid number sequence"});
  Messages().Clear();
  EXPECT_TRUE(Has(lines, "V1 401 0 0.000000e+000"));
  // No breakpoint: the line through the start and final points, no branch.
  auto none = MakeMacro(52, "U1");
  Points(*none, "0", "", "", "1", "2");
  lines = Lines(none->GetSubcircuitText());
  // The slope from (0,0) to (1,2) is 2, so RC is 1 / 2.
  EXPECT_TRUE(Has(lines, "RC 105 106 5.000000e-001"));
  EXPECT_TRUE(Has(lines, "VC 106 0 0.000000e+000"));
  // VC stands directly before the closing .ENDS, which shows that no branch line follows.
  EXPECT_EQ(lines[lines.size() - 2], "VC 106 0 0.000000e+000");
  EXPECT_TRUE(Messages().messages.empty());
  EXPECT_FALSE(DocContext().deckGenerationFailed);
}

TEST(MacroModelText, ThePiecewiseLinearFunctionTakes98BreakpointsAndRefusesWhatItCannotDraw) {
  std::string xs, ys;
  // Makes 99 numbers, X rising by one and Y going between 1 and 0. That is one more than the
  // limit, so the refusal of 99 below comes from the count and not from a list that is too short.
  for (int i = 1; i <= 99; ++i) {
    xs += std::to_string(i) + " ";
    ys += std::to_string(i % 2) + " ";
  }
  auto most = MakeMacro(52, "U1");
  Points(*most, "98", xs.c_str(), ys.c_str(), "100", "0");
  const auto lines = Lines(most->GetSubcircuitText());
  // Breakpoint 98 is at (98, 0). The slope before it is -1 and the slope to (100, 0) is 0, a
  // rising change, so the source sits on node 200 + 98.
  EXPECT_TRUE(Has(lines, "V98 298 0 9.800000e+001"));
  EXPECT_TRUE(Messages().messages.empty());
  struct Case {
    const char* count;
    const char* xs;
    const char* ys;
    const char* finalX;
    std::string message;
  };
  const std::string increase =
      "Device U1: X values must increase from StartX through the breakpoints to FinalX.  "
      "Aborting function";
  // Four cases share the message about increasing X: equal neighbours, a step back, a breakpoint
  // beyond FinalX and a last breakpoint equal to FinalX. The rule is therefore strict at both
  // ends.
  const Case cases[] = {
      {"99", xs.c_str(), ys.c_str(), "100", "Maximum of 98 breakpoints.  Aborting function"},
      {"-1", "", "", "1", "Device U1: Breakpoints must be 0 or more.  Aborting function"},
      {"2", "0.5 0.5", "1 2", "1", increase},
      {"2", "0.6 0.5", "1 2", "1", increase},
      {"1", "2", "1", "1", increase},
      {"3", "0.1 0.2 0.3", "1 2 3", "0.3", increase},
      {"2", "0.5", "1 2", "1",
       "Device U1: parameter X holds fewer numbers than Breakpoints.  Aborting function"},
      {"2", "0.2 0.5", "1", "1",
       "Device U1: parameter Y holds fewer numbers than Breakpoints.  Aborting function"},
  };
  for (const Case& c : cases) {
    auto b = MakeMacro(52, "U1");
    Points(*b, c.count, c.xs, c.ys, c.finalX, "0");
    ExpectRefused(*b, c.message);
  }
  // Numbers past the count are not used: they never reach FinalX.
  auto extra = MakeMacro(52, "U1");
  // With a count of 1 only 0.5 is read. The 7 and 8 lie beyond FinalX = 1 and would be refused if
  // they were checked.
  Points(*extra, "1", "0.5 7 8", "1 2", "1", "0");
  EXPECT_TRUE(Has(Lines(extra->GetSubcircuitText()), "V1 401 0 5.000000e-001"));
}

TEST(MacroModelText, TheDiscreteTransferFunctionWritesItsDefaultsAndItsDelaySection) {
  auto b = MakeMacro(44, "U1");
  const auto lines = Lines(b->GetSubcircuitText());
  EXPECT_TRUE(Messages().messages.empty());
  // The four DINT stages form a delay chain. BESUM1 feeds their outputs back with the denominator
  // coefficients, and BESUM2 adds them up with those of the numerator. DINT is defined inside the
  // macro-model, so its .ENDS comes before the outer one.
  const std::vector<std::string> expected = {
      "* ZFFM Macromodel", "* Node 100 = Input, Node 200= Output", ".SUBCKT U1 100 200",
      "RIN 100 0 1G", "BESUM1 101 0 V= ", "+ V(100) * 1.000000", "+ - V(102) * 10.000000",
      "+ - V(103) * 100.000000", "+ - V(104) * 1000.000000", "+ - V(105) * 10000.000000",
      "XZ5 101 102 DINT", "XZ10 102 103 DINT", "XZ15 103 104 DINT", "XZ20 104 105 DINT",
      "BESUM2 200 0 V= ", "+ V(101) * 0.000000", "+ + V(102) * 0.000000",
      "+ + V(103) * 1.000000", "+ + V(104) * 200.000000", "+ + V(105) * 10000.000000",
      "RSUM2 200 0 1G", ".SUBCKT DINT 10 50", "TDELAY1 10 0 20 0 ZO=1K  TD=5.000000e-004",
      "RDELAY1 20 0 1K", "EDELAY1 30 0 20 0 1", "RDELAY2 30 40 1", "RDELAY3 40 0 1T",
      "RDELAY4 40 50 1", "EDELAY2 50 0 40 0 -1T", ".ENDS DINT", ".ENDS U1"};
  EXPECT_EQ(lines, expected);

  // Degree 0 needs 2 * 0 + 1 = 1 coefficient in each list. No delay is left to feed back, and the
  // output factor is numerator over denominator, 1 / 2 = 0.5.
  auto zero = MakeMacro(44, "U1");
  Give(*zero, 1, "0");
  Give(*zero, 2, "2");
  Give(*zero, 3, "1");
  const auto degreeZero = Lines(zero->GetSubcircuitText());
  EXPECT_EQ(Between(degreeZero, "BESUM1 101 0 V= ", "BESUM2 200 0 V= "),
            (std::vector<std::string>{"BESUM1 101 0 V= ", "+ V(100) * 1.000000",
                                      "BESUM2 200 0 V= "}));
  EXPECT_TRUE(Has(degreeZero, "+ V(101) * 0.500000"));
  EXPECT_TRUE(Has(degreeZero, ".ENDS DINT"));

  // A full numerator is used as it stands; tiny normalised coefficients are written as zero.
  auto full = MakeMacro(44, "U1");
  Give(*full, 3, "4e-7 1 2 3 4");
  const auto fullLines = Lines(full->GetSubcircuitText());
  // 4e-7 is smaller than the six decimals can show, so it appears as 0.
  EXPECT_TRUE(Has(fullLines, "+ V(101) * 0.000000"));
  EXPECT_TRUE(Has(fullLines, "+ + V(105) * 4.000000"));
  EXPECT_TRUE(Messages().messages.empty());
}

TEST(MacroModelText, TheDiscreteTransferFunctionRefusesWithoutWritingItsMessageAsText) {
  struct Case {
    std::vector<std::pair<int, const char*>> values;
    const char* message;
  };
  // The degree is left at its default, which asks for five coefficients: six are too many and four
  // are not enough. A leading zero in the denominator is refused because the other coefficients
  // are divided by it.
  const Case cases[] = {
      {{{3, "1 2 3 4 5 6"}}, "Too many numerator coefficients in U1"},
      {{{3, "1 x2"}}, "Illegal numerator in U1.  Not a valid number"},
      {{{2, "1 2 3 4 y"}}, "Illegal denominator in U1.  Not a valid number"},
      {{{2, "1 2 3 4 5 6"}},
       "Too many denominator coefficients in U1.  There should be 2*n + 1."},
      {{{2, "1 2 3 4"}}, "Not enough denominator coefficients in U1.  There should be 2*n + 1."},
      {{{2, "0 1 2 3 4"}},
       "Highest coefficient of denominator for device U1 is zero- this is not valid."},
      {{{1, "-1"}}, "Illegal degree in U1.  ZDEG must be 0 or more."},
      {{{4, "0"}}, "Illegal clock frequency in U1.  freq must be greater than zero."},
      {{{4, "-1"}}, "Illegal clock frequency in U1.  freq must be greater than zero."},
  };
  for (const Case& c : cases) {
    auto b = MakeMacro(44, "U1");
    for (const auto& [id, text] : c.values) {
      // The clock frequency is a real-number parameter, while the degree and the lists are given
      // as text.
      if (id == 4) {
        b->SetParamRealText(id, text);
      } else {
        Give(*b, id, text);
      }
    }
    ExpectRefused(*b, c.message);
  }
}

TEST(MacroModelText, TheContinuousTransferFunctionWritesItsIntegratorChain) {
  auto b = MakeMacro(47, "U1");
  const auto lines = Lines(b->GetSubcircuitText());
  EXPECT_TRUE(Messages().messages.empty());
  // Each G, R and C group is an integrator: a source of gain 1 charging 1 F makes V(101) the
  // integral of V(100), and V(102) that of V(101). The R of 1T gives the node a DC path to ground.
  // BEIN feeds the integrals back, BESO weights them for the output, and both use coefficients
  // divided by the leading one of the denominator.
  const std::vector<std::string> expected = {
      "**-- Continuous Filtering Function Macromodel --**", ".SUBCKT U1 10  30  20",
      "* Node 10= Input, Node 30= Output, Node 20= GND", "RIN 10 20 1.000000e+000",
      "BEIN 100 0 V=  V(10,20) * 1.000000e+000 - V(101) * 1.500000e+000 - V(102) * "
      "0.000000e+000",
      "REI 100 0 1", "G1 0 101 100 0 1", "R1 101 0 1T", "C1 101 0 1", "G2 0 102 101 0 1",
      "R2 102 0 1T", "C2 102 0 1",
      "BESO 103 0 V= V(100) * 5.000000e-001 + V(101) * 1.000000e+000 + V(102) * 0.000000e+000",
      "ROT 103 30 1.000000e+000", "RDY 30 0 1T", ".ENDS U1"};
  EXPECT_EQ(lines, expected);

  auto zero = MakeMacro(47, "U1");
  // Without integrators the output sum moves to node 101. Its node is 101 plus the degree, which
  // is why the default degree of 2 uses 103.
  Give(*zero, 1, "0");
  const auto degreeZero = Lines(zero->GetSubcircuitText());
  EXPECT_TRUE(Has(degreeZero, "BEIN 100 0 V=  V(10,20) * 1.000000e+000"));
  EXPECT_TRUE(Has(degreeZero, "BESO 101 0 V= V(100) * 5.000000e-001"));
  EXPECT_TRUE(Has(degreeZero, "ROT 101 30 1.000000e+000"));
  EXPECT_FALSE(Has(degreeZero, "G1 0 101 100 0 1"));

  auto highest = MakeMacro(47, "U1");
  // 99 is the highest degree allowed, and it puts the output sum on node 101 + 99 = 200.
  Give(*highest, 1, "99");
  EXPECT_TRUE(Has(Lines(highest->GetSubcircuitText()), "ROT 200 30 1.000000e+000"));
  auto tooHigh = MakeMacro(47, "U1");
  Give(*tooHigh, 1, "100");
  ExpectRefused(*tooHigh, "Highest legal degree is 99");
  auto negative = MakeMacro(47, "U1");
  Give(*negative, 1, "-1");
  ExpectRefused(*negative, "Lowest legal degree is 0");
}

TEST(MacroModelText, TheContinuousTransferFunctionWarnsAndGoesOn) {
  auto b = MakeMacro(47, "U1");
  // The leading 0 is replaced by 1e-9, so the next coefficient becomes 1 / 1e-9 = 1e9.
  Give(*b, 2, "0 1");
  const auto lines = Lines(b->GetSubcircuitText());
  EXPECT_EQ(Messages().Texts(),
            std::vector<std::string>{
                "Device U1.  First denominator coefficient is zero.\nWill cause divide by zero "
                "in continuous time transfer function calculations.\nThis will be replaced "
                "with 0.000000001"});
  Messages().Clear();
  EXPECT_TRUE(Has(lines, "BEIN 100 0 V=  V(10,20) * 1.000000e+000 - V(101) * 1.000000e+009 - "
                         "V(102) * 0.000000e+000"));
  // The message is a warning here: the text is complete and the flag stays down.
  EXPECT_FALSE(DocContext().deckGenerationFailed);

  struct Case {
    const char* numerator;
    std::vector<std::string> messages;
    const char* sum;
  };
  // The leading denominator coefficient is 2, so "4 6" gives 2 and 3. Reading stops at a line end,
  // which drops the 8, and at a semicolon after a blank, which drops the 6. In "1;2" the semicolon
  // is part of the number and makes it illegal. "2k" is 2000, hence 1000.
  const Case cases[] = {
      {"4 6\r\n8", {}, "BESO 103 0 V= V(100) * 2.000000e+000 + V(101) * 3.000000e+000 + "
                       "V(102) * 0.000000e+000"},
      {"4 ;6", {}, "BESO 103 0 V= V(100) * 2.000000e+000 + V(101) * 0.000000e+000 + "
                   "V(102) * 0.000000e+000"},
      {"1;2", {"Illegal numerator.  Not a valid number"}, nullptr},
      {"2k", {}, "BESO 103 0 V= V(100) * 1.000000e+003 + V(101) * 0.000000e+000 + "
                 "V(102) * 0.000000e+000"},
  };
  for (const Case& c : cases) {
    auto n = MakeMacro(47, "U1");
    Give(*n, 3, c.numerator);
    const auto got = Lines(n->GetSubcircuitText());
    EXPECT_EQ(Messages().Texts(), c.messages) << c.numerator;
    Messages().Clear();
    // The illegal numerator has no expected sum: only its message is fixed, not the line written
    // after it.
    if (c.sum) {
      EXPECT_TRUE(Has(got, c.sum)) << c.numerator;
    }
  }
}

}  // namespace
}  // namespace skemora
