// A mixed circuit drawn on the start-up schematic of the program as shipped and run on ngspice:
// a 0 to 5 V pulse into a code-model inverter whose output wire leads nowhere, or into a
// resistor to ground. After the transient run from the Tests page the output's logic state
// stands beside the inverter's output pin and in the tip over its wire, and the graph's voltage
// probe on the output wire draws its levels over time.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QListWidget>
#include <QTabWidget>
#include <string>
#include <vector>

#include "DrawnByClicks.h"
#include "zantrax/grapheditors/EditPlotsForm.h"
#include "zantrax/graphs/GraphDoc.h"
#include "zantrax/graphs/ui/GraphWindow.h"
#include "zantrax/projects/CircuitProject.h"
#include "zantrax/projects/Windows.h"
#include "zantrax/results/DigitalSimResDoc.h"
#include "zantrax/results/DigitalSimulationResult.h"
#include "zantrax/results/simResDoc.h"
#include "zantrax/testspanel/TestsFormNew.h"

namespace zxtest {
namespace {

class MixedDigitalRuns : public NewcomerWalk {
 protected:
  // The source, the inverter and the ground placed and wired, the inverter's output drawn
  // with the wire tool to an empty point, or with a load, to a resistor whose other end is
  // grounded; then the transient run from the Tests page.
  void DrawAndRun(bool load = false) {
    for (int i = 0; i < 6; ++i) Next();  // the second row, clear of the sheet's edges
    v = PlaceNext("Pulse_Voltage_Source");
    inv = PlaceNext("Inverter (XSpice)");
    // The ground under the source, the row beside the inverter left free for its output wire;
    // a load's resistor beside the ground.
    while (placed % 6 != 0) Next();
    g = PlaceNext("Ground");
    if (load) r = PlaceNext("Resistor_generic");
    ASSERT_FALSE(v.empty() || inv.empty() || g.empty() || (load && r.empty()));
    Nets nets = {{"in", {v + ":+", inv + ":A"}}, {"0", {v + ":-", g + ":g"}}};
    const std::string text = Wired(Text(), nets);
    ASSERT_FALSE(text.empty());
    LoadCircuit(*form, Form(), text);
    const ScreenMap map = MapFromPins();
    ASSERT_FALSE(HasFailure());
    output = Pin(map, inv, "Y");
    QTest::mouseClick(ToolButton("SpeedButtonWireTool"), Qt::LeftButton);
    QApplication::processEvents();
    if (load) {
      const QPoint end = Pin(map, r, "2"), foot = Pin(map, r, "1"), ground = Pin(map, g, "g");
      onWire = QPoint((output.x() + end.x()) / 2, output.y());
      DrawWire({output, QPoint(end.x(), output.y()), end});
      DrawWire({foot, QPoint(ground.x(), foot.y()), ground});
    } else {
      onWire = output + QPoint(20, 0);
      DrawWire({output, output + QPoint(40, 0)});
    }
    QTest::mouseClick(ToolButton("LMDSpeedButtonSelectTool"), Qt::LeftButton);
    QApplication::processEvents();
    platform::testing::Messages().Clear();
    project = Form()->Document()->GetProject();
    ASSERT_NE(project, nullptr);
    QTest::mouseClick(form->LMDSpeedButtonTests, Qt::LeftButton);
    QApplication::processEvents();
    auto* panel =
        dynamic_cast<zantrax::TTestsFormNew*>(form->SideForm(zantrax::TMainForm::kTestsTag));
    ASSERT_NE(panel, nullptr);
    auto click = [&](const char* name) {
      auto* b = qobject_cast<QAbstractButton*>(panel->Control(name));
      ASSERT_NE(b, nullptr) << name;
      QTest::mouseClick(b, Qt::LeftButton, {},
                        qobject_cast<QCheckBox*>(b) ? QPoint(6, b->height() / 2)
                                                    : b->rect().center());
      QApplication::processEvents();
    };
    if (!panel->Checked("CheckBoxTran")) click("CheckBoxTran");
    click("LMDButtonTran");
    click("LMDSpeedButtonRunTest");
    // An output wire that leads nowhere is reported by the run's check; nothing else is said.
    for (const std::string& m : platform::testing::Messages().Texts())
      EXPECT_TRUE(!load && m.find("Dangling pin") != std::string::npos) << m;
    platform::testing::Messages().Clear();
    for (zantrax::ProjectGraphDoc* d : project->m_graphDocs)
      if (d && d->AsGraphDoc() && d->m_analysisKind == 3 &&
          d->m_graphType == zantrax::CGraphDoc::kCartesian)
        graph = d->AsGraphDoc();
    ASSERT_NE(graph, nullptr) << "the run opened no transient graph";
    node = TipAt(output);
    node = node.substr(0, node.find(' '));
    ASSERT_FALSE(node.empty()) << "no tip over the output wire";
  }

  std::string v, inv, r, g, node;
  QPoint output, onWire;  // the output pin's end, a point on its wire
  zantrax::CCircuitProject* project = nullptr;
  zantrax::CGraphDoc* graph = nullptr;
};

TEST_F(MixedDigitalRuns, TheOutputsLogicStateStandsAtTheInvertersOutputPin) {
  if (HasFatalFailure()) return;
  DrawAndRun();
  if (HasFatalFailure()) return;
  const std::optional<VoltageLabel> label = LabelAt(inv, "Y");
  ASSERT_TRUE(label.has_value()) << "no value beside the output pin";
  EXPECT_TRUE(label->text == "0, s" || label->text == "1, s") << label->text;
  EXPECT_EQ(label->node, node);
  // The tip over the output wire tells the same state after the node's name.
  EXPECT_EQ(TipAt(onWire), node + " = " + label->text);
}

// The run's own digital signals, kept by its results document, are offered as plot sources on
// the plots editor's "PlotList" page before any of them is drawn.
TEST_F(MixedDigitalRuns, TheRunsDigitalSignalsAreOfferedAsPlotSources) {
  if (HasFatalFailure()) return;
  DrawAndRun();
  if (HasFatalFailure()) return;
  zantrax::GraphWindow* window = ShowGraphWindow(*project, *graph);
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(graph->m_digitalSignalList.empty()) << "nothing digital drawn yet";
  zantrax::CSimResParent* results = graph->GetSimResParent();
  ASSERT_NE(results, nullptr);
  if (results->GetRoot()) results = results->GetRoot();
  zantrax::CDigitalSimResDoc* digital =
      results->m_digitalDoc ? results->m_digitalDoc->AsDigitalSimResDoc() : nullptr;
  ASSERT_NE(digital, nullptr) << "the run kept no digital signals";
  std::vector<std::string> names;
  for (int i = 0; i < digital->GetSignalCount(); ++i)
    if (const zantrax::TDigitalSignal* s = digital->GetSignal(i); s && !s->isXaxis)
      names.push_back(std::string(s->GetFullTitle()));
  ASSERT_FALSE(names.empty());

  QTest::mouseClick(form->btnEditPlots, Qt::LeftButton);
  auto* editor = dynamic_cast<zantrax::TEditPlotsForm*>(form->SideForm(10));
  ASSERT_NE(editor, nullptr);
  QTabWidget* pages = editor->PageControlGraphSetup;
  pages->setCurrentWidget(editor->TabSheetPlotList);
  QApplication::processEvents();
  for (const std::string& name : names)
    EXPECT_EQ(editor->ListBoxSourceSignals->findItems(QString::fromStdString(name), Qt::MatchExactly)
                  .size(),
              1)
        << name << " not among the sources";
}

TEST_F(MixedDigitalRuns, TheGraphsVoltageProbeOnTheOutputWireDrawsItsLogicLevels) {
  if (HasFatalFailure()) return;
  DrawAndRun();
  if (HasFatalFailure()) return;
  zantrax::GraphWindow* window = ShowGraphWindow(*project, *graph);
  ASSERT_NE(window, nullptr);
  // The graph's "V" probe button, then a click on the output wire.
  form->RunMenuHandler("SpeedButtonProbePosClick");
  QApplication::processEvents();
  QTest::mouseClick(SheetPort(), Qt::LeftButton, {}, onWire);
  QApplication::processEvents();
  FailOnMessages();
  const std::string name = "v(" + node + ")";
  ASSERT_NE(graph->FindDigitalSignal(name.c_str(), 0), nullptr) << "the probe drew no trace";
  auto* series = dynamic_cast<zantrax::charts::CChartSeriesQt*>(window->FindSeries(name.c_str()));
  ASSERT_NE(series, nullptr);
  ASSERT_GT(series->Count(), 3);
  EXPECT_NE(zantrax::charts::ToQColor(series->GetColor()).rgb(),
            window->CurrentChart()->backWallColor.rgb())
      << "the trace is drawn in the chart's own background colour";
  EXPECT_TRUE(window->LabelNothingPlotted->isHidden()) << "the graph still says nothing is plotted";
  ASSERT_GT(series->XValue(series->Count() - 1), 0.8e-3) << "the trace reaches the run's end";
  // The pulse is high for its first half millisecond of each, so the output is low then high.
  for (const auto& [t, level] : {std::pair{0.25e-3, 0.0}, {0.75e-3, 1.0}})
    EXPECT_NEAR(YAt(*series, t), level, 1e-9) << t;
}

// The inverter's output into a resistor to ground: the net joins the digital output, through
// the bridge, to the resistor's analog pin. The labels name it analog/digital, and the graph's
// voltage probe on the wire draws the output's levels, 0 or 5 V across the resistor.
TEST_F(MixedDigitalRuns, AnOutputIntoAResistorIsNamedAsOneNetAndItsProbeDrawsTheLevels) {
  if (HasFatalFailure()) return;
  DrawAndRun(true);
  if (HasFatalFailure()) return;
  const std::optional<VoltageLabel> label = LabelAt(inv, "Y");
  ASSERT_TRUE(label.has_value()) << "no value beside the output pin";
  EXPECT_TRUE(label->text == "0, s" || label->text == "1, s") << label->text;
  // The analog half is the name the tip gives; the digital half that of the bridge's side.
  const std::size_t slash = label->node.find('/');
  ASSERT_NE(slash, std::string::npos) << label->node;
  EXPECT_EQ(label->node.substr(0, slash), node) << label->node;
  EXPECT_EQ(label->node.substr(label->node.size() - 3), "(D)") << label->node;
  zantrax::GraphWindow* window = ShowGraphWindow(*project, *graph);
  ASSERT_NE(window, nullptr);
  form->RunMenuHandler("SpeedButtonProbePosClick");
  QApplication::processEvents();
  QTest::mouseClick(SheetPort(), Qt::LeftButton, {}, onWire);
  QApplication::processEvents();
  FailOnMessages();
  const std::string name = "v(" + node + ")";
  auto* series = dynamic_cast<zantrax::charts::CChartSeriesQt*>(window->FindSeries(name.c_str()));
  ASSERT_NE(series, nullptr) << name << " is not drawn";
  ASSERT_GT(series->Count(), 3) << name << " is drawn empty";
  // The pulse is high for the first half millisecond: the output is 0 V, then 5 V.
  for (const auto& [t, volts] : {std::pair{0.25e-3, 0.0}, {0.75e-3, 5.0}})
    EXPECT_NEAR(YAt(*series, t), volts, 1e-3) << t;
}

}  // namespace
}  // namespace zxtest
