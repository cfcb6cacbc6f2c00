// The automatic CADSTAR mapping on a copy of the build's starter database: the pin map rows of
// a pair read back with the sqlite3 tool, the package questions answered by script, the title
// search and its report lines, and the indicators of two-pin parts.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "PartDefinitionFixture.h"
#include "kettrin/CadstarAutoMap.h"
#include "kettrin/CadstarPart.h"
#include "kettrin/KettrinContext.h"
#include "kettrin/PartDefinition.h"
#include "platform/TestSupport.h"
#include "skemora/CPackage.h"
#include "skemora/CPartTemplate.h"

namespace {

namespace fs = std::filesystem;
using kettrin::CCadstarPart;
using platform::Answer;
using platform::testing::Messages;

// Joins the continuation lines as part of construction, so the tests work on complete lines. The
// caller owns the part and must keep it alive while its raw pointer is in a list given to the
// title mapping.
std::unique_ptr<CCadstarPart> AutoMapPart(const std::vector<std::string>& raw) {
  auto part = std::make_unique<CCadstarPart>();
  part->m_rawLines = raw;
  part->JoinContinuationLines();
  return part;
}

// rfind with position 0 can match only at the start, so this is a case-sensitive prefix test:
// "*SPI " does not count "*spi ".
int AutoMapCountLines(const CCadstarPart& part, const std::string& prefix) {
  int n = 0;
  for (const std::string& line : part.m_rawLines) n += line.rfind(prefix, 0) == 0 ? 1 : 0;
  return n;
}

// The common CADSTAR part: title R1K, footprint 0805 on the second line, symbol RES after "$S".
// The expected rows and messages repeat the first two.
const std::vector<std::string> kR1K{".R1K ;chip resistor", "0805", "*MXP 2", "*STM R", "*VALUE 1k", "$S", "RES",
                                    "1 2"};

// Gives each test its own fresh copy of the starter database with five known devices, so rows and
// aliases written by one test can't reach another.
class CadstarAutoMapDb : public partdeftest::PartDbTest {
 protected:
  void SetUp() override {
    // Must run first, because dir and pdb, used below, come from the base fixture.
    PartDbTest::SetUp();
    const std::string copy = dir + "/Parts_starter.mdb";
    fs::copy_file(ZX_STARTER_DATABASE, copy, fs::copy_options::overwrite_existing);
    kettrin::KettrinContext& app = kettrin::KettrinContext::Get();
    // The sets and the context let go of the old database before SetDatabase switches to the copy,
    // and are attached to the new one afterwards.
    app.Sets().AttachDatabase(nullptr);
    app.SetCurrentDatabase(nullptr);
    ASSERT_TRUE(pdb->SetDatabase(copy));
    app.SetCurrentDatabase(pdb->GetDatabase());
    app.Sets().AttachDatabase(pdb->GetDatabase());
    path = copy;
    app.showNotes = false;
    // The context outlives a single test, and one test below puts an entry in this map.
    app.cadstarAliasMap.clear();
    // Parts on the starter resistor's symbol and model (renamed rmod), pins on pads 1 and 2.
    std::string sql =
        "UPDATE SimModels SET Name = 'rmod' WHERE id = 2;"
        "INSERT INTO PackageNew (id, Name, nPins) VALUES (9200, 'SO8', 8);"
        "INSERT INTO Parts (id, [Device Name], [Sch Name], modelID, SymbolID, Package) VALUES "
        "(9100, 'RCHIP', 'R', 2, 1, 'SO8'), (9101, 'RBARE', 'R', 2, 1, ''), (9102, '7400', 'R', 2, 1, 'SO8'), "
        "(9103, '74HC999A', 'R', 2, 1, 'DIP-14'), (9104, '74HC999B', 'R', 2, 1, 'DIP-8');";
    // Each of the five devices gets the same two pins: model pin 3 on pad 1 and model pin 4 on pad
    // 2. The expected rows show these as R+ and R-.
    for (int id = 9100; id <= 9104; ++id)
      sql += "INSERT INTO partPins (modelPinID, symbolPinID, packagePins, partID) VALUES (3, 1, '1', " +
             std::to_string(id) + "), (4, 2, '2', " + std::to_string(id) + ");";
    Exec(sql);
    // Messages raised during the set-up would otherwise upset the counts the tests check.
    Messages().Clear();
  }

  // Loads a new template from the database on each call, so a repeated call shows what was stored
  // rather than what an earlier object holds. EXPECT is used because ASSERT can't return from a
  // function with a result.
  std::unique_ptr<skemora::CPartTemplate> Restore(const std::string& name) {
    auto part = std::make_unique<skemora::CPartTemplate>();
    EXPECT_TRUE(kettrin::RestoreByName(*part, PartsSet(), name, true)) << name;
    return part;
  }
  // Rows come in id order, one per line with commas between fields; a NULL prints as nothing.
  // Partner name and package are included so that rows of other origins can be told apart.
  std::string Rows(const std::string& cadstarName) {
    return Sql("SELECT [eagle part name], [qv part name], [eagle pin name], [qv pin name], partner_name, "
               "partner_package FROM [Eagle Pin Map] WHERE [eagle part name] = '" +
               cadstarName + "' ORDER BY id;");
  }
  std::string CadstarAliases() {
    return Sql("SELECT p.Name, a.Alias FROM PackageAlias a JOIN PackageNew p ON p.id = a.packageID "
               "WHERE a.PCB_Language = 'cadstar' ORDER BY a.ID;");
  }
};

// --- Pin map rows

struct PinRowCase {
  // Shown on failure to identify the case.
  const char* what;
  // Indexed by pin number from 1, as are pinNames and pinUsed, so entry 0 is only a filler.
  std::vector<std::string> modelPinMap;
  std::vector<std::string> pinNames;
  std::vector<std::uint16_t> pinUsed;
  bool pinsAssigned;
  std::string rows;
};

// The cases share one database and one pair. Each write replaces the rows of the case before it,
// so Rows returns just the current result.
TEST_F(CadstarAutoMapDb, PinMapRowsOfTheThreeCases) {
  // In the first case pin 1 has no name and is written as "1", pin 2 as "B", and pin 3 has no
  // model pin and gets no row. In the first B case, "2" is found as pad text and gives R-; "Q" is
  // no pad, so its number 2 gives R-; "Z" as pin 3 finds neither, and its row has both pin names
  // empty.
  const PinRowCase cases[] = {
      {"A: model pins at 1 and 2, a used pin 3 without model pin",
       {"", "R+", "R-", ""},
       {"", "", "B"},
       {0, 1, 1, 1},
       false,
       "R1K,RCHIP,1,R+,cadstar,0805\nR1K,RCHIP,B,R-,cadstar,0805\n"},
      {"A: an unused pin with a model pin writes nothing",
       {"", "R+", "R-"},
       {},
       {0, 1},
       false,
       "R1K,RCHIP,1,R+,cadstar,0805\n"},
      {"B: by package pin text, else by number, else empty",
       {"", "R+"},
       {"", "2", "Q", "Z"},
       {0, 1, 1, 1},
       true,
       "R1K,RCHIP,2,R-,cadstar,0805\nR1K,RCHIP,Q,R-,cadstar,0805\nR1K,RCHIP,,,cadstar,0805\n"},
      {"B: a used pin without name is looked up by its number",
       {},
       {"", "", "X"},
       {0, 1, 0},
       false,
       "R1K,RCHIP,1,R+,cadstar,0805\n"},
      {"C: neither table", {}, {}, {}, false, "R1K,RCHIP,,,cadstar,0805\n"},
      {"C: pins assigned and no names", {"", "R+"}, {}, {0, 1}, true, "R1K,RCHIP,,,cadstar,0805\n"},
  };
  auto rchip = Restore("RCHIP");
  for (const PinRowCase& c : cases) {
    auto part = AutoMapPart(kR1K);
    part->m_modelPinMap = c.modelPinMap;
    part->m_pinNames = c.pinNames;
    part->m_pinUsed = c.pinUsed;
    part->m_bPinsAssigned = c.pinsAssigned;
    kettrin::WriteCadstarPinMapRows(*rchip, *part);
    EXPECT_EQ(Rows("R1K"), c.rows) << c.what;
  }
}

TEST_F(CadstarAutoMapDb, PinMapRowsReplaceOnlyThePairsCadstarRows) {
  // Four rows of which only the last is both of this pair and from cadstar. The others differ in
  // partner, in having none, or in the device, and must survive.
  Exec("INSERT INTO [Eagle Pin Map] ([eagle part name], [eagle pin name], [qv part name], [qv pin name], "
       "partner_name) VALUES ('R1K', '1', 'RCHIP', 'R+', 'eagle'), ('R1K', '9', 'RCHIP', 'R+', NULL), "
       "('R1K', '1', 'Resistor', 'R+', 'cadstar'), ('R1K', '7', 'RCHIP', 'R+', 'cadstar');");
  auto rchip = Restore("RCHIP");
  auto part = AutoMapPart(kR1K);
  part->m_modelPinMap = {"", "R+", "R-"};
  part->m_pinUsed = {0, 1, 1};
  kettrin::WriteCadstarPinMapRows(*rchip, *part);
  // Pin 2 is still marked as used but now has no model pin, so the second write leaves a single
  // row in place of the two from the first.
  part->m_modelPinMap = {"", "R-"};
  kettrin::WriteCadstarPinMapRows(*rchip, *part);
  // The seeded rows have no package, hence the empty last field; the rows that were kept come
  // first because their ids are lower.
  EXPECT_EQ(Rows("R1K"),
            "R1K,RCHIP,1,R+,eagle,\nR1K,RCHIP,9,R+,,\nR1K,Resistor,1,R+,cadstar,\nR1K,RCHIP,1,R-,cadstar,0805\n");
}

// --- Package alias and matching

TEST_F(CadstarAutoMapDb, PackageAliasIsAddedOnce) {
  auto rchip = Restore("RCHIP");
  auto part = AutoMapPart(kR1K);
  // The second call meets the alias left by the first and must not add another.
  kettrin::AddCadstarPackageAlias(*rchip, *part);
  kettrin::AddCadstarPackageAlias(*rchip, *part);
  // Counted on the loaded package, so this checks the aliases held in memory, not the table.
  const auto* package = dynamic_cast<skemora::CPackage*>(rchip->GetPackage());
  ASSERT_NE(package, nullptr);
  int cadstar = 0;
  for (const auto& alias : package->Aliases())
    if (alias->m_pcbLanguage == "cadstar") {
      ++cadstar;
      EXPECT_EQ(alias->m_alias, "0805");
    }
  EXPECT_EQ(cadstar, 1);
}

// A Yes stores the alias, marks the pins as assigned and writes the pin map in one call.
TEST_F(CadstarAutoMapDb, NamedPackagesMappedOnYes) {
  auto rchip = Restore("RCHIP");
  auto part = AutoMapPart(kR1K);
  Messages().Script({Answer::Yes});
  const kettrin::CadstarPackageMatch match = kettrin::MatchCadstarPackages(*part, *rchip);
  // The whole text is compared, including the tabs, so a change in wording fails here before the
  // results are looked at.
  ASSERT_EQ(Messages().Texts(), (std::vector<std::string>{
                                    "Zantrax Part RCHIP \thas zx package:SO8\nCadstar Part R1K \thas C* package "
                                    "0805\nDo you want to map these packages?"}));
  EXPECT_TRUE(match.corresponds);
  EXPECT_TRUE(match.packagesMapped);
  EXPECT_FALSE(match.needsPinMap);
  EXPECT_TRUE(part->m_bPinsAssigned);
  EXPECT_EQ(CadstarAliases(), "SO8,0805\n");
  // No pin names: one row of case C.
  EXPECT_EQ(Rows("R1K"), "R1K,RCHIP,,,cadstar,0805\n");
  EXPECT_EQ(kettrin::CadstarGoodLine(*part, *rchip), "RCHIP\t0805\tSO8\tGood mapping\r\n");

  // Now the alias is stored: a second match corresponds without a question.
  Messages().Clear();
  // Restored anew, so the alias that avoids the question has to come from the database.
  auto again = Restore("RCHIP");
  const kettrin::CadstarPackageMatch second = kettrin::MatchCadstarPackages(*part, *again);
  EXPECT_TRUE(Messages().messages.empty());
  EXPECT_TRUE(second.corresponds);
  // The flag tells of a mapping made in this very call; with a stored alias it stays false
  // although the packages correspond.
  EXPECT_FALSE(second.packagesMapped);
  EXPECT_EQ(CadstarAliases(), "SO8,0805\n");
}

// A No must leave no trace: no alias, no pin rows and no assigned pins, only the line for the list
// of parts needing work.
TEST_F(CadstarAutoMapDb, NamedPackagesLeftOnNo) {
  auto rchip = Restore("RCHIP");
  auto part = AutoMapPart(kR1K);
  Messages().Script({Answer::No});
  const kettrin::CadstarPackageMatch match = kettrin::MatchCadstarPackages(*part, *rchip);
  EXPECT_EQ(Messages().messages.size(), 1u);
  EXPECT_FALSE(match.corresponds);
  EXPECT_FALSE(match.packagesMapped);
  EXPECT_FALSE(part->m_bPinsAssigned);
  EXPECT_EQ(CadstarAliases(), "");
  EXPECT_EQ(Rows("R1K"), "");
  EXPECT_EQ(kettrin::CadstarNeedingLine(*part, *rchip, match.needsPinMap),
            "RCHIP\t0805\tSO8\tPACKAGES DON'T CORRESPOND\r\n");
}

TEST_F(CadstarAutoMapDb, PackageWithoutNameTakesTheAliasedPackageOnYes) {
  // The alias leads from footprint 0805 to SO8, which is what the message offers for the device
  // without a package.
  Exec("INSERT INTO PackageAlias (packageID, Alias, PCB_Language) VALUES (9200, '0805', 'cadstar');");
  auto rbare = Restore("RBARE");
  auto part = AutoMapPart(kR1K);
  Messages().Script({Answer::Yes});
  const kettrin::CadstarPackageMatch match = kettrin::MatchCadstarPackages(*part, *rbare);
  ASSERT_EQ(Messages().Texts(),
            (std::vector<std::string>{"Zantrax Part RBARE \thas zx package:NULL\nCadstar Part R1K \thas C* package "
                                      "0805\nEquivalent Zantrax package is: SO8\nDo you want to assign this package "
                                      "to the Zantrax part?"}));
  // Taking over the package doesn't make the parts correspond yet. The pins are still unmapped, so
  // no rows are written and needsPinMap selects the other form of the line, without the footprint.
  EXPECT_FALSE(match.corresponds);
  EXPECT_TRUE(match.needsPinMap);
  EXPECT_EQ(Sql("SELECT Package FROM Parts WHERE id = 9101;"), "SO8\n");
  EXPECT_EQ(Rows("R1K"), "");
  EXPECT_EQ(kettrin::CadstarNeedingLine(*part, *rbare, match.needsPinMap), "RBARE\tSO8\tNEEDS PIN MAPPING\r\n");
}

TEST_F(CadstarAutoMapDb, PackageWithoutNameAndNoAliasOnlyTells) {
  auto rbare = Restore("RBARE");
  auto part = AutoMapPart(kR1K);
  // The message offers nothing to accept, so even a scripted Yes assigns no package.
  Messages().Script({Answer::Yes});
  const kettrin::CadstarPackageMatch match = kettrin::MatchCadstarPackages(*part, *rbare);
  ASSERT_EQ(Messages().Texts(),
            (std::vector<std::string>{
                "Zantrax Part RBARE \thas zx package:NULL\nCadstar Part R1K \thas C* package 0805\nNo Equivalent "
                "Zantrax package\nYou must create this package in Zantrax and assign it to the Zantrax part, but "
                "after we are done.  See the list of 'bad' parts."}));
  EXPECT_FALSE(match.corresponds);
  EXPECT_FALSE(match.needsPinMap);
  EXPECT_EQ(rbare->GetPackage(), nullptr);
  // A single newline is one row whose Package is empty: the device exists and is unchanged.
  EXPECT_EQ(Sql("SELECT Package FROM Parts WHERE id = 9101;"), "\n");
  // The suite package of the line: the run's alias map, else the part's footprint line.
  EXPECT_EQ(kettrin::CadstarNeedingLine(*part, *rbare, false), "RBARE\t0805\t\tNO PACKAGE\r\n");
  // Keyed by the footprint; the entry fills the third column, which was empty in the line before.
  kettrin::KettrinContext::Get().cadstarAliasMap["0805"] = "CHIP0805";
  EXPECT_EQ(kettrin::CadstarNeedingLine(*part, *rbare, false), "RBARE\t0805\tCHIP0805\tNO PACKAGE\r\n");
}

TEST_F(CadstarAutoMapDb, MatchingRewritesTheSimulationLinesOnce) {
  Exec("INSERT INTO PackageAlias (packageID, Alias, PCB_Language) VALUES (9200, '0805', 'cadstar');");
  // The "*PNM" line supplies the pin names that R1K lacks, which moves the result from case C to
  // case B.
  auto part = AutoMapPart({".R1K ;chip resistor", "0805", "*PNM 1=A 2=B", "*MXP 2", "*STM R", "*VALUE 1k", "$S",
                           "RES", "1 2"});
  // Both runs use the same part object, so lines added by the first are present in the second. The
  // counts of 1 below show that they don't pile up.
  for (int run = 0; run < 2; ++run) {
    auto rchip = Restore("RCHIP");
    const kettrin::CadstarPackageMatch match = kettrin::MatchCadstarPackages(*part, *rchip);
    EXPECT_TRUE(match.corresponds);
  }
  // The streamed text is evaluated only on failure, when there is at least one message, so front()
  // is never called on an empty list.
  EXPECT_TRUE(Messages().messages.empty()) << Messages().Texts().front();
  // Pin names read: the pins are no longer taken as assigned, so the rows come from case B.
  EXPECT_FALSE(part->m_bPinsAssigned);
  // The names come back in lower case and start at index 1.
  EXPECT_EQ(part->m_pinNames, (std::vector<std::string>{"", "a", "b"}));
  EXPECT_EQ(Rows("R1K"), "R1K,RCHIP,a,R+,cadstar,0805\nR1K,RCHIP,b,R-,cadstar,0805\n");
  EXPECT_EQ(AutoMapCountLines(*part, "*SPI "), 1);
  EXPECT_EQ(AutoMapCountLines(*part, "$Template "), 1);
  EXPECT_EQ(AutoMapCountLines(*part, "@model "), 1);
  int index = -1;
  // The line combines the title, the model as renamed in the set-up and the "*VALUE" text. It is
  // returned in lower case, while the raw line counted above begins with "*SPI".
  EXPECT_EQ(part->GetSpiLine(index), "*spi  (r1k) rmod 1k");
  EXPECT_EQ(std::count(part->m_rawLines.begin(), part->m_rawLines.end(), std::string("@model (\"rmod\")")), 1);
}

// --- Map Parts by Title

TEST_F(CadstarAutoMapDb, TitlesFoundDirectlyAfterDroppingPrefixes) {
  // The alias is in lower case and the footprint in upper case, so the match has to ignore case.
  // Equal package names alone are not enough, as the literal-title test shows by still getting a
  // question for SO8 and SO8.
  Exec("INSERT INTO PackageAlias (packageID, Alias, PCB_Language) VALUES (9200, 'so8', 'cadstar');");
  auto sn = AutoMapPart({".SN7400 ;quad nand", "SO8", "*MXP 2", "$S", "NAND", "1 2"});
  auto rbare = AutoMapPart({".RBARE", "AXIAL", "*MXP 2", "$S", "X", "1 2"});
  auto absent = AutoMapPart({".74ZZ1", "SO8", "*MXP 2", "$S", "X", "1 2"});
  auto unknown = AutoMapPart({".NOSUCH", "SO8", "*MXP 2", "$S", "X", "1 2"});
  // SN7400 is found as 7400 once SN is dropped. 74ZZ1 and NOSUCH match no device and appear in
  // none of the report's texts.
  const kettrin::CadstarTitleReport report =
      kettrin::MapCadstarPartsByTitle({sn.get(), rbare.get(), absent.get(), unknown.get()}, false);
  EXPECT_EQ(report.good, "7400\tSO8\tSO8\tGood mapping\r\n");
  // RBARE has no package and no alias names its CADSTAR package: the question, then the line.
  EXPECT_EQ(Messages().messages.size(), 1u);
  EXPECT_EQ(report.needing, "RBARE\tAXIAL\t\tNO PACKAGE\r\n");
  EXPECT_EQ(report.packages, "");
  // The rows keep the full CADSTAR title although the device was found under the shortened one.
  EXPECT_EQ(Rows("SN7400"), "SN7400,7400,,,cadstar,SO8\n");
}

TEST_F(CadstarAutoMapDb, ATitlePartGivenTheAliasedPackageIsReportedAsNeedingPinMapping) {
  Exec("INSERT INTO PackageAlias (packageID, Alias, PCB_Language) VALUES (9200, '0805', 'cadstar');");
  auto part = AutoMapPart({".RBARE ;chip resistor", "0805", "*MXP 2", "$S", "RES", "1 2"});
  Messages().Script({Answer::Yes});
  const kettrin::CadstarTitleReport report = kettrin::MapCadstarPartsByTitle({part.get()}, false);
  ASSERT_EQ(Messages().messages.size(), 1u);
  EXPECT_NE(Messages().messages[0].text.find("Equivalent Zantrax package is: SO8\n"), std::string::npos);
  EXPECT_EQ(report.good, "");
  // Stays empty even though a package was assigned: that device goes to the needing list instead.
  EXPECT_EQ(report.packages, "");
  EXPECT_EQ(report.needing, "RBARE\tSO8\tNEEDS PIN MAPPING\r\n");
  EXPECT_EQ(Sql("SELECT Package FROM Parts WHERE id = 9101;"), "SO8\n");
}

TEST_F(CadstarAutoMapDb, SeventyFourSeriesPrefixSearchAddsTheLastCandidatesLine) {
  // No device is named 74HC999, but two begin with it, 74HC999A and 74HC999B, and they are offered
  // in that order.
  auto part = AutoMapPart({".SN74HC999 ;gate", "SO16", "*MXP 2", "$S", "G", "1 2"});
  Messages().Script({Answer::No, Answer::No});
  const kettrin::CadstarTitleReport report = kettrin::MapCadstarPartsByTitle({part.get()}, false);
  ASSERT_EQ(Messages().messages.size(), 2u);
  EXPECT_NE(Messages().messages[0].text.find("Zantrax Part 74HC999A \thas zx package:DIP-14"), std::string::npos);
  EXPECT_NE(Messages().messages[1].text.find("Zantrax Part 74HC999B \thas zx package:DIP-8"), std::string::npos);
  EXPECT_EQ(report.good, "");
  // Both candidates were refused, yet only the second one's line is reported.
  EXPECT_EQ(report.needing, "74HC999B\tSO16\tDIP-8\tPACKAGES DON'T CORRESPOND\r\n");

  // Yes for the first candidate: it is the good one and the search stops there.
  Messages().Clear();
  Messages().Script({Answer::Yes});
  const kettrin::CadstarTitleReport mapped = kettrin::MapCadstarPartsByTitle({part.get()}, false);
  EXPECT_EQ(Messages().messages.size(), 1u);
  EXPECT_EQ(mapped.good, "74HC999A\tSO16\tDIP-14\tGood mapping\r\n");
  // A mapping confirmed during this run is listed both as good and under packages. One that rests
  // on a stored alias, as for SN7400 above, is listed only as good.
  EXPECT_EQ(mapped.packages, mapped.good);
  EXPECT_EQ(mapped.needing, "");
  EXPECT_EQ(CadstarAliases(), "DIP-14,SO16\n");
}

TEST_F(CadstarAutoMapDb, PrefixSearchTakesTheTitleLiterally) {
  // In SQL LIKE an underscore stands for any one character, so an unescaped "74X_" would also find
  // 74XA1.
  Exec("INSERT INTO Parts (id, [Device Name], [Sch Name], modelID, SymbolID, Package) VALUES "
       "(9105, '74X_1', 'R', 2, 1, 'SO8'), (9106, '74XA1', 'R', 2, 1, 'SO8');");
  auto part = AutoMapPart({".74X_", "SO8", "*MXP 2", "$S", "G", "1 2"});
  // Two answers are ready but only one question may be asked; a second would mean that 74XA1 was
  // found as well.
  Messages().Script({Answer::No, Answer::No});
  const kettrin::CadstarTitleReport report = kettrin::MapCadstarPartsByTitle({part.get()}, false);
  ASSERT_EQ(Messages().messages.size(), 1u);
  EXPECT_NE(Messages().messages[0].text.find("Zantrax Part 74X_1 "), std::string::npos);
  EXPECT_EQ(report.needing, "74X_1\tSO8\tSO8\tPACKAGES DON'T CORRESPOND\r\n");
}

TEST_F(CadstarAutoMapDb, ValueAttributeAsTitle) {
  // Aliases for both footprints, so neither part raises a question.
  Exec("INSERT INTO PackageAlias (packageID, Alias, PCB_Language) VALUES (9200, '0805', 'cadstar'), "
       "(9200, 'so8', 'cadstar');");
  auto part = AutoMapPart({".R99", "0805", "*MXP 2", "*VALUE rchip", "$S", "X", "1 2"});
  // A value made of a dot, SN and the device number.
  auto gate = AutoMapPart({".G1", "SO8", "*MXP 2", "*VALUE .SN7400", "$S", "X", "1 2"});
  // With false, only the titles R99 and G1 are searched, and neither is a device.
  EXPECT_EQ(kettrin::MapCadstarPartsByTitle({part.get(), gate.get()}, false).good, "");
  // With true, the value serves as title: "rchip" finds RCHIP regardless of case, and ".SN7400"
  // loses its dot and SN to give 7400.
  EXPECT_EQ(kettrin::MapCadstarPartsByTitle({part.get(), gate.get()}, true).good,
            "RCHIP\t0805\tSO8\tGood mapping\r\n7400\tSO8\tSO8\tGood mapping\r\n");
  EXPECT_TRUE(Messages().messages.empty());
}

// --- Indicators

struct IndicatorCase {
  // Raw lines for AutoMapPart, with the title first and the symbol name after "$S".
  std::vector<std::string> lines;
  kettrin::CadstarTwoPinKind kind;
  int count;
};

// Needs no database, since the count is taken from the part's own lines.
TEST(CadstarTwoPinIndicators, EachTextCountsOnce) {
  using Kind = kettrin::CadstarTwoPinKind;
  // Near misses count nothing: "CA" is too short and "*STM CC" is not exactly C. The part with 4
  // has "cap" twice on its first line, which adds one; "*STM C", "*ELEC_TYPE cap" and the symbol
  // CAPACITOR add one each. The resistor scores 3 by description, "*STM R" and symbol, but 0 when
  // asked as a capacitor.
  const IndicatorCase cases[] = {
      {{".C1", "0603", "*MXP 2", "$S", "CAP", "1 2"}, Kind::Capacitor, 1},
      {{".C1", "0603", "*MXP 2", "$S", "CA", "1 2"}, Kind::Capacitor, 0},
      {{".C1 ;ceramic Cap", "0603", "*MXP 2", "$S", "X", "1 2"}, Kind::Capacitor, 1},
      {{".C7", "0603", "*STM C", "$S", "X", "1 2"}, Kind::Capacitor, 1},
      {{".C7", "0603", "*STM CC", "$S", "X", "1 2"}, Kind::Capacitor, 0},
      {{".C7", "0603", "*ELEC_TYPE Capacitive", "$S", "X", "1 2"}, Kind::Capacitor, 1},
      {{".CAP_0603 ;ceramic cap", "0603", "*STM C", "*ELEC_TYPE cap", "$S", "CAPACITOR", "1 2"}, Kind::Capacitor,
       4},
      {{".R1 ;resistor", "0805", "*STM R", "$S", "RES", "1 2"}, Kind::Resistor, 3},
      {{".R1 ;resistor", "0805", "*STM R", "$S", "RES", "1 2"}, Kind::Capacitor, 0},
  };
  for (const IndicatorCase& c : cases) {
    auto part = AutoMapPart(c.lines);
    EXPECT_EQ(kettrin::CountTwoPinIndicators(*part, c.kind, {}), c.count) << c.lines[0] << " " << c.lines[2];
  }
  // A confirmed symbol counts two on its own.
  auto part = AutoMapPart({".C9", "0603", "*MXP 2", "$S", "XY", "1 2"});
  // XY says nothing by itself, so the whole count of 2 comes from its place in the list of
  // confirmed symbols.
  EXPECT_EQ(kettrin::CountTwoPinIndicators(*part, Kind::Capacitor, {"XY"}), 2);
  EXPECT_EQ(kettrin::TwoPinQuestion(*part, Kind::Capacitor), "Part C9.  1 Indicator.  Is it a capacitor?");
  EXPECT_EQ(kettrin::TwoPinQuestion(*part, Kind::Resistor), "Part C9.  1 Indicator.  Is it a resistor?");
}

}  // namespace
