// Symbols stored in a real parts database file under each edit mode, with their questions and
// refusals, read back with the sqlite3 tool.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "PartsDbFixture.h"
#include "platform/TestSupport.h"
#include "skemora/CPin.h"
#include "skemora/CSymbol.h"
#include "skemora/TLine.h"
#include "skemora/TTextField.h"

namespace skemora {
namespace {

using platform::Answer;
using platform::testing::Messages;

// Reads the file unconverted, byte for byte. Comparing two such snapshots is stricter than
// comparing query results, because a SQLite file also holds page layout and header counters, so
// even a write that ends with the same rows would show.
std::string StoreFileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Tests insert the new pin straight into a symbol and never delete it themselves.
CPin* Pin(const std::string& name, int x, int y) {
  auto* pin = new CPin(x, y);
  pin->SetName(name);
  return pin;
}

// A symbol of the title: a line, a text and one pin per name, pin k at (32 k, 0).
void Fill(CSymbol& symbol, const std::string& title, const std::vector<std::string>& pins,
          int lineX = 0, const std::string& text = "[R]") {
  symbol.SetTitle(title);
  // Built from the title at fill time, so a later SetTitle leaves it alone; after a rename from
  // OLD to NEW the row still reads "a OLD".
  symbol.SetDescription("a " + title);
  // Always 64 long, so lineX alone tells one symbol's graphics from another's: 100 would be stored
  // as 100 to 164.
  symbol.InsertGraphicObject(-1, new TLine(lineX, 0, lineX + 64, 0));
  symbol.InsertGraphicObject(-1, new TTextField(0, 10, 40, 20, text));
  int x = 0;
  for (const std::string& name : pins) {
    symbol.InsertGraphicObject(-1, Pin(name, x, 0));
    x += 32;
  }
}

// The queries return one line per row with commas between columns, and an empty string when there
// are no rows.
class SymbolStoreTest : public partsdbtest::ConnectedPartsDbTest {
 protected:
  std::string Symbols() { return Sql("SELECT id, [symbol name], description FROM Symbols;"); }
  // The row ID is selected so that a pin row that was kept can be told from one deleted and added
  // again under the same name.
  std::string PinRows() { return Sql("SELECT ID, SymbolID, PinName, Pointx FROM Sym_Pins;"); }
  std::string Lines() { return Sql("SELECT SymbolID, Point1x, Point2x FROM GraphicObjects;"); }
  std::string Texts() { return Sql("SELECT SymbolID, theText FROM [Text Blocks];"); }
  // Empty only when none of the four tables holds a row, which is how a refused store is shown to
  // have left nothing behind.
  std::string Everything() { return Symbols() + PinRows() + Lines() + Texts(); }
};

TEST_F(SymbolStoreTest, NewTitleAddsTheRowItsGraphicsAndItsPins) {
  CSymbol symbol;
  Fill(symbol, "NPN", {"B", "C", "E"});
  // Mode 8 adds a symbol whose title is free; on a taken title it refuses, as the next test shows.
  ASSERT_TRUE(symbol.StoreWithMode(8));
  EXPECT_EQ(symbol.GetSymbolID(), 1);
  EXPECT_EQ(symbol.GetStoredTitle(), "NPN");
  EXPECT_EQ(Symbols(), "1,NPN,a NPN\n");
  EXPECT_EQ(PinRows(), "1,1,B,0\n2,1,C,32\n3,1,E,64\n");
  EXPECT_EQ(Lines(), "1,0,64\n");
  EXPECT_EQ(Texts(), "1,[R]\n");
  // Storing also writes the new row ids back into the pins in memory: E is the third pin, so it
  // gets 3.
  EXPECT_EQ(symbol.FindPin("E")->GetDatabaseID(), 3);
  EXPECT_TRUE(Messages().messages.empty());

  // The id look-up finds it again by title; an unknown title has none.
  CSymbol other;
  other.SetTitle("NPN");
  other.LookupID();
  EXPECT_EQ(other.GetSymbolID(), 1);
  other.SetTitle("PNP");
  // A failed look-up resets the id to -1 instead of leaving the 1 found just before.
  other.LookupID();
  EXPECT_EQ(other.GetSymbolID(), -1);
}

TEST_F(SymbolStoreTest, KeepModeOnATakenTitleChangesNothing) {
  CSymbol first;
  Fill(first, "NPN", {"B", "C", "E"});
  ASSERT_TRUE(first.StoreWithMode(2));
  const std::string before = StoreFileBytes(path);
  CSymbol second;
  Fill(second, "NPN", {"X"}, 100);
  // Unlike mode 2, which asks on a taken title, mode 8 returns false without a question or
  // message, and the symbol keeps its id of -1.
  EXPECT_FALSE(second.StoreWithMode(8));
  EXPECT_EQ(StoreFileBytes(path), before);
  EXPECT_EQ(second.GetSymbolID(), -1);
  EXPECT_TRUE(Messages().messages.empty());
}

TEST_F(SymbolStoreTest, OverwriteReplacesGraphicsAndKeepsThePinRowsOfNamesThatStayed) {
  CSymbol stored;
  Fill(stored, "SW", {"A", "B", "C"});
  ASSERT_TRUE(stored.StoreWithMode(8));
  // A copy as a circuit would hold it: pin C removed, A moved, the line and text changed;
  // none of its pins knows its row.
  CSymbol edited;
  Fill(edited, "SW", {"A", "B"}, 500, "[L]");
  edited.FindPin("A")->SetLocation(7, 0);
  // Mode 7 pairs pins with stored rows by name. A and B therefore keep rows 1 and 2, A's row takes
  // the new x of 7, and row 3 of the missing C is deleted. Lines and texts have no such pairing:
  // the old rows go and new ones are written.
  ASSERT_TRUE(edited.StoreWithMode(7));
  EXPECT_EQ(edited.GetSymbolID(), 1);
  EXPECT_EQ(Symbols(), "1,SW,a SW\n");
  EXPECT_EQ(PinRows(), "1,1,A,7\n2,1,B,32\n");
  EXPECT_EQ(Lines(), "1,500,564\n");
  EXPECT_EQ(Texts(), "1,[L]\n");
  EXPECT_EQ(edited.FindPin("A")->GetDatabaseID(), 1);
  EXPECT_EQ(edited.FindPin("B")->GetDatabaseID(), 2);
}

TEST_F(SymbolStoreTest, APinCopiedFromAnotherSymbolDoesNotTakeItsRow) {
  CSymbol other;
  Fill(other, "OTHER", {"P"});
  ASSERT_TRUE(other.StoreWithMode(2));
  CSymbol mine;
  Fill(mine, "MINE", {"Q"});
  ASSERT_TRUE(mine.StoreWithMode(2));
  // Q now claims row 1, which belongs to P of the other symbol. The store must not trust that id
  // alone: P's row has to stay as it is, and Q has to get its own row 2 back.
  mine.FindPin("Q")->SetDatabaseID(other.FindPin("P")->GetDatabaseID());
  ASSERT_TRUE(mine.StoreWithMode(7));
  EXPECT_EQ(PinRows(), "1,1,P,0\n2,2,Q,0\n");
  EXPECT_EQ(mine.FindPin("Q")->GetDatabaseID(), 2);
}

TEST_F(SymbolStoreTest, PinsDifferingOnlyInCaseAreRefusedBeforeAnyDatabaseAccess) {
  // With no connection, a store that reached the database would fail in another way, so the single
  // duplicate message proves that the pin check comes first. Names are compared without regard to
  // case.
  pdb->DisconnectDatabase();
  CSymbol symbol;
  Fill(symbol, "BAD", {"A", "a"});
  EXPECT_FALSE(symbol.StoreWithMode(2));
  EXPECT_EQ(Messages().Texts(), std::vector<std::string>{"Duplicate pins- can't store"});
}

TEST_F(SymbolStoreTest, RenameOntoATakenTitleRefusesAndGivesTheOldTitleBack) {
  CSymbol taken;
  Fill(taken, "TAKEN", {"A"});
  ASSERT_TRUE(taken.StoreWithMode(2));
  CSymbol symbol;
  Fill(symbol, "OLD", {"A"});
  ASSERT_TRUE(symbol.StoreWithMode(2));
  const std::string before = StoreFileBytes(path);
  // The caller sets the new title before calling Store, so a refusal has to undo it in memory as
  // well as leave the file alone.
  symbol.SetTitle("TAKEN");
  EXPECT_FALSE(symbol.Store(1, "OLD", "TAKEN"));
  EXPECT_EQ(
      Messages().Texts(),
      std::vector<std::string>{"Symbol with new title already exists.  Can't continue with save."});
  EXPECT_EQ(symbol.GetTitle(), "OLD");
  EXPECT_EQ(symbol.GetSymbolID(), 2);
  EXPECT_EQ(StoreFileBytes(path), before);
}

TEST_F(SymbolStoreTest, RenameAsksAndKeepsTheRowAndItsPinIds) {
  CSymbol symbol;
  Fill(symbol, "OLD", {"A", "B"});
  ASSERT_TRUE(symbol.StoreWithMode(2));
  symbol.SetTitle("NEW");
  // Each scripted answer serves one question. Both calls to Store ask, so the message list below
  // holds the same question twice.
  Messages().Script({Answer::No});
  const std::string before = StoreFileBytes(path);
  EXPECT_FALSE(symbol.Store(1, "OLD", "NEW"));
  EXPECT_EQ(StoreFileBytes(path), before);
  Messages().Script({Answer::Yes});
  ASSERT_TRUE(symbol.Store(1, "OLD", "NEW"));
  EXPECT_EQ(Messages().Texts(),
            (std::vector<std::string>{"Symbol name has changed.  Continue with changes?",
                                      "Symbol name has changed.  Continue with changes?"}));
  EXPECT_EQ(Symbols(), "1,NEW,a OLD\n");
  // The rename updates row 1 in place, so the pins keep ids 1 and 2 and parts of the database that
  // refer to them would still match.
  EXPECT_EQ(PinRows(), "1,1,A,0\n2,1,B,32\n");
  EXPECT_EQ(Lines(), "1,0,64\n");
}

TEST_F(SymbolStoreTest, AddOnATakenTitleAsksAndYesUpdatesWithoutASecondRow) {
  CSymbol first;
  Fill(first, "NPN", {"B", "C", "E"});
  ASSERT_TRUE(first.StoreWithMode(2));
  CSymbol second;
  Fill(second, "NPN", {"B", "C"}, 300);
  Messages().Script({Answer::No});
  const std::string before = StoreFileBytes(path);
  EXPECT_FALSE(second.StoreWithMode(2));
  EXPECT_EQ(StoreFileBytes(path), before);
  EXPECT_EQ(Messages().Texts(),
            std::vector<std::string>{"Symbol with requested new name NPN already exists.  Would "
                                     "you like to replace the symbol?."});
  EXPECT_EQ(second.GetSymbolID(), -1);
  // Drops the recorded question so that the second attempt starts with an empty message list.
  Messages().Clear();
  Messages().Script({Answer::Yes});
  // After Yes the store works as a replacement of row 1: B and C keep their pin rows, and row 3 of
  // E, which the second symbol lacks, is removed.
  ASSERT_TRUE(second.StoreWithMode(2));
  EXPECT_EQ(second.GetSymbolID(), 1);
  EXPECT_EQ(Symbols(), "1,NPN,a NPN\n");
  EXPECT_EQ(PinRows(), "1,1,B,0\n2,1,C,32\n");
  EXPECT_EQ(Lines(), "1,300,364\n");
}

TEST_F(SymbolStoreTest, UpdateOfASymbolNotStoredAndUnknownModesAreRefused) {
  CSymbol symbol;
  Fill(symbol, "GHOST", {"A"});
  // Mode 1 updates an existing row, so a title without one is refused; mode 3 is not a known mode.
  // Each refusal gives its own message.
  EXPECT_FALSE(symbol.StoreWithMode(1));
  EXPECT_FALSE(symbol.StoreWithMode(3));
  EXPECT_EQ(Messages().Texts(), (std::vector<std::string>{"Symbol not found for editing database.",
                                                          "Invalid edit mode"}));
  EXPECT_EQ(Everything(), "");
}

TEST_F(SymbolStoreTest, AFailureHalfWayLeavesTheFileAsItWas) {
  CSymbol stored;
  Fill(stored, "SW", {"A", "B"});
  ASSERT_TRUE(stored.StoreWithMode(2));
  // Makes every insert of a text row fail. The trigger is itself stored in the file, so it must be
  // created before the snapshot is taken.
  Sql("CREATE TRIGGER refuse_texts BEFORE INSERT ON [Text Blocks] BEGIN SELECT RAISE(ABORT, "
      "'no'); END;");
  const std::string before = StoreFileBytes(path);
  // A replacement: its graphics rows are deleted and its line written before the text fails.
  CSymbol edited;
  Fill(edited, "SW", {"A"}, 200);
  EXPECT_FALSE(edited.StoreWithMode(7));
  EXPECT_EQ(StoreFileBytes(path), before);
  // The ids in memory must not claim rows that were rolled back, so symbol and pin both stand at
  // -1 after the failure.
  EXPECT_EQ(edited.GetSymbolID(), -1);
  EXPECT_EQ(edited.FindPin("A")->GetDatabaseID(), -1);
  EXPECT_TRUE(Messages().Contains("exception in CSymbol::Store"));
  // A new symbol fails the same way.
  CSymbol fresh;
  Fill(fresh, "NEW", {"A"});
  EXPECT_FALSE(fresh.StoreWithMode(2));
  EXPECT_EQ(StoreFileBytes(path), before);
}

TEST_F(SymbolStoreTest, DeleteForUpdateRemovesGraphicsButNotPins) {
  CSymbol symbol;
  Fill(symbol, "SW", {"A"});
  ASSERT_TRUE(symbol.StoreWithMode(2));
  // Pin rows are left so that a following store can match them by name and keep their ids.
  ASSERT_TRUE(symbol.DeleteFromDBforUpdate("SW"));
  EXPECT_EQ(Lines() + Texts(), "");
  EXPECT_EQ(PinRows(), "1,1,A,0\n");
  pdb->DisconnectDatabase();
  EXPECT_FALSE(symbol.DeleteFromDBforUpdate("SW"));
  EXPECT_EQ(Messages().Texts(),
            std::vector<std::string>{"Failed in symbol's DeleteFromDBforUpdate."});
}

TEST_F(SymbolStoreTest, ConfirmOverwriteAsksOnlyForAStoredTitle) {
  CSymbol symbol;
  Fill(symbol, "NPN", {"B"});
  EXPECT_TRUE(symbol.ConfirmOverwrite());
  EXPECT_TRUE(Messages().messages.empty());
  ASSERT_TRUE(symbol.StoreWithMode(2));
  Messages().Script({Answer::No});
  // One scripted answer but two messages: the question, then after No a notice that the store is
  // aborted.
  EXPECT_FALSE(symbol.ConfirmOverwrite());
  EXPECT_EQ(Messages().Texts(),
            (std::vector<std::string>{
                "The symbol may have changed from the copy in the database.  Would you like to "
                "overwrite the existing symbol?",
                "You can change the symbol name in the Edit Part dialog.  The store operation "
                "will be aborted."}));
  // A symbol whose title is not the one it was stored under.
  CSymbol renamed;
  Fill(renamed, "PNP", {"B"});
  // Records PNP as the stored title, so the change to NPN below makes the two differ. That
  // difference selects the other question; the symbol above was stored under its current title and
  // got the plain overwrite question.
  renamed.RememberStoredTitle();
  renamed.SetTitle("NPN");
  Messages().Clear();
  Messages().Script({Answer::Yes});
  EXPECT_TRUE(renamed.ConfirmOverwrite());
  EXPECT_EQ(Messages().Texts(),
            std::vector<std::string>{
                "The symbol name has changed from the original symbol name.\n  A symbol named NPN "
                "is already in the database.  Would you like to replace the existing symbol?"});
}

}  // namespace
}  // namespace skemora
