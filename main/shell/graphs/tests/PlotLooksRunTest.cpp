// The plots editor's look of a plot in the program over real runs on ngspice: "Plot Color"
// offers "Custom..." and its colour dialog; the "Plot Line Style" chosen for the RC low-pass
// project's v(out) is written into the saved project and draws the curve of the project
// opened again.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <filesystem>
#include <fstream>
#include <string>

#include "RCRunSupport.h"
#include "ScriptedDialogs.h"
#include "StarterProgramFixture.h"
#include "zantrax/charts/Chart.h"
#include "zantrax/grapheditors/EditPlotsForm.h"
#include "zantrax/grapheditors/NamedColorBox.h"
#include "zantrax/graphs/GraphDoc.h"
#include "zantrax/graphs/ui/GraphWindow.h"
#include "zantrax/projects/CircuitProject.h"

namespace zxtest {
namespace {

using zantrax::CGraphDoc;
using zantrax::GraphWindow;
using zantrax::TEditPlotsForm;
using zantrax::charts::CChartSeriesQt;

void ClickLine(QListWidget* list, const char* text) {
  const auto found = list->findItems(text, Qt::MatchExactly);
  ASSERT_EQ(found.size(), 1) << text;
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                    list->visualItemRect(found.front()).center());
}

// The cartesian transient graph of the project, its window.
GraphWindow* TransientWindow(zantrax::CCircuitProject& project) {
  GraphWindow* window = nullptr;
  for (zantrax::ProjectGraphDoc* g : project.m_graphDocs)
    if (CGraphDoc* doc = g ? g->AsGraphDoc() : nullptr;
        doc && doc->m_graphType == CGraphDoc::kCartesian && doc->m_analysisKind == 3)
      if (auto* w = dynamic_cast<GraphWindow*>(doc->m_graphForm)) window = w;
  return window;
}

class PlotColorRuns : public RCTransientRuns {
 protected:
  ScriptedDialogs dialogs;
};

TEST_F(PlotColorRuns, CustomInPlotColorAsksTheColourDialogAndTheCurveTakesItsColour) {
  form->resize(1200, 800);
  form->RunBatchClick();
  GraphWindow* window = TransientWindow(*project);
  ASSERT_NE(window, nullptr);
  window->MakeActiveView();
  window->Activate(true);
  auto* out = dynamic_cast<CChartSeriesQt*>(window->FindSeries("v(out)"));
  ASSERT_NE(out, nullptr);
  QTest::mouseClick(form->btnEditPlots, Qt::LeftButton);
  auto* editor = dynamic_cast<TEditPlotsForm*>(form->SideForm(10));
  ASSERT_NE(editor, nullptr);
  ClickLine(editor->ChartListBox1, "v(out)");
  ASSERT_EQ(window->m_selectedSeries, out);
  QComboBox* box = editor->ColorBoxPlot;
  const int custom = box->findText("Custom...");
  ASSERT_EQ(custom, box->count() - 1) << "the last line of the box";

  // A colour without a name: the curve and the plot take it, the box shows it.
  const zantrax::ColorRef chosen = zantrax::Rgb(0x12, 0x34, 0x56);
  dialogs.colors = {chosen};
  box->setCurrentIndex(custom);
  ASSERT_EQ(dialogs.calls.size(), 1u);
  EXPECT_EQ(dialogs.calls.back().kind, "color");
  EXPECT_EQ(out->GetColor(), chosen);
  EXPECT_EQ(window->Document()->FindSignal("v(out)", 0)->color, chosen);
  EXPECT_EQ(zantrax::NamedBoxColor(*box), chosen);
  EXPECT_EQ(box->currentText(), "Custom");
  EXPECT_EQ(box->itemText(box->count() - 1), "Custom...") << "still offered";

  // Cancelled: the curve keeps its colour and the box shows it again.
  dialogs.colors = {std::nullopt};
  box->setCurrentIndex(box->count() - 1);
  EXPECT_EQ(dialogs.calls.size(), 2u);
  EXPECT_EQ(out->GetColor(), chosen);
  EXPECT_EQ(zantrax::NamedBoxColor(*box), chosen);
}

// The graph page's "Grid" shows the run's points in the window's data grid, each curve's x and y
// beside each other, in place of the chart; pressed again, the chart is back.
TEST_F(PlotColorRuns, TheGridButtonListsTheCurvesPointsInPlaceOfTheChart) {
  form->resize(1200, 800);
  form->RunBatchClick();
  GraphWindow* window = TransientWindow(*project);
  ASSERT_NE(window, nullptr);
  window->MakeActiveView();
  window->Activate(true);
  auto* out = dynamic_cast<CChartSeriesQt*>(window->FindSeries("v(out)"));
  ASSERT_NE(out, nullptr);
  auto* button = form->findChild<QToolButton*>("LMDSpeedButtonUseGrid");
  ASSERT_NE(button, nullptr);
  QTest::mouseClick(button, Qt::LeftButton);
  ASSERT_TRUE(window->DataGridShown());
  EXPECT_FALSE(window->CurrentChart()->isVisibleTo(window));
  const QAbstractItemModel* grid = window->ChartGrid1->model();
  ASSERT_NE(grid, nullptr);
  EXPECT_EQ(grid->rowCount(), out->Count());
  int column = -1;
  for (int c = 0; c < grid->columnCount(); ++c)
    if (grid->headerData(c, Qt::Horizontal).toString() == "v(out)") column = c;
  ASSERT_GE(column, 1) << "a column of v(out)";
  const int row = out->Count() / 2;
  // Twelve significant digits.
  EXPECT_NEAR(grid->index(row, column).data().toString().toDouble(), out->YValue(row), 1e-11);
  EXPECT_NEAR(grid->index(row, column - 1).data().toString().toDouble(), out->XValue(row),
              out->XValue(row) * 1e-11);
  QTest::mouseClick(button, Qt::LeftButton);
  EXPECT_FALSE(window->DataGridShown());
  EXPECT_TRUE(window->CurrentChart()->isVisibleTo(window));
}

class LineStyleRuns : public StarterProgram {
 protected:
  // The RC low-pass project copied and opened as the program opens a project file; its AC
  // sweep off.
  zantrax::CCircuitProject* OpenRc() {
    const std::filesystem::path dir = TestDir() / "line_style";
    std::filesystem::create_directories(dir);
    file = dir / "rc_lowpass.cpr";
    std::filesystem::copy_file(platform::testing::DataPath("rc_lowpass.cpr"), file,
                               std::filesystem::copy_options::overwrite_existing);
    zantrax::CCircuitProject* project = OpenProject(file);
    auto* simIF = project ? dynamic_cast<zantrax::CircuitProjectSimIF*>(project->GetProjectSimIF())
                          : nullptr;
    if (simIF) simIF->SetACEnabled(false);
    return simIF ? project : nullptr;
  }
  std::filesystem::path file;
};

TEST_F(LineStyleRuns, ALineStyleChosenForAPlotIsSavedWithTheProjectAndDrawnWhenItRunsAgain) {
  zantrax::CCircuitProject* project = OpenRc();
  ASSERT_NE(project, nullptr);
  platform::testing::Messages().Clear();
  RunTestBatch();
  GraphWindow* window = TransientWindow(*project);
  ASSERT_NE(window, nullptr);
  window->MakeActiveView();
  window->Activate(true);
  QTest::mouseClick(form->btnEditPlots, Qt::LeftButton);
  auto* editor = dynamic_cast<TEditPlotsForm*>(form->SideForm(10));
  ASSERT_NE(editor, nullptr);
  ClickLine(editor->ChartListBox1, "v(out)");
  const int dash = editor->ComboBoxPlotStyle->findText("Dash");
  ASSERT_EQ(dash, 1);
  editor->ComboBoxPlotStyle->setCurrentIndex(dash);
  auto* out = dynamic_cast<CChartSeriesQt*>(window->FindSeries("v(out)"));
  ASSERT_NE(out, nullptr);
  ASSERT_EQ(out->penStyle, zantrax::charts::PenStyle::Dash);

  // The next run keeps the graph's look; the project saved holds the style of its plot.
  RunTestBatch();
  project->Save(false);
  const std::string text = ReadWhole(file);
  EXPECT_NE(text.find("(prop lineStyle 1)"), std::string::npos) << text;

  zantrax::CCircuitProject* again = CloseAndReopen(project, file);
  ASSERT_NE(again, nullptr);
  RunTestBatch();
  for (const std::string& m : platform::testing::Messages().Texts()) ADD_FAILURE() << m;
  GraphWindow* shown = TransientWindow(*again);
  ASSERT_NE(shown, nullptr);
  auto* drawn = dynamic_cast<CChartSeriesQt*>(shown->FindSeries("v(out)"));
  ASSERT_NE(drawn, nullptr);
  EXPECT_EQ(drawn->penStyle, zantrax::charts::PenStyle::Dash);
  EXPECT_FALSE(drawn->penSmallDots);
}

}  // namespace
}  // namespace zxtest
