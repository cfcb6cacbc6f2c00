// The library editor's digital device kinds beside the control's device table: which classes
// the two share and where their pin counts part. Names and titles may differ.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>

#include "skemora/DigitalDeviceKinds.h"
#include "skemora/DigitalDeviceTable.h"
#include "skemora/LogicModels.h"

namespace skemora {
namespace {

TEST(DeviceKindsBesideTheDeviceTable, EveryControlClassButTwoIsAKindWithItsPinCountButForNine) {
  RegisterLogicModels();
  DigitalKindLookups kinds;
  RegisterDigitalKinds(kinds);
  std::set<int> controlOnly, otherCounts;
  int entries = 0;
  for (int id = 0; id <= INT16_MAX; ++id) {
    const DigitalDeviceEntry* entry = DeviceTableLookup(id);
    if (!entry) continue;
    ++entries;
    const DigitalDeviceKind* kind = FindDigitalKind(kinds, static_cast<std::uint16_t>(id));
    if (!kind)
      controlOnly.insert(id);
    else if (kind->pinCount != entry->GetPinCount())
      otherCounts.insert(id);
  }
  EXPECT_EQ(entries, DeviceTableSize());
  // The control's 74377 entry (class 134) and its five-input NOR have no kind.
  EXPECT_EQ(controlOnly, (std::set<int>{134, 139}));
  EXPECT_EQ(otherCounts, (std::set<int>{2, 23, 26, 28, 32, 36, 48, 115, 162}));
}

}  // namespace
}  // namespace skemora
