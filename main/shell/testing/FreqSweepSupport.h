#pragma once
// What the frequency plotter's tests in the program share: the program started with the real
// control library, an RC low-pass (1 kOhm from "in" to "out", 100 nF from "out" to ground,
// fc = 1591.5 Hz, V1 at "in") drawn as the control writes circuits and opened, the plotter added
// from "Add Meter", and the user's ways with its frame.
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

namespace fs = std::filesystem;
using platform::testing::Messages;
using zantrax::CCircuitProject;
using zantrax::CircuitProjectSimIF;
using zantrax::TFrameFreqSweep;
using zantrax::TFreqSweepInstrument;

inline constexpr double kPi = 3.14159265358979323846;
inline constexpr double kR = 1e3, kC = 100e-9;

inline double Magnitude(double f) {
  const double x = 2 * kPi * f * kR * kC;
  return 1 / std::sqrt(1 + x * x);
}
inline double PhaseDegrees(double f) { return -std::atan(2 * kPi * f * kR * kC) * 180 / kPi; }

class FreqSweepProgram : public RealProgram {
 protected:
  void SetUp() override {
    RealProgram::SetUp();
    if (HasFatalFailure()) return;
    dir = TestDir() / ("freq_sweep_" + TestFileStem());
    fs::remove_all(dir);
    fs::create_directories(dir);
    // Each test's circuit of a name of its own: the control keeps the circuits it has read.
    const fs::path file = dir / (TestFileStem() + ".ckt");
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
    auto* frame = i && i->m_frame ? dynamic_cast<TFrameFreqSweep*>(
                                        static_cast<zantrax::InstrumentFrame*>(i->m_frame))
                                  : nullptr;
    // "Setup" shows the pages below the chart.
    if (frame) QTest::mouseClick(frame->SpdBtnSetup, Qt::LeftButton);
    QApplication::processEvents();
    return frame;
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

}  // namespace zxtest
