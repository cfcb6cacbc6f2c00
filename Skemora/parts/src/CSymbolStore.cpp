// A symbol in the parts database: its Symbols row, the rows of its graphics and of its pins.
#include <set>

#include "StoreSupport.h"
#include "common/SymbolRows.h"
#include "platform/Database.h"
#include "platform/Messages.h"
#include "platform/Text.h"
#include "skemora/CCktDoc.h"
#include "skemora/CPart.h"
#include "skemora/CPin.h"
#include "skemora/CSymbol.h"
#include "skemora/GraphicStore.h"
#include "skemora/PartsContext.h"
#include "skemora/PartsDatabase.h"
#include "skemora/PartsLookups.h"
#include "skemora/PinStore.h"
#include "skemora/SymbolGraphicsSets.h"

namespace skemora {

namespace db = platform::db;
using namespace storesupport;

namespace {

constexpr const char* kDuplicatePins = common::kSymbolDuplicatePins;
constexpr const char* kNameExistsFormat =
    "Symbol with requested new name %s already exists.  Would you like to replace the symbol?.";
constexpr const char* kNotFoundForEdit = common::kSymbolNotFoundForEdit;
constexpr const char* kNewTitleExists = common::kSymbolNewTitleExists;
constexpr const char* kNameChanged = common::kSymbolNameChanged;
constexpr const char* kInvalidEditMode = common::kSymbolInvalidEditMode;
constexpr const char* kExceptionDescription = "Exception description: %s";
constexpr const char* kStoreFailed = common::kSymbolStoreFailed;
constexpr const char* kDeleteFailed = common::kSymbolClearFailed;
constexpr const char* kRenamedQuestionFormat =
    "The symbol name has changed from the original symbol name.\n  A symbol named %s is already "
    "in the database.  Would you like to replace the existing symbol?";
constexpr const char* kOverwriteQuestion =
    "The symbol may have changed from the copy in the database.  Would you like to overwrite the "
    "existing symbol?";
constexpr const char* kOverwriteAborted =
    "You can change the symbol name in the Edit Part dialog.  The store operation will be "
    "aborted.";

// Throws instead of returning null, so callers must call it inside their try block; there a closed
// database ends like any other failed store.
db::Database& RequireDatabase(db::Recordset* set) {
  if (!set || !set->GetDatabase() || !set->GetDatabase()->IsOpen())
    throw db::DbError(db::errc::kNotOpen, "The database is not open.");
  return *set->GetDatabase();
}

// The Symbols row of the name (any letter case, as the column compares), as (id, name).
std::optional<std::pair<std::int64_t, std::string>> FindByName(CSymbSet& set,
                                                               const std::string& name) {
  // The row is copied out before the set is closed, so the result outlives it. This uses the same
  // set that Store edits through, so a lookup must not come between EditRow or AddRow and the
  // Update.
  OpenWhere(set, db::Condition::Eq("[symbol name]", name));
  std::optional<std::pair<std::int64_t, std::string>> row;
  if (!set.IsEOF()) row.emplace(set.m_id, set.m_symbol_name);
  set.CloseIfOpen();
  return row;
}

std::optional<std::pair<std::int64_t, std::string>> FindByID(CSymbSet& set, std::int64_t id) {
  OpenWhere(set, db::Condition::Eq("[id]", id));
  std::optional<std::pair<std::int64_t, std::string>> row;
  if (!set.IsEOF()) row.emplace(set.m_id, set.m_symbol_name);
  set.CloseIfOpen();
  return row;
}

// Positions the set on the row of the id for editing.
void EditRow(CSymbSet& set, std::int64_t id) {
  // Leaves the set open with the edit pending; Store fills the fields and calls Update.
  OpenWhere(set, db::Condition::Eq("[id]", id));
  if (set.IsEOF())
    throw db::DbError(db::errc::kInvalidOperation, "The symbol row to edit is gone.");
  set.Edit();
}

void AddRow(CSymbSet& set) {
  // The id -1 stands for a symbol not yet stored, so this opens the set without looking for an
  // existing row, just to add one.
  OpenWhere(set, db::Condition::Eq("[id]", std::int64_t{-1}));
  set.AddNew();
}

// Keys stand in the same order as the pins. TakePinRowIDs pairs them by position, so neither list
// may be reordered or shortened in between.
std::vector<common::PinRowKey> PinKeysOf(const std::vector<CPin*>& pins) {
  std::vector<common::PinRowKey> keys;
  for (const CPin* pin : pins) keys.push_back({pin->GetName(), pin->GetDatabaseID()});
  return keys;
}

void TakePinRowIDs(const std::vector<common::PinRowKey>& keys, const std::vector<CPin*>& pins) {
  for (std::size_t i = 0; i < pins.size(); ++i)
    pins[i]->SetDatabaseID(static_cast<std::int32_t>(keys[i].rowID));
}

// Used on the way out of a refused or failed store, where any of the shared sets may still be
// open.
void CloseAll(CPartsDatabase& pdb) {
  for (CPartsRecordset* set : pdb.SharedRecordsets())
    if (set) set->CloseIfOpen();
}

// What a refused or failed store gives back to the symbol.
struct SavedIDs {
  // Holds plain pointers to the symbol's pins, so the symbol must keep its pins until Restore has
  // run. Only ids are given back; a changed title is not.
  explicit SavedIDs(const CSymbol& symbol) : symbolID(symbol.GetSymbolID()) {
    symbol.CollectPins(pins);
    for (const CPin* pin : pins) pinIDs.push_back(pin->GetDatabaseID());
  }
  void Restore(CSymbol& symbol) const {
    symbol.SetSymbolID(symbolID);
    for (std::size_t i = 0; i < pins.size(); ++i) pins[i]->SetDatabaseID(pinIDs[i]);
  }
  std::int32_t symbolID;
  std::vector<CPin*> pins;
  std::vector<std::int32_t> pinIDs;
};

}  // namespace

// Clears the rows of the symbol's graphics ahead of rewriting them. The pin set is not handed
// over, since Store settles pin rows itself at the end. A failure is reported here, so the caller
// only has to stop.
bool CSymbol::DeleteFromDBforUpdate(const std::string& name) {
  CPartsDatabase& pdb = CPartsDatabase::Current();
  try {
    db::Transaction transaction(RequireDatabase(pdb.GetSymbSet()));
    common::SymbolTableSets tables;
    tables.texts = pdb.GetTextSet();
    tables.graphics = pdb.GetGraphObjectSet();
    tables.conditional = pdb.GetGraphicObjectsConditionalSet();
    tables.polygons = pdb.GetPolySet();
    tables.points = pdb.GetPolyPtSet();
    tables.groups = pdb.GetGrpSet();
    common::ClearSymbolRowsForUpdate(tables, symbolID_, name);
    transaction.Commit();
    return true;
  } catch (const db::DbError&) {
    CloseAll(pdb);
    platform::Alert(kDeleteFailed);
    return false;
  }
}

bool CSymbol::ConfirmOverwrite() const {
  // A negative id means that no symbol has this title, so there is nothing to overwrite and no
  // question is asked.
  if (SymbolNameToID(title_) < 0) return true;
  const std::string question =
      title_ != storedTitle_ ? FillIn(kRenamedQuestionFormat, title_) : kOverwriteQuestion;
  if (platform::Confirm(question)) return true;
  platform::Alert(kOverwriteAborted);
  return false;
}

void CSymbol::LookupID() { symbolID_ = static_cast<std::int32_t>(SymbolNameToID(title_)); }

// Works in one transaction: find the row, clear the old graphics, write the Symbols row, learn its
// id, then store graphics and pins. A false result covers both a refusal by the user and an error;
// in either case the ids return to their earlier values.
bool CSymbol::Store(std::int16_t editMode, const std::string& oldName, const std::string& newName) {
  if (HasDuplicatePinNames()) {
    platform::Alert(kDuplicatePins);
    return false;
  }
  CPartsDatabase& pdb = CPartsDatabase::Current();
  CSymbSet* set = pdb.GetSymbSet();
  // Taken before anything changes an id, since both refuse and the catch block restore from it.
  const SavedIDs saved(*this);
  const auto refuse = [&] {
    CloseAll(pdb);
    saved.Restore(*this);
    return false;
  };
  try {
    db::Transaction transaction(RequireDatabase(set));
    std::optional<std::pair<std::int64_t, std::string>> found;
    if (!oldName.empty()) found = FindByName(*set, oldName);
    // The id is tried only when the old name is empty or finds no row.
    if (!found && symbolID_ >= 0) found = FindByID(*set, symbolID_);

    std::int16_t mode = editMode;
    bool adding = false;
    switch (editMode) {
      case kEditAdd:
        if (!found) {
          adding = true;
          break;
        }
        // A yes turns the addition into an update of the row found; the update block below then
        // looks that row up again by the id set here.
        if (!platform::AskYesNo(FillIn(kNameExistsFormat, newName))) return refuse();
        mode = kEditUpdate;
        symbolID_ = static_cast<std::int32_t>(found->first);
        break;
      case kEditUpdate:
        break;
      case kEditOverwrite:
      case kEditKeep:
        if (!found) {
          adding = true;
          mode = kEditAdd;
          break;
        }
        // This mode only ever adds: an existing symbol stays as it is and the result is false.
        if (editMode == kEditKeep) return refuse();
        // The row found is the one replaced, whatever id the symbol carried before.
        symbolID_ = static_cast<std::int32_t>(found->first);
        if (!DeleteFromDBforUpdate(oldName)) return refuse();
        // Opened after the clearing, because a failed clearing closes all shared sets. The update
        // block below keeps the same order.
        EditRow(*set, symbolID_);
        mode = kEditUpdate;
        break;
      default:
        platform::Alert(kInvalidEditMode);
        return refuse();
    }

    // Mode 1, and mode 2 over a taken title answered Yes; mode 7 has its row open already.
    if (mode == kEditUpdate && editMode != kEditOverwrite) {
      std::optional<std::pair<std::int64_t, std::string>> row;
      // An id of 0 or less is not looked up; the title decides instead.
      if (symbolID_ > 0) row = FindByID(*set, symbolID_);
      if (!row) row = FindByName(*set, title_);
      if (!row) {
        platform::Alert(kNotFoundForEdit);
        return refuse();
      }
      symbolID_ = static_cast<std::int32_t>(row->first);
      // Trailing blanks in the stored name and differences in letter case do not count as
      // renaming, so they raise no question.
      const std::string stored(platform::TrimRight(row->second));
      if (!platform::IEquals(stored, newName)) {
        std::optional<std::pair<std::int64_t, std::string>> taken = FindByName(*set, newName);
        // The new name may belong to the row being edited, but not to another one. In that case
        // the title goes back to the old name here, because refuse restores ids only.
        if (taken && taken->first != row->first) {
          platform::Alert(kNewTitleExists);
          title_ = oldName;
          return refuse();
        }
        if (!platform::AskYesNo(kNameChanged)) return refuse();
      }
      if (!DeleteFromDBforUpdate(oldName)) return refuse();
      EditRow(*set, symbolID_);
    } else if (adding) {
      AddRow(*set);
    }

    // Stays -1 for a symbol without a category.
    std::int64_t categoryID = -1;
    if (!category_.empty()) CategoryNameToID(category_, categoryID);
    set->m_symbol_name = title_;
    set->m_CategoryID = categoryID;
    set->m_description = description_;
    set->m_alternate_symbol = alternateSymbol_;
    set->m_IsIEEE = ieee_ != 0;
    // Written as values too, so that empty texts are stored as texts rather than null.
    set->SetFieldValue("[symbol name]", db::Value(title_));
    set->SetFieldValue("[description]", db::Value(description_));
    set->SetFieldValue("[alternate symbol]", db::Value(alternateSymbol_));
    try {
      set->SetFieldValue("[DeMorgan symbol]", db::Value(deMorganSymbol_));
    } catch (const db::DbError&) {
      // A file without the column (opened read-only, so never upgraded) keeps no link.
    }
    set->Update();
    // Closed so that FindByName below can reopen the same set.
    set->CloseIfOpen();

    // A new row's id is not known from the insertion, so it is read back by title. Graphics and
    // pins need it, as their rows carry the symbol's id.
    if (mode == kEditAdd || symbolID_ == -1) {
      std::optional<std::pair<std::int64_t, std::string>> row = FindByName(*set, title_);
      if (!row) throw db::DbError(db::errc::kInvalidOperation, "The stored symbol row is gone.");
      symbolID_ = static_cast<std::int32_t>(row->first);
    }

    CPinSet& pinSet = *pdb.GetPinSet();
    std::vector<CPin*> pins;
    CollectPins(pins);
    if (mode == kEditUpdate) {
      // The row ids in the keys may change in this call, so they are copied back to the pins
      // before any pin is stored by its id.
      std::vector<common::PinRowKey> keys = PinKeysOf(pins);
      common::ForgetForeignPinRows(pinSet, keys, symbolID_);
      TakePinRowIDs(keys, pins);
    }
    for (TGraphicObject* g : graphics_) {
      if (!g) continue;
      g->SetSymbolName(title_);
      g->SetSymbolID(symbolID_);
      auto* pin = dynamic_cast<CPin*>(g);
      // Only pins of an updated symbol go through StorePinInDatabase; pins of a new symbol are
      // stored like the other graphics.
      bool stored = pin && mode == kEditUpdate ? StorePinInDatabase(*pin, {}, title_)
                                               : StoreForSymbol(*g, {}, title_, symbolID_);
      if (!stored) throw db::DbError(db::errc::kInvalidOperation, "A graphic was not stored.");
    }
    // Built afresh, because storing the pins may have given them other row ids than the earlier
    // keys hold.
    std::vector<common::PinRowKey> keys = PinKeysOf(pins);
    common::SettlePinRows(pinSet, keys, symbolID_, mode == kEditUpdate);
    TakePinRowIDs(keys, pins);
    storedTitle_ = title_;
    set->CloseIfOpen();
    transaction.Commit();
    return true;
  } catch (const db::DbError& error) {
    // Any database error since the start of the try block ends here, before Commit has succeeded.
    // The sets are closed first, then the ids are restored, and the user sees the error's text
    // before the general message.
    CloseAll(pdb);
    saved.Restore(*this);
    platform::Alert(FillIn(kExceptionDescription, error.description()));
    platform::Alert(kStoreFailed);
    return false;
  }
}

// Stores a loaded copy of the part's symbol and then brings the symbol table in line with it. The
// result tells only whether the database store succeeded; the table is updated even if it did not,
// once the user has agreed.
bool StorePartSymbolToDatabase(const CPart& part) {
  CSymbol symbol;
  bool stored = false;
  if (part.LoadSymbol(symbol) && symbol.ConfirmOverwrite()) {
    stored = symbol.StoreWithMode(kEditOverwrite);
    // Looks the id up by title after the store, so that the table entry gets the id of the row now
    // in the database.
    symbol.LookupID();
    // An entry of the same graphics takes the stored copy, so that the table knows the ids of
    // its rows; a different one makes AddSymbol give the symbol a title of its own.
    CCktDoc* doc = part.GetDocument();
    CSymbol entry;
    // A copy, because AddSymbol takes a name of its own to work with while the part is const here.
    std::string name = part.m_symbolname;
    if (!doc)
      AddGlobalSymbol(symbol);
    else if (doc->GetSymbolByName(symbol.GetTitle(), entry) && entry.IsSameGraphics(symbol))
      doc->ReplaceSymbol(symbol);
    else
      doc->AddSymbol(symbol, name);
  }
  // Reached on every normal path, including a symbol that could not be loaded or an overwrite that
  // was declined.
  CPartsDatabase::Current().CloseSharedRecordsets();
  return stored;
}

}  // namespace skemora
