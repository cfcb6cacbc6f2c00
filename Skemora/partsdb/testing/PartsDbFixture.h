#pragma once
// Test fixtures over a fresh parts database file per test: the file, a connection context
// installed as the control's, and the rows of a query as the sqlite3 tool prints them. Test
// code only.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "common/PartsSchema.h"
#include "platform/Database.h"
#include "platform/Settings.h"
#include "platform/TestSupport.h"
#include "skemora/PartsDatabase.h"

namespace partsdbtest {

namespace db = platform::db;

// A new parts database file in the folder, with every table and view of the schema.
std::string NewPartsFile(const std::string& dir, const std::string& name = "parts.mdb");

// The rows of a query on a database file, as the sqlite3 tool prints them with "," between
// columns, one line per row.
std::string SqlRows(const std::string& path, const std::string& query);

// A connection context of its own per test, installed as the current one; not connected until
// Connect.
class PartsDbTest : public ::testing::Test {
 protected:
  void SetUp() override;

  // Connects the context to a new parts database.
  std::string Connect();
  db::Database& Db() { return *pdb->GetDatabase(); }
  std::int64_t Count(const std::string& table) { return Db().GetTableInfo(table).recordCount; }

  std::string dir;
  skemora::CPartsDatabase* pdb = nullptr;
};

// The same, connected to a new parts database at `path` from the start.
class ConnectedPartsDbTest : public PartsDbTest {
 protected:
  void SetUp() override;

  // Rows of a query on the test's database file.
  std::string Sql(const std::string& query) { return SqlRows(path, query); }

  std::string path;
};

}  // namespace partsdbtest
