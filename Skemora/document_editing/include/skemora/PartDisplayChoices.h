#pragma once
// What "Part Display Options" edits for one part: seven show choices, each 0 (hidden), 1
// (shown) or 2 (grey: the document default), the fonts of the four label kinds with their
// "Override Defaults" boxes, and whether the fonts go to this part only.
#include <array>

#include "skemora/EditOptions.h"

namespace skemora {

struct PartDisplayChoices {
  enum Show { kUseX, kDeviceNames, kPadNames, kPinNames, kValues, kPartText, kRefNames, kShowCount };
  enum Label { kRefNameFont, kValuesFont, kStaticTextFont, kDeviceNameFont, kLabelCount };
  static constexpr int kDefault = 2;

  std::array<int, kShowCount> show{};
  std::array<OptionsFont, kLabelCount> fonts{};
  std::array<int, kLabelCount> overrides{};
  int thisInstanceOnly = 1;
};

}  // namespace skemora
