/*
 * Rewrites the definition rows of one model type in the database. StoreDefinitionRows deletes the
 * stored rows of that owner and then adds the current ones, all through the set that DefinitionSet
 * picks. No transaction is opened here, so after a failure halfway the undoing is left to the
 * caller, who learns of it by the rethrown error.
 */
#include "StoreSupport.h"

#include "platform/Database.h"
#include "skemora/CParmDefn.h"
#include "skemora/CPrimitiveModelType.h"
#include "skemora/PartsDatabase.h"

namespace skemora::models_detail {

namespace db = platform::db;

namespace {

constexpr const char* kStoreParamsFailed =
    "exception in CPrimitiveModelTemplate::StoreParamsToDB(long";

}  // namespace

CParmDefnSet* DefinitionSet() {
  if (CParmDefnSet* own = ModelsCtx().parmDefnSet) return own;
  return CPartsDatabase::Current().GetParmDefnSet();
}

void StoreDefinitionRows(std::int32_t ownerID, const char* ownerKind,
                         const std::vector<std::unique_ptr<CParmDefn>>& definitions) {
  CParmDefnSet* ps = DefinitionSet();
  if (!ps || !ps->GetDatabase()) FailNotConnected();
  try {
    ps->CloseIfOpen();
    // The loop below deletes each row this selects, so the kind must narrow it as well as the
    // identifier.
    ps->m_filter = db::Condition::Eq("[Model ID]", static_cast<std::int64_t>(ownerID)) &&
                   db::Condition::Eq("[Model Type]", ownerKind);
    ps->Open();
    for (; !ps->IsEOF(); ps->MoveNext()) ps->Delete();
  } catch (const db::DbError&) {
    ps->CloseIfOpen();
    platform::ShowMessage(kStoreParamsFailed);
    throw;
  }
  for (std::size_t i = 0; i < definitions.size(); ++i) {
    const CParmDefn* definition = definitions[i].get();
    // An empty position writes no row but keeps its number: with entries 0 and 2 filled, the rows
    // get m_arrayIndex 0 and 2.
    if (!definition) continue;
    try {
      ps->AddNew();
      ps->ResetFields();
      ps->m_default_value = definition->defValue;
      ps->m_typ_value = definition->typValue;
      ps->m_Model_ID = ownerID;
      ps->m_Model_Type = ownerKind;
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

}  // namespace skemora::models_detail
