// The legacy binary form of the behaviour and process-model templates.
#include <memory>
#include <string>
#include <vector>

#include "platform/Archive.h"
#include "skemora/BehaviorTemplates.h"
#include "skemora/CBehavior.h"
#include "skemora/ModelContext.h"
#include "skemora/ModelsContext.h"

namespace skemora {

namespace {

using platform::Archive;
using platform::ArchiveError;
using platform::ArchiveObject;

// Reads an object array whose objects the caller owns; a back-reference would give one object
// two owners, so its slot stays empty. An object of another class is a read error.
template <class T>
void ReadOwnedArray(Archive& ar, std::vector<std::unique_ptr<T>>& out) {
  // Clearing first means that a read which throws part way leaves only the entries of this record,
  // not a mix with earlier ones.
  out.clear();
  ar.ReadObjectArray(&T::StaticClass(), [&](ArchiveObject* object, bool isNew) {
    if (object && !isNew) {
      ar.ReturnReference(object);
      object = nullptr;
    }
    auto* typed = dynamic_cast<T*>(object);
    if (object && !typed) {
      // Nothing owns the new object yet, so it is given up here before the throw.
      object->DiscardAfterFailedRead();
      throw ArchiveError(ArchiveError::Cause::BadClass, "template list entry of another class",
                         ar.Position());
    }
    if (typed) ar.Claim(typed);
    // A null entry is added as well, so the list keeps the length and positions of the record.
    out.emplace_back(typed);
  });
}

// Collects borrowed pointers and leaves ownership with items. An empty slot is passed on as null,
// so the array keeps its length.
template <class T>
void WriteArray(Archive& ar, const std::vector<std::unique_ptr<T>>& items) {
  std::vector<const ArchiveObject*> objects;
  objects.reserve(items.size());
  for (const auto& item : items) objects.push_back(item.get());
  ar.WriteObjectArray(objects);
}

// The record has no class tag and no version of its own, so field order and widths have to match
// ReadPin exactly. The defect flags, the fixed voltage and the pair marks of a pin are not part of
// it.
void WritePin(Archive& ar, const CBehPin& pin) {
  ar.WriteString(pin.name);
  ar.WriteString(pin.symbolPin);
  ar.WriteLong(pin.num);
  ar.WriteLong(pin.ordinal);
  ar.WriteLong(pin.parentID);
  ar.WriteShort(pin.active);
  ar.WriteLong(pin.id);
  ar.WriteLong(pin.direction);
  ar.WriteShort(pin.pinClass);
  ar.WriteShort(pin.groupClass);
}

std::unique_ptr<CBehPin> ReadPin(Archive& ar) {
  auto pin = std::make_unique<CBehPin>();
  pin->name = ar.ReadString();
  pin->symbolPin = ar.ReadString();
  // A record without a symbol name falls back to the pin name, so look-ups by symbolPin still find
  // the pin.
  if (pin->symbolPin.empty()) pin->symbolPin = pin->name;
  pin->num = ar.ReadLong();
  pin->ordinal = ar.ReadLong();
  pin->parentID = ar.ReadLong();
  pin->active = ar.ReadShort();
  pin->id = ar.ReadLong();
  pin->direction = ar.ReadLong();
  pin->pinClass = ar.ReadShort();
  pin->groupClass = ar.ReadShort();
  return pin;
}

// The smallest pin record: two empty texts (a dword length each) and the numbers.
constexpr std::size_t kMinPinBytes = 2 * 4 + 4 * 4 + 2 + 4 * 2 + 2 * 2;
// Two empty texts of four bytes each and the two-byte kind, 10 bytes in all.
constexpr std::size_t kMinDependencyBytes = 2 * 4 + 2;

}  // namespace

// Both branches list the same fields in the same order, and a field added to one has to be added
// to the other at the same place. The spare texts and the write flag are not stored.
void CPrimitiveModelTemplate::Serialize(Archive& ar) {
  if (ar.IsStoring()) {
    ar.WriteShort(static_cast<std::int16_t>(Context().fileVersionWritten));
    CElementInList::Serialize(ar);
    ar.WriteString(name);
    ar.WriteShort(modelClass);
    ar.WriteShort(deviceType);
    ar.WriteString(category);
    ar.WriteString(description);
    ar.WriteString(alternativeName);
    ar.WriteLong(manufacturerID);
    ar.WriteString(manufacturer);
    ar.WriteLong(modelID);
    WriteArray(ar, values);
    return;
  }
  // The version word is read only to step over it; the layout does not depend on it.
  ar.ReadShort();
  CElementInList::Serialize(ar);
  name = ar.ReadString();
  modelClass = ar.ReadShort();
  deviceType = ar.ReadShort();
  category = ar.ReadString();
  description = ar.ReadString();
  alternativeName = ar.ReadString();
  manufacturerID = ar.ReadLong();
  manufacturer = ar.ReadString();
  modelID = ar.ReadLong();
  ReadOwnedArray(ar, values);
  // The type is not in the record but is looked up from the model class, so this has to follow the
  // read of modelClass. A null result just leaves the template without a type.
  SetModelType(ModelsCtx().TypeOfModelClass(modelClass));
}

// The class word comes first because ReadTemplate needs it to choose the class before an object
// exists. The model class is written again as a long in the body, and that second copy is the one
// a read keeps.
void CBehaviorTemplate::Serialize(Archive& ar) {
  if (ar.IsStoring()) {
    ar.WriteShort(static_cast<std::int16_t>(modelClass));
    ar.WriteShort(static_cast<std::int16_t>(Context().fileVersionWritten));
    CElementInList::Serialize(ar);
    ar.WriteCount(static_cast<std::uint32_t>(pins.size()));
    // An empty slot is written as a default pin, because the reader expects exactly as many
    // records as the count says.
    for (const auto& pin : pins) WritePin(ar, pin ? *pin : CBehPin());
    WriteArray(ar, values);
    ar.WriteStringArray(strings);
    // Dependencies have no record of their own: their names and kind are written in place.
    ar.WriteCount(static_cast<std::uint32_t>(dependencies.size()));
    for (const auto& d : dependencies) {
      // A null dependency still takes a full record, two empty texts and kind 0, to agree with the
      // count.
      ar.WriteString(d ? d->parent : std::string());
      ar.WriteString(d ? d->child : std::string());
      ar.WriteShort(d ? d->kind : 0);
    }
    ar.WriteLong(deviceType);
    ar.WriteLong(modelClass);
    ar.WriteShort(spareShort);
    ar.WriteString(name);
    ar.WriteString(spareText);
    ar.WriteString(secondName);
    ar.WriteString(binaryTexts[0]);
    ar.WriteString(category);
    ar.WriteString(description);
    ar.WriteString(keywords);
    ar.WriteString(manufacturer);
    ar.WriteLong(categoryID);
    ar.WriteLong(manufacturerID);
    ar.WriteString(subcktText);
    // Only the name of the process model is stored, and only for model class 0. It comes back in
    // binaryTexts[1]; reading does not rebuild processModel.
    if (modelClass == 0) ar.WriteString(processModel ? processModel->name : binaryTexts[1]);
    return;
  }
  ar.ReadShort();  // the model class word, which chose the class
  ReadAfterClassWord(ar);
}

// Shared by Serialize and ReadTemplate. The caller must already have taken the class word, or each
// later field would be read two bytes off.
void CBehaviorTemplate::ReadAfterClassWord(Archive& ar) {
  ar.ReadShort();
  CElementInList::Serialize(ar);
  const std::uint32_t pinCount = ar.ReadCount(kMinPinBytes);
  pins.clear();
  for (std::uint32_t k = 0; k < pinCount; ++k) pins.push_back(ReadPin(ar));
  ReadOwnedArray(ar, values);
  strings = ar.ReadStringArray();
  const std::uint32_t dependencyCount = ar.ReadCount(kMinDependencyBytes);
  dependencies.clear();
  for (std::uint32_t k = 0; k < dependencyCount; ++k) {
    auto d = std::make_unique<CDependency>();
    d->parent = ar.ReadString();
    d->child = ar.ReadString();
    d->kind = ar.ReadShort();
    dependencies.push_back(std::move(d));
  }
  deviceType = ar.ReadLong();
  modelClass = ar.ReadLong();
  spareShort = ar.ReadShort();
  name = ar.ReadString();
  spareText = ar.ReadString();
  secondName = ar.ReadString();
  binaryTexts[0] = ar.ReadString();
  category = ar.ReadString();
  description = ar.ReadString();
  keywords = ar.ReadString();
  manufacturer = ar.ReadString();
  categoryID = ar.ReadLong();
  manufacturerID = ar.ReadLong();
  subcktText = ar.ReadString();
  // Tests the modelClass read just above, the same value the writer tested, so both sides agree on
  // whether the text is there.
  if (modelClass == 0) binaryTexts[1] = ar.ReadString();
}

// Takes the class word itself and then calls ReadAfterClassWord; Serialize would try to read that
// word a second time. The caller owns the result, and a half-read template is freed if the read
// throws.
std::unique_ptr<CBehaviorTemplate> CBehaviorTemplate::ReadTemplate(Archive& ar) {
  const std::int16_t modelClass = ar.ReadShort();
  std::unique_ptr<CBehaviorTemplate> made;
  if (modelClass == kBehaviorPrimitive)
    made = std::make_unique<CPrimitiveBehaviorTemplate>();
  else if (modelClass == kBehaviorMacroModel)
    made = std::make_unique<CMacroBehaviorTemplate>();
  else
    made = std::make_unique<CBehaviorTemplate>();
  made->ReadAfterClassWord(ar);
  return made;
}

}  // namespace skemora
