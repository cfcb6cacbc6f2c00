// The application's repair and import commands over the whole parts database.
#include "kettrin/MaintenanceCommands.h"

#include <QApplication>
#include <QFileDialog>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>

#include "glyfedx/CSymbol.h"
#include "kettrin/KettrinApp.h"
#include "kettrin/KettrinContext.h"
#include "kettrin/LogicModelLibrary.h"
#include "kettrin/ModelLibrary.h"
#include "kettrin/PartDeletion.h"
#include "kettrin/PartStore.h"
#include "kettrin/SymbolStore.h"
#include "platform/DbCondition.h"
#include "platform/Database.h"
#include "platform/Messages.h"
#include "platform/Text.h"
#include "platform/WaitCursor.h"
#include "skemora/CDigitalModel.h"
#include "skemora/CLibrary.h"
#include "skemora/CPrimitiveBehavior.h"
#include "skemora/CSubText.h"
#include "skemora/CPartTemplate.h"
#include "skemora/TModelPin.h"

namespace kettrin {

namespace db = platform::db;

namespace {

// The filter stays in the set after it is closed, so several commands below clear m_filter when
// they finish. Leaving the filter out opens the whole table.
void Reopen(common::CRecordSetBase& set, db::Condition filter = {}) {
  set.CloseIfOpen();
  set.m_filter = std::move(filter);
  set.m_sort.clear();
  set.Open();
}

// An ASCII letter, whatever the locale: a byte above 127 (a UTF-8 name's) is no mark.
bool IsFamilyMark(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '\\' || c == '/' || c == '_';
}

// The rows' ids of a set, read before anything is written so that a write never moves the walk.
std::vector<std::int64_t> Ids(common::CRecordSetBase& set, const char* column) {
  // Starts at the set's current row and leaves the set at its end, so the caller opens it
  // beforehand and closes it afterwards.
  std::vector<std::int64_t> ids;
  for (; !set.IsEOF(); set.MoveNext()) ids.push_back(set.GetLong(column));
  return ids;
}

// The delays the legacy pin entry gave by number alone, as texts the pin row keeps.
void NameReadDelays(CLogicModelLibrary& library) {
  // Empty model slots and pins of another type are passed over, and a delay of zero gets no text.
  // ReadDigitalLibrary runs this before StoreAllModels, so that the texts are in place when the
  // models are stored.
  for (std::size_t slot = 0; slot < library.ModelSlots(); ++slot) {
    skemora::CDigitalModel* model = library.ModelAt(slot);
    if (!model) continue;
    for (int k = 0; k < model->pins.GetSize(); ++k) {
      auto* pin = dynamic_cast<skemora::TModelPin*>(model->pins.GetAt(k));
      if (!pin) continue;
      skemora::DigitalPinDelays& d = pin->delays;
      for (skemora::CValue* delay : {&d.riseMax, &d.fallMax, &d.riseTyp, &d.fallTyp, &d.riseMin, &d.fallMin})
        if (delay->GetDouble() != 0.0) delay->SetText(NanosecondDelayText(delay->GetDouble()));
    }
  }
}

}  // namespace

// The Qt Open dialog of a request whose filter is written "text|pattern|...||".
std::optional<std::string> AskForImportFile(const skemora::DatabaseFileRequest& request) {
  QStringList filters;
  // Labels and patterns alternate, and skipping empty parts removes the closing "||": "Text
  // files|*.txt||" becomes the one filter "Text files (*.txt)". A label left without a pattern is
  // ignored by the loop's bound.
  const QStringList parts = QString::fromStdString(request.filter).split('|', Qt::SkipEmptyParts);
  // A label that shows its patterns already is Qt's filter as it stands.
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

// A chooser that has been set replaces the Qt dialog entirely. The import commands take an empty
// result as a cancelled choice and stop.
std::optional<std::string> CKettrinApp::ChooseImportFile(const skemora::DatabaseFileRequest& request) const {
  return openFileChooser ? openFileChooser(request) : AskForImportFile(request);
}

// Turns plain decimal seconds below 100 ns into nanoseconds by moving digits, without
// floating-point rounding. "0.0000000105" has the fraction "0000000105": its first nine digits
// give 10, the remaining "5" follows the point, and the result is "10.5ns". Other texts come back
// unchanged, including converted ones, so a second run does no harm.
std::string ConvertOldDelayText(std::string_view text) {
  constexpr std::string_view kOldForm = "0.0000000";
  if (text.substr(0, kOldForm.size()) != kOldForm) return std::string(text);
  const std::string_view fraction = text.substr(2);
  // An exponent, a unit or a sign after the point means this is not the plain form, and the text
  // is returned as it was.
  for (char c : fraction)
    if (!std::isdigit(static_cast<unsigned char>(c))) return std::string(text);
  // Nine places of the seconds' fraction are the whole nanoseconds.
  std::string whole(fraction.substr(0, 9));
  // A short fraction is padded on the right to keep its value: "0.00000001" has eight places,
  // becomes "000000010" and reads as 10 ns.
  whole.resize(9, '0');
  // The size is tested first because substr throws when its start lies beyond the end of the view.
  std::string rest(fraction.size() > 9 ? fraction.substr(9) : std::string_view());
  const std::size_t first = whole.find_first_not_of('0');
  // Leading zeros go, but nine zeros must still leave one digit, so "0.0000000" becomes "0ns".
  whole = first == std::string::npos ? "0" : whole.substr(first);
  while (!rest.empty() && rest.back() == '0') rest.pop_back();
  return whole + (rest.empty() ? "" : "." + rest) + "ns";
}

// Nine significant digits hide the noise of the multiplication, and %g drops trailing zeros:
// 1.05e-8 gives "10.5ns", the same form that ConvertOldDelayText produces.
std::string NanosecondDelayText(double seconds) {
  char text[48];
  std::snprintf(text, sizeof text, "%.9gns", seconds * 1e9);
  return text;
}

// Walks back from the end and cuts after the first digit met once a family mark has been seen.
// "LM358AN" passes N and A, stops at 8 and gives "LM358"; "LM358" has no mark behind its digits
// and gives an empty text. Other characters, such as a hyphen, neither count nor stop the walk,
// and the first character is not examined.
std::string DeriveFamilyName(std::string_view name) {
  int marks = 0;
  for (std::size_t k = name.size(); k-- > 1;) {
    const char c = name[k];
    if (IsFamilyMark(c))
      ++marks;
    else if (marks > 0 && std::isdigit(static_cast<unsigned char>(c)))
      return std::string(name.substr(0, k + 1));
  }
  return {};
}

const std::vector<std::string>& EmptiedTables() {
  static const std::vector<std::string> tables = {
      "File Based Subcircuit", "Dependency relationships", "GraphicObjects", "GraphicGroup",
      "Pin_remap", "Model Properties", "PackageAlias", "PackageNew", "Model Properties", "Pins",
      "Param Sub Defn", "ParamSubModels", "ParamDefn", "ParamValues2", "partPins",
      "Part_Package_Pin_Map", "Parts", "DataTable", "Sym_Pins", "PolyPoints", "Polygon",
      "PrimSimModels", "SimModels", "source files", "SpiceModel", "subcircuit names",
      "SubCktText", "Symbols", "Spice model defn", "Text Blocks", "DevicePartMap",
      "AD Model Map", "DigitalModelPins"};
  return tables;
}

// Rebuilds the link from models to their texts out of the opposite link: each text's m_parentID
// names a model, whose m_gutsID is set to the text's id. Where two texts name the same parent, the
// one read later wins.
void CKettrinApp::OnFixModelsTables() {
  db::Database* database = GetDatabase();
  if (!database) return;
  common::CSubTextSet& texts = *Sets().GetSubTextSet();
  common::CSimModSet& models = *Sets().GetSimModelSet();
  try {
    db::Transaction transaction(*database);
    Reopen(texts);
    struct Link {
      std::int64_t id, parentID;
    };
    // Collected before any change, because the loop below reopens the same text set on single rows
    // to delete them.
    std::vector<Link> links;
    for (; !texts.IsEOF(); texts.MoveNext()) links.push_back({texts.m_id, texts.m_parentID});
    for (const Link& link : links) {
      Reopen(models, db::Condition::Eq("id", link.parentID));
      if (models.IsEOF()) {
        // A text no model owns.
        Reopen(texts, db::Condition::Eq("id", link.id));
        if (!texts.IsEOF()) texts.Delete();
      } else {
        models.Edit();
        models.m_gutsID = link.id;
        models.Update();
      }
    }
    transaction.Commit();
  } catch (const db::DbError& error) {
    ReportDatabaseError(error);
  }
  // Runs after success and failure alike, so that neither shared set keeps a filter on one id.
  texts.CloseIfOpen();
  texts.m_filter = {};
  models.CloseIfOpen();
  models.m_filter = {};
}

// Opens the chosen database beside the current one and hands it to MergeSymbolsFrom. A database
// that fails to open is reported before anything has been registered or rebound.
void CKettrinApp::OnMergeSymbols() {
  if (!GetDatabase()) return;
  platform::Alert(kMergeSourcePrompt);
  skemora::DatabaseFileRequest request;
  request.defaultExtension = "mdb";
  request.filter = kMergeDatabaseFilter;
  // With no chooser_ set, the command ends as if the choice had been cancelled.
  const std::optional<std::string> path = chooser_ ? chooser_(request) : std::nullopt;
  if (!path) return;
  auto source = std::make_unique<db::Database>();
  try {
    source->Open(*path);
  } catch (const db::DbError& error) {
    ReportDatabaseError(error);
    return;
  }
  // A merge database left behind by an earlier run is not ours to keep.
  SetMergeDatabase(source.get());
  MergeSymbolsFrom(*source);
  // The registered pointer is cleared before the source is closed and destroyed, so it does not
  // outlive the database.
  SetMergeDatabase(nullptr);
  source->Close();
}

// The recordsets serve one database at a time, so they are bound to the source to read a symbol
// and to the current database to store it. The names are collected first because this switching
// would disturb an open walk. Returns the number of symbols stored.
int CKettrinApp::MergeSymbolsFrom(db::Database& source) {
  db::Database* current = GetDatabase();
  if (!current) return 0;
  int stored = 0;
  std::vector<std::string> names;
  try {
    BindRecordsets(&source);
    common::CSymbSet& symbols = *Sets().GetSymbolSet();
    Reopen(symbols);
    for (; !symbols.IsEOF(); symbols.MoveNext()) names.push_back(symbols.m_symbol_name);
    symbols.Close();
    for (const std::string& name : names) {
      glyfedx::CSymbolTemplate symbol;
      BindRecordsets(&source);
      const bool read = RestoreDBByName(symbol, name);
      BindRecordsets(current);
      // Set anew for each symbol, since StoreDB receives its address and could change it.
      int mode = kSymbolEditNew;
      if (read && StoreDB(symbol, &mode)) ++stored;
    }
  } catch (const db::DbError& error) {
    // The error may have come while the source was bound, so the current database is bound again
    // before the user is told.
    BindRecordsets(current);
    ReportDatabaseError(error);
  }
  BindRecordsets(current);
  return stored;
}

void CKettrinApp::OnConvertPartPins() {
  if (!GetDatabase()) return;
  if (!platform::AskYesNo(kLongOperationQuestion)) return;
  ConvertAllPartPins();
}

// Does the work without asking; OnConvertPartPins puts the question. There is no transaction
// around the loop, and a DbError from storing one part's pins does not stop the parts after it.
void CKettrinApp::ConvertAllPartPins() {
  if (!GetDatabase()) return;
  platform::WaitCursor wait;
  common::CParts& parts = *Sets().GetPartsSet();
  try {
    Reopen(parts);
    // RestorePart below is given this same set, so the ids are read and the set closed before the
    // first part is restored.
    const std::vector<std::int64_t> ids = Ids(parts, "id");
    parts.Close();
    for (std::int64_t id : ids) {
      std::unique_ptr<skemora::CPartTemplate> part(RestorePart(parts, id, true));
      parts.CloseIfOpen();
      // The store has told its own failure; the next part goes on.
      if (part && part->GetID() == id) try {
          StorePartPinsDB(*part);
        } catch (const db::DbError&) {
        }
    }
  } catch (const db::DbError& error) {
    ReportDatabaseError(error);
  }
  parts.CloseIfOpen();
  parts.m_filter = {};
}

// Turns "pin.group" into "group.pin" where the part after the first dot matches the row's group:
// "A.1" in group "1" becomes "1.A". On a second run the right side is "A", which no longer matches
// that group, so the name stays.
void CKettrinApp::OnSwapPartPinNames() {
  db::Database* database = GetDatabase();
  if (!database) return;
  common::CPartPinSet& pins = *Sets().GetPartPinSet();
  try {
    db::Transaction transaction(*database);
    Reopen(pins, db::Condition::Like("name", "*.*"));
    for (; !pins.IsEOF(); pins.MoveNext()) {
      const std::string name = pins.m_name;
      const std::size_t dot = name.find('.');
      // Both sides of the dot must have text, so names such as ".1" and "A." are left alone.
      if (dot == std::string::npos || dot == 0 || dot + 1 >= name.size()) continue;
      const std::string left = name.substr(0, dot);
      const std::string right = name.substr(dot + 1);
      if (!platform::IEquals(right, pins.m_group)) continue;
      pins.Edit();
      // The new name still contains a dot, so the row goes on matching the filter being walked.
      pins.m_name = right + "." + left;
      pins.Update();
    }
    pins.Close();
    transaction.Commit();
  } catch (const db::DbError& error) {
    ReportDatabaseError(error);
  }
  pins.CloseIfOpen();
  pins.m_filter = {};
}

void CKettrinApp::OnImportDigitalLibrary() {
  if (!GetDatabase()) return;
  libraryFileMode = kLibraryFileText;
  skemora::DatabaseFileRequest request;
  request.defaultExtension = "lib";
  request.filter = kDigitalLibraryFilter;
  const std::optional<std::string> path = ChooseImportFile(request);
  if (!path) return;
  std::error_code error;
  auto file = std::make_unique<std::fstream>(*path, std::ios::in | std::ios::binary);
  // A directory can open as a stream on some platforms, so the path must also be a regular file.
  // The error_code overloads report trouble without throwing.
  if (!std::filesystem::is_regular_file(*path, error) || !file->is_open()) {
    platform::Alert(kFileNotOpened);
    return;
  }
  platform::WaitCursor wait;
  // An empty file ends the command without a message and without reaching the signature check.
  if (std::filesystem::file_size(*path, error) != 0) ReadDigitalLibrary(std::move(file));
}

// Takes over the stream and parks it in the context, where the library's reader gets its data. The
// expected order is the signature, two integers, then the library, unless the second integer is
// -1. False means the header or the library could not be read, and nothing has been stored by
// then.
bool CKettrinApp::ReadDigitalLibrary(std::unique_ptr<std::iostream> file) {
  KettrinContext& context = KettrinContext::Get();
  context.abortRead = false;
  context.dataFile = std::move(file);
  std::iostream& in = *context.dataFile;
  // Resetting dataFile destroys the stream that "in" refers to, so this is used solely in return
  // statements.
  auto fail = [&context] {
    context.abortRead = true;
    context.dataFile.reset();
    return false;
  };
  std::string signature;
  if (!(in >> signature) || signature != kDigitalLibrarySignature) return fail();
  long long first = 0, marker = 0;
  if (!(in >> first >> marker)) return fail();
  in >> std::ws;
  std::unique_ptr<CLogicModelLibrary> library;
  // A marker of -1 means no library follows: the read still succeeds, with nothing to store.
  if (marker != -1) {
    library = std::make_unique<CLogicModelLibrary>();
    library->Reset();
    if (!library->ReadFromDataFile() || context.abortRead) return fail();
  }
  context.dataFile.reset();
  platform::Alert(kDigitalLibraryUploaded);
  if (library) {
    NameReadDelays(*library);
    library->StoreAllModels();
  }
  return true;
}

// Passes the six delay columns of every pin row through ConvertOldDelayText in one transaction, so
// an error before the commit leaves no half-converted table committed.
void CKettrinApp::OnConvertOldDelays() {
  db::Database* database = GetDatabase();
  if (!database) return;
  common::CDigModelPinSet& pins = *Sets().GetDigModelPinSet();
  try {
    db::Transaction transaction(*database);
    Reopen(pins);
    for (; !pins.IsEOF(); pins.MoveNext()) {
      pins.Edit();
      // Pairs each column name with the member that holds it, since the loop writes the converted
      // text to both.
      const std::pair<const char*, std::string*> delays[] = {
          {"tplhmax", &pins.m_tplhmax}, {"tphlmax", &pins.m_tphlmax}, {"tplhtyp", &pins.m_tplhtyp},
          {"tphltyp", &pins.m_tphltyp}, {"tplhmin", &pins.m_tplhmin}, {"tphlmin", &pins.m_tphlmin}};
      for (const auto& [column, delay] : delays) {
        *delay = ConvertOldDelayText(*delay);
        // Written whether changed or not.
        pins.SetFieldValue(column, db::Value(*delay));
      }
      pins.Update();
    }
    pins.Close();
    transaction.Commit();
  } catch (const db::DbError& error) {
    ReportDatabaseError(error);
  }
  pins.CloseIfOpen();
}

// The names are gathered and the set closed before the first deletion, so that deleting does not
// disturb the walk.
void CKettrinApp::OnRemoveObsoleteParts() {
  if (!GetDatabase()) return;
  common::CParts& parts = *Sets().GetPartsSet();
  std::vector<std::string> obsolete;
  try {
    Reopen(parts);
    for (; !parts.IsEOF(); parts.MoveNext())
      if (platform::IEquals(parts.m_Status, "Obsolete")) obsolete.push_back(parts.m_Device_Name);
  } catch (const db::DbError& error) {
    ReportDatabaseError(error);
  }
  parts.CloseIfOpen();
  for (const std::string& name : obsolete) DeletePartOnly(name, false);
}

void CKettrinApp::OnImportMfrSubcircuit() {
  if (!GetDatabase()) return;
  libraryFileMode = kLibraryFileText;
  skemora::DatabaseFileRequest request;
  request.defaultExtension = "txt";
  request.filter = kMfrSubcircuitFilter;
  request.overwritePrompt = false;
  const std::optional<std::string> path = ChooseImportFile(request);
  if (path) ImportManufacturerSubcircuitFile(*path);
}

// Conversion is switched off while the file is opened and stored, then the user's setting is put
// back, also when OpenLibrary returns no library.
void CKettrinApp::ImportManufacturerSubcircuitFile(const std::string& path) {
  const bool conversion = importConversion;
  importConversion = false;
  if (std::unique_ptr<skemora::CLibrary> library = OpenLibrary(path.c_str())) {
    library->sourceFileName = path;
    StoreManufacturerSubcircuits(*library);
  }
  importConversion = conversion;
}

// Fills in missing names only: a row that already has a family name is kept, and one whose device
// name yields none is left empty.
void CKettrinApp::OnGenerateFamilyNames() {
  if (!GetDatabase()) return;
  common::CParts& parts = *Sets().GetPartsSet();
  try {
    Reopen(parts);
    for (; !parts.IsEOF(); parts.MoveNext()) {
      if (!parts.m_Family_Name.empty()) continue;
      const std::string family = DeriveFamilyName(parts.m_Device_Name);
      if (family.empty()) continue;
      try {
        parts.Edit();
        parts.m_Family_Name = family;
        parts.Update();
      } catch (const db::DbError&) {
        // The pending edit is dropped so that the walk can go on to the next row after the
        // message.
        parts.CancelUpdate();
        platform::Alert(kProblemUpdatingPart);
      }
    }
  } catch (const db::DbError& error) {
    ReportDatabaseError(error);
  }
  parts.CloseIfOpen();
}

// Filtered on kResavedPartID, so this touches that one id and not the whole table.
void CKettrinApp::OnResaveParts() {
  if (!GetDatabase()) return;
  common::CParts& parts = *Sets().GetPartsSet();
  try {
    Reopen(parts, db::Condition::Eq("id", static_cast<std::int64_t>(kResavedPartID)));
    const std::vector<std::int64_t> ids = Ids(parts, "id");
    parts.Close();
    for (std::int64_t id : ids) std::unique_ptr<skemora::CPartTemplate>(RestorePart(parts, id, true));
  } catch (const db::DbError& error) {
    ReportDatabaseError(error);
  }
  parts.CloseIfOpen();
  parts.m_filter = {};
}

// The results of EmptyTable are not looked at, so a table that cannot be emptied does not keep the
// following ones from being tried.
void CKettrinApp::OnEmptyDatabase() {
  if (!GetDatabase()) return;
  if (!platform::AskYesNo(kEmptyDatabaseQuestion)) return;
  for (const std::string& table : EmptiedTables()) EmptyTable(table);
}

// The brackets are needed because many table names contain spaces, as in "Text Blocks". A database
// error is turned into false and not shown to the user.
bool CKettrinApp::EmptyTable(const std::string& table) {
  db::Database* database = GetDatabase();
  if (!database) return false;
  try {
    // The table names are this program's own list, never outside input.
    database->ExecuteDefinition("DELETE FROM [" + table + "]");
    return true;
  } catch (const db::DbError&) {
    return false;
  }
}

}  // namespace kettrin
