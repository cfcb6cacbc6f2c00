// The module's database services over parts database files made by the test.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "PartsDbFixture.h"
#include "platform/TestSupport.h"
#include "skemora/BehaviorsContext.h"
#include "skemora/CBehavior.h"
#include "skemora/CDigitalModel.h"
#include "skemora/CPrimitiveBehavior.h"
#include "skemora/CSymbolTemplate.h"
#include "skemora/Cskemora_testApp.h"

namespace skemora {
namespace {

using partsdbtest::ConnectedPartsDbTest;
using platform::testing::Messages;
using Names = std::vector<std::string>;

// Runs constant SQL of the test on a database file.
void Exec(const std::string& path, const char* sql) {
  // A connection of its own, local to the call, so the shared recordsets of the connection under
  // test are not touched.
  platform::db::Database d;
  common::OpenPartsDatabase(d, path);
  d.ExecuteDefinition(sql);
}

// The services work through shared recordsets, and a set left open would carry over into the next
// call. Null entries are skipped, and each open set is reported by its class name.
void ExpectEverySharedSetClosed() {
  for (CPartsRecordset* set : CPartsDatabase::Current().SharedRecordsets())
    if (set) {
      EXPECT_FALSE(set->IsOpen()) << set->GetClassName();
    }
}

class ModuleBehaviorRestoreTest : public ConnectedPartsDbTest {
 protected:
  // The device types are picked so that the restored rows make different classes, with type 0 for
  // none. "O" stands beside "O'Brien" to catch a name cut at its quote.
  void SetUp() override {
    ConnectedPartsDbTest::SetUp();
    Exec(
        path,
        "INSERT INTO \"SimModels\" (\"id\", \"Name\", \"Internal Type\", \"digital Class\") VALUES "
        "(7, 'Plain', 1, -1), (8, 'R', 4, -1), (9, 'AND gate', 54, 58), (10, 'amp', 35, -1), "
        "(11, 'none', 0, -1), (12, 'O''Brien', 6, -1), (13, 'O', 4, -1), (14, 'ps', 57, -1), "
        "(15, 'tp', 59, -1)");
    // The rows came in over another connection after the fixture had opened the file, so the
    // database is closed and opened again before the tests read them.
    pdb->CloseDatabase();
    pdb->SetDatabase(path);
    Behaviors().restoreFromRecord = [this](CBehavior& b, std::int64_t id, bool current) {
      asked.push_back(id);
      EXPECT_TRUE(current);
      // The service must have moved the shared set to the wanted record before it calls the
      // restore, as the restore is told to read the current one.
      EXPECT_EQ(CPartsDatabase::Current().GetSimModSet()->m_id, id);
      b.title = CPartsDatabase::Current().GetSimModSet()->m_Name;
      // Gives the macro a subcircuit line but no pin names, so the pins "in" and "out" seen later
      // must have been read from this text.
      if (auto* macro = dynamic_cast<CMacroBehavior*>(&b)) macro->text = ".SUBCKT AMP in out\n";
      // False stands for a record that cannot be read.
      return answer;
    };
  }
  // The service hands over a new object, which the caller must delete.
  std::unique_ptr<CBehavior> Restore(std::int64_t id) {
    return std::unique_ptr<CBehavior>(App().RestoreBehaviorDB(id, true));
  }
  // The ids the restore was called with, in order. A look-up that fails earlier leaves no entry.
  std::vector<std::int64_t> asked;
  bool answer = true;
};

TEST_F(ModuleBehaviorRestoreTest, EachModelClassMakesItsBehaviourAndAsksTheRestore) {
  auto plain = Restore(7);
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(plain->GetRuntimeClass().name, "CBehavior");
  EXPECT_EQ(plain->GetDeviceType(), 1);
  EXPECT_EQ(plain->title, "Plain");

  auto resistor = Restore(8);
  ASSERT_NE(resistor, nullptr);
  EXPECT_EQ(resistor->GetRuntimeClass().name, "CResistorBehavior");

  auto gate = Restore(9);
  auto* digital = dynamic_cast<CDigitalModel*>(gate.get());
  ASSERT_NE(digital, nullptr);
  // Two columns decide here: type 54 makes a digital model, and the digital class 58 picks "TAnd".
  EXPECT_EQ(digital->GetModelClassName(), "TAnd");
  EXPECT_EQ(digital->classID, 58);

  auto macro = Restore(10);
  ASSERT_NE(dynamic_cast<CMacroBehavior*>(macro.get()), nullptr);
  // The restore double sets only the title and the text, so the model name was filled in outside
  // it.
  EXPECT_EQ(macro->modelname, "amp");
  EXPECT_EQ(macro->pinNames, (Names{"in", "out"}));

  // The temporary pointer lives to the end of the whole expression, so the object still exists
  // when the cast result is compared.
  EXPECT_NE(dynamic_cast<CParamSubBehavior*>(Restore(14).get()), nullptr);
  EXPECT_NE(dynamic_cast<CTwoPortBehavior*>(Restore(15).get()), nullptr);

  EXPECT_EQ(asked, (std::vector<std::int64_t>{7, 8, 9, 10, 14, 15}));
  // Device type 0 has no behaviour: null, and nothing is restored.
  EXPECT_EQ(Restore(11), nullptr);
  EXPECT_EQ(asked.size(), 6u);
  EXPECT_TRUE(Messages().messages.empty());
  ExpectEverySharedSetClosed();
}

// A negative id gives two messages, its own and then the general one; an id with no record gives
// only the second. The restore is not called in either case.
TEST_F(ModuleBehaviorRestoreTest, MissingRecordsAndNegativeIdsGiveNullWithTheirMessages) {
  EXPECT_EQ(Restore(-3), nullptr);
  EXPECT_EQ(Messages().Texts(), (Names{"Error- ID is less than zero", kBehaviorNotFound}));
  Messages().Clear();
  EXPECT_EQ(Restore(99), nullptr);
  EXPECT_EQ(Messages().Texts(), Names{kBehaviorNotFound});
  EXPECT_TRUE(asked.empty());
  ExpectEverySharedSetClosed();
}

// The one entry in asked shows that the object was made and its restore tried; the failure then
// turns the result into null.
TEST_F(ModuleBehaviorRestoreTest, ARecordThatCannotBeReadGivesNoHalfFilledBehaviour) {
  answer = false;
  EXPECT_EQ(Restore(7), nullptr);
  EXPECT_EQ(asked.size(), 1u);
  ExpectEverySharedSetClosed();
}

// The id 12 rules out the row "O" with id 13. "O'Br" is only the start of a name and must not
// match.
TEST_F(ModuleBehaviorRestoreTest, ByNameFindsExactlyThatName) {
  std::unique_ptr<CBehavior> b(App().RestoreBehaviorByName("O'Brien", true));
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->title, "O'Brien");
  EXPECT_EQ(asked, std::vector<std::int64_t>{12});
  EXPECT_EQ(App().RestoreBehaviorByName("O'Br", true), nullptr);
  EXPECT_EQ(Messages().Texts(), Names{kBehaviorNotFound});
  ExpectEverySharedSetClosed();
}

// ---- symbols

class ModuleSymbolRestoreTest : public ConnectedPartsDbTest {
 protected:
  // "O" has the lower id, so a search cut at the quote would come back with symbol 3 instead of 4.
  void SetUp() override {
    ConnectedPartsDbTest::SetUp();
    Exec(path,
         "INSERT INTO \"Symbols\" (\"id\", \"symbol name\", \"description\") VALUES "
         "(3, 'O', 'short'), (4, 'O''Brien', 'quoted'), (5, 'NPN', 'transistor')");
  }
};

TEST_F(ModuleSymbolRestoreTest, ByNameRestoresExactlyThatSymbol) {
  std::unique_ptr<CSymbolTemplate> s(App().RestoreSymbolByName("O'Brien", true));
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->GetName(), "O'Brien");
  EXPECT_EQ(s->GetID(), 4);
  EXPECT_EQ(s->description, "quoted");
  // The other way round: the short name must not pick up the longer one that begins with it.
  std::unique_ptr<CSymbolTemplate> o(App().RestoreSymbolByName("O", true));
  ASSERT_NE(o, nullptr);
  EXPECT_EQ(o->GetID(), 3);
  EXPECT_TRUE(Messages().messages.empty());
  ExpectEverySharedSetClosed();
}

TEST_F(ModuleSymbolRestoreTest, ByIdAndMissingSymbols) {
  std::unique_ptr<CSymbolTemplate> s(App().RestoreSymbolDB(5, true));
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->GetName(), "NPN");
  EXPECT_EQ(App().RestoreSymbolDB(77, true), nullptr);
  EXPECT_EQ(Messages().Texts(), Names{kSymbolNotFound});
  Messages().Clear();
  // This lies between the two stored names, longer than "O" and shorter than "O'Brien", and so
  // matches neither.
  EXPECT_EQ(App().RestoreSymbolByName("O'", true), nullptr);
  EXPECT_EQ(Messages().Texts(), Names{kSymbolNotFound});
  Messages().Clear();
  EXPECT_EQ(App().RestoreSymbolDB(-2, true), nullptr);
  EXPECT_EQ(Messages().Texts(), (Names{"Error- ID is less than zero", kSymbolNotFound}));
  ExpectEverySharedSetClosed();
}

// ---- categories

// root
//   digital         gates (flag)  -> nand (flag);  counters (no flag)
//   analog          amps (flag)   -> opamps (flag); passive (no flag)
constexpr const char* kCategoryRows =
    "INSERT INTO \"categories\" (\"id\", \"name\", \"bCategory\") VALUES (1, 'root', 0), "
    "(2, 'digital', 0), (3, 'gates', 1), (4, 'nand', 1), (5, 'counters', 0), (6, 'analog', 0), "
    "(7, 'amps', 1), (8, 'opamps', 1), (9, 'passive', 0);"
    "INSERT INTO \"category parents\" (\"parentID\", \"childID\", \"position\") VALUES "
    "(1, 2, 0), (1, 6, 1), (2, 3, 0), (3, 4, 0), (2, 5, 1), (6, 7, 0), (7, 8, 0), (6, 9, 1);";

class ModuleCategoriesTest : public ConnectedPartsDbTest {
 protected:
  // Only the rows are written here; each test calls GenerateCategories itself when it wants the
  // lists.
  void SetUp() override {
    ConnectedPartsDbTest::SetUp();
    Exec(path, kCategoryRows);
  }
};

TEST_F(ModuleCategoriesTest, ListsAndMapsFromTheTreeOncePerCategory) {
  Cskemora_testApp& app = App();
  app.GenerateCategories();
  // The second run must replace the lists. If it added to them, every name below would show up
  // twice.
  app.GenerateCategories();
  EXPECT_EQ(app.categoryNames, (Names{"amps", "analog", "counters", "digital", "gates", "nand",
                                      "opamps", "passive", "root"}));
  // The flag decides, not the depth: "nand" is in although it lies under "gates", while "counters"
  // has no flag and is left out.
  EXPECT_EQ(app.digitalCategories, (Names{"gates", "nand"}));
  EXPECT_EQ(app.analogCategories, (Names{"amps", "opamps"}));
  EXPECT_EQ(app.analogTopCategories, Names{"amps"});
  // Made of the flagged digital categories and the top analog ones. "opamps" is flagged but lies
  // below "amps", so it is missing here.
  EXPECT_EQ(app.placeMenuCategories, (Names{"amps", "gates", "nand"}));
  EXPECT_EQ(app.digitalCategoryMap.at("nand"), 4);
  EXPECT_EQ(app.analogCategoryMap.size(), 2u);
  EXPECT_EQ(app.analogTopCategoryMap.at("amps"), 7);
  EXPECT_TRUE(Messages().messages.empty());
  ExpectEverySharedSetClosed();
}

TEST_F(ModuleCategoriesTest, PathsAndIds) {
  Cskemora_testApp& app = App();
  app.GenerateCategories();
  EXPECT_EQ(app.CategoryPathToID("digital:nand"), 4);  // two levels below "digital"
  // Upper and lower case make no difference.
  EXPECT_EQ(app.CategoryPathToID("Digital:GATES"), 3);
  EXPECT_EQ(app.CategoryPathToID("analog"), 6);
  EXPECT_EQ(app.CategoryPathToID("nosuch:gates"), -1);
  // Both names exist, but "opamps" lies under "analog"; the last name is searched only below the
  // first one.
  EXPECT_EQ(app.CategoryPathToID("digital:opamps"), -1);
  EXPECT_EQ(app.CategoryIDToPath(2), "digital");
  // The path back names each level under the root, so it need not equal the path that gave the id:
  // "digital:nand" leads to 4, and 4 leads to "digital:gates:nand".
  EXPECT_EQ(app.CategoryIDToPath(4), "digital:gates:nand");
  EXPECT_EQ(app.CategoryIDToPath(42), "");
}

// With no open database the three calls return without clearing what was read before, and paths
// are still resolved from the lists in memory.
TEST_F(ModuleCategoriesTest, AClosedDatabaseChangesNothing) {
  Cskemora_testApp& app = App();
  app.GenerateCategories();
  pdb->CloseDatabase();
  app.GenerateCategories();
  app.RestoreManufacturerList();
  app.RestoreDigitalLibraryList();
  EXPECT_EQ(app.placeMenuCategories, (Names{"amps", "gates", "nand"}));
  EXPECT_EQ(app.CategoryPathToID("digital:nand"), 4);
}

TEST_F(ModuleCategoriesTest, AMissingCategoryTableIsReportedAndTheListsStayEmpty) {
  Cskemora_testApp& app = App();
  // The lists are filled first, so that finding them empty later shows they were cleared and not
  // just never filled.
  app.GenerateCategories();
  Exec(path, "DROP TABLE \"category parents\"");
  pdb->CloseDatabase();
  pdb->SetDatabase(path);
  Messages().Clear();
  app.GenerateCategories();
  EXPECT_EQ(Messages().Texts(), Names{"Problem generating categories"});
  // The names come from the table that is still there, so all nine are listed; the lists that need
  // the tree stay empty.
  EXPECT_EQ(app.categoryNames.size(), 9u);
  EXPECT_TRUE(app.placeMenuCategories.empty());
  ExpectEverySharedSetClosed();

  Exec(path, "DROP TABLE \"categories\"");
  pdb->CloseDatabase();
  pdb->SetDatabase(path);
  Messages().Clear();
  Messages().Script({platform::Answer::No});
  app.GenerateCategories();
  // Asserted, because the next line reads the first message.
  ASSERT_EQ(Messages().messages.size(), 2u);
  EXPECT_EQ(Messages().messages[0].text, "Problem opening category table #1");
  EXPECT_TRUE(app.categoryNames.empty());
  ExpectEverySharedSetClosed();
}

TEST_F(ModuleCategoriesTest, SetDatabaseFillsTheListsWhenThePathChanges) {
  Exec(path,
       "INSERT INTO \"Manufacturer\" (\"Manufacturer\") VALUES ('Zeta'), ('Acme'), ('');"
       "INSERT INTO \"Digital Libraries\" (\"Name\", \"Type\") VALUES ('TTL', 'std'), ('', 'x')");
  const std::string other = partsdbtest::NewPartsFile(dir, "other.mdb");
  Exec(other, "INSERT INTO \"Manufacturer\" (\"Manufacturer\") VALUES ('Other')");
  Cskemora_testApp& app = App();
  // The fixture opened this path already: categories, but not the two lists.
  app.SetDatabase(path);
  // The manufacturers were added after the fixture had opened the file, and setting the same path
  // does not read them again.
  EXPECT_TRUE(app.manufacturerNames.empty());
  EXPECT_EQ(app.placeMenuCategories, (Names{"amps", "gates", "nand"}));

  app.SetDatabase(other);
  EXPECT_EQ(app.manufacturerNames, Names{"Other"});
  EXPECT_TRUE(app.digitalLibraries.empty());
  // The new file has no category rows, so the place menu of the former file must go.
  EXPECT_TRUE(app.placeMenuCategories.empty());

  app.SetDatabase(path);
  // The names are sorted and the blank one is dropped: "Zeta", "Acme" and "" become two entries.
  EXPECT_EQ(app.manufacturerNames, (Names{"Acme", "Zeta"}));
  ASSERT_EQ(app.digitalLibraries.size(), 1u);
  EXPECT_EQ(app.digitalLibraries[0].name, "TTL");
  EXPECT_EQ(app.digitalLibraries[0].type, "std");
  EXPECT_EQ(app.placeMenuCategories, (Names{"amps", "gates", "nand"}));

  // The same path again: categories anew, the two lists as they were.
  Exec(path, "INSERT INTO \"Manufacturer\" (\"Manufacturer\") VALUES ('Beta')");
  // Emptied by hand, so that a full list after the call proves the categories were read again.
  app.placeMenuCategories.clear();
  app.SetDatabase(path);
  // "Beta" is in the file by now; its absence shows that this list was not read again.
  EXPECT_EQ(app.manufacturerNames, (Names{"Acme", "Zeta"}));
  EXPECT_EQ(app.placeMenuCategories, (Names{"amps", "gates", "nand"}));
  ExpectEverySharedSetClosed();
}

// ---- model files

TEST(ModuleModelFilePath, JoinsTheFoldersUnderTheFileLetter) {
  Cskemora_testApp& app = App();
  app.settings.dataPath = "/opt/zx-data/";
  app.settings.modelPath = "models";
  EXPECT_EQ(app.GetModelFilePath("resistor.lib"), "/opt/zx-data/models/R/resistor.lib");
  // The trailing slash is removed in the setting itself, not only in the path returned.
  EXPECT_EQ(app.settings.dataPath, "/opt/zx-data");
  // A name that starts with a digit or an underscore goes under "A"; a letter gives its own folder
  // in upper case.
  EXPECT_EQ(app.GetModelFilePath("1n4148.lib"), "/opt/zx-data/models/A/1n4148.lib");
  EXPECT_EQ(app.GetModelFilePath("_x.lib"), "/opt/zx-data/models/A/_x.lib");
  // An empty name, a separator of either kind, or two dots in a row anywhere in the name gives an
  // empty path, so a file name cannot lead out of its folder.
  for (const char* unsafe : {"", "../x.lib", "a/b.lib", "a\\b.lib", "..", "x..lib"})
    EXPECT_EQ(app.GetModelFilePath(unsafe), "") << unsafe;
  app.settings.dataPath = "\\";
  // The result is not used; the call is made for what it does to the setting.
  app.GetModelFilePath("q.lib");
  EXPECT_EQ(app.settings.dataPath, "\\");  // one character stays
}

}  // namespace
}  // namespace skemora
