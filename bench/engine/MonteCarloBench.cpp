// A 200-run Monte Carlo of a transient of a small two-transistor amplifier (3000 points a run)
// through the engine library, in one engine process and shared between one process per core
// (every point delivered to callbacks that read every value); prints both times, their ratio and
// the number of cores.
//   xspice_montecarlo_bench [runs] [processes]   (processes 0: one per core, the default)
#include "xspice/xspice.h"

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

std::string Deck(int runs) {
  return "two-stage amplifier\n"
         "VCC vcc 0 12\nVIN in 0 sin(0 5m 1k)\nC1 in b1 10u\nR1 vcc b1 Rmod 100k\nR2 b1 0 Rmod "
         "22k\n"
         "RC1 vcc c1 Rmod 10k\nRE1 e1 0 Rmod 2.2k\nCE1 e1 0 Cmod 100u\nQ1 c1 b1 e1 qnpn\n"
         "C2 c1 b2 1u\nR3 vcc b2 Rmod 100k\nR4 b2 0 Rmod 22k\nRC2 vcc c2 Rmod 10k\nRE2 e2 0 Rmod "
         "2.2k\n"
         "Q2 c2 b2 e2 qnpn\nC3 c2 out 1u\nRL out 0 Rmod 100k\n"
         ".model Rmod r res = 1 DEV 5%\n.model Cmod c cap = 1 DEV 10%\n"
         ".model qnpn npn(bf=150 DEV 20% is=1e-14 vaf=100 cje=10p cjc=5p tf=0.3n)\n"
         ".MC " +
         std::to_string(runs) + " tran 1u 3m 0 1u\n.end\n";
}

long g_points = 0;
double g_sum = 0;
void OnBeginData(double x, double, int, int, short, int) {
  ++g_points;
  g_sum += x;
}
void OnDouble(const char*, double v) { g_sum += v; }

double Run(const std::string& deck, int processes) {
  ipc_set_engine_processes(processes);
  g_points = 0;
  const auto t0 = Clock::now();
  const int rc = ipc_run_simulation(0, 0, 0, deck.c_str());
  const double s = std::chrono::duration<double>(Clock::now() - t0).count();
  if (rc != 0) std::fprintf(stderr, "the run failed (%d)\n", rc);
  return s;
}

}  // namespace

int main(int argc, char** argv) {
  const int runs = argc > 1 ? std::atoi(argv[1]) : 200;
  const int processes = argc > 2 ? std::atoi(argv[2]) : 0;
  const long cores = ::sysconf(_SC_NPROCESSORS_ONLN);
  DefineBeginData(OnBeginData);
  DefineSendDouble(OnDouble);
  const std::string deck = Deck(runs);
  Run(Deck(2), 1);  // the engine process and ngspice warm
  const double one = Run(deck, 1);
  const long points = g_points;
  const double shared = Run(deck, processes);
  std::printf("Monte Carlo: %d transient runs, %ld points delivered\n", runs, points);
  std::printf("one engine process:      %8.3f s\n", one);
  std::printf("shared (%s):  %8.3f s\n",
              processes > 0 ? (std::to_string(processes) + " processes").c_str() : "one per core",
              shared);
  std::printf("speed-up %.2fx on %ld cores (%.2f x cores)\n", one / shared, cores,
              one / shared / cores);
  ipc_shutdown_engine();
  return g_points == points ? 0 : 1;
}
