// The rows of [Eagle Pin Map] by partner, selected from a real parts database file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/PartnerRows.h"
#include "common/PartsRecordSets.h"
#include "common/PartsSchema.h"
#include "platform/TestSupport.h"

namespace {

namespace db = platform::db;

// Fills the pin map with nine rows whose partner is empty, null, or a name in various cases, then
// compares what each partner's condition selects. Rows are told apart by their two part names,
// since E1 and E2 each occur twice.
class PartnerRowsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    common::CreatePartsDatabase(d, platform::testing::TempDir() + "/Parts_final.mdb");
    sets.AttachDatabase(&d);
    struct Row {
      const char* eagle;
      const char* qv;
      const char* partner;  // null: no value at all
    };
    for (const Row& row : {Row{"E1", "P1", ""}, Row{"E2", "P2", "eagle"}, Row{"E3", "P3", "cadstar"},
                           Row{"E1", "P9", "eagle"}, Row{"E2", "P2", "cadstar"}, Row{"E4", "P4", nullptr},
                           Row{"E5", "P5", "Eagle"}, Row{"E6", "P6", "CADSTAR"}, Row{"E7", "P7", "eagles"}}) {
      common::CEaglePartPinMapSet& set = *sets.GetEaglePartPinMapSet();
      set.CloseIfOpen();
      // No row has id -1, so the set opens empty and serves only for adding.
      set.m_filter = db::Condition::Eq("[id]", std::int64_t{-1});
      set.Open();
      set.AddNew();
      set.m_eagle_part_name = row.eagle;
      set.m_qv_part_name = row.qv;
      // The member is a string and can't hold null, so E4 is first stored with empty text and the
      // UPDATE after the loop turns it into a real NULL.
      set.m_partner_name = row.partner ? row.partner : "";
      set.Update();
      set.CloseIfOpen();
    }
    d.ExecuteDefinition("UPDATE \"Eagle Pin Map\" SET partner_name = NULL WHERE \"eagle part name\" = 'E4'");
  }
  // "eagle part name/qv part name" of the rows the condition selects, in table order.
  std::vector<std::string> Selected(const db::Condition& where) {
    // The filter is applied on opening, so a set left open must be closed before the new one is
    // assigned. It is closed again at the end for the next call.
    common::CEaglePartPinMapSet& set = *sets.GetEaglePartPinMapSet();
    set.CloseIfOpen();
    set.m_filter = where;
    set.Open();
    std::vector<std::string> rows;
    for (; !set.IsEOF(); set.MoveNext()) rows.push_back(set.m_eagle_part_name + "/" + set.m_qv_part_name);
    set.CloseIfOpen();
    return rows;
  }
  db::Database d;
  common::CPartsRecordSets sets;
};

TEST_F(PartnerRowsTest, EagleTakesItsOwnRowsAndTheEmptyAndNullOnesInAnyCase) {
  // E1/P1 has an empty partner and E4/P4 a null one; both count as eagle's. E5/P5 matches "Eagle"
  // despite its case, while E7/P7 stays out because "eagles" must match as a whole.
  const std::vector<std::string> eagle = {"E1/P1", "E2/P2", "E1/P9", "E4/P4", "E5/P5"};
  EXPECT_EQ(Selected(common::PartnerRows("eagle")), eagle);
  EXPECT_EQ(Selected(common::PartnerRows("EAGLE")), eagle);
  // Other partners get only rows that name them: the empty and null rows don't appear here.
  EXPECT_EQ(Selected(common::PartnerRows("cadstar")), (std::vector<std::string>{"E3/P3", "E2/P2", "E6/P6"}));
  // Joined with a name the partner still narrows the rows.
  EXPECT_EQ(Selected(db::Condition::Eq("[eagle part name]", "E2") && common::PartnerRows("cadstar")),
            std::vector<std::string>{"E2/P2"});
  // Eagle's condition accepts several kinds of row, and joining must keep it together as one
  // operand. Otherwise the empty row E1/P1 could come in beside E2/P2.
  EXPECT_EQ(Selected(db::Condition::Eq("[eagle part name]", "E2") && common::PartnerRows("eagle")),
            std::vector<std::string>{"E2/P2"});
  // A partner without rows gets none, not the empty ones that fall to eagle.
  EXPECT_TRUE(Selected(common::PartnerRows("ivex")).empty());
}

// Checks the in-memory test on a partner name already read, which must agree with the SQL
// condition: an empty name belongs to eagle and not to cadstar, case is ignored, and "eagles" is
// not "eagle".
TEST(PartnerRowOfTest, ARowReadIsJudgedByTheSameRule) {
  struct Case {
    const char* row;
    const char* partner;
    bool ofPartner;
  };
  for (const Case& c : {Case{"", "eagle", true}, Case{"eagle", "eagle", true}, Case{"EAGLE", "Eagle", true},
                        Case{"cadstar", "eagle", false}, Case{"eagles", "eagle", false}, Case{"", "cadstar", false},
                        Case{"cadstar", "cadstar", true}, Case{"Cadstar", "CADSTAR", true},
                        Case{"eagle", "cadstar", false}})
    EXPECT_EQ(common::IsRowOfPartner(c.row, c.partner), c.ofPartner) << c.row << " of " << c.partner;
}

// The whole text must be the word: an empty name doesn't count, and "NULL " with a trailing space
// isn't trimmed into a match.
TEST(PartnerRowOfTest, OnlyNullInAnyCaseMarksAPartUnmapped) {
  EXPECT_TRUE(common::IsUnmappedPartName("NULL"));
  EXPECT_TRUE(common::IsUnmappedPartName("null"));
  EXPECT_FALSE(common::IsUnmappedPartName(""));
  EXPECT_FALSE(common::IsUnmappedPartName("NULL "));
  EXPECT_FALSE(common::IsUnmappedPartName("LM741"));
}

}  // namespace
