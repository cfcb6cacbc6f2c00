// A driving port's "digital_source" restored from a real parts database file: the stored
// model, renamed after the instance, carries the port's value.
#include <gtest/gtest.h>

#include <string>

#include "LogicCircuit.h"
#include "PartsDbFixture.h"
#include "PortPartDouble.h"
#include "skemora/CPrimitiveModel.h"
#include "skemora/CPrimitiveModelType.h"
#include "skemora/InputDeviceModels.h"

namespace skemora {
namespace {

using testing::AddPort;
using testing::LogicCircuit;

// Seeds a connected parts database with a source model, then attaches port parts to a circuit and
// reads back the model each of them builds. The fixture fills three tables before each test, and
// the port's request for source text leads it to the stored row. The results show the model
// renamed after the instance while its type keeps the stored description.
class PortSourceModelTest : public partsdbtest::ConnectedPartsDbTest {
 protected:
  void SetUp() override {
    ConnectedPartsDbTest::SetUp();
    // The three inserts depend on each other's keys: this row's id 41 is the parameter's Model ID
    // below, and its modelID 77 is the modelClassID of the SpiceModel row. Change one and its
    // partner must follow.
    Sql("INSERT INTO [Spice model defn] (id, name, modelID, identifiers, level, description) "
        "VALUES (41, 'digital_source', 77, 'digital_source', -1, 'stored source');");
    Sql("INSERT INTO ParamDefn (ID, [Model ID], Name, [Model Type], Type, arrayIndex, isInput) "
        "VALUES (5, 41, 'input', 'Process', 8224, 0, 1);");
    Sql("INSERT INTO SpiceModel (id, modelName, deviceClassID, modelClassID) VALUES (31, "
        "'digital_source', 0, 77);");
  }
};

TEST_F(PortSourceModelTest, TheDatabasesSourceIsRestoredAndRenamedAfterThePort) {
  LogicCircuit c;
  auto* port = AddPort(c, new TInPortModel, "U4", 3);
  port->portValue = 6;
  EXPECT_EQ(port->GetSourceModelText(), " U4_model");
  CPrimitiveModel* model = port->GetProcessModel();
  ASSERT_NE(model, nullptr);
  EXPECT_EQ(model->GetTitle(), "U4_model");
  ASSERT_NE(model->GetModelType(), nullptr);
  // The text "stored source" occurs only in the inserted definition row, so a match shows that the
  // type came from the database.
  EXPECT_EQ(model->GetModelType()->description, "stored source");
  ASSERT_FALSE(model->values.empty());
  EXPECT_EQ(model->values[0]->GetText(), "0 0 1 1 ");
  EXPECT_NE(model->GetSpiceText(false).find(".model U4_model digital_source "), std::string::npos)
      << model->GetSpiceText(false);
}

TEST_F(PortSourceModelTest, AnOutputPortAndAKeypadTakeTheStoredSourceWhenTheyDrive) {
  LogicCircuit c;
  auto* keypad = AddPort(c, new TKeypadModel, "K1", 4);
  EXPECT_EQ(keypad->GetSourceModelText(), " K1_model");
  ASSERT_NE(keypad->processModel, nullptr);
  EXPECT_EQ(keypad->processModel->GetModelType()->description, "stored source");
  // A port that only reads has no source.
  auto* out = AddPort(c, new TOutPortModel, "Q1", 2);
  // Source text depends on pin direction, so every pin is set to 0 before the text is requested.
  for (TModelPin* pin : out->LogicPins()) pin->direction = 0;
  EXPECT_EQ(out->GetSourceModelText(), "");
}

}  // namespace
}  // namespace skemora
