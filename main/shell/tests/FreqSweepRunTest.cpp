// The frequency plotter in the program as it starts, over an RC low-pass (1 kOhm from "in" to
// "out", 100 nF from "out" to ground, fc = 1591.5 Hz, V1 at "in") drawn as the control writes
// circuits and opened with the real control: the plotter added from "Add Meter", set up through
// its frame and run by "Run Sweep" on ngspice through the engine library, small signal and large
// signal, the points read from its curves.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "OutsideCircuits.h"
#include "ProjectSimIfBinding.h"
#include "RealControlFixture.h"
#include "zantrax/charts/Chart.h"
#include "zantrax/instrument_views/Forminstrumentholder.h"
#include "zantrax/instrument_views/FreqSweep.h"
#include "zantrax/instrument_views/FrequencySweepFrame.h"
#include "zantrax/instrument_views/InputOld.h"
#include "zantrax/instrument_views/Inputvoltage1.h"
#include "zantrax/instruments/FreqSweep.h"
#include "zantrax/projects/CircuitProject.h"

namespace zxtest {
namespace {

namespace fs = std::filesystem;
using platform::testing::Messages;
using zantrax::CCircuitProject;
using zantrax::CircuitProjectSimIF;
using zantrax::TFrameFreqSweep;
using zantrax::TFreqSweepInstrument;

constexpr double kPi = 3.14159265358979323846;
constexpr double kR = 1e3, kC = 100e-9;

double Magnitude(double f) {
  const double x = 2 * kPi * f * kR * kC;
  return 1 / std::sqrt(1 + x * x);
}
double PhaseDegrees(double f) { return -std::atan(2 * kPi * f * kR * kC) * 180 / kPi; }

class FreqSweepRun : public RealProgram {
 protected:
  void SetUp() override {
    RealProgram::SetUp();
    if (HasFatalFailure()) return;
    dir = TestDir() / ("freq_sweep_" + std::string(::testing::UnitTest::GetInstance()
                                                        ->current_test_info()
                                                        ->name()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path file = dir / "rc.ckt";
    std::ofstream(file, std::ios::binary) << DrawnCircuit({{"GND", "GND1", "", {"0"}},
                                                            {"VAC", "V1", "1", {"in", "0"}},
                                                            {"R", "R1", "1k", {"in", "out"}},
                                                            {"C", "C1", "100n", {"out", "0"}}});
    ASSERT_TRUE(app().OpenSchematicFile(nullptr, file.string(), {}, {}, {}, false, true));
    project = workspace().GetActiveProject();
    ASSERT_NE(project, nullptr);
    app().m_freeRunInterface = false;
    QApplication::setActiveWindow(form.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    Messages().Clear();
  }

  // "Frequency Plotter" of "Add Meter"; its frame.
  TFrameFreqSweep* AddPlotter() {
    const int before = project->m_instruments.Count();
    for (QAction* a : form->InstrumentHolder->PopupMenuAddInstruments->actions())
      if (a->text() == "Frequency Plotter") a->trigger();
    QApplication::processEvents();
    if (project->m_instruments.Count() != before + 1) return nullptr;
    auto* i = dynamic_cast<zantrax::ProjectInstrument*>(project->m_instruments.Get(before));
    return i && i->m_frame ? dynamic_cast<TFrameFreqSweep*>(
                                 static_cast<zantrax::InstrumentFrame*>(i->m_frame))
                           : nullptr;
  }

  static void Choose(QComboBox* box, const QString& text) {
    const int index = box->findText(text);
    ASSERT_GE(index, 0) << text.toStdString();
    box->setCurrentIndex(index);
    QApplication::processEvents();
  }
  static void Type(QLineEdit* edit, const QString& text) {
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
  }
  // The sweep set in the entry frame as a user types it.
  static void SetSweep(TFrameFreqSweep* frame, const QString& start, const QString& stop,
                       int typeIndex, int steps) {
    zantrax::TFrameFrequencySweep* s = frame->TFrameFrequencySweep1;
    Type(s->TFrameInputOldStartFreq->LMDEditInput, start);
    QTest::mouseClick(s->TFrameInputOldStartFreq->LMDSpeedButtonEnter, Qt::LeftButton);
    Type(s->FrameInputOldEndFreq->LMDEditInput, stop);
    QTest::mouseClick(s->FrameInputOldEndFreq->LMDSpeedButtonEnter, Qt::LeftButton);
    s->ComboBoxStepInterval->setCurrentIndex(typeIndex);
    s->LMDSpinEditStepsPerInt->setValue(steps);
  }
  // A number of volts without a multiplier: the new plotter's 1 µV shows as "1" and " µ".
  static void EnterVolts(TFrameFreqSweep* frame, const QString& text) {
    zantrax::TInputVFrame1* entry = frame->TInputVFrameAmplitude;
    entry->LMDComboBoxVExp->setCurrentIndex(entry->LMDComboBoxVExp->findText(" -"));
    QLineEdit* edit = entry->LMDEditInputV;
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Return);
  }
  // "Run Sweep" clicked; a run still going after a minute fails the test and is reset.
  void RunSweep(TFrameFreqSweep* frame) {
    QTimer watch;
    watch.setSingleShot(true);
    watch.setInterval(60000);
    QObject::connect(&watch, &QTimer::timeout, [&] {
      ADD_FAILURE() << "the sweep did not end";
      form->ResetClick();
    });
    watch.start();
    QTest::mouseClick(frame->SpeedButtonRun, Qt::LeftButton);
    QApplication::processEvents();
  }
  std::string Said() {
    std::string all;
    for (const std::string& m : Messages().Texts()) all += m + "\n";
    return all;
  }
  // The deck's lines that begin with the text.
  static int LinesStarting(const std::string& deck, const std::string& start) {
    std::istringstream in(deck);
    int n = 0;
    for (std::string line; std::getline(in, line);)
      if (line.rfind(start, 0) == 0) ++n;
    return n;
  }

  fs::path dir;
  CCircuitProject* project = nullptr;
};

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

}  // namespace
}  // namespace zxtest
