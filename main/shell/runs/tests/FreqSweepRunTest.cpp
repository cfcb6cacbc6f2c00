// The frequency plotter in the program as it starts, over an RC low-pass (1 kOhm from "in" to
// "out", 100 nF from "out" to ground, fc = 1591.5 Hz, V1 at "in") drawn as the control writes
// circuits and opened with the real control: the plotter added from "Add Meter", set up through
// its frame and run by "Run Sweep" on ngspice through the engine library, small signal and large
// signal, the points read from its curves.
#include "FreqSweepSupport.h"
#include "KeptSetWatch.h"

namespace zxtest {
namespace {

class FreqSweepRun : public FreqSweepProgram {};

TEST_F(FreqSweepRun, ASmallSignalSweepOfTheLowPassFallsThreeDecibelsAtItsCorner) {
  TFrameFreqSweep* frame = AddPlotter();
  ASSERT_NE(frame, nullptr) << "the holder makes the plotter's frame";
  TFreqSweepInstrument* plotter = frame->Plotter();
  ASSERT_NE(plotter, nullptr);
  ASSERT_TRUE(frame->LMDRadioButtonSource->isChecked());
  Choose(frame->CmbBxSource, "V1");
  Choose(frame->CmbBxOutPos, "out");
  Choose(frame->CmbBxOutRef, "0");
  EnterVolts(frame, "1");
  ASSERT_EQ(frame->TInputVFrameAmplitude->m_value, 1.0);
  QTest::mouseClick(frame->SpeedButtonDB, Qt::LeftButton);
  SetSweep(frame, "20", "20k", 0, 10);
  ASSERT_EQ(frame->ComboBoxMode->currentText(), "Small Signal");
  RunSweep(frame);
  EXPECT_EQ(Said(), "");

  const std::string deck(project->m_deckText);
  EXPECT_NE(deck.find("V1 in 0 0.000000 AC 1.000000\n"), std::string::npos) << deck;
  EXPECT_EQ(LinesStarting(deck, "V1 "), 1) << deck;
  EXPECT_EQ(plotter->baseSigTitle, "v(out)");

  zantrax::charts::CChartSeriesQt* amplitude = frame->Series1;
  zantrax::charts::CChartSeriesQt* phase = frame->Series2;
  ASSERT_EQ(amplitude->Count(), 31);
  ASSERT_EQ(phase->Count(), 31);
  for (int k = 0; k <= 30; ++k) {
    const double f = 20 * std::pow(10.0, k / 10.0);
    EXPECT_NEAR(amplitude->XValue(k), f, f * 1e-6) << k;
    EXPECT_NEAR(amplitude->YValue(k), 20 * std::log10(Magnitude(f)), 0.01) << f;
    EXPECT_NEAR(phase->YValue(k), PhaseDegrees(f), 0.1) << f;
  }
  EXPECT_NEAR(amplitude->YValue(20), -4.115, 0.01) << "2 kHz";
  EXPECT_NEAR(amplitude->YValue(30), -22.01, 0.01) << "20 kHz";
  EXPECT_NEAR(phase->YValue(20), -51.49, 0.1) << "2 kHz";
  // The corner: between the points of 1.589 and 2 kHz, -3 dB at 1/(2 pi R C) within 0.05 dB.
  EXPECT_NEAR(20 * std::log10(Magnitude(1 / (2 * kPi * kR * kC))), -3.0103, 1e-3);
  EXPECT_EQ(form->LMDProgress->text(), "Idle") << "the run buttons end idle";
  EXPECT_TRUE(form->Go->isEnabled());

  auto* simIF = dynamic_cast<CircuitProjectSimIF*>(project->GetProjectSimIF());
  ASSERT_NE(simIF, nullptr);
  EXPECT_FALSE(simIF->m_smallSignalSweepRun);
  zantrax::CSimulation* ac = simIF->GetAnalysis(2);
  EXPECT_TRUE(ac->UseDB()) << "the AC analysis has its dB display back";
}

// The large-signal run on the engine: the private transient with the plotter's sine across the
// input nodes, the session measuring each period until the response settles. The first point,
// at 1 kHz, is the low-pass's; the run is reset once it has arrived.
TEST_F(FreqSweepRun, ALargeSignalSweepMeasuresTheSettledResponseAtItsStartFrequency) {
  TFrameFreqSweep* frame = AddPlotter();
  ASSERT_NE(frame, nullptr);
  TFreqSweepInstrument* plotter = frame->Plotter();
  ASSERT_NE(plotter, nullptr);
  auto* simIF = dynamic_cast<CircuitProjectSimIF*>(project->GetProjectSimIF());
  ASSERT_NE(simIF, nullptr);
  QTest::mouseClick(frame->LMDRadioButtonUseNodes, Qt::LeftButton);
  ASSERT_TRUE(frame->LMDRadioButtonUseNodes->isChecked());
  Choose(frame->CmbBxInPos, "in");
  Choose(frame->CmbBxInRef, "0");
  Choose(frame->CmbBxOutPos, "out");
  Choose(frame->CmbBxOutRef, "0");
  EnterVolts(frame, "1");
  QTest::mouseClick(frame->SpeedButtonYLinear, Qt::LeftButton);
  SetSweep(frame, "1k", "10k", 0, 2);
  frame->ComboBoxMode->setCurrentText("Large Signal");
  // While the run goes on: the session drives this plotter; its first point ends the run.
  zantrax::FreqSweepInstrument* during = nullptr;
  double tstart = 0, tmax = 0, tstep = 0, tstop = 0;
  QTimer look;
  look.setInterval(0);
  QObject::connect(&look, &QTimer::timeout, [&] {
    if (!during) {
      during = simIF->SessionView().GetFreqSweepInstrument();
      zantrax::CSimulation* tran = simIF->GetInstrumentTransient();
      tstart = tran->GetParamByName("tstart")->GetDouble();
      tmax = tran->GetParamByName("tmax")->GetDouble();
      tstep = tran->GetParamByName("tstep")->GetDouble();
      tstop = tran->GetParamByName("tstop")->GetDouble();
    }
    if (frame->Series1->Count() >= 1) form->ResetClick();
  });
  look.start();
  RunSweep(frame);
  look.stop();
  EXPECT_EQ(during, static_cast<zantrax::FreqSweepInstrument*>(plotter));
  EXPECT_DOUBLE_EQ(tstart, 2e-3);
  EXPECT_DOUBLE_EQ(tmax, 20e-6);
  EXPECT_DOUBLE_EQ(tstep, 20e-6);
  EXPECT_EQ(tstop, -1);
  EXPECT_EQ(simIF->SessionView().GetFreqSweepInstrument(), nullptr);
  EXPECT_FALSE(simIF->SessionView().IsFreqSweepRun());
  EXPECT_FALSE(simIF->GetInstrumentTranEnabled());
  EXPECT_FALSE(simIF->m_sweepRun);

  const std::string deck(project->m_deckText);
  EXPECT_NE(deck.find("VSweepSource in 0 sin(0.000000 1.000000 1000.000000 )\n"),
            std::string::npos)
      << deck;
  EXPECT_EQ(LinesStarting(deck, "V1 "), 0) << "the source across the input nodes is left out";
  EXPECT_EQ(frame->CmbBxSource->currentText(), "VSweepSource");
  EXPECT_EQ(plotter->sourceName, "VSweepSource");

  ASSERT_GE(frame->Series1->Count(), 1);
  EXPECT_NEAR(frame->Series1->XValue(0), 1000, 1e-9);
  EXPECT_NEAR(frame->Series1->YValue(0), Magnitude(1000), 0.01 * 0.8467);
  EXPECT_NEAR(frame->Series2->YValue(0), PhaseDegrees(1000), 1.0);
}

// The whole large-signal sweep: after each settled point the session retunes the sine while the
// transient goes on, so every grid frequency is measured at its own settled response and the run
// ends by itself past the stop frequency. The grid lies where a period spans several time
// constants, so that the session's settling test leaves each point within 1 %; at a period of one
// time constant (10 kHz) the response can still move by that much between windows it takes as
// settled.
TEST_F(FreqSweepRun, ALargeSignalSweepStepsThroughEveryFrequencyAndEndsIdle) {
  TFrameFreqSweep* frame = AddPlotter();
  ASSERT_NE(frame, nullptr);
  auto* simIF = dynamic_cast<CircuitProjectSimIF*>(project->GetProjectSimIF());
  ASSERT_NE(simIF, nullptr);
  QTest::mouseClick(frame->LMDRadioButtonUseNodes, Qt::LeftButton);
  Choose(frame->CmbBxInPos, "in");
  Choose(frame->CmbBxInRef, "0");
  Choose(frame->CmbBxOutPos, "out");
  Choose(frame->CmbBxOutRef, "0");
  EnterVolts(frame, "1");
  QTest::mouseClick(frame->SpeedButtonYLinear, Qt::LeftButton);
  SetSweep(frame, "200", "2k", 0, 2);
  frame->ComboBoxMode->setCurrentText("Large Signal");
  // The engine is asked for the output's vectors alone; the run is no one-shot run.
  simIF->m_carriedByte = 7;
  std::vector<zantrax::CString> nodes;
  int oneShot = -1;
  KeptSetWatch watch;
  watch.onKeep = [&] {
    if (oneShot >= 0 || !simIF->SessionView().IsFreqSweepRun()) return;
    nodes = simIF->m_runNodes;
    oneShot = simIF->m_carriedByte;
  };
  app().m_engine = &watch;
  RunSweep(frame);
  app().m_engine = nullptr;
  EXPECT_EQ(nodes, (std::vector<zantrax::CString>{"out", "0"}));
  EXPECT_EQ(oneShot, 0);
  EXPECT_EQ(simIF->m_carriedByte, 7) << "the one-shot option is given back";
  EXPECT_TRUE(simIF->m_runNodes.empty());
  // Of the transient's dictionary (v(in), v(out) and the parts' currents and powers), v(out)
  // alone: the time is each point's reference, and the ground has no vector.
  ASSERT_EQ(watch.kept.size(), 1u);
  EXPECT_EQ(watch.kept[0].size(), 1u);

  const double grid[] = {200, 200 * std::sqrt(10.0), 2000};
  ASSERT_EQ(frame->Series1->Count(), 3);
  ASSERT_EQ(frame->Series2->Count(), 3);
  for (int k = 0; k < 3; ++k) {
    const double f = grid[k];
    EXPECT_NEAR(frame->Series1->XValue(k), f, f * 1e-9) << k;
    EXPECT_NEAR(frame->Series1->YValue(k), Magnitude(f), 0.01 * Magnitude(f)) << f;
    EXPECT_NEAR(frame->Series2->YValue(k), PhaseDegrees(f), 1.0) << f;
  }
  EXPECT_EQ(form->LMDProgress->text(), "Idle") << "the run buttons end idle";
  EXPECT_TRUE(form->Go->isEnabled());
  EXPECT_EQ(simIF->SessionView().GetFreqSweepInstrument(), nullptr);
  EXPECT_FALSE(simIF->SessionView().IsFreqSweepRun());
  EXPECT_FALSE(simIF->m_sweepRun);
}

// A sweep reset while a frequency's measurements have not settled yet leaves the next sweep its
// own first measurement's phase: the new sweep measures afresh.
TEST_F(FreqSweepRun, ASweepResetBeforeAPointSettledLeavesTheNextSweepsPhasesRight) {
  TFrameFreqSweep* frame = AddPlotter();
  ASSERT_NE(frame, nullptr);
  QTest::mouseClick(frame->LMDRadioButtonUseNodes, Qt::LeftButton);
  Choose(frame->CmbBxInPos, "in");
  Choose(frame->CmbBxInRef, "0");
  Choose(frame->CmbBxOutPos, "out");
  Choose(frame->CmbBxOutRef, "0");
  EnterVolts(frame, "1");
  QTest::mouseClick(frame->SpeedButtonYLinear, Qt::LeftButton);
  SetSweep(frame, "200", "2k", 0, 2);
  frame->ComboBoxMode->setCurrentText("Large Signal");
  // Reset just after the first point: the second frequency is being measured.
  QTimer look;
  look.setInterval(0);
  QObject::connect(&look, &QTimer::timeout, [&] {
    if (frame->Series1->Count() >= 1) form->ResetClick();
  });
  look.start();
  RunSweep(frame);
  look.stop();
  ASSERT_EQ(frame->Series1->Count(), 1);
  EXPECT_NEAR(frame->Series2->YValue(0), PhaseDegrees(200), 1.0);

  RunSweep(frame);
  const double grid[] = {200, 200 * std::sqrt(10.0), 2000};
  ASSERT_EQ(frame->Series2->Count(), 3);
  for (int k = 0; k < 3; ++k)
    EXPECT_NEAR(frame->Series2->YValue(k), PhaseDegrees(grid[k]), 1.0) << grid[k];
}

// Pause once the first point is measured: the run buttons show the paused run (Go and Reset
// usable, Pause not) and the project is marked paused; Reset then ends the sweep idle.
TEST_F(FreqSweepRun, APausedLargeSignalSweepShowsThePausedRunButtons) {
  TFrameFreqSweep* frame = AddPlotter();
  ASSERT_NE(frame, nullptr);
  QTest::mouseClick(frame->LMDRadioButtonUseNodes, Qt::LeftButton);
  Choose(frame->CmbBxInPos, "in");
  Choose(frame->CmbBxInRef, "0");
  Choose(frame->CmbBxOutPos, "out");
  Choose(frame->CmbBxOutRef, "0");
  EnterVolts(frame, "1");
  SetSweep(frame, "200", "2k", 0, 2);
  frame->ComboBoxMode->setCurrentText("Large Signal");
  bool paused = false;
  QTimer poll;
  poll.setInterval(2);
  QObject::connect(&poll, &QTimer::timeout, [&] {
    if (paused || frame->Series1->Count() < 1) return;
    paused = true;
    form->PauseClick();
  });
  poll.start();
  RunSweep(frame);
  poll.stop();
  ASSERT_TRUE(paused) << "the sweep ended before it could be paused";
  EXPECT_LT(frame->Series1->Count(), 3);
  EXPECT_TRUE(project->m_pausedRun);
  EXPECT_TRUE(form->Go->isEnabled());
  EXPECT_TRUE(form->Reset->isEnabled());
  EXPECT_FALSE(form->Pause->isEnabled());
  form->ResetClick();
  QApplication::processEvents();
  EXPECT_EQ(form->LMDProgress->text(), "Idle");
}

}  // namespace
}  // namespace zxtest
