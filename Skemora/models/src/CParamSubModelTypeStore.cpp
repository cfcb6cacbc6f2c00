// A parameterised-subcircuit model definition in the parts database: its [Param Sub Defn] row
// and one ParamDefn row per parameter definition.
#include <stdexcept>

#include "MessageText.h"
#include "StoreSupport.h"
#include "platform/Database.h"
#include "platform/Messages.h"
#include "platform/Text.h"
#include "skemora/CParamSubModelType.h"
#include "skemora/CPrimitiveModelType.h"
#include "skemora/ModelsContext.h"
#include "skemora/PartsDatabase.h"
#include "skemora/PartsLookups.h"

namespace skemora {

namespace db = platform::db;
using namespace models_detail;

namespace {

// Stored in the [Model Type] column. StoreParamsToDB writes rows under this text, and
// RestoreParams both filters on it and checks it again on each row, so the writing and reading
// sides have to agree on it.
constexpr const char* kParamSub = "ParamSub";
constexpr const char* kNameExistsFormat =
    "Parameterized Subcircuit Model Definition %s with requested new name already exists.  Can't "
    "continue with save";
constexpr const char* kNewNameExistsSub =
    "Parameterized Subcircuit Model Definition with new name already exists.  Can't continue with "
    "save.";
constexpr const char* kNameChangedSub =
    "Parameterized Subcircuit Model Definition name has changed.  Continue with save?\n";
constexpr const char* kConflictSub = "Parameterized Subcircuit Model Definition conflict: %s";
constexpr const char* kConflictModifiedSub =
    "Parameterized Subcircuit Model Definition conflict: %s (model was modified anyway)";
constexpr const char* kStoreFailedSub =
    "Failed to store model type in CParamSubModelType::StoreDB.  Database may be read-only.";
constexpr const char* kCantStoreSub = "Can't store Parameterized Subcircuit Model Definition.";
// FillIn gets the parameter name first and the model name second, so the two %s must stay in that
// order.
constexpr const char* kInvalidIndexFormat =
    "Parameter %s for process model definition %s has an invalid index.";
constexpr const char* kRestoreParamsFailed =
    "exception in CPrimitiveModelTemplate::RestoreParams(long";

// Parameter rows carry a model type beside the model id. Both columns are tested so that a row
// with the same id but another type is not picked up.
db::Condition ParamSubDefinitionsOf(std::int64_t id) {
  return db::Condition::Eq("[Model ID]", id) && db::Condition::Eq("[Model Type]", kParamSub);
}

constexpr const char* kAskedItemSub = "Parameterized Subcircuit Model Definition";
constexpr const char* kAskedModifiedSub =
    "Parameterized Subcircuit Model Definition conflict: %s (Parameterized Subcircuit Model "
    "Definition was modified anyway)";
constexpr const char* kAskedKeptSub =
    "Parameterized Subcircuit Model Definition conflict: %s (Parameterized Subcircuit Model "
    "Definition was not modified)";

// The entries are matched by position, so a text added or moved here has to follow the order
// StoreTexts expects.
constexpr StoreTexts kSubTexts{kNameExistsFormat, kNewNameExistsSub, kNameChangedSub,
                               kConflictSub,      kConflictModifiedSub, kAskedItemSub,
                               kAskedModifiedSub, kAskedKeptSub};

// Accepts kEditImportAsk as well. Store adds the further condition that an askMergeConflict
// handler is present.
bool IsStoreMode(std::int16_t mode) {
  return mode == kEditUpdate || mode == kEditAdd || mode == kEditImportOverwrite ||
         mode == kEditImportKeep || mode == kEditImportAsk;
}

}  // namespace

// Returns 1 when the definition was loaded and 0 otherwise. An unknown name gives 0 without a
// message, unlike the lookup by id, which tells the user.
int CParamSubModelType::RestoreDB(std::string_view definitionName) {
  CParamSubDefnSet* rs = CPartsDatabase::Current().GetParamSubDefnSet();
  if (!rs || !rs->GetDatabase()) return 0;
  // The set comes from the parts database and is not owned here, so each return below closes it
  // first.
  if (!SeekRecordByName(*rs, "name", std::string(definitionName))) {
    rs->CloseIfOpen();
    return 0;
  }
  modelID = static_cast<std::int32_t>(rs->m_id);
  name = rs->m_name;
  description = rs->m_description;
  const std::string text = rs->m_modelText;
  // modelID has to be set before this call, because RestoreParams compares every row with the
  // member and not only with its argument.
  RestoreParams(modelID);
  subText = text;
  rs->CloseIfOpen();
  return 1;
}

int CParamSubModelType::RestoreByName(std::string_view definitionName) {
  return RestoreDB(definitionName);
}

int CParamSubModelType::RestoreDB(std::int64_t id) {
  CParamSubDefnSet* rs = CPartsDatabase::Current().GetParamSubDefnSet();
  if (!rs || !rs->GetDatabase()) return 0;
  // A negative id is not searched for at all. It ends in the same message as an id that has no
  // row.
  if (id < 0 || !SeekRecordByID(*rs, id)) {
    rs->CloseIfOpen();
    platform::ShowMessage(kProcessModelTypeNotFound);
    return 0;
  }
  modelID = static_cast<std::int32_t>(rs->m_id);
  name = rs->m_name;
  description = rs->m_description;
  const std::string text = rs->m_modelText;
  RestoreParams(modelID);
  subText = text;
  rs->CloseIfOpen();
  return 1;
}

// Puts each parameter row into the params slot given by its array index, so the order of the rows
// does not matter. Slots that are already filled are kept, so params is expected to be empty on
// entry.
void CParamSubModelType::RestoreParams(std::int64_t id) {
  CParmDefnSet* ps = CPartsDatabase::Current().GetParmDefnSet();
  if (!ps || !ps->GetDatabase()) return;
  try {
    // A set left open from an earlier use is closed first, so that Open runs with the new filter.
    ps->CloseIfOpen();
    ps->m_filter = ParamSubDefinitionsOf(id);
    ps->Open();
    for (; !ps->IsEOF(); ps->MoveNext()) {
      // Stops at the first row that belongs to another model or type. The type is compared without
      // regard to case.
      if (ps->m_Model_ID != modelID || !platform::IEquals(ps->m_Model_Type, kParamSub)) break;
      const int p = ps->m_arrayIndex;
      // A negative index names no slot. The row is logged and skipped, and the rest of the
      // definition still loads.
      if (p < 0) {
        ModelsCtx().LogDatabaseMessage(FillIn(kInvalidIndexFormat, ps->m_Name, name), "\r\n");
        continue;
      }
      // The first row for a slot wins; later ones with the same index are logged and dropped.
      if (p < static_cast<int>(params.size()) && params[p]) {
        ModelsCtx().LogDatabaseMessage(FillIn(kDuplicateParameterFormat, ps->m_Name, name), "\r\n");
        continue;
      }
      auto param = std::make_unique<CParmDefn>();
      param->arrayIndex = static_cast<std::int16_t>(p);
      param->defValue = ps->m_default_value;
      param->typValue = ps->m_typ_value;
      param->modelID = static_cast<std::int32_t>(ps->m_Model_ID);
      param->modelType = ps->m_Model_Type;
      param->ownerModelID = modelID;
      param->name = ps->m_Name;
      param->description = ps->m_Description;
      param->units = ps->m_units;
      param->type = static_cast<std::int32_t>(ps->m_Type);
      param->isInput = ps->m_isInput ? 1 : 0;
      param->isOutput = ps->m_isOutput ? 1 : 0;
      param->isRequired = ps->m_isRequired ? 1 : 0;
      param->paramID = static_cast<std::int32_t>(ps->m_ParamID);
      // Grows the array just far enough for this index and leaves null entries in between. Rows
      // with indexes 0 and 3 give a size of 4 with slots 1 and 2 null, so users of params must
      // expect null.
      if (p >= static_cast<int>(params.size())) params.resize(p + 1);
      params[p] = std::move(param);
    }
    ps->CloseIfOpen();
  } catch (const db::DbError&) {
    // Parameters read before the failure stay in params, and the calling RestoreDB still returns
    // 1.
    ps->CloseIfOpen();
    platform::ShowMessage(kRestoreParamsFailed);
  }
}

// Writes the model row first and the parameter rows after it, in one transaction. Returns 1 when
// everything was stored, and 0 after a refusal, a bad mode or an exception.
int CParamSubModelType::Store(std::int16_t& editMode) {
  CParamSubDefnSet* rs = CPartsDatabase::Current().GetParamSubDefnSet();
  // PlaceRowForStore gets a pointer to modelID and the lookup further down assigns it, so the
  // exception handlers need the old value to put back.
  const std::int32_t savedID = modelID;
  // Without an asker mode 10 is no mode either.
  if (!IsStoreMode(editMode) || (editMode == kEditImportAsk && !ModelsCtx().askMergeConflict)) {
    platform::ShowMessage(kInvalidEditMode);
    return 0;
  }
  try {
    try {
      if (!rs || !rs->GetDatabase()) FailNotConnected();
      db::Transaction transaction(*rs->GetDatabase());
      // A refusal is an ordinary end and not an error: the set is closed, the transaction is ended
      // with Commit and Store returns 0.
      const auto refuse = [&] {
        rs->CloseIfOpen();
        transaction.Commit();
        return 0;
      };
      const auto openWhere = [rs](db::Condition condition) {
        OpenWhere(*rs, std::move(condition));
      };
      // Both conditions are built when they are called, so they use modelID and name as they stand
      // at that moment.
      const auto byID = [this] {
        return db::Condition::Eq("id", static_cast<std::int64_t>(modelID));
      };
      const auto byName = [this] { return db::Condition::Eq("name", name); };

      if (!PlaceRowForStore(*rs, editMode, name, &CParamSubDefnSet::m_name, byID, byName, kSubTexts,
                            &modelID))
        return refuse();
      rs->m_name = name;
      rs->m_description = description;
      rs->m_modelText = subText;
      rs->Update();
      rs->CloseIfOpen();
      // A row that was not a plain update of a known id may have an id this object does not know
      // yet, so it is looked up by name. An update with modelID 12 skips this and keeps both the
      // 12 and the case of the name.
      if (editMode != kEditUpdate || modelID == -1) {
        // The name stays upper-cased in memory, as it always has.
        name = platform::AsciiUpper(name);
        openWhere(db::Condition::Eq("Name", name));
        modelID = static_cast<std::int32_t>(rs->m_id);
        rs->CloseIfOpen();
      }
      // Must follow the lookup above, since the parameter rows are written under modelID.
      StoreParamsToDB();
      rs->CloseIfOpen();
      transaction.Commit();
      return 1;
    } catch (const db::DbError&) {
      // rs is null here if the parts database had no set to give.
      if (rs) rs->CloseIfOpen();
      modelID = savedID;
      platform::ShowMessage(kStoreFailedSub);
      return 0;
    }
  } catch (const std::exception&) {
    // Takes exceptions other than DbError, which the inner handler has already dealt with. Only
    // the message differs.
    if (rs) rs->CloseIfOpen();
    modelID = savedID;
    platform::ShowMessage(kCantStoreSub);
    return 0;
  }
}

// Takes the mode by value, so a change made through Store's reference does not reach this caller.
int CParamSubModelType::StoreDB(std::int16_t editMode) { return Store(editMode); }

void CParamSubModelType::StoreParamsToDB() { StoreDefinitionRows(modelID, kParamSub, params); }

}  // namespace skemora
