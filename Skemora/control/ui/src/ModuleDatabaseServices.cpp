// The module's database services: behaviours and symbols restored from their records, the
// category tree and lists, the manufacturer and digital library lists, model file paths.
#include <exception>
#include <memory>
#include <string>

#include "common/DeviceParams.h"
#include "common/RecordSetBase.h"
#include "platform/Messages.h"
#include "platform/Text.h"
#include "skemora/BehaviorFactory.h"
#include "skemora/BehaviorsContext.h"
#include "skemora/CBehavior.h"
#include "skemora/CDigitalModel.h"
#include "skemora/CPrimitiveBehavior.h"
#include "skemora/Cskemora_testApp.h"
#include "skemora/DigitalModelFactory.h"
#include "skemora/DigitalModelTypes.h"
#include "skemora/ModelContext.h"
#include "skemora/ObjectRestore.h"
#include "skemora/PartsDatabase.h"
#include "skemora/PartsLookups.h"
#include "skemora/TDevModel.h"
#include "skemora/CSymbol.h"
#include "skemora/CSymbolTemplate.h"

namespace skemora {

namespace db = platform::db;

namespace {

// How a SimModels record's model class makes its behaviour.
enum class Make {
  ByDeviceType,         // CreateBehaviorByType, bound to the current document
  ByDeviceTypeUnbound,  // the same, bound to no document
  DigitalByClassID,     // CreateDigitalModel of the record's [digital Class]
  DigitalClass,         // the named digital model class
  OwnClass,             // the row's own behaviour class
  PlainWithDeviceType,  // a plain CBehavior carrying the record's device type code
};

// One table row. className is read only for DigitalClass rows and construct only for OwnClass
// rows, where it is called unchecked and so must not be null.
struct ModelClassRow {
  int modelClass;
  Make make;
  const char* className;
  CBehavior* (*construct)();
};

// Gives each class a plain function address, which the constexpr table can hold.
template <class T>
CBehavior* Construct() {
  return new T;
}

// A model class with no row here, such as 1, 8 or 9, restores to no behaviour at all.
constexpr ModelClassRow kModelClassRows[] = {
    {0, Make::ByDeviceType, nullptr, nullptr},
    {2, Make::OwnClass, "CMacroBehavior", &Construct<CMacroBehavior>},
    {3, Make::ByDeviceType, nullptr, nullptr},
    {4, Make::DigitalByClassID, nullptr, nullptr},
    {5, Make::DigitalByClassID, nullptr, nullptr},
    {6, Make::DigitalByClassID, nullptr, nullptr},
    {7, Make::DigitalClass, "TSubcktModel", nullptr},
    {10, Make::OwnClass, "CParamSubBehavior", &Construct<CParamSubBehavior>},
    {11, Make::PlainWithDeviceType, nullptr, nullptr},
    {12, Make::OwnClass, "CTwoPortBehavior", &Construct<CTwoPortBehavior>},
    {13, Make::ByDeviceTypeUnbound, nullptr, nullptr},
};

const ModelClassRow* FindModelClassRow(int modelClass) {
  for (const ModelClassRow& row : kModelClassRows)
    if (row.modelClass == modelClass) return &row;
  return nullptr;
}

// A new, empty behaviour for the record the set stands on; null for a model class (or device
// type) that has none.
CBehavior* MakeBehaviorForRecord(const CSimModSet& record) {
  const int deviceType = record.m_Internal_Type;
  const int modelClass = common::ModelClassOfDeviceType(deviceType);
  const ModelClassRow* row = FindModelClassRow(modelClass);
  if (!row) return nullptr;
  switch (row->make) {
    case Make::ByDeviceType:
    case Make::ByDeviceTypeUnbound: {
      CBehavior* b = CreateBehaviorByType(deviceType, record.m_Name);
      // Both variants set the document explicitly: class 13 gets null even while a document is
      // current. The factory may return null, hence the test.
      if (b) b->SetDocument(row->make == Make::ByDeviceType ? Context().currentDocument : nullptr);
      return b;
    }
    case Make::DigitalByClassID:
      // This is the free factory function, not the application's method of the same name, so no
      // class parameters or pins are read from the database at this point.
      return CreateDigitalModel(record.m_digital_Class);
    case Make::DigitalClass:
      return CreateDigitalModelOfClass(row->className);
    case Make::OwnClass:
      return row->construct();
    case Make::PlainWithDeviceType: {
      auto* b = new CBehavior;
      b->deviceType = deviceType;
      return b;
    }
  }
  return nullptr;
}

// Positions the set on the record: sought by id (queryAgain), else the caller's current one.
bool PositionOn(CPartsRecordset* set, std::int64_t id, bool queryAgain) {
  if (!set) return false;
  if (queryAgain) return SeekRecordByID(*set, id);
  // The id is not compared here: without a new query the caller must already have put the set on
  // the right record.
  return set->IsOpen() && !set->IsEOF();
}

}  // namespace

// ---------------------------------------------------------------- symbols

CSymbolTemplate* Cskemora_testApp::RestoreSymbolDB(std::int64_t symbolDbID, bool queryAgain) {
  // queryAgain also decides who closes the set. When true, this method seeks the record and closes
  // the set on its way out; when false, the set stays open on the caller's record.
  CPartsDatabase& pdb = CPartsDatabase::Current();
  CSymbSet* set = pdb.GetSymbSet();
  if (!PositionOn(set, symbolDbID, queryAgain)) {
    platform::Alert(kSymbolNotFound);
    if (queryAgain && set) set->CloseIfOpen();
    return nullptr;
  }
  CSymbolTemplate* symbol = nullptr;
  try {
    // The set stands on the record; a restore that fails part-way has said so and gives no
    // half-filled symbol.
    objectrestore::SymbolRestore restored = objectrestore::RestoreSymbolByID(pdb, symbolDbID, false);
    // Ownership passes to the caller here. A symbol that was not fully restored stays in the local
    // result and null is returned.
    if (restored.restored) symbol = restored.symbol.release();
    if (queryAgain) set->CloseIfOpen();
  } catch (const std::exception&) {
    if (queryAgain) set->CloseIfOpen();
    platform::Alert("Error in RestoreSymbolDB(long symbolDbID, BOOL queryAgain)");
  }
  return symbol;
}

CSymbolTemplate* Cskemora_testApp::RestoreSymbolByName(const std::string& name, bool queryAgain) {
  CPartsDatabase& pdb = CPartsDatabase::Current();
  // Declared outside the try block because the found and restored flags are tested after it.
  objectrestore::SymbolRestore restored;
  try {
    restored = objectrestore::RestoreSymbolByName(pdb, name, queryAgain);
  } catch (const std::exception&) {
    if (CSymbSet* set = pdb.GetSymbSet(); set && queryAgain) set->CloseIfOpen();
    platform::Alert(queryAgain ? kSymbolNotFound
                               : "Error in RestoreSymbolDB(long symbolDbID, BOOL queryAgain)");
    return nullptr;
  }
  if (!restored.found) {
    platform::Alert(kSymbolNotFound);
    return nullptr;
  }
  // Found but not restored gives null without a further alert, so the user is not told that an
  // existing symbol is missing.
  return restored.restored ? restored.symbol.release() : nullptr;
}

std::int64_t Cskemora_testApp::FindStoredSymbolID(const std::string& name) {
  CSymbSet* set = CPartsDatabase::Current().GetSymbSet();
  // -1 stands for "no such symbol", which also covers an empty name and an unavailable set.
  if (!set || name.empty()) return -1;
  std::int64_t id = -1;
  try {
    // The set is shared, so it may still be open from an earlier query; it is closed first so that
    // Open runs with the new filter.
    set->CloseIfOpen();
    set->m_filter = db::Condition::Eq("[symbol name]", name);
    set->m_sort.clear();
    set->Open();
    // Only the first row is read and no sort is set, so among duplicate names the database's own
    // order decides.
    if (!set->IsEOF()) id = set->m_id;
  } catch (const db::DbError&) {
    id = -1;
  }
  // Runs after success and failure alike, so the next user of the shared set does not inherit this
  // name filter.
  set->CloseIfOpen();
  set->m_filter = {};
  return id;
}

std::string Cskemora_testApp::StoredSymbolText(std::int64_t symbolDbID, const std::string& name) {
  CSymbSet* set = CPartsDatabase::Current().GetSymbSet();
  if (!set) return std::string();
  bool stored = false;
  // Zero counts as a real id; only a negative one falls back to the look-up by name.
  if (symbolDbID > -1) {
    try {
      // Existence is checked quietly first, because RestoreSymbolDB raises an alert for a missing
      // record while this method just returns empty text.
      stored = SeekRecordByID(*set, symbolDbID);
    } catch (const db::DbError&) {
      stored = false;
    }
    set->CloseIfOpen();
    set->m_filter = {};
  } else {
    symbolDbID = FindStoredSymbolID(name);
    stored = symbolDbID > -1;
  }
  if (!stored) return std::string();
  // The restore seeks the record again, as the set was closed above. The smart pointer frees the
  // template once its text has been written.
  std::unique_ptr<CSymbolTemplate> found(RestoreSymbolDB(symbolDbID, true));
  if (!found) return std::string();
  const CSymbol symbol(*found);
  return symbol.WriteParseTree();
}

// ---------------------------------------------------------------- behaviours

CBehavior* Cskemora_testApp::RestoreBehaviorDB(std::int64_t modelDbID, bool queryAgain) {
  CSimModSet* set = CPartsDatabase::Current().GetSimModSet();
  if (!PositionOn(set, modelDbID, queryAgain)) {
    platform::Alert(kBehaviorNotFound);
    if (queryAgain && set) set->CloseIfOpen();
    return nullptr;
  }
  CBehavior* behavior = nullptr;
  try {
    // Null here means the record's type has no behaviour; the method then returns null without an
    // alert.
    behavior = MakeBehaviorForRecord(*set);
    if (behavior) {
      // This flag guards the static_cast below, so kBehaviorMacroModel must remain the model class
      // whose table row constructs a CMacroBehavior.
      const bool macro =
          common::ModelClassOfDeviceType(set->m_Internal_Type) == kBehaviorMacroModel;
      const auto& restore = Behaviors().restoreFromRecord;
      // The restore hook may be unset. The behaviour is then kept as constructed, and a macro
      // still goes through the pin steps below.
      if (restore && !restore(*behavior, set->m_id, true)) {
        // A behaviour whose record could not be read is not handed out half filled.
        delete behavior;
        behavior = nullptr;
      } else if (macro) {
        // The subcircuit name comes from the restored text's ".subckt" line (its pins are not
        // wanted here); then the pins are read from the text again, keeping what the restored
        // pins of the same names carry.
        auto* m = static_cast<CMacroBehavior*>(behavior);
        for (CBehPin* pin : m->ReadSubcktPins(m->text)) delete pin;
        m->RebuildPins();
        m->SyncPinNames();
        m->ReparseSubcircuitText();
        m->spareWords[0] = 0;
        m->spareWords[1] = 0;
      }
    }
    if (queryAgain) set->CloseIfOpen();
  } catch (const db::DbError&) {
    // After a database error the set is closed even when queryAgain is false, so such a caller
    // cannot go on reading from it.
    set->CloseIfOpen();
    platform::Alert("Error in RestoreBehaviorDB(long modelDbID, BOOL queryAgain)");
  }
  return behavior;
}

CBehavior* Cskemora_testApp::RestoreBehaviorByName(const std::string& name, bool queryAgain) {
  CSimModSet* set = CPartsDatabase::Current().GetSimModSet();
  // Without a new query the name is ignored and the set's current record is restored.
  if (set && !queryAgain) return RestoreBehaviorDB(set->m_id, false);
  bool found = false;
  CBehavior* behavior = nullptr;
  try {
    behavior = objectrestore::RestoreSimModelByName(
        CPartsDatabase::Current(), name, true, [this, &found](CSimModSet& record) {
          // Set before the restore starts, so a record that exists but fails to restore is not
          // reported as missing as well.
          found = true;
          // The look-up has already placed the set on the record; passing false avoids a second
          // seek and keeps the set open for the look-up on a normal return.
          return RestoreBehaviorDB(record.m_id, false);
        });
  } catch (const db::DbError&) {
    found = false;
  }
  if (!found) platform::Alert(kBehaviorNotFound);
  return behavior;
}

// Does the same look-up as RestoreBehaviorByName but stays silent when the name is missing, which
// suits a mere test for existence. The restore itself can still raise its own alerts.
CBehavior* Cskemora_testApp::FindStoredBehavior(const std::string& name) {
  try {
    return objectrestore::RestoreSimModelByName(
        CPartsDatabase::Current(), name, true,
        [this](CSimModSet& record) { return RestoreBehaviorDB(record.m_id, false); });
  } catch (const db::DbError&) {
    return nullptr;
  }
}

// ---------------------------------------------------------------- categories

void Cskemora_testApp::GenerateCategories() {
  CPartsDatabase& pdb = CPartsDatabase::Current();
  // Tested before anything is cleared, so the lists survive a refresh that comes while no database
  // is connected.
  if (!pdb.IsConnected()) return;
  categoryNames.clear();
  digitalCategories.clear();
  analogTopCategories.clear();
  analogCategories.clear();
  placeMenuCategories.clear();
  digitalCategoryMap.clear();
  analogCategoryMap.clear();
  analogTopCategoryMap.clear();

  CCategoryName& names = *pdb.GetCategoryNameSet();
  try {
    names.m_filter = {};
    // The order set here carries through to every category list, since they are all filled by
    // walking categoryNames.
    names.m_sort = "name";
    names.CloseIfOpen();
    names.Open();
  } catch (const db::DbError& e) {
    names.CloseIfOpen();
    platform::Alert("Problem opening category table #1");
    ReportDaoException(e);
    return;
  }
  try {
    for (; !names.IsEOF(); names.MoveNext())
      if (!names.m_name.empty()) categoryNames.push_back(names.m_name);
    names.Close();
  } catch (const db::DbError& e) {
    names.CloseIfOpen();
    platform::Alert("Problem navigating category tree");
    ReportDaoException(e);
    return;
  }

  try {
    // The tree has to be built before the maps, which are collected from its "digital" and
    // "analog" nodes; if either node is absent, its maps stay empty.
    BuildCategoryTree(categoryTree, "root");
    const auto toIDs = [](const std::map<std::string, CCategory*>& nodes,
                          std::map<std::string, std::int64_t>& ids) {
      for (const auto& [name, node] : nodes) ids[name] = node->ID;
    };
    std::map<std::string, CCategory*> found;
    if (const CCategory* digital = categoryTree.FindByName("digital")) {
      digital->CollectCategories(found);
      toIDs(found, digitalCategoryMap);
    }
    if (const CCategory* analog = categoryTree.FindByName("analog")) {
      // The collecting map is reused, so it is emptied before each new use; otherwise digital
      // names could end up among the analog ones.
      found.clear();
      analog->CollectCategories(found);
      toIDs(found, analogCategoryMap);
      found.clear();
      analog->CollectChildCategories(found);
      toIDs(found, analogTopCategoryMap);
    }
    for (const std::string& name : categoryNames) {
      // The tree keeps names without trailing blanks.
      const std::string key(platform::TrimRight(name));
      // The trimmed key is used only for the look-up. A stored "Gates  " matches the node "Gates"
      // but enters the lists with its blanks.
      if (digitalCategoryMap.count(key)) {
        digitalCategories.push_back(name);
        placeMenuCategories.push_back(name);
      }
      if (analogCategoryMap.count(key)) analogCategories.push_back(name);
      // The place menu takes digital categories and top-level analog ones; deeper analog
      // categories appear only in analogCategories.
      if (analogTopCategoryMap.count(key)) {
        analogTopCategories.push_back(name);
        placeMenuCategories.push_back(name);
      }
    }
  } catch (const std::exception&) {
    names.CloseIfOpen();
    // Building the tree can stop part-way with a set still open, so the relation set is closed
    // along with the names.
    if (CCategoryRelation* links = pdb.GetCategoryRelationSet()) links->CloseIfOpen();
    platform::Alert("Problem generating categories");
  }
}

// Resolves a colon-separated path. For "analog:filters:active", "analog" must be a direct child of
// the root, "filters" may lie at any depth below it, and "active" at any depth below that; the
// last node's ID is returned. A name that is not found gives -1.
std::int64_t Cskemora_testApp::CategoryPathToID(const std::string& path) const {
  // The first name among the root's children, each later one anywhere below the one before.
  CCategory* at = categoryTree.GetRoot();
  if (!at) return -1;
  bool first = true;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = path.find(':', start);
    const std::string name =
        path.substr(start, end == std::string::npos ? std::string::npos : end - start);
    CCategory* next = nullptr;
    if (first) {
      next = at->FindChild(name);
    } else {
      // Searching from the children keeps the current node itself out of the match. With duplicate
      // names, the first child whose subtree has one wins.
      for (const auto& child : at->children)
        if ((next = child->FindByName(name))) break;
    }
    if (!next) return -1;
    at = next;
    first = false;
    if (end == std::string::npos) return at->ID;
    // Skips the colon. A path ending in one therefore looks up an empty last name.
    start = end + 1;
  }
}

std::string Cskemora_testApp::CategoryIDToPath(std::int64_t id) const {
  return categoryTree.IDToPath(id);
}

// ---------------------------------------------------------------- lists

void Cskemora_testApp::RestoreManufacturerList() {
  CPartsDatabase& pdb = CPartsDatabase::Current();
  if (!pdb.IsConnected()) return;
  // The names are appended below, so without this a second call would list each manufacturer
  // twice.
  manufacturerNames.clear();
  CManufacturerSet& set = *pdb.GetManufacturerSet();
  try {
    set.m_filter = {};
    set.m_sort = "Manufacturer";
    // Closing before Open makes the new filter and sort take effect even if the shared set was
    // left open.
    set.CloseIfOpen();
    set.Open();
    common::AppendNonEmptyTexts(set, "Manufacturer", manufacturerNames);
    set.Close();
  } catch (const db::DbError& e) {
    set.CloseIfOpen();
    ReportDaoException(e);
  }
}

void Cskemora_testApp::RestoreDigitalLibraryList() {
  CPartsDatabase& pdb = CPartsDatabase::Current();
  if (!pdb.IsConnected()) return;
  digitalLibraries.clear();
  CDigitalLibrarySet& set = *pdb.GetDigitalLibrarySet();
  try {
    set.m_filter = {};
    set.CloseIfOpen();
    set.Open();
    common::ForEachNonEmptyText(set, "Name", [this, &set](const std::string& name) {
      // The type is read while the set still stands on the row that supplied the name, which keeps
      // the two paired.
      digitalLibraries.push_back({name, set.m_Type});
    });
    set.Close();
  } catch (const db::DbError&) {
    set.CloseIfOpen();
    platform::Alert("Can't restore digital library list.  invalid database.");
  }
}

bool Cskemora_testApp::SetDatabase(const std::string& path) {
  CPartsDatabase& pdb = CPartsDatabase::Current();
  // Installed before the path is set, so a refresh raised during that call already reaches these
  // lists. The handler captures this object and must not be called after it is gone.
  pdb.onDatabaseRefresh = [this](bool pathChanged) { RefreshDatabaseLists(pathChanged); };
  return pdb.SetDatabase(path);
}

void Cskemora_testApp::RefreshDatabaseLists(bool pathChanged) {
  GenerateCategories();
  // Categories are rebuilt on every refresh; manufacturers, libraries and digital model types only
  // when a different database path is in use.
  if (pathChanged) {
    RestoreManufacturerList();
    RestoreDigitalLibraryList();
    RegisterDigitalModelTypes();
  }
}

// ---------------------------------------------------------------- files and factories

std::string Cskemora_testApp::GetModelFilePath(const std::string& fileName) {
  // A reference, so removing the trailing separator also changes the stored setting. The size test
  // keeps a lone "/" intact.
  std::string& dataPath = settings.dataPath;
  if (dataPath.size() > 1 && (dataPath.back() == '\\' || dataPath.back() == '/'))
    dataPath.pop_back();
  if (fileName.empty()) return {};
  // Only a bare file name is accepted. Any separator or ".." gives an empty path, and so does a
  // name like "a..b".
  if (fileName.find_first_of("/\\") != std::string::npos ||
      fileName.find("..") != std::string::npos)
    return {};
  // Files are grouped by first letter: "lm741.lib" goes under L, while "74hc00.mod" starts with a
  // digit and goes under A.
  char letter = platform::AsciiUpper(fileName[0]);
  if (letter < 'A' || letter > 'Z') letter = 'A';
  // With data path "/data" and model path "models", "lm741.lib" gives "/data/models/L/lm741.lib".
  // Whether the file exists is not checked.
  return dataPath + "/" + settings.modelPath + "/" + letter + "/" + fileName;
}

CDigitalModel* Cskemora_testApp::CreateDigitalModel(std::int32_t classID) const {
  // The namespace qualifier is essential: the bare name would find this method and recurse.
  CDigitalModel* model = skemora::CreateDigitalModel(classID);
  // A null model also fails this cast, so it is returned unchanged, as is a model of another kind
  // or one made while disconnected.
  auto* device = dynamic_cast<TDevModel*>(model);
  if (!device || !CPartsDatabase::Current().IsConnected()) return model;
  try {
    device->RestoreClassParameters();
    device->RestoreClassPins(true);
  } catch (const db::DbError& e) {
    // The error does not tell which shared set was being read, so all of them are closed.
    for (CPartsRecordset* set : CPartsDatabase::Current().SharedRecordsets())
      if (set) set->CloseIfOpen();
    ReportDaoException(e);
    // Nothing half read: the model as the factory makes it.
    delete model;
    return skemora::CreateDigitalModel(classID);
  }
  return model;
}

CDigitalModel* Cskemora_testApp::CreatePortModel(std::int32_t devClass) const {
  // Qualified for the same reason as in CreateDigitalModel; nothing is read from the database
  // here.
  return skemora::CreatePortModel(devClass);
}

}  // namespace skemora
