// A Monte Carlo transient of a small two-transistor amplifier (3008 points a run) through the
// engine library, against the floor: ngspice alone in this process running the same circuit's
// transient (nominal values) as often, its plot destroyed after each run, in the foreground as
// ngspice's own batch loop does. For 100 and 1000 runs it prints the floor, the library in one
// engine process and the runs shared between processes, the ratios library/floor and
// floor/pool, how 1000 runs compare with ten times 100, and the engine process's resident size
// after 100 and after 1000 runs (every point is delivered to callbacks that read every value).
//   xspice_montecarlo_bench [processes] [runs ...]   (processes 0: one per core, the default;
//   runs: 100 1000)
#include "BenchSupport.h"
#include "xspice/dialect/Dialect.h"
#include "xspice/xspice.h"
#include "zxbench/CpuTime.h"

#include <ngspice/sharedspice.h>

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using xspice::bench::ResidentKb;
using zxbench::CpuSeconds;

std::string Circuit(bool tolerances) {
  auto dev = [&](const char* d) { return tolerances ? std::string(" DEV ") + d : std::string(); };
  return "two-stage amplifier\n"
         "VCC vcc 0 12\nVIN in 0 sin(0 5m 1k)\nC1 in b1 10u\nR1 vcc b1 Rmod 100k\n"
         "R2 b1 0 Rmod 22k\nRC1 vcc c1 Rmod 10k\nRE1 e1 0 Rmod 2.2k\nCE1 e1 0 Cmod 100u\n"
         "Q1 c1 b1 e1 qnpn\nC2 c1 b2 1u\nR3 vcc b2 Rmod 100k\nR4 b2 0 Rmod 22k\n"
         "RC2 vcc c2 Rmod 10k\nRE2 e2 0 Rmod 2.2k\nQ2 c2 b2 e2 qnpn\nC3 c2 out 1u\n"
         "RL out 0 Rmod 100k\n"
         ".model Rmod r res = 1" +
         dev("5%") + "\n.model Cmod c cap = 1" + dev("10%") + "\n.model qnpn npn(bf=150" +
         dev("20%") + " is=1e-14 vaf=100 cje=10p cjc=5p tf=0.3n)\n";
}

const char* const kTran = "tran 1u 3m 0 1u";

std::string Deck(int runs) {
  return Circuit(true) + ".MC " + std::to_string(runs) + " " + kTran + "\n.end\n";
}

// ---- the floor: ngspice alone ----

int Quiet(char*, int, void*) { return 0; }

void Command(const std::string& cmd) {
  std::vector<char> buf(cmd.begin(), cmd.end());
  buf.push_back('\0');
  ngSpice_Command(buf.data());
}

// The nominal circuit as the engine loads it (the same translation), its transient run `runs`
// times with every plot destroyed after its run.
double RunFloor(int runs) {
  xspice::dialect::Translation t = xspice::dialect::TranslateText(
      Circuit(false) + "." + kTran + "\n.end\n", xspice::dialect::Options{});
  std::vector<char*> lines;
  for (std::string& l : t.lines) lines.push_back(l.data());
  lines.push_back(nullptr);
  Command("destroy all");
  Command("remcirc");
  ngSpice_Circ(lines.data());
  const std::string tran = t.runs.at(0).steps.at(0).command;
  const auto t0 = Clock::now();
  for (int i = 0; i < runs; ++i) {
    Command(tran);
    Command("destroy all");
  }
  return std::chrono::duration<double>(Clock::now() - t0).count();
}

// ---- the library ----

struct Watch {
  long points = 0;
  int runsDone = 0;  // runs whose points have all been delivered
  double lastRef = -1;
  double sum = 0;
  long residentAt100 = 0, residentAtEnd = 0;  // kB, of the engine process
  int runs = 0;                               // of the run watched
  // When the first 100 runs and all but the last 100 had been delivered, and the end.
  Clock::time_point start, first100, lastButOne100, end;
} g_watch;

void OnBeginData(double x, double, int, int, short, int) {
  ++g_watch.points;
  g_watch.sum += x;
  if (x < g_watch.lastRef) {
    ++g_watch.runsDone;
    if (g_watch.runsDone == 100) {
      g_watch.residentAt100 = ResidentKb(ipc_engine_pid());
      g_watch.first100 = Clock::now();
    }
    if (g_watch.runsDone == g_watch.runs - 100) g_watch.lastButOne100 = Clock::now();
  }
  g_watch.lastRef = x;
}
void OnDouble(const char*, double v) { g_watch.sum += v; }
void OnEndSim() {
  g_watch.residentAtEnd = ResidentKb(ipc_engine_pid());
  g_watch.end = Clock::now();
}

struct Cpu {
  double program = 0, engines = 0;  // seconds
};

double RunLibrary(int runs, int processes, Cpu* cpu = nullptr) {
  ipc_set_engine_processes(processes);
  g_watch = Watch{};
  g_watch.runs = runs;
  const std::string deck = Deck(runs);
  const double self = CpuSeconds(RUSAGE_SELF), children = CpuSeconds(RUSAGE_CHILDREN);
  const auto t0 = Clock::now();
  g_watch.start = t0;
  const int rc = ipc_run_simulation(0, 0, 0, deck.c_str());
  const double s = std::chrono::duration<double>(Clock::now() - t0).count();
  // The run's processes have ended and been waited for (an idle one waits for the next run).
  if (cpu) *cpu = {CpuSeconds(RUSAGE_SELF) - self, CpuSeconds(RUSAGE_CHILDREN) - children};
  if (rc != 0) std::fprintf(stderr, "the run failed (%d)\n", rc);
  if (g_watch.points != static_cast<long>(runs) * 3008)
    std::fprintf(stderr, "%d runs delivered %ld points\n", runs, g_watch.points);
  return s;
}

struct Row {
  int runs = 0;
  double floor = 0, library = 0, pool = 0;
  double floorCpu = 0;  // seconds of this process's CPU the floor took
  long residentAt100 = 0, residentAtEnd = 0;
  double first100 = 0, last100 = 0;  // seconds the first and the last 100 runs took
  Cpu libraryCpu, poolCpu;
};

double Seconds(Clock::time_point a, Clock::time_point b) {
  return std::chrono::duration<double>(b - a).count();
}

}  // namespace

int main(int argc, char** argv) {
  const int processes = argc > 1 ? std::atoi(argv[1]) : 0;
  std::vector<int> counts;
  for (int i = 2; i < argc; ++i) counts.push_back(std::max(1, std::atoi(argv[i])));
  if (counts.empty()) counts = {100, 1000};
  const long cores = ::sysconf(_SC_NPROCESSORS_ONLN);
  ngSpice_Init(Quiet, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
  DefineBeginData(OnBeginData);
  DefineSendDouble(OnDouble);
  DefineEndSim(OnEndSim);
  std::printf("Monte Carlo transient (%s, 3008 points a run); %ld cores; load average %s\n", kTran,
              cores, xspice::bench::LoadAverage().c_str());
  RunLibrary(2, 1);  // the engine process and ngspice warm
  RunFloor(2);
  std::vector<Row> rows;
  for (int runs : counts) {
    Row r;
    r.runs = runs;
    const double cpu0 = CpuSeconds(RUSAGE_SELF);
    r.floor = RunFloor(runs);
    r.floorCpu = CpuSeconds(RUSAGE_SELF) - cpu0;
    r.library = RunLibrary(runs, 1, &r.libraryCpu);
    r.residentAt100 = g_watch.residentAt100;
    r.residentAtEnd = g_watch.residentAtEnd;
    if (runs >= 200) {
      r.first100 = Seconds(g_watch.start, g_watch.first100);
      r.last100 = Seconds(g_watch.lastButOne100, g_watch.end);
    }
    r.pool = RunLibrary(runs, processes, &r.poolCpu);
    rows.push_back(r);
  }
  const long k = std::min<long>(processes > 0 ? processes : cores, counts.back());
  std::printf("%6s %22s %22s %22s %14s %11s\n", "runs", "floor (ngspice alone)",
              "library, 1 process", ("pool, " + std::to_string(k) + " processes").c_str(),
              "library/floor", "floor/pool");
  for (const Row& r : rows)
    std::printf("%6d %9.3f s %6.2f ms %9.3f s %6.2f ms %9.3f s %6.2f ms %14.3f %6.2f (%.2f x k)\n",
                r.runs, r.floor, 1e3 * r.floor / r.runs, r.library, 1e3 * r.library / r.runs,
                r.pool, 1e3 * r.pool / r.runs, r.library / r.floor, r.floor / r.pool,
                r.floor / r.pool / static_cast<double>(std::min<long>(k, r.runs)));
  // The pool goes no faster than the cores it is given: on a loaded machine its engines get
  // fewer than k.
  // The engine process's CPU time against the floor's, per run: less at the mercy of the load.
  std::printf("%6s %12s %26s %34s %20s %16s\n", "runs", "floor CPU", "library CPU: program, engine",
              "pool CPU: program, engines (cores)", "engine/floor CPU", "engine resident");
  for (const Row& r : rows)
    std::printf("%6d %10.3f s %12.3f s %9.3f s %12.3f s %9.3f s (%4.2f) %20.3f %13.1f MB\n",
                r.runs, r.floorCpu, r.libraryCpu.program, r.libraryCpu.engines, r.poolCpu.program,
                r.poolCpu.engines, r.poolCpu.engines / r.pool,
                r.floorCpu > 0 ? r.libraryCpu.engines / r.floorCpu : 0.0, r.residentAtEnd / 1024.0);
  const Row& first = rows.front();
  const Row& last = rows.back();
  if (rows.size() > 1) {
    const double scale = static_cast<double>(last.runs) / first.runs;
    std::printf("library, one process: %d runs take %.3f x (%d runs x %.0f)\n", last.runs,
                last.library / (first.library * scale), first.runs, scale);
  }
  if (last.runs >= 200)
    std::printf(
        "library, one process, in the %d-run run: its first 100 runs %.3f s, its last 100 runs "
        "%.3f s (%.3f x)\n",
        last.runs, last.first100, last.last100, last.last100 / last.first100);
  if (last.runs > 100)
    std::printf(
        "engine process resident size: %.1f MB after 100 runs, %.1f MB after %d runs (%.3f x)\n",
        last.residentAt100 / 1024.0, last.residentAtEnd / 1024.0, last.runs,
        last.residentAt100 > 0 ? static_cast<double>(last.residentAtEnd) / last.residentAt100
                               : 0.0);
  std::printf("load average at the end: %s (checksum %g)\n", xspice::bench::LoadAverage().c_str(),
              g_watch.sum);
  ipc_shutdown_engine();
  return 0;
}
