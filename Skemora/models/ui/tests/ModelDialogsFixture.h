#pragma once
// A real parts file with a diode model type and SpiceModel rows, and a document with local
// process models, for the process model dialogs' tests.
#include <string>

#include "PartsDbFixture.h"
#include "platform/WidgetTestSupport.h"
#include "skemora/CCktDoc.h"
#include "skemora/CPrimitiveModel.h"
#include "skemora/ModelContext.h"

namespace skemora::testing {

class ModelDialogsTest : public partsdbtest::ConnectedPartsDbTest {
 protected:
  void SetUp() override {
    ConnectedPartsDbTest::SetUp();
    platform::testing::WidgetApp();
    Context().currentDocument = &doc;
  }
  void TearDown() override {
    Context().currentDocument = nullptr;
    ConnectedPartsDbTest::TearDown();
  }

  // The diode type (class 2, "is" and "n") and the rows DMOD, D1N4148, DZ5V1 (described as an
  // "O'Brien zener") and a bipolar row QBJT, in that row order.
  void ModelRows() {
    Sql("INSERT INTO [Spice model defn] (id, name, modelID, identifiers, level) VALUES (40, "
        "'D', 2, 'D', 1);");
    const char* params[] = {"is", "n"};
    for (int i = 0; i < 2; ++i)
      Sql("INSERT INTO ParamDefn ([Model ID], [Model Type], Name, Type, arrayIndex, [default "
          "value]) VALUES (40, 'Process', '" +
          std::string(params[i]) + "', " + std::to_string(0x2004) + ", " + std::to_string(i) +
          ", '0');");
    struct Row {
      int id;
      const char* name;
      int deviceClass;
      const char* description;
      const char* is;
    };
    const Row rows[] = {{30, "DMOD", 6, "Default diode", "1e-14"},
                        {31, "D1N4148", 6, "Switching diode", "2.52e-9"},
                        {32, "DZ5V1", 6, "O''Brien zener", "1e-15"},
                        {33, "QBJT", 26, "A transistor row", "1e-16"}};
    for (const Row& r : rows) {
      Sql("INSERT INTO SpiceModel (id, modelName, deviceClassID, modelClassID, Description) "
          "VALUES (" +
          std::to_string(r.id) + ", '" + r.name + "', " + std::to_string(r.deviceClass) +
          ", 2, '" + r.description + "');");
      Sql("INSERT INTO ParamValues2 (ownerID, modelClass, paramID, arrayIndex, bGiven, "
          "stringVal, valueType) VALUES (" +
          std::to_string(r.id) + ", 1, 0, 0, 1, '" + r.is + "', 4);");
    }
  }

  // A local model of the device type in the document, one reference held by its list.
  CPrimitiveModel* Local(const std::string& name, int deviceType) {
    auto* model = new CPrimitiveModel;
    model->SetTitle(name);
    model->deviceType = static_cast<std::int16_t>(deviceType);
    model->description = name + " here";
    model->SetDocument(&doc);
    CCktDoc::AddToSharedList(doc.m_processModels, model);
    return model;
  }

  CCktDoc doc;
};

}  // namespace skemora::testing
