#include "kettrin/EagleExportCommands.h"

#include <QApplication>
#include <QFileDialog>
#include <filesystem>
#include <optional>

#include "kettrin/Commands.h"
#include "kettrin/EagleExport.h"
#include "kettrin/KettrinApp.h"
#include "platform/DbValue.h"
#include "platform/Messages.h"
#include "platform/NumberText.h"
#include "platform/WaitCursor.h"

namespace kettrin {

namespace {

constexpr const char* kNoDatabase = "Open the database first";

// No overwrite question: the export empties a script it is pointed at.
std::optional<std::string> AskForScript(CKettrinApp& app) {
  skemora::DatabaseFileRequest request;
  request.defaultExtension = "scr";
  request.filter = kEagleScriptFilter;
  request.overwritePrompt = false;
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
  if (logPath.empty()) return;
  const std::string name = std::filesystem::path(logPath).filename().string();
  platform::Alert(platform::FormatC(kLogWrittenFormat, name.c_str()));
}

}  // namespace

namespace {

void RunExport(CKettrinApp& app, EagleExportResult (*exportTo)(const std::string&)) {
  if (!app.GetDatabase()) {
    platform::Alert(kNoDatabase);
    return;
  }
  const std::optional<std::string> path = AskForScript(app);
  if (!path) return;
  EagleExportResult result;
  try {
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

void OnExportEagleScriptParts(CKettrinApp& app) {
  if (!app.GetDatabase()) {
    platform::Alert(kNoDatabase);
    return;
  }
  const std::optional<std::string> path = AskForScript(app);
  if (!path) return;
  const std::filesystem::path chosen(*path);
  std::string extension = chosen.extension().string();
  if (!extension.empty()) extension.erase(0, 1);
  const std::string folder = chosen.parent_path().empty() ? std::string(".") : chosen.parent_path().string();
  EagleCategoryExport result;
  try {
    platform::WaitCursor wait;
    result = ExportEagleScriptParts(folder, chosen.stem().string(), extension, app.categoryNames);
  } catch (const platform::db::DbError& error) {
    ReportDatabaseError(error);
    return;
  }
  if (!result.opened) platform::Alert(kScriptNotOpened);
}

void InstallEagleExportCommands(CKettrinApp& app) {
  RegisterCommand(kCommandExportEagleScriptParts, [&app] { OnExportEagleScriptParts(app); });
  RegisterCommand(kCommandExportEagleScript, [&app] { OnExportEagleScript(app); });
  RegisterCommand(kCommandExportEagleScriptSymbols, [&app] { OnExportEagleScriptSymbols(app); });
  RegisterCommand(kCommandExportEagleScriptPackages, [&app] { OnExportEagleScriptPackages(app); });
}

}  // namespace kettrin
