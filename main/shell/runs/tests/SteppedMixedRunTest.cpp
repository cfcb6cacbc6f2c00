// A mixed circuit drawn on the start-up schematic of the program as shipped and run on ngspice
// a step at a time: a 0 to 5 V pulse of 1 ms into a code-model inverter whose output drives a
// resistor to ground through the D/A bridge. Each paused step shows the run so far on the
// transient graph, within its axes, and a digital trace probed while the run is paused goes on
// with the run.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QTimer>
#include <cmath>
#include <string>
#include <vector>

#include "DrawnByClicks.h"
#include "zantrax/charts/Chart.h"
#include "zantrax/graphs/GraphDoc.h"
#include "zantrax/graphs/ui/GraphWindow.h"
#include "zantrax/projects/CircuitProject.h"
#include "zantrax/results/DigitalSimResDoc.h"
#include "zantrax/results/IPCSrdoc.h"

namespace zxtest {
namespace {

// The level a stair trace shows at x: that of its last point at or before x; NaN before its
// first.
double StairAt(const zantrax::charts::CChartSeriesQt& s, double x) {
  double level = std::nan("");
  for (int i = 0; i < s.Count() && s.XValue(i) <= x; ++i) level = s.YValue(i);
  return level;
}

class SteppedMixedRuns : public NewcomerWalk {
 protected:
  void TearDown() override {
    if (form && project && project->m_runState == 1) form->ResetClick();
    NewcomerWalk::TearDown();
  }

  // The source, the inverter, the ground and, with a load, the resistor placed; the source
  // wired to the inverter and the ground by their circuit text, the inverter's output (to the
  // resistor, or to an empty point) and the resistor's foot with the wire tool. A transient of
  // 5 ms, stepped by the project's 1 ms.
  void Draw(bool load) {
    this->load = load;
    for (int i = 0; i < 6; ++i) Next();
    v = PlaceNext("Pulse_Voltage_Source");
    inv = PlaceNext("Inverter (XSpice)");
    while (placed % 6 != 0) Next();
    g = PlaceNext("Ground");
    if (load) r = PlaceNext("Resistor_generic");
    ASSERT_FALSE(v.empty() || inv.empty() || g.empty() || (load && r.empty()));
    const std::string text =
        Wired(Text(), {{"in", {v + ":+", inv + ":A"}}, {"0", {v + ":-", g + ":g"}}});
    ASSERT_FALSE(text.empty());
    LoadCircuit(*form, Form(), text);
    const ScreenMap map = MapFromPins();
    ASSERT_FALSE(HasFailure());
    const QPoint output = Pin(map, inv, "Y");
    QTest::mouseClick(ToolButton("SpeedButtonWireTool"), Qt::LeftButton);
    QApplication::processEvents();
    if (load) {
      const QPoint end = Pin(map, r, "2"), foot = Pin(map, r, "1"), ground = Pin(map, g, "g");
      onWire = QPoint((output.x() + end.x()) / 2, output.y());
      DrawWire({output, QPoint(end.x(), output.y()), end});
      DrawWire({foot, QPoint(ground.x(), foot.y()), ground});
    } else {
      onWire = output + QPoint(20, 0);
      DrawWire({output, output + QPoint(40, 0)});
    }
    QTest::mouseClick(ToolButton("LMDSpeedButtonSelectTool"), Qt::LeftButton);
    QApplication::processEvents();
    FailOnMessages();
    project = Form()->Document()->GetProject();
    ASSERT_NE(project, nullptr);
    auto* simIF = dynamic_cast<zantrax::CircuitProjectSimIF*>(project->GetProjectSimIF());
    ASSERT_NE(simIF, nullptr);
    simIF->SetOpEnabled(false);
    simIF->SetACEnabled(false);
    simIF->SetTranEnabled(true);
    ASSERT_EQ(simIF->GetAnalysis(3)->ReadControlLine("10u 5m 0 10u"), 1);
    ASSERT_EQ(project->m_stepSize.m_text, "1ms");
  }

  void Step() {
    QTest::mouseClick(form->ButtonStep, Qt::LeftButton);
    QApplication::processEvents();
    // An output wire that leads nowhere is reported by the run's check; nothing else is said.
    for (const std::string& m : platform::testing::Messages().Texts())
      EXPECT_TRUE(!load && m.find("Dangling pin") != std::string::npos) << m;
    platform::testing::Messages().Clear();
  }

  zantrax::CGraphDoc* TransientGraph() const {
    zantrax::CGraphDoc* found = nullptr;
    for (zantrax::ProjectGraphDoc* g : project->m_graphDocs)
      if (g && g->AsGraphDoc() && g->m_graphType == zantrax::CGraphDoc::kCartesian &&
          g->m_analysisKind == 3)
        found = g->AsGraphDoc();
    return found;
  }

  // The circuit drawn and stepped to its first pause, its transient graph shown and the output
  // wire probed: the graph, its window and the probed trace's name; no graph after a failure.
  struct Probed {
    zantrax::CGraphDoc* graph = nullptr;
    zantrax::GraphWindow* window = nullptr;
    std::string name;
  };
  Probed StepAndProbeTheOutput() {
    Draw(false);
    if (HasFatalFailure()) return {};
    Step();
    Probed p;
    p.graph = project->m_runState == 1 ? TransientGraph() : nullptr;
    p.window = p.graph ? ShowGraphWindow(*project, *p.graph) : nullptr;
    const std::string node = TipAt(onWire).substr(0, TipAt(onWire).find(' '));
    if (!p.window || node.empty()) {
      ADD_FAILURE() << "no pause, no transient graph window or no tip over the output wire";
      return {};
    }
    form->RunMenuHandler("SpeedButtonProbePosClick");
    QApplication::processEvents();
    QTest::mouseClick(SheetPort(), Qt::LeftButton, {}, onWire);
    QApplication::processEvents();
    FailOnMessages();
    p.name = "v(" + node + ")";
    if (!p.graph->FindDigitalSignal(p.name.c_str(), 0)) {
      ADD_FAILURE() << "the probe drew no trace";
      return {};
    }
    return p;
  }

  std::string v, inv, g, r;
  bool load = false;
  QPoint onWire;
  zantrax::CCircuitProject* project = nullptr;
};

// Every curve the paused graph draws on its value axis lies within that axis: the output's
// 5 V does not leave the chart above a range made before the run's values came.
TEST_F(SteppedMixedRuns, APausedStepDrawsItsCurvesWithinTheValueAxis) {
  if (HasFatalFailure()) return;
  Draw(true);
  if (HasFatalFailure()) return;
  for (int step = 1; step <= 2; ++step) {
    SCOPED_TRACE(step);
    Step();
    ASSERT_EQ(project->m_runState, 1) << "the step pauses the run";
    zantrax::CGraphDoc* graph = TransientGraph();
    ASSERT_NE(graph, nullptr);
    zantrax::GraphWindow* window = ShowGraphWindow(*project, *graph);
    ASSERT_NE(window, nullptr);
    zantrax::charts::CChart* chart = window->CurrentChart();
    ASSERT_NE(chart, nullptr);
    const zantrax::charts::CChartAxis* left = chart->LeftAxis();
    int drawn = 0;
    double highest = -1e300;
    for (int i = 0; i < chart->SeriesCount(); ++i) {
      zantrax::charts::CChartSeriesQt* s = chart->Series(i);
      if (!s || !s->Active() || s->Count() == 0 || s->VertAxis() != left) continue;
      ++drawn;
      highest = std::max(highest, s->MaxY());
      EXPECT_LE(s->MaxY(), left->Maximum()) << s->title.toStdString();
      EXPECT_GE(s->MinY(), left->Minimum()) << s->title.toStdString();
      EXPECT_NEAR(s->XValue(s->Count() - 1), 1e-3 * step, 0.05e-3) << s->title.toStdString();
    }
    ASSERT_GT(drawn, 0) << "the paused graph draws no curve";
    EXPECT_NEAR(highest, 5.0, 0.05) << "the output's high level is drawn";
  }
}

// The output of a digital net probed while the run is paused: the trace shows the run so far,
// and the next step carries it on, level by level, as the run's own changes of the node go.
TEST_F(SteppedMixedRuns, AProbedDigitalTraceGoesOnWithTheNextStep) {
  if (HasFatalFailure()) return;
  const Probed probed = StepAndProbeTheOutput();
  if (!probed.graph) return;
  zantrax::GraphWindow* window = probed.window;
  const std::string& name = probed.name;
  auto* trace = dynamic_cast<zantrax::charts::CChartSeriesQt*>(window->FindSeries(name.c_str()));
  ASSERT_NE(trace, nullptr) << name << " is not drawn";
  ASSERT_GT(trace->Count(), 1);
  // The pulse is high for the first half of each millisecond: the output is low, then high.
  EXPECT_EQ(StairAt(*trace, 0.25e-3), 0.0);
  EXPECT_EQ(StairAt(*trace, 0.75e-3), 1.0);

  Step();
  ASSERT_EQ(project->m_runState, 1);
  ASSERT_EQ(window->FindSeries(name.c_str()), trace) << "the same trace goes on";
  EXPECT_NEAR(trace->XValue(trace->Count() - 1), 2e-3, 0.05e-3) << "the trace reaches the pause";
  for (const auto& [t, level] : {std::pair{0.25e-3, 0.0}, {0.75e-3, 1.0}, {1.25e-3, 0.0},
                                 {1.75e-3, 1.0}})
    EXPECT_EQ(StairAt(*trace, t), level) << t;
}

// The output probed while the run is paused, then Go: while the run goes on, the trace follows
// the node's changes as they come, not only its last level drawn on.
TEST_F(SteppedMixedRuns, AProbedDigitalTraceFollowsTheRunAfterGo) {
  if (HasFatalFailure()) return;
  const Probed probed = StepAndProbeTheOutput();
  if (!probed.graph) return;
  zantrax::GraphWindow* window = probed.window;
  const std::string& name = probed.name;

  // The levels the trace shows once the run has passed 3.2 ms, read while it goes on; then
  // Reset ends it.
  std::vector<double> levels;
  double reached = 0.0, seenAt = 0.0, curvesReach = 1.0;
  QTimer watch;
  watch.setInterval(2);
  QObject::connect(&watch, &QTimer::timeout, [&] {
    zantrax::CIPCSrvDoc* live = form->app().GetLiveSession();
    if (live && live->m_reference < 3.2e-3) return;
    watch.stop();
    seenAt = live ? live->m_reference : -1.0;
    if (auto* trace =
            dynamic_cast<zantrax::charts::CChartSeriesQt*>(window->FindSeries(name.c_str()))) {
      reached = trace->XValue(trace->Count() - 1);
      for (const double t : {0.25e-3, 0.75e-3, 1.25e-3, 1.75e-3, 2.25e-3, 2.75e-3})
        levels.push_back(StairAt(*trace, t));
    }
    zantrax::charts::CChart* chart = window->CurrentChart();
    for (int i = 0; i < chart->SeriesCount(); ++i)
      if (zantrax::charts::CChartSeriesQt* s = chart->Series(i);
          s && s->Active() && s->VertAxis() == chart->LeftAxis() && s->Count() > 0)
        curvesReach = std::min(curvesReach, s->MaxX());
    form->ResetClick();
  });
  watch.start();
  form->GoClick();
  QApplication::processEvents();
  ASSERT_GE(seenAt, 3.2e-3) << "the run ended before 3.2 ms";
  EXPECT_GE(reached, 3e-3) << "the trace reaches the run";
  EXPECT_GE(curvesReach, 3e-3) << "the curves reach the run";
  // The pulse is high for the first half of each millisecond: the output is low, then high.
  EXPECT_EQ(levels, (std::vector<double>{0, 1, 0, 1, 0, 1}));
}

// A trace probed in one run stays in the analysis's graph: after Reset, the next run's graph
// draws it from that run's changes, and its curves from that run's points.
TEST_F(SteppedMixedRuns, AProbedDigitalTraceIsDrawnAgainByTheNextRun) {
  if (HasFatalFailure()) return;
  const Probed probed = StepAndProbeTheOutput();
  if (!probed.graph) return;
  const std::string& name = probed.name;
  form->ResetClick();
  QApplication::processEvents();

  Step();
  ASSERT_EQ(project->m_runState, 1);
  zantrax::CGraphDoc* next = TransientGraph();
  ASSERT_NE(next, nullptr);
  zantrax::GraphWindow* window = ShowGraphWindow(*project, *next);
  ASSERT_NE(window, nullptr);
  auto* trace = dynamic_cast<zantrax::charts::CChartSeriesQt*>(window->FindSeries(name.c_str()));
  ASSERT_NE(trace, nullptr) << name << " is not drawn";
  ASSERT_GT(trace->Count(), 1) << name << " is drawn empty";
  EXPECT_EQ(StairAt(*trace, 0.25e-3), 0.0);
  EXPECT_EQ(StairAt(*trace, 0.75e-3), 1.0);
  zantrax::charts::CChart* chart = window->CurrentChart();
  for (int i = 0; i < chart->SeriesCount(); ++i) {
    zantrax::charts::CChartSeriesQt* s = chart->Series(i);
    if (!s || !s->Active() || s->VertAxis() != chart->LeftAxis()) continue;
    ASSERT_GT(s->Count(), 10) << s->title.toStdString() << ": a point per data block";
    EXPECT_LT(s->MinX(), 0.05e-3) << s->title.toStdString();
    EXPECT_NEAR(s->MaxX(), 1e-3, 0.05e-3) << s->title.toStdString();
  }
}

}  // namespace
}  // namespace zxtest
