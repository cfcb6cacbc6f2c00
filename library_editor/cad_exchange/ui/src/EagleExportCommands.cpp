/*
 * Runs the commands that write Eagle scripts from the open database. Two runners share one
 * sequence: check for a database, ask for the script, export under a wait cursor, then report.
 * RunExport hands its exporter the chosen path and tells of any log, while RunCategoryExport hands
 * over the path in pieces together with the application's category names. The digital parts export
 * also asks for a range of parts through a callback given to the exporter, and that range is
 * remembered until the program ends.
 */
#include "kettrin/EagleExportCommands.h"

#include <QApplication>
#include <QFileDialog>
#include <filesystem>
#include <functional>
#include <optional>

#include "kettrin/Commands.h"
#include "kettrin/EagleExport.h"
#include "kettrin/EaglePartScriptDlg.h"
#include "kettrin/KettrinApp.h"
#include "platform/DbValue.h"
#include "platform/Messages.h"
#include "platform/NumberText.h"
#include "platform/WaitCursor.h"

namespace kettrin {

namespace {


// No overwrite question: the export empties a script it is pointed at.
std::optional<std::string> AskForScript(CKettrinApp& app) {
  skemora::DatabaseFileRequest request;
  request.defaultExtension = "scr";
  request.filter = kEagleScriptFilter;
  request.overwritePrompt = false;
  // A chooser function set on the application takes the place of the dialog and receives the same
  // request, so the settings below must agree with those above.
  if (app.textFileChooser) return app.textFileChooser(request);
  QFileDialog dialog(app.MainWindow(), QString(), QString(), QString::fromUtf8(kEagleScriptFilter));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setDefaultSuffix("scr");
  dialog.setOption(QFileDialog::DontConfirmOverwrite);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return dialog.selectedFiles().front().toStdString();
}

void TellOfLog(const std::string& logPath) {
  // An empty path means there is no log to tell of. The message shows the file name alone:
  // "out/run.txt" is told as "run.txt".
  if (logPath.empty()) return;
  const std::string name = std::filesystem::path(logPath).filename().string();
  platform::Alert(platform::FormatC(kLogWrittenFormat, name.c_str()));
}

}  // namespace

namespace {

// The exporter is passed in, so the commands differ only in that function. A cancelled file
// question ends the command silently; a database error and a script that cannot be opened each
// give a message and skip the log notice.
void RunExport(CKettrinApp& app, const std::function<EagleExportResult(const std::string&)>& exportTo) {
  if (!app.GetDatabase()) {
    platform::Alert(kOpenDatabaseFirst);
    return;
  }
  const std::optional<std::string> path = AskForScript(app);
  if (!path) return;
  EagleExportResult result;
  try {
    // Its scope is the try block, so it has ended before any of the messages below, also when the
    // export throws.
    platform::WaitCursor wait;
    result = exportTo(*path);
  } catch (const platform::db::DbError& error) {
    ReportDatabaseError(error);
    return;
  }
  if (!result.opened) {
    platform::Alert(kScriptNotOpened);
    return;
  }
  TellOfLog(result.logPath);
}

}  // namespace

void OnExportEagleScript(CKettrinApp& app) { RunExport(app, ExportEagleScript); }
void OnExportEagleScriptSymbols(CKettrinApp& app) { RunExport(app, ExportEagleScriptSymbols); }
void OnExportEagleScriptPackages(CKettrinApp& app) { RunExport(app, ExportEagleScriptPackages); }

namespace {

using CategoryExport = EagleCategoryExport (*)(const std::string&, const std::string&, const std::string&,
                                               const std::vector<std::string>&);

void RunCategoryExport(CKettrinApp& app, CategoryExport exportTo) {
  if (!app.GetDatabase()) {
    platform::Alert(kOpenDatabaseFirst);
    return;
  }
  const std::optional<std::string> path = AskForScript(app);
  if (!path) return;
  // The exporter takes the path in parts. "out/lib.scr" gives the folder "out", the stem "lib" and
  // the extension "scr" without its dot; plain "lib.scr" has no parent folder, so "." is passed.
  const std::filesystem::path chosen(*path);
  std::string extension = chosen.extension().string();
  if (!extension.empty()) extension.erase(0, 1);
  const std::string folder = chosen.parent_path().empty() ? std::string(".") : chosen.parent_path().string();
  EagleCategoryExport result;
  try {
    platform::WaitCursor wait;
    result = exportTo(folder, chosen.stem().string(), extension, app.categoryNames);
  } catch (const platform::db::DbError& error) {
    ReportDatabaseError(error);
    return;
  }
  if (!result.opened) platform::Alert(kScriptNotOpened);
}

}  // namespace

void OnExportEagleScriptParts(CKettrinApp& app) { RunCategoryExport(app, ExportEagleScriptParts); }
void OnExportEagleScriptPartsNoPackages(CKettrinApp& app) {
  RunCategoryExport(app, ExportEagleScriptPartsNoPackages);
}

// One range for the whole program, created on the first call. The reference lets the digital parts
// command write its answer back, so the next dialog opens with the last accepted values.
EaglePartRange& EaglePartScriptRange() {
  static EaglePartRange range;
  return range;
}

void OnExportEagleScriptDigitalParts(CKettrinApp& app) {
  RunExport(app, [&app](const std::string& path) {
    // The question is a callback, so it is asked when the exporter calls for it, already under
    // RunExport's wait cursor. Cancel returns no range and leaves the remembered one unchanged.
    return ExportEagleScriptDigitalParts(path, [&app]() -> std::optional<EaglePartRange> {
      CEaglePartScriptDlg dialog(app.MainWindow());
      EaglePartRange& range = EaglePartScriptRange();
      dialog.start = range.start;
      dialog.count = range.count;
      // The question is no time to wait: the arrow while it is up.
      QApplication::setOverrideCursor(Qt::ArrowCursor);
      const int answer = dialog.exec();
      QApplication::restoreOverrideCursor();
      if (answer != QDialog::Accepted) return std::nullopt;
      range = {dialog.start, dialog.count};
      return range;
    });
  });
}

void InstallEagleExportCommands(CKettrinApp& app) {
  // Each handler refers to the application, which must therefore live as long as the commands can
  // be called.
  RegisterCommand(kCommandExportEagleScriptParts, [&app] { OnExportEagleScriptParts(app); });
  RegisterCommand(kCommandExportEagleScript, [&app] { OnExportEagleScript(app); });
  RegisterCommand(kCommandExportEagleScriptSymbols, [&app] { OnExportEagleScriptSymbols(app); });
  RegisterCommand(kCommandExportEagleScriptPackages, [&app] { OnExportEagleScriptPackages(app); });
  RegisterCommand(kCommandExportEagleScriptPartsNoPackages, [&app] { OnExportEagleScriptPartsNoPackages(app); });
  RegisterCommand(kCommandExportEagleScriptDigitalParts, [&app] { OnExportEagleScriptDigitalParts(app); });
}

}  // namespace kettrin
