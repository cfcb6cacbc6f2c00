// The distortion meter: harmonics taken from Fourier rows as the engine sends them, the
// reading of a single harmonic or the total distortion, its signals, caption and block
// through a project file.
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "ProjectFileSupport.h"
#include "ProjectFixture.h"
#include "zantrax/instruments/DistoMeter.h"
#include "zantrax/parsetree/EdifParse2.h"
#include "zantrax/results/ResultTypes.h"
#include "zantrax/results/signals.h"
#include "zantrax/results/simResDoc.h"

namespace zxtest {
namespace {

using zantrax::TDistoMeterInstrument;

// A Fourier result that grows by one row per block, as the engine library sends them: the
// frequency in the index signal, the magnitude in "mag".
class FourierRows {
 public:
  explicit FourierRows(int kind = zantrax::ResultType::kFourier) {
    m_parent = new zantrax::CSimResParent(kind, 0, 0, nullptr, nullptr);
    // The result set is reference counted: this reference is given back in the destructor, and
    // copying is deleted because a copy would release it a second time.
    m_parent->Retain();
    Signal("FREQ")->SetXAxis(true);
  }
  ~FourierRows() { m_parent->Release(); }
  FourierRows(const FourierRows&) = delete;
  FourierRows& operator=(const FourierRows&) = delete;

  zantrax::CSimulationResult* Result() { return m_parent->GetSimResult(); }
  // Returns the existing signal when the name is known, so repeated calls append to one signal.
  zantrax::TQVSignal* Signal(const std::string& name) {
    return Result()->FindOrCreateSignal(name, "", 0, false, false, 0);
  }
  // Adds one value to each of the two signals, which keeps frequency and magnitude at the same
  // length.
  void Add(double f, double mag, const char* magName = "mag") {
    Signal("FREQ")->AddReal(f);
    Signal(magName)->AddReal(mag);
  }
  // Each row handed to the meter as its own block.
  void Feed(TDistoMeterInstrument& meter, const std::vector<std::pair<double, double>>& rows) {
    for (const auto& [f, m] : rows) {
      Add(f, m);
      // Called after every row, because the meter collects the harmonics block by block rather
      // than from a finished table.
      meter.TakeValues(Result());
    }
  }

 private:
  zantrax::CSimResParent* m_parent = nullptr;
};

// Rows at 0, 1 kHz ... 9 kHz: 1 at the fundamental, 0.1 at the 2nd, 0.05 at the 3rd.
std::vector<std::pair<double, double>> Spectrum(double f0 = 1000.0) {
  // The DC row is there to be ignored: its 0.3 must not show up in any reading.
  std::vector<std::pair<double, double>> rows = {{0.0, 0.3}};
  for (int k = 1; k <= 9; ++k) rows.push_back({k * f0, k == 1 ? 1.0 : k == 2 ? 0.1 : k == 3 ? 0.05 : 0.0});
  return rows;
}

TEST(DistoMeterModel, TheReadingIsTheMeasuredHarmonicOverTheFundamental) {
  struct Row {
    bool h2, h3, h4, h5, thd;
    double reading;
  };
  // The root of the summed squares of the harmonics: 0.1 squared plus 0.05 squared is 0.0125,
  // whose root is about 0.1118.
  const double thd = std::sqrt(0.01 + 0.0025);
  // The last two rows fix the precedence when several flags are set: the total distortion wins
  // over the 2nd harmonic, and the 3rd wins over the 2nd.
  const Row rows[] = {
      {false, false, false, false, true, thd},  {false, true, false, false, false, 0.05},
      {true, false, false, false, false, 0.1},  {false, false, true, false, false, 0.0},
      {true, false, false, false, true, thd},   {true, true, false, false, false, 0.05},
  };
  for (const Row& r : rows) {
    TDistoMeterInstrument meter;
    // All the flags are set in each row, since a new meter starts with the total distortion
    // switched on.
    meter.m_isH2 = r.h2, meter.m_isH3 = r.h3, meter.m_isH4 = r.h4, meter.m_isH5 = r.h5;
    meter.m_isTHD = r.thd;
    FourierRows four;
    four.Feed(meter, Spectrum());
    EXPECT_NEAR(meter.m_distortion, r.reading, 1e-6) << r.h2 << r.h3 << r.h4 << r.h5 << r.thd;
    // Harmonic k is stored at index k - 1, so the fundamental sits at 0.
    EXPECT_DOUBLE_EQ(meter.m_harmonicMag[0], 1.0);
  }
  EXPECT_NEAR(thd, 0.1118, 1e-4);
}

TEST(DistoMeterModel, RowsAreMatchedToHarmonicsWithinTheTablesPrecision) {
  TDistoMeterInstrument meter;
  FourierRows four;
  // Harmonics 2 and 9 a little off, as seven digits give them; a row at 10 kHz beyond.
  four.Feed(meter, {{1000, 1.0}, {2000.0004, 0.2}, {3000, 0.0}, {10000, 0.7}});
  EXPECT_DOUBLE_EQ(meter.m_harmonicMag[1], 0.2);
  // Four rows have arrived, but the one at 10 kHz is the tenth harmonic and must neither be stored
  // nor complete the reading.
  EXPECT_EQ(meter.m_distortion, 0.0) << "no reading before the ninth row";
  // Continues with the same meter and rows, so the harmonics stored earlier must still be there.
  // The reading then is sqrt(0.2² + 0.1²), about 0.2236.
  four.Feed(meter, {{9000.002, 0.1}});
  EXPECT_DOUBLE_EQ(meter.m_harmonicMag[8], 0.1);
  EXPECT_NEAR(meter.m_distortion, std::sqrt(0.04 + 0.01), 1e-9);

  // An odd test frequency: every harmonic from the table's seven digits.
  TDistoMeterInstrument odd;
  odd.m_freq = 1234.567;
  FourierRows rows;
  for (int k = 1; k <= 9; ++k) {
    char text[32];
    // Seven digits shift the higher harmonics: 9 * 1234.567 is 11111.103 but prints as 11111.1, so
    // an exact comparison would miss it.
    std::snprintf(text, sizeof text, "%.7g", k * 1234.567);
    rows.Add(std::stod(text), k == 1 ? 2.0 : 0.2);
    odd.TakeValues(rows.Result());
  }
  // Each of the eight harmonics is 0.2 / 2.0 = 0.1 of the fundamental, which gives about 0.2828.
  EXPECT_NEAR(odd.m_distortion, std::sqrt(8 * 0.01), 1e-9);
}

TEST(DistoMeterModel, NoReadingWithoutAFundamentalNorFromOtherResults) {
  TDistoMeterInstrument meter;
  FourierRows four;
  std::vector<std::pair<double, double>> rows = Spectrum();
  // Row 0 is DC, so row 1 is the fundamental. The ninth harmonic still arrives, but there is
  // nothing to divide by and the reading stays 0.
  rows[1].second = 0.0;
  four.Feed(meter, rows);
  EXPECT_EQ(meter.m_distortion, 0.0);

  // The output's own magnitude vector, where a result carries it, before "mag".
  TDistoMeterInstrument own;
  own.SetOutputNode("5");
  FourierRows named;
  for (int k = 1; k <= 9; ++k) {
    // The 9.0 in "mag" is a decoy: read from there, eight harmonics equal to the fundamental would
    // give sqrt(8), about 2.83, instead of 0.3.
    named.Add(k * 1000.0, 9.0);
    named.Signal("mag_v5")->AddReal(k == 1 ? 1.0 : k == 4 ? 0.3 : 0.0);
    own.TakeValues(named.Result());
  }
  EXPECT_NEAR(own.m_distortion, 0.3, 1e-12);

  // A transient block clears the reading and stores nothing.
  FourierRows transient(3);
  // 9 kHz is the frequency of the ninth harmonic, so a meter that accepted this block would store
  // 5.0 at index 8.
  transient.Add(9000.0, 5.0);
  own.TakeValues(transient.Result());
  EXPECT_EQ(own.m_distortion, 0.0);
  EXPECT_EQ(own.m_harmonicMag[8], 0.0);
  EXPECT_FALSE(own.TakesTransientResults());
}

TEST(DistoMeterModel, NodesNameTheirSignalsAndTheCaption) {
  struct Row {
    const char* node;
    const char* signal;
  };
  for (const Row& r : {Row{"out", "v(out)"}, Row{"0", ""}, Row{"Ground", ""}, Row{"GROUND", ""},
                       Row{"", ""}, Row{"5", "v(5)"}}) {
    TDistoMeterInstrument meter;
    meter.SetOutputNode(r.node);
    meter.SetInputNode(r.node);
    // The output node feeds the negative signal and the input node the positive one.
    EXPECT_EQ(meter.m_negSignal, r.signal) << r.node;
    EXPECT_EQ(meter.m_posSignal, r.signal) << r.node;
  }
  TDistoMeterInstrument meter;
  meter.SetInputNode("in");
  meter.SetOutputNode("out");
  EXPECT_EQ(meter.Caption(), "Distometer(in:in out:out)");
  meter.m_title = "DM1";
  EXPECT_EQ(meter.Caption(), "DM1");
}

TEST(DistoMeterModel, ANewMeterWritesItsBlock) {
  TDistoMeterInstrument meter;
  const std::string text(meter.WriteText());
  const std::string tail =
      "(prop PosSignal \"\")(prop NegSignal \"\")(prop inputNode \"1\")(prop outputNode \"1\") "
      "(prop freq 1k) (prop amp 1) (prop offset 0)(prop IsTHD 1)(prop IsPercentage 1)(prop THD 1) "
      "(prop rangePct 5) (prop rangeDb -20))";
  // Stops the test before the subtraction below, which is unsigned and would wrap around if the
  // text were shorter than the tail.
  ASSERT_GE(text.size(), tail.size());
  EXPECT_EQ(text.substr(text.size() - tail.size()), tail) << text;
  // The search from position 0 succeeds only if the block begins with this text.
  EXPECT_EQ(text.rfind("(DistometerInstrument (prop height ", 0), 0u) << text;
  // Flags that are off leave no property behind, so neither a harmonic nor "auto" may appear.
  EXPECT_EQ(text.find("IsH"), std::string::npos);
  EXPECT_EQ(text.find("auto"), std::string::npos);
}

// A project over a schematic whose control knows the nets 0, in and out.
class DistoMeterProject : public ProjectWorld {
 protected:
  void SetUp() override {
    ProjectWorld::SetUp();
    InstallMeters();
    // Installed before the schematic is added, so that its control is scripted from the start.
    onControl = [](ScriptedControl& c) {
      ScriptCircuit(c, {"0", "in", "out"}, {}, {});
      // The meter part's pins: 0 on "in", 1 on "out".
      c.Answer(Id("GetNodeName"), [](const platform::automation::Args& a) {
        // Only the part "DM1" has pins; any other name gets an empty node.
        return Variant(std::string(a.Text(0) == "DM1" ? (a.I2(1) == 0 ? "in" : "out") : ""));
      });
    };
    project = NewProject("P");
    doc = AddShownSchematic(*project, "S");
  }
  TDistoMeterInstrument& New() {
    auto* meter = dynamic_cast<TDistoMeterInstrument*>(project->AddDistoMeterInstrument("", doc));
    EXPECT_NE(meter, nullptr) << "the projects make the meter's class";
    return *meter;
  }
  CCircuitProject* project = nullptr;
  CCktDoc* doc = nullptr;
};

TEST_F(DistoMeterProject, AMeterPartTakesTheNodesOfItsPins) {
  auto* meter = dynamic_cast<TDistoMeterInstrument*>(project->AddDistoMeterInstrument("DM1", doc));
  ASSERT_NE(meter, nullptr);
  // The title is what ReapplyNodes looks up, and the scripted control answers only to this one.
  meter->m_title = "DM1";
  meter->ReapplyNodes();
  EXPECT_EQ(meter->m_inputNode, "in");
  EXPECT_EQ(meter->m_outputNode, "out");
  EXPECT_EQ(meter->m_posSignal, "v(in)");
  EXPECT_EQ(meter->m_negSignal, "v(out)");
  // Without its schematic it keeps its nodes.
  TDistoMeterInstrument free;
  free.ReapplyNodes();
  // "1" is the node a new meter starts with.
  EXPECT_EQ(free.m_inputNode, "1");
}

TEST_F(DistoMeterProject, ItsSettingsComeBackThroughTheProjectFile) {
  // Added first and left unchanged, so index 0 of the project read back shows the defaults and
  // index 1 the changed settings.
  TDistoMeterInstrument& fresh = New();
  (void)fresh;
  TDistoMeterInstrument& set = New();
  set.SetInputNode("in");
  set.SetOutputNode("out");
  // The values from here on differ from a new meter's, so a property lost on the way would come
  // back as its default and fail below.
  set.m_isTHD = false;
  set.m_isH3 = true;
  set.m_isPercentage = false;
  set.m_auto = true;
  set.m_freq = 1234.5;
  // A very small amplitude checks that the number keeps its value through the file's text form.
  set.m_amp = 1e-7;
  set.m_offset = -0.25;
  set.m_rangePct = 12;
  set.m_rangeDb = -60;
  CCircuitProject* back = ThroughAFile(*project, "disto_round_trip");
  ASSERT_NE(back, nullptr);
  ASSERT_EQ(back->m_instruments.Count(), 2);
  auto* a = dynamic_cast<TDistoMeterInstrument*>(back->m_instruments.Get(0));
  auto* b = dynamic_cast<TDistoMeterInstrument*>(back->m_instruments.Get(1));
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_TRUE(a->m_isTHD);
  EXPECT_TRUE(a->m_isPercentage);
  EXPECT_FALSE(a->m_auto);
  EXPECT_EQ(a->m_freq, 1000.0);
  EXPECT_FALSE(b->m_isTHD);
  EXPECT_TRUE(b->m_isH3);
  EXPECT_FALSE(b->m_isH2 || b->m_isH4 || b->m_isH5);
  EXPECT_FALSE(b->m_isPercentage) << "dB comes back";
  EXPECT_TRUE(b->m_auto);
  EXPECT_EQ(b->m_freq, 1234.5);
  EXPECT_EQ(b->m_amp, 1e-7);
  EXPECT_EQ(b->m_offset, -0.25);
  EXPECT_EQ(b->m_rangePct, 12);
  EXPECT_EQ(b->m_rangeDb, -60);
  EXPECT_EQ(b->m_inputNode, "in");
  EXPECT_EQ(b->m_outputNode, "out");
  EXPECT_EQ(b->m_posSignal, "v(in)");
  EXPECT_EQ(b->m_negSignal, "v(out)");
  EXPECT_EQ(b->MeasureName(), std::string("3rd"));
  // The project read back belongs to the test, which has to delete it.
  DeleteElement(back);
}

}  // namespace
}  // namespace zxtest
