// Where Run Test Batch leaves the project's tabs in the program as shipped (its own start-up,
// the real schematic control, ngspice): the graphs go below the schematic and the engine's
// messages to the log window behind it; the schematic stays the page in front.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenuBar>
#include <filesystem>
#include <string>

#include "DialogDriving.h"
#include "Schematic_Graph.h"
#include "StarterProgramFixture.h"

namespace zxtest {
namespace {

namespace fs = std::filesystem;
using platform::testing::DataPath;
using platform::testing::Messages;

class RunTabs : public StarterProgram {
 protected:
  void SetUp() override { StartActive(false); }
};

TEST_F(RunTabs, RunTestBatchLeavesTheSchematicInFrontAndTheLogBehindIt) {
  const fs::path dir = TestDir() / "run_tabs";
  fs::remove_all(dir);
  fs::create_directories(dir);
  fs::copy_file(DataPath("rc_lowpass.cpr"), dir / "rc_lowpass.cpr");
  zantrax::CCircuitProject* project = OpenProject(dir / "rc_lowpass.cpr");
  ASSERT_NE(project, nullptr);
  auto* window = dynamic_cast<zantrax::TTabCircuitsForm*>(project->GetProjectForm());
  ASSERT_NE(window, nullptr);
  zantrax::TPageControl* pane = window->PageControlTC;
  const QString schematicTab = pane->tabText(pane->currentIndex());
  ASSERT_EQ(schematicTab, "RC");

  for (int run = 1; run <= 2; ++run) {
    SCOPED_TRACE(run);
    Messages().Clear();
    QAction* batch = nullptr;
    for (QAction* top : form->menuBar()->actions())
      if (top->text() == "&Simulation" && top->menu())
        batch = FindItem(top->menu(), "Run Test Batch...");
    ASSERT_NE(batch, nullptr);
    batch->trigger();
    QApplication::processEvents();
    FailOnMessages();
    // The main window's display timer moves the new graphs below the schematic.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !app().m_tabMovesPending; }, 5000));
    ASSERT_GE(window->PageControlBC->count(), 2) << "no graph below the schematic";
    ASSERT_NE(project->m_logDoc, nullptr);
    EXPECT_EQ(pane->tabText(pane->currentIndex()), schematicTab);
    EXPECT_NE(dynamic_cast<zantrax::TSchematicForm*>(window->m_activeForm), nullptr);
  }
}

}  // namespace
}  // namespace zxtest
