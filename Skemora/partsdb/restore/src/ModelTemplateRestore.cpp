// Process model templates read from the parts database (SpiceModel and ParamValues2), their
// type shared through a document, and the ".model" card they write.
#include <exception>

#include "platform/Messages.h"
#include "skemora/BehaviorTemplates.h"
#include "skemora/CCktDoc.h"
#include "skemora/CPrimitiveModelType.h"
#include "skemora/ModelContext.h"
#include "skemora/PartsDatabase.h"
#include "skemora/PartsLookups.h"
#include "skemora/TemplateRestore.h"

namespace skemora {

// Fills the template from one SpiceModel row. With positioned set, the shared set must already
// stand on that row and is left open; modelID comes from the row, not from id.
bool CPrimitiveModelTemplate::RestoreDB(std::int64_t id, bool positioned) {
  CSpiceModSet* set = CPartsDatabase::Current().GetSpiceModSet();
  if (!set) {
    platform::Alert(kProcessModelNotFound);
    return false;
  }
  try {
    if (!positioned) {
      set->CloseIfOpen();
      if (!SeekRecordByID(*set, id)) {
        set->CloseIfOpen();
        platform::Alert(kProcessModelNotFound);
        return false;
      }
    }
    deviceType = static_cast<std::int16_t>(set->m_deviceClassID);
    modelID = static_cast<std::int32_t>(set->m_id);
    modelClass = static_cast<std::int16_t>(set->m_modelClassID);
    name = set->m_modelName;
    description = set->m_Description;
    manufacturerID = static_cast<std::int32_t>(set->m_ManufacturerID);
    ManufacturerIDtoName(manufacturerID, manufacturer);
    // Needs modelClass from the row. The values are then created and only after that filled,
    // because RestoreParams writes only onto existing ones.
    AttachModelType();
    InitParamValues();
    const bool complete = RestoreParams(modelID);
    // An incomplete restore clears the flag, and WriteModelCard then returns an empty string.
    writeFlag = complete ? 1 : 0;
    if (!positioned) set->CloseIfOpen();
    return complete;
  } catch (const std::exception&) {
    platform::Alert(kModelTemplateRestoreByIDFailed);
    if (!positioned) set->CloseIfOpen();
    return false;
  }
}

bool CPrimitiveModelTemplate::RestoreDB(const std::string& modelName) {
  CSpiceModSet* set = CPartsDatabase::Current().GetSpiceModSet();
  if (!set) return false;
  try {
    set->CloseIfOpen();
    if (!SeekRecordByName(*set, "modelName", modelName)) {
      set->CloseIfOpen();
      return false;
    }
    // The set already stands on the row, so the restore by id is told not to seek again.
    return RestoreDB(set->m_id, true);
  } catch (const std::exception&) {
    platform::Alert(kModelTemplateRestoreByNameFailed);
    set->CloseIfOpen();
    return false;
  }
}

// Shares one type object among the document's templates when their definitions agree. The
// template's own document is preferred over the current one; without either, the type is attached
// but entered nowhere.
void CPrimitiveModelTemplate::AttachModelType() {
  auto* restored = new CPrimitiveModelType;
  restored->RestoreByModelClass(modelClass);
  CCktDoc* doc = GetDocument() ? GetDocument() : Context().currentDocument;
  if (!doc) {
    SetModelType(restored);
    return;
  }
  auto entry = doc->m_mapModelTypes.find(restored->name);
  CPrimitiveModelType* held = nullptr;
  if (entry != doc->m_mapModelTypes.end() && entry->second && entry->second->IsPrimitiveModelType())
    held = static_cast<CPrimitiveModelType*>(entry->second);
  // An equal type is already in the document: the template takes that one and the fresh copy is
  // deleted.
  if (held && !held->Differs(*restored)) {
    SetModelType(held);
    delete restored;
    return;
  }
  // Same name but a different definition: a held "NPN" makes this one "NPN_". The name must change
  // before it is used as the map key below.
  if (held) restored->name += "_";
  restored->SetDocument(doc);
  doc->m_mapModelTypes[restored->name] = restored;
  SetModelType(restored);
  CCktDoc::AddToSharedList(doc->m_modelTypes, restored);
}

// The fallback text also ends up on the card when no type is attached.
std::string CPrimitiveModelTemplate::GetModelTypeName() const {
  return modelType ? modelType->name : std::string("Not Found");
}

std::string CPrimitiveModelTemplate::WriteModelCard() const {
  if (!writeFlag) return {};
  std::string card = ".model " + name + " " + GetModelTypeName();
  // Counts only the values written, so skipped ones do not shift the line breaks: twelve given
  // values make lines of six, five and one.
  int written = 0;
  for (const auto& value : values) {
    if (!value || !value->IsGiven()) continue;
    std::string keyword;
    if (modelType) {
      // A value without a definition is still written, with an empty keyword.
      const int position = modelType->SettableDefinitionPosition(value->GetArrayIndex());
      if (const CParmDefn* definition = modelType->GetDefinition(position))
        keyword = definition->name;
    }
    // Six values on the first line, five on every continuation line.
    if (written >= 6 && (written - 6) % 5 == 0) card += "\n+";
    card += value->GetSpiceText(keyword, false, GetDocument(), name) + " ";
    ++written;
  }
  return card + "\r\n";
}

}  // namespace skemora
