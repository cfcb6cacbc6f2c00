// Parts built from the [NewPartSource] table on a copy of the build's starter database, with a
// 74LS00 stored through the symbol, model and part stores: the rows, parts, pins and model rows
// read back with the sqlite3 tool and by restoring, and ImportConflicts.txt as bytes.
#include "kettrin/PartsListFromTable.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <tuple>

#include "PartDefinitionFixture.h"
#include "Stored74LS00.h"
#include "kettrin/KettrinContext.h"
#include "kettrin/PartDefinition.h"
#include "kettrin/PartStore.h"
#include "skemora/CDigitalModel.h"

namespace {

namespace fs = std::filesystem;
using kettrin::KettrinContext;
using kettrin::LogicPinType;
using kettrin::ParseLogicPinType;
using skemora::CPartTemplate;

// Reads in binary mode so that "\r\n" can be compared as stored. A file that cannot be opened
// gives "", so an empty result alone does not prove that the log exists.
std::string ReadLogBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// --- The pin type reader -----------------------------------------------------------------------

struct PinTypeCase {
  const char* text;
  // A power pin is digital but not a signal, an analog pin is a signal but not digital, and text
  // that is neither "ANALOG" nor a "D:" form is neither.
  bool digital, signal;
  const char* power;
  // 0 for IN, 1 for OUT, OPEN and TRI, 2 for IO. It is also 0 for power, analog and unreadable
  // types, so 0 alone does not mean that an input was read.
  int direction;
  const char* family;
  bool triState, openCollector, openDrain;
  // The string stream receives a bare "\n", while the same kind of line ends in "\r\n" in
  // ImportConflicts.txt.
  const char* log;
};

// Puts a string stream in the context's log slot, so that a case can compare what the parser
// logged as well as what it returned.
class ParseLogicPinTypeTest : public ::testing::TestWithParam<PinTypeCase> {
 protected:
  void SetUp() override { KettrinContext::Get().g_importLogFile = std::make_unique<std::ostringstream>(); }
  // The slot belongs to the singleton; left filled, it would take log lines from later tests.
  void TearDown() override { KettrinContext::Get().g_importLogFile.reset(); }
  // The cast holds only because SetUp stored an ostringstream; it must not be called after the log
  // has been replaced by another kind of stream.
  std::string Log() { return static_cast<std::ostringstream&>(*KettrinContext::Get().g_importLogFile).str(); }
};

TEST_P(ParseLogicPinTypeTest, ReadsKindDirectionFamilyAndOutput) {
  const PinTypeCase& c = GetParam();
  const LogicPinType t = ParseLogicPinType(c.text);
  EXPECT_EQ(std::tie(t.digital, t.signal, t.power, t.direction, t.family),
            std::make_tuple(c.digital, c.signal, std::string(c.power), c.direction, std::string(c.family)));
  EXPECT_EQ(std::tie(t.triState, t.openCollector, t.openDrain),
            std::make_tuple(c.triState, c.openCollector, c.openDrain));
  EXPECT_EQ(Log(), c.log);
}

// The part after the second colon gives family and output. A TTL or CMOS prefix is dropped when a
// family follows, with or without "_": TTL_LS_OC gives LS and open collector, CMOSHC gives HC, and
// plain TTL stays TTL. 74LS gives no family and logs nothing. In OC3S the 3S wins, so the pin is
// tri-state and not open collector. Power names match by their start, so VCC5 is VCC, but ANALOG2
// is refused. INOUT reads as IN, with direction 0.
INSTANTIATE_TEST_SUITE_P(
    Texts, ParseLogicPinTypeTest,
    ::testing::Values(
        PinTypeCase{"ANALOG", false, true, "", 0, "", false, false, false, ""},
        PinTypeCase{"analog", false, true, "", 0, "", false, false, false, ""},
        PinTypeCase{"ANALOG2", false, false, "", 0, "", false, false, false, "Can't parse ANALOG2\n"},
        PinTypeCase{"D:VCC", true, false, "VCC", 0, "", false, false, false, ""},
        PinTypeCase{"D:VCC5", true, false, "VCC", 0, "", false, false, false, ""},
        PinTypeCase{"D:GNDA", true, false, "GND", 0, "", false, false, false, ""},
        PinTypeCase{"D:VCC:TTL", true, false, "VCC", 0, "", false, false, false, ""},
        PinTypeCase{"D:VEE", true, false, "VEE", 0, "", false, false, false, ""},
        PinTypeCase{"D:IN", true, true, "", 0, "", false, false, false, ""},
        PinTypeCase{"d:in:hc", true, true, "", 0, "HC", false, false, false, ""},
        PinTypeCase{"D:INOUT", true, true, "", 0, "", false, false, false, ""},
        PinTypeCase{"D:OUT:TTL_LS_OC", true, true, "", 1, "LS", false, true, false, ""},
        PinTypeCase{"D:OPEN:TTL", true, true, "", 1, "TTL", false, false, false, ""},
        PinTypeCase{"D:TRI:CMOS_HC3S", true, true, "", 1, "HC", true, false, false, ""},
        PinTypeCase{"D:IO:HCT_OD", true, true, "", 2, "HCT", false, false, true, ""},
        PinTypeCase{"D:OUT:TTLS", true, true, "", 1, "S", false, false, false, ""},
        PinTypeCase{"D:OUT:TTLAS", true, true, "", 1, "AS", false, false, false, ""},
        PinTypeCase{"D:OUT:TTLALS", true, true, "", 1, "ALS", false, false, false, ""},
        PinTypeCase{"D:OUT:TTL_ALS", true, true, "", 1, "ALS", false, false, false, ""},
        PinTypeCase{"D:OUT:CMOSHC", true, true, "", 1, "HC", false, false, false, ""},
        PinTypeCase{"D:OUT:CMOSHCT", true, true, "", 1, "HCT", false, false, false, ""},
        PinTypeCase{"D:OUT:CMOS", true, true, "", 1, "CMOS", false, false, false, ""},
        PinTypeCase{"D:OUT:74LS", true, true, "", 1, "", false, false, false, ""},
        PinTypeCase{"D:OUT:OC3S", true, true, "", 1, "", true, false, false, ""},
        PinTypeCase{"D:OUT", true, true, "", 1, "", false, false, false, ""},
        PinTypeCase{"D:XYZ", true, true, "", 0, "", false, false, false, "Can't parse XYZ\n"},
        PinTypeCase{"", false, false, "", 0, "", false, false, false, "Can't parse \n"}));

TEST(ParseLogicPinTypeWithoutLog, WritesNothingWhenNoLogIsOpen) {
  // The null log is the case under test: the parser must do without it and still return a digital
  // signal pin for the unknown XYZ.
  KettrinContext::Get().g_importLogFile.reset();
  const LogicPinType t = ParseLogicPinType("D:XYZ");
  EXPECT_TRUE(t.digital);
  EXPECT_TRUE(t.signal);
}

// --- The command's work ------------------------------------------------------------------------

struct SourceRow {
  // Holds one row of [NewPartSource]. symbolName comes last and has a default, so rows that keep
  // the old part's symbol can leave it out.
  std::string newPart, oldPart, package;
  int pkgPin;
  std::string group, pinType, manufacturer, partPin, symbolPin, modelPin, symbolName = {};
};

// Doubles single quotes to make an SQL literal, so P'4 becomes 'P''4'.
std::string Quoted(const std::string& text) {
  std::string out = "'";
  for (char c : text) out += c == '\'' ? std::string("''") : std::string(1, c);
  return out + "'";
}

// Gives each test a copy of the starter database that already holds a 74LS00 to derive parts from.
// A test adds source rows, runs CreatePartsListFromTable and then compares the stored rows and the
// conflict log, which is expected in dir because that is the current folder.
class PartsListFromTableTest : public partdeftest::PartDbTest {
 protected:
  void SetUp() override {
    PartDbTest::SetUp();
    const std::string copy = dir + "/Parts_starter.mdb";
    fs::copy_file(ZX_STARTER_DATABASE, copy, fs::copy_options::overwrite_existing);
    KettrinContext& app = KettrinContext::Get();
    // The old pointers are dropped before pdb changes database and set again from the newly opened
    // one, so nothing still points at the former database.
    app.Sets().AttachDatabase(nullptr);
    app.SetCurrentDatabase(nullptr);
    ASSERT_TRUE(pdb->SetDatabase(copy));
    app.SetCurrentDatabase(pdb->GetDatabase());
    app.Sets().AttachDatabase(pdb->GetDatabase());
    path = copy;
    app.showNotes = false;
    previousFolder = fs::current_path();
    fs::current_path(dir);
    // Has to follow AttachDatabase, since the stores write through the attached database, and to
    // precede the clearing of messages, so that its own do not count.
    Make74LS00();
    platform::testing::Messages().Clear();
  }
  void TearDown() override {
    fs::current_path(previousFolder);
    // Tests may leave a log of their own in the context, and it must not reach the next test.
    KettrinContext::Get().g_importLogFile.reset();
    PartDbTest::TearDown();
  }

  void Make74LS00() {
    partslisttest::Store74LS00();
    // Sql answers with a line end, so id 17 would be kept as "17\n". Tests cut the last character
    // off when more columns follow.
    oldID = Sql("SELECT id FROM Parts WHERE [Device Name] = '74LS00';");
  }
  // The returned id keeps its line end too, which lets it close an expected row as it is.
  std::string StoreSymbol(const std::string& name) {
    partslisttest::StoreGateSymbol(name);
    return Sql("SELECT id FROM Symbols WHERE [symbol name] = " + Quoted(name) + ";");
  }

  // Inserts in the order given, which matters to tests about rows that stand apart or about a
  // later row without a family.
  void AddRows(const std::vector<SourceRow>& rows) {
    for (const SourceRow& r : rows)
      Exec("INSERT INTO NewPartSource ([new part], [old part], Package, [Pkg Pin], [Group], PinType, "
           "[QV manufacturer], [Part Pin], [Symbol Pin], [Model Pin], [Symbol Name]) VALUES (" +
           Quoted(r.newPart) + ", " + Quoted(r.oldPart) + ", " + Quoted(r.package) + ", " +
           std::to_string(r.pkgPin) + ", " + Quoted(r.group) + ", " + Quoted(r.pinType) + ", " +
           Quoted(r.manufacturer) + ", " + Quoted(r.partPin) + ", " + Quoted(r.symbolPin) + ", " +
           Quoted(r.modelPin) + ", " + Quoted(r.symbolName) + ");");
  }
  // The seven rows of a 74LS00X in SO14 from the 74LS00.
  static std::vector<SourceRow> RowsOf74LS00X(const std::string& name = "74LS00X") {
    // Signal rows in groups A and B make two sections. P:1, ALL and XCOM cover the spellings of a
    // common pin, one row names a manufacturer, and Q9 is a pin the symbol lacks, so a single run
    // reaches both kinds of log line.
    return {{name, "74LS00", "SO14", 1, "A", "D:IN:TTL_LS", "", "", "A", "A"},
            {name, "74LS00", "SO14", 2, "A", "D:IN:TTL_LS", "", "", "B", "B"},
            {name, "74LS00", "SO14", 3, "A", "D:OUT:TTL_LS_OC", "National", "", "Y", "Y"},
            {name, "74LS00", "SO14", 4, "B", "D:IN:TTL_LS", "", "", "A", "A"},
            {name, "74LS00", "SO14", 14, "P:1", "D:VCC", "", "", "", ""},
            {name, "74LS00", "SO14", 7, "ALL", "D:GND", "", "", "", ""},
            {name, "74LS00", "SO14", 9, "XCOM", "ANALOG", "", "NCX", "Q9", ""}};
  }
  std::string Conflicts() { return ReadLogBytes(fs::path(dir) / "ImportConflicts.txt"); }
  // The columns come back joined by commas. A part that is not there gives "", or "0\n" when
  // count(*) is asked for.
  std::string PartRow(const std::string& columns, const std::string& name) {
    return Sql("SELECT " + columns + " FROM Parts WHERE [Device Name] = " + Quoted(name) + ";");
  }
  // name/pads/group/type of each [partPins] row of the part, in stored order.
  std::string PinRows(const std::string& name) {
    // rowid gives the order in which the pins were stored, so the expected text checks the order
    // as well as the content.
    return Sql("SELECT name, packagePins, [group], type FROM partPins WHERE partID = (SELECT id FROM Parts "
               "WHERE [Device Name] = " + Quoted(name) + ") ORDER BY rowid;");
  }

  fs::path previousFolder;
  std::string oldID;
};

TEST_F(PartsListFromTableTest, BuildsTheNewPartFromItsOldPartAndRetiresTheOldOne) {
  AddRows(RowsOf74LS00X());
  const std::string oldPins = PinRows("74LS00");
  kettrin::CreatePartsListFromTable();

  // Two parts per package follow from the section letters A and B.
  EXPECT_EQ(PartRow("[Status], [Package], [PartsPerPkg]", "74LS00X"), "2001,SO14,2\n");
  EXPECT_EQ(Sql("SELECT m.Manufacturer FROM Parts p JOIN Manufacturer m ON m.id = p.ManufacturerID "
                "WHERE p.[Device Name] = '74LS00X';"),
            "National\n");
  // P:1, ALL and XCOM are all stored as group COM. A power pin without a [Part Pin] is named after
  // its type, VCC or GND, while the analog pin takes its [Part Pin], NCX.
  EXPECT_EQ(PinRows("74LS00X"), "A,1,A,\nB,2,A,\nY,3,A,\nA,4,B,\nVCC,14,COM,VCC\nGND,7,COM,GND\nNCX,9,COM,\n");
  // The signal pins name their model's [DigitalModelPins] rows and their symbol's pins.
  EXPECT_EQ(Sql("SELECT d.PinName, s.PinName FROM partPins p LEFT JOIN DigitalModelPins d ON d.ID = p.modelPinID "
                "LEFT JOIN Sym_Pins s ON s.ID = p.symbolPinID WHERE p.partID = (SELECT id FROM Parts WHERE "
                "[Device Name] = '74LS00X') ORDER BY p.rowid;"),
            "A,A\nB,B\nY,Y\nA,A\n,\n,\n,\n");
  // The old part keeps its row and pins, and is retired.
  EXPECT_EQ(PartRow("id, [Status]", "74LS00"), oldID.substr(0, oldID.size() - 1) + ",OBSOLETE\n");
  EXPECT_EQ(PinRows("74LS00"), oldPins);
  EXPECT_EQ(Sql("SELECT Name, nPins FROM PackageNew WHERE Name = 'SO14';"), "SO14,0\n");
  // The model's pins and family.
  EXPECT_EQ(Sql("SELECT PinName, Direction, IsOpenCollector, IsTriState FROM DigitalModelPins "
                "WHERE modelName = '74LS00' ORDER BY number;"),
            "A,0,0,0\nB,0,0,0\nY,1,1,0\n");
  EXPECT_EQ(Sql("SELECT [library Name] FROM SimModels WHERE Name = '74LS00';"), "LS\n");
  // The rows with a blank manufacturer cause no line; only National differs from the old part's
  // TI. The missing Q9 is logged, yet its pin NCX is stored.
  EXPECT_EQ(Conflicts(),
            "Manufacturer changed to National from TI for part 74LS00X\r\n"
            "Part 74LS00X, Symbol Pin Q9 not found\r\n");
  EXPECT_TRUE(platform::testing::Messages().Texts().empty());
  // The run takes its log out of the context when it ends and leaves the slot as it found it, here
  // null.
  EXPECT_EQ(KettrinContext::Get().g_importLogFile, nullptr);

  // The stored part restores with its package, manufacturer and model.
  CPartTemplate back;
  // Reading the part back through the store checks that the rows fit together, which the column
  // queries above cannot show.
  ASSERT_TRUE(kettrin::RestoreByName(back, PartsSet(), "74LS00X", true));
  EXPECT_EQ(back.packageName, "SO14");
  EXPECT_EQ(back.manufacturer, "National");
  EXPECT_EQ(back.partsPerPackage, 2);
  // symbol pin/model pin/group/pads: the signal pins keep their model and symbol pins.
  EXPECT_EQ(partdeftest::PinLines(back), "A/A/A/1\nB/B/A/2\nY/Y/A/3\nA/A/B/4\n//COM/14\n//COM/7\n//COM/9\n");
  // The cast gives null for another kind of model, so the assertion has to come before model is
  // used.
  auto* model = dynamic_cast<skemora::CDigitalModel*>(back.GetBehavior());
  ASSERT_NE(model, nullptr);
  EXPECT_EQ(model->libraryName, "LS");
  const skemora::CBehPin* y = model->FindPin("Y");
  ASSERT_NE(y, nullptr);
  EXPECT_EQ(y->direction, 1);
  EXPECT_EQ(y->isOpenCollector, 1);
}

TEST_F(PartsListFromTableTest, ANewPartNamedLikeItsOldPartReplacesItOnItsOwnRow) {
  const std::string parts = Sql("SELECT count(*) FROM Parts;");
  // New and old name are equal, so the part keeps its row and id, the count of parts stays the
  // same and the status becomes REPLACED instead of OBSOLETE.
  AddRows({{"74LS00", "74LS00", "SO14", 1, "A", "D:IN:TTL_LS", "", "", "A", "A"},
           {"74LS00", "74LS00", "SO14", 2, "A", "D:IN:TTL_LS", "", "", "B", "B"}});
  kettrin::CreatePartsListFromTable();
  EXPECT_EQ(Sql("SELECT count(*) FROM Parts;"), parts);
  EXPECT_EQ(PartRow("id, [Status], [Package]", "74LS00"), oldID.substr(0, oldID.size() - 1) + ",REPLACED,SO14\n");
  // Restored pins no row names stay, without pads.
  EXPECT_EQ(PinRows("74LS00"), "A,1,A,\nB,2,A,\nY,,A,OUT\n");
  EXPECT_EQ(Conflicts(), "");
}

TEST_F(PartsListFromTableTest, ANamedSymbolMakesTheReplacingPartABuiltOneWithThatSymbol) {
  const std::string symbolID = StoreSymbol("74LS00ALT");
  // The name differs from the old one only in letter case and still lands on the old row. Because
  // a symbol is named, the status is 2001 and not REPLACED.
  AddRows({{"74ls00", "74LS00", "DIP14", 1, "A", "D:IN:TTL_LS", "", "", "A", "A", "74LS00ALT"}});
  kettrin::CreatePartsListFromTable();
  EXPECT_EQ(PartRow("id, [Status], SymbolID", "74LS00"),
            oldID.substr(0, oldID.size() - 1) + ",2001," + symbolID);
  EXPECT_EQ(Conflicts(), "");
}

TEST_F(PartsListFromTableTest, ASymbolNotInTheDatabaseIsLoggedAndTheOldSymbolKept) {
  const std::string symbolID = PartRow("SymbolID", "74LS00");
  // NOSUCH is no reason to drop the part: it is built with the old part's symbol, and the log
  // tells of the missing one.
  AddRows({{"74LS00X", "74LS00", "SO14", 1, "A", "D:IN:TTL_LS", "", "", "A", "A", "NOSUCH"}});
  kettrin::CreatePartsListFromTable();
  EXPECT_EQ(PartRow("SymbolID, [Status]", "74LS00X"), symbolID.substr(0, symbolID.size() - 1) + ",2001\n");
  EXPECT_EQ(Conflicts(), "Part 74LS00X:  Symbol NOSUCH not found.\r\n");
}

TEST_F(PartsListFromTableTest, ANewNameAlreadyInPartsIsStoredOntoItsRowAndAKeptOldPartStaysKept) {
  // Copies the 74LS00 row through a temporary table, so that the id and the name can be changed
  // before it goes back in. Package 'OLD' makes it visible that the run overwrites this row.
  Exec("UPDATE Parts SET Status = 'KEEP' WHERE [Device Name] = '74LS00';"
       "CREATE TEMP TABLE t AS SELECT * FROM Parts WHERE [Device Name] = '74LS00';"
       "UPDATE t SET id = (SELECT max(id) + 1 FROM Parts), [Device Name] = '74LS00X', Package = 'OLD';"
       "INSERT INTO Parts SELECT * FROM t; DROP TABLE t;");
  const std::string id = PartRow("id", "74LS00X");
  const std::string parts = Sql("SELECT count(*) FROM Parts;");
  AddRows({{"74LS00X", "74LS00", "SO14", 1, "A", "D:IN:TTL_LS", "", "", "A", "A"}});
  kettrin::CreatePartsListFromTable();
  EXPECT_EQ(Sql("SELECT count(*) FROM Parts;"), parts);
  // The id is the one the copied row had, so the part was stored onto that row and not added
  // beside it.
  EXPECT_EQ(PartRow("id, [Status], [Package]", "74LS00X"), id.substr(0, id.size() - 1) + ",2001,SO14\n");
  EXPECT_EQ(PinRows("74LS00X"), "A,1,A,\nB,,A,IN\nY,,A,OUT\n");
  // An old part marked KEEP is not set to OBSOLETE, as it would be with a blank status.
  EXPECT_EQ(PartRow("[Status]", "74LS00"), "KEEP\n");
  EXPECT_TRUE(platform::testing::Messages().Texts().empty());
}

TEST_F(PartsListFromTableTest, AMissingOldPartIsLoggedOnceAndTheNextPartIsBuilt) {
  const std::string parts = Sql("SELECT count(*) FROM Parts;");
  // Both N1 rows name the missing old part, but the log gets a single line and N1 is not stored.
  // The count at the end grows by one, for 74LS00X.
  AddRows({{"N1", "NOPE", "SO14", 1, "A", "D:IN", "", "", "A", "A"},
           {"N1", "NOPE", "SO14", 2, "A", "D:IN", "", "", "B", "B"},
           {"74LS00X", "74LS00", "SO14", 1, "A", "D:IN:TTL_LS", "", "", "A", "A"}});
  kettrin::CreatePartsListFromTable();
  EXPECT_EQ(Conflicts(), "QV Part NOPE not found\r\n");
  EXPECT_EQ(PartRow("count(*)", "N1"), "0\n");
  EXPECT_EQ(PinRows("74LS00X"), "A,1,A,\nB,,A,IN\nY,,A,OUT\n");
  EXPECT_EQ(Sql("SELECT count(*) FROM Parts;"), std::to_string(std::stoi(parts) + 1) + "\n");
}

TEST_F(PartsListFromTableTest, RowsOfOnePartApartInTheTableBuildItOnceFromAllOfThem) {
  // The rows of P_A stand on both sides of P_B, and the second is spelled p_a. They are still
  // gathered into one part, with A on pad 1 and B on pad 2.
  AddRows({{"P_A", "74LS00", "SO14", 1, "A", "D:IN:TTL_LS", "", "", "A", "A"},
           {"P_B", "74LS00", "SO14", 1, "A", "D:IN:TTL_LS", "", "", "Y", "Y"},
           {"p_a", "74LS00", "SO14", 2, "A", "D:IN:TTL_LS", "", "", "B", "B"}});
  kettrin::CreatePartsListFromTable();
  EXPECT_EQ(PartRow("count(*)", "P_A"), "1\n");
  EXPECT_EQ(PinRows("P_A"), "A,1,A,\nB,2,A,\nY,,A,OUT\n");
  EXPECT_EQ(PinRows("P_B"), "A,,A,IN\nB,,A,IN\nY,1,A,\n");
  EXPECT_EQ(Conflicts(), "");
}

TEST_F(PartsListFromTableTest, SectionLettersSetThePartsPerPackageAndOnlyCapitalsMakeCommonPins) {
  // The highest section letter decides: D is the fourth, so there are four parts per package
  // although C is not used. Lower case counts as a section, so "a" matches the restored pin A and
  // becomes its group.
  AddRows({{"74LS00X", "74LS00", "SO14", 1, "a", "D:IN:TTL_LS", "", "", "A", "A"},
           {"74LS00X", "74LS00", "SO14", 2, "B", "D:IN:TTL_LS", "", "", "B", "B"},
           {"74LS00X", "74LS00", "SO14", 3, "D", "D:OUT:TTL_LS", "", "", "Y", "Y"},
           {"74LS00X", "74LS00", "SO14", 14, "p:1", "D:VCC", "", "", "", ""},
           {"74LS00X", "74LS00", "SO14", 7, "all", "D:GND", "", "", "", ""},
           {"74LS00X", "74LS00", "SO14", 8, "XCOM", "D:GND", "", "", "", ""}});
  kettrin::CreatePartsListFromTable();
  EXPECT_EQ(PartRow("PartsPerPkg", "74LS00X"), "4\n");
  // "p:1" and "all" are kept as written and only XCOM turns into COM. The restored B and Y of
  // group A stay without pads beside the new B in group B and Y in group D, because a pin is told
  // apart by its group too.
  EXPECT_EQ(PinRows("74LS00X"), "A,1,a,\nB,,A,IN\nY,,A,OUT\nB,2,B,\nY,3,D,\nVCC,14,p:1,VCC\nGND,7,all,GND\nGND,8,COM,GND\n");
}

TEST_F(PartsListFromTableTest, ARowWithoutFamilyLeavesTheFamilyAnEarlierRowGave) {
  // The first row sets the family to HC. 74LS yields none, and that must not clear the HC already
  // set.
  AddRows({{"74LS00X", "74LS00", "SO14", 1, "A", "D:IN:HC", "", "", "A", "A"},
           {"74LS00X", "74LS00", "SO14", 3, "A", "D:OUT:74LS", "", "", "Y", "Y"}});
  kettrin::CreatePartsListFromTable();
  EXPECT_EQ(Sql("SELECT [library Name] FROM SimModels WHERE Name = '74LS00';"), "HC\n");
  EXPECT_EQ(Sql("SELECT PinName, Direction FROM DigitalModelPins WHERE modelName = '74LS00' ORDER BY number;"),
            "A,0\nB,0\nY,1\n");
}

TEST_F(PartsListFromTableTest, AListedPackageIsNotAddedAndANewOneIsAddedOnceWithoutTrailingBlanks) {
  const std::string packages = Sql("SELECT count(*) FROM PackageNew;");
  // DIP-14 is already listed, "SO8 " occurs twice and is stored once as SO8, and Q'PKG checks
  // quoting, so the table grows by two packages.
  AddRows({{"P1", "74LS00", "DIP-14", 1, "A", "D:IN", "", "", "A", "A"},
           {"P2", "74LS00", "SO8 ", 1, "A", "D:IN", "", "", "A", "A"},
           {"P3", "74LS00", "SO8 ", 1, "A", "D:IN", "", "", "A", "A"},
           {"P'4", "74LS00", "Q'PKG", 1, "A", "D:IN", "", "", "A", "A"}});
  kettrin::CreatePartsListFromTable();
  EXPECT_EQ(Sql("SELECT count(*) FROM PackageNew;"), std::to_string(std::stoi(packages) + 2) + "\n");
  EXPECT_EQ(Sql("SELECT Name, nPins FROM PackageNew WHERE Name LIKE 'SO8%' OR Name LIKE 'Q%';"),
            "SO8,0\nQ'PKG,0\n");
  // The part rows must carry the trimmed SO8 as well, so that they agree with the name in the
  // package table.
  EXPECT_EQ(Sql("SELECT [Device Name], Package FROM Parts WHERE [Device Name] IN ('P1', 'P2', 'P3', 'P''4') "
                "ORDER BY id;"),
            "P1,DIP-14\nP2,SO8\nP3,SO8\nP'4,Q'PKG\n");
}

TEST_F(PartsListFromTableTest, ARefusedStoreLeavesTheOldPartAndTheModelAsTheyWere) {
  // The trigger makes the insert of the new part fail, while the other tables can still be
  // written.
  Exec("CREATE TRIGGER refuse BEFORE INSERT ON Parts WHEN NEW.[Device Name] = '74LS00X' "
       "BEGIN SELECT RAISE(ABORT, 'refused'); END;");
  const std::string modelPins = Sql("SELECT * FROM DigitalModelPins ORDER BY ID;");
  // Would turn the family from LS to HC and make Y open collector, so a change kept in spite of
  // the failure would show in the model queries below.
  AddRows({{"74LS00X", "74LS00", "SO14", 3, "A", "D:OUT:CMOS_HC_OC", "", "", "Y", "Y"}});
  kettrin::CreatePartsListFromTable();
  EXPECT_EQ(PartRow("count(*)", "74LS00X"), "0\n");
  // The blank status shows that the old part is not retired when its successor could not be
  // stored.
  EXPECT_EQ(PartRow("[Status]", "74LS00"), "\n");
  EXPECT_EQ(Sql("SELECT [library Name] FROM SimModels WHERE Name = '74LS00';"), "LS\n");
  EXPECT_EQ(Sql("SELECT * FROM DigitalModelPins ORDER BY ID;"), modelPins);
  EXPECT_EQ(platform::testing::Messages().Texts(), (std::vector<std::string>{kettrin::kPartStoreException}));
}

TEST_F(PartsListFromTableTest, ASymbolPinTheSymbolLacksIsLoggedAsItIsNamed) {
  // The percent sign must reach the log as plain text and not as a format. The second row has an
  // empty symbol pin, which is logged too and leaves two blanks in the line.
  AddRows({{"74LS00X", "74LS00", "SO14", 5, "A", "D:IN", "", "", "50%s", ""},
           {"74LS00X", "74LS00", "SO14", 6, "A", "D:IN", "", "", "", ""}});
  kettrin::CreatePartsListFromTable();
  EXPECT_EQ(Conflicts(), "Part 74LS00X, Symbol Pin 50%s not found\r\nPart 74LS00X, Symbol Pin  not found\r\n");
}

TEST_F(PartsListFromTableTest, AnEmptyTableEmptiesTheLogStoresNothingAndGivesTheEarlierLogBack) {
  // The temporary stream closes at the end of the statement, so the old text is on disk before the
  // run starts.
  std::ofstream(fs::path(dir) / "ImportConflicts.txt") << "an earlier run\n";
  auto earlier = std::make_unique<std::ostringstream>();
  // Kept because ownership moves to the context in the next line; the plain pointer later tells
  // whether the same stream came back.
  std::ostringstream* earlierLog = earlier.get();
  KettrinContext::Get().g_importLogFile = std::move(earlier);
  const std::string parts = Sql("SELECT * FROM Parts ORDER BY id;");
  kettrin::CreatePartsListFromTable();
  EXPECT_TRUE(fs::exists(fs::path(dir) / "ImportConflicts.txt"));
  // The file exists but is empty, so a run without rows still clears the text of the run before.
  EXPECT_EQ(Conflicts(), "");
  EXPECT_EQ(Sql("SELECT * FROM Parts ORDER BY id;"), parts);
  EXPECT_EQ(KettrinContext::Get().g_importLogFile.get(), earlierLog);
  // While the run had its own log in place, nothing went to the earlier one.
  EXPECT_EQ(earlierLog->str(), "");
}

TEST_F(PartsListFromTableTest, ALogThatCannotBeCreatedIsGoneWithout) {
  // A folder with the log's name makes opening the file fail.
  fs::create_directory(fs::path(dir) / "ImportConflicts.txt");
  // National differs from the old part's TI and would cause a log line, so the run also reaches
  // the writing of a line while it has no log.
  AddRows({{"74LS00X", "74LS00", "SO14", 1, "A", "D:IN:TTL_LS", "National", "", "A", "A"}});
  kettrin::CreatePartsListFromTable();
  EXPECT_EQ(PinRows("74LS00X"), "A,1,A,\nB,,A,IN\nY,,A,OUT\n");
  EXPECT_TRUE(fs::is_directory(fs::path(dir) / "ImportConflicts.txt"));
  EXPECT_EQ(KettrinContext::Get().g_importLogFile, nullptr);
}

}  // namespace
