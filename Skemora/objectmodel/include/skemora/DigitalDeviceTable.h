#pragma once
// The built-in digital device table: for each built-in device its class ID (the digital model
// factory's, 58 for "Nand 7400"), a short and a long title and its pins in order, each with
// the direction and flags the device model's algorithm expects of it. A new model of a class
// takes these pins (CDigitalModel::CreatePinsForClass); pins read from the parts database or a
// circuit text keep their own directions and flags.
//
// The model libraries give their rows as constexpr DigitalDeviceRow arrays and register them
// when the control starts. The table is process state: RegisterDigitalDevice replaces an entry
// of the same class ID, and the test main empties the table before every test
// (platform/Contexts.h).
//
// A row's pin text lists the pins in order, separated by blanks. A pin is its name, optionally
// followed by "@" and letters: o output (direction 1), b bidirectional (2), i inverted,
// t three-state, c open collector, d dynamic (a clock input). A pin without "@" is a plain
// input (direction 0). "A B Y@oi" is a two-input gate whose output is inverted. A name may hold
// any character but a blank and "@" ("Q1'" is a name).
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace skemora {

struct DigitalDevicePin {
  std::string name;
  // 0 input, 1 output, 2 bidirectional.
  std::int32_t direction = 0;
  bool inverted = false;
  bool triState = false;
  bool openCollector = false;
  bool dynamic = false;
};

struct DigitalDeviceEntry {
  std::int16_t classID = 0;
  std::string shortTitle;
  std::string longTitle;
  std::vector<DigitalDevicePin> pins;

  int GetPinCount() const { return static_cast<int>(pins.size()); }
};

// One row of a model library's table, as written in its source.
struct DigitalDeviceRow {
  std::int16_t classID;
  const char* shortTitle;
  const char* longTitle;
  const char* pins;
};

// The pins of a pin text (above). An unknown flag letter is a programming error: the entry
// keeps the pin and drops the letter, which a table test catches.
std::vector<DigitalDevicePin> ParseDevicePins(std::string_view text);

// Enters the entry under its class ID and its short title, replacing an entry of that ID.
void RegisterDigitalDevice(DigitalDeviceEntry entry);
// Every row, in order.
void RegisterDigitalDevices(std::span<const DigitalDeviceRow> rows);
// The entry of a class ID, or null.
const DigitalDeviceEntry* DeviceTableLookup(std::int32_t classID);
// The entry whose short title is the text (exactly), or null.
const DigitalDeviceEntry* DeviceTableLookupByTitle(std::string_view shortTitle);
int DeviceTableSize();
void ClearDigitalDeviceTable();

}  // namespace skemora
