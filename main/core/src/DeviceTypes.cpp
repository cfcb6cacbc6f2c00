#include "zantrax/core/DeviceTypes.h"

#include <array>

#include "common/DeviceTypes.h"

namespace zantrax {

namespace {

// Project texts name no two-port, transient recorder, digital instrument or probe.
constexpr auto kRows = common::DeviceTypeRows<DeviceTypeRow>(
    std::array{59, 83, 85, 86, 87, 88, 89, 90, 91, 92, 93, 94, 95, 96, 98});

}  // namespace

std::span<const DeviceTypeRow> DeviceTypeTable() { return kRows; }

int DeviceTypeFromName(std::string_view keyword) {
  return common::DeviceTypeCodeIn(kRows, keyword);
}

std::string_view DeviceKeywordOfType(int code) { return common::DeviceTypeNameIn(kRows, code); }

}  // namespace zantrax
