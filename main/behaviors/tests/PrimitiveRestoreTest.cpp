// Primitive behaviours restored through the program's data module from a parts database made by
// the schema code: the "PrimSimModels" row, the class-0 parameter rows, the process model named
// by the row or the default one a device requires, and what a missing row or a closed
// connection does.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BehaviorsDatabase.h"
#include "zantrax/behaviors/BehaviorFactory.h"
#include "zantrax/behaviors/Devices.h"
#include "zantrax/behaviors/ModelTypes.h"
#include "zantrax/behaviors/ProcessModel.h"

namespace zxtest {
namespace {

using zantrax::BehaviorHandle;
using zantrax::CPrimitiveBehavior;

// Holds what the diode tests share: a model type, one process model of it, and helpers for the
// rows and behaviours.
class PrimitiveRestore : public BehaviorsDatabase {
 protected:
  // The diode's model type (class 2) with is and n, and a process model "D1N4148" of it.
  void SetUp() override {
    // Runs first, as the calls after it write into the database that the base class sets up.
    BehaviorsDatabase::SetUp();
    const std::int64_t type = ModelType("D", 2, "D", 1, "diode");
    // These two definitions are why a default diode model has two values further down.
    Definition({type, "Process", "is", 0, 0x2004, "1e-14"});
    Definition({type, "Process", "n", 1, 0x2004, "1"});
    // The numbers are the model class 2, which leads to the type above, and the device code 6.
    spiceModel = ProcessModel("D1N4148", 2, 6);
    Value({spiceModel, 0, 0, "2.52n"});
  }
  // Passing -1 as the second id stores a row that names no process model.
  std::int64_t PrimSimModel(std::int64_t parent, std::int64_t spiceModelId) {
    return Add("PrimSimModels", {{"parentID", parent}, {"SpiceModelID", spiceModelId}});
  }
  // A behaviour of the factory for the code, held.
  static BehaviorHandle Made(int code) { return zantrax::HoldBehavior(zantrax::CreateBehavior(code, "")); }
  // Casting to a reference throws when the factory made something else, so a test cannot go on
  // with a null pointer.
  static CPrimitiveBehavior& P(const BehaviorHandle& b) { return dynamic_cast<CPrimitiveBehavior&>(*b); }

  // The id of "D1N4148", made anew in SetUp for each test.
  std::int64_t spiceModel = 0;
};

TEST_F(PrimitiveRestore, ADiodeTakesItsRowItsProcessModelAndItsClassZeroValues) {
  const std::int64_t model = SimModel("1N4148", 6, 0, 0, "switching diode");
  Pins(model, {{"A;D+", 0}, {"K;D-", 1}});
  const std::int64_t row = PrimSimModel(model, spiceModel);
  // The value rows belong to the PrimSimModels row, not to the SimModels row. Index 3 and id 1
  // name the same slot here, as the ids do not follow the order of the slots.
  Value({row, 3, 1, "2", 4, 0});    // area, at its index
  Value({row, 0, 11, "35", 4, 0});  // temp, whose index is 1: found by its id
  Value({row, 2, 99, "7", 4, 0});   // matches nothing
  Value({row, 2, 2, "x", 4, 0});    // ic: not given whatever bGiven says
  Value({row, 2, 2, "UNSPECIFIED", 4, 0});
  // Index 0 and id 3 would fit "off", but the class is 1 and a primitive reads rows of class 0, so
  // that value stays empty.
  Value({row, 0, 3, "1", 1, 1});    // another class
  Module();
  BehaviorHandle b = Made(6);
  ASSERT_TRUE(b->RestoreDBById(static_cast<int>(model), true));
  EXPECT_TRUE(Messages().messages.empty()) << Messages().Texts().front();
  CPrimitiveBehavior& diode = P(b);
  // The row id is that of PrimSimModels, and the database id that of SimModels.
  EXPECT_EQ(diode.m_rowId, row);
  EXPECT_EQ(diode.m_modelDbId, model);
  EXPECT_EQ(diode.m_spiceModelID, spiceModel);
  EXPECT_EQ(diode.m_title, "1N4148");
  EXPECT_EQ(diode.m_modelClass, 0);
  EXPECT_TRUE(diode.m_modelRequired) << "the restored flags of a diode";
  // An assertion, because the lines after it read through the pointer.
  ASSERT_NE(diode.GetProcessModel(), nullptr);
  EXPECT_EQ(diode.GetProcessModel()->GetName(), "D1N4148");
  EXPECT_EQ(diode.m_processRestored, 1);
  ASSERT_FALSE(diode.GetProcessModel()->m_values.empty());
  // The process model restored its own row from SetUp. The type's default of 1e-14 would show if
  // only the definition had been used.
  EXPECT_EQ(diode.GetProcessModel()->m_values[0]->m_text, "2.52n");
  // The four slots come from the device and not from the database: off, temp, ic and area.
  ASSERT_EQ(diode.m_values.size(), 4u);
  EXPECT_EQ(diode.m_values[0]->m_text, "") << "off untouched";
  EXPECT_EQ(diode.m_values[1]->m_text, "35");
  EXPECT_TRUE(diode.m_values[1]->m_given);
  // Neither "x" nor "UNSPECIFIED" may count as given for ic.
  EXPECT_FALSE(diode.m_values[2]->m_given);
  EXPECT_EQ(diode.m_values[3]->m_text, "2");
  EXPECT_TRUE(diode.m_values[3]->m_given);
  EXPECT_EQ(diode.m_pins.size(), 2u);
  // Its deck: the model named, the area given.
  EXPECT_EQ(diode.GetInstanceParameterText(true), "D1N4148  temp = 35  area = 2 ");
}

TEST_F(PrimitiveRestore, WithoutAModelIdARequiredModelIsTheDefaultAndAnOptionalOneIsNone) {
  // Both rows name no model (-1). The two devices differ in that a diode requires one and a
  // resistor merely allows one.
  const std::int64_t diodeRow = SimModel("plain diode", 6);
  PrimSimModel(diodeRow, -1);
  const std::int64_t resistorRow = SimModel("plain resistor", 4);
  PrimSimModel(resistorRow, -1);
  Module();
  BehaviorHandle diode = Made(6);
  ASSERT_TRUE(diode->RestoreDBById(static_cast<int>(diodeRow), true));
  ASSERT_NE(diode->GetProcessModel(), nullptr);
  EXPECT_EQ(diode->GetProcessModel()->GetName(), "model_diode");
  ASSERT_NE(diode->GetProcessModel()->GetModelInfo(), nullptr);
  // The default model still gets its type from the database, through model class 2.
  EXPECT_EQ(diode->GetProcessModel()->GetModelInfo()->m_name, "D") << "the type of class 2";
  EXPECT_EQ(diode->GetProcessModel()->m_values.size(), 2u);
  // The behaviour is the one holder, so the model goes away with it.
  EXPECT_EQ(diode->GetProcessModel()->GetRefCount(), 1);
  EXPECT_EQ(diode->m_modelClass, 0);
  BehaviorHandle resistor = Made(4);
  ASSERT_TRUE(resistor->RestoreDBById(static_cast<int>(resistorRow), true));
  // No process model is a success for a resistor: the restore answered true and shows no message.
  EXPECT_EQ(resistor->GetProcessModel(), nullptr);
  EXPECT_EQ(resistor->m_modelClass, 0);
  EXPECT_EQ(resistor->m_values.size(), 4u);
  EXPECT_TRUE(Messages().messages.empty()) << Messages().Texts().front();

  // The defaults of the table, without a database: 72 and 73 have no type.
  for (const auto& [code, name] : {std::pair{26, "model_bjt"}, {72, "model_bsim4"},
                                   {73, "model_bsim3soi"}, {38, "model_tra"}}) {
    // Called without a behaviour or a restore. The model must be let go by the caller, as done at
    // the end of the loop.
    zantrax::CPrimitiveModel* made = CPrimitiveBehavior::CreateDefaultModel(code);
    ASSERT_NE(made, nullptr) << code;
    EXPECT_EQ(made->GetName(), name);
    EXPECT_EQ(made->m_deviceClass, code);
    made->Release();
  }
  // A code without a default gives null, so callers have to check the result.
  EXPECT_EQ(CPrimitiveBehavior::CreateDefaultModel(17), nullptr);
}

TEST_F(PrimitiveRestore, AMissingRowSaysSoAndFails) {
  // A SimModels row alone, with no PrimSimModels row pointing to it.
  const std::int64_t model = SimModel("no guts", 6);
  Module();
  BehaviorHandle b = Made(6);
  // A marker that shows the failed restore wrote nothing into the title.
  b->m_title = "kept";
  EXPECT_FALSE(b->RestoreDBById(static_cast<int>(model), true));
  ASSERT_EQ(Messages().Texts(), std::vector<std::string>{"Problem restoring Primitive Simulation Model."});
  EXPECT_EQ(Messages().Last().caption, "Error");
  EXPECT_EQ(b->m_title, "kept");

  Messages().Clear();
  CPrimitiveBehavior& p = P(b);
  // RestoreProcess takes the id from this field instead of an argument, so it is set by hand here.
  p.m_modelDbId = static_cast<int>(model);
  EXPECT_EQ(p.RestoreProcess(true), nullptr);
  // The text differs from the one above only in its small letters, and both must stay exactly as
  // they are.
  ASSERT_EQ(Messages().Texts(), std::vector<std::string>{"Problem restoring primitive simulation model."});
  EXPECT_EQ(Messages().Last().caption, "Error");
}

TEST_F(PrimitiveRestore, RestoringTheProcessAgainReplacesTheModelHeld) {
  const std::int64_t model = SimModel("1N4148", 6);
  PrimSimModel(model, spiceModel);
  Module();
  BehaviorHandle b = Made(6);
  CPrimitiveBehavior& p = P(b);
  p.m_modelDbId = static_cast<int>(model);
  zantrax::CPrimitiveModel* first = p.RestoreProcess(true);
  ASSERT_NE(first, nullptr);
  // Called with true, it reads the model id from the PrimSimModels row into the field.
  EXPECT_EQ(p.m_spiceModelID, spiceModel);
  // This extra hold keeps the first model alive after it is replaced. Its count can then be read,
  // and its address cannot be given to the second model, which keeps the comparison of pointers
  // meaningful.
  first->Retain();
  // Called with false, it works from the id already in the field.
  zantrax::CPrimitiveModel* second = p.RestoreProcess(false);
  EXPECT_NE(second, first);
  EXPECT_EQ(first->GetRefCount(), 1) << "the behaviour let go of the first";
  first->Release();
  // With -1 in the field and no reading of the row, no model is restored and the one held is
  // dropped. No default is made here, even for a diode.
  p.m_spiceModelID = -1;
  EXPECT_EQ(p.RestoreProcess(false), nullptr);
  EXPECT_EQ(p.GetProcessModel(), nullptr);
}

TEST_F(PrimitiveRestore, ByNameNothingIsReadAndAClosedConnectionFailsSilently) {
  Module();
  BehaviorHandle b = Made(4);
  b->m_title = "R";
  // No row of that name exists, yet the answer is 1: for a primitive, the restore by name just
  // checks the connection.
  EXPECT_EQ(b->RestoreDBByName("anything", true), 1);
  EXPECT_EQ(b->m_title, "R");
  db.Close();
  // After closing, the same call answers 0, so the result follows the connection and not the name.
  EXPECT_EQ(b->RestoreDBByName("anything", true), 0);
  EXPECT_FALSE(b->RestoreDBById(1, true));
  EXPECT_EQ(P(b).RestoreProcess(true), nullptr);
  EXPECT_TRUE(Messages().messages.empty());
}

}  // namespace
}  // namespace zxtest
