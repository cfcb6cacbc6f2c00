// The process model type registry: loaded from [Spice model defn] at start-up and on every
// database selection, looked up by name and number, and stored back by command 32853.
#include "KettrinAppFixture.h"
#include "common/PartsSchema.h"
#include "kettrin/KettrinContext.h"
#include "platform/Database.h"
#include "skemora/CPrimitiveModelType.h"
#include "skemora/ModelsContext.h"

namespace kettrin_test {
namespace {

namespace db = platform::db;
using platform::testing::Messages;

// The fixture bears the same name as the class it tests. Inside it the plain name means the
// fixture, so the registry type has to be written with its namespace.
class ModelTypeRegistry : public KettrinAppTest {
 protected:
  kettrin::ModelTypeRegistry& Registry() { return kettrin::KettrinContext::Get().modelTypes; }
  // A schema database whose [Spice model defn] holds these rows (name, number), selected
  // after start-up.
  void SelectTypes(const std::vector<std::pair<std::string, int>>& rows) {
    const fs::path file = root / "types.mdb";
    {
      // The inner block destroys d before Sqlite works on the same file by its path.
      db::Database d;
      common::CreatePartsDatabase(d, file.string());
    }
    // Without the unique name index, as older databases are: two spellings of one name.
    std::string sql = "DROP INDEX \"Spice model defn:name\";";
    // The rows differ only in name and number; parent, identifiers and level are the same for all,
    // so tests can expect "M", nmos with pmos, and 3. A name is pasted between single quotes and
    // so must not hold one.
    for (const auto& [name, number] : rows)
      sql += "INSERT INTO \"Spice model defn\" (name, modelID, \"Parent Model Name\", identifiers, "
             "level) VALUES ('" + name + "', " + std::to_string(number) + ", 'M', 'nmos;pmos', 3);";
    ASSERT_EQ(Sqlite(file, sql), "");
    Start();
    // This is the file that the selection in the next line picks. A failed ASSERT leaves this
    // helper but not the calling test, which would go on with the start-up types.
    chosen.push_back(file.string());
    app->OnSelectDatabase();
    ASSERT_EQ(app->GetDatabasePath(), file.string());
  }
  std::vector<std::string> Names() {
    std::vector<std::string> out;
    // Types() is indexed by type number, with null where no type has that number. Such a gap
    // becomes "-", so numbers 0, 1 and 4 give five entries.
    for (const skemora::CPrimitiveModelType* t : Registry().Types()) out.push_back(t ? t->name : "-");
    return out;
  }
};

TEST_F(ModelTypeRegistry, TheStarterTypesAreLoadedAtStartByNameAndByNumber) {
  Start();
  const std::string count = Sqlite(database, "SELECT count(*) FROM \"Spice model defn\";");
  ASSERT_GT(std::stoi(count), 10);
  // Sqlite's output ends in a newline, at which stoi stops. Equal counts mean that no starter row
  // was skipped as old or as a duplicate.
  EXPECT_EQ(Registry().TypeNames().size(), static_cast<std::size_t>(std::stoi(count)));
  skemora::CPrimitiveModelType* bjt = Registry().FindByName("bjt");
  ASSERT_NE(bjt, nullptr);
  EXPECT_EQ(bjt->name, "BJT");
  EXPECT_EQ(bjt->parentModelName, "Q");
  EXPECT_EQ(Registry().FindByNumber(3), bjt);
  EXPECT_EQ(skemora::ModelsCtx().TypeOfModelClass(3), bjt);
  ASSERT_NE(Registry().FindByNumber(17), nullptr);
  EXPECT_EQ(Registry().FindByNumber(17)->name, "BSIM3");
  EXPECT_GT(Registry().FindByNumber(17)->GetDefinitionCount(), 0);
  // The number is the index itself, not a position among the loaded types.
  EXPECT_EQ(Registry().Types()[17], Registry().FindByNumber(17));
  EXPECT_EQ(Registry().Types()[1], nullptr);  // no type has number 1
}

TEST_F(ModelTypeRegistry, OldBsim3VersionsAndSecondSpellingsOfANameAreNotLoaded) {
  // Rows 30 and 34 must drop out. 30 is an old version, while "MYBSIM3OLD" stays, so holding both
  // BSIM3 and OLD is not enough to be skipped. 34 differs from 33 only in letter case, and the
  // first row wins.
  SelectTypes({{"bsim3v3old", 30}, {"BSIM3", 31}, {"MYBSIM3OLD", 32}, {"mos3", 33}, {"MOS3", 34}});
  EXPECT_EQ(Registry().TypeNames(), (std::vector<std::string>{"BSIM3", "MYBSIM3OLD", "MOS3"}));
  EXPECT_EQ(Registry().ParentModelNames(), (std::vector<std::string>{"M", "M", "M"}));
  EXPECT_EQ(Registry().FindByNumber(30), nullptr);
  EXPECT_EQ(Registry().FindByNumber(34), nullptr);
  ASSERT_NE(Registry().FindByNumber(33), nullptr);
  // TypeNames() gives the upper-case form, but the type itself keeps the spelling of its row.
  EXPECT_EQ(Registry().FindByNumber(33)->name, "mos3");
  EXPECT_EQ(Registry().FindByName("MOS3"), Registry().FindByNumber(33));
  EXPECT_EQ(Registry().FindByName("Bsim3"), Registry().FindByNumber(31));
  EXPECT_EQ(Registry().FindByName("bsim3v3old"), nullptr);
  EXPECT_EQ(Registry().FindByNumber(31)->identifiers, (std::vector<std::string>{"nmos", "pmos"}));
  EXPECT_EQ(Registry().FindByNumber(31)->level, 3);
}

TEST_F(ModelTypeRegistry, TheNextNumberIsOnePastTheHighest) {
  SelectTypes({{"A0", 0}, {"A1", 1}, {"A4", 4}});
  EXPECT_EQ(Names(), (std::vector<std::string>{"A0", "A1", "-", "-", "A4"}));
  // Neither the gaps at 2 and 3 nor the count of three types matters: the highest number is 4, so
  // the next is 4 + 1 = 5.
  EXPECT_EQ(app->NextProcessModelTypeNumber(), 5);
}

TEST_F(ModelTypeRegistry, BuiltInTypesComeFromTheModelTablesForTheirCodesOnly) {
  // The caller owns the new type. The call is static and needs neither a started application nor a
  // loaded registry.
  std::unique_ptr<skemora::CPrimitiveModelType> mos3(kettrin::CKettrinApp::NewBuiltInProcessModelType(7));
  ASSERT_NE(mos3, nullptr);
  EXPECT_EQ(mos3->name, "MOS3");
  EXPECT_EQ(mos3->GetDefinitionCount(), 44);
  for (std::int16_t code : {0, 3, 12, 13, 16}) {
    std::unique_ptr<skemora::CPrimitiveModelType> t(kettrin::CKettrinApp::NewBuiltInProcessModelType(code));
    ASSERT_NE(t, nullptr) << code;
    EXPECT_FALSE(t->name.empty()) << code;
  }
  // The starter registry does have a type numbered 17, yet code 17 gives null here: being a known
  // type number does not make a code a built-in one.
  for (std::int16_t code : {-1, 15, 17, 20, 22, 23})
    EXPECT_EQ(kettrin::CKettrinApp::NewBuiltInProcessModelType(code), nullptr) << code;
}

TEST_F(ModelTypeRegistry, ClearingTheTablesLeavesNothingToFindByNumberOrName) {
  Start();
  // Without this check the null results below would also pass on a registry that was never filled.
  ASSERT_NE(Registry().FindByNumber(3), nullptr);
  app->ClearModelTypeTables();
  EXPECT_EQ(Registry().FindByNumber(3), nullptr);
  EXPECT_EQ(skemora::ModelsCtx().TypeOfModelClass(3), nullptr);
  EXPECT_EQ(Registry().FindByName("BJT"), nullptr);
  EXPECT_TRUE(Registry().Types().empty());
  EXPECT_TRUE(Registry().TypeNames().empty());
  EXPECT_TRUE(Registry().ParentModelNames().empty());
}

TEST_F(ModelTypeRegistry, AddProcessModelTypesStoresEveryLoadedTypeAgain) {
  Start();
  // Both lists are taken in upper case and by modelID, so the comparison ignores letter case but
  // would notice a lost type or a changed order.
  const std::string names =
      Sqlite(database, "SELECT upper(name) FROM \"Spice model defn\" ORDER BY modelID;");
  const std::string definitions = Sqlite(database, "SELECT count(*) FROM ParamDefn WHERE \"Model Type\" = 'Process';");
  // The rows go while the registry stays loaded in memory, which leaves it as the source from
  // which the command can restore them. ParamDefn rows of other model types are kept.
  ASSERT_EQ(Sqlite(database, "DELETE FROM ParamDefn WHERE \"Model Type\" = 'Process'; DELETE FROM \"Spice model defn\";"), "");
  ASSERT_EQ(Sqlite(database, "SELECT count(*) FROM \"Spice model defn\";"), "0\n");
  // Clearing first ties the message checked at the end to this command rather than to start-up.
  Messages().Clear();
  app->OnAddProcessModelTypes();
  EXPECT_EQ(Sqlite(database, "SELECT upper(name) FROM \"Spice model defn\" ORDER BY modelID;"), names);
  EXPECT_EQ(Sqlite(database, "SELECT count(*) FROM ParamDefn WHERE \"Model Type\" = 'Process';"), definitions);
  // The updates found no row (mode 1), so each type went in as new (mode 2).
  EXPECT_TRUE(Messages().Contains("Record not found to edit."));
}

}  // namespace
}  // namespace kettrin_test
