// A behaviour's process model restored by name from a real parts database file.
#include <gtest/gtest.h>

#include <string>

#include "PartsDbFixture.h"
#include "platform/TestSupport.h"
#include "skemora/CBehavior.h"
#include "skemora/CCktDoc.h"
#include "skemora/CPrimitiveModel.h"

namespace skemora {
namespace {

class ProcessModelByNameTest : public partsdbtest::ConnectedPartsDbTest {
 protected:
  void SetUp() override {
    ConnectedPartsDbTest::SetUp();
    Sql("INSERT INTO [Spice model defn] (id, name, modelID, identifiers, level) VALUES (40, "
        "'D', 2, 'D', 1);");
    Sql("INSERT INTO SpiceModel (id, modelName, deviceClassID, modelClassID) VALUES (30, 'DX', "
        "6, 2);");
  }
};

TEST_F(ProcessModelByNameTest, AStoredNameReplacesTheModelWithAFreshOneInTheBehavioursDocument) {
  CCktDoc doc;
  CBehavior behavior;
  behavior.SetDocument(&doc);
  auto* old = new CPrimitiveModel();
  old->SetTitle("old");
  old->Retain();  // the test's own hold, so the model can be looked at after it is let go
  behavior.SetProcessModel(old);
  ASSERT_EQ(old->GetRefCount(), 2);

  CPrimitiveModel* model = behavior.RestoreModelByName("dx");
  ASSERT_NE(model, nullptr);
  EXPECT_NE(model, old);
  EXPECT_EQ(behavior.GetProcessModel(), model);
  EXPECT_EQ(model->GetTitle(), "DX");
  EXPECT_EQ(model->GetDocument(), &doc);
  EXPECT_EQ(model->GetRefCount(), 1);
  EXPECT_EQ(old->GetRefCount(), 1);
  old->Release();
}

TEST_F(ProcessModelByNameTest, ANameNotStoredLeavesNoModel) {
  CCktDoc doc;
  CBehavior behavior;
  behavior.SetDocument(&doc);
  behavior.SetProcessModel(new CPrimitiveModel());
  EXPECT_EQ(behavior.RestoreModelByName("nothing"), nullptr);
  EXPECT_EQ(behavior.GetProcessModel(), nullptr);
}

}  // namespace
}  // namespace skemora
