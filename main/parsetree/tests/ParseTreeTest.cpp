/*
 * Checks how text becomes a parse tree and what the tree builds. It covers the keyword table, the
 * order and nesting of elements, and the ways a read can end badly. Text cut short and nesting
 * that is too deep raise errors, stray words inside an element mark the tree as malformed and keep
 * what was read so far, and text without any parenthesis gives an empty tree. Several tests also
 * count failed checks, because bad input must not trip an assertion.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "TestTrees.h"
#include "platform/TestSupport.h"
#include "zantrax/core/CValue.h"
#include "zantrax/parsetree/ElementFamily.h"
#include "zantrax/parsetree/ParseProject.h"
#include "zantrax/parsetree/PropertyElements.h"

namespace zantrax {
namespace {

using testing::BuildText;
using testing::ReadTree;

using ParseTreeTest = ::testing::Test;

TEST_F(ParseTreeTest, KeywordTableHolds107KeywordsInOneSequence) {
  int count = 0;
  const KeywordEntry* entries = KeywordTableEntries(count);
  EXPECT_EQ(count, 108);  // "value" is inserted twice
  std::set<std::string_view> distinct;
  for (int i = 0; i < count; ++i) distinct.insert(entries[i].keyword);
  EXPECT_EQ(distinct.size(), 107u);
  EXPECT_EQ(entries[0].keyword, "circuitproject");
  EXPECT_EQ(entries[count - 1].keyword, "arbitrarydistribution");

  LookUpKeyword("prop");
  // The table of 108 entries gives 107 keywords because the repeated one takes a single place. The
  // exact size holds only while no unknown keyword read earlier is still in the table.
  EXPECT_EQ(ParseTreeContext::Get().keywords.size(), 107u);
  EXPECT_EQ(LookUpKeyword("value"), ParseElementType::Value);
  EXPECT_EQ(LookUpKeyword("mcarray"), ParseElementType::ScenarioArray);
  EXPECT_EQ(LookUpKeyword("spicemodel"), ParseElementType::PrimitiveModel);
  EXPECT_EQ(LookUpKeyword("networkinst"), ParseElementType::NetworkAnalyzerInst);
}

TEST_F(ParseTreeTest, KeywordsAnyCaseAndJunkBeforeTheFirstParenthesis) {
  for (const char* text :
       {"  junk (CircuitProject (prop a 1))", "(circuitproject)", "\n(CIRCUITPROJECT\t)"}) {
    auto tree = ReadTree(text);
    ASSERT_NE(tree->Head(), nullptr) << text;
    EXPECT_NE(dynamic_cast<CCircuitProjectPE*>(tree->Head()), nullptr) << text;
    // The keyword is kept in small letters however it was written, so later comparisons can rely
    // on one form.
    EXPECT_EQ(tree->Head()->m_keyword, "circuitproject") << text;
    EXPECT_FALSE(tree->IsMalformed());
  }
}

TEST_F(ParseTreeTest, UnknownKeywordReadsAsCircuitAndJoinsTheTable) {
  auto tree = ReadTree("(Foo (prop x 1))");
  CParseElement* head = tree->Head();
  ASSERT_NE(dynamic_cast<CCircuitPE*>(head), nullptr);
  EXPECT_EQ(head->m_keyword, "foo");
  ASSERT_EQ(head->ChildCount(), 1);
  EXPECT_TRUE(head->FirstChild()->IsPropertyPE());
  EXPECT_EQ(static_cast<CPropertyPE*>(head->FirstChild())->m_name, "x");
  EXPECT_EQ(ParseTreeContext::Get().keywords.count("foo"), 1u);
  // Reading the unknown word has added one keyword to the 107 of the table.
  EXPECT_EQ(ParseTreeContext::Get().keywords.size(), 108u);

  platform::testing::ExpectAssertions checks;
  // The element can be read but builds nothing, and asking it to is not a failed check.
  EXPECT_EQ(head->Build(nullptr), nullptr);
  EXPECT_EQ(checks.count(), 0);
}

TEST_F(ParseTreeTest, ChildrenInTextOrderAnyWhiteSpace) {
  auto tree = ReadTree("(circuit \r\n\t(prop a 1)\n\n (prop b 2)\t(prop c 3) \r\n )");
  CParseElement* child = tree->Head()->FirstChild();
  std::string names;
  for (; child; child = child->NextSibling()) names += static_cast<CPropertyPE*>(child)->m_name;
  EXPECT_EQ(names, "abc");
}

TEST_F(ParseTreeTest, DiscardModeDropsChildrenButPointListsKeepTheirs) {
  CParseTree tree;
  // The mode has to be set before the text is read, since it acts while the children are being
  // read.
  tree.m_discardChildren = true;
  tree.ReadText("(circuit (prop a 1) (prop b 2))");
  EXPECT_EQ(tree.Head()->ChildCount(), 0);
  CParseTree points;
  points.m_discardChildren = true;
  points.ReadText("(pointlist (pos 1 2) (pos 3 4))");
  // A point list keeps its points even in this mode.
  EXPECT_EQ(points.Head()->ChildCount(), 2);
}

TEST_F(ParseTreeTest, ValueBlockIsAValueElement) {
  auto tree = ReadTree("(value (prop type int))");
  EXPECT_TRUE(tree->Head()->IsValuePE());
  EXPECT_FALSE(tree->Head()->IsParamValuePE());
}

TEST_F(ParseTreeTest, TextAfterTheTopElementIsIgnored) {
  auto tree = ReadTree("(circuit (prop a 1))) junk (prop b 2)");
  EXPECT_EQ(tree->Head()->ChildCount(), 1);
  // The second closing parenthesis is already outside the top element, so the property after it
  // does not become a sibling of the head.
  EXPECT_EQ(tree->Head()->NextSibling(), nullptr);
}

TEST_F(ParseTreeTest, TextWithoutParenthesisReadsNothing) {
  auto tree = ReadTree("no list here");
  EXPECT_EQ(tree->Head(), nullptr);
  // An empty tree can still be asked for a value and answers null.
  EXPECT_EQ(tree->BuildValue(), nullptr);
  auto empty = ReadTree("");
  EXPECT_EQ(empty->Head(), nullptr);
}

// Every proper prefix of a valid text is cut inside an element: the read raises the range
// error to the caller, and nothing is built from the text.
TEST_F(ParseTreeTest, EveryCutTextRaisesTheRangeError) {
  // The sample puts parentheses and escaped quotes inside quoted texts, where they must not count
  // as structure, and has one word with parentheses of its own, V(out), without quotes.
  const std::string text =
      "(CircuitProject (prop name \"my \\\"x\\\" project\") (value (prop type int)(prop strValue "
      "\"12\"))"
      " (cktDoc (wire (pos 1 2)) (text \"a)b\")) (pointlist (pos 1 2) (point 3 4))"
      " (prop c (colorref 1 2 3)) (prop r (rectangle 1 2 3 4)) (pinref (x \"(\") y)"
      " (prop d (doublearray 1 2 x)) (prop s (stringarray \"a b\" c)) (prop vname V(out)))";
  // The whole text has to read well first; otherwise the errors expected below could come from the
  // sample itself and not from the cuts.
  ASSERT_NO_THROW(ReadTree(text));
  EXPECT_FALSE(ReadTree(text)->IsMalformed());
  for (std::size_t n = 0; n < text.size(); ++n) {
    const std::string cut = text.substr(0, n);
    // A prefix without a parenthesis has no element that could be cut, so it reads as an empty
    // tree and raises nothing.
    if (cut.find('(') == std::string::npos) continue;
    CParseTree tree;
    EXPECT_THROW(tree.ReadText(cut), TextRangeError) << cut;
  }
}

TEST_F(ParseTreeTest, KeywordWithoutClassIsSkippedWhole) {
  for (const char* keyword : {"pinref", "project", "instrument", "arbitrarydistribution"}) {
    // The skipped block holds a closing parenthesis in quotes and a nested list, so skipping must
    // respect both quotes and depth. If it stopped early, b would not be the second child.
    const std::string text = std::string("(circuit (prop a 1) (") + keyword +
                             " (prop x \")\") (nested (deeper))) (prop b 2))";
    auto tree = ReadTree(text);
    ASSERT_EQ(tree->Head()->ChildCount(), 2) << keyword;
    EXPECT_EQ(static_cast<CPropertyPE*>(tree->Head()->FirstChild()->NextSibling())->m_name, "b");
    EXPECT_FALSE(tree->IsMalformed());
  }
  // At the top of a text it reads nothing.
  auto top = ReadTree("(project (prop a 1))");
  EXPECT_EQ(top->Head(), nullptr);
}

TEST_F(ParseTreeTest, MalformedContentStopsTheReadAndSaysWhereWithoutAFailedCheck) {
  platform::testing::ExpectAssertions checks;
  const std::string text = "(circuit (prop a 1) (circuit (prop b 2) junk (prop c 3)) (prop d 4))";
  auto tree = ReadTree(text);
  EXPECT_EQ(checks.count(), 0);
  EXPECT_TRUE(tree->IsMalformed());
  // The position points at the first letter of the stray word, 40 in this text.
  EXPECT_EQ(tree->MalformedAt(), static_cast<int>(text.find("junk")));
  ASSERT_NE(tree->Head(), nullptr);
  // What was read before the offending word stays in the tree.
  ASSERT_EQ(tree->Head()->ChildCount(), 2);
  // The inner circuit keeps only the property b: c stands after the stray word, and so does d in
  // the outer circuit, and neither is read.
  EXPECT_EQ(tree->Head()->FirstChild()->NextSibling()->ChildCount(), 1);
}

TEST_F(ParseTreeTest, DeepNestingIsRefusedWithoutExhaustingTheStack) {
  const int depth = kMaxParseNesting + 10;
  std::string text;
  for (int i = 0; i < depth; ++i) text += "(circuit ";
  // The parentheses balance, so the error can come only from the depth and not from a cut text.
  text += std::string(static_cast<std::size_t>(depth), ')');
  CParseTree tree;
  EXPECT_THROW(tree.ReadText(text), ParseNestingError);

  std::string ok;
  // One level below the limit must still be read, which keeps the refusal above from being too
  // strict.
  for (int i = 0; i < kMaxParseNesting - 1; ++i) ok += "(circuit ";
  ok += std::string(static_cast<std::size_t>(kMaxParseNesting - 1), ')');
  EXPECT_NO_THROW(ReadTree(ok));
}

TEST_F(ParseTreeTest, LongSiblingChainsAreDeletedWithoutRecursion) {
  std::string text = "(circuit ";
  // All these elements are siblings on one level, so the nesting limit does not apply. Deleting
  // each from within the one before would need a stack frame for every one of the 300000.
  for (int i = 0; i < 300000; ++i) text += "(bus)";
  text += ")";
  auto tree = ReadTree(text);
  EXPECT_EQ(tree->Head()->ChildCount(), 300000);
  tree.reset();  // must not overflow the stack
}

TEST_F(ParseTreeTest, BuildValueGivesOnlyValues) {
  auto tree = ReadTree("(value (prop type int)(prop strValue \"12\"))");
  std::unique_ptr<CValue> value(tree->BuildValue());
  ASSERT_NE(value, nullptr);
  // The word int in the text stands for type number 2.
  EXPECT_EQ(value->m_type, 2);
  EXPECT_EQ(value->GetInteger(), 12);

  auto notValue = ReadTree("(prop a 1)");
  // A property can be built, but BuildValue gives null for it because it is no value.
  EXPECT_EQ(notValue->BuildValue(), nullptr);
}

TEST_F(ParseTreeTest, ValueFromTextRefusesBadTexts) {
  std::unique_ptr<CValue> good(
      ValueFromParseText("(value (prop type real)(prop strValue \"4.7u\"))"));
  ASSERT_NE(good, nullptr);
  EXPECT_DOUBLE_EQ(good->GetDouble(), 4.7e-6);
  // The last parenthesis is missing. Reading such a text through CParseTree raises an error, while
  // this function answers null, so its callers need only one test.
  EXPECT_EQ(ValueFromParseText("(value (prop type real)(prop strValue \"4.7u\")"), nullptr);
  EXPECT_EQ(ValueFromParseText(""), nullptr);
  EXPECT_EQ(ValueFromParseText("(prop a 1)"), nullptr);
  // Neither a malformed value nor a project block where a value stands is a failed check.
  platform::testing::ExpectAssertions checks;
  EXPECT_EQ(ValueFromParseText("(value (prop type real) junk)"), nullptr);
  EXPECT_EQ(ValueFromParseText("(CircuitProject (prop title \"x\"))"), nullptr);
  std::unique_ptr<CValue> nested(
      ValueFromParseText("(value (CircuitProject) (prop strValue \"3\") (prop type int))"));
  // The project block inside is passed over, and the properties after it still reach the value.
  ASSERT_NE(nested, nullptr);
  EXPECT_EQ(nested->GetInteger(), 3);
  EXPECT_EQ(checks.count(), 0);
}

TEST_F(ParseTreeTest, BuildIntoProjectDropsWhatAHeadOtherThanASetUpBuilds) {
  // A project that has neither a simulation interface nor application settings, so that building
  // has nothing to write to.
  struct NoSimProject : ParseProject {
    SimIfSetupTarget* GetSimIF() override { return nullptr; }
    EngineOutputSettings* ApplicationEngineOutputs() override { return nullptr; }
  } project;
  platform::testing::ExpectAssertions checks;
  for (const char* text : {"(prop a 1)", "(value (prop strValue \"1\"))", "(CircuitProject)"}) {
    auto tree = ReadTree(text);
    tree->BuildIntoProject(&project);
    tree->BuildIntoProject(nullptr);  // nothing happens without a project
  }
  EXPECT_EQ(checks.count(), 0);
}

TEST_F(ParseTreeTest, ElementsWithoutBuildGiveNoneWithoutAFailedCheck) {
  platform::testing::ExpectAssertions checks;
  for (const char* text : {"(circuit)", "(scrap)", "(pointpair)", "(behavior)", "(pos 1 2)",
                           "(pointlist (pos 1 2))", "(group)", "(line)", "(bus)", "(pin)",
                           "(colorref 1 2 3)", "(logfont)", "(net)", "(sheet (prop x1 1))"})
    EXPECT_EQ(BuildText(text), nullptr) << text;
  EXPECT_EQ(checks.count(), 0);
}

}  // namespace
}  // namespace zantrax
