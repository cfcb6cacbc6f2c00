// The library editor's part file over a parts database of the run's own: byte 0 picks the
// records (remainder 0: a part's record by its data version and then the extension record the
// patch files carry after it, 1: the extension record alone), byte 1 is the data version the
// lone extension record is read at (from 60, so both the model object form and the counterpart
// name form are reached), the rest is the archive. Every input runs in a transaction rolled
// back after it, and the category tree is built anew, so the categories one input's path made
// are gone for the next.
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <memory>
#include <string>

#include "FuzzSupport.h"
#include "common/PartsRecordSets.h"
#include "common/PartsSchema.h"
#include "kettrin/BehaviorRules.h"
#include "kettrin/KettrinContext.h"
#include "kettrin/PartFile.h"
#include "platform/Archive.h"
#include "platform/Database.h"
#include "platform/Settings.h"
#include "skemora/CBehavior.h"
#include "skemora/CPartTemplate.h"
#include "skemora/PartsDatabase.h"

namespace {

platform::db::Database* database = nullptr;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  const std::filesystem::path folder = zxfuzz::RunFolder("zx-fuzz-part-file");
  zxfuzz::Quiet();
  // Links the model record an old extension record holds.
  (void)skemora::CBehavior::StaticClass();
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
  kettrin::KettrinContext& app = kettrin::KettrinContext::Get();
  app.folders.dataPath = (folder / "data").string();
  app.SetCurrentDatabase(database);
  app.Sets().AttachDatabase(database);
  kettrin::UseLibraryEditorBehaviorRules();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  zxfuzz::Quiet();
  kettrin::KettrinContext& app = kettrin::KettrinContext::Get();
  app.categoryTree.reset();
  app.archiveFormatVersion = kettrin::kArchiveStoreVersion;
  {
    platform::db::Transaction undo(*database);
    try {
      platform::Archive ar(zxfuzz::Input(data + 2, size - 2), &kettrin::PartFileClasses());
      skemora::CPartTemplate part;
      if (data[0] % 2 == 0) {
        kettrin::SerializePart(part, ar);
      } else {
        app.archiveFormatVersion = 60 + data[1];
      }
      kettrin::LoadTail(part, ar);
      // What was read is written back.
      platform::Archive out;
      kettrin::SerializePart(part, out);
      kettrin::StoreTail(part, out);
    } catch (const platform::ArchiveError&) {
    }
  }
  app.categoryTree.reset();
  return 0;
}
