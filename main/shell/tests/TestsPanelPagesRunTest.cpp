// The tests panel's set-up pages in the program as shipped (its own start-up, the real
// schematic control, the engine library on ngspice): the RC low-pass opened from its file, the
// "Tests" side page opened with its button, a page set up as a user types it, and "&Run"
// clicked. A stop time typed into the transient page ends the run there; a DC sweep of the
// source set on its page gives its points, v(out) following the source through the resistor.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "StarterProgramFixture.h"
#include "platform/Text.h"
#include "zantrax/instrument_views/FrequencySweepFrame.h"
#include "zantrax/instrument_views/InputOld.h"
#include "zantrax/instrument_views/TimeStepsFrame.h"
#include "zantrax/results/RunSession.h"
#include "zantrax/projects/Windows.h"
#include "zantrax/testspanel/TestsFormNew.h"

namespace zxtest {
namespace {

using platform::testing::DataPath;
using zantrax::CSimulationResult;
using zantrax::TMainForm;
using zantrax::TTestsFormNew;

class TestsPanelPageRuns : public StarterProgram {
 protected:
  void OpenRCLowPass() {
    const std::filesystem::path dir = TestDir() / "tests_panel_pages_rc";
    std::filesystem::create_directories(dir);
    const std::filesystem::path file = dir / "rc_lowpass.cpr";
    std::filesystem::copy_file(DataPath("rc_lowpass.cpr"), file,
                               std::filesystem::copy_options::overwrite_existing);
    project = OpenProject(file);
    ASSERT_NE(project, nullptr);
    simIF = dynamic_cast<zantrax::CircuitProjectSimIF*>(project->GetProjectSimIF());
    ASSERT_NE(simIF, nullptr);
    platform::testing::Messages().Clear();
    QTest::mouseClick(form->LMDSpeedButtonTests, Qt::LeftButton);
    QApplication::processEvents();
    panel = dynamic_cast<TTestsFormNew*>(form->SideForm(TMainForm::kTestsTag));
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(panel->m_project, project);
  }
  void Click(const char* name) {
    auto* b = qobject_cast<QAbstractButton*>(panel->Control(name));
    ASSERT_NE(b, nullptr) << name;
    ASSERT_TRUE(b->isVisible() && b->isEnabled()) << name;
    QTest::mouseClick(b, Qt::LeftButton, {},
                      qobject_cast<QCheckBox*>(b) ? QPoint(6, b->height() / 2)
                                                  : b->rect().center());
    QApplication::processEvents();
  }
  // The row's box ticked when it is not.
  void Tick(const char* box) {
    if (!panel->Checked(box)) Click(box);
    EXPECT_TRUE(panel->Checked(box)) << box;
  }
  // A number typed into the entry, with the multiplier list on the choice given.
  static void Type(zantrax::TFrameInputOld* entry, const char* text, int multiplier = -1) {
    ASSERT_NE(entry, nullptr);
    ASSERT_TRUE(entry->LMDEditInput->isVisible());
    entry->LMDEditInput->selectAll();
    QTest::keyClicks(entry->LMDEditInput, text);
    if (multiplier >= 0) entry->LMDComboBoxExp->setCurrentIndex(multiplier);
    QTest::keyClick(entry->LMDEditInput, Qt::Key_Return);
  }
  CSimulationResult* LastResult() {
    if (simIF->GetSessionCount() == 0) return nullptr;
    zantrax::CRunSession* session = simIF->GetSession(simIF->GetSessionCount() - 1);
    return session->GetDocCount() > 0 ? session->GetDoc(0)->GetSimResult() : nullptr;
  }
  static std::vector<double> Values(zantrax::TQVSignal* s) {
    std::vector<double> out;
    for (int i = 0; s && i < s->GetLength(); ++i) out.push_back(s->GetReal(i));
    return out;
  }

  zantrax::CCircuitProject* project = nullptr;
  zantrax::CircuitProjectSimIF* simIF = nullptr;
  TTestsFormNew* panel = nullptr;
};

TEST_F(TestsPanelPageRuns, AStopTimeTypedOnTheTransientPageEndsTheRunThere) {
  OpenRCLowPass();
  if (HasFatalFailure()) return;
  zantrax::CSimulation* tran = simIF->GetAnalysis(3);
  Tick("CheckBoxTran");
  Click("LMDButtonTran");
  ASSERT_EQ(project->m_currentAnalysis, tran);
  zantrax::TFrameTimeSteps* steps = panel->FrameTimeStepsTransient;
  ASSERT_TRUE(steps->isVisible());
  Type(steps->FrameInputOldStopTime, "2m");
  Type(steps->FrameInputOldStepCeiling, "10u");
  const int sessionsBefore = simIF->GetSessionCount();
  Click("LMDSpeedButtonRunTest");
  FailOnMessages();
  ASSERT_EQ(simIF->GetSessionCount(), sessionsBefore + 1) << "one run";
  EXPECT_EQ(std::string(tran->GetParamByID(2)->m_text), "0.002");
  CSimulationResult* result = LastResult();
  ASSERT_NE(result, nullptr);
  const std::vector<double> time = Values(result->GetIndexSignal());
  const std::vector<double> out = Values(result->FindSignal("v(out)"));
  ASSERT_FALSE(out.empty());
  ASSERT_EQ(time.size(), out.size());
  EXPECT_NEAR(time.back(), 2e-3, 1e-9) << "the typed stop time";
  // 1k and 1u: 2 ms is two time constants of the step.
  const double expected = 1.0 - std::exp(-2.0);
  EXPECT_NEAR(out.back(), expected, expected * 0.005);
}

TEST_F(TestsPanelPageRuns, ADCSweepSetOnItsPageRunsTheSourcesPoints) {
  OpenRCLowPass();
  if (HasFatalFailure()) return;
  zantrax::CSimulation* dc = simIF->GetAnalysis(21);
  Tick("CheckBoxDC");
  Click("LMDButtonDC");
  ASSERT_EQ(project->m_currentAnalysis, dc);
  auto* source = qobject_cast<QComboBox*>(panel->Control("LMDComboBoxSource"));
  ASSERT_NE(source, nullptr);
  const int v1 = source->findText("V1");
  ASSERT_GE(v1, 0) << "the project's source is offered";
  EXPECT_EQ(source->itemText(source->count() - 1), "temperature");
  EXPECT_GE(source->findText("R1"), 0);
  source->setCurrentIndex(v1);
  Q_EMIT source->activated(v1);
  auto* property = qobject_cast<QComboBox*>(panel->Control("LMDComboBoxProperty"));
  ASSERT_NE(property, nullptr);
  EXPECT_EQ(property->currentText(), "dc") << "the real control gives V1's part type";
  auto entry = [this](const char* name) {
    return dynamic_cast<zantrax::TFrameInputOld*>(panel->Control(name));
  };
  Type(entry("FrameInputOldDCstart"), "0", 5);
  Type(entry("FrameInputOldDCstop"), "1", 5);
  Type(entry("FrameInputOldDCstep"), "250m");
  const int sessionsBefore = simIF->GetSessionCount();
  Click("LMDSpeedButtonRunTest");
  FailOnMessages();
  EXPECT_EQ(std::string(dc->GetParamByID(4)->m_text), "V1.dc");
  ASSERT_EQ(simIF->GetSessionCount(), sessionsBefore + 1) << "one run";
  CSimulationResult* result = LastResult();
  ASSERT_NE(result, nullptr);
  const std::vector<double> swept = Values(result->GetIndexSignal());
  ASSERT_EQ(swept.size(), 5u);
  const std::vector<double> out = Values(result->FindSignal("v(out)"));
  ASSERT_EQ(out.size(), 5u);
  for (std::size_t i = 0; i < 5; ++i) {
    EXPECT_NEAR(swept[i], 0.25 * static_cast<double>(i), 1e-9) << i;
    EXPECT_NEAR(out[i], swept[i], 1e-6) << "no current at DC: v(out) is the source's " << i;
  }
}

// The AC page set as a user sets it, C1 made 159n for a 1 kHz corner: a decade sweep of 10 points
// from 1 Hz to 1 MHz holds 61 points, and |v(out)| at 1 kHz is 1/sqrt(2).
TEST_F(TestsPanelPageRuns, TheACPageSweepsTheRCLowPassThroughItsCorner) {
  OpenRCLowPass();
  if (HasFatalFailure()) return;
  zantrax::SchematicForm* schematic = project->GetSchematicForm(0);
  ASSERT_TRUE(schematic && schematic->m_ctl);
  schematic->m_ctl.SetParamValue("C1", "capacitance", "159n", 1);
  zantrax::CSimulation* ac = simIF->GetAnalysis(2);
  Tick("CheckBoxAC");
  Click("LMDButtonAC");
  ASSERT_EQ(project->m_currentAnalysis, ac);
  zantrax::TFrameFrequencySweep* sweep = panel->FrameFrequencySweepAC;
  ASSERT_TRUE(sweep->isVisible());
  sweep->ComboBoxStepInterval->setCurrentIndex(sweep->ComboBoxStepInterval->findText("Decade"));
  Click("LMDSpeedButton1to1Meg");
  sweep->LMDSpinEditStepsPerInt->selectAll();
  QTest::keyClicks(sweep->LMDSpinEditStepsPerInt, "10");
  QTest::keyClick(sweep->LMDSpinEditStepsPerInt, Qt::Key_Return);
  const int sessionsBefore = simIF->GetSessionCount();
  Click("LMDSpeedButtonRunTest");
  FailOnMessages();
  ASSERT_EQ(simIF->GetSessionCount(), sessionsBefore + 1) << "one run";
  // The stop frequency reaches the deck as SPICE reads a million.
  const std::string deck = std::string(simIF->GetNetlist());
  EXPECT_NE(platform::AsciiLower(deck).find("1meg"), std::string::npos) << deck;
  CSimulationResult* result = LastResult();
  ASSERT_NE(result, nullptr);
  const std::vector<double> f = Values(result->GetIndexSignal());
  ASSERT_EQ(f.size(), 61u);
  zantrax::TQVSignal* out = result->FindSignal("v(out)");
  ASSERT_NE(out, nullptr);
  const int at = 30;  // 1 Hz, 10 per decade: point 30 is 1 kHz
  EXPECT_NEAR(f[at], 1000.0, 1e-6);
  const double magnitude = out->GetMagnitude(at);
  EXPECT_NEAR(magnitude, 0.7075, 0.7075 * 0.005);
}

// R1 renamed R9 in the schematic through the real control while the DC sweep page shows R1's
// resistance: the program's rename job reaches the page and the analysis.
TEST_F(TestsPanelPageRuns, APartRenamedInTheSchematicReachesTheDCSweepPage) {
  OpenRCLowPass();
  if (HasFatalFailure()) return;
  zantrax::CSimulation* dc = simIF->GetAnalysis(21);
  dc->SetParamByID(4, "R1.resistance");
  Click("LMDButtonDC");
  ASSERT_EQ(project->m_currentAnalysis, dc);
  auto* source = qobject_cast<QComboBox*>(panel->Control("LMDComboBoxSource"));
  ASSERT_NE(source, nullptr);
  ASSERT_EQ(source->currentText(), "R1");
  zantrax::SchematicForm* schematic = project->GetSchematicForm(0);
  ASSERT_TRUE(schematic && schematic->m_ctl);
  // The control renames the part and the schematic window records the rename for its idle
  // work, as its new-part-name event does.
  schematic->m_ctl.RenamePart("R1", "R9");
  auto* window = dynamic_cast<zantrax::TSchematicForm*>(schematic);
  ASSERT_NE(window, nullptr);
  form->app().m_schematicJobs.RecordPartRenameJob(window, project, "R1", "R9");
  QApplication::processEvents();
  form->app().m_schematicJobs.RunIdleJobs();
  QApplication::processEvents();
  FailOnMessages();
  EXPECT_EQ(std::string(dc->GetParamByID(4)->m_text), "R9.resistance");
  EXPECT_EQ(source->currentText(), "R9");
  EXPECT_EQ(qobject_cast<QComboBox*>(panel->Control("LMDComboBoxProperty"))->currentText(),
            "resistance");
}

}  // namespace
}  // namespace zxtest
