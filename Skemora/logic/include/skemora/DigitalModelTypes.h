#pragma once
// The digital model type registry: the built-in digital model types by name and by 16-bit
// type id, and the model class each id belongs to. The model dialog shows a model's type and
// makes a model of its class from it, the digital subcircuit reader looks instance types up by
// name, the text writers name a model's type from its id and the EDIF instance element names
// its cell reference so.
//
// The table is constant and entered into both maps when the module starts, so look-ups answer
// before any parts database is open. Names are exact (letter case counts). Two ids are shared:
// 1 by "BusIn" and "BusOut", 134 by "Octal Flip Flop 74377" and "Hex Flip Flop 74378"; both
// names of a pair find the id, the id finds the name entered last ("BusOut", "Hex Flip Flop
// 74378").
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace skemora {

struct DigitalModelTypeEntry {
  const char* name;
  std::uint16_t id;
};

// Model class kinds of a type id.
inline constexpr int kDigitalKindPlain = 4;    // CDigitalModel
inline constexpr int kDigitalKindDevice = 5;   // TDevModel
inline constexpr int kDigitalKindClocked = 6;  // TDynDevModel

// The built-in types in registration order.
std::span<const DigitalModelTypeEntry> DigitalModelTypeTable();

// Enters every entry of the table into both maps again; an entry already there is replaced.
// Run after a parts database was opened under a new path.
void RegisterDigitalModelTypes();
// The id registered under the name, -1 for an unknown name.
int DigitalModelTypeId(std::string_view name);
// The name registered under the id, "" for an unknown id.
std::string DigitalModelTypeName(int id);
// The class kind of an id: 6 clocked, 4 plain, 5 for every other id (-1 and ids above 137 too).
int DigitalModelClassOfType(int id);
// The class kind of the id the name finds (5 for an unknown name).
int DigitalModelClassOfTypeName(std::string_view name);

}  // namespace skemora
