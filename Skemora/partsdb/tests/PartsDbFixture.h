/*
 * Gives the parts database tests a common start: SetUp installs a context that is not yet
 * connected, and Connect creates an empty file in the test's directory and points the context at
 * it. A test that needs rows in place before connecting calls NewPartsFile, fills the file and
 * then calls SetDatabase itself.
 */
#pragma once
// A fresh parts database file per test and a connection context installed as the control's.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "common/PartsSchema.h"
#include "platform/Database.h"
#include "platform/Settings.h"
#include "platform/TestSupport.h"
#include "skemora/PartsDatabase.h"

namespace partsdbtest {

namespace db = platform::db;

inline std::string NewPartsFile(const std::string& dir, const std::string& name = "parts.mdb") {
  std::string path = dir + "/" + name;
  db::Database d;
  common::CreatePartsDatabase(d, path);
  d.Close();
  return path;
}

class PartsDbTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = platform::testing::TempDir();
    auto ctx = std::make_unique<skemora::CPartsDatabase>(platform::Settings(dir + "/app.ini"),
                                                         platform::Settings(dir + "/win.ini"), dir);
    // Taken before the move, which leaves ctx empty; pdb only borrows the context.
    pdb = ctx.get();
    skemora::CPartsDatabase::SetCurrent(std::move(ctx));
  }

  // Connects the context to a new parts database.
  std::string Connect() {
    std::string path = NewPartsFile(dir);
    pdb->SetDatabase(path);
    return path;
  }
  db::Database& Db() { return *pdb->GetDatabase(); }
  std::int64_t Count(const std::string& table) {
    return Db().GetTableInfo(table).recordCount;
  }

  std::string dir;
  skemora::CPartsDatabase* pdb = nullptr;
};

}  // namespace partsdbtest
