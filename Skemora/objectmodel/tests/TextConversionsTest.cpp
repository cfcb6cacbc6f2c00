/*
 * Checks the text helpers: replacements made in place, quote and word array formatting, strings
 * stored behind their length, and numbers read from lines of text. Each test builds its input in
 * memory and shares nothing with the others. The same idea of a counted string appears in two
 * forms: archives hold a 16-bit count, low byte first, and text streams hold the count on its own
 * line. The readers are judged by where they leave the input as well as by what they return, since
 * the next item starts right there.
 */
#include "skemora/TextConversions.h"

#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>

namespace skemora {
namespace {

TEST(TextConversionsTest, Replacements) {
  struct Case {
    void (*convert)(std::string&);
    const char* in;
    const char* out;
  };
  // Each unsuitable character becomes exactly one other, so the length stays: in "Q1 (+5V)" the
  // blank turns into an underscore, ( into o, + into p and ) into c.
  const Case cases[] = {
      {MakeSpiceSafeName, "Q1 (+5V)", "Q1_op5Vc"},
      {MakeSpiceSafeName, "a-b/c'd\\e\"f", "ambscadbeqf"},
      {MakeSpiceSafeName, "R1", "R1"},
      {SpacesToUnderscores, "a b  c", "a_b__c"},
      {SeparatorsToUnderscores, "v-1.2 x", "v_1_2_x"},
      {CommasToPeriods, "1,5,0", "1.5.0"},
      {MakeUpperInPlace, "abc1x", "ABC1X"},
  };
  for (const Case& c : cases) {
    std::string text = c.in;
    c.convert(text);
    EXPECT_EQ(text, c.out) << c.in;
  }
}

TEST(TextConversionsTest, AllDigitsHoldsForDigitsOnlyAndTheEmptyText) {
  // The empty text counts as all digits, so a caller that needs a number must test for empty
  // itself. Signs, points, blanks and bytes above 127 all fail.
  const std::pair<const char*, bool> cases[] = {{"", true},     {"12", true},       {"0", true},
                                                {"1a", false},  {" 1", false},      {"-1", false},
                                                {"1.5", false}, {"\xd9\xa3", false}};
  for (const auto& [text, digits] : cases) EXPECT_EQ(IsAllDigits(text), digits) << text;
}

TEST(TextConversionsTest, EscapeQuotesAndWordArrays) {
  EXPECT_EQ(EscapeQuotes("plain"), "plain");
  EXPECT_EQ(EscapeQuotes("say \"hi\""), "say ''hi''");
  EXPECT_EQ(WordArrayText({1, 2, 3}), "(wordarray  1 2 3)");
  // One blank follows the word "wordarray" and another precedes each number, hence two blanks
  // before the first number and one in an empty array.
  EXPECT_EQ(WordArrayText({}), "(wordarray )");
  EXPECT_EQ(WordArrayText({65535}), "(wordarray  65535)");
}

TEST(TextConversionsTest, ShortCountedStrings) {
  // The length is passed explicitly because the zero bytes would otherwise end the string early.
  platform::Archive empty(std::string("\x00\x00", 2));
  EXPECT_EQ(ReadShortCountedString(empty), "");
  EXPECT_EQ(empty.BytesLeft(), 0u);

  platform::Archive in(
      std::string("\x03\x00"
                  "abc"
                  "\x02\x00"
                  "de",
                  9));
  EXPECT_EQ(ReadShortCountedString(in), "abc");
  char buffer[3];
  // Three bytes are just enough for "de" and its closing zero; the returned 2 leaves the zero out.
  EXPECT_EQ(ReadShortCountedStringInto(in, buffer, sizeof buffer), 2u);
  EXPECT_STREQ(buffer, "de");

  platform::Archive tooLong(
      std::string("\x05\x00"
                  "ab",
                  4));
  EXPECT_THROW(ReadShortCountedString(tooLong), platform::ArchiveError);
  platform::Archive noRoom(
      std::string("\x03\x00"
                  "abc",
                  5));
  // The archive does hold the 3 characters promised, but with the closing zero they need 4 bytes
  // and the buffer has 3.
  EXPECT_THROW(ReadShortCountedStringInto(noRoom, buffer, sizeof buffer), platform::ArchiveError);
}

TEST(TextConversionsTest, CountedStringsOnTextStreams) {
  // Nothing separates "hello" from the next count, so the 3 is found only if exactly 5 characters
  // were taken.
  std::istringstream in("5\nhello3\nabc");
  EXPECT_EQ(ReadCountedString(in), "hello");
  char buffer[4];
  EXPECT_EQ(ReadCountedStringInto(in, buffer, sizeof buffer), 3u);
  EXPECT_STREQ(buffer, "abc");
  for (const char* bad : {"", "-1\n", "10\nshort", "x\n"}) {
    std::istringstream s(bad);
    EXPECT_THROW(ReadCountedString(s), std::runtime_error) << bad;
  }
  std::istringstream huge("2000000000\nab");  // no allocation from the length alone
  EXPECT_THROW(ReadCountedString(huge), std::runtime_error);
}

TEST(TextConversionsTest, BytesLeftOfATextReadToItsEnd) {
  std::istringstream in("7\n100000000\n");
  EXPECT_EQ(ReadIntegerLine(in), 7);
  // The second line has 9 digits and a newline, which makes 10.
  EXPECT_EQ(StreamBytesLeft(in), 10);
  // The count is the text's last line: nothing can back it.
  EXPECT_EQ(ReadIntegerLine(in), 100000000);
  EXPECT_EQ(StreamBytesLeft(in), 0);
  EXPECT_FALSE(in.fail());
  std::istringstream bare("12");
  EXPECT_EQ(ReadIntegerLine(bare), 12);
  EXPECT_EQ(StreamBytesLeft(bare), 0);
}

TEST(TextConversionsTest, ValueRecord) {
  std::istringstream in("47.000000\t-1\t1\nK\t3\n");
  NumberRecord r;
  ReadValueRecord(in, r);
  EXPECT_EQ(r.mantissa, 47.0f);
  EXPECT_EQ(r.exponent, -1);
  EXPECT_EQ(r.suffix, "K");
  EXPECT_EQ(r.trailing, 3);
  // The text is put together from the parts: mantissa 47, E, exponent -1 and suffix K.
  EXPECT_EQ(r.text, "47E-1K");
  EXPECT_EQ(in.peek(), std::char_traits<char>::eof());
}

}  // namespace
}  // namespace skemora
