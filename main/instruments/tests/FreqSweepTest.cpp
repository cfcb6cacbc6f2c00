// The frequency plotter's model: its frequency steps (also as the engine session drives them),
// the points it takes from built results, its title and its block through a project file.
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <utility>

#include "ProjectFileSupport.h"
#include "ProjectFixture.h"
#include "zantrax/instruments/FreqSweep.h"
#include "zantrax/parsetree/EdifParse2.h"
#include "zantrax/results/ResultServices.h"
#include "zantrax/results/signals.h"
#include "zantrax/results/simResDoc.h"

namespace zxtest {
namespace {

// From 20 Hz with 10 steps, a decade step multiplies by 10^(1/10) to 25.1785 and an octave step by
// 2^(1/10) to 21.4355. A linear step adds the default step size of 1000 and gives 1020 whatever
// the step count, as the row with 3 steps shows.
TEST(FreqSweepModel, NextFrequencyStepsByTheTypeInAnyCase) {
  struct Row {
    const char* stepBy;
    int steps;
    double expected;
  };
  const Row rows[] = {
      {"Decade", 10, 25.1785}, {"decade", 10, 25.1785}, {"DECADE", 10, 25.1785},
      {"Octave", 10, 21.4355}, {"octave", 10, 21.4355}, {"Linear", 10, 1020},
      {"LINEAR", 10, 1020},    {"linear", 3, 1020},
  };
  for (const Row& r : rows) {
    TFreqSweepInstrument model;
    model.stepBy = r.stepBy;
    model.stepsPerInterval = r.steps;
    model.frequency = 20;
    // The session steps the plotter through its own interface.
    FreqSweepInstrument& asSessionSeesIt = model;
    // Called through the base reference, so the step has to be reached by virtual dispatch.
    asSessionSeesIt.NextFrequency();
    EXPECT_NEAR(model.frequency, r.expected, 1e-4) << r.stepBy;
  }
}

TEST(FreqSweepModel, ATypeOfNoStepLeavesTheFrequency) {
  TFreqSweepInstrument model;
  model.stepBy = "Random";
  model.frequency = 20;
  model.NextFrequency();
  // Compared exactly: an unknown type must not touch the value at all.
  EXPECT_EQ(model.frequency, 20);
}

TEST(FreqSweepModel, TheLastGridPointIsTheStopFrequencyExactly) {
  TFreqSweepInstrument model;
  model.fStart = model.frequency = 1000;
  model.fStop = 10000;
  model.stepBy = "Decade";
  model.stepsPerInterval = 2;
  model.NextFrequency();
  // Two steps per decade multiply by sqrt(10), and 1000 * 3.16228 is 3162.28.
  EXPECT_NEAR(model.frequency, 3162.28, 0.01);
  model.NextFrequency();
  // Exact on purpose: multiplying by sqrt(10) twice may miss 10000 by a rounding error, and a
  // value slightly above the stop frequency would lose the last point of the sweep.
  EXPECT_EQ(model.frequency, 10000.0);
  // And the next step passes it, which ends a large-signal sweep.
  model.NextFrequency();
  EXPECT_GT(model.frequency, model.fStop);
}

// The interface of a run, which a plotter's sweep runs or not.
class SweepInterface final : public CResultSimIF {
 public:
  CResultProject* GetProject() const override { return nullptr; }
  CResultAnalysis* GetSimulation(int) override { return nullptr; }
  CSimulationResult* GetCurrentResult() const override { return nullptr; }
  void SetCurrentResult(CSimulationResult*) override {}
  int GetPresetDocCount() const override { return 0; }
  CSimResParent* GetPresetDoc(int) const override { return nullptr; }
  bool IsSweepRun() const override { return false; }
  bool IsMonteCarloRun() const override { return false; }
  bool IsFreqSweepInstrumentRun() const override { return freqSweepRun; }
  bool freqSweepRun = false;
};

// An AC result set of built complex signals, run by an interface whose sweep flag is given.
class SweepResults {
 public:
  explicit SweepResults(bool sweepRun) {
    // Set before the result set is built, which receives a pointer to this interface.
    simIF.freqSweepRun = sweepRun;
    parent = new CSimResParent(2, 0, 0, nullptr, &simIF);
    parent->Retain();
  }
  // The release runs before the members are destroyed, so the interface is still alive while the
  // result set lets go.
  ~SweepResults() { parent->Release(); }
  CSimulationResult* Result() { return parent->GetSimResult(); }
  void Complex(const std::string& name, std::initializer_list<std::pair<double, double>> points) {
    TQVSignal* s = Result()->FindOrCreateSignal(name, "", 0, false, false, 0);
    // Marks the signal as complex before its points are written by index; Real below appends plain
    // values instead.
    s->SetComplex(true);
    int i = 0;
    for (const auto& [re, im] : points) s->SetComplexAt(re, im, i++);
  }
  void Real(const std::string& name, std::initializer_list<double> values) {
    TQVSignal* s = Result()->FindOrCreateSignal(name, "", 0, false, false, 0);
    for (double v : values) s->AddReal(v);
  }
  SweepInterface simIF;
  CSimResParent* parent = nullptr;
};

// Each row builds one kind of result. In the first, the older point 7 + 7j must be passed over for
// 0 + 1j, whose magnitude is 1 and phase 90 degrees; as there is no frequency signal, the model's
// own 700 Hz is reported.
TEST(FreqSweepModel, TakeValuesReadsTheNewestOutputPoint) {
  struct Row {
    const char* what;
    void (*build)(SweepResults&);
    const char* base;
    double amplitude, phase, frequency;
  };
  const Row rows[] = {
      {"0 + 1j", [](SweepResults& r) { r.Complex("v(out)", {{7, 7}, {0, 1}}); }, "v(out)", 1, 90,
       700},
      {"3 + 4j",
       [](SweepResults& r) {
         // The magnitude is sqrt(9 + 16) = 5 and the phase atan2(4, 3) = 53.1301 degrees. The
         // newest frequency, 2000, is taken even though the output has a single point.
         r.Complex("v(out)", {{3, 4}});
         r.Real("FREQ", {1000, 2000});
       },
       "v(out)", 5, 53.1301, 2000},
      {"node pair",
       [](SweepResults& r) {
         // A node pair is the complex difference: (1 + 1j) - (0 + 1j) = 1, so the phase is 0.
         // Subtracting the magnitudes would give 0.414 instead. The frequency signal is also found
         // in lower case.
         r.Complex("v(a)", {{1, 1}});
         r.Complex("v(b)", {{0, 1}});
         r.Real("freq", {50});
       },
       "v(a, b)", 1, 0, 50},
      {"magnitude and phase signals",
       [](SweepResults& r) {
         // Without a complex signal the ready-made magnitude and phase signals are read, again at
         // their newest values, 0.5 and -45.
         r.Real("mag(v(out))", {0.2, 0.5});
         r.Real("phase(v(out))", {-10, -45});
       },
       "v(out)", 0.5, -45, 700},
      {"no output at all", [](SweepResults&) {}, "v(out)", 0, 0, 700},
  };
  for (const Row& r : rows) {
    // The sweep flag must be on, since results of an ordinary run are ignored.
    SweepResults results(true);
    r.build(results);
    TFreqSweepInstrument model;
    // The frequency to fall back on when the result has no frequency signal.
    model.frequency = 700;
    model.baseSigTitle = r.base;
    model.magSigTitle = "mag(" + std::string(r.base) + ")";
    model.phSigTitle = "phase(" + std::string(r.base) + ")";
    model.TakeValues(results.Result());
    EXPECT_NEAR(model.m_amplitude, r.amplitude, 1e-9) << r.what;
    EXPECT_NEAR(model.m_phase, r.phase, 1e-4) << r.what;
    EXPECT_EQ(model.m_measuredFrequency, r.frequency) << r.what;
  }
}

TEST(FreqSweepModel, AnOrdinaryRunsResultsChangeNothing) {
  SweepResults results(false);
  results.Complex("v(out)", {{3, 4}});
  TFreqSweepInstrument model;
  model.baseSigTitle = "v(out)";
  // Set to values other than 0, so that a reading wrongly cleared would show as well as one
  // wrongly taken.
  model.m_amplitude = 0.25;
  model.m_phase = 12;
  model.TakeValues(results.Result());
  // A null result must be ignored in the same way.
  model.TakeValues(nullptr);
  EXPECT_EQ(model.m_amplitude, 0.25);
  EXPECT_EQ(model.m_phase, 12);
  EXPECT_EQ(model.m_measuredFrequency, 0);
}

TEST(FreqSweepModel, TheTitleNamesBothNodePairs) {
  TFreqSweepInstrument model;
  model.inputNodePos = "in";
  model.inputNodeRef = "0";
  model.outputNodePos = "out";
  model.outputNodeRef = "0";
  EXPECT_EQ(std::string(model.Caption()), "Frequency plotter(in:in,0), (out:out,0)");
  // Once a title is set it replaces the whole generated caption.
  model.m_title = "FP1";
  EXPECT_EQ(std::string(model.Caption()), "FP1");
}

TEST(FreqSweepModel, ANewPlotterWritesItsBlock) {
  TFreqSweepInstrument model;
  const std::string text(model.WriteText());
  // The common part is taken from the model itself, so this test fixes only the text that the
  // plotter adds, its order and its spacing.
  const std::string common(model.WriteCommonText());
  // The bytes C2 B5 are the micro sign in UTF-8: the default amplitude of 1e-6 is written with a
  // unit prefix, as 20000 is written "20k". A hex escape in C++ runs on as long as hex digits
  // follow, so text placed directly after it must not begin with one.
  EXPECT_EQ(text,
            "(FreqSweepInstrument " + common +
                "(prop magSigTitle \"\")(prop phSigTitle \"\")(prop baseSigTitle \"\")(prop "
                "inputNodePos \"\") (prop inputNodeRef \"\")(prop outputNodePos \"\") (prop "
                "outputNodeRef \"\")(prop sourceName \"\")(prop UseSourcePart 1) (prop sourceAmp "
                "1\xC2\xB5) (prop sourceOffset 0) (prop fStart 20) (prop fStop 20k) (prop stepSize "
                "1k) (prop stepBy Decade) (prop stepsPerInterval 10) (prop mode \"Small Signal\") "
                "(prop resolution 50) (prop ampMax \"10\") (prop ampMin \"-20\") (prop phMax "
                "\"180\") (prop phMin \"-180\") (prop xMax \"20000\") (prop xMin \"20\")(prop "
                "ampAuto 1)(prop phAuto 1)(prop xAuto 1))");
}

class FreqSweepProject : public ProjectWorld {
 protected:
  void SetUp() override {
    ProjectWorld::SetUp();
    InstallMeters();
    // The hook has to be in place before the schematic is added below, so that its control knows
    // the nets.
    onControl = [](ScriptedControl& c) { ScriptCircuit(c, {"0", "in", "out"}, {}, {}); };
    project = NewProject("P");
    doc = AddShownSchematic(*project, "S");
  }
  CCircuitProject* project = nullptr;
  CCktDoc* doc = nullptr;
};

TEST_F(FreqSweepProject, ItsSettingsComeBackThroughTheProjectFile) {
  auto* made = dynamic_cast<TFreqSweepInstrument*>(project->AddFreqSweepInstrument("", doc));
  ASSERT_NE(made, nullptr);
  TFreqSweepInstrument& model = *made;
  model.UseSourcePart = false;  // "Input Nodes"
  model.inputNodePos = "in";
  model.inputNodeRef = "0";
  model.outputNodePos = "out";
  model.outputNodeRef = "0";
  // Only one of the three automatic flags is switched off; the checks below expect the other two
  // to stay on, which shows that each is read on its own.
  model.ampAuto = false;
  model.YinDB = true;
  model.xlinear = true;
  model.stepBy = "Octave";
  model.stepsPerInterval = 7;
  model.sourceAmp = 2.5e-3;
  model.sourceOffset = -0.5;
  model.fStart = 100;
  model.fStop = 1e6;
  model.stepSize = 250;
  model.mode = "Large Signal";
  model.resolution = 80;
  model.ampMax = "3";
  model.baseSigTitle = "v(out)";
  // A second plotter with untouched settings, to show that the values of the first do not leak
  // into it.
  auto* fresh = dynamic_cast<TFreqSweepInstrument*>(project->AddFreqSweepInstrument("", doc));
  ASSERT_NE(fresh, nullptr);

  CCircuitProject* back = ThroughAFile(*project, "freq_sweep_round_trip");
  ASSERT_NE(back, nullptr);
  // Checked first because the plotters are then fetched by position.
  ASSERT_EQ(back->m_instruments.Count(), 2);
  auto* read = dynamic_cast<TFreqSweepInstrument*>(back->m_instruments.Get(0));
  ASSERT_NE(read, nullptr);
  EXPECT_FALSE(read->UseSourcePart);
  EXPECT_FALSE(read->ampAuto);
  EXPECT_TRUE(read->phAuto);
  EXPECT_TRUE(read->xAuto);
  EXPECT_TRUE(read->YinDB);
  EXPECT_TRUE(read->xlinear);
  EXPECT_EQ(read->stepBy, "Octave");
  EXPECT_EQ(read->stepsPerInterval, 7);
  EXPECT_DOUBLE_EQ(read->sourceAmp, 2.5e-3);
  EXPECT_DOUBLE_EQ(read->sourceOffset, -0.5);
  EXPECT_DOUBLE_EQ(read->fStart, 100);
  EXPECT_DOUBLE_EQ(read->fStop, 1e6);
  EXPECT_DOUBLE_EQ(read->stepSize, 250);
  EXPECT_EQ(read->mode, "Large Signal");
  EXPECT_EQ(read->resolution, 80);
  EXPECT_EQ(read->ampMax, "3");
  EXPECT_EQ(read->inputNodePos, "in");
  EXPECT_EQ(read->outputNodePos, "out");
  EXPECT_EQ(read->baseSigTitle, "v(out)");
  // Written again, its own properties are the same text.
  auto own = [](const TFreqSweepInstrument& m) {
    const std::string text(m.WriteText());
    // Cuts off the common properties, so that only the plotter's own text is compared.
    return text.substr(text.find("(prop magSigTitle"));
  };
  // Catches what the single checks above leave out, such as a number that reads back correctly but
  // is written differently the second time.
  EXPECT_EQ(own(*read), own(model));
  // The new one keeps its defaults, flags on.
  auto* second = dynamic_cast<TFreqSweepInstrument*>(back->m_instruments.Get(1));
  ASSERT_NE(second, nullptr);
  EXPECT_TRUE(second->UseSourcePart);
  EXPECT_TRUE(second->ampAuto);
  EXPECT_FALSE(second->YinDB);
  // The prefixed text for the amplitude must read back as 1e-6, not as 1.
  EXPECT_DOUBLE_EQ(second->sourceAmp, 1e-6);
  DeleteElement(back);
}

// Counts far outside an int read as the nearest int, not as whatever the conversion gives.
TEST_F(FreqSweepProject, CountsBeyondAnIntReadAsTheNearestInt) {
  auto* made = dynamic_cast<TFreqSweepInstrument*>(project->AddFreqSweepInstrument("", doc));
  ASSERT_NE(made, nullptr);
  // The huge counts are edited into the written text, because the int members could not hold them.
  std::string text(project->WriteText(false));
  for (const auto& [from, to] : {std::pair<std::string, std::string>{"(prop stepsPerInterval 10)",
                                                                     "(prop stepsPerInterval 1e300)"},
                                 {"(prop resolution 50)", "(prop resolution -1e300)"}}) {
    // Ensures that the default is present in the text; otherwise the replace below would be given
    // an invalid position and throw.
    ASSERT_NE(text.find(from), std::string::npos) << from;
    text.replace(text.find(from), from.size(), to);
  }
  CCircuitProject* back = ThroughAFile(text, "freq_sweep_huge_counts");
  ASSERT_NE(back, nullptr);
  auto* read = dynamic_cast<TFreqSweepInstrument*>(back->m_instruments.Get(0));
  ASSERT_NE(read, nullptr);
  // In C++, converting a double outside the range of int is undefined, so the value has to be
  // clamped first: 1e300 becomes the largest int and -1e300 the smallest.
  EXPECT_EQ(read->stepsPerInterval, std::numeric_limits<int>::max());
  EXPECT_EQ(read->resolution, std::numeric_limits<int>::min());
  DeleteElement(back);
}

}  // namespace
}  // namespace zxtest
