// Scenario values put into the real schematic control and run as the program runs them: the
// program's own start-up hosts the control, the RC project is read from its circuit text, a
// part value is captured, changed and put back, and each run goes through the engine library
// on ngspice.
#include <gtest/gtest.h>

#include <cmath>

#include "ProjectSimIfBinding.h"
#include "RealControlFixture.h"
#include "RealEngineSupport.h"
#include "zantrax/scenarios/ParameterDistribution.h"
#include "zantrax/projects/CktDoc.h"
#include "zantrax/projects/SchematicControl.h"
#include "zantrax/results/simResDoc.h"
#include "zantrax/results/simResSignals.h"

namespace zxtest {
namespace {

using platform::testing::DataPath;
using platform::testing::Messages;

// Runs the RC low-pass on ngspice with R1 changed and then put back, and compares the output
// voltage with the charging formula. The fixture's engine is installed in the project's simulation
// interface and keeps the decks it is given, so a test can check both the circuit text sent and
// the result. The original value has to be captured before a scenario value is applied, because
// the way back uses that capture.
class ScenarioRuns : public RealProgram {
 protected:
  // v(out) at 2 ms of a new batch run.
  double RunAndReadOutAt2ms(zantrax::CircuitProjectSimIF& simIF) {
    // Emptied so that a deck count of one afterwards speaks for this run alone.
    engine.decks.clear();
    form->RunBatchClick();
    for (const std::string& m : Messages().Texts()) ADD_FAILURE() << "message: " << m;
    Messages().Clear();
    zantrax::CSimulationResult* transient = simIF.FindSimulationResult(3);
    if (!transient || !transient->GetIndexSignal()) {
      ADD_FAILURE() << "no transient result";
      // NaN fails the callers' EXPECT_NEAR, so a missing result cannot pass for a voltage.
      return std::nan("");
    }
    zantrax::TQVSignal* vout = Derived(*transient, "vout", "v(out)");
    if (!vout) return std::nan("");
    return At(*vout, *transient->GetIndexSignal(), 2e-3);
  }

  DeckWatch engine;
};

TEST_F(ScenarioRuns, ACapturedResistanceChangedAndPutBackMovesTheRcChargeOnNgspice) {
  const std::filesystem::path dir = TestDir() / "scenario";
  std::filesystem::create_directories(dir);
  const std::filesystem::path file = dir / "rc_lowpass.cpr";
  std::filesystem::copy_file(DataPath("rc_lowpass.cpr"), file,
                             std::filesystem::copy_options::overwrite_existing);
  zantrax::CCircuitProject* project = OpenProject(file);
  ASSERT_NE(project, nullptr);
  Messages().Clear();
  auto* simIF = dynamic_cast<zantrax::CircuitProjectSimIF*>(project->GetProjectSimIF());
  ASSERT_NE(simIF, nullptr);
  simIF->SetEngine(&engine);
  // With the AC sweep off, a batch run sends a single deck, the transient one.
  simIF->SetACEnabled(false);
  zantrax::CSimulation* tran = simIF->GetAnalysis(3);
  ASSERT_TRUE(simIF->GetTranEnabled());
  tran->SetParamByKeyword("tstep", "10u");
  tran->SetParamByKeyword("tstop", "3m");
  // A ceiling of 10 us is a hundredth of the 1 ms time constant, which keeps the curve fine enough
  // for the 0.5 % tolerance below.
  tran->SetParamByKeyword("tmax", "10u");
  ASSERT_EQ(project->m_schematics.Count(), 1);
  zantrax::CCktDoc* doc = project->m_schematics.Get(0);

  zantrax::TParameterDistribution r;
  r.paramtype = 1;
  r.partName = "R1";
  r.paramName = "resistance";
  r.circuit = doc;
  r.cktTitle = doc->GetTitle();
  ASSERT_NE(doc->Ctl(), nullptr);
  doc->SelectCircuit();
  ASSERT_GT(doc->Ctl()->GetParamCount("R1"), 0);
  // Fills r.original from the schematic; "1k" there reads as 1000.
  project->CaptureOriginalValue(r);
  ASSERT_TRUE(r.original);
  EXPECT_DOUBLE_EQ(r.original->GetDouble(), 1000.0) << r.original->m_text;

  project->ApplyScenarioValue(zantrax::CValue("2k", zantrax::kTypeReal, -1), r, 0, false);
  const double oneTau = RunAndReadOutAt2ms(*simIF);
  ASSERT_EQ(engine.decks.size(), 1u);
  EXPECT_NE(engine.decks[0].find("2k"), std::string::npos) << engine.decks[0];
  // At 2k the time constant doubles to 2 ms, so 2 ms is one time constant: 1 - exp(-1) = 0.632,
  // give or take 0.0032.
  EXPECT_NEAR(oneTau, 1.0 - std::exp(-1.0), 0.005 * (1.0 - std::exp(-1.0))) << engine.decks[0];

  project->ApplyParameterValue(*r.original, r);
  const double twoTau = RunAndReadOutAt2ms(*simIF);
  ASSERT_EQ(engine.decks.size(), 1u);
  // Back at 1k, the same 2 ms is two time constants: 1 - exp(-2) = 0.865. A value left at 2k would
  // give 0.632 again and fail.
  EXPECT_NEAR(twoTau, 1.0 - std::exp(-2.0), 0.005 * (1.0 - std::exp(-2.0))) << engine.decks[0];
}

}  // namespace
}  // namespace zxtest
