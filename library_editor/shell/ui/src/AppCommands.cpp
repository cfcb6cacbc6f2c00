// The application's commands that run the frame's dialogs, and its help requests.
#include <QApplication>
#include <QFileDialog>
#include <QMdiSubWindow>
#include <QString>

#include "kettrin/KettrinApp.h"
#include "kettrin/MainFrame.h"
#include "platform/Archive.h"
#include "platform/Files.h"
#include "platform/Help.h"
#include "platform/Messages.h"
#include "skemora/CInitialFiltersDlg.h"
#include "skemora/DigitalDeviceKinds.h"

namespace kettrin {

namespace {

constexpr const char* kReloadQuestion =
    "Category And Manufacturer file has been changed.\n"
    "Would you like to reload categories and manufacturers from this file?";

// The Qt Save As dialog of a text file request: the overwrite question is Qt's.
std::optional<std::string> AskForTextFile(const skemora::DatabaseFileRequest& request) {
  QFileDialog dialog(QApplication::activeWindow(), QString(),
                     QString::fromStdString(request.initialName),
                     QString::fromStdString(request.filter));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  // With the suffix "txt" a typed name "kinds" becomes "kinds.txt".
  dialog.setDefaultSuffix(QString::fromStdString(request.defaultExtension));
  // Qt asks before overwriting unless told otherwise, so the option is needed only to silence it.
  if (!request.overwritePrompt) dialog.setOption(QFileDialog::DontConfirmOverwrite);
  // Cancel gives no value, and the callers then write nothing.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return dialog.selectedFiles().front().toStdString();
}

// "SpiceDat.dat" and "spicedat.DAT" count as the same file, so a path retyped in another case does
// not bring up the reload question.
bool SameIgnoringCase(const std::string& a, const std::string& b) {
  return QString::fromStdString(a).compare(QString::fromStdString(b), Qt::CaseInsensitive) == 0;
}

}  // namespace

// Null when there is no main window, or when it is not a CMainFrame.
CMainFrame* CKettrinApp::Frame() const { return dynamic_cast<CMainFrame*>(mainWindow_.data()); }

void CKettrinApp::ShowAboutBox() {
  CAboutEditorDlg dialog(MainWindow());
  dialog.exec();
}

// The dialog edits copies, so Cancel changes no setting. A new folder alone is saved without a
// question; only another file name leads to the reload question.
void CKettrinApp::OnSetDatabasePaths() {
  CPathSettingsDlg dialog(MainWindow());
  dialog.dataFolder = dataPath;
  dialog.dataFile = manufacturerFile;
  dialog.chooser = dataFileChooser;
  // Kept for the comparison below, since manufacturerFile is overwritten first.
  const std::string previousFile = manufacturerFile;
  if (dialog.exec() != QDialog::Accepted) return;
  dataPath = dialog.dataFolder;
  manufacturerFile = dialog.dataFile;
  // Saved before the question, so answering No still keeps the new paths.
  SaveProfileSettings();
  if (SameIgnoringCase(previousFile, manufacturerFile)) return;
  if (platform::ShowMessage(kReloadQuestion, "Alert", platform::Buttons::YesNo, platform::Icon::Question) ==
      platform::Answer::Yes) {
    if (reloadCategoryNames) reloadCategoryNames();
    // Set after Yes even when no reload callback is installed.
    categoriesReloaded = 1;
  }
}

void CKettrinApp::OnSetInitialFilter() {
  skemora::CInitialFiltersDlg dialog(MainWindow());
  dialog.database = connection_;
  // filters: title, manufacturer, category, keyword
  dialog.filters = {filters[0], filters[2], filters[3], filters[1]};
  if (dialog.exec() != QDialog::Accepted) return;
  // Puts the dialog's fields back by name: index 1 is the manufacturer, 2 the category and 3 the
  // keyword. The assignment before exec must follow the same indices, or the texts change places
  // each time the dialog is opened.
  filters = {dialog.filters.partName, dialog.filters.manufacturer, dialog.filters.category,
             dialog.filters.keyword};
}

// Writes one kind's description per line, each ended by CR and LF, in the order of the
// registrations. An installed textFileChooser takes the place of the Qt dialog.
void CKettrinApp::DumpDigitalKinds() {
  skemora::DatabaseFileRequest request;
  request.defaultExtension = "txt";
  request.filter = kTextFileFilter;
  const std::optional<std::string> path =
      textFileChooser ? textFileChooser(request) : AskForTextFile(request);
  if (!path) return;
  std::string text;
  for (const skemora::DigitalDeviceKind* kind : skemora::DigitalKindRegistrations()) {
    text += kind->description;
    text += "\r\n";
  }
  // Whole or not at all; a file that cannot be written is left as it was, without a word.
  platform::AtomicWriteFile(*path, text);
}

// The chosen path also becomes the configured manufacturer file and is saved to the profile.
// Cancel leaves everything as it was.
void CKettrinApp::StoreCategoriesAndManufacturers() {
  skemora::DatabaseFileRequest request;
  request.defaultExtension = "dat";
  request.initialName = manufacturerFile;
  request.filter = kSpiceDataFilter;
  request.hideReadOnly = true;
  request.overwritePrompt = true;
  const std::optional<std::string> path =
      textFileChooser ? textFileChooser(request) : AskForTextFile(request);
  if (!path) return;
  manufacturerFile = *path;
  SaveProfileSettings();
  LoadManufacturerNames();
  LoadCategoryNames();
  platform::Archive ar;
  // The archive holds the manufacturers first and the categories second; whatever reads the file
  // has to keep that order.
  ar.WriteStringArray(manufacturerNames);
  ar.WriteStringArray(categoryNames);
  std::string error;
  // Whole or not at all: a former file stays as it was.
  if (!platform::AtomicWriteFile(*path, ar.Bytes(), &error))
    platform::ShowMessage("Could not write the file " + *path + ": " + error, "Alert",
                          platform::Buttons::Ok, platform::Icon::Error);
}

void CKettrinApp::WinHelp(std::uint32_t data, HelpCommand command) {
  (void)data;  // the contents take no topic
  // There is no default case, so a compiler that checks enum switches can point out a command
  // added later.
  switch (command) {
    case HelpCommand::Contents:
    case HelpCommand::Context:  // context help always opens the contents
    case HelpCommand::Index:
      platform::ShowHelpContents(HelpFilePath());
      break;
  }
}

}  // namespace kettrin
