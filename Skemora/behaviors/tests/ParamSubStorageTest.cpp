// Parameterised subcircuits stored in and restored from a real parts database file, read back
// with the sqlite3 tool: the rows of a store, a second store, the three restores, a failed
// store and the definitions attached by name.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "PartsDbFixture.h"
#include "platform/TestSupport.h"
#include "skemora/CCktDoc.h"
#include "skemora/CPrimitiveBehavior.h"
#include "skemora/ModelContext.h"
#include "skemora/testing/ParamSubDefinitions.h"

namespace skemora {
namespace {

using paramsubtest::MakeBehavior;
using paramsubtest::MakeDefinition;
using platform::testing::Messages;

const char* const kText =
    ".subckt rdiv in out gnd\r\nR1 in out {rtop}\r\nR2 out gnd {rtop*ratio}\r\n.ends\r\n";

class ParamSubStorageTest : public partsdbtest::ConnectedPartsDbTest {
 protected:
  // An unstored behaviour with its own definition, three pins and one given value: "ratio" is set
  // to 2 over its default 3, while "rtop" keeps its default 1k and stays not given. The tests rely
  // on that difference.
  static std::unique_ptr<CParamSubBehavior> Divider() {
    std::unique_ptr<CParamSubBehavior> b(MakeBehavior(
        MakeDefinition("rdiv", kText, {{"rtop", "1k", kTypeReal, true, "top"}, {"ratio", "3"}}),
        "P1_rdiv"));
    b->description = "a divider";
    b->RebuildPins();
    b->title = b->modelname = "P1_rdiv";
    b->SetParamText("ratio", "2");
    return b;
  }

  // Runs SQL on the file through a second connection (test set-up only).
  void Exec(const std::string& sql) { Sql(sql); }

  // The rows without the last line end.
  std::string Rows(const std::string& query) {
    // Removes one trailing newline, so a single row compares directly with a literal; newlines
    // between rows stay.
    std::string rows = Sql(query);
    if (!rows.empty() && rows.back() == '\n') rows.pop_back();
    return rows;
  }

  // Gives the row counts of the six tables as one line of text, so a before and an after can be
  // compared as strings.
  std::string Counts() {
    return Sql(
        "SELECT (SELECT count(*) FROM SimModels), (SELECT count(*) FROM Pins), (SELECT count(*) "
        "FROM ParamSubModels), (SELECT count(*) FROM ParamValues2), (SELECT count(*) FROM "
        "[Param Sub Defn]), (SELECT count(*) FROM ParamDefn);");
  }
};

// Stores the same behaviour twice. The first store makes new rows; the second must reuse them and
// replace the value rows, not add to them.
TEST_F(ParamSubStorageTest, AStoreWritesItsRowsAndASecondLeavesOnlyItsOwnValues) {
  auto b = Divider();
  ASSERT_TRUE(b->StoreDB(2));
  EXPECT_TRUE(Messages().messages.empty()) << Messages().Texts().front();
  const std::string sim = Rows("SELECT id, [Internal Type], gutsID, Name FROM SimModels;");
  const std::string subs = Rows("SELECT id, parentID, [Model Type] FROM ParamSubModels;");
  // The two rows point at each other: gutsID in SimModels is the ParamSubModels id, and parentID
  // there is the SimModels id. The behaviour keeps both, as dbID and primRecordID.
  EXPECT_EQ(sim, std::to_string(b->dbID) + ",57," + std::to_string(b->primRecordID) + ",P1_rdiv");
  // The definition's name as a new store leaves it in memory.
  EXPECT_EQ(subs, std::to_string(b->primRecordID) + "," + std::to_string(b->dbID) + ",RDIV");
  // The definition row keeps "rdiv" while the behaviour's row above names "RDIV", so finding the
  // definition by that name has to ignore case.
  EXPECT_EQ(Rows("SELECT name, modelText FROM [Param Sub Defn];"), std::string("rdiv,") + kText);
  EXPECT_EQ(Rows("SELECT Name, arrayIndex FROM ParamDefn ORDER BY arrayIndex;"), "rtop,0\nratio,1");
  EXPECT_EQ(Rows("SELECT count(*) FROM Pins WHERE parentID = " + std::to_string(b->dbID) + ";"),
            "3");
  // Given values only.
  const std::string owner = std::to_string(b->primRecordID);
  // The one row is "ratio": given and specified, 2 both as number and as text, at index 1. Its
  // owner is the ParamSubModels row, not the SimModels row. "rtop" has no row because it was not
  // given.
  EXPECT_EQ(Rows("SELECT bGiven, bSpecified, floatVal, stringVal, paramID, model_type, modelClass, "
                 "ownerID, arrayIndex, valueType FROM ParamValues2;"),
            "1,1,2.0,2,1,57,10," + owner + ",1,4");

  // Swaps which value is given. The old "ratio" row must go and a row for "rtop" at index 0 must
  // take its place.
  b->SetParamText("rtop", "2k");
  b->values[1]->SetGiven(false);
  ASSERT_TRUE(b->StoreDB(1));
  // The owner was read before this second store, so the match also shows that the behaviour kept
  // its ParamSubModels row.
  EXPECT_EQ(Rows("SELECT stringVal, arrayIndex, ownerID FROM ParamValues2;"), "2k,0," + owner);
  EXPECT_EQ(Rows("SELECT count(*) FROM SimModels;"), "1");
  EXPECT_EQ(Rows("SELECT count(*) FROM ParamSubModels;"), "1");
}

// Restores one stored behaviour by id, by name and in full, and expects the same result from all
// three.
TEST_F(ParamSubStorageTest, TheThreeRestoresGiveAnEqualBehaviourOfKind10) {
  auto stored = Divider();
  ASSERT_TRUE(stored->StoreDB(2));
  const std::int64_t parent = stored->dbID;
  CCktDoc doc;
  // The restored behaviours are given no document of their own, so their definition is entered in
  // the current one. The pointer must be reset at the end because doc is local to this test.
  Context().currentDocument = &doc;

  CParamSubBehavior byID, byName, full;
  ASSERT_TRUE(byID.RestoreByID(parent));
  ASSERT_TRUE(byName.RestoreByName("P1_rdiv"));
  ASSERT_TRUE(full.RestoreFull(parent));
  EXPECT_TRUE(Messages().messages.empty()) << Messages().Texts().front();
  for (CParamSubBehavior* b : {&byID, &byName, &full}) {
    EXPECT_EQ(b->modelClass, 10);
    EXPECT_EQ(b->deviceType, 57);
    EXPECT_EQ(b->title, "P1_rdiv");
    EXPECT_EQ(b->dbID, parent);
    EXPECT_EQ(b->primRecordID, stored->primRecordID);
    ASSERT_NE(b->GetDefinition(), nullptr);
    EXPECT_EQ(b->GetDefinition()->subText, kText);
    EXPECT_EQ(b->GetParamText("ratio"), "2");
    // "rtop" has no stored value, so it comes back as the definition's default, still not given.
    EXPECT_FALSE(b->values[0]->IsGiven());
    EXPECT_FALSE(b->ValuesDiffer(*stored));
    EXPECT_EQ(b->GetPinCount(), 3);
  }
  // All three share the document's one definition.
  EXPECT_EQ(byID.GetDefinition(), doc.FindParamSubModelType("rdiv"));
  EXPECT_EQ(byName.GetDefinition(), byID.GetDefinition());
  EXPECT_EQ(full.GetDefinition(), byID.GetDefinition());
  Context().currentDocument = nullptr;
}

// Covers two kinds of miss: no row for the id or name, and a row whose definition is absent. Both
// must return false and leave the behaviour without a definition.
TEST_F(ParamSubStorageTest, AnIdWithoutItsRowOrANameWithoutItsDefinitionRestoresNothing) {
  CParamSubBehavior b;
  EXPECT_FALSE(b.RestoreByID(42));
  EXPECT_EQ(Messages().Texts(),
            std::vector<std::string>{"Problem restoring parameterized subcircuit."});
  EXPECT_EQ(b.GetDefinition(), nullptr);
  EXPECT_FALSE(b.RestoreByName("nothing"));
  EXPECT_FALSE(b.RestoreFull(42));

  // The row names a definition the database does not hold.
  Exec("INSERT INTO SimModels (id, Name, [Internal Type]) VALUES (5, 'lost', 57);");
  // Parent 5 ties this row to 'lost', so the restore gets past both behaviour rows and fails at
  // the definition 'gone'.
  Exec("INSERT INTO ParamSubModels (id, parentID, [Model Type]) VALUES (9, 5, 'gone');");
  // Drops the messages of the earlier restores, so the list compared below holds just what
  // RestoreByID(5) reports.
  Messages().Clear();
  EXPECT_FALSE(b.RestoreByID(5));
  EXPECT_EQ(Messages().Texts(),
            std::vector<std::string>{"Problem restoring parameterized subcircuit."});
  EXPECT_EQ(b.GetDefinition(), nullptr);
}

TEST_F(ParamSubStorageTest, AStoreThatFailsAfterItsFirstRowLeavesTheFileAsItWas) {
  // With this table gone the store cannot write the behaviour's own row, so it fails partway and
  // not at the start.
  Exec("DROP TABLE ParamSubModels;");
  const std::string before = Counts();
  auto b = Divider();
  EXPECT_FALSE(b->StoreDB(2));
  EXPECT_EQ(
      Messages().Texts(),
      std::vector<std::string>{
          "Failed to store behavior in CParamSubBehavior::StoreDB.  Database may be read-only."});
  EXPECT_EQ(Counts(), before);
  // Both identifiers must read -1 after the failure; otherwise the object would refer to rows that
  // were not kept.
  EXPECT_EQ(b->dbID, -1);
  EXPECT_EQ(b->primRecordID, -1);

  // A refused store writes nothing either: a mode the stores do not know.
  Messages().Clear();
  // Mode 5 is refused outright, unlike modes 1 and 2 used above.
  EXPECT_FALSE(b->StoreDB(5));
  EXPECT_EQ(Counts(), before);
}

// Attaching by name loads the database's definition and compares it with the document's definition
// of that name: an equal one is shared, a differing one is added under a new name.
TEST_F(ParamSubStorageTest, ALoadedDefinitionEqualToTheDocumentsSharesItAndADifferingOneIsEntered) {
  Exec(
      "INSERT INTO [Param Sub Defn] (id, name, description, modelText) VALUES (3, 'OpAmp1', '', "
      "'.subckt OpAmp1 a b');");
  CCktDoc doc;
  CParamSubModelType* same = MakeDefinition("OpAmp1", ".subckt OpAmp1 a b", {});
  ASSERT_TRUE(doc.AddParamSubModelType(same));
  CParamSubBehavior b;
  b.SetDocument(&doc);
  ASSERT_TRUE(b.AttachDefinition("OpAmp1"));
  EXPECT_EQ(b.GetDefinition(), same);
  // One reference is the document's and one the behaviour's; the loaded duplicate adds none.
  EXPECT_EQ(same->GetRefCount(), 2);

  CCktDoc other;
  // Same name as the stored definition, but with a third node "c", so the two cannot be shared.
  CParamSubModelType* differing = MakeDefinition("OpAmp1", ".subckt OpAmp1 a b c", {});
  ASSERT_TRUE(other.AddParamSubModelType(differing));
  CParamSubBehavior c;
  c.SetDocument(&other);
  ASSERT_TRUE(c.AttachDefinition("OpAmp1"));
  ASSERT_NE(c.GetDefinition(), differing);
  // The loaded definition gives way: it becomes "OpAmp1_" and keeps the database's text, while the
  // document's own keeps its name. Behaviours already using "OpAmp1" are thus not switched to
  // another circuit.
  EXPECT_EQ(c.GetDefinition()->name, "OpAmp1_");
  EXPECT_EQ(c.GetDefinition()->subText, ".subckt OpAmp1 a b");
  // The lookups are in lower case on purpose: finding a definition in the document ignores case.
  EXPECT_EQ(other.FindParamSubModelType("opamp1_"), c.GetDefinition());
  EXPECT_EQ(other.FindParamSubModelType("opamp1"), differing);
  EXPECT_EQ(c.GetDefinition()->GetRefCount(), 2);
}

}  // namespace
}  // namespace skemora
