/*
 * Turns device type codes into text and back through one compile-time table, with plain digits as
 * the fallback for codes that the factory accepts but the table doesn't name.
 */
#include "skemora/DeviceTypes.h"

#include <algorithm>
#include <charconv>

#include "common/DeviceTypes.h"
#include "skemora/BehaviorFactory.h"

namespace skemora {

namespace {

constexpr auto kTable = common::DeviceTypeRows<DeviceTypeName>();

}  // namespace

std::span<const DeviceTypeName> DeviceTypeTable() { return kTable; }

int DeviceTypeOfName(std::string_view name) { return common::DeviceTypeCodeIn(kTable, name); }

std::string NameOfDeviceType(int code) {
  return std::string(common::DeviceTypeNameIn(kTable, code));
}

int DeviceTypeOfText(std::string_view text) {
  const int named = DeviceTypeOfName(text);
  if (named >= 0) return named;
  // Only plain decimal digits: no sign, blank or leading "+".
  if (text.empty() ||
      !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return -1;
  int code = -1;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), code);
  // Overflow ends here too: 99999999999 does not fit an int and gives -1.
  if (error != std::errc() || end != text.data() + text.size()) return -1;
  return FactoryAcceptsDeviceType(code) ? code : -1;
}

std::string DeviceTypeText(int code) {
  std::string name = NameOfDeviceType(code);
  // For codes of 0 or more, DeviceTypeOfText can read these digits back.
  if (name.empty() && FactoryAcceptsDeviceType(code)) return std::to_string(code);
  return name;
}

}  // namespace skemora
