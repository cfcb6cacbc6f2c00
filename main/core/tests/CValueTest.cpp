/*
 * Pins down how a parameter value keeps its text, number, integer and flag in step, and which
 * SPICE text it writes from them. Setters parse a text into those fields, getters read them back,
 * and the writers pick a layout by the value's type. A real or integer text that counts as not
 * given clears m_given but leaves the number already held. Parse tree values also pass through a
 * file in CoreContext's tempFolder, a process-wide setting, so those tests set it before asking
 * for text. Warnings are read back from the recorder behind platform::testing::Messages().
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <random>

#include "platform/Files.h"
#include "platform/TestSupport.h"
#include "zantrax/core/CValue.h"
#include "zantrax/core/CoreContext.h"
#include "zantrax/core/Utilities.h"

using namespace zantrax;

namespace {
using Value = ::testing::Test;
}  // namespace

TEST_F(Value, DefaultValue) {
  CValue v;
  EXPECT_TRUE(v.IsValue());
  EXPECT_EQ(v.m_text, "");
  EXPECT_EQ(v.GetDouble(), 0);
  EXPECT_EQ(v.m_type, kTypeReal);
  EXPECT_FALSE(v.m_given);
  EXPECT_EQ(v.m_paramIndex, -1);
  EXPECT_EQ(v.m_arrayIndex, -1);
  EXPECT_EQ(v.m_group, -1);
  EXPECT_EQ(v.m_lotGroup, -1);
  EXPECT_TRUE(v.m_tolerance.empty());
  EXPECT_EQ(v.GetGivenText(), "x");
}

TEST_F(Value, ConstructFromText) {
  // The prefix scales the number and the unit letter after it is ignored: "1ms" is 1 times 1e-3.
  CValue step("1ms", kTypeReal, 3);
  EXPECT_TRUE(step.m_given);
  EXPECT_EQ(step.GetDouble(), 1e-3);
  EXPECT_EQ(step.m_paramIndex, 3);
  for (const char* notGiven : {"", "x", "unspecified"}) {
    CValue v(notGiven, kTypeReal, 0);
    EXPECT_FALSE(v.m_given) << notGiven;
  }
  CValue n("42", kTypeInteger, 1);
  EXPECT_EQ(n.GetInteger(), 42);
  CValue f("yes", kTypeFlag, 1);
  EXPECT_TRUE(f.GetFlag());
  CValue s("hello world", kTypeString, 2);
  EXPECT_TRUE(s.m_given);
  EXPECT_EQ(s.m_text, "hello world");
}

TEST_F(Value, RealFromText) {
  CValue v;
  v.SetRealFromText("  2.2k");
  EXPECT_EQ(v.m_text, "2.2k");
  EXPECT_TRUE(v.m_given);
  EXPECT_EQ(v.GetDouble(), 2200);
  v.SetRealFromText("X");  // not given, number unchanged
  EXPECT_FALSE(v.m_given);
  EXPECT_EQ(v.GetDouble(), 2200);
  // The two UTF-8 bytes of the micro sign are stored as a plain "u", so m_text stays ASCII and
  // scales by 1e-6.
  v.SetRealFromText("4.7\xC2\xB5");
  EXPECT_EQ(v.m_text, "4.7u");
  EXPECT_EQ(v.GetDouble(), 4.7e-6);
  v.SetRealFromText("4.7\xB5");  // the single byte of older files
  EXPECT_EQ(v.m_text, "4.7u");
  // An expression that starts with a name counts as given but has no leading number, so the old
  // number is replaced by 0 instead of being kept as for "X".
  v.SetRealFromText("rval*2");
  EXPECT_TRUE(v.m_given);
  EXPECT_EQ(v.GetDouble(), 0);
  v.SetRealFromText("2*rval");  // the number in front is read
  EXPECT_EQ(v.GetDouble(), 2);
  // Case matters here: "M" is mega and "m" is milli, unlike in SPICE itself, where both mean
  // milli.
  v.SetRealFromText("1M");
  EXPECT_EQ(v.GetDouble(), 1e6);
  v.SetRealFromText("1m");
  EXPECT_EQ(v.GetDouble(), 1e-3);
}

TEST_F(Value, IntegerAndFlagTexts) {
  CValue v;
  // Parsing skips the blank, stops at the first letter and turns a value that began as a real into
  // an integer one, with the double following along.
  v.SetIntegerFromText(" -17abc");
  EXPECT_EQ(v.m_type, kTypeInteger);
  EXPECT_EQ(v.GetInteger(), -17);
  EXPECT_EQ(v.GetDouble(), -17);
  // Too many digits for 64 bits saturate at the largest integer instead of wrapping.
  v.SetIntegerFromText("99999999999999999999999");
  EXPECT_EQ(v.GetInteger(), INT64_MAX);
  v.SetIntegerFromText("x");
  EXPECT_FALSE(v.m_given);
  EXPECT_EQ(v.GetInteger(), INT64_MAX);

  const std::pair<const char*, bool> flags[] = {{"yes", true}, {"True", true}, {"1", true},
                                                {"Y", true},   {"no", false},  {"false", false},
                                                {"0", false}};
  for (const auto& [text, expected] : flags) {
    CValue f;
    f.SetFlagFromText(text);
    EXPECT_TRUE(f.m_given) << text;
    EXPECT_EQ(f.GetFlag(), expected) << text;
    EXPECT_EQ(f.GetDouble(), expected ? 1.0 : 0.0) << text;
  }
  CValue f;
  f.SetFlagFromText("x");
  EXPECT_FALSE(f.m_given);
  EXPECT_FALSE(f.GetFlag());
}

TEST_F(Value, FlagsAndStrings) {
  CValue v;
  v.SetFlag(true);
  // The two flag texts are not symmetric, "True" against "F", so code that compares m_text must
  // expect both forms.
  EXPECT_EQ(v.m_text, "True");
  EXPECT_TRUE(v.GetFlag());
  EXPECT_EQ(v.GetInteger(), 1);
  v.SetFlag(false);
  EXPECT_EQ(v.m_text, "F");
  EXPECT_FALSE(v.GetFlag());
  v.m_text.clear();  // an empty text goes by the integer
  v.m_integer = 1;
  EXPECT_TRUE(v.GetFlag());
  v.SetString("abc");
  EXPECT_EQ(v.m_type, kTypeString);
  EXPECT_TRUE(v.m_given);
}

TEST_F(Value, SetRealReadsBackTheSameNumber) {
  for (double x : {1500.0, 2.2e6, 4.7e-6, 123456.0, 1.0 / 3.0, -7.25e-12, 0.0, 1e-17, 6.02e23}) {
    CValue v;
    v.SetReal(x);
    EXPECT_TRUE(v.m_given);
    EXPECT_EQ(v.m_type, kTypeReal);
    EXPECT_EQ(v.GetDouble(), x);
    // The text alone must restore the identical double, even for 1/3, which has no finite decimal
    // form. A text rounded for display would fail here.
    EXPECT_EQ(ValueTextToDouble(v.m_text), x) << v.m_text;
    EXPECT_EQ(v.m_text.find(' '), std::string::npos);
  }
  CValue v;
  v.SetReal(2.2e6);
  EXPECT_EQ(v.m_text, "2.2Meg");
  v.SetReal(1e-3);
  // The key does not follow the size of the number: 1e-3 has 10000000 while the larger 1.0 has -1,
  // so keys cannot be used to sort values.
  EXPECT_EQ(v.m_compareKey, 10000000);
  v.SetReal(1.0);
  EXPECT_EQ(v.m_compareKey, -1);
  v.SetReal(-99999);
  EXPECT_EQ(v.GetDouble(), -99999);
}

TEST_F(Value, SetRealTextsStayWithinTheLastDigits) {
  // The fixed seed repeats the same engine sequence on each run, so a failure can be reproduced.
  std::mt19937_64 gen(7);
  std::uniform_real_distribution<double> exponent(-17, 14), mantissa(1, 10);
  for (int i = 0; i < 2000; ++i) {
    // Flooring the exponent gives whole decades from 1e-17 to 1e13, and the mantissa fills in the
    // digits between them.
    double x = mantissa(gen) * std::pow(10.0, std::floor(exponent(gen)));
    CValue v;
    v.SetReal(x);
    // A relative bound of 1e-15 is a few units in the last place of a double, so a random number
    // may lose its very last bits to the prefix scaling, but no more.
    EXPECT_NEAR(ValueTextToDouble(v.m_text), x, std::fabs(x) * 1e-15) << v.m_text;
  }
}

TEST_F(Value, CopiesAreIndependentAndComplete) {
  CValue a("10k", kTypeReal, 4);
  a.m_arrayIndex = 2;
  a.m_tolerance = "5%";
  a.m_distribution = "GAUSSIAN";
  a.m_group = 1;
  a.m_lotTolerance = "10%";
  a.m_lotDistribution = "Uniform";
  a.m_lotGroup = 0;
  // Gives the source a holder, so the check below can tell a fresh count from a copied one.
  // Holders belong to an object and not to its contents.
  a.Retain();
  CValue b(a);
  EXPECT_EQ(b.GetRefCount(), 0);
  EXPECT_EQ(b.m_arrayIndex, 2);
  // Comparing the written texts covers the tolerances, distributions and groups in one go.
  EXPECT_EQ(b.GetSpiceText("R", false), a.GetSpiceText("R", false));
  b.m_tolerance = "1%";
  EXPECT_EQ(a.m_tolerance, "5%");
  CValue c;
  c.AssignAll(a);
  EXPECT_EQ(c.m_lotGroup, 0);
  EXPECT_EQ(c.GetDouble(), 10000);
  EXPECT_EQ(c.m_paramIndex, 4);
}

TEST_F(Value, GetIntegerTruncatesReals) {
  CValue v;
  v.SetRealFromText("2.9");
  EXPECT_EQ(v.GetInteger(), 2);
  v.SetRealFromText("-2.9");
  EXPECT_EQ(v.GetInteger(), -2);
  // Converting a double beyond the integer range is undefined in C++, so the getter has to clamp
  // before it casts.
  v.SetReal(1e300);
  EXPECT_EQ(v.GetInteger(), INT64_MAX);
}

TEST_F(Value, SpiceTextWithTolerances) {
  CValue r;
  r.SetRealFromText("10k");
  r.m_tolerance = "5%";
  r.m_group = 1;
  r.m_distribution = "D";
  r.m_lotTolerance = "10%";
  EXPECT_EQ(r.GetSpiceText("R", false), " R = 10k dev/1 5% /D lot 10% ");
  // Without a group the "/1" after dev disappears, while the tolerance and its distribution are
  // still written.
  r.m_group = -1;
  r.m_lotGroup = 2;
  r.m_lotDistribution = "GAUSSIAN";
  EXPECT_EQ(r.GetSpiceText("R", true), " R = 10k dev 5% /D lot/2 10% /GAUSSIAN ");
  r.m_tolerance = "%";  // "%" alone writes no device part
  r.m_lotTolerance.clear();
  // The lot group and lot distribution are still set here, but nothing of them is written: an
  // empty tolerance suppresses its whole part.
  EXPECT_EQ(r.GetSpiceText("R", false), " R = 10k ");
}

TEST_F(Value, SpiceTextOfNumbersAndExpressions) {
  CValue v;
  v.SetRealFromText("x");
  // With true as second argument a value that is not given writes nothing and expressions lose
  // their braces; with false even "x" is written as an expression.
  EXPECT_EQ(v.GetSpiceText("rs", true), "");
  EXPECT_EQ(v.GetSpiceText("rs", false), " rs = {x} ");
  // The braces depend on the whole text, not on whether a number can be read from it: this one
  // reads as 2 and is still an expression.
  v.SetRealFromText("2*rval");
  EXPECT_EQ(v.GetSpiceText("rs", false), " rs = {2*rval} ");
  EXPECT_EQ(v.GetSpiceText("rs", true), " rs = 2*rval ");
  v.SetRealFromText("[1 2 3]");
  EXPECT_EQ(v.GetSpiceText("coef", false), " coef = [1 2 3] ");
  CValue n("5", kTypeInteger, 0);
  EXPECT_EQ(n.GetSpiceText("level", false), " level = 5 ");
}

TEST_F(Value, SpiceTextOfOtherTypes) {
  CValue flag;
  flag.SetFlagFromText("TRUE");
  EXPECT_EQ(flag.GetSpiceText("trapez", false), " trapez = true");
  // The writer goes by the text and not by GetFlag(): "yes" reads as true but produces no output.
  flag.SetFlagFromText("yes");
  EXPECT_EQ(flag.GetSpiceText("trapez", false), "");
  CValue s;
  s.SetString("myfile");
  EXPECT_EQ(s.GetSpiceText("name", false), " name = myfile");
  // The tab and the line break become blanks, so the bracketed list stays on one netlist line.
  CValue c("1 2\t3\n4", kTypeComplex, 0);
  EXPECT_EQ(c.GetSpiceText("z", false), " z = [1 2 3 4]");
  // Words go to the two names in turn, 1 3 5 to gain and 2 4 to offset. The second list starts on
  // a new line with "+", the SPICE continuation mark.
  CValue d("1 2 3 4 5", kTypeDualArray, 0);
  EXPECT_EQ(d.GetSpiceText("gain/offset", false), " gain = [1 3 5 ]\n+ offset = [2 4 ] ");
  EXPECT_TRUE(platform::testing::Messages().messages.empty());
}

TEST_F(Value, DualNameWithoutSeparatorWarns) {
  CString first, second;
  EXPECT_FALSE(CValue::SplitDualName("gain", first, second));
  ASSERT_EQ(platform::testing::Messages().messages.size(), 1u);
  EXPECT_EQ(platform::testing::Messages().Last().text,
            "Need a separator (/) between two names of dual array parameter");
  EXPECT_EQ(platform::testing::Messages().Last().caption, "Warning");
  // A slash wins over the other separators even when it comes later: "a;b/c" splits into "a;b" and
  // the rest, not at the semicolon.
  const std::pair<const char*, const char*> splits[] = {
      {"a;b/c", "a;b"}, {"a;b", "a"}, {"a|b", "a"}, {"a\\b", "a"},
      {"a+b", "a"},     {"a-b", "a"}, {"a_b", "a"}, {"a b", "a"}};
  for (const auto& [name, expected] : splits) {
    EXPECT_TRUE(CValue::SplitDualName(name, first, second));
    EXPECT_EQ(first, expected) << name;
  }
}

TEST_F(Value, ParseTreeValueGoesThroughAFile) {
  std::string dir = platform::testing::TempDir();
  // Folder and file name are joined as they are, so the folder must end in a slash.
  CoreContext::Get().tempFolder = dir + "/";
  CValue p("(table (x 1) (y 2))", kTypeParseTree, 0);
  std::string path = dir + "/model_1.txt";
  // The netlist gets just the quoted path; the tree itself is in the file, named after the third
  // argument plus ".txt".
  EXPECT_EQ(p.GetSpiceText("table", false, "model_1"), " table = \"" + path + "\" ");
  std::string content;
  ASSERT_TRUE(platform::ReadWholeFile(path, content));
  EXPECT_EQ(content, "(table (x 1) (y 2))");
  // A name cannot reach outside the folder.
  std::string out = p.GetSpiceText("table", false, "../escape");
  // The slash in the name becomes an underscore, so "../escape" turns into the harmless file name
  // ".._escape.txt".
  EXPECT_NE(out.find(dir + "/.._escape.txt"), std::string::npos) << out;
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(dir).parent_path() / "escape.txt"));
  EXPECT_TRUE(platform::testing::Messages().messages.empty());
}

TEST_F(Value, ParseTreeValueWithABadFolderSaysSo) {
  CoreContext::Get().tempFolder = "/nonexistent-folder-for-zantrax/";
  CValue p("(x)", kTypeParseTree, 0);
  std::string out = p.GetSpiceText("t", false, "f");
  // The path is still returned although nothing could be stored there, so the message is the sign
  // of the failure.
  EXPECT_EQ(out, " t = \"/nonexistent-folder-for-zantrax/f.txt\" ");
  ASSERT_EQ(platform::testing::Messages().messages.size(), 1u);
  EXPECT_EQ(platform::testing::Messages().Last().text,
            "Temporary directory is invalid.  Please change it to a valid directory and continue");
  EXPECT_EQ(platform::testing::Messages().Last().caption, "Error");
}

TEST_F(Value, InstanceText) {
  CValue f;
  f.SetFlagFromText("t");
  // On an instance line a true flag is its bare name and a real is its bare value, without "name
  // =".
  EXPECT_EQ(f.GetInstanceSpiceText("off", false), " off ");
  f.SetFlagFromText("no");
  EXPECT_EQ(f.GetInstanceSpiceText("off", false), "");
  CValue r;
  r.SetRealFromText("10k");
  EXPECT_EQ(r.GetInstanceSpiceText("r", false), " 10k ");
  r.SetRealFromText("rval*2");
  EXPECT_EQ(r.GetInstanceSpiceText("r", false), " {rval*2} ");
  EXPECT_EQ(r.GetInstanceSpiceText("r", true), " rval*2 ");
}

TEST_F(Value, WordDealing) {
  CString a, b;
  CValue::DealAlternateWords("  1 2\t3  4 5 ", a, b);
  // Every dealt word is followed by a blank, the last one too, which is where the blank in "[1 3 5
  // ]" comes from.
  EXPECT_EQ(a, "1 3 5 ");
  EXPECT_EQ(b, "2 4 ");
  // Each white space character is replaced one for one, so "\r\n" leaves two blanks and the length
  // does not change.
  EXPECT_EQ(CValue::BlanksForWhiteSpace("a\tb\r\nc"), "a b  c");
}

TEST_F(Value, ReadIdReadsAValueRecord) {
  std::FILE* f = std::tmpfile();
  ASSERT_NE(f, nullptr);
  std::fputs("15.000000\n1\nK-1\n", f);
  // Writing left the position at the end of the file; without going back the reader would find
  // nothing.
  std::rewind(f);
  SetSharedInputDataFile(f);
  CValue v;
  v.ReadId();
  // The exponent is placed before the prefix letter, so the text reads as 15e-1 times 1e3 = 1500.
  EXPECT_EQ(v.m_text, "15E-1K");
  EXPECT_EQ(v.GetDouble(), 1500);
  std::fclose(f);
  // The shared pointer must not outlive the closed file, or a later read would use a dead stream.
  SetSharedInputDataFile(nullptr);
}
