// The live session's run control, text lines and vector dictionary over fakes of the
// application, project and analysis interface.
#include <algorithm>

#include "SessionFixture.h"
#include "zantrax/results/ResultTypes.h"
#include "zantrax/results/simResSignals.h"

using namespace zantrax;
using namespace zantrax::testing;

namespace {

// Compares the whole text, so a longer message that merely contains it is not counted.
int CountMessages(const char* text) {
  const auto& m = platform::testing::Messages().messages;
  return static_cast<int>(
      std::count_if(m.begin(), m.end(), [&](const auto& x) { return x.text == text; }));
}

// ---------------------------------------------------------------- run control

TEST_F(SessionTest, NoRunSessionWarnsOnceAndResultsGoToANewSessionAtIndexZero) {
  Analysis(ResultType::kTransient);
  // Started without a run session, the session warns once and adds one itself, which therefore
  // gets index 0.
  CIPCSrvDoc& s = Start(false);
  EXPECT_EQ(CountMessages("runIndex < 0"), 1);
  ASSERT_EQ(simIF.GetRunSessionCount(), 1);
  EXPECT_EQ(s.GetRunIndex(), 0);
  EXPECT_EQ(s.GetRunSession(), simIF.GetRunSession(0));
  EXPECT_EQ(project.runState, 0);
  EXPECT_EQ(app.pending, nullptr);  // the session took the project

  // The result set must be filed under the run session made at the start; a second warning here
  // would mean that BeginSim had looked for another.
  s.BeginSim(ResultType::kTransient, "Transient Analysis");
  ASSERT_NE(Current(), nullptr);
  EXPECT_EQ(simIF.GetRunSession(0)->GetResult(ResultType::kTransient), Current());
  EXPECT_EQ(CountMessages("runIndex < 0"), 1);
}

TEST_F(SessionTest, PauseFromBeginDataOfAStepLeavesTheSessionLiveAndTheNextStepResumesIt) {
  Analysis(ResultType::kTransient);
  // With a step of 1 ms the points at 0 and 0.5 ms lie inside the step, and the point at 1 ms
  // reaches its end.
  project.stepSize = 1e-3;
  project.runMode = 2;  // step
  CIPCSrvDoc& s = Start();
  s.BeginSim(ResultType::kTransient, "Transient Analysis");
  for (double t : {0.0, 0.5e-3}) {
    s.BeginData(t);
    s.SendDouble("out", t);
    s.EndData();
  }
  EXPECT_EQ(project.runState, 0);
  // The pause happens inside BeginData, before any value of the point has come. Run state goes
  // from 0 to 1 and run mode from 2 (step) to 1 (paused), and the EndData below still closes the
  // block.
  s.BeginData(1e-3);
  EXPECT_EQ(project.runState, 1);
  EXPECT_EQ(project.runMode, 1);
  EXPECT_EQ(app.controls.back(), "paused");
  EXPECT_EQ(app.engine.calls.back(), "pause");
  EXPECT_EQ(project.instrumentPauses, 1);
  s.EndData();

  // Step again: the engine resumes into the same session.
  CRunSession* runSession = s.GetRunSession();
  CSimulationResult* result = Current();
  // Moving the step's start to 1 ms puts its end at 2 ms, so the point at 1.5 ms must not pause
  // the run again.
  project.stepStart = 1e-3;
  project.runMode = 2;
  project.runState = 0;
  s.BeginData(1.5e-3);
  s.SendDouble("out", 1.5e-3);
  s.EndData();
  EXPECT_EQ(project.runState, 0);
  EXPECT_EQ(app.live, &s);
  EXPECT_EQ(s.GetRunSession(), runSession);
  EXPECT_EQ(Current(), result);
  // Two points before the pause, the pausing point itself and one after it make 2 + 1 + 1 = 4: the
  // pausing point is stored too, and the resumed step appends to the same index signal.
  EXPECT_EQ(result->GetIndexSignal()->GetLength(), 4);
}

// Mode 4 counts as running, as the table in the next test shows. Stopping sends the engine a
// single call, then resets the mode to 0, which is what turns the controls to idle; the run state
// 2 tells a stopped run from a paused one, which has 1.
TEST_F(SessionTest, StopLeavesIdleControlsAndRunStateStopped) {
  CIPCSrvDoc& s = Start();
  project.runMode = 4;
  s.StopSimulation();
  EXPECT_EQ(app.engine.calls, std::vector<std::string>{"stop"});
  EXPECT_EQ(project.runState, 2);
  EXPECT_EQ(project.runMode, 0);
  EXPECT_EQ(app.controls.back(), "idle");
}

// Modes 2, 3 and 4 share one display, so the controls tell idle, paused and running apart but not
// the kinds of running.
TEST_F(SessionTest, ControlsFollowTheRunMode) {
  CIPCSrvDoc& s = Start();
  const std::pair<int, const char*> cases[] = {
      {0, "idle"}, {1, "paused"}, {2, "running"}, {3, "running"}, {4, "running"}};
  for (auto [mode, shown] : cases) {
    project.runMode = mode;
    s.UpdateRunControls();
    EXPECT_EQ(app.controls.back(), shown) << mode;
  }
}

TEST_F(SessionTest, DetachedSessionIgnoresLaterCallbacks) {
  Analysis(ResultType::kTransient);
  CIPCSrvDoc& s = Start();
  s.BeginSim(ResultType::kTransient, "Transient Analysis");
  // Fetched before Detach, so that the result can still be examined afterwards without going
  // through the session.
  CSimulationResult* r = Current();
  s.BeginData(0);
  s.SendDouble("out", 1.0);
  s.EndData();
  // From here on callbacks must change nothing. The index keeps the length 1 it had, although a
  // second point follows, and EndSim does not mark the result complete.
  s.Detach();
  EXPECT_EQ(project.runState, 2);
  EXPECT_EQ(s.GetProject(), nullptr);
  s.BeginData(1e-3);
  s.SendDouble("out", 2.0);
  s.EndData();
  s.SendLine("more output");
  s.EndSim();
  s.SendEnd();
  EXPECT_EQ(r->GetIndexSignal()->GetLength(), 1);
  EXPECT_FALSE(r->m_complete);
  EXPECT_TRUE(project.log.empty());
}

// Run is no way to start a simulation: calling it ends in the assertion message.
TEST_F(SessionTest, RunShowsTheAssertionMessage) {
  Start().Run();
  EXPECT_EQ(Messages().Last().text, "Assertion error in CIPCSrvDoc::Run");
}

// The fake engine's record holds six decimals, so 2.5e-6 reads 0.000003 there. The check shows
// that the call arrives, not the exact step: 2.6e-6 would leave the same text.
TEST_F(SessionTest, AlterMaxStepReachesTheEngine) {
  Start().AlterMaxStep(2.5e-6);
  EXPECT_EQ(app.engine.calls, std::vector<std::string>{"maxstep 0.000003"});
}

// Resetting the pointer does not touch the application object by itself, so both changes must come
// from the session's destructor.
TEST_F(SessionTest, DestructionClearsTheSimulatingFlagAndTheLiveSlot) {
  Start();
  EXPECT_TRUE(app.simulating);
  session.reset();
  EXPECT_FALSE(app.simulating);
  EXPECT_EQ(app.live, nullptr);
}

// ---------------------------------------------------------------- text lines

TEST_F(SessionTest, TextLines) {
  const char* alert =
      "XSpice had problems simulating your circuit.\nLook up convergence in the help file for tips "
      "to get "
      "XSPICE to converge.\nRSHUNT and ITL4 are useful parameters to modify in the Convergence "
      "Options "
      "dialog box.";
  // What one line must produce, given whether the log window is open beforehand. The lists are
  // compared whole and in order, so an empty one means that nothing may appear.
  struct Case {
    const char* line;
    bool logWindow;
    std::vector<std::string> messages;
    std::vector<std::string> log;
  };
  // Logged lines gain a leading CR LF and are upper-cased, while messages keep their own letter
  // case. The singular-matrix text brings the alert on a line marked as an error but not on one
  // marked as a warning. Table and dictionary lines reach neither the log nor a message. In the
  // last two rows the log window starts closed, and the line itself is shown as a message as well
  // as logged.
  const Case cases[] = {
      {"doing analysis at temp = 27", true, {}, {"\r\nDOING ANALYSIS AT TEMP = 27"}},
      {">ERR: Matrix is singular", true, {alert}, {"\r\n>ERR: MATRIX IS SINGULAR"}},
      {"Error: MATRIX IS SINGULAR", true, {alert}, {"\r\nERROR: MATRIX IS SINGULAR"}},
      // The text must stand after the first character.
      {"MATRIX IS SINGULAR", true, {}, {"\r\nMATRIX IS SINGULAR"}},
      {"warning: matrix is singular", true, {}, {"\r\nWARNING: MATRIX IS SINGULAR"}},
      {">TABLENAME op", true, {}, {}},
      {"spicedict 3", true, {}, {}},
      {"#ERR bad card", false, {"#ERR bad card"}, {"\r\n#ERR BAD CARD"}},
      {">fatal: no circuit", false, {">fatal: no circuit"}, {"\r\n>FATAL: NO CIRCUIT"}},
  };
  for (const Case& c : cases) {
    // Each row needs a fresh start. The old session goes first, and the project is offered again
    // as pending because the previous session took it and left that pointer null. Removing the run
    // sessions keeps text of one row out of the next.
    session.reset();
    Messages().Clear();
    project.log.clear();
    project.logWindow = c.logWindow;
    app.pending = &project;
    simIF.simIF.runSessions.clear();
    Start();
    session->SendLine(c.line);
    EXPECT_EQ(Messages().Texts(), c.messages) << c.line;
    EXPECT_EQ(project.log, std::vector<CString>(c.log.begin(), c.log.end())) << c.line;
    // For the two rows that began with a closed window this checks that the line opened it, and
    // the next check that it did not come to the front.
    EXPECT_TRUE(project.logWindow) << c.line;
    EXPECT_FALSE(project.logFronted) << c.line;
  }
}

TEST_F(SessionTest, ConvergenceAlertComesWithEveryLineAndHasItsCaption) {
  project.logWindow = true;
  CIPCSrvDoc& s = Start();
  // The same line twice must give two messages: no memory of an alert already shown holds the
  // second one back.
  s.SendLine(">ERR matrix is singular");
  s.SendLine(">ERR matrix is singular");
  ASSERT_EQ(Messages().messages.size(), 2u);
  EXPECT_EQ(Messages().Last().caption, "Alert");
}

TEST_F(SessionTest, TableLineFlushesPendingRunText) {
  project.logWindow = true;
  Analysis(ResultType::kAC);
  project.acSource = false;
  CIPCSrvDoc& s = Start();
  s.BeginSim(ResultType::kAC, "AC Analysis");  // leaves its message in the run text
  // The table line is not logged itself, but it pushes out the text that was waiting. One entry
  // appears and the run text is empty afterwards, so the next line cannot log it a second time.
  s.SendLine(">TABLENAME ac");
  ASSERT_EQ(project.log.size(), 1u);
  EXPECT_NE(project.log[0].find("no voltage or current source has been specified as an AC source"),
            std::string::npos);
  EXPECT_EQ(project.log[0].find("TABLENAME"), std::string::npos);
  EXPECT_EQ(s.GetRunSession()->m_runText.GetLength(), 0);
}

TEST_F(SessionTest, LineAfterALiveRunDroppedItsRunSessionIsLoggedAsItCame) {
  Analysis(ResultType::kOperatingPoint);
  // Ending the analysis of a live run drops its run session, and with it the run text that lines
  // are otherwise gathered in. The line below therefore reaches the log without the CR LF and the
  // upper-casing seen in TextLines.
  simIF.liveRun = true;
  project.logWindow = true;
  CIPCSrvDoc& s = Start();
  s.BeginSim(ResultType::kOperatingPoint, "Operating Point");
  s.EndSim();
  ASSERT_EQ(s.GetRunSession(), nullptr);
  EXPECT_EQ(simIF.GetRunSessionCount(), 0);
  s.SendLine("note: done");
  EXPECT_EQ(project.log, std::vector<CString>{"note: done"});
}

// An error differs from an ordinary line: its text is logged unchanged, and the window, closed
// until now, is opened and brought to the front.
TEST_F(SessionTest, SendErrorOpensTheLogInFrontAndSwitchesTheTabs) {
  CIPCSrvDoc& s = Start();
  s.SendError("engine stopped");
  EXPECT_TRUE(project.logWindow);
  EXPECT_TRUE(project.logFronted);
  EXPECT_EQ(project.log, std::vector<CString>{"engine stopped"});
  EXPECT_EQ(project.tabSwitches, 1);
}

TEST_F(SessionTest, SendErrorWithoutProjectDoesNothing) {
  // With nothing pending the session has no project to take, so it is built directly here instead
  // of through Start.
  app.pending = nullptr;
  CIPCSrvDoc s(app);
  s.SendError("engine stopped");
  EXPECT_TRUE(project.log.empty());
  EXPECT_FALSE(project.logWindow);
  EXPECT_TRUE(Messages().messages.empty());
}

// ---------------------------------------------------------------- vector dictionary

TEST_F(SessionTest, ComplexDictionaryHalvesResolveToOneSignal) {
  Analysis(ResultType::kAC)->complexResults = true;
  project.project.nets["out"] = "out";
  CIPCSrvDoc& s = Start();
  s.BeginSim(ResultType::kAC, "AC Analysis");
  s.BeginDict();
  // The endings _r and _i mark the real and imaginary half of one vector. Both dictionary places
  // must hold the same signal, named v(out) without an ending; two separate signals would split
  // the complex value.
  s.SendDict("v(out)_r", 0);
  s.SendDict("v(out)_i", 1);
  s.EndDict();
  CSimulationResult* r = Current();
  ASSERT_EQ(r->m_dictionary.Count(), 2);
  ASSERT_NE(r->m_dictionary[0], nullptr);
  EXPECT_EQ(r->m_dictionary[0], r->m_dictionary[1]);
  EXPECT_TRUE(r->m_dictionary[0]->IsComplex);
  EXPECT_EQ(r->m_dictionary[0]->GetSpiceName(), "v(out)");
  // Its magnitude and phase views are made once.
  EXPECT_NE(r->FindSignal("vdb(out)"), nullptr);
  EXPECT_NE(r->FindSignal("vp_deg(out)"), nullptr);
}

TEST_F(SessionTest, BeginDictTwiceLeavesTheDictionaryEmpty) {
  Analysis(ResultType::kTransient);
  CIPCSrvDoc& s = Start();
  s.BeginSim(ResultType::kTransient, "Transient Analysis");
  s.BeginDict();
  s.SendDict("out", 0);
  // Starting a dictionary drops what an unfinished one had gathered, so the count falls from 1 to
  // 0, and starting again on an empty one is harmless.
  s.BeginDict();
  s.BeginDict();
  EXPECT_EQ(Current()->m_dictionary.Count(), 0);
}

TEST_F(SessionTest, StorageRestrictedToGraphedVectorsMarksOnlyThoseAndTheAxis) {
  Analysis(ResultType::kTransient);
  simIF.options.storeGraphedOnly = true;
  project.project.nets = {{"out", "out"}, {"in", "in"}};
  // Only v(in) is graphed. The axis is not in this list and must be stored all the same, since the
  // stored values would have no x positions without it.
  project.graphedVectors = {"v(in)"};
  CIPCSrvDoc& s = Start();
  s.BeginSim(ResultType::kTransient, "Transient Analysis");
  CSimulationResult* r = Current();
  TQVSignal* time = nullptr;
  FindOrCreateAxisSignal(*r, "time", time);
  ASSERT_NE(time, nullptr);
  // Cleared first, so that the flag found set below must come from the dictionary and not from the
  // signal's creation.
  time->SetHasData(false);
  s.BeginDict();
  // All three are sent with index 0 and still land at places 0, 1 and 2: the place follows from
  // the order of arrival, not from the index.
  for (const char* v : {"time", "out", "in"}) s.SendDict(v, 0);
  ASSERT_EQ(r->m_dictionary.Count(), 3);
  EXPECT_EQ(r->m_dictionary[0], time);
  EXPECT_TRUE(time->HasData());
  EXPECT_FALSE(r->m_dictionary[1]->HasData());
  EXPECT_TRUE(r->m_dictionary[2]->HasData());
}

// A vector the run did not expect (a current or power of wide data) is shown only for an
// analysis that does not use the circuit's variables; one that does shows what its circuit
// asks for, and the circuit's hidden node voltage stays hidden either way.
class UnexpectedVectorTest : public SessionTest {
 protected:
  // The dictionary of a transient naming the expected node out and the current i(r1); the
  // current's signal is returned shown or not.
  void Check(bool circuitVariables) {
    // The option and the analysis are set alike, so the two cases differ in this one choice only.
    Analysis(ResultType::kTransient)->useCircuitVariables = circuitVariables;
    simIF.options.useCircuitVariables = circuitVariables;
    project.project.nets = {{"out", "out"}};
    CIPCSrvDoc& s = Start();
    s.BeginSim(ResultType::kTransient, "Transient Analysis");
    CSimulationResult* r = Current();
    ASSERT_NE(r, nullptr);
    TQVSignal* node = nullptr;
    // Created before the dictionary arrives, so that "out" has a signal to resolve to. It starts
    // hidden, and the dictionary must find it without showing it.
    CreateResultSignal(*r, "v(out)", "v(out)", "v(out)", false, false, true, node, nullptr);
    ASSERT_NE(node, nullptr);
    s.BeginDict();
    for (const char* v : {"out", "i(r1)"}) s.SendDict(v, 0);
    ASSERT_EQ(r->m_dictionary.Count(), 2);
    EXPECT_EQ(r->m_dictionary[0], node);
    EXPECT_FALSE(node->display);
    TQVSignal* current = r->m_dictionary[1];
    ASSERT_NE(current, nullptr);
    EXPECT_EQ(current->GetFullTitle(), "i(r1)");
    // With true the current's display must be 0, with false it must not be; comparing against the
    // negated argument lets one body serve both tests.
    EXPECT_EQ(current->display != 0, !circuitVariables);
  }
};

TEST_F(UnexpectedVectorTest, IsHiddenWhenTheAnalysisUsesTheCircuitsVariables) { Check(true); }

TEST_F(UnexpectedVectorTest, IsShownWhenTheAnalysisShowsEveryVector) { Check(false); }

TEST_F(SessionTest, DictionaryWithoutReceivingResultDoesNothing) {
  // No BeginSim has been called, so there is no result set to fill, and the dictionary calls must
  // cope with that.
  CIPCSrvDoc& s = Start();
  s.BeginDict();
  s.SendDict("out", 0);
  EXPECT_EQ(Current(), nullptr);
}

}  // namespace
