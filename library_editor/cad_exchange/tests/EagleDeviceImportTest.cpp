// Eagle devices turned into parts: gates, letters, sub-parts and the tests before a part is
// stored, on parts database files of the tests' own, read back with the sqlite3 tool. The
// library texts are written here in the Eagle library text format.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PartDefinitionFixture.h"
#include "kettrin/EagleLibraryImport.h"
#include "kettrin/KettrinContext.h"

namespace eagle_device_test {

using kettrin::KettrinContext;

// The value goes between the double quotes as it stands, without escaping, so a name passed here
// must hold no double quote itself.
std::string Prop(const std::string& name, const std::string& value) {
  return "(prop " + name + " \"" + value + "\")";
}

std::string SymbolText(const std::string& name, const std::vector<std::string>& pins) {
  std::string text = "(symbol " + Prop("name", name) +
                     " (line (prop x1 0) (prop y1 0) (prop x2 254000) (prop y2 0))";
  // The step is added before the value is written: the first pin stands at 25400, the second at
  // 50800, and no two share a place.
  long y = 0;
  for (const std::string& pin : pins)
    text += "(pin " + Prop("name", pin) + " (prop direction io) (prop pos (pos 0 " + std::to_string(y += 25400) +
            ")))";
  return text + ")\r\n";
}

// Pads named as given, in the order given.
std::string PackageText(const std::string& name, const std::vector<std::string>& pads) {
  std::string text = "(package " + Prop("name", name) + " ";
  // Pads go down from -25400 in list order, so place and order of writing agree whatever the pads
  // are called: for Numbers(14, 1), pad 14 is written first and has the largest y.
  long y = 0;
  for (const std::string& pad : pads)
    text += "(contact " + Prop("name", pad) + " (prop pos (pos 0 " + std::to_string(y -= 25400) + ")))";
  return text + ")\r\n";
}

struct Connect {
  std::string pin, pad;
};

// A gate is Next unless request is set. The level affects the lettering: the import takes a
// Request gate after the others, so its letter can be later than its place in the device suggests.
std::string GateText(const std::string& name, const std::string& symbol, const std::vector<Connect>& connects,
                     bool request = false) {
  std::string text = "(gate " + Prop("name", name) + " " + Prop("symbolName", symbol) +
                     (request ? " (prop gatelevel Request)" : " (prop gatelevel Next)");
  for (const Connect& c : connects) text += " (connect \"" + c.pin + "\" \"" + c.pad + "\")";
  return text + ")";
}

// The device name is written bare while the package and library are quoted. The 'NE555' case
// relies on this to send its apostrophes as part of the name.
std::string DeviceText(const std::string& name, const std::string& package, const std::vector<std::string>& gates,
                       const std::string& library = "lin.lbr") {
  std::string text = "(device (prop name " + name + ") " + Prop("packagename", package) + " " +
                     Prop("library", library) + " (prop prefix U)";
  for (const std::string& gate : gates) text += " " + gate;
  return text + ")\r\n";
}

// Both ends are included and the direction follows from the arguments: Numbers(1, 3) gives 1, 2, 3
// and Numbers(14, 1) gives 14 down to 1.
std::vector<std::string> Numbers(int from, int to) {
  std::vector<std::string> out;
  for (int i = from; from <= to ? i <= to : i >= to; from <= to ? ++i : --i) out.push_back(std::to_string(i));
  return out;
}

std::vector<Connect> SameNumbers(int n) {
  std::vector<Connect> out;
  for (int i = 1; i <= n; ++i) out.push_back({std::to_string(i), std::to_string(i)});
  return out;
}

// Symbol OP of pins 1 ... 14 and the package SO14 whose pads are written from 14 down, so that
// its Eagle alias maps pad p to pin 15 - p.
std::string QuadBase() {
  return SymbolText("OP", Numbers(1, 14)) + SymbolText("PWR", {"VCC", "GND"}) +
         PackageText("SO14", Numbers(14, 1));
}

// The four gates connect to the same 14 pads, so one rule, 15 - pin, gives the expected package
// pins of every section.
std::vector<std::string> QuadGates() {
  std::vector<std::string> gates;
  for (int g = 1; g <= 4; ++g) gates.push_back(GateText("G$" + std::to_string(g), "OP", SameNumbers(14)));
  return gates;
}

// Through the SO14 alias pad 14 becomes pin 1 and pad 7 becomes pin 8, which is where VCC=1 and
// GND=8 in the expected texts come from.
std::string PowerGate() { return GateText("P", "PWR", {{"VCC", "14"}, {"GND", "7"}}, true); }

// The import keeps its messages and package map in the KettrinContext singleton, which outlives a
// single test, so SetUp clears them. Tests then judge an import by two things: the message list
// and the rows left in the database.
class EagleDeviceImportTest : public partdeftest::PartDbTest {
 protected:
  void SetUp() override {
    PartDbTest::SetUp();
    KettrinContext& app = KettrinContext::Get();
    app.showNotes = false;
    app.eaglePackageMap.clear();
    // The flag is reset together with the map; an empty map still marked as built could pass for a
    // finished one.
    app.eaglePackageMapBuilt = false;
    app.g_errorLog.clear();
    defaults.description = "Imported from Eagle";
    // Category 7 and manufacturer -1 come back as the last two columns of Part(), so the expected
    // rows depend on them.
    defaults.categoryID = 7;
    defaults.manufacturerID = -1;
  }
  // Wraps the blocks in a library and returns the processed flag alone. True means that the text
  // was gone through, not that its devices were accepted: refused devices return true as well, and
  // the refusal is found in Messages().
  bool Import(const std::string& body, bool replaceExisting = false, bool requestGroup = false) {
    const std::string text = "(library (prop name \"C:/eagle/lbr/lin.lbr\")\r\n" + body + ")\r\n";
    return kettrin::ImportEagleLibraryText(text, defaults, replaceExisting, requestGroup).processed;
  }
  std::vector<std::string>& Messages() { return KettrinContext::Get().g_errorLog; }
  // Rowid order makes the expected text check the order of storing too. In SQL, joining with a
  // null gives null, so a line such as "A.VCC=" shows that the pad is stored as empty text and not
  // as null.
  std::string PinsOf(const std::string& device) {
    return Sql("SELECT pp.name || '=' || pp.packagePins FROM partPins pp JOIN Parts p ON pp.partID = p.id "
               "WHERE p.[Device Name] = '" + device + "' ORDER BY pp.rowid;");
  }
  std::string Part(const std::string& device) {
    return Sql("SELECT [Device Name], PartsPerPkg, Package, Description, [Sch Name], CategoryID, ManufacturerID "
               "FROM Parts WHERE [Device Name] = '" + device + "';");
  }
  kettrin::EagleImportDefaults defaults;
};

TEST_F(EagleDeviceImportTest, FourGatesOfOneSymbolMakeOnePartOfFourSectionsOnTheAliasPins) {
  ASSERT_TRUE(Import(QuadBase() + DeviceText("QUAD", "SO14", QuadGates())));
  EXPECT_TRUE(Messages().empty()) << Messages().front();
  EXPECT_EQ(Part("QUAD"), "QUAD,4,SO14,Imported from Eagle:G$1,U,7,-1\n");
  // Four letters by 14 pins make 56 lines, from A.1=14 to D.14=1.
  std::string expected;
  for (const char* letter : {"A", "B", "C", "D"})
    for (int pin = 1; pin <= 14; ++pin)
      expected += std::string(letter) + "." + std::to_string(pin) + "=" + std::to_string(15 - pin) + "\n";
  EXPECT_EQ(PinsOf("QUAD"), expected);
  EXPECT_EQ(Sql("SELECT s.[symbol name] FROM Parts p JOIN Symbols s ON p.SymbolID = s.id WHERE "
                "p.[Device Name] = 'QUAD';"),
            "OP\n");
  EXPECT_EQ(Sql("SELECT count(*) FROM DevicePartMap;"), "0\n");
}

TEST_F(EagleDeviceImportTest, ARequestGateOfAnotherSymbolTakesTheNextLetterAndMakesASubPart) {
  std::vector<std::string> gates = QuadGates();
  gates.insert(gates.begin() + 1, PowerGate());  // handled after the others wherever it stands
  ASSERT_TRUE(Import(QuadBase() + DeviceText("QUAD", "SO14", gates)));
  EXPECT_TRUE(Messages().empty()) << Messages().front();
  // The power gate adds section E, yet PartsPerPkg stays 4: it counts the sections of the first
  // gate's symbol.
  EXPECT_EQ(Part("QUAD"), "QUAD,4,SO14,Imported from Eagle:G$1,U,7,-1\n");
  const std::string pins = PinsOf("QUAD");
  // The two lines are 8 characters each with their newlines, so the last 16 characters are exactly
  // section E.
  EXPECT_EQ(pins.substr(pins.size() - 16), "E.VCC=1\nE.GND=8\n");
  // The sub-part is named from device and symbol and has neither package nor prefix. Its pins have
  // no pads, because those are held by section E of the device.
  EXPECT_EQ(Part("QUAD_PWR"), "QUAD_PWR,1,,Imported from Eagle:P,,7,-1\n");
  EXPECT_EQ(PinsOf("QUAD_PWR"), "A.VCC=\nA.GND=\n");
  // Group Start counts from zero: sections A to D are 0 to 3, so the power section starts at 4.
  EXPECT_EQ(Sql("SELECT d.[Group Start], d.nGroups, s.[Device Name] FROM DevicePartMap d JOIN Parts p ON "
                "d.[Device ID] = p.id JOIN Parts s ON d.[Part ID] = s.id WHERE p.[Device Name] = 'QUAD';"),
            "4,1,QUAD_PWR\n");
}

TEST_F(EagleDeviceImportTest, AStoredPartOfThePowerSymbolWithTheSamePinsIsTakenAsTheSubPart) {
  ASSERT_TRUE(Import(QuadBase() + DeviceText("PWR", "SO14", {GateText("G", "PWR", {{"VCC", "14"}, {"GND", "7"}})})));
  // The id keeps the newline of the tool's output; it is compared below with output of the same
  // form.
  const std::string pwr = Sql("SELECT id FROM Parts WHERE [Device Name] = 'PWR';");
  ASSERT_FALSE(pwr.empty());
  std::vector<std::string> gates = QuadGates();
  gates.push_back(PowerGate());
  // Each library text names its own symbols: they are found stored and reused.
  ASSERT_TRUE(Import(QuadBase() + DeviceText("QUAD", "SO14", gates)));
  EXPECT_TRUE(Messages().empty()) << Messages().front();
  EXPECT_EQ(Sql("SELECT count(*) FROM Parts WHERE [Device Name] = 'QUAD_PWR';"), "0\n");
  EXPECT_EQ(Sql("SELECT d.[Part ID] FROM DevicePartMap d JOIN Parts p ON d.[Device ID] = p.id WHERE "
                "p.[Device Name] = 'QUAD';"),
            pwr);
}

TEST_F(EagleDeviceImportTest, LettersAndSubPartsOfTheOddDevices) {
  ASSERT_TRUE(Import(QuadBase() +
                     // Its only gate a request gate: the first gate all the same, letter A.
                     DeviceText("SUPPLY", "SO14", {GateText("P", "PWR", {{"VCC", "14"}, {"GND", "7"}}, true)}) +
                     // Two gates of another symbol: one sub-part of two sections, pins of the first.
                     DeviceText("MIX", "SO14",
                                {GateText("G$1", "OP", {{"1", "1"}}), GateText("X", "PWR", {{"VCC", "14"}}),
                                 GateText("Y", "PWR", {{"GND", "7"}})}) +
                     DeviceText("'NE555'", "SO14", {GateText("G$1", "OP", {{"3", "3"}})})));
  EXPECT_TRUE(Messages().empty()) << Messages().front();
  EXPECT_EQ(PinsOf("SUPPLY"), "A.VCC=1\nA.GND=8\n");
  EXPECT_EQ(Part("SUPPLY"), "SUPPLY,1,SO14,Imported from Eagle:P,U,7,-1\n");
  // The letters run on across symbols: G$1 is A, X is B and Y is C, with pads 1, 14 and 7 turned
  // into pins 14, 1 and 8.
  EXPECT_EQ(PinsOf("MIX"), "A.1=14\nB.VCC=1\nC.GND=8\n");
  EXPECT_EQ(Part("MIX_PWR"), "MIX_PWR,2,,Imported from Eagle:X,,7,-1\n");
  EXPECT_EQ(PinsOf("MIX_PWR"), "A.VCC=\n");
  EXPECT_EQ(PinsOf("NE555"), "A.3=12\n");
}

TEST_F(EagleDeviceImportTest, EveryProblemIsALineOfTheMessageList) {
  ASSERT_TRUE(Import(QuadBase()));
  Exec("INSERT INTO [Eagle Pin Map] ([eagle part name], [qv part name], partner_name) VALUES ('E9', 'NULL', '');"
       "INSERT INTO [Eagle Pin Map] ([eagle part name], [qv part name], partner_name) VALUES ('E1', 'P1', '');"
       "INSERT INTO Parts ([Device Name], Description, modelID, SymbolID) VALUES ('NE555', 'typed in', -1, -1);"
       "INSERT INTO Parts ([Device Name], Description, modelID, SymbolID) VALUES "
       "('LM741', 'Imported from Eagle', 3, -1);");
  const std::string op = GateText("G$1", "OP", {{"1", "1"}});
  // One device text, the replace setting it is imported with, and the complete list of messages
  // expected, in order.
  struct Case {
    std::string body;
    bool replaceExisting;
    std::vector<std::string> messages;
  };
  const std::vector<Case> cases{
      {DeviceText("E9", "SO14", {op}), false, {"part E9 already found in database."}},
      {DeviceText("X1", "SO99", {op}), false,
       {"Package not found: \tSO99\tlin.lbr\t", "Can't build part X1.  It's package SO99 or symbol OP is missing."}},
      {DeviceText("X2", "SO14", {GateText("G$1", "FOO", {{"1", "1"}})}), false,
       {"Symbol FOO not found", "Can't build part X2.  It's package SO14 or symbol FOO is missing."}},
      {DeviceText("NE555", "SO14", {op}), false, {"part NE555 already found in database."}},
      {DeviceText("NE555", "SO14", {op}), true, {"part NE555 is not an eagle part"}},
      {DeviceText("LM741", "SO14", {op}), true, {"part LM741 has a simulation model"}},
      {DeviceText("E1", "SO14", {op}), true, {"part E1 is mapped from an eagle part to a qv part."}},
  };
  for (const Case& c : cases) {
    // The list grows from import to import, so it is emptied before each case. The database is not
    // reset: rows left by one case are there for the next.
    Messages().clear();
    ASSERT_TRUE(Import(QuadBase() + c.body, c.replaceExisting, c.replaceExisting));
    EXPECT_EQ(Messages(), c.messages) << c.body;
  }
  // The rows typed in beforehand are unchanged, and E9 and E1 got none. X1 and X2 do leave a row
  // in spite of their messages, described by the gate name without the default text.
  EXPECT_EQ(Sql("SELECT [Device Name], Description, modelID FROM Parts ORDER BY id;"),
            "NE555,typed in,-1\nLM741,Imported from Eagle,3\nX1,:G$1,-1\nX2,:G$1,-1\n");
}

TEST_F(EagleDeviceImportTest, ADifferentStoredSubPartIsReportedAndTheDeviceStillStored) {
  // This takes the name QUAD_PWR, which the sub-part of QUAD would get, for a part of symbol OP,
  // so it cannot serve as the power sub-part.
  ASSERT_TRUE(Import(QuadBase() + DeviceText("QUAD_PWR", "SO14", {GateText("G", "OP", {{"1", "1"}})})));
  std::vector<std::string> gates = QuadGates();
  gates.push_back(PowerGate());
  ASSERT_TRUE(Import(QuadBase() + DeviceText("QUAD", "SO14", gates)));
  EXPECT_EQ(Messages(), std::vector<std::string>{"SubPart QUAD_PWR already found.  Check for problems with part QUAD."});
  EXPECT_EQ(PinsOf("QUAD_PWR"), "A.1=14\n");
  EXPECT_EQ(Part("QUAD"), "QUAD,4,SO14,Imported from Eagle:G$1,U,7,-1\n");
}

TEST_F(EagleDeviceImportTest, ReplacingUpdatesAnEarlierImportInPlaceAndStoresNoPackage) {
  ASSERT_TRUE(Import(QuadBase() + DeviceText("DUAL", "SO14", {GateText("G$1", "OP", {{"1", "1"}})})));
  const std::string id = Sql("SELECT id FROM Parts WHERE [Device Name] = 'DUAL';");
  // Whole rows are kept as text, so a changed column shows up as well as an added row.
  const std::string packages = Sql("SELECT * FROM PackageNew ORDER BY id;");
  const std::string aliases = Sql("SELECT * FROM PackageAlias ORDER BY id;");
  // SO14 comes again with its pads in rising order. Had that been stored, pad 1 would map to pin
  // 1; the expected A.1=14 shows the earlier alias still in use. NEW8 would be a new row.
  ASSERT_TRUE(Import(QuadBase() + DeviceText("DUAL", "SO14", {GateText("G$1", "OP", {{"1", "1"}, {"2", "2"}}),
                                                 GateText("G$2", "OP", {{"1", "5"}})}) +
                         PackageText("SO14", Numbers(1, 14)) + PackageText("NEW8", Numbers(1, 8)),
                     true, true));
  EXPECT_TRUE(Messages().empty()) << Messages().front();
  // The same id means that whatever refers to the part by id still finds it after the replacement.
  EXPECT_EQ(Sql("SELECT id FROM Parts WHERE [Device Name] = 'DUAL';"), id);
  EXPECT_EQ(Sql("SELECT count(*) FROM Parts;"), "1\n");
  EXPECT_EQ(PinsOf("DUAL"), "A.1=14\nA.2=13\nB.1=10\n");
  EXPECT_EQ(Part("DUAL"), "DUAL,2,SO14,Imported from Eagle:G$1,U,7,-1\n");
  EXPECT_EQ(Sql("SELECT * FROM PackageNew ORDER BY id;"), packages);
  EXPECT_EQ(Sql("SELECT * FROM PackageAlias ORDER BY id;"), aliases);
}

}  // namespace eagle_device_test
