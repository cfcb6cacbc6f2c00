// A parameterised subcircuit stored in a parts database file made by the test and restored by
// the module's behaviour restore through its own class.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "PartsDbFixture.h"
#include "platform/TestSupport.h"
#include "skemora/CParamSubBehavior.h"
#include "skemora/CParamSubModelType.h"
#include "skemora/CParmDefn.h"
#include "skemora/Cskemora_testApp.h"

namespace skemora {
namespace {

using platform::testing::Messages;

class ModuleParamSubRestoreTest : public partsdbtest::ConnectedPartsDbTest {};

TEST_F(ModuleParamSubRestoreTest, TheModuleRestoresAStoredParameterisedSubcircuit) {
  auto* definition = new CParamSubModelType;
  definition->name = "rdiv";
  // The subcircuit line names three ports, in, out and gnd, which is where the pin count of 3
  // checked at the end comes from; {rtop} refers to the parameter declared below.
  definition->subText = ".subckt rdiv in out gnd\r\nR1 in out {rtop}\r\n.ends\r\n";
  auto param = std::make_unique<CParmDefn>();
  param->name = "rtop";
  param->defValue = "1k";
  param->type = kTypeReal;
  param->isInput = 1;
  definition->params.push_back(std::move(param));
  CParamSubBehavior stored;
  stored.SetDefinition(definition);
  // Values and pins are built from the definition, so it has to be set first, and rtop needs its
  // value entry before a text is put in it.
  stored.RebuildParamValues();
  stored.RebuildPins();
  stored.title = stored.modelname = "P1_rdiv";
  // 2k differs from the default 1k, so the check after the restore can tell a stored value from
  // one refilled from the definition.
  stored.SetParamText("rtop", "2k");
  ASSERT_TRUE(stored.StoreDB(2));

  // The record is found by the dbID that stored holds after StoreDB.
  std::unique_ptr<CBehavior> restored(App().RestoreBehaviorDB(stored.dbID, true));
  auto* b = dynamic_cast<CParamSubBehavior*>(restored.get());
  ASSERT_NE(b, nullptr);
  EXPECT_TRUE(Messages().messages.empty()) << Messages().Texts().front();
  EXPECT_EQ(b->modelClass, 10);
  EXPECT_EQ(b->title, "P1_rdiv");
  ASSERT_NE(b->GetDefinition(), nullptr);
  EXPECT_EQ(b->GetDefinition()->subText, definition->subText);
  EXPECT_EQ(b->GetParamText("rtop"), "2k");
  EXPECT_FALSE(b->ValuesDiffer(stored));
  EXPECT_EQ(b->GetPinCount(), 3);
}

}  // namespace
}  // namespace skemora
