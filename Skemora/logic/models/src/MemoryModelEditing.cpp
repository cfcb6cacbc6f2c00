// A ROM's properties edit and its contents in the parts database.
#include <filesystem>
#include <memory>

#include "platform/Messages.h"
#include "skemora/BehaviorDialogs.h"
#include "skemora/BehaviorStoreSupport.h"
#include "skemora/BehaviorsContext.h"
#include "skemora/CCktDoc.h"
#include "skemora/CPart.h"
#include "skemora/LogicDialogs.h"
#include "skemora/MemoryModels.h"
#include "skemora/PartsLookups.h"

namespace skemora {

namespace db = platform::db;
using namespace behaviorstore;

namespace {

// The category paths of the parts database.
std::vector<std::string> CategoryNames() {
  std::vector<std::string> names;
  CPartsDatabase& pdb = CPartsDatabase::Current();
  CCategoryName* set = pdb.GetCategoryNameSet();
  if (!set || !set->GetDatabase()) return names;
  try {
    pdb.FillCategoryTree(names);
  } catch (const db::DbError&) {
    names.clear();
  }
  set->CloseIfOpen();
  return names;
}

}  // namespace

void TROM::EditProperties(CCktDoc* doc, CPart* forPart, CBehavior** out) {
  if (out) *out = nullptr;
  part = forPart;
  LogicDialogs* dialogs = GetLogicDialogs();
  if (!dialogs) return;
  // A locked circuit with no form to ask the password in stays locked.
  BehaviorDialogs* asker = Behaviors().dialogs;
  if (asker ? !UnlockProtectedEdit(*asker, doc)
            : doc && doc->isPasswordEnabled && !doc->m_bPasswordGiven)
    return;
  std::unique_ptr<TROM> copy(static_cast<TROM*>(Clone()));
  RomPropertiesForm form;
  form.model = copy.get();
  form.refName = forPart ? forPart->GetRefName() : refname;
  form.modelName = title;
  form.description = description;
  // The lists first: a category's name is its path in the tree they build.
  form.categories = CategoryNames();
  FillManufacturerCombo(form.manufacturers);
  CategoryIDtoName(categoryID, form.category);
  if (form.category.empty()) form.category = category;
  ManufacturerIDtoName(manufacturerID, form.manufacturer);
  if (form.manufacturer.empty()) form.manufacturer = manufacturer;
  form.edifName = edifName;
  form.libraryName = libraryName;
  form.fileName = copy->contentsFilePath;
  if (doc) form.circuitFolder = std::filesystem::path(doc->GetPathName()).parent_path().string();
  if (!dialogs->EditRomProperties(form)) return;

  if (doc) doc->SetModifiedFlag(true);
  auto* model = static_cast<TROM*>(copy->Clone());
  model->description = form.description;
  model->category = form.category;
  std::int64_t id = -1;
  if (!form.category.empty() && CategoryNameToID(form.category, id) >= 0)
    model->categoryID = static_cast<std::int32_t>(id);
  model->manufacturer = form.manufacturer;
  id = -1;
  if (!form.manufacturer.empty() && ManufacturerNameToID(form.manufacturer, id) >= 0)
    model->manufacturerID = static_cast<std::int32_t>(id);
  model->edifName = form.edifName;
  model->SetTitle(form.modelName);
  model->SetLibraryName(form.libraryName);
  if (forPart) {
    forPart->SetRefName(form.refName, false);
    model->AttachToPart(forPart);
  }
  model->SetPinOwners();
  if (doc) {
    model->SetDocument(doc);
    doc->m_bWiresDirty = 1;
    doc->m_bNetsChanged = 1;
  }
  spareFlag = 1;
  model->spareFlag = 1;
  if (out)
    *out = model;
  else
    delete model;
}

bool TROM::StoreDB(std::int16_t editMode) {
  CPartsDatabase& pdb = CPartsDatabase::Current();
  CFileBasedSubcktSet* contents = pdb.GetFileBasedSubcktSet();
  const std::int32_t savedRow = contentsRowID;
  try {
    db::Database& database = RequireDatabase(contents);
    db::Transaction transaction(database);
    SetPinNamesFromClass();
    if (StoreDigitalDB(editMode) != 1) return false;
    const auto byParent = [this] {
      return db::Condition::Eq("parentID", static_cast<std::int64_t>(dbID));
    };
    OpenWhere(*contents, byParent());
    if (contents->IsEOF())
      contents->AddNew();
    else
      contents->Edit();
    contents->m_parentID = dbID;
    contents->m_PathName = contentsFilePath;
    contents->m_File_Contents = contentsText;
    contents->m_Name = title;
    contents->SetFieldValue("PathName", db::Value(contentsFilePath));
    contents->SetFieldValue("File Contents", db::Value(contentsText));
    contents->SetFieldValue("Name", db::Value(title));
    contents->Update();
    OpenWhere(*contents, byParent());
    if (contents->IsEOF()) FailWithoutRow();
    contentsRowID = static_cast<std::int32_t>(contents->m_id);
    contents->CloseIfOpen();
    bool linked = false;
    try {
      linked = LinkGutsRow(pdb, dbID, contentsRowID);
    } catch (const db::DbError&) {
      CloseSets(pdb);
      contentsRowID = savedRow;
      platform::Alert(kRomUpdateFailed);
      return false;
    }
    if (!linked) {
      CloseSets(pdb);
      contentsRowID = savedRow;
      platform::Alert(kRomStoreFailed);
      return false;
    }
    transaction.Commit();
    return true;
  } catch (const db::DbError&) {
    CloseSets(pdb);
    contentsRowID = savedRow;
    platform::Alert(kBehaviorStoreFailed);
    return false;
  }
}

bool TROM::RestoreDB(std::int64_t id, bool positioned) {
  if (CFileBasedSubcktSet* contents = CPartsDatabase::Current().GetFileBasedSubcktSet();
      contents && contents->GetDatabase()) {
    try {
      if (SeekOwnedRow(*contents, id)) {
        contentsRowID = static_cast<std::int32_t>(contents->m_id);
        dbID = static_cast<std::int32_t>(id);
        contentsFilePath = contents->m_PathName;
        contentsText = contents->m_File_Contents;
        contents->CloseIfOpen();
      }
    } catch (const db::DbError&) {
      contents->CloseIfOpen();
      platform::Alert(kRomRestoreFailed);
    }
  }
  modelClass = kBehaviorDigital;
  const bool restored = CDigitalModel::RestoreDB(id, positioned);
  SetContentsFromText(contentsText);
  return restored;
}

}  // namespace skemora
