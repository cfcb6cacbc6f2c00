/*
 * Checks number parsing, value formatting, record reading, text rewriting and name lookups, mainly
 * with inputs at the edge of each rule. The record readers take no file argument: they read from
 * the stream given to SetSharedInputDataFile, which a test sets before reading and resets to null
 * afterwards. The colour and name tests work through the shared CoreContext in the same way,
 * putting their own colours, random source or lookup object into it before the call.
 */
#include <gtest/gtest.h>

#include <cstdio>

#include "platform/TestSupport.h"
#include "zantrax/core/DeviceTypes.h"
#include "zantrax/core/Utilities.h"
#include "zantrax/core/objdef.h"

using namespace zantrax;

namespace {
using Utilities = ::testing::Test;
}  // namespace

TEST_F(Utilities, IntegerTests) {
  EXPECT_FALSE(IsAllDigits(""));
  EXPECT_TRUE(IsAllDigits("0123"));
  EXPECT_FALSE(IsAllDigits("12a"));
  EXPECT_FALSE(IsIntegerText("-"));
  EXPECT_FALSE(IsIntegerText("12a"));
  // An integer may carry a minus sign but no plus sign.
  EXPECT_FALSE(IsIntegerText("+5"));
  EXPECT_FALSE(IsIntegerText(""));
  EXPECT_TRUE(IsIntegerText("-12"));
  EXPECT_TRUE(IsIntegerText("2147483647"));
  // The value must also fit a signed 32-bit int: 2147483647 passes and one more fails, while the
  // negative side reaches -2147483648.
  EXPECT_FALSE(IsIntegerText("2147483648"));
  EXPECT_TRUE(IsIntegerText("-2147483648"));
  EXPECT_FALSE(IsIntegerText("99999999999999999999"));
  // The minus sign alone does not make a number negative; the value has to be below zero.
  EXPECT_FALSE(IsNegativeIntegerText("-0"));
  EXPECT_TRUE(IsNegativeIntegerText("-3"));
  EXPECT_FALSE(IsPositiveIntegerText("0"));
  EXPECT_TRUE(IsPositiveIntegerText("7"));
}

TEST_F(Utilities, FloatText) {
  EXPECT_TRUE(IsFloatText("1.5"));
  // Blanks on either side are accepted, but a unit suffix such as the k below is not.
  EXPECT_TRUE(IsFloatText(" -2e-3 "));
  EXPECT_FALSE(IsFloatText("1k"));
  EXPECT_FALSE(IsFloatText(""));
}

TEST_F(Utilities, PlainNumbersAndSuffixes) {
  // A lone "." counts as a number although it has no digit, while a lone sign does not.
  for (const char* yes : {"1e5", ".5", "-2.", "1.5e-3", " 7 ", ".", "+3", "1E+2"}) {
    EXPECT_TRUE(IsPlainNumber(yes)) << yes;
  }
  // Once an "e" is there, digits must follow it, so "1e" and "1e+" both fail.
  for (const char* no : {"1.2.3", "1e", "1e+", "k1", "+", "10k", "", "-", "1 2"}) {
    EXPECT_FALSE(IsPlainNumber(no)) << no;
  }
  // "1e" passes here though it is no plain number, because the e can be read as a suffix letter.
  for (const char* yes : {"10k", "2.2uF", "1meg", ".", "47", "1e3k", "1e"}) {
    EXPECT_TRUE(IsNumberWithSuffix(yes)) << yes;
  }
  // After the suffix nothing but letters may follow, so a digit, a sign or an operator makes the
  // text fail.
  for (const char* no : {"10k5", "k1", "1e+", "2*rval", "", "{x}", "1k-"}) {
    EXPECT_FALSE(IsNumberWithSuffix(no)) << no;
  }
}

TEST_F(Utilities, ValueTextToDouble) {
  EXPECT_EQ(ValueTextToDouble("1.5k"), 1500);
  EXPECT_EQ(ValueTextToDouble("10u"), 1e-5);
  // MEG is read as a million and not as the milli suffix m, whatever its case.
  EXPECT_EQ(ValueTextToDouble("  2MEG"), 2e6);
  EXPECT_EQ(ValueTextToDouble(static_cast<const char*>(nullptr)), 0);
  // Text that does not start with a number gives 0, so a caller cannot tell it from a real zero.
  EXPECT_EQ(ValueTextToDouble("x"), 0);
  EXPECT_EQ(ValueTextToDouble("junk"), 0);
  // The two bytes are the micro sign in UTF-8, which has to work like the letter u.
  EXPECT_EQ(ValueTextToDouble("4.7\xC2\xB5"), 4.7e-6);
}

TEST_F(Utilities, FixedAndExponentForms) {
  EXPECT_EQ(FormatExponent(1234.5, 3, false), "1.234e+03");  // field of 8: already wider
  EXPECT_EQ(FormatExponent(5, 0, false), "5e+00");
  EXPECT_EQ(FormatExponent(5, 0, true), "+5e+00");
  EXPECT_EQ(FormatExponent(-999, 2, false), "Invalid");
  // A precision out of range gives an empty text and not "Invalid", which is kept for the marker
  // values.
  EXPECT_EQ(FormatExponent(1, 11, false), "");
  EXPECT_EQ(FormatFixed(2.5, 2, true), "+2.50");
  // 2.5 is an exact tie in binary and is rounded to the even digit, so the result is 2 and not 3.
  EXPECT_EQ(FormatFixed(2.5, 0, false), "2");
  EXPECT_EQ(FormatFixed(-99999, 2, false), "Invalid");
  EXPECT_EQ(FormatFixed(1, -1, false), "");
}

TEST_F(Utilities, EngineeringPrecision) {
  EXPECT_EQ(FormatEngineeringPrecision(4.7e-6, 2, false), "4.70u");
  EXPECT_EQ(FormatEngineeringPrecision(1500, 2, false), "1.50k");
  // Too large for the suffixes, so the exponent form is used; 1e-16 below does the same at the
  // small end.
  EXPECT_EQ(FormatEngineeringPrecision(2.5e15, 2, false), "2.50e+15");
  // The marker value gives an empty text here, where FormatFixed writes "Invalid".
  EXPECT_EQ(FormatEngineeringPrecision(-99999, 2, false), "");
  EXPECT_EQ(FormatEngineeringPrecision(0, 2, false), "0.0");
  EXPECT_EQ(FormatEngineeringPrecision(2.2e6, 1, true), "+2.2Meg");
  EXPECT_EQ(FormatEngineeringPrecision(1e-16, 1, false), "1.0e-16");
  EXPECT_EQ(FormatEngineeringPrecision(12.5, 4, false), "12.5000");
  // A scaled -999 is a number, not the division-by-zero mark.
  EXPECT_EQ(FormatEngineeringPrecision(-999e3, 0, false), "-999k");
  // Three significant digits, with a blank where the plus sign would stand. The exponent form and
  // zero come without that blank.
  EXPECT_EQ(FormatEngineeringShort(4.7e-6, false), " 4.70u");
  EXPECT_EQ(FormatEngineeringShort(1500, true), "+1.50k");
  EXPECT_EQ(FormatEngineeringShort(3e15, false), "3.00e+15");
  EXPECT_EQ(FormatEngineeringShort(0, false), "0.0");
  EXPECT_EQ(FormatEngineeringShort(-99999, false), "");
}

TEST_F(Utilities, DigitalValues) {
  EXPECT_EQ(FormatDigitalValue(1, 1, true, false), "H");
  EXPECT_EQ(FormatDigitalValue(0, 1, true, false), "L");
  // Inverting covers only the given width: 6 is 110 in three bits, which becomes 001.
  EXPECT_EQ(FormatDigitalValue(6, 3, false, true), "1");
  EXPECT_EQ(FormatDigitalValue(6, 3, true, true), "6");  // logic values are not inverted here
  // A negative value, or one too large for its width like 9 in three bits, shows as "?".
  EXPECT_EQ(FormatDigitalValue(-1, 8, false, false), "?");
  EXPECT_EQ(FormatDigitalValue(9, 3, false, true), "?");
  EXPECT_EQ(FormatDigitalValue(255, 8, false, false), "255");
  // The 40-bit values come out in hexadecimal, the 8-bit one above in decimal.
  EXPECT_EQ(FormatDigitalValue(0x1234567890LL, 40, false, false), "1234567890");
  // These two have bits above the low 32. The zeros of the low half must be written out too, or
  // 0x200000000 would shrink to a shorter number.
  EXPECT_EQ(FormatDigitalValue(0x100000001LL, 40, false, false), "100000001");
  EXPECT_EQ(FormatDigitalValue(0x200000000LL, 40, false, false), "200000000");
}

TEST_F(Utilities, ValueRecords) {
  ValueRecord r;
  r.mantissa = 15;
  r.exponent = -1;
  std::snprintf(r.suffix, sizeof r.suffix, "K");
  EXPECT_EQ(FormatValueRecord(r), "15E-1K");
  ValueRecord plain;
  plain.mantissa = 100;
  // An exponent of 0 and an empty suffix are left out of the text.
  EXPECT_EQ(FormatValueRecord(plain), "100");

  std::FILE* f = std::tmpfile();
  ASSERT_NE(f, nullptr);
  // The stream holds the mantissa, the length of the suffix, and then that many characters with
  // the exponent directly behind them. All five characters must be consumed, even those not kept,
  // or -1 would not be read as the exponent.
  std::fputs("22.000000\n5\nMEGXX-1\n", f);  // a five-character suffix keeps three
  // A stream needs repositioning between writing and reading, and the read has to start at the
  // beginning.
  std::rewind(f);
  SetSharedInputDataFile(f);
  ValueRecord read;
  CString text;
  ASSERT_TRUE(ReadValueRecord(read, text));
  EXPECT_EQ(read.mantissa, 22.0f);
  EXPECT_STREQ(read.suffix, "MEG");
  EXPECT_EQ(read.exponent, -1);
  EXPECT_EQ(text, "22E-1MEG");
  EXPECT_FALSE(ReadValueRecord(read, text));  // end of file
  std::fclose(f);
  // With no shared stream set, the reader returns false instead of reading.
  SetSharedInputDataFile(nullptr);
  EXPECT_FALSE(ReadValueRecord(read, text));
}

TEST_F(Utilities, CountedTextChecksItsLength) {
  std::FILE* f = std::tmpfile();
  ASSERT_NE(f, nullptr);
  // The second count follows "abc" directly, as the first read takes exactly three characters and
  // no line end after them.
  std::fputs("3\nabc2000000000\nxy", f);
  std::rewind(f);
  SetSharedInputDataFile(f);
  CString text;
  ASSERT_TRUE(ReadCountedText(text));
  EXPECT_EQ(text, "abc");
  EXPECT_FALSE(ReadCountedText(text));  // a count beyond the file allocates nothing
  // The failed read also clears the "abc" left from the first one.
  EXPECT_EQ(text, "");
  std::fclose(f);
  SetSharedInputDataFile(nullptr);
}

TEST_F(Utilities, SettableParameters) {
  const SpiceParamDescriptor table[] = {
      {"a", 1, kParamSet | kTypeReal, "set"},
      {"b", 2, kParamAsk | kTypeReal, "ask only"},
      {"c", 3, kParamSet | kParamRedundant | kTypeReal, "alias"},
      {"d", 4, kParamSet | kParamAsk | kTypeInteger, "set"},
  };
  // Counts only rows that can be set and are not redundant, which leaves a and d. The result is
  // the row's index and not its id: d is number 1, index 3, id 4.
  EXPECT_EQ(FindNthSettableParam(0, table), 0);
  EXPECT_EQ(FindNthSettableParam(1, table), 3);
  EXPECT_EQ(FindNthSettableParam(2, table), -1);
  // The form with a row count serves tables passed as a plain pointer, and with a count of 0 it
  // accepts null.
  EXPECT_EQ(FindNthSettableParam(1, table, 4), 3);
  EXPECT_EQ(FindNthSettableParam(0, nullptr, 0), -1);
}

TEST_F(Utilities, SmallNumbers) {
  EXPECT_EQ(PowerOfTwo(0), 1u);
  // Negative exponents give 1 and not a fraction.
  EXPECT_EQ(PowerOfTwo(-3), 1u);
  EXPECT_EQ(PowerOfTwo(10), 1024u);
  EXPECT_EQ(PowerOfTwo(63), 0x8000000000000000ull);
  EXPECT_EQ(InvertFlag(0), 1);
  EXPECT_EQ(InvertFlag(1), 0);
  // A value other than 0 and 1 comes back unchanged.
  EXPECT_EQ(InvertFlag(-1), -1);
}

TEST_F(Utilities, ContrastingColor) {
  CoreContext& c = CoreContext::Get();
  c.plotColors[3] = Rgb(255, 255, 255);
  EXPECT_EQ(PickContrastingColor(Rgb(0, 0, 0), 19), Rgb(255, 255, 255));  // far enough: kept
  int calls = 0;
  // White differs from the second background by only 5 in each channel, so random colours are
  // drawn, three numbers for each. The first triple is too close as well, and the second gives
  // black after six calls.
  const int sequence[] = {250, 251, 252, 0, 0, 0};  // first random colour too close, then black
  // The modulo keeps the index in range if more numbers are drawn; the count of calls would then
  // fail the test.
  c.random = [&] { return sequence[calls++ % 6]; };
  EXPECT_EQ(PickContrastingColor(Rgb(250, 250, 250), 3), Rgb(0, 0, 0));
  EXPECT_EQ(calls, 6);
}

TEST_F(Utilities, TextRewrites) {
  std::string a = "Abc", b = "aBC";
  // 0 means equal, as with strcmp. The comparison upper-cases its argument in place, so callers
  // lose the original case.
  EXPECT_EQ(DifferNoCase(a, b), 0);
  EXPECT_EQ(a, "ABC");
  std::string c = "x", d = "y";
  EXPECT_EQ(DifferNoCase(c, d), 1);
  std::string u = "v(out)";
  EXPECT_EQ(UpperCaseInPlace(u), "V(OUT)");
  EXPECT_EQ(RemoveBlanks(" a b  c "), "abc");
  // The three rewrites run on the same text one after the other, so each expected text also shows
  // that the other characters were left alone.
  CString s = "my part \"1\", 2";
  SpacesToUnderscores(s);
  EXPECT_EQ(s, "my_part_\"1\",_2");
  DoubleQuotesToApostrophes(s);
  EXPECT_EQ(s, "my_part_'1',_2");
  CommasToPeriods(s);
  EXPECT_EQ(s, "my_part_'1'._2");
}

TEST_F(Utilities, LogFontCopy) {
  LogFont src;
  src.height = -12;
  src.weight = 700;
  src.italic = 1;
  std::snprintf(src.faceName, sizeof src.faceName, "Arial");
  LogFont dst;
  // The destination comes first, as in strcpy.
  CopyLogFont(dst, src);
  EXPECT_EQ(dst.height, -12);
  EXPECT_EQ(dst.weight, 700);
  EXPECT_EQ(dst.italic, 1);
  EXPECT_STREQ(dst.faceName, "Arial");
}

TEST_F(Utilities, ReadWholeFileStopsAtNul) {
  std::FILE* f = std::tmpfile();
  ASSERT_NE(f, nullptr);
  // Written by length, because fputs would stop at the NUL: 13 characters, the NUL and "tail" make
  // 18 bytes.
  std::fwrite("line 1\nline 2\0tail", 1, 18, f);
  CString text;
  // There is no rewind after the write, so the function has to go back to the start of the file
  // itself.
  ASSERT_TRUE(ReadWholeFile(f, text));
  EXPECT_EQ(text, "line 1\nline 2");
  std::fclose(f);
  EXPECT_FALSE(ReadWholeFile(nullptr, text));
}

namespace {
// Knows one id for each kind of name and returns nullopt for the others. The connected flag lets a
// test switch the database off while the names stay available.
class FakeNames : public PartsNameLookup {
 public:
  bool connected = true;
  bool IsConnected() const override { return connected; }
  std::optional<CString> SimModelName(int id) override {
    return id == 5 ? std::optional<CString>("2N2222") : std::nullopt;
  }
  std::optional<CString> ManufacturerName(int id) override {
    return id == 1 ? std::optional<CString>("Acme") : std::nullopt;
  }
  std::optional<CString> CategoryName(int id) override {
    return id == 2 ? std::optional<CString>("Transistors") : std::nullopt;
  }
};
}  // namespace

TEST_F(Utilities, DatabaseNames) {
  EXPECT_EQ(GetSimModelName(5), "");  // no database
  FakeNames names;
  CoreContext::Get().partsNames = &names;
  EXPECT_EQ(GetSimModelName(5), "2N2222");
  // An id without a name gives an empty text, the same as having no database.
  EXPECT_EQ(GetSimModelName(6), "");
  EXPECT_EQ(GetManufacturerName(1), "Acme");
  EXPECT_EQ(GetCategoryName(2), "Transistors");
  EXPECT_EQ(GetCategoryName(3), "");
  names.connected = false;
  // The same ids gave names above, so the empty texts here come from the connection test and not
  // from a failed lookup.
  EXPECT_EQ(GetManufacturerName(1), "");
  EXPECT_EQ(GetCategoryName(2), "");
  EXPECT_EQ(GetSimModelName(5), "2N2222");  // opens its table itself
}

TEST_F(Utilities, ModelClasses) {
  // Pairs of device type and expected model class. Several types share a class, such as 28, 44 and
  // 53 with class 3, and types without one give 0, as does -1.
  const int expected[][2] = {{1, 11},  {28, 3}, {44, 3},  {53, 3},  {35, 2},  {36, 7},
                             {55, 7},  {54, 4}, {57, 10}, {59, 12}, {60, 13}, {61, 13},
                             {62, 13}, {4, 0},  {56, 0},  {43, 0},  {63, 0},  {-1, 0}};
  for (const auto& e : expected) EXPECT_EQ(ModelClassOfDeviceType(e[0]), e[1]) << e[0];
}

TEST(DeviceTypes, KeywordsAndCodesBothWays) {
  EXPECT_EQ(DeviceTypeTable().size(), 56u);
  EXPECT_EQ(DeviceTypeFromName("RESISTOR"), 4);
  EXPECT_EQ(DeviceTypeFromName("FUSE"), 81);
  EXPECT_EQ(DeviceTypeFromName("resistor"), -1);  // upper-case keywords only
  EXPECT_EQ(DeviceTypeFromName("NOSUCH"), -1);
  EXPECT_EQ(DeviceKeywordOfType(3), "GROUND");
  // A code with no row gives an empty keyword, while an unknown keyword gives -1 in the other
  // direction.
  EXPECT_EQ(DeviceKeywordOfType(97), "");
  EXPECT_EQ(DeviceKeywordOfType(-1), "");
  // The trip through the whole table would also fail if two rows shared a keyword under different
  // codes.
  for (const auto& row : DeviceTypeTable()) EXPECT_EQ(DeviceTypeFromName(row.keyword), row.code);
}
