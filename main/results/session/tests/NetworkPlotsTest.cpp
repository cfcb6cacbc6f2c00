// Network parameters of a network analysis: their expression texts, the signals built from a
// one-port or two-port analysis's runs (real AC runs through the engine library), the run
// sequence's end in SendEnd, and the graph or table document they are shown in.
#include <algorithm>
#include <cmath>
#include <string>

#include "SessionFixture.h"
#include "xspice/xspice.h"
#include "zantrax/results/signals.h"
#include "zantrax/results/simResDoc.h"

using namespace zantrax;
using namespace zantrax::testing;

namespace {

constexpr int kNetwork = 28;
constexpr int kAC = 2;

// Fixture for the tests on the network analysis. A test sets the ports' texts, arms the app's run
// sequence, starts the session and then either runs decks or calls BuildNetworkAnalysisPlots
// itself. The parameters are then looked up by name in the sweep's own result set.
class NetworkTest : public SessionTest {
 protected:
  NetworkTest() {
    project.project.nets = {{"1", "1"}, {"2", "2"}, {"n2", "n2"}};
    project.logWindow = true;
    na = Analysis(kNetwork);
    Analysis(kAC)->complexResults = true;
    // The parent document is reference counted: the fixture takes its own reference here and gives
    // it back in the destructor. Its own result set receives the parameter signals, while each
    // engine run adds a child result.
    sweep = new CSimResParent;
    sweep->Retain();
    sweep->SetSimResult(new CSimulationResult(kNetwork, sweep, -1, 0, na, &simIF.simIF));
    simIF.sweepDoc = sweep;
    app.results.networkAnalyzerRun = true;
  }
  ~NetworkTest() override {
    // The base destructor resets the session too, but only after this body, when the fixture's
    // reference to the sweep is already gone. Resetting it here ends the session while the
    // document is still held.
    session.reset();
    sweep->Release();
  }
  CSimulationResult* M() { return sweep->GetSimResult(); }
  TQVSignal* Signal(const char* name) { return M()->FindSignal(name); }
  // The nodes and sources of the ports, and the reference impedance.
  void Ports(const char* p1, const char* n1, const char* p2, const char* n2, const char* z0) {
    // Assigns the texts as a whole, so further entries such as 16 and 17 are put in after this
    // call, as Show does.
    na->paramTexts = {{1, p1}, {2, n1}, {3, p2}, {4, n2}, {18, z0}};
  }
  // Starts a sequence of the port count: one-port sequences are of mode 1.
  void Sequence(int ports) {
    app.network.portCount = static_cast<std::int16_t>(ports);
    app.network.inProgress = true;
    // The counter starts at 0 and goes up by one with each run that ends. A two-port sequence
    // takes four runs, a one-port sequence a single one.
    app.network.runCounter = 0;
    app.network.mode = ports == 1 ? 1 : 0;
    app.network.continuation = true;
  }
  // Run k of the analysis through the engine library.
  void RunDeck(int run, const std::string& deck) {
    // Both positions are set before the engine starts, so they already name this run when its
    // callbacks reach the session.
    simIF.runIndex = simIF.sweepPosition = run;
    // The handlers are registered for this one run and unregistered on return. They reach the
    // session through app.live, so Start must have come first.
    SessionHandlers handlers(&app.live);
    ASSERT_EQ(ipc_run_simulation(0, 0, 0, deck.c_str()), 0) << deck;
  }
  // The four runs of the matched 6 dB pi attenuator with ports 1-0 and 2-0.
  void RunAttenuator() {
    // Matched to 50 ohms: 50 in parallel with 150 is 37.5, plus 37.5 in series is 75, and 75 in
    // parallel with the other 150 is 50 again. The voltage halves on the way, which is 6 dB.
    const std::string body = "pi attenuator\nR1 1 0 150\nR2 2 0 150\nR3 1 2 37.5\n";
    const std::string ac = ".ac lin 1 1k 1k\n.end\n";
    // Run 0 drives port 1 and leaves port 2 open, which is what z11 and z21 are defined by.
    RunDeck(0, body + "VSweepSource1 1 0 0 AC 1.000000\n" + ac);
    // Run 1 drives port 1 with port 2 shorted through 1 micro-ohm. The 0 V source in that path
    // carries the short-circuit current, which y21 and h21 read as i(VSweepSource2)[1].
    RunDeck(1, body + "VSweepSource1 1 0 0 AC 1.000000\nVSweepSource2 2 nodeTemp2 0\n" +
                   "Rtemp2 nodeTemp2 0 1u\n" + ac);
    // Runs 2 and 3 mirror runs 0 and 1: port 2 is driven, first with port 1 open, then with it
    // shorted. The order matters, because the expressions pick a run by its number.
    RunDeck(2, body + "VSweepSource2 2 0 0 AC 1.000000\n" + ac);
    RunDeck(3, body + "VSweepSource2 2 0 0 AC 1.000000\nVSweepSource1 1 nodeTemp1 0\n" +
                   "RTemp1 nodeTemp1 0 1u\n" + ac);
  }
  // The attenuator's parameters shown by the set and view asked for.
  FakeSessionGraph* Show(const char* paramType, const char* graphType) {
    Ports("1", "0", "2", "0", "50");
    // Text 16 chooses the parameter set; the tests use 0 for Z, 1 for Y and 3 for S. Text 17
    // chooses the view: 0 for decibels, 1 for phase, 3 for a Smith chart and 4 for polar.
    na->paramTexts[16] = paramType;
    na->paramTexts[17] = graphType;
    Sequence(2);
    Start();
    RunAttenuator();
    // The graph stays owned by simIF.graphs, so the pointer is good only until that list is
    // cleared. It is null when no document was opened.
    return simIF.graphs.empty() ? nullptr : simIF.graphs.back().get();
  }
  // The names of the plots added other than index plots.
  static std::vector<std::string> Plotted(const FakeSessionGraph& graph) {
    std::vector<std::string> names;
    for (const FakeSessionGraph::Added& a : graph.added)
      if (!a.flags[0]) names.push_back(a.name);
    // Sorted, so that a test compares which plots were added and not the order they came in.
    std::sort(names.begin(), names.end());
    return names;
  }
  double Re(const char* name) {
    TQVSignal* s = Signal(name);
    EXPECT_NE(s, nullptr) << name;
    // A missing or empty signal gives NaN, which fails the caller's near and less-than checks as
    // well and avoids reading a point that is not there.
    return s && s->GetLength() > 0 ? s->GetReal(0) : std::nan("");
  }
  double Magnitude(const char* name) {
    TQVSignal* s = Signal(name);
    EXPECT_NE(s, nullptr) << name;
    return s && s->GetLength() > 0 ? std::hypot(s->GetReal(0), s->GetImag(0)) : std::nan("");
  }

  FakeAnalysis* na = nullptr;
  CSimResParent* sweep = nullptr;
};

// The 26 parameters of a two-port; the first seven are those of a one-port. A prime marks a value
// normalized to the reference impedance. h12 and h21 are ratios of like quantities and have no
// primed form.
const char* const kAllNames[] = {"y11", "y11'", "z11'", "z11",  "s11",  "h11",  "h11'",
                                 "z12", "z21",  "z22",  "z12'", "z21'", "z22'", "y12",
                                 "y21", "y22",  "y12'", "y21'", "y22'", "s12",  "s21",
                                 "s22", "h12",  "h21",  "h22",  "h22'"};

// Counts the matches instead of stopping at the first, so a parameter added twice shows up as 2.
// Empty slots in the list are passed over.
int CountTitled(CSimulationResult* m, const char* name) {
  int n = 0;
  for (TQVSignal* s : m->m_signals) n += s && s->GetTitle() == name;
  return n;
}

}  // namespace

// ---------------------------------------------------------------- texts

TEST(NetworkTextsTest, PortOneGroundedAndPortTwoFloatingChooseTheirForms) {
  NetworkPorts ports{"1", "0", "2", "n2", "VSweepSource1", "VSweepSource2", "75"};
  const auto t = NetworkParameterTexts(ports, true);
  EXPECT_EQ(t.size(), 26u);
  // The number in brackets is the run a vector is read from. The minus sign turns the current
  // through the driving source, counted from its positive node, into the current entering the
  // port. Spaces are compared too, trailing ones included.
  const std::pair<const char*, const char*> cases[] = {
      {"z11'", "-(v(1)[0] / i(VSweepSource1)[0]) / 75"},
      {"h12", "(v(1)[2] / (v(2)[2] - v(n2)[2]))"},
      {"z21", "-(v(2)[0] -  v(n2)[0]) / i(VSweepSource1)[0]"},
      {"z12", "-(v(1)[2] / i(VSweepSource2)[2]) "},
      {"s12", "(-2*Y12')/((Y11' + 1) * (Y22' + 1) - (Y12' * Y21')) "},
      {"s21", "(-2*Y21')/((Y11' + 1) * (Y22' + 1) - (Y12' * Y21')) "},
      {"s22", "((Y11'+1)*(1 - Y22')+ Y12'*Y21')/((Y11' + 1) * (Y22' + 1) - Y12'*Y21') "},
      {"s11",
       "((1 - Y11') * (Y22' + 1) + (Y12' * Y21')) / ((Y11' + 1) * (Y22' + 1) - Y12' * Y21')"},
      // Single-voltage forms over the grounded port 1.
      {"z11", "-(v(1)[0] / i(VSweepSource1)[0])"},
      {"y11", "-(i(VSweepSource1)[1] / v(1)[1])"},
      {"h11", "-(v(1)[1] / i(VSweepSource1)[1])"},
      {"y21", "-(i(VSweepSource2)[1] / v(1)[1])"},
      // Difference forms over the floating port 2.
      {"z22", "-((v(2)[2] - v(n2)[2]) / i(VSweepSource2)[2])"},
      {"y22", "-(i(VSweepSource2)[3] / (v(2)[3] - v(n2)[3]))"},
      {"y12", "-(i(VSweepSource1)[3] / (v(2)[3] - v(n2)[3]))"},
      {"h22", "-(i(VSweepSource2)[2] / (v(2)[2] - v(n2)[2]))"},
      {"h21", "(i(VSweepSource2)[1] / i(VSweepSource1)[1])"},
  };
  for (const auto& [name, text] : cases) EXPECT_EQ(t.at(name), text) << name;
}

TEST(NetworkTextsTest, TheFourFormsOfH12FollowBothReferenceNodes) {
  // A reference node of 0 drops out of its voltage, since ground is 0 V; another node makes the
  // voltage a difference in parentheses. Two ports with two choices each give the four forms.
  const std::tuple<const char*, const char*, const char*> cases[] = {
      {"0", "0", "(v(a)[2] / v(c)[2])"},
      {"0", "d", "(v(a)[2] / (v(c)[2] - v(d)[2]))"},
      {"b", "0", "((v(a)[2] - v(b)[2]) / v(c)[2])"},
      {"b", "d", "((v(a)[2] - v(b)[2]) / (v(c)[2] - v(d)[2]))"},
  };
  for (const auto& [n1, n2, text] : cases) {
    NetworkPorts ports{"a", n1, "c", n2, "S1", "S2", "50"};
    EXPECT_EQ(NetworkParameterTexts(ports, true).at("h12"), text) << n1 << " " << n2;
  }
}

TEST(NetworkTextsTest, AOnePortBlockReadsRunZeroAlone) {
  NetworkPorts ports{"in", "ref", "", "", "VSweepSource1", "VSweepSource2", "50"};
  const auto t = NetworkParameterTexts(ports, false);
  EXPECT_EQ(t.size(), 7u);
  EXPECT_EQ(t.at("s11"), "(1 - Y11')  / (Y11' + 1)");
  // A two-port takes y11 from run 1, where port 2 is shorted. With no second port to short, the
  // same quantity comes from run 0.
  EXPECT_EQ(t.at("y11'"), "-(i(VSweepSource1)[0] / (v(in)[0] - v(ref)[0])) * 50");
  EXPECT_EQ(t.at("h11"), "-(v(in)[0] - v(ref)[0]) / i(VSweepSource1)[0]");
  for (const auto& [name, text] : t) EXPECT_EQ(text.find("[1]"), std::string::npos) << name;
}

TEST_F(NetworkTest, EmptySourcesAreTheTestSourcesAndEachSignalIsInTheResultSetOnce) {
  // No source names are among these texts, yet the expressions below must name VSweepSource1 and
  // VSweepSource2.
  Ports("1", "0", "2", "n2", "75");
  Sequence(2);
  // The plots are built directly, without a run, so the signals are checked by name and text and
  // not by value.
  Start().BuildNetworkAnalysisPlots();
  for (const char* name : kAllNames) EXPECT_EQ(CountTitled(M(), name), 1) << name;
  EXPECT_EQ(Signal("z12")->text, "-(v(1)[2] / i(VSweepSource2)[2]) ");
  EXPECT_EQ(Signal("z11'")->text, "-(v(1)[0] / i(VSweepSource1)[0]) / 75");
  // A lookup through the parent document must reach the same signal object, not a second one.
  EXPECT_EQ(sweep->FindSignal("h22'"), Signal("h22'"));
}

TEST_F(NetworkTest, AOnePortAnalysisMakesSevenSignals) {
  Ports("1", "0", "", "", "50");
  Sequence(1);
  Start().BuildNetworkAnalysisPlots();
  int count = 0;
  for (const char* name : kAllNames) count += CountTitled(M(), name);
  EXPECT_EQ(count, 7);
  EXPECT_EQ(Signal("z12"), nullptr);
  EXPECT_EQ(Signal("s11")->text, "(1 - Y11')  / (Y11' + 1)");
}

// ---------------------------------------------------------------- real runs

TEST_F(NetworkTest, MatchedPiAttenuatorGivesItsParametersAfterTheFourthRun) {
  Ports("1", "0", "2", "0", "50");
  na->paramTexts[16] = "3";
  simIF.options.displayGraph = true;
  Sequence(2);
  Start();
  const std::string body = "pi attenuator\nR1 1 0 150\nR2 2 0 150\nR3 1 2 37.5\n";
  const std::string ac = ".ac lin 1 1k 1k\n.end\n";
  RunDeck(0, body + "VSweepSource1 1 0 0 AC 1.000000\n" + ac);
  RunDeck(1, body +
                 "VSweepSource1 1 0 0 AC 1.000000\nVSweepSource2 2 nodeTemp2 0\n"
                 "Rtemp2 nodeTemp2 0 1u\n" +
                 ac);
  RunDeck(2, body + "VSweepSource2 2 0 0 AC 1.000000\n" + ac);
  // Nothing is built before the last run has ended.
  EXPECT_EQ(Signal("s21"), nullptr);
  // Three of four runs are done. The sequence is still in progress although the app is not
  // simulating between two runs.
  EXPECT_EQ(app.network.runCounter, 3);
  EXPECT_TRUE(app.network.inProgress);
  EXPECT_FALSE(app.simulating);
  RunDeck(3, body +
                 "VSweepSource2 2 0 0 AC 1.000000\nVSweepSource1 1 nodeTemp1 0\n"
                 "RTemp1 nodeTemp1 0 1u\n" +
                 ac);
  ASSERT_EQ(sweep->GetChildCount(), 4);
  EXPECT_FALSE(app.network.continuation);
  // By hand: y11' and y22' are 50/150 + 50/37.5 = 1.6667, y12' and y21' are -1.3333. The
  // denominator is 2.6667 squared minus 1.7778, or 5.3333, so s21 = 2.6667 / 5.3333 = 0.5, and the
  // numerator of s11 cancels to 0.
  EXPECT_NEAR(Re("s21"), 0.5, 1e-6);
  EXPECT_NEAR(Re("s12"), 0.5, 1e-6);
  EXPECT_LT(Magnitude("s11"), 1e-6);
  EXPECT_LT(Magnitude("s22"), 1e-6);
  // With port 2 open, port 1 sees 150 in parallel with 37.5 + 150, about 83.3 ohms. For h21, port
  // 2 is shorted and 150/187.5 of the input current goes through the series arm, hence -0.8.
  EXPECT_NEAR(Re("z11"), 150.0 * 187.5 / 337.5, 1e-6);
  EXPECT_NEAR(Re("y21"), -1.0 / 37.5, 1e-9);
  EXPECT_NEAR(Re("z21"), 150.0 * 150.0 / 337.5, 1e-6);
  EXPECT_NEAR(Re("h21"), -0.8, 1e-6);
  EXPECT_NEAR(Re("h12"), 150.0 / 187.5, 1e-6);
  // The graph shows the S parameters' magnitudes in dB.
  for (const char* name : {"SDB21", "SDB12"}) {
    TQVSignal* view = Signal(name);
    ASSERT_NE(view, nullptr) << name;
    // The view is an expression over s21 or s12, so it is evaluated before its length and value
    // are read; the expected value is about -6.02 dB.
    view->EvaluateFromScratch(false);
    ASSERT_EQ(view->GetLength(), 1) << name;
    EXPECT_NEAR(view->GetReal(0), 20 * std::log10(0.5), 1e-5) << name;
  }
  // The frequency index of run 0 indexes the parameters.
  TQVSignal* x = M()->GetIndexSignal();
  ASSERT_NE(x, nullptr);
  EXPECT_EQ(Signal("s21")->GetIndexSignal(), x);
  EXPECT_NEAR(x->GetReal(0), 1e3, 1e-6);
}

TEST_F(NetworkTest, OnePortResistorOfSeventyFiveOhmsReflectsAFifth) {
  Ports("1", "0", "", "", "50");
  Sequence(1);
  Start();
  RunDeck(0, "load\nR1 1 0 75\nVSweepSource1 1 0 0 AC 1.000000\n.ac lin 1 1k 1k\n.end\n");
  // Here y11' = 50/75 = 0.6667, so s11 = (1 - 0.6667) / (1 + 0.6667) = 0.2, the usual (75 - 50) /
  // (75 + 50).
  EXPECT_NEAR(Re("z11"), 75.0, 1e-6);
  EXPECT_NEAR(Re("s11"), 0.2, 1e-6);
  EXPECT_NEAR(Re("y11'"), 50.0 / 75.0, 1e-9);
  // A one-port sequence is over after its first run.
  EXPECT_FALSE(app.network.inProgress);
}

// ---------------------------------------------------------------- choosing and plotting

TEST_F(NetworkTest, YParametersInDecibelsAreTheFourMagnitudeViewsBesideTheFrequencyAxis) {
  simIF.options.displayGraph = true;
  na->paramTexts[20] = "TRUE";
  FakeSessionGraph* graph = Show("1", "0");
  ASSERT_NE(graph, nullptr);
  ASSERT_EQ(simIF.graphRequests.size(), 1u);
  const auto& request = simIF.graphRequests[0];
  EXPECT_EQ(request.doc, sweep);
  EXPECT_EQ(request.kind, kNetwork);
  EXPECT_EQ(request.view, 0);
  EXPECT_EQ(request.metaType, 1);
  EXPECT_EQ(Plotted(*graph), (std::vector<std::string>{"YDB11", "YDB12", "YDB21", "YDB22"}));
  for (const FakeSessionGraph::Added& a : graph->added) {
    if (a.flags[0]) continue;
    EXPECT_FALSE(a.flags[1]);
    EXPECT_TRUE(a.flags[2]);
    EXPECT_TRUE(a.signal->display) << a.name;
    EXPECT_EQ(a.signal->IsPrimitive, 0);
    EXPECT_EQ(a.signal->GetIndexSignal(), M()->GetIndexSignal());
  }
  EXPECT_EQ(Signal("YDB21")->text, "DB(y21)");
  ASSERT_FALSE(graph->added.empty());
  // The index plot must be the first one added, ahead of the parameter views.
  EXPECT_EQ(graph->added[0].name, "freq");
  EXPECT_TRUE(graph->added[0].flags[0] && !graph->added[0].flags[1] && graph->added[0].flags[2]);
  EXPECT_EQ(graph->added[0].signal, M()->GetIndexSignal());
  // The phase views are made hidden; every other parameter is hidden.
  for (const char* name : {"YP_Deg11", "YP_Deg12", "YP_Deg21", "YP_Deg22"}) {
    ASSERT_NE(Signal(name), nullptr) << name;
    EXPECT_FALSE(Signal(name)->display) << name;
  }
  for (const char* name : kAllNames) EXPECT_FALSE(Signal(name)->display) << name;
  EXPECT_EQ(graph->boundDoc, sweep);
  EXPECT_EQ(graph->lastPoint, 0);
  // No sweep spacing text is set here, and the axis is then logarithmic.
  EXPECT_TRUE(graph->logFrequency);
  // The whole list is compared, so both the order and the absence of further calls count; unlike
  // the Smith chart, this graph is never marked not ready.
  EXPECT_EQ(graph->calls, (std::vector<std::string>{"title", "ready", "axes", "save range"}));
}

TEST_F(NetworkTest, ASmithChartHoldsCopiesOfTheShownParameters) {
  simIF.options.displayGraph = true;
  FakeSessionGraph* graph = Show("3", "3");
  ASSERT_NE(graph, nullptr);
  EXPECT_EQ(simIF.graphRequests[0].view, 2);
  EXPECT_EQ(graph->GetGraphType(), 2);
  EXPECT_EQ(graph->windowPlace, 2);
  // The chart is marked not ready before anything else is done to it and is ready by the end.
  EXPECT_EQ(graph->calls.front(), "not ready");
  EXPECT_TRUE(graph->ready);
  EXPECT_EQ(Plotted(*graph), (std::vector<std::string>{"s11", "s12", "s21", "s22"}));
  for (const FakeSessionGraph::Added& a : graph->added) {
    if (a.flags[0]) continue;
    // The chart gets signals of its own with the same point values, so the pointers must differ
    // while the real and imaginary parts agree.
    EXPECT_NE(a.signal, Signal(a.name.c_str())) << "a copy";
    EXPECT_FALSE(a.flags[1] || a.flags[2]);
    ASSERT_EQ(a.signal->GetLength(), 1);
    EXPECT_EQ(a.signal->GetReal(0), Signal(a.name.c_str())->GetReal(0));
    EXPECT_EQ(a.signal->GetImag(0), Signal(a.name.c_str())->GetImag(0));
  }
}

TEST_F(NetworkTest, TheViewChoosesTheDocument) {
  struct Case {
    bool graph, table;
    const char* graphType;
    int requests, view, type;
  };
  // Graph type 7 opens nothing even with graphs switched on. Where no request is expected, the -1
  // entries are never compared, because the loop goes on to the next case first.
  const Case cases[] = {
      {true, false, "4", 1, 1, 1},                                  // polar
      {true, false, "1", 1, 0, 0},                                  // phase views on a plain graph
      {true, false, "7", 0, -1, -1},  {false, true, "0", 1, 4, 4},  // table
      {false, false, "0", 0, -1, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.graphType + std::string(c.graph ? " graph" : "") + (c.table ? " table" : ""));
    // Requests and graphs pile up from one build to the next, so both are cleared for index 0 to
    // be this case's document.
    simIF.graphRequests.clear();
    simIF.graphs.clear();
    simIF.options.displayGraph = c.graph;
    simIF.options.displayTable = c.table;
    na->paramTexts[17] = c.graphType;
    Sequence(2);
    // One session serves all cases; only the options and the graph type change between the builds.
    if (!session) Start();
    session->BuildNetworkAnalysisPlots();
    ASSERT_EQ(static_cast<int>(simIF.graphRequests.size()), c.requests);
    if (!c.requests) continue;
    EXPECT_EQ(simIF.graphRequests[0].view, c.view);
    EXPECT_EQ(simIF.graphs[0]->GetGraphType(), c.type);
    const auto& calls = simIF.graphs[0]->calls;
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "show table"), c.table ? 1 : 0);
  }
  // The signals stay in the result set without a document.
  EXPECT_NE(Signal("s21"), nullptr);
}

TEST_F(NetworkTest, TheSweepSpacingChoosesTheFrequencyAxis) {
  simIF.options.displayGraph = true;
  Start();
  // Linear is recognized in any of these spellings of upper and lower case; the decade spacings
  // give a logarithmic axis.
  const std::pair<const char*, bool> cases[] = {
      {"linear", false}, {"LINEAR", false}, {"Linear", false}, {"dec", true}, {"Decade", true}};
  for (const auto& [stepBy, logarithmic] : cases) {
    simIF.graphs.clear();
    na->paramTexts[11] = stepBy;
    session->BuildNetworkAnalysisPlots();
    ASSERT_FALSE(simIF.graphs.empty());
    EXPECT_EQ(simIF.graphs.back()->logFrequency, logarithmic) << stepBy;
  }
}

TEST_F(NetworkTest, TheTemplateOfTheGraphTypeGivesItsSettingsAttributesAndPlots) {
  simIF.options.displayGraph = true;
  simIF.options.showTransposed = true;
  // The key matches the graph request of a plain graph: analysis kind, view 0 and meta type 1.
  auto& templ = simIF.templates[{kNetwork, 0, 1}];
  templ = std::make_unique<FakeSessionGraph>(0);
  FakeSessionGraph* graph = Show("0", "0");
  ASSERT_NE(graph, nullptr);
  EXPECT_EQ(templ->settingsTo, (std::vector<CSessionGraph*>{graph}));
  EXPECT_EQ(templ->plotsTo, (std::vector<CSessionGraph*>{graph}));
  EXPECT_TRUE(graph->transposed);
  std::vector<CString> templated = templ->templated;
  std::sort(templated.begin(), templated.end());
  // The attributes go to the hidden signals as well: the four decibel views shown, the four phase
  // views and the four plain Z parameters make twelve.
  EXPECT_EQ(templated,
            (std::vector<CString>{"ZDB11", "ZDB12", "ZDB21", "ZDB22", "ZP_Deg11", "ZP_Deg12",
                                  "ZP_Deg21", "ZP_Deg22", "z11", "z12", "z21", "z22"}));
}
