// The standard 1% resistor list and the rounding to it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "zantrax/core/StandardValues.h"

namespace zantrax {
namespace {

// Five decades of 96 values fill indices 0 to 479, and 5 * 96 + 8 gives the 488.
TEST(StandardResistorValues, HoldTheE96DecadesAndTheEightValuesAboveThem) {
  const std::vector<std::string> list = StandardResistorValues();
  ASSERT_EQ(list.size(), 488u);
  EXPECT_EQ(list.front(), "10.0");
  EXPECT_EQ(list[95], "97.6");
  EXPECT_EQ(list[96], "100");
  EXPECT_EQ(list[479], "976000");
  EXPECT_EQ(list[480], "1000000");
  EXPECT_EQ(list.back(), "2000000");
  // Compares as numbers, since as texts "100" would sort before "97.6". The strict order also
  // rules out duplicates.
  for (std::size_t i = 1; i < list.size(); ++i)
    EXPECT_LT(std::stod(list[i - 1]), std::stod(list[i])) << list[i];
}

// 0 stays 0, while other values below the list give 10.0 and those above it 2000000. A tie goes
// up: 101 lies midway between 100 and 102 and becomes 102.
TEST(RoundToStandardValue, RoundsToTheNearestListEntry) {
  struct Case {
    double value, expected;
  };
  for (Case c : {Case{0, 0}, Case{100.9, 100}, Case{101, 102}, Case{5, 10.0},
                 Case{3000000, 2000000}, Case{1050000, 1100000}, Case{-3, 10.0},
                 Case{976000, 976000}, Case{2000000, 2000000}, Case{10.1, 10.2},
                 Case{9.5, 10.0}, Case{26775, 26700}, Case{99.0, 100}, Case{1414214, 1500000}})
    EXPECT_DOUBLE_EQ(RoundToStandardValue(c.value), c.expected) << c.value;
  const std::vector<std::string> list = StandardResistorValues();
  // The sweep starts below the first entry and ends above the last, so both ends are covered.
  for (double v = 3.7; v < 4e6; v *= 1.37) {
    const double r = RoundToStandardValue(v);
    EXPECT_TRUE(std::any_of(list.begin(), list.end(),
                            [r](const std::string& e) { return std::stod(e) == r; }))
        << v << " -> " << r;
  }
}

}  // namespace
}  // namespace zantrax
