// A part definition written to the parts database: its Parts row by edit mode and its
// [partPins], [DevicePartMap] and [AD Model Map] rows, in one transaction.
#include "kettrin/PartStore.h"

#include <vector>

#include "common/NameIndex.h"
#include "common/PartsRecordSets.h"
#include "kettrin/CategoryTrees.h"
#include "kettrin/KettrinContext.h"
#include "common/PartsLookups.h"
#include "kettrin/NameLookups.h"
#include "kettrin/PartDefinition.h"
#include "kettrin/SharedRoutines.h"
#include "platform/Database.h"
#include "platform/DbCondition.h"
#include "platform/Messages.h"
#include "platform/NumberText.h"
#include "platform/Text.h"
#include "skemora/CBehPin.h"
#include "skemora/CBehavior.h"
#include "skemora/CDigitalModel.h"
#include "skemora/CMiniPartPin.h"
#include "skemora/CPackage.h"
#include "skemora/CPartTemplate.h"
#include "skemora/CPin.h"
#include "skemora/CSymbolTemplate.h"
#include "skemora/PartsDatabase.h"

namespace kettrin {

namespace db = platform::db;
using skemora::CBehavior;
using skemora::CBehPin;
using skemora::CPartPin;
using skemora::CPartTemplate;

namespace {

// A refusal after the store's transaction began: rolled back, its message already given.
struct PartStoreRefused {};

common::CPartsRecordSets& StoreSets() { return KettrinContext::Get().Sets(); }

// Throws instead of returning null, so a transaction is begun only on an open database.
db::Database& OpenDatabaseOfSet(common::CRecordSetBase& set) {
  db::Database* database = set.GetDatabase();
  if (!database || !database->IsOpen())
    throw db::DbError(db::errc::kNotOpen, "The database is not open.");
  return *database;
}

// Closing first makes the new filter take effect, and clearing the sort drops what an earlier user
// of the shared set left there. Any position the set had is lost.
void SelectRows(common::CRecordSetBase& set, db::Condition where) {
  set.CloseIfOpen();
  set.m_filter = std::move(where);
  set.m_sort.clear();
  set.Open();
}

std::string WithPartName(const char* format, const std::string& name) {
  return platform::FormatC(format, name.c_str());
}

// The first n characters of a UTF-8 text (a character is never split).
std::string CutText(const std::string& text, std::size_t n) {
  // Bytes of the form 10xxxxxx continue a character and are not counted. For "aéb" and n = 2, the
  // bytes of a and é bring the count to 2, and the start of b ends the text after three bytes,
  // giving "aé". A text of n characters or fewer comes back whole.
  std::size_t count = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;
    if (count++ == n) return text.substr(0, i);
  }
  return text;
}

std::string TrimmedName(const std::string& text) { return std::string(platform::Trim(text)); }

// The id of the Parts row of the name (compared as the database compares text), or -1.
std::int64_t FindPartRow(common::CParts& set, const std::string& name) {
  // The set is closed again on return, so a row wanted for editing must be selected afresh
  // afterwards.
  SelectRows(set, db::Condition::Eq("[Device Name]", name));
  const std::int64_t id = set.IsEOF() ? -1 : set.m_id;
  set.CloseIfOpen();
  return id;
}

// Leaves the set open in edit state; FillPartRow's Update writes the row. The row is checked again
// because it was looked up in an earlier selection.
void EditPartRow(common::CParts& set, std::int64_t id) {
  SelectRows(set, db::Condition::Eq("[id]", id));
  if (set.IsEOF()) throw db::DbError(db::errc::kInvalidOperation, "The part row to edit is gone.");
  set.Edit();
}

void AddPartRow(common::CParts& set) {
  // The filter is meant to match no row, so the set opens empty, ready for AddNew, without loading
  // existing parts.
  SelectRows(set, db::Condition::Eq("[id]", std::int64_t{-1}));
  set.AddNew();
}

// Positions the set for writing by the mode; throws PartStoreRefused after the message.
void ChooseRow(CPartTemplate& part, common::CParts& set, int& mode, std::int64_t nameRowID) {
  KettrinContext& app = KettrinContext::Get();
  const bool nameFound = nameRowID >= 0;
  switch (mode) {
    case kPartEditNew:
      // A new part may not take a name that is already stored.
      if (nameFound) {
        platform::Alert(WithPartName(kPartRequestedNameExistsFormat, part.deviceName));
        throw PartStoreRefused{};
      }
      AddPartRow(set);
      return;
    case kPartEditExisting: {
      // The id decides which row is edited here, not the name. The stored name is copied while the
      // set is still open, to tell a rename from a plain edit.
      std::string stored;
      if (part.partID >= 0) {
        SelectRows(set, db::Condition::Eq("[id]", std::int64_t{part.partID}));
        if (!set.IsEOF()) stored = std::string(platform::TrimRight(set.m_Device_Name));
      }
      // The order of the tests matters: with a negative id nothing was selected, and the set is
      // not asked for its end.
      if (part.partID < 0 || set.IsEOF()) {
        set.CloseIfOpen();
        platform::Alert(kPartNotFoundForEdit);
        throw PartStoreRefused{};
      }
      set.CloseIfOpen();
      // A change of case alone is no rename, so "lm324" edited to "LM324" asks nothing. A real
      // rename is refused when another row holds the new name and otherwise needs the user's
      // consent; declining ends the store without a further message.
      if (!platform::IEquals(stored, part.deviceName)) {
        if (nameFound && nameRowID != part.partID) {
          platform::Alert(kPartNewNameExists);
          throw PartStoreRefused{};
        }
        if (!platform::Confirm(kPartNameChanged)) throw PartStoreRefused{};
      }
      EditPartRow(set, part.partID);
      return;
    }
    case kPartUpdateOrAdd:
      // The row of the name, whatever ID the part carried before: a part of another row's
      // ID never overwrites that row.
      if (nameFound)
        EditPartRow(set, nameRowID);
      else
        AddPartRow(set);
      return;
    case kPartMergeReplace:
    case kPartMergeKeep:
    case kPartMergeAsk: {
      // Only a name already present is a conflict; a part with a new name is added and not
      // mentioned in the report.
      if (!nameFound) {
        AddPartRow(set);
        return;
      }
      std::vector<std::string>& report = app.MergeReport();
      // Replace and keep are settled by the mode itself; only the ask mode consults
      // ResolveMergeConflict.
      bool replace = mode == kPartMergeReplace;
      if (mode == kPartMergeAsk) replace = ResolveMergeConflict("Part", part.deviceName, mode);
      if (!replace) {
        report.push_back(WithPartName(kPartConflictKeptFormat, part.deviceName));
        // Keeping the stored part also goes through the refusal, so StoreDB returns false for it
        // although nothing went wrong. The line in the merge report tells the two apart.
        throw PartStoreRefused{};
      }
      report.push_back(WithPartName(kPartConflictModifiedFormat, part.deviceName));
      EditPartRow(set, nameRowID);
      return;
    }
    default:
      platform::Alert(kPartBadEditMode);
      throw PartStoreRefused{};
  }
}

// The record's fields in their order; the part keeps what was cut, trimmed and looked up.
void FillPartRow(CPartTemplate& part, common::CParts& set) {
  set.m_IsNotDevice = part.isDevice == 0;
  set.m_eagleCat = part.eagleCategory;
  set.m_NameIndex = part.nameIndex;
  set.m_Device_Name = part.deviceName;
  set.m_Sch_Name = part.refRoot;
  // The shortened text goes back into the part as well, so that the part and its row agree after
  // the store.
  part.description = CutText(part.description, kPartTextLength);
  set.m_Description = part.description;
  part.keywords = CutText(part.keywords, kPartTextLength);
  set.m_Keywords = part.keywords;
  // An attached package decides the name; without one the part's own packageName is stored.
  if (const auto* package = dynamic_cast<const skemora::CPackage*>(part.GetPackage()))
    part.packageName = package->GetName();
  part.packageName = TrimmedName(part.packageName);
  part.value = TrimmedName(part.value);
  set.m_Package = part.packageName;
  part.familyName = TrimmedName(part.familyName);
  set.m_Family_Name = part.familyName;
  set.m_PartsPerPkg = part.partsPerPackage;
  CBehavior* model = part.GetBehavior();
  // A model not yet tied to a row is looked up by name. Without a model object the id the part
  // carries is written, so a part whose model was never loaded keeps its link. The symbol below is
  // treated the same way.
  if (model && model->dbID < 0) model->dbID = static_cast<std::int32_t>(SimModelNameToID(model->GetName()));
  set.m_modelID = model ? model->dbID : part.modelID;
  skemora::CSymbolTemplate* symbol = part.GetSymbol();
  if (symbol && symbol->symbolID < 0)
    symbol->symbolID = static_cast<int>(SymbolNameToID(symbol->GetName()));
  set.m_SymbolID = symbol ? symbol->symbolID : part.symbolID;
  set.m_Value = part.value;
  // Looked up only when the part has no id; in the merge modes StoreDB has already tried.
  if (part.categoryID < 0) part.categoryID = CategoryPathToID(part.category);
  set.m_CategoryID = part.categoryID;
  set.m_ManufacturerID = part.manufacturerID;
  if (model && part.GetAltBehavior()) {
    CBehavior* counterpart = part.GetAltBehavior();
    // Both models need their ids before StoreADPinMap, which writes them into each row of the map.
    if (counterpart->dbID < 0)
      counterpart->dbID = static_cast<std::int32_t>(SimModelNameToID(counterpart->GetName()));
    part.modelName = model->GetName();
    part.modelID = model->dbID;
    StoreADPinMap(part);
  }
  if (part.status.empty()) part.status = kPartDefaultStatus;
  set.m_Status = part.status;
  // Written as values too, so that empty texts are stored as texts rather than null.
  for (const auto& [column, text] :
       {std::pair<const char*, const std::string*>{"[Device Name]", &set.m_Device_Name},
        {"[NameIndex]", &set.m_NameIndex},
        {"[eagleCat]", &set.m_eagleCat},
        {"[Sch Name]", &set.m_Sch_Name},
        {"[Description]", &set.m_Description},
        {"[Keywords]", &set.m_Keywords},
        {"[Package]", &set.m_Package},
        {"[Family Name]", &set.m_Family_Name},
        {"[Value]", &set.m_Value},
        {"[Status]", &set.m_Status}})
    set.SetFieldValue(column, db::Value(*text));
  // Completes the AddNew or Edit that ChooseRow began on this set.
  set.Update();
}

// The model pins take the ids of their Pins rows (matched by name in any case).
void ReadModelPinIDs(CBehavior& model) {
  common::CPins& pins = *StoreSets().GetPinsSet();
  SelectRows(pins, db::Condition::Eq("parentID", std::int64_t{model.dbID}));
  for (; !pins.IsEOF(); pins.MoveNext()) {
    // Only the part before the first semicolon is compared, so a row "CLK;2" matches the pin CLK.
    // Without a semicolon the whole name is used.
    const std::string rowPin = pins.m_name.substr(0, pins.m_name.find(';'));
    for (skemora::CElementInList* e : model.pins.Slots())
      if (auto* pin = static_cast<CBehPin*>(e); pin && platform::IEquals(pin->name, rowPin))
        pin->id = static_cast<std::int32_t>(pins.m_id);
  }
  pins.CloseIfOpen();
}

// A digital model's pins live in [DigitalModelPins], whose row ids its restore links a part's
// pins by; the other models' pins in Pins. Either way each pin takes the id of its row.
// A failure leaves no set of the model's store open on the rows the store's undo takes back.
void StoreModelPins(CBehavior& model) {
  try {
    if (auto* digital = dynamic_cast<skemora::CDigitalModel*>(&model)) {
      digital->StoreDigitalPins();
      return;
    }
    // The pins are written first and their ids read back afterwards, because StorePartPinsDB links
    // part pins to model pins by these ids.
    model.StorePinsDB(model.dbID);
    ReadModelPinIDs(model);
  } catch (const db::DbError&) {
    // These sets are reached through the parts database object, so they are closed here and the
    // error is passed on for StoreDB to report.
    skemora::CPartsDatabase& control = skemora::CPartsDatabase::Current();
    if (auto* set = control.GetDigModelPinSet()) set->CloseIfOpen();
    if (auto* set = control.GetPinsSet()) set->CloseIfOpen();
    throw;
  }
}

// The set passed in may be a sub-part store's own or the shared Parts set, so both are closed.
// After a rollback no set may stay on rows that were taken back.
void CloseStoreSets(common::CParts& set) {
  set.CloseIfOpen();
  common::CPartsRecordSets& sets = StoreSets();
  sets.GetPartsSet()->CloseIfOpen();
  sets.GetPartPinSet()->CloseIfOpen();
  sets.GetDevicePartMapSet()->CloseIfOpen();
  sets.GetADmodelMapSet()->CloseIfOpen();
  sets.GetPinsSet()->CloseIfOpen();
  sets.GetDigModelPinSet()->CloseIfOpen();
}

// What the part held before the store, given back when the store is undone.
struct PartMarks {
  // Copied before the store starts, since the merge lookups, MakeNameIndex and the id read back
  // after writing each overwrite one of these fields.
  explicit PartMarks(const CPartTemplate& part)
      : partID(part.partID), categoryID(part.categoryID), manufacturerID(part.manufacturerID),
        nameIndex(part.nameIndex) {}
  void Restore(CPartTemplate& part) const {
    part.partID = partID;
    part.categoryID = categoryID;
    part.manufacturerID = manufacturerID;
    part.nameIndex = nameIndex;
  }
  int partID, categoryID, manufacturerID;
  std::string nameIndex;
};

}  // namespace

std::string MakeNameIndex(const std::string& deviceName) {
  return common::partsdb::MakeNameIndex(deviceName);
}

bool Save(CPartTemplate& part, int& mode) { return StoreDB(part, *StoreSets().GetPartsSet(), mode); }

// The steps depend on each other: the Parts row comes first because its id keys the sub-part and
// pin rows, and the model pins come before the part pins that refer to them. Sub-parts not yet
// stored come back through this method. On failure the user has been told, or has declined, and
// the result is false.
bool StoreDB(CPartTemplate& part, common::CParts& set, int& mode) {
  const PartMarks marks(part);
  const bool mergeMode = mode == kPartMergeReplace || mode == kPartMergeKeep || mode == kPartMergeAsk;
  try {
    // Declared inside the try block, so an exception ends the transaction before the handlers and
    // the clean-up below them run.
    db::Transaction transaction(OpenDatabaseOfSet(set));
    if (mergeMode) {
      // In the merge modes the names count, not the ids the part carries, so both ids are looked
      // up anew. A missing category only gives a message, while a missing manufacturer is added.
      part.categoryID = CategoryPathToID(part.category);
      if (part.categoryID == -1)
        platform::Alert(platform::FormatC(kPartCategoryNotFoundFormat, part.category.c_str(),
                                          part.category.c_str()));
      // A part of no manufacturer adds no nameless one.
      if (common::NamesNoCatalogueRow(part.manufacturer)) {
        part.manufacturerID = -1;
      } else {
        part.manufacturerID = static_cast<std::int32_t>(ManufacturerNameToID(part.manufacturer));
        if (part.manufacturerID == -1)
          part.manufacturerID = static_cast<std::int32_t>(GetOrAddManufacturerID(part.manufacturer));
      }
    }
    if (part.deviceName.empty()) {
      platform::Alert(kPartTitleEmpty);
      throw PartStoreRefused{};
    }
    // Done before ChooseRow, because this search closes the set that ChooseRow leaves positioned
    // for writing.
    const std::int64_t nameRowID = FindPartRow(set, part.deviceName);
    part.nameIndex = MakeNameIndex(part.deviceName);
    ChooseRow(part, set, mode, nameRowID);
    // A database error here is reported once and turned into a refusal, so the outer handler does
    // not report it again.
    try {
      FillPartRow(part, set);
    } catch (const db::DbError&) {
      platform::Alert(kPartStoreException);
      throw PartStoreRefused{};
    }
    set.CloseIfOpen();

    // The id of an added row is known only after the write, so the row is found again by name. The
    // pin and sub-part rows below use this id.
    const std::int64_t storedID = FindPartRow(set, part.deviceName);
    if (storedID < 0)
      platform::Alert(kPartNotFoundAfterStore);
    else
      part.partID = static_cast<std::int32_t>(storedID);

    if (CBehavior* model = part.GetBehavior(); model && model->HasUnsavedPins()) {
      // The pin rows are filed under the model's id, so a model that FillPartRow could not find by
      // name cannot have its pins stored.
      if (model->dbID < 0) {
        platform::Alert(kPartModelIdNegative);
        throw PartStoreRefused{};
      }
      StoreModelPins(*model);
    }
    StoreSubPartMap(part);
    // Reduces the list first, since StorePartPinsDB writes one row for each pin left in it.
    RemoveDuplicatePins(part);
    try {
      StorePartPinsDB(part);
    } catch (const db::DbError&) {
      throw PartStoreRefused{};  // told by StorePartPinsDB
    }
    transaction.Commit();
    return true;
  } catch (const PartStoreRefused&) {
  } catch (const db::DbError&) {
    platform::Alert(kPartStoreException);
  }
  // Refusals and database errors both arrive here.
  CloseStoreSets(set);
  marks.Restore(part);
  return false;
}

void StorePartPinsDB(CPartTemplate& part) {
  common::CPartPinSet& pins = *StoreSets().GetPartPinSet();
  try {
    // A transaction of its own keeps the delete and the new rows together even when this is called
    // outside StoreDB.
    db::Transaction transaction(OpenDatabaseOfSet(pins));
    SelectRows(pins, db::Condition::Eq("partID", std::int64_t{part.partID}));
    // The part's rows are replaced as a whole, not compared, so pins removed from the part leave
    // no rows behind.
    for (; !pins.IsEOF(); pins.MoveNext()) pins.Delete();
    SelectRows(pins, db::Condition::Eq("partID", std::int64_t{-1}));
    for (skemora::CElementInList* e : part.partPins.Slots()) {
      auto* pin = static_cast<CPartPin*>(e);
      if (!pin) continue;
      pins.AddNew();
      pins.m_partID = part.partID;
      pins.m_SymbolBitNum = pin->m_bitNumber;
      // Both ids stay -1 when the pin's group is no section of the part, and each stays -1 when
      // its name finds no pin. The row is still written with its pads, group, type and name.
      pins.m_modelPinID = -1;
      pins.m_symbolPinID = -1;
      if (part.FindSection(pin->m_group)) {
        // The reverse of PinOfRow: the names held in memory are turned back into the ids the row
        // stores.
        if (const CBehPin* modelPin = part.FindModelPinForGroup(pin->m_modelPinName, pin->m_group))
          pins.m_modelPinID = modelPin->id;
        if (const auto* symbolPin = static_cast<const skemora::CPin*>(
                FindSymbolPinForGroup(part, pin->m_symbolPinName, pin->m_group)))
          pins.m_symbolPinID = symbolPin->GetDatabaseID();
      }
      pins.m_packagePins = pin->m_packagePins;
      pins.m_group = pin->m_group;
      pins.m_type = pin->m_type;
      pins.m_name = pin->m_name;
      for (const auto& [column, text] :
           {std::pair<const char*, const std::string*>{"[packagePins]", &pins.m_packagePins},
            {"[group]", &pins.m_group},
            {"[type]", &pins.m_type},
            {"[name]", &pins.m_name}})
        pins.SetFieldValue(column, db::Value(*text));
      pins.Update();
    }
    pins.CloseIfOpen();
    transaction.Commit();
  } catch (const db::DbError&) {
    pins.CloseIfOpen();
    platform::Alert(kPartPinsStoreFailed);
    // Passed on so that the caller's transaction fails too; StoreDB catches it without a second
    // message.
    throw;
  }
}

void StoreSubPartMap(CPartTemplate& part) {
  common::CDevicePartMapSet& map = *StoreSets().GetDevicePartMapSet();
  db::Database& database = OpenDatabaseOfSet(map);
  db::Transaction transaction(database);
  // A separate Parts set, so that searching and storing sub-parts does not disturb the set the
  // caller is using.
  common::CParts subParts(&database);
  SelectRows(map, db::Condition::Eq("[Device ID]", std::int64_t{part.partID}));
  for (; !map.IsEOF(); map.MoveNext()) map.Delete();
  map.CloseIfOpen();
  // Sub-part sections follow the part's own. With 2 sections in the part and sub-parts of 4 and 1,
  // the first starts at 2 and the second at 6.
  int groupStart = part.partsPerPackage;
  for (const std::unique_ptr<CPartTemplate>& sub : part.subParts) {
    if (!sub) continue;
    // A sub-part whose name is already stored is only linked; its row is not rewritten. Otherwise
    // it is stored as a new part.
    std::int64_t id = FindPartRow(subParts, sub->deviceName);
    if (id < 0) {
      int newMode = kPartEditNew;
      // Its failure is raised as an error, so that the enclosing store is undone as well.
      if (!StoreDB(*sub, subParts, newMode))
        throw db::DbError(db::errc::kInvalidOperation, "The sub-part was not stored.");
      id = FindPartRow(subParts, sub->deviceName);
    }
    if (id >= 0) sub->partID = static_cast<std::int32_t>(id);
    // Selected anew for each sub-part, because storing a new one runs this method again on the
    // same shared set and leaves it closed.
    SelectRows(map, db::Condition::Eq("[id]", std::int64_t{-1}));
    map.AddNew();
    map.m_Device_ID = part.partID;
    map.m_Part_ID = sub->partID;
    map.m_Group_Start = static_cast<std::int16_t>(groupStart);
    map.m_nGroups = static_cast<std::int16_t>(sub->partsPerPackage);
    map.Update();
    map.CloseIfOpen();
    // The part in memory takes the same start as the row just written.
    sub->firstSection = groupStart;
    groupStart += sub->partsPerPackage;
  }
  map.CloseIfOpen();
  transaction.Commit();
}

void StoreADPinMap(CPartTemplate& part) {
  CBehavior* model = part.GetBehavior();
  CBehavior* counterpart = part.GetAltBehavior();
  if (!model || !counterpart) return;
  const CBehavior* analog = nullptr;
  const CBehavior* digital = nullptr;
  // The rows have fixed analog and digital columns, so the two models are first put on their
  // sides. Only the part's model is tested, and the counterpart is taken as the other side. A
  // model that is neither writes nothing and leaves existing rows alone.
  if (model->IsAnalog()) {
    analog = model;
    digital = counterpart;
  } else if (model->IsDigital()) {
    digital = model;
    analog = counterpart;
  } else {
    return;
  }
  common::CADmodelMapSet& map = *StoreSets().GetADmodelMapSet();
  db::Transaction transaction(OpenDatabaseOfSet(map));
  // Only the rows of this exact pair are replaced; either model's rows with another counterpart
  // stay.
  SelectRows(map, db::Condition::Eq("[Analog ID]", std::int64_t{analog->dbID}) &&
                      db::Condition::Eq("[Digital ID]", std::int64_t{digital->dbID}));
  for (; !map.IsEOF(); map.MoveNext()) map.Delete();
  SelectRows(map, db::Condition::Eq("[id]", std::int64_t{-1}));
  // One direction is enough, since RestoreADPinMap rebuilds both maps from each row.
  for (const auto& [analogPin, digitalPin] : part.analogToDigital) {
    map.AddNew();
    map.m_Analog_ID = analog->dbID;
    map.m_Digital_ID = digital->dbID;
    map.m_Analog_pin_name = analogPin;
    map.m_Digital_pin_name = digitalPin;
    map.Update();
  }
  map.CloseIfOpen();
  transaction.Commit();
}

void RemoveDuplicatePins(CPartTemplate& part) {
  skemora::CTypedElementList<CPartPin>& pins = part.partPins;
  // Slots are compacted first: positions below are positions in the list.
  std::vector<CPartPin*> list;
  for (skemora::CElementInList* e : pins.Slots())
    if (e) list.push_back(static_cast<CPartPin*>(e));
  std::vector<CPartPin*> removed;
  for (std::size_t i = 0; i < list.size(); ++i) {
    for (std::size_t j = i + 1; j < list.size();) {
      // Worked out again on each pass, because the pin at i may have been replaced by a later one.
      const bool iShows = !list[i]->m_symbolPinName.empty();
      const bool jShows = !list[j]->m_symbolPinName.empty();
      // Two pins count as duplicates only when they share a non-empty model pin name, in any case,
      // and exactly one of them has a symbol pin.
      if (list[i]->m_modelPinName.empty() || iShows == jShows ||
          !platform::IEquals(list[i]->m_modelPinName, list[j]->m_modelPinName)) {
        ++j;
        continue;
      }
      // The pin without a symbol pin goes; the one that stays takes the earlier position and
      // is compared on.
      removed.push_back(iShows ? list[j] : list[i]);
      if (!iShows) list[i] = list[j];
      // j is not advanced, since the next pin has moved into its place. From CLK without symbol
      // pin, D, and clk with symbol pin C, the list becomes clk, D, and the first CLK is removed.
      list.erase(list.begin() + static_cast<std::ptrdiff_t>(j));
    }
  }
  // With nothing to remove, the list keeps its slots and the pins their indices.
  if (removed.empty()) return;
  // The slots are emptied before RemoveAll, so the list is cleared with no pin in it. The kept
  // pins go back with the references they already had, without another Retain, and get new
  // indices.
  for (int k = 0; k < pins.GetSize(); ++k) pins.SetAt(k, nullptr);
  pins.RemoveAll();
  for (CPartPin* pin : list) pin->SetListIndex(pins.Add(pin));
  // Released last, when neither the list nor the steps above need these pins any longer.
  for (CPartPin* pin : removed) pin->Release();
}

}  // namespace kettrin
