/*
 * Implements the base behaviour, which ties a part to its pins, device values and process model,
 * and writes their text forms. A behaviour starts from a template, from a copy or from a legacy
 * record, and each way fills the pin list with pins it holds a reference on. Values carry an index
 * into the parameter table of the device record, or into the definitions of the process model's
 * type, and look-ups by name go through that index. The legacy record depends on the file version
 * in the model context, so ReadRecord, ReadPins and StoreRecord have to change together.
 */
#include "skemora/CBehavior.h"

#include <algorithm>
#include <memory>
#include <set>

#include "common/DeviceParams.h"
#include "common/SexprTokens.h"
#include "platform/Messages.h"
#include "platform/Text.h"
#include "skemora/BehaviorDialogs.h"
#include "skemora/BehaviorTemplates.h"
#include "skemora/BehaviorsContext.h"
#include "skemora/CCktDoc.h"
#include "skemora/CPart.h"
#include "skemora/CWire.h"
#include "skemora/ControlEvents.h"
#include "skemora/DeviceTypes.h"
#include "skemora/LegacyRecordFailure.h"
#include "skemora/ModelContext.h"
#include "skemora/CParmDefn.h"
#include "skemora/CPrimitiveModel.h"
#include "skemora/CPrimitiveModelType.h"
#include "skemora/ParamDescriptions.h"

namespace skemora {

SKEMORA_IMPLEMENT_CLASS(CBehavior, "CElementInList")

namespace {

constexpr std::string_view kNoConverterWire = "No wire attached to pin of A to D converter.";
constexpr std::string_view kPasswordIncorrect = "Password is incorrect.";

// Keeps a name with blanks together as one word: "My Diode" becomes "My_Diode". Other white space
// is left alone.
std::string BlanksToUnderscores(std::string text) {
  for (char& c : text)
    if (c == ' ') c = '_';
  return text;
}

std::string TrimRight(std::string_view text) { return std::string(platform::TrimRight(text)); }

// Only the text is quoted; the key is written as it stands, so it has to be a plain word or be
// quoted by the caller.
std::string Prop(std::string_view key, std::string_view text) {
  return "(prop " + std::string(key) + " " + common::QuoteString(text) + ")";
}

const char* TrueFalse(bool flag) { return flag ? "true" : "false"; }

// The device values named so, then the process model's.
template <class Visit>
void ForEachNamedValue(const CBehavior& b, std::string_view paramName, Visit&& visit) {
  // Without a device record there are no keywords for the device values, but the process model
  // below is still searched.
  if (b.deviceRecord) {
    const common::ParamTable table = b.deviceRecord->params;
    for (CValue* v : b.values) {
      if (!v) continue;
      const int index = v->GetParamIndex();
      if (index >= 0 && index < static_cast<int>(table.size()) &&
          platform::IEquals(table[index].keyword, paramName))
        visit(*v);
    }
  }
  const CPrimitiveModel* model = b.processModel;
  const CPrimitiveModelType* type = model ? model->GetModelType() : nullptr;
  if (!type) return;
  for (int i = 0; i < model->GetValueCount(); ++i) {
    CValue* v = model->GetValue(i);
    // A value whose index falls outside the definitions is passed over, as GetDefinition needs an
    // index in range.
    if (!v || v->GetParamIndex() < 0 || v->GetParamIndex() >= type->GetDefinitionCount()) continue;
    const CParmDefn* definition = type->GetDefinition(v->GetParamIndex());
    if (definition && platform::IEquals(definition->name, paramName)) visit(*v);
  }
}

// Checks the kind before the cast and gives null for anything else, so that loops over mixed lists
// can filter and cast in one step.
CPrimitiveModel* AsProcessModel(CElementInList* element) {
  return element && element->IsPrimitiveModel() ? static_cast<CPrimitiveModel*>(element) : nullptr;
}

// These kinds take their title from the model name on reading, and share a definition only with
// each other.
bool IsSubcircuitKind(const CBehavior& b) {
  return b.IsMacroBehavior() || b.IsParamMacroBehavior() || b.IsParamSubBehavior();
}

}  // namespace

CBehavior::CBehavior() = default;

// The values and the process model are not taken over here; a caller of the base copy starts
// without them. The original title restarts from the current title of the source and not from its
// original one.
CBehavior::CBehavior(const CBehavior& other)
    : CElementInList(other),
      part(other.part),
      parent(other.parent),
      spareFlag(other.spareFlag),
      useFaults(other.useFaults),
      secondDefectFlag(other.secondDefectFlag),
      spareWord(other.spareWord),
      shorts(other.shorts),
      category(other.category),
      manufacturer(other.manufacturer),
      description(other.description),
      categoryID(other.categoryID),
      manufacturerID(other.manufacturerID),
      sourceTemplate(other.sourceTemplate),
      title(other.title),
      originalTitle(other.title),
      refname(other.refname),
      refroot(other.refroot),
      extraText(other.extraText),
      modelname(other.modelname),
      modelFilePath(other.modelFilePath),
      edifName(other.edifName),
      spareWords{other.spareWords[0], other.spareWords[1]},
      deviceType(other.deviceType),
      processModelBuilt(other.processModelBuilt),
      modelClass(other.modelClass),
      legacyCode(other.legacyCode),
      deviceRecord(other.deviceRecord),
      modelRequired(other.modelRequired),
      modelAvailable(other.modelAvailable),
      origin(other.origin),
      isOpAmpMacro(other.isOpAmpMacro),
      recordModelPinCount(other.recordModelPinCount),
      recordPinCount(other.recordPinCount) {
  // The copy belongs to the document being worked on, which need not be that of the source.
  document_ = Context().currentDocument;
  // The list is sized first and filled by position, so empty slots stay empty and pin indices
  // agree with the source.
  pins.SetSize(other.pins.GetSize());
  for (int i = 0; i < other.pins.GetSize(); ++i) {
    const CBehPin* pin = other.pins.GetAt(i);
    if (!pin) continue;
    auto* copy = static_cast<CBehPin*>(pin->Clone());
    copy->owner = this;
    // The clone must not point at the part of the source; AttachToPart sets the new one.
    copy->part = nullptr;
    copy->Retain();
    pins.SetAt(i, copy);
  }
  pinNames = other.pinNames;
  // A source without a name list gets one from its active pins, in slot order.
  if (pinNames.empty())
    for (CElementInList* e : other.pins.Slots())
      if (e && static_cast<CBehPin*>(e)->active) pinNames.push_back(static_cast<CBehPin*>(e)->name);
}

// Keeps a plain pointer to the template without taking a reference, and the cast is there because
// the member is not const. Unlike the copy above, empty pin slots are left out, so later pins can
// move to lower indices.
CBehavior::CBehavior(const CBehaviorTemplate& source)
    : sourceTemplate(const_cast<CBehaviorTemplate*>(&source)),
      title(source.name),
      originalTitle(source.name),
      modelname(source.modelname),
      modelFilePath(source.modelFilePath),
      processModelBuilt(source.processModelBuilt),
      modelClass(source.modelClass),
      modelRequired(source.modelRequired),
      modelAvailable(source.modelAvailable),
      origin(3) {
  document_ = nullptr;
  for (const auto& pin : source.pins) {
    if (!pin) continue;
    auto* copy = static_cast<CBehPin*>(pin->Clone());
    // The pins have no owner until AttachToPart or SetPinOwners runs, and CBehPin::FindPartPin
    // finds nothing before that.
    copy->owner = nullptr;
    copy->part = nullptr;
    copy->Retain();
    copy->SetListIndex(pins.Add(copy));
    if (pin->active) pinNames.push_back(pin->name);
  }
}

CBehavior::~CBehavior() {
  // Leaves the evaluation list first, which would otherwise keep a pointer to a destroyed
  // behaviour.
  if (evalQueuedIn) evalQueuedIn->DropFromEvalList(this);
  pins.DeleteAll();
  // Only values that ReadOwnedValues took from a record are deleted here; others are merely
  // dropped from the vector.
  if (valuesFromRecord_)
    for (CValue* v : values) delete v;
  values.clear();
  // Gives back the reference held on the process model.
  SetProcessModel(nullptr);
}

// ---------------------------------------------------------------------------------------------
// Legacy record.

namespace {

using platform::ArchiveError;

// The least number of bytes an untagged model pin record takes: active, id, an empty name,
// num, ordinal and parentID.
constexpr std::size_t kLeastPinRecord = 2 + 4 + 1 + 4 + 4 + 4;

// Called as soon as a count is read, before the loop that depends on it, so a damaged count ends
// the read at once instead of making a huge number of entries. It is reported as an end of file.
[[noreturn]] void FailCount(const platform::Archive& ar, const std::string& what, long long n) {
  throw ArchiveError(ArchiveError::Cause::EndOfFile,
                     what + " of " + std::to_string(n) + " that the record cannot hold",
                     ar.Position());
}

}  // namespace

// The library form has a layout of its own and takes over for both directions. The other form runs
// inside the record guard.
void CBehavior::Serialize(platform::Archive& ar) {
  if (Context().libraryForms) {
    SerializeLibraryRecord(ar);
    return;
  }
  GuardLegacyRecord(ar, kBehaviorRecordMessage, [&] {
    if (ar.IsStoring())
      StoreRecord(ar);
    else
      ReadRecord(ar);
  });
}

// Each pin read from a record has to pass through here or do the same steps: the behaviour becomes
// its owner, holds one reference, and the pin knows its slot.
void CBehavior::TakeReadPin(platform::Archive& ar, CBehPin* pin) {
  ar.Claim(pin);
  pin->owner = this;
  pin->Retain();
  pin->SetListIndex(pins.Add(pin));
}

void CBehavior::ReadOwnedValues(platform::Archive& ar, const char* whose) {
  if (OwnsValues())
    for (CValue* value : values) delete value;
  values.clear();
  // Set before the first value arrives, so that values read before a failure are deleted by the
  // destructor.
  valuesFromRecord_ = true;
  ar.ReadObjectArray(&CValue::StaticClass(), [&](platform::ArchiveObject* object, bool isNew) {
    auto* value = dynamic_cast<CValue*>(object);
    if (object && (!isNew || !value)) {
      // A value named twice would be deleted twice.
      if (isNew)
        object->DiscardAfterFailedRead();
      else
        ar.ReturnReference(object);
      throw ArchiveError(ArchiveError::Cause::BadIndex, whose, ar.Position());
    }
    // A null entry is kept, because GetCommonText finds the keyword of a value by its position in
    // this vector.
    values.push_back(value);
  });
}

// Reads the fields in exactly the order StoreRecord writes them, each group guarded by the version
// that introduced it. A newer field goes behind a new version test, or older files would be read
// out of step.
void CBehavior::ReadRecord(platform::Archive& ar) {
  const int v = Context().fileVersionRead;
  CElementInList::Serialize(ar);

  ReadOwnedValues(ar, "value of another owner in a behaviour");
  pinNames = ar.ReadStringArray();

  pins.DeleteAll();
  // From version 35 the pins come first as an array and are named again, by reference, further
  // down. ReadPins then decides their final order.
  if (v >= 35) {
    ar.ReadObjectArray(&CBehPin::StaticClass(), [&](platform::ArchiveObject* object, bool isNew) {
      // Null entries can go, since the slots are laid out again from the references in ReadPins.
      if (!object) return;
      auto* pin = dynamic_cast<CBehPin*>(object);
      if (!isNew || !pin) {
        if (isNew)
          object->DiscardAfterFailedRead();
        else
          ar.ReturnReference(object);
        throw ArchiveError(ArchiveError::Cause::BadIndex, "model pin of another owner",
                           ar.Position());
      }
      TakeReadPin(ar, pin);
    });
  }

  title = ar.ReadString();
  modelname = ar.ReadString();
  modelClass = ar.ReadShort();
  deviceType = ar.ReadShort();
  legacyCode = ar.ReadShort();
  // For the subcircuit kinds the model name wins. A difference in case alone leaves the title as
  // it was read.
  if (IsSubcircuitKind(*this) && !platform::IEquals(modelname, title)) title = modelname;
  modelRequired = ar.ReadLong();
  modelAvailable = ar.ReadLong();
  origin = ar.ReadShort();
  // Neither the mark nor the source template is part of the record, so what an earlier use left is
  // cleared.
  marked = 0;
  sourceTemplate = nullptr;

  // Up to version 16 the record has no pin count, and there is one pin for each name.
  std::uint32_t count = static_cast<std::uint32_t>(pinNames.size());
  if (v > 16) {
    const std::int32_t stored = ar.ReadLong();
    // Checked while still signed; -1 would turn into more than four thousand million pins once
    // converted.
    if (stored < 0) FailCount(ar, "model pin count", stored);
    count = static_cast<std::uint32_t>(stored);
  }
  ReadPins(ar, v, count);

  if (v > 40) {
    category = ar.ReadString();
    categoryID = ar.ReadLong();
    manufacturer = ar.ReadString();
    manufacturerID = ar.ReadLong();
    refname = ar.ReadString();
  }
  if (v > 45) refroot = ar.ReadString();
  if (v > 47) extraText = ar.ReadString();
  // Records before version 51 get class 1 for pins still at class 0.
  if (v < 51) SetDefaultPinClasses();
  if (v > 55) {
    useFaults = ar.ReadShort() != 0 ? 1 : 0;
    ar.ReadShort();  // the second defect flag, not kept
    const std::int16_t m = ar.ReadShort();
    // Each text takes at least one byte, so a count above the bytes left cannot be true.
    if (m < 0 || static_cast<std::size_t>(m) > ar.BytesLeft()) FailCount(ar, "shorts count", m);
    for (int i = 0; i < m; ++i) shorts.push_back(ar.ReadString());
  }
  if (v > 111) extraWord = ar.ReadLong();
}

// Has two layouts. Below version 24 the pins are made from pinNames, and from version 24 on each
// pin is an object reference in the archive.
void CBehavior::ReadPins(platform::Archive& ar, int v, std::uint32_t count) {
  if (v < 24) {
    // Pins made from the names; from version 17 each is followed by its record without a class
    // tag, whose name and id the made pin keeps.
    if (v > 16 && count > ar.BytesLeft() / kLeastPinRecord) FailCount(ar, "model pin count", count);
    for (std::uint32_t j = 0; j < count; ++j) {
      // A count larger than the name list still makes a pin for each entry; those without a name
      // are called "ERROR".
      const std::string pinName = j < pinNames.size() ? pinNames[j] : "ERROR";
      auto* pin = new CBehPin(pinName, 0, -1, 0);
      pin->owner = this;
      pin->Retain();
      pin->SetListIndex(pins.Add(pin));
      if (v > 16) {
        pin->Serialize(ar);
        pin->name = pinName;
      }
      pin->id = static_cast<std::int32_t>(j);
    }
    return;
  }
  // Every reference takes at least a word.
  if (count > ar.BytesLeft() / 2) FailCount(ar, "model pin count", count);
  std::vector<CBehPin*> order;
  for (std::uint32_t i = 0; i < count; ++i) {
    // Taken before the read, so that an error points at the reference itself and not behind it.
    const std::size_t at = ar.Position();
    platform::ArchiveObject* object = ar.ReadObject(&CBehPin::StaticClass());
    auto* pin = dynamic_cast<CBehPin*>(object);
    if (object && !pin) {
      if (ar.LastObjectWasNew()) object->DiscardAfterFailedRead();
      throw ArchiveError(ArchiveError::Cause::BadClass, "model pin of another class", at);
    }
    // In versions 24 to 34 there was no array, so a pin first appears here as a new object. From
    // version 35 the reference normally leads back to a pin the array already delivered, which
    // must not be taken a second time.
    if (pin && ar.LastObjectWasNew()) {
      TakeReadPin(ar, pin);
    } else if (pin && (pins.IndexOf(pin) < 0 ||
                       std::find(order.begin(), order.end(), pin) != order.end())) {
      // Only this behaviour's own pins, each once, can be named again.
      ar.ReturnReference(pin);
      throw ArchiveError(ArchiveError::Cause::BadIndex, "model pin named twice or of another owner",
                         at);
    }
    // Null references are kept as well, so that they become empty slots at the same position.
    order.push_back(pin);
  }
  // The pins in the order of the references; an array pin they do not name goes.
  for (CElementInList* element : pins.Slots())
    if (element && std::find(order.begin(), order.end(), element) == order.end())
      element->Release();
  // The slots are emptied and filled again in reference order. The pins put back still have the
  // reference taken when they were read, so they are not retained again.
  pins.RemoveAll();
  for (CBehPin* pin : order) {
    const int at = pins.Add(pin);
    if (!pin) continue;
    // Both the id and the list index become the slot number. An empty slot counts too: after one
    // at slot 0, the next pin gets 1.
    pin->id = at;
    pin->SetListIndex(at);
  }
}

// The counterpart of ReadRecord, driven by the version being written. Each version test here has
// to agree with the one on the reading side.
void CBehavior::StoreRecord(platform::Archive& ar) {
  const int v = Context().fileVersionWritten;
  CElementInList::Serialize(ar);
  ar.WriteObjectArray(std::vector<const platform::ArchiveObject*>(values.begin(), values.end()));
  ar.WriteStringArray(pinNames);
  const std::vector<const platform::ArchiveObject*> pinObjects(pins.Slots().begin(),
                                                               pins.Slots().end());
  if (v >= 35) ar.WriteObjectArray(pinObjects);
  ar.WriteString(title);
  ar.WriteString(modelname);
  ar.WriteShort(static_cast<std::int16_t>(modelClass));
  ar.WriteShort(static_cast<std::int16_t>(deviceType));
  ar.WriteShort(legacyCode);
  ar.WriteLong(modelRequired);
  ar.WriteLong(modelAvailable);
  ar.WriteShort(origin);
  if (v > 16) ar.WriteLong(pins.GetSize());
  // From version 24 each pin goes out as an object; from version 35 the array above has already
  // written it, so this second pass records the order. Versions 17 to 23 write the bare pin record
  // without a class tag, and older ones write nothing, as the reader makes the pins from the
  // names.
  for (const platform::ArchiveObject* pin : pinObjects) {
    if (v >= 24)
      ar.WriteObject(pin);
    else if (v > 16 && pin)
      const_cast<platform::ArchiveObject*>(pin)->Serialize(ar);
  }
  if (v > 40) {
    ar.WriteString(category);
    ar.WriteLong(categoryID);
    ar.WriteString(manufacturer);
    ar.WriteLong(manufacturerID);
    ar.WriteString(refname);
  }
  if (v > 45) ar.WriteString(refroot);
  if (v > 47) ar.WriteString(extraText);
  if (v > 55) {
    ar.WriteShort(useFaults);
    ar.WriteShort(secondDefectFlag);
    ar.WriteShort(static_cast<std::int16_t>(shorts.size()));
    for (const std::string& text : shorts) ar.WriteString(text);
  }
  if (v > 111) ar.WriteLong(extraWord);
}

// Reads a separate block of one word per pin and not part of ReadRecord. It has to run after the
// pins are in place, because it takes the number and order of the words from the pin list. Empty
// slots have no word, and records before version 90 have no block.
void CBehavior::ReadPinExtras(platform::Archive& ar) {
  if (Context().fileVersionRead < 90) return;
  GuardLegacyRecord(ar, kBehaviorRecordMessage, [&] {
    std::size_t count = 0;
    for (CElementInList* element : pins.Slots())
      if (element) ++count;
    // Each flag takes two bytes, so five pins need at least ten bytes left.
    if (count > ar.BytesLeft() / 2) FailCount(ar, "pin extras", static_cast<long long>(count));
    for (CElementInList* element : pins.Slots())
      if (element) static_cast<CBehPin*>(element)->extraFlag = ar.ReadShort() != 0 ? 1 : 0;
  });
}

// The clones carry no extra reference and are handed to the caller. Empty slots are left out, so
// positions can differ from the pin list.
std::vector<CBehPin*> CBehavior::MakeDefinitionPins(bool& hasList) const {
  hasList = true;
  std::vector<CBehPin*> made;
  for (CElementInList* element : pins.Slots())
    if (element) made.push_back(static_cast<CBehPin*>(element->Clone()));
  return made;
}

// Passed on to the pins, so that a behaviour and its pins do not end up in different documents.
void CBehavior::SetDocument(CCktDoc* doc) {
  CElementInList::SetDocument(doc);
  for (CElementInList* element : pins.Slots())
    if (element) element->SetDocument(doc);
}

// Without a part the event still fires, with an empty reference name. Without a document or
// control nothing happens.
void CBehavior::FireModelEvent(CCktDoc* doc, CPart* forPart) {
  if (doc && doc->m_pControl)
    doc->m_pControl->FireRequestModelDialog(forPart ? forPart->GetRefName() : std::string());
}

// Takes the first process model in the document whose title equals modelname, ignoring case. When
// none fits, the present process model stays.
void CBehavior::ResolveModel(CCktDoc* doc) {
  if (!doc) return;
  for (CElementInList* element : doc->m_processModels.Slots()) {
    CPrimitiveModel* model = AsProcessModel(element);
    if (!model || !platform::IEquals(model->GetTitle(), modelname)) continue;
    if (model != processModel) SetProcessModel(model);
    return;
  }
}

// The result points into the table of the device record, so the caller must not delete it. Null
// stands for an unknown name as well as for a missing record.
const common::DeviceParam* CBehavior::FindParamInfo(std::string_view paramName) const {
  if (!deviceRecord) return nullptr;
  const int at = common::FindKeyword(deviceRecord->params, paramName);
  return at < 0 ? nullptr : &deviceRecord->params[at];
}

std::string CBehavior::GetText() { return {}; }

bool CBehavior::ReplaceSubcktName(const std::string&, const std::string&) { return false; }

std::string CBehavior::GetListing(int level) const {
  std::string out =
      "Model Name: " + refname + "\n Title: " + title + "\n level: " + std::to_string(level) + "\n";
  for (CElementInList* e : pins.Slots())
    if (e) out += static_cast<CBehPin*>(e)->GetListing(level);
  out += "\n";
  return out;
}

// Sets the owner along with the part, which pins made from a template do not have before this.
void CBehavior::AttachToPart(CPart* forPart) {
  part = forPart;
  for (CElementInList* element : pins.Slots())
    if (element) {
      auto* pin = static_cast<CBehPin*>(element);
      pin->part = forPart;
      pin->owner = this;
    }
}

void CBehavior::SetParentLink(CBehavior* enclosing) { parent = enclosing; }

// Sets each value of that name, in the device and in the process model. The process model can be
// shared through its reference count, so the change reaches other behaviours that use it. A name
// that matches nothing is passed over silently.
void CBehavior::SetParamValue(std::string_view paramName, const std::string& text) {
  ForEachNamedValue(*this, paramName, [&](CValue& v) { v.SetText(text); });
}

void CBehavior::SetTolerance(std::string_view paramName, const std::string& text) {
  ForEachNamedValue(*this, paramName, [&](CValue& v) {
    // Empty text removes both the tolerance and the distribution; the group stays.
    if (text.empty()) {
      v.SetDeviceTolerance({}, {}, v.GetGroup());
      return;
    }
    // A distribution already chosen is kept, and "Gaussian" only fills the gap when there is none.
    const std::string distribution =
        v.GetDistribution().empty() ? std::string("Gaussian") : v.GetDistribution();
    v.SetDeviceTolerance(text, distribution, v.GetGroup());
  });
}

// Counts all entries of the table, including those that cannot be set, so it is not the number of
// values.
int CBehavior::GetParamCount() const {
  return deviceRecord ? static_cast<int>(deviceRecord->params.size()) : 0;
}

// Device values are visited first, so a device parameter hides a process model parameter of the
// same name.
CValue* CBehavior::FindParamValue(std::string_view paramName) const {
  CValue* found = nullptr;
  ForEachNamedValue(*this, paramName, [&](CValue& v) {
    if (!found) found = &v;
  });
  return found;
}

// Empty text can mean either an empty value or no such parameter; HasParam tells the two apart.
std::string CBehavior::GetParamValueText(std::string_view paramName) const {
  const CValue* v = FindParamValue(paramName);
  return v ? v->GetText() : std::string();
}

bool CBehavior::HasParam(std::string_view paramName) const {
  return FindParamValue(paramName) != nullptr;
}

std::string CBehavior::GetParamText(int) const { return {}; }

// Returns true at once when there is no document, no password is enabled, or it was already
// entered. A cancelled dialog returns false without a message, a wrong password with one.
bool UnlockProtectedEdit(BehaviorDialogs& dialogs, CCktDoc* doc) {
  if (!doc || !doc->isPasswordEnabled || doc->m_bPasswordGiven) return true;
  const std::optional<std::string> typed = dialogs.GetPassword();
  if (!typed) return false;
  if (!doc->PasswordMatches(*typed)) {
    platform::Alert(kPasswordIncorrect);
    return false;
  }
  // Remembered in the document, so later edits do not ask again.
  doc->m_bPasswordGiven = 1;
  return true;
}

// No value means that the two entries differ. Two empty entries agree and give an empty password,
// which is not the same as no value.
std::optional<std::string> AgreedPassword(const PasswordEntry& entry) {
  if (entry.password != entry.confirm) {
    platform::Alert(kPasswordsDoNotMatch);
    return std::nullopt;
  }
  return entry.password;
}

// The edit is changed only once both entries agree. Agreeing on an empty password sets
// passwordEnabled to false, which turns the protection off.
bool TakeSetPassword(const PasswordEntry& entry, DeviceDefectsEdit& edit) {
  const std::optional<std::string> agreed = AgreedPassword(entry);
  if (!agreed) return false;
  edit.newPassword = *agreed;
  edit.passwordEnabled = !agreed->empty();
  edit.passwordEntered = true;
  return true;
}

void TakeDefectsPasswordSettings(const DeviceDefectsEdit& edit, CCktDoc* doc) {
  if (!doc) return;
  // newPassword has a value only if one was set in the dialog; otherwise the document keeps its
  // password while the two flags are still updated.
  if (edit.newPassword) doc->SetPassword(*edit.newPassword);
  doc->isPasswordEnabled = edit.passwordEnabled ? 1 : 0;
  doc->m_bPasswordGiven = edit.passwordEntered ? 1 : 0;
}

// The dialog works on a clone, so cancelling leaves this behaviour and the document as they were.
// The clone is freed on each way out.
void CBehavior::EditDefects() {
  BehaviorDialogs* dialogs = Behaviors().dialogs;
  if (!dialogs) return;
  CCktDoc* doc = GetDocument();
  if (!UnlockProtectedEdit(*dialogs, doc)) return;
  std::unique_ptr<CBehavior> clone(static_cast<CBehavior*>(Clone()));
  DeviceDefectsEdit edit;
  edit.pinOwner = clone.get();
  edit.useDefects = useFaults != 0;
  edit.passwordEnabled = doc && doc->isPasswordEnabled;
  edit.passwordEntered = doc && doc->m_bPasswordGiven;
  if (!dialogs->EditDeviceDefects(edit)) return;
  // Only the defect flags and the fixed voltage come back, matched by slot. Other changes the
  // dialog makes to the clone's pins are lost with it.
  for (int i = 0; i < pins.GetSize(); ++i) {
    CBehPin* mine = pins.GetAt(i);
    const CBehPin* edited = i < clone->pins.GetSize() ? clone->pins.GetAt(i) : nullptr;
    if (!mine || !edited) continue;
    std::copy(std::begin(edited->defectFlags), std::end(edited->defectFlags), mine->defectFlags);
    mine->fixedVoltage = edited->fixedVoltage;
  }
  useFaults = edit.useDefects ? 1 : 0;
  TakeDefectsPasswordSettings(edit, doc);
  // Accepting the dialog marks the document as modified even if nothing was changed.
  if (doc) doc->SetModifiedFlag(true);
}

std::string CBehavior::GetModelText(int) { return {}; }

// Touches only pins without a class. The result is the number of slots and not of pins changed.
int CBehavior::SetDefaultPinClasses() {
  for (CElementInList* e : pins.Slots())
    if (e && static_cast<CBehPin*>(e)->pinClass == 0) static_cast<CBehPin*>(e)->pinClass = 1;
  return pins.GetSize();
}

void CBehavior::MakeUniqueModelName(const std::string&, CCktDoc*) {}

void CBehavior::SetRefName(const std::string& text) {
  refroot = text;
  refname = text;
}

// Needed for pins that were made without an owner, such as those cloned from a template.
void CBehavior::SetPinOwners() {
  for (CElementInList* e : pins.Slots())
    if (e) static_cast<CBehPin*>(e)->owner = this;
}

void CBehavior::RenameModel(int, const std::string&) {}

// Names and symbols share one set of taken texts, so a symbol also gives way to the name of an
// earlier pin. Three pins all called A with symbol A become A, A_0 and A_1. The comparison
// includes case, so "a" and "A" can stand side by side.
void CBehavior::MakePinNamesUnique() {
  std::set<std::string> taken;
  for (CElementInList* e : pins.Slots()) {
    auto* pin = static_cast<CBehPin*>(e);
    if (!pin) continue;
    if (pin->name.empty()) pin->name = pin->symbolPin;
    const std::string baseName = pin->name;
    const std::string baseSymbol = pin->symbolPin;
    for (int counter = 0;; ++counter) {
      const bool nameTaken = taken.count(pin->name) != 0;
      const bool symbolTaken = taken.count(pin->symbolPin) != 0;
      if (!nameTaken && !symbolTaken) break;
      // Built from the base name each time, so a second clash gives A_1 and not A_0_1.
      if (nameTaken) pin->name = baseName + "_" + std::to_string(counter);
      if (symbolTaken) pin->symbolPin = baseSymbol + "_" + std::to_string(counter);
    }
    // Added only after both texts of this pin are settled, which lets a pin have the same text as
    // name and symbol.
    taken.insert(pin->name);
    taken.insert(pin->symbolPin);
  }
}

// The list may hold this behaviour itself, and then it can be the match. Use FindOtherSameNamed to
// leave it out. Names are compared after GetName, so "A B" and "A_B" count as equal; out is set
// only on success.
bool CBehavior::FindSameNamed(const CMyObArray& list, CBehavior*& out) const {
  const std::string mine = GetName();
  for (CElementInList* e : list.Slots()) {
    if (!e || !e->IsBehavior()) continue;
    auto* other = static_cast<CBehavior*>(e);
    if (platform::IEquals(other->GetName(), mine)) {
      out = other;
      return true;
    }
  }
  return false;
}

// Skips this object by its address, so another behaviour with an equal name is still reported.
bool CBehavior::FindOtherSameNamed(const CMyObArray& list, CBehavior*& out) const {
  const std::string mine = GetName();
  for (CElementInList* e : list.Slots()) {
    if (!e || e == this || !e->IsBehavior()) continue;
    auto* other = static_cast<CBehavior*>(e);
    if (platform::IEquals(other->GetName(), mine)) {
      out = other;
      return true;
    }
  }
  return false;
}

// Finds a part other than skip that uses this very behaviour or one with the same model name.
// Subcircuit kinds are compared only with each other, and an empty model name matches nothing.
bool CBehavior::FindSharingBehavior(const CMyObArray& parts, const CPart* skip, CPart*& out) const {
  const bool subcircuit = IsSubcircuitKind(*this);
  for (CElementInList* e : parts.Slots()) {
    if (!e || !e->IsPart() || e == skip) continue;
    auto* candidate = static_cast<CPart*>(e);
    const CBehavior* other = candidate->GetBehavior();
    if (!other) continue;
    if (other == this) {
      out = candidate;
      return true;
    }
    if (IsSubcircuitKind(*other) != subcircuit) continue;
    if (!other->modelname.empty() && platform::IEquals(other->modelname, modelname)) {
      out = candidate;
      return true;
    }
  }
  return false;
}

std::string CBehavior::GetTerminalName(int index) const {
  std::string text;
  if (const CBehPin* pin = index >= 0 ? pins.GetElement(index) : nullptr) text = pin->name;
  // The terminal name of the device record takes precedence, and the pin name serves only where
  // the record has none. An index outside both gives empty text.
  if (deviceRecord && index >= 0 && index < static_cast<int>(deviceRecord->terminals.size()))
    text = std::string(deviceRecord->terminals[index]);
  return TrimRight(text);
}

std::string CBehavior::GetPinSymbolName(int index) const {
  const CBehPin* pin = index >= 0 ? pins.GetElement(index) : nullptr;
  return pin ? TrimRight(pin->symbolPin) : std::string();
}

int CBehavior::GetModelClass() const { return common::ModelClassOfDeviceType(GetDeviceType()); }

// The base version ignores the code and just clears the device record and both model flags.
int CBehavior::SetDeviceType(int) {
  modelAvailable = 0;
  modelRequired = 0;
  deviceRecord = nullptr;
  return 0;
}

// Copies onto an existing behaviour. The values and the process model stay those of the target.
CBehavior* CBehavior::CopyFrom(const CBehavior& other) {
  if (&other == this) return this;
  refname = other.refname;
  refroot = other.refroot;
  extraText = other.extraText;
  part = other.part;
  parent = other.parent;
  modelFilePath = other.modelFilePath;
  edifName = other.edifName;
  deviceType = other.deviceType;
  pinNames = other.pinNames;
  // With a different number of slots the pins are replaced by clones, and pointers to the old pins
  // must no longer be used. With equal numbers the values are copied into the existing pins, so
  // such pointers remain good.
  if (pins.GetSize() != other.pins.GetSize()) {
    pins.DeleteAll();
    pins.SetSize(other.pins.GetSize());
    for (int i = 0; i < other.pins.GetSize(); ++i) {
      const CBehPin* pin = other.pins.GetAt(i);
      if (!pin) continue;
      auto* copy = static_cast<CBehPin*>(pin->Clone());
      copy->owner = this;
      copy->Retain();
      pins.SetAt(i, copy);
    }
  } else {
    for (int i = 0; i < pins.GetSize(); ++i) {
      CBehPin* mine = pins.GetAt(i);
      const CBehPin* theirs = other.pins.GetAt(i);
      if (mine && theirs) mine->CopyValuesFrom(*theirs);
    }
  }
  spareFlag = other.spareFlag;
  title = other.title;
  // As in the copy constructor, the original title restarts from the copied title.
  originalTitle = title;
  document_ = Context().currentDocument;
  modelClass = other.modelClass;
  marked = other.marked;
  deviceRecord = other.deviceRecord;
  modelAvailable = other.modelAvailable;
  modelRequired = other.modelRequired;
  origin = other.origin;
  sourceTemplate = other.sourceTemplate;
  category = other.category;
  categoryID = other.categoryID;
  manufacturer = other.manufacturer;
  manufacturerID = other.manufacturerID;
  useFaults = other.useFaults;
  secondDefectFlag = other.secondDefectFlag;
  spareWord = other.spareWord;
  return this;
}

// Describes a parameter only if this behaviour has a value for it; the device table is searched
// before the process model. The caller gets a definition of its own in both cases, so changing it
// does not touch the tables.
std::unique_ptr<CParmDefn> CBehavior::GetParamDefn(std::string_view name) const {
  const common::ParamTable table = deviceRecord ? deviceRecord->params : common::ParamTable{};
  for (std::size_t i = 0; i < values.size(); ++i) {
    const CValue* value = values[i];
    const int at = value ? value->GetParamIndex() : -1;
    if (at < 0 || at >= static_cast<int>(table.size())) continue;
    const common::DeviceParam& entry = table[static_cast<std::size_t>(at)];
    if (!platform::IEquals(entry.keyword, name)) continue;
    auto d = std::make_unique<CParmDefn>();
    d->name = std::string(entry.keyword);
    d->description = std::string(DeviceParamDescription(deviceType, entry));
    d->type = static_cast<std::int32_t>(entry.flags);
    d->paramID = entry.id;
    d->units = std::string(entry.unit);
    d->defValue = std::string(entry.defaultText);
    // The position in the values vector, which differs from the table index as soon as an entry
    // without a value comes before it.
    d->arrayIndex = static_cast<std::int16_t>(i);
    d->isInput = static_cast<std::int16_t>(entry.flags & kParmSet);
    d->isOutput = static_cast<std::int16_t>(entry.flags & kParmAsk);
    d->modelType = "Part";
    d->principal = (entry.flags & kParmPrincipal) != 0;
    d->modelID = -1;
    return d;
  }
  if (const CPrimitiveModel* model = GetProcessModel())
    if (const CParmDefn* d = model->FindParmDefn(name)) return std::make_unique<CParmDefn>(*d);
  return nullptr;
}

// Adds the node name suffix of the document before replacing blanks, so a blank in the suffix is
// replaced too.
std::string CBehavior::GetName() const {
  const CCktDoc* doc = GetDocument();
  return BlanksToUnderscores(doc ? title + doc->nodeNameSuffix : title);
}

std::string CBehavior::WriteDeviceParams(int, bool, bool) { return BlanksToUnderscores(modelname); }

void CBehavior::EditProperties(CCktDoc*, CPart*, CBehavior**) {}

int CBehavior::CountActivePins() const {
  int n = 0;
  for (CElementInList* element : pins.Slots())
    if (element && static_cast<CBehPin*>(element)->active) ++n;
  return n;
}

// Both the wire list and the single wire pointer are cleared; PutNodes reads the latter and would
// otherwise follow a wire that may be gone.
void CBehavior::ClearPinWires() {
  for (CElementInList* element : pins.Slots())
    if (element) {
      auto* pin = static_cast<CBehPin*>(element);
      pin->wires.clear();
      pin->wire = nullptr;
    }
}

// All names are tried before the first symbol. If pin one is named 1 with symbol A and pin two is
// named A, asking for A gives pin two.
CBehPin* CBehavior::FindModelPin(std::string_view pinName) const {
  for (CElementInList* element : pins.Slots())
    if (element && platform::IEquals(static_cast<CBehPin*>(element)->name, pinName))
      return static_cast<CBehPin*>(element);
  for (CElementInList* element : pins.Slots())
    if (element && platform::IEquals(static_cast<CBehPin*>(element)->symbolPin, pinName))
      return static_cast<CBehPin*>(element);
  return nullptr;
}

// Compares by name or symbol without regard to order, after checking that both have the same
// number of active pins. PinListsEqual is the strict test, slot by slot.
bool CBehavior::PinsMatch(const CBehavior& other) const {
  if (CountActivePins() != other.CountActivePins()) return false;
  for (CElementInList* e : pins.Slots()) {
    const auto* mine = static_cast<const CBehPin*>(e);
    if (!mine || !mine->active) continue;
    bool matched = false;
    for (CElementInList* f : other.pins.Slots()) {
      const auto* theirs = static_cast<const CBehPin*>(f);
      if (!theirs) continue;
      // Empty texts are kept from matching, or two pins without a symbol would count as the same.
      if ((!mine->name.empty() && platform::IEquals(theirs->name, mine->name)) ||
          (!mine->symbolPin.empty() && platform::IEquals(theirs->symbolPin, mine->symbolPin))) {
        matched = true;
        break;
      }
    }
    if (!matched) return false;
  }
  return true;
}

bool CBehavior::PinListsEqual(const CBehavior& other) const {
  if (pins.GetSize() != other.pins.GetSize()) return false;
  for (int i = 0; i < pins.GetSize(); ++i) {
    const CBehPin* a = pins.GetAt(i);
    const CBehPin* b = other.pins.GetAt(i);
    if (!a || !b) {
      // Two empty slots are equal; an empty slot against a pin is a difference.
      if (a != b) return false;
      continue;
    }
    if (a->Differs(*b)) return false;
  }
  return true;
}

// A part set on this behaviour wins; otherwise the nearest enclosing behaviour that has one
// decides.
CPart* CBehavior::GetPart() const {
  // A chain of enclosing behaviours is short; the walk stops at a repeated link all the same.
  std::set<const CBehavior*> seen;
  for (const CBehavior* b = this; b && seen.insert(b).second; b = b->parent)
    if (b->part) return b->part;
  return nullptr;
}

std::string CBehavior::EdifInstanceName() const {
  if (!refname.empty()) return refname;
  const CPart* owner = GetPart();
  return owner ? owner->GetRefName() : std::string();
}

namespace {

// Node names of the pins of one class, each written by put with the document's node suffix;
// false when a pin has no wire.
template <class Put>
bool PutNodes(const CCktDoc* doc, const CTypedElementList<CBehPin>& pins, int pinClass, Put&& put) {
  for (CElementInList* e : pins.Slots()) {
    const auto* pin = static_cast<const CBehPin*>(e);
    if (!pin || pin->pinClass != pinClass) continue;
    if (!pin->wire) {
      platform::Alert(kNoConverterWire);
      // Nodes already passed to put stay there, so the caller is left with a partial line.
      return false;
    }
    put(doc ? doc->DecorateNodeName(pin->wire->GetName()) : pin->wire->GetName());
  }
  return true;
}

}  // namespace

// Writes the class 1 nodes in the first brackets and the class 2 nodes in the second. Wires n1 and
// n2 of class 1 and d1 of class 2, in a document that leaves names as they are, give
// "A_ADconverterAuto [ n1 n2] [ d1] adConverter". The title is changed for good, and a pin without
// a wire ends the line early.
std::string CBehavior::GetADConverterLine() {
  title = "A_ADconverterAuto";
  std::string line = title + " [";
  if (!PutNodes(GetDocument(), pins, 1, [&](const std::string& node) { line += " " + node; }))
    return line;
  line += "] [";
  if (!PutNodes(GetDocument(), pins, 2, [&](const std::string& node) { line += " " + node; }))
    return line;
  line += "] adConverter";
  return line;
}

// The class order is turned round, class 2 before class 1, and the blank follows each node:
// "A_DAconverterAuto [d1 ] [n1 ] daConverter".
std::string CBehavior::GetDAConverterLine() {
  title = "A_DAconverterAuto";
  std::string line = title + " [";
  if (!PutNodes(GetDocument(), pins, 2, [&](const std::string& node) { line += node + " "; }))
    return line;
  line += "] [";
  if (!PutNodes(GetDocument(), pins, 1, [&](const std::string& node) { line += node + " "; }))
    return line;
  line += "] daConverter";
  return line;
}

// The match can be the process model of this behaviour itself if the list holds it;
// FindOtherSameModel leaves that one out.
bool CBehavior::FindSameModel(const CMyObArray& list, CPrimitiveModel*& out) const {
  if (!processModel) return false;
  const std::string mine = processModel->GetTitle();
  for (CElementInList* e : list.Slots())
    if (CPrimitiveModel* model = AsProcessModel(e);
        model && platform::IEquals(model->GetTitle(), mine)) {
      out = model;
      return true;
    }
  return false;
}

bool CBehavior::FindOtherSameModel(const CMyObArray& list, CPrimitiveModel*& out) const {
  if (!processModel) return false;
  const std::string mine = processModel->GetTitle();
  for (CElementInList* e : list.Slots())
    if (CPrimitiveModel* model = AsProcessModel(e);
        model && model != processModel && platform::IEquals(model->GetTitle(), mine)) {
      out = model;
      return true;
    }
  return false;
}

// Each behaviour holds one reference on its process model, so the member should be changed only
// through here. The new model is retained and stored before the old one is released, so the member
// does not point at a released model.
void CBehavior::SetProcessModel(CPrimitiveModel* model) {
  if (model == processModel) return;
  if (model) model->Retain();
  CPrimitiveModel* old = processModel;
  processModel = model;
  if (old) old->Release();
}

// The template only serves to load the record and is freed on return; the model made from it is
// held by this behaviour. If the name is not found, the present process model is dropped and the
// result is null. The returned pointer is borrowed.
CPrimitiveModel* CBehavior::RestoreModelByName(const std::string& name) {
  auto source = std::make_unique<CPrimitiveModelTemplate>();
  source->SetDocument(GetDocument());
  if (source->RestoreByName(name)) {
    auto* model = new CPrimitiveModel(*source);
    model->SetDocument(GetDocument());
    SetProcessModel(model);
  } else {
    SetProcessModel(nullptr);
  }
  return processModel;
}

std::string CBehavior::GetCommonText() {
  std::string out = Prop("DeviceType", DeviceTypeText(deviceType));
  out += Prop("title", title) + " " + Prop("refname", refname) + " " + Prop("refroot", refroot) +
         "   " + Prop("originalTitle", originalTitle) + "  " + Prop("category", category) + " " +
         Prop("description", description) + " " + Prop("manufacturer", manufacturer);
  if (!pathName.empty()) out += " " + Prop("pathName", pathName);
  // The key tells the two cases apart: modelName with the title of an actual process model,
  // modelname when only the name is known.
  if (processModel)
    out += " " + Prop("modelName", processModel->GetTitle());
  else if (!modelname.empty())
    out += " " + Prop("modelname", modelname);
  for (CElementInList* e : pins.Slots())
    if (e) out += static_cast<CBehPin*>(e)->GetText();
  if (useFaults) out += " (prop useFaults true)";
  out += std::string(" (prop modelAvailable ") + TrueFalse(modelAvailable) + ")";
  out += std::string(" (prop ModelRequired ") + TrueFalse(modelRequired) + ")";
  for (const std::string& entry : shorts) out += " " + Prop("short", entry);
  if (deviceRecord && !values.empty()) {
    out += "(valuearray ";
    for (std::size_t k = 0; k < values.size(); ++k) {
      CValue* v = values[k];
      // Defaults are not written, so the text holds just what the user gave. The position k still
      // counts them, which keeps the pairing below right.
      if (!v || !v->IsGiven()) continue;
      // The index is set before WriteParseTree is called, so the value carries its present
      // position when it is written.
      v->SetArrayIndex(static_cast<int>(k));
      // Value k belongs to the k-th settable entry, not to table entry k. If entry 1 of the table
      // cannot be set, value 1 takes its keyword from entry 2.
      const int at = common::NthSettable(deviceRecord->params, static_cast<int>(k));
      if (at < 0 || deviceRecord->params[at].keyword.empty()) continue;
      out += "(prop " + common::QuoteString(deviceRecord->params[at].keyword) + " " +
             v->WriteParseTree() + ")";
    }
    out += ")";
  }
  return out;
}

}  // namespace skemora
