// The package list against a copy of the build's starter database, lists written by the tests;
// rows read back with the sqlite3 tool, logs as bytes.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "PartDefinitionFixture.h"
#include "kettrin/IvexPartChecks.h"
#include "kettrin/KettrinContext.h"
#include "kettrin/PackageListImport.h"
#include "platform/TestSupport.h"

namespace {

namespace fs = std::filesystem;
using kettrin::KettrinContext;

// Runs the package list import and the two part matching commands on a fresh copy of the starter
// database per test. SetUp points the shared KettrinContext at that copy and makes dir the current
// folder, since the logs are looked for there. Run, AddParts and AddMatches prepare input, while
// Packages, PartPackages, Bytes and Shown give the state to compare. The context outlives a test,
// so TearDown has to undo what was left in it.
class PackageListDbTest : public partdeftest::PartDbTest {
 protected:
  void SetUp() override {
    PartDbTest::SetUp();
    const std::string copy = dir + "/Parts_starter.mdb";
    fs::copy_file(ZX_STARTER_DATABASE, copy, fs::copy_options::overwrite_existing);
    KettrinContext& app = KettrinContext::Get();
    // Both pointers are cleared before SetDatabase moves pdb to the copy, and set again only from
    // GetDatabase afterwards, so neither can refer to a database pdb held before.
    app.Sets().AttachDatabase(nullptr);
    app.SetCurrentDatabase(nullptr);
    ASSERT_TRUE(pdb->SetDatabase(copy));
    app.SetCurrentDatabase(pdb->GetDatabase());
    app.Sets().AttachDatabase(pdb->GetDatabase());
    path = copy;
    app.g_stopFlag = false;
    // Saved before the change of folder, because TearDown needs it to go back.
    previousFolder = fs::current_path();
    fs::current_path(dir);
    // Comes last, so a message shown while setting up does not turn up in Shown.
    platform::testing::Messages().Clear();
  }
  void TearDown() override {
    // The tests seed entries in these lists, and the singleton would carry leftovers into the next
    // test.
    KettrinContext::Get().g_missingPartsList.clear();
    KettrinContext::Get().g_foundPartsList.clear();
    fs::current_path(previousFolder);
    PartDbTest::TearDown();
  }
  // Binary mode keeps "\r\n" as written. A file that does not exist reads as "", the same as an
  // empty one, so a test that cares about the difference has to ask fs::exists.
  std::string Bytes(const std::string& name) {
    std::ifstream in(fs::path(dir) / name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  int Run(const std::string& text, bool checkOnly) {
    {
      // The inner block closes the stream, which flushes the text before the file is opened again
      // for reading.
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
  // Ordered by id, so a newly added package comes last and a test can expect the earlier text plus
  // the new lines.
  std::string Packages() { return Sql("SELECT Name FROM PackageNew ORDER BY id;"); }
  std::string PartPackages() { return Sql("SELECT [Device Name], Package FROM Parts ORDER BY id;"); }

  // Inserts the manufacturers with fixed ids 41 and 42, so call it once per test; a second call
  // would insert the same ids again.
  void AddParts(const std::vector<std::pair<std::string, int>>& parts) {
    Exec("INSERT INTO Manufacturer (id, Manufacturer) VALUES (41, 'TI'), (42, 'National');");
    for (const auto& [name, manufacturer] : parts)
      Exec("INSERT INTO Parts ([Device Name], CategoryID, ManufacturerID, SymbolID) VALUES ('" + name + "', 8, " +
           std::to_string(manufacturer) + ", -1);");
  }
  // The text is spliced into the SQL, so a quote has to come doubled: "O''X1" stores O'X1.
  void AddMatches(const std::vector<std::pair<std::string, std::string>>& rows) {
    for (const auto& [part, library] : rows)
      Exec("INSERT INTO matchParts ([part name], [library]) VALUES ('" + part + "', '" + library + "');");
  }

  fs::path previousFolder;
};

TEST_F(PackageListDbTest, CheckLogsFoundAndMissingAndChangesNothing) {
  const std::string packages = Packages(), parts = PartPackages();
  // The entry must be gone before the run collects its own, or "stale" would show up in
  // missingParts.txt.
  KettrinContext::Get().g_missingPartsList.push_back("stale");
  // The backslash ends a record, so the second line holds two: capacitor in DIP77, then number 3,
  // NOPART in 50%s. SO99, DIP77 and 50%s are unknown packages, yet a check adds none of them.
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
  // SO99 is named by both records but may be added only once, so the run must notice a package it
  // has just stored itself.
  EXPECT_EQ(Run("9 NOPART SO99,dip-8\r\n8 OTHER SO99 50%s\r\n", false), 1);
  EXPECT_EQ(Sql("SELECT COUNT(*) FROM PackageNew WHERE Name = 'SO99';"), "1\n");
  // "dip-8" is DIP-8 in another letter case: nothing is added for it.
  EXPECT_EQ(Packages(), packages + "SO99\n50%s\n");
  EXPECT_EQ(Sql("SELECT COUNT(*) FROM PackageNew WHERE Name = '50%s';"), "1\n");
  EXPECT_EQ(Bytes("missingParts.txt"), "NOPART\r\nOTHER\r\n");
  // With no part found, the found log is not even created.
  EXPECT_FALSE(fs::exists(fs::path(dir) / "foundParts.txt"));
  EXPECT_EQ(Shown(), (std::vector<std::string>{kettrin::kMissingPartsWritten, kettrin::kPackagesUploaded}));
}

TEST_F(PackageListDbTest, IvexPartsAgainstPartsByTrimmedPrefix) {
  // 74LS00N is trimmed to 74LS00 and then matches parts that begin with it. 74LS00ABCDE, five
  // characters longer, still matches, while 74LS00XXXXXX, six longer, does not.
  AddParts({{"74LS00", 41}, {"74LS00A", 41}, {"74LS00-DIP", 41}, {"74LS00ABCDE", 41}, {"74LS00XXXXXX", 41},
            {"LM324", 42}, {"74A00", 41}});
  AddMatches({{"74LS00N", "lib1"}, {"LM324AN", "lib2"}, {"XYZ9Q", "lib3"}, {"74_00", "lib4"}, {"O''X1", "lib5"}});
  KettrinContext::Get().g_missingPartsList.push_back("stale");
  EXPECT_EQ(kettrin::MatchIvexPartsToParts(), 1);
  // One library part gives a line for each part it matches, so 74LS00N appears four times; the
  // columns are part, manufacturer, library part and library.
  EXPECT_EQ(Bytes("foundParts.txt"),
            "74LS00\tTI\t74LS00N\tlib1\r\n74LS00A\tTI\t74LS00N\tlib1\r\n74LS00-DIP\tTI\t74LS00N\tlib1\r\n"
            "74LS00ABCDE\tTI\t74LS00N\tlib1\r\nLM324\tNational\tLM324AN\tlib2\r\n");
  // "_" matches itself, so 74_00 misses 74A00; a quote in the name is bound, not spliced.
  EXPECT_EQ(Bytes("missingParts.txt"), "XYZ9Q\tlib3\r\n74_00\tlib4\r\nO'X1\tlib5\r\n");
  EXPECT_EQ(Shown(), (std::vector<std::string>{kettrin::kMissingPartsWritten, kettrin::kFoundPartsWritten}));
  EXPECT_TRUE(KettrinContext::Get().g_missingPartsList.empty());
}

TEST_F(PackageListDbTest, PartsAgainstIvexParts) {
  // The starter's own parts would otherwise be listed as found or missing too.
  Exec("DELETE FROM Parts;");
  AddParts({{"74LS00", 41}, {"LM324", 42}, {"NE555", 41}});
  AddMatches({{"74LS00N", "lib1"}, {"74LS00-SO", "lib1"}, {"LM324AN", "lib2"}});
  EXPECT_EQ(kettrin::MatchPartsToIvexParts(), 1);
  // In this direction a part is repeated for each library part that fits it: 74LS00N and 74LS00-SO
  // both trim to 74LS00.
  EXPECT_EQ(Bytes("foundParts2.txt"),
            "74LS00\tTI\t74LS00N\tlib1\r\n74LS00\tTI\t74LS00-SO\tlib1\r\nLM324\tNational\tLM324AN\tlib2\r\n");
  EXPECT_EQ(Bytes("missingParts2.txt"), "Missing Tarnwick parts\r\nNE555\tTI\r\n");
  // Unlike the opposite direction, this command shows no message when its logs are written.
  EXPECT_TRUE(Shown().empty());
}

TEST_F(PackageListDbTest, ANameKnownOnlyAsAnAliasBecomesAPackageOfItsOwn) {
  // After these two statements DIP-14 exists only as an alias of DIP14, with a blank language that
  // keeps it out of the alias queries below.
  Exec("UPDATE PackageNew SET Name = 'DIP14' WHERE Name = 'DIP-14';");
  Exec("INSERT INTO PackageAlias (packageID, Alias, PCB_Language) SELECT id, 'DIP-14', '' FROM PackageNew "
       "WHERE Name = 'DIP14';");
  // The PCB aliases (the store writes "language//library" without blanks).
  const std::string aliases = Sql(
      "SELECT a.Alias || '/' || replace(a.PCB_Language, ' // ', '//') FROM PackageAlias a JOIN PackageNew p ON "
      "p.id = a.packageID WHERE p.Name = 'DIP14' AND a.PCB_Language <> '' ORDER BY a.ID;");
  // Without this check the last comparison could pass with two empty results.
  ASSERT_NE(aliases, "");
  const std::string packages = Packages();
  // Missing parts only, so nothing but packages is stored; "dip14" is DIP14 in another case.
  EXPECT_EQ(Run("1 NOPART DIP-14\n2 OTHER dip14\n", false), 1);
  EXPECT_EQ(Packages(), packages + "DIP-14\n");
  // The new package takes the pin count 14 and, below, the same PCB aliases in the same order as
  // DIP14.
  EXPECT_EQ(Sql("SELECT nPins FROM PackageNew WHERE Name = 'DIP-14';"), "14\n");
  EXPECT_EQ(Sql("SELECT a.Alias || '/' || a.PCB_Language FROM PackageAlias a JOIN PackageNew p ON p.id = "
                "a.packageID WHERE p.Name = 'DIP-14' AND a.PCB_Language <> '' ORDER BY a.ID;"),
            aliases);
}

TEST_F(PackageListDbTest, ALongWordIsCutIntoAPartNameAndAPackage) {
  // The reader cuts a word at kPackageListWordLength and carries on with the rest as the next
  // word. The expected split at 1000 characters depends on that limit.
  const std::string word = std::string(1000, 'Q') + "SO-77";
  const std::string packages = Packages();
  EXPECT_EQ(Run("1 " + word + "\n", false), 1);
  EXPECT_EQ(Bytes("missingParts.txt"), std::string(1000, 'Q') + "\r\n");
  EXPECT_EQ(Packages(), packages + "SO-77\n");
}

TEST_F(PackageListDbTest, AnOldMissingLogStaysWhenNothingIsMissing) {
  {
    // Stands for a log left by an earlier run; the block closes it before the import starts.
    std::ofstream old(fs::path(dir) / "missingParts.txt", std::ios::binary);
    old << "from before\r\n";
  }
  EXPECT_EQ(Run("1 capacitor\n", true), 1);
  // The missing log is neither emptied nor removed when there is nothing to put in it, so its
  // content may belong to an earlier run.
  EXPECT_EQ(Bytes("missingParts.txt"), "from before\r\n");
  EXPECT_EQ(Bytes("foundParts.txt"), "capacitor\r\n");
  EXPECT_EQ(Shown(), std::vector<std::string>{kettrin::kFoundPartsWritten});
}

}  // namespace
