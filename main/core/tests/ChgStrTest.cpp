/*
 * Checks the size bookkeeping of a growing character buffer. The used length counts the final
 * terminator, and a growth takes the needed length plus the current step, after which appending
 * doubles the step.
 */
#include <gtest/gtest.h>

#include "platform/TestSupport.h"
#include "zantrax/core/Chg_str.h"

using namespace zantrax;

TEST(ChangingString, StartsWith100Bytes) {
  CChangingString s;
  EXPECT_EQ(s.GetCapacity(), 100);
  EXPECT_EQ(s.GetUsedLength(), 1);
  EXPECT_EQ(s.GetGrowthStep(), 100);
  EXPECT_STREQ(s.GetBuffer(), "");
}

TEST(ChangingString, GrowsByTheDoublingStep) {
  CChangingString s;
  std::vector<int> capacities{s.GetCapacity()};
  std::string expected;
  for (int i = 0; i < 900; ++i) {
    char c = static_cast<char>('a' + i % 26);
    s.AppendChar(c);
    expected.push_back(c);
    if (s.GetCapacity() != capacities.back()) capacities.push_back(s.GetCapacity());
    if (i == 98) {
      EXPECT_EQ(s.GetUsedLength(), 100);
      EXPECT_EQ(s.GetCapacity(), 100);
    }
  }
  // At 100 used bytes the next needs 101 + 100 = 201, then 202 + 200 = 402, 403 + 400 = 803 and
  // 804 + 800 = 1604.
  EXPECT_EQ(capacities, (std::vector<int>{100, 201, 402, 803, 1604}));
  EXPECT_EQ(s.GetText(), expected);
  EXPECT_EQ(s.GetLength(), 900);
}

TEST(ChangingString, AppendOfALongText) {
  CChangingString s;
  s.Append("ab");
  std::string big(500, 'x');
  s.Append(big);
  EXPECT_EQ(s.GetCapacity(), 502 + 1 + 100);
  EXPECT_EQ(s.GetGrowthStep(), 200);
  EXPECT_EQ(s.GetText(), "ab" + big);
  s.Reset();
  EXPECT_EQ(s.GetText(), "");
  EXPECT_EQ(s.GetCapacity(), 100);
}

TEST(ChangingString, GrowSetsTheStep) {
  CChangingString s;
  s.Append("abc");
  s.Grow(50, 7);  // fits: only the step changes
  EXPECT_EQ(s.GetCapacity(), 100);
  EXPECT_EQ(s.GetGrowthStep(), 7);
  // The capacity still uses the step from the call before, 150 + 7 = 157; the 9 applies to a later
  // growth.
  s.Grow(150, 9);
  EXPECT_EQ(s.GetCapacity(), 157);
  EXPECT_EQ(s.GetText(), "abc");
}

TEST(ChangingString, SetAtStaysInside) {
  CChangingString s;
  s.Append("abc");
  s.SetAt(1, 'X');
  EXPECT_EQ(s.GetText(), "aXc");
  // Records failed checks while it is in scope, so they can be counted instead of failing the
  // test.
  platform::testing::ExpectAssertions expect;
  s.SetAt(99, 'Z');  // would overwrite the final terminator
  s.SetAt(-1, 'Z');
  EXPECT_EQ(expect.count(), 2);
  EXPECT_EQ(s.GetText(), "aXc");
}
