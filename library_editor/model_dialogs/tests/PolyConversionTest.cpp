// POLY controlled sources rewritten as arbitrary sources: the texts byte for byte, the error log,
// the messages, and both forms run through ngspice to the same operating point.
#include "kettrin/PolyConversion.h"

#include <gtest/gtest.h>

#include "NgspiceBatch.h"
#include "kettrin/KettrinContext.h"
#include "platform/TestSupport.h"

namespace {

using kettrin::KettrinContext;
using platform::testing::Messages;

// The error log and the recorded messages are shared state that outlives a test, so both are
// cleared before each one.
class PolyConversionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    KettrinContext::Get().Reset();
    Messages().Clear();
  }
  static std::string Log() { return KettrinContext::Get().g_errorText.GetText(); }
  // The converted line (keep-input flag off, nothing before it); error set on a refusal.
  static std::string Convert(const std::string& line, int* result = nullptr, int* error = nullptr,
                             const std::string& name = "amp") {
    std::string out;
    int err = 0;
    const int r = kettrin::ConvertPolySource(line, out, name, err, false);
    if (result) *result = r;
    if (error) *error = err;
    return out;
  }
};

// Each case is compared to the byte, CR LF included. The cases cover the four element letters,
// zero terms left out, a sum with no terms at all, and the order of products when a degree ends
// early or a new one begins.
TEST_F(PolyConversionTest, LinesBecomeArbitrarySources) {
  const struct {
    const char* line;
    const char* converted;
  } cases[] = {
      {"E1 1 0 POLY(2) 3,0 4,0 0 1 -2 0.5k",
       "bE1 1 0 V = 1 * v(3, 0) -2 * v(4, 0) + 0.5E3 * v(3, 0)^2\r\n"},
      {"E2 a b POLY(1) (c,d) 0 2 3", "bE2 a b V = 2 * v(c, d) + 3 * v(c, d)^2\r\n"},
      {"F1 1 0 POLY(1) Vsense 0 2", "bF1 1 0 I = 2 * i(Vsense)\r\n"},
      {"H1 1 0 POLY(1) Vs 1 1", "bH1 1 0 V = 1 + 1 * i(Vs)\r\n"},
      {"G1 0 2 POLY(1) 5,0 0 1m 2m", "bG1 0 2 I = 1E-3 * v(5, 0) + 2E-3 * v(5, 0)^2\r\n"},
      {"E3 1 0 POLY(2) 3 0 4 0 1 1 1 1 1 1",
       "bE3 1 0 V = 1 + 1 * v(3, 0) + 1 * v(4, 0) + 1 * v(3, 0)^2 + 1 * v(3, 0) * v(4, 0) + "
       "1 * v(4, 0)^2\r\n"},
      // Five coefficients stop the second degree after x1x2.
      {"E4 1 0 POLY(2) 3 0 4 0 1 1 1 1 1",
       "bE4 1 0 V = 1 + 1 * v(3, 0) + 1 * v(4, 0) + 1 * v(3, 0)^2 + 1 * v(3, 0) * v(4, 0)\r\n"},
      // Three variables: the third degree starts with x1x1x1 after x3x3.
      {"H2 1 0 POLY(3) Va Vb Vc 0 0 0 0 0 0 0 0 0 0 7",
       "bH2 1 0 V = 7 * i(Va)^3\r\n"},
      {"E5 1 0 POLY(1) 3 0 0 0 0", "bE5 1 0 V = \r\n"},
      {"E6 1 0 POLY(1) 3 0", "bE6 1 0 V = \r\n"},
      // A coefficient that is not a number keeps its term.
      {"E7 1 0 POLY(1) 3,0 0 {gain}", "bE7 1 0 V = {gain} * v(3, 0)\r\n"},
      // The line end of the input does not reach the expression.
      {"E8 1 0 POLY(1) 3 0 0 1\r\n", "bE8 1 0 V = 1 * v(3, 0)\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    int result = 0, error = 0;
    EXPECT_EQ(Convert(c.line, &result, &error), c.converted);
    EXPECT_EQ(result, 1);
    EXPECT_EQ(error, 0);
  }
  // Checked after all the cases: even those that put a note in the error log must not raise a
  // message.
  EXPECT_TRUE(Messages().messages.empty());
}

TEST_F(PolyConversionTest, SecondDegreeInTwoVariablesIsNotedInTheLogOnly) {
  Convert("E1 1 0 POLY(2) 3,0 4,0 0 1 -2 0.5k");
  // The logged line has its commas already turned into blanks, "3 0 4 0", while the coefficients
  // still show their suffixes, since the note is made before they are rewritten.
  EXPECT_EQ(Log(),
            "Polynomial controlled source,\n E1 1 0 POLY(2) 3 0 4 0 0 1 -2 0.5k \n"
            "may have been in error.\r\n\r\n");
  EXPECT_TRUE(Messages().messages.empty()) << "the log only, never a box";

  // The limit for two variables lies between three coefficients (constant, x1, x2) and four, where
  // x1x1 begins. With one variable a second-degree term is not noted.
  const struct {
    const char* line;
    bool noted;
  } cases[] = {
      {"E2 a b POLY(1) (c,d) 0 2 3", false},  // one variable
      {"E3 1 0 POLY(2) 3 0 4 0 1 2 3", false},
      {"E3 1 0 POLY(2) 3 0 4 0 1 2 3 4", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    // The log accumulates, so without this reset a note from an earlier conversion would make the
    // cases that expect none fail.
    KettrinContext::Get().Reset();
    Convert(c.line);
    EXPECT_EQ(Log().find("may have been in error") != std::string::npos, c.noted);
  }
}

TEST_F(PolyConversionTest, CommentsAndTheKeptInputLine) {
  for (bool keep : {false, true}) {
    std::string out = "before\r\n";
    int error = 0;
    EXPECT_EQ(kettrin::ConvertPolySource("* E1 1 0 POLY(1) 3 0 1", out, "amp", error, keep), 1);
    // A comment line replaces the earlier content whatever the flag says, and gets no line end of
    // its own.
    EXPECT_EQ(out, "* E1 1 0 POLY(1) 3 0 1");
  }
  std::string out = "before\r\n";
  int error = 0;
  EXPECT_EQ(kettrin::ConvertPolySource("E1 1 0 POLY(1) 3,0 0 1\r\n", out, "amp", error, true), 1);
  // With the flag the output is set anew, so "before" is gone. The input's own CR LF is stripped
  // first, otherwise the commented copy would end in two.
  EXPECT_EQ(out, "* E1 1 0 POLY(1) 3,0 0 1\r\nbE1 1 0 V = 1 * v(3, 0)\r\n");
  // Without the flag the result is appended to what the output holds.
  out = "before\r\n";
  EXPECT_EQ(kettrin::ConvertPolySource("E1 1 0 POLY(1) 3,0 0 1", out, "amp", error, false), 1);
  EXPECT_EQ(out, "before\r\nbE1 1 0 V = 1 * v(3, 0)\r\n");
}

TEST_F(PolyConversionTest, MalformedLinesAreRefused) {
  // In order: a dimension below 1, no POLY at all, a line cut short, and three variables with
  // nodes for two.
  for (const char* line : {"E1 1 0 POLY(0) 3 0 1", "E1 1 0 3 0 1", "E1 3",
                           "E1 1 0 POLY(3) 3 0 4 0"}) {
    SCOPED_TRACE(line);
    std::string out;
    int error = 0;
    // The keep-input flag is on so that the output can show where the work stopped: the commented
    // copy is there, but no part of a B source line.
    EXPECT_EQ(kettrin::ConvertPolySource(line, out, "amp", error, true), 0);
    EXPECT_EQ(error, 1);
    EXPECT_EQ(out, "* " + std::string(line) + "\r\n") << "only the commented input";
  }
}

TEST_F(PolyConversionTest, AnUnbalancedItemIsToldOnceWithTheGivenName) {
  Convert("E1 1 0 POLY(1) (3,0 0 1", nullptr, nullptr, "amp");
  EXPECT_EQ(Messages().Texts(), std::vector<std::string>{"Unbalanced parentheses in device amp"});
  // The first variable stands in four terms; the message comes once.
  Messages().Clear();
  // The surplus parenthesis stays in the expression, "v(3, 0))", wherever the variable is used.
  // Since the expression is built once per variable and not per term, one message is enough.
  EXPECT_EQ(Convert("E1 1 0 POLY(2) 3,0) 4,0 1 1 1 1 1 1", nullptr, nullptr, "amp"),
            "bE1 1 0 V = 1 + 1 * v(3, 0)) + 1 * v(4, 0) + 1 * v(3, 0))^2 + "
            "1 * v(3, 0)) * v(4, 0) + 1 * v(4, 0)^2\r\n");
  EXPECT_EQ(Messages().Texts(), std::vector<std::string>{"Unbalanced parentheses in device amp"});
}

TEST_F(PolyConversionTest, TermTexts) {
  // One item comes bare and one in parentheses; both must end up with a single pair, "v(3, 0)" and
  // "v(4, 0)".
  const std::vector<std::string> items{"3, 0", "(4, 0)"};
  EXPECT_EQ(kettrin::CPolyTerm(2, {1, 2}, "2").Text(items, false, "amp"),
            "2 * v(3, 0) * v(4, 0)^2");
  EXPECT_EQ(kettrin::CPolyTerm(1, {0, 1}, "1").Text({"Vs", "Vt"}, true, "amp"), "1 * i(Vt)");
  // "0E3" is zero after a suffix was rewritten, as "0k" would be; the term goes although its first
  // variable has power 1.
  EXPECT_EQ(kettrin::CPolyTerm(0, {1, 0}, "0E3").Text(items, false, "amp"), "");
  EXPECT_EQ(kettrin::CPolyTerm(5, {0, 0}, "5").Text(items, false, "amp"), "5");
}

// Upper and lower case give the same result, so "1M" is milli and only "meg" is 1E6. "2mil" is 2 *
// 25.4 = 50.8 with E-6. "1e-3", "3t", "k" and "1+2" show texts that must come back untouched.
TEST(ScaleSuffixToExponentTest, Suffixes) {
  const struct {
    const char* in;
    const char* out;
  } cases[] = {
      {"1u", "1E-6"},      {"1U", "1E-6"},         {"1meg", "1E6"},   {"1MEG", "1E6"},
      {"10kohm", "10E3"},  {"2megohm", "2E6"},     {"2mil", "50.8E-6"}, {"1e-3", "1e-3"},
      {"-2.5", "-2.5"},    {"3t", "3t"},           {"", ""},          {"5f", "5E-15"},
      {"1p", "1E-12"},     {"4n", "4E-9"},         {"1m", "1E-3"},    {"1M", "1E-3"},
      {"2g", "2E9"},       {"0.5k", "0.5E3"},      {"k", "k"},        {"{gain}", "{gain}"},
      {"1+2", "1+2"},
  };
  for (const auto& c : cases) {
    std::string text = c.in;
    // The function returns a reference to its argument, so both the returned text and the variable
    // are checked.
    EXPECT_EQ(kettrin::ScaleSuffixToExponent(text), c.out) << c.in;
    EXPECT_EQ(text, c.out) << "in place: " << c.in;
  }
}

// The POLY deck and the same deck with the converted line in its place, both through ngspice.
class PolyOnNgspiceTest : public PolyConversionTest {
 protected:
  // The probed value of each deck form; the deck's element line is substituted for "@".
  void ExpectSameOperatingPoint(const std::vector<std::string>& deck, const std::string& poly,
                                const std::string& probe, double expected) {
    const std::string converted = Convert(poly);
    // Fatal on purpose: the loop below cuts two characters off the end, which needs the CR LF to
    // be there.
    ASSERT_TRUE(converted.ends_with("\r\n"));
    // The original element and the converted one run in turn in the same deck. The line end is
    // removed because the deck is passed as separate lines.
    for (const std::string& element : {poly, converted.substr(0, converted.size() - 2)}) {
      SCOPED_TRACE(element);
      std::vector<std::string> lines;
      for (const std::string& l : deck) lines.push_back(l == "@" ? element : l);
      const dialect_test::BatchResult r =
          dialect_test::RunBatch(lines, dialect_test::Cat({{"op"}, dialect_test::Probe("x", probe)}));
      ASSERT_FALSE(r.HasError()) << r.output;
      // Exactly one probed value is required before it is read, so a run that printed nothing
      // stops here.
      ASSERT_EQ(r.Count("x"), 1u) << r.output;
      // The tolerance is relative to the expected value, so an expected 0 would allow no deviation
      // at all.
      EXPECT_NEAR(r.Value("x"), expected, std::abs(expected) * 1e-9) << r.output;
    }
  }
};

TEST_F(PolyOnNgspiceTest, VoltageControlledVoltageSourceOfTwoVariables) {
  // 0 + 1 * 2 - 2 * 1 + 0.5e3 * 2^2 = 2000 V.
  ExpectSameOperatingPoint({"poly e", "V3 3 0 2", "V4 4 0 1", "@", "RL 1 0 1k"},
                           "E1 1 0 POLY(2) 3,0 4,0 0 1 -2 0.5k", "v(1)", 2000);
}

TEST_F(PolyOnNgspiceTest, VoltageControlledCurrentSource) {
  // (1e-3 * 3 + 2e-3 * 9) A into 1 kOhm = 21 V.
  ExpectSameOperatingPoint({"poly g", "V5 5 0 3", "@", "RL 2 0 1k"},
                           "G1 0 2 POLY(1) 5,0 0 1m 2m", "v(2)", 21);
}

TEST_F(PolyOnNgspiceTest, CurrentControlledCurrentSource) {
  // 1 mA through Vsense, doubled into 1 kOhm: 2 V.
  ExpectSameOperatingPoint({"poly f", "I1 0 6 1m", "Vsense 6 0 0", "@", "RL 2 0 1k"},
                           "F1 0 2 POLY(1) Vsense 0 2", "v(2)", 2);
}

TEST_F(PolyOnNgspiceTest, CurrentControlledVoltageSourceOfSecondDegree) {
  // 1 + 1000 * 2e-3 + 1e6 * (2e-3)^2 = 7 V.
  ExpectSameOperatingPoint({"poly h", "I1 0 6 2m", "Vs 6 0 0", "@", "RL 1 0 1k"},
                           "H1 1 0 POLY(1) Vs 1 1k 1meg", "v(1)", 7);
}

TEST_F(PolyOnNgspiceTest, AParameterCoefficientKeepsItsTerm) {
  // gain * 2 V = 6 V.
  ExpectSameOperatingPoint({"poly param", ".param gain=3", "V3 3 0 2", "@", "RL 1 0 1k"},
                           "E7 1 0 POLY(1) 3,0 0 {gain}", "v(1)", 6);
}

}  // namespace
