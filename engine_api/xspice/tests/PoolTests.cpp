// Monte Carlo, stepped and swept runs shared between engine processes, against the same runs in
// one process (real ngspice).
#include "Callbacks.h"
#include "EngineTestSupport.h"
#include "xspice/Recorder.h"
#include "xspice/xspice.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <thread>
#include <vector>

using namespace xspice;
using namespace xspice::testing;

namespace {

// A transistor stage whose resistors and transistor vary from run to run.
const char* const kMonteCarlo =
    "amplifier\nVCC vcc 0 12\nVIN in 0 sin(0 10m 1k)\nC1 in b 10u\nR1 vcc b Rmod 47k\nR2 b 0 Rmod "
    "10k\n"
    "RC vcc c Rmod 4.7k\nRE e 0 Rmod 1k\nQ1 c b e qnpn\n.model Rmod r res = 1 DEV 5%\n"
    ".model qnpn npn(bf=100 DEV 20% is=1e-14)\n.MC 50 tran 10u 2m\n.end\n";
const char* const kStepAc =
    "t\nV1 in 0 DC 0 AC 1\nR1 in out 1k\nC1 out 0 1u\n.stepAC R1 1k 20k 1k dec 10 10 10k\n.end\n";
const char* const kSweep =
    "t\nV1 1 0 1\nR1 1 2 1k\nD1 2 0 dmod\n.model dmod d is=1e-14\n.dc D1.is 1e-14 1e-12 "
    "4.95e-14\n.end\n";

// Process ids of the engine processes this test program has started.
std::vector<int> EngineProcesses() {
  std::vector<int> out;
  DIR* d = ::opendir("/proc");
  if (!d) return out;
  while (dirent* e = ::readdir(d)) {
    const int pid = std::atoi(e->d_name);
    if (pid <= 0) continue;
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string p, comm, state;
    int ppid = 0;
    if (stat >> p >> comm >> state >> ppid && ppid == ::getpid() && comm == "(zxengine)" &&
        state != "Z")
      out.push_back(pid);
  }
  ::closedir(d);
  return out;
}

struct RunResult {
  int rc = 0;
  std::string text;
  size_t mostProcesses = 0;  // engine processes seen at once during the run
};

// Runs deck in processes engine processes; after(cb, recording) is called after each callback.
RunResult RunIn(int processes, const std::string& deck,
                std::function<void(std::string_view, const Recorder&)> after = {}) {
  ipc_set_engine_processes(processes);
  Recorder rec;
  RunResult r;
  int calls = 0;
  rec.after = [&](std::string_view cb) {
    if (++calls % 500 == 1) r.mostProcesses = std::max(r.mostProcesses, EngineProcesses().size());
    if (after) after(cb, rec);
  };
  r.rc = ipc_run_simulation(0, 0, 0, deck.c_str());
  r.text = rec.Text();
  return r;
}

// Number of BeginData callbacks whose reference is 0 so far: the transient runs begun.
int RunsBegun(const std::string& recording) {
  int n = 0;
  for (size_t at = recording.find("BeginData 0 "); at != std::string::npos;
       at = recording.find("BeginData 0 ", at + 1))
    if (at == 0 || recording[at - 1] == '\n') ++n;
  return n;
}

// The recording cut where each transient run begins (the text before the first run first).
std::vector<std::string> RunsOf(const std::string& recording) {
  std::vector<std::string> runs(1);
  size_t start = 0;
  for (;;) {
    const size_t end = recording.find('\n', start);
    const std::string line =
        recording.substr(start, end == std::string::npos ? std::string::npos : end - start + 1);
    if (line.starts_with("BeginData 0 ")) runs.emplace_back();
    runs.back() += line;
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return runs;
}

class PoolTest : public ::testing::Test {
 protected:
  void SetUp() override { ipc_set_random_seed(7); }
  void TearDown() override {
    ipc_stop();
    ipc_set_engine_processes(0);
    ipc_set_engine_waits(0, 0);
  }
};

TEST_F(PoolTest, SharedRunsGiveTheStreamOfOneProcessByteForByte) {
  for (const char* deck : {kMonteCarlo, kStepAc, kSweep}) {
    const RunResult one = RunIn(1, deck);
    const RunResult shared = RunIn(3, deck);
    EXPECT_EQ(one.rc, 0);
    EXPECT_EQ(shared.rc, 0);
    EXPECT_EQ(one.mostProcesses, 1u) << deck;
    EXPECT_EQ(shared.mostProcesses, 3u) << deck;
    ASSERT_EQ(ParseRecording(one.text).analyses.size(), 1u) << deck;
    EXPECT_TRUE(shared.text == one.text) << deck;  // byte for byte
    EXPECT_EQ(EngineProcesses().size(), 1u);       // the idle one for the next run
  }
  // A circuit with event-driven nodes stays in one process (its events would differ).
  const char* mixed =
      "mixed\nV1 in 0 pulse(0 1 1m 1n 1n 10m 20m)\nA1 [in] [d] adc1\n"
      ".model adc1 adc_bridge in_low=0.3 in_high=0.7\nA2 [d] [out] dac1\n"
      ".model dac1 dac_bridge out_low=0 out_high=5\nR1 out 0 Rmod 1k\n.model Rmod r res = 1 DEV "
      "5%\n"
      ".MC 30 tran 10u 2m\n.end\n";
  const RunResult digital = RunIn(3, mixed);
  EXPECT_EQ(digital.mostProcesses, 1u);
  EXPECT_TRUE(digital.text == RunIn(1, mixed).text);
  // Fifty transient runs of the amplifier, one result.
  const Stream s = ParseRecording(RunIn(3, kMonteCarlo).text);
  ASSERT_EQ(s.analyses.size(), 1u);
  EXPECT_EQ(s.analyses[0].kind, XS_KIND_MONTE_CARLO_TRANSIENT);
  EXPECT_EQ(RunsBegun(RunIn(3, kMonteCarlo).text), 50);
}

TEST_F(PoolTest, PauseAtTheSeventeenthRunAndResumeGiveTheSameStream) {
  const RunResult one = RunIn(1, kMonteCarlo);
  bool paused = false;
  const RunResult first = RunIn(3, kMonteCarlo, [&](std::string_view cb, const Recorder& rec) {
    if (!paused && cb == "EndData" && RunsBegun(rec.Text()) == 17) {
      paused = true;
      ipc_pause();
    }
  });
  ASSERT_TRUE(paused);
  EXPECT_EQ(first.rc, 0);
  EXPECT_EQ(ParseRecording(first.text).sendEnds, 0);
  EXPECT_EQ(RunsBegun(first.text), 17);
  Recorder rec;
  EXPECT_EQ(ipc_run_simulation(1, 0, 0, nullptr), 0);
  EXPECT_TRUE(first.text + rec.Text() == one.text);
}

// A stop ends the workers and the run's own process at once: none of them is waited out. The
// engine waits are made a minute, so that one sat out would take far longer than the bound,
// which no busy machine comes near either.
TEST_F(PoolTest, StopEndsEveryProcessWithoutSittingOutAnEngineWait) {
  ipc_set_engine_waits(60000, 60000);
  std::chrono::steady_clock::time_point asked, ended;
  const RunResult r = RunIn(3, kMonteCarlo, [&](std::string_view cb, const Recorder& rec) {
    if (cb == "EndData" && asked == std::chrono::steady_clock::time_point{} &&
        RunsBegun(rec.Text()) == 5) {
      asked = std::chrono::steady_clock::now();
      ipc_stop();
    }
    if (cb == "SendEnd") ended = std::chrono::steady_clock::now();
  });
  EXPECT_EQ(r.rc, 0);
  EXPECT_EQ(ParseRecording(r.text).sendEnds, 1);
  EXPECT_LT(std::chrono::duration<double>(ended - asked).count(), 30.0);
  EXPECT_EQ(EngineProcesses().size(), 1u);
  EXPECT_EQ(RunsBegun(r.text), 5);
}

TEST_F(PoolTest, ParameterReadMovesTheRunToOneProcessAndLeavesTheOtherRunsAsTheyWere) {
  const RunResult one = RunIn(1, kMonteCarlo);
  double read = 0;
  const RunResult shared = RunIn(3, kMonteCarlo, [&](std::string_view cb, const Recorder& rec) {
    if (read == 0 && cb == "EndData" && RunsBegun(rec.Text()) == 5)
      read = ipc_get_param_float("RC", "resistance");
  });
  EXPECT_EQ(shared.rc, 0);
  EXPECT_GT(read, 4.7e3 * 0.94);
  EXPECT_LT(read, 4.7e3 * 1.06);
  const Stream s = ParseRecording(shared.text);
  size_t notes = 0;
  for (const std::string& l : s.lines)
    notes += l.find("goes on in one engine process") != std::string::npos;
  EXPECT_EQ(notes, 1u);
  // The read halts ngspice where it has got to, in the fifth run or a few later (the engine runs
  // up to its flow-control window ahead); the rest of that run may take other time points
  // (halted before its first step, ngspice starts it again). Every run before the fifth and
  // every run beyond the window is the one process's.
  const std::vector<std::string> a = RunsOf(DataOnly(shared.text)), b = RunsOf(DataOnly(one.text));
  ASSERT_EQ(b.size(), 51u);
  ASSERT_GE(a.size(), 51u);
  for (size_t k = 0; k < 5; ++k) EXPECT_TRUE(a[k] == b[k]) << "run " << k;
  for (size_t k = 1; k <= 30; ++k)
    EXPECT_TRUE(a[a.size() - k] == b[b.size() - k]) << "run " << 51 - k;
}

// Every step frees what ngspice kept of the step before (its plot, the commands run for it): a
// long run in one process still answers parameter reads during its steps and after the last.
TEST_F(PoolTest, FiveHundredStepsInOneProcessStillAnswerParameterReads) {
  const std::string deck =
      "rc\nV1 in 0 sin(0 1 10k)\nR1 in out Rmod 1k\nC1 out 0 10n\n.model Rmod r res = 1 DEV 5%\n"
      ".MC 500 tran 1u 20u\n.end\n";
  int runs = 0;
  double during = 0, after = 0;
  const RunResult r = RunIn(1, deck, [&](std::string_view cb, const Recorder& rec) {
    if (cb == "BeginData" && LastBeginData(rec.Text()) == 0 && ++runs == 250)
      during = ipc_get_param_float("R1", "resistance");
    if (cb == "EndSim") after = ipc_get_param_float("R1", "resistance");
  });
  EXPECT_EQ(r.rc, 0);
  const Stream s = ParseRecording(r.text);
  EXPECT_TRUE(s.errors.empty()) << s.errors.front();
  ASSERT_EQ(s.analyses.size(), 1u);
  EXPECT_EQ(runs, 500);
  EXPECT_EQ(r.mostProcesses, 1u);
  // A step's own value (the engine may be some steps ahead of delivery), then the deck's: the
  // run ends with the circuit reset.
  EXPECT_GT(during, 800.0);
  EXPECT_LT(during, 1200.0);
  EXPECT_NE(during, 1000.0);
  EXPECT_EQ(after, 1000.0);
}

// The engine processes of this test program once `count` of them have started (processes ahead
// start on a thread of the library's own); what there is when Eventually gives up.
std::vector<int> EngineProcessesOnceStarted(size_t count) {
  std::vector<int> pids;
  Eventually([&] {
    pids = EngineProcesses();
    return pids.size() >= count;
  });
  return pids;
}

// Processes started ahead of a shared run become its workers; one that died meanwhile is
// replaced, and a pool set smaller ends those it no longer needs.
TEST_F(PoolTest, ProcessesStartedAheadBecomeTheWorkersOfTheNextSharedRun) {
  const std::string one = RunIn(1, kMonteCarlo).text;
  // A run straight after the call takes the processes while they may still be starting.
  ipc_set_engine_processes(3);
  ipc_prepare_engine();
  const RunResult soon = RunIn(3, kMonteCarlo);
  EXPECT_EQ(soon.rc, 0);
  EXPECT_EQ(soon.mostProcesses, 3u);
  EXPECT_TRUE(soon.text == one);
  EXPECT_EQ(EngineProcesses().size(), 1u);
  auto alive = [](const std::vector<int>& pids) {
    int n = 0;
    for (int pid : EngineProcesses())
      for (int p : pids) n += pid == p;
    return n;
  };
  for (const bool killOne : {false, true}) {
    ipc_set_engine_processes(3);
    ipc_prepare_engine();
    std::vector<int> ahead;
    for (int pid : EngineProcessesOnceStarted(3))
      if (pid != ipc_engine_pid()) ahead.push_back(pid);
    ASSERT_EQ(ahead.size(), 2u);
    if (killOne) {
      ::kill(ahead[0], SIGKILL);
      ASSERT_TRUE(Eventually([&] { return alive({ahead[0]}) == 0; }));
    }
    const RunResult shared = RunIn(3, kMonteCarlo);
    EXPECT_EQ(shared.rc, 0);
    EXPECT_EQ(shared.mostProcesses, 3u);
    EXPECT_TRUE(shared.text == one) << "killed one ahead: " << killOne;
    EXPECT_EQ(alive(ahead), 0);                // taken as workers and ended with the run
    EXPECT_EQ(EngineProcesses().size(), 1u);  // the idle one for the next run
  }
  ipc_set_engine_processes(4);
  ipc_prepare_engine();
  EXPECT_EQ(EngineProcessesOnceStarted(4).size(), 4u);
  ipc_set_engine_processes(2);
  EXPECT_EQ(EngineProcesses().size(), 2u);
  ipc_set_engine_processes(1);
  EXPECT_EQ(EngineProcesses().size(), 1u);
}

TEST_F(PoolTest, AWorkerThatDiesFailsTheRunAndTheNextRunWorks) {
  // Long runs, so that the workers are still at their first ones when the first point arrives.
  const std::string deck =
      "rc\nV1 in 0 sin(0 1 1k)\nR1 in out Rmod 1k\nC1 out 0 1u\n.model Rmod r res = 1 DEV 5%\n"
      ".MC 6 tran 1u 50m 0 1u\n.end\n";
  int killed = 0;
  const RunResult r = RunIn(3, deck, [&](std::string_view cb, const Recorder&) {
    if (killed || cb != "EndData") return;
    for (int pid : EngineProcesses())
      if (pid != ipc_engine_pid() && !killed) {
        killed = pid;
        ::kill(pid, SIGKILL);
      }
  });
  ASSERT_GT(killed, 0);
  EXPECT_EQ(r.rc, -1);
  const Stream s = ParseRecording(r.text);
  EXPECT_EQ(s.sendEnds, 1);
  ASSERT_FALSE(s.errors.empty());
  EXPECT_NE(s.errors.back().find("ended unexpectedly"), std::string::npos);
  EXPECT_EQ(EngineProcesses().size(), 1u);
  const RunResult next = RunIn(3, kStepAc);
  EXPECT_EQ(next.rc, 0);
  EXPECT_EQ(next.text, RunIn(1, kStepAc).text);
}

}  // namespace

// The scenario form: the stage's transient once per scenario, each an analysis of its own with
// the scenario's resistance, transistor gain and temperature.
const char* const kScenarios =
    "stage\nVCC vcc 0 12\nVIN in 0 sin(0 10m 1k)\nC1 in b 10u\nR1 vcc b 47k\nR2 b 0 10k\n"
    "RC vcc c 4.7k\nRE e 0 1k\nQ1 c b e QN\n.model QN npn(bf=100 is=1e-14)\n.tran 10u 2m\n"
    ".SCENARIOS 3\n.SCENARIO 0 R1.resistance=47000 QN.bf=80 temperature=27\n"
    ".SCENARIO 1 R1.resistance=39000 QN.bf=120 temperature=85\n"
    ".SCENARIO 2 R1.resistance=56000 QN.bf=100 temperature=-20\n.end\n";

namespace {

// The recorder's callbacks, which a point delivered in one call is handed to value by value.
CallbackTable g_perValue;
int g_wholePoints = 0;
std::function<void()> g_afterPoint;
void WholePoint(double reference, int count, const char* const* names, const double* values) {
  ++g_wholePoints;
  g_perValue.beginData(reference, 0, 0, 0, 0, 0);
  for (int i = 0; i < count; ++i) g_perValue.sendDouble(names[i], values[i]);
  g_perValue.endData();
  if (g_afterPoint) g_afterPoint();
}

}  // namespace

// Points delivered in one call carry what BeginData, each vector's SendDouble and EndData
// carry, in the same order, in one process and shared; an AC sweep's complex points come value
// by value.
TEST_F(PoolTest, PointsInOneCallCarryTheStreamOfTheirValues) {
  const struct {
    const char* deck;
    int processes;
    bool whole;  // its points come in one call
  } cases[] = {{kScenarios, 1, true}, {kScenarios, 3, true}, {kMonteCarlo, 4, true},
               {kStepAc, 3, false}};
  for (const auto& c : cases) {
    const RunResult byValue = RunIn(c.processes, c.deck);
    ipc_set_engine_processes(c.processes);
    g_wholePoints = 0;
    std::string whole;
    {
      Recorder rec;
      g_perValue = RegisteredCallbacks();
      DefineSendPoint(&WholePoint);
      EXPECT_EQ(ipc_run_simulation(0, 0, 0, c.deck), 0);
      whole = rec.Text();
    }
    EXPECT_EQ(RegisteredCallbacks().sendPoint, nullptr) << "the recorder's end restores its table";
    EXPECT_EQ(g_wholePoints > 0, c.whole) << c.deck;
    EXPECT_TRUE(whole == byValue.text) << c.deck << " in " << c.processes;  // byte for byte
  }
}

namespace {

// Each dictionary's vectors by the index SendDict gave them; at its end the kept set, when
// keeping, is its first and third vector.
std::vector<int> g_dictIndices;
bool g_keeping = false;
void KeptDictEntry(const char* vector, int index, int reserved) {
  g_dictIndices.push_back(index);
  g_perValue.sendDict(vector, index, reserved);
}
void KeptDictBegin() {
  g_dictIndices.clear();
  g_perValue.beginDict();
}
void KeptDictEnd() {
  g_perValue.endDict();
  if (!g_keeping || g_dictIndices.size() < 3) return;
  const int kept[] = {g_dictIndices[0], g_dictIndices[2]};
  ipc_keep_vectors(2, kept);
}

// The stream of a run whose points come in one call, the kept set handed over at each
// dictionary's end when keeping.
Stream RunKeeping(const char* deck, int processes, bool keeping) {
  ipc_set_engine_processes(processes);
  g_keeping = keeping;
  Recorder rec;
  g_perValue = RegisteredCallbacks();
  DefineSendPoint(&WholePoint);
  DefineBeginDict(&KeptDictBegin);
  DefineSendDict(&KeptDictEntry);
  DefineEndDict(&KeptDictEnd);
  EXPECT_EQ(ipc_run_simulation(0, 0, 0, deck), 0);
  return ParseRecording(rec.Text());
}

}  // namespace

// A kept set leaves every other vector out of the points of each analysis but its first and
// last, which stay whole, as does a point followed by anything but a point (the last of each
// run of a .MC analysis); the kept vectors' values and every point's reference are those of the
// whole stream, in one process and shared.
TEST_F(PoolTest, KeptVectorsAloneReachThePointsButTheFirstAndLastOfEachAnalysis) {
  const struct {
    const char* deck;
    int processes;
    bool runsInOneAnalysis;  // whole points inside: the last of each run
  } cases[] = {{kScenarios, 1, false}, {kScenarios, 4, false}, {kMonteCarlo, 1, true},
               {kMonteCarlo, 4, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.deck).substr(0, 10) + " in " + std::to_string(c.processes));
    const Stream whole = RunKeeping(c.deck, c.processes, false);
    const Stream kept = RunKeeping(c.deck, c.processes, true);
    ASSERT_EQ(kept.analyses.size(), whole.analyses.size());
    EXPECT_EQ(kept.sendEnds, 1);
    for (size_t a = 0; a < whole.analyses.size(); ++a) {
      const AnalysisStream& w = whole.analyses[a];
      const AnalysisStream& k = kept.analyses[a];
      EXPECT_EQ(k.dict, w.dict);
      ASSERT_EQ(k.points.size(), w.points.size()) << "analysis " << a;
      ASSERT_GT(w.points.size(), 2u);
      ASSERT_GE(w.dict.size(), 3u);
      const std::set<std::string> keptNames = {w.dict[0], w.dict[2]};
      size_t wholeInside = 0;
      for (size_t i = 0; i < w.points.size(); ++i) {
        const DataPoint& wp = w.points[i];
        const DataPoint& kp = k.points[i];
        EXPECT_EQ(kp.ref, wp.ref);
        std::map<std::string, double> thinned = wp.real;
        std::erase_if(thinned, [&](const auto& v) { return !keptNames.count(v.first); });
        const bool end = i == 0 || i + 1 == w.points.size();
        if (!end && c.runsInOneAnalysis && kp.real == wp.real) {
          ++wholeInside;
          continue;
        }
        EXPECT_TRUE(kp.real == (end ? wp.real : thinned))
            << "analysis " << a << " point " << i << " of " << w.points.size() << " holds "
            << kp.real.size() << " values";
      }
      // .MC 50: each run's last point comes whole, no other.
      EXPECT_EQ(wholeInside, c.runsInOneAnalysis ? 49u : 0u);
    }
  }
  g_keeping = false;
}

// Paused and resumed while keeping, the stream is the one run straight through.
TEST_F(PoolTest, PauseWhileKeepingGivesTheStreamOfTheRunStraightThrough) {
  const Stream straight = RunKeeping(kMonteCarlo, 4, true);
  ipc_set_engine_processes(4);
  g_keeping = true;
  std::string text;
  {
    Recorder rec;
    g_perValue = RegisteredCallbacks();
    int points = 0;
    g_afterPoint = [&] {
      if (++points == 1000) ipc_pause();
    };
    DefineSendPoint(&WholePoint);
    DefineBeginDict(&KeptDictBegin);
    DefineSendDict(&KeptDictEntry);
    DefineEndDict(&KeptDictEnd);
    EXPECT_EQ(ipc_run_simulation(0, 0, 0, kMonteCarlo), 0);
    EXPECT_GE(points, 1000);
    EXPECT_LT(points, 2000) << "the run paused";
    EXPECT_EQ(ipc_run_simulation(1, 0, 0, nullptr), 0);
    EXPECT_GT(points, 10000) << "and went on to its end";
    g_afterPoint = nullptr;
    text = rec.Text();
  }
  g_keeping = false;
  const Stream resumed = ParseRecording(text);
  ASSERT_EQ(resumed.analyses.size(), straight.analyses.size());
  size_t wholeInside = 0;
  for (size_t a = 0; a < straight.analyses.size(); ++a) {
    const auto& s = straight.analyses[a].points;
    const auto& r = resumed.analyses[a].points;
    ASSERT_EQ(r.size(), s.size()) << "analysis " << a;
    for (size_t i = 0; i < s.size(); ++i) {
      EXPECT_EQ(r[i].ref, s[i].ref);
      // The point held at the pause comes whole; every other is as straight through.
      for (const auto& [name, value] : s[i].real) EXPECT_EQ(r[i].real.at(name), value);
      if (r[i].real.size() != s[i].real.size()) ++wholeInside;
    }
  }
  EXPECT_LE(wholeInside, 1u);
}

namespace {

// The dictionary index of the vector "in", kept alone at the dictionary's end.
int g_inIndex = -1;
void InDictBegin() {
  g_inIndex = -1;
  g_perValue.beginDict();
}
void InDictEntry(const char* vector, int index, int reserved) {
  if (std::string(vector) == "in") g_inIndex = index;
  g_perValue.sendDict(vector, index, reserved);
}
void InDictEnd() {
  g_perValue.endDict();
  if (g_inIndex >= 0) ipc_keep_vectors(1, &g_inIndex);
}

}  // namespace

// While keeping, the point the engine holds at (a breakpoint's) reaches the callbacks before the
// engine is let go on, as without: a retune made from them acts exactly there, where the held
// point would otherwise wait for the next one and the engine run past the breakpoint first.
TEST_F(PoolTest, ABreakpointsPointReachesTheCallbacksBeforeTheEngineGoesOnWhileKeeping) {
  const std::string deck =
      "large ac\nV1 in 0 dc 0 ac 1\nR1 in out 1k\nC1 out 0 10n\n.LargeAC dec 20 1k 1meg V1 "
      "2\n.end\n";
  constexpr double kAt = 2.1e-3;  // not a whole number of periods of the new sine
  ipc_set_engine_processes(1);
  std::string text;
  {
    Recorder rec;
    g_perValue = RegisteredCallbacks();
    DefineSendPoint(&WholePoint);
    DefineBeginDict(&InDictBegin);
    DefineSendDict(&InDictEntry);
    DefineEndDict(&InDictEnd);
    rec.after = [&](std::string_view cb) {
      if (cb == "BeginSim") ipc_set_breakpoint(kAt, 0);
      if (cb == "EndData" && LastBeginData(rec.Text()) == kAt) {
        ipc_alter_maxstep(1 / (5e3 * 50));
        ipc_alter("V1", "freq", 5e3);
        ipc_alter("V1", "td", kAt);
      }
      if (cb == "EndData" && LastBeginData(rec.Text()) >= 2.6e-3) ipc_stop();
    };
    ASSERT_EQ(ipc_run_simulation(0, 0, 0, deck.c_str()), 0);
    text = rec.Text();
  }
  ASSERT_GE(g_inIndex, 0);
  const Stream s = ParseRecording(text);
  EXPECT_TRUE(s.errors.empty()) << text;
  ASSERT_EQ(s.analyses.size(), 1u);
  const double pi = std::acos(-1.0);
  int after = 0;
  bool sawAt = false;
  for (const DataPoint& p : s.analyses[0].points) {
    ASSERT_EQ(p.real.count("in"), 1u) << "t = " << p.ref;
    sawAt = sawAt || p.ref == kAt;
    const double want = p.ref <= kAt ? 2 * std::sin(2 * pi * 1e3 * p.ref)
                                     : 2 * std::sin(2 * pi * 5e3 * (p.ref - kAt));
    ASSERT_NEAR(p.real.at("in"), want, 2e-3) << "t = " << p.ref;
    after += p.ref > kAt;
  }
  EXPECT_TRUE(sawAt);
  EXPECT_GE(after, 100);
}

namespace {

// Points in blocks, handed to the recorder point by point and value by value; g_takeBlock
// decides how many of a block's points are taken (all without it).
int g_blocks = 0;
int g_largestBlock = 0;
std::function<int(int points)> g_takeBlock;
int BlockOfPoints(int points, const double* references, int count, const char* const* names,
                  const double* values) {
  ++g_blocks;
  g_largestBlock = std::max(g_largestBlock, points);
  const int taken = g_takeBlock ? g_takeBlock(points) : points;
  for (int p = 0; p < taken; ++p)
    WholePoint(references[p], count, names, values + static_cast<std::ptrdiff_t>(p) * count);
  return taken;
}

// RunKeeping's recorder with points also in blocks.
struct BlockRecording {
  BlockRecording() {
    g_perValue = RegisteredCallbacks();
    DefineSendPoint(&WholePoint);
    DefineSendPoints(&BlockOfPoints);
    DefineBeginDict(&KeptDictBegin);
    DefineSendDict(&KeptDictEntry);
    DefineEndDict(&KeptDictEnd);
    g_blocks = g_largestBlock = 0;
    g_keeping = true;
  }
  ~BlockRecording() {
    g_keeping = false;
    g_takeBlock = nullptr;
    g_afterPoint = nullptr;
  }
  Recorder rec;
};

}  // namespace

// Kept points in blocks carry the stream of the kept points one by one, in one process and
// shared: the same references and values in the same order, first and last points whole.
TEST_F(PoolTest, KeptPointsInBlocksCarryTheStreamOfThePointsOneByOne) {
  const struct {
    const char* deck;
    int processes;
  } cases[] = {{kScenarios, 1}, {kScenarios, 4}, {kMonteCarlo, 1}, {kMonteCarlo, 4}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.deck).substr(0, 10) + " in " + std::to_string(c.processes));
    const Stream byPoint = RunKeeping(c.deck, c.processes, true);
    ipc_set_engine_processes(c.processes);
    std::string text;
    {
      BlockRecording blocks;
      EXPECT_EQ(ipc_run_simulation(0, 0, 0, c.deck), 0);
      EXPECT_GT(g_largestBlock, 1) << "points came in blocks";
      EXPECT_LE(g_largestBlock, 512);
      text = blocks.rec.Text();
    }
    EXPECT_EQ(RegisteredCallbacks().sendPoints, nullptr) << "the recorder's end restores it";
    const Stream inBlocks = ParseRecording(text);
    ASSERT_EQ(inBlocks.analyses.size(), byPoint.analyses.size());
    EXPECT_EQ(inBlocks.sendEnds, 1);
    for (size_t a = 0; a < byPoint.analyses.size(); ++a) {
      const auto& e = byPoint.analyses[a].points;
      const auto& g = inBlocks.analyses[a].points;
      ASSERT_EQ(g.size(), e.size()) << "analysis " << a;
      for (size_t i = 0; i < e.size(); ++i) {
        EXPECT_EQ(g[i].ref, e[i].ref) << a << " " << i;
        EXPECT_TRUE(g[i].real == e[i].real) << "analysis " << a << " point " << i;
      }
    }
  }
}

// A block whose callback asks for a pause takes the points up to the one it asked at: the run
// pauses after the same points as one by one (the held one whole), and goes on to the same
// stream.
TEST_F(PoolTest, ABlockCutAtAPauseGivesThePauseOfThePointsOneByOne) {
  constexpr int kPauseAt = 1000;
  const Stream straight = RunKeeping(kMonteCarlo, 4, true);
  auto pausedRun = [&](bool blocks, int& atPause) {
    ipc_set_engine_processes(4);
    BlockRecording recording;
    if (!blocks) DefineSendPoints(nullptr);
    int points = 0;
    g_afterPoint = [&] {
      if (++points == kPauseAt) ipc_pause();
    };
    g_takeBlock = [&](int offered) {
      // Taken up to the point at which the pause is asked.
      return points < kPauseAt && points + offered >= kPauseAt ? kPauseAt - points : offered;
    };
    EXPECT_EQ(ipc_run_simulation(0, 0, 0, kMonteCarlo), 0);
    atPause = points;
    EXPECT_EQ(ipc_run_simulation(1, 0, 0, nullptr), 0);
    EXPECT_GT(points, 10000) << "and went on to its end";
    if (blocks) {
      EXPECT_GT(g_largestBlock, 1);
    }
    return ParseRecording(recording.rec.Text());
  };
  int byPointAtPause = 0, inBlocksAtPause = 0;
  const Stream byPoint = pausedRun(false, byPointAtPause);
  const Stream inBlocks = pausedRun(true, inBlocksAtPause);
  EXPECT_EQ(inBlocksAtPause, byPointAtPause);
  EXPECT_EQ(byPointAtPause, kPauseAt + 1) << "the held point comes at the pause";
  ASSERT_EQ(inBlocks.analyses.size(), straight.analyses.size());
  ASSERT_EQ(byPoint.analyses.size(), straight.analyses.size());
  for (size_t a = 0; a < straight.analyses.size(); ++a) {
    const auto& e = byPoint.analyses[a].points;
    const auto& g = inBlocks.analyses[a].points;
    ASSERT_EQ(e.size(), straight.analyses[a].points.size()) << "analysis " << a;
    ASSERT_EQ(g.size(), e.size()) << "analysis " << a;
    for (size_t i = 0; i < e.size(); ++i) {
      EXPECT_EQ(g[i].ref, e[i].ref);
      EXPECT_TRUE(g[i].real == e[i].real) << "analysis " << a << " point " << i;
    }
  }
}

TEST_F(PoolTest, ScenariosSharedBetweenProcessesGiveTheStreamOfOneProcess) {
  const RunResult one = RunIn(1, kScenarios);
  const RunResult shared = RunIn(4, kScenarios);
  EXPECT_EQ(one.rc, 0);
  EXPECT_EQ(shared.rc, 0);
  EXPECT_EQ(shared.mostProcesses, 3u) << "one process per scenario, no more";
  EXPECT_TRUE(shared.text == one.text);  // byte for byte
  const Stream s = ParseRecording(one.text);
  EXPECT_TRUE(s.errors.empty()) << s.errors.front();
  EXPECT_EQ(s.sendEnds, 1);
  ASSERT_EQ(s.analyses.size(), 3u) << "each scenario an analysis of its own";
  std::vector<double> bias;
  for (const AnalysisStream& a : s.analyses) {
    EXPECT_EQ(a.kind, XS_KIND_TRANSIENT);
    EXPECT_TRUE(a.ended);
    ASSERT_FALSE(a.points.empty());
    EXPECT_EQ(a.points.front().ref, 0.0) << "its own points from the start";
    bias.push_back(a.points.front().real.at("c"));
  }
  EXPECT_GT(std::abs(bias[0] - bias[1]), 0.1);
  EXPECT_GT(std::abs(bias[1] - bias[2]), 0.1);

  // Paused in the second scenario and resumed, the run gives the same stream again.
  bool paused = false;
  const RunResult first = RunIn(4, kScenarios, [&](std::string_view cb, const Recorder& rec) {
    if (!paused && cb == "EndData" && RunsBegun(rec.Text()) == 2) {
      paused = true;
      ipc_pause();
    }
  });
  ASSERT_TRUE(paused);
  EXPECT_EQ(ParseRecording(first.text).sendEnds, 0);
  Recorder rec;
  EXPECT_EQ(ipc_run_simulation(1, 0, 0, nullptr), 0);
  EXPECT_TRUE(first.text + rec.Text() == one.text);
}

// Bytes the engine processes have written to this program that it has not read yet.
size_t BytesWaitingFromEngines() {
  size_t total = 0;
  DIR* d = ::opendir("/proc/self/fd");
  if (!d) return 0;
  while (dirent* e = ::readdir(d)) {
    const int fd = std::atoi(e->d_name);
    char target[64] = {};
    const std::string link = "/proc/self/fd/" + std::string(e->d_name);
    if (fd <= 2 || ::readlink(link.c_str(), target, sizeof target - 1) <= 0 ||
        std::string_view(target).rfind("socket:", 0) != 0)
      continue;
    int waiting = 0;
    if (::ioctl(fd, FIONREAD, &waiting) == 0 && waiting > 0) total += static_cast<size_t>(waiting);
  }
  ::closedir(d);
  return total;
}

// While the first scenario's BeginSim is being delivered, every process of the run computes its
// scenario: none waits for delivery to reach its step before starting it.
TEST_F(PoolTest, SharedScenariosRunWhileTheFirstIsDelivered) {
  // Scenarios of some 10 000 points each: more than the sockets hold.
  std::string deck = kScenarios;
  deck.replace(deck.find(".tran 10u 2m"), 12, ".tran 2u 20m");
  size_t waiting = 0;
  bool asked = false;
  const RunResult shared = RunIn(3, deck, [&](std::string_view cb, const Recorder&) {
    if (asked || cb != "BeginSim") return;
    asked = true;
    // Processes held at their scenario's start have sent the load's lines and a dictionary.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while ((waiting = BytesWaitingFromEngines()) < 128 * 1024 &&
           std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
  });
  ASSERT_TRUE(asked);
  EXPECT_GE(waiting, 128u * 1024) << "the processes waited for delivery to reach their steps";
  EXPECT_EQ(shared.rc, 0);
  EXPECT_TRUE(shared.text == RunIn(1, deck).text);  // byte for byte
}

// Workers whose streams are several times their read buffer's share, held back at the start
// until they have written megabytes ahead, so that the buffers fill towards their windows and
// then move what waits to their front again and again, deliver the stream of one process byte
// for byte.
TEST_F(PoolTest, WorkerStreamsLongerThanTheirBuffersGiveTheStreamOfOneProcess) {
  std::string deck = kScenarios;
  deck.replace(deck.find(".tran 10u 2m"), 12, ".tran 1u 40m");
  bool held = false;
  size_t waiting = 0;
  const RunResult shared = RunIn(3, deck, [&](std::string_view cb, const Recorder&) {
    if (held || cb != "BeginSim") return;
    held = true;
    Eventually([&] { return (waiting = BytesWaitingFromEngines()) >= 1u << 20; });
  });
  ASSERT_TRUE(held);
  EXPECT_GE(waiting, 1u << 20) << "the workers did not fill their windows";
  EXPECT_EQ(shared.rc, 0);
  EXPECT_EQ(shared.mostProcesses, 3u);
  const RunResult one = RunIn(1, deck);
  ASSERT_GT(one.text.size(), 3 * (4u << 20)) << "each worker's stream is longer than its buffer";
  EXPECT_TRUE(shared.text == one.text);  // byte for byte
}

// A run of scenarios in one process goes on into each scenario while its BeginSim is being
// delivered, and gives the stream of a process that waits at every scenario's start.
TEST_F(PoolTest, ScenariosInOneProcessRunWhileTheirStartIsDelivered) {
  std::string deck = kScenarios;
  deck.replace(deck.find(".tran 10u 2m"), 12, ".tran 2u 20m");
  size_t waiting = 0;
  int begun = 0;
  const RunResult one = RunIn(1, deck, [&](std::string_view cb, const Recorder&) {
    if (cb != "BeginSim" || ++begun != 2) return;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while ((waiting = BytesWaitingFromEngines()) < 128 * 1024 &&
           std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
  });
  ASSERT_EQ(begun, 3);
  EXPECT_GE(waiting, 128u * 1024) << "the engine waited for the second scenario's start";
  EXPECT_EQ(one.rc, 0);
  // A request at the first BeginSim moves the run to a process that waits at every start (a
  // largest step of 0 changes nothing).
  begun = 0;
  const RunResult waits = RunIn(1, deck, [&](std::string_view cb, const Recorder&) {
    if (cb == "BeginSim" && ++begun == 1) ipc_alter_maxstep(0);
  });
  EXPECT_EQ(waits.rc, 0);
  EXPECT_TRUE(waits.text == one.text);  // byte for byte
}

// A breakpoint asked for at a later scenario's BeginSim holds there exactly, in one process and
// in a shared run: the process that takes the run over waits at that start.
TEST_F(PoolTest, BreakpointAskedAtAScenariosStartLandsThere) {
  constexpr double kAt = 1.234e-4;
  auto run = [&](int processes) {
    int begun = 0;
    return RunIn(processes, kScenarios, [&](std::string_view cb, const Recorder&) {
      if (cb == "BeginSim" && ++begun == 2) ipc_set_breakpoint(kAt, 0);
    });
  };
  const RunResult plain = RunIn(1, kScenarios), one = run(1), shared = run(3);
  const Stream ref = ParseRecording(plain.text);
  ASSERT_EQ(ref.analyses.size(), 3u);
  for (const RunResult* r : {&one, &shared}) {
    EXPECT_EQ(r->rc, 0);
    const Stream s = ParseRecording(r->text);
    ASSERT_EQ(s.analyses.size(), 3u);
    for (size_t k = 0; k < 3; ++k) {
      bool at = false;
      for (const DataPoint& p : s.analyses[k].points) at = at || p.ref == kAt;
      EXPECT_EQ(at, k == 1) << "scenario " << k;
      // The breakpoint adds points to its scenario only.
      if (k == 1)
        EXPECT_GT(s.analyses[k].points.size(), ref.analyses[k].points.size());
      else
        EXPECT_EQ(s.analyses[k].points.size(), ref.analyses[k].points.size()) << "scenario " << k;
    }
  }
  EXPECT_TRUE(DataOnly(shared.text) == DataOnly(one.text));
}

// The flow-control window of each kind of run: an ordinary run keeps the engine 128 KB ahead of
// delivery at most, a run of scenarios 2 MB. In both a pause gives the stream of the run without
// it, and an alter lands after the point delivered and within the run's window (plus the
// acknowledgement step) of it.
TEST_F(PoolTest, PauseAndAlterLandWithinTheWindowOfTheirRun) {
  const std::string divider = "div\nV1 1 0 1\nR1 1 2 1k\nR2 2 0 1k\nC1 2 0 1n\n";
  const struct {
    const char* name;
    std::string deck;
    size_t window;
  } cases[] = {
      {"a transient", divider + ".tran 1u 40m 0 1u\n.end\n", 128 * 1024},
      {"a run of scenarios",
       divider + ".tran 1u 20m 0 1u\n.SCENARIOS 2\n.SCENARIO 0 R1.resistance=1000\n"
                 ".SCENARIO 1 R1.resistance=1000\n.end\n",
       2048 * 1024},
  };
  constexpr int kAt = 4000;  // the point delivered when the pause or alter is asked
  for (const auto& c : cases) {
    const RunResult plain = RunIn(1, c.deck);
    ASSERT_EQ(plain.rc, 0) << c.name;
    int points = 0;
    const RunResult first = RunIn(1, c.deck, [&](std::string_view cb, const Recorder&) {
      if (cb == "EndData" && ++points == kAt) ipc_pause();
    });
    Recorder rec;
    EXPECT_EQ(ipc_run_simulation(1, 0, 0, nullptr), 0) << c.name;
    EXPECT_TRUE(first.text + rec.Text() == plain.text) << c.name;

    points = 0;
    const RunResult altered = RunIn(1, c.deck, [&](std::string_view cb, const Recorder&) {
      if (cb == "EndData" && ++points == kAt) ipc_alter("R2", "resistance", 3000);
    });
    const Stream s = ParseRecording(altered.text);
    ASSERT_FALSE(s.analyses.empty()) << c.name;
    std::vector<double> out;
    for (const AnalysisStream& a : s.analyses)
      for (const DataPoint& p : a.points) out.push_back(p.real.at("2"));
    size_t landed = 0;
    while (landed < out.size() && std::abs(out[landed] - 0.5) < 1e-6) ++landed;
    ASSERT_LT(landed, out.size()) << c.name << ": the alter never acted";
    const size_t pointBytes = 13 + 8 * s.analyses[0].dict.size();
    EXPECT_GE(landed, static_cast<size_t>(kAt)) << c.name;
    EXPECT_LE((landed - kAt) * pointBytes, c.window + 32 * 1024 + 2 * pointBytes) << c.name;
  }
}

// A run paused at every point and resumed each time gives the stream of the run without pauses,
// however far delivery has got through the megabytes the library has read: each pause is
// answered where the reading has moved what waits in its buffer. In one process and with the
// steps shared, where the run's own process keeps its stream waiting while a worker's is
// delivered.
TEST_F(PoolTest, ARunPausedAtEveryPointGivesTheStreamWithoutPauses) {
  // Four hundred RC sections: points of about 3 KB, megabytes of stream in a thousand points.
  std::string ladder = "ladder\nV1 n0 0 pulse(0 1 0 1u 1u 1 2)\n";
  for (int k = 1; k <= 400; ++k) {
    const std::string n = std::to_string(k), before = std::to_string(k - 1);
    ladder += "R" + n + " n" + before + " n" + n + " 100\nC" + n + " n" + n + " 0 1n\n";
  }
  const struct {
    const char* name;
    int processes;
    std::string deck;
  } cases[] = {
      {"a transient in one process", 1, ladder + ".tran 1u 1m 0 1u\n.end\n"},
      {"a run of scenarios in three processes", 3,
       ladder + ".tran 1u 0.5m 0 1u\n.SCENARIOS 3\n.SCENARIO 0 R1.resistance=100\n"
                ".SCENARIO 1 R1.resistance=200\n.SCENARIO 2 R1.resistance=300\n.end\n"},
  };
  for (const auto& c : cases) {
    ipc_set_engine_processes(c.processes);
    std::string plain;
    {
      Recorder rec;
      ASSERT_EQ(ipc_run_simulation(0, 0, 0, c.deck.c_str()), 0) << c.name;
      plain = rec.Text();
    }
    const Stream whole = ParseRecording(plain);
    size_t points = 0, vectors = 0;
    for (const AnalysisStream& a : whole.analyses) {
      points += a.points.size();
      vectors = a.dict.size();
    }
    ASSERT_GT(points * vectors * 8, 2u << 20) << c.name << ": megabytes of points";
    Recorder rec;
    bool ended = false;
    int pauses = 0;
    rec.after = [&](std::string_view cb) {
      if (cb == "SendEnd") ended = true;
      if (cb == "EndData") {
        ++pauses;
        ipc_pause();
      }
    };
    int rc = ipc_run_simulation(0, 0, 0, c.deck.c_str());
    while (rc == 0 && !ended) rc = ipc_run_simulation(1, 0, 0, nullptr);
    EXPECT_EQ(rc, 0) << c.name;
    EXPECT_EQ(static_cast<size_t>(pauses), points) << c.name;
    const Stream s = ParseRecording(rec.Text());
    EXPECT_TRUE(s.errors.empty()) << c.name << ": " << s.errors.front();
    EXPECT_TRUE(rec.Text() == plain) << c.name;
  }
}
