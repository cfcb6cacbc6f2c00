// The library editor's slots of the primitive family and the subcircuit model, and the base
// operations over their pins and rows that it names.
#include <memory>
#include <string>
#include <vector>

#include "common/DeviceParams.h"
#include "platform/Messages.h"
#include "platform/Text.h"
#include "skemora/BehaviorStoreSupport.h"
#include "skemora/BehaviorsContext.h"
#include "skemora/CPrimitiveBehavior.h"
#include "skemora/CPrimitiveModel.h"
#include "skemora/FillIn.h"
#include "skemora/PartsDatabase.h"

namespace skemora {

namespace db = platform::db;

namespace {

constexpr int kSubcircuitModelType = 35;
constexpr int kDigitalSubcircuitModelType = 55;

// Grows the list by one, where PlaceOwnedPin fills a slot that is already there; the index comes
// from Add.
void AppendOwnedPin(CBehavior& owner, CBehPin* pin) {
  pin->owner = &owner;
  pin->Retain();
  pin->SetListIndex(owner.pins.Add(pin));
}

}  // namespace

// The two subcircuit types answer with their text. Others give title and active pins: title "Q1"
// with pins C and B gives "Q1 C B ", the closing space coming from GetActivePinNamesText.
std::string CBehavior::GetNameAndPins() const {
  if (deviceType == kSubcircuitModelType || deviceType == kDigitalSubcircuitModelType)
    return GetSubcktText();
  return title + " " + GetActivePinNamesText();
}

// Removes the database rows of the given model, which need not be this one; the pins in memory
// stay as they are.
void CBehavior::DeletePins(std::int64_t modelID) {
  CPins* set = CPartsDatabase::Current().GetPinsSet();
  behaviorstore::RequireDatabase(set);
  behaviorstore::DeleteWhere(*set, db::Condition::Eq("parentID", modelID));
}

// Looks the model up by title. The result is -1 with an alert both when no row has that title and
// when there is no database. The separate found mark keeps a row that itself stores -1 from
// raising the alert.
std::int64_t CBehavior::GetGutsID() const {
  CSimModSet* set = CPartsDatabase::Current().GetSimModSet();
  std::int64_t guts = -1;
  bool found = false;
  if (set && set->GetDatabase()) {
    behaviorstore::OpenWhere(*set, db::Condition::Eq("Name", title));
    found = !set->IsEOF();
    if (found) guts = set->m_gutsID;
    set->CloseIfOpen();
  }
  if (!found) platform::Alert("Simulation Model Not Found, in GetGutsID");
  return guts;
}

bool CBehavior::HasADModelMap() const {
  CADmodelMapSet* set = CPartsDatabase::Current().GetADmodelMapSet();
  if (!set || !set->GetDatabase()) return false;
  behaviorstore::OpenWhere(*set,
                           db::Condition::Eq("Analog ID", static_cast<std::int64_t>(dbID)));
  return !set->IsEOF();
}

// The copy's class comes from Clone here, not from classCode as in the base; CopyLibraryData then
// does the same work for both.
CBehavior* CPrimitiveBehavior::CloneForLibrary() const {
  auto* copy = static_cast<CBehavior*>(Clone());
  copy->CopyLibraryData(*this);
  return copy;
}

// Starts over from the device's terminals. Unlike RebuildModelPins it carries over no ids, labels
// or active marks, and without a device record the list ends up empty.
void CPrimitiveBehavior::ResetPinsFromDevice() {
  pins.DeleteAll();
  for (CBehPin* pin : BuildPinsFromDevice()) AppendOwnedPin(*this, pin);
}

// Searches by modelname and, on a match, takes both the id and the name as the database spells it.
// Without a match both fields keep their values and the result is 0.
int CPrimitiveBehavior::FindProcessModelByName() {
  CSpiceModSet* set = CPartsDatabase::Current().GetSpiceModSet();
  if (!set || !set->GetDatabase()) return 0;
  set->CloseIfOpen();
  const bool found = SeekRecordByName(*set, "modelName", modelname);
  if (found) {
    processModelID = static_cast<std::int32_t>(set->m_id);
    processModelName = set->m_modelName;
  }
  set->CloseIfOpen();
  return found ? 1 : 0;
}

// An attached model's name goes before the stored processModelName. A match writes the same id to
// both fields of the behaviour and to the attached model, so the three agree; no match changes
// nothing.
void CPrimitiveBehavior::ResolveStoredIDs() {
  const std::string name = processModel ? processModel->name : processModelName;
  CSpiceModSet* set = CPartsDatabase::Current().GetSpiceModSet();
  if (name.empty() || !set || !set->GetDatabase()) return;
  set->CloseIfOpen();
  if (SeekRecordByName(*set, "modelName", name)) {
    processModelID = static_cast<std::int32_t>(set->m_id);
    processModelDbID = processModelID;
    if (processModel) processModel->databaseID = processModelID;
  }
  set->CloseIfOpen();
}

// tableIndex counts all rows of the device's parameter table, while values holds slots for the
// settable rows only, so the index has to be converted. A row that is not settable, an index out
// of range or an empty slot gives an alert and false, and nothing is assigned.
bool CPrimitiveBehavior::SetParamByTableIndex(int tableIndex, const CValue& value) {
  const common::ParamTable table = deviceRecord ? deviceRecord->params : common::ParamTable{};
  CValue* slot = nullptr;
  if (tableIndex >= 0 && tableIndex < static_cast<int>(table.size()) &&
      table[static_cast<std::size_t>(tableIndex)].IsSettable()) {
    int position = 0;
    // With rows settable, not settable, settable, index 2 has one settable row before it and so
    // lands on values[1].
    for (int i = 0; i < tableIndex; ++i)
      if (table[static_cast<std::size_t>(i)].IsSettable()) ++position;
    if (position < static_cast<int>(values.size())) slot = values[static_cast<std::size_t>(position)];
  }
  if (!slot) {
    platform::Alert(behaviors_detail::FillIn("Bad parameter Index %s for model %s",
                                             {std::to_string(tableIndex), title}));
    return false;
  }
  slot->Assign(value);
  return true;
}

bool CPrimitiveBehavior::RestoreFromFile(const std::string& path) {
  const BehaviorsContext& context = Behaviors();
  if (!context.readModelFile) return false;
  context.readModelFile(*this, path);
  const std::size_t period = processModelName.find('.');
  // "abc.def" becomes "abc". A name that starts with the period is left whole, since cutting it
  // would leave nothing to load by.
  if (period != std::string::npos && period > 0) processModelName.resize(period);
  BindDevice();
  SetProcessModelFlags();
  // The file's values are set aside as copies because values is about to be emptied and laid out
  // again for the bound device.
  std::vector<std::unique_ptr<CValue>> saved;
  for (CValue* value : values)
    if (value) saved.push_back(std::make_unique<CValue>(*value));
  for (CValue* value : values) delete value;
  values.clear();
  InitParameters();
  // Each saved value goes to the slot of its own parameter index, not its old position. This needs
  // the device bound and InitParameters run, as the slots and the table come from them; parameters
  // absent from the file keep their initial values.
  for (const auto& value : saved) SetParamByTableIndex(value->GetParamIndex(), *value);
  // Clearing first means that an empty name or a context without a loader ends with no model, not
  // with an earlier one.
  SetProcessModel(nullptr);
  if (!processModelName.empty() && context.loadProcessModel)
    SetProcessModel(context.loadProcessModel(processModelType, processModelName));
  return true;
}

CBehavior* CMacroBehavior::CloneForLibrary() const {
  auto* copy = new CMacroBehavior(*this);
  copy->CopyLibraryData(*this);
  // Set after CopyLibraryData, which would otherwise bring back the source's kind.
  copy->behaviorKind = 2;
  return copy;
}

// Finds the subcircuit text by model name, then restores the model that the text row names as its
// parent. Returns false when there is no database, no such row, or the parent cannot be restored.
bool CMacroBehavior::RestoreBySubcktName(const std::string& subcktName) {
  CSubTextSet* texts = CPartsDatabase::Current().GetSubTextSet();
  if (!texts || !texts->GetDatabase()) return false;
  behaviorstore::OpenWhere(*texts, db::Condition::Eq("modelName", subcktName));
  if (texts->IsEOF()) {
    texts->CloseIfOpen();
    return false;
  }
  // The row is copied out before the set is closed, since its fields are needed after RestoreDB.
  const std::int64_t parentID = texts->m_parentID;
  const std::int32_t gutsID = static_cast<std::int32_t>(texts->m_id);
  const std::string subcircuit = texts->m_modelText;
  texts->CloseIfOpen();
  if (!CBehavior::RestoreDB(parentID, false)) return false;
  // These follow RestoreDB so that they stand over whatever it loaded. primRecordID is the text
  // row's own id, not the parent's.
  primRecordID = gutsID;
  text = subcircuit;
  modelClass = kBehaviorMacroModel;
  behaviorKind = 2;
  classCode = 2;
  return true;
}

void CMacroBehavior::SetDefaultName() { title = "SUBCKT" + std::to_string(GetListIndex()); }

// Replaces the pins with those of the text, keeping symbol pin, id, class and direction where an
// old pin corresponds. Names are compared first, ignoring case; only if that fails is the new name
// held against the old pins' numbers, so a pin now called "2" can follow old number 2.
void CMacroBehavior::RebuildPinsFromText() {
  // An installed reader is handed the behaviour itself, so the text is kept here and put back at
  // the end whatever the reader did to it.
  const std::string kept = text;
  const auto& reader = Behaviors().subcktPinReader;
  std::vector<CBehPin*> fresh = reader ? reader(*this, text) : ReadSubcktPins(text);
  for (CBehPin* pin : fresh) {
    const CBehPin* old = nullptr;
    for (CElementInList* e : pins.Slots()) {
      auto* p = static_cast<CBehPin*>(e);
      if (p && platform::IEquals(p->name, pin->name)) {
        old = p;
        break;
      }
    }
    if (!old)
      for (CElementInList* e : pins.Slots()) {
        auto* p = static_cast<CBehPin*>(e);
        if (p && platform::IEquals(std::to_string(p->num), pin->name)) {
          old = p;
          break;
        }
      }
    if (!old) continue;
    pin->symbolPin = old->symbolPin;
    pin->id = old->id;
    pin->pinClass = old->pinClass;
    pin->direction = old->direction;
  }
  // The old pins are freed only after the loop, which still reads from them through old.
  pins.DeleteAll();
  for (CBehPin* pin : fresh) AppendOwnedPin(*this, pin);
  text = kept;
}

}  // namespace skemora
