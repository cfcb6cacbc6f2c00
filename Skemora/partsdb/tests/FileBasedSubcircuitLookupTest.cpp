// The file-based subcircuit look-ups over a real parts database: by name and by id, with a
// name that would end a quoted SQL text.
#include <gtest/gtest.h>

#include <string>

#include "PartsDbFixture.h"
#include "skemora/PartsLookups.h"

namespace {

using namespace partsdbtest;
using namespace skemora;

class FileBasedSubcircuitLookup : public PartsDbTest {
 protected:
  void SetUp() override {
    PartsDbTest::SetUp();
    Connect();
  }
  // Stores one row through the same shared set that the look-ups use, so it clears any filter
  // first and closes the set at the end. The new ID is read before closing.
  std::int64_t Add(const std::string& name, const std::string& contents) {
    CFileBasedSubcktSet& set = *pdb->GetFileBasedSubcktSet();
    set.m_filter = {};
    set.Open();
    set.AddNew();
    set.m_Name = name;
    set.m_PathName = "/lib/" + name + ".sub";
    set.m_File_Contents = contents;
    set.Update();
    const std::int64_t id = set.GetLastInsertId();
    set.Close();
    return id;
  }
};

TEST_F(FileBasedSubcircuitLookup, ANameGivesItsIdAndContentsAndTheIdGivesTheNameBack) {
  // A second row makes sure that the look-up picks by name and does not just return the first row
  // it meets.
  Add("OPA1", ".subckt OPA1 1 2 3\n.ends\n");
  const std::int64_t id = Add("O'Hara", ".subckt OHARA a b\nR1 a b 1k\n.ends\n");
  // The old text shows that a hit replaces the contents instead of appending to them.
  std::string contents = "left over";
  EXPECT_EQ(FindFileBasedSubcircuitByName("O'Hara", contents), id);
  EXPECT_EQ(contents, ".subckt OHARA a b\nR1 a b 1k\n.ends\n");
  contents = "left over";
  EXPECT_EQ(FindFileBasedSubcircuitByID(id, contents), "O'Hara");
  EXPECT_EQ(contents, ".subckt OHARA a b\nR1 a b 1k\n.ends\n");
  EXPECT_FALSE(pdb->GetFileBasedSubcktSet()->IsOpen());
}

TEST_F(FileBasedSubcircuitLookup, AnUnknownNameOrIdFindsNothing) {
  const std::int64_t id = Add("OPA1", ".subckt OPA1 1 2 3\n.ends\n");
  // The second name would match every row if it were pasted into the SQL text, so finding nothing
  // shows that it is compared as a plain value.
  for (const char* name : {"OPA2", "' OR '1'='1", ""}) {
    std::string contents = "left over";
    EXPECT_EQ(FindFileBasedSubcircuitByName(name, contents), -1) << name;
    EXPECT_EQ(contents, "") << name;
  }
  // Only one row exists, so the ID after it is unused. A miss must also empty the contents, so no
  // text from an earlier look-up is mistaken for a result.
  for (std::int64_t unknown : {id + 1, std::int64_t{-1}}) {
    std::string contents = "left over";
    EXPECT_EQ(FindFileBasedSubcircuitByID(unknown, contents), "") << unknown;
    EXPECT_EQ(contents, "");
  }
}

// Uses no fixture and so makes no connection of its own; the look-ups must give their ordinary
// "not found" answers, -1 and an empty name, without throwing.
TEST(FileBasedSubcircuitLookupUnconnected, WithoutADatabaseNothingIsFound) {
  std::string contents;
  EXPECT_EQ(FindFileBasedSubcircuitByName("OPA1", contents), -1);
  EXPECT_EQ(FindFileBasedSubcircuitByID(1, contents), "");
}

}  // namespace
