// Behaviours stored in and restored from a real parts database file: the SimModels row under
// each edit mode, the Pins rows, the restores, the delete, and stores that fail or are refused,
// read back with the sqlite3 tool.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "BehaviorTestSupport.h"
#include "PartsDbFixture.h"
#include "platform/TestSupport.h"
#include "skemora/CPrimitiveBehavior.h"
#include "skemora/ModelsContext.h"

namespace skemora {
namespace {

using behaviortest::AddPin;
using platform::testing::Messages;

// Reads in binary, so that comparing two results shows whether a store changed even one byte of
// the database file.
std::string FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// A file that can be read but not written, also for root (immutable flag); false when the
// file system does not allow it.
bool MakeReadOnly(const std::string& path) {
  if (::chmod(path.c_str(), 0444) != 0) return false;
  // Permission bits are enough for an ordinary user, but root may write regardless of them and
  // needs the immutable flag as well.
  if (::geteuid() != 0) return true;
  const int fd = ::open(path.c_str(), O_RDONLY);
  if (fd < 0) return false;
  int flags = 0;
  bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
  // Adds to the flags just read, so that the file's other attributes survive. If reading them
  // failed, ok is false and the set call below is skipped.
  flags |= FS_IMMUTABLE_FL;
  ok = ok && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
  ::close(fd);
  return ok;
}

// Undoes MakeReadOnly. The flag has to be cleared before the chmod, because an immutable file
// refuses a change of mode, even from root.
void MakeWritable(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY);
  if (fd >= 0) {
    int flags = 0;
    if (::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0 && (flags & FS_IMMUTABLE_FL)) {
      flags &= ~FS_IMMUTABLE_FL;
      ::ioctl(fd, FS_IOC_SETFLAGS, &flags);
    }
    ::close(fd);
  }
  ::chmod(path.c_str(), 0644);
}

// Each test works on a connected database file from the base class. StoreDB is called with the
// edit mode as a number: 2 adds, 1 edits the existing row, 7 and 8 are the loading modes.
class BehaviorStoreTest : public partsdbtest::ConnectedPartsDbTest {
 protected:
  // A diode behaviour of that title with pin A (symbol pin X, direction 1).
  static std::unique_ptr<CBehavior> Diode(const std::string& title) {
    auto b = std::make_unique<CBehavior>();
    b->deviceType = 6;
    b->title = title;
    AddPin(*b, "A", "X")->direction = 1;
    return b;
  }

  // Gives -1 when no row has that name. The name goes into the SQL as it is, so it must not
  // contain an apostrophe; stoll stops at the newline that ends the output.
  std::int64_t SimModelID(const std::string& name) {
    const std::string row = Sql("SELECT id FROM SimModels WHERE Name = '" + name + "';");
    return row.empty() ? -1 : std::stoll(row);
  }

  // Runs SQL on the file through a second connection (test set-up only).
  void Exec(const std::string& sql) { Sql(sql); }
};

TEST_F(BehaviorStoreTest, ANewBehaviourWritesItsRowAndPins) {
  auto d1 = Diode("D1");
  ASSERT_TRUE(d1->StoreDB(2));
  EXPECT_EQ(Sql("SELECT Name, [Internal Type], SourceID FROM SimModels;"), "D1,6,-1\n");
  EXPECT_EQ(d1->dbID, SimModelID("D1"));
  // A pin's name and symbol pin share one column, joined by a semicolon: "A" and "X" become "A;X".
  EXPECT_EQ(
      Sql("SELECT name, ord, parentID = " + std::to_string(d1->dbID) + ", direction FROM Pins;"),
      "A;X,0,1,2\n");
  EXPECT_TRUE(Messages().messages.empty());
}

// After No the store returns false, the file is the same byte for byte and the object still has
// dbID -1. After Yes the old row is reused: second takes the id of first, and the single row in
// Pins shows that the old pins were replaced, not added to.
TEST_F(BehaviorStoreTest, ATakenNameAsksAndNoLeavesTheFileUnchanged) {
  auto first = Diode("D1");
  ASSERT_TRUE(first->StoreDB(2));
  const std::string before = FileBytes(path);

  auto second = Diode("D1");
  second->description = "second";
  Messages().Script({platform::Answer::No});
  EXPECT_FALSE(second->StoreDB(2));
  ASSERT_EQ(Messages().messages.size(), 1u);
  EXPECT_EQ(Messages().Last().text,
            "Model with requested name D1 already exists.  Would you like to replace the "
            "model?.");
  EXPECT_EQ(FileBytes(path), before);
  EXPECT_EQ(second->dbID, -1);

  Messages().Script({platform::Answer::Yes});
  ASSERT_TRUE(second->StoreDB(2));
  EXPECT_EQ(second->dbID, first->dbID);
  EXPECT_EQ(Sql("SELECT id, Description FROM SimModels;"),
            std::to_string(first->dbID) + ",second\n");
  EXPECT_EQ(Count("Pins"), 1);
}

// In an edit, a name that belongs to another row is refused outright, with no offer to replace it,
// and the row keeps its old name D2.
TEST_F(BehaviorStoreTest, AnEditRenamedOntoATakenNameIsRefused) {
  auto a = Diode("D1");
  auto b = Diode("D2");
  ASSERT_TRUE(a->StoreDB(2));
  ASSERT_TRUE(b->StoreDB(2));
  b->title = "D1";
  EXPECT_FALSE(b->StoreDB(1));
  EXPECT_EQ(Messages().Last().text,
            "Model record with new name already exists.  Can't continue with save.");
  EXPECT_EQ(Sql("SELECT Name FROM SimModels ORDER BY id;"), "D1\nD2\n");
}

TEST_F(BehaviorStoreTest, AnEditAsksBeforeARenameAndNeedsItsRow) {
  auto a = Diode("D1");
  ASSERT_TRUE(a->StoreDB(2));
  a->title = "D9";
  Messages().Script({platform::Answer::No});
  EXPECT_FALSE(a->StoreDB(1));
  EXPECT_EQ(Messages().Last().text, "Model name has changed.  Continue with save?");
  Messages().Script({platform::Answer::Yes});
  ASSERT_TRUE(a->StoreDB(1));
  EXPECT_EQ(Sql("SELECT Name FROM SimModels;"), "D9\n");

  // This behaviour was never stored, so mode 1 has no row to edit and must not create one; the
  // count at the end is still 1.
  auto lost = Diode("D3");
  EXPECT_FALSE(lost->StoreDB(1));
  EXPECT_EQ(Messages().Last().text, "Behavior record not found.  Edit will be aborted.");
  EXPECT_FALSE(lost->StoreDB(5));
  EXPECT_EQ(Messages().Last().text, "Invalid edit mode");
  EXPECT_EQ(Count("SimModels"), 1);
}

// Loading modes do not ask. A name that is taken is noted in storeConflicts, and the mode decides
// the rest: 8 leaves the stored row alone and returns false, 7 overwrites it and returns true.
TEST_F(BehaviorStoreTest, LoadingModesRecordTheirConflicts) {
  auto stored = Diode("D1");
  stored->description = "kept";
  ASSERT_TRUE(stored->StoreDB(2));
  const std::string before = FileBytes(path);

  auto loaded = Diode("D1");
  loaded->description = "loaded";
  loaded->category = "Diodes";
  EXPECT_FALSE(loaded->StoreDB(8));
  EXPECT_EQ(ModelsCtx().storeConflicts.back(), "behavior conflict: D1 (model was not modified)");
  EXPECT_EQ(FileBytes(path), before);

  ASSERT_TRUE(loaded->StoreDB(7));
  EXPECT_EQ(ModelsCtx().storeConflicts.back(), "behavior conflict: D1 (model was modified anyway)");
  // The category did not exist before; the store adds it and links the row to it by CategoryID.
  EXPECT_EQ(Sql("SELECT COUNT(*) FROM categories WHERE name = 'Diodes';"), "1\n");
  EXPECT_EQ(Sql("SELECT s.Description FROM SimModels s JOIN categories c ON c.id = "
                "s.CategoryID;"),
            "loaded\n");
  EXPECT_EQ(Count("SimModels"), 1);
  EXPECT_TRUE(Messages().messages.empty());
}

// Trailing blanks are removed from the object itself, but the limit applies to the column alone:
// 150 letters and three blanks become 150 letters in memory and 100 in the row.
TEST_F(BehaviorStoreTest, TheRowKeepsAHundredCharactersOfTheDescription) {
  auto d1 = Diode("D1  ");
  d1->description = std::string(150, 'x') + "   ";
  ASSERT_TRUE(d1->StoreDB(2));
  EXPECT_EQ(Sql("SELECT Name, length(Description) FROM SimModels;"), "D1,100\n");
  EXPECT_EQ(d1->description, std::string(150, 'x'));
  EXPECT_EQ(d1->title, "D1");
}

// Covers the name in an insert, a rename, a restore and an id lookup, since an unescaped
// apostrophe would end the SQL string early in any of them.
TEST_F(BehaviorStoreTest, AnApostropheStoresRenamesAndRestores) {
  auto b = Diode("O'Brien");
  ASSERT_TRUE(b->StoreDB(2));
  b->title = "O'Neil's";
  Messages().Script({platform::Answer::Yes});
  ASSERT_TRUE(b->StoreDB(1));
  CBehavior back;
  ASSERT_TRUE(back.RestoreDB(std::string("O'Neil's"), false));
  EXPECT_EQ(back.dbID, b->dbID);
  back.LookUpDbID();
  EXPECT_EQ(back.dbID, b->dbID);
  EXPECT_EQ(Sql("SELECT Name FROM SimModels;"), "O'Neil's\n");
}

TEST_F(BehaviorStoreTest, DeleteRemovesTheRowsOfItsIdOnly) {
  auto a = Diode("D1");
  auto b = Diode("D2");
  ASSERT_TRUE(a->StoreDB(2));
  ASSERT_TRUE(b->StoreDB(2));
  const std::string a_id = std::to_string(a->dbID);
  // Gives D1 a primitive model with a parameter value of class 0, and adds a value of class 1 with
  // ownerID 1. Owner ids have a meaning only together with their class, so the class 1 row must
  // survive the delete whatever its ownerID is.
  Exec("INSERT INTO PrimSimModels ([Model Type], parentID, SpiceModelID) VALUES (6, " + a_id +
       ", -1); INSERT INTO ParamValues2 (modelClass, ownerID, paramID) SELECT 0, id, 1 FROM "
       "PrimSimModels; INSERT INTO ParamValues2 (modelClass, ownerID, paramID) VALUES (1, 1, 1);");
  a->DeleteFromDB(a->dbID);
  EXPECT_EQ(Sql("SELECT Name FROM SimModels;"), "D2\n");
  EXPECT_EQ(Sql("SELECT parentID FROM Pins;"), std::to_string(b->dbID) + "\n");
  EXPECT_EQ(Count("PrimSimModels"), 0);
  EXPECT_EQ(Sql("SELECT modelClass FROM ParamValues2;"), "1\n");
}

TEST_F(BehaviorStoreTest, PinsRestoreAtTheirOrdinalsAndBecomeAnalog) {
  auto b = Diode("D1");
  b->pins.DeleteAll();
  AddPin(*b, "P", "P");
  ASSERT_TRUE(b->StoreDB(2));
  const std::string id = std::to_string(b->dbID);
  // The rows go in as ordinals 2, 0, 1, so reading them in insertion order would put C first.
  // Class 0 must come back as 1, while class 2 is kept.
  Exec("DELETE FROM Pins; INSERT INTO Pins (name, ord, parentID, class) VALUES ('C;Z', 2, " + id +
       ", 0), ('A;X', 0, " + id + ", 0), ('B;Y', 1, " + id + ", 2);");
  CBehavior back;
  // The cast picks the overload that restores by id; the other one takes a name.
  ASSERT_TRUE(back.RestoreDB(static_cast<std::int64_t>(b->dbID), false));
  ASSERT_EQ(back.pins.GetSize(), 3);
  EXPECT_EQ(back.pins.GetAt(0)->name, "A");
  EXPECT_EQ(back.pins.GetAt(1)->name, "B");
  EXPECT_EQ(back.pins.GetAt(2)->symbolPin, "Z");
  EXPECT_EQ(back.pins.GetAt(0)->pinClass, 1);
  EXPECT_EQ(back.pins.GetAt(1)->pinClass, 2);
  EXPECT_EQ(back.pins.GetAt(0)->owner, &back);
  EXPECT_EQ(back.title, "D1");
  EXPECT_EQ(back.deviceType, 6);
}

// The existing row is updated in place: its id stays the same while "A;IN" goes back to "A;X". The
// row at ordinal 1 has no pin in the behaviour and is deleted.
TEST_F(BehaviorStoreTest, StoringPinsRewritesTheirRowsAndDropsRowsOfGonePins) {
  auto b = Diode("D1");
  ASSERT_TRUE(b->StoreDB(2));
  const std::string id = std::to_string(b->dbID);
  Exec(
      "UPDATE Pins SET name = 'A;IN'; INSERT INTO Pins (name, ord, parentID) VALUES ('GONE;G', "
      "1, " +
      id + ");");
  const std::string rowID = Sql("SELECT id FROM Pins WHERE name = 'A;IN';");
  b->StorePins(b->dbID);
  // rowID ends with the newline of the query output, which is cut off before the rest of the
  // expected line is added.
  EXPECT_EQ(Sql("SELECT id, name FROM Pins;"), rowID.substr(0, rowID.size() - 1) + ",A;X\n");
}

// The semicolon separates name from symbol pin in the column, so one inside a name makes the split
// ambiguous. It is still just a warning: the store succeeds and both pins are written.
TEST_F(BehaviorStoreTest, ASemicolonInAPinNameIsWarnedAbout) {
  auto b = Diode("D1");
  AddPin(*b, "K;1", "Y");
  ASSERT_TRUE(b->StoreDB(2));
  EXPECT_EQ(Messages().Texts(),
            std::vector<std::string>{"Warning: ';' in pin name K;1.  This will cause problems."});
  EXPECT_EQ(Count("Pins"), 2);
}

// Two stored pins meet three in the target. Positions 0 and 1 are replaced from the rows, and the
// pin at position 2, which has no row, is left as it was.
TEST_F(BehaviorStoreTest, RestoresByPositionReplaceThePinsThere) {
  auto b = Diode("D1");
  AddPin(*b, "K", "Y");
  ASSERT_TRUE(b->StoreDB(2));
  Exec("UPDATE Pins SET name = 'K;NEW' WHERE ord = 1;");
  CBehavior target;
  AddPin(target, "old0", "o0");
  AddPin(target, "old1", "o1");
  AddPin(target, "old2", "o2");
  target.RestorePinsByName("D1");
  EXPECT_EQ(target.dbID, b->dbID);
  ASSERT_EQ(target.pins.GetSize(), 3);
  EXPECT_EQ(target.pins.GetAt(0)->symbolPin, "X");
  EXPECT_EQ(target.pins.GetAt(1)->symbolPin, "NEW");
  EXPECT_EQ(target.pins.GetAt(2)->name, "old2");
}

// Both forms of RestoreDB report a missing row, by id and by name. LookUpDbID leaves dbID at -1
// when the title is not in the file.
TEST_F(BehaviorStoreTest, AnUnknownRowIsNotFound) {
  CBehavior b;
  EXPECT_FALSE(b.RestoreDB(std::int64_t{4711}, false));
  EXPECT_EQ(Messages().Last().text, "Simulation Model Not Found");
  EXPECT_FALSE(b.RestoreDB(std::string("nothing"), false));
  EXPECT_EQ(Messages().messages.size(), 2u);
  b.title = "nothing";
  b.LookUpDbID();
  EXPECT_EQ(b.dbID, -1);
}

TEST_F(BehaviorStoreTest, AStoreThatFailsAfterItsFirstRowLeavesTheFileAsItWas) {
  auto existing = Diode("D0");
  ASSERT_TRUE(existing->StoreDB(2));
  // Lets the SimModels row go in and then makes the first pin fail, so the store has to take back
  // work already done. The bytes are read after this, as creating the trigger changes the file
  // too.
  Exec("CREATE TRIGGER refuse_pins BEFORE INSERT ON Pins BEGIN SELECT RAISE(ABORT, 'no'); END;");
  const std::string before = FileBytes(path);
  auto d1 = Diode("D1");
  EXPECT_FALSE(d1->StoreDB(2));
  EXPECT_EQ(Messages().Last().text,
            "Failed to store behavior in CBehavior::StoreDB.  Database may be read-only.");
  // The id of a row that was rolled back must not stay in the object, or it would point at
  // nothing.
  EXPECT_EQ(d1->dbID, -1);
  EXPECT_EQ(FileBytes(path), before);
}

TEST_F(BehaviorStoreTest, AReadOnlyFileRefusesTheStore) {
  const std::string copy = dir + "/readonly.mdb";
  { std::ofstream(copy, std::ios::binary) << FileBytes(path); }
  if (!MakeReadOnly(copy)) GTEST_SKIP() << "cannot make a read-only file here";
  ASSERT_TRUE(pdb->OpenDatabaseFile(copy));
  // Drops whatever opening the copy may have reported, so that the last message comes from the
  // store.
  Messages().Clear();
  auto d1 = Diode("D1");
  EXPECT_FALSE(d1->StoreDB(2));
  EXPECT_EQ(Messages().Last().text,
            "Failed to store behavior in CBehavior::StoreDB.  Database may be read-only.");
  // The database is closed before the copy is made writable again. An immutable file cannot be
  // deleted, so leaving the flag set would block removal of the directory.
  pdb->CloseDatabase();
  MakeWritable(copy);
}

}  // namespace
}  // namespace skemora
