/*
 * Checks that DeviceTypeRows drops the stated codes, keeps the rest in order, and that both
 * lookups work on the result.
 */
#include "common/DeviceTypes.h"

#include <gtest/gtest.h>

namespace common {
namespace {

// Filled as Row{name, code}, so the order of the fields matters and their names do not.
struct Row {
  std::string_view keyword;
  int code;
};

TEST(DeviceTypes, RowsLeaveOutTheStatedCodesAndKeepTheOthersInOrder) {
  // The codes left out are the first, one from the middle and the last.
  constexpr auto rows = DeviceTypeRows<Row>(std::array{2, 59, 98});
  ASSERT_EQ(rows.size(), std::size(kDeviceTypePairs) - 3);
  EXPECT_EQ(rows.front().keyword, "GROUND");
  EXPECT_EQ(rows.back().keyword, "DIGITAL_PORT");
  std::size_t i = 0;
  for (const DeviceTypePair& pair : kDeviceTypePairs) {
    if (pair.code == 2 || pair.code == 59 || pair.code == 98) continue;
    EXPECT_EQ(rows[i].keyword, pair.name);
    EXPECT_EQ(rows[i].code, pair.code);
    // Advances for kept pairs only, so i stays the index into the shortened table.
    ++i;
  }
  EXPECT_EQ(DeviceTypeCodeIn(rows, "TWOPORT"), -1);
  EXPECT_EQ(DeviceTypeCodeIn(rows, "FUSE"), 81);
  EXPECT_EQ(DeviceTypeNameIn(rows, 98), "");
  EXPECT_EQ(DeviceTypeNameIn(rows, 81), "FUSE");
  EXPECT_EQ(DeviceTypeNameIn(kDeviceTypePairs, 59), "TWOPORT");
}

}  // namespace
}  // namespace common
