// The library editor's readings of SPICE numbers and values.
#include <gtest/gtest.h>

#include <cfloat>
#include <sstream>

#include "kettrin/LibraryValues.h"
#include "platform/Archive.h"

namespace kettrin {
namespace {

// Pins how a text is divided, not just its value: 15 with -1 and 1.5 with 0 mean the same number
// but are different records.
TEST(LibraryNumbersTest, TextsSplitIntoTheirRecords) {
  struct Case {
    const char* text;
    float mantissa;
    int exponent;
    const char* suffix;
    double value;
  };
  // The long digit string shows the float mantissa at work: near 1.2e8 floats are 8 apart, so
  // 123456789 ends as 123456792.
  const Case cases[] = {
      {"1.5k", 15, -1, "K", 1500},      {"2.2MEG", 22, -1, "MEG", 2.2e6},
      {"100", 100, 0, "", 100},         {"3m", 3, 0, "m", 0.003},
      {"1Meg", 1, 0, "MEG", 1e6},       {"1meg", 1, 0, "MEG", 1e6},
      {"1e3", 1, 3, "", 1000},          {"1.5e-3k", 15, -4, "K", 1.5},
      {"10mil", 254, -6, "", 2.54e-4},  {"1M", 1, 0, "m", 1e-3},
      {"1Me", 1, 0, "m", 1e-3},         {".5", 5, -1, "", 0.5},
      {"5.", 5, 0, "", 5},              {"-.5u", -5, -1, "U", -5e-7},
      {"+-2", -2, 0, "", -2},           {"123456789", 123456792.0f, 0, "", 123456792},
      {"4.7nF", 47, -1, "N", 4.7e-9},  {"2TERA", 2, 0, "T", 2e12},
  };
  for (const Case& c : cases) {
    // Starts as true so that the check proves the parser clears the flag itself; the loop over bad
    // texts starts from false for the same reason.
    bool failed = true;
    const ParsedNumber n = ParseSpiceNumber(c.text, &failed);
    EXPECT_FALSE(failed) << c.text;
    EXPECT_EQ(n.mantissa, c.mantissa) << c.text;
    EXPECT_EQ(n.exponent, c.exponent) << c.text;
    EXPECT_EQ(n.suffix, c.suffix) << c.text;
    // The tolerance is relative, since the values run from 5e-7 to 2e12 and the mantissa has only
    // float precision.
    EXPECT_NEAR(skemora::ParsedNumberToDouble(n), c.value, std::fabs(c.value) * 1e-6) << c.text;
  }
  EXPECT_EQ(skemora::FormatParsedNumber(ParseSpiceNumber("1.5k")), "15E-1K");
  EXPECT_EQ(skemora::FormatParsedNumber(ParseSpiceNumber("2.2MEG")), "22E-1MEG");
  EXPECT_EQ(skemora::FormatParsedNumber(ParseSpiceNumber("100")), "100");
  // These lack a digit or point after the sign. "-+2" is among them although "+-2" above is
  // accepted.
  for (const char* bad : {"-+2", "", "+", "k", "x1"}) {
    bool failed = false;
    const ParsedNumber n = ParseSpiceNumber(bad, &failed);
    EXPECT_TRUE(failed) << bad;
    EXPECT_EQ(n.mantissa, 0.0f) << bad;
  }
}

// The read form the model pages show as a number's actual value: a SPICE number that reads
// back, the library editor's way, as the typed value.
TEST(LibraryNumbersTest, ReadFormsReadBackAsTheTypedValue) {
  // The shown form has a whole mantissa: "1mil" is 25.4 with exponent -6, which becomes "254E-7".
  // Its suffix is gone, as the factor is already in the number.
  const std::pair<const char*, const char*> cases[] = {
      {"1", "1"},           {"2.5n", "25E-1N"},   {"1k", "1K"},        {"47u", "47U"},
      {"0", "0"},           {"-2.5n", "-25E-1N"}, {"-47", "-47"},      {"1e-15", "1E-15"},
      {"1e12", "1E12"},     {"1M", "1m"},         {"1mil", "254E-7"},  {"2mil", "508E-7"},
      {"-1.5mil", "-381E-7"}};
  for (const auto& [typed, shown] : cases) {
    const std::string form = skemora::FormatParsedNumber(ParseSpiceNumber(typed));
    EXPECT_EQ(form, shown) << typed;
    const double value = skemora::ParsedNumberToDouble(ParseSpiceNumber(typed));
    // Feeds the shown form back into the parser, so a suffix or exponent the formatter writes but
    // the parser can't read would fail here.
    EXPECT_NEAR(skemora::ParsedNumberToDouble(ParseSpiceNumber(form)), value,
                std::fabs(value) * 1e-6)
        << typed;
  }
}

// Covers both ends of the scale: 1e-16 and 2e15 lie outside the lettered ranges and fall back to
// exponent form, while 999.999 rounds up without moving on to "k".
TEST(LibraryNumbersTest, EngineeringTexts) {
  const std::pair<double, const char*> cases[] = {
      {1500, "+1.50k"},       {999.999, "+1000.00"}, {2.5e6, "+2.50Meg"}, {-0.047, "-47.00m"},
      {0, "0.0"},             {1e-16, "+1.00e-16"},  {2e15, "+2.00e+15"}, {4.7e-12, "+4.70p"},
      {DBL_MAX, ""},
  };
  for (const auto& [value, text] : cases) EXPECT_EQ(EngineeringText(value), text) << value;
}

TEST(LibraryValuesTest, OnlyEmptyAndLowerCaseXAreNotGiven) {
  for (const char* text : {"x", ""}) {
    CValue v = MakeValue();
    SetText(v, text);
    EXPECT_FALSE(v.IsGiven()) << text;
    EXPECT_EQ(v.GetDouble(), -1.0) << text;
    EXPECT_EQ(v.GetText(), text);
  }
  // Upper-case "X" counts as given although it is no number, so the value is 0 and not the -1 of a
  // missing one.
  CValue upper = MakeValue();
  SetText(upper, "X");
  EXPECT_TRUE(upper.IsGiven());
  EXPECT_EQ(upper.GetDouble(), 0.0);
  CValue real = MakeValue();
  SetText(real, "1M");
  EXPECT_DOUBLE_EQ(real.GetDouble(), 1e-3);
  EXPECT_EQ(real.GetText(), "1M");  // kept as typed
}

// An unrecognised word such as "maybe" is still a given value and reads as 0.
TEST(LibraryValuesTest, FlagTexts) {
  const std::pair<const char*, int> cases[] = {{"Yes", 1}, {"true", 1}, {"1", 1}, {"no", 0}, {"maybe", 0}};
  for (const auto& [text, number] : cases) {
    CValue v(skemora::kTypeFlag, 0);
    SetText(v, text);
    EXPECT_TRUE(v.IsGiven()) << text;
    EXPECT_EQ(v.GetInteger(), number) << text;
  }
  // Begins as a real on purpose: SetFlag must change the type as well as the number and text.
  CValue flag = MakeValue();
  SetFlag(flag, 1);
  EXPECT_EQ(flag.GetText(), "T");
  EXPECT_EQ(flag.GetType(), skemora::kTypeFlag);
  SetFlag(flag, 0);
  EXPECT_EQ(flag.GetText(), "F");
  EXPECT_EQ(flag.FormatAssignment("off"), "");
}

// SetReal renews the key along with the number: 0.1 has one of its own, and 0.3 afterwards goes
// back to -1 instead of keeping the old one.
TEST(LibraryValuesTest, RealsSetByCodeCarryTheKeyAndTheSignedText) {
  CValue v = MakeValue();
  SetReal(v, 0.1);
  EXPECT_EQ(v.GetKey(), 1000000000);
  EXPECT_EQ(v.GetText(), "+100.00m");
  EXPECT_TRUE(v.IsGiven());
  SetReal(v, 0.3);
  EXPECT_EQ(v.GetKey(), -1);
  SetTextEngineering(v, 2.5e6);
  EXPECT_EQ(v.GetText(), "+2.50Meg");
  EXPECT_DOUBLE_EQ(v.GetDouble(), 0.3);  // the number stays
}

// The source has a key and the unspecified flag set and the target has neither of those values, so
// a plain copy would fail the first two checks. The parameter index, text and number must still
// come across.
TEST(LibraryValuesTest, AssignCopiesNeitherTheKeyNorTheUnspecifiedFlag) {
  CValue from = MakeValue();
  SetReal(from, 0.1);
  from.SetUnspecified(true);
  from.SetParamIndex(7);
  CValue to = MakeValue();
  to.SetKey(42);
  Assign(to, from);
  EXPECT_EQ(to.GetKey(), 42);
  EXPECT_FALSE(to.IsUnspecified());
  EXPECT_EQ(to.GetText(), "+100.00m");
  EXPECT_DOUBLE_EQ(to.GetDouble(), 0.1);
  EXPECT_EQ(to.GetParamIndex(), 7);
  EXPECT_TRUE(to.IsGiven());
}

TEST(LibraryValuesTest, DisplayComparisonAndFormattedTexts) {
  CValue a = MakeValue(), b = MakeValue();
  SetText(a, "1k");
  // Written differently from "1k" so that the comparison must rest on the numbers and not on the
  // texts.
  SetText(b, "1000");
  EXPECT_TRUE(Equals(a, b));
  SetText(b, "1001");
  EXPECT_FALSE(Equals(a, b));
  CValue s1(skemora::kTypeString, 0), s2(skemora::kTypeString, 0);
  s1.SetString("same");
  s2.SetString("same");
  EXPECT_FALSE(Equals(s1, s2));  // only reals and flags compare
  CValue flag(skemora::kTypeFlag, 0);
  SetFlag(flag, 1);
  // The flag's stored text is "T", yet nothing is displayed for it.
  EXPECT_EQ(GetDisplayText(flag), "");
  EXPECT_EQ(GetDisplayText(a), "1k");
  std::string line = "rs";
  AppendFormatted(line, "%s=%s ", a);
  EXPECT_EQ(line, "rs=1k ");
  // A fresh value is not given, so the line must stay exactly as it was, with not even the name
  // added.
  CValue none = MakeValue();
  AppendFormatted(line, "%s=%s ", none);
  EXPECT_EQ(line, "rs=1k ");
  // Replaces the text alone; the mantissa and exponent are written out unscaled, hence "47E-1K"
  // rather than "4.7K".
  SetTextFromParts(a, 47, -1, "K");
  EXPECT_EQ(a.GetText(), "47E-1K");
}

TEST(LibraryValuesTest, RecordsInTheHandleAndDataFileForms) {
  NumberRecord r;
  // Four characters go in to show the cut to three, which the record's text follows as well.
  MakeNumberRecord(r, 15, "KILO", -1);
  EXPECT_EQ(r.suffix, "KIL");
  EXPECT_EQ(r.text, "15E-1KIL");
  MakeNumberRecord(r, 15, "K", -1);

  platform::Archive handle;
  WriteRecordToHandle(handle, r);
  EXPECT_EQ(handle.Bytes().size(), 10u);
  platform::Archive handleIn(handle.Bytes());
  NumberRecord back;
  ASSERT_TRUE(ReadRecordFromHandle(handleIn, back));
  EXPECT_TRUE(skemora::NumberRecordsEqual(back, r));
  EXPECT_EQ(back.text, "15E-1K");
  // One byte less than a full record must be refused, not read in part.
  platform::Archive cut(handle.Bytes().substr(0, 9));
  EXPECT_FALSE(ReadRecordFromHandle(cut, back));

  std::ostringstream text;
  WriteRecordToDataFile(text, r);
  EXPECT_EQ(text.str(), "15.000000\n1\nK-1\n");
  std::istringstream textIn(text.str());
  CValue v = MakeValue();
  ASSERT_TRUE(ReadNumberFromDataFile(v, textIn));
  EXPECT_DOUBLE_EQ(v.GetDouble(), 1500.0);
  // The count claims nine characters but fewer remain, so the read has to report failure through
  // its result, with no exception reaching the caller.
  std::istringstream shortText("15.000000\n9\nK-1\n");
  EXPECT_FALSE(ReadNumberFromDataFile(v, shortText));
}

}  // namespace
}  // namespace kettrin
