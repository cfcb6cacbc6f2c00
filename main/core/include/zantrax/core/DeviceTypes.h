#pragma once
// The main program's device type codes by their keywords, as the project text names them
// ("(prop type \"RESISTOR\")").
#include <span>
#include <string_view>

namespace zantrax {

struct DeviceTypeRow {
  std::string_view keyword;
  int code;
};

std::span<const DeviceTypeRow> DeviceTypeTable();
// The code of an upper-case keyword; -1 when the table has none.
int DeviceTypeFromName(std::string_view keyword);
// The keyword of a code; empty when the code has none.
std::string_view DeviceKeywordOfType(int code);

}  // namespace zantrax
