// The parameterised-subcircuit definitions of the registry: loaded from [Param Sub Defn] at
// start-up and on every database selection, one per name without case.
#include "KettrinAppFixture.h"
#include "common/PartsSchema.h"
#include "kettrin/KettrinContext.h"
#include "platform/Database.h"
#include "skemora/CParamSubModelType.h"

namespace kettrin_test {
namespace {

namespace db = platform::db;
using platform::testing::Messages;

// RCLOW's row and parameter rows r (slot 0), c (slot 1) and tau (slot 3) under the given id.
std::string DefinitionSql(int id, const std::string& name) {
  // One id serves both tables: it is the definition's own id and the [Model ID] through which the
  // three parameter rows find their owner.
  const std::string key = std::to_string(id);
  std::string quoted;
  // Doubles each apostrophe so that the name stays one SQL literal: o'brien is written as
  // 'o''brien' and stored as o'brien.
  for (char ch : name) quoted += ch == '\'' ? std::string("''") : std::string(1, ch);
  return "INSERT INTO [Param Sub Defn] (id, name, description, modelText) VALUES (" + key +
         ", '" + quoted +
         "', 'RC low pass', '.subckt rclow in out gnd\nR1 in out {r}\nC1 out gnd {c}\n.ends\n');"
         "INSERT INTO ParamDefn (Name, [default value], [Model Type], [Model ID], arrayIndex, "
         "Type, isInput, isOutput) VALUES ('r', '1k', 'ParamSub', " + key + ", 0, 8196, 1, 0), "
         "('c', '1n', 'ParamSub', " + key + ", 1, 8196, 1, 0), ('tau', '', 'ParamSub', " + key +
         ", 3, 4, 0, 1);";
}

// The tests reach the definitions through the registry in KettrinContext, the same one the
// application fills, so what they see depends on the last load the application ran.
class ParamSubRegistry : public KettrinAppTest {
 protected:
  kettrin::ModelTypeRegistry& Registry() { return kettrin::KettrinContext::Get().modelTypes; }
  fs::path SchemaDatabase(const std::string& sql) {
    const fs::path file = root / "defs.mdb";
    {
      // The inner block ends d's lifetime before the sqlite3 tool opens the same file to write to
      // it.
      db::Database d;
      common::CreatePartsDatabase(d, file.string());
    }
    // EXPECT and not ASSERT, because a fatal assertion returns without a value and cannot be used
    // in a function that returns one.
    EXPECT_EQ(Sqlite(file, sql), "");
    return file;
  }
  // Keeps the registry's order and stored spelling, so comparing the result checks both.
  std::vector<std::string> Names() {
    std::vector<std::string> out;
    for (const skemora::CParamSubModelType* d : Registry().ParamSubTypes()) out.push_back(d->name);
    return out;
  }
};

TEST_F(ParamSubRegistry, StartUpLoadsTheDatabasesDefinitionsWithTheirParameters) {
  // The row has to be in the file before Start(), since this test selects no database afterwards
  // and relies on the start-up load alone.
  fs::copy_file(root / "program" / "Parts_starter.mdb", database);
  ASSERT_EQ(Sqlite(database, DefinitionSql(900, "RCLOW")), "");
  Start();
  ASSERT_EQ(app->GetDatabasePath(), database.string());
  skemora::CParamSubModelType* rclow = Registry().FindParamSubByName("rclow");
  ASSERT_NE(rclow, nullptr);
  EXPECT_EQ(rclow->name, "RCLOW");
  EXPECT_EQ(rclow->modelID, 900);
  EXPECT_EQ(rclow->subText, ".subckt rclow in out gnd\nR1 in out {r}\nC1 out gnd {c}\n.ends\n");
  // The size follows the highest arrayIndex and not the number of rows: indexes 0, 1 and 3 give
  // four slots, and slot 2 stays null.
  ASSERT_EQ(rclow->params.size(), 4u);
  EXPECT_EQ(rclow->params[2], nullptr);
  EXPECT_EQ(rclow->params[0]->name, "r");
  EXPECT_EQ(rclow->params[3]->name, "tau");
  for (int slot : {0, 1, 3}) EXPECT_EQ(rclow->params[slot]->ownerModelID, 900) << slot;
  EXPECT_TRUE(Messages().Texts().empty());
}

TEST_F(ParamSubRegistry, SelectingADatabaseLoadsOneDefinitionPerNameAndTheTypeLoadEmptiesThem) {
  // Without the unique name index, as older databases are: two spellings of one name.
  const fs::path file = SchemaDatabase("DROP INDEX \"Param Sub Defn:name\";" +
                                       DefinitionSql(1, "RCLOW") + DefinitionSql(2, "rclow") +
                                       DefinitionSql(3, "o'brien"));
  Start();
  EXPECT_EQ(Registry().FindParamSubByName("RCLOW"), nullptr);  // the starter holds none
  chosen.push_back(file.string());
  app->OnSelectDatabase();
  ASSERT_EQ(app->GetDatabasePath(), file.string());
  // Ids 1 and 2 differ only in case, so one entry remains; it is the first row's, with its
  // spelling RCLOW and its id 1.
  EXPECT_EQ(Names(), (std::vector<std::string>{"RCLOW", "o'brien"}));
  ASSERT_NE(Registry().FindParamSubByName("O'BRIEN"), nullptr);
  EXPECT_EQ(Registry().FindParamSubByName("rclow")->modelID, 1);
  // Loading the process model types also drops the definitions, so LoadParamSubModelTypes has to
  // run after it to bring them back.
  app->LoadProcessModelTypes();
  EXPECT_TRUE(Registry().ParamSubTypes().empty());
  EXPECT_EQ(Registry().FindParamSubByName("RCLOW"), nullptr);
  app->LoadParamSubModelTypes();
  EXPECT_EQ(Names(), (std::vector<std::string>{"RCLOW", "o'brien"}));
}

TEST_F(ParamSubRegistry, AParameterRowAtANegativeIndexIsSkippedAndLogged) {
  const fs::path file = SchemaDatabase(
      DefinitionSql(1, "RCLOW") +
      "INSERT INTO ParamDefn (Name, [Model Type], [Model ID], arrayIndex) VALUES ('bad', "
      "'ParamSub', 1, -1);");
  Start();
  bool& boxes = kettrin::KettrinContext::Get().messageBoxes;
  const bool boxesWere = boxes;
  // With the boxes off the complaint is looked for in errorLog. The flag belongs to the shared
  // context, so it is put back before the first assertion that could leave the test early.
  boxes = false;
  chosen.push_back(file.string());
  app->OnSelectDatabase();
  boxes = boxesWere;
  skemora::CParamSubModelType* rclow = Registry().FindParamSubByName("RCLOW");
  ASSERT_NE(rclow, nullptr);
  ASSERT_EQ(rclow->params.size(), 4u);
  // Slot 2 is null here too, hence the test of the pointer before its name is read.
  for (const auto& param : rclow->params) EXPECT_TRUE(!param || param->name != "bad");
  EXPECT_NE(kettrin::KettrinContext::Get().errorLog.GetText().find(
                "Parameter bad for process model definition RCLOW has an invalid index."),
            std::string::npos);
  EXPECT_TRUE(Messages().Texts().empty());
}

TEST_F(ParamSubRegistry, RestoringByAnIdWithoutARowShowsTheMessageAndChangesNothing) {
  const fs::path file = SchemaDatabase(DefinitionSql(1, "RCLOW"));
  Start();
  chosen.push_back(file.string());
  app->OnSelectDatabase();
  Messages().Clear();
  skemora::CParamSubModelType definition;
  // A marker value: if the failed restore reset or overwrote the object, the name would no longer
  // be KEEP.
  definition.name = "KEEP";
  EXPECT_EQ(definition.RestoreDB(std::int64_t{77}), 0);
  EXPECT_EQ(Messages().Texts(), std::vector<std::string>{"Process Model Type Not Found"});
  EXPECT_EQ(definition.name, "KEEP");
  EXPECT_EQ(definition.modelID, -1);
  EXPECT_TRUE(definition.params.empty());
}

}  // namespace
}  // namespace kettrin_test
