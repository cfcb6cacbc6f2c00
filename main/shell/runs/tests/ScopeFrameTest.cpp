// The oscilloscope frame in the program as it starts, over the RC project in the real control:
// "Add Meter" → "Oscilloscope" makes the frame in the holder, with its black screen and teal
// graticule, its node lists, and the model's samples drawn by its own acquisition; a node
// change restarts the sweep and clears that channel's trace; Run, Single and Reset.
#include <gtest/gtest.h>

#include <QButtonGroup>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QComboBox>
#include <QToolButton>

#include "MeterFramesSupport.h"
#include "zantrax/charts/Chart.h"
#include "zantrax/instrument_views/Inputvoltage1.h"
#include "zantrax/instrument_views/SmScope.h"
#include "zantrax/instruments/SmallScope.h"

namespace zxtest {
namespace {

using zantrax::ScopeSweepState;
using zantrax::TFrameSmScope;
using zantrax::TSmallScopeInstrument;

QStringList ScopeItems(const QComboBox* box) {
  QStringList items;
  for (int i = 0; i < box->count(); ++i) items << box->itemText(i);
  return items;
}

class ScopeFrame : public MeterFramesProgram {
 protected:
  // An entry's edit left with the focus would give the edit shortcuts back to a main window
  // already going.
  void TearDown() override {
    if (QWidget* focus = QApplication::focusWidget()) focus->clearFocus();
    QApplication::processEvents();
    MeterFramesProgram::TearDown();
  }
  TFrameSmScope* AddScope() { return Add<TFrameSmScope>("Oscilloscope"); }
  // A rising sine of 1 kHz sampled every 10 us for the time given.
  static void Feed(TSmallScopeInstrument& scope, double from, double to) {
    for (double t = from; t < to; t += 1e-5) {
      scope.m_time = t;
      scope.m_value1 = std::sin(2 * M_PI * 1000 * t);
      scope.m_value2 = 0.5;
      scope.ComputeAndShow();
    }
  }
};

TEST_F(ScopeFrame, AddMeterMakesTheFrameWithItsScreenAndNodeLists) {
  TFrameSmScope* frame = AddScope();
  ASSERT_NE(frame, nullptr);
  EXPECT_TRUE(frame->objectName().startsWith("SmScope"));
  EXPECT_NE(frame->GetInstrument(), nullptr);
  // The screen: black, ten by eight divisions of solid teal grid, no zoom, middle-button scroll.
  zantrax::charts::CChart* chart = frame->ChartDSO;
  EXPECT_EQ(chart->color, QColor(Qt::black));
  EXPECT_EQ(chart->backWallColor, QColor(Qt::black));
  EXPECT_FALSE(chart->allowZoom);
  EXPECT_EQ(chart->scrollButton, zantrax::charts::MouseButton::Middle);
  const auto* time = chart->BottomAxis();
  const auto* volts = chart->LeftAxis();
  for (const auto* axis : {time, volts}) {
    EXPECT_EQ(axis->grid.color, QColor(64, 128, 128));
    EXPECT_EQ(axis->grid.style, zantrax::charts::PenStyle::Solid);
    EXPECT_FALSE(axis->labelsVisible);
    EXPECT_FALSE(axis->automatic);
  }
  EXPECT_NEAR((time->Maximum() - time->Minimum()) / time->desiredIncrement, 10, 1e-9);
  EXPECT_NEAR((volts->Maximum() - volts->Minimum()) / volts->desiredIncrement, 8, 1e-9);
  // Drawn in the holder's narrow column, the grid keeps those steps: no labels crowd it.
  chart->Replot();
  EXPECT_NEAR((time->Maximum() - time->Minimum()) / time->CalcIncrement(), 10, 1e-9);
  EXPECT_NEAR((volts->Maximum() - volts->Minimum()) / volts->CalcIncrement(), 8, 1e-9);
  EXPECT_EQ(frame->Series1->title, "Trace 1");
  EXPECT_EQ(frame->Series2->title, "Trace 2");

  // "0" first of each reference list and last of each input list.
  EXPECT_EQ(ScopeItems(frame->LMDCmbBxRef1), (QStringList{"0", "in", "out"}));
  EXPECT_EQ(ScopeItems(frame->LMDCmbBxRef2), (QStringList{"0", "in", "out"}));
  EXPECT_EQ(ScopeItems(frame->LMDCmbBxSource), (QStringList{"in", "out", "0"}));
  EXPECT_EQ(ScopeItems(frame->LMDCmbBxSource2), (QStringList{"in", "out", "0"}));
  EXPECT_EQ(frame->LMDCmbBxRef1->currentText(), "0");
  EXPECT_EQ(frame->LMDComboBoxPlotWidth->currentText(), "1");
  EXPECT_TRUE(frame->SpeedButtonRun->isChecked());
  EXPECT_FALSE(frame->LMDSpeedButtonSingle->isChecked());
}

TEST_F(ScopeFrame, NodeChoicesGoIntoTheModelAndOnlyChannelOneNamesTheFrame) {
  TFrameSmScope* frame = AddScope();
  ASSERT_NE(frame, nullptr);
  TSmallScopeInstrument* scope = frame->GetInstrument();
  ChooseWithMouse(frame->LMDCmbBxSource, "in");
  EXPECT_EQ(scope->posNode1, "in");
  EXPECT_EQ(frame->Title(), "Scope (n1:in,0) (n2:-0)");

  // Trace 2 drawn, then channel 2's input changed: that trace alone goes, the title stays.
  scope->ShowTrace2 = true;
  frame->LMDCheckBoxTrace2->setChecked(true);
  Feed(*scope, 0, 3e-3);
  ASSERT_GT(frame->Series1->Count(), 0);
  ASSERT_GT(frame->Series2->Count(), 0);
  const zantrax::CString title = frame->Title();
  ChooseWithMouse(frame->LMDCmbBxSource2, "out");
  EXPECT_EQ(scope->posNode2, "out");
  EXPECT_EQ(frame->Series2->Count(), 0);
  EXPECT_GT(frame->Series1->Count(), 0);
  EXPECT_EQ(frame->Acquisition()->m_sweepState, ScopeSweepState::Restart);
  EXPECT_EQ(frame->Title(), title);
}

TEST_F(ScopeFrame, SamplesFromTheModelBecomeATriggeredTraceOnTheChart) {
  TFrameSmScope* frame = AddScope();
  ASSERT_NE(frame, nullptr);
  TSmallScopeInstrument* scope = frame->GetInstrument();
  ChooseWithMouse(frame->LMDCmbBxSource, "in");
  frame->LMDButtonResetClick();
  Feed(*scope, 0, 5e-3);
  ASSERT_GT(frame->Series1->Count(), 10);
  // Each point's x counts from its sweep's trigger; the trace is the sine at that time.
  const double start = frame->Acquisition()->m_resetTime + frame->Acquisition()->m_sweepStart;
  for (int i = 0; i < frame->Series1->Count(); ++i) {
    const double t = start + frame->Series1->XValue(i) - frame->ChartDSO->BottomAxis()->Minimum();
    ASSERT_NEAR(frame->Series1->YValue(i), std::sin(2 * M_PI * 1000 * t), 0.05) << "point " << i;
  }
  // The chart draws the trace: some of its pixels are neither black nor teal.
  const QImage image = frame->ChartDSO->RenderImage(300, 200);
  int red = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (QColor(image.pixel(x, y)) == QColor(Qt::red)) ++red;
  EXPECT_GT(red, 50);
}

TEST_F(ScopeFrame, SingleReleasesRunAndResetClearsBothTraces) {
  TFrameSmScope* frame = AddScope();
  ASSERT_NE(frame, nullptr);
  TSmallScopeInstrument* scope = frame->GetInstrument();
  ChooseWithMouse(frame->LMDCmbBxSource, "in");
  Feed(*scope, 0, 3e-3);
  ASSERT_GT(frame->Series1->Count(), 0);
  QTest::mouseClick(frame->LMDSpeedButtonSingle, Qt::LeftButton);
  EXPECT_TRUE(frame->LMDSpeedButtonSingle->isChecked());
  EXPECT_FALSE(frame->SpeedButtonRun->isChecked());
  EXPECT_GT(frame->Series1->Count(), 0) << "Single changes nothing else";
  QTest::mouseClick(frame->LMDButtonReset, Qt::LeftButton);
  EXPECT_EQ(frame->Series1->Count(), 0);
  EXPECT_EQ(frame->Series2->Count(), 0);
  EXPECT_EQ(frame->Acquisition()->m_sweepState, ScopeSweepState::Restart);
  // Run pressed again: cleared, starting again.
  Feed(*scope, 3e-3, 6e-3);
  QTest::mouseClick(frame->SpeedButtonRun, Qt::LeftButton);
  EXPECT_TRUE(frame->SpeedButtonRun->isChecked());
  EXPECT_FALSE(frame->LMDSpeedButtonSingle->isChecked());
  EXPECT_EQ(frame->Series1->Count(), 0);
}

}  // namespace
}  // namespace zxtest

namespace zxtest {
namespace {

// Types the text into the entry's edit and presses Enter.
void Type(zantrax::TInputVFrame1* entry, const QString& text) {
  entry->LMDEditInputV->setFocus();
  entry->LMDEditInputV->selectAll();
  QTest::keyClicks(entry->LMDEditInputV, text);
  QTest::keyClick(entry->LMDEditInputV, Qt::Key_Return);
  QApplication::processEvents();
}

TEST_F(ScopeFrame, ANewFrameShowsItsDefaultLevelsAndDisabledTriggerSources) {
  TFrameSmScope frame;
  EXPECT_EQ(frame.InputVFrameTrigAbove->m_value, 0.01);
  EXPECT_EQ(frame.InputVFrameTrigBelow->m_value, -0.01);
  EXPECT_EQ(frame.TInputVFrameVert->m_value, 1.0);
  EXPECT_TRUE(frame.LMDCheckBoxTrace1->isChecked());
  EXPECT_TRUE(frame.LMDCheckBoxTrace2->isChecked());
  EXPECT_EQ(frame.LMDComboBoxPlotWidth2->currentText(), "1");
  for (QAbstractButton* b : frame.LMDRadioGroupTrigger->buttons()) EXPECT_FALSE(b->isEnabled());
  EXPECT_TRUE(frame.LMDSpdBtnRising->isChecked());
  EXPECT_TRUE(frame.LMDSpeedButtonStorageManual->isChecked());
}

TEST_F(ScopeFrame, ChoosingInputOneEnablesItsTriggerSource) {
  TFrameSmScope* frame = AddScope();
  ASSERT_NE(frame, nullptr);
  // The reference list selects "0" from the start, so channel 1's item is already enabled;
  // channel 2's follows its lists too.
  EXPECT_TRUE(frame->LMDRadioGroupTrigger->button(0)->isEnabled());
  ChooseWithMouse(frame->LMDCmbBxSource, "in");
  EXPECT_TRUE(frame->LMDRadioGroupTrigger->button(0)->isEnabled());
}

TEST_F(ScopeFrame, TheVerticalPagePlacesZeroVoltsAndScalesAroundTheCentre) {
  TFrameSmScope* frame = AddScope();
  ASSERT_NE(frame, nullptr);
  TSmallScopeInstrument* scope = frame->GetInstrument();
  QTest::mouseClick(frame->SpdBtnSetup, Qt::LeftButton);
  ASSERT_TRUE(frame->PageControl1->isVisible()) << "the pages show at the set-up height";
  frame->PageControl1->setCurrentIndex(1);
  const auto* axis = frame->ChartDSO->LeftAxis();
  const struct {
    QToolButton* button;
    double lo, hi;
  } cases[] = {{frame->SpeedButtonTop, -8, 0},
               {frame->SpeedButtonBottom, 0, 8},
               {frame->SpeedButtonCenter, -4, 4}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.button->text().toStdString());
    QTest::mouseClick(c.button, Qt::LeftButton);
    EXPECT_DOUBLE_EQ(axis->Minimum(), c.lo);
    EXPECT_DOUBLE_EQ(axis->Maximum(), c.hi);
    EXPECT_DOUBLE_EQ(scope->yMin, c.lo);
    EXPECT_DOUBLE_EQ(scope->yMax, c.hi);
  }
  QTest::mouseClick(frame->SpeedButtonTop, Qt::LeftButton);
  EXPECT_NEAR((axis->Maximum() - axis->Minimum()) / axis->desiredIncrement, 8, 1e-9);
  QTest::mouseClick(frame->SpeedButtonCenter, Qt::LeftButton);
  // Manual, then 2 V per division typed: eight divisions around the centre 0.
  QTest::mouseClick(frame->LMDSpeedButtonVertManual, Qt::LeftButton);
  EXPECT_FALSE(scope->VAutoMode);
  Type(frame->TInputVFrameVert, "2");
  EXPECT_DOUBLE_EQ(scope->VertVoltsDiv, 2);
  EXPECT_DOUBLE_EQ(axis->Minimum(), -8);
  EXPECT_DOUBLE_EQ(axis->Maximum(), 8);
}

TEST_F(ScopeFrame, TheTimeBaseRaisesAManualStorageAndTheAutomaticOneIsAHundredDivisions) {
  TFrameSmScope* frame = AddScope();
  ASSERT_NE(frame, nullptr);
  TSmallScopeInstrument* scope = frame->GetInstrument();
  QTest::mouseClick(frame->SpdBtnSetup, Qt::LeftButton);
  ASSERT_TRUE(frame->PageControl1->isVisible()) << "the pages show at the set-up height";
  frame->PageControl1->setCurrentIndex(2);
  QTest::mouseClick(frame->LMDSpeedButtonHManual, Qt::LeftButton);
  QTest::mouseClick(frame->LMDSpeedButtonStorageManual, Qt::LeftButton);
  ASSERT_FALSE(scope->m_storageAuto);
  Type(frame->FrameInputOldCaptureDuration, "100m");
  ASSERT_NEAR(scope->m_samplePeriod, 0.1, 1e-12);
  Type(frame->EditTimeBase, "20m");
  EXPECT_NEAR(scope->TimeBaseDiv, 0.02, 1e-12);
  EXPECT_NEAR(scope->m_samplePeriod, 0.2, 1e-12);
  EXPECT_NEAR(frame->FrameInputOldCaptureDuration->m_value, 0.2, 1e-12);
  EXPECT_EQ(frame->LMDLblTimeBaseFreq->text(), "5 Hz");
  EXPECT_EQ(frame->Acquisition()->m_sweepState, ScopeSweepState::Restart)
      << "a new time base does not restart a sweep, and none ran yet";

  QTest::mouseClick(frame->LMDSpeedButtonStorageAuto, Qt::LeftButton);
  EXPECT_TRUE(scope->m_storageAuto);
  EXPECT_NEAR(scope->m_samplePeriod, 2.0, 1e-12);
  EXPECT_TRUE(frame->FrameInputOldCaptureDuration->ReadOnly());
}

TEST_F(ScopeFrame, TheTriggerPageReachesTheModelWithoutRestartingTheSweep) {
  TFrameSmScope* frame = AddScope();
  ASSERT_NE(frame, nullptr);
  TSmallScopeInstrument* scope = frame->GetInstrument();
  ChooseWithMouse(frame->LMDCmbBxSource, "in");
  Feed(*scope, 0, 2e-3);
  const ScopeSweepState state = frame->Acquisition()->m_sweepState;
  ASSERT_NE(state, ScopeSweepState::Restart);
  QTest::mouseClick(frame->SpdBtnSetup, Qt::LeftButton);
  ASSERT_TRUE(frame->PageControl1->isVisible()) << "the pages show at the set-up height";
  frame->PageControl1->setCurrentIndex(3);
  QTest::mouseClick(frame->LMDSpdBtnFalling, Qt::LeftButton);
  QTest::mouseClick(frame->LMDRadioGroupCoupling->button(1), Qt::LeftButton);
  EXPECT_FALSE(scope->m_triggerAC);
  Type(frame->InputVFrameTrigAbove, "0.5");
  EXPECT_DOUBLE_EQ(scope->TrigAbove, 0.5);
  EXPECT_DOUBLE_EQ(frame->Acquisition()->m_trigAbove, 0.5);
  EXPECT_EQ(frame->Acquisition()->m_sweepState, state);
  scope->FrameToModel();
  EXPECT_EQ(scope->m_triggerMode, zantrax::ScopeTriggerMode::FallingEdge);
  EXPECT_FALSE(scope->m_triggerAC);
}

}  // namespace
}  // namespace zxtest
