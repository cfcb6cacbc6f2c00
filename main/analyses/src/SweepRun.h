#pragma once
// The state of an analysis's sweep between its start and its end, kept through a pause.
#include <array>

#include "zantrax/analyses/simulate.h"
#include "zantrax/results/simResDoc.h"
#include "zantrax/scenarios/ScenarioArray.h"

namespace zantrax {

struct CSimulation::SweepRun {
  static constexpr int kSlots = 10;  // the run-index slots of the interface

  SweepRun() { savedIndex.fill(-1); }
  ~SweepRun() {
    for (CSimulationResult*& r : levelResults)
      if (r) r->Release();
    for (TParameterDistribution* d : list)
      if (d) d->Release();
    if (array) array->Release();
  }
  SweepRun(const SweepRun&) = delete;
  SweepRun& operator=(const SweepRun&) = delete;

  // The array and the swept distributions are held while the sweep lasts: the set-up form may
  // give the analysis a new array, or the circuit drop a part, while the sweep is paused.
  TScenarioArray* array = nullptr;
  SweepList list;
  platform::automation::Control* control = nullptr;
  // The result each running level fills (one reference each) and the value index each level
  // has reached.
  std::array<CSimulationResult*, kSlots> levelResults{};
  std::array<int, kSlots> savedIndex{};
  int pausedLevel = -1;
  CSimulationResult* pausedResult = nullptr;
  // Set while a continued sweep goes down to the level whose run the pause interrupted.
  bool resuming = false;
};

}  // namespace zantrax
