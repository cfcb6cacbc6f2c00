// Meter parts from the Common Parts menu in the program as it starts for a user: a voltmeter
// and an ammeter dropped into the real control's view and wired into a divider of starter parts,
// and a voltmeter wired by clicks across a drawn RC low-pass; Go pressed with the display
// options a new project has, and the run paused. The readings the meters then draw on the
// schematic are read from the view's painting.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <cmath>
#include <string>
#include <vector>

#include "NodeLabels.h"
#include "PaintedTexts.h"
#include "DrawnByClicks.h"
#include "StarterProgramFixture.h"
#include "zantrax/charts/Chart.h"
#include "zantrax/graphs/GraphDoc.h"
#include "zantrax/graphs/ui/GraphWindow.h"

namespace zxtest {
namespace {

// What the fixtures below do alike: the numbers drawn by a part.
template <class Base>
class LiveRun : public Base {
 protected:
  using Base::app;
  using Base::form;
  using Base::Port;
  using Base::GoAndPauseFrom;

  // The numbers the view paints, in a colour that shows on the white sheet, with a box over
  // the part's painted name, read as the labels read them ("2.50V", "2.50mA").
  std::vector<double> NumbersDrawnBy(const std::string& ref) {
    const std::vector<PaintedText> texts = PaintedTextsOf(PortShown());
    const PaintedText* name = nullptr;
    for (const PaintedText& t : texts)
      if (platform::IEquals(t.text, ref)) name = &t;
    if (!name) {
      ADD_FAILURE() << ref << " is not drawn";
      return {};
    }
    std::vector<double> numbers;
    const QRectF near = name->box.adjusted(-40, -10, 40, 70);
    for (const PaintedText& t : texts)
      if (&t != name && near.intersects(t.box) && !t.text.empty() && t.colour != Qt::white &&
          (std::isdigit(static_cast<unsigned char>(t.text[0])) || t.text[0] == '-' ||
           t.text[0] == '+'))
        numbers.push_back(LabelValue(t.text));
    return numbers;
  }

  virtual QWidget* PortShown() { return Port(); }
};

class MeterPartsShown : public LiveRun<StarterProgram> {
 protected:
  void SetUp() override {
    StartActive(true);
    if (HasFatalFailure()) return;
    // The starter source (5 V) through the ammeter and two starter resistors (1k each) to
    // ground, the voltmeter across the lower one.
    const std::string v = PlaceNext("Voltage_Source");
    // The meters first, where the instrument panel opened later leaves them in view.
    am = PlaceNext("Ammeter");
    vm = PlaceNext("Voltmeter2");
    const std::string r1 = PlaceNext("Resistor_generic"), r2 = PlaceNext("Resistor_generic");
    const std::string g = PlaceNext("Ground");
    ASSERT_FALSE(v.empty() || am.empty() || r1.empty() || r2.empty() || vm.empty() || g.empty());
    const std::string text = Wired(Text(), {{"in", {v + ":+", am + ":+"}},
                                            {"a", {am + ":-", r1 + ":1"}},
                                            {"mid", {r1 + ":2", r2 + ":1", vm + ":+"}},
                                            {"0", {r2 + ":2", vm + ":-", v + ":-", g + ":g"}}});
    ASSERT_FALSE(text.empty()) << Text();
    LoadCircuit(*form, Form(), text);
    project = Form()->Document()->GetProject();
    ASSERT_NE(project, nullptr);
    auto* simIF = dynamic_cast<zantrax::CircuitProjectSimIF*>(project->GetProjectSimIF());
    ASSERT_NE(simIF, nullptr);
    simIF->SetOpEnabled(false);
    simIF->SetTranEnabled(true);
    zantrax::CSimulation* tran = simIF->GetAnalysis(3);
    ASSERT_NE(tran, nullptr);
    tran->SetParamByKeyword("tstep", "10u");
    tran->SetParamByKeyword("tstart", "0");
    tran->SetParamByKeyword("tstop", "3m");
    tran->SetParamByKeyword("tmax", "10u");
    // The instrument panel shown, as a new user finds it: the meter parts' instruments have
    // their frames there.
    form->LMDSpeedButtonInstrumentsClick();
    QApplication::processEvents();
    ASSERT_TRUE(project->m_instrumentsShown);
  }

  zantrax::CCircuitProject* project = nullptr;
  std::string vm, am;
};

bool Holds(const std::vector<double>& numbers, double value, double tolerance) {
  for (double n : numbers)
    if (std::fabs(std::fabs(n) - value) <= tolerance) return true;
  return false;
}

// A new project shows the meters' texts and no node voltages: Go's first run draws the
// voltmeter's 2.5 V and the ammeter's 2.5 mA beside the meter parts.
TEST_F(MeterPartsShown, GoDrawsTheMeterPartsReadingsBesideThem) {
  ASSERT_TRUE(project->m_showMeterText);
  ASSERT_FALSE(project->m_showVoltage || project->m_showVoltageText);
  ASSERT_TRUE(GoAndPauseFrom(1e-3));
  std::vector<double> volts = NumbersDrawnBy(vm);
  EXPECT_TRUE(Holds(volts, 2.5, 0.01)) << ::testing::PrintToString(volts);
  std::vector<double> amps = NumbersDrawnBy(am);
  EXPECT_TRUE(Holds(amps, 2.5e-3, 1e-5)) << ::testing::PrintToString(amps);
  form->ResetClick();
}

// With the node voltages and branch currents written on the schematic as well, the meters take
// their readings from the values pushed to their pins and still draw them.
TEST_F(MeterPartsShown, TheMetersReadingsAreDrawnBesideTheNodeVoltageTexts) {
  project->m_showVoltageText = project->m_showCurrentText = true;
  ASSERT_TRUE(GoAndPauseFrom(1e-3));
  std::vector<double> volts = NumbersDrawnBy(vm);
  EXPECT_TRUE(Holds(volts, 2.5, 0.01)) << ::testing::PrintToString(volts);
  std::vector<double> amps = NumbersDrawnBy(am);
  EXPECT_TRUE(Holds(amps, 2.5e-3, 1e-5)) << ::testing::PrintToString(amps);
  form->ResetClick();
}

// The RC low-pass drawn by clicks from the Common Parts menu, a voltmeter stood beside it and
// wired across the capacitor by clicks: parts a user placed, never read back from a text.
class DrawnMeterShown : public LiveRun<NewcomerWalk> {
 protected:
  // The instrument panel open from the start, as a new user finds it: the meter's instrument
  // has its frame there from its placing on.
  void PrepareSettings(platform::Settings& settings) override {
    NewcomerWalk::PrepareSettings(settings);
    settings.SetBool("Software\\Tarnwick Software\\Zantrax5\\Settings\\General",
                     "Show Instruments", true);
  }
  QWidget* PortShown() override { return SheetPort(); }

  // The RC drawn and wired, the voltmeter stood beside it and wired by clicks from its "+" up
  // to the resistor's second pin and from its "-" down to the ground's pin; the meter's name,
  // empty after a failure.
  std::string DrawMeteredRc() {
    DrawnRc rc = PlaceRc();
    if (HasFailure()) return {};
    WireRc(rc);
    if (HasFailure()) return {};
    const std::string vm = PlaceFromMenu("Voltmeter (Vertical) (&2)", QPoint(360, 300));
    if (vm.empty()) return {};
    const ScreenMap map = MapFromPins();
    const QPoint plus = Pin(map, vm, "+"), minus = Pin(map, vm, "-");
    QTest::mouseClick(ToolButton("SpeedButtonWireTool"), Qt::LeftButton);
    QApplication::processEvents();
    DrawWire({plus, QPoint(plus.x(), (rc.r2.y() + plus.y()) / 2),
              QPoint(rc.r2.x(), (rc.r2.y() + plus.y()) / 2), rc.r2});
    DrawWire({minus, QPoint(minus.x(), (rc.ground.y() + minus.y()) / 2),
              QPoint(rc.ground.x(), (rc.ground.y() + minus.y()) / 2), rc.ground});
    QTest::mouseClick(ToolButton("LMDSpeedButtonSelectTool"), Qt::LeftButton);
    QApplication::processEvents();
    FailOnMessages();
    return vm;
  }
};

// The source's 5 V through 1k into 1u: long after the 1 ms time constant the meter across the
// capacitor draws 5 V beside itself.
TEST_F(DrawnMeterShown, AVoltmeterWiredByClicksDrawsItsReading) {
  const std::string vm = DrawMeteredRc();
  ASSERT_FALSE(vm.empty());
  ASSERT_TRUE(GoAndPauseFrom(20e-3));
  const std::vector<double> volts = NumbersDrawnBy(vm);
  EXPECT_TRUE(Holds(volts, 5.0, 0.01)) << ::testing::PrintToString(volts);
  form->ResetClick();
}

// The graph Go opens plots the voltmeter's reading: its curve climbs as the capacitor charges,
// 1 - e^-1 of the 5 V one time constant in.
TEST_F(DrawnMeterShown, GosGraphDrawsTheVoltmetersCurve) {
  const std::string vm = DrawMeteredRc();
  ASSERT_FALSE(vm.empty());
  ASSERT_TRUE(GoAndPauseFrom(3e-3));
  zantrax::CCircuitProject* project = Sheet()->Document()->GetProject();
  zantrax::CGraphDoc* graph = nullptr;
  for (zantrax::ProjectGraphDoc* g : project->m_graphDocs)
    if (g && g->AsGraphDoc() && g->m_analysisKind == 3) graph = g->AsGraphDoc();
  ASSERT_NE(graph, nullptr) << "Go shows a transient graph";
  auto* window = dynamic_cast<zantrax::GraphWindow*>(graph->m_graphForm);
  ASSERT_NE(window, nullptr);
  auto* curve = dynamic_cast<zantrax::charts::CChartSeriesQt*>(
      window->FindSeries("v(" + platform::AsciiLower(vm) + ")"));
  ASSERT_NE(curve, nullptr) << "the graph plots the voltmeter";
  ASSERT_GT(curve->Count(), 10) << "a point per data block";
  bool tau = false;
  for (int i = 0; i < curve->Count(); ++i)
    if (std::fabs(curve->XValue(i) - 1e-3) < 0.05e-3) {
      tau = true;
      EXPECT_NEAR(curve->YValue(i), 5.0 * (1.0 - std::exp(-curve->XValue(i) / 1e-3)), 0.05);
    }
  EXPECT_TRUE(tau) << "no point near 1 ms";
  form->ResetClick();
}

}  // namespace
}  // namespace zxtest
