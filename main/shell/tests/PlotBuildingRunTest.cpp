// A transient run of an RC circuit in the program's project through the engine library and the
// session binding: the run opens its graph window, whose graph builds its plots from the result
// with chart series of their values.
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
#include "platform/Text.h"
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

// Fixture for tests that read a finished run back at three levels: the result's signals, the graph
// document's plots and the chart series in the graph window.
class PlotBuildingRuns : public RCTransientRuns {
 protected:
  // The base set-up comes first because tran and simIF are used right after it. A fatal assertion
  // inside it only leaves that function, so the check here keeps a failed set-up from going on to
  // those pointers.
  void SetUp() override {
    RCTransientRuns::SetUp();
    if (HasFatalFailure()) return;
    tran->m_outputs.showInternalSignals = true;
    tran->m_outputs.useCircuitVariables = true;
    simIF->EngineOutputs().generateWideData = true;
  }

  // The project's cartesian graph of the transient analysis (the newest).
  CGraphDoc* TransientGraph() {
    CGraphDoc* graph = nullptr;
    // There is no break, so the last match in the list wins; after a second run that is the second
    // graph. Null entries and entries without a graph document are skipped, and no match gives
    // null.
    for (zantrax::ProjectGraphDoc* g : project->m_graphDocs)
      if (g && g->AsGraphDoc() && g->AsGraphDoc()->m_graphType == CGraphDoc::kCartesian &&
          g->m_analysisKind == 3)
        graph = g->AsGraphDoc();
    return graph;
  }
  // The series' y value at the first point at or after x.
  static double YAt(zantrax::charts::CChartSeriesQt& series, double x) {
    // The scan relies on x values in ascending order, as a transient's time points are. When the
    // series ends before x, the -1e9 fails the caller's tolerance check instead of reading past
    // the last point.
    int at = 0;
    while (at < series.Count() && series.XValue(at) < x) ++at;
    return at < series.Count() ? series.YValue(at) : -1e9;
  }
};

TEST_F(PlotBuildingRuns, ARunsGraphHoldsItsPlotsWithSeriesOfTheResultsValues) {
  form->RunBatchClick();
  zantrax::CSimulationResult* result = simIF->GetLatestResult(3);
  ASSERT_NE(result, nullptr);
  CGraphDoc* graph = TransientGraph();
  ASSERT_NE(graph, nullptr) << "the run opened its graph";
  auto* window = dynamic_cast<GraphWindow*>(graph->m_graphForm);
  ASSERT_NE(window, nullptr);

  zantrax::TQVSignal* index = graph->GetIndexSignal();
  ASSERT_NE(index, nullptr);
  EXPECT_TRUE(platform::IEquals(index->GetFullTitle(), "time")) << index->GetFullTitle();
  // The curves are compared at 1 ms, taken as one time constant: v(out) has risen to 1 - 0.368 =
  // 0.632 V and i(r1) has decayed to 0.368 mA. The 0.5 % tolerance allows about 3.2 mV and 1.8 uA.
  const double e1 = std::exp(-1.0);
  struct Case {
    const char* name;
    double expected;
  };
  for (const Case& c : {Case{"v(out)", 1.0 - e1}, Case{"i(r1)", e1 * 1e-3}}) {
    SCOPED_TRACE(c.name);
    zantrax::TQVSignal* plot = graph->FindSignal(c.name, 0);
    ASSERT_NE(plot, nullptr);
    EXPECT_EQ(plot->GetResult(), result);
    EXPECT_EQ(plot->GetData(), result->FindSignal(c.name)->GetData());
    auto* series = dynamic_cast<zantrax::charts::CChartSeriesQt*>(window->FindSeries(c.name));
    ASSERT_NE(series, nullptr);
    EXPECT_EQ(window->FindSeries(plot->GetFullTitle()), series) << "titled with the full title";
    EXPECT_EQ(series->VertAxis(), window->CurrentChart()->LeftAxis());
    const QColor wall = window->CurrentChart()->backWallColor;
    // Red goes in the low byte and blue in the high one, the reverse of QColor::rgb(), so the
    // channels are packed by hand. Red 255 with green and blue 0 gives 0x0000FF.
    const auto wallRgb =
        static_cast<zantrax::ColorRef>(wall.red() | (wall.green() << 8) | (wall.blue() << 16));
    EXPECT_GT(CGraphDoc::ColorDistance(series->GetColor(), wallRgb), 49);
    ASSERT_GT(series->Count(), 100);
    EXPECT_NEAR(YAt(*series, 1e-3), c.expected, std::abs(c.expected) * 0.005);
  }

  // "Show Maxima" on the selected charging curve marks its last point only.
  window->Activate(true);
  auto* out = dynamic_cast<zantrax::charts::CChartSeriesQt*>(window->FindSeries("v(out)"));
  ASSERT_NE(out, nullptr);
  // The menu handler works on the window's selected series, so the selection has to be set before
  // it runs.
  window->m_selectedSeries = out;
  form->RunMenuHandler("ShowMaximaClick");
  zantrax::CChartSeries* max = window->FindSeries("v(out)-max");
  ASSERT_NE(max, nullptr);
  ASSERT_EQ(max->Count(), 1);
  EXPECT_DOUBLE_EQ(max->XValue(0), out->XValue(out->Count() - 1));
  // The same command toggles: a second call takes the marker series away again.
  form->RunMenuHandler("ShowMaximaClick");
  EXPECT_EQ(window->FindSeries("v(out)-max"), nullptr);
}

TEST_F(PlotBuildingRuns, ASecondRunKeepsThePlotColoursOfTheTemplateTheFirstGraphBecame) {
  form->RunBatchClick();
  CGraphDoc* first = TransientGraph();
  ASSERT_NE(first, nullptr);
  // The user's own colour, kept by the graph rather than taken from the result.
  constexpr zantrax::ColorRef kOwn = 0x2080C0;
  first->m_resultColors = false;
  zantrax::TQVSignal* out = first->FindSignal("v(out)", 0);
  ASSERT_NE(out, nullptr);
  out->SetColor(kOwn);
  // Read before the second run as the reference for a colour nobody set, which has to carry over
  // just like the chosen one.
  const zantrax::ColorRef current = first->FindSignal("i(r1)", 0)->GetColor();

  form->RunBatchClick();
  auto* templ = dynamic_cast<CGraphDoc*>(simIF->FindGraphTemplate(3, 0, 1));
  ASSERT_NE(templ, nullptr) << "the first run's graph became the template";
  EXPECT_TRUE(templ->m_isTemplate);
  CGraphDoc* second = TransientGraph();
  ASSERT_NE(second, nullptr);
  // The second run must have made a graph of its own; on the first graph the colour checks below
  // would pass without any template.
  ASSERT_NE(second, first);
  zantrax::TQVSignal* again = second->FindSignal("v(out)", 0);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->GetColor(), kOwn);
  EXPECT_EQ(second->FindSignal("i(r1)", 0)->GetColor(), current);
  auto* window = dynamic_cast<GraphWindow*>(second->m_graphForm);
  ASSERT_NE(window, nullptr);
  auto* series = window->FindSeries("v(out)");
  ASSERT_NE(series, nullptr);
  // The signal's colour and the drawn series' colour are held separately, so both are checked.
  EXPECT_EQ(series->GetColor(), kOwn);
  ASSERT_GT(series->Count(), 100);
}

}  // namespace
}  // namespace zxtest
