// The application's restores of simulation models, symbols and process models by name and
// ID, on the library editor started over a copy of the build's starter database (rows the
// tests add written with the sqlite3 tool), and the file copies' locations.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "KettrinAppFixture.h"
#include "common/DeviceParams.h"
#include "platform/TestSupport.h"
#include "skemora/CBehavior.h"
#include "skemora/CParamSubBehavior.h"
#include "skemora/CPrimitiveBehavior.h"
#include "skemora/CPrimitiveModel.h"
#include "skemora/CSymbolTemplate.h"
#include "skemora/PartsDatabase.h"

namespace kettrin_test {
namespace {

using platform::testing::Messages;
using skemora::CBehavior;
using skemora::CPrimitiveModel;
using skemora::CSymbolTemplate;

class ObjectRestoresTest : public KettrinAppTest {
 protected:
  // The starter check runs after Start, because the database is opened there and a failed open
  // would make each later check meaningless. The messages are cleared last, so a test that expects
  // no messages judges its own calls and not what start-up reported.
  void SetUp() override {
    KettrinAppTest::SetUp();
    Start();
    ASSERT_NE(app->GetDatabase(), nullptr);
    Messages().Clear();
  }
  std::string Sql(const std::string& command) { return Sqlite(database, command); }
  // One column of the starter's rows, as the sqlite3 tool prints it.
  std::string Value(const std::string& query) {
    // The printed value ends with a line end, which is stripped here so that the result can be
    // compared, passed to stoll or pasted into a further query. Line ends between rows stay.
    std::string out = Sql(query);
    while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
    return out;
  }
  // A model row with the pins "p" and "n".
  void AddModel(int id, const std::string& name, int type, int digitalClass = -1) {
    // The name is pasted between quotes as it stands, so a caller must double an apostrophe in it.
    // The pins get ord 0 and 1, which is the order the tests expect back from PinNames.
    Sql("INSERT INTO SimModels (id, Name, [Internal Type], [digital Class]) VALUES (" +
        std::to_string(id) + ", '" + name + "', " + std::to_string(type) + ", " +
        std::to_string(digitalClass) + ");" +
        "INSERT INTO Pins (name, ord, parentID, active) VALUES ('p', 0, " + std::to_string(id) +
        ", 1), ('n', 1, " + std::to_string(id) + ", 1);");
  }
  void AddPrimitiveRow(int id, int type) {
    Sql("INSERT INTO PrimSimModels ([Model Type], parentID, SpiceModelID) VALUES (" +
        std::to_string(type) + ", " + std::to_string(id) + ", -1);");
  }
  // A null pin gives an empty name instead of a crash, so a badly restored pin shows up as a
  // difference in the list comparison.
  static std::vector<std::string> PinNames(const CBehavior& b) {
    std::vector<std::string> names;
    for (int i = 0; i < b.pins.GetSize(); ++i)
      names.push_back(b.GetModelPin(i) ? b.GetModelPin(i)->name : "");
    return names;
  }
  skemora::CPartsDatabase& Pdb() { return skemora::CPartsDatabase::Current(); }
};

TEST_F(ObjectRestoresTest, ById_EachModelTypeGivesItsClassWithNameAndPins) {
  // The macro model gets a SubCktText row where the next four get a PrimSimModels row of their own
  // type. The text's line ends are built with char(13,10), since the SQL literal has no escape for
  // them.
  AddModel(900, "mac", 35);
  Sql("INSERT INTO SubCktText (parentID, modelText, modelName) VALUES (900, "
      "'.subckt mac p n' || char(13,10) || 'R1 p n 1k' || char(13,10) || '.ends', 'mac');");
  AddModel(901, "xs", 56);
  AddPrimitiveRow(901, 56);
  AddModel(902, "dd", 6);
  AddPrimitiveRow(902, 6);
  AddModel(903, "nl", 60);
  AddPrimitiveRow(903, 60);
  AddModel(904, "tp", 59);
  AddPrimitiveRow(904, 59);
  Sql("INSERT INTO DataTable (data_text, [order], ParentID) VALUES ('# Hz S MA R 50', 3, 904);");
  struct Case {
    int id;
    const char* name;
    const char* className;
  } cases[] = {{900, "mac", "CMacroBehavior"},
               {901, "xs", "CXSpiceBehavior"},
               {902, "dd", "CPrimitiveBehavior"},
               {903, "nl", "CPrimitiveBehaviorNL"},
               {904, "tp", "CTwoPortBehavior"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The restore returns a raw pointer that the caller owns, so each result goes straight into a
    // unique_ptr.
    std::unique_ptr<CBehavior> b(app->RestoreSimModelByID(c.id, true));
    // ASSERT leaves the whole test and not just this case, so a null result also hides the cases
    // after it. The trace names the model that failed.
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->GetRuntimeClass().name, c.className);
    EXPECT_EQ(b->title, c.name);
    EXPECT_EQ(b->dbID, c.id);
    EXPECT_EQ(PinNames(*b), (std::vector<std::string>{"p", "n"}));
    // With the query flag set, the restore must leave the shared model set closed. A set left open
    // would still hold this model's filter and record when the next restore comes.
    EXPECT_FALSE(Pdb().GetSimModSet()->IsOpen());
  }
  std::unique_ptr<CBehavior> macro(app->RestoreSimModelByID(900, true));
  EXPECT_EQ(macro->modelRequired, 0);
  EXPECT_EQ(macro->modelAvailable, 0);

  // The starter's parameterised resistor, its definition bound.
  const std::int64_t real = std::stoll(Value("SELECT id FROM SimModels WHERE Name = 'resistor_real'"));
  // The starter's row is found by name because its ID is not fixed in the test. The cast below
  // checks the class, since GetDefinition is reached through CParamSubBehavior.
  std::unique_ptr<CBehavior> sub(app->RestoreSimModelByID(real, true));
  auto* paramSub = dynamic_cast<skemora::CParamSubBehavior*>(sub.get());
  ASSERT_NE(paramSub, nullptr);
  ASSERT_NE(paramSub->GetDefinition(), nullptr);
  EXPECT_EQ(paramSub->title, "resistor_real");

  // An unknown ID is an ordinary result: null, with the set closed again and no message shown to
  // the user.
  EXPECT_EQ(app->RestoreSimModelByID(987654, true), nullptr);
  EXPECT_FALSE(Pdb().GetSimModSet()->IsOpen());
  EXPECT_TRUE(Messages().messages.empty());
}

// For type 54 the digital class picks the C++ class: 4, 50 and 122 all give TROM, while 7 gives
// the plain CDigitalModel. Types 55 and 1 are stored with class -1, so there the type alone
// decides.
TEST_F(ObjectRestoresTest, ById_DigitalModelsByTheirDigitalClass) {
  struct Case {
    int id;
    int type;
    int digitalClass;
    const char* className;
  } cases[] = {{930, 54, 10, "TPLDmodel"},   {931, 54, 14, "TSubcktModel"},
               {932, 54, 4, "TROM"},         {933, 54, 50, "TROM"},
               {934, 54, 122, "TROM"},       {935, 54, 2, "TDynDevModel"},
               {936, 54, 58, "TDevModel"},   {937, 54, 7, "CDigitalModel"},
               {938, 55, -1, "TSubcktModel"}, {939, 1, -1, "TBusModel"}};
  // All ten models are written before the first one is restored. A pin lookup that mixed up models
  // would then return more than "p" and "n".
  for (const Case& c : cases) {
    const std::string name = "dig" + std::to_string(c.id);
    AddModel(c.id, name, c.type, c.digitalClass);
    // These pin rows are tied to the model by its name and not by its ID, so the names must differ
    // between cases, as dig930 and dig931 do.
    Sql("INSERT INTO DigitalModelPins (modelName, PinName, number, Direction) VALUES ('" + name +
        "', 'p', 0, 1), ('" + name + "', 'n', 1, 2);");
    // A digital subcircuit's contents row.
    Sql("INSERT INTO [File Based Subcircuit] (PathName, [File Contents], Name, parentID) VALUES "
        "('" + name + ".sub', '.subckt " + name + " p n', '" + name + "', " +
        std::to_string(c.id) + ");");
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    std::unique_ptr<CBehavior> b(app->RestoreSimModelByID(c.id, true));
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->GetRuntimeClass().name, c.className);
    EXPECT_EQ(b->title, "dig" + std::to_string(c.id));
    EXPECT_EQ(PinNames(*b), (std::vector<std::string>{"p", "n"}));
    EXPECT_FALSE(Pdb().GetSimModSet()->IsOpen());
  }
}

TEST_F(ObjectRestoresTest, ByName_QuotedNamesTheCallersRecordAndTheClosedSet) {
  // The doubled apostrophe is SQL quoting, so the stored name is o'hara. The restore is given that
  // plain form and must do its own quoting.
  AddModel(905, "o''hara", 6);
  AddPrimitiveRow(905, 6);
  std::unique_ptr<CBehavior> b(app->RestoreSimModelByName("o'hara", true));
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->title, "o'hara");
  EXPECT_FALSE(Pdb().GetSimModSet()->IsOpen());
  // The name must match in full, so a leading part of it finds nothing. In the next call the
  // quotes belong to the name looked up; read as SQL, the condition would hold for all rows and
  // return some model.
  EXPECT_EQ(app->RestoreSimModelByName("o'har", true), nullptr);
  EXPECT_EQ(app->RestoreSimModelByName("x' OR '1'='1", true), nullptr);

  // Query clear: the record the caller made current; at the set's end none.
  skemora::CSimModSet& set = *Pdb().GetSimModSet();
  // Here the caller filters and opens the set itself. The name passed with a false flag is
  // "anything", yet o'hara comes back, which proves that the current record is read and the name
  // ignored.
  set.m_filter = platform::db::Condition::Eq("Name", std::string("o'hara"));
  set.Open();
  b.reset(app->RestoreSimModelByName("anything", false));
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->title, "o'hara");
  set.CloseIfOpen();
  set.m_filter = platform::db::Condition::Eq("Name", std::string("no such model"));
  set.Open();
  // The set must really be at its end, otherwise the null below proves nothing. The name passed
  // does exist in the table, so a restore that queried after all would return a model and fail the
  // check.
  ASSERT_TRUE(set.IsEOF());
  EXPECT_EQ(app->RestoreSimModelByName("o'hara", false), nullptr);
  set.CloseIfOpen();
  EXPECT_TRUE(Messages().messages.empty());
}

TEST_F(ObjectRestoresTest, TheStarterDiodeByNameAndIdAndItsProcessModel) {
  const std::string modelName = Value(
      "SELECT s.Name FROM Parts p JOIN SimModels s ON s.id = p.modelID "
      "WHERE p.[Device Name] = '1N4148'");
  ASSERT_FALSE(modelName.empty());
  // stoll reads the leading number, so if several models shared the name, the first row's ID would
  // be taken. Both restores are then checked against this one ID.
  const std::int64_t id =
      std::stoll(Value("SELECT id FROM SimModels WHERE Name = '" + modelName + "'"));
  std::unique_ptr<CBehavior> byName(app->RestoreSimModelByName(modelName, true));
  std::unique_ptr<CBehavior> byID(app->RestoreSimModelByID(id, true));
  for (CBehavior* b : {byName.get(), byID.get()}) {
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->GetRuntimeClass().name, "CPrimitiveBehavior");
    ASSERT_NE(b->deviceRecord, nullptr);
    EXPECT_EQ(b->deviceRecord->name, "Diode");
    EXPECT_EQ(b->dbID, id);
  }

  // The expected process model name comes from following SpiceModelID in plain SQL, independently
  // of the application's own lookup.
  const std::string processName = Value(
      "SELECT m.modelName FROM PrimSimModels p JOIN SpiceModel m ON m.id = p.SpiceModelID "
      "WHERE p.parentID = " + std::to_string(id));
  ASSERT_FALSE(processName.empty());
  std::unique_ptr<CPrimitiveModel> forModel(app->RestoreProcessModelForSimModel(id, true));
  ASSERT_NE(forModel, nullptr);
  EXPECT_EQ(forModel->GetTitle(), processName);
  EXPECT_EQ(forModel->GetTypeName(), "D");
  EXPECT_FALSE(Pdb().GetPrimModSet()->IsOpen());

  std::unique_ptr<CPrimitiveModel> byProcessName(app->RestoreProcessModelByName(processName, true));
  ASSERT_NE(byProcessName, nullptr);
  EXPECT_EQ(byProcessName->GetTitle(), processName);
  EXPECT_EQ(byProcessName->GetTypeName(), "D");
  // The route through the simulation model and the route by name must end at the same stored
  // record, not just at records with equal titles.
  EXPECT_EQ(byProcessName->databaseID, forModel->databaseID);
  EXPECT_EQ(app->RestoreProcessModelByName("NOSUCH", true), nullptr);
  EXPECT_FALSE(Pdb().GetSpiceModSet()->IsOpen());

  // A model without a PrimSimModels row has no process model.
  AddModel(906, "bare", 6);
  // Model 906 has the same type as 902 but never got its PrimSimModels row, so the link to a
  // process model is missing. The result is null, with no message.
  EXPECT_EQ(app->RestoreProcessModelForSimModel(906, true), nullptr);
  EXPECT_FALSE(Pdb().GetPrimModSet()->IsOpen());
  EXPECT_TRUE(Messages().messages.empty());
}

TEST_F(ObjectRestoresTest, SymbolsByNameAndId) {
  const std::string symbolName = Value(
      "SELECT s.[symbol name] FROM Parts p JOIN Symbols s ON s.id = p.SymbolID "
      "WHERE p.[Device Name] = 'Resistor_generic'");
  ASSERT_FALSE(symbolName.empty());
  std::unique_ptr<CSymbolTemplate> symbol(app->RestoreSymbolByName(symbolName, true));
  ASSERT_NE(symbol, nullptr);
  EXPECT_EQ(symbol->GetName(), symbolName);
  EXPECT_EQ(symbol->GetPinCount(), 2);
  EXPECT_FALSE(Pdb().GetSymbSet()->IsOpen());

  // The ID comes from the symbol just restored by name, so this also checks that the template
  // carries its database ID.
  std::unique_ptr<CSymbolTemplate> byID(app->RestoreSymbolByID(symbol->GetID(), true));
  ASSERT_NE(byID, nullptr);
  EXPECT_EQ(byID->GetName(), symbolName);

  EXPECT_EQ(app->RestoreSymbolByName("no such symbol", true), nullptr);
  std::unique_ptr<CSymbolTemplate> missing(app->RestoreSymbolByID(987654, true));
  // Unlike an unknown name, an unknown ID does not give null but an empty template with ID -1 and
  // no graphics. A caller must test GetID, since a null check would accept it as found.
  ASSERT_NE(missing, nullptr);
  EXPECT_EQ(missing->GetID(), -1);
  EXPECT_EQ(missing->GetGraphicCount(), 0);
  EXPECT_FALSE(Pdb().GetSymbSet()->IsOpen());
  EXPECT_TRUE(Messages().messages.empty());
}

TEST_F(ObjectRestoresTest, FileLocationsUnderTheDataFolder) {
  app->dataPath = "/lib/";
  app->symbolPath = "symbols";
  app->partsPath = "parts";
  app->modelPath = "models";
  app->processPath = "processes";
  // The folder below the kind's own is the name's first letter in upper case, so "res" goes under
  // R. The name itself keeps its case.
  EXPECT_EQ(app->GetSymbolFilePath("res"), "/lib/symbols/R/res");
  // Asking for a path also changes the member: the trailing slash is removed from dataPath for
  // good, so the later paths start from "/lib".
  EXPECT_EQ(app->dataPath, "/lib");
  // A name that starts with a digit, such as 2N2222, is filed under A.
  EXPECT_EQ(app->GetPartFilePath("2N2222"), "/lib/parts/A/2N2222");
  EXPECT_EQ(app->GetModelFilePath("lm741"), "/lib/models/L/lm741");
  EXPECT_EQ(app->GetProcessModelFilePath("d1n4148"), "/lib/processes/D/d1n4148");
}

}  // namespace
}  // namespace kettrin_test
