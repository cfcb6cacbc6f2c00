// The controlled-source and arbitrary-source checks and conversions: the messages and texts byte
// for byte, the forms left alone, and the regeneration of replacements from their kept comments.
#include "kettrin/SourceConversions.h"

#include <gtest/gtest.h>

#include "kettrin/KettrinContext.h"
#include "kettrin/PolyConversion.h"
#include "kettrin/SpiceTextReaders.h"
#include "platform/TestSupport.h"
#include "platform/Text.h"

namespace {

using kettrin::KettrinContext;
using platform::testing::Messages;

// The three messages end with the subcircuit name, so the tests must pass "amp" to match them.
// Their lines end in a bare LF. The checks add the statement after them, and in the log a CR LF
// follows it.
const std::string kParentheses =
    "Error: Controlled source with old syntax.  Illegal parentheses.\n"
    "e.g. old syntax: E0 1 2 (3,4) ...\ne.g. new syntax: E0 1 2 3 4 ...\nSubcircuit: amp\n";
const std::string kComma =
    "Error: Controlled source with old syntax.  Illegal comma.\n"
    "e.g. old syntax: E0 1,2 3,4 ...\ne.g. new syntax: E0 1 2 3 4 ...\nSubcircuit: amp\n";
const std::string kPoly =
    "Error: Controlled source with old syntax.  Illegal poly command.\n"
    "e.g. old syntax: E0 1 2 3 4 POLY(1) 5 6 0.5 2.9\n"
    "e.g. new syntax: E0 1 2 3 4 V = 0.5 + V(5,6) * 2.9\nSubcircuit: amp\n";
// Starts the kept copy of a converted arbitrary source. The joined, lower-cased statement follows
// on the same line, and its replacement comes on the next.
const std::string kMetric = "* Spice doesn't allow metric units in arbitrary source * ";

// The conversions write to one shared context and one shared message list, so each test starts by
// resetting both. Tests that call a converter twice must also clear the log between the calls if
// they compare it.
class SourceConversionsTest : public ::testing::Test {
 protected:
  // With showNotes off, notes go to the error text only. A message that still reaches Messages(),
  // such as the one for a missing pin, does not depend on the switch.
  void SetUp() override {
    KettrinContext::Get().Reset();
    KettrinContext::Get().showNotes = false;
    Messages().Clear();
  }
  static std::string Log() { return KettrinContext::Get().g_errorText.GetText(); }
  static void ClearLog() { KettrinContext::Get().g_errorText.Empty(); }
  // The POLY converter's own output for a statement, as the conversions must hand it on.
  static std::string PolyOutput(const std::string& statement, bool keep) {
    // A failed conversion is recorded here but does not stop the test, because gtest's ASSERT
    // macros cannot be used in a function that returns a value.
    std::string out;
    int error = 0;
    EXPECT_EQ(kettrin::ConvertPolySource(statement, out, "amp", error, keep), 1) << statement;
    return out;
  }
  static std::string Fix(const std::string& text, bool* rewritten = nullptr,
                         std::int32_t* error = nullptr) {
    std::string out;
    std::int32_t err = 0;
    const bool r = kettrin::FixControlledSources(text, out, err, "amp");
    if (rewritten) *rewritten = r;
    if (error) *error = err;
    return out;
  }
  static std::string Arbitrary(const std::string& text, bool* rewritten = nullptr) {
    // The text put in beforehand shows that the output is replaced and not appended to: any of it
    // left in the result would fail the comparison.
    std::string out = "left over";
    const bool r = kettrin::ConvertArbitrarySources(text, out, 0, "amp");
    if (rewritten) *rewritten = r;
    return out;
  }
};

TEST_F(SourceConversionsTest, ChecksReportOldSyntaxCommasAndPolyAndChangeNothing) {
  // An empty log means that the check must return false. With both faults in one statement, the
  // parentheses message comes before the comma message, and each repeats the whole statement.
  const struct {
    const char* text;
    std::string log;
  } cases[] = {
      {"e0 1,2 (3,4) 5", kParentheses + "e0 1,2 (3,4) 5\r\n" + kComma + "e0 1,2 (3,4) 5\r\n"},
      {"E1 1 2 POLY(1) 3 4 0 1K", kPoly + "e1 1 2 poly(1) 3 4 0 1k\r\n"},
      {"f1 1 2 vsense 3", ""},
      {"e2 1 2 3 4 10", ""},
      // A parenthesis right after the third word, and a pair in parentheses for an F source.
      {"e3 1 2(3 4) 5", kParentheses + "e3 1 2(3 4) 5\r\n"},
      {"h1 1 2 (vs) 1k", kParentheses + "h1 1 2 (vs) 1k\r\n"},
      // Comments, other elements and words that only hold "poly" give nothing.
      {"* e0 1,2 (3,4) 5\r\n* E1 1 2 POLY(1) 3 4 0 1K", ""},
      {"e4 1 2 3 4 10 ; poly fit", ""},
      {"e5 n_poly 0 3 4 10\r\ne6 1 0 polynomial 0 1 1", ""},
      {"r1 1 2 (3,4)\r\n.model poly d", ""},
      {".subckt amp 1 2\r\n  g1 1 2 (3,4) 1m\r\n.ends", kParentheses + "g1 1 2 (3,4) 1m\r\n" +
                                                      kComma + "g1 1 2 (3,4) 1m\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    ClearLog();
    const std::string text = c.text;
    EXPECT_EQ(kettrin::CheckControlledSources(text, "amp"), !c.log.empty());
    EXPECT_EQ(Log(), c.log);
    EXPECT_EQ(text, c.text);
  }
  EXPECT_TRUE(Messages().messages.empty()) << "show-notes is off";
}

TEST_F(SourceConversionsTest, ChecksShowEachMessageWhileShowNotesIsOn) {
  KettrinContext::Get().showNotes = true;
  EXPECT_TRUE(kettrin::CheckControlledSources("e0 1,2 (3,4) 5\r\ne1 1 2 poly(1) 3 4 0 1", "amp"));
  // The first statement gives two messages, parentheses and comma, and the second gives one for
  // poly. The size is asserted because the lines below index into the list.
  ASSERT_EQ(Messages().messages.size(), 3u);
  // A shown message ends with the statement itself; the CR LF is added only in the error text.
  EXPECT_EQ(Messages().messages[0].text, kParentheses + "e0 1,2 (3,4) 5");
  EXPECT_EQ(Messages().messages[2].text, kPoly + "e1 1 2 poly(1) 3 4 0 1");
  EXPECT_FALSE(kettrin::CheckOldSourceSyntax("f1 1 2 vsense 3", "amp"));
  EXPECT_TRUE(kettrin::CheckPolySource("E1 1 2 POLY(1) 3 4 0 1K", "amp"));
  // Called directly, the single-statement check repeats the statement in its own letter case.
  // CheckControlledSources reports the same statement in lower case.
  EXPECT_EQ(Messages().messages.back().text, kPoly + "E1 1 2 POLY(1) 3 4 0 1K");
}

// Each source gives two lines: a comment with the statement in lower case and its commas made
// blanks, then the statement without parentheses. "(3,4) 10" ends as "3 4  10", with two blanks
// before the gain.
TEST_F(SourceConversionsTest, OldStyleSourcesLoseTheirParentheses) {
  const struct {
    const char* text;
    const char* output;
  } cases[] = {
      {"e1 1 2 (3,4) 10", "* old-style * e1 1 2 (3 4) 10\r\ne1 1 2 3 4  10\r\n"},
      {"g2 5 0 (1 2) 1m", "* old-style * g2 5 0 (1 2) 1m\r\ng2 5 0 1 2  1m\r\n"},
      {"E3 1 2(3,4) 5", "* old-style * e3 1 2(3 4) 5\r\ne3 1 2 3 4  5\r\n"},
      // F and H are controlled by one source's current.
      {"h1 1 2 (vs) 1k", "* old-style * h1 1 2 (vs) 1k\r\nh1 1 2 vs  1k\r\n"},
      // A statement continued on a "+" line is converted whole.
      {"e4 1 2\r\n+ (3,4) 10", "* old-style * e4 1 2 (3 4) 10\r\ne4 1 2 3 4  10\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    bool rewritten = false;
    EXPECT_EQ(Fix(c.text, &rewritten), c.output);
    EXPECT_TRUE(rewritten);
  }
  // Unlike a POLY conversion, removing parentheses leaves no note in the error text.
  EXPECT_TRUE(Log().empty());
}

TEST_F(SourceConversionsTest, OtherControlledSourcesAreWrittenBackUnchanged) {
  // These forms do not fit the old style: commas without parentheses, an unclosed list, three
  // nodes, two sources for an F element. A comment kept by an earlier conversion is also passed
  // over, or a second run would convert it again.
  for (const char* text : {"f1 1 2 vsense 3", "e0 1,2 3,4 10", "e2 1 2 (3 4 10",
                           "e3 1 2 (3 4 5) 10", "f2 1 2 (va vb) 3", "e4 1 2 value={v(3)*2}",
                           "* old-style * e1 1 2 (3 4) 10", ".subckt amp 1 2"}) {
    SCOPED_TRACE(text);
    // Starts as true so that the check below fails unless the conversion itself sets it to false.
    bool rewritten = true;
    EXPECT_EQ(Fix(text, &rewritten), std::string(text) + "\r\n");
    EXPECT_FALSE(rewritten);
    std::string statement = text;
    // When ConvertOldStyleSource returns false it must leave the caller's output as it was, not
    // empty it.
    std::string output = "kept";
    if (text[0] != '*' && text[0] != '.') {
      EXPECT_FALSE(kettrin::ConvertOldStyleSource(statement, output, "amp", true));
    }
    EXPECT_EQ(output, "kept");
  }
}

TEST_F(SourceConversionsTest, FixingItsOwnOutputAgainChangesNothing) {
  const std::string text =
      ".SUBCKT amp 1 2 3\r\nE1 3 0 POLY(2) 1 0 2 0 0 1 -2 0.5k\r\nG1 0 4 (1,0) 1m\r\n"
      "R1 3 0 1k\r\n.ENDS";
  bool rewritten = false;
  const std::string once = Fix(text, &rewritten);
  // Without a real conversion in the first pass, the second pass would prove nothing.
  ASSERT_TRUE(rewritten);
  // Only lower-cased: the converter's "V =" and exponents.
  EXPECT_EQ(Fix(once, &rewritten), platform::AsciiLower(once));
  EXPECT_FALSE(rewritten);
}

TEST_F(SourceConversionsTest, PolySourcesGoThroughThePolyConverterWithTheirNote) {
  // Written in lower case because FixControlledSources lower-cases the text before the POLY
  // converter sees it; the direct call must get the same statement for the outputs to match.
  const std::string line = "e1 1 2 poly(1) 3 4 0 1k";
  const std::string converted = PolyOutput(line, true);
  // The replacement is a B element named by putting "b" before the old name, so e1 becomes be1.
  ASSERT_TRUE(converted.starts_with("* " + line + "\r\nbe1 1 2 V = "));
  // Whatever the direct call logged must go, since the log is compared whole below.
  ClearLog();
  bool rewritten = false;
  std::int32_t error = 0;
  EXPECT_EQ(Fix("R1 1 0 1K\r\nE1 1 2 POLY(1) 3 4 0 1K", &rewritten, &error),
            "r1 1 0 1k\r\n" + converted);
  EXPECT_TRUE(rewritten);
  EXPECT_EQ(error, 0);
  EXPECT_EQ(Log(),
            "Polynomial controlled source in model amp.\nThis is not compatible with Spice3.\n"
            "It will be changed from the source shown on the line starting with the *\n"
            "to the non-linear dependent source shown at the end.\n" +
                converted + "\r\n");
}

TEST_F(SourceConversionsTest, AnUnreadablePolySourceStaysAndSetsTheErrorFlag) {
  bool rewritten = true;
  std::int32_t error = 0;
  // The statement is written back as it was and the next line is still processed; the failure
  // shows only in the error flag, the log and the message.
  EXPECT_EQ(Fix("e2 poly(1)\r\nr1 1 0 1k", &rewritten, &error), "e2 poly(1)\r\nr1 1 0 1k\r\n");
  EXPECT_FALSE(rewritten);
  EXPECT_EQ(error, 1);
  // The note comes all the same, with what the converter wrote before it gave up.
  EXPECT_NE(Log().find("Polynomial controlled source in model amp.\n"), std::string::npos);
  EXPECT_NE(Log().find("shown at the end.\n* e2 poly(1)\r\n"), std::string::npos);
  ASSERT_FALSE(Messages().messages.empty());
  EXPECT_EQ(Messages().messages.front().text, "Illegal Model- no pin for Spice");
}

TEST_F(SourceConversionsTest, ArbitrarySourcesGetTheirScaleSuffixesAsExponents) {
  // A suffix after a slash stays, as in v(3)/1k, while 1k/v(3) becomes 1E3/v(3). Letters after the
  // suffix are dropped, so 10ms gives 10E-3. One mil is 25.4E-6, so 2mil gives 50.8E-6.
  const struct {
    const char* text;
    const char* converted;  // the line after the kept one; null: unchanged
  } cases[] = {
      {"b1 1 0 v = 2k * v(2)", "b1 1 0 v = 2E3 * v(2) \r\n"},
      {"b1 1 0 v=1meg*v(1)+2m", "b1 1 0 v= 1E6*v(1)+2E-3 \r\n"},
      {"b1 1 0 i = v(3)/1k", nullptr},
      {"b2 1 0 v = 1.5k + -2u", "b2 1 0 v = 1.5E3 + -2E-6 \r\n"},
      {"b3 1 0 v = 10ms", "b3 1 0 v = 10E-3 \r\n"},
      {"b4 1 0 v = 3t * v(1)", nullptr},
      {"b5 1 0 v = 1e-3 * v(1)", nullptr},
      // Parentheses, what follows the letters and comments all stay.
      {"b6 1 0 v = (1k+v(1))*2", "b6 1 0 v = (1E3+v(1))*2 \r\n"},
      {"b7 1 0 v = 1k/v(3)", "b7 1 0 v = 1E3/v(3) \r\n"},
      {"b8 1 0 v = 2k*{gain}", "b8 1 0 v = 2E3*{gain}\r\n"},
      {"b9 1 0 v = 2k ; two volts", "b9 1 0 v = 2E3 ; two volts\r\n"},
      {"b10 1 0 v = 1-2k", "b10 1 0 v = 1-2E3 \r\n"},
      {"b11 1 0 v = 1k2 * v(1)", nullptr},
      {"b12 1 0 v = 2mil", "b12 1 0 v = 50.8E-6 \r\n"},
      // A statement continued on a "+" line is converted whole.
      {"b13 1 0 v = 2k\r\n+ * v(2)", "b13 1 0 v = 2E3 * v(2) \r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    std::string joined = c.text;
    // The kept comment holds the statement as one line, so the expected text needs its "+" lines
    // joined as well.
    kettrin::JoinContinuationLines(joined);
    // Starts as the opposite of the expected result, so a flag that is never written fails the
    // test.
    bool rewritten = !c.converted;
    const std::string out = Arbitrary(c.text, &rewritten);
    if (!c.converted) {
      EXPECT_EQ(out, joined + "\r\n");
      EXPECT_FALSE(rewritten);
    } else {
      EXPECT_EQ(out, kMetric + joined + "\r\n" + c.converted);
      EXPECT_TRUE(rewritten);
    }
  }
}

TEST_F(SourceConversionsTest, ArbitrarySourceConversionKeepsEveryOtherLine) {
  bool rewritten = false;
  // The empty line is dropped, leading blanks are trimmed and everything is lower-cased, but only
  // the B source gets a kept copy.
  EXPECT_EQ(Arbitrary(".SUBCKT amp 1 2\r\n\r\n  B1 1 0 V = 2K * V(2)\r\nR1 1 0 1K\r\n.ENDS\r\n",
                      &rewritten),
            ".subckt amp 1 2\r\n" + kMetric + "b1 1 0 v = 2k * v(2)\r\nb1 1 0 v = 2E3 * v(2) \r\n"
                "r1 1 0 1k\r\n.ends\r\n");
  EXPECT_TRUE(rewritten);
  EXPECT_EQ(Arbitrary("r1 1 0 1k", &rewritten), "r1 1 0 1k\r\n");
  EXPECT_FALSE(rewritten);
}

TEST_F(SourceConversionsTest, AnExpressionOfManyTermsKeepsThemAll) {
  std::string expression = "1k";
  for (int i = 1; i < 150; ++i) expression += " + " + std::to_string(i) + "k";
  std::string output;
  // With false as the last argument the output holds the converted line alone, without the kept
  // comment. The expression has 150 terms, 1k and then 1k to 149k.
  ASSERT_TRUE(kettrin::ConvertMetricUnits("b1 1 0 v = " + expression, output, "amp", false));
  std::string want = "b1 1 0 v = 1E3 ";
  for (int i = 1; i < 150; ++i) want += "+ " + std::to_string(i) + "E3 ";
  EXPECT_EQ(output, want + "\r\n");
}

TEST_F(SourceConversionsTest, ThePiecesOfAnArbitrarySource) {
  const std::string text = "b1 1 0 v = 2k * v(2)+(3)";
  // Index 6 is the blank after the second node, just before "v =". From here pos and ending carry
  // over from one read to the next, so the order of the calls matters.
  std::size_t pos = 6;
  char ending = ' ';
  EXPECT_EQ(kettrin::ReadArbitraryPrefix(text, pos, ending), "v =");
  // A "+" ends a term and is handed back as its ending. The parenthesis that opens "(3)" is
  // skipped but the closing one stays, which gives "3)". At the end of the text the term is empty
  // and the ending NUL.
  const std::pair<const char*, char> terms[] = {{"2k", ' '}, {"*", ' '}, {"v(2)", '+'},
                                                {"3)", '\0'}, {"", '\0'}};
  for (const auto& [term, end] : terms) {
    EXPECT_EQ(kettrin::ReadExpressionTerm(text, pos, ending), term);
    EXPECT_EQ(ending, end) << term;
  }
  pos = 0;
  // An opening parenthesis, a comment and line ends before the prefix are all skipped.
  EXPECT_EQ(kettrin::ReadArbitraryPrefix(" ( ; note\r\n i =", pos, ending), "i =");

  // The sign stays with the number, and reading stops at the first letter, even an exponent's:
  // "+1.e-3" gives "+1.".
  for (const auto& [in, number] : {std::pair{"-2u", "-2"}, {"1.5k", "1.5"}, {"v(1)", ""},
                                   {"+1.e-3", "+1."}, {"", ""}})
    EXPECT_EQ(kettrin::LeadingNumber(in), number) << in;

  std::string output;
  // The result is the length of the text, 12 characters, not the number of commas replaced.
  EXPECT_EQ(kettrin::ReplaceCommas("e1 1,2 (3,4)", output), 12u);
  EXPECT_EQ(output, "e1 1 2 (3 4)");
  std::string breaks = "\r\n\n\rab\r\n";
  kettrin::StripLeadingLineBreaks(breaks);
  EXPECT_EQ(breaks, "ab\r\n");
}

TEST_F(SourceConversionsTest, RegenerationConvertsAgainFromTheKeptStatements) {
  const std::string text =
      ".subckt amp 1 2 3 4 5\r\ne1 3 0 poly(2) 1 0 2 0 0 1 -2 0.5k\r\ng1 0 4 (1,0) 1m\r\n"
      "b1 5 0 v = 2k * v(2)\r\n.ends";
  std::int32_t error = 0;
  std::string fixed;
  ASSERT_TRUE(kettrin::FixControlledSources(text, fixed, error, "amp"));
  // Same order as an import: controlled sources first, then arbitrary ones. This second step also
  // lower-cases the converter's "V =", which the search for be1 below relies on.
  const std::string converted = Arbitrary(fixed);
  // Without the kept comment, this is just the replacement that must come back after the comment
  // line.
  const std::string poly = PolyOutput("e1 3 0 poly(2) 1 0 2 0 0 1 -2 0.5k", false);
  // A replacement spoilt by hand is made again from its comment.
  std::string spoilt = converted;
  const std::size_t be1 = spoilt.find("be1 3 0 v = ");
  // A failed search must stop the test here, since replace() throws on a position past the end.
  ASSERT_NE(be1, std::string::npos);
  spoilt.replace(be1, spoilt.find("\r\n", be1) - be1, "be1 3 0 v = 0");
  ClearLog();
  std::string output;
  EXPECT_TRUE(kettrin::ReFixControlledSources(spoilt, output, error, "amp"));
  // The POLY statement keeps its comment and gets a fresh replacement. The old-style and metric
  // comments are gone, and only their converted statements remain.
  EXPECT_EQ(output, ".subckt amp 1 2 3 4 5\r\n* e1 3 0 poly(2) 1 0 2 0 0 1 -2 0.5k\r\n" + poly +
                        "g1 0 4 1 0  1m\r\nb1 5 0 v = 2e3 * v(2)\r\n.ends\r\n");
  EXPECT_EQ(error, 0);
  EXPECT_TRUE(Log().starts_with("Polynomial controlled source in model amp.\n"
                                "e1 3 0 poly(2) 1 0 2 0 0 1 -2 0.5k\r\n"))
      << Log();
}

TEST_F(SourceConversionsTest, RegenerationOfATextWithoutConversionsLowerCasesIt) {
  std::string output;
  std::int32_t error = 0;
  // An ordinary comment that mentions E1 is not taken for a kept statement, and a be2 line with no
  // kept statement before it stays.
  EXPECT_FALSE(kettrin::ReFixControlledSources("R1 1 2 1K\r\n+ TC=1\r\nC1 2 0 1U\r\n* E1 note\r\n"
                                               "BE2 1 0 V = 1",
                                               output, error, "amp"));
  EXPECT_EQ(output, "r1 1 2 1k tc=1\r\nc1 2 0 1u\r\n* e1 note\r\nbe2 1 0 v = 1\r\n");
  EXPECT_TRUE(Log().empty());
}

}  // namespace
