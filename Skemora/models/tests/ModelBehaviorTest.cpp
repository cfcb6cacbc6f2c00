/*
 * Checks how a CPrimitiveModel turns a SPICE type word into a CBehavior: which behaviour class and
 * device number result, and that the behaviour holds a counted reference to the model it came
 * from. The first test walks a table of words and ends with one that has no device. The second
 * passes an empty word, so the word has to come from the type set on the model.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "common/DeviceParams.h"
#include "skemora/CBehavior.h"
#include "skemora/CPrimitiveModel.h"
#include "skemora/CPrimitiveModelType.h"
#include "ModelTestSupport.h"

namespace skemora {
namespace {

using namespace modeltest;

struct Made {
  const char* word;
  int deviceType;
  bool required;
  const char* className;
};

TEST(ModelBehavior, TheTypeWordChoosesTheDeviceAndTheBehaviourHoldsTheModel) {
  const Made rows[] = {
      {"R", 4, false, "CResistorBehavior"}, {"c", 5, false, "CCapacitorBehavior"},
      {"NPN", 26, true, "CBJTBehavior"},    {"pnp", 26, true, "CBJTBehavior"},
      {"NJF", 30, true, "CJFETBehavior"},   {"S", 33, false, "CSwitchBehavior"},
      {"W", 34, false, "CCSwitchBehavior"}, {"T", 37, false, "CLossyTlineBehavior"},
      {"U", 40, false, "CURCBehavior"},     {"D", 6, false, "CDiodeBehavior"},
      {"PMF", 32, true, "CMESFETBehavior"}, {"NMOS", 27, true, "CMOSBehavior"},
  };
  auto* model = new CPrimitiveModel;
  model->Retain();
  model->SetTitle("q2n");
  for (const Made& row : rows) {
    std::unique_ptr<CBehavior> b(model->CreateBehavior(row.word));
    ASSERT_NE(b, nullptr) << row.word;
    EXPECT_EQ(b->GetRuntimeClass().name, row.className) << row.word;
    EXPECT_EQ(b->deviceType, row.deviceType) << row.word;
    EXPECT_EQ(b->modelRequired, row.required ? 1 : 0) << row.word;
    EXPECT_EQ(b->modelAvailable, 1) << row.word;
    ASSERT_NE(b->deviceRecord, nullptr) << row.word;
    // One value per settable entry of the device's record.
    EXPECT_EQ(static_cast<int>(b->values.size()), common::CountSettable(b->deviceRecord->params))
        << row.word;
    EXPECT_EQ(b->GetProcessModel(), model) << row.word;
    EXPECT_EQ(b->modelname, "q2n") << row.word;
    // One reference is the test's own Retain, the other is the behaviour's. The unique_ptr gives
    // the behaviour up at the end of each pass, so a reference it failed to drop would show as 3
    // on the second row.
    EXPECT_EQ(model->GetRefCount(), 2) << row.word;
  }
  EXPECT_EQ(model->CreateBehavior("X"), nullptr);
  EXPECT_EQ(model->GetRefCount(), 1);
  model->Release();
}

TEST(ModelBehavior, AnEmptyWordTakesTheModelsOwnTypeWord) {
  CPrimitiveModelType* type = MakeNpnType();
  auto* model = new CPrimitiveModel;
  model->Retain();
  model->SetTitle("bc547");
  model->SetModelType(type);
  std::unique_ptr<CBehavior> b(model->CreateBehavior(""));
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->deviceType, 26);
  EXPECT_EQ(b->modelname, "bc547");
  // Dropping the behaviour first leaves the test's reference as the last one on the model.
  b.reset();
  model->Release();
}

}  // namespace
}  // namespace skemora
