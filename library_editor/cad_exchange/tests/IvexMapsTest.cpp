// The IVEX stores, the part file readers, the library text import and the IVEX to EWB mapping
// on a copy of the build's starter database, with part files written by the tests; rows read
// back with the sqlite3 tool, logs as bytes.
#include "kettrin/IvexMaps.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

#include "PartDefinitionFixture.h"
#include "kettrin/KettrinContext.h"
#include "platform/TestSupport.h"

namespace {

namespace fs = std::filesystem;
using kettrin::KettrinContext;

std::string Bytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out << bytes;
}

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// --- Pin names ----------------------------------------------------------------------------------

struct PinNameCase {
  const char *ivex, *model;
  int result;
};

class ComparePinNamesTest : public ::testing::TestWithParam<PinNameCase> {};

TEST_P(ComparePinNamesTest, Compares) {
  EXPECT_EQ(kettrin::ComparePinNames(GetParam().ivex, GetParam().model), GetParam().result)
      << GetParam().ivex << " / " << GetParam().model;
}

INSTANTIATE_TEST_SUITE_P(Names, ComparePinNamesTest,
                         ::testing::Values(PinNameCase{"+IN", "in+", 0}, PinNameCase{"-IN", "IN-", 0},
                                           PinNameCase{"VCC", "V+", 0}, PinNameCase{"VNEG", "V-", 0},
                                           PinNameCase{"OUT1", "OUT", 0}, PinNameCase{"AOUT", "OUT", 1},
                                           PinNameCase{"A", "B", 2}, PinNameCase{"", "X", 0},
                                           PinNameCase{"vdd", "V-", 0}, PinNameCase{"IN", "OUT", 2},
                                           PinNameCase{"OUT", "+IN", 2}, PinNameCase{"IN", "+IN", 0}));

// --- On a starter copy --------------------------------------------------------------------------

class IvexMapsTest : public partdeftest::PartDbTest {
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
    app.showNotes = false;
    app.g_stopFlag = false;
    previousFolder = fs::current_path();
    fs::current_path(dir);
    // The op-amp under a shorter name, its first model pin a supply pin; one manufacturer.
    Exec("UPDATE Parts SET [Device Name] = 'LM741' WHERE [Device Name] = 'LM741CN';"
         "UPDATE Pins SET name = 'V+;V+' WHERE ord = 0 AND parentID = (SELECT modelID FROM Parts WHERE "
         "[Device Name] = 'LM741');"
         "INSERT INTO Manufacturer (id, Manufacturer) VALUES (40, 'Texas');");
    platform::testing::Messages().Clear();
  }
  void TearDown() override {
    kettrin::ExchangeErrorLog().Close();
    KettrinContext::Get().g_missingPartsList.clear();
    KettrinContext::Get().g_foundPartsList.clear();
    KettrinContext::Get().g_stopFlag = false;
    fs::current_path(previousFolder);
    PartDbTest::TearDown();
  }
  void AddPart(const std::string& name, int category = 8, int manufacturer = 40) {
    Exec("INSERT INTO Parts ([Device Name], CategoryID, ManufacturerID, SymbolID) VALUES ('" + name + "', " +
         std::to_string(category) + ", " + std::to_string(manufacturer) + ", -1);");
  }
  std::string Matches() {
    return Sql("SELECT [IVEX part], [IVEX library], [IVEX Package], [QV part], [QV manufacturer], [QV Category], "
               "[QV Found] FROM IvexPartMatch ORDER BY ID;");
  }
  std::string PinRows() {
    return Sql("SELECT [IVEX part], [QV part], [IVEX package], [IVEX model Pin], [IVEX package Pin], "
               "[QV model Pin], [Group], [Is Matched] FROM IVEX_PackagePinMap ORDER BY ID;");
  }
  std::string ErrorLog() { return Bytes(fs::path(dir) / "zxerrors.txt"); }
  std::string Missing() { return Bytes(fs::path(dir) / "missingParts.txt"); }
  void OpenMatches() {
    common::CIvexPartMatchSet& set = *KettrinContext::Get().Sets().GetIvexPartMatchSet();
    set.CloseIfOpen();
    set.m_filter = {};
    set.Open();
  }
  void CloseMatches() { KettrinContext::Get().Sets().GetIvexPartMatchSet()->CloseIfOpen(); }
  File Open(const std::string& name, const std::string& text) {
    WriteBytes(fs::path(dir) / name, text);
    return File(std::fopen((fs::path(dir) / name).c_str(), "rb"));
  }
  std::vector<std::string> Shown() {
    std::vector<std::string> texts;
    for (const auto& m : platform::testing::Messages().messages) texts.push_back(m.text);
    return texts;
  }

  fs::path previousFolder;
};

TEST_F(IvexMapsTest, DeviceSearchTriesUnderscoresAndALeadingLetter) {
  AddPart("CD4013B_3");
  AddPart("74LS00");
  OpenMatches();
  kettrin::StoreIvexPartMatch("U1", "lib.txt", "CD4013B/3", "DIP14");
  kettrin::StoreIvexPartMatch("U2", "lib.txt", "D74LS00", "DIP14");
  kettrin::StoreIvexPartMatch("U3", "lib.txt", "DX1", "SO8");
  kettrin::StoreIvexPartMatch("LM741", "lib.txt", "", "SO8");
  CloseMatches();
  EXPECT_EQ(Matches(),
            "U1,lib.txt,DIP14,CD4013B_3,Texas,Analog:Active:Op-amps,1\n"
            "U2,lib.txt,DIP14,74LS00,Texas,Analog:Active:Op-amps,1\n"
            "U3,lib.txt,SO8,DX1,,,0\n"
            "LM741,lib.txt,SO8,LM741,xxxxx,Analog:Active:Op-amps,1\n");
  EXPECT_EQ(KettrinContext::Get().g_missingPartsList, std::vector<std::string>{"DX1"});
}

TEST_F(IvexMapsTest, StoringAPartMatchAgainReplacesItsRow) {
  OpenMatches();
  kettrin::StoreIvexPartMatch("U1", "a.txt", "LM741", "SO8");
  kettrin::StoreIvexPartMatch("U1", "b.txt", "LM741", "SO8");
  kettrin::StoreIvexPartMatch("U1", "a.txt", "LM741", "DIP8");
  CloseMatches();
  EXPECT_EQ(Sql("SELECT [IVEX library], [IVEX Package] FROM IvexPartMatch ORDER BY ID;"), "b.txt,SO8\na.txt,DIP8\n");
}

struct PinMapCase {
  const char* what;
  std::vector<kettrin::IvexPin> pins;
  std::map<std::string, std::string> nodeMap;
  const char* device;
  const char* rows;
  const char* log;
};

class StoreIvexPinMapTest : public IvexMapsTest, public ::testing::WithParamInterface<PinMapCase> {};

TEST_P(StoreIvexPinMapTest, StoresOneRowPerPad) {
  const PinMapCase& c = GetParam();
  ASSERT_TRUE(kettrin::ExchangeErrorLog().Open());
  kettrin::StoreIvexPinMap("'U7'", c.device, " 'SO8' ", c.pins, c.nodeMap);
  kettrin::ExchangeErrorLog().Close();
  EXPECT_EQ(PinRows(), c.rows) << c.what;
  EXPECT_EQ(ErrorLog(), c.log) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Calls, StoreIvexPinMapTest,
    ::testing::Values(
        PinMapCase{"a supply synonym matches", {{"VCC", {"3"}}}, {{"3", "0"}}, "LM741",
                   "U7,LM741,SO8,VCC,3,V+,,1\n", ""},
        PinMapCase{"another model pin", {{"IN", {"4"}}}, {{"4", "2"}}, "LM741", "U7,LM741,SO8,IN,4,OUT,,0\n", ""},
        PinMapCase{"a position past the model pins",
                   {{"VCC", {"3"}}},
                   {{"3", "7"}},
                   "LM741",
                   "U7,LM741,SO8,VCC,3,,,0\n",
                   "Error storing pins for: LM741\r\n"},
        PinMapCase{"groups of one pad",
                   {{"IN", {"5"}}},
                   {{"5;A", "1"}, {"5;B", "0"}},
                   "LM741",
                   "U7,LM741,SO8,IN,5,-IN,A,1\nU7,LM741,SO8,IN,5,V+,B,0\n",
                   ""},
        PinMapCase{"a pad's own group without node map",
                   {{"A", {"2;B"}}, {"Y", {"3"}}},
                   {},
                   "LM741",
                   "U7,LM741,SO8,A,2,,B,0\nU7,LM741,SO8,Y,3,,,0\n",
                   ""},
        PinMapCase{"two pads of one pin", {{"VCC", {"1", "14"}}}, {}, "LM741",
                   "U7,LM741,SO8,VCC,1,,,0\nU7,LM741,SO8,VCC,14,,,0\n", ""},
        PinMapCase{"a pad met twice keeps its last pin", {{"A", {"1"}}, {"B", {"1"}}}, {{"1", "1"}}, "LM741",
                   "U7,LM741,SO8,B,1,-IN,,0\n", ""},
        PinMapCase{"a device the database lacks", {{"A", {"1"}}}, {}, "100%", "", "Part not found: 100%\r\n"}));

TEST_F(IvexMapsTest, StoringAPinMapAgainReplacesThePartsRows) {
  kettrin::StoreIvexPinMap("U7", "LM741", "SO8", {{"VCC", {"3"}}, {"IN", {"2"}}}, {});
  kettrin::StoreIvexPinMap("U8", "LM741", "SO8", {{"VCC", {"3"}}}, {});
  kettrin::StoreIvexPinMap("U7", "LM741", "SO8", {{"OUT", {"6"}}}, {});
  EXPECT_EQ(Sql("SELECT [IVEX part], [IVEX package Pin] FROM IVEX_PackagePinMap ORDER BY ID;"), "U8,3\nU7,6\n");
}

TEST_F(IvexMapsTest, AddFootprintPackageLeavesAnExistingPackageAlone) {
  const std::string before = Sql("SELECT * FROM PackageNew ORDER BY id;");
  kettrin::AddFootprintPackage("DIP-14");
  EXPECT_EQ(Sql("SELECT * FROM PackageNew ORDER BY id;"), before);
  EXPECT_TRUE(Shown().empty());
  kettrin::AddFootprintPackage("SO99");
  EXPECT_EQ(Sql("SELECT count(*) FROM PackageNew WHERE Name = 'SO99';"), "1\n");
}

// --- Part files ---------------------------------------------------------------------------------

// Three parts: U1 and U3 on starter-side names, U2 on a model the database lacks; U3 without pin
// list.
const char* const kPartFile =
    "(library\n"
    " (LPART (NAME 'U1') (ATTRIBUTE 'SO14' x 'PCB Footprint Name') (ATTRIBUTE 'LM741' Model_Name y)\n"
    "  (PINS (PIN VCC ('3')) (PIN IN ('4') ('14'))) (ATTRIBUTE v Node_Map 'Node Map'))\n"
    " (LPART (NAME 'U2') (ATTRIBUTE 'DIP8' x 'PCB Footprint Name') (ATTRIBUTE 'NOSUCH' Model_Name y)\n"
    "  (PINS (PIN A ('1'))) (ATTRIBUTE v Node_Map 'Node Map'))\n"
    " (LPART (NAME 'U3') (ATTRIBUTE v Node_Map 'Node Map') (ATTRIBUTE 'QFP' x 'PCB Footprint Name')\n"
    "  (ATTRIBUTE 'LM741' Model_Name y) (ATTRIBUTE v Node_Map 'Node Map'))\n"
    ")\n";

TEST_F(IvexMapsTest, PackageReaderAddsEachFootprintAndUnknownBeforeOne) {
  File file = Open("parts.txt", kPartFile);
  EXPECT_EQ(kettrin::ImportFootprintPackages(file.get()), 1);
  EXPECT_EQ(Sql("SELECT Name FROM PackageNew WHERE Name IN ('SO14', 'DIP8', 'QFP', 'UNKNOWN') ORDER BY id;"),
            "SO14\nDIP8\nUNKNOWN\nQFP\n");
  EXPECT_EQ(ErrorLog(), "");
  EXPECT_EQ(kettrin::ImportFootprintPackages(nullptr), 0);
}

TEST_F(IvexMapsTest, PartMapReaderStoresEveryPartAndListsTheMissingOnes) {
  WriteBytes(fs::path(dir) / "foundParts.txt", "old");
  KettrinContext::Get().g_foundPartsList = {"kept?"};
  File file = Open("parts.txt", kPartFile);
  EXPECT_EQ(kettrin::ImportIvexPartMap(file.get(), "/lib/parts.txt"), 1);
  EXPECT_EQ(Matches(),
            "U1,/lib/parts.txt,SO14,LM741,xxxxx,Analog:Active:Op-amps,1\n"
            "U2,/lib/parts.txt,DIP8,NOSUCH,,,0\n"
            "U3,/lib/parts.txt,QFP,LM741,xxxxx,Analog:Active:Op-amps,1\n");
  EXPECT_EQ(Missing(), "NOSUCH\r\n");
  EXPECT_EQ(Shown(), std::vector<std::string>{kettrin::kMissingPartsWritten});
  EXPECT_TRUE(KettrinContext::Get().g_missingPartsList.empty());
  EXPECT_TRUE(KettrinContext::Get().g_foundPartsList.empty());
  EXPECT_FALSE(KettrinContext::Get().Sets().GetIvexPartMatchSet()->IsOpen());

  std::rewind(file.get());
  kettrin::ImportIvexPartMap(file.get(), "/lib/parts.txt");
  EXPECT_EQ(Sql("SELECT count(*) FROM IvexPartMatch;"), "3\n") << "a second reading replaces the rows";
}

TEST_F(IvexMapsTest, PinMapReaderStoresEachPartsOwnPins) {
  File file = Open("parts.txt", kPartFile);
  EXPECT_EQ(kettrin::ImportIvexPinMap(file.get(), "parts.txt"), 1);
  // U1's pads; U2 is missing; U3 has no pin list and so no pins of U1.
  EXPECT_EQ(PinRows(), "U1,LM741,SO14,IN,14,,,0\nU1,LM741,SO14,VCC,3,,,0\nU1,LM741,SO14,IN,4,,,0\n");
  // U3's first node map comes before its model name: its own name is looked up.
  EXPECT_EQ(ErrorLog(), "Part not found: NOSUCH\r\nPart not found: U3\r\n");
  EXPECT_EQ(Missing(), "") << "the pin-map store lists no missing part";
  EXPECT_EQ(Sql("SELECT count(*) FROM IvexPartMatch;"), "0\n");
}

struct GrammarCase {
  const char* what;
  const char* text;
  const char* matches;
};

class PartFileGrammarTest : public IvexMapsTest, public ::testing::WithParamInterface<GrammarCase> {};

TEST_P(PartFileGrammarTest, PartMapReaderReads) {
  File file = Open("grammar.txt", GetParam().text);
  kettrin::ImportIvexPartMap(file.get(), "g");
  EXPECT_EQ(Sql("SELECT [IVEX part], [IVEX Package] FROM IvexPartMatch ORDER BY ID;"), GetParam().matches)
      << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(
    Files, PartFileGrammarTest,
    ::testing::Values(
        GrammarCase{"keywords in any case", "(x (lpart (Name 'A') (attribute 'P' k 'PCB Footprint Name')))", "A,P\n"},
        GrammarCase{"a quoted section word", "(x ('LPART' (NAME 'A')))", "A,\n"},
        GrammarCase{"NAME after another token", "(x (LPART (k NAME 'A') (NAME 'B')))", "B,\n"},
        GrammarCase{"a quoted parenthesis counts", "(x (LPART '(' NAME 'A'))", "A,\n"},
        GrammarCase{"the first word is passed over", "LPART (NAME 'A')) (LPART (NAME 'B'))", "B,\n"},
        GrammarCase{"a node map without footprint", "(x (LPART (NAME 'A') (ATTRIBUTE v Node_Map 'Node Map')))",
                    "A,UNKNOWN\n"},
        GrammarCase{"a comment", "(x (LPART ; (NAME 'A')\n (NAME 'B')))", "B,\n"},
        GrammarCase{"an unclosed section", "(x (LPART (NAME 'A') (NAME 'B'", "A,\nB,\n"},
        GrammarCase{"nothing but words", "a b c", ""}));

TEST_F(IvexMapsTest, PinListTakesOnlyQuotedItemsDirectlyInsideAPin) {
  File file = Open("pins.txt",
                   "(x (LPART (NAME 'U1') (ATTRIBUTE 'LM741' Model_Name y)\n"
                   " (PINS (PIN VCC 3 ('5') (('6')) '7') (PIN IN)) (ATTRIBUTE v Node_Map 'Node Map')))");
  kettrin::ImportIvexPinMap(file.get(), "pins.txt");
  EXPECT_EQ(Sql("SELECT [IVEX model Pin], [IVEX package Pin] FROM IVEX_PackagePinMap ORDER BY ID;"), "VCC,5\nVCC,7\n");
}

TEST_F(IvexMapsTest, TheStopFlagEndsTheReadingButNotItsClosingSteps) {
  KettrinContext::Get().g_stopFlag = true;
  KettrinContext::Get().g_missingPartsList = {"stale"};
  WriteBytes(fs::path(dir) / "zxerrors.txt", "old");
  File file = Open("parts.txt", kPartFile);
  kettrin::ImportIvexPartMap(file.get(), "p");
  EXPECT_EQ(Sql("SELECT count(*) FROM IvexPartMatch;"), "0\n");
  EXPECT_EQ(ErrorLog(), "");
  EXPECT_EQ(Missing(), "stale\r\n");
  EXPECT_TRUE(KettrinContext::Get().g_missingPartsList.empty());
}

// --- The part log -------------------------------------------------------------------------------

TEST_F(IvexMapsTest, PartLogWritesEveryEntryOrNothing) {
  std::vector<std::string> list = {"A 1", "100%", ""};
  kettrin::WritePartLog(list, "log.txt", "written");
  EXPECT_EQ(Bytes(fs::path(dir) / "log.txt"), "A 1\r\n100%\r\n\r\n");
  EXPECT_EQ(Shown(), std::vector<std::string>{"written"});
  EXPECT_TRUE(list.empty());

  platform::testing::Messages().Clear();
  kettrin::WritePartLog(list, "log.txt", "written");
  EXPECT_EQ(Bytes(fs::path(dir) / "log.txt"), "A 1\r\n100%\r\n\r\n") << "an empty list leaves the file alone";
  EXPECT_TRUE(Shown().empty());

  list = {"B"};
  kettrin::WritePartLog(list, "no/such/folder/log.txt", "written");
  EXPECT_TRUE(Shown().empty()) << "no message when the file cannot be made";
  EXPECT_TRUE(list.empty());
}

// --- Library text -------------------------------------------------------------------------------

TEST(LibraryTextKeywordsTest, MapsTheKeywordsExactly) {
  kettrin::LoadLibraryTextKeywords();
  const std::map<std::string, int>& k = kettrin::LibraryTextKeywords();
  EXPECT_EQ(k.size(), 22u);
  for (const auto& [word, code] : std::vector<std::pair<std::string, int>>{
           {"PARTS", 2}, {"PART", 3}, {"ARC", 18}, {"PFXS", 21}, {"(", 23}, {")", 24}})
    EXPECT_EQ(k.at(word), code) << word;
  EXPECT_FALSE(k.count("part"));
  EXPECT_FALSE(k.count("Pins"));
  for (const auto& entry : k) EXPECT_NE(entry.second, 22) << entry.first;
}

TEST_F(IvexMapsTest, LibraryTextImportChangesNoTable) {
  auto counts = [&] {
    std::string all;
    for (const char* t : {"Parts", "PackageNew", "Symbols", "IvexPartMatch", "IVEX_PackagePinMap", "partPins"})
      all += Sql(std::string("SELECT count(*) FROM ") + t + ";");
    return all;
  };
  const std::string before = counts();
  WriteBytes(fs::path(dir) / "zxerrors.txt", "old");
  KettrinContext::Get().g_missingPartsList = {"a"};
  KettrinContext::Get().g_foundPartsList = {"b"};
  File file = Open("lib.txt", "(PARTS (PART 'X' (PINS (PIN A (POS 1 2)))) (VECTOR (LINE (POS 0 0) (POS 1 1))))");
  EXPECT_EQ(kettrin::ImportLibraryTextForPads(file.get()), 1);
  EXPECT_EQ(counts(), before);
  EXPECT_EQ(ErrorLog(), "");
  EXPECT_TRUE(KettrinContext::Get().g_missingPartsList.empty());
  EXPECT_TRUE(KettrinContext::Get().g_foundPartsList.empty());
}

// --- IVEX to EWB --------------------------------------------------------------------------------

TEST_F(IvexMapsTest, MapsIvexPartsToEwbComponentsAndCountsThePackages) {
  Exec("INSERT INTO EWB_parts (Component_Name, Package_Type) VALUES ('74LS00', 'DIP14'), ('7404', 'DIP14'),"
       " ('7408', 'DIP14'), ('7410', 'DIP14'), ('7420', 'DIP14'), ('7432', 'DIP14'), ('LF411', 'DIP8');"
       "INSERT INTO IVEX_ALIASES (PART, ALIAS) VALUES ('ALIASED', '7404'), ('BADALIAS', 'NOTEWB');"
       "INSERT INTO EWB_PCB_PACKAGE (Standard_Package, EWB_Layout) VALUES ('DIP14', 'DIP-14 layout');"
       "INSERT INTO IvexPartMatch ([IVEX part], [IVEX Package], [QV part], [QV Found]) VALUES"
       " ('74LS-00', 'DIP-14', 'LM741', 1), ('ALIASED', 'dip-14', 'gone', 0), ('7408', 'SO14', '', 0),"
       " ('7410', 'SO14', '', 0), ('7420', 'QFP', '', 0), ('NOWHERE', 'X1', '', 0), ('BADALIAS', 'X2', '', 0),"
       " ('LF411', 'DIP-8', 'nopart', 1);");
  ASSERT_TRUE(kettrin::MapIvexToEwb());
  const std::string rows = Sql(
      "SELECT [IVEX part], [IVEX Package], [QV part], [QV Manufacturer], [EWB part], [EWB package], "
      "[EWB Layout Package], [match] FROM IvexEWBPartMatch ORDER BY ID;");
  EXPECT_EQ(rows,
            "74LS-00,DIP-14,LM741,xxxxx,74LS00,DIP14,DIP-14 layout,1\n"
            "ALIASED,dip-14,,,7404,DIP14,DIP-14 layout,1\n"
            "7408,SO14,,,7408,DIP14,DIP-14 layout,1\n"
            "7410,SO14,,,7410,DIP14,DIP-14 layout,1\n"
            "7420,QFP,,,7420,DIP14,DIP-14 layout,1\n"
            "NOWHERE,X1,,,X,X,X,0\n"
            "BADALIAS,X2,,,X,X,X,0\n"
            "LF411,DIP-8,nopart,,LF411,DIP8,,1\n");
  EXPECT_EQ(Bytes(fs::path(dir) / "packageMap.txt"),
            "DIP14\tDIP-14\t2\r\nDIP14\tQFP\t1\r\nDIP14\tSO14\t2\r\nDIP8\tDIP-8\t1\r\n");

  ASSERT_TRUE(kettrin::MapIvexToEwb());
  EXPECT_EQ(Sql("SELECT count(*), count(DISTINCT [IVEX part]) FROM IvexEWBPartMatch;"), "8,8\n");
}

}  // namespace
