#pragma once
// The library editor's built-in digital device kinds: each kind's name, its one-line
// description, its pins by name in pin-number order and its digital class (the number a stored
// digital model keeps in SimModels [digital Class]). The records are static and read-only; the
// library editor registers them once at start-up into its two look-ups.
//
// They stand beside the control's device table (DigitalDeviceTable.h) and are not read from
// it: the kinds are registered in a fixed order, 143 registrations of 142 records (ROM32 is
// registered twice), BusIn and BusOut share class 1 (the class look-up keeps the later one,
// BusOut), and some kinds' names and pin lists differ from the control's titles and pins of
// the same class. SubCkt (14) and PLD (10) have no pins of their own: such a model's pins are
// its own.
//
//   skemora::DigitalKindLookups kinds;
//   skemora::RegisterDigitalKinds(kinds);
//   skemora::FindDigitalKind(kinds, 58)->name;   // "Nand 7400"
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>

namespace skemora {

struct DigitalDeviceKind {
  // Unique among the records.
  std::string_view name;
  // The text the kinds dump writes (one record's begins with a blank).
  std::string_view description;
  int pinCount;
  // pinCount names.
  std::span<const std::string_view> pinNames;
  std::int32_t digitalClass;
};

// The look-ups the library editor's application holds: by exact name, and by the low 16 bits
// of the digital class. They point at the static records.
struct DigitalKindLookups {
  std::unordered_map<std::string, const DigitalDeviceKind*> byName;
  std::unordered_map<std::uint16_t, const DigitalDeviceKind*> byClass;

  void Clear() {
    byName.clear();
    byClass.clear();
  }
};

// The 143 registrations in order (ROM32's record twice).
std::span<const DigitalDeviceKind* const> DigitalKindRegistrations();

// Every registration in order into both look-ups; a later one of a name or class replaces the
// earlier one.
void RegisterDigitalKinds(DigitalKindLookups& lookups);
// The record registered under the class (its low 16 bits), or null.
const DigitalDeviceKind* FindDigitalKind(const DigitalKindLookups& lookups,
                                         std::uint16_t digitalClass);
// The record registered under exactly that name, or null.
const DigitalDeviceKind* FindDigitalKindByName(const DigitalKindLookups& lookups,
                                               std::string_view name);

}  // namespace skemora
