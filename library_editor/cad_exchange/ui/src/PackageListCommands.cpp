#include "kettrin/PackageListCommands.h"

#include <QApplication>
#include <QFileDialog>
#include <QStringList>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <system_error>

#include "kettrin/Commands.h"
#include "kettrin/IvexPartChecks.h"
#include "kettrin/KettrinApp.h"
#include "kettrin/KettrinContext.h"
#include "kettrin/PackageListImport.h"
#include "kettrin/PartPinCheck.h"
#include "platform/DbValue.h"
#include "platform/Messages.h"
#include "platform/WaitCursor.h"

namespace kettrin {

namespace {

constexpr const char* kPackageListNoDatabase = "Open the database first";
constexpr const char* kPackageListNotOpened = "File could not be opened.";

std::optional<std::string> AskForPackageList(const skemora::DatabaseFileRequest& request) {
  QStringList filters;
  const QStringList parts = QString::fromStdString(request.filter).split('|', Qt::SkipEmptyParts);
  for (int k = 0; k + 1 < parts.size(); k += 2)
    filters << (parts[k].contains('(') ? parts[k] : parts[k] + " (" + parts[k + 1] + ")");
  QFileDialog dialog(QApplication::activeWindow());
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setNameFilters(filters);
  dialog.setDefaultSuffix(QString::fromStdString(request.defaultExtension));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return dialog.selectedFiles().front().toStdString();
}

struct PackageListCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

// Opens the list at path and, when it is not empty, reads it; notOpened is the message when the
// path names no readable file.
void ReadPackageListAt(const std::string& path, bool checkOnly, const char* notOpened) {
  std::error_code error;
  std::unique_ptr<std::FILE, PackageListCloser> file(
      std::filesystem::is_regular_file(path, error) ? std::fopen(path.c_str(), "rb") : nullptr);
  if (!file) {
    platform::Alert(notOpened);
    return;
  }
  platform::WaitCursor wait;
  if (std::filesystem::file_size(path, error) == 0 || error) return;
  try {
    ImportPackageList(file.get(), checkOnly);
  } catch (const platform::db::DbError& failure) {
    ReportDatabaseError(failure);
  }
}

void AskAndReadPackageList(CKettrinApp& app, bool checkOnly) {
  if (!app.GetDatabase()) {
    platform::Alert(kPackageListNoDatabase);
    return;
  }
  KettrinContext::Get().g_stopFlag = false;
  skemora::DatabaseFileRequest request;
  request.defaultExtension = "txt";
  request.filter = kPackageListFileFilter;
  request.hideReadOnly = true;
  request.overwritePrompt = true;
  const std::optional<std::string> path =
      app.openFileChooser ? app.openFileChooser(request) : AskForPackageList(request);
  if (!path) return;
  ReadPackageListAt(*path, checkOnly, kPackageListNotOpened);
}

template <typename Check>
void RunPartCheck(CKettrinApp& app, Check check) {
  if (!app.GetDatabase()) {
    platform::Alert(kPackageListNoDatabase);
    return;
  }
  try {
    platform::WaitCursor wait;
    check();
  } catch (const platform::db::DbError& failure) {
    ReportDatabaseError(failure);
  }
}

}  // namespace

void OnImportPackageList(CKettrinApp& app) { AskAndReadPackageList(app, false); }

void CheckSuperPcbPackageFile(CKettrinApp& app) { AskAndReadPackageList(app, true); }

void CheckSuperPcbModelFile(CKettrinApp& app) {
  if (!app.GetDatabase()) {
    platform::Alert(kPackageListNoDatabase);
    return;
  }
  KettrinContext::Get().g_stopFlag = false;
  ReadPackageListAt(kFixedPackageListName, true, kFixedPackageListNotOpened);
}

void InstallPackageListCommands(CKettrinApp& app) {
  RegisterCommand(kCommandImportPackageList, [&app] { OnImportPackageList(app); });
  RegisterCommand(kCommandCheckSuperPcbModelFile, [&app] { CheckSuperPcbModelFile(app); });
  RegisterCommand(kCommandCheckSuperPcbPackageFile, [&app] { CheckSuperPcbPackageFile(app); });
  RegisterCommand(kCommandMatchPartsToIvexParts, [&app] { RunPartCheck(app, [] { MatchPartsToIvexParts(); }); });
  RegisterCommand(kCommandMatchIvexPartsToParts, [&app] { RunPartCheck(app, [] { MatchIvexPartsToParts(); }); });
  RegisterCommand(kCommandCheckAllPartPins, [&app] { RunPartCheck(app, [] { CheckAllPartPins(); }); });
}

}  // namespace kettrin
