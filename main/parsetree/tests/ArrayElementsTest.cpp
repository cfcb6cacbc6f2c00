/*
 * Reads short array texts through the parse tree, builds the head element and checks the items
 * that come out. Two helpers turn a number list into a plain vector, so that most number cases fit
 * on one line. Word, number and string arrays stay with the element that built them, whereas a
 * value array holder belongs to the caller and is kept in a unique_ptr.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "TestTrees.h"
#include "platform/TestSupport.h"
#include "zantrax/parsetree/ArrayElements.h"

namespace zantrax {
namespace {

using testing::ReadTree;

std::vector<double> Doubles(std::string_view text) {
  auto tree = ReadTree(text);
  EXPECT_TRUE(tree->Head()->IsDoubleArrayPE()) << text;
  auto* array = static_cast<CDoubleArray*>(tree->Head()->Build(nullptr));
  // The numbers are copied out because the array is the element's own and the tree ends with this
  // function.
  std::vector<double> out;
  for (int i = 0; i < array->GetSize(); ++i) out.push_back(array->GetAt(i));
  // Building again gives the element's own array.
  EXPECT_EQ(tree->Head()->Build(nullptr), array);
  return out;
}

std::vector<int> Words(std::string_view text) {
  auto tree = ReadTree(text);
  auto* array = static_cast<CWordArray*>(tree->Head()->Build(nullptr));
  return std::vector<int>(array->begin(), array->end());
}

TEST(DoubleArray, WordsWithScaleSuffixes) {
  EXPECT_EQ(Doubles("(doublearray 1 2.5k -3e-6)"), (std::vector<double>{1, 2500, -0.000003}));
  // A word that is no number repeats the number before it, and at the start of the list, where
  // there is none, it gives 0.
  EXPECT_EQ(Doubles("(doublearray 5 x 7)"), (std::vector<double>{5, 5, 7}));
  EXPECT_EQ(Doubles("(doublearray x 1)"), (std::vector<double>{0, 1}));
  EXPECT_EQ(Doubles("(doublearray)"), std::vector<double>{});
  EXPECT_EQ(Doubles("(doublearray abc 1MEG)"), (std::vector<double>{0, 1e6}));
}

TEST(WordArray, WordsThatDoNotFitAreLeftOutWithAMessage) {
  EXPECT_EQ(Words("(wordarray 1 2 x 3)"), (std::vector<int>{1, 2, 2, 3}));
  // Repeating the previous number for x is silent, unlike leaving out a number that does not fit.
  EXPECT_TRUE(platform::testing::Messages().messages.empty());
  EXPECT_EQ(Words("(wordarray 1 70000 2)"), (std::vector<int>{1, 2}));
  ASSERT_EQ(platform::testing::Messages().messages.size(), 1u);
  EXPECT_TRUE(platform::testing::Messages().Contains("70000"));
  EXPECT_EQ(platform::testing::Messages().Last().caption, "Warning");
  // A negative number is taken as an unsigned 16-bit word, so -1 becomes 65535 and is not left
  // out.
  EXPECT_EQ(Words("(wordarray 65535 -1)"), (std::vector<int>{65535, 65535}));
}

TEST(StringArray, QuotedTextsAndWords) {
  auto tree = ReadTree("(stringarray \"a b\" c \"say \\\"x\\\"\" \"\")");
  auto* array = static_cast<CStringArray*>(tree->Head()->Build(nullptr));
  ASSERT_EQ(array->GetSize(), 4);
  EXPECT_EQ(array->GetAt(0), "a b");
  EXPECT_EQ(array->GetAt(1), "c");
  EXPECT_EQ(array->GetAt(2), "say \"x\"");
  // An empty quoted text is an item of its own and counts towards the four.
  EXPECT_EQ(array->GetAt(3), "");
}

TEST(WordLists, ParenthesisInsideIsMalformed) {
  for (const char* text : {"(doublearray 1 (x))", "(wordarray (x))", "(stringarray a (b))"}) {
    platform::testing::ExpectAssertions checks;
    auto tree = ReadTree(text);
    EXPECT_TRUE(tree->IsMalformed()) << text;
    // The position is that of the inner parenthesis, the last one opened in each of these texts;
    // in the first text it is 15.
    EXPECT_EQ(tree->MalformedAt(), static_cast<int>(std::string_view(text).rfind('('))) << text;
    EXPECT_EQ(checks.count(), 0) << text;
  }
  CParseTree cut;
  // A missing closing parenthesis raises an error instead of marking the tree as malformed.
  EXPECT_THROW(cut.ReadText("(doublearray 1 2"), TextRangeError);
}

TEST(ValueArray, PlacesValuesByArrayIndex) {
  auto tree = ReadTree(
      "(valuearray (prop \"R\" (value (prop strValue 10)(prop arrayIndex 2)))"
      " (prop plain 5) (doublearray 1 2))");
  std::unique_ptr<CElementInList> built(tree->Head()->Build(nullptr));
  ASSERT_TRUE(built->IsValueArrayHolder());
  auto* holder = static_cast<CValueArrayHolder*>(built.get());
  // The highest index, 2, sets the count to 3, and the unused places 0 and 1 are null. The plain
  // property and the number list carry no value block and add nothing.
  ASSERT_EQ(holder->m_values.Count(), 3);
  EXPECT_EQ(holder->m_values.Get(0), nullptr);
  EXPECT_EQ(holder->m_values.Get(1), nullptr);
  ASSERT_NE(holder->m_values.Get(2), nullptr);
  EXPECT_EQ(holder->m_values.Get(2)->GetDouble(), 10.0);
  EXPECT_EQ(holder->m_values.Get(2)->m_arrayIndex, 2);
}

TEST(ValueArray, TheLaterOfTwoEntriesStands) {
  auto tree = ReadTree(
      "(valuearray (prop a (value (prop strValue 1)(prop arrayIndex 0)))"
      " (prop b (value (prop strValue 2)(prop arrayIndex 0))))");
  std::unique_ptr<CElementInList> built(tree->Head()->Build(nullptr));
  auto* holder = static_cast<CValueArrayHolder*>(built.get());
  ASSERT_EQ(holder->m_values.Count(), 1);
  EXPECT_EQ(holder->m_values.Get(0)->GetDouble(), 2.0);
}

}  // namespace
}  // namespace zantrax
