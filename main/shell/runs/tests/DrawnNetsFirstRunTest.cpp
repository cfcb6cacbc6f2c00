// Circuits drawn on the start-up schematic of the program as shipped, every net laid with the
// wire tool, and run once from the Tests page: the transient graph the first run opens draws
// the voltage of the net the deck ran, under the name the tip over the net's wire gives.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include <QAction>
#include <QColor>
#include <QToolButton>

#include "DrawnByClicks.h"
#include "TestsPanelDriving.h"
#include "zantrax/graphs/GraphDoc.h"
#include "zantrax/graphs/ui/GraphWindow.h"
#include "zantrax/projects/CircuitProject.h"
#include "zantrax/projects/TextDoc.h"
#include "zantrax/projects/Windows.h"
#include "zantrax/testspanel/TestsFormNew.h"

namespace zxtest {
namespace {

class DrawnNetsFirstRun : public NewcomerWalk {
 protected:
  // The part chosen by name, as the part chooser sends it, dropped by a click at the point.
  std::string PlaceChosen(const std::string& device, QPoint at) {
    const int before = SheetCtl()->GetPartsListCount();
    Choose(device);
    ClickAt(at, QPoint(-30, -30));
    EXPECT_EQ(SheetCtl()->GetPartsListCount(), before + 1) << device;
    if (SheetCtl()->GetPartsListCount() != before + 1) return {};
    return std::string(SheetCtl()->GetPartRefname(static_cast<std::int16_t>(before)));
  }

  // The part picked by a click between its two pins and turned upright by the Edit menu.
  void StandUp(const std::string& part, const std::string& a, const std::string& b) {
    const ScreenMap map = MapFromPins();
    ClickAt((Pin(map, part, a) + Pin(map, part, b)) / 2);
    ASSERT_NE(SheetCtl()->PartSelectionExists(), 0) << "the click picked no part";
    QAction* rotate = MenuItem("&Edit", "&Rotate Clockwise");
    ASSERT_TRUE(rotate && rotate->isEnabled()) << "Rotate Clockwise cannot be chosen";
    rotate->trigger();
    QApplication::processEvents();
  }

  void PickWireTool() {
    QTest::mouseClick(ToolButton("SpeedButtonWireTool"), Qt::LeftButton);
    QApplication::processEvents();
    ASSERT_EQ(SheetCtl()->GiveActiveCursor(), 1) << "the wire tool";
  }
  void PickSelectTool() {
    QTest::mouseClick(ToolButton("LMDSpeedButtonSelectTool"), Qt::LeftButton);
    QApplication::processEvents();
  }

  // The transient ticked and run from the Tests page with its own settings; the graph the run
  // opened, null when none.
  zantrax::GraphWindow* RunTransient() {
    platform::testing::Messages().Clear();
    project = Sheet()->Document()->GetProject();
    if (!project) return nullptr;
    QTest::mouseClick(form->LMDSpeedButtonTests, Qt::LeftButton);
    QApplication::processEvents();
    auto* panel =
        dynamic_cast<zantrax::TTestsFormNew*>(form->SideForm(zantrax::TMainForm::kTestsTag));
    if (!panel) {
      ADD_FAILURE() << "no Tests page";
      return nullptr;
    }
    auto click = [&](const char* name) {
      auto* b = qobject_cast<QAbstractButton*>(panel->Control(name));
      if (!b) {
        ADD_FAILURE() << name;
        return;
      }
      QTest::mouseClick(b, Qt::LeftButton, {},
                        qobject_cast<QCheckBox*>(b) ? QPoint(6, b->height() / 2)
                                                    : b->rect().center());
      QApplication::processEvents();
    };
    if (!panel->Checked("CheckBoxTran")) click("CheckBoxTran");
    click("LMDButtonTran");
    click("LMDSpeedButtonRunTest");
    FailOnMessages();
    zantrax::CGraphDoc* graph = nullptr;
    for (zantrax::ProjectGraphDoc* d : project->m_graphDocs)
      if (d && d->AsGraphDoc() && d->m_analysisKind == 3 &&
          d->m_graphType == zantrax::CGraphDoc::kCartesian)
        graph = d->AsGraphDoc();
    if (!graph) {
      ADD_FAILURE() << "the run opened no transient graph";
      return nullptr;
    }
    return ShowGraphWindow(*project, *graph);
  }

  // The name the tip over the point gives its net.
  std::string NetAt(QPoint at) {
    const std::string tip = TipAt(at);
    return tip.substr(0, tip.find(' '));
  }

  // The curve of v(net) in the window: there, holding the run's points, the values at the
  // times as given (within the tolerance).
  void ExpectCurve(zantrax::GraphWindow& window, const std::string& net,
                   const std::vector<std::pair<double, double>>& values, double within) {
    const std::string name = "v(" + net + ")";
    std::vector<std::string> shown;
    for (const QString& s : window.CurrentChart()->LegendNames()) shown.push_back(s.toStdString());
    auto* series = dynamic_cast<zantrax::charts::CChartSeriesQt*>(window.FindSeries(name.c_str()));
    ASSERT_NE(series, nullptr) << name << " is not drawn; the legend lists "
                               << testing::PrintToString(shown) << "\n" << Body();
    ASSERT_GT(series->Count(), 3) << name << " is drawn empty\n" << Body();
    EXPECT_GT(series->XValue(series->Count() - 1), 0.8e-3) << name << " stops short of the end";
    for (const auto& [t, v] : values) EXPECT_NEAR(YAt(*series, t), v, within) << name << " at " << t;
    // No curve of a net the deck does not have.
    for (const std::string& listed : shown) {
      auto* curve =
          dynamic_cast<zantrax::charts::CChartSeriesQt*>(window.FindSeries(listed.c_str()));
      EXPECT_TRUE(curve && curve->Count() > 3) << listed << " is drawn empty\n" << Body();
    }
  }

  zantrax::CCircuitProject* project = nullptr;
};

// A pulse into the inverter, the inverter's output into a resistor to ground, placed and every
// net wired by clicks: the first run's graph draws the output's 0 V while the pulse is high
// and 5 V after, on the net the tip over the output wire names; so does the second run's.
TEST_F(DrawnNetsFirstRun, AnInvertersOutputIntoAResistorIsDrawnOnTheFirstRun) {
  if (HasFatalFailure()) return;
  const std::string v = PlaceChosen("Pulse_Voltage_Source", QPoint(120, 260));
  const std::string inv = PlaceChosen("Inverter (XSpice)", QPoint(280, 140));
  const std::string r = PlaceFromMenu("Resistor (simple) (&R)", QPoint(440, 260));
  const std::string g = PlaceFromMenu("Ground (&0)", QPoint(280, 380));
  ASSERT_FALSE(v.empty() || inv.empty() || r.empty() || g.empty());
  StandUp(r, "1", "2");
  if (HasFatalFailure()) return;
  const ScreenMap map = MapFromPins();
  ASSERT_FALSE(HasFailure());
  const QPoint vPlus = Pin(map, v, "+"), vMinus = Pin(map, v, "-"), a = Pin(map, inv, "A"),
               y = Pin(map, inv, "Y"), ground = Pin(map, g, "g");
  QPoint top = Pin(map, r, "1"), foot = Pin(map, r, "2");
  if (top.y() > foot.y()) std::swap(top, foot);
  PickWireTool();
  if (HasFatalFailure()) return;
  DrawWire({vPlus, QPoint(vPlus.x(), a.y()), a});
  DrawWire({y, QPoint(top.x(), y.y()), top});
  DrawWire({foot, QPoint(foot.x(), ground.y()), ground});
  DrawWire({vMinus, QPoint(vMinus.x(), ground.y()), ground});
  PickSelectTool();
  FailOnMessages();
  zantrax::GraphWindow* window = RunTransient();
  ASSERT_NE(window, nullptr);
  const std::string out = NetAt((y + QPoint(top.x(), y.y())) / 2);
  ASSERT_FALSE(out.empty()) << "no tip over the output wire";
  ExpectCurve(*window, out, {{0.25e-3, 0.0}, {0.75e-3, 5.0}}, 1e-3);
  if (HasFailure()) return;
  // Run again: the net keeps its name (each run rebuilt the nets and renamed it) and its curve.
  window = RunTransient();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(NetAt((y + QPoint(top.x(), y.y())) / 2), out);
  ExpectCurve(*window, out, {{0.25e-3, 0.0}, {0.75e-3, 5.0}}, 1e-3);
}

// A pulse through a resistor into a divider of two resistors to ground, the second one's top
// wire laid last onto the middle of the wire that runs down to the first one, splitting that
// segment: the first run's graph draws the divider's node at 5 V times 500 / 1500 while the
// pulse is high and 0 V after.
TEST_F(DrawnNetsFirstRun, AWireDrawnOntoTheMiddleOfAWireIsDrawnOnTheFirstRun) {
  if (HasFatalFailure()) return;
  const std::string v = PlaceChosen("Pulse_Voltage_Source", QPoint(120, 260));
  const std::string r1 = PlaceFromMenu("Resistor (simple) (&R)", QPoint(280, 140));
  const std::string r2 = PlaceFromMenu("Resistor (simple) (&R)", QPoint(440, 260));
  const std::string g = PlaceFromMenu("Ground (&0)", QPoint(280, 380));
  const std::string r3 = PlaceFromMenu("Resistor (simple) (&R)", QPoint(600, 260));
  const std::string g3 = PlaceFromMenu("Ground (&0)", QPoint(600, 400));
  ASSERT_FALSE(v.empty() || r1.empty() || r2.empty() || g.empty() || r3.empty() || g3.empty());
  StandUp(r2, "1", "2");
  if (HasFatalFailure()) return;
  StandUp(r3, "1", "2");
  if (HasFatalFailure()) return;
  const ScreenMap map = MapFromPins();
  ASSERT_FALSE(HasFailure());
  const QPoint vPlus = Pin(map, v, "+"), vMinus = Pin(map, v, "-"), left = Pin(map, r1, "1"),
               right = Pin(map, r1, "2"), ground = Pin(map, g, "g"), ground3 = Pin(map, g3, "g");
  auto upright = [&](const std::string& part) {
    QPoint a = Pin(map, part, "1"), b = Pin(map, part, "2");
    if (a.y() > b.y()) std::swap(a, b);
    return std::pair{a, b};
  };
  const auto [top2, foot2] = upright(r2);
  const auto [top3, foot3] = upright(r3);
  ASSERT_LT(right.y(), top2.y());
  PickWireTool();
  if (HasFatalFailure()) return;
  DrawWire({vPlus, QPoint(vPlus.x(), left.y()), left});
  DrawWire({right, QPoint(top2.x(), right.y()), top2});
  DrawWire({foot2, QPoint(foot2.x(), ground.y()), ground});
  DrawWire({vMinus, QPoint(vMinus.x(), ground.y()), ground});
  DrawWire({foot3, ground3});
  // From the third resistor's top across to the middle of the run down to the second's.
  const QPoint onSegment(top2.x(), (right.y() + top2.y()) / 2);
  DrawWire({top3, QPoint(top3.x(), onSegment.y()), onSegment});
  PickSelectTool();
  FailOnMessages();
  zantrax::GraphWindow* window = RunTransient();
  ASSERT_NE(window, nullptr);
  const std::string mid = NetAt((top2 + onSegment) / 2);
  ASSERT_FALSE(mid.empty()) << "no tip over the divider's wire";
  EXPECT_EQ(NetAt(QPoint((top3.x() + onSegment.x()) / 2, onSegment.y())), mid)
      << "the wire drawn onto the segment is a net of its own";
  ExpectCurve(*window, mid, {{0.25e-3, 5.0 / 3.0}, {0.75e-3, 0.0}}, 1e-3);
}

// A pulse through a resistor into a second resistor to ground, and a net-name marker placed
// before the wiring (the program lists the nets when a marker is placed) and wired last onto
// the middle of the run down to the second resistor: the first run's graph draws the divider's
// node, named by the marker, at half the pulse, and no curve of the nets listed before the
// wiring joined them.
TEST_F(DrawnNetsFirstRun, NetsListedBeforeTheWiringAreNotTheFirstRunsCurves) {
  if (HasFatalFailure()) return;
  const std::string v = PlaceChosen("Pulse_Voltage_Source", QPoint(120, 260));
  const std::string r1 = PlaceFromMenu("Resistor (simple) (&R)", QPoint(280, 140));
  const std::string r2 = PlaceFromMenu("Resistor (simple) (&R)", QPoint(440, 260));
  const std::string g = PlaceFromMenu("Ground (&0)", QPoint(280, 380));
  ASSERT_FALSE(v.empty() || r1.empty() || r2.empty() || g.empty());
  StandUp(r2, "1", "2");
  if (HasFatalFailure()) return;
  const std::string marker = PlaceFromMenu("Marker / Net Name", QPoint(600, 140));
  ASSERT_FALSE(marker.empty());
  QApplication::processEvents();
  const ScreenMap map = MapFromPins();
  ASSERT_FALSE(HasFailure());
  const std::map<std::string, QPoint> markerPins = PinVertices(SheetText(), marker);
  ASSERT_EQ(markerPins.size(), 1u);
  const QPoint vPlus = Pin(map, v, "+"), vMinus = Pin(map, v, "-"), left = Pin(map, r1, "1"),
               right = Pin(map, r1, "2"), ground = Pin(map, g, "g"),
               tag = map(markerPins.begin()->second);
  QPoint top2 = Pin(map, r2, "1"), foot2 = Pin(map, r2, "2");
  if (top2.y() > foot2.y()) std::swap(top2, foot2);
  PickWireTool();
  if (HasFatalFailure()) return;
  DrawWire({vPlus, QPoint(vPlus.x(), left.y()), left});
  DrawWire({right, QPoint(top2.x(), right.y()), top2});
  DrawWire({foot2, QPoint(foot2.x(), ground.y()), ground});
  DrawWire({vMinus, QPoint(vMinus.x(), ground.y()), ground});
  const QPoint onSegment(top2.x(), (right.y() + top2.y()) / 2);
  DrawWire({tag, QPoint(tag.x(), onSegment.y()), onSegment});
  PickSelectTool();
  FailOnMessages();
  zantrax::GraphWindow* window = RunTransient();
  ASSERT_NE(window, nullptr);
  const std::string mid = NetAt((top2 + onSegment) / 2);
  ASSERT_FALSE(mid.empty()) << "no tip over the divider's wire";
  ExpectCurve(*window, mid, {{0.25e-3, 2.5}, {0.75e-3, 0.0}}, 1e-3);
}


// The colour's distance from another, summed over its red, green and blue (0 to 765).
int ColourDistance(std::uint32_t a, std::uint32_t b) {
  int d = 0;
  for (int shift : {0, 8, 16})
    d += std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF));
  return d;
}

// The brighter colour's luminance over the darker one's (1 to 21): a thin line wants 2 or more.
double Contrast(std::uint32_t a, std::uint32_t b) {
  auto luminance = [](std::uint32_t c) {
    return (0.2126 * (c & 0xFF) + 0.7152 * ((c >> 8) & 0xFF) + 0.0722 * ((c >> 16) & 0xFF)) /
               255.0 +
           0.05;
  };
  return std::max(luminance(a), luminance(b)) / std::min(luminance(a), luminance(b));
}

std::uint32_t ColourRef(const QColor& c) {
  return static_cast<std::uint32_t>(c.red() | (c.green() << 8) | (c.blue() << 16));
}

// The lines the project's Log Window shows; none when it has none.
std::vector<std::string> LogLines(zantrax::CCircuitProject& project) {
  if (!project.m_logDoc || !project.m_logDoc->GetTextForm()) return {};
  return project.m_logDoc->GetTextForm()->Editor().Lines();
}

// Go, Step, Walk and Run Test Batch on the start-up schematic before a part is placed run
// nothing: one plain message says the circuit is empty, the Log Window stays unopened and the
// run buttons are back to idle.
TEST_F(DrawnNetsFirstRun, RunCommandsOnTheEmptyStartUpSheetRunNothingAndSaySoPlainly) {
  if (HasFatalFailure()) return;
  zantrax::CCircuitProject* start = Sheet()->Document()->GetProject();
  ASSERT_NE(start, nullptr);
  for (QAbstractButton* b : {static_cast<QAbstractButton*>(form->Go),
                             static_cast<QAbstractButton*>(form->ButtonStep),
                             static_cast<QAbstractButton*>(form->ButtonWalk)}) {
    platform::testing::Messages().Clear();
    ASSERT_TRUE(b->isEnabled()) << b->text().toStdString();
    QTest::mouseClick(b, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(platform::testing::Messages().Texts(),
              std::vector<std::string>{
                  "The circuit is empty: place parts on the schematic, then run it."})
        << b->text().toStdString();
    EXPECT_TRUE(LogLines(*start).empty()) << testing::PrintToString(LogLines(*start));
    EXPECT_TRUE(form->Go->isEnabled()) << "after " << b->text().toStdString();
    EXPECT_FALSE(form->Pause->isEnabled()) << "after " << b->text().toStdString();
  }
  platform::testing::Messages().Clear();
}

// The Tests page's own run buttons on the start-up schematic before a part is placed refuse
// as Go does: the one plain message, no graph prepared, no Log Window, the button usable again.
TEST_F(DrawnNetsFirstRun, TheTestsPagesRunButtonsOnTheEmptySheetRunNothingAndSaySoPlainly) {
  if (HasFatalFailure()) return;
  zantrax::CCircuitProject* start = Sheet()->Document()->GetProject();
  ASSERT_NE(start, nullptr);
  auto* panel = OpenTestsPage(*form);
  ASSERT_NE(panel, nullptr);
  if (!panel->Checked("CheckBoxTran")) ClickNamed(*panel, "CheckBoxTran");
  struct Case {
    QWidget* page;
    const char* button;
  };
  for (const Case& c :
       {Case{panel->TabSheetSingle, "LMDSpeedButtonRunTest"},
        Case{panel->TabSheetSweep, "LMDSpeedButtonRunSweep"}, Case{panel->TabSheetMC, "cltRunMC"},
        Case{panel->TabSheetSingle, "LMDSpeedButtonRunBatch"}}) {
    OpenRowOutputPage(*panel, "LMDButtonTran", c.page);
    if (HasFatalFailure()) return;
    platform::testing::Messages().Clear();
    ClickNamed(*panel, c.button);
    if (HasFatalFailure()) return;
    EXPECT_EQ(platform::testing::Messages().Texts(),
              std::vector<std::string>{
                  "The circuit is empty: place parts on the schematic, then run it."})
        << c.button;
    if (!platform::testing::Messages().messages.empty()) {
      EXPECT_EQ(platform::testing::Messages().Last().caption, "Simulate") << c.button;
    }
    EXPECT_TRUE(start->m_graphDocs.IsEmpty()) << c.button;
    EXPECT_TRUE(LogLines(*start).empty()) << c.button << testing::PrintToString(LogLines(*start));
    EXPECT_TRUE(panel->Control(c.button)->isEnabled()) << "after " << c.button;
    EXPECT_TRUE(form->Go->isEnabled()) << "after " << c.button;
    EXPECT_FALSE(form->Pause->isEnabled()) << "after " << c.button;
  }
  platform::testing::Messages().Clear();
}

// The RC low-pass drawn by clicks and run from the Tests page: every curve of the transient
// graph stands out from the graph's back wall and from its grid lines, and the Log Window
// speaks no words of the program's own insides.
TEST_F(DrawnNetsFirstRun, AnRcTransientsCurvesStandOutAndItsLogSpeaksPlainly) {
  if (HasFatalFailure()) return;
  const DrawnRc rc = PlaceRc();
  if (HasFailure()) return;
  WireRc(rc);
  if (HasFailure()) return;
  zantrax::GraphWindow* window = RunTransient();
  ASSERT_NE(window, nullptr);
  zantrax::charts::CChart& chart = *window->CurrentChart();
  const std::uint32_t wall = ColourRef(chart.backWallColor);
  const std::uint32_t grid = ColourRef(chart.LeftAxis()->grid.color);
  int curves = 0;
  for (const QString& name : chart.LegendNames()) {
    auto* series =
        dynamic_cast<zantrax::charts::CChartSeriesQt*>(window->FindSeries(name.toStdString().c_str()));
    ASSERT_NE(series, nullptr) << name.toStdString();
    ++curves;
    // Yellow on white gives 1.1; red on black 5.
    EXPECT_GE(Contrast(series->GetColor(), wall), 2.0)
        << name.toStdString() << " in " << std::hex << series->GetColor() << " on the wall "
        << wall;
    EXPECT_GT(ColourDistance(series->GetColor(), grid), 100)
        << name.toStdString() << " in " << std::hex << series->GetColor() << " over the grid "
        << grid;
  }
  EXPECT_GT(curves, 0) << "the graph draws no curve";
  const std::vector<std::string> log = LogLines(*project);
  for (const std::string& line : log)
    for (const char* word : {"ERROR", "deck", "device lines", "zxengine", "ipc_"})
      EXPECT_EQ(line.find(word), std::string::npos) << line;
}

}  // namespace
}  // namespace zxtest
