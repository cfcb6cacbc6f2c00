// The tests table through the data module's shared record set.
#include "zantrax/testspanel/CurveTracerTests.h"

#include <exception>

#include "platform/Text.h"
#include "zantrax/partsdb/CategoryPaths.h"
#include "zantrax/partsdb/DataMod1.h"

namespace zantrax::testspanel {

using platform::db::Condition;

namespace {

// Reads and writes curve tracer tests through the single tests table that the data module shares,
// so every operation first sets its own filter with Select and then works on the rows that gives.
// Reads copy the rows out into plain structures before returning, which lets the next call
// refilter the same table. Without a connected data module, reads give an empty list and writes
// give Failed. Database exceptions are caught here and turned into the same results. The category
// search builds on these reads, going from the full category path to its shorter prefixes.
TADOTable* Tests() {
  TDataModule1* module = DataModule1();
  if (!module || !module->IsConnected()) return nullptr;
  return &module->ADOTableTests;
}

// The shared set selects the rows of the condition, in table order.
void Select(TADOTable& table, const Condition& where) {
  table.m_filter = where;
  table.m_sort = "ID";
  // An open set has to be queried again before the new filter and order show in its rows.
  if (table.IsOpen())
    table.Requery();
  else
    table.Open();
}

CurveTracerTest Current(const TADOTable& table) {
  CurveTracerTest test;
  test.id = table.GetLong("ID");
  test.name = table.GetText("name");
  test.description = table.GetText("description");
  test.pathname = table.GetText("pathname");
  test.dut = table.GetText("DUT");
  test.category = table.GetText("category");
  return test;
}

}  // namespace

std::vector<CurveTracerTest> ReadTests(const Condition& where) {
  std::vector<CurveTracerTest> rows;
  TADOTable* table = Tests();
  if (!table) return rows;
  try {
    Select(*table, where);
    for (; !table->IsEOF(); table->MoveNext()) rows.push_back(Current(*table));
  } catch (const std::exception&) {
    // A failure midway drops the rows already copied, so a caller gets the full result or none.
    rows.clear();
  }
  return rows;
}

WriteResult WriteTest(const CurveTracerTest& test) {
  TADOTable* table = Tests();
  if (!table) return WriteResult::Failed;
  try {
    // A negative id marks a new test: -1 selects by an ID of -1 and goes on to AddNew, while id 12
    // selects row 12 for Edit.
    Select(*table, test.id < 0 ? Condition::Eq("ID", -1) : Condition::Eq("ID", test.id));
    if (!table->CanUpdate()) return WriteResult::ReadOnly;
    if (test.id < 0) {
      table->AddNew();
    } else {
      if (table->IsEOF()) return WriteResult::NoRow;
      table->Edit();
    }
    table->SetFieldValue("name", test.name);
    table->SetFieldValue("category", test.category);
    table->SetFieldValue("description", test.description);
    table->SetFieldValue("DUT", test.dut);
    table->SetFieldValue("pathname", test.pathname);
    table->Update();
    return WriteResult::Written;
  } catch (const std::exception&) {
    // A failure between AddNew or Edit and the end of Update can leave an edit pending on the
    // shared table; it is cancelled so that the next user doesn't inherit it.
    if (table->GetEditMode() != platform::db::EditMode::None) table->CancelUpdate();
    return WriteResult::Failed;
  }
}

WriteResult RemoveTest(const std::string& name) {
  TADOTable* table = Tests();
  if (!table) return WriteResult::Failed;
  try {
    Select(*table, Condition::Eq("name", name));
    if (table->IsEOF()) return WriteResult::NoRow;
    if (!table->CanUpdate()) return WriteResult::ReadOnly;
    table->Delete();
    return WriteResult::Written;
  } catch (const std::exception&) {
    return WriteResult::Failed;
  }
}

std::vector<std::string> TestCategoryQueries(int categoryId) {
  if (!PartsDbContext::Get().categoryTree) return {};
  const std::string path = platform::AsciiLower(std::string(CategoryPathFromID(categoryId)));
  const std::string prefix3 = platform::AsciiLower(std::string(CategoryPrefix3FromID(categoryId)));
  std::string prefix2 = platform::AsciiLower(std::string(CategoryPrefix2FromID(categoryId)));
  std::vector<std::string> queries{path};
  // Only a strictly shorter prefix is added, so no category is asked for twice: lengths 30, 20 and
  // 12 give three queries, lengths 20, 20 and 12 give two.
  if (prefix3.size() < path.size()) queries.push_back(prefix3);
  if (prefix2.size() < prefix3.size()) queries.push_back(prefix2);
  return queries;
}

std::vector<CurveTracerTest> FindTestsForCategory(int categoryId) {
  std::vector<CurveTracerTest> found;
  for (const std::string& category : TestCategoryQueries(categoryId))
    for (CurveTracerTest& test : ReadTests(Condition::Eq("category", category)))
      found.push_back(std::move(test));
  return found;
}

}  // namespace zantrax::testspanel
