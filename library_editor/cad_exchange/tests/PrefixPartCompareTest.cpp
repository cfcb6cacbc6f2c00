// The device / EWB component comparisons on a copy of the build's starter database, its Parts
// table replaced by the cases' devices; logs read back as bytes.
#include "kettrin/PrefixPartCompare.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "PartDefinitionFixture.h"
#include "kettrin/IvexMaps.h"
#include "kettrin/KettrinContext.h"
#include "kettrin/PackageListImport.h"
#include "platform/TestSupport.h"

namespace {

namespace fs = std::filesystem;
using kettrin::KettrinContext;

// Fixture with four known devices and no EWB components on a fresh database copy. A test adds
// components with AddEwb and runs a comparison, which writes its logs to the working directory;
// SetUp therefore moves into the test's folder, where Log looks for them.
class EwbPartCompareTest : public partdeftest::PartDbTest {
 protected:
  void SetUp() override {
    PartDbTest::SetUp();
    const std::string copy = dir + "/Parts_starter.mdb";
    fs::copy_file(ZX_STARTER_DATABASE, copy, fs::copy_options::overwrite_existing);
    KettrinContext& app = KettrinContext::Get();
    app.Sets().AttachDatabase(nullptr);
    app.SetCurrentDatabase(nullptr);
    ASSERT_TRUE(pdb->SetDatabase(copy));
    app.SetCurrentDatabase(pdb->GetDatabase());
    app.Sets().AttachDatabase(pdb->GetDatabase());
    app.showNotes = false;
    previousFolder = fs::current_path();
    fs::current_path(dir);
    Exec("DELETE FROM Parts; DELETE FROM EWB_parts;"
         "INSERT INTO categories (id, name, fullPath) VALUES (901, 'Digital', 'Digital'), (902, 'Analog', 'Analog');"
         "INSERT INTO Manufacturer (id, Manufacturer) VALUES (911, 'TI'), (912, 'National');"
         "INSERT INTO Parts ([Device Name], CategoryID, ManufacturerID, SymbolID) VALUES"
         " ('7400', 901, 911, -1), ('741', 902, 912, -1), ('LM3900', 902, 911, -1), ('74_0', 901, 911, -1);");
    platform::testing::Messages().Clear();
  }
  void TearDown() override {
    // The lists and the flag live in the shared context, so leftovers of a failed test would reach
    // the next one.
    KettrinContext::Get().g_missingPartsList.clear();
    KettrinContext::Get().g_foundPartsList.clear();
    KettrinContext::Get().g_stopFlag = false;
    fs::current_path(previousFolder);
    PartDbTest::TearDown();
  }
  void AddEwb(const std::string& values) {
    Exec("INSERT INTO EWB_parts (Component_Name, Category, Manufacturer) VALUES " + values + ";");
  }
  // Binary mode keeps the \r\n line ends for the comparison. A log that does not exist reads as an
  // empty string.
  std::string Log(const char* name) {
    std::ifstream in(fs::path(dir) / name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  std::vector<std::string> Shown() {
    std::vector<std::string> texts;
    for (const auto& m : platform::testing::Messages().messages) texts.push_back(m.text);
    return texts;
  }

  fs::path previousFolder;
};

// Each call drops the last character; once fewer than three would remain the result is empty,
// which leaves nothing further to try.
TEST(EwbPrefixTest, ShortensDownToThreeCharacters) {
  EXPECT_EQ(kettrin::ShortenedPrefix("74010"), "7401");
  EXPECT_EQ(kettrin::ShortenedPrefix("7401"), "740");
  EXPECT_EQ(kettrin::ShortenedPrefix("740"), "");
  EXPECT_EQ(kettrin::ShortenedPrefix(""), "");
}

TEST_F(EwbPartCompareTest, DevicesFindComponentsByTheirNamePrefix) {
  AddEwb("('74010', 'TTL', 'Nat'), ('74020', 'TTL', 'Nat'), ('LM3900N', 'Linear', 'Nat'), ('74A0B', 'Misc', 'Nat')");
  // Neither the stale entry nor the set flag may affect the run: the logs below hold its own lines
  // only, and all of them.
  KettrinContext::Get().g_missingPartsList.push_back("stale");
  KettrinContext::Get().g_stopFlag = true;
  kettrin::CompareEwbParts();
  // The second field counts the characters cut before a match: 7400 finds nothing, 740 finds 74010
  // and 74020, hence 1. LM3900 matches LM3900N uncut, hence 0.
  EXPECT_EQ(Log("foundParts.txt"),
            "7400\t1\tDigital\tTI\t74010\tTTL\tNat\r\n"
            "7400\t1\tDigital\tTI\t74020\tTTL\tNat\r\n"
            "LM3900\t0\tAnalog\tTI\tLM3900N\tLinear\tNat\r\n");
  // Matches found by a shortened name are listed here as well, numbered 1 and 2 for the device,
  // while -1 marks a device without any. The underscore in 74_0 must count as a plain character;
  // as an SQL wildcard it would find 74A0B.
  EXPECT_EQ(Log("missingParts.txt"),
            "1\t7400\t1\tDigital\tTI\t74010\tTTL\tNat\r\n"
            "1\t7400\t2\tDigital\tTI\t74020\tTTL\tNat\r\n"
            "-1\t741\t0\tAnalog\tNational\r\n"
            "-1\t74_0\t0\tDigital\tTI\r\n");
  EXPECT_EQ(Shown(), (std::vector<std::string>{kettrin::kMissingPartsWritten, kettrin::kFoundPartsWritten}));
  EXPECT_TRUE(KettrinContext::Get().g_missingPartsList.empty());
  EXPECT_TRUE(KettrinContext::Get().g_foundPartsList.empty());
}

TEST_F(EwbPartCompareTest, ComponentsFindDevicesByTheirNamePrefix) {
  AddEwb("('74010', 'TTL', 'Nat'), ('ZZZ', 'Misc', 'Nat')");
  kettrin::CompareEwbPartsReverse();
  // 74010 is cut twice, to 7401 and then 740, before it finds 7400, hence 2. ZZZ already has three
  // characters and cannot be cut, so it ends as -1.
  EXPECT_EQ(Log("foundParts2.txt"), "74010\t2\tTTL\tNat\t7400\tDigital\tTI\r\n");
  EXPECT_EQ(Log("missingParts2.txt"),
            "2\t74010\tTTL\tNat\t7400\tDigital\tTI\r\n"
            "-1\tZZZ\t0\tMisc\tNat\r\n");
  EXPECT_EQ(Shown(), (std::vector<std::string>{kettrin::kMissingParts2Written, kettrin::kFoundParts2Written}));
}

TEST_F(EwbPartCompareTest, AnEmptyNameMatchesEveryComponentAndNoMissingLineKeepsTheOldLog) {
  Exec("DELETE FROM Parts; INSERT INTO Parts ([Device Name], CategoryID, ManufacturerID, SymbolID) VALUES"
       " ('', 901, 911, -1);");
  // The percent sign and the quote must reach the log unchanged, neither taken as formatting nor
  // breaking a query.
  AddEwb("('50%s', 'TTL', 'Nat'), ('X''Y', 'Misc', 'Nat')");
  { std::ofstream(fs::path(dir) / "missingParts.txt", std::ios::binary) << "old"; }
  kettrin::CompareEwbParts();
  EXPECT_EQ(Log("foundParts.txt"), "\t0\tDigital\tTI\t50%s\tTTL\tNat\r\n\t0\tDigital\tTI\tX'Y\tMisc\tNat\r\n");
  // Both components match without a cut, so there is no missing line to write and the earlier file
  // stays as it was.
  EXPECT_EQ(Log("missingParts.txt"), "old");
}

}  // namespace
