// The intermodulation distortion meter: magnitudes and phases taken by listed frequency from
// Fourier tables as the engine sends them (a table of harmonics 0 to 9 per listed frequency),
// the reading at a chosen frequency over the largest, its signals, caption and block through a
// project file.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "ProjectFileSupport.h"
#include "ProjectFixture.h"
#include "zantrax/instruments/IMDistoMeter.h"
#include "zantrax/parsetree/EdifParse2.h"
#include "zantrax/results/ResultTypes.h"
#include "zantrax/results/signals.h"
#include "zantrax/results/simResDoc.h"

namespace zxtest {
namespace {

using zantrax::TIMDistoMeterInstrument;

// A Fourier result that grows by one row per block, as the engine library sends them: the
// frequency in the index signal, magnitude and phase in "mag" and "phase".
class FourierTables {
 public:
  explicit FourierTables(int kind = zantrax::ResultType::kFourier) {
    m_parent = new zantrax::CSimResParent(kind, 0, 0, nullptr, nullptr);
    m_parent->Retain();
    Signal("FREQ")->SetXAxis(true);
  }
  ~FourierTables() { m_parent->Release(); }
  FourierTables(const FourierTables&) = delete;
  FourierTables& operator=(const FourierTables&) = delete;

  zantrax::CSimulationResult* Result() { return m_parent->GetSimResult(); }
  zantrax::TQVSignal* Signal(const std::string& name) {
    return Result()->FindOrCreateSignal(name, "", 0, false, false, 0);
  }
  void Row(TIMDistoMeterInstrument& meter, double f, double mag, double phase) {
    Signal("FREQ")->AddReal(f);
    Signal("mag")->AddReal(mag);
    Signal("phase")->AddReal(phase);
    meter.TakeValues(Result());
  }
  // The table of a fundamental: the DC row, then harmonics 1 to 9, the fundamental with
  // magnitude mag and phase phase, the others 1 and 90.
  void Table(TIMDistoMeterInstrument& meter, double f, double mag, double phase) {
    Row(meter, 0.0, 0.5, 0.0);
    for (int k = 1; k <= 9; ++k) Row(meter, k * f, k == 1 ? mag : 1.0, k == 1 ? phase : 90.0);
  }

 private:
  zantrax::CSimResParent* m_parent = nullptr;
};

// The products of the SMPTE test: 7 kHz and 60 Hz.
void ListSmpte(TIMDistoMeterInstrument& meter) { meter.m_freqs = {6880, 6940, 7000, 7060, 7120}; }

TEST(IMDistoMeterModel, EachTablesFundamentalFillsItsListedFrequency) {
  TIMDistoMeterInstrument meter;
  ListSmpte(meter);
  FourierTables four;
  const struct {
    double f, mag, phase;
  } tables[] = {{7120, 0.01, -5}, {6880, 0.011, 5}, {7000, 1.0, 0}, {6940, 0.02, -2}, {7060, 0.021, 2}};
  for (const auto& t : tables) four.Table(meter, t.f, t.mag, t.phase);
  EXPECT_EQ(meter.m_mags, (std::vector<double>{0.011, 0.02, 1.0, 0.021, 0.01}));
  EXPECT_EQ(meter.m_phases, (std::vector<double>{5, -2, 0, 2, -5}));
  EXPECT_EQ(meter.m_selFreq, 7060.0) << "the last matched row";
  EXPECT_EQ(meter.m_lastMag, 0.021);
  EXPECT_EQ(meter.m_lastPhase, 2.0);
}

TEST(IMDistoMeterModel, RowsThatAreNoListedFundamentalChangeNothing) {
  TIMDistoMeterInstrument meter;
  ListSmpte(meter);
  FourierTables four;
  // A table at 7000.5 Hz; the 6880 table's second harmonic lies at 13760, which is listed.
  meter.m_freqs.push_back(13760);
  four.Table(meter, 7000.5, 1.0, 0.0);
  four.Table(meter, 6880, 0.3, 10.0);
  EXPECT_EQ(meter.m_mags, (std::vector<double>{0.3})) << "only 6880, from its own table";
  // A fundamental as seven digits give it is still the listed one.
  four.Table(meter, 7060.0004, 0.05, 1.0);
  ASSERT_EQ(meter.m_mags.size(), 4u);
  EXPECT_EQ(meter.m_mags[3], 0.05);
  EXPECT_EQ(meter.m_mags[1], 0.0) << "grown with zeros";
  // Transient blocks are ignored, though the meter is given them.
  EXPECT_TRUE(meter.TakesTransientResults());
  FourierTables transient(zantrax::ResultType::kTransient);
  transient.Table(meter, 7000, 9.0, 9.0);
  EXPECT_EQ(meter.m_mags.size(), 4u);
  EXPECT_EQ(meter.m_mags[2], 0.0);
}

TEST(IMDistoMeterModel, TheRatioIsTheChosenMagnitudeOverTheLargest) {
  struct Row {
    std::vector<double> mags;
    double chosen;
    double ratio;
  };
  const Row rows[] = {{{0.01, 0.02, 1.0, 0.02, 0.01}, 6940, 0.02},
                      {{0.01, 0.02, 1.0, 0.02, 0.01}, 7000, 1.0},
                      {{0.5, 0.25, 0.1, 0.05, 0.01}, 7120, 0.02},
                      {{0, 0, 0, 0, 0}, 6940, 0.0}};
  for (const Row& r : rows) {
    TIMDistoMeterInstrument meter;
  ListSmpte(meter);
    meter.m_mags = r.mags;
    meter.m_selFreq = r.chosen;
    meter.m_imRatio = 0.7;
    meter.ComputeRatio();
    EXPECT_NEAR(meter.m_imRatio, r.ratio, 1e-12) << r.chosen;
  }
}

TEST(IMDistoMeterModel, NodesNameTheirSignalsAndTheCaption) {
  for (const char* node : {"0", "Ground", "ground", ""}) {
    TIMDistoMeterInstrument meter;
    meter.SetInputNode(node);
    meter.SetOutputNode(node);
    EXPECT_EQ(meter.m_inSignal, "") << node;
    EXPECT_EQ(meter.m_outSignal, "") << node;
  }
  TIMDistoMeterInstrument meter;
  meter.SetInputNode("in");
  meter.SetOutputNode("out");
  EXPECT_EQ(meter.m_inSignal, "v(in)");
  EXPECT_EQ(meter.m_outSignal, "v(out)");
  EXPECT_EQ(meter.Caption(), "IM Distometer(in:in out:out)");
  meter.m_title = "IM1";
  EXPECT_EQ(meter.Caption(), "IM1");
}

TEST(IMDistoMeterModel, ANewMeterWritesItsBlock) {
  TIMDistoMeterInstrument meter;
  const std::string text(meter.WriteText());
  const std::string tail =
      "(prop InSignal \"\")(prop OutSignal \"\")(prop inputNode \"6\")(prop outputNode \"0\") "
      "(prop sourceAmpA 1m) (prop sourceAmpB 1m) (prop freqA 7k) (prop freqB 8k) (prop offset 0))";
  ASSERT_GE(text.size(), tail.size());
  EXPECT_EQ(text.substr(text.size() - tail.size()), tail) << text;
  EXPECT_EQ(text.rfind("(IMDistometerInstrument (prop height ", 0), 0u) << text;
  EXPECT_EQ(text.find("auto"), std::string::npos);
}

// A project over a schematic whose control knows the nets 0, in and out.
class IMDistoMeterProject : public ProjectWorld {
 protected:
  void SetUp() override {
    ProjectWorld::SetUp();
    InstallMeters();
    onControl = [](ScriptedControl& c) {
      ScriptCircuit(c, {"0", "in", "out"}, {}, {});
      c.Answer(Id("GetNodeName"), [](const platform::automation::Args& a) {
        return Variant(std::string(a.Text(0) == "IM1" ? (a.I2(1) == 0 ? "in" : "out") : ""));
      });
    };
    project = NewProject("P");
    doc = AddShownSchematic(*project, "S");
  }
  TIMDistoMeterInstrument& New() {
    auto* meter = dynamic_cast<TIMDistoMeterInstrument*>(project->AddIMDistoMeterInstrument("", doc));
    EXPECT_NE(meter, nullptr) << "the projects make the meter's class";
    return *meter;
  }
  CCircuitProject* project = nullptr;
  CCktDoc* doc = nullptr;
};

TEST_F(IMDistoMeterProject, AMeterPartTakesTheNodesOfItsPins) {
  auto* meter =
      dynamic_cast<TIMDistoMeterInstrument*>(project->AddIMDistoMeterInstrument("IM1", doc));
  ASSERT_NE(meter, nullptr);
  meter->m_title = "IM1";
  meter->ReapplyNodes();
  EXPECT_EQ(meter->m_inputNode, "in");
  EXPECT_EQ(meter->m_outputNode, "out");
  EXPECT_EQ(meter->m_outSignal, "v(out)");
}

TEST_F(IMDistoMeterProject, ItsSettingsComeBackThroughTheProjectFile) {
  (void)New();
  TIMDistoMeterInstrument& set = New();
  set.SetInputNode("in");
  set.SetOutputNode("out");
  set.m_freqA = 60;
  set.m_freqB = 7000;
  set.m_ampA = 1;
  set.m_ampB = 0.25;
  set.m_offset = 0.5;
  set.m_autoY = true;
  CCircuitProject* back = ThroughAFile(*project, "imdisto_round_trip");
  ASSERT_NE(back, nullptr);
  ASSERT_EQ(back->m_instruments.Count(), 2);
  auto* a = dynamic_cast<TIMDistoMeterInstrument*>(back->m_instruments.Get(0));
  auto* b = dynamic_cast<TIMDistoMeterInstrument*>(back->m_instruments.Get(1));
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(a->m_freqA, 7000.0);
  EXPECT_EQ(a->m_ampB, 0.001);
  EXPECT_FALSE(a->m_autoY);
  EXPECT_EQ(b->m_freqA, 60.0);
  EXPECT_EQ(b->m_freqB, 7000.0);
  EXPECT_EQ(b->m_ampA, 1.0);
  EXPECT_EQ(b->m_ampB, 0.25);
  EXPECT_EQ(b->m_offset, 0.5);
  EXPECT_TRUE(b->m_autoY);
  EXPECT_FALSE(b->m_autoX);
  EXPECT_EQ(b->m_inputNode, "in");
  EXPECT_EQ(b->m_outputNode, "out");
  EXPECT_EQ(b->m_inSignal, "v(in)");
  EXPECT_EQ(b->Caption(), "IM Distometer(in:in out:out)");
  DeleteElement(back);
}

}  // namespace
}  // namespace zxtest
