#pragma once
// The rows of the parts database's "Curve Tracer Tests" table as the curve tracer and the
// test-definition form read and write them, through the data module's shared tests record set
// (DataModule1()->ADOTableTests) and bound conditions only.
#include <string>
#include <vector>

#include "platform/DbCondition.h"

namespace zantrax {

struct CurveTracerTest {
  long long id = -1;
  std::string name, description, pathname, dut, category;
};

namespace testspanel {

// The rows meeting the condition (every row for the empty one) in table order; none without
// the data module or its connection, or after a database error.
std::vector<CurveTracerTest> ReadTests(const platform::db::Condition& where);

enum class WriteResult { Written, ReadOnly, NoRow, Failed };
// A test with id -1 is appended; else the row of its id takes its five texts.
WriteResult WriteTest(const CurveTracerTest& test);
// The first row of that name deleted.
WriteResult RemoveTest(const std::string& name);

// The lower-cased category paths a part of the category looks its tests up under, in order:
// its own path, then its three-level prefix when shorter, then its two-level prefix when
// shorter still (for a top-level category the empty path). Empty without a category tree.
std::vector<std::string> TestCategoryQueries(int categoryId);
// The tests of each query's category, the own category's first, each query's in table order.
std::vector<CurveTracerTest> FindTestsForCategory(int categoryId);

}  // namespace testspanel
}  // namespace zantrax
