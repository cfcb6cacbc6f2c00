// Table figures: LoadPlotData of a 10^6-row, three-column data table against reading the same
// file and converting its numbers in a plain loop, and a table window of that table filled
// and shown. Prints plot_file_load_ratio and table_open_ms (not a test: run it by hand).
#include <QApplication>
#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/Files.h"
#include "zantrax/core/CoreContext.h"
#include "zantrax/graphs/GraphDoc.h"
#include "zantrax/graphs/ui/TableWindow.h"

namespace {

constexpr int kRows = 1'000'000;
constexpr int kRepeats = 3;
using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// The plain loop: the whole file, then every number of every row after the heading line.
std::vector<std::vector<double>> PlainRead(const std::string& path) {
  std::string text;
  platform::ReadWholeFile(path, text);
  std::vector<std::vector<double>> columns(3);
  for (auto& c : columns) c.reserve(kRows);
  const char* p = text.data() + text.find('\n') + 1;
  const char* end = text.data() + text.size();
  int column = 0;
  while (p < end) {
    while (p < end && (*p == ' ' || *p == '\t' || *p == '\n')) ++p;
    if (p >= end) break;
    double v = 0.0;
    auto [next, error] = std::from_chars(p, end, v);
    if (error != std::errc()) break;
    columns[static_cast<std::size_t>(column)].push_back(v);
    column = (column + 1) % 3;
    p = next;
  }
  return columns;
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  zantrax::CoreContext::Get().Reset();

  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "zx_table_bench";
  std::filesystem::create_directories(dir);
  const std::string path = (dir / "table.txt").string();
  {
    std::string text = "time\tv(1)\tv(2)";
    text.reserve(static_cast<std::size_t>(kRows) * 40);
    char line[96];
    for (int i = 0; i < kRows; ++i) {
      const double t = i * 1e-9;
      std::snprintf(line, sizeof line, "\n%.6e\t%.6e\t%.6e", t, std::sin(t * 1e7),
                    std::exp(-t * 1e5));
      text += line;
    }
    platform::AtomicWriteFile(path, text);
  }

  Clock::duration plain = Clock::duration::max(), load = Clock::duration::max();
  std::size_t checksum = 0;
  for (int r = 0; r < kRepeats; ++r) {
    auto t0 = Clock::now();
    checksum += PlainRead(path)[2].size();
    plain = std::min(plain, Clock::now() - t0);
  }
  zantrax::CGraphDoc* kept = nullptr;
  for (int r = 0; r < kRepeats; ++r) {
    auto* doc = new zantrax::CGraphDoc;
    doc->SetGraphType(zantrax::CGraphDoc::kTable);
    auto t0 = Clock::now();
    doc->LoadPlotData(path);
    load = std::min(load, Clock::now() - t0);
    if (kept) delete kept;
    kept = doc;
  }
  zantrax::TQVSignal* last = kept->FindSignal("v(2)", 0);
  if (!last || last->GetLength() != kRows ||
      checksum != kRepeats * static_cast<std::size_t>(kRows)) {
    std::fprintf(stderr, "the table did not load whole\n");
    return 1;
  }

  // The window of that table, filled and shown.
  auto t0 = Clock::now();
  auto* window = new zantrax::TableWindow;
  window->SetDocument(kept);
  kept->SetTableForm(window);
  kept->SetForm(window);
  const auto f0 = Clock::now();
  window->FillGrid();
  const Clock::duration fill = Clock::now() - f0;
  window->resize(800, 600);
  window->show();
  QApplication::processEvents();
  const Clock::duration open = Clock::now() - t0;
  const int lines = window->Filler().lastLine;

  std::printf("plot_file_load_ms %.1f\n", Ms(load));
  std::printf("plain_read_ms %.1f\n", Ms(plain));
  std::printf("plot_file_load_ratio %.2f\n", Ms(load) / Ms(plain));
  std::printf("table_open_ms %.1f\n", Ms(open));
  std::printf("table_fill_ms %.1f\n", Ms(fill));
  std::printf("table_lines %d\n", lines);
  delete window;  // takes the document with it
  std::filesystem::remove_all(dir);
  return 0;
}
