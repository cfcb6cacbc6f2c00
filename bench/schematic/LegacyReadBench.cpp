// Old binary circuit files of 500 and 2,000 wired resistors at version 161, written by the
// circuit file generator of the tests, read and converted by the document's reader. Prints the
// time per part at both sizes and their ratio (a membership pass that walked every wire for
// every pin would show here), against a plain copy of the same bytes as the floor.
//   skemora_legacy_read_bench [repetitions]   (the best of each is kept; default 3)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "CircuitFileWriter.h"
#include "skemora/CCktDoc.h"
#include "skemora/connectivity/legacy/LegacyResults.h"
#include "skemora/document_editing/legacy/LegacyCircuit.h"

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// Seconds per part for reading the file into a new document, and for copying its bytes.
void PerPart(int resistors, int repetitions, double& read, double& copied) {
  const std::string bytes = skemora::legacytest::CircuitFile(161, skemora::legacytest::ResistorChain(resistors));
  read = copied = 1e100;
  for (int r = 0; r < repetitions; ++r) {
    Clock::time_point start = Clock::now();
    skemora::CCktDoc doc;
    if (!skemora::ReadLegacyCircuit(doc, bytes)) {
      std::fprintf(stderr, "the file of %d resistors did not read\n", resistors);
      std::exit(1);
    }
    read = std::min(read, Seconds(start));
    start = Clock::now();
    std::string copy(bytes);
    volatile char last = copy.back();
    (void)last;
    copied = std::min(copied, Seconds(start));
  }
  read /= resistors + 2;
  copied /= resistors + 2;
}

}  // namespace

int main(int argc, char** argv) {
  const int repetitions = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
  skemora::RegisterLegacyResultClasses();
  double small = 0, large = 0, smallFloor = 0, largeFloor = 0;
  PerPart(500, repetitions, small, smallFloor);
  PerPart(2000, repetitions, large, largeFloor);
  std::printf("read and converted, per part:   500 resistors %.2f us, 2000 resistors %.2f us\n",
              small * 1e6, large * 1e6);
  std::printf("plain copy of the bytes, per part: %.4f us, %.4f us\n", smallFloor * 1e6,
              largeFloor * 1e6);
  std::printf("per part at 2000 / at 500: %.2f (target 1.3 or less)\n", large / small);
  return 0;
}
