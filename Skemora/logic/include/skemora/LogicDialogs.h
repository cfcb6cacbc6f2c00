#pragma once
// The dialogs the logic models open, behind one interface: the control installs its Qt forms
// (skemora_logic_ui) when its library loads; tests script a double. None installed: the
// operations that need one do nothing.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "skemora/TBus.h"

namespace skemora {

class CDigitalModel;
class CPart;
class TROM;
class TModelPin;
class TPLDevice;

inline constexpr int kPulseWidthDialog = 3085;
inline constexpr int kInputPortDialog = 640;
inline constexpr int kOutputPortDialog = 3049;
inline constexpr int kHexPortDialog = 3122;
inline constexpr int kKeypadDialog = 3173;
inline constexpr int kClockDialog = 3051;
inline constexpr int kRomPropertiesDialog = 3099;
inline constexpr int kPldPropertiesDialog = 3050;
inline constexpr int kPinPropertiesDialog = 3045;
inline constexpr int kModelPinPropertiesDialog = 3059;
inline constexpr int kSubcircuitPropertiesDialog = 642;
inline constexpr int kModelNameDialog = 3066;
// A pulse width the monostable's and the clock's forms refuse.
inline constexpr std::string_view kIllegalPulseWidth = "Illegal value for pulse width.";

// The port forms' fields as their callers fill and read them. Radio groups: assert 0 "Assert
// High", 1 "Assert Low"; format 0 "Decimal", 1 "Hexadecimal"; -1 none chosen.
struct InputPortForm {
  std::string name;
  unsigned bits = 0;
  std::string value;
  int assertLevel = -1;
  bool subcircuitPort = false;
  int format = -1;
  bool useFullPicture = false;
  // Shows "Use Full Picture"; hidden otherwise.
  bool offerFullPicture = false;
};
struct OutputPortForm {
  int assertLevel = -1;
  std::string name;
  bool fullPicture = false;  // hidden and disabled; carries nothing
  bool subcircuitPort = false;
  int format = -1;
};
// The hexadecimal value form of the toggle and the DIP switch, and the keypad's form (its
// hold time is hidden and neither filled nor read).
struct HexPortForm {
  std::string name;
  bool subcircuitPort = false;
  std::string value;
};
struct KeypadForm {
  std::string holdTime;
  std::string name;
  std::string value;
  bool subcircuitPort = false;
};

// "Clock Properties": the clock's name and its two times as typed; the subcircuit-port box
// only where the part's form offers it.
struct ClockForm {
  std::string name;
  std::string period;
  std::string pulseWidth;
  bool subcircuitPort = false;
  bool offerSubcircuitPort = true;
};

// "ROM properties": the texts of the model's fields, the lists of the parts database, and the
// copy of the ROM the data-file buttons load and parse into (the caller's, not the form's).
struct RomPropertiesForm {
  TROM* model = nullptr;
  std::string refName;
  std::string modelName;
  std::string description;
  std::string category;
  std::string manufacturer;
  std::string edifName;
  std::string libraryName;
  // Shown under "File Name:".
  std::string fileName;
  std::vector<std::string> categories;
  std::vector<std::string> manufacturers;
  // The folder a relative data file is found in (the circuit's).
  std::string circuitFolder;
};

// "PLD properties": the part's and its model's texts, the lists of the parts database, and the
// copy of the part (with its model) the data-file buttons compile into (the caller's). The
// format is pldType, 0 to 3; -1 none chosen.
struct PldPropertiesForm {
  TPLDevice* part = nullptr;
  std::string refName;
  std::string title;
  std::string symbolName;
  std::string modelName;
  std::string description;
  std::string category;
  std::string manufacturer;
  std::string technology;
  std::string edifName;
  // Shown under "File Name:".
  std::string fileName;
  int format = -1;
  std::vector<std::string> categories;
  std::vector<std::string> manufacturers;
  // The folder a relative data file is found in (the circuit's).
  std::string circuitFolder;
};

// "Set Subcircuit Properties": the part (null when no circuit is loaded into the subcircuit),
// the name shown beside "Part Name:", the model's title, circuit file and subcircuit text, the
// text as it was when the dialog opened, whether the circuit is itself open for probing (then
// "Expand To Edit" is off), and the request that closed the dialog with OK.
struct SubcircuitPropertiesForm {
  CPart* part = nullptr;
  std::string partName;
  std::string title;
  std::string fileName;
  std::string text;
  std::string openingText;
  bool subcircuitDocument = false;
  bool editRequested = false;
  bool probeRequested = false;
};
inline constexpr const char* kLoadCircuitIntoSubcircuit =
    "Load a circuit into the subcircuit before editing it.";
inline constexpr const char* kNoSubcircuitFile =
    "There is no file associated with this subcircuit.  It can't be opened.";
inline constexpr const char* kSubcircuitTextEdited =
    "The subcircuit text has changed.  Please OK the changes, then reenter this dialog box and "
    "try again.";
inline constexpr const char* kDialogClosesFirst =
    "This operation will first close this dialog.\nDo you still wish to proceed?";
// True when the texts differ once every bare line feed of both is carriage return and line
// feed; letter case counts (an instance renamed "u1" to "U1" is a change).
bool SubcircuitTextDiffers(const std::string& before, const std::string& after);

class LogicDialogs {
 public:
  virtual ~LogicDialogs() = default;
  // Dialog 3085 "Edit Triggering Parameters" with the pulse width's text: the edited text on
  // OK, none on Cancel.
  virtual std::optional<std::string> EditPulseWidth(const std::string& text) = 0;
  // The port forms, modal on the filled fields: true on OK with the edited fields, false on
  // Cancel. Without the Qt forms every one is cancelled.
  // 640 "Input port properties".
  virtual bool EditInputPort(InputPortForm& /*form*/) { return false; }
  // 3049 "Output port properties".
  virtual bool EditOutputPort(OutputPortForm& /*form*/) { return false; }
  // 3122 "Input port properties", the value in hexadecimal.
  virtual bool EditHexPort(HexPortForm& /*form*/) { return false; }
  // 3173 "Keypad with hold".
  virtual bool EditKeypad(KeypadForm& /*form*/) { return false; }
  // 3051 "Clock Properties".
  virtual bool EditClock(ClockForm& /*form*/) { return false; }
  // 3099 "ROM properties": true on OK with the edited fields and model.
  virtual bool EditRomProperties(RomPropertiesForm& /*form*/) { return false; }
  // 3050 "PLD properties": true on OK with the edited fields and part copy.
  virtual bool EditPldProperties(PldPropertiesForm& /*form*/) { return false; }
  // 642 "Set Subcircuit Properties": true on OK with the edited fields and the request.
  virtual bool EditSubcircuitProperties(SubcircuitPropertiesForm& /*form*/) { return false; }
  // 3066 "Model Name" with the text under "Model Name (for database storage)": the edited
  // text on OK, none on Cancel.
  virtual std::optional<std::string> AskModelName(const std::string& /*text*/) {
    return std::nullopt;
  }
  // The pin forms 3045 "Edit Pin Properties" and 3059 "Edit Model Pin Properties" on the
  // model: true on OK with its pins edited. Without them the buttons that open them are off.
  virtual bool HasPinDialogs() const { return false; }
  virtual bool EditModelPins(int /*dialog*/, CDigitalModel& /*model*/) { return false; }
  // "Bus Connections" on a bus's group texts and distribution switch: the edited form on OK,
  // none on Cancel (and where no form is installed).
  virtual std::optional<BusConnectionsForm> EditBusConnections(const BusConnectionsForm&) {
    return std::nullopt;
  }
  // The pin forms of a device's own properties form, each on what the caller copied and takes
  // back on OK (true): "Edit Model Pin Properties" (3059) on a copy of the pin list, "Edit Pin
  // Properties" (3045) and "Edit Pin Initial Conditions" (3055) on a copy of the model.
  virtual bool EditModelPins(std::vector<TModelPin*>& /*pins*/) { return false; }
  virtual bool EditPinDelays(CDigitalModel& /*copy*/) { return false; }
  virtual bool EditPinInitialConditions(CDigitalModel& /*copy*/) { return false; }
};

LogicDialogs* GetLogicDialogs();
// Returns the previous one.
LogicDialogs* SetLogicDialogs(LogicDialogs* dialogs);

}  // namespace skemora
