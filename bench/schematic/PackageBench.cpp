// Gate parts in quad package instances (four gates to a 7400 on one shared DIP14), written as
// circuit text, read back into a new document and written again; and the same gates without
// instances. Prints the time per part at 1,000 and 4,000 gates, the ratio of the two sizes and
// the ratio with instances to without.
//   skemora_package_bench [repetitions]   (the best of each is kept; default 3)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "skemora/CCktDoc.h"
#include "skemora/CPackage.h"
#include "skemora/CPackagePin.h"
#include "skemora/CPart.h"
#include "skemora/CPartPackage.h"
#include "skemora/SectionLetters.h"
#include "skemora/testing/DrawnParts.h"

namespace {

using Clock = std::chrono::steady_clock;

std::string GatesText(int gates, bool instances) {
  skemora::CCktDoc doc;
  skemora::testing::AddSymbol(doc, "NAND", {"A", "B", "Y"});
  auto* dip = new skemora::CPackage;
  dip->m_name = "DIP14";
  dip->m_nPins = 14;
  dip->Retain();
  skemora::CPartPackage* instance = nullptr;
  for (int i = 0; i < gates; ++i) {
    skemora::CPart* gate = skemora::testing::PlaceNamedPart(
        doc, new skemora::CPart(&doc), "G" + std::to_string(i + 1), "NAND",
        skemora::CPoint{(i % 50) * 192, (i / 50) * 192},
        skemora::testing::DeviceBehavior("RESISTOR"), {"A", "B", "Y"});
    gate->m_parttitle = gate->m_devtitle = "7400";
    gate->m_partsPerPkg = 4;
    if (!instances) continue;
    if (i % 4 == 0) {
      instance = new skemora::CPartPackage;
      instance->SetTitle("U" + std::to_string(i / 4 + 1));
      instance->m_refPrefix = "U";
      instance->m_deviceTitle = "7400";
      instance->m_groupTitles = {"7400"};
      instance->m_groupStarts = {0};
      instance->m_groupCounts = {4};
      instance->m_slotsInUse.assign(4, 0);
      instance->SetFootprint(dip);
      for (int s = 0; s < 4; ++s)
        for (const char* pin : {"A", "B", "Y"}) {
          auto p = std::make_unique<skemora::CPackagePin>(pin, std::to_string(s * 3 + 1));
          p->m_partPinName = pin;
          p->m_group = skemora::SectionIndexToLetter(s);
          instance->AddPackagePin(std::move(p));
        }
      doc.AddDevice(instance);
    }
    instance->AddPart(*gate, -1);
  }
  dip->Release();
  return doc.WriteCircuitText();
}

// Seconds per part for reading the text into a new document and writing it again.
double PerPart(const std::string& text, int gates, int repetitions, std::size_t& written) {
  double best = 1e100;
  for (int r = 0; r < repetitions; ++r) {
    const Clock::time_point start = Clock::now();
    skemora::CCktDoc doc;
    doc.BuildFromText(text);
    written = doc.WriteCircuitText().size();
    best = std::min(best, std::chrono::duration<double>(Clock::now() - start).count());
  }
  return best / gates;
}

}  // namespace

int main(int argc, char** argv) {
  const int repetitions = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
  double with[2] = {}, without[2] = {};
  const int sizes[2] = {1000, 4000};
  for (int k = 0; k < 2; ++k) {
    std::size_t bytes = 0;
    with[k] = PerPart(GatesText(sizes[k], true), sizes[k], repetitions, bytes);
    std::printf("%5d gates in quad instances: %8.2f us per part (%zu bytes written)\n", sizes[k],
                with[k] * 1e6, bytes);
    without[k] = PerPart(GatesText(sizes[k], false), sizes[k], repetitions, bytes);
    std::printf("%5d gates without instances: %8.2f us per part (%zu bytes written)\n", sizes[k],
                without[k] * 1e6, bytes);
  }
  std::printf(
      "per part at 4,000 over 1,000: %.2f with instances (target 1.3 or less), %.2f without\n",
      with[1] / with[0], without[1] / without[0]);
  std::printf("with instances over without at 4,000: %.2f (target 1.5 or less)\n",
              with[1] / without[1]);
  return 0;
}
