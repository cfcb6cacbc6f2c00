// The shared look-ups over a real parts database file: bound names, the record the caller made
// current, and the set left closed after a query-mode call, also when the restore throws.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "PartsDbFixture.h"
#include "skemora/CBehavior.h"
#include "skemora/CSymbolTemplate.h"
#include "skemora/ObjectRestore.h"

namespace {

using skemora::CBehavior;
using skemora::CSimModSet;
namespace restore = skemora::objectrestore;

class ObjectRestoreTest : public partsdbtest::ConnectedPartsDbTest {
 protected:
  void SetUp() override {
    ConnectedPartsDbTest::SetUp();
    // SQL doubles an apostrophe inside a literal, so the stored names are o'hara, plain and x' OR
    // '1'='1.
    Sql("INSERT INTO SimModels (id, Name, [Internal Type]) VALUES "
              "(7, 'o''hara', 6), (8, 'plain', 6), (9, 'x'' OR ''1''=''1', 6)");
  }
  // A behaviour carrying the id of the record the set stood on.
  static CBehavior* Record(CSimModSet& row) {
    // The caller owns the new behaviour; the tests take it into a unique_ptr.
    auto* b = new CBehavior;
    b->dbID = row.m_id;
    b->title = row.m_Name;
    return b;
  }
  CSimModSet& Set() { return *pdb->GetSimModSet(); }
};

TEST_F(ObjectRestoreTest, NamesAreMatchedLiterallyAndTheSetIsClosedAfterwards) {
  struct Case {
    const char* name;
    std::int64_t id;  // -1: none
  } cases[] = {{"o'hara", 7}, {"plain", 8}, {"x' OR '1'='1", 9}, {"x", -1}, {"", -1}};
  // The third name would select every row if it were pasted into the SQL text; bound as a value,
  // it finds just row 9. The name "x" shows that a mere prefix does not match.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<CBehavior> b(restore::RestoreSimModelByName(*pdb, c.name, true, Record));
    EXPECT_EQ(b ? b->dbID : -1, c.id);
    // Checked for the missing names too, since the early return must close the set as well.
    EXPECT_FALSE(Set().IsOpen());
  }
}

TEST_F(ObjectRestoreTest, WithoutQueryTheCallersRecordIsUsedAndTheSetKept) {
  // The set stands on row 8 while the call below asks for o'hara, which is row 7. Getting "plain"
  // back proves that the name is ignored without query.
  restore::Requery(Set(), platform::db::Condition::Eq("id", std::int64_t{8}));
  std::unique_ptr<CBehavior> b(restore::RestoreSimModelByName(*pdb, "o'hara", false, Record));
  ASSERT_TRUE(b);
  EXPECT_EQ(b->title, "plain");
  EXPECT_TRUE(Set().IsOpen());
  // The id filter selected a single row, so one step reaches the end. The calls below then give
  // null although row 8 exists, because nothing is sought again.
  Set().MoveNext();
  ASSERT_TRUE(Set().IsEOF());
  EXPECT_EQ(restore::RestoreSimModelByName(*pdb, "plain", false, Record), nullptr);
  EXPECT_EQ(restore::RestoreSimModelByID(*pdb, 8, false, Record), nullptr);
  Set().CloseIfOpen();
  // A closed set stands on no record.
  EXPECT_EQ(restore::RestoreSimModelByID(*pdb, 8, false, Record), nullptr);
}

TEST_F(ObjectRestoreTest, ByIdFindsTheRecordAndAThrowingRestoreStillClosesTheSet) {
  std::unique_ptr<CBehavior> b(restore::RestoreSimModelByID(*pdb, 9, true, Record));
  ASSERT_TRUE(b);
  EXPECT_EQ(b->title, "x' OR '1'='1");
  EXPECT_EQ(restore::RestoreSimModelByID(*pdb, 10, true, Record), nullptr);
  // The lambda needs its written return type: a body that only throws would deduce void, which
  // does not convert to the expected function type.
  EXPECT_THROW(restore::RestoreSimModelByID(*pdb, 7, true,
                                            [](CSimModSet&) -> CBehavior* {
                                              throw std::runtime_error("restore failed");
                                            }),
               std::runtime_error);
  // Holds only if the guard ran while the exception unwound the look-up.
  EXPECT_FALSE(Set().IsOpen());
}

TEST_F(ObjectRestoreTest, AMissingSymbolGivesAnEmptyTemplate) {
  Sql("INSERT INTO Symbols (id, [symbol name]) VALUES (3, 'o''hara')");
  restore::SymbolRestore missing = restore::RestoreSymbolByID(*pdb, 44, true);
  ASSERT_TRUE(missing.symbol);
  EXPECT_FALSE(missing.found);
  // The id of a template that no record has filled.
  EXPECT_EQ(missing.symbol->GetID(), -1);
  EXPECT_FALSE(pdb->GetSymbSet()->IsOpen());

  restore::SymbolRestore found = restore::RestoreSymbolByName(*pdb, "o'hara", true);
  EXPECT_TRUE(found.found);
  EXPECT_TRUE(found.restored);
  EXPECT_EQ(found.symbol->GetID(), 3);
  EXPECT_EQ(found.symbol->GetName(), "o'hara");
  EXPECT_FALSE(pdb->GetSymbSet()->IsOpen());
}

}  // namespace

namespace skemora::objectrestore {
namespace {

TEST(TrimEagleNameTest, BlanksThenOneApostropheAtEachEnd) {
  // The order of the steps shows in two cases: ''x'' loses only its outer pair, and ' a ' keeps
  // its inner blanks because trimming is not repeated after the apostrophes go.
  const std::pair<const char*, const char*> cases[] = {
      {"  'R-US'  ", "R-US"}, {"'a", "a"},           {"''", ""},         {"a'b", "a'b"},
      {"", ""},               {"\t'R1'\r\n", "R1"},  {"''x''", "'x'"},   {"   ", ""},
      {"' a '", " a "},       {"b'", "b"},
  };
  // The brackets in the message make leading and trailing blanks visible when a case fails.
  for (const auto& [in, out] : cases) EXPECT_EQ(TrimEagleName(in), out) << "[" << in << "]";
}

}  // namespace
}  // namespace skemora::objectrestore
