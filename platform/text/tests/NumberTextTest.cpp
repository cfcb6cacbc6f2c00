/*
 * Checks number formatting and reading against fixed expected texts. One table of single
 * conversions runs twice: as a parameterized test, and again in a loop under a decimal-comma
 * locale where one is installed. Separate tests cover whole format strings with several arguments
 * and the character count reported by ParseDouble.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <string>

#include "platform/NumberText.h"

using platform::ExponentDigits;
using platform::FormatNumber;

namespace {

struct Case {
  const char* conversion;
  double value;
  ExponentDigits digits;
  const char* expected;
};

// The rows cover both exponent forms, signs, padding and values without an exponent. 1234.5 and
// 1235.5 are exact ties at three decimals and round to the even digit, giving 1.234e+03 and
// 1.236e+03. "%014e" of -1 already fills its 14 characters, so only "%015e" shows a zero.
const Case kCases[] = {
    {"%e", 1000, ExponentDigits::Three, "1.000000e+003"},
    {"%e", 1.23456789, ExponentDigits::Three, "1.234568e+000"},
    {"%.2e", 1e-16, ExponentDigits::Three, "1.00e-016"},
    {"%e", 0, ExponentDigits::Three, "0.000000e+000"},
    {"%g", 1e20, ExponentDigits::Three, "1e+020"},
    {"%E", -2.5e-7, ExponentDigits::Three, "-2.500000E-007"},
    {"%e", 1e200, ExponentDigits::Three, "1.000000e+200"},
    {"%14e", 1.0, ExponentDigits::Three, " 1.000000e+000"},
    {"%-14e|", 1.0, ExponentDigits::Three, "1.000000e+000 |"},
    {"%014e", -1.0, ExponentDigits::Three, "-1.000000e+000"},
    {"%015e", -1.0, ExponentDigits::Three, "-01.000000e+000"},
    {"%g", 0.5, ExponentDigits::Three, "0.5"},
    {"%f", 1.5, ExponentDigits::Three, "1.500000"},
    {"%.3e", 1234.5, ExponentDigits::Two, "1.234e+03"},
    {"%.3e", 0, ExponentDigits::Two, "0.000e+00"},
    {"%.3e", 1235.5, ExponentDigits::Two, "1.236e+03"},
    {"%g", 1e20, ExponentDigits::Two, "1e+20"},
    {"%e", 1e-300, ExponentDigits::Two, "1.000000e-300"},
    {"%f", 1.5, ExponentDigits::Two, "1.500000"},
    {"%10.4g", 3.14159265, ExponentDigits::Two, "     3.142"},
};

class NumberTextTable : public ::testing::TestWithParam<Case> {};

TEST_P(NumberTextTable, FormatsInCLocale) {
  const Case& c = GetParam();
  EXPECT_EQ(FormatNumber(c.conversion, c.value, c.digits), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Table, NumberTextTable, ::testing::ValuesIn(kCases));

// A locale whose decimal point is ",", if the machine has one.
bool SetCommaLocale() {
  // The names are tried in order, and one that loads still has to show a decimal comma before it
  // is accepted.
  for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "nl_NL.UTF-8", "C.UTF-8"}) {
    if (std::setlocale(LC_ALL, name)) {
      if (std::string(std::localeconv()->decimal_point) == ",") return true;
    }
  }
  // A candidate that loaded but uses another decimal point would still be in force, so "C" is put
  // back.
  std::setlocale(LC_ALL, "C");
  return false;
}

TEST(NumberText, TableHoldsUnderCommaLocale) {
  if (!SetCommaLocale()) GTEST_SKIP() << "no locale with a decimal comma installed";
  char probe[32];
  // Plain snprintf must print the comma here; otherwise the table would pass without proving
  // independence from the locale.
  std::snprintf(probe, sizeof probe, "%.1f", 1.5);
  ASSERT_STREQ(probe, "1,5");
  for (const Case& c : kCases)
    EXPECT_EQ(FormatNumber(c.conversion, c.value, c.digits), c.expected) << c.conversion;
  EXPECT_DOUBLE_EQ(platform::ParseDouble("2.5e3"), 2500.0);
  // setlocale acts on the whole process, so later tests would inherit the comma locale.
  std::setlocale(LC_ALL, "C");
}

TEST(NumberText, WholeFormatStrings) {
  EXPECT_EQ(platform::FormatW("(point %d %d) %e %s", 10, -20, 1e3, "x"),
            "(point 10 -20) 1.000000e+003 x");
  EXPECT_EQ(platform::FormatC("%s=%.3e%%", "v", 1234.5), "v=1.234e+03%");
  // 1LL << 40 does not fit in 32 bits, so reading it as int would show. The values after it check
  // that the arguments stay in step.
  EXPECT_EQ(platform::FormatC("%lld %u %x %5s|%-3c|", 1LL << 40, 7u, 255u, "ab", 'z'),
            "1099511627776 7 ff    ab|z  |");
  // The stars take 8 and 2 before the value: "3.14" behind four blanks.
  EXPECT_EQ(platform::FormatC("%*.*f", 8, 2, 3.14159), "    3.14");
  // 500 characters exceed the formatter's 128-byte stack buffer and force the second rendering.
  EXPECT_EQ(platform::FormatC("%s", std::string(500, 'a').c_str()).size(), 500u);
}

TEST(NumberText, ParseDoubleReportsConsumed) {
  // Starts at 99 so that a count left unwritten cannot pass for a result.
  std::size_t n = 99;
  EXPECT_DOUBLE_EQ(platform::ParseDouble(" 1.5k", &n), 1.5);
  // The leading blank counts along with "1.5", and reading stops at "k".
  EXPECT_EQ(n, 4u);
  EXPECT_DOUBLE_EQ(platform::ParseDouble("abc", &n), 0.0);
  EXPECT_EQ(n, 0u);
}

}  // namespace
