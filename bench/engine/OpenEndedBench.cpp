// An open-ended transient (the instruments' run, ".tran <step> -1": it goes on until the program
// stops it) of an RC ladder through the engine library, every point delivered to callbacks that
// read every value; prints the engine process's resident size every 10^6 points and stops the
// run at 10^7 points.
//   xspice_openended_bench [points]   (default 10000000)
#include "BenchSupport.h"
#include "xspice/xspice.h"

#include <chrono>
#include <cstdio>
#include <algorithm>
#include <cstdlib>

namespace {

using Clock = std::chrono::steady_clock;

const char* const kDeck =
    "open-ended RC ladder\nV1 in 0 dc 0 sin(0 1 1k)\nR1 in n1 1k\nC1 n1 0 100n\nR2 n1 out 1k\n"
    "C2 out 0 100n\n.tran 1u -1\n.end\n";

long g_target = 10000000;
long g_points = 0;
long g_firstMillion = 0;  // kB at 10^6 points
double g_sum = 0;
Clock::time_point g_start;

void OnBeginData(double x, double, int, int, short, int) {
  g_sum += x;
  if (++g_points % 1000000 != 0) return;
  const long kb = xspice::bench::ResidentKb(ipc_engine_pid());
  if (g_points == 1000000) g_firstMillion = kb;
  std::printf("%9ld points  %7.1f s  engine process %.1f MB\n", g_points,
              std::chrono::duration<double>(Clock::now() - g_start).count(), kb / 1024.0);
  std::fflush(stdout);
  if (g_points >= g_target) {
    std::printf("resident size at %ld points / at 10^6 points: %.3f\n", g_points,
                g_firstMillion > 0 ? static_cast<double>(kb) / g_firstMillion : 0.0);
    ipc_stop();
  }
}
void OnDouble(const char*, double v) { g_sum += v; }

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1) g_target = std::max(1000000L, std::atol(argv[1]));
  DefineBeginData(OnBeginData);
  DefineSendDouble(OnDouble);
  std::printf("open-ended transient, 4 vectors a point; load average %s\n",
              xspice::bench::LoadAverage().c_str());
  g_start = Clock::now();
  const int rc = ipc_run_simulation(0, 0, 0, kDeck);
  std::printf("%ld points in %.1f s (run returned %d); load average %s (checksum %g)\n", g_points,
              std::chrono::duration<double>(Clock::now() - g_start).count(), rc,
              xspice::bench::LoadAverage().c_str(), g_sum);
  ipc_shutdown_engine();
  return 0;
}
