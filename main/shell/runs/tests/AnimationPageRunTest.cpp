// The "Animation" side page in the program as it starts for a user: an RC low-pass of starter
// parts dropped in the real control's view, "Show Node Voltage Text" ticked on the page's own
// check box, Go pressed and the run paused by the Pause button; the node-voltage labels the
// real control then shows are read back from its circuit text, and the tool tip over a node
// from its view.
#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QApplication>
#include <QCheckBox>
#include <QButtonGroup>
#include <QHelpEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>
#include <map>
#include <cmath>
#include <optional>
#include <set>
#include <sstream>

#include "DialogDriving.h"
#include "NodeLabels.h"
#include "Schematic_Graph.h"
#include "StarterProgramFixture.h"
#include "TestsPanelDriving.h"
#include "zantrax/instrument_views/VisOptionControls.h"
#include "zantrax/core/Utilities.h"
#include "zantrax/instrument_views/EmbeddedVis.h"
#include "zantrax/instrument_views/Inputvoltage1.h"
#include "zantrax/instrument_views/schematicVis.h"
#include "zantrax/results/signals.h"
#include "zantrax/results/simResDoc.h"

namespace zxtest {
namespace {

// A node-voltage label as the control's circuit text gives it.
struct AnimationVoltageLabel {
  std::string node, text;
  double volts = 0;
};

class AnimationPageRuns : public StarterProgram {
 protected:
  void SetUp() override {
    StartActive(true);
    if (HasFatalFailure()) return;
    // A ramp from 0 to 1 V in 1 ms into 1k and 1u: the capacitor charges below 1 V all along.
    v = PlaceNext("PWL_Voltage_Source");
    r = PlaceNext("Resistor_generic");
    c = PlaceNext("Capacitor_generic");
    g = PlaceNext("Ground");
    ASSERT_FALSE(v.empty() || r.empty() || c.empty() || g.empty());
    const std::string text = Wired(Text(), {{"in", {v + ":+", r + ":1"}},
                                            {"out", {r + ":2", c + ":1"}},
                                            {"0", {c + ":2", v + ":-", g + ":g"}}});
    ASSERT_FALSE(text.empty());
    LoadCircuit(*form, Form(), text);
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
    tran->SetParamByKeyword("tstop", "3m");
    tran->SetParamByKeyword("tmax", "10u");
  }

  // The page opened by its side button; its form.
  zantrax::TFormEmbeddedVis* OpenAnimationPage() {
    QTest::mouseClick(form->LMDSpeedButtonVis, Qt::LeftButton);
    QApplication::processEvents();
    return dynamic_cast<zantrax::TFormEmbeddedVis*>(form->findChild<QWidget*>("FormEmbeddedVis"));
  }

  // The node-voltage label at the part's pin, read from the control's circuit text as it is.
  std::optional<AnimationVoltageLabel> LabelAt(const std::string& part, const std::string& pin) {
    std::istringstream lines(Text());
    for (std::string line; std::getline(lines, line);) {
      if (line.find("(prop isNodeVoltage true)") == std::string::npos) continue;
      if (!platform::IEquals(QuotedProp(line, "partname").value_or(""), part) ||
          QuotedProp(line, "pinname") != pin)
        continue;
      AnimationVoltageLabel label;
      label.node = QuotedProp(line, "nodename").value_or("");
      label.text = QuotedProp(line, "text").value_or("");
      if (label.text.empty()) return std::nullopt;
      label.volts = LabelValue(label.text);
      return label;
    }
    return std::nullopt;
  }

  // The node's newest voltage in the run's results; none without one.
  std::optional<double> Newest(const std::string& node) {
    zantrax::CSimulationResult* result = simIF->GetLatestResult(3);
    zantrax::TQVSignal* s = result ? result->FindSignal(("v(" + node + ")").c_str()) : nullptr;
    double value = 0;
    if (!s || !s->GetNewestReal(value)) return std::nullopt;
    return value;
  }

  // The tips the view shows over every drawn pixel of the sheet.
  std::set<std::string> TipsOverTheDrawing() {
    QWidget* port = Port();
    const QImage drawn = port->grab().toImage();
    std::set<std::string> tips;
    for (int y = 24; y < drawn.height(); ++y)
      for (int x = 24; x < drawn.width(); ++x)
        if (qGray(drawn.pixel(x, y)) < 100) tips.insert(TipAt(QPoint(x, y)));
    return tips;
  }
  std::string TipAt(QPoint at) {
    QWidget* port = Port();
    QHelpEvent help(QEvent::ToolTip, at, port->mapToGlobal(at));
    QApplication::sendEvent(port, &help);
    return help.isAccepted() && QToolTip::isVisible() ? QToolTip::text().toStdString()
                                                      : std::string();
  }

  // The current labels the control shows, read from its circuit text: "part:pin" to text.
  std::map<std::string, std::string> CurrentLabels() {
    std::map<std::string, std::string> labels;
    std::istringstream lines(Text());
    for (std::string line; std::getline(lines, line);) {
      if (line.find("(prop isBranch true)") == std::string::npos) continue;
      const std::string text = QuotedProp(line, "text").value_or("");
      if (text.empty()) continue;
      labels[platform::AsciiLower(QuotedProp(line, "partname").value_or("")) + ":" +
             QuotedProp(line, "pinname").value_or("")] = text;
    }
    return labels;
  }

  // The pixels of the sheet drawn in the wire colour of the highest node voltage, pure red (the
  // lowest, pure blue, is the wires' own colour; the part names are a darker red).
  int HighestVoltageColoured() {
    QApplication::processEvents();
    const QImage drawn = Port()->grab().toImage();
    int n = 0;
    for (int y = 0; y < drawn.height(); ++y)
      for (int x = 0; x < drawn.width(); ++x)
        if (drawn.pixel(x, y) == qRgb(255, 0, 0)) ++n;
    return n;
  }

  std::string v, r, c, g;
  zantrax::CCircuitProject* project = nullptr;
  zantrax::CircuitProjectSimIF* simIF = nullptr;
};

TEST_F(AnimationPageRuns, TheTickedVoltageTextShowsTheCapacitorsVoltageWhenGoIsPaused) {
  zantrax::TFormEmbeddedVis* vis = OpenAnimationPage();
  ASSERT_NE(vis, nullptr) << "the Animation page shows no form";
  ASSERT_TRUE(vis->isVisible());
  EXPECT_FALSE(project->m_showVoltageText) << "a new project shows no voltage text";
  QTest::mouseClick(vis->ctlShowVoltageText, Qt::LeftButton);
  EXPECT_TRUE(vis->ctlShowVoltageText->isChecked());
  EXPECT_TRUE(project->m_showVoltageText);

  EXPECT_EQ(vis->InputFrameSamplePeriod->GetValueText(), "100u");

  ASSERT_TRUE(GoAndPauseFrom(0.2e-3)) << "the run could not be paused";
  FailOnMessages();
  EXPECT_EQ(project->m_runState, 1) << "paused";
  // Go worked the sample period out ("Auto" is on) and the page shows it.
  EXPECT_NE(project->m_samplePeriod, 1e-4);
  EXPECT_DOUBLE_EQ(vis->InputFrameSamplePeriod->m_value, project->m_samplePeriod);
  const std::optional<AnimationVoltageLabel> top = LabelAt(c, "1");
  ASSERT_TRUE(top.has_value()) << "no voltage at the capacitor's top pin\n" << Text();
  EXPECT_GT(top->volts, 0.0) << top->text;
  EXPECT_LT(top->volts, 1.0) << top->text;
  // The value is where the run paused.
  const std::optional<double> newest = Newest(top->node);
  ASSERT_TRUE(newest.has_value()) << top->node;
  EXPECT_NEAR(top->volts, *newest, 0.005 * *newest) << top->text;
  form->ResetClick();
  QApplication::processEvents();
}

// A transient run from the Tests page with no show option ticked, then "Show Node Voltage Text"
// ticked on the page: the finished run's values are known, so its end shows at once, not only
// after the next run; unticked, they go again.
TEST_F(AnimationPageRuns, TheVoltageTextTickedAfterATestsPageRunShowsThatRunsEnd) {
  zantrax::TTestsFormNew* tests = OpenTestsPage(*form);
  ASSERT_NE(tests, nullptr) << "no Tests page";
  if (!tests->Checked("CheckBoxTran")) ClickNamed(*tests, "CheckBoxTran");
  ClickNamed(*tests, "LMDButtonTran");
  ClickNamed(*tests, "LMDSpeedButtonRunTest");
  QApplication::processEvents();
  FailOnMessages();
  ASSERT_FALSE(app().IsSimulating()) << "the run has not ended";
  EXPECT_FALSE(LabelAt(c, "1").has_value()) << "a voltage shown with the option off\n" << Text();

  zantrax::TFormEmbeddedVis* vis = OpenAnimationPage();
  ASSERT_NE(vis, nullptr) << "the Animation page shows no form";
  QTest::mouseClick(vis->ctlShowVoltageText, Qt::LeftButton);
  QApplication::processEvents();
  ASSERT_TRUE(project->m_showVoltageText);
  const std::optional<AnimationVoltageLabel> top = LabelAt(c, "1");
  ASSERT_TRUE(top.has_value()) << "no voltage at the capacitor's top pin after ticking\n"
                               << Text();
  // The ramp into one time constant, 3 ms on: 1 - (1 - e^-1) e^-2.
  const double atThree = 1.0 - (1.0 - std::exp(-1.0)) * std::exp(-2.0);
  EXPECT_NEAR(top->volts, atThree, 0.005 * atThree) << top->text;
  const std::optional<double> newest = Newest(top->node);
  ASSERT_TRUE(newest.has_value()) << top->node;
  EXPECT_NEAR(top->volts, *newest, 0.005 * *newest) << top->text;

  QTest::mouseClick(vis->ctlShowVoltageText, Qt::LeftButton);
  QApplication::processEvents();
  ASSERT_FALSE(project->m_showVoltageText);
  EXPECT_FALSE(LabelAt(c, "1").has_value()) << "the voltage stays after unticking\n" << Text();

  // Ticked once more, the same run's end shows again.
  QTest::mouseClick(vis->ctlShowVoltageText, Qt::LeftButton);
  QApplication::processEvents();
  const std::optional<AnimationVoltageLabel> again = LabelAt(c, "1");
  ASSERT_TRUE(again.has_value()) << Text();
  EXPECT_EQ(again->text, top->text);
}

// The ramp into the RC of one time constant: v = t/T - (1 - e^(-t/T)) up to T = 1 ms, then
// 1 - (1 - e^-1) e^(-(t - T)/T) towards 1 V.
TEST_F(AnimationPageRuns, AStepShowsTheChargeWhereItPausesAndABatchRunItsEnd) {
  zantrax::TFormEmbeddedVis* vis = OpenAnimationPage();
  ASSERT_NE(vis, nullptr);
  QTest::mouseClick(vis->ctlShowVoltageText, Qt::LeftButton);
  form->InputVFrameStep->setText("1ms");
  form->InputVFrameStepEnterClick();
  QTest::mouseClick(form->ButtonStep, Qt::LeftButton);
  QApplication::processEvents();
  FailOnMessages();
  ASSERT_EQ(project->m_runState, 1) << "the step pauses";
  std::optional<AnimationVoltageLabel> top = LabelAt(c, "1");
  ASSERT_TRUE(top.has_value()) << Text();
  const double atOne = std::exp(-1.0);
  EXPECT_NEAR(top->volts, atOne, 0.01 * atOne) << top->text;
  form->ResetClick();
  QApplication::processEvents();

  // The batch run with the step ceiling of the transient again.
  form->InputVFrameStep->setText("10u");
  form->InputVFrameStepEnterClick();
  form->RunBatchClick();
  QApplication::processEvents();
  FailOnMessages();
  top = LabelAt(c, "1");
  ASSERT_TRUE(top.has_value()) << Text();
  const double atThree = 1.0 - (1.0 - std::exp(-1.0)) * std::exp(-2.0);
  EXPECT_NEAR(top->volts, atThree, 0.005 * atThree) << top->text;
}

// "Show Node Voltages Graphically" on the page: while Go is paused and after a batch run ends,
// the wires are drawn in their node's colour on the range of the run: the ramp's input, the
// highest node, in pure red.
TEST_F(AnimationPageRuns, TheTickedNodeVoltageSwitchColoursTheWiresDuringAndAfterARun) {
  zantrax::TFormEmbeddedVis* vis = OpenAnimationPage();
  ASSERT_NE(vis, nullptr);
  EXPECT_EQ(HighestVoltageColoured(), 0);
  QTest::mouseClick(vis->ctlShowVoltage, Qt::LeftButton);
  ASSERT_TRUE(project->m_showVoltage);

  ASSERT_TRUE(GoAndPauseFrom(0.2e-3)) << "the run could not be paused";
  FailOnMessages();
  EXPECT_GT(HighestVoltageColoured(), 40) << "no wire is drawn red while the run is paused";
  form->ResetClick();
  QApplication::processEvents();

  form->RunBatchClick();
  QApplication::processEvents();
  FailOnMessages();
  EXPECT_GT(HighestVoltageColoured(), 40) << "no wire is drawn red after the run";
}

// "Show Branch Current Text" on the page: while Go is paused the resistor's current is written
// beside it, the current the run gave (v(in) - v(out)) / 1k; a batch run shows its last one.
TEST_F(AnimationPageRuns, TheTickedCurrentTextShowsTheResistorsCurrentDuringAndAfterARun) {
  zantrax::TFormEmbeddedVis* vis = OpenAnimationPage();
  ASSERT_NE(vis, nullptr);
  EXPECT_TRUE(CurrentLabels().empty());
  QTest::mouseClick(vis->ctlShowCurrentText, Qt::LeftButton);
  ASSERT_TRUE(project->m_showCurrentText);

  const auto resistorCurrent = [&]() -> std::optional<double> {
    for (const auto& [pin, text] : CurrentLabels())
      if (pin.rfind(platform::AsciiLower(r) + ":", 0) == 0) return LabelValue(text);
    return std::nullopt;
  };
  const auto expected = [&]() -> std::optional<double> {
    Form()->Document()->SelectCircuit();
    const std::optional<double> in = Newest(std::string(Ctl()->GetNodeName(r, 0)));
    const std::optional<double> out = Newest(std::string(Ctl()->GetNodeName(r, 1)));
    if (!in || !out) return std::nullopt;
    return (*in - *out) / 1000.0;
  };

  ASSERT_TRUE(GoAndPauseFrom(0.2e-3)) << "the run could not be paused";
  FailOnMessages();
  std::optional<double> shown = resistorCurrent(), wanted = expected();
  ASSERT_TRUE(shown.has_value()) << "no current beside " << r << "\n" << Text();
  ASSERT_TRUE(wanted.has_value());
  EXPECT_NEAR(std::fabs(*shown), std::fabs(*wanted), 0.01 * std::fabs(*wanted));
  form->ResetClick();
  QApplication::processEvents();

  form->RunBatchClick();
  QApplication::processEvents();
  FailOnMessages();
  shown = resistorCurrent();
  wanted = expected();
  ASSERT_TRUE(shown.has_value()) << "no current beside " << r << " after the run\n" << Text();
  ASSERT_TRUE(wanted.has_value());
  EXPECT_NEAR(std::fabs(*shown), std::fabs(*wanted), 0.01 * std::fabs(*wanted));
}

// The same two switches ticked in the "Animated Schematic Visualizations" dialog the project's
// display-options command opens: a batch run ends with the wires coloured and the currents
// written.
TEST_F(AnimationPageRuns, TheDialogsSwitchesColourTheWiresAndWriteTheCurrentsAfterARun) {
  OnDialog ticked(watchdog, [](QDialog& d) {
    auto* vis = dynamic_cast<zantrax::TFormSchematicVis*>(&d);
    ASSERT_NE(vis, nullptr) << d.windowTitle().toStdString();
    EXPECT_EQ(vis->windowTitle().toStdString(), "Animated Schematic Visualizations");
    QTest::mouseClick(vis->ctlShowVoltage, Qt::LeftButton);
    QTest::mouseClick(vis->ctlShowCurrentText, Qt::LeftButton);
    QTest::mouseClick(vis->ctlOK, Qt::LeftButton);
  });
  form->RunMenuHandler("CircuitStateDisplayScalingOptions1Click");
  ASSERT_TRUE(ticked.shown) << "no dialog";
  ASSERT_TRUE(project->m_showVoltage && project->m_showCurrentText);

  form->RunBatchClick();
  QApplication::processEvents();
  FailOnMessages();
  EXPECT_GT(HighestVoltageColoured(), 40) << "no wire is drawn red after the run";
  bool resistor = false;
  for (const auto& [pin, text] : CurrentLabels())
    resistor = resistor || pin.rfind(platform::AsciiLower(r) + ":", 0) == 0;
  EXPECT_TRUE(resistor) << "no current beside " << r;
}

TEST_F(AnimationPageRuns, TheTipOverANodeGivesItsNameAndTheVoltageTheRunGaveIt) {
  // Empty paper has no tip; before any run no tip gives a value, and none an internal name.
  EXPECT_EQ(TipAt(QPoint(Port()->width() - 10, Port()->height() - 10)), "");
  std::set<std::string> tips = TipsOverTheDrawing();
  EXPECT_EQ(tips.count("FormDisplay"), 0u);
  for (const std::string& tip : tips) EXPECT_EQ(tip.find('='), std::string::npos) << tip;

  zantrax::TFormEmbeddedVis* vis = OpenAnimationPage();
  ASSERT_NE(vis, nullptr);
  QTest::mouseClick(vis->ctlShowVoltageText, Qt::LeftButton);
  ASSERT_TRUE(GoAndPauseFrom(0.2e-3));
  FailOnMessages();
  const std::optional<AnimationVoltageLabel> top = LabelAt(c, "1");
  ASSERT_TRUE(top.has_value()) << Text();
  EXPECT_EQ(TipAt(QPoint(Port()->width() - 10, Port()->height() - 10)), "");
  tips = TipsOverTheDrawing();
  EXPECT_EQ(tips.count("FormDisplay"), 0u);
  bool named = false;
  for (const std::string& tip : tips) {
    if (tip.rfind(top->node + " = ", 0) != 0) continue;
    named = true;
    ASSERT_EQ(tip.back(), 'V') << tip;
    const double volts = LabelValue(tip.substr(top->node.size() + 3));
    EXPECT_NEAR(volts, top->volts, 0.01 * top->volts) << tip << " against " << top->text;
  }
  EXPECT_TRUE(named) << "no tip names " << top->node;
  form->ResetClick();
  QApplication::processEvents();
}

// Projects opened from their files: each shows its own options on the page, which survive a
// save and the project opened again.
class AnimationPageProjects : public RealProgram {
 protected:
  zantrax::CCircuitProject* Open(const std::string& name) {
    const std::filesystem::path dir = TestDir() / "animation_page";
    std::filesystem::create_directories(dir);
    const std::filesystem::path file = dir / (name + ".cpr");
    std::filesystem::copy_file(platform::testing::DataPath("rc_lowpass.cpr"), file,
                               std::filesystem::copy_options::overwrite_existing);
    files[name] = file;
    return OpenProject(file);
  }
  // The project's window made the active one, as a click on it does.
  void Activate(zantrax::CCircuitProject* project) {
    auto* window = dynamic_cast<zantrax::TTabCircuitsForm*>(project->GetProjectForm());
    ASSERT_NE(window, nullptr);
    form->MdiArea->setActiveSubWindow(window->SubWindow());
    QApplication::processEvents();
    ASSERT_EQ(workspace().GetActiveProject(), project);
  }
  zantrax::TFormEmbeddedVis* Page() {
    if (!form->findChild<QWidget*>("FormEmbeddedVis"))
      QTest::mouseClick(form->LMDSpeedButtonVis, Qt::LeftButton);
    return dynamic_cast<zantrax::TFormEmbeddedVis*>(form->findChild<QWidget*>("FormEmbeddedVis"));
  }
  static void Click(QAbstractButton* button) {
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(8, button->height() / 2));
  }
  static void Choose(zantrax::VisRadioGroup* group, int item) {
    Click(group->Buttons()->button(item));
  }

  std::map<std::string, std::filesystem::path> files;
};

TEST_F(AnimationPageProjects, AnotherActiveProjectShowsItsOwnOptionsWhileAutoKeepsItsTick) {
  zantrax::CCircuitProject* first = Open("first");
  zantrax::CCircuitProject* second = Open("second");
  ASSERT_TRUE(first && second);
  Activate(first);
  zantrax::TFormEmbeddedVis* vis = Page();
  ASSERT_NE(vis, nullptr);
  Click(vis->ctlShowVoltageText);
  Click(vis->CheckBoxAuto);
  ASSERT_TRUE(first->m_showVoltageText);
  ASSERT_FALSE(first->m_autoSamplePeriod);

  Activate(second);
  ASSERT_EQ(Page(), vis) << "the page keeps its form";
  EXPECT_FALSE(vis->ctlShowVoltageText->isChecked()) << "the second project's option";
  EXPECT_FALSE(vis->CheckBoxAuto->isChecked()) << "Auto keeps its tick";
  EXPECT_TRUE(second->m_autoSamplePeriod) << "and writes nothing into the project";
  Click(vis->ctlShowCurrentText);
  EXPECT_TRUE(second->m_showCurrentText);
  EXPECT_FALSE(first->m_showCurrentText);

  Activate(first);
  EXPECT_TRUE(vis->ctlShowVoltageText->isChecked());
  EXPECT_FALSE(vis->ctlShowCurrentText->isChecked());
  EXPECT_TRUE(first->m_showVoltageText) << "showing the options writes none back";
}

TEST_F(AnimationPageProjects, TheOptionsSetOnThePageSurviveSavingAndOpeningTheProjectAgain) {
  zantrax::CCircuitProject* project = Open("kept");
  ASSERT_NE(project, nullptr);
  Activate(project);
  zantrax::TFormEmbeddedVis* vis = Page();
  ASSERT_NE(vis, nullptr);
  Click(vis->ctlShowVoltageText);
  Click(vis->ctlShowPower);
  Click(vis->CheckBoxShowMeterText);
  QTest::mouseClick(vis->ButtonVoltOptions, Qt::LeftButton);
  Choose(vis->ctlMinVoltageChoice, 1);
  Choose(vis->ctlVoltFunction, 1);
  Choose(vis->ctlVoltCoupling, 1);
  QTest::mouseClick(vis->ButtonCurrentOptions, Qt::LeftButton);
  Choose(vis->ctlMaxCurrentChoice, 2);
  QLineEdit* ampMax = vis->InputVFrameCmax->LMDEditInputV;
  ampMax->setFocus();
  ampMax->selectAll();
  QTest::keyClicks(ampMax, "2m");
  QTest::keyClick(ampMax, Qt::Key_Return);
  QTest::mouseClick(vis->ButtonPowerOptions, Qt::LeftButton);
  Choose(vis->ctlPowerFunction, 2);
  QTest::mouseClick(vis->ButtonDigitalOptions, Qt::LeftButton);
  Choose(vis->RadioGroupDigUpdatePeriod, 1);
  QTest::mouseClick(vis->LMDButtonCollapse1, Qt::LeftButton);
  platform::testing::Messages().Clear();
  form->RunMenuHandler("SaveCircuitProjectClick");
  for (const std::string& m : platform::testing::Messages().Texts()) ADD_FAILURE() << m;

  zantrax::CCircuitProject* again = CloseAndReopen(project, files["kept"]);
  ASSERT_NE(again, nullptr);
  EXPECT_TRUE(again->m_showVoltageText);
  EXPECT_TRUE(again->m_showPower);
  EXPECT_FALSE(again->m_showMeterText);
  EXPECT_FALSE(again->m_voltRangeMinGlobal);
  EXPECT_TRUE(again->m_voltRangeMinLocal);
  EXPECT_EQ(again->m_voltFunction, 1);
  EXPECT_TRUE(again->m_voltAC);
  EXPECT_FALSE(again->m_currentRangeMaxGlobal);
  EXPECT_FALSE(again->m_currentRangeMaxLocal);
  EXPECT_EQ(again->m_ampMax, "2m");
  EXPECT_EQ(again->m_powerFunction, 2);
  EXPECT_FALSE(again->m_showDigitalEveryChange);
  // The page shows the project opened again.
  Activate(again);
  vis = Page();
  ASSERT_NE(vis, nullptr);
  EXPECT_TRUE(vis->ctlShowVoltageText->isChecked());
  EXPECT_FALSE(vis->CheckBoxShowMeterText->isChecked());
  EXPECT_EQ(vis->ctlMaxCurrentChoice->ItemIndex(), 2);
  EXPECT_EQ(vis->InputVFrameCmax->GetValueText(), "2m");
  EXPECT_EQ(vis->RadioGroupDigUpdatePeriod->ItemIndex(), 1);
}

}  // namespace
}  // namespace zxtest
