// The RC transient's graph window arranged from the main window's graph menu, its items
// chosen with the mouse through QTest: the analog plots separated onto axes of their own and
// combined again, a digital trace keeping its strip axis throughout.
#include <gtest/gtest.h>

#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include "MainMenus.h"
#include "RCRunSupport.h"
#include "zantrax/graphs/GraphDoc.h"
#include "zantrax/graphs/ui/GraphWindow.h"
#include "zantrax/results/DigitalSimulationResult.h"

namespace zxtest {
namespace {

using zantrax::CGraphDoc;
using zantrax::GraphWindow;
using zantrax::charts::CChartAxis;
using zantrax::charts::CChartSeriesQt;

// Runs the transient once, adds a digital trace by hand, then clicks two menu items and checks the
// axes after each. TransientGraph finds the graph the run produced, and Choose turns a caption
// into real mouse clicks. The checks after combining rely on the title and the axis pointers
// recorded before separating, so the order of the steps matters.
class PlotArrangementRuns : public RCTransientRuns {
 protected:
  // Returns the first match in list order, skipping null entries and documents that are not
  // graphs; null when none fits.
  CGraphDoc* TransientGraph() {
    for (zantrax::ProjectGraphDoc* g : project->m_graphDocs)
      if (CGraphDoc* doc = g ? g->AsGraphDoc() : nullptr;
          doc && doc->m_graphType == CGraphDoc::kCartesian && doc->m_analysisKind == 3)
        return doc;
    return nullptr;
  }
  // Opens the menu bar's menu holding the item and clicks the item, both with the mouse.
  void Choose(const char* caption) {
    QMenuBar* bar = form->MainMenuBar;
    QAction* item = zantrax::shell::FindMenuItem(bar->actions(), caption);
    ASSERT_NE(item, nullptr) << caption;
    QAction* top = nullptr;
    // Only items lying directly in a top-level menu are found; one inside a submenu leaves top
    // null.
    for (QAction* a : bar->actions())
      if (a->menu() && a->menu()->actions().contains(item)) top = a;
    ASSERT_NE(top, nullptr) << caption;
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(top).center());
    QMenu* menu = top->menu();
    // The item's position is read from the open popup, so the second click waits up to two seconds
    // for it to show.
    ASSERT_TRUE(QTest::qWaitFor([menu] { return menu->isVisible(); }, 2000)) << caption;
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
    QTest::qWait(1);
  }
};

TEST_F(PlotArrangementRuns, SeparatingAndCombiningFromTheGraphMenuKeepTheTracesAxis) {
  form->RunBatchClick();
  CGraphDoc* graph = TransientGraph();
  ASSERT_NE(graph, nullptr);
  auto* window = dynamic_cast<GraphWindow*>(graph->m_graphForm);
  ASSERT_NE(window, nullptr);
  window->Activate(true);
  CChartAxis* left = window->m_chart->LeftAxis();
  // A marker title: separating must replace it and combining must bring it back.
  left->titleCaption = "Volts";
  auto* trace = new zantrax::TDigitalSignal;
  // The test holds its own reference until the graph has taken up the trace.
  trace->Retain();
  trace->SetTitle("ready");
  auto* change = new zantrax::CPortChange;
  change->Set(1e-3, trace, 1, 0, zantrax::kStrengthStrong);
  trace->GetChanges()->Append(change);
  ASSERT_NE(CGraphDoc::UpdateSignalPlot(graph, trace, true), nullptr);
  trace->Release();
  std::vector<CChartSeriesQt*> plots;
  for (zantrax::TQVSignal* p : graph->m_signalList)
    if (auto* s =
            p ? dynamic_cast<CChartSeriesQt*>(window->FindSeries(p->GetFullTitle())) : nullptr)
      plots.push_back(s);
  // With fewer than two plots the loop from k = 1 would compare nothing.
  ASSERT_GE(plots.size(), 2u);
  ASSERT_EQ(window->m_chart->CustomAxisCount(), 1);
  CChartAxis* strip = window->m_chart->Axis(6);

  Choose("Separate Analog Plots With Vertical Tiling");
  EXPECT_FALSE(graph->m_combinedPlots);
  // The strip plus one axis for each plot but one: two plots give 2 custom axes.
  EXPECT_EQ(window->m_chart->CustomAxisCount(), static_cast<int>(plots.size()));
  EXPECT_NE(left->titleCaption, "Volts");
  for (std::size_t k = 1; k < plots.size(); ++k)
    EXPECT_NE(plots[k]->VertAxis(), plots[0]->VertAxis()) << k;
  // The stacked axes lie above the strip.
  for (CChartSeriesQt* s : plots) EXPECT_LT(s->VertAxis()->EndPosition(), strip->StartPosition());

  Choose("Combine Analog Plots");
  EXPECT_TRUE(graph->m_combinedPlots);
  EXPECT_EQ(left->titleCaption, "Volts");
  ASSERT_EQ(window->m_chart->CustomAxisCount(), 1);
  // Compares pointers, so an equal but newly made axis would not pass.
  EXPECT_EQ(window->m_chart->Axis(6), strip);
  EXPECT_EQ(dynamic_cast<CChartSeriesQt*>(window->FindSeries("ready"))->VertAxis(), strip);
  for (CChartSeriesQt* s : plots) EXPECT_EQ(s->VertAxis(), left);
  for (auto* tool : window->m_arrowTools) EXPECT_EQ(tool, nullptr);
}

}  // namespace
}  // namespace zxtest
