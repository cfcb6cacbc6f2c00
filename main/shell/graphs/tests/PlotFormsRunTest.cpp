// The plots editor and the legend in the program's main window over the graph of a real RC
// transient (engine library, ngspice): their side buttons bind them to the graph, a colour
// chosen in the editor is drawn, the legend reads the curve's values at the mouse, clicks on
// the curve open them, and "X" hides the panel and keeps them.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QTest>
#include <QToolButton>
#include <QToolTip>
#include <cmath>

#include "RCRunSupport.h"
#include "platform/WidgetTestSupport.h"
#include "zantrax/charts/Chart.h"
#include "zantrax/grapheditors/EditPlotsForm.h"
#include "zantrax/grapheditors/EditSignalPlotForm.h"
#include "zantrax/grapheditors/PlotLegendForm.h"
#include "zantrax/graphs/GraphDoc.h"
#include "zantrax/graphs/ui/GraphWindow.h"
#include "zantrax/projects/CircuitProject.h"

namespace zxtest {
namespace {

using zantrax::CGraphDoc;
using zantrax::GraphWindow;
using zantrax::TEditPlotsForm;
using zantrax::TFormPlotLegend;
using zantrax::charts::CChartSeriesQt;

// The transient graph of one run of the RC circuit, brought to the front.
class PlotFormRuns : public RCTransientRuns {
 protected:
  void SetUp() override {
    // A fatal assertion in the base SetUp only returns from that function, so its failure has to
    // be checked here before form and project are used.
    RCTransientRuns::SetUp();
    if (HasFatalFailure()) return;
    form->resize(1200, 800);
    form->RunBatchClick();
    // Null entries and documents that are not graphs are skipped. The last matching document
    // decides, and window stays null when none matches or its form is not a GraphWindow, which the
    // assertion below reports.
    for (zantrax::ProjectGraphDoc* g : project->m_graphDocs)
      if (CGraphDoc* doc = g ? g->AsGraphDoc() : nullptr;
          doc && doc->m_graphType == CGraphDoc::kCartesian && doc->m_analysisKind == 3)
        window = dynamic_cast<GraphWindow*>(doc->m_graphForm);
    ASSERT_NE(window, nullptr) << "the transient graph";
    // The tests expect the side forms to bind to this very window, so it has to be the active one
    // before a side button is pressed.
    window->MakeActiveView();
    window->Activate(true);
    ASSERT_EQ(zantrax::ActiveGraphWindow(), window);
    out = dynamic_cast<CChartSeriesQt*>(window->FindSeries("v(out)"));
    ASSERT_NE(out, nullptr);
    chart = window->CurrentChart();
    chart->Replot();
    platform::testing::Messages().Clear();
  }
  // Looked up by tag at every call and not kept, because the main window may free a side form.
  // Null means that the tag has no form or one of another type.
  TEditPlotsForm* Editor() { return dynamic_cast<TEditPlotsForm*>(form->SideForm(10)); }
  TFormPlotLegend* Legend() { return dynamic_cast<TFormPlotLegend*>(form->SideForm(9)); }
  // The click goes to the viewport, whose coordinates visualItemRect uses. The text must name
  // exactly one line; a failed assertion leaves only this helper, so callers check the effect of
  // the click themselves.
  static void ClickLine(QListWidget* list, const char* text) {
    const auto found = list->findItems(text, Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1) << text;
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(found.front()).center());
  }
  // The pixel of v(out)'s sample nearest to time t.
  QPoint PixelAt(double t) {
    // Starting from index 0 presumes at least one sample. The strict comparison keeps the earlier
    // of two equally near samples: for t = 1 ms, samples at 0.98 ms and 1.01 ms give the second,
    // as 0.01 is less than 0.02.
    int best = 0;
    for (int i = 0; i < out->Count(); ++i)
      if (std::abs(out->XValue(i) - t) < std::abs(out->XValue(best) - t)) best = i;
    return out->PointPixel(best).toPoint();
  }

  // Borrowed pointers that SetUp fills after the run; the fixture never deletes them.
  GraphWindow* window = nullptr;
  CChartSeriesQt* out = nullptr;
  zantrax::charts::CChart* chart = nullptr;
};

TEST_F(PlotFormRuns, TheEditorsColourIsDrawnOnTheCurve) {
  QTest::mouseClick(form->btnEditPlots, Qt::LeftButton);
  TEditPlotsForm* editor = Editor();
  ASSERT_NE(editor, nullptr);
  ASSERT_TRUE(editor->isVisible());
  EXPECT_EQ(editor->m_graphForm, window);
  EXPECT_EQ(editor->m_chart, chart);
  ClickLine(editor->ChartListBox1, "v(out)");
  // The line chosen in the editor must also become the window's selected series, since the colour
  // picked next is expected on that curve.
  EXPECT_EQ(window->m_selectedSeries, out);
  const int blue = editor->ColorBoxPlot->findText("Blue");
  ASSERT_GE(blue, 0);
  // If the curve were blue already, the change below would prove nothing.
  ASSERT_NE(out->GetColor(), zantrax::Rgb(0, 0, 255));
  editor->ColorBoxPlot->setCurrentIndex(blue);
  EXPECT_EQ(out->GetColor(), zantrax::Rgb(0, 0, 255));
  // The document's signal is checked as well as the series, so that the colour is not merely on
  // the screen.
  EXPECT_EQ(window->Document()->FindSignal("v(out)", 0)->color, zantrax::Rgb(0, 0, 255));

  // The rendered curve is blue along its drawn pixels.
  const QImage image = chart->RenderImage(chart->width(), chart->height());
  const std::vector<QPointF> drawn = out->DrawnPixels();
  ASSERT_GT(drawn.size(), 20u);
  int onBlue = 0;
  for (const QPointF& p : drawn)
    if (image.pixelColor(p.toPoint()) == QColor(0, 0, 255)) ++onBlue;
  // Integer form of "more than 80 percent": of 100 drawn pixels, 81 pass (810 > 800) and 80 fail.
  // The rest may differ from pure blue.
  EXPECT_GT(onBlue * 10, static_cast<int>(drawn.size()) * 8);

  // "Auto Zoom mode" presses the main window's zoom-to-selection button.
  auto* zoomToSel = form->findChild<QAbstractButton*>("LMDSpeedButtonZoomToSel");
  ASSERT_NE(zoomToSel, nullptr);
  // The earlier state is kept so that the test sees a real toggle, whichever way the button stood;
  // equality with the check box alone would also hold if nothing had moved.
  const bool before = zoomToSel->isChecked();
  // Clicked near the left edge at half height, because the centre of a wide check box can lie
  // beyond its indicator and text, where Qt ignores the click.
  QTest::mouseClick(editor->CheckBoxAutoZoom, Qt::LeftButton, {},
                    QPoint(6, editor->CheckBoxAutoZoom->height() / 2));
  EXPECT_EQ(window->m_zoomToSelection, editor->CheckBoxAutoZoom->isChecked());
  EXPECT_EQ(zoomToSel->isChecked(), window->m_zoomToSelection);
  EXPECT_NE(zoomToSel->isChecked(), before);
}

TEST_F(PlotFormRuns, TheLegendSelectsAndReadsTheCurveAtTheMouse) {
  QTest::mouseClick(form->LMDSpeedButtonLegend, Qt::LeftButton);
  TFormPlotLegend* legend = Legend();
  ASSERT_NE(legend, nullptr);
  ASSERT_TRUE(legend->isVisible());
  EXPECT_EQ(legend->m_graphForm, window);
  ClickLine(legend->ChartListBox1, "v(out)");
  EXPECT_EQ(window->m_selectedSeries, out);
  // The row of v(out) in the list is also its row in the value grid, where the readout is taken
  // below.
  const int row = legend->ChartListBox1->currentRow();
  ASSERT_GE(row, 0);

  // Replotted first, so that the axis turns 1 ms into a pixel of the present layout.
  chart->Replot();
  QWidget* area = chart->PlotArea();
  const QPoint at(chart->BottomAxis()->CalcPosValue(1e-3), chart->PlotRect().center().y());
  // The event is built by hand with no button held and sent directly, so it has been handled when
  // sendEvent returns and the cell can be read at once.
  QMouseEvent move(QEvent::MouseMove, QPointF(at), area->mapToGlobal(QPointF(at)), Qt::NoButton,
                   Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(area, &move);
  const QString cell = legend->StringGridPlotValues->item(row, 0)->text();
  // 1 ms is one time constant, so the curve stands at 1 - e^-1 = 0.632. The 1 percent tolerance
  // (0.0063) leaves room for the mouse standing on a whole pixel.
  EXPECT_NEAR(ReadoutValue(cell), 1 - std::exp(-1.0), 0.01 * 0.6321) << cell.toStdString();
  const QString max = legend->LMDLabelMaxValue->text();
  // The largest value is the one after three time constants, 1 - e^-3 = 0.950, allowed to be off
  // by 0.5 percent.
  EXPECT_NEAR(ReadoutValue(max), 1 - std::exp(-3.0), 0.005 * 0.9502) << max.toStdString();
  EXPECT_FALSE(legend->LMDLabelXvalue->text().isEmpty());

  // The two "?" buttons show their hints beside themselves.
  for (auto [button, text] : {std::pair{legend->LMDSpeedButton11, "Number of Digits After decimal point."},
                              std::pair{legend->LMDSpeedButton1, "Extra Information about this plot."}}) {
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(QToolTip::text().toStdString(), text);
    // Hidden before the next round, so that the second button cannot pass on the first one's tip.
    QToolTip::hideText();
  }
}

TEST_F(PlotFormRuns, ClicksOnTheCurveOpenTheEditorAndTheLegend) {
  QWidget* area = chart->PlotArea();
  // Both clicks aim at the pixel of a real sample, so they hit the curve and not the empty plot
  // area.
  const QPoint at = PixelAt(1e-3);
  QTest::mouseClick(area, Qt::LeftButton, Qt::ControlModifier, at);
  TEditPlotsForm* editor = Editor();
  ASSERT_NE(editor, nullptr) << "Ctrl-click opens the plots editor";
  EXPECT_EQ(form->SideTag(), 10);
  EXPECT_EQ(editor->PageControlGraphSetup->currentWidget(), editor->TabSheetPlotIndividual);
  // The editor must open with the clicked plot already selected, without a click in its list.
  ASSERT_NE(editor->ChartListBox1->currentItem(), nullptr);
  EXPECT_EQ(editor->ChartListBox1->currentItem()->text(), "v(out)");
  EXPECT_EQ(editor->EditPlotName->text(), "v(out)");

  // The same pixel with the other button: the side panel changes from tag 10 to tag 9.
  QTest::mouseClick(area, Qt::RightButton, {}, at);
  EXPECT_EQ(form->SideTag(), 9) << "the right button shows the legend";
  ASSERT_NE(Legend(), nullptr);
  EXPECT_TRUE(Legend()->isVisible());
  EXPECT_EQ(Legend()->m_graphForm, window);
}

TEST_F(PlotFormRuns, XHidesThePanelAndKeepsEitherForm) {
  for (QToolButton* button : {form->btnEditPlots, form->LMDSpeedButtonLegend}) {
    QTest::mouseClick(button, Qt::LeftButton);
    const int tag = form->SideTag();
    // A QPointer turns null when its object is deleted, so a hidden form can be told from a
    // destroyed one without touching freed memory.
    QPointer<zantrax::SideToolForm> shown(form->SideForm(tag));
    ASSERT_FALSE(shown.isNull()) << tag;
    QPushButton* x = tag == 10 ? Editor()->LMDButtonClose : Legend()->LMDButtonClose;
    QTest::mouseClick(x, Qt::LeftButton);
    EXPECT_EQ(form->PageControlTabSheet->width(), 0) << tag;
    EXPECT_EQ(form->SideTag(), zantrax::TMainForm::kHideTag);
    EXPECT_FALSE(shown.isNull()) << "the form stays: " << tag;
    EXPECT_EQ(form->SideForm(tag), shown.data());
    EXPECT_TRUE(shown->m_mayBeFreed) << "closable again";
  }
  // Going from one shown page to another frees them, as they may go.
  QTest::mouseClick(form->LMDSpeedButtonWorkspace, Qt::LeftButton);
  // The panel is hidden when the loop ends, so the click before this one only brings a page up.
  // This second click is the change between two shown pages, after which neither tag has a form.
  QTest::mouseClick(form->LMDSpeedButtonCircuit, Qt::LeftButton);
  EXPECT_EQ(form->SideForm(9), nullptr);
  EXPECT_EQ(form->SideForm(10), nullptr);
}

TEST_F(PlotFormRuns, EditExpressionOpensTheSignalPlotFormOnTheSelectedPlot) {
  QTest::mouseClick(form->btnEditPlots, Qt::LeftButton);
  TEditPlotsForm* editor = Editor();
  ASSERT_NE(editor, nullptr);
  ClickLine(editor->ChartListBox1, "v(out)");
  QString shownName;
  // Starts as true, the opposite of what is expected, so the test fails if the handler never runs.
  bool closableMeanwhile = true;
  // Set up before the click, because the handler has to read the dialog and reject it while the
  // click is still being handled.
  platform::testing::WhenShown([&](QDialog& dialog) {
    if (auto* plotForm = dynamic_cast<zantrax::TFormEditSignalPlot*>(&dialog))
      shownName = plotForm->EditPlotName->text();
    closableMeanwhile = editor->m_closable;
    dialog.reject();
  });
  QTest::mouseClick(editor->LMDButtonEditExpression2, Qt::LeftButton);
  EXPECT_EQ(shownName, "v(out)");
  EXPECT_FALSE(closableMeanwhile);
  EXPECT_TRUE(editor->m_closable);
  EXPECT_EQ(out->title, "v(out)") << "cancelled: nothing changed";
}

}  // namespace
}  // namespace zxtest
