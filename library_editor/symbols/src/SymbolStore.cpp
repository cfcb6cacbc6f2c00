// A whole symbol in the parts database: its Symbols row and its objects' rows, stored, merged,
// cleared, deleted and restored in one transaction each.
#include "kettrin/SymbolStore.h"

#include <cstdio>

#include "common/PartsRecordSets.h"
#include "common/SymbolRows.h"
#include "glyfedx/CPin.h"
#include "glyfedx/CSymbol.h"
#include "glyfedx/TGroupObject.h"
#include "kettrin/CategoryTrees.h"
#include "kettrin/KettrinContext.h"
#include "kettrin/NameLookups.h"
#include "kettrin/RecordSetSeek.h"
#include "kettrin/SharedRoutines.h"
#include "kettrin/SymbolGraphics.h"
#include "kettrin/SymbolTableRows.h"
#include "platform/Database.h"
#include "platform/Messages.h"
#include "platform/Text.h"

namespace kettrin {

namespace db = platform::db;
using glyfedx::CPin;
using glyfedx::CSymbolTemplate;
using glyfedx::TGraphicObject;

namespace {

// The store's own refusal after its transaction began: rolled back, no further message.
struct StoreRefused {};
// A failure that showed its message already (the clearing's).
struct ReportedFailure {};

// Replaces just the first %s, by plain text insertion: percent signs in the name are not
// interpreted, and a format without %s comes back unchanged.
std::string WithName(const char* format, const std::string& name) {
  std::string text(format);
  const std::size_t at = text.find("%s");
  if (at != std::string::npos) text.replace(at, 2, name);
  return text;
}

std::string TrimmedName(const std::string& text) { return std::string(platform::TrimRight(text)); }

common::CPartsRecordSets& AppSets() { return KettrinContext::Get().Sets(); }

db::Database& OpenDatabaseOf(common::CRecordSetBase& set) {
  db::Database* database = set.GetDatabase();
  if (!database || !database->IsOpen())
    throw db::DbError(db::errc::kNotOpen, "The database is not open.");
  return *database;
}

// Used on the failure paths. The sets are shared through the application context, so one left open
// would still stand on rows of the failed operation when the next caller gets it.
void CloseSymbolSets() {
  const common::SymbolTableSets t = common::SymbolTablesOf(AppSets());
  for (common::CRecordSetBase* set :
       {static_cast<common::CRecordSetBase*>(t.symbols), static_cast<common::CRecordSetBase*>(t.pins),
        static_cast<common::CRecordSetBase*>(t.texts), static_cast<common::CRecordSetBase*>(t.graphics),
        static_cast<common::CRecordSetBase*>(t.conditional),
        static_cast<common::CRecordSetBase*>(t.polygons), static_cast<common::CRecordSetBase*>(t.points),
        static_cast<common::CRecordSetBase*>(t.groups)})
    set->CloseIfOpen();
}

// The symbol's IDs as they were, for a store that does not go through.
class SavedIDs {
 public:
  // Keeps raw pin pointers and their IDs in parallel lists, so the pins must stay alive until
  // PutBack has run.
  explicit SavedIDs(CSymbolTemplate& symbol) : symbol_(symbol), symbolID_(symbol.m_nSymbolID) {
    symbol.CollectPins(pins_);
    for (const CPin* pin : pins_) pinIDs_.push_back(pin->m_nPinRecordID);
  }
  // Called by the failure handlers, not by a destructor, so a successful store keeps its new IDs.
  void PutBack() const {
    symbol_.m_nSymbolID = symbolID_;
    for (std::size_t i = 0; i < pins_.size(); ++i) pins_[i]->m_nPinRecordID = pinIDs_[i];
  }

 private:
  CSymbolTemplate& symbol_;
  std::int32_t symbolID_;
  std::vector<CPin*> pins_;
  std::vector<std::int32_t> pinIDs_;
};

// The category of the row's [CategoryID]; none for a row without one (no lookup, so no message
// for the negative ID).
std::string CategoryOfRow(std::int64_t categoryID) {
  return categoryID < 0 ? std::string() : CategoryIDtoName(categoryID);
}

// The keys follow the order of the pins; TakeRowIDs relies on this to match them by position.
std::vector<common::PinRowKey> StorePinKeys(const std::vector<CPin*>& pins) {
  std::vector<common::PinRowKey> keys;
  for (const CPin* pin : pins) keys.push_back({pin->m_strName, pin->m_nPinRecordID});
  return keys;
}

void TakeRowIDs(const std::vector<common::PinRowKey>& keys, const std::vector<CPin*>& pins) {
  for (std::size_t i = 0; i < pins.size(); ++i)
    pins[i]->m_nPinRecordID = static_cast<std::int32_t>(keys[i].rowID);
}

// Positions the Symbols set on the row of the ID for editing.
void EditRowOf(common::CSymbSet& set, std::int64_t id) {
  set.CloseIfOpen();
  set.m_filter = db::Condition::Eq("[id]", id);
  set.m_sort.clear();
  set.Open();
  if (set.IsEOF()) throw db::DbError(db::errc::kInvalidOperation, "The symbol row to edit is gone.");
  set.Edit();
}

void AddRowTo(common::CSymbSet& set) {
  set.CloseIfOpen();
  // Negative IDs mean no row in this code, so the set opens without existing rows, ready for
  // AddNew.
  set.m_filter = db::Condition::Eq("[id]", std::int64_t{-1});
  set.m_sort.clear();
  set.Open();
  set.AddNew();
}

void ClearForUpdate(CSymbolTemplate& symbol, const std::string& name) {
  // The clearing has shown its own message, so its failure travels as a type for which Store adds
  // no second one.
  if (!DeleteFromDBforUpdate(symbol, name)) throw ReportedFailure{};
}

// Selects the Symbols rows of the name (the set's filter stays).
void SelectSymbolNamed(common::CSymbSet& set, const std::string& name) {
  set.CloseIfOpen();
  set.m_filter = db::Condition::Eq("[Symbol Name]", name);
  // If several rows share the name, the one with the lowest ID comes first.
  set.m_sort = "[id]";
  set.Open();
}

// The fields of the current Symbols row.
void ReadSymbolRow(CSymbolTemplate& symbol, const common::CSymbSet& set) {
  symbol.m_nSymbolID = static_cast<std::int32_t>(set.m_id);
  symbol.m_strDescription = set.m_description;
  symbol.m_strAlternateSymbol = set.m_alternate_symbol;
  symbol.m_bIsIEEE = set.m_IsIEEE ? 1 : 0;
}

// The six restores, in the order the tables are read.
void RestoreObjects(CSymbolTemplate& symbol, std::int64_t symbolID, const std::string& name) {
  // Polygons and groups are looked up by symbol name and the other tables by ID, so both arguments
  // must belong to the same row.
  common::CPartsRecordSets& sets = AppSets();
  Restore(*sets.GetSymbolPinSet(), symbol, symbolID);
  Restore(*sets.GetGraphObjectSet(), symbol, symbolID);
  Restore(*sets.GetGraphicObjectsConditionalSet(), symbol, symbolID);
  Restore(*sets.GetPolygonSet(), symbol, name);
  Restore(*sets.GetGraphicGroupSet(), symbol, name);
  Restore(*sets.GetTextBlockSet(), symbol, symbolID);
  sets.GetGraphObjectSet()->CloseIfOpen();
  sets.GetGraphicObjectsConditionalSet()->CloseIfOpen();
}

// What both restores do once the row is current.
void FinishRestore(CSymbolTemplate& symbol, const common::CSymbSet& set, const std::string& name) {
  ReadSymbolRow(symbol, set);
  // Copied before the objects are restored, so the lookup below does not depend on the set still
  // being on this row.
  const std::int64_t categoryID = set.m_CategoryID;
  RestoreObjects(symbol, symbol.m_nSymbolID, name);
  symbol.m_strName = name;
  symbol.m_strCategory = CategoryOfRow(categoryID);
  symbol.m_nObjectCount = static_cast<std::int16_t>(symbol.m_ids.size());
  symbol.m_bRestored = true;
}

void AfterRestore(CSymbolTemplate& symbol) {
  // The snapshot comes before RegroupObjects, which moves objects out of the top-level list into
  // their groups. Duplicate pins only raise a message here; the restore still succeeds.
  symbol.SavePinSnapshot();
  RegroupObjects(symbol);
  if (symbol.HasDuplicatePins())
    platform::Alert(WithName(kSymbolDuplicatePinsFormat, symbol.m_strName));
}

}  // namespace

bool StoreDB(CSymbolTemplate& symbol, int* mode) {
  // Store takes its names by reference and assigns symbol.m_strName on some failures, so it gets a
  // copy.
  const std::string name = symbol.m_strName;
  return Store(symbol, mode, name, name);
}

bool StoreDBAs(CSymbolTemplate& symbol, int* mode, const std::string& oldName,
               const std::string& newName) {
  // oldName finds the present row; newName is compared with the stored title. The text written to
  // the row is symbol.m_strName, so the caller has to set that beforehand.
  return Store(symbol, mode, oldName, newName);
}

// Rows are cleared by the symbol's present ID and the given name, so the ID must be settled before
// the call, as Store does.
bool DeleteFromDBforUpdate(CSymbolTemplate& symbol, const std::string& name) {
  try {
    common::CPartsRecordSets& sets = AppSets();
    db::Transaction transaction(OpenDatabaseOf(*sets.GetSymbolSet()));
    common::ClearSymbolRowsForUpdate(common::SymbolTablesOf(sets), symbol.m_nSymbolID, name);
    transaction.Commit();
    return true;
  } catch (const db::DbError&) {
    CloseSymbolSets();
    platform::Alert(common::kSymbolClearFailed);
    return false;
  }
}

// Writes the symbol's row and its objects in one transaction. The switch leaves the Symbols set in
// edit or add state, the fields are written, the symbol gets its row ID, and the objects are
// stored under that ID. Refusals leave by StoreRefused and database failures by DbError; in both
// cases unwinding ends the transaction before the handler runs, and the handler closes the sets
// and puts the old IDs back.
bool Store(CSymbolTemplate& symbol, int* mode, const std::string& oldName,
           const std::string& newName) {
  if (symbol.HasDuplicatePins()) {
    platform::Alert(common::kSymbolDuplicatePins);
    return false;
  }
  if (!mode) {
    platform::Alert(common::kSymbolInvalidEditMode);
    return false;
  }
  common::CPartsRecordSets& sets = AppSets();
  common::CSymbSet& set = *sets.GetSymbolSet();
  const SavedIDs saved(symbol);
  const std::string savedName = symbol.m_strName;
  // A merge that finds no row turns this copy into kSymbolEditNew, while *mode is still what the
  // object and pin steps test below.
  int localMode = *mode;
  try {
    const bool merging = localMode == kSymbolMergeReplace || localMode == kSymbolMergeKeep ||
                         localMode == kSymbolMergeAsk;
    // Made before the store and kept whatever the store does.
    if (merging && !symbol.m_strCategory.empty() && CategoryPathToID(symbol.m_strCategory) == -1)
      GetOrAddCategoryID(symbol.m_strCategory);

    db::Transaction transaction(OpenDatabaseOf(set));
    bool found = false;
    std::int64_t foundID = -1;
    if (!oldName.empty() && FindByName(set, oldName)) {
      found = true;
      foundID = set.m_id;
      // Only a missing ID is filled in. A symbol with an ID keeps it, and editing goes by that ID
      // even if the name finds another row.
      if (symbol.m_nSymbolID < 0) symbol.m_nSymbolID = static_cast<std::int32_t>(foundID);
    }
    set.CloseIfOpen();

    switch (localMode) {
      case kSymbolEditNew:
        if (found) {
          platform::Alert(kSymbolNewNameExists);
          throw StoreRefused{};
        }
        AddRowTo(set);
        break;
      case kSymbolEditExisting: {
        if (!SeekByID(set, symbol.m_nSymbolID)) {
          platform::Alert(common::kSymbolNotFoundForEdit);
          throw StoreRefused{};
        }
        // Title and ID are copied because FindByName below may move the set to another row.
        const std::string stored = TrimmedName(set.m_symbol_name);
        const std::int64_t rowID = set.m_id;
        if (!platform::IEquals(newName, stored)) {
          // The new name may be found on the row being edited; only another row with it is a
          // conflict.
          if (FindByName(set, newName) && set.m_id != rowID) {
            platform::Alert(common::kSymbolNewTitleExists);
            // Set here because the StoreRefused handler restores the IDs but not the name.
            symbol.m_strName = oldName;
            throw StoreRefused{};
          }
          set.CloseIfOpen();
          if (!platform::Confirm(common::kSymbolNameChanged)) throw StoreRefused{};
        }
        set.CloseIfOpen();
        // Rows that are looked up by name still carry the old one at this point.
        ClearForUpdate(symbol, oldName);
        EditRowOf(set, symbol.m_nSymbolID);
        break;
      }
      case kSymbolMergeReplace:
      case kSymbolMergeKeep:
      case kSymbolMergeAsk:
        if (!found) {
          AddRowTo(set);
          localMode = kSymbolEditNew;
          break;
        }
        // The row of the name is the one merged into, whatever ID the symbol carried before
        // (a symbol from another database carries that database's).
        symbol.m_nSymbolID = static_cast<std::int32_t>(foundID);
        // Keeping the stored symbol also returns false, without a message; the handler then undoes
        // the ID set just above.
        if (localMode == kSymbolMergeKeep) throw StoreRefused{};
        if (localMode == kSymbolMergeAsk) {
          std::vector<std::string>& report = KettrinContext::Get().MergeReport();
          if (!ResolveMergeConflict("Symbol", symbol.m_strName, *mode)) {
            report.push_back(WithName(kSymbolConflictKept, symbol.m_strName));
            throw StoreRefused{};
          }
          report.push_back(WithName(kSymbolConflictModified, symbol.m_strName));
        }
        ClearForUpdate(symbol, symbol.m_strName);
        EditRowOf(set, symbol.m_nSymbolID);
        break;
      default:
        platform::Alert(common::kSymbolInvalidEditMode);
        throw StoreRefused{};
    }

    // A path that is not found gives -1, which CategoryOfRow later reads as no category.
    set.m_CategoryID = CategoryPathToID(symbol.m_strCategory);
    set.m_description = symbol.m_strDescription;
    set.m_symbol_name = symbol.m_strName;
    set.m_alternate_symbol = symbol.m_strAlternateSymbol;
    set.m_IsIEEE = symbol.m_bIsIEEE != 0;
    set.Update();
    const bool added = localMode == kSymbolEditNew;
    const std::int64_t newRowID = set.GetLastInsertId();
    set.CloseIfOpen();
    if (added || symbol.m_nSymbolID == -1) {
      SelectSymbolNamed(set, symbol.m_strName);
      if (set.IsEOF()) throw db::DbError(db::errc::kInvalidOperation, "The stored symbol row is gone.");
      // An insert ID above 0 is preferred: with several rows of one name, 57 from the insert wins
      // over the lowest ID that the query finds. With 0 or less, the query's row is used.
      symbol.m_nSymbolID = static_cast<std::int32_t>(added && newRowID > 0 ? newRowID : set.m_id);
      set.CloseIfOpen();
    }

    common::CPinSet& pinSet = *sets.GetSymbolPinSet();
    std::vector<CPin*> pins;
    symbol.CollectPins(pins);
    std::vector<common::PinRowKey> keys = StorePinKeys(pins);
    // This may change the keys, so they are copied back to the pins before the objects are stored.
    common::ForgetForeignPinRows(pinSet, keys, symbol.m_nSymbolID);
    TakeRowIDs(keys, pins);
    const RowOwner owner{symbol.m_nSymbolID, symbol.m_strName, std::nullopt};
    for (const std::unique_ptr<TGraphicObject>& object : symbol.m_ids) {
      if (!object) continue;
      object->m_pOwner = &symbol;
      // This tests *mode, not localMode: a merge that became an addition still goes through
      // StoreDB for its objects.
      const bool stored = *mode == kSymbolEditNew ? InsertIntoDB(*object, sets, owner)
                                                  : StoreDB(*object, sets, owner);
      if (!stored) throw db::DbError(db::errc::kInvalidOperation, "An object was not stored.");
    }
    // Built again, since storing the objects may have given the pins other record IDs.
    keys = StorePinKeys(pins);
    common::SettlePinRows(pinSet, keys, symbol.m_nSymbolID, *mode != kSymbolEditNew);
    TakeRowIDs(keys, pins);
    transaction.Commit();
    // Done after the commit, so a store that fails earlier leaves the previous snapshot in place.
    symbol.SavePinSnapshot();
    return true;
  } catch (const StoreRefused&) {
    CloseSymbolSets();
    // The name stays as the refusing branch left it.
    saved.PutBack();
    return false;
  } catch (const ReportedFailure&) {
    CloseSymbolSets();
    saved.PutBack();
    symbol.m_strName = savedName;
    return false;
  } catch (const db::DbError&) {
    CloseSymbolSets();
    saved.PutBack();
    symbol.m_strName = savedName;
    platform::Alert(common::kSymbolStoreFailed);
    return false;
  }
}

// Returns false without a message if no row has the symbol's name, and with one if the database
// fails.
bool DeleteFromDB(CSymbolTemplate& symbol) {
  common::CPartsRecordSets& sets = AppSets();
  const common::SymbolTableSets t = common::SymbolTablesOf(sets);
  try {
    db::Transaction transaction(OpenDatabaseOf(*t.symbols));
    SelectSymbolNamed(*t.symbols, symbol.m_strName);
    if (t.symbols->IsEOF()) {
      t.symbols->CloseIfOpen();
      return false;
    }
    // The ID-keyed rows go by the row's own [id], so none is left behind when the symbol's ID
    // is stale.
    const std::int64_t id = t.symbols->m_id;
    t.symbols->Delete();
    t.symbols->CloseIfOpen();
    common::DeleteRowsBySymbolID(*t.pins, id);
    common::ClearSymbolRowsForUpdate(t, id, symbol.m_strName);
    transaction.Commit();
    return true;
  } catch (const db::DbError&) {
    CloseSymbolSets();
    platform::Alert(common::kSymbolRowsDeleteFailed);
    return false;
  }
}

namespace {

std::string WithTwoNames(std::string text, const std::string& first, const std::string& second) {
  for (const std::string* name : {&first, &second}) {
    const std::size_t at = text.find("%s");
    if (at == std::string::npos) break;
    text.replace(at, 2, *name);
  }
  return text;
}

}  // namespace

// Deletes by name after checking that no part or package refers to the symbol; otherwise the first
// user found is named in the message and nothing is deleted. The checks and the question run
// before the transaction begins, so none of its own stays open while the dialog waits. The caller
// is not told the outcome.
void DeleteSymbol(const std::string& name) {
  if (name.empty()) return;
  common::CPartsRecordSets& sets = AppSets();
  const common::SymbolTableSets t = common::SymbolTablesOf(sets);
  common::CParts& parts = *sets.GetPartsSet();
  common::CPackageNewSet& packages = *sets.GetPackageSet();
  try {
    SelectSymbolNamed(*t.symbols, name);
    if (t.symbols->IsEOF()) {
      t.symbols->CloseIfOpen();
      return;
    }
    const std::int64_t id = t.symbols->m_id;
    t.symbols->CloseIfOpen();
    parts.CloseIfOpen();
    parts.m_filter = db::Condition::Eq("symbolID", id);
    parts.Open();
    if (!parts.IsEOF()) {
      const std::string user = TrimmedName(parts.m_Device_Name);
      parts.CloseIfOpen();
      platform::Alert(WithTwoNames(kDeleteSymbolUsedByPartsFormat, name, user));
      return;
    }
    parts.CloseIfOpen();
    packages.CloseIfOpen();
    packages.m_filter = db::Condition::Eq("SymbolID", id);
    packages.Open();
    if (!packages.IsEOF()) {
      const std::string user = TrimmedName(packages.m_Name);
      packages.CloseIfOpen();
      platform::Alert(WithTwoNames(kDeleteSymbolUsedByPackagesFormat, name, user));
      return;
    }
    packages.CloseIfOpen();
    if (platform::ShowMessage(WithTwoNames(kDeleteSymbolQuestionFormat, name, {}), "Alert",
                              platform::Buttons::YesNo) != platform::Answer::Yes)
      return;
    // One transaction: a table that refuses leaves no Symbols row without its objects.
    db::Transaction transaction(OpenDatabaseOf(*t.symbols));
    // Looked up again, because the row may have gone while the question was open; in that case the
    // function ends quietly.
    SelectSymbolNamed(*t.symbols, name);
    if (t.symbols->IsEOF()) {
      t.symbols->CloseIfOpen();
      return;
    }
    t.symbols->Delete();
    t.symbols->CloseIfOpen();
    common::DeleteRowsBySymbolID(*t.pins, id);
    common::ClearSymbolRowsForUpdate(t, id, name);
    transaction.Commit();
  } catch (const db::DbError&) {
    CloseSymbolSets();
    // CloseSymbolSets does not cover these two sets.
    parts.CloseIfOpen();
    packages.CloseIfOpen();
    platform::Alert(kDeleteSymbolFailed);
  }
}

// With positioned true the caller has the Symbols set on the wanted row: no query is run, and the
// set is not closed here. The symbol's name comes from the argument, not from the row, so the two
// must match.
bool RestoreDBByName(CSymbolTemplate& symbol, const std::string& name, bool positioned) {
  common::CSymbSet& set = *AppSets().GetSymbolSet();
  const std::string trimmed = TrimmedName(name);
  if (!positioned) SelectSymbolNamed(set, trimmed);
  if (!set.IsOpen() || !set.HasCurrent() || set.IsEOF()) {
    if (!positioned) set.CloseIfOpen();
    return false;
  }
  FinishRestore(symbol, set, trimmed);
  if (!positioned) set.CloseIfOpen();
  AfterRestore(symbol);
  return true;
}

// With positioned true, symbolID is not used and the set's current row decides. Name and ID both
// come from that row, so the lookups by name and by ID agree.
bool RestoreDB(CSymbolTemplate& symbol, std::int64_t symbolID, bool positioned) {
  common::CSymbSet& set = *AppSets().GetSymbolSet();
  if (!positioned && !SeekByID(set, symbolID)) {
    set.CloseIfOpen();
    return false;
  }
  if (!set.IsOpen() || !set.HasCurrent() || set.IsEOF()) {
    if (!positioned) set.CloseIfOpen();
    return false;
  }
  FinishRestore(symbol, set, TrimmedName(set.m_symbol_name));
  if (!positioned) set.CloseIfOpen();
  AfterRestore(symbol);
  return true;
}

// Replaces the pins by those in the database and leaves the other objects in place. A symbol
// without an ID first gets it from the row of the name, because the pins are read by ID.
void ReloadPinsFromDB(CSymbolTemplate& symbol, const std::string& name, bool positioned) {
  common::CPartsRecordSets& sets = AppSets();
  common::CSymbSet& set = *sets.GetSymbolSet();
  const std::string trimmed = TrimmedName(name);
  if (!positioned) SelectSymbolNamed(set, trimmed);
  if (symbol.m_nSymbolID < 0 && FindByName(set, trimmed))
    symbol.m_nSymbolID = static_cast<std::int32_t>(set.m_id);
  // Last entry first; holes where pins stood, so the list keeps its indices.
  for (auto it = symbol.m_ids.rbegin(); it != symbol.m_ids.rend(); ++it) {
    TGraphicObject* object = it->get();
    if (!object) continue;
    if (object->IsPin()) {
      symbol.RemoveObject(object);
    } else if (object->IsGroup()) {
      auto& members = static_cast<glyfedx::TGroupObject*>(object)->m_children;
      // Unlike the top-level list, a group's member list closes up when pins go. Just direct
      // members are looked at.
      std::erase_if(members, [](const std::unique_ptr<TGraphicObject>& m) {
        return m && m->IsPin();
      });
    }
  }
  Restore(*sets.GetSymbolPinSet(), symbol, symbol.m_nSymbolID);
  if (!positioned) set.CloseIfOpen();
}

void RegroupObjects(CSymbolTemplate& symbol) {
  // Every link is resolved while all restored groups are still top-level objects, so a nested
  // group moved into its parent still receives its own members.
  std::vector<std::pair<TGraphicObject*, glyfedx::TGroupObject*>> moves;
  for (const std::unique_ptr<TGraphicObject>& object : symbol.m_ids) {
    if (!object || object->m_nGroupIndex == -1) continue;
    for (const std::unique_ptr<TGraphicObject>& candidate : symbol.m_ids) {
      // A group must not match itself, or it would be moved into its own member list.
      if (!candidate || candidate == object || !candidate->IsGroup()) continue;
      // For example, a group row with ID 70000 is linked as 70000 - 65536 = 4464, and one with ID
      // 40000 as -25536, so negative links other than -1 are valid.
      auto* group = static_cast<glyfedx::TGroupObject*>(candidate.get());
      // The link holds the low 16 bits of the group row's [ID].
      if (group->m_nRecordID >= 0 &&
          static_cast<std::int16_t>(group->m_nRecordID) == object->m_nGroupIndex) {
        moves.emplace_back(object.get(), group);
        // One group per object: a second match would queue it to move twice.
        break;
      }
    }
  }
  for (auto& [object, group] : moves) {
    const int groupIndex = group->GetListIndex();
    std::unique_ptr<TGraphicObject> member = symbol.RemoveObject(object);
    if (!member) continue;
    // From here the link holds the group's position in the object list, no longer bits of its row
    // ID.
    member->m_nGroupIndex = static_cast<std::int16_t>(groupIndex);
    group->m_children.push_back(std::move(member));
  }
  symbol.RebuildDrawOrder();
}

}  // namespace kettrin
