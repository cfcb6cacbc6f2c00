// The Eagle library script's shared parts written through the script file and read back as
// bytes, and the run's package look-ups over real parts database files.
#include "kettrin/EagleLibraryScript.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <vector>

#include "common/PartsSchema.h"
#include "kettrin/EagleExport.h"
#include "kettrin/EagleScripts.h"
#include "kettrin/KettrinContext.h"
#include "kettrin/PackageStore.h"
#include "platform/Database.h"
#include "platform/TestSupport.h"
#include "skemora/DesignExchangeText.h"
#include "skemora/TextFiles.h"

namespace {

namespace db = platform::db;
using kettrin::KettrinContext;
using skemora::CPackage;

// Binary mode keeps the line ends as they are in the file, which the tests compare. A file that
// can't be opened gives an empty string.
std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Splits at the full pair alone, so a lone line feed stays inside its line and shows up as a
// mismatch. A final pair adds no empty line, while text left after the last pair is kept:
// "a\r\n\r\nb" gives a, an empty line and b.
std::vector<std::string> CrLfLines(const std::string& bytes) {
  std::vector<std::string> lines;
  std::size_t from = 0;
  for (std::size_t at; (at = bytes.find("\r\n", from)) != std::string::npos; from = at + 2)
    lines.push_back(bytes.substr(from, at - from));
  if (from < bytes.size()) lines.push_back(bytes.substr(from));
  return lines;
}

// For text written to memory, where lines end in a bare line feed; the carriage returns come from
// the script file.
std::vector<std::string> LfLines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// An absent line gives the size of the list, one past the last index. The tests use this both
// ways: equal to the size means absent, and less than the size must hold before neighboring lines
// are read.
std::size_t IndexOf(const std::vector<std::string>& lines, const std::string& line) {
  for (std::size_t i = 0; i < lines.size(); ++i)
    if (lines[i] == line) return i;
  return lines.size();
}

class EagleScriptFileTest : public ::testing::Test {
 protected:
  // Writes through the real script file and reads it back. The file must be closed first, or bytes
  // still in its buffer would be absent from the result. The parameter is a plain function
  // pointer, so a lambda passed here can't capture.
  std::string Written(void (*write)(std::ostream&)) {
    const std::string path = platform::testing::TempDir() + "/out.scr";
    kettrin::EagleScriptFile file(path);
    EXPECT_TRUE(file.IsOpen());
    write(file);
    file.Close();
    return ReadBytes(path);
  }
};

TEST_F(EagleScriptFileTest, HeaderBytesHoldTheLayerTableDescriptionAndPowerSymbols) {
  const std::string bytes = Written([](std::ostream& f) { kettrin::WriteEagleScriptHeader(f); });
  // Searching backwards from position 0 can match at the start alone, which makes this a test for
  // a prefix.
  EXPECT_EQ(bytes.rfind("# Library script\r\n# \r\n# Exported from Zantrax A/D v4 Parts Database on  5/17/2002\r\n# \r\n", 0),
            0u);
  // A doubled carriage return would mean that a line end was translated twice. The equal counts
  // then rule out a line feed that was not translated at all.
  EXPECT_EQ(bytes.find("\r\r\n"), std::string::npos);
  EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\n'), std::count(bytes.begin(), bytes.end(), '\r'));

  const std::vector<std::string> lines = CrLfLines(bytes);
  std::vector<std::string> layers;
  // Collects the layer definitions, which carry a number and a name. The bare "Layer 95;" is left
  // out because it selects a layer inside the symbol drawings.
  for (const std::string& line : lines)
    if (line.rfind("Layer ", 0) == 0 && line != "Layer 95;") layers.push_back(line);
  ASSERT_EQ(layers.size(), 57u);
  EXPECT_EQ(layers.front(), "Layer   1 Top;");
  EXPECT_EQ(layers[1], "Layer  16 Bottom;");
  EXPECT_EQ(layers.back(), "Layer  13 Route13;");
  // The index equal to the size says that the line isn't there; the loop below also looks for the
  // number under another name.
  EXPECT_EQ(IndexOf(layers, "Layer  50 Route50;"), layers.size());
  for (const std::string& layer : layers) EXPECT_EQ(layer.find(" 50 "), std::string::npos) << layer;
  // The table isn't sorted by number: 14 and 15 come before 2, and 13 closes it.
  EXPECT_LT(IndexOf(layers, "Layer  14 Route14;"), IndexOf(layers, "Layer   2 Route2;"));
  EXPECT_LT(IndexOf(layers, "Layer  15 Route15;"), IndexOf(layers, "Layer   2 Route2;"));

  const std::size_t grid = IndexOf(lines, "Grid mm;");
  ASSERT_LT(grid, lines.size());
  EXPECT_EQ(lines[grid - 2], "Set Wire_Bend 2;");
  EXPECT_EQ(lines[grid - 1], "# Grid changed to 'mm' to avoid loss of precision!");
  const std::size_t description = IndexOf(lines, "Description '\\");
  ASSERT_LT(description + 3, lines.size());
  // In the file this line ends with a backslash, the letter n and one more backslash; the doubled
  // ones are C++ escapes. The description runs on over the next line.
  EXPECT_EQ(lines[description + 1], "<b>All Devices from Zantrax parts library</b><p>\\n\\");
  EXPECT_EQ(lines[description + 2].rfind("<author>", 0), 0u);
  EXPECT_EQ(lines[description + 2].substr(lines[description + 2].size() - 2), "';");
  EXPECT_EQ(lines[description + 3], "");

  const std::size_t dig = IndexOf(lines, "Edit digpwr_common.sym;");
  const std::size_t vss = IndexOf(lines, "Edit digvssvdd_common.sym;");
  const std::size_t opamp = IndexOf(lines, "Edit opamp_common.sym;");
  EXPECT_LT(description, dig);
  EXPECT_LT(dig, vss);
  EXPECT_LT(vss, opamp);
  // The chain of comparisons ends with a symbol that must be present, so the three before it are
  // present too.
  ASSERT_LT(opamp, lines.size());
  // The first pin name goes to the top at 7.62, turned by R270, and the second to the bottom at
  // -7.62, turned by R90.
  EXPECT_EQ(lines[dig + 1], "Pin 'vcc' Pwr None Middle R270 Pad 0 (0 7.62);");
  EXPECT_EQ(lines[dig + 2], "Pin 'gnd' Pwr None Middle R90 Pad 0 (0 -7.62);");
  EXPECT_EQ(lines[vss + 1], "Pin 'vss' Pwr None Middle R270 Pad 0 (0 7.62);");
  EXPECT_EQ(lines[vss + 2], "Pin 'vdd' Pwr None Middle R90 Pad 0 (0 -7.62);");
}

TEST(EaglePowerSymbolTest, OpAmpSymbolLineForLine) {
  // Each of the three texts repeats layer, size and ratio, so none depends on settings left by the
  // one before. The two pin names appear both as pins and as texts.
  const std::vector<std::string> expected{
      "Edit opamp_common.sym;", "Pin '+vs' Pwr None Middle R270 Pad 0 (0 7.62);",
      "Pin '-vs' Pwr None Middle R90 Pad 0 (0 -7.62);", "Layer 95;", "Change Size 1.778;", "Change Ratio 8;",
      "Text '>NAME' R0 (-0.635 -0.635);", "Layer 95;", "Change Size 1.27;", "Change Ratio 8;",
      "Text '+vs' R90 (1.905 2.54);", "Layer 95;", "Change Size 1.27;", "Change Ratio 8;",
      "Text '-vs' R90 (1.905 -5.842);"};
  const std::string text = kettrin::WriteEaglePowerSymbol("opamp_common", "+vs", "-vs");
  EXPECT_EQ(LfLines(text), expected);
  // The closing line feed lets the next symbol start on a line of its own.
  EXPECT_EQ(text.back(), '\n');
}

// The pad lines of one dummy package, its "Edit" line excluded.
std::vector<std::string> DummyPads(const std::vector<std::string>& lines, int n) {
  // Gathers the lines after the "Edit" line up to the first that isn't a pad. A package that isn't
  // there gives a marker instead of an empty list, because dummy_0 is there and has no pads.
  std::vector<std::string> pads;
  std::size_t at = IndexOf(lines, "Edit dummy_" + std::to_string(n) + ".pac;");
  if (at == lines.size()) return {"<missing>"};
  for (++at; at < lines.size() && lines[at].rfind("Pad ", 0) == 0; ++at) pads.push_back(lines[at]);
  return pads;
}

TEST_F(EagleScriptFileTest, DummyPackagesFollowTheHeaderFiftyOfThem) {
  const std::string bytes = Written([](std::ostream& f) { kettrin::WriteEagleDummyPackages(f); });
  // Sixteen characters cover the first line's text and stop before its line end, which differs
  // between memory and file.
  EXPECT_EQ(bytes.rfind(kettrin::EagleScriptHeaderText().substr(0, 16), 0), 0u);
  EXPECT_EQ(bytes.find("\r\r\n"), std::string::npos);
  const std::vector<std::string> lines = CrLfLines(bytes);
  int blocks = 0;
  for (const std::string& line : lines)
    if (line.rfind("Edit dummy_", 0) == 0) ++blocks;
  EXPECT_EQ(blocks, 50);
  EXPECT_TRUE(DummyPads(lines, 0).empty());
  // Package n has n pads, named from 0 and 2.54 apart going down, so pad 2 is at -5.08.
  EXPECT_EQ(DummyPads(lines, 3), (std::vector<std::string>{"Pad '0' Octagon 1.6002 (0 0.00);",
                                                          "Pad '1' Octagon 1.6002 (0 -2.54);",
                                                          "Pad '2' Octagon 1.6002 (0 -5.08);"}));
  // Fifty packages numbered from 0 end at 49, so dummy_50 must be absent.
  EXPECT_EQ(DummyPads(lines, 49).size(), 49u);
  EXPECT_EQ(IndexOf(lines, "Edit dummy_50.pac;"), lines.size());
  EXPECT_LT(IndexOf(lines, "Edit opamp_common.sym;"), IndexOf(lines, "Edit dummy_0.pac;"));
  EXPECT_EQ(bytes.substr(bytes.size() - 4), "\r\n\r\n");
}

TEST(EagleDummyPackagesTest, ALargerCountDefinesEveryPackageUpToIt) {
  std::ostringstream out;
  kettrin::WriteEagleDummyPackages(out, 61);
  const std::vector<std::string> lines = LfLines(out.str());
  EXPECT_EQ(DummyPads(lines, 60).size(), 60u);
  // The last of 60 pads is number 59, at 59 * 2.54 = 149.86 below the first.
  EXPECT_EQ(DummyPads(lines, 60).back(), "Pad '59' Octagon 1.6002 (0 -149.86);");
  std::ostringstream fewer;
  // A count below fifty doesn't shorten the list: with 3, the package with 49 pads is still
  // written.
  kettrin::WriteEagleDummyPackages(fewer, 3);
  EXPECT_EQ(DummyPads(LfLines(fewer.str()), 49).size(), 49u);
}

TEST(EagleScriptFileOpenTest, AFolderThatCannotHoldTheFileLeavesTheStreamBad) {
  kettrin::EagleScriptFile file(platform::testing::TempDir() + "/no such folder/out.scr");
  EXPECT_FALSE(file.IsOpen());
  EXPECT_FALSE(file.good());
}

TEST(EagleTextHelpersTest, KeysQuotesAndWholeFiles) {
  struct KeyCase {
    const char *name, *library, *key;
  };
  // Both parts are trimmed and put in lower case, and the library name is cut at .lbr together
  // with what follows, so my.lbr.old gives my. A name that is nothing but .lbr is kept, which
  // avoids an empty library part.
  for (const KeyCase& c : {KeyCase{" SO8 ", "Ref-Packages.LBR ", "so8//ref-packages"},
                           KeyCase{"LQFP64", "my.lbr.old", "lqfp64//my"}, KeyCase{"x", ".lbr", "x//.lbr"}})
    EXPECT_EQ(kettrin::MakeEagleKey(c.name, c.library), c.key) << c.name;
  EXPECT_EQ(skemora::StripQuotes("'7400'"), "7400");
  // A single quote is opening and closing quote at once and must leave an empty string.
  EXPECT_EQ(skemora::StripQuotes("'"), "");
  EXPECT_EQ(skemora::StripQuotes("  abc\t\r\n"), "abc");

  const std::string dir = platform::testing::TempDir();
  // The temporary streams close at the end of their statements, so both files are complete before
  // they are read.
  std::ofstream(dir + "/empty.txt").close();
  std::ofstream(dir + "/ab.txt", std::ios::binary) << "a\nb";
  // Filled beforehand to show that reading replaces the text, even when the file is empty.
  std::string text = "left over";
  ASSERT_TRUE(skemora::ReadTextFileToString(dir + "/empty.txt", text));
  EXPECT_EQ(text, "");
  ASSERT_TRUE(skemora::ReadTextFileToString(dir + "/ab.txt", text));
  // Each line gets a carriage return and line feed, the last one too, though the file has no line
  // end there.
  EXPECT_EQ(text, "a\r\nb\r\n");
}

// A parts database file of its own attached as the application's, the run's maps unbuilt.
class EaglePackageMapTest : public ::testing::Test {
 protected:
  void SetUp() override { Open("Parts.mdb"); }
  // The context outlives the test, so neither its maps nor its database may be left for the next
  // one.
  void TearDown() override {
    Reset();
    KettrinContext::Get().AttachDatabase(nullptr);
  }
  // The old database is detached before the file is removed, since it may be the same file. The
  // new one is created in a block of its own, so that handle is gone before the file is opened
  // again. The context then takes ownership, and the maps are reset because they belong to the old
  // file.
  void Open(const std::string& file) {
    KettrinContext::Get().AttachDatabase(nullptr);
    const std::string path = platform::testing::TempDir() + "/" + file;
    std::remove(path.c_str());
    {
      db::Database created;
      common::CreatePartsDatabase(created, path);
    }
    auto database = std::make_unique<db::Database>();
    database->Open(path);
    KettrinContext::Get().AttachDatabase(std::move(database));
    Reset();
  }
  // The flags go with the maps: a map emptied while its flag is still set would stay empty, as a
  // build does nothing once the flag is set.
  static void Reset() {
    KettrinContext& context = KettrinContext::Get();
    context.eaglePackageMap.clear();
    context.eaglePackageMapBuilt = false;
    context.cadstarAliasMap.clear();
    context.cadstarAliasMapBuilt = false;
    context.g_errorLog.clear();
  }
  // Stores an eight-pin package with one default alias. Calls with the same alias and library but
  // different package names make several packages compete for one Eagle key.
  static void Store(const std::string& name, const std::string& language, const std::string& alias,
                    const std::string& library = {}) {
    CPackage package;
    package.m_name = name;
    package.m_nPins = 8;
    auto entry = std::make_shared<skemora::CPackageAlias>();
    entry->m_pcbLanguage = language;
    entry->m_alias = alias;
    entry->m_pcbLibrary = library;
    entry->m_isDefault = true;
    // The pads are numbered in order, so the pad order plays no part in these tests.
    entry->SetPadList({"1", "2", "3", "4", "5", "6", "7", "8"});
    package.AddAlias(std::move(entry));
    int mode = kettrin::kPackageEditNew;
    ASSERT_TRUE(kettrin::StoreDB(package, mode)) << name;
  }
  static std::map<std::string, std::string>& Map() { return KettrinContext::Get().eaglePackageMap; }
};

TEST_F(EaglePackageMapTest, TheDipSoAndToPrefixesDecideWhichPackageAnEaglePackageStandsFor) {
  struct Case {
    std::vector<std::string> packages;
    std::string mapped;
  };
  // A later package takes the place of the one held when it has a prefix the held one lacks. SO8
  // replaces QFN8, DIP8 replaces SO8, and SO8N then replaces DIP8; but SOIC8 doesn't replace SO8,
  // which starts with SO as well, and QFN8 has no prefix to replace DIP8 with.
  const std::vector<Case> cases{{{"QFN8", "SO8"}, "SO8"},
                                {{"SO8", "SOIC8"}, "SO8"},
                                {{"SO8", "DIP8"}, "DIP8"},
                                {{"SO8", "DIP8", "SO8N"}, "SO8N"},
                                {{"DIP8", "QFN8"}, "DIP8"}};
  int round = 0;
  for (const Case& c : cases) {
    // A new file for each round, so the packages of one case don't take part in the next.
    Open("Parts" + std::to_string(round++) + ".mdb");
    for (const std::string& name : c.packages) Store(name, "Eagle", "EP8", "Ref.lbr");
    kettrin::BuildEaglePackageMap();
    EXPECT_EQ(Map()["ep8//ref"], c.mapped) << c.packages.front() << ", " << c.packages[1];
    EXPECT_EQ(Map()["EP8"], c.mapped) << c.packages.front() << ", " << c.packages[1];
    // One entry for the key with the library and one for the bare name, however many packages
    // share the alias.
    EXPECT_EQ(Map().size(), 2u);
  }
}

TEST_F(EaglePackageMapTest, TheMapIsBuiltOnceAndOnlyARebuildSeesLaterPackages) {
  Store("DIP8", "Eagle", "DIL8", "ref.lbr");
  Store("SO8", "cadstar", "SO8C");
  kettrin::BuildEaglePackageMap();
  // The alias in the other language is left out. The bare name keeps its capitals, while the key
  // is in lower case.
  EXPECT_EQ(Map(), (std::map<std::string, std::string>{{"dil8//ref", "DIP8"}, {"DIL8", "DIP8"}}));
  Store("QFN16", "Eagle", "QFN16E", "ref.lbr");
  kettrin::BuildEaglePackageMap();
  // Counted rather than read with [], which would insert an empty entry and so change the map.
  EXPECT_EQ(Map().count("QFN16E"), 0u);
  kettrin::RebuildEaglePackageMap();
  EXPECT_EQ(Map()["qfn16e//ref"], "QFN16");
}

// Both rows have the same alias, and the first stored keeps it. The leading blank stays in the
// key, so a look-up without it finds nothing, and the Eagle row doesn't enter this map.
TEST_F(EaglePackageMapTest, CadstarAliasMapKeepsTheFirstRowAndItsBlank) {
  Store("R0805A", "cadstar", " R0805");
  Store("R0805B", "cadstar", " R0805");
  Store("DIP8", "Eagle", "R0805");
  kettrin::BuildCadstarAliasMap();
  EXPECT_EQ(KettrinContext::Get().cadstarAliasMap, (std::map<std::string, std::string>{{" R0805", "R0805A"}}));
  Store("C0603", "cadstar", "C0603");
  // The map is already marked as built, so this second call doesn't pick up the package stored
  // after the first.
  kettrin::BuildCadstarAliasMap();
  EXPECT_EQ(KettrinContext::Get().cadstarAliasMap.count("C0603"), 0u);
}

TEST_F(EaglePackageMapTest, FindEaglePackageFallsBackToTheBareNameAndReportsWhatItLacks) {
  Store("SO8", "Eagle", "SO8", "ref.lbr");
  kettrin::BuildEaglePackageMap();
  // The key so8//other isn't in the map, so the bare SO8, entered by the package of ref.lbr,
  // answers.
  const std::unique_ptr<CPackage> found = kettrin::FindEaglePackage("SO8", "other.lbr");
  ASSERT_TRUE(found);
  EXPECT_EQ(found->m_name, "SO8");
  EXPECT_GE(found->m_dbID, 0);
  EXPECT_TRUE(KettrinContext::Get().g_errorLog.empty());

  EXPECT_FALSE(kettrin::FindEaglePackage("SO99", "ref"));
  // The fields are the package, the library and the mapped name. The last is empty here because
  // the map had no entry.
  EXPECT_EQ(KettrinContext::Get().g_errorLog, (std::vector<std::string>{"Package not found: \tSO99\tref\t"}));

  // A mapped name whose package row went: not found, with the name it was mapped to.
  KettrinContext::Get().g_errorLog.clear();
  // Puts in an entry by hand that leads to no row, which tells a failed map look-up from a failed
  // read of the package.
  Map()["GONE"] = "NOPKG";
  EXPECT_FALSE(kettrin::FindEaglePackage("GONE", ""));
  EXPECT_EQ(KettrinContext::Get().g_errorLog, (std::vector<std::string>{"Package not found: \tGONE\t\tNOPKG"}));
}

}  // namespace

namespace {

// Takes the name from between "Edit " and ".pac;", five characters each: a line of 14 leaves the 4
// of SO-8. The size test comes first, so a line without a name is passed over and the lengths
// can't go below zero.
std::vector<std::string> PackageBlocks(const std::string& bytes) {
  std::vector<std::string> names;
  for (const std::string& line : CrLfLines(bytes))
    if (line.rfind("Edit ", 0) == 0 && line.size() > 10 && line.substr(line.size() - 5) == ".pac;")
      names.push_back(line.substr(5, line.size() - 10));
  return names;
}

TEST_F(EaglePackageMapTest, ThePackagesExportWritesOneFootprintPerEaglePackageAndLibrary) {
  // The first two make one key, so-8//ref, because case, blanks and the extension are dropped; SO8
  // came first and is the one exported. The same alias in other.lbr has a key of its own and gets
  // a second block with the same name.
  Store("SO8", "Eagle", "SO-8", "ref.lbr");
  Store("SOIC8", "Eagle", "so-8 ", "REF");
  Store("SO8W", "Eagle", "SO-8", "other.lbr");
  Store("NOALIAS", "cadstar", "N8");
  const std::string dir = platform::testing::TempDir() + "/pkg";
  // A folder of its own, since the export puts its log next to the script.
  std::filesystem::create_directories(dir);
  const kettrin::EagleExportResult result = kettrin::ExportEagleScriptPackages(dir + "/out.scr");
  ASSERT_TRUE(result.opened);
  const std::string bytes = ReadBytes(dir + "/out.scr");
  EXPECT_EQ(bytes.rfind("# Library script\r\n", 0), 0u);
  EXPECT_EQ(PackageBlocks(bytes), (std::vector<std::string>{"SO-8", "SO-8"}));
  EXPECT_NE(bytes.find("# qv package: SO8\r\n"), std::string::npos);
  EXPECT_NE(bytes.find("# qv package: SO8W\r\n"), std::string::npos);
  EXPECT_EQ(bytes.find("# qv package: SOIC8"), std::string::npos);
  EXPECT_EQ(result.logPath, dir + "/errorLogPkg.txt");
  // The package without an Eagle alias is reported in the log and doesn't stop the export; SOIC8,
  // which gave way to SO8, isn't mentioned.
  EXPECT_EQ(ReadBytes(result.logPath), "Package NOALIAS\tNo Eagle alias.\r\n");
}

}  // namespace
