// The document's logic run at the speed of a plain event loop: a seeded network of 64 rings of
// 31 inverters and 100 layers of 81 two-input gates (10,084 gates) run to tick 30,000 in steps
// of 200 ticks, by the document over factory-made gate models and by a plain loop over arrays
// that follows the same rules. Both must apply the same number of changes (at least 10^6) and
// end with the same net levels; a disagreement exits 1. A third floor is an HDL event
// simulator (iverilog, vvp) running the netlist as gate primitives; its delays are inertial,
// so it is compared by changes per second, counted by an instrumented copy of the module.
// Median of five runs after a warm-up; setup (the document, writing and compiling the HDL)
// excluded, reset included. Targets: ratio (floor / document) at most 3, hdl_ratio at most 2,
// the plain floor at least as fast as the HDL simulator.
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "skemora/testing/GateNetwork.h"

namespace {

using skemora::testing::GateNetwork;
using skemora::testing::GateRule;
using skemora::testing::KernelGateRun;
using skemora::testing::LevelChecksum;
using skemora::testing::NetworkGate;
using skemora::testing::PlainGateRun;

constexpr std::int64_t kRunTicks = 30000;
constexpr std::int64_t kStepTicks = 200;
// HDL primitives start from unknown: every net is held at 0 this long, then released.
constexpr std::int64_t kHdlHoldTicks = 200;
constexpr int kRuns = 5;

double MedianSeconds(const std::function<void()>& run) {
  run();  // warm-up
  std::vector<double> seconds;
  for (int i = 0; i < kRuns; ++i) {
    QElapsedTimer timer;
    timer.start();
    run();
    seconds.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e9);
  }
  std::sort(seconds.begin(), seconds.end());
  return seconds[seconds.size() / 2];
}

const char* Primitive(const NetworkGate& gate) {
  if (gate.inputCount == 1) return "not";
  switch (gate.rule) {
    case GateRule::And:
      return gate.inverted ? "nand" : "and";
    case GateRule::Or:
      return gate.inverted ? "nor" : "or";
    case GateRule::Xor:
      return gate.inverted ? "xnor" : "xor";
  }
  return "and";
}

// The netlist as one module of gate primitives; the run ends at +stop=<ticks> (the counting
// copy then prints how often the nets changed after the hold).
std::string Verilog(const GateNetwork& network, bool counting) {
  std::ostringstream v;
  v << "`timescale 1ns/1ns\nmodule top;\n";
  const int n = network.NetCount();
  for (int i = 0; i < n; ++i) v << "wire n" << i << ";\n";
  for (int i = 0; i < n; ++i) {
    const NetworkGate& g = network.gates[static_cast<std::size_t>(i)];
    v << Primitive(g) << " #(" << g.rise << ", " << g.fall << ") g" << i << " (n" << i;
    for (int k = 0; k < g.inputCount; ++k) v << ", n" << g.inputs[k];
    v << ");\n";
  }
  if (counting) {
    v << "integer changes = 0;\n";
    for (int i = 0; i < n; ++i)
      v << "always @(n" << i << ") if ($time >= " << kHdlHoldTicks << ") changes = changes + 1;\n";
  }
  v << "integer stop;\ninitial begin\n";
  for (int i = 0; i < n; ++i) v << "  force n" << i << " = 1'b0;\n";
  v << "  if (!$value$plusargs(\"stop=%d\", stop)) stop = " << kHdlHoldTicks + kRunTicks << ";\n";
  v << "  if (stop > " << kHdlHoldTicks << ") begin\n    #" << kHdlHoldTicks << ";\n";
  for (int i = 0; i < n; ++i) v << "    release n" << i << ";\n";
  v << "    #(stop - " << kHdlHoldTicks << ");\n  end else #(stop);\n";
  if (counting) v << "  $display(\"changes %0d\", changes);\n";
  v << "  $finish;\nend\nendmodule\n";
  return v.str();
}

bool Run(const std::string& command, std::string* output = nullptr) {
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return false;
  char buffer[4096];
  std::string text;
  while (std::size_t got = std::fread(buffer, 1, sizeof buffer, pipe)) text.append(buffer, got);
  if (output) *output = text;
  return pclose(pipe) == 0;
}

struct HdlFigures {
  bool ok = false;
  std::uint64_t changes = 0;
  double seconds = 0;
};

HdlFigures RunHdl(const GateNetwork& network) {
  HdlFigures figures;
  if (!Run("command -v iverilog >/dev/null 2>&1 && command -v vvp >/dev/null 2>&1")) {
    std::printf("iverilog and vvp are not installed (Debian package iverilog)\n");
    return figures;
  }
  QTemporaryDir dir;
  const std::string base = dir.path().toStdString() + "/";
  for (bool counting : {false, true}) {
    std::ofstream(base + (counting ? "count.v" : "run.v")) << Verilog(network, counting);
    const std::string compile = "iverilog -o " + base + (counting ? "count.vvp " : "run.vvp ") +
                                base + (counting ? "count.v" : "run.v");
    if (!Run(compile + " 2>&1")) {
      std::printf("iverilog failed on the netlist\n");
      return figures;
    }
  }
  std::string counted;
  if (!Run("vvp -n " + base + "count.vvp", &counted)) return figures;
  const std::size_t at = counted.find("changes ");
  if (at == std::string::npos) return figures;
  figures.changes = std::stoull(counted.substr(at + 8));
  const std::string run = "vvp -n " + base + "run.vvp +stop=";
  const std::string to = std::to_string(kHdlHoldTicks + kRunTicks);
  bool ran = true;
  const double whole = MedianSeconds([&] { ran = Run(run + to + " >/dev/null") && ran; });
  const double loading = MedianSeconds([&] { ran = Run(run + "1 >/dev/null") && ran; });
  figures.seconds = whole - loading;
  figures.ok = ran && figures.seconds > 0;
  return figures;
}

}  // namespace

int main(int argc, char** argv) {
  // --once: each side run once, untimed, and only their agreement checked (for the sanitizer
  // build).
  const bool once = argc > 1 && std::string(argv[1]) == "--once";
  const GateNetwork network = skemora::testing::MakeGateNetwork(64, 31, 100, 81, 12345);

  KernelGateRun kernel(network);
  const auto runKernel = [&] {
    kernel.Reset();
    kernel.RunTo(kRunTicks, kStepTicks);
  };
  PlainGateRun plain(network);
  const auto runPlain = [&] {
    plain.Reset();
    plain.RunTo(kRunTicks);
  };
  double kernelSeconds = 0, plainSeconds = 0;
  if (once) {
    runKernel();
    runPlain();
  } else {
    kernelSeconds = MedianSeconds(runKernel);
    plainSeconds = MedianSeconds(runPlain);
  }

  const std::uint64_t kernelEvents = kernel.AppliedChanges();
  const std::uint64_t plainEvents = plain.AppliedChanges();
  const std::uint64_t kernelSum = LevelChecksum(kernel.Levels());
  const std::uint64_t plainSum = LevelChecksum(plain.Levels());
  std::printf("gates %d\n", network.NetCount());
  if (kernelEvents != plainEvents || kernelSum != plainSum || kernelEvents < 1000000) {
    std::printf("disagreement: document events %llu checksum %llu, plain events %llu checksum %llu\n",
                static_cast<unsigned long long>(kernelEvents),
                static_cast<unsigned long long>(kernelSum),
                static_cast<unsigned long long>(plainEvents),
                static_cast<unsigned long long>(plainSum));
    return 1;
  }
  std::printf("events %llu\n", static_cast<unsigned long long>(kernelEvents));
  std::printf("checksum %llu\n", static_cast<unsigned long long>(kernelSum));
  if (once) return 0;
  const double x = static_cast<double>(kernelEvents) / kernelSeconds;
  const double y = static_cast<double>(plainEvents) / plainSeconds;
  std::printf("kernel_events_per_s %.0f\n", x);
  std::printf("floor_events_per_s %.0f\n", y);
  std::fflush(stdout);

  const HdlFigures hdl = RunHdl(network);
  if (!hdl.ok) {
    std::printf("the HDL run failed\n");
    return 1;
  }
  const double z = static_cast<double>(hdl.changes) / hdl.seconds;
  std::printf("hdl_events %llu\n", static_cast<unsigned long long>(hdl.changes));
  std::printf("hdl_events_per_s %.0f\n", z);
  std::printf("hdl_ratio %.2f\n", z / x);
  std::printf("ratio %.2f\n", y / x);
  return 0;
}
