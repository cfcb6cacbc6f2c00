// Runs one 100 000-point transient through the engine library (every point delivered to callbacks
// that read every value) and through ngspice alone in this process (same deck, same ngspice
// library, values discarded), and prints both times and their ratio.
//   xspice_throughput_bench [repetitions]   (ZX_BENCH_SETTLE: milliseconds to wait before each
//   measurement of ngspice alone, default 300)
#include "xspice/xspice.h"

#include <ngspice/sharedspice.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

const char* const kDeck[] = {"throughput RC ladder",
                             "V1 in 0 dc 0 sin(0 1 1k)",
                             "R1 in n1 1k",
                             "C1 n1 0 100n",
                             "R2 n1 out 1k",
                             "C2 out 0 100n",
                             ".tran 1u 100m 0 1u",
                             ".end",
                             nullptr};

long g_points = 0;
double g_sum = 0;

void OnBeginData(double x, double, int, int, short, int) {
  ++g_points;
  g_sum += x;
}
void OnDouble(const char*, double v) { g_sum += v; }

double RunLibrary() {
  std::string deck;
  for (const char* const* l = kDeck; *l; ++l) deck += std::string(*l) + "\n";
  DefineBeginData(OnBeginData);
  DefineSendDouble(OnDouble);
  g_points = 0;
  const auto t0 = Clock::now();
  ipc_run_simulation(0, 0, 0, deck.c_str());
  return std::chrono::duration<double>(Clock::now() - t0).count();
}

long g_directPoints = 0;
int Quiet(char*, int, void*) { return 0; }
int Data(pvecvaluesall, int, int, void*) {
  ++g_directPoints;
  return 0;
}

int Init(pvecinfoall, int, void*) { return 0; }
std::atomic<bool> g_exited{false};
int Bg(NG_BOOL exited, int, void*) {
  g_exited = exited;
  return 0;
}

double RunDirect(bool background) {
  std::vector<std::string> lines(kDeck, kDeck + 8);
  std::vector<char*> arr;
  for (std::string& s : lines) arr.push_back(s.data());
  arr.push_back(nullptr);
  ngSpice_Command(const_cast<char*>("destroy all"));
  ngSpice_Command(const_cast<char*>("remcirc"));
  ngSpice_Circ(arr.data());
  g_directPoints = 0;
  g_exited = false;
  const auto t0 = Clock::now();
  if (!background) {
    ngSpice_Command(const_cast<char*>("tran 1u 100m 0 1u"));
    return std::chrono::duration<double>(Clock::now() - t0).count();
  }
  // As the engine process runs it: in ngspice's background thread.
  ngSpice_Command(const_cast<char*>("bg_tran 1u 100m 0 1u"));
  while (!g_exited) std::this_thread::sleep_for(std::chrono::microseconds(200));
  const double t = std::chrono::duration<double>(Clock::now() - t0).count();
  ngSpice_Command(const_cast<char*>("bg_halt"));  // joins the finished thread
  return t;
}

}  // namespace

int main(int argc, char** argv) {
  const int reps = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
  ngSpice_Init(Quiet, nullptr, nullptr, Data, Init, Bg, nullptr);
  // Start the engine process once so its start-up is not counted.
  ipc_run_simulation(0, 0, 0, "warm-up\nR1 1 0 1\nV1 1 0 1\n.op\n.end\n");
  double lib = 1e30, direct = 1e30, foreground = 1e30;
  for (int i = 0; i < reps; ++i) {
    // The library starts the next run's engine process right after a run: let it settle so
    // its start-up does not load the machine during the other measurement.
    std::this_thread::sleep_for(std::chrono::milliseconds(
        std::getenv("ZX_BENCH_SETTLE") ? std::atoi(std::getenv("ZX_BENCH_SETTLE")) : 300));
    direct = std::min(direct, RunDirect(true));
    foreground = std::min(foreground, RunDirect(false));
    lib = std::min(lib, RunLibrary());
  }
  std::printf("points through the library: %ld, ngspice alone: %ld\n", g_points, g_directPoints);
  std::printf("library (engine process, callbacks): %.3f s\n", lib);
  std::printf("ngspice alone, background thread:    %.3f s\n", direct);
  std::printf("ngspice alone, foreground command:   %.3f s\n", foreground);
  std::printf("ratio library / ngspice alone (background): %.3f (overhead %.1f %%)\n", lib / direct,
              (lib / direct - 1) * 100);
  std::printf("ratio library / ngspice alone (foreground): %.3f (overhead %.1f %%)\n",
              lib / foreground, (lib / foreground - 1) * 100);
  std::printf("checksum %g\n", g_sum);
  ipc_shutdown_engine();
  return 0;
}
