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
#include <memory>
#include <string>

#include "skemora/CCktDoc.h"
#include "skemora/CExtPin.h"
#include "skemora/CPart.h"
#include "skemora/CPin.h"
#include "skemora/CSegment.h"
#include "skemora/CSymbol.h"
#include "skemora/CircuitView.h"
#include "skemora/TRectangle.h"
#include "skemora/testing/DrawnParts.h"

namespace {

using skemora::CPoint;

// The best of the repetitions, in milliseconds.
double Best(int repetitions, const std::function<void()>& run) {
  double best = 1e300;
  for (int i = 0; i < repetitions; ++i) {
    QElapsedTimer timer;
    timer.start();
    run();
    best = std::min(best, timer.nsecsElapsed() / 1e6);
  }
  return best;
}

void AddResistorSymbol(skemora::CCktDoc& doc) {
  skemora::CSymbol symbol;
  symbol.SetTitle("res");
  symbol.InsertGraphicObject(-1, new skemora::TRectangle(16, 8, 48, 24));
  for (int k = 0; k < 2; ++k) {
    auto* pin = new skemora::CPin(k ? "2" : "1");
    pin->SetLocation(64 * k, 16);
    symbol.InsertGraphicObject(-1, pin);
  }
  doc.ReplaceSymbol(symbol);
}

struct Result {
  double fullPerPart;  // microseconds
  double full;         // milliseconds
  double dirty;        // milliseconds
};

Result Measure(int parts, int repetitions) {
  auto doc = std::make_unique<skemora::CCktDoc>();
  AddResistorSymbol(*doc);
  const int columns = parts >= 4000 ? 80 : 40;
  skemora::CPart* previous = nullptr;
  skemora::CPart* middle = nullptr;
  for (int i = 0; i < parts; ++i) {
    const CPoint at{(i % columns) * 384, (i / columns) * 288};
    skemora::CPart* part = skemora::testing::PlaceNamedPart(
        *doc, new skemora::CPart(doc.get()), "R" + std::to_string(i + 1), "res", at,
        skemora::testing::DeviceBehavior("RESISTOR"), {"1", "2"});
    part->AttachPinVertices(doc.get());
    if (previous && i % columns != 0) {
      skemora::CSegment* s = nullptr;
      doc->CreateSegment(s, previous->GetExtPin(1)->GetVertex(), part->GetExtPin(0)->GetVertex(),
                         false, -1);
    }
    if (i == parts / 2) middle = part;
    previous = part;
  }
  doc->showBorder = 0;
  doc->gridSpacing = 96;

  skemora::CCircuitView view(doc.get(), nullptr);
  view.resize(1600 + 20, 1000 + 20);
  view.show();
  QApplication::processEvents();
  view.FitCircuitInView();
  QApplication::processEvents();

  Result result{};
  result.full = Best(repetitions, [&] { view.viewport()->repaint(); });
  result.fullPerPart = result.full * 1000.0 / parts;
  int step = 0;
  result.dirty = Best(repetitions, [&] {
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
