// The subcircuit and parameterised macro-model behaviours restored through the program's data
// module from a parts database made by the schema code: the subcircuit's "SubCktText" row and
// pins, what a missing row or a closed connection does, and a macro-model's values from the
// class-0 parameter rows.
#include <gtest/gtest.h>

#include <string>
#include <typeinfo>
#include <vector>

#include "BehaviorsDatabase.h"
#include "zantrax/behaviors/BehaviorFactory.h"
#include "zantrax/behaviors/MacroBehavior.h"
#include "zantrax/behaviors/ParamMacro.h"

namespace zxtest {
namespace {

using zantrax::BehaviorHandle;
using zantrax::CMacroBehavior;
using zantrax::CString;

// The names are in lower case, so they compare equal to pins taken from the header, which come out
// lowered.
constexpr const char* kDivider = ".subckt div a b c\nr1 a b 1k\nr2 b c 3k\n.ends\n";

class MacroRestore : public BehaviorsDatabase {
 protected:
  // Returns the id of the new text row, which is not the id to restore by: RestoreDB is given the
  // parent model's id and finds this row through parentID.
  std::int64_t SubcircuitRow(std::int64_t parent, const char* text) {
    return Add("SubCktText", {{"parentID", parent}, {"modelText", text}});
  }
  static BehaviorHandle NewMacro() { return zantrax::HoldBehavior(new CMacroBehavior); }
  // The cast is unchecked, so it may be used only on handles that hold a CMacroBehavior, such as
  // those from NewMacro.
  static CMacroBehavior& M(const BehaviorHandle& b) { return static_cast<CMacroBehavior&>(*b); }
};

TEST_F(MacroRestore, TheSubcircuitTakesItsTextRowPinsAndClass) {
  const std::int64_t model = SimModel("div", 35, 0, 0, "divider");
  Pins(model, {{"a", 0}, {"b", 1}, {"c", 2}});
  const std::int64_t row = SubcircuitRow(model, kDivider);
  Module();
  BehaviorHandle b = NewMacro();
  ASSERT_TRUE(b->RestoreDB(static_cast<int>(model), true));
  EXPECT_TRUE(Messages().messages.empty());
  CMacroBehavior& div = M(b);
  // Two ids are kept apart: m_rowId is that of the text row and m_modelDbId that of the model it
  // belongs to.
  EXPECT_EQ(div.m_rowId, row);
  EXPECT_EQ(div.m_modelDbId, model);
  EXPECT_EQ(div.m_text, kDivider);
  EXPECT_EQ(div.m_title, "div");
  EXPECT_EQ(div.m_description, "divider");
  EXPECT_EQ(div.m_modelClass, 2);
  EXPECT_EQ(div.m_pinNames, (std::vector<CString>{"a", "b", "c"}));
  EXPECT_EQ(PinNames(div), (std::vector<std::string>{"a", "b", "c"}));
  // A second restore gives the same pin names, not twice as many.
  ASSERT_TRUE(b->RestoreDB(static_cast<int>(model), true));
  // The list of names has to be emptied before it is filled, or the second restore would leave
  // six.
  EXPECT_EQ(div.m_pinNames.size(), 3u);
}

TEST_F(MacroRestore, PinsStoredWithoutAliasesAreThoseOfTheHeader) {
  const std::int64_t model = SimModel("DIV", 35);
  // The stored names A and C differ from the expected ones in case, which shows that the header's
  // lowered names win over those of the rows.
  Pins(model, {{"A", 0}, {"b", 1}, {"C", 2}});
  SubcircuitRow(model, ".SUBCKT Div A B C\nR1 A B 1k\nR2 B C 3k\n.ENDS\n");
  Module();
  BehaviorHandle b = NewMacro();
  ASSERT_TRUE(b->RestoreDB(static_cast<int>(model), true));
  EXPECT_EQ(PinNames(M(b)), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(M(b).m_modelName, "div") << "the header's name, in lower case";
}

TEST_F(MacroRestore, AModelWithoutPinRowsTakesTheHeadersPins) {
  const std::int64_t model = SimModel("div", 35);
  // No pin rows are added here, so the names and the aliases both have to come from the header.
  SubcircuitRow(model, kDivider);
  Module();
  BehaviorHandle b = NewMacro();
  ASSERT_TRUE(b->RestoreDB(static_cast<int>(model), true));
  EXPECT_EQ(PinNames(M(b)), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(PinAliases(M(b)), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(M(b).m_pinNames, (std::vector<CString>{"a", "b", "c"}));
}

TEST_F(MacroRestore, AMissingRowIsReportedAndTheClosedDatabaseIsSilent) {
  const std::int64_t model = SimModel("div", 35);
  Module();
  BehaviorHandle b = NewMacro();
  // A marker text: if it is still there after the failed restore, the failure left the behaviour's
  // text alone.
  M(b).m_text = "kept";
  EXPECT_FALSE(b->RestoreDB(static_cast<int>(model), true));
  ASSERT_EQ(Messages().messages.size(), 1u);
  EXPECT_EQ(Messages().Last().text, "Problem restoring simulation model.");
  EXPECT_EQ(Messages().Last().caption, "Error");
  EXPECT_EQ(M(b).m_text, "kept");
  EXPECT_EQ(M(b).m_title, "");

  // By id a subcircuit reads nothing: class 2, false.
  Messages().Clear();
  SubcircuitRow(model, kDivider);
  // Set to another value first, so that the 2 read afterwards must come from the call.
  M(b).m_modelClass = 0;
  EXPECT_FALSE(b->RestoreDBById(static_cast<int>(model), true));
  EXPECT_EQ(M(b).m_modelClass, 2);
  EXPECT_EQ(M(b).m_text, "kept");
  EXPECT_TRUE(Messages().messages.empty());

  // A text row whose SimModels row has gone: the base restore's failure is the answer.
  const std::int64_t orphan = model + 100;
  SubcircuitRow(orphan, kDivider);
  EXPECT_FALSE(b->RestoreDB(static_cast<int>(orphan), true));
  EXPECT_EQ(Messages().Texts(), (std::vector<std::string>{"Problem restoring simulation model."}));

  Messages().Clear();
  db.Close();
  // A closed connection also gives false, but without the message that a missing row raises.
  EXPECT_FALSE(b->RestoreDB(static_cast<int>(model), true));
  EXPECT_TRUE(Messages().messages.empty());
}

TEST_F(MacroRestore, AMacroModelTakesItsValuesFromTheClassZeroRows) {
  const std::int64_t model = SimModel("LM741", 28);
  const std::int64_t row = Add("PrimSimModels", {{"parentID", model}, {"SpiceModelID", -1}});
  // The second number is the index in m_values and the last one the class of the row: the first
  // call fills m_values[2] with "100". Of the three rows only the two in class 0 are read.
  Value({row, 2, 3, "100", 4, 0});     // DC_dm_gain
  Value({row, 6, 7, "50", 4, 0});      // res_out
  Value({row, 7, 8, "0.7", 4, 3});     // pos_slew in class 3: not read
  Module();
  BehaviorHandle b = zantrax::HoldBehavior(zantrax::CreateBehavior(28, "LM741"));
  ASSERT_EQ(typeid(*b), typeid(zantrax::COpampBehavior));
  ASSERT_TRUE(b->RestoreDBById(static_cast<int>(model), true));
  EXPECT_TRUE(Messages().messages.empty());
  auto& amp = static_cast<zantrax::CParamMacroBehavior&>(*b);
  EXPECT_EQ(amp.m_title, "LM741");
  EXPECT_EQ(amp.m_rowId, row);
  // The model's own class is 3, yet its values come from class 0. The class 3 row for index 7 is
  // therefore passed over, and that value keeps its default and stays marked as not given.
  EXPECT_EQ(amp.GetModelClass(), 3);
  ASSERT_EQ(amp.m_values.size(), 19u);
  EXPECT_EQ(amp.m_values[2]->m_text, "100");
  EXPECT_TRUE(amp.m_values[2]->m_given);
  EXPECT_EQ(amp.m_values[6]->m_text, "50");
  EXPECT_FALSE(amp.m_values[7]->m_given);
  EXPECT_EQ(amp.m_values[7]->m_text, "0.5") << "the default";
  EXPECT_EQ(amp.GetProcessModel(), nullptr);
  EXPECT_FALSE(amp.m_modelRequired);
  // The lookup by name returns the entry held in m_values, not a copy, so a change made through it
  // changes the behaviour.
  EXPECT_EQ(amp.GetParamByName("dc_dm_gain"), amp.m_values[2].get());
}

}  // namespace
}  // namespace zxtest
