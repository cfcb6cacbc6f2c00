// A digital model in the parts database: its SimModels row, its [DigitalModelPins] rows and its
// [Model Properties] rows, and the default records of the device classes.
#include <algorithm>
#include <set>
#include <vector>

#include "common/DeviceParams.h"
#include "platform/Messages.h"
#include "platform/NumberText.h"
#include "platform/Text.h"
#include "common/PartsLookups.h"
#include "skemora/BehaviorStoreSupport.h"
#include "skemora/BehaviorsContext.h"
#include "skemora/CDigitalModel.h"
#include "skemora/PartsDatabase.h"
#include "skemora/PartsLookups.h"
#include "skemora/PartsRecordSets.h"
#include "skemora/TDevModel.h"
#include "skemora/TDynDevModel.h"
#include "skemora/TModelPin.h"

namespace skemora {

namespace db = platform::db;
using namespace behaviorstore;

namespace {

// Written to every row StoreDigitalDB stores and used by FindClassDefaultRecord to find digital
// rows, so the two must agree.
constexpr std::int16_t kDigitalInternalType = 54;
// Applies outside the library editor: a description of 130 characters is stored as its first 100.
constexpr std::size_t kDescriptionWidth = 100;
constexpr const char* kDigitalCategory = "Digital";

constexpr const char* kFirstAccessFailed =
    "Update failed in CDigitalModel::StoreDB.  Database may be read-only.";
constexpr const char* kModeStepFailed = "Update failed in CBehavior::StoreDB #1";
constexpr const char* kWriteFailed = "Update failed in CBehavior::StoreDB";
constexpr const char* kNotFoundByID = "Simulation Model Not Found, CDigitalModel::RestoreDB";
constexpr const char* kRestoreFailed = "exception in CDigitalModel::RestoreDB";

// Null for an empty slot or another kind of element, so loops over the slots can skip both with
// one test.
TModelPin* AsModelPin(CElementInList* e) { return e ? dynamic_cast<TModelPin*>(e) : nullptr; }

// Puts a text into the set's member and its column, so an empty text is stored as a text.
void PutText(CPartsRecordset& set, std::string& member, const char* column,
             const std::string& text) {
  member = text;
  set.SetFieldValue(column, db::Value(text));
}

}  // namespace

// --- Store -------------------------------------------------------------------------------

std::int16_t CDigitalModel::StoreDigitalDB(std::int16_t editMode) {
  // Returns 1 when everything is committed, 0 when the store is refused or fails in a later step,
  // and -1 when the first access fails. Callers must test for 1, as -1 also counts as true.
  CPartsDatabase& pdb = CPartsDatabase::Current();
  CSimModSet* set = pdb.GetSimModSet();
  // These three members change before the outcome is known; undo puts them back so that a failed
  // store does not leave the model naming a row or category that was rolled back.
  const std::int32_t savedID = dbID;
  const std::string savedCategory = category;
  const std::int32_t savedCategoryID = categoryID;
  const auto undo = [&] {
    storingOverRow = false;
    CloseSets(pdb);
    dbID = savedID;
    category = savedCategory;
    categoryID = savedCategoryID;
  };
  // The message a failure shows is that of the step it happened in.
  enum class Step { kFirstAccess, kMode, kWrite } step = Step::kFirstAccess;
  const bool libraryRules = Behaviors().libraryEditorRules;
  try {
    db::Database& database = RequireDatabase(set);
    // modelname wins over title when it is set. The trimmed title then is the key for finding the
    // row again and for the pin and property rows, so it must be final before anything is written.
    if (!modelname.empty()) title = modelname;
    title = std::string(platform::TrimRight(title));
    // A row without a name could never be found again.
    if (title.empty()) return 0;
    // Covers the category and library rows, the model's row, its pins and its properties. The
    // returns before Commit leave all of it uncommitted.
    db::Transaction transaction(database);
    // Only these three modes settle the category here; in other modes categoryID is stored as it
    // stands.
    const bool merge = editMode == kEditImportOverwrite || editMode == kEditImportKeep ||
                       editMode == kEditMergeAsk;
    if (merge && !libraryRules) {
      category = kDigitalCategory;
      ResolveCategoryID(*this);
    } else if (merge) {
      // The library editor merges under the model's own category and makes sure its library
      // is listed; both rows go with the store when it is refused or fails.
      ResolveCategoryID(*this);
      if (CDigitalLibrarySet* libraries = pdb.GetDigitalLibrarySet();
          libraries && !libraryName.empty() && !common::DigitalLibraryExists(*libraries, libraryName))
        common::GetOrAddDigitalLibraryID(*libraries, libraryName);
    }

    step = Step::kMode;
    // Leaves the set adding a row or editing an existing one, according to the edit mode. False is
    // a refusal, not a database error.
    if (!PlaceSimModelRow(*this, *set, editMode, true, libraryRules)) {
      undo();
      return 0;
    }

    step = Step::kWrite;
    // Must be read before Update, which ends the edit. StoreModelProperties uses it to tell an
    // overwritten model from a new one.
    storingOverRow = set->GetEditMode() == db::EditMode::Edit;
    PutText(*set, set->m_Name, "[Name]", title);
    PutText(*set, set->m_Description, "[Description]",
            libraryRules ? description : description.substr(0, kDescriptionWidth));
    PutText(*set, set->m_Keywords, "[Keywords]", "");
    set->m_Internal_Type = kDigitalInternalType;
    // Source and manufacturer are always stored as -1, whatever the model holds.
    set->m_SourceID = -1;
    set->m_CategoryID = categoryID;
    set->m_ManufacturerID = -1;
    set->m_digital_Class = static_cast<std::int16_t>(classID);
    // For a model with a library class, outside the library editor, this column is left untouched.
    if (libraryClass == 0 || libraryRules)
      PutText(*set, set->m_library_class, "[library class]", "");
    PutText(*set, set->m_EDIF_name, "[EDIF name]", edifName);
    PutText(*set, set->m_library_Name, "[library Name]", libraryName);
    set->Update();
    set->CloseIfOpen();
    // The database assigns the id, so the row is looked up again by its name to learn it.
    if (!SeekRecordByName(*set, "Name", title)) {
      platform::Alert(kSavedRowMissing);
      undo();
      return 0;
    }
    // Must precede StoreDigitalPins, which copies dbID into each pin as its parent.
    dbID = static_cast<std::int32_t>(set->m_id);
    set->CloseIfOpen();
    StoreDigitalPins();
    StoreModelProperties(title);
    storingOverRow = false;
    transaction.Commit();
  } catch (const db::DbError&) {
    storingOverRow = false;
    undo();
    // The library editor has one message for both later steps. A failure of the first access falls
    // through to the switch and gives -1 under either set of rules.
    if (libraryRules && step != Step::kFirstAccess) {
      platform::Alert(kLibraryDigitalStoreFailed);
      return 0;
    }
    switch (step) {
      case Step::kFirstAccess:
        platform::Alert(kFirstAccessFailed);
        return -1;
      case Step::kMode:
        platform::Alert(kModeStepFailed);
        return 0;
      case Step::kWrite:
        platform::Alert(kWriteFailed);
        return 0;
    }
  }
  // Reached only after the commit, so a failed store leaves the model marked as modified.
  modifiedMark = 0;
  return 1;
}

// Brings the pin rows into line with the list by matching names without regard to case. With rows
// A, B and Q and pins A, B and QN, the rows A and B are rewritten, Q is deleted and QN is added.
// Runs inside the transaction of StoreDigitalDB, which also handles its database errors.
void CDigitalModel::StoreDigitalPins() {
  CDigModelPinSet* set = CPartsDatabase::Current().GetDigModelPinSet();
  RequireDatabase(set);
  OpenWhere(*set, db::Condition::Eq("modelName", title));
  std::vector<TModelPin*> modelPins;
  for (CElementInList* e : pins.Slots())
    if (TModelPin* pin = AsModelPin(e)) {
      pin->parentID = dbID;
      // stored means "has its row in this pass". It must start at 0, or a pin stored earlier would
      // match no row and not be added either.
      pin->stored = 0;
      modelPins.push_back(pin);
    }
  const auto writeRow = [&](TModelPin& pin) {
    // Only a warning: the row is written all the same.
    if (pin.name.find(';') != std::string::npos)
      platform::Alert(FillIn(kPinNameSemicolon, pin.name));
    // The number written is the slot index, whatever number the pin had, so a restore can put the
    // pin back in its slot.
    pin.ordinal = pins.IndexOf(&pin);
    pin.WriteToRecord(title, *set);
    pin.stored = 1;
  };
  for (; !set->IsEOF(); set->MoveNext()) {
    const auto owner = std::find_if(modelPins.begin(), modelPins.end(), [&](TModelPin* pin) {
      // A pin takes one row at most. A second row of the same name goes to another pin of that
      // name still without a row, or is deleted.
      return !pin->stored && platform::IEquals(pin->name, set->m_PinName);
    });
    if (owner == modelPins.end()) {
      set->Delete();
      continue;
    }
    set->Edit();
    writeRow(**owner);
  }
  for (TModelPin* pin : modelPins)
    if (!pin->stored) {
      set->AddNew();
      writeRow(*pin);
    }
  // The library editor keeps a hole's number with a row of a plain pin.
  for (int at = 0; Behaviors().libraryEditorRules && at < pins.GetSize(); ++at)
    if (!pins.GetAt(at)) {
      // With slots 0 and 2 filled, this adds a row numbered 1. The pin is temporary and never
      // enters the list.
      TModelPin hole;
      hole.direction = 0;
      hole.ordinal = at;
      set->AddNew();
      hole.WriteToRecord(title, *set);
    }
  set->CloseIfOpen();
  // Each pin takes the id of its row, which a part's pin rows store to name it.
  OpenWhere(*set, db::Condition::Eq("modelName", title));
  // Matching by number works because writeRow has just given each pin its own slot index, while
  // names may repeat.
  for (; !set->IsEOF(); set->MoveNext())
    for (TModelPin* pin : modelPins)
      if (pin->ordinal == set->m_number) pin->id = static_cast<std::int32_t>(set->m_ID);
  set->CloseIfOpen();
}

// Replaces all property rows of the model: the old ones are deleted and the current values written
// anew. Outside the library editor a class without stored values still loses its old rows.
void CDigitalModel::StoreModelProperties(const std::string& name) {
  CModelPropSet* set = CPartsDatabase::Current().GetModelPropSet();
  RequireDatabase(set);
  const std::vector<StoredProperty> values = StoredProperties();
  const bool libraryRules = Behaviors().libraryEditorRules;
  // The rows of a class the library editor holds no values of are the schematic control's.
  if (values.empty() && libraryRules) return;
  std::set<std::string> hadRow;
  // The names must be gathered before the delete below, which removes the evidence of which rows
  // existed.
  if (libraryRules && storingOverRow) {
    OpenWhere(*set, db::Condition::Eq("ModelName", name));
    for (; !set->IsEOF(); set->MoveNext()) hadRow.insert(set->m_Name);
    set->CloseIfOpen();
  }
  DeleteWhere(*set, db::Condition::Eq("ModelName", name));
  if (values.empty()) return;
  OpenWhere(*set, db::Condition::Eq("ModelName", name));
  for (const StoredProperty& p : values) {
    // When the library editor overwrites a model, a value that had no row and still has its
    // new-value text gets none. A HoldTime of "0" without a row stays without one; once changed to
    // "5n" it gets a row. A newly added model gets rows for all its values.
    if (libraryRules && storingOverRow && !hadRow.contains(p.name) &&
        p.value->GetGivenText() == p.newText)
      continue;
    AddPropertyRow(name, *set, p.name, *p.value);
  }
  set->CloseIfOpen();
}

namespace {

void AddPropertyText(const std::string& name, CModelPropSet& set, const std::string& property,
                     const std::string& text) {
  set.AddNew();
  PutText(set, set.m_ModelName, "[ModelName]", name);
  PutText(set, set.m_Name, "[Name]", property);
  PutText(set, set.m_Value, "[Value]", text);
  set.Update();
}

}  // namespace

// Stores the text as it was given, not a number formatted from it.
void CDigitalModel::AddPropertyRow(const std::string& name, CModelPropSet& set,
                                   const std::string& property, const CValue& value) {
  AddPropertyText(name, set, property, value.GetGivenText());
}

// Stores the number in exponent form: 2000 becomes "2.000000e+03".
void CDigitalModel::AddPropertyRow(const std::string& name, CModelPropSet& set,
                                   const std::string& property, double number) {
  AddPropertyText(name, set, property, platform::FormatC("%e", number));
}

// Writes through the pointers StoredProperties returns, straight into this model. A value without
// a row keeps what it had, and rows of unknown names are ignored. Names must match exactly, case
// included.
void CDigitalModel::RestoreModelProperties(const std::string& name) {
  const std::vector<StoredProperty> values = StoredProperties();
  if (values.empty()) return;
  CModelPropSet* set = CPartsDatabase::Current().GetModelPropSet();
  RequireDatabase(set);
  OpenWhere(*set, db::Condition::Eq("ModelName", name));
  for (; !set->IsEOF(); set->MoveNext())
    for (const StoredProperty& p : values)
      if (set->m_Name == p.name) p.value->SetText(set->m_Value);
  set->CloseIfOpen();
}

// --- Restore -----------------------------------------------------------------------------

namespace {

// The fields a digital model takes from the SimModels row the set stands on.
void TakeDigitalRow(CDigitalModel& m, const CSimModSet& set) {
  m.classID = set.m_digital_Class;
  m.edifName = set.m_EDIF_name;
  m.title = set.m_Name;
  // Set along with title because StoreDigitalDB lets modelname replace title; a stale one would
  // rename the model at its next store.
  m.modelname = set.m_Name;
  m.dbID = static_cast<std::int32_t>(set.m_id);
  m.description = set.m_Description;
  m.manufacturerID = static_cast<std::int32_t>(set.m_ManufacturerID);
  m.categoryID = static_cast<std::int32_t>(set.m_CategoryID);
  m.libraryName = set.m_library_Name;
  // Qualified, so the base's member is set even where a derived class has one of the same name.
  m.CBehavior::modelClass = common::ModelClassOfDeviceType(set.m_Internal_Type);
}

// After the row: the catalogue names, the values, the pins; then the device-type setup.
void RestoreDigitalContents(CDigitalModel& m) {
  // Runs after TakeDigitalRow, since the ids and the title set there are the keys for everything
  // read here. The modified mark is cleared last, so a model just read does not count as changed.
  ManufacturerIDtoName(m.manufacturerID, m.manufacturer);
  CategoryIDtoName(m.categoryID, m.category);
  m.RestoreModelProperties(m.title);
  m.RestoreDigitalPins(m.title);
  m.MarkPinsDigital();
  m.SetDeviceType(m.deviceType);
  m.modifiedMark = 0;
}

}  // namespace

bool CDigitalModel::RestoreDB(const std::string& name, bool positioned) {
  CSimModSet* set = ConnectedSimModSet(kSimulationModelNotFound);
  if (!set) return false;
  try {
    if (!PositionOnModel(*set, name, positioned, kSimulationModelNotFound)) return false;
    TakeDigitalRow(*this, *set);
    RestoreDigitalContents(*this);
  } catch (const db::DbError&) {
    platform::Alert(kRestoreFailed);
  }
  // With positioned true the caller already has the set open on its row and remains the one to
  // close it.
  if (!positioned) set->CloseIfOpen();
  return true;
}

// Finds the row by id. The library editor's rules change only the messages; on a database error
// the result is false, though fields taken before it stay changed.
bool CDigitalModel::RestoreDB(std::int64_t id, bool positioned) {
  const bool libraryRules = Behaviors().libraryEditorRules;
  const char* notFound = libraryRules ? kLibraryModelNotFound : kNotFoundByID;
  CSimModSet* set = ConnectedSimModSet(notFound);
  if (!set) return false;
  try {
    if (!PositionOnModel(*set, id, positioned, notFound)) return false;
    TakeDigitalRow(*this, *set);
    RestoreDigitalContents(*this);
  } catch (const db::DbError&) {
    if (!positioned) set->CloseIfOpen();
    platform::Alert(libraryRules ? kLibraryDigitalRestoreFailed : kRestoreFailed);
    return false;
  }
  if (!positioned) set->CloseIfOpen();
  return true;
}

bool CDigitalModel::RestoreDBByName(const std::string& name, bool positioned) {
  CSimModSet* set = ConnectedSimModSet(kLibraryModelNotFound);
  if (!set) return false;
  std::int64_t id = -1;
  try {
    if (!PositionOnModel(*set, name, positioned, kLibraryModelNotFound)) return false;
    id = set->m_id;
  } catch (const db::DbError&) {
    set->CloseIfOpen();
    platform::Alert(kLibraryDigitalRestoreFailed);
    return false;
  }
  // The set already stands on the row, so true is passed to keep it from being sought again or
  // closed below; this method closes it afterwards.
  const bool restored = RestoreBehaviorDB(id, true);
  if (!positioned) set->CloseIfOpen();
  return restored;
}

// Works in two passes: each row is first read into the pin of its number or into a new pin, then
// all pins are renumbered and laid out by number. The model's own pins are matched by ordinal, not
// by slot.
void CDigitalModel::RestoreDigitalPins(const std::string& name) {
  CDigModelPinSet* set = CPartsDatabase::Current().GetDigModelPinSet();
  RequireDatabase(set);
  OpenWhere(*set, db::Condition::Eq("modelName", name));
  const auto pinOfNumber = [&](int number) -> TModelPin* {
    for (CElementInList* e : pins.Slots())
      if (TModelPin* pin = AsModelPin(e); pin && pin->ordinal == number) return pin;
    return nullptr;
  };
  const bool libraryRules = Behaviors().libraryEditorRules;
  const int lengthBefore = pins.GetSize();
  for (; !set->IsEOF(); set->MoveNext()) {
    const int number = set->m_number;
    if (TModelPin* pin = pinOfNumber(number)) {
      // ReadFromRecord overwrites the name too, so it is saved around the call: a pin the model
      // already has keeps its own name.
      const std::string ownName = pin->name;
      pin->ReadFromRecord(*set);
      pin->name = ownName;
      continue;
    }
    auto* pin = new TModelPin;
    pin->ReadFromRecord(*set);
    // The rows hold no active flag: a stored pin is one in use, as the class's own pins are.
    pin->active = 1;
    pin->owner = this;
    pin->SetDocument(GetDocument());
    pin->Retain();
    // The library editor appends the new pin; otherwise a free slot of its number takes it,
    // the list growing to it. The renumbering below finds a pin a number of its own.
    if (!libraryRules && number >= 0 && (number >= pins.GetSize() || !pins.GetAt(number))) {
      // Number 5 in a list of three grows it to six, with slots 3 and 4 left empty.
      if (number >= pins.GetSize()) pins.SetSize(number + 1);
      pins.SetAt(number, pin);
    } else {
      pins.Add(pin);
    }
  }
  set->CloseIfOpen();

  // Every pin to a number of its own, then to the slot of that number.
  std::vector<CBehPin*> order;
  // Keeps the pins reachable in slot order while the list is emptied and rebuilt.
  for (CElementInList* e : pins.Slots())
    if (e) order.push_back(static_cast<CBehPin*>(e));
  std::set<int> taken;
  int highest = -1;
  for (std::size_t at = 0; at < order.size(); ++at) {
    CBehPin* pin = order[at];
    // A pin without a number takes that of its slot.
    if (pin->ordinal < 0) pin->ordinal = pins.IndexOf(pin);
    // The first pin with a number keeps it; a later one gets the lowest number free so far.
    // Ordinals 0, 1, 1, 2 become 0, 1, 2, 3: the second 1 moves to 2, which then pushes the last
    // pin to 3.
    if (taken.count(pin->ordinal)) {
      int free = 0;
      while (taken.count(free)) ++free;
      pin->ordinal = free;
    }
    taken.insert(pin->ordinal);
    highest = std::max(highest, pin->ordinal);
  }
  // The library editor's list keeps its length: a pin numbered past its end goes, and the slot
  // it was appended to with it. Otherwise the list reaches the highest number.
  const int length = libraryRules ? pins.GetSize() : highest + 1;
  // RemoveAll and not DeleteAll: the pins in order must live on, as they go back into the list
  // below.
  pins.RemoveAll();
  pins.SetSize(length);
  for (CBehPin* pin : order) {
    if (pin->ordinal >= length) {
      // The pin has no slot to go to, so the list's hold on it is given up here.
      pin->Release();
      continue;
    }
    pins.SetAt(pin->ordinal, pin);
    pin->SetListIndex(pin->ordinal);
  }
  // Drops empty slots at the end, but not below the length before the rows were read. In the
  // library editor, a list of four with a hole at 2 appends row 2 at slot 4, the pin then moves to
  // 2, and the list shrinks from five back to four.
  int used = length;
  while (used > lengthBefore && !pins.GetAt(used - 1)) --used;
  pins.SetSize(used);
  InvalidatePins();
}

// --- Stored values of the classes --------------------------------------------------------

std::vector<CDigitalModel::StoredProperty> TDevModel::StoredProperties() {
  // The names are the keys of the property rows, so changing one cuts stored models off from their
  // value. The pointers lead into this object and are valid only as long as it is.
  return {{"CPD", &CPD}, {"IIH", &Iih},         {"IIL", &Iil},    {"IOH", &Ioh},
          {"IOL", &Iol}, {"StaticI", &staticI}, {"CapIn", &CapIn}};
}

std::vector<CDigitalModel::StoredProperty> TDynDevModel::StoredProperties() {
  std::vector<StoredProperty> values = TDevModel::StoredProperties();
  // The third entry is the new-value text that StoreModelProperties compares with before it skips
  // a row.
  values.push_back({"HoldTime", &holdTime, "0"});
  values.push_back({"MaxFreq", &maxFrequency, "0"});
  values.push_back({"PulseWidthD2", &pulseWidth, "0"});
  values.push_back({"SetupTime", &setupTime, "0"});
  return values;
}

// --- Class defaults ----------------------------------------------------------------------

std::string TDevModel::FindClassDefaultRecord(std::int32_t classID) {
  // Gives the name of the first digital row of the class, or an empty text when there is no
  // connection, no set or no such row.
  CPartsDatabase& pdb = CPartsDatabase::Current();
  CSimModSet* set = pdb.GetSimModSet();
  if (!pdb.IsConnected() || !set) return {};
  OpenWhere(*set, db::Condition::Eq("[Internal Type]", kDigitalInternalType) &&
                      db::Condition::Eq("[digital Class]", classID));
  std::string name = set->IsEOF() ? std::string() : set->m_Name;
  set->CloseIfOpen();
  return name;
}

// Lays the pins of the class's default record over the model's own. Without replacement, pins are
// matched by number and keep their names; with it, all are made anew from the rows.
void TDevModel::RestoreClassPins(bool replacePins) {
  const std::string name = FindClassDefaultRecord(classID);
  if (name.empty()) return;
  if (replacePins) {
    CDigModelPinSet* set = CPartsDatabase::Current().GetDigModelPinSet();
    OpenWhere(*set, db::Condition::Eq("modelName", name));
    const bool any = !set->IsEOF();
    set->CloseIfOpen();
    // The old pins go only once the record is known to have pin rows; otherwise the model would be
    // left with none.
    if (any) pins.DeleteAll();
  }
  RestoreDigitalPins(name);
  // Pins made from the rows are digital, as the class's own are.
  MarkPinsDigital();
}

// Without a default record the values stay as they are.
void TDevModel::RestoreClassParameters() {
  const std::string name = FindClassDefaultRecord(classID);
  if (!name.empty()) RestoreModelProperties(name);
}

}  // namespace skemora
