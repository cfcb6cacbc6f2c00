// A new graph with the "Edit Graph" side page opened by its button, on a real X display: the
// graph window and the graph options editor beside it, the screen grabbed whole.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <cmath>
#include <cstdlib>
#include <iostream>

#include "DialogDriving.h"
#include "EditGraphForm.h"
#include "MainFormUnit.h"
#include "ScreenGrab.h"
#include "ShellFixture.h"
#include "zantrax/graphs/ui/GraphWindow.h"
#include "zantrax/projects/CircuitProject.h"
#include "zantrax/projects/CircuitWorkspace.h"
#include "xspice/xspice.h"

namespace zxtest {
namespace {

class GraphEditorOnScreen : public MainWindowOnScreen {
 protected:
  void SetUp() override {
    MainWindowOnScreen::SetUp();
    if (Stopped()) return;
    QTest::qWait(300);
  }

  // A new graph ("File" > "New Graph") with the editor opened by its button.
  void OpenEditorOnNewGraph() {
    graph = NewGraph();
    ASSERT_NE(graph, nullptr);
    graph->MakeActiveView();
    QTest::mouseClick(form->LMDSpeedButtonGraphEdit, Qt::LeftButton);
    editor = dynamic_cast<zantrax::TFormEditGraph*>(form->SideForm(5));
    ASSERT_NE(editor, nullptr);
    ASSERT_EQ(editor->Graph(), graph);
    QTest::qWait(300);
  }

  zantrax::GraphWindow* graph = nullptr;
  zantrax::TFormEditGraph* editor = nullptr;
};

TEST_F(GraphEditorOnScreen, TheEditorBesideANewGraphIsOnScreenAsItDraws) {
  QScreen* screen = form->screen();
  ASSERT_NE(screen, nullptr);
  OpenEditorOnNewGraph();
  if (HasFatalFailure()) return;
  if (QWidget* focus = QApplication::focusWidget()) focus->clearFocus();

  const std::vector<QWidget*> areas = {editor->PageControlGraphSetup, graph};
  const QPixmap grab = GrabWhenDrawn(screen, areas);
  ASSERT_FALSE(grab.isNull());
  const std::filesystem::path png = ScreenFolder() / "graph-editor.png";
  ASSERT_TRUE(grab.save(QString::fromStdString(png.string()), "PNG")) << png;
  std::cout << "screen grab: " << png.string() << "\n";

  // The editor's pages in their colours, its graph colour box black as the chart's back wall
  // colour is, and the graph drawn beside it.
  const QImage pages = AreaOf(grab, editor->PageControlGraphSetup, screen);
  EXPECT_GT(ColourCount(pages), 10) << "see " << png;
  const QImage wall = AreaOf(grab, editor->ColorBoxGraph, screen);
  // The middle of the box, inside its frame.
  int black = 0, inside = 0;
  for (int y = wall.height() / 4; y < wall.height() * 3 / 4; ++y)
    for (int x = wall.width() / 4; x < wall.width() * 3 / 4; ++x, ++inside)
      if (qRed(wall.pixel(x, y)) < 10 && qGreen(wall.pixel(x, y)) < 10 &&
          qBlue(wall.pixel(x, y)) < 10)
        ++black;
  EXPECT_GT(inside, 0);
  EXPECT_GT(black, inside * 9 / 10) << "see " << png;
  EXPECT_GT(ColourCount(AreaOf(grab, graph, screen)), 10) << "the graph; see " << png;
  EXPECT_TRUE(editor->PageControlGraphSetup->isVisible());
  EXPECT_EQ(editor->PageControlGraphSetup->tabText(0), "&Basic");
}

// The "&Text" page's title memo with two lines typed, and the graph beside it drawing them.
TEST_F(GraphEditorOnScreen, TheTitleTypedInTheTextPageIsTheGraphsTwoLineTitle) {
  QScreen* screen = form->screen();
  ASSERT_NE(screen, nullptr);
  OpenEditorOnNewGraph();
  if (HasFatalFailure()) return;
  editor->PageControlGraphSetup->setCurrentWidget(editor->TabSheetTitle);
  editor->PageControlText->setCurrentIndex(1);
  form->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  editor->MemoGraphTitle->setFocus();
  QTest::keyClick(editor->MemoGraphTitle, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(editor->MemoGraphTitle, "Gain");
  QTest::keyClick(editor->MemoGraphTitle, Qt::Key_Return);
  QTest::keyClicks(editor->MemoGraphTitle, "Volts");
  zantrax::charts::CChart& chart = *graph->CurrentChart();
  ASSERT_EQ(chart.TitleLines(), (QStringList{"Gain", "Volts"}));
  chart.titleColor = QColor(0, 0, 160);
  chart.Replot();
  QTest::qWait(300);
  if (QWidget* focus = QApplication::focusWidget()) focus->clearFocus();

  const std::vector<QWidget*> areas = {editor->PageControlGraphSetup, graph};
  const QPixmap grab = GrabWhenDrawn(screen, areas);
  ASSERT_FALSE(grab.isNull());
  const std::filesystem::path png = ScreenFolder() / "graph-editor-title.png";
  ASSERT_TRUE(grab.save(QString::fromStdString(png.string()), "PNG")) << png;
  std::cout << "screen grab: " << png.string() << "\n";

  // The memo shows the two lines; the title's box on the chart holds two rows of its colour.
  EXPECT_GT(ColourCount(AreaOf(grab, editor->MemoGraphTitle, screen)), 1) << "see " << png;
  const QImage drawn = AreaOf(grab, chart.PlotArea(), screen);
  const QRect title = chart.TitleRect();
  ASSERT_FALSE(title.isEmpty());
  auto inked = [&](int top, int bottom) {
    int n = 0;
    for (int y = top; y < bottom; ++y)
      for (int x = title.left(); x <= title.right(); ++x)
        if (drawn.valid(x, y) && qBlue(drawn.pixel(x, y)) > 120 && qRed(drawn.pixel(x, y)) < 60)
          ++n;
    return n;
  };
  const int middle = title.top() + title.height() / 2;
  EXPECT_GT(inked(title.top(), middle), 10) << "the first line; see " << png;
  EXPECT_GT(inked(middle, title.bottom() + 1), 10) << "the second line; see " << png;
}

// "Add New Axis" from the left axis, then a plot moved onto the new axis: the graph draws the
// custom axis beside the left one, with its labels and its title.
TEST_F(GraphEditorOnScreen, ANewAxisCarryingAPlotIsDrawnBesideTheLeftAxis) {
  QScreen* screen = form->screen();
  ASSERT_NE(screen, nullptr);
  OpenEditorOnNewGraph();
  if (HasFatalFailure()) return;
  zantrax::charts::CChart& chart = *graph->CurrentChart();
  chart.LeftAxis()->titleCaption = "Volts";
  editor->PageControlGraphSetup->setCurrentWidget(editor->TabSheetAxes);
  editor->ComboBoxAxis->setCurrentIndex(2);
  QTest::mouseClick(editor->LMDSpdBtnAddAxis, Qt::LeftButton);
  ASSERT_EQ(chart.AxisCount(), 7);
  ASSERT_EQ(editor->ComboBoxAxis->currentText(), "VoltsCust 0");
  zantrax::charts::CChartAxis& custom = *chart.Axis(6);
  // A plot's series, moved onto the new axis.
  zantrax::charts::CChartSeriesQt* series =
      chart.AddSeries(zantrax::charts::CChartSeriesQt::Kind::Line);
  for (int i = 0; i <= 50; ++i) series->AddXY(i / 5.0, 0.5 + 0.4 * std::sin(i / 4.0));
  graph->PlaceSeriesOnAxis(*series, 6);
  ASSERT_EQ(series->VertAxis(), &custom);
  chart.Replot();
  QTest::qWait(300);
  if (QWidget* focus = QApplication::focusWidget()) focus->clearFocus();

  const std::vector<QWidget*> areas = {editor->PageControlGraphSetup, graph};
  const QPixmap grab = GrabWhenDrawn(screen, areas);
  ASSERT_FALSE(grab.isNull());
  const std::filesystem::path png = ScreenFolder() / "graph-editor-custom-axis.png";
  ASSERT_TRUE(grab.save(QString::fromStdString(png.string()), "PNG")) << png;
  std::cout << "screen grab: " << png.string() << "\n";

  // The custom axis's labels are drawn, in ink, on the left of the left axis's.
  const QImage drawn = AreaOf(grab, chart.PlotArea(), screen);
  const auto own = custom.DrawnLabels();
  const auto left = chart.LeftAxis()->DrawnLabels();
  ASSERT_FALSE(own.empty()) << "see " << png;
  ASSERT_FALSE(left.empty()) << "see " << png;
  EXPECT_EQ(custom.DrawnTitle(), "VoltsCust 0");
  for (const auto& label : own) {
    EXPECT_LT(label.box.right(), left.front().box.left()) << label.text.toStdString();
    int inked = 0;
    for (int y = label.box.top(); y <= label.box.bottom(); ++y)
      for (int x = label.box.left(); x <= label.box.right(); ++x)
        inked += drawn.valid(x, y) && qGray(drawn.pixel(x, y)) < 128;
    EXPECT_GT(inked, 3) << label.text.toStdString() << "; see " << png;
  }
}

}  // namespace
}  // namespace zxtest
