// The RC low-pass project in the program as shipped (its own start-up, the real schematic
// control, the starter parts database, ngspice): Step pauses where "Time Options..." says, and
// the transient graph of a batch run is made into a table and linearized from the graph and
// table menus.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QMenuBar>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include "MainMenus.h"
#include "Schematic_Graph.h"
#include "StarterProgramFixture.h"
#include "TabCaption.h"
#include "platform/WidgetTestSupport.h"
#include "zantrax/charts/Chart.h"
#include "zantrax/grapheditors/LinearizeForm.h"
#include "zantrax/grapheditors/TimeSettingsForm.h"
#include "zantrax/graphs/GraphDoc.h"
#include "zantrax/graphs/ui/GraphWindow.h"
#include "zantrax/graphs/ui/TableWindow.h"
#include "zantrax/instrument_views/InputOld.h"

namespace zxtest {
namespace {

using platform::testing::DataPath;
using platform::testing::Messages;
using zantrax::CGraphDoc;
using zantrax::GraphWindow;
using zantrax::LinearizeChoice;
using zantrax::TableWindow;
using zantrax::TFormLinearize;

const double kCharged = 1.0 - std::exp(-1.0);  // v(out) at one time constant, 1 ms

class LinearizedRuns : public StarterProgram {
 protected:
  // The RC low-pass project (a 0 to 1 V step into 1k and 1u) with its transient alone,
  // 10 us steps to 2 ms, opened as the program opens a project file.
  zantrax::CCircuitProject* OpenRc() {
    const std::filesystem::path dir = TestDir() / "linearized";
    std::filesystem::create_directories(dir);
    const std::filesystem::path file = dir / "rc_lowpass.cpr";
    std::ofstream(file, std::ios::binary) << ReadWhole(DataPath("rc_lowpass.cpr"));
    zantrax::CCircuitProject* project = OpenProject(file);
    EXPECT_NE(project, nullptr) << "opening " << file << ": "
                                << ::testing::PrintToString(Messages().Texts());
    simIF = project ? dynamic_cast<zantrax::CircuitProjectSimIF*>(project->GetProjectSimIF())
                    : nullptr;
    if (!simIF) return nullptr;
    simIF->SetACEnabled(false);
    simIF->GetAnalysis(3)->SetParamByKeyword("tstop", "2m");
    return project;
  }
  // A click near the widget's top left corner, as a user clicks a window to work in it.
  static void ClickOn(QWidget* widget) {
    ASSERT_NE(widget, nullptr);
    QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(4, 4));
    QApplication::processEvents();
  }
  // The item of the menu bar as it is now, triggered as a click does.
  void Trigger(const char* caption) {
    QAction* item = zantrax::shell::FindMenuItem(form->menuBar()->actions(), caption);
    ASSERT_NE(item, nullptr) << caption << " is not on the menu bar";
    ASSERT_TRUE(item->isEnabled()) << caption;
    item->trigger();
    QApplication::processEvents();
  }
  // "Interpolate (linearize)" of the menu bar, answered as the user answers the form: v(out)
  // alone, degree 1, the step the form offers, and the destination. The step it offered.
  std::string Interpolate(int destination) {
    std::string offered;
    platform::testing::WhenShown([&](QDialog& d) {
      auto& f = dynamic_cast<TFormLinearize&>(d);
      offered = f.FrameInputOldStepInterval->GetValueText();
      f.ComboBoxSignals->setCurrentText("v(out)");
      f.LMDSpinEditDegree->setValue(1);
      QTest::mouseClick(f.DestinationButtons[destination], Qt::LeftButton, {},
                        QPoint(6, f.DestinationButtons[destination]->height() / 2));
      QTest::mouseClick(f.ButtonOk, Qt::LeftButton);
    });
    Trigger("Interpolate (linearize)");
    return offered;
  }
  static CGraphDoc* GraphOf(zantrax::CCircuitProject& project, int kind, int type) {
    for (zantrax::ProjectGraphDoc* g : project.m_graphDocs)
      if (CGraphDoc* doc = g ? g->AsGraphDoc() : nullptr;
          doc && doc->m_graphType == type && doc->m_analysisKind == kind)
        return doc;
    return nullptr;
  }
  static std::string TabCaption(QWidget* window) { return zxtest::TabCaptionOf(window); }

  zantrax::CircuitProjectSimIF* simIF = nullptr;
};

// Step after "Time Options..." set 1 ms pauses the live run about 1 ms in, where v(out) has
// charged to 1 - 1/e; Reset ends the run.
TEST_F(LinearizedRuns, StepPausesAfterTheStepTimeTheTimeOptionsSet) {
  zantrax::CCircuitProject* project = OpenRc();
  ASSERT_NE(project, nullptr);
  project->m_stepSize.SetText("20");
  platform::testing::WhenShown([](QDialog& d) {
    auto& f = dynamic_cast<zantrax::TFormTimeSettings&>(d);
    f.TFrameInputOldStepTime->LMDEditInput->setText("1m");
    QTest::mouseClick(f.ButtonOK, Qt::LeftButton);
  });
  Trigger("Time Options...");
  ASSERT_DOUBLE_EQ(project->m_stepSize.GetDouble(), 1e-3);
  Messages().Clear();

  QTest::mouseClick(form->ButtonStep, Qt::LeftButton);
  QApplication::processEvents();
  FailOnMessages();
  ASSERT_EQ(project->GetRunState(), 1) << "paused";
  zantrax::CSimulationResult* live = simIF->CurrentResults();
  ASSERT_NE(live, nullptr);
  zantrax::TQVSignal* out = live->FindSignal("v(out)");
  zantrax::TQVSignal* time = live->FindSignal("time");
  ASSERT_NE(out, nullptr);
  ASSERT_NE(time, nullptr);
  double v = 0, t = 0;
  ASSERT_TRUE(out->GetNewestReal(v));
  ASSERT_TRUE(time->GetNewestReal(t));
  EXPECT_NEAR(t, 1e-3, 0.05e-3);
  EXPECT_NEAR(v, kCharged, 0.01 * kCharged);

  QTest::mouseClick(form->Reset, Qt::LeftButton);
  QApplication::processEvents();
  EXPECT_EQ(project->GetRunState(), 2);
  EXPECT_FALSE(app().LiveSessionExists()) << "the run ended";
}

// The finished transient graph: a table of its points, then v(out) linearized into the graph
// at the transient's 10 us step, into a new table, and from the table window.
TEST_F(LinearizedRuns, ATransientGraphIsMadeIntoATableAndLinearized) {
  zantrax::CCircuitProject* project = OpenRc();
  ASSERT_NE(project, nullptr);
  Messages().Clear();
  Trigger("Run Test Batch...");
  FailOnMessages();
  CGraphDoc* graph = GraphOf(*project, 3, CGraphDoc::kCartesian);
  ASSERT_NE(graph, nullptr);
  auto* window = dynamic_cast<GraphWindow*>(graph->m_graphForm);
  ASSERT_NE(window, nullptr);
  zantrax::TQVSignal* out = graph->FindSignal("v(out)", 0);
  ASSERT_NE(out, nullptr);
  const int points = graph->GetIndexSignal()->GetLength();
  ASSERT_GT(points, 100);

  // The table of the graph: a line per time point, the last v(out) the graph's last value.
  ClickOn(window->CurrentChart());
  Trigger("Create Table From Graph");
  FailOnMessages();
  CGraphDoc* table = GraphOf(*project, 3, CGraphDoc::kTable);
  ASSERT_NE(table, nullptr);
  auto* grid = dynamic_cast<TableWindow*>(table->m_tableForm);
  ASSERT_NE(grid, nullptr);
  ASSERT_FALSE(grid->Transposed());
  ASSERT_GE(grid->Grid().Lines(), points + 1);
  EXPECT_EQ(grid->Filler().lastLine, points);
  const QString index = QString::fromStdString(graph->GetIndexSignal()->GetFullTitle());
  EXPECT_EQ(grid->CellAt(0, 0), index);
  int column = -1;
  for (int c = 0; c < grid->Grid().Slots(); ++c)
    if (grid->CellAt(0, c) == "v(out)") column = c;
  ASSERT_GE(column, 0);
  const double last = out->GetReal(out->GetLength() - 1);
  EXPECT_DOUBLE_EQ(grid->Grid().Number(column, points), last) << "the graph's last value";
  EXPECT_EQ(grid->CellAt(points, column).toStdString(),
            std::string(grid->Grid().CellText(column, points)));
  std::string title = graph->GetTitle();
  ASSERT_TRUE(title.ends_with("-Graph")) << title;
  EXPECT_EQ(table->GetTitle(), title.substr(0, title.size() - 6) + "-Table");

  // Into the graph itself: the graph shows the copy in place of v(out).
  ClickOn(window->CurrentChart());
  EXPECT_EQ(Interpolate(LinearizeChoice::kSourceDocument), "10u") << "the transient's step";
  FailOnMessages();
  zantrax::TQVSignal* linear = graph->FindSignal("v(out)-linear", 0);
  ASSERT_NE(linear, nullptr);
  ASSERT_EQ(linear->GetLength(), 201);
  zantrax::TQVSignal* newTime = graph->FindSignal("time_linear", 0);
  ASSERT_NE(newTime, nullptr);
  EXPECT_NEAR(newTime->GetReal(100), 1e-3, 1e-12);
  EXPECT_NEAR(linear->GetReal(100), 0.6321, 0.005 * 0.6321);
  EXPECT_EQ(QString::fromStdString(graph->GetIndexSignal()->GetFullTitle()), index)
      << "the graph keeps its index";
  using zantrax::charts::CChartSeriesQt;
  auto* copy = dynamic_cast<CChartSeriesQt*>(window->FindSeries("v(out)-linear"));
  auto* plot = dynamic_cast<CChartSeriesQt*>(window->FindSeries("v(out)"));
  ASSERT_NE(copy, nullptr);
  ASSERT_NE(plot, nullptr);
  EXPECT_TRUE(copy->Active());
  EXPECT_FALSE(plot->Active()) << "the copy shows in place of the plot";

  // Into a new table, in a tab named after the graph.
  Interpolate(LinearizeChoice::kNewTable);
  FailOnMessages();
  CGraphDoc* linearTable = nullptr;
  for (zantrax::ProjectGraphDoc* g : project->m_graphDocs)
    if (CGraphDoc* d = g->AsGraphDoc(); d && d != table && d->m_graphType == CGraphDoc::kTable)
      linearTable = d;
  ASSERT_NE(linearTable, nullptr);
  auto* linearGrid = dynamic_cast<TableWindow*>(linearTable->m_tableForm);
  ASSERT_NE(linearGrid, nullptr);
  EXPECT_EQ(TabCaption(linearGrid), graph->GetTitle() + "Linearized");
  EXPECT_EQ(linearGrid->CellAt(0, 0), index + "_linear");
  EXPECT_EQ(linearGrid->CellAt(0, 1), "v(out)-linear");
  EXPECT_EQ(linearGrid->Filler().lastLine, 201);

  // From the table made of the graph: its grid is refilled with the copy's column.
  ClickOn(grid->m_ctrl->viewport());
  Interpolate(LinearizeChoice::kSourceDocument);
  FailOnMessages();
  bool headed = false;
  for (int c = 0; c < grid->Grid().Slots(); ++c) headed = headed || grid->CellAt(0, c) == "v(out)-linear";
  EXPECT_TRUE(headed) << "the table window shows the new column";
}

}  // namespace
}  // namespace zxtest
