// Gates of the mixed-signal library clocked by the Clock, drawn on the start-up schematic of the
// program as shipped and run with Go on ngspice: the Clock takes its analog form without a
// word, ticks at its period, and the gates' digital net probed while the run is paused is
// traced with every edge so far. A part with no analog form is refused by its message and
// stays out of the circuit and its bill of materials.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QTimer>
#include <cmath>
#include <string>
#include <vector>

#include "DrawnByClicks.h"
#include "zantrax/charts/Chart.h"
#include "zantrax/graphs/GraphDoc.h"
#include "zantrax/graphs/ui/GraphWindow.h"
#include "zantrax/projects/CircuitProject.h"
#include "TextForms.h"
#include "zantrax/projects/Windows.h"
#include "zantrax/results/IPCSrdoc.h"

namespace zxtest {
namespace {

// The level a stair trace shows at x: that of its last point at or before x; NaN before its
// first.
double LevelAt(const zantrax::charts::CChartSeriesQt& s, double x) {
  double level = std::nan("");
  for (int i = 0; i < s.Count() && s.XValue(i) <= x; ++i) level = s.YValue(i);
  return level;
}

class ClockedGates : public NewcomerWalk {
 protected:
  void SetUp() override {
    NewcomerWalk::SetUp();
    // The pointer may still stand where an earlier test left it, on the first place: moved
    // away, its move onto that place is seen.
    if (!HasFatalFailure()) QTest::mouseMove(Port(), QPoint(1, 1));
  }
  void TearDown() override {
    if (form && project && project->m_runState == 1) form->ResetClick();
    NewcomerWalk::TearDown();
  }

  // The Clock and two inverters of the XSpice family in a row, the second driving a resistor
  // to ground.
  void Draw() {
    clock = PlaceNext("Clock");
    // Placed in the analog circuit without a word: the clock has an analog form.
    FailOnMessages();
    u1 = PlaceNext("Inverter (XSpice)");
    u2 = PlaceNext("Inverter (XSpice)");
    r = PlaceNext("Resistor_generic");
    g = PlaceNext("Ground");
    ASSERT_FALSE(clock.empty() || u1.empty() || u2.empty() || r.empty() || g.empty());
    const std::string text = Wired(Text(), {{"ck", {clock + ":D", u1 + ":A"}},
                                            {"n1", {u1 + ":Y", u2 + ":A"}},
                                            {"n2", {u2 + ":Y", r + ":1"}},
                                            {"0", {r + ":2", g + ":g"}}});
    ASSERT_FALSE(text.empty());
    LoadCircuit(*form, Form(), text);
    FailOnMessages();
    const ScreenMap map = MapFromPins();
    ASSERT_FALSE(HasFailure());
    gateOutput = (Pin(map, u1, "Y") + Pin(map, u2, "A")) / 2;
    project = Form()->Document()->GetProject();
    ASSERT_NE(project, nullptr);
  }

  // Go, and Pause once the run has passed the time.
  void GoAndPauseAfter(double seconds) {
    QTimer watch;
    watch.setInterval(2);
    QObject::connect(&watch, &QTimer::timeout, [&] {
      zantrax::CIPCSrvDoc* live = form->app().GetLiveSession();
      if (!live || live->m_reference < seconds) return;
      watch.stop();
      form->PauseClick();
    });
    watch.start();
    form->GoClick();
    QApplication::processEvents();
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return project->m_runState == 1 && !watch.isActive(); }, 20000))
        << "the run did not pause";
  }

  zantrax::CGraphDoc* TransientGraph() const {
    zantrax::CGraphDoc* found = nullptr;
    for (zantrax::ProjectGraphDoc* d : project->m_graphDocs)
      if (d && d->AsGraphDoc() && d->m_graphType == zantrax::CGraphDoc::kCartesian &&
          d->m_analysisKind == 3)
        found = d->AsGraphDoc();
    return found;
  }

  std::string clock, u1, u2, r, g;
  QPoint gateOutput;  // a point on the first gate's output wire
  zantrax::CCircuitProject* project = nullptr;
};

// The first inverter's output, probed while the run is paused after 1 ms: its trace goes low
// and high every 50 us, as the clock's 100 us period and 50 us pulse give it through the gate.
TEST_F(ClockedGates, TheClockTicksAndTheGatesNetProbedWhilePausedIsTraced) {
  if (HasFatalFailure()) return;
  Draw();
  if (HasFatalFailure()) return;
  GoAndPauseAfter(1e-3);
  if (HasFatalFailure()) return;
  for (const std::string& m : platform::testing::Messages().Texts()) ADD_FAILURE() << m;
  platform::testing::Messages().Clear();
  zantrax::CGraphDoc* graph = TransientGraph();
  ASSERT_NE(graph, nullptr) << "the run opened no transient graph";
  zantrax::GraphWindow* window = ShowGraphWindow(*project, *graph);
  ASSERT_NE(window, nullptr);
  const QPoint onWire = gateOutput;
  const std::string tip = TipAt(onWire);
  const std::string node = tip.substr(0, tip.find(' '));
  ASSERT_FALSE(node.empty()) << "no tip over the gate's output wire";
  form->RunMenuHandler("SpeedButtonProbePosClick");
  QApplication::processEvents();
  QTest::mouseClick(SheetPort(), Qt::LeftButton, {}, onWire);
  QApplication::processEvents();
  FailOnMessages();
  const std::string name = "v(" + node + ")";
  ASSERT_NE(graph->FindDigitalSignal(name.c_str(), 0), nullptr) << "the probe drew no trace";
  auto* trace = dynamic_cast<zantrax::charts::CChartSeriesQt*>(window->FindSeries(name.c_str()));
  ASSERT_NE(trace, nullptr) << name << " is not drawn";
  EXPECT_TRUE(window->LabelNothingPlotted->isHidden()) << "the graph says nothing is plotted";
  // The clock is low for the first 50 us of each period, so the inverter's output is high,
  // then low for the pulse.
  for (int k = 0; k < 18; ++k) {
    const double t = 25e-6 + k * 50e-6;
    EXPECT_EQ(LevelAt(*trace, t), k % 2 == 0 ? 1.0 : 0.0) << "at " << t;
  }
}

// A gate of the control's own logic simulator has no analog form: its message refuses it and
// nothing is placed, so the bill of materials lists the clock, which has one, and not the gate.
TEST_F(ClockedGates, APartWithoutAnAnalogFormIsRefusedAndStaysOutOfTheBillOfMaterials) {
  if (HasFatalFailure()) return;
  clock = PlaceNext("Clock");
  FailOnMessages();
  ASSERT_FALSE(clock.empty());
  const int before = Ctl()->GetPartsListCount();
  Choose("LS 00/4 2-input Nand");
  ClickAt(Next());
  EXPECT_EQ(platform::testing::Messages().Texts(),
            std::vector<std::string>{"This is part doesn't have an analog model.  The circuit is "
                                     "currently in analog mode."});
  platform::testing::Messages().Clear();
  EXPECT_EQ(Ctl()->GetPartsListCount(), before) << "the refused gate was placed";
  // A click more places nothing either: the refused part does not follow the pointer.
  ClickAt(Next());
  EXPECT_EQ(Ctl()->GetPartsListCount(), before);
  FailOnMessages();

  QAction* bill = MenuItem("&File", "Create Bill of Materials");
  ASSERT_NE(bill, nullptr);
  bill->trigger();
  QApplication::processEvents();
  auto* tabs = zantrax::AsTabbedWindow(Form()->Document()->GetProject()->GetProjectForm());
  auto* shown = tabs ? dynamic_cast<zantrax::TTextForm*>(tabs->CurrentForm()) : nullptr;
  ASSERT_NE(shown, nullptr) << "no bill of materials window";
  const std::string text = shown->WholeText();
  EXPECT_NE(text.find(clock), std::string::npos) << text;
  EXPECT_EQ(text.find("LS 00/4"), std::string::npos) << text;
}

}  // namespace
}  // namespace zxtest
