// The primitive device behaviours in the program as it starts on a copy of the starter parts
// database, with the start-up schematic's real control and ngspice: restored from the database
// into their device classes, written with their process models, given to placed parts, and
// their deck lines run.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "BehaviorRestore.h"
#include "NodeLabels.h"
#include "RealEngineSupport.h"
#include "StarterProgramFixture.h"
#include "platform/DbCondition.h"
#include "platform/Recordset.h"
#include "platform/Text.h"
#include "platform/automation/TypedCall.h"
#include "xspice/xspice.h"
#include "zantrax/behaviors/BehaviorFactory.h"
#include "zantrax/behaviors/Devices.h"
#include "zantrax/behaviors/ProcessModel.h"

namespace zxtest {
namespace {

// The values the engine sent at the operating point, by vector name in lower case.
std::map<std::string, double>& SentValues() {
  static std::map<std::string, double> values;
  return values;
}

void OnSentDouble(const char* vector, double value) {
  SentValues()[platform::AsciiLower(vector)] = value;
}

// The current of V1 at the operating point of the deck, run on the engine library; NaN when
// the run gave none.
double CurrentOfV1(const std::string& deck) {
  SentValues().clear();
  // The program takes a run's values a point at a time; this run gives them one by one.
  DefineSendPoint(nullptr);
  DefineSendPoints(nullptr);
  DefineSendDouble(&OnSentDouble);
  const int status = ipc_run_simulation(0, 0, 0, deck.c_str());
  DefineSendDouble(nullptr);
  EXPECT_EQ(status, 0) << deck;
  const auto it = SentValues().find("v1");
  if (it != SentValues().end()) return it->second;
  std::string names;
  for (const auto& [name, value] : SentValues()) names += name + " ";
  ADD_FAILURE() << "no current of V1 among [" << names << "] in the run of\n" << deck;
  return std::nan("");
}

class PrimitiveBehaviorsRun : public StarterProgram {
 protected:
  void SetUp() override {
    StartActive(false);
    if (HasFatalFailure()) return;
    // A click on the empty sheet first, as a user's first look around: the view is the
    // window's focus before a part is dropped.
    ClickAt({600, 600}, {-20, -20});
    platform::testing::Messages().Clear();
  }

  std::int64_t ModelId(const std::string& name) {
    platform::db::Recordset rs(&form->m_database);
    rs.m_filter = platform::db::Condition::Eq("Name", name);
    rs.Open(std::nullopt, "SimModels");
    return rs.IsEOF() ? -1 : rs.GetLong("id");
  }

  // The deck body the control builds for a run, split in lines.
  std::vector<std::string> BodyLines() {
    Form()->Document()->SelectCircuit();
    const std::string body = platform::automation::CallText(
        Ctl()->control(), MethodId("GetDeckBody"), std::int16_t{1}, std::int16_t{0},
        std::int16_t{0}, std::int16_t{1}, std::int16_t{0}, std::int16_t{0}, std::int16_t{0});
    // Building it says what the circuit lacks (a ground); no run follows.
    platform::testing::Messages().Clear();
    std::vector<std::string> lines;
    std::istringstream in(body);
    for (std::string line; std::getline(in, line);) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      lines.push_back(line);
    }
    return lines;
  }
  // The part's instance line of the deck; empty when there is none.
  std::string DeckLine(const std::string& ref) {
    const std::string spiceName = platform::AsciiLower(std::string(Ctl()->GetPartSpiceName(ref)));
    for (const std::string& line : BodyLines())
      if (platform::AsciiLower(line).rfind(spiceName + " ", 0) == 0) return line;
    return {};
  }
  // The ".model" card of the name in the deck, with its continuation lines.
  std::string ModelCard(const std::string& name) {
    std::string card;
    bool in = false;
    for (const std::string& line : BodyLines()) {
      const std::string lower = platform::AsciiLower(line);
      if (lower.rfind(".model " + platform::AsciiLower(name) + " ", 0) == 0)
        in = true;
      else if (in && lower.rfind("+", 0) != 0)
        break;
      if (in) card += line + "\n";
    }
    return card;
  }

  static constexpr QPoint kFirst{300, 320};
};

// 1N4148 restored from the database is a diode with its process model; given to a placed
// Zener, its deck line names the 1N4148's model and the card is the one of the starter's own
// source line.
TEST_F(PrimitiveBehaviorsRun, TheStarterDiodeRestoredWithItsModelRunsAsItsOwnSourceLine) {
  const std::int64_t id = ModelId("1N4148");
  ASSERT_GT(id, 0);
  zantrax::BehaviorHandle b = zantrax::shell::RestoreBehaviorDB(&form->m_database, id);
  FailOnMessages();
  ASSERT_NE(b, nullptr);
  auto* diode = dynamic_cast<zantrax::CDiodeBehavior*>(b.get());
  ASSERT_NE(diode, nullptr);
  EXPECT_TRUE(diode->IsDiode());
  ASSERT_NE(diode->GetProcessModel(), nullptr);
  const std::string model = std::string(diode->GetProcessModel()->GetName());
  EXPECT_EQ(platform::AsciiLower(model), "d1n4148");
  EXPECT_EQ(diode->m_modelClass, 0);

  // The first click of a session goes where no later one does.
  const std::string ref = PlaceAt("Zener_5V1", kFirst);
  ASSERT_FALSE(ref.empty());
  EXPECT_EQ(platform::AsciiLower(DeckLine(ref)).find("d1n4148"), std::string::npos);
  Form()->Document()->SelectCircuit();
  EXPECT_EQ(Ctl()->SelectModelFromZDF(ref, std::string(diode->WriteTextWithModel())), 1);
  FailOnMessages();
  const std::string line = DeckLine(ref);
  std::istringstream words(line);
  std::vector<std::string> tokens;
  for (std::string w; words >> w;) tokens.push_back(w);
  ASSERT_EQ(tokens.size(), 4u) << line;
  EXPECT_EQ(platform::AsciiLower(tokens[3]), "d1n4148") << line;
  const std::string card = ModelCard(tokens[3]);
  ASSERT_FALSE(card.empty()) << "no card in the deck";

  // The part's line between a and ground with its card, against the starter's source line.
  std::string source;
  std::ifstream in(std::string(ZX_STARTER_SOURCE) + "/models.txt");
  for (std::string l; std::getline(in, l);)
    if (platform::IStartsWith(l, ".model D1N4148 ")) source = l;
  ASSERT_FALSE(source.empty());
  const auto deck = [](const std::string& instance, const std::string& cards) {
    return "diode at 0.6 V\nV1 a 0 DC 0.6\n" + instance + "\n" + cards + "\n.op\n.end\n";
  };
  const double fromPart = CurrentOfV1(deck(tokens[0] + " a 0 " + tokens[3], card));
  const double fromSource = CurrentOfV1(deck("D1 a 0 D1N4148", source));
  EXPECT_LT(fromSource, -1e-4);
  EXPECT_NEAR(fromPart, fromSource, 1e-9 * std::fabs(fromSource)) << card;
}

// A placed VCVS's behaviour read from its block into its class, given a gain and sent back:
// the engine's output is the gain times the input.
TEST_F(PrimitiveBehaviorsRun, AVCVSSentWithItsGainMultipliesItsInputOnTheEngine) {
  // Each part where it has room around it.
  const std::string e = PlaceAt("VCVS", kFirst), v = PlaceAt("Voltage_Source", {150, 320}),
                    r = PlaceAt("Resistor_generic", {450, 320}), g = PlaceAt("Ground", {300, 460});
  ASSERT_FALSE(v.empty() || e.empty() || r.empty() || g.empty()) << v << "," << e << "," << r << "," << g;
  const Nets nets = {{"in", {v + ":+", e + ":C+"}},
                     {"out", {e + ":+", r + ":1"}},
                     {"0", {v + ":-", e + ":-", e + ":C-", r + ":2", g + ":g"}}};
  const std::string text = Wired(Text(), nets);
  ASSERT_FALSE(text.empty());
  LoadCircuit(*form, Form(), text);
  DeckWatch watch;
  for (const char* gain : {"3", "10"}) {
    SCOPED_TRACE(gain);
    Form()->Document()->SelectCircuit();
    zantrax::BehaviorHandle read =
        zantrax::HoldBehavior(zantrax::ReadBehaviorText(std::string(Ctl()->GetModelZdfText(e))));
    auto* vcvs = dynamic_cast<zantrax::CVCVSBehavior*>(read.get());
    ASSERT_NE(vcvs, nullptr) << std::string(Ctl()->GetModelZdfText(e));
    vcvs->m_gain.SetText(gain);
    if (zantrax::CValue* value = vcvs->GetParamByName("gain")) value->SetText(gain);
    EXPECT_EQ(Ctl()->SelectModelFromZDF(e, std::string(vcvs->WriteText())), 1);
    FailOnMessages();
    RunOperatingPoint(watch, "0");
    Form()->Document()->SelectCircuit();
    // The nets by the pins they join: the source's "+" and the VCVS's "+".
    const std::string inNode = platform::AsciiLower(std::string(Ctl()->GetNodeName(v, 0)));
    const std::string outNode = platform::AsciiLower(std::string(Ctl()->GetNodeName(e, 0)));
    ASSERT_NE(inNode, outNode);
    const double in = Volts(inNode), out = Volts(outNode);
    ASSERT_FALSE(std::isnan(in) || std::isnan(out)) << (watch.decks.empty() ? "" : watch.decks.back());
    EXPECT_GT(std::fabs(in), 0.1);
    EXPECT_NEAR(out, std::stod(gain) * in, 1e-9) << watch.decks.back();
  }
}

// 2N3904 restored from the database is a bipolar transistor with its process model.
TEST_F(PrimitiveBehaviorsRun, TheStarterTransistorIsABipolarDevice) {
  const std::int64_t id = ModelId("2N3904");
  ASSERT_GT(id, 0);
  zantrax::BehaviorHandle b = zantrax::shell::RestoreBehaviorDB(&form->m_database, id);
  FailOnMessages();
  ASSERT_NE(b, nullptr);
  EXPECT_NE(dynamic_cast<zantrax::CBJTBehavior*>(b.get()), nullptr);
  EXPECT_TRUE(b->IsBJT());
  ASSERT_NE(b->GetProcessModel(), nullptr);
  EXPECT_EQ(platform::AsciiLower(std::string(b->GetProcessModel()->GetName())), "q2n3904");
  EXPECT_EQ(b->GetPinCount(), 3);
}

}  // namespace
}  // namespace zxtest
