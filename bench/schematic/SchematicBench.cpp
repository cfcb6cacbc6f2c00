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
using zxbench::Figures;
using zxbench::MethodId;
using zxbench::Step;
using zxbench::TextSize;

const Step kSteps[] = {
    {"AppendEdifText+Restore",
     [](pa::Control& c, const std::string& text) {
       zxbench::SendCircuitText(c, text);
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

Figures Measure(const std::shared_ptr<pa::ControlLibrary>& library, int resistors,
                int repetitions) {
  const std::string text = skemora::testing::ResistorChainText(resistors);
  return zxbench::MeasureSteps(library, kSteps, text, repetitions);
}

}  // namespace

int main(int argc, char** argv) {
  zxbench::PrepareHost("zx_schematic_bench");
  QApplication app(argc, argv);
  const int repetitions = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;

  const auto library = zxbench::OpenControlLibrary(SKEMORA_TEST_LIBRARY);
  const int sizes[] = {1000, 5000};
  Figures figures[2];
  for (int i = 0; i < 2; ++i) figures[i] = Measure(library, sizes[i], repetitions);

  zxbench::PrintPerPart(kSteps, sizes, figures, "all four");
  return 0;
}
