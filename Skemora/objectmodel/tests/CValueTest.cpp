/*
 * Pins down the behaviour of CValue, a circuit parameter value that holds a text, the number read
 * from it, a type, a "given" state, tick counts, indexes and tolerances. The tests follow a value
 * along its path: text in, number derived, text out again as SPICE netlist text or a parse tree
 * block, and bytes through an archive. Shared state sits in Context() (evaluation hook, file
 * versions, temporary folder, message switch) and in Messages(), so a test sets these before the
 * call that depends on them. The last test hands generated text to a real ngspice process, when
 * one is installed, to prove that the simulator reads it as intended.
 */
#include "skemora/CValue.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <memory>
#include <thread>

#include "platform/Files.h"
#include "platform/TestSupport.h"
#include "skemora/ClassRegistry.h"
#include "skemora/ModelContext.h"

extern char** environ;

namespace skemora {
namespace {

using platform::testing::Messages;

using CValueTest = ::testing::Test;

// Stands for "a document is present" and points at no object, so it must not be dereferenced. The
// evaluation hooks installed below ignore their document argument; passing null instead turns
// evaluation off.
CCktDoc* FakeDoc() { return reinterpret_cast<CCktDoc*>(0x1000); }

TEST_F(CValueTest, DefaultAndConstructors) {
  // A default value counts as given and reads as zero, with ticks 0. The constructor that takes a
  // type and an index, tested next, starts as not given, with empty text and ticks -1.
  CValue v;
  EXPECT_EQ(v.GetText(), "0.0");
  EXPECT_TRUE(v.IsGiven());
  EXPECT_EQ(v.GetType(), kTypeReal);
  EXPECT_EQ(v.GetTicks(), 0);
  EXPECT_EQ(v.GetParamIndex(), -1);
  EXPECT_EQ(v.GetArrayIndex(), -1);
  EXPECT_EQ(v.GetGroup(), -1);
  EXPECT_EQ(v.GetLotGroup(), -1);
  EXPECT_EQ(v.GetDouble(), 0.0);

  CValue unset(kTypeInteger, 3);
  EXPECT_FALSE(unset.IsGiven());
  EXPECT_EQ(unset.GetText(), "");
  EXPECT_EQ(unset.GetTicks(), -1);
  EXPECT_EQ(unset.GetParamIndex(), 3);

  CValue typed("4.7k", kTypeReal, 2);
  EXPECT_DOUBLE_EQ(typed.GetDouble(), 4700);
  EXPECT_EQ(typed.GetParamIndex(), 2);
  EXPECT_EQ(typed.GetArrayIndex(), -1);
}

TEST_F(CValueTest, RealTextWithLoneMBecomesMeg) {
  CValue v;
  // Queues the reply to the message that the first lone M brings up. The conversion to "Meg" takes
  // place even though the reply is No.
  Messages().Script({platform::Answer::No});
  v.SetText("1M");
  EXPECT_EQ(v.GetText(), "1Meg");
  EXPECT_DOUBLE_EQ(v.GetDouble(), 1e6);
  EXPECT_EQ(v.GetTicks(), -1);
  EXPECT_TRUE(Messages().Contains("'M' will be interpreted as 'meg' (1e6)."));

  // With the question switched off a lone M is still rewritten, now silently, and the unit after
  // it is kept. Text that already says meg, in either case, is left as typed; the final count of
  // one message covers all of these.
  Context().megQuestionOff = true;
  v.SetText("5Mohm");
  EXPECT_EQ(v.GetText(), "5Megohm");
  v.SetText("2meg");
  EXPECT_EQ(v.GetText(), "2meg");
  EXPECT_DOUBLE_EQ(v.GetDouble(), 2e6);
  v.SetText("3MEG");
  EXPECT_EQ(v.GetText(), "3MEG");
  EXPECT_EQ(Messages().messages.size(), 1u);
}

TEST_F(CValueTest, UnsetTextsKeepTheNumber) {
  // These texts mean "no value". The text stays readable through GetText, GetGivenText hides it,
  // and the number from the earlier SetReal survives, so callers must ask IsGiven before relying
  // on GetDouble.
  for (const char* text : {"unspecified", "X", "", "UNSPECIFIED"}) {
    CValue v;
    v.SetReal(2.5);
    v.SetText(text);
    EXPECT_FALSE(v.IsGiven()) << text;
    EXPECT_DOUBLE_EQ(v.GetDouble(), 2.5) << text;
    EXPECT_EQ(v.GetGivenText(), "") << text;
    EXPECT_EQ(v.GetText(), text);
  }
}

TEST_F(CValueTest, FlagTexts) {
  CValue v(kTypeFlag, 0);
  // A recognised flag word is stored in lower case, so the text read back can differ from the text
  // set.
  v.SetText("Yes");
  EXPECT_EQ(v.GetText(), "yes");
  EXPECT_EQ(v.GetInteger(), 1);
  EXPECT_TRUE(v.GetFlag());
  // A word that is neither true nor false counts as false instead of keeping the earlier true.
  v.SetText("maybe");
  EXPECT_EQ(v.GetInteger(), 0);
  EXPECT_FALSE(v.GetFlag());
  for (const char* falseText : {"false", "0", "no", "F"}) {
    v.SetText(falseText);
    EXPECT_FALSE(v.GetFlag()) << falseText;
  }
  for (const char* trueText : {"true", "1", "y", "T"}) {
    v.SetText(trueText);
    EXPECT_TRUE(v.GetFlag()) << trueText;
    EXPECT_DOUBLE_EQ(v.GetDouble(), 1.0);
  }
  // SetFlag writes its own texts, "F" and "True", which are not symmetrical. Both are words that
  // SetText reads back correctly.
  v.SetFlag(false);
  EXPECT_EQ(v.GetText(), "F");
  EXPECT_FALSE(v.GetFlag());
  v.SetFlag(true);
  EXPECT_EQ(v.GetText(), "True");
  EXPECT_TRUE(v.GetFlag());
  // The flag was true just before, so this shows that the unset text x makes GetFlag return false.
  v.SetText("x");
  EXPECT_FALSE(v.GetFlag());
}

TEST_F(CValueTest, OtherTypesFromText) {
  CValue i(kTypeInteger, 0);
  // Integers skip leading blanks, unlike reals, where a leading blank makes the number 0 (see
  // LeadingBlankReadsAsZero).
  i.SetText("  -42");
  EXPECT_EQ(i.GetInteger(), -42);
  EXPECT_DOUBLE_EQ(i.GetDouble(), -42.0);
  // 4294967297 is 2^32 + 1, so the low 32 bits leave 1.
  EXPECT_EQ(i.SetIntegerFromText("4294967297"), 1);  // 32 bits, sign-extended
  // Text without a number returns 0 and also marks the value as not given, which tells it apart
  // from a typed "0".
  EXPECT_EQ(i.SetIntegerFromText("xyz"), 0);
  EXPECT_FALSE(i.IsGiven());

  CValue c(kTypeChoice, 0);
  // Letter case and full words do not matter for the known choices: "d", "Open" and "L" give 1, 2
  // and 3. An unknown letter such as "q" gives 0, and the double follows the integer.
  const std::pair<const char*, int> choices[] = {{"d", 1}, {"Open", 2}, {"L", 3}, {"q", 0}};
  for (const auto& [text, number] : choices) {
    c.SetText(text);
    EXPECT_EQ(c.GetInteger(), number) << text;
    EXPECT_EQ(c.GetDouble(), number) << text;
    EXPECT_EQ(c.GetType(), kTypeChoice);
  }

  CValue inst(kTypeInstance, 0);
  inst.SetText("Q1");
  EXPECT_EQ(inst.GetType(), kTypeString);  // instance values become strings

  CValue tree(kTypeParseTree, 0);
  tree.SetText("1 2 3");
  EXPECT_EQ(tree.GetType(), kTypeParseTree);
  EXPECT_EQ(tree.GetText(), "1 2 3");
}

TEST_F(CValueTest, SetRealTextReadsBackAsTheSameNumber) {
  for (double x : {1.5, 2200.0, 1e-9, 4.7e6, -3.3e-12, 0.0}) {
    CValue v;
    v.SetReal(x);
    // A blank in front would make the text read back as zero, so the formatted number must start
    // with a visible character.
    EXPECT_NE(v.GetText().front(), ' ') << x;
    CValue back(kTypeReal, 0);
    back.SetText(v.GetText());
    // Compares with v.GetDouble() and not with x, because the rule is that a value's number agrees
    // with its own text, and that text has few digits: 1000 becomes "1.00k".
    EXPECT_DOUBLE_EQ(back.GetDouble(), v.GetDouble()) << v.GetText();
  }
  CValue v;
  v.SetReal(1000);
  EXPECT_EQ(v.GetText(), "1.00k");
  v.SetReal(0);
  EXPECT_EQ(v.GetText(), "0.0");
}

TEST_F(CValueTest, Ticks) {
  // One tick is 1e-10, so 1e-9 gives 10 and 2e-10 gives 2. A tiny negative number, a tenth of a
  // tick, gives 0. 0.3 would need 3e9 ticks, more than a signed 32-bit integer holds, and reports
  // -1.
  const std::pair<double, int> cases[] = {{1e-9, 10}, {0.3, -1}, {-0.1e-10, 0}, {2e-10, 2}};
  for (const auto& [x, ticks] : cases) {
    CValue v;
    v.SetReal(x);
    EXPECT_EQ(v.GetTicks(), ticks) << x;
  }
  CValue v;
  v.SetText("1n");
  EXPECT_EQ(v.GetTicks(), 10);
}

TEST_F(CValueTest, ExponentTextKeepsSevenDigits) {
  CValue v;
  // The number is cut to the precision of the text: 1.23456789 is written with six decimals, and
  // GetDouble then returns 1.234568, not the argument.
  v.SetRealExponentText(1.23456789);
  EXPECT_EQ(v.GetText(), "1.234568e+000");
  EXPECT_DOUBLE_EQ(v.GetDouble(), 1.234568);
  EXPECT_TRUE(v.IsGiven());
  // For SetRealOrUnset the text "-1" is a marker for "no value", so -1 cannot be set as a real
  // number this way.
  v.SetRealOrUnset("-1");
  EXPECT_FALSE(v.IsGiven());
  v.SetRealOrUnset("2k");
  EXPECT_DOUBLE_EQ(v.GetDouble(), 2000);
}

TEST_F(CValueTest, LeadingBlankReadsAsZero) {
  CValue v;
  v.SetText(" 1.50");
  EXPECT_TRUE(v.IsGiven());
  EXPECT_EQ(v.GetDouble(), 0.0);
}

TEST_F(CValueTest, CopiesAndDiffers) {
  CValue a("10K", kTypeReal, 1);
  a.SetDeviceTolerance("5%", "gauss", 2);
  a.SetArrayIndex(4);
  // Differs ignores letter case in the text ("10K", "10k") and the distribution name. It also
  // passes over the array index, which is 4 in a and -1 in b, but a different tolerance group
  // counts.
  CValue b("10k", kTypeReal, 1);
  b.SetDeviceTolerance("5%", "GAUSS", 2);
  EXPECT_FALSE(a.Differs(b));
  b.SetDeviceTolerance("5%", "gauss", 3);
  EXPECT_TRUE(a.Differs(b));

  CValue c;
  c.SetArrayIndex(7);
  // Assign takes text and tolerances but leaves the target's array index alone; AssignAll
  // overwrites that too.
  c.Assign(a);
  EXPECT_EQ(c.GetArrayIndex(), 7);
  EXPECT_EQ(c.GetText(), "10K");
  EXPECT_EQ(c.GetGroup(), 2);
  c.AssignAll(a);
  EXPECT_EQ(c.GetArrayIndex(), 4);

  CValue flag(kTypeFlag, 0);
  flag.SetArrayIndex(1);
  // The target keeps its type and array index. The text arrives unchanged, so a flag can hold
  // "10K" without it being turned into a flag word.
  flag.AssignKeepType(a);
  EXPECT_EQ(flag.GetType(), kTypeFlag);
  EXPECT_EQ(flag.GetArrayIndex(), 1);
  EXPECT_EQ(flag.GetText(), "10K");

  // The size includes the terminating zero: four bytes hold "10K" whole, while three bytes cut it
  // to "10" and still end it properly.
  char buffer[4];
  a.CopyTextTo(buffer, sizeof buffer);
  EXPECT_STREQ(buffer, "10K");
  char small[3];
  a.CopyTextTo(small, sizeof small);
  EXPECT_STREQ(small, "10");
}

// Tolerances travel with every copy, and a copy of a value without them has none left.
TEST_F(CValueTest, CopiesCarryTolerances) {
  CValue tolerant("1k", kTypeReal, 0);
  tolerant.SetDeviceTolerance("5%", "gauss", 2);
  tolerant.SetLotTolerance("1%", "uniform", 3);
  const CValue plain("2k", kTypeReal, 0);
  auto expectTolerant = [](const CValue& v) {
    EXPECT_EQ(v.GetTolerance(), "5%");
    EXPECT_EQ(v.GetDistribution(), "gauss");
    EXPECT_EQ(v.GetGroup(), 2);
    EXPECT_EQ(v.GetLotTolerance(), "1%");
    EXPECT_EQ(v.GetLotDistribution(), "uniform");
    EXPECT_EQ(v.GetLotGroup(), 3);
  };
  auto expectPlain = [](const CValue& v) {
    EXPECT_EQ(v.GetTolerance(), "");
    EXPECT_EQ(v.GetDistribution(), "");
    EXPECT_EQ(v.GetGroup(), -1);
    EXPECT_EQ(v.GetLotTolerance(), "");
    EXPECT_EQ(v.GetLotGroup(), -1);
  };
  const CValue copied(tolerant);
  expectTolerant(copied);
  CValue assigned = plain;
  assigned = tolerant;
  expectTolerant(assigned);
  CValue kept(kTypeFlag, 1);
  kept.AssignKeepType(tolerant);
  expectTolerant(kept);
  // Changing a copy leaves the original as it was.
  assigned.SetDeviceTolerance("10%", "uniform", 4);
  expectTolerant(tolerant);
  // Assigning a value without tolerances must clear the old ones; leftovers would give the target
  // a spread that its source never had.
  assigned = plain;
  expectPlain(assigned);
  kept.AssignKeepType(plain);
  expectPlain(kept);
  // Empty texts with group -1 are the same state as never having had a tolerance, so the value no
  // longer differs from a freshly built one.
  tolerant.SetDeviceTolerance("", "", -1);
  tolerant.SetLotTolerance("", "", -1);
  expectPlain(tolerant);
  EXPECT_FALSE(tolerant.Differs(CValue("1k", kTypeReal, 0)));
}

TEST_F(CValueTest, TextFromParsedNumber) {
  CValue v;
  ParsedNumber p;
  p.mantissa = 47;
  p.exponent = -1;
  p.suffix = "K";
  // Only joins the parts into text: mantissa 47, "E" with exponent -1, then suffix K.
  v.SetTextFromNumber(p);
  EXPECT_EQ(v.GetText(), "47E-1K");
  EXPECT_EQ(v.GetDouble(), 0.0);  // the number is not changed
  // The conversion also stores its result in v, as the next check shows: 47 * 10^-1 * 1000 = 4700.
  EXPECT_DOUBLE_EQ(v.ParsedNumberToDouble(p), 4700);
  EXPECT_DOUBLE_EQ(v.GetDouble(), 4700);
}

TEST_F(CValueTest, ParseTreeBlock) {
  CValue v("10k", kTypeReal, 0);
  // The array index is left out while it is -1, and no tolerance properties appear when none are
  // set.
  EXPECT_EQ(v.WriteParseTree(),
            " (value (prop strValue \"10k\") (prop paramIndex 0)(prop given true)(prop type "
            "\"real\"))\n");
  CValue t(kTypeChoice, 3);
  t.SetText("d");
  t.SetArrayIndex(2);
  t.SetDeviceTolerance("10%", "uniform", 1);
  t.SetLotTolerance("2%", "gauss", -1);
  // A choice is written without a type property. Once tolerances exist their groups are written as
  // well, even a lot group of -1.
  EXPECT_EQ(t.WriteParseTree(),
            " (value (prop strValue \"d\") (prop paramIndex 3)(prop given true)(prop arrayIndex "
            "2) (prop tolerance \"10%\") (prop distribution \"uniform\") (prop group 1) (prop "
            "lottolerance \"2%\") (prop lotdistribution \"gauss\") (prop lotgroup -1))\n");
  CValue s(kTypeString, 1);
  // Quotes and backslashes need a backslash in front, otherwise the quoted text would end early or
  // change when read.
  s.SetText("say \"hi\" C:\\x");
  EXPECT_EQ(s.WriteParseTree(),
            " (value (prop strValue \"say \\\"hi\\\" C:\\\\x\") (prop paramIndex 1)(prop given "
            "true)(prop type \"string\"))\n");
  // A value that is not given omits the "given" property instead of writing it as false.
  CValue unset(kTypeFlag, 5);
  EXPECT_EQ(unset.WriteParseTree(),
            " (value (prop strValue \"\") (prop paramIndex 5)(prop type \"flag\"))\n");
}

TEST_F(CValueTest, InstanceSpiceText) {
  // An expression gets braces so that the simulator evaluates it; a plain number such as 10k goes
  // out bare.
  CValue r("R1*2", kTypeReal, 0);
  EXPECT_EQ(r.GetInstanceSpiceText("r", false, nullptr), " {R1*2} ");
  CValue k("10k", kTypeReal, 0);
  EXPECT_EQ(k.GetInstanceSpiceText("r", false, nullptr), " 10k ");
  CValue f(kTypeFlag, 0);
  // A flag is written as its name alone when true and disappears when false.
  f.SetFlag(true);
  EXPECT_EQ(f.GetInstanceSpiceText("off", false, nullptr), " off ");
  f.SetFlag(false);
  EXPECT_EQ(f.GetInstanceSpiceText("off", false, nullptr), "");
  // Answers for one expression and returns empty for other texts, which lets the checks below
  // cover both a result and no result.
  Context().evaluateText = [](std::string_view text, CCktDoc*) {
    return text == "R1*2" ? std::string("2000") : std::string();
  };
  // An evaluated result replaces the expression and needs no braces.
  EXPECT_EQ(r.GetInstanceSpiceText("r", true, FakeDoc()), " 2000 ");
  EXPECT_EQ(r.GetEvaluatedText(true, FakeDoc()), "2000");
  // Without a document nothing is evaluated. With one, an empty answer from the hook keeps the
  // original text, as for 10k, but a false flag gives empty text although its stored text is "F".
  EXPECT_EQ(r.GetEvaluatedText(true, nullptr), "R1*2");
  EXPECT_EQ(k.GetEvaluatedText(true, FakeDoc()), "10k");
  EXPECT_EQ(f.GetEvaluatedText(true, FakeDoc()), "");
}

TEST_F(CValueTest, SpiceTextByType) {
  // The text alternates between two arrays: values 1 and 3 go to the first name, 2 and 4 to the
  // second. A blank follows each value except the last one of the text, which explains "[1 3 ]".
  // The "+" continues the SPICE card on the next line.
  CValue dual("1 2 3 4", kTypeNode, 0);
  EXPECT_EQ(dual.GetSpiceText("gain/offset", false, nullptr, "f"),
            " gain = [1 3 ]\n+ offset = [2 4] ");
  // Tabs and runs of blanks count as one separator, ";" splits the names as "/" does, and an odd
  // count leaves the second array one value short.
  CValue odd("1\t2  3", kTypeNode, 0);
  EXPECT_EQ(odd.GetSpiceText("a;b", false, nullptr, "f"), " a = [1 3]\n+ b = [2 ] ");
  EXPECT_TRUE(Messages().messages.empty());
  // Without a separator the output still comes, with 1 and 2 appended to the single name, and a
  // message is raised.
  EXPECT_EQ(dual.GetSpiceText("gains", false, nullptr, "f"), " gains1 = [1 3 ]\n+ gains2 = [2 4] ");
  EXPECT_EQ(Messages().Last().text,
            "Need a separator (/) between two names of dual array parameter");

  CValue complex("1\t2\n3", kTypeComplex, 0);
  EXPECT_EQ(complex.GetSpiceText("z", false, nullptr, ""), " z = [1 2 3]");
  CValue flag(kTypeFlag, 0);
  flag.SetFlag(true);
  EXPECT_EQ(flag.GetSpiceText("on", false, nullptr, ""), " on = true");
  flag.SetFlag(false);
  EXPECT_EQ(flag.GetSpiceText("on", false, nullptr, ""), "");
  CValue str(kTypeString, 0);
  str.SetText("file.dat");
  EXPECT_EQ(str.GetSpiceText("file", false, nullptr, ""), " file = file.dat");

  CValue real("  R*2 ", kTypeReal, 0);
  EXPECT_EQ(real.GetSpiceText("rs", false, nullptr, ""), " rs = {R*2} ");
  CValue plain(" 1k ", kTypeReal, 0);
  EXPECT_EQ(plain.GetSpiceText("rs", false, nullptr, ""), " rs = 1k ");
  // Text that is already a bracketed list must not be wrapped in braces as an expression.
  CValue list("[1 2]", kTypeReal, 0);
  EXPECT_EQ(list.GetSpiceText("v", false, nullptr, ""), " v = [1 2] ");
  CValue x(kTypeReal, 0);
  // A value that is not given drops the whole assignment, name included.
  x.SetText("x");
  EXPECT_EQ(x.GetSpiceText("v", true, FakeDoc(), ""), "");
  Context().evaluateText = [](std::string_view, CCktDoc*) { return std::string(); };
  EXPECT_EQ(real.GetSpiceText("rs", true, FakeDoc(), ""), " rs = R*2 ");  // empty keeps the text
  // The hook sees trimmed text: the value holds " 1k ", yet it matches "1k". Untrimmed text would
  // have come back as 7.
  Context().evaluateText = [](std::string_view text, CCktDoc*) {
    return text == "1k" ? std::string("1.000000000000e+03") : std::string("7");
  };
  EXPECT_EQ(plain.GetSpiceText("rs", true, FakeDoc(), ""), " rs = 1.000000000000e+03 ");
  EXPECT_EQ(plain.GetSpiceText("rs", true, nullptr, ""), " rs = 1k ");
}

TEST_F(CValueTest, TableValueGoesThroughATemporaryFile) {
  // The folder is used as a plain prefix of the file name, so it must end in a slash.
  const std::string dir = platform::testing::TempDir() + "/";
  Context().tempDirectory = dir;
  CValue table(kTypeParseTree, 0);
  table.SetText("0 1\n1 2\n");
  // A table is too long for a netlist card, so its text goes into a file named after the last
  // argument, and the card carries the quoted path.
  EXPECT_EQ(table.GetSpiceText("file", false, nullptr, "R1"), " file = \"" + dir + "R1.txt\" ");
  std::string back;
  ASSERT_TRUE(platform::ReadWholeFile(dir + "R1.txt", back));
  EXPECT_EQ(back, "0 1\n1 2\n");
  // A base name cannot leave the folder.
  EXPECT_EQ(table.GetSpiceText("file", false, nullptr, "../x"), " file = \"" + dir + ".._x.txt\" ");

  // A folder that does not exist must lead to a message for the user; the returned text is not
  // checked here.
  Context().tempDirectory = dir + "missing/";
  table.GetSpiceText("file", false, nullptr, "R1");
  EXPECT_EQ(Messages().Last().text,
            "Temporary directory is invalid.  Please change it to a valid directory and continue");
}

TEST_F(CValueTest, SettableParameterLookup) {
  const IFparm table[] = {
      {"a", 1, kIfSet, ""},
      {"b", 2, 0, ""},  // query only
      {"c", 3, kIfSet | kIfRedundant, ""},
      {"d", 4, kIfSet, ""},
  };
  // Positions count from zero over entries that are settable and not redundant, here a and d. The
  // result is the index in the table, not the entry's id: position 1 gives 3, while the id of d is
  // 4.
  EXPECT_EQ(FindNthSettableParam(0, table, 4), 0);
  EXPECT_EQ(FindNthSettableParam(1, table, 4), 3);
  EXPECT_EQ(FindNthSettableParam(2, table, 4), -1);
  EXPECT_EQ(FindNthSettableParamDefn(
                1, [&](int i) { return table[i].dataType; }, 4),
            3);
}

// Over definitions: a redundant settable one and one that is only askable are passed over; a
// position past the last or before the first gives none.
TEST_F(CValueTest, SettableDefinitionLookupSkipsRedundantAndAskOnly) {
  // The first and third entries qualify. 0x12000 contains the 0x2000 bit but also 0x10000, so it
  // is skipped, and 0x4 lacks 0x2000. Position 1 therefore lands on index 2.
  const int flags[] = {0x2000, 0x12000, 0x2004, 0x4};
  const auto typeFlagsOf = [&](int i) { return flags[i]; };
  EXPECT_EQ(FindNthSettableParamDefn(0, typeFlagsOf, 4), 0);
  EXPECT_EQ(FindNthSettableParamDefn(1, typeFlagsOf, 4), 2);
  EXPECT_EQ(FindNthSettableParamDefn(2, typeFlagsOf, 4), -1);
  EXPECT_EQ(FindNthSettableParamDefn(-1, typeFlagsOf, 4), -1);
}

// Object and embedded forms: write -> read -> write gives the same bytes.
TEST_F(CValueTest, ArchiveFormsRoundTrip) {
  std::vector<CValue> values;
  values.emplace_back("10k", kTypeReal, 0);
  values.emplace_back(kTypeInteger, 2);
  values.back().SetInteger(5);
  values.emplace_back(kTypeFlag, 1);
  values.back().SetFlag(true);
  values.emplace_back(kTypeString, 3);
  values.back().SetText("abc");
  values.emplace_back(kTypeReal, 4);  // not given
  values.back().SetDeviceTolerance("5%", "gauss", 1);
  values.back().SetLotTolerance("1%", "uniform", 2);
  for (bool embedded : {false, true}) {
    for (CValue& v : values) {
      // The same method writes and reads: an archive made empty collects bytes, one made from
      // bytes supplies them.
      platform::Archive out;
      embedded ? v.SerializeEmbedded(out) : v.Serialize(out);
      platform::Archive in(out.Bytes());
      // Starts with a type and index that none of the samples use, so a match afterwards can only
      // come from the archive.
      CValue back(kTypeChoice, 9);
      embedded ? back.SerializeEmbedded(in) : back.Serialize(in);
      EXPECT_EQ(in.BytesLeft(), 0u) << v.GetText();
      EXPECT_EQ(back.GetText(), v.GetText());
      EXPECT_EQ(back.GetType(), v.GetType());
      EXPECT_EQ(back.IsGiven(), v.IsGiven());
      EXPECT_EQ(back.GetParamIndex(), v.GetParamIndex());
      EXPECT_EQ(back.GetTicks(), v.GetTicks());
      EXPECT_FALSE(back.Differs(v));
      if (v.IsGiven()) {
        EXPECT_DOUBLE_EQ(back.GetDouble(), v.GetDouble());
      }
      platform::Archive again;
      embedded ? back.SerializeEmbedded(again) : back.Serialize(again);
      EXPECT_EQ(again.Bytes(), out.Bytes());
      // Cuts the record at every length short of the whole. Each cut must throw, so a truncated
      // file cannot pass for a complete value.
      for (std::size_t n = 0; n < out.Bytes().size(); ++n) {
        platform::Archive cut(out.Bytes().substr(0, n));
        CValue partial;
        EXPECT_THROW(embedded ? partial.SerializeEmbedded(cut) : partial.Serialize(cut),
                     platform::ArchiveError);
      }
    }
  }
}

// Both object forms by the file version: an integer in a word before version 31, in two double
// words after; the embedded form keeps a string's and an instance's copy up to version 48. Read back at its version, each record gives the value again.
TEST_F(CValueTest, NumberAndTextRecordsFollowTheFileVersion) {
  ModelContext& context = Context();
  // Remembers both versions, because recordSize overwrites them on every call; they are put back
  // at the end of the test.
  const int written = context.fileVersionWritten, read = context.fileVersionRead;
  const auto recordSize = [&](const CValue& v, bool embedded, int version) {
    context.fileVersionWritten = version;
    CValue copy(v);
    platform::Archive out;
    embedded ? copy.SerializeEmbedded(out) : copy.Serialize(out);
    context.fileVersionRead = version;
    platform::Archive in(out.Bytes());
    CValue back(kTypeChoice, 9);
    embedded ? back.SerializeEmbedded(in) : back.Serialize(in);
    EXPECT_EQ(in.BytesLeft(), 0u) << version;
    EXPECT_EQ(back.GetText(), v.GetText()) << version;
    EXPECT_EQ(back.GetType(), v.GetType()) << version;
    if (v.GetType() == kTypeInteger) {
      EXPECT_EQ(back.GetInteger(), v.GetInteger()) << version;
    }
    return out.Bytes().size();
  };
  CValue integer(kTypeInteger, 0);
  integer.SetInteger(5);
  CValue text(kTypeString, 1);
  text.SetText("abc");
  CValue instance(kTypeInstance, 2);
  instance.SetText("R1");
  for (bool embedded : {false, true}) {
    SCOPED_TRACE(embedded ? "embedded" : "object");
    // A word takes 2 bytes and two double words take 8, hence 6 more from version 31 on.
    EXPECT_EQ(recordSize(integer, embedded, 31) - recordSize(integer, embedded, 30), 6u);
    EXPECT_EQ(recordSize(integer, embedded, 49), recordSize(integer, embedded, 48));
  }
  // " abc" and " R1" with their length bytes, in the embedded form alone.
  EXPECT_EQ(recordSize(text, true, 48) - recordSize(text, true, 49), 4u);
  EXPECT_EQ(recordSize(text, false, 48), recordSize(text, false, 49));
  EXPECT_EQ(recordSize(instance, true, 48) - recordSize(instance, true, 49), 3u);
  EXPECT_EQ(recordSize(instance, false, 48), recordSize(instance, false, 49));
  context.fileVersionWritten = written;
  context.fileVersionRead = read;
}

TEST_F(CValueTest, EmbeddedIntegerLayout) {
  CValue v(kTypeInteger, 0);
  v.SetInteger(5);
  platform::Archive out;
  // The expected bytes carry an explicit length of 34, since they contain zeros and would
  // otherwise end at the first one. The length byte and "5" are separate literals because "\x015"
  // would be read as a single hex escape.
  v.SerializeEmbedded(out);
  // type, given, distribution "", tolerance "", group -1, lot texts "", lot group -1, then
  // the integer as high and low dwords, the text "5", the parameter index and the ticks (-1:
  // 5 is beyond the tick range).
  const std::string expected(
      "\x02\x00"
      "\x01\x00\x00\x00"
      "\x00"
      "\x00"
      "\xFF\xFF\xFF\xFF"
      "\x00"
      "\x00"
      "\xFF\xFF\xFF\xFF"
      "\x00\x00\x00\x00"
      "\x05\x00\x00\x00"
      "\x01"
      "5"
      "\x00\x00"
      "\xFF\xFF\xFF\xFF",
      34);
  EXPECT_EQ(out.Bytes(), expected);
}

TEST_F(CValueTest, OldVersionsReadFewerFields) {
  // Version 30: object form without ticks (24 < V) yes, integer as one word, no lot fields.
  Context().fileVersionRead = 30;
  // Built by hand in the order in which the object form is read: type, ticks, given, number, text,
  // parameter index. The embedded form differs, with the ticks last and "given" in four bytes.
  platform::Archive out;
  out.WriteWord(kTypeInteger);
  out.WriteLong(-1);  // ticks (V > 24)
  out.WriteByte(1);
  out.WriteWord(0xFFFF);  // one word, zero-extended
  out.WriteString("65535");
  out.WriteWord(2);
  platform::Archive in(out.Bytes());
  CValue v;
  v.Serialize(in);
  EXPECT_EQ(in.BytesLeft(), 0u);
  EXPECT_EQ(v.GetInteger(), 65535);
  EXPECT_EQ(v.GetParamIndex(), 2);

  // Template archives carry the mark byte.
  Context().fileVersionRead = 161;
  Context().templateArchive = true;
  CValue m("1", kTypeReal, 0);
  m.SetTemplateMark(7);
  platform::Archive withMark;
  m.Serialize(withMark);
  // The mark sits at offset 2, directly after the two-byte type.
  EXPECT_EQ(static_cast<unsigned char>(withMark.Bytes()[2]), 7);
  platform::Archive back(withMark.Bytes());
  CValue r;
  r.Serialize(back);
  EXPECT_EQ(r.GetTemplateMark(), 7);
  EXPECT_EQ(back.BytesLeft(), 0u);
}

TEST_F(CValueTest, ObjectWithAnySchemaIsRead) {
  CValue v("2.2k", kTypeReal, 1);
  platform::Archive out;
  out.WriteObject(&v);
  std::string bytes = out.Bytes();
  bytes[2] = 1;  // stored schema 1 instead of 3
  platform::Archive in(bytes, &ClassRegistry::Instance());
  // The caller owns the object that ReadObject creates, so it goes straight into a unique_ptr.
  std::unique_ptr<platform::ArchiveObject> o(in.ReadObject(&CValue::StaticClass()));
  auto* back = dynamic_cast<CValue*>(o.get());
  ASSERT_NE(back, nullptr);
  EXPECT_DOUBLE_EQ(back->GetDouble(), 2200);
  // After reading, the schema reports this value and not the stored 1, so the patched number has
  // no effect on the result.
  EXPECT_EQ(in.ObjectSchema(), 0xFFFFFFFFu);
}

// Runs ngspice in batch mode on a deck and returns its output; empty when it cannot run.
std::string RunNgspice(const std::string& dir, const std::string& deck) {
  // The file names are fixed, so two runs at once in one folder would overwrite each other.
  const std::string deckPath = dir + "/deck.cir";
  const std::string outPath = dir + "/out.txt";
  if (!platform::AtomicWriteFile(deckPath, deck)) return {};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The child carries out these actions in order. Standard output must go to the file before
  // standard error is duplicated from it, otherwise error messages would miss the file.
  posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0644);
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  // An empty standard input keeps ngspice from waiting for commands.
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  // argv needs writable char pointers, so the strings are local variables that outlive the spawn
  // call.
  std::string program = "/usr/bin/ngspice";
  std::string batch = "-b";
  std::vector<char*> argv = {program.data(), batch.data(), const_cast<char*>(deckPath.c_str()),
                             nullptr};
  pid_t pid = 0;
  const int rc = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
  // Released before the result is checked, so the failure path does not leak the actions.
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) return {};
  int status = 0;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
  // With WNOHANG, waitpid returns 0 while the child still runs; its pid or an error ends the loop.
  while (waitpid(pid, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      kill(pid, SIGKILL);
      // Collects the killed child, which would otherwise remain as a zombie.
      waitpid(pid, &status, 0);
      return "timeout";
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  std::string output;
  platform::ReadWholeFile(outPath, output);
  return output;
}

TEST_F(CValueTest, DualArrayTextIsReadByNgspiceInACodeModelCard) {
  if (access("/usr/bin/ngspice", X_OK) != 0) GTEST_SKIP() << "ngspice not installed";
  CValue offsetGain("0.1 2 0.2 3", kTypeNode, 0);
  const std::string params = offsetGain.GetSpiceText("in_offset/in_gain", false, nullptr, "");
  ASSERT_EQ(params, " in_offset = [0.1 0.2 ]\n+ in_gain = [2 3] ");
  CValue outGain(kTypeReal, 0);
  outGain.SetText("1.5");
  // SPICE takes the first line of a deck as its title. The parameter text brings its own "+" line,
  // so the model card stays one card across the line break.
  const std::string deck =
      "dual array parameter\n"
      "v1 1 0 1\n"
      "v2 2 0 2\n"
      "a1 [1 2] 3 sum1\n"
      ".model sum1 summer(" +
      params + outGain.GetSpiceText("out_gain", false, nullptr, "") +
      ")\n"
      "r3 3 0 1k\n"
      ".control\n"
      "op\n"
      "print v(3)\n"
      ".endc\n"
      ".end\n";
  // The result also proves which array got which name: with offset and gain swapped, ngspice would
  // print 1.5 * (0.1 * (1 + 2) + 0.2 * (2 + 3)) = 1.95.
  const std::string output = RunNgspice(platform::testing::TempDir(), deck);
  // 1.5 * (2 * (1 + 0.1) + 3 * (2 + 0.2)) = 13.2
  EXPECT_NE(output.find("v(3) = 1.320000e+01"), std::string::npos) << deck << "\n" << output;
}

}  // namespace
}  // namespace skemora
