// The plots editor offscreen over a graph window of its own: what its list and axis lists
// show, what binding leaves alone, and what each control of the "Edit Plot" page changes in
// the chart series and in the document's plot.
#include <QKeyEvent>
#include <QTest>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "GraphWindowFixture.h"
#include "zantrax/charts/Chart.h"
#include "zantrax/grapheditors/EditPlotsForm.h"
#include "zantrax/graphs/ui/TableWindow.h"

namespace zxtest {
namespace {

using zantrax::CGraphDoc;
using zantrax::CString;
using zantrax::GraphWindow;
using zantrax::TEditPlotsForm;
using zantrax::TQVSignal;
using zantrax::charts::CChartAxis;
using zantrax::charts::CChartSeriesQt;
using Texts = std::vector<std::string>;

// Reads the texts in row order, so a comparison with a literal list checks order and absences as
// well as presence.
Texts Items(const QListWidget* list) {
  Texts texts;
  for (int i = 0; i < list->count(); ++i) texts.push_back(list->item(i)->text().toStdString());
  return texts;
}

Texts Items(const QComboBox* box) {
  Texts texts;
  for (int i = 0; i < box->count(); ++i) texts.push_back(box->itemText(i).toStdString());
  return texts;
}

// The graph documents' refresh requests, answered by the editor as the program answers them;
// what happens on each can be added.
class EditorRefreshes final : public zantrax::GraphEditors {
 public:
  // Runs in the middle of whatever made the document or window ask for a refresh, often a handler
  // of the form itself, so the form is bound again while that handler is still on the stack. The
  // window has to be a GraphWindow, because the cast's result is used directly.
  void RefreshPlotsEditor(zantrax::TGraphForm* window) override {
    ++plotsEditorRefreshes;
    // No form is set while the fixture creates its first plots or after teardown begins, and a
    // refresh then is only counted.
    if (form) form->SetGraph(window, dynamic_cast<GraphWindow*>(window)->CurrentChart(), nullptr);
    // Comes after the rebinding, so the added action sees a form whose lists are already up to
    // date.
    if (during) during();
  }
  void RefreshPlotsEditor(zantrax::TTableForm*) override {}
  void RefreshLegend(zantrax::TGraphForm*) override {}
  void ClearSeriesSelections() override {}
  // Not owned. The fixture sets it once the form exists and clears it before the form is
  // destroyed.
  TEditPlotsForm* form = nullptr;
  int plotsEditorRefreshes = 0;
  // Empty means nothing extra happens. A test that captures its own locals here must reset it
  // before they go out of scope.
  std::function<void()> during;
};

// Time 0..3 with the plots v1 and v(out), the derived series of both, and an editor bound
// to the window, which is the application's active form.
class EditPlotsTest : public GraphWindowFixture {
 protected:
  void SetUp() override {
    GraphWindowFixture::SetUp();
    // The context holds a plain pointer to a member of this fixture, so TearDown has to take it
    // out again.
    zantrax::GraphsContext::Get().editors = &refreshes;
    Plot("time", {0, 1, 2, 3}, true);
    v1 = Plot("v1", {0, 1, 3, 2});
    out = Plot("v(out)", {0, 2, 5, 1});
    // Three of these titles end in a derived-series suffix and must stay out of the editor's list.
    // "v1-mar" is a near miss that must be listed, which shows that the whole suffix is compared
    // and not just its beginning.
    for (const char* title : {"v1-max", "v1-mark", "a-zero", "v1-mar"})
      window->m_chart->AddSeries(CChartSeriesQt::Kind::Point)->title = title;
    zantrax::GraphSideFormHost host;
    // Reads the member at call time, so it yields null while the form is being built and the
    // window once SetUp has assigned it.
    host.activeForm = [this] { return active; };
    host.hideSidePanel = [this] { ++hides; };
    form = std::make_unique<TEditPlotsForm>(std::move(host));
    refreshes.form = form.get();
    active = window;
    form->SetGraph(window, window->m_chart, nullptr);
  }
  // Undoes SetUp in reverse: the refresh pointer goes first so that no refresh can reach a dying
  // form, then the form, then the global registration, and last the window and document of the
  // base fixture.
  void TearDown() override {
    refreshes.form = nullptr;
    form.reset();
    zantrax::GraphsContext::Get().editors = nullptr;
    GraphWindowFixture::TearDown();
  }
  // The series' line clicked in the list box, as the user clicks it.
  void Pick(const char* title) {
    const auto found = form->ChartListBox1->findItems(title, Qt::MatchExactly);
    // A failed ASSERT leaves only this helper, not the calling test, which then carries on with
    // the old selection.
    ASSERT_EQ(found.size(), 1) << title;
    QListWidgetItem* line = found.front();
    // The click goes to the viewport because visualItemRect gives its rectangle in viewport
    // coordinates.
    QTest::mouseClick(form->ChartListBox1->viewport(), Qt::LeftButton, {},
                      form->ChartListBox1->visualItemRect(line).center());
    ASSERT_EQ(form->ChartListBox1->currentItem(), line);
  }
  void Show() {
    form->resize(260, 700);
    form->show();
    // Waits until the window is really on screen, so that layout is done and the positions used
    // for clicks are valid.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
  }

  EditorRefreshes refreshes;
  std::unique_ptr<TEditPlotsForm> form;
  zantrax::CWindow* active = nullptr;
  TQVSignal *v1 = nullptr, *out = nullptr;
  int hides = 0;
};

TEST_F(EditPlotsTest, TheListLeavesOutDerivedSeriesAndTheAxisListsNameTitledAxes) {
  const Texts lines = Items(form->ChartListBox1);
  EXPECT_EQ(lines, (Texts{"v1", "v(out)", "v1-mar"}));

  // v1 on a custom axis titled "Gain", beside an untitled custom axis.
  CChartAxis* gain = window->AddCustomAxis(window->m_chart->LeftAxis(), "Gain");
  // Has no title, so it must be missing from the axis list checked below, which would otherwise
  // hold a fourth entry.
  window->m_chart->AddCustomAxis();
  ASSERT_NE(gain, nullptr);
  CChartSeriesQt* s = Series("v1");
  s->SetAxes(s->HorizAxis(), gain);
  window->SelectSeries(s);
  // The axes were changed directly on the chart, so the form is bound again to pick them up.
  form->SetGraph(window, window->m_chart, nullptr);
  EXPECT_EQ(Items(form->ComboBoxYAxis), (Texts{"Left Axis", "Right Axis", "Gain"}));
  EXPECT_EQ(Items(form->ComboBoxXAxis), (Texts{"Bottom Axis", "Top Axis"}));
  EXPECT_EQ(form->ComboBoxYAxis->currentText(), "Gain");
  EXPECT_EQ(form->ChartListBox1->currentItem()->text(), "v1") << "the remembered selection";
}

TEST_F(EditPlotsTest, BindingChangesNothingOnTheChartOrTheDocument) {
  window->SelectSeries(Series("v(out)"));
  // The chart's change counter catches any write during binding, even one that puts back the same
  // value.
  const int changes = window->m_chart->Changes();
  const int width = Series("v(out)")->penWidth;
  const auto color = Series("v(out)")->GetColor();
  const std::string title = doc->m_selectedPlotName;
  const int highlight = doc->m_highlightWidth;
  form->SetGraph(window, window->m_chart, nullptr);
  // The second binding starts from filled lists and a current row, where refilling could fire the
  // change handlers that an empty form would not.
  form->SetGraph(window, window->m_chart, nullptr);
  EXPECT_EQ(window->m_chart->Changes(), changes);
  EXPECT_EQ(Series("v(out)")->penWidth, width);
  EXPECT_EQ(Series("v(out)")->GetColor(), color);
  EXPECT_EQ(doc->m_selectedPlotName, title);
  EXPECT_EQ(doc->m_highlightWidth, highlight);
  EXPECT_EQ(out->GetTitle(), "v(out)");
  EXPECT_EQ(form->ChartListBox1->currentItem()->text(), "v(out)");
  // Left set, this flag would outlast the binding, so it has to be down again once SetGraph
  // returns.
  EXPECT_FALSE(form->m_updating);
}

TEST_F(EditPlotsTest, StyleThicknessAndNameGoIntoTheSeriesAndThePlot) {
  doc->m_highlightWidth = 2;
  Show();
  Pick("v(out)");
  ASSERT_EQ(form->ComboBoxPlotThickness->currentText(), "2") << "the highlighted pen";
  EXPECT_EQ(window->m_selectedSeries, Series("v(out)")) << "the list's click selects it";
  // "Small Dots" is a flag of its own beside the pen style, so choosing another style afterwards
  // has to clear it as well as set the new pen.
  form->ComboBoxPlotStyle->setCurrentIndex(5);
  EXPECT_TRUE(Series("v(out)")->penSmallDots);
  form->ComboBoxPlotStyle->setCurrentIndex(1);
  EXPECT_FALSE(Series("v(out)")->penSmallDots);
  EXPECT_EQ(Series("v(out)")->penStyle, zantrax::charts::PenStyle::Dash);
  EXPECT_EQ(out->lineStyle, 1);
  // The list starts at "0", so index 3 is also the width 3. For the selected series the choice
  // lands in three places: the pen, the document's highlight width and the plot's own thickness.
  form->ComboBoxPlotThickness->setCurrentIndex(3);
  EXPECT_EQ(Series("v(out)")->penWidth, 3);
  EXPECT_EQ(doc->m_highlightWidth, 3);
  EXPECT_EQ(out->thickness, 3);

  form->EditPlotName->setFocus();
  form->EditPlotName->selectAll();
  // No Enter and no focus change follows, so the name has to take effect while it is being typed.
  QTest::keyClicks(form->EditPlotName, "gain[2]");
  // Taken from the window's selection, since a lookup by the old title would no longer find the
  // series.
  CChartSeriesQt* renamed = window->m_selectedSeries;
  ASSERT_NE(renamed, nullptr);
  EXPECT_EQ(renamed->title, "gain[2]");
  // The bracketed part stays in the series title only; the plot is named "gain".
  EXPECT_EQ(out->GetTitle(), "gain");
}

TEST_F(EditPlotsTest, ShowMaximaTwiceMakesAndRemovesTheMarkersAndTheirStyleList) {
  Show();
  Pick("v(out)");
  EXPECT_FALSE(form->ComboBoxMaxStyle->isEnabled());
  // Clicks near the left edge, on the check mark itself, because the middle of a wide check box
  // can lie outside the part that reacts.
  QTest::mouseClick(form->CheckBoxMaxima, Qt::LeftButton, {}, QPoint(6, form->CheckBoxMaxima->height() / 2));
  auto* max = dynamic_cast<CChartSeriesQt*>(window->FindSeries("v(out)-max"));
  ASSERT_NE(max, nullptr);
  EXPECT_TRUE(form->ComboBoxMaxStyle->isEnabled());
  EXPECT_TRUE(form->ChartListBox1->findItems("v(out)-max", Qt::MatchExactly).isEmpty());
  form->ComboBoxMaxStyle->setCurrentIndex(8);  // "XValue"
  EXPECT_EQ(form->ComboBoxMaxStyle->currentText(), "XValue");
  // The plot's values 0, 2, 5, 1 at times 0 to 3 peak once, with 5 at time 2, hence one marker
  // whose x text is "2".
  ASSERT_EQ(max->Count(), 1);
  EXPECT_EQ(max->MarkText(0), "2") << "the maximum's x, 2";

  QTest::mouseClick(form->CheckBoxMaxima, Qt::LeftButton, {}, QPoint(6, form->CheckBoxMaxima->height() / 2));
  EXPECT_EQ(window->FindSeries("v(out)-max"), nullptr);
  EXPECT_FALSE(form->ComboBoxMaxStyle->isEnabled());
}

TEST_F(EditPlotsTest, MovingToTheRightAxisCarriesTheRangeAndIncrementAndTiles) {
  Show();
  Pick("v(out)");
  CChartAxis* left = window->m_chart->LeftAxis();
  CChartAxis* right = window->m_chart->RightAxis();
  left->SetMinMax(-1, 4);
  left->desiredIncrement = 0.5;
  // Entry 3 holds the right axis's settings. Its increment follows the move while its division
  // count must not, so the count is noted beforehand.
  const int divisions = window->m_axisSettings[3].divisions;
  const int refreshesBefore = refreshes.plotsEditorRefreshes;
  form->ComboBoxYAxis->setCurrentIndex(1);
  EXPECT_EQ(Series("v(out)")->VertAxis(), right);
  EXPECT_DOUBLE_EQ(right->Minimum(), -1);
  EXPECT_DOUBLE_EQ(right->Maximum(), 4);
  EXPECT_DOUBLE_EQ(right->desiredIncrement, 0.5);
  EXPECT_TRUE(right->visible);
  EXPECT_EQ(out->verticalAxis, 1);
  EXPECT_DOUBLE_EQ(window->m_axisSettings[3].increment, 0.5);
  EXPECT_EQ(window->m_axisSettings[3].divisions, divisions) << "the division count stays";
  EXPECT_GT(refreshes.plotsEditorRefreshes, refreshesBefore) << "the axes were laid out again";
  EXPECT_EQ(form->ComboBoxYAxis->currentText(), "Right Axis");
}

TEST_F(EditPlotsTest, NewLeftAxisIsTitledWithTheSeriesAndChosen) {
  Show();
  Pick("v(out)");
  // A new axis is appended, so the old count is also the index of the one made by the click.
  const int axes = window->m_chart->AxisCount();
  QTest::mouseClick(form->LMDSpeedButtonNewYaxis, Qt::LeftButton);
  ASSERT_EQ(window->m_chart->AxisCount(), axes + 1);
  CChartAxis* made = window->m_chart->Axis(axes);
  EXPECT_EQ(made->titleCaption, "v(out)");
  EXPECT_EQ(Series("v(out)")->VertAxis(), made);
  EXPECT_EQ(form->ComboBoxYAxis->currentText(), "v(out)");
  EXPECT_TRUE(form->m_closable);
}

TEST_F(EditPlotsTest, ZoomToPlotZoomsOnceAndLeavesAutoZoomOff) {
  Show();
  Pick("v(out)");
  window->m_zoomToSelection = false;
  window->m_chart->LeftAxis()->SetMinMax(-100, 100);
  QTest::mouseClick(form->LMDSpeedButtonZoom, Qt::LeftButton);
  EXPECT_DOUBLE_EQ(window->m_chart->LeftAxis()->Minimum(), -0.5) << "0 less a tenth of 5";
  EXPECT_DOUBLE_EQ(window->m_chart->LeftAxis()->Maximum(), 5.5);
  EXPECT_FALSE(window->m_zoomToSelection);
  // Sets a range that no zoom would produce, then leaves the plot and returns to it; a zoom on
  // selection would replace the -100.
  window->m_chart->LeftAxis()->SetMinMax(-100, 100);
  Pick("v1");
  Pick("v(out)");
  EXPECT_DOUBLE_EQ(window->m_chart->LeftAxis()->Minimum(), -100) << "auto zoom stays off";
}

TEST_F(EditPlotsTest, AChosenColourIsKeptByThePlotThroughARebuild) {
  Show();
  Pick("v(out)");
  form->ColorBoxPlot->setCurrentIndex(form->ColorBoxPlot->findText("Blue"));
  EXPECT_EQ(Series("v(out)")->GetColor(), zantrax::Rgb(0, 0, 255));
  form->ComboBoxPlotStyle->setCurrentIndex(3);
  // The chart built again from the document: the new series takes the plot's look.
  window->RemoveSeries(window->FindSeries("v(out)"));
  ASSERT_EQ(window->FindSeries("v(out)"), nullptr);
  // Rebuilds from the document alone, so colour and style can only come back if the controls
  // stored them in the plot and not just in the removed series.
  doc->CreateMissingSeries();
  ASSERT_NE(Series("v(out)"), nullptr);
  EXPECT_EQ(Series("v(out)")->GetColor(), zantrax::Rgb(0, 0, 255));
  EXPECT_EQ(Series("v(out)")->penStyle, zantrax::charts::PenStyle::DashDot);
}

TEST_F(EditPlotsTest, ATableWindowHidesTheEditPlotPage) {
  zantrax::TableWindow table;
  table.SetDocument(doc);
  form->SetGraph(nullptr, nullptr, &table);
  QTabWidget* pages = form->PageControlGraphSetup;
  EXPECT_FALSE(pages->isTabVisible(pages->indexOf(form->TabSheetPlotIndividual)));
  EXPECT_EQ(pages->currentWidget(), form->TabSheetPlotList);
  EXPECT_EQ(form->m_tableForm, &table);
  EXPECT_EQ(form->m_graphForm, nullptr);
  EXPECT_FALSE(pages->isTabVisible(pages->indexOf(form->TabSheetHistogram)));
  // Also drops the form's pointer to the table, which is a local of this test and is destroyed
  // before the form.
  form->SetGraph(window, window->m_chart, nullptr);
  EXPECT_TRUE(pages->isTabVisible(pages->indexOf(form->TabSheetPlotIndividual)));
  EXPECT_EQ(form->m_tableForm, nullptr);
}

// Deleted plots stay in the document's list with a flag set, so they are counted by flag and not
// by list size. Null entries are skipped.
int DeletedPlots(const CGraphDoc& doc) {
  int n = 0;
  for (const TQVSignal* p : doc.m_signalList)
    if (p && p->deleted) ++n;
  return n;
}

TEST_F(EditPlotsTest, DeletingALineDeletesThatPlotOnceAndIgnoresEventsMeanwhile) {
  Show();
  Pick("v(out)");
  QTest::mouseClick(form->CheckBoxMaxima, Qt::LeftButton, {}, QPoint(6, form->CheckBoxMaxima->height() / 2));
  ASSERT_NE(window->FindSeries("v(out)-max"), nullptr);
  // Another removal arrives while this one is handled (the views being invalidated).
  int nested = 0;
  refreshes.during = [&] {
    ++nested;
    form->ChartListBox1RemovedSeries(Series("v1"), "v1");
  };
  const int before = refreshes.plotsEditorRefreshes;
  form->ChartListBox1->setFocus();
  QTest::keyClick(form->ChartListBox1, Qt::Key_Delete);
  // Cleared before the later removals, which would otherwise trigger the nested one again.
  refreshes.during = nullptr;
  EXPECT_TRUE(out->deleted);
  EXPECT_FALSE(v1->deleted) << "the removal fired meanwhile was ignored";
  EXPECT_EQ(DeletedPlots(*doc), 1);
  EXPECT_EQ(window->FindSeries("v(out)"), nullptr);
  EXPECT_EQ(window->FindSeries("v(out)-max"), nullptr) << "with its derived series";
  EXPECT_GT(refreshes.plotsEditorRefreshes, before) << "the views were invalidated";
  // Shows that the nested removal was really attempted; without it, the check that v1 survived
  // would prove nothing.
  EXPECT_GT(nested, 0);
  EXPECT_EQ(window->m_selectedSeries, nullptr);
  EXPECT_TRUE(doc->m_selectedPlotName.empty());
  EXPECT_EQ(Items(form->ChartListBox1), (Texts{"v1", "v1-mar"}));
  EXPECT_FALSE(form->m_deleting);

  // On a table document nothing is deleted, and a later removal still works.
  doc->m_graphType = CGraphDoc::kTable;
  // Refused because of the document type. The refusal must also release the deleting guard, or the
  // next removal would be taken for a nested one and ignored.
  form->ChartListBox1RemovedSeries(Series("v1"), "v1");
  EXPECT_FALSE(v1->deleted);
  doc->m_graphType = CGraphDoc::kCartesian;
  form->ChartListBox1RemovedSeries(Series("v1"), "v1");
  EXPECT_TRUE(v1->deleted);
  EXPECT_EQ(DeletedPlots(*doc), 2);
}

TEST_F(EditPlotsTest, XHidesThePanelAndKeepsTheFormWhileItDoes) {
  bool closableMeanwhile = true;
  zantrax::GraphSideFormHost host;
  host.hideSidePanel = [&] { closableMeanwhile = form->m_closable; };
  // The new form replaces and destroys the fixture's one, so the refresh pointer has to be moved
  // to it straight away.
  form = std::make_unique<TEditPlotsForm>(std::move(host));
  refreshes.form = form.get();
  EXPECT_TRUE(form->m_closable) << "closable at creation";
  QTest::mouseClick(form->LMDButtonClose, Qt::LeftButton);
  // The flag started as true, so false here proves both that the callback ran and that the form
  // was not closable during it.
  EXPECT_FALSE(closableMeanwhile);
  EXPECT_TRUE(form->m_closable);
  EXPECT_EQ(form->LMDButtonClose->toolTip(), "Press to Close panel");
}

TEST_F(EditPlotsTest, ThePageListsItsStylesAndStartsOnEditPlot) {
  // The order matters as much as the names, because the handlers work by index: 1 is Dash, 3 is
  // DashDot and 5 is Small Dots.
  EXPECT_EQ(Items(form->ComboBoxPlotStyle),
            (Texts{"Solid", "Dash", "Dot", "DashDot", "DashDotDot", "Small Dots"}));
  EXPECT_EQ(Items(form->ComboBoxPlotThickness), (Texts{"0", "1", "2", "3", "4", "5"}));
  EXPECT_EQ(Items(form->ComboBoxZeroStyle),
            (Texts{"Value", "Percent", "Label", "LabelPercent", "LabelValue", "Legend",
                   "PercentTotal", "LabelPercentTotal", "XValue", "XY"}));
  EXPECT_EQ(form->PageControlGraphSetup->currentWidget(), form->TabSheetPlotIndividual);
  EXPECT_EQ(form->btnMetaPlots->text(), "Set Plots...");
  // Without a selected series the per-plot controls are off.
  form->ChartListBox1->SelectRow(-1);
  form->RefreshPlotPage();
  EXPECT_FALSE(form->ColorBoxPlot->isEnabled());
  EXPECT_FALSE(form->LMDSpeedButtonZoom->isEnabled());
  EXPECT_FALSE(form->LMDButtonEditExpression2->isEnabled());
}

}  // namespace
}  // namespace zxtest
