// Monte Carlo series in the program as shipped (its own start-up, the real schematic control,
// the starter parts database, ngspice): 1 V across R1 (1k) from "in" to "out" and R2 (1k) to
// ground, R1 varied to its extremes of 10 % by the Monte Carlo column of an analysis and "Run
// Test Batch...". A run whose R1 is 900 gives v(out) = 1k / 1.9k, one whose R1 is 1100 gives
// 1k / 2.1k. R1 alone is a series the engine runs as one run of scenarios, shared between its
// processes; so is R1 beside a user variable that R2's value is worked out from.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "KeptSetWatch.h"
#include "RealEngineSupport.h"
#include "ScriptedDialogs.h"
#include "SessionCallbacks.h"
#include "StarterProgramFixture.h"
#include "TestsPanelDriving.h"
#include "platform/WidgetTestSupport.h"
#include "zantrax/charts/Chart.h"
#include "zantrax/graphs/GraphDoc.h"
#include "zantrax/graphs/ui/GraphWindow.h"
#include "zantrax/results/RunSession.h"
#include "zantrax/scenarios/ScenarioArray.h"
#include "zantrax/testspanel/SweepForm.h"
#include "zantrax/scenarios/ScenariosContext.h"
#include "zantrax/testspanel/MCParameterSetup.h"
#include "zantrax/testspanel/MonteCarloSetupForm.h"

namespace zxtest {
namespace {

using zantrax::CSimResParent;
using zantrax::CSimulationResult;

const double kOutLow = 1000.0 / 1900.0;   // R1 = 900
const double kOutHigh = 1000.0 / 2100.0;  // R1 = 1100

// Each call the runs make of the engine library, passed on to it.
struct RunWatch final : PassedOnEngine {
  int RunSimulation(int resume, char deep, char wide, const char* deck) override {
    calls.push_back({resume, deck ? std::string(deck) : std::string(), wide});
    return real.RunSimulation(resume, deep, wide, deck);
  }
  struct Call {
    int resume;
    std::string deck;
    char wide;
  };
  int NewRuns() const {
    int n = 0;
    for (const Call& c : calls) n += c.resume ? 0 : 1;
    return n;
  }
  std::vector<Call> calls;
};

// The words of the line that starts there.
std::vector<std::string> LineWords(const std::string& text, std::size_t from) {
  const std::size_t end = text.find_first_of("\r\n", from);
  return platform::Words(std::string_view(text).substr(from, end - from));
}

std::vector<double> Values(zantrax::TQVSignal* s) {
  std::vector<double> out;
  for (int i = 0; s && i < s->GetLength(); ++i) out.push_back(s->GetReal(i));
  return out;
}

class MonteCarloRuns : public StarterProgram {
 protected:
  void SetUp() override {
    StartActive(true);
    if (HasFatalFailure()) return;
    QTest::mouseMove(Port(), QPoint(1, 1));
    divider = PlaceDivider();
    ASSERT_TRUE(divider.Placed());
    const std::string text =
        Wired(Text(), {{"in", {divider.v + ":+", divider.r1 + ":1"}},
                       {"out", {divider.r1 + ":2", divider.r2 + ":1"}},
                       {"0", {divider.r2 + ":2", divider.v + ":-", divider.g + ":g"}}});
    ASSERT_FALSE(text.empty());
    LoadCircuit(*form, Form(), text);
    Form()->Document()->SelectCircuit();
    Ctl()->SetParamValue(divider.v, "dc", "1", 1);
    Ctl()->SetParamValue(divider.r1, "resistance", "1k", 1);
    Ctl()->SetParamValue(divider.r2, "resistance", "1k", 1);
    project = Form()->Document()->GetProject();
    TakeSimIF();
    FailOnMessages();
    zantrax::ScenariosContext::Get().Reset();
  }
  void TearDown() override {
    StarterProgram::TearDown();
    ipc_stop();
  }
  void TakeSimIF() {
    simIF = dynamic_cast<zantrax::CircuitProjectSimIF*>(project->GetProjectSimIF());
    ASSERT_NE(simIF, nullptr);
    simIF->SetEngine(&engine);
  }

  // R1's resistance at its extremes of 10 % in the analysis's Monte Carlo array of `runs`
  // runs, the array brought up to date with the circuit first; the Monte Carlo column checked,
  // the run column not.
  void VaryR1(zantrax::CSimulation& analysis, int runs) {
    project->m_currentAnalysis = &analysis;
    zantrax::TScenarioArray* array = project->RefreshAnalysisArray(analysis, true);
    ASSERT_NE(array, nullptr);
    zantrax::TPartDistribution* part = array->FindPartDistribution(divider.r1);
    ASSERT_NE(part, nullptr);
    zantrax::TParameterDistribution* r1 = part->FindParameter("resistance");
    ASSERT_NE(r1, nullptr);
    r1->disttype = zantrax::kDistExtremes;
    r1->tolerance = 10;
    r1->isPercentTol = true;
    array->scenarioCount[0] = runs;
    analysis.m_outputs.enabled = false;
    analysis.m_outputs.enableMC = true;
  }
  // A user variable of the schematic varied beside R1 in the analysis's Monte Carlo array.
  void VaryUserVariableToo(zantrax::CSimulation& analysis) {
    auto* gain = new zantrax::TParameterDistribution;
    gain->paramName = "gain";
    gain->paramtype = zantrax::kParamUser;
    gain->circuit = Form()->Document();
    gain->cktTitle = Form()->Document()->GetTitle();
    gain->base->SetText("2");
    gain->disttype = zantrax::kDistUniform;
    gain->tolerance = 10;
    gain->Retain();
    analysis.GetMonteCarloArray()->userDistributions.push_back(gain);
  }
  // The schematic's user variable "gain" with its value, made in "User-Defined Parameters..."
  // as a user makes it.
  void DefineGain(const char* value) {
    QAction* item = MainMenuItem(*form, "User-Defined Parameters...");
    ASSERT_NE(item, nullptr);
    bool shown = false;
    platform::testing::WhenShown([&](QDialog& d) {
      shown = true;
      auto* add = d.findChild<QAbstractButton*>("newParameter");
      auto* name = d.findChild<QLineEdit*>("paramName");
      auto* type = d.findChild<QComboBox*>("dataType");
      auto* entry = d.findChild<QLineEdit*>("value");
      ASSERT_TRUE(add && name && type && entry);
      Press(add);
      Retyped(name, "gain");
      type->setCurrentIndex(type->findText("Number"));
      Retyped(entry, value);
      d.accept();
    });
    item->trigger();
    QApplication::processEvents();
    ASSERT_TRUE(shown) << "no user-defined parameters dialog";
    Form()->Document()->SelectCircuit();
    ASSERT_EQ(Ctl()->GetGlobalVariableCount(), 1);
    ASSERT_EQ(Ctl()->GetGlobalVariableName(0), "gain");
  }
  static void Retyped(QLineEdit* e, const char* text) {
    e->setFocus();
    e->selectAll();
    QTest::keyClick(e, Qt::Key_Delete);
    QTest::keyClicks(e, text);
  }
  // The R1 values of the scenario lines of the deck, in run order.
  static std::vector<double> ScenarioR1(const std::string& deck) {
    std::vector<double> out;
    for (std::size_t at = deck.find(".SCENARIO "); at != std::string::npos;
         at = deck.find(".SCENARIO ", at + 1)) {
      const std::vector<std::string> words = LineWords(deck, at);
      EXPECT_EQ(words.size(), 3u);
      if (words.size() == 3 && words[2].starts_with("R1.resistance="))
        out.push_back(std::stod(words[2].substr(14)));
    }
    return out;
  }
  zantrax::CSimulation& Transient(const char* stop) {
    zantrax::CSimulation* tran = simIF->GetAnalysis(3);
    tran->SetParamByKeyword("tstep", "1u");
    tran->SetParamByKeyword("tstart", "0");
    tran->SetParamByKeyword("tstop", stop);
    tran->SetParamByKeyword("tmax", "1u");
    return *tran;
  }
  // The newest transient graph shown in a window, not a template.
  zantrax::CGraphDoc* SeriesGraph() const {
    zantrax::CGraphDoc* graph = nullptr;
    for (zantrax::ProjectGraphDoc* g : project->m_graphDocs)
      if (zantrax::CGraphDoc* d = g ? g->AsGraphDoc() : nullptr;
          d && d->m_graphType == zantrax::CGraphDoc::kCartesian && d->m_analysisKind == 3 &&
          !d->HasTemplateMark() && dynamic_cast<zantrax::GraphWindow*>(d->m_graphForm))
        graph = d;
    return graph;
  }
  std::string Out() {
    const std::string deck = std::string(simIF->GetNetlist());
    const std::size_t at = deck.find("\nR1 ");
    const std::vector<std::string> words =
        at == std::string::npos ? std::vector<std::string>{} : LineWords(deck, at + 1);
    return words.size() < 3 ? std::string("v(?)") : "v(" + words[2] + ")";
  }
  std::string R1InDeck() {
    const std::string deck = std::string(simIF->GetNetlist());
    const std::size_t at = deck.find("\nR1 ");
    if (at == std::string::npos) return deck;
    const std::vector<std::string> words = LineWords(deck, at + 1);
    return words.empty() ? std::string() : words.back();
  }
  zantrax::CRunSession* LastSession() {
    const int n = simIF->GetSessionCount();
    return n > 0 ? simIF->GetSession(n - 1) : nullptr;
  }
  // v(out) of each run against R1 of that run: 900 or 1100, each with its divider's value.
  static void ExpectDividerRule(const std::vector<double>& r1, const std::vector<double>& out) {
    ASSERT_EQ(r1.size(), out.size());
    std::set<double> seen;
    for (std::size_t k = 0; k < r1.size(); ++k) {
      SCOPED_TRACE(k);
      seen.insert(r1[k]);
      if (r1[k] == 900.0)
        EXPECT_NEAR(out[k], kOutLow, 1e-6);
      else if (r1[k] == 1100.0)
        EXPECT_NEAR(out[k], kOutHigh, 1e-6);
      else
        ADD_FAILURE() << "R1 drawn as " << r1[k];
    }
    EXPECT_EQ(seen, (std::set<double>{900.0, 1100.0})) << "both extremes occur";
  }

  DividerParts divider;
  zantrax::CCircuitProject* project = nullptr;
  zantrax::CircuitProjectSimIF* simIF = nullptr;
  RunWatch engine;
};

// The series is set up, saved with its project, the file opened again and run by "Run Test
// Batch...": 8 runs as one engine run into one results document, R1 at its own value in the
// deck throughout.
TEST_F(MonteCarloRuns, AnOperatingPointSeriesSavedWithItsProjectRunsAsOneEngineRun) {
  auto* op = dynamic_cast<zantrax::COpAnal*>(simIF->GetAnalysis(0));
  ASSERT_NE(op, nullptr);
  op->useTransientOP = false;  // "Berkeley Spice .op" ticked
  VaryR1(*op, 8);
  const std::filesystem::path dir = TestDir() / "monte_carlo_divider";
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
  TakeSimIF();
  ASSERT_TRUE(simIF->GetAnalysis(0)->m_outputs.enableMC);
  const int sessionsBefore = simIF->GetSessionCount();

  RunTestBatch();
  FailOnMessages();
  ASSERT_EQ(engine.calls.size(), 1u) << "one engine run for the series";
  ASSERT_EQ(simIF->GetSessionCount(), sessionsBefore + 1) << "one run session for the series";
  zantrax::CRunSession* session = LastSession();
  ASSERT_EQ(session->GetDocCount(), 1) << "one results document";
  CSimulationResult* result = session->GetDoc(0)->GetSimResult();
  ASSERT_NE(result, nullptr);
  ASSERT_NE(result->GetIndexSignal(), nullptr);
  EXPECT_EQ(result->GetIndexSignal()->GetTitle(), "index");
  EXPECT_EQ(Values(result->GetIndexSignal()), (std::vector<double>{0, 1, 2, 3, 4, 5, 6, 7}));
  const std::vector<double> r1 = Values(result->FindSignal("R1.resistance"));
  ASSERT_EQ(r1.size(), 8u);
  ExpectDividerRule(r1, Values(result->FindSignal(Out().c_str())));
  // The deck carried every run's drawn value, R1 its own.
  const std::string& deck = engine.calls[0].deck;
  EXPECT_NE(deck.find("\n.SCENARIOS 8\r\n"), std::string::npos) << deck;
  EXPECT_EQ(ScenarioR1(deck), r1);
  EXPECT_EQ(LineWords(deck, deck.find("\nR1 ") + 1).back(), "1k");

  EXPECT_EQ(R1InDeck(), "1k") << "the circuit has its own value back";
  EXPECT_FALSE(simIF->IsMonteCarloRun());
  EXPECT_EQ(simIF->m_runCounter, -1);
  EXPECT_TRUE(form->Go->isEnabled()) << "the run buttons idle";
}

// A user variable varied beside R1, R2's value worked out from it ("gain*500", 1k at gain 2):
// the engine cannot set the variable, but it sets R2, so the series is still one engine run
// whose scenario lines carry R2 as the circuit works it out from each run's gain. Each run's
// v(out) is R2 / (R1 + R2) with that run's R1 and gain, as a run of its own would give it.
TEST_F(MonteCarloRuns, ASeriesWithAUserVariableRunsAsOneEngineRunOverTheDevicesItSets) {
  DefineGain("2");
  if (HasFatalFailure()) return;
  Ctl()->SetParamValue(divider.r2, "resistance", "gain*500", 1);
  auto* op = dynamic_cast<zantrax::COpAnal*>(simIF->GetAnalysis(0));
  ASSERT_NE(op, nullptr);
  op->useTransientOP = false;
  VaryR1(*op, 8);
  VaryUserVariableToo(*op);
  RunTestBatch();
  FailOnMessages();
  ASSERT_EQ(engine.calls.size(), 1u) << "one engine run for the series";
  CSimulationResult* result = LastSession()->GetDoc(0)->GetSimResult();
  ASSERT_NE(result, nullptr);
  EXPECT_EQ(Values(result->GetIndexSignal()), (std::vector<double>{0, 1, 2, 3, 4, 5, 6, 7}));
  const std::vector<double> r1 = Values(result->FindSignal("R1.resistance"));
  const std::vector<double> gain = Values(result->FindSignal("gain"));
  const std::vector<double> out = Values(result->FindSignal(Out().c_str()));
  ASSERT_EQ(r1.size(), 8u);
  ASSERT_EQ(gain.size(), 8u);
  ASSERT_EQ(out.size(), 8u);
  std::set<double> gains;
  for (std::size_t k = 0; k < 8; ++k) {
    SCOPED_TRACE(k);
    EXPECT_TRUE(r1[k] == 900.0 || r1[k] == 1100.0) << r1[k];
    EXPECT_GE(gain[k], 1.8);
    EXPECT_LE(gain[k], 2.2);
    gains.insert(gain[k]);
    // The circuit takes the drawn gain as a number text of its own precision.
    const double r2 = gain[k] * 500;
    EXPECT_NEAR(out[k], r2 / (r1[k] + r2), 1e-6);
  }
  EXPECT_GT(gains.size(), 4u) << "a gain drawn for each run";
  // The deck carried each run's R2 beside its R1; the circuit kept its own values.
  const std::string& deck = engine.calls[0].deck;
  EXPECT_NE(deck.find("\n.SCENARIOS 8\r\n"), std::string::npos) << deck;
  std::size_t scenarios = 0;
  for (std::size_t at = deck.find(".SCENARIO "); at != std::string::npos;
       at = deck.find(".SCENARIO ", at + 1), ++scenarios) {
    const std::vector<std::string> words = LineWords(deck, at);
    ASSERT_EQ(words.size(), 4u) << deck.substr(at, 120);
    EXPECT_TRUE(words[2].starts_with("R1.resistance=")) << words[2];
    EXPECT_TRUE(words[3].starts_with(divider.r2 + ".resistance=")) << words[3];
  }
  EXPECT_EQ(scenarios, 8u);
  EXPECT_EQ(R1InDeck(), "1k");
  Form()->Document()->SelectCircuit();
  ASSERT_EQ(Ctl()->GetGlobalVariableCount(), 1);
  EXPECT_EQ(Ctl()->GetGlobalVariableValue(0), "2") << "the variable has its own value back";
  EXPECT_FALSE(simIF->IsMonteCarloRun());
}

// With its histogram output on, the series ends with one histogram view bound to its results
// document.
TEST_F(MonteCarloRuns, AnOperatingPointSeriesWithHistogramsOpensOneHistogramView) {
  auto* op = dynamic_cast<zantrax::COpAnal*>(simIF->GetAnalysis(0));
  ASSERT_NE(op, nullptr);
  op->useTransientOP = false;
  VaryR1(*op, 3);
  op->m_outputs.DisplayGraphHistogram = true;
  RunTestBatch();
  FailOnMessages();
  EXPECT_EQ(engine.NewRuns(), 1);
  CSimResParent* results = LastSession()->GetDoc(0);
  std::vector<zantrax::CGraphDoc*> histograms;
  for (zantrax::ProjectGraphDoc* g : project->m_graphDocs)
    if (zantrax::CGraphDoc* d = g ? g->AsGraphDoc() : nullptr;
        d && d->m_graphType == zantrax::CGraphDoc::kHistogram && !d->HasTemplateMark())
      histograms.push_back(d);
  ASSERT_EQ(histograms.size(), 1u);
  EXPECT_EQ(histograms[0]->GetSimResParent(), results);
  EXPECT_EQ(R1InDeck(), "1k");
}

// A transient series: one run document per run under the series' results document, whose
// result holds "index" and R1's values; each run's v(out) holds that run's points only.
TEST_F(MonteCarloRuns, ATransientSeriesKeepsEachRunInItsOwnDocument) {
  zantrax::CSimulation& tran = Transient("1m");
  VaryR1(tran, 4);
  tran.m_outputs.DisplayGraphMC = true;
  const std::string out = Out();
  RunTestBatch();
  FailOnMessages();
  EXPECT_EQ(engine.NewRuns(), 1);
  CSimResParent* top = LastSession()->GetDoc(0);
  ASSERT_NE(top, nullptr);
  CSimulationResult* series = top->GetSimResult();
  ASSERT_NE(series, nullptr);
  EXPECT_EQ(Values(series->GetIndexSignal()), (std::vector<double>{0, 1, 2, 3}));
  const std::vector<double> r1 = Values(series->FindSignal("R1.resistance"));
  ASSERT_EQ(top->GetChildCount(), 4);
  std::vector<double> ends;
  int length = -1;
  for (int k = 0; k < 4; ++k) {
    SCOPED_TRACE(k);
    CSimResParent* run = top->GetChild(k);
    EXPECT_EQ(run->m_runIndices[0], k);
    zantrax::TQVSignal* v = run->GetSimResult()->FindSignal(out.c_str());
    ASSERT_NE(v, nullptr);
    ASSERT_GT(v->GetLength(), 100);
    if (length < 0) length = v->GetLength();
    EXPECT_EQ(v->GetLength(), length) << "a run's own points, not those of the runs before";
    ends.push_back(v->GetReal(v->GetLength() - 1));
  }
  ExpectDividerRule(r1, ends);
  EXPECT_EQ(R1InDeck(), "1k");

  // The series' graph of this run holds R1's values beside the runs' curves.
  zantrax::GraphWindow* window = nullptr;
  for (zantrax::ProjectGraphDoc* g : project->m_graphDocs)
    if (zantrax::CGraphDoc* d = g ? g->AsGraphDoc() : nullptr;
        d && d->m_graphType == zantrax::CGraphDoc::kCartesian && d->m_analysisKind == 3)
      if (auto* w = dynamic_cast<zantrax::GraphWindow*>(d->m_graphForm)) window = w;
  ASSERT_NE(window, nullptr);
  QApplication::processEvents();
  std::vector<std::string> titles;
  for (int i = 0; i < window->CurrentChart()->SeriesCount(); ++i)
    titles.push_back(window->CurrentChart()->Series(i)->title.toStdString());
  const auto holds = [&titles](const std::string& t) {
    return std::find(titles.begin(), titles.end(), t) != titles.end();
  };
  // R1's values drawn over "index", the run numbers.
  auto* values =
      dynamic_cast<zantrax::charts::CChartSeriesQt*>(window->FindSeries("R1.resistance"));
  ASSERT_NE(values, nullptr) << ::testing::PrintToString(titles);
  ASSERT_EQ(values->Count(), 4);
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(values->XValue(k), k);
    EXPECT_EQ(values->YValue(k), r1[static_cast<std::size_t>(k)]);
  }
  for (int k = 0; k < 4; ++k)
    EXPECT_TRUE(holds(out + "[" + std::to_string(k) + "]")) << ::testing::PrintToString(titles);
}

// With the series' graph open while the runs arrive, each run's curve ends holding that run's
// points, all of them and no others, however the redraws during the runs were gathered.
TEST_F(MonteCarloRuns, ASeriesGraphDrawsEveryRunsCurveWhole) {
  constexpr int kRuns = 6;
  zantrax::CSimulation& tran = Transient("1m");
  VaryR1(tran, kRuns);
  tran.m_outputs.DisplayGraphMC = true;
  const std::string out = Out();
  RunTestBatch();
  FailOnMessages();
  EXPECT_EQ(engine.NewRuns(), 1);
  CSimResParent* top = LastSession()->GetDoc(0);
  ASSERT_NE(top, nullptr);
  ASSERT_EQ(top->GetChildCount(), kRuns);
  zantrax::GraphWindow* window = nullptr;
  for (zantrax::ProjectGraphDoc* g : project->m_graphDocs)
    if (zantrax::CGraphDoc* d = g ? g->AsGraphDoc() : nullptr;
        d && d->m_graphType == zantrax::CGraphDoc::kCartesian && d->m_analysisKind == 3)
      if (auto* w = dynamic_cast<zantrax::GraphWindow*>(d->m_graphForm)) window = w;
  ASSERT_NE(window, nullptr);
  QApplication::processEvents();
  EXPECT_FALSE(window->InterimRefreshPending()) << "the end's refresh replaces a gathered one";
  for (int k = 0; k < kRuns; ++k) {
    SCOPED_TRACE(k);
    zantrax::CSimulationResult* run = top->GetChild(k)->GetSimResult();
    zantrax::TQVSignal* v = run->FindSignal(out.c_str());
    ASSERT_NE(v, nullptr);
    zantrax::TQVSignal* time = v->GetIndexSignal() ? v->GetIndexSignal() : run->GetIndexSignal();
    ASSERT_NE(time, nullptr);
    auto* curve = dynamic_cast<zantrax::charts::CChartSeriesQt*>(
        window->FindSeries(out + "[" + std::to_string(k) + "]"));
    ASSERT_NE(curve, nullptr);
    ASSERT_GT(v->GetLength(), 100);
    ASSERT_EQ(curve->Count(), v->GetLength());
    int differing = 0;
    for (int i = 0; i < curve->Count(); ++i)
      if (curve->XValue(i) != time->GetReal(i) || curve->YValue(i) != v->GetReal(i)) ++differing;
    EXPECT_EQ(differing, 0);
  }
}

// A series of many runs lists each of its signals once in its graph's legend, with the number of
// runs the entry stands for: the legend stays one column beside a plot as wide as a single
// run's, and its check box switches every run's curve. The time axis is titled with its unit.
TEST_F(MonteCarloRuns, ALegendOfManyRunsListsEachSignalOnceWithItsRunCount) {
  constexpr int kRuns = 24;
  zantrax::CSimulation& tran = Transient("1m");
  VaryR1(tran, kRuns);
  tran.m_outputs.DisplayGraphMC = true;
  const std::string out = Out();
  RunTestBatch();
  FailOnMessages();
  zantrax::GraphWindow* window = nullptr;
  for (zantrax::ProjectGraphDoc* g : project->m_graphDocs)
    if (zantrax::CGraphDoc* d = g ? g->AsGraphDoc() : nullptr;
        d && d->m_graphType == zantrax::CGraphDoc::kCartesian && d->m_analysisKind == 3)
      if (auto* w = dynamic_cast<zantrax::GraphWindow*>(d->m_graphForm)) window = w;
  ASSERT_NE(window, nullptr);
  QApplication::processEvents();
  zantrax::charts::CChart* chart = window->CurrentChart();
  // Across, the runs' own time with its unit, as a single run's graph has it.
  EXPECT_EQ(chart->BottomAxis()->titleCaption.toStdString(), "Time (s)");
  std::vector<std::string> legend;
  for (const QString& n : chart->LegendNames()) legend.push_back(n.toStdString());
  int ofOut = 0;
  for (const std::string& n : legend) ofOut += n.rfind(out, 0) == 0 ? 1 : 0;
  EXPECT_EQ(ofOut, 1) << ::testing::PrintToString(legend);
  EXPECT_NE(std::find(legend.begin(), legend.end(), out + " (24 runs)"), legend.end())
      << ::testing::PrintToString(legend);
  EXPECT_LT(static_cast<int>(legend.size()), 5) << ::testing::PrintToString(legend);
  EXPECT_LT(chart->LegendRect().width(), chart->width() / 3) << "the legend squeezes the plot";

  // Its check box switches all the runs' curves, and back.
  int entry = -1;
  for (std::size_t i = 0; i < legend.size(); ++i)
    if (legend[i] == out + " (24 runs)") entry = static_cast<int>(i);
  ASSERT_GE(entry, 0);
  const QRect box = chart->LegendCheckBox(entry);
  ASSERT_FALSE(box.isNull()) << "the legend has no check boxes";
  const auto shownRuns = [&] {
    int shown = 0;
    for (int k = 0; k < kRuns; ++k)
      if (auto* curve = dynamic_cast<zantrax::charts::CChartSeriesQt*>(
              window->FindSeries(out + "[" + std::to_string(k) + "]")))
        shown += curve->Active() ? 1 : 0;
    return shown;
  };
  EXPECT_EQ(shownRuns(), kRuns);
  QTest::mouseClick(chart->PlotArea(), Qt::LeftButton, {}, box.center());
  QApplication::processEvents();
  EXPECT_EQ(shownRuns(), 0);
  QTest::mouseClick(chart->PlotArea(), Qt::LeftButton, {}, box.center());
  QApplication::processEvents();
  EXPECT_EQ(shownRuns(), kRuns);
}

// A series storing only what its graph uses hands the engine the graphed vectors at each run's
// dictionary, so the points between a run's first and last carry those alone; its curves and
// every run's final values (those the end-of-run display shows) are those of the same series
// storing every vector, which hands none. Node voltages shown on the schematic are taken by
// meters at every point: such a series hands none either.
TEST_F(MonteCarloRuns, OnlyGraphedVectorsDeliveredGiveTheCurvesAndFinalValuesOfEveryVector) {
  constexpr int kRuns = 4;
  zantrax::CSimulation& tran = Transient("1m");
  VaryR1(tran, kRuns);
  tran.m_outputs.DisplayGraphMC = true;
  const std::string out = Out();
  struct Series {
    std::vector<std::vector<std::pair<double, double>>> curves;
    std::vector<std::map<std::string, double>> finals;  // per run, each signal's last value
    std::vector<std::vector<int>> kept;
  };
  auto run = [&](bool keepAll, bool showVoltages) {
    Series s;
    tran.m_outputs.KeepAllPlotsMC = keepAll;
    project->m_showVoltageText = showVoltages;
    zantrax::ScenariosContext::Get().Reset();
    KeptSetWatch watch;
    app().m_engine = &watch;
    RunTestBatch();
    QApplication::processEvents();
    app().m_engine = nullptr;
    FailOnMessages();
    s.kept = watch.kept;
    zantrax::CGraphDoc* graph = SeriesGraph();
    auto* window = graph ? dynamic_cast<zantrax::GraphWindow*>(graph->m_graphForm) : nullptr;
    EXPECT_NE(window, nullptr);
    for (int k = 0; window && k < kRuns; ++k) {
      auto* curve = dynamic_cast<zantrax::charts::CChartSeriesQt*>(
          window->FindSeries(out + "[" + std::to_string(k) + "]"));
      EXPECT_NE(curve, nullptr) << k;
      std::vector<std::pair<double, double>> points;
      for (int i = 0; curve && i < curve->Count(); ++i)
        points.emplace_back(curve->XValue(i), curve->YValue(i));
      s.curves.push_back(points);
    }
    CSimResParent* top = LastSession() ? LastSession()->GetDoc(0) : nullptr;
    EXPECT_NE(top, nullptr);
    for (int k = 0; top && k < top->GetChildCount(); ++k) {
      std::map<std::string, double> finals;
      for (zantrax::TQVSignal* signal : top->GetChild(k)->GetSimResult()->m_signals)
        if (signal && signal->GetLength() > 0)
          finals[std::string(signal->GetTitle())] = signal->GetReal(signal->GetLength() - 1);
      s.finals.push_back(finals);
    }
    return s;
  };
  const Series every = run(true, false);
  const Series graphed = run(false, false);
  const Series shown = run(false, true);
  EXPECT_TRUE(every.kept.empty()) << "storing every vector hands no kept set";
  EXPECT_TRUE(shown.kept.empty()) << "node voltages on the schematic take every vector";
  ASSERT_EQ(graphed.kept.size(), static_cast<std::size_t>(kRuns)) << "one per run's dictionary";
  for (const std::vector<int>& set : graphed.kept) EXPECT_FALSE(set.empty());
  for (const Series* s : {&graphed, &shown}) {
    ASSERT_EQ(s->curves.size(), every.curves.size());
    for (std::size_t k = 0; k < every.curves.size(); ++k) {
      EXPECT_GT(every.curves[k].size(), 100u);
      EXPECT_TRUE(s->curves[k] == every.curves[k]) << "run " << k;
    }
  }
  ASSERT_EQ(graphed.finals.size(), static_cast<std::size_t>(kRuns));
  ASSERT_EQ(every.finals.size(), graphed.finals.size());
  for (std::size_t k = 0; k < graphed.finals.size(); ++k) {
    EXPECT_FALSE(graphed.finals[k].empty());
    for (const auto& [name, value] : graphed.finals[k]) {
      const auto found = every.finals[k].find(name);
      ASSERT_NE(found, every.finals[k].end()) << name;
      EXPECT_EQ(value, found->second) << name << " in run " << k;
    }
  }
}

// Ten runs of a transient with R1 drawn uniformly: the series' graph still holds
// "index" and R1's values, but those values (drawn over the run numbers, about 1k) leave the
// axes to the runs' curves: the horizontal axis spans the transient's time, the vertical one
// the output's volts.
TEST_F(MonteCarloRuns, RunValuesOfASeriesLeaveTheTimeAxesToTheRunsCurves) {
  constexpr int kRuns = 10;
  constexpr double kStop = 1e-3;
  zantrax::CSimulation& tran = Transient("1m");
  VaryR1(tran, kRuns);
  zantrax::TParameterDistribution* r1 =
      tran.GetMonteCarloArray()->FindPartDistribution(divider.r1)->FindParameter("resistance");
  r1->disttype = zantrax::kDistUniform;
  tran.m_outputs.DisplayGraphMC = true;
  const std::string out = Out();
  RunTestBatch();
  QApplication::processEvents();
  FailOnMessages();
  zantrax::CGraphDoc* graph = SeriesGraph();
  ASSERT_NE(graph, nullptr);
  auto* window = dynamic_cast<zantrax::GraphWindow*>(graph->m_graphForm);
  for (int k = 0; k < kRuns; ++k) {
    const zantrax::CString curve = out + "[" + std::to_string(k) + "]";
    EXPECT_NE(graph->FindSignal(curve, 0), nullptr) << curve;
  }
  EXPECT_NE(graph->FindSignal("index", 0), nullptr);
  zantrax::TQVSignal* values = graph->FindSignal("R1.resistance", 0);
  ASSERT_NE(values, nullptr);
  EXPECT_EQ(values->GetLength(), kRuns);

  const zantrax::charts::CChartAxis* bottom = window->CurrentChart()->BottomAxis();
  EXPECT_GE(bottom->Minimum(), -kStop * 1e-6);
  EXPECT_LE(bottom->Maximum(), kStop * 1.05);
  EXPECT_GE(bottom->Maximum(), kStop * 0.9);
  const zantrax::charts::CChartAxis* left = window->CurrentChart()->LeftAxis();
  EXPECT_LT(left->Maximum(), 2.0) << "the output's volts, not R1's ohms";

  // The Fourier form offers the transient's time as its window, and a run's curve taken over
  // it gives a Fourier graph.
  struct Answering final : zantrax::FourierDialog {
    std::optional<zantrax::FourierChoice> Ask(const zantrax::FourierRequest& r) override {
      asked = r;
      return zantrax::FourierChoice{curve, std::to_string(r.start), std::to_string(r.end), "64"};
    }
    zantrax::CString curve;
    std::optional<zantrax::FourierRequest> asked;
  } answering;
  answering.curve = out + "[3]";
  zantrax::FourierDialog*& installed = zantrax::GraphsContext::Get().fourierDialog;
  zantrax::FourierDialog* const shipped = installed;
  installed = &answering;
  const int graphs = project->m_graphDocs.Count();
  graph->CreateFourierGraph();
  installed = shipped;
  ASSERT_TRUE(answering.asked.has_value());
  EXPECT_NEAR(answering.asked->start, 0.0, kStop * 1e-6);
  EXPECT_NEAR(answering.asked->end, kStop, kStop * 1e-6);
  FailOnMessages();
  EXPECT_GT(project->m_graphDocs.Count(), graphs) << "a Fourier graph was made";
}

// A second series of the same analysis, its source at 2 V where the first had 1 V: the series'
// graph then draws the second series' runs, each curve holding its own run's points, with
// "index" and R1's values of the second series, and no curve holds the first series' points.
TEST_F(MonteCarloRuns, ASecondSeriesGraphDrawsTheSecondSeriesRuns) {
  constexpr int kRuns = 3;
  zantrax::CSimulation& tran = Transient("1m");
  VaryR1(tran, kRuns);
  tran.GetMonteCarloArray()->FindPartDistribution(divider.r1)->FindParameter("resistance")
      ->disttype = zantrax::kDistUniform;
  tran.m_outputs.DisplayGraphMC = true;
  const std::string out = Out();
  RunTestBatch();
  QApplication::processEvents();
  FailOnMessages();
  Ctl()->SetParamValue(divider.v, "dc", "2", 1);
  RunTestBatch();
  QApplication::processEvents();
  FailOnMessages();
  CSimResParent* top = LastSession()->GetDoc(0);
  ASSERT_NE(top, nullptr);
  ASSERT_EQ(top->GetChildCount(), kRuns);

  zantrax::CGraphDoc* graph = SeriesGraph();
  ASSERT_NE(graph, nullptr);
  auto* window = dynamic_cast<zantrax::GraphWindow*>(graph->m_graphForm);
  for (int k = 0; k < kRuns; ++k) {
    SCOPED_TRACE(k);
    CSimulationResult* run = top->GetChild(k)->GetSimResult();
    zantrax::TQVSignal* v = run->FindSignal(out.c_str());
    ASSERT_NE(v, nullptr);
    ASSERT_GT(v->GetLength(), 100);
    EXPECT_NEAR(v->GetReal(v->GetLength() - 1), 1.0, 0.06) << "the 2 V series";
    const std::string title = out + "[" + std::to_string(k) + "]";
    zantrax::TQVSignal* plot = graph->FindSignal(title, 0);
    ASSERT_NE(plot, nullptr) << title;
    EXPECT_FALSE(plot->deleted) << title;
    EXPECT_EQ(Values(plot), Values(v)) << title;
    auto* curve = dynamic_cast<zantrax::charts::CChartSeriesQt*>(window->FindSeries(title));
    ASSERT_NE(curve, nullptr) << title;
    ASSERT_EQ(curve->Count(), v->GetLength());
    int differing = 0;
    for (int i = 0; i < curve->Count(); ++i)
      if (curve->YValue(i) != v->GetReal(i)) ++differing;
    EXPECT_EQ(differing, 0) << title;
  }
  // The series' own values, shown as after the first series.
  CSimulationResult* series = top->GetSimResult();
  ASSERT_NE(series, nullptr);
  for (const char* name : {"index", "R1.resistance"}) {
    zantrax::TQVSignal* plot = graph->FindSignal(name, 0);
    ASSERT_NE(plot, nullptr) << name;
    EXPECT_FALSE(plot->deleted) << name;
    EXPECT_TRUE(plot->display) << name;
    EXPECT_EQ(Values(plot), Values(series->FindSignal(name))) << name;
    EXPECT_EQ(plot->GetLength(), kRuns) << name;
  }
  // The axes follow the runs' curves, as after the first series, not R1's values.
  EXPECT_LT(window->CurrentChart()->LeftAxis()->Maximum(), 3.0) << "volts, not R1's ohms";
  EXPECT_LE(window->CurrentChart()->BottomAxis()->Maximum(), 1e-3 * 1.05) << "the runs' time";
  // No curve of the chart ends where the 1 V series' runs ended (near 0.5 V).
  for (int i = 0; i < window->CurrentChart()->SeriesCount(); ++i) {
    auto* s = dynamic_cast<zantrax::charts::CChartSeriesQt*>(window->CurrentChart()->Series(i));
    if (!s || s->title.toStdString().rfind(out, 0) != 0 || s->Count() == 0) continue;
    EXPECT_GT(s->YValue(s->Count() - 1), 0.8)
        << s->title.toStdString() << " holds the first series' points";
  }
}

// Pause during the second run, then Go: the project kept where the series stood, the paused
// engine run resumed by Go and the others delivered after it into the same result; Reset
// instead stops the engine run and ends the series with R1's own value.
class MonteCarloPause : public MonteCarloRuns {
 protected:
  void PausedInTheSecondRun() {
    const std::string out = Out();
    bool paused = false;
    QTimer poll;
    poll.setInterval(2);
    QObject::connect(&poll, &QTimer::timeout, [&] {
      // The second run's own result, not the series' result that collects the runs.
      CSimulationResult* current = simIF->GetCurrentResult();
      if (current && current->m_sweepContainer) current = nullptr;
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
    EXPECT_TRUE(project->m_pausedMonteCarlo);
    EXPECT_EQ(project->m_monteCarloSavedRun, 1);
    EXPECT_NE(project->m_pausedMonteCarloResult, nullptr);
    EXPECT_EQ(engine.NewRuns(), 1);
    EXPECT_EQ(R1InDeck(), "1k") << "the circuit keeps its values; the engine run has the drawn ones";
  }
  void PausedThen(bool go) {
    // Long runs: the engine may run ahead of the delivery, so the pause is asked from the idle
    // pump (at most every 20 ms) and the second run's delivery has to outlast a few of them.
    VaryR1(Transient("200m"), 4);
    PausedInTheSecondRun();
    if (HasFatalFailure()) return;
    CSimulationResult* series = project->m_pausedMonteCarloResult;

    if (go)
      form->GoClick();
    else
      form->ResetClick();
    FailOnMessages();
    EXPECT_FALSE(project->m_pausedMonteCarlo);
    EXPECT_FALSE(simIF->IsMonteCarloRun());
    EXPECT_EQ(R1InDeck(), "1k") << "R1 its own value, not a drawn one";
    EXPECT_TRUE(form->Go->isEnabled()) << "the run buttons idle";
    CSimResParent* top = LastSession()->GetDoc(0);
    ASSERT_EQ(top->GetSimResult(), series);
    if (go) {
      ASSERT_EQ(engine.calls.size(), 2u);
      EXPECT_EQ(engine.calls[1].resume, 1) << "Go resumed the paused engine run";
      EXPECT_EQ(Values(series->GetIndexSignal()), (std::vector<double>{0, 1, 2, 3}));
      EXPECT_EQ(Values(series->FindSignal("R1.resistance")).size(), 4u);
      EXPECT_EQ(top->GetChildCount(), 4);
      // Each run's v(out), the paused one's too, ends at the divider of that run's R1.
      const std::vector<double> r1 = Values(series->FindSignal("R1.resistance"));
      for (int k = 0; k < top->GetChildCount() && k < static_cast<int>(r1.size()); ++k) {
        zantrax::TQVSignal* v = top->GetChild(k)->GetSimResult()->FindSignal(Out().c_str());
        ASSERT_NE(v, nullptr) << k;
        EXPECT_EQ(v->GetLength(),
                  top->GetChild(0)->GetSimResult()->FindSignal(Out().c_str())->GetLength())
            << k << ": the whole transient in every run";
        EXPECT_NEAR(v->GetReal(v->GetLength() - 1),
                    r1[static_cast<std::size_t>(k)] == 900.0 ? kOutLow : kOutHigh, 1e-6)
            << k;
      }
    } else {
      EXPECT_EQ(engine.calls.size(), 1u) << "no run after the reset";
      EXPECT_EQ(Values(series->GetIndexSignal()), (std::vector<double>{0, 1}));
    }
  }
};

TEST_F(MonteCarloPause, GoContinuesWithTheRunAfterThePausedOne) { PausedThen(true); }

TEST_F(MonteCarloPause, ResetEndsTheSeriesWithTheOriginalsBack) { PausedThen(false); }

// The series' runs ask for the extra signals when either output is on; Go resumes the paused
// run with the flag it started with, not the extra-signals setting alone.
TEST_F(MonteCarloPause, GoResumesThePausedRunWithTheWideDataItStartedWith) {
  simIF->EngineOutputs().generateWideData = 0;
  simIF->EngineOutputs().generateCurrents = 1;
  VaryR1(Transient("200m"), 4);
  PausedInTheSecondRun();
  if (HasFatalFailure()) return;
  form->GoClick();
  FailOnMessages();
  ASSERT_EQ(engine.calls.size(), 2u);
  EXPECT_EQ(engine.calls[0].resume, 0);
  EXPECT_EQ(engine.calls[0].wide, 1);
  EXPECT_EQ(engine.calls[1].resume, 1);
  EXPECT_EQ(engine.calls[1].wide, 1) << "the paused run's own wide-data flag";
}

// ---- The series set up through "Setup Monte Carlo..." on the Tests page's "Monte Carlo" page.

using zantrax::TFormMCParameterDistribution;
using zantrax::TFormMCsetup;
using zantrax::TScenarioArray;
using zantrax::TTestsFormNew;

// The distribution dialog the button opens acted on, then closed with Ok.
void WithDistributionDialog(QAbstractButton* button,
                            const std::function<void(TFormMCParameterDistribution&)>& act) {
  bool came = false;
  platform::testing::WhenShown([&](QDialog& d) {
    auto* dialog = dynamic_cast<TFormMCParameterDistribution*>(&d);
    ASSERT_NE(dialog, nullptr);
    came = true;
    act(*dialog);
    if (dialog->isVisible()) Press(dialog->LMDButtonOK);
    if (dialog->isVisible()) dialog->reject();
  });
  Press(button);
  EXPECT_TRUE(came) << "no distribution dialog";
}

void ChooseType(TFormMCParameterDistribution& d, const char* type) {
  d.ComboBoxRandomType->setCurrentIndex(d.ComboBoxRandomType->findText(type));
  QApplication::processEvents();
}

void Typed(QLineEdit* e, const char* text) {
  e->setFocus();
  e->selectAll();
  QTest::keyClick(e, Qt::Key_Delete);
  QTest::keyClicks(e, text);
}

void Ticked(QCheckBox* box, bool on) {
  if (box->isChecked() != on) Press(box);
}

// Every part parameter, lot and count of the two arrays alike (IsSameAs).
void ExpectSameArray(const TScenarioArray& a, const TScenarioArray& b) {
  EXPECT_EQ(a.scenarioCount, b.scenarioCount);
  ASSERT_EQ(a.lotDistributions.size(), b.lotDistributions.size());
  for (std::size_t i = 0; i < a.lotDistributions.size(); ++i)
    EXPECT_TRUE(a.lotDistributions[i]->IsSameAs(*b.lotDistributions[i]))
        << a.lotDistributions[i]->paramName;
  for (const zantrax::TPartDistribution* part : a.partDistributions)
    for (const zantrax::TParameterDistribution* d : part->distributions) {
      if (d->disttype == zantrax::kDistFixed) continue;
      const zantrax::TParameterDistribution* other =
          b.FindPartParameter(part->title, d->paramName);
      ASSERT_NE(other, nullptr) << d->GetQualifiedName();
      EXPECT_TRUE(d->IsSameAs(*other)) << d->GetQualifiedName();
    }
}

class MonteCarloSetupRuns : public MonteCarloRuns {
 protected:
  void SetUp() override {
    MonteCarloRuns::SetUp();
    if (HasFatalFailure()) return;
    op = dynamic_cast<zantrax::COpAnal*>(simIF->GetAnalysis(0));
    ASSERT_NE(op, nullptr);
    OpenPage();
  }
  // The Tests page, its DC Bias row and the "Monte Carlo" output page, "Berkeley Spice .op"
  // ticked.
  void OpenPage() {
    panel = OpenTestsPage(*form);
    ASSERT_NE(panel, nullptr);
    OpenOpOutputPage(*panel, panel->TabSheetMC);
    ASSERT_EQ(project->m_currentAnalysis, op);
    if (!panel->Checked("CheckBoxBerkeley")) ClickNamed(*panel, "CheckBoxBerkeley");
  }
  bool SetUpMonteCarlo(const std::function<void(TFormMCsetup&)>& act) {
    return WithSetUpForm<TFormMCsetup>(watchdog, *panel, "LMDSpeedButtonCreateMCarray", act);
  }
  // R1's row of the part grid clicked.
  void ChooseR1(TFormMCsetup& f) {
    f.PageControlMC0->setCurrentWidget(f.TabSheetPartParams);
    QApplication::processEvents();
    ClickRow(f.StringGridPartParams, RowOf(f.StringGridPartParams, divider.r1, "resistance"));
    EXPECT_EQ(f.m_selectedOwner.toStdString(), divider.r1);
  }

  // The project saved by "Save Circuit Project As..." under the name, closed and opened again.
  void SaveAsAndReopen(const std::string& name) {
    const std::filesystem::path dir = TestDir() / "monte_carlo_setup_form";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::filesystem::path file = dir / name;
    {
      ScriptedDialogs dialogs;
      dialogs.answers = {file.string()};
      QAction* saveAs = nullptr;
      for (QAction* top : form->menuBar()->actions())
        if (top->text() == "&File" && top->menu())
          saveAs = FindItem(top->menu(), "&Save Circuit Project As...");
      ASSERT_NE(saveAs, nullptr);
      saveAs->trigger();
      QApplication::processEvents();
    }
    FailOnMessages();
    ASSERT_TRUE(std::filesystem::exists(file));
    watchdog.stop();
    project = CloseAndReopen(project, file);
    ASSERT_NE(project, nullptr);
    FailOnMessages();
    watchdog.start();
    TakeSimIF();
  }

  zantrax::COpAnal* op = nullptr;
  TTestsFormNew* panel = nullptr;
};

// After a run, which checks the project's names and keys its parts by their lower-cased names,
// both set-up forms list the parts as the schematic names them ("R1", not "r1").
TEST_F(MonteCarloSetupRuns, BothSetUpFormsNameThePartsAsTheSchematicDoesAfterARun) {
  panel->PageControl2->setCurrentWidget(panel->TabSheetSingle);
  QApplication::processEvents();
  ClickNamed(*panel, "LMDSpeedButtonRunTest");
  FailOnMessages();
  const auto owners = [](QTableWidget* grid) {
    std::set<std::string> names;
    for (int r = 1; r < grid->rowCount(); ++r) names.insert(CellOf(grid, 0, r));
    return names;
  };
  const std::set<std::string> placed{divider.r1, divider.r2};
  panel->PageControl2->setCurrentWidget(panel->TabSheetMC);
  QApplication::processEvents();
  ASSERT_TRUE(SetUpMonteCarlo([&](TFormMCsetup& f) {
    f.PageControlMC0->setCurrentWidget(f.TabSheetPartParams);
    QApplication::processEvents();
    for (const std::string& name : placed)
      EXPECT_EQ(owners(f.StringGridPartParams).count(name), 1u)
          << name << " in " << ::testing::PrintToString(owners(f.StringGridPartParams));
    Press(f.LMDButtonCancel);
  }));
  panel->PageControl2->setCurrentWidget(panel->TabSheetSweep);
  QApplication::processEvents();
  ASSERT_TRUE(WithSetUpForm<zantrax::TFormSweepSetup>(
      watchdog, *panel, "LMDSpeedButtonSetupSweeps", [&](zantrax::TFormSweepSetup& f) {
        for (const std::string& name : placed)
          EXPECT_EQ(owners(f.StringGridPartParams).count(name), 1u)
              << name << " in " << ::testing::PrintToString(owners(f.StringGridPartParams));
        Press(f.LMDButton8);
      }));
  FailOnMessages();
}

TEST_F(MonteCarloSetupRuns, OkStoresACopyWithTheCountTypedAndCancelOrABadCountKeepTheArray) {
  VaryR1(*op, 8);
  TScenarioArray* before = op->GetMonteCarloArray();
  const TScenarioArray snapshot(*before);
  const std::string text(before->WriteText());
  project->m_modified = false;
  auto unchanged = [&] {
    EXPECT_EQ(op->GetMonteCarloArray(), before) << "the analysis keeps its array";
    EXPECT_EQ(std::string(op->GetMonteCarloArray()->WriteText()), text);
    for (std::size_t p = 0; p < snapshot.partDistributions.size(); ++p)
      for (std::size_t i = 0; i < snapshot.partDistributions[p]->distributions.size(); ++i)
        EXPECT_TRUE(snapshot.partDistributions[p]->distributions[i]->Equals(
            *before->partDistributions[p]->distributions[i]));
    EXPECT_FALSE(project->m_modified);
  };

  EXPECT_TRUE(SetUpMonteCarlo([&](TFormMCsetup& f) {
    EXPECT_EQ(f.windowTitle(), "Setup Monte-Carlo Parameters");
    EXPECT_EQ(f.EditIterationCount->text(), "8");
    Typed(f.EditIterationCount, "3");
    Press(f.LMDButtonSetGaussian);
    Press(f.LMDButtonCancel);
  }));
  unchanged();

  for (const char* count : {"2.5", "0", "70000"}) {
    SCOPED_TRACE(count);
    EXPECT_TRUE(SetUpMonteCarlo([&](TFormMCsetup& f) {
      Typed(f.EditIterationCount, count);
      Press(f.LMDButtonOK);
      EXPECT_TRUE(f.isVisible()) << "the form stays open";
      EXPECT_EQ(platform::testing::Messages().Texts(),
                (std::vector<std::string>{
                    "The number of iterations must be a whole number from 1 to 65535."}));
      platform::testing::Messages().Clear();
      Press(f.LMDButtonCancel);
    }));
    unchanged();
  }

  EXPECT_TRUE(SetUpMonteCarlo([&](TFormMCsetup& f) {
    Typed(f.EditIterationCount, "10");
    Press(f.LMDButtonOK);
  }));
  FailOnMessages();
  TScenarioArray* stored = op->GetMonteCarloArray();
  ASSERT_NE(stored, nullptr);
  EXPECT_EQ(stored->scenarioCount[0], 10);
  EXPECT_TRUE(stored->isMCArray);
  const zantrax::TParameterDistribution* r1 = stored->FindPartParameter(divider.r1, "resistance");
  ASSERT_NE(r1, nullptr);
  EXPECT_EQ(r1->disttype, zantrax::kDistExtremes);
  EXPECT_TRUE(project->m_modified);
}

TEST_F(MonteCarloSetupRuns, ASetUpMadeInTheFormsIsSavedAndOpenedAgainWithItsLot) {
  EXPECT_TRUE(SetUpMonteCarlo([&](TFormMCsetup& f) {
    Typed(f.EditIterationCount, "10");
    f.PageControlMC0->setCurrentWidget(f.TabSheetLotParams);
    QApplication::processEvents();
    WithDistributionDialog(f.LMDButtonAddLotDist, [](TFormMCParameterDistribution& d) {
      Typed(d.ctlProperty, "LotR");
      ChooseType(d, "Gaussian (Normal)");
      Typed(d.EditTolerance, "2");
    });
    EXPECT_EQ(CellOf(f.StringGridLotParams, 0, 1), "LotR");
    ChooseR1(f);
    WithDistributionDialog(f.LMDButtonResistorDistributions, [](TFormMCParameterDistribution& d) {
      ChooseType(d, "Gaussian (Normal)");
      Typed(d.EditTolerance, "5");
      Ticked(d.CheckBoxPercentTol, true);
      Typed(d.EditGroup, "1");
    });
    ChooseR1(f);
    WithDistributionDialog(f.LMDButtonEditDistribution, [](TFormMCParameterDistribution& d) {
      EXPECT_EQ(d.ComboBoxRandomType->currentText(), "Gaussian (Normal)");
      EXPECT_EQ(d.EditTolerance->text(), "5");
      Ticked(d.CheckBoxUseLot, true);
      Typed(d.EditLotName, "LotR");
    });
    Press(f.LMDButtonOK);
  }));
  FailOnMessages();
  TScenarioArray* stored = op->GetMonteCarloArray();
  ASSERT_NE(stored, nullptr);
  ASSERT_EQ(stored->lotDistributions.size(), 1u);
  const zantrax::TParameterDistribution* r1 = stored->FindPartParameter(divider.r1, "resistance");
  const zantrax::TParameterDistribution* r2 = stored->FindPartParameter(divider.r2, "resistance");
  ASSERT_TRUE(r1 && r2);
  EXPECT_EQ(r1->lotDist, stored->lotDistributions[0]);
  EXPECT_FALSE(r2->useLot);
  EXPECT_EQ(r2->disttype, zantrax::kDistGaussian);
  EXPECT_EQ(r2->group, "1");
  const TScenarioArray saved(*stored);

  SaveAsAndReopen("varied_divider.cpr");
  if (HasFatalFailure()) return;
  const TScenarioArray* reopened = simIF->GetAnalysis(0)->GetMonteCarloArray();
  ASSERT_NE(reopened, nullptr);
  ExpectSameArray(saved, *reopened);
  ExpectSameArray(*reopened, saved);
  const zantrax::TParameterDistribution* r1Again =
      reopened->FindPartParameter(divider.r1, "resistance");
  ASSERT_NE(r1Again, nullptr);
  ASSERT_EQ(reopened->lotDistributions.size(), 1u);
  EXPECT_EQ(r1Again->lotDist, reopened->lotDistributions[0]) << "R1 linked to LotR";
  EXPECT_EQ(reopened->lotDistributions[0]->paramName, "LotR");
}

// The output places of the "Monte Carlo" page read as they were set after the project with its
// Monte Carlo set-up is saved and opened again.
TEST_F(MonteCarloSetupRuns, TheMonteCarloPagesOutputPlacesShowAgainInTheOpenedProject) {
  EXPECT_TRUE(SetUpMonteCarlo([&](TFormMCsetup& f) {
    Typed(f.EditIterationCount, "10");
    ChooseR1(f);
    WithDistributionDialog(f.LMDButtonResistorDistributions, [](TFormMCParameterDistribution& d) {
      ChooseType(d, "Gaussian (Normal)");
      Typed(d.EditTolerance, "5");
    });
    Press(f.LMDButtonOK);
  }));
  FailOnMessages();
  const char* const places[] = {"ComboBoxWhereMC", "ComboBoxWhereMCHist", "ComboBoxWhereMC3D"};
  std::map<std::string, std::string> shown;
  for (const char* place : places) {
    auto* box = dynamic_cast<QComboBox*>(panel->Control(place));
    ASSERT_NE(box, nullptr) << place;
    shown[place] = box->currentText().toStdString();
  }
  EXPECT_EQ(shown["ComboBoxWhereMC"], "Replace Existing");
  SaveAsAndReopen("monte_carlo_places.cpr");
  if (HasFatalFailure()) return;
  op = dynamic_cast<zantrax::COpAnal*>(simIF->GetAnalysis(0));
  ASSERT_NE(op, nullptr);
  ASSERT_NE(op->GetMonteCarloArray(), nullptr);
  OpenPage();
  if (HasFatalFailure()) return;
  for (const char* place : places) {
    auto* box = dynamic_cast<QComboBox*>(panel->Control(place));
    ASSERT_NE(box, nullptr) << place;
    EXPECT_EQ(box->currentText().toStdString(), shown[place]) << place;
  }
}

// The divider's resistors at their extremes of 10 % through "Resistor Distributions", eight
// iterations, run with "Run" on the "Monte Carlo" page.
TEST_F(MonteCarloSetupRuns, ExtremesSetInTheFormsRunEightDividersFromTheMonteCarloPage) {
  EXPECT_TRUE(SetUpMonteCarlo([&](TFormMCsetup& f) {
    Typed(f.EditIterationCount, "8");
    ChooseR1(f);
    WithDistributionDialog(f.LMDButtonResistorDistributions, [](TFormMCParameterDistribution& d) {
      ChooseType(d, "Extreme Values");
      Typed(d.EditTolerance, "10");
      Ticked(d.CheckBoxPercentTol, true);
      Typed(d.EditGroup, "");
      Ticked(d.CheckBoxUseLot, false);
    });
    Press(f.LMDButtonOK);
  }));
  FailOnMessages();
  const int sessionsBefore = simIF->GetSessionCount();
  ClickNamed(*panel, "cltRunMC");
  FailOnMessages();
  ASSERT_EQ(simIF->GetSessionCount(), sessionsBefore + 1);
  CSimulationResult* result = LastSession()->GetDoc(0)->GetSimResult();
  ASSERT_NE(result, nullptr);
  const std::vector<double> r1 = Values(result->FindSignal((divider.r1 + ".resistance").c_str()));
  const std::vector<double> r2 = Values(result->FindSignal((divider.r2 + ".resistance").c_str()));
  const std::vector<double> out = Values(result->FindSignal(Out().c_str()));
  ASSERT_EQ(r1.size(), 8u);
  ASSERT_EQ(r2.size(), 8u);
  ASSERT_EQ(out.size(), 8u);
  bool apart = false;
  for (std::size_t k = 0; k < 8; ++k) {
    SCOPED_TRACE(k);
    for (double r : {r1[k], r2[k]}) EXPECT_TRUE(r == 900.0 || r == 1100.0) << r;
    EXPECT_NEAR(out[k], r2[k] / (r1[k] + r2[k]), 1e-6);
    apart = apart || r1[k] != r2[k];
  }
  EXPECT_TRUE(apart) << "each resistor drawn on its own";
  EXPECT_EQ(R1InDeck(), "1k") << "the circuit has its own value back";
}

}  // namespace
}  // namespace zxtest
