/*
 * Holds the constant tables from which the Passive and Virtual menus are built, with small lookups
 * over them. Menu building walks the tables through the spans returned here, and the tables refer
 * to each other by text: handler names tie the menu groups to the part rows, and entry names tie
 * database categories to the "Set Filter..." entries. A name changed in one table therefore has to
 * change wherever it is repeated. The other functions derive a part name from a choice, or trim
 * and compare captions. The tables are constant, so the calls need no particular order.
 */
#include "zantrax/partspanel/ComponentMenus.h"

#include <QAction>
#include <QMenu>
#include <array>

namespace zantrax {

namespace {

// The tag is the power of ten that the caption names: "x 10K" is 10 x 10^3, hence 4. It becomes
// the action's data. A tag of 0 does not get "x 1" disabled as an untagged filter, because that
// pass looks only at entries with the "Set Filter..." caption.
constexpr Multiplier kResistorMultipliers[] = {
    {"x 1", 0}, {"x 10", 1}, {"x 100", 2}, {"x 1K", 3}, {"x 10K", 4}, {"x 100K", 5}, {"x 1M", 6}};

// The unit prefix stays the same for up to three rows while the tag climbs by one on each, so the
// tag follows from number and prefix together: "x .1uH" is 0.1 x 10^-6, giving -7, one above "x
// 10nH" at -8.
constexpr Multiplier kInductorMultipliers[] = {
    {"x 1pH", -12}, {"x 10pH", -11}, {"x .1nH", -10}, {"x 1nH", -9},  {"x 10nH", -8},
    {"x .1uH", -7}, {"x 1uH", -6},   {"x 10uH", -5},  {"x .1mH", -4}, {"x 1mH", -3},
    {"x 10mH", -2}, {"x .1H", -1},   {"x 1H", 0},     {"x 10H", 1},   {"x .1KH", 2},
    {"x 1KH", 3},   {"x 10KH", 4},   {"x .1MH", 5},   {"x 1MH", 6},   {"x 10MH", 7}};

// The same scale as for inductors, carried three steps further to "x 10GF", 10 x 10^9 and so tag
// 10. Under the digit "4", "x 10nF" reads as 4 x 10^-8 F, or 40 nF.
constexpr Multiplier kCapacitorMultipliers[] = {
    {"x 1pF", -12}, {"x 10pF", -11}, {"x .1nF", -10}, {"x 1nF", -9}, {"x 10nF", -8}, {"x .1uF", -7},
    {"x 1uF", -6},  {"x 10uF", -5},  {"x .1mF", -4},  {"x 1mF", -3}, {"x 10mF", -2}, {"x .1F", -1},
    {"x 1F", 0},    {"x 10F", 1},    {"x .1KF", 2},   {"x 1KF", 3},  {"x 10KF", 4},  {"x .1MF", 5},
    {"x 1MF", 6},   {"x 10MF", 7},   {"x .1GF", 8},   {"x 1GF", 9},  {"x 10GF", 10}};

// The lists as the form designs them, out-of-series entries included.
constexpr const char* kOnePercent[] = {
    "10",   "10.2", "10.5", "10.7", "11",   "11.3", "11.5", "11.8", "12.1", "12.4", "12.7", "13",
    "13.3", "13.7", "14",   "14.3", "14.7", "15",   "15.4", "15.8", "16.2", "16.5", "16.9", "17.4",
    "17.8", "18.2", "18.7", "19.1", "19.6", "20",   "20.5", "21",   "21.5", "22.1", "22.6", "23.2",
    "23.7", "24.3", "24.9", "25.5", "26.1", "26.7", "27.4", "28",   "28.7", "29.4", "30.1", "32.4",
    "33.2", "34",   "34.8", "35.7", "36.5", "37.4", "38.3", "39.2", "40.2", "41.2", "43.2", "44.2",
    "45.3", "46.4", "47.5", "48.7", "49.9", "51.1", "52.3", "53.6", "54.9", "56.2", "57.6", "59",
    "60.4", "61.9", "63.4", "64.9", "66.5", "68.1", "39.8", "71.5", "73.2", "75",   "76.8", "78.7",
    "80.6", "82.5", "84.5", "86.6", "88.7", "90.9", "93.1", "95.3", "97.6"};
constexpr const char* kTwoPercent[] = {"10", "11", "12", "13", "15", "16", "18", "20",
                                       "22", "24", "27", "40", "33", "36", "39", "43",
                                       "47", "51", "58", "62", "68", "75", "82", "91"};
constexpr const char* kFivePercent[] = {"10", "11", "12", "13", "15", "16", "18", "20",
                                        "22", "24", "27", "30", "33", "36", "39", "43",
                                        "47", "51", "58", "62", "68", "75", "82", "91"};
constexpr const char* kTenPercent[] = {"10", "12", "15", "18", "22", "27",
                                       "33", "47", "39", "58", "68", "82"};
constexpr const char* kTwentyPercent[] = {"10", "15", "22", "33", "47", "68"};

// Stops the build when a value is dropped or added by accident. Only the counts are checked, not
// the values or their order.
static_assert(std::size(kOnePercent) == 93 && std::size(kTwoPercent) == 24 &&
              std::size(kFivePercent) == 24 && std::size(kTenPercent) == 12 &&
              std::size(kTwentyPercent) == 6);

// The 1% list must stay first: the Ideal Resistors menu takes its values from the front row,
// whatever its tolerance. The lists hold 159 values, and with seven multipliers under each they
// make 1113 entries in Actual Resistors alone.
constexpr ResistorValueList kResistorValueLists[] = {{"1%", kOnePercent},
                                                     {"2%", kTwoPercent},
                                                     {"5%", kFivePercent},
                                                     {"10%", kTenPercent},
                                                     {"20%", kTwentyPercent}};

constexpr const char* kDigits[] = {"1", "2", "3", "4", "5", "6", "7", "8", "9"};

// A null kind marks the ideal family, which gets its own placing handler and part names without a
// suffix. The two "Cap..." names become the object names of the "Polarized" and "Non-polarized"
// sub-menus, in that order.
constexpr CapacitorFamily kCapacitorFamilies[] = {
    {"Ideal Capacitor", nullptr, "CapIdealPol", "CapIdealNP", false},
    {"Simple Real Capacitor", "real", "CapSimplePol", "CapSimpleNP", true},
    {"Tantalum Capacitor", "tantalum", "CapTantalumPol", "CapTantalumNP", false},
    {"Ceramic Capacitor", "ceramic", "CapCeramicPol", "CapCeramicNP", false},
    {"Electrolytic Capacitor", "electrolytic", "CapElectrolyticPol", "CapElectrolyticNP", false},
};

using How = VirtualHow;
// The handler name in the second column is the key: lookups, the menu groups and the action's
// object name all use it, so it must be unique. The part name is not: the probe and the page
// connector both place "Voltage Probe" and differ in the "IsProbe" and "IsConnector" values. In
// the rows given here a second handler name goes with How::MainWindow alone, the others leaving it
// null.
constexpr VirtualPart kVirtualParts[] = {
    {"Ground", "Ground1Click", How::MainWindow, "Ground01Click", "Ground", nullptr, nullptr},
    {"Voltage Probe marker", "VoltageProbeClick", How::Direct, nullptr, "Voltage Probe", "IsProbe",
     "true"},
    {"Marker (for virtual connections)  ", "MarkerClick", How::Direct, nullptr, "Marker", nullptr,
     nullptr},
    {"Page Connector Marker ", "PageConnectorMarkerClick", How::ByName, nullptr, "Voltage Probe",
     "IsConnector", "true"},
    {"Ammeter (Horizontal)", "AmmeterHorizontal1Click", How::MainWindow, "AmmeterHorizontal11Click",
     "Ammeter", nullptr, nullptr},
    {"Ammeter (Vertical)", "AmmeterVertical1Click", How::MainWindow, "AmmeterVertical11Click",
     "Ammeter2", nullptr, nullptr},
    {"Voltmeter (Horizontal)", "VoltmeterHorizontal1Click", How::MainWindow,
     "VoltmeterHorizontal21Click", "Voltmeter", nullptr, nullptr},
    {"Voltmeter (Vertical)", "VoltmeterVertical1Click", How::MainWindow, "VoltmeterVertical21Click",
     "Voltmeter2", nullptr, nullptr},
    {"Oscilloscope", "OscilloscopeClick", How::Direct, nullptr, "Oscilloscope", nullptr, nullptr},
    {"Ideal Current Source", "IdealCurrentSource1Click", How::MainWindow, "CurrentSourceI1Click",
     "Current_Source", nullptr, nullptr},
    {"Current Controlled Current Source", "CurrentControlledCurrentSource1Click", How::MainWindow,
     "CCCSF1Click", "CCCS", nullptr, nullptr},
    {"Non-linear Dependent Current Source", "NonlinearDependentCurrentSource1Click", How::Direct,
     nullptr, "arbitrary_current_source", nullptr, nullptr},
    {"Voltage Controlled Current Source", "VoltageControlledCurrentSource1Click", How::MainWindow,
     "VCCSG1Click", "VCCS", nullptr, nullptr},
    {"Battery", "Battery1Click", How::Direct, nullptr, "Battery", nullptr, nullptr},
    {"Ideal Voltage Source", "IdealVoltageSource1Click", How::MainWindow, "VoltageSourceV1Click",
     "Voltage_Source", nullptr, nullptr},
    {"Current Controlled Voltage Source", "CurrentControlledVoltageSource1Click", How::MainWindow,
     "CCVSH1Click", "CCVS", nullptr, nullptr},
    {"Non-linear Dependent Voltage Source", "NonlinearDependentVoltageSource1Click", How::Direct,
     nullptr, "arbitrary_voltage_source", nullptr, nullptr},
    {"Voltage Controlled Voltage Source", "VoltageControlledVoltageSource1Click", How::MainWindow,
     "VCVSE1Click", "VCVS", nullptr, nullptr},
    {"Current Controlled Switch (4 pin)", "CurrentControlledSwitch1Click", How::Direct, nullptr,
     "CCSwitch", nullptr, nullptr},
    {"Voltage Controlled Switch (4 pin)", "VoltageControlledSwitch1Click", How::Direct, nullptr,
     "VCSwitch", nullptr, nullptr},
    {"Discrete Time Transfer  ", "DiscreteTimeTransfer1Click", How::ByName, nullptr,
     "Discrete Xfer Fn", nullptr, nullptr},
    {"Continuous Time Transfer ", "ContinuousTimeTransfer1Click", How::ByName, nullptr,
     "Continuous Xfer Fn", nullptr, nullptr},
    {"Piecewise Linear  ", "PiecewiseLinear1Click", How::ByName, nullptr, "piecewise linear map",
     nullptr, nullptr},
};
static_assert(std::size(kVirtualParts) == 23);

// These stand directly in the Virtual menu, above the groups. Together with the group lists they
// name each of the 23 part rows once, so a new part shows up only when its handler is added to one
// of these lists too.
constexpr const char* kVirtualTop[] = {"Ground1Click", "VoltageProbeClick", "MarkerClick",
                                       "PageConnectorMarkerClick"};
// A "-" becomes a separator instead of a part. The leading one divides the group's "Set Filter..."
// entry from the ammeters.
constexpr const char* kInstruments[] = {"-", "AmmeterHorizontal1Click",   "AmmeterVertical1Click",
                                        "-", "VoltmeterHorizontal1Click", "VoltmeterVertical1Click",
                                        "-", "OscilloscopeClick"};
constexpr const char* kCurrentSources[] = {
    "IdealCurrentSource1Click", "CurrentControlledCurrentSource1Click",
    "NonlinearDependentCurrentSource1Click", "VoltageControlledCurrentSource1Click"};
constexpr const char* kVoltageSources[] = {
    "Battery1Click", "IdealVoltageSource1Click", "CurrentControlledVoltageSource1Click",
    "NonlinearDependentVoltageSource1Click", "VoltageControlledVoltageSource1Click"};
constexpr const char* kSwitches[] = {"CurrentControlledSwitch1Click",
                                     "VoltageControlledSwitch1Click"};
constexpr const char* kMiscellaneous[] = {"DiscreteTimeTransfer1Click",
                                          "ContinuousTimeTransfer1Click", "PiecewiseLinear1Click"};
// The second column names the group's "Set Filter..." entry. It starts with the ID 0 and stays
// disabled unless a category mapped to that name supplies a positive one.
constexpr VirtualGroup kVirtualGroups[] = {
    {"Instruments", "SearchInstruments", kInstruments},
    {"Current Sources", "SearchCurrentSources", kCurrentSources},
    {"Voltage Sources", "SearchVoltageSources", kVoltageSources},
    {"Switches", "SearchSwitches", kSwitches},
    {"Miscellaneous", "SearchMiscellaneous", kMiscellaneous},
};

constexpr int kVoltages[] = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 12, 15, 18,
                             20, 22, 24, 25, 30, 40, 50, 60, 70, 80, 90, 100};

// A category listed here is not added to the menu as an entry of its own. With an entry name it
// passes its ID to that filter, and with null, as for "Fuse", it is just left out. Both inductor
// spellings feed one filter, so if both categories exist the later one sets the ID.
constexpr CategoryEntry kPassiveCategories[] = {{"Resistor", "SearchResistor"},
                                                {"Inductor", "SearchInductor"},
                                                {"Inductors", "SearchInductor"},
                                                {"Capacitor", "SearchCapacitor"},
                                                {"Fuse", nullptr},
                                                {"Potentiometer", nullptr}};
// Unlike in the passive table, null is not allowed here: the menu builder looks up the name
// without testing it. Each name must also match a group's filter entry.
constexpr CategoryEntry kVirtualCategories[] = {{"Current Source", "SearchCurrentSources"},
                                                {"Instruments", "SearchInstruments"},
                                                {"Voltage Source", "SearchVoltageSources"},
                                                {"Switch", "SearchSwitches"},
                                                {"Miscellaneous", "SearchMiscellaneous"}};

// The first rule that holds wins, so order matters. These rules look for the text anywhere in the
// choice: one containing both "Real" and "Ceramic" gives "capacitor_real", since "Real" is tried
// earlier.
constexpr PassivePartRule kCapacitorRules[] = {{false, "Pure", "capacitor_generic"},
                                               {false, "Real", "capacitor_real"},
                                               {false, "Ceramic", "capacitor_ceramic"},
                                               {false, "Electrolytic", "capacitor_electrolytic"},
                                               {false, "Tantalum", "capacitor_tantalum"}};
constexpr PassivePartRule kResistorRules[] = {{false, "Pure", "Resistor_generic"},
                                              {false, "Real", "resistor_real"}};
constexpr PassivePartRule kInductorRules[] = {{true, "Pure Inductor", "Inductor"},
                                              {true, "Real Inductor", "inductor_real"}};
constexpr UserDefinedPart kUserDefinedParts[] = {
    {"UserDefinedCapClick", "passive:capacitor", "capacitor real", "ComboBoxCapacitor",
     "capacitor_real", true, true, kCapacitorRules},
    {"UserDefinedResistor1Click", "passive:resistor", "resistor", "ComboBoxResistor",
     "resistor_real", false, false, kResistorRules},
    {"UserDefinedInductor1Click", "passive:inductor", "inductor", "ComboBoxInductor",
     "inductor_real", false, false, kInductorRules},
};

}  // namespace

// The spans view tables that live as long as the program, so callers may keep references to the
// rows. The capacitor menu entries do so, holding their family until they are clicked.
std::span<const Multiplier> ResistorMultipliers() { return kResistorMultipliers; }
std::span<const Multiplier> InductorMultipliers() { return kInductorMultipliers; }
std::span<const Multiplier> CapacitorMultipliers() { return kCapacitorMultipliers; }
std::span<const ResistorValueList> ResistorValueLists() { return kResistorValueLists; }
std::span<const char* const> DigitEntries() { return kDigits; }
std::span<const CapacitorFamily> CapacitorFamilies() { return kCapacitorFamilies; }

// A polarized tantalum gives "Capacitor_tantalum_pol", a non-polarized one "Capacitor_tantalum".
// The menu builder attaches the result to the sub-menu, which is disabled when the open database
// has no part of that name.
std::string CapacitorPartName(const CapacitorFamily& family, bool polarized) {
  if (!family.kind) return polarized ? "Capacitor polarized" : "Capacitor";
  return std::string("Capacitor_") + family.kind + (polarized ? "_pol" : "");
}

std::span<const VirtualPart> VirtualParts() { return kVirtualParts; }

// Matches the whole name, case included, and returns null for an unknown one. The Virtual menu
// builder uses the result unchecked, so handlers in the group lists must have a row.
const VirtualPart* FindVirtualPart(std::string_view handler) {
  for (const VirtualPart& row : kVirtualParts)
    if (handler == row.handler) return &row;
  return nullptr;
}

std::span<const VirtualGroup> VirtualGroups() { return kVirtualGroups; }
std::span<const char* const> VirtualTopEntries() { return kVirtualTop; }
std::span<const int> PowerSupplyVoltages() { return kVoltages; }
std::span<const CategoryEntry> PassiveCategoryEntries() { return kPassiveCategories; }
std::span<const CategoryEntry> VirtualCategoryEntries() { return kVirtualCategories; }
std::span<const UserDefinedPart> UserDefinedParts() { return kUserDefinedParts; }

const UserDefinedPart* FindUserDefinedPart(std::string_view handler) {
  for (const UserDefinedPart& row : kUserDefinedParts)
    if (handler == row.handler) return &row;
  return nullptr;
}

// Returns an empty string when no rule holds, an empty choice included. The comparison minds case,
// so "real" does not satisfy a rule for "Real".
std::string PassivePartName(const UserDefinedPart& entry, std::string_view comboText) {
  for (const PassivePartRule& rule : entry.rules) {
    const bool holds =
        rule.equals ? comboText == rule.text : comboText.find(rule.text) != std::string_view::npos;
    if (holds) return rule.part;
  }
  return {};
}

// Removes one leading mark only: "&Open" becomes "Open", while "Save &As" stays as it is. The
// empty test must come first, as an empty view has no front character.
std::string StripHotkeyMark(std::string_view caption) {
  if (!caption.empty() && caption.front() == '&') caption.remove_prefix(1);
  return std::string(caption);
}

// Looks at the menu's own level only. A sub-menu counts by its title, but its contents are not
// searched. Case, trailing spaces and dots all count.
bool MenuHasCaption(const QMenu* menu, std::string_view caption) {
  if (!menu) return false;
  // The length is passed along because a string view need not end in a zero byte.
  const QString wanted = QString::fromUtf8(caption.data(), static_cast<qsizetype>(caption.size()));
  for (const QAction* action : menu->actions())
    if (!action->isSeparator() && action->text() == wanted) return true;
  return false;
}

}  // namespace zantrax
