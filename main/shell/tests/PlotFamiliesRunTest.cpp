// The plots editor's "PlotList" page in the program as shipped (its own start-up, the real
// schematic control, ngspice through the engine library) over a real run family: the RC
// low-pass (a 1 V step into R1 and C1 = 1 uF, 10 us steps to 2 ms) with R1 swept 1k, 2k, 3k by
// "Run Test Batch...". Its families are deleted and added by the user's clicks.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QListWidget>
#include <QTabBar>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "RealControlFixture.h"
#include "RealEngineSupport.h"
#include "zantrax/charts/Chart.h"
#include "zantrax/grapheditors/EditPlotsForm.h"
#include "zantrax/graphs/GraphDoc.h"
#include "zantrax/graphs/ui/GraphWindow.h"
#include "zantrax/scenarios/ScenarioArray.h"

namespace zxtest {
namespace {

using platform::testing::DataPath;
using platform::testing::Messages;
using zantrax::CGraphDoc;
using zantrax::GraphWindow;
using zantrax::TEditPlotsForm;
using zantrax::charts::CChartSeriesQt;

// The swept RC low-pass run, its sweep graph shown and active.
class PlotFamilyRuns : public RealProgram {
 protected:
  void SetUp() override {
    RealProgram::SetUp();
    if (HasFatalFailure()) return;
    const std::filesystem::path dir = TestDir() / "plot_families";
    std::filesystem::create_directories(dir);
    const std::filesystem::path file = dir / "rc_lowpass.cpr";
    std::filesystem::copy_file(DataPath("rc_lowpass.cpr"), file,
                               std::filesystem::copy_options::overwrite_existing);
    project = OpenProject(file);
    ASSERT_NE(project, nullptr);
    simIF = dynamic_cast<zantrax::CircuitProjectSimIF*>(project->GetProjectSimIF());
    ASSERT_NE(simIF, nullptr);
    simIF->SetEngine(&engine);
    zantrax::CSimulation* tran = simIF->GetAnalysis(3);
    tran->SetParamByKeyword("tstep", "10u");
    tran->SetParamByKeyword("tstart", "0");
    tran->SetParamByKeyword("tstop", "2m");
    tran->SetParamByKeyword("tmax", "10u");
    project->m_currentAnalysis = tran;
    // The project's part list, as a netlist build reads it from the control.
    project->FindDuplicatePartNames();
    zantrax::TScenarioArray* array = project->RefreshAnalysisArray(*tran, false);
    ASSERT_NE(array, nullptr);
    zantrax::TPartDistribution* part = array->FindPartDistribution("R1");
    ASSERT_NE(part, nullptr);
    zantrax::TParameterDistribution* r1 = part->FindParameter("resistance");
    ASSERT_NE(r1, nullptr);
    r1->disttype = zantrax::kDistLinear;
    r1->start = 1000;
    r1->end = 3000;
    r1->increment = 1000;
    r1->level = 0;
    array->scenarioCount[0] = r1->GetValueCount();
    ASSERT_EQ(array->scenarioCount[0], 3);
    tran->m_outputs.enabled = false;
    tran->m_outputs.enableSweep = true;
    tran->m_outputs.DisplayGraphSweep = true;
    Messages().Clear();
    RunTestBatch();
    if (HasFatalFailure()) return;
    for (const std::string& m : Messages().Texts()) ADD_FAILURE() << "message: " << m;
    Messages().Clear();
    for (zantrax::ProjectGraphDoc* g : project->m_graphDocs)
      if (CGraphDoc* doc = g ? g->AsGraphDoc() : nullptr;
          doc && doc->m_graphType == CGraphDoc::kCartesian && doc->m_analysisKind == 3)
        if (auto* w = dynamic_cast<GraphWindow*>(doc->m_graphForm)) window = w;
    ASSERT_NE(window, nullptr) << "the sweep's graph is shown";
    window->MakeActiveView();
    window->Activate(true);
    ASSERT_EQ(zantrax::ActiveGraphWindow(), window);
  }
  void TearDown() override {
    RealProgram::TearDown();
    ipc_stop();
  }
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
  // The plots editor opened by its side button, on its "PlotList" page.
  TEditPlotsForm* OpenPlotList() {
    QTest::mouseClick(form->btnEditPlots, Qt::LeftButton);
    auto* editor = dynamic_cast<TEditPlotsForm*>(form->SideForm(10));
    if (!editor) return nullptr;
    QTabWidget* pages = editor->PageControlGraphSetup;
    pages->tabBar()->setCurrentIndex(pages->indexOf(editor->TabSheetPlotList));
    return editor;
  }
  static void Check(QCheckBox* box) {
    if (!box->isChecked())
      QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
  }
  static void Select(QListWidget* list, const char* text) {
    const auto found = list->findItems(text, Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1) << text;
    list->clearSelection();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(found.front()).center());
    ASSERT_TRUE(found.front()->isSelected());
  }
  static std::vector<std::string> Lines(const QListWidget* list) {
    std::vector<std::string> lines;
    for (int i = 0; i < list->count(); ++i) lines.push_back(list->item(i)->text().toStdString());
    return lines;
  }
  // Series of the window's chart whose title starts with v(out)[.
  std::vector<CChartSeriesQt*> FamilySeries() {
    std::vector<CChartSeriesQt*> found;
    zantrax::charts::CChart* chart = window->CurrentChart();
    for (int i = 0; chart && i < chart->SeriesCount(); ++i)
      if (chart->Series(i)->title.toLower().startsWith("v(out)[")) found.push_back(chart->Series(i));
    return found;
  }
  static double At1ms(const CChartSeriesQt& series) {
    for (int i = 0; i < series.Count(); ++i)
      if (series.XValue(i) >= 1e-3) return series.YValue(i);
    return NAN;
  }

  PassedOnEngine engine;
  zantrax::CCircuitProject* project = nullptr;
  zantrax::CircuitProjectSimIF* simIF = nullptr;
  GraphWindow* window = nullptr;
};

TEST_F(PlotFamilyRuns, AFamilyIsDeletedAndAddedAgainFromTheSourceList) {
  TEditPlotsForm* editor = OpenPlotList();
  ASSERT_NE(editor, nullptr);
  ASSERT_TRUE(editor->CheckBoxGroupSignals->isEnabled()) << "the source result has sub-runs";
  Check(editor->CheckBoxGroupSignals);
  ASSERT_TRUE(editor->CheckBoxGroupSignals->isChecked());

  // The graph shows the family: deleting its grouped line leaves none of its curves.
  ASSERT_EQ(FamilySeries().size(), 3u);
  ASSERT_FALSE(editor->ListBoxGraphPlots->findItems("v(out)[*]", Qt::MatchExactly).isEmpty())
      << ::testing::PrintToString(Lines(editor->ListBoxGraphPlots));
  Select(editor->ListBoxGraphPlots, "v(out)[*]");
  QTest::mouseClick(editor->LMDButton4, Qt::LeftButton);
  EXPECT_TRUE(FamilySeries().empty());
  EXPECT_TRUE(editor->ListBoxGraphPlots->findItems("v(out)[*]", Qt::MatchExactly).isEmpty());
  EXPECT_TRUE(editor->m_closable);

  // The source list offers the family once; adding it gives one plot and curve per run.
  ASSERT_EQ(editor->ListBoxSourceSignals->findItems("v(out)[*]", Qt::MatchExactly).size(), 1)
      << ::testing::PrintToString(Lines(editor->ListBoxSourceSignals));
  Select(editor->ListBoxSourceSignals, "v(out)[*]");
  QTest::mouseClick(editor->LMDButton2, Qt::LeftButton);
  for (const std::string& m : Messages().Texts()) ADD_FAILURE() << "message: " << m;
  EXPECT_TRUE(editor->m_closable);
  EXPECT_EQ(editor->ListBoxGraphPlots->findItems("v(out)[*]", Qt::MatchExactly).size(), 1)
      << "the family listed once while grouped";
  QTest::mouseClick(editor->CheckBoxGroupSignals, Qt::LeftButton, {},
                    QPoint(6, editor->CheckBoxGroupSignals->height() / 2));
  ASSERT_FALSE(editor->CheckBoxGroupSignals->isChecked());
  const std::vector<std::string> lines = Lines(editor->ListBoxGraphPlots);
  for (const char* title : {"v(out)[0]", "v(out)[1]", "v(out)[2]"})
    EXPECT_NE(std::find(lines.begin(), lines.end(), title), lines.end())
        << title << " in " << ::testing::PrintToString(lines);
  std::vector<CChartSeriesQt*> curves = FamilySeries();
  ASSERT_EQ(curves.size(), 3u);
  // v(out) at 1 ms is 1 - e^(-1 ms / (R1 C1)): 0.632, 0.393, 0.283 for 1k, 2k, 3k.
  for (int k = 0; k < 3; ++k) {
    SCOPED_TRACE(k);
    auto* series = dynamic_cast<CChartSeriesQt*>(
        window->FindSeries(("v(out)[" + std::to_string(k) + "]").c_str()));
    ASSERT_NE(series, nullptr);
    const double expected = 1.0 - std::exp(-1.0 / (k + 1));
    EXPECT_NEAR(At1ms(*series), expected, expected * 0.005);
  }

  // Grouped again, the family's line deletes all three.
  Check(editor->CheckBoxGroupSignals);
  Select(editor->ListBoxGraphPlots, "v(out)[*]");
  QTest::mouseClick(editor->LMDButton4, Qt::LeftButton);
  EXPECT_TRUE(FamilySeries().empty());
}

}  // namespace
}  // namespace zxtest
