// A chart file of one 10^6-point series written and read, against writing and reading the same
// numbers with plain std::to_chars and std::from_chars loops. Prints
// "chart_file_ratio write <w> read <r>" (each the chart file's time over the plain loop's).
#include <charconv>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "zantrax/charts/ChartFile.h"

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point from) {
  return std::chrono::duration<double>(Clock::now() - from).count();
}

// The shortest of five runs; the callable's results stay in the variables it captures, so the last
// run's output is there for the next measurement.
template <typename F>
double Best(F&& f) {
  double best = 1e9;
  for (int i = 0; i < 5; ++i) {
    const auto start = Clock::now();
    f();
    best = std::min(best, Seconds(start));
  }
  return best;
}

}  // namespace

int main() {
  constexpr std::size_t kPoints = 1000000;
  zantrax::charts::ChartFileContent content;
  content.axes = {{0, 0.0, 1e-3, false, false, "time", true}};
  zantrax::charts::ChartFileSeries series;
  series.title = "v(out)";
  for (std::size_t i = 0; i < kPoints; ++i) {
    series.x.push_back(static_cast<double>(i) * 1e-9);
    // Rises from 0 to about 0.578 at the last point (1 - 1 / 2.37), giving mostly values with long
    // decimal expansions.
    series.y.push_back(1.0 - 1.0 / (1.0 + static_cast<double>(i) * 1.37e-6));
  }
  // Pushes a copy, so the plain loops below can still read the same numbers from series.
  content.series.push_back(series);

  std::string file;
  const double write = Best([&] { file = zantrax::charts::WriteChartFile(content); });
  std::size_t sink = 0;
  const double read = Best([&] {
    const auto back = zantrax::charts::ReadChartFile(file);
    // A failed read adds nothing. With every point read back, the five reads here and the five
    // plain ones bring the printed total to 10000000.
    sink += back ? back->series[0].x.size() : 0;
  });

  std::string plain;
  const double plainWrite = Best([&] {
    // Clearing normally keeps the capacity, so mainly the first repeat pays for growing the
    // string.
    plain.clear();
    char buffer[40];
    for (std::size_t i = 0; i < kPoints; ++i) {
      // Seventeen significant digits are enough to restore any double exactly, and such a number
      // fits easily in 40 characters.
      auto r = std::to_chars(buffer, buffer + 40, series.x[i], std::chars_format::general, 17);
      plain.append(buffer, r.ptr);
      plain += ' ';
      r = std::to_chars(buffer, buffer + 40, series.y[i], std::chars_format::general, 17);
      plain.append(buffer, r.ptr);
      plain += '\n';
    }
  });
  const double plainRead = Best([&] {
    std::vector<double> x(kPoints), y(kPoints);
    const char* p = plain.data();
    const char* end = p + plain.size();
    for (std::size_t i = 0; i < kPoints && p < end; ++i) {
      // The + 1 steps over the separator, a space after x and a newline after y; after the last
      // newline p equals end.
      p = std::from_chars(p, end, x[i]).ptr + 1;
      p = std::from_chars(p, end, y[i]).ptr + 1;
    }
    sink += x.size();
  });
  std::printf("chart_file write %.3f s read %.3f s; plain write %.3f s read %.3f s (%zu)\n", write,
              read, plainWrite, plainRead, sink);
  // A ratio above 1 means that the chart file is slower than the plain loop.
  std::printf("chart_file_ratio write %.2f read %.2f\n", write / plainWrite, read / plainRead);
  return 0;
}
