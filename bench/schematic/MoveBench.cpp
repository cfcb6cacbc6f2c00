// Dragging a selection in the circuit view: 2,000 resistors on a grid, each wired to its
// right-hand neighbour, 500 of them (with their pin vertices) selected and dragged through 100
// pointer steps. Prints the time per step (the step's own work and the repaint it asks for)
// against a full paint of the viewport.
//   skemora_move_bench [repetitions]   (the best of each is kept; default 3)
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
#include "skemora/CVertex.h"
#include "skemora/CircuitView.h"
#include "skemora/testing/DrawnParts.h"
#include "zxbench/BestTime.h"

namespace {

using skemora::CPoint;

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const int repetitions = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
  constexpr int kParts = 2000, kSelected = 500, kColumns = 40, kSteps = 100;

  std::vector<skemora::CPart*> parts;
  auto doc = skemora::testing::WiredResistorGrid(kParts, kColumns, &parts);
  doc->snapToGrid = false;

  skemora::CCircuitView view(doc.get(), nullptr);
  view.resize(1600 + 20, 1000 + 20);
  view.show();
  QApplication::processEvents();
  view.FitCircuitInView();
  QApplication::processEvents();
  const double full = zxbench::BestMilliseconds(repetitions, [&] { view.viewport()->repaint(); });

  double perStep = 1e300;
  for (int r = 0; r < repetitions; ++r) {
    for (int i = 0; i < kSelected; ++i) {
      doc->AddDirtyPart(parts[i]);
      for (int k = 0; k < 2; ++k)
        if (skemora::CVertex* v = parts[i]->GetExtPin(k)->GetVertex(); !v->GetMark())
          doc->AddDirtyVertex(v);
    }
    const CPoint grab = parts[0]->GetExtPin(0)->GetVertex()->GetLocation();
    doc->SetCurrentPoint(grab.x, grab.y);
    view.BeginMoveSelection();
    // The first movement cuts the selection loose; it is not timed.
    doc->SetCurrentPoint(grab.x + 8, grab.y + 8);
    view.TrackMove(grab.x + 8, grab.y + 8, false);
    QApplication::processEvents();
    QElapsedTimer timer;
    timer.start();
    for (int s = 1; s <= kSteps; ++s) {
      const CPoint at{grab.x + 8 + 16 * s, grab.y + 8 + 8 * s};
      doc->SetCurrentPoint(at.x, at.y);
      view.TrackMove(at.x, at.y, false);
      QApplication::processEvents();
    }
    perStep = std::min(perStep, timer.nsecsElapsed() / 1e6 / kSteps);
    view.EndMoveSelection();
    view.FinishEdit(false);
    QApplication::processEvents();
  }
  std::printf(
      "drag of %d of %d wired resistors: %.3f ms per step against a full paint of %.3f ms "
      "(%.3f of it, target at most 0.100)\n",
      kSelected, kParts, perStep, full, perStep / full);
  return 0;
}
