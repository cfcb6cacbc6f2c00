// Parameter sweeps in the program as shipped (its own start-up, the real schematic control, the
// starter parts database, ngspice): a divider drawn from the starter parts, 1 V across R1 (4.7k)
// from "in" to "out" and R2 (1k) to ground, its R1 swept 1k, 2k, 3k by the sweep column of an
// analysis and "Run Test Batch...". Each run's v(out) is 1k / (R1 + 1k): 0.5, 1/3 and 0.25.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <compare>
#include <filesystem>
#include <string>
#include <vector>

#include "RealEngineSupport.h"
#include "ScriptedDialogs.h"
#include "StarterProgramFixture.h"
#include "SweepDriving.h"
#include "zantrax/charts/Chart.h"
#include "zantrax/core/CoreContext.h"
#include "zantrax/graphs/GraphDoc.h"
#include "zantrax/graphs/ui/GraphWindow.h"
#include "zantrax/projects/Windows.h"
#include "zantrax/results/RunSession.h"
#include "zantrax/scenarios/ScenarioArray.h"

namespace zxtest {
namespace {

using zantrax::CGraphDoc;
using zantrax::CSimResParent;
using zantrax::CSimulationResult;
using zantrax::GraphWindow;
using zantrax::charts::CChartSeriesQt;

const double kOut[] = {0.5, 1.0 / 3.0, 0.25};

// Each call the runs make of the engine library, passed on to it.
struct SweepWatch final : PassedOnEngine {
  int RunSimulation(int resume, char deep, char wide, const char* deck) override {
    calls.push_back({resume, deck ? std::string(deck) : std::string()});
    return real.RunSimulation(resume, deep, wide, deck);
  }
  struct Call {
    int resume;
    std::string deck;
  };
  // R1's value in the deck of each new run.
  std::vector<std::string> R1Values() const {
    std::vector<std::string> out;
    for (const Call& c : calls) {
      if (c.resume) continue;
      const std::size_t at = c.deck.find("\nR1 ");
      out.push_back(at == std::string::npos ? "?" : LastWord(c.deck, at + 1));
    }
    return out;
  }
  static std::string LastWord(const std::string& text, std::size_t from) {
    const std::vector<std::string> words = Words(text, from);
    return words.empty() ? std::string() : words.back();
  }
  // The words of the line that starts there.
  static std::vector<std::string> Words(const std::string& text, std::size_t from) {
    const std::size_t end = text.find_first_of("\r\n", from);
    return platform::Words(std::string_view(text).substr(from, end - from));
  }
  std::vector<Call> calls;
};

class SweepRuns : public StarterProgram {
 protected:
  void SetUp() override {
    StartActive(true);
    if (HasFatalFailure()) return;
    // The pointer may still stand where an earlier test left it, on the first place: moved
    // away, its move onto that place is seen and the part follows it there.
    QTest::mouseMove(Port(), QPoint(1, 1));
    divider = PlaceDivider();
    ASSERT_TRUE(divider.Placed());
    const std::string text = Wired(Text(), {{"in", {divider.v + ":+", divider.r1 + ":1"}},
                                            {"out", {divider.r1 + ":2", divider.r2 + ":1"}},
                                            {"0", {divider.r2 + ":2", divider.v + ":-",
                                                   divider.g + ":g"}}});
    ASSERT_FALSE(text.empty());
    LoadCircuit(*form, Form(), text);
    Form()->Document()->SelectCircuit();
    Ctl()->SetParamValue(divider.v, "dc", "1", 1);
    Ctl()->SetParamValue(divider.r1, "resistance", "4.7k", 1);
    Ctl()->SetParamValue(divider.r2, "resistance", "1k", 1);
    project = Form()->Document()->GetProject();
    simIF = dynamic_cast<zantrax::CircuitProjectSimIF*>(project->GetProjectSimIF());
    ASSERT_NE(simIF, nullptr);
    simIF->SetEngine(&engine);
    FailOnMessages();
  }
  void TearDown() override {
    StarterProgram::TearDown();
    ipc_stop();
  }

  // R1's resistance 1k to 3k by 1k at level 0 of the analysis's sweep array, the array brought
  // up to date with the circuit first, as the sweep set-up form leaves it; the sweep column
  // checked, the run column not, and the sweep page's graph output on.
  void SweepR1(zantrax::CSimulation& analysis) {
    SweepResistorOneToThreeK(*project, analysis, divider.r1);
  }
  // The transient of 20 ms in steps of 1 us, long enough for a run to be paused in.
  zantrax::CSimulation& Transient() {
    zantrax::CSimulation* tran = simIF->GetAnalysis(3);
    tran->SetParamByKeyword("tstep", "1u");
    tran->SetParamByKeyword("tstart", "0");
    tran->SetParamByKeyword("tstop", "20m");
    tran->SetParamByKeyword("tmax", "1u");
    return *tran;
  }
  // Run Test Batch..., its second run paused by the main window's Pause once it has streamed a
  // little of its transient: the sweep stands at R1's second value.
  void PausedInTheSecondRun() {
    const std::string out = Out();
    bool paused = false;
    QTimer poll;
    poll.setInterval(2);
    QObject::connect(&poll, &QTimer::timeout, [&] {
      CSimulationResult* current = simIF->GetCurrentResult();
      zantrax::TQVSignal* v = current ? current->FindSignal(out.c_str()) : nullptr;
      if (paused || simIF->m_runCounter != 1 || !v || v->GetLength() < 20) return;
      paused = true;
      form->PauseClick();
    });
    poll.start();
    RunTestBatch();
    poll.stop();
    FailOnMessages();
    ASSERT_TRUE(paused) << "the second run ended before it could be paused";
    EXPECT_TRUE(project->m_pausedSweep);
    EXPECT_EQ(project->m_pausedSweepLevel, 0);
    EXPECT_EQ(project->m_sweepSavedIndex[0], 1);
    EXPECT_EQ(engine.R1Values(), (std::vector<std::string>{"1k", "2k"}));
    EXPECT_EQ(R1InDeck(), "2k") << "paused at the second value";
  }
  // v() of the net between the resistors, by its name in R1's deck line.
  std::string Out() {
    const std::string deck = std::string(simIF->GetNetlist());
    const std::size_t at = deck.find("\nR1 ");
    const std::vector<std::string> words =
        at == std::string::npos ? std::vector<std::string>{} : SweepWatch::Words(deck, at + 1);
    return words.size() < 3 ? std::string("v(?)") : "v(" + words[2] + ")";
  }
  // R1's value in the deck the circuit gives now.
  std::string R1InDeck() {
    const std::string deck = std::string(simIF->GetNetlist());
    const std::size_t at = deck.find("\nR1 ");
    return at == std::string::npos ? deck : SweepWatch::LastWord(deck, at + 1);
  }
  zantrax::CRunSession* LastSession() {
    const int n = simIF->GetSessionCount();
    return n > 0 ? simIF->GetSession(n - 1) : nullptr;
  }
  // A two-level operating-point sweep into a 3-D graph, R1 1k: V1's dc 1, 2, 3 on the level the
  // depth is taken from (level 0, its z-axis mark set) and R2 1k ... 5k by 1k on the inner one.
  // R1 may be given another value, so that one sweep's points tell from another's.
  void SweepDividerInto3D(const char* r1 = "1k") {
    auto* op = dynamic_cast<zantrax::COpAnal*>(simIF->GetAnalysis(0));
    ASSERT_NE(op, nullptr);
    op->useTransientOP = false;
    Ctl()->SetParamValue(divider.r1, "resistance", r1, 1);
    project->m_currentAnalysis = op;
    zantrax::TScenarioArray* array = project->RefreshAnalysisArray(*op, false);
    ASSERT_NE(array, nullptr);
    zantrax::TParameterDistribution* v1 = SweepLinearly(*array, divider.v, "dc", 1, 3, 1, 0);
    zantrax::TParameterDistribution* r2 =
        SweepLinearly(*array, divider.r2, "resistance", 1000, 5000, 1000, 1);
    ASSERT_TRUE(r2 && v1);
    ASSERT_EQ(array->scenarioCount[0], 3);
    ASSERT_EQ(array->scenarioCount[1], 5);
    v1->isZaxis = true;
    r2->isZaxis = false;
    op->m_outputs.enabled = false;
    op->m_outputs.enableSweep = true;
    op->m_outputs.DisplayGraphSweep = false;
    op->m_outputs.DisplayGraphSweep3D = true;
    RunTestBatch();
    FailOnMessages();
    EXPECT_EQ(engine.R1Values().size(), 15u) << "a run per pair of values";
  }
  // The 3-D graph's family of v(out), one member per V1 value: 5 points each, (R2, v(out),
  // V1) with v(out) = V1 R2 / (r1 + R2), all 15 in the scene; no other member of the family.
  void ExpectTheDividerPoints(GraphWindow& window, double r1) {
    zantrax::charts::CChart* chart = window.CurrentChart();
    const std::string out = Out();
    std::vector<std::pair<double, double>> seen;  // (R2, V1) of every point
    for (int k = 0; k < 3; ++k) {
      const std::string name = out + "[" + std::to_string(k) + "]";
      auto* series = dynamic_cast<CChartSeriesQt*>(window.FindSeries(name.c_str()));
      ASSERT_NE(series, nullptr) << name;
      EXPECT_EQ(series->GetKind(), CChartSeriesQt::Kind::Series3D);
      ASSERT_EQ(series->Count(), 5) << name;
      for (int i = 0; i < series->Count(); ++i) {
        const double r = series->XValue(i), v = series->ZValue(i);
        seen.emplace_back(r, v);
        EXPECT_DOUBLE_EQ(v, 1.0 + k) << name;
        EXPECT_NEAR(series->YValue(i), v * r / (r1 + r), 1e-6) << name << " at " << r;
      }
      int at = -1;
      for (int i = 0; i < chart->SeriesCount(); ++i)
        if (chart->Series(i) == series) at = i;
      EXPECT_EQ(chart->Scene3DPoints(at).size(), 5u) << "the scene holds the points of " << name;
    }
    for (int i = 0; i < chart->SeriesCount(); ++i) {
      const std::string title = chart->Series(i)->title.toStdString();
      if (title.rfind(out, 0) != 0) continue;
      EXPECT_TRUE(title == out + "[0]" || title == out + "[1]" || title == out + "[2]")
          << title << ": a series of no V1 value";
    }
    std::sort(seen.begin(), seen.end());
    ASSERT_EQ(seen.size(), 15u);
    for (std::size_t i = 0; i < 15; ++i) {
      EXPECT_DOUBLE_EQ(seen[i].first, 1000.0 * static_cast<double>(1 + i / 3)) << i;
      EXPECT_DOUBLE_EQ(seen[i].second, static_cast<double>(1 + i % 3)) << i;
    }
  }
  // The shown 3-D graph of the operating point.
  GraphWindow* Graph3D() {
    GraphWindow* window = nullptr;
    for (zantrax::ProjectGraphDoc* g : project->m_graphDocs)
      if (CGraphDoc* doc = g ? g->AsGraphDoc() : nullptr;
          doc && doc->m_graphType == CGraphDoc::kGraph3D && doc->m_analysisKind == 0)
        if (auto* w = dynamic_cast<GraphWindow*>(doc->m_graphForm)) window = w;
    return window;
  }
  // The shown cartesian graph of the analysis kind's sweep, newest first.
  GraphWindow* SweepGraph(int kind) {
    GraphWindow* window = nullptr;
    for (zantrax::ProjectGraphDoc* g : project->m_graphDocs)
      if (CGraphDoc* doc = g ? g->AsGraphDoc() : nullptr;
          doc && doc->m_graphType == CGraphDoc::kCartesian && doc->m_analysisKind == kind)
        if (auto* w = dynamic_cast<GraphWindow*>(doc->m_graphForm)) window = w;
    return window;
  }
  static std::vector<double> Values(zantrax::TQVSignal* s) {
    std::vector<double> out;
    for (int i = 0; s && i < s->GetLength(); ++i) out.push_back(s->GetReal(i));
    return out;
  }
  // The series' x values never fall: each point of the run after the one before.
  static bool Rising(const CChartSeriesQt& series) {
    for (int i = 1; i < series.Count(); ++i)
      if (series.XValue(i) < series.XValue(i - 1)) return false;
    return true;
  }

  DividerParts divider;
  zantrax::CCircuitProject* project = nullptr;
  zantrax::CircuitProjectSimIF* simIF = nullptr;
  SweepWatch engine;
};

TEST_F(SweepRuns, AnOperatingPointSweepOfR1GivesOneResultOfThreePoints) {
  auto* op = dynamic_cast<zantrax::COpAnal*>(simIF->GetAnalysis(0));
  ASSERT_NE(op, nullptr);
  op->useTransientOP = false;  // "Berkeley Spice .op" ticked
  SweepR1(*op);
  const int sessionsBefore = simIF->GetSessionCount();

  std::vector<std::string> firstCurves;
  for (int pass = 0; pass < 2; ++pass) {
    SCOPED_TRACE(pass == 0 ? "first sweep" : "the same sweep again");
    engine.calls.clear();
    RunTestBatch();
    FailOnMessages();

    EXPECT_EQ(engine.R1Values(), (std::vector<std::string>{"1k", "2k", "3k"}));
    ASSERT_EQ(simIF->GetSessionCount(), sessionsBefore + pass + 1) << "a run session per sweep";
    zantrax::CRunSession* session = LastSession();
    ASSERT_EQ(session->GetDocCount(), 1) << "one results document";
    CSimulationResult* result = session->GetDoc(0)->GetSimResult();
    ASSERT_NE(result, nullptr);
    zantrax::TQVSignal* axis = result->GetIndexSignal();
    ASSERT_NE(axis, nullptr);
    EXPECT_EQ(axis->GetTitle(), "R1.resistance");
    EXPECT_EQ(Values(axis), (std::vector<double>{1000, 2000, 3000}));
    const std::vector<double> values = Values(result->FindSignal(Out().c_str()));
    ASSERT_EQ(values.size(), 3u) << Out();
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(values[static_cast<std::size_t>(i)], kOut[i], 1e-6);

    // The sweep's graph of this run draws v(out) over R1's values.
    GraphWindow* window = SweepGraph(0);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->CurrentChart()->BottomAxis()->DrawnTitle().toStdString(), "R1.resistance");
    auto* curve = dynamic_cast<CChartSeriesQt*>(window->FindSeries(Out().c_str()));
    ASSERT_NE(curve, nullptr);
    ASSERT_EQ(curve->Count(), 3);
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(curve->XValue(i), 1000.0 * (i + 1));
      EXPECT_NEAR(curve->YValue(i), kOut[i], 1e-6);
    }
    // One result holds every run: no curve carries a run's suffix, and the second sweep's
    // graph, made from the first one's, shows the same curves.
    std::vector<std::string> titles;
    for (int i = 0; i < window->CurrentChart()->SeriesCount(); ++i)
      titles.push_back(window->CurrentChart()->Series(i)->title.toStdString());
    for (const std::string& t : titles)
      EXPECT_EQ(t.find_first_of("[_"), std::string::npos) << t;
    if (pass == 0)
      firstCurves = titles;
    else
      EXPECT_EQ(titles, firstCurves);

    EXPECT_EQ(R1InDeck(), "4.7k") << "the circuit has its own value back";
    EXPECT_FALSE(simIF->IsSweepRun());
    EXPECT_TRUE(form->Go->isEnabled()) << "the run buttons idle";
  }
}

// Each run of a transient sweep draws its curve in a colour of the plot colour table that
// stands clearly apart from the other runs' colours.
TEST_F(SweepRuns, EachRunOfASweepDrawsItsCurveInAColourOfItsOwnFromThePlotColours) {
  zantrax::CSimulation& tran = Transient();
  tran.SetParamByKeyword("tstop", "1m");
  tran.SetParamByKeyword("tstep", "10u");
  tran.SetParamByKeyword("tmax", "10u");
  SweepR1(tran);
  RunTestBatch();
  FailOnMessages();
  GraphWindow* window = SweepGraph(3);
  ASSERT_NE(window, nullptr);
  const auto& table = zantrax::CoreContext::Get().plotColors;
  std::vector<zantrax::ColorRef> colours;
  for (int k = 0; k < 3; ++k) {
    const std::string name = Out() + "[" + std::to_string(k) + "]";
    SCOPED_TRACE(name);
    auto* curve = dynamic_cast<CChartSeriesQt*>(window->FindSeries(name.c_str()));
    ASSERT_NE(curve, nullptr);
    const zantrax::ColorRef colour = curve->GetColor();
    EXPECT_NE(std::find(table.begin(), table.end(), colour), table.end())
        << std::hex << colour << " is not a plot colour";
    colours.push_back(colour);
  }
  const auto distance = [](zantrax::ColorRef a, zantrax::ColorRef b) {
    int sum = 0;
    for (int shift : {0, 8, 16})
      sum += std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF));
    return sum;
  };
  for (std::size_t i = 0; i < colours.size(); ++i)
    for (std::size_t j = i + 1; j < colours.size(); ++j)
      EXPECT_GT(distance(colours[i], colours[j]), 150)
          << "runs " << i << " and " << j << ": " << std::hex << colours[i] << " and "
          << colours[j];
}

// A transient swept the same way, paused by the main window's Pause during its second run and
// continued by Go: every value runs once, the paused run finished where it stopped, and the
// sweep's graph holds one curve per value.
TEST_F(SweepRuns, ATransientSweepPausedInItsSecondRunGoesOnWithGo) {
  const std::string out = Out();
  SweepR1(Transient());
  PausedInTheSecondRun();
  if (HasFatalFailure()) return;

  form->GoClick();
  FailOnMessages();
  EXPECT_FALSE(project->m_pausedSweep);
  EXPECT_EQ(engine.R1Values(), (std::vector<std::string>{"1k", "2k", "3k"})) << "no run twice";
  ASSERT_EQ(engine.calls.size(), 4u);
  EXPECT_EQ(engine.calls[2].resume, 1) << "Go finished the paused run first";
  EXPECT_EQ(R1InDeck(), "4.7k");
  EXPECT_TRUE(form->Go->isEnabled()) << "the run buttons idle";

  // The level's result holds one run document per value, each run's v(out) ending at the
  // divider's value.
  CSimResParent* top = LastSession()->GetDoc(0);
  ASSERT_NE(top->GetSimResult(), nullptr);
  EXPECT_EQ(top->GetSimResult()->m_name, "R1.resistance");
  EXPECT_EQ(Values(top->GetSimResult()->FindSignal("R1.resistance")),
            (std::vector<double>{1000, 2000, 3000}));
  ASSERT_EQ(top->GetChildCount(), 3);
  for (int k = 0; k < 3; ++k) {
    SCOPED_TRACE(k);
    CSimResParent* run = top->GetChild(k);
    EXPECT_EQ(run->m_runIndices[0], k);
    zantrax::TQVSignal* v = run->GetSimResult()->FindSignal(out.c_str());
    ASSERT_NE(v, nullptr);
    ASSERT_GT(v->GetLength(), 1000) << "the whole transient, the paused run's too";
    EXPECT_NEAR(v->GetReal(v->GetLength() - 1), kOut[k], 1e-6);
  }

  // The sweep's graph shows a curve per run, each over the run's own times.
  GraphWindow* window = SweepGraph(3);
  ASSERT_NE(window, nullptr);
  QApplication::processEvents();
  for (int k = 0; k < 3; ++k) {
    const std::string curve = out + "[" + std::to_string(k) + "]";
    auto* series = dynamic_cast<CChartSeriesQt*>(window->FindSeries(curve.c_str()));
    ASSERT_NE(series, nullptr) << curve;
    ASSERT_GT(series->Count(), 1000) << curve;
    EXPECT_TRUE(Rising(*series)) << curve << ": no point out of its place";
    EXPECT_NEAR(series->YValue(series->Count() - 1), kOut[k], 1e-6) << curve;
  }
}

// Reset instead of Go ends the paused sweep: no run more, R1 its own value again, the sweep's
// results finished and the run buttons idle.
TEST_F(SweepRuns, ATransientSweepPausedAndResetGivesR1ItsValueBack) {
  SweepR1(Transient());
  PausedInTheSecondRun();
  if (HasFatalFailure()) return;

  form->ResetClick();
  FailOnMessages();
  EXPECT_FALSE(project->m_pausedSweep);
  EXPECT_FALSE(simIF->IsSweepRun());
  EXPECT_EQ(R1InDeck(), "4.7k");
  EXPECT_TRUE(form->Go->isEnabled()) << "the run buttons idle";
  CSimResParent* top = LastSession()->GetDoc(0);
  ASSERT_NE(top->GetSimResult(), nullptr);
  EXPECT_TRUE(top->GetSimResult()->m_complete);
  EXPECT_EQ(Values(top->GetSimResult()->FindSignal("R1.resistance")),
            (std::vector<double>{1000, 2000}));
  EXPECT_EQ(engine.calls.size(), 2u) << "no run after the reset, the paused one not finished";
}

// The sweep is the project's: saved with it, the file opened again and "Run Test Batch..." of
// the opened project sweeps R1 as before.
TEST_F(SweepRuns, ASweepSavedWithItsProjectRunsAgainFromTheOpenedFile) {
  auto* op = dynamic_cast<zantrax::COpAnal*>(simIF->GetAnalysis(0));
  ASSERT_NE(op, nullptr);
  op->useTransientOP = false;
  SweepR1(*op);
  const std::filesystem::path dir = TestDir() / "swept_divider";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  const std::filesystem::path saved = dir / "divider.cpr";
  {
    ScriptedDialogs dialogs;
    dialogs.answers = {saved.string()};
    form->RunMenuHandler("SaveCircuitProjectAsClick");
  }
  ASSERT_TRUE(std::filesystem::exists(saved));
  project = CloseAndReopen(project, saved);
  ASSERT_NE(project, nullptr);
  QApplication::processEvents();
  simIF = dynamic_cast<zantrax::CircuitProjectSimIF*>(project->GetProjectSimIF());
  ASSERT_NE(simIF, nullptr);
  simIF->SetEngine(&engine);
  ASSERT_TRUE(simIF->GetAnalysis(0)->m_outputs.enableSweep);

  RunTestBatch();
  FailOnMessages();
  EXPECT_EQ(engine.R1Values(), (std::vector<std::string>{"1k", "2k", "3k"}));
  CSimulationResult* result = LastSession()->GetDoc(0)->GetSimResult();
  ASSERT_NE(result, nullptr);
  EXPECT_EQ(Values(result->GetIndexSignal()), (std::vector<double>{1000, 2000, 3000}));
  const std::vector<double> values = Values(result->FindSignal(Out().c_str()));
  ASSERT_EQ(values.size(), 3u) << Out();
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(values[static_cast<std::size_t>(i)], kOut[i], 1e-6);
  EXPECT_EQ(R1InDeck(), "4.7k");
}

// A two-level operating-point sweep into a 3-D graph, R1 1k: V1's dc 1, 2, 3 on the level the
// depth is taken from (level 0, its z-axis mark set) and R2 1k ... 5k by 1k on the inner one
// (x). The graph opens in its 3-D view holding the 15 points (R2, v(out), V1), one family
// member of v(out) per V1 value, v(out) = V1 R2 / (1k + R2); the 3-D button up shows the flat
// chart, down the scene again.
TEST_F(SweepRuns, ATwoLevelSweepFillsThe3DGraphWithItsPoints) {
  SweepDividerInto3D();
  if (HasFatalFailure()) return;
  GraphWindow* window = Graph3D();
  ASSERT_NE(window, nullptr) << "the sweep opened no 3-D graph";
  QApplication::processEvents();
  zantrax::charts::CChart* chart = window->CurrentChart();
  EXPECT_TRUE(chart->view3D) << "a 3-D graph opens in its 3-D view";
  // Its depth named by the parameter it is taken from, its values by what they measure.
  EXPECT_EQ(chart->DepthAxis()->titleCaption.toStdString(), divider.v + ".dc");
  EXPECT_EQ(chart->LeftAxis()->titleCaption.toStdString(), "Voltage (V), Current (A)");
  // Across, the swept R2 its points stand over, though the window opened before the first run
  // brought the index.
  EXPECT_NE(chart->BottomAxis()->titleCaption.toStdString().find(divider.r2), std::string::npos)
      << chart->BottomAxis()->titleCaption.toStdString();
  ExpectTheDividerPoints(*window, 1000);

  // The 3-D button of the graph page, the graph's window active.
  if (auto* tabbed = dynamic_cast<zantrax::TabbedWindow*>(project->GetProjectForm()))
    tabbed->ChangeActiveForm(tabbed->CurrentForm(), window);
  QApplication::processEvents();
  auto* button = form->findChild<QToolButton*>("LMDSpeedButton3D");
  ASSERT_NE(button, nullptr);
  ASSERT_TRUE(button->isChecked());
  // Pixels other than the chart's colour left of the plotting rectangle as the window shows
  // it: the left axis's labels and title.
  auto besideDrawn = [chart] {
    const QImage shown = chart->PlotArea()->grab().toImage();
    const QRect r = chart->PlotRect();
    int drawn = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
      for (int x = 0; x < r.left() - 1; ++x)
        if (shown.pixelColor(x, y) != chart->color) ++drawn;
    return drawn;
  };
  EXPECT_EQ(besideDrawn(), 0) << "no 2-D labels around the scene";
  button->click();
  QApplication::processEvents();
  EXPECT_FALSE(chart->view3D);
  EXPECT_FALSE(chart->Showing3D()) << "up: the flat chart";
  EXPECT_GT(besideDrawn(), 50) << "the flat chart's labels back";
  button->click();
  QApplication::processEvents();
  EXPECT_TRUE(chart->Showing3D()) << "down: the scene again";
  EXPECT_EQ(besideDrawn(), 0);
}

// Whether a second sweep's 3-D graph opens beside the first or takes its window is the Tests
// page's 3-D choice, not the sweep graph's: kept, two windows; replaced, the first one's.
TEST_F(SweepRuns, TheTestsPages3DChoiceKeepsOrReplacesThe3DGraph) {
  const auto windows3D = [this] {
    int n = 0;
    for (zantrax::ProjectGraphDoc* g : project->m_graphDocs)
      if (CGraphDoc* doc = g ? g->AsGraphDoc() : nullptr;
          doc && doc->m_graphType == CGraphDoc::kGraph3D && doc->m_graphForm)
        ++n;
    return n;
  };
  zantrax::CSimulation* op = simIF->GetAnalysis(0);
  ASSERT_NE(op, nullptr);
  // The 3-D choice and the plain sweep graph's choice set apart: only the first may decide.
  const auto choose = [op](bool keep3D) {
    op->m_outputs.KeepExistingSweep3D = keep3D;
    op->m_outputs.ReplaceExistingSweep3D = !keep3D;
    op->m_outputs.KeepExistingSweep = !keep3D;
    op->m_outputs.ReplaceExistingSweep = keep3D;
  };
  choose(true);
  SweepDividerInto3D();
  if (HasFatalFailure()) return;
  ASSERT_EQ(windows3D(), 1);
  engine.calls.clear();
  SweepDividerInto3D("2k");
  if (HasFatalFailure()) return;
  EXPECT_EQ(windows3D(), 2) << "kept: the second sweep opens a window of its own";

  choose(false);
  engine.calls.clear();
  SweepDividerInto3D("3k");
  if (HasFatalFailure()) return;
  EXPECT_EQ(windows3D(), 2) << "replaced: the newest window shows the third sweep";
  GraphWindow* window = Graph3D();
  ASSERT_NE(window, nullptr);
  QApplication::processEvents();
  ExpectTheDividerPoints(*window, 3000);
}

// The same sweep again, R1 2k: the 3-D graph shows the new sweep's 15 points in place of the
// first one's.
TEST_F(SweepRuns, ASecondTwoLevelSweepShowsItsOwnPointsInThe3DGraph) {
  SweepDividerInto3D();
  if (HasFatalFailure()) return;
  ASSERT_NE(Graph3D(), nullptr);
  engine.calls.clear();
  SweepDividerInto3D("2k");
  if (HasFatalFailure()) return;
  GraphWindow* window = Graph3D();
  ASSERT_NE(window, nullptr) << "the second sweep shows no 3-D graph";
  QApplication::processEvents();
  EXPECT_TRUE(window->CurrentChart()->view3D);
  ExpectTheDividerPoints(*window, 2000);
}

// The 3-D graph saved with the project ("Save Graphs With Project") and the project opened
// again: its "(graph" block of type GRAPH3D reads back into a 3-D graph that opens in its 3-D
// view, its series holding the same (x, y, z) points; swept again, the opened project's 3-D
// template gives the new graph the runs at their depths.
TEST_F(SweepRuns, The3DGraphSavedWithTheProjectOpensAgainInItsThreeDView) {
  SweepDividerInto3D();
  if (HasFatalFailure()) return;
  GraphWindow* window = Graph3D();
  ASSERT_NE(window, nullptr);
  struct Point {
    double x, y, z;
    auto operator<=>(const Point&) const = default;
  };
  // The points of v(out)'s family, one member per V1 value.
  const std::string out = Out();
  auto pointsOf = [&out](GraphWindow& w) {
    std::vector<Point> points;
    for (int k = 0; k < 3; ++k) {
      const std::string name = out + "[" + std::to_string(k) + "]";
      auto* s = dynamic_cast<CChartSeriesQt*>(w.FindSeries(name.c_str()));
      if (!s) continue;
      EXPECT_EQ(s->GetKind(), CChartSeriesQt::Kind::Series3D) << name;
      for (int i = 0; i < s->Count(); ++i)
        points.push_back({s->XValue(i), s->YValue(i), s->ZValue(i)});
    }
    std::sort(points.begin(), points.end());
    return points;
  };
  const std::vector<Point> before = pointsOf(*window);
  ASSERT_EQ(before.size(), 15u);
  // Every point the scene draws stands at one of V1's values, and the depth axis spans them.
  auto expectAtV1Depths = [](zantrax::charts::CChart& chart) {
    for (int i = 0; i < chart.SeriesCount(); ++i) {
      auto* s = dynamic_cast<CChartSeriesQt*>(chart.Series(i));
      if (!s || s->GetKind() != CChartSeriesQt::Kind::Series3D) continue;
      for (int k = 0; k < s->Count(); ++k)
        EXPECT_TRUE(s->ZValue(k) == 1 || s->ZValue(k) == 2 || s->ZValue(k) == 3)
            << s->title.toStdString() << " drawn at depth " << s->ZValue(k);
    }
  };
  zantrax::charts::CChart* chart = window->CurrentChart();
  expectAtV1Depths(*chart);
  const double depthFrom = chart->DepthAxis()->Minimum(), depthTo = chart->DepthAxis()->Maximum();

  const std::filesystem::path dir = TestDir() / "swept_divider_3d";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  const std::filesystem::path saved = dir / "divider3d.cpr";
  form->app().m_saveGraphs = true;
  {
    ScriptedDialogs dialogs;
    for (int i = 0; i < project->m_graphDocs.Count(); ++i)
      dialogs.answers.push_back((dir / ("graph" + std::to_string(i) + ".tee")).string());
    dialogs.answers.push_back(saved.string());
    form->RunMenuHandler("SaveCircuitProjectAsClick");
  }
  form->app().m_saveGraphs = false;
  FailOnMessages();
  ASSERT_TRUE(std::filesystem::exists(saved));
  EXPECT_NE(ReadWhole(saved).find("(prop graphType GRAPH3D) (prop simResType OP)"),
            std::string::npos);
  project = CloseAndReopen(project, saved);
  ASSERT_NE(project, nullptr);
  QApplication::processEvents();
  GraphWindow* reopened = Graph3D();
  ASSERT_NE(reopened, nullptr) << "the GRAPH3D block opened no 3-D graph of the operating point";
  QApplication::processEvents();
  EXPECT_TRUE(reopened->CurrentChart()->view3D) << "in its 3-D view";
  EXPECT_EQ(pointsOf(*reopened), before);
  expectAtV1Depths(*reopened->CurrentChart());
  EXPECT_DOUBLE_EQ(reopened->CurrentChart()->DepthAxis()->Minimum(), depthFrom);
  EXPECT_DOUBLE_EQ(reopened->CurrentChart()->DepthAxis()->Maximum(), depthTo);

  // The opened project swept again: the graph the run opens, made from the project's 3-D
  // template, draws each run at its V1 value and no plot of the whole sweep flat.
  simIF = dynamic_cast<zantrax::CircuitProjectSimIF*>(project->GetProjectSimIF());
  ASSERT_NE(simIF, nullptr);
  simIF->SetEngine(&engine);
  engine.calls.clear();
  RunTestBatch();
  FailOnMessages();
  EXPECT_EQ(engine.R1Values().size(), 15u);
  GraphWindow* swept = Graph3D();
  ASSERT_NE(swept, nullptr);
  QApplication::processEvents();
  ExpectTheDividerPoints(*swept, 1000);
  expectAtV1Depths(*swept->CurrentChart());
  EXPECT_DOUBLE_EQ(swept->CurrentChart()->DepthAxis()->Minimum(), depthFrom);
  EXPECT_DOUBLE_EQ(swept->CurrentChart()->DepthAxis()->Maximum(), depthTo);
}

}  // namespace
}  // namespace zxtest
