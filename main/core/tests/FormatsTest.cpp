/*
 * Checks the texts made from numbers for display, for SPICE netlists and as plain decimals. The
 * engineering formatter picks a prefix per factor of a thousand and rounds the mantissa; the unit
 * wrappers and the SPICE variant build on the same rounding, with their own suffixes. Expected
 * texts are compared literally, and two tests read them back as numbers to bound the loss. The
 * decimal separator in CoreContext is shared state: it affects what counts as number text, but not
 * the formatted output.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>

#include "zantrax/core/CoreContext.h"
#include "zantrax/core/Formats1.h"
#include "zantrax/core/Utilities.h"

using namespace zantrax;

namespace {
// The micro sign as UTF-8 bytes, so the expected texts do not depend on the encoding of the
// source.
const std::string kMu = "\xC2\xB5";

struct FormatCase {
  double value;
  std::string text;
};
}  // namespace

TEST(FormatEngineering, Table) {
  // Mantissas keep more digits with a prefix than without: 12.34 gives "12.3" but 123456 gives
  // "123.46k". Halves round away from zero, so 1.125 becomes "1.13" and 150.5 becomes "151", where
  // rounding to even would give 1.12 and 150. Below femto the exponent form takes over, above tera
  // the mantissa just grows, and tiny numbers and NaN become "0".
  const FormatCase cases[] = {
      {1500, "1.5k"},         {-1500, "-1.5k"},    {1000, "1k"},          {999, "999"},
      {12.34, "12.3"},        {1.5, "1.5"},        {0.5, "0.5"},          {0.25, "0.25"},
      {0.05, "50m"},          {0.0015, "1.5m"},    {4.7e-6, "4.7" + kMu}, {2.2e-9, "2.2n"},
      {33e-12, "33p"},        {1e-15, "1f"},       {1e-16, "1E-16"},      {2.5e-18, "2.5E-18"},
      {1e-21, "0"},           {0.0, "0"},          {-0.0, "0"},           {1e12, "1T"},
      {2.5e15, "2500T"},      {123456, "123.46k"}, {0.012346, "12.35m"},  {1.23456e-9, "1.2346n"},
      {999.6, "1k"},          {999999, "1M"},      {9.999, "10"},         {0.9996, "1"},
      {0.0999999, "100m"},    {2.2e6, "2.2M"},     {47e-9, "47n"},        {0.125, "0.125"},
      {1.125, "1.13"},        {-1.125, "-1.13"},   {-0.0012, "-1.2m"},    {150.5, "151"},
      {9.99996e-16, "1E-15"}, {std::nan(""), "0"},
  };
  for (const FormatCase& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(FormatEngineering(c.value, false), c.text);
  }
}

// A mantissa that rounds up to 1000 takes the next prefix; one that stays below keeps its own.
TEST(FormatEngineering, RoundingUpToAThousandTakesTheNextPrefix) {
  // The prefix has to be settled after rounding. 999.5 shows no decimals and rounds to 1000, hence
  // "1 k", while 999994 is 999.994 k and stays "999.99 k". After tera there is no further prefix,
  // so that one remains "1000 T".
  const FormatCase cases[] = {
      {999.9996, "1 k"},
      {-999.9996, "-1 k"},
      {999.4, "999 "},
      {999.5, "1 k"},
      {-999.5, "-1 k"},
      {999.49, "999 "},
      {1000, "1 k"},
      {999999.6, "1 M"},
      {999994, "999.99 k"},
      {999.996e6, "1 G"},
      {999.996e9, "1 T"},
      {999.996e12, "1000 T"},
      {0.9999996, "1 "},
      {-0.9999996, "-1 "},
      {0.0009999996, "1 m"},
      {-0.0009999996, "-1 m"},
      {0.000999994, "999.99 " + kMu},
      {0.9999996e-6, "1 " + kMu},
      {0.9999996e-9, "1 n"},
      {0.9999996e-12, "1 p"},
      {99.96, "100 "},
      {0.0999999, "100 m"},
      {9.99996e-16, "1E-15 "},
  };
  for (const FormatCase& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(FormatEngineering(c.value, true), c.text);
  }
  EXPECT_EQ(FormatHertz(999.9996), "1 kHz");
  EXPECT_EQ(FormatSpiceNumber(999999.6, false), "1Meg");
  EXPECT_EQ(FormatSpiceNumber(-0.0009999996, false), "-1m");
}

TEST(FormatEngineering, BlankBeforePrefix) {
  EXPECT_EQ(FormatEngineering(1500, true), "1.5 k");
  // The blank is written even without a prefix, so a unit can simply be appended: "50 " and "Hz"
  // make "50 Hz".
  EXPECT_EQ(FormatEngineering(50, true), "50 ");
  EXPECT_EQ(FormatEngineering(0, true), "0 ");
  EXPECT_EQ(FormatEngineering(1e-21, true), "0 ");
}

TEST(FormatEngineering, InfinityIsReadable) {
  // Infinity exceeds every prefix limit and so ends up with the largest one.
  EXPECT_EQ(FormatEngineering(std::numeric_limits<double>::infinity(), false), "INFT");
  EXPECT_EQ(FormatEngineering(-std::numeric_limits<double>::infinity(), true), "-INF T");
}

TEST(FormatEngineering, PointWhateverTheUserSeparator) {
  // Netlists and the value reader expect a point, so a comma chosen by the user must not get into
  // the text.
  CoreContext::Get().decimalSeparator = ',';
  EXPECT_EQ(FormatEngineering(1500, false), "1.5k");
}

TEST(FormatSpiceNumber, SpicePrefixes) {
  // SPICE reads "M" as milli, so mega has to be "Meg", and micro is the ASCII "u".
  const FormatCase cases[] = {{2.2e6, "2.2Meg"}, {4.7e-6, "4.7u"}, {0.0015, "1.5m"},
                              {1e12, "1T"},      {47e3, "47k"},    {1e6, "1Meg"},
                              {33e-12, "33p"},   {-10e-6, "-10u"}};
  for (const FormatCase& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(FormatSpiceNumber(c.value, false), c.text);
  }
  EXPECT_EQ(FormatSpiceNumber(2.2e6, true), "2.2 Meg");
}

TEST(FormatEngineering, UnitWrappers) {
  EXPECT_EQ(FormatHertz(1000), "1 kHz");
  EXPECT_EQ(FormatHertz(50), "50 Hz");
  EXPECT_EQ(FormatHertz(0), "0 Hz");
  EXPECT_EQ(FormatSeconds(1e-16), "1E-16 s");
  // The plus sign appears for positive numbers; zero gets no sign at all.
  EXPECT_EQ(FormatVoltsSigned(0.0012), "+1.2 mV");
  EXPECT_EQ(FormatVoltsSigned(-0.0012), "-1.2 mV");
  EXPECT_EQ(FormatVoltsSigned(0), "0 V");
  EXPECT_EQ(FormatVoltsSigned(5), "+5 V");
  EXPECT_EQ(FormatVoltsDC(0), "0 Vdc");
  EXPECT_EQ(FormatVoltsAC(1.5), "1.5 Vac");
  EXPECT_EQ(FormatFarads(4.7e-6), "4.7 " + kMu + "F");
  EXPECT_EQ(FormatHenries(1e-3), "1 mH");
  EXPECT_EQ(FormatAmperes(2e-3), "2 mA");
  EXPECT_EQ(FormatDecibels(-3), "-3 dB");
  EXPECT_EQ(FormatHertz(1.5e3), "1.5 kHz");
  for (double v : {0.0, 1e-16, 3.3e-7, 12.5, 1e9, -4e4}) {
    EXPECT_EQ(FormatEngineeringBare(v), FormatEngineeringNoSpace(v));
    EXPECT_EQ(FormatEngineeringBare(v), FormatEngineering(v, false));
  }
}

TEST(IsNumberText, PlainNumbersOnly) {
  // Set explicitly because the answers below depend on it and another test may have left a comma
  // there.
  CoreContext::Get().decimalSeparator = '.';
  EXPECT_TRUE(IsNumberText(" 12.5 "));
  EXPECT_TRUE(IsNumberText("-3e-6"));
  EXPECT_TRUE(IsNumberText("+7"));
  EXPECT_TRUE(IsNumberText(".5"));
  EXPECT_TRUE(IsNumberText("5."));
  // A sign or separator without any digit is not a number, and neither is an exponent mark with
  // nothing after it.
  EXPECT_FALSE(IsNumberText("-"));
  EXPECT_FALSE(IsNumberText("."));
  EXPECT_FALSE(IsNumberText("-,"));
  EXPECT_FALSE(IsNumberText("-."));
  EXPECT_FALSE(IsNumberText(""));
  EXPECT_FALSE(IsNumberText("   "));
  EXPECT_FALSE(IsNumberText("1k"));
  EXPECT_FALSE(IsNumberText("abc"));
  EXPECT_FALSE(IsNumberText("1e"));
  EXPECT_FALSE(IsNumberText("1.2.3"));
  EXPECT_FALSE(IsNumberText("1,5"));
  CoreContext::Get().decimalSeparator = ',';
  EXPECT_TRUE(IsNumberText("1,5"));
  // The point remains valid next to the user's comma, so texts written with either can be entered.
  EXPECT_TRUE(IsNumberText("1.5"));
  EXPECT_FALSE(IsNumberText(","));
}

TEST(FormatEngineering, TextsReadBackThroughTheValueReader) {
  // Starts above the range that prints as "0": 1e-21 would read back as 0 and miss any relative
  // bound.
  for (double decade = 1e-19; decade < 1e14; decade *= 10) {
    for (double m : {1.0, 1.5, 2.2, 4.7, 9.99, -3.3}) {
      double x = m * decade;
      for (const CString& text : {FormatEngineering(x, false), FormatSpiceNumber(x, false)}) {
        double back = ValueTextToDouble(text);
        // Display texts drop digits, so the round trip is held to half a percent and not to
        // equality.
        EXPECT_NEAR(back, x, std::fabs(x) * 5e-3) << text;
      }
    }
  }
}

TEST(FormatPlainDecimal, FifteenDigitsAndTheExponentFormOutsideItsRange) {
  const struct {
    double value;
    const char* text;
  } cases[] = {{1.12539539519638e-8, "1.12539539519638E-8"},
               {0.5, "0.5"},
               {0.00001, "0.00001"},
               {0.0000099, "9.9E-6"},
               {1.5e-6, "1.5E-6"},
               {-1.5e-6, "-1.5E-6"},
               {1.0 / 3.0, "0.333333333333333"},
               {2.0 / 3.0 * 1000, "666.666666666667"},
               {0.1 + 0.2, "0.3"},
               {1234567, "1234567"},
               {100, "100"},
               {999999999999999.0, "999999999999999"},
               {1e15, "1E15"},
               {0, "0"}};
  for (const auto& c : cases) {
    EXPECT_EQ(FormatPlainDecimal(c.value), c.text) << c.value;
    // Guards the table itself: the expected text must be the number to within 1e-14, which leaves
    // room for the digits cut after the fifteenth. For 0 the bound is 0, so it must match exactly.
    EXPECT_NEAR(std::strtod(c.text, nullptr), c.value, std::fabs(c.value) * 1e-14) << c.text;
  }
}
