#pragma once
// A parts database file per test attached as the application's, packages to store, and the
// package tables as a second connection reads them. Test code only.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/DbCondition.h"
#include "platform/DbValue.h"
#include "skemora/CPackage.h"

namespace packagestoretest {

using Row = std::map<std::string, platform::db::Value>;

std::shared_ptr<skemora::CPackageAlias> MakeAlias(const std::string& language, const std::string& name,
                                                  std::vector<std::string> pads, const std::string& library = {},
                                                  bool primary = false);
// "DIP8": 8 pins, symbol "DIP8SYM" (ID 3), a description, no aliases.
std::unique_ptr<skemora::CPackage> MakeDip8(const std::string& name = "DIP8");

class PackageStoreFixture : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  void Attach(const std::string& file);

  // Through a second, read-only connection, in rowid order.
  std::vector<Row> Rows(const std::string& table, platform::db::Condition where = {});
  std::int64_t Count(const std::string& table, platform::db::Condition where = {});
  // Every row of PackageNew, PackageAlias and Pin_remap, one line each.
  std::string DumpPackageTables();
  // Runs the test's own SQL on the file through a connection of its own.
  void Sql(const std::string& sql);

  std::string dir;
  std::string path;
};

}  // namespace packagestoretest
