// The library editor's operations on a process model: copy and reset, the device class rules,
// the restore from its SpiceModel row and ParamValues2 rows, the type binding and the archive
// form of its model file.
#include <cstdio>
#include <string>

#include "MessageText.h"
#include "StoreSupport.h"
#include "platform/Archive.h"
#include "platform/Database.h"
#include "platform/Messages.h"
#include "platform/Text.h"
#include "skemora/CParmDefn.h"
#include "skemora/CPrimitiveModel.h"
#include "skemora/CPrimitiveModelType.h"
#include "skemora/ModelContext.h"
#include "skemora/ModelsContext.h"
#include "skemora/PartsDatabase.h"
#include "skemora/PartsLookups.h"

namespace skemora {

namespace db = platform::db;
using namespace models_detail;

namespace {

constexpr const char* kLibraryModelNotFound = "Process Model Not Found";
constexpr const char* kLibraryTypeMissingFormat =
    "Model Type with classID of %d was not found. If this is a new, empty database, then choose "
    "'Add Process Model Types To Database...' from the Special menu, then try this again.";
constexpr const char* kLibraryBadParamFormat =
    "process: %s.Invalid old parameter id %d.  Use device editor to fix.";
constexpr const char* kModelValuesRestoreFailed = "exception in CPrimitiveModelTemplate::RestoreParams(long";

// Owner class of a process model's value rows.
constexpr int kProcessModelValues = 1;
// From this archive version the model file carries the type name.
constexpr int kTypeNameVersion = 55;

// Linear search of the registered types by name, ignoring case. Registry entries without a type
// are skipped, and null means that no registered type has the name; the database is not asked.
CPrimitiveModelType* LibraryTypeNamed(const std::string& typeName) {
  for (const auto& [modelClass, type] : ModelsCtx().typesByModelClass)
    if (type && platform::IEquals(type->name, typeName)) return type;
  return nullptr;
}

// The buffer bounds the result: snprintf cuts a text longer than 319 characters instead of running
// past the end.
std::string LibraryFormatted(const char* format, int number) {
  char text[320];
  std::snprintf(text, sizeof text, format, number);
  return text;
}

}  // namespace

// The copy takes over databaseID as well, so both models then carry the id of the same SpiceModel
// row until one of them is reset or looked up again.
void CPrimitiveModel::CopyFrom(const CPrimitiveModel& source) {
  behavior = source.behavior;
  SetModelType(source.modelType_);
  // The value array grows but never shrinks here. Slots that are null in the source, or lie past
  // its end, are left alone by the loop below.
  if (values.size() < source.values.size()) values.resize(source.values.size());
  for (std::size_t k = 0; k < source.values.size(); ++k) {
    if (!source.values[k]) continue;
    // An existing value is assigned in place, so pointers to it stay valid; a new object is made
    // just for an empty slot. Either way the two models never share a value.
    if (values[k])
      *values[k] = *source.values[k];
    else
      values[k] = std::make_unique<CValue>(*source.values[k]);
  }
  definitionName = source.definitionName;
  name = source.name;
  modelClass = source.modelClass;
  deviceType = source.deviceType;
  // The parameter hides the field of the same name, so the field has to be reached through this.
  this->source = source.source;
  category = source.category;
  description = source.description;
  fileName = source.fileName;
  manufacturer = source.manufacturer;
  manufacturerID = source.manufacturerID;
  categoryID = source.categoryID;
  databaseID = source.databaseID;
}

void CPrimitiveModel::ResetDefaults() {
  behavior = nullptr;
  SetModelType(nullptr);
  name.clear();
  description.clear();
  fileName.clear();
  manufacturer.clear();
  modelClass = 0;
  // Device code 4 is the one SetDeviceClassFromModelClass gives for model class 0, so the two
  // reset fields agree with each other.
  deviceType = 4;
  source = 0;
  manufacturerID = -1;
  categoryID = -1;
  // -1 stands for no database row. Store looks the id up by name after writing when it finds this
  // value.
  databaseID = -1;
}

// Derives the device code from modelClass, stores it and returns it. Classes 5 to 10, 17, 22 and
// 23 share device 27, so the class cannot be recovered from the device code. For example, class 17
// gives 27, class 15 falls to the default 56, and a negative class gives -1, as does class 20.
int CPrimitiveModel::SetDeviceClassFromModelClass() {
  int device = 56;
  switch (modelClass) {
    case 0: device = 4; break;
    case 1: device = 5; break;
    case 2: device = 6; break;
    case 3: device = 26; break;
    case 4: device = 30; break;
    case 5: case 6: case 7: case 8: case 9: case 10: case 17: case 22: case 23: device = 27; break;
    case 11: device = 32; break;
    case 12: device = 34; break;
    case 13: device = 33; break;
    case 14: device = 37; break;
    case 16: device = 40; break;
    case 20: device = -1; break;
    default: device = modelClass < 0 ? -1 : 56; break;
  }
  deviceType = static_cast<std::int16_t>(device);
  return device;
}

// Sets the device code from a one-letter device name in either case: "Q" gives 26. An empty or
// longer text, or a letter not in the table, overwrites deviceType with -1 too, so a failed call
// does not keep the earlier code.
int CPrimitiveModel::SetDeviceClassFromLetter(std::string_view letter) {
  static constexpr struct {
    char letter;
    int device;
  } kLetters[] = {{'c', 5},  {'d', 6},  {'j', 30}, {'m', 27}, {'q', 26}, {'r', 4},
                  {'o', 37}, {'u', 40}, {'z', 32}, {'s', 33}, {'w', 34}};
  int device = -1;
  if (letter.size() == 1)
    for (const auto& row : kLetters)
      if (platform::IEquals(letter, std::string_view(&row.letter, 1))) device = row.device;
  deviceType = static_cast<std::int16_t>(device);
  return device;
}

// --- Restore ---------------------------------------------------------------------------------

int CPrimitiveModel::RestoreDB(const std::string& modelName) {
  // Returns 1 when the model was restored and 0 otherwise. A name that is not found gives 0
  // without a message, unlike the overload that seeks by id.
  CSpiceModSet* rs = CPartsDatabase::Current().GetSpiceModSet();
  if (!rs || !rs->GetDatabase()) return 0;
  if (!SeekRecordByName(*rs, "modelName", modelName)) {
    rs->CloseIfOpen();
    return 0;
  }
  // The set already stands on the wanted row, so true tells the overload to read it without a
  // second seek and to leave the set open. Closing it is then up to this method.
  const bool restored = RestoreDB(rs->m_id, true);
  rs->CloseIfOpen();
  return restored ? 1 : 0;
}

// With current true, id is not used and the caller must have placed the set on the row. With
// false, the method seeks the row and closes the set itself.
bool CPrimitiveModel::RestoreDB(std::int64_t id, bool current) {
  CSpiceModSet* rs = CPartsDatabase::Current().GetSpiceModSet();
  if (!rs || !rs->GetDatabase()) return false;
  if (!current && !SeekRecordByID(*rs, id)) {
    rs->CloseIfOpen();
    platform::ShowMessage(kLibraryModelNotFound);
    return false;
  }
  deviceType = static_cast<std::int16_t>(rs->m_deviceClassID);
  databaseID = static_cast<std::int32_t>(rs->m_id);
  modelClass = static_cast<std::int16_t>(rs->m_modelClassID);
  name = rs->m_modelName;
  description = rs->m_Description;
  manufacturerID = static_cast<std::int32_t>(rs->m_ManufacturerID);
  // The look-ups below use their own sets; the row read is kept.
  ManufacturerIDtoName(manufacturerID, manufacturer);
  // The order matters: RestoreParams fills values that exist and creates none, so the type is
  // bound and the parameters are initialised before the value rows are read. With no type bound
  // the rows are not read, yet the method still returns true with the row's own fields set.
  BindType(modelClass);
  InitParameters();
  if (modelType_) RestoreParams(databaseID);
  if (!current) rs->CloseIfOpen();
  return true;
}

// Takes over the row id of the named model and nothing else. When the name is not found databaseID
// keeps its old value, whereas FindDatabaseID resets it to -1.
int CPrimitiveModel::FindIDByName(const std::string& modelName) {
  CSpiceModSet* rs = CPartsDatabase::Current().GetSpiceModSet();
  if (!rs || !rs->GetDatabase()) return 0;
  const bool found = SeekRecordByName(*rs, "modelName", modelName);
  if (found) databaseID = static_cast<std::int32_t>(rs->m_id);
  rs->CloseIfOpen();
  return found ? 1 : 0;
}

void CPrimitiveModel::RestoreParams(std::int64_t ownerID) {
  CParmValueSet* vs = CPartsDatabase::Current().GetParmValueSet();
  if (!vs || !vs->GetDatabase()) return;
  try {
    vs->CloseIfOpen();
    // The modelClass column of a value row holds the kind of owner, not the model's SPICE class.
    // Both conditions are needed because the same owner id may occur under another kind.
    vs->m_filter = db::Condition::Eq("ownerID", ownerID) &&
                   db::Condition::Eq("modelClass", kProcessModelValues);
    vs->Open();
    for (; !vs->IsEOF(); vs->MoveNext()) {
      const auto paramID = static_cast<int>(vs->m_paramID);
      CValue* value = nullptr;
      const int at = vs->m_arrayIndex;
      // The stored array index is a shortcut, trusted only if the value there has the row's
      // parameter index. A row with index 3 and parameter 7 takes values[3] if that value's index
      // is 7; otherwise the loop below takes the first value whose index is 7.
      if (at >= 0 && at < GetValueCount() && values[at] && values[at]->GetParamIndex() == paramID)
        value = values[at].get();
      // Rows keep the value's parameter index (its definition's position in the type).
      for (int k = 0; !value && k < GetValueCount(); ++k)
        if (values[k] && values[k]->GetParamIndex() == paramID) value = values[k].get();
      // A row that fits no value is logged and skipped, and the remaining rows are still read.
      if (!value) {
        char text[320];
        std::snprintf(text, sizeof text, kLibraryBadParamFormat, name.c_str(), paramID);
        ModelsCtx().LogDatabaseMessage(text);
        continue;
      }
      value->SetText(vs->m_stringVal);
    }
    // After a database error the values already read keep their new texts; the rest stay as they
    // were.
    vs->CloseIfOpen();
  } catch (const db::DbError&) {
    vs->CloseIfOpen();
    platform::ShowMessage(kModelValuesRestoreFailed);
  }
}

// --- Types -----------------------------------------------------------------------------------

void CPrimitiveModel::BindType(int classCode) {
  // A type name, such as one read from a model file, takes precedence over the class code. If no
  // registered type has that name, the code decides.
  if (!definitionName.empty())
    if (CPrimitiveModelType* named = LibraryTypeNamed(definitionName)) {
      SetModelType(named);
      return;
    }
  CPrimitiveModelType* registered = ModelsCtx().TypeOfModelClass(classCode);
  if (!registered) {
    auto* type = new CPrimitiveModelType;
    // This reference covers the database read and the registration, and is given back by the
    // Release at the end of the block.
    type->Retain();
    if (type->RestoreByModelClass(classCode) && !type->name.empty()) {
      // A type of this name may already be registered under another class. That one is used, so
      // the registry does not gain a second type of the same name.
      if (CPrimitiveModelType* named = LibraryTypeNamed(type->name)) {
        registered = named;
      } else {
        ModelsCtx().SetTypeOfModelClass(type->modelClass, type);
        registered = type;
      }
    }
    type->Release();
  }
  if (!registered) {
    platform::ShowMessage(LibraryFormatted(kLibraryTypeMissingFormat, modelClass));
    SetModelType(nullptr);
    return;
  }
  SetModelType(registered);
}

// Looks among the registered types only. An unknown name shows a message and leaves the model with
// no type, not with its previous one.
void CPrimitiveModel::BindTypeByName(const std::string& typeName) {
  CPrimitiveModelType* named = LibraryTypeNamed(typeName);
  if (!named) platform::ShowMessage(LibraryFormatted(kModelTypeNotFoundFormat, modelClass));
  SetModelType(named);
}

// Marks the first value whose definition has this name, ignoring case, and leaves its content
// unchanged. An unknown name, or a model without a type, changes nothing.
void CPrimitiveModel::SetGivenByName(std::string_view parameterName) {
  if (!modelType_) return;
  for (const auto& value : values) {
    if (!value) continue;
    const CParmDefn* definition = modelType_->GetDefinition(value->GetParamIndex());
    if (definition && platform::IEquals(definition->name, parameterName)) {
      value->SetGiven(true);
      return;
    }
  }
}

// --- Model-file record -----------------------------------------------------------------------

void CPrimitiveModel::SerializeLibraryRecord(platform::Archive& ar) {
  // Both halves must handle the fields in the same order, since the record has no field tags.
  // Empty value slots are written as well, which keeps the positions of the others.
  if (ar.IsStoring()) {
    ar.WriteWord(static_cast<std::uint16_t>(ModelContext::kLibraryWriteVersion));
    CElementInList::Serialize(ar);
    ar.WriteString(name);
    ar.WriteString(fileName);
    ar.WriteShort(modelClass);
    ar.WriteShort(deviceType);
    ar.WriteCount(static_cast<std::uint32_t>(values.size()));
    for (const auto& value : values) ar.WriteObject(value.get());
    ar.WriteShort(source);
    ar.WriteString(description);
    ar.WriteString(category);
    ar.WriteLong(categoryID);
    ar.WriteString(manufacturer);
    ar.WriteLong(manufacturerID);
    ar.WriteString(modelType_ ? modelType_->name : std::string());
    return;
  }
  const int v = ar.ReadWord();
  // Set before the nested objects are read, because readers such as CPrimitiveModelType::Serialize
  // choose their fields by this version.
  Context().fileVersionRead = v;
  CElementInList::Serialize(ar);
  name = ar.ReadString();
  fileName = ar.ReadString();
  modelClass = ar.ReadShort();
  deviceType = ar.ReadShort();
  // Values are gathered here and moved into the model after the whole array is read, so an error
  // in the array leaves the old values in place. A null object is accepted and becomes an empty
  // slot.
  std::vector<std::unique_ptr<CValue>> read;
  ar.ReadObjectArray(&CValue::StaticClass(), [&](platform::ArchiveObject* object, bool isNew) {
    auto* value = dynamic_cast<CValue*>(object);
    if (object && !value) {
      // An object created by this read has no owner yet and must be discarded before the throw; a
      // back-referenced one belongs to whoever read it first.
      if (isNew) object->DiscardAfterFailedRead();
      throw platform::ArchiveError(platform::ArchiveError::Cause::BadClass,
                                   "process model value of another class", ar.Position());
    }
    // A back-reference would make two owners of one value: the model keeps its own copy.
    read.emplace_back(value && !isNew ? new CValue(*value) : value);
  });
  values = std::move(read);
  source = ar.ReadShort();
  description = ar.ReadString();
  category = ar.ReadString();
  categoryID = ar.ReadLong();
  manufacturer = ar.ReadString();
  manufacturerID = ar.ReadLong();
  // Version 56 is the first whose name is read. It is just kept here; BindType uses it later to
  // find the type.
  if (v > kTypeNameVersion) definitionName = ar.ReadString();
}

}  // namespace skemora
