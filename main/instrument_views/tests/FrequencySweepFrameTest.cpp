// The sweep entry frame on a test form through QTest: the fields at the start, the interval
// types SetSweepType takes, the steps control a linear sweep swaps in, a multiplier typed into
// the start entry counting only once accepted, and the spin box's pending zero.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <memory>

#include "platform/WidgetTestSupport.h"
#include "zantrax/instrument_views/FrequencySweepFrame.h"
#include "zantrax/instrument_views/InputOld.h"

namespace {

using namespace zantrax;

// A new fixture object, form and frame serve each test, so one test's typing can't reach the next.
// The tests work the frame's own widgets and read its fields back. The form is the frame's Qt
// parent and deletes it, so the raw frame pointer is valid only as long as the form.
class FrequencySweepFrame : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::testing::WidgetApp();
    // The pending zero is a global, so making a new frame does not by itself clear it. Without the
    // reset here and in TearDown, a zero left by one test could divide the first steps value of
    // another.
    g_sweepStepsPendingZero = false;
    form = std::make_unique<QWidget>();
    auto* layout = new QVBoxLayout(form.get());
    frame = new TFrameFrequencySweep(form.get());
    layout->addWidget(frame);
    form->show();
  }
  void TearDown() override { g_sweepStepsPendingZero = false; }
  std::unique_ptr<QWidget> form;
  TFrameFrequencySweep* frame = nullptr;
};

TEST_F(FrequencySweepFrame, TheFieldsStartAtTheirDefaults) {
  EXPECT_EQ(frame->m_startFrequency, 20.0);
  EXPECT_EQ(frame->m_stopFrequency, 20000.0);
  EXPECT_EQ(frame->m_stepsPerInterval, 30.0);
  EXPECT_EQ(frame->m_stepSize, 1000.0);
  EXPECT_EQ(frame->m_stepBy, "Decade");
  EXPECT_EQ(frame->ComboBoxStepInterval->currentText(), "Decade");
  EXPECT_EQ(frame->LMDSpinEditStepsPerInt->value(), 30);
  EXPECT_EQ(frame->LabelStep->text(), "Steps / Interval");
}

TEST_F(FrequencySweepFrame, SetSweepTypeNormalisesByTheFirstLetter) {
  struct Row {
    const char* text;
    const char* stored;
    int index;
  };
  // "log" becoming Linear shows that the first letter alone decides, in either case. The rows
  // share one frame, so an index of -1 after "log" also shows that the earlier selection is
  // dropped.
  const Row rows[] = {{"octave", "Octave", 2}, {"DEC", "Decade", 0}, {"d", "Decade", 0},
                      {"log", "Linear", 1},    {"", "", -1},         {"Random", "Random", -1}};
  for (const Row& r : rows) {
    frame->SetSweepType(r.text);
    EXPECT_EQ(frame->m_stepBy, r.stored) << r.text;
    EXPECT_EQ(frame->ComboBoxStepInterval->currentIndex(), r.index) << r.text;
  }
}

TEST_F(FrequencySweepFrame, ALinearTypeShowsTheStepEntryOnlyAfterTheChangeHandler) {
  frame->SetSweepType("Linear");
  EXPECT_EQ(frame->LabelStep->text(), "Steps / Interval");
  EXPECT_TRUE(frame->LMDSpinEditStepsPerInt->isVisible());
  // SetSweepType moves the list without running this handler, so the test calls it. The
  // setCurrentIndex further down reaches it through the list's change signal.
  frame->ComboBoxStepIntervalChange();
  EXPECT_EQ(frame->LabelStep->text(), "Step Size");
  EXPECT_TRUE(frame->FrameInputOldStep->isVisible());
  EXPECT_TRUE(frame->FrameInputOldStep->isEnabled());
  EXPECT_FALSE(frame->LMDSpinEditStepsPerInt->isVisible());
  EXPECT_FALSE(frame->LMDSpinEditStepsPerInt->isEnabled());
  // Picking another type in the list brings the spin box back.
  frame->ComboBoxStepInterval->setCurrentIndex(2);
  EXPECT_EQ(frame->m_stepBy, "Octave");
  EXPECT_EQ(frame->LabelStep->text(), "Steps / Interval");
  EXPECT_TRUE(frame->LMDSpinEditStepsPerInt->isVisible());
  EXPECT_FALSE(frame->FrameInputOldStep->isVisible());
}

TEST_F(FrequencySweepFrame, ATypedMultiplierCountsOnceTheEntryAccepts) {
  QLineEdit* edit = frame->TFrameInputOldStartFreq->LMDEditInput;
  edit->setFocus();
  edit->selectAll();
  QTest::keyClick(edit, Qt::Key_Delete);
  // The letter does not stay in the text: it picks the multiplier, leaving "2" and " k". The field
  // keeps 20 until Enter, then becomes 2 x 1000 = 2000.
  QTest::keyClicks(edit, "2k");
  EXPECT_EQ(edit->text(), "2");
  EXPECT_EQ(frame->TFrameInputOldStartFreq->LMDComboBoxExp->currentIndex(), 6);  // " k"
  EXPECT_EQ(frame->m_startFrequency, 20.0);
  QTest::mouseClick(frame->TFrameInputOldStartFreq->LMDSpeedButtonEnter, Qt::LeftButton);
  EXPECT_DOUBLE_EQ(frame->m_startFrequency, 2000.0);
  // The stop entry's typed text counts at a commit, without its Enter.
  QLineEdit* stop = frame->FrameInputOldEndFreq->LMDEditInput;
  stop->setFocus();
  stop->selectAll();
  QTest::keyClick(stop, Qt::Key_Delete);
  QTest::keyClicks(stop, "50k");
  EXPECT_EQ(frame->m_stopFrequency, 20000.0);
  frame->CommitEntries();
  EXPECT_DOUBLE_EQ(frame->m_stopFrequency, 50000.0);
}

TEST_F(FrequencySweepFrame, AZeroAfterAKeyPressDividesTheNextValueByTen) {
  QSpinBox* spin = frame->LMDSpinEditStepsPerInt;
  spin->setFocus();
  // Shift counts as a key press but types nothing, so the spin box's value is still untouched. The
  // 0 is then held as pending and 70 becomes 70 / 10 = 7. That uses the key press up, so the 8
  // that follows stays 8.
  QTest::keyClick(spin, Qt::Key_Shift);
  spin->setValue(0);
  spin->setValue(70);
  EXPECT_EQ(spin->value(), 7);
  EXPECT_EQ(frame->m_stepsPerInterval, 7.0);
  EXPECT_FALSE(frame->m_keyTyped);
  spin->setValue(8);
  EXPECT_EQ(spin->value(), 8);
  EXPECT_EQ(frame->m_stepsPerInterval, 8.0);
  // Without a key press, 0 then 40 stays 40.
  spin->setValue(0);
  spin->setValue(40);
  EXPECT_EQ(spin->value(), 40);
}

TEST_F(FrequencySweepFrame, TheOwnersHandlersRunAfterTheFramesOwn) {
  double seenStart = 0, seenSteps = 0;
  QString seenType;
  // The handlers take no argument and read the frame's fields, so they see the new value only if
  // the frame stored it before calling them.
  frame->onStartChange = [&] { seenStart = frame->m_startFrequency; };
  frame->onStepsChange = [&] { seenSteps = frame->m_stepsPerInterval; };
  frame->onStepByChange = [&] { seenType = frame->m_stepBy; };
  frame->TFrameInputOldStartFreq->LMDEditInput->setText("300");
  QTest::mouseClick(frame->TFrameInputOldStartFreq->LMDSpeedButtonEnter, Qt::LeftButton);
  frame->LMDSpinEditStepsPerInt->setValue(12);
  frame->ComboBoxStepInterval->setCurrentIndex(1);
  EXPECT_EQ(seenStart, 300.0);
  EXPECT_EQ(seenSteps, 12.0);
  EXPECT_EQ(seenType, "Linear");
  // The setters are the owner's own: they call nothing back.
  seenStart = 0;
  frame->SetStartFrequency(10);
  EXPECT_EQ(seenStart, 0);
}

}  // namespace
