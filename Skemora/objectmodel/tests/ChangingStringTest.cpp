// The growable text buffer: its line-end widening, growth and the cut and copy operations.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/Archive.h"
#include "skemora/CChangingString.h"
#include "skemora/ClassRegistry.h"

namespace skemora {
namespace {

// GetLength() counts the terminator, so one is taken off. Building the string from data and count
// compares exactly the counted characters.
std::string Appended(std::initializer_list<const char*> pieces, const char* start = "") {
  CChangingString s;
  s.SetText(start);
  for (const char* piece : pieces) s.Append(piece);
  return std::string(s.GetData(), static_cast<std::size_t>(s.GetLength() - 1));
}

// A line feed becomes CR LF only when it ends the buffer, has no CR before it and the text is long
// enough: "a\n" stays as it is, while "ab" plus "\n" is widened.
TEST(ChangingStringTest, OnlyTheLastLineFeedOfTheWholeBufferIsWidened) {
  struct Case {
    const char* name;
    std::string got;
    std::string want;
  };
  const Case cases[] = {
      {"a b LF", Appended({"a", "b", "\n"}), "ab\r\n"},
      {"a LF", Appended({"a\n"}), "a\n"},
      {"lone LF", Appended({"\n"}), "\n"},
      {"CR LF", Appended({"\r\n"}), "\r\n"},
      {"LF after CR", Appended({"xyz\r", "\n"}), "xyz\r\n"},
      {"inner LF kept", Appended({"x\ny\n"}, "ab"), "abx\ny\r\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.got, c.want) << c.name;
  CChangingString s;
  s.Append("a");
  s.Append("b");
  s.Append("\n");
  // Two letters, CR, LF and the terminator make 5.
  EXPECT_EQ(s.GetLength(), 5);
}

TEST(ChangingStringTest, GrowthAddsTheStepAndDoublesIt) {
  CChangingString s;
  EXPECT_EQ(s.GetCapacity(), 100);
  EXPECT_EQ(s.GetGrowthStep(), 100);
  EXPECT_EQ(s.GetLength(), 1);
  s.Append(std::string(150, 'q'));
  // The new capacity is old length + piece + 1 + step: 1 + 150 + 1 + 100 = 252. The step doubles
  // only after it has been used, so the next growth gives 151 + 150 + 1 + 200 = 502.
  EXPECT_EQ(s.GetCapacity(), 252);
  EXPECT_EQ(s.GetGrowthStep(), 200);
  EXPECT_EQ(s.GetLength(), 151);
  s.Append(std::string(150, 'r'));
  EXPECT_EQ(s.GetCapacity(), 302 + 200);
  EXPECT_EQ(s.GetGrowthStep(), 400);
  EXPECT_EQ(s.GetText(), std::string(150, 'q') + std::string(150, 'r'));
}

TEST(ChangingStringTest, AWideningThatNeedsTheNextGrowthKeepsTheTextJustAppended) {
  // The text fits the fresh block exactly; only its widened line end needs more room.
  const std::string text = std::string(97, 'x') + "\n";
  // Once the text arrives in one piece, once split as 40 + 58 characters. Either way 97 letters,
  // CR, LF and the terminator give a length of 100.
  for (int before : {0, 40}) {
    SCOPED_TRACE(before);
    CChangingString s;
    const std::string start(static_cast<std::size_t>(before), 'a');
    s.Append(start);
    const std::string piece = text.substr(static_cast<std::size_t>(before));
    s.Append(piece);
    EXPECT_EQ(s.GetText(), start + piece.substr(0, piece.size() - 1) + "\r\n");
    EXPECT_EQ(s.GetLength(), 100);
  }
}

TEST(ChangingStringTest, SetLengthCutsWithoutATerminator) {
  CChangingString s;
  s.SetText("hello");
  s.SetLength(40);  // beyond the length: nothing changes
  EXPECT_EQ(s.GetLength(), 6);
  // Only the count drops from 6 to 5. The block still holds "hello" and its terminator, so
  // GetText() reads the whole word.
  s.SetLength(static_cast<std::int16_t>(s.GetLength() - 1));
  EXPECT_EQ(s.GetLength(), 5);
  EXPECT_EQ(s.CopyTail(1), "o");  // the cut character is still in the block
  EXPECT_EQ(s.GetText(), "hello");
  // Appending writes at length - 1, which is now index 4, so the "o" is overwritten.
  s.Append("!");
  EXPECT_EQ(s.GetText(), "hell!");
}

TEST(ChangingStringTest, TailsAndHeads) {
  CChangingString s;
  s.SetText("abcdef");
  EXPECT_EQ(s.CopyHead(3), "abc");
  EXPECT_EQ(s.CopyHead(99), "abcdef");
  EXPECT_EQ(s.CopyTail(3), "ef");  // two characters and the terminator
  s.KeepTail(3);
  EXPECT_EQ(s.GetText(), "ef");
  EXPECT_EQ(s.GetLength(), 3);
  EXPECT_EQ(s.GetCapacity(), 100);
}

TEST(ChangingStringTest, LoadingAppendsToWhatTheBufferHolds) {
  CChangingString stored;
  stored.SetText("cd");
  platform::Archive out;
  stored.Serialize(out);
  platform::Archive in(out.Bytes(), &ClassRegistry::Instance());
  CChangingString s;
  s.SetText("ab");
  s.Serialize(in);
  EXPECT_EQ(s.GetText(), "abcd");
  EXPECT_EQ(CChangingString::StaticClass().schema, 3);
  EXPECT_TRUE(CChangingString::StaticClass().versionable);
}

TEST(ChangingStringTest, ACopyIsAFreshBufferWithTheText) {
  CChangingString s;
  s.Append(std::string(150, 'z'));
  CChangingString copy(s);
  EXPECT_EQ(copy.GetText(), s.GetText());
  // The copy grows from an empty buffer by one append of 150 characters, hence 252 again. Emptying
  // it returns it to the starting size and leaves the source alone.
  EXPECT_EQ(copy.GetCapacity(), 252);
  copy.Empty();
  EXPECT_EQ(copy.GetLength(), 1);
  EXPECT_EQ(copy.GetCapacity(), 100);
  EXPECT_EQ(s.GetLength(), 151);
}

}  // namespace
}  // namespace skemora
