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
using zxbench::Figures;
using zxbench::MethodId;
using zxbench::Step;
using zxbench::TextSize;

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

Figures Measure(const std::shared_ptr<pa::ControlLibrary>& library, int resistors,
                int repetitions) {
  const std::string text = skemora::testing::ResistorChainText(resistors);
  std::ofstream(TextFile(), std::ios::binary) << text;
  return zxbench::MeasureSteps(library, kSteps, text, repetitions);
}

}  // namespace

int main(int argc, char** argv) {
  const std::filesystem::path config = zxbench::PrepareHost("zx_build_bench");
  QApplication app(argc, argv);
  const int repetitions = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;

  TextFile() = (config / "chain.scm").string();
  const auto library = zxbench::OpenControlLibrary(SKEMORA_TEST_LIBRARY);
  const int sizes[] = {1000, 5000};
  Figures figures[2];
  for (int i = 0; i < 2; ++i) figures[i] = Measure(library, sizes[i], repetitions);

  zxbench::PrintPerPart(kSteps, sizes, figures, "both");
  return 0;
}
