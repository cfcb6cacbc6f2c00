// A chain of N resistors (a source at its head, ground at its tail), drawn in code and written
// as circuit text, goes through the schematic control's own library as a host drives it:
// AppendEdifText in pieces and RestoreSchematicFromEdifText, GenWireList, GetDeckBody and
// GetEdifText. Prints each step's time per part at N = 1,000 and 5,000 and the ratio of the two;
// a step that grows faster than its circuit shows a ratio well above 1.
//   skemora_schematic_bench [repetitions]   (the best of each is kept; default 3)
#include <QApplication>
#include <QWidget>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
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

// What the host sends at a time, as the main program sends an embedded circuit.
constexpr std::size_t kPiece = 16000;

struct Step {
  const char* name;
  std::function<std::size_t(pa::Control&, const std::string&)> run;  // answers a size to print
};

const Step kSteps[] = {
    {"AppendEdifText+Restore",
     [](pa::Control& c, const std::string& text) {
       for (std::size_t at = 0; at < text.size(); at += kPiece) {
         const pa::Variant args[] = {pa::Variant(text.substr(at, kPiece)),
                                     pa::Variant(std::int16_t{at == 0 ? 1 : 0})};
         c.Invoke(MethodId("AppendEdifText"), args);
       }
       const pa::Variant restore[] = {pa::Variant(std::string())};
       c.Invoke(MethodId("RestoreSchematicFromEdifText"), restore);
       return text.size();
     }},
    {"GenWireList",
     [](pa::Control& c, const std::string&) {
       const pa::Variant args[] = {pa::Variant(std::int16_t{0}), pa::Variant(std::int16_t{1}),
                                   pa::Variant(std::int16_t{0})};
       const pa::CallResult r = c.Invoke(MethodId("GenWireList"), args);
       return static_cast<std::size_t>(r.ok() && r.value.type() == pa::VarType::I2 ? r.value.i2()
                                                                                   : 0);
     }},
    {"GetDeckBody",
     [](pa::Control& c, const std::string&) {
       std::vector<pa::Variant> args;
       for (std::int16_t v : {1, 1, 0, 1, 0, 0, 0}) args.emplace_back(v);
       return TextSize(c.Invoke(MethodId("GetDeckBody"), args));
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
  const std::filesystem::path config =
      std::filesystem::temp_directory_path() / "zx_schematic_bench";
  std::filesystem::create_directories(config);
  setenv("XDG_CONFIG_HOME", config.c_str(), 1);
  QApplication app(argc, argv);
  const int repetitions = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;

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
  std::printf("%-24s %14.2f %14.2f %8.2f   (target: at most 1.30)\n", "all four", total[0],
              total[1], total[1] / total[0]);
  return 0;
}
