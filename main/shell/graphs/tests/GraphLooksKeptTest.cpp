// What the graph options editor sets on a new graph of the program, kept and shown: a custom
// axis turned, coloured and moved to the other side, and an axis title hidden, come back so
// from the saved chart file; axis labels without their own format follow the Basic page's
// metric suffix box; "Show &Grid" shows whether the window's data grid is up.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <filesystem>
#include <string>

#include "EditGraphFixture.h"
#include "MainFormUnit.h"
#include "platform/TestSupport.h"
#include "zantrax/charts/Chart.h"
#include "zantrax/graphs/GraphDoc.h"
#include "zantrax/graphs/ui/GraphWindow.h"
#include "zantrax/projects/CircuitProject.h"

namespace zxtest {
namespace {

using zantrax::GraphWindow;
using zantrax::charts::CChartAxis;

class GraphLooksKept : public EditGraphProgram {
 protected:
  void SetUp() override {
    EditGraphProgram::SetUp();
    if (HasFatalFailure()) return;
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    platform::testing::Messages().Clear();
  }
  void Choose(int entry) {
    Reveal(editor->ComboBoxAxis);
    editor->ComboBoxAxis->setCurrentIndex(entry);
  }
  // The graph menu's item, triggered as a click does.
  void Menu(const QString& top, const QString& caption) {
    for (QAction* t : form->menuBar()->actions())
      if (t->text() == top && t->menu())
        if (QAction* item = Find(t->menu(), caption)) {
          item->trigger();
          return;
        }
    ADD_FAILURE() << "no item " << caption.toStdString();
  }
  // The texts of the axis's labels as last drawn.
  static QStringList Labels(const CChartAxis& axis) {
    QStringList texts;
    for (const CChartAxis::DrawnLabel& l : axis.DrawnLabels()) texts << l.text;
    return texts;
  }
  // Some label carries an SI suffix letter.
  static bool Suffixed(const QStringList& labels) {
    for (const QString& l : labels)
      if (!l.isEmpty() && (l.back() == 'm' || l.back() == 'u')) return true;
    return false;
  }
};

TEST_F(GraphLooksKept, AChartFileKeepsAnAxissColourItsShownTitleAndACustomAxissSide) {
  // The left axis's title hidden on the Title page.
  Chart().LeftAxis()->titleCaption = "Volts";
  Choose(2);
  Reveal(editor->CheckBoxAxisTitleShow);
  ASSERT_TRUE(editor->CheckBoxAxisTitleShow->isChecked());
  Click(editor->CheckBoxAxisTitleShow);
  EXPECT_FALSE(Chart().LeftAxis()->titleVisible);
  // A custom axis, green, horizontal, on the other side.
  Click(editor->LMDSpdBtnAddAxis);
  platform::testing::Messages().Clear();
  ASSERT_EQ(Chart().AxisCount(), 7);
  CChartAxis& custom = *Chart().Axis(6);
  dialogs.colors = {0x00FF00u};
  Click(editor->ColorBoxAxisColor);
  Click(editor->LMDRadioButtonHorizontal);
  Click(editor->CheckBoxOtherSide);
  ASSERT_TRUE(custom.Horizontal());
  ASSERT_TRUE(custom.otherSide);
  ASSERT_EQ(custom.axisColor, QColor(0, 255, 0));

  const std::string path = (std::filesystem::path(platform::testing::TempDir()) / "look.tee").string();
  std::filesystem::remove(path);
  dialogs.answers = {path};
  Menu("&File", "&Save Graph");
  ASSERT_TRUE(std::filesystem::exists(path));

  const int before = workspace().GetActiveProject()->m_graphDocs.GetSize();
  dialogs.answers = {path};
  Menu("&File", "Open Graph...");
  zantrax::CCircuitProject* project = workspace().GetActiveProject();
  ASSERT_EQ(project->m_graphDocs.GetSize(), before + 1);
  auto* opened =
      dynamic_cast<GraphWindow*>(project->m_graphDocs[before]->AsGraphDoc()->m_graphForm);
  ASSERT_NE(opened, nullptr);
  ASSERT_NE(opened, graph);
  zantrax::charts::CChart& back = *opened->CurrentChart();
  ASSERT_EQ(back.AxisCount(), 7);
  EXPECT_FALSE(back.LeftAxis()->titleVisible);
  EXPECT_TRUE(back.BottomAxis()->titleVisible);
  EXPECT_TRUE(back.Axis(6)->Horizontal());
  EXPECT_TRUE(back.Axis(6)->otherSide);
  EXPECT_EQ(back.Axis(6)->axisColor, QColor(0, 255, 0));
  EXPECT_EQ(back.BottomAxis()->axisColor, QColor(Qt::black));
  EXPECT_TRUE(back.BottomAxis()->Horizontal());
  EXPECT_FALSE(back.LeftAxis()->Horizontal());
}

TEST_F(GraphLooksKept, LabelsOfAnAxisWithoutItsOwnFormatFollowTheGraphsMetricBox) {
  CChartAxis& left = *Chart().LeftAxis();
  left.automatic = false;
  left.SetMinMax(0, 3e-3);
  Chart().Replot();
  ASSERT_TRUE(editor->LMDCheckBoxUseMetricSuffix->isChecked());
  EXPECT_TRUE(Suffixed(Labels(left))) << Labels(left).join(" ").toStdString();

  // The Basic page's box unticked: the left axis, which has no format of its own, labels
  // without suffixes, although its own metric flag is still set.
  Click(editor->LMDCheckBoxUseMetricSuffix);
  ASSERT_EQ(graph->Document()->m_numberFormat, 0);
  ASSERT_TRUE(graph->IsAxisAutoFormat(&left));
  Chart().Replot();
  EXPECT_FALSE(Suffixed(Labels(left))) << Labels(left).join(" ").toStdString();

  // Its own format, with its metric box ticked, gives the suffixes back.
  Choose(2);
  Reveal(editor->LMDCheckBoxOverrideDefaultFormat);
  Click(editor->LMDCheckBoxOverrideDefaultFormat);
  if (!editor->LMDCheckBoxAxisMetricSuffix->isChecked())
    Click(editor->LMDCheckBoxAxisMetricSuffix);
  Chart().Replot();
  EXPECT_TRUE(Suffixed(Labels(left))) << Labels(left).join(" ").toStdString();
}

TEST_F(GraphLooksKept, ShowGridShowsWhetherTheWindowsDataGridIsUp) {
  auto* button = form->findChild<QToolButton*>("LMDSpeedButtonUseGrid");
  ASSERT_NE(button, nullptr);
  EXPECT_FALSE(editor->LMDCheckBoxGrid->isChecked());
  EXPECT_FALSE(editor->LMDCheckBoxGrid->isEnabled());
  graph->MakeActiveView();
  QTest::mouseClick(button, Qt::LeftButton);
  EXPECT_TRUE(graph->DataGridShown());
  EXPECT_TRUE(editor->LMDCheckBoxGrid->isChecked());
  EXPECT_TRUE(graph->ChartGrid1->isVisibleTo(graph));
  EXPECT_FALSE(graph->CurrentChart()->isVisibleTo(graph));
  QTest::mouseClick(button, Qt::LeftButton);
  EXPECT_FALSE(graph->DataGridShown());
  EXPECT_FALSE(editor->LMDCheckBoxGrid->isChecked());
  EXPECT_TRUE(graph->CurrentChart()->isVisibleTo(graph));
}

}  // namespace
}  // namespace zxtest
