// Every digital model of a copy of the starter parts database restored by the library editor's
// factory and stored over its own row in the merge's replacing mode: its property and pin rows
// read back with the sqlite3 tool must be those it had.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "StarterDatabaseCopy.h"
#include "kettrin/BehaviorFactory.h"
#include "kettrin/KettrinContext.h"
#include "platform/TestSupport.h"
#include "skemora/BehaviorStoreSupport.h"
#include "skemora/CDigitalModel.h"
#include "skemora/DigitalDeviceKinds.h"
#include "skemora/TDynDevModel.h"

namespace kettrin {
namespace {

class DigitalRoundTripTest : public testing::StarterDatabaseCopy {
 protected:
  void SetUp() override {
    StarterDatabaseCopy::SetUp();
    skemora::RegisterDigitalKinds(KettrinContext::Get().digitalKinds);
  }

  // The rows of a model the schematic control reads, in an order of their own.
  std::string RowsOf(const std::string& name) {
    const std::string quoted = "'" + name + "'";
    return "properties:\n" +
           Sql("SELECT Name, Value FROM [Model Properties] WHERE ModelName = " + quoted +
               " ORDER BY Name, Value;") +
           "pins:\n" +
           Sql("SELECT PinName, number, Direction, IsInverted, IsTriState, IsOpenCollector, "
               "IsDynamic, tplhmin, tplhtyp, tplhmax, tphlmin, tphltyp, tphlmax "
               "FROM DigitalModelPins WHERE modelName = " + quoted + " ORDER BY number, PinName;");
  }
};

TEST_F(DigitalRoundTripTest, EveryStarterDigitalModelStoredOverItselfKeepsItsRows) {
  std::vector<std::pair<std::int64_t, std::string>> models;
  {
    std::istringstream rows(Sql("SELECT id, Name FROM SimModels WHERE [Internal Type] = 54 "
                                "ORDER BY id;"));
    for (std::string line; std::getline(rows, line);) {
      const auto comma = line.find(',');
      models.emplace_back(std::stoll(line.substr(0, comma)), line.substr(comma + 1));
    }
  }
  ASSERT_FALSE(models.empty());

  std::vector<std::string> before;
  for (const auto& [id, name] : models) before.push_back(RowsOf(name));

  std::string differing;
  for (std::size_t k = 0; k < models.size(); ++k) {
    const auto& [id, name] = models[k];
    skemora::CBehavior* restored = CreateBehaviorByID(id);
    auto* model = dynamic_cast<skemora::CDigitalModel*>(restored);
    if (!model) {
      differing += name + ": not restored as a digital model\n";
      delete restored;
      continue;
    }
    std::unique_ptr<skemora::CDigitalModel> held(model);
    if (!model->StoreDB(skemora::behaviorstore::kEditImportOverwrite)) {
      differing += name + ": not stored\n";
      continue;
    }
    const std::string after = RowsOf(name);
    if (after != before[k])
      differing += name + " (class " + std::to_string(model->classID) + ")\nbefore:\n" +
                   before[k] + "after:\n" + after;
  }
  EXPECT_EQ(differing, "");
}

// Values typed over a stored row still get their rows, on a model that had none and beside
// the rows a model had; a new model's store writes every value of its class.
TEST_F(DigitalRoundTripTest, AChangedValueStoredOverItsRowGetsItsRowAndANewModelAllOfThem) {
  const auto restore = [&](const std::string& name) {
    const std::string id = Sql("SELECT id FROM SimModels WHERE Name = '" + name + "';");
    return std::unique_ptr<skemora::CDigitalModel>(
        dynamic_cast<skemora::CDigitalModel*>(CreateBehaviorByID(std::stoll(id))));
  };
  const auto properties = [&](const std::string& name) {
    return Sql("SELECT Name, Value FROM [Model Properties] WHERE ModelName = '" + name +
               "' ORDER BY Name;");
  };

  std::unique_ptr<skemora::CDigitalModel> combiner = restore("Combiner 2-to-1");
  ASSERT_NE(combiner, nullptr);
  combiner->SetCapIn("5p");
  ASSERT_TRUE(combiner->StoreDB(1));
  EXPECT_EQ(properties("Combiner 2-to-1"), "CapIn,5p\n");

  std::unique_ptr<skemora::CDigitalModel> ram = restore("RAM4K");
  auto* clocked = dynamic_cast<skemora::TDynDevModel*>(ram.get());
  ASSERT_NE(clocked, nullptr);
  clocked->SetSetupTime("10n");
  ASSERT_TRUE(ram->StoreDB(skemora::behaviorstore::kEditImportOverwrite));
  EXPECT_EQ(properties("RAM4K"),
            "CapIn,\nCPD,\nIIH,\nIIL,\nIOH,\nIOL,\nSetupTime,10n\nStaticI,\n");

  ram->title = "RAM4K copy";
  ram->modelname.clear();
  ram->dbID = -1;
  ASSERT_TRUE(ram->StoreDB(2));
  EXPECT_EQ(properties("RAM4K copy"),
            "CapIn,\nCPD,\nHoldTime,0\nIIH,\nIIL,\nIOH,\nIOL,\nMaxFreq,0\nPulseWidthD2,0\n"
            "SetupTime,10n\nStaticI,\n");
}

}  // namespace
}  // namespace kettrin
