#pragma once
// The swept RC low-pass of the plot family tests, in the program as shipped (its own start-up,
// the real schematic control, ngspice through the engine library): a 1 V step into R1 and
// C1 = 1 uF, 10 us steps to 2 ms, R1 swept 1k, 2k, 3k by "Run Test Batch...".
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QTabBar>
#include <QTest>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "ProjectSimIfBinding.h"
#include "RealControlFixture.h"
#include "zantrax/charts/Chart.h"
#include "zantrax/grapheditors/EditPlotsForm.h"
#include "zantrax/graphs/GraphDoc.h"
#include "zantrax/graphs/ui/GraphWindow.h"
#include "zantrax/scenarios/ScenarioArray.h"

namespace zxtest {

// The swept RC low-pass run, its sweep graph shown and active.
class PlotFamilyRuns : public RealProgram {
 protected:
  void SetUp() override {
    RealProgram::SetUp();
    if (HasFatalFailure()) return;
    const std::filesystem::path dir = TestDir() / "plot_families";
    std::filesystem::create_directories(dir);
    const std::filesystem::path file = dir / "rc_lowpass.cpr";
    std::filesystem::copy_file(platform::testing::DataPath("rc_lowpass.cpr"), file,
                               std::filesystem::copy_options::overwrite_existing);
    project = OpenProject(file);
    ASSERT_NE(project, nullptr);
    simIF = dynamic_cast<zantrax::CircuitProjectSimIF*>(project->GetProjectSimIF());
    ASSERT_NE(simIF, nullptr);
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
    platform::testing::Messages().Clear();
    RunTestBatch();
    if (HasFatalFailure()) return;
    for (const std::string& m : platform::testing::Messages().Texts()) ADD_FAILURE() << "message: " << m;
    platform::testing::Messages().Clear();
    for (zantrax::ProjectGraphDoc* g : project->m_graphDocs)
      if (zantrax::CGraphDoc* doc = g ? g->AsGraphDoc() : nullptr;
          doc && doc->m_graphType == zantrax::CGraphDoc::kCartesian && doc->m_analysisKind == 3)
        if (auto* w = dynamic_cast<zantrax::GraphWindow*>(doc->m_graphForm)) window = w;
    ASSERT_NE(window, nullptr) << "the sweep's graph is shown";
    window->MakeActiveView();
    window->Activate(true);
    ASSERT_EQ(zantrax::ActiveGraphWindow(), window);
  }
  void TearDown() override {
    RealProgram::TearDown();
    ipc_stop();
  }
  // The plots editor opened by its side button, on its "PlotList" page.
  zantrax::TEditPlotsForm* OpenPlotList() {
    QTest::mouseClick(form->btnEditPlots, Qt::LeftButton);
    auto* editor = dynamic_cast<zantrax::TEditPlotsForm*>(form->SideForm(10));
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
  std::vector<zantrax::charts::CChartSeriesQt*> FamilySeries() {
    std::vector<zantrax::charts::CChartSeriesQt*> found;
    zantrax::charts::CChart* chart = window->CurrentChart();
    for (int i = 0; chart && i < chart->SeriesCount(); ++i)
      if (chart->Series(i)->title.toLower().startsWith("v(out)[")) found.push_back(chart->Series(i));
    return found;
  }
  static double At1ms(const zantrax::charts::CChartSeriesQt& series) {
    for (int i = 0; i < series.Count(); ++i)
      if (series.XValue(i) >= 1e-3) return series.YValue(i);
    return NAN;
  }

  zantrax::CCircuitProject* project = nullptr;
  zantrax::CircuitProjectSimIF* simIF = nullptr;
  zantrax::GraphWindow* window = nullptr;
};

}  // namespace zxtest
