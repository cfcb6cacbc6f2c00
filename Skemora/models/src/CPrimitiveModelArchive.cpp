// The legacy binary record of a process model.
#include "platform/Text.h"
#include "skemora/CCktDoc.h"
#include "skemora/CPrimitiveModel.h"
#include "skemora/CPrimitiveModelType.h"
#include "skemora/ModelContext.h"
#include "skemora/ModelsContext.h"

namespace skemora {

namespace {

// Enters a type read from a file in the document's map (by name) and list; the list holds
// one reference.
void EnterInDocument(CCktDoc& doc, CPrimitiveModelType* type) {
  type->AddToList(doc.m_modelTypes);
  type->Retain();
  type->SetDocument(&doc);
  doc.m_mapModelTypes[type->name] = type;
}

CPrimitiveModelType* DocumentTypeNamed(const CCktDoc& doc, const std::string& name) {
  for (CElementInList* element : doc.m_modelTypes.Slots())
    if (element && element->IsPrimitiveModelType() &&
        platform::IEquals(static_cast<CPrimitiveModelType*>(element)->name, name))
      return static_cast<CPrimitiveModelType*>(element);
  return nullptr;
}

}  // namespace

void CPrimitiveModel::Serialize(platform::Archive& ar) {
  if (Context().libraryForms) {
    SerializeLibraryRecord(ar);
    return;
  }
  CElementInList::Serialize(ar);
  if (ar.IsStoring()) {
    const int v = Context().fileVersionWritten;
    ar.WriteString(name);
    ar.WriteShort(modelClass);
    ar.WriteShort(deviceType);
    ar.WriteCount(static_cast<std::uint32_t>(values.size()));
    for (const auto& value : values) ar.WriteObject(value.get());
    ar.WriteShort(source);
    ar.WriteLong(used);
    if (v > 13) ar.WriteString(description);
    if (v >= 48) {
      ar.WriteString(category);
      ar.WriteString(manufacturer);
    }
    if (v > 50) ar.WriteObject(modelType_);
    return;
  }
  const int v = Context().fileVersionRead;
  name = ar.ReadString();
  modelClass = ar.ReadShort();
  deviceType = ar.ReadShort();
  values.clear();
  const std::uint32_t count = ar.ReadCount(2);  // every reference takes at least a word
  for (std::uint32_t i = 0; i < count; ++i) {
    auto* value = static_cast<CValue*>(ar.ReadObject(&CValue::StaticClass()));
    // A back-reference would make two owners of one value: the model keeps its own copy.
    values.emplace_back(value && !ar.LastObjectWasNew() ? new CValue(*value) : value);
  }
  source = ar.ReadShort();
  used = ar.ReadLong();
  if (v > 13) description = ar.ReadString();
  if (v >= 48) {
    category = ar.ReadString();
    manufacturer = ar.ReadString();
  }
  if (v <= 50) {
    FindTypeByClass();
  } else {
    CPrimitiveModelType* read = ReadObjectOf<CPrimitiveModelType>(ar);
    const bool isNew = ar.LastObjectWasNew();
    CCktDoc* doc = Context().loadingDocument;
    if (!read) {
      SetModelType(nullptr);
    } else if (!isNew) {
      // Read before by another model of this file: that model settled it already.
      CPrimitiveModelType* replacement = ModelsCtx().ReplacementOf(&ar, read);
      SetModelType(replacement ? replacement : read);
    } else if (!doc) {
      SetModelType(read);
    } else if (CPrimitiveModelType* existing = DocumentTypeNamed(*doc, read->name)) {
      if (existing == read) {
        SetModelType(read);
      } else if (!existing->Differs(*read)) {
        SetModelType(existing);
        ModelsCtx().AddReplacement(&ar, read, existing);
      } else {
        read->name += "_";
        EnterInDocument(*doc, read);
        SetModelType(read);
      }
    } else {
      EnterInDocument(*doc, read);
      SetModelType(read);
    }
  }
  // The holders retain the model again.
  SetRefCount(0);
}

}  // namespace skemora
