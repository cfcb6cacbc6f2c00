// The cursors and read-outs of the graph window a real RC transient opens (engine library, real
// ngspice): a rubber-band zoom dragged over the chart in zoom mode, the main window's caliper
// check boxes, calipers dragged by the mouse and the follow cursor on the charging curve.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QMouseEvent>
#include <QTest>
#include <QToolButton>
#include <cmath>

#include "RCRunSupport.h"
#include "zantrax/graphs/GraphDoc.h"
#include "zantrax/graphs/ui/GraphWindow.h"
#include "zantrax/projects/CircuitProject.h"

namespace zxtest {
namespace {

using zantrax::CGraphDoc;
using zantrax::GraphWindow;

class GraphCursorRuns : public RCTransientRuns {
 protected:
  void SetUp() override {
    RCTransientRuns::SetUp();
    if (HasFatalFailure()) return;
    tran->m_outputs.showInternalSignals = true;
    tran->m_outputs.useCircuitVariables = true;
    simIF->EngineOutputs().generateWideData = true;
  }
  CGraphDoc* TransientGraph() {
    CGraphDoc* graph = nullptr;
    for (zantrax::ProjectGraphDoc* g : project->m_graphDocs)
      if (g && g->AsGraphDoc() && g->AsGraphDoc()->m_graphType == CGraphDoc::kCartesian &&
          g->m_analysisKind == 3)
        graph = g->AsGraphDoc();
    return graph;
  }
  // A move sent to the chart itself (the window sits in a tab of the main window).
  void MoveHeld(QWidget* area, const QPoint& to, Qt::MouseButtons buttons = Qt::LeftButton) {
    QMouseEvent move(QEvent::MouseMove, QPointF(to), area->mapToGlobal(QPointF(to)), Qt::NoButton,
                     buttons, Qt::NoModifier);
    QApplication::sendEvent(area, &move);
  }
  void Drag(QWidget* area, const QPoint& from, const QPoint& to) {
    QTest::mousePress(area, Qt::LeftButton, {}, from);
    MoveHeld(area, (from + to) / 2);
    MoveHeld(area, to);
    QTest::mouseRelease(area, Qt::LeftButton, {}, to);
  }
  void Click(const char* name) {
    auto* button = form->findChild<QAbstractButton*>(name);
    ASSERT_NE(button, nullptr) << name;
    button->click();
  }
};

TEST_F(GraphCursorRuns, CalipersAndTheFollowCursorReadTheRunsValuesOnTheZoomedChart) {
  form->RunBatchClick();
  CGraphDoc* graph = TransientGraph();
  ASSERT_NE(graph, nullptr) << "the run opened its graph";
  auto* window = dynamic_cast<GraphWindow*>(graph->m_graphForm);
  ASSERT_NE(window, nullptr);
  ASSERT_NE(window->FindSeries("v(out)"), nullptr);
  ASSERT_NE(window->FindSeries("i(r1)"), nullptr);
  window->resize(803, 534);
  window->show();
  window->Activate(true);
  ASSERT_EQ(zantrax::ActiveGraphWindow(), window);
  zantrax::charts::CChart* chart = window->CurrentChart();
  chart->Replot();
  QWidget* area = chart->PlotArea();
  auto* bottom = chart->BottomAxis();
  auto* left = chart->LeftAxis();
  ASSERT_NEAR(bottom->Maximum(), 3e-3, 1e-4);

  // Zoom mode from the graph tool bar, then a rubber band from 0.5 ms to 2.5 ms.
  Click("LMDSpeedButtonZoomGraph");
  ASSERT_EQ(graph->m_mouseMode, GraphWindow::kZoom);
  const QRect r = chart->PlotRect();
  Drag(area, QPoint(bottom->CalcPosValue(0.5e-3), r.top() + 5),
       QPoint(bottom->CalcPosValue(2.5e-3), r.bottom() - 5));
  chart->Replot();
  EXPECT_NEAR(bottom->Minimum(), 0.5e-3, 0.02e-3);
  EXPECT_NEAR(bottom->Maximum(), 2.5e-3, 0.02e-3);
  Click("LMDSpdBtnArrow");
  ASSERT_EQ(graph->m_mouseMode, GraphWindow::kSelect);

  // The main window's two X caliper check boxes, then the calipers put at 1 ms and 2 ms.
  Click("CheckBoxHorzCaliper");
  Click("LMDCheckBoxHorzPair");
  ASSERT_TRUE(window->ChartToolXCursor1.active);
  ASSERT_TRUE(window->ChartToolXCursor2.active);
  const double span = bottom->Maximum() - bottom->Minimum();
  EXPECT_NEAR(window->ChartToolXCursor1.XValue(), bottom->Minimum() + 0.1 * span, 1e-12);
  EXPECT_NEAR(window->ChartToolXCursor2.XValue(), bottom->Minimum() + 0.9 * span, 1e-12);
  window->ChartToolXCursor1.SetXValue(1e-3);
  window->ChartToolXCursor2.SetXValue(2e-3);
  EXPECT_EQ(window->StatusBar1->PanelText(3), "1.000m");
  EXPECT_EQ(window->StatusBar1->PanelText(4), "1.000k");

  // Dragged by the mouse from the check boxes' places onto the pixels of 1 ms and 2 ms.
  window->ChartToolXCursor1.SetXValue(bottom->Minimum() + 0.1 * span);
  window->ChartToolXCursor2.SetXValue(bottom->Minimum() + 0.9 * span);
  chart->Replot();
  const int row = r.center().y();
  Drag(area, QPoint(bottom->CalcPosValue(window->ChartToolXCursor1.XValue()), row),
       QPoint(bottom->CalcPosValue(1e-3), row));
  Drag(area, QPoint(bottom->CalcPosValue(window->ChartToolXCursor2.XValue()), row),
       QPoint(bottom->CalcPosValue(2e-3), row));
  const double pixelSpan = span / r.width();
  EXPECT_NEAR(window->ChartToolXCursor1.XValue(), 1e-3, pixelSpan);
  EXPECT_NEAR(window->ChartToolXCursor2.XValue(), 2e-3, pixelSpan);
  EXPECT_NEAR(ReadoutValue(window->StatusBar1->PanelText(3)), 1e-3, 2 * pixelSpan);
  EXPECT_NEAR(ReadoutValue(window->StatusBar1->PanelText(4)), 1e3, 1e3 * 2 * pixelSpan / 1e-3);

  // Follow mode with v(out) selected: at 1 ms the capacitor has charged to 1 - 1/e.
  auto* out = dynamic_cast<zantrax::charts::CChartSeriesQt*>(window->FindSeries("v(out)"));
  window->SelectSeries(out);
  Click("LMDSpeedButtonFollowSelected");
  ASSERT_EQ(graph->m_mouseMode, GraphWindow::kFollowSelected);
  ASSERT_TRUE(window->ChartToolCursorXhairSelectedHorz.active);
  MoveHeld(area, QPoint(bottom->CalcPosValue(1e-3), left->CalcPosValue(0.1)), Qt::NoButton);
  const double expected = 1.0 - std::exp(-1.0);
  EXPECT_NEAR(ReadoutValue(window->StatusBar1->PanelText(1)), expected, expected * 0.005)
      << window->StatusBar1->PanelText(1).toStdString();
  EXPECT_NEAR(window->ChartToolCursorXhairSelectedHorz.YValue(), expected, expected * 0.005);
}

TEST_F(GraphCursorRuns, ASecondRunInTheSameWindowReadsNoneOfTheFirstGraphsMouseValues) {
  form->RunBatchClick();
  CGraphDoc* first = TransientGraph();
  ASSERT_NE(first, nullptr);
  auto* window = dynamic_cast<GraphWindow*>(first->m_graphForm);
  ASSERT_NE(window, nullptr);
  window->resize(803, 534);
  window->show();
  window->Activate(true);
  zantrax::charts::CChart* chart = window->CurrentChart();
  chart->Replot();
  QWidget* area = chart->PlotArea();
  const QRect r = chart->PlotRect();
  MoveHeld(area, r.center(), Qt::NoButton);
  ASSERT_FALSE(window->StatusBar1->PanelText(0).isEmpty()) << "the mouse read-out shows";
  ASSERT_FALSE(window->StatusBar1->PanelText(1).isEmpty());
  Click("CheckBoxHorzCaliper");
  ASSERT_TRUE(window->ChartToolXCursor1.active);
  window->ChartToolXCursor1.SetXValue(1e-3);
  ASSERT_EQ(window->StatusBar1->PanelText(3), "1.000m");

  form->RunBatchClick();
  CGraphDoc* second = TransientGraph();
  ASSERT_NE(second, nullptr);
  ASSERT_EQ(second->m_graphForm, window) << "in the first graph's window";
  EXPECT_EQ(window->StatusBar1->PanelText(0), QString());
  EXPECT_EQ(window->StatusBar1->PanelText(1), QString());
  EXPECT_EQ(window->StatusBarCaptions->PanelText(0), "X-Cursor");
  // The caliper stays where it was put and reads its place.
  EXPECT_EQ(window->StatusBar1->PanelText(3), "1.000m");
  // The next move reads the new graph.
  chart->Replot();
  MoveHeld(chart->PlotArea(),
           QPoint(chart->BottomAxis()->CalcPosValue(1e-3), chart->PlotRect().center().y()),
           Qt::NoButton);
  EXPECT_NEAR(ReadoutValue(window->StatusBar1->PanelText(0)), 1e-3, 2e-5)
      << window->StatusBar1->PanelText(0).toStdString();
}

}  // namespace
}  // namespace zxtest
