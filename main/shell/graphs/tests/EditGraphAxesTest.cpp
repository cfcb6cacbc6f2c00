// The graph options editor's "&Axes" page in the program, on a new graph: the axis list and
// its custom axes, the scale and interval rules, the logarithmic scale, the place and title
// boxes, ticks and grids, the axis's own number format and the axis groups it saves.
#include <gtest/gtest.h>

#include <QFontDialog>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <string>

#include "DialogDriving.h"
#include "EditGraphFixture.h"
#include "zantrax/charts/Chart.h"
#include "zantrax/core/Formats1.h"
#include "zantrax/graphs/GraphDoc.h"
#include "zantrax/graphs/ui/GraphWindow.h"

namespace zxtest {
namespace {

using zantrax::GraphWindow;
using zantrax::TFormEditGraph;
using zantrax::charts::CChartAxis;

// Drives the axis pages of the graph options editor with clicks, keys and list choices, then
// compares three places that must agree: the chart's axis objects, the window's per-axis settings
// records and the values put in the store. The fixture opens the form, and the tests act on
// whichever axis the list shows, so choosing an axis comes before touching its boxes. Axes are
// addressed by position: 0 is the bottom axis, 2 the left, 5 the depth top, and custom axes start
// at 6. Messages are collected rather than shown, and a test that expects none relies on the list
// being emptied in SetUp.
class EditGraphAxes : public EditGraphProgram {
 protected:
  // A fatal assertion in the base SetUp returns from that function alone, so the failure is tested
  // here before the form is used. The window must be active because the tests move keyboard focus
  // and some rules run when a box loses it. Messages from opening the graph are dropped last, so
  // later checks see what the test itself caused.
  void SetUp() override {
    EditGraphProgram::SetUp();
    if (HasFatalFailure()) return;
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    platform::testing::Messages().Clear();
  }
  // The list's entry chosen as a user chooses it.
  void Choose(int entry) {
    Reveal(editor->ComboBoxAxis);
    // Qt signals a changed index only when it differs, so choosing the entry already shown does
    // not make the editor load that axis again.
    editor->ComboBoxAxis->setCurrentIndex(entry);
  }
  // Typed into the box with the focus, its old text replaced.
  static void Type(QWidget* box, const QString& text) {
    // Ctrl+A selects the old text and the first typed character replaces it. Empty text would send
    // no key at all, hence the Backspace. Characters arrive one by one, so a box that applies at
    // once can see 1 on the way to 12.
    Reveal(box);
    box->setFocus();
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    if (text.isEmpty())
      QTest::keyClick(box, Qt::Key_Backspace);
    else
      QTest::keyClicks(box, text);
  }
  // The focus moved on, as a user leaves a box.
  void Leave() { editor->ComboBoxAxis->setFocus(); }
  // "A&uto" switched off on the shown axis.
  void Manual() {
    // A click toggles the box, so it is sent only while the box is checked; calling this on a
    // manual axis changes nothing.
    if (editor->CheckBoxAutomatic->isChecked()) Click(editor->CheckBoxAutomatic);
  }
  void Add() {
    Click(editor->LMDSpdBtnAddAxis);
    platform::testing::Messages().Clear();
  }
  CChartAxis& Left() { return *Chart().LeftAxis(); }
  // The record belongs to a position, not to an axis object. After a deletion the same number can
  // mean another axis, so look the record up again instead of holding the reference.
  GraphWindow::AxisSettings& Settings(int position) {
    return graph->m_axisSettings[static_cast<std::size_t>(position)];
  }
};

TEST_F(EditGraphAxes, TheListNamesCustomAxesByTitleAndEnablesTheirControls) {
  Left().titleCaption = "Volts";
  Choose(2);
  Click(editor->LMDSpdBtnAddAxis);
  EXPECT_EQ(platform::testing::Messages().Texts(),
            std::vector<std::string>{
                "The new axis cannot be seen until a graph plot has been \nassociated with it."});
  platform::testing::Messages().Clear();
  // This axis is added and its caption cleared directly on the chart, behind the editor, so the
  // list has to be refilled by hand. The count is then six built-in axes plus two custom ones.
  CChartAxis* untitled = graph->AddCustomAxis(&Left(), "");
  untitled->titleCaption.clear();
  editor->FillAxisList();
  ASSERT_EQ(editor->ComboBoxAxis->count(), 8);
  EXPECT_EQ(editor->ComboBoxAxis->itemText(6), "VoltsCust 0");
  EXPECT_EQ(editor->ComboBoxAxis->itemText(7), "");

  QWidget* const customOnly[] = {editor->LMDSpdBtnDeleteAxis, editor->CheckBoxOtherSide,
                                 editor->LMDRadioButtonVertical, editor->LMDRadioButtonHorizontal};
  // Entry 7 has an empty title and is still expected to enable the controls: being a custom axis
  // decides, not having a name.
  for (const auto& [entry, enabled] : {std::pair{0, false}, {2, false}, {6, true}, {7, true}}) {
    Choose(entry);
    for (QWidget* w : customOnly) EXPECT_EQ(w->isEnabled(), enabled) << entry;
  }
  // The bottom axis chosen: the window's selected axis, horizontal.
  Choose(0);
  EXPECT_EQ(graph->m_selectedAxis, Chart().BottomAxis());
  EXPECT_EQ(editor->LabelAxisStart->text(), "Horizontal Start");
}

TEST_F(EditGraphAxes, AddNewAxisTakesTheEditorsPresetsAndDeleteSelectsTheItemBefore) {
  Left().titleCaption = "Volts";
  Choose(2);
  // The colour and position shown on the Place page are a new axis's.
  dialogs.colors = {0x0000FFu};
  // The colour dialog's answer has to be queued before this click. The value has red in its low
  // byte, so 0x0000FF is QColor(255, 0, 0).
  Click(editor->ColorBoxAxisColor);
  Type(editor->LMDSpinEditNewAxisPosition, "12");
  // The position box serves two purposes: it moves the shown left axis at once, and its value is
  // the preset that the next added axis takes.
  EXPECT_EQ(Left().position, 12.0);
  Click(editor->LMDSpdBtnAddAxis);
  EXPECT_TRUE(platform::testing::Messages().Contains(TFormEditGraph::kNewAxisUnseen));
  ASSERT_EQ(Chart().AxisCount(), 7);
  CChartAxis* custom = Chart().Axis(6);
  EXPECT_EQ(editor->ComboBoxAxis->currentText(), "VoltsCust 0");
  EXPECT_EQ(graph->m_selectedAxis, custom);
  EXPECT_EQ(custom->Minimum(), 0.0);
  EXPECT_EQ(custom->Maximum(), 1.0);
  EXPECT_FALSE(custom->automatic);
  EXPECT_FALSE(custom->Horizontal());
  EXPECT_EQ(custom->StartPosition(), 0.0);
  EXPECT_EQ(custom->EndPosition(), 100.0);
  EXPECT_EQ(custom->axisColor, QColor(255, 0, 0));
  EXPECT_EQ(custom->position, 12.0);
  // The record's fields are widened to double so that one comparison covers them and a mismatch
  // prints the whole row. Exact equality is fine because 0.5 and small integers have exact
  // doubles. Increment mode 2 is the automatic one.
  const GraphWindow::AxisSettings& t = Settings(6);
  EXPECT_EQ(std::vector<double>({double(t.divisions), double(t.incrementMode), t.increment,
                                 double(t.autoFormat), double(t.ownFormat), double(t.precision),
                                 double(t.logMinorCount), double(t.linMinorCount),
                                 double(t.linMinorGrid), double(t.logMinorGrid)}),
            std::vector<double>({3, 2, 0.5, 0, 0, 3, 8, 4, 0, 1}));
  EXPECT_FALSE(editor->CheckBoxAutomatic->isChecked()) << "the pages show the new axis";
  EXPECT_EQ(editor->EditMaximum->text(), "1");

  // The custom axis sat at entry 6, so the selection drops to entry 5, the last built-in axis.
  Click(editor->LMDSpdBtnDeleteAxis);
  EXPECT_EQ(Chart().AxisCount(), 6);
  EXPECT_EQ(editor->ComboBoxAxis->count(), 6);
  EXPECT_EQ(editor->ComboBoxAxis->currentText(), "Depth Top Axis");
  EXPECT_EQ(graph->m_selectedAxis, Chart().DepthTopAxis());
}

TEST_F(EditGraphAxes, DeletingTheFirstOfThreeCustomAxesKeepsTheOthersOwnSettings) {
  for (const char* title : {"A", "B", "C"}) graph->AddCustomAxis(&Left(), title);
  // The division counts equal the old positions, which makes a record traceable after the move:
  // B's 7 must turn up at position 6 and C's 8 at position 7.
  Settings(7).divisions = 7;
  Settings(7).ownFormat = 1;
  // The pattern is kept on the axis while the flag that it is the axis's own is kept in the
  // settings record. Both must move together, or B would lose its format to the graph's default.
  Chart().Axis(7)->valueFormat = "0.0";
  Settings(8).divisions = 8;
  Choose(6);
  ASSERT_EQ(editor->ComboBoxAxis->currentText(), "A");
  Click(editor->LMDSpdBtnDeleteAxis);
  ASSERT_EQ(Chart().AxisCount(), 8);
  EXPECT_EQ(Settings(6).divisions, 7);
  EXPECT_EQ(Settings(6).ownFormat, 1);
  EXPECT_EQ(Chart().Axis(6)->valueFormat, "0.0");
  EXPECT_EQ(Settings(7).divisions, 8);
  ASSERT_EQ(editor->ComboBoxAxis->count(), 8);
  EXPECT_EQ(editor->ComboBoxAxis->itemText(6), "B");
  EXPECT_EQ(editor->ComboBoxAxis->itemText(7), "C");
  EXPECT_EQ(editor->ComboBoxAxis->currentIndex(), 5);
  // The window's own removal of another axis keeps the list on the shown one.
  Choose(6);
  // This call goes past the editor's delete button, and no refill follows, so the window itself
  // has to bring the list up to date. C goes and B stays shown at entry 6.
  graph->RemoveAxis(Chart().Axis(7));
  EXPECT_EQ(editor->ComboBoxAxis->count(), 7);
  EXPECT_EQ(editor->ComboBoxAxis->currentText(), "B");
  // "Combine Analog Plots" takes the custom axes away: the list follows.
  graph->CombineAnalogPlots();
  // The shown axis B is among those removed. Here the list falls back to the left axis, not to the
  // item before as the delete button does.
  ASSERT_EQ(Chart().AxisCount(), 6);
  EXPECT_EQ(editor->ComboBoxAxis->count(), 6);
  EXPECT_EQ(editor->ComboBoxAxis->currentText(), "Left Axis");
}

TEST_F(EditGraphAxes, TheRangeAndTheIntervalsFollowTheirBoxes) {
  Choose(2);
  Manual();
  Click(editor->RadioGroupUseIntervals[1]);
  ASSERT_TRUE(editor->SpinEditDivisions->isEnabled());
  ASSERT_FALSE(editor->EditIncrement->isEnabled());
  Type(editor->SpinEditDivisions, "9");
  Type(editor->EditMaximum, "1k");
  Type(editor->EditMinimum, "10");
  // The typed limits wait for this button. "1k" is read as 1000, so nine intervals over 10 to 1000
  // give a step of 990 / 9 = 110.
  Click(editor->ButtonApplyRange);
  EXPECT_EQ(Left().Minimum(), 10.0);
  EXPECT_EQ(Left().Maximum(), 1000.0);
  EXPECT_DOUBLE_EQ(Left().desiredIncrement, 110.0);
  EXPECT_EQ(editor->EditMaximum->text(), "1k");
  EXPECT_EQ(editor->EditMinimum->text(), "10");
  // Mode 0 divides the range by a count, 1 uses a fixed increment and 2 leaves the step to the
  // chart.
  EXPECT_EQ(Settings(2).incrementMode, 0);

  // Typed: stored and dividing the range; Enter divides it again and stores nothing.
  Type(editor->SpinEditDivisions, "12");
  EXPECT_EQ(Settings(2).divisions, 12);
  EXPECT_DOUBLE_EQ(Left().desiredIncrement, 990.0 / 12);
  // Both values are altered behind the editor while the box still says 12. Enter must therefore
  // bring the step back to 990 / 12 = 82.5 and leave the stored 5 alone, which tells it apart from
  // typing.
  Settings(2).divisions = 5;
  Left().desiredIncrement = 1;
  QTest::keyClick(editor->SpinEditDivisions, Qt::Key_Return);
  EXPECT_DOUBLE_EQ(Left().desiredIncrement, 990.0 / 12);
  EXPECT_EQ(Settings(2).divisions, 5);
  // Left holding no number: the count the increment gives, truncated.
  Left().desiredIncrement = 100;
  Type(editor->SpinEditDivisions, "abc");
  EXPECT_EQ(Settings(2).divisions, 5);
  Leave();
  // The quotient is 9.9, so rounding would show 10. Nor is the result the stored 5 or the 12 typed
  // earlier: the box is filled from the axis's increment.
  EXPECT_EQ(editor->SpinEditDivisions->value(), 9) << "990 / 100";

  // "Increment Size" takes the increment box; "Auto" gives the chart its own step again.
  Click(editor->RadioGroupUseIntervals[2]);
  EXPECT_TRUE(editor->EditIncrement->isEnabled());
  EXPECT_FALSE(editor->SpinEditDivisions->isEnabled());
  Type(editor->EditIncrement, "250");
  EXPECT_EQ(Left().desiredIncrement, 250.0);
  EXPECT_EQ(Settings(2).increment, 250.0);
  EXPECT_EQ(Settings(2).incrementMode, 1);
  Click(editor->RadioGroupUseIntervals[0]);
  EXPECT_EQ(Settings(2).incrementMode, 2);
  EXPECT_FALSE(editor->EditIncrement->isEnabled());
  EXPECT_GT(Left().AutomaticIncrement(), 0.0);
  // The increment of 250 was set just before, so the step used for drawing is compared with the
  // automatic one to show that the fixed size no longer counts.
  EXPECT_EQ(Left().CalcIncrement(), Left().AutomaticIncrement()) << "the drawn step";
  EXPECT_TRUE(platform::testing::Messages().Texts().empty());
}

TEST_F(EditGraphAxes, LogarithmicTakesTheTypedRangeAndTheLogarithmicCounts) {
  Choose(2);
  Manual();
  Click(editor->RadioGroupUseIntervals[1]);
  Type(editor->EditMaximum, "1k");
  Type(editor->EditMinimum, "1");
  // The range button was not pressed: switching to logarithmic takes the typed limits by itself.
  // The minimum is 1 because a logarithmic scale needs a positive lower end.
  Click(editor->CheckBoxLogarithmic);
  EXPECT_TRUE(editor->CheckBoxLogarithmic->isChecked());
  ASSERT_TRUE(Left().Logarithmic());
  EXPECT_EQ(Left().Minimum(), 1.0);
  EXPECT_EQ(Left().desiredIncrement, 0.0);
  EXPECT_EQ(Left().minorTickCount, Settings(2).logMinorCount);
  EXPECT_TRUE(Left().labelsOnAxis);
  // A logarithmic axis is not divided by count or size, so these controls are disabled until the
  // axis is linear again.
  for (QWidget* w : std::initializer_list<QWidget*>{
           editor->GroupBoxUseIntervals, editor->SpinEditDivisions, editor->EditIncrement})
    EXPECT_FALSE(w->isEnabled());
  EXPECT_EQ(editor->CSpinEditAxisTicksMinor->value(), 8);

  // The minor count typed on a logarithmic axis is its logarithmic one; linear shows its own.
  Type(editor->CSpinEditAxisTicksMinor, "9");
  EXPECT_EQ(Settings(2).logMinorCount, 9);
  EXPECT_EQ(Settings(2).linMinorCount, 4);
  EXPECT_EQ(Left().minorTickCount, 9);
  // The two minor counts are stored side by side, 9 for logarithmic and 4 for linear. Switching
  // picks one for the axis and the box without overwriting the other.
  Click(editor->CheckBoxLogarithmic);
  EXPECT_FALSE(Left().Logarithmic());
  EXPECT_EQ(editor->CSpinEditAxisTicksMinor->value(), 4);
  EXPECT_EQ(Left().minorTickCount, 4);
  EXPECT_TRUE(editor->SpinEditDivisions->isEnabled());
  // The minor grid of a linear axis is its linear flag.
  ASSERT_FALSE(editor->CheckBoxMinorGrid->isChecked());
  Click(editor->CheckBoxMinorGrid);
  EXPECT_EQ(Settings(2).linMinorGrid, 1);
  EXPECT_EQ(Settings(2).logMinorGrid, 1);
  EXPECT_TRUE(Left().minorGrid.visible);
  EXPECT_TRUE(platform::testing::Messages().Texts().empty());
}

TEST_F(EditGraphAxes, PlaceAndTitleBoxesApplyTheirValues) {
  graph->AddCustomAxis(&Left(), "Amps");
  editor->FillAxisList();
  Choose(6);
  CChartAxis& custom = *Chart().Axis(6);
  QSpinBox* position = editor->LMDSpinEditNewAxisPosition;
  EXPECT_EQ(position->minimum(), -999);
  EXPECT_EQ(position->maximum(), 999);
  // -40 fits both ranges, -999 to 999 and the -100 to 100 that the percent unit brings, so the
  // change of unit below does not have to clamp it.
  Type(position, "-40");
  EXPECT_EQ(custom.position, -40.0);
  editor->ComboBoxAxisUnits->setCurrentIndex(1);
  EXPECT_TRUE(custom.positionPercent);
  EXPECT_EQ(position->minimum(), -100);
  EXPECT_EQ(position->maximum(), 100);
  Type(editor->LMDSpinEditStartNewAxis, "20");
  Type(editor->LMDSpinEditEndNewAxis, "70");
  EXPECT_EQ(custom.StartPosition(), 20.0);
  EXPECT_EQ(custom.EndPosition(), 70.0);

  Click(editor->LMDRadioButtonHorizontal);
  EXPECT_TRUE(custom.Horizontal());
  EXPECT_EQ(editor->LabelAxisStart->text(), "Horizontal Start");
  EXPECT_EQ(editor->LabelAxisEnd->text(), "Horizontal End");
  EXPECT_EQ(editor->ComboBoxAxis->currentText(), "Amps");
  Click(editor->LMDRadioButtonVertical);
  EXPECT_FALSE(custom.Horizontal());
  EXPECT_EQ(editor->LabelAxisStart->text(), "Vertical Start");

  // Title: the memo's lines, the margin's rules and the font dialog.
  Type(editor->MemoAxisTitle, "a");
  QTest::keyClick(editor->MemoAxisTitle, Qt::Key_Return);
  // Keys go straight to the memo here, since Type would select and replace the first line.
  QTest::keyClicks(editor->MemoAxisTitle, "b");
  EXPECT_EQ(custom.titleCaption, "a\nb");
  EXPECT_EQ(editor->ComboBoxAxis->currentText(), "a\nb");
  custom.titleSize = 14;
  // A lone minus sign is not yet a number, so it must not reach the axis; leaving the box then
  // puts the axis's own 14 back.
  Type(editor->SpinEditTitleMargin, "-");
  EXPECT_EQ(custom.titleSize, 14);
  Leave();
  EXPECT_EQ(editor->SpinEditTitleMargin->value(), 14);
  // "Change Font..." of the Title and Label pages: the font dialog's choice is the axis's and
  // its sample's, and what "Save Page" stores.
  struct FontCase {
    QPushButton* button;
    // A pointer to member lets one loop read and check two different font fields of the same axis.
    QFont CChartAxis::*font;
    QLabel* sample;
    const char* page;
    const char* sizeKey;
  };
  const FontCase fonts[] = {
      {editor->LMDSpdBtnAxisTitleFont, &CChartAxis::titleFont, editor->LabelTitleText, "Title",
       "Title Font Size"},
      {editor->LMDSpeedButtonAxisLabelFont, &CChartAxis::labelFont, editor->LabelLabelText,
       "Label", "Font Size"}};
  for (const FontCase& c : fonts) {
    SCOPED_TRACE(c.page);
    QFont chosen = custom.*c.font;
    chosen.setPointSize(19);
    QTimer rest;
    {
      // The answer must be in place before the click, because the click opens the dialog that it
      // accepts. An assertion failing in the lambda leaves the lambda alone, and the shown flag
      // catches the case where no dialog came up and its checks did not run.
      OnDialog answer(rest, [&](QDialog& d) {
        auto* dialog = qobject_cast<QFontDialog*>(&d);
        ASSERT_NE(dialog, nullptr);
        dialog->setCurrentFont(chosen);
        dialog->accept();
      });
      Click(c.button);
      EXPECT_TRUE(answer.shown);
    }
    EXPECT_EQ((custom.*c.font).pointSize(), 19);
    EXPECT_EQ(c.sample->font().pointSize(), 19);
    // The axis pages' own "Save Page" (the Text page has a "Title" too).
    for (const auto& [name, button] : editor->SavePageButtons)
      if (name == c.page && editor->PageControlAxis->isAncestorOf(button)) Click(button);
    EXPECT_EQ(Stored("Graph Axes_6", c.sizeKey), "19");
  }
}

TEST_F(EditGraphAxes, GridStylesTickBoxesAndTheirExits) {
  Choose(2);
  Left().grid.color = QColor(255, 0, 0);
  Left().grid.visible = true;
  editor->ComboBoxGridStyle->setCurrentIndex(1);
  ASSERT_EQ(Left().grid.style, zantrax::charts::PenStyle::Dash);
  editor->ComboBoxGridStyle->setCurrentIndex(5);
  // Small dots are a flag beside the pen style, not a style of their own, so Dash stays
  // underneath.
  EXPECT_EQ(Left().grid.style, zantrax::charts::PenStyle::Dash) << "the style is kept";
  EXPECT_TRUE(Left().gridSmallDots);
  // Drawn: along a grid row every other pixel is the grid's.
  Chart().Replot();
  const QImage drawn = Chart().PlotArea()->grab().toImage();
  const QRect plot = Chart().PlotRect();
  int bestRow = -1, bestCount = 0;
  // The row with the most pure red pixels is taken as a grid line. Two pixels are left out at each
  // edge to stay off the plot's border.
  for (int y = plot.top() + 2; y < plot.bottom() - 2; ++y) {
    int red = 0;
    for (int x = plot.left() + 2; x < plot.right() - 2; ++x)
      red += drawn.pixelColor(x, y) == QColor(255, 0, 0);
    if (red > bestCount) bestCount = red, bestRow = y;
  }
  // Alternate dots fill about half the width, so a quarter leaves some slack. This also stops the
  // test while bestRow could still be -1.
  ASSERT_GT(bestCount, plot.width() / 4) << "a grid row is drawn";
  int adjacent = 0;
  // The loop ends one pixel sooner than the count above because it also reads x + 1. A solid or
  // dashed line would give neighbouring red pixels.
  for (int x = plot.left() + 2; x < plot.right() - 3; ++x)
    adjacent += drawn.pixelColor(x, bestRow) == QColor(255, 0, 0) &&
                drawn.pixelColor(x + 1, bestRow) == QColor(255, 0, 0);
  EXPECT_EQ(adjacent, 0) << "small dots, one pixel apart";
  editor->ComboBoxGridStyle->setCurrentIndex(2);
  EXPECT_FALSE(Left().gridSmallDots);
  EXPECT_EQ(Left().grid.style, zantrax::charts::PenStyle::Dot);

  // An emptied length box shows the axis's length again when left.
  Left().tickLength = 7;
  Type(editor->SpinEditTickLength, "");
  Leave();
  EXPECT_EQ(editor->SpinEditTickLength->value(), 7);
  EXPECT_EQ(Left().tickLength, 7);
}

TEST_F(EditGraphAxes, TheAxisOwnNumberFormatOverridesTheGraphsDefault) {
  Choose(2);
  ASSERT_TRUE(editor->LMDCheckBoxAxisMetricSuffix->isChecked());
  ASSERT_FALSE(editor->LMDCheckBoxOverrideDefaultFormat->isChecked());
  EXPECT_FALSE(editor->LMDCheckBoxAxisMetricSuffix->isEnabled());
  EXPECT_FALSE(editor->LMDSpinEditAxisNumDigits->isEnabled());
  EXPECT_EQ(editor->GroupBox1->title(), "GroupBox1");
  Click(editor->LMDCheckBoxOverrideDefaultFormat);
  EXPECT_EQ(Settings(2).ownFormat, 1);
  EXPECT_TRUE(editor->LMDSpinEditAxisNumDigits->isEnabled());
  EXPECT_FALSE(editor->ComboBoxLabelFormat->isEnabled());
  editor->LMDSpinEditAxisNumDigits->setValue(1);
  // The pattern has four zeros after the point plus one for each digit asked for, so a precision
  // of 1 gives five.
  EXPECT_EQ(Left().valueFormat, "0.00000e-0");
  EXPECT_EQ(Settings(2).precision, 1);
  // Without the metric suffix the axis takes the Format box's text.
  Click(editor->LMDCheckBoxAxisMetricSuffix);
  // The suffix box decides which control is live: the digits box while it is checked, the format
  // text while it is not.
  EXPECT_EQ(Settings(2).autoFormat, 0);
  EXPECT_TRUE(editor->ComboBoxLabelFormat->isEnabled());
  EXPECT_FALSE(editor->LMDSpinEditAxisNumDigits->isEnabled());
  editor->ComboBoxLabelFormat->setCurrentText("0.0#");
  EXPECT_EQ(Left().valueFormat, "0.0#");
  // The default again: the graph's pattern.
  Click(editor->LMDCheckBoxOverrideDefaultFormat);
  EXPECT_EQ(Settings(2).ownFormat, 0);
  EXPECT_EQ(Left().valueFormat, editor->ComboBoxValuesFormat->currentText());
  EXPECT_EQ(Left().valueFormat, Chart().BottomAxis()->valueFormat);
}

TEST_F(EditGraphAxes, SaveAllWritesEachAxisFromItsOwnAxisAndPlaceWritesTheNewBoxes) {
  CChartAxis& bottom = *Chart().BottomAxis();
  // The bottom and left axes get opposite values on purpose. If saving wrote the shown left axis's
  // boxes to each group, group 0 would hold 10 and 1 instead of 5 and 0.
  bottom.SetMinMax(0, 5);
  bottom.titleVisible = false;
  bottom.grid.visible = false;
  Left().SetMinMax(0, 10);
  Left().grid.visible = true;
  Settings(0).divisions = 4;
  Choose(2);
  ASSERT_TRUE(editor->SaveAll());
  EXPECT_EQ(Stored("Graph Axes_0", "Maximum"), "5");
  EXPECT_EQ(Stored("Graph Axes_0", "Show Title"), "0");
  EXPECT_EQ(Stored("Graph Axes_0", "Show Grid"), "0");
  EXPECT_EQ(Stored("Graph Axes_0", "# Divisions"), "4");
  EXPECT_EQ(Stored("Graph Axes_2", "Maximum"), "10");
  EXPECT_EQ(Stored("Graph Axes_2", "Show Title"), "1");
  EXPECT_EQ(Stored("Graph Axes_2", "Show Grid"), "1");
  EXPECT_EQ(editor->ComboBoxAxis->currentText(), "Left Axis");
  // Saving must leave the left axis selected and its values in the boxes, or the next edit would
  // land on another axis.
  EXPECT_EQ(editor->EditMaximum->text(), "10") << "the pages show the selected axis again";

  graph->AddCustomAxis(&Left(), "Amps");
  CChartAxis& custom = *Chart().Axis(6);
  custom.SetBand(10, 60);
  custom.position = 20;
  custom.axisColor = QColor(0, 0, 255);
  editor->FillAxisList();
  // No entry is chosen here: after the refill the list already shows the new axis, so saving the
  // page writes group 6.
  ASSERT_EQ(editor->ComboBoxAxis->currentText(), "Amps");
  SavePage("Place");
  EXPECT_EQ(Stored("Graph Axes_6", "vertical start"), "10");
  EXPECT_EQ(Stored("Graph Axes_6", "vertical end"), "60");
  EXPECT_EQ(Stored("Graph Axes_6", "horz position"), "20");
  // Colours are stored as decimal text with blue in the high byte, so blue is 0xFF0000, written as
  // 16711680.
  EXPECT_EQ(Stored("Graph Axes_6", "Axis Color"), std::to_string(0xFF0000u));
  for (const std::string& m : platform::testing::Messages().Texts()) ADD_FAILURE() << m;
}

}  // namespace
}  // namespace zxtest
