// Model files of the primitive family written and read back through the library editor's
// file layer: the process model's file path after the base data, the non-linear table mode,
// the values returned to their slots and the process model loaded by its name.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "LibraryModelSupport.h"
#include "kettrin/BehaviorFactory.h"
#include "kettrin/ModelFiles.h"
#include "skemora/CPrimitiveBehavior.h"
#include "skemora/CPrimitiveModel.h"

namespace kettrin {
namespace {

using skemora::CPrimitiveBehavior;
using skemora::CValue;
using testing::Held;
using testing::Hold;

class PrimitiveModelFileTest : public testing::LibraryModelTest {
 protected:
  void SetUp() override {
    LibraryModelTest::SetUp();
    Open(true);
  }
};

TEST_F(PrimitiveModelFileTest, ADiodeFileKeepsItsValuesAndFindsItsProcessModel) {
  Held<skemora::CPrimitiveModel> model = Hold(new skemora::CPrimitiveModel);
  model->name = "DX";
  model->deviceType = 6;
  model->modelClass = 2;
  ASSERT_EQ(StoreToFile(*model, 2), 1);
  const std::string modelPath = model->fileName;
  ASSERT_FALSE(modelPath.empty());

  std::unique_ptr<skemora::CBehavior> made(CreateBehaviorForModelType(6));
  auto* d1 = static_cast<CPrimitiveBehavior*>(made.get());
  d1->title = "D1";
  d1->InitParameters();
  d1->ResetPinsFromDevice();
  d1->SetProcessModel(model.get());
  d1->processModelName = "DX.mod";
  CValue* area = d1->FindParamValue(std::string_view("area"));
  ASSERT_NE(area, nullptr);
  area->SetText("2");
  area->SetGiven(true);
  // A value of a table position the diode does not have.
  auto* stray = new CValue("7", 4, 40);
  stray->SetGiven(true);
  d1->values.push_back(stray);
  ASSERT_EQ(StoreToFile(*d1, 2), 1);
  const std::string path = d1->modelFilePath;

  CPrimitiveBehavior read;
  ASSERT_TRUE(read.RestoreFromFile(path));
  EXPECT_EQ(MessageTexts(), std::vector<std::string>{"Bad parameter Index 40 for model D1"});
  EXPECT_EQ(read.title, "D1");
  EXPECT_EQ(read.modelFilePath, path);
  EXPECT_EQ(read.processModelName, "DX");
  EXPECT_EQ(read.processModelType, modelPath);
  ASSERT_NE(read.deviceRecord, nullptr);
  EXPECT_EQ(read.modelRequired, 1);
  EXPECT_EQ(static_cast<int>(read.values.size()), read.CountSettableParams());
  const CValue* readArea = read.FindParamValue(std::string_view("area"));
  ASSERT_NE(readArea, nullptr);
  EXPECT_TRUE(readArea->IsGiven());
  EXPECT_EQ(readArea->GetText(), "2");
  ASSERT_NE(read.GetProcessModel(), nullptr);
  EXPECT_EQ(read.GetProcessModel()->name, "DX");
  ASSERT_EQ(read.pins.GetSize(), 2);
  EXPECT_EQ(read.GetModelPin(0)->name, "D+");
}

TEST_F(PrimitiveModelFileTest, ANonLinearFileKeepsItsTableMode) {
  for (const std::int16_t mode : {std::int16_t{0}, std::int16_t{1}}) {
    skemora::CPrimitiveBehaviorNL nl;
    nl.deviceType = 60;
    nl.title = "RNL" + std::to_string(mode);
    nl.tableMode = mode;
    ASSERT_EQ(StoreToFile(nl, 2), 1);
    skemora::CPrimitiveBehaviorNL read;
    read.tableMode = 7;
    ASSERT_TRUE(read.RestoreFromFile(nl.modelFilePath));
    EXPECT_EQ(read.tableMode, mode);
    EXPECT_EQ(read.title, nl.title);
    EXPECT_EQ(read.deviceType, 60);
  }
  EXPECT_TRUE(MessageTexts().empty());
}

TEST_F(PrimitiveModelFileTest, AModelWithoutAProcessModelWritesAnEmptyPath) {
  std::unique_ptr<skemora::CBehavior> made(CreateBehaviorForModelType(4));
  auto* r = static_cast<CPrimitiveBehavior*>(made.get());
  r->title = "R9";
  r->InitParameters();
  r->processModelType = "left over";
  ASSERT_EQ(StoreToFile(*r, 2), 1);
  CPrimitiveBehavior read;
  read.processModelType = "before";
  ASSERT_TRUE(read.RestoreFromFile(r->modelFilePath));
  EXPECT_EQ(read.processModelType, "");
  EXPECT_EQ(read.GetProcessModel(), nullptr);
  EXPECT_EQ(static_cast<int>(read.values.size()), 4);
}

}  // namespace
}  // namespace kettrin
