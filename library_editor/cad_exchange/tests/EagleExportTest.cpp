// The whole-library Eagle export over a copy of the build's starter database with a few parts
// added: the script read back as bytes, its log beside it.
#include "kettrin/EagleExport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>

#include "PartDefinitionFixture.h"
#include "kettrin/EagleLibraryScript.h"
#include "kettrin/KettrinContext.h"
#include "kettrin/PartDefinition.h"

namespace {

using kettrin::KettrinContext;

// Binary mode keeps the carriage returns that the tests look for. A file that cannot be opened
// reads as an empty string, so a check that some text is absent proves something only beside one
// that finds text.
std::string ReadExportBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Each test works on its own copy of the starter database and may change it freely. Parts are
// added by copying the starter resistor, so they share its category, symbol and model unless a
// test changes them, and a difference in the script comes from the one thing varied.
class EagleExportTest : public partdeftest::PartDbTest {
 protected:
  void SetUp() override {
    PartDbTest::SetUp();
    const std::string copy = dir + "/Parts_starter.mdb";
    std::filesystem::copy_file(ZX_STARTER_DATABASE, copy, std::filesystem::copy_options::overwrite_existing);
    KettrinContext& app = KettrinContext::Get();
    // The context and its sets let go of the database they hold before pdb is switched to the
    // copy. They are attached again only after SetDatabase, when GetDatabase gives the newly
    // opened one.
    app.Sets().AttachDatabase(nullptr);
    app.SetCurrentDatabase(nullptr);
    ASSERT_TRUE(pdb->SetDatabase(copy));
    app.SetCurrentDatabase(pdb->GetDatabase());
    app.Sets().AttachDatabase(pdb->GetDatabase());
    path = copy;
    app.showNotes = false;
    app.eaglePackageMap.clear();
    app.eaglePackageMapBuilt = false;
  }
  // A copy of the starter resistor's row under another name and package.
  void AddPart(const std::string& name, const std::string& package) {
    // Going through a temporary table copies the row without naming its columns. The id must
    // change before the row goes back, and max + 1 also puts the new part last in id order. The
    // pins are not copied. Name and package are pasted into the SQL, so an apostrophe in them
    // would have to be doubled.
    Exec("CREATE TEMP TABLE t AS SELECT * FROM Parts WHERE [Device Name] = 'Resistor';"
         "UPDATE t SET id = (SELECT max(id) + 1 FROM Parts), [Device Name] = '" + name + "', Package = '" + package +
         "';INSERT INTO Parts SELECT * FROM t; DROP TABLE t;");
  }
  // The result keeps the newline of the tool's output, which is harmless where it is pasted into
  // further SQL. An unknown name gives an empty text and so a broken statement.
  std::string IdOf(const std::string& name) { return Sql("SELECT id FROM Parts WHERE [Device Name] = '" + name + "';"); }
  // AddPart with a copy of the resistor's two pins (pads '1' and '2', both on the model and
  // the symbol); `change` is an SQL assignment list for its pad '1' pin.
  void AddPartWithPins(const std::string& name, const std::string& package, const std::string& change = {}) {
    AddPart(name, package);
    const std::string id = IdOf(name);
    // The insert goes by position: the selected columns must stand in the order of the partPins
    // table, with the new part's id in the place of partID.
    Exec("INSERT INTO partPins SELECT modelPinID, symbolPinID, packagePins, " + id +
         ", SymbolBitNum, type, [group], name FROM partPins WHERE partID = " + IdOf("Resistor") + ";");
    // The pad is tested on its old value, so the change may itself set packagePins. After that the
    // pin can no longer be found as pad '1'.
    if (!change.empty()) Exec("UPDATE partPins SET " + change + " WHERE partID = " + id + " AND packagePins = '1';");
  }
};

// Counts the definitions by symbol name, so that a repeated one shows as 2. A name that the script
// puts in apostrophes ends in .sym'; and is not matched here.
std::map<std::string, int> DefinedSymbols(const std::string& bytes) {
  std::map<std::string, int> defined;
  const std::regex edit(R"(Edit ([^\r\n]+)\.sym;)");
  for (auto it = std::sregex_iterator(bytes.begin(), bytes.end(), edit); it != std::sregex_iterator(); ++it)
    ++defined[(*it)[1].str()];
  return defined;
}

TEST_F(EagleExportTest, WritesEachUsedSymbolOnceTheDevicesAndTheLogOfPartsWithoutPackage) {
  // 74LS00_D counts as a digital part name and is left out of this export; the next two names come
  // close to that form but must be written. The last part has no package, and its percent sign
  // must reach the log unchanged.
  AddPart("74LS00_D", "AXIAL-0.4");
  AddPart("74LS00_DX", "AXIAL-0.4");
  AddPart("4000B", "AXIAL-0.4");
  AddPart("100%_part", "");
  const std::string script = dir + "/out.scr";
  const kettrin::EagleExportResult result = kettrin::ExportEagleScript(script);
  ASSERT_TRUE(result.opened);
  EXPECT_EQ(result.logPath, dir + "/errorLog.txt");

  const std::string bytes = ReadExportBytes(script);
  // A result of 0 from rfind with start 0 means that the text begins with the header.
  EXPECT_EQ(bytes.rfind("# Library script\r\n", 0), 0u);
  // A doubled carriage return would show that line ends had been translated twice.
  EXPECT_EQ(bytes.find("\r\r\n"), std::string::npos);
  // Without this guard a shorter script would make size() - 9 wrap round and substr throw.
  ASSERT_GE(bytes.size(), 9u);
  EXPECT_EQ(bytes.substr(bytes.size() - 9), "Grid mil;");
  EXPECT_NE(bytes.find("Edit dummy_49.pac;\r\n"), std::string::npos);
  EXPECT_EQ(bytes.find("Edit 74LS00_D.dev;"), std::string::npos);
  EXPECT_NE(bytes.find("Edit 74LS00_DX.dev;\r\n"), std::string::npos);
  EXPECT_NE(bytes.find("Edit 4000B.dev;\r\n"), std::string::npos);
  EXPECT_NE(bytes.find("Edit Resistor.dev;\r\n"), std::string::npos);

  // Every symbol a gate names is defined exactly once, before the first device.
  std::map<std::string, int> defined;
  const std::regex edit(R"(Edit ([^\r\n]+)\.sym;)");
  for (auto it = std::sregex_iterator(bytes.begin(), bytes.end(), edit); it != std::sregex_iterator(); ++it)
    ++defined[(*it)[1].str()];
  for (const auto& [name, count] : defined) EXPECT_EQ(count, 1) << name;
  // Takes the symbol name from a gate's Add command; the gate letter follows in apostrophes, a
  // capital with lower-case letters allowed after it.
  const std::regex add(R"(Add ([^ ]+) '[A-Z][a-z]*' )");
  int gates = 0;
  for (auto it = std::sregex_iterator(bytes.begin(), bytes.end(), add); it != std::sregex_iterator(); ++it, ++gates)
    EXPECT_EQ(defined.count((*it)[1].str()), 1u) << (*it)[1].str();
  // Without this a script that matched no gate would pass the loop above unchecked.
  EXPECT_GT(gates, 0);
  const std::size_t firstDevice = bytes.find(".dev;");
  for (const auto& [name, count] : defined) {
    // Symbols with _common in their name are exempt from the rule that definitions come before the
    // first device.
    if (name.find("_common") == std::string::npos) {
      EXPECT_LT(bytes.find("Edit " + name + ".sym;"), firstDevice) << name;
    }
  }

  const std::string log = ReadExportBytes(result.logPath);
  EXPECT_NE(log.find("Part 100%_part.  No Package.\r\n"), std::string::npos);
  EXPECT_NE(log.find("Part Mutual_Inductor.  No Package.\r\n"), std::string::npos);
  // The part left out as digital is not reported, unlike the parts without a package.
  EXPECT_EQ(log.find("74LS00_D."), std::string::npos);
  EXPECT_EQ(log.find("Part Resistor."), std::string::npos);
  // The batch setting lives in the shared context, so the export has to switch it off again before
  // it returns.
  EXPECT_FALSE(KettrinContext::Get().eagleBatch);
}

TEST_F(EagleExportTest, AScriptThatCannotBeOpenedWritesNothing) {
  // The folder does not exist, so opening the script fails. The export must neither create the
  // folder nor leave a log in the parent.
  const std::string folder = dir + "/missing";
  const kettrin::EagleExportResult result = kettrin::ExportEagleScript(folder + "/out.scr");
  EXPECT_FALSE(result.opened);
  EXPECT_TRUE(result.logPath.empty());
  EXPECT_FALSE(std::filesystem::exists(folder));
  EXPECT_FALSE(std::filesystem::exists(dir + "/errorLog.txt"));
}

TEST_F(EagleExportTest, TheSymbolsExportWritesEveryStarterSymbolOnce) {
  const kettrin::EagleExportResult result = kettrin::ExportEagleScriptSymbols(dir + "/symbols.scr");
  ASSERT_TRUE(result.opened);
  const std::string bytes = ReadExportBytes(dir + "/symbols.scr");
  EXPECT_EQ(bytes.rfind("# Library script\r\n", 0), 0u);
  EXPECT_EQ(bytes.find("\r\r\n"), std::string::npos);
  std::map<std::string, int> defined;
  const std::regex edit(R"(Edit ([^\r\n]+)\.sym;)");
  for (auto it = std::sregex_iterator(bytes.begin(), bytes.end(), edit); it != std::sregex_iterator(); ++it)
    ++defined[(*it)[1].str()];
  // These three are written besides the rows of Symbols, so they are removed before the count is
  // compared with the table. Erasing a name that is not there does nothing.
  for (const char* power : {"digpwr_common", "digvssvdd_common", "opamp_common"}) defined.erase(power);
  const std::string rows = Sql("SELECT count(*) FROM Symbols;");
  // The map's size counts distinct names, and the loop below rules out repeats; together they show
  // one definition per row. stoi stops at the newline after the number.
  EXPECT_EQ(static_cast<int>(defined.size()), std::stoi(rows));
  for (const auto& [name, count] : defined) EXPECT_EQ(count, 1) << name;
  // The closing grid command of the whole-library script is not part of this one.
  EXPECT_EQ(bytes.find("Grid mil;"), std::string::npos);
}

TEST_F(EagleExportTest, ThePartsExportWritesAScriptPerCategoryWithItsSymbolsDevicesAndLog) {
  AddPart("Resistor_imported", "AXIAL-0.4");
  // The description alone marks a part as coming from Eagle, and such a part is not exported back.
  Exec("UPDATE Parts SET Description = 'Imported from Eagle' WHERE [Device Name] = 'Resistor_imported';");
  // DIP8X is a known package without an Eagle counterpart, so LM741X is kept out of the script and
  // named in the log.
  Exec("INSERT INTO PackageNew (Name, nPins) VALUES ('DIP8X', 8);");
  AddPart("LM741X", "DIP8X");
  // The slash of "a/b" cannot stand in a file name and becomes an underscore; the colons of the
  // other two stay.
  const std::vector<std::string> categories{"Analog:Passive:Resistor", "Analog:Passive:Capacitor", "a/b"};
  const kettrin::EagleCategoryExport result = kettrin::ExportEagleScriptParts(dir, "out", "scr", categories);
  ASSERT_TRUE(result.opened);
  EXPECT_EQ(result.scripts, (std::vector<std::string>{dir + "/out_Analog:Passive:Resistor.scr",
                                                      dir + "/out_Analog:Passive:Capacitor.scr", dir + "/out_a_b.scr"}));
  const std::string resistors = ReadExportBytes(result.scripts[0]);
  EXPECT_EQ(resistors.rfind("# Library script\r\n", 0), 0u);
  EXPECT_NE(resistors.find("Edit Resistor.dev;\r\n"), std::string::npos);
  EXPECT_EQ(resistors.find("Resistor_imported"), std::string::npos);
  EXPECT_EQ(resistors.find("LM741X"), std::string::npos);
  std::map<std::string, int> defined;
  const std::regex edit(R"(Edit ([^\r\n]+)\.sym;)");
  for (auto it = std::sregex_iterator(resistors.begin(), resistors.end(), edit); it != std::sregex_iterator(); ++it)
    ++defined[(*it)[1].str()];
  const std::regex add(R"(Add ([^ ]+) '[A-Z][a-z]*' )");
  int gates = 0;
  for (auto it = std::sregex_iterator(resistors.begin(), resistors.end(), add); it != std::sregex_iterator();
       ++it, ++gates)
    EXPECT_EQ(defined[(*it)[1].str()], 1) << (*it)[1].str();
  EXPECT_GT(gates, 1);
  // The last symbol definition comes before the first device, so a gate cannot name a symbol that
  // is still undefined.
  EXPECT_LT(resistors.rfind(".sym;"), resistors.find(".dev;"));
  EXPECT_NE(ReadExportBytes(result.scripts[1]).find("Edit capacitor.dev;\r\n"), std::string::npos);
  // A category not found holds the header and the empty line alone.
  std::string headerOnly;
  // Builds the expected bytes from the header text by turning each newline into a carriage return
  // and newline, as the export writes them.
  for (const char c : kettrin::EagleScriptHeaderText() + "\n") headerOnly += c == '\n' ? std::string("\r\n") : std::string(1, c);
  EXPECT_EQ(ReadExportBytes(result.scripts[2]), headerOnly);

  const std::string log = ReadExportBytes(dir + "/errorLogParts_Analog:Passive:Resistor.txt");
  EXPECT_NE(log.find("Part LM741X\tPkg DIP8X\tNo Eagle Equivalent Package.\r\n\r\n"), std::string::npos);
  // The message carries a newline of its own, which stays bare; the two line ends after it are
  // written by the log.
  EXPECT_NE(log.find("package 0207/10 \t(qv package name AXIAL-0.4)\n\r\n\r\n"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(dir + "/errorLogParts_a_b.txt"));
}

TEST_F(EagleExportTest, RestoreWarningsOfAnExportGoToItsLogNotToABox) {
  AddPart("Pinless", "AXIAL-0.4");
  // The one pin added is on neither the model nor the symbol and has no pad, which is enough to
  // bring up the pin warning when the part is restored.
  Exec("INSERT INTO partPins (modelPinID, symbolPinID, packagePins, partID, name) VALUES (-1, -1, '', " +
       IdOf("Pinless") + ", '');");
  const kettrin::EagleExportResult result = kettrin::ExportEagleScript(dir + "/out.scr");
  ASSERT_FALSE(result.logPath.empty());
  EXPECT_NE(ReadExportBytes(result.logPath).find("There may be a problem with the pins of Pinless.\n\r\n"),
            std::string::npos);
  // The platform's test list records message boxes, so an empty list shows that the warning went
  // to the log alone.
  EXPECT_TRUE(platform::testing::Messages().messages.empty());
}

TEST_F(EagleExportTest, ThePartsWithoutPackagesExportWritesOnlyThePartsThatDoNotFitOnDummyPackages) {
  AddPartWithPins("NoPackage", "");
  // This and the next part differ in the group alone: a pin off the symbol is accepted in the
  // common group but not in group A. The first therefore fits and is left out, and the second is
  // written.
  AddPartWithPins("ComOffSymbol", "AXIAL-0.4", "symbolPinID = -1, [group] = 'Com'");
  AddPartWithPins("AOffSymbol", "AXIAL-0.4", "symbolPinID = -1, [group] = 'A'");
  AddPartWithPins("NoModelPin", "AXIAL-0.4", "modelPinID = -1");
  // A third pin on the symbol and pad '3' of a two-pad package: no unplaced pin accounts for it.
  AddPartWithPins("ThreePins", "AXIAL-0.4");
  Exec("INSERT INTO partPins (modelPinID, symbolPinID, packagePins, partID, name) SELECT modelPinID, "
       "(SELECT symbolPinID FROM partPins WHERE partID = " + IdOf("Resistor") + " AND packagePins = '2'), '3', partID, "
       "'third' FROM partPins WHERE partID = " + IdOf("ThreePins") + " AND packagePins = '1';");
  AddPart("Big60", "");
  // The recursion runs from 1 to 60 and gives as many pins, with pads 1 to 60, on neither model
  // nor symbol. That is more than the standard dummy packages offer.
  Exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 60) "
       "INSERT INTO partPins (modelPinID, symbolPinID, packagePins, partID, name) SELECT -1, -1, i, " + IdOf("Big60") +
       ", 'p' || i FROM n;");
  // NoPackage and NoPackage2 both lack a package; the imported description is what keeps the first
  // out.
  Exec("UPDATE Parts SET Description = 'Imported from Eagle' WHERE [Device Name] = 'NoPackage';");
  AddPartWithPins("NoPackage2", "");

  const kettrin::EagleCategoryExport result =
      kettrin::ExportEagleScriptPartsNoPackages(dir, "out", "scr", {"Analog:Passive:Resistor", "Nowhere"});
  ASSERT_TRUE(result.opened);
  ASSERT_EQ(result.scripts.size(), 2u);
  const std::string bytes = ReadExportBytes(result.scripts[0]);
  EXPECT_EQ(bytes.rfind("# Library script\r\n", 0), 0u);
  EXPECT_EQ(bytes.find("\r\r\n"), std::string::npos);
  // True marks the parts that do not fit and must be written. Resistor, ComOffSymbol and
  // NoModelPin fit their real package, so they belong to the other export.
  const std::map<std::string, bool> written{{"NoPackage", false},  {"NoPackage2", true}, {"ComOffSymbol", false},
                                            {"AOffSymbol", true},  {"NoModelPin", false}, {"ThreePins", true},
                                            {"Big60", true},       {"Resistor", false}};
  for (const auto& [name, expected] : written)
    EXPECT_EQ(bytes.find("Edit " + name + ".dev;\r\n") != std::string::npos, expected) << name;
  EXPECT_NE(bytes.find("Edit NoPackage2.dev;\r\nPrefix"), std::string::npos);
  const std::size_t big = bytes.find("Edit Big60.dev;");
  ASSERT_NE(big, std::string::npos);
  // The search starts at the device's own Edit command, so a dummy package named by an earlier
  // device is not taken for this one's.
  EXPECT_NE(bytes.find("Package 'dummy_60';", big), std::string::npos);
  EXPECT_NE(bytes.find("Package 'dummy_2';", bytes.find("Edit AOffSymbol.dev;")), std::string::npos);
  EXPECT_NE(bytes.find("Package 'dummy_3';", bytes.find("Edit ThreePins.dev;")), std::string::npos);
  EXPECT_NE(bytes.find("\r\nEdit dummy_60.pac;\r\n"), std::string::npos);
  // The extra packages stop at the largest pin count needed, 60 here.
  EXPECT_EQ(bytes.find("Edit dummy_61.pac;"), std::string::npos);
  // Packages, then symbols, then devices: a device refers to both, so both are defined before it.
  EXPECT_LT(bytes.find("Edit dummy_60.pac;"), bytes.rfind(".sym;"));
  EXPECT_LT(bytes.rfind(".sym;"), bytes.find(".dev;"));
  for (const auto& [name, count] : DefinedSymbols(bytes)) EXPECT_EQ(count, 1) << name;

  // The category not found: the header and the fifty dummy packages alone.
  const std::string empty = ReadExportBytes(result.scripts[1]);
  EXPECT_NE(empty.find("Edit dummy_49.pac;"), std::string::npos);
  EXPECT_EQ(empty.find("Edit dummy_50.pac;"), std::string::npos);
  EXPECT_EQ(empty.find(".dev;"), std::string::npos);
}

TEST_F(EagleExportTest, OneSymbolBlockForNamesEqualButForCaseInTheFittingExportTwoInTheOther) {
  // The index on the symbol name is dropped so that Opamp and OPAMP can stand side by side in the
  // table.
  Exec("DROP INDEX \"Symbols:symbol name\";"
       "UPDATE Symbols SET [symbol name] = 'Opamp' WHERE id = (SELECT SymbolID FROM Parts WHERE [Device Name] = 'Resistor');"
       "INSERT INTO Symbols ([symbol name], partID, IsIEEE, description, CategoryID) "
       "SELECT 'OPAMP', partID, IsIEEE, description, CategoryID FROM Symbols WHERE [symbol name] = 'Opamp';");
  AddPartWithPins("UpperCase", "AXIAL-0.4");
  // The binary collation makes the lookup respect case, so UpperCase gets the OPAMP row and not
  // the resistor's.
  Exec("UPDATE Parts SET SymbolID = (SELECT id FROM Symbols WHERE [symbol name] = 'OPAMP' COLLATE BINARY) "
       "WHERE [Device Name] = 'UpperCase';");
  const kettrin::EagleCategoryExport fitting =
      kettrin::ExportEagleScriptParts(dir, "fit", "scr", {"Analog:Passive:Resistor"});
  const std::string fit = ReadExportBytes(fitting.scripts.at(0));
  ASSERT_NE(fit.find("Edit UpperCase.dev;"), std::string::npos);
  std::map<std::string, int> defined = DefinedSymbols(fit);
  // Either spelling will do, as long as one block is written; a name not found counts as 0.
  EXPECT_EQ(defined["Opamp"] + defined["OPAMP"], 1);

  // Without a package both parts become candidates for the dummy-package export, which compares
  // the names with their case and writes two blocks.
  Exec("UPDATE Parts SET Package = '' WHERE [Device Name] IN ('UpperCase', 'Resistor');");
  const kettrin::EagleCategoryExport dummies =
      kettrin::ExportEagleScriptPartsNoPackages(dir, "dummy", "scr", {"Analog:Passive:Resistor"});
  defined = DefinedSymbols(ReadExportBytes(dummies.scripts.at(0)));
  EXPECT_EQ(defined["Opamp"], 1);
  EXPECT_EQ(defined["OPAMP"], 1);
}

TEST_F(EagleExportTest, ThePartChecksOfTheFittingExportAreLoggedWithTheirPinsAndCounts) {
  // The restore makes every group beginning "Com" the common group "COM": one of another name.
  AddPartWithPins("ComPin", "AXIAL-0.4", "symbolPinID = -1, [group] = 'B', name = 'shield'");
  // The resistor model's pins renamed: off the package, the two pass as substrate and bulk.
  Exec("UPDATE Pins SET name = CASE ord WHEN 0 THEN 'Substrate;1' ELSE 'bulk;2' END WHERE parentID = "
       "(SELECT modelID FROM Parts WHERE [Device Name] = 'Resistor');");
  AddPartWithPins("BulkPin", "AXIAL-0.4", "packagePins = ''");
  // AddPartWithPins changed the first pin alone; with this the second has no pad either, and both
  // rest on their model pins' names.
  Exec("UPDATE partPins SET packagePins = '' WHERE partID = " + IdOf("BulkPin") + " AND packagePins = '2';");
  // This pin is also cut off from the model, so no substrate or bulk name can excuse its missing
  // pad.
  AddPartWithPins("OffPackage", "AXIAL-0.4", "packagePins = '', modelPinID = -1");
  const kettrin::EagleCategoryExport result =
      kettrin::ExportEagleScriptParts(dir, "out", "scr", {"Analog:Passive:Resistor"});
  const std::string log = ReadExportBytes(dir + "/errorLogParts_Analog:Passive:Resistor.txt");
  EXPECT_NE(log.find("Part ComPin\tPart pin w/o symbol pin and group isn't COM\tshield (part pin name)\t B (type)."
                     "\r\n\r\n"),
            std::string::npos);
  EXPECT_NE(log.find("Part OffPackage\tPart pins with symbol pins but no package pin.\t1 of them.\r\n\r\n"),
            std::string::npos);
  // A missing pad is accepted without a message when the model pin is named as substrate or bulk,
  // whether or not the name begins with a capital.
  EXPECT_EQ(log.find("Part BulkPin"), std::string::npos);
  // The message does not keep the part out.
  const std::string script = ReadExportBytes(result.scripts.at(0));
  EXPECT_NE(script.find("Edit ComPin.dev;"), std::string::npos);
  EXPECT_NE(script.find("Edit BulkPin.dev;"), std::string::npos);
  EXPECT_EQ(script.find("Edit OffPackage.dev;"), std::string::npos);
}

TEST_F(EagleExportTest, TheDigitalPartsExportWritesTheDigitalPartsOfItsRangeAndLogsTheOthers) {
  Exec("UPDATE Parts SET [Device Name] = '74LS00' WHERE [Device Name] = 'LS 00/4 2-input Nand';"
       "UPDATE Parts SET [Device Name] = '4N3904_D' WHERE [Device Name] = '2N3904';"
       "UPDATE Parts SET [Device Name] = '7MI_D' WHERE [Device Name] = 'Mutual_Inductor';");
  // The number of parts with a lower id is the part's zero-based row in id order, the form in
  // which the range's first row is given.
  const auto rowOf = [this](const std::string& name) {
    return std::stoi(Sql("SELECT count(*) FROM Parts WHERE id < " + IdOf(name) + ";"));
  };
  const int first = rowOf("7MI_D");
  const int last = rowOf("74LS00");
  // Makes sure that the renamed transistor comes before the end of the range; otherwise its log
  // entry below could not be expected.
  ASSERT_LT(rowOf("4N3904_D"), last);
  int asked = 0;
  // The export gets its range by calling this. The counter shows that it asks once, and the count
  // includes both ends: rows 3 to 7 would give {3, 5}.
  const kettrin::EagleExportResult result = kettrin::ExportEagleScriptDigitalParts(dir + "/digital.scr", [&] {
    ++asked;
    return std::optional<kettrin::EaglePartRange>({first, last - first + 1});
  });
  ASSERT_TRUE(result.opened);
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(result.logPath, dir + "/errorLogParts.txt");
  const std::string bytes = ReadExportBytes(dir + "/digital.scr");
  EXPECT_EQ(bytes.rfind("# Library script\r\n", 0), 0u);
  EXPECT_NE(bytes.find("\r\nEdit 74LS00.dev;\r\n"), std::string::npos);
  EXPECT_NE(bytes.find("Package 'DIL14';"), std::string::npos);
  EXPECT_EQ(bytes.find("Edit 4N3904_D.dev;"), std::string::npos);
  // This export writes no dummy packages; its parts need real ones, and 7MI_D is refused for
  // having none.
  EXPECT_EQ(bytes.find("Edit dummy_0.pac;"), std::string::npos);

  const std::string log = ReadExportBytes(result.logPath);
  // The two digital messages differ in the case of their first letter, so they are matched as
  // separate texts.
  for (const char* entry : {"Part 7MI_D\tNo Package.\r\n\r\n", "Part 4N3904_D\tNot Digital- don't include.\r\n\r\n",
                            "Part 2N3906\tnot digital- don't include.\r\n\r\n"})
    EXPECT_NE(log.find(entry), std::string::npos) << entry;
  // Rows outside the range are not considered.
  EXPECT_EQ(log.find("Part Inductor_real\t"), std::string::npos);
  EXPECT_EQ(log.find("Part 74LS00\t"), std::string::npos);
  EXPECT_EQ(log.find("Part " + Sql("SELECT [Device Name] FROM Parts ORDER BY id LIMIT 1 OFFSET " +
                                   std::to_string(last + 1) + ";") + "\t"),
            std::string::npos);
}

// An empty answer to the range question ends the export after the script is opened: the file
// exists but lacks even the header, and there is no log.
TEST_F(EagleExportTest, TheDigitalPartsExportAskedNoRangeLeavesItsScriptEmpty) {
  const kettrin::EagleExportResult result =
      kettrin::ExportEagleScriptDigitalParts(dir + "/digital.scr", [] { return std::optional<kettrin::EaglePartRange>(); });
  EXPECT_TRUE(result.opened);
  EXPECT_TRUE(result.logPath.empty());
  EXPECT_EQ(std::filesystem::file_size(dir + "/digital.scr"), 0u);
}

// The script's commands as the PCB program reads them: comment lines dropped, a ";" outside
// apostrophes ending each.
std::vector<std::string> ScriptCommands(const std::string& script) {
  std::string body;
  std::size_t at = 0;
  while (at < script.size()) {
    // The line is taken with its newline, and a last line without one runs to the end of the
    // script, so the loop moves on and ends in either case.
    std::size_t end = script.find('\n', at);
    end = end == std::string::npos ? script.size() : end + 1;
    if (script[at] != '#') body += script.substr(at, end - at);
    at = end;
  }
  std::vector<std::string> commands;
  std::string command;
  bool quoted = false;
  for (const char c : body) {
    // A doubled apostrophe inside a name switches the state twice and leaves it quoted, so
    // 'O''Hm.sym' is read as one text.
    if (c == '\'') quoted = !quoted;
    // For example, Edit 'X;Grid_inch.dev'; is one command, as its first semicolon is quoted. Text
    // after the last semicolon is not returned.
    if (c == ';' && !quoted) {
      const std::size_t first = command.find_first_not_of(" \r\n");
      commands.push_back(first == std::string::npos ? std::string() : command.substr(first));
      command.clear();
    } else {
      command += c;
    }
  }
  return commands;
}

TEST_F(EagleExportTest, NamesInTheScriptNeverEndACommand) {
  // If the semicolon of this name or of the description ended a command, the rest would be read as
  // a command of its own that sets the grid to inches.
  AddPartWithPins("X;Grid inch", "AXIAL-0.4");
  Exec("UPDATE Parts SET Description = 'it''s; Grid inch' WHERE [Device Name] = 'X;Grid inch';"
       "UPDATE Symbols SET [symbol name] = 'O''Hm' WHERE id = (SELECT SymbolID FROM Parts WHERE [Device Name] = 'Resistor');");
  const kettrin::EagleCategoryExport result = kettrin::ExportEagleScriptParts(dir, "out", "scr", {"Analog:Passive:Resistor"});
  const std::vector<std::string> commands = ScriptCommands(ReadExportBytes(result.scripts.at(0)));
  int edits = 0;
  for (const std::string& command : commands) {
    // The script's own grid command in this export is Grid mm, so another one beginning with Grid
    // must have come out of a name.
    EXPECT_TRUE(command.rfind("Grid", 0) != 0 || command == "Grid mm") << command;
    if (command.find("X;Grid") != std::string::npos) {
      // In the Edit command the space of the name becomes an underscore, while the semicolon stays
      // and is covered by the apostrophes.
      EXPECT_TRUE(command == "Edit 'X;Grid_inch.dev'" || command.rfind("Description 'it''s; Grid inch.  Category", 0) == 0)
          << command;
      edits += command.rfind("Edit ", 0) == 0;
    }
  }
  EXPECT_EQ(edits, 1);
  EXPECT_EQ(std::count(commands.begin(), commands.end(), "Edit 'O''Hm.sym'"), 1);
  EXPECT_NE(std::find_if(commands.begin(), commands.end(),
                         [](const std::string& c) { return c.rfind("Add 'O''Hm' 'A' Next 0", 0) == 0; }),
            commands.end());
}

TEST(EagleDigitalNameTest, OnlyANameEndingInItsFirstUnderscoreDAndBeginningWith7Or4) {
  // 74_D_D fails because its first _D is not at the end, _D and LM741_D because of their first
  // character, and 7 for want of the ending. 4_D is the shortest form accepted.
  const std::map<std::string, bool> cases{{"74LS00_D", true}, {"4011_D", true},    {"74LS00_DX", false},
                                          {"4000B", false},   {"_D", false},       {"LM741_D", false},
                                          {"74_D_D", false},  {"7", false},        {"4_D", true}};
  for (const auto& [name, digital] : cases) EXPECT_EQ(kettrin::IsDigitalPartName(name), digital) << name;
}

}  // namespace
