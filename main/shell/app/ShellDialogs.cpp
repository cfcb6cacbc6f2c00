/*
 * Shows Qt's dialogs behind the Dialogs interface, or hands calls to an installed replacement.
 * GetDialogs picks the object; its file calls meet in QtDialogs::Run, which translates the
 * request's filter, extension and proposed name for QFileDialog. An accepted file's folder is
 * remembered through file-level state, and DialogStartFolder reads it back for the next dialog.
 */
#include "ShellDialogs.h"

#include <QApplication>
#include <QColorDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QStandardPaths>
#include <QStringList>

#include "appClass.h"
#include "platform/Settings.h"

namespace zantrax::shell {

// Only the document name is passed on; the printer's own settings are left as they were.
bool Dialogs::SetUpPrinter(QPrinter& printer) {
  return RunPrintDialog(printer.docName().toStdString());
}

namespace {

// The length is passed along because a string_view need not end in a null character.
QString Q(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The extension of a Qt filter's first mask when it names one ("PDF (*.pdf)" -> "pdf"); empty
// for a mask of any extension ("All Files (*.*)").
QString FilterExtension(const QString& filter) {
  // The last bracket is taken, as a description may hold brackets of its own: "Old (v2) files
  // (*.ckt)" gives "ckt".
  const qsizetype open = filter.lastIndexOf('(');
  const qsizetype close = filter.indexOf(')', open);
  if (open < 0 || close < 0) return {};
  // Several masks are separated by spaces and the first one counts: "(*.htm *.html)" gives "htm".
  const QString mask = filter.mid(open + 1, close - open - 1).section(' ', 0, 0).trimmed();
  if (!mask.startsWith("*.")) return {};
  const QString extension = mask.mid(2);
  if (extension.isEmpty() || extension.contains('*') || extension.contains('?')) return {};
  return extension;
}

// Not owned. It must be reset with KeepDialogFolderIn(nullptr) before the settings go away, as
// TApp's destructor does.
platform::Settings* g_folderSettings = nullptr;
std::string g_lastFolder;  // the run's own, without settings

std::string FolderSection() { return SettingsSection("Settings\\General"); }
constexpr const char* kLastFolderKey = "Last File Folder";

void RememberFolderOf(const QString& chosen) {
  const std::string folder = QFileInfo(chosen).absolutePath().toStdString();
  // Kept even when settings are installed, so the folder is still known after they are taken away.
  g_lastFolder = folder;
  if (g_folderSettings) g_folderSettings->SetString(FolderSection(), kLastFolderKey, folder);
}

class QtDialogs final : public Dialogs {
 public:
  std::optional<std::string> OpenFile(const FileDialogRequest& request) override {
    return Run(request, QFileDialog::AcceptOpen);
  }
  std::optional<std::string> SaveFile(const FileDialogRequest& request) override {
    return Run(request, QFileDialog::AcceptSave);
  }
  std::optional<std::string> ChooseFolder(std::string_view start) override {
    // Starts in the remembered folder when none is given, but the folder chosen here is not
    // remembered in turn.
    const QString chosen = QFileDialog::getExistingDirectory(
        QApplication::activeWindow(), {}, Q(start.empty() ? DialogStartFolder() : start));
    if (chosen.isEmpty()) return std::nullopt;
    return chosen.toStdString();
  }
  std::optional<std::string> InputText(std::string_view caption, std::string_view prompt,
                                       std::string_view value) override {
    bool ok = false;
    const QString text = QInputDialog::getText(QApplication::activeWindow(), Q(caption), Q(prompt),
                                               QLineEdit::Normal, Q(value), &ok);
    // The flag, not the text, tells a cancel: an empty text that was accepted comes back as an
    // empty string.
    if (!ok) return std::nullopt;
    return text.toStdString();
  }
  std::optional<std::uint32_t> ChooseColor(std::uint32_t color) override {
    const QColor chosen =
        QColorDialog::getColor(QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF),
                               QApplication::activeWindow());
    if (!chosen.isValid()) return std::nullopt;
    return static_cast<std::uint32_t>(chosen.red()) |
           static_cast<std::uint32_t>(chosen.green()) << 8 |
           static_cast<std::uint32_t>(chosen.blue()) << 16;
  }
  bool SetUpPrinter(QPrinter& printer) override {
    // Works on the caller's printer, so the choices made in the dialog stay with it.
    QPrintDialog dialog(&printer, QApplication::activeWindow());
    return dialog.exec() == QDialog::Accepted;
  }
  bool RunPrintDialog(std::string_view jobTitle) override {
    // This printer lives for the call only; the caller learns whether the user accepted, not what
    // was chosen.
    QPrinter printer;
    printer.setDocName(Q(jobTitle));
    QPrintDialog dialog(&printer, QApplication::activeWindow());
    return dialog.exec() == QDialog::Accepted;
  }

 private:
  static std::optional<std::string> Run(const FileDialogRequest& request,
                                        QFileDialog::AcceptMode mode) {
    QFileDialog dialog(QApplication::activeWindow());
    dialog.setAcceptMode(mode);
    if (request.callerAsksToReplace) dialog.setOption(QFileDialog::DontConfirmOverwrite);
    if (!request.title.empty()) dialog.setWindowTitle(Q(request.title));
    dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile
                                                       : QFileDialog::AnyFile);
    dialog.setNameFilter(QtFilter(request.filter));
    QString extension = Q(request.defaultExtension);
    if (extension.startsWith('.')) extension.remove(0, 1);
    dialog.setDefaultSuffix(extension);
    // A name typed without its extension takes the one of the file type chosen, else the
    // request's.
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                     [&dialog, extension](const QString& chosen) {
                       // For a request with "mdb", choosing "PDF (*.pdf)" makes the suffix "pdf",
                       // and "All Files (*.*)" brings "mdb" back.
                       const QString own = FilterExtension(chosen);
                       dialog.setDefaultSuffix(own.isEmpty() ? extension : own);
                     });
    const QFileInfo proposed(Q(request.fileName));
    const bool named = !request.fileName.empty();
    // QFileInfo gives "." as the path of a bare name, so "a.scm" opens in the start folder while
    // "/work/a.scm" opens in "/work".
    dialog.setDirectory(named && proposed.path() != "." ? proposed.path()
                                                        : Q(DialogStartFolder()));
    // Only the name is passed, so the directory has to be set first.
    if (named) dialog.selectFile(proposed.fileName());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    // Reached only for an accepted file; a cancel leaves the remembered folder as it was.
    RememberFolderOf(dialog.selectedFiles().first());
    return dialog.selectedFiles().first().toStdString();
  }
};

// Null means Qt's dialogs. The pointer is not owned, so whoever installs an object keeps it alive
// until it is replaced.
Dialogs* g_installed = nullptr;

}  // namespace

void KeepDialogFolderIn(platform::Settings* settings) { g_folderSettings = settings; }

std::string DialogStartFolder() {
  std::string folder =
      g_folderSettings ? g_folderSettings->GetString(FolderSection(), kLastFolderKey) : g_lastFolder;
  // A remembered folder that has since been deleted or is not reachable is passed over for the
  // documents folder.
  if (!folder.empty() && QFileInfo(Q(folder)).isDir()) return folder;
  const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  if (!documents.isEmpty() && QFileInfo(documents).isDir()) return documents.toStdString();
  return QDir::homePath().toStdString();
}

Dialogs& GetDialogs() {
  static QtDialogs qtDialogs;
  return g_installed ? *g_installed : qtDialogs;
}

// Handing the returned pointer back to this function restores the earlier state, null included.
Dialogs* SetDialogs(Dialogs* dialogs) {
  Dialogs* previous = g_installed;
  g_installed = dialogs;
  return previous;
}

QString QtFilter(std::string_view filter) {
  const QStringList parts = Q(filter).split('|');
  QStringList out;
  // Takes two pieces at a time. A single trailing "|" leaves an odd empty piece, which the bound i
  // + 1 drops; "||" leaves an empty pair, which ends the loop below.
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    QString description = parts[i].trimmed();
    // Qt separates masks by spaces, not semicolons: "Text|*.txt;*.log" becomes "Text (*.txt
    // *.log)". A description that already holds a "(" is left as it is.
    const QString mask = parts[i + 1].trimmed();
    if (description.isEmpty() && mask.isEmpty()) break;
    // A mask alone serves as its own description: "|*.scm" becomes "*.scm (*.scm)".
    if (description.isEmpty()) description = mask;
    // Qt reads the masks from the brackets of each description.
    if (!mask.isEmpty() && !description.contains(QLatin1Char('(')))
      description += " (" + QString(mask).replace(';', ' ') + ")";
    out << description;
  }
  return out.join(";;");
}

}  // namespace zantrax::shell
