// The parameterised subcircuit in the parts database: its [ParamSubModels] row, its values in
// ParamValues2, its definition, and the SimModels row of the behaviour base.
#include <memory>

#include "skemora/BehaviorStoreSupport.h"
#include "skemora/BehaviorsContext.h"
#include "platform/Messages.h"
#include "platform/Text.h"
#include "skemora/CCktDoc.h"
#include "skemora/CParamSubBehavior.h"
#include "skemora/CParamSubModelType.h"
#include "skemora/CParmDefn.h"
#include "skemora/ModelContext.h"
#include "skemora/PartsLookups.h"

namespace skemora {

namespace db = platform::db;
using namespace behaviorstore;

namespace {

// StoreDB writes this as the SimModels row's m_Internal_Type, and both restore paths put the same
// number in deviceType, so the stored and the restored kind agree.
constexpr int kParamSubDeviceType = 57;
constexpr std::int16_t kKindParamSub = 10;
constexpr const char* kNoSimModel = "Error storing behavior in CParamSubBehavior::StoreDB";
constexpr const char* kStoreFailed =
    "Failed to store behavior in CParamSubBehavior::StoreDB.  Database may be read-only.";
constexpr const char* kProblemRestoring = "Problem restoring parameterized subcircuit.";

// Both parts of the condition are needed. ParamValues2 also holds the instance values of
// primitives, whose owner ids come from another table, so owner 12 can be a [ParamSubModels] row
// here and a PrimSimModels row there.
db::Condition ValuesOf(std::int64_t ownerID) {
  return db::Condition::Eq("modelClass", kBehaviorParamSubcktFile) &&
         db::Condition::Eq("ownerID", ownerID);
}

// A new model on a definition the database holds unchanged shares its row (the definition's
// id taken) rather than being refused for the name: many models use one definition.
bool SharesStoredDefinition(CParamSubModelType& definition) {
  CParamSubModelType stored;
  // A name the database lacks leaves the definition untouched, and the false sends StoreDB on to
  // store it.
  if (!stored.RestoreDB(std::string_view(definition.name))) return false;
  if (definition.IsDifferent(stored)) return false;
  definition.modelID = stored.modelID;
  return true;
}

}  // namespace

// Looks in the registry first and the database second; a loaded definition then goes to the
// registry, the document or this behaviour alone. False means the database restore failed, with
// the alert already shown and no definition set.
bool CParamSubBehavior::AttachDefinition(const std::string& name, bool enterInRegistry) {
  const BehaviorsContext& context = Behaviors();
  if (context.findParamSubDefinition) {
    // The registry's definition is shared by the whole program: the model edits its own copy.
    if (CParamSubModelType* held = context.findParamSubDefinition(name)) {
      SetDefinition(static_cast<CParamSubModelType*>(held->Clone()));
      return true;
    }
  }
  auto loaded = std::make_unique<CParamSubModelType>();
  if (!loaded->RestoreDB(name)) {
    platform::Alert(kProblemRestoring);
    return false;
  }
  if (enterInRegistry && context.addParamSubDefinition) {
    CParamSubModelType* entered = loaded.release();
    // The unique_ptr has just given the object up, so this extra reference keeps it alive from the
    // registry call to SetDefinition. The Release below drops it again.
    entered->Retain();
    context.addParamSubDefinition(entered);
    SetDefinition(entered);
    entered->Release();
    return true;
  }
  CCktDoc* doc = GetDocument() ? GetDocument() : Context().currentDocument;
  if (doc) {
    // The document's definition when they agree; a differing one under its own name.
    for (;;) {
      // The lookup goes by the lower-cased name, so "Amp" meets a held "amp". If the two differ,
      // the loaded one is tried as "Amp_", then "Amp__", until a name is free or the definition
      // held under it agrees.
      CParamSubModelType* held = doc->FindParamSubModelType(platform::AsciiLower(loaded->name));
      if (!held) break;
      if (!held->IsDifferent(*loaded)) {
        SetDefinition(held);
        return true;
      }
      loaded->name += "_";
    }
    CParamSubModelType* entered = loaded.release();
    doc->AddParamSubModelType(entered);
    SetDefinition(entered);
    return true;
  }
  SetDefinition(loaded.release());
  return true;
}

// Without the library editor's rules both fields keep what they had. The restore paths call this
// last, after the base restore.
void CParamSubBehavior::MarkLibraryKind() {
  // The library editor's copy and pin rebuild go by these.
  if (!Behaviors().libraryEditorRules) return;
  behaviorKind = kKindParamSub;
  classCode = kKindParamSub;
}

// The order matters: the base store comes first because dbID is the parentID of the subcircuit
// row, that row's id then owns the value rows, and the SimModels row is pointed at it last. Only
// the Commit at the end makes the rows stay.
bool CParamSubBehavior::StoreDB(std::int16_t editMode) {
  CPartsDatabase& pdb = CPartsDatabase::Current();
  // Kept so that a failure can put the ids back; otherwise the object would name rows that were
  // not committed.
  const std::int32_t savedDbID = dbID, savedGuts = primRecordID;
  try {
    db::Database& database = RequireDatabase(pdb.GetSimModSet());
    db::Transaction transaction(database);
    const auto refuse = [&] {
      CloseSets(pdb);
      dbID = savedDbID;
      primRecordID = savedGuts;
      return false;
    };
    if (!CBehavior::StoreDB(editMode)) return refuse();
    // Sharing is tried only for editMode 2. When it succeeds the definition's own StoreDB is not
    // called, and a behaviour without a definition skips both.
    if (definition_ && !(editMode == 2 && SharesStoredDefinition(*definition_)) &&
        !definition_->StoreDB(editMode))
      return refuse();

    CParamSubSet& subs = *pdb.GetParamSubSet();
    const auto byParent = db::Condition::Eq("parentID", static_cast<std::int64_t>(dbID));
    // Looking by parent before choosing AddNew or Edit makes a second store rewrite the model's
    // row instead of adding another.
    OpenWhere(subs, byParent);
    if (subs.IsEOF())
      subs.AddNew();
    else
      subs.Edit();
    subs.m_parentID = dbID;
    subs.m_Model_Type = definition_ ? definition_->name : modelname;
    subs.SetFieldValue("[Model Type]", db::Value(subs.m_Model_Type));
    subs.Update();
    // The row is opened again to read its id, which a newly added row gets from the database.
    OpenWhere(subs, byParent);
    if (subs.IsEOF()) FailWithoutRow();
    primRecordID = static_cast<std::int32_t>(subs.m_id);
    subs.CloseIfOpen();

    // Must follow the assignment of primRecordID above, since the value rows are deleted and
    // written under that owner.
    StoreParamValuesDB();

    CSimModSet& models = *pdb.GetSimModSet();
    if (!SeekRecordByID(models, dbID)) {
      platform::Alert(kNoSimModel);
      return refuse();
    }
    models.CloseIfOpen();
    OpenWhere(models, db::Condition::Eq("id", static_cast<std::int64_t>(dbID)));
    if (models.IsEOF()) FailWithoutRow();
    models.Edit();
    // Closes the link in the other direction: the subcircuit row names its SimModels row by
    // parentID, and this names the subcircuit row.
    models.m_gutsID = primRecordID;
    models.m_Internal_Type = kParamSubDeviceType;
    models.Update();
    models.CloseIfOpen();
    transaction.Commit();
    return true;
  } catch (const db::DbError&) {
    CloseSets(pdb);
    dbID = savedDbID;
    primRecordID = savedGuts;
    platform::Alert(kStoreFailed);
    return false;
  }
}

// Replaces the owner's rows as a whole, so a value no longer given leaves no old row behind.
// Database errors are not caught here; they reach StoreDB's handler, which leaves the transaction
// uncommitted.
void CParamSubBehavior::StoreParamValuesDB() {
  CParmValueSet& set = *CPartsDatabase::Current().GetParmValueSet();
  RequireDatabase(&set);
  DeleteWhere(set, ValuesOf(primRecordID));
  OpenWhere(set, ValuesOf(primRecordID));
  for (std::size_t i = 0; i < values.size(); ++i) {
    const CValue* v = values[i];
    if (!v || !v->IsGiven()) continue;
    // A parameter that is no input has no value anyone sets: its default is the definition's.
    const CParmDefn* d =
        definition_ && i < definition_->params.size() ? definition_->params[i].get() : nullptr;
    // With a definition, a value beyond its parameter list or on a non-input parameter is skipped.
    // Without one, the given values are stored unfiltered.
    if (definition_ && (!d || !d->isInput)) continue;
    set.AddNew();
    set.m_bGiven = true;
    set.m_bSpecified = true;
    // Only the low byte selects the number columns: a type of 0x103 is treated as 0x03 here, while
    // m_valueType below keeps 0x103. Types not named below store just their text.
    const int type = v->GetType() & 0xFF;
    if (type == kTypeReal) {
      set.m_floatVal = v->GetDouble();
    } else if (type == kTypeFlag || type == kTypeInteger) {
      // Readers look in either column.
      set.m_floatVal = static_cast<double>(v->GetInteger());
      set.m_intVal = v->GetInteger();
    }
    set.m_stringVal = v->GetText();
    set.SetFieldValue("stringVal", db::Value(set.m_stringVal));
    set.m_paramID = v->GetParamIndex();
    set.m_model_type = deviceType;
    set.m_modelClass = kBehaviorParamSubcktFile;
    set.m_ownerID = primRecordID;
    // The position counts skipped values too. If only values 0 and 3 are stored, their rows carry
    // 0 and 3, which is where RestoreParamValues puts them back.
    set.m_arrayIndex = static_cast<int>(i);
    set.m_valueType = v->GetType();
    set.Update();
  }
  set.CloseIfOpen();
}

// Lays rows onto values that already exist, so RebuildParamValues has to run first. A row whose
// position is out of range, empty or held by another parameter is passed over, and that value
// stays as rebuilt.
void CParamSubBehavior::RestoreParamValues(std::int64_t ownerID) {
  CParmValueSet* set = CPartsDatabase::Current().GetParmValueSet();
  if (!set || !set->GetDatabase()) return;
  OpenWhere(*set, ValuesOf(ownerID));
  for (; !set->IsEOF(); set->MoveNext()) {
    const int at = set->m_arrayIndex;
    if (at < 0 || at >= static_cast<int>(values.size()) || !values[at]) continue;
    CValue& v = *values[at];
    if (v.GetParamIndex() != set->m_paramID) continue;
    // Only the text and the given flag come back; the number columns are not read here.
    v.SetText(set->m_stringVal);
    v.SetGiven(set->m_bGiven);
  }
  set->CloseIfOpen();
}

bool CParamSubBehavior::RestoreDB(std::int64_t parentID, bool positioned) {
  CPartsDatabase& pdb = CPartsDatabase::Current();
  CParamSubSet* subs = pdb.GetParamSubSet();
  try {
    RequireDatabase(subs);
    OpenWhere(*subs, db::Condition::Eq("parentID", parentID));
    if (subs->IsEOF()) {
      subs->CloseIfOpen();
      platform::Alert(kProblemRestoring);
      return false;
    }
    // Id and type are copied out before the set closes. primRecordID is assigned only once the
    // definition is attached, so a failed definition leaves the old id in place.
    const std::int32_t guts = static_cast<std::int32_t>(subs->m_id);
    const std::string type = subs->m_Model_Type;
    subs->CloseIfOpen();
    if (!AttachDefinition(type)) return false;
    primRecordID = guts;
    // The base result is kept for the return value, and the steps below run whatever it is.
    const bool restored = CBehavior::RestoreDB(parentID, positioned);
    dbID = static_cast<std::int32_t>(parentID);
    RebuildParamValues();
    RestoreParamValues(primRecordID);
    deviceType = kParamSubDeviceType;
    modelClass = kBehaviorParamSubcktFile;
    MarkLibraryKind();
    return restored;
  } catch (const db::DbError&) {
    CloseSets(pdb);
    platform::Alert(kProblemRestoring);
    return false;
  }
}

bool CParamSubBehavior::RestoreDB(const std::string& name, bool) {
  CParamSubSet* subs = CPartsDatabase::Current().GetParamSubSet();
  if (!subs || !subs->GetDatabase()) return false;
  // Stays -1 when no row has the name, which ends below in a plain false without an alert.
  std::int64_t parentID = -1;
  try {
    if (SeekRecordByName(*subs, "Name", name)) parentID = subs->m_parentID;
    subs->CloseIfOpen();
  } catch (const db::DbError&) {
    subs->CloseIfOpen();
    return false;
  }
  if (parentID < 0) return false;
  return RestoreDB(parentID, false);
}

// Leaves the program's registry as it is: a definition loaded from the database goes to the
// document or to this behaviour.
bool CParamSubBehavior::RestoreFull(std::int64_t parentID) {
  return RestoreWholeModel(parentID, false);
}

// Differs from RestoreFull only in entering a newly loaded definition in the registry, provided
// the context supplies the function for it.
bool CParamSubBehavior::RestoreGutsByID(std::int64_t parentID) {
  return RestoreWholeModel(parentID, true);
}

// Unlike RestoreDB, a missing row or a database error while reading it gives false silently, so
// the caller has to report it. A definition that cannot be loaded still alerts through
// AttachDefinition.
bool CParamSubBehavior::RestoreWholeModel(std::int64_t parentID, bool enterInRegistry) {
  CParamSubSet* subs = CPartsDatabase::Current().GetParamSubSet();
  if (!subs || !subs->GetDatabase()) return false;
  std::string type;
  std::int32_t guts = -1;
  try {
    if (!SeekRecordByKey(*subs, "parentID", parentID)) {
      subs->CloseIfOpen();
      return false;
    }
    guts = static_cast<std::int32_t>(subs->m_id);
    type = subs->m_Model_Type;
    subs->CloseIfOpen();
  } catch (const db::DbError&) {
    subs->CloseIfOpen();
    return false;
  }
  CBehavior::RestoreDB(parentID, false);
  primRecordID = guts;
  dbID = static_cast<std::int32_t>(parentID);
  if (!AttachDefinition(type, enterInRegistry)) return false;
  RebuildParamValues();
  RestoreParamValues(primRecordID);
  deviceType = kParamSubDeviceType;
  modelClass = kBehaviorParamSubcktFile;
  MarkLibraryKind();
  return true;
}

}  // namespace skemora
