// The IVEX part file readers over a parts database of the run's own, with one op-amp whose model
// has pins: byte 0 picks the reader (remainder 0: packages, 1: part map, 2: pin map, 3: the
// library text for pads), the rest is the file. Every input runs in a transaction rolled back
// after it; the logs go to the run's folder.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "FuzzSupport.h"
#include "common/PartsRecordSets.h"
#include "common/PartsSchema.h"
#include "kettrin/BehaviorRules.h"
#include "kettrin/IvexMaps.h"
#include "kettrin/KettrinContext.h"
#include "platform/Database.h"
#include "platform/Settings.h"
#include "skemora/PartsDatabase.h"

namespace {

platform::db::Database* database = nullptr;

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  const std::filesystem::path folder = zxfuzz::RunFolder("zx-fuzz-ivex-part-file");
  zxfuzz::Quiet();
  std::filesystem::current_path(folder);
  const std::string path = (folder / "parts.mdb").string();
  {
    platform::db::Database created;
    common::CreatePartsDatabase(created, path);
    created.Close();
  }
  auto context = std::make_unique<skemora::CPartsDatabase>(
      platform::Settings((folder / "app.ini").string()), platform::Settings((folder / "win.ini").string()),
      folder.string());
  skemora::CPartsDatabase* parts = context.get();
  skemora::CPartsDatabase::SetCurrent(std::move(context));
  if (!parts->SetDatabase(path)) std::abort();
  database = parts->GetDatabase();
  database->ExecuteDefinition(
      "INSERT INTO SimModels (id, Name) VALUES (1, 'LM741');"
      "INSERT INTO Pins (name, ord, parentID) VALUES ('V+;V+', 0, 1), ('OUT;OUT', 1, 1);"
      "INSERT INTO Parts ([Device Name], modelID, SymbolID) VALUES ('LM741', 1, -1);");
  kettrin::KettrinContext& app = kettrin::KettrinContext::Get();
  app.folders.dataPath = (folder / "data").string();
  app.SetCurrentDatabase(database);
  app.Sets().AttachDatabase(database);
  kettrin::UseLibraryEditorBehaviorRules();
  kettrin::LoadLibraryTextKeywords();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  zxfuzz::Quiet();
  kettrin::KettrinContext& app = kettrin::KettrinContext::Get();
  app.categoryTree.reset();
  std::unique_ptr<std::FILE, FileCloser> file(std::tmpfile());
  if (!file) return 0;
  std::fwrite(data + 1, 1, size - 1, file.get());
  std::rewind(file.get());
  {
    platform::db::Transaction undo(*database);
    switch (data[0] % 4) {
      case 0: kettrin::ImportFootprintPackages(file.get()); break;
      case 1: kettrin::ImportIvexPartMap(file.get(), "fuzz.txt"); break;
      case 2: kettrin::ImportIvexPinMap(file.get(), "fuzz.txt"); break;
      default: kettrin::ImportLibraryTextForPads(file.get()); break;
    }
  }
  app.categoryTree.reset();
  return 0;
}
