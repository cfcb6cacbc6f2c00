// The package and part pin checks and the common power section repair, run from the Special
// menu of the library editor started on a copy of the build's starter database with the tests'
// own packages, aliases, parts and part pins; the report files read from the temporary folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <tuple>
#include <vector>

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include "KettrinAppFixture.h"
#include "kettrin/DatabasePatch.h"
#include "kettrin/MainFrame.h"
#include "kettrin/MaintenanceCommands.h"
#include "platform/TestSupport.h"
#include "skemora/CPartTemplate.h"

namespace kettrin_test {
namespace {

using platform::testing::Messages;

TEST(EagleAliasKey, TrimsLowersAndCutsTheLibraryAtLbr) {
  struct Case {
    const char* alias;
    const char* library;
    const char* key;
  };
  // The first two rows reach the same key from different spellings, which is what lets aliases be
  // matched. "a.lbr.old" is cut at the first ".lbr" and leaves "a", but a library that begins with
  // ".lbr" is kept whole. An empty library still leaves the "//" separator.
  const Case cases[] = {{" DIP14 ", " Ref.LBR ", "dip14//ref"},
                        {"dip14", "ref", "dip14//ref"},
                        {"SO8", "a.lbr.old", "so8//a"},
                        {"SO8", ".lbr", "so8//.lbr"},
                        {"SO8", "", "so8//"}};
  for (const Case& c : cases) EXPECT_EQ(kettrin::EagleAliasKey(c.alias, c.library), c.key) << c.alias << "|" << c.library;
}

// Three results are possible. A power pin gives its common name, with a suffix such as "@2" kept;
// "Com.nc" gives an empty string, meaning recognised but without a name; an unrelated pin gives
// nullopt. Callers must tell the last two apart.
TEST(CommonSymbolPinName, NamesThePowerPinsOnly) {
  EXPECT_EQ(kettrin::CommonSymbolPinName("VCC"), "Vcc");
  EXPECT_EQ(kettrin::CommonSymbolPinName("com.gnd"), "Gnd");
  EXPECT_EQ(kettrin::CommonSymbolPinName("vss@2"), "Vss@2");
  EXPECT_EQ(kettrin::CommonSymbolPinName("Com.+ub"), "+ub");
  EXPECT_EQ(kettrin::CommonSymbolPinName("Com.nc"), "");
  // The supply pairs of the extra list come only with their "Com." prefix.
  EXPECT_EQ(kettrin::CommonSymbolPinName("S1"), std::nullopt);
  EXPECT_EQ(kettrin::CommonSymbolPinName("x1"), std::nullopt);
}

class PackageChecksTest : public KettrinAppTest {
 protected:
  // TMPDIR and the file dialog are replaced before Start, so the application runs with both from
  // the beginning. The reports then land in this test's own folder, where a test can also check
  // that no file was written.
  void SetUp() override {
    KettrinAppTest::SetUp();
    temp = root / "tmp";
    fs::create_directories(temp);
    const char* old = std::getenv("TMPDIR");
    // The old value is copied because getenv's pointer may not survive the setenv below. The
    // separate flag tells an unset variable from one set to an empty text.
    keptTemp = old ? old : "";
    hadTemp = old != nullptr;
    ::setenv("TMPDIR", temp.c_str(), 1);
    // The stub answers in place of a dialog that would wait for a user. An empty patchPath acts as
    // a cancelled dialog, and the counter lets a test show that the dialog was never reached.
    kettrin::PatchFileDialogs() = [this](const kettrin::PatchFileRequest&) -> std::optional<std::string> {
      ++patchDialogs;
      if (patchPath.empty()) return std::nullopt;
      return patchPath;
    };
    Start();
    ASSERT_NE(app->GetDatabase(), nullptr);
    Messages().Clear();
  }
  void TearDown() override {
    // The stub captures this fixture, so it must be gone before the fixture is destroyed.
    kettrin::PatchFileDialogs() = nullptr;
    // A variable that was not set before is removed again, since leaving it empty would be a
    // different environment for the tests that follow.
    if (hadTemp)
      ::setenv("TMPDIR", keptTemp.c_str(), 1);
    else
      ::unsetenv("TMPDIR");
    KettrinAppTest::TearDown();
  }
  std::string Value(const std::string& query) {
    std::string out = Sqlite(database, query);
    while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
    return out;
  }
  // The command through its Special menu item.
  void Run(int id) {
    kettrin::CMainFrame* frame = app->Frame();
    ASSERT_NE(frame, nullptr);
    // The command states are refreshed first, because the enabled check below reads the state that
    // this call sets.
    frame->RefreshCommandStates();
    QAction* action = frame->Action(id);
    // ASSERT in a helper returns from the helper only. The test goes on after Run, so a missing or
    // disabled command also shows up as failures in the checks that follow.
    ASSERT_NE(action, nullptr);
    ASSERT_TRUE(frame->menuBar()->findChild<QMenu*>("Special")->actions().contains(action));
    ASSERT_TRUE(action->isEnabled());
    action->trigger();
  }
  // A line counts when its line feed is reached. For "a\nb" the result is just "a", and the
  // leftover "b" fails the expectation below, so reports must end with a line feed.
  std::vector<std::string> Report(const char* file) {
    std::vector<std::string> lines;
    std::string text = ReadWhole(temp / file), line;
    for (char c : text) {
      if (c == '\n') {
        lines.push_back(line);
        line.clear();
      } else {
        line += c;
      }
    }
    EXPECT_TRUE(line.empty()) << "the last line has no line feed";
    return lines;
  }
  static std::string Message(const char* file) {
    return std::string("error log written to file named ") + file + " in the temp directory";
  }
  // The ID is returned as text, ready to be pasted into further SQL. It is read as the highest ID,
  // which is the new row as long as IDs ascend and nothing else inserts in between.
  std::string AddPackage(const std::string& name, int pins) {
    Sqlite(database, "INSERT INTO PackageNew (Name, nPins, SymbolID) VALUES ('" + name + "', " +
                         std::to_string(pins) + ", 0);");
    return Value("SELECT max(id) FROM PackageNew;");
  }
  // An alias with a remap of the pads given, by package pin position.
  void AddAlias(const std::string& package, const std::string& alias, const std::string& language,
                const std::vector<std::string>& pads) {
    // The language text joins the layout program and the library with "//", as in
    // "Eagle//Ref.lbr". The reports show the library part alone.
    Sqlite(database, "INSERT INTO PackageAlias (packageID, Alias, PCB_Language) VALUES (" + package +
                         ", '" + alias + "', '" + language + "');");
    const std::string id = Value("SELECT max(ID) FROM PackageAlias;");
    std::string rows;
    // The source pin is the zero-based position written as text. Pads(3) therefore stores 0 to
    // "1", 1 to "2" and 2 to "3".
    for (std::size_t k = 0; k < pads.size(); ++k)
      rows += "INSERT INTO Pin_remap (sourcePinName, AliasID, DestPinName) VALUES ('" + std::to_string(k) +
              "', " + id + ", '" + pads[k] + "');";
    // An alias without pads gets no remap rows at all, which is the empty remap the partial remap
    // test relies on.
    if (!rows.empty()) Sqlite(database, rows);
  }
  static std::vector<std::string> Pads(int n, const std::string& prefix = "") {
    std::vector<std::string> pads;
    // The numbers start at 1, so Pads(2, "p") gives "p1" and "p2". A prefix makes a remap of equal
    // length but with different pad names.
    for (int k = 1; k <= n; ++k) pads.push_back(prefix + std::to_string(k));
    return pads;
  }
  // A part on the starter resistor's model and symbol, with its two assigned pins; its id.
  std::string AddPart(const std::string& name, const std::string& description = "Test part",
                      int sections = 1) {
    // The row is copied from the starter's Resistor_generic, so the part has a valid category,
    // model and symbol. If that part were missing, the SELECT would insert nothing and the highest
    // ID below would belong to another part.
    Sqlite(database, "INSERT INTO Parts (CategoryID, Description, [Device Name], modelID, SymbolID, "
                     "[Sch Name], Keywords, PartsPerPkg) SELECT CategoryID, '" +
                         description + "', '" + name + "', modelID, SymbolID, [Sch Name], Keywords, " +
                         std::to_string(sections) + " FROM Parts WHERE [Device Name] = 'Resistor_generic';");
    const std::string id = Value("SELECT max(id) FROM Parts;");
    // The two pins are copied with their model and symbol pin IDs. They take package pins "1" and
    // "2", which is why the tests add their own pins from "3" on.
    Sqlite(database, "INSERT INTO partPins (modelPinID, symbolPinID, packagePins, partID, SymbolBitNum, "
                     "type, [group], name) SELECT modelPinID, symbolPinID, packagePins, " +
                         id + ", SymbolBitNum, type, [group], name FROM partPins WHERE partID = "
                              "(SELECT id FROM Parts WHERE [Device Name] = 'Resistor_generic');");
    return id;
  }
  // A part pin on no model or symbol pin.
  void AddPin(const std::string& part, const std::string& name, const std::string& packagePin,
              const std::string& group) {
    // The -1 values mark the pin as not linked to a model or symbol pin, so a later link on such a
    // pin must come from the command under test.
    Sqlite(database, "INSERT INTO partPins (modelPinID, symbolPinID, packagePins, partID, [group], name) "
                     "VALUES (-1, -1, '" + packagePin + "', " + part + ", '" + group + "', '" + name + "');");
  }

  // The two common sections, PWRN and PWRN_1, on symbols of their power pins (the starter
  // diode's, the pins renamed).
  void AddPowerSections() {
    const std::string pwrn = AddPart("PWRN"), pwrn1 = AddPart("PWRN_1");
    // PWRN stands for the Vcc and Gnd pair and PWRN_1 for Vdd and Vss. The repair chooses between
    // the sections by these pairs.
    for (const auto& [part, first, second] : {std::tuple{pwrn, "Vcc", "Gnd"}, std::tuple{pwrn1, "Vdd", "Vss"}}) {
      // Symbol 16 is copied and not edited, so the starter's diode keeps its own pins. The name
      // gets the first pin's name, giving "power Vcc" and "power Vdd".
      Sqlite(database, "INSERT INTO Symbols ([symbol name], IsIEEE, description, CategoryID) SELECT 'power " +
                           std::string(first) + "', IsIEEE, description, CategoryID FROM Symbols WHERE id = 16;");
      const std::string symbol = Value("SELECT max(id) FROM Symbols;");
      // Pin A becomes the pair's first name and pin K its second. The renamed pins are what the
      // repaired part pins are later matched with by name.
      for (const auto& [old, renamed] : {std::pair{"A", first}, std::pair{"K", second}})
        Sqlite(database, "INSERT INTO Sym_Pins (groupID, SymbolID, Pointx, Pointy, bFill, color, fillColor, "
                         "thickness, PinName, drawOrder) SELECT groupID, " + symbol + ", Pointx, Pointy, bFill, "
                         "color, fillColor, thickness, '" + renamed + "', drawOrder FROM Sym_Pins WHERE SymbolID = 16 "
                         "AND PinName = '" + old + "';");
      Sqlite(database, "UPDATE Parts SET SymbolID = " + symbol + " WHERE id = " + part + ";");
    }
  }

  fs::path temp;
  std::string keptTemp;
  bool hadTemp = false;
  std::string patchPath;
  int patchDialogs = 0;
};

TEST_F(PackageChecksTest, FixPackageListReportsSharedAliasesAndChangesNothing) {
  // P1 and P2 share alias DIP14 in the same library, with "Eagle" and "eagle" differing only in
  // case. P3 has an alias of its own and must not appear in the report.
  const std::string p1 = AddPackage("P1", 14), p2 = AddPackage("P2", 14), p3 = AddPackage("P3", 8);
  AddAlias(p1, "DIP14", "Eagle//Ref.lbr", Pads(14));
  AddAlias(p2, "DIP14", "eagle//Ref.lbr", Pads(14));
  AddAlias(p3, "SO8", "Eagle//ref", Pads(8));
  const std::string before = Sqlite(database, ".dump");
  Run(kettrin::kCommandFixPackageList);
  const std::vector<std::string> lines = Report(kettrin::kPackageReportFile);
  // The one shared pair gives exactly three lines: the name match, the name and library match, and
  // the merge hint, which appears because both remaps are the same.
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], "name only\tDIP14\tRef.lbr\tP1\tP2\tRef.lbr");
  EXPECT_EQ(lines[1], "name and lib\tDIP14\tRef.lbr\tP1\tP2");
  EXPECT_EQ(lines[2], "COULD MERGE\tDIP14\tRef.lbr\tP1\tP2\tRef.lbr");
  EXPECT_EQ(Messages().Texts(), std::vector<std::string>{Message(kettrin::kPackageReportFile)});
  // The whole database is compared as a text dump, so a change in any table would show. The
  // command reports and repairs nothing.
  EXPECT_EQ(Sqlite(database, ".dump"), before);
}

TEST_F(PackageChecksTest, FixPackageListTellsDifferentRemapsInPlaceOfAMerge) {
  const std::string p1 = AddPackage("P1", 14), p2 = AddPackage("P2", 14);
  AddAlias(p1, "DIP14", "Eagle//ref", Pads(14));
  // The remaps have equal length but different pads, "1" against "p1", so the two packages are not
  // interchangeable.
  AddAlias(p2, "DIP14", "Eagle//ref", Pads(14, "p"));
  Run(kettrin::kCommandFixPackageList);
  const std::vector<std::string> lines = Report(kettrin::kPackageReportFile);
  // Just the first three lines are fixed here and more may follow. The loop below then goes
  // through the whole report, where rfind with position 0 tests whether a line starts with the
  // merge hint.
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines[0], "name only\tDIP14\tref\tP1\tP2\tref");
  EXPECT_EQ(lines[1], "bad alias match\tDIP14\tref\tP1\tP2\tref");
  EXPECT_EQ(lines[2], "name and lib\tDIP14\tref\tP1\tP2");
  for (const std::string& line : lines) EXPECT_NE(line.rfind("COULD MERGE", 0), 0u) << line;
}

TEST_F(PackageChecksTest, FixPackageListIsSilentForNewAliases) {
  // A single alias has no partner to be compared with. No findings means no file and no message,
  // not an empty report.
  const std::string p1 = AddPackage("P1", 14);
  AddAlias(p1, "DIP14", "Eagle//ref", Pads(14));
  Run(kettrin::kCommandFixPackageList);
  EXPECT_FALSE(fs::exists(temp / kettrin::kPackageReportFile));
  EXPECT_TRUE(Messages().Texts().empty());
}

TEST_F(PackageChecksTest, PartialRemapsReportShortButNotEmptyRemaps) {
  const std::string p = AddPackage("P14", 14);
  // Of the four aliases, A alone is reported, with 14 package pins and 3 remapped. B has no remap,
  // C covers all 14 pins, and D is as short as A but belongs to another layout program.
  AddAlias(p, "A", "Eagle//lib", Pads(3));
  AddAlias(p, "B", "Eagle//lib", {});
  AddAlias(p, "C", "Eagle//lib", Pads(14));
  AddAlias(p, "D", "Other//lib", Pads(3));
  Run(kettrin::kCommandCheckPartialRemaps);
  EXPECT_EQ(Report(kettrin::kRemapReportFile), std::vector<std::string>{"P14\tA\tlib\t14\t3"});
  EXPECT_EQ(Messages().Texts(), std::vector<std::string>{Message(kettrin::kRemapReportFile)});
}

TEST_F(PackageChecksTest, PartPinGroupsReportAPinBreakingTheOrder) {
  // Package pins sort as texts, after the two pins the part copies ("1", "2").
  const std::string x = AddPart("XG", "Quad gate");
  // In package pin order the groups run A, A, B, A. The last A sorts before the B just ahead of
  // it, so a3 is reported with its own group and the previous one.
  AddPin(x, "a1", "3", "A");
  AddPin(x, "a2", "4", "A");
  AddPin(x, "b1", "5", "B");
  AddPin(x, "a3", "6", "A");
  const std::string c = AddPart("XC");
  // The A pins here follow "COM" and "common", which would sort after A. No line is expected,
  // because a common group on either side of a pair exempts it, whatever its case.
  AddPin(c, "p1", "3", "B");
  AddPin(c, "p2", "4", "COM");
  AddPin(c, "p3", "5", "A");
  AddPin(c, "p4", "6", "common");
  AddPin(c, "p5", "7", "A");
  const std::string before = Sqlite(database, ".dump");
  Run(kettrin::kCommandCheckPartPinGroups);
  EXPECT_EQ(Report(kettrin::kPartPinReportFile), std::vector<std::string>{"Quad gate\tXG\ta3\t6\tA\tB."});
  EXPECT_EQ(Messages().Texts(), std::vector<std::string>{Message(kettrin::kPartPinReportFile)});
  EXPECT_EQ(Sqlite(database, ".dump"), before);
}

// The starter database as built, untouched: the lines the command reports are those a query over
// the same order finds, the file is written only when there are any, and no row changes.
TEST_F(PackageChecksTest, PartPinGroupsOnTheStarterChangeNoRow) {
  // The query repeats the check independently. lag gives the group of the previous pin within the
  // same part and is null for a part's first pin, which drops out. row_number keeps the order over
  // all parts, so that the output can be compared with the report as one text.
  const std::string expected = Sqlite(
      database,
      "SELECT p.Description || char(9) || p.[Device Name] || char(9) || x.name || char(9) || x.packagePins || "
      "char(9) || x.g || char(9) || x.pg || '.' FROM (SELECT partID, name, packagePins, [group] AS g, "
      "lag([group]) OVER (PARTITION BY partID ORDER BY packagePins) AS pg, "
      "row_number() OVER (ORDER BY partID, packagePins) AS k FROM partPins) x JOIN Parts p ON p.id = x.partID "
      "WHERE x.pg IS NOT NULL AND x.g < x.pg AND lower(x.g) NOT IN ('com', 'common') AND lower(x.pg) NOT IN "
      "('com', 'common') ORDER BY x.k;");
  const std::string before = Sqlite(database, ".dump");
  Run(kettrin::kCommandCheckPartPinGroups);
  EXPECT_EQ(Sqlite(database, ".dump"), before);
  // Both outcomes are valid, since the starter's rows decide whether there is something to report.
  // The file and the message must come together or not at all.
  if (expected.empty()) {
    EXPECT_FALSE(fs::exists(temp / kettrin::kPartPinReportFile));
    EXPECT_TRUE(Messages().Texts().empty());
  } else {
    EXPECT_EQ(ReadWhole(temp / kettrin::kPartPinReportFile), expected);
    EXPECT_EQ(Messages().Texts(), std::vector<std::string>{Message(kettrin::kPartPinReportFile)});
  }
}

TEST_F(PackageChecksTest, CommonSubPartsNeedBothSections) {
  // PWRN exists but PWRN_1 does not. X has a complete Vcc and Gnd pair that PWRN alone could
  // serve, yet the command stops before repairing it.
  AddPart("PWRN");
  const std::string x = AddPart("X");
  AddPin(x, "vcc", "3", "");
  AddPin(x, "gnd", "4", "");
  const std::string before = Sqlite(database, ".dump");
  Run(kettrin::kCommandAddCommonSubParts);
  EXPECT_EQ(Messages().Texts(), std::vector<std::string>{kettrin::kCommonSubPartsMissing});
  EXPECT_EQ(Sqlite(database, ".dump"), before);
  // The command gives up before asking for a patch file, so a user is not led through a dialog for
  // nothing.
  EXPECT_EQ(patchDialogs, 0);
}

TEST_F(PackageChecksTest, CommonSubPartsMovePowerPinsIntoTheirSection) {
  AddPowerSections();
  // X and Y need one section each, and Z has no power pins. W has the same pins as X and differs
  // in its description, "Imported part", which keeps it out of the repair.
  const std::string x = AddPart("X"), y = AddPart("Y"), z = AddPart("Z"), w = AddPart("W", "Imported part");
  AddPin(x, "vcc", "3", "");
  AddPin(x, "gnd", "4", "");
  AddPin(y, "VDD", "3", "");
  AddPin(y, "vss", "4", "");
  AddPin(z, "x1", "3", "");
  AddPin(w, "vcc", "3", "");
  AddPin(w, "gnd", "4", "");
  // The pin rows of Z and W are kept as text before the command runs, to be compared afterwards.
  const std::string zRows = Value("SELECT * FROM partPins WHERE partID = " + z + ";");
  const std::string wRows = Value("SELECT * FROM partPins WHERE partID = " + w + ";");
  patchPath = (root / "common.pat").string();
  // The answers must be queued before the command starts, because its messages are answered while
  // Run is still executing.
  Messages().Script({platform::Answer::Ok, platform::Answer::Ok, platform::Answer::Ok});
  Run(kettrin::kCommandAddCommonSubParts);

  const std::vector<std::string> lines = Report(kettrin::kPartPinReportFile);
  // Lines are searched for and not compared by position, since the starter's own parts may add
  // lines to the same report.
  auto has = [&lines](const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  };
  EXPECT_TRUE(has("fixed\tX\tvcc-gnd"));
  // The pins were added as "VDD" and "vss", so the match ignores case and the report writes the
  // pair in lower case. The pin's own name in the database stays "VDD".
  EXPECT_TRUE(has("fixed\tY\tvdd-vss"));
  EXPECT_TRUE(has("problem\tZ\tvcc 0\tgnd 0\tvss 0\tvee 0\tvdd 0"));
  for (const std::string& line : lines) EXPECT_EQ(line.find("\tW\t"), std::string::npos) << line;

  // One section of its own and the common one: the power pins under letter B.
  EXPECT_EQ(Value("SELECT name, [group] FROM partPins WHERE partID = " + x +
                  " AND name IN ('vcc', 'gnd') ORDER BY name;"),
            "gnd|B\nvcc|B");
  EXPECT_EQ(Value("SELECT [group] FROM partPins WHERE partID = " + y + " AND name = 'VDD';"), "B");
  // Each on the section symbol's pin of its common name.
  for (const auto& [part, names] : {std::pair{x, "gnd|Gnd\nvcc|Vcc"}, std::pair{y, "VDD|Vdd\nvss|Vss"}})
    EXPECT_EQ(Value("SELECT p.name, s.PinName FROM partPins p JOIN Sym_Pins s ON s.ID = p.symbolPinID WHERE "
                    "p.partID = " + part + " AND p.[group] = 'B' ORDER BY p.name;"),
              names) << part;
  // The expected text is a single name, so the part must be mapped to its section exactly once. A
  // second row would add another line and fail.
  EXPECT_EQ(Value("SELECT p.[Device Name] FROM DevicePartMap m JOIN Parts p ON p.id = m.[Part ID] "
                  "WHERE m.[Device ID] = " + x + ";"),
            "PWRN");
  EXPECT_EQ(Value("SELECT p.[Device Name] FROM DevicePartMap m JOIN Parts p ON p.id = m.[Part ID] "
                  "WHERE m.[Device ID] = " + y + ";"),
            "PWRN_1");
  // Z is reported as a problem and W is passed over in silence, but neither may have a pin row
  // changed.
  EXPECT_EQ(Value("SELECT * FROM partPins WHERE partID = " + z + ";"), zRows);
  EXPECT_EQ(Value("SELECT * FROM partPins WHERE partID = " + w + ";"), wRows);

  // The patch carries both sections and the repaired parts.
  EXPECT_EQ(patchDialogs, 1);
  kettrin::CDatabasePatch patch;
  std::string error;
  // The patch is read back from the file, which checks that what was written can be restored and
  // not just that a file exists.
  ASSERT_TRUE(patch.RestoreFromPath(patchPath, &error)) << error;
  std::vector<std::string> names;
  for (const skemora::CPartTemplate* part : patch.parts) names.push_back(part->deviceName);
  for (const char* name : {"PWRN", "PWRN_1", "X", "Y"})
    EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;
  // Parts that were not repaired must stay out of the patch, or applying it elsewhere would carry
  // over rows this command never touched.
  EXPECT_EQ(std::find(names.begin(), names.end(), "Z"), names.end());
  EXPECT_EQ(std::find(names.begin(), names.end(), "W"), names.end());
}

// A part's report line names it whole, however long its name.
TEST_F(PackageChecksTest, CommonSubPartsReportNameALongPartWhole) {
  AddPowerSections();
  // The name is 647 characters long, 4 and 3 around the 640 in the middle. Its distinct end shows
  // whether the tail survived.
  const std::string name = "Long" + std::string(640, 'q') + "End";
  // The pin x1 is no power pin, so the part is bound to get a problem line, the one that carries
  // the name.
  AddPin(AddPart(name), "x1", "3", "");
  patchPath = (root / "common.pat").string();
  Messages().Script({platform::Answer::Ok, platform::Answer::Ok, platform::Answer::Ok});
  Run(kettrin::kCommandAddCommonSubParts);

  const std::vector<std::string> lines = Report(kettrin::kPartPinReportFile);
  // The entire line is compared, so a name cut short would fail, and so would counts lost after
  // it.
  EXPECT_NE(std::find(lines.begin(), lines.end(), "problem\t" + name + "\tvcc 0\tgnd 0\tvss 0\tvee 0\tvdd 0"),
            lines.end());
}

}  // namespace
}  // namespace kettrin_test
