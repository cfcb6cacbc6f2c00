// Digital models stored in and restored from a real parts database file: the SimModels row
// under each edit mode, the [DigitalModelPins] and [Model Properties] rows, the restores, the
// class defaults and stores that fail part way, read back with the sqlite3 tool.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "PartsDbFixture.h"
#include "platform/TestSupport.h"
#include "skemora/CDigitalModel.h"
#include "skemora/ModelsContext.h"
#include "skemora/TDevModel.h"
#include "skemora/TDynDevModel.h"
#include "skemora/TModelPin.h"

namespace skemora {
namespace {

using platform::testing::Messages;
using Texts = std::vector<std::string>;

// The apostrophe tests the quoting of names in the store. In the queries of these tests it has to
// be doubled.
constexpr const char* kTitle = "O'Hara 74LS00";
// Values that were never set are stored as rows with an empty value, not left out. The order is
// that of the row ids, so it is the order of writing.
constexpr const char* kCombinationalRows = "CPD,\nIIH,\nIIL,\nIOH,\nIOL,\nStaticI,\nCapIn,5p\n";

// Opened in binary mode so that no byte is translated; the empty braces make the iterator that
// marks the end of the stream.
std::string FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TModelPin* AddModelPin(CDigitalModel& m, const std::string& name, int direction) {
  auto* pin = new TModelPin;
  pin->name = name;
  pin->symbolPin = name;
  pin->direction = direction;
  pin->pinClass = 2;
  pin->owner = &m;
  // The list holds a reference of its own to the pin, so one is taken before the pin goes in. The
  // slot that Add returns becomes both the list index and the ordinal. The pins are then marked as
  // changed, which has to follow each change to the list.
  pin->Retain();
  pin->SetListIndex(m.pins.Add(pin));
  pin->ordinal = pin->GetListIndex();
  m.InvalidatePins();
  return pin;
}

// A quad nand of class 58: pins A, B, Y, CapIn "5p", title with trailing blanks.
std::unique_ptr<TDevModel> Nand(const std::string& title = std::string(kTitle) + "  ") {
  auto m = std::make_unique<TDevModel>();
  m->classID = 58;
  m->title = title;
  m->description = "quad nand";
  m->SetCapIn("5p");
  AddModelPin(*m, "A", 0);
  AddModelPin(*m, "B", 0);
  AddModelPin(*m, "Y", 1);
  // Set so that a test can see a successful store clear the mark and a failed one leave it.
  m->modifiedMark = 1;
  return m;
}

// An empty slot is shown as "<hole>", so a pin removed from the middle stays visible.
Texts PinNames(const CDigitalModel& m) {
  Texts names;
  for (CElementInList* e : m.pins.Slots())
    names.push_back(e ? static_cast<CBehPin*>(e)->name : "<hole>");
  return names;
}

class DigitalModelStore : public partsdbtest::ConnectedPartsDbTest {
 protected:
  void SetUp() override {
    ConnectedPartsDbTest::SetUp();
    // The conflict list is shared by all models and would otherwise carry entries over from an
    // earlier test.
    ModelsCtx().storeConflicts.clear();
  }
  // The name goes into the SQL literal as it is, so the caller doubles any apostrophe. The newline
  // is removed only if a row was found.
  std::string Id(const std::string& name) {
    std::string row = Sql("SELECT id FROM SimModels WHERE Name = '" + name + "';");
    if (!row.empty()) row.pop_back();
    return row;
  }
  std::string Properties(const std::string& model) {
    return Sql("SELECT Name, Value FROM [Model Properties] WHERE ModelName = '" + model +
               "' ORDER BY ID;");
  }
};

TEST_F(DigitalModelStore, ANewModelWritesItsRowPinsAndValues) {
  auto m = Nand();
  ASSERT_EQ(m->StoreDigitalDB(2), 1);
  // The tool prints NULL and an empty text alike, so both columns are also tested with IS NOT
  // NULL. The "1,," pairs in the expected row mean present but empty.
  EXPECT_EQ(Sql("SELECT Name, [Internal Type], [digital Class], SourceID, ManufacturerID, "
                "Keywords IS NOT NULL, Keywords, [library class] IS NOT NULL, [library class], "
                "Description FROM SimModels;"),
            "O'Hara 74LS00,54,58,-1,-1,1,,1,,quad nand\n");
  EXPECT_EQ(Properties("O''Hara 74LS00"), kCombinationalRows);
  EXPECT_EQ(Sql("SELECT PinName, number, Direction FROM DigitalModelPins ORDER BY ID;"),
            "A,0,0\nB,1,0\nY,2,1\n");
  // Each pin holds the id of its row, by which a part's pin rows name it.
  std::string ids;
  for (CElementInList* e : m->pins.Slots())
    ids += std::to_string(static_cast<CBehPin*>(e)->id) + "\n";
  EXPECT_EQ(ids, Sql("SELECT ID FROM DigitalModelPins ORDER BY number;"));
  // Storing a model writes its own pin rows only; the part pins table stays empty.
  EXPECT_EQ(Count("Pins"), 0);
  EXPECT_EQ(std::to_string(m->dbID), Id("O''Hara 74LS00"));
  // The title was made with two trailing blanks. They are gone from the model as well as from the
  // row, so later look-ups by title match.
  EXPECT_EQ(m->title, kTitle);
  EXPECT_EQ(m->modifiedMark, 0);
  EXPECT_TRUE(Messages().messages.empty()) << Messages().Texts().front();

  // A clocked model adds its four timing values.
  TDynDevModel clocked;
  // Only the set-up time is given. The other three clocked values are stored with their default 0,
  // whereas the unset combinational values are stored empty.
  clocked.classID = 24;
  clocked.title = "DFF";
  clocked.setupTime.SetText("20n");
  ASSERT_EQ(clocked.StoreDigitalDB(2), 1);
  EXPECT_EQ(Properties("DFF"),
            "CPD,\nIIH,\nIIL,\nIOH,\nIOL,\nStaticI,\nCapIn,\nHoldTime,0\nMaxFreq,0\n"
            "PulseWidthD2,0\nSetupTime,20n\n");
}

TEST_F(DigitalModelStore, ATakenNameOnAddAsksAndNoLeavesTheFileAsItWas) {
  auto first = Nand();
  ASSERT_EQ(first->StoreDigitalDB(2), 1);
  const std::string before = FileBytes(path);
  auto second = Nand();
  second->description = "second";
  // Answers are scripted before the call, because the question is asked in the middle of the
  // store.
  Messages().Script({platform::Answer::No});
  EXPECT_EQ(second->StoreDigitalDB(2), 0);
  EXPECT_EQ(Messages().Texts(),
            Texts{"Model with requested name O'Hara 74LS00 already exists.  Would you like to "
                  "replace the model?."});
  EXPECT_EQ(FileBytes(path), before);
  // A store that was declined must not leave the model tied to the existing row.
  EXPECT_EQ(second->dbID, -1);

  Messages().Script({platform::Answer::Yes});
  ASSERT_EQ(second->StoreDigitalDB(2), 1);
  // Replacing reuses the existing row with its id, so whatever refers to the model by id stays
  // valid. The pin rows are matched up too and remain 3, not 6.
  EXPECT_EQ(second->dbID, first->dbID);
  EXPECT_EQ(Sql("SELECT id, Description FROM SimModels;"),
            std::to_string(first->dbID) + ",second\n");
  EXPECT_EQ(Sql("SELECT count(*) FROM DigitalModelPins;"), "3\n");
}

TEST_F(DigitalModelStore, AnEditRenamesAfterTheQuestionAndRefusesATakenName) {
  auto m = Nand();
  ASSERT_EQ(m->StoreDigitalDB(2), 1);
  auto other = Nand("7402");
  ASSERT_EQ(other->StoreDigitalDB(2), 1);
  const std::int32_t id = m->dbID;

  struct Case {
    const char* newTitle;
    platform::Answer answer;
    Texts messages;
    std::int16_t result;
    const char* names;  // SimModels names by id afterwards
  };
  // The cases build on each other, since the record keeps the name of the last accepted store. In
  // the first, the name belongs to another record, so the store is refused before any question and
  // the scripted Yes isn't used. The fourth renames from 74/00, left by the third, to 74LS00.
  const Case cases[] = {
      {"7402",
       platform::Answer::Yes,
       {"Model record with new name already exists.  Can't continue with save."},
       0,
       "O'Hara 74LS00\n7402\n"},
      {"74LS00",
       platform::Answer::No,
       {"Model name has changed.  Continue with save?"},
       0,
       "O'Hara 74LS00\n7402\n"},
      // "/" skips the taken-name look-up and goes to the question.
      {"74/00",
       platform::Answer::Yes,
       {"/ in name", "Model name has changed.  Continue with save?"},
       1,
       "74/00\n7402\n"},
      {"74LS00",
       platform::Answer::Yes,
       {"Model name has changed.  Continue with save?"},
       1,
       "74LS00\n7402\n"},
  };
  for (const Case& c : cases) {
    Messages().Clear();
    // The "/" note takes an OK before the question.
    if (std::string(c.newTitle).find('/') != std::string::npos)
      Messages().Script({platform::Answer::Ok});
    Messages().Script({c.answer});
    m->title = c.newTitle;
    EXPECT_EQ(m->StoreDigitalDB(1), c.result) << c.newTitle;
    EXPECT_EQ(Messages().Texts(), c.messages) << c.newTitle;
    // The record is found by its id, not by its name. The id must therefore survive refused stores
    // too, or the next edit would have no record.
    EXPECT_EQ(m->dbID, id) << c.newTitle;
    EXPECT_EQ(Sql("SELECT Name FROM SimModels ORDER BY id;"), c.names) << c.newTitle;
  }
  // Each store writes the pins under the title of the time; rows under an old title stay.
  EXPECT_EQ(Sql("SELECT DISTINCT modelName FROM DigitalModelPins ORDER BY modelName;"),
            "74/00\n7402\n74LS00\nO'Hara 74LS00\n");
}

TEST_F(DigitalModelStore, RefusedModesStoreNothing) {
  auto m = Nand();
  Messages().Clear();
  // Mode 1 edits an existing record, and this model has never been stored. Mode 5 below isn't a
  // known mode at all.
  EXPECT_EQ(m->StoreDigitalDB(1), 0);
  EXPECT_EQ(Messages().Texts(), Texts{"Behavior record not found.  Edit will be aborted."});
  Messages().Clear();
  EXPECT_EQ(m->StoreDigitalDB(5), 0);
  EXPECT_EQ(Messages().Texts(), Texts{"Invalid edit mode"});
  EXPECT_EQ(Count("SimModels"), 0);
  EXPECT_EQ(Count("DigitalModelPins"), 0);
  EXPECT_EQ(Count("Model Properties"), 0);
}

TEST_F(DigitalModelStore, ImportsKeepOrOverwriteASameNamedModelAndLogTheConflict) {
  auto m = Nand();
  ASSERT_EQ(m->StoreDigitalDB(2), 1);
  const std::string before = FileBytes(path);
  auto imported = Nand();
  imported->description = "imported";
  imported->SetCapIn("7p");
  // Mode 8 leaves a stored model of the same name alone and mode 7 overwrites it. Neither asks the
  // user; the conflict is written to the log instead.
  EXPECT_EQ(imported->StoreDigitalDB(8), 0);
  EXPECT_EQ(FileBytes(path), before);
  EXPECT_EQ(ModelsCtx().storeConflicts,
            Texts{"behavior conflict: O'Hara 74LS00 (model was not modified)"});

  ASSERT_EQ(imported->StoreDigitalDB(7), 1);
  EXPECT_EQ(ModelsCtx().storeConflicts.back(),
            "behavior conflict: O'Hara 74LS00 (model was modified anyway)");
  EXPECT_EQ(imported->dbID, m->dbID);
  // The join proves that CategoryID leads to a real category row. The test gave the model no
  // category, so the store has filed it under Digital.
  EXPECT_EQ(Sql("SELECT s.Description, c.name FROM SimModels s JOIN categories c ON "
                "c.id = s.CategoryID;"),
            "imported,Digital\n");
  EXPECT_EQ(Sql("SELECT Value FROM [Model Properties] WHERE Name = 'CapIn';"), "7p\n");
  EXPECT_EQ(imported->category, "Digital");
  EXPECT_TRUE(Messages().messages.empty());
}

TEST_F(DigitalModelStore, ASecondStoreKeepsTheRowsOfPinsItStillHas) {
  auto m = Nand();
  ASSERT_EQ(m->StoreDigitalDB(2), 1);
  const std::string idOfA = Sql("SELECT ID FROM DigitalModelPins WHERE PinName = 'A';");
  CBehPin* b = m->pins.GetAt(1);
  // The slot is emptied first and the reference released after, so the list never points to a
  // freed pin. The hole keeps the later pins in place: Y stays number 2 and Z goes to slot 3.
  m->pins.SetAt(1, nullptr);
  b->Release();
  AddModelPin(*m, "Z", 1);
  // Only the case changes, and the pin must still be matched to its old row: the name is updated
  // and the id stays.
  m->pins.GetAt(0)->name = "a";
  // The semicolon brings a warning but doesn't stop the store, and the pin gets its row.
  AddModelPin(*m, "A;B", 0);
  Messages().Clear();
  ASSERT_EQ(m->StoreDigitalDB(1), 1);
  EXPECT_EQ(Messages().Texts(), Texts{"Warning: ';' in pin name A;B.  This will cause problems."});
  EXPECT_EQ(Sql("SELECT PinName, number FROM DigitalModelPins ORDER BY number;"),
            "a,0\nY,2\nZ,3\nA;B,4\n");
  EXPECT_EQ(Sql("SELECT ID FROM DigitalModelPins WHERE PinName = 'a';"), idOfA);
}

TEST_F(DigitalModelStore, StoredPinsComeBackAtTheirNumbers) {
  // The rows are inserted out of order, so the positions must come from number and not from the
  // row ids.
  Sql("INSERT INTO DigitalModelPins (modelName, PinName, number, Direction) VALUES "
      "('M', 'C', 2, 1), ('M', 'A', 0, 0), ('M', 'B', 1, 0), ('M', 'B2', 1, 1);");
  CDigitalModel m;
  m.RestorePinsByName("M");
  // B2 shares number 1 with B. The pin keeps the name B from the first row, but its direction
  // becomes 1, from the second.
  EXPECT_EQ(PinNames(m), (Texts{"A", "B", "C"}));
  // The second row of number 1 is read into the pin the first one made.
  EXPECT_EQ(m.pins.GetAt(1)->direction, 1);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(m.pins.GetAt(i)->ordinal, i);
  EXPECT_EQ(m.pins.GetAt(0)->pinClass, 0);  // the restore of the model marks them
}

TEST_F(DigitalModelStore, RenumberingGivesEveryPinANumberOfItsOwn) {
  // P holds number 1 and takes the row of number 1; Q (number -1) takes its position, 1, which
  // P has, so the lowest free number, 0; R (number 1 again) the next free one, 2.
  CDigitalModel m;
  AddModelPin(m, "P", 0)->ordinal = 1;
  AddModelPin(m, "Q", 0)->ordinal = -1;
  AddModelPin(m, "R", 0)->ordinal = 1;
  Sql("INSERT INTO DigitalModelPins (modelName, PinName, number) VALUES ('M', 'row', 1);");
  m.RestorePinsByName("M");
  // P also keeps its name: the row called "row" is read into it without renaming it. The pins end
  // up sorted by number, Q 0, P 1 and R 2.
  EXPECT_EQ(PinNames(m), (Texts{"Q", "P", "R"}));
  for (int i = 0; i < 3; ++i) EXPECT_EQ(m.pins.GetAt(i)->ordinal, i);
}

TEST_F(DigitalModelStore, ARestoreTakesBackTheRowValuesAndPins) {
  Sql("INSERT INTO categories (id, name) VALUES (40, 'root'), (41, 'Gates');"
      "INSERT INTO [category parents] (parentID, childID, position) VALUES (40, 41, 0);");
  // The categories were inserted by the outside tool, so the tree held in memory has to be loaded
  // again before id 41 can be turned into its name.
  pdb->LoadCategoryTree();
  auto m = Nand();
  m->edifName = "NAND4";
  m->libraryName = "LS";
  m->categoryID = 41;
  ASSERT_EQ(m->StoreDigitalDB(2), 1);

  for (const bool byName : {true, false}) {
    // A clocked model is used on purpose to read a combinational record. The 3n set beforehand
    // shows whether values without a row are left alone.
    TDynDevModel back;
    back.setupTime.SetText("3n");
    ASSERT_TRUE(byName ? back.RestoreDB(kTitle, false) : back.RestoreDB(m->dbID, false));
    EXPECT_EQ(back.classID, 58);
    EXPECT_EQ(back.title, kTitle);
    EXPECT_EQ(back.dbID, m->dbID);
    EXPECT_EQ(back.description, "quad nand");
    EXPECT_EQ(back.edifName, "NAND4");
    EXPECT_EQ(back.libraryName, "LS");
    EXPECT_EQ(back.category, "Gates");
    EXPECT_EQ(back.CapIn.GetText(), "5p");
    // The rows of a combinational model leave the clocked values as they were made.
    EXPECT_EQ(back.setupTime.GetText(), "3n");
    EXPECT_EQ(back.holdTime.GetText(), "0");
    EXPECT_EQ(PinNames(back), (Texts{"A", "B", "Y"}));
    EXPECT_EQ(back.pins.GetAt(2)->pinClass, 2);
    EXPECT_EQ(back.CBehavior::modelClass, kBehaviorDigital);
    // The SimModels record set is shared through the database object, so each restore must close
    // it again.
    EXPECT_FALSE(pdb->GetSimModSet()->IsOpen());
  }
  EXPECT_TRUE(Messages().messages.empty()) << Messages().Texts().front();

  CDigitalModel missing;
  // Both look-ups fail with a message, and the wording differs between the one by name and the one
  // by id.
  EXPECT_FALSE(missing.RestoreDB("nothing", false));
  EXPECT_FALSE(missing.RestoreDB(m->dbID + 10, false));
  EXPECT_EQ(Messages().Texts(), (Texts{"Simulation Model Not Found",
                                       "Simulation Model Not Found, CDigitalModel::RestoreDB"}));
}

TEST_F(DigitalModelStore, AFailedReadIsReported) {
  auto m = Nand();
  ASSERT_EQ(m->StoreDigitalDB(2), 1);
  Sql("DROP TABLE [Model Properties];");
  // The table was dropped through the outside tool, so the database is closed and opened again to
  // work with the changed schema.
  pdb->CloseDatabase();
  pdb->SetDatabase(path);
  Messages().Clear();
  // By name the row's fields stand and the restore counts as done; by id it does not.
  TDevModel byName;
  EXPECT_TRUE(byName.RestoreDB(kTitle, false));
  EXPECT_EQ(byName.classID, 58);
  TDevModel byID;
  EXPECT_FALSE(byID.RestoreDB(m->dbID, false));
  EXPECT_EQ(Messages().Texts(), (Texts{"exception in CDigitalModel::RestoreDB",
                                       "exception in CDigitalModel::RestoreDB"}));
  // The record set must be closed on the way out of the failed reads too.
  EXPECT_FALSE(pdb->GetSimModSet()->IsOpen());
}

TEST_F(DigitalModelStore, ClassDefaultsComeFromTheRecordOfTheModelsClass) {
  // Three records that are easy to mix up: another digital class (2), the wanted class 24, and
  // class 24 under a type other than the 54 of digital models. Their set-up times are 99n, 20n and
  // 1n, so the value that arrives tells which record was used.
  Sql("INSERT INTO SimModels (Name, [Internal Type], [digital Class]) VALUES "
      "('74169 defaults', 54, 2), ('7474 defaults', 54, 24), ('analog 24', 4, 24);"
      "INSERT INTO [Model Properties] (ModelName, Name, Value) VALUES "
      "('74169 defaults', 'SetupTime', '99n'), ('7474 defaults', 'SetupTime', '20n'), "
      "('7474 defaults', 'CapIn', '4p'), ('analog 24', 'SetupTime', '1n');"
      "INSERT INTO DigitalModelPins (modelName, PinName, number) VALUES "
      "('7474 defaults', 'S', 0), ('7474 defaults', 'Ck', 1), ('7474 defaults', 'D', 2), "
      "('7474 defaults', 'Q', 3);");
  TDynDevModel m;
  m.classID = 24;
  m.RestoreClassDefaults();
  EXPECT_EQ(m.setupTime.GetText(), "20n");
  EXPECT_EQ(m.CapIn.GetText(), "4p");

  TDynDevModel fresh;
  fresh.classID = 24;
  // This pin isn't in the class record and must be gone afterwards: the class pins replace the
  // list.
  AddModelPin(fresh, "old", 0);
  fresh.RestoreClassPins(true);
  EXPECT_EQ(PinNames(fresh), (Texts{"S", "Ck", "D", "Q"}));
  // Pins made from the rows are in use and digital, as the class's own are.
  for (CElementInList* e : fresh.pins.Slots()) {
    const auto* pin = static_cast<CBehPin*>(e);
    EXPECT_EQ(pin->active, 1) << pin->name;
    EXPECT_EQ(pin->pinClass, 2) << pin->name;
  }

  TDynDevModel none;
  // No record has this class. Values and pins must then stay as they were, and the list must not
  // be emptied before the search has succeeded.
  none.classID = 77;
  AddModelPin(none, "kept", 0);
  none.RestoreClassParameters();
  none.RestoreClassPins(true);
  EXPECT_EQ(PinNames(none), Texts{"kept"});
  EXPECT_EQ(none.setupTime.GetText(), "0");
}

TEST_F(DigitalModelStore, AFailurePartWayLeavesTheFileAsItWas) {
  struct Case {
    const char* trigger;
  };
  // The first trigger lets two pin rows in and refuses the third, so A and B are written when Y
  // fails. The second refuses the first property row. In both cases rows have been written already
  // and must be taken back.
  const Case cases[] = {
      {"CREATE TRIGGER refuse BEFORE INSERT ON DigitalModelPins WHEN "
       "(SELECT count(*) FROM DigitalModelPins) >= 2 BEGIN SELECT RAISE(ABORT, 'no'); END;"},
      {"CREATE TRIGGER refuse BEFORE INSERT ON [Model Properties] BEGIN "
       "SELECT RAISE(ABORT, 'no'); END;"},
  };
  for (const Case& c : cases) {
    Sql("DROP TRIGGER IF EXISTS refuse;");
    Sql(c.trigger);
    // Read after the trigger is created, since that changes the file as well.
    const std::string before = FileBytes(path);
    auto m = Nand();
    Messages().Clear();
    EXPECT_EQ(m->StoreDigitalDB(2), 0) << c.trigger;
    EXPECT_EQ(Messages().Texts(), Texts{"Update failed in CBehavior::StoreDB"});
    EXPECT_EQ(FileBytes(path), before) << c.trigger;
    // The model is also left as it was: no id of a row that was undone, and still marked as
    // modified, so it can be stored again.
    EXPECT_EQ(m->dbID, -1);
    EXPECT_EQ(m->modifiedMark, 1);
  }
}

TEST_F(DigitalModelStore, NoDatabaseAnswersMinusOne) {
  pdb->CloseDatabase();
  auto m = Nand();
  // -1 means that there was no database to write to, as distinct from 0 for a refused or failed
  // store and 1 for a finished one. Since -1 also counts as true, callers must compare the value.
  EXPECT_EQ(m->StoreDigitalDB(2), -1);
  EXPECT_EQ(Messages().Texts(),
            Texts{"Update failed in CDigitalModel::StoreDB.  Database may be read-only."});
}

}  // namespace
}  // namespace skemora
