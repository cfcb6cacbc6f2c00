#pragma once
// The component menus of the parts panel's Function page as data: the designed Passive and
// Virtual Components menus, the resistor value lists, the multiplier lists, the capacitor
// families and the fixed parts of the Virtual menu with how each is placed. The panel builds
// its menus from these rows (SelectParts2.h); tests walk them against the menus built.
//
//   ResistorValueLists()[0]  -> {"1%", 93 values, "10" ... "97.6"}
//   CapacitorMultipliers()[6] -> {"x 1uF", -6}
#include <span>
#include <string>
#include <string_view>

class QAction;
class QMenu;

namespace platform::db {
class Database;
}

namespace zantrax {

// The part a menu entry (or a family's sub-menu) places, kept on its action for
// OfferStoredParts.
void NamePart(QAction* entry, const std::string& part);
// Each entry of the menu, at any depth, whose named part the open database lacks is disabled
// with a tip saying so; the others are enabled. With the database closed nothing changes.
void OfferStoredParts(QMenu* menu, platform::db::Database& db);

// A multiplier entry: its caption and the power of ten it stands for (its tag).
struct Multiplier {
  const char* caption;
  int tag;
};
std::span<const Multiplier> ResistorMultipliers();   // "x 1" 0 ... "x 1M" 6
std::span<const Multiplier> InductorMultipliers();   // "x 1pH" -12 ... "x 10MH" 7
std::span<const Multiplier> CapacitorMultipliers();  // "x 1pF" -12 ... "x 10GF" 10

// The value entries of one tolerance of "Actual Resistors", in menu order, kept as they stand
// (the 1% list holds 39.8 between 68.1 and 71.5). "Ideal Resistors" lists the 1% values.
struct ResistorValueList {
  const char* tolerance;  // "1%"
  std::span<const char* const> values;
};
std::span<const ResistorValueList> ResistorValueLists();

// The digit entries "1" to "9" of each capacitor polarity and of "Ideal Inductor".
std::span<const char* const> DigitEntries();

// A capacitor family of "Capacitors", in menu order. The ideal family places by name with the
// value; the others choose "Capacitor_" + kind (+ "_pol") and preset "c".
struct CapacitorFamily {
  const char* caption;            // "Ceramic Capacitor"
  const char* kind;               // "ceramic"; null for the ideal family
  const char* polarizedEntry;     // "CapCeramicPol"
  const char* nonPolarizedEntry;  // "CapCeramicNP"
  // With the database closed the non-polarized entry does nothing and says nothing.
  bool nonPolarizedSilentWhenClosed;
};
std::span<const CapacitorFamily> CapacitorFamilies();
// The part a capacitor family's entry chooses: "Capacitor_ceramic_pol", "Capacitor",
// "Capacitor polarized".
std::string CapacitorPartName(const CapacitorFamily& family, bool polarized);

// How a fixed entry of the Virtual Components menu places its part.
enum class VirtualHow {
  MainWindow,  // the main window's own place command of that handler name
  Direct,      // SelectCircuit, the control's ChoosePartByName, then the preset
  ByName,      // the active schematic document's ChoosePartByName, then the preset
};
struct VirtualPart {
  const char* caption;  // "Voltage Probe marker"
  const char* handler;  // "VoltageProbeClick"
  VirtualHow how;
  const char* command;  // the main window's handler, for VirtualHow::MainWindow
  const char* part;     // "Voltage Probe"
  // PresetParamValue(part, presetParam, presetValue) after choosing; null: none.
  const char* presetParam;
  const char* presetValue;
};
std::span<const VirtualPart> VirtualParts();
const VirtualPart* FindVirtualPart(std::string_view handler);

// A sub-menu of the Virtual Components menu: its caption, its "Set Filter..." entry and its
// fixed entries by handler ("-" a separator).
struct VirtualGroup {
  const char* caption;
  const char* searchEntry;
  std::span<const char* const> handlers;
};
std::span<const VirtualGroup> VirtualGroups();
// The fixed entries on the Virtual menu's top level, after its "Set Filter...".
std::span<const char* const> VirtualTopEntries();
// The voltages of "Bipolar" ("±12vdc") and "Mono-polarity" ("12vdc").
std::span<const int> PowerSupplyVoltages();

// A category below "Passive" or "Virtual" whose name gives its ID to a designed "Set
// Filter..." entry, or is skipped (entry null).
struct CategoryEntry {
  const char* category;  // compared ignoring case
  const char* entry;     // "SearchResistor"; null: the category is left out
};
std::span<const CategoryEntry> PassiveCategoryEntries();
std::span<const CategoryEntry> VirtualCategoryEntries();

// The Define Passive Part entries: what each sets on the form and which part follows from the
// text of its combo box (the first rule that holds; case counts).
struct PassivePartRule {
  bool equals;  // the text equals (else: contains) the rule's text
  const char* text;
  const char* part;
};
struct UserDefinedPart {
  const char* handler;   // "UserDefinedCapClick"
  const char* kindPath;  // "passive:capacitor"
  const char* description;
  const char* comboBox;  // "ComboBoxCapacitor"
  const char* behavior;  // the model restored by name
  bool setsCreateMode;
  // The part is placed only when the form reports that it created one.
  bool placesOnlyCreated;
  std::span<const PassivePartRule> rules;
};
std::span<const UserDefinedPart> UserDefinedParts();
const UserDefinedPart* FindUserDefinedPart(std::string_view handler);
// The part the rules give for the combo box text; empty when none holds.
std::string PassivePartName(const UserDefinedPart& entry, std::string_view comboText);

// The caption without a leading "&".
std::string StripHotkeyMark(std::string_view caption);
// Whether one of the menu's direct entries has exactly that caption.
bool MenuHasCaption(const QMenu* menu, std::string_view caption);

}  // namespace zantrax
