// A behaviour in the parts database: its SimModels row and the Pins rows of its model pins.
#include <algorithm>
#include <memory>
#include <set>

#include "skemora/BehaviorStoreSupport.h"
#include "common/DeviceParams.h"
#include "platform/Messages.h"
#include "platform/Text.h"
#include "skemora/BehaviorFactory.h"
#include "skemora/BehaviorVariants.h"
#include "skemora/BehaviorsContext.h"
#include "skemora/CCktDoc.h"
#include "skemora/CPrimitiveBehavior.h"
#include "skemora/DeviceTypes.h"
#include "skemora/ModelsContext.h"
#include "skemora/PartsLookups.h"

namespace skemora {

namespace db = platform::db;
using namespace behaviorstore;

namespace {

constexpr const char* kRestoreByNameFailed = "exception in CBehaviorTemplate::RestoreDB";
constexpr const char* kRestoreByIDFailed = "exception in CBehaviorTemplate::RestoreDB(long id";
constexpr const char* kRestorePinsFailed = "Error in CBehavior::RestorePins";
constexpr const char* kDeleteFailed = "Error in CBehavior::DeleteFromDB";
constexpr const char* kParamSubMissingFormat =
    "Error in Deleting simulation guts model with parent ID=%s";

constexpr std::size_t kDescriptionWidth = 100;
constexpr std::size_t kKeywordsWidth = 50;

}  // namespace

// Decides which SimModels row a store goes to. On true the set is open in AddNew or Edit state,
// and the caller must fill the fields and call Update. On false nothing is to be written, because
// the user declined, the mode does not fit, or an existing row is kept. It may show alerts and
// questions, and it may change b.dbID.
bool behaviorstore::PlaceSimModelRow(CBehavior& b, CSimModSet& set, std::int16_t editMode,
                                     bool slashSkipsTakenCheck, bool digitalModel) {
  set.CloseIfOpen();
  bool foundByName = false;
  std::int64_t nameRowID = -1;
  // An empty title is never looked up, so the add and import modes treat it as a new name.
  if (!b.title.empty()) {
    foundByName = SeekRecordByName(set, "Name", b.title);
    // The id is copied out because the set is closed next; later branches reopen the row by this
    // id.
    if (foundByName) nameRowID = set.m_id;
    set.CloseIfOpen();
  }
  switch (editMode) {
    case kEditAdd:
      if (!foundByName) {
        OpenWhere(set, {});
        set.AddNew();
        return true;
      }
      // The library editor refuses a name in use outright; elsewhere the user may choose to
      // overwrite the existing row.
      if (Behaviors().libraryEditorRules) {
        platform::Alert(FillIn(kLibraryNewNameTaken, b.title));
        return false;
      }
      if (!platform::AskYesNo(FillIn(kNameExistsFormat, b.title))) return false;
      // The behaviour takes over the identity of the row it overwrites. StoreDB puts the old dbID
      // back if the store does not go through.
      b.dbID = static_cast<std::int32_t>(nameRowID);
      OpenWhere(set, db::Condition::Eq("id", nameRowID));
      // The row was found by name a moment ago, but Edit needs a current record, so the reopened
      // set is checked again.
      if (set.IsEOF()) FailWithoutRow();
      set.Edit();
      return true;
    case kEditUpdate: {
      // A negative dbID means the behaviour has no row to update, and the seek is skipped.
      if (b.dbID < 0 || !SeekRecordByID(set, b.dbID)) {
        set.CloseIfOpen();
        platform::Alert(kRecordNotFound);
        return false;
      }
      const std::string stored(platform::TrimRight(set.m_Name));
      set.CloseIfOpen();
      // Trailing blanks and letter case do not count as a rename: "LM741 " stored and "lm741" in
      // the title raise no question.
      if (!platform::IEquals(stored, platform::TrimRight(b.title))) {
        // With the flag set, a title containing a slash gets an alert in place of the check for a
        // name in use. The question about the changed name still follows.
        if (slashSkipsTakenCheck && b.title.find('/') != std::string::npos) {
          platform::Alert(kSlashInName);
        } else {
          OpenWhere(set, db::Condition::Eq("Name", b.title));
          const bool taken = !set.IsEOF();
          set.CloseIfOpen();
          if (taken) {
            platform::Alert(kNewNameExists);
            return false;
          }
        }
        if (!platform::AskYesNo(kNameChanged)) return false;
      }
      // The row is opened by id, so a confirmed rename changes the existing row and does not add a
      // second one.
      OpenWhere(set, db::Condition::Eq("id", static_cast<std::int64_t>(b.dbID)));
      if (set.IsEOF()) FailWithoutRow();
      set.Edit();
      return true;
    }
    case kEditMergeAsk:
      // Merging needs the library editor's rules and a callback to ask with. Past this test the
      // callback can be called without another check.
      if (!Behaviors().libraryEditorRules || !ModelsCtx().askMergeConflict) {
        platform::Alert(kInvalidEditMode);
        return false;
      }
      [[fallthrough]];
    case kEditImportOverwrite:
    case kEditImportKeep:
      // A name not yet in the database is added without asking in all three modes. Only the
      // library editor's non-digital models are noted in storeConflicts.
      if (!foundByName) {
        if (Behaviors().libraryEditorRules && !digitalModel)
          ModelsCtx().storeConflicts.push_back(FillIn(kLibraryModelAdded, b.title));
        OpenWhere(set, {});
        set.AddNew();
        return true;
      }
      if (editMode == kEditMergeAsk) {
        // The callback gets a copy of the mode that it may change. The result goes back through
        // callerEditMode, so a caller storing several behaviours can use it for the next one; this
        // store follows the returned answer.
        std::int16_t mode = editMode;
        const bool replace =
            ModelsCtx().askMergeConflict(digitalModel ? "Digital Model" : "Model", b.title, mode);
        if (std::int16_t* caller = Behaviors().callerEditMode) *caller = mode;
        if (!replace) {
          ModelsCtx().storeConflicts.push_back(
              FillIn(digitalModel ? kDigitalConflictKept : kLibraryConflictKept, b.title));
          return false;
        }
        ModelsCtx().storeConflicts.push_back(
            FillIn(digitalModel ? kDigitalConflictModified : kLibraryConflictModified, b.title));
        OpenWhere(set, db::Condition::Eq("id", nameRowID));
        if (set.IsEOF()) FailWithoutRow();
        set.Edit();
        return true;
      }
      // Keeping the existing row also returns false, so a false result is not always an error. The
      // note in storeConflicts tells the outcome.
      if (editMode == kEditImportKeep) {
        ModelsCtx().storeConflicts.push_back(FillIn(kConflictKept, b.title));
        return false;
      }
      ModelsCtx().storeConflicts.push_back(FillIn(kConflictModified, b.title));
      OpenWhere(set, db::Condition::Eq("id", nameRowID));
      if (set.IsEOF()) FailWithoutRow();
      set.Edit();
      return true;
    default:
      platform::Alert(kInvalidEditMode);
      return false;
  }
}

// Tries the path callback, then the category name, then adds the category, each step only while
// the id is still -1. An empty category leaves categoryID untouched.
void behaviorstore::ResolveCategoryID(CBehavior& b) {
  if (b.category.empty()) return;
  std::int64_t id = -1;
  if (const auto& byPath = Behaviors().categoryPathToID) id = byPath(b.category);
  if (id == -1) CategoryNameToID(b.category, id);
  if (id == -1) GetOrAddCategoryID(b.category, id);
  b.categoryID = static_cast<std::int32_t>(id);
}

namespace {

// The category or manufacturer id of a name, added when the name is not known yet.
void ResolveCatalogueIDs(CBehavior& b) {
  ResolveCategoryID(b);
  std::int64_t id = -1;
  // A non-empty name that stands for no catalogue row clears the id to -1, while an empty name
  // keeps the id the behaviour already has.
  if (common::NamesNoCatalogueRow(b.manufacturer)) {
    // No manufacturer; the ID may be another database's.
    if (!b.manufacturer.empty()) b.manufacturerID = -1;
  } else {
    ManufacturerNameToID(b.manufacturer, id);
    if (id == -1) GetOrAddManufacturerID(b.manufacturer, id);
    b.manufacturerID = static_cast<std::int32_t>(id);
  }
}

// A pin read from a Pins row, owned by the behaviour's list once placed.
CBehPin* PinFromRow(CBehavior& owner, const CPins& row, int& noAlias) {
  // The new pin has not been retained yet. Until PlacePin puts it in a list, the code that asked
  // for it has to delete it on failure. noAlias is passed through to the pin's record reader.
  auto* pin = new CBehPin;
  pin->SetFromPinsRecord(row, noAlias);
  pin->owner = &owner;
  return pin;
}

// Takes a reference on behalf of the list and keeps the pin's own index equal to its slot. The
// slot must be free, since an earlier occupant is not released here.
void PlacePin(CTypedElementList<CBehPin>& pins, int at, CBehPin* pin) {
  pin->Retain();
  pins.SetAt(at, pin);
  pin->SetListIndex(at);
}

}  // namespace

// --- Store -------------------------------------------------------------------------------

bool CBehavior::StoreDB(std::int16_t editMode) {
  CPartsDatabase& pdb = CPartsDatabase::Current();
  CSimModSet* set = pdb.GetSimModSet();
  const std::int32_t savedID = dbID;
  // A refused or failed store leaves the behaviour's keys and texts as they were too.
  const std::int32_t savedCategoryID = categoryID;
  const std::int32_t savedManufacturerID = manufacturerID;
  const std::string savedTitle = title;
  const std::string savedDescription = description;
  const std::string savedKeywords = keywords;
  const auto keepKeys = [&] {
    dbID = savedID;
    categoryID = savedCategoryID;
    manufacturerID = savedManufacturerID;
    title = savedTitle;
    description = savedDescription;
    keywords = savedKeywords;
  };
  try {
    db::Database& database = RequireDatabase(set);
    // The row and its pins go in together or not at all (a savepoint inside a larger store).
    db::Transaction transaction(database);
    // An imported behaviour can carry ids from another database, so they are resolved again from
    // the category and manufacturer names. The add and update modes store the ids as they are.
    if (editMode == kEditImportOverwrite || editMode == kEditImportKeep ||
        editMode == kEditMergeAsk)
      ResolveCatalogueIDs(*this);
    if (!PlaceSimModelRow(*this, *set, editMode)) {
      set->CloseIfOpen();
      keepKeys();
      return false;
    }
    // Trimmed before writing because the same title is used below to find the saved row.
    title = std::string(platform::TrimRight(title));
    description = std::string(platform::TrimRight(description));
    set->m_Name = title;
    set->m_Description = description.substr(0, kDescriptionWidth);
    set->m_Internal_Type = deviceType;
    set->m_SourceID = -1;
    set->m_CategoryID = categoryID;
    set->m_ManufacturerID = manufacturerID;
    // Written as values too, so empty texts are stored as texts rather than left null.
    set->SetFieldValue("[Name]", db::Value(set->m_Name));
    set->SetFieldValue("[Description]", db::Value(set->m_Description));
    // Outside the library editor only the row's description is cut to 100 characters; the
    // behaviour keeps its full text, and the keywords are not written.
    if (Behaviors().libraryEditorRules) {
      // The library editor keeps the stored texts: 100 characters of the description, the
      // keywords cut to 50 and then trimmed.
      description = set->m_Description;
      keywords = std::string(platform::TrimRight(keywords.substr(0, kKeywordsWidth)));
      set->m_Keywords = keywords;
      set->SetFieldValue("[Keywords]", db::Value(keywords));
    }
    set->Update();
    set->CloseIfOpen();
    // The id of an added row is not known beforehand, so the row is looked up by its name. The
    // pins need this id as their parentID.
    if (!SeekRecordByName(*set, "Name", title)) {
      set->CloseIfOpen();
      platform::Alert(kSavedRowMissing);
      keepKeys();
      return false;
    }
    dbID = static_cast<std::int32_t>(set->m_id);
    set->CloseIfOpen();
    StorePins(dbID);
    // The returns above leave before this point, so whatever they wrote is not committed.
    transaction.Commit();
    return true;
  } catch (const db::DbError&) {
    // The error may have come with any of the database's sets open, so all are closed before the
    // alert.
    CloseSets(pdb);
    keepKeys();
    platform::Alert(Behaviors().libraryEditorRules ? kLibraryStoreFailed : kBehaviorStoreFailed);
    return false;
  }
}

// Lets PlaceSimModelRow change the caller's edit mode during a merge. The former pointer is saved
// and put back, so guarded stores can nest, and a database error is turned into false so that the
// pointer is restored in that case too.
bool CBehavior::StoreDBGuarded(std::int16_t& editMode) {
  std::int16_t* const outer = Behaviors().callerEditMode;
  Behaviors().callerEditMode = &editMode;
  bool stored = false;
  try {
    stored = StoreDBThunk(editMode);
  } catch (const db::DbError&) {
    CloseSets(CPartsDatabase::Current());
    platform::Alert(kLibraryGuardedStoreFailed);
    stored = false;
  }
  Behaviors().callerEditMode = outer;
  return stored;
}

// Brings the Pins rows of one parent in line with the pin list in two passes. The first updates
// the row of each matching pin and deletes rows that match none; the second adds rows for the pins
// left over. The stored flag links the passes, so it is cleared first. Database errors go to the
// caller.
void CBehavior::StorePins(std::int64_t parentID) {
  CPins* set = CPartsDatabase::Current().GetPinsSet();
  RequireDatabase(set);
  OpenWhere(*set, db::Condition::Eq("parentID", parentID));
  for (CElementInList* e : pins.Slots())
    if (e) static_cast<CBehPin*>(e)->stored = 0;
  // ordinal: the row's ordinal when not negative, else the pin's own.
  const auto writeRow = [&](CBehPin& pin, int ordinal) {
    if (pin.name.find(';') != std::string::npos)
      platform::Alert(FillIn(kPinNameSemicolon, pin.name));
    pin.parentID = static_cast<std::int32_t>(parentID);
    pin.StoreToPinsRecord(*set);
    // Has to follow StoreToPinsRecord, so that the list position replaces the ordinal the pin
    // itself supplied.
    if (ordinal >= 0) set->m_ord = ordinal;
    set->SetFieldValue("name", db::Value(set->m_name));
    set->Update();
    pin.stored = 1;
  };
  for (; !set->IsEOF(); set->MoveNext()) {
    // The pin's name is the part before the semicolon: "3;OUT" gives "3". Without one, substr with
    // npos returns the whole name.
    const std::size_t semicolon = set->m_name.find(';');
    const std::string rowPin = set->m_name.substr(0, semicolon);
    // A row of the older form (no ";") also belongs to the pin named by its number.
    const std::string rowNumber = semicolon == std::string::npos && set->m_num >= 0
                                      ? std::to_string(set->m_num)
                                      : std::string();
    CBehPin* owner = nullptr;
    for (CElementInList* e : pins.Slots()) {
      auto* pin = static_cast<CBehPin*>(e);
      // A pin already stored is passed over, so two rows of the same name go to two different pins
      // and not twice to the first.
      if (pin && !pin->stored &&
          (platform::IEquals(pin->name, rowPin) ||
           (!rowNumber.empty() && platform::IEquals(pin->name, rowNumber)))) {
        owner = pin;
        break;
      }
    }
    // No pin is left for this row, which happens when a pin was removed or renamed. A renamed pin
    // gets a new row in the second pass.
    if (!owner) {
      set->Delete();
      continue;
    }
    set->Edit();
    writeRow(*owner, -1);
  }
  for (int i = 0; i < pins.GetSize(); ++i) {
    CBehPin* pin = pins.GetAt(i);
    if (!pin || pin->stored) continue;
    set->AddNew();
    // A new row takes the pin's place in the list as its ordinal.
    writeRow(*pin, i);
  }
  set->CloseIfOpen();
}

// Adds a bare row with name, type and source only. The new id is not read back into dbID, and
// database errors reach the caller.
void CBehavior::AddSimModelRecord(std::int64_t sourceID) {
  CSimModSet* set = CPartsDatabase::Current().GetSimModSet();
  RequireDatabase(set);
  OpenWhere(*set, {});
  set->AddNew();
  set->m_Name = title;
  set->m_Internal_Type = GetDeviceType();
  set->m_SourceID = sourceID;
  set->SetFieldValue("[Name]", db::Value(title));
  set->Update();
  set->CloseIfOpen();
}

// dbID ends as -1 when the database is not connected or the title has no row, so a stale id does
// not survive the call.
void CBehavior::LookUpDbID() {
  dbID = -1;
  CSimModSet* set = CPartsDatabase::Current().GetSimModSet();
  if (!set || !set->GetDatabase()) return;
  if (SeekRecordByName(*set, "Name", title)) dbID = static_cast<std::int32_t>(set->m_id);
  set->CloseIfOpen();
}

// Parameter values of several kinds share one table, and ownerID alone is ambiguous: owner 7 may
// be a ParamSub row or a PrimMod row. The model class tells them apart, here and in DeleteValues.
void CBehavior::DeleteParamValues(std::int64_t ownerID) {
  CParmValueSet* set = CPartsDatabase::Current().GetParmValueSet();
  RequireDatabase(set);
  DeleteWhere(*set, db::Condition::Eq("modelClass", kBehaviorParamSubcktFile) &&
                        db::Condition::Eq("ownerID", ownerID));
}

void CBehavior::DeleteValues(std::int64_t ownerID) {
  CParmValueSet* set = CPartsDatabase::Current().GetParmValueSet();
  RequireDatabase(set);
  DeleteWhere(*set, db::Condition::Eq("modelClass", kBehaviorPrimitive) &&
                        db::Condition::Eq("ownerID", ownerID));
}

// Removes dependent rows first and the SimModels row last. The parameter values must go before
// their ParamSub or PrimMod row, whose id is needed to find them. It opens no transaction itself,
// so a caller that wants all or nothing must hold one, as DeleteFromDB does.
void CBehavior::DeleteRowsFromDB(std::int64_t id) {
  CPartsDatabase& pdb = CPartsDatabase::Current();
  RequireDatabase(pdb.GetSimModSet());
  CParamSubSet& paramSubs = *pdb.GetParamSubSet();
  OpenWhere(paramSubs, db::Condition::Eq("parentID", id));
  // Only a warning: the remaining tables are still cleared.
  if (paramSubs.IsEOF() && IsParamSubBehavior())
    platform::Alert(FillIn(kParamSubMissingFormat, std::to_string(id)));
  for (; !paramSubs.IsEOF(); paramSubs.MoveNext()) {
    DeleteParamValues(paramSubs.m_id);
    paramSubs.Delete();
  }
  paramSubs.CloseIfOpen();
  CPrimModSet& prims = *pdb.GetPrimModSet();
  OpenWhere(prims, db::Condition::Eq("parentID", id));
  for (; !prims.IsEOF(); prims.MoveNext()) {
    DeleteValues(prims.m_id);
    prims.Delete();
  }
  prims.CloseIfOpen();
  DeleteWhere(*pdb.GetDataTableSet(), db::Condition::Eq("parentID", id));
  DeleteWhere(*pdb.GetSubTextSet(), db::Condition::Eq("parentID", id));
  DeleteWhere(*pdb.GetPinsSet(), db::Condition::Eq("parentID", id));
  DeleteWhere(*pdb.GetSimModSet(), db::Condition::Eq("id", id));
}

// A database error ends here with an alert and is not passed on, so the caller gets no sign of
// whether the rows are gone.
void CBehavior::DeleteFromDB(int recordID) {
  CPartsDatabase& pdb = CPartsDatabase::Current();
  try {
    db::Transaction transaction(RequireDatabase(pdb.GetSimModSet()));
    DeleteRowsFromDB(recordID);
    transaction.Commit();
  } catch (const db::DbError&) {
    CloseSets(pdb);
    platform::Alert(kDeleteFailed);
  }
}

// --- Restore -----------------------------------------------------------------------------

namespace {

// The fields both restores take from the row the SimModels set stands on.
void TakeBaseRow(CBehavior& b, const CSimModSet& set) {
  b.title = set.m_Name;
  b.modelname = set.m_Name;
  b.dbID = static_cast<std::int32_t>(set.m_id);
  const int code = set.m_Internal_Type;
  b.SetDeviceType(code);
  // Assigned directly after SetDeviceType, so the member holds exactly the code in the row.
  b.deviceType = code;
  b.modelClass = common::ModelClassOfDeviceType(code);
}

// A macro-model whose pins came without aliases takes them from its text.
void RebuildUnaliasedPins(CBehavior& b, int noAlias) {
  if (!noAlias) return;
  if (auto* macro = dynamic_cast<CMacroBehavior*>(&b)) macro->RebuildPins();
}

}  // namespace

// With `positioned` true the caller's set already stands on the row and is left open for it;
// otherwise the set is opened and closed here. The result is false when the model is not found or
// its pins cannot be read. In the latter case the name, id and type have already been taken.
bool CBehavior::RestoreDB(const std::string& name, bool positioned) {
  CSimModSet* set = ConnectedSimModSet(kSimulationModelNotFound);
  if (!set) return false;
  try {
    if (!PositionOnModel(*set, name, positioned, kSimulationModelNotFound)) return false;
    TakeBaseRow(*this, *set);
    int noAlias = 0;
    const bool pinsRead = RestorePins(dbID, noAlias);
    RebuildUnaliasedPins(*this, noAlias);
    if (!positioned) set->CloseIfOpen();
    return pinsRead;
  } catch (const db::DbError&) {
    if (!positioned) set->CloseIfOpen();
    platform::Alert(kRestoreByNameFailed);
    return false;
  }
}

// Unlike the restore by name, this one also takes the description and the catalogue ids with their
// names, and gives the pins default classes.
bool CBehavior::RestoreDB(std::int64_t id, bool positioned) {
  const char* notFound =
      Behaviors().libraryEditorRules ? kLibraryModelNotFound : kSimulationModelNotFound;
  CSimModSet* set = ConnectedSimModSet(notFound);
  if (!set) return false;
  try {
    if (!PositionOnModel(*set, id, positioned, notFound)) return false;
    TakeBaseRow(*this, *set);
    description = set->m_Description;
    if (Behaviors().libraryEditorRules) keywords = set->m_Keywords;
    categoryID = static_cast<std::int32_t>(set->m_CategoryID);
    manufacturerID = static_cast<std::int32_t>(set->m_ManufacturerID);
    ManufacturerIDtoName(manufacturerID, manufacturer);
    CategoryIDtoName(categoryID, category);
    bool pinsRead = true;
    // This class does not take its pins from the Pins table here, so its restore counts as
    // successful once the row is read.
    if (!dynamic_cast<CModelClass11Behavior*>(this)) {
      int noAlias = 0;
      pinsRead = RestorePins(dbID, noAlias);
      RebuildUnaliasedPins(*this, noAlias);
      SetDefaultPinClasses();
    }
    if (!positioned) set->CloseIfOpen();
    return pinsRead;
  } catch (const db::DbError&) {
    if (!positioned) set->CloseIfOpen();
    platform::Alert(kRestoreByIDFailed);
    return false;
  }
}

// Reads all rows before touching the list, so a database error leaves the present pins in place.
// Without a connected database it returns true and changes nothing.
bool CBehavior::RestorePins(std::int64_t parentID, int& noAlias) {
  noAlias = 0;
  CPins* set = CPartsDatabase::Current().GetPinsSet();
  if (!set || !set->GetDatabase()) return true;
  std::vector<CBehPin*> read;
  try {
    set->CloseIfOpen();
    // The loop ends at the first row of another parent, so it relies on one parent's rows
    // following each other from the seek on.
    if (SeekRecordByKey(*set, "parentID", parentID))
      for (; !set->IsEOF() && set->m_parentID == parentID; set->MoveNext())
        read.push_back(PinFromRow(*this, *set, noAlias));
    set->CloseIfOpen();
  } catch (const db::DbError&) {
    set->CloseIfOpen();
    // None of these pins has been placed or retained yet, so they are deleted directly.
    for (CBehPin* pin : read) delete pin;
    platform::Alert(kRestorePinsFailed);
    return false;
  }
  pins.DeleteAll();
  // The list gets one slot per row, so every pin finds a place. Four rows with ordinals 0, 2, 2
  // and 7 fill slots 0 and 2 first; then the second 2 goes to slot 1 and the 7 to slot 3.
  const int count = static_cast<int>(read.size());
  pins.SetSize(count);
  // Each pin at its ordinal; one whose ordinal is taken or out of range takes the first free
  // position, so no row read is lost.
  std::vector<CBehPin*> homeless;
  for (CBehPin* pin : read) {
    if (pin->ordinal >= 0 && pin->ordinal < count && !pins.GetAt(pin->ordinal))
      PlacePin(pins, pin->ordinal, pin);
    else
      homeless.push_back(pin);
  }
  for (CBehPin* pin : homeless)
    for (int at = 0; at < count; ++at)
      if (!pins.GetAt(at)) {
        PlacePin(pins, at, pin);
        break;
      }
  return true;
}

// Merges the parent's rows into the present list. A row replaces the pin at its ordinal, and slots
// without a row keep their pin, unlike RestorePins, which rebuilds the whole list.
void CBehavior::RestorePinsByParent(std::int64_t parentID) {
  CPins* set = CPartsDatabase::Current().GetPinsSet();
  if (!set || !set->GetDatabase()) return;
  try {
    set->CloseIfOpen();
    if (SeekRecordByKey(*set, "parentID", parentID))
      for (; !set->IsEOF() && set->m_parentID == parentID; set->MoveNext()) {
        const int at = set->m_ord;
        // A negative ordinal names no slot, so the row is skipped before a pin is created for it.
        if (at < 0) continue;
        int noAlias = 0;
        CBehPin* pin = PinFromRow(*this, *set, noAlias);
        // Grows the list just far enough: ordinal 5 in a list of 3 makes it 6 long, and slots 3
        // and 4 stay empty unless other rows fill them.
        if (at >= pins.GetSize()) pins.SetSize(at + 1);
        if (CBehPin* old = pins.GetAt(at)) {
          // The slot is emptied before the release, so the list does not point at a pin that may
          // be gone.
          pins.SetAt(at, nullptr);
          old->Release();
        }
        PlacePin(pins, at, pin);
      }
    set->CloseIfOpen();
  } catch (const db::DbError&) {
    set->CloseIfOpen();
    platform::Alert(kRestorePinsFailed);
    return;
  }
  // Pins kept from before and pins just read may bear the same name, so names are made unique once
  // the list is complete.
  MakePinNamesUnique();
  if (CCktDoc* doc = GetDocument()) doc->SetModifiedFlag();
}

void CBehavior::RestorePinsByName(const std::string& name) {
  CSimModSet* set = CPartsDatabase::Current().GetSimModSet();
  if (!set || !set->GetDatabase()) return;
  const bool found = SeekRecordByName(*set, "Name", name);
  if (found) dbID = static_cast<std::int32_t>(set->m_id);
  // Closed before the pins are read. An unknown name leaves both dbID and the pins as they were.
  set->CloseIfOpen();
  if (found) RestorePinsByParent(dbID);
}

bool RestoreBehaviorFromRecord(CBehavior& behavior, std::int64_t simModelID, bool recordIsCurrent) {
  return behavior.RestoreDBByIDThunk(simModelID, recordIsCurrent);
}

// Creates the behaviour from the row's type and name, then has the restoreFromRecord callback fill
// it. The caller owns the result; null means that the row was not found, no behaviour could be
// created or the restore failed.
CBehavior* RestoreBehaviorByID(std::int64_t simModelID) {
  CSimModSet* set = CPartsDatabase::Current().GetSimModSet();
  if (!set || !set->GetDatabase() || simModelID < 0 || !SeekRecordByID(*set, simModelID)) {
    if (set) set->CloseIfOpen();
    platform::Alert(kSimulationModelNotFound);
    return nullptr;
  }
  // Type and name are copied while the set still stands on the row, as closing comes before the
  // object is created.
  const int code = set->m_Internal_Type;
  const std::string name = set->m_Name;
  set->CloseIfOpen();
  CBehavior* behavior = CreateBehaviorByType(code, name);
  if (!behavior) return nullptr;
  behavior->deviceType = code;
  const auto& restore = Behaviors().restoreFromRecord;
  // False tells the callback that the set no longer stands on the record, so it must find the row
  // by id. With no callback set, the behaviour is returned as created, with only its device type
  // assigned.
  if (restore && !restore(*behavior, simModelID, false)) {
    delete behavior;
    return nullptr;
  }
  return behavior;
}

}  // namespace skemora
