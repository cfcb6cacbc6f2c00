#include <gtest/gtest.h>

#include "DbTestUtil.h"

using namespace dbtest;
using db::Condition;

namespace {

// Records, at each notice, whether the set was open and the names it then selected.
class WatchedSet : public db::Recordset {
 public:
  using db::Recordset::Recordset;
  std::vector<std::vector<std::string>> seen;  // one entry per notice; empty while closed
  std::vector<bool> open;

 protected:
  void SelectionChanged() override {
    open.push_back(IsOpen());
    std::vector<std::string> names;
    if (IsOpen()) {
      for (; HasCurrent() && !IsEOF(); MoveNext()) names.push_back(GetText("Name"));
      if (!names.empty()) MoveFirst();
    }
    seen.push_back(names);
  }
};

class SelectionChangedTest : public ::testing::Test {
 protected:
  void SetUp() override {
    d.Create(platform::testing::TempDir() + "/watched.db");
    MakeModels(d);
    db::Recordset rs(&d);
    rs.Open(db::OpenType::Dynaset, "Models");
    AddModel(rs, "LM741", "op-amp");
    AddModel(rs, "2N2222", "npn");
    AddModel(rs, "diode", "silicon");
  }
  db::Database d;
};

TEST_F(SelectionChangedTest, EveryNewSelectionAndEveryCloseIsNoticedAfterItIsMade) {
  WatchedSet set(&d);
  set.SetDefaultSource("Models");
  set.m_sort = "Name";
  set.Open();
  ASSERT_EQ(set.seen.size(), 1u);
  EXPECT_EQ(set.seen[0], (std::vector<std::string>{"2N2222", "diode", "LM741"}));
  // The notice leaves the set where the open put it.
  EXPECT_EQ(set.GetText("Name"), "2N2222");

  set.m_filter = Condition::Like("Name", "*2*");
  set.Requery();
  ASSERT_EQ(set.seen.size(), 2u);
  EXPECT_EQ(set.seen[1], (std::vector<std::string>{"2N2222"}));

  set.Close();
  ASSERT_EQ(set.seen.size(), 3u);
  EXPECT_EQ(set.open, (std::vector<bool>{true, true, false}));

  // The database closing its sets tells them too.
  set.Open();
  d.Close();
  EXPECT_FALSE(set.open.back());
  EXPECT_FALSE(set.IsOpen());
}

TEST_F(SelectionChangedTest, AFailedSelectionIsNoticedBeforeTheErrorReachesTheCaller) {
  WatchedSet set(&d);
  set.SetDefaultSource("Models");
  set.Open();
  set.m_filter = Condition::Eq("no such column", 1);
  EXPECT_THROW(set.Requery(), db::DbError);
  ASSERT_EQ(set.seen.size(), 2u);
  EXPECT_TRUE(set.seen[1].empty());  // the old rows are gone from the view as well

  set.Close();
  const std::size_t before = set.seen.size();
  EXPECT_THROW(set.Open(), db::DbError);
  ASSERT_EQ(set.seen.size(), before + 1);
  EXPECT_FALSE(set.open.back());
}

}  // namespace
