#pragma once
// The digital model factory: a number to a new, empty digital device model of the right class.
//
// CreateDigitalModel takes a digital model class ID (the "[digital Class]" of a simulation
// model record, the "digitalDevClass" of the circuit text): 2 to 165 are built-in, every other
// value gives the plain model. CreatePortModel takes a port part's device class code ("devClass"
// of its "CProp" list), a separate code space: 85 is the clock port there and the 7447 model
// for CreateDigitalModel. Neither rejects a number and neither shows a message.
//
// The model classes are made through a constructor registry by class name, which the control's
// start-up fills (RegisterLogicModels); a row whose class has no constructor gives a plain
// CDigitalModel that reports the row's class name. A model made for a class ID takes the pins
// of the ID's device table row, when there is one. Every model made here is attached to no
// part, and belongs to the caller. The registry is process state: the test main empties it
// before every test.
#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace skemora {

class CBehavior;
class CDigitalModel;

// A new behaviour of a registered class (reference count 0, owned by the caller).
using BehaviorConstructor = CBehavior* (*)();

// Registers the constructor of a behaviour class by its class name ("TAnd", "TSubcktModel",
// "CMacroBehavior"); null removes it. Returns the constructor registered before, so a test can
// put it back. The digital factory takes only constructors whose objects are CDigitalModel.
BehaviorConstructor SetBehaviorConstructor(std::string_view className, BehaviorConstructor make);
// The registered constructor of a class name, or null.
BehaviorConstructor FindBehaviorConstructor(std::string_view className);

struct DigitalIdRange {
  std::int16_t first = 0;
  std::int16_t last = -1;  // an unused slot: first > last
};

// One row of the class table: the class and its immediate base, the class IDs that make it.
struct DigitalClassRow {
  const char* className;
  const char* baseName;
  std::array<DigitalIdRange, 15> ids;
};

// One row of the port table.
struct PortClassRow {
  std::int16_t first;
  std::int16_t last;
  const char* className;
};

inline constexpr int kFirstDigitalClassID = 2;
inline constexpr int kLastDigitalClassID = 165;

// The class table (every ID of 2..165 in exactly one row) and the port table.
std::span<const DigitalClassRow> DigitalClassTable();
std::span<const PortClassRow> PortClassTable();
// The class name a class ID or port code makes ("CDigitalModel" for any value without a row).
const char* DigitalClassNameOf(std::int32_t classID);
const char* PortClassNameOf(std::int32_t devClass);

// A new model of the class ID's row, its classID set to the argument (also outside 2..165), with
// the pins of the ID's device table row.
CDigitalModel* CreateDigitalModel(std::int32_t classID);
// A new port model of the code's row; its classID stays 0.
CDigitalModel* CreatePortModel(std::int32_t devClass);
// A new model of the named class (its registered constructor, else the plain model under that
// name), classID 0, attached to no part.
CDigitalModel* CreateDigitalModelOfClass(const char* className);

}  // namespace skemora
