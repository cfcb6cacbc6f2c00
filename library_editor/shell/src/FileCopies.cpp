// The file copies of the library objects: every symbol, process model, simulation model and
// part written to a file of its own under the data folder, and the restores that read them
// back (falling back on the database).
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "common/ModelTextSets.h"
#include "common/PartSets.h"
#include "common/PartsRecordSets.h"
#include "common/SimModelSets.h"
#include "glyfedx/CSymbol.h"
#include "kettrin/KettrinApp.h"
#include "kettrin/KettrinArchiveClasses.h"
#include "kettrin/KettrinContext.h"
#include "kettrin/ModelFiles.h"
#include "kettrin/NameLookups.h"
#include "kettrin/PartFile.h"
#include "kettrin/ProgramLogs.h"
#include "kettrin/SymbolOutput.h"
#include "kettrin/SymbolRecord.h"
#include "kettrin/SymbolStore.h"
#include "platform/Archive.h"
#include "platform/Database.h"
#include "platform/Files.h"
#include "platform/NumberText.h"
#include "platform/Text.h"
#include "skemora/CBehavior.h"
#include "skemora/CPartTemplate.h"
#include "skemora/CPrimitiveBehavior.h"
#include "skemora/CPrimitiveModel.h"
#include "skemora/CSymbolTemplate.h"
#include "skemora/ClassRegistry.h"

namespace kettrin {

namespace db = platform::db;
using skemora::CBehavior;
using skemora::CPartTemplate;
using skemora::CPrimitiveModel;

namespace {

// The mode that all four store methods pass on when they write a file.
constexpr std::int16_t kFileCopyMode = 5;
// Noted fills these formats with the path first and the name second, so a new format must keep
// that order. The restores use them once neither a file nor, where it is tried, the database gave
// the object.
constexpr const char* kInvalidModelPath = "Path %s for model %s is invalid";
constexpr const char* kInvalidPartPath = "Path %s for part %s is invalid";
constexpr const char* kInvalidSymbolPath = "path %s for symbol %s is invalid";

// Works on its own copy because MakeFileNameSafe edits in place. The stores build their file names
// with it and LocateFileCopy looks under the same form, so the two must stay in step.
std::string SafeFileName(std::string name) {
  MakeFileNameSafe(name);
  return name;
}

// With the error code overload, a missing or inaccessible path gives false instead of an
// exception, and a folder is refused before any read.
bool Readable(const std::string& path, std::string& bytes) {
  std::error_code error;
  if (path.empty() || !std::filesystem::is_regular_file(path, error)) return false;
  return platform::ReadWholeFile(path, bytes);
}

// The located file: the name's location, else its file name's (where the file copies are
// written), else the path passed in; the bytes read. False when none opens.
bool LocateFileCopy(std::string (*locate)(const std::string&), const std::string& name,
                    std::string& path, std::string& bytes) {
  for (const std::string& candidate : {locate(name), locate(SafeFileName(name))})
    if (Readable(candidate, bytes)) {
      // The caller's path changes only on a hit. The restores then use it as the file's real
      // location, which may differ from the path they were given.
      path = candidate;
      return true;
    }
  return Readable(path, bytes);
}

// The ids and names of a table's rows in table order, read before any restore moves the
// application's sets.
template <class Set, class Row>
std::vector<std::pair<std::int64_t, std::string>> Rows(db::Database& database, Row row) {
  // The row callable picks the id and name from the set at its current row. Database errors pass
  // through to the catch of the calling store method.
  std::vector<std::pair<std::int64_t, std::string>> rows;
  Set set(&database);
  set.m_filter = db::Condition();
  set.Open();
  for (; !set.IsEOF(); set.MoveNext()) rows.push_back(row(set));
  set.Close();
  return rows;
}

std::string Noted(const char* format, const std::string& path, const std::string& name) {
  return platform::FormatC(format, path.c_str(), name.c_str());
}

}  // namespace

// Tries the file first, then the database by name, and leaves a note only when both fail. A file
// that is found but cannot be read gives null without trying the database. The caller owns the
// returned model.
CBehavior* CKettrinApp::RestoreSimModelFromFile(std::string& path, const std::string& name) {
  std::string bytes;
  if (!LocateFileCopy(kettrin::GetModelFilePath, name, path, bytes)) {
    if (CBehavior* model = RestoreSimModelByName(name, true)) return model;
    ReportNote(Noted(kInvalidModelPath, kettrin::GetModelFilePath(name), name));
    return nullptr;
  }
  std::unique_ptr<CBehavior> model;
  try {
    platform::Archive ar(bytes);
    // Must be read although its value is not used, since the kind follows it in the file.
    ar.ReadWord();  // the format version
    const int kind = ar.ReadShort();
    // The kind only selects the class to create: 0 and 3 give a primitive behavior, 2 a macro, and
    // another value such as 1 returns null with no note.
    if (kind == 0 || kind == 3)
      model = std::make_unique<skemora::CPrimitiveBehavior>();
    else if (kind == 2)
      model = std::make_unique<skemora::CMacroBehavior>();
    else
      return nullptr;
    // The archive above served only to look at the header; the model now reads the file itself, by
    // its path.
    if (!model->RestoreFromFile(path)) return nullptr;
  } catch (const platform::ArchiveError& error) {
    ReportNote(path + ": " + error.what());
    return nullptr;
  }
  return model.release();
}

// Follows the same order as RestoreSimModelFromFile, but the bytes already loaded are parsed
// directly. A part left half read by an archive error is destroyed, and the caller owns a returned
// one.
CPartTemplate* CKettrinApp::RestorePartFromFile(std::string& path, const std::string& name) {
  std::string bytes;
  if (!LocateFileCopy(kettrin::GetPartFilePath, name, path, bytes)) {
    if (CPartTemplate* part = RestorePartByName(*Sets().GetPartsSet(), name, true)) return part;
    ReportNote(Noted(kInvalidPartPath, kettrin::GetPartFilePath(name), name));
    return nullptr;
  }
  auto part = std::make_unique<CPartTemplate>();
  try {
    platform::Archive ar(bytes, &PartFileClasses());
    SerializePart(*part, ar);
  } catch (const platform::ArchiveError& error) {
    ReportNote(path + ": " + error.what());
    return nullptr;
  }
  part->partFilePath = path;
  return part.release();
}

glyfedx::CSymbolTemplate* CKettrinApp::RestoreSymbolFromFile(std::string& path,
                                                             const std::string& name) {
  std::string bytes;
  // With an empty name only the given path is tried, and there is no database lookup after it. The
  // note then shows that path instead of one built from the name.
  const bool located = name.empty() ? Readable(path, bytes)
                                    : LocateFileCopy(kettrin::GetSymbolFilePath, name, path, bytes);
  if (!located) {
    auto symbol = std::make_unique<glyfedx::CSymbolTemplate>();
    if (!name.empty() && RestoreDBByName(*symbol, name)) return symbol.release();
    ReportNote(Noted(kInvalidSymbolPath, name.empty() ? path : kettrin::GetSymbolFilePath(name), name));
    return nullptr;
  }
  auto symbol = std::make_unique<glyfedx::CSymbolTemplate>();
  try {
    platform::Archive ar(bytes, &KettrinArchiveClasses::Instance());
    SerializeSymbol(*symbol, ar);
  } catch (const platform::ArchiveError& error) {
    ReportNote(path + ": " + error.what());
    return nullptr;
  }
  symbol->m_strFilePath = path;
  return symbol.release();
}

// Like the other stores, lists all rows first and then restores and writes them one by one. A
// symbol that does not restore is skipped, while a database error ends the loop and is reported.
void CKettrinApp::StoreSymbolsToFiles() {
  db::Database* database = GetDatabase();
  if (!database) return;
  FileCopyRun run;
  try {
    const auto rows = Rows<common::CSymbSet>(*database, [](common::CSymbSet& set) {
      return std::make_pair(set.m_id, set.m_symbol_name);
    });
    for (const auto& [id, name] : rows) {
      if (name.empty()) continue;
      glyfedx::CSymbolTemplate symbol(name);
      if (!RestoreDB(symbol, id)) continue;
      symbol.m_strFilePath = kettrin::GetSymbolFilePath(SafeFileName(name));
      // StoreFile takes the mode by pointer, so each symbol gets a fresh copy of the constant.
      int mode = kFileCopyMode;
      StoreFile(symbol, &mode);
    }
  } catch (const db::DbError& error) {
    ReportDatabaseError(error);
  }
}

void CKettrinApp::StoreProcessModelsToFiles() {
  db::Database* database = GetDatabase();
  if (!database) return;
  FileCopyRun run;
  try {
    // The process model's restore leaves its category ID; the row gives it.
    std::map<std::int64_t, std::int64_t> categories;
    // The callable also fills the category map while Rows walks the table, so the map is complete
    // before the first restore.
    const auto rows = Rows<common::CSpiceModSet>(*database, [&categories](common::CSpiceModSet& set) {
      categories[set.m_id] = set.m_CategoryID;
      return std::make_pair(set.m_id, set.m_modelName);
    });
    for (const auto& [id, name] : rows) {
      CPrimitiveModel model;
      if (!model.RestoreDB(id, false) || model.name.empty()) continue;
      model.categoryID = static_cast<std::int32_t>(categories[id]);
      // Looks the name up from the ID set just above, so these two lines cannot be swapped.
      model.category = CategoryIDtoName(model.categoryID);
      model.manufacturer = ManufacturerIDtoName(model.manufacturerID);
      model.fileName = kettrin::GetProcessModelFilePath(SafeFileName(name));
      kettrin::StoreToFile(model, kFileCopyMode);
    }
  } catch (const db::DbError& error) {
    ReportDatabaseError(error);
  }
}

void CKettrinApp::StoreSimModelsToFiles() {
  db::Database* database = GetDatabase();
  if (!database) return;
  FileCopyRun run;
  try {
    const auto rows = Rows<common::CSimModSet>(*database, [](common::CSimModSet& set) {
      return std::make_pair(set.m_id, set.m_Name);
    });
    for (const auto& row : rows) {
      // RestoreSimModelByID hands over ownership, and the unique_ptr frees each model before the
      // next row is restored.
      std::unique_ptr<CBehavior> model(RestoreSimModelByID(row.first, true));
      if (!model || model->title.empty()) continue;
      model->category = CategoryIDtoName(model->categoryID);
      model->manufacturer = ManufacturerIDtoName(model->manufacturerID);
      model->modelFilePath = kettrin::GetModelFilePath(SafeFileName(model->title));
      if (CPrimitiveModel* process = model->GetProcessModel()) {
        // The model refers to its process model by the file-safe name, and the path is built from
        // that same text so that the two agree.
        model->processModelName = SafeFileName(process->name);
        process->fileName = kettrin::GetProcessModelFilePath(model->processModelName);
      }
      kettrin::StoreToFile(*model, kFileCopyMode);
    }
  } catch (const db::DbError& error) {
    ReportDatabaseError(error);
  }
}

void CKettrinApp::StorePartsToFiles() {
  db::Database* database = GetDatabase();
  if (!database) return;
  FileCopyRun run;
  try {
    const auto rows = Rows<common::CParts>(*database, [](common::CParts& set) {
      return std::make_pair(set.m_id, set.m_Device_Name);
    });
    for (const auto& row : rows) {
      // Each part is restored through a set of its own, which is closed before the next round,
      // also when the part is then skipped.
      common::CParts set(database);
      std::unique_ptr<CPartTemplate> part(RestorePart(set, row.first, true));
      set.CloseIfOpen();
      if (!part || part->deviceName.empty()) continue;
      part->category = CategoryIDtoName(part->categoryID);
      part->manufacturer = ManufacturerIDtoName(part->manufacturerID);
      part->partFilePath = kettrin::GetPartFilePath(SafeFileName(part->deviceName));
      if (CBehavior* model = part->GetBehavior()) {
        // In the file copy binaryText2 carries the path of the model's file and binaryText1 that
        // of the symbol's. The model path is built from the title just as in
        // StoreSimModelsToFiles, so a change to the naming there has to be made here too.
        part->binaryText2 = kettrin::GetModelFilePath(SafeFileName(model->title));
        model->modelFilePath = part->binaryText2;
      }
      if (skemora::CSymbolTemplate* symbol = part->GetSymbol())
        part->binaryText1 = kettrin::GetSymbolFilePath(SafeFileName(symbol->GetName()));
      kettrin::StoreToFile(*part, kFileCopyMode);
    }
  } catch (const db::DbError& error) {
    ReportDatabaseError(error);
  }
}

// The run declared here spans all four stores, each of which opens its own inside it. Each store
// also catches its own database errors, so one that fails does not keep the later ones from
// starting. Without a database all four return at once.
void CKettrinApp::ConvertAllToFiles() {
  FileCopyRun run;
  StorePartsToFiles();
  StoreSimModelsToFiles();
  StoreProcessModelsToFiles();
  StoreSymbolsToFiles();
}

}  // namespace kettrin
