// The two twin commands over pairs the part store wrote on a copy of the build's starter
// database: "7400" on the starter's two-input XSPICE nand model (pins A, B, Y) and "7400_d" on a
// digital device model with the same pins, both on the nand symbol and one package, and
// further pairs that each fail one way; the logs read from the working folder and the
// [AD Model Map] rows read back with the sqlite3 tool.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "KettrinAppFixture.h"
#include "common/PartSets.h"
#include "kettrin/ModelMaps.h"
#include "kettrin/PackageStore.h"
#include "kettrin/PartDefinition.h"
#include "kettrin/PartStore.h"
#include "skemora/CPackage.h"
#include "skemora/BehaviorsContext.h"
#include "skemora/CDigitalModel.h"
#include "skemora/CMiniPartPin.h"
#include "skemora/CPartTemplate.h"
#include "skemora/DigitalModelFactory.h"
#include "skemora/LogicModels.h"
#include "skemora/TDevModel.h"

namespace kettrin_test {
namespace {

using PairPart = std::unique_ptr<skemora::CPartTemplate>;
using PairChange = std::function<void(skemora::CPartTemplate& analog, skemora::CPartTemplate& digital)>;

// Tests that store whole pairs of parts and then run the commands on the database. The model ids
// are kept as text because most uses splice them into SQL.
class ModelMapPairsTest : public KettrinAppTest {
 protected:
  void SetUp() override {
    // Saved before the first assertion: gtest runs TearDown even when SetUp stops early, and
    // TearDown goes back to this path.
    previous = fs::current_path();
    KettrinAppTest::SetUp();
    Start();
    ASSERT_NE(app->GetDatabase(), nullptr);
    skemora::RegisterLogicModels();
    skemora::BehaviorsContext& behaviors = skemora::Behaviors();
    // The setting is turned off for the store and put back before the result is asserted, so a
    // store that fails does not leave it off.
    const bool editorRules = behaviors.libraryEditorRules;
    behaviors.libraryEditorRules = false;
    std::unique_ptr<skemora::CDigitalModel> nand(skemora::CreateDigitalModel(58));
    ASSERT_NE(dynamic_cast<skemora::TDevModel*>(nand.get()), nullptr);
    nand->title = "7400 digital";
    const bool stored = nand->StoreDB(2);
    behaviors.libraryEditorRules = editorRules;
    ASSERT_TRUE(stored);
    digitalID = std::to_string(nand->dbID);
    {
      std::unique_ptr<skemora::CPackage> package(Package("DIP14"));
      int mode = 2;
      ASSERT_TRUE(kettrin::StoreDB(*package, mode));
    }
    // [AD Model Map] is keyed by model ids, not part ids, so the analog side comes from the
    // starter part's modelID. The copies keep it, so the agreeing nand pair is found under it.
    analogID = Text("SELECT modelID FROM Parts WHERE [Device Name] = 'Nand 2-Input (XSpice)';");
    // The commands' logs land in the working folder, so moving it to root puts them where the
    // tests read them.
    fs::current_path(root);
  }
  void TearDown() override {
    fs::current_path(previous);
    KettrinAppTest::TearDown();
  }
  std::string Text(const std::string& query) {
    // The sqlite3 tool ends its output with a line break. With trailing breaks cut, one value
    // compares directly, several rows stay joined by newlines, and no rows give an empty string.
    std::string out = Sqlite(database, query);
    while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
    return out;
  }
  PairPart Starter(const std::string& name) {
    common::CParts set(app->GetDatabase());
    PairPart part(app->RestorePartByName(set, name, true));
    set.CloseIfOpen();
    return part;
  }
  // The starter part renamed, on package "DIP14" with the symbol pins A, B, Y on its pins 1-3.
  PairPart Copy(const std::string& starter, const std::string& name) {
    // Each call restores the starter afresh, so the two halves of a pair are separate objects and
    // a change to one leaves the other alone. With partID at -1 the copy no longer carries the
    // starter's row id into Save.
    PairPart part = Starter(starter);
    if (!part) return part;
    part->deviceName = name;
    part->partID = -1;
    part->SetPackage(Package("DIP14"));
    part->packageName = "DIP14";
    for (int i = 0; i < part->partPins.GetSize(); ++i)
      if (skemora::CPartPin* pin = part->partPins.GetAt(i))
        pin->m_packagePins = pin->m_symbolPinName == "A"   ? "1"
                             : pin->m_symbolPinName == "B" ? "2"
                                                           : "3";
    return part;
  }
  // The pair name / name_d stored through the part store, the twin on the digital model.
  void StorePair(const std::string& name, const PairChange& change = {},
                 const std::string& starter = "Nand 2-Input (XSpice)") {
    PairPart analog = Copy(starter, name);
    PairPart digital = Copy(starter, name + "_d");
    ASSERT_TRUE(analog && digital) << name;
    skemora::CBehavior* model = kettrin::RestoreModelByID(std::stoll(digitalID));
    ASSERT_NE(model, nullptr);
    digital->SetBehavior(model);
    digital->modelID = model->dbID;
    digital->modelName = model->title;
    // Runs after the digital model is attached and before either part is saved, so a change can
    // replace the model or move pins and still reach the database.
    if (change) change(*analog, *digital);
    for (skemora::CPartTemplate* part : {analog.get(), digital.get()}) {
      int mode = kettrin::kPartEditNew;
      ASSERT_TRUE(kettrin::Save(*part, mode)) << part->deviceName;
    }
  }
  static skemora::CPackage* Package(const std::string& name) {
    auto* package = new skemora::CPackage;
    package->m_name = name;
    return package;
  }
  // Returns null when no pin links the symbol pin; callers ask just for A, B and Y, the pins of
  // the nand symbol.
  static skemora::CPartPin* PinOn(skemora::CPartTemplate& part, const std::string& symbolPin) {
    for (int i = 0; i < part.partPins.GetSize(); ++i)
      if (skemora::CPartPin* pin = part.partPins.GetAt(i); pin && pin->m_symbolPinName == symbolPin)
        return pin;
    return nullptr;
  }
  std::string MapRows(const std::string& analog) {
    // In SQL a null operand makes the whole || result null, so ifnull lets a row without pin names
    // still read as ">". The sort keeps the result independent of insertion order.
    return Text("SELECT ifnull([Analog pin name], '') || '>' || ifnull([Digital pin name], '') FROM "
                "[AD Model Map] WHERE "
                "[Analog ID] = " + analog + " AND [Digital ID] = " + digitalID +
                " ORDER BY [Analog pin name];");
  }
  std::string analogID, digitalID;
  fs::path previous;
};

TEST_F(ModelMapPairsTest, TheAgreeingPairGetsItsPinMapOnceAndEachFailingPairItsLines) {
  // The starter may hold map rows of its own, so the later check is relative: 3 rows for the nand
  // pair and 1 for P8 make rowsBefore + 4.
  const std::string rowsBefore = Text("SELECT count(*) FROM [AD Model Map];");
  StorePair("7400");
  StorePair("P1", [](auto& a, auto&) {
    a.SetBehavior(nullptr);
    a.modelID = -1;
    a.modelName.clear();
  });
  // The twin on the analog model itself.
  StorePair("P2", [this](auto&, auto& d) {
    skemora::CBehavior* analog = kettrin::RestoreModelByID(std::stoll(analogID));
    d.SetBehavior(analog);
    d.modelID = analog->dbID;
    d.modelName = analog->title;
  });
  StorePair("P3");
  Sqlite(database, "UPDATE Parts SET SymbolID = (SELECT id FROM Symbols WHERE [symbol name] = "
                   "'AND2') WHERE [Device Name] = 'P3_d';");
  StorePair("P4");
  // LIMIT 1 duplicates one of the twin's three pin rows on package pin 4. Both counts then become
  // 3 against 4, which is why P4 has two lines in the findings.
  Sqlite(database, "INSERT INTO partPins (modelPinID, symbolPinID, packagePins, partID, "
                   "SymbolBitNum, type, [group], name) SELECT modelPinID, symbolPinID, '4', partID, "
                   "SymbolBitNum, type, [group], name FROM partPins WHERE partID = (SELECT id FROM "
                   "Parts WHERE [Device Name] = 'P4_d') LIMIT 1;");
  StorePair("P5", [](auto&, auto& d) {
    d.SetPackage(Package(""));
    d.packageName.clear();
  });
  StorePair("P6", [](auto&, auto& d) {
    std::swap(PinOn(d, "A")->m_packagePins, PinOn(d, "B")->m_packagePins);
  });
  // One moved pin is reported from both sides: 9 is on no analog pin, and 3 is on no digital one.
  StorePair("P7", [](auto&, auto& d) { PinOn(d, "Y")->m_packagePins = "9"; });
  // Part pins on no model pins: one row with both pin names empty.
  StorePair("P8", [](auto& a, auto& d) {
    // A different starter gives P8 its own analog model id, so its row can be read apart from
    // those of the nand pair.
    for (skemora::CPartTemplate* part : {&a, &d})
      for (int i = 0; i < part->partPins.GetSize(); ++i)
        if (skemora::CPartPin* pin = part->partPins.GetAt(i)) pin->m_modelPinName.clear();
  }, "And 2-input (XSpice)");
  const std::string andID =
      Text("SELECT modelID FROM Parts WHERE [Device Name] = 'And 2-input (XSpice)';");
  // Nine pairs make 18 parts. The check also shows that the starter held no part whose name fits
  // these patterns, which would upset the expected logs.
  ASSERT_EQ(Text("SELECT count(*) FROM Parts WHERE [Device Name] GLOB 'P[1-8]' OR [Device Name] "
                 "GLOB 'P[1-8]_d' OR [Device Name] GLOB '7400*';"),
            "18");

  // The twin's part pins name its model's own pins; the model has no Pins rows.
  {
    PairPart twin = Starter("7400_d");
    ASSERT_TRUE(twin);
    std::string named;
    for (int i = 0; i < twin->partPins.GetSize(); ++i)
      if (const skemora::CPartPin* pin = twin->partPins.GetAt(i))
        named += pin->m_symbolPinName + ">" + pin->m_modelPinName + " ";
    EXPECT_EQ(named, "A>A B>B Y>Y ");
    EXPECT_EQ(Text("SELECT count(*) FROM Pins WHERE parentID = " + digitalID + ";"), "0");
  }

  kettrin::GenerateADModelMaps(*app);
  EXPECT_EQ(MapRows(analogID), "A>A\nB>B\nY>Y");
  EXPECT_EQ(MapRows(andID), ">");
  // The pairs come in name order. 7400 and P8 agree and add nothing, so the text covers P1 to P7.
  const std::string findings =
      "no analog part model. P1.\n"
      "'digital' part is actually Analog. P2_d.\n"
      "different symbols.\tP3.\tP3_d\tNAND2\tAND2\n"
      "different # Part Pins.\tP4.\tP4_d\t3\t4\n"
      "different # device Pins.\tP4.\tP4_d\t3\t4\n"
      "Only analog part has package.\tP5.\tP5_d\n"
      // Restored, every part has a package object: the names differ.
      "analog and digital parts have different packages.\tP5.\tP5_d\tDIP14\t\n"
      "Package Pins don't match.\tP6.\tP6_d\tPackage Pin: B;A\tA;A\n"
      "Package Pins don't match.\tP6.\tP6_d\tPackage Pin: A;A\tB;A\n"
      "Missing Analog Package Pin.\tP7.\tP7_d\tPart Pin: Y;A\tPackage Pin: 9\n"
      "Missing Digital Package Pin.\tP7.\tP7_d\tPart Pin: Y;A\tPackage Pin: 3\n";
  EXPECT_EQ(ReadWhole(root / "zxADerrors.txt"), findings);
  // Only the two agreeing pairs wrote rows.
  EXPECT_EQ(Text("SELECT count(*) FROM [AD Model Map];"), std::to_string(std::stoi(rowsBefore) + 4));
  kettrin::GenerateADModelMaps(*app);
  EXPECT_EQ(MapRows(analogID), "A>A\nB>B\nY>Y");

  const std::string maps = Text("SELECT * FROM [AD Model Map] ORDER BY id;");
  const std::string analogRow = Text("SELECT * FROM Parts WHERE [Device Name] = '7400';");
  // Read while the part still exists, as the checks after the removal look for rows by this id. An
  // empty id would turn those queries into invalid SQL.
  const std::string twinID = Text("SELECT id FROM Parts WHERE [Device Name] = '7400_d';");
  ASSERT_FALSE(twinID.empty());
  platform::testing::Messages().Clear();
  kettrin::RemoveRedundantDigitalParts(*app);
  EXPECT_TRUE(platform::testing::Messages().Texts().empty());
  EXPECT_EQ(Text("SELECT count(*) FROM Parts WHERE id = " + twinID + ";") + "|" +
                Text("SELECT count(*) FROM partPins WHERE partID = " + twinID + ";"),
            "0|0");
  // The removal compares the pairs again and writes a log of its own. Deletions stand among the
  // findings in name order: 7400 first, then P1 to P7 unchanged, P8 last.
  EXPECT_EQ(ReadWhole(root / "zxADerrors2.txt"),
            "DELETE DIGITAL .\tanalog: 7400.\tDigital: 7400_d\n" + findings +
                "DELETE DIGITAL .\tanalog: P8.\tDigital: P8_d\n");
  EXPECT_EQ(Text("SELECT * FROM [AD Model Map] ORDER BY id;"), maps);
  EXPECT_EQ(Text("SELECT * FROM Parts WHERE [Device Name] = '7400';"), analogRow);
}

TEST_F(ModelMapPairsTest, ATwinIsFoundWhateverTheCaseOfItsName) {
  StorePair("7400");
  // DigitalTwinName gives lower case, here 7400_d, so a stored 7400_D is found only if the lookup
  // ignores case.
  Sqlite(database, "UPDATE Parts SET [Device Name] = '7400_D' WHERE [Device Name] = '7400_d';");
  kettrin::GenerateADModelMaps(*app);
  EXPECT_EQ(MapRows(analogID), "A>A\nB>B\nY>Y");
  EXPECT_EQ(ReadWhole(root / "zxADerrors.txt"), "");
}

}  // namespace
}  // namespace kettrin_test
