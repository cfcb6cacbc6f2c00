// A transient run of an RC circuit through the engine library on real ngspice: its result view
// opens a graph window in the tabbed window, which draws the capacitor voltage.
#include <gtest/gtest.h>

#include <QMenu>
#include <QPointer>
#include <QToolButton>
#include <cmath>
#include <memory>

#include "MainFormUnit.h"
#include "ProjectSimIfBinding.h"
#include "RCRunSupport.h"
#include "RealEngineSupport.h"
#include "Schematic_Graph.h"
#include "ShellFixture.h"
#include "platform/TestSupport.h"
#include "xspice/xspice.h"
#include "zantrax/graphs/GraphDoc.h"
#include "zantrax/graphs/ui/GraphWindow.h"
#include "zantrax/projects/CircuitProject.h"
#include "zantrax/projects/CircuitWorkspace.h"
#include "zantrax/results/simResDoc.h"
#include "zantrax/results/simResSignals.h"

namespace zxtest {
namespace {

using platform::automation::Variant;
using zantrax::CGraphDoc;
using zantrax::GraphWindow;

class GraphWindowRuns : public RCTransientRuns {
 protected:
  // The result views of the run's results document, opened as the interface opens them when
  // a results document is complete.
  void OpenResultViews(zantrax::CSimulationResult* result) {
    zantrax::CSimResParent* doc = result->GetDoc();
    ASSERT_NE(doc, nullptr);
    int session = -1;
    for (int i = 0; simIF->GetSession(i); ++i)
      if (simIF->GetSession(i) == doc->GetRunSession()) session = i;
    ASSERT_GE(session, 0);
    simIF->OpenResultViews(doc, 3, session, 0);
    ASSERT_FALSE(simIF->ResultViews().empty());
  }
};

TEST_F(GraphWindowRuns, ATransientRunsResultViewDrawsItsCurveInAGraphWindowTab) {
  form->RunBatchClick();
  zantrax::CSimulationResult* result = simIF->GetLatestResult(3);
  ASSERT_NE(result, nullptr);
  zantrax::TQVSignal* v = result->FindSignal("v(out)");
  ASSERT_NE(v, nullptr);
  OpenResultViews(result);

  // The result view is a graph document of the project with its window in a tab.
  CGraphDoc* graph = nullptr;
  for (zantrax::ProjectGraphDoc* g : project->m_graphDocs)
    if (g && g->AsGraphDoc() && g->AsGraphDoc()->m_graphType == CGraphDoc::kCartesian)
      graph = g->AsGraphDoc();
  ASSERT_NE(graph, nullptr);
  auto* window = dynamic_cast<GraphWindow*>(graph->m_graphForm);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(graph->GetForm(), window);
  ASSERT_NE(graph->GetTabSheet(), nullptr);
  auto* tabbed =
      dynamic_cast<zantrax::TTabCircuitsForm*>(zantrax::AsTabbedWindow(graph->GetProjectForm()));
  ASSERT_NE(tabbed, nullptr);
  EXPECT_EQ(tabbed->FindDocument(window), graph);
  EXPECT_EQ(window->GetChartTitle(), graph->GetTitle());
  // Its horizontal range is the analysis's (rescaled to the run's last time point).
  zantrax::charts::CChart* chart = window->CurrentChart();
  ASSERT_EQ(chart, window->ChartCartesian);
  EXPECT_DOUBLE_EQ(chart->BottomAxis()->Minimum(), 0.0);
  EXPECT_NEAR(chart->BottomAxis()->Maximum(), 3e-3, 1e-12);

  // The capacitor voltage, shown, becomes a line of all its points.
  v->SetDisplay(true);
  if (!graph->FindSignal("v(out)", 0)) graph->AddSignal(v, "v(out)", false, false, false);
  auto* series = dynamic_cast<zantrax::charts::CChartSeriesQt*>(window->FindSeries("v(out)"));
  ASSERT_NE(series, nullptr);
  ASSERT_EQ(series->Count(), v->GetLength());
  ASSERT_GT(series->Count(), 100);
  const double expected = 1.0 - std::exp(-1.0);
  int at = 0;
  while (at < series->Count() && series->XValue(at) < 1e-3) ++at;
  ASSERT_LT(at, series->Count());
  EXPECT_NEAR(series->YValue(at), expected, 0.01);

  // Drawn: the series colour at 1 ms on the row of 1 - 1/e.
  series->SetColor(0x0000FF);
  chart->LeftAxis()->SetMinMax(0.0, 1.0);
  const QImage image = chart->RenderImage(800, 600);
  const int x = chart->BottomAxis()->CalcPosValue(1e-3);
  const int y = chart->LeftAxis()->CalcPosValue(expected);
  bool red = false;
  for (int dy = -2; dy <= 2; ++dy) {
    const QRgb p = image.pixel(x, y + dy);
    red |= qRed(p) > 200 && qGreen(p) < 60 && qBlue(p) < 60;
  }
  EXPECT_TRUE(red) << x << "," << y;
}

TEST_F(GraphWindowRuns, TheGraphPagesMouseModeButtonsReachTheActiveGraphWindow) {
  form->RunBatchClick();
  ASSERT_NE(simIF->GetLatestResult(3), nullptr);
  OpenResultViews(simIF->GetLatestResult(3));
  CGraphDoc* graph = nullptr;
  for (zantrax::ProjectGraphDoc* g : project->m_graphDocs)
    if (g && g->AsGraphDoc()) graph = g->AsGraphDoc();
  ASSERT_NE(graph, nullptr);
  auto* window = dynamic_cast<GraphWindow*>(graph->m_graphForm);
  ASSERT_NE(window, nullptr);
  window->Activate(true);
  EXPECT_EQ(form->app().m_activeDoc, graph);
  auto* zoom = form->findChild<QToolButton*>("LMDSpeedButtonZoomGraph");
  ASSERT_NE(zoom, nullptr);
  zoom->click();
  EXPECT_EQ(graph->m_mouseMode, GraphWindow::kZoom);
  EXPECT_TRUE(window->ChartCartesian->allowZoom);
  EXPECT_FALSE(form->findChild<QToolButton*>("LMDSpdBtnArrow")->isChecked());

  // The tabbed window's "Close Tab" on the graph's tab deletes the document, which its
  // project no longer lists.
  auto* tabbed =
      dynamic_cast<zantrax::TTabCircuitsForm*>(zantrax::AsTabbedWindow(graph->GetProjectForm()));
  ASSERT_NE(tabbed, nullptr);
  auto* sheet = dynamic_cast<zantrax::TTabSheet*>(graph->GetTabSheet());
  ASSERT_NE(sheet, nullptr);
  zantrax::TPageControl* pane = sheet->Pane();
  pane->setCurrentWidget(sheet);
  tabbed->ShowPopupMenu(pane, QPoint(4, 4));
  ASSERT_TRUE(tabbed->CloseTab->isEnabled());
  tabbed->PopupMenuGraph->hide();
  QPointer<GraphWindow> watched(window);
  tabbed->CloseTab->trigger();
  EXPECT_TRUE(watched.isNull());
  for (zantrax::ProjectGraphDoc* g : project->m_graphDocs) EXPECT_NE(g, graph);
  EXPECT_EQ(pane->indexOf(sheet), -1);
}

}  // namespace
}  // namespace zxtest
