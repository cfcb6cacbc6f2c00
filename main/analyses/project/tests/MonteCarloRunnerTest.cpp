// The Monte Carlo series of an analysis on a circuit project, with a control that keeps the
// circuit's values as the program sets them and an engine that records what each run saw:
// the drawn values and where they are recorded, the run indices, the results, the group
// draws, pause, Go and Reset, the refusals, and the circuit given back its values at the end.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "ProjectFixture.h"
#include "ProjectSimIfBinding.h"
#include "platform/NumberText.h"
#include "platform/TestSupport.h"
#include "zantrax/analyses/testing/FakeSimIfServices.h"
#include "zantrax/results/RunSession.h"
#include "zantrax/results/simResDoc.h"
#include "zantrax/scenarios/ScenarioArray.h"
#include "zantrax/scenarios/ScenariosContext.h"

namespace zxtest {
namespace {

using platform::automation::Args;
using zantrax::CircuitProjectSimIF;
using zantrax::CSimResParent;
using zantrax::CSimulation;
using zantrax::CSimulationResult;
using zantrax::TParameterDistribution;
using zantrax::TPartDistribution;
using zantrax::TScenarioArray;

// This is what the interface holds outside a series. Inside one, the tests expect only slot 0 to
// differ, so run 3 reads {3, -1, -1, ...}.
constexpr std::array<std::int16_t, 10> kNoIndices{-1, -1, -1, -1, -1, -1, -1, -1, -1, -1};

// What the circuit held when a run started, and where the interface stood.
struct SeenRun {
  // The value passed to the engine call this record came from. Scenarios delivered after a Go
  // therefore carry 1 although they are runs of their own, while in a series run by run a 1 marks
  // the finishing of a paused run.
  int resume = 0;
  std::map<std::string, std::string> values;
  std::array<std::int16_t, 10> runIndices{};
  int runCounter = 0;
  bool monteCarlo = false;
  // Kept as a pointer because the tests compare it for identity with the series' result. It does
  // not own the result.
  CSimulationResult* current = nullptr;
};

// Records each run; `during` may pause (run state 1) or reset (2) the project in it. A deck
// of scenarios is one engine run of an analysis per scenario, each begun as the engine
// library begins it (the session's analysis start first), that a pause holds and a resume
// continues.
class SeriesEngine final : public zantrax::SimIfEngine {
 public:
  // Plays one engine call. The deck decides the mode when resume is 0: a deck with a scenario
  // header delivers one record per scenario, any other deck exactly one record per call. A resumed
  // call keeps the mode and the count of the call it continues.
  int RunSimulation(int resume, char, char, const char* deck) override {
    calls.push_back({resume, deck ? std::string(deck) : std::string()});
    if (resume == 0) {
      const std::string text = calls.back().deck;
      const std::size_t at = text.find(".SCENARIOS ");
      // The searched text is 11 characters long, so the number starts at `at + 11`, and stoi stops
      // at the line end: ".SCENARIOS 5\r\n" gives 5. Single scenario lines do not match, because
      // they have no S before the space. -1 marks an ordinary deck.
      scenarios = at == std::string::npos ? -1 : std::stoi(text.substr(at + 11));
      delivered = 0;
    }
    // An ordinary deck is recorded on a resumed call too, so a run that was paused and then
    // finished leaves two records.
    if (scenarios < 0) {
      Record(resume);
      // The hook gets the number of records so far, counted from 1 and starting over when a test
      // clears `runs`. Without a pause before it, hook number 3 is run number 2.
      if (during) during(static_cast<int>(runs.size()));
    }
    // The state is looked at before each scenario, so the one in which a pause or reset came is
    // already recorded and counted. With 5 scenarios and a pause in the third, `delivered` stays
    // at 3 and the resumed call goes on with the fourth.
    while (scenarios >= 0 && delivered < scenarios && project->GetRunState() != 1 &&
           project->GetRunState() != 2) {
      // This has to come before Record: within one engine call it is what moves the interface on
      // to the next run, and a record taken earlier would show the run index and counter of the
      // run before.
      simIF->SessionSimIF().AnalysisBegins();
      ++delivered;
      Record(resume);
      if (during) during(static_cast<int>(runs.size()));
    }
    // A pause leaves the session live for Go to continue. Any other way out of the call, whether
    // finished or reset, ends it.
    if (project->GetRunState() != 1) simApp->liveSession = false;
    return 0;
  }
  void Stop() override { ++stops; }
  // The engine calls made before each readying of the engine.
  void PrepareRun() override { preparedAfter.push_back(calls.size()); }
  void Record(int resume) {
    SeenRun seen;
    seen.resume = resume;
    // A copy, not a reference: the next run and the restoring at the end overwrite the same map,
    // and the tests look at the records only afterwards.
    seen.values = *values;
    seen.runIndices = simIF->m_runIndices;
    seen.runCounter = simIF->m_runCounter;
    seen.monteCarlo = simIF->IsMonteCarloRun();
    seen.current = simIF->GetCurrentResult();
    runs.push_back(seen);
  }
  std::vector<SeenRun> NewRuns() const {
    std::vector<SeenRun> out;
    // Leaves out the records of resumed calls, so in a series run by run each run counts once: 8
    // runs with one pause leave 9 records, of which 8 are new.
    for (const SeenRun& r : runs)
      if (r.resume == 0) out.push_back(r);
    return out;
  }

  // These four pointers are set by the fixture and not owned here. Record and the scenario loop
  // use them unchecked, so they must be set before the first run.
  std::map<std::string, std::string>* values = nullptr;
  CircuitProjectSimIF* simIF = nullptr;
  zantrax::testing::FakeSimIfApp* simApp = nullptr;
  CCircuitProject* project = nullptr;
  std::vector<SeenRun> runs;
  std::function<void(int)> during;
  struct Call {
    int resume;
    std::string deck;
  };
  std::vector<Call> calls;
  std::vector<std::size_t> preparedAfter;
  // `scenarios` and `delivered` live across calls on purpose, since a resumed call goes on from
  // them. `stops` only counts; stopping changes nothing else in this engine.
  int scenarios = -1, delivered = 0, stops = 0;
};

// Reads the text with the program's own number parser instead of the standard library's, so that
// it is understood by the same rules the program uses for the circuit's values.
double Number(const std::string& text) {
  zantrax::CValue v;
  v.SetRealFromText(text);
  return v.GetDouble();
}

// A null signal gives an empty vector just as a signal without values does, so a signal that was
// not found shows up as a wrong size and not as a crash.
std::vector<double> Values(zantrax::TQVSignal* s) {
  std::vector<double> out;
  for (int i = 0; s && i < s->GetLength(); ++i) out.push_back(s->GetReal(i));
  return out;
}

// The map `values` stands for the circuit. The scripted control reads and writes it when the
// program asks, and the engine copies it at each run, so a test can compare what was drawn, what
// the circuit ran with and what was recorded.
class MonteCarloRunnerTest : public ProjectWorld {
 protected:
  void SetUp() override {
    ProjectWorld::SetUp();
    zantrax::InstallProjectSimIF(&simApp, &engine);
    // Set before the schematic is added, so that the control which comes with it is given the
    // scripted answers.
    onControl = [this](ScriptedControl& c) { ScriptCircuit(c); };
    project = NewProject("Divider");
    doc = AddShownSchematic(*project, "Top");
    simIF = dynamic_cast<CircuitProjectSimIF*>(project->GetProjectSimIF());
    // A fatal failure here ends SetUp, and the test framework then skips the test body, so no test
    // runs with a null interface.
    ASSERT_NE(simIF, nullptr);
    engine.values = &values;
    engine.simIF = simIF;
    engine.simApp = &simApp;
    engine.project = project;
    tran = simIF->GetAnalysis(3);
    // Puts the random draws back to their starting point, so a test's values do not depend on the
    // tests run before it. Tests that compare two series repeat this call between them.
    zantrax::ScenariosContext::Get().Reset();
  }

  // The control keeps the parameters and the user variable the program sets.
  void ScriptCircuit(ScriptedControl& c) {
    // The member is called anew for each request, so a test can replace `deckBody` after the
    // control has been scripted, and each deck follows the values of that moment.
    c.Answer(Id("GetDeckBody"), [this](const Args&) { return Variant(deckBody()); });
    c.Answer(Id("GetParamValue"), [this](const Args& a) {
      // The key is the lower-case part and parameter joined by a dot: R1 and resistance give
      // "r1.resistance". The answer is the value as the program's value type writes it, not the
      // stored text. An unknown name gets an empty entry in the map instead of failing.
      const zantrax::CValue v(values[platform::AsciiLower(a.Text(0) + "." + a.Text(1))],
                              zantrax::kTypeReal, 1);
      return Variant(std::string(v.WriteParseTree()));
    });
    c.Answer(Id("SetParamValue"), [this](const Args& a) {
      // The text is stored exactly as given. This lets the tests demand "1k" back after a series,
      // and not merely some text with the same number.
      values[platform::AsciiLower(a.Text(0) + "." + a.Text(1))] = a.Text(2);
      // Counts parameter and user variable writes together, so a count of 0 proves that a series
      // left the circuit alone.
      ++writes;
      return Variant();
    });
    c.Answer(Id("GetPartType"), [this](const Args& a) {
      return Variant(static_cast<std::int16_t>(partTypes[platform::AsciiLower(a.Text(0))]));
    });
    // The circuit has a single user variable, so the answers for its name and value need not look
    // at the index or name asked for.
    c.Answer(Id("GetGlobalVariableCount"), Variant(std::int16_t{1}));
    c.Answer(Id("GetGlobalVariableName"), Variant(std::string("gain")));
    c.Answer(Id("GetGlobalVariableValue"), [this](const Args&) { return Variant(values["gain"]); });
    c.Answer(Id("SetGlobalVariableValue"), [this](const Args& a) {
      values[platform::AsciiLower(a.Text(0))] = a.Text(1);
      ++writes;
      return Variant();
    });
  }

  TParameterDistribution* Part(const char* part, const char* param, const char* base,
                               std::uint8_t kind, double tolerance) {
    // Comes back without a reference taken here; McArray places it in the array. Until then a test
    // may still change its fields, as the group and paramtype cases do. `doc` must exist already,
    // because the circuit and its title are taken from it.
    auto* d = new TParameterDistribution;
    d->paramtype = zantrax::kParamPart;
    d->partName = part;
    d->paramName = param;
    d->circuit = doc;
    d->cktTitle = doc->GetTitle();
    d->base->SetText(base);
    d->disttype = kind;
    d->tolerance = tolerance;
    return d;
  }
  TParameterDistribution* User(const char* name, const char* base, std::uint8_t kind,
                               double tolerance) {
    // Built as a part distribution and then turned into a user one. The system options and lots in
    // the tests start from this and change one more field.
    TParameterDistribution* d = Part("", name, base, kind, tolerance);
    d->paramtype = zantrax::kParamUser;
    d->partName.clear();
    return d;
  }
  // The analysis's new Monte Carlo array of `count` runs: the part distributions each in a
  // part entry of its own, the others in the user list.
  TScenarioArray& McArray(CSimulation& analysis, std::vector<TParameterDistribution*> parts,
                          std::vector<TParameterDistribution*> users, int count) {
    // The array is returned so that a test can go on filling it. The analysis works with this same
    // object, so entries added to its model, system and lot lists after the call are still
    // collected.
    auto* array = new TScenarioArray;
    array->Retain();
    array->isMCArray = true;
    for (TParameterDistribution* d : parts) {
      auto* part = new TPartDistribution;
      part->title = d->partName;
      part->circuit = doc;
      part->Add(d);
      part->Retain();
      array->partDistributions.push_back(part);
    }
    for (TParameterDistribution* d : users) {
      // The user list is a plain vector of pointers, so the reference is taken by hand here,
      // whereas a part's distributions are handed to the entry's Add.
      d->Retain();
      array->userDistributions.push_back(d);
    }
    // The first slot holds the number of runs, matching slot 0 of the run indices, where the
    // number of the current run appears.
    array->scenarioCount[0] = count;
    analysis.SetMonteCarloArray(array);
    return *array;
  }
  // R1 uniform 10 % (base 1k), gain gaussian 5 % (base 2), C1 fixed.
  void SeriesOfThree(CSimulation& analysis, int count) {
    // Three is the number of quantities, not of runs, which `count` gives. Only two of them vary:
    // C1 is there to show that a fixed quantity is neither drawn nor recorded.
    McArray(analysis,
            {Part("R1", "resistance", "1k", zantrax::kDistUniform, 10),
             Part("C1", "capacitance", "1u", zantrax::kDistFixed, 0)},
            {User("gain", "2", zantrax::kDistGaussian, 5)}, count);
  }
  void Run(CSimulation& analysis) {
    project->m_currentAnalysis = &analysis;
    analysis.RunMonteCarlo(*simIF->GetSimIfProject(), 3);
  }
  // `n` counts engine records from 1, so PauseInRun(5) pauses run number 4. The hook stays in
  // place until a test replaces it, and as clearing `engine.runs` restarts the count, it would
  // then pause again.
  void PauseInRun(int n) {
    engine.during = [this, n](int run) {
      if (run != n) return;
      project->SetRunState(1);
      // Both live marks are set with the run state, so the pause looks like one with an engine
      // session still open. The engine clears its own mark when a call ends without a pause.
      simApp.liveSession = true;
      app->liveSession = true;
    };
  }
  void Go() { project->RunSimulation(true); }
  zantrax::CRunSession* LastSession() {
    // The newest session is the last one, so this must be asked after the run in question. Null
    // when there is no session.
    return simIF->GetSessionCount() ? simIF->GetSession(simIF->GetSessionCount() - 1) : nullptr;
  }
  CSimulationResult* SeriesResult() {
    zantrax::CRunSession* s = LastSession();
    // The tests look for the combined result in the session's first document. Null when there is
    // no session or the session has no document.
    return s && s->GetDocCount() > 0 ? s->GetDoc(0)->GetSimResult() : nullptr;
  }

  zantrax::testing::FakeSimIfApp simApp;
  SeriesEngine engine;
  // These texts agree with the bases given to the distributions, so a value that was not restored
  // differs from its starting text.
  std::map<std::string, std::string> values{
      {"r1.resistance", "1k"}, {"r2.resistance", "2k"}, {"c1.capacitance", "1u"}, {"gain", "2"}};
  int writes = 0;
  // The deck body the control writes as the circuit stands (a test may work a value out of the
  // user variable, as the control does for a part whose value is a formula of it).
  std::function<std::string()> deckBody = [] {
    // This default text does not follow `values`: R1 reads 1k even while a drawn value is set.
    // Series run by run are therefore checked through the recorded values, not through the deck.
    return std::string("V1 in 0 DC 5\r\nR1 in out 1k\r\nR2 out 0 2k\r\nC1 out 0 1u\r\n");
  };
  // The control's part types: none known (0) unless a test gives them.
  std::map<std::string, int> partTypes;
  CCircuitProject* project = nullptr;
  zantrax::CCktDoc* doc = nullptr;
  CircuitProjectSimIF* simIF = nullptr;
  CSimulation* tran = nullptr;
};

TEST_F(MonteCarloRunnerTest, FiveRunsDrawTheirValuesIntoOneResultAndGiveTheOriginalsBack) {
  SeriesOfThree(*tran, 5);
  // An arbitrary mark that the series must hand back unchanged. It is checked after the run
  // together with the rest of the restored state.
  simIF->m_carriedByte = 7;
  const int sessionsBefore = simIF->GetSessionCount();
  Run(*tran);

  ASSERT_EQ(engine.runs.size(), 5u);
  EXPECT_EQ(simIF->GetSessionCount(), sessionsBefore + 1) << "one new run session";
  CSimulationResult* result = SeriesResult();
  ASSERT_NE(result, nullptr);
  EXPECT_EQ(LastSession()->GetDocCount(), 1) << "one combined result";
  ASSERT_NE(result->GetIndexSignal(), nullptr);
  EXPECT_EQ(result->GetIndexSignal()->GetTitle(), "index");
  EXPECT_EQ(Values(result->GetIndexSignal()), (std::vector<double>{0, 1, 2, 3, 4}));
  const std::vector<double> r1 = Values(result->FindSignal("R1.resistance"));
  const std::vector<double> gain = Values(result->FindSignal("gain"));
  ASSERT_EQ(r1.size(), 5u);
  ASSERT_EQ(gain.size(), 5u);
  EXPECT_EQ(result->FindSignal("C1.capacitance"), nullptr) << "a fixed quantity is not varied";
  for (std::size_t k = 0; k < 5; ++k) {
    SCOPED_TRACE(k);
    const SeenRun& seen = engine.runs[k];
    // A uniform 10 % around 1k means 1000 - 100 to 1000 + 100. The check against exactly 1000 then
    // shows that a value was really drawn and the base not just passed through.
    EXPECT_GE(r1[k], 900.0);
    EXPECT_LE(r1[k], 1100.0);
    EXPECT_NE(r1[k], 1000.0);
    EXPECT_DOUBLE_EQ(Number(seen.values.at("r1.resistance")), r1[k]) << "what the circuit ran with";
    EXPECT_DOUBLE_EQ(Number(seen.values.at("gain")), gain[k]);
    EXPECT_EQ(seen.values.at("c1.capacitance"), "1u");
    std::array<std::int16_t, 10> indices = kNoIndices;
    indices[0] = static_cast<std::int16_t>(k);
    EXPECT_EQ(seen.runIndices, indices);
    EXPECT_EQ(seen.runCounter, static_cast<int>(k));
    EXPECT_TRUE(seen.monteCarlo);
  }
  EXPECT_NE(r1[0], r1[1]) << "each run draws afresh";

  EXPECT_EQ(values["r1.resistance"], "1k");
  EXPECT_EQ(values["gain"], "2");
  EXPECT_FALSE(simIF->IsMonteCarloRun());
  EXPECT_EQ(simIF->m_carriedByte, 7);
  EXPECT_EQ(simIF->m_runCounter, -1);
  EXPECT_EQ(simIF->m_runIndices, kNoIndices);
  // Idle is shown once for the series, not once for each of its five runs.
  EXPECT_EQ(simApp.idleShown, 1);
  EXPECT_TRUE(result->m_complete);
  EXPECT_FALSE(tran->MonteCarloInProgress());
  EXPECT_FALSE(tran->m_outputs.enabled) << "the enabled mark as it was";
}

TEST_F(MonteCarloRunnerTest, EachRunOfATransientGetsItsOwnDocumentUnderTheSeries) {
  SeriesOfThree(*tran, 3);
  Run(*tran);
  ASSERT_EQ(engine.runs.size(), 3u);
  CSimulationResult* result = SeriesResult();
  ASSERT_NE(result, nullptr);
  EXPECT_TRUE(result->m_sweepContainer) << "no run's data goes into the series' result";
  for (const SeenRun& seen : engine.runs) EXPECT_EQ(seen.current, result);
}

TEST_F(MonteCarloRunnerTest, CollectingTakesPartsModelsUsersAndOptionsInThatOrder) {
  auto* system = User("temp", "27", zantrax::kDistUniform, 10);
  system->paramtype = zantrax::kParamSystem;
  auto* lot = User("lot1", "1", zantrax::kDistUniform, 10);
  // The lot goes into the array's lot list, and the expected names below do not include it: a lot
  // is not collected as a quantity of its own.
  lot->isLot = true;
  TParameterDistribution* fixedUser = User("fixed", "1", zantrax::kDistFixed, 0);
  TScenarioArray& array = McArray(*tran,
                                  {Part("R1", "resistance", "1k", zantrax::kDistGaussian, 5),
                                   Part("C1", "capacitance", "1u", zantrax::kDistFixed, 0)},
                                  {User("gain", "2", zantrax::kDistUniform, 5), fixedUser}, 4);
  auto* model = new TPartDistribution;
  model->title = "QN";
  model->IsModel = true;
  model->circuit = doc;
  auto* bf = Part("QN", "bf", "100", zantrax::kDistUniform, 10);
  bf->paramtype = zantrax::kParamProcess;
  model->Add(bf);
  model->Retain();
  array.modelDistributions.push_back(model);
  system->Retain();
  array.systemDistributions.push_back(system);
  lot->Retain();
  array.lotDistributions.push_back(lot);
  // Differs from the distribution's base of 1k, so the check for 1500 below can tell the circuit's
  // present value from the base.
  values["r1.resistance"] = "1.5k";

  CSimulation::SweepList list;
  tran->CollectDistributions(list, simIF->GetSimIfProject());
  std::vector<std::string> names;
  for (TParameterDistribution* d : list) names.push_back(d->GetQualifiedName());
  EXPECT_EQ(names, (std::vector<std::string>{"R1.resistance", "QN.bf", "gain", "temp"}));
  ASSERT_NE(list.Get(0)->original, nullptr);
  EXPECT_DOUBLE_EQ(list.Get(0)->original->GetDouble(), 1500.0) << "the circuit's present value";
  EXPECT_EQ(list.Get(2)->original->m_text, "2");
}

TEST_F(MonteCarloRunnerTest, AScalarSeriesFillsOneResultsDocumentWithEveryRun) {
  CSimulation* op = simIF->GetAnalysis(0);
  // The test rests on this analysis giving scalars; if it did not, the checks below would be about
  // another kind of result.
  ASSERT_TRUE(op->m_outputs.isScalar);
  SeriesOfThree(*op, 3);
  Run(*op);
  ASSERT_EQ(engine.runs.size(), 3u);
  zantrax::CRunSession* session = LastSession();
  ASSERT_EQ(session->GetDocCount(), 1);
  CSimulationResult* result = session->GetDoc(0)->GetSimResult();
  ASSERT_NE(result, nullptr);
  for (const SeenRun& seen : engine.runs) EXPECT_EQ(seen.current, result);
  EXPECT_EQ(Values(result->GetIndexSignal()), (std::vector<double>{0, 1, 2}));
  EXPECT_EQ(Values(result->FindSignal("R1.resistance")).size(), 3u);
}

TEST_F(MonteCarloRunnerTest, EdgeCasesOfTheSetUp) {
  struct Case {
    const char* name;
    bool fixedOnly;
    int count;
    std::size_t runs;
  };
  // Neither case is refused. With only fixed quantities the three runs still take place, with an
  // index and no value signals. With a count of 0 a session and a result are still made, with the
  // signals there but empty.
  for (const Case& c : {Case{"fixed only", true, 3, 3}, Case{"no runs", false, 0, 0}}) {
    SCOPED_TRACE(c.name);
    engine.runs.clear();
    if (c.fixedOnly)
      McArray(*tran, {Part("C1", "capacitance", "1u", zantrax::kDistFixed, 0)}, {}, c.count);
    else
      SeriesOfThree(*tran, c.count);
    const int sessions = simIF->GetSessionCount();
    Run(*tran);
    EXPECT_EQ(engine.runs.size(), c.runs);
    EXPECT_EQ(simIF->GetSessionCount(), sessions + 1);
    ASSERT_EQ(LastSession()->GetDocCount(), 1);
    CSimulationResult* result = SeriesResult();
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(Values(result->GetIndexSignal()).size(), static_cast<std::size_t>(c.count));
    // The value signals beside "index": none for fixed quantities, empty without runs.
    std::vector<std::string> valueSignals;
    for (zantrax::TQVSignal* s : result->m_signals)
      if (s && s->sweptParameter && s != result->GetIndexSignal()) {
        valueSignals.push_back(s->GetTitle());
        EXPECT_EQ(s->GetLength(), 0) << s->GetTitle();
      }
    const std::vector<std::string> expected =
        c.fixedOnly ? std::vector<std::string>{}
                    : std::vector<std::string>{"R1.resistance", "gain"};
    EXPECT_EQ(valueSignals, expected);
  }
  // No message so far, which also makes the count of one message below belong to the refused run
  // alone.
  EXPECT_TRUE(platform::testing::Messages().messages.empty());

  // Without a Monte Carlo set-up the user is told, and nothing runs.
  tran->SetMonteCarloArray(nullptr);
  engine.runs.clear();
  const int sessions = simIF->GetSessionCount();
  Run(*tran);
  EXPECT_TRUE(engine.runs.empty());
  EXPECT_EQ(simIF->GetSessionCount(), sessions);
  ASSERT_EQ(platform::testing::Messages().messages.size(), 1u);
  EXPECT_EQ(platform::testing::Messages().Last().text,
            "The monte-carlo parameters have not been defined.  Click on the Setup button before "
            "trying again.");
  EXPECT_EQ(platform::testing::Messages().Last().caption, "Alert");
}

TEST_F(MonteCarloRunnerTest, AGroupDeviatesTogetherWithinARunAndAfreshInTheNext) {
  TParameterDistribution* r1 = Part("R1", "resistance", "1k", zantrax::kDistGaussian, 5);
  TParameterDistribution* r2 = Part("R2", "resistance", "2k", zantrax::kDistGaussian, 5);
  // The same group name ties the two draws together. The bases differ, so what must agree is the
  // relative deviation: 1050 on 1k and 2100 on 2k are both 0.05.
  r1->group = r2->group = "1";
  McArray(*tran, {r1, r2}, {}, 5);
  Run(*tran);
  ASSERT_EQ(engine.runs.size(), 5u);
  std::vector<double> fractions;
  for (const SeenRun& seen : engine.runs) {
    const double f1 = Number(seen.values.at("r1.resistance")) / 1000.0 - 1.0;
    const double f2 = Number(seen.values.at("r2.resistance")) / 2000.0 - 1.0;
    // The values come back through text, so a small rounding difference is allowed.
    EXPECT_NEAR(f1, f2, 1e-9);
    fractions.push_back(f1);
  }
  for (std::size_t k = 1; k < fractions.size(); ++k) EXPECT_NE(fractions[k], fractions[k - 1]) << k;
}

TEST_F(MonteCarloRunnerTest, APauseKeepsTheRunAndGoFinishesTheSeriesIntoTheSameResult) {
  SeriesOfThree(*tran, 8);
  PauseInRun(5);  // run number 4
  Run(*tran);
  // Five records, and the fifth is run number 4, the one that is paused. It is held unfinished, so
  // the saved run below is 4 and not 5.
  ASSERT_EQ(engine.runs.size(), 5u);
  EXPECT_TRUE(project->m_pausedMonteCarlo);
  EXPECT_EQ(project->m_sweepAnalysis, tran);
  EXPECT_EQ(project->m_monteCarloSavedRun, 4);
  CSimulationResult* result = SeriesResult();
  EXPECT_EQ(project->m_pausedMonteCarloResult, result);
  EXPECT_NE(values["r1.resistance"], "1k") << "the circuit stays at the paused run's values";
  EXPECT_EQ(simApp.idleShown, 0);

  engine.during = nullptr;
  Go();
  // Five records up to the pause, one for finishing the paused run, and three for runs 5 to 7.
  // Because of that extra record, run k stands at position k + 1 below.
  ASSERT_EQ(engine.runs.size(), 9u);
  EXPECT_EQ(engine.runs[5].resume, 1) << "Go finished the paused run first";
  EXPECT_EQ(engine.NewRuns().size(), 8u);
  for (int k = 5; k < 8; ++k)
    EXPECT_EQ(engine.runs[static_cast<std::size_t>(k + 1)].runIndices[0], k);
  EXPECT_EQ(SeriesResult(), result) << "the same result";
  EXPECT_EQ(Values(result->GetIndexSignal()), (std::vector<double>{0, 1, 2, 3, 4, 5, 6, 7}));
  EXPECT_EQ(Values(result->FindSignal("R1.resistance")).size(), 8u);
  EXPECT_EQ(values["r1.resistance"], "1k") << "its value from before the first run";
  EXPECT_EQ(values["gain"], "2");
  EXPECT_FALSE(project->m_pausedMonteCarlo);
  EXPECT_FALSE(tran->MonteCarloInProgress());
}

TEST_F(MonteCarloRunnerTest, ResetWhilePausedOrDuringARunPutsTheOriginalsBack) {
  SeriesOfThree(*tran, 8);
  PauseInRun(5);
  Run(*tran);
  ASSERT_TRUE(project->m_pausedMonteCarlo);
  // While paused no engine call is under way that could notice the reset, so the paused series is
  // ended by the call that follows.
  project->SetRunState(2);
  simIF->EndPausedSweep();
  EXPECT_EQ(engine.runs.size(), 5u);
  EXPECT_EQ(values["r1.resistance"], "1k");
  EXPECT_EQ(values["gain"], "2");
  EXPECT_FALSE(project->m_pausedMonteCarlo);
  EXPECT_EQ(project->m_monteCarloSavedRun, -1);
  EXPECT_FALSE(simIF->IsMonteCarloRun());
  EXPECT_FALSE(tran->MonteCarloInProgress());
  simIF->ContinueSeries(tran, true);
  EXPECT_EQ(engine.runs.size(), 5u) << "nothing left to continue";

  // Clearing the records restarts the count given to the hook, so its 3 means the third run of
  // this new series. The array set up above is used again.
  engine.runs.clear();
  engine.during = [this](int run) {
    if (run == 3) project->SetRunState(2);  // run number 2
  };
  Run(*tran);
  EXPECT_EQ(engine.runs.size(), 3u) << "the loop ends after the run the reset came in";
  EXPECT_EQ(values["r1.resistance"], "1k");
  EXPECT_EQ(values["gain"], "2");
  EXPECT_FALSE(tran->MonteCarloInProgress());
}

TEST_F(MonteCarloRunnerTest, ABatchRunsTheSeriesOfAnAnalysisWhoseMonteCarloColumnIsChecked) {
  SeriesOfThree(*tran, 5);
  tran->m_outputs.enableMC = true;
  // Another analysis than the one with the series is made current, so that the check below can
  // show it is put back after the batch.
  project->m_currentAnalysis = simIF->GetAnalysis(0);
  simIF->RunEnabledSimulations();
  EXPECT_EQ(engine.runs.size(), 5u);
  EXPECT_EQ(Values(SeriesResult()->GetIndexSignal()), (std::vector<double>{0, 1, 2, 3, 4}));
  EXPECT_EQ(project->m_currentAnalysis, simIF->GetAnalysis(0)) << "the current analysis back";
  EXPECT_EQ(project->m_logDoc, nullptr) << "nothing to tell in the log";
  EXPECT_EQ(values["r1.resistance"], "1k");
}

}  // namespace
}  // namespace zxtest

namespace zxtest {
namespace {

// The scenario lines of a deck: per run, each name with its value.
std::vector<std::vector<std::pair<std::string, double>>> ScenarioLines(const std::string& deck) {
  std::vector<std::vector<std::pair<std::string, double>>> out;
  // The space at the end of the searched text keeps the header line, which has an S there, from
  // being taken for a scenario.
  for (std::size_t at = deck.find(".SCENARIO "); at != std::string::npos;
       at = deck.find(".SCENARIO ", at + 1)) {
    const std::size_t end = deck.find_first_of("\r\n", at);
    const std::vector<std::string> words =
        platform::Words(std::string_view(deck).substr(at, end - at));
    // The second word is the run's number and must count up from 0 without gaps, which is compared
    // with the lines read so far. A missing number becomes -1 and fails. The check does not stop
    // the function, since a fatal one is only allowed in functions returning void.
    EXPECT_EQ(words.size() > 1 ? std::stoi(words[1]) : -1, static_cast<int>(out.size()));
    out.emplace_back();
    for (std::size_t k = 2; k < words.size(); ++k) {
      const std::size_t eq = words[k].find('=');
      // Each further word is a name and its value: "R1.resistance=1050" gives the pair
      // R1.resistance and 1050. The value is read to full double precision, which the exact
      // comparisons need.
      out.back().emplace_back(words[k].substr(0, eq), std::stod(words[k].substr(eq + 1)));
    }
  }
  return out;
}

// A series can reach the engine in two ways: as one deck with a scenario line per run, or as one
// call per run with the values set in the circuit. These tests check which way is taken, and that
// the draws and the recorded results do not depend on it.
class SharedSeriesTest : public MonteCarloRunnerTest {
 protected:
  // R1 and R2 uniform 10 %, bases 1k and 2k.
  void TwoResistors(int count) {
    McArray(*tran,
            {Part("R1", "resistance", "1k", zantrax::kDistUniform, 10),
             Part("R2", "resistance", "2k", zantrax::kDistUniform, 10)},
            {}, count);
  }
  // With this type the resistances of R1 and R2 can be set by the engine itself. Without it,
  // varying them directly makes the series go run by run.
  void Devices() { partTypes = {{"r1", 4}, {"r2", 4}}; }
  // What each run saw and what the series' result holds, for comparing the two paths.
  struct Outcome {
    std::vector<SeenRun> runs;
    std::vector<double> index, r1, r2;
  };
  // Copies the engine's records and the newest result's values, so it has to be called before the
  // records are cleared and before another series begins.
  Outcome Take() {
    CSimulationResult* result = SeriesResult();
    return {engine.runs, Values(result->GetIndexSignal()),
            Values(result->FindSignal("R1.resistance")),
            Values(result->FindSignal("R2.resistance"))};
  }
};

TEST_F(SharedSeriesTest, DeviceValuesGoToTheEngineAsOneRunOfScenarios) {
  Devices();
  TwoResistors(5);
  Run(*tran);
  ASSERT_EQ(engine.calls.size(), 1u) << "one engine run for the series";
  EXPECT_EQ(engine.preparedAfter, (std::vector<std::size_t>{0}))
      << "the engine is readied once, before the series' run";
  const std::string& deck = engine.calls[0].deck;
  // The line breaks in the searched text make sure that the header stands on a line of its own and
  // that the count is exactly 5, not the start of a longer number.
  EXPECT_NE(deck.find("\n.SCENARIOS 5\r\n"), std::string::npos) << deck;
  const Outcome shared = Take();
  ASSERT_EQ(shared.r1.size(), 5u);
  const auto lines = ScenarioLines(deck);
  ASSERT_EQ(lines.size(), 5u) << deck;
  for (std::size_t k = 0; k < 5; ++k) {
    SCOPED_TRACE(k);
    ASSERT_EQ(lines[k].size(), 2u);
    EXPECT_EQ(lines[k][0].first, "R1.resistance");
    EXPECT_EQ(lines[k][1].first, "R2.resistance");
    // Every digit: the engine runs with the value the result records.
    EXPECT_EQ(lines[k][0].second, shared.r1[k]);
    EXPECT_EQ(lines[k][1].second, shared.r2[k]);
    EXPECT_EQ(engine.runs[k].values.at("r1.resistance"), "1k") << "the circuit is not changed";
  }
  // Not one value was written into the circuit during the series, so there was nothing to restore
  // either.
  EXPECT_EQ(writes, 0);
  EXPECT_EQ(values["r2.resistance"], "2k");
  EXPECT_FALSE(simIF->IsMonteCarloRun());
  EXPECT_EQ(simIF->m_runCounter, -1);
  EXPECT_EQ(simIF->m_sharedSeries, nullptr);
  EXPECT_TRUE(simIF->m_scenarioLines.empty()) << "the next deck carries no scenarios";
  EXPECT_EQ(simApp.idleShown, 1);

  // The same series forced run by run, from the same random start, gives the same.
  partTypes.clear();
  zantrax::ScenariosContext::Get().Reset();
  engine.runs.clear();
  engine.calls.clear();
  Run(*tran);
  EXPECT_EQ(engine.calls.size(), 5u);
  const Outcome byRun = Take();
  EXPECT_EQ(byRun.index, shared.index);
  EXPECT_EQ(byRun.index, (std::vector<double>{0, 1, 2, 3, 4}));
  EXPECT_EQ(byRun.r1, shared.r1);
  EXPECT_EQ(byRun.r2, shared.r2);
  ASSERT_EQ(byRun.runs.size(), shared.runs.size());
  for (std::size_t k = 0; k < byRun.runs.size(); ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(shared.runs[k].runIndices, byRun.runs[k].runIndices);
    EXPECT_EQ(shared.runs[k].runCounter, static_cast<int>(k));
    EXPECT_EQ(byRun.runs[k].runCounter, static_cast<int>(k));
    EXPECT_TRUE(shared.runs[k].monteCarlo);
    EXPECT_NE(shared.runs[k].current, nullptr);
    EXPECT_TRUE(shared.runs[k].current->m_sweepContainer) << "the series' result, as run by run";
    EXPECT_TRUE(byRun.runs[k].current->m_sweepContainer);
  }
}

TEST_F(SharedSeriesTest, WhichQuantitiesTheEngineSetsItself) {
  struct Case {
    const char* name;
    // A function and not a finished distribution, so each is made only when its case comes up and
    // goes straight into that case's array.
    std::function<TParameterDistribution*()> make;
    int partType;
    const char* deckName;  // null: the series runs run by run
  };
  const Case cases[] = {
      {"a resistance", [&] { return Part("R1", "resistance", "1k", zantrax::kDistUniform, 10); },
       4, "R1.resistance"},
      {"a source's dc", [&] { return Part("V1", "dc", "5", zantrax::kDistUniform, 10); }, 2,
       "V1.dc"},
      {"a process-model parameter",
       [&] {
         TParameterDistribution* d = Part("QN", "bf", "100", zantrax::kDistUniform, 10);
         d->paramtype = zantrax::kParamProcess;
         return d;
       },
       0, "QN.bf"},
      {"the temperature",
       [&] {
         // The option is called temp in the set-up but temperature in the scenario line, so the
         // expected name is not simply the distribution's own.
         TParameterDistribution* d = User("temp", "27", zantrax::kDistUniform, 10);
         d->paramtype = zantrax::kParamSystem;
         return d;
       },
       0, "temperature"},
      {"another option",
       [&] {
         TParameterDistribution* d = User("gmin", "1e-12", zantrax::kDistUniform, 10);
         d->paramtype = zantrax::kParamSystem;
         return d;
       },
       0, nullptr},
      {"a part of another type",
       [&] { return Part("X1", "resistance", "1k", zantrax::kDistUniform, 10); }, 7, nullptr},
      {"a part's other parameter", [&] { return Part("R1", "tc1", "0", zantrax::kDistUniform, 10); },
       4, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine.calls.clear();
    engine.runs.clear();
    TParameterDistribution* d = c.make();
    partTypes = {{platform::AsciiLower(d->partName), c.partType}};
    if (d->paramtype == zantrax::kParamUser || d->paramtype == zantrax::kParamSystem)
      McArray(*tran, {}, {d}, 2);
    else
      McArray(*tran, {d}, {}, 2);
    Run(*tran);
    EXPECT_EQ(engine.runs.size(), 2u);
    if (!c.deckName) {
      // Two runs are recorded whichever way is taken, so only the number of engine calls tells the
      // ways apart: two here, one for a shared series.
      EXPECT_EQ(engine.calls.size(), 2u) << "run by run";
      continue;
    }
    ASSERT_EQ(engine.calls.size(), 1u);
    const auto lines = ScenarioLines(engine.calls[0].deck);
    ASSERT_EQ(lines.size(), 2u);
    ASSERT_EQ(lines[0].size(), 1u);
    EXPECT_EQ(lines[0][0].first, c.deckName);
  }
}

// A user variable is carried by the device values the control works out of it, each run's as
// the control writes it into the deck with that run's value; what else it changes leaves the
// series run by run, over the same draws.
TEST_F(SharedSeriesTest, AUserVariableGoesToTheEngineAsTheDeviceValuesItGives) {
  const auto number = [](const std::string& text) { return Number(text); };
  // R2 = gain * 1k and, in some cases, more of the deck worked out of gain.
  std::function<std::string(double)> more;
  deckBody = [&] {
    // The deck is worked out from the variable as it stands at the request: a gain of 2 gives R2
    // 2000, a gain of 2.1 gives 2100. This is how the program can learn the device values of each
    // run.
    const double gain = number(values["gain"]);
    return "V1 in 0 DC 5\r\nR1 in out 1k\r\nR2 out 0 " +
           platform::FormatC("%15.12e", gain * 1000) + "\r\nC1 out 0 1u\r\n" +
           (more ? more(gain) : std::string());
  };
  struct Case {
    const char* name;
    std::function<std::string(double)> more;
    bool oneRun;
  };
  const Case cases[] = {
      {"R2 alone", nullptr, true},
      {"a source's dc too", [](double g) { return "V2 b 0 DC " + platform::FormatC("%g", g) + "\r\n"; },
       true},
      {"a model parameter too",
       [](double g) { return ".model qn npn(bf=" + platform::FormatC("%g", 50 * g) + ")\r\n"; },
       false},
      {"a controlled source's gain too",
       [](double g) { return "E1 a 0 out 0 " + platform::FormatC("%g", g) + "\r\n"; }, false},
      {"a resistor of a subcircuit's definition too",
       [](double g) {
         // The resistor inside the definition has the name of the one at the top level, but only
         // the inner one follows gain. The top-level R1 stays at 1k, and the series has to go run
         // by run.
         return ".SUBCKT amp a b\r\nR1 a b " + platform::FormatC("%g", 1e3 * g) + "\r\n.ENDS\r\n";
       },
       false},
  };
  std::vector<double> firstGains;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine.calls.clear();
    engine.runs.clear();
    writes = 0;
    more = c.more;
    zantrax::ScenariosContext::Get().Reset();
    McArray(*tran, {}, {User("gain", "2", zantrax::kDistUniform, 10)}, 4);
    Run(*tran);
    ASSERT_EQ(engine.runs.size(), 4u);
    const std::vector<double> gains = Values(SeriesResult()->FindSignal("gain"));
    ASSERT_EQ(gains.size(), 4u);
    // The first case's draws are the measure for the later ones. That works because the random
    // start is reset in each case and the distribution is the same.
    if (firstGains.empty()) firstGains = gains;
    EXPECT_EQ(gains, firstGains) << "the same draws, whichever way the series runs";
    EXPECT_EQ(values["gain"], "2") << "the variable has its own value back";
    if (!c.oneRun) {
      EXPECT_EQ(engine.calls.size(), 4u) << "run by run";
      for (std::size_t k = 0; k < 4; ++k)
        EXPECT_NEAR(number(engine.runs[k].values.at("gain")), gains[k], 1e-6) << k;
      continue;
    }
    ASSERT_EQ(engine.calls.size(), 1u) << "one engine run";
    const auto lines = ScenarioLines(engine.calls[0].deck);
    ASSERT_EQ(lines.size(), 4u);
    for (std::size_t k = 0; k < 4; ++k) {
      SCOPED_TRACE(k);
      // The scenario lines differ from run to run, so the variable was changed while the decks
      // were worked out. It must be back at its own text before the engine starts.
      EXPECT_EQ(engine.runs[k].values.at("gain"), "2") << "the circuit keeps its value in the run";
      ASSERT_EQ(lines[k].size(), c.more ? 2u : 1u);
      EXPECT_EQ(lines[k][0].first, "R2.resistance");
      // R2 is written with 12 decimals in exponent form, so near 2000 the last digit is worth 1e-9
      // and rounding costs at most half of that.
      EXPECT_NEAR(lines[k][0].second, gains[k] * 1000, 1e-9);
      if (c.more) {
        EXPECT_EQ(lines[k][1].first, "V2.dc");
        // V2 is written with %g, which keeps six significant digits. For values around 2 that is
        // five decimals, an error of up to 5e-6, hence the wider tolerance.
        EXPECT_NEAR(lines[k][1].second, gains[k], 1e-5);
      }
    }
  }
  more = nullptr;

  // A variable nothing uses: one run whose scenarios set nothing. Beside R2 varied by itself,
  // R2 takes its drawn value only.
  for (const bool r2Varied : {false, true}) {
    SCOPED_TRACE(r2Varied);
    engine.calls.clear();
    engine.runs.clear();
    deckBody = [&] {
      return std::string("V1 in 0 DC 5\r\nR1 in out 1k\r\nR2 out 0 ") +
             (r2Varied ? platform::FormatC("%15.12e", number(values["gain"]) * 1000) : "2k") +
             "\r\n";
    };
    Devices();
    std::vector<TParameterDistribution*> parts;
    if (r2Varied) parts.push_back(Part("R2", "resistance", "2k", zantrax::kDistUniform, 10));
    McArray(*tran, parts, {User("gain", "2", zantrax::kDistUniform, 10)}, 3);
    Run(*tran);
    ASSERT_EQ(engine.calls.size(), 1u);
    const auto lines = ScenarioLines(engine.calls[0].deck);
    ASSERT_EQ(lines.size(), 3u);
    // In the first pass R2 has no signal and this is empty; it is read by position only in the
    // second.
    const std::vector<double> r2 = Values(SeriesResult()->FindSignal("R2.resistance"));
    for (std::size_t k = 0; k < 3; ++k) {
      // Three scenario lines are there in both passes, but without a device value they hold only
      // their number. In the second pass R2 must appear once, not once for each source of its
      // value.
      ASSERT_EQ(lines[k].size(), r2Varied ? 1u : 0u) << k;
      if (r2Varied) {
        EXPECT_EQ(lines[k][0].first, "R2.resistance");
        EXPECT_EQ(lines[k][0].second, r2[k]) << k;
      }
    }
  }
}

TEST_F(SharedSeriesTest, APauseKeepsTheRunBeingDeliveredAndGoResumesTheEngineRun) {
  Devices();
  TwoResistors(5);
  PauseInRun(3);  // run number 2
  Run(*tran);
  ASSERT_EQ(engine.runs.size(), 3u);
  EXPECT_TRUE(project->m_pausedMonteCarlo);
  EXPECT_EQ(project->m_sweepAnalysis, tran);
  EXPECT_EQ(project->m_monteCarloSavedRun, 2);
  CSimulationResult* result = SeriesResult();
  EXPECT_EQ(project->m_pausedMonteCarloResult, result);
  // Only the three runs begun so far are in the result, although the deck already holds all five:
  // values are recorded as runs are delivered, not ahead of them.
  EXPECT_EQ(Values(result->GetIndexSignal()), (std::vector<double>{0, 1, 2}));
  EXPECT_TRUE(simIF->IsMonteCarloRun());

  engine.during = nullptr;
  Go();
  // One call for the series and one for resuming it. The paused scenario is not recorded again, so
  // unlike a series run by run the records end at five and run k stands at position k.
  ASSERT_EQ(engine.calls.size(), 2u);
  EXPECT_EQ(engine.calls[1].resume, 1) << "the same engine run, not new decks";
  ASSERT_EQ(engine.runs.size(), 5u);
  for (int k = 3; k < 5; ++k) {
    EXPECT_EQ(engine.runs[static_cast<std::size_t>(k)].runIndices[0], k);
    EXPECT_EQ(engine.runs[static_cast<std::size_t>(k)].runCounter, k);
  }
  EXPECT_EQ(SeriesResult(), result);
  EXPECT_EQ(Values(result->GetIndexSignal()), (std::vector<double>{0, 1, 2, 3, 4}));
  EXPECT_EQ(Values(result->FindSignal("R1.resistance")).size(), 5u);
  EXPECT_FALSE(project->m_pausedMonteCarlo);
  EXPECT_FALSE(tran->MonteCarloInProgress());
  EXPECT_FALSE(simIF->IsMonteCarloRun());
  // Neither the pause nor finishing the series stops the engine; that is left to a reset.
  EXPECT_EQ(engine.stops, 0);
}

TEST_F(SharedSeriesTest, ResetStopsTheEngineRunWhilePausedOrDuringIt) {
  Devices();
  TwoResistors(5);
  PauseInRun(2);
  Run(*tran);
  ASSERT_TRUE(project->m_pausedMonteCarlo);
  project->SetRunState(2);
  simIF->EndPausedSweep();
  EXPECT_GE(engine.stops, 1) << "the paused engine run is stopped";
  EXPECT_FALSE(project->m_pausedMonteCarlo);
  EXPECT_FALSE(tran->MonteCarloInProgress());
  EXPECT_EQ(simIF->m_sharedSeries, nullptr);
  EXPECT_EQ(values["r1.resistance"], "1k");

  engine.runs.clear();
  engine.calls.clear();
  engine.during = [this](int run) {
    // The state is set while the second scenario is being recorded, and the engine's loop sees it
    // before the third. Two of the five prepared runs are therefore delivered, and the index ends
    // at 1.
    if (run == 2) project->SetRunState(2);  // the engine stops after run 1
  };
  Run(*tran);
  EXPECT_EQ(engine.calls.size(), 1u);
  EXPECT_EQ(Values(SeriesResult()->GetIndexSignal()), (std::vector<double>{0, 1}))
      << "only the runs delivered";
  EXPECT_FALSE(tran->MonteCarloInProgress());
  // Counted over both series of this test: neither the runs nor the two resets wrote a value into
  // the circuit.
  EXPECT_EQ(writes, 0);
}

}  // namespace
}  // namespace zxtest
