#pragma once
// A parameter sweep set up as the sweep set-up form leaves it, for the run tests.
#include <gtest/gtest.h>

#include <string>

#include "zantrax/analyses/simulate.h"
#include "zantrax/projects/CircuitProject.h"
#include "zantrax/scenarios/ScenarioArray.h"

namespace zxtest {

// The part's parameter swept linearly from start to end by step at that level of the array,
// the level's count following; null when the array lists no such parameter.
inline zantrax::TParameterDistribution* SweepLinearly(zantrax::TScenarioArray& array,
                                                      const std::string& part,
                                                      const char* parameter, double start,
                                                      double end, double step, int level) {
  zantrax::TPartDistribution* p = array.FindPartDistribution(part);
  zantrax::TParameterDistribution* d = p ? p->FindParameter(parameter) : nullptr;
  if (!d) return nullptr;
  d->disttype = zantrax::kDistLinear;
  d->start = start;
  d->end = end;
  d->increment = step;
  d->level = level;
  array.scenarioCount[level] = d->GetValueCount();
  return d;
}

// The resistor's resistance 1k to 3k by 1k at level 0 of the analysis's sweep array, the array
// brought up to date with the circuit first; the analysis made current, its sweep column
// checked, its run column not, and the sweep page's graph output on.
inline void SweepResistorOneToThreeK(zantrax::CCircuitProject& project,
                                     zantrax::CSimulation& analysis, const std::string& resistor) {
  project.m_currentAnalysis = &analysis;
  zantrax::TScenarioArray* array = project.RefreshAnalysisArray(analysis, false);
  ASSERT_NE(array, nullptr);
  ASSERT_NE(SweepLinearly(*array, resistor, "resistance", 1000, 3000, 1000, 0), nullptr);
  ASSERT_EQ(array->scenarioCount[0], 3);
  analysis.m_outputs.enabled = false;
  analysis.m_outputs.enableSweep = true;
  analysis.m_outputs.DisplayGraphSweep = true;
}

}  // namespace zxtest
