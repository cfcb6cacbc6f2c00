// The program as it starts on a copy of the starter parts database, given a parameterised
// subcircuit: restored by the application's RestoreBehaviorDB and RestoreBehaviorByName
// through the data module its start-up made, its definition sent to the real schematic
// control, and its behaviour text given to a placed part.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "BehaviorRestore.h"
#include "NodeLabels.h"
#include "StarterProgramFixture.h"
#include "platform/Recordset.h"
#include "platform/automation/TypedCall.h"
#include "zantrax/behaviors/ParamSub.h"
#include "zantrax/behaviors/ProcessModel.h"
#include "zantrax/partsdb/DataMod1.h"

namespace zxtest {
namespace {

constexpr const char* kParamDivider = ".subckt div a b c\nr1 a b {r}\nr2 b c {r*3}\n.ends\n";
constexpr const char* kSeries = ".subckt rser 1 2\nr1 1 3 {r}\nr2 3 2 {r}\n.ends\n";

class ParamSubRestoreRun : public StarterProgram {
 protected:
  std::int64_t Add(const char* table,
                   const std::vector<std::pair<const char*, platform::db::Value>>& values) {
    platform::db::Recordset rs(&form->m_database);
    rs.Open(platform::db::OpenType::Dynaset, table);
    rs.AddNew();
    for (const auto& [column, value] : values) rs.SetFieldValue(column, value);
    rs.Update();
    return rs.GetLastInsertId();
  }
  // A stored divider: its definition with r (default 1k), a SimModels row of type 57 and its
  // ParamSubModels row, and r stored as 2k.
  std::int64_t Stored(const char* name, const char* definitionName, const char* text) {
    const std::int64_t definition =
        Add("Param Sub Defn",
            {{"name", definitionName}, {"description", "divider"}, {"modelText", text}});
    Add("ParamDefn", {{"Model ID", definition},
                      {"Model Type", "ParamSub"},
                      {"Name", "r"},
                      {"arrayIndex", 0},
                      {"Type", 0x2004},
                      {"default value", "1k"}});
    const std::int64_t model = Add("SimModels", {{"Name", name}, {"Internal Type", 57}});
    const std::int64_t row =
        Add("ParamSubModels", {{"parentID", model}, {"Model Type", definitionName}});
    Add("ParamValues2", {{"ownerID", row},
                         {"arrayIndex", 0},
                         {"paramID", 0},
                         {"stringVal", "2k"},
                         {"valueType", 4},
                         {"modelClass", 10},
                         {"floatVal", 2000.0},
                         {"bGiven", true}});
    return model;
  }
};

TEST_F(ParamSubRestoreRun, TheHostRestoresClassTenAsAParameterisedSubcircuitAndSendsIt) {
  ASSERT_TRUE(form->m_database.IsOpen());
  ASSERT_NE(zantrax::DataModule1(), nullptr);
  const std::int64_t id = Stored("Divider 2k", "div", kParamDivider);
  const std::int64_t series = Stored("Series 2k", "rser", kSeries);
  FailOnMessages();

  zantrax::BehaviorHandle b = zantrax::shell::RestoreBehaviorDB(&form->m_database, id);
  auto* paramSub = dynamic_cast<zantrax::CParamSubBehavior*>(b.get());
  ASSERT_NE(paramSub, nullptr);
  FailOnMessages();
  EXPECT_EQ(paramSub->m_originalTitle, "Divider 2k");
  EXPECT_EQ(paramSub->m_title, "div");
  EXPECT_EQ(paramSub->GetModelClass(), 10);
  EXPECT_EQ(paramSub->GetPinCount(), 3);
  ASSERT_EQ(paramSub->m_values.size(), 1u);
  EXPECT_EQ(paramSub->m_values[0]->m_text, "2k");
  const std::string subckt(paramSub->GetSubcktText(false));
  EXPECT_EQ(subckt.rfind(".subckt div a b c\nr1 a b  2k\n", 0), 0u) << subckt;

  zantrax::BehaviorHandle byName =
      zantrax::shell::RestoreBehaviorByName(&form->m_database, "Divider 2k");
  EXPECT_NE(dynamic_cast<zantrax::CParamSubBehavior*>(byName.get()), nullptr);
  EXPECT_EQ(zantrax::shell::RestoreBehaviorByName(&form->m_database, "divider 2k"), nullptr);
  FailOnMessages();

  // The definition reaches the control, which gives it back whole.
  Form()->Document()->SelectCircuit();
  EXPECT_EQ(std::string(Ctl()->GetParamSubModelTypeZdfText("div")), "");
  paramSub->SendToControl(*Ctl());
  FailOnMessages();
  const std::string held(Ctl()->GetParamSubModelTypeZdfText("div"));
  zantrax::CElementInList* read = zantrax::ReadModelText(held);
  auto* back = dynamic_cast<zantrax::CParamSubModelType*>(read);
  ASSERT_NE(back, nullptr) << held;
  EXPECT_EQ(std::string(back->m_modelText), kParamDivider);
  back->Release();

  // The behaviour's text given to a placed part makes its deck line an instance of the
  // subcircuit.
  const std::string ref = PlaceNext("Resistor_generic");
  ASSERT_FALSE(ref.empty());
  Form()->Document()->SelectCircuit();
  zantrax::BehaviorHandle two = zantrax::shell::RestoreBehaviorDB(&form->m_database, series);
  ASSERT_NE(dynamic_cast<zantrax::CParamSubBehavior*>(two.get()), nullptr);
  two->SendToControl(*Ctl());
  // Two pins where the resistor had two: the control takes it without asking.
  EXPECT_EQ(Ctl()->SelectModelFromZDF(ref, two->WriteText()), 1);
  FailOnMessages();
  Form()->Document()->SelectCircuit();
  const std::string body = platform::automation::CallText(
      Ctl()->control(), MethodId("GetDeckBody"), std::int16_t{1}, std::int16_t{0},
      std::int16_t{0}, std::int16_t{1}, std::int16_t{0}, std::int16_t{0}, std::int16_t{0});
  const std::string spiceName(Ctl()->GetPartSpiceName(ref));
  std::string line;
  for (std::size_t at = 0; at < body.size();) {
    const std::size_t end = std::min(body.find('\n', at), body.size());
    const std::string candidate = body.substr(at, end - at);
    if (platform::IStartsWith(candidate, spiceName + " ")) line = candidate;
    at = end + 1;
  }
  ASSERT_FALSE(line.empty()) << spiceName << " in\n" << body;
  EXPECT_TRUE(platform::IStartsWith(line, "x")) << line;
  EXPECT_NE(platform::AsciiLower(line).find(" rser"), std::string::npos) << line;
  EXPECT_NE(body.find(".subckt rser 1 2"), std::string::npos) << body;
  // The pointer is left off the places the next program's first clicks go to, which would
  // otherwise reach them without a move.
  QTest::mouseMove(Port(), QPoint(1, 1));
}

}  // namespace
}  // namespace zxtest
