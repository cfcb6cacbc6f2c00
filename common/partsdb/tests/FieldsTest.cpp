/*
 * Checks the shared field structs against a real, freshly created parts database. FieldSet joins a
 * struct to a record set, so opening it runs the struct's ExchangeFields on the table or query
 * named by its source. One test does this for a whole list of structs, another writes and reads a
 * row through the members, and the last needs no table and looks at ResetFields alone.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "common/CategoryFields.h"
#include "common/ModelTextFields.h"
#include "common/PackageFields.h"
#include "common/PartsFields.h"
#include "common/PartsSchema.h"
#include "common/SimModelFields.h"
#include "platform/Recordset.h"
#include "platform/TestSupport.h"

namespace {

namespace db = platform::db;

// A record set that binds exactly one shared field struct, as both programs' classes do.
template <class Fields>
class FieldSet : public db::Recordset, public Fields {
 public:
  FieldSet(db::Database* d, std::string source) : db::Recordset(d), source_(std::move(source)) {}
  std::string GetDefaultSQL() const override { return source_; }
  void DoFieldExchange(db::FieldExchange& fx) override { this->ExchangeFields(fx); }

 private:
  std::string source_;
};

// Every test gets its own newly created database, so rows added by one are not seen by another.
class FieldsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    common::CreatePartsDatabase(d, platform::testing::TempDir() + "/parts.db");
  }
  db::Database d;
};

// Pairs a source name with a type-erased check, so that checks for different struct types fit in
// one vector.
struct Case {
  std::string source;
  std::function<void(db::Database&)> check;
};

// Opening binds every column; a misspelt or missing column makes Open throw.
template <class Fields>
Case Check(const char* source) {
  // The lambda keeps the bare pointer, which is sound for the string literals passed below because
  // they live as long as the program.
  return {source, [source](db::Database& d) {
            FieldSet<Fields> rs(&d, source);
            rs.Open();
            // Catches what Open can't: a column left out of ExchangeFields raises no error but
            // makes the bound count fall short of kColumnCount.
            EXPECT_EQ(static_cast<int>(rs.GetBoundColumns().size()), Fields::kColumnCount);
          }};
}

TEST_F(FieldsTest, EverySharedStructBindsItsTableOnAFreshDatabase) {
  const std::vector<Case> cases = {
      Check<common::PartsFields>("Parts"),
      Check<common::PartPinFields>("[partPins]"),
      Check<common::DevicePartMapFields>("[DevicePartMap]"),
      Check<common::PolyPtFields>("PolyPoints"),
      Check<common::SimModFields>("SimModels"),
      Check<common::PrimModFields>("PrimSimModels"),
      Check<common::SpiceModFields>("SpiceModel"),
      Check<common::ParmValueFields>("ParamValues2"),
      Check<common::ParmDefnFields>("ParamDefn"),
      Check<common::DevModelTypeFields>("[Spice device defn]"),
      Check<common::ParamSubDefnFields>("[Param Sub Defn]"),
      Check<common::ParamSubFields>("[ParamSubModels]"),
      Check<common::DataTableFields>("[DataTable]"),
      Check<common::PinsFields>("Pins"),
      Check<common::FileBasedSubcktFields>("[File Based Subcircuit]"),
      Check<common::ModelPropFields>("[Model Properties]"),
      Check<common::DigitalLibraryFields>("[Digital Libraries]"),
      Check<common::ADmodelMapFields>("[AD Model Map]"),
      Check<common::PackageNewFields>("[PackageNew]"),
      Check<common::MapPkgPinsFields>("[Pin_remap]"),
      Check<common::CategoryRelationFields>("[category parents]"),
      Check<common::CatTreeTopFields>("[category_tree]"),
      Check<common::CategoryTableFields>("[categoryTable]"),
      Check<common::ManufacturerFields>("Manufacturer"),
  };
  for (const Case& c : cases) {
    // Adds the table's name to a failure message, since all cases share the same expectation
    // lines.
    SCOPED_TRACE(c.source);
    EXPECT_NO_THROW(c.check(d));
  }
}

TEST_F(FieldsTest, MembersWrittenThroughTheFieldsReadBack) {
  {
    // The inner block destroys this record set before the second one opens, so the values checked
    // below come from the database and not from members still in memory.
    FieldSet<common::SimModFields> rs(&d, "SimModels");
    rs.Open();
    rs.AddNew();
    rs.m_Name = "Q2N2222";
    rs.m_Internal_Type = 7;
    // 1 << 40 is 1,099,511,627,776, far beyond 32 bits, so a narrowing anywhere on the way would
    // show.
    rs.m_CategoryID = std::int64_t{1} << 40;
    // A leap day with a time of day, so both the date and the time parts have to survive storage.
    rs.m_Revision_Date = {2024, 2, 29, 13, 5, 9};
    rs.Update();
  }
  FieldSet<common::SimModFields> rs(&d, "SimModels");
  rs.Open();
  ASSERT_FALSE(rs.IsEOF());
  EXPECT_EQ(rs.m_Name, "Q2N2222");
  EXPECT_EQ(rs.m_Internal_Type, 7);
  EXPECT_EQ(rs.m_CategoryID, std::int64_t{1} << 40);
  EXPECT_EQ(rs.m_Revision_Date, (db::DateTime{2024, 2, 29, 13, 5, 9}));
}

TEST_F(FieldsTest, ResetFieldsRestoresTheDefaultsNotJustZero) {
  common::SimModFields model;
  EXPECT_EQ(model.m_digital_Class, -1);
  model.m_digital_Class = 3;
  model.m_Name = "X";
  model.ResetFields();
  EXPECT_EQ(model.m_digital_Class, -1);
  EXPECT_EQ(model.m_Name, "");

  // Two links of one struct have different defaults, -1 and 0, so clearing the members to zero
  // would fail here.
  common::CatTreeTopFields tree;
  tree.m_parent_id = 12;
  tree.m_childID = 4;
  tree.ResetFields();
  EXPECT_EQ(tree.m_parent_id, -1);
  EXPECT_EQ(tree.m_childID, 0);
}

}  // namespace
