/*
 * Exercises the text helpers through one fixture that switches the process to a foreign locale
 * before each test and back to "C" afterwards. The expected results are the same whichever locale
 * was found, so a helper that consulted the C locale could show up as a mismatch.
 */
#include "platform/Text.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>
#include <vector>

namespace {

using platform::AsciiLower;
using platform::AsciiUpper;
using platform::IEquals;

// Runs the body under a locale that differs from "C" (Turkish folds 'I' differently; German
// has the decimal comma), when the machine has one, and restores "C" after.
class UnderOtherLocale : public ::testing::Test {
 protected:
  void SetUp() override {
    // The first locale that loads is used. If none does, the tests still run in the current locale
    // instead of being skipped.
    for (const char* name : {"tr_TR.UTF-8", "de_DE.UTF-8", "de_DE.utf8"})
      if (std::setlocale(LC_ALL, name)) return;
  }
  void TearDown() override { std::setlocale(LC_ALL, "C"); }
};

TEST_F(UnderOtherLocale, CaseFoldingTouchesAsciiLettersOnly) {
  EXPECT_EQ(AsciiLower("VIN(Q1) Ä 1,5K"), "vin(q1) Ä 1,5k");
  // The two escaped bytes are a lower-case a with diaeresis in UTF-8, which must come through
  // unchanged.
  EXPECT_EQ(AsciiUpper("vin_i \xc3\xa4"), "VIN_I \xc3\xa4");
  EXPECT_EQ(AsciiLower('I'), 'i');
  EXPECT_EQ(AsciiUpper('i'), 'I');
  // '@' and '[' sit directly before 'A' and after 'Z', so an off-by-one in the range test would
  // change them.
  EXPECT_EQ(AsciiLower('@'), '@');
  EXPECT_EQ(AsciiLower('['), '[');
}

TEST_F(UnderOtherLocale, CaseBlindComparisons) {
  // "@" and "`", like "[" and "{", differ by 32 just as letter cases do, so folding without a
  // range check would call them equal. The last pair is one accented letter in both cases, which
  // stays unequal.
  struct Case {
    const char* a;
    const char* b;
    bool equal;
  } cases[] = {{"TRAN", ".tran", false}, {".TRAN", ".tran", true},       {"", "", true},
               {"Vdd", "VDD", true},     {"Vdd", "Vdd1", false},         {"@", "`", false},
               {"[", "{", false},        {"\xc3\x84", "\xc3\xa4", false}};
  for (const Case& c : cases) EXPECT_EQ(IEquals(c.a, c.b), c.equal) << c.a << " / " << c.b;
  EXPECT_TRUE(platform::IStartsWith(".STEPtran 1", ".steptran"));
  EXPECT_FALSE(platform::IStartsWith(".st", ".steptran"));
  EXPECT_TRUE(platform::IEndsWith("model.LIB", ".lib"));
  // The suffix is longer than the text, so the size test must answer before any cutting.
  EXPECT_FALSE(platform::IEndsWith("b", "ab"));
  EXPECT_TRUE(platform::ILess("abc", "ABD"));
  // Texts that differ only in case are equivalent, so neither is less.
  EXPECT_FALSE(platform::ILess("ABC", "abc"));
  EXPECT_TRUE(platform::ILess("ab", "ABC"));
  EXPECT_FALSE(platform::ILessFn{}("b", "A"));
}

TEST_F(UnderOtherLocale, TrimAndWords) {
  EXPECT_EQ(platform::Trim(" \t a b \r\n"), "a b");
  EXPECT_EQ(platform::TrimLeft("  a "), "a ");
  EXPECT_EQ(platform::TrimRight("  a \f\v"), "  a");
  // Blanks alone trim to nothing: the left trim uses them up and the right trim gets empty text.
  EXPECT_EQ(platform::Trim("   "), "");
  EXPECT_EQ(platform::Words("  R1 1\t0  1,5k\r\n"),
            (std::vector<std::string>{"R1", "1", "0", "1,5k"}));
  EXPECT_TRUE(platform::Words(" \t ").empty());
  // A non-breaking space (UTF-8 C2 A0) is not a blank.
  EXPECT_EQ(platform::Words("a\xc2\xa0"
                            "b c")
                .size(),
            2u);
}

TEST_F(UnderOtherLocale, SplitLinesCountsEachBreakOnce) {
  using L = std::vector<std::string>;
  EXPECT_EQ(platform::SplitLines(""), L{""});
  EXPECT_EQ(platform::SplitLines("a"), L{"a"});
  EXPECT_EQ(platform::SplitLines("a\r\nb\rc\nd"), (L{"a", "b", "c", "d"}));
  EXPECT_EQ(platform::SplitLines("a\n"), (L{"a", ""}));
  // "\n" and "\r\n" are two breaks, hence three empty pieces.
  EXPECT_EQ(platform::SplitLines("\n\r\n"), (L{"", "", ""}));
  // In the order "\n\r" the two characters are separate breaks, with an empty line between them.
  EXPECT_EQ(platform::SplitLines("a\n\rb"), (L{"a", "", "b"}));
}

}  // namespace
