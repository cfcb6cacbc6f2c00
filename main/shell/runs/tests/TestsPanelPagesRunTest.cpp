// The tests panel's set-up pages in the program as shipped (its own start-up, the real
// schematic control, the engine library on ngspice): the RC low-pass opened from its file, the
// "Tests" side page opened with its button, a page set up as a user types it, and "&Run"
// clicked. A stop time typed into the transient page ends the run there; a DC sweep of the
// source set on its page gives its points, v(out) following the source through the resistor,
// and run again over the temperature retitles the graph it takes over.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "EditGraphForm.h"
#include "EditorClicks.h"
#include "ScriptedDialogs.h"
#include "StarterProgramFixture.h"
#include "Schematic_Graph.h"
#include "TextForms.h"
#include "zantrax/charts/Chart.h"
#include "zantrax/graphs/AxisTitles.h"
#include "zantrax/graphs/GraphDoc.h"
#include "zantrax/graphs/ui/GraphWindow.h"
#include "zantrax/projects/NetlistDoc.h"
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
    ASSERT_NE(panel, nullptr);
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

// Every check box of a row's pages shows its whole caption, "Show Histogram" on the Monte
// Carlo page's "Histogram" tab among them.
TEST_F(TestsPanelPageRuns, TheBoxesOfTheTransientPagesShowTheirWholeCaptions) {
  OpenRCLowPass();
  if (HasFatalFailure()) return;
  Click("LMDButtonTran");
  QList<QCheckBox*> boxes = panel->PageControlTests->currentWidget()->findChildren<QCheckBox*>();
  for (QCheckBox* box : panel->PageControl2->findChildren<QCheckBox*>()) boxes.push_back(box);
  bool histogram = false;
  for (QCheckBox* box : boxes) {
    if (box->text().isEmpty()) continue;
    histogram = histogram || box->text() == "Show Histogram";
    EXPECT_GE(box->width(), box->sizeHint().width()) << box->text().toStdString() << " is cut off";
  }
  EXPECT_TRUE(histogram) << "no \"Show Histogram\" box";
}

// Opening a circuit file sets the step ceiling from its sources: a hundredth of the fastest
// period, of 1 ms without a periodic one, the automatic ceiling off and the step entry showing
// it.
TEST_F(TestsPanelPageRuns, OpeningACircuitFileSetsTheStepCeilingFromItsSources) {
  const std::filesystem::path dir = TestDir() / "step_ceiling_on_open";
  std::filesystem::create_directories(dir);
  const std::filesystem::path file = dir / "rc_lowpass.ckt";
  std::filesystem::copy_file(DataPath("rc_lowpass.ckt"), file,
                             std::filesystem::copy_options::overwrite_existing);
  form->InputVFrameStep->setText("3u");
  form->InputVFrameStepEnterClick();
  ASSERT_TRUE(form->app().OpenSchematicFile(nullptr, file.string(), {}, {}, {}, false, true));
  zantrax::CCircuitProject* opened = form->app().GetWorkspace()->GetActiveProject();
  ASSERT_NE(opened, nullptr);
  auto* bound = dynamic_cast<zantrax::CircuitProjectSimIF*>(opened->GetProjectSimIF());
  ASSERT_NE(bound, nullptr);
  // The RC's pulse source repeats every 2 s.
  EXPECT_NEAR(bound->m_stepCeiling, 0.02, 1e-15);
  EXPECT_FALSE(bound->m_autoStepCeiling);
  EXPECT_NEAR(form->InputVFrameStep->text().toDouble(), 0.02, 1e-15)
      << form->InputVFrameStep->text().toStdString();
}

// The same for a 10 kHz sine (the rectifier's source set to it in its file) and for a circuit
// without a periodic source.
TEST_F(TestsPanelPageRuns, TheStepCeilingOfAnOpenedFileIsAHundredthOfItsFastestPeriod) {
  struct Case {
    const char* file;
    const char* from;  // the text the copy replaces, everywhere; null: the file as it is
    const char* to;
    double ceiling;
  };
  for (const Case& c : {Case{"half_wave_rectifier.ckt", "\"50\")", "\"10k\")", 1e-6},
                        Case{"divider.ckt", nullptr, nullptr, 1e-5}}) {
    SCOPED_TRACE(c.file);
    const std::filesystem::path dir = TestDir() / "step_ceiling_of_sources";
    std::filesystem::create_directories(dir);
    const std::filesystem::path file = dir / c.file;
    std::string text = ReadWhole(DataPath(c.file));
    for (std::size_t at = c.from ? text.find(c.from) : std::string::npos; at != std::string::npos;
         at = text.find(c.from, at + 1))
      text.replace(at, std::strlen(c.from), c.to);
    std::ofstream(file, std::ios::binary) << text;
    form->InputVFrameStep->setText("3u");
    form->InputVFrameStepEnterClick();
    ASSERT_TRUE(form->app().OpenSchematicFile(nullptr, file.string(), {}, {}, {}, false, true));
    zantrax::CCircuitProject* opened = form->app().GetWorkspace()->GetActiveProject();
    ASSERT_NE(opened, nullptr);
    auto* bound = dynamic_cast<zantrax::CircuitProjectSimIF*>(opened->GetProjectSimIF());
    ASSERT_NE(bound, nullptr);
    EXPECT_NEAR(bound->m_stepCeiling, c.ceiling, c.ceiling * 1e-9);
    EXPECT_FALSE(bound->m_autoStepCeiling);
    EXPECT_NEAR(form->InputVFrameStep->text().toDouble(), c.ceiling, c.ceiling * 1e-9)
        << form->InputVFrameStep->text().toStdString();
  }
}

// Both netlist commands take the analyses ticked on the Tests page at that moment.
TEST_F(TestsPanelPageRuns, TheNetlistCommandsFollowTheBoxesOfTheTestsPage) {
  OpenRCLowPass();
  if (HasFatalFailure()) return;
  auto untick = [this](const char* box) {
    ASSERT_NE(panel, nullptr);
    if (panel->Checked(box)) Click(box);
    EXPECT_FALSE(panel->Checked(box)) << box;
  };
  // The text of the text form the first command opens; of the new project's netlist the other.
  auto netlist = [this](bool newProject) -> std::string {
    zantrax::CCircuitWorkspace* workspace = form->app().GetWorkspace();
    zantrax::CCircuitProject* active = workspace->GetActiveProject();
    form->RunMenuHandler(newProject ? "CreateNetlistDocumentinNewProject1Click"
                                    : "CreateNetlistdocument3Click");
    QApplication::processEvents();
    std::string text;
    if (newProject) {
      zantrax::CCircuitProject* made = workspace->GetActiveProject();
      auto* doc = made ? dynamic_cast<zantrax::CNetlistDoc*>(made->GetNetlistDocument()) : nullptr;
      if (doc) text = doc->GetText();
      // The netlist window keeps no Tests page: back on the circuit's schematic tab, with its
      // Tests page opened again when it did not come back with it.
      if (auto* w = dynamic_cast<zantrax::TTabCircuitsForm*>(active->GetProjectForm());
          w && made != active) {
        form->MdiArea->setActiveSubWindow(w->SubWindow());
        w->ChangeActiveForm(w->m_activeForm, active->m_schematics.Get(0)->GetForm());
      }
      QApplication::processEvents();
      if (!form->SideForm(TMainForm::kTestsTag)) {
        QTest::mouseClick(form->LMDSpeedButtonTests, Qt::LeftButton);
        QApplication::processEvents();
      }
      panel = dynamic_cast<TTestsFormNew*>(form->SideForm(TMainForm::kTestsTag));
      EXPECT_EQ(workspace->GetActiveProject(), active);
    } else if (auto* window = dynamic_cast<zantrax::TabbedWindow*>(project->GetProjectForm())) {
      if (auto* text_form = dynamic_cast<zantrax::TTextForm*>(window->CurrentForm()))
        text = text_form->WholeText();
    }
    return platform::AsciiUpper(text);
  };
  for (bool newProject : {false, true}) {
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(panel->m_project, project);
    Tick("CheckBoxAC");
    untick("CheckBoxTran");
    std::string text = netlist(newProject);
    EXPECT_NE(text.find(".AC"), std::string::npos) << newProject << text;
    EXPECT_EQ(text.find(".TRAN"), std::string::npos) << newProject << text;
    Tick("CheckBoxTran");
    untick("CheckBoxAC");
    text = netlist(newProject);
    EXPECT_NE(text.find(".TRAN"), std::string::npos) << newProject << text;
    EXPECT_EQ(text.find(".AC "), std::string::npos) << newProject << text;
  }
}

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

// The Noise page offers the circuit's sources in the order they were placed, not by name.
TEST_F(TestsPanelPageRuns, TheNoisePageListsTheSourcesInTheCircuitsOrder) {
  Activate();
  if (HasFatalFailure()) return;
  WatchForDialogs();
  QTest::mouseMove(Port(), QPoint(1, 1));
  const std::string v = PlaceNext("Voltage_Source");
  PlaceNext("Resistor_generic");
  const std::string i = PlaceNext("Current_Source");
  const std::string w = PlaceNext("Voltage_Source");
  ASSERT_FALSE(v.empty() || i.empty() || w.empty());
  ASSERT_LT(platform::AsciiLower(i), platform::AsciiLower(v)) << "a name order unlike the circuit's";
  project = Form()->Document()->GetProject();
  QTest::mouseClick(form->LMDSpeedButtonTests, Qt::LeftButton);
  QApplication::processEvents();
  panel = dynamic_cast<TTestsFormNew*>(form->SideForm(TMainForm::kTestsTag));
  ASSERT_NE(panel, nullptr);
  ASSERT_EQ(panel->m_project, project);
  Click("LMDButtonNoise");
  auto* sources = qobject_cast<QComboBox*>(panel->Control("CBNoiseSrc"));
  ASSERT_NE(sources, nullptr);
  std::vector<std::string> items;
  for (int k = 0; k < sources->count(); ++k) items.push_back(sources->itemText(k).toStdString());
  EXPECT_EQ(items, (std::vector<std::string>{v, i, w}));
  FailOnMessages();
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

// The AC run's graph made polar by "Create Polar Graph": a "-Polar Graph" window with the
// frequency plot; v(out) added there is a polar series, one point per frequency on the RC's
// magnitude and phase, labelled in the graph's format.
TEST_F(TestsPanelPageRuns, TheACGraphMadePolarShowsTheLowPassOnItsCircle) {
  OpenRCLowPass();
  if (HasFatalFailure()) return;
  zantrax::SchematicForm* schematic = project->GetSchematicForm(0);
  ASSERT_TRUE(schematic && schematic->m_ctl);
  schematic->m_ctl.SetParamValue("R1", "resistance", "1k", 1);
  schematic->m_ctl.SetParamValue("C1", "capacitance", "1u", 1);
  Tick("CheckBoxAC");
  Click("LMDButtonAC");
  zantrax::TFrameFrequencySweep* sweep = panel->FrameFrequencySweepAC;
  sweep->ComboBoxStepInterval->setCurrentIndex(sweep->ComboBoxStepInterval->findText("Decade"));
  Click("LMDSpeedButton1to1Meg");
  sweep->LMDSpinEditStepsPerInt->selectAll();
  QTest::keyClicks(sweep->LMDSpinEditStepsPerInt, "10");
  QTest::keyClick(sweep->LMDSpinEditStepsPerInt, Qt::Key_Return);
  Click("LMDSpeedButtonRunTest");
  FailOnMessages();
  CSimulationResult* result = LastResult();
  ASSERT_NE(result, nullptr);
  zantrax::CGraphDoc* acGraph = nullptr;
  for (zantrax::ProjectGraphDoc* g : project->m_graphDocs)
    if (g && g->AsGraphDoc() && g->m_analysisKind == 2 && g->m_graphType == 0)
      acGraph = g->AsGraphDoc();
  ASSERT_NE(acGraph, nullptr) << "the AC run's graph";
  auto* acWindow = dynamic_cast<zantrax::GraphWindow*>(acGraph->GetGraphForm(false));
  ASSERT_NE(acWindow, nullptr);
  if (auto* tabbed = dynamic_cast<zantrax::TabbedWindow*>(project->GetProjectForm()))
    tabbed->ChangeActiveForm(tabbed->CurrentForm(), acWindow);
  QApplication::processEvents();
  form->RunMenuHandler("CreatePolarGraphClick");
  QApplication::processEvents();
  zantrax::CGraphDoc* polar = nullptr;
  for (zantrax::ProjectGraphDoc* g : project->m_graphDocs)
    if (g && g->AsGraphDoc() && g->m_graphType == zantrax::CGraphDoc::kPolar)
      polar = g->AsGraphDoc();
  ASSERT_NE(polar, nullptr) << "Create Polar Graph made the polar graph";
  EXPECT_TRUE(std::string(polar->GetTitle()).ends_with("-Polar Graph")) << polar->GetTitle();
  ASSERT_NE(polar->GetIndexSignal(), nullptr) << "the frequency plot";
  auto* window = dynamic_cast<zantrax::GraphWindow*>(polar->GetGraphForm(false));
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->m_chart, window->ChartPolar);
  zantrax::TQVSignal* out = result->FindSignal("v(out)");
  ASSERT_NE(out, nullptr);
  polar->m_numberFormat = 1;
  polar->m_sigDigits = 3;
  // As "Add Selected Source Plots" adds it: the source signal shown, then added.
  out->SetDisplay(true);
  polar->AddSignal(out, "v(out)", false, false, false);
  auto* series = dynamic_cast<zantrax::charts::CChartSeriesQt*>(window->FindSeries("v(out)"));
  ASSERT_NE(series, nullptr);
  EXPECT_EQ(series->GetKind(), zantrax::charts::CChartSeriesQt::Kind::Polar);
  const std::vector<double> f = Values(result->GetIndexSignal());
  ASSERT_EQ(series->Count(), static_cast<int>(f.size()));
  for (std::size_t i = 0; i < f.size(); ++i) {
    const double w = 2 * M_PI * f[i] * 1e-3;
    const double radius = 1 / std::sqrt(1 + w * w);
    EXPECT_NEAR(series->YValue(static_cast<int>(i)), radius, radius * 1e-6) << f[i];
    EXPECT_NEAR(series->XValue(static_cast<int>(i)), -std::atan(w) * 180 / M_PI, 1e-6) << f[i];
  }
  EXPECT_EQ(series->LabelTextAt(30), "1.000k");
}

// The AC run's polar and Smith graphs saved with the project ("Save Graphs With Project")
// and the project opened again: the "(graph" blocks of types polar and smith read back open a
// polar and a Smith window whose series hold the same points with their frequencies.
TEST_F(TestsPanelPageRuns, PolarAndSmithGraphsSavedWithTheProjectOpenAgain) {
  OpenRCLowPass();
  if (HasFatalFailure()) return;
  Tick("CheckBoxAC");
  Click("LMDButtonAC");
  Click("LMDSpeedButtonRunTest");
  FailOnMessages();
  zantrax::CGraphDoc* acGraph = nullptr;
  for (zantrax::ProjectGraphDoc* g : project->m_graphDocs)
    if (g && g->AsGraphDoc() && g->m_analysisKind == 2 && g->m_graphType == 0)
      acGraph = g->AsGraphDoc();
  ASSERT_NE(acGraph, nullptr);
  auto* tabbed = dynamic_cast<zantrax::TabbedWindow*>(project->GetProjectForm());
  ASSERT_NE(tabbed, nullptr);
  struct Kept {
    std::vector<double> x, y, labels;
  };
  std::map<int, Kept> kept;  // by graph type
  for (const char* command : {"CreatePolarGraphClick", "CreateSmithGraphClick"}) {
    tabbed->ChangeActiveForm(tabbed->CurrentForm(), acGraph->GetGraphForm(false));
    QApplication::processEvents();
    form->RunMenuHandler(command);
    QApplication::processEvents();
  }
  FailOnMessages();
  for (zantrax::ProjectGraphDoc* g : project->m_graphDocs) {
    zantrax::CGraphDoc* doc = g ? g->AsGraphDoc() : nullptr;
    if (!doc || !doc->IsRoundGraph()) continue;
    auto* window = dynamic_cast<zantrax::GraphWindow*>(doc->GetGraphForm(false));
    ASSERT_NE(window, nullptr);
    auto* series = dynamic_cast<zantrax::charts::CChartSeriesQt*>(window->FindSeries("v(out)"));
    ASSERT_NE(series, nullptr) << doc->m_graphType;
    Kept& k = kept[doc->m_graphType];
    for (int i = 0; i < series->Count(); ++i) {
      k.x.push_back(series->XValue(i));
      k.y.push_back(series->YValue(i));
      k.labels.push_back(series->LabelValue(i));
    }
  }
  ASSERT_EQ(kept.size(), 2u) << "a polar and a Smith graph";

  // On the Smith graph, "Show Point &Labels" ticked on the graph options' Circle page: a
  // series made for the graph afterwards draws its labels too.
  zantrax::CGraphDoc* smith = nullptr;
  for (zantrax::ProjectGraphDoc* g : project->m_graphDocs)
    if (g && g->AsGraphDoc() && g->m_graphType == zantrax::CGraphDoc::kSmith)
      smith = g->AsGraphDoc();
  ASSERT_NE(smith, nullptr);
  auto* smithWindow = dynamic_cast<zantrax::GraphWindow*>(smith->GetGraphForm(false));
  ASSERT_NE(smithWindow, nullptr);
  tabbed->ChangeActiveForm(tabbed->CurrentForm(), smithWindow);
  QApplication::processEvents();
  QTest::mouseClick(form->LMDSpeedButtonGraphEdit, Qt::LeftButton);
  QApplication::processEvents();
  zantrax::TFormEditGraph* editor = nullptr;
  for (QWidget* w : form->findChildren<QWidget*>())
    if (auto* found = dynamic_cast<zantrax::TFormEditGraph*>(w)) editor = found;
  ASSERT_NE(editor, nullptr);
  ASSERT_EQ(editor->Graph(), smithWindow);
  ASSERT_FALSE(editor->CheckBoxPointLabels->isChecked());
  ClickEditorControl(editor->CheckBoxPointLabels);
  ASSERT_TRUE(editor->CheckBoxPointLabels->isChecked());
  // A complex result signal the Smith graph does not show yet, added as a plot.
  CSimulationResult* result = LastResult();
  ASSERT_NE(result, nullptr);
  zantrax::TQVSignal* added = nullptr;
  for (int i = 0; i < result->GetSignalCount() && !added; ++i)
    if (zantrax::TQVSignal* s = result->GetSignalAt(i);
        s && s->IsComplex && !s->isXaxis && !smithWindow->FindSeries(s->GetFullTitle()))
      added = s;
  ASSERT_NE(added, nullptr);
  const std::string addedTitle = added->GetFullTitle();
  added->SetDisplay(true);
  smith->AddSignal(added, addedTitle, false, false, false);
  for (const std::string& plot : {std::string("v(out)"), addedTitle}) {
    auto* series =
        dynamic_cast<zantrax::charts::CChartSeriesQt*>(smithWindow->FindSeries(plot.c_str()));
    ASSERT_NE(series, nullptr) << plot;
    EXPECT_TRUE(series->marksVisible) << plot;
  }

  const std::filesystem::path dir = TestDir() / "round_graphs_saved";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  const std::filesystem::path file = dir / "rc.cpr";
  form->app().m_saveGraphs = true;
  {
    ScriptedDialogs dialogs;
    for (int i = 0; i < project->m_graphDocs.Count(); ++i)
      dialogs.answers.push_back((dir / ("graph" + std::to_string(i) + ".tee")).string());
    dialogs.answers.push_back(file.string());
    form->RunMenuHandler("SaveCircuitProjectAsClick");
  }
  form->app().m_saveGraphs = false;
  FailOnMessages();
  ASSERT_TRUE(std::filesystem::exists(file));
  const std::string text = ReadWhole(file);
  // Each entry names its analysis.
  for (const char* type : {"(prop graphType polar) (prop simResType AC)",
                           "(prop graphType smith) (prop simResType AC)"})
    EXPECT_NE(text.find(type), std::string::npos) << type << "\n" << text;
  zantrax::CCircuitProject* reopened = CloseAndReopen(project, file);
  ASSERT_NE(reopened, nullptr);
  QApplication::processEvents();
  project = reopened;
  std::map<int, int> windows;
  for (zantrax::ProjectGraphDoc* g : reopened->m_graphDocs) {
    zantrax::CGraphDoc* doc = g ? g->AsGraphDoc() : nullptr;
    if (!doc || !kept.contains(doc->m_graphType)) continue;
    SCOPED_TRACE(doc->m_graphType);
    auto* window = dynamic_cast<zantrax::GraphWindow*>(doc->GetGraphForm(false));
    ASSERT_NE(window, nullptr);
    ++windows[doc->m_graphType];
    const bool isSmith = doc->m_graphType == zantrax::CGraphDoc::kSmith;
    EXPECT_EQ(window->m_chart, isSmith ? window->ChartSmith : window->ChartPolar);
    EXPECT_EQ(doc->m_analysisKind, 2) << "the AC analysis's graph";
    auto* series = dynamic_cast<zantrax::charts::CChartSeriesQt*>(window->FindSeries("v(out)"));
    ASSERT_NE(series, nullptr);
    // The labels where they were ticked, and for the graph's series made from now on.
    EXPECT_EQ(series->marksVisible, isSmith);
    EXPECT_EQ(doc->m_pointLabels, isSmith);
    const Kept& k = kept[doc->m_graphType];
    ASSERT_EQ(series->Count(), static_cast<int>(k.x.size()));
    for (int i = 0; i < series->Count(); ++i) {
      const auto at = static_cast<std::size_t>(i);
      EXPECT_EQ(series->XValue(i), k.x[at]) << i;
      EXPECT_EQ(series->YValue(i), k.y[at]) << i;
      EXPECT_EQ(series->LabelValue(i), k.labels[at]) << "the frequency " << i;
    }
  }
  EXPECT_EQ(windows, (std::map<int, int>{{zantrax::CGraphDoc::kPolar, 1},
                                         {zantrax::CGraphDoc::kSmith, 1}}));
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

// The DC sweep of V1 run from its page, then the same page set to sweep "temperature" from -50
// to 100 and run again: the run takes over the open graph, and its axis across, which read
// "V1.dc" still, names the temperature it now holds, as a fresh window of that run does. A
// title the user gave the axis stays through the next run.
TEST_F(TestsPanelPageRuns, ADCSweepRunAgainOverTheTemperatureRetitlesTheGraphItTakesOver) {
  OpenRCLowPass();
  if (HasFatalFailure()) return;
  Tick("CheckBoxDC");
  Click("LMDButtonDC");
  auto* source = qobject_cast<QComboBox*>(panel->Control("LMDComboBoxSource"));
  ASSERT_NE(source, nullptr);
  auto sweep = [&](const char* what, const char* start, const char* stop, const char* step,
                   int stepMultiplier) {
    const int at = source->findText(what);
    ASSERT_GE(at, 0) << what;
    source->setCurrentIndex(at);
    Q_EMIT source->activated(at);
    Type(dynamic_cast<zantrax::TFrameInputOld*>(panel->Control("FrameInputOldDCstart")), start, 5);
    Type(dynamic_cast<zantrax::TFrameInputOld*>(panel->Control("FrameInputOldDCstop")), stop, 5);
    Type(dynamic_cast<zantrax::TFrameInputOld*>(panel->Control("FrameInputOldDCstep")), step,
         stepMultiplier);
    Click("LMDSpeedButtonRunTest");
    FailOnMessages();
  };
  auto dcWindow = [&]() -> zantrax::GraphWindow* {
    zantrax::GraphWindow* found = nullptr;
    for (zantrax::ProjectGraphDoc* g : project->m_graphDocs)
      if (zantrax::CGraphDoc* doc = g ? g->AsGraphDoc() : nullptr;
          doc && doc->m_analysisKind == 1 && doc->m_graphType == zantrax::CGraphDoc::kCartesian)
        found = dynamic_cast<zantrax::GraphWindow*>(doc->GetGraphForm(false));
    return found;
  };
  auto across = [](zantrax::GraphWindow& w) {
    return w.CurrentChart()->BottomAxis()->titleCaption.toStdString();
  };
  sweep("V1", "0", "1", "250m", -1);
  zantrax::GraphWindow* window = dcWindow();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(across(*window), "V1.dc");
  sweep("temperature", "-50", "100", "50", 5);
  ASSERT_EQ(dcWindow(), window) << "the run takes over the open graph";
  zantrax::CSimulationResult* result = LastResult();
  ASSERT_NE(result, nullptr);
  EXPECT_EQ(Values(result->GetIndexSignal()), (std::vector<double>{-50, 0, 50, 100}));
  const std::string temperature = across(*window);
  EXPECT_NE(temperature, "V1.dc");
  EXPECT_EQ(temperature, std::string(zantrax::IndexAxisTitle(*result)));
  EXPECT_NE(platform::AsciiLower(temperature).find("temp"), std::string::npos) << temperature;
  EXPECT_EQ(window->CurrentChart()->BottomAxis()->DrawnTitle().toStdString(), temperature);

  // The user's own title outlives the next run.
  window->CurrentChart()->BottomAxis()->titleCaption = "Source volts";
  sweep("V1", "0", "1", "500m", -1);
  ASSERT_EQ(dcWindow(), window);
  EXPECT_EQ(across(*window), "Source volts");
}

}  // namespace
}  // namespace zxtest
