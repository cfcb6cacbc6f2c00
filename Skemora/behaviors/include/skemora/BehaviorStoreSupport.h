#pragma once
// What the behaviour stores share: the edit modes, the messages of more than one store, the
// record-set steps that pass every failure on so the store they belong to is undone whole, and
// the SimModels row a restore starts from.
#include <cstdint>
#include <string>
#include <string_view>

#include "skemora/CBehavior.h"
#include "skemora/FillIn.h"
#include "platform/DbCondition.h"
#include "platform/Database.h"
#include "platform/Messages.h"
#include "skemora/PartsDatabase.h"
#include "skemora/PartsLookups.h"
#include "skemora/PartsRecordSets.h"

namespace skemora::behaviorstore {

inline constexpr std::int16_t kEditUpdate = 1;
inline constexpr std::int16_t kEditAdd = 2;
inline constexpr std::int16_t kEditImportOverwrite = 7;
inline constexpr std::int16_t kEditImportKeep = 8;
// A merge that asks about each conflict (ModelsCtx().askMergeConflict).
inline constexpr std::int16_t kEditMergeAsk = 10;

inline constexpr const char* kBehaviorStoreFailed =
    "Failed to store behavior in CBehavior::StoreDB.  Database may be read-only.";
// The macro-model's store and the stores that follow it (the non-linear and two-port tables).
inline constexpr const char* kMacroStoreFailed =
    "Failed to store behavior in CMacroBehavior::StoreDB.  Database may be read-only.";
inline constexpr const char* kSimulationModelNotFound = "Simulation Model Not Found";
inline constexpr const char* kNameExistsFormat =
    "Model with requested name %s already exists.  Would you like to replace the model?.";
inline constexpr const char* kRecordNotFound = "Behavior record not found.  Edit will be aborted.";
inline constexpr const char* kNewNameExists =
    "Model record with new name already exists.  Can't continue with save.";
inline constexpr const char* kNameChanged = "Model name has changed.  Continue with save?";
inline constexpr const char* kSlashInName = "/ in name";
inline constexpr const char* kConflictKept = "behavior conflict: %s (model was not modified)";
inline constexpr const char* kConflictModified =
    "behavior conflict: %s (model was modified anyway)";
inline constexpr const char* kInvalidEditMode = "Invalid edit mode";
inline constexpr const char* kSavedRowMissing =
    "Error:  can't find behavior record which was just saved.";
// The library editor's texts (BehaviorsContext::libraryEditorRules).
inline constexpr const char* kLibraryStoreFailed =
    "Failed in CBehavior::StoreDB.  Database may be read-only.";
inline constexpr const char* kLibraryGuardedStoreFailed = "exception in CBehavior::StoreDB";
inline constexpr const char* kLibraryNewNameTaken =
    "Model with requested new name %s already exists.  Can't continue with save.";
inline constexpr const char* kLibraryModelAdded = "***** behavior  %s added";
inline constexpr const char* kLibraryConflictModified =
    "Model conflict: %s (Model was modified anyway)";
inline constexpr const char* kLibraryConflictKept = "Model conflict: %s (Model was not modified)";
inline constexpr const char* kLibraryModelNotFound =
    "Simulation Model Not Found, CBehavior::RestoreDB";
inline constexpr const char* kLibraryInvalidParameterID =
    "model: %s.Invalid old parameter id %s.  Use device editor to fix.";
// A digital model's store and restore under the library editor's rules.
inline constexpr const char* kLibraryDigitalStoreFailed =
    "Failed to store behavior in CDigitalModel::StoreDB.  Database may be read-only.";
inline constexpr const char* kLibraryDigitalRestoreFailed = "Error in CDigitalModel::RestoreDB";
inline constexpr const char* kDigitalConflictModified =
    "Digital Model conflict: %s (Digital Model was modified anyway)";
inline constexpr const char* kDigitalConflictKept =
    "Digital Model conflict: %s (Digital Model was not modified)";
inline constexpr const char* kPinNameSemicolon =
    "Warning: ';' in pin name %s.  This will cause problems.";

inline std::string FillIn(std::string_view format, std::string_view text) {
  return behaviors_detail::FillIn(format, {text});
}

// The database the set works on; raises when nothing is connected.
inline platform::db::Database& RequireDatabase(platform::db::Recordset* set) {
  if (!set || !set->GetDatabase())
    throw platform::db::DbError(platform::db::errc::kNotOpen, "The database is not open.");
  return *set->GetDatabase();
}

// A row that was found a moment ago is gone.
[[noreturn]] inline void FailWithoutRow() {
  throw platform::db::DbError(platform::db::errc::kInvalidOperation, "The row to edit is gone.");
}

// Reopens the set (closed first) on the rows the condition selects, in no particular order.
template <class Set>
void OpenWhere(Set& set, platform::db::Condition condition) {
  set.CloseIfOpen();
  set.m_filter = std::move(condition);
  set.m_sort.clear();
  set.Open();
}

// Deletes the rows the condition selects; the set is closed afterwards.
template <class Set>
void DeleteWhere(Set& set, platform::db::Condition condition) {
  OpenWhere(set, std::move(condition));
  for (; !set.IsEOF(); set.MoveNext()) set.Delete();
  set.CloseIfOpen();
}

// The parts database's SimModels set when a database is behind it; else null, the message shown.
inline CSimModSet* ConnectedSimModSet(const char* notFound) {
  CSimModSet* set = CPartsDatabase::Current().GetSimModSet();
  if (set && set->GetDatabase()) return set;
  platform::Alert(notFound);
  return nullptr;
}

// The set put on the row of the model's name (left where it is when already positioned); false,
// the set closed and the message shown, when there is no such row.
inline bool PositionOnModel(CSimModSet& set, const std::string& name, bool positioned,
                            const char* notFound) {
  if (positioned || SeekRecordByName(set, "Name", name)) return true;
  set.CloseIfOpen();
  platform::Alert(notFound);
  return false;
}

// The same for the row of the model's id; a negative id has no row.
inline bool PositionOnModel(CSimModSet& set, std::int64_t id, bool positioned,
                            const char* notFound) {
  if (positioned || (id >= 0 && SeekRecordByID(set, id))) return true;
  set.CloseIfOpen();
  platform::Alert(notFound);
  return false;
}

// Closes every shared set a store or restore may have left open.
inline void CloseSets(CPartsDatabase& pdb) {
  for (CPartsRecordset* set : pdb.SharedRecordsets())
    if (set) set->CloseIfOpen();
}

// Positions the set (closed first) on the row of the owner's parentID through the index of
// that name (the [DataTable] index is "ParentID"); closed and false when there is none.
template <class Set>
bool SeekOwnedRow(Set& set, std::int64_t ownerID, const char* index = "parentID") {
  set.CloseIfOpen();
  if (SeekRecordByKey(set, index, ownerID)) return true;
  set.CloseIfOpen();
  return false;
}

// The edit-mode step of a store: the SimModels set (closed first) is left adding a new row or
// editing the row the store writes, by the mode: 2 a new row, or after Yes to the taken-name
// question the row of that name (dbID becomes its id); 1 the row of dbID, asking before a
// rename and refusing a name another row has (with slashSkipsTakenCheck a new name holding "/"
// says "/ in name" and goes to the question without that check); 7 and 8 a new row, or for a
// taken name 7 that row and 8 nothing, each with its conflict text in the database message log.
// False when the store is refused (the reason shown or logged); database failures are passed on.
// digitalModel: mode 10 asks about a "Digital Model" with the digital conflict texts, and a
// merged model the database lacked adds no report line.
bool PlaceSimModelRow(CBehavior& b, CSimModSet& set, std::int16_t editMode,
                      bool slashSkipsTakenCheck = false, bool digitalModel = false);

// The category id of the behaviour's category name, the category added when it is not known.
void ResolveCategoryID(CBehavior& b);

// Points the SimModels row of the id at its guts row; false, with nothing written, when that row
// is not there.
inline bool LinkGutsRow(CPartsDatabase& pdb, std::int32_t id, std::int32_t gutsID) {
  CSimModSet& models = *pdb.GetSimModSet();
  if (!SeekRecordByID(models, id)) return false;
  models.Edit();
  models.m_gutsID = gutsID;
  models.Update();
  models.CloseIfOpen();
  return true;
}

}  // namespace skemora::behaviorstore
