// The project's oscilloscope in the program as it starts: a 1 kHz sine of 1 V on node "in",
// drawn as the control writes circuits, opened, and run by Go on ngspice through the engine
// library with the real schematic control. The scope the program's own instrument classes make
// is fed by the project's run passes, one sample per results block, and its frame's acquisition
// triggers on the rising crossings and brings the time base to one period.
#include <gtest/gtest.h>

#include <QApplication>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "OutsideCircuits.h"
#include "ProjectSimIfBinding.h"
#include "RealControlFixture.h"
#include "zantrax/instrument_views/SmScopeAcquisition.h"
#include "zantrax/instruments/InstrumentFrame.h"
#include "zantrax/instruments/SmallScope.h"
#include "zantrax/projects/CktDoc.h"

namespace zxtest {
namespace {

namespace fs = std::filesystem;
using platform::testing::Messages;
using zantrax::CCircuitProject;
using zantrax::CircuitProjectSimIF;
using zantrax::CString;
using zantrax::ScopeSweepState;
using zantrax::SmScopeAcquisition;
using zantrax::TSmallScopeInstrument;

// A chart trace that keeps its points.
class Series final : public zantrax::ScopeSeries {
 public:
  int Count() const override { return static_cast<int>(xs.size()); }
  double X(int i) const override { return xs[static_cast<std::size_t>(i)]; }
  double Y(int i) const override { return ys[static_cast<std::size_t>(i)]; }
  void Add(double x, double y) override { xs.push_back(x), ys.push_back(y); }
  void DeleteFirst(int n) override {
    xs.erase(xs.begin(), xs.begin() + n), ys.erase(ys.begin(), ys.begin() + n);
  }
  void Clear() override { xs.clear(), ys.clear(); }
  void SetDashed(bool) override {}
  void Repaint() override {}
  std::vector<double> xs, ys;
};

class Axis final : public zantrax::ScopeAxis {
 public:
  void SetMinMax(double a, double b) override { lo = std::min(a, b), hi = std::max(a, b); }
  double Minimum() const override { return lo; }
  double Maximum() const override { return hi; }
  void SetIncrement(double i) override { increment = i; }
  double lo = 0, hi = 1, increment = 0;
};

// The frame's chart and controls, Run down.
class View final : public zantrax::ScopeView {
 public:
  zantrax::ScopeSeries& Series(int trace) override { return trace == 2 ? s2 : s1; }
  zantrax::ScopeAxis& TimeAxis() override { return time; }
  zantrax::ScopeAxis& VoltAxis() override { return volts; }
  void ShowTimeBase(double v) override { timeBase = v; }
  void ShowStorage(double) override {}
  void SetStorageReadOnly(bool) override {}
  void ShowVoltsPerDivision(double) override {}
  void SetWidthLabel(const CString& t) override { widthLabel = t; }
  void UncheckCalipers() override {}
  void MoveTimeCalipers(double) override {}
  bool RunDown() const override { return true; }
  bool SingleDown() const override { return false; }
  void ReleaseSingle() override {}
  void PauseRun() override { ++pauses; }
  class Series s1, s2;
  Axis time, volts;
  double timeBase = 0;
  CString widthLabel;
  int pauses = 0;
};

// A scope's frame in the holder: it owns the acquisition, hands it what the model sends and
// notes the samples and where each sweep started, in the simulation's time.
class RecordingScopeFrame final : public zantrax::InstrumentFrame {
 public:
  // The chart's volt axis from the model, as a frame loads it.
  explicit RecordingScopeFrame(TSmallScopeInstrument& scope) : acquisition(scope, view) {
    view.volts.SetMinMax(scope.yMin, scope.yMax);
  }
  int Height() const override { return 240; }
  void SetHeight(int) override {}
  void FitParentWidth() override {}
  CString Title() const override { return title; }
  void SetTitle(std::string_view t) override { title = t; }
  void Destroy() override {}
  void ForgetInstrument() override {}

  void AddScopeSample(double time, double ch1, double ch2) override {
    times.push_back(time);
    const ScopeSweepState before = acquisition.m_sweepState;
    acquisition.AddSample(time, ch1, ch2);
    if (acquisition.m_sweepState == ScopeSweepState::Sweeping &&
        before != ScopeSweepState::Sweeping)
      starts.push_back(acquisition.m_resetTime + acquisition.m_sweepStart);
  }
  void RestartScopeSweep() override {
    ++restarts;
    acquisition.Restart();
  }
  void ClearScopeTraces() override {
    view.s1.Clear();
    view.s2.Clear();
  }

  View view;
  SmScopeAcquisition acquisition;
  CString title;
  std::vector<double> times, starts;
  int restarts = 0;
};

class ScopeRun : public RealProgram {
 protected:
  void TearDown() override {
    // The frame is the test's: the scope must not reach it once the test is over.
    if (scope) scope->SetFrame(nullptr);
    RealProgram::TearDown();
  }
  // V1 = 1 V sin(2π 1 kHz t) from "in" to ground across R1 (1 kOhm), opened from its file; its
  // transient to 10 ms with a ceiling of 1 us and nothing else enabled.
  CCircuitProject* OpenSine() {
    const fs::path dir = TestDir() / "scope_run";
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path file = dir / "sine.ckt";
    std::ofstream(file, std::ios::binary)
        << DrawnCircuit({{"GND", "GND1", "", {"0"}},
                         {"VSIN", "V1", "1", {"in", "0"}, "1k"},
                         {"R", "R1", "1k", {"in", "0"}}});
    if (!app().OpenSchematicFile(nullptr, file.string(), {}, {}, {}, false, true)) return nullptr;
    CCircuitProject* project = workspace().GetActiveProject();
    auto* simIF = project ? dynamic_cast<CircuitProjectSimIF*>(project->GetProjectSimIF()) : nullptr;
    if (!simIF) return nullptr;
    simIF->SetOpEnabled(false);
    simIF->SetACEnabled(false);
    simIF->SetDCEnabled(false);
    simIF->SetTranEnabled(true);
    if (simIF->GetAnalysis(3)->ReadControlLine("1u 10m 0 1u") != 1) return nullptr;
    app().m_freeRunInterface = false;
    form->InputVFrameStep->setText("1u");
    form->InputVFrameStepEnterClick();
    Messages().Clear();
    return project;
  }
  static std::string Said() {
    std::string all;
    for (const std::string& m : Messages().Texts()) all += m + "\n";
    return all;
  }
  TSmallScopeInstrument* scope = nullptr;
};

TEST_F(ScopeRun, GoOnASineTriggersEachSweepAtARisingCrossingAndTheTimeBaseComesToOnePeriod) {
  CCircuitProject* project = OpenSine();
  ASSERT_NE(project, nullptr) << Said();
  scope = dynamic_cast<TSmallScopeInstrument*>(project->NewSmallScopeInstrument());
  ASSERT_NE(scope, nullptr) << "the start-up installs the scope class";
  // As shipped: RisingEdge at 0 V, automatic time base and vertical scale, trace 1 shown.
  ASSERT_EQ(scope->m_triggerMode, zantrax::ScopeTriggerMode::RisingEdge);
  ASSERT_TRUE(scope->HAutoMode);
  ASSERT_TRUE(scope->ShowTrace1);
  ASSERT_DOUBLE_EQ(scope->TimeBaseDiv, 1e-3);
  scope->SetPosNode1("in");
  scope->SetNegNode1("0");
  RecordingScopeFrame frame(*scope);
  scope->SetFrame(&frame);
  scope->SetTitle("");
  EXPECT_EQ(frame.title, "Scope (n1:in,0) (n2:-0)");
  form->SetInstrumentPanelVisible(true);  // a scope with a frame takes values while it shows

  Messages().Clear();
  ClickGo();
  QApplication::processEvents();
  EXPECT_EQ(Said(), "");

  EXPECT_GE(frame.restarts, 1) << "the run's start restarts the sweep";
  // One sample per results block as the run goes, not only the last one.
  ASSERT_GT(frame.times.size(), 1000u);
  EXPECT_NEAR(frame.times.back(), 10e-3, 1e-6);
  for (std::size_t i = 1; i < frame.times.size(); ++i)
    ASSERT_GE(frame.times[i], frame.times[i - 1]) << "sample " << i;

  // Every sweep after the first starts at a rising crossing of the sine: a whole millisecond.
  // Once the screen holds one period a sweep ends just past the next crossing, so it is the
  // one after that which triggers.
  ASSERT_GE(frame.starts.size(), 3u);
  for (std::size_t k = 1; k < frame.starts.size(); ++k) {
    const double ms = frame.starts[k] * 1e3;
    EXPECT_NEAR(ms, std::round(ms), 2e-3) << "sweep " << k << " at " << frame.starts[k];
    EXPECT_GE(std::round(ms) - std::round(frame.starts[k - 1] * 1e3), 1.0) << "sweep " << k;
  }

  // The automatic time base shows one period on the ten divisions, the period estimated from
  // the trace's own turning points.
  EXPECT_EQ(frame.acquisition.m_timeBaseSource, zantrax::ScopeTimeBaseSource::Waveform);
  EXPECT_NEAR(scope->TimeBaseDiv, 0.1e-3, 0.02 * 0.1e-3);
  EXPECT_NEAR(frame.view.timeBase, scope->TimeBaseDiv, 1e-12);
  EXPECT_NEAR(frame.view.time.hi - frame.view.time.lo, 1e-3, 0.02e-3);
  // The period comes from the extremes at the engine's time points, which may put it a hair
  // over 1 ms; a frequency just under 1 kHz still reads "1 kHz".
  EXPECT_EQ(frame.view.widthLabel, "1 kHz");
  // The vertical scale takes the AC trace, centred on 0 V: the sine's swing and the offsets
  // of the first milliseconds, while the channel's mean still moved.
  EXPECT_NEAR(frame.view.volts.hi, -frame.view.volts.lo, 1e-9);
  EXPECT_GE(frame.view.volts.hi, 1.0);
  EXPECT_LE(frame.view.volts.hi, 1.25);
  EXPECT_NEAR(scope->VertVoltsDiv, (frame.view.volts.hi - frame.view.volts.lo) / 8, 1e-12);
  EXPECT_FALSE(frame.view.s1.xs.empty());
  EXPECT_EQ(frame.view.pauses, 0);
}

}  // namespace
}  // namespace zxtest
