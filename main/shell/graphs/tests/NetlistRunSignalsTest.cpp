// A netlist project's run start in the program: its requested plot is in the graph template
// before the engine runs, and the run on ngspice fills the requested signal.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ProjectSimIfBinding.h"
#include "RealControlFixture.h"
#include "RealEngineSupport.h"
#include "zantrax/graphs/GraphDoc.h"
#include "zantrax/projects/CircuitProject.h"
#include "zantrax/projects/CircuitWorkspace.h"
#include "zantrax/projects/NetlistDoc.h"
#include "zantrax/results/simResDoc.h"

namespace zxtest {
namespace {

using platform::testing::Messages;

// The engine library as the program installs it; at the run it notes the transient graph
// template's plots.
struct TemplateWatch final : PassedOnEngine {
  // Notes the deck and the template's plots before passing the call on; read after the run, they
  // could not show whether the plot was there beforehand.
  int RunSimulation(int resume, char deep, char wide, const char* deck) override {
    decks.emplace_back(deck);
    // Without a simIF or a matching graph template no plots are noted, but the run still goes
    // ahead.
    if (auto* t =
            simIF ? dynamic_cast<zantrax::CGraphDoc*>(simIF->FindGraphTemplate(3, 0, 1)) : nullptr)
      for (zantrax::TQVSignal* plot : t->m_signalList)
        if (plot) templatePlots.emplace_back(plot->GetFullTitle());
    return real.RunSimulation(resume, deep, wide, deck);
  }
  // Set by the test before the run; left null, templatePlots stays empty.
  zantrax::CircuitProjectSimIF* simIF = nullptr;
  std::vector<std::string> decks, templatePlots;
};

using NetlistRunSignals = RealProgram;

TEST_F(NetlistRunSignals, ADividersPlotRequestIsInTheGraphTemplateAndReadsHalfTheSupply) {
  form->RunMenuHandler("NewNetlistProject1Click");
  zantrax::CCircuitProject* project = workspace().GetActiveProject();
  auto* doc = dynamic_cast<zantrax::CNetlistDoc*>(project->GetNetlistDocument());
  ASSERT_NE(doc, nullptr);
  auto* simIF = dynamic_cast<zantrax::CircuitProjectSimIF*>(project->GetProjectSimIF());
  ASSERT_NE(simIF, nullptr);
  zantrax::CSimulation* tran = simIF->GetAnalysis(3);
  tran->m_outputs.enabled = true;
  ASSERT_EQ(tran->ReadControlLine("1u 10u"), 1);
  // SPICE takes the first line as the title, so "divider" keeps V1 from being swallowed. The .plot
  // text is appended directly, so the control line has to bring its own line end.
  doc->SetText("divider\nV1 1 0 DC 5\nR1 1 2 1k\nR2 2 0 1k\n" +
               std::string(tran->GetControlLine()) + ".plot tran v(2)\n.end\n");

  TemplateWatch engine;
  engine.simIF = simIF;
  simIF->SetEngine(&engine);
  // Drops earlier messages, so the check at the end sees the run's alone.
  Messages().Clear();
  form->RunMenuHandler("RunLiveClick");
  // Stops here if no deck came, since decks[0] is read below.
  ASSERT_EQ(engine.decks.size(), 1u);
  EXPECT_NE(std::find(engine.templatePlots.begin(), engine.templatePlots.end(), "v(2)"),
            engine.templatePlots.end())
      << "prepared before the engine ran";
  EXPECT_TRUE(tran->m_outputs.DisplayGraph);

  zantrax::CSimulationResult* r = simIF->FindSimulationResult(3);
  ASSERT_NE(r, nullptr) << engine.decks[0];
  zantrax::TQVSignal* middle = r->FindSignal("v(2)");
  ASSERT_NE(middle, nullptr) << engine.decks[0];
  // With no points the loop below would pass without checking anything.
  ASSERT_GE(middle->GetLength(), 1);
  // The source is DC, so each time point reads 5 V * 1k / (1k + 1k) = 2.5 V.
  for (int i = 0; i < middle->GetLength(); ++i) EXPECT_NEAR(middle->GetReal(i), 2.5, 1e-6) << i;
  for (const std::string& m : Messages().Texts()) ADD_FAILURE() << "message: " << m;
}

}  // namespace
}  // namespace zxtest
