// A digital source's time-value table expanded bit by bit, with its faulty lines reported.
#include "skemora/VectorExpansion.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/TestSupport.h"

namespace skemora {
namespace {

using platform::testing::Messages;

TEST(VectorExpansion, ExpandsEachLineBitByBit) {
  // The bits are written lowest first, each followed by a blank: 5 in four bits gives 1 0 1 0
  // behind the time. A strength letter is repeated on each bit, and -3 carries its sign to each
  // set bit, giving -1 -1 0.
  const struct {
    const char* text;
    bool hex;
    int bits;
    const char* expanded;
  } cases[] = {
      {"0 5\r\n", false, 4, "0 1 0 1 0 \r\n"},
      {"", false, 4, ""},
      {"10n 3S", false, 2, "10n 1S 1S \r\n"},
      {"0 7s", false, 3, "0 1S 1S 1S \r\n"},
      // Hexadecimal: "AZ" reads 10 with the strength letter Z.
      {"0 AZ", true, 4, "0 0Z 1Z 0Z 1Z \r\n"},
      {"1u 0x0F", true, 5, "1u 1 1 1 1 0 \r\n"},
      // In decimal the same word yields no number: 0, with its letter.
      {"0 AZ", false, 2, "0 0Z 0Z \r\n"},
      {"0 -3", false, 3, "0 -1 -1 0 \r\n"},
      {"* time value\r\n0 1\r\n", false, 1, "* time value\r\n0 1 \r\n"},
      {"; dropped\r\n' dropped too\n\r\n   \r\n5m\t2  \r\n", false, 2, "5m 0 1 \r\n"},
      {"0 5\n1m 6", false, 0, "0 \r\n1m \r\n"},
  };
  // Lines starting with "*" pass through unchanged, while blank lines and those starting with ";"
  // or "'" are dropped. Zero bits leave the time alone.
  for (const auto& c : cases) {
    Messages().Clear();
    // Starts as true, so that the check below proves the call cleared it.
    bool error = true;
    EXPECT_EQ(ExpandVectorText(c.text, c.hex, c.bits, error), c.expanded) << c.text;
    EXPECT_FALSE(error) << c.text;
    EXPECT_TRUE(Messages().Texts().empty()) << c.text;
  }
}

// A missing value expands as 0, and a third word is ignored: "10 5 7" gives the two low bits of 5.
// The message quotes the line without its outer blanks, so " 5 " is reported as "5".
TEST(VectorExpansion, AFaultyLineIsReportedOnceAndStillExpanded) {
  const struct {
    const char* text;
    std::vector<std::string> messages;
    const char* expanded;
  } cases[] = {
      {"10\r\n0 1\r\n", {"Error in line: 10"}, "10 0 0 \r\n0 1 0 \r\n"},
      {"10 5 7\r\n", {"Error in line: 10 5 7"}, "10 1 0 \r\n"},
      {" 5 \r\n1 2 3\r\n2 1", {"Error in line: 5", "Error in line: 1 2 3"},
       "5 0 0 \r\n1 0 1 \r\n2 1 0 \r\n"},
  };
  for (const auto& c : cases) {
    Messages().Clear();
    bool error = false;
    EXPECT_EQ(ExpandVectorText(c.text, false, 2, error), c.expanded) << c.text;
    // The good lines around a faulty one do not clear the flag.
    EXPECT_TRUE(error) << c.text;
    EXPECT_EQ(Messages().Texts(), c.messages) << c.text;
  }
}

// Strength letters are dropped, so 5S gives the same bits as 5. In hexadecimal a lone X or u makes
// each bit U, and z makes each Uz, while the q in the decimal case reads as 0.
TEST(VectorExpansion, TestVectorsWriteNoStrengthsAndTheirStatesAsUnknowns) {
  const struct {
    const char* text;
    bool hex;
    int bits;
    const char* expanded;
  } cases[] = {
      {"0 1F\r\n", true, 5, "0 1 1 1 1 1 \r\n"},
      {"0 A", true, 4, "0 0 1 0 1 \r\n"},
      {"0 5S", false, 3, "0 1 0 1 \r\n"},
      {"10n X", true, 1, "10n U \r\n"},
      {"10n u\r\n12n z", true, 2, "10n U U \r\n12n Uz Uz \r\n"},
      {"0 q", false, 2, "0 0 0 \r\n"},
      {"* c", true, 2, "* c\r\n"},
  };
  // Messages are collected in a list shared by the tests, so it is cleared before each case.
  for (const auto& c : cases) {
    Messages().Clear();
    bool error = true;
    EXPECT_EQ(ExpandTestVectorText(c.text, c.hex, c.bits, error), c.expanded) << c.text;
    EXPECT_FALSE(error) << c.text;
    EXPECT_TRUE(Messages().Texts().empty()) << c.text;
  }
}

// Plain expansion accepts -3 and writes signed bits. Here it is reported and each bit becomes U,
// while a line with a missing value still expands to zeros.
TEST(VectorExpansion, ANegativeTestVectorValueIsAFaultyLine) {
  const struct {
    const char* text;
    std::vector<std::string> messages;
    const char* expanded;
  } cases[] = {
      {"0 -3\r\n1 1", {"Error in line: 0 -3"}, "0 U U \r\n1 1 0 \r\n"},
      {"5\r\n1 2 3", {"Error in line: 5", "Error in line: 1 2 3"}, "5 0 0 \r\n1 0 1 \r\n"},
  };
  for (const auto& c : cases) {
    Messages().Clear();
    bool error = false;
    EXPECT_EQ(ExpandTestVectorText(c.text, true, 2, error), c.expanded) << c.text;
    EXPECT_TRUE(error) << c.text;
    EXPECT_EQ(Messages().Texts(), c.messages) << c.text;
  }
}

}  // namespace
}  // namespace skemora
