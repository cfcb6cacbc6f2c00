// Primitive behaviours built from parts-database templates, and their comparison with one.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "skemora/BehaviorTemplates.h"
#include "skemora/CCktDoc.h"
#include "skemora/CPrimitiveBehavior.h"
#include "skemora/CPrimitiveModel.h"
#include "skemora/DeviceRecords.h"
#include "skemora/ModelContext.h"
#include "skemora/PrimitiveDevices.h"

namespace skemora {
namespace {

std::unique_ptr<CValue> Value(const std::string& text, int paramIndex) {
  auto v = std::make_unique<CValue>(kTypeReal, paramIndex);
  v->SetText(text);
  return v;
}

// A resistor as the database gives it: two values with an empty slot between them, an active
// and an inactive pin, and a process model.
std::unique_ptr<CPrimitiveBehaviorTemplate> ResistorTemplate() {
  auto t = std::make_unique<CPrimitiveBehaviorTemplate>();
  t->name = "RES_T";
  t->modelname = "RES_M";
  t->modelFilePath = "lib/res.lib";
  t->modelClass = 0;
  t->modelRequired = 0;
  t->modelAvailable = 1;
  t->processModelBuilt = 1;
  t->pins.push_back(std::make_unique<CBehPin>("R+", "1", 1));
  t->pins.push_back(std::make_unique<CBehPin>("R-", "2", 0));
  t->deviceRecord = DeviceRecordOfType(4);
  t->deviceType = 4;
  t->values.push_back(Value("4.7k", 0));
  t->values.push_back(nullptr);
  t->values.push_back(Value("50", 1));
  t->processModel = std::make_unique<CPrimitiveModelTemplate>();
  t->processModel->name = "rmod";
  t->processModel->modelClass = 5;
  t->processModel->values.push_back(Value("1", 0));
  t->processModel->values.push_back(Value("0.01", 1));
  return t;
}

TEST(PrimitiveTemplates, ABehaviourTakesTheTemplatesValuesRecordTypeAndANewModel) {
  CCktDoc current;
  Context().currentDocument = &current;
  const auto t = ResistorTemplate();
  CPrimitiveBehavior b(*t);

  EXPECT_EQ(b.title, "RES_T");
  EXPECT_EQ(b.originalTitle, "RES_T");
  EXPECT_EQ(b.modelname, "RES_M");
  EXPECT_EQ(b.modelFilePath, "lib/res.lib");
  EXPECT_EQ(b.modelAvailable, 1);
  EXPECT_EQ(b.processModelBuilt, 1);
  EXPECT_EQ(b.origin, 3);
  EXPECT_EQ(b.GetDocument(), nullptr);
  EXPECT_EQ(b.sourceTemplate, t.get());
  EXPECT_EQ(b.primitiveTemplate, t.get());
  EXPECT_EQ(b.deviceRecord, DeviceRecordOfType(4));
  EXPECT_EQ(b.deviceType, 4);

  ASSERT_EQ(b.GetModelPinCount(), 2);
  EXPECT_EQ(b.GetModelPin(0)->name, "R+");
  EXPECT_NE(b.GetModelPin(0), t->pins[0].get());
  EXPECT_EQ(b.pinNames, std::vector<std::string>{"R+"});

  // The empty slot is not kept.
  ASSERT_EQ(b.values.size(), 2u);
  EXPECT_EQ(b.values[0]->GetText(), "4.7k");
  EXPECT_EQ(b.values[1]->GetText(), "50");
  EXPECT_NE(b.values[0], t->values[0].get());

  ASSERT_NE(b.processModel, nullptr);
  EXPECT_EQ(b.processModel->GetTitle(), "rmod");
  EXPECT_EQ(b.processModel->modelClass, 5);
  EXPECT_EQ(b.processModel->GetRefCount(), 1);
  ASSERT_EQ(b.processModel->GetValueCount(), 2);
  EXPECT_EQ(b.processModel->GetValue(1)->GetText(), "0.01");

  // Each behaviour gets a model of its own; a copy shares it and forgets the template.
  CPrimitiveBehavior other(*t);
  EXPECT_NE(other.processModel, b.processModel);
  CPrimitiveBehavior copy(b);
  EXPECT_EQ(copy.processModel, b.processModel);
  EXPECT_EQ(copy.primitiveTemplate, nullptr);
  EXPECT_EQ(b.processModel->GetRefCount(), 2);
}

TEST(PrimitiveTemplates, TheDeviceClassesBuildFromATemplateToo) {
  const auto t = ResistorTemplate();
  // The controlled sources never hold a process model.
  CVCVSBehavior e(*t);
  EXPECT_EQ(e.processModel, nullptr);
  EXPECT_EQ(e.values.size(), 2u);
  CCCCSBehavior f(*t);
  EXPECT_EQ(f.processModel, nullptr);
  // The arbitrary source runs the reset hook: origin 1.
  CASRCBehavior b(*t);
  EXPECT_EQ(b.origin, 1);
  // The others keep what the primitive construction gave.
  CDiodeBehavior d(*t);
  EXPECT_EQ(d.origin, 3);
  ASSERT_NE(d.processModel, nullptr);
  EXPECT_EQ(d.processModel->GetTitle(), "rmod");
  CSwitchBehavior s(*t);
  EXPECT_EQ(s.title, "RES_T");
}

TEST(PrimitiveTemplates, ModelDiffersComparesTypeValuesAndTheModelTemplate) {
  auto t = ResistorTemplate();
  t->values.erase(t->values.begin() + 1);
  CPrimitiveBehavior b(*t);
  EXPECT_FALSE(b.ModelDiffers(*t));

  b.values[1]->SetText("60");
  EXPECT_TRUE(b.ModelDiffers(*t));
  b.values[1]->SetText("50");
  EXPECT_FALSE(b.ModelDiffers(*t));

  t->deviceType = 5;
  EXPECT_TRUE(b.ModelDiffers(*t));
  t->deviceType = 4;

  // Values compare by position; a value the template lacks there differs.
  t->values.insert(t->values.begin() + 1, nullptr);
  EXPECT_TRUE(b.ModelDiffers(*t));
  t->values.erase(t->values.begin() + 1);
  t->values.pop_back();
  EXPECT_TRUE(b.ModelDiffers(*t));
  t->values.push_back(Value("50", 1));
  EXPECT_FALSE(b.ModelDiffers(*t));

  b.processModel->GetValue(0)->SetText("2");
  EXPECT_TRUE(b.ModelDiffers(*t));
  b.processModel->GetValue(0)->SetText("1");
  t->processModel->modelClass = 6;
  EXPECT_TRUE(b.ModelDiffers(*t));
  t->processModel->modelClass = 5;
  EXPECT_FALSE(b.ModelDiffers(*t));

  // A model the template does not have differs; a behaviour without model never differs on it.
  t->processModel.reset();
  EXPECT_TRUE(b.ModelDiffers(*t));
  b.SetProcessModel(nullptr);
  EXPECT_FALSE(b.ModelDiffers(*t));
  t->processModel = std::make_unique<CPrimitiveModelTemplate>();
  EXPECT_FALSE(b.ModelDiffers(*t));
}

}  // namespace
}  // namespace skemora
