// The ".model" type check and the switch model conversion over the context's error text.
#include "kettrin/ModelTypeCheck.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kettrin/KettrinContext.h"
#include "platform/TestSupport.h"

namespace {

using kettrin::KettrinContext;
using platform::testing::Messages;

// KettrinContext and the message recorder are shared by the whole test program, so text or
// switches left by one test would show up in the next. The fixture puts both back before each
// test, and the tests then compare complete texts rather than searching for a part.
class ModelTypeCheckTest : public ::testing::Test {
 protected:
  void SetUp() override {
    KettrinContext::Get().Reset();
    // This has to follow Reset(), which turns showNotes back on. With it off, a note goes to the
    // error text alone and the recorder stays empty.
    KettrinContext::Get().showNotes = false;
    Messages().Clear();
  }
  // Each note in this text ends with "\r\n". An empty note therefore reads as "\r\n", while ""
  // means that nothing was noted at all.
  static std::string ErrorText() { return KettrinContext::Get().g_errorText.GetText(); }
};

struct ConversionCase {
  const char* line;
  const char* output;
  bool changed;
  // "\r\n" stands for one empty note, as after a switch conversion or for the type "foo"; ""
  // stands for no note, as for npn and D.
  const char* errorText;
};

// The on and off values become a threshold, (on + off) / 2, and a hysteresis, (on - off) / 2. For
// von=2 and voff=-1 that gives VT = 0.5 and VH = 1.5. The two results take the place of the on/off
// pair in the parameter list, so ron=5 follows them in that row but ron=1 precedes them in the
// first. The old line is kept above the new one, turned into a comment by "* ".
TEST_F(ModelTypeCheckTest, ConvertModelLineTable) {
  const ConversionCase cases[] = {
      {".model s1 vswitch(ron=1 roff=1meg von=1 voff=0)",
       "* .model s1 vswitch(ron=1 roff=1meg von=1 voff=0)\r\n"
       ".model s1 SW  ron=1 roff=1meg VT=0.500000 VH=0.500000\r\n",
       true, "\r\n"},
      // The engine reads "2m" as milli: the threshold is 1 mA, not 1 A.
      {".model w1 iswitch(ion=2m ioff=0)",
       "* .model w1 iswitch(ion=2m ioff=0)\r\n.model w1 CSW  IT=0.001000 IH=0.001000\r\n", true,
       "\r\n"},
      {".model w2 iswitch(ion=1u ioff=0)",
       "* .model w2 iswitch(ion=1u ioff=0)\r\n.model w2 CSW  IT=5.000000e-07 IH=5.000000e-07\r\n",
       true, "\r\n"},
      {".model s2 vswitch von = 2 voff= -1 ron =5",
       "* .model s2 vswitch von = 2 voff= -1 ron =5\r\n"
       ".model s2 SW  VT=0.500000 VH=1.500000 ron=5\r\n",
       true, "\r\n"},
      {".model q1 npn(bf=100)", ".model q1 npn(bf=100)\r\n", false, ""},
      {".model d1 D", ".model d1 D\r\n", false, ""},
      {".model r1 res(r=1)", ".model r1 res(r=1)\r\n", false,
       "  RES is a PSpice model.  The Device Editor will try using the Zantrax R model "
       "instead.\r\n"},
      {".model c1 cap(c=1)", ".model c1 cap(c=1)\r\n", false,
       "  CAP is a PSpice model.  The Device Editor will try using the C model instead.\r\n"},
      {".model x1 foo", ".model x1 foo\r\n", false, "\r\n"},
      {".model x1", ".model x1\r\n", false, "  This is an unknown model.\r\n"},
  };
  for (const ConversionCase& c : cases) {
    SCOPED_TRACE(c.line);
    // Notes are appended, so without this each row would also see the notes of the rows before it.
    KettrinContext::Get().g_errorText.Empty();
    // Both results start with values that no row expects. A call that left either one untouched
    // would fail, including in the rows where changed must come back as 0.
    std::string output = "left over";
    std::int32_t changed = 7;
    // The result is true even for lines that are passed through as they are; only changed tells
    // whether a conversion took place.
    EXPECT_TRUE(kettrin::ConvertModelLine(c.line, output, "amp", changed));
    EXPECT_EQ(output, c.output);
    EXPECT_EQ(changed != 0, c.changed);
    EXPECT_EQ(ErrorText(), c.errorText);
  }
  EXPECT_TRUE(Messages().Texts().empty()) << "show-notes off";
}

// The first line has no type and gives a note with text. The second has the type "foo", whose note
// is empty: it is logged but never shown, so one message is expected from two calls. The shown
// text lacks the "\r\n" that the log adds.
TEST_F(ModelTypeCheckTest, NotesAreShownWhileShowNotesIsOnAndEmptyOnesNever) {
  KettrinContext::Get().showNotes = true;
  std::string output;
  std::int32_t changed = 0;
  kettrin::ConvertModelLine(".model x1", output, "amp", changed);
  kettrin::ConvertModelLine(".model x2 foo", output, "amp", changed);
  EXPECT_EQ(Messages().Texts(), std::vector<std::string>{"  This is an unknown model."});
}

// The 150 parameters make a line well over a thousand characters long, so a fixed limit on length
// or count would cut it. None of them is an on or off value, and so no VT or VH is added.
TEST_F(ModelTypeCheckTest, ASwitchLineKeepsEveryParameter) {
  std::string line = ".model s1 vswitch(";
  // The blank after SW is followed by the blank that starts each parameter, which gives the two
  // blanks seen in converted lines.
  std::string expected = ".model s1 SW ";
  for (int k = 0; k < 150; ++k) {
    line += " p" + std::to_string(k) + "=" + std::to_string(k);
    expected += " p" + std::to_string(k) + "=" + std::to_string(k);
  }
  line += ")";
  std::string output;
  std::int32_t changed = 0;
  kettrin::ConvertModelLine(line, output, "amp", changed);
  EXPECT_EQ(output, "* " + line + "\r\n" + expected + "\r\n");
}

TEST_F(ModelTypeCheckTest, MapSwitchParameterAndThresholds) {
  // Starting from true means that the false after "Ron" has to come from the call. A name that
  // isn't mapped is returned with its case unchanged.
  bool mapped = true;
  EXPECT_EQ(kettrin::MapSwitchParameter("VOFF", mapped), "VH");
  EXPECT_TRUE(mapped);
  EXPECT_EQ(kettrin::MapSwitchParameter("Ron", mapped), "Ron");
  EXPECT_FALSE(mapped);
  std::string threshold;
  std::string hysteresis;
  // Empty values count as 0, so a switch given neither value still gets numbers in the six-decimal
  // form.
  kettrin::ComputeSwitchThresholds("", "", threshold, hysteresis);
  EXPECT_EQ(threshold, "0.000000");
  EXPECT_EQ(hysteresis, "0.000000");
  // (1.5 + 2.5) / 2 = 2 and (1.5 - 2.5) / 2 = -0.5: the hysteresis keeps its sign when the off
  // value is the larger.
  kettrin::ComputeSwitchThresholds("1.5", "2.5", threshold, hysteresis);
  EXPECT_EQ(threshold, "2.000000");
  EXPECT_EQ(hysteresis, "-0.500000");
}

// The two results differ on purpose. The text is tidied in place: lower case, continuation lines
// joined, outer blanks and the final line end removed, but vswitch still there. The output holds
// the converted lines, each closed by "\r\n". The commented-out s9 switch and the bare .model pass
// through both.
TEST_F(ModelTypeCheckTest, FixModelsRewritesTheTextAndConvertsItsSwitches) {
  std::string text =
      "  .SUBCKT amp 1 2\r\n.MODEL M1 NMOS\r\n.model s1 vswitch(ron=1\r\n+ von=1 voff=0)\r\n"
      "* .model s9 vswitch\r\n.model\r\n.ends  \r\n";
  std::string output;
  std::int32_t changed = 0;
  EXPECT_TRUE(kettrin::FixModels(text, output, "amp", changed));
  // One switch is converted; the s9 line is a comment and doesn't count.
  EXPECT_EQ(changed, 1);
  EXPECT_EQ(text,
            ".subckt amp 1 2\r\n.model m1 nmos\r\n.model s1 vswitch(ron=1 von=1 voff=0)\r\n"
            "* .model s9 vswitch\r\n.model\r\n.ends");
  EXPECT_EQ(output,
            ".subckt amp 1 2\r\n.model m1 nmos\r\n* .model s1 vswitch(ron=1 von=1 voff=0)\r\n"
            ".model s1 SW  ron=1 VT=0.500000 VH=0.500000\r\n* .model s9 vswitch\r\n"
            ".model\r\n.ends\r\n");

  std::string plain = ".model q1 npn(bf=100)";
  // The same output and changed variables are used again, so this also shows that the call
  // replaces the old output and sets changed back to 0. Unlike ConvertModelLine, FixModels returns
  // false when nothing was converted.
  EXPECT_FALSE(kettrin::FixModels(plain, output, "amp", changed));
  EXPECT_EQ(changed, 0);
  EXPECT_EQ(output, ".model q1 npn(bf=100)\r\n");
}

// The type is quoted as the line spells it, so VSWITCH stays in capitals, although it is
// recognised in either case. The res row is noted without a hint, while cap gets one.
TEST_F(ModelTypeCheckTest, CheckModelLineNamesTheSubcircuitAndTheHint) {
  const struct {
    const char* line;
    bool noted;
    const char* message;
  } cases[] = {
      {".model s1 cswitch",
       true, "Error in Subcircuit amp with model type cswitch. Try using the CSW model instead."},
      {".model s1 iswitch(ion=1)",
       true, "Error in Subcircuit amp with model type iswitch. Try using the CSW model instead."},
      {".model s1 VSWITCH",
       true, "Error in Subcircuit amp with model type VSWITCH. Try using the SW model instead."},
      {".model c1 cap", true,
       "Error in Subcircuit amp with model type cap. Try using the C model instead."},
      {".model r1 res", true, "Error in Subcircuit amp with model type res."},
      {".model q1 NPN", false, ""},
      {"* .model s1 vswitch", false, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    KettrinContext::Get().g_errorText.Empty();
    EXPECT_EQ(kettrin::CheckModelLine(c.line, "amp"), c.noted);
    EXPECT_EQ(ErrorText(), c.noted ? std::string(c.message) + "\r\n" : std::string());
  }
}

// Only S1 is reported: the resistor, the .model without a type, the commented cswitch and the npn
// model add nothing. The message says "vswitch" for a line written in capitals, whereas
// CheckModelLine called directly keeps the spelling.
TEST_F(ModelTypeCheckTest, CheckModelTypesExaminesOnlyModelLines) {
  const std::string text =
      "R1 1 2 1k\r\n  .MODEL S1 VSWITCH\r\n.model\r\n* .model s2 cswitch\r\n.model q1 npn\r\n";
  EXPECT_TRUE(kettrin::CheckModelTypes(text, "amp"));
  EXPECT_EQ(ErrorText(),
            "Error in Subcircuit amp with model type vswitch. Try using the SW model instead.\r\n");
  KettrinContext::Get().g_errorText.Empty();
  EXPECT_FALSE(kettrin::CheckModelTypes(".model\r\n.model q1 npn\r\n", "amp"));
  EXPECT_EQ(ErrorText(), "");
}

}  // namespace
