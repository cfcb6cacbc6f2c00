// The model library's opening and loading, and the stores of what it read.
#include "kettrin/ModelLibrary.h"

#include <algorithm>
#include <vector>

#include "common/ModelTextSets.h"
#include "common/PartsRecordSets.h"
#include "kettrin/CategoryTrees.h"
#include "kettrin/KettrinContext.h"
#include "kettrin/NameLookups.h"
#include "kettrin/ProgramLogs.h"
#include "platform/Archive.h"
#include "platform/Database.h"
#include "platform/Messages.h"
#include "skemora/CLibrary.h"
#include "skemora/CPrimitiveBehavior.h"
#include "skemora/CPrimitiveModel.h"

namespace kettrin {

namespace db = platform::db;

namespace {

// Reads a SPICE model file into a library object and writes the models it holds to the parts
// database. Loading reads the whole file into memory and hands it to the library's Serialize as an
// archive; the callback installed by MakeModelLibrary parses text through ReadModelFile. The two
// import stores first call RegisterSourceFile, which puts the file's row id in the library, and
// then walk the model lists. The manufacturer store clears that id instead and writes subcircuits
// alone. Settings, the abort flag and the database record sets are shared through KettrinContext.
constexpr const char* kSourceFileFailed = "Failed to register the source file %s.";

// Skips null slots, so the visitors can take a reference. The size is read again on each turn, so
// a visitor that changes the list changes the walk.
template <typename Visit>
void ForEachModel(skemora::CMyObArray& list, Visit visit) {
  for (int k = 0; k < list.GetSize(); ++k)
    if (skemora::CElementInList* element = list.GetElement(k)) visit(*element);
}

}  // namespace

std::unique_ptr<skemora::CLibrary> MakeModelLibrary() {
  auto library = std::make_unique<skemora::CLibrary>();
  library->textReader = [](skemora::CLibrary& lib, std::string_view text) {
    // The flag lives in the shared context, so an abort left from an earlier read would otherwise
    // still be set when this one starts.
    KettrinContext::Get().abortRead = false;
    ReadModelFile(lib, text);
  };
  return library;
}

// A null path gives an empty library ready for reading, while a null result means the file could
// not be opened. An empty file is no failure: it yields a library into which nothing was read.
std::unique_ptr<skemora::CLibrary> OpenLibrary(const char* path) {
  std::unique_ptr<skemora::CLibrary> library = MakeModelLibrary();
  if (!path) return library;
  if (!LoadModelFile(*library, path)) return nullptr;
  return library;
}

bool LoadModelFile(skemora::CLibrary& library, const std::string& path) {
  // The kind and the path name are both set before Serialize runs, so they are in place while the
  // text is being read.
  library.libraryKind = KettrinContext::Get().libraryKind;
  std::unique_ptr<CStdioFile> file = OpenStdioFile(path);
  if (!file) {
    platform::Alert(kFileNotOpened);
    return false;
  }
  std::string bytes;
  char buffer[4096];
  // Read returns the number of bytes it delivered, and zero ends the loop. A file of 5000 bytes,
  // for instance, can arrive as 4096 and then 904.
  for (std::size_t n; (n = file->Read(buffer, sizeof buffer)) > 0;) bytes.append(buffer, n);
  file->Close();
  library.SetPathName(path);
  if (!bytes.empty()) {
    platform::Archive archive(std::move(bytes));
    library.Serialize(archive);
  }
  return true;
}

// Finds or creates the file's row and leaves its id in sourceFileID. Without a database, or after
// a database error, the id keeps its former value and the caller goes on with its stores.
void RegisterSourceFile(skemora::CLibrary& library) {
  KettrinContext& context = KettrinContext::Get();
  const std::string name =
      library.sourceFileName.empty() ? library.GetPathName() : library.sourceFileName;
  if (!context.GetDatabase()) return;
  common::CSourceSet& files = *context.Sets().GetSourceSet();
  try {
    // The record set belongs to the context and may still be open from other work, so it is closed
    // before its filter and sort are replaced.
    files.CloseIfOpen();
    files.m_filter = db::Condition::Eq("Filename", name);
    files.m_sort.clear();
    files.Open();
    if (files.IsEOF()) {
      files.AddNew();
      files.m_Filename = name;
      files.SetFieldValue("Filename", db::Value(name));
      files.Update();
      // The query is run again so that the new row is read back with the id the database gave it;
      // the same line below then serves found and added rows alike.
      files.Requery();
    }
    if (!files.IsEOF()) library.sourceFileID = static_cast<std::int32_t>(files.GetLong("id"));
    files.Close();
  } catch (const db::DbError&) {
    files.CloseIfOpen();
    std::string text = kSourceFileFailed;
    text.replace(text.find("%s"), 2, name);
    ReportNote(text);
  }
}

void StoreImportedModels(skemora::CLibrary& library) {
  RegisterSourceFile(library);
  ForEachModel(library.SimulationModels(), [](skemora::CElementInList& element) {
    auto& model = static_cast<skemora::CBehavior&>(element);
    // Pins are rebuilt unconditionally here, whereas StoreAllModels keeps those a model already
    // has.
    model.RebuildModelPins();
    model.StoreDB(2);
  });
}

void StoreAllModels(skemora::CLibrary& library, const std::string& category,
                    const std::string& description, const std::string& keywords,
                    const std::string& manufacturer) {
  RegisterSourceFile(library);
  // Both ids are looked up once, before the loops, and shared by the process and the simulation
  // models.
  const std::int32_t categoryID = CategoryPathToID(category);
  const auto manufacturerID = static_cast<std::int32_t>(GetOrAddManufacturerID(manufacturer));
  // Every process model takes the defaults first. One that a simulation model of the library
  // carries is written by that model's store, in its transaction, before the model's own
  // rows; a second store of it would only be refused as a name already stored.
  std::vector<skemora::CPrimitiveModel*> carried;
  ForEachModel(library.SimulationModels(), [&](skemora::CElementInList& element) {
    if (auto* model = static_cast<skemora::CBehavior&>(element).processModel)
      carried.push_back(model);
  });
  ForEachModel(library.ProcessModels(), [&](skemora::CElementInList& element) {
    auto& model = static_cast<skemora::CPrimitiveModel&>(element);
    model.description = description;
    model.category = category;
    model.manufacturer = manufacturer;
    model.categoryID = categoryID;
    model.manufacturerID = manufacturerID;
    // The test is by address and comes after the defaults are assigned, so a carried model already
    // holds them when its simulation model's store writes it in the last loop.
    if (std::find(carried.begin(), carried.end(), &model) != carried.end()) return;
    std::int16_t mode = 2;
    model.Store(mode);
  });
  ForEachModel(library.SimulationModels(), [&](skemora::CElementInList& element) {
    auto& model = static_cast<skemora::CBehavior&>(element);
    if (model.GetModelPinCount() == 0) model.RebuildModelPins();
    model.categoryID = categoryID;
    model.category = category;
    model.description = description;
    model.keywords = keywords;
    model.manufacturerID = manufacturerID;
    model.manufacturer = manufacturer;
    model.StoreDB(2);
  });
}

void StoreManufacturerSubcircuits(skemora::CLibrary& library) {
  // Set before the loop, so the texts are stored with no source file id, whatever the library held
  // before.
  library.sourceFileID = -1;
  ForEachModel(library.SimulationModels(), [](skemora::CElementInList& element) {
    auto& model = static_cast<skemora::CBehavior&>(element);
    model.RebuildModelPins();
    if (model.IsMacroBehavior()) model.StoreGutsDB();
  });
}

}  // namespace kettrin
