#include <gtest/gtest.h>

#include <functional>

#include "AnalysisCatalogue.h"
#include "platform/TestSupport.h"
#include "zantrax/analyses/testing/FakeAnalysisOwner.h"

namespace zantrax {
namespace {

using platform::testing::Messages;
using testing::AnalysisClasses;
using testing::FakeAnalysisOwner;
using testing::Held;
using testing::New;
using testing::TextOf;

using Prepare = std::function<void(CSimulation&)>;

// Sets parameters by keyword, "" clearing one.
Prepare Set(std::vector<std::pair<const char*, const char*>> values) {
  return [values](CSimulation& a) {
    for (const auto& [keyword, text] : values)
      ASSERT_TRUE(a.SetParamByKeyword(keyword, text)) << keyword;
  };
}

// Clears a value, which a text set by keyword cannot do for a flag ("" is not "false").
Prepare Clear(const char* keyword, Prepare then = Set({})) {
  return [keyword, then](CSimulation& a) {
    then(a);
    a.GetParamByName(keyword)->SetText("");
  };
}

struct LineCase {
  const char* name;
  std::function<std::unique_ptr<Held>(CAnalysisOwner*)> make;
  Prepare setup;
  std::string line;
};

template <typename T>
std::function<std::unique_ptr<Held>(CAnalysisOwner*)> Of() {
  return [](CAnalysisOwner* owner) { return New<T>(owner); };
}

const LineCase kLines[] = {
    {"default transient", Of<CTranSweep>(), Set({}), ".TRAN  10u 1m 0 1u uic\r\n"},
    {"transient without start", Of<CTranSweep>(), Set({{"tstart", ""}}),
     ".TRAN  10u 1m 0  1u uic\r\n"},
    {"transient step from ceiling", Of<CTranSweep>(), Set({{"tstep", ""}, {"tmax", "1u"}}),
     ".TRAN  1u 1m 0 1u uic\r\n"},
    {"transient uic false", Of<CTranSweep>(), Set({{"uic", "false"}}), ".TRAN  10u 1m 0 1u\r\n"},
    {"transient comma", Of<CTranSweep>(), Set({{"tstop", "1,5m"}}), ".TRAN  10u 1.5m 0 1u uic\r\n"},
    {"default AC", Of<CACsweep>(), Set({}), ".AC dec  20  1k  1meg\r\n"},
    {"AC decimal comma", Of<CACsweep>(), Set({{"start", "1,5k"}}), ".AC dec  20  1.5k  1meg\r\n"},
    {"AC Decade", Of<CACsweep>(), Set({{"step_by", "Decade"}}), ".AC Dec  20  1k  1meg\r\n"},
    {"AC leading blanks", Of<CACsweep>(), Set({{"step_by", "  lin"}}), ".AC lin  20  1k  1meg\r\n"},
    {"large-signal AC", Of<CACsweepLarge>(), Set({}), ".LargeAC dec  20  1k  1meg   1\r\n"},
    {"large-signal AC without amplitude", Of<CACsweepLarge>(), Set({{"amplitude", ""}}),
     ".LargeAC dec  20  1k  1meg  1\r\n"},
    {"large-signal AC with source", Of<CACsweepLarge>(),
     Set({{"source", "V1"}, {"amplitude", "2"}}), ".LargeAC dec  20  1k  1meg  V1  2\r\n"},
    {"distortion with ratio", Of<CACdisto>(), Set({{"f2overf1", "0.9"}}),
     ".DISTO dec  20  1k  1Meg  0.9\r\n"},
    {"distortion without ratio", Of<CACdisto>(), Set({}), ".DISTO dec  20  1k  1Meg \r\n"},
    {"Fourier reference only", Of<CFourier>(), Set({{"outneg", "5"}}), ".FOUR  1K V(0, 5)\r\n"},
    {"Fourier pair", Of<CFourier>(), Set({{"outpos", "3"}, {"outneg", "5"}}),
     ".FOUR  1K V(3,5)\r\n"},
    {"Fourier node", Of<CFourier>(), Set({{"outpos", "3"}}), ".FOUR  1K V(3)\r\n"},
    {"Fourier nothing", Of<CFourier>(), Set({}), ".FOUR  1K V(0)\r\n"},
    {"Fourier output", Of<CFourier>(), Set({{"output", "v(out)"}, {"outpos", "3"}}),
     ".FOUR  1K v(9)\r\n"},
    {"Fourier comma", Of<CFourier>(), Set({{"freq", "1,5K"}, {"outpos", "3"}}),
     ".FOUR  1.5K V(3)\r\n"},
    {"empty show", Of<CShow>(), Set({}), ".SHOW  \r\n"},
    {"show-model list", Of<CShowmod>(), Set({{"list", "all"}}), ".SHOWMOD  all\r\n"},
    {"linearize", Of<CLinearize>(), Set({{"list", "all"}}), ""},
    {"DC sweep", Of<CDCsweep>(),
     Set({{"name1", "R1.resistance"}, {"start1", "1k"}, {"stop1", "10k"}, {"step1", "1k"}}),
     ".dc R1.resistance 1k 10k 1k \r\n"},
    {"DC sweep comma", Of<CDCsweep>(), Set({{"name1", " V1 "}, {"step1", "0,5"}}),
     ".dc V1 0 5 0.5 \r\n"},
    {"DC sweep second level", Of<CDCsweep>(),
     Set({{"name1", "V1"}, {"name2", "V2"}, {"start2", "0"}, {"stop2", "1"}, {"step2", ".5"}}),
     ".dc V1 0 5 .1 \r\n"},
    {"transfer function", Of<CDCtf>(), Set({{"outpos", "out"}, {"outneg", "ref"}, {"insrc", "V1"}}),
     ".TF  V(out,ref)  V1\r\n"},
    {"transfer function to ground", Of<CDCtf>(),
     Set({{"outpos", "out"}, {"outneg", "0"}, {"insrc", "V1"}}), ".TF  V(out)  V1\r\n"},
    {"transfer function source", Of<CDCtf>(),
     Set({{"outsrc", "i(vin)"}, {"outpos", "out"}, {"insrc", "V1"}}), ".TF vin V1\r\n"},
    {"AC sensitivity", Of<CACsens>(), Set({{"outpos", "out"}, {"outneg", "ref"}}),
     ".SENS  V(out, ref)  AC dec  20 1k 1Meg\r\n"},
    {"AC sensitivity at DC", Of<CACsens>(),
     Set({{"outpos", "0"},
          {"outneg", "in"},
          {"step_by", ""},
          {"numsteps", ""},
          {"start", ""},
          {"stop", ""}}),
     ".SENS  V(0, in) \r\n"},
    {"AC sensitivity of a variable", Of<CACsens>(), Set({{"outname", "v(out)"}, {"outpos", "a"}}),
     ".SENS v(9) AC dec  20 1k 1Meg\r\n"},
    {"AC sensitivity without nodes", Of<CACsens>(), Set({}), ".SENS  V()  AC dec  20 1k 1Meg\r\n"},
    {"DC sensitivity", Of<CDCsens>(), Set({{"outpos", "out"}, {"outneg", "0"}}),
     ".SENS  V(out) \r\n"},
    {"DC sensitivity to reference", Of<CDCsens>(), Set({{"outpos", "0"}, {"outneg", "ref"}}),
     ".SENS  V(0, ref) \r\n"},
    {"DC sensitivity pair", Of<CDCsens>(), Set({{"outpos", "out"}, {"outneg", "ref"}}),
     ".SENS  V(out, ref) \r\n"},
    {"noise", Of<CACnoise>(), Set({{"output", "out"}, {"input", "vin"}, {"ptspersum", "1"}}),
     ".NOISE  V(out)  vin dec 20 1k 1Meg 1\r\n"},
    {"noise pair", Of<CACnoise>(), Set({{"output", "a"}, {"outputref", "b"}, {"input", "vin"}}),
     ".NOISE  V(a,b)  vin dec 20 1k 1Meg\r\n"},
    {"noise twenty points per summary", Of<CACnoise>(),
     Set({{"output", "out"}, {"input", "vin"}, {"ptspersum", "20"}}),
     ".NOISE  V(out)  vin dec 20 1k 1Meg\r\n"},
    {"noise yes", Of<CACnoise>(), Set({{"output", "out"}, {"input", "vin"}, {"ptspersum", "yes"}}),
     ".NOISE  V(out)  vin dec 20 1k 1Meg 1\r\n"},
    {"noise ten", Of<CACnoise>(), Set({{"output", "out"}, {"input", "vin"}, {"ptspersum", "10"}}),
     ".NOISE  V(out)  vin dec 20 1k 1Meg 1\r\n"},
    {"pole-zero", Of<CACpz>(),
     Set({{"nodeg", "1"},
          {"nodei", "0"},
          {"nodej", "2"},
          {"nodek", "0"},
          {"vol", "T"},
          {"pz", "T"}}),
     ".PZ  1 0 2 0 vol pz\r\n"},
    {"pole-zero current", Of<CACpz>(),
     Set({{"nodeg", "1"},
          {"nodei", "0"},
          {"nodej", "2"},
          {"nodek", "0"},
          {"vol", "T"},
          {"cur", "T"},
          {"pol", "T"},
          {"pz", "T"}}),
     ".PZ  1 0 2 0 cur pol\r\n"},
    {"pole-zero bare", Of<CACpz>(), Set({}), ".PZ     \r\n"},
    {"Monte Carlo operating point", Of<CMonteCarlo_op>(), Set({}), ".MC 5 op\r\n"},
    {"Monte Carlo DC", Of<CMonteCarlo_dc>(),
     Set({{"npoints_DC", "10"},
          {"name", "V1"},
          {"property", "dc"},
          {"dcstart", "0"},
          {"dcstop", "5"},
          {"dcstep", ".5"}}),
     ".MC 10 dc  V1.dc 0 5 .5\r\n"},
    {"Monte Carlo DC without property", Of<CMonteCarlo_dc>(),
     Set({{"name", "V1"}, {"property", "  "}, {"dcstart", "0"}, {"dcstop", "5"}, {"dcstep", ".5"}}),
     ".MC 5 dc  V1 0 5 .5\r\n"},
    {"Monte Carlo AC", Of<CMonteCarlo_ac>(),
     Set({{"acnumsteps", "10"}, {"acstart", "1"}, {"acstop", "1k"}}),
     ".MC 5 ac DEC  10  1  1k\r\n"},
    {"Monte Carlo AC Decade", Of<CMonteCarlo_ac>(),
     Set({{"step_by", "Decade"}, {"acnumsteps", "10"}, {"acstart", "1"}, {"acstop", "1k"}}),
     ".MC 5 ac Dec  10  1  1k\r\n"},
    {"Monte Carlo transient", Of<CMonteCarlo_tran>(), Set({{"tstop", "1m"}, {"tstep", "1u"}}),
     ".MC 5 tran 1u 1m uic\r\n"},
    {"Monte Carlo transient full", Of<CMonteCarlo_tran>(),
     Set({{"tstop", "1m"}, {"tstep", "1u"}, {"tstart", "0"}, {"tmax", "2u"}, {"uic", "false"}}),
     ".MC 5 tran 1u 1m 0 2u\r\n"},
    {"stepped transient", Of<CParamTranSweep>(),
     Set({{"device", "R1"},
          {"property", "resistance"},
          {"start", "1k"},
          {"stop", "2k"},
          {"step", "500"},
          {"tstop", "1m"},
          {"tstep", "1u"},
          {"tstart", "0"}}),
     ".steptran  R1.resistance 1k 2k 500 1u 1m 0 uic\r\n"},
    {"stepped AC", Of<CParamACSweep>(),
     Set({{"device", "C1"},
          {"property", "capacitance"},
          {"start", "1n"},
          {"stop", "3n"},
          {"step", "1n"},
          {"ac_start", "10"},
          {"ac_stop", "1Meg"},
          {"ac_numsteps", "10"}}),
     ".stepAC  C1.capacitance 1n 3n 1n Dec  10  10  1Meg\r\n"},
};

TEST(ControlLines, EachAnalysisWritesItsLine) {
  for (const LineCase& c : kLines) {
    SCOPED_TRACE(c.name);
    Messages().Clear();
    FakeAnalysisOwner owner;
    owner.spiceNames = {{"v(out)", "v(9)"}, {"i(vin)", "vin"}};
    auto a = c.make(&owner);
    c.setup(**a);
    EXPECT_EQ((*a)->GetControlLine(), c.line);
    EXPECT_TRUE(Messages().messages.empty()) << Messages().messages.front().text;
  }
}

TEST(ControlLines, ADisabledAnalysisOfAnyClassGivesNothingAndSaysNothing) {
  FakeAnalysisOwner owner;
  for (const auto& c : AnalysisClasses()) {
    if (c.className == "COpAnal") continue;  // asked for only when it is to run
    SCOPED_TRACE(c.className);
    Held a(c.make());
    a->BuildParameters();
    a->owner = &owner;
    // Values whose absence would be refused.
    for (int k = 0; k < a->GetValueCount(); ++k) a->GetValue(k)->SetText("");
    EXPECT_EQ(a->GetControlLine(), "");
  }
  EXPECT_TRUE(Messages().messages.empty());
  EXPECT_FALSE(owner.useIC);
}

struct Refusal {
  const char* name;
  std::function<std::unique_ptr<Held>(CAnalysisOwner*)> make;
  Prepare setup;
  std::string message;
  std::string caption;
};

const Refusal kRefusals[] = {
    {"AC sweep without stop", Of<CACsweep>(), Set({{"stop", ""}}),
     "Some AC Sweep parameters are not specified.", "Warning"},
    {"large-signal AC without points", Of<CACsweepLarge>(), Set({{"numsteps", ""}}),
     "Some AC Sweep parameters are not specified.", "Warning"},
    {"distortion without start", Of<CACdisto>(), Set({{"start", ""}}),
     "Some AC Distortion Sweep (.DISTO) parameters are not specified.", "Warning"},
    {"AC sensitivity with three of four", Of<CACsens>(), Set({{"outpos", "out"}, {"stop", ""}}),
     "Error in sensitivity specification.  All AC parameters must be given, or none.", "Error"},
    {"AC sensitivity with two of four", Of<CACsens>(), Set({{"start", ""}, {"stop", ""}}),
     "Error in sensitivity specification.  All AC parameters must be given, or none.", "Error"},
    {"DC sweep with an empty step", Of<CDCsweep>(), Set({{"name1", "V1"}, {"step1", ""}}),
     "Incomplete DC Sweep level 1 parameters .", "Warning"},
    {"DC sweep without a name", Of<CDCsweep>(), Set({}), "Incomplete DC Sweep level 1 parameters .",
     "Warning"},
    {"transient without stop", Of<CTranSweep>(), Set({{"tstop", ""}}),
     "Stop time is required for transient analysis.  Use 'Set Up Simulations' to fix.", "Error"},
    {"transient without step or ceiling", Of<CTranSweep>(), Set({{"tstep", ""}, {"tmax", ""}}),
     "Step ceiling is required for transient analysis.  Use 'Set Up Simulations' to fix.", "Error"},
    {"Monte Carlo operating point without points", Of<CMonteCarlo_op>(), Set({{"npoints_OP", ""}}),
     "number of points are required for monte carlo analysis.  Use 'Set Up Simulations' to fix.",
     "Error"},
    {"Monte Carlo DC with an empty name", Of<CMonteCarlo_dc>(),
     Set({{"name", " "}, {"dcstart", "0"}, {"dcstop", "5"}, {"dcstep", "1"}}),
     "Some DC Sweep parameters are not specified.", "Error"},
    {"Monte Carlo DC without points", Of<CMonteCarlo_dc>(),
     Set({{"npoints_DC", ""}, {"name", "V1"}, {"dcstart", "0"}, {"dcstop", "5"}, {"dcstep", "1"}}),
     "number of points are required for monte carlo analysis.  Use 'Set Up Simulations' to fix.",
     "Error"},
    {"Monte Carlo AC without points checks points first", Of<CMonteCarlo_ac>(),
     Set({{"npoints_AC", ""}, {"step_by", ""}}),
     "number of points are required for monte carlo analysis.  Use 'Set Up Simulations' to fix.",
     "Error"},
    {"Monte Carlo AC without step type", Of<CMonteCarlo_ac>(),
     Set({{"step_by", ""}, {"acnumsteps", "10"}, {"acstart", "1"}, {"acstop", "1k"}}),
     "Some AC Sweep parameters are not specified.", "Error"},
    {"Monte Carlo transient without stop", Of<CMonteCarlo_tran>(), Set({}),
     "Stop time is required for monte carlo transient analysis.  Use 'Set Up Simulations' to fix.",
     "Error"},
    {"Monte Carlo transient without step", Of<CMonteCarlo_tran>(), Set({{"tstop", "1m"}}),
     "Step ceiling is required for monte carlo transient analysis.  Use 'Set Up Simulations' to "
     "fix.",
     "Error"},
    {"Monte Carlo transient ceiling without start", Of<CMonteCarlo_tran>(),
     Set({{"tstop", "1m"}, {"tmax", "1u"}}),
     "Start time is required if maximum step is used for monte carlo transient analysis.  Use 'Set "
     "Up Simulations' to fix.",
     "Error"},
    {"stepped transient without stop", Of<CParamTranSweep>(), Set({}),
     "Stop time is required for parameterized transient analysis.  Use 'Set Up Simulations' to "
     "fix.",
     "Error"},
    {"stepped transient without step", Of<CParamTranSweep>(), Set({{"tstop", "1m"}}),
     "Step ceiling is required for parameterized transient analysis.  Use 'Set Up Simulations' to "
     "fix.",
     "Error"},
    {"stepped transient without device", Of<CParamTranSweep>(),
     Set({{"tstop", "1m"}, {"tstep", "1u"}}),
     "Some DC Sweep parameters are not specified for parameterized transient.", "Error"},
    {"stepped transient ceiling without start", Of<CParamTranSweep>(),
     Set({{"tstop", "1m"},
          {"tmax", "1u"},
          {"device", "R1"},
          {"start", "1"},
          {"stop", "2"},
          {"step", "1"}}),
     "Start time is required if maximum step is used for parameterized transient analysis.  Use "
     "'Set Up Simulations' to "
     "fix.",
     "Error"},
    {"stepped AC checks the sweep before the device", Of<CParamACSweep>(), Set({}),
     "Some AC Sweep parameters are not specified.", "Error"},
    {"stepped AC without device", Of<CParamACSweep>(),
     Set({{"ac_start", "1"}, {"ac_stop", "1k"}, {"ac_numsteps", "5"}}),
     "Some DC Sweep parameters are not specified.", "Error"},
};

TEST(ControlLines, IncompleteLinesAreRefusedWithOneMessage) {
  for (const Refusal& r : kRefusals) {
    SCOPED_TRACE(r.name);
    Messages().Clear();
    FakeAnalysisOwner owner;
    auto a = r.make(&owner);
    r.setup(**a);
    EXPECT_EQ((*a)->GetControlLine(), "");
    ASSERT_EQ(Messages().messages.size(), 1u);
    EXPECT_EQ(Messages().Last().text, r.message);
    EXPECT_EQ(Messages().Last().caption, r.caption);
    EXPECT_EQ(Messages().Last().buttons, platform::Buttons::Ok);
    EXPECT_FALSE(owner.useIC);
  }
}

TEST(ControlLines, ARefusedMonteCarloTransientKeepsTheStepItTookFromTheCeiling) {
  FakeAnalysisOwner owner;
  auto mc = New<CMonteCarlo_tran>(&owner);
  Set({{"tstop", "1m"}, {"tmax", "1u"}})(**mc);
  EXPECT_EQ((*mc)->GetControlLine(), "");
  EXPECT_EQ(TextOf(**mc, "tstep"), "1u");
  EXPECT_TRUE((*mc)->GetParamByName("tstep")->m_given);

  auto tran = New<CTranSweep>(&owner);
  Set({{"tstep", ""}, {"tmax", "1u"}})(**tran);
  EXPECT_EQ((*tran)->GetControlLine(), ".TRAN  1u 1m 0 1u uic\r\n");
  EXPECT_EQ(TextOf(**tran, "tstep"), "1u");
}

TEST(ControlLines, AnAcSensitivitySaysWhetherItsResultsAreComplex) {
  FakeAnalysisOwner owner;
  auto sens = New<CACsens>(&owner);
  Set({{"outpos", "out"}})(**sens);
  ASSERT_NE((*sens)->GetControlLine(), "");
  EXPECT_TRUE((*sens)->m_outputs.hasComplexResults);
  Set({{"step_by", ""}, {"numsteps", ""}, {"start", ""}, {"stop", ""}})(**sens);
  EXPECT_EQ((*sens)->GetControlLine(), ".SENS  V(out) \r\n");
  EXPECT_FALSE((*sens)->m_outputs.hasComplexResults);

  auto dc = New<CDCsens>(&owner);
  Set({{"outpos", "out"}})(**dc);
  (*dc)->m_outputs.DisplayTable = false;
  (*dc)->GetControlLine();
  EXPECT_TRUE((*dc)->GetFlagParam(16));
  EXPECT_TRUE((*dc)->m_outputs.DisplayTable);
  EXPECT_TRUE(Messages().messages.empty());

  auto pz = New<CACpz>(&owner);
  (*pz)->m_outputs.useCircuitVariables = true;
  (*pz)->m_outputs.DisplayTable = false;
  (*pz)->GetControlLine();
  EXPECT_FALSE((*pz)->m_outputs.useCircuitVariables);
  EXPECT_TRUE((*pz)->m_outputs.DisplayTable);
}

TEST(ControlLines, TheUseInitialConditionsMarkFollowsEachTransientKind) {
  struct Case {
    const char* name;
    std::function<std::unique_ptr<Held>(CAnalysisOwner*)> make;
    Prepare setup;
    bool mark;
    bool keyword;
  } cases[] = {
      {"transient", Of<CTranSweep>(), Set({}), true, true},
      {"transient uic false", Of<CTranSweep>(), Set({{"uic", "false"}}), false, false},
      {"transient uic cleared", Of<CTranSweep>(), Clear("uic"), false, false},
      {"Monte Carlo transient", Of<CMonteCarlo_tran>(), Set({{"tstop", "1m"}, {"tstep", "1u"}}),
       true, true},
      {"Monte Carlo transient uic false", Of<CMonteCarlo_tran>(),
       Set({{"tstop", "1m"}, {"tstep", "1u"}, {"uic", "false"}}), true, false},
      {"Monte Carlo transient uic cleared", Of<CMonteCarlo_tran>(),
       Clear("uic", Set({{"tstop", "1m"}, {"tstep", "1u"}})), false, false},
      {"stepped transient uic false", Of<CParamTranSweep>(),
       Set({{"device", "R1"},
            {"start", "1"},
            {"stop", "2"},
            {"step", "1"},
            {"tstop", "1m"},
            {"tstep", "1u"},
            {"uic", "false"}}),
       true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FakeAnalysisOwner owner;
    auto a = c.make(&owner);
    c.setup(**a);
    const CString line = (*a)->GetControlLine();
    ASSERT_NE(line, "");
    EXPECT_EQ(owner.useIC, c.mark);
    EXPECT_EQ(line.find(" uic") != std::string::npos, c.keyword) << line;
  }
  // Without an owner the mark has nowhere to go: a failed check, and the line as it stands.
  platform::testing::ExpectAssertions checks;
  auto orphan = New<CTranSweep>(nullptr);
  EXPECT_EQ((*orphan)->GetControlLine(), ".TRAN  10u 1m 0 1u uic\r\n");
  EXPECT_EQ(checks.count(), 1);
}

TEST(ControlLines, TheOperatingPointSwitchesTheInstrumentTransient) {
  FakeAnalysisOwner owner;
  auto op = New<COpAnal>(&owner, false);
  CSimulation& instrument = *owner.instrumentTransient;
  instrument.m_outputs.enabled = true;
  EXPECT_EQ((*op)->GetControlLine(), ".OP\r\n");
  EXPECT_FALSE(instrument.m_outputs.enabled);
  EXPECT_FALSE(owner.useIC);

  static_cast<COpAnal&>(**op).useTransientOP = true;
  instrument.m_outputs.DisplayGraph = true;
  instrument.m_outputs.DisplayTable = false;
  EXPECT_EQ((*op)->GetControlLine(), ".TRAN  10u 1m 0 1u uic\r\n");
  EXPECT_TRUE(instrument.m_outputs.enabled);
  EXPECT_TRUE(instrument.m_outputs.DisplayTable);
  EXPECT_FALSE(instrument.m_outputs.DisplayGraph);
  EXPECT_TRUE(owner.useIC);
}

TEST(ControlLines, GenericLineWritesTheGivenSettableValues) {
  // The network analysis's own line comes with its run sequence; the generic line of the base
  // is reached through it explicitly here.
  auto na = New<CNetworkAnalysis>();
  EXPECT_EQ((*na)->GetControlLine(), "");
  EXPECT_EQ(
      (*na)->CSimulation::GetControlLine(),
      ".NA  dec 1k 1meg 20 1 0 0 50 small-signal use_DB use_Degrees use_Source1 use_Source2\r\n");
  (*na)->SetParamByKeyword("use_DB", "false");
  (*na)->SetParamByKeyword("Z0", "7,5");
  EXPECT_EQ((*na)->CSimulation::GetControlLine(),
            ".NA  dec 1k 1meg 20 1 0 0 7.5 small-signal  use_Degrees use_Source1 use_Source2\r\n");
  auto lin = New<CLinearize>();
  EXPECT_EQ((*lin)->CSimulation::GetControlLine(), ".LINEARIZE \r\n");
  (*lin)->m_outputs.enabled = false;
  EXPECT_EQ((*lin)->CSimulation::GetControlLine(), "");
}

}  // namespace
}  // namespace zantrax
