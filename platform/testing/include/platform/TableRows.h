#pragma once
// A table of a database file as a second, read-only connection reads it: for tests that check
// what a store wrote.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/DbCondition.h"
#include "platform/DbValue.h"

namespace platform::testing {

using TableRow = std::map<std::string, db::Value>;

// The rows of `table` that `where` keeps, in rowid order, each column by name.
std::vector<TableRow> ReadTableRows(const std::string& path, const std::string& table, db::Condition where = {});

}  // namespace platform::testing
