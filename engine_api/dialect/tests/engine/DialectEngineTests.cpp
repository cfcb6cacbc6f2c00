// The dialect through the engine library: each family of runs in the recorded callback stream,
// with runs told apart the way the program's result stream does it.
#include "EngineTestSupport.h"
#include "xspice/Recorder.h"
#include "xspice/xspice.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>

#include "platform/TestSupport.h"

using namespace xspice;
using namespace xspice::testing;

namespace {

Stream RunDeck(const std::string& deck) {
  Recorder rec;
  ipc_run_simulation(0, 0, 0, deck.c_str());
  return ParseRecording(rec.Text());
}

// Nested runs as the program finds them: after the first point a run begins when the reference
// value turns back (rises after falling, falls after rising), and at every point of a Monte Carlo
// operating point.
int CountRuns(const AnalysisStream& a) {
  if (a.points.empty()) return 0;
  int runs = 1;
  bool up = false, down = false;
  for (size_t i = 1; i < a.points.size(); ++i) {
    const double x = a.points[i].ref, p = a.points[i - 1].ref;
    if (a.kind == XS_KIND_MONTE_CARLO_OP || (x > p && down) || (x < p && up)) {
      ++runs;
      continue;
    }
    if (x > p) up = true, down = false;
    if (x < p) down = true, up = false;
  }
  return runs;
}

// The points of nested run k (0-based).
std::vector<DataPoint> RunPoints(const AnalysisStream& a, int k) {
  std::vector<DataPoint> out;
  int run = 0;
  bool up = false, down = false;
  for (size_t i = 0; i < a.points.size(); ++i) {
    if (i > 0) {
      const double x = a.points[i].ref, p = a.points[i - 1].ref;
      if (a.kind == XS_KIND_MONTE_CARLO_OP || (x > p && down) || (x < p && up))
        ++run;
      else {
        if (x > p) up = true, down = false;
        if (x < p) down = true, up = false;
      }
    }
    if (run == k) out.push_back(a.points[i]);
  }
  return out;
}

// Time at which a rising real vector first reaches level (linear between points).
double Crossing(const std::vector<DataPoint>& pts, const std::string& v, double level) {
  for (size_t i = 1; i < pts.size(); ++i) {
    const double a = pts[i - 1].real.at(v), b = pts[i].real.at(v);
    if (a < level && b >= level)
      return pts[i - 1].ref + (level - a) / (b - a) * (pts[i].ref - pts[i - 1].ref);
  }
  return -1;
}

const char* const kRc = "t\nV1 in 0 PULSE(0 1 0 1n 1n 1 2)\nR1 in out Res_R1 1k\nC1 out 0 1u\n";

class DialectEngineTest : public ::testing::Test {
 protected:
  void SetUp() override { ipc_set_random_seed(1); }
  void TearDown() override { ipc_stop(); }
};

TEST_F(DialectEngineTest, StepTranIsOneResultWithOneRunPerValue) {
  const Stream s =
      RunDeck(std::string(kRc) +
              ".model Res_R1 r res = 1\n.steptran R1.resistance 1k 3k 1k 10u 10m 0 10u\n.end\n");
  ASSERT_EQ(s.analyses.size(), 1u);
  const AnalysisStream& a = s.analyses[0];
  EXPECT_EQ(a.kind, XS_KIND_PARAM_TRANSIENT);
  EXPECT_TRUE(a.ended);
  ASSERT_EQ(CountRuns(a), 3);
  for (int k = 0; k < 3; ++k)
    EXPECT_NEAR(Crossing(RunPoints(a, k), "out", 0.63212), (k + 1) * 1e-3, 3e-5) << k;
  EXPECT_EQ(s.sendEnds, 1);
}

TEST_F(DialectEngineTest, StepAcGivesThreeAcRuns) {
  const Stream s = RunDeck(
      "t\nV1 in 0 DC 0 AC 1\nR1 in out 1k\nC1 out 0 1u\n.stepAC R1 1k 3k 1k dec 10 10 10k\n.end\n");
  ASSERT_EQ(s.analyses.size(), 1u);
  EXPECT_EQ(s.analyses[0].kind, XS_KIND_PARAM_AC);
  EXPECT_EQ(CountRuns(s.analyses[0]), 3);
}

TEST_F(DialectEngineTest, MonteCarloTransientRunsAndRepeatsWithTheSeed) {
  const std::string deck =
      std::string(kRc) + ".model Res_R1 r res = 1 DEV 10% /extremes\n.MC 20 tran 10u 5m\n.end\n";
  const Stream s = RunDeck(deck);
  ASSERT_EQ(s.analyses.size(), 1u);
  const AnalysisStream& a = s.analyses[0];
  EXPECT_EQ(a.kind, XS_KIND_MONTE_CARLO_TRANSIENT);
  EXPECT_EQ(a.name, "MC");
  ASSERT_EQ(CountRuns(a), 20);
  std::vector<double> taus;
  for (int k = 0; k < 20; ++k) {
    const double tau = Crossing(RunPoints(a, k), "out", 0.63212);
    EXPECT_TRUE(std::fabs(tau - 1.1e-3) < 3e-5 || std::fabs(tau - 0.9e-3) < 3e-5) << tau;
    taus.push_back(tau);
  }
  ipc_set_random_seed(1);
  const Stream again = RunDeck(deck);
  ASSERT_EQ(again.analyses.size(), 1u);
  for (int k = 0; k < 20; ++k)
    EXPECT_DOUBLE_EQ(Crossing(RunPoints(again.analyses[0], k), "out", 0.63212),
                     taus[static_cast<size_t>(k)]);
}

TEST_F(DialectEngineTest, MonteCarloOperatingPointGivesOnePointPerRun) {
  const Stream s = RunDeck(
      "t\nV1 1 0 1\nR1 1 2 Res_R1 1k\nR2 2 0 1k\n.model Res_R1 r res = 1 DEV 10%\n.MC 5 op\n.MC 4 "
      "dc V1.dc 0 1 0.5\n.end\n");
  ASSERT_EQ(s.analyses.size(), 2u);
  EXPECT_EQ(s.analyses[0].kind, XS_KIND_MONTE_CARLO_OP);
  ASSERT_EQ(s.analyses[0].points.size(), 5u);
  EXPECT_EQ(CountRuns(s.analyses[0]), 5);
  EXPECT_DOUBLE_EQ(s.analyses[0].points[4].ref, 5);
  for (const DataPoint& p : s.analyses[0].points) {
    EXPECT_NEAR(p.real.at("2"), 0.5, 0.03);
    EXPECT_DOUBLE_EQ(p.real.at("1"),
                     1.0);  // the vector ngspice takes as an operating point's scale
  }
  EXPECT_EQ(s.analyses[1].kind, XS_KIND_MONTE_CARLO_DC);
  EXPECT_EQ(CountRuns(s.analyses[1]), 4);
}

TEST_F(DialectEngineTest, MonteCarloAcGivesOneFrequencySweepPerRun) {
  const Stream s = RunDeck(
      "t\nV1 in 0 DC 0 AC 1\nR1 in out Res_R1 1k\nC1 out 0 1u\n.model Res_R1 r res = 1 DEV 10%\n"
      ".MC 4 ac dec 10 10 10k\n.end\n");
  ASSERT_EQ(s.analyses.size(), 1u);
  EXPECT_EQ(s.analyses[0].kind, XS_KIND_MONTE_CARLO_AC);
  EXPECT_EQ(CountRuns(s.analyses[0]), 4);
  EXPECT_EQ(s.analyses[0].points.size(), 4u * 31u);
}

TEST_F(DialectEngineTest, TwoLevelSweepsNestTheirRuns) {
  // A native two-source sweep and an emulated sweep of a property over a source: the outer
  // values make the runs.
  const Stream s = RunDeck(
      "t\nV1 1 0 1\nV2 2 0 1\nR1 1 3 1k\nR2 2 3 1k\nC1 3 0 1u\nR3 3 0 1k\n"
      ".dc V1 0 1 0.25 V2 0 1 0.5\n.dc V1.dc 0 1 0.5 R3.resistance 1k 3k 1k\n.end\n");
  ASSERT_EQ(s.analyses.size(), 2u);
  EXPECT_EQ(s.analyses[0].kind, XS_KIND_NESTED_DC_TRANSFER);
  EXPECT_EQ(CountRuns(s.analyses[0]), 3);
  EXPECT_EQ(s.analyses[0].points.size(), 15u);
  const AnalysisStream& e = s.analyses[1];
  EXPECT_EQ(e.kind, XS_KIND_NESTED_DC_TRANSFER);
  EXPECT_EQ(CountRuns(e), 3);
  ASSERT_EQ(e.points.size(), 9u);
  // Third run: R3 = 3k; V1 = 1, V2 = 1 gives v(3) = 1 * 3k / (3k + 500).
  EXPECT_NEAR(RunPoints(e, 2).back().real.at("3"), 3000.0 / 3500.0, 1e-6);
}

TEST_F(DialectEngineTest, WideDataGivesDeviceCurrentsAndPowers) {
  Recorder rec;
  ipc_run_simulation(
      0, 1, 1,
      "t\nV1 1 0 2\nR1 1 2 1k\nD1 2 0 DM\n.model DM D\nX1 2 0 sub\n.subckt sub a b\nR5 a b "
      "2k\n.ends\n"
      "RF1 1 0 R_intact = 100 R_broken = 1e6 I_threshold = 1\nR7 1 0 V = 500*i\n.op\n.end\n");
  const Stream s = ParseRecording(rec.Text());
  ASSERT_EQ(s.analyses.size(), 1u);
  const DataPoint& p = s.analyses[0].points.at(0);
  const double i1 = p.real.at("r1.i"), v2 = p.real.at("2");
  EXPECT_NEAR(i1, (2 - v2) / 1000, 1e-12);
  EXPECT_NEAR(p.real.at("r1.p"), i1 * i1 * 1000, 1e-12);
  EXPECT_NEAR(p.real.at("x1:r5.p"), v2 * v2 / 2000, 1e-12);
  EXPECT_NEAR(p.real.at("rf1"), 2.0 / 100, 1e-12);  // the fuse's current, from its sense source
  EXPECT_EQ(p.real.count("rf1.p"), 0u);
  EXPECT_NEAR(p.real.at("r7.i"), 2.0 / 500, 1e-12);  // a replaced resistor under its own name
  EXPECT_EQ(p.real.count("r7.p"), 0u);               // ngspice's B sources report no power
  EXPECT_TRUE(p.real.count("d1.p"));
  for (const std::string& d : s.analyses[0].dict) EXPECT_EQ(d.find("zx_"), std::string::npos) << d;
}

TEST_F(DialectEngineTest, EmulatedPropertySweepIsOneDcResult) {
  const Stream s = RunDeck(
      "t\nV1 in 0 1\nR1 in out 1k\nR2 out 0 1k\nD1 out 0 DM\n.model DM D is = 1e-14\n"
      ".dc D1.is 1e-14 1e-12 4.95e-13\n.op\n.end\n");
  ASSERT_EQ(s.analyses.size(), 2u);
  EXPECT_EQ(s.analyses[0].kind, XS_KIND_DC_TRANSFER);
  ASSERT_EQ(s.analyses[0].points.size(), 3u);
  EXPECT_DOUBLE_EQ(s.analyses[0].points[2].ref, 1e-14 + 2 * 4.95e-13);
  EXPECT_GT(s.analyses[0].points[0].real.at("out"), s.analyses[0].points[2].real.at("out"));
  EXPECT_DOUBLE_EQ(s.analyses[0].points[1].real.at("in"), 1.0);
  // reset put the nominal model back for the operating point that follows
  EXPECT_NEAR(s.analyses[1].points.at(0).real.at("out"), s.analyses[0].points[0].real.at("out"),
              1e-9);
}

TEST_F(DialectEngineTest, FourierResultFollowsTheTransient) {
  const Stream s = RunDeck("t\nV1 3 0 SIN(0 1 1k)\nR1 3 0 1k\n.TRAN 10u 2m\n.FOUR 1K V(3)\n.end\n");
  ASSERT_EQ(s.analyses.size(), 2u);
  const AnalysisStream& f = s.analyses[1];
  EXPECT_EQ(f.kind, XS_KIND_FOURIER);
  ASSERT_GE(f.points.size(), 9u);
  EXPECT_NEAR(f.points[1].ref, 1000, 1e-6);
  EXPECT_NEAR(f.points[1].real.at("mag"), 1.0, 0.01);
  EXPECT_TRUE(f.points[1].real.count("norm_phase"));
}

// The program's default transient is exactly one period of its default Fourier frequency, and
// the deck's other analyses come after the transient.
TEST_F(DialectEngineTest, FourierOverExactlyOnePeriodWithAnalysesAfterTheTransient) {
  for (const char* tran : {".TRAN  10u 1m 0 1u uic", ".TRAN 10u 1m"}) {
    SCOPED_TRACE(tran);
    const Stream s = RunDeck(std::string("t\nV1 3 0 SIN(0 1 1k) AC 1\nR1 3 0 1k\n") + tran +
                             "\n.FOUR  1K V(3)\n.AC dec 2 1k 1meg\n.OP\n.end\n");
    EXPECT_TRUE(s.errors.empty()) << s.errors.front();
    ASSERT_EQ(s.analyses.size(), 4u);
    EXPECT_EQ(s.analyses[0].kind, XS_KIND_TRANSIENT);
    const AnalysisStream& f = s.analyses[1];
    EXPECT_EQ(f.kind, XS_KIND_FOURIER);
    ASSERT_GE(f.points.size(), 3u);
    EXPECT_NEAR(f.points[1].ref, 1000, 1e-3);
    EXPECT_NEAR(f.points[1].real.at("mag"), 1.0, 0.01);
    EXPECT_LT(f.points[2].real.at("mag"), 0.01);
    EXPECT_EQ(s.analyses[2].kind, XS_KIND_AC);
  }
  // A run clearly shorter than the period is still refused.
  const Stream s =
      RunDeck("t\nV1 3 0 SIN(0 1 1k)\nR1 3 0 1k\n.TRAN 10u 0.9m\n.FOUR  1K V(3)\n.end\n");
  ASSERT_EQ(s.errors.size(), 1u);
  EXPECT_NE(s.errors[0].find("Fourier"), std::string::npos);
}

TEST_F(DialectEngineTest, UnsupportedAndFatalFormsGiveErrorsAndTheRestRuns) {
  const Stream s = RunDeck(
      "t\nV1 1 0 1\nR1 1 2 1M\nR2 2 0 1M\nR3 2 0 inf\nNNP1 2 0 3 0 NP1_table mag\n"
      ".options Max_slope = 1T\n.op\n.end\n");
  EXPECT_GE(s.errors.size(), 3u);
  ASSERT_EQ(s.analyses.size(), 1u);
  EXPECT_NEAR(s.analyses[0].points.at(0).real.at("2"), 0.5, 1e-9);
  // The library is still usable for the next deck.
  const Stream next = RunDeck("t\nV1 1 0 1\nR1 1 0 1k\n.op\n.end\n");
  EXPECT_EQ(next.analyses.size(), 1u);
}

TEST_F(DialectEngineTest, TranslatedDevicesKeepTheirNames) {
  const Stream s = RunDeck(
      "t\nV1 1 0 5\nR1 1 2 1k\nR2 2 0 1k\nR5 2 gnd V = fit(I(R5), tab)\nR6 gnd 0 1k\n"
      ".table tab\n+ 0 0\n+ 1 1000\n.op\n.end\n");
  ASSERT_EQ(s.analyses.size(), 1u);
  const DataPoint& p = s.analyses[0].points.at(0);
  EXPECT_NEAR(p.real.at("gnd"), 1.0, 1e-6);
  EXPECT_NEAR(p.real.at("r5"), 1e-3, 1e-9);  // the sense source's current under the resistor's name
  for (const std::string& d : s.analyses[0].dict) {
    EXPECT_EQ(d.find("zx_"), std::string::npos) << d;
    EXPECT_NE(d, "vsr5");
  }
}

TEST_F(DialectEngineTest, LinearizedTransientHasAPointPerStep) {
  const Stream s = RunDeck("t\nV1 1 0 SIN(0 1 1k)\nR1 1 0 1k\n.TRAN 10u 1m\n.LINEARIZE\n.end\n");
  ASSERT_EQ(s.analyses.size(), 2u);
  const AnalysisStream& l = s.analyses[1];
  EXPECT_EQ(l.kind, XS_KIND_LINEARIZED_TRANSIENT);
  ASSERT_EQ(l.points.size(), 101u);
  EXPECT_NEAR(l.points[25].ref, 250e-6, 1e-12);
  EXPECT_NEAR(l.points[25].real.at("1"), 1.0, 1e-3);
}

TEST_F(DialectEngineTest, LargeSignalAcDrivesTheSourceUntilTheProgramStops) {
  Recorder rec;
  int points = 0;
  rec.after = [&](std::string_view cb) {
    if (cb == "EndData" && ++points == 500) ipc_stop();
  };
  ipc_run_simulation(0, 0, 0,
                     "t\nV1 in 0 DC 0 AC 1 SIN(0 1 1k)\nR1 in out 1k\nC1 out 0 1u\n.LargeAC dec 20 "
                     "1k 1meg 2\n.end\n");
  const Stream s = ParseRecording(rec.Text());
  ASSERT_EQ(s.analyses.size(), 1u);
  EXPECT_EQ(s.analyses[0].kind, XS_KIND_LARGE_AC);
  double peak = 0;
  for (const DataPoint& p : s.analyses[0].points) peak = std::max(peak, std::fabs(p.real.at("in")));
  EXPECT_NEAR(peak, 2.0, 0.02);  // the source now has the analysis's amplitude
}

TEST_F(DialectEngineTest, NoiseValuesAreSquared) {
  const Stream s = RunDeck(
      "t\nV1 in 0 DC 0 AC 1\nR1 in out 1k\nR2 out 0 1k\n.NOISE V(out) V1 dec 1 1k 10k\n.end\n");
  ASSERT_GE(s.analyses.size(), 1u);
  const AnalysisStream& n = s.analyses[0];
  EXPECT_EQ(n.kind, XS_KIND_NOISE);
  ASSERT_FALSE(n.points.empty());
  const double kT4R = 4 * 1.380649e-23 * 300.15 * 500;  // V^2/Hz of 1k || 1k
  EXPECT_NEAR(n.points[0].real.at("onoise_spectrum") / kT4R, 1.0, 0.01);
}

TEST_F(DialectEngineTest, SingularMatrixIsReportedInTheOldWording) {
  const Stream s = RunDeck("t\nV1 1 0 1\nR1 1 0 1k\nC1 2 3 1u\n.op\n.end\n");
  bool found = false;
  for (const std::string& l : s.lines)
    found = found || l.find("MATRIX IS SINGULAR") != std::string::npos;
  EXPECT_TRUE(found);
}

TEST_F(DialectEngineTest, ReplacedDevicesAreAddressedByTheirDeckNames) {
  Recorder rec;
  double current = -1;
  rec.after = [&](std::string_view cb) {
    if (cb == "EndData" && current < 0) current = ipc_get_param_float("R5", "i");
  };
  ipc_run_simulation(0, 0, 0,
                     "t\nV1 1 0 PULSE(0 2 0 1n 1n 1 2)\nR5 1 0 V = 1000*i\n.tran 1u 10u\n.end\n");
  // Read where the engine has got to: before the pulse (0) or after it (2 V across 1 k).
  EXPECT_TRUE(std::fabs(current) < 1e-9 || std::fabs(current - 2e-3) < 1e-9) << current;
  bool refused = false;
  for (const std::string& e : ParseRecording(rec.Text()).errors)
    refused = refused || e.find("R5") != std::string::npos;
  EXPECT_FALSE(refused);
}

// The fuse ramp: 0.5 A through the fuse (the threshold) at 0.5 ms.
const char* const kFuseRamp = "V1 1 0 PWL(0 0 1m 2 2m 0.1)\nR2 1 a 1\n";

// (time, conductance) pairs of the ramp: intact (1 S) before 0.5 ms, blown (1 uS) after.
void ExpectBlownAtThreshold(const std::vector<std::pair<double, double>>& seen) {
  ASSERT_GT(seen.size(), 100u);
  for (const auto& [time, g] : seen) {
    if (time < 0.49e-3) {
      EXPECT_DOUBLE_EQ(g, 1.0) << time;
    }
    if (time > 0.51e-3) {
      EXPECT_DOUBLE_EQ(g, 1e-6) << time;
    }
  }
}

TEST_F(DialectEngineTest, FuseConductanceIsTheStateOfThePointJustDelivered) {
  // The engine runs ahead of the delivered points; the fuse's answer must not.
  Recorder rec;
  std::vector<std::pair<double, double>> seen;  // (time, conductance) at each EndData
  double t = 0;
  rec.after = [&](std::string_view cb) {
    if (cb == "BeginData") t = LastBeginData(rec.Text());
    if (cb == "EndData") seen.emplace_back(t, ipc_get_param_float("s:xF1:w1", "conductance"));
  };
  ipc_run_simulation(0, 0, 0,
                     (std::string("fuse\n") + kFuseRamp +
                      "RF1 a 0 R_intact = 1 R_broken = 1e6 I_threshold = 0.5\n.tran 1u 2m\n.end\n")
                         .c_str());
  ExpectBlownAtThreshold(seen);
  EXPECT_TRUE(ParseRecording(rec.Text()).errors.empty());
}

TEST_F(DialectEngineTest, FuseInsideASubcircuitIsNamedByItsInstance) {
  const std::string deck =
      std::string("fuse\n") + kFuseRamp +
      "X1 a 0 fusesub\n.subckt fusesub p q\n"
      "RF1 p q R_intact = 1 R_broken = 1e6 I_threshold = 0.5\n.ends\n.tran 1u 2m\n.end\n";
  for (const char deep : {0, 1}) {
    Recorder rec;
    std::vector<std::pair<double, double>> seen;
    double t = 0;
    rec.after = [&](std::string_view cb) {
      if (cb == "BeginData") t = LastBeginData(rec.Text());
      if (cb == "EndData") seen.emplace_back(t, ipc_get_param_float("x1:rf1", "conductance"));
    };
    ipc_run_simulation(0, deep, 0, deck.c_str());
    const Stream s = ParseRecording(rec.Text());
    EXPECT_TRUE(s.errors.empty()) << rec.Text().substr(0, 2000);
    ASSERT_EQ(s.analyses.size(), 1u);
    for (const std::string& d : s.analyses[0].dict)
      EXPECT_EQ(d.find("zx_"), std::string::npos) << d;
    // With deep data the fuse's current comes under its hierarchical name.
    if (deep)
      EXPECT_NEAR(ValueAt(s.analyses[0], "x1:rf1", 0.25e-3), 0.25, 1e-3);
    else
      EXPECT_EQ(std::count(s.analyses[0].dict.begin(), s.analyses[0].dict.end(), "x1:rf1"), 0);
    ExpectBlownAtThreshold(seen);
  }
}

TEST_F(DialectEngineTest, DevicesInsideSubcircuitsAreAlteredByTheProgramsNames) {
  // A divider inside an instance, loaded by a switch part's resistor; one device is changed from
  // the callbacks of a breakpoint's point, where the engine holds until they have been delivered
  // (elsewhere the change would land where the engine has got to, up to its flow-control window
  // ahead, which holds the whole of this short run).
  const std::string deck =
      "t\nV1 in 0 dc 1\nX1 in out div\nXS1 out 0 switch_sw\n.subckt div a b\nR1 a b 1k\nR2 b 0 1k\n"
      ".ends\n.subckt switch_sw a b\nR1 a b 1k\n.ends\n.tran 1u 2m 0 1u\n.end\n";
  const struct {
    const char* device;
    double value, out;
  } cases[] = {
      {"r:x1:2", 3000, 750.0 / 1750},  // 1k over 3k || 1k
      {"x1:r2", 3000, 750.0 / 1750},
      {"r:S1", 1e9, 0.5},  // the switch opened
  };
  for (const auto& c : cases) {
    Recorder rec;
    double read = -1;
    const double at = 0.1e-3;
    rec.after = [&](std::string_view cb) {
      if (cb == "BeginSim") ipc_set_breakpoint(at, 0);
      if (cb != "EndData" || LastBeginData(rec.Text()) != at) return;
      ipc_alter(c.device, "resistance", c.value);
      read = ipc_get_param_float(c.device, "resistance");
    };
    ipc_run_simulation(0, 0, 0, deck.c_str());
    const Stream s = ParseRecording(rec.Text());
    EXPECT_TRUE(s.errors.empty()) << c.device << ": " << (s.errors.empty() ? "" : s.errors[0]);
    ASSERT_EQ(s.analyses.size(), 1u);
    EXPECT_NEAR(s.analyses[0].points.at(50).real.at("out"), 1.0 / 3, 1e-3)
        << c.device;  // 1k over 1k || 1k
    EXPECT_NEAR(s.analyses[0].points.back().real.at("out"), c.out, 1e-3) << c.device;
    EXPECT_DOUBLE_EQ(read, c.value) << c.device;
    // Every point after the breakpoint's is of the changed circuit.
    int after = 0;
    for (const DataPoint& p : s.analyses[0].points)
      if (p.ref > at) {
        ++after;
        EXPECT_NEAR(p.real.at("out"), c.out, 1e-3) << c.device << " at " << p.ref;
      }
    EXPECT_GT(after, 1000) << c.device;
  }
}

TEST_F(DialectEngineTest, MessagesNameTheDecksNetsNotTheTranslations) {
  // The deck's net GND is not ngspice's ground: left floating, ngspice names it in its warnings.
  const Stream s = RunDeck("floating gnd net\nV1 in GND 5\nR1 in GND 1k\nC1 in 0 1u\n.op\n.end\n");
  bool named = false;
  for (const std::vector<std::string>* texts : {&s.lines, &s.errors})
    for (const std::string& t : *texts) {
      EXPECT_EQ(t.find("zx_"), std::string::npos) << t;
      named = named || t.find("check node GND") != std::string::npos;
    }
  EXPECT_TRUE(named);
  ASSERT_EQ(s.analyses.size(), 1u);
  EXPECT_NEAR(s.analyses[0].points.at(0).real.at("GND"), -5.0, 1e-6);
}

TEST_F(DialectEngineTest, StimulusFileInTheProgramsFormDrivesTheDigitalNodes) {
  const std::string file = platform::testing::TempDir() + "/U1.txt";
  std::ofstream(file) << "* U1\r\n0 1 0 \r\n1m 0S 1Z \r\n2m 1 1 \r\n";
  const Stream s =
      RunDeck("t\nAU1 [ d0 d1 ] U1_model\n.model U1_model d_source input_file = \"" + file +
              "\" \n"
              "A2 [ d0 d1 ] [ 3 4 ] dac1\n.model dac1 dac_bridge out_low = 0 out_high = 5\n"
              "R3 3 0 1k\nR4 4 0 1k\n.tran 10u 3m\n.end\n");
  EXPECT_TRUE(s.errors.empty()) << (s.errors.empty() ? "" : s.errors[0]);
  ASSERT_EQ(s.analyses.size(), 1u);
  const AnalysisStream& a = s.analyses[0];
  EXPECT_NEAR(ValueAt(a, "3", 0.5e-3), 5.0, 1e-6);
  EXPECT_NEAR(ValueAt(a, "4", 0.5e-3), 0.0, 1e-6);
  EXPECT_NEAR(ValueAt(a, "3", 1.5e-3), 0.0, 1e-6);
  EXPECT_NEAR(ValueAt(a, "4", 2.5e-3), 5.0, 1e-6);
  bool strong = false, high = false;
  for (const EventRecord& e : s.events) {
    strong = strong || e.state == "0s";
    high = high || e.state == "1z";
  }
  EXPECT_TRUE(strong && high);
  // The program's file is left as it was.
  std::ifstream in(file);
  std::string first;
  std::getline(in, first);
  EXPECT_EQ(first, "* U1\r");
}

}  // namespace
