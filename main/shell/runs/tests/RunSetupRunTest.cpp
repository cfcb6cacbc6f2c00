// What Go sets up before its run (paused once it has begun), in the program as shipped (its own start-up, the real
// schematic control, the starter parts, ngspice): an RC low-pass driven by a 1 kHz sine. A step
// ceiling of 0.5 ms is half the source's period: Yes to the question makes it 10 us, and the
// step entry shows it. The Animation page's "Sample Period" shows three periods, 3 ms, while
// its automatic box is ticked, and keeps a typed 2 ms while it is not.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <string>

#include "StarterProgramFixture.h"
#include "zantrax/instrument_views/EmbeddedVis.h"
#include "zantrax/instrument_views/Inputvoltage1.h"

namespace zxtest {
namespace {

class RunSetupRuns : public StarterProgram {
 protected:
  void SetUp() override {
    StartActive(true);
    if (HasFatalFailure()) return;
    const std::string v = PlaceNext("Sine_Voltage_Source"), r = PlaceNext("Resistor_generic"),
                      c = PlaceNext("Capacitor_generic"), g = PlaceNext("Ground");
    ASSERT_FALSE(v.empty() || r.empty() || c.empty() || g.empty());
    const std::string text = Wired(Text(), {{"in", {v + ":+", r + ":1"}},
                                            {"out", {r + ":2", c + ":1"}},
                                            {"0", {c + ":2", v + ":-", g + ":g"}}});
    ASSERT_FALSE(text.empty());
    LoadCircuit(*form, Form(), text);
    Form()->Document()->SelectCircuit();
    Ctl()->SetParamValue(v, "freq", "1k", 1);
    Ctl()->SetParamValue(r, "resistance", "1k", 1);
    Ctl()->SetParamValue(c, "capacitance", "1u", 1);
    project = Form()->Document()->GetProject();
    ASSERT_NE(project, nullptr);
    simIF = dynamic_cast<zantrax::CircuitProjectSimIF*>(project->GetProjectSimIF());
    ASSERT_NE(simIF, nullptr);
    simIF->SetOpEnabled(false);
    simIF->SetTranEnabled(true);
    zantrax::CSimulation* tran = simIF->GetAnalysis(3);
    ASSERT_NE(tran, nullptr);
    tran->SetParamByKeyword("tstep", "10u");
    tran->SetParamByKeyword("tstart", "0");
    tran->SetParamByKeyword("tstop", "2m");
    FailOnMessages();
  }
  // Go, paused by the Pause button once the run has begun (Go runs freely until then).
  void GoAndPause() {
    bool paused = false;
    QTimer poll;
    poll.setInterval(0);
    QObject::connect(&poll, &QTimer::timeout, [&] {
      if (paused || app().LiveSimulationTime() <= 0 || !form->Pause->isEnabled()) return;
      paused = true;
      QTest::mouseClick(form->Pause, Qt::LeftButton);
    });
    poll.start();
    ClickGo();
    poll.stop();
    QApplication::processEvents();
    EXPECT_TRUE(paused) << "the run could not be paused";
  }
  zantrax::TFormEmbeddedVis* OpenAnimationPage() {
    QTest::mouseClick(form->LMDSpeedButtonVis, Qt::LeftButton);
    QApplication::processEvents();
    return dynamic_cast<zantrax::TFormEmbeddedVis*>(form->findChild<QWidget*>("FormEmbeddedVis"));
  }
  zantrax::CCircuitProject* project = nullptr;
  zantrax::CircuitProjectSimIF* simIF = nullptr;
};

TEST_F(RunSetupRuns, YesToTheHalfPeriodQuestionShowsTheNewStepCeiling) {
  form->InputVFrameStep->setText("0.5m");
  form->InputVFrameStepEnterClick();
  ASSERT_NEAR(simIF->m_stepCeiling, 5e-4, 1e-12);
  platform::testing::Messages().Clear();
  platform::testing::Messages().Script({platform::Answer::Yes});
  GoAndPause();
  const std::vector<std::string> said = platform::testing::Messages().Texts();
  ASSERT_EQ(said.size(), 1u) << "the question";
  EXPECT_NE(said[0].find("1/2"), std::string::npos) << said[0];
  platform::testing::Messages().Clear();
  EXPECT_NEAR(simIF->m_stepCeiling, 1e-5, 1e-15);
  EXPECT_NEAR(form->InputVFrameStep->text().toDouble(), 1e-5, 1e-15)
      << form->InputVFrameStep->text().toStdString();
  form->ResetClick();
}

TEST_F(RunSetupRuns, GoShowsTheSamplePeriodOfTheSourcesOrKeepsTheTypedOne) {
  zantrax::TFormEmbeddedVis* vis = OpenAnimationPage();
  ASSERT_NE(vis, nullptr);
  ASSERT_TRUE(vis->CheckBoxAuto->isChecked()) << "automatic at first";
  GoAndPause();
  FailOnMessages();
  EXPECT_NEAR(project->m_samplePeriod, 3e-3, 1e-12) << "three periods of 1 kHz";
  EXPECT_NEAR(vis->InputFrameSamplePeriod->m_value, 3e-3, 1e-12);
  form->ResetClick();
  QApplication::processEvents();

  QTest::mouseClick(vis->CheckBoxAuto, Qt::LeftButton, {}, QPoint(6, vis->CheckBoxAuto->height() / 2));
  ASSERT_FALSE(vis->CheckBoxAuto->isChecked());
  QLineEdit* edit = vis->InputFrameSamplePeriod->LMDEditInputV;
  edit->selectAll();
  QTest::keyClicks(edit, "2");
  vis->InputFrameSamplePeriod->LMDComboBoxVExp->setCurrentIndex(4);  // " m"
  ASSERT_TRUE(vis->InputFrameSamplePeriod->AcceptEntry());
  ASSERT_NEAR(project->m_samplePeriod, 2e-3, 1e-12);
  GoAndPause();
  FailOnMessages();
  EXPECT_NEAR(project->m_samplePeriod, 2e-3, 1e-12) << "the typed period stays";
  EXPECT_NEAR(vis->InputFrameSamplePeriod->m_value, 2e-3, 1e-12);
  form->ResetClick();
}

}  // namespace
}  // namespace zxtest
