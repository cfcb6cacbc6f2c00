#include "zantrax/core/StandardValues.h"

#include <algorithm>

namespace zantrax {

std::vector<std::string> StandardResistorValues() {
  static constexpr int kE96[96] = {
      100, 102, 105, 107, 110, 113, 115, 118, 121, 124, 127, 130, 133, 137, 140, 143,
      147, 150, 154, 158, 162, 165, 169, 174, 178, 182, 187, 191, 196, 200, 205, 210,
      215, 221, 226, 232, 237, 243, 249, 255, 261, 267, 274, 280, 287, 294, 301, 309,
      316, 324, 332, 340, 348, 357, 365, 374, 383, 392, 402, 412, 422, 432, 442, 453,
      464, 475, 487, 499, 511, 523, 536, 549, 562, 576, 590, 604, 619, 634, 649, 665,
      681, 698, 715, 732, 750, 768, 787, 806, 825, 845, 866, 887, 909, 931, 953, 976};
  std::vector<std::string> values;
  for (int v : kE96) values.push_back(std::to_string(v / 10) + "." + std::to_string(v % 10));
  for (long long scale = 1; scale <= 1000; scale *= 10)
    for (int v : kE96) values.push_back(std::to_string(v * scale));
  for (const char* v :
       {"1000000", "1100000", "1200000", "1300000", "1500000", "1600000", "1800000", "2000000"})
    values.emplace_back(v);
  return values;
}

double RoundToStandardValue(double value) {
  if (value == 0) return 0;
  static const std::vector<double> list = [] {
    std::vector<double> numbers;
    for (const std::string& v : StandardResistorValues()) numbers.push_back(std::stod(v));
    return numbers;
  }();
  const int last = static_cast<int>(list.size()) - 1;
  auto entry = [](int i) { return list[static_cast<std::size_t>(i)]; };
  if (value >= entry(last)) return entry(last);
  if (value < entry(0)) return entry(0);
  // The scan starts from an entry chosen by size and walks down.
  int k = value > 100000 ? 487 : value > 10000 ? 384 : value > 1000 ? 288 : value > 100 ? 193 : 97;
  k = std::min(k, last);
  while (k > 0 && entry(k) > value) --k;
  if (k + 1 > last) return entry(k);
  return value - entry(k) >= entry(k + 1) - value ? entry(k + 1) : entry(k);
}

}  // namespace zantrax
