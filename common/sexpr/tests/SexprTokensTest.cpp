#include "common/SexprTokens.h"

#include <gtest/gtest.h>

#include <string>

namespace common {
namespace {

struct TokenCase {
  const char* text;
  long start;
  const char* token;
  long endPos;
};

TEST(ReadParseToken, Table) {
  const TokenCase cases[] = {
      {"(string a b)", 0, "a b", 12},              // closing ")" consumed
      {"(string (x y)) z", 0, "(x y)", 14},        // nested list kept, pos after the ")"
      {"(STRING  a b )", 0, "a b ", 14},           // any case; trailing blank kept
      {"(prop name)", 0, "", 5},                   // other keyword: "(" and word consumed
      {") x", 0, "", 1},                           // ")" consumed
      {"atom)", 0, "atom", 4},                     // plain atom
      {"string x)", 0, "", 7},                     // "(" already consumed: empty, one char taken
      {"(string a \\) b)", 0, "a ) b", 15},        // escaped parenthesis
      {"(string C:\\dir x)", 0, "C:\\dir x", 17},  // other backslashes are plain
      {"(string a (b", 0, "a (b", 12},             // unterminated: runs to the end
      {"", 0, "", 0},
  };
  for (const TokenCase& c : cases) {
    long pos = c.start;
    char last = 0;
    EXPECT_EQ(ReadParseToken(c.text, pos, last), c.token) << c.text;
    EXPECT_EQ(pos, c.endPos) << c.text;
  }
}

TEST(ReadWord, StopsBeforeDelimiterAndReportsIt) {
  long pos = 0;
  char last = 0;
  EXPECT_EQ(ReadWord("abc) d", pos, last), "abc");
  EXPECT_EQ(pos, 3);
  EXPECT_EQ(last, ')');
  EXPECT_EQ(ReadWord("abc) d", pos, last), ")");
  EXPECT_EQ(pos, 4);
}

TEST(ReadWord, AtEndConsumesTheTerminator) {
  long pos = 2;
  char last = 'x';
  EXPECT_EQ(ReadWord("( abc", pos, last), "abc");
  EXPECT_EQ(pos, 6);  // one past the end
  EXPECT_EQ(last, '\0');
  EXPECT_EQ(ReadWord("( abc", pos, last), "");
}

TEST(ReadWord, VerticalTabAndFormFeedStayInsideAtomButAreTrimmed) {
  long pos = 0;
  char last = 0;
  EXPECT_EQ(ReadWord("a\vb\f c", pos, last), "a\vb");
  EXPECT_EQ(last, ' ');
}

TEST(ReadQuotedString, KeepsTrailingDropsLeadingBlanks) {
  const std::string text = R"(  "  a b  "   next)";
  long pos = 0;
  char last = 0;
  EXPECT_EQ(ReadQuotedString(text, pos, last), "a b  ");
  EXPECT_EQ(last, '"');
  EXPECT_EQ(text[static_cast<std::size_t>(pos)], 'n');
}

TEST(ReadQuotedString, NoQuoteLeavesPosition) {
  long pos = 0;
  char last = 0;
  EXPECT_EQ(ReadQuotedString("   abc", pos, last), "");
  EXPECT_EQ(pos, 3);
}

TEST(ReadQuotedString, UnescapesAndReadsOldTexts) {
  long pos = 0;
  char last = 0;
  EXPECT_EQ(ReadQuotedString(R"("say \"hi\" \\ ok")", pos, last), R"(say "hi" \ ok)");
  pos = 0;
  // Written before escaping: a lone backslash stays as it is.
  EXPECT_EQ(ReadQuotedString(R"("C:\temp\x.lib")", pos, last), R"(C:\temp\x.lib)");
  pos = 0;
  EXPECT_EQ(ReadQuotedString(R"("open to the end)", pos, last), "open to the end");
}

TEST(QuoteString, RoundTripsAnyText) {
  const std::string texts[] = {"plain", R"(a "quoted" word)", R"(back\slash\)", R"(\")", "",
                               "  lead"};
  for (const std::string& t : texts) {
    const std::string written = QuoteString(t) + " rest";
    long pos = 0;
    char last = 0;
    EXPECT_EQ(ReadQuotedString(written, pos, last), TrimLeadingSpace(t)) << written;
    EXPECT_EQ(written.substr(static_cast<std::size_t>(pos)), "rest");
  }
}

TEST(MakeEdifString, WrapsOnlyWhatAnAtomCannotHold) {
  EXPECT_EQ(MakeEdifString("R1"), "R1");
  EXPECT_EQ(MakeEdifString("my part"), "(string my part)");
  EXPECT_EQ(MakeEdifString("Q1 (+5V)"), "(string Q1 (+5V))");  // balanced: written as it is
  EXPECT_EQ(MakeEdifString("V(out)"), "(string V(out))");
  EXPECT_EQ(MakeEdifString("a )b"), "(string a \\)b)");
  EXPECT_EQ(MakeEdifIndexedString("bus", 3), "bus_3");
  EXPECT_EQ(MakeEdifIndexedString("my bus", 3), "(string my bus_3)");
}

TEST(MakeEdifString, RoundTripsThroughReadParseToken) {
  const std::string names[] = {
      "R1",    "my part", "Q1 (+5V)", "a )b",     "x (", "C:\\Program Files\\a",
      "end\\", "a \\( b", "((x)) y",  "tab\there"};
  for (const std::string& name : names) {
    const std::string written = "(prop " + MakeEdifString(name) + ")";
    long pos = 6;
    char last = 0;
    EXPECT_EQ(ReadParseToken(written, pos, last), name) << written;
    EXPECT_EQ(written[static_cast<std::size_t>(pos)], ')') << written;
  }
}

// The reader takes a bare word "string" as the head of a string list, so a name spelled so
// is written as a string list.
TEST(MakeEdifString, TheNameStringReadsBackAsWritten) {
  for (const std::string name : {"string", "STRING", "String"}) {
    const std::string written = "(prop " + MakeEdifString(name) + ")";
    long pos = 6;
    char last = 0;
    EXPECT_EQ(ReadParseToken(written, pos, last), name) << written;
    EXPECT_EQ(written[static_cast<std::size_t>(pos)], ')') << written;
  }
  EXPECT_EQ(MakeEdifString("strings"), "strings");
  EXPECT_EQ(MakeEdifIndexedString("string", 1), "string_1");
}

TEST(ReplaceAll, NeverRescansReplacement) {
  EXPECT_EQ(ReplaceAll("a.b.c", ".", ".."), "a..b..c");
  EXPECT_EQ(ReplaceAll("aaa", "a", "aa"), "aaaaaa");
  EXPECT_EQ(ReplaceAll("abc", "", "x"), "abc");
  EXPECT_EQ(ReplaceAll("xyxy", "xy", ""), "");
}

TEST(TakeTokens, CutTheTextFromTheFront) {
  std::string text = "  (string a b) rest)";
  long pos = 5;
  char last = 0;
  EXPECT_EQ(TakeWord(text, pos, last), "(");
  EXPECT_EQ(text, "string a b) rest)");
  EXPECT_EQ(pos, 0);

  text = "(string a b) rest)";
  EXPECT_EQ(TakeParseToken(text, pos, last), "a b");
  EXPECT_EQ(text, " rest)");

  text = "  word more";
  EXPECT_EQ(TakeParseToken(text, pos, last), "word");
  EXPECT_EQ(text, " more");

  text = " (a (b c)) d) tail";
  EXPECT_EQ(TakeBalancedText(text, pos, last), "a (b c)) d");
  EXPECT_EQ(text, ") tail");
  EXPECT_EQ(TakeBalancedText(text, pos, last), ")");
  EXPECT_EQ(text, " tail");
}

TEST(SkipSpace, PastTheEndIsAnError) {
  long pos = 4;
  EXPECT_THROW(SkipSpace("abc", pos), ParseError);
  pos = 3;
  EXPECT_NO_THROW(SkipSpace("abc", pos));
}

TEST(SkipRestOfList, StopsAfterTheClosingParenthesis) {
  struct Case {
    const char* text;
    bool closed;
    long endPos;
  };
  const Case cases[] = {
      {"a b) tail", true, 4},
      {"(x (y)) z) tail", true, 10},
      {R"("a ) b") tail)", true, 8},        // ")" inside a quoted string does not count
      {R"("say \"hi)\"" x) t)", true, 16},  // escaped quotes stay inside the string
      {"(string a \\) b) x) t", true, 18},  // string list with an escaped ")"
      {"(STRING (x) y) z) t", true, 17},
      {"(strings a) b) t", true, 14},  // only the keyword string opens a string list
      {"(a (b", false, 5},             // cut off: stops at the end
      {R"("open ) string)", false, 14},
      {"", false, 0},
  };
  for (const Case& c : cases) {
    long pos = 0;
    EXPECT_EQ(SkipRestOfList(c.text, pos), c.closed) << c.text;
    EXPECT_EQ(pos, c.endPos) << c.text;
  }
}

TEST(SkipRestOfList, DeepNestingNeedsNoRecursion) {
  const std::string text = std::string(200000, '(') + std::string(200001, ')') + "x";
  long pos = 0;
  EXPECT_TRUE(SkipRestOfList(text, pos));
  EXPECT_EQ(text.substr(static_cast<std::size_t>(pos)), "x");
}

}  // namespace
}  // namespace common
