// A newcomer's road on a real X display, over the starter parts database: the Clock driving two
// inverters, paused, with the gates' net probed on the transient graph; the status bar while a
// wire is drawn; a pulse source's value and the node-voltage labels beside the parts' values;
// the Bill of Materials. Each screen is grabbed into the build's Testing/screen.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QGuiApplication>
#include <QScreen>
#include <QStatusBar>
#include <QTabBar>
#include <QTest>
#include <QTextEdit>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "DrawnByClicks.h"
#include "ScreenGrab.h"
#include "TextForms.h"
#include "zantrax/graphs/GraphDoc.h"
#include "zantrax/graphs/ui/GraphWindow.h"
#include "zantrax/instrument_views/EmbeddedVis.h"
#include "zantrax/projects/CircuitProject.h"
#include "zantrax/projects/Windows.h"

namespace zxtest {
namespace {

class SecondWalkOnScreen : public NewcomerWalk {
 protected:
  void SetUp() override {
    if (std::getenv("ZX_SCREEN_NO_XVFB")) GTEST_SKIP() << "xvfb-run is not installed";
    const char* display = std::getenv("DISPLAY");
    ASSERT_TRUE(display && *display) << "run through ctest, which starts xvfb-run -a";
    // The program started as the walk starts it; a virtual display without a window manager
    // makes no window active by itself, and the clicks go to the view all the same.
    StarterProgram::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_EQ(QGuiApplication::platformName(), "xcb");
    form->resize(1240, 900);
    QApplication::setActiveWindow(form.get());
    QApplication::processEvents();
    WatchForDialogs();
    QTest::mouseMove(Port(), QPoint(1, 1));
  }
  void TearDown() override {
    if (form && Form() && Form()->Document()->GetProject()->m_runState == 1) form->ResetClick();
    NewcomerWalk::TearDown();
  }
  // The screen grabbed once the widgets show what they draw, kept under the name; each
  // widget's area of it shows a picture. (The schematic's view draws its live values and
  // pointer feedback between two grabs, so its area is not compared with its own drawing.)
  void Keep(const char* name, const std::vector<QWidget*>& widgets) {
    QScreen* screen = form->screen();
    ASSERT_NE(screen, nullptr);
    const QPixmap grab = GrabWhenDrawn(screen, widgets);
    ASSERT_FALSE(grab.isNull());
    const std::filesystem::path png = ScreenFolder() / name;
    ASSERT_TRUE(grab.save(QString::fromStdString(png.string()), "PNG")) << png;
    std::cout << "screen grab: " << png.string() << "\n";
    for (QWidget* w : widgets) EXPECT_GT(ColourCount(AreaOf(grab, w, screen)), 4) << name;
  }
  // The device chosen and dropped at the point as PlaceAt drops it, each step given time to
  // come back from the display server; its reference name, empty when nothing was placed.
  std::string Drop(const std::string& device, QPoint at) {
    const int before = Ctl()->GetPartsListCount();
    Choose(device);
    for (const QPoint p : {at + QPoint(-30, -30), at}) {
      QTest::mouseMove(Port(), p);
      QTest::qWait(50);
    }
    QTest::mouseClick(Port(), Qt::LeftButton, {}, at);
    QTest::qWait(50);
    EXPECT_TRUE(QTest::qWaitFor([this] { return !app().m_schematicJobs.AnyPending(); }, 5000));
    if (Ctl()->GetPartsListCount() != before + 1) {
      ADD_FAILURE() << device << " was not placed";
      return {};
    }
    return std::string(Ctl()->GetPartRefname(static_cast<std::int16_t>(before)));
  }
  std::string DropNext(const std::string& device) { return Drop(device, Next()); }
  zantrax::CCircuitProject* Project() { return Form()->Document()->GetProject(); }
  // The schematic's tab clicked, in front of the run's windows.
  void SchematicInFront() {
    for (QTabBar* bar : form->findChildren<QTabBar*>())
      for (int i = 0; i < bar->count(); ++i)
        if (bar->isVisible() && bar->tabText(i) == "Circuit")
          QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(i).center());
    QApplication::processEvents();
    ASSERT_TRUE(SheetPort()->isVisible()) << "the schematic is not in front";
  }
};

TEST_F(SecondWalkOnScreen, TheClockedInvertersOutputProbedWhilePaused) {
  if (IsSkipped() || HasFatalFailure()) return;
  const std::string clock = DropNext("Clock"), u1 = DropNext("Inverter (XSpice)"),
                    u2 = DropNext("Inverter (XSpice)"), r = DropNext("Resistor_generic"),
                    g = DropNext("Ground");
  ASSERT_FALSE(clock.empty() || u1.empty() || u2.empty() || r.empty() || g.empty());
  FailOnMessages();
  const std::string text = Wired(Text(), {{"ck", {clock + ":D", u1 + ":A"}},
                                          {"n1", {u1 + ":Y", u2 + ":A"}},
                                          {"n2", {u2 + ":Y", r + ":1"}},
                                          {"0", {r + ":2", g + ":g"}}});
  ASSERT_FALSE(text.empty());
  LoadCircuit(*form, Form(), text);
  const ScreenMap map = MapFromPins();
  ASSERT_FALSE(HasFailure());
  const QPoint onWire = (Pin(map, u1, "Y") + Pin(map, u2, "A")) / 2;
  ASSERT_TRUE(GoAndPauseFrom(1e-3)) << "the run could not be paused";
  FailOnMessages();
  SchematicInFront();
  Keep("clocked-inverters-paused.png", {SheetPort()});
  const std::string tip = TipAt(onWire);
  const std::string node = tip.substr(0, tip.find(' '));
  ASSERT_FALSE(node.empty());
  zantrax::CGraphDoc* graph = nullptr;
  for (zantrax::ProjectGraphDoc* d : Project()->m_graphDocs)
    if (d && d->AsGraphDoc() && d->m_graphType == zantrax::CGraphDoc::kCartesian &&
        d->m_analysisKind == 3)
      graph = d->AsGraphDoc();
  ASSERT_NE(graph, nullptr);
  form->RunMenuHandler("SpeedButtonProbePosClick");
  QApplication::processEvents();
  QTest::mouseClick(SheetPort(), Qt::LeftButton, {}, onWire);
  QApplication::processEvents();
  FailOnMessages();
  zantrax::GraphWindow* window = ShowGraphWindow(*Project(), *graph);
  ASSERT_NE(window, nullptr);
  ASSERT_NE(window->FindSeries(("v(" + node + ")").c_str()), nullptr);
  EXPECT_TRUE(window->LabelNothingPlotted->isHidden());
  Keep("clocked-inverters-probed-trace.png", {window});
}

TEST_F(SecondWalkOnScreen, TheStatusBarWhileAWireIsDrawn) {
  if (IsSkipped() || HasFatalFailure()) return;
  const std::string v = DropNext("Voltage_Source");
  Next();
  const std::string r = DropNext("Resistor_generic");
  while (placed % 6 != 0) Next();
  const std::string g = DropNext("Ground");
  ASSERT_FALSE(v.empty() || r.empty() || g.empty());
  const ScreenMap map = MapFromPins();
  ASSERT_FALSE(HasFailure());
  QTest::mouseClick(ToolButton("SpeedButtonWireTool"), Qt::LeftButton);
  QApplication::processEvents();
  const QPoint plus = Pin(map, v, "+"), one = Pin(map, r, "1");
  ClickAt(plus, QPoint(-7, -5));
  ClickAt(QPoint(plus.x(), one.y() - 40), QPoint(-7, -5));
  ClickAt(QPoint(one.x(), one.y() - 40), QPoint(-7, -5));
  ClickAt(one, QPoint(-7, -5));
  QTest::mouseMove(SheetPort(), one + QPoint(60, 30));
  QApplication::processEvents();
  EXPECT_NE(
      form->StatusLine->currentMessage().indexOf("Escape, a double click or the right button"), -1)
      << form->StatusLine->currentMessage().toStdString();
  Keep("wire-tool-status-bar.png", {form->StatusLine, SheetPort()});
  QTest::keyClick(CircuitViewOf(Sheet()), Qt::Key_Escape);
  QApplication::processEvents();
  EXPECT_TRUE(form->StatusLine->currentMessage().isEmpty());
}

TEST_F(SecondWalkOnScreen, APulseSourcesValueAndTheNodeLabelsBesideTheValues) {
  if (IsSkipped() || HasFatalFailure()) return;
  const std::string v = DropNext("Pulse_Voltage_Source");
  const QPoint r1At = Next();
  const std::string r1 = Drop("Resistor_generic", r1At);
  while (placed % 6 != 0) Next();
  const std::string g = DropNext("Ground");
  ASSERT_FALSE(v.empty() || r1.empty() || g.empty());
  const ScreenMap map = MapFromPins();
  ASSERT_FALSE(HasFailure());
  const std::string r2 =
      Drop("Resistor_generic", r1At + QPoint(static_cast<int>(std::lround(map.scale * 3 * 96)), 0));
  ASSERT_FALSE(r2.empty());
  const std::string wired = Wired(Text(), {{"in", {v + ":+", r1 + ":1"}},
                                           {"mid", {r1 + ":2", r2 + ":1"}},
                                           {"0", {r2 + ":2", v + ":-", g + ":g"}}});
  ASSERT_FALSE(wired.empty());
  LoadCircuit(*form, Form(), wired);
  FailOnMessages();
  QTest::mouseClick(form->LMDSpeedButtonVis, Qt::LeftButton);
  QApplication::processEvents();
  auto* vis =
      dynamic_cast<zantrax::TFormEmbeddedVis*>(form->findChild<QWidget*>("FormEmbeddedVis"));
  ASSERT_NE(vis, nullptr);
  QTest::mouseClick(vis->ctlShowVoltageText, Qt::LeftButton);
  ASSERT_TRUE(GoAndPauseFrom(0.3e-3)) << "the run could not be paused";
  FailOnMessages();
  SchematicInFront();
  form->RunMenuHandler("FitCircuitinView1Click");
  QApplication::processEvents();
  ASSERT_NE(LabelAt(r1, "2"), std::nullopt);
  Keep("pulse-source-and-node-labels.png", {SheetPort()});
}

TEST_F(SecondWalkOnScreen, TheBillOfMaterials) {
  if (IsSkipped() || HasFatalFailure()) return;
  for (const char* device :
       {"Resistor_generic", "Capacitor_generic", "Resistor_real", "Clock", "Ground"})
    ASSERT_FALSE(DropNext(device).empty()) << device;
  FailOnMessages();
  QAction* bill = MenuItem("&File", "Create Bill of Materials");
  ASSERT_NE(bill, nullptr);
  bill->trigger();
  QApplication::processEvents();
  auto* tabs = zantrax::AsTabbedWindow(Project()->GetProjectForm());
  auto* shown = tabs ? dynamic_cast<zantrax::TTextForm*>(tabs->CurrentForm()) : nullptr;
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->WholeText().find('\t'), std::string::npos);
  Keep("bill-of-materials.png", {shown->RichEdit});
}

}  // namespace
}  // namespace zxtest
