// A ROM's properties edit and its contents in the parts database.
#include <filesystem>
#include <memory>

#include "platform/Messages.h"
#include "skemora/BehaviorDialogs.h"
#include "skemora/BehaviorStoreSupport.h"
#include "skemora/BehaviorsContext.h"
#include "skemora/CCktDoc.h"
#include "skemora/CPart.h"
#include "skemora/DigitalContentsRow.h"
#include "skemora/LogicDialogs.h"
#include "skemora/MemoryModels.h"
#include "skemora/PartsLookups.h"

namespace skemora {

namespace db = platform::db;
using namespace behaviorstore;

namespace {

// The category paths of the parts database.
std::vector<std::string> CategoryNames() {
  // An empty list stands for every failure: no category set, no open database, or a database
  // error. The form then simply offers no categories.
  std::vector<std::string> names;
  CPartsDatabase& pdb = CPartsDatabase::Current();
  CCategoryName* set = pdb.GetCategoryNameSet();
  if (!set || !set->GetDatabase()) return names;
  try {
    pdb.FillCategoryTree(names);
  } catch (const db::DbError&) {
    // Drops whatever was gathered before the error, so a partial tree is not offered as the whole.
    names.clear();
  }
  // Runs after a database error too, because the handler above falls through to it.
  set->CloseIfOpen();
  return names;
}

}  // namespace

// Edits a clone, so a cancelled form leaves the contents and properties of this model as they
// were. On acceptance a second clone takes the form's fields and goes to the caller through out,
// which owns it from then on. out stays null on each early return, so null tells the caller that
// nothing was replaced.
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
  // The stored text is the fallback for an ID that the lookup gives no name for, as when the
  // database lacks that category.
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
  // Starts at -1 and is used only when the lookup succeeds, so a failed lookup can't put a stray
  // number in categoryID.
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
  // The pin names are set from the class before the store, so that the record is written with
  // them.
  SetPinNamesFromClass();
  return StoreWithContentsRow(*this, editMode, contentsFilePath, contentsText, contentsRowID,
                              {kRomUpdateFailed, kRomStoreFailed});
}

// Reads the contents row first, then the model's common record, and last turns the text into
// words. A database error on the contents is shown but does not stop the rest, and the result
// reports only the common record.
bool TROM::RestoreDB(std::int64_t id, bool positioned) {
  try {
    if (RestoreContentsRow(id, contentsRowID, contentsFilePath, contentsText))
      dbID = static_cast<std::int32_t>(id);
  } catch (const db::DbError&) {
    platform::Alert(kRomRestoreFailed);
  }
  modelClass = kBehaviorDigital;
  const bool restored = CDigitalModel::RestoreDB(id, positioned);
  // The words are not stored themselves; they are derived from the text, so this has to follow the
  // contents read.
  SetContentsFromText(contentsText);
  return restored;
}

}  // namespace skemora
