// A process model in the parts database: its SpiceModel row and one ParamValues2 row per given
// value.
#include "MessageText.h"
#include "StoreSupport.h"
#include "platform/Database.h"
#include "platform/Messages.h"
#include "platform/Text.h"
#include "skemora/CPrimitiveModel.h"
#include "skemora/CPrimitiveModelType.h"
#include "skemora/ModelsContext.h"
#include "skemora/PartsDatabase.h"
#include "skemora/PartsLookups.h"

namespace skemora {

namespace db = platform::db;
using namespace models_detail;

namespace {

// Owner kind of the value rows of a process model.
constexpr int kProcessModelOwner = 1;

constexpr const char* kModelNameExistsFormat =
    "Process model %s with requested new name already exists.  Can't continue with save";

// The texts are matched to the members of StoreTexts by position, so their order must not change.
constexpr StoreTexts kModelTexts{kModelNameExistsFormat,
                                 kNewNameExists,
                                 kNameChangedQuestion,
                                 kConflictFormat,
                                 kConflictModifiedFormat,
                                 "Process model",
                                 "Process model conflict: %s (Process model was modified anyway)",
                                 "Process model conflict: %s (Process model was not modified)"};
constexpr const char* kMergedNewFormat = "***** Process model %s added- wasn't in database";

// True for the three import modes. In a library store they are the modes that may add category and
// manufacturer rows.
bool IsMergeMode(std::int16_t editMode) {
  return editMode == kEditImportOverwrite || editMode == kEditImportKeep ||
         editMode == kEditImportAsk;
}

}  // namespace

// Store may change the mode it is given; here it changes this method's own copy, so the caller
// does not see it.
int CPrimitiveModel::StoreDB(std::int16_t editMode) { return Store(editMode); }

// Writes the type (outside the library editor), then the model row, then the values, and returns 1
// on success. A refusal or a database error gives 0.
int CPrimitiveModel::Store(std::int16_t& editMode) {
  CSpiceModSet* rs = CPartsDatabase::Current().GetSpiceModSet();
  // The ids are changed on the way through and are put back from these copies if the store fails.
  const std::int32_t savedID = databaseID;
  const std::int32_t savedCategoryID = categoryID, savedManufacturerID = manufacturerID;
  const std::int32_t savedTypeID = modelType_ ? modelType_->ID : -1;
  try {
    if (!rs || !rs->GetDatabase()) FailNotConnected();
    // The type, the model row and its values go in together or not at all.
    db::Transaction transaction(*rs->GetDatabase());
    const bool library = ModelsCtx().libraryStores;
    const auto refuse = [&] {
      rs->CloseIfOpen();
      if (library) {
        // The library editor's refusal leaves the database as it was, the category and
        // manufacturer rows of a merge included.
        categoryID = savedCategoryID;
        manufacturerID = savedManufacturerID;
      } else {
        // Outside the library editor a refusal still commits, which keeps what the type's store
        // has written before the model was refused.
        transaction.Commit();
      }
      return 0;
    };
    const auto openWhere = [rs](db::Condition condition) { OpenWhere(*rs, std::move(condition)); };
    const auto byID = [this] {
      return db::Condition::Eq("id", static_cast<std::int64_t>(databaseID));
    };
    const auto byName = [this] { return db::Condition::Eq("modelName", name); };

    bool mergedNew = false;
    if (library && IsMergeMode(editMode)) {
      // A model of no category or manufacturer adds no nameless row.
      std::int64_t id = -1;
      // A row is added just when the look-up finds none. With no usable category name neither call
      // is made and the id stays -1.
      if (!common::NamesNoCatalogueRow(category) && CategoryNameToID(category, id) == -1)
        GetOrAddCategoryID(category, id);
      categoryID = static_cast<std::int32_t>(id);
      id = -1;
      if (!common::NamesNoCatalogueRow(manufacturer) && ManufacturerNameToID(manufacturer, id) == -1)
        GetOrAddManufacturerID(manufacturer, id);
      manufacturerID = static_cast<std::int32_t>(id);
      // Has to be asked before the row is placed and written, since the name would be found
      // afterwards.
      mergedNew = !SeekRecordByName(*rs, "modelName", name);
      rs->CloseIfOpen();
    }
    // The type's own result does not stop the model's store.
    if (modelType_ && !library) modelType_->StoreDB(editMode);
    // On success the set is left in add or edit mode, ready for the field assignments below; the
    // category choice depends on which of the two it is.
    if (!PlaceRowForStore(*rs, editMode, name, &CSpiceModSet::m_modelName, byID, byName,
                          kModelTexts))
      return refuse();
    // Noted after the placing has succeeded, so a refused model is not reported as added.
    if (mergedNew) ModelsCtx().storeConflicts.push_back(FillIn(kMergedNewFormat, name));
    if (modelType_) modelClass = modelType_->modelClass;
    std::int64_t rowCategoryID = -1, rowManufacturerID = -1;
    if (library) {
      SetDeviceClassFromModelClass();
      // A new row has no category; an edited one keeps the category it holds.
      rowCategoryID = rs->GetEditMode() == db::EditMode::Add ? 0 : rs->m_CategoryID;
      rowManufacturerID = manufacturerID;
    } else {
      // Here the names are looked up without adding missing catalogue rows, and the model's own
      // category and manufacturer ids stay unchanged.
      UpdateDeviceType();
      CategoryNameToID(category, rowCategoryID);
      ManufacturerNameToID(manufacturer, rowManufacturerID);
    }
    rs->m_modelName = name;
    rs->m_Description = description;
    rs->m_modelClassID = modelClass;
    rs->m_ModelTypeID = modelClass;
    rs->m_deviceClassID = deviceType;
    rs->m_CategoryID = rowCategoryID;
    rs->m_ManufacturerID = rowManufacturerID;
    rs->m_sourceID = -1;
    rs->m_ModelType2ID = 0;
    rs->Update();
    rs->CloseIfOpen();
    // The object does not know the id of a newly added row, so the row is read back by its name.
    // An update of a model with a known id needs no such look-up.
    if (editMode != kEditUpdate || databaseID == -1) {
      openWhere(byName());
      databaseID = static_cast<std::int32_t>(rs->m_id);
      rs->CloseIfOpen();
    }
    // Must follow the id look-up above, because the value rows are filtered and written by
    // databaseID.
    StoreParamValues();
    rs->CloseIfOpen();
    transaction.Commit();
    return 1;
  } catch (const db::DbError&) {
    // The transaction object is already gone when this runs, and it was not committed. The ids are
    // restored so that the model and its type do not point at rows that were not kept.
    if (rs) rs->CloseIfOpen();
    databaseID = savedID;
    categoryID = savedCategoryID;
    manufacturerID = savedManufacturerID;
    if (modelType_) modelType_->ID = savedTypeID;
    platform::ShowMessage(kStoreFailed);
    return 0;
  }
}

// Makes the stored rows match the values now given. Database errors pass to the caller, so that
// Store can abandon the whole transaction.
void CPrimitiveModel::StoreParamValues() {
  CParmValueSet* vs = CPartsDatabase::Current().GetParmValueSet();
  if (!vs || !vs->GetDatabase()) FailNotConnected();
  vs->CloseIfOpen();
  vs->m_filter = db::Condition::Eq("modelClass", kProcessModelOwner) &&
                 db::Condition::Eq("ownerID", static_cast<std::int64_t>(databaseID));
  vs->Open();
  std::vector<bool> written(values.size(), false);
  const auto writeFields = [&](const CValue& value, int k) {
    // An edited row keeps its id.
    const std::int64_t rowID = vs->m_id;
    // The mode is taken before the fields are reset, and the row id is put back afterwards for an
    // edited row.
    const bool editing = vs->GetEditMode() == db::EditMode::Edit;
    vs->ResetFields();
    if (editing) vs->m_id = rowID;
    vs->m_bGiven = true;
    vs->m_bSpecified = true;
    // The low byte holds the basic type that picks the number column. The text is written for all
    // types and is what RestoreParams reads back; the full type code goes to m_valueType.
    const int type = value.GetType() & 0xFF;
    if (type == kTypeFlag || type == kTypeInteger) vs->m_intVal = value.GetInteger();
    if (type == kTypeReal) vs->m_floatVal = value.GetDouble();
    vs->m_stringVal = value.GetText();
    vs->m_paramID = value.GetParamIndex();
    vs->m_model_type = modelClass;
    vs->m_modelClass = kProcessModelOwner;
    vs->m_ownerID = databaseID;
    vs->m_arrayIndex = k;
    vs->m_valueType = value.GetType();
  };
  // The position may come from a database row, so it is range-checked here. Callers must test this
  // before they index written or values.
  const auto given = [this](int k) {
    return k >= 0 && k < GetValueCount() && values[k] && values[k]->IsGiven();
  };
  for (; !vs->IsEOF(); vs->MoveNext()) {
    const int k = vs->m_arrayIndex;
    // The library editor rewrites the row of a value still given in place, so its id stays.
    if (ModelsCtx().libraryStores && given(k) && !written[k] &&
        values[k]->GetParamIndex() == vs->m_paramID) {
      vs->Edit();
      writeFields(*values[k], k);
      vs->Update();
      written[k] = true;
      continue;
    }
    // Outside the library editor all old rows go. In it, suppose values 0 and 2 are given and the
    // rows have positions 0, 0 and 1: the first is rewritten if its parameter matches, the other
    // two are deleted, and the loop below adds a row for value 2.
    vs->Delete();
  }
  for (int k = 0; k < GetValueCount(); ++k) {
    if (!given(k) || written[k]) continue;
    vs->AddNew();
    writeFields(*values[k], k);
    vs->Update();
  }
  vs->CloseIfOpen();
}

// The id is cleared first, so a missing connection or an unknown name leaves -1 and not a stale
// id.
void CPrimitiveModel::FindDatabaseID() {
  databaseID = -1;
  CSpiceModSet* rs = CPartsDatabase::Current().GetSpiceModSet();
  if (!rs || !rs->GetDatabase()) return;
  if (SeekRecordByName(*rs, "modelName", name)) databaseID = static_cast<std::int32_t>(rs->m_id);
  rs->CloseIfOpen();
}

// Adds a row that has just the name filled in. The new id is not read back; FindDatabaseID can
// fetch it by the name.
void CPrimitiveModel::AddToDatabase() {
  CSpiceModSet* rs = CPartsDatabase::Current().GetSpiceModSet();
  if (!rs || !rs->GetDatabase()) FailNotConnected();
  rs->CloseIfOpen();
  rs->Open();
  rs->AddNew();
  rs->m_modelName = name;
  rs->Update();
}

}  // namespace skemora
