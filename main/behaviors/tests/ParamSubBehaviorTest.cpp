// The parameterised-subcircuit behaviour over a definition made in the test: the brace
// substitution, its values and lines, its text block, copies and renaming.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/TestSupport.h"
#include "zantrax/behaviors/ParamSub.h"
#include "zantrax/parser/parser.h"

namespace zxtest {
namespace {

using platform::testing::Messages;
using zantrax::CParamSubBehavior;
using zantrax::CParamSubModelType;
using zantrax::CParmDefn;
using zantrax::CString;

// The position in the vector becomes the parameter's index in the definition, so the order of a
// test's list matters.
struct Param {
  const char* name;
  const char* defaultValue;
  const char* description = "";
};

// A definition of the text and parameters, as the parts database gives one.
CParamSubModelType* Definition(const char* name, const char* text,
                               const std::vector<Param>& params) {
  auto* d = new CParamSubModelType;
  d->m_name = name;
  d->m_description = "a test definition";
  d->m_modelText = text;
  int index = 0;
  for (const Param& p : params) {
    auto defn = std::make_unique<CParmDefn>();
    defn->m_name = p.name;
    defn->m_defValue = p.defaultValue;
    defn->m_description = p.description;
    defn->m_type = 0x2004;
    defn->m_modelType = "ParamSub";
    // The index is read here and raised in the next line, so the field and the place in the list
    // agree.
    defn->m_arrayIndex = static_cast<std::int16_t>(index);
    d->m_paramList.Place(std::move(defn), index++);
  }
  return d;
}

// Letting go means Release, not delete, so whoever wraps a raw pointer in Behavior has to Retain
// it as well; Make and the tests that wrap one by hand do so.
struct Held {
  void operator()(CParamSubBehavior* b) const { b->Release(); }
};
using Behavior = std::unique_ptr<CParamSubBehavior, Held>;

Behavior Make(const char* text, const std::vector<Param>& params,
              const char* name = "capacitor_real") {
  auto* b = new CParamSubBehavior;
  b->Retain();
  // The definition must be in place before BuildDefaultValues, which takes the values, and the
  // title from the header line, out of it.
  b->SetDefinition(Definition(name, text, params));
  b->m_modelTypeName = name;
  b->BuildDefaultValues();
  return Behavior(b);
}

const std::vector<Param> kRC = {{"r", "1k"}, {"c", "1u"}};

// Runs the program's own evaluator without names or values, so an expected text follows its number
// format instead of repeating it here.
std::string Evaluated(const char* expression) {
  const zantrax::CTypedPtrArray<zantrax::CParameterName>* names = nullptr;
  const zantrax::CTypedPtrArray<zantrax::CValue>* values = nullptr;
  zantrax::CParser parser(names, values);
  return parser.EvaluateToText(expression);
}

// A brace with a bare name gives the value's text, so {r} stays 1k, while an expression is
// computed, so {r*3} gives 3000 in the evaluator's format. The name is found in either case and
// the line comes out in lower case. Lines that begin with "+" are joined to the one before them,
// with or without a carriage return, and an empty text gives one line end.
TEST(ParamSubBehavior, BracesAreReplacedByTheirValuesLineByLine) {
  struct Case {
    const char* text;
    std::string expected;
  };
  const Case cases[] = {
      {"r1 1 2 {r}", "r1 1 2  1k\n"},
      {"R1 1 2 {R}", "r1 1 2  1k\n"},
      {"r2 2 3 {r*3}", "r2 2 3  " + Evaluated("3000") + "\n"},
      {"c1 1 2 {c} ic=0", "c1 1 2  1u ic=0\n"},
      {"e1 1 2 {r} {c}", "e1 1 2  1k   1u\n"},
      {".subckt cap_x 1 2\nr1 1 2 {r}\n.ends", ".subckt t1 1 2\nr1 1 2  1k\n.ends\n"},
      {".subckt cap_x 1 2\n.subckt inner a b\n.ends\n.ends",
       ".subckt t1 1 2\n.subckt inner a b\n.ends\n.ends\n"},
      {"c1 1 2\n+ {c}\nr1 1 2 1", "c1 1 2  1u\nr1 1 2 1\n"},
      {"c1 1 2\r\n+ {c}\r\nr1 1 2 1", "c1 1 2  1u\nr1 1 2 1\n"},
      {"c1 1 2\n+ {c}\n+ {r}", "c1 1 2  1u   1k\n"},
      {"", "\n"},
  };
  for (const Case& c : cases) {
    Behavior b = Make(c.text, kRC);
    // The first header line takes its name from here, so cap_x becomes t1, while the header of the
    // nested subcircuit keeps "inner".
    b->m_title = "t1";
    // Preset to the opposite of what is expected, so the call has to write it; the test for
    // unbalanced braces presets it to false for the same reason.
    bool failed = true;
    EXPECT_EQ(b->GetSubcktText(false, failed), c.expected) << c.text;
    EXPECT_FALSE(failed) << c.text;
  }
  EXPECT_TRUE(Messages().messages.empty());
}

TEST(ParamSubBehavior, AComputedValueIsTheEvaluatorsNumber) {
  Behavior b = Make("r2 2 3 {r*3}", kRC);
  const std::string text = b->GetSubcktText(false);
  ASSERT_EQ(text.rfind("r2 2 3  ", 0), 0u) << text;
  zantrax::CValue value;
  // The prefix "r2 2 3  " is 8 characters and the line end is one more, hence the 9: from an
  // 11-character "r2 2 3  3k\n" this would take the 2 characters "3k". Comparing the number keeps
  // the test free of the way it is written.
  value.SetText(text.substr(8, text.size() - 9));
  EXPECT_DOUBLE_EQ(value.GetDouble(), 3000.0) << text;
}

// One bad line discards the answer, good lines before it included: in the second case nothing of
// r0 is left. The message quotes the offending line alone, is shown once, and is also the returned
// text, so a caller must look at the flag to tell it from a netlist.
TEST(ParamSubBehavior, AnUnbalancedBraceMakesTheWholeAnswerItsMessage) {
  struct Case {
    const char* text;
    const char* message;
  };
  const Case cases[] = {
      {"r1 1 2 {r", "Missing right bracket '}' in line r1 1 2 {r"},
      {"r0 1 2 {r}\nr1 1 2 {r", "Missing right bracket '}' in line r1 1 2 {r"},
      {"} {r}", "Left Bracket before Right Bracket in line } {r}"},
  };
  for (const Case& c : cases) {
    Messages().Clear();
    Behavior b = Make(c.text, kRC);
    bool failed = false;
    EXPECT_EQ(b->GetSubcktText(false, failed), c.message);
    EXPECT_TRUE(failed) << c.text;
    ASSERT_EQ(Messages().messages.size(), 1u) << c.text;
    EXPECT_EQ(Messages().Last().text, c.message);
    EXPECT_EQ(Messages().Last().caption, "error");
  }
}

TEST(ParamSubBehavior, WithoutADefinitionTheAnswersAreTheEmptyOnes) {
  auto* raw = new CParamSubBehavior;
  raw->Retain();
  Behavior b(raw);
  EXPECT_EQ(b->GetSubcktText(false), "");
  EXPECT_EQ(b->GetInstanceText(), "DEVICE INFO WAS EMPTY");
  EXPECT_EQ(b->GetModelSpiceName(), "DEVICE INFO WAS EMPTY");
  // Null means that there is no definition. With a definition, an unknown name gives a value that
  // is empty and not given, as a later test shows, so callers have to reckon with both.
  EXPECT_EQ(b->GetParamByName("r"), nullptr);
  CString line = "old";
  EXPECT_EQ(b->GetParamLine(line, 0), "");
  b->SetParamByName("r", "1");
  b->Rename("a", "b");
  EXPECT_EQ(b->m_title, "");
  EXPECT_FALSE(b->HasACSource());
  // The class and the device type are set from construction, before a definition is known.
  EXPECT_EQ(b->m_modelClass, 10);
  EXPECT_EQ(b->m_deviceType, 57);
  EXPECT_EQ(b->GetModelClass(), 10);
}

TEST(ParamSubBehavior, DefaultValuesComeFromTheDefinitionsNotGiven) {
  Behavior b = Make(".SUBCKT Cap_X 1 2\nc1 1 2 {c}\n.ends", kRC);
  // The title comes from the header line in lower case, not from the definition's name, which is
  // capacitor_real here.
  EXPECT_EQ(b->m_title, "cap_x");
  EXPECT_EQ(b->m_modelName, "cap_x");
  ASSERT_EQ(b->m_values.size(), 2u);
  EXPECT_EQ(b->m_values[0]->m_text, "1k");
  EXPECT_EQ(b->m_values[1]->m_text, "1u");
  EXPECT_DOUBLE_EQ(b->m_values[1]->GetDouble(), 1e-6);
  // Being not given is what keeps defaults out of the block that WriteText makes.
  for (const auto& v : b->m_values) EXPECT_FALSE(v->m_given);
  EXPECT_EQ(b->m_values[1]->m_paramIndex, 1);
}

TEST(ParamSubBehavior, ParametersAreSetAndFoundByNameInAnyCase) {
  Behavior b = Make(".subckt capacitor_real 1 2\n.ends", {{"C", "1u"}, {"ESR", "0.1"}});
  struct Case {
    const char* name;
    const char* text;
    bool given;
  };
  // The cases run in order on the same object. "x" and "unspecified" are words for no value and
  // clear the flag: C is given by "3u" and loses that with "x", while ESR, unset by the fourth
  // case, is given again by the fifth.
  const Case cases[] = {{"C", "2.2u", true}, {"c", "3u", true}, {"C", "x", false},
                        {"esr", "unspecified", false}, {"ESR", "1m", true}};
  for (const Case& c : cases) {
    b->SetParamByName(c.name, c.text);
    const zantrax::CValue* v = b->GetParamByName(c.name);
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->m_given, c.given) << c.name << " " << c.text;
    if (c.given) {
      EXPECT_EQ(v->m_text, c.text);
    }
  }
  const zantrax::CValue* none = b->GetParamByName("L");
  ASSERT_NE(none, nullptr);
  EXPECT_FALSE(none->m_given);
  EXPECT_EQ(none->m_text, "");
}

// A description of 30 characters is kept whole; one of 31 is cut to its first 25 and three dots,
// 28 in all.
TEST(ParamSubBehavior, ParameterLinesCutLongDescriptions) {
  const std::string thirty(30, 'd');
  const std::string thirtyOne = "e" + thirty;
  Behavior b = Make(".subckt x 1 2\n.ends",
                    {{"C", "1u", thirty.c_str()}, {"ESR", "0.1", thirtyOne.c_str()}});
  b->SetParamByName("C", "2.2u");
  CString line;
  EXPECT_EQ(b->GetParamLine(line, 0), "C\t" + thirty + "\t2.2u");
  EXPECT_EQ(line, "C\t" + thirty + "\t2.2u");
  // A value that is not given shows as "x" and its default, 0.1 here, is not shown.
  EXPECT_EQ(b->GetParamLine(line, 1), "ESR\t" + thirtyOne.substr(0, 25) + "...\tx");
  // Now the second definition has no value behind it: the line shows "?" and no message appears.
  // An index past the definitions is the case that is reported.
  b->m_values.pop_back();
  EXPECT_EQ(b->GetParamLine(line, 1), "ESR\t" + thirtyOne.substr(0, 25) + "...\t?");
  EXPECT_TRUE(Messages().messages.empty());
  EXPECT_EQ(b->GetParamLine(line, 2), "");
  ASSERT_EQ(Messages().messages.size(), 1u);
  EXPECT_EQ(Messages().Last().text, "Invalid parameter index.");
  EXPECT_EQ(Messages().Last().caption, "Error");
}

// The word must have a blank on both sides, so one at the start of the text or right before a line
// end does not count. "ac" and "AC" are found, the mixed "Ac" is not.
TEST(ParamSubBehavior, AnACSourceIsTheWordBetweenBlanksInOneOfTwoCases) {
  struct Case {
    const char* text;
    bool ac;
  };
  const Case cases[] = {{"v1 1 0 ac 1", true},   {"V1 1 0 AC 1", true},
                        {"v1 1 0 Ac 1", false},  {"ac 1 0", false},
                        {"v1 1 0 dc 1", false},  {"v1 1 0 ac\n", false}};
  for (const Case& c : cases) EXPECT_EQ(Make(c.text, kRC)->HasACSource(), c.ac) << c.text;
}

TEST(ParamSubBehavior, TheInstanceTextNamesPinsParametersAndTitle) {
  const char* text = ".subckt capacitor_real 1 2\nc1 1 2 {C}\nr1 2 3 {ESR}\n.ends\n";
  Behavior b = Make(text, {{"C", "1u"}, {"ESR", "0.1"}});
  // The pins come from the header line, the parameter names from the definition and the last word
  // from the title. The definition's text follows as stored, with its braces still in place.
  EXPECT_EQ(b->GetInstanceText(), std::string("X  1  2  C  ESR  capacitor_real\n") + text);
  EXPECT_EQ(b->GetModelSpiceName(), " capacitor_real");
  EXPECT_EQ(b->GetPinCount(), 2);
}

TEST(ParamSubBehavior, WriteTextHoldsTheGivenValuesUnderTheirNames) {
  Behavior b = Make(".subckt capacitor_real 1 2\n.ends", {{"C", "1u"}, {"ESR", "0.1"}});
  b->SetParamByName("C", "2.2u");
  const std::string written = b->WriteText();
  // Writing numbers the values by their positions.
  EXPECT_EQ(b->m_values[1]->m_arrayIndex, 1);
  // These pieces are fetched after the writing, when the values have their indexes. Building the
  // expected text from them leaves the test to check the frame, the order and the choice of
  // values.
  const std::string common = b->WriteCommonText();
  const std::string valueBlock = b->m_values[0]->WriteParseTree();
  EXPECT_EQ(written, "(ParamSubBehavior " + common +
                                "(prop modelTypeName \"capacitor_real\")(valuearray (prop \"C\" " +
                                valueBlock + ")))\n");
  const std::string full = b->WriteTextWithModel();
  const std::string definition = b->m_definition->WriteText();
  // The order differs from WriteText: the definition comes first and the common part after the
  // type name. The full block also holds ESR, which is not given.
  EXPECT_EQ(full.rfind("(ParamSubBehavior " + definition +
                           "(prop modelTypeName \"capacitor_real\")" + common,
                       0),
            0u);
  EXPECT_NE(full.find("(prop \"ESR\" " + b->m_values[1]->WriteParseTree() + ")"),
            std::string::npos);
  EXPECT_TRUE(Messages().messages.empty());
  // A value past the definitions is shown once and left out.
  b->m_values.push_back(std::make_unique<zantrax::CValue>("5", 4, 2));
  const std::string extra = b->WriteText();
  ASSERT_EQ(Messages().messages.size(), 1u);
  EXPECT_EQ(Messages().Last().text, "Invalid parameter index.");
  EXPECT_EQ(Messages().Last().caption, "Error");
  EXPECT_EQ(extra.find("(prop \"5\""), std::string::npos);
  EXPECT_EQ(extra.find("\"5\""), std::string::npos);
}

TEST(ParamSubBehavior, TheBlockReadsBackAsTheBehaviourWithItsDefinitionAndValues) {
  // The quotes in the trailing remark make the definition's text pass through escaping and back.
  Behavior b = Make(".subckt capacitor_real 1 2\nc1 1 2 {C} ; \"x\"\n.ends",
                    {{"C", "1u"}, {"ESR", "0.1"}});
  b->SetParamByName("ESR", "22m");
  b->m_originalTitle = "Real Cap";
  b->m_category = "Capacitors";
  b->GetPinCount();
  struct Case {
    bool withModel;
    bool given;
  };
  for (const Case& c : {Case{true, false}, Case{false, true}}) {
    const std::string text = c.withModel ? b->WriteTextWithModel() : b->WriteText();
    // The short block holds no definition, so the reader is given one; the full block brings its
    // own and gets null. In both cases the result has a definition object other than b's.
    Behavior back(zantrax::ReadParamSubBehaviorText(text, c.given ? b->m_definition : nullptr));
    ASSERT_NE(back, nullptr) << text;
    back->Retain();
    ASSERT_NE(back->m_definition, nullptr) << text;
    EXPECT_NE(back->m_definition, b->m_definition);
    EXPECT_EQ(back->m_definition->m_modelText, b->m_definition->m_modelText);
    EXPECT_EQ(back->m_modelTypeName, "capacitor_real");
    EXPECT_EQ(back->m_title, "capacitor_real");
    EXPECT_EQ(back->m_originalTitle, "Real Cap");
    EXPECT_EQ(back->m_category, "Capacitors");
    EXPECT_EQ(back->m_deviceType, 57);
    EXPECT_EQ(back->GetPinCount(), 2);
    ASSERT_EQ(back->m_values.size(), 2u);
    EXPECT_EQ(back->m_values[0]->m_text, "1u");
    EXPECT_EQ(back->m_values[1]->m_text, "22m");
    EXPECT_TRUE(back->m_values[1]->m_given);
    // Only the given values are written by WriteText; the others keep their defaults. (The
    // project text reader takes every value of a valuearray as given, so the full block's
    // C reads back given.)
    if (!c.withModel) {
      EXPECT_FALSE(back->m_values[0]->m_given);
      EXPECT_FALSE(back->Differs(*b)) << text;
    }
  }
  // A block of another kind and one that breaks off in the middle both give null instead of a
  // half-filled behaviour.
  EXPECT_EQ(zantrax::ReadParamSubBehaviorText("(PrimitiveBehavior )\n"), nullptr);
  EXPECT_EQ(zantrax::ReadParamSubBehaviorText("(ParamSubBehavior (prop"), nullptr);
}

TEST(ParamSubBehavior, ACloneOwnsItsDefinition) {
  Behavior source = Make(".subckt capacitor_real 1 2\nc1 1 2 {C}\n.ends", {{"C", "1u"}});
  Behavior copy(source->Clone());
  copy->Retain();
  ASSERT_NE(copy->m_definition, nullptr);
  EXPECT_NE(copy->m_definition, source->m_definition);
  EXPECT_EQ(copy->m_modelTypeName, "capacitor_real");
  EXPECT_EQ(copy->m_modelClass, 10);
  EXPECT_EQ(copy->m_deviceType, 57);
  EXPECT_FALSE(copy->Differs(*source));
  copy->Rename("capacitor_real", "c2");
  // The rename rewrites the clone's own definition, and the text gains a line end after .ends. The
  // source's text, checked below, stays as it was.
  EXPECT_EQ(copy->m_definition->m_modelText, ".subckt c2 1 2\nc1 1 2 {C}\n.ends\n");
  EXPECT_EQ(copy->m_title, "c2");
  EXPECT_EQ(copy->m_modelName, "c2");
  EXPECT_EQ(source->m_definition->m_modelText, ".subckt capacitor_real 1 2\nc1 1 2 {C}\n.ends");
  copy->SetParamByName("C", "2u");
  EXPECT_TRUE(copy->Differs(*source));
  // With the source gone, the copy must still produce its text, which would fail if the two shared
  // the definition without a reference.
  source.reset();
  EXPECT_EQ(copy->GetSubcktText(false), ".subckt c2 1 2\nc1 1 2  2u\n.ends\n");
}

// The old name "zz" is in none of the texts, yet the headers are renamed, nested ones too, so here
// the old name does not pick the lines. Rewriting also drops blanks before the header and empty
// lines, and ends lines with "\n" alone. Without a header the answer is false, but the result is
// still filled.
TEST(ParamSubBehavior, RenamingRewritesEveryHeaderLine) {
  struct Case {
    const char* text;
    const char* expected;
    bool rewritten;
  };
  const Case cases[] = {
      {".subckt a 1 2\n.ends", ".subckt n 1 2\n.ends\n", true},
      {"  .SUBCKT A 1 2\r\n\r\nR1 1 2 1\n", ".subckt n 1 2\nR1 1 2 1\n", true},
      {".subckt a 1\n.subckt b 2", ".subckt n 1\n.subckt n 2\n", true},
      {"r1 1 2 subckt", "r1 1 2 subckt\n", false},
  };
  Behavior b = Make("", kRC);
  for (const Case& c : cases) {
    CString result;
    EXPECT_EQ(b->RenameSubcktLine(c.text, result, false, "zz", "n"), c.rewritten) << c.text;
    EXPECT_EQ(result, c.expected) << c.text;
  }
}

// The first search may return the behaviour itself, the second skips it and goes on to b, whose
// header differs in case. The null entry at the front must be passed over.
TEST(ParamSubBehavior, TheSameModelIsFoundByNameInAList) {
  Behavior a = Make(".subckt div a b c\n.ends", kRC, "div");
  Behavior b = Make(".subckt DIV a b c\n.ends", kRC, "div");
  Behavior other = Make(".subckt other a b\n.ends", kRC, "other");
  zantrax::CBehavior* found = nullptr;
  const std::vector<zantrax::CBehavior*> list = {nullptr, other.get(), a.get(), b.get()};
  EXPECT_TRUE(a->FindSameInList(list, found));
  EXPECT_EQ(found, a.get());
  EXPECT_TRUE(a->FindOtherSameInList(list, found));
  EXPECT_EQ(found, b.get());
  EXPECT_FALSE(other->FindOtherSameInList(list, found));
  // found still held b from the call before, so null here shows that a search without a match
  // clears it.
  EXPECT_EQ(found, nullptr);
}

}  // namespace
}  // namespace zxtest
