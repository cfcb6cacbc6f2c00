/*
 * Carries out the commands that read package, model and pin lists from text files and those that
 * compare the parts in the database. InstallPackageListCommands ties each command to a handler,
 * and each handler stops with an alert when no database is open. Commands with a file dialog go
 * through AskForTextFile, the fixed-name check opens its list directly, and the part checks share
 * RunPartCheck. The parsing and comparing happen in the called import and check functions, whose
 * database errors are caught here and passed to ReportDatabaseError.
 */
#include "kettrin/PackageListCommands.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <system_error>

#include "kettrin/Commands.h"
#include "kettrin/IvexPartChecks.h"
#include "kettrin/IvexPinFile.h"
#include "kettrin/KettrinApp.h"
#include "kettrin/KettrinContext.h"
#include "kettrin/MaintenanceCommands.h"
#include "kettrin/PackageListImport.h"
#include "kettrin/PartPinCheck.h"
#include "platform/DbValue.h"
#include "platform/Messages.h"
#include "platform/WaitCursor.h"
#include "StdioFileCloser.h"
#include "skemora/CLibrary.h"

namespace kettrin {

namespace {

constexpr const char* kPackageListNotOpened = "File could not be opened.";

// Opens the list at path and, when it is not empty, reads it; notOpened is the message when the
// path names no readable file.
void ReadPackageListAt(const std::string& path, bool checkOnly, const char* notOpened) {
  std::error_code error;
  StdioFileHandle file(
      std::filesystem::is_regular_file(path, error) ? std::fopen(path.c_str(), "rb") : nullptr);
  if (!file) {
    platform::Alert(notOpened);
    return;
  }
  platform::WaitCursor wait;
  // An empty list ends without a message. The size call has to stand first, since it sets error;
  // on failure it returns the largest value, not 0, so the size alone would not reveal it.
  if (std::filesystem::file_size(path, error) == 0 || error) return;
  try {
    ImportPackageList(file.get(), checkOnly);
  } catch (const platform::db::DbError& failure) {
    ReportDatabaseError(failure);
  }
}

// The text file the user chooses through the open dialog with the filter; none on Cancel or
// without a database.
std::optional<std::string> AskForTextFile(CKettrinApp& app, const char* filter) {
  if (!app.GetDatabase()) {
    platform::Alert(kOpenDatabaseFirst);
    return std::nullopt;
  }
  // Clears a stop request left by an earlier run before the next one begins.
  KettrinContext::Get().g_stopFlag = false;
  KettrinContext::Get().libraryKind = kLibraryFileText;
  skemora::DatabaseFileRequest request;
  request.defaultExtension = "txt";
  request.filter = filter;
  request.hideReadOnly = true;
  request.overwritePrompt = true;
  return app.ChooseImportFile(request);
}

void AskAndReadPackageList(CKettrinApp& app, bool checkOnly) {
  // An empty result covers both Cancel and no database. The latter has already been reported, so
  // nothing more is said here.
  if (const std::optional<std::string> path = AskForTextFile(app, kPackageListFileFilter))
    ReadPackageListAt(*path, checkOnly, kPackageListNotOpened);
}

template <typename Check>
void RunPartCheck(CKettrinApp& app, Check check) {
  if (!app.GetDatabase()) {
    platform::Alert(kOpenDatabaseFirst);
    return;
  }
  try {
    // Declared inside the try block, so the wait cursor is gone before the handler below reports
    // an error.
    platform::WaitCursor wait;
    check();
  } catch (const platform::db::DbError& failure) {
    ReportDatabaseError(failure);
  }
}

}  // namespace

void OnImportPackageList(CKettrinApp& app) { AskAndReadPackageList(app, false); }

void CheckSuperPcbPackageFile(CKettrinApp& app) { AskAndReadPackageList(app, true); }

// Reads a list of fixed name without asking for a file. It bypasses AskForTextFile and so has to
// repeat the database check and the reset of the stop flag itself.
void CheckSuperPcbModelFile(CKettrinApp& app) {
  if (!app.GetDatabase()) {
    platform::Alert(kOpenDatabaseFirst);
    return;
  }
  KettrinContext::Get().g_stopFlag = false;
  ReadPackageListAt(kFixedPackageListName, true, kFixedPackageListNotOpened);
}

void OnImportSuperPcbModels(CKettrinApp& app) {
  const std::optional<std::string> path = AskForTextFile(app, kSuperPcbModelFileFilter);
  if (!path) return;
  try {
    platform::WaitCursor wait;
    ImportSuperPcbModelFile(*path);
  } catch (const platform::db::DbError& failure) {
    ReportDatabaseError(failure);
  }
}

void CheckIvexPinFileCommand(CKettrinApp& app) {
  const std::optional<std::string> path = AskForTextFile(app, kPinFileFilter);
  if (!path) return;
  std::error_code error;
  StdioFileHandle file(
      std::filesystem::is_regular_file(*path, error) ? std::fopen(path->c_str(), "rb") : nullptr);
  if (!file) {
    platform::Alert(kPackageListNotOpened);
    return;
  }
  try {
    platform::WaitCursor wait;
    CheckIvexPinFile(file.get());
  } catch (const platform::db::DbError& failure) {
    ReportDatabaseError(failure);
  }
}

// The handlers keep a reference to app, so it must outlive the registered commands.
void InstallPackageListCommands(CKettrinApp& app) {
  RegisterCommand(kCommandImportPackageList, [&app] { OnImportPackageList(app); });
  RegisterCommand(kCommandCheckSuperPcbModelFile, [&app] { CheckSuperPcbModelFile(app); });
  RegisterCommand(kCommandCheckSuperPcbPackageFile, [&app] { CheckSuperPcbPackageFile(app); });
  RegisterCommand(kCommandMatchPartsToIvexParts, [&app] { RunPartCheck(app, [] { MatchPartsToIvexParts(); }); });
  RegisterCommand(kCommandMatchIvexPartsToParts, [&app] { RunPartCheck(app, [] { MatchIvexPartsToParts(); }); });
  RegisterCommand(kCommandCheckAllPartPins, [&app] { RunPartCheck(app, [] { CheckAllPartPins(); }); });
  RegisterCommand(kCommandImportSuperPcbModels, [&app] { OnImportSuperPcbModels(app); });
  RegisterCommand(kCommandCheckIvexPinFile, [&app] { CheckIvexPinFileCommand(app); });
}

}  // namespace kettrin
