#pragma once
// Behaviours restored from the parts database by model id or by model name, and the
// database choosers that pick a part or a model. The device and model choosers are reached
// through PartChoosers.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "zantrax/behaviors/behavior.h"

namespace platform::db {
class Database;
}

namespace zantrax {
class CCircuitProject;
class SchematicControl;
}

namespace zantrax::shell {

// The part and model choosers (modal dialogs); each answers the chosen name, or nothing when
// the user cancelled. Unset choosers choose nothing.
struct PartChoosers {
  std::function<std::optional<std::string>(SchematicControl& target)> choosePart;
  std::function<std::optional<std::string>(std::string_view modelKind)> chooseModel;
  // Receivers of a requested symbol text.
  std::function<void(std::string_view symbolText)> paletteSymbol;
  std::function<void(std::string_view symbolText)> deviceDialogSymbol;
};
PartChoosers& Choosers();

// The behaviour of the SimModels row whose "Name" equals the name exactly; none without a
// connection or such a row.
BehaviorHandle RestoreBehaviorByName(platform::db::Database* db, std::string_view name);
// The plain behaviour text of the model of that name restored from the parts database, its
// process model (or subcircuit definition) given to the project's schematics first when there
// is a project; none without a connection, without such a model or for a model whose text the
// program does not write (a primitive device's, which the control restores by name itself).
std::optional<std::string> RestoreModelText(platform::db::Database* db, CCircuitProject* project,
                                            std::string_view name);
// The behaviour of the SimModels row of the id, chosen by the model class of its device type
// and restored by the behaviour's RestoreDB through the data module (DataModule1()); none
// without a connection or a data module over that database, when the restore fails (it says
// why), and with a message for an id without a row or a row of a model class no
// behaviour is made for. Model classes 0, 3 and 13 give the factory's class of the device type
// (CreateBehavior with the row's "Internal Type" and name: a device kind, a parameterised
// macro-model kind; a type the factory has no class for, a source or a meter, a CBehavior of
// the base; a non-linear device, which reads nothing of its own, its SimModels row and pins
// as the base restores them), 2 a CMacroBehavior (its SubCktText row, the header's name as its
// model name, its dependencies scanned, both model flags clear), 10 a CParamSubBehavior. No
// model class is left to the base: only a device type without a class of its own is.
BehaviorHandle RestoreBehaviorDB(platform::db::Database* db, std::int64_t modelId,
                                 bool queryAgain = true);
// Places the part the device browser chose in the active schematic; nothing without a
// connection, an active project or an active schematic form.
void BrowseForPart(platform::db::Database* db);
// The model the chooser picked for the kind (for the active schematic) or for the
// behaviour's kind, its category; empty without a connection, a document or a behaviour.
std::string SelectAlternateModel(platform::db::Database* db, std::string_view modelKind);
std::string SelectModelForBehavior(platform::db::Database* db, const CBehavior* behavior);
// Routes a symbol text the control answered to the palette and the device browser, as each
// asked for it.
void ReturnRequestedSymbol(std::string_view symbolText);
inline bool g_routeSymbolToPalette = false;
inline bool g_routeSymbolToDeviceDialog = false;

inline constexpr const char* kBehaviorNotFound =
    "Behavior not found: Cskemora_testApp::RestoreBehaviorDB";
inline constexpr const char* kInvalidModelInRestore =
    "Invalid model in RestoreBehaviorDB(long modelDbID, BOOL queryAgain)";

}  // namespace zantrax::shell
