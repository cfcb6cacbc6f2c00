// Go on the speed bar with the step ceiling the entry beside it shows, in the program as
// shipped: the RC low-pass drawn from the menus, its source a slow pulse, run on ngspice. The
// engine's steps never exceed the ceiling, from the run's first point on and after the entry is
// changed while the run goes on, so the graph of the paused run holds a point at least every
// ceiling and the capacitor's charge as the circuit makes it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "DrawnByClicks.h"
#include "RCRunSupport.h"
#include "TestsPanelDriving.h"
#include "zantrax/charts/ChartSeries.h"
#include "zantrax/graphs/GraphDoc.h"
#include "zantrax/graphs/ui/GraphWindow.h"
#include "zantrax/instrument_views/InputOld.h"
#include "zantrax/instrument_views/TimeStepsFrame.h"
#include "zantrax/projects/CircuitProject.h"
#include "zantrax/testspanel/TestsFormNew.h"

namespace zxtest {
namespace {

class FreeRunStepCeiling : public NewcomerWalk {
 protected:
  void SetUp() override {
    NewcomerWalk::SetUp();
    if (HasFatalFailure()) return;
    rc = PlaceRc();
    if (HasFailure()) return;
    WireRc(rc);
    if (HasFailure()) return;
    // The source a pulse from 0 to 1 V, 1 s wide every 2 s, in the sheet a double click opens.
    {
      OnDialog sheet(watchdog, [](QDialog& d) {
        auto* pulse = Named<QRadioButton>(d, "pulse");
        if (!pulse) return;
        QTest::mouseClick(pulse, Qt::LeftButton, {}, QPoint(6, pulse->height() / 2));
        for (const auto& [keyword, value] : {std::pair{"V1", "0"}, {"V2", "1"}, {"Tr", "1u"},
                                             {"Tf", "1u"}, {"Pw", "1"}, {"Period", "2"}})
          SetRow(d, keyword, value);
        Ok(d)->click();
      });
      DoubleClickAt((rc.vPlus + rc.vMinus) / 2);
      ASSERT_TRUE(sheet.shown) << "a double click on the source opened nothing";
    }
    SheetCtl()->SetParamValue(rc.r, "resistance", "1k", 1);
    SheetCtl()->SetParamValue(rc.c, "capacitance", "1u", 1);
    FailOnMessages();
    project = Sheet()->Document()->GetProject();
    ASSERT_NE(project, nullptr);
    // A 5 ms transient ticked on the Tests page and run there first, as a newcomer tries it.
    zantrax::TTestsFormNew* panel = OpenTestsPage(*form);
    ASSERT_NE(panel, nullptr);
    if (!panel->Checked("CheckBoxTran")) ClickNamed(*panel, "CheckBoxTran");
    ClickNamed(*panel, "LMDButtonTran");
    zantrax::TFrameInputOld* stop = panel->FrameTimeStepsTransient->FrameInputOldStopTime;
    stop->LMDEditInput->selectAll();
    QTest::keyClicks(stop->LMDEditInput, "5m");
    QTest::keyClick(stop->LMDEditInput, Qt::Key_Return);
    ClickNamed(*panel, "LMDSpeedButtonRunTest");
    FailOnMessages();
    const Points tested = GraphPoints();
    ASSERT_GT(tested.t.size(), 2u) << "the Tests page's run drew no v(out)";
    EXPECT_NEAR(tested.t.back(), 5e-3, 1e-9);
    EXPECT_NEAR(YAtTime(tested, 1e-3), 1 - std::exp(-1.0), 0.01);
  }
  void TearDown() override {
    if (form && project && project->m_runState == 1) form->ResetClick();
    NewcomerWalk::TearDown();
  }

  // The step-ceiling entry typed over and Enter pressed in it, as a user changes it.
  void TypeStepCeiling(const QString& text) {
    QLineEdit* entry = form->InputVFrameStep;
    entry->setFocus();
    entry->selectAll();
    QTest::keyClicks(entry, text);
    QTest::keyClick(entry, Qt::Key_Return);
    QApplication::processEvents();
  }

  // Go on the speed bar; while it runs, each of the stops' actions once the run's time has
  // passed that stop's time, then Pause once it has passed `pauseAt`. False when the run could
  // not be paused.
  bool GoWithStops(double pauseAt, std::vector<std::pair<double, std::function<void()>>> stops) {
    bool paused = false;
    std::size_t next = 0;
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
      if (paused || !form->Pause->isEnabled()) return;
      const double t = app().LiveSimulationTime();
      if (next < stops.size() && t >= stops[next].first) {
        stops[next].second();
        ++next;
        return;
      }
      if (next < stops.size() || t < pauseAt) return;
      paused = true;
      QTest::mouseClick(form->Pause, Qt::LeftButton);
    });
    poll.start();
    ClickGo();
    poll.stop();
    QApplication::processEvents();
    return paused;
  }

  struct Points {
    std::vector<double> t, v;
  };
  // The points of v(out) on the newest transient graph.
  Points GraphPoints() {
    Points p;
    zantrax::GraphWindow* window = nullptr;
    for (zantrax::ProjectGraphDoc* g : project->m_graphDocs)
      if (zantrax::CGraphDoc* doc = g ? g->AsGraphDoc() : nullptr;
          doc && doc->m_graphType == zantrax::CGraphDoc::kCartesian && doc->m_analysisKind == 3)
        window = dynamic_cast<zantrax::GraphWindow*>(doc->m_graphForm);
    if (!window) return p;
    // The capacitor's top node, named by the tip over its pin.
    const std::string tip = TipAt(Pin(MapFromPins(), rc.c, rc.cTop));
    auto* curve = dynamic_cast<zantrax::charts::CChartSeriesQt*>(
        window->FindSeries("v(" + tip.substr(0, tip.find(' ')) + ")"));
    for (int i = 0; curve && i < curve->Count(); ++i) {
      p.t.push_back(curve->XValue(i));
      p.v.push_back(curve->YValue(i));
    }
    return p;
  }
  // The points the live run added to the graph: those after the last point whose time is
  // earlier than the one before it (where the live run began again from 0).
  Points LiveRun() {
    const Points all = GraphPoints();
    std::size_t from = 0;
    for (std::size_t i = 1; i < all.t.size(); ++i)
      if (all.t[i] < all.t[i - 1]) from = i;
    Points p;
    p.t.assign(all.t.begin() + static_cast<std::ptrdiff_t>(from), all.t.end());
    p.v.assign(all.v.begin() + static_cast<std::ptrdiff_t>(from), all.v.end());
    return p;
  }
  // v(out) where the points first reach the time, between the points around it.
  static double YAtTime(const Points& p, double t) {
    for (std::size_t i = 1; i < p.t.size(); ++i)
      if (p.t[i] >= t)
        return p.v[i - 1] + (p.v[i] - p.v[i - 1]) * (t - p.t[i - 1]) / (p.t[i] - p.t[i - 1]);
    return std::nan("");
  }
  // The largest step between two of the points.
  static double LargestStep(const Points& p) {
    double largest = 0;
    for (std::size_t i = 1; i < p.t.size(); ++i) largest = std::max(largest, p.t[i] - p.t[i - 1]);
    return largest;
  }

  DrawnRc rc;
  zantrax::CCircuitProject* project = nullptr;
};

// The ceiling shown when Go is pressed is the engine's from the run's first point: with 1 us,
// 1 ms of the circuit takes a thousand steps, and the charge paused there is the RC's.
TEST_F(FreeRunStepCeiling, GoTakesNoStepLongerThanTheCeilingTheEntryShows) {
  if (HasFatalFailure()) return;
  // The Tests page's transient left its ceiling in the entry.
  ASSERT_EQ(form->InputVFrameStep->text().toStdString(), "1u");
  ASSERT_TRUE(GoWithStops(1e-3, {})) << "the run could not be paused";
  FailOnMessages();
  ASSERT_EQ(project->m_runState, 1) << "paused";
  const Points p = LiveRun();
  ASSERT_GT(p.t.size(), 2u) << "the paused run holds no points";
  const double end = p.t.back();
  EXPECT_GE(end, 1e-3);
  EXPECT_LT(end, 0.1) << "far more circuit time than 1 us steps could have made";
  EXPECT_LE(LargestStep(p), 1e-6 * (1 + 1e-6));
  EXPECT_GE(static_cast<double>(p.t.size()), end / 1e-6) << "a point at least every 1 us";
  // The charge of 1 k and 1 u at the paused time: 63 % at 1 ms.
  const double expected = 1 - std::exp(-end / 1e-3);
  EXPECT_NEAR(p.v.back(), expected, 0.01) << "at " << end << " s";
  // The speed bar reads the paused time.
  EXPECT_NEAR(ReadoutValue(form->LMDProgress->text().chopped(1)), end, 0.01 * end)
      << form->LMDProgress->text().toStdString();
}

// A ceiling typed while the run goes on reaches the engine: a longer one lets the steps grow to
// it, a shorter one holds them under it. The engine may run ahead of the graph by the points on
// their way, so each ceiling is judged by the points well after it was typed.
TEST_F(FreeRunStepCeiling, ACeilingTypedDuringTheRunTakesEffect) {
  if (HasFatalFailure()) return;
  double raisedAt = 0, loweredAt = 0;
  ASSERT_TRUE(GoWithStops(0.12, {{0.5e-3,
                                 [&] {
                                   raisedAt = app().LiveSimulationTime();
                                   TypeStepCeiling("10u");
                                 }},
                                {0.05,
                                 [&] {
                                   loweredAt = app().LiveSimulationTime();
                                   TypeStepCeiling("4u");
                                 }}}))
      << "the run could not be paused";
  FailOnMessages();
  const Points p = LiveRun();
  ASSERT_GT(p.t.size(), 1000u);
  ASSERT_GT(raisedAt, 0);
  ASSERT_GT(loweredAt, raisedAt);
  ASSERT_GE(p.t.back(), 0.12);
  double before = 0, raised = 0, lowered = 0;
  for (std::size_t i = 1; i < p.t.size(); ++i) {
    const double step = p.t[i] - p.t[i - 1];
    if (p.t[i] <= raisedAt) before = std::max(before, step);
    if (p.t[i - 1] > 0.01 && p.t[i] < loweredAt) raised = std::max(raised, step);
    if (p.t[i - 1] > loweredAt + 0.04) lowered = std::max(lowered, step);
  }
  EXPECT_LE(before, 1e-6 * (1 + 1e-6));
  EXPECT_GT(raised, 5e-6) << "the longer ceiling let no step grow";
  EXPECT_LE(raised, 10e-6 * (1 + 1e-6));
  EXPECT_LE(lowered, 4e-6 * (1 + 1e-6));
  // The pulse is high for its first second: the capacitor is charged.
  EXPECT_NEAR(p.v.back(), 1.0, 1e-3);
}

}  // namespace
}  // namespace zxtest
