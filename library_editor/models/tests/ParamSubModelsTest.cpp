// Parameterised-subcircuit models on a copy of the starter parts database, rows read back with
// the sqlite3 tool: a store's rows, the restore by SimModels id through the factory, and the
// deletion of the model with and without its [ParamSubModels] row.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "StarterDatabaseCopy.h"
#include "kettrin/BehaviorFactory.h"
#include "kettrin/KettrinContext.h"
#include "kettrin/ModelDeletion.h"
#include "platform/TestSupport.h"
#include "skemora/CParamSubBehavior.h"
#include "skemora/CParamSubModelType.h"
#include "skemora/testing/ParamSubDefinitions.h"

namespace kettrin {
namespace {

using platform::testing::Messages;
using skemora::CParamSubBehavior;
using skemora::paramsubtest::MakeBehavior;
using skemora::paramsubtest::MakeDefinition;

// The pins in, out and gnd of the .subckt line are the names the restored model is expected to
// have, in this order.
constexpr const char* kRcLow = ".subckt rclow in out gnd\nR1 in out {r}\nC1 out gnd {c}\n.ends\n";
// The value row of a real parameter carries valueType 4, not this whole number: the 0x2000 part
// doesn't reach ParamValues2.
constexpr int kRealFlags = 0x2004;

// Stores models through the real classes, then checks the tables with plain SQL. A model spans
// several of them: SimModels, Pins, ParamSubModels and ParamValues2, plus the rows of its
// definition.
class ParamSubModelsTest : public testing::StarterDatabaseCopy {
 protected:
  // Strips the final newline of the tool's output so that a single row can be compared directly;
  // empty output stays empty.
  std::string One(const std::string& query) {
    std::string out = Sql(query);
    if (!out.empty() && out.back() == '\n') out.pop_back();
    return out;
  }
  // A model on RCLOW with r given as the text and c not given, stored as new.
  std::unique_ptr<CParamSubBehavior> StoreModel(const std::string& name, const std::string& r) {
    std::unique_ptr<CParamSubBehavior> b(MakeBehavior(
        MakeDefinition("RCLOW", kRcLow,
                       {{"r", "1k", kRealFlags, true}, {"c", "1n", kRealFlags, true}, {}, {"tau", "", 0x4, false}}),
        name));
    // Done before the store, so that the model has its three pins by the time its rows are
    // written.
    b->RebuildPins();
    b->title = b->modelname = name;
    b->SetParamText("r", r);
    // The given mark is set apart from the text. It decides whether the input gets a value row,
    // which is why r has one and c doesn't.
    b->FindParamValue("r")->SetGiven(true);
    b->FindParamValue("c")->SetGiven(false);
    EXPECT_TRUE(b->StoreDB(2));
    // Turns a message shown during the store into a failure that quotes its text, so a test built
    // on this model doesn't go on in silence.
    for (const std::string& text : Messages().Texts()) ADD_FAILURE() << text;
    return b;
  }
};

TEST_F(ParamSubModelsTest, AStoredModelRestoresByItsIdAsAParameterisedSubcircuit) {
  const auto stored = StoreModel("LP1", "2k");
  // gtest evaluates the streamed part only when the check fails, so front() isn't called on an
  // empty list.
  EXPECT_TRUE(Messages().messages.empty()) << Messages().Texts().front();
  const std::string id = std::to_string(stored->dbID);
  // Two ids are in play: dbID is the SimModels row and primRecordID the ParamSubModels row. The
  // value rows hang on the second.
  const std::string guts = std::to_string(stored->primRecordID);
  // The link runs both ways: gutsID here points to the ParamSubModels row, whose parentID points
  // back to this one.
  EXPECT_EQ(One("SELECT [Internal Type], gutsID FROM SimModels WHERE Name = 'LP1';"), "57," + guts);
  EXPECT_EQ(One("SELECT id, parentID, [Model Type] FROM ParamSubModels WHERE parentID = " + id + ";"),
            guts + "," + id + ",RCLOW");
  // Only the given input has a row: c is not given and tau is no input.
  EXPECT_EQ(One("SELECT modelClass, ownerID, paramID, stringVal, floatVal, arrayIndex, valueType, "
                "bGiven FROM ParamValues2 WHERE ownerID = " + guts + " AND modelClass = 10;"),
            "10," + guts + ",0,2k,2000.0,0,4,1");

  std::unique_ptr<skemora::CBehavior> restored(CreateBehaviorByID(stored->dbID));
  ASSERT_NE(restored, nullptr);
  // The factory returns the base type, so the cast also proves that the stored 57 led to the right
  // class.
  auto* b = dynamic_cast<CParamSubBehavior*>(restored.get());
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->behaviorKind, 10);
  EXPECT_EQ(b->classCode, 10);
  EXPECT_EQ(b->title, "LP1");
  std::vector<std::string> pins;
  for (int i = 0; i < b->pins.GetSize(); ++i) pins.push_back(b->pins[i]->name);
  EXPECT_EQ(pins, (std::vector<std::string>{"in", "out", "gnd"}));
  EXPECT_EQ(b->GetParamText("r"), "2k");
  EXPECT_TRUE(b->FindParamValue("r")->IsGiven());
  // No row was stored for c, so its text is the definition's default 1n, and it still counts as
  // not given.
  EXPECT_EQ(b->GetParamText("c"), "1n");
  EXPECT_FALSE(b->FindParamValue("c")->IsGiven());
  EXPECT_TRUE(Messages().messages.empty()) << Messages().Texts().front();

  // By the model's name the same.
  CParamSubBehavior byName;
  // Lower case on purpose: the model is stored as LP1 and the name lookup ignores case.
  ASSERT_TRUE(byName.RestoreByName("lp1"));
  EXPECT_EQ(byName.behaviorKind, 10);
  EXPECT_EQ(byName.classCode, 10);
  EXPECT_EQ(byName.dbID, stored->dbID);
  EXPECT_EQ(byName.primRecordID, stored->primRecordID);
  EXPECT_EQ(byName.GetParamText("r"), "2k");
  EXPECT_EQ(byName.GetParamText("c"), "1n");
  EXPECT_EQ(byName.GetPinCount(), 3);
}

// With RCLOW in the registry a restore binds a copy of it, so editing the model's definition
// leaves the registry's alone; RestoreGutsByID enters a definition it had to read.
TEST_F(ParamSubModelsTest, RestoresBindACopyOfTheRegistrysDefinitionAndTheGutsRestoreEntersOne) {
  const auto stored = StoreModel("LP1", "2k");
  ModelTypeRegistry& registry = KettrinContext::Get().modelTypes;
  CParamSubBehavior guts;
  // Takes the SimModels id, not primRecordID. The registry has no RCLOW yet, so the definition is
  // read from the database and entered.
  ASSERT_TRUE(guts.RestoreGutsByID(stored->dbID));
  skemora::CParamSubModelType* entered = registry.FindParamSubByName("rclow");
  ASSERT_NE(entered, nullptr);
  // The same pointer, not a copy: the object restored this way shares its definition with the
  // registry, unlike the restores further down.
  EXPECT_EQ(guts.GetDefinition(), entered);
  EXPECT_EQ(entered->modelID, stored->GetDefinition()->modelID);
  EXPECT_EQ(guts.GetParamText("r"), "2k");
  EXPECT_EQ(guts.title, "LP1");

  // What the registry holds is bound, not the row read again.
  entered->description = "the registry's";
  std::unique_ptr<skemora::CBehavior> restored(CreateBehaviorByID(stored->dbID));
  auto* b = dynamic_cast<CParamSubBehavior*>(restored.get());
  ASSERT_NE(b, nullptr);
  ASSERT_NE(b->GetDefinition(), nullptr);
  EXPECT_NE(b->GetDefinition(), entered);
  EXPECT_EQ(b->GetDefinition()->description, "the registry's");
  EXPECT_FALSE(b->GetDefinition()->IsDifferent(*entered));
  // Edits both a parameter and the text, because a copy that shared its parameter objects would
  // pass the text check and still change the registry's default.
  b->GetDefinition()->params[0]->defValue = "5k";
  b->GetDefinition()->subText += "* edited\n";
  EXPECT_EQ(entered->params[0]->defValue, "1k");
  EXPECT_EQ(entered->subText, kRcLow);
  CParamSubBehavior byName;
  ASSERT_TRUE(byName.RestoreByName("LP1"));
  EXPECT_NE(byName.GetDefinition(), entered);
  EXPECT_EQ(byName.GetDefinition()->description, "the registry's");
  // Still one entry after three restores; the copies aren't entered.
  EXPECT_EQ(registry.ParamSubTypes().size(), 1u);
  EXPECT_TRUE(Messages().messages.empty()) << Messages().Texts().front();
}

TEST_F(ParamSubModelsTest, ARestoreOutsideTheRegistryEntersNothing) {
  const auto stored = StoreModel("LP1", "2k");
  std::unique_ptr<skemora::CBehavior> restored(CreateBehaviorByID(stored->dbID));
  ASSERT_NE(restored, nullptr);
  // The restore read its definition from the database, yet the registry stays empty, so the model
  // holds a definition of its own.
  EXPECT_TRUE(KettrinContext::Get().modelTypes.ParamSubTypes().empty());
}

TEST_F(ParamSubModelsTest, AStoreFailingAtTheGutsUpdateLeavesTheFileAsItWas) {
  // Makes the store fail late: gutsID is set by an UPDATE of the SimModels row, so that row has
  // been inserted by the time the trigger aborts. The trigger is created before the snapshot and
  // is thus part of it.
  Sql("CREATE TRIGGER refuse_guts BEFORE UPDATE OF gutsID ON SimModels WHEN NEW.[Internal Type] = "
      "57 BEGIN SELECT RAISE(ABORT, 'refused'); END;");
  const std::string before = testing::FileBytes(path);
  std::unique_ptr<CParamSubBehavior> b(MakeBehavior(
      MakeDefinition("RCLOW", kRcLow, {{"r", "1k", kRealFlags, true}, {"c", "1n", kRealFlags, true}}),
      "LP1"));
  b->RebuildPins();
  b->SetParamText("r", "2k");
  b->FindParamValue("r")->SetGiven(true);
  EXPECT_FALSE(b->StoreDB(2));
  EXPECT_EQ(Messages().Texts(),
            std::vector<std::string>{
                "Failed to store behavior in CParamSubBehavior::StoreDB.  Database may be read-only."});
  // Rows written before the refused update, those of the new definition among them, must be undone
  // as well.
  EXPECT_EQ(testing::FileBytes(path), before);
  // The object mustn't keep the id of a row that no longer exists.
  EXPECT_EQ(b->dbID, -1);
}

TEST_F(ParamSubModelsTest, AFlagOrAnIntegerIsStoredInBothNumberColumns) {
  std::unique_ptr<CParamSubBehavior> b(MakeBehavior(
      MakeDefinition("COUNTS", ".subckt counts a b\nR1 a b {n}\n.ends\n",
                     {{"n", "3", skemora::kTypeInteger}, {"on", "T", skemora::kTypeFlag}}),
      "CNT1"));
  b->RebuildPins();
  b->SetParamText("n", "7");
  b->FindParamValue("n")->SetGiven(true);
  // The text isn't set here, so the default T is what gets stored: 1 as intVal and 1.0 as
  // floatVal, just as n gives 7 and 7.0.
  b->FindParamValue("on")->SetGiven(true);
  ASSERT_TRUE(b->StoreDB(2));
  EXPECT_EQ(Sql("SELECT paramID, intVal, floatVal, valueType FROM ParamValues2 WHERE modelClass = 10 "
                "AND ownerID = " + std::to_string(b->primRecordID) + " ORDER BY arrayIndex;"),
            "0,7,7.0," + std::to_string(skemora::kTypeInteger) + "\n1,1,1.0," +
                std::to_string(skemora::kTypeFlag) + "\n");
}

TEST_F(ParamSubModelsTest, AnIdWithoutItsParamSubModelsRowRestoresNothing) {
  // A SimModels row of type 57 with nothing behind it, which the factory must answer with null and
  // one message.
  Sql("INSERT INTO SimModels (Name, [Internal Type]) VALUES ('bare', 57);");
  const std::int64_t id = std::stoll(One("SELECT id FROM SimModels WHERE Name = 'bare';"));
  EXPECT_EQ(CreateBehaviorByID(id), nullptr);
  EXPECT_EQ(Messages().Texts(),
            std::vector<std::string>{"Problem restoring parameterized subcircuit."});
}

TEST_F(ParamSubModelsTest, DeletingAModelKeepsTheDefinitionAndTheOtherModelsValues) {
  const auto lp1 = StoreModel("LP1", "2k");
  // Stored as new on a definition that is already there. As its content is the same, the stored
  // one is reused and no refusal follows.
  const auto lp2 = StoreModel("LP2", "3k");
  const std::string id = std::to_string(lp1->dbID);
  const std::string guts = std::to_string(lp1->primRecordID);
  // The second model shares the first one's definition rows.
  EXPECT_EQ(One("SELECT count(*) FROM [Param Sub Defn] WHERE name = 'RCLOW';"), "1");
  EXPECT_EQ(One("SELECT DISTINCT [Model Type] FROM ParamSubModels WHERE parentID IN (" + id + ", " +
                std::to_string(lp2->dbID) + ");"),
            "RCLOW");
  // Both counts come back as one row, taken before the deletion and compared after it, so whatever
  // the starter database holds of its own doesn't matter.
  const std::string definitions =
      One("SELECT (SELECT count(*) FROM [Param Sub Defn]), (SELECT count(*) FROM ParamDefn WHERE "
          "[Model Type] = 'ParamSub');");
  Messages().Clear();
  DeleteSimModel("LP1", false);
  EXPECT_TRUE(Messages().messages.empty()) << Messages().Texts().front();
  // The guts id was saved beforehand because the value rows are keyed by it, and after the
  // deletion no ParamSubModels row is left to look it up from.
  EXPECT_EQ(One("SELECT (SELECT count(*) FROM SimModels WHERE id = " + id +
                "), (SELECT count(*) FROM Pins WHERE parentID = " + id +
                "), (SELECT count(*) FROM ParamSubModels WHERE parentID = " + id +
                "), (SELECT count(*) FROM ParamValues2 WHERE modelClass = 10 AND ownerID = " +
                guts + ");"),
            "0,0,0,0");
  EXPECT_EQ(One("SELECT (SELECT count(*) FROM [Param Sub Defn]), (SELECT count(*) FROM ParamDefn "
                "WHERE [Model Type] = 'ParamSub');"),
            definitions);
  // Index 0 is r. LP2 keeps its 3k because the values belong to its own guts row, although both
  // models use the same definition.
  EXPECT_EQ(One("SELECT stringVal FROM ParamValues2 WHERE modelClass = 10 AND arrayIndex = 0 AND "
                "ownerID = " + std::to_string(lp2->primRecordID) + ";"),
            "3k");
}

TEST_F(ParamSubModelsTest, ANewModelOnAChangedDefinitionOfAStoredNameIsRefusedAndWritesNothing) {
  StoreModel("LP1", "2k");
  const std::string before = testing::FileBytes(path);
  std::unique_ptr<CParamSubBehavior> b(MakeBehavior(
      MakeDefinition("RCLOW", ".subckt rclow in out gnd\nR1 in out {r}\n.ends\n", {{"r", "1k"}}),
      "LP3"));
  b->RebuildPins();
  Messages().Clear();
  // The name is stored already but text and parameters differ, so the definition can't be shared,
  // and its refusal fails the model's store too. The one message is the definition's own.
  EXPECT_FALSE(b->StoreDB(2));
  EXPECT_EQ(Messages().Texts(),
            std::vector<std::string>{"Parameterized Subcircuit Model Definition RCLOW with requested "
                                     "new name already exists.  Can't continue with save"});
  EXPECT_EQ(testing::FileBytes(path), before);
}

TEST_F(ParamSubModelsTest, AModelWithoutItsParamSubModelsRowIsDeletedWithTheGutsMessage) {
  Sql("INSERT INTO SimModels (Name, [Internal Type]) VALUES ('bare', 57);");
  const std::string id = One("SELECT id FROM SimModels WHERE Name = 'bare';");
  DeleteSimModel("bare", false);
  EXPECT_EQ(Messages().Texts(),
            std::vector<std::string>{"Error in Deleting simulation guts model with parent ID=" + id});
  // The message about the guts doesn't stop the deletion: the SimModels row goes all the same.
  EXPECT_EQ(One("SELECT count(*) FROM SimModels WHERE Name = 'bare';"), "0");
}

}  // namespace
}  // namespace kettrin
