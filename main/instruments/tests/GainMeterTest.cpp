// The gain meter: the ratio of its two owned voltmeters' newest voltages, its readings, its
// caption and its block through a project file.
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "MeterSupport.h"
#include "ProjectFileSupport.h"
#include "ProjectFixture.h"
#include "zantrax/instruments/GainMeter.h"
#include "zantrax/parsetree/EdifParse2.h"

namespace zxtest {
namespace {

// A project over a schematic whose control knows the nets 0, in and out.
class GainMeterModel : public ProjectWorld {
 protected:
  // InstallMeters comes before any meter is added, and the onControl handler is assigned before
  // AddShownSchematic, so that a control made by that call already gets its three nets.
  void SetUp() override {
    ProjectWorld::SetUp();
    InstallMeters();
    onControl = [](ScriptedControl& c) { ScriptCircuit(c, {"0", "in", "out"}, {}, {}); };
    project = NewProject("P");
    doc = AddShownSchematic(*project, "S");
  }
  // Each call adds another meter to the project, with an empty part name so that its caption is
  // built from its nodes. The null check is EXPECT_NE because the fatal ASSERT form returns void
  // and can't stand in a function that returns a reference.
  TGainMeterInstrument& New() {
    auto* meter = dynamic_cast<TGainMeterInstrument*>(project->AddGainMeterInstrument("", doc));
    EXPECT_NE(meter, nullptr);
    return *meter;
  }
  CCircuitProject* project = nullptr;
  CCktDoc* doc = nullptr;
};

// 1 V in and 10 V out at 0.1 ms steps over 2 ms: two of the 1 ms windows.
void FeedConstant(TGainMeterInstrument& meter, double in, double out) {
  LiveResults run;
  // The 21 points make 20 steps, since the point at time 0 only starts the window. TakeValues runs
  // after every Add because a meter takes the newest values of a result, not the ones before them.
  for (int k = 0; k <= 20; ++k) {
    run.Add(k * 1e-4, {{"v(in)", in}, {"v(out)", out}});
    meter.TakeValues(run.Result());
  }
}

TEST_F(GainMeterModel, AConstantGainReadsByFunctionAndCoupling) {
  struct Row {
    int function;
    bool ac;
    double in, out, reading;
  };
  // The gain is out over in with its sign kept, so 2 V in and -5 V out read -2.5. With AC coupling
  // a constant gain has nothing left to read, and function 5 reads 0 for it even without AC.
  const Row rows[] = {
      {0, false, 1, 10, 10},  {3, false, 1, 10, 10}, {1, false, 1, 10, 10},
      {2, false, 1, 10, 10},  {3, true, 1, 10, 0},   {1, true, 1, 10, 0},
      {5, false, 1, 10, 0},   {0, false, 2, -5, -2.5},
      // No input voltage: every sample is 0, and so is the reading.
      {0, false, 0, 10, 0},   {3, false, 0, 10, 0},  {2, false, 0, 10, 0},
  };
  for (const Row& r : rows) {
    TGainMeterInstrument& meter = New();
    meter.SetInputNode("in");
    meter.SetOutputNode("out");
    meter.m_function = static_cast<std::uint8_t>(r.function);
    meter.m_ac = r.ac;
    FeedConstant(meter, r.in, r.out);
    meter.ComputeAndShow();
    EXPECT_NEAR(meter.m_reading, r.reading, 1e-9) << r.function << " ac " << r.ac << " in " << r.in;
    // Dividing 10 V by 0 V would put an infinity into the sums, and it would stay in each later
    // mean. The maximum of exactly 0 also shows that zeros were really sampled, because an empty
    // window holds kEmptyMax instead.
    if (r.in == 0) {
      EXPECT_EQ(meter.m_gain, 0.0);
      EXPECT_EQ(meter.m_window.sums.v, 0.0);
      EXPECT_EQ(meter.m_window.sums.v2, 0.0);
      EXPECT_EQ(meter.m_window.max, 0.0);
    }
  }
}

// The gain meter reads a gain by each function and coupling as the voltmeter reads a voltage:
// with 1 V at the input, its gain is the output voltage.
TEST_F(GainMeterModel, EachFunctionReadsTheGainAsTheVoltmeterReadsTheVoltage) {
  for (int function = 0; function <= 5; ++function)
    for (bool ac : {false, true}) {
      SCOPED_TRACE(std::to_string(function) + (ac ? " ac" : " dc"));
      TGainMeterInstrument& gain = New();
      gain.SetInputNode("in");
      gain.SetOutputNode("out");
      // This voltmeter stands alone, outside the project, and gets the same function, coupling and
      // results as the gain meter.
      zantrax::TVoltmeterInstrument volts;
      volts.SetPosNode("out");
      for (zantrax::TInstrument* meter :
           {static_cast<zantrax::TInstrument*>(&gain), static_cast<zantrax::TInstrument*>(&volts)}) {
        meter->m_function = static_cast<std::uint8_t>(function);
        meter->m_ac = ac;
      }
      LiveResults run;
      // A sine of 2 V around 0.5 V at 1 kHz, over two of the 1 ms windows.
      for (int k = 0; k <= 40; ++k) {
        // 40 steps of 50 us make 2 ms, two whole cycles of the sine with 20 steps in each.
        const double t = k * 5e-5;
        const double out = 0.5 + 2 * std::sin(2 * 3.14159265358979 * 1e3 * t);
        run.Add(t, {{"v(in)", 1.0}, {"v(out)", out}});
        gain.TakeValues(run.Result());
        volts.TakeValues(run.Result());
      }
      gain.ComputeAndShow();
      volts.ComputeAndShow();
      // Without this check two meters that both had no reading would agree, and the comparison
      // below would prove nothing.
      EXPECT_NE(volts.m_reading, zantrax::kNoReading);
      EXPECT_NEAR(gain.m_reading, volts.m_reading, 1e-9);
    }
}

TEST_F(GainMeterModel, ABlockWithTheSameTimeAndGainLeavesTheWindow) {
  TGainMeterInstrument& meter = New();
  meter.SetInputNode("in");
  meter.SetOutputNode("out");
  LiveResults run;
  // The first point opens the window and the second adds one step of 0.1 ms at gain 10.
  run.Add(0, {{"v(in)", 1}, {"v(out)", 10}});
  meter.TakeValues(run.Result());
  run.Add(1e-4, {{"v(in)", 1}, {"v(out)", 10}});
  meter.TakeValues(run.Result());
  const WindowSums before = meter.m_window.sums;
  const double now = meter.m_window.now;
  // The same result is offered again with no new point, so neither the time nor the gain differs
  // from the last call.
  meter.TakeValues(run.Result());
  EXPECT_EQ(meter.m_window.sums.v, before.v);
  EXPECT_EQ(meter.m_window.sums.v2, before.v2);
  EXPECT_EQ(meter.m_window.now, now);
  // The sum is weighted by time: gain 10 over 0.1 ms gives 0.001. Being nonzero, it also gives the
  // equalities above something to hold.
  EXPECT_NEAR(before.v, 10 * 1e-4, 1e-12);
}

TEST_F(GainMeterModel, ItsNodesReachItsVoltmetersAndItsCaption) {
  TGainMeterInstrument& meter = New();
  // An empty node with the default reference "0" reads "-0", the same form NodePairText gives for
  // a lone negative node.
  EXPECT_EQ(std::string(meter.Caption()), "GainMeter (-0) (-0)") << "no nodes yet";
  meter.SetInputNode("in");
  meter.SetOutputNode("out");
  EXPECT_EQ(std::string(meter.Caption()), "GainMeter (in,0) (out,0)");
  EXPECT_EQ(meter.m_inputMeter.m_signalName, "v(in)");
  EXPECT_EQ(meter.m_outputMeter.m_signalName, "v(out)");
  EXPECT_EQ(meter.m_inputMeter.m_negSignalName, "") << "ground has no signal";
  // A reference other than ground does get a signal, so the output voltmeter now measures between
  // two nets.
  meter.SetOutputRef("in");
  EXPECT_EQ(meter.m_outputMeter.m_negSignalName, "v(in)");
  EXPECT_EQ(std::string(meter.Caption()), "GainMeter (in,0) (out,in)");

  // A meter added with a part name is bound to that part and shows the name in place of its nodes.
  auto* bound = dynamic_cast<TGainMeterInstrument*>(project->AddGainMeterInstrument("GM1", doc));
  ASSERT_NE(bound, nullptr);
  EXPECT_TRUE(bound->m_usePart);
  EXPECT_EQ(std::string(bound->Caption()), "GM1");
}

TEST_F(GainMeterModel, TheProbeSetsTheTerminalsNode) {
  struct Row {
    int terminal;
    const char* in;
    const char* inRef;
    const char* out;
    const char* outRef;
  };
  // Terminals 1 to 4 are input, input reference, output and output reference. Terminal 7 is none
  // of them, so the nodes keep their defaults, yet the gain is still cleared.
  const Row rows[] = {{1, "x", "0", "", "0"}, {2, "", "x", "", "0"}, {3, "", "0", "x", "0"},
                      {4, "", "0", "", "x"},  {7, "", "0", "", "0"}};
  for (const Row& r : rows) {
    TGainMeterInstrument& meter = New();
    // A nonzero gain is set beforehand so that the 0 checked below can only come from
    // SetProbedNode.
    meter.m_gain = 3;
    meter.m_probeTerminal = r.terminal;
    meter.SetProbedNode("x");
    EXPECT_EQ(meter.m_inputNode, r.in) << r.terminal;
    EXPECT_EQ(meter.m_inputRef, r.inRef) << r.terminal;
    EXPECT_EQ(meter.m_outputNode, r.out) << r.terminal;
    EXPECT_EQ(meter.m_outputRef, r.outRef) << r.terminal;
    EXPECT_EQ(meter.m_gain, 0.0) << "the meter starts again";
  }
}

TEST_F(GainMeterModel, ANewGainMeterWritesItsBlock) {
  TGainMeterInstrument meter;
  // The whole text is compared, so the order of the properties and the spaces between some of them
  // count too. IsAutoPeriod stands twice, first within the common text and again among the meter's
  // own settings.
  EXPECT_EQ(std::string(meter.WriteText()),
            "(GainmeterInstrument (prop height 15)(prop frameTitle \"\")(prop samplePeriod "
            "0.001000)(prop IsAutoPeriod 1)(prop partName \"\")(prop pinName \"\")(prop "
            "signalName \"\")(prop inputNode \"\")(prop inputRef \"0\")(prop outputNode \"\")(prop "
            "outputRef \"0\") (prop maxRange 1) (prop minRange -1) (prop period 1m)(prop "
            "AutoScale 1)(prop IsAutoPeriod 1)(prop IsAC 0)(prop IsDB 0))");
}

TEST_F(GainMeterModel, ItsSettingsComeBackThroughTheProjectFile) {
  // Each function is saved once while the flags change with different patterns, so swapped flags
  // would show. Meter 3, for example, has AC and dB both on, and meter 4 has both off.
  for (int f = 0; f < 6; ++f) {
    TGainMeterInstrument& meter = New();
    meter.SetInputNode("in");
    meter.SetOutputNode("out");
    meter.m_function = static_cast<std::uint8_t>(f);
    meter.m_ac = f % 2 != 0;
    meter.m_isDB = f % 3 == 0;
    meter.m_autoScale = f != 2;
    meter.m_maxRange = 30;
    meter.m_minRange = -10;
  }
  CCircuitProject* back = ThroughAFile(*project, "gain_round_trip");
  ASSERT_NE(back, nullptr);
  // The count is fatal because the loop below fetches the meters by index, in the order in which
  // they were added.
  ASSERT_EQ(back->m_instruments.Count(), 6);
  for (int f = 0; f < 6; ++f) {
    auto* meter = dynamic_cast<TGainMeterInstrument*>(back->m_instruments.Get(f));
    ASSERT_NE(meter, nullptr) << f;
    EXPECT_EQ(meter->m_function, f);
    EXPECT_EQ(meter->m_ac, f % 2 != 0) << f;
    EXPECT_EQ(meter->m_isDB, f % 3 == 0) << f;
    EXPECT_EQ(meter->m_autoScale, f != 2) << f;
    EXPECT_EQ(meter->m_maxRange, 30);
    EXPECT_EQ(meter->m_minRange, -10);
    EXPECT_EQ(meter->m_inputNode, "in");
    // The reference was never set, so this is the default after its way through the file.
    EXPECT_EQ(meter->m_outputRef, "0");
    // Read through the setters: the voltmeters measure the loaded nodes.
    EXPECT_EQ(meter->m_inputMeter.m_signalName, "v(in)");
    EXPECT_EQ(meter->m_outputMeter.m_signalName, "v(out)");
  }
  // The loaded project is separate from the fixture's, and the test has to delete it itself.
  DeleteElement(back);
}

}  // namespace
}  // namespace zxtest
