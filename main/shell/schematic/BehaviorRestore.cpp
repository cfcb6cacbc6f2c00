/*
 * Turns rows of the SimModels table into behaviour objects, and passes part, model and symbol
 * requests on to choosers installed elsewhere. A restore by name finds the row, checks its
 * spelling and hands its id to the restore by id, which picks the class to build from the row's
 * device type; the text restore builds on the one by name. The chooser functions share one
 * PartChoosers object, whose members may be unset and are tested before each call. Failures come
 * back as a null handle, an empty optional or an empty string, and only the restore by id shows
 * messages itself.
 */
#include "BehaviorRestore.h"

#include <exception>

#include "appClass.h"
#include "platform/Database.h"
#include "platform/DbCondition.h"
#include "platform/Messages.h"
#include "platform/Recordset.h"
#include "platform/Text.h"
#include "zantrax/behaviors/BehaviorFactory.h"
#include "zantrax/behaviors/MacroBehavior.h"
#include "zantrax/behaviors/ParamSub.h"
#include "zantrax/behaviors/ProcessModel.h"
#include "zantrax/core/Utilities.h"
#include "zantrax/partsdb/DataMod1.h"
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

// Reads only the first matching row. A database exception is turned into an empty result, so
// callers cannot tell a failed query from a missing row.
std::optional<SimModelRow> FindSimModel(platform::db::Database& db,
                                        const platform::db::Condition& where) {
  try {
    platform::db::Recordset rs(&db);
    rs.m_filter = where;
    rs.Open(std::nullopt, "SimModels");
    if (rs.IsEOF()) return std::nullopt;
    SimModelRow row;
    // Both spellings are kept: a stored "LM741 " gives rawName "LM741 " and name "LM741". The
    // exact match by name tests the first, while the factory gets the second.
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

PartChoosers& Choosers() {
  // Built on the first call and shared from then on, so what start-up installs here is what the
  // functions below see.
  static PartChoosers choosers;
  return choosers;
}

BehaviorHandle RestoreBehaviorByName(platform::db::Database* db, std::string_view name) {
  if (!Connected(db) || name.empty()) return nullptr;
  // A whole, case-counted match: the comparison in SQL may ignore case, this one does not.
  const std::optional<SimModelRow> row =
      FindSimModel(*db, platform::db::Condition::Eq("Name", std::string(name)));
  if (!row || row->rawName != name) return nullptr;
  // Only the id is passed on, so the row is queried a second time there. A name without a match
  // has already returned silently, without the not-found message.
  return RestoreBehaviorDB(db, row->id, true);
}

std::optional<std::string> RestoreModelText(platform::db::Database* db, CCircuitProject* project,
                                            std::string_view name) {
  BehaviorHandle behavior = RestoreBehaviorByName(db, name);
  if (!behavior) return std::nullopt;
  std::string text(behavior->WriteText());
  // Tested before the project is touched: a model without text adds nothing to it.
  if (text.empty()) return std::nullopt;
  if (project) {
    if (CPrimitiveModel* model = behavior->GetProcessModel())
      model->SendToProject(*project);
    else
      behavior->SendToProject(*project);
  }
  return text;
}

BehaviorHandle RestoreBehaviorDB(platform::db::Database* db, std::int64_t modelId,
                                 bool queryAgain) {
  if (!Connected(db)) return nullptr;
  // The behaviour reads its rows through the data module, which must be over this database.
  TDataModule1* module = DataModule1();
  // Compares addresses: a second connection to the same database does not pass.
  if (!module || &module->ADOConnection1 != db) return nullptr;
  std::optional<SimModelRow> row;
  if (queryAgain) row = FindSimModel(*db, platform::db::Condition::Eq("id", modelId));
  // A row whose name is only blanks trims to empty and counts as not found.
  if (!row || row->name.empty()) {
    platform::ShowMessage(kBehaviorNotFound, "Error", platform::Buttons::Ok, platform::Icon::Error);
    return nullptr;
  }
  CBehavior* made = nullptr;
  switch (ModelClassOfDeviceType(row->deviceType)) {
    case kModelClassSubcircuit: {
      auto* macro = new CMacroBehavior;
      // Held before the restore, so the early return below leaves the object to its handle; macro
      // stays a plain pointer to the same object.
      BehaviorHandle held = HoldBehavior(macro);
      if (!macro->RestoreDB(static_cast<int>(row->id), true)) return nullptr;
      (void)ReadSubcktPins(*macro, macro->m_text);  // the header's name as the model name
      macro->ReparseSubcircuitText();
      macro->m_modelRequired = false;
      macro->m_modelAvailable = false;
      return held;
    }
    case kModelClassPrimitive:
    case kModelClassParamMacro:
    case kModelClassNonLinear:
      // A device type the factory has no class for (a source, a meter) keeps the base's
      // behaviour rather than none.
      made = CreateBehavior(row->deviceType, row->name);
      if (!made) made = new CBehavior;
      break;
    case kModelClassParamSub:
      made = new CParamSubBehavior;
      break;
    default:
      platform::ShowMessage(kInvalidModelInRestore, "error", platform::Buttons::Ok,
                            platform::Icon::Error);
      return nullptr;
  }
  BehaviorHandle behavior = HoldBehavior(made);
  if (behavior->IsNonLinear()) {
    // A non-linear device reads nothing of its own (its restore answers 0): it takes its
    // SimModels row and pins as the base restores them.
    behavior->RestoreDBById(static_cast<int>(row->id), true);
    // The qualified call bypasses any override and runs the base's restore, whose result alone
    // decides success here.
    if (!behavior->CBehavior::RestoreDB(static_cast<int>(row->id), true)) return nullptr;
    return behavior;
  }
  if (!behavior->RestoreDBById(static_cast<int>(row->id), true)) return nullptr;
  return behavior;
}

void BrowseForPart(platform::db::Database* db) {
  if (!Connected(db) || !App || !App->m_workspace || !App->m_workspace->GetActiveProject()) return;
  SchematicForm* form = App->GetActiveSchematicForm();
  if (!form || !form->m_ctl || !Choosers().choosePart) return;
  std::optional<std::string> part = Choosers().choosePart(form->m_ctl);
  // A cancelled choice returns before the document's selection mode or the control is changed.
  if (!part) return;
  if (CCktDoc* doc = App->GetActiveCktDoc()) doc->SelectCircuit();
  form->m_ctl.ChoosePartByName(*part);
}

std::string SelectAlternateModel(platform::db::Database* db, std::string_view modelKind) {
  if (!Connected(db) || !App || !App->GetActiveCktDoc() || !Choosers().chooseModel) return {};
  // A cancelled dialog and an unset chooser both give the empty string.
  return Choosers().chooseModel(modelKind).value_or(std::string());
}

std::string SelectModelForBehavior(platform::db::Database* db, const CBehavior* behavior) {
  // Unlike the function above, this needs no active document, as the kind comes from the
  // behaviour.
  if (!Connected(db) || !behavior || !Choosers().chooseModel) return {};
  return Choosers().chooseModel(behavior->m_category).value_or(std::string());
}

void ReturnRequestedSymbol(std::string_view symbolText) {
  // The two routes are independent: with both flags set, both receivers get the text. The flags
  // are left as they are.
  if (g_routeSymbolToPalette && Choosers().paletteSymbol) Choosers().paletteSymbol(symbolText);
  if (g_routeSymbolToDeviceDialog && Choosers().deviceDialogSymbol)
    Choosers().deviceDialogSymbol(symbolText);
}

}  // namespace zantrax::shell
