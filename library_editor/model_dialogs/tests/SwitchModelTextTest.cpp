// Switch models of a subcircuit text converted again from their commented source lines: the
// texts, the log and the box, and a converted subcircuit switching on ngspice.
#include "kettrin/SwitchModelText.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "NgspiceBatch.h"
#include "kettrin/KettrinContext.h"
#include "platform/TestSupport.h"

namespace {

using kettrin::KettrinContext;
using platform::testing::Messages;

// The model line carries VT=1 VH=0 although its source says von=1 voff=0, so a new conversion
// visibly changes it.
constexpr const char* kConvertedBefore =
    "* .model s1 vswitch(ron=1 roff=1meg von=1 voff=0)\r\n"
    ".model s1 SW  ron=1 roff=1meg VT=1 VH=0\r\n";
// VT is the midpoint of von and voff, (1 + 0) / 2, and VH half their distance, (1 - 0) / 2.
// ngspice then switches on above VT + VH = 1 and off below VT - VH = 0.
constexpr const char* kConvertedAgain =
    "* .model s1 vswitch(ron=1 roff=1meg von=1 voff=0)\r\n"
    ".model s1 sw  ron=1 roff=1meg VT=0.500000 VH=0.500000\r\n";

// Clears the shared context and the recorded messages before each test, so that log and box checks
// see one run's output.
class SwitchModelTextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    KettrinContext::Get().Reset();
    Messages().Clear();
  }
  static std::string Fix(std::string_view text, std::int32_t* result = nullptr) {
    // The output starts with other text to show that the function replaces it and does not append.
    std::string out = "stale";
    const std::int32_t r = kettrin::FixSwitchModelText(text, out, "amp");
    if (result) *result = r;
    return out;
  }
};

TEST_F(SwitchModelTextTest, TextsWithoutLowerCaseSwitchTypesComeBackAsTheyAre) {
  // The second text has a commented VSWITCH source, but in capitals, so it is not touched: no
  // lower-casing, no conversion. The first also keeps its blank line, which a processed text would
  // lose.
  for (const char* text : {"R1 1 2 1K\r\n\r\n.MODEL D1 D(IS=1E-14)\r\n",
                           "* .MODEL S1 VSWITCH(RON=1)\r\n.MODEL S1 SW RON=1\r\n", ""}) {
    // Starts at a value the function does not return here, so the 0 below must have been written.
    std::int32_t result = 7;
    EXPECT_EQ(Fix(text, &result), text);
    EXPECT_EQ(result, 0);
  }
  EXPECT_TRUE(Messages().messages.empty());
}

TEST_F(SwitchModelTextTest, ASwitchModelIsConvertedAgainFromItsCommentedSource) {
  for (bool show : {true, false}) {
    SCOPED_TRACE(show ? "show-messages on" : "show-messages off");
    // Called again inside the loop, because the second pass would otherwise find the log entry and
    // the box of the first.
    SetUp();
    KettrinContext::Get().showNotes = show;
    std::int32_t result = 0;
    // The converter writes its own upper-case SW; the rest of the text is lower-cased.
    std::string expected = kConvertedAgain;
    expected.replace(expected.find(" sw "), 4, " SW ");
    EXPECT_EQ(Fix(kConvertedBefore, &result), expected);
    EXPECT_NE(result, 0);
    const std::string note = "switch model amp.\n.model s1 vswitch(ron=1 roff=1meg von=1 voff=0)";
    EXPECT_NE(KettrinContext::Get().g_errorText.GetText().find(note + "\r\n"), std::string::npos);
    const std::vector<std::string> shown = Messages().Texts();
    // The note has to be in the log in both passes, but among the shown messages just while
    // showNotes is on.
    EXPECT_EQ(std::find(shown.begin(), shown.end(), note) != shown.end(), show);
  }
}

TEST_F(SwitchModelTextTest, LinesAroundTheSwitchModels) {
  // Result 0 marks the cases where the commented source has to survive: no model line after it,
  // one with another name, or a converter that makes no change. In the old-style cases the marker
  // gives way to a copy of the line before it.
  const struct {
    const char* what;
    std::string in;
    std::string out;
    std::int32_t result;
  } cases[] = {
      {"a plain vswitch model is copied lower-cased", ".MODEL S2 vswitch(RON=1)\r\n",
       ".model s2 vswitch(ron=1)\r\n", 0},
      {"a commented model without its follower is kept",
       "* .model s3 vswitch(ron=1)\r\nr1 1 2 1k\r\n", "* .model s3 vswitch(ron=1)\r\nr1 1 2 1k\r\n",
       0},
      {"a commented model at the end is kept", "r1 1 2 1k\r\n* .model s3 vswitch(ron=1)",
       "r1 1 2 1k\r\n* .model s3 vswitch(ron=1)\r\n", 0},
      {"a commented model followed by another model is kept",
       "* .model s3 vswitch(ron=1)\r\n.model s4 sw ron=1\r\n",
       "* .model s3 vswitch(ron=1)\r\n.model s4 sw ron=1\r\n", 0},
      {"a commented source the converter does not convert is kept",
       "* .model s5 cswitch(ron=1 ion=1 ioff=0)\r\n.model s5 csw ron=1 it=1 ih=0\r\n",
       "* .model s5 cswitch(ron=1 ion=1 ioff=0)\r\n.model s5 csw ron=1 it=1 ih=0\r\n", 0},
      {"old-style: the line before, trimmed on the left",
       "r1 1 2 1k\r\n  x1 a b sub\r\n* old-style\r\n" + std::string(kConvertedBefore),
       "r1 1 2 1k\r\nx1 a b sub\r\nx1 a b sub\r\n" + std::string(kConvertedAgain), 1},
      {"old-style after a commented model carries its name on",
       "* .model s1 vswitch(ron=1 roff=1meg von=1 voff=0)\r\n* old-style\r\n"
       ".model s1 SW  ron=1 roff=1meg VT=1 VH=0\r\n",
       "* .model s1 vswitch(ron=1 roff=1meg von=1 voff=0)\r\n" + std::string(kConvertedAgain), 1},
      {"blank lines go, continuation lines are joined",
       "\r\nr1 1 2 1k\r\n\r\n\r\n* .model s1 vswitch(ron=1 roff=1meg\r\n+ von=1 voff=0)\r\n"
       ".model s1 SW  ron=1\r\n+ roff=1meg VT=1 VH=0\r\n\r\n",
       "r1 1 2 1k\r\n" + std::string(kConvertedAgain), 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::int32_t result = -1;
    std::string expected = c.out;
    // The expected texts are written in lower case, but the converter writes "SW". Both strings
    // have 13 characters, so the replacement shifts nothing and the search can go on from the next
    // position.
    for (std::size_t at = expected.find(".model s1 sw "); at != std::string::npos;
         at = expected.find(".model s1 sw ", at + 1))
      expected.replace(at, 13, ".model s1 SW ");
    EXPECT_EQ(Fix(c.in, &result), expected);
    EXPECT_EQ(result, c.result);
  }
}

// A subcircuit through the conversion, in a deck: 1 V through 1 kOhm and the switch.
TEST_F(SwitchModelTextTest, TheConvertedSubcircuitSwitchesOnNgspice) {
  const std::string text =
      ".subckt swx 1 2 3 4\r\ns1 1 2 3 4 s1\r\n" + std::string(kConvertedBefore) + ".ends swx\r\n";
  std::string converted;
  ASSERT_NE(kettrin::FixSwitchModelText(text, converted, "swx"), 0);
  std::vector<std::string> sub;
  // Relies on the converted text ending every line with CR LF; each step jumps over the two
  // characters.
  for (std::size_t at = 0; at < converted.size();) {
    const std::size_t end = converted.find("\r\n", at);
    sub.push_back(converted.substr(at, end - at));
    at = end + 2;
  }
  // A control of 2 V is above the upper threshold of 1 V: the switch has 1 ohm and the current is
  // 1 / (1000 + 1). At -1 V, below 0, it has 1 megohm, giving 1 / (1000 + 1000000).
  const struct {
    double control;
    double current;
  } cases[] = {{2, 1 / 1001.0}, {-1, 1 / 1001000.0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.control);
    // "switch" is the title line, which ngspice does not read as an element.
    std::vector<std::string> deck{"switch", "V1 1 0 1", "R1 1 2 1k", "Vc 3 0 " + std::to_string(c.control),
                                  "X1 2 0 3 0 swx"};
    deck.insert(deck.end(), sub.begin(), sub.end());
    // The current is taken from the voltage drop over R1, 1 kOhm, so no extra source is needed to
    // measure it.
    const dialect_test::BatchResult r = dialect_test::RunBatch(
        deck, dialect_test::Cat({{"op"}, dialect_test::Probe("i", "(v(1) - v(2)) / 1000")}));
    ASSERT_FALSE(r.HasError()) << r.output;
    ASSERT_EQ(r.Count("i"), 1u) << r.output;
    EXPECT_NEAR(r.Value("i"), c.current, c.current * 1e-6) << r.output;
  }
}

}  // namespace
