// The value texts of graph and table windows.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "zantrax/graphs/ValueFormats.h"

namespace zantrax {
namespace {

struct Case {
  double value;
  // Signed here and cast to unsigned at the call.
  int digits;
  bool sign;
  int format;
  const char* text;
};

// The value -99999.0 gives the same text as NAN, and zero in format 1 gives "0.0" even with 3
// digits asked for.
TEST(FormatValueTest, FollowsTheFormatTable) {
  const Case cases[] = {
      {1234.56, 3, false, 0, "1.235e+03"}, {1234.56, 3, true, 0, "+1.235e+03"},
      {1234.56, 3, false, 1, "1.235k"},    {2.5e-6, 3, false, 1, "2.500u"},
      {1500, 3, false, 1, "1.500k"},       {0, 3, false, 1, "0.0"},
      {1234.56, 11, false, 1, ""},  // engineering stops at 10 digits
      {1234.56, 3, false, 2, "1.235e+03"}, {-0.5, 0, false, 0, "-5e-01"},
      {2.0, 1, false, 0, "2.0e+00"},       {-99999.0, 3, false, 0, "Invalid"},
      {-99999.0, 3, false, 1, "Invalid"},  {NAN, 3, false, 0, "Invalid"},
      {NAN, 3, true, 1, "Invalid"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(FormatValue(nullptr, c.value, static_cast<unsigned>(c.digits), c.sign,
                          static_cast<std::int16_t>(c.format)),
              c.text)
        << c.value << " d=" << c.digits << " format " << c.format;
}

// The width is a minimum and cuts nothing off: with 3 digits, 3.25 becomes "3.250e+00", nine
// characters against a width of 8.
TEST(FormatValueTest, WidthIsDigitsPlusFive) {
  char expected[64];
  // 20 is the last count that is used as given; from 21 on the capped format applies.
  for (unsigned d = 0; d <= 20; ++d) {
    std::snprintf(expected, sizeof expected, "%*.*e", static_cast<int>(d) + 5, static_cast<int>(d),
                  3.25);
    EXPECT_EQ(FormatValue(nullptr, 3.25, d, false, 0), expected) << d;
    std::snprintf(expected, sizeof expected, "%+*.*e", static_cast<int>(d) + 5, static_cast<int>(d),
                  3.25);
    EXPECT_EQ(FormatValue(nullptr, 3.25, d, true, 0), expected) << d;
  }
}

TEST(FormatValueTest, LargeAndNegativeDigitCountsUseTheCappedFormat) {
  char expected[64];
  std::snprintf(expected, sizeof expected, "%30.25e", 1234.56);
  // Cast to unsigned, -1 becomes the largest unsigned value, so it takes the same path as 21 and
  // 100 and gives the same 25 decimals.
  for (int d : {21, 100, -1})
    EXPECT_EQ(FormatValue(nullptr, 1234.56, static_cast<unsigned>(d), false, 0), expected) << d;
  std::snprintf(expected, sizeof expected, "%+30.25e", 1234.56);
  EXPECT_EQ(FormatValue(nullptr, 1234.56, static_cast<unsigned>(-1), true, 0), expected);
}

}  // namespace
}  // namespace zantrax
