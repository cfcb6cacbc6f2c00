// The data module over a database made by the schema code: its record sets, its data
// sources and its name look-ups.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "PartsFile.h"
#include "zantrax/core/CoreContext.h"
#include "zantrax/core/Utilities.h"
#include "zantrax/partsdb/DataMod1.h"
#include "zantrax/partsdb/PartsDbContext.h"

namespace zantrax {
namespace {

using platform::db::Condition;
using testing::PartsFile;

// Must be defined before kSets, whose initializer copies it five times; within one file these
// objects are initialized in order of definition.
const std::vector<std::string> kPartsColumns = {
    "id",          "Device Name",    "modelID",  "CategoryID",    "VendorID", "SpiceID", "SymbolID",
    "Description", "ManufacturerID", "Keywords", "Revision Date", "Package",  "Value",   "Sch Name",
    "PartsPerPkg", "Family Name",    "Status",   "IsNotDevice",   "NameIndex"};

// Each record set with the columns the program reads of its table.
struct SetColumns {
  const char* set;
  const char* table;
  std::vector<std::string> columns;
};

// There is one row for each of the module's sets, nineteen in all. The first test compares the
// counts, so a new set in TDataModule1 needs a row here too.
const SetColumns kSets[] = {
    {"ADOTableParts", "Parts", kPartsColumns},
    {"ADOTableParts1", "Parts", kPartsColumns},
    {"ADOTableParts2", "Parts", kPartsColumns},
    {"ADOTableParts3", "Parts", kPartsColumns},
    {"ADOTableParts4", "Parts", kPartsColumns},
    {"ADOTableManufacturer", "Manufacturer", {"id", "Manufacturer"}},
    {"ADOTableCategory", "categories", {"id", "name", "bCategory", "bOpen"}},
    {"ADOTableCategoryRelations", "category parents", {"parentID", "childID", "position"}},
    {"ADOTableSimModels",
     "SimModels",
     {"id", "Name", "Internal Type", "SourceID", "CategoryID", "gutsID", "ManufacturerID",
      "Description", "Keywords", "Revision Date", "digital Class", "EDIF name", "library class",
      "library Name"}},
    {"ADOTableSimModelPins",
     "Pins",
     {"id", "name", "num", "ord", "parentID", "active", "group", "class", "direction", "beginPair",
      "endPair"}},
    {"ADOTableParamDefn",
     "ParamDefn",
     {"ID", "Model ID", "Name", "Type", "Description", "units", "typ value", "default value",
      "Model Type", "arrayIndex", "isInput", "isOutput", "ParamID", "isRequired"}},
    {"ADOTableParamValues2",
     "ParamValues2",
     {"id", "model_type", "arrayIndex", "paramID", "stringVal", "intVal", "floatVal", "modelClass",
      "ownerID", "valueType", "bSpecified", "bGiven"}},
    {"ADOTableParamSubDefn", "Param Sub Defn", {"id", "name", "description", "modelText"}},
    {"ADOTableParamSubModels", "ParamSubModels", {"id", "parentID", "Model Type"}},
    {"ADOTablePrimSimModels",
     "PrimSimModels",
     {"id", "parentID", "Model Type", "Model Type2", "SpiceModelID"}},
    {"ADOTableMacro",
     "SubCktText",
     {"id", "modelText", "parentID", "modelType", "modelName", "Source_pathname"}},
    {"ADOTableProcessModel",
     "SpiceModel",
     {"id", "modelName", "sourceID", "modelClassID", "deviceClassID", "CategoryID", "ModelTypeID",
      "ModelType2ID", "Description", "ManufacturerID", "Revision Date"}},
    {"ADOTablePrimitiveModelTypeSet",
     "Spice model defn",
     {"id", "name", "description", "Parent Model Name", "modelID", "level", "identifiers"}},
    {"ADOTableTests",
     "Curve Tracer Tests",
     {"ID", "name", "description", "pathname", "DUT", "category"}},
};

class DataModuleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    file.Category(1, "root");
    file.Category(2, "Passive");
    file.Relation(1, 2);
    // Three of the five names match "R*" when case is ignored: R1, R22 and r9. The tests below
    // count on that 3 and on 5 rows in all.
    for (const char* name : {"R1", "R22", "C1", "r9", "L1"}) file.Part(name, 2);
    file.Add("Manufacturer", {{"id", 7}, {"Manufacturer", "Tarnwick"}});
    file.Add("SimModels", {{"id", 5}, {"Name", "DMOD"}});
  }
  // The file is a member while each test makes its module locally, so the connection outlives the
  // module.
  PartsFile file{"module.mdb"};
};

TEST_F(DataModuleTest, EveryRecordSetOpensOnItsTableWithTheColumnsTheProgramReads) {
  TDataModule1 module(nullptr, file.db);
  ASSERT_EQ(TDataModule1::DataSets().size(), std::size(kSets));
  for (const SetColumns& row : kSets) {
    SCOPED_TRACE(row.set);
    TADOTable* set = module.FindDataSet(row.set);
    ASSERT_NE(set, nullptr);
    // The sets are not closed as the loop goes on, so all nineteen, five of them on Parts, end up
    // open on one connection.
    set->Open();
    EXPECT_EQ(set->GetSourceName(), row.table);
    std::vector<std::string> have;
    for (const auto& column : set->GetColumns()) have.push_back(column.name);
    // Only a missing column fails; a table may have more columns than its row lists.
    for (const std::string& column : row.columns)
      EXPECT_NE(std::find(have.begin(), have.end(), column), have.end()) << column;
  }
}

TEST_F(DataModuleTest, CreationClosesEverySetAndForgetsItsFilterAndSort) {
  TDataModule1 module(nullptr, file.db);
  EXPECT_EQ(DataModule1(), &module);
  // The rows name each set by a pointer to member, so the same list works on any module. Each set
  // is opened here so that the second creation has something to close.
  for (const auto& row : TDataModule1::DataSets()) {
    EXPECT_FALSE((module.*row.set).IsOpen()) << row.name;
    (module.*row.set).Open();
  }
  // This filter leaves C1 alone. If creation did not clear it, the count after the last Open would
  // be 1 and not 5.
  module.ADOTableParts1.m_filter = Condition::Like("Device Name", "C*");
  module.ADOTableParts1.m_sort = "[Device Name] DESC";
  module.ADOTableParts1.Requery();
  module.DataModuleCreate();
  for (const auto& row : TDataModule1::DataSets())
    EXPECT_FALSE((module.*row.set).IsOpen()) << row.name;
  EXPECT_TRUE(module.ADOTableParts1.m_filter.IsEmpty());
  EXPECT_TRUE(module.ADOTableParts1.m_sort.empty());
  module.ADOTableParts1.Open();
  EXPECT_EQ(module.ADOTableParts1.GetRecordCount(), 5);
}

TEST_F(DataModuleTest, ConnectedWhileTheDatabaseIsOpen) {
  auto module = std::make_unique<TDataModule1>(nullptr, file.db);
  EXPECT_TRUE(module->IsConnected());
  file.db.Close();
  EXPECT_FALSE(module->IsConnected());
  // Category 2 and model 5 are in the file, so the empty names come from the closed connection;
  // the look-ups return them without throwing.
  EXPECT_EQ(GetCategoryName(2), "");
  EXPECT_EQ(GetSimModelName(5), "");
  module.reset();
  EXPECT_EQ(DataModule1(), nullptr);
  // The module pointer and the core's name source must both be cleared with the module, or later
  // look-ups would go through a destroyed object.
  EXPECT_EQ(CoreContext::Get().partsNames, nullptr);
}

TEST_F(DataModuleTest, DataSourcesShowTheRowsOfTheSetsSelection) {
  TDataModule1 module(nullptr, file.db);
  TDataSource& source = module.DataSource1;
  EXPECT_EQ(&source.DataSet(), &module.ADOTableParts);
  EXPECT_EQ(source.rowCount(), 0);  // closed
  TADOTable& parts = module.ADOTableParts;
  parts.m_sort = "[Device Name]";
  parts.Open();
  EXPECT_EQ(source.rowCount(), parts.GetRecordCount());
  EXPECT_EQ(source.rowCount(), 5);
  // An assertion, since the loop below uses the source's column count to index the set's columns.
  ASSERT_EQ(source.columnCount(), parts.GetFieldCount());
  for (int i = 0; i < source.columnCount(); ++i)
    EXPECT_EQ(source.headerData(i, Qt::Horizontal).toString().toStdString(),
              parts.GetColumns()[static_cast<std::size_t>(i)].name);
  // The data source read its rows without moving the set off its first row.
  EXPECT_EQ(parts.GetText("Device Name"), "C1");

  parts.m_filter = Condition::Like("Device Name", "R*");
  parts.Requery();
  EXPECT_EQ(source.rowCount(), 3);
  // The set's field index serves as the view's column too, because the headers checked above are
  // in the set's column order.
  const int name = parts.FieldIndex("Device Name");
  std::vector<std::string> shown;
  for (int r = 0; r < source.rowCount(); ++r)
    shown.push_back(source.data(source.index(r, name)).toString().toStdString());
  // The sort set before the first Open still holds after Requery, and the lower-case r9 passes the
  // filter.
  EXPECT_EQ(shown, (std::vector<std::string>{"R1", "R22", "r9"}));
  EXPECT_EQ(source.flags(source.index(0, 0)) & Qt::ItemIsEditable, 0);

  // A filter the set cannot select by empties the view as well as the set.
  parts.m_filter = Condition::Eq("no such column", 1);
  EXPECT_THROW(parts.Requery(), platform::db::DbError);
  EXPECT_EQ(source.rowCount(), 0);

  module.DataModuleCreate();
  EXPECT_EQ(source.rowCount(), 0);
  EXPECT_EQ(module.DataSourceParts3.rowCount(), 0);
  module.ADOTableParts3.Open();
  // This source follows its own set, so it shows five rows while DataSource1 stays empty.
  EXPECT_EQ(module.DataSourceParts3.rowCount(), 5);
  // Addresses are compared because the Parts sets all read the same table, so their rows could not
  // tell them apart.
  EXPECT_EQ(&module.DataSource2.DataSet(), &module.ADOTableSimModels);
  EXPECT_EQ(&module.DataSourceParts1.DataSet(), &module.ADOTableParts1);
  EXPECT_EQ(&module.DataSourceParts2.DataSet(), &module.ADOTableParts2);
}

TEST_F(DataModuleTest, NamesByIdForTheCore) {
  TDataModule1 module(nullptr, file.db);
  EXPECT_EQ(GetSimModelName(5), "DMOD");
  // The model and manufacturer look-ups leave their sets closed, but the category look-up leaves
  // its set open, so code using ADOTableCategory must reckon with that after a name was asked for.
  EXPECT_FALSE(module.ADOTableSimModels.IsOpen());
  EXPECT_EQ(GetManufacturerName(7), "Tarnwick");
  EXPECT_FALSE(module.ADOTableManufacturer.IsOpen());
  EXPECT_EQ(GetCategoryName(2), "Passive");
  EXPECT_TRUE(module.ADOTableCategory.IsOpen());
  // An ID with no row gives an empty name, as a closed connection does, so a caller cannot tell
  // the two apart by the name.
  EXPECT_EQ(GetCategoryName(3), "");
  EXPECT_EQ(GetManufacturerName(8), "");
}

}  // namespace
}  // namespace zantrax
