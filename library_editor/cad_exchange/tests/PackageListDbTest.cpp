// The package list against a copy of the build's starter database, lists written by the tests;
// rows read back with the sqlite3 tool, logs as bytes.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

#include "PartDefinitionFixture.h"
#include "kettrin/KettrinContext.h"
#include "kettrin/PackageListImport.h"
#include "platform/TestSupport.h"

namespace {

namespace fs = std::filesystem;
using kettrin::KettrinContext;

class PackageListDbTest : public partdeftest::PartDbTest {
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
    path = copy;
    app.g_stopFlag = false;
    previousFolder = fs::current_path();
    fs::current_path(dir);
    platform::testing::Messages().Clear();
  }
  void TearDown() override {
    KettrinContext::Get().g_missingPartsList.clear();
    KettrinContext::Get().g_foundPartsList.clear();
    fs::current_path(previousFolder);
    PartDbTest::TearDown();
  }
  std::string Bytes(const std::string& name) {
    std::ifstream in(fs::path(dir) / name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  int Run(const std::string& text, bool checkOnly) {
    {
      std::ofstream out(fs::path(dir) / "list.txt", std::ios::binary);
      out << text;
    }
    std::FILE* file = std::fopen((fs::path(dir) / "list.txt").c_str(), "rb");
    const int result = kettrin::ImportPackageList(file, checkOnly);
    std::fclose(file);
    return result;
  }
  std::vector<std::string> Shown() {
    std::vector<std::string> texts;
    for (const auto& m : platform::testing::Messages().messages) texts.push_back(m.text);
    return texts;
  }
  std::string Packages() { return Sql("SELECT Name FROM PackageNew ORDER BY id;"); }
  std::string PartPackages() { return Sql("SELECT [Device Name], Package FROM Parts ORDER BY id;"); }

  fs::path previousFolder;
};

TEST_F(PackageListDbTest, CheckLogsFoundAndMissingAndChangesNothing) {
  const std::string packages = Packages(), parts = PartPackages();
  KettrinContext::Get().g_missingPartsList.push_back("stale");
  EXPECT_EQ(Run("; list\r\n1 Resistor_generic SO99\r\n2 capacitor DIP77\\3 NOPART 50%s\r\n", true), 1);
  EXPECT_EQ(Bytes("foundParts.txt"), "Resistor_generic\r\ncapacitor\r\n");
  EXPECT_EQ(Bytes("missingParts.txt"), "NOPART\r\n");
  EXPECT_EQ(Packages(), packages);
  EXPECT_EQ(PartPackages(), parts);
  EXPECT_EQ(Shown(), (std::vector<std::string>{kettrin::kMissingPartsWritten, kettrin::kFoundPartsWritten}));
  EXPECT_TRUE(KettrinContext::Get().g_missingPartsList.empty());
  EXPECT_TRUE(KettrinContext::Get().g_foundPartsList.empty());
}

TEST_F(PackageListDbTest, StoringAddsUnknownPackagesOnce) {
  // Only missing parts, so no part is stored and nothing is asked.
  const std::string packages = Packages();
  EXPECT_EQ(Run("9 NOPART SO99,dip-8\r\n8 OTHER SO99 50%s\r\n", false), 1);
  EXPECT_EQ(Sql("SELECT COUNT(*) FROM PackageNew WHERE Name = 'SO99';"), "1\n");
  // "dip-8" is DIP-8 in another letter case: nothing is added for it.
  EXPECT_EQ(Packages(), packages + "SO99\n50%s\n");
  EXPECT_EQ(Sql("SELECT COUNT(*) FROM PackageNew WHERE Name = '50%s';"), "1\n");
  EXPECT_EQ(Bytes("missingParts.txt"), "NOPART\r\nOTHER\r\n");
  EXPECT_FALSE(fs::exists(fs::path(dir) / "foundParts.txt"));
  EXPECT_EQ(Shown(), (std::vector<std::string>{kettrin::kMissingPartsWritten, kettrin::kPackagesUploaded}));
}

}  // namespace
