// An operating-point sweep in the program as shipped (its own start-up, the real schematic
// control, the starter parts database, ngspice): a divider of 1 V across R1 (1k) from "in" to
// "out" and R2 to ground, R2 swept 1k to 5k by "Run Test Batch...". The sweep's cartesian graph
// holds one point per swept value, v(out) = R2 / (1k + R2).
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <string>
#include <vector>

#include "RealEngineSupport.h"
#include "StarterProgramFixture.h"
#include "zantrax/charts/Chart.h"
#include "zantrax/graphs/GraphDoc.h"
#include "zantrax/graphs/ui/GraphWindow.h"
#include "zantrax/scenarios/ScenarioArray.h"

namespace zxtest {
namespace {

using zantrax::CGraphDoc;
using zantrax::GraphWindow;
using zantrax::charts::CChartSeriesQt;

// Checks a swept operating point from the drawn circuit through to the curve in the graph window.
// SetUp places and wires the divider, loads it and leaves the project and its simulation interface
// ready. The test then fills in the analysis's scenario array directly, starts the batch and looks
// for the graph among the project's documents. Out() ties the two ends together, since the curve
// is found by the net name the netlist gives.
class SweepRunPoints : public StarterProgram {
 protected:
  void SetUp() override {
    StartActive(true);
    if (HasFatalFailure()) return;
    // The pointer may still rest on the first place after an earlier test; from here its move
    // there is seen.
    QTest::mouseMove(Port(), QPoint(1, 1));
    divider = PlaceDivider();
    ASSERT_TRUE(divider.Placed());
    const std::string text = Wired(Text(), {{"in", {divider.v + ":+", divider.r1 + ":1"}},
                                            {"out", {divider.r1 + ":2", divider.r2 + ":1"}},
                                            {"0", {divider.r2 + ":2", divider.v + ":-",
                                                   divider.g + ":g"}}});
    ASSERT_FALSE(text.empty());
    LoadCircuit(*form, Form(), text);
    Form()->Document()->SelectCircuit();
    Ctl()->SetParamValue(divider.v, "dc", "1", 1);
    Ctl()->SetParamValue(divider.r1, "resistance", "1k", 1);
    // None of the swept values: a point run at this one would give 0.6875, which no expected point
    // has.
    Ctl()->SetParamValue(divider.r2, "resistance", "2.2k", 1);
    project = Form()->Document()->GetProject();
    simIF = dynamic_cast<zantrax::CircuitProjectSimIF*>(project->GetProjectSimIF());
    ASSERT_NE(simIF, nullptr);
    // Passed by address, so the engine is a fixture member and outlives the runs.
    simIF->SetEngine(&engine);
    FailOnMessages();
  }
  void TearDown() override {
    StarterProgram::TearDown();
    ipc_stop();
  }
  // v() of the net between the resistors, by its name in R1's deck line.
  std::string Out() {
    const std::string deck = std::string(simIF->GetNetlist());
    // The newline ties the match to a line start and the space keeps R10 out. A line "R1 in out
    // 1k" gives "v(out)"; "v(?)" makes the curve lookup fail by name.
    const std::size_t at = deck.find("\nR1 ");
    if (at == std::string::npos) return "v(?)";
    const std::size_t end = deck.find_first_of("\r\n", at + 1);
    const std::vector<std::string> words =
        platform::Words(std::string_view(deck).substr(at + 1, end - at - 1));
    return words.size() < 3 ? std::string("v(?)") : "v(" + words[2] + ")";
  }

  DividerParts divider;
  zantrax::CCircuitProject* project = nullptr;
  zantrax::CircuitProjectSimIF* simIF = nullptr;
  PassedOnEngine engine;
};

TEST_F(SweepRunPoints, AnOperatingPointSweepOfFiveValuesGivesAGraphOfFivePoints) {
  auto* op = dynamic_cast<zantrax::COpAnal*>(simIF->GetAnalysis(0));
  ASSERT_NE(op, nullptr);
  op->useTransientOP = false;
  project->m_currentAnalysis = op;
  // Brought up to date with the circuit first, so that R2 can be found in it.
  zantrax::TScenarioArray* array = project->RefreshAnalysisArray(*op, false);
  ASSERT_NE(array, nullptr);
  zantrax::TPartDistribution* part = array->FindPartDistribution(divider.r2);
  ASSERT_NE(part, nullptr);
  zantrax::TParameterDistribution* r2 = part->FindParameter("resistance");
  ASSERT_NE(r2, nullptr);
  r2->disttype = zantrax::kDistLinear;
  r2->start = 1000;
  r2->end = 5000;
  r2->increment = 1000;
  r2->level = 0;
  // The level's count is stored apart from the range: 1000 to 5000 by 1000, both ends included, is
  // 5.
  array->scenarioCount[0] = r2->GetValueCount();
  ASSERT_EQ(array->scenarioCount[0], 5);
  op->m_outputs.enabled = false;
  op->m_outputs.enableSweep = true;
  op->m_outputs.DisplayGraphSweep = true;

  RunTestBatch();
  FailOnMessages();

  GraphWindow* window = nullptr;
  // No break: the last matching graph with a window wins. Kind 0 is the operating point.
  for (zantrax::ProjectGraphDoc* g : project->m_graphDocs)
    if (CGraphDoc* doc = g ? g->AsGraphDoc() : nullptr;
        doc && doc->m_graphType == CGraphDoc::kCartesian && doc->m_analysisKind == 0)
      if (auto* w = dynamic_cast<GraphWindow*>(doc->m_graphForm)) window = w;
  ASSERT_NE(window, nullptr) << "the sweep's graph is shown";
  auto* curve = dynamic_cast<CChartSeriesQt*>(window->FindSeries(Out().c_str()));
  ASSERT_NE(curve, nullptr) << Out();
  ASSERT_EQ(curve->Count(), 5) << "one point per swept value";
  for (int i = 0; i < 5; ++i) {
    const double r = 1000.0 * (i + 1);
    // Whole ohms compare exactly; the voltages, 0.5 up to 0.8333, get a tolerance.
    EXPECT_EQ(curve->XValue(i), r);
    EXPECT_NEAR(curve->YValue(i), r / (1000.0 + r), 1e-6) << r;
  }
}

}  // namespace
}  // namespace zxtest
