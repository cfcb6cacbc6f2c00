/*
 * Checks how a project's run setup picks the transient step ceiling and the sample period from
 * source frequencies, and how it passes a step or a simulation mode on. The fixture scripts one
 * schematic's highest frequency, and an instruments stub adds further frequencies and records the
 * sample periods it is given. A test puts a ceiling into the interface, queues the answer to a
 * possible question, calls the setup and then reads back the interface, the fake engine and the
 * messages. The answer has to be queued before the call, because the question is asked during it.
 */
#include <gtest/gtest.h>

#include "SimIfTestSupport.h"
#include "platform/TestSupport.h"
#include "zantrax/analyses/RunSetup.h"

namespace zantrax {
namespace {

using platform::automation::Variant;
using testing::FakeEngine;
using testing::FakeSimIfApp;
using testing::HeldSimIF;
using testing::Id;
using testing::SchematicProject;

constexpr std::string_view kHalf =
    "The Step Ceiling is greater than 1/2 of the minimum source period.  With this step time, the "
    "simulator will "
    "misrepresent the source(s) and return incorrect results.  Do you want the program to "
    "automatically adjust the "
    "step ceiling?";
constexpr std::string_view kTenth =
    "The Step Ceiling is greater than the recommended value (1/10 of the minimum source period).  "
    "There is a danger "
    "of an inaccurate simulation.  Do you want the program to automatically adjust the step "
    "ceiling?";

// Stands in for the project's instruments: the test fills the frequencies, and the periods handed
// over are kept in call order.
struct Instruments final : RunSetupInstruments {
  std::vector<double> SourceFrequencies() const override { return frequencies; }
  void SetSamplePeriod(double period) override { periods.push_back(period); }
  std::vector<double> frequencies;
  std::vector<double> periods;
};

struct RunSetupFixture : ::testing::Test {
  // The body runs after the members are built, so the frequency is scripted once simIF and setup
  // exist, yet before a test calls either. The default of 1000 Hz gives a shortest period of 1 ms.
  explicit RunSetupFixture(double sourceFrequency = 1000.0) {
    p.Control(0).Answer(Id("GetMaxFrequency"), Variant(sourceFrequency));
  }
  // Declaration order matters: simIF and setup take the addresses of the members above them, so
  // those must be built first and destroyed last.
  SchematicProject p{1};
  FakeSimIfApp app;
  FakeEngine engine;
  Instruments instruments;
  HeldSimIF simIF{&p.project, &app, &engine};
  ProjectRunSetup setup{*simIF, p.project, &instruments, &app, &engine};
};

TEST_F(RunSetupFixture, TheStepCeilingIsCheckedAgainstHalfAndATenthOfTheShortestPeriod) {
  // With a 1 ms period half is 0.5 ms and a tenth is 0.1 ms. A step of exactly half draws the
  // stronger question, 0.2 ms draws the milder one, and exactly a tenth draws none.
  const struct {
    double step;
    std::string_view question;
  } cases[] = {{0.5e-3, kHalf}, {0.2e-3, kTenth}, {0.1e-3, {}}, {0.05e-3, {}}};
  for (const auto& c : cases) {
    // Messages outlive a single pass, so they are cleared for the count below to concern this case
    // alone.
    platform::testing::Messages().messages.clear();
    simIF->m_stepCeiling = c.step;
    platform::testing::Messages().Script({platform::Answer::No});
    setup.CheckStepCeiling();
    const auto& shown = platform::testing::Messages().messages;
    if (c.question.empty()) {
      EXPECT_TRUE(shown.empty()) << c.step;
    } else {
      ASSERT_EQ(shown.size(), 1u) << c.step;
      EXPECT_EQ(shown[0].text, c.question);
      EXPECT_EQ(shown[0].caption, "Alert");
      EXPECT_EQ(shown[0].buttons, platform::Buttons::YesNo);
    }
    // Answering No leaves both the ceiling and the automatic setting as they were.
    EXPECT_DOUBLE_EQ(simIF->m_stepCeiling, c.step);
    EXPECT_TRUE(simIF->m_autoStepCeiling);
  }
}

TEST_F(RunSetupFixture, YesSetsAHundredthOfThePeriodAndTurnsTheAutomaticCeilingOff) {
  simIF->m_stepCeiling = 0.5e-3;
  platform::testing::Messages().Script({platform::Answer::Yes});
  setup.CheckStepCeiling();
  // 1 ms / 100 = 1e-5 s. The same value has to reach the transient analysis' tmax parameter.
  EXPECT_DOUBLE_EQ(simIF->m_stepCeiling, 1e-5);
  EXPECT_FALSE(simIF->m_autoStepCeiling);
  EXPECT_NEAR(simIF->GetAnalysis(3)->GetParamByName("tmax")->GetDouble(), 1e-5, 1e-12);
  // This test sets up no live session, so the engine is not told.
  EXPECT_TRUE(engine.maxSteps.empty());
}

TEST_F(RunSetupFixture, AnInstrumentsHigherFrequencyCountsForTheCheckButNotForTheDefault) {
  // 10 kHz shortens the period to 0.1 ms; the 0.0 entry must not count as a source.
  instruments.frequencies = {10000.0, 0.0};
  simIF->m_stepCeiling = 0.02e-3;  // below a tenth of 1 kHz, above a tenth of 10 kHz
  platform::testing::Messages().Script({platform::Answer::Yes});
  setup.CheckStepCeiling();
  // The check includes the instrument: 0.1 ms / 100 = 1e-6 s. The default below uses the
  // schematic's 1 kHz alone and returns to 1e-5 s.
  EXPECT_DOUBLE_EQ(simIF->m_stepCeiling, 1e-6);
  setup.SetStepCeilingFromSources();
  EXPECT_DOUBLE_EQ(simIF->m_stepCeiling, 1e-5);
  setup.UpdateSamplePeriod();
  // The sample period does include the instrument: 3 / 10 kHz = 3e-4 s.
  EXPECT_DOUBLE_EQ(setup.m_samplePeriod, 3e-4);
}

TEST_F(RunSetupFixture, ARunningEngineOfTheProjectIsToldTheNewCeilingAtOnce) {
  // The session counts as this project's when it is live and the simulated project is this one;
  // clearing the project below ends that although liveSession stays true.
  app.liveSession = true;
  app.simulatedProject = &p.project;
  setup.SetStepParameters(2e-6, "2u");
  ASSERT_EQ(engine.maxSteps.size(), 1u);
  EXPECT_DOUBLE_EQ(engine.maxSteps[0], 2e-6);
  EXPECT_EQ(simIF->GetAnalysis(3)->GetParamByName("tmax")->m_text, "2u");
  app.simulatedProject = nullptr;
  EXPECT_FALSE(setup.IsInActiveSession());
}

// A highest frequency of 0 stands for a schematic without sources, where no period can be derived.
struct NoSources : RunSetupFixture {
  NoSources() : RunSetupFixture(0.0) {}
};

TEST_F(NoSources, ASchematicWithoutSourcesGetsTenMicrosecondsAndAMillisecondSamplePeriod) {
  setup.SetStepCeilingFromSources();
  EXPECT_DOUBLE_EQ(simIF->m_stepCeiling, 1e-5);
  EXPECT_FALSE(simIF->m_autoStepCeiling);
  setup.CheckStepCeiling();
  // Without a period there is nothing to compare the ceiling with, so no question appears.
  EXPECT_TRUE(platform::testing::Messages().messages.empty());
  setup.UpdateSamplePeriod();
  EXPECT_DOUBLE_EQ(setup.m_samplePeriod, 1e-3);
  ASSERT_EQ(instruments.periods.size(), 1u);
  // With the automatic setting off, the update must keep the period set by hand.
  setup.m_autoSamplePeriod = false;
  setup.m_samplePeriod = 5e-3;
  setup.UpdateSamplePeriod();
  EXPECT_DOUBLE_EQ(setup.m_samplePeriod, 5e-3);
}

TEST_F(RunSetupFixture, TheSampleFollowsThreePeriodsOfTheHighestSource) {
  setup.UpdateSamplePeriod();
  EXPECT_DOUBLE_EQ(setup.m_samplePeriod, 3e-3);
}

TEST_F(RunSetupFixture, TheSimulationModeReachesEverySchematicUnlessSkipped) {
  // The true argument skips the schematics, while the interface itself still takes the mode.
  setup.SetSimulationMode(2, true);
  EXPECT_EQ(simIF->m_simulationMode, 2);
  EXPECT_TRUE(p.Control(0).CallsOf(Id("SetSimulationMode")).empty());
  setup.SetSimulationMode(1, false);
  ASSERT_EQ(p.Control(0).CallsOf(Id("SetSimulationMode")).size(), 1u);
  EXPECT_EQ(p.Control(0).CallsOf(Id("SetSimulationMode"))[0].args[0].i2(), 1);
}

}  // namespace
}  // namespace zantrax
