// The legend and the plots editor beside a graph of an RC charging curve in the main window,
// on a real X display: the legend reading v(out) at the mouse, and the "Edit Plot" page with
// the curve chosen, each grabbed from the screen.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QScreen>
#include <QTest>
#include <QToolButton>
#include <cmath>
#include <cstdlib>
#include <iostream>

#include "DialogDriving.h"
#include "MainFormUnit.h"
#include "ScreenGrab.h"
#include "ShellFixture.h"
#include "xspice/xspice.h"
#include "zantrax/charts/Chart.h"
#include "zantrax/grapheditors/EditPlotsForm.h"
#include "zantrax/grapheditors/PlotLegendForm.h"
#include "zantrax/graphs/GraphDoc.h"
#include "zantrax/graphs/ui/GraphWindow.h"
#include "zantrax/projects/CircuitProject.h"
#include "zantrax/projects/CircuitWorkspace.h"

namespace zxtest {
namespace {

// Puts a computed RC charging curve into a new graph, then works the main window's side forms with
// simulated clicks and judges the result by the pixels on the screen. SetUp leaves the graph and
// its series in two plain pointers that both tests rely on. Each test clicks a button first,
// fetches the side form by its index, picks the curve by its line in the list, and only then grabs
// the screen and counts colours in the areas of single widgets.
class PlotFormsOnScreen : public MainWindowOnScreen {
 protected:
  PlotFormsOnScreen() : MainWindowOnScreen(QSize(1100, 760)) {}
  void SetUp() override {
    MainWindowOnScreen::SetUp();
    // A fatal failure or a skip inside the base's SetUp returns only from that function, so this
    // one has to leave by itself.
    if (Stopped()) return;
    // A new graph holding v(out) of 1 k and 1 uF charging from a 1 V step over 3 ms.
    graph = NewGraph();
    ASSERT_NE(graph, nullptr);
    zantrax::CGraphDoc* doc = graph->Document();
    auto* time = new zantrax::TQVSignal("time", "time");
    auto* v = new zantrax::TQVSignal("v(out)", "v(out)");
    // 301 samples, 10 us apart. Sample 100 lies at t = 1 ms, where v = 1 - exp(-1) = 0.632, the
    // value the legend test looks for.
    for (int i = 0; i <= 300; ++i) {
      const double t = i * 1e-5;
      time->AddReal(t);
      v->AddReal(1.0 - std::exp(-t / 1e-3));
    }
    time->SetXAxis(true);
    time->Retain();
    v->Retain();
    // The signal AddSignal returns, not the local one, becomes the index: first its own, then that
    // of v, before v is added in its turn.
    zantrax::TQVSignal* index = doc->AddSignal(time, "time", true, false, false);
    index->SetIndexSignal(index);
    v->SetIndexSignal(index);
    doc->AddSignal(v, "v(out)", false, false, false);
    v->Release();
    time->Release();
    series = dynamic_cast<zantrax::charts::CChartSeriesQt*>(graph->FindSeries("v(out)"));
    ASSERT_NE(series, nullptr);
    graph->CurrentChart()->BottomAxis()->SetMinMax(0.0, 3e-3);
    graph->CurrentChart()->LeftAxis()->SetMinMax(0.0, 1.2);
    graph->MakeActiveView();
    graph->Activate(true);
    QTest::qWait(200);
  }
  // The text must match exactly one line. The click goes to the viewport because item rectangles
  // are in its coordinates. A failed assertion ends only this helper, and the calling test runs
  // on.
  static void ClickLine(QListWidget* list, const char* text) {
    const auto found = list->findItems(text, Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1) << text;
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(found.front()).center());
  }
  void Save(const QPixmap& grab, const char* name) {
    ASSERT_FALSE(grab.isNull());
    const std::filesystem::path png = ScreenFolder() / name;
    ASSERT_TRUE(grab.save(QString::fromStdString(png.string()), "PNG")) << png;
    std::cout << "screen grab: " << png.string() << "\n";
  }

  zantrax::GraphWindow* graph = nullptr;
  zantrax::charts::CChartSeriesQt* series = nullptr;
};

TEST_F(PlotFormsOnScreen, TheLegendShowsTheCurvesValueAtTheMouse) {
  QTest::mouseClick(form->LMDSpeedButtonLegend, Qt::LeftButton);
  auto* legend = dynamic_cast<zantrax::TFormPlotLegend*>(form->SideForm(9));
  ASSERT_NE(legend, nullptr);
  ClickLine(legend->ChartListBox1, "v(out)");
  ASSERT_EQ(graph->m_selectedSeries, series);
  zantrax::charts::CChart* chart = graph->CurrentChart();
  chart->Replot();
  QTest::qWait(100);
  QWidget* area = chart->PlotArea();
  // The axis turns 1 ms into a pixel column; the height is simply the middle of the plot.
  const QPoint at(chart->BottomAxis()->CalcPosValue(1e-3), chart->PlotRect().center().y());
  QMouseEvent move(QEvent::MouseMove, QPointF(at), area->mapToGlobal(QPointF(at)), Qt::NoButton,
                   Qt::NoButton, Qt::NoModifier);
  // sendEvent returns after the event is handled, so the cell can be read at once.
  QApplication::sendEvent(area, &move);
  const QString cell = legend->StringGridPlotValues->item(legend->ChartListBox1->currentRow(), 0)->text();
  // Two digits leave room for rounding to whole pixels: 0.630 to just under 0.640 covers about
  // 0.994 to 1.021 ms.
  EXPECT_TRUE(cell.startsWith("63")) << cell.toStdString();
  if (QWidget* focus = QApplication::focusWidget()) focus->clearFocus();

  QScreen* screen = form->screen();
  ASSERT_NE(screen, nullptr);
  const QPixmap grab = GrabWhenDrawn(screen, {legend->StringGridPlotValues, legend->ChartListBox1, graph});
  Save(grab, "plot-legend.png");
  EXPECT_GT(ColourCount(AreaOf(grab, legend->ChartListBox1, screen)), 2);
  EXPECT_GT(ColourCount(AreaOf(grab, graph, screen)), 5);
}

TEST_F(PlotFormsOnScreen, TheEditPlotPageStandsBesideTheGraph) {
  QTest::mouseClick(form->btnEditPlots, Qt::LeftButton);
  auto* editor = dynamic_cast<zantrax::TEditPlotsForm*>(form->SideForm(10));
  ASSERT_NE(editor, nullptr);
  ClickLine(editor->ChartListBox1, "v(out)");
  // findText gives -1 for a missing name, which would leave the box with no colour chosen.
  editor->ColorBoxPlot->setCurrentIndex(editor->ColorBoxPlot->findText("Blue"));
  editor->ComboBoxPlotThickness->setCurrentIndex(2);
  EXPECT_EQ(editor->EditPlotName->text(), "v(out)");
  QTest::qWait(100);
  if (QWidget* focus = QApplication::focusWidget()) focus->clearFocus();

  QScreen* screen = form->screen();
  ASSERT_NE(screen, nullptr);
  const QPixmap grab = GrabWhenDrawn(screen, {editor->PageControlGraphSetup, graph});
  Save(grab, "edit-plots.png");
  EXPECT_GT(ColourCount(AreaOf(grab, editor->PageControlGraphSetup, screen)), 5);
  // The curve is drawn blue in the graph beside the editor.
  const QImage chart = AreaOf(grab, graph->CurrentChart()->PlotArea(), screen);
  int blue = 0;
  for (int y = 0; y < chart.height(); ++y)
    for (int x = 0; x < chart.width(); ++x) {
      const QRgb p = chart.pixel(x, y);
      // Only nearly pure blue counts: (0, 0, 255) does, while a darker (0, 0, 160) does not.
      if (qBlue(p) > 200 && qRed(p) < 40 && qGreen(p) < 40) ++blue;
    }
  EXPECT_GT(blue, 200);
}

}  // namespace
}  // namespace zxtest
