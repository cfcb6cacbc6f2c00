// Step in the program as it starts, on an RC circuit drawn and opened with the real control
// and run on ngspice: the paused live run shows its transient graph, whose v(out) curve holds
// a point per data block up to the pause, and a second Step carries the curve on.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>

#include "OutsideCircuits.h"
#include "ProjectSimIfBinding.h"
#include "RealControlFixture.h"
#include "zantrax/charts/Chart.h"
#include "zantrax/graphs/GraphDoc.h"
#include "zantrax/graphs/ui/GraphWindow.h"
#include "zantrax/projects/CircuitProject.h"

namespace zxtest {
namespace {

namespace fs = std::filesystem;
using zantrax::CGraphDoc;

class LiveGraphRuns : public RealProgram {
 protected:
  void SetUp() override {
    RealProgram::SetUp();
    if (HasFatalFailure()) return;
    const fs::path dir = TestDir() / "live graph";
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path file = dir / "rc step.ckt";
    // 1 V from t = 0 into 1 kOhm and 1 uF: tau = 1 ms.
    std::ofstream(file, std::ios::binary) << DrawnCircuit({{"GND", "GND1", "", {"0"}},
                                                            {"VPULSE", "V1", "1", {"in", "0"}},
                                                            {"R", "R1", "1k", {"in", "out"}},
                                                            {"C", "C1", "1u", {"out", "0"}}});
    ASSERT_TRUE(app().OpenSchematicFile(nullptr, file.string(), {}, {}, {}, false, true));
    project = workspace().GetActiveProject();
    ASSERT_NE(project, nullptr);
    auto* simIF = dynamic_cast<zantrax::CircuitProjectSimIF*>(project->GetProjectSimIF());
    ASSERT_NE(simIF, nullptr);
    simIF->SetOpEnabled(false);
    simIF->SetACEnabled(false);
    simIF->SetTranEnabled(true);
    ASSERT_EQ(simIF->GetAnalysis(3)->ReadControlLine("10u 3m 0 10u"), 1);
    form->InputVFrameStep->setText("1ms");
    form->InputVFrameStepEnterClick();
  }
  void TearDown() override {
    if (form && project && project->m_runState == 1) form->ResetClick();
    RealProgram::TearDown();
  }

  void Step() {
    QTest::mouseClick(form->ButtonStep, Qt::LeftButton);
    QApplication::processEvents();
  }
  CGraphDoc* TransientGraph() const {
    for (zantrax::ProjectGraphDoc* g : project->m_graphDocs)
      if (g && g->AsGraphDoc() && g->m_graphType == CGraphDoc::kCartesian && g->m_analysisKind == 3)
        return g->AsGraphDoc();
    return nullptr;
  }
  zantrax::charts::CChartSeriesQt* OutCurve() const {
    CGraphDoc* graph = TransientGraph();
    auto* window = graph ? dynamic_cast<zantrax::GraphWindow*>(graph->m_graphForm) : nullptr;
    return window ? dynamic_cast<zantrax::charts::CChartSeriesQt*>(window->FindSeries("v(out)"))
                  : nullptr;
  }

  zantrax::CCircuitProject* project = nullptr;
};

TEST_F(LiveGraphRuns, ASteppedRunShowsItsCurveSoFarAndTheNextStepCarriesItOn) {
  Step();
  ASSERT_EQ(project->m_runState, 1) << "the step pauses the run";
  ASSERT_NE(TransientGraph(), nullptr) << "the paused live run shows its graph";
  zantrax::charts::CChartSeriesQt* curve = OutCurve();
  ASSERT_NE(curve, nullptr) << "the graph window draws v(out)";
  EXPECT_TRUE(dynamic_cast<zantrax::GraphWindow*>(TransientGraph()->m_graphForm)
                  ->LabelNothingPlotted->isHidden())
      << "a graph with its curve needs no note";
  const int first = curve->Count();
  ASSERT_GT(first, 10) << "a point per data block";
  EXPECT_NEAR(curve->XValue(first - 1), 1e-3, 0.05e-3);
  const double e1 = 1.0 - std::exp(-curve->XValue(first - 1) / 1e-3);
  EXPECT_NEAR(curve->YValue(first - 1), e1, 0.01 * e1);
  for (int i = 1; i < first; ++i) ASSERT_GT(curve->XValue(i), curve->XValue(i - 1)) << i;
  std::vector<double> before;
  for (int i = 0; i < first; ++i) before.push_back(curve->YValue(i));

  // An expression plot added to the paused graph follows from the next block on.
  CGraphDoc* graph = TransientGraph();
  {
    zantrax::TQVSignal made("v(out)*2", "");
    made.text = "v(out)*2";
    made.IsPrimitive = 0;
    ASSERT_NE(graph->AddSignal(&made, "v(out)*2", false, false, false), nullptr);
  }

  Step();
  ASSERT_EQ(project->m_runState, 1);
  ASSERT_EQ(OutCurve(), curve) << "the same curve goes on";
  const int second = curve->Count();
  ASSERT_GT(second, first);
  EXPECT_NEAR(curve->XValue(second - 1), 2e-3, 0.05e-3);
  const double e2 = 1.0 - std::exp(-curve->XValue(second - 1) / 1e-3);
  EXPECT_NEAR(curve->YValue(second - 1), e2, 0.01 * e2);
  for (int i = 0; i < first; ++i) EXPECT_EQ(curve->YValue(i), before[i]) << "earlier point " << i;

  auto* window = dynamic_cast<zantrax::GraphWindow*>(graph->m_graphForm);
  auto* doubled =
      dynamic_cast<zantrax::charts::CChartSeriesQt*>(window->FindSeries("v(out)*2"));
  ASSERT_NE(doubled, nullptr);
  const int d = doubled->Count();
  EXPECT_EQ(d, second - first) << "a point per block since it was added";
  ASSERT_GT(d, 0);
  EXPECT_DOUBLE_EQ(doubled->XValue(d - 1), curve->XValue(second - 1));
  EXPECT_NEAR(doubled->YValue(d - 1), 2 * curve->YValue(second - 1), 1e-9);
}

// Go after a Step runs the live transient on: the shown graph draws its newest points while they
// arrive, not only when the run lets the event loop in (a few times in a whole run). Every
// pass may draw (m_liveDrawMs 0); whenever the newest point has moved 10 pixels on since the
// last look, the chart as on screen is grabbed and must show the curve up to that point.
TEST_F(LiveGraphRuns, DuringGoTheShownGraphDrawsEachPassesNewestPoint) {
  Step();
  ASSERT_EQ(project->m_runState, 1);
  CGraphDoc* graph = TransientGraph();
  ASSERT_NE(graph, nullptr);
  auto* window = dynamic_cast<zantrax::GraphWindow*>(graph->m_graphForm);
  ASSERT_NE(window, nullptr);
  zantrax::charts::CChart* chart = window->CurrentChart();
  ASSERT_TRUE(chart && chart->isVisible()) << "the run's graph is on screen";
  window->m_liveDrawMs = 0;
  window->m_cheapPassMs = std::numeric_limits<double>::infinity();

  int passes = 0, looked = 0, drawn = 0;
  double lookedAt = 0;  // the newest time at the last look
  window->onInterimRefresh = [&](zantrax::GraphWindow& w) {
    ++passes;
    zantrax::charts::CChartSeriesQt* curve = OutCurve();
    if (!curve || curve->Count() < 2 || w.CurrentChart() != chart) return;
    const int n = curve->Count();
    const zantrax::charts::CChartAxis* bottom = chart->BottomAxis();
    const int x = bottom->CalcPosValue(curve->XValue(n - 1));
    if (x - bottom->CalcPosValue(lookedAt) < 10) return;
    lookedAt = curve->XValue(n - 1);
    const int y = chart->LeftAxis()->CalcPosValue(curve->YValue(n - 1));
    const auto rgb = curve->GetColor();
    const QColor colour(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF);
    const QImage image = chart->PlotArea()->grab().toImage();
    bool near = false;
    for (int dy = -2; dy <= 2; ++dy)
      for (int dx = -2; dx <= 0; ++dx) {
        if (!image.rect().contains(x + dx, y + dy)) continue;
        const QColor c = image.pixelColor(x + dx, y + dy);
        near |= std::abs(c.red() - colour.red()) + std::abs(c.green() - colour.green()) +
                    std::abs(c.blue() - colour.blue()) <
                60;
      }
    ++looked;
    if (near) ++drawn;
  };
  // Go runs on until Pause, clicked once the run is 2 s in.
  bool paused = false;
  QTimer poll;
  poll.setInterval(0);
  QObject::connect(&poll, &QTimer::timeout, [&] {
    if (paused || app().LiveSimulationTime() < 2.0 || !form->Pause->isEnabled()) return;
    paused = true;
    QTest::mouseClick(form->Pause, Qt::LeftButton);
  });
  poll.start();
  ClickGo();
  poll.stop();
  window->onInterimRefresh = nullptr;
  ASSERT_TRUE(paused);
  ASSERT_GE(looked, 10) << passes << " passes";
  EXPECT_GT(lookedAt, 1.0) << "looked at late in the run too";
  EXPECT_EQ(drawn, looked) << "the curve on screen reaches the newest point at each look";
}

}  // namespace
}  // namespace zxtest
