// The graph options editor in the program's main window over the graphs of a real RC run
// (engine library, ngspice): it follows the active graph window and lets go of a closed one,
// each control applies its own setting alone, and its Text, 3D and Circle pages drive the
// chart as a user sets them.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFontDialog>
#include <QImage>
#include <QMenuBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>
#include <cstdlib>
#include <functional>

#include "DialogDriving.h"
#include "EditGraphForm.h"
#include "EditorClicks.h"
#include "RCRunSupport.h"
#include "Schematic_Graph.h"
#include "ScriptedDialogs.h"
#include "TSchematicForm.h"
#include "zantrax/charts/Chart.h"
#include "zantrax/core/Formats1.h"
#include "zantrax/graphs/GraphDoc.h"
#include "zantrax/graphs/ui/GraphWindow.h"

namespace zxtest {
namespace {

using zantrax::CGraphDoc;
using zantrax::GraphWindow;
using zantrax::TFormEditGraph;
using zantrax::charts::CChart;

// The transient (A) and AC (B) graphs of one run of the RC circuit, A active with the editor
// opened by the main window's "Edit Graph" button.
class EditedRCGraphs : public RCTransientRuns {
 protected:
  // Runs the base fixture's set-up, then switches the AC analysis on (10 to 10k, stepped by
  // decade) and runs the batch, so that one project holds both graphs. A is brought to the front
  // before the button is clicked, which is why the tests can start from an editor bound to A.
  void SetUp() override {
    RCTransientRuns::SetUp();
    // A fatal assertion in the base set-up returns only from that function, so without this check
    // the lines below would go on with a half-built fixture.
    if (HasFatalFailure()) return;
    simIF->SetACEnabled(true);
    zantrax::CSimulation* ac = simIF->GetAnalysis(2);
    ac->SetParamByKeyword("step_by", "dec");
    ac->SetParamByKeyword("start", "10");
    ac->SetParamByKeyword("stop", "10k");
    form->RunBatchClick();
    // The kinds are the analysis numbers: 2 is the AC analysis set up above through
    // GetAnalysis(2), 3 the transient one.
    a = WindowOf(3);
    b = WindowOf(2);
    ASSERT_NE(a, nullptr) << "the transient graph";
    ASSERT_NE(b, nullptr) << "the AC graph";
    Bring(a);
    QTest::mouseClick(form->LMDSpeedButtonGraphEdit, Qt::LeftButton);
    editor = dynamic_cast<TFormEditGraph*>(form->SideForm(5));
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(editor->isVisible());
    // Messages from the run and from opening the editor are dropped, so a test that expects an
    // empty list judges only what it caused itself.
    platform::testing::Messages().Clear();
  }
  // The window's tab brought to the front, as a click on it does.
  static void Bring(GraphWindow* window) {
    window->MakeActiveView();
    window->Activate(true);
  }
  // Takes the first cartesian graph document of the given analysis kind and skips null entries.
  // The result is null when none matches, or when the document's form is not a GraphWindow, so
  // SetUp asserts on both windows.
  GraphWindow* WindowOf(int kind) {
    for (zantrax::ProjectGraphDoc* g : project->m_graphDocs)
      if (CGraphDoc* doc = g ? g->AsGraphDoc() : nullptr;
          doc && doc->m_graphType == CGraphDoc::kCartesian && doc->m_analysisKind == kind)
        return dynamic_cast<GraphWindow*>(doc->m_graphForm);
    return nullptr;
  }
  // The tabbed window's "Close Tab" on the window's tab.
  void CloseTab(GraphWindow* window) {
    // The asserts in this helper end only the helper, not the test that called it. A caller
    // therefore has to check for itself that the window is gone, as the first test does with its
    // QPointers.
    CGraphDoc* doc = window->Document();
    auto* tabbed =
        dynamic_cast<zantrax::TTabCircuitsForm*>(zantrax::AsTabbedWindow(doc->GetProjectForm()));
    ASSERT_NE(tabbed, nullptr);
    auto* sheet = dynamic_cast<zantrax::TTabSheet*>(doc->GetTabSheet());
    ASSERT_NE(sheet, nullptr);
    // The sheet is made current before the menu is opened on its pane, so that the command meets
    // this window's tab in front and not another one.
    sheet->Pane()->setCurrentWidget(sheet);
    tabbed->ShowPopupMenu(sheet->Pane(), QPoint(4, 4));
    // The popup is needed only for being opened on the pane. It is hidden again, and its action is
    // triggered directly instead of by a click in the menu.
    tabbed->PopupMenuGraph->hide();
    tabbed->CloseTab->trigger();
  }
  // Typed into the control with the focus, as a user types.
  static void Type(QWidget* control, const QString& text, bool replace = true) {
    // The control is revealed first, because a widget on a page that is not shown cannot take the
    // keyboard focus. Tests that depend on focus changes also activate the main window before they
    // call this.
    RevealEditorControl(control);
    control->setFocus();
    // Selecting everything makes the first typed character replace the old text: "12" typed over
    // "-5" gives "12", not a mix of both.
    if (replace) QTest::keyClick(control, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(control, text);
  }
  // Asks the window for its current chart on each call, as a window can switch to another of its
  // charts, which the Circle page test does with B.
  CChart& ChartA() { return *a->CurrentChart(); }

  // Plain pointers that own nothing. Closing a window's tab destroys the window, and its pointer
  // here must not be followed after that.
  GraphWindow* a = nullptr;
  GraphWindow* b = nullptr;
  TFormEditGraph* editor = nullptr;
  // Supplies the answers for the colour dialogs. The numbers are laid out as 0x00BBGGRR, with red
  // in the lowest byte: 0x0000FF is chosen as QColor(255, 0, 0) and 0xFF0000 as blue.
  ScriptedDialogs dialogs;
};

TEST_F(EditedRCGraphs, TheEditorFollowsTheActiveGraphAndLetsGoOfAClosedOne) {
  EXPECT_EQ(editor->Graph(), a);
  Bring(b);
  EXPECT_EQ(editor->Graph(), b);
  EXPECT_EQ(editor->Chart(), b->CurrentChart());
  // Copied before the click, so that a colour reaching the graph that is not active would show up
  // as a difference.
  const QColor wallA = ChartA().backWallColor;
  dialogs.colors = {0x00FF00u};
  ClickEditorControl(editor->ColorBoxGraph);
  EXPECT_EQ(b->CurrentChart()->backWallColor, QColor(0, 255, 0));
  EXPECT_EQ(ChartA().backWallColor, wallA) << "the other graph keeps its wall";

  // A closed: B, brought to the front in its place, is the editor's graph.
  QPointer<GraphWindow> watchedA(a), watchedB(b);
  CloseTab(a);
  // A QPointer turns null when its object is destroyed, so this proves that the window itself is
  // gone and not merely hidden. It is fatal because the rest of the test relies on it.
  ASSERT_TRUE(watchedA.isNull());
  EXPECT_EQ(editor->Graph(), b);
  // B closed, no graph comes to the front: the editor lets go and its pages change nothing.
  CloseTab(b);
  ASSERT_TRUE(watchedB.isNull());
  EXPECT_EQ(editor->Graph(), nullptr);
  EXPECT_EQ(editor->Chart(), nullptr);
  EXPECT_FALSE(editor->PageControlGraphSetup->isEnabled());
  EXPECT_FALSE(editor->ButtonSaveAll->isEnabled());
  // A disabled page stops only the user's input. Toggling or setting a control from code still
  // emits its change signal, so these lines run the editor's handlers while it has no chart.
  editor->CBClipPoints->toggle();
  // Asks for a value other than the present one, since a spin box emits no change signal when it
  // is set to the value it already has.
  editor->CSpinEditTopMargin->setValue(editor->CSpinEditTopMargin->value() + 7);
  editor->CheckBox3D->toggle();
  editor->MemoGraphTitle->setPlainText("after");
  editor->ComboBoxAxis->setCurrentIndex(0);
  editor->SBZoom->setValue(42);
  EXPECT_TRUE(platform::testing::Messages().Texts().empty());

  // A new graph brought to the front binds it again.
  for (QAction* top : form->menuBar()->actions())
    if (top->text() == "&File" && top->menu())
      if (QAction* item = FindItem(top->menu(), "New Graph")) item->trigger();
  // Walks the graph documents of every project and keeps the last one whose form is a GraphWindow.
  // A and B are closed by now, so they cannot be found here.
  GraphWindow* fresh = nullptr;
  zantrax::CCircuitWorkspace& workspace = *form->app().GetWorkspace();
  for (int p = 0; p < workspace.GetProjectCount(); ++p)
    for (zantrax::ProjectGraphDoc* g : workspace.GetProject(p)->m_graphDocs)
      if (auto* w = g ? dynamic_cast<GraphWindow*>(g->GetForm()) : nullptr) fresh = w;
  ASSERT_NE(fresh, nullptr);
  Bring(fresh);
  EXPECT_EQ(editor->Graph(), fresh);
  EXPECT_TRUE(editor->PageControlGraphSetup->isEnabled());
  // The margin box and the title memo were altered while no graph was bound. Binding has to fill
  // the box from the new chart, and must not push the leftover "after" into that chart's title.
  EXPECT_EQ(editor->CSpinEditTopMargin->value(), fresh->CurrentChart()->marginTop);
  EXPECT_NE(fresh->CurrentChart()->Title(), "after");
}

TEST_F(EditedRCGraphs, BindingChangesNothingAndTheCirclePageFollowsTheChart) {
  CChart& chart = ChartA();
  CGraphDoc* doc = a->Document();
  // Counter read before the rebinding. Filling the controls from the chart makes them emit change
  // signals, and a handler that wrote back during the fill would raise the count or alter one of
  // the settings kept below.
  const int changes = chart.Changes();
  // Plain auto makes a copy here, so the comparison below is with the old settings and not with
  // the live list.
  const auto settings = a->m_axisSettings;
  const int digits = doc->m_sigDigits;
  const std::string pattern = std::string(doc->m_valuesFormat);
  const std::vector<bool> shown = [&] {
    std::vector<bool> v;
    for (int i = 0; i < chart.AxisCount(); ++i) v.push_back(chart.Axis(i)->visible);
    return v;
  }();
  editor->SetChart(a, &chart);
  EXPECT_EQ(chart.Changes(), changes) << "binding draws nothing";
  // Fatal, because the loop indexes both lists by the old size.
  ASSERT_EQ(a->m_axisSettings.size(), settings.size());
  for (std::size_t i = 0; i < settings.size(); ++i) {
    EXPECT_EQ(a->m_axisSettings[i].incrementMode, settings[i].incrementMode) << i;
    EXPECT_EQ(a->m_axisSettings[i].divisions, settings[i].divisions) << i;
    EXPECT_EQ(a->m_axisSettings[i].autoFormat, settings[i].autoFormat) << i;
    EXPECT_EQ(a->m_axisSettings[i].linMinorGrid, settings[i].linMinorGrid) << i;
  }
  EXPECT_EQ(doc->m_sigDigits, digits);
  EXPECT_EQ(std::string(doc->m_valuesFormat), pattern);
  for (int i = 0; i < chart.AxisCount(); ++i) EXPECT_EQ(chart.Axis(i)->visible, shown[i]) << i;

  // A polar chart shows the Circle page, whose box circles every series; a cartesian hides it.
  QTabWidget* pages = editor->PageControlGraphSetup;
  // The tab is only hidden for a cartesian chart, not removed, so this index stays valid
  // throughout the test.
  const int circle = pages->indexOf(editor->TabSheetCircle);
  EXPECT_EQ(pages->tabText(circle), "&Circle");
  EXPECT_FALSE(pages->isTabVisible(circle));
  // Two series, so that a box acting on the first one alone would be noticed.
  for (int i = 0; i < 2; ++i) b->ChartPolar->AddSeries(zantrax::charts::CChartSeriesQt::Kind::Polar);
  // The chart is switched while A is still the editor's graph. Bringing B to the front afterwards
  // binds the editor straight to the polar chart.
  b->SwitchChart(b->ChartPolar);
  Bring(b);
  ASSERT_EQ(editor->Chart(), b->ChartPolar);
  EXPECT_TRUE(pages->isTabVisible(circle));
  pages->setCurrentIndex(circle);
  // Round series start circled: the box shows it; a click stretches them, another circles them.
  EXPECT_TRUE(editor->CheckBoxCircled->isChecked());
  ClickEditorControl(editor->CheckBoxCircled);
  for (int i = 0; i < b->ChartPolar->SeriesCount(); ++i)
    EXPECT_FALSE(b->ChartPolar->Series(i)->circled) << i;
  ClickEditorControl(editor->CheckBoxCircled);
  for (int i = 0; i < b->ChartPolar->SeriesCount(); ++i)
    EXPECT_TRUE(b->ChartPolar->Series(i)->circled) << i;
  // Point labels: off at first; the box draws each point's label, in the graph's format, beside
  // it, and takes them away again.
  zantrax::charts::CChart* polar = b->ChartPolar;
  // Series 0 gets a point, as a series without points has no label to draw and the two pictures
  // below could not differ. The replot puts the point into the first picture.
  polar->Series(0)->AddPolar(90, 1, 1500, 0x800000);
  polar->Replot();
  EXPECT_FALSE(editor->CheckBoxPointLabels->isChecked());
  const QRect plot = polar->PlotRect();
  // Renders the chart at its own size and cuts out the plot area, so the comparisons see the
  // labels and ignore whatever lies around the plot.
  auto picture = [&] { return polar->RenderImage(polar->width(), polar->height()).copy(plot); };
  const QImage bare = picture();
  ClickEditorControl(editor->CheckBoxPointLabels);
  for (int i = 0; i < polar->SeriesCount(); ++i) EXPECT_TRUE(polar->Series(i)->marksVisible) << i;
  EXPECT_FALSE(polar->Series(0)->LabelTextAt(0).isEmpty());
  EXPECT_NE(picture(), bare) << "the label drawn";
  ClickEditorControl(editor->CheckBoxPointLabels);
  EXPECT_FALSE(polar->Series(0)->marksVisible);
  // With the labels off again the picture must match the first one pixel for pixel, so nothing of
  // them may linger or shift the plot.
  EXPECT_EQ(picture(), bare);
  Bring(a);
  EXPECT_FALSE(pages->isTabVisible(circle));

  // The 3-D page shown: the list's axis becomes the window's selected axis.
  pages->setCurrentIndex(0);
  // The list must name an axis other than the one selected next; otherwise showing the page would
  // have nothing to change.
  ASSERT_EQ(editor->ComboBoxAxis->currentText(), "Left Axis");
  a->m_selectedAxis = chart.BottomAxis();
  // The tab widget reports a page change only when the index really changes, which is why page 0
  // was made current first.
  pages->setCurrentIndex(3);
  EXPECT_EQ(a->m_selectedAxis, chart.LeftAxis());

  // The window's rotation tool refills the page through the program's graph editors.
  chart.view3DOptions.rotation = 77;
  // Both options are written straight into the chart, past the editor, so its page is out of date
  // until the tool's handler on the next line refills it.
  chart.view3DOptions.zoom = 140;
  a->ChartToolRotateRotate();
  EXPECT_EQ(editor->LMDEdit3DRotation->text(), "77");
  EXPECT_EQ(editor->SBRotation->value(), 77);
  EXPECT_EQ(editor->SBZoom->value(), 140);
}

TEST_F(EditedRCGraphs, EachControlAppliesItsOwnSettingAlone) {
  CChart& chart = ChartA();
  // Precondition: both axes start hidden, so finding one visible after the click means that the
  // clip box touched it.
  ASSERT_FALSE(chart.TopAxis()->visible);
  ASSERT_FALSE(chart.RightAxis()->visible);
  // The expected value is the opposite of the starting one, so the test does not depend on the
  // default.
  const bool clip = chart.clipPoints;
  ClickEditorControl(editor->CBClipPoints);
  EXPECT_EQ(chart.clipPoints, !clip);
  EXPECT_FALSE(chart.TopAxis()->visible) << "a new graph's top axis stays hidden";
  EXPECT_FALSE(chart.RightAxis()->visible);

  // An axis hidden on the Axes page stays hidden when the graph colour changes.
  editor->ComboBoxAxis->setCurrentIndex(0);
  // Index 0 of the list is the bottom axis. The box has to be ticked at this point, because a
  // click only toggles it and the click below is meant to hide the axis.
  ASSERT_TRUE(editor->CheckBoxAxisShow->isChecked());
  ClickEditorControl(editor->CheckBoxAxisShow);
  EXPECT_FALSE(chart.BottomAxis()->visible);
  dialogs.colors = {0x0000FFu};
  ClickEditorControl(editor->ColorBoxGraph);
  EXPECT_EQ(chart.backWallColor, QColor(255, 0, 0));
  EXPECT_FALSE(chart.BottomAxis()->visible);
  EXPECT_TRUE(chart.LeftAxis()->visible);
  const QColor panel = chart.color;
  EXPECT_NE(panel, QColor(255, 0, 0)) << "the panel keeps its colour";
  // The document's spectrum window shows the graph colour on its panel too.
  CGraphDoc* doc = a->Document();
  zantrax::TGraphForm* spectrum = doc->m_spectrumForm;
  // A stands in as its own document's spectrum window for a single click. The old pointer is put
  // back right after it, so the document does not keep A in that role. The colour 0x00FFFF has red
  // and green full and blue at zero, which gives QColor(255, 255, 0).
  doc->m_spectrumForm = a;
  dialogs.colors = {0x00FFFFu};
  ClickEditorControl(editor->ColorBoxGraph);
  doc->m_spectrumForm = spectrum;
  EXPECT_EQ(chart.backWallColor, QColor(255, 255, 0));
  EXPECT_EQ(chart.color, QColor(255, 255, 0));

  // A negative margin is not applied; leaving the box shows the chart's margin again.
  form->activateWindow();
  // Focus moves are delivered only in an active window, and the step that restores the margin
  // happens when the box loses the focus.
  ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  const int top = chart.marginTop;
  Type(editor->CSpinEditTopMargin, "-5");
  // The box itself accepts -5 and keeps it while it is being edited; only the chart refuses the
  // value.
  EXPECT_EQ(editor->CSpinEditTopMargin->value(), -5);
  EXPECT_EQ(chart.marginTop, top);
  // Moving the focus to another box is what ends the edit and makes the refused -5 give way to the
  // chart's margin.
  editor->LMDSpinEditLeftMargin->setFocus();
  EXPECT_EQ(editor->CSpinEditTopMargin->value(), top);
  Type(editor->CSpinEditTopMargin, "12");
  EXPECT_EQ(chart.marginTop, 12);
}

TEST_F(EditedRCGraphs, LegendTitleAndFooterPagesDriveTheChart) {
  // A new editor starts with every legend control but "Show Legend" disabled.
  {
    // Built without a graph and destroyed at the end of the block, so the fixture's editor is not
    // involved.
    TFormEditGraph fresh(form->app());
    QWidget* pages = fresh.PageControlGraphSetup;
    // isEnabledTo leaves the page control's own state out. An editor without a graph may have that
    // disabled as a whole, and plain isEnabled would then be false for every control and tell
    // nothing.
    EXPECT_TRUE(fresh.LMDCheckBoxLegend->isEnabledTo(pages));
    for (QWidget* w : std::initializer_list<QWidget*>{
             fresh.ComboBoxLegendPosition, fresh.CheckBoxLegendInverted,
             fresh.CheckBoxLegendCheckBoxes, fresh.ComboBoxLegendStyle, fresh.SpinEditVertSpacing,
             fresh.CheckBoxSymbolSquared, fresh.SpinEditSymbolWidth, fresh.LabelLegendPosition,
             fresh.LabelSymbolWidth})
      EXPECT_FALSE(w->isEnabledTo(pages)) << w->metaObject()->className();
    // In the 0x00BBGGRR layout 8388608 is 0x800000, blue 128 alone, and 16776960 is 0xFFFF00, blue
    // and green full.
    EXPECT_EQ(fresh.ColorBoxTitleBorder->property("colorRef").toUInt(), 8388608u) << "navy";
    EXPECT_EQ(fresh.ColorBoxFootBack->property("colorRef").toUInt(), 16776960u) << "aqua";
    EXPECT_TRUE(fresh.RadioTitleAlignment[2]->isChecked());
  }
  CChart& chart = ChartA();
  // Brings the legend to a known state: the box is clicked only if it is off, so that the click
  // further down surely turns the legend off.
  if (!editor->LMDCheckBoxLegend2->isChecked()) ClickEditorControl(editor->LMDCheckBoxLegend2);
  ASSERT_TRUE(chart.legendVisible);
  EXPECT_TRUE(editor->ComboBoxLegendStyle->isEnabled());
  ClickEditorControl(editor->LMDCheckBoxLegend2);
  EXPECT_FALSE(editor->LMDCheckBoxLegend->isChecked()) << "the Legend page's box follows";
  EXPECT_FALSE(chart.legendVisible);
  for (QWidget* w : std::initializer_list<QWidget*>{
           editor->ComboBoxLegendPosition, editor->CheckBoxFontSeriesColor,
           editor->ComboBoxLegendTextStyle, editor->CheckBoxSymbolVisible,
           editor->LabelLegendStyle, editor->LabelVertSpacing})
    EXPECT_FALSE(w->isEnabled());
  ClickEditorControl(editor->LMDCheckBoxLegend);
  EXPECT_TRUE(editor->LMDCheckBoxLegend2->isChecked());
  EXPECT_TRUE(chart.legendVisible);
  EXPECT_TRUE(editor->ComboBoxLegendPosition->isEnabled());
  EXPECT_TRUE(editor->LabelLegendTextStyle->isEnabled());

  // The title memo: its lines are the title's; while it has the focus the edit shortcuts are
  // off.
  form->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  auto* copy = form->findChild<QAction*>("MenuItemCopy");
  ASSERT_NE(copy, nullptr);
  // Without a shortcut to begin with, the check that it is empty inside the memo would pass for no
  // reason.
  ASSERT_FALSE(copy->shortcut().isEmpty());
  Type(editor->MemoGraphTitle, "Gain");
  EXPECT_TRUE(copy->shortcut().isEmpty());
  // Return splits the memo's text, and each line must become its own entry in the chart's title
  // lines.
  QTest::keyClick(editor->MemoGraphTitle, Qt::Key_Return);
  QTest::keyClicks(editor->MemoGraphTitle, "Volts");
  EXPECT_EQ(chart.TitleLines(), (QStringList{"Gain", "Volts"}));
  editor->CSpinEditTopMargin->setFocus();
  EXPECT_EQ(copy->shortcut(), QKeySequence("Ctrl+C")) << "restored on leaving the memo";

  // Typed while "Show" is off: nothing; "Show" on shows the old title.
  ClickEditorControl(editor->CheckBoxTitleShow);
  EXPECT_FALSE(chart.titleVisible);
  Type(editor->MemoGraphTitle, "ignored");
  // The memo now holds "ignored" while the chart keeps its two lines. Ticking "Show" again must
  // not push the memo's text into the chart.
  EXPECT_EQ(chart.TitleLines(), (QStringList{"Gain", "Volts"}));
  ClickEditorControl(editor->CheckBoxTitleShow);
  EXPECT_TRUE(chart.titleVisible);
  EXPECT_EQ(chart.TitleLines(), (QStringList{"Gain", "Volts"}));

  // A graph without a title leaves the memo as it was.
  b->CurrentChart()->SetTitleLines({});
  Bring(b);
  ASSERT_EQ(editor->Graph(), b);
  // This is the text left from the step on A: binding to a graph with an empty title does not
  // clear it.
  EXPECT_EQ(editor->MemoGraphTitle->toPlainText(), "ignored");
  Bring(a);

  // A footer border colour: the frame drawn in it around the foot.
  ClickEditorControl(editor->CheckBoxFootShow);
  Type(editor->MemoGraphFoot, "Note");
  dialogs.colors = {0xFF0000u};  // blue
  ClickEditorControl(editor->ColorBoxFootBorder);
  EXPECT_TRUE(chart.footFrameVisible);
  const QColor blue(0, 0, 255);
  EXPECT_EQ(chart.footFrameColor, blue);
  // Drawn anew before the grab, so that the picture and the foot rectangle come from the same
  // layout.
  chart.Replot();
  const QImage drawn = chart.PlotArea()->grab().toImage();
  const QRect foot = chart.FootRect();
  ASSERT_FALSE(foot.isEmpty());
  // edge counts the pixels looked at, framed those found blue. The four corners are visited twice,
  // but in both counts, so equality still means an unbroken frame. A foot 10 wide and 4 high gives
  // 2 * 10 + 2 * 4 = 28 looks, and framed must be 28 too.
  int framed = 0, edge = 0;
  for (int x = foot.left(); x <= foot.right(); ++x, edge += 2)
    framed += (drawn.pixelColor(x, foot.top()) == blue) +
              (drawn.pixelColor(x, foot.bottom()) == blue);
  for (int y = foot.top(); y <= foot.bottom(); ++y, edge += 2)
    framed += (drawn.pixelColor(foot.left(), y) == blue) +
              (drawn.pixelColor(foot.right(), y) == blue);
  EXPECT_EQ(framed, edge) << "the foot's frame is blue all round";

  // "Change Font..." with the font dialog: the title and the memo take the chosen font.
  QFont chosen = chart.titleFont;
  chosen.setPointSize(17);
  QTimer rest;
  {
    // The answer is set up before the click that opens the dialog, as the click may not return
    // until the dialog is closed. An assertion failing inside the lambda leaves only the lambda.
    OnDialog answer(rest, [&](QDialog& d) {
      auto* fonts = qobject_cast<QFontDialog*>(&d);
      ASSERT_NE(fonts, nullptr);
      fonts->setCurrentFont(chosen);
      fonts->accept();
    });
    ClickEditorControl(editor->LMDSpdBtnTitleFont);
    // Proves that the dialog came up at all; otherwise the checks inside the lambda would simply
    // never have run.
    EXPECT_TRUE(answer.shown);
  }
  EXPECT_EQ(chart.titleFont.pointSize(), 17);
  EXPECT_EQ(editor->MemoGraphTitle->font().pointSize(), 17);
}

TEST_F(EditedRCGraphs, TheThreeDPageFollowsItsBarsBoxesAndRules) {
  CChart& chart = ChartA();
  ClickEditorControl(editor->CheckBox3D);
  ASSERT_TRUE(chart.view3D);
  ClickEditorControl(editor->CheckBoxZoomText);
  ASSERT_TRUE(editor->LMDEditZoomText->isEnabled());
  form->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  // One entry typed on the page: the box, the text, the chart option it drives as a pointer to
  // member, the value expected there, and the bar that has to show the same value.
  struct Case {
    QLineEdit* box;
    const char* typed;
    int CChart::View3DOptions::*value;
    int expected;
    QSlider* bar;
  };
  // The order counts. Out of range text is held to a limit (750 becomes 500, 250 becomes 100), and
  // "0" for the text zoom falls back to 100, which is seen as a change because the entry before it
  // left 150. The results stay in the chart and are read again from the saved page at the end.
  const Case cases[] = {
      {editor->LMDEditZoom, "750", &CChart::View3DOptions::zoom, 500, editor->SBZoom},
      {editor->LMDEditDepth, "250", &CChart::View3DOptions::chart3DPercent, 100,
       editor->LMDTrackBarDepth},
      {editor->LMDEditZoomText, "150", &CChart::View3DOptions::fontZoom, 150,
       editor->LMDTrackBarZoomText},
      {editor->LMDEditZoomText, "0", &CChart::View3DOptions::fontZoom, 100,
       editor->LMDTrackBarZoomText},
      {editor->LMDEdit3DHorizOffset, "-40", &CChart::View3DOptions::horizOffset, -40,
       editor->SBHOffset},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    Type(c.box, c.typed);
    EXPECT_EQ(chart.view3DOptions.*c.value, c.expected);
    EXPECT_EQ(c.bar->value(), c.expected);
  }
  // A copy, so the zoom of 500 reached above is compared with and not read twice from the live
  // options.
  const CChart::View3DOptions before = chart.view3DOptions;
  Type(editor->LMDEditZoom, "-");
  EXPECT_EQ(chart.view3DOptions.zoom, before.zoom) << "\"-\" is no number";
  Type(editor->LMDEditZoomText, "180");
  ClickEditorControl(editor->CheckBoxZoomText);
  // Unticking the text zoom box throws away the 180 just typed: the option and the text both
  // return to 100.
  EXPECT_EQ(chart.view3DOptions.fontZoom, 100);
  EXPECT_EQ(editor->LMDEditZoomText->text(), "100");

  // The enabling rules.
  ClickEditorControl(editor->CheckBoxOrthogonal);
  ASSERT_TRUE(chart.view3DOptions.orthogonal);
  ClickEditorControl(editor->CheckBox3D);
  EXPECT_FALSE(chart.view3D);
  // Goes over every slider, edit and check box on the page, so a control added later is held to
  // the same rule: with 3-D off only the 3-D box itself stays usable.
  for (QWidget* w : editor->TabSheet3D->findChildren<QWidget*>())
    if (w != editor->CheckBox3D && (qobject_cast<QSlider*>(w) || qobject_cast<QLineEdit*>(w) ||
                                    qobject_cast<QCheckBox*>(w))) {
      EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    }
  // 3-D is back while the orthogonal box is still ticked from before. Rotation, elevation and
  // perspective therefore stay disabled, but zoom and the orthogonal bar are available.
  ClickEditorControl(editor->CheckBox3D);
  for (QWidget* w : std::initializer_list<QWidget*>{editor->SBRotation, editor->LMDEdit3DRotation,
                                                    editor->SBElevation, editor->SBPerspec})
    EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
  EXPECT_TRUE(editor->SBZoom->isEnabled());
  EXPECT_TRUE(editor->LMDTrackBarOrthogonal->isEnabled());
  ClickEditorControl(editor->CheckBoxOrthogonal);
  EXPECT_TRUE(editor->SBRotation->isEnabled());

  // 2-D again in the rotation mode: no mouse mode is left.
  CGraphDoc* doc = a->Document();
  doc->m_mouseMode = GraphWindow::kRotate;
  // Despite its name, the call brings the tools in line with m_mouseMode: with the mode at kRotate
  // it leaves the rotation tool active, as the next line requires.
  a->ClearMouseModes();
  ASSERT_TRUE(a->ChartToolRotate.active);
  ClickEditorControl(editor->CheckBox3D);
  EXPECT_EQ(doc->m_mouseMode, GraphWindow::kSelect);
  EXPECT_FALSE(a->ChartToolRotate.active);
  EXPECT_EQ(chart.cursorShape, Qt::ArrowCursor);
  EXPECT_EQ(editor->Graph(), a) << "bound again";

  // "Save Page" stores the bars, and the rotation box's bar while it holds no number.
  ClickEditorControl(editor->CheckBox3D);
  editor->SBRotation->setValue(123);
  // "abc" cannot be read as a number, so the bar stays at 123 and that is what must be stored. Had
  // the text moved the bar or been saved itself, the check of "Rotation" would fail.
  Type(editor->LMDEdit3DRotation, "abc");
  editor->SBPerspec->setValue(30);
  editor->SBVOffset->setValue(-25);
  ClickEditorControl(editor->SavePageButton("&3D"));
  const std::string section = std::string(zantrax::shell::kSettingsKey) + "\\Settings\\Graph 3D";
  auto stored = [&](const char* key) {
    // The fallback is a text that no setting would hold, so a key that was never written can be
    // told from one stored as "0".
    return form->app().m_settings.GetString(section, key, "<none>");
  };
  EXPECT_EQ(stored("Rotation"), "123");
  EXPECT_EQ(stored("View 3D"), "1");
  // 500 and not the typed 750: the page stores the limited value. Chart3DPercent and HorizOffset
  // below come from the same table of cases.
  EXPECT_EQ(stored("Zoom"), "500");
  EXPECT_EQ(stored("Chart3DPercent"), "100");
  EXPECT_EQ(stored("FontZoom"), "100");
  EXPECT_EQ(stored("Perspective"), "30");
  EXPECT_EQ(stored("VertOffset"), "-25");
  EXPECT_EQ(stored("HorizOffset"), "-40");
  // For these three only the presence of the key is checked, not its value.
  for (const char* key : {"Orthogonal", "ZoomText", "OrthoAngle"})
    EXPECT_NE(stored(key), "<none>") << key;
}

// The Scale page driven as a user drives it on the run's transient graph: the typed range is
// drawn with its labels, and a logarithmic bottom axis labels its decades where they are drawn.
TEST_F(EditedRCGraphs, TheScalePageRangesAndLabelsTheRunsGraph) {
  CChart& chart = ChartA();
  form->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  auto choose = [&](const char* name) {
    // findText gives -1 for a name that is not in the list. The assertion then leaves the lambda
    // before the list is set to no entry, but the test itself goes on.
    const int entry = editor->ComboBoxAxis->findText(name);
    ASSERT_GE(entry, 0) << name;
    RevealEditorControl(editor->ComboBoxAxis);
    editor->ComboBoxAxis->setCurrentIndex(entry);
  };
  auto texts = [](const zantrax::charts::CChartAxis& axis) {
    QStringList shown;
    // Reads the labels of the last drawing, so the chart has to be replotted after a change before
    // this is asked.
    for (const auto& label : axis.DrawnLabels()) shown << label.text;
    return shown;
  };
  choose("Left Axis");
  // The typed limits are meant for an axis that does not scale itself. The box is clicked only
  // when ticked, since a click on a clear one would turn automatic scaling on.
  if (editor->CheckBoxAutomatic->isChecked()) ClickEditorControl(editor->CheckBoxAutomatic);
  Type(editor->EditMaximum, "2");
  Type(editor->EditMinimum, "-1");
  ClickEditorControl(editor->ButtonApplyRange);
  zantrax::charts::CChartAxis& left = *chart.LeftAxis();
  EXPECT_EQ(left.Minimum(), -1.0);
  EXPECT_EQ(left.Maximum(), 2.0);
  chart.Replot();
  EXPECT_TRUE(texts(left).contains("2.000")) << texts(left).join(' ').toStdString();
  EXPECT_TRUE(texts(left).contains("-1.000")) << texts(left).join(' ').toStdString();

  choose("Bottom Axis");
  if (editor->CheckBoxAutomatic->isChecked()) ClickEditorControl(editor->CheckBoxAutomatic);
  Type(editor->EditMaximum, "1000");
  Type(editor->EditMinimum, "1");
  ClickEditorControl(editor->ButtonApplyRange);
  // The range is applied before the scale is switched: a logarithmic axis needs a minimum above
  // zero, and 1 to 1000 spans exactly three decades, hence the four labels 1, 10, 100 and 1k.
  ClickEditorControl(editor->CheckBoxLogarithmic);
  zantrax::charts::CChartAxis& bottom = *chart.BottomAxis();
  ASSERT_TRUE(bottom.Logarithmic());
  chart.Replot();
  const auto labels = bottom.DrawnLabels();
  EXPECT_EQ(texts(bottom), (QStringList{"1.000", "10.000", "100.000", "1.000k"}));
  const QImage drawn = chart.PlotArea()->grab().toImage();
  // Text is drawn smoothed: the pixels near the label colour count.
  const QColor ink = bottom.labelColor;
  // Adds up the differences of the three colour channels. With black ink a pixel of (30, 30, 30)
  // has the sum 90 and counts, while (50, 50, 50) has 150 and does not.
  auto near = [&](const QColor& c) {
    return std::abs(c.red() - ink.red()) + std::abs(c.green() - ink.green()) +
               std::abs(c.blue() - ink.blue()) <
           120;
  };
  // Looks for ink inside the box that each label reports, so a label with the right text but drawn
  // elsewhere fails. valid() is asked first because a box may reach past the edge of the picture.
  for (const auto& label : labels) {
    int inked = 0;
    for (int y = label.box.top(); y <= label.box.bottom(); ++y)
      for (int x = label.box.left(); x <= label.box.right(); ++x)
        inked += drawn.valid(x, y) && near(drawn.pixelColor(x, y));
    EXPECT_GT(inked, 5) << label.text.toStdString() << " is drawn in its box";
  }
  EXPECT_TRUE(platform::testing::Messages().Texts().empty());
}

// The graph tool bar's axis buttons change the axes of the graph the editor shows: its scale
// page shows the new range and scale at once, not the ones from before.
TEST_F(EditedRCGraphs, TheScalePageFollowsTheToolBarsAxisButtons) {
  Bring(b);
  ASSERT_EQ(editor->Graph(), b);
  CChart& chart = *b->CurrentChart();
  // Formats an axis limit as the editor's boxes do, so that texts are compared and no rounding
  // gets in the way.
  auto shown = [](double value) {
    return QString::fromStdString(std::string(zantrax::FormatEngineeringBare(value)));
  };
  // Each step pairs a tool button with the axis whose values the Scale page shows meanwhile. The
  // steps build on one another: the second press of the logarithm button starts from the scale the
  // first one left.
  const struct {
    const char* axis;
    const char* button;
  } steps[] = {{"Bottom Axis", "SpeedButtonLogHorz"},
               {"Bottom Axis", "SpeedButtonLogHorz"},
               {"Left Axis", "LMDSpeedButtonExpandVertAxis"},
               {"Left Axis", "LMDSpeedButtonContractVertAxis"},
               {"Bottom Axis", "LMDSpeedButtonExpandHorzAxis"},
               {"Left Axis", "LMDSpdBtnZoomOut"},
               {"Left Axis", "LMDSpdBtnFitAll"}};
  for (const auto& step : steps) {
    SCOPED_TRACE(step.button);
    const int entry = editor->ComboBoxAxis->findText(step.axis);
    ASSERT_GE(entry, 0);
    RevealEditorControl(editor->ComboBoxAxis);
    // The axis is chosen before the button is pressed, so the page already holds the old values
    // and has to refresh them by itself.
    editor->ComboBoxAxis->setCurrentIndex(entry);
    zantrax::charts::CChartAxis& axis =
        std::string_view(step.axis) == "Left Axis" ? *chart.LeftAxis() : *chart.BottomAxis();
    auto* tool = form->findChild<QAbstractButton*>(step.button);
    ASSERT_NE(tool, nullptr);
    ASSERT_TRUE(tool->isEnabled());
    const double before = axis.Maximum();
    const bool wasLog = axis.Logarithmic();
    QTest::mouseClick(tool, Qt::LeftButton);
    // Lets any update that was queued by the click run before the page is read.
    QApplication::processEvents();
    // Without this check a button that did nothing would pass, since an unchanged page agrees with
    // an unchanged axis.
    EXPECT_TRUE(axis.Maximum() != before || axis.Logarithmic() != wasLog) << "the button acted";
    EXPECT_EQ(editor->CheckBoxLogarithmic->isChecked(), axis.Logarithmic());
    EXPECT_EQ(editor->EditMaximum->text(), shown(axis.Maximum()));
    EXPECT_EQ(editor->EditMinimum->text(), shown(axis.Minimum()));
  }
  const std::vector<std::string> messages = platform::testing::Messages().Texts();
  // front() is evaluated only when the check fails, and then the list has at least one message.
  EXPECT_TRUE(messages.empty()) << messages.front();
}

TEST_F(EditedRCGraphs, TheHintsShowBesideTheirButtons) {
  // The texts are compared whole, line break and double spaces included, so a change of wording in
  // the editor has to be made here as well.
  const std::pair<QAbstractButton*, const char*> hints[] = {
      {editor->SpeedButtonSaveHint,
       "Press 'Save Page' to set the above graph options as the default for anynew graphs.\n"
       "  Press 'Save All' to set all of the graph options in 'Edit Graph' as the default."},
      {editor->LMDSpeedButton1,
       "The number of digits after the decimal point.  For axis labels, and also for values in "
       "status bar of the graph and in annotations."}};
  for (const auto& [button, text] : hints) {
    ClickEditorControl(button);
    EXPECT_TRUE(QToolTip::isVisible());
    // Visibility alone could come from the tip of the button before; the text ties the tip to this
    // button.
    EXPECT_EQ(QToolTip::text().toStdString(), text);
    QToolTip::hideText();
  }
}

TEST_F(EditedRCGraphs, ATitleTypedIsDrawnAndTheCloseButtonKeepsTheEditor) {
  CChart& chart = ChartA();
  // A colour of the test's own choosing, so that the pixels counted below can be told from axes
  // and other text.
  chart.titleColor = QColor(0, 128, 0);
  form->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  Type(editor->MemoGraphTitle, "Gain");
  EXPECT_EQ(chart.Title(), "Gain");
  chart.Replot();
  const QImage drawn = chart.PlotArea()->grab().toImage();
  const QRect title = chart.TitleRect();
  ASSERT_FALSE(title.isEmpty());
  // Counts only exact matches, so the blended pixels at the edges of smoothed letters are left
  // out. That is why a modest lower bound is asked for and not a certain number.
  int inked = 0;
  for (int y = title.top(); y <= title.bottom(); ++y)
    for (int x = title.left(); x <= title.right(); ++x)
      inked += drawn.pixelColor(x, y) == chart.titleColor;
  EXPECT_GT(inked, 10) << "the title's text is drawn in its colour";

  ClickEditorControl(editor->LMDButtonClose);
  EXPECT_EQ(form->PageControlTabSheet->width(), 0) << "the side panel is hidden";
  // The same object must still be in its slot: closing only folds the panel away, so the fixture's
  // pointer stays usable and the next click on "Edit Graph" shows this editor, still bound to A.
  EXPECT_EQ(form->SideForm(5), editor) << "the editor is kept";
  QTest::mouseClick(form->LMDSpeedButtonGraphEdit, Qt::LeftButton);
  EXPECT_EQ(form->SideForm(5), editor);
  EXPECT_EQ(editor->Graph(), a);
}

}  // namespace
}  // namespace zxtest
