// The database patch commands of the application: "Apply Patch to Database..." (32831) and the
// start-up apply of the command line's patch file, and the restores a patch's walk reads.
#include <QApplication>
#include <QFileDialog>

#include "kettrin/CategoryTrees.h"
#include "kettrin/DatabasePatch.h"
#include "kettrin/KettrinApp.h"
#include "kettrin/PatchApply.h"
#include "kettrin/PatchSetupDlg.h"
#include "platform/Database.h"
#include "platform/Files.h"
#include "platform/Messages.h"
#include "platform/WaitCursor.h"
#include "skemora/CBehavior.h"
#include "skemora/CPartTemplate.h"
#include "skemora/CPrimitiveModel.h"
#include "skemora/CSymbolTemplate.h"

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
