// The subcircuit and macro-model behaviours in the program as it starts on a copy of the starter
// parts database, with the start-up schematic's real control and ngspice: a divider stored as
// subcircuit text restored by the host, sent to the project's control and given to a part
// placed by a click, its text run; the starter's op-amp restored as its macro-model kind, given
// to the op-amp of an inverting amplifier drawn by clicks and run; and the placed op-amp's
// model read back from the control.
#include <gtest/gtest.h>

#include <QTableWidget>
#include <QTextEdit>
#include <cmath>
#include <complex>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "BehaviorRestore.h"
#include "DialogDriving.h"
#include "NodeLabels.h"
#include "RealEngineSupport.h"
#include "SchematicEvents.h"
#include "StarterProgramFixture.h"
#include "platform/DbCondition.h"
#include "platform/Recordset.h"
#include "platform/Text.h"
#include "platform/automation/TypedCall.h"
#include "xspice/xspice.h"
#include "zantrax/analyses/simulate.h"
#include "zantrax/behaviors/MacroBehavior.h"
#include "zantrax/behaviors/ParamMacro.h"
#include "zantrax/instrument_views/VisOptionControls.h"
#include "zantrax/testspanel/TransistorCurveForm.h"

namespace zxtest {
namespace {

constexpr const char* kDivider = ".subckt div a b c\nr1 a b 1k\nr2 b c 3k\n.ends\n";

// The values the engine sent at the operating point, by vector name in lower case.
std::map<std::string, double>& OperatingPoint() {
  static std::map<std::string, double> values;
  return values;
}

void OnOperatingPoint(const char* vector, double value) {
  OperatingPoint()[platform::AsciiLower(vector)] = value;
}

// The voltage of the node at the operating point of the deck, run on the engine library; NaN
// when the run gave none.
double NodeVoltage(const std::string& deck, const std::string& node) {
  OperatingPoint().clear();
  DefineSendPoint(nullptr);
  DefineSendPoints(nullptr);
  DefineSendDouble(&OnOperatingPoint);
  const int status = ipc_run_simulation(0, 0, 0, deck.c_str());
  DefineSendDouble(nullptr);
  EXPECT_EQ(status, 0) << deck;
  for (const std::string& name : {node, "v(" + node + ")"})
    if (const auto it = OperatingPoint().find(name); it != OperatingPoint().end())
      return it->second;
  ADD_FAILURE() << "no v(" << node << ") in the run of\n" << deck;
  return std::nan("");
}

class MacroBehaviorsRun : public StarterProgram {
 protected:
  void SetUp() override {
    StartActive(true);
    if (HasFatalFailure()) return;
    // A click on the empty sheet first, as a user's first look around.
    ClickAt({700, 600}, {-20, -20});
    platform::testing::Messages().Clear();
  }

  std::int64_t Add(const char* table,
                   const std::vector<std::pair<const char*, platform::db::Value>>& values) {
    platform::db::Recordset rs(&form->m_database);
    rs.Open(platform::db::OpenType::Dynaset, table);
    rs.AddNew();
    for (const auto& [column, value] : values) rs.SetFieldValue(column, value);
    rs.Update();
    return rs.GetLastInsertId();
  }
  std::int64_t ModelId(const std::string& name) {
    platform::db::Recordset rs(&form->m_database);
    rs.m_filter = platform::db::Condition::Eq("Name", name);
    rs.Open(std::nullopt, "SimModels");
    return rs.IsEOF() ? -1 : rs.GetLong("id");
  }
  // The deck body the control builds for a run.
  std::string Body() {
    Form()->Document()->SelectCircuit();
    const std::string body = platform::automation::CallText(
        Ctl()->control(), MethodId("GetDeckBody"), std::int16_t{1}, std::int16_t{0},
        std::int16_t{0}, std::int16_t{1}, std::int16_t{0}, std::int16_t{0}, std::int16_t{0});
    platform::testing::Messages().Clear();
    return body;
  }
  // The lines of the text from the one that begins with `first` to the next ".ends", each
  // ending in a line feed; empty when there is no such line.
  static std::string Block(const std::string& text, const std::string& first) {
    std::istringstream in(text);
    std::string block;
    bool inside = false;
    for (std::string line; std::getline(in, line);) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      if (!inside && platform::AsciiLower(line).rfind(first, 0) == 0) inside = true;
      if (!inside) continue;
      block += line + "\n";
      if (platform::AsciiLower(line).rfind(".ends", 0) == 0) break;
    }
    return block;
  }
  // A divider stored as a SubCktText row with pins named as a transistor's symbol pins,
  // restored by the host, sent to the start-up project and given to a 2N3904 dropped by a click:
  // the part's reference name.
  std::string PlaceDivider() {
    const std::int64_t model = Add("SimModels", {{"Name", "div"}, {"Internal Type", 35}});
    for (const auto& [name, ordinal] :
         {std::pair{"a;C", 0}, std::pair{"b;B", 1}, std::pair{"c;E", 2}})
      Add("Pins",
          {{"name", name}, {"ord", ordinal}, {"parentID", model}, {"num", -1}, {"active", true}});
    Add("SubCktText", {{"parentID", model}, {"modelText", kDivider}});

    zantrax::BehaviorHandle b = zantrax::shell::RestoreBehaviorDB(&form->m_database, model);
    FailOnMessages();
    auto* div = dynamic_cast<zantrax::CMacroBehavior*>(b.get());
    EXPECT_NE(div, nullptr);
    if (!div) return {};
    EXPECT_EQ(div->m_title, "div");
    EXPECT_EQ(div->m_text, kDivider);
    EXPECT_FALSE(div->m_modelRequired);
    EXPECT_FALSE(div->m_modelAvailable);
    EXPECT_TRUE(div->m_dependencies.empty());

    Form()->Document()->SelectCircuit();
    EXPECT_EQ(std::string(Ctl()->GetModelSpiceText("div")), "") << "not the control's yet";
    div->SendToProject(*Form()->Document()->GetProject());
    FailOnMessages();
    Form()->Document()->SelectCircuit();
    EXPECT_EQ(Block(std::string(Ctl()->GetModelSpiceText("div")), ".subckt div"), kDivider)
        << "the control holds it among the circuit's models";

    const std::string ref = PlaceAt("2N3904", {300, 320});
    EXPECT_FALSE(ref.empty());
    if (ref.empty()) return {};
    Form()->Document()->SelectCircuit();
    EXPECT_EQ(Ctl()->SelectModelFromZDF(ref, std::string(div->WriteText())), 1);
    FailOnMessages();
    Form()->Document()->SelectCircuit();
    EXPECT_EQ(platform::AsciiLower(std::string(Ctl()->GetModelName(ref))), "div");
    return ref;
  }
  // The value of the signal of the last AC run at its one frequency.
  std::complex<double> AcValue(const std::string& node) {
    zantrax::CCircuitProject* project = Form()->Document()->GetProject();
    auto* simIF = dynamic_cast<zantrax::CircuitProjectSimIF*>(project->GetProjectSimIF());
    zantrax::CSimulationResult* r = simIF ? simIF->FindSimulationResult(2) : nullptr;
    zantrax::TQVSignal* v = r ? r->FindSignal(("v(" + node + ")").c_str()) : nullptr;
    if (!v || v->GetLength() == 0) return {std::nan(""), std::nan("")};
    return {v->GetReal(v->GetLength() - 1), v->GetImag(v->GetLength() - 1)};
  }
};

// The divider of a SubCktText row: restored as a subcircuit, sent to the project, imported by
// the control as one of the circuit's models, and given to a part dropped by a click; the
// subcircuit text the part's deck carries divides 1 V to 0.75 V.
TEST_F(MacroBehaviorsRun, AStoredSubcircuitReachesTheControlAndItsPartRunsOnTheEngine) {
  const std::string ref = PlaceDivider();
  if (HasFatalFailure()) return;
  const std::string body = Body();
  const std::string subckt = Block(body, ".subckt div");
  ASSERT_FALSE(subckt.empty()) << body;
  const std::string deck = "divider\nV1 in 0 1\nX1 in out 0 div\n" + subckt + ".op\n.end\n";
  EXPECT_NEAR(NodeVoltage(deck, "out"), 0.75, 1e-9) << deck;
  QTest::mouseMove(Port(), QPoint(1, 1));
}

// The curve tracer opened from the Schematic menu on that part shows its subcircuit text.
TEST_F(MacroBehaviorsRun, TheCurveTracerShowsTheSubcircuitTextOfTheSelectedPart) {
  const std::string ref = PlaceDivider();
  if (HasFatalFailure()) return;
  // A test of the transistors' category for the tracer to open: an empty project.
  const std::filesystem::path test = TestDir() / "trace_transistor.cpr";
  std::ofstream(test, std::ios::binary) << "(circuitProject (prop title \"trace\"))\n";
  Add("Curve Tracer Tests", {{"name", "transistor"},
                             {"pathname", test.string()},
                             {"DUT", "Q1"},
                             {"category", "analog:active:transistors"}});
  zantrax::shell::SetActivePart(ref);
  std::string shown, behavior;
  bool textVisible = false, gridVisible = true;
  int view = -1;
  OnDialog dialog(watchdog, [&](QDialog& dlg) {
    auto* tracer = dynamic_cast<zantrax::TFormTransistorCurve*>(&dlg);
    ASSERT_NE(tracer, nullptr) << dlg.windowTitle().toStdString();
    shown = tracer->RichEditSubcircuit->toPlainText().toStdString();
    textVisible = tracer->RichEditSubcircuit->isVisible();
    gridVisible = tracer->StringGridParams->isVisible();
    view = tracer->LMDRadioGroupModelView->ItemIndex();
    if (tracer->m_behavior) behavior = typeid(*tracer->m_behavior).name();
    QTest::mouseClick(tracer->LMDButtonCancel, Qt::LeftButton);
  });
  form->RunMenuHandler("CurveTracerClick");
  ASSERT_TRUE(dialog.shown) << "no curve tracer opened";
  FailOnMessages();
  EXPECT_EQ(behavior, typeid(zantrax::CMacroBehavior).name());
  EXPECT_EQ(shown, kDivider);
  EXPECT_TRUE(textVisible);
  EXPECT_FALSE(gridVisible);
  EXPECT_EQ(view, 1) << "Subcircuit Text";
  QTest::mouseMove(Port(), QPoint(1, 1));
}

// The starter's LM741CN restored as the op-amp kind with its stored values, its block given to
// the op-amp of an inverting amplifier of 1 kOhm and 10 kOhm drawn by clicks: a gain of -10 at
// 100 Hz; read back from the control, the placed op-amp's model is the op-amp kind with the
// values the control holds.
TEST_F(MacroBehaviorsRun, TheStarterOpAmpInvertsWithAGainOfTenAndReadsBackFromTheControl) {
  const std::int64_t id = ModelId("LM741CN");
  ASSERT_GT(id, 0);
  zantrax::BehaviorHandle b = zantrax::shell::RestoreBehaviorDB(&form->m_database, id);
  FailOnMessages();
  ASSERT_NE(b, nullptr);
  ASSERT_EQ(typeid(*b), typeid(zantrax::COpampBehavior));
  auto& amp = static_cast<zantrax::COpampBehavior&>(*b);
  EXPECT_EQ(amp.m_title, "LM741CN");
  ASSERT_EQ(amp.m_values.size(), 19u);
  // Stored without values of its own: the op-amp's defaults, none given.
  zantrax::CValue* gain = amp.GetParamByName("DC_dm_gain");
  ASSERT_NE(gain, nullptr);
  EXPECT_EQ(gain->m_text, "106");
  EXPECT_FALSE(gain->m_given);
  EXPECT_EQ(amp.m_pins.size(), 5u);
  // 100 dB of open-loop gain, given: the closed loop is still -10 within 0.01 %.
  gain->SetText("100");

  const std::string u = PlaceAt("LM741CN", {400, 330});
  const std::string vin = PlaceAt("AC_Voltage_Source", {150, 330});
  Ctl()->ChoosePartByNameWithValue("Resistor_generic", "1k");
  QApplication::processEvents();
  ClickAt({250, 200});
  const std::string r1 = std::string(Ctl()->GetPartRefname(static_cast<std::int16_t>(Ctl()->GetPartsListCount() - 1)));
  Ctl()->ChoosePartByNameWithValue("Resistor_generic", "10k");
  QApplication::processEvents();
  ClickAt({450, 160});
  const std::string r2 = std::string(Ctl()->GetPartRefname(static_cast<std::int16_t>(Ctl()->GetPartsListCount() - 1)));
  const std::string vp = PlaceAt("Battery", {600, 330});
  const std::string vm = PlaceAt("Battery", {700, 330});
  const std::string g = PlaceAt("Ground", {400, 500});
  ASSERT_FALSE(u.empty() || vin.empty() || vp.empty() || vm.empty() || g.empty());
  ASSERT_EQ(Ctl()->GetPartsListCount(), 7);
  const Nets nets = {{"in", {vin + ":+", r1 + ":1"}},
                     {"minus", {r1 + ":2", r2 + ":1", u + ":-IN"}},
                     {"out", {r2 + ":2", u + ":OUT"}},
                     {"vp", {vp + ":+", u + ":+VS"}},
                     {"vm", {vm + ":-", u + ":-VS"}},
                     {"0", {vin + ":-", u + ":+IN", vp + ":-", vm + ":+", g + ":g"}}};
  const std::string text = Wired(Text(), nets);
  ASSERT_FALSE(text.empty()) << Text();
  LoadCircuit(*form, Form(), text);

  Form()->Document()->SelectCircuit();
  EXPECT_EQ(Ctl()->SelectModelFromZDF(u, std::string(amp.WriteText())), 1);
  FailOnMessages();

  DeckWatch engine;
  zantrax::CCircuitProject* project = Form()->Document()->GetProject();
  auto* simIF = dynamic_cast<zantrax::CircuitProjectSimIF*>(project->GetProjectSimIF());
  ASSERT_NE(simIF, nullptr);
  simIF->SetEngine(&engine);
  simIF->DisableAllSimulations();
  simIF->SetACEnabled(true);
  zantrax::CSimulation* ac = simIF->GetAnalysis(2);
  ac->SetParamByKeyword("step_by", "lin");
  ac->SetParamByKeyword("numsteps", "1");
  ac->SetParamByKeyword("start", "100");
  ac->SetParamByKeyword("stop", "100");
  form->RunBatchClick();
  FailOnMessages();
  ASSERT_FALSE(engine.decks.empty());
  // The nets by the pins they join: the source's "+" and the op-amp's output.
  Form()->Document()->SelectCircuit();
  const std::string inNode = platform::AsciiLower(std::string(Ctl()->GetNodeName(vin, 0)));
  const std::string outNode = platform::AsciiLower(std::string(Ctl()->GetNodeName(u, 2)));
  ASSERT_NE(inNode, outNode);
  const std::complex<double> in = AcValue(inNode), out = AcValue(outNode);
  ASSERT_FALSE(std::isnan(out.real())) << engine.decks.back();
  const std::complex<double> ratio = out / in;
  EXPECT_NEAR(ratio.real(), -10, 10 * 0.005) << engine.decks.back();
  EXPECT_NEAR(ratio.imag(), 0, 10 * 0.005) << engine.decks.back();

  // The control's model of the placed op-amp, read into its class.
  zantrax::BehaviorHandle back = Form()->RestoreBehaviorFromControl(u);
  FailOnMessages();
  ASSERT_NE(back, nullptr) << std::string(Ctl()->GetModelZdfText(u));
  EXPECT_EQ(typeid(*back), typeid(zantrax::COpampBehavior));
  EXPECT_EQ(back->m_title, "LM741CN");
  ASSERT_EQ(back->m_values.size(), 19u);
  zantrax::CValue* held = back->GetParamByName("DC_dm_gain");
  ASSERT_NE(held, nullptr);
  EXPECT_EQ(held->m_text, "100");
  EXPECT_TRUE(held->m_given);
  EXPECT_FALSE(back->m_values[0]->m_given) << "only what the control holds given";
  QTest::mouseMove(Port(), QPoint(1, 1));
}

}  // namespace
}  // namespace zxtest
