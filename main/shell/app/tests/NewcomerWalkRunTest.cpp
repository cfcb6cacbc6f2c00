// The newcomer's walk through the program as shipped (its own start-up, the real schematic
// control, the starter parts database, ngspice): an RC low-pass placed from the Common Parts
// menu and wired by clicks with the wire tool, its parts set in the dialogs a double click
// opens, its transient enabled in the project file, Run Test Batch read in the graph window's
// curve and legend, and the paused live run read in the voltage labels the Animation page's
// switch shows on the schematic.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHelpEvent>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <QToolTip>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "DialogDriving.h"
#include "DrawnByClicks.h"
#include "RCRunSupport.h"
#include "TestsPanelDriving.h"
#include "ScriptedDialogs.h"
#include "platform/automation/TypedCall.h"
#include "zantrax/charts/Chart.h"
#include "zantrax/charts/ChartSeries.h"
#include "zantrax/graphs/GraphDoc.h"
#include "zantrax/graphs/ui/GraphWindow.h"
#include "zantrax/graphs/ui/TableWindow.h"
#include "zantrax/instrument_views/EmbeddedVis.h"
#include "zantrax/projects/CircuitWorkspace.h"
#include "zantrax/instrument_views/FrequencySweepFrame.h"
#include "zantrax/instrument_views/InputOld.h"
#include "zantrax/projects/Windows.h"
#include "zantrax/results/simResDoc.h"
#include "zantrax/testspanel/TestsFormNew.h"

namespace zxtest {
namespace {

namespace fs = std::filesystem;
using platform::testing::Messages;

// The newest graph of an AC run in the project, in its plain (not polar or Smith) form.
zantrax::CGraphDoc* NewestAcGraph(zantrax::CCircuitProject& project) {
  zantrax::CGraphDoc* found = nullptr;
  for (zantrax::ProjectGraphDoc* g : project.m_graphDocs)
    if (g && g->AsGraphDoc() && g->m_analysisKind == 2 && g->m_graphType == 0)
      found = g->AsGraphDoc();
  return found;
}

// The newest table of a run of that kind in the project; null when none opened.
zantrax::CGraphDoc* NewestTable(zantrax::CCircuitProject& project, int kind) {
  zantrax::CGraphDoc* found = nullptr;
  for (zantrax::ProjectGraphDoc* g : project.m_graphDocs)
    if (g && g->AsGraphDoc() && g->m_analysisKind == kind &&
        g->m_graphType == zantrax::CGraphDoc::kTable)
      found = g->AsGraphDoc();
  return found;
}

// The AC row ticked on the Tests page and run as a batch over the quick 1 Hz to 1 MHz range.
void RunOneHertzToOneMegahertzAc(zantrax::TTestsFormNew& panel) {
  if (!panel.Checked("CheckBoxAC")) ClickNamed(panel, "CheckBoxAC");
  ClickNamed(panel, "LMDButtonAC");
  ClickNamed(panel, "LMDSpeedButton1to1Meg");
  ClickNamed(panel, "LMDSpeedButtonRunBatch");
}

// The AC graph's curve and its plot hold a point at every frequency of the run, the first
// and the last among them.
void ExpectOnePointPerFrequency(zantrax::CGraphDoc& graph, zantrax::CChartSeries& curve) {
  zantrax::TQVSignal* f = graph.GetIndexSignal();
  ASSERT_NE(f, nullptr);
  ASSERT_GT(f->GetLength(), 1);
  EXPECT_EQ(curve.Count(), f->GetLength());
  EXPECT_DOUBLE_EQ(curve.XValue(0), f->GetReal(0));
  EXPECT_DOUBLE_EQ(curve.XValue(curve.Count() - 1), f->GetReal(f->GetLength() - 1));
  for (zantrax::TQVSignal* plot : graph.m_signalList)
    if (plot && plot->GetSeries() == &curve) {
      EXPECT_EQ(plot->GetLength(), f->GetLength()) << plot->GetFullTitle();
    }
}

TEST_F(NewcomerWalk, AnRcLowPassDrawnByClicksChargesToOneMinusOneOverEAtOneTimeConstant) {
  if (HasFatalFailure()) return;
  const DrawnRc rc = PlaceRc();
  if (HasFailure()) return;
  WireRc(rc);
  if (HasFailure()) return;
  FailOnMessages();
  const std::string &c = rc.c, &cTop = rc.cTop;

  // The source made a pulse from 0 to 1 V with 1 us edges, 10 ms wide, in the sheet a double
  // click on it opens.
  {
    OnDialog sheet(watchdog, [](QDialog& d) {
      EXPECT_EQ(d.windowTitle(), "Voltage Source Properties");
      auto* pulse = Named<QRadioButton>(d, "pulse");
      if (!pulse) return;
      QTest::mouseClick(pulse, Qt::LeftButton, {}, QPoint(6, pulse->height() / 2));
      for (const auto& [keyword, value] : {std::pair{"V1", "0"}, {"V2", "1"}, {"Tr", "1u"},
                                           {"Tf", "1u"}, {"Pw", "10m"}})
        SetRow(d, keyword, value);
      Ok(d)->click();
    });
    DoubleClickAt((rc.vPlus + rc.vMinus) / 2);
    ASSERT_TRUE(sheet.shown) << "a double click on the source opened nothing";
  }
  // The resistor and the capacitor through the dialogs a double click opens.
  for (const auto& [part, value] :
       {std::pair{(rc.r1 + rc.r2) / 2, "1k"}, std::pair{(rc.top + rc.bottom) / 2, "1u"}}) {
    OnDialog dialog(watchdog, [value = value](QDialog& d) {
      auto* edit = Named<QLineEdit>(d, "value");
      if (!edit) return;
      edit->selectAll();
      QTest::keyClicks(edit, value);
      Ok(d)->click();
    });
    DoubleClickAt(part);
    EXPECT_TRUE(dialog.shown) << value;
  }
  FailOnMessages();

  // Saved through the File menu, its transient enabled in the file (the program has no
  // command for that yet: the Tests page is still to come) and opened again.
  const fs::path dir = TestDir() / "newcomer";
  fs::remove_all(dir);
  fs::create_directories(dir);
  const fs::path file = dir / "rc.cpr";
  {
    ScriptedDialogs dialogs;
    dialogs.answers = {file.string()};
    QAction* saveAs = MenuItem("&File", "&Save Circuit Project As...");
    ASSERT_NE(saveAs, nullptr);
    saveAs->trigger();
    QApplication::processEvents();
  }
  FailOnMessages();
  ASSERT_TRUE(fs::exists(file));
  {
    std::string text = ReadWhole(file);
    const std::string tran = "(simulation (prop title \"TRAN\")";
    const std::size_t at = text.find(tran);
    ASSERT_NE(at, std::string::npos);
    text.insert(at + tran.size(), "(prop enabled true)");
    const std::string stop = "(prop tstop  (value (prop strValue \"";
    const std::size_t value = text.find(stop, at) + stop.size();
    ASSERT_GT(value, stop.size());
    text.replace(value, text.find('"', value) - value, "3m");
    std::ofstream(file, std::ios::binary) << text;
  }
  zantrax::CCircuitProject* project = CloseAndReopen(workspace().GetActiveProject(), file);
  ASSERT_NE(project, nullptr);
  QApplication::processEvents();
  sheet = dynamic_cast<zantrax::TSchematicForm*>(app().GetActiveSchematicForm());
  ASSERT_NE(sheet, nullptr);
  ASSERT_EQ(sheet->Document()->GetProject(), project);
  FailOnMessages();

  // Run Test Batch: the transient's graph holds the capacitor's voltage, named in the legend.
  QAction* batch = MenuItem("&Simulation", "Run Test Batch...");
  ASSERT_NE(batch, nullptr);
  ASSERT_TRUE(batch->isEnabled());
  batch->trigger();
  QApplication::processEvents();
  FailOnMessages();
  const std::optional<VoltageLabel> none = LabelAt(c, cTop);
  EXPECT_FALSE(none.has_value()) << "no voltage text before it is asked for";
  // The name the program gives the capacitor's top node, as the tip over its pin shows it.
  const std::string tip = TipAt(Pin(MapFromPins(), c, cTop));
  ASSERT_FALSE(tip.empty()) << "no tip over the capacitor's top pin";
  const std::string out = tip.substr(0, tip.find(' '));
  zantrax::GraphWindow* window = nullptr;
  for (zantrax::ProjectGraphDoc* g : project->m_graphDocs)
    if (zantrax::CGraphDoc* doc = g ? g->AsGraphDoc() : nullptr;
        doc && doc->m_graphType == zantrax::CGraphDoc::kCartesian && doc->m_analysisKind == 3)
      window = dynamic_cast<zantrax::GraphWindow*>(doc->m_graphForm);
  ASSERT_NE(window, nullptr) << "the run opened no transient graph";
  zantrax::charts::CChart& chart = *window->CurrentChart();
  QApplication::processEvents();
  const std::string name = "v(" + out + ")";
  auto* series = dynamic_cast<zantrax::charts::CChartSeriesQt*>(window->FindSeries(name.c_str()));
  ASSERT_NE(series, nullptr) << "no curve " << name;
  const double charged = 1.0 - std::exp(-1.0);
  EXPECT_NEAR(YAt(*series, 1e-3), charged, 0.01 * charged);
  std::vector<std::string> legend;
  for (const QString& shown : chart.LegendNames()) legend.push_back(shown.toStdString());
  EXPECT_NE(std::find(legend.begin(), legend.end(), name), legend.end())
      << "the legend lists " << testing::PrintToString(legend);

  // Go with the Animation page's "Show Node Voltage Text" ticked, paused while the capacitor
  // charges: the label at its top pin shows the voltage it has reached.
  QTest::mouseClick(form->LMDSpeedButtonVis, Qt::LeftButton);
  QApplication::processEvents();
  auto* vis = dynamic_cast<zantrax::TFormEmbeddedVis*>(form->findChild<QWidget*>("FormEmbeddedVis"));
  ASSERT_NE(vis, nullptr) << "the Animation page shows no form";
  QTest::mouseClick(vis->ctlShowVoltageText, Qt::LeftButton);
  ASSERT_TRUE(project->m_showVoltageText);
  bool paused = false;
  QTimer poll;
  poll.setInterval(0);
  QObject::connect(&poll, &QTimer::timeout, [&] {
    if (paused || app().LiveSimulationTime() < 0.3e-3 || !form->Pause->isEnabled()) return;
    paused = true;
    QTest::mouseClick(form->Pause, Qt::LeftButton);
  });
  poll.start();
  ClickGo();
  poll.stop();
  QApplication::processEvents();
  ASSERT_TRUE(paused) << "the run could not be paused";
  FailOnMessages();
  EXPECT_EQ(project->m_runState, 1) << "paused";
  const std::optional<VoltageLabel> label = LabelAt(c, cTop);
  ASSERT_TRUE(label.has_value()) << "no voltage at the capacitor's top pin";
  EXPECT_EQ(label->node, out);
  EXPECT_GT(label->volts, 0.0) << label->text;
  EXPECT_LT(label->volts, 1.0) << label->text;
  form->ResetClick();
  QApplication::processEvents();
}

// The RC drawn by clicks has numbered nodes: its AC graph plots views of them (VM(2), ...),
// and no v(out) the polar template names. "Create Polar Graph" on that graph shows the
// capacitor's voltage on its circle at once, one point per frequency.
TEST_F(NewcomerWalk, TheDrawnRcsACGraphMadePolarShowsItsCurveAtOnce) {
  if (HasFatalFailure()) return;
  DrawnRc rc;
  DrawAcRc(rc);
  if (HasFailure()) return;
  zantrax::CCircuitProject* project = Sheet()->Document()->GetProject();
  ASSERT_NE(project, nullptr);
  // The AC row ticked and run on the Tests page, a decade sweep from 1 Hz to 1 MHz.
  zantrax::TTestsFormNew* panel = OpenTestsPage(*form);
  ASSERT_NE(panel, nullptr);
  if (!panel->Checked("CheckBoxAC")) ClickNamed(*panel, "CheckBoxAC");
  ClickNamed(*panel, "LMDButtonAC");
  zantrax::TFrameFrequencySweep* sweep = panel->FrameFrequencySweepAC;
  sweep->ComboBoxStepInterval->setCurrentIndex(sweep->ComboBoxStepInterval->findText("Decade"));
  ClickNamed(*panel, "LMDSpeedButton1to1Meg");
  sweep->LMDSpinEditStepsPerInt->selectAll();
  QTest::keyClicks(sweep->LMDSpinEditStepsPerInt, "10");
  QTest::keyClick(sweep->LMDSpinEditStepsPerInt, Qt::Key_Return);
  ClickNamed(*panel, "LMDSpeedButtonRunTest");
  FailOnMessages();

  // The capacitor's top node as the tip over its pin names it.
  const std::string tip = TipAt(Pin(MapFromPins(), rc.c, rc.cTop));
  const std::string node = tip.substr(0, tip.find(' '));
  ASSERT_FALSE(node.empty());
  zantrax::CGraphDoc* acGraph = NewestAcGraph(*project);
  ASSERT_NE(acGraph, nullptr) << "the AC run's graph";
  EXPECT_EQ(acGraph->FindSignal("v(out)", 0), nullptr) << "no node of that name here";
  ASSERT_NE(ShowGraphWindow(*project, *acGraph), nullptr);
  QAction* create = MenuItem("Special functions", "Create Polar Graph");
  ASSERT_NE(create, nullptr);
  ASSERT_TRUE(create->isEnabled());
  create->trigger();
  QApplication::processEvents();
  FailOnMessages();

  zantrax::CGraphDoc* polar = nullptr;
  for (zantrax::ProjectGraphDoc* g : project->m_graphDocs)
    if (g && g->AsGraphDoc() && g->m_graphType == zantrax::CGraphDoc::kPolar)
      polar = g->AsGraphDoc();
  ASSERT_NE(polar, nullptr);
  auto* window = dynamic_cast<zantrax::GraphWindow*>(polar->GetGraphForm(false));
  ASSERT_NE(window, nullptr);
  const std::string name = "v(" + node + ")";
  auto* series = dynamic_cast<zantrax::charts::CChartSeriesQt*>(window->FindSeries(name.c_str()));
  ASSERT_NE(series, nullptr) << "no curve " << name;
  EXPECT_EQ(series->GetKind(), zantrax::charts::CChartSeriesQt::Kind::Polar);
  zantrax::TQVSignal* f = polar->GetIndexSignal();
  ASSERT_NE(f, nullptr);
  ASSERT_EQ(series->Count(), f->GetLength());
  ASSERT_EQ(series->Count(), 61);
  for (int i = 0; i < series->Count(); ++i) {
    const double w = 2 * M_PI * f->GetReal(i) * 1e-3;
    const double radius = 1 / std::sqrt(1 + w * w);
    EXPECT_NEAR(series->YValue(i), radius, radius * 1e-6) << f->GetReal(i);
    EXPECT_NEAR(series->XValue(i), -std::atan(w) * 180 / M_PI, 1e-6) << f->GetReal(i);
  }
  // Every shown curve has points: nothing empty named in the legend.
  for (int i = 0; i < window->CurrentChart()->SeriesCount(); ++i) {
    zantrax::charts::CChartSeriesQt* s = window->CurrentChart()->Series(i);
    if (s->Active()) {
      EXPECT_GT(s->Count(), 0) << s->title.toStdString();
    }
  }
}


// The drawn RC with Probes > Voltage (Db) dropped on the capacitor's top pin and its AC sweep
// run from the Tests page, 1 Hz to 1 MHz: the graph's curve of the probe falls as the
// low-pass does, 1/(1 + (f/fc)^2) in decibels with fc = 1/(2 pi 1k 1u), from 0 dB through
// -3 dB at the corner to -76 dB at 1 MHz (it stayed at its first point's value).
TEST_F(NewcomerWalk, TheDrawnRcsDecibelProbeCurveFallsAsTheLowPassDoes) {
  if (HasFatalFailure()) return;
  DrawnRc rc;
  DrawAcRc(rc);
  if (HasFailure()) return;
  const std::string probe = PlaceFromMenu("Voltage (Db)", Pin(MapFromPins(), rc.c, rc.cTop));
  ASSERT_FALSE(probe.empty());
  FailOnMessages();
  zantrax::CCircuitProject* project = Sheet()->Document()->GetProject();
  ASSERT_NE(project, nullptr);
  zantrax::TTestsFormNew* panel = OpenTestsPage(*form);
  ASSERT_NE(panel, nullptr);
  RunOneHertzToOneMegahertzAc(*panel);
  FailOnMessages();

  zantrax::CGraphDoc* acGraph = NewestAcGraph(*project);
  ASSERT_NE(acGraph, nullptr) << "the AC run's graph";
  auto* window = dynamic_cast<zantrax::GraphWindow*>(acGraph->GetGraphForm(false));
  ASSERT_NE(window, nullptr);
  zantrax::CChartSeries* curve = window->FindSeries(platform::AsciiLower(probe));
  ASSERT_NE(curve, nullptr) << "the window draws no curve of " << probe;
  ASSERT_GT(curve->Count(), 100);
  const double fc = 1.0 / (2 * M_PI * 1e3 * 1e-6);
  for (int i = 0; i < curve->Count(); i += 10) {
    const double f = curve->XValue(i);
    const double expected = -10 * std::log10(1 + (f / fc) * (f / fc));
    EXPECT_NEAR(curve->YValue(i), expected, 0.01 + 0.001 * std::fabs(expected)) << f << " Hz";
  }
  EXPECT_NEAR(curve->YValue(curve->Count() - 1), -76.0, 0.1) << "at 1 MHz";
  ExpectOnePointPerFrequency(*acGraph, *curve);
}

// The drawn RC's AC sweep run from the Tests page, 1 Hz to 1 MHz, its graph open with the
// node magnitudes in volts; then Probes > Voltage (Db) dropped on the capacitor's top pin: the
// graph takes the probe's curve from the run at once, a point at every frequency, and its
// value axis names the decibels it now holds beside the volts.
TEST_F(NewcomerWalk, ADecibelProbeDroppedOnTheOpenACGraphIsNamedOnItsValueAxis) {
  if (HasFatalFailure()) return;
  DrawnRc rc;
  DrawAcRc(rc);
  if (HasFailure()) return;
  zantrax::CCircuitProject* project = Sheet()->Document()->GetProject();
  ASSERT_NE(project, nullptr);
  zantrax::TTestsFormNew* panel = OpenTestsPage(*form);
  ASSERT_NE(panel, nullptr);
  RunOneHertzToOneMegahertzAc(*panel);
  FailOnMessages();
  zantrax::CGraphDoc* acGraph = NewestAcGraph(*project);
  ASSERT_NE(acGraph, nullptr) << "the AC run's graph";
  auto* window = dynamic_cast<zantrax::GraphWindow*>(acGraph->GetGraphForm(false));
  ASSERT_NE(window, nullptr);
  const auto valueAxis = [&] {
    return window->CurrentChart()->LeftAxis()->titleCaption.toStdString();
  };
  ASSERT_EQ(valueAxis(), "Magnitude (V)");

  // Back to the schematic's tab to drop the probe.
  if (auto* tabbed = dynamic_cast<zantrax::TabbedWindow*>(project->GetProjectForm())) {
    if (zantrax::CWindow* tab = Sheet()->Document()->GetTabSheet()) tabbed->ShowSheet(tab);
    tabbed->ChangeActiveForm(tabbed->CurrentForm(), Sheet());
  }
  QApplication::processEvents();
  const std::string probe = PlaceFromMenu("Voltage (Db)", Pin(MapFromPins(), rc.c, rc.cTop));
  ASSERT_FALSE(probe.empty());
  QApplication::processEvents();
  FailOnMessages();
  zantrax::CChartSeries* curve = window->FindSeries(platform::AsciiLower(probe));
  ASSERT_NE(curve, nullptr) << "the window draws no curve of " << probe;
  ExpectOnePointPerFrequency(*acGraph, *curve);
  EXPECT_NEAR(curve->YValue(curve->Count() - 1), -76.0, 0.1) << "at 1 MHz";
  EXPECT_EQ(valueAxis(), "Magnitude (V), Magnitude (dB)");

  // Run again, the window taken over keeps its title and the probe's whole curve.
  ClickNamed(*panel, "LMDSpeedButtonRunBatch");
  FailOnMessages();
  acGraph = NewestAcGraph(*project);
  ASSERT_EQ(acGraph->GetGraphForm(false), window);
  curve = window->FindSeries(platform::AsciiLower(probe));
  ASSERT_NE(curve, nullptr) << "the window draws no curve of " << probe;
  ExpectOnePointPerFrequency(*acGraph, *curve);
  EXPECT_EQ(valueAxis(), "Magnitude (V), Magnitude (dB)");
}

// On the noise page the Noise button opened: the output node (the capacitor's top node as the
// tip over its pin names it, the nets listed for the page), its reference and the source chosen
// in their drop-down lists, the noise row ticked and the batch run.
void RunNoiseOfDrawnRc(zantrax::TTestsFormNew& panel, const std::string& tip,
                       const std::string& source) {
  const QString node = QString::fromStdString(tip.substr(0, tip.find(' ')));
  ASSERT_FALSE(node.isEmpty()) << tip;
  for (const auto& [box, item] : {std::pair{"CBNoiseOutPos", node}, {"CBNoiseOutRef", "0"},
                                  {"CBNoiseSrc", QString::fromStdString(source)}}) {
    auto* list = qobject_cast<QComboBox*>(panel.Control(box));
    ASSERT_NE(list, nullptr) << box;
    ChooseWithMouse(list, item);
    EXPECT_EQ(list->currentText(), item) << box;
  }
  if (!panel.Checked("CheckBoxNoise")) ClickNamed(panel, "CheckBoxNoise");
  ClickNamed(panel, "LMDSpeedButtonRunBatch");
}

}  // namespace

zantrax::CCircuitProject* NewcomerWalk::RunNoiseOfTheDrawnRc() {
  DrawnRc rc;
  DrawAcRc(rc);
  if (HasFailure()) return nullptr;
  zantrax::CCircuitProject* project = Sheet()->Document()->GetProject();
  zantrax::TTestsFormNew* panel = project ? OpenTestsPage(*form) : nullptr;
  if (!panel) {
    ADD_FAILURE() << "the drawn RC has no project or Tests page";
    return nullptr;
  }
  ClickNamed(*panel, "LMDButtonNoise");
  RunNoiseOfDrawnRc(*panel, TipAt(Pin(MapFromPins(), rc.c, rc.cTop)), rc.v);
  if (HasFatalFailure()) return nullptr;
  FailOnMessages();
  return project;
}

namespace {

// The drawn RC's noise run set up on the Tests page with the mouse: the output node and its
// reference chosen in their drop-down lists (a choice the list's refill on the way back from
// the drop-down lost), the source in its own; the run gives the output noise of the resistor
// through the low-pass, sqrt(4kTR) / |1 + j w R C| in volts per root hertz, and its graph opens
// with that curve (no view opened: the result set held no signal yet when the run began) under
// a value axis that names the densities with their unit.
TEST_F(NewcomerWalk, TheDrawnRcsNoiseRunSetUpWithTheMouseGraphsTheOutputNoiseOfItsResistor) {
  if (HasFatalFailure()) return;
  zantrax::CCircuitProject* project = RunNoiseOfTheDrawnRc();
  if (!project) return;

  zantrax::CSimulationResult* result = project->GetProjectSimIF()->LatestResultOfKind(10);
  ASSERT_NE(result, nullptr) << "the noise run's results";
  zantrax::TQVSignal* out = result->FindSignal("onoise_spectrum");
  zantrax::TQVSignal* f = result->GetIndexSignal();
  ASSERT_NE(out, nullptr);
  ASSERT_NE(f, nullptr);
  ASSERT_GT(out->GetLength(), 10);
  ASSERT_EQ(out->GetLength(), f->GetLength());
  const double kT4R = 4 * 1.380649e-23 * 300.15 * 1e3;
  for (int i = 0; i < out->GetLength(); ++i) {
    const double w = 2 * M_PI * f->GetReal(i) * 1e-3;
    const double expected = std::sqrt(kT4R / (1 + w * w));
    EXPECT_NEAR(out->GetReal(i), expected, expected * 1e-3) << f->GetReal(i) << " Hz";
  }
  zantrax::CGraphDoc* graph = nullptr;
  for (zantrax::ProjectGraphDoc* g : project->m_graphDocs)
    if (g && g->AsGraphDoc() && g->m_analysisKind == 10 && g->m_graphType == 0)
      graph = g->AsGraphDoc();
  ASSERT_NE(graph, nullptr) << "the noise run's graph";
  auto* window = dynamic_cast<zantrax::GraphWindow*>(graph->GetGraphForm(false));
  ASSERT_NE(window, nullptr);
  // The window draws the run's output noise, a point at every frequency.
  zantrax::CChartSeries* curve = window->FindSeries("onoise_spectrum");
  ASSERT_NE(curve, nullptr) << "the window draws no output noise";
  ASSERT_EQ(curve->Count(), out->GetLength());
  for (int i = 0; i < curve->Count(); ++i) {
    EXPECT_DOUBLE_EQ(curve->XValue(i), f->GetReal(i));
    EXPECT_DOUBLE_EQ(curve->YValue(i), out->GetReal(i));
  }
  // The value axis names the densities it shows with their unit (it had no title).
  EXPECT_EQ(window->CurrentChart()->LeftAxis()->titleCaption.toStdString(),
            "Input noise (V/\u221AHz), Output noise (V/\u221AHz)");
}

// The same noise run's integrated noise, one value each of onoise_total and inoise_total: its
// table opens and reads the engine's two values, and no graph of them opens (a frequency axis
// drew each single value as a curve). Over the run's range f1 to f2 the output total is the
// root of the integral of 4kTR / (1 + (2 pi f RC)^2). (The engine refers each step's output
// noise to the input by the gain at the step's end, so its input total is not the flat
// 4kTR's.)
TEST_F(NewcomerWalk, TheDrawnRcsIntegratedNoiseIsReadInItsTableAndDrawnOnNoGraph) {
  if (HasFatalFailure()) return;
  zantrax::CCircuitProject* project = RunNoiseOfTheDrawnRc();
  if (!project) return;

  zantrax::CSimulationResult* density = project->GetProjectSimIF()->LatestResultOfKind(10);
  ASSERT_NE(density, nullptr);
  zantrax::TQVSignal* f = density->GetIndexSignal();
  ASSERT_NE(f, nullptr);
  ASSERT_GT(f->GetLength(), 1);
  const double f1 = f->GetReal(0), f2 = f->GetReal(f->GetLength() - 1);
  const double kT4R = 4 * 1.380649e-23 * 300.15 * 1e3, RC = 1e3 * 1e-6;
  const auto atanPart = [&](double hz) { return std::atan(2 * M_PI * RC * hz) / (2 * M_PI * RC); };
  const double outTotal = std::sqrt(kT4R * (atanPart(f2) - atanPart(f1)));
  zantrax::CSimulationResult* totals = project->GetProjectSimIF()->LatestResultOfKind(11);
  ASSERT_NE(totals, nullptr) << "the run's integrated noise";
  std::map<std::string, double> engine;
  for (const char* name : {"onoise_total", "inoise_total"}) {
    zantrax::TQVSignal* total = totals->FindSignal(name);
    ASSERT_NE(total, nullptr) << name;
    ASSERT_EQ(total->GetLength(), 1) << name;
    engine[name] = total->GetReal(0);
  }
  EXPECT_NEAR(engine["onoise_total"], outTotal, outTotal * 2e-2);

  for (zantrax::ProjectGraphDoc* g : project->m_graphDocs)
    if (g && g->AsGraphDoc() && g->m_graphType != zantrax::CGraphDoc::kTable) {
      EXPECT_NE(g->m_analysisKind, 11) << "a graph of the integrated noise opened";
      auto* window = dynamic_cast<zantrax::GraphWindow*>(g->AsGraphDoc()->GetGraphForm(false));
      if (!window) continue;
      for (const char* total : {"onoise_total", "inoise_total"}) {
        EXPECT_EQ(window->FindSeries(total), nullptr) << total << " drawn as a curve";
      }
    }
  zantrax::CGraphDoc* table = NewestTable(*project, 11);
  ASSERT_NE(table, nullptr) << "the integrated noise's table";
  auto* window = dynamic_cast<zantrax::TableWindow*>(table->m_tableForm);
  ASSERT_NE(window, nullptr);
  const zantrax::TableGrid& grid = window->Grid();
  std::map<std::string, double> read;
  for (int slot = 0; slot < grid.Slots(); ++slot)
    if (grid.Lines() > 1)
      read[platform::AsciiLower(grid.CellText(slot, 0))] =
          ReadoutValue(QString::fromStdString(std::string(grid.CellText(slot, 1))));
  for (const auto& [name, value] : engine) {
    ASSERT_TRUE(read.contains(name)) << name;
    EXPECT_NEAR(read[name], value, value * 1e-3) << name;
  }
}

// The drawn RC's transfer function set up on the Tests page with the mouse, from the source to
// the capacitor's node: its table opens (none did: the result set held no signal yet when the
// run began) and reads the gain of 1 the open capacitor leaves and R's 1k at the output.
TEST_F(NewcomerWalk, TheDrawnRcsTransferFunctionOpensItsTableWithGainAndImpedances) {
  if (HasFatalFailure()) return;
  DrawnRc rc;
  DrawAcRc(rc);
  if (HasFailure()) return;
  zantrax::CCircuitProject* project = Sheet()->Document()->GetProject();
  ASSERT_NE(project, nullptr);
  zantrax::TTestsFormNew* panel = OpenTestsPage(*form);
  ASSERT_NE(panel, nullptr);
  ClickNamed(*panel, "LMDButtonTF");
  const std::string tip = TipAt(Pin(MapFromPins(), rc.c, rc.cTop));
  const QString node = QString::fromStdString(tip.substr(0, tip.find(' ')));
  ASSERT_FALSE(node.isEmpty()) << tip;
  for (const auto& [box, item] : {std::pair{"CBTFsrc", QString::fromStdString(rc.v)},
                                  {"CBTFoutPos", node}, {"CBTFoutRef", "0"}}) {
    auto* list = qobject_cast<QComboBox*>(panel->Control(box));
    ASSERT_NE(list, nullptr) << box;
    ChooseWithMouse(list, item);
    ASSERT_EQ(list->currentText(), item) << box;
  }
  if (!panel->Checked("CheckBoxTF")) ClickNamed(*panel, "CheckBoxTF");
  ClickNamed(*panel, "LMDSpeedButtonRunBatch");
  FailOnMessages();

  zantrax::CGraphDoc* table = NewestTable(*project, 14);
  ASSERT_NE(table, nullptr) << "the transfer function's table";
  auto* window = dynamic_cast<zantrax::TableWindow*>(table->m_tableForm);
  ASSERT_NE(window, nullptr);
  const zantrax::TableGrid& grid = window->Grid();
  std::map<std::string, double> read;
  for (int slot = 0; slot < grid.Slots(); ++slot)
    if (grid.Lines() > 1)
      read[platform::AsciiLower(grid.CellText(slot, 0))] =
          ReadoutValue(QString::fromStdString(std::string(grid.CellText(slot, 1))));
  const std::string output = "output_impedance_at_v(" + platform::AsciiLower(node.toStdString()) + ")";
  for (const auto& [name, value] : {std::pair{std::string("transfer_function"), 1.0},
                                    {output, 1e3}}) {
    ASSERT_TRUE(read.contains(name)) << name;
    EXPECT_NEAR(read[name], value, value * 1e-3) << name;
  }
}

// The drawn RC's pole-zero run set up on the Tests page with the mouse, from the source's node
// to the capacitor's: its table lists the pole the engine finds, -1/RC = -1000 rad/s (the
// table opened empty: the complex result stayed hidden).
TEST_F(NewcomerWalk, TheDrawnRcsPoleZeroTableListsItsPole) {
  if (HasFatalFailure()) return;
  DrawnRc rc;
  DrawAcRc(rc);
  if (HasFailure()) return;
  zantrax::CCircuitProject* project = Sheet()->Document()->GetProject();
  ASSERT_NE(project, nullptr);
  zantrax::TTestsFormNew* panel = OpenTestsPage(*form);
  ASSERT_NE(panel, nullptr);
  ClickNamed(*panel, "LMDButtonPZ");
  const auto nodeAt = [&](QPoint pin) {
    const std::string tip = TipAt(pin);
    return QString::fromStdString(tip.substr(0, tip.find(' ')));
  };
  const QString in = nodeAt(rc.vPlus), out = nodeAt(Pin(MapFromPins(), rc.c, rc.cTop));
  ASSERT_FALSE(in.isEmpty());
  ASSERT_FALSE(out.isEmpty());
  for (const auto& [box, item] : {std::pair{"ComboBoxPZInPos", in}, {"ComboBoxPZInRef", "0"},
                                  {"ComboBoxPZOutPos", out}, {"ComboBoxPZOutRef", "0"}}) {
    auto* list = qobject_cast<QComboBox*>(panel->Control(box));
    ASSERT_NE(list, nullptr) << box;
    ChooseWithMouse(list, item);
    ASSERT_EQ(list->currentText(), item) << box;
  }
  if (!panel->Checked("CheckBoxPZ")) ClickNamed(*panel, "CheckBoxPZ");
  ClickNamed(*panel, "LMDSpeedButtonRunBatch");
  FailOnMessages();

  zantrax::CGraphDoc* table = NewestTable(*project, 13);
  ASSERT_NE(table, nullptr) << "the pole-zero run's table";
  auto* window = dynamic_cast<zantrax::TableWindow*>(table->m_tableForm);
  ASSERT_NE(window, nullptr);
  const zantrax::TableGrid& grid = window->Grid();
  std::map<std::string, double> read;
  std::vector<std::string> headings;
  for (int slot = 0; slot < grid.Slots(); ++slot) {
    headings.push_back(std::string(grid.CellText(slot, 0)));
    if (grid.Lines() > 1)
      read[platform::AsciiLower(grid.CellText(slot, 0))] =
          ReadoutValue(QString::fromStdString(std::string(grid.CellText(slot, 1))));
  }
  // A root off the real axis takes two columns, its real and imaginary parts; this one lies
  // on it and takes one.
  ASSERT_TRUE(read.contains("pole(1)")) << testing::PrintToString(headings);
  EXPECT_NEAR(read["pole(1)"], -1000.0, 1e-3 * 1000.0);
  EXPECT_FALSE(read.contains("imag(pole(1))"));
  EXPECT_FALSE(read.contains("pole(2)")) << "one capacitor, one pole";
}

}  // namespace

// The RC drawn with a diode in place of the capacitor, the source's small-signal page set by
// the dialog a double click opens (2 V offset, AC 1, distortion inputs of 10 mV: the second
// only for two tones), its distortion run ticked and run on the Tests page from 1 kHz to
// 100 kHz, "Use F2 / F1" ticked with the ratio given, else cleared; ngspice's magnitudes of
// the diode node for the deck the control writes.
NewcomerWalk::DiodeDistortionRun NewcomerWalk::RunDrawnDiodesDistortion(
    const std::string& f2OverF1) {
  DiodeDistortionRun run;
  const bool twoTones = !f2OverF1.empty();
  const DrawnRc rc = PlaceRc("Diode (&D)", {"A", "K"});
  if (HasFailure()) return run;
  WireRc(rc);
  if (HasFailure()) return run;
  FailOnMessages();
  // The anode on the resistor's side conducts with a positive offset.
  const std::string offset = rc.cTop == "A" ? "2" : "-2";
  {
    OnDialog sheet(watchdog, [&](QDialog& d) {
      auto* pages = d.findChild<QTabWidget*>();
      auto* small = d.findChild<QWidget*>("smallSignalPage");
      if (!pages || !small) return;
      pages->setCurrentWidget(small);
      QApplication::processEvents();
      std::vector<std::pair<const char*, std::string>> edits = {
          {"offset", offset}, {"acMagnitude", "1"}, {"disto1Magnitude", "0.01"}};
      std::vector<const char*> uses = {"useAC", "useDisto1"};
      if (twoTones) {
        edits.emplace_back("disto2Magnitude", "0.01");
        uses.push_back("useDisto2");
      }
      for (const auto& [name, value] : edits) {
        auto* edit = Named<QLineEdit>(d, name);
        if (!edit) return;
        edit->selectAll();
        QTest::keyClicks(edit, QString::fromStdString(value));
      }
      for (const char* use : uses) {
        auto* box = Named<QCheckBox>(d, use);
        if (!box) return;
        if (!box->isChecked()) QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
        EXPECT_TRUE(box->isChecked()) << use;
      }
      Ok(d)->click();
    });
    DoubleClickAt((rc.vPlus + rc.vMinus) / 2);
    EXPECT_TRUE(sheet.shown) << "a double click on the source opened nothing";
    if (!sheet.shown) return run;
  }
  SheetCtl()->SetParamValue(rc.r, "resistance", "1k", 1);
  FailOnMessages();
  run.project = Sheet()->Document()->GetProject();
  zantrax::TTestsFormNew* panel = run.project ? OpenTestsPage(*form) : nullptr;
  if (!panel) {
    ADD_FAILURE() << "no project or no Tests page";
    return run;
  }
  ClickNamed(*panel, "LMDButtonDisto");
  auto* sweep =
      dynamic_cast<zantrax::TFrameFrequencySweep*>(panel->Control("FrameFrequencySweepDisto"));
  if (!sweep) {
    ADD_FAILURE() << "no FrameFrequencySweepDisto";
    return run;
  }
  sweep->ComboBoxStepInterval->setCurrentIndex(sweep->ComboBoxStepInterval->findText("Decade"));
  for (const auto& [entry, text] :
       {std::pair{sweep->TFrameInputOldStartFreq, "1k"}, {sweep->FrameInputOldEndFreq, "100k"}}) {
    entry->LMDEditInput->setFocus();
    entry->LMDEditInput->selectAll();
    QTest::keyClicks(entry->LMDEditInput, text);
    QTest::mouseClick(entry->LMDSpeedButtonEnter, Qt::LeftButton);
  }
  sweep->LMDSpinEditStepsPerInt->selectAll();
  QTest::keyClicks(sweep->LMDSpinEditStepsPerInt, "10");
  QTest::keyClick(sweep->LMDSpinEditStepsPerInt, Qt::Key_Return);
  if (panel->Checked("CheckBoxF2overF1") != twoTones) ClickNamed(*panel, "CheckBoxF2overF1");
  if (twoTones) {
    auto* ratio = dynamic_cast<QLineEdit*>(panel->Control("EditF2overF1"));
    if (!ratio || !ratio->isEnabled()) {
      ADD_FAILURE() << "no enabled EditF2overF1";
      return run;
    }
    ratio->selectAll();
    QTest::keyClicks(ratio, QString::fromStdString(f2OverF1));
  }
  if (!panel->Checked("CheckBoxDisto")) ClickNamed(*panel, "CheckBoxDisto");
  ClickNamed(*panel, "LMDSpeedButtonRunBatch");
  FailOnMessages();

  const std::string tip = TipAt(Pin(MapFromPins(), rc.c, rc.cTop));
  run.node = tip.substr(0, tip.find(' '));
  if (run.node.empty()) {
    ADD_FAILURE() << "no node named over the diode's pin";
    return run;
  }
  // ngspice's products of the deck the control writes for a small-signal run: the harmonics
  // in plots disto1 and disto2, the intermodulation products in disto1 to disto3.
  Sheet()->Document()->SelectCircuit();
  const std::string body = platform::automation::CallText(
      SheetCtl()->control(), MethodId("GetDeckBody"), std::int16_t{1}, std::int16_t{0},
      std::int16_t{0}, std::int16_t{1}, std::int16_t{0}, std::int16_t{0}, std::int16_t{1});
  EXPECT_NE(platform::AsciiUpper(body).find("DISTOF1"), std::string::npos) << body;
  EXPECT_EQ(platform::AsciiUpper(body).find("DISTOF2") != std::string::npos, twoTones) << body;
  const std::string v = "v(" + platform::AsciiLower(run.node) + ")";
  const int plots = twoTones ? 3 : 2;
  std::string prints = "print mag(" + v + ")\n";
  for (int p = plots - 1; p >= 1; --p)
    prints += "setplot disto" + std::to_string(p) + "\nprint mag(" + v + ")\n";
  const std::string out = NgspiceBatch("diode distortion\n" + body +
                                           "\n.disto dec 10 1k 100k " + f2OverF1 +
                                           "\n.control\nrun\n" + prints + ".endc\n.end\n",
                                       "diode_disto");
  // The rows printed of each plot ("index frequency magnitude"), the current plot's first.
  std::istringstream lines(out);
  for (std::string line; std::getline(lines, line);) {
    std::istringstream row(line);
    int index = -1;
    double f = 0, m = 0;
    if (!(row >> index >> f >> m) || line.find('\t') == std::string::npos) continue;
    if (index == 0) run.ngspice.emplace_back();
    if (!run.ngspice.empty()) run.ngspice.back().push_back(m);
  }
  EXPECT_EQ(run.ngspice.size(), static_cast<std::size_t>(plots)) << out;
  for (const std::vector<double>& product : run.ngspice) {
    EXPECT_EQ(product.size(), 21u) << out;
    EXPECT_TRUE(!product.empty() && product[0] > 0.0) << out;
  }
  return run;
}

namespace {

// The project's graph of the distortion product's kind draws the node's magnitudes, a point at
// each of the 21 frequencies from 1 kHz to 100 kHz, in a window of its own; the graph, null
// after a failure.
zantrax::CGraphDoc* ExpectDistortionGraph(zantrax::CCircuitProject& project, int kind,
                                            const std::string& node,
                                            const std::vector<double>& expected) {
  zantrax::CGraphDoc* graph = nullptr;
  for (zantrax::ProjectGraphDoc* g : project.m_graphDocs)
    if (g && g->AsGraphDoc() && g->m_analysisKind == kind && g->m_graphType == 0)
      graph = g->AsGraphDoc();
  auto* window = graph ? dynamic_cast<zantrax::GraphWindow*>(graph->GetGraphForm(false)) : nullptr;
  if (!window) {
    ADD_FAILURE() << "no graph window of kind " << kind;
    return nullptr;
  }
  EXPECT_TRUE(window->LabelNothingPlotted->isHidden()) << kind;
  zantrax::CChartSeries* curve = window->FindSeries(("vm(" + node + ")").c_str());
  if (!curve || curve->Count() != 21 || expected.size() != 21u) {
    ADD_FAILURE() << "kind " << kind << " draws no vm(" << node << ") of 21 points";
    return nullptr;
  }
  EXPECT_NEAR(curve->XValue(0), 1e3, 1e-6);
  EXPECT_NEAR(curve->XValue(20), 1e5, 1e-3);
  for (int i = 0; i < curve->Count(); ++i)
    EXPECT_NEAR(curve->YValue(i), expected[i], expected[i] * 1e-3)
        << kind << " at " << curve->XValue(i);
  return graph;
}

// The drawn diode's distortion run with one frequency: the graphs of the 2nd and 3rd
// harmonics draw the diode node's harmonic magnitudes ngspice computes for the same deck, a
// point at every frequency (they opened empty, saying no analysis was ticked); emptied, they
// say nothing is plotted without telling to tick an analysis.
TEST_F(NewcomerWalk, TheDrawnDiodesDistortionGraphsDrawTheHarmonicsNgspiceComputes) {
  if (HasFatalFailure()) return;
  const DiodeDistortionRun run = RunDrawnDiodesDistortion("");
  if (HasFailure()) return;
  const std::vector<double> third = run.ngspice[0], second = run.ngspice[1];
  for (const auto& [kind, expected] : {std::pair{5, second}, {6, third}}) {
    zantrax::CGraphDoc* graph = ExpectDistortionGraph(*run.project, kind, run.node, expected);
    if (!graph) return;
    auto* window = dynamic_cast<zantrax::GraphWindow*>(graph->GetGraphForm(false));
    ASSERT_NE(window, nullptr);
    // Its curves deleted, the graph says so, and not that no analysis was ticked.
    std::vector<std::string> shown;
    for (zantrax::TQVSignal* p : graph->m_signalList)
      if (p && !p->deleted && !p->isXaxis) shown.push_back(p->GetFullTitle());
    for (const std::string& title : shown) graph->DeleteSignal(title);
    window->UpdateNothingPlotted();
    ASSERT_FALSE(window->LabelNothingPlotted->isHidden()) << kind;
    EXPECT_FALSE(window->LabelNothingPlotted->text().contains("tick an analysis"))
        << window->LabelNothingPlotted->text().toStdString();
  }
}

// The same run with "Use F2 / F1" ticked and a ratio of 0.9: the two-tone run's graphs of the
// products F1-F2, F1+F2 and 2F1-F2 draw the diode node's intermodulation magnitudes ngspice
// computes (they opened empty), and no harmonic graph opens.
TEST_F(NewcomerWalk, TheDrawnDiodesTwoToneDistortionGraphsDrawTheProductsNgspiceComputes) {
  if (HasFatalFailure()) return;
  const DiodeDistortionRun run = RunDrawnDiodesDistortion("0.9");
  if (HasFailure()) return;
  // ngspice's plots: disto1 F1+F2, disto2 F1-F2, disto3 2F1-F2, printed from the last.
  for (const auto& [kind, expected] :
       {std::pair{7, run.ngspice[1]}, {8, run.ngspice[2]}, {9, run.ngspice[0]}})
    if (!ExpectDistortionGraph(*run.project, kind, run.node, expected)) return;
  for (zantrax::ProjectGraphDoc* g : run.project->m_graphDocs)
    EXPECT_FALSE(g && (g->m_analysisKind == 5 || g->m_analysisKind == 6))
        << "a harmonic graph of kind " << g->m_analysisKind;
  // The products differ: each graph shows its own.
  EXPECT_NE(run.ngspice[0][0], run.ngspice[1][0]);
  EXPECT_NE(run.ngspice[1][0], run.ngspice[2][0]);
}

// The drawn RC's AC sweep run from the Tests page, its graph open with the node magnitudes in
// volts; a Shift-click on the capacitor node's curve opens "Edit Signal Plot", where the plot
// is written as db(v(node)): the curve falls in decibels as the low-pass does, and the value
// axis names the decibels beside the volts the other curve still shows.
TEST_F(NewcomerWalk, ACurveWrittenInDecibelsThroughEditSignalPlotIsNamedOnItsValueAxis) {
  if (HasFatalFailure()) return;
  DrawnRc rc;
  DrawAcRc(rc);
  if (HasFailure()) return;
  zantrax::CCircuitProject* project = Sheet()->Document()->GetProject();
  ASSERT_NE(project, nullptr);
  zantrax::TTestsFormNew* panel = OpenTestsPage(*form);
  ASSERT_NE(panel, nullptr);
  RunOneHertzToOneMegahertzAc(*panel);
  FailOnMessages();
  const std::string tip = TipAt(Pin(MapFromPins(), rc.c, rc.cTop));
  const std::string node = tip.substr(0, tip.find(' '));
  ASSERT_FALSE(node.empty());
  zantrax::CGraphDoc* acGraph = NewestAcGraph(*project);
  ASSERT_NE(acGraph, nullptr) << "the AC run's graph";
  zantrax::GraphWindow* window = ShowGraphWindow(*project, *acGraph);
  ASSERT_NE(window, nullptr);
  const auto valueAxis = [&] {
    return window->CurrentChart()->LeftAxis()->titleCaption.toStdString();
  };
  ASSERT_EQ(valueAxis(), "Magnitude (V)");
  auto* curve = dynamic_cast<zantrax::charts::CChartSeriesQt*>(
      window->FindSeries(("vm(" + node + ")").c_str()));
  ASSERT_NE(curve, nullptr) << "no curve of vm(" << node << ")";
  const std::vector<QPointF> drawn = curve->DrawnPixels();
  ASSERT_GT(drawn.size(), 10u);

  const std::string written = "db(v(" + node + "))";
  OnDialog edit(watchdog, [&](QDialog& d) {
    EXPECT_EQ(d.windowTitle(), "Edit Signal Plot");
    auto* name = Named<QLineEdit>(d, "EditPlotName");
    auto* expression = Named<QPlainTextEdit>(d, "MemoPlotExpression");
    auto* ok = Named<QAbstractButton>(d, "LMDButtonOK");
    if (!name || !expression || !ok) return;
    name->selectAll();
    QTest::keyClicks(name, "dB(" + QString::fromStdString(node) + ")");
    expression->selectAll();
    QTest::keyClicks(expression, QString::fromStdString(written));
    QTest::mouseClick(ok, Qt::LeftButton);
  });
  QTest::mouseClick(window->CurrentChart()->PlotArea(), Qt::LeftButton, Qt::ShiftModifier,
                    drawn[drawn.size() / 2].toPoint());
  ASSERT_TRUE(edit.shown) << "a Shift-click on the curve opened nothing";
  FailOnMessages();

  curve = dynamic_cast<zantrax::charts::CChartSeriesQt*>(
      window->FindSeries(("db(" + node + ")").c_str()));
  ASSERT_NE(curve, nullptr) << "no curve of dB(" << node << ")";
  const double fc = 1.0 / (2 * M_PI * 1e3 * 1e-6);
  ASSERT_GT(curve->Count(), 100);
  for (int i = 0; i < curve->Count(); i += 10) {
    const double f = curve->XValue(i);
    const double expected = -10 * std::log10(1 + (f / fc) * (f / fc));
    EXPECT_NEAR(curve->YValue(i), expected, 0.01 + 0.001 * std::fabs(expected)) << f << " Hz";
  }
  EXPECT_EQ(valueAxis(), "Magnitude (V), Magnitude (dB)");
}

// The drawn RC's AC sweep run from the Tests page, 1 Hz to 1 MHz, and "Log Y" pressed on its
// graph as it opened: the value axis turns logarithmic over the capacitor node's magnitudes
// (down to 1/(2 pi 1 MHz 1 ms) at 1 MHz), so its curve stays in view instead of the flat source
// curve's range alone.
TEST_F(NewcomerWalk, LogYOnTheFreshACGraphKeepsTheFallingCurveInView) {
  if (HasFatalFailure()) return;
  DrawnRc rc;
  DrawAcRc(rc);
  if (HasFailure()) return;
  zantrax::CCircuitProject* project = Sheet()->Document()->GetProject();
  ASSERT_NE(project, nullptr);
  zantrax::TTestsFormNew* panel = OpenTestsPage(*form);
  ASSERT_NE(panel, nullptr);
  RunOneHertzToOneMegahertzAc(*panel);
  FailOnMessages();
  const std::string tip = TipAt(Pin(MapFromPins(), rc.c, rc.cTop));
  const std::string node = tip.substr(0, tip.find(' '));
  ASSERT_FALSE(node.empty());
  zantrax::CGraphDoc* acGraph = NewestAcGraph(*project);
  ASSERT_NE(acGraph, nullptr) << "the AC run's graph";
  zantrax::GraphWindow* window = ShowGraphWindow(*project, *acGraph);
  ASSERT_NE(window, nullptr);
  zantrax::CChartSeries* curve = window->FindSeries(("vm(" + node + ")").c_str());
  ASSERT_NE(curve, nullptr) << "no curve of vm(" << node << ")";

  auto* logY = form->TabSheetGraph->findChild<QToolButton*>("SpeedButtonLogVert");
  ASSERT_NE(logY, nullptr);
  QTest::mouseClick(logY, Qt::LeftButton);
  FailOnMessages();
  zantrax::charts::CChartAxis* axis = window->CurrentChart()->LeftAxis();
  ASSERT_TRUE(axis->Logarithmic());
  const double lowest = 1 / (2 * M_PI * 1e6 * 1e-3);
  EXPECT_NEAR(curve->YValue(curve->Count() - 1), lowest, lowest * 1e-3) << "at 1 MHz";
  EXPECT_LE(axis->Minimum(), lowest * 1.001) << "the curve's low end is below the axis";
  EXPECT_GE(axis->Maximum(), 1.0);
}

}  // namespace
}  // namespace zxtest
