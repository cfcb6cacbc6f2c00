// A process model type in the parts database: its [Spice model defn] row and one ParamDefn
// row per definition.
#include "MessageText.h"
#include "StoreSupport.h"
#include "platform/Database.h"
#include "platform/Messages.h"
#include "platform/Text.h"
#include "skemora/CPrimitiveModelType.h"
#include "skemora/ModelsContext.h"
#include "skemora/PartsDatabase.h"
#include "skemora/PartsLookups.h"

namespace skemora {

namespace db = platform::db;
using namespace models_detail;

namespace {

constexpr const char* kProcess = "Process";
constexpr const char* kTypeNameExistsFormat =
    "Process model type %s with requested new name already exists.  Can't continue with save";
constexpr const char* kCantSaveDefinitions = "Can't save parameter definitions.";
constexpr const char* kStoreParamsFailed = "exception in CPrimitiveModelTemplate::StoreParamsToDB(long";
constexpr const char* kRestoreParamsFailed = "exception in CPrimitiveModelTemplate::RestoreParams(long";

db::Condition ProcessDefinitionsOf(std::int64_t id) {
  return db::Condition::Eq("[Model ID]", id) && db::Condition::Eq("[Model Type]", kProcess);
}

std::string JoinIdentifiers(const std::vector<std::string>& identifiers) {
  std::string out;
  for (std::size_t i = 0; i < identifiers.size(); ++i) out += (i ? ";" : "") + identifiers[i];
  return out;
}

}  // namespace

int CPrimitiveModelType::StoreDB(std::int16_t editMode) {
  CTechModelTypeSet* rs = CPartsDatabase::Current().GetTechModelTypeSet();
  const std::int32_t savedID = ID;
  try {
    if (!rs || !rs->GetDatabase()) FailNotConnected();
    db::Transaction transaction(*rs->GetDatabase());
    const auto refuse = [&] {
      rs->CloseIfOpen();
      transaction.Commit();
      return 0;
    };
    const auto openWhere = [rs](db::Condition condition) {
      rs->CloseIfOpen();
      rs->m_filter = std::move(condition);
      rs->Open();
    };
    const auto byID = [this] { return db::Condition::Eq("id", static_cast<std::int64_t>(ID)); };
    const auto byName = [this] { return db::Condition::Eq("name", name); };

    switch (editMode) {
      case kEditUpdate:
        openWhere(byID());
        if (rs->IsEOF()) openWhere(byName());
        if (rs->IsEOF()) {
          platform::ShowMessage(kRecordNotFoundToEdit);
          return refuse();
        }
        ID = static_cast<std::int32_t>(rs->m_id);
        if (!platform::IEquals(platform::TrimRight(rs->m_name), name)) {
          openWhere(byName());
          if (!rs->IsEOF()) {
            platform::ShowMessage(kNewNameExists);
            return refuse();
          }
          if (platform::ShowMessage(kNameChangedQuestion, "Alert", platform::Buttons::YesNo) !=
              platform::Answer::Yes)
            return refuse();
          openWhere(byID());
        }
        rs->Edit();
        break;
      case kEditAdd:
        openWhere(byName());
        if (!rs->IsEOF()) {
          platform::ShowMessage(FillIn(kTypeNameExistsFormat, name));
          return refuse();
        }
        rs->AddNew();
        break;
      case kEditImportOverwrite:
      case kEditImportKeep:
        openWhere(byName());
        if (rs->IsEOF()) {
          rs->AddNew();
        } else if (editMode == kEditImportKeep) {
          ModelsCtx().storeConflicts.push_back(FillIn(kConflictFormat, name));
          return refuse();
        } else {
          ModelsCtx().storeConflicts.push_back(FillIn(kConflictModifiedFormat, name));
          rs->Edit();
        }
        break;
      default:
        platform::ShowMessage(kInvalidEditMode);
        FailWithoutRow();
    }
    rs->m_name = name;
    rs->m_description = description;
    rs->m_Parent_Model_Name = parentModelName;
    rs->m_modelID = modelClass;
    rs->m_level = level;
    rs->m_identifiers = JoinIdentifiers(identifiers);
    rs->Update();
    rs->CloseIfOpen();
    if (editMode != kEditUpdate || ID == -1) {
      openWhere(byName());
      ID = static_cast<std::int32_t>(rs->m_id);
      rs->CloseIfOpen();
    }
    StoreParams();
    rs->CloseIfOpen();
    transaction.Commit();
    return 1;
  } catch (const db::DbError&) {
    if (rs) rs->CloseIfOpen();
    ID = savedID;
    platform::ShowMessage(kStoreFailed);
    return 0;
  }
}

// Failures are passed on, so that the store they belong to is undone whole.
void CPrimitiveModelType::StoreParams() {
  CParmDefnSet* ps = CPartsDatabase::Current().GetParmDefnSet();
  if (!ps || !ps->GetDatabase()) FailNotConnected();
  try {
    ps->CloseIfOpen();
    ps->m_filter = ProcessDefinitionsOf(ID);
    ps->Open();
    for (; !ps->IsEOF(); ps->MoveNext()) ps->Delete();
  } catch (const db::DbError&) {
    ps->CloseIfOpen();
    platform::ShowMessage(kStoreParamsFailed);
    throw;
  }
  for (std::size_t i = 0; i < definitions.size(); ++i) {
    const CParmDefn* definition = definitions[i].get();
    if (!definition) continue;
    try {
      ps->AddNew();
      ps->ResetFields();
      ps->m_default_value = definition->defValue;
      ps->m_typ_value = definition->typValue;
      ps->m_Model_ID = ID;
      ps->m_Model_Type = kProcess;
      ps->m_Name = definition->name;
      ps->m_Description = definition->description;
      ps->m_units = definition->units;
      ps->m_Type = definition->type;
      ps->m_isInput = definition->isInput != 0;
      ps->m_isOutput = definition->isOutput != 0;
      ps->m_isRequired = definition->isRequired != 0;
      ps->m_arrayIndex = static_cast<int>(i);
      ps->m_ParamID = definition->paramID;
      ps->Update();
    } catch (const db::DbError&) {
      ps->CloseIfOpen();
      platform::ShowMessage(kCantSaveDefinitions);
      throw;
    }
  }
  ps->CloseIfOpen();
}

bool CPrimitiveModelType::RestoreDB(std::int64_t id, bool positioned) {
  CTechModelTypeSet* rs = CPartsDatabase::Current().GetTechModelTypeSet();
  if (!rs || !rs->GetDatabase()) return false;
  if (!positioned && !SeekRecordByID(*rs, id)) {
    platform::ShowMessage(kProcessModelTypeNotFound);
    rs->CloseIfOpen();
    return false;
  }
  modelClass = static_cast<std::int16_t>(rs->m_modelID);
  ID = static_cast<std::int32_t>(rs->m_id);
  name = rs->m_name;
  description = rs->m_description;
  parentModelName = rs->m_Parent_Model_Name;
  level = static_cast<std::int16_t>(rs->m_level);
  // Every piece before a ";" counts, empty ones too; the piece after the last only when it
  // is not empty.
  const std::string& words = rs->m_identifiers;
  std::size_t start = 0;
  for (std::size_t at = words.find(';'); at != std::string::npos; at = words.find(';', start)) {
    identifiers.push_back(words.substr(start, at - start));
    start = at + 1;
  }
  if (start < words.size()) identifiers.push_back(words.substr(start));
  RestoreParams(ID);
  if (!positioned) rs->CloseIfOpen();
  return true;
}

bool CPrimitiveModelType::RestoreByModelClass(int wantedClass) {
  CTechModelTypeSet* rs = CPartsDatabase::Current().GetTechModelTypeSet();
  if (!rs || !rs->GetDatabase()) return false;
  try {
    rs->CloseIfOpen();
    rs->m_filter = db::Condition::Eq("modelID", wantedClass);
    rs->Open();
    const bool found = !rs->IsEOF();
    if (found) RestoreDB(rs->m_id, true);
    rs->CloseIfOpen();
    return found;
  } catch (const db::DbError& error) {
    rs->CloseIfOpen();
    ReportDaoException(error);
    return false;
  }
}

void CPrimitiveModelType::RestoreParams(std::int64_t id) {
  CParmDefnSet* ps = CPartsDatabase::Current().GetParmDefnSet();
  if (!ps || !ps->GetDatabase()) return;
  try {
    ps->CloseIfOpen();
    ps->m_filter = ProcessDefinitionsOf(id);
    ps->Open();
    for (; !ps->IsEOF(); ps->MoveNext()) {
      if (ps->m_Model_ID != ID || !platform::IEquals(ps->m_Model_Type, kProcess)) break;
      const int p = ps->m_arrayIndex;
      if (p < 0) continue;  // no position to put it at
      if (p < GetDefinitionCount() && definitions[p]) {
        ModelsCtx().LogDatabaseMessage(FillIn(kDuplicateParameterFormat, definitions[p]->name, name));
        continue;
      }
      auto definition = std::make_unique<CParmDefn>();
      definition->arrayIndex = static_cast<std::int16_t>(p);
      definition->defValue = ps->m_default_value;
      definition->typValue = ps->m_typ_value;
      definition->modelID = static_cast<std::int32_t>(ps->m_Model_ID);
      definition->modelType = ps->m_Model_Type;
      definition->name = ps->m_Name;
      definition->description = ps->m_Description;
      definition->units = ps->m_units;
      definition->type = static_cast<std::int32_t>(ps->m_Type);
      definition->isInput = ps->m_isInput ? 1 : 0;
      definition->isOutput = ps->m_isOutput ? 1 : 0;
      definition->isRequired = ps->m_isRequired ? 1 : 0;
      definition->paramID = static_cast<std::int32_t>(ps->m_ParamID);
      definition->ownerModelID = ID;
      if (p >= GetDefinitionCount()) definitions.resize(p + 1);
      definitions[p] = std::move(definition);
    }
    ps->CloseIfOpen();
  } catch (const db::DbError&) {
    ps->CloseIfOpen();
    platform::ShowMessage(kRestoreParamsFailed);
  }
}

}  // namespace skemora
