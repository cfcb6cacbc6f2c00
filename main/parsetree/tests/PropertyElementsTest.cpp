/*
 * Checks property, value, position and raw circuit blocks at two stages: the words that the parse
 * elements keep after reading, and the objects they build from those words. ReadTree gives access
 * to the first stage through the tree's head and its children, and BuildProp and BuildValueText go
 * on to the second. Bad input shows up as a mark on the tree, or as a missing number in the built
 * value, and not as a failed check; many tests therefore keep a counter of failed checks beside
 * the result. Casts to a concrete element rely on the kind being known first.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "TestTrees.h"
#include "platform/TestSupport.h"
#include "zantrax/parsetree/ArrayElements.h"
#include "zantrax/parsetree/PropertyElements.h"

namespace zantrax {
namespace {

using testing::BuildText;
using testing::ReadTree;

// The element is checked for its kind before the static cast. The unique_ptr deletes the prop, so
// a test that reads a field from an unnamed result must do so within the same statement.
std::unique_ptr<CProp> BuildProp(std::string_view text) {
  CElementInList* built = BuildText(text);
  EXPECT_TRUE(built && built->IsProp()) << text;
  return std::unique_ptr<CProp>(static_cast<CProp*>(built));
}

// The tree is a temporary that ends with this statement, so the value it builds must stand on its
// own afterwards.
std::unique_ptr<CValue> BuildValueText(std::string_view text) {
  return std::unique_ptr<CValue>(ReadTree(text)->BuildValue());
}

TEST(PropertyElement, NamesAndTexts) {
  struct Case {
    const char* text;
    const char* name;
    const char* valueText;
  };
  // A property without a value reads as the text NULL. Quoted texts lose their leading spaces but
  // keep trailing ones, so "  two words " becomes "two words ". Backslashes in an unquoted word,
  // as in a file path, stay as they are.
  const Case cases[] = {
      {"(prop n)", "n", "NULL"},
      {"(prop n 10k)", "n", "10k"},
      {"(PROPERTY  n\t 10k )", "n", "10k"},
      {"(prop \"  two words \" 5)", "two words ", "5"},
      {"(prop n \"  a b\")", "n", "a b"},
      {"(prop n \"say \\\"hi\\\" there\")", "n", "say \"hi\" there"},
      // Written before escaping: inner quotes end pieces that are joined again.
      {"(prop n \"say \"hi\" there\")", "n", "say \"hi\" there"},
      {"(prop n \"a\"  b\")", "n", "a\"  b"},
      {"(prop n \"a\"\"b\")", "n", "a\"\"b"},
      {"(prop vname V(out))", "vname", "V(out"},
      {"(prop n C:\\dir\\x.lib)", "n", "C:\\dir\\x.lib"},
  };
  for (const Case& c : cases) {
    auto tree = ReadTree(c.text);
    // Stops the test before the cast below could treat another kind of element as a property.
    ASSERT_TRUE(tree->Head() && tree->Head()->IsPropertyPE()) << c.text;
    auto* prop = static_cast<CPropertyPE*>(tree->Head());
    EXPECT_EQ(prop->m_name, c.name) << c.text;
    EXPECT_EQ(prop->m_text, c.valueText) << c.text;
  }
}

// In capitals the name gets no special reading, so the value ends at V and the parenthesis after
// it makes the text malformed. The element read so far stays in the tree with that value.
TEST(PropertyElement, OnlyTheExactNameVnameReadsOnIntoParentheses) {
  platform::testing::ExpectAssertions checks;
  auto tree = ReadTree("(prop VNAME V(out))");
  EXPECT_TRUE(tree->IsMalformed());
  EXPECT_EQ(checks.count(), 0);
  EXPECT_EQ(static_cast<CPropertyPE*>(tree->Head())->m_text, "V");
}

TEST(PropertyElement, BuildsValues) {
  auto null = BuildProp("(prop n)");
  EXPECT_EQ(null->m_value.m_text, "NULL");
  // A missing value still counts as given, with NULL as its text.
  EXPECT_TRUE(null->m_value.m_given);

  auto empty = BuildProp("(prop n \"\")");
  // An empty text has no number in it and reads as -99999, which stands for a missing number; the
  // type is still 4, the one that "real" selects.
  EXPECT_EQ(empty->m_value.GetDouble(), -99999.0);
  EXPECT_EQ(empty->m_value.m_type, 4);

  auto real = BuildProp("(prop n 2.2MEG)");
  EXPECT_EQ(real->m_name, "n");
  EXPECT_DOUBLE_EQ(real->m_value.GetDouble(), 2.2e6);

  auto pos = BuildProp("(prop p (pos 12 -7))");
  EXPECT_EQ(pos->m_x, 12);
  EXPECT_EQ(pos->m_y, -7);

  auto rect = BuildProp("(prop r (rectangle 1 2 3 4))");
  EXPECT_EQ(rect->m_rect[0], 1);
  EXPECT_EQ(rect->m_rect[1], 2);
  EXPECT_EQ(rect->m_rect[2], 3);
  EXPECT_EQ(rect->m_rect[3], 4);

  // Red is the lowest byte, then green, then blue: 10 + 20 * 256 + 30 * 65536 = 1971210.
  EXPECT_EQ(BuildProp("(prop c (colorref 10 20 30))")->m_color, 1971210u);
  // A part keeps its low eight bits, so 300 becomes 300 - 256 = 44.
  EXPECT_EQ(BuildProp("(prop c (colorref 300 0 0))")->m_color, 44u);
  // A word that is no number counts as 0, which leaves 1 in the green byte and 2 in the blue one.
  EXPECT_EQ(BuildProp("(prop c (colorref red 1 2))")->m_color, 0x020100u);

  // A nested value block fills the property's own value, type and array index included.
  auto value =
      BuildProp("(prop v (value (prop type int)(prop strValue \"12\")(prop arrayIndex 3)))");
  EXPECT_EQ(value->m_value.m_type, 2);
  EXPECT_EQ(value->m_value.GetInteger(), 12);
  EXPECT_EQ(value->m_value.m_arrayIndex, 3);

  auto doubles = BuildProp("(prop d (doublearray 1 2.5k))");
  ASSERT_NE(doubles->m_doubleArray, nullptr);
  EXPECT_EQ(doubles->m_doubleArray->GetSize(), 2);
  EXPECT_EQ(doubles->m_doubleArray->GetAt(1), 2500.0);

  auto words = BuildProp("(prop w (wordarray 1 2 3))");
  ASSERT_NE(words->m_wordArray, nullptr);
  EXPECT_EQ(words->m_wordArray->GetSize(), 3);

  auto strings = BuildProp("(prop s (stringarray \"a b\" c))");
  ASSERT_NE(strings->m_stringArray, nullptr);
  EXPECT_EQ(strings->m_stringArray->GetAt(0), "a b");
}

TEST(PropertyElement, NestedElementsItDoesNotKeepGiveTheMissingNumber) {
  // The property itself is still built; the nested element simply leaves no value behind in it.
  for (const char* text : {"(prop p (pointlist (pos 1 2)))", "(prop p (valuearray))",
                           "(prop p (bus))", "(prop p (pinref (x y)))"}) {
    platform::testing::ExpectAssertions checks;
    auto prop = BuildProp(text);
    EXPECT_EQ(prop->m_value.GetDouble(), -99999.0) << text;
    EXPECT_EQ(checks.count(), 0) << text;
  }
}

TEST(PropertyElement, FontValueBuildsNothingButTheNameStays) {
  platform::testing::ExpectAssertions checks;
  auto prop = BuildProp("(prop font (logfont (prop height 12)))");
  EXPECT_EQ(checks.count(), 0);
  EXPECT_EQ(prop->m_name, "font");
  // Unlike a property with no value at all, which counts as given, this one is left not given.
  EXPECT_FALSE(prop->m_value.m_given);
}

TEST(PropertyElement, SecondNestedElementIsMalformed) {
  platform::testing::ExpectAssertions checks;
  auto tree = ReadTree("(circuit (prop p (pos 1 2) (pos 3 4)) (prop q 1))");
  EXPECT_EQ(checks.count(), 0);
  EXPECT_TRUE(tree->IsMalformed());
  // Reading stops at the second position, so p is already a child of the circuit and q never
  // becomes one.
  EXPECT_EQ(tree->Head()->ChildCount(), 1);
}

TEST(ValueElement, PropertiesSetTheValue) {
  auto integer = BuildValueText("(value (prop type int)(prop strValue \"12\"))");
  EXPECT_EQ(integer->m_type, 2);
  EXPECT_EQ(integer->GetInteger(), 12);

  auto real = BuildValueText("(value (prop type real)(prop strValue \"1k\"))");
  EXPECT_EQ(real->m_type, 4);
  EXPECT_EQ(real->GetDouble(), 1000.0);

  auto flag = BuildValueText("(value (prop type flag)(prop strValue \"yes\"))");
  EXPECT_EQ(flag->m_type, 1);
  EXPECT_TRUE(flag->GetFlag());

  // Property names match in any case, tolerances and distributions stay as text with their percent
  // sign or spelling, and the unknown name "other" is passed over. Without a type property the
  // value has type 4.
  auto full = BuildValueText(
      "(value (prop strValue \"10k\") (prop paramIndex 5) (prop arrayIndex 2) (prop given false)"
      " (prop TOLERANCE \"5%\") (prop lottolerance 1%) (prop distribution GAUSSIAN)"
      " (prop lotdistribution Uniform) (prop group 3) (prop lotgroup 4) (prop other 9))");
  EXPECT_EQ(full->m_type, 4);
  EXPECT_EQ(full->GetDouble(), 10000.0);
  // The value counts as given because it has a text; the "given false" in the block does not undo
  // that.
  EXPECT_TRUE(full->m_given);
  EXPECT_EQ(full->m_paramIndex, 5);
  EXPECT_EQ(full->m_arrayIndex, 2);
  EXPECT_EQ(full->m_tolerance, "5%");
  EXPECT_EQ(full->m_lotTolerance, "1%");
  EXPECT_EQ(full->m_distribution, "GAUSSIAN");
  EXPECT_EQ(full->m_lotDistribution, "Uniform");
  EXPECT_EQ(full->m_group, 3);
  EXPECT_EQ(full->m_lotGroup, 4);

  // The type word is case-sensitive; an unknown one keeps the type.
  auto unknown = BuildValueText("(value (prop type INT)(prop strValue \"7\"))");
  EXPECT_EQ(unknown->m_type, 4);
  auto str = BuildValueText("(value (prop type string)(prop strValue \"a b\"))");
  EXPECT_EQ(str->m_type, 32);
  EXPECT_EQ(str->m_text, "a b");

  // No given text: the not-given mark, whose integer is 0.
  auto noIndex = BuildValueText("(value (prop paramIndex x))");
  EXPECT_EQ(noIndex->m_paramIndex, 0);
}

TEST(FixedWordElements, ReadTheirWords) {
  auto tree = ReadTree("(circuit (pos 1 2) (point -3 x) (colorref 1 2 3) (rectangle 1 2 3 4))");
  // The walk follows the order of the text, and each kind is asserted before its cast.
  CParseElement* e = tree->Head()->FirstChild();
  ASSERT_TRUE(e->IsPosPE());
  EXPECT_EQ(static_cast<CPosPE*>(e)->m_x, "1");
  e = e->NextSibling();
  // The keyword point gives the same kind of element as pos. Words are kept as text here, so even
  // x is accepted as a coordinate.
  ASSERT_TRUE(e->IsPosPE());
  EXPECT_EQ(static_cast<CPosPE*>(e)->m_y, "x");
  e = e->NextSibling();
  ASSERT_TRUE(e->IsColorRefPE());
  EXPECT_EQ(static_cast<CColorRefPE*>(e)->m_blue, "3");
  e = e->NextSibling();
  ASSERT_TRUE(e->IsRectPE());
  std::unique_ptr<CElementInList> built(e->Build(nullptr));
  auto* rect = static_cast<CParseRect*>(built.get());
  EXPECT_EQ(rect->m_left, 1);
  EXPECT_EQ(rect->m_bottom, 4);
}

TEST(FixedWordElements, WrongWordCountIsMalformed) {
  // A nested block does not count as a word, so the colour with (x) in the middle is malformed as
  // well.
  for (const char* text : {"(pos 1)", "(pos 1 2 3)", "(colorref 1 (x) 3)", "(rectangle 1 2 3)"}) {
    platform::testing::ExpectAssertions checks;
    auto tree = ReadTree(text);
    EXPECT_EQ(checks.count(), 0) << text;
    EXPECT_TRUE(tree->IsMalformed()) << text;
  }
}

TEST(PointList, KeepsPositionsAndTheirWords) {
  auto tree = ReadTree("(pointlist (pos 1 2) (point 30 40) (prop x 1))");
  auto* list = static_cast<CPointlistPE*>(tree->Head());
  // The property is kept as a child but adds no coordinates: three children, two entries in the
  // parallel lists of x and y.
  EXPECT_EQ(list->ChildCount(), 3);
  ASSERT_EQ(list->m_xs.GetSize(), 2);
  EXPECT_EQ(list->m_xs.GetAt(1), 30);
  EXPECT_EQ(list->m_ys.GetAt(1), 40);
}

TEST(CktDocElement, KeepsTheBlockAsRawText) {
  // The block holds parentheses inside quotes and one after a backslash. The reader must not count
  // these when it looks for the end, or the block would close too early or too late.
  const std::string block =
      "(cktDoc (string my circuit) (part R1 (pos 10 20) (prop value \"1k (x)\"))"
      " (text \"a ) b\") (string a \\) b) (atoms 1 2 3))";
  const std::string text = "(schematic (prop name a) " + block + " (prop after 1))";
  auto tree = ReadTree(text);
  EXPECT_FALSE(tree->IsMalformed());
  CParseElement* schematic = tree->Head();
  ASSERT_EQ(schematic->ChildCount(), 3);
  CParseElement* doc = schematic->FirstChild()->NextSibling();
  ASSERT_TRUE(doc->IsCktDocPE());
  EXPECT_EQ(static_cast<CCktDocPE*>(doc)->m_text, block);
  // Inner blocks are text only and become no children.
  EXPECT_EQ(doc->ChildCount(), 0);
  // The next sibling shows that reading went on exactly behind the block's closing parenthesis.
  EXPECT_EQ(static_cast<CPropertyPE*>(doc->NextSibling())->m_name, "after");
}

TEST(CktDocElement, AWordBetweenItsBlocksStopsTheReadAsMalformed) {
  for (const std::string block : {"(cktDoc (prop title \"\") stray (Symbol (prop title \"G\")))",
                                  "(cktDoc \"RC\" (Symbol (prop title \"G\")) 1)"}) {
    platform::testing::ExpectAssertions checks;
    auto tree = ReadTree("(schematic " + block + " (prop title \"A\"))");
    EXPECT_EQ(checks.count(), 0) << block;
    EXPECT_TRUE(tree->IsMalformed()) << block;
    // Finds the stray word as the first s or 1 after the first closing parenthesis. In the first
    // block that is index 24, and the 11 characters of "(schematic " before the block make the
    // expected position 35. The word "RC" ahead of the inner blocks of the second text is
    // accepted; only the 1 behind them is reported.
    const std::size_t word = block.find_first_of("s1", block.find(')'));
    EXPECT_EQ(tree->MalformedAt(), static_cast<int>(std::string("(schematic ").size() + word));
  }
}

TEST(SheetElement, BuildsEachChildAndNothingItself) {
  platform::testing::ExpectAssertions checks;
  // The sheet yields no element of its own, so null is the expected result here.
  EXPECT_EQ(BuildText("(sheet (prop x1 1) (prop y1 2) (group))"), nullptr);
  EXPECT_EQ(checks.count(), 0);
}

}  // namespace
}  // namespace zantrax
