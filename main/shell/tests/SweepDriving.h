#pragma once
// A parameter sweep set up as the sweep set-up form leaves it, for the run tests.
#include <gtest/gtest.h>

#include <string>

#include "zantrax/analyses/simulate.h"
#include "zantrax/projects/CircuitProject.h"
#include "zantrax/scenarios/ScenarioArray.h"

namespace zxtest {

// The resistor's resistance 1k to 3k by 1k at level 0 of the analysis's sweep array, the array
// brought up to date with the circuit first; the analysis made current, its sweep column
// checked, its run column not, and the sweep page's graph output on.
inline void SweepResistorOneToThreeK(zantrax::CCircuitProject& project,
                                     zantrax::CSimulation& analysis, const std::string& resistor) {
  project.m_currentAnalysis = &analysis;
  zantrax::TScenarioArray* array = project.RefreshAnalysisArray(analysis, false);
  ASSERT_NE(array, nullptr);
  zantrax::TPartDistribution* part = array->FindPartDistribution(resistor);
  ASSERT_NE(part, nullptr);
  zantrax::TParameterDistribution* r = part->FindParameter("resistance");
  ASSERT_NE(r, nullptr);
  r->disttype = zantrax::kDistLinear;
  r->start = 1000;
  r->end = 3000;
  r->increment = 1000;
  r->level = 0;
  array->scenarioCount[0] = r->GetValueCount();
  ASSERT_EQ(array->scenarioCount[0], 3);
  analysis.m_outputs.enabled = false;
  analysis.m_outputs.enableSweep = true;
  analysis.m_outputs.DisplayGraphSweep = true;
}

}  // namespace zxtest
