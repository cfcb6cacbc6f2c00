// "Run Test Batch..." in the program as shipped (its own start-up, the real schematic control,
// the starter parts database, ngspice): with nothing enabled it says so and runs nothing.
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <string>
#include <vector>

#include "RealEngineSupport.h"
#include "StarterProgramFixture.h"

namespace zxtest {
namespace {

class BatchRuns : public StarterProgram {
 protected:
  // "Run Test Batch..." of the menu bar's "&Simulation" menu, triggered as a click does.
  void RunTestBatch() {
    for (QAction* top : form->menuBar()->actions()) {
      if (top->text() != "&Simulation" || !top->menu()) continue;
      for (QAction* item : top->menu()->actions())
        if (item->text() == "Run Test Batch...") {
          ASSERT_TRUE(item->isEnabled());
          item->trigger();
          return;
        }
    }
    FAIL() << "no Run Test Batch... in the Simulation menu";
  }

  DeckWatch engine;
};

TEST_F(BatchRuns, WithNothingEnabledItSaysSoAndStartsNothing) {
  ASSERT_NE(Form(), nullptr) << "the new circuit of the start-up";
  zantrax::CCircuitProject* project = Form()->Document()->GetProject();
  auto* interface = dynamic_cast<zantrax::CircuitProjectSimIF*>(project->GetProjectSimIF());
  ASSERT_NE(interface, nullptr);
  ASSERT_FALSE(interface->HasEnabledAnalyses());
  interface->SetEngine(&engine);
  platform::testing::Messages().Clear();

  RunTestBatch();

  EXPECT_EQ(platform::testing::Messages().Texts(),
            std::vector<std::string>{"No analysis is enabled: tick one on the Tests page."});
  EXPECT_TRUE(engine.decks.empty()) << "no run";
  EXPECT_TRUE(project->m_graphDocs.IsEmpty());
  EXPECT_FALSE(form->TimerDisplay->isActive());
  EXPECT_TRUE(form->Go->isEnabled()) << "the run controls stay idle";
}

}  // namespace
}  // namespace zxtest
