#pragma once
// Behaviours restored from the parts database by model id or by model name, and the
// database choosers that pick a part or a model. The main program's behaviour classes are
// reached through BehaviorClasses, the device and model choosers through PartChoosers.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace platform::db {
class Database;
}

namespace zantrax {
class SchematicControl;
}

namespace zantrax::shell {

// A behaviour of the main program as the restore made it.
class MainBehavior {
 public:
  enum class Kind { Primitive, Macro, ParamSub };
  virtual ~MainBehavior() = default;
  Kind m_kind = Kind::Primitive;
  int m_deviceType = 0;
  std::string m_name;
  std::int64_t m_modelId = 0;
  // The behaviour's model kind, which the model chooser filters by.
  std::string m_modelKind;
};

// How each kind of behaviour is made and restored from the database by its id; the default
// makes a MainBehavior of the kind and restores nothing more.
struct BehaviorClasses {
  // Model classes 0, 3 and 13: the device type's behaviour under the name.
  std::function<std::unique_ptr<MainBehavior>(int deviceType, std::string_view name)> create;
  // Restores the made behaviour from the database by the model id; false when it failed.
  std::function<bool(MainBehavior& behavior, platform::db::Database& db, std::int64_t id)> restore;
};
BehaviorClasses& Behaviors();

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
std::unique_ptr<MainBehavior> RestoreBehaviorByName(platform::db::Database* db,
                                                    std::string_view name);
// The behaviour of the SimModels row of the id; none without a connection, and with a message
// for an id without a row or a row of a model class no behaviour is made for.
std::unique_ptr<MainBehavior> RestoreBehaviorDB(platform::db::Database* db, std::int64_t modelId,
                                                bool queryAgain = true);
// Places the part the device browser chose in the active schematic; nothing without a
// connection, an active project or an active schematic form.
void BrowseForPart(platform::db::Database* db);
// The model the chooser picked for the kind (for the active schematic) or for the
// behaviour's model kind; empty without a connection, a document or a behaviour.
std::string SelectAlternateModel(platform::db::Database* db, std::string_view modelKind);
std::string SelectModelForBehavior(platform::db::Database* db, const MainBehavior* behavior);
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
