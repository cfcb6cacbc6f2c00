// Reading a digital subcircuit text: texts of 1,000 and 5,000 inverters in a chain (one
// instance block and one net block per inverter) read by TSubcktModel::ParseText, the time per
// instance of both printed beside the floor, a plain loop over the same texts that only counts
// their parentheses. Median of five runs after a warm-up. Target: the time per instance at
// 5,000 stays within 1.3 times that at 1,000 (the reader is linear in the text's length).
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "skemora/LogicModels.h"
#include "skemora/TSubcktModel.h"

namespace {

constexpr int kRuns = 5;

double MedianSeconds(const std::function<void()>& run) {
  run();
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

std::string ChainText(int count) {
  std::string text = "(subckt CHAIN\r\n(Interface \r\n(port A)\r\n(port Y)\r\n)\r\n\r\n";
  for (int i = 0; i < count; ++i)
    text += "(instance U" + std::to_string(i) +
            "\r\n(cellRef (string Inverter 7404))\r\n(Interface \r\n(port In\r\n(Direction In)\r\n"
            ") \r\n(port Y\r\n(Direction Out)\r\n) \r\n)\r\n)\r\n";
  for (int i = 0; i <= count; ++i) {
    text += "(net N" + std::to_string(i) + "\r\n(joined\r\n";
    text += i == 0 ? std::string("(portRef A)\r\n")
                   : "(portRef Y (instanceRef U" + std::to_string(i - 1) + "))\r\n";
    text += i == count ? std::string("(portRef Y)\r\n")
                       : "(portRef In (instanceRef U" + std::to_string(i) + "))\r\n";
    text += "))\r\n";
  }
  return text + ")\r\n";
}

}  // namespace

int main() {
  skemora::RegisterLogicModels();
  double perInstance[2] = {0, 0};
  const int sizes[2] = {1000, 5000};
  for (int k = 0; k < 2; ++k) {
    const std::string text = ChainText(sizes[k]);
    skemora::TSubcktModel model;
    model.SetText(text);
    const double read = MedianSeconds([&] { model.ParseText(false); });
    long parens = 0;
    const double floor = MedianSeconds([&] {
      parens = 0;
      for (char c : text) parens += c == '(' || c == ')';
    });
    if (model.SubModelCount() != sizes[k]) {
      std::printf("read %d instances of %d\n", model.SubModelCount(), sizes[k]);
      return 1;
    }
    perInstance[k] = read / sizes[k];
    std::printf("instances %d: %.3f us per instance (floor %.4f us, %ld parentheses)\n", sizes[k],
                perInstance[k] * 1e6, floor / sizes[k] * 1e6, parens);
  }
  const double ratio = perInstance[1] / perInstance[0];
  std::printf("ratio 5000/1000 per instance: %.2f (target at most 1.3)\n", ratio);
  return 0;
}
