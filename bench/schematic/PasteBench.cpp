// Copy, Paste and Delete in the circuit view: a grid of wired resistors, everything selected,
// copied into the module scrap (with its picture), pasted back and dropped at once, and a fresh
// grid deleted. Prints the time per part of each at 250 and at 1,000 resistors, and of the paste's
// build alone (before the drop).
//   skemora_paste_bench [repetitions]   (the best of each is kept; default 3)
// Run with QT_QPA_PLATFORM=offscreen where there is no display.
#include <QApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "skemora/CCktDoc.h"
#include "skemora/CircuitView.h"
#include "skemora/ModuleScrap.h"
#include "skemora/testing/DrawnParts.h"

namespace {

struct Times {
  double copy = 1e300, paste = 1e300, build = 1e300, erase = 1e300;
};

double Elapsed(const QElapsedTimer& timer) { return timer.nsecsElapsed() / 1e6; }

Times Measure(int parts, int repetitions) {
  Times best;
  for (int r = 0; r < repetitions; ++r) {
    auto doc = skemora::testing::WiredResistorGrid(parts, 25);
    skemora::CCircuitView view(doc.get(), nullptr);
    view.putPicture = [](const QImage&) { return true; };
    view.resize(1200, 900);
    view.show();
    QApplication::processEvents();
    view.SelectEverything();
    QElapsedTimer timer;
    timer.start();
    view.CopyToScrap();
    best.copy = std::min(best.copy, Elapsed(timer));

    doc->ClearDirtyLists();
    timer.restart();
    view.PasteFromScrap();
    best.build = std::min(best.build, Elapsed(timer));
    view.EndMoveSelection();
    best.paste = std::min(best.paste, Elapsed(timer));

    auto fresh = skemora::testing::WiredResistorGrid(parts, 25);
    skemora::CCircuitView other(fresh.get(), nullptr);
    other.resize(1200, 900);
    other.show();
    QApplication::processEvents();
    other.SelectEverything();
    timer.restart();
    other.OnEditDelete();
    best.erase = std::min(best.erase, Elapsed(timer));
    skemora::ClearScrap();
  }
  return best;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const int repetitions = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
  const Times small = Measure(250, repetitions);
  const Times large = Measure(1000, repetitions);
  const auto row = [](const char* what, double at250, double at1000) {
    std::printf("%-6s %.4f ms per part at 250, %.4f at 1,000 (%.2f times, target at most 1.50)\n",
                what, at250 / 250, at1000 / 1000, (at1000 / 1000) / (at250 / 250));
  };
  row("copy", small.copy, large.copy);
  row("paste", small.paste, large.paste);
  // The paste's own build, before the drop joins the pasted wiring to what lies under it.
  row("  build", small.build, large.build);
  row("delete", small.erase, large.erase);
  return 0;
}
