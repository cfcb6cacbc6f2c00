#pragma once
// What plot building reads of the run a result set belongs to. The simulation interface's
// graph factory installs the source that fills it from the running interface
// (GraphsContext::runState); without one only the results document's own flags are known.
#include <array>
#include <cstdint>

namespace zantrax {

class CSimulationResult;

struct PlotRunState {
  static constexpr int kRunIndexCount = 10;
  bool sweep = false;
  bool monteCarlo = false;
  // The interface's run indices and run counter at the data block.
  std::array<std::int16_t, kRunIndexCount> runIndices{-1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
  int runCounter = -1;
  // Monte Carlo index dimensions of the top result's analysis.
  int monteCarloDimensions = 0;
  // Run-index dimensions of the sweep.
  int sweepDimensions = 0;
  // A live run (Step, Walk, the interactive run): each signal holds only its newest sample.
  bool liveRun = false;
  // The analysis adds no run index of its own.
  bool isScalar = false;
  bool showInternalSignals = false;
  // An instrument's own run is going on.
  bool instrumentRun = false;
};

using PlotRunStateSource = PlotRunState (*)(CSimulationResult* result);

}  // namespace zantrax
