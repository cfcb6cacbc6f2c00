// Graphs and tables of real runs on ngspice with data their plots rarely meet: a transient of
// 10^5 points, an AC sweep over twelve decades, an expression plot divided by a voltage that
// starts at zero, a deck the engine cannot load and a run paused half way.
#include <gtest/gtest.h>

#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QTimer>

#include <chrono>
#include <cmath>
#include <complex>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <memory>
#include <string>

#include "MainFormUnit.h"
#include "ProjectSimIfBinding.h"
#include "RCRunSupport.h"
#include "RealEngineSupport.h"
#include "Schematic_Graph.h"
#include "ScriptedDialogs.h"
#include "ShellFixture.h"
#include "platform/TestSupport.h"
#include "platform/Text.h"
#include "xspice/xspice.h"
#include "zantrax/graphs/GraphDoc.h"
#include "zantrax/graphs/PlotDataFiles.h"
#include "zantrax/graphs/TableGrid.h"
#include "zantrax/graphs/ui/GraphWindow.h"
#include "zantrax/graphs/ui/TableWindow.h"
#include "zantrax/projects/CircuitProject.h"
#include "zantrax/projects/CircuitWorkspace.h"
#include "zantrax/projects/TextDoc.h"
#include "zantrax/results/DigitalSimResDoc.h"
#include "zantrax/results/DigitalSimulationResult.h"
#include "zantrax/results/simResDoc.h"
#include "zantrax/results/simResSignals.h"

namespace zxtest {
namespace {

using platform::automation::Variant;
using zantrax::CGraphDoc;
using zantrax::GraphWindow;
using zantrax::charts::CChartAxis;

// The program's form and project on the engine library, the control giving the deck set by
// the test before SetUp.
class OutsideGraphRuns : public ShellWorld {
 protected:
  // Runs the set-up transient and pauses it by the Pause command once v(out) has `points` points;
  // false when the run ended before it could be paused.
  bool RunPausedAfter(int points) {
    bool paused = false;
    QTimer poll;
    poll.setInterval(2);
    QObject::connect(&poll, &QTimer::timeout, [&] {
      zantrax::CSimulationResult* r = simIF->GetLatestResult(3);
      zantrax::TQVSignal* v = r ? r->FindSignal("v(out)") : nullptr;
      if (paused || !v || v->GetLength() < points) return;
      paused = true;
      form->PauseClick();
    });
    poll.start();
    form->RunBatchClick();
    poll.stop();
    return paused;
  }
  void Start(const std::string& deck) {
    factory->onCreate = [deck](platform::automation::ScriptedControl& c) {
      c.Answer(Id("GetDeckBody"), Variant(deck));
      ScriptLists(c, {"in", "out"}, {"V1", "R1", "C1"});
    };
    form = std::make_unique<zantrax::TMainForm>(nullptr, zantrax::shell::TApp::CallbackDefiner{},
                                                settingsPath);
    form->show();
    platform::testing::Messages().Clear();
    project = form->app().GetWorkspace()->GetActiveProject();
    ASSERT_NE(project, nullptr);
    simIF = dynamic_cast<zantrax::CircuitProjectSimIF*>(project->GetProjectSimIF());
    ASSERT_NE(simIF, nullptr);
    simIF->SetEngine(&engine);
  }
  void Transient(const char* step, const char* stop) {
    simIF->SetTranEnabled(true);
    zantrax::CSimulation* tran = simIF->GetAnalysis(3);
    tran->SetParamByKeyword("tstep", step);
    tran->SetParamByKeyword("tstart", "0");
    tran->SetParamByKeyword("tstop", stop);
    tran->SetParamByKeyword("tmax", step);
  }
  void TearDown() override {
    form.reset();
    ipc_stop();
    ShellWorld::TearDown();
  }
  // The project's newest cartesian graph of that analysis kind.
  CGraphDoc* Graph(int kind) {
    CGraphDoc* graph = nullptr;
    for (zantrax::ProjectGraphDoc* g : project->m_graphDocs)
      if (g && g->AsGraphDoc() && g->AsGraphDoc()->m_graphType == CGraphDoc::kCartesian &&
          g->m_analysisKind == kind)
        graph = g->AsGraphDoc();
    return graph;
  }
  static GraphWindow* WindowOf(CGraphDoc* g) {
    return g ? dynamic_cast<GraphWindow*>(g->m_graphForm) : nullptr;
  }
  static bool Sound(const CChartAxis& a) {
    return std::isfinite(a.Minimum()) && std::isfinite(a.Maximum()) && a.Minimum() < a.Maximum();
  }

  std::unique_ptr<zantrax::TMainForm> form;
  zantrax::CCircuitProject* project = nullptr;
  zantrax::CircuitProjectSimIF* simIF = nullptr;
  PassedOnEngine engine;
};

// What an expression gives for a division by zero.
constexpr double kNoResult = -999.0;

constexpr const char* kRc =
    "V1 in 0 DC 0 PULSE(0 1 0 1n 1n 1 2) AC 1\r\nR1 in out 1k\r\nC1 out 0 1u\r\n";

TEST_F(OutsideGraphRuns, ATransientOfAHundredThousandPointsIsDrawnWhole) {
  Start(kRc);
  Transient("30n", "3m");
  form->RunBatchClick();
  zantrax::CSimulationResult* result = simIF->GetLatestResult(3);
  ASSERT_NE(result, nullptr);
  zantrax::TQVSignal* v = result->FindSignal("v(out)");
  ASSERT_NE(v, nullptr);
  ASSERT_GE(v->GetLength(), 100000);
  CGraphDoc* graph = Graph(3);
  ASSERT_NE(graph, nullptr);
  GraphWindow* window = WindowOf(graph);
  ASSERT_NE(window, nullptr);
  v->SetDisplay(true);
  if (!graph->FindSignal("v(out)", 0)) graph->AddSignal(v, "v(out)", false, false, false);
  auto* series = dynamic_cast<zantrax::charts::CChartSeriesQt*>(window->FindSeries("v(out)"));
  ASSERT_NE(series, nullptr);
  EXPECT_EQ(series->Count(), v->GetLength());
  window->UpdateAxes();
  EXPECT_NEAR(window->m_chart->BottomAxis()->Minimum(), 0, 1e-12);
  EXPECT_NEAR(window->m_chart->BottomAxis()->Maximum(), 3e-3, 1e-9);
  EXPECT_LE(window->m_chart->LeftAxis()->Minimum(), 0);
  EXPECT_GE(window->m_chart->LeftAxis()->Maximum(), series->MaxY());
  // Zoomed in and out as a user does, then fitted again.
  for (int i = 0; i < 30; ++i) window->ExpandHorizontal();
  for (int i = 0; i < 30; ++i) window->ContractHorizontal();
  window->UpdateAxes();
  EXPECT_NEAR(window->m_chart->BottomAxis()->Maximum(), 3e-3, 1e-9);
  EXPECT_FALSE(window->m_chart->RenderImage(800, 600).isNull());
}

TEST_F(OutsideGraphRuns, AnAcSweepOverTwelveDecadesGetsALogarithmicFrequencyAxis) {
  Start(kRc);
  simIF->SetACEnabled(true);
  ASSERT_EQ(simIF->GetAnalysis(2)->ReadControlLine("dec 10 1m 1G"), 1);
  simIF->GetAnalysis(2)->m_outputs.LogX = true;
  form->RunBatchClick();
  zantrax::CSimulationResult* ac = simIF->GetLatestResult(2);
  ASSERT_NE(ac, nullptr);
  ASSERT_NE(ac->GetIndexSignal(), nullptr);
  EXPECT_EQ(ac->GetIndexSignal()->GetLength(), 121);
  CGraphDoc* graph = Graph(2);
  ASSERT_NE(graph, nullptr);
  GraphWindow* window = WindowOf(graph);
  ASSERT_NE(window, nullptr);
  CChartAxis* bottom = window->m_chart->BottomAxis();
  EXPECT_TRUE(bottom->Logarithmic());
  EXPECT_NEAR(std::log10(bottom->Minimum()), -3, 1e-6);
  EXPECT_NEAR(std::log10(bottom->Maximum()), 9, 1e-6);
  zantrax::TQVSignal* gain = nullptr;
  zantrax::CreateResultSignal(*ac, "gain", "gain", "mag(v(out))", true, false, false, gain,
                              nullptr);
  ASSERT_NE(gain, nullptr);
  gain->SetHasData(true);
  ac->EvaluateDerivedSignals();
  gain->SetDisplay(true);
  graph->AddSignal(gain, "gain", false, false, false);
  window->RefreshSeriesData();
  window->SelectSeries(dynamic_cast<zantrax::charts::CChartSeriesQt*>(window->FindSeries("gain")));
  window->UpdateAxes();
  EXPECT_TRUE(bottom->Logarithmic());
  window->ToggleLogVertical();
  window->UpdateAxes();
  CChartAxis* left = window->m_chart->LeftAxis();
  EXPECT_TRUE(left->Logarithmic());
  EXPECT_TRUE(Sound(*left));
  // 1 / (2 pi f RC) at 1 GHz: about 1.6e-7.
  EXPECT_LT(left->Minimum(), 2e-7);
  EXPECT_GE(left->Maximum(), 1.0);
  EXPECT_FALSE(window->m_chart->RenderImage(800, 600).isNull());
}

// v(out) / v(in): both start at 0 V, so the first point is the no-result value -999; the graph
// fits the rest, which lies between 0 and 1.
TEST_F(OutsideGraphRuns, AnExpressionPlotDividedByZeroVoltsFitsItsValues) {
  Start(kRc);
  Transient("10u", "3m");
  form->RunBatchClick();
  zantrax::CSimulationResult* result = simIF->GetLatestResult(3);
  ASSERT_NE(result, nullptr);
  zantrax::TQVSignal* ratio = nullptr;
  zantrax::CreateResultSignal(*result, "ratio", "ratio", "v(out)/v(in)", true, false, false, ratio,
                              nullptr);
  ASSERT_NE(ratio, nullptr);
  ratio->SetHasData(true);
  result->EvaluateDerivedSignals();
  ASSERT_GT(ratio->GetLength(), 100);
  ASSERT_EQ(ratio->GetReal(0), kNoResult);
  double lo = INFINITY, hi = -INFINITY;
  for (int i = 0; i < ratio->GetLength(); ++i)
    if (std::isfinite(ratio->GetReal(i)) && ratio->GetReal(i) != kNoResult) {
      lo = std::min(lo, ratio->GetReal(i));
      hi = std::max(hi, ratio->GetReal(i));
    }
  ASSERT_LT(lo, hi);
  ASSERT_GE(lo, -1e-3);
  ASSERT_LE(hi, 1 + 1e-3);
  CGraphDoc* graph = Graph(3);
  ASSERT_NE(graph, nullptr);
  GraphWindow* window = WindowOf(graph);
  ASSERT_NE(window, nullptr);
  ratio->SetDisplay(true);
  graph->AddSignal(ratio, "ratio", false, false, false);
  window->RefreshSeriesData();
  auto* series = dynamic_cast<zantrax::charts::CChartSeriesQt*>(window->FindSeries("ratio"));
  ASSERT_NE(series, nullptr);
  window->SelectSeries(series);
  window->UpdateAxes();
  CChartAxis* left = series->VertAxis();
  ASSERT_NE(left, nullptr);
  ASSERT_TRUE(Sound(*left)) << left->Minimum() << " " << left->Maximum();
  EXPECT_LE(left->Minimum(), lo);
  EXPECT_GE(left->Maximum(), hi);
  EXPECT_GT(left->Minimum(), -2) << "the axis is fitted to the no-result value";
  EXPECT_FALSE(window->m_chart->RenderImage(800, 600).isNull());
}

// A DC sweep from -5 V to 5 V: the graph fits it, refuses both logarithmic axes with their
// messages and keeps the sweep in view.
TEST_F(OutsideGraphRuns, ADcSweepBelowZeroRefusesLogarithmicAxesAndKeepsItsRange) {
  Start(kRc);
  simIF->SetDCEnabled(true);
  ASSERT_EQ(simIF->GetAnalysis(1)->ReadControlLine("V1 -5 5 0.1"), 1);
  form->RunBatchClick();
  zantrax::CSimulationResult* result = simIF->GetLatestResult(1);
  ASSERT_NE(result, nullptr);
  ASSERT_NE(result->GetIndexSignal(), nullptr);
  ASSERT_EQ(result->GetIndexSignal()->GetLength(), 101);
  zantrax::TQVSignal* out = result->FindSignal("v(out)");
  ASSERT_NE(out, nullptr);
  EXPECT_NEAR(out->GetReal(0), -5, 1e-6);
  GraphWindow* window = WindowOf(Graph(1));
  ASSERT_NE(window, nullptr);
  out->SetDisplay(true);
  Graph(1)->AddSignal(out, "v(out)", false, false, false);
  window->RefreshSeriesData();
  auto* series = dynamic_cast<zantrax::charts::CChartSeriesQt*>(window->FindSeries("v(out)"));
  ASSERT_NE(series, nullptr);
  window->SelectSeries(series);
  window->UpdateAxes();
  CChartAxis* bottom = window->m_chart->BottomAxis();
  CChartAxis* left = series->VertAxis();
  EXPECT_NEAR(bottom->Minimum(), -5, 1e-9);
  EXPECT_NEAR(bottom->Maximum(), 5, 1e-9);
  EXPECT_LE(left->Minimum(), -5);
  EXPECT_GE(left->Maximum(), 5);
  platform::testing::Messages().Clear();
  window->ToggleLogHorizontal();
  window->ToggleLogVertical();
  EXPECT_FALSE(bottom->Logarithmic());
  EXPECT_FALSE(left->Logarithmic());
  EXPECT_TRUE(platform::testing::Messages().Contains("horizontal axis"));
  EXPECT_TRUE(platform::testing::Messages().Contains("vertical axis"));
  EXPECT_TRUE(Sound(*bottom));
  EXPECT_TRUE(Sound(*left));
  EXPECT_LE(left->Minimum(), series->MinY());
  EXPECT_GE(left->Maximum(), series->MaxY());
  EXPECT_FALSE(window->m_chart->RenderImage(800, 600).isNull());
}

// A deck the engine cannot load: the log says why and that nothing was run, and no result or
// graph of points is left behind.
TEST_F(OutsideGraphRuns, ARunTheEngineRefusesLeavesNoGraphOfPoints) {
  Start("V1 in 0 DC 0 PULSE(0 1 0 1n 1n 1 2)\r\nR1 in out 1k\r\nD1 out 0 NOSUCHMODEL\r\n");
  Transient("10u", "3m");
  form->RunBatchClick();
  CGraphDoc* graph = Graph(3);
  if (GraphWindow* window = WindowOf(graph)) {
    for (int i = 0; i < window->m_chart->SeriesCount(); ++i)
      EXPECT_EQ(window->m_chart->Series(i)->Count(), 0);
    EXPECT_FALSE(window->m_chart->RenderImage(400, 300).isNull());
    window->UpdateAxes();
    EXPECT_TRUE(Sound(*window->m_chart->BottomAxis()));
  }
  std::string log;
  if (project->m_logDoc && project->m_logDoc->GetTextForm())
    for (const std::string& line : project->m_logDoc->GetTextForm()->Editor().Lines())
      log += line + "\n";
  EXPECT_NE(log.find("nothing was run"), std::string::npos) << log;
  EXPECT_NE(log.find("NOSUCHMODEL"), std::string::npos) << log;
  EXPECT_EQ(simIF->GetLatestResult(3), nullptr);
  EXPECT_EQ(form->LMDProgress->text().toStdString(), "Run failed");
}

}  // namespace
}  // namespace zxtest

namespace zxtest {
namespace {

// A long transient paused by the Pause command after its first thousand points and then reset:
// the graph keeps the points the run made, and fitting shows them over the time they cover.
TEST_F(OutsideGraphRuns, ARunPausedHalfWayAndResetKeepsItsPointsAndFitsToThem) {
  Start(kRc);
  Transient("30n", "3m");
  // Every vector of the run is shown, R1's current among them.
  simIF->GetAnalysis(3)->m_outputs.showInternalSignals = true;
  ASSERT_TRUE(RunPausedAfter(1000));
  form->ResetClick();
  zantrax::CSimulationResult* result = simIF->GetLatestResult(3);
  ASSERT_NE(result, nullptr);
  zantrax::TQVSignal* time = result->GetIndexSignal();
  zantrax::TQVSignal* current = result->FindSignal("i(r1)");
  ASSERT_NE(time, nullptr);
  ASSERT_NE(current, nullptr);
  const int n = current->GetLength();
  ASSERT_GE(n, 1000);
  ASSERT_LT(n, 100000) << "the run was not paused";
  const double end = time->GetReal(time->GetLength() - 1);
  ASSERT_LT(end, 3e-3);
  GraphWindow* window = WindowOf(Graph(3));
  ASSERT_NE(window, nullptr);
  auto* series = dynamic_cast<zantrax::charts::CChartSeriesQt*>(window->FindSeries("i(r1)"));
  ASSERT_NE(series, nullptr);
  // The window's throttled refresh of the last blocks may still be due when the pause comes.
  EXPECT_TRUE(QTest::qWaitFor([&] { return !window->InterimRefreshPending(); }, 2000));
  EXPECT_EQ(series->Count(), n);
  window->SelectSeries(series);
  window->UpdateAxes();
  CChartAxis* bottom = window->m_chart->BottomAxis();
  ASSERT_TRUE(Sound(*bottom));
  EXPECT_NEAR(bottom->Maximum(), end, end * 1e-6);
  ASSERT_TRUE(Sound(*series->VertAxis()));
  EXPECT_LE(series->VertAxis()->Minimum(), series->MinY());
  EXPECT_GE(series->VertAxis()->Maximum(), series->MaxY());
  EXPECT_FALSE(window->m_chart->RenderImage(800, 600).isNull());
}

}  // namespace
}  // namespace zxtest

namespace zxtest {
namespace {

// The run's table window through the program's menus: transposed and saved, then read back by
// "Open Table...".
class OutsideTableRuns : public OutsideGraphRuns {
 protected:
  void Choose(const QString& top, const QString& caption) {
    for (QAction* t : form->menuBar()->actions())
      if (t->text() == top && t->menu())
        if (QAction* item = Find(t->menu(), caption)) {
          item->trigger();
          return;
        }
    ADD_FAILURE() << "no item " << top.toStdString() << " " << caption.toStdString();
  }
  static QAction* Find(QMenu* menu, const QString& caption) {
    for (QAction* item : menu->actions()) {
      if (item->text() == caption) return item;
      if (item->menu())
        if (QAction* inner = Find(item->menu(), caption)) return inner;
    }
    return nullptr;
  }
  CGraphDoc* ProjectTable() {
    CGraphDoc* table = nullptr;
    for (zantrax::ProjectGraphDoc* g : project->m_graphDocs)
      if (g && g->AsGraphDoc() && g->AsGraphDoc()->m_graphType == CGraphDoc::kTable)
        table = g->AsGraphDoc();
    return table;
  }
  static zantrax::TableWindow* TableOf(CGraphDoc* doc) {
    return doc ? dynamic_cast<zantrax::TableWindow*>(doc->m_tableForm) : nullptr;
  }
  // The table of the latest result of that kind, opened as the run opens it.
  CGraphDoc* RunTable(int kind) {
    zantrax::CSimulationResult* result = simIF->GetLatestResult(kind);
    if (!result) return nullptr;
    zantrax::CSimResParent* results = result->GetDoc();
    if (!ProjectTable() && results) {
      int session = -1;
      for (int i = 0; simIF->GetSession(i); ++i)
        if (simIF->GetSession(i) == results->GetRunSession()) session = i;
      if (session >= 0) simIF->OpenResultViews(results, kind, session, 0);
    }
    return ProjectTable();
  }

  ScriptedDialogs dialogs;
};

// An AC sweep's table: with every plot hidden it lists the sweep's frequencies; the complex
// v(out) shown takes two columns; transposed, saved and opened again through the menus, the
// file gives back the frequencies and both parts as shown.
TEST_F(OutsideTableRuns, AnAcSweepsTableListsItsFrequenciesAndReadsBackTransposed) {
  Start(kRc);
  simIF->SetACEnabled(true);
  ASSERT_EQ(simIF->GetAnalysis(2)->ReadControlLine("dec 10 1m 1G"), 1);
  simIF->GetAnalysis(2)->m_outputs.DisplayTable = true;
  simIF->GetAnalysis(2)->m_outputs.DisplayGraph = false;
  form->RunBatchClick();
  zantrax::CSimulationResult* result = simIF->GetLatestResult(2);
  ASSERT_NE(result, nullptr);
  CGraphDoc* doc = RunTable(2);
  ASSERT_NE(doc, nullptr);
  zantrax::TableWindow* window = TableOf(doc);
  ASSERT_NE(window, nullptr);
  window->Activate(true);
  window->FillGrid();
  const zantrax::TableGrid& grid = window->Grid();
  ASSERT_EQ(window->Filler().lastLine, 121);
  EXPECT_NEAR(grid.Number(0, 1), 1e-3, 1e-8);
  EXPECT_NEAR(grid.Number(0, 121), 1e9, 1e4);

  zantrax::TQVSignal* v = result->FindSignal("v(out)");
  ASSERT_NE(v, nullptr);
  v->SetDisplay(true);
  doc->AddSignal(v, v->GetFullTitle(), false, false, false);
  window->Refill();
  ASSERT_EQ(grid.Slots(), 3);
  EXPECT_TRUE(platform::IEquals(grid.CellText(1, 0), "Re(v(out))")) << grid.CellText(1, 0);
  EXPECT_TRUE(platform::IEquals(grid.CellText(2, 0), "Imag(v(out))")) << grid.CellText(2, 0);
  // 1 / (1 + j w RC) at 100 Hz.
  const std::complex<double> at100 = 1.0 / std::complex<double>(1, 2 * M_PI * 100 * 1e-3);
  EXPECT_NEAR(grid.Number(1, 51), at100.real(), 1e-3);
  EXPECT_NEAR(grid.Number(2, 51), at100.imag(), 1e-3);

  Choose("&Edit", "Transpose Table");
  EXPECT_TRUE(doc->m_transposed);
  const std::string saved = platform::testing::TempDir() + "/ac.txt";
  std::filesystem::remove(saved);
  dialogs.answers = {saved};
  Choose("&File", "&Save Table As...");
  ASSERT_TRUE(std::filesystem::exists(saved));
  dialogs.answers = {saved};
  Choose("&File", "Open Table...");
  CGraphDoc* opened = ProjectTable();
  ASSERT_NE(opened, doc);
  zantrax::TQVSignal* re = opened->FindSignal("Re(v(out))", 0);
  zantrax::TQVSignal* im = opened->FindSignal("Imag(v(out))", 0);
  ASSERT_NE(re, nullptr);
  ASSERT_NE(im, nullptr);
  ASSERT_EQ(re->GetLength(), 121);
  ASSERT_NE(re->GetIndexSignal(), nullptr);
  for (int line = 1; line <= 121; line += 10) {
    EXPECT_DOUBLE_EQ(re->GetIndexSignal()->GetReal(line - 1),
                     zantrax::PlotValueOf(std::string(grid.CellText(0, line))));
    EXPECT_DOUBLE_EQ(re->GetReal(line - 1),
                     zantrax::PlotValueOf(std::string(grid.CellText(1, line))));
    EXPECT_DOUBLE_EQ(im->GetReal(line - 1),
                     zantrax::PlotValueOf(std::string(grid.CellText(2, line))));
  }
}

}  // namespace
}  // namespace zxtest

namespace zxtest {
namespace {

// A clocked flip-flop run for ten thousand clocks: its output's trace, put into the run's graph,
// holds every change, is drawn in its strip below the analog plots, and the analog axis's
// labels keep their room beside the plotting area (they were cut off at the window's edge).
TEST_F(OutsideGraphRuns, ADigitalTraceOfTenThousandClocksIsDrawnBesideReadableLabels) {
  Start(
      "V1 aclk 0 pulse(0 5 5n 1n 1n 4n 10n)\r\nA0 [aclk] [clk] adc1\r\n"
      ".model adc1 adc_bridge(in_low=1 in_high=2)\r\n"
      "A1 q0b clk NULL NULL q0 q0b dff1\r\n"
      ".model dff1 d_dff(clk_delay=1n set_delay=1n reset_delay=1n ic=0)\r\n");
  Transient("1n", "100u");
  // Every vector of the run is shown: the control's node list names none of this deck's.
  simIF->GetAnalysis(3)->m_outputs.showInternalSignals = true;
  form->RunBatchClick();
  zantrax::CSimulationResult* r = simIF->GetLatestResult(3);
  ASSERT_NE(r, nullptr);
  ASSERT_NE(r->GetDoc()->m_digitalDoc, nullptr);
  zantrax::CDigitalSimResDoc& digital = *r->GetDoc()->m_digitalDoc->AsDigitalSimResDoc();
  zantrax::TDigitalSignal* q0 = digital.FindMappedSignal("q0");
  ASSERT_NE(q0, nullptr);
  ASSERT_EQ(q0->GetChanges()->GetCount(), 10001);
  CGraphDoc* graph = Graph(3);
  ASSERT_NE(graph, nullptr);
  GraphWindow* window = WindowOf(graph);
  ASSERT_NE(window, nullptr);
  q0->SetDisplay(true);
  graph->PlotDigitalSignal(q0);
  ASSERT_EQ(graph->m_digitalSignalList.size(), 1u);
  auto* trace = dynamic_cast<zantrax::charts::CChartSeriesQt*>(window->FindSeries("q0"));
  ASSERT_NE(trace, nullptr);
  EXPECT_GE(trace->Count(), 20001) << "each change is a step";
  window->UpdateAxes();
  zantrax::charts::CChart& chart = *window->m_chart;
  EXPECT_NEAR(chart.BottomAxis()->Maximum(), 100e-6, 1e-6);
  // Zoomed to the first hundred nanoseconds: the trace steps in its strip.
  chart.BottomAxis()->SetMinMax(0, 100e-9);
  const QImage image = chart.RenderImage(800, 600);
  const QRect plot = chart.PlotRect();
  const CChartAxis* strip = trace->VertAxis();
  ASSERT_NE(strip, nullptr);
  ASSERT_NE(strip, chart.LeftAxis());
  const QColor colour = zantrax::charts::ToQColor(trace->GetColor());
  int high = 0;
  const int row = strip->CalcPosValue(strip->Maximum());
  for (int x = plot.left(); x <= plot.right(); ++x)
    for (int y = row - 2; y <= row + 2; ++y) high += image.pixelColor(x, y) == colour ? 1 : 0;
  EXPECT_GT(high, 0) << "the trace's high level is drawn at the top of its strip";
  // Nothing is drawn in the leftmost columns: the left axis's labels start inside the image.
  for (int y = plot.top(); y <= plot.bottom(); ++y)
    ASSERT_EQ(image.pixelColor(0, y), chart.color) << y;
}

}  // namespace
}  // namespace zxtest

namespace zxtest {
namespace {

// The graph of a flip-flop run with its output's trace, saved as a chart file and opened
// through "Open Graph...": the trace is back in its strip below the analog plots.
TEST_F(OutsideTableRuns, ADigitalGraphOpenedAgainKeepsItsTraceInItsStrip) {
  Start(
      "V1 aclk 0 pulse(0 5 5n 1n 1n 4n 10n)\r\nA0 [aclk] [clk] adc1\r\n"
      ".model adc1 adc_bridge(in_low=1 in_high=2)\r\n"
      "A1 q0b clk NULL NULL q0 q0b dff1\r\n"
      ".model dff1 d_dff(clk_delay=1n set_delay=1n reset_delay=1n ic=0)\r\n");
  Transient("1n", "1u");
  form->RunBatchClick();
  zantrax::CSimulationResult* r = simIF->GetLatestResult(3);
  ASSERT_NE(r, nullptr);
  ASSERT_NE(r->GetDoc()->m_digitalDoc, nullptr);
  zantrax::TDigitalSignal* q0 =
      r->GetDoc()->m_digitalDoc->AsDigitalSimResDoc()->FindMappedSignal("q0");
  ASSERT_NE(q0, nullptr);
  CGraphDoc* graph = Graph(3);
  GraphWindow* window = WindowOf(graph);
  ASSERT_NE(window, nullptr);
  q0->SetDisplay(true);
  graph->PlotDigitalSignal(q0);
  window->UpdateAxes();
  auto* trace = dynamic_cast<zantrax::charts::CChartSeriesQt*>(window->FindSeries("q0"));
  ASSERT_NE(trace, nullptr);
  const CChartAxis* strip = trace->VertAxis();
  ASSERT_GT(strip->StartPosition(), 0);
  const std::string path = platform::testing::TempDir() + "/flipflop.tee";
  std::filesystem::remove(path);
  std::string reason;
  ASSERT_TRUE(window->SaveChartFile(path, &reason)) << reason;
  dialogs.answers = {path};
  Choose("&File", "Open Graph...");
  GraphWindow* opened = nullptr;
  for (zantrax::ProjectGraphDoc* g : project->m_graphDocs)
    if (g && g->AsGraphDoc() && g->AsGraphDoc() != graph)
      if (auto* w = dynamic_cast<GraphWindow*>(g->AsGraphDoc()->m_graphForm)) opened = w;
  ASSERT_NE(opened, nullptr);
  auto* back = dynamic_cast<zantrax::charts::CChartSeriesQt*>(opened->FindSeries("q0"));
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->Count(), trace->Count());
  EXPECT_EQ(back->VertAxis()->StartPosition(), strip->StartPosition());
  EXPECT_EQ(back->VertAxis()->EndPosition(), strip->EndPosition());
  EXPECT_EQ(opened->m_chart->LeftAxis()->EndPosition(), window->m_chart->LeftAxis()->EndPosition());
  EXPECT_LT(opened->m_chart->LeftAxis()->EndPosition(), back->VertAxis()->StartPosition() + 1e-9);
  for (const std::string& m : platform::testing::Messages().Texts()) ADD_FAILURE() << m;
}

}  // namespace
}  // namespace zxtest

namespace zxtest {
namespace {

// The graph of a paused run closed by its tab's Close Tab: Go runs the transient to its end with
// nothing left drawing into the closed window.
TEST_F(OutsideGraphRuns, AGraphClosedWhileItsRunIsPausedLetsTheRunEnd) {
  Start(kRc);
  Transient("30n", "3m");
  ASSERT_TRUE(RunPausedAfter(1000));
  CGraphDoc* graph = Graph(3);
  ASSERT_NE(graph, nullptr);
  auto* tabbed =
      dynamic_cast<zantrax::TTabCircuitsForm*>(zantrax::AsTabbedWindow(graph->GetProjectForm()));
  ASSERT_NE(tabbed, nullptr);
  auto* sheet = dynamic_cast<zantrax::TTabSheet*>(graph->GetTabSheet());
  ASSERT_NE(sheet, nullptr);
  zantrax::TPageControl* pane = sheet->Pane();
  pane->setCurrentWidget(sheet);
  tabbed->ShowPopupMenu(pane, QPoint(4, 4));
  tabbed->PopupMenuGraph->hide();
  tabbed->CloseTab->trigger();
  platform::testing::Messages().Clear();
  form->GoClick();
  zantrax::CSimulationResult* r = simIF->GetLatestResult(3);
  ASSERT_NE(r, nullptr);
  ASSERT_NE(r->FindSignal("v(out)"), nullptr);
  EXPECT_GE(r->FindSignal("v(out)")->GetLength(), 100000);
  EXPECT_NEAR(r->GetIndexSignal()->GetReal(r->GetIndexSignal()->GetLength() - 1), 3e-3, 1e-9);
  EXPECT_EQ(form->LMDProgress->text().toStdString(), "Idle");
  for (zantrax::ProjectGraphDoc* g : project->m_graphDocs) EXPECT_NE(g, graph);
  for (const std::string& m : platform::testing::Messages().Texts()) ADD_FAILURE() << m;
}

}  // namespace
}  // namespace zxtest

namespace zxtest {
namespace {

// The graph closed by Close Tab while its run streams points into it: the run goes on to its
// end and keeps every point.
TEST_F(OutsideGraphRuns, AGraphClosedWhileItsRunStreamsLetsTheRunEnd) {
  Start(kRc);
  Transient("30n", "3m");
  bool closed = false;
  QTimer poll;
  poll.setInterval(2);
  QObject::connect(&poll, &QTimer::timeout, [&] {
    zantrax::CSimulationResult* r = simIF->GetLatestResult(3);
    zantrax::TQVSignal* v = r ? r->FindSignal("v(out)") : nullptr;
    if (closed || !v || v->GetLength() < 1000) return;
    CGraphDoc* graph = Graph(3);
    if (!graph) return;
    closed = true;
    auto* tabbed =
        dynamic_cast<zantrax::TTabCircuitsForm*>(zantrax::AsTabbedWindow(graph->GetProjectForm()));
    auto* sheet = dynamic_cast<zantrax::TTabSheet*>(graph->GetTabSheet());
    zantrax::TPageControl* pane = sheet->Pane();
    pane->setCurrentWidget(sheet);
    tabbed->ShowPopupMenu(pane, QPoint(4, 4));
    tabbed->PopupMenuGraph->hide();
    tabbed->CloseTab->trigger();
  });
  poll.start();
  form->RunBatchClick();
  poll.stop();
  ASSERT_TRUE(closed);
  EXPECT_EQ(Graph(3), nullptr);
  zantrax::CSimulationResult* r = simIF->GetLatestResult(3);
  ASSERT_NE(r, nullptr);
  ASSERT_NE(r->FindSignal("v(out)"), nullptr);
  EXPECT_GE(r->FindSignal("v(out)")->GetLength(), 100000);
  for (const std::string& m : platform::testing::Messages().Texts()) ADD_FAILURE() << m;
}

// A project saved with its graph, its whole folder then moved (renamed) and opened again from
// the new place: the graph saved beside the project file comes back with its points; the one
// saved in a folder of its own, which the project no longer finds, is named in a message
// instead of opening empty without a word.
TEST_F(OutsideTableRuns, AProjectMovedWithItsGraphsReopensThemOrSaysWhichIsMissing) {
  Start(kRc);
  Transient("10u", "3m");
  form->RunBatchClick();
  zantrax::CSimulationResult* result = simIF->GetLatestResult(3);
  ASSERT_NE(result, nullptr);
  zantrax::TQVSignal* v = result->FindSignal("v(out)");
  ASSERT_NE(v, nullptr);
  CGraphDoc* graph = Graph(3);
  ASSERT_NE(graph, nullptr);
  GraphWindow* window = WindowOf(graph);
  ASSERT_NE(window, nullptr);
  window->MakeActiveView();
  v->SetDisplay(true);
  if (!graph->FindSignal("v(out)", 0)) graph->AddSignal(v, "v(out)", false, false, false);
  const int points = v->GetLength();
  ASSERT_GT(points, 100);
  const double last = v->GetReal(points - 1);

  for (const bool beside : {true, false}) {
    SCOPED_TRACE(beside ? "beside the project" : "in a folder of its own");
    const std::filesystem::path dir =
        std::filesystem::path(platform::testing::TempDir()) / (beside ? "moved_a" : "moved_b");
    const std::filesystem::path to = dir.string() + "_moved";
    std::filesystem::remove_all(dir);
    std::filesystem::remove_all(to);
    std::filesystem::create_directories(dir / "project");
    std::filesystem::create_directories(dir / "graphs");
    const std::filesystem::path chart =
        beside ? dir / "project" / "run1.tee" : dir / "graphs" / "run1.tee";
    const std::filesystem::path projectFile = dir / "project" / "rc.cpr";
    if (beside) {
      dialogs.answers = {chart.string()};
      Choose("&File", "&Save Graph");
      ASSERT_TRUE(std::filesystem::exists(chart));
      form->ResetClick();
      form->app().m_saveGraphs = true;
      platform::testing::Messages().Clear();
      dialogs.answers = {chart.string(), projectFile.string()};
      Choose("&File", "&Save Circuit Project As...");
    } else {
      // The graph, saved again with the project, goes to its own folder.
      form->app().m_saveGraphs = true;
      platform::testing::Messages().Clear();
      dialogs.calls.clear();
      dialogs.answers = {chart.string(), projectFile.string()};
      Choose("&File", "&Save Circuit Project As...");
    }
    for (const std::string& m : platform::testing::Messages().Texts()) ADD_FAILURE() << m;
    ASSERT_TRUE(std::filesystem::exists(projectFile));
    ASSERT_TRUE(std::filesystem::exists(chart));
    Choose("&File", "Close Circuit Project");
    std::filesystem::rename(dir, to);

    platform::testing::Messages().Clear();
    dialogs.answers = {(to / "project" / "rc.cpr").string()};
    Choose("&File", "Open Project...");
    zantrax::CCircuitWorkspace& workspace = *form->app().GetWorkspace();
    zantrax::CCircuitProject* reopened = nullptr;
    for (int i = 0; i < workspace.GetProjectCount(); ++i)
      if (std::string(workspace.GetProject(i)->GetPathName()) ==
          (to / "project" / "rc.cpr").string())
        reopened = workspace.GetProject(i);
    ASSERT_NE(reopened, nullptr);
    CGraphDoc* back = nullptr;
    for (zantrax::ProjectGraphDoc* g : reopened->m_graphDocs)
      if (g && g->AsGraphDoc() && std::string(g->GetTitle()) == "run1") back = g->AsGraphDoc();
    ASSERT_NE(back, nullptr);
    zantrax::TQVSignal* shown = back->FindSignal("v(out)", 0);
    const std::vector<std::string> messages = platform::testing::Messages().Texts();
    if (beside) {
      for (const std::string& m : messages) ADD_FAILURE() << m;
      ASSERT_NE(shown, nullptr);
      ASSERT_EQ(shown->GetLength(), points);
      EXPECT_EQ(shown->GetReal(points - 1), last);
    } else {
      EXPECT_EQ(shown, nullptr);
      ASSERT_EQ(messages.size(), 1u);
      EXPECT_NE(messages[0].find((dir / "graphs" / "run1.tee").string()), std::string::npos)
          << messages[0];
    }
    project = reopened;
    // The next round saves the reopened project.
    graph = back;
    if (beside) {
      window = WindowOf(back);
      ASSERT_NE(window, nullptr);
      window->MakeActiveView();
    }
  }
}

}  // namespace
}  // namespace zxtest

namespace zxtest {
namespace {

// Files opened one after another each go on the recent-file lists, which are filled again every
// time without touching the entries the last filling deleted.
TEST_F(OutsideGraphRuns, RecentFilesOpenedOneAfterAnotherAreListed) {
  Start(kRc);
  for (int i = 0; i < 8; ++i) form->AddRecentFile("/tmp/recent" + std::to_string(i) + ".cpr");
  bool listed = false;
  for (QAction* item : form->findChildren<QAction*>())
    if (item->objectName().startsWith("ReOpen") && item->menu() && item->isVisible())
      for (QAction* entry : item->menu()->actions())
        listed = listed || entry->text() == "recent7.cpr";
  EXPECT_TRUE(listed);
}

}  // namespace
}  // namespace zxtest

namespace zxtest {
namespace {

// A flip-flop run's graph with the clock's voltage and the output's trace: once the trace is
// hidden, or deleted, the voltage's axis takes the whole height back.
TEST_F(OutsideGraphRuns, AnAnalogPlotTakesTheHeightBackFromATraceHiddenOrDeleted) {
  Start(
      "V1 aclk 0 pulse(0 5 5n 1n 1n 4n 10n)\r\nA0 [aclk] [clk] adc1\r\n"
      ".model adc1 adc_bridge(in_low=1 in_high=2)\r\n"
      "A1 q0b clk NULL NULL q0 q0b dff1\r\n"
      ".model dff1 d_dff(clk_delay=1n set_delay=1n reset_delay=1n ic=0)\r\n");
  Transient("1n", "1u");
  form->RunBatchClick();
  zantrax::CSimulationResult* r = simIF->GetLatestResult(3);
  ASSERT_NE(r, nullptr);
  ASSERT_NE(r->GetDoc()->m_digitalDoc, nullptr);
  zantrax::TDigitalSignal* q0 =
      r->GetDoc()->m_digitalDoc->AsDigitalSimResDoc()->FindMappedSignal("q0");
  ASSERT_NE(q0, nullptr);
  zantrax::TQVSignal* clock = r->FindSignal("v(aclk)");
  if (!clock) clock = r->FindSignal("aclk");
  if (!clock) clock = r->FindSignal("v(in)");
  ASSERT_NE(clock, nullptr);
  CGraphDoc* graph = Graph(3);
  GraphWindow* window = WindowOf(graph);
  ASSERT_NE(window, nullptr);
  clock->SetDisplay(true);
  if (!graph->FindSignal("v(aclk)", 0)) graph->AddSignal(clock, "v(aclk)", false, false, false);
  window->UpdateAxes();
  window->m_chart->RenderImage(800, 600);
  const double whole = window->m_chart->LeftAxis()->EndPosition();
  for (const bool deleted : {false, true}) {
    SCOPED_TRACE(deleted ? "deleted" : "hidden");
    q0->SetDisplay(true);
    graph->PlotDigitalSignal(q0);
    ASSERT_EQ(graph->m_digitalSignalList.size(), 1u);
    window->UpdateAxes();
    window->m_chart->RenderImage(800, 600);
    ASSERT_LT(window->m_chart->LeftAxis()->EndPosition(), whole - 1);
    if (deleted)
      graph->DeleteSignal("q0");
    else
      graph->HideDigitalSignal(graph->GetDigitalSignals().front());
    window->UpdateAxes();
    window->m_chart->RenderImage(800, 600);
    // Within the percent the strips' edges round to.
    EXPECT_NEAR(window->m_chart->LeftAxis()->EndPosition(), whole, 1.0);
    if (deleted) {
      EXPECT_TRUE(graph->m_digitalSignalList.empty());
    }
  }
}

}  // namespace
}  // namespace zxtest

namespace zxtest {
namespace {

// A flip-flop run's table with the output's trace: the trace has a column of its own whose
// levels are those of the run at each listed time, and the table saves without a word.
TEST_F(OutsideTableRuns, AFlipFlopsTableListsItsTraceAndSaves) {
  Start(
      "V1 aclk 0 pulse(0 5 5n 1n 1n 4n 10n)\r\nA0 [aclk] [clk] adc1\r\n"
      ".model adc1 adc_bridge(in_low=1 in_high=2)\r\n"
      "A1 q0b clk NULL NULL q0 q0b dff1\r\n"
      ".model dff1 d_dff(clk_delay=1n set_delay=1n reset_delay=1n ic=0)\r\n");
  Transient("1n", "1u");
  simIF->GetAnalysis(3)->m_outputs.DisplayTable = true;
  simIF->GetAnalysis(3)->m_outputs.DisplayGraph = false;
  form->RunBatchClick();
  zantrax::CSimulationResult* r = simIF->GetLatestResult(3);
  ASSERT_NE(r, nullptr);
  ASSERT_NE(r->GetDoc()->m_digitalDoc, nullptr);
  zantrax::TDigitalSignal* q0 =
      r->GetDoc()->m_digitalDoc->AsDigitalSimResDoc()->FindMappedSignal("q0");
  ASSERT_NE(q0, nullptr);
  CGraphDoc* table = RunTable(3);
  ASSERT_NE(table, nullptr);
  zantrax::TableWindow* window = TableOf(table);
  ASSERT_NE(window, nullptr);
  window->Activate(true);
  q0->SetDisplay(true);
  table->PlotDigitalSignal(q0);
  window->FillGrid();
  const zantrax::TableGrid& grid = window->Grid();
  int column = -1;
  for (int slot = 0; slot < grid.Slots(); ++slot)
    if (std::string(grid.CellText(slot, 0)).find("q0") != std::string::npos) column = slot;
  ASSERT_GE(column, 0) << "no column of q0";
  int lines = 0;
  for (int line = 1; line < grid.Lines(); ++line)
    if (!std::string(grid.CellText(column, line)).empty()) ++lines;
  EXPECT_GT(lines, 10);
  const std::string path = platform::testing::TempDir() + "/flipflop_table.txt";
  std::filesystem::remove(path);
  platform::testing::Messages().Clear();
  dialogs.answers = {path};
  window->SaveTable(true);
  EXPECT_TRUE(std::filesystem::exists(path));
  for (const std::string& m : platform::testing::Messages().Texts()) ADD_FAILURE() << m;
}

}  // namespace
}  // namespace zxtest

namespace zxtest {
namespace {

// A steady source: v(out) holds 0.5 V and v(in), a node tied to ground through a resistor,
// holds 0 V through the whole transient. Each fits to an axis that can be drawn round
// its value; the 0.5 V plot takes a logarithmic axis round it, the 0 V one refuses it.
TEST_F(OutsideGraphRuns, ConstantSignalsFitAroundTheirValues) {
  Start("V1 out 0 DC 0.5\r\nR1 out 0 1k\r\nR3 in 0 1k\r\n");
  Transient("10u", "1m");
  // From the operating point, not from zero initial conditions.
  simIF->GetAnalysis(3)->SetParamByKeyword("uic", "FALSE");
  form->RunBatchClick();
  zantrax::CSimulationResult* result = simIF->GetLatestResult(3);
  ASSERT_NE(result, nullptr);
  CGraphDoc* graph = Graph(3);
  GraphWindow* window = WindowOf(graph);
  ASSERT_NE(window, nullptr);
  struct Case {
    const char* name;
    double value;
  };
  for (const Case& c : {Case{"v(out)", 0.5}, Case{"v(in)", 0.0}}) {
    SCOPED_TRACE(c.name);
    zantrax::TQVSignal* v = result->FindSignal(c.name);
    ASSERT_NE(v, nullptr);
    ASSERT_GT(v->GetLength(), 10);
    for (int i = 0; i < v->GetLength(); ++i) ASSERT_NEAR(v->GetReal(i), c.value, 1e-9) << i;
    for (zantrax::TQVSignal* shown : std::vector<zantrax::TQVSignal*>(graph->m_signalList))
      if (shown && !shown->isXaxis) graph->DeleteSignal(shown->GetFullTitle());
    v->SetDisplay(true);
    graph->AddSignal(v, c.name, false, false, false);
    window->RefreshSeriesData();
    auto* series = dynamic_cast<zantrax::charts::CChartSeriesQt*>(window->FindSeries(c.name));
    ASSERT_NE(series, nullptr);
    window->SelectSeries(series);
    window->UpdateAxes();
    CChartAxis* left = series->VertAxis();
    ASSERT_TRUE(Sound(*left)) << left->Minimum() << " " << left->Maximum();
    EXPECT_LT(left->Minimum(), c.value);
    EXPECT_GT(left->Maximum(), c.value);
    EXPECT_FALSE(window->m_chart->RenderImage(800, 600).isNull());
    platform::testing::Messages().Clear();
    window->ToggleLogVertical();
    if (c.value > 0) {
      EXPECT_TRUE(left->Logarithmic());
      EXPECT_TRUE(platform::testing::Messages().messages.empty());
      ASSERT_TRUE(Sound(*left)) << left->Minimum() << " " << left->Maximum();
      // The axis that reached zero starts at the plot's smallest value.
      EXPECT_GT(left->Minimum(), 0);
      EXPECT_LE(left->Minimum(), c.value);
      EXPECT_GT(left->Maximum(), c.value);
      window->ToggleLogVertical();
      EXPECT_FALSE(left->Logarithmic());
    } else {
      EXPECT_FALSE(left->Logarithmic());
      EXPECT_TRUE(platform::testing::Messages().Contains("vertical axis"));
    }
    EXPECT_TRUE(Sound(*left));
    EXPECT_FALSE(window->m_chart->RenderImage(800, 600).isNull());
  }
}

}  // namespace
}  // namespace zxtest

namespace zxtest {
namespace {

// A run shown in a table, paused half way and reset: the table lists every point the run
// made, in time order, and saves them; read back they are the run's.
TEST_F(OutsideTableRuns, ARunPausedHalfWayKeepsEveryPointInItsTable) {
  Start(kRc);
  Transient("30n", "3m");
  simIF->GetAnalysis(3)->m_outputs.DisplayTable = true;
  simIF->GetAnalysis(3)->m_outputs.DisplayGraph = false;
  ASSERT_TRUE(RunPausedAfter(1000));
  form->ResetClick();
  zantrax::CSimulationResult* result = simIF->GetLatestResult(3);
  ASSERT_NE(result, nullptr);
  zantrax::TQVSignal* time = result->GetIndexSignal();
  zantrax::TQVSignal* v = result->FindSignal("v(out)");
  ASSERT_NE(time, nullptr);
  ASSERT_NE(v, nullptr);
  const int n = v->GetLength();
  ASSERT_GE(n, 1000);
  ASSERT_LT(n, 100000) << "the run was not paused";
  CGraphDoc* table = RunTable(3);
  ASSERT_NE(table, nullptr);
  zantrax::TableWindow* window = TableOf(table);
  ASSERT_NE(window, nullptr);
  window->Activate(true);
  v->SetDisplay(true);
  if (!table->FindSignal("v(out)", 0)) table->AddSignal(v, "v(out)", false, false, false);
  window->FillGrid();
  EXPECT_EQ(window->Filler().lastLine, n);
  const zantrax::TableGrid& grid = window->Grid();
  for (int line = 2; line <= std::min(n, grid.Lines() - 1); line += 97)
    ASSERT_GT(grid.Number(0, line), grid.Number(0, line - 1)) << line;
  const std::string path = platform::testing::TempDir() + "/paused_table.txt";
  std::filesystem::remove(path);
  platform::testing::Messages().Clear();
  dialogs.answers = {path};
  window->SaveTable(true);
  for (const std::string& m : platform::testing::Messages().Texts()) ADD_FAILURE() << m;
  auto* back = new CGraphDoc;
  back->Retain();
  back->LoadPlotData(path, 0);
  zantrax::TQVSignal* read = back->FindSignal("v(out)", 0);
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->GetLength(), n);
  if (read->GetLength() == n) {
    EXPECT_NEAR(read->GetReal(n - 1), v->GetReal(n - 1), 1e-3 * std::fabs(v->GetReal(n - 1)));
  }
  back->Release();
}

}  // namespace
}  // namespace zxtest

namespace zxtest {
namespace {

// A transient of a hundred thousand points run with its table shown: the table takes every
// line as the run streams them, in a time a user waits, and lists them all at the end.
TEST_F(OutsideTableRuns, AHundredThousandPointsStreamIntoATable) {
  Start(kRc);
  Transient("30n", "3m");
  simIF->GetAnalysis(3)->m_outputs.DisplayTable = true;
  simIF->GetAnalysis(3)->m_outputs.DisplayGraph = false;
  const auto start = std::chrono::steady_clock::now();
  form->RunBatchClick();
  const auto took = std::chrono::steady_clock::now() - start;
  zantrax::CSimulationResult* result = simIF->GetLatestResult(3);
  ASSERT_NE(result, nullptr);
  zantrax::TQVSignal* v = result->FindSignal("v(out)");
  ASSERT_NE(v, nullptr);
  ASSERT_GE(v->GetLength(), 100000);
  EXPECT_LT(took, std::chrono::seconds(60));
  CGraphDoc* table = RunTable(3);
  ASSERT_NE(table, nullptr);
  zantrax::TableWindow* window = TableOf(table);
  ASSERT_NE(window, nullptr);
  window->Activate(true);
  v->SetDisplay(true);
  if (!table->FindSignal("v(out)", 0)) table->AddSignal(v, "v(out)", false, false, false);
  window->FillGrid();
  EXPECT_EQ(window->Filler().lastLine, v->GetLength());
}

}  // namespace
}  // namespace zxtest
