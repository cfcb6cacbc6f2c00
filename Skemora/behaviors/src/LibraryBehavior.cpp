// The library editor's operations on the behaviour base: library copies, pin look-ups, the
// process-model flags and device binding, the pin rebuild, the pin ids of the Pins rows and
// the model file's restore steps.
#include <algorithm>
#include <string>

#include "common/DeviceParams.h"
#include "platform/Text.h"
#include "skemora/BehaviorStoreSupport.h"
#include "skemora/BehaviorsContext.h"
#include "skemora/CBehavior.h"
#include "skemora/CParamSubBehavior.h"
#include "skemora/CPrimitiveBehavior.h"
#include "skemora/CPrimitiveModel.h"
#include "skemora/DeviceRecords.h"
#include "skemora/ModelContext.h"
#include "skemora/PartsDatabase.h"

namespace skemora {

namespace db = platform::db;

namespace {

// The model type codes of the subcircuit kinds GetClassKind answers for.
constexpr int kMacroModelType = 35;
constexpr int kDigitalSubcktTypeOld = 36;
constexpr int kDigitalSubcktType = 55;

// The load version up to which a model file's pins are made again from the definition.
constexpr int kRebuildPinsVersion = 5;
// From this load version the pins are tagged objects after a dword count.
constexpr int kTaggedPinsVersion = 26;
// The least bytes an untagged pin takes: active, id, an empty name, num, ordinal, parentID.
constexpr std::size_t kLeastLibraryPin = 2 + 4 + 1 + 4 + 4 + 4;

// Puts a pin into a slot that must already exist, so callers size the list first. Owner, reference
// and list index are set together here, since a pin in the list is expected to agree with its slot
// on all three.
void PlaceOwnedPin(CBehavior& owner, CTypedElementList<CBehPin>& list, int at, CBehPin* pin) {
  pin->owner = &owner;
  pin->Retain();
  list.SetAt(at, pin);
  pin->SetListIndex(at);
}

}  // namespace

// Builds the copy through a constructor taking this behaviour, then lets CopyLibraryData settle
// the fields that a library copy must carry, share nothing of, or start afresh. The caller owns
// the result.
CBehavior* CBehavior::CloneForLibrary() const {
  // The class code chooses the copy's class: 0 and 3 the primitive behaviour, 2 the
  // subcircuit model, 10 the parameterised subcircuit, any other a plain behaviour.
  CBehavior* copy = nullptr;
  if (classCode == 0 || classCode == 3)
    copy = new CPrimitiveBehavior(*this);
  else if (classCode == 2)
    copy = new CMacroBehavior(*this);
  else if (classCode == 10)
    copy = new CParamSubBehavior(*this);
  else
    copy = new CBehavior(*this);
  copy->CopyLibraryData(*this);
  return copy;
}

// Brings over the record ids and classification and gives this behaviour its own process model.
// The library name, both text lists and the two model flags are reset rather than copied, so a
// caller that needs the flags runs SetProcessModelFlags afterwards.
void CBehavior::CopyLibraryData(const CBehavior& source) {
  dbID = source.dbID;
  primRecordID = source.primRecordID;
  keywords = source.keywords;
  classCode = source.classCode;
  behaviorKind = source.behaviorKind;
  processModelType = source.processModelType;
  processModelName = source.processModelName;
  processModelID = source.processModelID;
  subcircuitText = source.subcircuitText;
  if (values.empty() && !source.values.empty()) {
    // A class whose copy constructor copies no values: the copies are this one's own.
    values.reserve(source.values.size());
    // An empty slot is copied as an empty slot, because SetParamByTableIndex finds a value by its
    // position; closing the gap would shift the later ones.
    for (const CValue* value : source.values) values.push_back(value ? new CValue(*value) : nullptr);
    valuesFromRecord_ = true;
  }
  // The model is cloned, so a change to the copy's model does not reach the source's. A source
  // without one clears the copy's as well.
  if (source.processModel) {
    auto* model = static_cast<CPrimitiveModel*>(source.processModel->Clone());
    SetProcessModel(model);
  } else {
    SetProcessModel(nullptr);
  }
  libraryName.clear();
  textList1.clear();
  textList2.clear();
  modelRequired = 0;
  modelAvailable = 0;
}

// --- Pins ------------------------------------------------------------------------------------

CBehPin* CBehavior::FindPin(std::string_view pinName) const {
  for (CElementInList* e : pins.Slots()) {
    auto* pin = static_cast<CBehPin*>(e);
    if (pin && pin->name == pinName) return pin;
  }
  return nullptr;
}

// Compares the decimal text of num, so "3" finds the pin numbered 3 but "03" finds none.
// RebuildModelPins relies on this when a definition names its pins by number.
CBehPin* CBehavior::FindPinByNumber(std::string_view text) const {
  for (CElementInList* e : pins.Slots()) {
    auto* pin = static_cast<CBehPin*>(e);
    if (pin && std::to_string(pin->num) == text) return pin;
  }
  return nullptr;
}

std::string CBehavior::GetPinNameTrimmed(int index) const {
  const CBehPin* pin = pins.GetElement(index);
  return pin ? std::string(platform::TrimRight(pin->name)) : std::string();
}

// One pin with a negative id or a zero stored mark is enough. Pins read in the tagged form of the
// model file get id -1, so they count here at least until MatchPinIDs finds their rows.
bool CBehavior::HasUnsavedPins() const {
  for (CElementInList* e : pins.Slots()) {
    auto* pin = static_cast<CBehPin*>(e);
    if (pin && (pin->id < 0 || pin->stored == 0)) return true;
  }
  return false;
}

// Compares slot by slot, ignoring case, so "A, B" matches "a, b" but not "B, A". Two empty slots
// at the same place agree; an empty slot against a pin does not.
bool CBehavior::PinNamesMatch(const CBehavior& other) const {
  if (pins.GetSize() != other.pins.GetSize()) return false;
  for (int i = 0; i < pins.GetSize(); ++i) {
    const CBehPin* mine = pins.GetElement(i);
    const CBehPin* theirs = other.pins.GetElement(i);
    if (!mine || !theirs) {
      if (mine != theirs) return false;
      continue;
    }
    if (!platform::IEquals(mine->name, theirs->name)) return false;
  }
  return true;
}

// Each active name is followed by a space, the last one too: active pins IN and OUT give "IN OUT
// ".
std::string CBehavior::GetActivePinNamesText() const {
  std::string text;
  for (CElementInList* e : pins.Slots()) {
    auto* pin = static_cast<CBehPin*>(e);
    if (pin && pin->active) text += pin->name + " ";
  }
  return text;
}

// Makes one pin per device terminal, in terminal order; the third terminal passes 2 as both its
// second and fourth argument. The pins belong to the caller and are not in any list yet. Without a
// device record the result is empty, so BindDevice has to come first.
std::vector<CBehPin*> CBehavior::BuildPinsFromDevice() const {
  std::vector<CBehPin*> made;
  if (!deviceRecord) return made;
  for (std::size_t i = 0; i < deviceRecord->terminals.size(); ++i) {
    const auto n = static_cast<std::int32_t>(i);
    made.push_back(new CBehPin(std::string(deviceRecord->terminals[i]), n, -1, n));
  }
  return made;
}

std::vector<CBehPin*> CBehavior::DefinitionPinsForRebuild() {
  bool hasList = false;
  return MakeDefinitionPins(hasList);
}

// The subcircuit's pins come from its text. Reading them also leaves the name found in the text in
// modelname, which EditProperties saves and restores around its own call.
std::vector<CBehPin*> CMacroBehavior::DefinitionPinsForRebuild() { return ReadSubcktPins(text); }

// Works in two passes: make the new pins by behaviorKind, then carry over from the old pins what a
// definition cannot supply, such as the id and the symbol pin. The old list has to stay whole
// until the second pass is done, because FindPin and FindPinByNumber search it.
void CBehavior::RebuildModelPins() {
  std::vector<CBehPin*> made;
  switch (behaviorKind) {
    case 2:
    case 10:
      made = DefinitionPinsForRebuild();
      break;
    case 0:
    case 3:
      made = BuildPinsFromDevice();
      break;
    default:
      // Digital kinds name their pins by label; every kind keeps a clone of each pin, an
      // empty slot staying empty.
      for (CElementInList* e : pins.Slots()) {
        auto* pin = static_cast<CBehPin*>(e);
        // The label is set on the old pin before it is cloned, because the loop below copies
        // symbolPin from the old pin again; a label given only to the clone would be overwritten
        // with the empty one.
        if (pin && behaviorKind >= 4 && behaviorKind <= 7 && pin->symbolPin.empty() &&
            !pin->name.empty())
          pin->symbolPin = pin->name;
        made.push_back(pin ? static_cast<CBehPin*>(pin->Clone()) : nullptr);
      }
      break;
  }
  for (CBehPin* pin : made) {
    if (!pin) continue;
    // The name is tried first, then the number: a new pin named "2" with no old namesake takes
    // over from the old pin whose num is 2.
    const CBehPin* old = FindPin(pin->name);
    if (!old) old = FindPinByNumber(pin->name);
    if (old) {
      pin->id = old->id;
      pin->active = old->active;
      pin->pinClass = old->pinClass;
      pin->direction = old->direction;
      pin->symbolPin = old->symbolPin;
    } else {
      // A pin with no predecessor starts active and keeps the id it was made with.
      pin->active = 1;
    }
  }
  // Only now may the old pins go. The list is sized to the new count and empty entries are left
  // unset, so each pin keeps the index it had in the new set.
  pins.DeleteAll();
  pins.SetSize(static_cast<int>(made.size()));
  for (std::size_t i = 0; i < made.size(); ++i)
    if (made[i]) PlaceOwnedPin(*this, pins, static_cast<int>(i), made[i]);
}

// Needs dbID to be set, as it selects the Pins rows by that parent. A pin without a matching row
// keeps its id, and where several rows name the same pin the last one read decides.
void CBehavior::MatchPinIDs() {
  CPins* set = CPartsDatabase::Current().GetPinsSet();
  if (!set || !set->GetDatabase()) return;
  behaviorstore::OpenWhere(*set, db::Condition::Eq("parentID", static_cast<std::int64_t>(dbID)));
  for (; !set->IsEOF(); set->MoveNext()) {
    // A row holds "name;label": its pin is named by the part before the ";".
    const std::string rowPin = set->m_name.substr(0, set->m_name.find(';'));
    for (CElementInList* e : pins.Slots()) {
      auto* pin = static_cast<CBehPin*>(e);
      if (pin && platform::IEquals(pin->name, rowPin)) pin->id = static_cast<std::int32_t>(set->m_id);
    }
  }
  set->CloseIfOpen();
}

// --- Classification --------------------------------------------------------------------------

int CBehavior::GetClassKind() const {
  if (deviceType == kMacroModelType) return 2;
  if (deviceType == kDigitalSubcktTypeOld || deviceType == kDigitalSubcktType) return 7;
  return 0;
}

// Sorts deviceType into three groups: model possible but optional (type 4), model required (type
// 6) and no model (type 7). A type in none of the lists, such as 1, leaves both flags as they
// were.
void CBehavior::SetProcessModelFlags() {
  const int t = deviceType;
  const auto in = [t](int first, int last) { return t >= first && t <= last; };
  if (t == 4 || t == 5 || t == 10) {
    modelAvailable = 1;
    modelRequired = 0;
  } else if (t == 6 || t == 26 || t == 27 || t == 30 || t == 32 || t == 33 || t == 34 ||
             t == 37 || t == 40 || t == 56 || in(66, 73)) {
    modelAvailable = 1;
    modelRequired = 1;
  } else if (in(2, 3) || in(7, 9) || in(16, 20) || t == 28 || t == 35 || t == 38 || t == 39 ||
             in(41, 53) || in(57, 62) || in(64, 65) || in(74, 83) || t == 98) {
    modelAvailable = 0;
    modelRequired = 0;
  }
}

// A look-up installed in the context takes precedence over the general device table. deviceType
// must already hold its final value, so the restore steps call this after the file is read.
void CBehavior::BindDevice() {
  const BehaviorsContext& context = Behaviors();
  SetDevice(context.libraryDeviceRecord ? context.libraryDeviceRecord(deviceType)
                                        : DeviceRecordOfType(deviceType));
}

// --- Model file ------------------------------------------------------------------------------

bool CBehavior::RestoreFromFile(const std::string& path) {
  const BehaviorsContext& context = Behaviors();
  if (!context.readModelFile) return false;
  // The reader fills this behaviour; the load version is then picked up from the context, where
  // SerializeLibraryRecord puts it.
  context.readModelFile(*this, path);
  const int loadVersion = Context().fileVersionRead;
  // Binding comes before the pin rebuild, since kinds 0 and 3 make their pins from the device
  // record's terminals.
  BindDevice();
  if (!processModelName.empty() && context.loadProcessModel)
    SetProcessModel(context.loadProcessModel(processModelType, processModelName));
  // Files up to version 5 get new pins from the definition; from version 6 on the pins read from
  // the file stand.
  if (loadVersion <= kRebuildPinsVersion) RebuildModelPins();
  return true;
}

// --- Model-file record -----------------------------------------------------------------------

void CBehavior::SerializeLibraryRecord(platform::Archive& ar) {
  using platform::ArchiveError;
  // The writing order here is the file format: each field must be read below in the same place and
  // width. behaviorKind is written twice, ahead of the base record and again after deviceType.
  if (ar.IsStoring()) {
    ar.WriteWord(static_cast<std::uint16_t>(ModelContext::kLibraryWriteVersion));
    ar.WriteShort(behaviorKind);
    CElementInList::Serialize(ar);
    ar.WriteDword(static_cast<std::uint32_t>(pins.GetSize()));
    for (int i = 0; i < pins.GetSize(); ++i) ar.WriteObject(pins.GetAt(i));
    ar.WriteCount(static_cast<std::uint32_t>(values.size()));
    for (const CValue* value : values) ar.WriteObject(value);
    ar.WriteStringArray(textList1);
    ar.WriteStringArray(textList2);
    ar.WriteShort(static_cast<std::int16_t>(deviceType));
    ar.WriteShort(behaviorKind);
    ar.WriteShort(origin);
    ar.WriteString(title);
    ar.WriteString(libraryName);
    // An attached process model's name takes the place of modelname, and on reading it arrives in
    // modelname.
    ar.WriteString(processModel ? processModel->name : modelname);
    ar.WriteString(extraText);
    ar.WriteString(processModelType);
    ar.WriteString(category);
    ar.WriteString(description);
    ar.WriteString(keywords);
    ar.WriteString(manufacturer);
    ar.WriteLong(categoryID);
    ar.WriteLong(manufacturerID);
    ar.WriteShort(classCode);
    ar.WriteString(subcircuitText);
    // This last string exists for kind 0 alone. The reader makes the same test on the second
    // behaviorKind it reads, so both sides must keep the same condition.
    if (behaviorKind == 0) ar.WriteString(processModelName);
    return;
  }
  const int v = ar.ReadWord();
  // Published before the rest is read, so that RestoreFromFile can decide on the pin rebuild by
  // it.
  Context().fileVersionRead = v;
  behaviorKind = ar.ReadShort();
  CElementInList::Serialize(ar);
  pins.DeleteAll();
  try {
    if (v >= kTaggedPinsVersion) {
      const std::uint32_t count = ar.ReadDword();
      // Every object reference takes at least a word.
      if (count > ar.BytesLeft() / 2)
        throw ArchiveError(ArchiveError::Cause::EndOfFile, "model pin count", ar.Position());
      pins.SetSize(static_cast<int>(count));
      for (std::uint32_t i = 0; i < count; ++i) {
        const std::size_t at = ar.Position();
        platform::ArchiveObject* object = ar.ReadObject(&CBehPin::StaticClass());
        // An empty slot stays in place, so the pins after it keep their indexes.
        if (!object) continue;
        auto* pin = dynamic_cast<CBehPin*>(object);
        // A pin may have only one owner, so it must be a pin, appear for the first time and be
        // claimable. Otherwise a newly made object is discarded, while a reference to an earlier
        // object is merely given back, as that object is held elsewhere.
        if (!pin || !ar.LastObjectWasNew() || !ar.Claim(pin)) {
          if (ar.LastObjectWasNew())
            object->DiscardAfterFailedRead();
          else
            ar.ReturnReference(object);
          throw ArchiveError(ArchiveError::Cause::BadIndex, "model pin named twice", at);
        }
        // The id from the file is dropped; MatchPinIDs can set it from the database rows.
        pin->id = -1;
        PlaceOwnedPin(*this, pins, static_cast<int>(i), pin);
      }
    } else {
      // The least size is 19 bytes per pin, which lets ReadCount hold the count against what the
      // archive still contains.
      const std::uint32_t count = ar.ReadCount(kLeastLibraryPin);
      for (std::uint32_t i = 0; i < count; ++i) {
        auto* pin = new CBehPin;
        try {
          pin->Serialize(ar);
        } catch (...) {
          // Until it is added, the pin is in no list, so the outer handler's DeleteAll would miss
          // it; it is deleted here before the error goes on.
          delete pin;
          throw;
        }
        // A pin without a label in this form uses its name as the symbol pin.
        if (pin->symbolPin.empty()) pin->symbolPin = pin->name;
        pin->owner = this;
        pin->Retain();
        pin->SetListIndex(pins.Add(pin));
      }
    }

    ReadOwnedValues(ar, "value of another owner");
    textList1 = ar.ReadStringArray();
    textList2 = ar.ReadStringArray();
    deviceType = ar.ReadShort();
    behaviorKind = ar.ReadShort();
    origin = ar.ReadShort();
    title = ar.ReadString();
    libraryName = ar.ReadString();
    modelname = ar.ReadString();
    extraText = ar.ReadString();
    processModelType = ar.ReadString();
    category = ar.ReadString();
    description = ar.ReadString();
    keywords = ar.ReadString();
    manufacturer = ar.ReadString();
    categoryID = ar.ReadLong();
    manufacturerID = ar.ReadLong();
    classCode = ar.ReadShort();
    subcircuitText = ar.ReadString();
    if (behaviorKind == 0) processModelName = ar.ReadString();
  } catch (...) {
    // A failed read leaves no pins at all rather than part of a set. Other fields read by then
    // keep their new values, so the caller should not use the behaviour after the error.
    pins.DeleteAll();
    throw;
  }
}

}  // namespace skemora
