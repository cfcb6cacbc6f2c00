#pragma once
// The device-type table: the name a behaviour block carries for each device type code
// ("(prop DeviceType \"RESISTOR\")"). 71 pairs, one to one; names are upper case and compare
// exactly.
//
// A code the factory makes a behaviour for but the table does not name (the MOSFET variants
// 66 to 73) is written as its decimal number, "72", so that it reads back to the same code;
// DeviceTypeOfText is the look-up of the circuit-text reader and takes both forms.
#include <span>
#include <string>
#include <string_view>

namespace skemora {

struct DeviceTypeName {
  std::string_view name;
  int code;
};

// The pairs in code order.
std::span<const DeviceTypeName> DeviceTypeTable();
// The code of a name, exactly as written; -1 for any other text.
int DeviceTypeOfName(std::string_view name);
// The name of a code; "" for a code without one.
std::string NameOfDeviceType(int code);
// The code of a table name, or of a decimal number naming a code the factory accepts;
// -1 otherwise.
int DeviceTypeOfText(std::string_view text);
// The text a behaviour block carries for a code: its name, else the decimal number of a code
// the factory accepts, else "".
std::string DeviceTypeText(int code);

}  // namespace skemora
