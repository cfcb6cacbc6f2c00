// The [NameIndex] sort key: its fields by the first character's class, padding and sort order.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/NameIndex.h"

namespace {

using common::partsdb::MakeNameIndex;
using common::partsdb::RepeatText;

struct IndexCase {
  const char* name;
  const char* key;
};

TEST(NameIndexTest, KeysOfTypicalNames) {
  const IndexCase cases[] = {
      {"LM741", "LM0000000000000741000000000000000000"},
      {"LM741CN", "LM0000000000000741CN0000000000000000"},
      {"2N2222", "000000002N00000000000002222000000000"},
      {"74HC00", "000000074HC0000000000000000000000000"},
      // The leading run fills 18: the digits are not a field of their own but the rest.
      {"ABCDEFGHIJKL123", "ABCDEFGHIJKL000000000000000000000123"},
      {"Res_10k", "Res_00000000000010k00000000000000000"},
      {"", "000000000000000000000000000000000000"},
      // A leading run of 28 or more stays whole and nothing after it is taken.
      {"ABCDEFGHIJKLMNOPQRSTUVWXYZab9", "ABCDEFGHIJKLMNOPQRSTUVWXYZab"},
      // A name starting with neither letter nor digit takes the digit-first fields.
      {"_1", "000000000_00000000000000001000000000"},
  };
  for (const IndexCase& c : cases) EXPECT_EQ(MakeNameIndex(c.name), c.key) << c.name;
}

TEST(NameIndexTest, NumbersSortByValue) {
  std::vector<std::string> names = {"LM1458", "LM741", "LM358"};
  std::sort(names.begin(), names.end(),
            [](const std::string& a, const std::string& b) { return MakeNameIndex(a) < MakeNameIndex(b); });
  EXPECT_EQ(names, (std::vector<std::string>{"LM358", "LM741", "LM1458"}));
}

TEST(NameIndexTest, RepeatTextOfNoneOrNegativeIsEmpty) {
  EXPECT_EQ(RepeatText("0", 0), "");
  EXPECT_EQ(RepeatText("0", -3), "");
  EXPECT_EQ(RepeatText("ab", 3), "ababab");
}

}  // namespace
