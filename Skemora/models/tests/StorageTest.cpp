// Process models, their types and parameterised-subcircuit definitions stored in a real parts
// database file and read back with the sqlite3 tool.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

#include "ModelTestSupport.h"
#include "PartsDbFixture.h"
#include "common/PartsSchema.h"
#include "platform/Database.h"
#include "platform/Files.h"
#include "platform/Settings.h"
#include "platform/TestSupport.h"
#include "skemora/CParamSubModelType.h"
#include "skemora/ModelsContext.h"
#include "skemora/PartsDatabase.h"

namespace skemora {
namespace {

using modeltest::kRealInput;
using modeltest::MakeNpnType;
using modeltest::MakeType;
using platform::testing::Messages;

using modeltest::Held;

// Every test starts from a connected database and an empty message list, so it can compare the
// whole list and not just look for one text.
class Storage : public partsdbtest::ConnectedPartsDbTest {
 protected:
  // The base class connects first and the list is cleared after it, so that anything reported
  // while connecting does not count in the tests.
  void SetUp() override {
    ConnectedPartsDbTest::SetUp();
    Messages().Clear();
  }
  // The current database is shared state outside the fixture; unsetting it keeps the next test
  // from reaching this test's connection.
  void TearDown() override { CPartsDatabase::SetCurrent(nullptr); }
  // Comparing the bytes before and after a failed store is stricter than comparing rows: it also
  // catches a change in a table that the test does not query. A failed read marks the test as
  // failed and returns what was read.
  std::string FileBytes() {
    std::string bytes;
    EXPECT_TRUE(platform::ReadWholeFile(path, bytes));
    return bytes;
  }
  // Makes inserts into the table fail from inside SQLite. The condition is SQL over the NEW row,
  // and the default of 1 matches any row. RAISE(ABORT) undoes just the failing insert and leaves
  // an open transaction open, so undoing the earlier rows is left to the store under test. The
  // trigger itself is written to the file, so take FileBytes after calling this. The table name
  // becomes part of the trigger name unquoted and must be a plain word.
  void Refuse(const std::string& table, const std::string& when = "1") {
    CPartsDatabase::Current().GetDatabase()->ExecuteDefinition(
        "CREATE TRIGGER refuse_" + table + " BEFORE INSERT ON \"" + table + "\" WHEN " + when +
        " BEGIN SELECT RAISE(ABORT, 'refused'); END");
  }

  // A new NPN model Q1 with bf and is given.
  CPrimitiveModel* NewNpnModel(CPrimitiveModelType* type, const std::string& name = "Q1") {
    // The caller takes ownership, which the tests do by wrapping the result in Held. The type is
    // set before RebuildValues because the two GetValue calls below need the values that belong to
    // its definitions, bf at position 0 and is at position 1.
    auto* model = new CPrimitiveModel;
    model->SetTitle(name);
    model->SetModelType(type);
    // Matches the model class of the NPN type, which appears as modelID 3 in its stored row.
    model->modelClass = 3;
    model->RebuildValues();
    model->GetValue(0)->SetText("300");
    model->GetValue(1)->SetText("1e-14");
    model->description = "small signal";
    return model;
  }
};

TEST_F(Storage, ANewModelWritesItsRowAndOneValueRowPerGivenValue) {
  Held<CPrimitiveModelType> type(MakeNpnType());
  // The type is kept by Held here and is also handed to the model, so it gets one more reference.
  type->Retain();
  Held<CPrimitiveModel> model(NewNpnModel(type.get()));
  model->deviceType = 4;  // refreshed from the model class
  // Mode 2 stores under a new name. One call writes the type, its definitions, the model row and
  // the value rows.
  ASSERT_EQ(model->StoreDB(2), 1);
  EXPECT_TRUE(Messages().messages.empty()) << Messages().Texts().front();
  // deviceClassID comes out as 26 and not as the 4 set above. The -1 entries are references that
  // the model was never given.
  EXPECT_EQ(
      Sql("SELECT modelName, modelClassID, ModelTypeID, deviceClassID, sourceID, ModelType2ID, "
          "Description, CategoryID, ManufacturerID FROM SpiceModel"),
      "Q1,3,3,26,-1,0,small signal,-1,-1\n");
  const std::string id = Sql("SELECT id FROM SpiceModel");
  // The store writes the new row's id back into the model. The sqlite3 tool ends each row with a
  // line feed, hence the one added to the expected text.
  EXPECT_EQ(std::to_string(model->databaseID) + "\n", id);
  // ownerID ties the value rows to the model row and arrayIndex is the position in the model. The
  // text is kept as typed beside its number, so 1e-14 stays in stringVal while floatVal prints as
  // 1.0e-14.
  EXPECT_EQ(Sql("SELECT modelClass, ownerID, paramID, arrayIndex, valueType, bGiven, bSpecified, "
                "stringVal, "
                "floatVal, model_type FROM ParamValues2 ORDER BY arrayIndex"),
            "1," + std::to_string(model->databaseID) + ",0,0,4,1,1,300,300.0,3\n" + "1," +
                std::to_string(model->databaseID) + ",1,1,4,1,1,1e-14,1.0e-14,3\n");
  // The type went in first, with its definitions.
  EXPECT_EQ(Sql("SELECT name, modelID, identifiers, level FROM \\\"Spice model defn\\\""),
            "NPN,3,npn,-1\n");
  // Definitions are tied to the type by its ID together with the word Process. Here arrayIndex
  // counts from 0 while ParamID counts from 1.
  EXPECT_EQ(Sql("SELECT \\\"Model ID\\\", \\\"Model Type\\\", Name, arrayIndex, ParamID FROM "
                "ParamDefn ORDER BY arrayIndex"),
            std::to_string(type->ID) + ",Process,bf,0,1\n" + std::to_string(type->ID) +
                ",Process,is,1,2\n");

  // Stored again over itself, the old value rows go first; a value no longer given goes too.
  model->GetValue(1)->SetText("x");
  // Mode 1 edits the row that databaseID points to. The text x is no number, so the second value
  // no longer counts as given and the row with 300 is the one left.
  ASSERT_EQ(model->StoreDB(1), 1);
  EXPECT_EQ(Sql("SELECT COUNT(*), MIN(stringVal) FROM ParamValues2"), "1,300\n");
  // Looks the id up afresh, which must lead to the same row as before the edit.
  model->FindDatabaseID();
  EXPECT_EQ(std::to_string(model->databaseID) + "\n", id);
}

// Covers the modes on a name that is already taken: 2 refuses with a message, 8 refuses and
// records the conflict, 7 records it and overwrites. Mode 1 goes by databaseID, and 5 is no mode
// at all.
TEST_F(Storage, TheEditModesRefuseRecordOrOverwriteAsTheyShould) {
  Held<CPrimitiveModelType> type(MakeNpnType());
  type->Retain();
  Held<CPrimitiveModel> first(NewNpnModel(type.get()));
  ASSERT_EQ(first->StoreDB(2), 1);
  const std::string rows = Sql("SELECT * FROM SpiceModel");

  Held<CPrimitiveModel> again(NewNpnModel(type.get()));
  again->description = "another";
  Messages().Clear();
  EXPECT_EQ(again->StoreDB(2), 0);
  EXPECT_TRUE(Messages().Contains(
      "Process model Q1 with requested new name already exists.  Can't continue with save"));
  EXPECT_EQ(Sql("SELECT * FROM SpiceModel"), rows);
  // A refused store must not leave the id of the existing row in the model, or a later edit in
  // mode 1 would hit that row.
  EXPECT_EQ(again->databaseID, -1);

  Messages().Clear();
  // An id without a row: mode 1 does not fall back to the name Q1, though a row of that name
  // exists.
  again->databaseID = 9999;
  EXPECT_EQ(again->StoreDB(1), 0);
  EXPECT_EQ(Messages().Texts(), std::vector<std::string>{"Record not found to edit."});

  Messages().Clear();
  // The type is stored first and in the same mode, so its conflict is listed before the model's.
  // It is listed although the type is the very one already stored.
  EXPECT_EQ(again->StoreDB(8), 0);
  EXPECT_EQ(ModelsCtx().storeConflicts, (std::vector<std::string>{"Process model conflict: NPN",
                                                                  "Process model conflict: Q1"}));
  EXPECT_EQ(Sql("SELECT * FROM SpiceModel"), rows);

  // The conflict list grows from store to store and is emptied here so that the next comparison
  // sees one store's entries.
  ModelsCtx().storeConflicts.clear();
  EXPECT_EQ(again->StoreDB(7), 1);
  EXPECT_EQ(ModelsCtx().storeConflicts,
            (std::vector<std::string>{"Process model conflict: NPN (model was modified anyway)",
                                      "Process model conflict: Q1 (model was modified anyway)"}));
  // Overwriting replaces the contents of the one row; the model then carries the id of the row
  // that was there.
  EXPECT_EQ(Sql("SELECT COUNT(*), Description FROM SpiceModel"), "1,another\n");
  EXPECT_EQ(again->databaseID, first->databaseID);
  EXPECT_TRUE(Messages().messages.empty());

  Messages().Clear();
  // The pair of messages appears twice because the type's store and the model's store both reject
  // the mode. The type's store reports its failure with the same text, which names
  // CPrimitiveModel.
  EXPECT_EQ(again->StoreDB(5), 0);
  EXPECT_EQ(
      Messages().Texts(),
      (std::vector<std::string>{
          "Invalid edit mode",
          "Failed to store behavior in CPrimitiveModel::StoreDB.  Database may be read-only.",
          "Invalid edit mode",
          "Failed to store behavior in CPrimitiveModel::StoreDB.  Database may be read-only."}));
}

// The first part changes the name to a free one, where the user decides. The second changes it to
// a taken one, where the store refuses by itself.
TEST_F(Storage, RenamingInModeOneAsksAndNoLeavesTheRow) {
  Held<CPrimitiveModel> model(new CPrimitiveModel);
  model->SetTitle("D1");
  model->modelClass = 2;
  ASSERT_EQ(model->StoreDB(2), 1);
  model->SetTitle("D2");
  // Queues the answer for the question that the store is about to ask; No ends the store with 0
  // before the row is touched.
  Messages().Script({platform::Answer::No});
  EXPECT_EQ(model->StoreDB(1), 0);
  EXPECT_EQ(Messages().Texts(),
            std::vector<std::string>{"Model name has changed.  Continue with save?\n"});
  EXPECT_EQ(Sql("SELECT modelName FROM SpiceModel"), "D1\n");
  Messages().Clear();
  Messages().Script({platform::Answer::Yes});
  EXPECT_EQ(model->StoreDB(1), 1);
  EXPECT_EQ(Sql("SELECT modelName FROM SpiceModel"), "D2\n");

  Held<CPrimitiveModel> other(new CPrimitiveModel);
  other->SetTitle("D3");
  ASSERT_EQ(other->StoreDB(2), 1);
  Messages().Clear();
  // The clash with D3 is found although the case differs. The refusal is the sole message, so the
  // name is checked before the question about the change would be asked.
  model->SetTitle("d3");
  EXPECT_EQ(model->StoreDB(1), 0);
  EXPECT_EQ(Messages().Texts(),
            std::vector<std::string>{
                "Process model with new name already exists.  Can't continue with save."});
}

// By the time the first value row is refused, the type, its definitions and the model row have
// been written, so this shows that one transaction spans them all.
TEST_F(Storage, AStoreFailingAfterItsFirstRowLeavesTheFileAsItWas) {
  Held<CPrimitiveModelType> type(MakeNpnType());
  type->Retain();
  Held<CPrimitiveModel> model(NewNpnModel(type.get()));
  Refuse("ParamValues2");
  // Taken after Refuse, since creating the trigger changes the file.
  const std::string before = FileBytes();
  EXPECT_EQ(model->StoreDB(2), 0);
  EXPECT_EQ(
      Messages().Texts(),
      std::vector<std::string>{
          "Failed to store behavior in CPrimitiveModel::StoreDB.  Database may be read-only."});
  EXPECT_EQ(FileBytes(), before);
  // The ids in memory must go back as well. An ID left in the type would point to a row that was
  // undone.
  EXPECT_EQ(model->databaseID, -1);
  EXPECT_EQ(type->ID, -1);
  EXPECT_EQ(Sql("SELECT COUNT(*) FROM \\\"Spice model defn\\\""), "0\n");
}

// The type's store is undone on its own: its row is gone and its ID is -1, while the model row and
// both value rows are kept. Compare the test above, where a failure in the model's own rows undoes
// the type too.
TEST_F(Storage, AFailedTypeStoreDoesNotStopTheModelsStore) {
  Held<CPrimitiveModelType> type(MakeNpnType());
  type->Retain();
  Held<CPrimitiveModel> model(NewNpnModel(type.get()));
  Refuse("ParamDefn");
  EXPECT_EQ(model->StoreDB(2), 1);
  EXPECT_EQ(
      Messages().Texts(),
      (std::vector<std::string>{
          "Can't save parameter definitions.",
          "Failed to store behavior in CPrimitiveModel::StoreDB.  Database may be read-only."}));
  EXPECT_EQ(Sql("SELECT COUNT(*) FROM \\\"Spice model defn\\\""), "0\n");
  EXPECT_EQ(type->ID, -1);
  EXPECT_EQ(Sql("SELECT COUNT(*) FROM SpiceModel"), "1\n");
  EXPECT_EQ(Sql("SELECT COUNT(*) FROM ParamValues2"), "2\n");
}

// The second definition gets a default, a unit and the required flag, and the description holds
// quotes, so that a column lost on the way shows up in Differs or WriteText.
TEST_F(Storage, ATypeStoredAndRestoredByItsModelClassComparesEqual) {
  Held<CPrimitiveModelType> type(MakeType(
      "NMOS", 5, "nmos",
      {{"vto", kRealInput, 1, "Threshold voltage"}, {"kp", kRealInput, 2, "Transconductance"}}));
  type->identifiers.push_back("pmos");
  type->description = "MOSFET \"level 1\"";
  type->definitions[1]->defValue = "2e-5";
  type->definitions[1]->units = "A/V^2";
  type->definitions[1]->isRequired = 1;
  ASSERT_EQ(type->StoreDB(2), 1);
  // The identifier list is kept in one column, joined with semicolons.
  EXPECT_EQ(Sql("SELECT identifiers FROM \\\"Spice model defn\\\""), "nmos;pmos\n");
  Held<CPrimitiveModelType> restored(new CPrimitiveModelType);
  ASSERT_TRUE(restored->RestoreByModelClass(5));
  EXPECT_FALSE(type->Differs(*restored));
  EXPECT_EQ(restored->WriteText(), type->WriteText());
  EXPECT_EQ(restored->ID, type->ID);
  // The owner id is filled in from the type's row when the definitions are read.
  EXPECT_EQ(restored->definitions[1]->ownerModelID, type->ID);
  Held<CPrimitiveModelType> none(new CPrimitiveModelType);
  // No type of class 6 is stored, and the target keeps its empty name. This miss and the one by id
  // leave a single message between them.
  EXPECT_FALSE(none->RestoreByModelClass(6));
  EXPECT_EQ(none->name, "");
  EXPECT_FALSE(none->RestoreDB(12345, false));
  EXPECT_EQ(Messages().Texts(), std::vector<std::string>{"Process Model Type Not Found"});
}

// An empty piece at the start or in the middle is kept, a separator at the end adds nothing, and
// an empty text gives an empty list and not a list with one empty name.
TEST_F(Storage, IdentifierTextsSplitAtTheirSeparators) {
  struct Case {
    const char* stored;
    std::vector<std::string> identifiers;
  } cases[] = {{"nmos;pmos", {"nmos", "pmos"}},
               {";a;b", {"", "a", "b"}},
               {"a;", {"a"}},
               {"", {}},
               {"a;;b", {"a", "", "b"}}};
  // Each case gets its own class number and name, T20 onwards, because the types stay in the
  // database and a repeated name would be refused in mode 2.
  int modelClass = 20;
  for (const Case& c : cases) {
    Held<CPrimitiveModelType> type(MakeType("T" + std::to_string(modelClass), modelClass, "x", {}));
    ASSERT_EQ(type->StoreDB(2), 1);
    // The text is written with SQL so that the reading is tested on its own, with forms such as a
    // trailing separator.
    CPartsDatabase::Current().GetDatabase()->ExecuteDefinition(
        "UPDATE \"Spice model defn\" SET identifiers = '" + std::string(c.stored) +
        "' WHERE modelID = " + std::to_string(modelClass));
    Held<CPrimitiveModelType> restored(new CPrimitiveModelType);
    ASSERT_TRUE(restored->RestoreByModelClass(modelClass));
    EXPECT_EQ(restored->identifiers, c.identifiers) << c.stored;
    ++modelClass;
  }
}

// The stored type has bf at 0 and is at 1. The rows added by hand put bf2 at the taken position 0
// and vaf at position 4, the latter under a lower-case process, which must still be matched.
TEST_F(Storage, DefinitionRowsOfOnePositionKeepTheFirstAndGapsStayEmpty) {
  Held<CPrimitiveModelType> type(MakeNpnType());
  ASSERT_EQ(type->StoreDB(2), 1);
  const std::string id = std::to_string(type->ID);
  auto* db = CPartsDatabase::Current().GetDatabase();
  db->ExecuteDefinition(
      "INSERT INTO ParamDefn (\"Model ID\", \"Model Type\", Name, arrayIndex, Type) VALUES (" + id +
      ", 'Process', 'bf2', 0, 4)");
  db->ExecuteDefinition(
      "INSERT INTO ParamDefn (\"Model ID\", \"Model Type\", Name, arrayIndex, Type) VALUES (" + id +
      ", 'process', 'vaf', 4, 4)");
  Held<CPrimitiveModelType> restored(new CPrimitiveModelType);
  ASSERT_TRUE(restored->RestoreDB(type->ID, false));
  // The count is the highest position plus one, here 4 + 1 = 5, so positions 2 and 3 hold null and
  // code that walks the definitions has to expect that.
  ASSERT_EQ(restored->GetDefinitionCount(), 5);
  EXPECT_EQ(restored->definitions[0]->name, "bf");
  EXPECT_EQ(restored->definitions[1]->name, "is");
  EXPECT_EQ(restored->definitions[2], nullptr);
  EXPECT_EQ(restored->definitions[3], nullptr);
  EXPECT_EQ(restored->definitions[4]->name, "vaf");
  // The note names bf, the definition that was kept, and not the dropped bf2. The log ends the
  // line with a carriage return and line feed, the message does not.
  EXPECT_EQ(ModelsCtx().messageLog,
            "Parameter bf for process model definition NPN exists in duplicate.\r\n");
  EXPECT_EQ(Messages().Texts(),
            std::vector<std::string>{
                "Parameter bf for process model definition NPN exists in duplicate."});

  // With the function-evaluation messages switched off the note is only logged.
  Messages().Clear();
  ModelsCtx().functionEvaluationMessages = false;
  Held<CPrimitiveModelType> quiet(new CPrimitiveModelType);
  ASSERT_TRUE(quiet->RestoreDB(type->ID, false));
  EXPECT_TRUE(Messages().messages.empty());
  // The log still holds the first restore's line, so a second one makes it twice as long.
  EXPECT_EQ(
      ModelsCtx().messageLog.size(),
      2 * std::string("Parameter bf for process model definition NPN exists in duplicate.\r\n")
              .size());
}

TEST_F(Storage, ATypeStoreFailingAtADefinitionLeavesTheFileAsItWas) {
  Held<CPrimitiveModelType> type(MakeNpnType());
  // Lets bf in and refuses is, so that the failure comes with the type row and one definition
  // already written.
  Refuse("ParamDefn", "NEW.Name = 'is'");
  const std::string before = FileBytes();
  EXPECT_EQ(type->StoreDB(2), 0);
  EXPECT_EQ(
      Messages().Texts(),
      (std::vector<std::string>{
          "Can't save parameter definitions.",
          "Failed to store behavior in CPrimitiveModel::StoreDB.  Database may be read-only."}));
  EXPECT_EQ(FileBytes(), before);
  EXPECT_EQ(type->ID, -1);
}

// Builds a definition with two parameters that the caller owns. Its modelID stays unset until a
// store.
CParamSubModelType* NewDefinition(const std::string& name) {
  auto* definition = new CParamSubModelType;
  definition->name = name;
  definition->description = "op-amp";
  definition->subText = ".subckt opamp 1 2 3\r\nE1 3 0 1 2 {gain}\r\n.ends\r\n";
  for (const char* param : {"gain", "rout"}) {
    auto p = std::make_unique<CParmDefn>();
    p->name = param;
    p->type = 4;
    p->isInput = 1;
    p->defValue = "1";
    p->modelType = "ParamSub";
    // The size before the push is the position, giving gain 0 and rout 1. The store writes this
    // number to the row and the restore places the parameter by it.
    p->arrayIndex = static_cast<std::int16_t>(definition->params.size());
    definition->params.push_back(std::move(p));
  }
  return definition;
}

TEST_F(Storage, ParameterisedSubcircuitDefinitionsStoreRefuseAndRestore) {
  Held<CParamSubModelType> definition(NewDefinition("Opamp1"));
  ASSERT_EQ(definition->StoreDB(2), 1);
  EXPECT_EQ(definition->name, "OPAMP1");  // upper-cased in memory by the store
  // The row keeps the name as it was typed, Opamp1, although the object now says OPAMP1.
  EXPECT_EQ(Sql("SELECT name, description FROM \\\"Param Sub Defn\\\""), "Opamp1,op-amp\n");
  EXPECT_EQ(Sql("SELECT Name, arrayIndex, \\\"Model Type\\\" FROM ParamDefn ORDER BY arrayIndex"),
            "gain,0,ParamSub\nrout,1,ParamSub\n");

  // Differs from the stored name in case alone and must still count as the same definition.
  Held<CParamSubModelType> again(NewDefinition("OPAMP1"));
  again->description = "changed";
  const std::string rows = Sql("SELECT * FROM \\\"Param Sub Defn\\\"");
  EXPECT_EQ(again->StoreDB(8), 0);
  EXPECT_EQ(ModelsCtx().storeConflicts,
            std::vector<std::string>{"Parameterized Subcircuit Model Definition conflict: OPAMP1"});
  EXPECT_EQ(Sql("SELECT * FROM \\\"Param Sub Defn\\\""), rows);
  EXPECT_EQ(again->StoreDB(2), 0);
  // The list was not cleared after mode 8, so this single text also shows that mode 8 refuses
  // without a message.
  EXPECT_EQ(
      Messages().Texts(),
      std::vector<std::string>{"Parameterized Subcircuit Model Definition OPAMP1 with requested "
                               "new name already exists.  Can't continue with save"});
  EXPECT_EQ(again->StoreDB(7), 1);
  EXPECT_EQ(Sql("SELECT COUNT(*), description FROM \\\"Param Sub Defn\\\""), "1,changed\n");

  Held<CParamSubModelType> restored(new CParamSubModelType);
  // The lookup ignores case too: opamp1 finds the row.
  ASSERT_EQ(restored->RestoreDB("opamp1"), 1);
  EXPECT_EQ(restored->modelID, definition->modelID);
  EXPECT_EQ(restored->subText, definition->subText);
  ASSERT_EQ(restored->params.size(), 2u);
  // The row's description is now changed while this object still says op-amp, yet the two do not
  // count as different.
  EXPECT_FALSE(definition->IsDifferent(*restored));
  EXPECT_EQ(restored->params[1]->ownerModelID, definition->modelID);
  EXPECT_EQ(restored->RestoreDB("nothing"), 0);

  // Rows with gaps in their positions restore with empty positions.
  CPartsDatabase::Current().GetDatabase()->ExecuteDefinition(
      "UPDATE ParamDefn SET arrayIndex = 3 WHERE Name = 'rout'");
  // With rout moved to position 3 the list has four places, and 1 and 2 are null.
  Held<CParamSubModelType> gaps(new CParamSubModelType);
  ASSERT_EQ(gaps->RestoreDB("OPAMP1"), 1);
  ASSERT_EQ(gaps->params.size(), 4u);
  EXPECT_EQ(gaps->params[1], nullptr);
  EXPECT_EQ(gaps->params[2], nullptr);
  EXPECT_EQ(gaps->params[3]->name, "rout");
  EXPECT_TRUE(definition->IsDifferent(*gaps));
}

TEST_F(Storage, ADefinitionStoreFailingPartWayLeavesTheFileAsItWas) {
  Held<CParamSubModelType> definition(NewDefinition("Opamp2"));
  // The definition row and gain are written before rout is refused, so there is something to undo.
  Refuse("ParamDefn", "NEW.Name = 'rout'");
  const std::string before = FileBytes();
  EXPECT_EQ(definition->StoreDB(2), 0);
  EXPECT_EQ(Messages().Texts(),
            (std::vector<std::string>{"Can't save parameter definitions.",
                                      "Failed to store model type in CParamSubModelType::StoreDB.  "
                                      "Database may be read-only."}));
  EXPECT_EQ(FileBytes(), before);
  EXPECT_EQ(definition->modelID, -1);
  // The upper-casing happens before the rows are written and is not taken back on failure, unlike
  // the id.
  EXPECT_EQ(definition->name, "OPAMP2");
}

TEST_F(Storage, NamesWithApostrophesAreBoundNotPasted) {
  Held<CPrimitiveModel> model(new CPrimitiveModel);
  // Pasted between quotes into a condition on the name, this title would end the string early and
  // make the condition true for any row.
  model->SetTitle("Q1' OR '1'='1");
  ASSERT_EQ(model->StoreDB(2), 1);
  Held<CPrimitiveModel> other(new CPrimitiveModel);
  other->SetTitle("Q2");
  ASSERT_EQ(other->StoreDB(2), 1);
  EXPECT_EQ(Sql("SELECT modelName FROM SpiceModel ORDER BY id"), "Q1' OR '1'='1\nQ2\n");
  // With two rows present, the lookup by name must not end up at Q2's row.
  model->FindDatabaseID();
  EXPECT_NE(model->databaseID, other->databaseID);
}

}  // namespace
}  // namespace skemora
