#pragma once
// Devices made from simulation models in the library editor: the part for a model with its
// symbol settled with the user (the stored one of the model's name, a new box symbol from the
// pin names dialog, or a chosen one) and its pins matched, the part's optional edit in Edit
// Device, and the frame's and application's commands that run them:
//   32800 "New Device from text file..."  the models of a SPICE text file imported, then a
//                                          part for each, in import order
//   32799 "&New Device based on simulation model..."  a part for a chosen model
//   32811 "New Symbol based on Simulation Model..."   a box symbol for a chosen model
//
//   kettrin::InstallDeviceFromModelCommands(app);   // at the program's start
#include <memory>
#include <string>

class QWidget;

namespace skemora {
class CBehavior;
class CElementInList;
class CPartTemplate;
}  // namespace skemora

namespace kettrin {

class CKettrinApp;

inline constexpr const char* kChooseModelFileFirst =
    "Start by choosing the file that contains the model's contents";
inline constexpr const char* kSetModelDefaultsNext = "Next, set descriptive parameters for the model";
inline constexpr const char* kModelNotInDatabaseFormat = "Model named %s not in database";
inline constexpr const char* kEditModelPropertiesFormat =
    "Would you like to further edit the simulation model properties for %s?";
inline constexpr const char* kEditPartPropertiesFormat = "Would you like to edit the part properties for %s?";
// The missing blank after the first sentence is the program's text.
inline constexpr const char* kUseSymbolOfModelName =
    "Symbol with same name as simulation model exists.Would you like to use it for the new part?";
inline constexpr const char* kCreateNewSymbolFormat = "Would you like to create a new symbol for %s?";
inline constexpr const char* kChooseSymbolForPart = "Would you like to choose a symbol for the new part?";
inline constexpr const char* kPartWithoutSymbol = "Can't create part without a symbol.  Part not created.";
inline constexpr const char* kPartSymbolInvalid = "Symbol is invalid.  Part not created.";
inline constexpr const char* kPartPinsDontMatch =
    "Symbol pins don't match simulation model pins.  Part not created.";
inline constexpr const char* kPartCreatedFormat = "Successfully Created Part %s";

// A counted library object let go by Release.
struct ReleaseElement {
  void operator()(skemora::CElementInList* element) const;
};
using PartHandle = std::unique_ptr<skemora::CPartTemplate, ReleaseElement>;

// The part for the model: the symbol settled by the three questions (the stored symbol of the
// name; a box symbol from "Specify Pin Names for Symbol Creation", stored as new; one chosen in
// the application's symbol chooser), the part made on it with a copy of the model (the caller
// keeps the model), its pins matched in "Match Simulation Model Pins with Symbol Pins" when it
// does not validate, and the model's name, description, category, keywords and manufacturer
// given. "Successfully Created Part %s" and the part, not stored; null after the message of the
// refusal (no symbol, an invalid symbol, pins that do not match).
PartHandle CreatePartForModel(CKettrinApp& app, const std::string& name, const skemora::CBehavior& model);

// Edit Device (its edit mode, the main window its parent) on a copy of the part; after OK the part is replaced by the dialog's edited copy, after
// Cancel it stays as it was. True after OK.
bool EditNewPart(CKettrinApp& app, PartHandle& part);

// The model chooser of 32799 and 32811: "Select Simulation Model" in its picking mode (0) with
// no model preselected; a copy of the chosen model (the caller owns it), null on Cancel.
std::unique_ptr<skemora::CBehavior> ChooseSimModel(CKettrinApp& app);

// 32800: "Open the database first" without a database; the two notes, the file and the
// defaults as 32817 asks them; then for each imported name in order its SimModels row found by
// the name as a bound value ("Model named %s not in database" ends the walk), the model
// restored, its pins built when it has none, its edit offered (the model editor sheet, its
// copy stored over its row after OK), its part made and, after the edit offered, stored as new.
void OnNewDeviceFromTextFile(CKettrinApp& app);
// 32799: a chosen model's part made, its edit offered and stored as new.
void OnNewDeviceFromModel(CKettrinApp& app);
// 32811 (no database check): the chosen model's pins rebuilt, named in the pin names dialog and
// after OK its box symbol stored as new.
void OnNewSymbolFromModel(CKettrinApp& app);

// Registers 32800, 32799 and 32811.
void InstallDeviceFromModelCommands(CKettrinApp& app);

}  // namespace kettrin
