// A chain of N resistors (a source at its head, ground at its tail), drawn in code and written
// as circuit text to a file, is read back by the schematic control's own library as a host drives
// it (BuildFromTextFile) and written again (GetEdifText). Prints the time per part of both at
// N = 1,000 and 5,000 and the ratio of the two; reading, linking or writing that grows faster
// than the circuit shows a ratio well above 1.
//   skemora_build_bench [repetitions]   (the best of each is kept; default 3)
#include <QApplication>
#include <QWidget>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/SkemoraDispatch.h"
#include "platform/automation/Hosting.h"
#include "zxbench/ControlBench.h"
#include "skemora/CCktDoc.h"
#include "skemora/CExtPin.h"
#include "skemora/CPart.h"
#include "skemora/CSegment.h"
#include "skemora/testing/DrawnParts.h"
#include "skemora/testing/ResultCircuits.h"

namespace {

namespace pa = platform::automation;
using zxbench::Clock;
using zxbench::MethodId;
using zxbench::Seconds;
using zxbench::TextSize;

struct Step {
  const char* name;
  std::function<std::size_t(pa::Control&, const std::string&)> run;  // answers a size to print
};

// The file the chain's text is written to before each size is measured.
std::string& TextFile() {
  static std::string path;
  return path;
}

const Step kSteps[] = {
    {"BuildFromTextFile",
     [](pa::Control& c, const std::string& text) {
       const pa::Variant args[] = {pa::Variant(TextFile())};
       const pa::CallResult r = c.Invoke(MethodId("BuildFromTextFile"), args);
       if (!r.ok()) std::fprintf(stderr, "BuildFromTextFile failed\n");
       return text.size();
     }},
    {"GetEdifText",
     [](pa::Control& c, const std::string&) {
       return TextSize(c.Invoke(MethodId("GetEdifText"), {}));
     }},
};

struct Figures {
  std::vector<double> seconds;
  std::vector<std::size_t> sizes;
};

Figures Measure(const std::shared_ptr<pa::ControlLibrary>& library, int resistors,
                int repetitions) {
  const std::string text = skemora::testing::ResistorChainText(resistors);
  std::ofstream(TextFile(), std::ios::binary) << text;
  Figures best{std::vector<double>(std::size(kSteps), 1e30),
               std::vector<std::size_t>(std::size(kSteps))};
  for (int rep = 0; rep < repetitions; ++rep) {
    const auto control = zxbench::HostSchematicControl(library);
    for (std::size_t s = 0; s < std::size(kSteps); ++s) {
      const auto t0 = Clock::now();
      best.sizes[s] = kSteps[s].run(control->control(), text);
      best.seconds[s] = std::min(best.seconds[s], Seconds(t0));
    }
  }
  return best;
}

}  // namespace

int main(int argc, char** argv) {
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  // The control keeps its settings beside the bench's, never in the user's.
  const std::filesystem::path config = std::filesystem::temp_directory_path() / "zx_build_bench";
  std::filesystem::create_directories(config);
  setenv("XDG_CONFIG_HOME", config.c_str(), 1);
  QApplication app(argc, argv);
  const int repetitions = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;

  TextFile() = (config / "chain.scm").string();
  std::string error;
  auto library = pa::ControlLibrary::Open(std::filesystem::canonical(SKEMORA_TEST_LIBRARY), &error);
  if (!library) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 2;
  }
  const int sizes[] = {1000, 5000};
  Figures figures[2];
  for (int i = 0; i < 2; ++i) figures[i] = Measure(library, sizes[i], repetitions);

  std::printf("%-24s %14s %14s %8s   %s\n", "step", "us/part @1000", "us/part @5000", "ratio",
              "answer size @1000 / @5000");
  double total[2] = {0, 0};
  for (std::size_t s = 0; s < std::size(kSteps); ++s) {
    double per[2];
    for (int i = 0; i < 2; ++i) {
      per[i] = 1e6 * figures[i].seconds[s] / sizes[i];
      total[i] += per[i];
    }
    std::printf("%-24s %14.2f %14.2f %8.2f   %zu / %zu\n", kSteps[s].name, per[0], per[1],
                per[1] / per[0], figures[0].sizes[s], figures[1].sizes[s]);
  }
  std::printf("%-24s %14.2f %14.2f %8.2f   (target: at most 1.30)\n", "both", total[0], total[1],
              total[1] / total[0]);
  return 0;
}
