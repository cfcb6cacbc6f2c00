// The wire, net and search commands in the program as shipped: an RC low-pass drawn by clicks
// in the real control's view; the wire menu's Rename Net names the node in the deck, Find Part
// brings C1 into the middle of the window and leaves it picked for the Edit menu's Cut, Copy and
// Delete, the net animation reaches the program's handler, and
// Simulation -> "Check for Wiring Errors" opens the report in a text window.
#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QApplication>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "DrawnByClicks.h"
#include "TestsPanelDriving.h"
#include "ProjectSimIfBinding.h"
#include "zantrax/charts/ChartSeries.h"
#include "Schematic_Graph.h"
#include "TabCaption.h"
#include "TextForms.h"
#include "platform/WidgetTestSupport.h"

namespace zxtest {
namespace {

using platform::testing::Messages;
using platform::testing::WhenShown;

class WireCommandsRun : public NewcomerWalk {
 protected:
  // The context menu at the point: its title and its items' enabled states by text; the item
  // of the caption chosen when one is given (its dialog answered by `answer`).
  struct Shown {
    QString title;
    std::map<QString, bool> enabled;
  };
  Shown ContextMenu(QPoint at, const QString& choose, std::function<void(QDialog&)> answer = {}) {
    Shown shown;
    QTimer::singleShot(0, [&] {
      auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      if (!menu) return;
      shown.title = menu->title();
      QAction* chosen = nullptr;
      for (QAction* action : menu->actions()) {
        shown.enabled[action->text()] = action->isEnabled();
        if (action->text() == choose) chosen = action;
      }
      menu->close();
      if (answer) WhenShown(answer);
      if (chosen) chosen->trigger();
    });
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, SheetPort()->mapToGlobal(at));
    QApplication::sendEvent(SheetPort(), &event);
    QApplication::processEvents();
    return shown;
  }
  // A picture of the main window, when asked for (ZX_SCREEN_DIR set, as the screen walk does).
  void Shot(const char* name) {
    if (const char* dir = std::getenv("ZX_SCREEN_DIR")) {
      EXPECT_TRUE(form->grab().save(QString("%1/%2.png").arg(dir, name)));
    }
  }
  static std::function<void(QDialog&)> Type(const QString& text) {
    return [text](QDialog& dialog) {
      auto* input = dialog.findChild<QLineEdit*>();
      ASSERT_NE(input, nullptr);
      input->setText(text);
      dialog.accept();
    };
  }
  // Check for Wiring Errors chosen from the "&Simulation" menu: the text window in front that
  // holds its report, or null (each missing step a failure).
  zantrax::TTextForm* WiringReport() {
    QAction* item = MenuItem("&Simulation", "Check for Wiring Errors");
    if (!item) return nullptr;
    item->trigger();
    QApplication::processEvents();
    auto* window = dynamic_cast<zantrax::TTabCircuitsForm*>(app().m_activeProjectForm);
    if (!window) {
      ADD_FAILURE() << "no project window in front";
      return nullptr;
    }
    auto* text = dynamic_cast<zantrax::TTextForm*>(window->CurrentForm());
    if (!text) ADD_FAILURE() << "the report is not in a text window";
    return text;
  }
};

TEST_F(WireCommandsRun, RenameNetFromTheWireMenuNamesTheNodeTheDeckUses) {
  if (HasFatalFailure()) return;
  const DrawnRc rc = PlaceRc();
  if (HasFailure()) return;
  WireRc(rc);
  const QPoint onWire((rc.r2.x() + rc.top.x()) / 2, rc.r2.y());
  QString asked;
  const Shown menu = ContextMenu(onWire, "Rename Net...", [&](QDialog& dialog) {
    asked = dialog.windowTitle();
    Type("out")(dialog);
  });
  EXPECT_EQ(menu.title, "Wire Operations");
  EXPECT_TRUE(menu.enabled.at("Rename Wire..."));
  EXPECT_TRUE(menu.enabled.at("Rename Net..."));
  EXPECT_EQ(asked, "Edit Node Name");
  const std::string body = Body();
  EXPECT_NE(body.find(" out "), std::string::npos) << body;
  const std::string c1 = body.substr(body.find(rc.c));
  EXPECT_NE(c1.substr(0, c1.find('\n')).find("out"), std::string::npos) << body;
}

TEST_F(WireCommandsRun, FindPartBringsThePartIntoTheMiddleByKeyAndByMenu) {
  if (HasFatalFailure()) return;
  const DrawnRc rc = PlaceRc();
  if (HasFailure()) return;
  WireRc(rc);
  auto* view = CircuitViewOf(Sheet());
  for (int how = 0; how < 2; ++how) {
    // Close enough that the part can stand in the middle without scrolling past the origin.
    SheetCtl()->DoOnViewZoom2(how == 0 ? 4 : 3);
    QApplication::processEvents();
    WhenShown(Type(QString::fromStdString(rc.c)));
    if (how == 0) {
      view->setFocus();
      QTest::keyClick(view, Qt::Key_F, Qt::ControlModifier);
    } else {
      QAction* item = MenuItem("&Edit", "Find Part in Circuit...");
      ASSERT_NE(item, nullptr);
      item->trigger();
    }
    QApplication::processEvents();
    EXPECT_NE(SheetCtl()->PartSelectionExists(), 0) << how;
    // The middle of the window in logical units (8 a scroll unit) against the middle of C1's
    // pins.
    const std::map<std::string, QPoint> pins = PinVertices(SheetText(), rc.c);
    ASSERT_EQ(pins.size(), 2u);
    const QPoint part = (pins.begin()->second + pins.rbegin()->second) / 2;
    // Within a sixth of the window of its middle: the part's centre is its symbol's, which
    // need not be the middle of its pins.
    const auto off = [](const QScrollBar* bar, int at) {
      return std::abs((bar->value() + bar->pageStep() / 2) * 8 - at) * 6 / (bar->pageStep() * 8);
    };
    EXPECT_EQ(off(view->horizontalScrollBar(), part.x()), 0) << how;
    EXPECT_EQ(off(view->verticalScrollBar(), part.y()), 0) << how;
  }
  Shot("find-part");
}

// The part Find Part picked is picked for the main window's edit commands too: Cut, Copy and
// Delete are offered at once, and Delete takes the part out of the deck.
TEST_F(WireCommandsRun, ThePartFindPartPickedCanBeDeletedFromTheEditMenu) {
  if (HasFatalFailure()) return;
  const DrawnRc rc = PlaceRc();
  if (HasFailure()) return;
  WireRc(rc);
  // A click on empty paper first, so that nothing is picked before the search.
  ClickAt(QPoint(5, 5));
  QAction* del = form->findChild<QAction*>("MenuItemDelete");
  ASSERT_NE(del, nullptr);
  ASSERT_FALSE(del->isEnabled());
  WhenShown(Type(QString::fromStdString(rc.c)));
  QAction* find = MenuItem("&Edit", "Find Part in Circuit...");
  ASSERT_NE(find, nullptr);
  find->trigger();
  QApplication::processEvents();
  ASSERT_NE(SheetCtl()->PartSelectionExists(), 0);
  for (const char* name : {"MenuItemCut", "MenuItemCopy", "MenuItemDelete"}) {
    QAction* item = form->findChild<QAction*>(name);
    ASSERT_NE(item, nullptr) << name;
    EXPECT_TRUE(item->isEnabled()) << name;
  }
  const int parts = SheetCtl()->GetPartsListCount();
  del->trigger();
  QApplication::processEvents();
  EXPECT_EQ(SheetCtl()->GetPartsListCount(), parts - 1);
  EXPECT_EQ(Body().find(rc.c + " "), std::string::npos) << Body();
}

TEST_F(WireCommandsRun, TheNetAnimationItemReachesTheProgramsHandler) {
  if (HasFatalFailure()) return;
  const DrawnRc rc = PlaceRc();
  if (HasFailure()) return;
  WireRc(rc);
  platform::testing::Messages().Clear();
  const QPoint onWire((rc.r2.x() + rc.top.x()) / 2, rc.r2.y());
  ContextMenu(onWire, "Set Net Animation Properties...");
  EXPECT_TRUE(platform::testing::Messages().Contains("Set Node Animation"));
}

TEST_F(WireCommandsRun, CheckForWiringErrorsOpensTheReportInATextWindow) {
  if (HasFatalFailure()) return;
  const DrawnRc rc = PlaceRc();
  if (HasFailure()) return;
  WireRc(rc, 1);  // the source to the resistor only: R1's other end dangles
  zantrax::TTextForm* text = WiringReport();
  ASSERT_NE(text, nullptr);
  const std::string report = text->WholeText();
  EXPECT_NE(report.find("Dangling pin\t" + rc.r + ":"), std::string::npos) << report;
  Shot("wiring-report");
}

// A resistor just dropped and wired to nothing, a run started by F5 and by Go: the run's checks
// say the missing ground once and list the dangling pins after it.
class RunChecks : public WireCommandsRun {
 protected:
  void ExpectOneGroundWarning(const std::function<void()>& start) {
    if (HasFatalFailure()) return;
    // The pointer may still stand where an earlier test left it, on the first place: moved
    // away, its move onto that place is seen.
    QTest::mouseMove(Port(), QPoint(1, 1));
    ASSERT_FALSE(PlaceNext("Resistor_generic").empty());
    watchdog.stop();  // the run's warnings are message boxes the test reads
    Messages().Clear();
    // A live run goes on until the user ends it: Reset, once it has started.
    QTimer user;
    user.setInterval(50);
    QObject::connect(&user, &QTimer::timeout, [this] {
      if (app().HasLiveSession()) form->ResetClick();
    });
    user.start();
    start();
    user.stop();
    QApplication::processEvents();
    if (app().HasLiveSession()) form->ResetClick();
    const std::vector<std::string> said = Messages().Texts();
    EXPECT_EQ(std::count(said.begin(), said.end(), "Warning- No ground in circuit."), 1)
        << ::testing::PrintToString(said);
    const auto dangling = std::find_if(said.begin(), said.end(), [](const std::string& m) {
      return m.find("Dangling pin") != std::string::npos;
    });
    EXPECT_NE(dangling, said.end()) << ::testing::PrintToString(said);
  }
};

TEST_F(RunChecks, F5WarnsOfTheMissingGroundOnce) {
  ExpectOneGroundWarning([this] { QTest::keyClick(SheetPort(), Qt::Key_F5); });
}

TEST_F(RunChecks, GoWarnsOfTheMissingGroundOnce) {
  ExpectOneGroundWarning([this] { form->GoClick(); });
}

TEST_F(WireCommandsRun, ACircuitWithoutWiringErrorsSaysSoInTheReportWindow) {
  if (HasFatalFailure()) return;
  const DrawnRc rc = PlaceRc();
  if (HasFailure()) return;
  WireRc(rc);
  zantrax::TTextForm* text = WiringReport();
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->WholeText(), "No wiring errors were found.");
  // The tab says what the window holds.
  const std::string caption = TabCaptionOf(text);
  EXPECT_EQ(caption.rfind("Wiring Errors", 0), 0u) << caption;
}


// The transient of the drawn RC run from the Tests page, its capacitor's net renamed "out" by
// the wire menu and the transient run again: the new run's graph plots v(out) at once, and the
// preset plots and the first run's graph call the node by its new name too.
TEST_F(WireCommandsRun, ARenamedNetStaysOnThePresetPlotsAndTheGraphsOfTheProject) {
  if (HasFatalFailure()) return;
  DrawnRc rc;
  DrawAcRc(rc);
  if (HasFailure()) return;
  zantrax::CCircuitProject* project = Sheet()->Document()->GetProject();
  zantrax::TTestsFormNew* panel = OpenTestsPage(*form);
  ASSERT_NE(panel, nullptr);
  auto runTransient = [&]() -> zantrax::CGraphDoc* {
    if (!panel->Checked("CheckBoxTran")) ClickNamed(*panel, "CheckBoxTran");
    OpenRowOutputPage(*panel, "LMDButtonTran", panel->TabSheetSingle);
    ClickNamed(*panel, "LMDSpeedButtonRunTest");
    FailOnMessages();
    zantrax::CGraphDoc* newest = nullptr;
    for (zantrax::ProjectGraphDoc* d : project->m_graphDocs)
      if (zantrax::CGraphDoc* g = d ? d->AsGraphDoc() : nullptr;
          g && g->m_analysisKind == 3 && g->m_graphType == zantrax::CGraphDoc::kCartesian &&
          !g->HasTemplateMark())
        newest = g;
    return newest;
  };
  auto seriesOf = [](zantrax::CGraphDoc& graph) {
    std::vector<std::string> names;
    if (auto* window = dynamic_cast<zantrax::GraphWindow*>(graph.GetGraphForm(false)))
      for (const QString& n : window->CurrentChart()->LegendNames()) names.push_back(n.toStdString());
    return names;
  };
  auto presetPlots = [&] {
    std::vector<std::string> names;
    auto* simIF = dynamic_cast<zantrax::CircuitProjectSimIF*>(project->GetProjectSimIF());
    for (int i = 0; simIF && i < simIF->GetTemplateCount(); ++i)
      if (auto* t = dynamic_cast<zantrax::CGraphDoc*>(simIF->GetTemplate(i));
          t && t->m_analysisKind == 3)
        for (const zantrax::TQVSignal* p : t->m_signalList)
          if (p && !p->deleted) names.push_back(std::string(p->GetFullTitle()));
    return names;
  };
  const auto holds = [](const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
  };

  zantrax::CGraphDoc* first = runTransient();
  ASSERT_NE(first, nullptr) << "the run opened no transient graph";
  const std::string tip = TipAt(rc.top);
  const std::string numbered = "v(" + tip.substr(0, tip.find(' ')) + ")";
  ASSERT_TRUE(holds(seriesOf(*first), numbered)) << testing::PrintToString(seriesOf(*first));
  ASSERT_TRUE(holds(presetPlots(), numbered)) << testing::PrintToString(presetPlots());

  const QPoint onWire((rc.r2.x() + rc.top.x()) / 2, rc.r2.y());
  ContextMenu(onWire, "Rename Net...", Type("out"));
  ASSERT_TRUE(QTest::qWaitFor([this] { return !app().m_schematicJobs.AnyPending(); }, 5000));
  FailOnMessages();
  EXPECT_TRUE(holds(presetPlots(), "v(out)")) << testing::PrintToString(presetPlots());
  EXPECT_FALSE(holds(presetPlots(), numbered)) << testing::PrintToString(presetPlots());
  // The first run's graph, brought to the front, names its curve so in its legend.
  ASSERT_NE(ShowGraphWindow(*project, *first), nullptr);
  EXPECT_TRUE(holds(seriesOf(*first), "v(out)")) << testing::PrintToString(seriesOf(*first));
  EXPECT_FALSE(holds(seriesOf(*first), numbered)) << testing::PrintToString(seriesOf(*first));

  zantrax::CGraphDoc* second = runTransient();
  ASSERT_NE(second, nullptr);
  ASSERT_NE(second, first);
  const std::vector<std::string> shown = seriesOf(*second);
  EXPECT_TRUE(holds(shown, "v(out)")) << testing::PrintToString(shown);
  auto* window = dynamic_cast<zantrax::GraphWindow*>(second->GetGraphForm(false));
  ASSERT_NE(window, nullptr);
  auto* curve = dynamic_cast<zantrax::charts::CChartSeriesQt*>(window->FindSeries("v(out)"));
  ASSERT_NE(curve, nullptr);
  EXPECT_GT(curve->Count(), 10) << "the curve holds the run's points";
}

}  // namespace
}  // namespace zxtest
