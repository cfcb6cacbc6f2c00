// The data stream into a live session: recordings of real engine runs replayed, real runs
// through the engine library, and the begin and end of analyses.
#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include "SessionFixture.h"
#include "platform/Text.h"
#include "xspice/Recorder.h"
#include "xspice/xspice.h"
#include "zantrax/results/ResultTypes.h"
#include "zantrax/results/simResSignals.h"

using namespace zantrax;
using namespace zantrax::testing;

namespace {

// Opened in binary mode so that line ends arrive unchanged on every platform. A file that cannot
// be opened is reported with its path and yields an empty text; the test goes on, because the
// fatal assertions of GoogleTest cannot be used in a function that returns a value.
std::string ReadStreamFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  EXPECT_TRUE(in) << path;
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}
std::string EngineFixture(const char* name) {
  return ReadStreamFile(std::string(ZX_ENGINE_FIXTURES) + "/" + name);
}
std::string OwnFixture(const char* name) {
  return ReadStreamFile(platform::testing::DataPath(name));
}

// The values of the recorded lines 'SendDouble "<vector>" v' and of the BeginData references.
struct Recorded {
  // One entry per BeginData line, whereas the values have one per matching SendDouble line. The
  // two lists run in step only if the vector appears in each point.
  std::vector<double> references;
  std::vector<double> values;
};
// Reads the recording on its own, without the session, to give the expected numbers. "BeginData "
// is ten characters long, so the number starts at position 10, and std::stod stops at the first
// character that no longer belongs to it, which leaves the fields behind it unread. The prefix
// includes the closing quote, so asking for "in" does not pick up a vector whose name merely
// starts with it. A line SendDouble "out" 0.5 adds 0.5.
Recorded Parse(const std::string& recording, const std::string& vector) {
  Recorded out;
  std::istringstream in(recording);
  std::string line;
  const std::string prefix = "SendDouble \"" + vector + "\" ";
  while (std::getline(in, line)) {
    if (line.rfind("BeginData ", 0) == 0)
      out.references.push_back(std::stod(line.substr(10)));
    else if (line.rfind(prefix, 0) == 0)
      out.values.push_back(std::stod(line.substr(prefix.size())));
  }
  return out;
}

class StreamTest : public SessionTest {
 protected:
  // The net names let engine vectors such as out become signals such as v(out). The log window is
  // open from the start, so text lines go to the log without also appearing as messages.
  StreamTest() {
    project.project.nets = {{"out", "out"}, {"in", "in"}, {"b", "b"}};
    project.logWindow = true;
  }
  // The handlers live just for this call, while the session keeps its state. A recording can
  // therefore be played in several pieces, with checks in between. A failed replay ends this
  // function but not the test that called it.
  void Play(const std::string& recording) {
    SessionHandlers handlers(&app.live);
    std::string error;
    ASSERT_TRUE(xspice::Replay(recording, &error)) << error;
  }
  // The newest result set of the kind in the run session the session started with.
  CSimulationResult* Result(int kind) { return simIF.GetRunSession(0)->GetResult(kind); }
};

TEST_F(StreamTest, TransientRecordingFillsEveryPointAndTheIndexSignal) {
  Analysis(ResultType::kTransient);
  Start();
  const std::string recording = EngineFixture("transient.rec");
  Play(recording);
  // Fetched from the run session, because the stream's end has already left the session without a
  // current result, as checked below.
  CSimulationResult* r = Result(ResultType::kTransient);
  ASSERT_NE(r, nullptr);
  const Recorded out = Parse(recording, "out");
  // Guards the comparison loop, which would pass without checking anything if the recording held
  // no points.
  ASSERT_GT(out.references.size(), 10u);
  TQVSignal* v = r->FindSignal("v(out)");
  TQVSignal* time = r->GetIndexSignal();
  ASSERT_NE(v, nullptr);
  ASSERT_NE(time, nullptr);
  ASSERT_EQ(v->GetLength(), static_cast<int>(out.values.size()));
  ASSERT_EQ(time->GetLength(), static_cast<int>(out.references.size()));
  for (std::size_t i = 0; i < out.values.size(); ++i) {
    // Exact equality is meant: the replayed number must be stored as it came, without any
    // rounding.
    EXPECT_EQ(v->GetReal(static_cast<int>(i)), out.values[i]) << i;
    EXPECT_EQ(time->GetReal(static_cast<int>(i)), out.references[i]) << i;
  }
  EXPECT_TRUE(r->m_complete);
  EXPECT_EQ(r->m_pointCount, static_cast<int>(out.references.size()));
  EXPECT_TRUE(session->m_ended);
  EXPECT_EQ(session->m_analysisKind, CIPCSrvDoc::kNoAnalysis);
  EXPECT_EQ(Current(), nullptr);
  EXPECT_FALSE(app.simulating);
  // The engine's text went to the log window, upper-cased.
  ASSERT_FALSE(project.log.empty());
  EXPECT_NE(project.log[0].find("CIRCUIT: RC LOW-PASS STEP"), std::string::npos);
}

// A run of a sweep stores its points one after another as a plain run does: each later point
// advances the point index once, so no empty point lies between two of the engine's.
TEST_F(StreamTest, TransientRecordingOfASweepsRunFillsEveryPointOfItsRunsDocument) {
  // Run flag, dimension count, sweep document and the analysis's storing option together send the
  // run's points to a document of its own instead of the run session's result set.
  Analysis(ResultType::kTransient)->keepAllPlotsSweep = true;
  simIF.simIF.sweepRun = true;
  simIF.dimensions = 2;
  auto* sweepDoc = new CSimResParent;
  // The test holds its own reference, so the document is still there for the checks whatever the
  // session does with it; the Release at the end gives that reference back.
  sweepDoc->Retain();
  simIF.sweepDoc = sweepDoc;
  Start();
  const std::string recording = EngineFixture("transient.rec");
  Play(recording);
  ASSERT_EQ(sweepDoc->GetChildCount(), 1);
  CSimulationResult* r = sweepDoc->GetChild(0)->GetSimResult();
  ASSERT_NE(r, nullptr);
  const Recorded out = Parse(recording, "out");
  ASSERT_GT(out.references.size(), 10u);
  TQVSignal* v = r->FindSignal("v(out)");
  TQVSignal* time = r->GetIndexSignal();
  ASSERT_NE(v, nullptr);
  ASSERT_NE(time, nullptr);
  ASSERT_EQ(v->GetLength(), static_cast<int>(out.values.size()));
  ASSERT_EQ(time->GetLength(), static_cast<int>(out.references.size()));
  // Comparing by position finds an empty point as well: if the point index advanced twice, the
  // values after it would stand one place further on.
  for (std::size_t i = 0; i < out.values.size(); ++i) {
    EXPECT_EQ(v->GetReal(static_cast<int>(i)), out.values[i]) << i;
    EXPECT_EQ(time->GetReal(static_cast<int>(i)), out.references[i]) << i;
  }
  sweepDoc->Release();
}

TEST_F(StreamTest, ValuesOfTheGroundVectorAreIgnored) {
  // All plots are kept, so a missing ground signal cannot be the work of the storing filter. It is
  // looked up under its raw name and in the v() form.
  Analysis(ResultType::kTransient)->keepAllPlots = true;
  CIPCSrvDoc& s = Start();
  s.BeginSim(ResultType::kTransient, "Transient Analysis");
  s.BeginData(0);
  s.SendDouble("0", 5.0);
  s.SendDouble("out", 1.0);
  s.EndData();
  CSimulationResult* r = Current();
  EXPECT_EQ(r->FindSignalBySpiceName("0"), nullptr);
  EXPECT_EQ(r->FindSignalBySpiceName("v(0)"), nullptr);
  ASSERT_NE(r->FindSignalBySpiceName("v(out)"), nullptr);
}

// Points whose vectors come in another order, or only some of them, still put every value in
// its own signal at its own point.
TEST_F(StreamTest, ValuesReachTheirSignalsInWhateverOrderThePointsSendThem) {
  Analysis(ResultType::kTransient)->keepAllPlots = true;
  CIPCSrvDoc& s = Start();
  s.BeginSim(ResultType::kTransient, "Transient Analysis");
  // Points 0 and 1 agree, then point 2 starts with another vector and point 3 carries just one. A
  // session that expects the order of the previous point has to notice the change and fall back to
  // looking the names up.
  const std::vector<std::vector<std::string>> orders = {
      {"out", "in", "b"}, {"out", "in", "b"}, {"b", "out", "in"}, {"in"},
      {"out", "b", "in"}, {"out", "in", "b"}, {"in", "b"},        {"out", "in", "b"}};
  // The names have the lengths 3, 2 and 1, so no two values in the test are equal: at point 3 "in"
  // gives 10 * 3 + 2 = 32, and "out" at point 2 gives 23.
  auto value = [](std::size_t point, const std::string& name) {
    return 10.0 * static_cast<double>(point) + static_cast<double>(name.size());
  };
  for (std::size_t p = 0; p < orders.size(); ++p) {
    s.BeginData(static_cast<double>(p) * 1e-3);
    for (const std::string& name : orders[p]) s.SendDouble(name, value(p, name));
    s.EndData();
  }
  CSimulationResult* r = Current();
  for (const std::string name : {"out", "in", "b"}) {
    TQVSignal* signal = r->FindSignalBySpiceName("v(" + name + ")");
    ASSERT_NE(signal, nullptr) << name;
    for (std::size_t p = 0; p < orders.size(); ++p)
      if (std::find(orders[p].begin(), orders[p].end(), name) != orders[p].end()) {
        // Checked just where the point carried the vector; what a signal holds at a point that
        // left it out is not laid down here.
        EXPECT_EQ(signal->GetReal(static_cast<int>(p)), value(p, name)) << name << " " << p;
      }
  }
}

namespace {

// One side of a comparison: a session of its own, fed a stream point by point.
class StreamSide : public StreamTest {
 public:
  // GoogleTest declares this pure virtual. An empty body lets the test create such objects itself,
  // and since the framework does not run them, they rely on what the constructors prepare. The
  // using declarations below make the fixture's protected members reachable from outside.
  void TestBody() override {}
  using StreamTest::Analysis;
  using StreamTest::Current;
  using StreamTest::Start;
  using StreamTest::simIF;
};

}  // namespace

// A point handed over in one call stores what its values handed over one by one store: the
// point's names at the same addresses from point to point, as the engine library keeps them,
// then only some of them (a kept set), in another order, at new addresses (a new dictionary),
// with the ground vector among them, and in each kind of storing.
TEST_F(StreamTest, PointsInOneCallStoreWhatTheirValuesOneByOneStore) {
  // The rows cover storing all vectors, the default choice of vectors, a live run that keeps one
  // sample, and noise, where positive values are stored as roots.
  const struct {
    int kind;
    bool keepAll;
    bool liveRun;
  } cases[] = {{ResultType::kTransient, true, false},
               {ResultType::kTransient, false, false},
               {ResultType::kTransient, true, true},
               {ResultType::kNoise, true, false}};
  // Two dictionaries' names, each at addresses of its own.
  const std::vector<std::string> first = {"out", "in", "0", "b"};
  // A copy has equal texts at other addresses. Both vectors stay unchanged from here on, so the
  // addresses within one dictionary are the same from point to point.
  const std::vector<std::string> second = first;
  // Per point: the dictionary and the places of its names the point carries.
  const std::vector<std::pair<const std::vector<std::string>*, std::vector<int>>> points = {
      {&first, {0, 1, 2, 3}}, {&first, {0, 1, 2, 3}}, {&first, {0, 3}},
      {&first, {0, 3}},       {&first, {3, 0}},       {&first, {1}},
      {&second, {0, 1, 2, 3}}, {&second, {0, 3}},     {&second, {0, 3}}};
  // Signs alternate between points and the fraction keeps values away from zero: point 2, place 3
  // gives 23.25, and point 3, place 1 gives -31.25. In the noise row this reaches both the values
  // stored as roots and those stored unchanged.
  auto value = [](std::size_t point, std::size_t place) {
    return (point % 2 ? -1.0 : 1.0) * (10.0 * static_cast<double>(point) +
                                       static_cast<double>(place) + 0.25);
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "kind " << c.kind << " keep all " << c.keepAll
                                    << " live " << c.liveRun);
    // Both are created anew for each row, so neither remembers names or addresses from the row
    // before.
    StreamSide byValue, whole;
    for (StreamSide* side : {&byValue, &whole}) {
      side->Analysis(c.kind)->keepAllPlots = c.keepAll;
      side->simIF.liveRun = c.liveRun;
      CIPCSrvDoc& s = side->Start();
      s.BeginSim(c.kind, "Analysis");
      for (std::size_t p = 0; p < points.size(); ++p) {
        const double reference = static_cast<double>(p + 1) * 1e-3;
        const std::vector<std::string>& dict = *points[p].first;
        // These arrays are rebuilt for each point, but the pointers in them lead to the
        // dictionary's own strings, so repeated points do present the same name addresses.
        std::vector<const char*> names;
        std::vector<double> values;
        for (int place : points[p].second) {
          names.push_back(dict[static_cast<std::size_t>(place)].c_str());
          values.push_back(value(p, static_cast<std::size_t>(place)));
        }
        if (side == &whole) {
          // One call stands for BeginData, all the SendDouble calls and EndData, so the
          // value-by-value part below is skipped for this side.
          s.SendPoint(reference, static_cast<int>(names.size()), names.data(), values.data());
          continue;
        }
        s.BeginData(reference);
        for (std::size_t i = 0; i < names.size(); ++i) s.SendDouble(names[i], values[i]);
        s.EndData();
      }
    }
    CSimulationResult* expected = byValue.Current();
    CSimulationResult* got = whole.Current();
    ASSERT_NE(expected, nullptr);
    ASSERT_NE(got, nullptr);
    ASSERT_EQ(got->GetSignalCount(), expected->GetSignalCount());
    // Signals are compared place by place, so both ways must also create them in the same order
    // and not just with the same contents.
    for (int i = 0; i < expected->GetSignalCount(); ++i) {
      TQVSignal* e = expected->GetSignalAt(i);
      TQVSignal* g = got->GetSignalAt(i);
      ASSERT_NE(e, nullptr);
      ASSERT_NE(g, nullptr);
      EXPECT_EQ(g->GetFullTitle(), e->GetFullTitle());
      ASSERT_EQ(g->GetLength(), e->GetLength()) << e->GetFullTitle();
      for (int k = 0; k < e->GetLength(); ++k)
        EXPECT_EQ(g->GetReal(k), e->GetReal(k)) << e->GetFullTitle() << " at " << k;
    }
  }
}

TEST_F(StreamTest, LiveRunKeepsOneSamplePerSignal) {
  Analysis(ResultType::kTransient)->keepAllPlots = true;
  simIF.liveRun = true;
  CIPCSrvDoc& s = Start();
  s.BeginSim(ResultType::kTransient, "Transient Analysis");
  CSimulationResult* r = Current();
  // Four points are sent and each replaces the one before. What remains is the last, value 3 at 3
  // ms, in the vector's signal and in the index signal alike.
  for (int i = 0; i < 4; ++i) {
    s.BeginData(i * 1e-3);
    s.SendDouble("out", i);
    s.EndData();
  }
  TQVSignal* v = r->FindSignalBySpiceName("v(out)");
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(v->GetLength(), 1);
  EXPECT_EQ(v->GetReal(0), 3.0);
  EXPECT_EQ(r->GetIndexSignal()->GetLength(), 1);
  EXPECT_EQ(r->GetIndexSignal()->GetReal(0), 3e-3);
}

// Each analysis's points go to its own result set's index, under that set's engine name,
// however the analyses follow one another.
TEST_F(StreamTest, EachAnalysisStoresItsReferencesInItsOwnIndexSignal) {
  // The transient comes back after the noise analysis, so an index signal remembered from the
  // previous analysis, or from the first transient, would be found out.
  const std::vector<std::pair<int, const char*>> analyses = {
      {ResultType::kTransient, "Transient Analysis"},
      {ResultType::kNoise, "Noise Analysis"},
      {ResultType::kTransient, "Transient Analysis"}};
  for (const auto& [kind, name] : analyses) Analysis(kind)->keepAllPlots = true;
  CIPCSrvDoc& s = Start();
  for (std::size_t a = 0; a < analyses.size(); ++a) {
    const auto& [kind, name] = analyses[a];
    s.BeginSim(kind, name);
    CSimulationResult* r = Current();
    ASSERT_NE(r, nullptr) << a;
    for (int i = 0; i < 3; ++i) {
      // The references are 0 to 2, then 10 to 12, then 20 to 22, so a point stored in another
      // analysis's index is recognised by its value.
      s.BeginData(static_cast<double>(a * 10 + i));
      s.SendDouble("out", i);
      s.EndData();
    }
    TQVSignal* index = r->GetIndexSignal();
    ASSERT_NE(index, nullptr) << a;
    // The names are compared without regard to letter case.
    EXPECT_TRUE(platform::IEquals(index->GetTitle(), r->GetEngineIndexName()))
        << a << " " << index->GetTitle();
    // Three and not six in the last round: the second transient does not append to the first one's
    // points.
    ASSERT_EQ(index->GetLength(), 3) << a;
    for (int i = 0; i < 3; ++i) EXPECT_EQ(index->GetReal(i), static_cast<double>(a * 10 + i)) << a;
    s.EndSim();
  }
}

TEST_F(StreamTest, NoiseValuesAreStoredAsRootsWhenPositive) {
  Analysis(ResultType::kNoise)->keepAllPlots = true;
  CIPCSrvDoc& s = Start();
  s.BeginSim(ResultType::kNoise, "Noise Analysis");
  s.BeginData(10);
  // 4.0 is stored as its root 2.0. A negative value has no real root and would turn into NaN, so
  // -1.0 is kept as it came.
  s.SendDouble("onoise_spectrum", 4.0);
  s.SendDouble("inoise_spectrum", -1.0);
  s.EndData();
  CSimulationResult* r = Current();
  ASSERT_NE(r->FindSignalBySpiceName("onoise_spectrum"), nullptr);
  EXPECT_EQ(r->FindSignalBySpiceName("onoise_spectrum")->GetReal(0), 2.0);
  EXPECT_EQ(r->FindSignalBySpiceName("inoise_spectrum")->GetReal(0), -1.0);
}

TEST_F(StreamTest, NestedDCSweepStartsItsSecondRunAtTheTurningPoint) {
  Analysis(ResultType::kDCTransfer);  // which answers for code 21 with its nested results set
  Start();
  const std::string recording = OwnFixture("nested_dc.rec");
  // Up to the fourth point (the reference falls back from 1 to 0) the first run goes on.
  std::size_t cut = 0;
  // Each search starts one past the previous match, so after four rounds cut stands at the start
  // of the fourth BeginData line. Playing up to there ends on a whole line.
  for (int n = 0; n < 4; ++n) cut = recording.find("BeginData ", cut + 1);
  ASSERT_NE(cut, std::string::npos);
  Play(recording.substr(0, cut));
  EXPECT_EQ(StreamState().runNumber, 0);
  const std::size_t lineEnd = recording.find('\n', cut);
  // This piece is the BeginData line alone, with its line end. The turning point must thus be
  // recognised from the reference, before any value comes: the run number goes from 0 to 1 and the
  // point index returns to 0.
  Play(recording.substr(cut, lineEnd + 1 - cut));
  EXPECT_EQ(StreamState().runNumber, 1);
  EXPECT_EQ(StreamState().pointIndex, 0);
  EXPECT_EQ(simIF.instrumentRunSignals, std::vector<int>{1}) << "the new run's signals";
  Play(recording.substr(lineEnd + 1));
  CSimulationResult* r = Result(ResultType::kNestedDCTransfer);
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->m_runs, 2);
  // Two runs have one turning point between them, so the project is still told once after the rest
  // has been played.
  EXPECT_EQ(simIF.instrumentRunSignals, std::vector<int>{1}) << "one turning point";
}

TEST_F(StreamTest, SteppedTransientOverThreeResistancesGivesThreeRuns) {
  Analysis(ResultType::kParamTransient)->nestedResults = true;
  Start();
  Play(OwnFixture("steptran.rec"));
  // The three runs are found in one result set, which counts them in m_runs; a set for each run
  // would show 1 here.
  CSimulationResult* r = Result(ResultType::kParamTransient);
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->m_runs, 3);
}

TEST_F(StreamTest, MonteCarloOperatingPointOfFiveRunsGivesFiveRuns) {
  Analysis(ResultType::kMonteCarloOP)->nestedResults = true;
  Start();
  Play(OwnFixture("mc_op.rec"));
  CSimulationResult* r = Result(ResultType::kMonteCarloOP);
  ASSERT_NE(r, nullptr);
  // As with the stepped transient, the count is that of the runs inside one result set, this time
  // for single-point runs.
  EXPECT_EQ(r->m_runs, 5);
}

TEST_F(StreamTest, TwoDimensionSweepGivesOneNamedResultsDocumentPerRun) {
  Analysis(ResultType::kTransient)->keepAllPlotsSweep = true;
  simIF.simIF.sweepRun = true;
  simIF.dimensions = 2;
  auto* sweepDoc = new CSimResParent;
  sweepDoc->Retain();
  simIF.sweepDoc = sweepDoc;
  CIPCSrvDoc& s = Start();
  for (int run = 0; run < 3; ++run) {
    // Set before the analysis begins, since the run's document takes its number from it: the
    // results' name followed by -0, -1 and -2.
    simIF.runIndex = run;
    s.BeginSim(ResultType::kTransient, "Transient Analysis");
    s.BeginData(0);
    s.SendDouble("out", run);
    s.EndData();
    s.EndSim();
  }
  ASSERT_EQ(sweepDoc->GetChildCount(), 3);
  for (int run = 0; run < 3; ++run) {
    CSimResParent* doc = sweepDoc->GetChild(run);
    EXPECT_EQ(doc->m_name, doc->GetSimResult()->m_name + "-" + std::to_string(run));
    TQVSignal* v = doc->GetSimResult()->FindSignalBySpiceName("v(out)");
    ASSERT_NE(v, nullptr) << run;
    // Each run sent its own number as the value, so a point stored in another run's document would
    // show.
    EXPECT_EQ(v->GetReal(0), run);
  }
  sweepDoc->Release();
}

// Every run of a Monte Carlo series names its vectors' signals by the circuit's nets, and its
// own result set answers those names; a net renamed while the series is paused, or between two
// series, names the signals of the runs after it.
TEST_F(StreamTest, MonteCarloRunsNameTheirSignalsByTheNetsOfTheirSeries) {
  Analysis(ResultType::kTransient)->keepAllPlotsMC = true;
  simIF.simIF.monteCarloRun = true;
  simIF.dimensions = 2;
  auto* runsDoc = new CSimResParent;
  runsDoc->Retain();
  simIF.sweepDoc = runsDoc;
  project.project.nets["out"] = "Out";
  CIPCSrvDoc& s = Start();
  // One complete run, with its dictionary sent again each time as the engine would. The value sent
  // for out is the run index, which ties a stored signal to its run.
  auto run = [&](int index) {
    simIF.runIndex = index;
    s.BeginSim(ResultType::kTransient, "Transient Analysis");
    s.BeginDict();
    s.SendDict("time", 0);
    s.SendDict("out", 1);
    s.EndDict();
    s.BeginData(0);
    s.SendDouble("time", 0);
    s.SendDouble("out", index);
    s.EndData();
    s.EndSim();
  };
  struct Step {
    int run;
    const char* netBefore;  // the net's name set before the run, or none
    bool pauseBefore;
    bool endBefore;  // the series before it ended
    const char* signal;
  };
  // Run numbers start again at 0 in the second series, yet its documents are added behind those of
  // the first, so six children are expected, and child i belongs to step i and not to run i. The
  // steps without a new name check that the last one lasts.
  const Step steps[] = {{0, nullptr, false, false, "v(Out)"},
                        {1, nullptr, false, false, "v(Out)"},
                        {2, "Sense", true, false, "v(Sense)"},
                        {3, nullptr, false, false, "v(Sense)"},
                        {0, "Load", false, true, "v(Load)"},
                        {1, nullptr, false, false, "v(Load)"}};
  for (const Step& step : steps) {
    // A rename falls after the series has ended or paused and before the next run begins; this is
    // the gap in which the session has to take up changed net names.
    if (step.endBefore) s.SendEnd();
    if (step.pauseBefore) s.PauseSimulation();
    if (step.netBefore) project.project.nets["out"] = step.netBefore;
    run(step.run);
  }
  ASSERT_EQ(runsDoc->GetChildCount(), static_cast<int>(std::size(steps)));
  for (int i = 0; i < runsDoc->GetChildCount(); ++i) {
    CSimulationResult* r = runsDoc->GetChild(i)->GetSimResult();
    TQVSignal* v = r->FindSignalBySpiceName(steps[i].signal);
    ASSERT_NE(v, nullptr) << i << " " << steps[i].signal;
    EXPECT_EQ(v->GetReal(0), steps[i].run) << i;
    // Asked after all the renames: the first runs must still answer v(Out), so each result set
    // keeps the names it was made with and does not consult the current nets.
    EXPECT_EQ(r->VectorToSignalName("out"), steps[i].signal) << i;
  }
  runsDoc->Release();
}

TEST_F(StreamTest, EverySignalPlacedInTheGraphsTravelsWithItsCall) {
  Analysis(ResultType::kTransient);
  Start();
  Play(EngineFixture("transient.rec"));
  CSimulationResult* r = Result(ResultType::kTransient);
  ASSERT_NE(r, nullptr);
  ASSERT_FALSE(project.signalCalls.empty());
  // Both must be found true at the end, because the loop alone would also pass if neither signal
  // had been sent. For the index signal the last call decides.
  bool axis = false, out = false;
  for (const auto& call : project.signalCalls) {
    EXPECT_EQ(call.op, ProjectOp::RefreshSignalInGraphs);
    ASSERT_NE(call.signal, nullptr);
    EXPECT_EQ(call.signal->GetResult(), r);
    // The index signal goes at the begin of the block, keeping its axis.
    if (call.signal == r->GetIndexSignal())
      axis = call.keepAxis;
    else
      EXPECT_FALSE(call.keepAxis) << call.signal->GetFullTitle();
    out |= call.signal == r->FindSignal("v(out)");
  }
  EXPECT_TRUE(axis);
  EXPECT_TRUE(out);
}

TEST_F(StreamTest, ASweepOfTwoDimensionsPlacesEachRunsSignalInTheGraphs) {
  Analysis(ResultType::kTransient)->keepAllPlotsSweep = true;
  simIF.simIF.sweepRun = true;
  simIF.dimensions = 2;
  auto* sweepDoc = new CSimResParent;
  sweepDoc->Retain();
  simIF.sweepDoc = sweepDoc;
  CIPCSrvDoc& s = Start();
  for (int run = 0; run < 2; ++run) {
    simIF.runIndex = run;
    s.BeginSim(ResultType::kTransient, "Transient Analysis");
    s.BeginData(0);
    s.SendDouble("out", run);
    s.EndData();
    s.EndSim();
  }
  std::vector<TQVSignal*> placed;
  // Other project calls are left out. The remaining two must come in the order of the runs, and
  // each must name the signal in its own run's document, not one shared by both.
  for (const auto& call : project.signalCalls)
    if (call.op == ProjectOp::PlaceSignalInGraphs) placed.push_back(call.signal);
  ASSERT_EQ(placed.size(), 2u);
  for (int run = 0; run < 2; ++run)
    EXPECT_EQ(placed[static_cast<std::size_t>(run)],
              sweepDoc->GetChild(run)->GetSimResult()->FindSignalBySpiceName("v(out)"));
  sweepDoc->Release();
}

TEST_F(StreamTest, FourierResultTakenOverByANewAnalysisStartsEmpty) {
  Analysis(ResultType::kFourier)->keepAllPlots = true;
  CIPCSrvDoc& s = Start();
  s.BeginSim(ResultType::kFourier, "Fourier");
  s.BeginData(1e3);
  s.SendDouble("mag", 1.0);
  s.EndData();
  s.EndSim();
  CSimulationResult* r = Result(ResultType::kFourier);
  ASSERT_NE(r, nullptr);
  ASSERT_GT(r->GetSignalCount(), 0);
  // The second analysis reuses the same result object, so signals and title map must be emptied;
  // otherwise titles of the first analysis would still lead to signals that are gone.
  s.BeginSim(ResultType::kFourier, "Fourier");
  EXPECT_EQ(Current(), r);
  EXPECT_EQ(r->GetSignalCount(), 0);
  EXPECT_TRUE(r->m_titleMap.empty());
}

TEST_F(StreamTest, ACRunWithoutACSourceCompletesWithItsMessage) {
  Analysis(ResultType::kAC)->complexResults = true;
  project.acSource = false;
  Start();
  Play(EngineFixture("ac.rec"));
  CSimulationResult* r = Result(ResultType::kAC);
  ASSERT_NE(r, nullptr);
  // A missing AC source is reported but does not stop the run: the points are stored and the
  // result is marked complete.
  EXPECT_TRUE(r->m_complete);
  EXPECT_GT(r->GetIndexSignal()->GetLength(), 10);
  bool found = false;
  for (const CString& entry : project.log)
    found = found || entry.find(
                         "AC sweep is specified, but no voltage or current source has been "
                         "specified as an AC source") != std::string::npos;
  EXPECT_TRUE(found);
}

TEST_F(StreamTest, DerivedSignalTextsAreParsedAndEvaluatedAtTheEnd) {
  Analysis(ResultType::kTransient);
  CIPCSrvDoc& s = Start();
  const std::string recording = EngineFixture("transient.rec");
  // The recording is split before its first point, so the two signals can be added after the
  // dictionary but before any data.
  const std::size_t data = recording.find("BeginData ");
  Play(recording.substr(0, data));
  CSimulationResult* r = Current();
  ASSERT_NE(r, nullptr);
  TQVSignal* twice = nullptr;
  TQVSignal* broken = nullptr;
  CreateResultSignal(*r, "twice", "twice", "2*v(out)", true, false, false, twice, nullptr);
  // This text lacks a closing parenthesis and cannot be parsed.
  CreateResultSignal(*r, "broken", "broken", "2*(v(out)", true, false, false, broken, nullptr);
  ASSERT_NE(twice, nullptr);
  ASSERT_NE(broken, nullptr);
  // Creating the signal does not parse its text; the expression appears once the second piece has
  // brought the analysis to its end.
  ASSERT_EQ(twice->GetExpression(), nullptr);
  twice->SetHasData(true);
  broken->SetHasData(true);
  Play(recording.substr(data));
  (void)s;
  TQVSignal* v = r->FindSignal("v(out)");
  ASSERT_NE(v, nullptr);
  ASSERT_NE(twice->GetExpression(), nullptr);
  ASSERT_EQ(twice->GetLength(), v->GetLength());
  for (int i = 0; i < v->GetLength(); ++i)
    EXPECT_DOUBLE_EQ(twice->GetReal(i), 2 * v->GetReal(i)) << i;
  // A text that fails to parse leaves its signal without expression and data, and the good signal
  // beside it is still evaluated.
  EXPECT_EQ(broken->GetExpression(), nullptr);
  EXPECT_EQ(broken->GetData(), nullptr);
}

// ---------------------------------------------------------------- real runs

// Linear interpolation of the signal over the index signal at x.
double At(TQVSignal& y, TQVSignal& x, double at) {
  // Takes the first interval whose upper end reaches the wanted position, which supposes rising
  // index values.
  for (int i = 1; i < x.GetLength(); ++i) {
    if (x.GetReal(i) >= at) {
      const double x0 = x.GetReal(i - 1), x1 = x.GetReal(i);
      // Between (0, 0) and (2, 4) the position 1 gives 0 + 4 * (1 - 0) / 2 = 2.
      return y.GetReal(i - 1) + (y.GetReal(i) - y.GetReal(i - 1)) * (at - x0) / (x1 - x0);
    }
  }
  // Reached when the signal ends before the position or has fewer than two points. NaN fails any
  // nearness check, so a run that is too short cannot pass.
  return std::nan("");
}

TEST_F(StreamTest, RealRCTransientThroughTheEngineAndItsRecordingGiveTheSameResult) {
  Analysis(ResultType::kTransient);
  const std::string deck = OwnFixture("rc_step.cir");
  Start();
  {
    // The inner block withdraws these handlers before the recorder below is created, so the second
    // engine run does not feed the session again.
    SessionHandlers handlers(&app.live);
    ASSERT_EQ(ipc_run_simulation(0, 0, 0, deck.c_str()), 0);
  }
  // The callbacks in the order the session relies on.
  std::vector<std::string> order = SessionHandlers::Order();
  // Merges neighbouring equal names, so a point with any number of vectors counts as BeginData,
  // SendDouble, EndData, and the pattern does not depend on the size of the circuit.
  order.erase(std::unique(order.begin(), order.end()), order.end());
  // Nine is the least a run can give: four names before the data, three for one point and two at
  // the end.
  ASSERT_GE(order.size(), 9u);
  EXPECT_EQ(std::vector<std::string>(order.begin(), order.begin() + 6),
            (std::vector<std::string>{"BeginSim", "BeginDict", "SendDict", "EndDict", "BeginData",
                                      "SendDouble"}));
  EXPECT_EQ(std::vector<std::string>(order.end() - 4, order.end()),
            (std::vector<std::string>{"SendDouble", "EndData", "EndSim", "SendEnd"}));
  // Starts behind the four opening names and goes on in threes. The bound leaves out the closing
  // EndSim and SendEnd: with nine names i = 4 is checked, and i = 7 stops the loop because 7 + 2
  // is not below 9.
  for (std::size_t i = 4; i + 2 < order.size(); i += 3)
    EXPECT_EQ(std::vector<std::string>(order.begin() + i, order.begin() + i + 3),
              (std::vector<std::string>{"BeginData", "SendDouble", "EndData"}))
        << i;

  CSimulationResult* live = Result(ResultType::kTransient);
  ASSERT_NE(live, nullptr);
  TQVSignal* v = live->FindSignal("v(out)");
  ASSERT_NE(v, nullptr);
  ASSERT_NE(live->GetIndexSignal(), nullptr);
  // A unit step through an RC low-pass reaches 1 - 1/e, about 0.632, after one time constant, here
  // 1 ms. The engine chooses its own time points, hence the interpolation and a tolerance of half
  // a percent.
  const double expected = 1.0 - std::exp(-1.0);
  EXPECT_NEAR(At(*v, *live->GetIndexSignal(), 1e-3), expected, 0.005 * expected);

  // The same run recorded, then replayed into a new session.
  std::string recording;
  {
    xspice::Recorder recorder;
    ASSERT_EQ(ipc_run_simulation(0, 0, 0, deck.c_str()), 0);
    // Read while the recorder still exists, since it does not outlive this block.
    recording = recorder.Text();
  }
  FakeSessionSimIF simIF2;
  FakeSessionProject project2(&simIF2);
  simIF2.project = simIF2.simIF.project = &project2.project;
  // The same nets are needed for the replayed vectors to get the same signal titles.
  project2.project.nets = project.project.nets;
  project2.logWindow = true;
  simIF2.simIF.SetAnalysis(ResultType::kTransient, new FakeAnalysis);
  // Start works on the fixture's own project, so the run session that the new session will use is
  // added by hand.
  simIF2.AddRunSession(std::make_unique<CRunSession>(nullptr, &simIF2.simIF, true));
  app.pending = &project2;
  // The old session is destroyed first, because its destructor clears the live slot and the
  // simulating flag; done after the new one was set up, it would wipe out the new session's
  // entries. The slot is then filled by hand, since Play reads it.
  session.reset();
  session = std::make_unique<CIPCSrvDoc>(app);
  app.live = session.get();
  Play(recording);
  CSimulationResult* replayed = simIF2.GetRunSession(0)->GetResult(ResultType::kTransient);
  ASSERT_NE(replayed, nullptr);
  ASSERT_EQ(replayed->GetSignalCount(), live->GetSignalCount());
  for (int i = 0; i < live->GetSignalCount(); ++i) {
    TQVSignal* a = live->GetSignalAt(i);
    TQVSignal* b = replayed->GetSignalAt(i);
    // A place may be empty, but then it must be empty in both results.
    ASSERT_EQ(a == nullptr, b == nullptr);
    if (!a) continue;
    EXPECT_EQ(a->GetTitle(), b->GetTitle());
    ASSERT_EQ(a->GetLength(), b->GetLength()) << a->GetTitle();
    for (int k = 0; k < a->GetLength(); ++k)
      ASSERT_EQ(a->GetReal(k), b->GetReal(k)) << a->GetTitle() << k;
  }
  // The session is a member of the fixture and would outlive the second project and analysis
  // interface, which are locals of this test, so it has to go before they do.
  session.reset();
}

}  // namespace

namespace {

// A one-dimension series of a scalar analysis (an operating point per run): each run's point
// goes to the run's sweep position; the x axis is the swept parameter with its run values.
class ScalarSeriesTest : public StreamTest {
 protected:
  // Plays a whole series, one operating point per run. Run n has the parameter value 1000 * (n +
  // 1) and sends 0.5 * n for out, so run 2 has 3000 and 1.0.
  void Run(int runs, bool monteCarlo, SessionSeriesParameter parameter, bool positionKind) {
    FakeAnalysis* op = Analysis(ResultType::kOperatingPoint);
    // Both storing options are set, so the helper serves a sweep and a Monte Carlo series alike;
    // the run flag set below decides which of them it is.
    op->keepAllPlotsSweep = op->keepAllPlotsMC = true;
    simIF.options.isScalar = true;
    (monteCarlo ? simIF.simIF.monteCarloRun : simIF.simIF.sweepRun) = true;
    simIF.dimensions = 1;
    parameter.positionKind = positionKind;
    CIPCSrvDoc& s = Start();
    for (int run = 0; run < runs; ++run) {
      // Run index and sweep position are moved together before the analysis begins. The position
      // tells where the run's single point is stored, which makes three runs one signal of length
      // 3.
      simIF.runIndex = simIF.sweepPosition = run;
      parameter.value = 1000.0 * (run + 1);
      (monteCarlo ? simIF.monteCarloParameter : simIF.sweepParameter) = parameter;
      s.BeginSim(ResultType::kOperatingPoint, "Operating Point");
      s.BeginData(0);
      s.SendDouble("out", 0.5 * run);
      s.EndData();
      s.EndSim();
    }
  }
};

TEST_F(ScalarSeriesTest, TheSweptParameterOfADeviceIsTheIndexWithItsRunValues) {
  struct Case {
    const char* device;
    bool positionKind;
    const char* title;
    double values[3];
  };
  // Without a device the title is the parameter's name alone, with no leading dot. With the
  // position kind the axis holds the run positions 0, 1 and 2, although the same values 1000 to
  // 3000 are supplied.
  for (const Case& c : {Case{"R1", false, "R1.resistance", {1000, 2000, 3000}},
                        Case{"", false, "resistance", {1000, 2000, 3000}},
                        Case{"R1", true, "R1.resistance", {0, 1, 2}}}) {
    SCOPED_TRACE(c.title);
    // Brings the fixture back to its state before a start, so that each case builds its own
    // series; the project has to be offered again because the last session took it.
    session.reset();
    simIF.simIF.runSessions.clear();
    simIF.simIF.currentResult = nullptr;
    app.pending = &project;
    SessionSeriesParameter p;
    p.present = true;
    p.name = "resistance";
    p.device = c.device;
    Run(3, false, p, c.positionKind);
    CSimulationResult* r = Result(ResultType::kOperatingPoint);
    ASSERT_NE(r, nullptr);
    TQVSignal* index = r->GetIndexSignal();
    ASSERT_NE(index, nullptr);
    EXPECT_EQ(index->GetTitle(), c.title);
    EXPECT_TRUE(index->display);
    ASSERT_EQ(index->GetLength(), 3);
    TQVSignal* v = r->FindSignalBySpiceName("v(out)");
    ASSERT_NE(v, nullptr);
    for (int run = 0; run < 3; ++run) {
      // Axis and vector are checked at the same place: a run's point and its parameter value must
      // go to the same position.
      EXPECT_EQ(index->GetReal(run), c.values[run]) << run;
      EXPECT_EQ(v->GetReal(run), 0.5 * run) << run;
    }
  }
}

TEST_F(ScalarSeriesTest, AMonteCarloSeriesWithoutParameterIsIndexedByIndex) {
  // The parameter is left at its default, not marked as present, so there is no name to take for
  // the axis and it falls back to the title "index".
  Run(2, true, SessionSeriesParameter{}, false);
  CSimulationResult* r = Result(ResultType::kOperatingPoint);
  ASSERT_NE(r, nullptr);
  ASSERT_NE(r->GetIndexSignal(), nullptr);
  EXPECT_EQ(r->GetIndexSignal()->GetTitle(), "index");
  TQVSignal* v = r->FindSignalBySpiceName("v(out)");
  ASSERT_NE(v, nullptr);
  // The second run's value, 0.5 * 1, must stand at place 1: the runs are still stored by position
  // when no parameter names the axis.
  EXPECT_EQ(v->GetReal(1), 0.5);
}

}  // namespace
