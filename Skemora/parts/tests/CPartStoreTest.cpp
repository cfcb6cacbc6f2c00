// Parts stored in a real parts database file with the behaviour, symbol and part pins they
// hold, under each edit mode, with their questions, refusals and failures, read back with the
// sqlite3 tool.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "PartTestSupport.h"
#include "PartsDbFixture.h"
#include "platform/TestSupport.h"
#include "skemora/CMiniPartPin.h"
#include "skemora/PartPackageBase.h"
#include "skemora/TLine.h"

namespace skemora {
namespace {

using parttest::AddModelPin;
using parttest::MakeSymbol;
using platform::Answer;
using platform::testing::Messages;

// Reads the whole file, so two snapshots taken around a store show whether even one byte was
// written, which row queries could miss. Binary mode keeps line-end translation out of the
// comparison.
std::string FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Fills in the pure virtual methods with fixed answers. The refusal test needs only a non-null
// package pointer on the part, so no footprint is kept.
class PackageDouble : public CPartPackageBase {
 public:
  std::string GetTitle() const override { return "U1"; }
  int GetGroupCount(std::string_view) const override { return 1; }
  CElementInList* GetFootprint() const override { return nullptr; }
  void SetFootprint(CElementInList*) override {}
};

class PartStoreTest : public partsdbtest::ConnectedPartsDbTest {
 protected:
  void SetUp() override {
    ConnectedPartsDbTest::SetUp();
    CSymbol symbol = MakeSymbol("RES", {"1", "2"});
    // This line is the one GraphicObjects row that a stored RES gives. Its two pins are counted in
    // Sym_Pins instead.
    symbol.InsertGraphicObject(-1, new TLine(0, 0, 10, 0));
    AddTableSymbol(doc, symbol);
  }

  // A two-pin part of the title on the symbol RES, its behaviour of the same title.
  CPart* MakePart(const std::string& title) {
    // The model pins P and N name symbol pins "1" and "2", which are the pins SetUp gives RES, so
    // both part pins find a partner. BuildPartPins comes last, when the symbol name and the
    // behaviour it draws on are set.
    auto* part = new CPart(&doc);
    part->AddToList(doc.parts);
    part->Retain();
    part->m_parttitle = title;
    part->m_refroot = "R";
    part->m_symbolname = "RES";
    part->m_category = "Passive";
    part->m_description = "resistor " + title;
    auto* b = new CBehavior;
    b->title = title;
    b->deviceType = 4;
    AddModelPin(*b, "P", "1");
    AddModelPin(*b, "N", "2");
    part->SetBehavior(b);
    part->BuildPartPins();
    return part;
  }

  // The modes as the tests below exercise them: 1 saves a part already stored, found by its id; 2
  // adds and asks when the name is taken; 8 leaves a taken name alone without asking; 5 and 7
  // overwrite or add without asking; 3 is refused.
  bool Store(CPart& part, std::int16_t mode) {
    return part.StoreDB(*pdb->GetPartsSet(), mode, false);
  }

  std::string PartRows() {
    return Sql(
        "SELECT id, [Device Name], [Sch Name], Status, IsNotDevice, modelID, SymbolID, "
        "Description FROM Parts ORDER BY id;");
  }

  CCktDoc doc;
};

TEST_F(PartStoreTest, ANewPartWritesItsRowItsBehaviourItsSymbolAndItsPartPins) {
  // The planted mapping carries Device ID 1, the id that the first part stored in an empty table
  // receives. The store has to clear it, or the new part would inherit a mapping that was never
  // made for it.
  Sql("INSERT INTO DevicePartMap ([Device ID], [Part ID]) VALUES (1, 9);");
  CPart& part = *MakePart("R1");
  // Both texts are longer than the 50 characters the row takes: 60 and 55 go in, 50 of each are
  // stored. The cut applies to the row alone, and the part in memory keeps its full texts.
  part.m_description = std::string(60, 'd');
  part.m_keyword = std::string(55, 'k');
  ASSERT_TRUE(Store(part, 2));
  EXPECT_TRUE(Messages().messages.empty()) << Messages().Texts().front();
  EXPECT_EQ(part.m_partID, 1);
  EXPECT_EQ(PartRows(), "1,R1,R,2001,0,1,1," + std::string(50, 'd') + "\n");
  // The category is compared through a lookup by name, which yields 1 for a match, so the test
  // does not depend on the id that "Passive" has.
  EXPECT_EQ(Sql("SELECT NameIndex, length(Keywords), CategoryID = (SELECT id FROM categories "
                "WHERE name = 'Passive') FROM Parts;"),
            "R00000000000000001000000000000000000,50,1\n");
  EXPECT_EQ(part.m_description, std::string(60, 'd'));
  EXPECT_EQ(part.m_keyword.size(), 55u);
  EXPECT_EQ(Sql("SELECT id, Name FROM SimModels;"), "1,R1\n");
  EXPECT_EQ(Sql("SELECT [symbol name] FROM Symbols;"), "RES\n");
  EXPECT_EQ(Sql("SELECT count(*) FROM GraphicObjects WHERE SymbolID = 1;"), "1\n");
  // One row per part pin, naming the Pins row of its model pin and the Sym_Pins row of its
  // symbol pin.
  EXPECT_EQ(Sql("SELECT pp.partID, p.name, s.PinName FROM partPins pp JOIN Pins p ON p.id = "
                "pp.modelPinID JOIN Sym_Pins s ON s.ID = pp.symbolPinID ORDER BY p.name;"),
            "1,N;2,2\n1,P;1,1\n");
  EXPECT_EQ(Sql("SELECT count(*) FROM DevicePartMap;"), "0\n");
  EXPECT_EQ(part.m_symbolID, 1);
  EXPECT_EQ(part.m_modelID, 1);
}

TEST_F(PartStoreTest, StoringInThePartsTableWritesTheSameRows) {
  CPart& part = *MakePart("R1");
  part.m_description = std::string(60, 'd');
  ASSERT_TRUE(part.StoreInPartsTable(2));
  EXPECT_EQ(PartRows(), "1,R1,R,2001,0,1,1," + std::string(50, 'd') + "\n");
  EXPECT_EQ(Sql("SELECT count(*) FROM partPins WHERE partID = 1;"), "2\n");
  // Without a connection the store reports false. Building R2 still works, because MakePart
  // touches only the document.
  pdb->DisconnectDatabase();
  EXPECT_FALSE(MakePart("R2")->StoreInPartsTable(2));
}

TEST_F(PartStoreTest, AddOnATakenNameAsksAndKeepOnATakenNameChangesNothing) {
  ASSERT_TRUE(Store(*MakePart("R1"), 2));
  const std::string before = FileBytes(path);
  CPart& again = *MakePart("R1");
  again.m_description = "changed";
  // The scripted answer is given to the next question. No must end the store before anything is
  // written, and the part keeps the id -1 of one that was never stored.
  Messages().Script({Answer::No});
  EXPECT_FALSE(Store(again, 2));
  EXPECT_EQ(Messages().Texts(),
            std::vector<std::string>{"Part with requested name R1 already exists.  Would you like "
                                     "to replace the part?."});
  EXPECT_EQ(FileBytes(path), before);
  EXPECT_EQ(again.m_partID, -1);
  // Clearing the log lets the next check prove that mode 8 itself showed nothing.
  Messages().Clear();
  EXPECT_FALSE(Store(again, 8));
  EXPECT_TRUE(Messages().messages.empty());
  EXPECT_EQ(FileBytes(path), before);
  Messages().Script({Answer::Yes});
  ASSERT_TRUE(Store(again, 2));
  // Yes replaces the row in place: the id is still 1 and only the description differs. Two part
  // pins rather than four show that the old ones were replaced, not added to.
  EXPECT_EQ(PartRows(), "1,R1,R,2001,0,1,1,changed\n");
  EXPECT_EQ(Sql("SELECT count(*) FROM partPins;"), "2\n");
}

TEST_F(PartStoreTest, ARenameOntoATakenNameIsRefused) {
  ASSERT_TRUE(Store(*MakePart("R1"), 2));
  CPart& other = *MakePart("R2");
  ASSERT_TRUE(Store(other, 2));
  const std::string before = FileBytes(path);
  // The part still has id 2 while its new title belongs to row 1. Saving it would leave two parts
  // of one name, so the store stops with a notice and offers no choice.
  other.m_parttitle = "R1";
  EXPECT_FALSE(Store(other, 1));
  EXPECT_EQ(
      Messages().Texts(),
      std::vector<std::string>{"Part with new name already exists.  Can't continue with save."});
  EXPECT_EQ(FileBytes(path), before);
  EXPECT_EQ(other.m_partID, 2);
  // A free new name asks, and Yes renames the row.
  other.m_parttitle = "R3";
  other.GetBehavior()->title = "R2";
  Messages().Clear();
  Messages().Script({Answer::Yes});
  ASSERT_TRUE(Store(other, 1));
  EXPECT_EQ(Messages().Texts(),
            std::vector<std::string>{"Part name has changed.  Continue with save?"});
  EXPECT_EQ(Sql("SELECT id, [Device Name] FROM Parts ORDER BY id;"), "1,R1\n2,R3\n");
}

TEST_F(PartStoreTest, RefusalsShowTheirMessageAndWriteNothing) {
  const std::string before = FileBytes(path);
  CPart& untitled = *MakePart("");
  EXPECT_FALSE(Store(untitled, 2));
  CPart& packaged = *MakePart("U1");
  PackageDouble package;
  packaged.m_partPackage = &package;
  EXPECT_FALSE(Store(packaged, 2));
  // With the package gone, the next refusal can only come from the mode. The reset also matters
  // for lifetime: the part lives in the fixture's document, which outlasts the local package.
  packaged.m_partPackage = nullptr;
  EXPECT_FALSE(Store(packaged, 3));
  CPart& lost = *MakePart("R9");
  // No row has id 42, and mode 1 needs an existing row to save over.
  lost.m_partID = 42;
  EXPECT_FALSE(Store(lost, 1));
  EXPECT_EQ(Messages().Texts(),
            (std::vector<std::string>{
                "Title is Empty.  Can't store.",
                "Can't store parts with part-packages back to the database at this point in time.",
                "Bad edit mode...",
                "Part not found- attempting to store part using edit storage mode."}));
  EXPECT_EQ(FileBytes(path), before);
}

TEST_F(PartStoreTest, AStoreFailingInItsSymbolOrBehaviourLeavesTheFileAsItWas) {
  ASSERT_TRUE(Store(*MakePart("R1"), 2));
  // Each round makes one table reject inserts, so the store fails once while writing the symbol's
  // pins and once while writing the behaviour's pins. Both times the rows already written must be
  // rolled back.
  for (const char* table : {"Sym_Pins", "Pins"}) {
    SCOPED_TRACE(table);
    const std::string trigger = std::string("refuse_") + table;
    Sql("CREATE TRIGGER " + trigger + " BEFORE INSERT ON " + table +
        " BEGIN SELECT RAISE(ABORT, 'no'); END;");
    // Taken after the trigger is created, since creating it changes the file too.
    const std::string before = FileBytes(path);
    // A new part on a new symbol: its row, its behaviour and some graphics are written first.
    CSymbol symbol = MakeSymbol("RES2", {"1", "2"});
    // Index 0 puts the line ahead of the pins, so a graphic is written before the first pin insert
    // fails. The new name RES2 matters as well: RES was stored with R1, and only a new symbol is
    // sure to insert its pins.
    symbol.InsertGraphicObject(0, new TLine(0, 0, 10, 0));
    AddTableSymbol(doc, symbol);
    CPart& part = *MakePart("R2");
    part.m_symbolname = "RES2";
    EXPECT_FALSE(Store(part, 2));
    EXPECT_TRUE(Messages().Contains("exception in CPart::StoreDB"));
    EXPECT_EQ(FileBytes(path), before);
    // The ids must fall back to -1 along with the rows. Otherwise a later store would take the
    // part and its behaviour for stored ones and look for rows that do not exist.
    EXPECT_EQ(part.m_partID, -1);
    EXPECT_EQ(part.GetBehavior()->dbID, -1);
    Sql("DROP TRIGGER " + trigger + ";");
    Messages().Clear();
  }
}

TEST_F(PartStoreTest, StoredPartsSortByTheirNameIndex) {
  // The titles are stored in an order that is neither alphabetical nor numerical. Plain text order
  // would put C10 before C2, so the expected result needs an index that compares the digits as a
  // number.
  for (const char* title : {"C10", "C1", "C2"}) ASSERT_TRUE(Store(*MakePart(title), 2));
  EXPECT_EQ(Sql("SELECT [Device Name] FROM Parts ORDER BY NameIndex;"), "C1\nC2\nC10\n");
}

TEST_F(PartStoreTest, TheStoreSymbolCommandStoresThePartsSymbolAndTheTableLearnsItsIds) {
  CPart& part = *MakePart("R1");
  ASSERT_TRUE(StorePartSymbolToDatabase(part));
  EXPECT_EQ(Sql("SELECT id, [symbol name] FROM Symbols;"), "1,RES\n");
  EXPECT_EQ(Sql("SELECT ID, PinName FROM Sym_Pins;"), "1,1\n2,2\n");
  CSymbol entry;
  // LoadSymbol copies the entry from the document's table, so finding the ids there proves that
  // the store wrote them back to the table and not just to a working copy.
  ASSERT_TRUE(part.LoadSymbol(entry));
  EXPECT_EQ(entry.GetSymbolID(), 1);
  EXPECT_EQ(entry.FindPin("2")->GetDatabaseID(), 2);
  // A shared recordset left open would be met in that state by its next user. Slots without a
  // recordset are skipped.
  for (CPartsRecordset* set : pdb->SharedRecordsets())
    if (set) {
      EXPECT_FALSE(set->IsOpen()) << set->GetClassName();
    }
  // Stored once, the command asks before it overwrites; No stores nothing.
  const std::string before = FileBytes(path);
  Messages().Script({Answer::No});
  EXPECT_FALSE(StorePartSymbolToDatabase(part));
  EXPECT_EQ(Messages().Texts().back(),
            "You can change the symbol name in the Edit Part dialog.  The store operation will be "
            "aborted.");
  EXPECT_EQ(FileBytes(path), before);
  // A part whose symbol is not in the table stores nothing.
  CPart& lost = *MakePart("R2");
  lost.m_symbolname = "NONE";
  EXPECT_FALSE(StorePartSymbolToDatabase(lost));
}

TEST_F(PartStoreTest, UpdateOrAddModesOverwriteATakenNameAndAddANewOne) {
  for (const std::int16_t mode : {5, 7}) {
    SCOPED_TRACE(mode);
    // A title for each mode, R5 and R7, makes the first store of each round an add and the second
    // an overwrite. That is why two rows remain after four stores.
    const std::string title = "R" + std::to_string(mode);
    CPart& added = *MakePart(title);
    ASSERT_TRUE(Store(added, mode));
    CPart& again = *MakePart(title);
    again.m_description = "overwritten";
    ASSERT_TRUE(Store(again, mode));
    // The second object never had an id of its own, so it must take over the id of the row it
    // overwrote.
    EXPECT_EQ(again.m_partID, added.m_partID);
    EXPECT_EQ(Sql("SELECT Description FROM Parts WHERE [Device Name] = '" + title + "';"),
              "overwritten\n");
  }
  EXPECT_EQ(Sql("SELECT count(*) FROM Parts;"), "2\n");
  EXPECT_TRUE(Messages().messages.empty());
}

TEST_F(PartStoreTest, APartWithoutBehaviourOrSymbolStoresNoIdsOfThem) {
  CPart& part = *MakePart("BARE");
  // With no behaviour, and a symbol name that the document's table lacks, the store still
  // succeeds. Both references are written as -1, and no model or symbol row is made for them.
  part.SetBehavior(nullptr);
  part.m_symbolname = "NONE";
  ASSERT_TRUE(Store(part, 2));
  EXPECT_EQ(Sql("SELECT modelID, SymbolID FROM Parts;"), "-1,-1\n");
  EXPECT_EQ(Sql("SELECT count(*) FROM SimModels;") + Sql("SELECT count(*) FROM Symbols;"),
            "0\n0\n");
}

}  // namespace
}  // namespace skemora
