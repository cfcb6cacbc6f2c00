// Command 32880 through the program's start-up on a copy of the starter parts database with a
// 74LS00 stored through the stores: the Exchange menu's item clicked as a user does, the
// database read back with the sqlite3 tool and by restoring, ImportConflicts.txt as bytes in
// the working folder.
#include <memory>

#include "../../../symbols/editor/tests/SymbolWindowFixture.h"
#include "../../tests/Stored74LS00.h"
#include "kettrin/PartDefinition.h"
#include "kettrin/PartsListCommand.h"
#include "kettrin/PartsListFromTable.h"
#include "skemora/CDigitalModel.h"

namespace kettrin_test {
namespace {

using platform::testing::Messages;

// Each test starts with the editor running, the command installed on its menu and root as the
// working folder, which is why the conflict log can be read back from root. The order in SetUp
// matters: the folder is changed before the program starts, and the command needs the app that
// Program() makes.
class PartsListCommandTest : public SymbolWindowTest {
 protected:
  void SetUp() override {
    SymbolWindowTest::SetUp();
    // The working folder belongs to the whole process, so the old one is kept here and TearDown
    // puts it back for the tests that follow.
    previousFolder = fs::current_path();
    fs::current_path(root);
    Program();
    kettrin::InstallPartsListCommand(*app);
    kettrin::KettrinContext::Get().showNotes = false;
  }
  // Undoes SetUp in reverse: the command's number is given back first, then root is left as the
  // working folder before the base fixture tears down.
  void TearDown() override {
    kettrin::UnregisterCommand(kettrin::kCommandCreatePartsListFromTable);
    fs::current_path(previousFolder);
    SymbolWindowTest::TearDown();
  }
  std::string Db(const std::string& sql) { return Sqlite(database, sql); }
  fs::path previousFolder;
};

TEST_F(PartsListCommandTest, TheExchangeMenuBuildsTheTablesPartsAndWritesTheConflicts) {
  partslisttest::Store74LS00();
  ASSERT_TRUE(Messages().messages.empty()) << Messages().Texts().front();
  // Taken before the command runs, so that the same query afterwards can show that the old part's
  // pin rows were left alone.
  const std::string oldPins =
      Db("SELECT name, packagePins, [group] FROM partPins WHERE partID = (SELECT id FROM Parts WHERE "
         "[Device Name] = '74LS00') ORDER BY rowid;");
  // The values run from [Pkg Pin] to [Model Pin]. Two rows carry the conflicts: pad 3 names
  // National as manufacturer, and pad 9 names a symbol pin Q9.
  const std::string rows[] = {
      "1, 'A', 'D:IN:TTL_LS', '', '', 'A', 'A'",  "2, 'A', 'D:IN:TTL_LS', '', '', 'B', 'B'",
      "3, 'A', 'D:OUT:TTL_LS_OC', 'National', '', 'Y', 'Y'",
      "4, 'B', 'D:IN:TTL_LS', '', '', 'A', 'A'",  "14, 'P:1', 'D:VCC', '', '', '', ''",
      "7, 'ALL', 'D:GND', '', '', '', ''",        "9, 'XCOM', 'ANALOG', '', 'NCX', 'Q9', ''"};
  // A successful INSERT prints nothing, so any output from the tool stops the test here.
  for (const std::string& row : rows)
    ASSERT_EQ(Db("INSERT INTO NewPartSource ([new part], [old part], Package, [Pkg Pin], [Group], PinType, "
                 "[QV manufacturer], [Part Pin], [Symbol Pin], [Model Pin]) VALUES ('74LS00X', '74LS00', "
                 "'SO14', " + row + ");"),
              "");

  Click("Exchange", kettrin::kCommandCreatePartsListFromTable);

  // One line for each conflict, in table order and ending in CR LF: the first comes from pad 3's
  // manufacturer, the second from pad 9's Q9.
  EXPECT_EQ(ReadWhole(root / "ImportConflicts.txt"),
            "Manufacturer changed to National from TI for part 74LS00X\r\n"
            "Part 74LS00X, Symbol Pin Q9 not found\r\n");
  // Two parts per package come from the gate groups A and B; the rows in P:1, ALL and XCOM add no
  // section.
  EXPECT_EQ(Db("SELECT p.Status, p.Package, p.PartsPerPkg, m.Manufacturer FROM Parts p JOIN Manufacturer m ON "
               "m.id = p.ManufacturerID WHERE p.[Device Name] = '74LS00X';"),
            "2001|SO14|2|National\n");
  // Gate pins keep their group, while P:1, ALL and XCOM all become COM. The supply pins take name
  // and type from PinType, so D:VCC gives VCC and VCC; pad 9 takes its name from [Part Pin], NCX.
  EXPECT_EQ(Db("SELECT name, packagePins, [group], type FROM partPins WHERE partID = (SELECT id FROM Parts WHERE "
               "[Device Name] = '74LS00X') ORDER BY rowid;"),
            "A|1|A|\nB|2|A|\nY|3|A|\nA|4|B|\nVCC|14|COM|VCC\nGND|7|COM|GND\nNCX|9|COM|\n");
  EXPECT_EQ(Db("SELECT Status FROM Parts WHERE [Device Name] = '74LS00';"), "OBSOLETE\n");
  EXPECT_EQ(Db("SELECT name, packagePins, [group] FROM partPins WHERE partID = (SELECT id FROM Parts WHERE "
               "[Device Name] = '74LS00') ORDER BY rowid;"),
            oldPins);
  EXPECT_EQ(Db("SELECT Name, nPins FROM PackageNew WHERE Name = 'SO14';"), "SO14|0\n");
  // The pin types land on the model named 74LS00: D:IN gives direction 0, and D:OUT:TTL_LS_OC
  // gives Y direction 1 with the open collector flag set.
  EXPECT_EQ(Db("SELECT PinName, Direction, IsOpenCollector FROM DigitalModelPins WHERE modelName = '74LS00' "
               "ORDER BY number;"),
            "A|0|0\nB|0|0\nY|1|1\n");
  EXPECT_EQ(Db("SELECT [library Name] FROM SimModels WHERE Name = '74LS00';"), "LS\n");
  EXPECT_TRUE(Messages().messages.empty()) << Messages().Texts().front();

  // Reads the new part back through the program's own restore, which shows that the stored rows
  // also form a usable part with its digital model attached.
  skemora::CPartTemplate back;
  ASSERT_TRUE(kettrin::RestoreByName(back, *kettrin::KettrinContext::Get().Sets().GetPartsSet(), "74LS00X", true));
  EXPECT_EQ(back.packageName, "SO14");
  EXPECT_EQ(back.manufacturer, "National");
  auto* model = dynamic_cast<skemora::CDigitalModel*>(back.GetBehavior());
  ASSERT_NE(model, nullptr);
  const skemora::CBehPin* y = model->FindPin("Y");
  ASSERT_NE(y, nullptr);
  EXPECT_EQ(y->direction, 1);
  EXPECT_EQ(y->isOpenCollector, 1);
}

TEST_F(PartsListCommandTest, AnEmptyTableWritesAnEmptyLogAndChangesNothing) {
  // The dump is the whole database as SQL text, so comparing it before and after covers every
  // table and not just the parts.
  const std::string before = Db(".dump");
  Click("Exchange", kettrin::kCommandCreatePartsListFromTable);
  // Existence is checked by itself, so that an empty read cannot stand in for a file that was
  // never written.
  EXPECT_TRUE(fs::exists(root / "ImportConflicts.txt"));
  EXPECT_EQ(ReadWhole(root / "ImportConflicts.txt"), "");
  EXPECT_EQ(Db(".dump"), before);
  EXPECT_TRUE(Messages().messages.empty());
}

}  // namespace
}  // namespace kettrin_test
