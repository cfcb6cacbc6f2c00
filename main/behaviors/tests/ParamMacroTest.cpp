// The parameterised macro-models: the factory's eleven kinds, their copies, comparisons and
// names, and their blocks read back, the program's own and the schematic control's.
#include <gtest/gtest.h>

#include <string>
#include <typeinfo>
#include <vector>

#include "platform/TestSupport.h"
#include "zantrax/behaviors/BehaviorFactory.h"
#include "zantrax/behaviors/ParamMacro.h"
#include "zantrax/behaviors/ProcessModel.h"

namespace zxtest {
namespace {

using zantrax::BehaviorHandle;
using zantrax::CParamMacroBehavior;

// The code need not be that of a macro-model: the comparison test also makes a resistor with it.
// P() below must not be used on such an object.
BehaviorHandle MadeMacro(int code) {
  return zantrax::HoldBehavior(zantrax::CreateBehavior(code, ""));
}
// A cast to a reference throws std::bad_cast on another kind, so a wrong object fails the test at
// once instead of being read as a macro-model.
CParamMacroBehavior& P(const BehaviorHandle& b) { return dynamic_cast<CParamMacroBehavior&>(*b); }

TEST(ParamMacro, TheFactoryMakesEachKindOfClassThreeAndCopiesKeepIt) {
  using namespace zantrax;
  const struct {
    int code;
    // type_info cannot be copied, so the table holds references. typeid of the object gives its
    // exact class, where a dynamic_cast would also accept a derived one.
    const std::type_info& type;
    const char* descriptor;
  } cases[] = {
      {28, typeid(COpampBehavior), "OPAMP"},     {53, typeid(COpamp3Behavior), "OPAMP3"},
      {44, typeid(CZFFMBehavior), "ZFFM"},       {45, typeid(CPEAKBehavior), "PEAK"},
      {46, typeid(CAPPLBehavior), "APPL"},       {47, typeid(CCFFMBehavior), "CFFM"},
      {48, typeid(CSAMPLEBehavior), "SAMPLE"},   {49, typeid(CSCHMITTBehavior), "SCHMITT"},
      {50, typeid(CVNOISEBehavior), "VNOISE"},   {51, typeid(CANOISEBehavior), "ANOISE"},
      {52, typeid(CPWLMBehavior), "PWLM"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    BehaviorHandle b = MadeMacro(c.code);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(typeid(*b), c.type);
    EXPECT_EQ(b->m_deviceType, c.code);
    EXPECT_EQ(b->m_modelClass, 3);
    EXPECT_EQ(b->GetModelClass(), 3);
    ASSERT_NE(b->m_deviceDescriptor, nullptr);
    EXPECT_EQ(b->m_deviceDescriptor->name, c.descriptor);
    EXPECT_FALSE(b->m_modelAvailable);
    EXPECT_FALSE(b->m_modelRequired);
    EXPECT_TRUE(b->IsParamMacro());
    EXPECT_TRUE(b->IsPrimitive());
    EXPECT_EQ(b->GetSubcktText(false), "");
    P(b).m_text = "generated";
    // One field of the macro-model class and one that every behaviour has are set, so that the
    // clone is checked on both levels.
    P(b).m_spare1 = 7;
    BehaviorHandle copy = zantrax::HoldBehavior(b->Clone());
    EXPECT_EQ(typeid(*copy), c.type);
    EXPECT_EQ(copy->m_modelClass, 3);
    EXPECT_EQ(P(copy).m_text, "generated");
    EXPECT_EQ(copy->m_spare1, 7);
    // Copied into another kind: that kind's object with this one's text.
    BehaviorHandle other = MadeMacro(c.code == 28 ? 53 : 28);
    other->Assign(*b);
    EXPECT_EQ(P(other).m_text, "generated");
    // Assign takes over the device type as well, while the C++ class of the target stays what it
    // was: an OPAMP3 object assigned from an OPAMP then carries code 28.
    EXPECT_EQ(other->m_deviceType, c.code);
  }
}

TEST(ParamMacro, KindsAndValuesDifferButTheProcessModelDoesNot) {
  BehaviorHandle a = MadeMacro(28), b = MadeMacro(28), three = MadeMacro(53);
  // All three start from their reset values, so a and b are equal until the test changes
  // something, and each later change is the sole reason for the answer after it.
  for (BehaviorHandle* h : {&a, &b, &three}) P(*h).ResetParameters();
  EXPECT_FALSE(a->Differs(*b));
  // Two kinds with equal values: the op-amps share their first values, not their kind.
  BehaviorHandle twin = zantrax::HoldBehavior(zantrax::CreateBehavior(28, ""));
  P(twin).ResetParameters();
  // The twin keeps the class and the values of an OPAMP and gets another device type, so the
  // difference must be found by the type code alone.
  twin->m_deviceType = 53;
  EXPECT_TRUE(a->Differs(*twin));
  EXPECT_TRUE(a->Differs(*three));
  a->m_values[2]->SetText("100");
  b->m_values[2]->SetText("90");
  EXPECT_TRUE(a->Differs(*b));
  b->m_values[2]->SetText("100");
  EXPECT_FALSE(a->Differs(*b));
  auto* model = new zantrax::CPrimitiveModel;
  model->m_name = "other";
  // The pointer is stored straight into the field below, so the test takes the reference for it by
  // hand.
  model->Retain();
  b->m_processModel = model;
  EXPECT_FALSE(a->Differs(*b)) << "the process model is not compared";
  // With the remaining values equal, a missing one must still count as a difference; a comparison
  // over the shorter list alone would miss it.
  b->m_values.pop_back();
  EXPECT_TRUE(a->Differs(*b));
  BehaviorHandle resistor = MadeMacro(4);
  EXPECT_TRUE(a->Differs(*resistor));
}

TEST(ParamMacro, TheTitleIsAlsoTheModelNameAndItsSpiceNameHasNoBlanks) {
  BehaviorHandle b = MadeMacro(49);
  b->SetTitle("my amp");
  EXPECT_EQ(b->m_title, "my amp");
  EXPECT_EQ(b->m_modelName, "my amp");
  // The underscore exists in the answer alone: the title and the model name keep their blank.
  EXPECT_EQ(b->GetModelSpiceName(), "my_amp");
}

TEST(ParamMacro, ItsBlockIsAPrimitiveOneAndReadsBackIntoItsKind) {
  BehaviorHandle b = MadeMacro(28);
  P(b).ResetParameters();
  b->m_title = "LM741CN";
  b->m_values[2]->SetText("100");
  const std::string text(b->WriteText());
  // The header is the one for primitives, not one of the macro-model's own, so the reader can find
  // the class by the DeviceType alone.
  EXPECT_EQ(text.rfind("(PrimitiveBehavior (prop DeviceType \"OPAMP\")(prop title \"LM741CN\")", 0),
            0u)
      << text;
  BehaviorHandle read = zantrax::HoldBehavior(zantrax::ReadBehaviorText(text));
  ASSERT_NE(read, nullptr) << text;
  EXPECT_EQ(typeid(*read), typeid(zantrax::COpampBehavior));
  // The sizes are asserted first because the loop indexes the read values by the count of the
  // written ones.
  ASSERT_EQ(read->m_values.size(), b->m_values.size());
  for (std::size_t k = 0; k < b->m_values.size(); ++k)
    EXPECT_EQ(read->m_values[k]->m_text, b->m_values[k]->m_text) << k;
  EXPECT_TRUE(read->m_values[2]->m_given);
  EXPECT_EQ(read->m_title, "LM741CN");
  EXPECT_EQ(read->m_modelClass, 3);
}

// The schematic control writes a macro-model as " (ParamMacroBehavior ", its values given and
// its text last.
TEST(ParamMacro, TheControlsBlockGivesTheKindWithItsValuesAndText) {
  // The block has one value, with paramIndex 3 and arrayIndex 2, and one pin. The two different
  // indexes show which of them picks the place of the value.
  const std::string text =
      " (ParamMacroBehavior (prop DeviceType \"OPAMP\")(prop title \"LM741CN\") (prop refname "
      "\"U1\") (prop refroot \"U\")   (prop originalTitle \"LM741CN\")  (prop category "
      "\"Op-amps\") (prop description \"\") (prop manufacturer \"\") (prop modelname "
      "\"LM741CN\") (modelpin(prop name \"+IN\") (prop ordinal 0) (prop symbolPin \"+IN\") (prop "
      "active 1)(prop bitNumber -1) (prop pinclass 1) (prop direction 3))\n (prop modelAvailable "
      "false) (prop ModelRequired false)(valuearray (prop \"DC_dm_gain\"  (value (prop strValue "
      "\"100\") (prop paramIndex 3)(prop given true)(prop arrayIndex 2)(prop type \"real\"))\n))"
      "(prop text \"gen\") )\n";
  BehaviorHandle read = zantrax::HoldBehavior(zantrax::ReadBehaviorText(text));
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(typeid(*read), typeid(zantrax::COpampBehavior));
  EXPECT_EQ(read->m_title, "LM741CN");
  EXPECT_EQ(read->m_refName, "U1");
  EXPECT_EQ(read->m_modelName, "LM741CN");
  EXPECT_EQ(P(read).m_text, "gen");
  // The block names a single value, yet the behaviour has its full set: the value goes to place 2
  // by its arrayIndex, and place 3, the paramIndex, stays not given.
  ASSERT_EQ(read->m_values.size(), 19u);
  EXPECT_EQ(read->m_values[2]->m_text, "100");
  EXPECT_TRUE(read->m_values[2]->m_given);
  EXPECT_FALSE(read->m_values[3]->m_given);
  ASSERT_EQ(read->m_pins.size(), 1u);
  EXPECT_EQ(read->m_pins[0]->m_alias, "+IN");
  // A block of this name for a device type that is no macro-model gives nothing.
  EXPECT_EQ(zantrax::ReadBehaviorText("(ParamMacroBehavior (prop DeviceType \"DIODE\"))"), nullptr);
  // Without a DeviceType there is no kind to make, and the answer is null as for a wrong one.
  EXPECT_EQ(zantrax::ReadBehaviorText("(ParamMacroBehavior (prop title \"x\"))"), nullptr);
}

}  // namespace
}  // namespace zxtest
