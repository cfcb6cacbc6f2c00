// A primitive behaviour in the parts database: the base's SimModels row and pins, its
// PrimSimModels row, the ParamValues2 rows of its given values and its process model.
#include <memory>

#include "skemora/BehaviorStoreSupport.h"
#include "platform/Messages.h"
#include "skemora/BehaviorTemplates.h"
#include "skemora/BehaviorsContext.h"
#include "skemora/ModelsContext.h"
#include "skemora/CPrimitiveBehavior.h"
#include "skemora/CPrimitiveModel.h"
#include "skemora/PartsLookups.h"

namespace skemora {

namespace db = platform::db;
using namespace behaviorstore;

namespace {

constexpr const char* kGutsRowMissing = "Error storing behavior in CPrimitiveBehavior::StoreDB";
constexpr const char* kRestoreFailed = "exception in CPrimitiveBehavior::RestoreDB(long ownerID";
constexpr const char* kRestoreByNameFailed =
    "exception in CPrimitiveBehavior::RestoreDB(CString modelName";
constexpr const char* kRestoreParamsFailed = "exception in CPrimitiveBehavior::RestoreParams";
constexpr const char* kRestoreProcessFailed = "Error in CPrimitiveBehavior::RestoreProcess";
constexpr const char* kRestoreFullFailed = "Error in CPrimitiveBehavior::RestoreFull";

// The owner kind of a behaviour's instance values.
constexpr int kInstanceValues = 0;

// The class of the value rows a behaviour reads: the parameterised subcircuit its own, every
// other primitive the instance values it stores.
int ValueRowClass(int modelClass) {
  return modelClass == kBehaviorParamSubcktFile ? kBehaviorParamSubcktFile : kInstanceValues;
}

// One ParamValues2 row onto a value. keepString: a string value stays one when the row says
// parse tree.
void TakeValueRow(CValue& value, const CParmValueSet& row, bool keepString) {
  value.SetGiven(row.m_bGiven);
  std::uint16_t type = static_cast<std::uint16_t>(row.m_valueType);
  // Only rows matched by position ask for this; a row matched by parameter alone sets the type it
  // was stored with.
  if (keepString && value.GetType() == kTypeString && row.m_valueType == kTypeParseTree)
    type = kTypeString;
  // The number first: setting it makes the value a real one.
  value.SetReal(row.m_floatVal);
  value.SetType(type);
  value.SetText(row.m_stringVal);
}

// One fallback model: the device type is the search key, the name becomes the title, and the class
// is set before the model's type is looked up.
struct DefaultModelRow {
  int deviceType;
  const char* name;
  int modelClass;
};

// The device types the default-model template table has no row for.
constexpr DefaultModelRow kUntypedDefaults[] = {{72, "model_bsim4", -1},
                                                {73, "model_bsim3soi", -1}};

}  // namespace

// --- Store -------------------------------------------------------------------------------

bool CPrimitiveBehavior::StoreDB(std::int16_t editMode) {
  // The steps feed one another: the base store precedes the use of dbID as parentID, the process
  // model supplies m_SpiceModelID, and the id of the PrimSimModels row owns the values and is
  // linked last. A return before Commit leaves the transaction uncommitted.
  CPartsDatabase& pdb = CPartsDatabase::Current();
  const std::int32_t savedPrim = primRecordID;
  const std::int32_t savedModelID = processModelDbID;
  const auto restoreIDs = [&] {
    primRecordID = savedPrim;
    processModelDbID = savedModelID;
  };
  try {
    db::Database& database = RequireDatabase(pdb.GetPrimModSet());
    // The behaviour's rows, its values and its process model go in together or not at all.
    db::Transaction transaction(database);
    const std::int32_t savedID = dbID;
    if (!CBehavior::StoreDB(editMode)) return false;
    if (processModel) {
      const int stored = processModel->StoreDB(editMode);
      // The id is looked up even after a failed store. The failure is fatal only if the id is
      // still -1; a model that has a database id can still be referred to.
      processModel->FindDatabaseID();
      // A model store that failed (its message shown) left no row of the model's name.
      if (!stored && processModel->databaseID == -1) {
        CloseSets(pdb);
        dbID = savedID;
        restoreIDs();
        return false;
      }
    }
    // The value -1 means no process model, and RestoreDB tests for the same number.
    processModelDbID = processModel ? processModel->databaseID : -1;
    CPrimModSet& prims = *pdb.GetPrimModSet();
    const auto byParent = [this] {
      return db::Condition::Eq("parentID", static_cast<std::int64_t>(dbID));
    };
    // An existing row for this parent is edited, so storing twice does not add a second one.
    OpenWhere(prims, byParent());
    if (prims.IsEOF())
      prims.AddNew();
    else
      prims.Edit();
    prims.m_Model_Type = deviceType;
    prims.m_parentID = dbID;
    prims.m_SpiceModelID = processModelDbID;
    prims.Update();
    // Opened again to read the id of the row just written; StoreParams and LinkGutsRow below both
    // depend on it.
    OpenWhere(prims, byParent());
    if (prims.IsEOF()) FailWithoutRow();
    primRecordID = static_cast<std::int32_t>(prims.m_id);
    prims.CloseIfOpen();
    StoreParams();
    if (!LinkGutsRow(pdb, dbID, primRecordID)) {
      CloseSets(pdb);
      dbID = savedID;
      restoreIDs();
      platform::Alert(kGutsRowMissing);
      return false;
    }
    transaction.Commit();
    return true;
  } catch (const db::DbError&) {
    CloseSets(pdb);
    restoreIDs();
    platform::Alert(kBehaviorStoreFailed);
    return false;
  }
}

// Deletes the owner's instance rows and writes the given values anew, so a value no longer given
// disappears from the table. It catches nothing: a database error goes to StoreDB, whose
// uncommitted transaction also covers the delete.
void CPrimitiveBehavior::StoreParams() {
  CParmValueSet& set = *CPartsDatabase::Current().GetParmValueSet();
  RequireDatabase(&set);
  // The class is part of the condition because value rows of another class can have the same owner
  // number.
  DeleteWhere(set, db::Condition::Eq("modelClass", kInstanceValues) &&
                       db::Condition::Eq("ownerID", static_cast<std::int64_t>(primRecordID)));
  OpenWhere(set, db::Condition::Eq("ownerID", static_cast<std::int64_t>(primRecordID)));
  for (std::size_t k = 0; k < values.size(); ++k) {
    const CValue* value = values[k];
    if (!value || !value->IsGiven()) continue;
    set.AddNew();
    // The number column is assigned for three types only. Without a reset, a text value following
    // a real 5 could take that 5 into its own row.
    set.ResetFields();
    set.m_bGiven = true;
    set.m_bSpecified = true;
    const int type = value->GetType();
    if (type == kTypeReal) set.m_floatVal = value->GetDouble();
    // Integers and flags go into the floating column as well, because TakeValueRow reads the
    // number from there.
    if (type == kTypeFlag || type == kTypeInteger)
      set.m_floatVal = static_cast<double>(value->GetInteger());
    set.m_model_type = deviceType;
    set.m_modelClass = kInstanceValues;
    set.m_ownerID = primRecordID;
    set.m_paramID = value->GetParamIndex();
    set.m_stringVal = value->GetText();
    set.SetFieldValue("stringVal", db::Value(set.m_stringVal));
    set.m_valueType = type;
    // The position in values, gaps included; RestoreParams tries it first when placing the row.
    set.m_arrayIndex = static_cast<int>(k);
    set.Update();
  }
  set.CloseIfOpen();
}

// Adds a row without looking for one of the same name, and does not read the new id back. Database
// errors pass to the caller.
void CPrimitiveBehavior::AppendSimModelRecord() {
  CSimModSet& set = *CPartsDatabase::Current().GetSimModSet();
  RequireDatabase(&set);
  OpenWhere(set, {});
  set.AddNew();
  set.m_Name = title;
  set.m_Internal_Type = GetDeviceType();
  set.SetFieldValue("[Name]", db::Value(title));
  set.Update();
  set.CloseIfOpen();
}

// --- Restore -----------------------------------------------------------------------------

bool CPrimitiveBehavior::RestoreDB(std::int64_t ownerID, bool positioned) {
  CPrimModSet* prims = CPartsDatabase::Current().GetPrimModSet();
  if (!prims || !prims->GetDatabase()) return false;
  try {
    if (!SeekOwnedRow(*prims, ownerID)) return false;
    // The ids are copied and the set closed before the restores below, because RestoreProcess
    // opens this same set again.
    primRecordID = static_cast<std::int32_t>(prims->m_id);
    dbID = static_cast<std::int32_t>(ownerID);
    processModelDbID = static_cast<std::int32_t>(prims->m_SpiceModelID);
    const std::int64_t parentID = prims->m_parentID;
    prims->CloseIfOpen();
    bool result = CBehavior::RestoreDB(parentID, positioned);
    // The values must exist before RestoreParams, which only fills them and creates none.
    RebuildValues();
    // The call stands left of the && so that it still runs when an earlier step failed; the result
    // is false if one of them was.
    result = RestoreParams(primRecordID) && result;
    // A stored id brings back its model. Without one, a type that requires a model gets the
    // default for its device type, and the others get none.
    if (processModelDbID != -1)
      result = RestoreProcess(true) && result;
    else if (modelRequired)
      SetProcessModel(MakeDefaultProcessModel(deviceType));
    else
      SetProcessModel(nullptr);
    // Set only after RestoreParams, which picks the class of value rows from modelClass.
    modelClass = 0;
    return result;
  } catch (const db::DbError&) {
    prims->CloseIfOpen();
    platform::Alert(kRestoreFailed);
    return false;
  }
}

bool CPrimitiveBehavior::RestoreDB(const std::string& modelName, bool /*positioned*/) {
  CSimModSet* set = CPartsDatabase::Current().GetSimModSet();
  if (!set || !set->GetDatabase()) return false;
  try {
    if (!SeekRecordByName(*set, "Name", modelName)) {
      set->CloseIfOpen();
      return false;
    }
    // The SimModels id is the owner id the other overload expects. It is copied before the set
    // closes.
    const std::int64_t id = set->m_id;
    set->CloseIfOpen();
    return RestoreDB(id, false);
  } catch (const db::DbError&) {
    set->CloseIfOpen();
    platform::Alert(kRestoreByNameFailed);
    return false;
  }
}

// Fills the values already present, since it does not rebuild them, and creates no default model:
// a negative processModelDbID leaves the behaviour without one. modelClass is not changed either.
bool CPrimitiveBehavior::RestoreFull(std::int64_t ownerID) {
  CPrimModSet* prims = CPartsDatabase::Current().GetPrimModSet();
  if (!prims || !prims->GetDatabase()) return false;
  try {
    if (!SeekOwnedRow(*prims, ownerID)) return false;
    primRecordID = static_cast<std::int32_t>(prims->m_id);
    dbID = static_cast<std::int32_t>(ownerID);
    const std::int64_t parentID = prims->m_parentID;
    prims->CloseIfOpen();
    bool result = CBehavior::RestoreDB(parentID, false);
    result = RestoreParams(primRecordID) && result;
    result = RestoreProcess(false) && result;
    return result;
  } catch (const db::DbError&) {
    prims->CloseIfOpen();
    platform::Alert(kRestoreFullFailed);
    return false;
  }
}

// Without a database this counts as success and the values stay as they are. Rows are placed by
// position first and by parameter id second.
bool CPrimitiveBehavior::RestoreParams(std::int64_t primitiveRecordID) {
  CParmValueSet* set = CPartsDatabase::Current().GetParmValueSet();
  if (!set || !set->GetDatabase()) return true;
  const int rowClass = ValueRowClass(modelClass);
  try {
    set->CloseIfOpen();
    set->m_filter = db::Condition::Eq("ownerID", primitiveRecordID) &&
                    db::Condition::Eq("modelClass", rowClass);
    // In id order, the later of two rows for one value is applied last and stands.
    set->m_sort = "id";
    try {
      set->Open();
    } catch (const db::DbError&) {
      set->Open();
    }
    for (; !set->IsEOF(); set->MoveNext()) {
      if (set->m_modelClass != rowClass || set->m_ownerID != primitiveRecordID) break;
      const int at = set->m_arrayIndex;
      // Position and parameter must agree. A row with index 3 and parameter 101 is not put on
      // values[3] if that now holds 102; the search below looks for 101 elsewhere.
      if (at >= 0 && at < static_cast<int>(values.size()) && values[at] &&
          values[at]->GetParamIndex() == set->m_paramID) {
        TakeValueRow(*values[at], *set, true);
        continue;
      }
      bool matched = false;
      // The loop does not stop at the first hit, so several values with the same parameter id each
      // take the row.
      for (CValue* value : values)
        if (value && value->GetParamIndex() == set->m_paramID) {
          TakeValueRow(*value, *set, false);
          matched = true;
        }
      // A row that fits no value is dropped and the restore still succeeds; only under the library
      // editor's rules is it logged.
      if (!matched && Behaviors().libraryEditorRules)
        ModelsCtx().LogDatabaseMessage(behaviors_detail::FillIn(
            kLibraryInvalidParameterID, {title, std::to_string(set->m_paramID)}));
    }
    set->CloseIfOpen();
    return true;
  } catch (const db::DbError&) {
    set->CloseIfOpen();
    platform::Alert(kRestoreParamsFailed);
    return false;
  }
}

bool CPrimitiveBehavior::RestoreProcess(bool reread) {
  CPrimModSet* prims = CPartsDatabase::Current().GetPrimModSet();
  try {
    // With reread the id comes from the row whose parent is dbID, so dbID must be set before the
    // call. If no such row is found, the id already held is used.
    if (reread && prims && prims->GetDatabase()) {
      prims->CloseIfOpen();
      if (SeekRecordByKey(*prims, "parentID", dbID))
        processModelDbID = static_cast<std::int32_t>(prims->m_SpiceModelID);
      prims->CloseIfOpen();
    }
    // The old model goes before the id is tested, so a negative id or a failed read does not leave
    // the previous model attached.
    SetProcessModel(nullptr);
    if (processModelDbID < 0) return true;
    CPrimitiveModelTemplate source;
    source.SetDocument(GetDocument());
    const bool complete = source.RestoreDB(processModelDbID, false);
    // The template is local to this call, so the behaviour gets a model built from it. The
    // template's modelID becomes the databaseID by which the model is known when stored.
    auto* model = new CPrimitiveModel(source);
    model->modelClass = source.modelClass;
    model->deviceType = source.deviceType;
    model->databaseID = source.modelID;
    SetProcessModel(model);
    processModelBuilt = 1;
    // An incomplete model stays attached; only the return value tells the caller.
    return complete;
  } catch (const db::DbError&) {
    if (prims) prims->CloseIfOpen();
    platform::Alert(kRestoreProcessFailed);
    return false;
  }
}

// Tries the template table first and the short list second; type 72, if the table has no template,
// gives a model titled "model_bsim4". The caller receives a new object to hand to SetProcessModel,
// or null for a type found in neither.
CPrimitiveModel* CPrimitiveBehavior::MakeDefaultProcessModel(int deviceTypeCode) {
  if (std::unique_ptr<CPrimitiveModelTemplate> source =
          CreateDefaultProcessModelTemplate(deviceTypeCode)) {
    auto* model = new CPrimitiveModel(*source);
    model->modelClass = source->modelClass;
    model->deviceType = static_cast<std::int16_t>(deviceTypeCode);
    return model;
  }
  for (const DefaultModelRow& row : kUntypedDefaults) {
    if (row.deviceType != deviceTypeCode) continue;
    auto* model = new CPrimitiveModel;
    model->SetTitle(row.name);
    model->modelClass = static_cast<std::int16_t>(row.modelClass);
    model->deviceType = static_cast<std::int16_t>(deviceTypeCode);
    model->FindTypeByClass();
    model->RebuildValues();
    return model;
  }
  return nullptr;
}

// Stores the primitive and one data-table row in a single outer transaction. The fill callback
// sets fields while the row is being added or edited; the stored callback sees the row read back,
// with its id, still before the commit. A DbError thrown from either is handled here.
bool CPrimitiveBehavior::StoreWithTableRow(std::int16_t editMode,
                                           const std::function<void(CDataTableSet&)>& fill,
                                           const std::function<void(CDataTableSet&)>& stored,
                                           const char* libraryFailure) {
  CPartsDatabase& pdb = CPartsDatabase::Current();
  // All three are needed: StoreDB may succeed and change them, and the table row may still fail
  // afterwards.
  const std::int32_t savedID = dbID, savedPrim = primRecordID, savedModel = processModelDbID;
  try {
    db::Database& database = RequireDatabase(pdb.GetDataTableSet());
    // The primitive rows and the table row go in together or not at all.
    db::Transaction transaction(database);
    // The class name makes this a non-virtual call, so an override of StoreDB can use this method
    // without being called again from here.
    if (!CPrimitiveBehavior::StoreDB(editMode)) return false;
    CDataTableSet& tables = *pdb.GetDataTableSet();
    const auto byParent = [this] {
      return db::Condition::Eq("parentID", static_cast<std::int64_t>(dbID));
    };
    OpenWhere(tables, byParent());
    if (tables.IsEOF())
      tables.AddNew();
    else
      tables.Edit();
    tables.m_ParentID = dbID;
    fill(tables);
    // A fill may have updated the row itself (CDataTable::StoreDB).
    if (tables.IsOpen() && tables.GetEditMode() != db::EditMode::None) tables.Update();
    // Opened again even if fill closed the set or updated the row itself, so the stored callback
    // gets the row as the database holds it.
    OpenWhere(tables, byParent());
    if (tables.IsEOF()) FailWithoutRow();
    stored(tables);
    tables.CloseIfOpen();
    transaction.Commit();
    return true;
  } catch (const db::DbError&) {
    CloseSets(pdb);
    dbID = savedID;
    primRecordID = savedPrim;
    processModelDbID = savedModel;
    // The caller's message is shown only under the library editor's rules; otherwise the general
    // one is used.
    platform::Alert(Behaviors().libraryEditorRules ? libraryFailure : kMacroStoreFailed);
    return false;
  }
}

}  // namespace skemora
