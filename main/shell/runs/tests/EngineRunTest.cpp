// The run commands on an RC circuit through the engine library on real ngspice: the
// application's live session takes the callbacks.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QLabel>
#include <QTimer>
#include <QToolButton>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "EngineLibrary.h"
#include "MainFormUnit.h"
#include "ProjectSimIfBinding.h"
#include "RCRunSupport.h"
#include "RealEngineSupport.h"
#include "ShellFixture.h"
#include "platform/TestSupport.h"
#include "xspice/xspice.h"
#include "zantrax/projects/CircuitProject.h"
#include "zantrax/projects/CircuitWorkspace.h"
#include "zantrax/projects/CktDoc.h"
#include "zantrax/results/DigitalSimResDoc.h"
#include "zantrax/results/IPCSrdoc.h"
#include "zantrax/results/simResDoc.h"
#include "zantrax/results/simResSignals.h"

namespace zxtest {
namespace {

using platform::automation::Variant;
using platform::testing::Messages;
using zantrax::CCircuitProject;
using zantrax::CIPCSrvDoc;
using zantrax::CircuitProjectSimIF;
using zantrax::TMainForm;

// R1 times C1 is 1k * 1u = 1 ms, the time constant that the checks below rely on. The pulse rises
// in 1 ns and stays up for 1 s, so over a few milliseconds it acts as a unit step. The AC
// magnitude of 1 makes v(out) in a sweep equal to the gain of the filter.
constexpr const char* kRCBody =
    "V1 in 0 DC 0 AC 1 PULSE(0 1 0 1n 1n 1 2)\r\nR1 in out 1k\r\nC1 out 0 1u\r\n";

// The engine library, with what the run commands asked of it and the live session as each
// call found and left it.
struct WatchedEngine final : PassedOnEngine {
  // Passes the call on to the real engine and notes the state around it. A call adds one entry to
  // each of the four vectors, so the same index describes the same call in all of them.
  int RunSimulation(int resume, char deep, char wide, const char* deck) override {
    // Noted before the engine is entered, because the real call runs the simulation and the
    // session can change or go away during it.
    resumes.push_back(resume);
    sessionsAtCall.push_back(zantrax::shell::App->GetLiveSession());
    const int result = real.RunSimulation(resume, deep, wide, deck);
    // Read again and not reused from before the call. Without a session the entries are false and
    // -1.0, so a false in endedAfter can mean either an unfinished session or none at all.
    CIPCSrvDoc* after = zantrax::shell::App->GetLiveSession();
    endedAfter.push_back(after && after->m_ended);
    referenceAfter.push_back(after ? after->m_reference : -1.0);
    return result;
  }

  std::vector<int> resumes;
  // Borrowed pointers that may outlast their session. After a run they are good for comparing and
  // for null checks, not for reading through.
  std::vector<CIPCSrvDoc*> sessionsAtCall;
  std::vector<bool> endedAfter;
  std::vector<double> referenceAfter;
};

// Builds the main form with one scripted RC schematic and the transient analysis ticked, and sends
// its run commands through the watched engine.
class EngineRuns : public ShellWorld {
 protected:
  void SetUp() override {
    ShellWorld::SetUp();
    // Set before the form is made, so that the schematic control created along with it already
    // answers with the RC deck and reports an AC source.
    factory->onCreate = [](platform::automation::ScriptedControl& c) {
      c.Answer(Id("GetDeckBody"), Variant(std::string(kRCBody)));
      c.Answer(Id("HasACSource"), Variant(std::int16_t{1}));
      c.Answer(Id("CheckForNonzeroACSource"), Variant(std::int16_t{1}));
      ScriptLists(c, {"in", "out"}, {"V1", "R1", "C1"});
    };
    // The engine library's own registrations: the session receives the real callbacks.
    form =
        std::make_unique<TMainForm>(nullptr, zantrax::shell::TApp::CallbackDefiner{}, settingsPath);
    form->show();
    // Drops whatever start-up has shown, since the tests count messages and several treat one as a
    // failure.
    Messages().Clear();
    project = form->app().GetWorkspace()->GetActiveProject();
    simIF = dynamic_cast<CircuitProjectSimIF*>(project->GetProjectSimIF());
    // A fatal failure in SetUp keeps the test body from running, so the tests can use simIF
    // without checking it.
    ASSERT_NE(simIF, nullptr);
    simIF->SetEngine(&engine);
    simIF->SetTranEnabled(true);
    // Analysis 3 is the transient; the AC sweep is analysis 2.
    zantrax::CSimulation* tran = simIF->GetAnalysis(3);
    tran->SetParamByKeyword("tstep", "10u");
    tran->SetParamByKeyword("tstop", "3m");
    // Limits the distance between points to 10 us. The 3 ms run, three time constants long,
    // therefore has at least 300 steps, and a paused step can overshoot its target by no more than
    // about 10 us.
    tran->SetParamByKeyword("tmax", "10u");
  }
  void TearDown() override {
    // The form goes first, while the engine member that simIF points to still exists. The engine
    // library is not part of the form and is stopped by its own call afterwards.
    form.reset();
    ipc_stop();
    ShellWorld::TearDown();
  }
  // Step and Walk share the state of Go. The tests use (false, false, true) for idle and (false,
  // true, true) for a paused step.
  void ExpectButtons(bool pause, bool reset, bool go) {
    EXPECT_EQ(form->Pause->isEnabled(), pause);
    EXPECT_EQ(form->Reset->isEnabled(), reset);
    EXPECT_EQ(form->Go->isEnabled(), go);
    EXPECT_EQ(form->ButtonStep->isEnabled(), go);
    EXPECT_EQ(form->ButtonWalk->isEnabled(), go);
  }

  std::unique_ptr<TMainForm> form;
  CCircuitProject* project = nullptr;
  CircuitProjectSimIF* simIF = nullptr;
  // Declared after form, so it would be destroyed before it; TearDown resets the form explicitly
  // to keep the order right.
  WatchedEngine engine;
};

TEST_F(EngineRuns, TheBatchRunCreatesALiveSessionThatKeepsTheTransientResult) {
  form->RunBatchClick();
  // A resume value of 0 starts a new run and 1 continues a paused one. Exactly one call is
  // expected here.
  ASSERT_EQ(engine.resumes, std::vector<int>{0});
  // A session of the project took the run.
  ASSERT_NE(engine.sessionsAtCall[0], nullptr);
  EXPECT_TRUE(engine.endedAfter[0]);
  // m_reference is the simulated time reached, here the 3 ms stop time.
  EXPECT_NEAR(engine.referenceAfter[0], 3e-3, 1e-9);
  // No message is expected; if one appears, its caption and text become part of the failure.
  for (const auto& m : Messages().messages) ADD_FAILURE() << m.caption << ": " << m.text;

  zantrax::CSimulationResult* r = simIF->GetLatestResult(3);
  ASSERT_NE(r, nullptr);
  EXPECT_TRUE(r->m_complete);
  zantrax::TQVSignal* v = r->FindSignal("v(out)");
  // Collected just for the failure output below, to show which signals the result does hold.
  std::string names;
  for (int i = 0; i < r->GetSignalCount(); ++i)
    if (auto* s = r->GetSignalAt(i))
      names += std::string(s->GetTitle()) + "/" + std::string(s->GetSpiceName()) + " ";
  ASSERT_NE(v, nullptr) << names;
  ASSERT_NE(r->GetIndexSignal(), nullptr);
  // The step response after one time constant: 1 - 1/e, about 0.632 V at 1 ms. The tolerance of
  // half a percent is about 0.003 V.
  const double expected = 1.0 - std::exp(-1.0);
  EXPECT_NEAR(At(*v, *r->GetIndexSignal(), 1e-3), expected, 0.005 * expected);
  ExpectButtons(false, false, true);
  EXPECT_EQ(form->LMDProgress->text(), "Idle");
}

TEST_F(EngineRuns, TheWiringReportIsShownBeforeTheRunWhichStillTakesPlace) {
  const std::string report = "out\tDangling pin\tR2:2";
  // Replaces the answer of the control that already exists; onCreate would affect just controls
  // created later.
  factory->last()->Answer(Id("DoOnSimulationCheckForWiringErrors"), Variant(report));
  form->RunBatchClick();
  ASSERT_EQ(Messages().messages.size(), 1u);
  EXPECT_EQ(Messages().Last().text, report);
  EXPECT_EQ(Messages().Last().caption, "Warning");
  // The warning does not cancel the run: the engine is still called once, as a new run.
  EXPECT_EQ(engine.resumes, std::vector<int>{0});
  ASSERT_NE(simIF->GetLatestResult(3), nullptr);
  EXPECT_NE(simIF->GetLatestResult(3)->FindSignal("v(out)"), nullptr);
}

// A ripple counter of four flip-flops clocked through a bridge: the program's run brings the
// engine's event data into the digital signals of the transient result.
TEST_F(EngineRuns, ARippleCounterRunFillsTheDigitalSignalsOfItsTransientResult) {
  // The source rises at 0.5 us and then once per microsecond. Every flip-flop has its own inverted
  // output as data input and so toggles on a rising clock, and stages two to four are clocked by
  // the inverted output of the stage before. Together q3 to q0 count the rising edges upwards.
  factory->last()->Answer(
      Id("GetDeckBody"),
      Variant(std::string("V1 aclk 0 pulse(0 5 0.5u 1n 1n 0.5u 1u)\r\nA0 [aclk] [clk] adc1\r\n"
                          ".model adc1 adc_bridge(in_low=1 in_high=2)\r\n"
                          "A1 q0b clk NULL NULL q0 q0b dff1\r\nA2 q1b q0b NULL NULL q1 q1b dff1\r\n"
                          "A3 q2b q1b NULL NULL q2 q2b dff1\r\nA4 q3b q2b NULL NULL q3 q3b dff1\r\n"
                          ".model dff1 d_dff(clk_delay=1n set_delay=1n reset_delay=1n ic=0)\r\n")));
  ScriptLists(*factory->last(), {"aclk"}, {"V1"});
  zantrax::CSimulation* tran = simIF->GetAnalysis(3);
  tran->SetParamByKeyword("tstep", "0.1u");
  // Twenty clock periods, enough for the four-bit count to pass 15 and start again.
  tran->SetParamByKeyword("tstop", "20u");
  tran->SetParamByKeyword("tmax", "0.1u");
  form->RunBatchClick();
  for (const auto& m : Messages().messages) ADD_FAILURE() << m.caption << ": " << m.text;
  zantrax::CSimulationResult* r = simIF->GetLatestResult(3);
  ASSERT_NE(r, nullptr);
  ASSERT_NE(r->GetDoc()->m_digitalDoc, nullptr);
  zantrax::CDigitalSimResDoc& digital = *r->GetDoc()->m_digitalDoc->AsDigitalSimResDoc();
  EXPECT_EQ(r->GetDoc()->m_hasEventData, 1);
  // Returns the value of the last change at or before the given time. The loop keeps overwriting
  // value, so it relies on the list being in time order. -9 stands for an unknown signal or a time
  // before the first change.
  auto valueAt = [&](const char* name, double time) -> std::int64_t {
    zantrax::TDigitalSignal* s = digital.FindMappedSignal(name);
    if (!s) return -9;
    std::int64_t value = -9;
    const zantrax::CPortChangeList& list = *s->GetChanges();
    for (int k = 0; k < list.GetCount(); ++k)
      if (list.GetAt(k)->m_time <= time) value = list.GetAt(k)->m_value;
    return value;
  };
  // Samples 0.4 us after an edge, long after the nanosecond delays of the stages have settled and
  // before the next edge. At k = 0 one edge has passed and the word is 1; at k = 14 it is 15, and
  // at k = 15 it is back to 16 % 16 = 0.
  for (int k = 0; k < 20; ++k) {
    const double t = (k + 0.9) * 1e-6;
    const std::int64_t word =
        valueAt("q0", t) + 2 * valueAt("q1", t) + 4 * valueAt("q2", t) + 8 * valueAt("q3", t);
    EXPECT_EQ(word, (k + 1) % 16) << "at " << k + 0.9 << " us";
  }
  ASSERT_NE(digital.FindMappedSignal("q0"), nullptr);
  // The starting value and one change for each of the 20 rising edges from 0.5 us to 19.5 us.
  EXPECT_EQ(digital.FindMappedSignal("q0")->GetChanges()->GetCount(), 21);
  ASSERT_NE(digital.FindMappedSignal("clk"), nullptr);
  // The bridge output is recorded, but it is not marked for display.
  EXPECT_FALSE(digital.FindMappedSignal("clk")->display);
  // The source climbs from 0 to 5 V between 0.5 and 0.501 us and passes the 1 V to 2 V band of the
  // bridge on the way. Sampled at 0.5014 us, the stored value is -2, neither a 0 nor a 1, so the
  // transition has an entry of its own in the list.
  EXPECT_EQ(valueAt("clk", 0.5012e-6 + 0.0002e-6), -2);
}

// Go in the free-run interface, and Go after a Step in either interface, is the live run: it
// goes on past the ticked transient's 3 ms stop time, with the running buttons and the simulated
// time shown, until Reset. The watch resets once the run has passed twice that stop time.
struct LiveRunSeen {
  // Stays 0 if the watch never got to its reset, and becomes -1 if no session was live at that
  // moment; both fail the 6 ms check.
  double reached = 0.0;
  bool runningButtons = false;
  QString caption;
};

class LiveRuns : public EngineRuns {
 protected:
  // The simulated time the progress caption shows ("6.120ms"), or -1.
  static double CaptionTime(const QString& caption) {
    bool ok = false;
    // "6.120ms" gives 6.12 * 1e-3 = 0.00612. "Idle" or a caption in another unit gives -1 and so
    // counts as not yet there.
    if (caption.endsWith("ms")) {
      const double v = caption.chopped(2).toDouble(&ok);
      if (ok) return v * 1e-3;
    }
    return -1.0;
  }
  // Go, with Reset once the live session and the progress caption have both passed `until`,
  // once the session has ended, or after ten seconds, so that the run cannot go on for ever.
  LiveRunSeen GoUntilReset(double until) {
    LiveRunSeen seen;
    form->app().m_updateInterval = 0.02;
    QElapsedTimer clock;
    clock.start();
    QTimer watch;
    watch.setInterval(5);
    // The watch runs on the event loop that is served while GoClick is still inside the run, so it
    // has to be set up before Go. It captures locals by reference, which holds because the timer
    // does not outlive this function.
    QObject::connect(&watch, &QTimer::timeout, [&] {
      CIPCSrvDoc* live = form->app().GetLiveSession();
      // Both are required, since the caption is refreshed separately from the session and can lag
      // behind it.
      const bool passed =
          live && live->m_reference >= until && CaptionTime(form->LMDProgress->text()) >= until;
      if (!passed && !(live && live->m_ended) && clock.elapsed() < 10000) return;
      // Buttons, caption and time are noted before ResetClick, which puts the form back to idle
      // and ends the session.
      seen.reached = live ? live->m_reference : -1.0;
      seen.runningButtons = form->Pause->isEnabled() && form->Reset->isEnabled() &&
                            !form->Go->isEnabled() && !form->ButtonStep->isEnabled() &&
                            !form->ButtonWalk->isEnabled();
      seen.caption = form->LMDProgress->text();
      // Stopped before the reset, so that the handler cannot be entered a second time if the reset
      // serves events.
      watch.stop();
      form->ResetClick();
    });
    watch.start();
    form->GoClick();
    // Covers a GoClick that returned without the watch having fired, for example because no run
    // was started.
    watch.stop();
    return seen;
  }
  void ExpectResetAfterALiveRun(const LiveRunSeen& seen) {
    // Twice the 3 ms stop time, which a run that ended at its ticked transient could not reach.
    EXPECT_GE(seen.reached, 6e-3);
    EXPECT_TRUE(seen.runningButtons);
    EXPECT_GE(CaptionTime(seen.caption), 6e-3) << seen.caption.toStdString();
    EXPECT_EQ(form->LMDProgress->text(), "Idle");
    EXPECT_EQ(form->app().GetLiveSession(), nullptr);
    EXPECT_EQ(form->app().LiveSessionProject(), nullptr);
    // Run state 2 is what these tests find after a reset or a detached session; a paused step has
    // 1.
    EXPECT_EQ(project->GetRunState(), 2);
    ExpectButtons(false, false, true);
  }
};

TEST_F(LiveRuns, StepPausesAtTheFirstPointOfTheStepAndGoResumesTheSameSessionUntilReset) {
  // The limits on the pause time below are written for this step size.
  ASSERT_EQ(project->m_stepSize.m_text, "1ms");
  for (const bool freeRun : {true, false}) {
    SCOPED_TRACE(freeRun ? "free-run interface" : "test interface");
    form->app().m_freeRunInterface = freeRun;
    // The form is shared by both passes, so the records of the first must go before the indexes 0
    // and 1 can mean this pass.
    engine.resumes.clear();
    engine.sessionsAtCall.clear();
    form->ButtonStepClick();
    ASSERT_EQ(engine.resumes, std::vector<int>{0});
    CIPCSrvDoc* session = form->app().GetLiveSession();
    ASSERT_NE(session, nullptr);
    EXPECT_EQ(session, engine.sessionsAtCall[0]);
    EXPECT_FALSE(session->m_ended);
    EXPECT_EQ(project->GetRunState(), 1);
    EXPECT_EQ(project->m_controlMode, 1);
    // The pause comes at the first point at or after 1 ms. The lower limit leaves room for
    // rounding, and the upper one is a single largest step of 10 us.
    EXPECT_GE(session->m_reference, 1e-3 * (1 - 1e-9));
    EXPECT_LT(session->m_reference, 1e-3 + 1e-5);
    EXPECT_EQ(form->app().LiveSessionProject(), project);
    ExpectButtons(false, true, true);
    for (const auto& m : Messages().messages) ADD_FAILURE() << m.caption << ": " << m.text;

    const LiveRunSeen seen = GoUntilReset(6e-3);
    // The second call carries resume 1 and finds the same session object as the first, so Go
    // continued the step and did not start over.
    ASSERT_EQ(engine.resumes, (std::vector<int>{0, 1}));
    EXPECT_EQ(engine.sessionsAtCall[1], session);
    ExpectResetAfterALiveRun(seen);
  }
}

TEST_F(LiveRuns, GoInTheFreeRunInterfaceIsALiveRunUntilReset) {
  // Checks the starting state instead of setting it, so the test also fails if the program begins
  // in the other interface.
  ASSERT_TRUE(form->app().m_freeRunInterface) << "the interface the program starts in";
  const LiveRunSeen seen = GoUntilReset(6e-3);
  // Without a step before it, Go starts a new run, and going past the stop time does not take a
  // second engine call.
  ASSERT_EQ(engine.resumes, std::vector<int>{0});
  ExpectResetAfterALiveRun(seen);
}

TEST_F(EngineRuns, GoInTheTestInterfaceRunsTheTickedTransientToItsStopTimeAndEnds) {
  form->app().m_freeRunInterface = false;
  form->GoClick();
  ASSERT_EQ(engine.resumes, std::vector<int>{0});
  // The run ended by itself inside the one call; no reset was needed.
  ASSERT_EQ(engine.endedAfter, std::vector<bool>{true});
  EXPECT_NEAR(engine.referenceAfter[0], 3e-3, 1e-9);
  EXPECT_NEAR(LatestResultEnd(*simIF, 3), 3e-3, 1e-9);
  // The run is over: no session is left to resume, and the next Go runs the transient again.
  EXPECT_EQ(form->app().GetLiveSession(), nullptr);
  ExpectButtons(false, false, true);
  for (const auto& m : Messages().messages) ADD_FAILURE() << m.caption << ": " << m.text;
  form->GoClick();
  // Two zeros: the second Go began a new run although the first had used the same form.
  EXPECT_EQ(engine.resumes, (std::vector<int>{0, 0}));
  EXPECT_EQ(form->app().GetLiveSession(), nullptr);
}

TEST_F(EngineRuns, StepAndWalkWithAnACAnalysisAndNoACSourceStartNothing) {
  // The ticked AC analysis and the missing source together trigger the refusal; SetUp answers 1
  // here, so the other tests are not affected.
  factory->last()->Answer(Id("HasACSource"), Variant(std::int16_t{0}));
  simIF->SetACEnabled(true);
  for (auto command : {&TMainForm::ButtonStepClick, &TMainForm::ButtonWalkClick}) {
    // Makes the count of one below belong to the command of this pass alone.
    Messages().Clear();
    (form.get()->*command)();
    ASSERT_EQ(Messages().messages.size(), 1u);
    EXPECT_EQ(Messages().Last().text,
              "You are attempting to run a simulation that requires an AC source, but there is "
              "no voltage or current source with AC properties enabled in your circuit.");
    EXPECT_EQ(Messages().Last().caption, "Warning");
    // The check comes before the engine is called, so there is neither a run nor a session to
    // clean up.
    EXPECT_TRUE(engine.resumes.empty());
    EXPECT_EQ(form->app().GetLiveSession(), nullptr);
  }
}

TEST_F(EngineRuns, ClosingTheSchematicOfAPausedRunDetachesItsSession) {
  form->ButtonStepClick();
  CIPCSrvDoc* session = form->app().GetLiveSession();
  ASSERT_NE(session, nullptr);
  ASSERT_EQ(project->m_schematics.Count(), 1);
  // Removes the only schematic of the project. The project object itself remains and is still read
  // below.
  zantrax::DeleteElement(project->m_schematics.Get(0));
  // The session stays with the application, as the engine is still paused in it, but it no longer
  // refers to the project or its simIF. Later callbacks therefore have no deleted document to
  // write to.
  EXPECT_EQ(form->app().GetLiveSession(), session);
  EXPECT_EQ(session->GetProject(), nullptr);
  EXPECT_EQ(session->GetSimIF(), nullptr);
  EXPECT_EQ(project->GetRunState(), 2);
  EXPECT_EQ(form->app().LiveSessionProject(), nullptr);
  // Reset still stops the engine and ends the session.
  form->ResetClick();
  EXPECT_EQ(form->app().GetLiveSession(), nullptr);
  ExpectButtons(false, false, true);
}

TEST_F(EngineRuns, ResetDuringAPausedStepStopsTheEngineAndEndsTheSession) {
  form->ButtonStepClick();
  ASSERT_NE(form->app().GetLiveSession(), nullptr);
  form->ResetClick();
  EXPECT_EQ(form->app().GetLiveSession(), nullptr);
  EXPECT_EQ(project->GetRunState(), 2);
  // The paused step had set this to 1; the reset takes it back to 0.
  EXPECT_EQ(project->m_controlMode, 0);
  ExpectButtons(false, false, true);
  // A new run starts afresh, unasked.
  form->RunBatchClick();
  EXPECT_EQ(engine.resumes, (std::vector<int>{0, 0}));
  // The streamed text is evaluated just when the check fails, so Last() is not called on an empty
  // list.
  EXPECT_TRUE(Messages().messages.empty()) << Messages().Last().text;
  // The batch run's own result, to its stop time, not the reset step's.
  EXPECT_NEAR(LatestResultEnd(*simIF, 3), 3e-3, 1e-9);
}

}  // namespace
}  // namespace zxtest

namespace zxtest {
namespace {

// Where y first crosses the level, interpolated between the points around it.
double Crossing(zantrax::TQVSignal& y, zantrax::TQVSignal& x, double level) {
  // Starts at 1 because a segment needs two points, and stops at the shorter of the two signals.
  for (int i = 1; i < x.GetLength() && i < y.GetLength(); ++i) {
    const double y0 = y.GetReal(i - 1), y1 = y.GetReal(i);
    // The product is zero or negative when the level lies between the points or on one of them.
    // Equal points are left out, as they would divide by zero. With y going from 0.62 to 0.64 and
    // x from 0.99 to 1.01, the level 0.632 gives 0.99 + 0.02 * 0.6 = 1.002.
    if ((y0 - level) * (y1 - level) <= 0 && y0 != y1)
      return x.GetReal(i - 1) + (x.GetReal(i) - x.GetReal(i - 1)) * (level - y0) / (y1 - y0);
  }
  // Comparisons with NaN are false, so a signal that does not cross the level fails the
  // EXPECT_NEAR around the call.
  return std::nan("");
}

std::string ReadFile(const std::filesystem::path& path) {
  // Binary mode keeps line ends as they are, which the byte comparison needs. A file that cannot
  // be opened reads as empty text.
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Uses the base fixture directly and builds its own form, because the controls here need to
// remember their circuit text.
class EndToEnd : public ShellWorld {};

TEST_F(EndToEnd, AProjectFileReadBackRunsItsBatchOnTheEngineAndSavesTheSameBytesTwice) {
  // Each control keeps the circuit text it was given and answers it back.
  factory->onCreate = [](platform::automation::ScriptedControl& c) {
    // Shared by the three handlers below, which live longer than this function; a new control gets
    // its own copy.
    auto text = std::make_shared<std::string>("(cktDoc \"RC\")");
    c.Answer(Id("GetDeckBody"), Variant(std::string(kRCBody)));
    c.Answer(Id("HasACSource"), Variant(std::int16_t{1}));
    c.Answer(Id("CheckForNonzeroACSource"), Variant(std::int16_t{1}));
    c.Answer(Id("AppendEdifText"), [text](const platform::automation::Args& a) {
      // The text can arrive in pieces: a nonzero second argument starts it again, zero appends to
      // what is there.
      if (a.I2(1) != 0) text->clear();
      *text += a.Text(0);
      return Variant();
    });
    c.Answer(Id("RestoreSchematicFromEdifText"), [text](const platform::automation::Args& a) {
      // An empty text leaves the circuit as it was.
      if (!a.Text(0).empty()) *text = a.Text(0);
      return Variant();
    });
    c.Answer(Id("GetEdifText"),
             [text](const platform::automation::Args&) { return Variant(*text); });
    ScriptLists(c, {"in", "out"}, {"V1", "R1", "C1"});
  };
  TMainForm form(nullptr, zantrax::shell::TApp::CallbackDefiner{}, settingsPath);
  form.show();
  Messages().Clear();
  zantrax::shell::TApp& app = form.app();

  // The project file: the first project's text with its schematic embedded and the two
  // analyses enabled.
  CCircuitProject* first = app.GetWorkspace()->GetActiveProject();
  auto* firstSimIF = dynamic_cast<CircuitProjectSimIF*>(first->GetProjectSimIF());
  ASSERT_NE(firstSimIF, nullptr);
  firstSimIF->SetTranEnabled(true);
  zantrax::CSimulation* tran = firstSimIF->GetAnalysis(3);
  tran->SetParamByKeyword("tstep", "10u");
  tran->SetParamByKeyword("tstop", "3m");
  tran->SetParamByKeyword("tmax", "10u");
  firstSimIF->SetACEnabled(true);
  zantrax::CSimulation* ac = firstSimIF->GetAnalysis(2);
  ac->SetParamByKeyword("step_by", "dec");
  ac->SetParamByKeyword("start", "10");
  // From 10 Hz to 10 kHz, three decades with the filter's corner frequency inside.
  ac->SetParamByKeyword("stop", "10k");
  const std::filesystem::path file = TestDir() / "rc_batch.cpr";
  // The stream is a temporary that closes at the end of this statement, so the file is complete
  // when it is read next.
  std::ofstream(file, std::ios::binary) << std::string(first->WriteText());
  ASSERT_NE(ReadFile(file).find("(schematic (cktDoc \"RC\")"), std::string::npos) << ReadFile(file);

  // Opens the file as an additional project and makes it the active one, since the run command
  // works on that. The new project is expected at the old count as its index; if the count did not
  // grow by exactly one, the result is null.
  auto open = [&]() -> CCircuitProject* {
    const int before = app.GetWorkspace()->GetProjectCount();
    EXPECT_TRUE(app.OpenProjectText(ReadFile(file), file.string()));
    if (app.GetWorkspace()->GetProjectCount() != before + 1) return nullptr;
    CCircuitProject* p = app.GetWorkspace()->GetProject(before);
    app.GetWorkspace()->SetActiveProject(p, false);
    return p;
  };
  CCircuitProject* project = open();
  ASSERT_NE(project, nullptr);
  auto* simIF = dynamic_cast<CircuitProjectSimIF*>(project->GetProjectSimIF());
  ASSERT_NE(simIF, nullptr);
  // Nothing has been ticked on this project here, so both settings must have come from the file.
  EXPECT_TRUE(simIF->GetTranEnabled());
  EXPECT_TRUE(simIF->GetACEnabled());

  ASSERT_EQ(project->m_schematics.Count(), 1);
  // One click runs both enabled analyses; their results are looked up separately below.
  form.RunBatchClick();
  for (const auto& m : Messages().messages) ADD_FAILURE() << m.caption << ": " << m.text;

  zantrax::CSimulationResult* transient = simIF->FindSimulationResult(3);
  ASSERT_NE(transient, nullptr);
  ASSERT_NE(transient->GetIndexSignal(), nullptr);
  zantrax::TQVSignal* vout = Derived(*transient, "vout", "v(out)");
  ASSERT_NE(vout, nullptr);
  ASSERT_GT(vout->GetLength(), 100);
  // The output reaches 1 - 1/e after one time constant, so the crossing must lie within 5 us of 1
  // ms.
  EXPECT_NEAR(Crossing(*vout, *transient->GetIndexSignal(), 1.0 - std::exp(-1.0)), 1e-3,
              0.005 * 1e-3);

  zantrax::CSimulationResult* sweep = simIF->FindSimulationResult(2);
  ASSERT_NE(sweep, nullptr);
  ASSERT_NE(sweep->GetIndexSignal(), nullptr);
  zantrax::TQVSignal* gain = Derived(*sweep, "gain", "db(v(out))");
  ASSERT_NE(gain, nullptr);
  ASSERT_EQ(gain->GetLength(), sweep->GetIndexSignal()->GetLength());
  // Three decades of 20 points and the closing end point: 3 * 20 + 1 = 61.
  ASSERT_EQ(gain->GetLength(), 61);
  // -3.0103 dB is half the power, reached by an RC low-pass at 1 / (2 * pi * 1 ms) = 159.15 Hz.
  // The crossing is interpolated between neighbouring sweep points and may be off by about 0.8 Hz.
  EXPECT_NEAR(Crossing(*gain, *sweep->GetIndexSignal(), -3.0103), 159.15, 0.005 * 159.15);

  // Saved after the runs, closed, opened again and saved again: the same bytes.
  project->Save(false);
  // Read before the project is closed and the file is written again, as the later save replaces
  // it.
  const std::string saved = ReadFile(file);
  app.CloseProject(project, nullptr);
  // The earlier project pointer is no longer used after the close; the file is read into a new
  // object.
  CCircuitProject* again = open();
  ASSERT_NE(again, nullptr);
  again->Save(false);
  // Equal bytes mean that loading loses nothing that saving writes and that the text does not
  // depend on the run or on the object it came from.
  EXPECT_EQ(ReadFile(file), saved);
  for (const auto& m : Messages().messages) ADD_FAILURE() << m.caption << ": " << m.text;
}

}  // namespace
}  // namespace zxtest
