// The oscilloscope frame in the program as it starts, over the RC project in the real control:
// "Add Meter" → "Oscilloscope" makes the frame in the holder, with its black screen and teal
// graticule, its node lists, and the model's samples drawn by its own acquisition; a node
// change restarts the sweep and clears that channel's trace; Run, Single and Reset.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QToolButton>

#include "MeterFramesSupport.h"
#include "zantrax/charts/Chart.h"
#include "zantrax/instrument_views/SmScope.h"
#include "zantrax/instruments/SmallScope.h"

namespace zxtest {
namespace {

using zantrax::ScopeSweepState;
using zantrax::TFrameSmScope;
using zantrax::TSmallScopeInstrument;

QStringList Items(const QComboBox* box) {
  QStringList items;
  for (int i = 0; i < box->count(); ++i) items << box->itemText(i);
  return items;
}

class ScopeFrame : public MeterFramesProgram {
 protected:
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
  EXPECT_EQ(frame->Series1->title, "Trace 1");
  EXPECT_EQ(frame->Series2->title, "Trace 2");

  // "0" first of each reference list and last of each input list.
  EXPECT_EQ(Items(frame->LMDCmbBxRef1), (QStringList{"0", "in", "out"}));
  EXPECT_EQ(Items(frame->LMDCmbBxRef2), (QStringList{"0", "in", "out"}));
  EXPECT_EQ(Items(frame->LMDCmbBxSource), (QStringList{"in", "out", "0"}));
  EXPECT_EQ(Items(frame->LMDCmbBxSource2), (QStringList{"in", "out", "0"}));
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
