/*
 * Carries out the commands that import part text files, map packages and pins, and compare parts.
 * The file imports share RunOnPartFile, which asks for the file, opens it and hands it to a
 * reader; the other commands check for an open database and then start their work directly. A
 * database error thrown by that work is reported here and goes no further. InstallIvexMapCommands
 * ties the command ids to these functions.
 */
#include "kettrin/IvexMapCommands.h"

#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <system_error>

#include "kettrin/Commands.h"
#include "kettrin/IvexMaps.h"
#include "kettrin/KettrinApp.h"
#include "kettrin/KettrinContext.h"
#include "kettrin/MaintenanceCommands.h"
#include "kettrin/PinMapFromEwb.h"
#include "kettrin/PrefixPartCompare.h"
#include "platform/DbValue.h"
#include "platform/Messages.h"
#include "platform/WaitCursor.h"
#include "StdioFileCloser.h"

namespace kettrin {

namespace {

constexpr const char* kPartFileNotOpened = "File could not be opened.";

// The shell of the file commands: the file asked for, opened and, when not empty, handed to
// the readers with its path.
void RunOnPartFile(CKettrinApp& app, bool needsDatabase,
                   const std::function<void(std::FILE*, const std::string&)>& read) {
  if (needsDatabase && !app.GetDatabase()) {
    platform::Alert(kOpenDatabaseFirst);
    return;
  }
  // The flag is shared by the program, so a stop left over from an earlier command is cleared
  // before the reader starts.
  KettrinContext::Get().g_stopFlag = false;
  skemora::DatabaseFileRequest request;
  request.defaultExtension = "txt";
  request.filter = kIvexPartFileFilter;
  request.hideReadOnly = true;
  request.overwritePrompt = false;
  const std::optional<std::string> path = app.ChooseImportFile(request);
  if (!path) return;
  std::error_code error;
  // A directory or a missing path gives a null handle and so the message below; the error_code
  // overload returns false where the other would throw. Binary mode hands the readers the bytes
  // unchanged, carriage returns included.
  StdioFileHandle file(
      std::filesystem::is_regular_file(*path, error) ? std::fopen(path->c_str(), "rb") : nullptr);
  if (!file) {
    platform::Alert(kPartFileNotOpened);
    return;
  }
  platform::WaitCursor wait;
  // An empty file ends the command without a message. When the size can't be read, file_size
  // returns the largest value rather than 0, so the error is tested as well.
  if (std::filesystem::file_size(*path, error) == 0 || error) return;
  try {
    read(file.get(), *path);
  } catch (const platform::db::DbError& failure) {
    // The exception has cut the reader short, so the log is closed here, before the failure is
    // reported.
    ExchangeErrorLog().Close();
    ReportDatabaseError(failure);
  }
}

}  // namespace

void OnImportSpecial(CKettrinApp& app) {
  RunOnPartFile(app, true, [](std::FILE* file, const std::string&) { ImportFootprintPackages(file); });
}

void OnImportSpecialII(CKettrinApp& app) {
  RunOnPartFile(app, false, [](std::FILE* file, const std::string&) { ImportLibraryTextForPads(file); });
}

void OnImportIvexPartMapFile(CKettrinApp& app) {
  RunOnPartFile(app, true, [](std::FILE* file, const std::string& path) { ImportIvexPartMap(file, path); });
}

void OnImportIvexPinMapFile(CKettrinApp& app) {
  RunOnPartFile(app, true, [](std::FILE* file, const std::string& path) { ImportIvexPinMap(file, path); });
}

void OnImportIvexPartAndPinMapFile(CKettrinApp& app) {
  RunOnPartFile(app, true, [](std::FILE* file, const std::string& path) {
    ImportIvexPartMap(file, path);
    // Both readers work on the same open file, and the first leaves the position where it stopped
    // reading. A database error in the part map skips the pin map.
    std::rewind(file);
    ImportIvexPinMap(file, path);
  });
}

void OnMapIvexToEwb(CKettrinApp& app) {
  if (!app.GetDatabase()) {
    platform::Alert(kOpenDatabaseFirst);
    return;
  }
  // Declared outside the try so that the message comes after the wait cursor's scope has ended.
  bool written = false;
  try {
    platform::WaitCursor wait;
    written = MapIvexToEwb();
  } catch (const platform::db::DbError& failure) {
    ReportDatabaseError(failure);
    return;
  }
  if (written) platform::Alert(kPackageMapWritten);
}

namespace {

void RunComparison(CKettrinApp& app, void (*compare)()) {
  if (!app.GetDatabase()) {
    platform::Alert(kOpenDatabaseFirst);
    return;
  }
  try {
    platform::WaitCursor wait;
    compare();
  } catch (const platform::db::DbError& failure) {
    // A comparison broken off midway may have filled these shared lists in part; emptying them
    // keeps half a result from being taken for a whole one.
    KettrinContext::Get().g_missingPartsList.clear();
    KettrinContext::Get().g_foundPartsList.clear();
    ReportDatabaseError(failure);
  }
}

}  // namespace

void OnCompareEwbParts(CKettrinApp& app) { RunComparison(app, &CompareEwbParts); }
void OnCompareEwbPartsReverse(CKettrinApp& app) { RunComparison(app, &CompareEwbPartsReverse); }

void OnBuildEwbPinMap(CKettrinApp& app) {
  if (!app.GetDatabase()) {
    platform::Alert(kOpenDatabaseFirst);
    return;
  }
  try {
    platform::WaitCursor wait;
    BuildEwbPinMap();
  } catch (const platform::db::DbError& failure) {
    ReportDatabaseError(failure);
  }
}

void InstallIvexMapCommands(CKettrinApp& app) {
  // A second call finds the keywords present and doesn't load them again.
  if (LibraryTextKeywords().empty()) LoadLibraryTextKeywords();
  // The handlers keep a reference to app, so it must live as long as they can be called.
  RegisterCommand(kCommandImportSpecial, [&app] { OnImportSpecial(app); });
  RegisterCommand(kCommandImportSpecialII, [&app] { OnImportSpecialII(app); });
  RegisterCommand(kCommandImportIvexPartMap, [&app] { OnImportIvexPartMapFile(app); });
  RegisterCommand(kCommandMapIvexToEwb, [&app] { OnMapIvexToEwb(app); });
  RegisterCommand(kCommandImportIvexPinMap, [&app] { OnImportIvexPinMapFile(app); });
  RegisterCommand(kCommandImportIvexPartAndPinMap, [&app] { OnImportIvexPartAndPinMapFile(app); });
  RegisterCommand(kCommandCompareEwbParts, [&app] { OnCompareEwbParts(app); });
  RegisterCommand(kCommandCompareEwbPartsReverse, [&app] { OnCompareEwbPartsReverse(app); });
  RegisterCommand(kCommandBuildEwbPinMap, [&app] { OnBuildEwbPinMap(app); });
}

}  // namespace kettrin
