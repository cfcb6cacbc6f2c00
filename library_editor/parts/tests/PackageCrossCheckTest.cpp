// What this store writes, the schematic control's package restore reads alike, and the starter
// database's packages read here as the control reads them: over one file, each program through
// its own connection.
#include <gtest/gtest.h>

#include <filesystem>

#include "PackageStoreFixture.h"
#include "kettrin/PackageStore.h"
#include "platform/Settings.h"
#include "platform/TestSupport.h"
#include "skemora/PartsDatabase.h"

namespace {

using namespace packagestoretest;
using platform::testing::Messages;
using skemora::CPackage;

class PackageCrossCheckTest : public PackageStoreFixture {
 protected:
  // Opens whatever file path names at the time of the call, so a test that switches databases must
  // do so first.
  void ConnectControl() {
    auto control = std::make_unique<skemora::CPartsDatabase>(
        platform::Settings(dir + "/app.ini"), platform::Settings(dir + "/win.ini"), dir);
    // Kept before the move: SetCurrent takes over the object, and this pointer stays usable only
    // as long as that database is the current one.
    pdb = control.get();
    skemora::CPartsDatabase::SetCurrent(std::move(control));
    ASSERT_TRUE(pdb->SetDatabase(path));
  }
  // Needs ConnectControl first, since it uses pdb. The shared record sets are closed after a
  // failed restore too, so each call starts afresh, and a failure comes back as null.
  std::unique_ptr<CPackage> ControlRestore(const std::string& name) {
    auto package = std::make_unique<CPackage>();
    const bool restored = package->RestoreByName(name);
    pdb->CloseSharedRecordsets();
    return restored ? std::move(package) : nullptr;
  }
  // The same aliases, libraries, pads and primary flags in the same order, and the same pad
  // for every pin under every alias's language, name and library.
  static void ExpectAlike(const CPackage& ours, const CPackage& theirs) {
    EXPECT_EQ(ours.m_name, theirs.m_name);
    EXPECT_EQ(ours.m_dbID, theirs.m_dbID);
    EXPECT_EQ(ours.m_nPins, theirs.m_nPins);
    // Stops only this function, which is enough to keep the loop from indexing past the shorter
    // list; the calling test goes on.
    ASSERT_EQ(ours.Aliases().size(), theirs.Aliases().size());
    for (std::size_t i = 0; i < ours.Aliases().size(); ++i) {
      const skemora::CPackageAlias& a = *ours.Aliases()[i];
      const skemora::CPackageAlias& b = *theirs.Aliases()[i];
      EXPECT_FALSE(a.Differs(b)) << i;
      // Differs and the checks on the flag and the pad list overlap on purpose or not, but each
      // names its own mismatch in the output.
      EXPECT_EQ(a.m_isDefault, b.m_isDefault) << i;
      EXPECT_EQ(a.m_remapPins, b.m_remapPins) << i;
      // Goes past both ends to compare how pins that don't exist are handled. With 8 pins and a
      // list of 4 pads it runs from 0 to max(8, 4) + 1 = 9.
      for (int pin = 0; pin <= std::max<int>(ours.m_nPins, a.m_remapPins.size()) + 1; ++pin) {
        const std::string text = std::to_string(pin);
        for (const std::string& library : {std::string(), a.m_pcbLibrary})
          EXPECT_EQ(ours.RemapPadName(a.m_pcbLanguage, text, a.m_alias, library),
                    theirs.RemapPadName(a.m_pcbLanguage, text, a.m_alias, library))
              << a.m_alias << " pin " << pin;
      }
    }
  }
  skemora::CPartsDatabase* pdb = nullptr;
};

TEST_F(PackageCrossCheckTest, TheControlRestoresWhatThisStoreWrote) {
  auto package = MakeDip8();
  package->AddAlias(MakeAlias("Eagle", "DIL8", {"1", "-", "A3", "B4"}, "ref.lbr", true));
  package->AddAlias(MakeAlias("Eagle", "DIL8N", {"P1", "P2"}, "narrow.lbr"));
  int mode = kettrin::kPackageEditNew;
  // The package is stored before the control opens its connection, so the control sees the
  // finished rows.
  ASSERT_TRUE(kettrin::StoreDB(*package, mode));
  ConnectControl();
  auto theirs = ControlRestore("DIP8");
  ASSERT_NE(theirs, nullptr);
  CPackage ours;
  ASSERT_TRUE(kettrin::RestoreDB(ours, "DIP8"));
  ExpectAlike(ours, *theirs);
  // The narrow alias was added second and must come back second, with its own library and not that
  // of the first.
  EXPECT_EQ(theirs->Aliases()[1]->m_pcbLibrary, "narrow.lbr");
  EXPECT_TRUE(Messages().messages.empty());
}

TEST_F(PackageCrossCheckTest, StarterPackagesReadHereAsTheControlReadsThem) {
  namespace fs = std::filesystem;
  const std::string copy = dir + "/Parts_starter.mdb";
  fs::copy_file(ZX_STARTER_DATABASE, copy, fs::copy_options::overwrite_existing);
  // Has to come before ConnectControl, so that both programs read the copy.
  Attach(copy);
  ConnectControl();
  const std::vector<Row> packages = Rows("PackageNew");
  // An empty table would let the loop pass without comparing anything.
  ASSERT_FALSE(packages.empty());
  int withAliases = 0;
  for (const Row& row : packages) {
    const std::string name = row.at("Name").AsText();
    SCOPED_TRACE(name);
    auto theirs = ControlRestore(name);
    ASSERT_NE(theirs, nullptr);
    CPackage ours;
    ASSERT_TRUE(kettrin::RestoreDB(ours, name));
    ExpectAlike(ours, *theirs);
    if (!ours.Aliases().empty()) ++withAliases;
  }
  // Makes sure that at least one package took the comparison through its aliases and pads, not
  // just its name, ID and pin count.
  EXPECT_GT(withAliases, 0);
}

}  // namespace
