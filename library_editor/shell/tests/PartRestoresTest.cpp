// The application's part restores by name and ID and its Eagle part name look-ups, on the
// library editor started over a copy of the build's starter database; the rows the tests add
// (part copies, [Eagle Pin Map] rows) written with the sqlite3 tool.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "KettrinAppFixture.h"
#include "skemora/CBehavior.h"
#include "skemora/CMiniPartPin.h"
#include "skemora/CPartTemplate.h"
#include "skemora/CSymbolTemplate.h"
#include "skemora/ObjectRestore.h"
#include "skemora/PartsDatabase.h"
#include "skemora/PartsLookups.h"

namespace kettrin_test {
namespace {

using Part = std::unique_ptr<skemora::CPartTemplate>;

class PartRestoresTest : public KettrinAppTest {
 protected:
  void SetUp() override {
    KettrinAppTest::SetUp();
    Start();
    ASSERT_NE(app->GetDatabase(), nullptr);
  }
  std::string Value(const std::string& query) {
    std::string out = Sqlite(database, query);
    while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
    return out;
  }
  // A copy of a starter part under another name, its part pins included; its id.
  std::string CopyPart(const std::string& from, const std::string& quotedName) {
    Sqlite(database,
           "INSERT INTO Parts (CategoryID, Description, [Device Name], modelID, SymbolID, "
           "[Sch Name], Keywords) SELECT CategoryID, Description, '" +
               quotedName + "', modelID, SymbolID, [Sch Name], Keywords FROM Parts WHERE "
                            "[Device Name] = '" +
               from + "';");
    const std::string id = Value("SELECT max(id) FROM Parts;");
    Sqlite(database,
           "INSERT INTO partPins (modelPinID, symbolPinID, packagePins, partID, SymbolBitNum, "
           "type, [group], name) SELECT modelPinID, symbolPinID, packagePins, " +
               id + ", SymbolBitNum, type, [group], name FROM partPins WHERE partID = (SELECT id "
                    "FROM Parts WHERE [Device Name] = '" +
               from + "');");
    return id;
  }
  void MapEagle(const std::string& eagle, const std::string& qv) {
    Sqlite(database, "INSERT INTO [Eagle Pin Map] ([eagle part name], [qv part name]) VALUES ('" +
                         eagle + "', '" + qv + "');");
  }
  common::CParts& Parts() { return *kettrin::KettrinContext::Get().Sets().GetPartsSet(); }
  static int FilledPins(const skemora::CPartTemplate& part) {
    int n = 0;
    for (int i = 0; i < part.partPins.GetSize(); ++i) n += part.partPins.GetAt(i) != nullptr;
    return n;
  }
  // Name, model, symbol and part pins, in one line.
  static std::string Summary(const skemora::CPartTemplate* part) {
    if (!part) return "none";
    return part->GetDeviceName() + "|" +
           (part->GetBehavior() ? part->GetBehavior()->GetName() : std::string("-")) + "|" +
           (part->GetSymbol() ? part->GetSymbol()->GetName() : std::string("-")) + "|" +
           std::to_string(FilledPins(*part));
  }
};

TEST_F(PartRestoresTest, ByNameWithAndWithoutQueryAndById) {
  const std::string expected =
      "Resistor_generic|" +
      Value("SELECT Name FROM SimModels WHERE id = (SELECT modelID FROM Parts WHERE [Device "
            "Name] = 'Resistor_generic');") +
      "|" +
      Value("SELECT [symbol name] FROM Symbols WHERE id = (SELECT SymbolID FROM Parts WHERE "
            "[Device Name] = 'Resistor_generic');") +
      "|" +
      Value("SELECT count(*) FROM partPins WHERE partID = (SELECT id FROM Parts WHERE [Device "
            "Name] = 'Resistor_generic');");
  ASSERT_NE(expected.find("|2"), std::string::npos) << expected;

  Part byName(app->RestorePartByName(Parts(), "Resistor_generic", true));
  EXPECT_EQ(Summary(byName.get()), expected);
  EXPECT_FALSE(Parts().IsOpen());
  Part anyCase(app->RestorePartByName(Parts(), "resistor_generic", true));
  EXPECT_EQ(Summary(anyCase.get()), expected);
  EXPECT_EQ(Part(app->RestorePartByName(Parts(), "NOSUCH", true)), nullptr);
  EXPECT_FALSE(Parts().IsOpen());

  // Without query the record the caller made current; the name is not looked at.
  ASSERT_TRUE(skemora::SeekRecordByName(Parts(), "Device Name", "Resistor_generic"));
  Part current(app->RestorePartByName(Parts(), "Capacitor_generic", false));
  EXPECT_EQ(Summary(current.get()), expected);
  Parts().CloseIfOpen();
  // ... and none at the set's end.
  EXPECT_EQ(Part(app->RestorePartByName(Parts(), "Resistor_generic", false)), nullptr);

  const std::int64_t id = std::stoll(
      Value("SELECT id FROM Parts WHERE [Device Name] = 'Resistor_generic';"));
  Part byId(app->RestorePart(Parts(), id, true));
  ASSERT_NE(byId, nullptr);
  EXPECT_EQ(Summary(byId.get()), expected);
  EXPECT_EQ(byId->GetID(), id);
  // An unknown id gives an empty part.
  Part unknown(app->RestorePart(Parts(), 99999, true));
  ASSERT_NE(unknown, nullptr);
  EXPECT_EQ(unknown->GetDeviceName(), "");
}

TEST_F(PartRestoresTest, ANameWithAnApostropheIsFoundLiterally) {
  CopyPart("Resistor_generic", "o''hara");
  Part part(app->RestorePartByName(Parts(), "o'hara", true));
  ASSERT_NE(part, nullptr);
  EXPECT_EQ(part->GetDeviceName(), "o'hara");
  EXPECT_EQ(FilledPins(*part), 2);
  // A name made to look like a condition matches nothing.
  EXPECT_EQ(Part(app->RestorePartByName(Parts(), "x' OR '1'='1", true)), nullptr);
}

TEST_F(PartRestoresTest, EagleNamesThroughThePinMap) {
  MapEagle("R-US", "Resistor_generic");
  MapEagle("GND", "null");
  auto mapClosed = [&] {
    return !skemora::CPartsDatabase::Current().GetEaglePartPinMapSet()->IsOpen();
  };
  ASSERT_EQ(Value("SELECT count(*) FROM Parts WHERE [Device Name] IN ('GND', 'R-US');"), "0");

  EXPECT_TRUE(app->IsEaglePartKnown("GND"));
  EXPECT_TRUE(mapClosed());
  // A row naming a real part does not make the Eagle name known.
  EXPECT_FALSE(app->IsEaglePartKnown(" 'R-US' "));
  EXPECT_TRUE(mapClosed());
  EXPECT_TRUE(app->IsEaglePartKnown("Resistor_generic"));
  EXPECT_TRUE(app->IsEaglePartKnown("\t'Resistor_generic'\r\n"));
  EXPECT_FALSE(app->IsEaglePartKnown("NOSUCH"));

  Part mapped(app->RestorePartByEagleName("R-US"));
  ASSERT_NE(mapped, nullptr);
  EXPECT_EQ(mapped->GetDeviceName(), "Resistor_generic");
  EXPECT_EQ(mapped->cadPartName, "R-US");
  EXPECT_TRUE(mapClosed());
  Part own(app->RestorePartByEagleName("'Capacitor_generic'"));
  ASSERT_NE(own, nullptr);
  EXPECT_EQ(own->GetDeviceName(), "Capacitor_generic");
  EXPECT_EQ(own->cadPartName, "Capacitor_generic");
  EXPECT_EQ(Part(app->RestorePartByEagleName("GND")), nullptr);
  EXPECT_TRUE(mapClosed());
  EXPECT_EQ(Part(app->RestorePartByEagleName("NOSUCH")), nullptr);
  EXPECT_TRUE(mapClosed());

  // A row whose mapped name is gone falls back to the Eagle name itself.
  MapEagle("Capacitor_generic", "GoneLong");
  Part fallback(app->RestorePartByEagleName("Capacitor_generic"));
  ASSERT_NE(fallback, nullptr);
  EXPECT_EQ(fallback->GetDeviceName(), "Capacitor_generic");
}

}  // namespace
}  // namespace kettrin_test
