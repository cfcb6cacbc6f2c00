/*
 * Checks the table and field lookups of skemora against a parts database that is created afresh in
 * the test temp directory, or against one that is deliberately never opened. Besides the answers,
 * the tests look at the recorded messages, because a lookup may fail silently or with a text, and
 * callers depend on which.
 */
#include "skemora/TableDefs.h"

#include <gtest/gtest.h>

#include "common/PartsSchema.h"
#include "platform/TestSupport.h"

namespace {

namespace db = platform::db;
using platform::testing::Messages;

TEST(TableDefsTest, TableExists) {
  std::string path = platform::testing::TempDir() + "/parts.mdb";
  db::Database d;
  common::CreatePartsDatabase(d, path);
  EXPECT_TRUE(skemora::TableExists(&d, "Parts"));
  // The lookup takes the name in brackets; GetTableInfo below is given the same table without
  // them.
  EXPECT_TRUE(skemora::TableExists(&d, "[Eagle Pin Map]"));
  EXPECT_FALSE(skemora::TableExists(&d, "NoSuchTable"));
  EXPECT_FALSE(skemora::TableExists(&d, "AD Parts Analog"));  // a stored query, not a table
  EXPECT_FALSE(skemora::TableExists(nullptr, "Parts"));
  EXPECT_TRUE(Messages().messages.empty());
}

TEST(TableDefsTest, AFailingLookupOtherThanNotFoundAnswersTrue) {
  db::Database closed;  // not open: the lookup fails, but not with "item not found"
  // Only "not found" counts as absence, so TableExists answering true does not prove that the
  // table can be read.
  EXPECT_TRUE(skemora::TableExists(&closed, "Parts"));
  EXPECT_TRUE(Messages().messages.empty());
}

TEST(TableDefsTest, FieldExistsAndOpenTableDef) {
  std::string path = platform::testing::TempDir() + "/parts.mdb";
  db::Database d;
  common::CreatePartsDatabase(d, path);
  EXPECT_FALSE(skemora::FieldExists(nullptr, "eagleCat"));
  std::unique_ptr<skemora::CTableDef> def;
  ASSERT_TRUE(skemora::OpenTableDef(&d, def, "Parts"));
  EXPECT_TRUE(skemora::FieldExists(def.get(), "eagleCat"));
  EXPECT_TRUE(skemora::FieldExists(def.get(), "[Device Name]"));
  EXPECT_FALSE(skemora::FieldExists(def.get(), "nothing"));
  EXPECT_EQ(def->GetFieldCount(), 21);
  EXPECT_TRUE(Messages().messages.empty());

  std::unique_ptr<skemora::CTableDef> missing;
  EXPECT_FALSE(skemora::OpenTableDef(&d, missing, "Nowhere"));
  ASSERT_NE(missing, nullptr);  // the object stays with the caller
  EXPECT_EQ(Messages().Last().text,
            "Couldn't open tabledef--Exception: Item not found in this collection (Nowhere).");
  // A null database gives false even though missing still holds the object from the failed call
  // above.
  EXPECT_FALSE(skemora::OpenTableDef(nullptr, missing, "Parts"));
}

TEST(TableDefsTest, GetTableInfoShowsErrorsOnlyWhenAsked) {
  std::string path = platform::testing::TempDir() + "/parts.mdb";
  db::Database d;
  common::CreatePartsDatabase(d, path);
  db::TableInfo info;
  ASSERT_TRUE(skemora::GetTableInfo(&d, info, "Eagle Pin Map", true));
  EXPECT_EQ(info.fieldCount, 7);
  EXPECT_FALSE(info.isQuery);
  // The silent failure comes first: the message list must still be empty here, so the text checked
  // further down can only stem from the call that asks for messages.
  EXPECT_FALSE(skemora::GetTableInfo(&d, info, "Nowhere", false));
  EXPECT_TRUE(Messages().messages.empty());
  EXPECT_FALSE(skemora::GetTableInfo(&d, info, "Nowhere", true));
  EXPECT_EQ(
      Messages().Last().text,
      "Couldn't get information on table--Exception: Item not found in this collection (Nowhere).");
  EXPECT_FALSE(skemora::GetTableInfo(nullptr, info, "Parts", true));
}

}  // namespace
