// Process models and parameterised-subcircuit definitions restored through the data module the
// program's start-up made on a copy of the starter database, sent to the real schematic control
// of the start-up schematic, and found there by the control's own methods.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "BehaviorRestore.h"
#include "StarterProgramFixture.h"
#include "platform/DbCondition.h"
#include "platform/Recordset.h"
#include "zantrax/behaviors/ModelTypes.h"
#include "zantrax/behaviors/ProcessModel.h"
#include "zantrax/parsetree/EdifParse2.h"
#include "zantrax/partsdb/DataMod1.h"

namespace zxtest {
namespace {

// Each test restores a row through a host class and checks it by what comes back. The first two
// send the restored object on, one straight to the control and one through a project, then read
// the control's text for it back into a host class with ReadModelText. Rows the starter lacks are
// written first with Add through the form's own open database. The last test sends nothing and
// only checks the class, type and title of what it restored.
class ModelSendingRun : public StarterProgram {
 protected:
  // An ASSERT in the base SetUp leaves only that function, so the fatal state is tested before
  // form is used. RestoreDB and RestoreDBByName are passed no database in these tests, which is
  // why the data module's connection is asserted here.
  void SetUp() override {
    StarterProgram::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(form->m_database.IsOpen());
    ASSERT_NE(Form(), nullptr);
    ASSERT_NE(zantrax::DataModule1(), nullptr);
    ASSERT_TRUE(zantrax::DataModule1()->IsConnected());
  }

  std::int64_t Add(const char* table,
                   const std::vector<std::pair<const char*, platform::db::Value>>& values) {
    platform::db::Recordset rs(&form->m_database);
    rs.Open(platform::db::OpenType::Dynaset, table);
    rs.AddNew();
    for (const auto& [column, value] : values) rs.SetFieldValue(column, value);
    rs.Update();
    // The id is read after Update has written the row; a child row such as a ParamDefn carries it
    // as its "Model ID".
    return rs.GetLastInsertId();
  }

  // The names of the process models the control of the start-up schematic lists.
  std::vector<std::string> ControlModels() {
    std::vector<std::string> names;
    const int count = Ctl()->GetProcessModelCount();
    for (int i = 0; i < count; ++i)
      names.emplace_back(Ctl()->GetProcessModelName(static_cast<std::int16_t>(i)));
    return names;
  }
};

TEST_F(ModelSendingRun, TheStarterDiodeModelSentWithItsTypeIsListedWithItsStoredIS) {
  platform::db::Recordset row(&form->m_database);
  row.m_filter = platform::db::Condition::Eq("modelName", "D1N4148");
  row.Open(std::nullopt, "SpiceModel");
  ASSERT_FALSE(row.IsEOF());
  auto* model = new zantrax::CPrimitiveModel;
  // Retain takes a reference that the Release on the last line of the test gives back.
  model->Retain();
  ASSERT_TRUE(model->RestoreDB(static_cast<int>(row.GetLong("id")), false));
  FailOnMessages();
  const std::string name(model->GetName());
  // The row is found as "D1N4148" but the restored name is in lower case, and that spelling is the
  // one compared with the control's list.
  ASSERT_EQ(name, "d1n4148");
  ASSERT_NE(model->GetModelInfo(), nullptr);
  EXPECT_EQ(std::string(model->GetModelInfo()->m_name), "D");
  // Without this check, finding the name after the send would not show that the send put it there.
  for (const std::string& listed : ControlModels()) ASSERT_NE(listed, name) << "not there yet";

  Form()->Document()->SelectCircuit();
  model->SendToControl(*Ctl());
  FailOnMessages();

  const std::vector<std::string> listed = ControlModels();
  EXPECT_NE(std::find(listed.begin(), listed.end(), name), listed.end());
  const std::string is(Ctl()->GetModelParamValue(name, "is"));
  // The control answers with parse text, not a bare number, so it is parsed into a CValue that the
  // unique_ptr owns. The value keeps the text as given, "2.5n", while GetDouble applies the
  // suffix: 2.5 times 1e-9.
  std::unique_ptr<zantrax::CValue> value(zantrax::ValueFromParseText(is));
  ASSERT_NE(value, nullptr) << is;
  EXPECT_EQ(std::string(value->GetGivenText()), "2.5n");
  EXPECT_DOUBLE_EQ(value->GetDouble(), 2.5e-9);
  // The type came first: the control holds it with its kind word and its definitions.
  const std::string typeText(Ctl()->GetPrimitiveModelTypeZdfText("d"));
  zantrax::CElementInList* read = zantrax::ReadModelText(typeText);
  // ReadModelText returns the base element type; the cast proves that the text was read as a
  // primitive model type and not as another kind.
  auto* type = dynamic_cast<zantrax::CPrimitiveModelType*>(read);
  ASSERT_NE(type, nullptr) << typeText;
  EXPECT_EQ(type->m_identifiers, std::vector<zantrax::CString>{"D"});
  ASSERT_NE(type->m_paramList.Get(0), nullptr);
  EXPECT_EQ(std::string(type->m_paramList.Get(0)->m_name), "is");
  // Equal counts show that the whole parameter list arrived, not just the first entry checked
  // above.
  EXPECT_EQ(type->m_paramList.Count(), model->GetModelInfo()->m_paramList.Count());
  type->Release();
  model->Release();
}

TEST_F(ModelSendingRun, ADefinitionSentByTheProjectReachesItsFirstSchematicAndNoFormNothing) {
  // Quotes, braces, a semicolon and line feeds are all in the text, so the comparison further down
  // fails if any of them is lost or changed on the way through the control.
  const std::string text =
      ".subckt capacitor_quoted 1 2\nC1 1 3 {C}\nR1 3 2 {esr} ; \"ESR\"\n.ends";
  const std::int64_t id =
      Add("Param Sub Defn",
          {{"name", "capacitor_quoted"}, {"description", "C with \"ESR\""}, {"modelText", text}});
  // The parameter row belongs to the definition through "Model ID" and "Model Type" together.
  Add("ParamDefn", {{"Model ID", id},
                    {"Model Type", "ParamSub"},
                    {"Name", "C"},
                    {"arrayIndex", 0},
                    {"Type", 0x2004},
                    {"default value", "1u"}});
  Add("Param Sub Defn", {{"name", "inductor_ideal_test"}, {"modelText", "L1 1 2 {L}"}});

  zantrax::CParamSubModelType definition;
  // Stored in lower case and asked for in upper case: this restore finds the name whatever its
  // case.
  ASSERT_TRUE(definition.RestoreDBByName("CAPACITOR_QUOTED"));
  zantrax::CCircuitProject* project = Form()->Document()->GetProject();
  ASSERT_NE(project, nullptr);
  definition.SendToProject(*project);
  FailOnMessages();

  // What the control holds writes back the text that was sent, quotes and all.
  Form()->Document()->SelectCircuit();
  const std::string held(Ctl()->GetParamSubModelTypeZdfText("capacitor_quoted"));
  ASSERT_FALSE(held.empty());
  zantrax::CElementInList* read = zantrax::ReadModelText(held);
  auto* back = dynamic_cast<zantrax::CParamSubModelType*>(read);
  ASSERT_NE(back, nullptr) << held;
  EXPECT_EQ(std::string(back->m_modelText), text);
  EXPECT_EQ(std::string(back->m_description), "C with \"ESR\"");
  ASSERT_NE(back->m_paramList.Get(0), nullptr) << held;
  EXPECT_EQ(std::string(back->m_paramList.Get(0)->m_name), "C");
  back->Release();

  // This project has no schematic form, so the send has no control to reach. It must raise no
  // message, and the start-up schematic's control must not receive the definition instead.
  auto* formless = new zantrax::CCircuitProject;
  zantrax::CParamSubModelType other;
  ASSERT_TRUE(other.RestoreDBByName("inductor_ideal_test"));
  other.SendToProject(*formless);
  zantrax::DeleteElement(formless);
  FailOnMessages();
  EXPECT_EQ(std::string(Ctl()->GetParamSubModelTypeZdfText("inductor_ideal_test")), "");
}

// The starter's real resistor, inductor and capacitors are the parameterised subcircuits the
// Define Passive Part form restores by name, the name matched with its case.
TEST_F(ModelSendingRun, TheStartersRealPassivesRestoreByTheNamesThePassivePartFormUses) {
  for (const char* name : {"resistor_real", "inductor_real", "capacitor_real", "capacitor_ceramic",
                           "capacitor_electrolytic", "capacitor_tantalum"}) {
    SCOPED_TRACE(name);
    // This path is handed the database directly. The trace above names the passive that failed, as
    // the six share the same checks.
    const zantrax::BehaviorHandle behavior =
        zantrax::shell::RestoreBehaviorByName(&form->m_database, name);
    ASSERT_NE(behavior, nullptr);
    EXPECT_EQ(behavior->GetModelClass(), 10) << "a parameterised subcircuit";
    EXPECT_EQ(behavior->GetDeviceType(), 57);
    EXPECT_EQ(behavior->m_title, name);
  }
  FailOnMessages();
}

}  // namespace
}  // namespace zxtest
