// The CADSTAR commands: the library read for the two mapping dialogs, the partner part map
// dialog on the "cadstar" rows, and the pass that copies package data between digital twins.
#include "kettrin/CadstarCommands.h"

#include <QDialog>
#include <QFileDialog>
#include <QStringList>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <utility>

#include "common/PartSets.h"
#include "common/PartnerRows.h"
#include "kettrin/AutoMapCadstarDlg.h"
#include "kettrin/Commands.h"
#include "kettrin/EagleLibraryScript.h"
#include "kettrin/KettrinApp.h"
#include "kettrin/KettrinContext.h"
#include "kettrin/MaintenanceCommands.h"
#include "kettrin/MapCadstarPartsDlg.h"
#include "kettrin/ModelMaps.h"
#include "kettrin/PartStore.h"
#include "kettrin/PartnerMapDialogs.h"
#include "kettrin/ProgramLogs.h"
#include "kettrin/RecordSetSeek.h"
#include "kettrin/SpiceTextReaders.h"
#include "platform/Database.h"
#include "platform/Messages.h"
#include "platform/WaitCursor.h"
#include "skemora/CMiniPartPin.h"
#include "skemora/CPartTemplate.h"

namespace kettrin {

namespace db = platform::db;
using skemora::CMiniPartPin;
using skemora::CPartPin;
using skemora::CPartTemplate;

namespace {

// Both the package and its name must be present. A part with just one of them counts as having no
// package data and can be given its twin's.
bool HasPackageData(const CPartTemplate& part) { return part.GetPackage() != nullptr && !part.packageName.empty(); }

// "zxADerrors.txt" created anew as the log the part restores write their pin warnings to, for
// the pass's lifetime; the log open before comes back however the pass ends.
class TwinPassLog {
 public:
  // Moving the earlier log out leaves the context without one. If the new file cannot be created,
  // it stays that way for the whole pass instead of the pass writing into the earlier log.
  TwinPassLog() : earlier_(std::move(KettrinContext::Get().g_importLogFile)) {
    auto file = std::make_unique<std::ofstream>(kModelMapsLogName, std::ios::out | std::ios::trunc);
    if (file->is_open()) KettrinContext::Get().g_importLogFile = std::move(file);
  }
  // The assignment also destroys the pass's own stream, which flushes and closes the file.
  ~TwinPassLog() { KettrinContext::Get().g_importLogFile = std::move(earlier_); }
  TwinPassLog(const TwinPassLog&) = delete;
  TwinPassLog& operator=(const TwinPassLog&) = delete;

 private:
  std::unique_ptr<std::ostream> earlier_;
};

// Stores the part onto its own row when the other's package data reached it.
void TakeTwinPackage(const CPartTemplate& from, CPartTemplate& to, common::CParts& set) {
  // True means a mismatch. The target may already hold some replaced pins by then, so it must not
  // be stored; the caller drops it as an in-memory copy and its row stays as it was.
  if (CopyPackageAndPins(from, to)) return;
  int mode = kPartEditExisting;
  StoreDB(to, set, mode);
}

}  // namespace

// Block 0 is left out, as the callers hand over LeadingBlock separately. Three blocks give the
// pointers of blocks 1 and 2, and none or one gives an empty list. The pointers do not own the
// parts, so the library must outlive whoever uses them.
std::vector<CCadstarPart*> CadstarLibraryFile::Parts() const {
  std::vector<CCadstarPart*> parts;
  for (std::size_t i = 1; i < blocks.size(); ++i) parts.push_back(blocks[i].get());
  return parts;
}

// An empty result means either that the user cancelled, which passes silently, or that the file
// could not be opened, which has already been reported here. Callers just return.
std::optional<CadstarLibraryFile> ReadCadstarLibraryFile(CKettrinApp& app) {
  KettrinContext::Get().libraryKind = kLibraryFileText;
  skemora::DatabaseFileRequest request;
  request.defaultExtension = "lib";
  request.filter = kCadstarLibraryFilter;
  request.hideReadOnly = true;
  request.overwritePrompt = false;  // an open dialog asks no overwrite question
  const std::optional<std::string> path = app.ChooseImportFile(request);
  if (!path) return std::nullopt;
  std::error_code error;
  // The overload with an error code answers false for a path that cannot be examined, where the
  // other one would throw. A folder is refused the same way.
  std::unique_ptr<CStdioFile> file =
      std::filesystem::is_regular_file(*path, error) ? OpenStdioFile(*path) : nullptr;
  if (!file) {
    platform::Alert(kCadstarLibraryNotOpened);
    return std::nullopt;
  }
  CadstarLibraryFile library;
  library.path = *path;
  char stop = '\0';
  std::string echo;
  // The header line has to be taken off first, because the parts are read from where this leaves
  // the file.
  library.header = ReadLineStdio(*file, stop, echo);
  ReadCadstarLibraryParts(file.get(), library.blocks);
  return library;
}

// The full text is made in memory before a file is asked for. A database error or a cancelled
// dialog therefore leaves an existing library file untouched.
void StoreCadstarLibrary(CKettrinApp& app, QWidget* parent, const std::string& header, CCadstarPart* leading,
                         const std::vector<CCadstarPart*>& parts, const std::string& libraryPath) {
  std::string text;
  try {
    platform::WaitCursor wait;
    text = WriteCadstarLibraryText(header, leading, parts, true);
  } catch (const db::DbError& error) {
    app.GetEaglePartPinMapSet()->CloseIfOpen();
    ReportDatabaseError(error);
    return;
  }
  skemora::DatabaseFileRequest request;
  request.defaultExtension = "lib";
  request.initialName = libraryPath;
  request.filter = kCadstarLibraryFilter;
  request.hideReadOnly = true;
  request.overwritePrompt = true;
  std::optional<std::string> path;
  // When the application has a chooser function set, it stands in for the Qt dialog and gets the
  // same request.
  if (app.textFileChooser) {
    path = app.textFileChooser(request);
  } else {
    QStringList filters;
    // The filter string alternates names and patterns, separated by bars. "Lib (*.lib)|*.lib|All
    // (*.*)|*.*" splits into four pieces, of which 0 and 2 are kept; Qt reads the patterns from
    // the brackets in the names. A last name without its pattern is dropped.
    const QStringList pieces = QString::fromStdString(request.filter).split('|', Qt::SkipEmptyParts);
    for (int k = 0; k + 1 < pieces.size(); k += 2) filters << pieces[k];
    QFileDialog dialog(parent);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters(filters);
    dialog.setDefaultSuffix(QString::fromStdString(request.defaultExtension));
    if (!libraryPath.empty()) dialog.selectFile(QString::fromStdString(libraryPath));
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
      path = dialog.selectedFiles().front().toStdString();
  }
  if (!path) return;
  // Binary mode writes the line ends just as the text holds them, with no translation by the
  // platform.
  std::ofstream out(*path, std::ios::binary | std::ios::trunc);
  if (out) out.write(text.data(), static_cast<std::streamsize>(text.size()));
  // Closing flushes what is still buffered, so a full disk may show only here. The stream is
  // tested once more afterwards for that reason.
  if (out) out.close();
  if (!out) platform::Alert(kCadstarLibraryNotOpened);
}

void OnAttachCadstarModels(CKettrinApp& app) {
  std::optional<CadstarLibraryFile> library = ReadCadstarLibraryFile(app);
  if (!library) return;
  // The dialog gets bare pointers into the library. It is declared after the library and so
  // destroyed before it.
  CMapCadstarPartsDlg dialog(app, app.MainWindow());
  dialog.m_strLibraryPath = library->path;
  dialog.m_strHeaderLine = library->header;
  dialog.m_pFirstBlock = library->LeadingBlock();
  dialog.m_parts = library->Parts();
  BuildCadstarAliasMap();
  // The dialog's own buttons end it with Cancel: the library is saved from inside it.
  dialog.exec();
}

void OnAutoMapCadstarParts(CKettrinApp& app) {
  std::optional<CadstarLibraryFile> library = ReadCadstarLibraryFile(app);
  if (!library) return;
  CAutoMapCadstarDlg dialog(app, app.MainWindow());
  dialog.m_libraryPath = library->path;
  dialog.m_header = library->header;
  dialog.m_pLeadingBlock = library->LeadingBlock();
  dialog.m_parts = library->Parts();
  BuildCadstarAliasMap();
  dialog.exec();
}

void OnEditCadstarPartMaps(CKettrinApp& app) {
  CEaglePartMapDlg dialog(app, app.MainWindow());
  // Must be set before exec, as the dialog otherwise starts on its default partner, "eagle".
  dialog.m_partnerName = common::kCadstarPartner;
  dialog.exec();
}

// Returns true on a mismatch, not on success. Say the source has pins A and B and the target's
// template lacks B: A is still replaced, B is skipped, the package stays as it was and the result
// is true. Pins of the target beyond the source's count are left alone.
bool CopyPackageAndPins(const CPartTemplate& source, CPartTemplate& target) {
  bool mismatch = false;
  for (int i = 0; i < source.partPins.GetSize(); ++i) {
    const CPartPin* from = source.partPins.GetAt(i);
    if (!from) continue;
    const CMiniPartPin* shortPin = target.FindTemplatePinBySymbolName(from->m_symbolPinName);
    if (!shortPin) {
      mismatch = true;
      continue;
    }
    // A template pin knows no section: the new pin serves the source pin's.
    auto* pin = new CPartPin(*shortPin, from->m_group);
    pin->m_template = &target;
    // A pin found by its symbol pin name must also agree in its own name before it takes the
    // package pins. Otherwise it goes in without the source's package pins and the copy counts as
    // a mismatch.
    if (pin->m_name == from->m_name)
      pin->m_packagePins = from->m_packagePins;
    else
      mismatch = true;
    // Fetched before its slot is overwritten and released after, so the replaced pin is not lost.
    // Past the end of the target's list there is no old pin and the list grows.
    CPartPin* old = i < target.partPins.GetSize() ? target.partPins.GetAt(i) : nullptr;
    target.partPins.SetAtGrow(i, pin);
    pin->SetListIndex(i);
    if (old) old->Release();
  }
  if (mismatch) return true;
  // Reached only when every source pin found its partner, so a package is not combined with pins
  // that do not fit it.
  target.SetPackage(source.GetPackage());
  target.packageName = source.packageName;
  target.value = source.value;
  return false;
}

void OnUpdateDigitalParts(CKettrinApp& app) {
  db::Database* database = app.GetDatabase();
  if (!database) {
    platform::Alert(kOpenDatabaseFirst);
    return;
  }
  platform::WaitCursor wait;
  TwinPassLog log;
  try {
    // The rows first: every store reopens the set it writes through.
    std::vector<std::pair<std::int64_t, std::string>> rows;
    {
      common::CParts pass(database);
      pass.Open();
      for (; !pass.IsEOF(); pass.MoveNext()) rows.emplace_back(pass.m_id, pass.m_Device_Name);
      pass.CloseIfOpen();
    }
    for (const auto& [id, name] : rows) {
      common::CParts twins(database);
      // A part whose twin name is not in the table is passed over without a message.
      if (!(SeekByIndex(twins, "Device Name", DigitalTwinName(name)) && !twins.IsEOF())) continue;
      std::unique_ptr<CPartTemplate> b(app.RestorePart(twins, twins.m_id, false));
      twins.CloseIfOpen();
      common::CParts pass(database);
      std::unique_ptr<CPartTemplate> a(app.RestorePart(pass, id, true));
      pass.CloseIfOpen();
      if (!a || !b) continue;
      // Both answers are taken before anything is copied, so at most one of the two directions
      // runs. When both twins have package data, or neither has, nothing is stored.
      const bool aHas = HasPackageData(*a), bHas = HasPackageData(*b);
      if (aHas && !bHas) TakeTwinPackage(*a, *b, twins);
      if (bHas && !aHas) TakeTwinPackage(*b, *a, pass);
    }
  } catch (const db::DbError& error) {
    // An error ends the whole pass, not just the current pair. Nothing here undoes the stores made
    // for earlier pairs.
    ReportDatabaseError(error);
  }
}

void InstallCadstarCommands(CKettrinApp& app) {
  // The handlers keep a reference to the application, so it must outlive their registration.
  RegisterCommand(kCommandAttachCadstarModels, [&app] { OnAttachCadstarModels(app); });
  RegisterCommand(kCommandAutoMapCadstarParts, [&app] { OnAutoMapCadstarParts(app); });
  RegisterCommand(kCommandEditCadstarPartMaps, [&app] { OnEditCadstarPartMaps(app); });
  RegisterCommand(kCommandUpdateDigitalParts, [&app] { OnUpdateDigitalParts(app); });
}

}  // namespace kettrin
