#include "skemora/ModelParamTables.h"

#include "platform/Text.h"

namespace skemora {

namespace {

constexpr IFparm kResistorRows[] = {
    {"rsh", 103, 0x403004, "Sheet resistance"},
    {"narrow", 105, 0x1003004, "Narrowing of resistor"},
    {"tc1", 101, 0x403004, "First order temp. coefficient"},
    {"tc2", 102, 0x803004, "Second order temp. coefficient"},
    {"defw", 104, 0x203004, "Default device width"},
    {"tnom", 107, 0x2203004, "Parameter measurement temperature"},
    {"r", 106, 0x2001, "Device is a resistor model"},
    {"res", 108, 0x403004, "Resistance for monte-carlo"},
};
constexpr ParamUnitEntry kResistorUnits[] = {
    {"Ohm/m^2", "", ""},
    {"meter", "0.0", ""},
    {"Ohm/deg C", "0.0", ""},
    {"Ohm/deg C", "0.0", ""},
    {"meter", "1e-6", ""},
    {"deg C", "27", ""},
    {"", "", ""},
    {"1", "--", ""},
};

constexpr IFparm kCapacitorRows[] = {
    {"cj", 101, 0x43004, "Bottom Capacitance per area"},
    {"cjsw", 102, 0x43004, "Sidewall capacitance per meter"},
    {"defw", 103, 0x203004, "Default width"},
    {"narrow", 105, 0x43004, "width correction factor"},
    {"cap", 106, 0x63004, "capacitance multiplier for monte carlo"},
};
constexpr ParamUnitEntry kCapacitorUnits[] = {
    {"Farad", "", ""}, {"Farad", "", ""}, {"m", "1e-6", ""}, {"", "0.0", ""}, {"--", "1", ""},
};

constexpr IFparm kInductorRows[] = {
    {"ind", 207, 0x63004, "inductance multiplier (value for tolerance)"},
};
constexpr ParamUnitEntry kInductorUnits[] = {{"Henry", "", ""}};

constexpr ModelParamTable kTables[] = {
    {"R", "Simple linear resistor model", kResistorRows, kResistorUnits},
    {"C", "Fixed capacitor model", kCapacitorRows, kCapacitorUnits},
    {"L", "Fixed Inductor model", kInductorRows, kInductorUnits},
};

static_assert(std::size(kResistorRows) == std::size(kResistorUnits));
static_assert(std::size(kCapacitorRows) == std::size(kCapacitorUnits));
static_assert(std::size(kInductorRows) == std::size(kInductorUnits));

}  // namespace

const ModelParamTable* FindBuiltInModelTable(std::string_view deviceName) {
  for (const ModelParamTable& table : kTables)
    if (platform::IEquals(table.name, deviceName)) return &table;
  return nullptr;
}

}  // namespace skemora
