/*
 * Presses the main form's Walk, Pause, Reset and Exit commands and fills its step and update
 * entries, then checks the project's run state, the timers and the buttons. In place of an engine
 * session, RecordingRun is hung on the app as its live run and counts pauses and stops, while the
 * form's projectWalk hook counts resumes; both also set the project's run state, which the form
 * then reads. Walk() joins these and calls the walk timer's handler by hand, so the pacing does
 * not depend on the clock. The app holds a bare pointer to the fixture's run, which has to be
 * cleared before the form goes.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QToolButton>

#include "MainFormUnit.h"
#include "ProjectSimIfBinding.h"
#include "ShellFixture.h"
#include "platform/TestSupport.h"
#include "zantrax/projects/CircuitProject.h"
#include "zantrax/projects/CircuitWorkspace.h"
#include "zantrax/projects/ProjectInstrument.h"

namespace zxtest {
namespace {

using zantrax::CCircuitProject;
using zantrax::TMainForm;

// A live run as the engine session keeps it, counting the engine calls it makes.
class RecordingRun final : public zantrax::shell::LiveRunControl {
 public:
  // Must be set before the run is used, as Pause() and Stop() write the project's run state
  // through it.
  CCircuitProject* project = nullptr;
  // Set by a test to give a run that is over but still registered with the app.
  bool ended = false;
  // The run itself never raises resumes; the projectWalk hook in SetUp does.
  int pauses = 0, stops = 0, resumes = 0;
  CCircuitProject* Project() const override { return project; }
  bool Ended() const override { return ended; }
  void Pause() override {
    ++pauses;
    // The run states used here are 0 for running, 1 for paused and 2 for stopped or reset.
    project->SetRunState(1);
  }
  void Stop() override {
    ++stops;
    project->SetRunState(2);
  }
};

// An instrument counting how often the project sets its nodes again.
class CountingInstrument final : public zantrax::ProjectInstrument {
 public:
  // The counter belongs to the caller and must be alive whenever the project can call
  // ReapplyNodes().
  explicit CountingInstrument(int* count)
      : zantrax::ProjectInstrument(zantrax::InstrumentKind::Scope), m_count(count) {
    // Makes this a part-bound instrument, the kind whose nodes Walk sets again.
    m_usePart = true;
  }
  void ReapplyNodes() override { ++*m_count; }

 private:
  int* m_count;
};

class RunCommands : public ShellWorld {
 protected:
  void SetUp() override {
    ShellWorld::SetUp();
    form = std::make_unique<TMainForm>(nullptr, registrations.Definer(), settingsPath);
    form->show();
    // Cleared after the form is up, so that a test sees only the messages of its own actions.
    platform::testing::Messages().Clear();
    project = form->app().GetWorkspace()->GetActiveProject();
    run.project = project;
    // A call that is not interactive is the walk going on after a pause and counts as a resume; an
    // interactive one is not counted. Either way the project is running afterwards.
    form->projectWalk = [this](CCircuitProject* p, bool interactive) {
      if (!interactive) ++run.resumes;
      p->SetRunState(0);
    };
  }
  // The app lets go of the run first, so closing the form cannot reach it. The form is then
  // destroyed by hand: run is declared after it and would otherwise be destroyed before it. The
  // base world goes last, since the form was built from its registrations.
  void TearDown() override {
    form->app().m_liveRun = nullptr;
    form.reset();
    ShellWorld::TearDown();
  }
  // The run's state after each of that many ticks of the walk timer: 'R' running, 'P' paused.
  std::string Walk(int factor, int ticks) {
    project->m_walkTicks = factor;
    form->app().m_liveRun = &run;
    form->ButtonWalkClick();
    project->SetRunState(0);  // the walk's run has begun
    std::string states;
    for (int i = 0; i < ticks; ++i) {
      // The handler is called directly and this loop processes no events, so each pass is exactly
      // one tick. With ticks at 0 the function only presses Walk and returns an empty string.
      form->TimerWalkTimer();
      states += project->GetRunState() == 0 ? 'R' : 'P';
    }
    return states;
  }
  bool Enabled(QToolButton* b) const { return b->isEnabled(); }
  void ExpectIdleButtons() {
    EXPECT_FALSE(form->Pause->isEnabled());
    EXPECT_FALSE(form->Reset->isEnabled());
    EXPECT_TRUE(form->Go->isEnabled());
    EXPECT_TRUE(form->ButtonStep->isEnabled());
    EXPECT_TRUE(form->ButtonWalk->isEnabled());
    EXPECT_EQ(form->LMDProgress->text(), "Idle");
  }

  std::unique_ptr<TMainForm> form;
  CCircuitProject* project = nullptr;
  RecordingRun run;
};

TEST_F(RunCommands, WalkPacingFollowsTheWalkFactor) {
  struct Case {
    int factor;
    const char* states;
    int pauses, resumes;
  };
  // With factor 3 the run pauses on ticks 1, 4 and 7 and resumes on 3, 6 and 9. With factor 1 it
  // pauses on the five odd ticks and resumes on the four even ones. With factor 0 the first tick
  // pauses it and nothing resumes it, though the timer stays active.
  for (Case c :
       {Case{3, "PPRPPRPPR", 3, 3}, Case{1, "PRPRPRPRP", 5, 4}, Case{0, "PPPPPPPPP", 1, 0}}) {
    // The cases share one run, so its counts start again for each of them.
    run.pauses = run.resumes = 0;
    EXPECT_EQ(Walk(c.factor, 9), c.states) << c.factor;
    EXPECT_EQ(run.pauses, c.pauses) << c.factor;
    EXPECT_EQ(run.resumes, c.resumes) << c.factor;
    EXPECT_TRUE(form->TimerWalk->isActive());
  }
}

TEST_F(RunCommands, WalkShowsTheRunningButtonsAndArmsTheTimers) {
  form->app().SetUpdateInterval(0.25);
  form->ButtonWalkClick();
  EXPECT_TRUE(form->Pause->isEnabled());
  EXPECT_TRUE(form->Reset->isEnabled());
  EXPECT_FALSE(form->Go->isEnabled());
  EXPECT_FALSE(form->ButtonWalk->isEnabled());
  EXPECT_TRUE(form->TimerDisplay->isActive());
  // The interval is set in seconds and the timer counts milliseconds: 0.25 becomes 250.
  EXPECT_EQ(form->TimerDisplay->interval(), 250);
  EXPECT_EQ(form->TimerWalk->interval(), 1);
  EXPECT_EQ(project->m_controlMode, 3);
}

TEST_F(RunCommands, WalkTickWithStopRequestedDoesNothing) {
  // One tick leaves the run paused in the middle of its countdown. Without the stop request, the
  // five ticks below would pause it once and resume it twice, so unchanged counts show that they
  // were ignored.
  Walk(3, 1);
  int pauses = run.pauses, resumes = run.resumes;
  int countdown = project->m_walkCountdown;
  project->m_stopRequested = true;
  // Stopped by hand so that the last check shows the ticks do not start it again.
  form->TimerWalk->stop();
  for (int i = 0; i < 5; ++i) form->TimerWalkTimer();
  EXPECT_EQ(run.pauses, pauses);
  EXPECT_EQ(run.resumes, resumes);
  EXPECT_EQ(project->m_walkCountdown, countdown);
  EXPECT_FALSE(form->TimerWalk->isActive());
}

TEST_F(RunCommands, ResetWithoutSessionResetsTheProjectAndShowsIdleButtons) {
  form->ButtonWalkClick();
  form->ResetClick();
  // No live run is set here, so the reset state comes from the form and project, not from
  // RecordingRun::Stop().
  EXPECT_EQ(project->GetRunState(), 2);
  EXPECT_TRUE(project->m_stopRequested);
  EXPECT_FALSE(form->TimerWalk->isActive());
  EXPECT_FALSE(form->TimerDisplay->isActive());
  ExpectIdleButtons();
}

TEST_F(RunCommands, AWalkTickMarksTheLiveRunAndResetEndsIt) {
  auto* simIF = dynamic_cast<zantrax::CircuitProjectSimIF*>(project->GetProjectSimIF());
  ASSERT_NE(simIF, nullptr);
  form->ResetClick();
  EXPECT_FALSE(simIF->m_resetRun);

  Walk(3, 1);
  EXPECT_TRUE(simIF->m_interactiveRun);
  EXPECT_FALSE(simIF->m_resetRun);
  form->ResetClick();
  // One stop, not two: the first reset came before Walk() registered the run.
  EXPECT_EQ(run.stops, 1);
  EXPECT_FALSE(simIF->m_interactiveRun);
  // No engine session is left to deliver the run's end: a reset mark would throw away the
  // next run's results instead.
  EXPECT_FALSE(simIF->m_resetRun);
  EXPECT_EQ(project->GetRunState(), 2);
  EXPECT_EQ(project->m_controlMode, 0);
}

TEST_F(RunCommands, PauseAfterTheEndOfRunChangesNothing) {
  form->app().m_liveRun = &run;
  form->ButtonWalkClick();
  project->SetRunState(0);
  // The project still says running; only the live run knows that it is over. The second half
  // repeats the click with this flag alone turned back, and there the pause goes through.
  run.ended = true;
  form->PauseClick();
  EXPECT_EQ(run.pauses, 0);
  EXPECT_FALSE(project->m_stopRequested);
  EXPECT_TRUE(form->TimerWalk->isActive());
  EXPECT_TRUE(form->Pause->isEnabled());

  run.ended = false;
  form->PauseClick();
  EXPECT_EQ(run.pauses, 1);
  EXPECT_TRUE(project->m_stopRequested);
  EXPECT_FALSE(form->TimerWalk->isActive());
  EXPECT_FALSE(form->Pause->isEnabled());
  EXPECT_TRUE(form->Reset->isEnabled());
  EXPECT_TRUE(form->Go->isEnabled());
}

TEST_F(RunCommands, ExitDuringPausedRunResetsStopsAndClosesEveryProject) {
  form->app().m_liveRun = &run;
  project->SetRunState(1);
  EXPECT_TRUE(form->ExitApp());
  // The paused run is stopped exactly once, and the exit finishes without any message to the user.
  EXPECT_EQ(run.stops, 1);
  EXPECT_EQ(form->app().GetWorkspace()->GetProjectCount(), 0);
  EXPECT_TRUE(platform::testing::Messages().messages.empty());
}

TEST_F(RunCommands, TheEntriesAcceptNumbersWithMultipliersAndKeepTheLastOneOtherwise) {
  auto* simIF = dynamic_cast<zantrax::CircuitProjectSimIF*>(project->GetProjectSimIF());
  ASSERT_NE(simIF, nullptr);
  form->InputVFrameStep->setText("2u");
  form->InputVFrameStepEnterClick();
  EXPECT_DOUBLE_EQ(form->app().m_stepCeiling, 2e-6);
  EXPECT_DOUBLE_EQ(simIF->m_stepCeiling, 2e-6);
  // One accepted entry reaches three places: the app, the simulation interface and the transient's
  // tmax, which keeps the text as typed.
  EXPECT_EQ(simIF->GetAnalysis(3)->GetParamByName("tmax")->m_text, "2u");
  for (const char* bad : {"abc", "", "-1"}) {
    platform::testing::Messages().Clear();
    form->InputVFrameStep->setText(bad);
    form->InputVFrameStepEnterClick();
    EXPECT_DOUBLE_EQ(form->app().m_stepCeiling, 2e-6) << bad;
    // A refused entry gets the last good text back and gives exactly one message.
    EXPECT_EQ(form->InputVFrameStep->text().toStdString(), "2u") << bad;
    EXPECT_EQ(platform::testing::Messages().Texts().size(), 1u) << bad;
  }
  form->TInputVFrameUpdate->setText("250m");
  form->TInputVFrameUpdateEnterClick();
  EXPECT_DOUBLE_EQ(form->app().m_updateInterval, 0.25);
  form->TInputVFrameUpdate->setText("soon");
  form->TInputVFrameUpdateEnterClick();
  EXPECT_DOUBLE_EQ(form->app().m_updateInterval, 0.25);
  // Unlike the step entry, this one is refilled from the number, so "0.25" comes back and not the
  // "250m" typed before.
  EXPECT_EQ(form->TInputVFrameUpdate->text().toStdString(), "0.25");
}

// Walk sets the part-bound instruments' nodes again each time; the step entry's ceiling
// reaches the run set-up only when no run is paused.
TEST_F(RunCommands, WalkSetsTheInstrumentNodesAndTakesTheStepOnlyWhenNotPaused) {
  auto* simIF = dynamic_cast<zantrax::CircuitProjectSimIF*>(project->GetProjectSimIF());
  ASSERT_NE(simIF, nullptr);
  ASSERT_TRUE(project->HasSchematics());
  int reapplied = 0;
  project->AddInstrument(new CountingInstrument(&reapplied));
  form->InputVFrameStep->setText("2u");
  form->InputVFrameStepEnterClick();
  for (bool paused : {true, false}) {
    SCOPED_TRACE(paused ? "paused" : "not paused");
    // A value unlike the entry's 2e-6 shows whether Walk wrote the ceiling: it stays at 7e-6 when
    // paused and becomes 2e-6 when not.
    simIF->m_stepCeiling = 7e-6;
    project->m_pausedRun = paused;
    const int before = reapplied;
    // No ticks are needed, as both effects come from pressing Walk.
    Walk(1, 0);
    EXPECT_EQ(reapplied, before + 1);
    EXPECT_DOUBLE_EQ(simIF->m_stepCeiling, paused ? 7e-6 : 2e-6);
    form->TimerWalk->stop();
  }
  project->m_pausedRun = false;
}

TEST_F(RunCommands, WalkWithoutAnythingToRunDisablesTheRunButtons) {
  auto* empty = new CCircuitProject;
  empty->SetTitle("Empty");
  form->app().GetWorkspace()->AddProject(empty, true);
  // The buttons act on the active project, so the empty one must be made active before Walk is
  // pressed.
  form->app().GetWorkspace()->SetActiveProject(empty, false);
  form->ButtonWalkClick();
  EXPECT_FALSE(form->Go->isEnabled());
  EXPECT_FALSE(form->ButtonStep->isEnabled());
  EXPECT_FALSE(form->ButtonWalk->isEnabled());
  EXPECT_FALSE(form->TimerWalk->isActive());
}

}  // namespace
}  // namespace zxtest
