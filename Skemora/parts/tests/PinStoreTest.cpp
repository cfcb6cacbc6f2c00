// A symbol pin's row in Sym_Pins of a real parts database file, read back with sqlite3.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

#include "PartsDbFixture.h"
#include "common/PartsSchema.h"
#include "platform/Database.h"
#include "platform/Settings.h"
#include "platform/TestSupport.h"
#include "skemora/CPin.h"
#include "skemora/PartsDatabase.h"
#include "skemora/PinStore.h"

namespace skemora {
namespace {

class PinStoreTest : public partsdbtest::ConnectedPartsDbTest {
 protected:
  std::string Rows() {
    return Sql(
        "SELECT ID, SymbolID, Pointx, Pointy, PinName, groupID, drawOrder FROM Sym_Pins "
        "ORDER BY ID");
  }
};

TEST_F(PinStoreTest, AnEmptySymbolNameWritesNoRow) {
  CPin pin(1, 2);
  pin.SetName("A");
  EXPECT_FALSE(StorePinInDatabase(pin, {}, ""));
  EXPECT_EQ(platform::testing::Messages().Texts(),
            std::vector<std::string>{
                "Error saving graphic object... name not given, or device name not given."});
  EXPECT_EQ(Rows(), "");
}

TEST_F(PinStoreTest, APinWithAnApostropheIsFoundAgainByName) {
  CPin pin(10, 20);
  pin.SetName("A'1");
  pin.SetSymbolID(7);
  ASSERT_TRUE(StorePinInDatabase(pin, {}, "SYM"));
  EXPECT_EQ(Rows(), "1,7,10,20,A'1,-1,-1\n");
  pin.SetLocation(30, 40);
  ASSERT_TRUE(StorePinInDatabase(pin, {}, "SYM"));  // still no id: found by symbol and name
  EXPECT_EQ(Rows(), "1,7,30,40,A'1,-1,-1\n");
  // Letter case does not tell pins apart; another symbol's pin of that name is another row.
  CPin sameName(5, 5);
  sameName.SetName("a'1");
  sameName.SetSymbolID(7);
  ASSERT_TRUE(StorePinInDatabase(sameName, {}, "SYM"));
  CPin otherSymbol(6, 6);
  otherSymbol.SetName("A'1");
  otherSymbol.SetSymbolID(8);
  ASSERT_TRUE(StorePinInDatabase(otherSymbol, {}, "OTHER"));
  EXPECT_EQ(Rows(), "1,7,5,5,a'1,-1,-1\n2,8,6,6,A'1,-1,-1\n");
  EXPECT_TRUE(platform::testing::Messages().messages.empty());
}

TEST_F(PinStoreTest, APinWithIdZeroIsSoughtById) {
  auto& db = *CPartsDatabase::Current().GetDatabase();
  db.ExecuteDefinition("INSERT INTO Sym_Pins (ID, SymbolID, PinName) VALUES (0, 9, 'X')");
  db.ExecuteDefinition("INSERT INTO Sym_Pins (ID, SymbolID, PinName) VALUES (5, 3, 'B')");
  CPin pin(11, 12);
  pin.SetName("B");  // the name of row 5 and symbol 3: the id wins
  pin.SetSymbolID(3);
  pin.SetDatabaseID(0);
  ASSERT_TRUE(StorePinInDatabase(pin, {}, "SYM"));
  EXPECT_EQ(Rows(), "0,3,11,12,B,-1,-1\n5,3,0,0,B,0,0\n");
}

TEST_F(PinStoreTest, LocationsGroupsAndIdsAreWrittenWhole) {
  CPin pin(70000, -40000);
  pin.SetName("P");
  pin.SetSymbolID(2);
  pin.SetGroupID(4);
  pin.SetDrawOrder(3);
  // The document's id for the symbol comes first when it has one.
  ASSERT_TRUE(StorePinInDatabase(
      pin, [](const std::string& name) -> std::int64_t { return name == "SYM" ? 5000000000 : -1; },
      "SYM"));
  EXPECT_EQ(Rows(), "1,5000000000,70000,-40000,P,4,3\n");
}

TEST_F(PinStoreTest, AFailingStoreRollsBackTheEnclosingStore) {
  auto& db = *CPartsDatabase::Current().GetDatabase();
  db.ExecuteDefinition(
      "CREATE TRIGGER refuse BEFORE INSERT ON Sym_Pins WHEN NEW.PinName = 'BAD' "
      "BEGIN SELECT RAISE(ABORT, 'refused'); END");
  CPin good(1, 1), bad(2, 2);
  good.SetName("GOOD");
  bad.SetName("BAD");
  {
    platform::db::Transaction symbolStore(db);
    ASSERT_TRUE(StorePinInDatabase(good, {}, "SYM"));
    EXPECT_THROW(StorePinInDatabase(bad, {}, "SYM"), platform::db::DbError);
  }
  EXPECT_EQ(platform::testing::Messages().Texts(),
            std::vector<std::string>{"exception in CPin::Store"});
  EXPECT_EQ(Rows(), "");
}

}  // namespace
}  // namespace skemora
