// The PLD model's archive record, EDIF properties, circuit text properties and parts database
// rows.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "platform/Archive.h"
#include "platform/Messages.h"
#include "platform/Text.h"
#include "skemora/BehaviorStoreSupport.h"
#include "skemora/ClassRegistry.h"
#include "skemora/DigitalContentsRow.h"
#include "skemora/LegacyRecordFailure.h"
#include "skemora/ModelContext.h"
#include "skemora/PartsDatabase.h"
#include "skemora/PartsRecordSets.h"
#include "skemora/SexprTokens.h"
#include "skemora/TModelPin.h"
#include "skemora/TPLDmodel.h"
#include "skemora/TPinName.h"

namespace skemora {

namespace db = platform::db;
using namespace behaviorstore;

namespace {

// A list of class-tagged objects: the count, then each object.
template <class T>
void WriteObjects(platform::Archive& ar, const std::vector<const T*>& objects) {
  ar.WriteCount(static_cast<std::uint32_t>(objects.size()));
  for (const T* object : objects) ar.WriteObject(object);
}

// The objects are held by unique_ptr while reading, so an exception halfway frees those already
// read.
template <class T>
std::vector<std::unique_ptr<T>> ReadObjects(platform::Archive& ar) {
  const std::uint32_t count = ar.ReadCount(2);
  std::vector<std::unique_ptr<T>> read;
  for (std::uint32_t i = 0; i < count; ++i) {
    T* object = ReadObjectOf<T>(ar);
    // An archive can refer back to an object it has already given. Accepting such an entry would
    // make two unique_ptrs own one object and delete it twice.
    if (!object || !ar.LastObjectWasNew())
      throw platform::ArchiveError(platform::ArchiveError::Cause::BadClass,
                                   "a PLD list entry that is not a new object", ar.Position());
    read.emplace_back(object);
  }
  return read;
}

// Keeps the list's order and leaves out null slots and other classes. The pointers are borrowed,
// so the list must outlive the result.
template <class T>
std::vector<const T*> Listed(const CMyObArray& list) {
  std::vector<const T*> out;
  for (CElementInList* element : list.Slots())
    if (const auto* typed = dynamic_cast<const T*>(element)) out.push_back(typed);
  return out;
}

// The signal names: the equations' factors hold the same names, read before them.
void ReadSignalNames(platform::Archive& ar, CMyObArray& list) {
  const std::uint32_t count = ar.ReadCount(2);
  for (std::uint32_t i = 0; i < count; ++i) {
    TPinName* name = ReadObjectOf<TPinName>(ar);
    if (!name)
      throw platform::ArchiveError(platform::ArchiveError::Cause::BadClass,
                                   "a PLD signal name that is null", ar.Position());
    // A name that was met before is accepted here, unlike in ReadObjects, because a factor may
    // hold the same object. That is why the list takes a counted reference and not sole ownership.
    name->Retain();
    name->SetListIndex(list.Add(name));
  }
}

}  // namespace

// After the base record comes one of two layouts: the short library form or the full circuit form.
// Neither carries field names, so the reads must follow the writes in order and width.
void TPLDmodel::Serialize(platform::Archive& ar) {
  TDevModel::Serialize(ar);
  if (Context().libraryForms) {
    // The library editor's model file: the text, its format and the path name.
    GuardLegacyRecord(ar, kDigitalModelRecordMessage, [&] {
      if (ar.IsStoring()) {
        ar.WriteString(text);
        ar.WriteShort(static_cast<std::int16_t>(pldType));
        ar.WriteString(pathName);
        return;
      }
      // The members are assigned only after the third read has succeeded, so a record cut short
      // leaves text, format and path as they were.
      std::string source = ar.ReadString();
      const std::int16_t type = ar.ReadShort();
      pathName = ar.ReadString();
      text = std::move(source);
      pldType = type;
    });
    return;
  }
  if (ar.IsStoring()) {
    ar.WriteLong(hasClockPin);
    ar.WriteLong(clockPinIndex);
    WriteObjects(ar, Listed<TFFpla>(macrocells));
    std::vector<const TEquationNode*> nodes;
    for (const auto& equation : equations) nodes.push_back(equation.get());
    WriteObjects(ar, nodes);
    WriteObjects(ar, Listed<TPinName>(signalNames));
    table.Serialize(ar);
    ar.WriteString(dataFilePath);
    // The format and the text are written only from kPldTextVersion on. The reader makes the same
    // test on the version read and otherwise keeps the values the model already has.
    if (Context().fileVersionWritten >= kPldTextVersion) {
      ar.WriteShort(static_cast<std::int16_t>(pldType));
      ar.WriteString(text);
    }
    return;
  }
  // The whole record is read into locals before ClearCompiled runs. An exception in any of these
  // reads therefore leaves the compiled parts of the model untouched.
  GuardLegacyRecord(ar, kDigitalModelRecordMessage, [&] {
    const std::int32_t clock = ar.ReadLong();
    const std::int32_t clockIndex = ar.ReadLong();
    auto cells = ReadObjects<TFFpla>(ar);
    auto nodes = ReadObjects<TEquationNode>(ar);
    CMyObArray names;
    ReadSignalNames(ar, names);
    TPLATable readTable;
    readTable.Serialize(ar);
    std::string path = ar.ReadString();
    std::int32_t type = pldType;
    std::string source = text;
    if (Context().fileVersionRead >= kPldTextVersion) {
      type = ar.ReadShort();
      source = ar.ReadString();
    }
    ClearCompiled();
    hasClockPin = clock;
    clockPinIndex = clockIndex;
    // release ends the unique_ptr's ownership, and AddMacrocell takes the reference and sets the
    // owner.
    for (auto& cell : cells) AddMacrocell(cell.release());
    for (auto& node : nodes) equations.push_back(std::move(node));
    signalNames.DeleteAll();
    // Each name gets a reference for signalNames before DeleteAll gives up the one held by the
    // temporary list. In the other order a name that no factor shares could be freed too early.
    for (CElementInList* element : names.Slots()) {
      if (!element) continue;
      element->Retain();
      element->SetListIndex(signalNames.Add(element));
    }
    names.DeleteAll();
    table = readTable;
    dataFilePath = std::move(path);
    pldType = type;
    text = std::move(source);
    InvalidatePins();
    // The feedback marks are not in the record, so they are worked out again from the equations
    // just read.
    FindFedBackPins();
  });
}

std::string TPLDmodel::GetEdifProperties() const {
  const std::string& end = Context().netlistLineTerminator;
  std::string out = TDevModel::GetEdifProperties();
  out += "(property PLDtype " + std::to_string(pldType) + ")" + end;
  // The text goes out unquoted inside a parenthesised property, where a stray parenthesis would
  // end the property early or leave it open. A text such as "Y = (A" is therefore left out, while
  // PLDtype is still written.
  if (ParenthesesBalanced(text)) out += "(property Text" + end + text + ")" + end;
  return out;
}

// The text is quoted here, so unlike in GetEdifProperties its parentheses need not balance.
std::string TPLDmodel::ExtraPropertyText() const {
  return "(prop PLDtype " + std::to_string(pldType) + ")(prop Text " + common::QuoteString(text) +
         ")";
}

bool TPLDmodel::StoreDB(std::int16_t editMode) {
  return StoreWithContentsRow(*this, editMode, pathName, text, contentsRowID,
                              {kPldUpdateFailed, kPldStoreFailed});
}

void TPLDmodel::StoreModelProperties(const std::string& name) {
  CModelPropSet* set = CPartsDatabase::Current().GetModelPropSet();
  RequireDatabase(set);
  // All property rows under name are removed first, so storing again does not pile up duplicates.
  // The new row is filed under title, which need not equal name.
  DeleteWhere(*set, db::Condition::Eq("ModelName", name));
  OpenWhere(*set, db::Condition::Eq("ModelName", name));
  char value[32];
  std::snprintf(value, sizeof value, "%e", static_cast<double>(pldType));
  set->AddNew();
  set->m_ModelName = title;
  set->m_Name = kPldFormatProperty;
  set->m_Value = value;
  set->SetFieldValue("[ModelName]", db::Value(title));
  set->SetFieldValue("[Name]", db::Value(std::string(kPldFormatProperty)));
  set->SetFieldValue("[Value]", db::Value(std::string(value)));
  set->Update();
  set->CloseIfOpen();
}

// Without a format row pldType keeps its value; with several, the last one read counts.
void TPLDmodel::RestoreModelProperties(const std::string& name) {
  CModelPropSet* set = CPartsDatabase::Current().GetModelPropSet();
  RequireDatabase(set);
  OpenWhere(*set, db::Condition::Eq("ModelName", name));
  for (; !set->IsEOF(); set->MoveNext())
    if (set->m_Name == kPldFormatProperty)
      pldType = static_cast<std::int32_t>(std::strtol(set->m_Value.c_str(), nullptr, 10));
  set->CloseIfOpen();
}

// The text must be in place before Recompile, and the base restore must come before it too,
// because the restored pins are what the index fields are saved from.
bool TPLDmodel::RestoreDB(std::int64_t id, bool positioned) {
  try {
    CBehavior::modelClass = kBehaviorDigital;
    std::string path, contents;
    if (RestoreContentsRow(id, contentsRowID, path, contents)) {
      dbID = static_cast<std::int32_t>(id);
      pathName = path;
      text = contents;
    }
    CDigitalModel::RestoreDB(id, positioned);
    // A programmable model is of its own class, whatever its row says.
    classID = kPldClassID;
    // The restored pins' index fields go to the compiled pins of their names.
    struct Kept {
      std::string name;
      std::int32_t ordinal, num, id;
    };
    std::vector<Kept> kept;
    for (TModelPin* pin : LogicPins())
      if (pin) kept.push_back({pin->name, pin->ordinal, pin->num, pin->id});
    Recompile();
    for (TModelPin* pin : LogicPins()) {
      if (!pin) continue;
      // Compiled names come from an upper-case copy of the text, so a restored pin "y1" has to
      // match "Y1". The first match wins. If the text did not compile, the restored pins are still
      // there and simply get their own values back.
      for (const Kept& k : kept)
        if (platform::IEquals(k.name, pin->name)) {
          pin->ordinal = k.ordinal;
          pin->num = k.num;
          pin->id = k.id;
          break;
        }
    }
  } catch (...) {
    platform::Alert(kPldRestoreFailed);
  }
  return true;
}

}  // namespace skemora
