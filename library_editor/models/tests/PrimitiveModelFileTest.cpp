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

// The values of a model as "index=text" with "!" for a given one.
std::string ValueList(const skemora::CBehavior& model) {
  std::string text;
  for (const CValue* value : model.values)
    if (value)
      text += std::to_string(value->GetParamIndex()) + "=" + value->GetText() +
              (value->IsGiven() ? "! " : " ");
  return text;
}

// The meters, the transformer, the switch and the coupling: devices whose values the library's
// own descriptors number otherwise than the database's rows do.
TEST_F(PrimitiveModelFileTest, AFileCopyOfADatabaseModelReadsBackEveryValueInItsSlot) {
  struct Case {
    const char* model;
    const char* keyword;  // a value set before the copy is written, or null
    const char* text;
  };
  const Case cases[] = {
      {"Mutual_Inductor", nullptr, nullptr},  // k = 1 as the starter holds it
      {"Transformer", "k", "0.98"},
      {"Switch_open", "controller", "Vc"},
      {"Voltmeter", "value", "3"},
      {"Ammeter", "value", "2m"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.model);
    const std::string id = Sql("SELECT id FROM SimModels WHERE Name = '" + std::string(c.model) +
                               "';");
    ASSERT_FALSE(id.empty());
    std::unique_ptr<skemora::CBehavior> made(CreateBehaviorByID(std::stoll(id)));
    auto* stored = dynamic_cast<CPrimitiveBehavior*>(made.get());
    ASSERT_NE(stored, nullptr);
    if (c.keyword) {
      CValue* value = stored->FindParamValue(std::string_view(c.keyword));
      ASSERT_NE(value, nullptr);
      value->SetText(c.text);
      value->SetGiven(true);
    }
    ASSERT_EQ(StoreToFile(*stored, 2), 1);

    CPrimitiveBehavior read;
    ASSERT_TRUE(read.RestoreFromFile(stored->modelFilePath));
    EXPECT_TRUE(MessageTexts().empty());
    EXPECT_EQ(ValueList(read), ValueList(*stored));
    const CValue* named = read.FindParamValue(std::string_view(c.keyword ? c.keyword : "k"));
    ASSERT_NE(named, nullptr);
    EXPECT_EQ(named->GetText(), c.text ? c.text : "1");
    EXPECT_TRUE(named->IsGiven());
  }
}

}  // namespace
}  // namespace kettrin
