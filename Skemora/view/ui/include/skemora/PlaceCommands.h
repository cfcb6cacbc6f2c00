#pragma once
// The circuit view's place-part commands as data: each row names its command, its menu text,
// the device names it tries in order (and which tries stay quiet), the step it takes once a
// part came back and whether a subcircuit document opened for probing refuses it. One handler
// per kind serves every row of its table.
#include <span>
#include <string_view>

namespace skemora {

class ControlEvents;
class CPart;

// A dropped or imported digital part told to the host: its digital model first takes the
// document (reset to the run's initial state without queuing wires), so what follows reads the
// model's values; a meter or probe enters its digital signal list (its nodes are not known
// before the wires are rebuilt, so none are sent) and the pure digital views are redrawn at
// time 0; a port reports its present value (ports of device type 108 are announced by the
// logic reset). Nothing for other parts.
void AnnounceDigitalPart(CPart& part, ControlEvents& events);

// Where a row stands: menu 708 (analog and mixed circuits, with its "Digital Parts" popup)
// or menu 707 (digital circuits).
enum class PlaceMenu { Analog, MixedDigital, Digital };

// What a handler does with a part that came back.
enum PlaceStep : unsigned {
  kStepNone = 0,
  kStepRef = 1,    // the default reference root
  kStepTemp = 2,   // the resistor behaviour becomes temperature dependent
  kStepProbe = 4,  // the marker behaviour works as a voltage probe
};

// A device name tried by a command: a literal, or the text of a string-table entry.
struct PlaceName {
  std::string_view name;
  int stringId = 0;  // 0: the literal
  bool quiet = false;
};

struct PlaceCommandRow {
  int command;
  PlaceMenu menu;
  std::string_view menuText;
  std::span<const PlaceName> names;
  unsigned steps;
  bool refusesSubcircuit;
};

// The variant place operations and the part class each builds.
enum class VariantPlace { InputPort, BiDirectPort, OutputPort, Clock, Bus, ProgrammableDevice };

struct VariantCommandRow {
  int command;
  std::string_view menuText;
  std::string_view deviceName;
  VariantPlace operation;
  bool refusesSubcircuit;
};

// A category browse command: "Select Device" opened on one category of the parts database.
struct BrowseCommandRow {
  int command;
  std::string_view menuText;
  std::string_view category;
};

std::span<const PlaceCommandRow> PlaceCommandRows();
std::span<const VariantCommandRow> VariantCommandRows();
std::span<const BrowseCommandRow> BrowseCommandRows();

// The class name of the part a variant operation builds ("TInPort", ..., "TPLDevice").
std::string_view VariantClassName(VariantPlace operation);

// The device names of the string table the commands use (3242 to 3245); empty for another id.
std::string_view PlaceString(int id);

// Command 40546: the part automation named through the pending fields.
inline constexpr int kPlacePendingCommand = 40546;
// Command 40104: Choose Part.
inline constexpr int kChoosePartCommand = 40104;

}  // namespace skemora
