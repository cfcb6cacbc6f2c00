// The engine library against real ngspice, through the engine process.
#include "EngineTestSupport.h"
#include "xspice/Recorder.h"
#include "xspice/xspice.h"

#include <gtest/gtest.h>
#include <platform/TestSupport.h>

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <set>
#include <string>

using namespace xspice;
using namespace xspice::testing;

namespace {

const char* const kRc =
    "RC low-pass\n"
    "V1 in 0 dc 0 pwl(0 0 1n 1)\n"
    "R1 in out 1k\n"
    "C1 out 0 1u\n"
    ".tran 1u 2m\n"
    ".end\n";

struct RunResult {
  int rc = 0;
  std::string text;
};

RunResult RunDeck(const std::string& deck, std::function<void(std::string_view)> after = {},
                  int resume = 0) {
  Recorder rec;
  rec.after = std::move(after);
  RunResult r;
  r.rc = ipc_run_simulation(resume, 0, 0, resume ? nullptr : deck.c_str());
  r.text = rec.Text();
  return r;
}

RunResult Resume(std::function<void(std::string_view)> after = {}) {
  return RunDeck("", std::move(after), 1);
}

bool HasError(const Stream& s, const std::string& part) {
  for (const std::string& e : s.errors)
    if (e.find(part) != std::string::npos) return true;
  return false;
}

class EngineTest : public ::testing::Test {
 protected:
  void TearDown() override {
    ipc_stop();
    ipc_set_idle_pump(nullptr, nullptr);
    ipc_set_engine_waits(0, 0);
  }
  // An engine of a test that never answers is given up after a short wait, not the seconds a
  // busy machine's real engine may need.
  static void ShortEngineWaits() { ipc_set_engine_waits(300, 100); }
};

TEST_F(EngineTest, TransientOfRcLowPassChargesToOneMinusInverseE) {
  const RunResult r = RunDeck(kRc);
  ASSERT_EQ(r.rc, 0);
  const Stream s = ParseRecording(r.text);
  ASSERT_EQ(s.analyses.size(), 1u);
  const AnalysisStream& a = s.analyses[0];
  EXPECT_EQ(a.kind, XS_KIND_TRANSIENT);
  EXPECT_TRUE(a.ended);
  EXPECT_EQ(s.sendEnds, 1);
  // ngspice's names turned into the program's: branch current "v1#branch" is "v1", no scale.
  EXPECT_EQ(a.dict, (std::vector<std::string>{"v1", "out", "in"}));
  ASSERT_GT(a.points.size(), 100u);
  EXPECT_EQ(a.points.front().ref, 0.0);
  EXPECT_NEAR(a.points.back().ref, 2e-3, 1e-12);
  const double expected = 1 - std::exp(-1.0);
  EXPECT_NEAR(ValueAt(a, "out", 1e-3), expected, 0.005 * expected);
  for (size_t i = 1; i < a.points.size(); ++i) ASSERT_GT(a.points[i].ref, a.points[i - 1].ref);
}

TEST_F(EngineTest, AcOfRcLowPassIsHalfPowerAtCornerAsComplexValues) {
  const std::string deck =
      "RC ac\nV1 in 0 dc 0 ac 1\nR1 in out 1k\nC1 out 0 1u\n.ac lin 1 159.15 159.15\n.end\n";
  const RunResult r = RunDeck(deck);
  const Stream s = ParseRecording(r.text);
  ASSERT_EQ(s.analyses.size(), 1u);
  const AnalysisStream& a = s.analyses[0];
  EXPECT_EQ(a.kind, XS_KIND_AC);
  ASSERT_EQ(a.points.size(), 1u);
  EXPECT_NEAR(a.points[0].ref, 159.15, 1e-9);
  ASSERT_TRUE(a.points[0].complex.count("out"));
  EXPECT_TRUE(a.points[0].real.empty());  // every AC value comes as SendComplex
  const double mag = std::abs(a.points[0].complex.at("out"));
  EXPECT_NEAR(mag, 1 / std::sqrt(2.0), 0.005 / std::sqrt(2.0));
}

TEST_F(EngineTest, DcSweepGivesOnePointPerStepAndOperatingPointOnePoint) {
  const std::string deck =
      "divider\nV1 in 0 dc 1\nR1 in out 1k\nR2 out 0 1k\n.dc V1 0 1 0.1\n.op\n.end\n";
  const Stream s = ParseRecording(RunDeck(deck).text);
  ASSERT_EQ(s.analyses.size(), 2u);
  const AnalysisStream& dc = s.analyses[0];
  EXPECT_EQ(dc.kind, XS_KIND_DC_TRANSFER);
  ASSERT_EQ(dc.points.size(), 11u);
  for (size_t i = 0; i < dc.points.size(); ++i) {
    EXPECT_NEAR(dc.points[i].ref, 0.1 * static_cast<double>(i), 1e-9);
    EXPECT_NEAR(dc.points[i].real.at("out"), dc.points[i].ref / 2, 1e-9);
  }
  const AnalysisStream& op = s.analyses[1];
  EXPECT_EQ(op.kind, XS_KIND_OPERATING_POINT);
  ASSERT_EQ(op.points.size(), 1u);
  EXPECT_NEAR(op.points[0].real.at("out"), 0.5, 1e-9);
  EXPECT_EQ(s.sendEnds, 1);
}

// A sweep that starts away from zero or runs downwards: every point once, at its own value,
// from the start to the stop (the first point came once more at 0 before the start).
TEST_F(EngineTest, DcSweepsFromAnyStartInEitherDirectionGiveEachStepOnce) {
  struct Sweep {
    const char* line;
    double start, step;
    size_t count;
  };
  for (const Sweep& w :
       {Sweep{".dc V1 1 0 -0.25", 1, -0.25, 5}, Sweep{".dc V1 0.5 1 0.1", 0.5, 0.1, 6},
        Sweep{".dc V1 -1 1 0.5", -1, 0.5, 5}}) {
    const std::string deck =
        std::string("divider\nV1 in 0 dc 1\nR1 in out 1k\nR2 out 0 1k\n") + w.line + "\n.end\n";
    const Stream s = ParseRecording(RunDeck(deck).text);
    ASSERT_EQ(s.analyses.size(), 1u) << w.line;
    const AnalysisStream& dc = s.analyses[0];
    ASSERT_EQ(dc.points.size(), w.count) << w.line;
    for (size_t i = 0; i < dc.points.size(); ++i) {
      EXPECT_NEAR(dc.points[i].ref, w.start + w.step * static_cast<double>(i), 1e-9) << w.line;
      EXPECT_NEAR(dc.points[i].real.at("out"), dc.points[i].ref / 2, 1e-9) << w.line;
    }
  }
}

// A transient whose output starts at tstart gives no points before it.
TEST_F(EngineTest, ATransientStartedLateGivesNoPointsBeforeItsStart) {
  const std::string deck =
      "RC late\nV1 in 0 dc 0 pwl(0 0 1n 1)\nR1 in out 1k\nC1 out 0 1u\n.tran 1u 2m 1m\n.end\n";
  const Stream s = ParseRecording(RunDeck(deck).text);
  ASSERT_EQ(s.analyses.size(), 1u);
  const AnalysisStream& a = s.analyses[0];
  ASSERT_GT(a.points.size(), 10u);
  EXPECT_GE(a.points.front().ref, 1e-3 - 1e-12);
  EXPECT_NEAR(a.points.back().ref, 2e-3, 1e-12);
  EXPECT_NEAR(ValueAt(a, "out", 1.5e-3), 1 - std::exp(-1.5), 0.005);
}

// A transfer function's and a pole-zero analysis's results are values, first ones included:
// ngspice names the transfer function and the first pole its plot's scale, and they were taken
// for the points' reference and left out.
TEST_F(EngineTest, ATransferFunctionAndAPoleZeroAnalysisGiveEveryValue) {
  const Stream tf = ParseRecording(
      RunDeck("t\nV1 a 0 9\nR1 a b 1k\nR2 b c 2k\nR3 c 0 3k\n.tf v(c) v1\n.end\n").text);
  ASSERT_EQ(tf.analyses.size(), 1u);
  ASSERT_EQ(tf.analyses[0].points.size(), 1u);
  const auto& values = tf.analyses[0].points[0].real;
  ASSERT_TRUE(values.count("transfer_function"));
  EXPECT_NEAR(values.at("transfer_function"), 0.5, 1e-6);
  ASSERT_TRUE(values.count("input_impedance_at_v1"));
  EXPECT_NEAR(values.at("input_impedance_at_v1"), 6e3, 1e-3);
  ASSERT_TRUE(values.count("output_impedance_at_v(c)"));
  EXPECT_NEAR(values.at("output_impedance_at_v(c)"), 1.5e3, 1e-3);

  const Stream pz = ParseRecording(
      RunDeck("t\nV1 in 0 0 ac 1\nR1 in out 1k\nC1 out 0 1u\n.pz in 0 out 0 vol pz\n.end\n").text);
  ASSERT_EQ(pz.analyses.size(), 1u);
  ASSERT_EQ(pz.analyses[0].points.size(), 1u);
  const auto& poles = pz.analyses[0].points[0].complex;
  ASSERT_TRUE(poles.count("pole(1)")) << pz.analyses[0].dict.size();
  EXPECT_NEAR(poles.at("pole(1)").real(), -1e3, 1e-3);
  EXPECT_NEAR(poles.at("pole(1)").imag(), 0.0, 1e-6);
}

// A DC sensitivity gives every device's sensitivity (the one ngspice names its plot's scale
// was left out, and a reference counted for it): dv(out)/dR1 = -V R2 / (R1 + R2)^2.
TEST_F(EngineTest, ADcSensitivityGivesEverySensitivity) {
  const Stream s =
      ParseRecording(RunDeck("t\nV1 a 0 10\nR1 a out 1k\nR2 out 0 1k\n.sens v(out)\n.end\n").text);
  ASSERT_EQ(s.analyses.size(), 1u);
  const AnalysisStream& a = s.analyses[0];
  EXPECT_EQ(a.kind, XS_KIND_SENSITIVITY);
  ASSERT_EQ(a.points.size(), 1u);
  const auto& values = a.points[0].real;
  EXPECT_NEAR(values.at("v1"), 0.5, 1e-6);
  EXPECT_NEAR(values.at("r1"), -2.5e-3, 1e-8);
  EXPECT_NEAR(values.at("r2"), 2.5e-3, 1e-8);
  for (const char* dev : {"r1", "r2"})
    for (const char* param : {"_m", "_scale", "_bv_max", ":bv_max", ":lf", ":wf", ":ef"})
      EXPECT_TRUE(values.count(std::string(dev) + param)) << dev << param;
}

TEST_F(EngineTest, EveryPlotOfOneAnalysisIsAResultOfItsOwn) {
  // Noise makes its spectrum and then its integral, distortion one plot per product: each gets
  // its own kind, dictionary and points, none is delivered as more points of the one before.
  const double kT4R = 4 * 1.380649e-23 * 300.15 * 500;  // V^2/Hz of 1k || 1k
  const std::string noise =
      "t\nV1 in 0 DC 0 AC 1\nR1 in out 1k\nR2 out 0 1k\n.noise V(out) V1 dec 1 1k 10k\n.end\n";
  const Stream n = ParseRecording(RunDeck(noise).text);
  ASSERT_EQ(n.analyses.size(), 2u);
  EXPECT_EQ(n.analyses[0].kind, XS_KIND_NOISE);
  ASSERT_EQ(n.analyses[0].points.size(), 2u);
  EXPECT_NEAR(n.analyses[0].points[1].real.at("onoise_spectrum") / kT4R, 1.0, 0.01);
  const AnalysisStream& total = n.analyses[1];
  EXPECT_EQ(total.kind, XS_KIND_INTEGRATED_NOISE);
  EXPECT_EQ(total.dict, (std::vector<std::string>{"inoise_total", "onoise_total"}));
  ASSERT_EQ(total.points.size(), 1u);
  EXPECT_NEAR(total.points[0].real.at("onoise_total") / (kT4R * 9000), 1.0,
              0.01);  // squared, over 1k..10k
  EXPECT_TRUE(n.analyses[0].ended && total.ended);

  const std::string disto =
      "t\nV1 in 0 DC 0 AC 1 distof1 0.1\nR1 in out 1k\nD1 out 0 dm\n.model dm d\n"
      ".disto dec 1 1k 10k\n.op\n.end\n";
  const Stream d = ParseRecording(RunDeck(disto).text);
  ASSERT_EQ(d.analyses.size(), 3u);
  EXPECT_EQ(d.analyses[0].kind, XS_KIND_DISTORTION_2ND);
  EXPECT_EQ(d.analyses[1].kind, XS_KIND_DISTORTION_3RD);
  for (size_t i = 0; i < 2; ++i) EXPECT_EQ(d.analyses[i].points.size(), 2u) << i;
  EXPECT_EQ(d.analyses[2].kind,
            XS_KIND_OPERATING_POINT);  // the deck's next analysis follows as before
  EXPECT_EQ(d.sendEnds, 1);
}

const char* const kDigital =
    "two gates\n"
    "V1 in 0 pulse(0 5 0.1m 1n 1n 0.2m 0.4m)\n"
    "V2 en 0 dc 5\n"
    "A1 [in en] [din den] adc1\n"
    ".model adc1 adc_bridge(in_low=1 in_high=2)\n"
    "A2 [din den] dand and1\n"
    ".model and1 d_and(rise_delay=1n fall_delay=2n)\n"
    "A3 dand dinv inv1\n"
    ".model inv1 d_inverter(rise_delay=3n fall_delay=4n)\n"
    "A4 [dinv] [vout] dac1\n"
    ".model dac1 dac_bridge(out_low=0 out_high=5)\n"
    "R1 vout 0 1k\n"
    ".tran 1u 1m\n"
    ".end\n";

TEST_F(EngineTest, DigitalDeckGivesEventDictionaryAndStateChanges) {
  const Stream s = ParseRecording(RunDeck(kDigital).text);
  ASSERT_EQ(s.analyses.size(), 1u);
  // One entry per event node: "index name type".
  std::map<std::string, int> node;
  for (const std::string& e : s.evtDict) {
    std::istringstream in(e);
    int idx;
    std::string name, type;
    in >> idx >> name >> type;
    EXPECT_EQ(type, "d");
    node[name] = idx;
  }
  ASSERT_EQ(node.size(), 4u);
  ASSERT_TRUE(node.count("dand") && node.count("dinv") && node.count("din"));
  // The input rises at 0.1 ms, 0.5 ms, 0.9 ms; the gate follows after its delays and the
  // inverter after its own, as ngspice schedules them.
  std::vector<double> andRise, invFall;
  for (const EventRecord& e : s.events) {
    if (e.node == node["dand"] && e.state == "1s" && e.time > 0) andRise.push_back(e.time);
    if (e.node == node["dinv"] && e.state == "0s" && e.time > 0) invFall.push_back(e.time);
  }
  ASSERT_EQ(andRise.size(), 3u);
  ASSERT_EQ(invFall.size(), 3u);
  const double starts[] = {0.1e-3, 0.5e-3, 0.9e-3};
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(andRise[i], starts[i], 5e-9);
    EXPECT_GT(andRise[i], starts[i]);
    EXPECT_NEAR(invFall[i] - andRise[i], 4e-9, 1e-12);
  }
  // States at time 0 come first (operating point), with strengths.
  bool sawStrong = false;
  for (const EventRecord& e : s.events) sawStrong |= e.state.size() == 2 && e.state[1] == 's';
  EXPECT_TRUE(sawStrong);
}

TEST_F(EngineTest, PauseInTenthEndDataReturnsAndResumeCompletesTheSameStream) {
  const std::string whole = RunDeck(kRc).text;
  int endData = 0;
  const RunResult first = RunDeck(kRc, [&](std::string_view cb) {
    if (cb == "EndData" && ++endData == 10) ipc_pause();
  });
  EXPECT_EQ(first.rc, 0);
  const Stream part = ParseRecording(first.text);
  ASSERT_EQ(part.analyses.size(), 1u);
  EXPECT_EQ(part.analyses[0].points.size(), 10u);
  EXPECT_EQ(part.sendEnds, 0);
  // The engine is halted, not gone: its answers still come.
  EXPECT_NEAR(ipc_get_param_float("R1", "resistance"), 1000.0, 1e-9);
  const RunResult rest = Resume();
  EXPECT_EQ(rest.rc, 0);
  EXPECT_EQ(DataOnly(first.text + rest.text), DataOnly(whole));
}

// An open-ended transient (the instruments' run) keeps only the latest point in ngspice: its
// stream is that of a transient with an end, also when paused, read while paused and resumed.
TEST_F(EngineTest, AnOpenEndedTransientGivesTheStreamOfAFiniteOne) {
  const std::string open =
      "rc\nV1 in 0 sin(0 1 1k)\nR1 in out 1k\nC1 out 0 1u\n.tran 10u -1\n.end\n";
  std::string finite = open;
  finite.replace(finite.find("-1"), 2, "1e28");  // as far as the step control goes, no end
  auto run = [&](const std::string& deck, std::function<void()> whilePaused) {
    Recorder rec;
    int endData = 0;
    rec.after = [&](std::string_view cb) {
      if (cb != "EndData") return;
      if (++endData == 50 && whilePaused) ipc_pause();
      if (LastBeginData(rec.Text()) >= 3e-3) ipc_stop();
    };
    EXPECT_EQ(ipc_run_simulation(0, 0, 0, deck.c_str()), 0);
    if (whilePaused) {
      EXPECT_EQ(ParseRecording(rec.Text()).sendEnds, 0);
      whilePaused();
      EXPECT_EQ(ipc_run_simulation(1, 0, 0, nullptr), 0);
    }
    return rec.Text();
  };
  const std::string whole = run(finite, nullptr);
  const Stream s = ParseRecording(whole);
  ASSERT_EQ(s.analyses.size(), 1u);
  ASSERT_GT(s.analyses[0].points.size(), 300u);
  EXPECT_EQ(DataOnly(run(open, nullptr)), DataOnly(whole));
  EXPECT_EQ(DataOnly(run(open, [] {})), DataOnly(whole));
  double read = 0;
  EXPECT_EQ(DataOnly(run(open, [&] { read = ipc_get_param_float("R1", "resistance"); })),
            DataOnly(whole));
  EXPECT_EQ(read, 1000.0);
}

TEST_F(EngineTest, PausedMixedSignalRunResumesIntoTheSameStream) {
  // A pulse through an ADC bridge and back out of a DAC bridge, paused at a breakpoint before the
  // edge: the time points ngspice takes around the edge depend on its event-driven state.
  const std::string deck =
      "mixed\nV1 in 0 pulse(0 1 1m 1n 1n 10m 20m)\nA1 [in] [d] adc1\n"
      ".model adc1 adc_bridge in_low=0.3 in_high=0.7\nA2 [d] [out] dac1\n"
      ".model dac1 dac_bridge out_low=0 out_high=5\nR1 out 0 1k\n.tran 1u 2m\n.end\n";
  auto run = [&](std::function<void()> whilePaused) {
    Recorder rec;
    rec.after = [&](std::string_view cb) {
      if (cb == "BeginSim") ipc_set_breakpoint(0.5e-3, 0);
      if (whilePaused && cb == "EndData" && LastBeginData(rec.Text()) == 0.5e-3) ipc_pause();
    };
    EXPECT_EQ(ipc_run_simulation(0, 0, 0, deck.c_str()), 0);
    if (whilePaused) {
      EXPECT_EQ(LastBeginData(rec.Text()), 0.5e-3);
      EXPECT_EQ(ParseRecording(rec.Text()).sendEnds, 0);
      rec.after = nullptr;
      whilePaused();
      EXPECT_EQ(ipc_run_simulation(1, 0, 0, nullptr), 0);
    }
    return rec.Text();
  };
  const std::string whole = run(nullptr);
  EXPECT_EQ(DataOnly(run([] {})), DataOnly(whole));
  // A read while paused needs ngspice itself, which is halted and resumed for it; ngspice then
  // starts its event queues afresh, so the analog time points after the edge may differ, but the
  // events and where the run ends do not.
  double read = 0;
  const Stream halted =
      ParseRecording(run([&] { read = ipc_get_param_float("R1", "resistance"); }));
  EXPECT_EQ(read, 1000.0);
  const Stream plain = ParseRecording(whole);
  ASSERT_EQ(halted.analyses.size(), 1u);
  ASSERT_EQ(plain.analyses.size(), 1u);
  ASSERT_EQ(halted.events.size(), plain.events.size());
  ASSERT_GE(plain.events.size(), 3u);
  for (size_t i = 0; i < plain.events.size(); ++i) {
    EXPECT_EQ(halted.events[i].time, plain.events[i].time) << i;
    EXPECT_EQ(halted.events[i].state, plain.events[i].state) << i;
  }
  EXPECT_EQ(halted.analyses[0].points.back().ref, plain.analyses[0].points.back().ref);
  EXPECT_EQ(halted.analyses[0].points.back().real, plain.analyses[0].points.back().real);
  EXPECT_NEAR(halted.analyses[0].points.back().real.at("out"), 5.0, 1e-9);
}

TEST_F(EngineTest, StopEndsTheRunAndANewRunStartsCleanly) {
  int endData = 0;
  const RunResult stopped = RunDeck(kRc, [&](std::string_view cb) {
    if (cb == "EndData" && ++endData == 5) ipc_stop();
  });
  const Stream s = ParseRecording(stopped.text);
  ASSERT_EQ(s.analyses.size(), 1u);
  EXPECT_EQ(s.analyses[0].points.size(), 5u);
  EXPECT_TRUE(s.analyses[0].ended);
  EXPECT_EQ(s.sendEnds, 1);
  // Resuming a stopped run does nothing.
  EXPECT_TRUE(ParseRecording(Resume().text).analyses.empty());
  const Stream again = ParseRecording(RunDeck(kRc).text);
  ASSERT_EQ(again.analyses.size(), 1u);
  EXPECT_NEAR(again.analyses[0].points.back().ref, 2e-3, 1e-12);
  EXPECT_TRUE(again.errors.empty()) << (again.errors.empty() ? "" : again.errors[0]);
}

TEST_F(EngineTest, BreakpointGivesPointAtExactTimeAndPauseFromItsBeginDataStopsThere) {
  Recorder rec;
  rec.after = [&](std::string_view cb) {
    if (cb == "BeginSim") ipc_set_breakpoint(0.5e-3, 1);  // a step from the start, as stepping asks
    if (cb == "BeginData" && LastBeginData(rec.Text()) >= 0.5e-3) ipc_pause();
  };
  ASSERT_EQ(ipc_run_simulation(0, 0, 0, kRc), 0);
  const Stream first = ParseRecording(rec.Text());
  ASSERT_EQ(first.analyses.size(), 1u);
  const AnalysisStream& a = first.analyses[0];
  ASSERT_FALSE(a.points.empty());
  EXPECT_EQ(a.points.back().ref, 0.5e-3);
  EXPECT_EQ(a.points.back().real.size(), 3u);  // the point was completed before returning
  EXPECT_EQ(rec.Text().substr(rec.Text().size() - 8), "EndData\n");
  EXPECT_EQ(first.sendEnds, 0);
  // The next step, from the paused point: one more breakpoint 0.5 ms later.
  rec.Clear();
  ipc_set_breakpoint(0.5e-3, 1);
  rec.after = [&](std::string_view cb) {
    if (cb == "BeginData" && LastBeginData(rec.Text()) >= 1e-3) ipc_pause();
  };
  ASSERT_EQ(ipc_run_simulation(1, 0, 0, nullptr), 0);
  EXPECT_EQ(LastBeginData(rec.Text()), 1e-3);
}

TEST_F(EngineTest, PauseAtBreakpointThenAlterMakesTheRestA2kCircuit) {
  Recorder rec;
  rec.after = [&](std::string_view cb) {
    if (cb == "BeginSim") ipc_set_breakpoint(0.5e-3, 0);
    if (cb == "EndData" && LastBeginData(rec.Text()) == 0.5e-3) ipc_pause();
  };
  ASSERT_EQ(ipc_run_simulation(0, 0, 0, kRc), 0);
  const Stream first = ParseRecording(rec.Text());
  ASSERT_EQ(first.analyses.size(), 1u);
  ASSERT_FALSE(first.analyses[0].points.empty());
  EXPECT_EQ(first.analyses[0].points.back().ref, 0.5e-3);
  EXPECT_NEAR(ipc_get_param_float("R1", "resistance"), 1000.0, 1e-9);

  ipc_alter("R1", "resistance", 2000);
  EXPECT_NEAR(ipc_get_param_float("r1", "resistance"), 2000.0, 1e-9);
  rec.Clear();
  rec.after = nullptr;
  ASSERT_EQ(ipc_run_simulation(1, 0, 0, nullptr), 0);
  const Stream rest = ParseRecording(rec.Text());
  ASSERT_EQ(rest.analyses.size(), 1u);
  EXPECT_EQ(rest.sendEnds, 1);
  AnalysisStream joined = first.analyses[0];
  for (const DataPoint& p : rest.analyses[0].points) joined.points.push_back(p);
  EXPECT_GT(rest.analyses[0].points.front().ref, 0.5e-3);
  const double vb = 1 - std::exp(-0.5);
  for (double t : {0.5e-3 + 1e-6, 0.75e-3, 1e-3, 1.99e-3}) {
    const double v2k = vb + (1 - vb) * (1 - std::exp(-(t - 0.5e-3) / 2e-3));
    EXPECT_NEAR(ValueAt(joined, "out", t), v2k, 0.005 * v2k) << "t = " << t;
  }
}

TEST_F(EngineTest, AlterWhileRunningTakesEffectForTheRestOfTheRun) {
  // A divider whose upper resistor is changed from a callback while the transient runs.
  const std::string deck =
      "divider\nV1 in 0 dc 1\nR1 in out 1k\nR2 out 0 1k\nC1 out 0 10n\n.tran 1u 20m 0 1u\n.end\n";
  int endData = 0;
  const RunResult r = RunDeck(deck, [&](std::string_view cb) {
    if (cb == "EndData" && ++endData == 100) ipc_alter("R1", "resistance", 3000);
  });
  const Stream s = ParseRecording(r.text);
  ASSERT_EQ(s.analyses.size(), 1u);
  const AnalysisStream& a = s.analyses[0];
  EXPECT_TRUE(s.errors.empty());
  EXPECT_NEAR(a.points.at(99).real.at("out"), 0.5, 1e-3);  // before the change
  EXPECT_NEAR(a.points.back().real.at("out"), 0.25, 1e-3);
  EXPECT_NEAR(a.points.back().ref, 20e-3, 1e-9);
}

TEST_F(EngineTest, FuseConductanceFollowsItsLatchThroughTheRun) {
  // A ramp through a 1 ohm series resistor passes the 0.5 A threshold at 0.5 ms; the fuse then
  // stays blown although the current falls back below the threshold. Read while paused, as the
  // engine runs ahead of the delivered results.
  const std::string deck =
      "fuse\nV1 1 0 PWL(0 0 1m 2 2m 0.1)\nR2 1 a 1\n"
      "RF1 a 0 R_intact = 1 R_broken = 1e6 I_threshold = 0.5\n.tran 1u 2m\n.end\n";
  const auto conductances = [] {
    std::vector<double> g;
    for (const char* name : {"s:xF1:w1", "s:xRF1:w1", "RF1", "srf1"})
      g.push_back(ipc_get_param_float(name, "Conductance"));
    return g;
  };
  Recorder rec;
  double pauseAt = 0.3e-3;
  rec.after = [&](std::string_view cb) {
    if (cb == "BeginSim") ipc_set_breakpoint(0.3e-3, 0);  // the engine waits there
    if (cb == "EndData" && LastBeginData(rec.Text()) == pauseAt) ipc_pause();
  };
  ASSERT_EQ(ipc_run_simulation(0, 0, 0, deck.c_str()), 0);
  EXPECT_EQ(LastBeginData(rec.Text()), 0.3e-3);
  EXPECT_EQ(conductances(), std::vector<double>(4, 1.0));
  EXPECT_NEAR(ipc_get_param_float("R2", "resistance"), 1.0,
              1e-12);  // other queries go to the engine
  pauseAt = 1.5e-3;
  ipc_set_breakpoint(1.5e-3, 0);
  ASSERT_EQ(ipc_run_simulation(1, 0, 0, nullptr), 0);
  EXPECT_EQ(LastBeginData(rec.Text()), 1.5e-3);
  EXPECT_EQ(conductances(), std::vector<double>(4, 1e-6));
  EXPECT_TRUE(ParseRecording(rec.Text()).errors.empty()) << rec.Text();
}

TEST_F(EngineTest, IntactFuseAnswersItsIntactConductance) {
  const std::string deck =
      "fuse\nV1 1 0 1\nRF1 1 0 R_intact = 2e6 R_broken = 2e9 I_threshold = 1\n.op\n.end\n";
  double g = -1;
  const RunResult r = RunDeck(deck, [&](std::string_view cb) {
    if (cb == "EndData") g = ipc_get_param_float("s:xF1:w1", "conductance");
  });
  EXPECT_EQ(ParseRecording(r.text).errors.size(), 0u) << r.text;
  EXPECT_DOUBLE_EQ(g, 1 / 2e6);
}

// Sign changes of v(in) among the points with from <= t < to.
int Crossings(const AnalysisStream& a, double from, double to) {
  int n = 0;
  double last = 0;
  for (const DataPoint& p : a.points) {
    if (p.ref < from || p.ref >= to || !p.real.count("in")) continue;
    const double v = p.real.at("in");
    if (v != 0 && last != 0 && (v > 0) != (last > 0)) ++n;
    if (v != 0) last = v;
  }
  return n;
}

// A .LargeAC run paused at a breakpoint at 2 ms, retuned there to 5 kHz from 2 ms and stopped
// at 4 ms, with the checks of its stream.
void RunLargeAcRetunedAtABreakpoint() {
  const std::string deck =
      "large ac\nV1 in 0 dc 0 ac 1\nR1 in out 1k\nC1 out 0 10n\n.LargeAC dec 20 1k 1meg V1 "
      "2\n.end\n";
  Recorder rec;
  rec.after = [&](std::string_view cb) {
    if (cb == "BeginSim") ipc_set_breakpoint(2e-3, 0);  // the engine waits there
    if (cb == "EndData" && LastBeginData(rec.Text()) == 2e-3) ipc_pause();
  };
  ASSERT_EQ(ipc_run_simulation(0, 0, 0, deck.c_str()), 0);
  // The next frequency, from the present time, as the frequency sweep retunes it.
  ipc_alter("V1", "freq", 5e3);
  ipc_alter("", "td", 2e-3);  // no source name: the run's
  ipc_alter_maxstep(1 / (5e3 * 50));
  rec.after = [&](std::string_view cb) {
    if (cb == "EndData" && LastBeginData(rec.Text()) >= 4e-3) ipc_stop();
  };
  ASSERT_EQ(ipc_run_simulation(1, 0, 0, nullptr), 0);
  const Stream s = ParseRecording(rec.Text());
  EXPECT_TRUE(s.errors.empty()) << rec.Text();
  ASSERT_EQ(s.analyses.size(), 1u);
  const AnalysisStream& a = s.analyses[0];
  EXPECT_EQ(a.kind, XS_KIND_LARGE_AC);
  EXPECT_EQ(Crossings(a, 0.1e-3, 1.9e-3), 3);         // 1 kHz: at 0.5, 1 and 1.5 ms
  EXPECT_EQ(Crossings(a, 2.02e-3, 3.98e-3), 19);      // 5 kHz from 2 ms: every 0.1 ms
  EXPECT_NEAR(ValueAt(a, "in", 2.05e-3), 2.0, 0.01);  // the new sine's first crest
  EXPECT_NEAR(ValueAt(a, "in", 0.25e-3), 2.0, 0.01);
}

TEST_F(EngineTest, LargeAcSineIsRetunedByFreqAndTdAsTheSweepGoesOn) {
  RunLargeAcRetunedAtABreakpoint();
}

// A retune asked for while paused at a breakpoint halts ngspice there however late a busy
// machine runs the engine's threads, and the halt says nothing: a halter slow to raise ngspice's
// interrupt flag (were ngspice let go before, it would compute steps of the old sine past the
// breakpoint), and ngspice's thread slow to leave the point it is let go at (ngspice gives up
// its own wait for it after a second).
struct EngineLag {
  const char* name;
  const char* variable;
  const char* ms;
};

void PrintTo(const EngineLag& lag, std::ostream* os) { *os << lag.variable << "=" << lag.ms; }

class BusyEngineTest : public EngineTest, public ::testing::WithParamInterface<EngineLag> {
 protected:
  void SetUp() override {
    ipc_shutdown_engine();  // the next engine process reads the lag
    ::setenv(GetParam().variable, GetParam().ms, 1);
  }
  void TearDown() override {
    ::unsetenv(GetParam().variable);
    EngineTest::TearDown();
    ipc_shutdown_engine();  // the engine readied after the run has the lag too
  }
};

TEST_P(BusyEngineTest, ARetuneAtABreakpointActsThereAndReportsNothing) {
  RunLargeAcRetunedAtABreakpoint();
}

INSTANTIATE_TEST_SUITE_P(
    Lags, BusyEngineTest,
    ::testing::Values(EngineLag{"HalterLate", "ZX_ENGINE_HALT_LAG_MS", "20"},
                      EngineLag{"ReleasedThreadLate", "ZX_ENGINE_RELEASE_LAG_MS", "1500"}),
    [](const ::testing::TestParamInfo<EngineLag>& info) { return std::string(info.param.name); });

// Retunes made from the callbacks of a breakpoint's point act exactly there, however many
// commands they take: the engine holds at the breakpoint until the library answers its hold, also
// when a pause comes between them.
class BreakpointRetuneTest : public EngineTest, public ::testing::WithParamInterface<bool> {};

TEST_P(BreakpointRetuneTest, AlterationsFromABreakpointsCallbacksAllActAtIt) {
  const bool pauseBetween = GetParam();
  const std::string deck =
      "large ac\nV1 in 0 dc 0 ac 1\nR1 in out 1k\nC1 out 0 10n\n.LargeAC dec 20 1k 1meg V1 "
      "2\n.end\n";
  constexpr double kAt = 2.1e-3;  // not a whole number of periods of the new sine
  Recorder rec;
  rec.after = [&](std::string_view cb) {
    if (cb == "BeginSim") ipc_set_breakpoint(kAt, 0);
    if (cb == "EndData" && LastBeginData(rec.Text()) == kAt) {
      ipc_alter_maxstep(1 / (5e3 * 50));
      ipc_alter("V1", "freq", 5e3);
      if (pauseBetween)
        ipc_pause();
      else
        ipc_alter("V1", "td", kAt);
    }
    if (cb == "EndData" && LastBeginData(rec.Text()) >= 2.6e-3) ipc_stop();
  };
  ASSERT_EQ(ipc_run_simulation(0, 0, 0, deck.c_str()), 0);
  if (pauseBetween) {
    EXPECT_EQ(LastBeginData(rec.Text()), kAt);
    ipc_alter("V1", "td", kAt);
    ASSERT_EQ(ipc_run_simulation(1, 0, 0, nullptr), 0);
  }
  const Stream s = ParseRecording(rec.Text());
  EXPECT_TRUE(s.errors.empty()) << rec.Text();
  EXPECT_EQ(s.sendEnds, 1);
  ASSERT_EQ(s.analyses.size(), 1u);
  const AnalysisStream& a = s.analyses[0];
  const double pi = std::acos(-1.0);
  int after = 0;
  for (const DataPoint& p : a.points) {
    const double want = p.ref <= kAt ? 2 * std::sin(2 * pi * 1e3 * p.ref)
                                     : 2 * std::sin(2 * pi * 5e3 * (p.ref - kAt));
    ASSERT_NEAR(p.real.at("in"), want, 2e-3) << "t = " << p.ref;
    after += p.ref > kAt;
  }
  EXPECT_GE(after, 100);  // half a millisecond of the new sine at 50 points a period
}

INSTANTIATE_TEST_SUITE_P(Retunes, BreakpointRetuneTest, ::testing::Bool());

TEST_F(EngineTest, LargeAcRefusesAMeaninglessFrequency) {
  const std::string deck =
      "large ac\nV1 in 0 dc 0 ac 1\nR1 in 0 1k\n.LargeAC dec 20 1k 1meg V1 1\n.end\n";
  const RunResult r = RunDeck(deck, [](std::string_view cb) {
    if (cb == "EndData") {
      ipc_alter("V1", "freq", -1);
      ipc_stop();
    }
  });
  EXPECT_TRUE(HasError(ParseRecording(r.text), "v1 freq cannot be -1")) << r.text;
}

// Each alter and read halts ngspice and runs commands in it; ngspice forgets the commands it has
// run as the engine goes on, and a long series of them acts as the first one does.
TEST_F(EngineTest, AHundredAltersAndReadsDuringARunEachAct) {
  // Long enough that the engine is still running when the alters come (it is at most its
  // flow-control window ahead of delivery): each of them halts ngspice and resumes it.
  const std::string deck =
      "rc\nV1 in 0 sin(0 1 1k)\nR1 in out 1k\nC1 out 0 1u\n.tran 1u 50m\n.end\n";
  std::vector<double> reads;
  int endData = 0;
  const RunResult r = RunDeck(deck, [&](std::string_view cb) {
    if (cb != "EndData" || ++endData > 100) return;
    ipc_alter("R1", "resistance", 1000.0 + endData);
    reads.push_back(ipc_get_param_float("R1", "resistance"));
  });
  EXPECT_EQ(r.rc, 0);
  const Stream s = ParseRecording(r.text);
  EXPECT_TRUE(s.errors.empty()) << s.errors.front();
  EXPECT_EQ(s.sendEnds, 1);
  ASSERT_EQ(reads.size(), 100u);
  for (size_t k = 0; k < reads.size(); ++k) EXPECT_EQ(reads[k], 1001.0 + k) << k;
}

TEST_F(EngineTest, AlterOfUnknownDeviceChangesNothingAndReportsIt) {
  Recorder rec;
  int endData = 0;
  rec.after = [&](std::string_view cb) {
    if (cb == "EndData" && ++endData == 50) {
      ipc_alter("R9", "resistance", 2000);
      ipc_alter("R1", "bogus", 2000);
      ipc_alter("R1; shell touch x", "resistance", 1);
    }
  };
  ASSERT_EQ(ipc_run_simulation(0, 0, 0, kRc), 0);
  const Stream s = ParseRecording(rec.Text());
  EXPECT_TRUE(HasError(s, "r9"));
  EXPECT_TRUE(HasError(s, "bogus"));
  EXPECT_TRUE(HasError(s, "refused"));
  const double expected = 1 - std::exp(-1.0);
  EXPECT_NEAR(ValueAt(s.analyses[0], "out", 1e-3), expected, 0.005 * expected);
}

TEST_F(EngineTest, ControlBlockIsRemovedAndItsShellCommandNeverRuns) {
  const std::filesystem::path marker =
      std::filesystem::path(platform::testing::TempDir()) / "touched";
  const std::string deck =
      std::string("RC with control\nV1 in 0 dc 1\nR1 in out 1k\nR2 out 0 1k\n") +
      ".control\nshell touch " + marker.string() + "\nrun\n.endc\n.op\n.end\n";
  const Stream s = ParseRecording(RunDeck(deck).text);
  EXPECT_FALSE(std::filesystem::exists(marker));
  EXPECT_TRUE(HasError(s, ".control"));
  ASSERT_EQ(s.analyses.size(), 1u);
  EXPECT_NEAR(s.analyses[0].points.at(0).real.at("out"), 0.5, 1e-9);
}

TEST_F(EngineTest, KilledEngineEndsTheRunWithAnErrorAndTheNextRunStartsANewOne) {
  const std::string longDeck =
      "long RC\nV1 in 0 dc 0 pwl(0 0 1n 1)\nR1 in out 1k\nC1 out 0 1u\n.tran 1u 200m 0 1u\n.end\n";
  int endData = 0;
  int killed = 0;
  const RunResult r = RunDeck(longDeck, [&](std::string_view cb) {
    if (cb == "EndData" && ++endData == 100) {
      killed = ipc_engine_pid();
      ::kill(killed, SIGKILL);
    }
  });
  ASSERT_GT(killed, 0);
  EXPECT_EQ(r.rc, -1);
  const Stream s = ParseRecording(r.text);
  EXPECT_TRUE(HasError(s, "ended unexpectedly"));
  EXPECT_EQ(s.sendEnds, 1);
  ASSERT_EQ(s.analyses.size(), 1u);
  EXPECT_TRUE(s.analyses[0].ended);
  const Stream again = ParseRecording(RunDeck(kRc).text);
  EXPECT_NE(ipc_engine_pid(), killed);
  ASSERT_EQ(again.analyses.size(), 1u);
  EXPECT_NEAR(again.analyses[0].points.back().ref, 2e-3, 1e-12);
}

struct FailingDeck {
  const char* what;
  const char* deck;
  const char* reason;  // in the run's first error line, in any case
};

// A run ngspice cannot make, or an analysis it gives up, answers -1, and the first error line
// names why; the next run of a good deck goes on as ever.
TEST_F(EngineTest, AFailedRunAnswersMinusOneAndItsFirstErrorSaysWhy) {
  const FailingDeck cases[] = {
      {"missing model", "missing model\nV1 1 0 DC 1\nR1 1 2 1k\nD1 2 0 DNOPE\n.op\n.end\n",
       "could not find a valid modelname"},
      {"unreadable value", "bad value\nV1 1 0 DC 1\nR1 1 2 {1k+}\nR2 2 0 1k\n.op\n.end\n",
       "error on netlist line 3: expression err: 1k+}"},
      {"unclosed brace", "bad value\nV1 1 0 DC 1\nR1 1 2 1kx{\nR2 2 0 1k\n.op\n.end\n",
       "error on netlist line 3: closing \"}\" not found."},
      {"sources in parallel", "two sources\nV1 1 0 DC 1\nV2 1 0 DC 2\nR1 1 0 1k\n.op\n.end\n",
       "timestep too small"},
      {"transient step",
       "switched inductor\nI1 0 1 PULSE(0 1 0 1p 1p 1u 2u)\nL1 1 0 1m\n"
       "S1 1 0 1 0 SW\n.model SW SW(VT=0.5 VH=0.4 RON=1m ROFF=1e12)\n"
       ".tran 1n 5u\n.end\n",
       "timestep too small"},
  };
  for (const FailingDeck& c : cases) {
    const RunResult r = RunDeck(c.deck);
    EXPECT_EQ(r.rc, -1) << c.what;
    const Stream s = ParseRecording(r.text);
    ASSERT_FALSE(s.errors.empty()) << c.what;
    std::string first = s.errors.front();
    std::transform(first.begin(), first.end(), first.begin(), ::tolower);
    EXPECT_NE(first.find(c.reason), std::string::npos) << c.what << ": " << s.errors.front();
    EXPECT_EQ(s.sendEnds, 1) << c.what;
  }
  EXPECT_EQ(RunDeck(kRc).rc, 0);
}

// The program's convergence alert is a message box for each such line: a run with convergence
// trouble gives one, among the text lines, and a title that speaks of it gives none.
TEST_F(EngineTest, ConvergenceTroubleIsOneTextLineInTheOldWording) {
  const auto singular = [](const Stream& s) {
    int n = 0;
    for (const std::string& l : s.lines) n += l.find("MATRIX IS SINGULAR") != std::string::npos;
    for (const std::string& e : s.errors)
      EXPECT_EQ(e.find("MATRIX IS SINGULAR"), std::string::npos) << e;
    return n;
  };
  EXPECT_EQ(singular(ParseRecording(
                RunDeck("two sources\nV1 1 0 DC 1\nV2 1 0 DC 2\nR1 1 0 1k\n.op\n.end\n").text)),
            1);
  EXPECT_EQ(
      singular(ParseRecording(
          RunDeck("singular matrix? timestep too small?\nV1 1 0 1\nR1 1 0 1k\n.op\n.end\n").text)),
      0);
}

TEST_F(EngineTest, EngineThatDiedWhileWaitingForTheNextRunIsReplaced) {
  ASSERT_EQ(RunDeck(kRc).rc, 0);
  // The process started for the next run dies before that run (a zombie until reaped).
  const int idle = ipc_engine_pid();
  ASSERT_GT(idle, 0);
  ::kill(idle, SIGKILL);
  ASSERT_TRUE(Eventually([&] {
    std::ifstream stat("/proc/" + std::to_string(idle) + "/stat");
    std::string pid, comm, state;
    return !(stat >> pid >> comm >> state) || state == "Z";
  }));
  const RunResult r = RunDeck(kRc);
  EXPECT_EQ(r.rc, 0);
  const Stream s = ParseRecording(r.text);
  EXPECT_TRUE(s.errors.empty()) << (s.errors.empty() ? "" : s.errors[0]);
  ASSERT_EQ(s.analyses.size(), 1u);
  EXPECT_NEAR(s.analyses[0].points.back().ref, 2e-3, 1e-12);
  EXPECT_NE(ipc_engine_pid(), idle);
}

// A process readied before the deck is made is the one the run takes; a paused run keeps its own.
TEST_F(EngineTest, PreparedEngineTakesTheNextRunAndLeavesAPausedOneAlone) {
  ipc_shutdown_engine();
  ipc_prepare_engine();
  const int prepared = ipc_engine_pid();
  ASSERT_GT(prepared, 0);
  ipc_prepare_engine();  // one waits already
  EXPECT_EQ(ipc_engine_pid(), prepared);
  int used = 0;
  const std::string whole = RunDeck(kRc, [&](std::string_view cb) {
                              if (cb == "EndData" && used == 0) used = ipc_engine_pid();
                            }).text;
  EXPECT_EQ(used, prepared);
  int endData = 0;
  int paused = 0;
  const RunResult first = RunDeck(kRc, [&](std::string_view cb) {
    if (cb == "EndData" && ++endData == 10) {
      paused = ipc_engine_pid();
      ipc_pause();
    }
  });
  ASSERT_GT(paused, 0);
  ipc_prepare_engine();
  EXPECT_EQ(ipc_engine_pid(), paused);
  const RunResult rest = Resume();
  EXPECT_EQ(rest.rc, 0);
  EXPECT_EQ(DataOnly(first.text + rest.text), DataOnly(whole));
}

TEST_F(EngineTest, DeepAndWideDataChooseTheVectorsSent) {
  const std::string deck =
      "sub\nV1 in 0 dc 1\nX1 in out half\nR3 out 0 1k\n.subckt half a b\nR1 a mid 1k\nR2 mid b "
      "1k\n.ends\n.op\n.end\n";
  auto dictOf = [&](char deep, char wide) {
    Recorder rec;
    EXPECT_EQ(ipc_run_simulation(0, deep, wide, deck.c_str()), 0);
    const std::string text = rec.Text();
    const Stream s = ParseRecording(text);
    return s.analyses.empty() ? std::vector<std::string>{} : s.analyses[0].dict;
  };
  auto has = [](const std::vector<std::string>& d, const char* n) {
    return std::find(d.begin(), d.end(), n) != d.end();
  };
  const std::vector<std::string> plain = dictOf(0, 0);
  EXPECT_TRUE(has(plain, "out"));
  EXPECT_FALSE(has(plain, "x1:mid"));
  EXPECT_TRUE(has(dictOf(1, 0), "x1:mid"));
  const std::vector<std::string> wide = dictOf(0, 1);
  EXPECT_TRUE(has(wide, "r3.i")) << ::testing::PrintToString(wide);
}

// A subcircuit defined inside another's definition (as the discrete-time transfer function's
// delay section is): with wide data ngspice's library faults saving the power of its devices,
// so they give none, and the run ends with its values and the other devices' powers.
TEST_F(EngineTest, WideDataRunsADefinitionMadeInsideAnother) {
  const std::string deck =
      "nested\nV1 in 0 dc 2\nX1 in out outer\nR3 out 0 1k\n.subckt outer a b\nRA a m 1k\n"
      "X5 m b inner\n.subckt inner c d\nRB c d 1k\n.ends inner\n.ends outer\n.op\n.end\n";
  for (const char deep : {0, 1}) {
    SCOPED_TRACE(deep ? "deep data" : "no deep data");
    Recorder rec;
    ASSERT_EQ(ipc_run_simulation(0, deep, 1, deck.c_str()), 0);
    const Stream s = ParseRecording(rec.Text());
    ASSERT_EQ(s.analyses.size(), 1u) << rec.Text();
    const std::vector<std::string>& dict = s.analyses[0].dict;
    auto has = [&](const char* n) { return std::find(dict.begin(), dict.end(), n) != dict.end(); };
    EXPECT_TRUE(has("out")) << ::testing::PrintToString(dict);
    EXPECT_TRUE(has("r3.i")) << ::testing::PrintToString(dict);
    EXPECT_TRUE(has("r3.p")) << ::testing::PrintToString(dict);
  }
}

// ngspice names a top-level node "n.1" as it names node "1" of an instance "n": the deck's own
// node is sent under its name with and without deep data. A dotted name whose head is an
// instance of the circuit ("x1.b" beside X1) stays the instance's, sent only with deep data.
TEST_F(EngineTest, ATopLevelNodeNamedWithADotIsSentUnderItsName) {
  const std::string deck =
      "dots\nV1 in 0 dc 3\nR1 in n.1 1k\nR2 n.1 x1.b 1k\nX1 x1.b 0 half\n"
      ".subckt half a b\nR1 a mid 1k\nR2 mid b 1k\n.ends\n.op\n.end\n";
  for (const char deep : {0, 1}) {
    SCOPED_TRACE(deep ? "deep data" : "no deep data");
    Recorder rec;
    ASSERT_EQ(ipc_run_simulation(0, deep, 0, deck.c_str()), 0);
    const Stream s = ParseRecording(rec.Text());
    ASSERT_EQ(s.analyses.size(), 1u);
    const AnalysisStream& a = s.analyses[0];
    ASSERT_EQ(a.points.size(), 1u);
    const std::map<std::string, double>& v = a.points[0].real;
    const std::string dict = ::testing::PrintToString(a.dict);
    // 3 V over 4k: 2.25 V at n.1, 1.5 V at x1.b, 0.75 V inside the instance.
    ASSERT_EQ(v.count("n.1"), 1u) << dict;
    EXPECT_NEAR(v.at("n.1"), 2.25, 1e-9);
    EXPECT_EQ(v.count("n:1"), 0u) << dict;
    EXPECT_EQ(v.count("x1.b"), 0u) << dict;
    EXPECT_EQ(v.count("x1:b"), deep ? 1u : 0u) << dict;
    EXPECT_EQ(v.count("x1:mid"), deep ? 1u : 0u) << dict;
    if (deep) {
      EXPECT_NEAR(v.at("x1:b"), 1.5, 1e-9);
      EXPECT_NEAR(v.at("x1:mid"), 0.75, 1e-9);
    }
  }
}

// With device currents saved, ngspice keeps a BSIM3 MOSFET's gate, source and bulk currents as
// vectors without values and hands the points of such a plot to no callback: the operating point
// and the transient still deliver every vector that has a value.
TEST_F(EngineTest, WideDataKeepsThePointsOfABsim3Mosfet) {
  const std::string circuit =
      "bsim3\nVD rail 0 5\nRD rail d 1k\nM1 d rail 0 0 nb l=1u w=10u pd=22u ps=22u\n"
      ".model nb nmos level=8 version=3.3 tox=10n vth0=0.6 u0=400\n";
  const struct {
    const char* analysis;
    int kind;
  } cases[] = {{".op", XS_KIND_OPERATING_POINT}, {".tran 1u 5u", XS_KIND_TRANSIENT}};
  for (const auto& c : cases) {
    for (char wide : {0, 1}) {
      SCOPED_TRACE(std::string(c.analysis) + (wide ? ", wide data" : ""));
      const std::string deck = circuit + c.analysis + "\n.end\n";
      Recorder rec;
      EXPECT_EQ(ipc_run_simulation(0, 0, wide, deck.c_str()), 0);
      const Stream s = ParseRecording(rec.Text());
      ASSERT_EQ(s.analyses.size(), 1u);
      const AnalysisStream& a = s.analyses[0];
      EXPECT_EQ(a.kind, c.kind);
      const std::string dict = ::testing::PrintToString(a.dict);
      ASSERT_FALSE(a.points.empty()) << dict;
      if (c.kind == XS_KIND_OPERATING_POINT) {
        EXPECT_EQ(a.points.size(), 1u);
      } else {
        EXPECT_NEAR(a.points.back().ref, 5e-6, 1e-12);
      }
      const std::map<std::string, double>& v = a.points.back().real;
      ASSERT_EQ(v.count("d"), 1u) << dict;
      // Switched on hard: milliamperes through RD, the drain well below the rail.
      const double id = (5.0 - v.at("d")) / 1e3;
      EXPECT_GT(id, 1e-3);
      EXPECT_LT(id, 5e-3);
      for (const auto& [name, value] : v) EXPECT_TRUE(std::isfinite(value)) << name;
      if (!wide) continue;
      ASSERT_EQ(v.count("m1.id"), 1u) << dict;
      EXPECT_NEAR(v.at("m1.id"), id, 1e-6);
      EXPECT_NEAR(v.at("rd.i"), id, 1e-9);
    }
  }
}

// ngspice gives an AC sweep's points to no callback while most device quantities are saved: the
// sweep goes without them, the operating point and the transient around it keep them.
TEST_F(EngineTest, WideDataKeepsDeviceQuantitiesAroundAnACSweep) {
  const std::string deck =
      "amp\nVCC vcc 0 5\nV1 in 0 dc 0.7 ac 1 sin(0.7 10m 1k)\nR1 in b 1k\nQ1 c b 0 qn\n"
      "RC vcc c 1k\n.model qn npn\n.op\n.ac dec 20 10 10k\n.tran 10u 1m\n.end\n";
  for (char wide : {0, 1}) {
    Recorder rec;
    EXPECT_EQ(ipc_run_simulation(0, 0, wide, deck.c_str()), 0);
    const Stream s = ParseRecording(rec.Text());
    ASSERT_EQ(s.analyses.size(), 3u) << int(wide);
    const AnalysisStream &op = s.analyses[0], &ac = s.analyses[1], &tran = s.analyses[2];
    EXPECT_EQ(ac.kind, XS_KIND_AC);
    EXPECT_EQ(ac.points.size(), 61u) << int(wide);
    ASSERT_FALSE(op.points.empty());
    ASSERT_FALSE(tran.points.empty());
    EXPECT_EQ(op.points[0].real.count("q1.ic"), wide ? 1u : 0u) << int(wide);
    EXPECT_EQ(tran.points.back().real.count("q1.ic"), wide ? 1u : 0u) << int(wide);
    EXPECT_EQ(tran.dict, op.dict);
    if (!wide) continue;
    // The collector current is what RC drops: (5 V - V(c)) / 1k.
    const double ic = op.points[0].real.at("q1.ic");
    EXPECT_GT(ic, 1e-6);
    EXPECT_NEAR(ic, (5.0 - op.points[0].real.at("c")) / 1e3, 1e-9);
    EXPECT_EQ(op.points[0].real.count("rc.p"), 1u);
    EXPECT_EQ(tran.points.back().real.count("rc.p"), 1u);
    EXPECT_EQ(ac.points[0].real.count("q1.ic") + ac.points[0].complex.count("q1.ic"), 0u);
  }
}

// Device currents and powers have no meaning in the small-signal analyses, where ngspice writes
// stray values for them (a milliwatt in a resistor of a noise run): noise, pole-zero and
// transfer-function results go without them, the operating point and the transient keep them.
TEST_F(EngineTest, WideDataLeavesDeviceQuantitiesOutOfTheSmallSignalAnalyses) {
  const std::string deck =
      "rc\nV1 1 0 dc 5 ac 1\nR1 1 2 1k\nC1 2 0 1u\n.op\n.noise v(2) V1 dec 5 1k 1meg\n"
      ".pz 1 0 2 0 vol pz\n.tf v(2) V1\n.tran 10u 1m\n.end\n";
  Recorder rec;
  EXPECT_EQ(ipc_run_simulation(0, 0, 1, deck.c_str()), 0);
  const Stream s = ParseRecording(rec.Text());
  const auto quantities = [](const AnalysisStream& a) {
    std::set<std::string> found;
    for (const auto& point : a.points) {
      for (const auto& [name, value] : point.real)
        if (name == "r1.i" || name == "r1.p" || name == "c1.i" || name == "v1.p") found.insert(name);
      for (const auto& [name, value] : point.complex)
        if (name == "r1.i" || name == "r1.p" || name == "c1.i" || name == "v1.p") found.insert(name);
    }
    return found;
  };
  std::set<int> kinds;
  for (const AnalysisStream& a : s.analyses) {
    ASSERT_FALSE(a.points.empty()) << a.kind;
    kinds.insert(a.kind);
    const bool keeps = a.kind == XS_KIND_OPERATING_POINT || a.kind == XS_KIND_TRANSIENT;
    EXPECT_EQ(quantities(a).count("r1.p"), keeps ? 1u : 0u) << a.kind;
    if (!keeps) {
      EXPECT_TRUE(quantities(a).empty()) << a.kind;
    }
  }
  for (int kind : {XS_KIND_OPERATING_POINT, XS_KIND_NOISE, XS_KIND_INTEGRATED_NOISE,
                   XS_KIND_POLE_ZERO, XS_KIND_TRANSFER_FUNCTION, XS_KIND_TRANSIENT})
    EXPECT_EQ(kinds.count(kind), 1u) << kind;
}

TEST_F(EngineTest, DeckThatBreaksNgspiceIsReportedAndTheNextRunWorks) {
  // A parameter line naming an undefined parameter leaves ngspice unusable (the deck translation
  // refuses such values on element lines and model cards).
  const Stream bad =
      ParseRecording(RunDeck("fatal\n.param p = {rval*2}\nV1 1 0 1\nR1 1 0 1k\n.op\n.end\n").text);
  EXPECT_TRUE(bad.analyses.empty());
  EXPECT_TRUE(HasError(bad, "FATAL"));
  EXPECT_EQ(bad.sendEnds, 1);
  const Stream good = ParseRecording(RunDeck(kRc).text);
  ASSERT_EQ(good.analyses.size(), 1u);
  EXPECT_TRUE(good.errors.empty());
}

TEST_F(EngineTest, DeckThatCannotRunFailsWithItsReasonAndTheNextRunWorks) {
  const struct {
    const char* deck;
    const char* reason;  // in an error line
  } cases[] = {
      {"", "no circuit"},
      {"only a title\n* and a comment\n.op\n.end\n", "no circuit"},
      {"syntax\nV1 1 0 5\nR1 1 0 1k\nR2 1 2 = = x\n.op\n.end\n", "unknown parameter (x)"},
      {"undefined model\nV1 1 0 5\nD1 1 0 nomodel\n.op\n.end\n", "d1 1 0 nomodel"},
      {"The quick brown fox\njumps over the lazy dog\n42 is the answer\n", "model dog"},
  };
  for (const auto& c : cases) {
    const RunResult r = RunDeck(c.deck);
    EXPECT_EQ(r.rc, -1) << c.deck;
    const Stream s = ParseRecording(r.text);
    EXPECT_TRUE(HasError(s, c.reason)) << c.deck << "\n" << r.text;
    EXPECT_TRUE(s.analyses.empty()) << c.deck;
    EXPECT_EQ(s.sendEnds, 1) << c.deck;
    EXPECT_EQ(r.text.substr(r.text.size() - 8), "SendEnd\n") << c.deck;
    const RunResult next = RunDeck(kRc);
    EXPECT_EQ(next.rc, 0) << c.deck;
    const Stream good = ParseRecording(next.text);
    ASSERT_EQ(good.analyses.size(), 1u) << c.deck;
    EXPECT_NEAR(good.analyses[0].points.back().ref, 2e-3, 1e-12);
    EXPECT_TRUE(good.errors.empty()) << c.deck;
  }
}

TEST_F(EngineTest, IdlePumpRunsDuringTheRunAndMayPause) {
  struct Pump {
    int calls = 0;
  } pump;
  ipc_set_idle_pump(
      [](void* u) {
        auto* p = static_cast<Pump*>(u);
        if (++p->calls == 1) ipc_pause();
      },
      &pump);
  const std::string longDeck =
      "long RC\nV1 in 0 dc 0 pwl(0 0 1n 1)\nR1 in out 1k\nC1 out 0 1u\n.tran 1u 100m 0 1u\n.end\n";
  const RunResult first = RunDeck(longDeck);
  EXPECT_GE(pump.calls, 1);
  const Stream s = ParseRecording(first.text);
  EXPECT_EQ(s.sendEnds, 0);  // paused, not ended
  ipc_set_idle_pump(nullptr, nullptr);
  ipc_stop();
}

TEST_F(EngineTest, MaxStepShortensTheStepsOfARunningTransient) {
  const std::string deck =
      "RC slow\nV1 in 0 dc 0 pwl(0 0 1n 1)\nR1 in out 1k\nC1 out 0 1u\n.tran 100u 10m\n.end\n";
  const size_t plain = ParseRecording(RunDeck(deck).text).analyses.at(0).points.size();
  const RunResult fine = RunDeck(deck, [](std::string_view cb) {
    if (cb == "BeginSim") ipc_alter_maxstep(5e-6);
  });
  const size_t clamped = ParseRecording(fine.text).analyses.at(0).points.size();
  EXPECT_GT(clamped, 1900u);
  EXPECT_GT(clamped, 5 * plain);
}

// The program's open-ended transient keeps to the ceiling its deck names from its first step, and
// to each ceiling the library gives it while it runs: a longer one (up to ten times the deck's)
// lets the steps grow, 0 returns to the deck's. The engine may be ahead of the callbacks by its
// flow-control window, so each ceiling is judged by the points well after it was given.
TEST_F(EngineTest, AnOpenEndedTransientKeepsToTheCeilingOfItsDeckAndToEachOneGivenLater) {
  const std::string deck =
      "slow pulse\nV1 in 0 pulse(0 1 0 1u 1u 1 2)\nR1 in out 1k\nC1 out 0 1u\n"
      ".tran 1e-3 -1 -1 1u uic\n.end\n";
  constexpr size_t kLater = 8000;  // points: far more than the window holds
  Recorder rec;
  size_t seen = 0, raisedAt = 0, loweredAt = 0;
  rec.after = [&](std::string_view cb) {
    if (cb != "EndData") return;
    ++seen;
    if (!raisedAt && LastBeginData(rec.Text()) >= 0.5e-3) {
      raisedAt = seen;
      ipc_alter_maxstep(10e-6);
    } else if (raisedAt && !loweredAt && seen >= raisedAt + kLater) {
      loweredAt = seen;
      ipc_alter_maxstep(0);
    } else if (loweredAt && seen == loweredAt + kLater) {
      ipc_stop();
    }
  };
  ipc_run_simulation(0, 0, 0, deck.c_str());
  const Stream s = ParseRecording(rec.Text());
  ASSERT_EQ(s.analyses.size(), 1u);
  const std::vector<DataPoint>& points = s.analyses[0].points;
  ASSERT_GE(points.size(), loweredAt + kLater);
  ASSERT_GT(raisedAt, 100u);
  // The largest step of the points from..to (indices of the stream's points).
  const auto largest = [&](size_t from, size_t to) {
    double l = 0;
    for (size_t i = std::max<size_t>(from, 1); i < to; ++i)
      l = std::max(l, points[i].ref - points[i - 1].ref);
    return l;
  };
  EXPECT_LE(largest(0, raisedAt), 1e-6 * (1 + 1e-9));
  const double raised = largest(loweredAt - 1000, loweredAt);
  EXPECT_GT(raised, 3e-6) << "the longer ceiling let no step grow";
  EXPECT_LE(raised, 10e-6 * (1 + 1e-9));
  EXPECT_LE(largest(loweredAt + kLater - 1000, loweredAt + kLater), 1e-6 * (1 + 1e-9));
  // The charge of the RC at the last point is the circuit's, whatever its steps.
  const double t = points[loweredAt + kLater - 1].ref;
  EXPECT_NEAR(points[loweredAt + kLater - 1].real.at("out"), 1 - std::exp(-t / 1e-3), 1e-3);
}

TEST_F(EngineTest, AlterSourceDrivesADigitalInputDuringTheRun) {
  const std::string deck =
      "driven gate\n"
      "Vsw_0 ext 0 external\n"
      "A1 [ext] [dext] adc1\n"
      ".model adc1 adc_bridge(in_low=1 in_high=2)\n"
      "A2 dext dinv inv1\n"
      ".model inv1 d_inverter(rise_delay=1n fall_delay=1n)\n"
      "A3 [dinv] [vout] dac1\n"
      ".model dac1 dac_bridge(out_low=0 out_high=5)\n"
      "R1 vout 0 1k\n"
      ".tran 1u 1m\n"
      ".end\n";
  Recorder rec;
  bool paused = false;
  rec.after = [&](std::string_view cb) {
    if (cb == "BeginSim") ipc_set_breakpoint(0.3e-3, 0);
    if (cb == "EndData" && !paused && LastBeginData(rec.Text()) == 0.3e-3) {
      paused = true;
      ipc_pause();
    }
  };
  ASSERT_EQ(ipc_run_simulation(0, 0, 0, deck.c_str()), 0);
  ASSERT_TRUE(paused);
  ipc_alter_source("sw", 1, "srwx", 1);
  rec.after = nullptr;
  ASSERT_EQ(ipc_run_simulation(1, 0, 0, nullptr), 0);
  const Stream s = ParseRecording(rec.Text());
  int dext = -1;
  for (const std::string& e : s.evtDict)
    if (e.find(" dext ") != std::string::npos) dext = std::stoi(e);
  ASSERT_GE(dext, 0);
  double rise = -1;
  for (const EventRecord& e : s.events)
    if (e.node == dext && e.state == "1s" && rise < 0) rise = e.time;
  EXPECT_GE(rise, 0.3e-3);
  EXPECT_LT(rise, 0.32e-3);
}

TEST_F(EngineTest, ShowListsDevicesWithTheirParameters) {
  const std::string deck = "listing\nV1 in 0 dc 1\nR1 in out 1k\nR2 out 0 2k\n.show r1 r2\n.end\n";
  const Stream s = ParseRecording(RunDeck(deck).text);
  ASSERT_EQ(s.analyses.size(), 1u);
  EXPECT_EQ(s.analyses[0].kind, XS_KIND_DEVICE_PARAMETERS);
  EXPECT_EQ(s.analyses[0].name, "SHOW");
  std::string joined;
  for (const std::string& l : s.listing) joined += l + "|";
  EXPECT_NE(joined.find("DeviceType Resistor|"), std::string::npos) << joined;
  EXPECT_NE(joined.find("Device r2|Device r1|"), std::string::npos) << joined;
  EXPECT_NE(joined.find("Prop resistance|Value resistance|Value resistance|"), std::string::npos)
      << joined;
}

TEST_F(EngineTest, ShowmodListsModelsWithTheirParameters) {
  const std::string deck =
      "models\nV1 in 0 dc 1\nD1 in out dmod\nR2 out 0 2k\n.model dmod d(is=1e-14 n=1.5)\n.showmod "
      "d1\n.end\n";
  const RunResult r = RunDeck(deck);
  const Stream s = ParseRecording(r.text);
  ASSERT_EQ(s.analyses.size(), 1u);
  EXPECT_EQ(s.analyses[0].kind, XS_KIND_MODEL_PARAMETERS);
  EXPECT_EQ(s.analyses[0].name, "SHOWMOD");
  std::string joined;
  for (const std::string& l : s.listing) joined += l + "|";
  EXPECT_NE(joined.find("ModelType Diode|Model dmod|"), std::string::npos) << joined;
  EXPECT_NE(r.text.find("SendDouble \"is\" 1e-14\n"), std::string::npos);
  EXPECT_NE(r.text.find("SendDouble \"n\" 1.5\n"), std::string::npos);
}

TEST_F(EngineTest, MissingEngineProgramGivesAnErrorAndNoRun) {
  ipc_shutdown_engine();
  ::setenv("ZX_ENGINE", "/nonexistent/zxengine", 1);
  {
    // Readying an engine that cannot start says nothing: the run that needs it does.
    xspice::Recorder before;
    ipc_prepare_engine();
    EXPECT_EQ(before.Text(), "");
    EXPECT_EQ(ipc_engine_pid(), 0);
  }
  const RunResult r = RunDeck(kRc);
  ::unsetenv("ZX_ENGINE");
  EXPECT_EQ(r.rc, -1);
  const Stream s = ParseRecording(r.text);
  EXPECT_TRUE(s.analyses.empty());
  EXPECT_TRUE(HasError(s, "engine")) << r.text;
  ipc_shutdown_engine();
  EXPECT_EQ(ParseRecording(RunDeck(kRc).text).analyses.size(), 1u);
}

TEST_F(EngineTest, BrokenStreamFromTheEngineEndsTheRunWithAnError) {
  struct Case {
    const char* name;
    const char* bytes;  // printf text written to the library
  };
  const Case cases[] = {
      {"huge-length", "\\377\\377\\377\\177\\001"},
      // Dict of one real vector, then a point with one value short.
      {"short-point",
       "\\013\\000\\000\\000\\004\\001\\000\\000\\000\\001\\000\\000\\000a\\000"
       "\\011\\000\\000\\000\\005\\000\\000\\000\\000\\000\\000\\000\\000"},
  };
  ShortEngineWaits();
  for (const Case& c : cases) {
    const std::filesystem::path script =
        std::filesystem::path(platform::testing::TempDir()) / c.name;
    std::ofstream(script) << "#!/bin/sh\nprintf '" << c.bytes << "' >&3\nexec sleep 600\n";
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    ipc_shutdown_engine();
    ::setenv("ZX_ENGINE", script.c_str(), 1);
    const RunResult r = RunDeck(kRc);
    ::unsetenv("ZX_ENGINE");
    ipc_shutdown_engine();
    EXPECT_EQ(r.rc, -1) << c.name;
    const Stream s = ParseRecording(r.text);
    EXPECT_TRUE(HasError(s, "broken stream")) << c.name << "\n" << r.text;
    EXPECT_EQ(s.sendEnds, 1) << c.name;
  }
  ipc_set_engine_waits(0, 0);
  EXPECT_EQ(ParseRecording(RunDeck(kRc).text).analyses.size(), 1u);
}

TEST_F(EngineTest, StopEndsAnEngineThatDoesNotAnswer) {
  // An "engine" that reads nothing and says nothing: Stop from the idle pump still ends the run.
  const std::filesystem::path script =
      std::filesystem::path(platform::testing::TempDir()) / "mute-engine";
  std::ofstream(script) << "#!/bin/sh\nexec sleep 600\n";
  std::filesystem::permissions(script, std::filesystem::perms::owner_all);
  ipc_shutdown_engine();
  ShortEngineWaits();
  ::setenv("ZX_ENGINE", script.c_str(), 1);
  ipc_set_idle_pump([](void*) { ipc_stop(); }, nullptr);
  const RunResult r = RunDeck(kRc);
  ipc_set_idle_pump(nullptr, nullptr);
  ::unsetenv("ZX_ENGINE");
  const Stream s = ParseRecording(r.text);
  EXPECT_EQ(s.sendEnds, 1);
  EXPECT_TRUE(HasError(s, "did not answer")) << r.text;
  ipc_shutdown_engine();
  ipc_set_engine_waits(0, 0);
  EXPECT_EQ(ParseRecording(RunDeck(kRc).text).analyses.size(), 1u);
}

// The fraction of points in [from, to) whose |v(vector)| lies within tol of level.
double FractionAt(const AnalysisStream& a, const std::string& vector, double level, double tol,
                  double from, double to) {
  int n = 0, at = 0;
  for (const DataPoint& p : a.points) {
    if (p.ref < from || p.ref >= to) continue;
    ++n;
    at += std::fabs(std::fabs(p.real.at(vector)) - level) < tol;
  }
  return n ? static_cast<double>(at) / n : 0;
}

TEST_F(EngineTest, InstrumentSourcesSwitchTheirWaveformWhileRunning) {
  // The function generator's sine becomes a square as the generator sends it (kind first, then
  // each number); the power supply's sine becomes a regulated constant (DC value, then kind).
  const std::string deck =
      "gen\nvinst 1 0 sin (0.000e+00 1.000e+00 1.000e+03)\nR1 1 0 1k\n"
      "vplusP1 2 2_0 sin (5.000e+00 1.000e-01 1.000e+03)\nrserPlusP1 2_0 0 1.000e-03\nR2 2 0 1k\n"
      ".tran 10u 100m 0 10u\n.end\n";
  int points = 0;
  const RunResult r = RunDeck(deck, [&](std::string_view cb) {
    if (cb != "EndData" || ++points != 200) return;
    const double period = 1e-3, rise = 1e-6;
    ipc_alterstring("vinst", "tranType", "pulse");
    ipc_alter("vinst", "v1", -1);
    ipc_alter("vinst", "v2", 1);
    ipc_alter("vinst", "tr", rise);
    ipc_alter("vinst", "tf", rise);
    ipc_alter("vinst", "pw", period * 0.5 - rise);
    ipc_alter("vinst", "period", period);
    ipc_alter("vplusP1", "dc", 12);
    ipc_alterstring("vplusP1", "tranType", "constant");
  });
  const Stream s = ParseRecording(r.text);
  EXPECT_TRUE(s.errors.empty()) << (s.errors.empty() ? "" : s.errors[0]);
  ASSERT_EQ(s.analyses.size(), 1u);
  const AnalysisStream& a = s.analyses[0];
  EXPECT_LT(FractionAt(a, "1", 1.0, 1e-6, 0, 1.9e-3), 0.1);  // a sine before the change
  // The engine runs at most its flow-control window (a few thousand points here) ahead of
  // delivery, so the change has reached it well before 80 ms, however busy the machine.
  EXPECT_GT(FractionAt(a, "1", 1.0, 1e-6, 80e-3, 100e-3), 0.95);  // a square wave after it
  EXPECT_NEAR(ValueAt(a, "1", 85.25e-3), 1.0, 1e-6);
  EXPECT_NEAR(ValueAt(a, "1", 85.75e-3), -1.0, 1e-6);
  EXPECT_GT(FractionAt(a, "2", 12.0, 1e-3, 80e-3, 100e-3), 0.99);  // regulated at 12 V
}

TEST_F(EngineTest, WaveformChangesOutsideARunAndRefusedKinds) {
  // Paused, the change applies at once; an unknown kind is refused and changes nothing.
  const std::string deck = "gen\nvinst 1 0 sin (0 1 1k)\nR1 1 0 1k\n.tran 10u 10m 0 10u\n.end\n";
  Recorder rec;
  rec.after = [&](std::string_view cb) {
    if (cb == "BeginSim") ipc_set_breakpoint(1e-3, 0);
    if (cb == "EndData" && LastBeginData(rec.Text()) == 1e-3) ipc_pause();
  };
  ASSERT_EQ(ipc_run_simulation(0, 0, 0, deck.c_str()), 0);
  ipc_alterstring("vinst", "tranType", "triangle");
  ipc_alter("vinst", "dc", 3);
  ipc_alterstring("vinst", "tranType", "constant");
  ASSERT_EQ(ipc_run_simulation(1, 0, 0, nullptr), 0);
  const Stream s = ParseRecording(rec.Text());
  ASSERT_EQ(s.errors.size(), 1u);
  EXPECT_NE(s.errors[0].find("triangle"), std::string::npos);
  ASSERT_EQ(s.analyses.size(), 1u);
  EXPECT_NEAR(ValueAt(s.analyses[0], "1", 0.25e-3), 1.0, 1e-3);
  EXPECT_GT(FractionAt(s.analyses[0], "1", 3.0, 1e-9, 1.001e-3, 10e-3), 0.99);
}

}  // namespace
