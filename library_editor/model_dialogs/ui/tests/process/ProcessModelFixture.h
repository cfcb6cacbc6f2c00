#pragma once
// The library editor started on a copy of the build's starter database whose process model
// types and process models are replaced by the tests' own: BJT (letter Q: IS, BF, VAF with a
// 47-character description, VAR with a 46-character one, the flag LEVELX), MOS1 and MOS2
// (letter M) and DIODE (D); the models npn1 (used by a simulation model), ABC1, abx, cab, a*1,
// a_b (all BJT) and nmos1 (MOS1, "o'neill fast").
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>

#include <memory>
#include <string>
#include <vector>

#include "KettrinAppFixture.h"
#include "kettrin/KettrinContext.h"
#include "platform/TestSupport.h"
#include "skemora/CPrimitiveModel.h"

namespace kettrin_test {

inline constexpr const char* k47 = "Forward Early voltage measured at the collector";
inline constexpr const char* k46 = "Reverse Early voltage measured at the emitters";

class ProcessModelTest : public KettrinAppTest {
 protected:
  void SetUp() override {
    KettrinAppTest::SetUp();
    const fs::path starter = root / "program" / "Parts_starter.mdb";
    const std::string out = Sqlite(starter, std::string(R"(
DELETE FROM "Spice model defn" WHERE id NOT IN (2, 3, 5, 6);
UPDATE "Spice model defn" SET name = 'DIODE' WHERE id = 2;
DELETE FROM ParamDefn WHERE "Model ID" = 3;
INSERT INTO ParamDefn ("Model ID", "default value", Description, "Model Type", Name, units, Type, arrayIndex, ParamID) VALUES
  (3, '1e-16', 'Saturation current', 'Process', 'IS', 'A', 12292, 0, 103),
  (3, '100', 'Ideal forward beta', 'Process', 'BF', '', 12292, 1, 104),
  (3, '0', ')") + k47 + R"(', 'Process', 'VAF', 'V', 12292, 2, 105),
  (3, '0', ')" + k46 + R"(', 'Process', 'VAR', 'V', 12292, 3, 106),
  (3, 't', 'Level flag', 'Process', 'LEVELX', '', 12289, 4, 107);
DELETE FROM SpiceModel;
DELETE FROM ParamValues2 WHERE modelClass = 1;
DELETE FROM PrimSimModels;
INSERT INTO SpiceModel (id, modelName, deviceClassID, modelClassID, Description, ManufacturerID, CategoryID) VALUES
  (1, 'npn1', 26, 3, 'General purpose npn', -1, -1),
  (2, 'ABC1', 26, 3, 'first bipolar', -1, -1),
  (3, 'abx', 26, 3, 'second bipolar', -1, -1),
  (4, 'cab', 26, 3, 'third bipolar', -1, -1),
  (5, 'a*1', 26, 3, 'starred', -1, -1),
  (6, 'a_b', 26, 3, 'underscored', -1, -1),
  (7, 'nmos1', 27, 5, 'o''neill fast', -1, -1);
INSERT INTO ParamValues2 (ownerID, model_type, modelClass, paramID, arrayIndex, bGiven, bSpecified, stringVal, floatVal, valueType) VALUES
  (1, 3, 1, 1, 1, 1, 1, '250', 250, 4);
INSERT INTO PrimSimModels ("Model Type", parentID, SpiceModelID) VALUES (7, 1, 1);
)");
    ASSERT_EQ(out, "");
    BeforeStart();
    Start();
    ASSERT_NE(app->GetDatabase(), nullptr);
    kettrin::KettrinContext::Get().showNotes = false;
    platform::testing::Messages().Clear();
  }
  virtual void BeforeStart() {}

  std::string Db(const std::string& sql) { return Sqlite(database, sql); }

  // The stored model of that name, restored.
  std::unique_ptr<skemora::CPrimitiveModel> Restored(const std::string& name) {
    auto model = std::make_unique<skemora::CPrimitiveModel>();
    EXPECT_EQ(model->RestoreDB(name), 1) << name;
    return model;
  }
};

inline std::vector<std::string> Items(const QComboBox& box) {
  std::vector<std::string> items;
  for (int i = 0; i < box.count(); ++i) items.push_back(box.itemText(i).toStdString());
  return items;
}

}  // namespace kettrin_test
