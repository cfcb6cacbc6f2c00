// Event-driven data into a live session: the event dictionary and events of digital nodes
// make the changes of their signals and buses, the wire values on the schematics and the
// digital traces of the graph windows; a ripple counter run through the engine library and
// its kept recording give the counter's count.
#include <algorithm>
#include <fstream>
#include <sstream>
#include <tuple>

#include "SessionFixture.h"
#include "xspice/Recorder.h"
#include "xspice/xspice.h"
#include "zantrax/results/DigitalSimResDoc.h"
#include "zantrax/results/ResultTypes.h"

using namespace zantrax;
using namespace zantrax::testing;

namespace {

std::string ReadDigitalFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  EXPECT_TRUE(in) << path;
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

using Point = std::pair<double, double>;
std::vector<Point> Points(const RecordingSeries& series) {
  std::vector<Point> out;
  for (const auto& p : series.points) out.emplace_back(p.x, p.y);
  return out;
}

// Times within a femtosecond.
void ExpectPoints(const RecordingSeries& series, const std::vector<Point>& expected) {
  ASSERT_EQ(series.points.size(), expected.size());
  for (std::size_t k = 0; k < expected.size(); ++k) {
    EXPECT_NEAR(series.points[k].x, expected[k].first, 1e-15) << k;
    EXPECT_EQ(series.points[k].y, expected[k].second) << k;
  }
}

class DigitalStreamTest : public SessionTest {
 protected:
  // A transient run whose results document has a digital results document.
  void BeginTransient() {
    Analysis(ResultType::kTransient);
    Start();
    session->BeginSim(ResultType::kTransient, "Transient Analysis");
    ASSERT_NE(Current(), nullptr);
    ASSERT_NE(Digital(), nullptr);
  }
  CDigitalSimResDoc* Digital() {
    CSimResParent* doc = Current() ? Current()->GetDoc() : nullptr;
    return doc && doc->m_digitalDoc ? doc->m_digitalDoc->AsDigitalSimResDoc() : nullptr;
  }
  TDigitalSignal* Signal(const char* name) { return Digital()->FindMappedSignal(name); }
  // A graph with a window, bound to the run's results document.
  FakeGraphDoc& Graph() {
    auto& graph = *graphs.emplace_back(std::make_unique<FakeGraphDoc>());
    graph.graphWindow = &graph;
    graph.SetSimResParent(Current()->GetDoc());
    return graph;
  }
  void Event(int node, double time, const char* state) {
    session->SendEvtData(node, time, 0.0, state, 3);
  }
  ~DigitalStreamTest() override {
    graphs.clear();
    for (TDigitalSignal* copy : copies) copy->Release();
  }
  // The graph's copy of a signal, with a change list of its own.
  TDigitalSignal* CopyOf(TDigitalSignal& signal) {
    auto* copy = new TDigitalSignal(signal);
    copy->Retain();
    copy->MakeUnique();
    copies.push_back(copy);
    return copy;
  }

  std::vector<std::unique_ptr<FakeGraphDoc>> graphs;
  std::vector<TDigitalSignal*> copies;
};

TEST(DigitalStates, TextsGiveValueStrengthAndLevel) {
  struct Case {
    const char* text;
    std::int64_t value;
    std::int32_t strength;
    double level;
  };
  for (const Case& c :
       {Case{"1s", 1, 3, 1.0}, Case{"0r", 0, 2, 0.0}, Case{"Uz", -2, 1, 0.5}, Case{"1", 1, 3, 1.0},
        Case{"xs", 0, 3, 0.0}, Case{"", 0, 0, 0.0}, Case{"uq", -2, 0, 0.5}}) {
    const DigitalState state = ReadDigitalState(c.text);
    EXPECT_EQ(state.value, c.value) << c.text;
    EXPECT_EQ(state.strength, c.strength) << c.text;
    EXPECT_EQ(DigitalLevel(state.value), c.level) << c.text;
  }
}

TEST_F(DigitalStreamTest, DictionaryEntriesMapNodeNumbersToNewHiddenSignals) {
  BeginTransient();
  session->SendEvtDictPrefix();
  session->SendEvtDict("3 q3 d");
  session->SendEvtDict("12\tclk\td");
  session->SendEvtDict("x4 bad d");
  session->SendEvtDict("5");
  session->SendEvtDictSuffix();
  CDigitalSimResDoc& digital = *Digital();
  EXPECT_EQ(digital.m_nodeNames, (std::map<CString, CString>{{"3", "q3"}, {"12", "clk"}}));
  ASSERT_NE(Signal("q3"), nullptr);
  EXPECT_FALSE(Signal("q3")->display);
  EXPECT_EQ(Signal("q3")->GetDoc(), &digital);
  EXPECT_EQ(digital.GetSignalCount(), 2);
}

TEST_F(DigitalStreamTest, AnEventOfAnUnknownNodeIsEnteredWithoutAName) {
  BeginTransient();
  session->SendEvtDict("0 q0 d");
  session->SendEvtDataPrefix();
  Event(7, 1e-6, "1s");
  EXPECT_EQ(Digital()->m_nodeNames.at("7"), "");
  EXPECT_EQ(Digital()->GetSignalCount(), 1);
  EXPECT_TRUE(Signal("q0")->GetChanges()->IsEmpty());
  EXPECT_EQ(Current()->GetDoc()->m_hasEventData, 1);
}

TEST_F(DigitalStreamTest, AnEventOfAnACResultIsDroppedAndClosesTheEventBlock) {
  Analysis(ResultType::kAC);
  Start();
  session->BeginSim(ResultType::kAC, "AC Analysis");
  session->SendEvtDict("0 q0 d");
  session->SendEvtDataPrefix();
  ASSERT_TRUE(StreamState().eventDataOpen);
  session->SendEvtData(0, 1e-6, 0.0, "1s", 3);
  EXPECT_FALSE(StreamState().eventDataOpen);
  EXPECT_TRUE(Digital()->FindMappedSignal("q0")->GetChanges()->IsEmpty());
}

TEST_F(DigitalStreamTest, AnOpenEventBlockEndsTheDataPointAndIsClosed) {
  BeginTransient();
  session->BeginData(0.0);
  session->SendEvtDataPrefix();
  session->EndData();
  EXPECT_FALSE(StreamState().eventDataOpen);
}

TEST_F(DigitalStreamTest, TwoEventsOfANodeAtOneTimeLeaveTheSecond) {
  BeginTransient();
  session->SendEvtDict("0 q0 d");
  Event(0, 2e-6, "1s");
  Event(0, 2e-6, "0r");
  const CPortChangeList& changes = *Signal("q0")->GetChanges();
  ASSERT_EQ(changes.GetCount(), 1);
  EXPECT_EQ(changes.GetAt(0)->m_value, 0);
  EXPECT_EQ(changes.GetAt(0)->m_strength, kStrengthResistive);
  EXPECT_EQ(Signal("q0")->m_currentValue, 0);
  EXPECT_EQ(Signal("q0")->m_driveStrength, kStrengthResistive);
}

TEST_F(DigitalStreamTest, AnEventOfABusBitChangesTheBitAndTheBus) {
  BeginTransient();
  AddMeterToDigitalSignalList(*Digital(), &project.project, "count", 4, {"q0", "q1", "q2", "q3"},
                              true);
  for (const char* entry : {"0 q0 d", "1 q1 d", "2 q2 d", "3 q3 d"}) session->SendEvtDict(entry);
  Event(2, 3e-6, "1s");
  ASSERT_EQ(Signal("q2")->GetChanges()->GetCount(), 1);
  const CPortChangeList& bus = *Signal("count")->GetChanges();
  ASSERT_EQ(bus.GetCount(), 1);
  EXPECT_EQ(bus.GetAt(0)->m_value, 4);
  EXPECT_EQ(bus.GetAt(0)->m_time, 3e-6);
  EXPECT_EQ(Signal("q0")->GetChanges()->GetCount(), 0);
}

TEST_F(DigitalStreamTest, WireValuesGoToEverySchematicOnlyWithEveryChange) {
  BeginTransient();
  project.schematicControls = 2;
  project.showDigital = true;
  session->SendEvtDict("0 clk d");
  Event(0, 1e-6, "1s");
  EXPECT_TRUE(project.wireValues.empty());
  project.showDigitalEveryChange = true;
  Event(0, 2e-6, "Uz");
  ASSERT_EQ(project.wireValues.size(), 2u);
  for (int k = 0; k < 2; ++k) {
    EXPECT_EQ(project.wireValues[k].control, k);
    EXPECT_EQ(project.wireValues[k].name, "clk");
    EXPECT_EQ(project.wireValues[k].value, -2);
    EXPECT_EQ(project.wireValues[k].strength, kStrengthHighImpedance);
  }
}

TEST_F(DigitalStreamTest, AKnownBusMemberKeepsItsSignalAndGraphsShareTheBussList) {
  BeginTransient();
  project.digitalNodeNames = {"q0", "q1"};
  TDigitalSignal* count =
      AddMeterToDigitalSignalList(*Digital(), &project.project, "count", 2, {"q0", "q1"}, true);
  TDigitalSignal* q0 = Signal("q0");
  FakeGraphDoc& plotting = Graph();
  plotting.digitalSignals = {CopyOf(*count)};
  FakeGraphDoc& other = Graph();
  ASSERT_NE(plotting.digitalSignals[0]->GetChanges(), count->GetChanges());
  session->SendEvtDict("0 q0 d");
  EXPECT_EQ(Signal("q0"), q0);
  EXPECT_TRUE(q0->display);
  EXPECT_EQ(q0->m_parents, std::vector<CString>{"count"});
  EXPECT_EQ(plotting.digitalSignals[0]->GetChanges(), count->GetChanges());
  EXPECT_EQ(count->GetChanges()->GetRefCount(), 2);
  EXPECT_TRUE(other.digitalSignals.empty());
  Event(0, 1e-6, "1s");
  EXPECT_EQ(plotting.digitalSignals[0]->GetChanges()->GetCount(), 1);
}

// Traces a graph carried over from an earlier run, the node's own and a probe's titled by the
// probe, take the new run's change list of the node when its dictionary entry comes; a trace
// of another node, or of another run's results, keeps its own.
TEST_F(DigitalStreamTest, TracesOfTheNodeFromAnEarlierRunShareTheNewRunsChanges) {
  BeginTransient();
  FakeGraphDoc& graph = Graph();
  auto trace = [&](const char* title, const char* source) {
    auto* t = new TDigitalSignal;
    t->Retain();
    copies.push_back(t);
    t->SetTitle(title, true);
    t->SetSourceName(source);
    return t;
  };
  TDigitalSignal* own = trace("q0", "q0");
  TDigitalSignal* probe = trace("v(q0)", "q0");
  TDigitalSignal* other = trace("v(q1)", "q1");
  // A trace of the node from another run's results, as a graph that adds runs keeps it.
  TDigitalSignal* earlier = trace("v(q0)_run0", "q0");
  CDigitalSimResDoc earlierRun;
  earlier->SetDoc(&earlierRun);
  graph.digitalSignals = {own, probe, other, earlier};
  CPortChangeList* otherChanges = other->GetChanges();
  CPortChangeList* earlierChanges = earlier->GetChanges();
  session->SendEvtDict("0 q0 d");
  TDigitalSignal* q0 = Digital()->FindSignal("q0");
  ASSERT_NE(q0, nullptr);
  EXPECT_EQ(own->GetChanges(), q0->GetChanges());
  EXPECT_EQ(probe->GetChanges(), q0->GetChanges());
  EXPECT_EQ(other->GetChanges(), otherChanges);
  EXPECT_EQ(earlier->GetChanges(), earlierChanges);
  Event(0, 1e-6, "1s");
  EXPECT_EQ(probe->GetChanges()->GetCount(), 1);
  EXPECT_EQ(other->GetChanges()->GetCount(), 0);
}

// ---- Traces in the graph windows (recording series).

TEST_F(DigitalStreamTest, ABitTraceReplacesALevelAtTheSameTimeOrAppends) {
  BeginTransient();
  session->SendEvtDict("0 q0 d");
  FakeGraphDoc& graph = Graph();
  RecordingSeries& series = graph.series["q0"];
  series.AddXY(0.0, 0.0);
  series.AddXY(1e-6, 0.0);
  Event(0, 1e-6, "1s");
  EXPECT_EQ(Points(series), (std::vector<Point>{{0.0, 0.0}, {1e-6, 1.0}}));
  Event(0, 2e-6, "Us");
  EXPECT_EQ(Points(series), (std::vector<Point>{{0.0, 0.0}, {1e-6, 1.0}, {2e-6, 0.5}}));
  EXPECT_EQ(graph.latestDigitalTimes, (std::vector<double>{1e-6, 2e-6}));
}

TEST_F(DigitalStreamTest, AWideBusStartsItsCrossingTracesAndMarksItsWord) {
  BeginTransient();
  std::vector<CString> bits;
  for (int k = 0; k < 8; ++k) bits.push_back("d" + std::to_string(k));
  AddMeterToDigitalSignalList(*Digital(), &project.project, "data", 8, bits, true);
  session->SendEvtDict("1 d1 d");
  FakeGraphDoc& graph = Graph();
  graph.tableWindow = &graph;
  for (const char* name : {"data", "data-comp", "data-mark"}) graph.series[name];
  const double t = 4e-6;
  Event(1, t, "1s");
  EXPECT_EQ(Points(graph.series["data"]),
            (std::vector<Point>{{t - 1e-14, 0.0}, {t, 255.0}, {t + 1e-14, 255.0}}));
  EXPECT_EQ(Points(graph.series["data-comp"]),
            (std::vector<Point>{{t - 1e-14, 255.0}, {t, 0.0}, {t + 1e-14, 0.0}}));
  EXPECT_EQ(Points(graph.series["data-mark"]), (std::vector<Point>{{t, 2.0}}));
  EXPECT_EQ(graph.tableTimes, std::vector<double>{t});
  // The next change crosses the two traces again.
  Event(1, 2 * t, "0s");
  const auto main = Points(graph.series["data"]);
  ASSERT_EQ(main.size(), 5u);
  EXPECT_EQ(main[2], (Point{2 * t - 1e-14, 255.0}));
  EXPECT_EQ(main[3], (Point{2 * t, 0.0}));
  EXPECT_EQ(Points(graph.series["data-comp"]).back(), (Point{2 * t + 1e-14, 255.0}));
  EXPECT_EQ(Points(graph.series["data-mark"]), (std::vector<Point>{{t, 2.0}, {2 * t, 0.0}}));
}

TEST_F(DigitalStreamTest, ABusWithoutItsMarkerSeriesAsksForAReplotAndIsSkipped) {
  BeginTransient();
  AddMeterToDigitalSignalList(*Digital(), &project.project, "pair", 2, {"p0", "p1"}, true);
  session->SendEvtDict("0 p0 d");
  FakeGraphDoc& graph = Graph();
  graph.series["pair"];
  graph.series["pair-comp"];
  Event(0, 1e-6, "1s");
  EXPECT_EQ(graph.replotted, std::vector<TDigitalSignal*>{Signal("pair")});
  EXPECT_TRUE(graph.series["pair"].points.empty());
  // A re-plot that brings the series back lets the bus be drawn at once.
  graph.restoreOnReplot = true;
  graph.series.erase("pair-comp");
  Event(0, 2e-6, "0s");
  EXPECT_EQ(graph.replotted.size(), 2u);
  EXPECT_EQ(graph.series["pair-mark"].points.size(), 1u);
}

TEST_F(DigitalStreamTest, ANarrowBusHoldsItsLevelForOnePixel) {
  BeginTransient();
  AddMeterToDigitalSignalList(*Digital(), &project.project, "en", 1, {"e0"}, true);
  session->SendEvtDict("0 e0 d");
  FakeGraphDoc& graph = Graph();
  graph.windowWidth = 500;
  graph.timeAxisMaximum = 1e-3;
  RecordingSeries& series = graph.series["en"];
  const double t = 10e-6;
  Event(0, t, "1s");
  ExpectPoints(series, {{t, 1.0}, {t + 2e-6, 1.0}});
  // The hold point moves to one pixel before the next change.
  Event(0, 3 * t, "0s");
  ExpectPoints(series, {{t, 1.0}, {3 * t - 2e-6, 1.0}, {3 * t, 0.0}, {3 * t + 2e-6, 0.0}});
}

// A probe's trace of the node, titled by the probe, follows the node's events as the node's own
// series does; a trace whose hold a redraw carried to the axis end (beyond the event) loses
// that hold rather than turn back, and a hidden probe trace is left alone.
TEST_F(DigitalStreamTest, AProbesTraceOfTheNodeFollowsItsEventsWithoutTurningBack) {
  BeginTransient();
  session->SendEvtDict("0 q0 d");
  TDigitalSignal* q0 = Digital()->FindSignal("q0");
  ASSERT_NE(q0, nullptr);
  FakeGraphDoc& graph = Graph();
  TDigitalSignal* probe = CopyOf(*q0);
  probe->SetTitle("v(q0)", true);
  probe->SetSourceName(q0->GetFullTitle());
  probe->SetDisplay(true);
  TDigitalSignal* hidden = CopyOf(*q0);
  hidden->SetTitle("hidden", true);
  hidden->SetSourceName(q0->GetFullTitle());
  hidden->SetDisplay(false);
  graph.digitalSignals = {probe, hidden};
  // As a redraw left them: the stair up to the last change, held to the axis end at 5 us.
  for (const char* name : {"q0", "v(q0)", "hidden"})
    for (const Point& p : {Point{0.0, 0.0}, Point{1e-9, 0.0}, Point{5e-6, 0.0}})
      graph.series[name].AddXY(p.first, p.second);
  Event(0, 1e-6, "1s");
  Event(0, 2e-6, "0s");
  const std::vector<Point> followed = {{0.0, 0.0}, {1e-9, 0.0}, {1e-6, 1.0}, {2e-6, 0.0}};
  EXPECT_EQ(Points(graph.series["q0"]), followed);
  EXPECT_EQ(Points(graph.series["v(q0)"]), followed);
  EXPECT_EQ(Points(graph.series["hidden"]),
            (std::vector<Point>{{0.0, 0.0}, {1e-9, 0.0}, {5e-6, 0.0}}));
}

TEST_F(DigitalStreamTest, ExtendingMovesTheLastPointsOfLongerTracesToTheTime) {
  BeginTransient();
  AddMeterToDigitalSignalList(*Digital(), &project.project, "data", 4, {"a", "b", "c", "d"}, true);
  TDigitalSignal* a = Signal("a");
  TDigitalSignal* data = Signal("data");
  session->SendEvtDict("0 a d");
  FakeGraphDoc& graph = Graph();
  graph.digitalSignals = {a, data};
  graph.series["a"].AddXY(1e-6, 1.0);
  for (const char* name : {"data", "data-comp"}) {
    graph.series[name].AddXY(1e-6, 0.0);
    graph.series[name].AddXY(2e-6, 15.0);
  }
  session->ExtendDigitalTraces(5e-6);
  EXPECT_EQ(Points(graph.series["a"]), (std::vector<Point>{{1e-6, 1.0}}));
  EXPECT_EQ(Points(graph.series["data"]).back(), (Point{5e-6, 15.0}));
  EXPECT_EQ(Points(graph.series["data-comp"]).back(), (Point{5e-6, 15.0}));
  // A refresh of the graph views brings the traces up to the latest reference.
  StreamState().latestReference = 7e-6;
  session->RefreshGraphViews(nullptr, Current(), false, true);
  EXPECT_EQ(Points(graph.series["data"]).back(), (Point{7e-6, 15.0}));
}

// ---- The ripple counter through the engine library.

// The value of a change list at a time: that of its last change at or before it.
const CPortChange* ChangeAt(const CPortChangeList& list, double time) {
  const CPortChange* found = nullptr;
  for (int k = 0; k < list.GetCount(); ++k)
    if (list.GetAt(k)->m_time <= time) found = list.GetAt(k);
  return found;
}

std::vector<std::pair<double, std::int64_t>> Changes(const TDigitalSignal& signal) {
  std::vector<std::pair<double, std::int64_t>> out;
  const CPortChangeList& list = *signal.GetChanges();
  for (int k = 0; k < list.GetCount(); ++k)
    out.emplace_back(list.GetAt(k)->m_time, list.GetAt(k)->m_value);
  return out;
}

class CounterRun : public DigitalStreamTest {
 protected:
  // The transient results document as the schematic's set-up leaves it before the run: the
  // bus "count" of the four bits, whose names are in the project's digital table, and a graph
  // that plots the bus.
  void Prepare() {
    Analysis(ResultType::kTransient);
    project.digitalNodeNames = {"q0", "q1", "q2", "q3"};
    app.pending = &project;
    simIF.AddRunSession(std::make_unique<CRunSession>(nullptr, &simIF.simIF, true));
    CSimResParent* doc = simIF.NewSimResParent(ResultType::kTransient, 0, false);
    digital = doc->m_digitalDoc->AsDigitalSimResDoc();
    count = AddMeterToDigitalSignalList(*digital, &project.project, "count", 4,
                                        {"q0", "q1", "q2", "q3"}, true);
    auto& graph = *graphs.emplace_back(std::make_unique<FakeGraphDoc>());
    graph.SetSimResParent(doc);
    graph.digitalSignals = {CopyOf(*count)};
    Start(false);
  }
  TDigitalSignal* Bit(const char* name) { return digital->FindMappedSignal(name); }
  void ExpectCount() {
    ASSERT_EQ(Bit("count"), count);
    for (int k = 0; k < 20; ++k) {
      const CPortChange* change = ChangeAt(*count->GetChanges(), (k + 0.9) * 1e-6);
      ASSERT_NE(change, nullptr) << k;
      EXPECT_EQ(change->m_value, (k + 1) % 16) << "at " << k + 0.9 << " us";
    }
    EXPECT_EQ(Bit("q0")->GetChanges()->GetCount(), 21);
    // The clock is in no bus: a hidden signal of its own, unknown between its levels.
    TDigitalSignal* clk = Bit("clk");
    ASSERT_NE(clk, nullptr);
    EXPECT_FALSE(clk->display);
    EXPECT_TRUE(clk->m_parents.empty());
    const auto changes = Changes(*clk);
    ASSERT_GT(changes.size(), 4u);
    for (std::size_t k = 1; k + 1 < changes.size(); ++k)
      if (changes[k].second == -2) {
        EXPECT_NE(changes[k - 1].second, -2) << k;
        EXPECT_NE(changes[k + 1].second, changes[k - 1].second) << k;
      }
    EXPECT_EQ(
        std::count_if(changes.begin(), changes.end(), [](const auto& c) { return c.second == -2; }),
        39);
    // The graph's copy of the bus reads the run's changes.
    EXPECT_EQ(graphs[0]->digitalSignals[0]->GetChanges(), count->GetChanges());
    double last = 0.0;
    for (int k = 0; k < digital->GetSignalCount(); ++k)
      if (TDigitalSignal* s = digital->GetSignal(k); s && !s->GetChanges()->IsEmpty())
        last = std::max(last, s->GetChanges()->GetAt(s->GetChanges()->GetLastIndex())->m_time);
    ASSERT_FALSE(graphs[0]->latestDigitalTimes.empty());
    EXPECT_EQ(graphs[0]->latestDigitalTimes.back(), last);
  }

  CDigitalSimResDoc* digital = nullptr;
  TDigitalSignal* count = nullptr;
};

TEST_F(CounterRun, TheRunThroughTheEngineLibraryCountsUpAtEveryClockEdge) {
  Prepare();
  const std::string deck = ReadDigitalFile(platform::testing::DataPath("ripple_counter.cir"));
  {
    SessionHandlers handlers(&app.live);
    ASSERT_EQ(ipc_run_simulation(0, 0, 0, deck.c_str()), 0);
  }
  ExpectCount();
  const auto live = std::make_tuple(Changes(*count), Changes(*Bit("q3")), Changes(*Bit("clk")));

  // The kept recording of the same run replays into a new session to the same changes.
  graphs.clear();
  session.reset();
  simIF.simIF.currentResult = nullptr;
  simIF.simIF.runSessions.clear();
  Prepare();
  {
    SessionHandlers handlers(&app.live);
    std::string error;
    ASSERT_TRUE(
        xspice::Replay(ReadDigitalFile(platform::testing::DataPath("ripple_counter.rec")), &error))
        << error;
  }
  ExpectCount();
  EXPECT_EQ(std::make_tuple(Changes(*count), Changes(*Bit("q3")), Changes(*Bit("clk"))), live);
}

}  // namespace
