// A deck without ".print" or ".plot" lines, opened with "Open Netlist into new Project..." and
// run with Go on ngspice, as a user runs it: its graph shows the node voltages, named in the
// legend, over the whole run.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QToolButton>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ProjectSimIfBinding.h"
#include "RealControlFixture.h"
#include "RealEngineSupport.h"
#include "ScriptedDialogs.h"
#include "zantrax/charts/Chart.h"
#include "zantrax/charts/ChartSeries.h"
#include "zantrax/graphs/GraphDoc.h"
#include "zantrax/graphs/ui/GraphWindow.h"
#include "zantrax/projects/CircuitProject.h"
#include "zantrax/projects/CircuitWorkspace.h"

namespace zxtest {
namespace {

namespace fs = std::filesystem;
using platform::testing::Messages;

using NetlistGoGraph = RealProgram;

// A 0 to 1 V step into 1k and 1u (RC = 1 ms), run for 2 ms.
TEST_F(NetlistGoGraph, ADeckAskingForNoPlotsShowsItsNodeVoltagesOverTheWholeRun) {
  const fs::path dir = TestDir() / "netlist_go_graph";
  fs::create_directories(dir);
  const fs::path file = dir / "rc.cir";
  std::ofstream(file, std::ios::binary)
      << "RC low-pass\nV1 in 0 PULSE(0 1 0 1n 1n 10 20)\nR1 in out 1k\nC1 out 0 1u\n"
         ".tran 10u 2m\n.end\n";
  {
    ScriptedDialogs dialogs;
    dialogs.answers = {file.string()};
    form->RunMenuHandler("OpenNetlistProject1Click");
  }
  zantrax::CCircuitProject* project = workspace().GetActiveProject();
  ASSERT_NE(project, nullptr);
  auto* simIF = dynamic_cast<zantrax::CircuitProjectSimIF*>(project->GetProjectSimIF());
  ASSERT_NE(simIF, nullptr);
  PassedOnEngine engine;
  simIF->SetEngine(&engine);
  Messages().Clear();

  ASSERT_TRUE(form->Go->isEnabled());
  form->Go->click();
  QElapsedTimer running;
  running.start();
  while (form->LMDProgress->text() != "Idle" && running.elapsed() < 20000)
    QApplication::processEvents(QEventLoop::AllEvents, 20);
  for (const std::string& m : Messages().Texts()) ADD_FAILURE() << "message: " << m;

  zantrax::GraphWindow* window = nullptr;
  for (zantrax::ProjectGraphDoc* g : project->m_graphDocs)
    if (zantrax::CGraphDoc* doc = g ? g->AsGraphDoc() : nullptr;
        doc && doc->m_graphType == zantrax::CGraphDoc::kCartesian && doc->m_analysisKind == 3)
      window = dynamic_cast<zantrax::GraphWindow*>(doc->m_graphForm);
  ASSERT_NE(window, nullptr) << "the run opened its graph";
  zantrax::charts::CChart& chart = *window->CurrentChart();
  QApplication::processEvents();

  std::vector<std::string> titles;
  for (int i = 0; i < chart.SeriesCount(); ++i)
    if (chart.Series(i)->Active()) titles.push_back(chart.Series(i)->title.toStdString());
  // The curves in the engine's order of its vectors.
  const std::vector<std::string> nodes{"v(in)", "v(out)"};
  std::sort(titles.begin(), titles.end());
  EXPECT_EQ(titles, nodes);
  std::vector<std::string> legend;
  for (const QString& name : chart.LegendNames()) legend.push_back(name.toStdString());
  std::sort(legend.begin(), legend.end());
  EXPECT_EQ(legend, nodes);

  EXPECT_NEAR(chart.BottomAxis()->Minimum(), 0, 1e-12);
  EXPECT_NEAR(chart.BottomAxis()->Maximum(), 2e-3, 1e-9) << "the whole run";

  auto* out = dynamic_cast<zantrax::charts::CChartSeriesQt*>(window->FindSeries("v(out)"));
  ASSERT_NE(out, nullptr);
  ASSERT_GT(out->Count(), 10);
  EXPECT_NEAR(out->XValue(out->Count() - 1), 2e-3, 1e-9);
  // Charged for two time constants at the run's end.
  EXPECT_NEAR(out->YValue(out->Count() - 1), 1 - std::exp(-2.0), 5e-3);
}

}  // namespace
}  // namespace zxtest
