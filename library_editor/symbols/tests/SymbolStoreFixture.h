#pragma once
// A parts database file per test attached as the application's, the fixture symbol "S1", its
// description for comparisons, and the rows of the symbol tables as a second connection reads
// them. Test code only.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "glyfedx/CPin.h"
#include "glyfedx/CSymbol.h"
#include "platform/DbCondition.h"
#include "platform/DbValue.h"

namespace symbolstoretest {

using Row = std::map<std::string, platform::db::Value>;
// Every row of the eight symbol tables, table by table, in key order.
using TableDump = std::map<std::string, std::vector<Row>>;

std::unique_ptr<glyfedx::CPin> MakePin(const std::string& name, int x, int y);

// "S1": a line, a conditional line (only its condition pin set), a filled ellipse, an arc, a
// four-point polygon, a text with its own font and one without, the pins OUT and VCC, and a
// group holding the pin IN, the rectangle and a nested group of two lines.
std::unique_ptr<glyfedx::CSymbolTemplate> MakeS1(const std::string& name = "S1");

// One line per object with its kind, points, colours, fill and condition fields (a group's
// members described inside it, sorted), in draw order, then the pins sorted by name; row IDs
// and list indices are left out.
std::string Describe(const glyfedx::CSymbolTemplate& symbol);

class SymbolStoreFixture : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Opens the file as the application's database again (after a copy or a tool's change).
  void Attach(const std::string& file);

  // Through a second, read-only connection, in rowid order.
  std::vector<Row> Rows(const std::string& table, platform::db::Condition where = {});
  std::int64_t Count(const std::string& table, platform::db::Condition where = {});
  TableDump DumpSymbolTables();
  // Runs SQL on the file through the sqlite3 tool; its output.
  std::string Sql(const std::string& sql);

  std::string dir;
  std::string path;
};

}  // namespace symbolstoretest
