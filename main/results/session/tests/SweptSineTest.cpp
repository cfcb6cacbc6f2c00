// The swept-sine measurements of a frequency-sweep run: one period of a synthetic response,
// the whole run, the settling loop fed through the engine library's callbacks, and real runs
// of an RC circuit on the engine.
#include <array>
#include <chrono>
#include <cmath>
#include <functional>
#include <map>
#include <sstream>
#include <tuple>

#include "SessionFixture.h"
#include "xspice/Recorder.h"
#include "xspice/xspice.h"
#include "zantrax/results/ResultTypes.h"
#include "zantrax/results/signals.h"

using namespace zantrax;
using namespace zantrax::testing;

namespace {

constexpr double kPi = 3.14159265358979323846;

class SweptSineTest : public SessionTest {
 protected:
  SweptSineTest() {
    project.project.nets = {{"out", "out"}, {"in", "in"}};
    instrument.baseSigTitle = "v(out)";
    instrument.magSigTitle = "mag";
    instrument.phSigTitle = "phase";
    simIF.freqSweep = &instrument;
  }
  ~SweptSineTest() override {
    session.reset();
    if (container) container->Release();
  }
  // A sweep container with a result set of its own.
  CSimResParent* Container() {
    container = new CSimResParent();
    container->Retain();
    container->SetSimResult(
        new CSimulationResult(ResultType::kGeneral, container, 0, 0, nullptr, &simIF.simIF));
    container->m_kind = ResultType::kACLarge;
    return container;
  }
  // A transient run's document below the container, its time and v(out) filled by sample.
  CSimResParent* Run(CSimResParent* parent, double f, int perPeriod, int periods,
                     double (*response)(double t, double f)) {
    auto* doc = new CSimResParent(ResultType::kTransient, 0, 0, nullptr, &simIF.simIF);
    if (parent)
      parent->AddChild(doc);
    else
      own = doc, doc->Retain();
    CSimulationResult* q = doc->GetSimResult();
    TQVSignal* time = q->FindOrCreateSignal("time", "time", 0, true, false, 0);
    time->SetXAxis(true);
    TQVSignal* v = q->FindOrCreateSignal("v(out)", "out", 0, true, false, 0);
    v->SetIndexSignal(time);
    const int n = perPeriod * periods;
    for (int i = 0; i <= n; ++i) {
      const double t = i / (f * perPeriod);
      time->AddReal(t);
      v->AddReal(response(t, f));
    }
    return doc;
  }
  static double Delayed(double t, double f) { return std::sin(2 * kPi * f * (t - 1 / (8 * f))); }
  static double Falling(double t, double) { return -t; }

  FakeFreqSweep instrument;
  CSimResParent* container = nullptr;
  CSimResParent* own = nullptr;
};

TEST_F(SweptSineTest, PeriodOfADelayedSineGivesMagnitudeAndPhaseAndMakesTheSweepSignals) {
  Start();
  CSimResParent* doc = Run(Container(), 1e3, 100, 4, &Delayed);
  const int before = doc->GetSimResult()->GetSignalCount();
  double m = 0, p = 0;
  ASSERT_TRUE(session->MeasureSweptSinePeriod(doc, 1e3, 5.0, 1e-3, m, p));
  EXPECT_NEAR(m, 1.0, 1e-3);
  EXPECT_NEAR(p, -45.0, 0.5);
  EXPECT_EQ(doc->GetSimResult()->GetSignalCount(), before);  // no REF or WIN left behind
  CSimulationResult* s = container->GetSimResult();
  TQVSignal* freq = s->FindSignal("freq");
  ASSERT_NE(freq, nullptr);
  EXPECT_TRUE(freq->IsXAxisSignal());
  EXPECT_EQ(freq->GetIndexSignal(), freq);
  EXPECT_EQ(freq->GetIndexSignalName(), "");
  ASSERT_EQ(freq->GetLength(), 1);
  EXPECT_EQ(freq->GetReal(0), 1e3);
  for (const char* name : {"mag", "phase"}) {
    TQVSignal* sig = s->FindSignal(name);
    ASSERT_NE(sig, nullptr) << name;
    EXPECT_EQ(sig->display, 1) << name;
    EXPECT_EQ(sig->GetIndexSignal(), freq) << name;
    EXPECT_EQ(sig->GetLength(), 0) << name;  // the loop records, not the measurement
  }
  // The same or a lower frequency is not appended again; a higher one is.
  ASSERT_TRUE(session->MeasureSweptSinePeriod(doc, 1e3, 0, 2e-3, m, p));
  session->MeasureSweptSinePeriod(doc, 500, 0, 0, m, p);
  EXPECT_EQ(freq->GetLength(), 1);
  session->MeasureSweptSinePeriod(doc, 2e3, 0, 0, m, p);
  EXPECT_EQ(freq->GetLength(), 2);
  EXPECT_EQ(s->GetSignalCount(), 3);
}

TEST_F(SweptSineTest, PeriodMeasurementFailsForAOneSampleWindowAndAFallingResponse) {
  Start();
  CSimResParent* doc = Run(Container(), 1e3, 100, 2, &Delayed);
  double m = 7, p = 7;
  // Past the last sample the window holds that sample alone.
  EXPECT_FALSE(session->MeasureSweptSinePeriod(doc, 1e3, 0, 3e-3, m, p));
  CSimResParent* falling = Run(container, 1e3, 100, 2, &Falling);
  EXPECT_FALSE(session->MeasureSweptSinePeriod(falling, 1e3, 0, 0, m, p));
  EXPECT_EQ(m, 7);
  EXPECT_EQ(p, 7);
  EXPECT_EQ(falling->GetSimResult()->GetSignalCount(), 2);
  // A response that is no valid expression gives an empty temporary signal: false.
  instrument.baseSigTitle = "v(out";
  EXPECT_FALSE(session->MeasureSweptSinePeriod(doc, 1e3, 0, 0, m, p));
  EXPECT_EQ(doc->GetSimResult()->GetSignalCount(), 2);
}

}  // namespace

namespace {

class SweptSineRunTest : public SweptSineTest {};

TEST_F(SweptSineRunTest, WholeRunRecordsRmsOverAmplitudeAndThePhaseOfTheLastTwoPeriods) {
  Start();
  instrument.sourceAmp = 2.0;
  CSimResParent* doc = Run(Container(), 1e3, 100, 10, &Delayed);
  ASSERT_TRUE(session->MeasureSweptSineRun(doc, 1e3, 0));
  CSimulationResult* s = container->GetSimResult();
  ASSERT_EQ(s->FindSignal("mag")->GetLength(), 1);
  EXPECT_NEAR(s->FindSignal("mag")->GetReal(0), std::sqrt(0.5) / 2.0, 2e-3);
  EXPECT_NEAR(s->FindSignal("phase")->GetReal(0), -45.0, 0.5);
  EXPECT_EQ(instrument.calls, (std::vector<std::string>{"take", "show"}));
  EXPECT_EQ(instrument.taken, s);
}

double Stretched(double t, double f) { return std::sin(2 * kPi * f / 1.02 * t); }

TEST_F(SweptSineRunTest, CrossingsNotOnePeriodApartOrABadResponseNameFailWithoutTheInstrument) {
  Start();
  CSimResParent* doc = Run(Container(), 1e3, 100, 10, &Stretched);
  EXPECT_FALSE(session->MeasureSweptSineRun(doc, 1e3, 0));
  instrument.baseSigTitle = "v(out";
  CSimResParent* good = Run(container, 1e3, 100, 10, &Delayed);
  EXPECT_FALSE(session->MeasureSweptSineRun(good, 1e3, 0));
  instrument.baseSigTitle = "v(out)";
  instrument.sourceAmp = 0.0;
  EXPECT_FALSE(session->MeasureSweptSineRun(good, 1e3, 0));
  EXPECT_TRUE(instrument.calls.empty());
  EXPECT_EQ(container->GetSimResult()->FindSignal("mag")->GetLength(), 0);
  // A run shorter than two periods.
  instrument.sourceAmp = 1.0;
  CSimResParent* shortRun = Run(container, 1e3, 100, 1, &Delayed);
  EXPECT_FALSE(session->MeasureSweptSineRun(shortRun, 1e3, 0));
  EXPECT_TRUE(instrument.calls.empty());
}

TEST_F(SweptSineRunTest, ARunWithoutParentGetsANewSweepDocumentInTheRunSession) {
  Start();
  CSimResParent* doc = Run(nullptr, 1e3, 100, 10, &Delayed);
  CRunSession* runSession = simIF.GetRunSession(0);
  const int docs = runSession->GetDocCount();
  ASSERT_TRUE(session->MeasureSweptSineRun(doc, 1e3, 0));
  ASSERT_EQ(runSession->GetDocCount(), docs + 1);
  CSimResParent* sweep = runSession->GetDoc(docs);
  EXPECT_EQ(sweep->m_kind, ResultType::kACLarge);
  ASSERT_NE(sweep->GetSimResult(), nullptr);
  EXPECT_EQ(doc->m_parent, nullptr);
  EXPECT_EQ(sweep->GetSimResult()->FindSignal("mag")->GetLength(), 1);
  EXPECT_EQ(instrument.taken, sweep->GetSimResult());
  own->Release();
}

// The loop of a frequency-sweep run fed point by point: the driving sine (amplitude 1) starts
// anew at every retune, as the engine's does.
class SweptSineLoopTest : public SweptSineTest {
 protected:
  SweptSineLoopTest() {
    simIF.simIF.sweepRun = true;
    simIF.freqSweepRun = true;
    instrument.fStart = 1e3;
    instrument.stepsPerInterval = 5;
    instrument.resolution = 50;
  }
  // Feeds points until the run stops or maxPoints; answers the points fed.
  int Feed(int maxPoints) {
    session->BeginSim(kind, kind == ResultType::kACLarge ? "LargeAC" : "TRAN");
    session->BeginDict();
    session->SendDict("out", 0);
    session->EndDict();
    double t = 0, td = 0;
    int points = 0;
    for (; points < maxPoints && !Stopped(); ++points) {
      const double f = instrument.frequency > 0 ? instrument.frequency : instrument.fStart;
      session->BeginData(t);
      // Until the first retune, each window (with its lead-in) may have a shape of its own.
      const int window = static_cast<int>(std::floor((t * f + 0.5) / 2));
      const auto [amplitude, degrees] = td == 0 ? shape(window) : std::pair{1.0, 0.0};
      session->SendDouble("out",
                          amplitude * std::sin(2 * kPi * f * (t - td) - degrees * kPi / 180));
      const std::size_t calls = app.engine.calls.size();
      session->EndData();
      for (std::size_t i = calls; i < app.engine.calls.size(); ++i) {
        if (app.engine.calls[i].rfind("alter  td", 0) == 0) td = t;
        if (app.engine.calls[i] == "stop") stoppedAt = t;
      }
      t += 1 / (instrument.frequency * instrument.resolution);
    }
    return points;
  }
  // Amplitude and phase delay (degrees) of the response in a window.
  std::function<std::pair<double, double>(int window)> shape = [](int) {
    return std::pair{1.0, 0.0};
  };
  int kind = ResultType::kACLarge;
  double stoppedAt = -1;
  // The times of the breakpoints asked for, in order.
  std::vector<double> Breakpoints() const {
    std::vector<double> times;
    for (const std::string& c : app.engine.calls)
      if (c.rfind("breakpoint ", 0) == 0) {
        EXPECT_EQ(c.substr(c.size() - 2), " 0") << c;
        times.push_back(std::stod(c.substr(11)));
      }
    return times;
  }
  bool Stopped() const {
    for (const std::string& c : app.engine.calls)
      if (c == "stop") return true;
    return false;
  }
  CSimulationResult* Sweep() { return container->GetSimResult(); }
};

TEST_F(SweptSineLoopTest, EachFrequencySettlesOnItsFourthMeasurementAndTheRunStopsPastFStop) {
  instrument.fStop = 3e3;
  simIF.sweepDoc = Container();
  Start();
  StreamState().magnitude[0] = 5;
  Feed(100000);
  ASSERT_TRUE(Stopped());
  TQVSignal* mag = Sweep()->FindSignal("mag");
  TQVSignal* phase = Sweep()->FindSignal("phase");
  ASSERT_NE(mag, nullptr);
  ASSERT_EQ(mag->GetLength(), 3);  // 1 kHz, 1.585 kHz, 2.512 kHz
  ASSERT_EQ(phase->GetLength(), 3);
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(mag->GetReal(i), 1.0, 2e-3) << i;
    EXPECT_NEAR(phase->GetReal(i), 0.0, 1.0) << i;
  }
  TQVSignal* freq = Sweep()->FindSignal("freq");
  ASSERT_EQ(freq->GetLength(), 3);
  EXPECT_NEAR(freq->GetReal(1), 1e3 * std::pow(10, 0.2), 1e-6);
  // Every retune: largest step, frequency, start time, in that order; two of them.
  std::vector<std::string> retunes;
  for (const std::string& c : app.engine.calls)
    if (c.rfind("maxstep", 0) == 0 || c.rfind("alter", 0) == 0) retunes.push_back(c.substr(0, 9));
  EXPECT_EQ(retunes, (std::vector<std::string>{"maxstep 0", "alter  fr", "alter  td", "maxstep 0",
                                               "alter  fr", "alter  td"}));
  EXPECT_EQ(instrument.calls.size(), 6u);  // take and show for each recorded point
  bool breakpoint = false;
  for (const std::string& c : app.engine.calls)
    if (c.rfind("breakpoint", 0) == 0) breakpoint = c.substr(c.size() - 2) == " 0";
  EXPECT_TRUE(breakpoint);
}

// Past 40 measurements at one frequency the tolerance is 20 % of the largest magnitude and
// 4 degrees of phase: the first 44 windows alternate so that nothing settles, then windows 44
// and 46 hold amplitude 1 and 10 degrees and window 45 the step under test. A settled window 46
// stops the run at its end (fStop below fStart), else window 48 does.
class SweptSineToleranceTest : public SweptSineLoopTest,
                               public ::testing::WithParamInterface<std::array<double, 3>> {};

TEST_P(SweptSineToleranceTest, PastFortyMeasurementsStepsUpToTwentyPercentAndFourDegreesSettle) {
  const auto [amplitude, degrees, settlesAt46] = GetParam();
  instrument.fStop = 500;
  simIF.sweepDoc = Container();
  StreamState().sweptSineCount = 0;
  Start();
  shape = [&](int w) {
    if (w < 44) return w % 2 ? std::pair{0.5, 40.0} : std::pair{1.0, 10.0};
    if (w == 45) return std::pair{amplitude, degrees};
    return std::pair{1.0, 10.0};
  };
  Feed(100000);
  ASSERT_TRUE(Stopped());
  // Window 46 ends at 93 ms, window 48 at 97 ms.
  EXPECT_NEAR(stoppedAt, settlesAt46 != 0 ? 93e-3 : 97e-3, 0.5e-3);
  ASSERT_EQ(Sweep()->FindSignal("mag")->GetLength(), 1);
  EXPECT_NEAR(Sweep()->FindSignal("phase")->GetReal(0), -10.0, 0.5);
}

INSTANTIATE_TEST_SUITE_P(Steps, SweptSineToleranceTest,
                         ::testing::Values(std::array<double, 3>{0.805, 10, 1},
                                           std::array<double, 3>{0.79, 10, 0},
                                           std::array<double, 3>{1.0, 13.9, 1},
                                           std::array<double, 3>{1.0, 14.1, 0}));

TEST_F(SweptSineLoopTest, AStopFrequencyBelowTheStartStopsAfterTheFirstRecordedPoint) {
  instrument.fStop = 500;
  simIF.sweepDoc = Container();
  Start();
  Feed(100000);
  ASSERT_TRUE(Stopped());
  EXPECT_EQ(Sweep()->FindSignal("mag")->GetLength(), 1);
  for (const std::string& c : app.engine.calls) EXPECT_NE(c.rfind("alter", 0), 0u) << c;
}

// The engine is asked to hold at every window's end, where measurements and retunes are made:
// the first at BeginSim, each next one when a window completes. A large-signal AC run also gets
// the next window's start (its windows are two periods apart, one more after a retune); an
// instrument run's windows follow each other, so each end is asked once.
struct BreakpointCase {
  int kind;
  std::vector<double> ms;  // the first breakpoints asked, in milliseconds
};
void PrintTo(const BreakpointCase& c, std::ostream* os) { *os << "kind " << c.kind; }

class SweptSineBreakpointTest : public SweptSineLoopTest,
                                public ::testing::WithParamInterface<BreakpointCase> {};

TEST_P(SweptSineBreakpointTest, EveryWindowEndIsAskedBeforeTheWindowCompletes) {
  kind = GetParam().kind;
  Analysis(kind);
  instrument.fStop = 3e3;
  instrument.frequency = 1e3;
  simIF.sweepDoc = Container();
  Start();
  Feed(100000);
  ASSERT_TRUE(Stopped());
  const std::vector<double> times = Breakpoints();
  const std::vector<double>& want = GetParam().ms;
  ASSERT_GE(times.size(), want.size());
  // The recording engine writes times to the microsecond.
  for (std::size_t i = 0; i < want.size(); ++i) EXPECT_NEAR(times[i], want[i] * 1e-3, 1e-6) << i;
  // Nothing is asked past the stop.
  EXPECT_LT(times.back(), stoppedAt + 2 / instrument.fStop);
}

// 1 kHz settles on the window ending at 7 ms (large-signal AC) or 4 ms (instrument run); the
// next frequency's period is 0.631 ms.
INSTANTIATE_TEST_SUITE_P(
    Kinds, SweptSineBreakpointTest,
    ::testing::Values(
        BreakpointCase{ResultType::kACLarge, {1, 2, 3, 4, 5, 6, 7, 8, 7 + 2 * 0.630957}},
        BreakpointCase{ResultType::kTransient, {1, 2, 3, 4, 5, 4 + 0.630957, 4 + 2 * 0.630957}}));

// BeginSim resets the histories. The count goes with them where the sweep starts at its first
// frequency (a count left by a sweep reset before its point settled would make the reset
// histories' latest phase the first measurement's reference); a run that starts at a later
// frequency keeps it, as only a settled frequency resets it.
TEST_F(SweptSineLoopTest, BeginSimResetsTheHistoriesAndTheCountOfASweepStartingAfresh) {
  simIF.sweepDoc = Container();
  Start();
  SessionStreamState& st = StreamState();
  const std::vector<double> fresh{0, -99999, 99999};
  for (const auto& [kind, frequency, kept] :
       {std::tuple{ResultType::kACLarge, 0.0, false}, std::tuple{ResultType::kTransient, 1e3, false},
        std::tuple{ResultType::kTransient, 2e3, true}}) {
    SCOPED_TRACE(std::to_string(kind) + " at " + std::to_string(frequency));
    instrument.frequency = frequency;
    st.magnitude[0] = st.phase[2] = 3;
    st.sweptSineCount = 2;
    session->BeginSim(kind, kind == ResultType::kACLarge ? "LargeAC" : "TRAN");
    EXPECT_EQ(std::vector<double>(st.magnitude, st.magnitude + 3), fresh);
    EXPECT_EQ(std::vector<double>(st.phase, st.phase + 3), fresh);
    EXPECT_EQ(st.sweptSineCount, kept ? 2 : 0);
  }
  st.sweptSineCount = 0;
}

}  // namespace

namespace {

// The session's run controls on the engine library, each call also recorded.
class LibraryEngine final : public CSessionEngine {
 public:
  void Pause() override { ipc_pause(); }
  void Stop() override {
    calls.push_back("stop");
    ipc_stop();
  }
  void SetBreakpoint(double time, int flag) override { ipc_set_breakpoint(time, flag); }
  void AlterMaxStep(double maxStep) override {
    calls.push_back("maxstep");
    ipc_alter_maxstep(maxStep);
  }
  void AlterSource(std::string_view source, std::int64_t value, std::string_view mode,
                   int bits) override {
    ipc_alter_source(std::string(source).c_str(), value, std::string(mode).c_str(), bits);
  }
  void Alter(std::string_view device, std::string_view parameter, double value) override {
    calls.push_back(std::string(parameter));
    ipc_alter(std::string(device).c_str(), std::string(parameter).c_str(), value);
  }
  std::vector<std::string> calls;
};

class SweptSineEngineTest : public SweptSineTest {
 protected:
  SweptSineEngineTest() {
    app.realEngine = &engine;
    simIF.simIF.sweepRun = true;
    simIF.freqSweepRun = true;
  }
  LibraryEngine engine;
};

TEST_F(SweptSineEngineTest, RunMeasurementOfAnRCTransientGivesItsRmsAndPhase) {
  const std::string deck =
      "rc\nV1 in 0 sin(0 1 1k)\nR1 in out 1k\nC1 out 0 100n\n.tran 1u 10m 0 1u\n.end\n";
  Analysis(ResultType::kTransient);
  simIF.sweepDoc = Container();
  simIF.freqSweep = nullptr;  // the instrument measures once the run is in
  Start();
  {
    SessionHandlers handlers(&app.live);
    ASSERT_EQ(ipc_run_simulation(0, 0, 0, deck.c_str()), 0);
  }
  ASSERT_EQ(container->GetChildCount(), 1);
  CSimResParent* run = container->GetChild(0);
  simIF.freqSweep = &instrument;
  instrument.sourceAmp = 1.0;
  ASSERT_TRUE(session->MeasureSweptSineRun(run, 1e3, 1e-3));
  CSimulationResult* s = container->GetSimResult();
  ASSERT_EQ(s->FindSignal("mag")->GetLength(), 1);
  EXPECT_NEAR(s->FindSignal("mag")->GetReal(0), 0.599, 0.02 * 0.599);
  EXPECT_NEAR(s->FindSignal("phase")->GetReal(0), -32.1, 1.0);
}

}  // namespace

namespace {

// A large-signal AC sweep of an RC low-pass on the engine, run as the frequency-sweep
// instrument runs it: each settled frequency recorded and the sine retuned while the run goes on,
// the run stopped past the stop frequency. The engine holds at each window's end, so every retune
// starts the new sine at the time the loop gives it.
TEST_F(SweptSineEngineTest, LargeSignalSweepOfAnRCLowPassFollowsItsResponse) {
  const std::string deck =
      "rc\nV1 in 0 dc 0 ac 1\nR1 in out 1k\nC1 out 0 1n\n.LargeAC dec 5 1k 100k V1 1\n.end\n";
  Analysis(ResultType::kACLarge);
  simIF.sweepDoc = Container();
  instrument.fStart = 1e3;
  instrument.fStop = 120e3;
  instrument.stepBy = "Decade";
  instrument.stepsPerInterval = 5;
  instrument.resolution = 50;
  instrument.sourceName = "V1";
  instrument.sourceAmp = 1.0;
  Start();
  // The run is open-ended: a sweep that never stops is ended after a minute and fails.
  struct Watchdog {
    std::chrono::steady_clock::time_point until =
        std::chrono::steady_clock::now() + std::chrono::minutes(1);
    bool fired = false;
  } watchdog;
  ipc_set_idle_pump(
      [](void* user) {
        auto* w = static_cast<Watchdog*>(user);
        if (std::chrono::steady_clock::now() > w->until && !w->fired) {
          w->fired = true;
          ipc_stop();
        }
      },
      &watchdog);
  {
    SessionHandlers handlers(&app.live);
    EXPECT_EQ(ipc_run_simulation(0, 0, 0, deck.c_str()), 0);
  }
  ipc_set_idle_pump(nullptr, nullptr);
  ASSERT_FALSE(watchdog.fired) << "the sweep did not stop by itself";
  ASSERT_FALSE(engine.calls.empty());
  EXPECT_EQ(engine.calls.back(), "stop");
  ASSERT_EQ(container->GetChildCount(), 1);
  CSimulationResult* s = container->GetSimResult();
  TQVSignal* freq = s->FindSignal("freq");
  TQVSignal* mag = s->FindSignal("mag");
  TQVSignal* phase = s->FindSignal("phase");
  ASSERT_TRUE(freq && mag && phase);
  ASSERT_EQ(freq->GetLength(), 11);
  ASSERT_EQ(mag->GetLength(), 11);
  ASSERT_EQ(phase->GetLength(), 11);
  const double fc = 1 / (2 * kPi * 1e3 * 1e-9);  // 159.2 kHz
  for (int k = 0; k <= 10; ++k) {
    const double f = 1e3 * std::pow(10.0, k / 5.0);
    EXPECT_NEAR(freq->GetReal(k), f, 1e-6 * f) << k;
    const double m = 1 / std::sqrt(1 + (f / fc) * (f / fc));
    const double p = -std::atan(f / fc) * 180 / kPi;
    EXPECT_NEAR(mag->GetReal(k), m, 0.01 * m) << "at " << f << " Hz";
    EXPECT_NEAR(phase->GetReal(k), p, 1.0) << "at " << f << " Hz";
  }
  EXPECT_NEAR(mag->GetReal(10), 0.847, 0.01 * 0.847);
  EXPECT_NEAR(phase->GetReal(10), -32.1, 1.0);
  std::map<std::string, int> retunes;
  for (const std::string& c : engine.calls) ++retunes[c];
  EXPECT_EQ(retunes["maxstep"], 10);
  EXPECT_EQ(retunes["freq"], 10);
  EXPECT_EQ(retunes["td"], 10);
}

}  // namespace
