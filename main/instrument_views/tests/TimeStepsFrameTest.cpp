// The transient time-step frame on a test form, driven through its entries' own controls: the
// fields at the start, an edit or a multiplier change read at once, the entries committed in
// order, the help of every "?" button, a value set and shown.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/TestSupport.h"
#include "platform/WidgetTestSupport.h"
#include "zantrax/instrument_views/InputOld.h"
#include "zantrax/instrument_views/InstrumentViewsContext.h"
#include "zantrax/instrument_views/TimeStepsFrame.h"

namespace {

using namespace zantrax;

// The form a page embeds the frame on.
class TimeStepsFrame : public ::testing::Test {
 protected:
  // The widget application has to exist before any QWidget is made. The form owns the frame
  // through Qt's parent link, so the raw frame pointer stays valid until the fixture destroys the
  // form and must not be deleted by a test.
  void SetUp() override {
    platform::testing::WidgetApp();
    form = std::make_unique<QWidget>();
    auto* layout = new QVBoxLayout(form.get());
    frame = new TFrameTimeSteps(form.get());
    layout->addWidget(frame);
    form->show();
  }
  // The context is shared by the whole process, and one test stores a hook in it that captures a
  // local vector by reference. Without this reset the hook would outlive that vector.
  void TearDown() override { InstrumentViewsContext::Get().Reset(); }
  // Sends key events rather than calling setText, so the entry reacts as it does to a user. Delete
  // clears the selected old text first, so nothing of it can mix with the new text.
  static void Type(QLineEdit* edit, const QString& text) {
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
  }
  std::unique_ptr<QWidget> form;
  TFrameTimeSteps* frame = nullptr;
};

TEST_F(TimeStepsFrame, TheFieldsStartAtTheirDefaults) {
  EXPECT_EQ(frame->m_startTime, 0.0);
  EXPECT_EQ(frame->m_stopTime, 0.001);
  EXPECT_EQ(frame->m_linearizeStep, 0.0001);
  EXPECT_EQ(frame->m_stepCeiling, 0.00001);
  EXPECT_EQ(frame->Label41->text(), "Linearization Step");
}

TEST_F(TimeStepsFrame, ATypedValueCountsAtCommitWithoutEnter) {
  // No Return is pressed, so the commit itself has to read the pending text: 2 with the m
  // multiplier gives 0.002.
  Type(frame->FrameInputOldStopTime->LMDEditInput, "2m");
  frame->CommitEntries();
  EXPECT_DOUBLE_EQ(frame->m_stopTime, 0.002);
}

TEST_F(TimeStepsFrame, AMultiplierChangeAloneChangesTheField) {
  QComboBox* list = frame->FrameInputOldStopTime->LMDComboBoxExp;
  // The default of 0.001 shows as 1 with the m multiplier. Keeping the 1 and changing only the
  // list to micro must therefore give 1e-6.
  ASSERT_EQ(list->currentText(), " m");
  const QString text = frame->FrameInputOldStopTime->LMDEditInput->text();
  list->setCurrentIndex(list->findText(" \xC2\xB5"));
  EXPECT_EQ(frame->FrameInputOldStopTime->LMDEditInput->text(), text);
  EXPECT_DOUBLE_EQ(frame->m_stopTime, 1e-6);
}

// Text that does not read in every entry: each refusal puts its entry's value back, in the
// order the commit accepts them, and no field moves.
TEST_F(TimeStepsFrame, CommitAcceptsTheEntriesInOrder) {
  const struct {
    TFrameInputOld* entry;
    const char* name;
  } entries[] = {{frame->TFrameInputOldStartTime, "start"},
                 {frame->FrameInputOldStopTime, "stop"},
                 {frame->FrameInputOldLinTime, "lin"},
                 {frame->FrameInputOldStepCeiling, "ceiling"}};
  // Typed before the recorders are connected, so only changes made by the commit reach the order
  // list.
  for (const auto& e : entries) Type(e.entry->LMDEditInput, "x");
  std::vector<std::string> order;
  for (const auto& e : entries)
    QObject::connect(e.entry->LMDEditInput, &QLineEdit::textChanged, frame,
                     [&order, name = e.name](const QString&) {
                       // Putting a value back may change the text more than once. Repeats in a row
                       // count as one, while a return to an earlier entry would still show up as a
                       // wrong order.
                       if (order.empty() || order.back() != name) order.push_back(name);
                     });
  platform::testing::Messages().Clear();
  frame->CommitEntries();
  // The expected order differs from that of the table above, so it can only come from the commit.
  EXPECT_EQ(order, (std::vector<std::string>{"lin", "ceiling", "stop", "start"}));
  EXPECT_EQ(platform::testing::Messages().Texts().size(), 4u);
  platform::testing::Messages().Clear();
  EXPECT_EQ(frame->m_startTime, 0.0);
  EXPECT_DOUBLE_EQ(frame->m_stopTime, 0.001);
  EXPECT_DOUBLE_EQ(frame->m_linearizeStep, 0.0001);
  EXPECT_DOUBLE_EQ(frame->m_stepCeiling, 0.00001);
}

TEST_F(TimeStepsFrame, EveryQuestionButtonShowsTheSameHelp) {
  std::vector<QString> shown;
  InstrumentViewsContext::Get().showControlHint = [&shown](const QString& text, QWidget*) {
    shown.push_back(text);
  };
  for (QToolButton* b : {frame->LMDSpdBtnStart, frame->LMDSpeedButton43, frame->LMDSpeedButton44,
                         frame->LMDSpeedButton45})
    QTest::mouseClick(b, Qt::LeftButton);
  // One hint per click: a button that is not connected, or that fires twice, changes the count.
  ASSERT_EQ(shown.size(), 4u);
  for (const QString& text : shown) {
    EXPECT_TRUE(text.startsWith("The transient analysis generates the circuit's behavior over time,"));
    EXPECT_EQ(text, QString::fromUtf8(kTimeStepsHelp));
  }
}

TEST_F(TimeStepsFrame, ASetCeilingShowsItsMantissaAndMultiplier) {
  // 1e-6 splits into the mantissa 1 and the micro multiplier.
  frame->SetStepCeiling(1e-6);
  EXPECT_EQ(frame->m_stepCeiling, 1e-6);
  EXPECT_EQ(frame->FrameInputOldStepCeiling->LMDEditInput->text().trimmed(), "1");
  EXPECT_EQ(frame->FrameInputOldStepCeiling->LMDComboBoxExp->currentText(), " \xC2\xB5");
}

}  // namespace
