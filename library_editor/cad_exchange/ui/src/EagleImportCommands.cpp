/*
 * Imports an Eagle library text file into the open database and writes the messages gathered on
 * the way to a log. Both commands go through RunEagleImport, which asks for the file, then for the
 * defaults of the new models, and only then reads and imports the text. The importer's messages
 * are taken from the error list in the shared context, and the list is emptied once it has been
 * written out. Cancelling either question ends the command before the database is changed.
 */
#include "kettrin/EagleImportCommands.h"

#include <QDialog>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <vector>

#include "kettrin/Commands.h"
#include "kettrin/EagleLibraryImport.h"
#include "kettrin/EagleLibraryScript.h"
#include "kettrin/KettrinApp.h"
#include "kettrin/KettrinContext.h"
#include "kettrin/MaintenanceCommands.h"
#include "kettrin/NameLookups.h"
#include "kettrin/NewModelDefaultsDlg.h"
#include "platform/DbValue.h"
#include "platform/Messages.h"
#include "platform/NumberText.h"
#include "platform/WaitCursor.h"
#include "skemora/TextFiles.h"

namespace kettrin {

namespace {

constexpr const char* kImportNoDatabase = "Open the database first";

struct ImportFileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

// Every entry and its line end, then the list emptied; nothing, the list kept, when the log
// cannot be created.
bool WriteImportLog(const std::string& logName) {
  std::vector<std::string>& messages = KettrinContext::Get().g_errorLog;
  // Binary mode keeps the "\r\n" written after each entry as it is on every platform.
  std::unique_ptr<std::FILE, ImportFileCloser> log(std::fopen(logName.c_str(), "wb"));
  if (!log) return false;
  for (const std::string& entry : messages) {
    std::fwrite(entry.data(), 1, entry.size(), log.get());
    std::fwrite("\r\n", 1, 2, log.get());
  }
  // The pointer gives up the file first, so it is not closed a second time. A failed close can
  // mean that buffered text was not written, so the list is kept then too.
  if (std::fclose(log.release()) != 0) return false;
  messages.clear();
  return true;
}

void RunEagleImport(CKettrinApp& app, bool replaceExisting, bool requestGroup) {
  if (!app.GetDatabase()) {
    platform::Alert(kImportNoDatabase);
    return;
  }
  KettrinContext& context = KettrinContext::Get();
  context.libraryKind = kLibraryFileText;
  // The flag is shared, so it is cleared here lest a stop left from an earlier run carry over into
  // this one.
  context.g_stopFlag = false;
  skemora::DatabaseFileRequest request;
  request.defaultExtension = "txt";
  request.filter = kEagleLibraryFilter;
  request.hideReadOnly = true;
  request.overwritePrompt = false;  // an open dialog asks no overwrite question
  const std::optional<std::string> path = app.ChooseImportFile(request);
  if (!path) return;
  const std::string chosenName = std::filesystem::path(*path).filename().string();
  const std::string logName = EagleImportLogName(*path);

  CNewModelDefaultsDlg dialog(app, app.MainWindow());
  dialog.description = kImportedFromEagle;
  if (dialog.exec() != QDialog::Accepted) return;

  try {
    std::string text;
    std::error_code error;
    if (std::filesystem::is_regular_file(*path, error) && skemora::ReadTextFileToString(*path, text)) {
      platform::WaitCursor wait;
      // Done before the import call, so the package map is rebuilt for each run.
      BuildEaglePackageMap();
      EagleImportDefaults defaults;
      defaults.categoryPath = dialog.category;
      defaults.description = dialog.description;
      defaults.keywords = dialog.keywords;
      defaults.manufacturerName = dialog.manufacturer;
      // The category and the manufacturer go to the importer both as text and as the id looked up
      // here once for the whole library.
      defaults.categoryID = app.CategoryPathToID(dialog.category);
      defaults.manufacturerID = static_cast<long>(ManufacturerNameToID(dialog.manufacturer));
      if (!ImportEagleLibraryText(text, defaults, replaceExisting, requestGroup).processed) {
        platform::Alert(kCouldNotProcessLibrary);
        return;
      }
    }
  } catch (const platform::db::DbError&) {
    platform::Alert(kCouldNotProcessLibrary);
    return;
  }
  if (context.g_errorLog.empty()) return;
  if (WriteImportLog(logName)) platform::Alert(platform::FormatC(kEagleImportLogFormat, chosenName.c_str()));
}

}  // namespace

// The extension is kept and another added: "in/parts.txt" gives "ZXEagleImport_parts.txt.txt". The
// folder is dropped, so the log lands in the working folder, not beside the library.
std::string EagleImportLogName(const std::string& chosenPath) {
  return "ZXEagleImport_" + std::filesystem::path(chosenPath).filename().string() + ".txt";
}

// The two flags are replaceExisting and requestGroup. This command turns both off and the next one
// turns both on.
void OnImportEagleLibrary(CKettrinApp& app) { RunEagleImport(app, false, false); }
void OnImportEagleLibraryRequestGroups(CKettrinApp& app) { RunEagleImport(app, true, true); }

void InstallEagleImportCommands(CKettrinApp& app) {
  RegisterCommand(kCommandImportEagleLibrary, [&app] { OnImportEagleLibrary(app); });
  RegisterCommand(kCommandImportEagleLibraryRequestGroups, [&app] { OnImportEagleLibraryRequestGroups(app); });
}

}  // namespace kettrin
