// The IVEX part file commands through the program's start-up on a copy of the starter parts
// database: the Exchange menu's items clicked as a user does, the Open dialog answered, the
// database read back with the sqlite3 tool and the logs as bytes in the working folder.
#include <fstream>
#include <optional>

#include "../../../symbols/editor/tests/SymbolWindowFixture.h"
#include "kettrin/IvexMapCommands.h"
#include "kettrin/IvexMaps.h"
#include "kettrin/PackageListImport.h"
#include "kettrin/PrefixPartCompare.h"

namespace kettrin_test {
namespace {

using platform::testing::Messages;

// Binary mode writes the test texts byte for byte, with no change of line ends.
void WriteText(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out << bytes;
}

// A starter op-amp and a model the starter lacks; pins on both.
const char* const kStarterPartFile =
    "(library\n"
    " (LPART (NAME 'OPA') (ATTRIBUTE 'DIP-8' x 'PCB Footprint Name') (ATTRIBUTE 'LM741CN' Model_Name y)\n"
    "  (PINS (PIN +IN ('3')) (PIN OUT ('6'))) (ATTRIBUTE v Node_Map 'Node Map'))\n"
    " (LPART (NAME 'MISSING1') (ATTRIBUTE 'SO8' x 'PCB Footprint Name')\n"
    "  (PINS (PIN A ('1'))) (ATTRIBUTE v Node_Map 'Node Map'))\n"
    ")\n";

// Fixture for the IVEX and EWB commands. The working folder is the test's root, where the commands
// write their logs by bare name, so tests read them back from there. Commands that ask for a file
// go through Run(); those that work from database tables alone are clicked directly.
class IvexMapCommandsTest : public SymbolWindowTest {
 protected:
  void SetUp() override {
    SymbolWindowTest::SetUp();
    previousFolder = fs::current_path();
    fs::current_path(root);
    Program();
    kettrin::InstallIvexMapCommands(*app);
    kettrin::KettrinContext::Get().showNotes = false;
  }
  void TearDown() override {
    // The ids go out of the registry again so that the next test's SetUp can install the commands
    // afresh.
    for (int id : {kettrin::kCommandImportSpecial, kettrin::kCommandImportSpecialII, kettrin::kCommandImportIvexPartMap,
                   kettrin::kCommandMapIvexToEwb, kettrin::kCommandImportIvexPinMap,
                   kettrin::kCommandImportIvexPartAndPinMap, kettrin::kCommandCompareEwbParts,
                   kettrin::kCommandCompareEwbPartsReverse, kettrin::kCommandBuildEwbPinMap})
      kettrin::UnregisterCommand(id);
    // Some tests set the flag on purpose, and the context outlives the test, so it is reset here
    // for whatever runs next.
    kettrin::KettrinContext::Get().g_stopFlag = false;
    fs::current_path(previousFolder);
    SymbolWindowTest::TearDown();
  }
  // Exchange > the command; the Open dialog answers with the path or cancels.
  void Run(int id, std::optional<fs::path> answer) {
    // The chooser stays in the program after this call and holds its own copy of the answer; an
    // empty optional stands for Cancel.
    app->openFileChooser = [this, answer](const skemora::DatabaseFileRequest& request) {
      asked.push_back(request);
      return answer ? std::optional<std::string>(answer->string()) : std::nullopt;
    };
    Click("Exchange", id);
  }
  std::string Db(const std::string& sql) { return Sqlite(database, sql); }
  // A fingerprint of five tables for before and after comparisons. Each count ends in a newline,
  // so counts of 1 and 12 can't read like 11 and 2. It notices added or removed rows, not changed
  // values.
  std::string Counts() {
    std::string all;
    for (const char* t : {"Parts", "PackageNew", "IvexPartMatch", "IVEX_PackagePinMap", "IvexEWBPartMatch"})
      all += Db(std::string("SELECT count(*) FROM ") + t + ";");
    return all;
  }
  fs::path previousFolder;
  std::vector<skemora::DatabaseFileRequest> asked;
};

TEST_F(IvexMapCommandsTest, PartMapCommandMatchesAStarterPartAndListsTheMissingOne) {
  const fs::path file = root / "ivex.txt";
  WriteText(file, kStarterPartFile);
  Run(kettrin::kCommandImportIvexPartMap, file);

  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].defaultExtension, "txt");
  EXPECT_EQ(asked[0].filter, "Model file (*.txt)|*.txt|All Files (*.*)|*.*||");
  // OPA carries a Model_Name attribute, LM741CN, which the starter has, so its category is filled
  // in and found is 1. MISSING1 has no such attribute: its own name stands as the QV part, the
  // category stays empty and found is 0. The library column holds the path of the file read.
  EXPECT_EQ(Db("SELECT [IVEX part], [IVEX library], [IVEX Package], [QV part], [QV Category], [QV Found] FROM "
               "IvexPartMatch ORDER BY ID;"),
            "OPA|" + file.string() + "|DIP-8|LM741CN|Analog:Active:Op-amps|1\n"
            "MISSING1|" + file.string() + "|SO8|MISSING1||0\n");
  EXPECT_EQ(ReadWhole(root / "missingParts.txt"), "MISSING1\r\n");
  EXPECT_EQ(Messages().Texts(), std::vector<std::string>{kettrin::kMissingPartsWritten});
  EXPECT_EQ(ReadWhole(root / "zxerrors.txt"), "");

  // Two rows and not four: a second run over the same file must not pile up duplicates.
  Run(kettrin::kCommandImportIvexPartMap, file);
  EXPECT_EQ(Db("SELECT count(*) FROM IvexPartMatch;"), "2\n") << "reading the file again replaces its rows";
}

TEST_F(IvexMapCommandsTest, PartAndPinMapCommandReadsTheFileTwiceFromItsStart) {
  const fs::path file = root / "ivex.txt";
  WriteText(file, kStarterPartFile);
  // One command fills both tables, so the file is gone through once for parts and once for pins.
  // If the second pass went on from where the first ended, the pin table would stay empty.
  Run(kettrin::kCommandImportIvexPartAndPinMap, file);
  EXPECT_EQ(Db("SELECT [IVEX part], [QV Found] FROM IvexPartMatch ORDER BY ID;"), "OPA|1\nMISSING1|0\n");
  // Just the two pins of OPA are stored; pin A of MISSING1 is left out because its part is not in
  // the database.
  EXPECT_EQ(Db("SELECT [IVEX part], [QV part], [IVEX package], [IVEX model Pin], [IVEX package Pin] FROM "
               "IVEX_PackagePinMap ORDER BY ID;"),
            "OPA|LM741CN|DIP-8|+IN|3\nOPA|LM741CN|DIP-8|OUT|6\n");
  // The line comes from the pin pass: the part map command alone leaves zxerrors.txt empty for the
  // same file.
  EXPECT_EQ(ReadWhole(root / "zxerrors.txt"), "Part not found: MISSING1\r\n");
}

TEST_F(IvexMapCommandsTest, ReadsAlsoWhenTheStopFlagWasLeftSet) {
  const fs::path file = root / "ivex.txt";
  WriteText(file, kStarterPartFile);
  // Stands for a flag left over from an earlier stopped run. Both OPA pins must still be read, so
  // the old flag may not end the new run.
  kettrin::KettrinContext::Get().g_stopFlag = true;
  Run(kettrin::kCommandImportIvexPinMap, file);
  EXPECT_EQ(Db("SELECT count(*) FROM IVEX_PackagePinMap;"), "2\n");
}

TEST_F(IvexMapCommandsTest, CancelUnreadableAndEmptyFilesReadNothing) {
  const fs::path empty = root / "empty.txt";
  WriteText(empty, "");
  const std::string before = Counts();
  for (int id : {kettrin::kCommandImportSpecial, kettrin::kCommandImportSpecialII, kettrin::kCommandImportIvexPartMap,
                 kettrin::kCommandImportIvexPinMap, kettrin::kCommandImportIvexPartAndPinMap}) {
    // "old" is a marker. A run that gets as far as reading starts zxerrors.txt anew, so finding
    // the marker afterwards shows that the command ended before that.
    WriteText(root / "zxerrors.txt", "old");
    // Texts() is compared as a whole, so messages of the previous step or command must be gone
    // first.
    Messages().Clear();
    Run(id, std::nullopt);
    EXPECT_TRUE(Messages().messages.empty()) << id;
    Run(id, root / "no such file.txt");
    EXPECT_EQ(Messages().Texts(), std::vector<std::string>{"File could not be opened."}) << id;
    Messages().Clear();
    // A folder exists as a path but can't be read as a file, and must give the same message as a
    // missing file.
    Run(id, root);
    EXPECT_EQ(Messages().Texts(), std::vector<std::string>{"File could not be opened."}) << id << ": a folder";
    Messages().Clear();
    // An empty file is no error: unlike the unreadable ones it ends without a message, and still
    // leaves log and tables alone.
    Run(id, empty);
    EXPECT_TRUE(Messages().messages.empty()) << id;
    EXPECT_EQ(ReadWhole(root / "zxerrors.txt"), "old") << id;
    EXPECT_EQ(Counts(), before) << id;
  }
}

TEST_F(IvexMapCommandsTest, ImportSpecialAddsTheFootprintPackages) {
  const fs::path file = root / "ivex.txt";
  WriteText(file, kStarterPartFile);
  Run(kettrin::kCommandImportSpecial, file);
  // Each footprint name of the part file must be there exactly once, whether or not the starter
  // already had it.
  EXPECT_EQ(Db("SELECT count(*) FROM PackageNew WHERE Name = 'DIP-8';"), "1\n");
  EXPECT_EQ(Db("SELECT count(*) FROM PackageNew WHERE Name = 'SO8';"), "1\n");
  EXPECT_TRUE(Messages().messages.empty()) << Messages().Texts().front();
}

TEST_F(IvexMapCommandsTest, ImportSpecialTwoReadsALibraryTextAndChangesNothing) {
  const fs::path file = root / "library.txt";
  WriteText(file, "(PARTS (PART 'X' (PINS (PIN A (POS 1 2)))))");
  WriteText(root / "zxerrors.txt", "old");
  const std::string before = Counts();
  Run(kettrin::kCommandImportSpecialII, file);
  EXPECT_EQ(Counts(), before);
  // The marker is gone, so the command did read the file; the equal counts therefore don't come
  // from an early return.
  EXPECT_EQ(ReadWhole(root / "zxerrors.txt"), "");
}

TEST_F(IvexMapCommandsTest, MapIvexToEwbWritesTheRowsAndThePackageMap) {
  // Inserts print nothing, so the empty result confirms that they went through. The names differ
  // by a hyphen, LM-741 against LM741 and DIP-8 against DIP8, so a plain text comparison would not
  // pair them.
  ASSERT_EQ(Db("INSERT INTO EWB_parts (Component_Name, Package_Type) VALUES ('LM741', 'DIP8');"
               "INSERT INTO IvexPartMatch ([IVEX part], [IVEX Package], [QV part], [QV Found]) VALUES "
               "('LM-741', 'DIP-8', 'LM741CN', 1), ('NONE', 'SO8', '', 0);"),
            "");
  Click("Exchange", kettrin::kCommandMapIvexToEwb);
  // The found part is paired with the component and its package. The part with found 0 still gets
  // a row, with X in the three EWB columns and match 0.
  EXPECT_EQ(Db("SELECT [IVEX part], [QV part], [EWB part], [EWB package], [EWB Layout Package], [match] FROM "
               "IvexEWBPartMatch ORDER BY ID;"),
            "LM-741|LM741CN|LM741|DIP8||1\nNONE||X|X|X|0\n");
  // Only the matched pair adds a line, EWB package first; SO8 of the unmatched part does not
  // appear.
  EXPECT_EQ(ReadWhole(root / "packageMap.txt"), "DIP8\tDIP-8\t1\r\n");
  EXPECT_EQ(Messages().Texts(), std::vector<std::string>{kettrin::kPackageMapWritten});
}

TEST_F(IvexMapCommandsTest, CompareEwbPartsListsStarterPartsAnEwbComponentBeginsWith) {
  // Counts taken before the run, to show at the end that comparing only reads these tables.
  const std::string before = Db("SELECT (SELECT count(*) FROM Parts), (SELECT count(*) FROM Pins), "
                                "(SELECT count(*) FROM SimModels), (SELECT count(*) FROM partPins);");
  ASSERT_EQ(Db("INSERT INTO EWB_parts (Component_Name, Category, Manufacturer) VALUES "
               "('LM741CNX', 'Linear', 'Nat'), ('LM741', 'Linear', 'Nat');"),
            "");
  Click("Exchange", kettrin::kCommandCompareEwbParts);
  const std::string found = ReadWhole(root / "foundParts.txt");
  // rfind with position 0 tries the very start alone, so this checks how the text begins. The 0
  // after the name says that LM741CN was found without shortening, as LM741CNX begins with it.
  EXPECT_EQ(found.rfind("LM741CN\t0\t", 0), 0u) << found;
  EXPECT_NE(found.find("\tLM741CNX\tLinear\tNat\r\n"), std::string::npos) << found;
  // The starter's other devices: "LM741" is one shortening of LM741CN and so lists as missing.
  const std::string missing = ReadWhole(root / "missingParts.txt");
  // -1 in the first column marks a starter part for which no component was found.
  EXPECT_NE(missing.find("-1\t"), std::string::npos) << missing;
  EXPECT_EQ(Messages().Texts(), (std::vector<std::string>{kettrin::kMissingPartsWritten, kettrin::kFoundPartsWritten}));
  EXPECT_EQ(Db("SELECT (SELECT count(*) FROM Parts), (SELECT count(*) FROM Pins), "
               "(SELECT count(*) FROM SimModels), (SELECT count(*) FROM partPins);"),
            before);
  // The list lives in the shared context; left filled, its lines would be carried into the next
  // comparison.
  EXPECT_TRUE(kettrin::KettrinContext::Get().g_missingPartsList.empty());
}

TEST_F(IvexMapCommandsTest, CompareEwbPartsReverseFindsAStarterDeviceAtTheSecondShortening) {
  ASSERT_EQ(Db("INSERT INTO EWB_parts (Component_Name, Category, Manufacturer) VALUES ('LM741XY', 'Linear', 'Nat');"),
            "");
  Click("Exchange", kettrin::kCommandCompareEwbPartsReverse);
  // The reverse command writes files of its own, with a 2 in the name, so it does not overwrite
  // the results of the other direction.
  const std::string found = ReadWhole(root / "foundParts2.txt"), missing = ReadWhole(root / "missingParts2.txt");
  // Here the component's name is shortened: LM741XY, LM741X, LM741. The last begins LM741CN, hence
  // the 2. The same pair is also listed in the missing file, with the count in front, as the match
  // is not on the full name.
  EXPECT_EQ(found.rfind("LM741XY\t2\tLinear\tNat\tLM741CN\t", 0), 0u) << found;
  EXPECT_EQ(missing.rfind("2\tLM741XY\tLinear\tNat\tLM741CN\t", 0), 0u) << missing;
  EXPECT_EQ(Messages().Texts(),
            (std::vector<std::string>{kettrin::kMissingParts2Written, kettrin::kFoundParts2Written}));
}

TEST_F(IvexMapCommandsTest, BothComparisonsWriteTheirLogsInTheWorkingFolder) {
  // The starter's devices replaced: two digital and two analog ones (categories 24 and 8), no
  // manufacturer.
  ASSERT_EQ(Db("DELETE FROM Parts; INSERT INTO Parts ([Device Name], CategoryID, ManufacturerID, SymbolID) VALUES "
               "('7400', 24, -1, -1), ('741', 8, -1, -1), ('LM3900', 8, -1, -1), ('74_0', 24, -1, -1);"
               "INSERT INTO EWB_parts (Component_Name, Category, Manufacturer) VALUES ('74010', 'TTL', 'Nat'), "
               "('74020', 'TTL', 'Nat'), ('LM3900N', 'Linear', 'Nat'), ('74A0B', 'Misc', 'Nat');"),
            "");
  Click("Exchange", kettrin::kCommandCompareEwbParts);
  // 7400 begins no component, but shortened once to 740 it begins 74010 and 74020, so it gets two
  // lines with a 1. LM3900 begins LM3900N as it stands and gets a 0. A part without a manufacturer
  // shows xxxxx.
  EXPECT_EQ(ReadWhole(root / "foundParts.txt"),
            "7400\t1\tDigital:Miscellaneous\txxxxx\t74010\tTTL\tNat\r\n"
            "7400\t1\tDigital:Miscellaneous\txxxxx\t74020\tTTL\tNat\r\n"
            "LM3900\t0\tAnalog:Active:Op-amps\txxxxx\tLM3900N\tLinear\tNat\r\n");
  // Matches found by shortening are listed here too, numbered 1 and 2 for the same part, while the
  // full match LM3900 is not. 741 stays missing although 74 begins three components. The
  // underscore in 74_0 counts as a plain character: as an SQL wildcard it would have matched
  // 74A0B.
  EXPECT_EQ(ReadWhole(root / "missingParts.txt"),
            "1\t7400\t1\tDigital:Miscellaneous\txxxxx\t74010\tTTL\tNat\r\n"
            "1\t7400\t2\tDigital:Miscellaneous\txxxxx\t74020\tTTL\tNat\r\n"
            "-1\t741\t0\tAnalog:Active:Op-amps\txxxxx\r\n"
            "-1\t74_0\t0\tDigital:Miscellaneous\txxxxx\r\n");
  EXPECT_EQ(Messages().Texts(), (std::vector<std::string>{kettrin::kMissingPartsWritten, kettrin::kFoundPartsWritten}));

  // The messages of the first comparison are dropped, since the list is compared as a whole again
  // below.
  Messages().Clear();
  ASSERT_EQ(Db("DELETE FROM EWB_parts; INSERT INTO EWB_parts (Component_Name, Category, Manufacturer) VALUES "
               "('74010', 'TTL', 'Nat'), ('ZZZ', 'Misc', 'Nat');"),
            "");
  Click("Exchange", kettrin::kCommandCompareEwbPartsReverse);
  // 74010 is shortened twice, to 7401 and then 740, which begins 7400. ZZZ finds nothing and so
  // appears in the missing file alone, with -1.
  EXPECT_EQ(ReadWhole(root / "foundParts2.txt"), "74010\t2\tTTL\tNat\t7400\tDigital:Miscellaneous\txxxxx\r\n");
  EXPECT_EQ(ReadWhole(root / "missingParts2.txt"),
            "2\t74010\tTTL\tNat\t7400\tDigital:Miscellaneous\txxxxx\r\n"
            "-1\tZZZ\t0\tMisc\tNat\r\n");
  EXPECT_EQ(Messages().Texts(),
            (std::vector<std::string>{kettrin::kMissingParts2Written, kettrin::kFoundParts2Written}));
}

TEST_F(IvexMapCommandsTest, BuildEwbPinMapPairsAStarterOpAmpWithItsEwbComponent) {
  const std::string before = Db("SELECT (SELECT count(*) FROM Parts), (SELECT count(*) FROM Pins), "
                                "(SELECT count(*) FROM SimModels), (SELECT count(*) FROM partPins);");
  // The three pin fields are lists with one entry a line, and lines of the same position belong
  // together: the third lines give OUT, pad 6, type OUT. The logical names mix "\r\n" and "\n" on
  // purpose, so both must split without leaving a "\r" in a name.
  ASSERT_EQ(Db("INSERT INTO EWB_parts (Component_Name, Package_Type, Logical_Pinout, Physical_Pinout, Pin_Type) "
               "VALUES ('LM741', 'DIP8', '+IN' || char(13, 10) || '-IN' || char(13, 10) || 'OUT' || char(10) || "
               "'V+' || char(10) || 'V-' || char(10) || 'NC', '3' || char(10) || '2' || char(10) || '6' || "
               "char(10) || '7' || char(10) || '4' || char(10) || '8', 'IN' || char(10) || 'IN' || char(10) || "
               "'OUT' || char(10) || 'PWR' || char(10) || 'PWR' || char(10) || 'NC');"
               "INSERT INTO EWBpartMatch ([QV part], [EWB part]) VALUES ('LM741CN', 'LM741');"),
            "");
  // A stop flag left set must not keep this command from building its rows either.
  kettrin::KettrinContext::Get().g_stopFlag = true;
  Click("Exchange", kettrin::kCommandBuildEwbPinMap);
  // The supplies find no name and take the model's spare pins, unmatched; NC finds none.
  EXPECT_EQ(Db("SELECT [QV part], [EWB part], [EWB package], [EWB model Pin], [EWB package Pin], [Is Matched], "
               "[Group], [PinType], [QV model Pin] FROM EWB_PackagePinMap ORDER BY ID;"),
            "LM741CN|LM741|DIP8|+IN|3|1|A|IN|+IN\n"
            "LM741CN|LM741|DIP8|-IN|2|1|A|IN|-IN\n"
            "LM741CN|LM741|DIP8|OUT|6|1|A|OUT|OUT\n"
            "LM741CN|LM741|DIP8|V+|7|0|A|PWR|+VS\n"
            "LM741CN|LM741|DIP8|V-|4|0|A|PWR|-VS\n");
  EXPECT_TRUE(Messages().messages.empty()) << Messages().Texts().front();
  EXPECT_EQ(Db("SELECT (SELECT count(*) FROM Parts), (SELECT count(*) FROM Pins), "
               "(SELECT count(*) FROM SimModels), (SELECT count(*) FROM partPins);"),
            before);

  // Five rows again and not ten.
  Click("Exchange", kettrin::kCommandBuildEwbPinMap);
  EXPECT_EQ(Db("SELECT count(*) FROM EWB_PackagePinMap;"), "5\n") << "run again, the rows are replaced";
}

TEST_F(IvexMapCommandsTest, TheEwbCommandsWithoutADatabaseAskForOne) {
  Program();
  // The program keeps running with no database open. Each of these commands must then ask for one
  // and return before it creates its log files, which the checks after the loop confirm.
  app->SetDatabase(nullptr);
  for (int id : {kettrin::kCommandCompareEwbParts, kettrin::kCommandCompareEwbPartsReverse,
                 kettrin::kCommandBuildEwbPinMap}) {
    Messages().Clear();
    Click("Exchange", id);
    EXPECT_EQ(Messages().Texts(), std::vector<std::string>{"Open the database first"}) << id;
  }
  EXPECT_FALSE(fs::exists(root / "foundParts.txt"));
  EXPECT_FALSE(fs::exists(root / "missingParts2.txt"));
}

}  // namespace
}  // namespace kettrin_test
