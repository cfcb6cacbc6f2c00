// The small graph set-up dialogs and the default plot colours form offscreen, made, filled and
// closed as their openers do, driven through QTest.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <deque>

#include "platform/WidgetTestSupport.h"
#include "zantrax/charts/Chart.h"
#include "zantrax/grapheditors/DefaultPlotColorsForm.h"
#include "zantrax/grapheditors/GraphSetupForms.h"
#include "zantrax/instrument_views/FrequencySweepFrame.h"
#include "zantrax/instrument_views/InputOld.h"

namespace {

using namespace zantrax;
using platform::testing::WhenShown;

// Each test makes its own dialogs. The fixture only sees to it that the application exists before
// the first widget is built.
class GraphSetupForms : public ::testing::Test {
 protected:
  void SetUp() override { platform::testing::WidgetApp(); }
  static void Pick(QAbstractButton* button) {
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
  }
};

// The passive-part plotter's chart: impedance 1 to 1e6 on a logarithmic left axis, frequency
// 10 to 100k on a logarithmic bottom axis.
struct PlotterChart {
  PlotterChart() {
    chart.LeftAxis()->SetMinMax(1, 1e6);
    chart.LeftAxis()->SetLogarithmic(true);
    // The two increments feed the spin boxes for the divisions, which hold whole numbers; the
    // fraction of the 7.9 on the bottom axis is there to show how it is cut.
    chart.LeftAxis()->desiredIncrement = 50;
    chart.BottomAxis()->SetMinMax(10, 1e5);
    chart.BottomAxis()->SetLogarithmic(true);
    chart.BottomAxis()->desiredIncrement = 7.9;
  }
  charts::CChart chart;
};

// Follows one chart through the form: the values on opening, the limits of the spin boxes, a
// second form made from linear axes, and a cancelled edit that must not reach the chart.
TEST_F(GraphSetupForms, TestSettingsShowThePlottersChartAndCancelLeavesIt) {
  PlotterChart plotter;
  TFormSetupGraph::Sweep sweep;
  sweep.stepsPerInterval = 20;
  // Made with new because closing the form deletes it; the QPointer turns null at that moment,
  // which the end of the test checks.
  QPointer<TFormSetupGraph> form = new TFormSetupGraph(plotter.chart, sweep);
  EXPECT_EQ(form->windowTitle(), "Test Settings");
  EXPECT_EQ(form->LabelTitle->text(), "Zantrax");
  EXPECT_EQ(form->GroupBoxYAxis->title(), " Y-Axis (Impedance) ");
  EXPECT_EQ(form->GroupBoxSweep->title(), "Sweep Frequency");
  EXPECT_EQ(form->GroupBoxTemperature->title(), "Temperature Sweep");
  EXPECT_EQ(form->ButtonDone->text(), "&Done");
  EXPECT_EQ(form->ButtonCancel->text(), "&Cancel");

  EXPECT_DOUBLE_EQ(form->FrameInputOldLeftAxisScaleMax->Value(), 1e6);
  // The input splits a value into a number and a unit: 1e6 shows as "1" and " M". The unit texts
  // start with a space, so a comparison must include it.
  EXPECT_EQ(form->FrameInputOldLeftAxisScaleMax->LMDEditInput->text(), "1");
  EXPECT_EQ(form->FrameInputOldLeftAxisScaleMax->LMDComboBoxExp->currentText(), " M");
  EXPECT_DOUBLE_EQ(form->FrameInputOldLeftAxisScaleMin->Value(), 1.0);
  EXPECT_EQ(form->LMDSpinEditLAxisDivisions->value(), 50);
  EXPECT_EQ(form->LMDSpinEditXAxisDivisions->value(), 7) << "7.9 truncated";
  EXPECT_TRUE(form->LMDCheckBoxLAxisLog->isChecked());
  EXPECT_TRUE(form->LMDCheckBoxXAxisLog->isChecked());
  EXPECT_TRUE(form->LMDCheckBoxYAxisLog->isChecked());
  TFrameFrequencySweep& f = *form->FrameFrequencySweep4;
  // The sweep takes its limits from the chart's bottom axis, 10 to 1e5; the Sweep passed in
  // supplies only the steps.
  EXPECT_DOUBLE_EQ(f.m_startFrequency, 10.0);
  EXPECT_DOUBLE_EQ(f.m_stopFrequency, 1e5);
  EXPECT_EQ(f.FrameInputOldEndFreq->LMDEditInput->text(), "100");
  EXPECT_EQ(f.FrameInputOldEndFreq->LMDComboBoxExp->currentText(), " k");
  EXPECT_EQ(f.LMDSpinEditStepsPerInt->value(), 20);
  EXPECT_EQ(f.m_stepBy, "Decade");

  // Divisions below 2 are refused.
  for (QSpinBox* box : {form->LMDSpinEditLAxisDivisions, form->LMDSpinEditXAxisDivisions}) {
    // The spin box pulls a value below its minimum up to it, so 1 becomes 2.
    box->setValue(1);
    EXPECT_EQ(box->value(), 2);
    box->selectAll();
    // Typing is tried as well, since it takes another path than setValue; the 0 replaces the
    // selected text and must not get through as a value.
    QTest::keyClicks(box, "0");
    EXPECT_GE(box->value(), 2);
  }

  // Linear axes and a linear sweep come through too.
  plotter.chart.LeftAxis()->SetLogarithmic(false);
  plotter.chart.BottomAxis()->SetLogarithmic(false);
  // The type is given in small letters and comes out as "Linear" in the frame. A linear sweep uses
  // the step size, where the one by decade uses the steps per interval.
  sweep.type = "linear";
  sweep.stepSize = 250;
  TFormSetupGraph linear(plotter.chart, sweep);
  EXPECT_FALSE(linear.LMDCheckBoxLAxisLog->isChecked());
  EXPECT_FALSE(linear.LMDCheckBoxXAxisLog->isChecked());
  EXPECT_EQ(linear.FrameFrequencySweep4->m_stepBy, "Linear");
  EXPECT_DOUBLE_EQ(linear.FrameFrequencySweep4->m_stepSize, 250.0);
  // This form lives on the stack, so deletion on close is turned off: Qt would otherwise delete an
  // object that was not made with new.
  linear.setAttribute(Qt::WA_DeleteOnClose, false);

  // Cancel closes the dialog, which frees it; the chart is as it was.
  WhenShown([](QDialog& d) {
    auto& shown = static_cast<TFormSetupGraph&>(d);
    // A change is made before Cancel, so the unchanged 1e6 further down proves that the edit was
    // dropped and not merely that nothing was edited.
    shown.FrameInputOldLeftAxisScaleMax->SetValue(5);
    QTest::mouseClick(shown.ButtonCancel, Qt::LeftButton);
  });
  EXPECT_EQ(form->exec(), QDialog::Rejected);
  // A deferred deletion waits for an event loop, and none is running here after exec. Sending the
  // events by hand carries it out before the pointer is checked.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(form.isNull()) << "closing frees the dialog";
  EXPECT_DOUBLE_EQ(plotter.chart.LeftAxis()->Maximum(), 1e6);
  EXPECT_DOUBLE_EQ(plotter.chart.BottomAxis()->Minimum(), 10.0);
}

TEST_F(GraphSetupForms, Setup2DKeepsBothBoxesThroughOk) {
  // Runs the four combinations, so two boxes that were swapped or tied together would show up.
  for (bool same : {false, true})
    for (bool override : {false, true}) {
      // Both flags are written out as words with nothing between them, for example "falsetrue" for
      // same off and override on.
      SCOPED_TRACE(::testing::Message() << same << override);
      TFormSetup2D form;
      EXPECT_EQ(form.windowTitle(), "Setup 2D Graph");
      EXPECT_EQ(form.CheckBoxSameColor->text(),
                "All Signals in the same family use the same color.");
      EXPECT_EQ(form.CheckBoxOverride->text(), "Override plot colors from previous test run.");
      // Ticked before exec, as an opener would do: showing the form must not reset the boxes.
      form.CheckBoxSameColor->setChecked(same);
      form.CheckBoxOverride->setChecked(override);
      WhenShown([](QDialog& d) {
        auto& shown = static_cast<TFormSetup2D&>(d);
        EXPECT_FALSE(shown.ComboBoxSignals->isVisible()) << "the index signal list is hidden";
        EXPECT_FALSE(shown.LabelSignals->isVisible());
        EXPECT_TRUE(shown.CheckBoxSameColor->isVisible());
        QTest::mouseClick(shown.ButtonOK, Qt::LeftButton);
      });
      ASSERT_EQ(form.exec(), QDialog::Accepted);
      EXPECT_EQ(form.CheckBoxSameColor->isChecked(), same);
      EXPECT_EQ(form.CheckBoxOverride->isChecked(), override);
    }
}

// The second label follows the independent axis, 1 for Z and 0 for Y, and the first stays on X.
// The independent axis is set from code, as its radio group is hidden and disabled.
TEST_F(GraphSetupForms, ThreeDOptionsRelabelTheSecondIndexByTheIndependentAxis) {
  TForm3DGraphOptionsPreset form;
  EXPECT_EQ(form.windowTitle(), "3D Graph Options");
  EXPECT_EQ(form.LabelAxis1->text(), "X-Axis Index Signal");
  EXPECT_EQ(form.LabelAxis2->text(), "Z-Axis Index Signal");
  EXPECT_EQ(form.RadioGroupPlotStyle->title(), "3D Plot Style");
  EXPECT_EQ(form.PlotStyleButtons[0]->text(), "Points");
  EXPECT_EQ(form.PlotStyleButtons[1]->text(), "Triangular Surface");
  EXPECT_EQ(form.PlotStyle(), 0) << "starts on Points";
  EXPECT_EQ(form.RadioGroupYorZ->title(), "Independent Axis");
  EXPECT_TRUE(form.EditIndex1->isReadOnly());
  EXPECT_TRUE(form.EditIndex2->isReadOnly());
  // The form is shown before visibility is checked, because isVisible is false for each child of a
  // hidden window and the checks would pass without proving anything.
  form.show();
  EXPECT_FALSE(form.RadioGroupYorZ->isVisible());
  EXPECT_FALSE(form.RadioGroupYorZ->isEnabled());
  for (QComboBox* list : {form.ComboBoxSignalsX, form.ComboBoxSignalsZ}) {
    EXPECT_FALSE(list->isVisible());
    EXPECT_FALSE(list->isEnabled());
  }
  // Set by the caller, as the tests panel sets it.
  const std::pair<int, const char*> choices[] = {
      {1, "Z-Axis Index Signal"}, {0, "Y-Axis Index Signal"}, {1, "Z-Axis Index Signal"}};
  // The list goes from Z to Y and back, so the label has to change in both directions and not only
  // away from its starting text.
  for (const auto& [axis, label] : choices) {
    form.SetIndependentAxis(axis);
    EXPECT_EQ(form.IndependentAxis(), axis);
    EXPECT_EQ(form.LabelAxis2->text(), label) << axis;
  }
  // The plot style, chosen by a click, is read back after OK.
  form.hide();
  // The entry is read-only for the user, but setText still works from code; that is how the signal
  // name gets in.
  form.EditIndex1->setText("v(in)");
  WhenShown([](QDialog& d) {
    auto& shown = static_cast<TForm3DGraphOptionsPreset&>(d);
    // The click lands near the left edge, on the round button itself, as the space beside a short
    // label may not react.
    QTest::mouseClick(shown.PlotStyleButtons[1], Qt::LeftButton, {},
                      QPoint(6, shown.PlotStyleButtons[1]->height() / 2));
    QTest::mouseClick(shown.ButtonOK, Qt::LeftButton);
  });
  ASSERT_EQ(form.exec(), QDialog::Accepted);
  EXPECT_EQ(form.PlotStyle(), 1);
  EXPECT_EQ(form.EditIndex1->text(), "v(in)");
}

TEST_F(GraphSetupForms, DefaultPlotColoursShowAndChooseTheirColours) {
  std::array<ColorRef, 16> colors{};
  // The red part is the index times 16, from 0 to 240, so the sixteen colours differ and a box
  // showing its neighbour's colour is noticed.
  for (std::size_t i = 0; i < 16; ++i) colors[i] = Rgb(static_cast<int>(i) * 16, 0, 255);
  // The chooser's answers in order of the clicks: red for the first, none for the second, which
  // means the colour dialog was cancelled.
  std::deque<std::optional<ColorRef>> answers = {Rgb(255, 0, 0), std::nullopt};
  std::vector<ColorRef> asked;
  // Takes the place of the colour dialog: it records the colour it was opened with and hands out
  // the next answer. Each click on a colour box uses one up, and front() on an empty deque is
  // undefined, so a test with more clicks needs more answers.
  auto chooser = [&](ColorRef shown) {
    asked.push_back(shown);
    auto answer = answers.front();
    answers.pop_front();
    return answer;
  };
  TDefaultPlotColorsForm form(colors, chooser);
  EXPECT_EQ(form.LabelTitle->text(), "Zantrax A/D");
  EXPECT_EQ(form.ButtonOK->text(), "&Ok");
  EXPECT_EQ(form.ButtonCancel->text(), "&Cancel");
  EXPECT_EQ(form.ButtonHelp->text(), "&Help");
  for (int i = 0; i < 16; ++i) {
    QPushButton* box = form.ColorBoxes[static_cast<std::size_t>(i)];
    // Object names count from 0 and the texts for the user from 1, so ColorBox0 is "Plot 1".
    EXPECT_EQ(box->objectName(), QString("ColorBox%1").arg(i));
    EXPECT_EQ(box->accessibleName(), QString("Plot %1").arg(i + 1));
    QLabel* label = nullptr;
    // The label is found through its buddy link, not by name, so a box without a label tied to it
    // fails here.
    for (QLabel* l : form.findChildren<QLabel*>())
      if (l->buddy() == box) label = l;
    ASSERT_NE(label, nullptr) << i;
    EXPECT_EQ(label->text(), QString("Plot %1").arg(i + 1));
  }
  form.resize(320, 300);
  form.show();
  // Waits until the window is really on the screen before pixels are read from it.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  // Reads the middle pixel of the drawn box. The middle is taken from the image's own size, so it
  // also holds where the image has more pixels than the widget has units.
  auto shownColour = [&](int i) {
    QPushButton* box = form.ColorBoxes[static_cast<std::size_t>(i)];
    const QImage image = box->grab().toImage();
    return image.pixelColor(image.width() / 2, image.height() / 2);
  };
  // Box 3 has red 3 x 16 = 48.
  EXPECT_EQ(shownColour(3), QColor(48, 0, 255));

  QTest::mouseClick(form.ColorBoxes[2], Qt::LeftButton);
  // The chooser is given the colour the box has now, 2 x 16 = 32 in red, so the dialog can open on
  // it.
  EXPECT_EQ(asked, std::vector<ColorRef>{Rgb(32, 0, 255)});
  EXPECT_EQ(form.Colors()[2], Rgb(255, 0, 0));
  // The stored colour and the drawn one are checked apart, since one could change without the
  // other.
  EXPECT_EQ(shownColour(2), QColor(255, 0, 0));
  QTest::mouseClick(form.ColorBoxes[5], Qt::LeftButton);  // the colour dialog cancelled
  // No answer keeps the old colour, here the one with red 5 x 16 = 80, and does not set black.
  EXPECT_EQ(form.Colors()[5], colors[5]);
  QTest::mouseClick(form.ButtonHelp, Qt::LeftButton);
  EXPECT_TRUE(form.isVisible()) << "Help does nothing";
  QTest::mouseClick(form.ButtonOK, Qt::LeftButton);
  EXPECT_EQ(form.result(), QDialog::Accepted);
}

}  // namespace
