/*
 * Rebuilds a MainBehavior from its row in SimModels and passes requests for parts, models and
 * symbols on to hooks set elsewhere. A restore by name only finds the id and then goes through the
 * restore by id, which reads the row again, creates an object to suit the model class and lets a
 * hook load the rest. The hooks sit in two shared objects, and an empty hook is skipped or ends
 * the request quietly. Work on the database starts only when it is open.
 */
#include "BehaviorRestore.h"

#include <exception>

#include "appClass.h"
#include "platform/Database.h"
#include "platform/DbCondition.h"
#include "platform/Messages.h"
#include "platform/Recordset.h"
#include "platform/Text.h"
#include "zantrax/core/Utilities.h"
#include "zantrax/projects/CircuitWorkspace.h"
#include "zantrax/projects/CktDoc.h"
#include "zantrax/projects/Windows.h"

namespace zantrax::shell {

namespace {

bool Connected(platform::db::Database* db) { return db && db->IsOpen(); }

// The SimModels row matching the condition: its name (trimmed), device type and id.
struct SimModelRow {
  std::string rawName;
  std::string name;
  int deviceType = 0;
  std::int64_t id = 0;
};

// Takes the first row that matches. A database error is caught here and looks to the caller just
// like a row that was not found.
std::optional<SimModelRow> FindSimModel(platform::db::Database& db,
                                        const platform::db::Condition& where) {
  try {
    platform::db::Recordset rs(&db);
    rs.m_filter = where;
    rs.Open(std::nullopt, "SimModels");
    if (rs.IsEOF()) return std::nullopt;
    SimModelRow row;
    // The name is kept twice: untrimmed for the exact comparison in the restore by name, and
    // trimmed for the behavior itself.
    row.rawName = rs.GetText("Name");
    row.name = std::string(platform::Trim(row.rawName));
    row.deviceType = static_cast<int>(rs.GetLong("Internal Type"));
    (void)rs.GetLong("digital Class");
    row.id = rs.GetLong("id");
    return row;
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

}  // namespace

BehaviorClasses& Behaviors() {
  // Created on the first call and shared by all callers, so a hook set through the returned
  // reference is seen by later calls.
  static BehaviorClasses classes;
  return classes;
}

PartChoosers& Choosers() {
  static PartChoosers choosers;
  return choosers;
}

std::unique_ptr<MainBehavior> RestoreBehaviorByName(platform::db::Database* db,
                                                    std::string_view name) {
  if (!Connected(db) || name.empty()) return nullptr;
  // A whole, case-counted match: the comparison in SQL may ignore case, this one does not.
  const std::optional<SimModelRow> row =
      FindSimModel(*db, platform::db::Condition::Eq("Name", std::string(name)));
  if (!row || row->rawName != name) return nullptr;
  return RestoreBehaviorDB(db, row->id, true);
}

std::unique_ptr<MainBehavior> RestoreBehaviorDB(platform::db::Database* db, std::int64_t modelId,
                                                bool queryAgain) {
  if (!Connected(db)) return nullptr;
  std::optional<SimModelRow> row;
  if (queryAgain) row = FindSimModel(*db, platform::db::Condition::Eq("id", modelId));
  // A row whose name is blank after trimming counts as not found, and the user gets the same
  // message.
  if (!row || row->name.empty()) {
    platform::ShowMessage(kBehaviorNotFound, "Error", platform::Buttons::Ok, platform::Icon::Error);
    return nullptr;
  }
  std::unique_ptr<MainBehavior> behavior;
  const int modelClass = ModelClassOfDeviceType(row->deviceType);
  switch (modelClass) {
    case 0:
    case 3:
    case 13:
      // The create hook may return null, which is why the kind is set under a test and the
      // function gives up after the switch.
      behavior = Behaviors().create ? Behaviors().create(row->deviceType, row->name)
                                    : std::make_unique<MainBehavior>();
      if (behavior) behavior->m_kind = MainBehavior::Kind::Primitive;
      break;
    case 2:
      behavior = std::make_unique<MainBehavior>();
      behavior->m_kind = MainBehavior::Kind::Macro;
      break;
    case 10:
      behavior = std::make_unique<MainBehavior>();
      behavior->m_kind = MainBehavior::Kind::ParamSub;
      break;
    default:
      platform::ShowMessage(kInvalidModelInRestore, "error", platform::Buttons::Ok,
                            platform::Icon::Error);
      return nullptr;
  }
  if (!behavior) return nullptr;
  behavior->m_deviceType = row->deviceType;
  behavior->m_name = row->name;
  behavior->m_modelId = row->id;
  // The device type, name and id are already filled in when the hook runs, so it can rely on them.
  // If it reports failure, the half-loaded behavior is destroyed and the caller gets null.
  if (Behaviors().restore && !Behaviors().restore(*behavior, *db, row->id)) return nullptr;
  return behavior;
}

void BrowseForPart(platform::db::Database* db) {
  if (!Connected(db) || !App || !App->m_workspace || !App->m_workspace->GetActiveProject()) return;
  SchematicForm* form = App->GetActiveSchematicForm();
  if (!form || !form->m_ctl || !Choosers().choosePart) return;
  std::optional<std::string> part = Choosers().choosePart(form->m_ctl);
  // No value means that nothing was chosen, so the circuit is not selected and the schematic stays
  // as it was.
  if (!part) return;
  if (CCktDoc* doc = App->GetActiveCktDoc()) doc->SelectCircuit();
  form->m_ctl.ChoosePartByName(*part);
}

std::string SelectAlternateModel(platform::db::Database* db, std::string_view modelKind) {
  if (!Connected(db) || !App || !App->GetActiveCktDoc() || !Choosers().chooseModel) return {};
  // An empty string stands both for no choice and for a request that could not be made; callers
  // can't tell them apart.
  return Choosers().chooseModel(modelKind).value_or(std::string());
}

std::string SelectModelForBehavior(platform::db::Database* db, const MainBehavior* behavior) {
  // Unlike the alternate model choice, this needs no active circuit, because the kind of model
  // comes from the behavior.
  if (!Connected(db) || !behavior || !Choosers().chooseModel) return {};
  return Choosers().chooseModel(behavior->m_modelKind).value_or(std::string());
}

void ReturnRequestedSymbol(std::string_view symbolText) {
  // The two routes are tested separately, so with both flags set the same symbol goes to the
  // palette first and then to the device dialog.
  if (g_routeSymbolToPalette && Choosers().paletteSymbol) Choosers().paletteSymbol(symbolText);
  if (g_routeSymbolToDeviceDialog && Choosers().deviceDialogSymbol)
    Choosers().deviceDialogSymbol(symbolText);
}

}  // namespace zantrax::shell
