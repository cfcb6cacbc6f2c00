// Digital models in a copy of the starter database through the control as a host starts it:
// a gate model stored and brought back by the module's behaviour restore, and a new model of a
// class made by the module from the class's default record.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "ModuleRestoreFixture.h"
#include "platform/TestSupport.h"
#include "skemora/CDigitalModel.h"
#include "skemora/Cskemora_testApp.h"
#include "skemora/PartsLookups.h"
#include "skemora/TDynDevModel.h"
#include "skemora/TModelPin.h"
#include "skemora/GateModels.h"

namespace skemora {
namespace {

namespace fs = std::filesystem;
using platform::testing::Messages;
using Names = std::vector<std::string>;

Names PinNames(const CBehavior& b) {
  Names names;
  for (CElementInList* e : b.pins.Slots())
    names.push_back(e ? static_cast<CBehPin*>(e)->name : "<hole>");
  return names;
}

class StarterDigitalModels : public ModuleRestoreTest {
 protected:
  void SetUp() override {
    ModuleRestoreTest::SetUp();
    fs::copy_file(ZX_STARTER_DATABASE, path, fs::copy_options::overwrite_existing);
    StartModule();
  }
};

TEST_F(StarterDigitalModels, AStoredGateComesBackThroughTheModulesRestore) {
  std::unique_ptr<CDigitalModel> gate(App().CreateDigitalModel(58));
  ASSERT_NE(gate, nullptr);
  gate->title = "O'Hara 74LS00";
  gate->SetCapIn("5p");
  std::int64_t gates = -1;
  CategoryNameToID("Gates", gates);
  ASSERT_GE(gates, 0);
  gate->categoryID = static_cast<std::int32_t>(gates);
  ASSERT_EQ(gate->StoreDigitalDB(2), 1);
  EXPECT_EQ(Sql("SELECT [Internal Type], [digital Class] FROM SimModels WHERE Name = "
                "'O''Hara 74LS00';"),
            "54,58\n");

  std::unique_ptr<CBehavior> back(App().RestoreBehaviorDB(gate->dbID, true));
  ASSERT_NE(back, nullptr);
  auto* nand = dynamic_cast<TAnd*>(back.get());
  ASSERT_NE(nand, nullptr) << typeid(*back).name();
  EXPECT_EQ(nand->classID, 58);
  EXPECT_EQ(nand->title, "O'Hara 74LS00");
  EXPECT_EQ(PinNames(*nand), (Names{"A", "B", "Y"}));
  EXPECT_EQ(nand->CapIn.GetText(), "5p");
  EXPECT_EQ(nand->categoryID, gates);
  EXPECT_EQ(nand->category, App().CategoryIDToPath(gates));
  EXPECT_NE(nand->category.find("Gates"), std::string::npos);
  EXPECT_TRUE(Messages().messages.empty()) << Messages().Texts().front();
}

TEST_F(StarterDigitalModels, ANewModelOfAClassTakesItsDefaultRecord) {
  // The starter's own D flip-flop is the class's first record: taken away, the class has none.
  Sql("DELETE FROM SimModels WHERE [digital Class] = 24;");
  // Without a default record the factory's table pins stay.
  std::unique_ptr<CDigitalModel> plain(App().CreateDigitalModel(24));
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(PinNames(*plain), (Names{"S", "Ck", "D", "R", "Q", "Q'"}));

  Sql("INSERT INTO SimModels (Name, [Internal Type], [digital Class]) VALUES "
      "('7474 defaults', 54, 24), ('74169 defaults', 54, 2);"
      "INSERT INTO [Model Properties] (ModelName, Name, Value) VALUES "
      "('7474 defaults', 'SetupTime', '20n'), ('74169 defaults', 'SetupTime', '99n');"
      "INSERT INTO DigitalModelPins (modelName, PinName, number, Direction) VALUES "
      "('7474 defaults', 'Ck', 0, 0), ('7474 defaults', 'D', 1, 0), "
      "('7474 defaults', 'Q', 2, 1), ('7474 defaults', 'QN', 3, 1);");
  std::unique_ptr<CDigitalModel> made(App().CreateDigitalModel(24));
  auto* dff = dynamic_cast<TDynDevModel*>(made.get());
  ASSERT_NE(dff, nullptr);
  EXPECT_EQ(dff->GetModelClassName(), "TDFF");
  EXPECT_EQ(PinNames(*dff), (Names{"Ck", "D", "Q", "QN"}));
  EXPECT_EQ(dff->GetLogicPin(3)->direction, 1);
  EXPECT_EQ(dff->setupTime.GetText(), "20n");
  EXPECT_TRUE(Messages().messages.empty()) << Messages().Texts().front();
}

}  // namespace
}  // namespace skemora
