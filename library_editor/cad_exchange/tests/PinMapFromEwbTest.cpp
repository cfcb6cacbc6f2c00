// The EWB pin map built from [EWBpartMatch] pairs on a copy of the build's starter database,
// with the parts, models, pins and EWB components the cases need; rows read back with the
// sqlite3 tool.
#include "kettrin/PinMapFromEwb.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "PartDefinitionFixture.h"
#include "kettrin/KettrinContext.h"
#include "platform/TestSupport.h"

namespace {

namespace fs = std::filesystem;
using kettrin::KettrinContext;

// AddPart splices these ids unquoted into its SQL, so they must stay bare numbers and equal the
// SimModels rows that SetUp inserts.
constexpr const char* kAnalogModel = "9001";   // a subcircuit
constexpr const char* kDigitalModel = "9002";  // a plain digital model

// Fixture giving each test a fresh copy of the starter database that already holds part QV00 and
// component 74LS00. A test adds further records with AddPart and AddEwb, links them with Match,
// runs BuildEwbPinMap, then checks the stored map through Rows and the messages through Shown.
class EwbPinMapTest : public partdeftest::PartDbTest {
 protected:
  void SetUp() override {
    PartDbTest::SetUp();
    const std::string copy = dir + "/Parts_starter.mdb";
    fs::copy_file(ZX_STARTER_DATABASE, copy, fs::copy_options::overwrite_existing);
    KettrinContext& app = KettrinContext::Get();
    // The shared context lets go of its database before pdb switches to the copy, and gets the
    // pointer anew afterwards, so it keeps none from before the switch.
    app.Sets().AttachDatabase(nullptr);
    app.SetCurrentDatabase(nullptr);
    ASSERT_TRUE(pdb->SetDatabase(copy));
    app.SetCurrentDatabase(pdb->GetDatabase());
    app.Sets().AttachDatabase(pdb->GetDatabase());
    path = copy;
    app.showNotes = false;
    app.g_stopFlag = false;
    // The working directory belongs to the whole process, so it is kept here for TearDown to
    // restore.
    previousFolder = fs::current_path();
    fs::current_path(dir);
    Exec("INSERT INTO SimModels (id, Name, [Internal Type]) VALUES (9001, 'QVANALOG', 35), (9002, 'QVDIGITAL', 54);");
    // The 74LS00 case: two gates of an analog model with the pins A and Y.
    AddPart(9100, "QV00", kAnalogModel, {{9201, "1;A"}, {9202, "2;Y"}});
    // The four lists correspond by position: 2A is the third logical pin, so it takes the third
    // pad 4, group GRPB and type IN. NC and VCC, fifth and sixth, have no entry in the other
    // lists.
    AddEwb("74LS00", "DIP14", "1A\n1Y\n2A\n2Y\nNC\nVCC", "1\n3\n4\n6", "GRPA\nGRPA\nGRPB\nGRPB", "IN\nOUT\nIN\nOUT");
    platform::testing::Messages().Clear();
  }
  void TearDown() override {
    KettrinContext::Get().g_stopFlag = false;
    fs::current_path(previousFolder);
    PartDbTest::TearDown();
  }

  struct Pin {
    int id;
    std::string name;
  };
  // Doubles each quote, so X'Y becomes 'X''Y'. Line breaks pass through unchanged, which the pin
  // lists need.
  static std::string Quoted(const std::string& text) {
    std::string out = "'";
    for (char c : text) out += c == '\'' ? std::string("''") : std::string(1, c);
    return out + "'";
  }
  // The part and its [partPins] rows, each pointing at a Pins row of that name; a pin with an
  // empty name points at a Pins row that is not there.
  void AddPart(int id, const std::string& name, const std::string& model, const std::vector<Pin>& pins,
               const char* pinTable = "Pins") {
    Exec("INSERT INTO Parts (id, [Device Name], modelID, SymbolID) VALUES (" + std::to_string(id) + ", " +
         Quoted(name) + ", " + model + ", -1);");
    for (const Pin& pin : pins) {
      if (!pin.name.empty()) {
        // Compared as std::string because comparing the char pointers would test addresses, not
        // text. The other branch files the pin under QVDIGITAL whatever the model, so it suits
        // only parts given kDigitalModel.
        if (std::string(pinTable) == "Pins")
          Exec("INSERT INTO Pins (id, name, parentID) VALUES (" + std::to_string(pin.id) + ", " + Quoted(pin.name) +
               ", " + model + ");");
        else
          Exec("INSERT INTO DigitalModelPins (ID, modelName, PinName) VALUES (" + std::to_string(pin.id) +
               ", 'QVDIGITAL', " + Quoted(pin.name) + ");");
      }
      Exec("INSERT INTO partPins (partID, modelPinID) VALUES (" + std::to_string(id) + ", " +
           std::to_string(pin.id) + ");");
    }
  }
  void AddEwb(const std::string& name, const std::string& package, const std::string& logical,
              const std::string& physical, const std::string& groups, const std::string& types) {
    Exec("INSERT INTO EWB_parts (Component_Name, Package_Type, Logical_Pinout, Physical_Pinout, Pin_Group, Pin_Type)"
         " VALUES (" + Quoted(name) + ", " + Quoted(package) + ", " + Quoted(logical) + ", " + Quoted(physical) +
         ", " + Quoted(groups) + ", " + Quoted(types) + ");");
  }
  // The pair holds names, not ids, so a test can link a part or component that does not exist.
  void Match(const std::string& qvPart, const std::string& ewbPart) {
    Exec("INSERT INTO EWBpartMatch ([QV part], [EWB part]) VALUES (" + Quoted(qvPart) + ", " + Quoted(ewbPart) +
         ");");
  }
  // [EWB model Pin], [EWB package Pin], [Is Matched], [Group], [PinType], [QV model Pin].
  std::string Rows(const std::string& qvPart) {
    return Sql("SELECT [EWB model Pin], [EWB package Pin], [Is Matched], [Group], [PinType], [QV model Pin] FROM "
               "EWB_PackagePinMap WHERE [QV part] = " + Quoted(qvPart) + " ORDER BY ID;");
  }
  std::vector<std::string> Shown() { return platform::testing::Messages().Texts(); }

  fs::path previousFolder;
};

const char* const k74LS00Rows =
    "1A,1,1,A,IN,A\n"
    "1Y,3,1,A,OUT,Y\n"
    "2A,4,1,B,IN,A\n"
    "2Y,6,1,B,OUT,Y\n"
    "VCC,???,0,???,???,???\n";

TEST_F(EwbPinMapTest, GatesOfTwoGroupsShareTheModelPinsAndAnUnmatchedNcAddsNoRow) {
  Match("QV00", "74LS00");
  kettrin::BuildEwbPinMap();
  EXPECT_EQ(Rows("QV00"), k74LS00Rows);
  EXPECT_EQ(Sql("SELECT DISTINCT [QV part], [EWB part], [EWB package], [GroupNum] FROM EWB_PackagePinMap;"),
            "QV00,74LS00,DIP14,0\n");
  EXPECT_TRUE(Shown().empty());

  // Holds the row count, not ids; an equal count after the second run shows that no rows piled up.
  const std::string ids = Sql("SELECT count(*) FROM EWB_PackagePinMap;");
  kettrin::BuildEwbPinMap();
  EXPECT_EQ(Rows("QV00"), k74LS00Rows) << "a second run replaces the pair's rows";
  EXPECT_EQ(Sql("SELECT count(*) FROM EWB_PackagePinMap;"), ids);
  EXPECT_FALSE(KettrinContext::Get().Sets().GetEWBPinMapSet()->IsOpen());
  EXPECT_FALSE(KettrinContext::Get().Sets().GetPartMatchSet()->IsOpen());
}

TEST_F(EwbPinMapTest, AStopFlagLeftSetByAnEarlierCommandDoesNotStopIt) {
  Match("QV00", "74LS00");
  KettrinContext::Get().g_stopFlag = true;
  kettrin::BuildEwbPinMap();
  EXPECT_EQ(Rows("QV00"), k74LS00Rows);
}

TEST_F(EwbPinMapTest, ModelPinNamesAreTheTextAfterTheSemicolonAndDigitalModelsReadTheirOwnPins) {
  AddPart(9110, "QVRST", kAnalogModel, {{9211, " RESET ; RST "}, {9212, "Q"}});
  AddEwb("EWBRST", "DIP8", "RST\nQ", "1\n2", "", "");
  // The same IDs in Pins name other pins: a digital model must not read them.
  AddPart(9120, "QVDIG", kDigitalModel, {{9221, "A"}, {9222, "Y"}}, "DigitalModelPins");
  Exec("INSERT INTO Pins (id, name) VALUES (9221, 'WRONG1'), (9222, 'WRONG2');");
  AddEwb("EWBDIG", "DIP8", "A\nY", "1\n2", "", "IN\nOUT");
  AddPart(9130, "QVNC", kAnalogModel, {{9231, "NC"}, {9232, "OUT"}});
  // The lower-case nc must match the model pin NC regardless of case and be stored as the
  // component spells it.
  AddEwb("EWBNC", "TO92", "nc\nOUT", "1\n2", "", "");
  Match("QVRST", "EWBRST");
  Match("QVDIG", "EWBDIG");
  Match("QVNC", "EWBNC");
  kettrin::BuildEwbPinMap();
  EXPECT_EQ(Rows("QVRST"), "RST,1,1,A,???,RST\nQ,2,1,A,???,Q\n");
  EXPECT_EQ(Rows("QVDIG"), "A,1,1,A,IN,A\nY,2,1,A,OUT,Y\n");
  EXPECT_EQ(Rows("QVNC"), "nc,1,1,A,???,NC\nOUT,2,1,A,???,OUT\n") << "a matched nc keeps its row";
  EXPECT_TRUE(Shown().empty());
}

// The two pairs give one message between them, for the absent part; the absent component is passed
// over silently.
TEST_F(EwbPinMapTest, PairsWithoutComponentOrPartAddNothing) {
  Match("QV00", "NO SUCH EWB");
  Match("NO SUCH QV", "74LS00");
  kettrin::BuildEwbPinMap();
  EXPECT_EQ(Sql("SELECT count(*) FROM EWB_PackagePinMap;"), "0\n");
  EXPECT_EQ(Shown(), std::vector<std::string>{kettrin::kEwbQvPartNotFound});
}

TEST_F(EwbPinMapTest, AMissingModelPinIsToldAndLeavesNoGapInTheModelPins) {
  // Were the missing pin kept as an empty name, it would match A by prefix.
  AddPart(9140, "QVGAP", kAnalogModel, {{9241, ""}, {9242, "B"}});
  AddEwb("EWBGAP", "SOT23", "A", "1", "", "");
  Match("QVGAP", "EWBGAP");
  kettrin::BuildEwbPinMap();
  // With the missing pin dropped, B is the first model pin, and the unmatched A shows it beside a
  // 0 in [Is Matched].
  EXPECT_EQ(Rows("QVGAP"), "A,1,0,A,???,B\n");
  EXPECT_EQ(Shown(), std::vector<std::string>{kettrin::kEwbModelPinNotFound});
}

TEST_F(EwbPinMapTest, APairThatFailsToStoreIsRolledBackAndTheOthersAreStored) {
  AddPart(9110, "QVRST", kAnalogModel, {{9211, "RST"}});
  AddEwb("EWBRST", "DIP8", "RST", "1", "", "");
  Match("QV00", "74LS00");
  Match("QVRST", "EWBRST");
  // 2A is the third row of the 74LS00, so 1A and 1Y come before the refusal, and finding no QV00
  // rows shows that they were undone. QVRST has no such pin and passes the trigger.
  const char* const refuse =
      "CREATE TRIGGER refuse BEFORE INSERT ON EWB_PackagePinMap WHEN NEW.[EWB model Pin] = '2A' "
      "BEGIN SELECT RAISE(ABORT, 'refused'); END;";
  Exec(refuse);
  kettrin::BuildEwbPinMap();
  EXPECT_EQ(Rows("QV00"), "");
  EXPECT_EQ(Rows("QVRST"), "RST,1,1,A,???,RST\n");
  EXPECT_EQ(Shown(), std::vector<std::string>{std::string(kettrin::kEwbPinMapNotStored) + "QV00"});

  // A failed run keeps the map an earlier run stored.
  Exec("DROP TRIGGER refuse;");
  kettrin::BuildEwbPinMap();
  // Selects all columns, ID included, so the later comparison shows that the earlier rows
  // themselves survived, not equal rows stored again under new ids.
  const std::string stored = Sql("SELECT * FROM EWB_PackagePinMap WHERE [QV part] = 'QV00' ORDER BY ID;");
  Exec(refuse);
  platform::testing::Messages().Clear();
  kettrin::BuildEwbPinMap();
  EXPECT_EQ(Sql("SELECT * FROM EWB_PackagePinMap WHERE [QV part] = 'QV00' ORDER BY ID;"), stored);
  EXPECT_EQ(Rows("QV00"), k74LS00Rows);
  EXPECT_EQ(Shown().size(), 1u);
}

}  // namespace
