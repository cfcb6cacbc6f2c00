/*
 * Looks things up in parameter tables by scanning from the front, and maps device type codes to
 * model classes.
 */
#include "common/DeviceParams.h"

#include "platform/Text.h"

namespace common {

int CountSettable(ParamTable table) {
  int n = 0;
  for (const DeviceParam& p : table)
    if (p.IsSettable()) ++n;
  return n;
}

// n drops only at settable entries, so unsettable rows use up no position; an n past the last one
// gives -1.
int NthSettable(ParamTable table, int n) {
  if (n < 0) return -1;
  for (std::size_t i = 0; i < table.size(); ++i)
    if (table[i].IsSettable() && n-- == 0) return static_cast<int>(i);
  return -1;
}

int FindKeyword(ParamTable table, std::string_view keyword) {
  for (std::size_t i = 0; i < table.size(); ++i)
    if (platform::IEquals(table[i].keyword, keyword)) return static_cast<int>(i);
  return -1;
}

int ModelClassOfDeviceType(int deviceType) {
  struct Range {
    int first;
    int last;
    int modelClass;
  };
  // Both ends are inclusive and the ranges do not overlap: 62 gives 13, 63 falls through to 0.
  static constexpr Range kRanges[] = {{1, 1, 11},   {28, 28, 3}, {44, 53, 3}, {35, 35, 2},
                                      {36, 36, 7},  {55, 55, 7}, {54, 54, 4}, {57, 57, 10},
                                      {59, 59, 12}, {60, 62, 13}};
  for (const Range& r : kRanges)
    if (deviceType >= r.first && deviceType <= r.last) return r.modelClass;
  return 0;
}

}  // namespace common
