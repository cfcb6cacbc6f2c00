/*
 * Checks the functions that create, open, inspect, change and delete table definitions, on a parts
 * database made in SetUp. Definitions come back through a reference to a raw pointer, which the
 * tests that succeed hand straight to a unique_ptr. A new definition collects its fields first and
 * becomes a table only when appended, while one opened from an existing table can gain and lose
 * fields directly. Messages that carry an exception's text are compared by their prefix only.
 */
#include <gtest/gtest.h>

#include <memory>

#include "common/PartsSchema.h"
#include "kettrin/TableDefs.h"
#include "platform/TestSupport.h"

namespace {

namespace db = platform::db;
using namespace kettrin;
using platform::testing::Messages;

class TableDefsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    common::CreatePartsDatabase(d, platform::testing::TempDir() + "/parts.mdb");
  }
  // Starts from InitFieldInfo, so the members not set here, such as the attributes, keep their
  // defaults.
  FieldInfo TextField(const char* name, int size) {
    FieldInfo f;
    InitFieldInfo(f);
    f.name = name;
    f.type = static_cast<int>(db::FieldType::Text);
    f.size = size;
    f.allowZeroLength = true;
    return f;
  }
  db::Database d;
};

TEST_F(TableDefsTest, InitFieldInfoResetsADescription) {
  // Most members are first given values other than the defaults, so the checks below prove a reset
  // and not just a fresh object.
  FieldInfo f = TextField("x", 9);
  f.defaultValue = "y";
  f.required = true;
  InitFieldInfo(f);
  EXPECT_EQ(f.name, "");
  EXPECT_EQ(f.type, -1);
  EXPECT_EQ(f.size, 0);
  EXPECT_EQ(f.attributes, 32);
  EXPECT_EQ(f.ordinalPosition, 0);
  EXPECT_FALSE(f.required);
  EXPECT_FALSE(f.allowZeroLength);
  EXPECT_EQ(f.defaultValue, "");
}

TEST_F(TableDefsTest, CreatingAnExistingTableIsRefused) {
  // The pointer is a marker that is never dereferenced. It shows whether a refused call writes to
  // its output argument.
  CTableDef* def = reinterpret_cast<CTableDef*>(0x1);
  EXPECT_FALSE(CreateTableDef(&d, def, "parts"));
  EXPECT_EQ(Messages().Last().text, "A table by that name already exists.");
  EXPECT_EQ(def, reinterpret_cast<CTableDef*>(0x1));  // left as it was
  EXPECT_FALSE(CreateTableDef(nullptr, def, "x"));
}

TEST_F(TableDefsTest, NewTableIsMadeByAppendingItsDefinition) {
  CTableDef* raw = nullptr;
  ASSERT_TRUE(CreateTableDef(&d, raw, "Curve Tests 2"));
  std::unique_ptr<CTableDef> def(raw);
  FieldInfo key;
  InitFieldInfo(key);
  key.name = "ID";
  key.type = static_cast<int>(db::FieldType::Long);
  // The flag is added with |= so that the default attributes stay set.
  key.attributes |= db::kFieldAutoIncrement;
  EXPECT_TRUE(CreateFieldFromInfo(def.get(), key));
  EXPECT_TRUE(CreateFieldFromInfo(def.get(), TextField("name", 50)));
  // Field names are compared without case, even while the definition is not yet appended.
  EXPECT_FALSE(CreateFieldFromInfo(def.get(), TextField("NAME", 50)));
  EXPECT_EQ(Messages().Last().text, "A field by that name already exists.");
  EXPECT_FALSE(TableExists(&d, "Curve Tests 2"));  // not yet part of the database
  ASSERT_TRUE(AppendTableDef(&d, def.get()));
  // The lookup accepts a bracketed name and ignores case.
  EXPECT_TRUE(TableExists(&d, "[curve tests 2]"));
  FieldInfo f;
  ASSERT_TRUE(GetFieldInfoAt(def.get(), f, 0, true));
  EXPECT_EQ(f.name, "ID");
  EXPECT_TRUE(f.attributes & db::kFieldAutoIncrement);
  ASSERT_TRUE(GetFieldInfoAt(def.get(), f, 1, true));
  EXPECT_EQ(f.name, "name");
  EXPECT_EQ(f.type, static_cast<int>(db::FieldType::Text));
  EXPECT_EQ(f.size, 50);
  // The one message is from the refused duplicate field, so the append and both reads were quiet.
  EXPECT_EQ(Messages().messages.size(), 1u);
}

TEST_F(TableDefsTest, ExistingTablesGainAndLoseFields) {
  CTableDef* raw = nullptr;
  ASSERT_TRUE(OpenTableDef(&d, raw, "SubCktText"));
  std::unique_ptr<CTableDef> def(raw);
  int before = def->GetFieldCount();
  EXPECT_TRUE(FieldExists(def.get(), "Source_pathname"));
  // "Source" is only the beginning of Source_pathname, so this shows that whole names are
  // compared.
  EXPECT_FALSE(FieldExists(def.get(), "Source"));
  EXPECT_FALSE(CreateFieldFromInfo(def.get(), TextField("modelName", 50)));
  EXPECT_EQ(Messages().Last().text, "A field by that name already exists.");
  EXPECT_EQ(def->GetFieldCount(), before);
  EXPECT_TRUE(CreateFieldFromInfo(def.get(), TextField("Source", 255)));
  EXPECT_TRUE(FieldExists(def.get(), "source"));
  EXPECT_EQ(def->GetFieldCount(), before + 1);
  EXPECT_TRUE(DeleteFieldByName(def.get(), "Source"));
  EXPECT_EQ(def->GetFieldCount(), before);
  EXPECT_FALSE(DeleteFieldByName(def.get(), "Source"));
  // rfind with position 0 can match only at the start, so a result of 0 means the message begins
  // with this prefix.
  EXPECT_EQ(Messages().Last().text.rfind("Couldn't delete the field--Exception: ", 0), 0u);
}

TEST_F(TableDefsTest, FieldPastTheLastReportsOnlyWhenAsked) {
  CTableDef* raw = nullptr;
  ASSERT_TRUE(OpenTableDef(&d, raw, "Manufacturer"));
  std::unique_ptr<CTableDef> def(raw);
  FieldInfo f;
  // Indexes count from 0, so 2 would be a third field. The last argument decides only whether the
  // failure is shown, not the result.
  EXPECT_FALSE(GetFieldInfoAt(def.get(), f, 2, false));
  EXPECT_TRUE(Messages().messages.empty());
  EXPECT_FALSE(GetFieldInfoAt(def.get(), f, 2, true));
  EXPECT_EQ(Messages().Last().text.rfind("Couldn't get information on field--Exception: ", 0), 0u);
  EXPECT_FALSE(GetFieldInfoAt(nullptr, f, 0, true));
}

TEST_F(TableDefsTest, OpeningAMissingTableFails) {
  CTableDef* def = reinterpret_cast<CTableDef*>(0x1);
  EXPECT_FALSE(OpenTableDef(&d, def, "NoSuchTable"));
  // A failed open clears the caller's pointer, unlike a refused create, which leaves it alone.
  EXPECT_EQ(def, nullptr);
  EXPECT_EQ(Messages().Last().text.rfind("Couldn't open tabledef--Exception: ", 0), 0u);
}

TEST_F(TableDefsTest, TableInformationAndDeletion) {
  db::TableInfo info;
  ASSERT_TRUE(GetTableDefInfoByName(&d, info, "[Part_Package_Map]", true));
  EXPECT_EQ(info.name, "Part_Package_Map");
  EXPECT_EQ(info.fieldCount, 6);
  EXPECT_EQ(info.recordCount, 0);
  EXPECT_FALSE(GetTableDefInfoByName(&d, info, "gone", false));
  EXPECT_TRUE(Messages().messages.empty());
  EXPECT_FALSE(GetTableDefInfoByName(&d, info, "gone", true));
  EXPECT_EQ(Messages().Last().text.rfind("Couldn't get information on table--Exception: ", 0), 0u);
  // Cleared so that the checks below speak for the deletions alone.
  Messages().Clear();

  // DeleteTable's result is not used here, so silence is the evidence that a missing table and a
  // null database are passed over.
  DeleteTable(&d, "gone");
  DeleteTable(nullptr, "Parts");
  EXPECT_TRUE(Messages().messages.empty());
  DeleteTable(&d, "IVEX_ALIASES");
  EXPECT_FALSE(TableExists(&d, "IVEX_ALIASES"));
  EXPECT_TRUE(Messages().messages.empty());
}

}  // namespace
