// The CADSTAR component reader after the control's own start-up over the starter parts
// database (its definitions, packages and models found by the module's CADSTAR look-up, a
// mapping row and package aliases for CADSTAR added): a design whose component collection
// answers from the input (CadstarStream.h), its names, types, attributes, pins and figure walks,
// answers of any kind and failing calls. The design is imported as the control imports it: read
// whole or taken back, placed with its models, wired, lined up and given text fields.
#include <QApplication>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "CadstarImportRun.h"
#include "CadstarStream.h"
#include "FuzzSupport.h"
#include "InMemoryCadstar.h"
#include "common/PartsSchema.h"
#include "platform/Database.h"
#include "skemora/Cskemora_testApp.h"

namespace {

using namespace skemora;
using namespace skemora::cadstartest;
namespace fs = std::filesystem;

// A copy of the starter database of the run's own, with what CADSTAR's import reads of it.
std::string StarterCopy(const fs::path& folder) {
  const fs::path path = folder / "Parts.mdb";
  fs::copy_file(ZX_STARTER_DATABASE, path, fs::copy_options::overwrite_existing);
  platform::db::Database d;
  common::OpenPartsDatabase(d, path.string());
  d.ExecuteDefinition(
      "INSERT INTO \"Eagle Pin Map\" (\"eagle part name\", \"qv part name\", \"qv pin name\", "
      "\"eagle pin name\", \"partner_name\", \"partner_package\") VALUES "
      "('RES', 'Resistor_generic', '1', 'A', 'cadstar', 'AX_CS'), "
      "('RES', 'Resistor_generic', '2', 'B', 'cadstar', 'AX_CS'), "
      "('OPEN', 'NULL', '', '', 'cadstar', '')");
  d.ExecuteDefinition(
      "INSERT INTO PackageAlias (confidence, packageID, Alias, PCB_Language, remapping_needed) "
      "SELECT 1, id, Name || '_CS', 'cadstar', 0 FROM PackageNew "
      "WHERE Name IN ('AXIAL-0.4', 'DIP-8', 'TO-92')");
  return path.string();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  const fs::path folder = zxfuzz::RunFolder("zx-fuzz-cadstar");
  // The control's settings in a folder of the run's own.
  setenv("XDG_CONFIG_HOME", folder.c_str(), 1);
  static QApplication application(*argc, *argv);
  zxfuzz::Quiet();
  App().InitInstance(folder.string());
  if (!App().SetDatabase(StarterCopy(folder))) std::abort();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  zxfuzz::Quiet();
  Cadstar().import = CadstarImportState();
  {
    CCktDoc doc;
    FakeDesign fake;
    auto stream = std::make_shared<zxfuzz::CadstarStream>(data, size);
    auto design = std::make_shared<FakeObject>("design", fake.log);
    design->On(cadstar::kDesignComponents, CadstarCallKind::kMethod,
               [&](std::span<const CadstarArg>) -> CadstarValue { return stream->NewObject(); });
    design->On(cadstar::kDesignNets, CadstarCallKind::kMethod,
               [&](std::span<const CadstarArg>) -> CadstarValue {
                 return MakeIndexedList(fake.log, "nets", cadstar::kDesignListCount,
                                        cadstar::kDesignListItem, {});
               });
    const CadstarRef application = fake.Application([&] { return CadstarRef(design); });
    zxfuzz::RunCadstarImport(doc, application);
    // Whatever the import read, it holds nothing of CADSTAR's once it is done.
    if (fake.log->alive != 2 || stream.use_count() != 1) __builtin_trap();
  }
  Cadstar().import = CadstarImportState();
  return 0;
}
