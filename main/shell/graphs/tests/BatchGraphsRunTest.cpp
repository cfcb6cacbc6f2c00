// "Run Test Batch..." in the program as shipped (its own start-up, the real schematic control,
// the starter parts database, ngspice): with nothing enabled it says so and runs nothing; the
// RC low-pass project's transient and AC graphs, and a drawn divider's transient graph, show the
// node voltages the circuit gives them, named in a legend beside the curves, over axes titled
// with what they measure.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "RealEngineSupport.h"
#include "Schematic_Graph.h"
#include "StarterProgramFixture.h"
#include "TestsPanelDriving.h"
#include "zantrax/charts/Chart.h"
#include "zantrax/graphs/GraphDoc.h"
#include "zantrax/graphs/ui/GraphWindow.h"
#include "zantrax/projects/Windows.h"
#include "zantrax/results/simResDoc.h"

namespace zxtest {
namespace {

using platform::testing::DataPath;
using zantrax::CGraphDoc;
using zantrax::GraphWindow;
using zantrax::charts::CChartSeriesQt;

class BatchRuns : public StarterProgram {
 protected:
  // The RC low-pass project (a 0 to 1 V pulse into 1k and 1u, transient to 3 ms and an AC sweep
  // enabled, wide data on) copied, with the text inserted before its interface's engine
  // options, and opened as the program opens a project file.
  zantrax::CCircuitProject* OpenRc(const std::string& inserted = {}) {
    const std::filesystem::path dir = TestDir() / "batch";
    std::filesystem::create_directories(dir);
    const std::filesystem::path file = dir / "rc_lowpass.cpr";
    std::string text = ReadWhole(DataPath("rc_lowpass.cpr"));
    text.insert(text.rfind("(prop generateWideData"), inserted);
    std::ofstream(file, std::ios::binary) << text;
    zantrax::CCircuitProject* project = OpenProject(file);
    if (project) simIF = dynamic_cast<zantrax::CircuitProjectSimIF*>(project->GetProjectSimIF());
    return simIF ? project : nullptr;
  }
  // The window of the project's cartesian graph of the analysis kind.
  static GraphWindow* WindowOf(zantrax::CCircuitProject& project, int kind) {
    for (zantrax::ProjectGraphDoc* g : project.m_graphDocs)
      if (CGraphDoc* doc = g ? g->AsGraphDoc() : nullptr;
          doc && doc->m_graphType == CGraphDoc::kCartesian && doc->m_analysisKind == kind)
        return dynamic_cast<GraphWindow*>(doc->m_graphForm);
    return nullptr;
  }
  static std::vector<std::string> SeriesTitles(zantrax::charts::CChart& chart) {
    std::vector<std::string> titles;
    for (int i = 0; i < chart.SeriesCount(); ++i)
      if (chart.Series(i)->Active()) titles.push_back(chart.Series(i)->title.toStdString());
    return titles;
  }
  static std::vector<std::string> LegendNames(zantrax::charts::CChart& chart) {
    std::vector<std::string> names;
    for (const QString& name : chart.LegendNames()) names.push_back(name.toStdString());
    return names;
  }
  // y where the series first reaches x, between the points around it.
  static double YAt(const CChartSeriesQt& s, double x) {
    for (int i = 1; i < s.Count(); ++i)
      if (s.XValue(i) >= x)
        return s.YValue(i - 1) + (s.YValue(i) - s.YValue(i - 1)) * (x - s.XValue(i - 1)) /
                                     (s.XValue(i) - s.XValue(i - 1));
    return std::nan("");
  }
  // x where the series first falls to y, between the points around it.
  static double XWhereFallsTo(const CChartSeriesQt& s, double y) {
    for (int i = 1; i < s.Count(); ++i)
      if (s.YValue(i - 1) > y && s.YValue(i) <= y)
        return s.XValue(i - 1) + (s.XValue(i) - s.XValue(i - 1)) * (s.YValue(i - 1) - y) /
                                     (s.YValue(i - 1) - s.YValue(i));
    return std::nan("");
  }

  zantrax::CircuitProjectSimIF* simIF = nullptr;
  DeckWatch engine;
};

// The menu's "Run Test Batch..." and the Tests page's "Run Enabled Tests" alike.
TEST_F(BatchRuns, WithNothingEnabledItSaysSoAndStartsNothing) {
  ASSERT_NE(Form(), nullptr) << "the new circuit of the start-up";
  zantrax::CCircuitProject* project = Form()->Document()->GetProject();
  auto* interface = dynamic_cast<zantrax::CircuitProjectSimIF*>(project->GetProjectSimIF());
  ASSERT_NE(interface, nullptr);
  ASSERT_FALSE(interface->HasEnabledAnalyses());
  interface->SetEngine(&engine);
  struct Way {
    const char* caption;
    std::function<void()> run;
  };
  for (const Way& way : {Way{"Run Test Batch", [this] { RunTestBatch(); }},
                         Way{"Run Enabled Tests", [this] {
                               zantrax::TTestsFormNew* panel = OpenTestsPage(*form);
                               ASSERT_NE(panel, nullptr);
                               ClickNamed(*panel, "LMDSpeedButtonRunBatch");
                             }}}) {
    platform::testing::Messages().Clear();
    way.run();
    if (HasFatalFailure()) return;
    EXPECT_EQ(platform::testing::Messages().Texts(),
              std::vector<std::string>{"No analysis is enabled: tick one on the Tests page."})
        << way.caption;
    if (!platform::testing::Messages().messages.empty()) {
      EXPECT_EQ(platform::testing::Messages().Last().caption, way.caption);
    }
    EXPECT_TRUE(engine.decks.empty()) << "no run: " << way.caption;
    EXPECT_TRUE(project->m_graphDocs.IsEmpty()) << way.caption;
    EXPECT_FALSE(form->TimerDisplay->isActive()) << way.caption;
    EXPECT_TRUE(form->Go->isEnabled()) << "the run controls stay idle: " << way.caption;
  }
  platform::testing::Messages().Clear();
}

// The transient of v(out) charging through 1k into 1u, and the AC sweep's corner at
// 1 / (2 pi RC) = 159 Hz, where |v(out)| is 1/sqrt(2) of its 1 V.
TEST_F(BatchRuns, TheRcProjectsGraphsNameTheirNodeVoltagesBesideTheCurvesOverTitledAxes) {
  zantrax::CCircuitProject* project = OpenRc();
  ASSERT_NE(project, nullptr);
  platform::testing::Messages().Clear();

  RunTestBatch();
  FailOnMessages();

  struct Case {
    const char* what;
    int kind;
    std::vector<std::string> series;  // also the legend's names, in its order
    const char* bottomTitle;
    const char* leftTitle;
    bool logarithmic;
  };
  const Case cases[] = {
      {"transient", 3, {"v(in)", "v(out)"}, "Time (s)", "Voltage (V)", false},
      {"AC sweep", 2, {"VM(in)", "VM(out)"}, "Frequency (Hz)", "Magnitude (V)", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GraphWindow* window = WindowOf(*project, c.kind);
    ASSERT_NE(window, nullptr) << "the run opened its graph";
    zantrax::charts::CChart& chart = *window->CurrentChart();
    QApplication::processEvents();
    // The curves the circuit gives, and none of the currents and powers of wide data.
    EXPECT_EQ(SeriesTitles(chart), c.series);
    EXPECT_EQ(LegendNames(chart), c.series);
    EXPECT_FALSE(chart.LegendRect().intersects(chart.PlotRect())) << "the legend hides no curve";
    EXPECT_EQ(chart.BottomAxis()->DrawnTitle().toStdString(), c.bottomTitle);
    EXPECT_EQ(chart.LeftAxis()->DrawnTitle().toStdString(), c.leftTitle);
    EXPECT_EQ(chart.BottomAxis()->Logarithmic(), c.logarithmic);
    auto* out = dynamic_cast<CChartSeriesQt*>(window->FindSeries(c.series[1].c_str()));
    ASSERT_NE(out, nullptr);
    ASSERT_GT(out->Count(), 100);
    if (c.kind == 3) {
      const double charged = 1.0 - std::exp(-1.0);
      EXPECT_NEAR(YAt(*out, 1e-3), charged, 0.01 * charged);
    } else {
      const double corner = 1.0 / (2.0 * M_PI * 1e3 * 1e-6);
      EXPECT_NEAR(XWhereFallsTo(*out, 1.0 / std::sqrt(2.0)), corner, 0.02 * corner);
      EXPECT_NEAR(YAt(*out, 10.0), 1.0, 0.01) << "flat below the corner";
    }
  }
}

// A divider drawn from the starter parts, as a user places and wires it, with its transient
// enabled: the graph plots the voltages of its two nets, named in the legend, the middle one
// half the top one (two equal resistors).
class DrawnBatchRuns : public BatchRuns {
 protected:
  void SetUp() override { StartActive(true); }
};

TEST_F(DrawnBatchRuns, ADrawnDividersTransientGraphPlotsItsNodeVoltages) {
  const DividerParts divider = PlaceDivider();
  ASSERT_TRUE(divider.Placed());
  const std::string text = Wired(Text(), divider.Wiring());
  ASSERT_FALSE(text.empty());
  LoadCircuit(*form, Form(), text);
  zantrax::CCircuitProject* project = Form()->Document()->GetProject();
  simIF = dynamic_cast<zantrax::CircuitProjectSimIF*>(project->GetProjectSimIF());
  ASSERT_NE(simIF, nullptr);
  simIF->SetTranEnabled(true);
  zantrax::CSimulation* tran = simIF->GetAnalysis(3);
  tran->SetParamByKeyword("tstep", "10u");
  tran->SetParamByKeyword("tstop", "1m");
  platform::testing::Messages().Clear();

  RunTestBatch();
  FailOnMessages();

  GraphWindow* window = WindowOf(*project, 3);
  ASSERT_NE(window, nullptr);
  zantrax::charts::CChart& chart = *window->CurrentChart();
  QApplication::processEvents();
  std::vector<std::string> nodes;
  for (const zantrax::ResultNet& net : project->GetNets())
    if (net.name != "0") nodes.push_back("v(" + std::string(net.name) + ")");
  ASSERT_EQ(nodes.size(), 2u);
  std::vector<std::string> series = SeriesTitles(chart);
  std::sort(series.begin(), series.end());
  std::sort(nodes.begin(), nodes.end());
  EXPECT_EQ(series, nodes);
  EXPECT_EQ(LegendNames(chart).size(), 2u);
  EXPECT_EQ(chart.LeftAxis()->DrawnTitle().toStdString(), "Voltage (V)");
  std::vector<double> last;
  for (int i = 0; i < chart.SeriesCount(); ++i)
    if (const CChartSeriesQt* s = chart.Series(i); s->Active() && s->Count() > 0)
      last.push_back(s->YValue(s->Count() - 1));
  ASSERT_EQ(last.size(), 2u);
  std::sort(last.begin(), last.end());
  ASSERT_GT(last[1], 0.1);
  EXPECT_NEAR(last[0], last[1] / 2, 1e-3 * last[1]);
}

// The user's own choices stay: a transient whose preset plots hold v(in) alone shows v(in)
// alone, and a legend switched off and saved as the graphs' default stays off.
TEST_F(BatchRuns, PresetPlotsAndASavedHiddenLegendAreWhatTheRunsGraphShows) {
  app().m_settings.SetInt(std::string(zantrax::shell::kSettingsKey) + "\\Settings\\Graph Legend",
                          "Show Legend", 0);
  zantrax::CCircuitProject* project =
      OpenRc("(graphTemplate (prop simResType TRAN) (prop graphtype cartesian) (prop metaType 1)"
             " (signal (prop title \"v(in)\") (prop display 1) (prop IsPrimitive 1)))");
  ASSERT_NE(project, nullptr);
  simIF->SetACEnabled(false);
  platform::testing::Messages().Clear();

  RunTestBatch();
  FailOnMessages();

  GraphWindow* window = WindowOf(*project, 3);
  ASSERT_NE(window, nullptr);
  zantrax::charts::CChart& chart = *window->CurrentChart();
  QApplication::processEvents();
  EXPECT_EQ(SeriesTitles(chart), std::vector<std::string>{"v(in)"});
  EXPECT_FALSE(chart.legendVisible);
  EXPECT_TRUE(chart.LegendNames().empty());
  auto* in = dynamic_cast<CChartSeriesQt*>(window->FindSeries("v(in)"));
  ASSERT_NE(in, nullptr);
  EXPECT_NEAR(YAt(*in, 1e-3), 1.0, 1e-3) << "the source's pulse";
}

// A "(graphTemplate" of type polar for the AC analysis, read with the project, is the template
// "Create Polar Graph" uses: the polar graph of the AC graph holds the template's v(in) (the
// source, radius 1 at every frequency), not the AC graph's own plots.
TEST_F(BatchRuns, APolarTemplateReadWithTheProjectGivesTheCreatedPolarGraphItsPlots) {
  zantrax::CCircuitProject* project =
      OpenRc("(graphTemplate (prop simResType AC) (prop graphtype polar) (prop metaType 1)"
             " (signal (prop title \"v(in)\") (prop display 1) (prop IsPrimitive 1)))");
  ASSERT_NE(project, nullptr);
  zantrax::ProjectGraphDoc* found = simIF->FindGraphTemplate(2, CGraphDoc::kPolar, 0);
  ASSERT_NE(found, nullptr) << "the template read with the project";
  ASSERT_NE(found->AsGraphDoc(), nullptr);
  EXPECT_NE(found->AsGraphDoc()->FindSignal("v(in)", 0), nullptr);
  EXPECT_EQ(simIF->FindGraphTemplate(2, CGraphDoc::kSmith, 0), nullptr) << "polar only";
  simIF->SetTranEnabled(false);
  platform::testing::Messages().Clear();

  RunTestBatch();
  FailOnMessages();

  GraphWindow* ac = WindowOf(*project, 2);
  ASSERT_NE(ac, nullptr);
  if (auto* tabbed = dynamic_cast<zantrax::TabbedWindow*>(project->GetProjectForm()))
    tabbed->ChangeActiveForm(tabbed->CurrentForm(), ac);
  QApplication::processEvents();
  form->RunMenuHandler("CreatePolarGraphClick");
  QApplication::processEvents();
  FailOnMessages();
  CGraphDoc* polar = nullptr;
  for (zantrax::ProjectGraphDoc* g : project->m_graphDocs)
    if (CGraphDoc* doc = g ? g->AsGraphDoc() : nullptr; doc && doc->m_graphType == CGraphDoc::kPolar)
      polar = doc;
  ASSERT_NE(polar, nullptr) << "Create Polar Graph made no polar graph";
  auto* window = dynamic_cast<GraphWindow*>(polar->GetGraphForm(false));
  ASSERT_NE(window, nullptr);
  ASSERT_NE(ac->Document()->GetSimResParent(), nullptr);
  zantrax::CSimulationResult* result = ac->Document()->GetSimResParent()->GetSimResult();
  ASSERT_NE(result, nullptr);
  zantrax::TQVSignal* in = result->FindSignal("v(in)");
  ASSERT_NE(in, nullptr);
  auto* series = dynamic_cast<CChartSeriesQt*>(window->FindSeries("v(in)"));
  ASSERT_NE(series, nullptr) << "the template's plot";
  EXPECT_EQ(series->GetKind(), CChartSeriesQt::Kind::Polar);
  EXPECT_TRUE(series->Active());
  ASSERT_EQ(series->Count(), in->GetLength());
  for (int i = 0; i < series->Count(); ++i) EXPECT_NEAR(series->YValue(i), 1.0, 1e-9) << i;
  EXPECT_EQ(SeriesTitles(*window->CurrentChart()), std::vector<std::string>{"v(in)"})
      << "the template's plots, not the AC graph's own";
}

// "Create Polar Graph" on the RC low-pass's AC graph: the polar window's curves draw in colours
// that read on the polar chart's own white back wall (not picked for the AC graph's black one),
// each curve its own, and its tab is named by its title.
TEST_F(BatchRuns, ThePolarGraphMadeFromTheACGraphDrawsInColoursThatReadOnItsWhite) {
  zantrax::CCircuitProject* project = OpenRc();
  ASSERT_NE(project, nullptr);
  simIF->SetTranEnabled(false);
  platform::testing::Messages().Clear();
  RunTestBatch();
  FailOnMessages();
  GraphWindow* ac = WindowOf(*project, 2);
  ASSERT_NE(ac, nullptr);
  if (auto* tabbed = dynamic_cast<zantrax::TabbedWindow*>(project->GetProjectForm()))
    tabbed->ChangeActiveForm(tabbed->CurrentForm(), ac);
  QApplication::processEvents();
  form->RunMenuHandler("CreatePolarGraphClick");
  QApplication::processEvents();
  FailOnMessages();
  CGraphDoc* polar = nullptr;
  for (zantrax::ProjectGraphDoc* g : project->m_graphDocs)
    if (CGraphDoc* doc = g ? g->AsGraphDoc() : nullptr; doc && doc->m_graphType == CGraphDoc::kPolar)
      polar = doc;
  ASSERT_NE(polar, nullptr);
  auto* window = dynamic_cast<GraphWindow*>(polar->GetGraphForm(false));
  ASSERT_NE(window, nullptr);
  ASSERT_EQ(window->m_chart, window->ChartPolar);
  EXPECT_EQ(window->m_chart->backWallColor, QColor(Qt::white));
  // Yellow, money green, aqua, lime, sky blue, silver and white, as 0xBBGGRR.
  const zantrax::ColorRef light[] = {0x00FFFF, 0xC0DCC0, 0xFFFF00, 0x00FF00,
                                     0xF0CAA6, 0xC0C0C0, 0xFFFFFF};
  std::vector<zantrax::ColorRef> drawn;
  for (int i = 0; i < window->m_chart->SeriesCount(); ++i) {
    const CChartSeriesQt* series = window->m_chart->Series(i);
    if (!series->Active()) continue;
    SCOPED_TRACE(series->title.toStdString());
    const zantrax::ColorRef colour = series->GetColor() & 0xFFFFFF;
    for (zantrax::ColorRef faint : light) EXPECT_NE(colour, faint);
    EXPECT_LT(qGray(zantrax::charts::ToQColor(colour).rgb()), 200) << std::hex << colour;
    EXPECT_EQ(std::count(drawn.begin(), drawn.end(), colour), 0);
    drawn.push_back(colour);
  }
  EXPECT_GE(drawn.size(), 2u) << "v(in) and v(out)";
  auto* sheet = dynamic_cast<zantrax::TTabSheet*>(polar->GetTabSheet());
  ASSERT_NE(sheet, nullptr);
  EXPECT_EQ(sheet->Caption().toStdString(), std::string(polar->GetTitle()));
  EXPECT_TRUE(std::string(polar->GetTitle()).ends_with("-Polar Graph")) << polar->GetTitle();
}

}  // namespace
}  // namespace zxtest
