#pragma once
// The state of an analysis's Monte Carlo series between its start and its end, kept through a
// pause.
#include <cstdint>
#include <vector>

#include "zantrax/analyses/simulate.h"
#include "zantrax/results/simResDoc.h"
#include "zantrax/scenarios/ScenarioArray.h"

namespace zantrax {

struct CSimulation::MonteCarloRun {
  MonteCarloRun() = default;
  ~MonteCarloRun() {
    if (index) index->Release();
    if (result) result->Release();
    for (TParameterDistribution* d : list)
      if (d) d->Release();
    if (array) array->Release();
  }
  MonteCarloRun(const MonteCarloRun&) = delete;
  MonteCarloRun& operator=(const MonteCarloRun&) = delete;

  // The array and the varied distributions are held while the series lasts: the set-up form
  // may give the analysis a new array, or the circuit drop a part, while it is paused.
  TScenarioArray* array = nullptr;
  SweepList list;
  // The result that collects the series (none for a series of one index dimension that is not
  // scalar), its "index" signal and its results document; one reference each on the first two.
  CSimulationResult* result = nullptr;
  TQVSignal* index = nullptr;
  CSimResParent* doc = nullptr;
  // The run the series stands at, and the interface's carried byte from before it.
  int run = -1;
  std::uint8_t carriedByte = 0;
  // The series went to the engine as one run of a step per run, and that run is still open
  // (running or paused).
  bool shared = false;
  bool engineOpen = false;
  // A shared series' values of every run, drawn before the engine run, in the list's order.
  std::vector<std::vector<CValue>> drawn;
};

}  // namespace zantrax
