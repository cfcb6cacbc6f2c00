// The parameter sweep of an analysis on a circuit project, with a control that keeps the
// circuit's values as the program sets them and an engine that records what each run saw:
// the runs and their order, the results tree, the run indices, pause and continuation, the
// refusals, and the circuit given back its values at the end.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "ProjectFixture.h"
#include "ProjectSimIfBinding.h"
#include "zantrax/analyses/testing/FakeSimIfServices.h"
#include "zantrax/results/RunSession.h"
#include "zantrax/results/simResDoc.h"
#include "zantrax/scenarios/ScenarioArray.h"

namespace zxtest {
namespace {

using platform::automation::Args;
using zantrax::CircuitProjectSimIF;
using zantrax::CSimulation;
using zantrax::CSimResParent;
using zantrax::CSimulationResult;
using zantrax::TParameterDistribution;
using zantrax::TPartDistribution;
using zantrax::TScenarioArray;

// What the circuit held when a run started, and where the interface stood.
struct SweepSeenRun {
  // Zero marks a run started afresh. The continuation that Go asks for after a pause arrives as 1,
  // and NewRuns sorts the records by this field.
  int resume = 0;
  std::string r1, v1, q1Model;
  // Copied by value for each run, because the interface goes on changing its own array while the
  // sweep moves through its levels.
  std::array<std::int16_t, 10> runIndices{};
  int runCounter = 0;
  // Kept just to be compared by address with the results in the session's tree.
  CSimulationResult* current = nullptr;
};

// Records each run; `during` may pause (run state 1) or reset (2) the project in it.
class SweepEngine final : public zantrax::SimIfEngine {
 public:
  // Takes a snapshot of the circuit as the control last left it, so a swept value shows up here
  // only if it was written before the run was started. The record is stored before the hook is
  // called, so a pause or reset made there still leaves this run counted.
  int RunSimulation(int resume, char, char, const char*) override {
    SweepSeenRun seen;
    seen.resume = resume;
    seen.r1 = (*values)["r1.resistance"];
    seen.v1 = (*values)["v1.dc"];
    seen.q1Model = (*values)["q1.model"];
    seen.runIndices = simIF->m_runIndices;
    seen.runCounter = simIF->m_runCounter;
    seen.current = simIF->GetCurrentResult();
    runs.push_back(seen);
    // The run number is the size of the list after the push, so the first run is 1. Continuations
    // count too: after a pause in run 3, the Go that finishes it is run 4.
    if (during) during(static_cast<int>(runs.size()));
    // The run has ended unless it was paused: the session is live no more.
    if (project->GetRunState() != 1) simApp->liveSession = false;
    return 0;
  }
  // The runs that were not continuations of a paused one.
  std::vector<SweepSeenRun> NewRuns() const {
    // A paused and continued run leaves two records, one with resume 0 and one with resume 1.
    // Dropping the second gives one record per swept value: five values with one pause make six
    // records and five new runs.
    std::vector<SweepSeenRun> out;
    for (const SweepSeenRun& r : runs)
      if (r.resume == 0) out.push_back(r);
    return out;
  }

  // This pointer and the three after it are filled in by the fixture's SetUp. RunSimulation uses
  // them without a check, so they must be set before the first run.
  std::map<std::string, std::string>* values = nullptr;
  CircuitProjectSimIF* simIF = nullptr;
  zantrax::testing::FakeSimIfApp* simApp = nullptr;
  CCircuitProject* project = nullptr;
  std::vector<SweepSeenRun> runs;
  // An empty function leaves the runs undisturbed. Tests set it back to nullptr before Go when the
  // rest of the sweep should run through.
  std::function<void(int)> during;
};

// A recorded value of a part parameter or model as the program set it.
struct SetValue {
  // The key is the lower-cased part and parameter, such as "r1.resistance". The text is what the
  // program passed, except that a restored model is logged as "original".
  std::string key, text;
  // For a parameter this is the fourth argument of SetParamValue. For models the script fills it
  // in itself: 1 for a restore, 0 for a swap.
  int redraw = 0;
};

// Runs real sweeps of a project against a scripted control and a recording engine. The two meet in
// the values map: the control's setters write it and the engine reads it at the start of each run,
// so a record shows what had reached the circuit by then. The set list keeps the same writes in
// order, which lets tests tell a swept value from a restored original.
class SweepRunnerTest : public ProjectWorld {
 protected:
  void SetUp() override {
    ProjectWorld::SetUp();
    // The interface and its engine are installed before the project is made, and onControl is
    // filled before the schematic is added, so that both are in place when the project and the
    // control come into being.
    zantrax::InstallProjectSimIF(&simApp, &engine);
    onControl = [this](ScriptedControl& c) { ScriptCircuit(c); };
    project = NewProject("Divider");
    doc = AddShownSchematic(*project, "Top");
    // The cast gives null if the project has another kind of interface. The assertion then ends
    // SetUp before the engine is given a null pointer.
    simIF = dynamic_cast<CircuitProjectSimIF*>(project->GetProjectSimIF());
    ASSERT_NE(simIF, nullptr);
    engine.values = &values;
    engine.simIF = simIF;
    engine.simApp = &simApp;
    engine.project = project;
    dc = simIF->GetAnalysis(1);
    // The same text is what the script of SelectModelFromZDF recognises as QP, so the two have to
    // be changed together.
    app->modelTexts["QP"] = "(PrimitiveBehavior QP)";
  }

  // The control keeps the parameters the program sets and answers them back.
  void ScriptCircuit(ScriptedControl& c) {
    // The deck is fixed text and does not follow the sweep. Swept values are seen in the values
    // map alone.
    c.Answer(Id("GetDeckBody"), Variant(std::string("V1 in 0 DC 5\r\nR1 in out 4.7k\r\nR2 out 0 "
                                                    "1k\r\n")));
    // As the control answers it: a value element.
    c.Answer(Id("GetParamValue"), [this](const Args& a) {
      // Looking up an unknown key adds it with an empty text, so a parameter missing from the
      // starting map does not fail here.
      const zantrax::CValue v(values[platform::AsciiLower(a.Text(0) + "." + a.Text(1))],
                              zantrax::kTypeReal, 1);
      return Variant(std::string(v.WriteParseTree()));
    });
    // Both records are needed: the map holds the latest value for the engine, while the list keeps
    // every write with its redraw mark, including those that repeat a value.
    c.Answer(Id("SetParamValue"), [this](const Args& a) {
      const std::string key = platform::AsciiLower(a.Text(0) + "." + a.Text(1));
      values[key] = a.Text(2);
      set.push_back({key, a.Text(2), a.I2(3)});
      return Variant();
    });
    c.Answer(Id("GetModelName"), [this](const Args&) { return Variant(values["q1.model"]); });
    // Logged as "original" and not by the model's name, so that a test can tell a restore from a
    // swap to a model that happens to have the same name.
    c.Answer(Id("RestoreModelFromOriginal"), [this](const Args& a) {
      values["q1.model"] = originalModel;
      set.push_back({platform::AsciiLower(a.Text(0)) + ".model", "original", 1});
      return Variant(std::int16_t{1});
    });
    c.Answer(Id("SelectModelFromZDF"), [this](const Args& a) {
      // Any text but the one registered for QP leaves "?" as the model, so a wrong model text
      // shows in the next run's record.
      values["q1.model"] = a.Text(1) == "(PrimitiveBehavior QP)" ? "QP" : "?";
      set.push_back({platform::AsciiLower(a.Text(0)) + ".model", a.Text(1), 0});
      return Variant(std::int16_t{1});
    });
  }

  // A distribution of the first schematic at a level.
  TParameterDistribution* Distribution(const char* part, const char* param, int level,
                                       const char* base) {
    // The base is the value the sweep takes for the circuit's own. A swept value equal to it is
    // answered by writing the original back, so the base given here should agree with the starting
    // values unless a test wants them to differ in form.
    auto* d = new TParameterDistribution;
    d->paramtype = zantrax::kParamPart;
    d->partName = part;
    d->paramName = param;
    d->level = level;
    d->circuit = doc;
    d->cktTitle = doc->GetTitle();
    d->base->SetText(base);
    return d;
  }
  // Both ends belong to the range: 1000 to 3000 by 1000 means three values. The number is not
  // worked out here, so the count given to SweepArray has to match.
  static void Linear(TParameterDistribution& d, double start, double end, double step) {
    d.disttype = zantrax::kDistLinear;
    d.start = start;
    d.end = end;
    d.increment = step;
  }
  static void List(TParameterDistribution& d, std::vector<std::string> texts, int type) {
    // Texts become a model list and every other type an arbitrary list, so the type given here
    // settles both how the list is swept and how its values are stored.
    d.disttype = type == zantrax::kTypeString ? zantrax::kDistModelList : zantrax::kDistArbitrary;
    for (const std::string& t : texts) d.valueList.emplace_back(t, type, -1);
  }
  // The part distributions of the analysis's new sweep array, with the counts of its levels.
  TScenarioArray& SweepArray(CSimulation& analysis, std::vector<TParameterDistribution*> swept,
                             std::vector<int> counts) {
    auto* array = new TScenarioArray;
    array->Retain();
    array->isSweepArray = true;
    // Each distribution gets a part distribution of its own, titled with its part's name.
    for (TParameterDistribution* d : swept) {
      auto* part = new TPartDistribution;
      part->title = d->partName;
      part->circuit = doc;
      part->Add(d);
      part->Retain();
      array->partDistributions.push_back(part);
    }
    // The position in counts is the level: {3, 2} means three values at level 0 and two at level
    // 1. The counts are set apart from the distributions, which lets a test give a level a
    // parameter but no values.
    for (std::size_t i = 0; i < counts.size(); ++i) array->scenarioCount[i] = counts[i];
    analysis.SetSweepArray(array);
    return *array;
  }
  // S1: R1.resistance 1k to 3k by 1k at level 0 (base 4.7k), V1.dc {1, 2} at level 1 (base 5).
  void SweepS1() {
    // Three values outside and two inside make six runs, with V1 changing fastest.
    TParameterDistribution* r1 = Distribution("R1", "resistance", 0, "4.7k");
    Linear(*r1, 1000, 3000, 1000);
    TParameterDistribution* v1 = Distribution("V1", "dc", 1, "5");
    List(*v1, {"1", "2"}, zantrax::kTypeReal);
    SweepArray(*dc, {r1, v1}, {3, 2});
  }
  void Run(CSimulation& analysis) {
    // The analysis has to be the project's current one, or RunSweep runs nothing; the last case of
    // RefusedSweepsRunNothing shows that.
    project->m_currentAnalysis = &analysis;
    analysis.RunSweep(*simIF->GetSimIfProject(), 3);
  }
  // The Go command on the paused project, as the main window gives it.
  void Go() { project->RunSimulation(true); }
  // The engine pauses the project in its run number n (1 for the first).
  void PauseInRun(int n) {
    // The run number is captured by value because the hook outlives this call. The run state must
    // be 1 before the hook returns: the engine looks at it right afterwards and ends the live
    // session for any other state.
    engine.during = [this, n](int run) {
      if (run != n) return;
      project->SetRunState(1);
      simApp.liveSession = true;
      app->liveSession = true;
    };
  }
  std::vector<std::pair<double, double>> AppliedPairs(const std::vector<SweepSeenRun>& runs) {
    std::vector<std::pair<double, double>> pairs;
    // Compared as numbers, since the same value may be written as "1k" or "1000".
    for (const SweepSeenRun& r : runs) pairs.push_back({Number(r.r1), Number(r.v1)});
    return pairs;
  }
  static double Number(const std::string& text) {
    zantrax::CValue v;
    // Understands the scale letters of circuit values: "4.7k" becomes 4700.
    v.SetRealFromText(text);
    return v.GetDouble();
  }
  zantrax::CRunSession* LastSession() {
    // Null when no session exists yet, so callers assert on it or use it only after a sweep that
    // made one.
    return simIF->GetSessionCount() ? simIF->GetSession(simIF->GetSessionCount() - 1) : nullptr;
  }
  // Counts every call since the control was made, not just those of the latest sweep.
  int Calls(const char* method) { return static_cast<int>(ControlOf(*doc).CallsOf(Id(method)).size()); }

  zantrax::testing::FakeSimIfApp simApp;
  SweepEngine engine;
  // The same values as the bases that most tests give, so a finished sweep can be checked by
  // comparing with these texts.
  std::map<std::string, std::string> values{
      {"r1.resistance", "4.7k"}, {"v1.dc", "5"}, {"q1.model", "QN"}};
  std::string originalModel = "QN";
  // In the order of writing, with the restores of a finished sweep at the end. Tests read swept
  // values from the front and originals from the back.
  std::vector<SetValue> set;
  CCircuitProject* project = nullptr;
  zantrax::CCktDoc* doc = nullptr;
  CircuitProjectSimIF* simIF = nullptr;
  CSimulation* dc = nullptr;
};

using Pairs = std::vector<std::pair<double, double>>;
const Pairs kS1Runs = {{1000, 1}, {1000, 2}, {2000, 1}, {2000, 2}, {3000, 1}, {3000, 2}};

// Checks the order of the runs first, then the tree: the top result holds the level 0 values, and
// it has one child per value whose result holds the level 1 values.
TEST_F(SweepRunnerTest, S1RunsEveryCombinationLevelZeroOutermostIntoATreeOfResults) {
  SweepS1();
  Run(*dc);

  ASSERT_EQ(engine.runs.size(), 6u);
  EXPECT_EQ(AppliedPairs(engine.runs), kS1Runs);
  // The counter starts at 0 and runs on through all levels; it does not start again with each
  // outer value.
  for (int i = 0; i < 6; ++i) EXPECT_EQ(engine.runs[static_cast<std::size_t>(i)].runCounter, i);
  // The third run is R1 at 2k, index 1, with V1 at its first value, index 0. The eight levels not
  // in use stay at -1.
  const SweepSeenRun& twoK1 = engine.runs[2];
  EXPECT_EQ(twoK1.runIndices, (std::array<std::int16_t, 10>{1, 0, -1, -1, -1, -1, -1, -1, -1, -1}));

  zantrax::CRunSession* session = LastSession();
  ASSERT_NE(session, nullptr);
  ASSERT_EQ(session->GetDocCount(), 1);
  CSimResParent* top = session->GetDoc(0);
  ASSERT_NE(top->GetSimResult(), nullptr);
  EXPECT_EQ(top->GetSimResult()->m_name, "R1.resistance");
  EXPECT_TRUE(top->GetSimResult()->m_sweepContainer);
  EXPECT_TRUE(top->GetSimResult()->m_complete) << "finished at the end";
  zantrax::TQVSignal* r1 = top->GetSimResult()->FindSignal("R1.resistance");
  ASSERT_NE(r1, nullptr);
  EXPECT_EQ(r1->GetLength(), 3);
  EXPECT_EQ(r1->GetReal(2), 3000.0);
  ASSERT_EQ(top->GetChildCount(), 3);
  for (int k = 0; k < 3; ++k) {
    SCOPED_TRACE(k);
    CSimResParent* child = top->GetChild(k);
    CSimulationResult* result = child->GetSimResult();
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->m_name, "V1.dc");
    // The child knows its outer index only. Its own level stays at -1, because the one result
    // gathers both values of V1.
    EXPECT_EQ(child->m_runIndices[0], k);
    EXPECT_EQ(child->m_runIndices[1], -1);
    EXPECT_EQ(child->m_parent, top);
    zantrax::TQVSignal* v1 = result->FindSignal("V1.dc");
    ASSERT_NE(v1, nullptr);
    EXPECT_TRUE(v1->sweptParameter);
    EXPECT_EQ(v1->sweepLevel, 1);
    EXPECT_EQ(v1->runIndices[0], k);
    EXPECT_EQ(v1->runIndices[1], -1);
    ASSERT_EQ(v1->GetLength(), 2);
    EXPECT_EQ(v1->GetReal(0), 1.0);
    EXPECT_EQ(v1->GetReal(1), 2.0);
    // Each run of the inner level streamed into its level's result.
    EXPECT_EQ(engine.runs[static_cast<std::size_t>(2 * k)].current, result);
  }
}

// Sets marks and draws that a sweep might disturb, then checks that the values, the run indices,
// the counter and the marks are back once it has ended.
TEST_F(SweepRunnerTest, AfterS1TheCircuitAndTheInterfaceAreAsBefore) {
  SweepS1();
  // Cleared although the analysis is about to be swept: the six runs below show that a sweep asked
  // for directly does not depend on this mark.
  dc->m_outputs.enabled = false;
  project->m_groupDraws["lot"] = 0.5;
  // Shown 3-D graphs of the DC sweep: of the sweep's run (its session is the first), of
  // another run, and one of the sweep's run without a window.
  FakeNode window("TGraphForm", nullptr);
  // The first two graphs differ only in the third argument, 0 for the sweep's session and 1 for
  // another. The third graph matches the session but gets no window below.
  auto* ofRun = new FakePlotGraph("S1", 1, 0, 6, 2);
  auto* otherRun = new FakePlotGraph("Other", 1, 1, 6, 2);
  auto* hidden = new FakePlotGraph("Hidden", 1, 0, 6, 2);
  ofRun->graphForm = otherRun->graphForm = &window;
  for (FakePlotGraph* g : {ofRun, otherRun, hidden}) project->AddGraphDoc(g);
  Run(*dc);
  ASSERT_EQ(engine.runs.size(), 6u);
  EXPECT_EQ(ofRun->surfaceFinishes, 1) << "its depth axis automatic again";
  EXPECT_EQ(otherRun->surfaceFinishes, 0);
  EXPECT_EQ(hidden->surfaceFinishes, 0);

  EXPECT_EQ(values["r1.resistance"], "4.7k");
  EXPECT_EQ(values["v1.dc"], "5");
  ASSERT_GE(set.size(), 2u);
  // Two parameters were swept, so the last two writes are their restores, and this is the first of
  // them.
  EXPECT_EQ(set[set.size() - 2].redraw, 1) << "the originals are written as given, redrawn";
  // Once for the whole sweep of six runs, paired with one decrease at the end.
  EXPECT_EQ(Calls("PreserveOriginalModels"), 1);
  EXPECT_EQ(Calls("DecreaseModelRefCounts"), 1);
  EXPECT_EQ(simIF->m_runIndices, (std::array<std::int16_t, 10>{-1, -1, -1, -1, -1, -1, -1, -1, -1, -1}));
  EXPECT_EQ(simIF->m_runCounter, -1);
  EXPECT_FALSE(simIF->IsSweepRun());
  EXPECT_TRUE(project->m_groupDraws.empty());
  EXPECT_EQ(simApp.idleShown, 1);
  EXPECT_FALSE(dc->m_outputs.enabled) << "the enabled mark as it was";
  EXPECT_FALSE(project->m_pausedSweep);
  EXPECT_FALSE(dc->SweepInProgress());

  // The enabled mark set before stays set.
  dc->m_outputs.enabled = true;
  // The same sweep array is used a second time, so the first sweep must have left it fit to run
  // again.
  Run(*dc);
  EXPECT_TRUE(dc->m_outputs.enabled);
  EXPECT_EQ(simIF->GetSessionCount(), 2) << "a second sweep has a session of its own";
}

TEST_F(SweepRunnerTest, AValueEqualToTheBaseWritesTheOriginalAsGiven) {
  // The circuit's text, the base "4.7K" and the list's "4.7k" are all 4700 but differ as text. The
  // comparison is therefore by value, and the text seen in a run tells where it came from.
  values["r1.resistance"] = "4700";
  TParameterDistribution* r1 = Distribution("R1", "resistance", 0, "4.7K");
  List(*r1, {"1k", "4.7k", "3k"}, zantrax::kTypeReal);
  SweepArray(*dc, {r1}, {3});
  Run(*dc);
  ASSERT_EQ(engine.runs.size(), 3u);
  EXPECT_EQ(engine.runs[0].r1, "1k");
  EXPECT_EQ(engine.runs[1].r1, "4700") << "the circuit's own text, not the list's";
  EXPECT_EQ(engine.runs[2].r1, "3k");
  ASSERT_GE(set.size(), 3u);
  EXPECT_EQ(set[0].redraw, 0) << "a swept value is written without redrawing";
  EXPECT_EQ(set[1].redraw, 1) << "the original through ApplyParameterValue";
}

TEST_F(SweepRunnerTest, AModelListRestoresTheOriginalModelForTheBaseAndSwapsInTheOther) {
  auto* q1 = Distribution("Q1", "model", 0, "");
  // Distribution sets up a part parameter, so the kind is changed to a model name here and the
  // base is given as a string, not as a value to be read as a number.
  q1->paramtype = zantrax::kParamModelName;
  q1->base->SetString("QN");
  List(*q1, {"QN", "QP"}, zantrax::kTypeString);
  SweepArray(*dc, {q1}, {2});
  Run(*dc);

  ASSERT_EQ(engine.runs.size(), 2u);
  EXPECT_EQ(engine.runs[0].q1Model, "QN");
  EXPECT_EQ(engine.runs[1].q1Model, "QP");
  ASSERT_GE(set.size(), 3u);
  // The writes in order are the restore for QN in the first run, the swap to QP in the second, and
  // the restore when the sweep ends.
  EXPECT_EQ(set[0].text, "original") << "the part's own model back, no database model";
  EXPECT_EQ(set[1].text, "(PrimitiveBehavior QP)");
  // Only QP was fetched; the base model needs no text from the application.
  EXPECT_EQ(app->restoredModels, std::vector<std::string>{"QP"});
  EXPECT_EQ(set.back().text, "original") << "the end gives the part its model again";
  EXPECT_EQ(values["q1.model"], "QN");

  // The swept-parameter signal keeps the model names as text.
  CSimResParent* top = LastSession()->GetDoc(0);
  zantrax::TQVSignal* names = top->GetSimResult()->FindSignal("Q1.model");
  ASSERT_NE(names, nullptr);
  ASSERT_TRUE(names->IsStringVector());
  EXPECT_EQ(names->GetValueText(0), "QN");
  EXPECT_EQ(names->GetValueText(1), "QP");
  EXPECT_TRUE(names->HasData());
}

// Each refusal runs nothing; where a sweep was set up its originals are written back.
TEST_F(SweepRunnerTest, RefusedSweepsRunNothing) {
  struct Case {
    const char* what;
    std::function<CSimulation*()> setUp;  // the analysis, the project's current one unless null
    const char* message;                  // nullptr: no message
    // True when the sweep got far enough to be prepared before it was refused, so that ending it
    // writes the originals and shows the idle state once.
    bool restores;
  };
  const Case cases[] = {
      {"never given a sweep",
       [this] {
         dc->SetSweepArray(nullptr);
         return dc;
       },
       "The sweep has not been defined.  Can't run it.", false},
      {"level 0 has no values",
       [this] {
         TParameterDistribution* r1 = Distribution("R1", "resistance", 0, "4.7k");
         Linear(*r1, 1000, 3000, 1000);
         // The distribution itself is complete; the count of 0 alone is what causes the refusal.
         SweepArray(*dc, {r1}, {0});
         return dc;
       },
       "The sweep has not been defined.  Can't run it.", true},
      {"level 1 has no parameter, level 2 has values",
       [this] {
         TParameterDistribution* r1 = Distribution("R1", "resistance", 0, "4.7k");
         Linear(*r1, 1000, 3000, 1000);
         TParameterDistribution* v1 = Distribution("V1", "dc", 2, "5");
         List(*v1, {"1", "2"}, zantrax::kTypeReal);
         // A gap in the levels is refused. An inner level that has a parameter but a count of 0 is
         // not, as the next test shows.
         SweepArray(*dc, {r1, v1}, {3, 0, 2});
         return dc;
       },
       "The sweep has not been defined.  Can't run it.", true},
      {"an operating point without Spice's .op",
       [this] {
         auto* op = static_cast<zantrax::COpAnal*>(simIF->GetAnalysis(0));
         // This is refused before anything is prepared, so no original is written back.
         op->useTransientOP = true;
         TParameterDistribution* r1 = Distribution("R1", "resistance", 0, "4.7k");
         Linear(*r1, 1000, 3000, 1000);
         SweepArray(*op, {r1}, {3});
         return op;
       },
       "You must check the box for 'Spice .op' before running a swept analysis.", false},
      {"no current analysis",
       [this] {
         SweepS1();
         // The sweep of dc is well defined here. The null becomes the project's current analysis
         // while RunSweep is still called on dc, so the missing current analysis is the only
         // reason for not running.
         return nullptr;
       },
       nullptr, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // All cases share one fixture, so whatever the checks read is cleared first and R1 gets its
    // starting value again.
    Messages().Clear();
    engine.runs.clear();
    set.clear();
    simApp.idleShown = 0;
    values["r1.resistance"] = "4.7k";
    CSimulation* analysis = c.setUp();
    project->m_currentAnalysis = analysis;
    (analysis ? analysis : dc)->RunSweep(*simIF->GetSimIfProject(), 3);

    EXPECT_TRUE(engine.runs.empty());
    if (c.message) {
      ASSERT_EQ(Messages().messages.size(), 1u);
      EXPECT_EQ(Messages().Last().text, c.message);
      EXPECT_EQ(Messages().Last().caption, "Alert");
    } else {
      EXPECT_TRUE(Messages().messages.empty());
    }
    if (c.restores) {
      // Only the originals, each written as given.
      ASSERT_FALSE(set.empty());
      EXPECT_EQ(set[0].key, "r1.resistance");
      for (const SetValue& v : set) {
        // The loop allows for both parameters, since the case with the gap also sweeps V1, whose
        // original is 5.
        EXPECT_EQ(v.text, v.key == "r1.resistance" ? "4.7k" : "5") << v.key;
        EXPECT_EQ(v.redraw, 1) << v.key;
      }
      EXPECT_EQ(simApp.idleShown, 1);
    } else {
      EXPECT_TRUE(set.empty());
    }
    EXPECT_FALSE(simIF->IsSweepRun());
    EXPECT_FALSE((analysis ? analysis : dc)->SweepInProgress());
  }
}

TEST_F(SweepRunnerTest, AnInnerLevelWithoutValuesGivesEmptyResultsAndNoRun) {
  TParameterDistribution* r1 = Distribution("R1", "resistance", 0, "4.7k");
  Linear(*r1, 1000, 3000, 1000);
  TParameterDistribution* v1 = Distribution("V1", "dc", 1, "5");
  List(*v1, {"1", "2"}, zantrax::kTypeReal);
  // Three outer values times no inner ones make no run, yet the sweep is not refused: each outer
  // value still gets its child, with an empty V1 signal.
  SweepArray(*dc, {r1, v1}, {3, 0});
  Run(*dc);
  EXPECT_TRUE(engine.runs.empty());
  // The streamed text is evaluated only when the check fails, so Last is not asked of an empty
  // list.
  EXPECT_TRUE(Messages().messages.empty()) << Messages().Last().text;
  CSimResParent* top = LastSession()->GetDoc(0);
  ASSERT_EQ(top->GetChildCount(), 3);
  for (int k = 0; k < 3; ++k) {
    zantrax::TQVSignal* s = top->GetChild(k)->GetSimResult()->FindSignal("V1.dc");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->GetLength(), 0);
  }
}

// Pauses a sweep from inside a run and checks what the project keeps meanwhile: the analysis, the
// level, the saved indices and the result. Go then continues from these, and a reset drops them.
// The originals must stay remembered through every pause, because the circuit holds a swept value
// then.
class SweepPauseTest : public SweepRunnerTest {
 protected:
  // One level, R1 at 1k ... 5k.
  void FiveValues() {
    TParameterDistribution* r1 = Distribution("R1", "resistance", 0, "4.7k");
    Linear(*r1, 1000, 5000, 1000);
    SweepArray(*dc, {r1}, {5});
  }
};

TEST_F(SweepPauseTest, APauseInTheThirdRunKeepsWhereItStoppedAndGoRunsTheRestOnce) {
  FiveValues();
  PauseInRun(3);
  Run(*dc);
  ASSERT_EQ(engine.runs.size(), 3u);
  EXPECT_TRUE(project->m_pausedSweep);
  EXPECT_EQ(project->m_sweepAnalysis, dc);
  EXPECT_EQ(project->m_pausedSweepLevel, 0);
  // The third of five values, 3k, has index 2.
  EXPECT_EQ(project->m_sweepSavedIndex[0], 2);
  EXPECT_NE(project->m_pausedSweepResult, nullptr);
  EXPECT_EQ(values["r1.resistance"], "3k") << "the circuit stays at the paused value";
  EXPECT_TRUE(simIF->IsSweepRun());
  // The reference counts are lowered when the sweep ends, and a pause is not an end.
  EXPECT_EQ(Calls("DecreaseModelRefCounts"), 0);

  engine.during = nullptr;
  Go();
  // Three runs up to the pause, one continuation of 3k, then 4k and 5k.
  ASSERT_EQ(engine.runs.size(), 6u);
  EXPECT_EQ(engine.runs[3].resume, 1) << "Go finishes the paused run first";
  std::vector<std::string> applied;
  for (const SweepSeenRun& r : engine.NewRuns()) applied.push_back(r.r1);
  EXPECT_EQ(applied, (std::vector<std::string>{"1k", "2k", "3k", "4k", "5k"}));
  EXPECT_EQ(values["r1.resistance"], "4.7k") << "the value from before the sweep, not 3k";
  EXPECT_FALSE(project->m_pausedSweep);
  EXPECT_EQ(Calls("PreserveOriginalModels"), 1);
  EXPECT_EQ(Calls("DecreaseModelRefCounts"), 1);
  CSimResParent* top = LastSession()->GetDoc(0);
  EXPECT_EQ(simIF->GetSessionCount(), 1) << "the continued sweep keeps its session";
  EXPECT_EQ(top->GetSimResult()->FindSignal("R1.resistance")->GetLength(), 5);
}

TEST_F(SweepPauseTest, ASweepPausedAgainAfterAGoGoesOnFromTheSecondPause) {
  FiveValues();
  // The engine's runs: 1k, 2k paused, 2k finished by the first Go, 3k paused, 3k finished.
  engine.during = [this](int run) {
    if (run != 2 && run != 4) return;
    project->SetRunState(1);
    simApp.liveSession = true;
    app->liveSession = true;
  };
  Run(*dc);
  ASSERT_TRUE(project->m_pausedSweep);
  Go();
  // 1k, 2k, the rest of 2k, and 3k, which pauses again.
  ASSERT_EQ(engine.runs.size(), 4u);
  EXPECT_TRUE(project->m_pausedSweep) << "paused again in the run of 3k";
  EXPECT_EQ(project->m_sweepAnalysis, dc);
  EXPECT_EQ(project->m_sweepSavedIndex[0], 2);
  EXPECT_EQ(values["r1.resistance"], "3k");

  Go();
  std::vector<std::string> applied;
  for (const SweepSeenRun& r : engine.NewRuns()) applied.push_back(r.r1);
  EXPECT_EQ(applied, (std::vector<std::string>{"1k", "2k", "3k", "4k", "5k"}));
  // Five values plus one continuation for each of the two pauses.
  EXPECT_EQ(engine.runs.size(), 7u);
  EXPECT_FALSE(project->m_pausedSweep);
  EXPECT_EQ(values["r1.resistance"], "4.7k");
  EXPECT_EQ(Calls("PreserveOriginalModels"), 1);
  EXPECT_EQ(Calls("DecreaseModelRefCounts"), 1);
  EXPECT_EQ(LastSession()->GetDoc(0)->GetSimResult()->FindSignal("R1.resistance")->GetLength(),
            5);
}

TEST_F(SweepPauseTest, S1PausedInItsSecondRunGoesOnWithTheNextOuterValue) {
  SweepS1();
  PauseInRun(2);  // (1k, 2)
  Run(*dc);
  ASSERT_EQ(engine.runs.size(), 2u);
  // The level kept is 0 although the pause came in a run of level 1. The saved indices 0 and 1 say
  // where each level stood: R1 at 1k and V1 at its second value, 2.
  EXPECT_EQ(project->m_pausedSweepLevel, 0);
  EXPECT_EQ(project->m_sweepSavedIndex[0], 0);
  EXPECT_EQ(project->m_sweepSavedIndex[1], 1);

  engine.during = nullptr;
  Go();
  const std::vector<SweepSeenRun> runs = engine.NewRuns();
  // V1 had no value left after the paused run, so the sweep goes on with 2k and 1. The
  // continuation itself is the seventh record, left out here.
  ASSERT_EQ(runs.size(), 6u);
  EXPECT_EQ(AppliedPairs(runs), kS1Runs);
  // The continuation uses up no number: the first new run after the pause has the counter 2.
  for (int i = 0; i < 6; ++i) EXPECT_EQ(runs[static_cast<std::size_t>(i)].runCounter, i);
  CSimResParent* top = LastSession()->GetDoc(0);
  EXPECT_EQ(top->GetChildCount(), 3);
  EXPECT_EQ(top->GetChild(0)->GetSimResult()->FindSignal("V1.dc")->GetLength(), 2);
  EXPECT_EQ(top->GetSimResult()->FindSignal("R1.resistance")->GetLength(), 3);
  EXPECT_EQ(values["r1.resistance"], "4.7k");
  EXPECT_EQ(values["v1.dc"], "5");
}

TEST_F(SweepPauseTest, ResetInsteadOfGoRestoresBothOriginals) {
  SweepS1();
  // The third run is R1 at 2k with V1 at 1, so both parameters hold swept values when the reset
  // comes.
  PauseInRun(3);
  Run(*dc);
  ASSERT_TRUE(project->m_pausedSweep);
  EXPECT_EQ(values["r1.resistance"], "2k");

  // The main window's Reset: the run state, then the paused sweep's end.
  project->SetRunState(2);
  simIF->EndPausedSweep();
  EXPECT_EQ(engine.runs.size(), 3u);
  EXPECT_EQ(values["r1.resistance"], "4.7k");
  EXPECT_EQ(values["v1.dc"], "5");
  EXPECT_FALSE(project->m_pausedSweep);
  EXPECT_EQ(project->m_pausedSweepLevel, -1);
  EXPECT_FALSE(dc->SweepInProgress());
  EXPECT_FALSE(simIF->IsSweepRun());
  // The results are marked complete although only three of the six runs took place.
  EXPECT_TRUE(LastSession()->GetDoc(0)->GetSimResult()->m_complete);

  // A Go after it has nothing of the sweep to continue.
  simIF->ContinueSeries(dc, false);
  EXPECT_EQ(engine.runs.size(), 3u);
}

TEST_F(SweepRunnerTest, AResetDuringTheSweepStopsItAndPutsTheValuesBack) {
  SweepS1();
  engine.during = [this](int run) {
    // The fourth run is 2k with 2. Here RunSweep is still active, so it sees the reset when the
    // engine returns and restores the values itself, without EndPausedSweep.
    if (run == 4) project->SetRunState(2);
  };
  Run(*dc);
  EXPECT_EQ(engine.runs.size(), 4u);
  EXPECT_EQ(values["r1.resistance"], "4.7k");
  EXPECT_EQ(values["v1.dc"], "5");
  EXPECT_FALSE(dc->SweepInProgress());
}

TEST_F(SweepRunnerTest, TheIndexCountsAreTheAnalysissOwnPlusItsLevels) {
  SweepS1();
  project->m_currentAnalysis = dc;
  EXPECT_EQ(dc->GetOwnIndexCount(), 1);
  // One index of its own plus two sweep levels.
  EXPECT_EQ(dc->GetSweepIndexCount(), 3);
  EXPECT_EQ(simIF->GetSweepIndexCount(), 3);
  EXPECT_EQ(simIF->OwnIndexCount(dc), 1);
  CSimulation* op = simIF->GetAnalysis(0);
  EXPECT_EQ(op->GetOwnIndexCount(), 0);
  EXPECT_EQ(simIF->OwnIndexCount(op), 0);
  EXPECT_EQ(op->GetSweepIndexCount(), 0);
  // The two sweep levels do not add to this count.
  EXPECT_EQ(dc->GetMCIndexCount(), 1);
}

TEST_F(SweepRunnerTest, ABatchRunsTheSweepOfAnAnalysisWhoseSweepColumnIsChecked) {
  SweepS1();
  // Only the sweep mark is set at first, so the batch makes the six sweep runs and no plain one.
  dc->m_outputs.enableSweep = true;
  // Another analysis is made current, so that the check below can tell whether the batch put it
  // back.
  CSimulation* tran = simIF->GetAnalysis(3);
  project->m_currentAnalysis = tran;
  simIF->RunEnabledSimulations();
  EXPECT_EQ(engine.runs.size(), 6u);
  EXPECT_EQ(project->m_currentAnalysis, tran) << "the current analysis is put back";
  EXPECT_EQ(values["r1.resistance"], "4.7k");

  engine.runs.clear();
  dc->m_outputs.enabled = true;
  simIF->RunEnabledSimulations();
  ASSERT_EQ(engine.runs.size(), 7u) << "the plain run, then the sweep";
  // The plain run comes first and sees the circuit's own value, which also shows that the earlier
  // sweep left nothing behind.
  EXPECT_EQ(engine.runs[0].r1, "4.7k");
  EXPECT_EQ(AppliedPairs(engine.NewRuns()).back(), (std::pair<double, double>{3000, 2}));
  EXPECT_EQ(project->m_logDoc, nullptr) << "nothing to tell in the log";
}

TEST_F(SweepRunnerTest, TheRunSweepOfAScalarAnalysisPutsEachOuterRunsSignalsIntoItsGraph) {
  // The operating point's last result, which the outer level copies. The analysis shows every
  // vector, not only what the circuit asks for.
  CSimulation* op = simIF->GetAnalysis(0);
  op->m_outputs.useCircuitVariables = false;
  // The engine only records and produces no signals, so a finished result with one point of v(out)
  // is added by hand for the sweep to copy from.
  auto* finished = new CSimResParent(0, -1, 0, op->AsResultAnalysis(), simIF);
  auto* vout = new zantrax::TQVSignal("v(out)", "out");
  vout->Retain();
  vout->IsPrimitive = 1;
  vout->AddReal(0.5);
  finished->GetSimResult()->AddSignal(vout);
  finished->GetSimResult()->m_complete = 1;
  simIF->AddSimResParent(finished);
  // The graph of the sweep's run (its session is the first).
  auto* shown = new CSimResParent(0, 0, 0, op->AsResultAnalysis(), simIF);
  // The test keeps a reference of its own while the graphs are bound to this document, and gives
  // it back at the end.
  shown->Retain();
  auto* graph = new FakePlotGraph("G", 0, 0, 0, 2);
  graph->BindResultsDoc(shown);
  project->AddGraphDoc(graph);
  FakeNode window("TGraphForm", nullptr);
  auto* surface = new FakePlotGraph("S", 0, 0, 6, 2);
  surface->BindResultsDoc(shown);
  surface->graphForm = &window;
  project->AddGraphDoc(surface);

  TParameterDistribution* r1 = Distribution("R1", "resistance", 0, "4.7k");
  List(*r1, {"1k", "2k"}, zantrax::kTypeReal);
  TParameterDistribution* v1 = Distribution("V1", "dc", 1, "5");
  List(*v1, {"1", "2", "3"}, zantrax::kTypeReal);
  // Two outer values times three inner ones make six runs.
  SweepArray(*op, {r1, v1}, {2, 3});
  Run(*op);

  EXPECT_EQ(engine.runs.size(), 6u);
  std::vector<std::string> titles;
  for (zantrax::TQVSignal* plot : graph->plots) titles.push_back(plot->GetFullTitle());

  // The index in brackets is that of the outer value. The inner level adds no plots, because its
  // runs are points of one signal.
  EXPECT_EQ(titles, (std::vector<std::string>{"v(out)[0]", "v(out)[1]"}))
      << "one copy per outer run, never the swept parameter";
  // Every inner level gathers its three runs as the points of one result.
  CSimResParent* top = LastSession()->GetDoc(0);
  ASSERT_EQ(top->GetChildCount(), 2);
  // An operating point gives a single point per run, so the swept V1 becomes the axis of the inner
  // result, with one point for each of its three values.
  zantrax::TQVSignal* axis = top->GetChild(1)->GetSimResult()->GetIndexSignal();
  ASSERT_NE(axis, nullptr);
  EXPECT_EQ(axis->GetTitle(), "V1.dc");
  EXPECT_EQ(axis->GetLength(), 3);
  // Run 3 is the first one of the second outer value, after the three inner runs of the first.
  EXPECT_EQ(engine.runs[3].current, top->GetChild(1)->GetSimResult());
  // The shown 3-D graph of the run takes its depth axis automatically once.
  EXPECT_EQ(surface->surfaceFinishes, 1);
  EXPECT_EQ(graph->surfaceFinishes, 0);
  shown->Release();
}

}  // namespace
}  // namespace zxtest
