// A ladder of 2,000 resistors read from circuit text, every net given a voltage and every pin
// a current: the time of a first SetAnalogDisplayStatus with voltage and current texts on
// (each label made) and of a second one after new values (each label re-texted), medians of
// several documents. Target: the second under 50 ms and not slower than the first.
#include <QGuiApplication>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "skemora/CCktDoc.h"
#include "skemora/CElementInList.h"
#include "skemora/CPart.h"
#include "skemora/CWire.h"
#include "skemora/testing/ResultCircuits.h"

namespace {

using namespace skemora;

constexpr int kResistors = 2000;
constexpr int kRuns = 5;

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

template <class F>
double TimeMs(F f) {
  const auto start = std::chrono::steady_clock::now();
  f();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
      .count();
}

// Every net and every resistor pin takes a value that differs with the round.
void SetValues(CCktDoc& doc, int round) {
  std::vector<std::string> nets;
  for (CElementInList* e : doc.wires.Slots())
    if (auto* wire = dynamic_cast<CWire*>(e)) nets.push_back(wire->GetName());
  for (std::size_t k = 0; k < nets.size(); ++k)
    doc.SetNodeVoltage(nets[k], 0.001 * static_cast<double>(k + 1) + round);
  for (CElementInList* e : doc.parts.Slots())
    if (auto* part = dynamic_cast<CPart*>(e)) {
      const std::string name = part->GetRefName();
      doc.SetBranchCurrent(name, "1", 1e-3 * (round + 1));
      doc.SetBranchCurrent(name, "2", -1e-3 * (round + 1));
    }
}

void Show(CCktDoc& doc) {
  doc.SetAnalogDisplayStatus(false, false, false, true, true, false, false, false, false);
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  const std::string text = testing::LadderText(kResistors);
  std::vector<double> reads, firsts, seconds;
  std::size_t labels = 0;
  for (int run = 0; run < kRuns; ++run) {
    auto doc = std::make_unique<CCktDoc>();
    reads.push_back(TimeMs([&] { doc->BuildFromText(text); }));
    SetValues(*doc, 0);
    firsts.push_back(TimeMs([&] { Show(*doc); }));
    labels = 0;
    for (CElementInList* e : doc->textFields.Slots()) labels += e ? 1 : 0;
    SetValues(*doc, 1);
    seconds.push_back(TimeMs([&] { Show(*doc); }));
  }
  const double first = Median(firsts), second = Median(seconds);
  std::printf("ladder of %d resistors read from circuit text: %.1f ms, %zu value labels\n",
              kResistors, Median(reads), labels);
  std::printf("first SetAnalogDisplayStatus (labels made):      %8.2f ms\n", first);
  std::printf("second SetAnalogDisplayStatus (labels re-texted): %8.2f ms\n", second);
  std::printf("target: second under 50 ms and not slower than the first: %s\n",
              second < 50.0 && second <= first ? "met" : "NOT met");
  return 0;
}
