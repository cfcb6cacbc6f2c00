/*
 * Checks, character for character, the parenthesised property text that behaviours write about
 * themselves. The tests build behaviours mostly through MakeForText, set a few fields and then
 * compare either GetCommonText, the run of properties shared by the classes, or GetText, which
 * puts such a run into a block named after the class. kResistorCommon is the baseline that the
 * resistor tests extend, so a change of spacing or order in the writer breaks several of them at
 * once. The last test covers CDependency, which writes a block of its own.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "BehaviorTestSupport.h"
#include "skemora/BehaviorFactory.h"
#include "skemora/CDependency.h"
#include "skemora/CPrimitiveBehavior.h"

namespace skemora {
namespace {

using behaviortest::AddPin;
using behaviortest::MakeModel;

// The name is used twice: the factory picks the variant of a code from it, as "Rsemi1" against
// "R1" shows further down, and the text prints it. refroot gets the full name rather than "R",
// which is why the expected text has "R1" under both properties.
std::unique_ptr<CBehavior> MakeForText(int code, std::string_view refname) {
  std::unique_ptr<CBehavior> b(CreateBehaviorByType(code, refname));
  b->refname = std::string(refname);
  b->refroot = std::string(refname);
  return b;
}

// Spacing is part of the expected value: no blank between the first two properties, three after
// refroot and two after originalTitle. Adjacent literals join without a separator, so the breaks
// inside "(prop " add nothing.
constexpr const char* kResistorCommon =
    "(prop DeviceType \"RESISTOR\")(prop title \"\") (prop refname \"R1\") (prop refroot \"R1\")   "
    "(prop "
    "originalTitle \"\")  (prop category \"\") (prop description \"\") (prop manufacturer \"\") "
    "(prop "
    "modelAvailable true) (prop ModelRequired false)";

TEST(BehaviorText, TheCommonSequenceOfAFreshResistor) {
  auto r = MakeForText(4, "R1");
  EXPECT_EQ(r->GetCommonText(), kResistorCommon);
  EXPECT_EQ(r->GetText(), std::string("(ResistorBehavior ") + kResistorCommon + ")\n");
}

TEST(BehaviorText, ValuesPresentButNoneGivenWriteAnEmptyArray) {
  auto r = MakeForText(4, "R1");
  // A CValue built without a text counts as not given. Both entries are skipped, yet the array is
  // opened and closed because the list itself is not empty.
  r->values = {new CValue(kTypeReal, 0), new CValue(kTypeReal, 1)};
  EXPECT_EQ(r->GetCommonText(), std::string(kResistorCommon) + "(valuearray )");
  // Without a device record, no array at all.
  auto macro = MakeForText(35, "X1");
  macro->values = {new CValue("1", kTypeReal, 0)};
  EXPECT_EQ(macro->GetCommonText().find("valuearray"), std::string::npos);
  for (CValue* v : macro->values) delete v;
  macro->values.clear();
}

TEST(BehaviorText, GivenValuesAreWrittenUnderTheirSettableEntryByPosition) {
  auto r = MakeForText(4, "R1");
  auto* resistance = new CValue("10k", kTypeReal, 0);
  auto* l = new CValue("2u", kTypeReal, 2);
  // A value's position in the list selects the property name, so the null at position 1 is passed
  // over without shifting the rest: position 2 is still "l". Positions 3 and 4 leave nothing in
  // the expected text.
  r->values = {resistance, nullptr, l, new CValue("x", kTypeReal, 3),
               new CValue("1", kTypeReal, 9)};
  const std::string text = r->GetCommonText();
  const std::string expected = std::string(kResistorCommon) + "(valuearray (prop \"resistance\" " +
                               resistance->WriteParseTree() + ")(prop \"l\" " +
                               l->WriteParseTree() + "))";
  EXPECT_EQ(text, expected);
  // Writing stores the list position in each value it writes. The constructor's third argument is
  // something else: the value built with 3 still reports -1 because it was left out.
  EXPECT_EQ(resistance->GetArrayIndex(), 0);
  EXPECT_EQ(l->GetArrayIndex(), 2);
  EXPECT_EQ(r->values[3]->GetArrayIndex(), -1);  // not given, not written
}

// Only the head and the tail are compared. The tail fixes the order: path name, model name, pins
// and fault flag come before modelAvailable, and the shorts follow ModelRequired with one property
// per entry, so two shorts give two properties.
TEST(BehaviorText, TheOptionalItemsInTheirOrder) {
  auto d = MakeForText(6, "D1");
  d->title = "1N4148";
  d->pathName = "lib/d.lib";
  d->modelname = "DMOD";
  d->useFaults = 1;
  d->shorts = {"1", "2"};
  AddPin(*d, "A", "1");
  const std::string text = d->GetText();
  EXPECT_EQ(text.rfind("(PrimitiveBehavior (prop DeviceType \"DIODE\")(prop title \"1N4148\")", 0),
            0u);
  const std::string tail =
      " (prop pathName \"lib/d.lib\") (prop modelname \"DMOD\") (modelpin(prop name \"A\") (prop "
      "ordinal 0) (prop "
      "symbolPin \"1\") (prop active 1)(prop groupClass 0)(prop bitNumber -1) (prop pinclass 0) "
      "(prop direction "
      "3))\n (prop useFaults true) (prop modelAvailable true) (prop ModelRequired true) (prop "
      "short \"1\") (prop "
      "short \"2\"))\n";
  ASSERT_GE(text.size(), tail.size());
  EXPECT_EQ(text.substr(text.size() - tail.size()), tail);

  // A process model replaces the model name text.
  CPrimitiveModel* model = MakeModel("D1N", {"is"});
  // The key changes along with the value: the plain text is written as modelname, the process
  // model's title as modelName. Both checks are needed, since the first would still pass if DMOD
  // were written as well.
  d->SetProcessModel(model);
  const std::string withModel = d->GetText();
  EXPECT_NE(withModel.find(" (prop modelName \"D1N\")"), std::string::npos);
  EXPECT_EQ(withModel.find("DMOD"), std::string::npos);
  d->SetProcessModel(nullptr);
}

TEST(BehaviorText, TheBlocksOfTheFactoryClasses) {
  auto flagged = MakeForText(4, "Rsemi1");
  const std::string resistor = flagged->GetText();
  EXPECT_EQ(resistor.rfind("(ResistorBehavior ", 0), 0u);
  // The flag has to be the last item of the block. It is written as 1 here, while IsSemi below is
  // written as true.
  const std::string end = "(prop IsTempDependent 1))\n";
  EXPECT_EQ(resistor.substr(resistor.size() - end.size()), end);
  EXPECT_EQ(MakeForText(4, "R1")->GetText().find("IsTempDependent"), std::string::npos);
  EXPECT_EQ(MakeForText(6, "D1")->GetText().rfind("(PrimitiveBehavior ", 0), 0u);
  EXPECT_EQ(MakeForText(5, "Csemi")->GetText().substr(0, 19), "(CapacitorBehavior ");
  const std::string semiEnd = "(prop IsSemi true))\n";
  const std::string cap = MakeForText(5, "Csemi")->GetText();
  EXPECT_EQ(cap.substr(cap.size() - semiEnd.size()), semiEnd);
  const std::string ind = MakeForText(10, "Lmodel")->GetText();
  EXPECT_EQ(ind.rfind("(InductorBehavior ", 0), 0u);
  EXPECT_EQ(ind.substr(ind.size() - semiEnd.size()), semiEnd);
  EXPECT_EQ(MakeForText(10, "L1")->GetText().find("IsSemi"), std::string::npos);
  // These codes have no block name of their own and fall back to the primitive one. The code is
  // streamed into the failure message because the loop would otherwise hide which one failed.
  for (int code : {3, 7, 16, 26, 41, 58, 60, 65, 81})
    EXPECT_EQ(MakeForText(code, "U1")->GetText().rfind("(PrimitiveBehavior ", 0), 0u) << code;
  // The base class has no block to write, so its text is empty rather than an empty pair of
  // parentheses.
  CBehavior base;
  EXPECT_EQ(base.GetText(), "");
}

// Three outcomes exist for the type text: a table name, the decimal number for a code that the
// factory knows but the table does not name (72), and an empty string for a code that is neither
// (97).
TEST(BehaviorText, AnUnnamedFactoryCodeIsWrittenAsItsNumber) {
  auto bsim4 = MakeForText(72, "M1");
  bsim4->deviceType = 72;
  EXPECT_EQ(bsim4->GetCommonText().rfind("(prop DeviceType \"72\")", 0), 0u);
  CBehavior unknown;
  unknown.deviceType = 97;
  EXPECT_EQ(unknown.GetCommonText().rfind("(prop DeviceType \"\")", 0), 0u);
}

// Quotes and backslashes each gain a leading backslash in the output only. The fields keep their
// raw text, so a second write gives the same string instead of escaping twice.
TEST(BehaviorText, QuotedTextsAreEscapedAndTheBehaviourKeepsThem) {
  auto r = MakeForText(4, "R\"1");
  r->description = "say \"hi\" \\ there";
  r->title = "a\"b";
  const std::string text = r->GetCommonText();
  EXPECT_NE(text.find("(prop description \"say \\\"hi\\\" \\\\ there\")"), std::string::npos);
  EXPECT_NE(text.find("(prop title \"a\\\"b\")"), std::string::npos);
  EXPECT_NE(text.find("(prop refname \"R\\\"1\")"), std::string::npos);
  EXPECT_EQ(r->description, "say \"hi\" \\ there");
  EXPECT_EQ(text.find("''"), std::string::npos);
  EXPECT_EQ(r->GetCommonText(), text);  // writing changes nothing it writes
}

TEST(BehaviorText, TheDependencyBlock) {
  // The constructor takes the parent first, but the child is written first. The third argument
  // leaves no trace in the text, whether it is 1 or 0.
  EXPECT_EQ(CDependency("p", "c", 1).GetText(),
            " (dependency (prop child \"c\") (prop parent \"p\"))\n");
  EXPECT_EQ(CDependency("a\"b", "", 0).GetText(),
            " (dependency (prop child \"\") (prop parent \"a\\\"b\"))\n");
}

}  // namespace
}  // namespace skemora
