// The project's Go, Step and Walk over a recording simulation interface and application: which
// runs start or resume, what a pause leaves recorded, when the live session ends.
#include <gtest/gtest.h>

#include "ProjectFixture.h"
#include "zantrax/expressions/ExpressionContext.h"

namespace zxtest {
namespace {

constexpr const char* kNoACSource =
    "You are attempting to run a simulation that requires an AC source, but there is no voltage "
    "or current source with AC properties enabled in your circuit.";

// Fixture with one project, one shown schematic and the recording interface between project and
// engine. A test installs a callback that changes the run state the way an engine would, gives a
// command, then reads the recorded calls and the application's counters.
class RunControl : public ProjectWorld {
 protected:
  // The interface is taken from the end of the list here, before a test creates a second project
  // and the last entry becomes another one. Messages are cleared so that later counts start at
  // zero.
  void SetUp() override {
    ProjectWorld::SetUp();
    project = NewProject("P");
    schematic = AddShownSchematic(*project, "S");
    simIF = simIFs.back();
    Messages().Clear();
  }
  // The engine pauses the run it is in (the session's pause).
  void EnginePauses() {
    // Nothing changes yet: the state is set when the fake engine calls back during a run. The
    // callback stays installed until another replaces it, so later commands in the same test pause
    // as well.
    simIF->onEngine = [this] {
      app->liveSession = true;
      project->m_runState = 1;
      project->m_controlMode = 1;
    };
  }
  // The run goes to its end.
  void EngineEnds() {
    // The live session flag is left alone on purpose, so that a session found ended afterwards was
    // ended by the project and not by the fake.
    simIF->onEngine = [this] { project->m_runState = 0; };
  }
  // Sets at once the state that EnginePauses sets during a run. It prepares the starting point of
  // a resume, so it goes before the command.
  void Paused() {
    app->liveSession = true;
    project->m_runState = 1;
    project->m_controlMode = 1;
  }

  CCircuitProject* project = nullptr;
  CCktDoc* schematic = nullptr;
  FakeSimIF* simIF = nullptr;
};

TEST_F(RunControl, GoRunsTheTickedAnalysesOnlyOutsideFreeRunMode) {
  struct Case {
    bool freeRun, ticked;
    std::vector<std::string> calls;
  };
  // The batch is expected just for freeRun false with ticked analyses. The lists are compared
  // whole, so the interactive switch has to come before the run, and a batch may not switch to
  // interactive at all.
  for (const Case& c :
       {Case{false, true, {"batch"}}, Case{false, false, {"interactive 1", "run 0 1 1"}},
        Case{true, true, {"interactive 1", "run 0 1 1"}}}) {
    // The recorder accumulates over commands, so each case starts from an empty list.
    simIF->calls.clear();
    app->freeRun = c.freeRun;
    simIF->enabledRuns = c.ticked;
    project->RunSimulation(true);
    EXPECT_EQ(simIF->calls, c.calls) << c.freeRun << c.ticked;
  }
}

// The batch's session outlives its run in the engine session; Go ends it, so the next Go runs
// the ticked analyses again instead of an endless live run. A paused batch keeps it.
TEST_F(RunControl, GoEndsTheSessionOfAFinishedBatchSoTheNextGoRunsTheBatchAgain) {
  app->freeRun = false;
  simIF->enabledRuns = true;
  // The fake leaves run state 4 and a live session behind, so the flag can be false after the
  // command only if RunSimulation ends the session once the batch has returned.
  simIF->onEngine = [this] {
    app->liveSession = true;
    project->m_runState = 4;
  };
  project->RunSimulation(true);
  EXPECT_FALSE(app->liveSession);
  project->RunSimulation(true);
  EXPECT_EQ(simIF->calls, (std::vector<std::string>{"batch", "batch"}));

  // Replaces the callback above: the same batch now returns with run state 1, and the session has
  // to survive.
  EnginePauses();
  project->RunSimulation(true);
  EXPECT_TRUE(app->liveSession) << "a paused batch keeps its session";
}

TEST_F(RunControl, GoWithSchematicsSkipsTheACSourceCheckThatStepAndWalkMake) {
  // The interface needs an AC source and the schematic answers that it has none, which together
  // are the condition for the warning. The first Go still runs.
  simIF->needsAC = true;
  ControlOf(*schematic).Answer(Id("HasACSource"), Variant(std::int16_t{0}));
  project->RunSimulation(true);
  EXPECT_EQ(simIF->calls.back(), "run 0 1 1");
  EXPECT_TRUE(Messages().messages.empty());
  // Go without schematic preparation asks too.
  simIF->calls.clear();
  project->RunSimulation(false);
  ASSERT_EQ(Messages().messages.size(), 1u);
  EXPECT_EQ(Messages().Last().text, kNoACSource);
  // Step and Walk get true, the argument with which Go skipped the check, and have to warn all the
  // same.
  for (auto command : {&CCircuitProject::Step, &CCircuitProject::Walk}) {
    Messages().Clear();
    simIF->calls.clear();
    (project->*command)(true);
    ASSERT_EQ(Messages().messages.size(), 1u);
    EXPECT_EQ(Messages().Last().text, kNoACSource);
    EXPECT_EQ(Messages().Last().caption, "Warning");
    // rfind with position 0 tests for a prefix: "run 0 1 1" would give 0, while "interactive 1"
    // gives npos. Preparatory calls are therefore allowed, but no run may start.
    for (const std::string& call : simIF->calls) EXPECT_EQ(call.rfind("run", 0), std::string::npos);
    // The dirty states are cleared all the same.
    EXPECT_FALSE(ControlOf(*schematic).CallsOf(Id("SetDirtyCktState")).empty());
  }
}

TEST_F(RunControl, ANewRunResetsTheDisplayAndSwitchesEvaluationWarningsBackOn) {
  // This switch is global state, so it is turned off first; finding it on afterwards proves that
  // Step set it.
  zantrax::CoreContext::Get().showMessages = false;
  project->m_showVoltage = true;
  project->Step(true);
  EXPECT_TRUE(zantrax::CoreContext::Get().showMessages);
  ScriptedControl& c = ControlOf(*schematic);
  ASSERT_EQ(c.CallsOf(Id("ClearStateDisplay")).size(), 1u);
  const auto status = c.CallsOf(Id("SetAnalogDisplayStatus"));
  ASSERT_EQ(status.size(), 1u);
  EXPECT_EQ(status[0].args.at(0).i2(), 1);  // node voltages shown
  EXPECT_EQ(status[0].args.at(6).i2(), 1);  // forced update
  EXPECT_EQ(status[0].args.at(7).i2(), 0);
  // Step leaves control mode 2, where Walk leaves 3. A new run counts its step from 0.0, unlike a
  // resumed one, which starts at the last point reached.
  EXPECT_EQ(project->m_controlMode, 2);
  EXPECT_EQ(project->m_stepStart, 0.0);
}

TEST_F(RunControl, StepResumesAPausedRunUpToTheNextBreakpointFromItsLastPoint) {
  Paused();
  // The last point of the paused run, which has to turn up below as the start of the step.
  simIF->lastIndex = 0.004;
  EnginePauses();
  project->Step(true);
  // The breakpoint has to be set before the resume, or the run would go on without a place to
  // stop. Step resumes with the deck, while Go resumes with null.
  EXPECT_EQ(simIF->calls,
            (std::vector<std::string>{"interactive 1", "breakpoint 0.001 1", "resume deck"}));
  EXPECT_DOUBLE_EQ(project->m_stepStart, 0.004);
  // Paused again: the session lives on.
  EXPECT_EQ(app->sessionEnds, 0);
  EXPECT_TRUE(app->liveSession);

  // Resumed to its end: the session ends.
  EngineEnds();
  // No call to Paused is needed here, because the first Step left the run paused with its session
  // live. The end counter therefore goes from 0 to 1 in this second Step.
  simIF->calls.clear();
  project->Step(true);
  EXPECT_EQ(app->sessionEnds, 1);
  EXPECT_FALSE(app->liveSession);
}

TEST_F(RunControl, AResumedMonteCarloRunPausedAgainStaysAMonteCarloPause) {
  Paused();
  // The flag tells which kind of run was paused. It has to reach the interface as resumeMonteCarlo
  // and still be set after the second pause; turning into m_pausedRun would make the next resume
  // treat the run as a plain batch.
  project->m_pausedMonteCarlo = true;
  EnginePauses();
  project->RunSimulation(true);
  EXPECT_EQ(simIF->calls.back(), "resume null");
  EXPECT_TRUE(simIF->resumeMonteCarlo);
  EXPECT_TRUE(project->m_pausedMonteCarlo);
  EXPECT_FALSE(project->m_pausedRun);
  EXPECT_EQ(app->sessionEnds, 0);
  EXPECT_TRUE(app->liveSession);
}

// An analysis the series belong to.
class SeriesAnalysis final : public CSimulationBase {
 public:
  // The stubs store nothing, since the test tells its analyses apart by address alone.
  int GetKind() const override { return 3; }
  CValue* GetParamByName(std::string_view) override { return nullptr; }
  void SetParamByName(std::string_view, const CValue&) override {}
  void SetSweepArray(TScenarioArray*) override {}
  void SetMonteCarloArray(TScenarioArray*) override {}
};

TEST_F(RunControl, AResumedSeriesRunThatEndsContinuesItsSeriesFromTheSavedPosition) {
  SeriesAnalysis sweep, later;
  struct Case {
    bool sweep;
    void (CCircuitProject::*command)(bool);
    const char* continued;
  } cases[] = {
      {true, &CCircuitProject::Step, "continue sweep"},
      {true, &CCircuitProject::RunSimulation, "continue sweep"},
      {false, &CCircuitProject::Step, "continue monte carlo"},
      {false, &CCircuitProject::RunSimulation, "continue monte carlo"},
  };
  for (const Case& c : cases) {
    // Set up again for each case, because the previous one let the engine end its run and so left
    // run state 0.
    Paused();
    simIF->calls.clear();
    (c.sweep ? project->m_pausedSweep : project->m_pausedMonteCarlo) = true;
    // The saved position and the current analysis start out the same, so a later difference comes
    // from the continued series.
    project->m_sweepAnalysis = &sweep;
    project->m_currentAnalysis = &sweep;
    EngineEnds();
    // The continued series pauses again in a later analysis.
    simIF->onContinue = [&, c] {
      EXPECT_FALSE(simIF->interactive);
      (c.sweep ? project->m_pausedSweep : project->m_pausedMonteCarlo) = true;
      project->m_currentAnalysis = &later;
    };
    (project->*c.command)(true);
    ASSERT_FALSE(simIF->calls.empty());
    EXPECT_EQ(simIF->calls.back(), c.continued) << c.continued;
    // The series is continued from the analysis saved at the first pause. The saved position then
    // moves to the analysis of the new pause, so another resume would go on from there.
    EXPECT_EQ(simIF->continuedAnalysis, &sweep) << c.continued;
    EXPECT_EQ(project->m_sweepAnalysis, &later) << c.continued;
    // The callback has set one of these flags again. Left set, the sweep flag of the second case
    // would still be there in the third, which is about Monte Carlo.
    project->m_pausedSweep = project->m_pausedMonteCarlo = false;
  }

  // A resumed series run that pauses again continues nothing.
  Paused();
  simIF->calls.clear();
  project->m_pausedSweep = true;
  EnginePauses();
  project->Step(true);
  for (const std::string& call : simIF->calls)
    EXPECT_EQ(call.rfind("continue", 0), std::string::npos) << call;
  EXPECT_TRUE(project->m_pausedSweep);
}

TEST_F(RunControl, AResumedBatchThatEndsEndsTheSessionAndShowsTheIdleButtons) {
  Paused();
  // The plain batch pause, with neither series flag set, so ending the run leaves no series to
  // continue.
  project->m_pausedRun = true;
  EngineEnds();
  project->RunSimulation(true);
  EXPECT_EQ(simIF->calls.back(), "resume null");
  EXPECT_FALSE(project->m_pausedRun);
  EXPECT_EQ(app->sessionEnds, 1);
  EXPECT_EQ(app->idleStates, 1);
}

TEST_F(RunControl, WalkWithAStopRequestedDoesNothing) {
  // The same command is given twice with just this flag changed, which shows that the flag is what
  // holds back both the engine calls and the timer.
  project->m_stopRequested = true;
  project->Walk(true);
  EXPECT_TRUE(simIF->calls.empty());
  EXPECT_EQ(app->walkTimerStarts, 0);
  project->m_stopRequested = false;
  project->Walk(true);
  EXPECT_EQ(app->walkTimerStarts, 1);
  EXPECT_EQ(simIF->calls.back(), "run 0 1 1");
  EXPECT_EQ(project->m_controlMode, 3);
}

TEST_F(RunControl, ActivatingAProjectWithoutASchematicPausesAnotherProjectsLiveRun) {
  CCircuitProject* other = NewProject("Netlist only");
  // The 0 between two ones shows that the options are copied one by one and not all switched on
  // together.
  simIF->outputs = {1, 0, 1};
  app->liveSession = true;
  app->liveProject = project;
  // Activating the project that owns the live session has to pause nothing; the count goes to 1
  // when the other project is activated.
  project->Activate(true);
  // The menu options mirror the activated project's engine outputs.
  EXPECT_EQ(app->mirroredOutputs.generateDeepData, 1);
  EXPECT_EQ(app->mirroredOutputs.generateWideData, 0);
  EXPECT_EQ(app->mirroredOutputs.generateCurrents, 1);
  EXPECT_EQ(app->sessionPauses, 0);
  EXPECT_FALSE(project->m_panelSwitchPending);
  other->Activate(true);
  EXPECT_EQ(app->sessionPauses, 1);
  EXPECT_EQ(workspace->GetActiveProject(), other);
  other->Activate(false);
  EXPECT_FALSE(other->m_panelSwitchPending);
  // Drops the pointer before the fixture tears the projects down.
  app->liveProject = nullptr;
}

}  // namespace
}  // namespace zxtest
