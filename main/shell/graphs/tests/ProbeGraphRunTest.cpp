// The voltage probe in the program as it starts, after a run: the probed node's voltage is
// plotted from the run's results in the project's graph, with its points in the graph window,
// a probed plot whose series was hidden is shown again rather than plotted twice, and a graph
// that plotted nothing loses its note once a probe plots a node in it.
#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QApplication>
#include <QImage>
#include <QTest>
#include <string>
#include <vector>

#include "DrawnDivider.h"
#include "ProjectSimIfBinding.h"
#include "RealControlFixture.h"
#include "RealEngineSupport.h"
#include "Schematic_Graph.h"
#include "TSchematicForm.h"
#include "zantrax/charts/Chart.h"
#include "zantrax/graphs/GraphDoc.h"
#include "zantrax/graphs/ui/GraphWindow.h"
#include "zantrax/projects/CircuitProject.h"
#include "zantrax/projects/CktDoc.h"
#include "zantrax/projects/SchematicControl.h"

namespace zxtest {
namespace {

using zantrax::CGraphDoc;

class ProbeGraphRuns : public RealProgram {
 protected:
  void SetUp() override {
    RealProgram::SetUp();
    if (HasFatalFailure()) return;
    sheet = StartupSchematicForm(*form);
    ASSERT_NE(sheet, nullptr);
    view = CircuitViewOf(sheet);
    ASSERT_NE(view, nullptr);
    const std::string divider = DrawnDivider();
    ASSERT_FALSE(divider.empty());
    LoadCircuit(*form, sheet, divider);
    project = sheet->Document()->GetProject();
    ASSERT_NE(project, nullptr);
    auto* simIF = dynamic_cast<zantrax::CircuitProjectSimIF*>(project->GetProjectSimIF());
    ASSERT_NE(simIF, nullptr);
    simIF->SetEngine(&engine);
    simIF->SetOpEnabled(false);
    simIF->SetTranEnabled(false);
    simIF->SetACEnabled(false);
    simIF->SetDCEnabled(true);
    zantrax::CSimulation* dc = simIF->GetAnalysis(1);
    ASSERT_EQ(dc->ReadControlLine("V1 0 10 1"), 1);
    dc->m_outputs.DisplayGraph = true;
    dc->m_outputs.DisplayTable = false;
    app().m_freeRunInterface = false;
    // Where the middle node's wire is drawn, found before the run's graph takes the tab.
    QWidget* port = view->viewport();
    QApplication::setActiveWindow(port->window());
    ASSERT_TRUE(QTest::qWaitForWindowActive(port->window()));
    wire = WireRightOfFirstResistor(port->grab().toImage());
    ASSERT_GE(wire.x(), 0) << "no wire drawn right of the first resistor";
    ClickGo();
    QApplication::processEvents();
    for (zantrax::ProjectGraphDoc* g : project->m_graphDocs)
      if (g && g->AsGraphDoc() && g->m_graphType == CGraphDoc::kCartesian && g->m_analysisKind == 1)
        graph = g->AsGraphDoc();
    ASSERT_NE(graph, nullptr) << "the sweep opened its graph";
    window = dynamic_cast<zantrax::GraphWindow*>(graph->m_graphForm);
    ASSERT_NE(window, nullptr);
  }

  // The voltage probe clicked on the middle wire, the schematic's tab shown again first.
  void ProbeTheMiddle() {
    zantrax::TTabCircuitsForm* tabs = form->TabbedWindows().at(0);
    tabs->PageControlTC->setCurrentIndex(1);
    QApplication::processEvents();
    zantrax::SchematicControl* ctl = sheet->Document()->Ctl();
    ctl->DoOnToolSignalProbe();
    ctl->SetEditMode(11);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, wire);
    QApplication::processEvents();
  }

  zantrax::charts::CChartSeriesQt* Series(const char* title) {
    return dynamic_cast<zantrax::charts::CChartSeriesQt*>(window->FindSeries(title));
  }

  int LivePlots() const {
    int n = 0;
    for (zantrax::TQVSignal* p : graph->m_signalList)
      if (p && !p->deleted) ++n;
    return n;
  }

  DeckWatch engine;
  zantrax::TSchematicForm* sheet = nullptr;
  QAbstractScrollArea* view = nullptr;
  QPoint wire{-1, -1};
  zantrax::CCircuitProject* project = nullptr;
  CGraphDoc* graph = nullptr;
  zantrax::GraphWindow* window = nullptr;
};

TEST_F(ProbeGraphRuns, AProbedNodeIsPlottedFromTheRunsResultsInTheGraphWindow) {
  // The graph shows v(2) of its own; it goes, so the probe has to plot it.
  if (graph->FindSignal("v(2)", 0)) graph->DeleteSignal("v(2)");
  ASSERT_EQ(Series("v(2)"), nullptr);
  platform::testing::Messages().Clear();
  ProbeTheMiddle();
  EXPECT_TRUE(platform::testing::Messages().Texts().empty())
      << platform::testing::Messages().Texts().front();
  zantrax::TQVSignal* plot = graph->FindSignal("v(2)", 0);
  ASSERT_NE(plot, nullptr) << "the probe plotted the middle node";
  window->RefreshSeriesData();
  zantrax::charts::CChartSeriesQt* series = Series("v(2)");
  ASSERT_NE(series, nullptr) << "the window draws it";
  ASSERT_EQ(series->Count(), 11);
  for (int i = 0; i < 11; ++i) {
    EXPECT_NEAR(series->XValue(i), i, 1e-9);
    // The drawing leaves R2's lower pin open: the middle follows the source over 1 TOhm.
    EXPECT_NEAR(series->YValue(i), i, 1e-6);
  }
}

TEST_F(ProbeGraphRuns, AProbedPlotWhoseSeriesIsHiddenIsShownAgainNotPlottedTwice) {
  if (!graph->FindSignal("v(2)", 0)) {
    ProbeTheMiddle();
    ASSERT_NE(graph->FindSignal("v(2)", 0), nullptr);
  }
  zantrax::charts::CChartSeriesQt* series = Series("v(2)");
  ASSERT_NE(series, nullptr);
  window->SetSeriesActive(series, false);
  const int plots = LivePlots();
  ProbeTheMiddle();
  EXPECT_TRUE(series->Active()) << "the hidden curve is drawn again";
  EXPECT_EQ(LivePlots(), plots) << "no second plot of the node";
  EXPECT_EQ(window->SelectedSeriesTitle(), "v(2)");
}

TEST_F(ProbeGraphRuns, AGraphThatPlottedNothingLosesItsNoteWhenAProbePlotsANode) {
  // Every plot of the run deleted: the window says nothing is plotted.
  std::vector<std::string> shown;
  for (zantrax::TQVSignal* p : graph->m_signalList)
    if (p && !p->deleted && !p->isXaxis) shown.push_back(p->GetFullTitle());
  for (const std::string& title : shown) graph->DeleteSignal(title);
  window->UpdateNothingPlotted();
  ASSERT_FALSE(window->LabelNothingPlotted->isHidden()) << "the empty graph shows its note";
  ProbeTheMiddle();
  ASSERT_NE(graph->FindSignal("v(2)", 0), nullptr) << "the probe plotted the middle node";
  EXPECT_TRUE(window->LabelNothingPlotted->isHidden())
      << "the note says nothing is plotted over the probed curve";
}

}  // namespace
}  // namespace zxtest
