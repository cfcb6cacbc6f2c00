// A digital model pin's [DigitalModelPins] row, written and read back through the control's
// own parts database connection and record set, in a database file of the shipped schema that
// the sqlite3 tool reads as well.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "PartsDbFixture.h"
#include "skemora/PartsRecordSets.h"
#include "skemora/TModelPin.h"

namespace skemora {
namespace {

using partsdbtest::ConnectedPartsDbTest;
namespace db = platform::db;

struct PinRow {
  const char* name;
  std::int32_t ordinal;
  std::int32_t direction;
  int isDynamic, isTriState, isInverted, isOpenCollector;
  const char* riseMin;
  const char* riseTyp;
  const char* riseMax;
  const char* fallMin;
  const char* fallTyp;
  const char* fallMax;
};

TModelPin PinOf(const PinRow& r) {
  TModelPin pin;
  pin.name = r.name;
  pin.symbolPin = std::string(r.name) + "_SYM";  // not stored
  pin.ordinal = r.ordinal;
  pin.direction = r.direction;
  pin.isDynamic = r.isDynamic;
  pin.isTriState = static_cast<std::uint8_t>(r.isTriState);
  pin.isInverted = r.isInverted;
  pin.isOpenCollector = static_cast<std::uint8_t>(r.isOpenCollector);
  pin.delays.riseMin.SetText(r.riseMin);
  pin.delays.riseTyp.SetText(r.riseTyp);
  pin.delays.riseMax.SetText(r.riseMax);
  pin.delays.fallMin.SetText(r.fallMin);
  pin.delays.fallTyp.SetText(r.fallTyp);
  pin.delays.fallMax.SetText(r.fallMax);
  return pin;
}

// Row by row as written: "U7400" pins with their flags and delays (Y: inverted open-collector
// output with a typical rise and a maximum fall delay, the others as built); a delay not given
// is an empty column.
const PinRow kRows[] = {
    {"A", 0, 0, 0, 0, 0, 0, "0", "0", "0", "0", "0", "0"},
    {"Y", 2, 1, 0, 0, 1, 1, "0", "12n", "0", "0", "0", "20n"},
    {"CLK", 3, 0, 1, 0, 0, 0, "1n", "2n", "3n", "4n", "5n", "6n"},
    {"D'Q", 4, 2, 0, 1, 0, 0, "x", "", "7.5n", "", "2n", ""},
};

class ModelPinRecord : public ConnectedPartsDbTest {
 protected:
  CDigModelPinSet& Set() { return *pdb->GetDigModelPinSet(); }

  // The rows of the model, in the order they were added.
  void OpenModel(const std::string& model) {
    CDigModelPinSet& set = Set();
    set.CloseIfOpen();
    set.m_filter = db::Condition::Eq("[modelName]", model);
    set.m_sort = "[ID]";
    set.Open();
  }
};

TEST_F(ModelPinRecord, APinWritesItsRowAndANewPinReadsItBack) {
  CDigModelPinSet& set = Set();
  set.Open();
  for (const PinRow& r : kRows) PinOf(r).WriteToRecord("U7400", set);
  // Another model's pin, which the model's rows leave out.
  PinOf(kRows[0]).WriteToRecord("U7404", set);
  set.Close();

  EXPECT_EQ(Sql("SELECT modelName, PinName, number, Direction, IsDynamic, IsTriState, "
                "IsInverted, IsOpenCollector, tplhmin, tplhtyp, tplhmax, tphlmin, tphltyp, "
                "tphlmax FROM DigitalModelPins ORDER BY ID"),
            "U7400,A,0,0,0,0,0,0,0,0,0,0,0,0\n"
            "U7400,Y,2,1,0,0,1,1,0,12n,0,0,0,20n\n"
            "U7400,CLK,3,0,1,0,0,0,1n,2n,3n,4n,5n,6n\n"
            "U7400,D'Q,4,2,0,1,0,0,,,7.5n,,2n,\n"
            "U7404,A,0,0,0,0,0,0,0,0,0,0,0,0\n");
  const std::string ids =
      Sql("SELECT ID FROM DigitalModelPins WHERE modelName = 'U7400' ORDER BY ID");

  OpenModel("U7400");
  std::string readIds;
  for (const PinRow& r : kRows) {
    ASSERT_FALSE(set.IsEOF()) << r.name;
    TModelPin read;
    read.ReadFromRecord(set);
    const TModelPin written = PinOf(r);
    EXPECT_EQ(read.name, r.name);
    EXPECT_EQ(read.symbolPin, r.name);  // the name again
    EXPECT_EQ(read.ordinal, r.ordinal);
    EXPECT_EQ(read.direction, r.direction);
    EXPECT_EQ(read.isDynamic, r.isDynamic);
    EXPECT_EQ(read.isTriState, r.isTriState);
    EXPECT_EQ(read.isInverted, r.isInverted);
    EXPECT_EQ(read.isOpenCollector, r.isOpenCollector);
    const std::pair<const CValue*, const CValue*> delays[] = {
        {&read.delays.riseMin, &written.delays.riseMin},
        {&read.delays.riseTyp, &written.delays.riseTyp},
        {&read.delays.riseMax, &written.delays.riseMax},
        {&read.delays.fallMin, &written.delays.fallMin},
        {&read.delays.fallTyp, &written.delays.fallTyp},
        {&read.delays.fallMax, &written.delays.fallMax}};
    for (const auto& [got, wanted] : delays) {
      EXPECT_EQ(got->IsGiven(), wanted->IsGiven()) << r.name;
      EXPECT_EQ(got->GetGivenText(), wanted->GetGivenText()) << r.name;
    }
    EXPECT_EQ(read.GetRiseDelay(), written.GetRiseDelay()) << r.name;
    EXPECT_EQ(read.GetFallDelay(), written.GetFallDelay()) << r.name;
    readIds += std::to_string(read.id) + "\n";
    set.MoveNext();
  }
  EXPECT_TRUE(set.IsEOF());
  EXPECT_EQ(readIds, ids);  // each pin's record number is its row's [ID]
  set.Close();
}

// A pin written into the row being edited updates that row; no row is added.
TEST_F(ModelPinRecord, WritingIntoAnEditedRowUpdatesIt) {
  CDigModelPinSet& set = Set();
  set.Open();
  PinOf(kRows[1]).WriteToRecord("U7400", set);
  set.Close();

  OpenModel("U7400");
  TModelPin pin;
  pin.ReadFromRecord(set);
  pin.delays.riseTyp.SetText("15n");
  pin.isInverted = 0;
  set.Edit();
  pin.WriteToRecord("U7400", set);
  set.Close();
  EXPECT_EQ(Sql("SELECT ID, PinName, IsInverted, tplhtyp FROM DigitalModelPins"),
            std::to_string(pin.id) + ",Y,0,15n\n");
}

}  // namespace
}  // namespace skemora
