// Results into graphs in the program as shipped: Go clicked on the main window runs the RC
// transient on ngspice through the engine library, and the run's graph window plots the
// result's own value vectors.
#include <QImage>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <cmath>
#include <string>

#include "RCRunSupport.h"
#include "zantrax/expressions/VirtualData.h"
#include "zantrax/graphs/GraphDoc.h"
#include "zantrax/graphs/ui/GraphWindow.h"
#include "zantrax/results/simResDoc.h"
#include "zantrax/results/simResSignals.h"

namespace zxtest {
namespace {

using zantrax::CGraphDoc;
using zantrax::GraphWindow;

class ResultsIntoGraphsRuns : public RCTransientRuns {
 protected:
  void SetUp() override {
    RCTransientRuns::SetUp();
    if (HasFatalFailure()) return;
    tran->m_outputs.DisplayGraph = true;
    tran->m_outputs.showInternalSignals = true;
    tran->m_outputs.useCircuitVariables = true;
    simIF->EngineOutputs().generateWideData = true;
    // Go runs the ticked analyses (the program option), not a free-running live run.
    form->app().m_freeRunInterface = false;
  }
  // The newest cartesian graph of the transient analysis.
  CGraphDoc* TransientGraph() {
    CGraphDoc* graph = nullptr;
    for (zantrax::ProjectGraphDoc* g : project->m_graphDocs)
      if (g && g->AsGraphDoc() && g->m_graphType == CGraphDoc::kCartesian && g->m_analysisKind == 3)
        graph = g->AsGraphDoc();
    return graph;
  }
  // The plot's value at the first point at or after 1 ms.
  static double At1ms(zantrax::TQVSignal& plot) {
    zantrax::TQVSignal* time = plot.GetIndexSignal();
    if (!time) return -1e9;
    for (int i = 0; i < time->GetLength() && i < plot.GetLength(); ++i)
      if (time->GetReal(i) >= 1e-3) return plot.GetReal(i);
    return -1e9;
  }
};

TEST_F(ResultsIntoGraphsRuns, GoOpensAGraphWhosePlotSharesTheResultsVectorAndDrawsTheCurve) {
  QTest::mouseClick(form->Go, Qt::LeftButton);
  zantrax::CSimulationResult* result = simIF->GetLatestResult(3);
  ASSERT_NE(result, nullptr);
  zantrax::TQVSignal* signal = result->FindSignal("v(out)");
  ASSERT_NE(signal, nullptr);
  CGraphDoc* graph = TransientGraph();
  ASSERT_NE(graph, nullptr) << "Go opened the transient's graph";
  auto* window = dynamic_cast<GraphWindow*>(graph->m_graphForm);
  ASSERT_NE(window, nullptr);

  zantrax::TQVSignal* plot = graph->FindSignal("v(out)", 0);
  ASSERT_NE(plot, nullptr);
  EXPECT_NE(plot, signal) << "the graph's own plot";
  EXPECT_EQ(plot->GetData(), signal->GetData()) << "the signal's very vector";
  const double expected = 1.0 - std::exp(-1.0);
  EXPECT_NEAR(At1ms(*plot), expected, expected * 0.005);

  // The window as drawn, saved and read back: the trace passes (1 ms, 0.632 V).
  zantrax::charts::CChart* chart = window->CurrentChart();
  chart->Replot();
  QWidget* area = chart->PlotArea();
  const std::string path = platform::testing::TempDir() + "/results_into_graphs.png";
  ASSERT_TRUE(area->grab().toImage().save(QString::fromStdString(path), "PNG"));
  const QImage image(QString::fromStdString(path));
  ASSERT_FALSE(image.isNull());
  auto* series = window->FindSeries("v(out)");
  ASSERT_NE(series, nullptr);
  const auto rgb = series->GetColor();
  const QColor colour(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF);
  const int x = chart->BottomAxis()->CalcPosValue(1e-3);
  const int y = chart->LeftAxis()->CalcPosValue(0.632);
  bool near = false;
  for (int dy = -2; dy <= 2; ++dy)
    for (int dx = -2; dx <= 2; ++dx) {
      if (!image.rect().contains(x + dx, y + dy)) continue;
      const QColor c = image.pixelColor(x + dx, y + dy);
      near |= std::abs(c.red() - colour.red()) + std::abs(c.green() - colour.green()) +
                  std::abs(c.blue() - colour.blue()) <
              60;
    }
  EXPECT_TRUE(near) << x << "," << y;
}

// A further Go is a run of its own: its graph takes the first graph's window and the look of
// its v(out), and that plot shares the new run's vector.
TEST_F(ResultsIntoGraphsRuns, AFurtherGoReusesTheWindowAndColourWithTheNewRunsVector) {
  QTest::mouseClick(form->Go, Qt::LeftButton);
  CGraphDoc* first = TransientGraph();
  ASSERT_NE(first, nullptr);
  auto* window = dynamic_cast<GraphWindow*>(first->m_graphForm);
  ASSERT_NE(window, nullptr);
  zantrax::TQVSignal* firstPlot = first->FindSignal("v(out)", 0);
  ASSERT_NE(firstPlot, nullptr);
  const zantrax::ColorRef colour = firstPlot->GetColor();
  zantrax::CSimulationResult* firstResult = simIF->GetLatestResult(3);
  ASSERT_NE(firstResult, nullptr);
  // An endless run fails the test instead of hanging it.
  QTimer watch;
  watch.setSingleShot(true);
  watch.setInterval(20000);
  QObject::connect(&watch, &QTimer::timeout, [&] {
    ADD_FAILURE() << "the second Go did not end";
    form->ResetClick();
  });
  watch.start();

  QTest::mouseClick(form->Go, Qt::LeftButton);
  zantrax::CSimulationResult* result = simIF->GetLatestResult(3);
  ASSERT_NE(result, nullptr);
  EXPECT_NE(result, firstResult) << "a run of its own";
  zantrax::TQVSignal* signal = result->FindSignal("v(out)");
  ASSERT_NE(signal, nullptr);
  CGraphDoc* graph = TransientGraph();
  ASSERT_NE(graph, nullptr);
  EXPECT_EQ(graph->m_graphForm, window) << "the first graph's window";
  int transientGraphs = 0;
  for (zantrax::ProjectGraphDoc* g : project->m_graphDocs)
    if (g && g->m_analysisKind == 3 && g->m_graphType == CGraphDoc::kCartesian) ++transientGraphs;
  EXPECT_EQ(transientGraphs, 1) << "the window shows the new run only";
  zantrax::TQVSignal* plot = graph->FindSignal("v(out)", 0);
  ASSERT_NE(plot, nullptr);
  EXPECT_EQ(plot->GetColor(), colour);
  EXPECT_EQ(plot->GetData(), signal->GetData()) << "the new run's very vector";
  const double expected = 1.0 - std::exp(-1.0);
  EXPECT_NEAR(At1ms(*plot), expected, expected * 0.005);
  auto* series = window->FindSeries("v(out)");
  ASSERT_NE(series, nullptr);
  EXPECT_EQ(series->GetColor(), colour) << "drawn in the same colour";
}


// The transient's result storage: "All Available" keeps every vector of the run, "Only Preset"
// those the transient's preset graph plots (v(out)) and the x axis.
TEST_F(ResultsIntoGraphsRuns, OnlyPresetStorageKeepsThePresetGraphsVectorsAndTheAxis) {
  zantrax::ProjectGraphDoc* made = simIF->NewGraphTemplate(3, CGraphDoc::kCartesian, 1);
  CGraphDoc* preset = made ? made->AsGraphDoc() : nullptr;
  ASSERT_NE(preset, nullptr);
  auto* out = new zantrax::TQVSignal(zantrax::CString("v(out)"), zantrax::CString("v(out)"));
  out->Retain();
  ASSERT_NE(preset->AddSignal(out, zantrax::CString("v(out)"), false, false, false), nullptr);
  out->Release();
  for (const bool keepAll : {true, false}) {
    SCOPED_TRACE(keepAll ? "All Available" : "Only Preset");
    tran->m_outputs.KeepAllPlots = keepAll ? 1 : 0;
    QTest::mouseClick(form->Go, Qt::LeftButton);
    zantrax::CSimulationResult* result = simIF->GetLatestResult(3);
    ASSERT_NE(result, nullptr);
    zantrax::TQVSignal* vout = result->FindSignal("v(out)");
    ASSERT_NE(vout, nullptr);
    EXPECT_TRUE(vout->HasData());
    EXPECT_NEAR(At1ms(*vout), 1.0 - std::exp(-1.0), 0.005);
    zantrax::TQVSignal* time = vout->GetIndexSignal();
    ASSERT_NE(time, nullptr);
    EXPECT_GT(time->GetLength(), 100);
    zantrax::TQVSignal* vin = result->FindSignal("v(in)");
    EXPECT_EQ(vin && vin->HasData() && vin->GetLength() > 0, keepAll);
  }
}
}  // namespace
}  // namespace zxtest
