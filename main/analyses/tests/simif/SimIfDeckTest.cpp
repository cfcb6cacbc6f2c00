/*
 * Runs the simulation interface against fake schematic controls, a fake application and a fake
 * engine, and checks the deck text and flags that reach the engine. A run prepares the controls,
 * asks them for the circuit body, and joins title, body, control lines, options and .end into one
 * deck, which the engine records in calls. The tests set flags, answers and scripted message
 * replies before the run, since the run uses them as it goes. Afterwards they compare the recorded
 * calls with the session counters and the messages shown.
 */
#include <gtest/gtest.h>

#include "SimIfTestSupport.h"
#include "platform/TestSupport.h"

namespace zantrax {
namespace {

using platform::automation::Variant;
using testing::FakeEngine;
using testing::FakeSimIfApp;
using testing::HeldSimIF;
using testing::Id;
using testing::SchematicProject;

// The body brings its own line end, so the further \r\n before .end in the expected decks is
// written by the deck builder.
constexpr const char* kBody = "R1 1 0 1k\r\n";

// The constructor body runs once all four members exist, so it can script the control and link the
// engine to the application. A test may still replace an answer before its run.
struct DeckFixture : ::testing::Test {
  DeckFixture() {
    p.Control(0).Answer(Id("GetDeckBody"), Variant(std::string(kBody)));
    // Through this link the fake engine closes the application's session when it is called. The
    // paused-project test clears it to see what the interface does on its own.
    engine.endSessionOf = &app;
  }
  // The order of declaration matters: simIF is built last from the addresses of the other three,
  // and is destroyed before them.
  SchematicProject p{1};
  FakeSimIfApp app;
  FakeEngine engine;
  HeldSimIF simIF{&p.project, &app, &engine};
};

// With no option given the options line vanishes, but the empty line in front of it stays. The
// project also keeps its own copy of the deck and the body.
TEST_F(DeckFixture, NothingEnabledAndNoOptionsGivesTitleBodyAndEnd) {
  simIF->ClearOptionsGiven();
  simIF->RunSimulation(0, true, false);
  ASSERT_EQ(engine.calls.size(), 1u);
  EXPECT_EQ(engine.calls[0].deck, "Project\r\nR1 1 0 1k\r\n\r\n.end\r\n");
  EXPECT_EQ(p.project.deck, engine.calls[0].deck);
  EXPECT_EQ(p.project.body, kBody);
}

TEST_F(DeckFixture, ANewProjectsDeckEndsWithItsOptionsLineAndEnd) {
  // This replaces the initial option texts with the stored settings or their defaults. Without it
  // the deck would carry the longer initial line that starts with gmin.
  simIF->ReadOptionSettings();
  simIF->RunSimulation(0, true, false);
  ASSERT_EQ(engine.calls.size(), 1u);
  const std::string& deck = engine.calls[0].deck;
  const std::string tail = "\r\n.OPTIONS  itl1 = 100  itl4 = 400  rshunt = 1T \r\n.end\r\n";
  ASSERT_GE(deck.size(), tail.size());
  EXPECT_EQ(deck.substr(deck.size() - tail.size()), tail);
  // Resume 0, no deep data, the wide data a new project sets.
  EXPECT_EQ(engine.calls[0].resume, 0);
  EXPECT_EQ(engine.calls[0].deepData, 0);
  EXPECT_EQ(engine.calls[0].wideData, 1);
  EXPECT_EQ(app.sessionsBegun, 1);
  EXPECT_EQ(app.sessionsEnded, 1);
  EXPECT_EQ(simIF->GetSessionCount(), 1);
}

// The live session reads the run's flags again before the paused run goes on: they may have
// been switched while it was paused.
TEST_F(DeckFixture, AResumedRunTellsTheLiveSessionBeforeTheEngineGoesOn) {
  // 99 is a count the engine cannot have here, so the check for 0 also fails if onResume is never
  // called. Recording the size inside the callback is what proves the order of the two calls.
  std::size_t engineCallsAtResume = 99;
  app.onResume = [&] { engineCallsAtResume = engine.calls.size(); };
  simIF->ResumeRun(nullptr);
  EXPECT_EQ(app.resumes, 1);
  EXPECT_EQ(engineCallsAtResume, 0u);
  ASSERT_EQ(engine.calls.size(), 1u);
  EXPECT_EQ(engine.calls[0].resume, 1);
}

// A single .IC line would not do: each of the two analyses must be followed by its own. The
// searches find a first and a second one, then make sure that there is no third, and that the
// second stands behind .TRAN.
TEST_F(DeckFixture, OperatingPointAndTransientWithUseICWriteTheICLineAfterEach) {
  p.Control(0).Answer(Id("Get_IC_cmd"), Variant(std::string("v(1)=1")));
  simIF->ClearOptionsGiven();
  simIF->SetOpEnabled(true);
  simIF->SetTranEnabled(true);
  simIF->m_useIC = true;
  const CString lines = simIF->GetControlLines();
  EXPECT_EQ(lines.find(".OP\r\n.IC v(1)=1\r\n"), 0u) << lines;
  std::size_t first = lines.find(".IC ");
  std::size_t second = lines.find(".IC ", first + 1);
  ASSERT_NE(second, std::string::npos) << lines;
  EXPECT_EQ(lines.find(".IC ", second + 1), std::string::npos);
  EXPECT_LT(lines.find(".TRAN"), second);
  // Without use .IC, and with a transient that writes no "uic" (which sets it), neither appears.
  simIF->m_useIC = false;
  simIF->GetAnalysis(3)->SetParamByKeyword("uic", "false");
  EXPECT_EQ(simIF->GetControlLines().find(".IC"), std::string::npos) << simIF->GetControlLines();
}

// Operating point and AC are enabled on purpose. The third argument of RunSimulation selects the
// instrument transient, and the enabled analyses must then leave no line in the deck.
TEST_F(DeckFixture, TheInstrumentRunHasTheInstrumentTransientLineAlone) {
  simIF->SetOpEnabled(true);
  simIF->SetACEnabled(true);
  // With this flag off the step is taken as set, here 1e-5, which is written as the last number
  // 1.000E-05. Left on, the step would follow the frequency the controls answer.
  simIF->m_stepFromFrequency = false;
  simIF->m_instrumentStep = 1e-5;
  simIF->RunSimulation(0, true, true);
  ASSERT_EQ(engine.calls.size(), 1u);
  const std::string& deck = engine.calls[0].deck;
  const std::string body = "Project\r\n" + std::string(kBody);
  ASSERT_EQ(deck.rfind(body, 0), 0u);
  const std::string rest = deck.substr(body.size());
  EXPECT_EQ(rest.rfind(".TRAN  1e-3 -1 -1 1.000E-05", 0), 0u) << rest;
  // One control line, then the blank line before the options.
  EXPECT_EQ(rest.find("\r\n"), rest.find("\r\n\r\n"));
  EXPECT_EQ(rest.find(".OP\r\n"), std::string::npos);
  EXPECT_EQ(rest.find(".AC"), std::string::npos);
}

// The step is a hundredth of the shortest period: 1 / (100 * 1000) gives 1e-5. A frequency of 0
// has no period, so the second run keeps the step of the first.
TEST_F(DeckFixture, TheInstrumentStepFollowsTheCircuitsHighestFrequency) {
  p.Control(0).Answer(Id("GetMaxFrequency"), Variant(1000.0));
  simIF->RunSimulation(0, true, true);
  EXPECT_DOUBLE_EQ(simIF->m_instrumentStep, 1e-5);
  p.Control(0).Answer(Id("GetMaxFrequency"), Variant(0.0));
  simIF->RunSimulation(0, true, true);
  EXPECT_DOUBLE_EQ(simIF->m_instrumentStep, 1e-5);
}

// Once a step ceiling has been set (the speed bar's entry, a check's answer, a file opened),
// the instrument transient keeps to it instead of the one the sources would give.
TEST_F(DeckFixture, TheInstrumentTransientKeepsToAStepCeilingOnceOneIsSet) {
  // 1 / (100 * 0.5) gives 0.02, written as 2.000E-02.
  p.Control(0).Answer(Id("GetMaxFrequency"), Variant(0.5));
  simIF->RunSimulation(0, true, true);
  ASSERT_EQ(engine.calls.size(), 1u);
  EXPECT_NE(engine.calls[0].deck.find(".TRAN  1e-3 -1 -1 2.000E-02"), std::string::npos)
      << engine.calls[0].deck;
  // The ceiling counts only with m_autoStepCeiling off. The control still answers 0.5, so
  // 1.000E-06 in the second deck shows that the ceiling wins over the frequency, and it also
  // becomes the stored instrument step.
  simIF->m_stepCeiling = 1e-6;
  simIF->m_autoStepCeiling = false;
  simIF->RunSimulation(0, true, true);
  ASSERT_EQ(engine.calls.size(), 2u);
  EXPECT_NE(engine.calls[1].deck.find(".TRAN  1e-3 -1 -1 1.000E-06"), std::string::npos)
      << engine.calls[1].deck;
  EXPECT_DOUBLE_EQ(simIF->m_instrumentStep, 1e-6);
}

// Only the second document has a suffix, so it must be asked through GetDeckBodyUsingSuffix, with
// the suffix as first argument, and never through GetDeckBody. The two bodies follow one title in
// document order.
TEST(SimIfDeckBodies, BodiesAreAskedWithTheRunsArgumentsAndSuffixesWhereTheDocumentHasOne) {
  SchematicProject p(2);
  p.schematics[1]->suffix = "_b";
  p.Control(0).Answer(Id("GetDeckBody"), Variant(std::string("R1 1 0 1k\r\n")));
  p.Control(1).Answer(Id("GetDeckBodyUsingSuffix"), Variant(std::string("R1_b 1_b 0 1k\r\n")));
  FakeEngine engine;
  HeldSimIF simIF(&p.project, nullptr, &engine);
  // This must be set before the run, because the engine output settings are passed on when the
  // bodies are asked for.
  simIF->EngineOutputs().generateCurrents = 1;
  simIF->RunSimulation(0, true, false);
  const auto plain = p.Control(0).CallsOf(Id("GetDeckBody"));
  ASSERT_EQ(plain.size(), 1u);
  const std::vector<std::int16_t> expected = {1, 1, 0, 1, 0, 0, 0};
  ASSERT_EQ(plain[0].args.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i)
    EXPECT_EQ(plain[0].args[i].i2(), expected[i]) << i;
  EXPECT_TRUE(p.Control(1).CallsOf(Id("GetDeckBody")).empty());
  const auto suffixed = p.Control(1).CallsOf(Id("GetDeckBodyUsingSuffix"));
  ASSERT_EQ(suffixed.size(), 1u);
  EXPECT_EQ(suffixed[0].args[0].text(), "_b");
  EXPECT_EQ(suffixed[0].args[2].i2(), 1);
  ASSERT_EQ(engine.calls.size(), 1u);
  EXPECT_EQ(engine.calls[0].deck.rfind("Project\r\nR1 1 0 1k\r\nR1_b 1_b 0 1k\r\n", 0), 0u);
  // Each control was prepared, mapped and given the converter options.
  EXPECT_EQ(p.Control(1).CallsOf(Id("PrepareForSimulation")).size(), 1u);
  EXPECT_EQ(p.Control(1).CallsOf(Id("GenerateMap")).size(), 1u);
  ASSERT_EQ(p.Control(1).CallsOf(Id("SetDAoutHigh")).size(), 1u);
  EXPECT_EQ(p.Control(1).CallsOf(Id("SetDAoutHigh"))[0].args[0].text(), "5");
}

// The first document gets its control by being opened, the second has none even then. The first is
// opened exactly once, as its control is there from then on; the second may be tried again
// whenever a control is looked for, hence the looser check.
TEST(SimIfDeckBodies, ADocumentWithoutAWindowIsOpenedAndOneWithoutAControlAddsNothing) {
  SchematicProject p(2);
  p.schematics[0]->controlOnOpen = p.schematics[0]->windowControl;
  p.schematics[0]->windowControl = nullptr;
  p.schematics[1]->windowControl = nullptr;
  p.Control(0).Answer(Id("GetDeckBody"), Variant(std::string("R1 1 0 1k\r\n")));
  HeldSimIF simIF(&p.project);
  simIF->ClearOptionsGiven();
  EXPECT_EQ(simIF->GetNetlist(), "Project\r\nR1 1 0 1k\r\n\r\n.end\r\n");
  EXPECT_EQ(p.schematics[0]->opened, 1);
  EXPECT_GE(p.schematics[1]->opened, 1);
}

TEST(SimIfDeckBodies, TheCompleteNetlistCarriesIncludesAndNeverTheInstrumentTransientForADocument) {
  SchematicProject p(1);
  p.project.includes = {"/models/a.lib"};
  p.Control(0).Answer(Id("GetDeckBody"), Variant(std::string("R1 1 0 1k\r\n")));
  HeldSimIF simIF(&p.project);
  simIF->ClearOptionsGiven();
  // The same state is read twice: GetNetlist writes the enabled instrument transient, while
  // GetNetlistForDocument leaves it out but keeps the .include lines after the title.
  simIF->SetInstrumentTranEnabled(true);
  simIF->GetInstrumentTransient()->SetParamByKeyword("tstop", "1m");
  EXPECT_NE(simIF->GetNetlist().find(".TRAN"), std::string::npos);
  EXPECT_EQ(simIF->GetNetlistForDocument(),
            "Project\r\n.include \"/models/a.lib\"\r\nR1 1 0 1k\r\n\r\n.end\r\n");
}

// The question comes before anything is touched: after No there is no session counted, no control
// prepared and no stop sent to the live session.
TEST_F(DeckFixture, ALiveSessionAnsweredNoChangesNothing) {
  app.liveSession = true;
  p.project.deck = "old deck";
  platform::testing::Messages().Script({platform::Answer::No});
  simIF->RunSimulation(0, true, false);
  EXPECT_TRUE(engine.calls.empty());
  EXPECT_EQ(simIF->GetSessionCount(), 0);
  EXPECT_EQ(app.stops, 0);
  EXPECT_TRUE(p.Control(0).CallsOf(Id("PrepareForSimulation")).empty());
  const auto& shown = platform::testing::Messages().messages;
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].caption, "Warning");
  EXPECT_EQ(shown[0].buttons, platform::Buttons::YesNo);
  EXPECT_EQ(shown[0].text,
            "There may be another run in session.  Only one simulation run at a time is "
            "allowed.\nIf there's still an "
            "active 'simulation in progress' window, then you canclose it using the 'Close' item "
            "in the File "
            "menu.\n\nDo you want to run this simulation anyway?");
}

TEST_F(DeckFixture, ALiveSessionAnsweredYesIsStoppedAndTheRunGoesOn) {
  app.liveSession = true;
  platform::testing::Messages().Script({platform::Answer::Yes});
  simIF->RunSimulation(0, true, false);
  EXPECT_EQ(app.stops, 1);
  EXPECT_EQ(engine.calls.size(), 1u);
}

// Yes has the opposite effect here from the live-session question: this message asks whether to
// abort, so Yes cancels the run.
TEST_F(DeckFixture, InstrumentProblemsAnsweredYesCancelTheRun) {
  p.project.instrumentProblems = true;
  platform::testing::Messages().Script({platform::Answer::Yes});
  simIF->RunSimulation(0, true, false);
  EXPECT_TRUE(engine.calls.empty());
  ASSERT_EQ(platform::testing::Messages().messages.size(), 1u);
  EXPECT_EQ(platform::testing::Messages().messages[0].text,
            "Problems with instruments were reported.  Do you wish to abort the simulation");
}

// The enable flags play no part in this kind of run. AC is enabled but stays out of the deck,
// while the transient runs as the project's current analysis and is still not enabled afterwards.
TEST_F(DeckFixture, TheCurrentAnalysisRunsAloneInItsDeck) {
  simIF->ClearOptionsGiven();
  simIF->SetACEnabled(true);
  p.project.current = simIF->GetAnalysis(3);
  simIF->GetAnalysis(3)->SetParamByKeyword("tstop", "1m");
  simIF->RunCurrentAnalysis(true);
  ASSERT_EQ(engine.calls.size(), 1u);
  const std::string& deck = engine.calls[0].deck;
  EXPECT_EQ(deck.rfind("Project\r\nR1 1 0 1k\r\n.TRAN", 0), 0u) << deck;
  EXPECT_EQ(deck.find(".AC"), std::string::npos);
  EXPECT_FALSE(simIF->GetTranEnabled());
  EXPECT_EQ(p.project.runState, 4);
  // The transient hands its step ceiling to the project first.
  ASSERT_EQ(p.project.stepTexts.size(), 1u);
}

// Without schematics there is no body, and the title is emptied as well, so the engine must not be
// handed the run.
TEST_F(DeckFixture, AnEmptyAnalysisDeckCallsNoEngine) {
  p.project.schematics.clear();
  p.project.title = "";
  p.project.current = simIF->GetAnalysis(0);
  simIF->RunCurrentAnalysis(true);
  EXPECT_TRUE(engine.calls.empty());
}

// No answer is scripted for CheckForNonzeroACSource, so the source counts as missing. The message
// is only a warning and does not hold back the engine.
TEST_F(DeckFixture, AnACAnalysisWithoutAnACSourceWarnsAndStillRuns) {
  p.project.current = simIF->GetAnalysis(2);
  simIF->RunCurrentAnalysis(true);
  ASSERT_EQ(platform::testing::Messages().messages.size(), 1u);
  EXPECT_EQ(platform::testing::Messages().messages[0].text,
            "AC sweep (or other ac analysis) is specified, but no voltage or current source has "
            "been specified as an "
            "AC source for the simulation.  Please double click on the AC source and check its "
            "'Use AC' property and "
            "set its AC magnitude to a non-zero value.");
  EXPECT_EQ(engine.calls.size(), 1u);
}

// Each enabled analysis gets a deck of its own, so two are recorded. The batch must put the
// project's current analysis back when it is done, which is why one that is not enabled is set
// beforehand. The idle state is shown once for the whole batch, not once per analysis.
TEST_F(DeckFixture, TheBatchRunsTheDistortionAnalysisBeforeTheOperatingPoint) {
  p.Control(0).Answer(Id("CheckForNonzeroACSource"), Variant(std::int16_t{1}));
  simIF->SetOpEnabled(true);
  simIF->SetDistoEnabled(true);
  CSimulation* before = simIF->GetAnalysis(3);
  p.project.current = before;
  simIF->RunEnabledSimulations();
  ASSERT_EQ(engine.calls.size(), 2u);
  EXPECT_NE(engine.calls[0].deck.find(".DISTO"), std::string::npos) << engine.calls[0].deck;
  EXPECT_EQ(engine.calls[0].deck.find(".OP\r\n"), std::string::npos);
  EXPECT_NE(engine.calls[1].deck.find(".OP\r\n"), std::string::npos);
  EXPECT_EQ(engine.calls[1].deck.find(".DISTO"), std::string::npos);
  EXPECT_EQ(p.project.current, before);
  EXPECT_EQ(app.idleShown, 1);
  EXPECT_TRUE(platform::testing::Messages().messages.empty());
}

// The guard turns a second display run away until it is reset. The single SetDirtyOpState call at
// the end shows that the refused run did not reach the control either.
TEST_F(DeckFixture, ADisplayRunWhileOneIsBeingPreparedDoesNothing) {
  simIF->m_displayRunGuard = true;
  simIF->RunDisplayOperatingPoint();
  EXPECT_TRUE(engine.calls.empty());
  simIF->ResetDisplayRunGuard();
  simIF->RunDisplayOperatingPoint();
  ASSERT_EQ(engine.calls.size(), 1u);
  EXPECT_NE(engine.calls[0].deck.find(".OP\r\n"), std::string::npos);
  EXPECT_EQ(p.Control(0).CallsOf(Id("SetDirtyOpState")).size(), 1u);
}

TEST_F(DeckFixture, AnInstrumentsPreparedDeckSkipsPreparationAndMarksAPausedProject) {
  simIF->m_stepFromFrequency = false;
  // The engine must not end the session here, or the counter could not tell who did. With
  // pauseProject set, the project is paused by the time the engine returns, so the interface marks
  // it and leaves the session open.
  engine.endSessionOf = nullptr;
  engine.pauseProject = &p.project;
  simIF->RunPreparedDeck(0, true);
  ASSERT_EQ(engine.calls.size(), 1u);
  EXPECT_TRUE(p.Control(0).CallsOf(Id("PrepareForSimulation")).empty());
  EXPECT_NE(engine.calls[0].deck.find(".TRAN  1e-3 -1 -1 1.000E-03"), std::string::npos)
      << engine.calls[0].deck;
  EXPECT_EQ(p.project.pausedMarks, 1);
  EXPECT_EQ(app.sessionsEnded, 0);
  // Not paused: the live session ends whatever the run state.
  engine.pauseProject = nullptr;
  p.project.runState = 2;
  app.liveSession = false;
  // The engine still has no link to the application, so this one ended session comes from the
  // interface itself.
  simIF->RunPreparedDeck(0, true);
  EXPECT_EQ(app.sessionsEnded, 1);
}

}  // namespace
}  // namespace zantrax
