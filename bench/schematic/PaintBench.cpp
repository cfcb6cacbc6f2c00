// Paints of the circuit view over generated circuits: N resistors on a grid, each wired to its
// right-hand neighbour, shown whole in a 1600 x 1000 viewport. Prints the full paint's time
// per part at N = 1,000 and 4,000, their ratio (near 1 when a paint grows with its circuit),
// and the time of the dirty redraw after one part moved against the full paint.
//   skemora_paint_bench [repetitions]   (the best of each is kept; default 5)
// Run with QT_QPA_PLATFORM=offscreen where there is no display.
#include <QApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "skemora/CCktDoc.h"
#include "skemora/CExtPin.h"
#include "skemora/CPart.h"
#include "skemora/CircuitView.h"
#include "skemora/testing/DrawnParts.h"
#include "zxbench/BestTime.h"

namespace {

struct Result {
  double fullPerPart;  // microseconds
  double full;         // milliseconds
  double dirty;        // milliseconds
};

Result Measure(int parts, int repetitions) {
  std::vector<skemora::CPart*> placed;
  auto doc = skemora::testing::WiredResistorGrid(parts, parts >= 4000 ? 80 : 40, &placed);
  skemora::CPart* middle = placed[parts / 2];

  skemora::CCircuitView view(doc.get(), nullptr);
  view.resize(1600 + 20, 1000 + 20);
  view.show();
  QApplication::processEvents();
  view.FitCircuitInView();
  QApplication::processEvents();

  Result result{};
  result.full = zxbench::BestMilliseconds(repetitions, [&] { view.viewport()->repaint(); });
  result.fullPerPart = result.full * 1000.0 / parts;
  int step = 0;
  result.dirty = zxbench::BestMilliseconds(repetitions, [&] {
    doc->AddDirtyPart(middle);
    view.MoveSelectedParts(++step % 2 ? 96 : -96, 0, false);
    view.RedrawDirty();
    QApplication::processEvents();
  });
  return result;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const int repetitions = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
  const Result small = Measure(1000, repetitions);
  const Result large = Measure(4000, repetitions);
  std::printf(
      "full paint per part: %.3f us at 1,000 parts, %.3f us at 4,000 (ratio %.2f, target "
      "at most 1.30)\n",
      small.fullPerPart, large.fullPerPart, large.fullPerPart / small.fullPerPart);
  std::printf(
      "dirty redraw after one part moved at 4,000 parts: %.3f ms against a full paint of "
      "%.3f ms (%.3f of it, target at most 0.050)\n",
      large.dirty, large.full, large.dirty / large.full);
  return 0;
}
