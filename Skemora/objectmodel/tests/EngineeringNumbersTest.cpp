/*
 * Checks the reading and writing of numbers in SPICE notation. The parser splits a text into
 * mantissa, decimal exponent and scale suffix, and a second step multiplies the three into a
 * double, so many cases check both the parts and the value. A lone capital M may raise a question
 * to the user, whose answer is scripted and whose on/off state lives in the model context.
 * Stricter readers accept or refuse a whole text, and formatters turn values back into
 * engineering, hexadecimal and bus texts.
 */
#include "skemora/EngineeringNumbers.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/TestSupport.h"
#include "skemora/ModelContext.h"

namespace skemora {
namespace {

using platform::testing::Messages;

using EngineeringNumbersTest = ::testing::Test;

TEST_F(EngineeringNumbersTest, ReadsSpiceNumbers) {
  struct Case {
    const char* text;
    float mantissa;
    int exponent;
    const char* suffix;
    double value;
  };
  // The mantissa collects the digits without the point, and the exponent makes up for it: "4.7k"
  // is 47, -1, K, or 47 * 0.1 * 1000 = 4700. For "1.5e-3" the two shifts add up to -4. Suffixes
  // come back in capitals except "m", which must stay distinct from the mega scale. Text after the
  // suffix is ignored, so "3p3" is 3e-12.
  const Case cases[] = {
      {"4.7k", 47, -1, "K", 4700},
      {"10uF", 10, 0, "U", 1e-5},
      {"10F", 10, 0, "F", 10e-15},
      {"1MEG", 1, 0, "MEG", 1e6},
      {"1meg", 1, 0, "MEG", 1e6},
      {"1Meg", 1, 0, "MEG", 1e6},
      {"1m", 1, 0, "m", 1e-3},
      {"1.5e-3", 15, -4, "", 1.5e-3},
      {"1e+3", 1, 3, "", 1000},
      {"1e", 1, 0, "", 1},
      {"+-5", -5, 0, "", -5},
      {".", 0, 0, "", 0},
      {".e3", 0, 3, "", 0},
      {"2.2n", 22, -1, "N", 2.2e-9},
      {"3p3", 3, 0, "P", 3e-12},
      {"5G", 5, 0, "G", 5e9},
      {"7t", 7, 0, "T", 7e12},
      {"100V", 100, 0, "", 100},
      {"100ohm", 100, 0, "", 100},
      {"2.5d2", 25, 1, "", 250},
      {"1.", 1, 0, "", 1},
      {"1e99999999999999", 1, 999999, "", HUGE_VAL},  // exponent digits cannot overflow
  };
  for (const Case& c : cases) {
    // Starts as true so that the check proves the parser clears the flag on success.
    bool error = true;
    const ParsedNumber p = ParseSpiceNumber(c.text, &error);
    EXPECT_FALSE(error) << c.text;
    EXPECT_EQ(p.mantissa, c.mantissa) << c.text;
    EXPECT_EQ(p.exponent, c.exponent) << c.text;
    EXPECT_EQ(p.suffix, c.suffix) << c.text;
    EXPECT_DOUBLE_EQ(ParsedNumberToDouble(p), c.value) << c.text;
  }
  // None of these texts has a capital M standing alone, so nothing may be asked.
  EXPECT_TRUE(Messages().messages.empty());
}

// A mil has no suffix of its own: the factor 25.4 goes into the mantissa and the suffix stays
// empty.
TEST_F(EngineeringNumbersTest, MilScalesTheMantissa) {
  for (const char* text : {"1mil", "1Mil", "1MIL"}) {
    const ParsedNumber p = ParseSpiceNumber(text);
    EXPECT_FLOAT_EQ(p.mantissa, 25.4f) << text;
    EXPECT_EQ(p.suffix, "") << text;
    EXPECT_FLOAT_EQ(static_cast<float>(ParsedNumberToDouble(p)), 25.4f) << text;
  }
}

TEST_F(EngineeringNumbersTest, NotANumberSetsTheErrorFlag) {
  // The sign order matters: "+-5" is read as -5, but "-+5" is refused. This parser does not skip a
  // leading blank either.
  for (const char* text : {"-+5", " 5", "", "k", "+", "-", "x1"}) {
    int error = 0;
    // The outputs start with junk values to show that a failed parse resets all three instead of
    // leaving them untouched.
    float mantissa = 9;
    int exponent = 9;
    std::string suffix = "zz";
    EXPECT_EQ(ParseSpiceNumber(text, &error, 0, &mantissa, &exponent, &suffix), 0.0f) << text;
    EXPECT_EQ(error, 1) << text;
    EXPECT_EQ(mantissa, 0.0f);
    EXPECT_EQ(exponent, 0);
    EXPECT_EQ(suffix, "");
  }
}

TEST_F(EngineeringNumbersTest, UpperCaseMAsksUntilSwitchedOff) {
  Messages().Script({platform::Answer::No});
  ParsedNumber p = ParseSpiceNumber("1M");
  // The reading is MEG whatever the answer. The answer only decides whether the question appears
  // again.
  EXPECT_EQ(p.suffix, "MEG");
  EXPECT_DOUBLE_EQ(ParsedNumberToDouble(p), 1e6);
  ASSERT_EQ(Messages().messages.size(), 1u);
  EXPECT_EQ(Messages().Last().text,
            "'M' will be interpreted as 'meg' (1e6).  If you want 'milli', (1e-3), then use "
            "'m'.\nDo you wish to ignore this message in the future?");
  EXPECT_EQ(Messages().Last().buttons, platform::Buttons::YesNo);

  // No keeps asking; Yes switches the question off.
  Messages().Script({platform::Answer::Yes});
  // A unit after the capital M does not prevent the question; only "MEG" spelled out does.
  ParseSpiceNumber("5Mohm");
  EXPECT_EQ(Messages().messages.size(), 2u);
  EXPECT_TRUE(Context().megQuestionOff);
  p = ParseSpiceNumber("2M");
  EXPECT_EQ(Messages().messages.size(), 2u);
  EXPECT_DOUBLE_EQ(ParsedNumberToDouble(p), 2e6);
  // "M" with only one further character is still the lone letter.
  Context().Reset();
  ParseSpiceNumber("1Me");
  EXPECT_EQ(Messages().messages.size(), 3u);
}

// What a numeric property field takes as a number: one number with at most one scale suffix
// and one unit, nothing else; a value beyond a double is out of range. Nothing is asked.
TEST_F(EngineeringNumbersTest, ReadsWholeNumberTexts) {
  struct Case {
    const char* text;
    NumberText kind;
    double value;
  };
  // The whole text must fit, so "1e" and "1 k" are refused although the lenient parser accepts a
  // bare "1e". A value too small for a double is the number 0. In "1e308Meg" the digits alone
  // would fit, but the scale takes the value to 1e314, so the range must be checked after scaling.
  const Case cases[] = {
      {"1k", NumberText::kNumber, 1e3},
      {" -4.7e-3 ", NumberText::kNumber, -4.7e-3},
      {"+.5", NumberText::kNumber, 0.5},
      {"2Meg", NumberText::kNumber, 2e6},
      {"1M", NumberText::kNumber, 1e6},
      {"3m", NumberText::kNumber, 3e-3},
      {"10uF", NumberText::kNumber, 1e-5},
      {"1f", NumberText::kNumber, 1e-15},
      {"1kHz", NumberText::kNumber, 1e3},
      {"5V", NumberText::kNumber, 5},
      {"2sec", NumberText::kNumber, 2},
      {"1e-400", NumberText::kNumber, 0},
      {"1kk", NumberText::kNotNumber, 0},
      {"abc", NumberText::kNotNumber, 0},
      {"", NumberText::kNotNumber, 0},
      {"1e", NumberText::kNotNumber, 0},
      {"1,5", NumberText::kNotNumber, 0},
      {"1.2.3", NumberText::kNotNumber, 0},
      {"k1", NumberText::kNotNumber, 0},
      {"1 k", NumberText::kNotNumber, 0},
      {"{r}", NumberText::kNotNumber, 0},
      {"1e400", NumberText::kOutOfRange, 0},
      {"-1e400", NumberText::kOutOfRange, 0},
      {"1e308Meg", NumberText::kOutOfRange, 0},
  };
  for (const Case& c : cases) {
    double value = -1;
    EXPECT_EQ(ReadNumberText(c.text, &value), c.kind) << c.text;
    // The value is compared only for accepted texts; the zeros in the other rows are placeholders.
    if (c.kind == NumberText::kNumber) {
      EXPECT_DOUBLE_EQ(value, c.value) << c.text;
    }
  }
  EXPECT_TRUE(Messages().messages.empty());
}

TEST_F(EngineeringNumbersTest, FormatsEngineeringTexts) {
  struct Case {
    double value;
    bool sign;
    const char* text;
  };
  // The scale is chosen before rounding to two decimals, so 999.999 stays unscaled and shows as
  // "1000.00" rather than "1.00k". The number is padded to five characters, which puts a blank
  // before " 1.50" but none before "47.00u". Values beyond the suffixes at either end use a
  // three-digit exponent.
  const Case cases[] = {
      {1000, false, " 1.00k"},        {1e15, false, "1.00e+015"},  {1e-16, false, "1.00e-016"},
      {kNoValue, false, ""},          {0, false, "0.0"},           {1.5, false, " 1.50"},
      {1.5, true, "+1.50"},           {-1.5, false, "-1.50"},      {-4700, false, "-4.70k"},
      {2200, false, " 2.20k"},        {1e-9, false, " 1.00n"},     {999.999, false, "1000.00"},
      {0.9999996, false, "1000.00m"}, {4.7e6, false, " 4.70Meg"},  {3.3e-12, false, " 3.30p"},
      {1e-13, false, "100.00f"},      {2.2e9, false, " 2.20G"},    {4e12, false, " 4.00T"},
      {47e-6, false, "47.00u"},       {-2e20, true, "-2.00e+020"},
  };
  for (const Case& c : cases) EXPECT_EQ(FormatEngineering(c.value, c.sign), c.text) << c.value;
}

TEST_F(EngineeringNumbersTest, ParsedNumberTextsAndRecords) {
  ParsedNumber p;
  p.mantissa = 47;
  p.exponent = -1;
  p.suffix = "K";
  // The exponent is written only when it is not zero, between the digits and the suffix.
  EXPECT_EQ(FormatParsedNumber(p), "47E-1K");
  p.exponent = 0;
  p.suffix = "";
  EXPECT_EQ(FormatParsedNumber(p), "47");
  NumberRecord r;
  // The suffix comes before the exponent in this call but after it in the text. The value is 33 *
  // 100 * 1e6 = 3.3e9.
  SetNumberRecord(r, 33, "MEG", 2);
  EXPECT_EQ(r.text, "33E2MEG");
  EXPECT_DOUBLE_EQ(ParsedNumberToDouble(r), 3.3e9);
  // Scales of the other first letters, including the ones the reader never produces.
  const std::pair<const char*, double> scales[] = {
      {"a", 1e-18}, {"e", 1e18}, {"pe", 1e15}, {"PE", 1e15}, {"Me", 1e6}, {"m", 1e-3}, {"z", 1}};
  // Case and the second letter both count: "Me" is 1e6 against "m" at 1e-3, and "pe" is 1e15 where
  // a single P means 1e-12. An unknown letter scales by 1.
  for (const auto& [suffix, scale] : scales) {
    ParsedNumber q;
    q.mantissa = 3;
    q.suffix = suffix;
    EXPECT_DOUBLE_EQ(ParsedNumberToDouble(q), 3 * scale) << suffix;
  }
}

// The read form a typed number shows as (mantissa digits, exponent, suffix as read) is itself
// a SPICE number that reads back as the same value.
TEST_F(EngineeringNumbersTest, ReadFormsOfTypedNumbersReadBackAsTheSameValue) {
  const std::pair<const char*, const char*> cases[] = {
      {"1", "1"},         {"2.5n", "25E-1N"}, {"1k", "1K"},       {"47u", "47U"},
      {"0", "0"},         {"-2.5n", "-25E-1N"}, {"-10", "-10"},   {"1e-15", "1E-15"},
      {"1e12", "1E12"},   {"4.7E+3", "47E2"}, {"2.2Meg", "22E-1MEG"}, {"1mil", "254E-1"},
      {"-2mil", "-508E-1"}};
  // A fractional mantissa is turned into whole digits for display: "1mil" is 25.4 and shows as
  // 254E-1.
  for (const auto& [typed, shown] : cases) {
    const std::string form = FormatParsedNumber(ParseSpiceNumber(typed));
    EXPECT_EQ(form, shown) << typed;
    const double value = ParsedNumberToDouble(ParseSpiceNumber(typed));
    // The mantissa is a float, so the tolerance is relative. For zero it is zero, which demands an
    // exact match.
    EXPECT_NEAR(ParsedNumberToDouble(ParseSpiceNumber(form)), value, std::abs(value) * 1e-6)
        << typed;
  }
}

TEST_F(EngineeringNumbersTest, Powers) {
  EXPECT_DOUBLE_EQ(PowerOfDouble(2, 10), 1024);
  EXPECT_DOUBLE_EQ(PowerOfDouble(10, -3), 1e-3);
  EXPECT_DOUBLE_EQ(PowerOfDouble(5, 0), 1);
  EXPECT_EQ(PowerOfInt(3, 4), 81);
  EXPECT_EQ(PowerOfInt(2, 62), std::int64_t{1} << 62);
  // Negative powers truncate to whole numbers: a quarter becomes 0. Only bases 1 and -1 keep a
  // non-zero result.
  EXPECT_EQ(PowerOfInt(2, -2), 0);
  EXPECT_EQ(PowerOfInt(-1, -3), -1);
  EXPECT_EQ(PowerOfInt(1, -5), 1);
  EXPECT_EQ(PowerOfInt(0, -1), 0);  // no division by zero
  EXPECT_EQ(PowerOfInt(7, 0), 1);
}

TEST_F(EngineeringNumbersTest, HexAndDecimalTexts) {
  EXPECT_EQ(HexTextToValue("ff"), 255);
  EXPECT_EQ(HexTextToValue("FF"), 255);
  // A refused text gives -1; "x" is not a hex digit, so a prefix is not allowed. An empty text
  // counts as 0, not as an error.
  EXPECT_EQ(HexTextToValue("0x10"), -1);
  EXPECT_EQ(HexTextToValue(""), 0);
  EXPECT_EQ(HexTextToValue("100000000"), std::int64_t{1} << 32);
  EXPECT_EQ(HexTextToValue("0123456789abcdef0"), -1);  // more than 16 digits
  EXPECT_EQ(DecimalTextToValue("1234"), 1234);
  // The result for "-1" equals the error value, so callers cannot tell the two apart.
  EXPECT_EQ(DecimalTextToValue("-1"), -1);
  EXPECT_EQ(DecimalTextToValue(" 1"), -1);
  EXPECT_EQ(DecimalTextToValue(""), 0);
  EXPECT_EQ(FormatHexValue(255), "FF");
  EXPECT_EQ(FormatHexValue(-3), "?");
  // The low 32 bits are padded to eight digits after a non-zero high part; without that, this
  // value would read as 12AB.
  EXPECT_EQ(FormatHexValue((std::int64_t{0x12} << 32) | 0xAB), "12000000AB");
}

TEST_F(EngineeringNumbersTest, BusValues) {
  // Inverting works within the bus width: 5 is 101 in three bits, and its complement 010 is 2.
  EXPECT_EQ(FormatBusValue(5, 3, false, true), "2");
  EXPECT_EQ(FormatBusValue(1, 1, true, false), "H");
  EXPECT_EQ(FormatBusValue(0, 1, true, false), "L");
  EXPECT_EQ(FormatBusValue(0, 1, true, true), "L");  // letters win over inverting
  // The 40-bit bus is shown in hexadecimal, the 8-bit one below in decimal.
  EXPECT_EQ(FormatBusValue(std::int64_t{1} << 32, 40, false, false), "100000000");
  EXPECT_EQ(FormatBusValue(200, 8, false, false), "200");
  EXPECT_EQ(FormatBusValue(-1, 8, false, false), "?");
  // Inverting 0 over 64 bits sets every bit, which is -1 as a signed value and shows as "?" like
  // other negatives.
  EXPECT_EQ(FormatBusValue(0, 64, false, true), "?");  // all ones is negative
}

TEST(SpiceNumberText, ShapesOfANumber) {
  // Blanks around the number are allowed but not inside it. A point needs a digit on at least one
  // side, and an exponent sign must be followed by digits.
  const std::pair<const char*, bool> cases[] = {
      {" -1.5e-3 ", true}, {"1K", true},     {".5", true},   {"2meg", true}, {"+3.", true},
      {"1e+5V", true},     {"1.2.3", false}, {"e5", false},  {"1;2", false}, {"", false},
      {"-", false},        {".", false},     {"1e-", false}, {"1 2", false}, {"abc", false},
  };
  for (const auto& [text, number] : cases) EXPECT_EQ(IsSpiceNumberText(text), number) << text;
}

}  // namespace
}  // namespace skemora
