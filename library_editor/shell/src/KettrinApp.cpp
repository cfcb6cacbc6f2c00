#include "kettrin/CMergeConflictDlg.h"
#include "kettrin/KettrinApp.h"
#include "kettrin/NewModelDefaultsDlg.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFileDialog>
#include <QFontInfo>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTimer>
#include <cstdlib>
#include <filesystem>

#include "common/StarterDatabase.h"
#include "common/fonts/FaceMatching.h"
#include "kettrin/BehaviorRules.h"
#include "kettrin/CMergeConflictDlg.h"
#include "kettrin/KettrinContext.h"
#include "kettrin/MainFrame.h"
#include "kettrin/ModelFiles.h"
#include "kettrin/ModelLibrary.h"
#include "kettrin/ProcessModelTypes.h"
#include "platform/Database.h"
#include "platform/Files.h"
#include "platform/Messages.h"
#include "platform/NumberText.h"
#include "platform/WaitCursor.h"
#include "skemora/CLibrary.h"
#include "skemora/ModelContext.h"
#include "skemora/TemplateRestore.h"

namespace kettrin {

namespace {

CKettrinApp* g_app = nullptr;

std::string XdgFolder(const char* variable, const char* fallbackUnderHome) {
  if (const char* value = std::getenv(variable); value && *value) return value;
  const char* home = std::getenv("HOME");
  return std::string(home ? home : "") + "/" + fallbackUnderHome;
}

// The Qt file dialog of the Select Database command.
std::optional<std::string> AskForDatabaseFile(const skemora::DatabaseFileRequest& request) {
  QFileDialog dialog(QApplication::activeWindow(), QString(), QString::fromStdString(request.initialName),
                     QString::fromUtf8(kDatabaseFilter));
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setDefaultSuffix(QString::fromStdString(request.defaultExtension));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return dialog.selectedFiles().front().toStdString();
}

}  // namespace

void ReportDatabaseError(const platform::db::DbError& error) {
  platform::ShowMessage(
      platform::FormatC("%s   (%d)", error.description().c_str(), error.code()), "Alert",
      platform::Buttons::Ok, platform::Icon::Error);
}

AppEnvironment AppEnvironment::OfProgram() {
  AppEnvironment env;
  env.programFolder = QCoreApplication::applicationDirPath().toStdString();
  if (env.programFolder.empty() || env.programFolder.back() != '/') env.programFolder += '/';
  env.profilePath = platform::Settings::Registry().path();
  env.errorLogFolder = XdgFolder("XDG_STATE_HOME", ".local/state") + "/zantrax";
  env.dataFolder = XdgFolder("XDG_DATA_HOME", ".local/share") + "/zantrax/data";
  return env;
}

CKettrinApp::CKettrinApp(AppEnvironment environment)
    : environment_(std::move(environment)), profile_(environment_.profilePath) {
  // The connection is the library editor's own, with its profile, not the control's; it is the
  // current one of this process, which the shared model classes store through.
  skemora::CPartsDatabase::SetCurrent(
      std::make_unique<skemora::CPartsDatabase>(profile_, profile_, environment_.programFolder));
  connection_ = &skemora::CPartsDatabase::Current();
  // A face the machine lacks but Qt stands another in for (Arial on a machine with its
  // metric-compatible twin) draws as well as the face itself.
  fontFamilyExists = [](const std::string& family) { return common::FaceAvailable(family); };
  chooser_ = AskForDatabaseFile;
  reloadCategoryNames = [this] { LoadCategoryNames(); };
  g_app = this;
}

CKettrinApp::~CKettrinApp() {
  if (!exited_) ExitInstance();
  if (idleHook_) QObject::disconnect(idleHook_, nullptr, this, nullptr);
  delete mainWindow_.data();
  if (g_app == this) g_app = nullptr;
}

CKettrinApp* CKettrinApp::Get() { return g_app; }

std::string CKettrinApp::ProfileSection(const char* section) const {
  return std::string(kProfileRoot) + section;
}

common::CPartsRecordSets& CKettrinApp::Sets() { return KettrinContext::Get().Sets(); }

platform::db::Database* CKettrinApp::GetDatabase() const {
  return KettrinContext::Get().GetDatabase();
}

void CKettrinApp::SetDatabase(platform::db::Database* database) {
  KettrinContext::Get().SetCurrentDatabase(database);
}

void CKettrinApp::BindRecordsets(platform::db::Database* database) {
  Sets().AttachDatabase(database);
}

std::unique_ptr<skemora::CLibrary> CKettrinApp::OpenLibrary(const char* path) {
  if (!path) return kettrin::OpenLibrary(nullptr);
  platform::WaitCursor wait;
  return kettrin::OpenLibrary(path);
}

std::unique_ptr<skemora::CLibrary> CKettrinApp::OpenSParameterLibrary(const char* path) {
  if (!path) return kettrin::OpenSParameterLibrary(nullptr);
  platform::WaitCursor wait;
  return kettrin::OpenSParameterLibrary(path);
}

bool CKettrinApp::InitInstance(const std::string& commandLine) {
  KettrinContext& context = KettrinContext::Get();
  filters = {"A", "", "", ""};
  context.categoryTree.reset();
  SetDatabase(nullptr);
  BindRecordsets(nullptr);
  // The process model types store into and restore from this application's sets.
  UseApplicationForModelTypes();
  // Behaviours and process models read and write their model files here.
  UseApplicationForModelFiles();
  // The behaviour stores and restores follow the library editor's rules.
  UseLibraryEditorBehaviorRules();
  // The control's dialogs and part restores (the model chooser's preview among them) take
  // their models from this program's restore.
  skemora::TemplateRestores().restoreBehaviorDB = [this](std::int64_t simModelID) {
    return RestoreSimModelByID(simModelID, true);
  };
  // The patch files are chosen in the platform's dialogs unless a caller answers them.
  if (!PatchFileDialogs()) PatchFileDialogs() = &CKettrinApp::ShowPatchFileDialog;
  // A store that meets a stored item of the same name in a merge asks in the Merging Conflict
  // dialog, unless a caller answers the question itself.
  if (!context.askMergeConflict) InstallMergeConflictDialog();
  context.digitalKinds.Clear();
  skemora::RegisterDigitalKinds(context.digitalKinds);
  context.messageBoxes = true;
  importConversion = true;
  context.partNameColumn = partNameField;

  // The manufacturer import asks for its defaults with the program's dialog.
  SetImportDefaultsAsker([this](skemora::CLibrary& library) {
    return AskNewModelDefaults(*this, library, mainWindow_);
  });

  auto* window = new CMainFrame(*this);
  window->setAttribute(Qt::WA_DeleteOnClose, false);
  window->setWindowTitle(QString::fromUtf8(kMainWindowTitle));
  QMdiArea* area = window->WorkArea();
  window->resize(900, 640);
  window->installEventFilter(this);
  mainWindow_ = window;
  workArea_ = area;

  databasePath_ = profile_.GetString(ProfileSection(kDatabaseSection), "fileName",
                                     environment_.programFolder + kDefaultDatabaseName);
  if (!databasePath_.empty()) {
    // A first start: the starter parts database becomes the database.
    const common::StarterInstall starter = common::InstallStarterDatabase(
        environment_.programFolder + common::kStarterDatabaseName, databasePath_);
    if (!starter.message.empty()) {
      platform::ShowMessage(starter.message, "Warning", platform::Buttons::Ok, platform::Icon::Warning);
      // The program's own starter is never written to.
      if (OpenStarterReadOnly(starter.openPath)) UpgradeSchema();
    } else {
      OpenStartupDatabase();
    }
  }
  if (!GetDatabase()) {
    databasePath_.clear();
    platform::Alert(kLocateDatabasePrompt);
    OnSelectDatabase();
  }
  libraryFileMode = 0x8000;
  LoadProfileSettings();
  window->show();
  MakeDisplayFont();
  deviceEditorStyle = 1;
  LoadProcessModelTypes();
  LoadParamSubModelTypes();
  // Without a database (the user cancelled the file dialog) the lists stay empty, with no
  // message for each.
  if (GetDatabase()) {
    LoadCategoryNames();
    LoadManufacturerNames();
    LoadDigitalLibraryNames();
  }
  helpFile = "Zantrax5.HLP";
  context.archiveFormatVersion = kArchiveVersion;
  skemora::Context().fileVersionRead = kArchiveVersion;
  skemora::Context().fileVersionWritten = kArchiveVersion;

  if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance()) {
    idleHook_ = dispatcher;
    connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, [this] {
      // Another turn is asked for: wake the loop once more before it waits.
      if (OnIdle(idleCount_)) {
        ++idleCount_;
        QTimer::singleShot(0, this, [] {});
      } else {
        idleCount_ = 0;
      }
    });
  }

  if (!commandLine.empty()) {
    platform::ShowMessage(commandLine, "Alert", platform::Buttons::Ok, platform::Icon::None);
    if (applyPatchFile)
      applyPatchFile(commandLine);
    else
      ApplyPatchFile(commandLine);
  }
  return true;
}

void CKettrinApp::MakeDisplayFont() {
  displayFont_.reset();
  if (fontFamilyExists && fontFamilyExists(fontFace)) {
    QFont font(QString::fromStdString(fontFace));
    font.setPointSizeF(pointSize / 10.0);
    displayFont_ = font;
    return;
  }
  platform::Alert(kFontFailedMessage);
  // The default family, as the font database really has it.
  QFont fallback;
  fallback.setPointSize(12);
  const QString family = QFontInfo(fallback).family();
  if (fontFamilyExists && fontFamilyExists(family.toStdString())) {
    fallback.setFamily(family);
    displayFont_ = fallback;
  }
}

bool CKettrinApp::eventFilter(QObject* watched, QEvent* event) {
  if (watched == mainWindow_.data() && event->type() == QEvent::Close && !exited_) {
    // The child windows go first; one whose save question was cancelled keeps the program.
    if (CMainFrame* frame = Frame(); frame && !frame->CloseChildWindows()) {
      event->ignore();
      return true;
    }
    ExitInstance();
  }
  return QObject::eventFilter(watched, event);
}

void CKettrinApp::WriteErrorLog() {
  KettrinContext& context = KettrinContext::Get();
  const std::string text = context.errorLog.GetText();
  if (text.empty()) return;
  std::error_code ec;
  std::filesystem::create_directories(environment_.errorLogFolder, ec);
  // A log that cannot be written is let go without a word.
  platform::AtomicWriteFile(environment_.errorLogFolder + "/" + kErrorLogName, text);
}

int CKettrinApp::ExitInstance() {
  SetImportDefaultsAsker(nullptr);
  if (exited_) return 0;
  exited_ = true;
  ClearClipboard();
  skemora::TemplateRestores().restoreBehaviorDB = nullptr;
  SaveProfileSettings();
  displayFont_.reset();
  if (GetDatabase()) {
    BindRecordsets(nullptr);
    SetDatabase(nullptr);
    connection_->DisconnectDatabase();
  }
  WriteErrorLog();
  ClearModelTypeTables();
  return 0;
}

bool CKettrinApp::OnIdle(int count) {
  // A modal dialog or an open menu runs its own loop: the windows below it get no idle turn.
  if (!workArea_ || QApplication::activeModalWidget() || QApplication::activePopupWidget()) return false;
  QMdiSubWindow* active = workArea_->activeSubWindow();
  if (!active) return false;
  auto* client = dynamic_cast<SymbolIdleClient*>(active->widget());
  return client ? client->OnIdle(count) : false;
}

void CKettrinApp::ClearClipboard() { clipboard_.clear(); }

}  // namespace kettrin
