// The network analysis run from the Tests page of the program as shipped (its own start-up,
// the real schematic control, the engine library on ngspice): a matched 6 dB pi attenuator
// drawn from the starter parts and measured as a two-port, by nodes and by its source, and a
// 75 ohm one-port. An engine watch keeps each deck and what the sequence had set when the
// run started, and passes the deck on to the engine.
#include <gtest/gtest.h>

#include <cstdlib>

#include <QCheckBox>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <complex>
#include <functional>
#include <string>
#include <vector>

#include "EditGraphForm.h"
#include "EditorClicks.h"
#include "RealEngineSupport.h"
#include "Schematic_Graph.h"
#include "StarterProgramFixture.h"
#include "zantrax/graphs/GraphDoc.h"
#include "zantrax/projects/TextDoc.h"
#include "zantrax/projects/Windows.h"
#include "zantrax/graphs/ui/GraphWindow.h"
#include "zantrax/results/RunSession.h"
#include "zantrax/testspanel/TestsFormNew.h"

namespace zxtest {
namespace {

using zantrax::CNetworkAnalysis;
using zantrax::CSimResParent;
using zantrax::CSimulationResult;
using zantrax::TMainForm;
using zantrax::TTestsFormNew;

// What one run of the sequence was given.
struct SeenRun {
  std::string deck;
  int networkRun = -1, ports = -1, counter = -1, firstIndex = -1;
  bool active = false, analyzerRun = false;
  std::string lineAgain;  // the analysis's line asked for during the run
  int answer = 0;         // the engine's
};

class NetworkWatch final : public PassedOnEngine {
 public:
  int RunSimulation(int resume, char deep, char wide, const char* deck) override {
    SeenRun seen;
    seen.deck = deck ? deck : "";
    seen.networkRun = app->m_networkAnalysis.runCounter;
    seen.ports = app->m_networkAnalysis.portCount;
    seen.active = app->m_networkAnalysis.inProgress;
    seen.analyzerRun = app->IsNetworkAnalyzerRun();
    seen.counter = simIF->m_runCounter;
    seen.firstIndex = simIF->m_runIndices[0];
    if (na) seen.lineAgain = na->GetControlLine();
    std::string sent = seen.deck;
    if (static_cast<int>(runs.size()) + 1 == breakRun) {
      // The run's port 1 source twice: the engine refuses the deck.
      const std::size_t line = sent.find("VSweepSource1 ");
      if (line != std::string::npos)
        sent.insert(line, sent.substr(line, sent.find('\n', line) + 1 - line));
    }
    seen.answer = real.RunSimulation(resume, deep, wide, sent.c_str());
    // Left paused, as the session leaves a run the user paused.
    if (static_cast<int>(runs.size()) + 1 == pauseRun && project) project->SetRunState(1);
    runs.push_back(seen);
    return seen.answer;
  }

  zantrax::shell::TApp* app = nullptr;
  zantrax::CircuitProjectSimIF* simIF = nullptr;
  zantrax::CSimulation* na = nullptr;
  int breakRun = 0;  // the run (from 1) whose deck is spoiled; 0: none
  int pauseRun = 0;  // the run (from 1) left paused; 0: none
  zantrax::CCircuitProject* project = nullptr;
  std::vector<SeenRun> runs;
};

// The runs' line of the page's default sweep, as the page stores it.
constexpr const char* kPageLine = ".AC Dec  20  1k  1Meg\r\n";

bool Holds(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// The deck's lines that begin with the element name (any case).
int ElementLines(const std::string& deck, const std::string& name) {
  int n = 0;
  for (std::size_t at = 0; at < deck.size();) {
    std::size_t end = deck.find('\n', at);
    if (end == std::string::npos) end = deck.size();
    const std::string line = deck.substr(at, end - at);
    const std::string word = line.substr(0, line.find(' '));
    n += platform::IEquals(word, name);
    at = end + 1;
  }
  return n;
}

class NetworkAnalysisRuns : public StarterProgram {
 protected:
  struct Attenuator {
    std::string v, r1, r2, r3, g;
    std::string in, out;  // the nets of the ports as the control numbers them
    std::string v2;       // a source across out and 0, when drawn
  };
  // The pad: R1 from in and R2 from out to ground, R3 between them, and V1 across in and 0;
  // with a second source, V2 across out and 0.
  Attenuator DrawAttenuator(bool secondSource = false) {
    Attenuator a{PlaceNext("Voltage_Source"), PlaceNext("Resistor_generic"),
                 PlaceNext("Resistor_generic"), PlaceNext("Resistor_generic"),
                 PlaceNext("Ground"), "", "", ""};
    if (secondSource) a.v2 = PlaceNext("Voltage_Source");
    Nets nets = {{"in", {a.v + ":+", a.r1 + ":1", a.r3 + ":1"}},
                 {"out", {a.r3 + ":2", a.r2 + ":1"}},
                 {"0", {a.r1 + ":2", a.r2 + ":2", a.v + ":-", a.g + ":g"}}};
    if (secondSource) {
      nets[1].second.push_back(a.v2 + ":+");
      nets[2].second.push_back(a.v2 + ":-");
    }
    const std::string text = Wired(Text(), nets);
    EXPECT_FALSE(text.empty());
    LoadCircuit(*form, Form(), text);
    Form()->Document()->SelectCircuit();
    Ctl()->SetParamValue(a.v, "dc", "1", 1);
    if (secondSource) Ctl()->SetParamValue(a.v2, "dc", "2", 1);
    for (const auto& [r, ohms] : {std::pair{a.r1, "150"}, {a.r2, "150"}, {a.r3, "37.5"}})
      Ctl()->SetParamValue(r, "resistance", ohms, 1);
    Form()->Document()->RefreshNodeList(true);
    a.in = std::string(Ctl()->GetNodeName(a.r3, 0));
    a.out = std::string(Ctl()->GetNodeName(a.r3, 1));
    EXPECT_NE(a.in, a.out);
    return a;
  }
  // The project's interface and its network analysis, watched by the engine double.
  void Watch() {
    project = Form()->Document()->GetProject();
    simIF = dynamic_cast<zantrax::CircuitProjectSimIF*>(project->GetProjectSimIF());
    ASSERT_NE(simIF, nullptr);
    na = simIF->GetAnalysis(28);
    ASSERT_NE(na, nullptr);
    watch.app = &app();
    watch.simIF = simIF;
    watch.project = project;
    simIF->SetEngine(&watch);
  }
  void Set(std::initializer_list<std::pair<int, const char*>> values) {
    for (const auto& [id, text] : values) ASSERT_TRUE(na->SetParamByID(id, text)) << id;
  }
  // The analysis's page opened from its row on the "Tests" page and its "&Run" clicked.
  void RunFromPage() {
    QTest::mouseClick(form->LMDSpeedButtonTests, Qt::LeftButton);
    QApplication::processEvents();
    panel = dynamic_cast<TTestsFormNew*>(form->SideForm(TMainForm::kTestsTag));
    ASSERT_NE(panel, nullptr);
    for (const char* name : {"LMDButtonNetworkAnalysis", "LMDSpeedButtonRunTest"}) {
      auto* b = qobject_cast<QAbstractButton*>(panel->Control(name));
      ASSERT_NE(b, nullptr) << name;
      ASSERT_TRUE(b->isVisible() && b->isEnabled()) << name;
      QTest::mouseClick(b, Qt::LeftButton, {}, b->rect().center());
      QApplication::processEvents();
    }
  }
  // The sequence's results document: the newest document of the kind of the analysis.
  CSimResParent* Results() {
    for (int s = simIF->GetSessionCount() - 1; s >= 0; --s)
      if (zantrax::CRunSession* session = simIF->GetSession(s))
        for (int i = session->GetDocCount() - 1; i >= 0; --i)
          if (session->GetDoc(i) && session->GetDoc(i)->m_kind == 28) return session->GetDoc(i);
    return nullptr;
  }
  // The parameter's complex values at every frequency.
  std::vector<std::complex<double>> Values(const char* name) {
    std::vector<std::complex<double>> out;
    CSimResParent* doc = Results();
    CSimulationResult* m = doc ? doc->GetSimResult() : nullptr;
    zantrax::TQVSignal* s = m ? m->FindSignal(name) : nullptr;
    for (int i = 0; s && i < s->GetLength(); ++i) out.emplace_back(s->GetReal(i), s->GetImag(i));
    return out;
  }
  void ExpectTransmissionOfTheMatchedPad() {
    const auto s21 = Values("s21"), s11 = Values("s11");
    ASSERT_EQ(s21.size(), 61u) << "20 points a decade over three decades";
    ASSERT_EQ(s11.size(), s21.size());
    for (std::size_t i = 0; i < s21.size(); ++i) {
      EXPECT_NEAR(std::abs(s21[i]), 0.5, 1e-6) << i;
      EXPECT_LT(std::abs(s11[i]), 1e-6) << i;
    }
  }
  // The two-port of the pad with ports in-0 and out-0, the S set on a Cartesian graph.
  void SetTwoPort(const Attenuator& pad) {
    Set({{1, pad.in.c_str()}, {2, "0"}, {3, pad.out.c_str()}, {4, "0"}, {15, "TRUE"}, {16, "3"},
         {17, "0"}, {18, "50"}, {24, "FALSE"}, {25, "FALSE"}, {22, pad.v.c_str()}});
    na->m_outputs.DisplayGraph = true;
    na->m_outputs.enabled = true;  // its row ticked: asked during a run, it gives its line
  }
  // One graph window, showing the magnitudes of the four S parameters in dB.
  void ExpectOneWindowOfTheSParameters() {
    int windows = 0;
    std::vector<std::string> plots;
    for (int i = 0; i < project->m_graphDocs.Count(); ++i) {
      auto* graph = static_cast<zantrax::CGraphDoc*>(project->m_graphDocs.Get(i)->AsGraphDoc());
      if (!graph || !graph->m_graphForm) continue;
      ++windows;
      // The axes show the curves: the transmission's -6 dB over the swept decades.
      if (auto* window = dynamic_cast<zantrax::GraphWindow*>(graph->m_graphForm)) {
        const zantrax::charts::CChartAxis* left = window->m_chart->LeftAxis();
        const zantrax::charts::CChartAxis* bottom = window->m_chart->BottomAxis();
        EXPECT_LT(left->Minimum(), 20 * std::log10(0.5));
        EXPECT_GT(left->Maximum(), 20 * std::log10(0.5));
        EXPECT_NEAR(bottom->Minimum(), 1e3, 1e-6);
        EXPECT_NEAR(bottom->Maximum(), 1e6, 1e-3);
        // The value axis names what the curves measure (it had no title).
        EXPECT_EQ(left->titleCaption.toStdString(), "Magnitude (dB)");
      }
      for (zantrax::TQVSignal* p : graph->m_signalList)
        if (p && !p->isXaxis && !p->deleted) plots.push_back(p->GetFullTitle());
    }
    EXPECT_EQ(windows, 1);
    std::sort(plots.begin(), plots.end());
    EXPECT_EQ(plots, (std::vector<std::string>{"SDB11", "SDB12", "SDB21", "SDB22"}));
  }
  void ExpectSequenceOver() {
    EXPECT_FALSE(CNetworkAnalysis::networkRunGuard);
    EXPECT_FALSE(app().m_networkAnalysis.inProgress);
    EXPECT_FALSE(app().IsNetworkAnalyzerRun());
    EXPECT_FALSE(simIF->m_smallSignalNARun);
    EXPECT_FALSE(simIF->m_naInstrumentRun);
    EXPECT_EQ(project->m_currentAnalysis, na);
  }

  // A series RC (R1 50 ohms from in to mid, 1 uF from mid to out) measured as a two-port,
  // ports in-0 and out-0, Z0 50, the S set shown on the graph type given ("3" Smith, "0" the
  // magnitudes in dB), from 1 kHz to 1 MHz at 20 points a decade.
  void RunSeriesRC(const char* graphType) {
    Activate();
    if (HasFatalFailure()) return;
    WatchForDialogs();
    QTest::mouseMove(Port(), QPoint(1, 1));
    // 1 uF as two 500 nF capacitors side by side: no pin of the port's net is left alone.
    const std::string v = PlaceNext("Voltage_Source"), r = PlaceNext("Resistor_generic"),
                      c = PlaceNext("Capacitor_generic"), c2 = PlaceNext("Capacitor_generic"),
                      g = PlaceNext("Ground");
    const std::string text = Wired(Text(), {{"in", {v + ":+", r + ":1"}},
                                            {"mid", {r + ":2", c + ":1", c2 + ":1"}},
                                            {"out", {c + ":2", c2 + ":2"}},
                                            {"0", {v + ":-", g + ":g"}}});
    ASSERT_FALSE(text.empty());
    LoadCircuit(*form, Form(), text);
    Form()->Document()->SelectCircuit();
    Ctl()->SetParamValue(v, "dc", "1", 1);
    Ctl()->SetParamValue(r, "resistance", "50", 1);
    for (const std::string& each : {c, c2}) Ctl()->SetParamValue(each, "capacitance", "500n", 1);
    Form()->Document()->RefreshNodeList(true);
    const std::string in(Ctl()->GetNodeName(r, 0)), out(Ctl()->GetNodeName(c, 1));
    ASSERT_NE(in, out);
    Watch();
    if (HasFatalFailure()) return;
    Set({{1, in.c_str()}, {2, "0"}, {3, out.c_str()}, {4, "0"}, {15, "TRUE"}, {16, "3"},
         {17, graphType}, {18, "50"}, {24, "FALSE"}, {25, "FALSE"}, {22, v.c_str()}});
    na->m_outputs.DisplayGraph = true;
    na->m_outputs.enabled = true;
    FailOnMessages();
    RunFromPage();
    FailOnMessages();
    ASSERT_EQ(watch.runs.size(), 4u);
    for (const SeenRun& run : watch.runs) EXPECT_EQ(run.answer, 0) << run.deck;
  }
  // The project's newest graph of the type.
  zantrax::CGraphDoc* NewestGraph(int graphType) {
    zantrax::CGraphDoc* found = nullptr;
    for (int i = 0; i < project->m_graphDocs.Count(); ++i)
      if (auto* graph = project->m_graphDocs.Get(i)->AsGraphDoc();
          graph && graph->m_graphType == graphType)
        found = graph;
    return found;
  }
  // The Smith window's s11 of the series RC: z = 1 + Z/Z0, resistance 2 and reactance
  // -1/(2 pi f 50 C) at every frequency, each point labelled by its frequency.
  void ExpectSeriesRCOnTheSmithChart(zantrax::CGraphDoc& smith) {
    auto* window = dynamic_cast<zantrax::GraphWindow*>(smith.GetGraphForm(false));
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->m_chart, window->ChartSmith);
    ExpectTheWindowReadsWell(smith, *window);
    auto* series = dynamic_cast<zantrax::charts::CChartSeriesQt*>(window->FindSeries("s11"));
    ASSERT_NE(series, nullptr);
    EXPECT_EQ(series->GetKind(), zantrax::charts::CChartSeriesQt::Kind::Smith);
    zantrax::TQVSignal* f = smith.GetIndexSignal();
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(series->Count(), 61) << "20 points a decade over three decades";
    ASSERT_EQ(f->GetLength(), series->Count());
    for (int i = 0; i < series->Count(); ++i) {
      const double reactance = -1 / (2 * M_PI * f->GetReal(i) * 50 * 1e-6);
      EXPECT_NEAR(series->XValue(i), 2.0, 2e-6) << f->GetReal(i);
      EXPECT_NEAR(series->YValue(i), reactance, std::abs(reactance) * 1e-6) << f->GetReal(i);
      EXPECT_EQ(series->LabelValue(i), f->GetReal(i));
    }
  }

  // The window's title reads "<project>-Network Analysis-<run>-Smith Graph", its tab is named
  // by it, and its curves draw in colours that read on the chart's white: none of the table's
  // light ones, each curve its own.
  void ExpectTheWindowReadsWell(zantrax::CGraphDoc& graph, zantrax::GraphWindow& window) {
    const std::string title = graph.GetTitle();
    const std::string base = project->GetTitle().substr(0, project->GetTitle().find('.'));
    EXPECT_EQ(title,
              base + "-Network Analysis-" + std::to_string(graph.GetSimResParent()->m_runIndex) +
                  "-Smith Graph");
    EXPECT_EQ(window.m_chart->Title().toStdString(), title);
    auto* sheet = dynamic_cast<zantrax::TTabSheet*>(graph.GetTabSheet());
    ASSERT_NE(sheet, nullptr) << "the window is in no tab";
    EXPECT_EQ(sheet->Caption().toStdString(), title);
    EXPECT_EQ(window.m_chart->backWallColor, QColor(Qt::white));
    // Yellow, money green, aqua, lime, sky blue, silver and white, as 0xBBGGRR.
    const zantrax::ColorRef light[] = {0x00FFFF, 0xC0DCC0, 0xFFFF00, 0x00FF00,
                                       0xF0CAA6, 0xC0C0C0, 0xFFFFFF};
    std::vector<zantrax::ColorRef> drawn;
    for (int i = 0; i < window.m_chart->SeriesCount(); ++i) {
      const zantrax::charts::CChartSeriesQt* series = window.m_chart->Series(i);
      if (!series->Active()) continue;
      SCOPED_TRACE(series->title.toStdString());
      const zantrax::ColorRef colour = series->GetColor() & 0xFFFFFF;
      for (zantrax::ColorRef faint : light) EXPECT_NE(colour, faint);
      EXPECT_EQ(std::count(drawn.begin(), drawn.end(), colour), 0)
          << "two curves alike: " << std::hex << colour;
      drawn.push_back(colour);
    }
    EXPECT_FALSE(drawn.empty());
  }

  NetworkWatch watch;
  zantrax::CCircuitProject* project = nullptr;
  zantrax::CircuitProjectSimIF* simIF = nullptr;
  zantrax::CSimulation* na = nullptr;
  TTestsFormNew* panel = nullptr;
};

TEST_F(NetworkAnalysisRuns, TheMatchedPadGivesHalfItsVoltageAcrossFourRunsIntoOneWindow) {
  Activate();
  if (HasFatalFailure()) return;
  WatchForDialogs();
  QTest::mouseMove(Port(), QPoint(1, 1));
  const Attenuator pad = DrawAttenuator();
  Watch();
  if (HasFatalFailure()) return;
  SetTwoPort(pad);
  watch.na = na;
  FailOnMessages();
  RunFromPage();
  FailOnMessages();

  ASSERT_EQ(watch.runs.size(), 4u) << "the engine ran four times";
  const int networkRuns[] = {0, 1, 2, 4};
  for (int i = 0; i < 4; ++i) {
    const SeenRun& r = watch.runs[static_cast<std::size_t>(i)];
    EXPECT_EQ(r.answer, 0) << "run " << i << " refused:\n" << r.deck;
    EXPECT_EQ(r.networkRun, networkRuns[i]) << i;
    EXPECT_EQ(r.counter, i);
    EXPECT_EQ(r.firstIndex, i);
    EXPECT_EQ(r.ports, 2);
    EXPECT_TRUE(r.active && r.analyzerRun) << i;
    // Asked again during a run, the analysis gives the runs' line and starts nothing.
    EXPECT_EQ(r.lineAgain, kPageLine) << i;
    EXPECT_TRUE(Holds(r.deck, kPageLine)) << r.deck;
    // The pad's source lies across port 1: the sequence drives that port itself.
    EXPECT_EQ(ElementLines(r.deck, pad.v), 0) << r.deck;
    EXPECT_EQ(ElementLines(r.deck, pad.r3), 1) << r.deck;
  }
  const std::string m = "VSweepSource1 " + pad.in + " 0 0 AC 1.000000\n";
  const std::string l = "VSweepSource2 " + pad.out + " 0 0 AC 1.000000\n";
  EXPECT_TRUE(Holds(watch.runs[0].deck, m));
  EXPECT_FALSE(Holds(watch.runs[0].deck, "nodeTemp"));
  EXPECT_TRUE(Holds(watch.runs[1].deck, m + "VSweepSource2 " + pad.out +
                                             " nodeTemp2 0\nRtemp2 nodeTemp2 0 1u\n"));
  EXPECT_TRUE(Holds(watch.runs[2].deck, l));
  EXPECT_FALSE(Holds(watch.runs[2].deck, "VSweepSource1"));
  EXPECT_TRUE(Holds(watch.runs[3].deck,
                    "VSweepSource1 " + pad.in + " nodeTemp1 0\nRTemp1 nodeTemp1 0 1u\n" + l));
  ExpectSequenceOver();

  // All four runs report into the one results document.
  CSimResParent* doc = Results();
  ASSERT_NE(doc, nullptr);
  EXPECT_EQ(doc->GetChildCount(), 4);
  // The runs' report in the log does not miss an AC source: the sequence brings its own.
  ASSERT_TRUE(project->m_logDoc && project->m_logDoc->GetTextForm());
  std::string report;
  for (const std::string& line : project->m_logDoc->GetTextForm()->Editor().Lines())
    report += line + "\n";
  EXPECT_TRUE(Holds(report, "NO. OF DATA ROWS")) << report;
  EXPECT_FALSE(Holds(report, "as an AC source")) << report;
  ExpectTransmissionOfTheMatchedPad();
  // The landed plots: one window of the chosen set.
  ExpectOneWindowOfTheSParameters();
}

TEST_F(NetworkAnalysisRuns, ThePadMeasuredThroughItsOwnSourceGivesTheSameTransmission) {
  Activate();
  if (HasFatalFailure()) return;
  WatchForDialogs();
  QTest::mouseMove(Port(), QPoint(1, 1));
  const Attenuator pad = DrawAttenuator();
  Watch();
  if (HasFatalFailure()) return;
  SetTwoPort(pad);
  Set({{24, "TRUE"}, {22, pad.v.c_str()}, {1, ""}, {2, ""}});
  FailOnMessages();
  RunFromPage();
  FailOnMessages();

  ASSERT_EQ(watch.runs.size(), 4u);
  EXPECT_EQ(std::string(na->GetParamByID(1)->m_text), pad.in) << "the source's + pin";
  EXPECT_EQ(std::string(na->GetParamByID(2)->m_text), "0") << "the source's - pin";
  const std::string v = pad.v;
  for (const SeenRun& r : watch.runs) {
    EXPECT_EQ(r.answer, 0) << r.deck;
    EXPECT_LE(ElementLines(r.deck, v), 1) << "the source stands once:\n" << r.deck;
  }
  EXPECT_TRUE(Holds(watch.runs[0].deck, v + " " + pad.in + " 0 0 AC 1.000000\n"));
  EXPECT_TRUE(Holds(watch.runs[3].deck, v + " " + pad.in + " nodeTemp1 0 \n"));
  EXPECT_EQ(ElementLines(watch.runs[2].deck, v), 0) << "port 1 open";
  ExpectSequenceOver();
  ExpectTransmissionOfTheMatchedPad();
}

TEST_F(NetworkAnalysisRuns, ARefusedOrPausedRunEndsTheSequenceAndTheNextRunStartsAfresh) {
  Activate();
  if (HasFatalFailure()) return;
  WatchForDialogs();
  QTest::mouseMove(Port(), QPoint(1, 1));
  const Attenuator pad = DrawAttenuator();
  Watch();
  if (HasFatalFailure()) return;
  SetTwoPort(pad);
  watch.breakRun = 2;
  FailOnMessages();
  RunFromPage();
  // The broken run is told once, with the engine's reason.
  ASSERT_EQ(platform::testing::Messages().messages.size(), 1u);
  EXPECT_EQ(platform::testing::Messages().messages[0].caption, "Simulation Error");
  EXPECT_NE(platform::testing::Messages().messages[0].text.find("device already exists"),
            std::string::npos)
      << platform::testing::Messages().messages[0].text;
  platform::testing::Messages().Clear();
  ASSERT_EQ(watch.runs.size(), 2u) << "runs 3 and 4 never started";
  EXPECT_EQ(watch.runs[0].answer, 0);
  EXPECT_NE(watch.runs[1].answer, 0) << watch.runs[1].deck;
  ExpectSequenceOver();

  // A run left paused ends it too; the project keeps the pause for Go.
  watch.breakRun = 0;
  watch.pauseRun = 3;
  watch.runs.clear();
  na->GetControlLine();
  EXPECT_EQ(watch.runs.size(), 3u) << "run 4 never started";
  EXPECT_TRUE(project->m_pausedRun);
  ExpectSequenceOver();
  project->SetRunState(0);
  ipc_stop();

  // The next "&Run" runs the whole sequence again.
  watch.pauseRun = 0;
  watch.runs.clear();
  auto* run = qobject_cast<QAbstractButton*>(panel->Control("LMDSpeedButtonRunTest"));
  ASSERT_TRUE(run && run->isEnabled());
  QTest::mouseClick(run, Qt::LeftButton, {}, run->rect().center());
  QApplication::processEvents();
  FailOnMessages();
  ASSERT_EQ(watch.runs.size(), 4u);
  EXPECT_EQ(watch.runs[0].networkRun, 0);
  ExpectTransmissionOfTheMatchedPad();
}

// A second source across port 2: whether the ports are given by their nodes or by the two
// sources, each netlist holds each source at most once, and the pad measures the same.
TEST_F(NetworkAnalysisRuns, SourcesAcrossBothPortsStandOnceInEveryRun) {
  Activate();
  if (HasFatalFailure()) return;
  WatchForDialogs();
  QTest::mouseMove(Port(), QPoint(1, 1));
  const Attenuator pad = DrawAttenuator(true);
  ASSERT_FALSE(pad.v2.empty());
  Watch();
  if (HasFatalFailure()) return;
  SetTwoPort(pad);
  FailOnMessages();
  RunFromPage();
  FailOnMessages();
  ASSERT_EQ(watch.runs.size(), 4u);
  for (const SeenRun& r : watch.runs) {
    EXPECT_EQ(r.answer, 0) << r.deck;
    EXPECT_EQ(ElementLines(r.deck, pad.v), 0) << r.deck;
    EXPECT_EQ(ElementLines(r.deck, pad.v2), 0) << "the source across port 2 goes:\n" << r.deck;
  }
  ExpectTransmissionOfTheMatchedPad();

  // Both ports given by their sources.
  Set({{24, "TRUE"}, {25, "TRUE"}, {22, pad.v.c_str()}, {23, pad.v2.c_str()}});
  watch.runs.clear();
  na->GetControlLine();
  FailOnMessages();
  ASSERT_EQ(watch.runs.size(), 4u);
  for (const SeenRun& r : watch.runs) {
    EXPECT_EQ(r.answer, 0) << r.deck;
    EXPECT_LE(ElementLines(r.deck, pad.v), 1) << r.deck;
    EXPECT_LE(ElementLines(r.deck, pad.v2), 1) << r.deck;
  }
  EXPECT_TRUE(Holds(watch.runs[1].deck, pad.v2 + " " + pad.out + " nodeTemp2 0\n"));
  EXPECT_TRUE(Holds(watch.runs[2].deck, pad.v2 + " " + pad.out + " 0 0 AC 1.000000\n"));
  EXPECT_EQ(std::string(na->GetParamByID(3)->m_text), pad.out);
  ExpectTransmissionOfTheMatchedPad();
  // Run again, the window shows this run's parameters once each.
  ExpectOneWindowOfTheSParameters();
}

// Ticked on its row, the analysis runs with the others from "Run Enabled Tests".
TEST_F(NetworkAnalysisRuns, RunEnabledTestsRunsTheTickedNetworkAnalysis) {
  Activate();
  if (HasFatalFailure()) return;
  WatchForDialogs();
  QTest::mouseMove(Port(), QPoint(1, 1));
  const Attenuator pad = DrawAttenuator();
  Watch();
  if (HasFatalFailure()) return;
  SetTwoPort(pad);
  na->m_outputs.enabled = false;
  FailOnMessages();
  QTest::mouseClick(form->LMDSpeedButtonTests, Qt::LeftButton);
  QApplication::processEvents();
  panel = dynamic_cast<TTestsFormNew*>(form->SideForm(TMainForm::kTestsTag));
  ASSERT_NE(panel, nullptr);
  auto* box = qobject_cast<QCheckBox*>(panel->Control("CheckBoxNetworkAnalysis"));
  ASSERT_NE(box, nullptr);
  ASSERT_TRUE(box->isVisible() && box->isEnabled());
  QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
  QApplication::processEvents();
  ASSERT_TRUE(box->isChecked());
  auto* batch = qobject_cast<QAbstractButton*>(panel->Control("LMDSpeedButtonRunBatch"));
  ASSERT_NE(batch, nullptr);
  QTest::mouseClick(batch, Qt::LeftButton, {}, batch->rect().center());
  QApplication::processEvents();
  FailOnMessages();
  ASSERT_EQ(watch.runs.size(), 4u);
  EXPECT_FALSE(CNetworkAnalysis::networkRunGuard);
  EXPECT_FALSE(app().IsNetworkAnalyzerRun());
  ExpectTransmissionOfTheMatchedPad();
  ExpectOneWindowOfTheSParameters();
}

// Port settings the sequence refuses or shortens, each on the drawn pad.
TEST_F(NetworkAnalysisRuns, PortsOutsideTheCircuitRunNothingAndAnEmptyPort2NodeSkipsRun2) {
  Activate();
  if (HasFatalFailure()) return;
  QTest::mouseMove(Port(), QPoint(1, 1));
  const Attenuator pad = DrawAttenuator();
  Watch();
  if (HasFatalFailure()) return;
  SetTwoPort(pad);
  FailOnMessages();
  struct Case {
    std::vector<std::pair<int, const char*>> values;
    std::string message;  // empty: none
    std::vector<int> networkRuns;
  };
  const std::vector<Case> cases = {
      {{{1, "nowhere"}},
       "The network analyzer's port 1 names 'nowhere', which is not in the circuit.",
       {}},
      {{{1, pad.in.c_str()}, {25, "TRUE"}, {23, "V9"}},
       "The network analyzer's port 2 names 'V9', which is not in the circuit.",
       {}},
      {{{25, "FALSE"}, {4, ""}}, "", {0, 2, 4}},
      {{{4, "0"}, {19, "large"}}, "", {}},
  };
  for (const Case& c : cases) {
    for (const auto& [id, text] : c.values) na->SetParamByID(id, text);
    watch.runs.clear();
    na->GetControlLine();
    std::vector<int> runs;
    for (const SeenRun& r : watch.runs) runs.push_back(r.networkRun);
    EXPECT_EQ(runs, c.networkRuns) << c.message;
    const std::vector<std::string> said = platform::testing::Messages().Texts();
    if (c.message.empty()) {
      // (Without run 2 the results code says which parameters it cannot build.)
      for (const std::string& m : said) EXPECT_FALSE(Holds(m, "network analyzer's port")) << m;
    } else {
      EXPECT_EQ(said, std::vector<std::string>{c.message});
      if (said.size() == 1) {
        EXPECT_EQ(platform::testing::Messages().Last().caption, "Alert");
      }
    }
    platform::testing::Messages().Clear();
    EXPECT_FALSE(CNetworkAnalysis::networkRunGuard);
    EXPECT_FALSE(app().m_networkAnalysis.inProgress);
  }
  // The mode is kept in lower case, and runs.
  na->SetParamByID(19, "Small-Signal");
  watch.runs.clear();
  na->GetControlLine();
  EXPECT_EQ(std::string(na->GetParamByID(19)->m_text), "small-signal");
  EXPECT_EQ(watch.runs.size(), 4u);
  platform::testing::Messages().Clear();
}

TEST_F(NetworkAnalysisRuns, AOnePortOf75OhmsReflectsAFifthAgainst50Ohms) {
  Activate();
  if (HasFatalFailure()) return;
  WatchForDialogs();
  QTest::mouseMove(Port(), QPoint(1, 1));
  // 75 ohms as two 150 ohm resistors side by side: no pin of the port's net is left alone.
  const std::string r = PlaceNext("Resistor_generic"), r2 = PlaceNext("Resistor_generic"),
                    g = PlaceNext("Ground");
  const std::string text = Wired(
      Text(), {{"in", {r + ":1", r2 + ":1"}}, {"0", {r + ":2", r2 + ":2", g + ":g"}}});
  ASSERT_FALSE(text.empty());
  LoadCircuit(*form, Form(), text);
  Form()->Document()->SelectCircuit();
  for (const std::string& each : {r, r2}) Ctl()->SetParamValue(each, "resistance", "150", 1);
  Form()->Document()->RefreshNodeList(true);
  const std::string in(Ctl()->GetNodeName(r, 0));
  Watch();
  if (HasFatalFailure()) return;
  Set({{1, in.c_str()}, {2, "0"}, {15, "FALSE"}, {16, "3"}, {17, "0"}, {18, "50"}, {24, "FALSE"}});
  na->m_outputs.DisplayGraph = true;
  FailOnMessages();
  RunFromPage();
  FailOnMessages();
  ASSERT_EQ(watch.runs.size(), 1u);
  const SeenRun& run = watch.runs[0];
  EXPECT_EQ(run.answer, 0) << run.deck;
  EXPECT_EQ(run.ports, 1);
  EXPECT_EQ(run.networkRun, 0);
  EXPECT_TRUE(Holds(run.deck, "VSweepSource1 " + in + " 0 0 AC 1.000000\n" + kPageLine))
      << run.deck;
  ExpectSequenceOver();
  const auto s11 = Values("s11");
  ASSERT_FALSE(s11.empty());
  for (const std::complex<double>& s : s11) EXPECT_NEAR(std::abs(s - 0.2), 0.0, 1e-6);
}

// A series RC measured as a two-port with the S set on a Smith chart: the Smith window's s11
// points are z = 1 + Z/Z0 of the series impedance terminated in Z0.
TEST_F(NetworkAnalysisRuns, ASeriesRCOnTheSmithChartHasResistanceTwoAndItsReactance) {
  RunSeriesRC("3");
  if (HasFatalFailure()) return;
  zantrax::CGraphDoc* smith = NewestGraph(zantrax::CGraphDoc::kSmith);
  ASSERT_NE(smith, nullptr) << "no Smith graph";
  ExpectSeriesRCOnTheSmithChart(*smith);
}

// "CheckBoxCircled" unticked on the Smith window's "&Circle" page stretches its curves; the
// graph keeps the choice, so the curves the next run draws into the window are stretched too.
TEST_F(NetworkAnalysisRuns, ASmithChartStretchedInTheGraphEditorStaysStretchedForTheNextRun) {
  RunSeriesRC("3");
  if (HasFatalFailure()) return;
  zantrax::CGraphDoc* smith = NewestGraph(zantrax::CGraphDoc::kSmith);
  ASSERT_NE(smith, nullptr);
  auto* window = dynamic_cast<zantrax::GraphWindow*>(smith->GetGraphForm(false));
  ASSERT_NE(window, nullptr);
  window->MakeActiveView();
  QApplication::processEvents();
  QTest::mouseClick(form->LMDSpeedButtonGraphEdit, Qt::LeftButton);
  auto* editor = dynamic_cast<zantrax::TFormEditGraph*>(form->SideForm(5));
  ASSERT_NE(editor, nullptr);
  ASSERT_EQ(editor->Chart(), window->ChartSmith);
  ASSERT_TRUE(editor->CheckBoxCircled->isChecked());
  RevealEditorControl(editor->CheckBoxCircled);
  ClickEditorControl(editor->CheckBoxCircled);
  auto* s11 = dynamic_cast<zantrax::charts::CChartSeriesQt*>(window->FindSeries("s11"));
  ASSERT_NE(s11, nullptr);
  EXPECT_FALSE(s11->circled);

  // The analysis, ticked on the Tests page, run again by "Run Test Batch...".
  watch.runs.clear();
  RunTestBatch();
  QApplication::processEvents();
  FailOnMessages();
  ASSERT_EQ(watch.runs.size(), 4u);
  zantrax::CGraphDoc* again = NewestGraph(zantrax::CGraphDoc::kSmith);
  ASSERT_NE(again, nullptr);
  auto* shown = dynamic_cast<zantrax::GraphWindow*>(again->GetGraphForm(false));
  ASSERT_NE(shown, nullptr);
  if (const char* dir = std::getenv("ZX_SCREEN_DIR")) {
    shown->resize(900, 700);
    shown->grab().save(QString("%1/smith-stretched.png").arg(dir));
  }
  int curves = 0;
  for (int i = 0; i < shown->ChartSmith->SeriesCount(); ++i, ++curves)
    EXPECT_FALSE(shown->ChartSmith->Series(i)->circled) << shown->ChartSmith->Series(i)->title.toStdString();
  EXPECT_GT(curves, 0);
}

// The same run shown as a Cartesian graph of the magnitudes in dB, then "Create Smith Graph"
// on that graph: the Smith window's s11 holds the same points.
TEST_F(NetworkAnalysisRuns, TheSeriesRCShownCartesianAndMadeSmithHasTheSamePoints) {
  RunSeriesRC("0");
  if (HasFatalFailure()) return;
  EXPECT_EQ(NewestGraph(zantrax::CGraphDoc::kSmith), nullptr);
  zantrax::CGraphDoc* cartesian = NewestGraph(zantrax::CGraphDoc::kCartesian);
  ASSERT_NE(cartesian, nullptr);
  EXPECT_NE(cartesian->FindSignal("SDB11", 0), nullptr) << "the magnitude of s11 in dB";
  auto* tabbed = dynamic_cast<zantrax::TabbedWindow*>(project->GetProjectForm());
  ASSERT_NE(tabbed, nullptr);
  tabbed->ChangeActiveForm(tabbed->CurrentForm(), cartesian->GetGraphForm(false));
  QApplication::processEvents();
  form->RunMenuHandler("CreateSmithGraphClick");
  QApplication::processEvents();
  FailOnMessages();
  zantrax::CGraphDoc* smith = NewestGraph(zantrax::CGraphDoc::kSmith);
  ASSERT_NE(smith, nullptr) << "Create Smith Graph made no Smith graph";
  EXPECT_TRUE(std::string(smith->GetTitle()).ends_with("-Smith Graph")) << smith->GetTitle();
  ExpectSeriesRCOnTheSmithChart(*smith);
}

}  // namespace
}  // namespace zxtest
