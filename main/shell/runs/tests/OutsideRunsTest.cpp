// Circuits written as files and opened and run as a user does it, in the program as it starts:
// the real schematic control, the engine library on ngspice, the batch run of the enabled
// analyses. Every figure is checked against the circuit's hand analysis.
#include <gtest/gtest.h>

#include <QLabel>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <complex>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "OutsideCircuits.h"
#include "ProjectSimIfBinding.h"
#include "RealControlFixture.h"
#include "RealEngineSupport.h"
#include "platform/Text.h"
#include "zantrax/projects/CktDoc.h"
#include "zantrax/projects/SchematicControl.h"
#include "zantrax/projects/TextDoc.h"
#include "zantrax/results/simResDoc.h"
#include "zantrax/results/simResSignals.h"

namespace zxtest {
namespace {

using platform::testing::Messages;
using zantrax::CCircuitProject;
using zantrax::CircuitProjectSimIF;

constexpr double kPi = 3.14159265358979323846;

struct OutsideDeckWatch final : PassedOnEngine {
  int RunSimulation(int resume, char deep, char wide, const char* deck) override {
    decks.emplace_back(deck);
    return real.RunSimulation(resume, deep, wide, deck);
  }
  std::vector<std::string> decks;
};

zantrax::TQVSignal* Derived(zantrax::CSimulationResult& r, const char* name, const char* text) {
  zantrax::TQVSignal* s = nullptr;
  zantrax::CreateResultSignal(r, name, name, text, true, false, false, s, nullptr);
  if (s) s->SetHasData(true);
  r.EvaluateDerivedSignals();
  return s;
}

// The last value of a node's voltage in the result; NaN when the result has none.
double Last(zantrax::CSimulationResult* r, const std::string& node) {
  if (!r) return std::nan("");
  zantrax::TQVSignal* v = r->FindSignal(("v(" + node + ")").c_str());
  if (!v || v->GetLength() < 1) return std::nan("");
  return v->GetReal(v->GetLength() - 1);
}

class OutsideRuns : public RealProgram {
 protected:
  // The circuit written to a file of its own and opened through the program's own open; the
  // project it opened in, its engine watched.
  CCircuitProject* Open(const std::string& name, const std::vector<DrawnPart>& parts) {
    const std::filesystem::path dir = TestDir() / "outside";
    std::filesystem::create_directories(dir);
    const std::filesystem::path file = dir / (name + ".ckt");
    std::ofstream(file, std::ios::binary) << DrawnCircuit(parts);
    if (!app().OpenSchematicFile(nullptr, file.string(), {}, {}, {}, false, true)) return nullptr;
    CCircuitProject* project = workspace().GetActiveProject();
    if (!project) return nullptr;
    simIF = dynamic_cast<CircuitProjectSimIF*>(project->GetProjectSimIF());
    if (simIF) simIF->SetEngine(&engine);
    return simIF ? project : nullptr;
  }
  std::string Deck() const { return engine.decks.empty() ? std::string() : engine.decks.back(); }
  void ExpectNoMessages() {
    for (const std::string& m : Messages().Texts()) ADD_FAILURE() << "message: " << m;
    Messages().Clear();
  }
  // Runs the analysis (1 DC sweep, 2 AC, 3 transient) its control line sets up, with no message
  // said; its result set, null when the line is refused or the run gives none.
  zantrax::CSimulationResult* RunAnalysis(int analysis, std::string_view line) {
    if (analysis == 1) simIF->SetDCEnabled(true);
    if (analysis == 2) simIF->SetACEnabled(true);
    if (analysis == 3) simIF->SetTranEnabled(true);
    if (simIF->GetAnalysis(analysis)->ReadControlLine(line) != 1) {
      ADD_FAILURE() << "control line refused: " << line;
      return nullptr;
    }
    form->RunBatchClick();
    ExpectNoMessages();
    return simIF->FindSimulationResult(analysis);
  }

  OutsideDeckWatch engine;
  CircuitProjectSimIF* simIF = nullptr;
};

// Operating points of resistive and transistor circuits against their node equations.
struct OperatingPointCase {
  const char* name;
  std::vector<DrawnPart> parts;
  std::vector<std::pair<std::string, double>> volts;
  double tolerance;
};

class OutsideOperatingPoints : public OutsideRuns,
                               public ::testing::WithParamInterface<OperatingPointCase> {};

TEST_P(OutsideOperatingPoints, TheNodesSitAtTheirHandCalculatedVoltages) {
  const OperatingPointCase& c = GetParam();
  CCircuitProject* project = Open(c.name, c.parts);
  ASSERT_NE(project, nullptr);
  ExpectNoMessages();
  simIF->SetOpEnabled(true);
  form->RunBatchClick();
  ExpectNoMessages();
  ASSERT_EQ(engine.decks.size(), 1u);
  zantrax::CSimulationResult* r = simIF->FindSimulationResult(0);
  ASSERT_NE(r, nullptr) << Deck();
  for (const auto& [node, volts] : c.volts)
    EXPECT_NEAR(Last(r, node), volts, c.tolerance) << node << "\n" << Deck();
}

// The bias of the common-emitter stage: the base divider's Thevenin source into the emitter
// resistor through the base-emitter drop, Ic = bf / (bf + 1) Ie.
double CommonEmitterCollector() {
  const double vth = 12.0 * 10e3 / 57e3, rth = 47e3 * 10e3 / 57e3, bf = 100, is = 1e-14;
  double vbe = 0.65, ie = 0;
  for (int i = 0; i < 50; ++i) {
    ie = (vth - vbe) / (1e3 + rth / (bf + 1));
    vbe = 0.025852 * std::log(ie * bf / (bf + 1) / is);
  }
  return 12.0 - 4.7e3 * ie * bf / (bf + 1);
}

const std::vector<DrawnPart> kOutsideThreeResistors = {
    {"GND", "GND1", "", {"0"}},    {"VDC", "V1", "9", {"a", "0"}}, {"R", "R1", "1k", {"a", "b"}},
    {"R", "R2", "2k", {"b", "c"}}, {"R", "R3", "3k", {"c", "0"}},
};

INSTANTIATE_TEST_SUITE_P(
    Circuits, OutsideOperatingPoints,
    ::testing::Values(
        OperatingPointCase{
            "three_resistors", kOutsideThreeResistors, {{"a", 9.0}, {"b", 7.5}, {"c", 4.5}}, 1e-4},
        // The source's return and the bottom resistor each on a ground symbol of their own.
        OperatingPointCase{"two_grounds",
                           {{"GND", "GND1", "", {"0"}},
                            {"VDC", "V1", "9", {"a", "0"}},
                            {"R", "R1", "1k", {"a", "b"}},
                            {"R", "R2", "2k", {"b", "c"}},
                            {"R", "R3", "3k", {"c", "0/2"}},
                            {"GND", "GND2", "", {"0/2"}}},
                           {{"b", 7.5}, {"c", 4.5}},
                           1e-4},
        OperatingPointCase{"common_emitter_bias",
                           {{"GND", "GND1", "", {"0"}},
                            {"VDC", "VCC", "12", {"vcc", "0"}},
                            {"R", "R1", "47k", {"vcc", "b"}},
                            {"R", "R2", "10k", {"b", "0"}},
                            {"R", "RC", "4.7k", {"vcc", "c"}},
                            {"R", "RE", "1k", {"e", "0"}},
                            {"Q", "Q1", "", {"c", "b", "e"}}},
                           {{"c", CommonEmitterCollector()}},
                           0.02}),
    [](const ::testing::TestParamInfo<OperatingPointCase>& info) { return info.param.name; });

TEST_F(OutsideRuns, ADcSweepOfTheThreeResistorDividerIsAStraightLineThroughHalfTheSource) {
  ASSERT_NE(Open("three_resistors_sweep", kOutsideThreeResistors), nullptr);
  ExpectNoMessages();
  simIF->SetDCEnabled(true);
  zantrax::CSimulation* dc = simIF->GetAnalysis(1);
  ASSERT_EQ(dc->ReadControlLine("V1 0 10 1"), 1);
  form->RunBatchClick();
  ExpectNoMessages();
  ASSERT_EQ(engine.decks.size(), 1u);
  zantrax::CSimulationResult* r = simIF->FindSimulationResult(1);
  ASSERT_NE(r, nullptr) << Deck();
  zantrax::TQVSignal* x = r->GetIndexSignal();
  zantrax::TQVSignal* vc = r->FindSignal("v(c)");
  ASSERT_NE(x, nullptr);
  ASSERT_NE(vc, nullptr);
  ASSERT_EQ(x->GetLength(), 11) << Deck();
  ASSERT_EQ(vc->GetLength(), 11) << Deck();
  for (int i = 0; i < 11; ++i) {
    EXPECT_NEAR(x->GetReal(i), i, 1e-9);
    EXPECT_NEAR(vc->GetReal(i), 0.5 * i, 1e-4) << i;
  }
}

// A 1 V step into 1 uF in series with 1 kOhm to ground: the output jumps to 1 V and decays
// with tau = 1 ms; in AC the corner is at 1 / (2 pi RC) and a decade below it the gain is -20 dB.
TEST_F(OutsideRuns, TheRcHighPassDecaysWithItsTimeConstantAndPassesAboveItsCorner) {
  ASSERT_NE(Open("rc_highpass", {{"GND", "GND1", "", {"0"}},
                                 {"VPULSE", "V1", "1", {"in", "0"}},
                                 {"C", "C1", "1u", {"in", "out"}},
                                 {"R", "R1", "1k", {"out", "0"}}}),
            nullptr);
  ExpectNoMessages();
  simIF->SetTranEnabled(true);
  zantrax::CSimulation* tran = simIF->GetAnalysis(3);
  tran->SetParamByKeyword("tstep", "10u");
  tran->SetParamByKeyword("tstart", "0");
  tran->SetParamByKeyword("tstop", "3m");
  tran->SetParamByKeyword("tmax", "10u");
  simIF->SetACEnabled(true);
  ASSERT_EQ(simIF->GetAnalysis(2)->ReadControlLine("dec 100 1 100k"), 1);
  form->RunBatchClick();
  ExpectNoMessages();
  ASSERT_EQ(engine.decks.size(), 2u);

  zantrax::CSimulationResult* t = simIF->FindSimulationResult(3);
  ASSERT_NE(t, nullptr) << engine.decks[0];
  zantrax::TQVSignal* vout = Derived(*t, "vout", "v(out)");
  ASSERT_NE(vout, nullptr);
  for (double at : {0.5e-3, 1e-3, 2e-3})
    EXPECT_NEAR(At(*vout, *t->GetIndexSignal(), at), std::exp(-at / 1e-3), 0.005) << at;

  zantrax::CSimulationResult* ac = simIF->FindSimulationResult(2);
  ASSERT_NE(ac, nullptr) << engine.decks[1];
  zantrax::TQVSignal* gain = Derived(*ac, "gain", "db(v(out))");
  ASSERT_NE(gain, nullptr);
  const double corner = 1.0 / (2 * kPi * 1e-3);
  auto expected = [corner](double f) {
    return 20 * std::log10((f / corner) / std::sqrt(1 + (f / corner) * (f / corner)));
  };
  for (double f : {corner / 10, corner, corner * 10, 10e3})
    EXPECT_NEAR(At(*gain, *ac->GetIndexSignal(), f), expected(f), 0.05) << f;
}

// 10 Ohm, 1 mH and 1 uF in series: resonance at 1 / (2 pi sqrt(LC)) where the resistor takes the
// whole source; Q = sqrt(L / C) / R, so the response is 3 dB down at f0 (sqrt(1 + 1/4Q^2) -+ 1/2Q).
TEST_F(OutsideRuns, TheSeriesRlcPeaksAtItsResonanceWithItsBandwidth) {
  ASSERT_NE(Open("rlc_series", {{"GND", "GND1", "", {"0"}},
                                {"VAC", "V1", "1", {"in", "0"}},
                                {"L", "L1", "1m", {"in", "m"}},
                                {"C", "C1", "1u", {"m", "out"}},
                                {"R", "R1", "10", {"out", "0"}}}),
            nullptr);
  ExpectNoMessages();
  simIF->SetACEnabled(true);
  ASSERT_EQ(simIF->GetAnalysis(2)->ReadControlLine("dec 1000 1k 30k"), 1);
  form->RunBatchClick();
  ExpectNoMessages();
  ASSERT_EQ(engine.decks.size(), 1u);
  zantrax::CSimulationResult* ac = simIF->FindSimulationResult(2);
  ASSERT_NE(ac, nullptr) << Deck();
  zantrax::TQVSignal* gain = Derived(*ac, "gain", "mag(v(out))");
  ASSERT_NE(gain, nullptr);
  zantrax::TQVSignal* f = ac->GetIndexSignal();
  ASSERT_GT(gain->GetLength(), 1000) << Deck();
  int peak = 0;
  for (int i = 0; i < gain->GetLength(); ++i)
    if (gain->GetReal(i) > gain->GetReal(peak)) peak = i;
  const double f0 = 1.0 / (2 * kPi * std::sqrt(1e-3 * 1e-6));
  EXPECT_NEAR(f->GetReal(peak), f0, 0.003 * f0);
  EXPECT_NEAR(gain->GetReal(peak), 1.0, 1e-3);
  const double q = std::sqrt(1e-3 / 1e-6) / 10;
  const double root = std::sqrt(1 + 1 / (4 * q * q));
  for (double edge : {f0 * (root - 1 / (2 * q)), f0 * (root + 1 / (2 * q))})
    EXPECT_NEAR(At(*gain, *f, edge), 1 / std::sqrt(2.0), 0.005) << edge;
}

}  // namespace
}  // namespace zxtest

namespace zxtest {
namespace {

// What the run said and left: every message, and the operating point's result.
struct RunOutcome {
  std::vector<std::string> messages;
  std::string log;  // the project's log window
  zantrax::CSimulationResult* op = nullptr;
};

class OutsideEdgeRuns : public OutsideRuns {
 protected:
  RunOutcome RunOperatingPoint(const std::string& name, const std::vector<DrawnPart>& parts) {
    RunOutcome out;
    if (!Open(name, parts)) {
      ADD_FAILURE() << "the circuit did not open";
      return out;
    }
    Messages().Clear();
    simIF->SetOpEnabled(true);
    form->RunBatchClick();
    out.messages = Messages().Texts();
    Messages().Clear();
    out.op = simIF->FindSimulationResult(0);
    CCircuitProject* project = workspace().GetActiveProject();
    if (project && project->m_logDoc && project->m_logDoc->GetTextForm())
      for (const std::string& line : project->m_logDoc->GetTextForm()->Editor().Lines())
        out.log += line + "\n";
    return out;
  }
  static std::string Joined(const std::vector<std::string>& texts) {
    std::string all;
    for (const std::string& t : texts) all += t + "\n";
    return all;
  }
};

TEST_F(OutsideEdgeRuns, AnEmptyCircuitRunsToNoResultAndSaysSo) {
  const RunOutcome out = RunOperatingPoint("empty", {});
  EXPECT_EQ(out.op, nullptr);
  // Nothing is run: the message says so in the user's words, and the log holds no engine error.
  EXPECT_NE(Joined(out.messages).find("The circuit is empty"), std::string::npos)
      << Joined(out.messages);
  EXPECT_EQ(out.log.find("ERROR"), std::string::npos) << out.log;
  EXPECT_EQ(form->LMDProgress->text().toStdString(), "Idle");
}

// A capacitor's far pin on a node of its own: the run goes through (every node has its shunt to
// ground), the divider sits where it sits without it, and the pin is named as dangling.
TEST_F(OutsideEdgeRuns, AFloatingPinIsNamedAndTheRestOfTheCircuitRunsAsWithoutIt) {
  const RunOutcome out = RunOperatingPoint("floating", {{"GND", "GND1", "", {"0"}},
                                                        {"VDC", "V1", "10", {"a", "0"}},
                                                        {"R", "R1", "1k", {"a", "b"}},
                                                        {"R", "R2", "1k", {"b", "0"}},
                                                        {"C", "C1", "1u", {"b", "f"}}});
  ASSERT_NE(out.op, nullptr) << Joined(out.messages) << Deck();
  EXPECT_NEAR(Last(out.op, "b"), 5.0, 1e-4) << Deck();
  EXPECT_NE(Joined(out.messages).find("C1:2"), std::string::npos) << Joined(out.messages);
}

// A passive part written without its value: ngspice runs the line on a default of its own, so the
// user is told which part lacks its value.
class OutsideNoValueRuns : public OutsideEdgeRuns,
                           public ::testing::WithParamInterface<const char*> {};

TEST_P(OutsideNoValueRuns, ThePartWithoutAValueIsNamed) {
  const std::string kind = GetParam();
  const RunOutcome out = RunOperatingPoint("no_value_" + kind, {{"GND", "GND1", "", {"0"}},
                                                                {"VDC", "V1", "10", {"a", "0"}},
                                                                {"R", "R1", "1k", {"a", "b"}},
                                                                {kind, "X2", "", {"b", "0"}}});
  const std::string said = Joined(out.messages);
  EXPECT_NE(said.find("Part: X2.  No "), std::string::npos) << said << Deck() << out.log;
}

INSTANTIATE_TEST_SUITE_P(Passives, OutsideNoValueRuns, ::testing::Values("R", "C", "L"));

}  // namespace
}  // namespace zxtest

namespace zxtest {
namespace {

// Analyses set up wrongly by the user: the run ends (no hang), passes off no result, and says
// what went wrong in a message or in the run's log.
struct BadAnalysisCase {
  const char* name;
  int analysis;  // 1 DC sweep, 2 AC, 3 transient
  const char* line;
  const char* said;  // what the messages or the log hold, in lower case
  // The engine is given the run and fails it (the speed bar then reads "Run failed"); else the
  // program refuses the analysis before any run.
  bool engineFails;
};

// A low-pass with an AC source, so an AC sweep has its source and fails on its line alone.
const std::vector<DrawnPart> kAcLowPass = {{"GND", "GND1", "", {"0"}},
                                           {"VAC", "V1", "1", {"in", "0"}},
                                           {"R", "R1", "1k", {"in", "out"}},
                                           {"C", "C1", "1u", {"out", "0"}}};

class OutsideBadAnalyses : public OutsideEdgeRuns,
                           public ::testing::WithParamInterface<BadAnalysisCase> {};

TEST_P(OutsideBadAnalyses, TheRunEndsAndSaysWhatIsWrong) {
  const BadAnalysisCase& c = GetParam();
  ASSERT_NE(
      Open(std::string("bad_") + c.name, c.analysis == 2 ? kAcLowPass : kOutsideThreeResistors),
      nullptr);
  Messages().Clear();
  zantrax::CSimulation* a = simIF->GetAnalysis(c.analysis);
  ASSERT_NE(a, nullptr);
  if (c.analysis == 1) simIF->SetDCEnabled(true);
  if (c.analysis == 2) simIF->SetACEnabled(true);
  if (c.analysis == 3) simIF->SetTranEnabled(true);
  ASSERT_EQ(a->ReadControlLine(c.line), 1);
  form->RunBatchClick();
  std::string said;
  for (const std::string& m : Messages().Texts()) said += m + "\n";
  Messages().Clear();
  CCircuitProject* project = workspace().GetActiveProject();
  if (project && project->m_logDoc && project->m_logDoc->GetTextForm())
    for (const std::string& line : project->m_logDoc->GetTextForm()->Editor().Lines())
      said += line + "\n";
  EXPECT_EQ(form->LMDProgress->text().toStdString(), c.engineFails ? "Run failed" : "Idle");
  EXPECT_NE(platform::AsciiLower(said).find(c.said), std::string::npos) << said << Deck();
  zantrax::CSimulationResult* r = simIF->FindSimulationResult(c.analysis);
  EXPECT_FALSE(r && r->GetIndexSignal() && r->GetIndexSignal()->GetLength() > 0) << said;
}

// A stop time of zero or below ran the transient without end (the engine's open-ended run).
INSTANTIATE_TEST_SUITE_P(
    Analyses, OutsideBadAnalyses,
    ::testing::Values(
        BadAnalysisCase{"dc_zero_step", 1, "V1 0 10 0", "gives no values", false},
        BadAnalysisCase{"dc_no_such_source", 1, "V9 0 10 1", "\"v9\" is not in the circuit", true},
        BadAnalysisCase{"ac_start_above_stop", 2, "dec 10 10k 10",
                        "start frequency 10000 is above the stop frequency 10", false},
        BadAnalysisCase{"ac_zero_start", 2, "dec 10 0 10k", "startfreq <= 0", true},
        BadAnalysisCase{"tran_zero_stop", 3, "1u 0", "stop time must be above zero", false},
        BadAnalysisCase{"tran_negative_stop", 3, "1u -1m", "stop time must be above zero", false}),
    [](const ::testing::TestParamInfo<BadAnalysisCase>& info) { return info.param.name; });

// A print step above the stop time: the engine takes the stop as its step and the run goes on
// to its one flat stretch.
TEST_F(OutsideEdgeRuns, ATransientWithItsStepAboveItsStopRunsToTheStop) {
  ASSERT_NE(Open("tran_step_above_stop", kOutsideThreeResistors), nullptr);
  Messages().Clear();
  zantrax::CSimulationResult* r = RunAnalysis(3, "1 1u");
  ASSERT_NE(r, nullptr) << Deck();
  zantrax::TQVSignal* t = r->GetIndexSignal();
  ASSERT_NE(t, nullptr);
  ASSERT_GT(t->GetLength(), 1);
  EXPECT_NEAR(t->GetReal(t->GetLength() - 1), 1e-6, 1e-12);
  EXPECT_NEAR(Last(r, "c"), 4.5, 1e-3);
}

}  // namespace
}  // namespace zxtest

namespace zxtest {
namespace {

// The time of the largest value of a signal between two times.
double PeakTime(zantrax::TQVSignal& y, zantrax::TQVSignal& t, double from, double to) {
  double best = -1e300, at = from;
  for (int i = 0; i < y.GetLength(); ++i)
    if (t.GetReal(i) >= from && t.GetReal(i) <= to && y.GetReal(i) > best) {
      best = y.GetReal(i);
      at = t.GetReal(i);
    }
  return at;
}

// 10 V at 50 Hz through a diode onto 100 uF and 1 kOhm: the capacitor charges to the peak less
// the diode's drop, never goes below zero, and between the peaks discharges through the resistor
// alone, with tau = RC = 100 ms.
TEST_F(OutsideRuns, TheHalfWaveRectifierHoldsThePeakAndDischargesWithItsTimeConstant) {
  ASSERT_NE(Open("half_wave", {{"GND", "GND1", "", {"0"}},
                               {"VSIN", "V1", "10", {"in", "0"}, "50"},
                               {"D", "D1", "", {"in", "out"}},
                               {"C", "C1", "100u", {"out", "0"}},
                               {"R", "R1", "1k", {"out", "0"}}}),
            nullptr);
  ExpectNoMessages();
  zantrax::CSimulationResult* r = RunAnalysis(3, "20u 100m 0 20u");
  ASSERT_NE(r, nullptr) << Deck();
  zantrax::TQVSignal* t = r->GetIndexSignal();
  zantrax::TQVSignal* out = Derived(*r, "vout", "v(out)");
  ASSERT_NE(out, nullptr);
  ASSERT_GT(out->GetLength(), 1000) << Deck();
  double lowest = 1e300;
  for (int i = 0; i < out->GetLength(); ++i) lowest = std::min(lowest, out->GetReal(i));
  EXPECT_GT(lowest, -1e-3);
  const double peakAt = PeakTime(*out, *t, 80e-3, 100e-3);
  const double peak = At(*out, *t, peakAt);
  EXPECT_GT(peak, 10 - 0.9);
  EXPECT_LT(peak, 10 - 0.5);
  // Half a period after a peak the source is at its negative peak and the diode is off (the
  // diode lets go a little after the crest, hence 0.3 %).
  const double fallen = At(*out, *t, peakAt - 20e-3) * std::exp(-0.1);
  EXPECT_NEAR(At(*out, *t, peakAt - 10e-3), fallen, 0.003 * fallen);
}

// The diode's forward curve through 1 kOhm: at every point of the sweep the resistor's current
// is the current the diode's equation gives at the diode's voltage.
TEST_F(OutsideRuns, ADiodeSweptThroughAResistorFollowsItsEquation) {
  ASSERT_NE(Open("diode_curve", {{"GND", "GND1", "", {"0"}},
                                 {"VDC", "V1", "1", {"a", "0"}},
                                 {"R", "R1", "1k", {"a", "d"}},
                                 {"D", "D1", "", {"d", "0"}}}),
            nullptr);
  ExpectNoMessages();
  zantrax::CSimulationResult* r = RunAnalysis(1, "V1 1 5 0.5");
  ASSERT_NE(r, nullptr) << Deck();
  zantrax::TQVSignal* x = r->GetIndexSignal();
  zantrax::TQVSignal* vd = r->FindSignal("v(d)");
  ASSERT_NE(vd, nullptr);
  ASSERT_EQ(vd->GetLength(), 9) << Deck();
  const double vt = 1.380649e-23 * 300.15 / 1.602176634e-19;
  for (int i = 0; i < 9; ++i) {
    const double resistor = (x->GetReal(i) - vd->GetReal(i)) / 1e3;
    const double diode = 1e-14 * (std::exp(vd->GetReal(i) / vt) - 1);
    EXPECT_NEAR(diode / resistor, 1.0, 0.01) << x->GetReal(i);
  }
}

// The common-emitter stage of the bias test above driven through 10 uF at its base: at 10 kHz
// the gain is -bf RC / (rpi + (bf + 1) RE), with rpi = bf / gm at the stage's bias.
TEST_F(OutsideRuns, TheCommonEmitterStageHasItsSmallSignalGain) {
  ASSERT_NE(Open("common_emitter_ac", {{"GND", "GND1", "", {"0"}},
                                       {"VDC", "VCC", "12", {"vcc", "0"}},
                                       {"VAC", "V2", "1", {"in", "0"}},
                                       {"C", "C1", "10u", {"in", "b"}},
                                       {"R", "R1", "47k", {"vcc", "b"}},
                                       {"R", "R2", "10k", {"b", "0"}},
                                       {"R", "RC", "4.7k", {"vcc", "c"}},
                                       {"R", "RE", "1k", {"e", "0"}},
                                       {"Q", "Q1", "", {"c", "b", "e"}}}),
            nullptr);
  ExpectNoMessages();
  zantrax::CSimulationResult* ac = RunAnalysis(2, "dec 10 1k 100k");
  ASSERT_NE(ac, nullptr) << Deck();
  zantrax::TQVSignal* gain = Derived(*ac, "gain", "mag(v(c))");
  ASSERT_NE(gain, nullptr);
  const double ic = (12.0 - CommonEmitterCollector()) / 4.7e3, bf = 100;
  const double rpi = bf / (ic / 0.025865);
  const double expected = bf * 4.7e3 / (rpi + (bf + 1) * 1e3);
  EXPECT_NEAR(At(*gain, *ac->GetIndexSignal(), 10e3), expected, 0.01 * expected) << Deck();
}

// 1 V stepped onto 1 kOhm in series with 1 H: the inductor's voltage falls with tau = L / R.
TEST_F(OutsideRuns, TheRlStepDecaysWithLOverR) {
  ASSERT_NE(Open("rl_step", {{"GND", "GND1", "", {"0"}},
                             {"VPULSE", "V1", "1", {"in", "0"}},
                             {"R", "R1", "1k", {"in", "out"}},
                             {"L", "L1", "1", {"out", "0"}}}),
            nullptr);
  ExpectNoMessages();
  zantrax::CSimulationResult* r = RunAnalysis(3, "10u 3m 0 10u");
  ASSERT_NE(r, nullptr) << Deck();
  zantrax::TQVSignal* out = Derived(*r, "vout", "v(out)");
  ASSERT_NE(out, nullptr);
  for (double at : {0.5e-3, 1e-3, 2e-3})
    EXPECT_NEAR(At(*out, *r->GetIndexSignal(), at), std::exp(-at / 1e-3), 0.005) << at;
}

// Two sources of different voltages on one node: no operating point exists. The run says so and
// shows no voltages.
TEST_F(OutsideEdgeRuns, TwoSourcesOfDifferentVoltagesOnOneNodeSayTheMatrixIsSingular) {
  const RunOutcome out = RunOperatingPoint("two_sources", {{"GND", "GND1", "", {"0"}},
                                                           {"VDC", "V1", "5", {"a", "0"}},
                                                           {"R", "R1", "1k", {"a", "0"}},
                                                           {"VDC", "V2", "3", {"a", "0"}}});
  const std::string said = platform::AsciiLower(Joined(out.messages) + out.log);
  EXPECT_NE(said.find("singular"), std::string::npos) << said << Deck();
  EXPECT_TRUE(std::isnan(Last(out.op, "a"))) << Last(out.op, "a") << "\n" << said << Deck();
  EXPECT_EQ(form->LMDProgress->text().toStdString(), "Run failed");
}

}  // namespace
}  // namespace zxtest

namespace zxtest {
namespace {

// A net named by the user with characters a deck does not take as they stand: the run goes
// through and the net's voltage is found under the name the user gave it.
class OutsideNetNames : public OutsideEdgeRuns,
                        public ::testing::WithParamInterface<const char*> {};

TEST_P(OutsideNetNames, TheNetsVoltageIsFoundUnderItsName) {
  const std::string net = GetParam();
  const RunOutcome out = RunOperatingPoint("net_name", {{"GND", "GND1", "", {"0"}},
                                                        {"VDC", "V1", "9", {"a", "0"}},
                                                        {"R", "R1", "1k", {"a", net}},
                                                        {"R", "R2", "2k", {net, "0"}}});
  ASSERT_NE(out.op, nullptr) << Joined(out.messages) << Deck() << out.log;
  EXPECT_NEAR(Last(out.op, net), 6.0, 1e-4) << Joined(out.messages) << Deck() << out.log;
  std::string names;
  for (int i = 0; i < out.op->GetSignalCount(); ++i)
    if (zantrax::TQVSignal* s = out.op->GetSignalAt(i)) names += std::string(s->GetTitle()) + " ";
  EXPECT_FALSE(std::isnan(Last(out.op, net))) << names;
}

INSTANTIATE_TEST_SUITE_P(Names, OutsideNetNames,
                         ::testing::Values("out put", "n+1", "a.b", "x-y", "Ausgang_Ω", "ü", "v(x)",
                                           "1", "GND_sense", "a,b", "a=b", "a;b",
                                           "net_with_a_name_far_longer_than_any_deck_expects_"
                                           "of_its_nodes_0123456789"));

// Two nets named with letters outside ASCII are two nodes (the engine read both as "__" and
// joined them), each at its own divider's voltage.
TEST_F(OutsideEdgeRuns, TwoNetsNamedOutsideAsciiStayApart) {
  const RunOutcome out = RunOperatingPoint("two_umlauts", {{"GND", "GND1", "", {"0"}},
                                                           {"VDC", "V1", "9", {"a", "0"}},
                                                           {"R", "R1", "1k", {"a", "ü"}},
                                                           {"R", "R2", "2k", {"ü", "0"}},
                                                           {"VDC", "V2", "3", {"b", "0"}},
                                                           {"R", "R3", "1k", {"b", "ä"}},
                                                           {"R", "R4", "1k", {"ä", "0"}}});
  EXPECT_NEAR(Last(out.op, "ü"), 6.0, 1e-4) << Deck();
  EXPECT_NEAR(Last(out.op, "ä"), 1.5, 1e-4) << Deck();
}

// Part values written as users write them.
struct ValueCase {
  const char* name;
  const char* value;
  double volts;  // at the divider's middle, 9 V over 1 kOhm and the value
};

class OutsideValueSpellings : public OutsideEdgeRuns,
                              public ::testing::WithParamInterface<ValueCase> {};

TEST_P(OutsideValueSpellings, TheDividerSitsWhereTheValueSays) {
  const ValueCase& c = GetParam();
  const RunOutcome out =
      RunOperatingPoint(std::string("value_") + c.name, {{"GND", "GND1", "", {"0"}},
                                                         {"VDC", "V1", "9", {"a", "0"}},
                                                         {"R", "R1", "1k", {"a", "b"}},
                                                         {"R", "R2", c.value, {"b", "0"}}});
  EXPECT_NEAR(Last(out.op, "b"), c.volts, 1e-4) << Joined(out.messages) << Deck() << out.log;
}

INSTANTIATE_TEST_SUITE_P(
    Values, OutsideValueSpellings,
    ::testing::Values(ValueCase{"plain", "2000", 6.0}, ValueCase{"suffix", "2k", 6.0},
                      ValueCase{"exponent", "2e3", 6.0}, ValueCase{"upper_k", "2K", 6.0},
                      ValueCase{"meg", "2meg", 9.0 * 2e6 / 2.001e6},
                      ValueCase{"decimal", "0.5k", 3.0}, ValueCase{"unit", "2kOhm", 6.0},
                      // The program reads an upper-case M as mega, a lower-case one as milli.
                      ValueCase{"upper_m", "2M", 9.0 * 2e6 / 2.001e6},
                      ValueCase{"lower_m", "2000m", 9.0 * 2 / 1002}),
    [](const ::testing::TestParamInfo<ValueCase>& info) { return info.param.name; });

// Sweeps the user may ask for beyond the plain rising source sweep. A falling one came with its
// first point once more at 0, taken as a second run from its second point on.
TEST_F(OutsideEdgeRuns, AFallingSourceSweepRunsFromItsStartToItsStop) {
  ASSERT_NE(Open("falling_sweep", kOutsideThreeResistors), nullptr);
  Messages().Clear();
  zantrax::CSimulationResult* r = RunAnalysis(1, "V1 10 0 -2");
  ASSERT_NE(r, nullptr) << Deck();
  zantrax::TQVSignal* x = r->GetIndexSignal();
  zantrax::TQVSignal* vc = r->FindSignal("v(c)");
  ASSERT_NE(vc, nullptr);
  ASSERT_EQ(vc->GetLength(), 6) << Deck();
  for (int i = 0; i < 6; ++i) {
    EXPECT_NEAR(x->GetReal(i), 10 - 2 * i, 1e-9);
    EXPECT_NEAR(vc->GetReal(i), 0.5 * (10 - 2 * i), 1e-4);
  }
}

// The source named in lower case, as users type it: the same sweep.
TEST_F(OutsideEdgeRuns, ASourceNamedInLowerCaseIsSwept) {
  ASSERT_NE(Open("lower_case_sweep", kOutsideThreeResistors), nullptr);
  Messages().Clear();
  zantrax::CSimulationResult* r = RunAnalysis(1, "v1 0 4 2");
  ASSERT_NE(r, nullptr) << Deck();
  zantrax::TQVSignal* vc = r->FindSignal("v(c)");
  ASSERT_NE(vc, nullptr) << Deck();
  ASSERT_EQ(vc->GetLength(), 3) << Deck();
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(vc->GetReal(i), i, 1e-4);
}

TEST_F(OutsideEdgeRuns, AResistorSweptMovesTheDividerAsItsEquationSays) {
  ASSERT_NE(Open("resistor_sweep", kOutsideThreeResistors), nullptr);
  Messages().Clear();
  zantrax::CSimulationResult* r = RunAnalysis(1, "R3 1k 5k 1k");
  ASSERT_NE(r, nullptr) << Deck();
  zantrax::TQVSignal* vc = r->FindSignal("v(c)");
  ASSERT_NE(vc, nullptr);
  ASSERT_EQ(vc->GetLength(), 5) << Deck();
  for (int i = 0; i < 5; ++i) {
    const double r3 = 1e3 * (i + 1);
    EXPECT_NEAR(vc->GetReal(i), 9 * r3 / (3e3 + r3), 1e-4) << r3;
  }
}

struct AcSpacingCase {
  const char* name;
  const char* line;
  std::vector<double> frequencies;
};

class OutsideAcSpacings : public OutsideEdgeRuns,
                          public ::testing::WithParamInterface<AcSpacingCase> {};

TEST_P(OutsideAcSpacings, TheSweepHasItsFrequencies) {
  const AcSpacingCase& c = GetParam();
  ASSERT_NE(Open(std::string("ac_") + c.name, kAcLowPass), nullptr);
  Messages().Clear();
  zantrax::CSimulationResult* r = RunAnalysis(2, c.line);
  ASSERT_NE(r, nullptr) << Deck();
  zantrax::TQVSignal* f = r->GetIndexSignal();
  ASSERT_EQ(f->GetLength(), static_cast<int>(c.frequencies.size())) << Deck();
  for (std::size_t i = 0; i < c.frequencies.size(); ++i)
    EXPECT_NEAR(f->GetReal(static_cast<int>(i)), c.frequencies[i], 1e-6 * c.frequencies[i]) << i;
}

INSTANTIATE_TEST_SUITE_P(
    Spacings, OutsideAcSpacings,
    ::testing::Values(AcSpacingCase{"lin", "lin 5 1k 2k", {1000, 1250, 1500, 1750, 2000}},
                      AcSpacingCase{"oct", "oct 1 1k 8k", {1000, 2000, 4000, 8000}},
                      AcSpacingCase{"dec", "dec 1 10 10k", {10, 100, 1000, 10000}},
                      AcSpacingCase{"one_point", "lin 1 1k 1k", {1000}},
                      AcSpacingCase{"mega", "dec 1 100k 1M", {1e5, 1e6}},
                      AcSpacingCase{"upper_case", "DEC 1 10 100", {10, 100}}),
    [](const ::testing::TestParamInfo<AcSpacingCase>& info) { return info.param.name; });

// A transient whose output starts later than zero keeps no points before its start (it kept them
// all from 0).
TEST_F(OutsideEdgeRuns, ATransientStartedLateKeepsNoPointsBeforeItsStart) {
  ASSERT_NE(Open("late_start", {{"GND", "GND1", "", {"0"}},
                                {"VPULSE", "V1", "1", {"in", "0"}},
                                {"C", "C1", "1u", {"in", "out"}},
                                {"R", "R1", "1k", {"out", "0"}}}),
            nullptr);
  Messages().Clear();
  zantrax::CSimulationResult* r = RunAnalysis(3, "10u 3m 1m 10u");
  ASSERT_NE(r, nullptr) << Deck();
  zantrax::TQVSignal* t = r->GetIndexSignal();
  ASSERT_GT(t->GetLength(), 10);
  const double first = t->GetReal(0);
  EXPECT_GE(first, 1e-3) << Deck();
  EXPECT_LT(first, 1e-3 + 10e-6) << Deck();
  zantrax::TQVSignal* out = Derived(*r, "vout", "v(out)");
  ASSERT_NE(out, nullptr);
  EXPECT_NEAR(out->GetReal(0), std::exp(-first / 1e-3), 0.005);
  EXPECT_NEAR(At(*out, *t, 2e-3), std::exp(-2.0), 0.005);
}

}  // namespace
}  // namespace zxtest

namespace zxtest {
namespace {

// Every analysis the batch offers enabled at once on one RC low-pass: each result has the
// numbers of its own analysis.
TEST_F(OutsideRuns, FourAnalysesInOneBatchEachGiveTheirOwnNumbers) {
  ASSERT_NE(Open("four_at_once", {{"GND", "GND1", "", {"0"}},
                                  {"VPULSE", "V1", "1", {"in", "0"}},
                                  {"R", "R1", "1k", {"in", "out"}},
                                  {"C", "C1", "1u", {"out", "0"}},
                                  {"R", "R2", "1k", {"out", "0"}}}),
            nullptr);
  ExpectNoMessages();
  simIF->SetOpEnabled(true);
  simIF->SetDCEnabled(true);
  ASSERT_EQ(simIF->GetAnalysis(1)->ReadControlLine("V1 0 4 1"), 1);
  simIF->SetACEnabled(true);
  ASSERT_EQ(simIF->GetAnalysis(2)->ReadControlLine("dec 10 1 100k"), 1);
  simIF->SetTranEnabled(true);
  ASSERT_EQ(simIF->GetAnalysis(3)->ReadControlLine("10u 3m 0 10u"), 1);
  form->RunBatchClick();
  ExpectNoMessages();
  // The pulse source is at 0 V at the operating point.
  EXPECT_NEAR(Last(simIF->FindSimulationResult(0), "out"), 0.0, 1e-6);
  zantrax::CSimulationResult* dc = simIF->FindSimulationResult(1);
  ASSERT_NE(dc, nullptr);
  EXPECT_NEAR(Last(dc, "out"), 2.0, 1e-4);
  zantrax::CSimulationResult* ac = simIF->FindSimulationResult(2);
  ASSERT_NE(ac, nullptr);
  zantrax::TQVSignal* gain = Derived(*ac, "gain", "mag(v(out))");
  ASSERT_NE(gain, nullptr);
  // Half the source through R1 / (R2 || C): the corner at 1 / (2 pi C R1 || R2).
  const double corner = 1.0 / (2 * kPi * 1e-6 * 500);
  for (double f : {10.0, corner, 10 * corner})
    EXPECT_NEAR(At(*gain, *ac->GetIndexSignal(), f),
                0.5 / std::sqrt(1 + (f / corner) * (f / corner)), 0.002)
        << f;
  zantrax::CSimulationResult* tran = simIF->FindSimulationResult(3);
  ASSERT_NE(tran, nullptr);
  zantrax::TQVSignal* out = Derived(*tran, "vout", "v(out)");
  ASSERT_NE(out, nullptr);
  // Towards half the step with tau = C (R1 || R2) = 0.5 ms.
  for (double at : {0.5e-3, 1e-3, 2e-3})
    EXPECT_NEAR(At(*out, *tran->GetIndexSignal(), at), 0.5 * (1 - std::exp(-at / 0.5e-3)), 0.003)
        << at;
}

// A run refused for its set-up, then set right and run again: the second run has its numbers.
TEST_F(OutsideEdgeRuns, ARunSetRightAfterARefusedOneHasItsNumbers) {
  ASSERT_NE(Open("refused_then_right", kAcLowPass), nullptr);
  Messages().Clear();
  simIF->SetACEnabled(true);
  zantrax::CSimulation* ac = simIF->GetAnalysis(2);
  ASSERT_EQ(ac->ReadControlLine("dec 10 10k 10"), 1);
  form->RunBatchClick();
  Messages().Clear();
  ASSERT_EQ(ac->ReadControlLine("dec 10 10 10k"), 1);
  form->RunBatchClick();
  ExpectNoMessages();
  zantrax::CSimulationResult* r = simIF->FindSimulationResult(2);
  ASSERT_NE(r, nullptr) << Deck();
  zantrax::TQVSignal* gain = Derived(*r, "gain", "mag(v(out))");
  ASSERT_NE(gain, nullptr);
  ASSERT_EQ(r->GetIndexSignal()->GetLength(), 31) << Deck();
  const double corner = 1.0 / (2 * kPi * 1e-3);
  EXPECT_NEAR(At(*gain, *r->GetIndexSignal(), corner), 1 / std::sqrt(2.0), 0.002);
  EXPECT_EQ(form->LMDProgress->text().toStdString(), "Idle");
}

// Two hundred equal resistors in a chain from 1 V to ground: node k sits at 1 - k / 200 (1 Ohm
// each: the 1 GOhm shunt of every node to ground moves the middle by a few parts in 10^6; with
// 1 kOhm it moved it by 0.25 %).
TEST_F(OutsideEdgeRuns, AChainOfTwoHundredResistorsDividesEvenly) {
  std::vector<DrawnPart> parts = {{"GND", "GND1", "", {"0"}}, {"VDC", "V1", "1", {"n0", "0"}}};
  constexpr int kCount = 200;
  for (int k = 1; k <= kCount; ++k)
    parts.push_back({"R",
                     "R" + std::to_string(k),
                     "1",
                     {"n" + std::to_string(k - 1), k == kCount ? "0" : "n" + std::to_string(k)}});
  const RunOutcome out = RunOperatingPoint("chain", parts);
  ASSERT_NE(out.op, nullptr) << Joined(out.messages);
  for (int k : {1, 50, 100, 199})
    EXPECT_NEAR(Last(out.op, "n" + std::to_string(k)), 1.0 - k / 200.0, 1e-5) << k;
}

}  // namespace
}  // namespace zxtest

namespace zxtest {
namespace {

double Only(zantrax::CSimulationResult* r, const char* name) {
  zantrax::TQVSignal* s = r ? r->FindSignal(name) : nullptr;
  return s && s->GetLength() > 0 ? s->GetReal(0) : std::nan("");
}

// The transfer function from V1 to the three-resistor divider's lower node: its gain R3 / 6k,
// the source's load 6k and the node's own impedance 3k || 3k (the transfer function itself and
// the input impedance were missing from the result).
TEST_F(OutsideEdgeRuns, TheTransferFunctionGivesGainAndBothImpedances) {
  ASSERT_NE(Open("transfer_function", kOutsideThreeResistors), nullptr);
  Messages().Clear();
  simIF->SetTFEnabled(true);
  zantrax::CSimulation* tf = simIF->GetAnalysis(14);
  tf->SetParamByKeyword("outpos", "c");
  tf->SetParamByKeyword("outneg", "0");
  tf->SetParamByKeyword("insrc", "V1");
  form->RunBatchClick();
  ExpectNoMessages();
  zantrax::CSimulationResult* r = simIF->FindSimulationResult(14);
  ASSERT_NE(r, nullptr) << Deck();
  EXPECT_NEAR(Only(r, "transfer_function"), 0.5, 1e-5) << Deck();
  // The engine's 1 GOhm shunt of every node to ground is in parallel with the 6k.
  EXPECT_NEAR(Only(r, "input_impedance_at_v1"), 6e3, 0.1) << Deck();
  EXPECT_NEAR(Only(r, "output_impedance_at_v(c)"), 1.5e3, 0.01) << Deck();
}

// The RC low-pass's one pole at -1 / RC (it was missing from the result).
TEST_F(OutsideEdgeRuns, ThePoleZeroAnalysisFindsTheLowPassPole) {
  ASSERT_NE(Open("pole_zero", kAcLowPass), nullptr);
  Messages().Clear();
  simIF->SetPZEnabled(true);
  ASSERT_EQ(simIF->GetAnalysis(13)->ReadControlLine("in 0 out 0 vol pz"), 1);
  form->RunBatchClick();
  ExpectNoMessages();
  zantrax::CSimulationResult* r = simIF->FindSimulationResult(13);
  ASSERT_NE(r, nullptr) << Deck();
  EXPECT_NEAR(Only(r, "pole(1)"), -1e3, 1e-3) << Deck();
}

// 2 V at 1 kHz halved by two equal resistors: the Fourier analysis of the output has 1 V at the
// fundamental and nothing at its harmonics.
TEST_F(OutsideEdgeRuns, TheFourierAnalysisOfAHalvedSineHasItsFundamentalAlone) {
  ASSERT_NE(Open("fourier", {{"GND", "GND1", "", {"0"}},
                             {"VSIN", "V1", "2", {"in", "0"}, "1k"},
                             {"R", "R1", "1k", {"in", "out"}},
                             {"R", "R2", "1k", {"out", "0"}}}),
            nullptr);
  Messages().Clear();
  simIF->SetTranEnabled(true);
  ASSERT_EQ(simIF->GetAnalysis(3)->ReadControlLine("1u 5m 0 1u"), 1);
  simIF->SetFourierEnabled(true);
  zantrax::CSimulation* four = simIF->GetAnalysis(12);
  four->SetParamByKeyword("freq", "1k");
  four->SetParamByKeyword("outpos", "out");
  form->RunBatchClick();
  ExpectNoMessages();
  zantrax::CSimulationResult* r = simIF->FindSimulationResult(12);
  ASSERT_NE(r, nullptr) << Deck();
  zantrax::TQVSignal* f = r->FindSignal("FREQ");
  zantrax::TQVSignal* mag = r->FindSignal("mag");
  ASSERT_NE(f, nullptr);
  ASSERT_NE(mag, nullptr);
  ASSERT_GT(mag->GetLength(), 3);
  for (int i = 0; i < mag->GetLength(); ++i)
    EXPECT_NEAR(mag->GetReal(i), std::abs(f->GetReal(i) - 1e3) < 1 ? 1.0 : 0.0, 1e-4)
        << f->GetReal(i);
}

}  // namespace
}  // namespace zxtest

namespace zxtest {
namespace {

// 1 V held on 1 kOhm into 1 uF: from the operating point the capacitor sits at 1 V all along;
// with initial conditions used it starts empty and charges with tau = 1 ms.
TEST_F(OutsideEdgeRuns, UsingInitialConditionsStartsTheCapacitorEmpty) {
  ASSERT_NE(Open("uic", {{"GND", "GND1", "", {"0"}},
                         {"VDC", "V1", "1", {"in", "0"}},
                         {"R", "R1", "1k", {"in", "out"}},
                         {"C", "C1", "1u", {"out", "0"}}}),
            nullptr);
  Messages().Clear();
  simIF->SetTranEnabled(true);
  for (const bool uic : {false, true}) {
    SCOPED_TRACE(uic);
    ASSERT_EQ(simIF->GetAnalysis(3)->ReadControlLine(uic ? "10u 3m 0 10u uic" : "10u 3m 0 10u"), 1);
    form->RunBatchClick();
    ExpectNoMessages();
    zantrax::CSimulationResult* r = simIF->FindSimulationResult(3);
    ASSERT_NE(r, nullptr) << Deck();
    zantrax::TQVSignal* out = Derived(*r, uic ? "vout_uic" : "vout", "v(out)");
    ASSERT_NE(out, nullptr);
    for (double at : {0.0, 1e-3, 2e-3})
      EXPECT_NEAR(At(*out, *r->GetIndexSignal(), at), uic ? 1 - std::exp(-at / 1e-3) : 1.0, 0.005)
          << at << "\n"
          << Deck();
  }
}

// A diode on 1 mA swept over temperature: its drop falls by about 2 mV per kelvin, and the sweep
// has its five temperatures.
TEST_F(OutsideEdgeRuns, ATemperatureSweepLowersTheDiodeDrop) {
  ASSERT_NE(Open("temperature", {{"GND", "GND1", "", {"0"}},
                                 {"VDC", "V1", "10", {"a", "0"}},
                                 {"R", "R1", "9.3k", {"a", "d"}},
                                 {"D", "D1", "", {"d", "0"}}}),
            nullptr);
  Messages().Clear();
  zantrax::CSimulationResult* r = RunAnalysis(1, "TEMP -25 75 25");
  ASSERT_NE(r, nullptr) << Deck();
  zantrax::TQVSignal* x = r->GetIndexSignal();
  zantrax::TQVSignal* vd = r->FindSignal("v(d)");
  ASSERT_NE(vd, nullptr);
  ASSERT_EQ(vd->GetLength(), 5) << Deck();
  for (int i = 0; i < 5; ++i) EXPECT_NEAR(x->GetReal(i), -25 + 25 * i, 1e-9);
  for (int i = 1; i < 5; ++i) {
    const double slope = (vd->GetReal(i) - vd->GetReal(i - 1)) / 25;
    EXPECT_LT(slope, -1.2e-3) << i;
    EXPECT_GT(slope, -2.8e-3) << i;
  }
}

}  // namespace
}  // namespace zxtest

namespace zxtest {
namespace {

// The same batch run three times over: each run's result holds its own points once, not the
// points of the runs before it as well.
TEST_F(OutsideRuns, ARunRepeatedHoldsItsPointsOnce) {
  ASSERT_NE(Open("repeated", kAcLowPass), nullptr);
  ExpectNoMessages();
  simIF->SetOpEnabled(true);
  simIF->SetDCEnabled(true);
  ASSERT_EQ(simIF->GetAnalysis(1)->ReadControlLine("V1 0 10 1"), 1);
  simIF->SetACEnabled(true);
  ASSERT_EQ(simIF->GetAnalysis(2)->ReadControlLine("dec 10 10 10k"), 1);
  simIF->SetTranEnabled(true);
  ASSERT_EQ(simIF->GetAnalysis(3)->ReadControlLine("10u 1m 0 10u"), 1);
  std::vector<int> first;
  for (int run = 0; run < 3; ++run) {
    form->RunBatchClick();
    ExpectNoMessages();
    std::vector<int> lengths;
    for (int kind : {0, 1, 2, 3}) {
      zantrax::CSimulationResult* r = simIF->FindSimulationResult(kind);
      zantrax::TQVSignal* s = r ? r->FindSignal("v(out)") : nullptr;
      lengths.push_back(s ? s->GetLength() : -1);
    }
    if (run == 0) first = lengths;
    EXPECT_EQ(lengths, first) << run;
  }
  EXPECT_EQ(first[0], 1);
  EXPECT_EQ(first[1], 11);
  EXPECT_EQ(first[2], 31);
  EXPECT_GT(first[3], 50);
}

}  // namespace
}  // namespace zxtest

namespace zxtest {
namespace {

// Run pressed again while a transient's points come in: the program says a run is under way and
// the running one goes on to its end (the second run stopped it, could not start itself, and said
// nothing).
TEST_F(OutsideEdgeRuns, RunPressedDuringARunSaysSoAndTheRunningOneEnds) {
  ASSERT_NE(Open("run_during_run", {{"GND", "GND1", "", {"0"}},
                                    {"VSIN", "V1", "1", {"in", "0"}, "1k"},
                                    {"R", "R1", "1k", {"in", "out"}},
                                    {"C", "C1", "1u", {"out", "0"}}}),
            nullptr);
  Messages().Clear();
  simIF->SetTranEnabled(true);
  ASSERT_EQ(simIF->GetAnalysis(3)->ReadControlLine("1u 50m 0 1u"), 1);
  bool pressed = false;
  std::vector<std::string> saidThen;
  QTimer::singleShot(100, [&] {
    pressed = true;
    form->RunBatchClick();
    saidThen = Messages().Texts();
  });
  form->RunBatchClick();
  ASSERT_TRUE(pressed) << "the run ended before the second press";
  ASSERT_EQ(saidThen.size(), 1u);
  EXPECT_NE(saidThen[0].find("A simulation is running"), std::string::npos) << saidThen[0];
  Messages().Clear();
  EXPECT_EQ(engine.decks.size(), 1u);
  zantrax::CSimulationResult* r = simIF->FindSimulationResult(3);
  ASSERT_NE(r, nullptr);
  zantrax::TQVSignal* t = r->GetIndexSignal();
  ASSERT_NE(t, nullptr);
  EXPECT_NEAR(t->GetReal(t->GetLength() - 1), 0.05, 1e-9);
  EXPECT_EQ(form->LMDProgress->text().toStdString(), "Idle");
}

}  // namespace
}  // namespace zxtest

namespace zxtest {
namespace {

// Two circuits opened one after the other, the second run: the second stays the active project,
// so that the next Run runs it again.
TEST_F(OutsideEdgeRuns, ARunLeavesItsProjectActive) {
  CCircuitProject* first = Open("active_first", kOutsideThreeResistors);
  ASSERT_NE(first, nullptr);
  CCircuitProject* second = Open("active_second", kAcLowPass);
  ASSERT_NE(second, nullptr);
  ASSERT_NE(first, second);
  ASSERT_EQ(workspace().GetActiveProject(), second);
  simIF->SetOpEnabled(true);
  form->RunBatchClick();
  ExpectNoMessages();
  EXPECT_EQ(workspace().GetActiveProject(), second)
      << "active: " << workspace().GetActiveProject()->GetTitle();
  ASSERT_NE(simIF->FindSimulationResult(0), nullptr);
}

// An RC low-pass of 1 kOhm into 1 uF swept in linear and in octave steps: each sweep has the
// points its spacing gives, the phase is -atan(f / fc) in degrees and the group delay
// RC / (1 + (f / fc)^2).
TEST_F(OutsideEdgeRuns, LinearAndOctaveAcSweepsHaveTheirPointsPhaseAndDelay) {
  const std::vector<DrawnPart> lowPass = {{"GND", "GND1", "", {"0"}},
                                          {"VAC", "V1", "1", {"in", "0"}},
                                          {"R", "R1", "1k", {"in", "out"}},
                                          {"C", "C1", "1u", {"out", "0"}}};
  const double fc = 1.0 / (2 * kPi * 1e-3);
  struct Sweep {
    const char* line;
    std::vector<double> points;
  };
  const Sweep sweeps[] = {
      {"lin 10 100 1000", {100, 200, 300, 400, 500, 600, 700, 800, 900, 1000}},
      {"oct 2 100 800",
       {100, 100 * std::sqrt(2.0), 200, 200 * std::sqrt(2.0), 400, 400 * std::sqrt(2.0), 800}}};
  int n = 0;
  for (const Sweep& sweep : sweeps) {
    SCOPED_TRACE(sweep.line);
    ASSERT_NE(Open("low_pass_" + std::to_string(n++), lowPass), nullptr);
    Messages().Clear();
    simIF->SetACEnabled(true);
    ASSERT_EQ(simIF->GetAnalysis(2)->ReadControlLine(sweep.line), 1);
    form->RunBatchClick();
    ExpectNoMessages();
    zantrax::CSimulationResult* r = simIF->FindSimulationResult(2);
    ASSERT_NE(r, nullptr) << Deck();
    zantrax::TQVSignal* f = r->GetIndexSignal();
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(f->GetLength(), static_cast<int>(sweep.points.size())) << Deck();
    zantrax::TQVSignal* phase = Derived(*r, "phase", "ph_deg(v(out))");
    zantrax::TQVSignal* delay = Derived(*r, "delay", "group_delay(v(out))");
    ASSERT_NE(phase, nullptr);
    ASSERT_NE(delay, nullptr);
    for (std::size_t i = 0; i < sweep.points.size(); ++i) {
      const double at = sweep.points[i];
      EXPECT_NEAR(f->GetReal(static_cast<int>(i)), at, at * 1e-6) << i;
      EXPECT_NEAR(phase->GetReal(static_cast<int>(i)), -std::atan(at / fc) * 180 / kPi, 0.05) << at;
    }
    const double mid = sweep.points[sweep.points.size() / 2];
    EXPECT_NEAR(At(*delay, *f, mid), 1e-3 / (1 + (mid / fc) * (mid / fc)), 2e-5) << mid;
  }
}

}  // namespace
}  // namespace zxtest
