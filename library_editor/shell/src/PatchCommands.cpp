// The database patch commands of the application: "Apply Patch to Database..." (32831) and the
// start-up apply of the command line's patch file, and the restores a patch's walk reads.
#include <QApplication>
#include <QFileDialog>

#include "kettrin/CategoryTrees.h"
#include "kettrin/DatabasePatch.h"
#include "kettrin/KettrinApp.h"
#include "kettrin/PatchApply.h"
#include "kettrin/PatchSetupDlg.h"
#include "common/PartsSchema.h"
#include "glyfedx/CSymbol.h"
#include "platform/Database.h"
#include "platform/Files.h"
#include "platform/Messages.h"
#include "platform/WaitCursor.h"
#include "skemora/CBehavior.h"
#include "skemora/CPartTemplate.h"
#include "skemora/CPrimitiveModel.h"
#include "skemora/CPackage.h"
#include "skemora/CSymbolTemplate.h"
#include "skemora/PartsDatabase.h"

namespace kettrin {

PatchLookups CKettrinApp::PatchRestores() {
  PatchLookups lookups;
  lookups.symbolByName = [this](const std::string& name) {
    skemora::CSymbolTemplate* symbol = RestoreSymbolByName(name, true);
    if (symbol) symbol->Retain();
    return symbol;
  };
  lookups.simModelByName = [this](const std::string& name) {
    skemora::CBehavior* model = RestoreSimModelByName(name, true);
    if (model) model->Retain();
    return model;
  };
  lookups.processModelByName = [this](const std::string& name) {
    skemora::CPrimitiveModel* model = RestoreProcessModelByName(name, true);
    if (model) model->Retain();
    return model;
  };
  lookups.partByID = [this](std::int64_t id) {
    common::CParts& parts = *Sets().GetPartsSet();
    skemora::CPartTemplate* part = RestorePart(parts, id, true);
    parts.CloseIfOpen();
    if (part && part->GetID() != id) {
      delete part;
      return static_cast<skemora::CPartTemplate*>(nullptr);
    }
    return part;
  };
  lookups.simModelByID = [this](std::int64_t id) { return RestoreSimModelByID(id, true); };
  return lookups;
}

void CKettrinApp::OnApplyPatch() {
  platform::WaitCursor wait;
  CDatabasePatch patch(PatchRestores());
  // A cancelled or failed read leaves the patch empty: nothing is stored.
  patch.RestoreFromFile();
  ApplyPatch(patch);
}

bool CKettrinApp::ApplyPatchFile(const std::string& path) {
  std::string bytes;
  if (!platform::ReadWholeFile(path, bytes)) return false;
  CDatabasePatch patch(PatchRestores());
  if (GetDatabase()) RebuildApplicationCategoryTree();
  std::string error;
  if (!patch.RestoreFromPath(path, &error)) platform::ShowMessage(error, "Alert");
  PatchApplyForm form;
  form.collectErrors = false;
  form.linkCounterparts = false;
  form.storePackages = false;
  form.writeErrorLog = false;
  ApplyPatch(patch, form);
  return true;
}

std::optional<std::string> CKettrinApp::ShowPatchFileDialog(const PatchFileRequest& request) {
  QFileDialog dialog(QApplication::activeWindow(), QString(), QString::fromStdString(request.initialName),
                     QString::fromStdString(request.filter));
  dialog.setAcceptMode(request.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialog.setFileMode(request.save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  dialog.setDefaultSuffix(QString::fromStdString(request.defaultExtension));
  if (request.hideReadOnly) dialog.setOption(QFileDialog::ReadOnly, false);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return dialog.selectedFiles().front().toStdString();
}

}  // namespace kettrin

namespace kettrin {

void CKettrinApp::OnCreatePatch() { RunPatchSetup(nullptr, PatchRestores()); }

void CKettrinApp::OnEditPatchFile() {
  auto patch = std::make_unique<CDatabasePatch>(PatchRestores());
  // A cancelled or unreadable file leaves the patch empty; the dialog shows it so.
  patch->RestoreFromFile();
  RunPatchSetup(std::move(patch), PatchRestores());
}

void CKettrinApp::OnCreateDigitalPatch() {
  CDatabasePatch patch(PatchRestores());
  {
    platform::WaitCursor wait;
    common::CParts& parts = *Sets().GetPartsSet();
    std::vector<std::int64_t> ids;
    try {
      parts.CloseIfOpen();
      parts.m_filter = {};
      parts.m_sort = "[Device Name]";
      parts.Open();
      for (; !parts.IsEOF(); parts.MoveNext())
        if (!parts.GetText("Device Name").empty()) ids.push_back(parts.GetLong("id"));
      parts.Close();
    } catch (const platform::db::DbError& error) {
      ReportDatabaseError(error);
      ids.clear();
    }
    parts.CloseIfOpen();
    parts.m_sort.clear();
    for (std::int64_t id : ids) {
      skemora::CPartTemplate* part = RestorePart(parts, id, true);
      if (part && part->IsDigital()) patch.AddPart(part);
      else delete part;
    }
    parts.CloseIfOpen();
  }
  patch.StoreToFile();
  patch.ReleaseProcessModelTypes();
}

}  // namespace kettrin

namespace kettrin {

namespace {

// The application bound to another database while it lives: its record sets, its current
// database and the process's parts connection, through which the shared model classes read;
// bound back to the home database at the end, however the scope is left. The other
// connection is handed back to its owner then.
class BoundToOtherDatabase {
 public:
  BoundToOtherDatabase(CKettrinApp& app, std::unique_ptr<skemora::CPartsDatabase>& other)
      : app_(app), other_(other), home_(app.GetDatabase()) {
    platform::db::Database* database = other->GetDatabase();
    app_.BindRecordsets(nullptr);
    app_.SetDatabase(database);
    app_.BindRecordsets(database);
    homeConnection_ = skemora::CPartsDatabase::ExchangeCurrent(std::move(other));
  }
  ~BoundToOtherDatabase() {
    other_ = skemora::CPartsDatabase::ExchangeCurrent(std::move(homeConnection_));
    app_.BindRecordsets(nullptr);
    app_.SetDatabase(home_);
    app_.BindRecordsets(home_);
  }
  BoundToOtherDatabase(const BoundToOtherDatabase&) = delete;
  BoundToOtherDatabase& operator=(const BoundToOtherDatabase&) = delete;

 private:
  CKettrinApp& app_;
  std::unique_ptr<skemora::CPartsDatabase>& other_;
  platform::db::Database* home_;
  std::unique_ptr<skemora::CPartsDatabase> homeConnection_;
};

// The IDs the records had in the database they were collected from mean nothing in this one:
// each store finds its row by name. The process model types and definitions keep theirs, as
// the registry's shared ones are among them.
void ForgetCollectedIDs(CDatabasePatch& patch) {
  for (skemora::CSymbolTemplate* symbol : patch.symbols) {
    if (!symbol) continue;
    symbol->symbolID = -1;
    if (glyfedx::CSymbolTemplate* form = patch.LibrarySymbol(symbol->GetName())) form->m_nSymbolID = -1;
  }
  for (skemora::CPrimitiveModel* model : patch.processModels)
    if (model) model->databaseID = -1;
  for (skemora::CBehavior* model : patch.simModels)
    if (model) model->dbID = -1;
  for (skemora::CPartTemplate* part : patch.parts) {
    if (!part) continue;
    part->partID = -1;
    part->modelID = -1;
    part->symbolID = -1;
    if (skemora::CBehavior* model = part->GetBehavior()) model->dbID = -1;
    if (skemora::CSymbolTemplate* symbol = part->GetSymbol()) symbol->symbolID = -1;
  }
  for (skemora::CPackage* package : patch.packages) {
    if (!package) continue;
    package->m_dbID = -1;
    // The apply takes the drawing symbol's ID from its name here.
    package->m_symbolID = -1;
  }
}

}  // namespace

bool CKettrinApp::OnUpdateMergeDatabase() const { return GetDatabase() != nullptr; }

void CKettrinApp::OnMergeDatabase() {
  platform::db::Database* home = GetDatabase();
  if (!home) return;
  skemora::DatabaseFileRequest request;
  request.defaultExtension = "mdb";
  request.initialName = databasePath_;
  request.filter = kDatabaseFilter;
  const std::optional<std::string> chosen = chooser_ ? chooser_(request) : std::nullopt;
  if (!chosen) return;
  // Nothing is written to the other database: read-only serves a locked file as well.
  auto fresh = std::make_unique<platform::db::Database>();
  try {
    common::OpenPartsDatabase(*fresh, *chosen, platform::db::OpenMode::ReadOnly);
    // A database of other tables (or an empty file, which opens as one without any) is told
    // once, as its first read would tell it.
    for (const char* table : {"Parts", "SimModels", "Symbols", "categories"})
      if (!fresh->TableExists(table))
        throw platform::db::DbError(platform::db::errc::kItemNotFound,
                                    std::string("The database engine cannot find the input table or query '") +
                                        table + "'.");
  } catch (const platform::db::DbError& error) {
    ReportDatabaseError(error);
    return;
  }
  platform::WaitCursor wait;
  // A second connection: the home one stays open, so it cannot fail to come back, and a
  // database merged into itself is read through its own connection.
  auto other = std::make_unique<skemora::CPartsDatabase>(profile_, profile_, environment_.programFolder);
  other->AdoptConnection(std::move(fresh), *chosen);
  platform::db::Database* source = other->GetDatabase();
  SetMergeDatabase(source);
  CDatabasePatch patch(PatchRestores());
  bool collected = false;
  try {
    BoundToOtherDatabase bound(*this, other);
    skemora::CPartsDatabase::Current().LoadCategoryTree();
    collected = patch.BuildFromDatabase(*source);
  } catch (const platform::db::DbError& error) {
    ReportDatabaseError(error);
  }
  if (collected) {
    try {
      MergeCategoriesFrom(*source);
    } catch (const platform::db::DbError& error) {
      ReportDatabaseError(error);
      collected = false;
    }
  }
  SetMergeDatabase(nullptr);
  other.reset();
  if (!collected) {
    patch.ReleaseProcessModelTypes();
    // The tree was built over the other database while collecting.
    try {
      RebuildApplicationCategoryTree();
    } catch (const platform::db::DbError& error) {
      ReportDatabaseError(error);
    }
    return;
  }
  ForgetCollectedIDs(patch);
  ApplyPatch(patch);
  LoadCategoryNames();
}

}  // namespace kettrin
