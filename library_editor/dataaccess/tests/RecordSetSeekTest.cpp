/*
 * Exercises the kettrin seek functions on record sets over a parts database that the fixture
 * creates in SetUp. Rows are written through the same shared sets that the seeks then use, so the
 * tests also see what a seek does to a set's open state, open type and current row. Failures are
 * checked through the return value and the message list, because some refusals show a message and
 * others stay quiet.
 */
#include <gtest/gtest.h>

#include "common/PartsSchema.h"
#include "common/PartsRecordSets.h"
#include "kettrin/RecordSetSeek.h"
#include "platform/Files.h"
#include "platform/TestSupport.h"

namespace {

namespace db = platform::db;
using db::Condition;
using common::CPartsRecordSets;
using platform::testing::Messages;

class RecordSetsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    path = platform::testing::TempDir() + "/Parts_final.mdb";
    common::CreatePartsDatabase(d, path);
    sets.AttachDatabase(&d);
  }
  // The set is shared, so one left open by an earlier step is closed before it is opened for
  // adding. The new ID is read before Close.
  std::int64_t AddModel(const std::string& name, const std::string& description = "") {
    common::CSimModSet& rs = *sets.GetSimModelSet();
    if (rs.IsOpen()) rs.Close();
    rs.Open();
    rs.AddNew();
    rs.m_Name = name;
    rs.m_Description = description;
    rs.Update();
    std::int64_t id = rs.GetLastInsertId();
    rs.Close();
    return id;
  }
  // Opens the set without a check, so it must be closed on entry. Closing it again at the end lets
  // calls follow one another.
  void AddPin(std::int64_t parent, const std::string& name, int ord) {
    common::CPins& rs = *sets.GetPinsSet();
    rs.Open();
    rs.AddNew();
    rs.m_parentID = parent;
    rs.m_name = name;
    rs.m_ord = ord;
    rs.Update();
    rs.Close();
  }
  std::string path;
  db::Database d;
  CPartsRecordSets sets;
};

TEST_F(RecordSetsTest, SeekByIdRefusesNegativeIds) {
  AddModel("MOS3");
  common::CSimModSet& rs = *sets.GetSimModelSet();
  rs.Open();
  ASSERT_EQ(rs.GetType(), db::OpenType::Dynaset);
  // The refusal comes before the set is touched: it is still a dynaset on the MOS3 row, whereas a
  // seek that runs leaves it open as a table.
  EXPECT_FALSE(kettrin::SeekByID(rs, -1));
  ASSERT_EQ(Messages().messages.size(), 1u);
  EXPECT_EQ(Messages().Last().text, "Error- ID is less than zero");
  EXPECT_TRUE(rs.IsOpen());
  EXPECT_EQ(rs.GetType(), db::OpenType::Dynaset);
  EXPECT_EQ(rs.m_Name, "MOS3");
  EXPECT_FALSE(kettrin::SeekByIndexID(rs, "Name", -5));
  EXPECT_EQ(Messages().messages.size(), 2u);
}

TEST_F(RecordSetsTest, SeekByIdOnAnEmptyTableFindsNothingQuietly) {
  common::CSimModSet& rs = *sets.GetSimModelSet();
  // Zero is not negative, so it is really sought. The miss shows no message and leaves the set
  // open without a current record.
  EXPECT_FALSE(kettrin::SeekByID(rs, 0));
  EXPECT_TRUE(rs.IsOpen());
  EXPECT_EQ(rs.GetType(), db::OpenType::Table);
  EXPECT_FALSE(rs.HasCurrent());
  EXPECT_TRUE(Messages().messages.empty());
}

TEST_F(RecordSetsTest, SeekByIdFallsBackToPrimaryKey) {
  common::CParmDefnSet& defs = *sets.GetParmDefnSet();
  defs.Open();
  defs.AddNew();
  defs.m_Name = "VTO";
  defs.m_Model_Type = "Process";
  defs.Update();
  std::int64_t id = defs.GetLastInsertId();
  EXPECT_FALSE(kettrin::HasIndex(defs, "id"));
  ASSERT_TRUE(kettrin::SeekByID(defs, id));
  EXPECT_EQ(defs.m_Name, "VTO");
  EXPECT_EQ(defs.m_ID, id);
  // Sym_Pins has an index "ID", which is not "id": the primary key serves.
  common::CPinSet& pins = *sets.GetSymbolPinSet();
  pins.Open();
  pins.AddNew();
  pins.m_PinName = "A";
  pins.Update();
  EXPECT_TRUE(kettrin::SeekByID(pins, pins.GetLastInsertId()));
  EXPECT_EQ(pins.m_PinName, "A");
  // partPins has no key index at all.
  EXPECT_FALSE(kettrin::SeekByID(*sets.GetPartPinSet(), 1));
  // A stored query cannot be opened as a table.
  EXPECT_FALSE(kettrin::SeekByID(*sets.GetCatTreeTop(), 1));
  EXPECT_TRUE(Messages().messages.empty());
}

TEST_F(RecordSetsTest, SeekByIndexNeedsTheExactIndexName) {
  common::CParts& parts = *sets.GetPartsSet();
  parts.Open();
  parts.AddNew();
  parts.m_Device_Name = "LM741";
  parts.m_modelID = -1;
  parts.Update();
  // The value matches without regard to case, but the index name must match exactly, as the two
  // HasIndex checks below show.
  EXPECT_TRUE(kettrin::SeekByIndex(parts, "Device Name", "lm741"));
  EXPECT_EQ(parts.m_Device_Name, "LM741");
  EXPECT_TRUE(kettrin::HasIndex(parts, "Device Name"));
  EXPECT_FALSE(kettrin::HasIndex(parts, "device name"));
  EXPECT_FALSE(kettrin::SeekByIndex(parts, "device name", "LM741"));
  EXPECT_EQ(Messages().Last().text, "Can't find index device name");
  EXPECT_TRUE(parts.IsOpen());
  EXPECT_EQ(parts.GetType(), db::OpenType::Table);
}

TEST_F(RecordSetsTest, WalkAfterASeekStopsAtTheNextParent) {
  std::int64_t a = AddModel("A"), b = AddModel("B");
  // The pins of both parents are inserted interleaved, so the expected order can only come from
  // the parentID index and not from the order of insertion.
  AddPin(b, "b1", 1);
  AddPin(a, "a1", 1);
  AddPin(b, "b2", 2);
  AddPin(a, "a2", 2);
  AddPin(a, "a3", 3);
  common::CPins& pins = *sets.GetPinsSet();
  ASSERT_TRUE(kettrin::SeekByIndexID(pins, "parentID", a));
  std::vector<std::string> names;
  // The index walk does not stop at the end of the sought key, so the loop has to compare the
  // parent itself: after a3 the next row is b1.
  while (!pins.IsEOF() && pins.m_parentID == a) {
    names.push_back(pins.m_name);
    pins.MoveNext();
  }
  EXPECT_EQ(names, (std::vector<std::string>{"a1", "a2", "a3"}));
  ASSERT_FALSE(pins.IsEOF());
  EXPECT_EQ(pins.m_parentID, b);
  EXPECT_EQ(pins.m_name, "b1");
  pins.Close();
  // A numeric index is also sought by the number's text.
  EXPECT_TRUE(kettrin::SeekByIndex(pins, "parentID", std::to_string(b)));
  EXPECT_EQ(pins.m_name, "b1");
}

TEST_F(RecordSetsTest, LongSubcircuitTextRoundTrips) {
  // Each line is numbered by the text's size so far, the first being R24, so a lost or repeated
  // piece would show. The two-byte UTF-8 character makes the byte count differ from the character
  // count.
  std::string text = ".SUBCKT OPAMP 1 2 3 4 5\n";
  while (text.size() < 40000)
    text += "R" + std::to_string(text.size()) + " 1 2 1k ; \xCE\xA9 ohm\n";
  text += ".ENDS\n";
  common::CSubTextSet& rs = *sets.GetSubTextSet();
  rs.Open();
  rs.AddNew();
  rs.m_modelName = "OPAMP";
  rs.m_modelText = text;
  rs.Update();
  rs.Close();
  ASSERT_TRUE(kettrin::SeekByIndex(rs, "modelName", "opamp"));
  EXPECT_EQ(rs.m_modelText, text);
}

}  // namespace
