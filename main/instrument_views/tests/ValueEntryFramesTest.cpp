// The three value entry frames offscreen, driven through their own controls as a user drives
// them: keys typed into the edit, the step and Enter buttons clicked, the list chosen from the
// keyboard, the focus moved away.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <string>
#include <vector>

#include "platform/TestSupport.h"
#include "platform/WidgetTestSupport.h"
#include "zantrax/core/EntryNumbers.h"
#include "zantrax/instrument_views/InputOld.h"
#include "zantrax/instrument_views/InputValue1.h"
#include "zantrax/instrument_views/Inputvoltage1.h"

namespace {

using namespace zantrax;
using platform::testing::Messages;

// Replaces what the edit shows by the keys typed.
void Type(QLineEdit* edit, const QString& text) {
  // Delete does the whole job when the text to type is empty, since keyClicks then sends nothing.
  // The events go straight to the edit, so the frame need not be shown or hold the focus.
  edit->selectAll();
  QTest::keyClick(edit, Qt::Key_Delete);
  QTest::keyClicks(edit, text);
}

// A frame may pad its number with a space, which does not matter to these checks. The overload for
// the list does not trim, because the leading space is part of the list's item texts.
std::string Text(const QLineEdit* edit) { return edit->text().trimmed().toStdString(); }
std::string Text(const QComboBox* box) { return box->currentText().toStdString(); }

class ValueEntryFrames : public ::testing::Test {
 protected:
  void SetUp() override { platform::testing::WidgetApp(); }
};

TEST_F(ValueEntryFrames, SetValueShowsAMantissaAboveATenthAndAtMostAHundred) {
  struct Case {
    double value;
    bool negatives, zero;
    const char* edit;
    const char* multiplier;
  };
  // The edges of the range: 0.1 becomes 100 m because a mantissa of exactly 0.1 is too small,
  // while 100 keeps no multiplier. 250 is above a hundred, so it moves up to .25 k, written
  // without the leading zero.
  const Case cases[] = {
      {0.1, false, false, "100", " m"},  {100, false, false, "100", " -"},
      {250, false, false, ".25", " k"},  {4.7e-9, false, false, "4.7", " n"},
      {1e-13, false, false, "100", " f"}, {-0.0033, true, false, "-3.3", " m"},
      {0, false, true, "0", " -"},        {2.2e12, false, false, "2.2", " T"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    TInputVFrame1 frame;
    frame.m_allowNegative = c.negatives;
    frame.m_allowZero = c.zero;
    // An edit under way first: SetValue ends it.
    QTest::keyClick(frame.LMDEditInputV, Qt::Key_End);
    // Style 2 marks an edit not yet accepted. Unless it is seen here, the style 3 checked after
    // SetValue would not show that the call ended anything.
    ASSERT_EQ(frame.EnterButtonStyle(), 2);
    frame.SetValue(c.value);
    EXPECT_EQ(frame.LMDEditInputV->text().toStdString(), c.edit);
    EXPECT_EQ(Text(frame.LMDComboBoxVExp), c.multiplier);
    EXPECT_DOUBLE_EQ(frame.m_value, c.value);
    EXPECT_EQ(frame.EnterButtonStyle(), 3);
  }
}

TEST_F(ValueEntryFrames, SetValueRefusesZeroAndNegativesTheFrameDoesNotAllow) {
  struct Case {
    double value;
    bool zero, negatives;
  };
  // Each case allows the other kind of value, so the refusal can only come from the flag under
  // test.
  for (const Case c : {Case{0, false, true}, Case{-2, true, false}}) {
    SCOPED_TRACE(c.value);
    TInputVFrame1 frame;
    frame.m_allowZero = c.zero;
    frame.m_allowNegative = c.negatives;
    // A valid value goes in first, so a refused one has something to overwrite: the edit, the list
    // and m_value must all still say 47 k.
    frame.SetValue(47e3);
    frame.SetValue(c.value);
    EXPECT_EQ(frame.LMDEditInputV->text(), "47");
    EXPECT_EQ(Text(frame.LMDComboBoxVExp), " k");
    EXPECT_DOUBLE_EQ(frame.m_value, 47e3);
  }
}

// A multiplier letter moves into the list as it is typed; only Enter takes the value.
TEST_F(ValueEntryFrames, ATypedMultiplierLetterMovesIntoTheList) {
  struct Case {
    const char* typed;
    const char* edit;
    const char* multiplier;
    double value;  // after Enter
  };
  // Case separates m (milli) from M (mega), but k and K mean the same. A space or a trailing minus
  // picks no multiplier. The minus in 1e-3 follows an exponent, so it stays in the number, and
  // 2.5e-2k reads as 0.025 times 1000, which is 25.
  const Case cases[] = {
      {"4.7k", "4.7", " k", 4700}, {"2m", "2", " m", 2e-3},     {"2M", "2", " M", 2e6},
      {"2K", "2", " k", 2000},     {"33n", "33", " n", 33e-9},  {"1.5G", "1.5", " G", 1.5e9},
      {"7 ", "7", " -", 7},        {"10u", "10", " u", 10e-6},  {"5f", "5", " f", 5e-15},
      {"8-", "8", " -", 8},        {"1e-3", "1e-3", " -", 1e-3}, {"2.5e-2k", "2.5e-2", " k", 25},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    TInputVFrame1 frame;
    // Starting from 1, a value no case enters, shows whether m_value moved before Return was
    // pressed.
    frame.SetValue(1);
    Type(frame.LMDEditInputV, c.typed);
    EXPECT_EQ(Text(frame.LMDEditInputV), c.edit);
    EXPECT_EQ(Text(frame.LMDComboBoxVExp), c.multiplier);
    EXPECT_DOUBLE_EQ(frame.m_value, 1) << "not accepted before Enter";
    EXPECT_EQ(frame.EnterButtonStyle(), 2);
    QTest::keyClick(frame.LMDEditInputV, Qt::Key_Return);
    EXPECT_DOUBLE_EQ(frame.m_value, c.value);
    EXPECT_EQ(frame.EnterButtonStyle(), 3);
    EXPECT_FALSE(frame.m_editing);
  }
}

// The step scales with the value. For 47 the leading decade is 10, so the ten, one and tenth
// buttons move it by 10, 1 and 0.1. For 4700 the decade is 1000, so the one button adds 100 and
// gives 4.8 k.
TEST_F(ValueEntryFrames, StepButtonsStepByTheValuesLeadingDecade) {
  struct Case {
    double start;
    QToolButton* TInputVFrame1::*button;
    bool zero;
    const char* edit;
    const char* multiplier;
    double value;
  };
  using F = TInputVFrame1;
  // Taking 10 from 15 would fall below the decade, so the smaller step of 1 is used and gives 14,
  // while 25 can lose the full 10. Zero has no leading decade; a tenth step up from it gives 0.01,
  // shown as 10 m.
  const Case cases[] = {
      {47, &F::LMDSpeedButton2, false, "48", " -", 48},       // up by one
      {15, &F::LMDSpeedButton6, false, "14", " -", 14},       // down by ten, near 10
      {25, &F::LMDSpeedButton6, false, "15", " -", 15},       // down by ten
      {4700, &F::LMDSpeedButton2, false, "4.8", " k", 4800},  // up by one
      {0, &F::LMDSpeedButton1, true, "10", " m", 0.01},       // up by a tenth from zero
      {47, &F::LMDSpeedButton3, false, "57", " -", 57},       // up by ten
      {2.5e-3, &F::LMDSpeedButton4, false, "2.49", " m", 2.49e-3},  // down by a tenth
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.start);
    TInputVFrame1 frame;
    frame.m_allowZero = c.zero;
    frame.SetValue(c.start);
    // The table holds pointers to members because each case builds its own frame; the button is
    // picked from that frame here.
    QTest::mouseClick(frame.*c.button, Qt::LeftButton);
    EXPECT_EQ(Text(frame.LMDEditInputV), c.edit);
    EXPECT_EQ(Text(frame.LMDComboBoxVExp), c.multiplier);
    EXPECT_DOUBLE_EQ(frame.m_value, c.value);
    // A step is accepted at once, with no Enter needed.
    EXPECT_EQ(frame.EnterButtonStyle(), 3);
  }
  // Down from zero without negatives allowed stays at zero.
  TInputVFrame1 frame;
  frame.m_allowZero = true;
  frame.SetValue(0);
  QTest::mouseClick(frame.LMDSpeedButton5, Qt::LeftButton);
  EXPECT_EQ(Text(frame.LMDEditInputV), "0");
  EXPECT_DOUBLE_EQ(frame.m_value, 0);
  // A step that the limits block is silent, unlike a refused typed entry.
  EXPECT_TRUE(Messages().Texts().empty());
}

TEST_F(ValueEntryFrames, RefusedEntriesAreNamedAndKeepTheValue) {
  struct Case {
    const char* typed;
    bool pasted;  // the whole text at once, not key by key
    const char* message;
  };
  // No flags are set on these frames, so the defaults refuse both zero and negatives, each with
  // its own message. 4k7 has to be pasted because typing it would move the k into the list and the
  // edit would never hold that text.
  const Case cases[] = {
      {"abc", false, kEntryNotANumber}, {"-5", false, kEntryNegative}, {"0", false, kEntryZero},
      {"4k7", true, kEntryNotANumber},  {"", false, kEntryNotANumber}, {"1.2.3", false, kEntryNotANumber},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    // Cleared for each case, so that the comparison below sees this case's message alone.
    Messages().Clear();
    TInputVFrame1 frame;
    frame.SetValue(22);
    if (c.pasted)
      frame.LMDEditInputV->setText(c.typed);
    else
      Type(frame.LMDEditInputV, c.typed);
    QTest::mouseClick(frame.LMDSpeedButtonEnter, Qt::LeftButton);
    // An assertion, so Last() is read only once exactly one message is known to exist.
    ASSERT_EQ(Messages().Texts(), std::vector<std::string>{c.message});
    EXPECT_EQ(Messages().Last().caption, "Error");
    EXPECT_EQ(Messages().Last().icon, platform::Icon::Error);
    EXPECT_EQ(Messages().Last().buttons, platform::Buttons::Ok);
    EXPECT_DOUBLE_EQ(frame.m_value, 22);
  }
  // A step from a text that is no number is named too, and keeps the value.
  Messages().Clear();
  TInputVFrame1 frame;
  frame.SetValue(22);
  // The step starts from the text in the edit, not from m_value. If it used m_value, this click
  // would give 23 instead of a message.
  Type(frame.LMDEditInputV, "x1");
  QTest::mouseClick(frame.LMDSpeedButton2, Qt::LeftButton);
  EXPECT_EQ(Messages().Texts(), std::vector<std::string>{kEntryNotANumber});
  EXPECT_DOUBLE_EQ(frame.m_value, 22);
}

TEST_F(ValueEntryFrames, EscapeTheListAndLeavingTheFrameEndAnEdit) {
  QWidget window;
  auto* column = new QVBoxLayout(&window);
  auto* frame = new TInputVFrame1;
  auto* other = new QLineEdit;
  // Adding the widgets to the layout makes the window their parent, so it deletes both when it
  // goes out of scope.
  column->addWidget(frame);
  column->addWidget(other);
  window.show();
  // Focus moves between widgets only take effect in an active window, and the rest of this test
  // depends on them.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  frame->SetValue(3.3e3);

  // Escape shows the accepted value again.
  frame->LMDEditInputV->setFocus();
  Type(frame->LMDEditInputV, "91");
  QTest::keyClick(frame->LMDEditInputV, Qt::Key_Escape);
  EXPECT_EQ(frame->LMDEditInputV->text(), "3.3");
  EXPECT_EQ(Text(frame->LMDComboBoxVExp), " k");
  EXPECT_DOUBLE_EQ(frame->m_value, 3.3e3);

  // A multiplier chosen from the list takes the edit's number with it.
  frame->LMDComboBoxVExp->setFocus();
  // The item without a multiplier comes just before k, so one Up turns 3.3 k into 3.3. The choice
  // is accepted at once, without Enter.
  QTest::keyClick(frame->LMDComboBoxVExp, Qt::Key_Up);
  EXPECT_EQ(Text(frame->LMDComboBoxVExp), " -");
  EXPECT_DOUBLE_EQ(frame->m_value, 3.3);

  // Leaving the frame takes what was typed; moving inside it does not.
  frame->LMDEditInputV->setFocus();
  Type(frame->LMDEditInputV, "12m");
  // The list belongs to the same frame, so the pending 12 m stays untaken and m_value is still
  // 3.3. Only the move to the other edit accepts it.
  frame->LMDComboBoxVExp->setFocus();
  EXPECT_DOUBLE_EQ(frame->m_value, 3.3);
  other->setFocus();
  EXPECT_DOUBLE_EQ(frame->m_value, 12e-3);
  EXPECT_TRUE(Messages().Texts().empty());

  // A refused text is named once, not again each time the focus leaves.
  frame->LMDEditInputV->setFocus();
  Type(frame->LMDEditInputV, "oops");
  other->setFocus();
  // Coming back and leaving again without typing must not repeat the message, so the list below
  // holds exactly one.
  frame->LMDEditInputV->setFocus();
  other->setFocus();
  EXPECT_EQ(Messages().Texts(), std::vector<std::string>{kEntryNotANumber});
  EXPECT_DOUBLE_EQ(frame->m_value, 12e-3);
}

// SPICE ignores case in suffixes and reads M as milli, so mega has to be written as Meg. Micro is
// written as a plain u, even by the old frame, whose list shows the micro sign.
TEST_F(ValueEntryFrames, GetValueTextWritesTheMultiplierAsSpiceReadsIt) {
  struct Case {
    int index;
    const char* vframe;  // TInputVFrame1
    const char* old;     // TFrameInputOld
  };
  // The index is the position in the multiplier list, which runs upward from f at 0 through none
  // at 5 to M at 7. A change in the order of the list breaks these cases.
  const Case cases[] = {
      {7, "4.7Meg", "4.7Meg"}, {5, "4.7", "4.7"}, {3, "4.7u", "4.7u"},
      {6, "4.7k", "4.7k"},     {0, "4.7f", "4.7f"}, {4, "4.7m", "4.7m"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    TInputVFrame1 frame;
    // Nothing is accepted here: the text is built from what the edit and the list show at the
    // moment.
    frame.LMDEditInputV->setText("4.7");
    frame.LMDComboBoxVExp->setCurrentIndex(c.index);
    EXPECT_EQ(frame.GetValueText(), c.vframe);
    TFrameInputOld old;
    old.LMDEditInput->setText("4.7");
    old.LMDComboBoxExp->setCurrentIndex(c.index);
    EXPECT_EQ(old.GetValueText(), c.old);
    // The field m_text holds the number alone, without the suffix that GetValueText adds.
    EXPECT_EQ(old.m_text, "4.7");
  }
  TFrameInputOld old;
  // A new frame starts with no multiplier. The strings are UTF-8 bytes, and they differ from the
  // plain hyphen and u in the list of TInputVFrame1.
  EXPECT_EQ(Text(old.LMDComboBoxExp), " \xE2\x80\x94") << "none is written as a dash";
  old.LMDComboBoxExp->setCurrentIndex(3);
  EXPECT_EQ(Text(old.LMDComboBoxExp), " \xC2\xB5");
}

TEST_F(ValueEntryFrames, ReadOnlyDisablesEveryControlAndEachStepButtonSaysWhatItDoes) {
  TInputVFrame1 frame;
  using F = TInputVFrame1;
  const struct {
    QToolButton* F::*button;
    const char* hint;
  } steps[] = {{&F::LMDSpeedButton3, "Press to increase value by ten"},
               {&F::LMDSpeedButton2, "Press to increase value by one"},
               {&F::LMDSpeedButton1, "Press to increase value by one tenth"},
               {&F::LMDSpeedButton6, "Press to decrease value by ten"},
               {&F::LMDSpeedButton5, "Press to decrease value by one"},
               {&F::LMDSpeedButton4, "Press to decrease value by one tenth"}};
  // Starts with the controls that are not step buttons; the loop below adds the six steps, so the
  // read-only check covers all nine.
  std::vector<QWidget*> controls{frame.LMDEditInputV, frame.LMDComboBoxVExp,
                                 frame.LMDSpeedButtonEnter};
  for (const auto& s : steps) {
    EXPECT_EQ((frame.*s.button)->toolTip().toStdString(), s.hint);
    controls.push_back(frame.*s.button);
  }
  EXPECT_EQ(frame.LMDSpeedButtonEnter->toolTip(), "Press to accept changes");
  EXPECT_EQ(frame.LMDComboBoxVExp->toolTip(), "Choose number multiplier");
  EXPECT_EQ(frame.LMDComboBoxVExp->count(), 10);
  frame.SetReadOnly(true);
  for (QWidget* w : controls) EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
  frame.SetReadOnly(false);
  for (QWidget* w : controls) EXPECT_TRUE(w->isEnabled()) << w->objectName().toStdString();

  TInputFrame plain;
  for (const auto& s : steps) {
    // The plain frame uses the same object names for its step buttons, so one table serves both
    // frames. Renaming a button in either of them makes this lookup return null.
    auto* b = plain.findChild<QToolButton*>((frame.*s.button)->objectName());
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->toolTip().toStdString(), s.hint);
  }
}

TEST_F(ValueEntryFrames, TheOldFrameTakesZeroAndNegativesAndRefusesOtherText) {
  TFrameInputOld frame;
  frame.SetValue(5);
  // Typed key by key the k would move into the list; pasted whole it stays.
  frame.LMDEditInput->setText("4k7");
  QTest::mouseClick(frame.LMDSpeedButtonEnter, Qt::LeftButton);
  EXPECT_EQ(Messages().Texts(), std::vector<std::string>{kEntryNotANumber});
  EXPECT_EQ(Messages().Last().icon, platform::Icon::Error);
  EXPECT_DOUBLE_EQ(frame.m_value, 5);
  // Dropped here so that the empty check after the loop speaks for the accepted entries alone.
  Messages().Clear();
  struct Case {
    const char* typed;
    double value;
    const char* text;
  };
  // No flag has to be set for zero or a negative. In -3m the letter goes to the list, so m_text is
  // -3 while m_value is -0.003.
  for (const Case& c : {Case{"0", 0, "0"}, Case{"-3m", -3e-3, "-3"}, Case{"2.5k", 2500, "2.5"}}) {
    SCOPED_TRACE(c.typed);
    Type(frame.LMDEditInput, c.typed);
    QTest::keyClick(frame.LMDEditInput, Qt::Key_Return);
    EXPECT_DOUBLE_EQ(frame.m_value, c.value);
    EXPECT_EQ(frame.m_text.toStdString(), c.text);
    EXPECT_EQ(frame.EnterButtonStyle(), 3);
  }
  EXPECT_TRUE(Messages().Texts().empty());
  frame.SetInputsEnabled(false);
  EXPECT_FALSE(frame.LMDEditInput->isEnabled());
  EXPECT_FALSE(frame.LMDComboBoxExp->isEnabled());
  EXPECT_FALSE(frame.LMDSpeedButtonEnter->isEnabled());
  // SetReadOnly and SetInputsEnabled act on the same enabled state, so the later call wins and the
  // list can be used again.
  frame.SetReadOnly(false);
  EXPECT_TRUE(frame.LMDComboBoxExp->isEnabled());
}

TEST_F(ValueEntryFrames, ThePlainFrameReadsTheLetterAfterTheNumber) {
  struct Case {
    const char* typed;
    double value;
  };
  // This frame reads the suffix from the text itself when the entry is accepted. A single letter
  // depends on case, so 3M is 3e6 and 5m is 0.005, while meg spelled out is mega in lower case
  // too.
  const Case cases[] = {{"10k", 10000}, {"2meg", 2e6}, {"3M", 3e6},
                        {"5m", 0.005},  {"47", 47},    {"1.5u", 1.5e-6}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    TInputFrame frame;
    Type(frame.LMDEditInput, c.typed);
    EXPECT_EQ(frame.EnterButtonStyle(), 2);
    QTest::mouseClick(frame.LMDSpeedButtonEnter, Qt::LeftButton);
    EXPECT_DOUBLE_EQ(frame.m_value, c.value);
    EXPECT_EQ(frame.EnterButtonStyle(), 3);
  }
  // Refused entries change nothing and say nothing.
  for (const char* bad : {"abc", "0", "-4", "4k7"}) {
    SCOPED_TRACE(bad);
    TInputFrame frame;
    frame.SetValue(8);
    Type(frame.LMDEditInput, bad);
    QTest::keyClick(frame.LMDEditInput, Qt::Key_Return);
    EXPECT_DOUBLE_EQ(frame.m_value, 8);
    // The refused text stays in the edit for correction, while m_value keeps the 8.
    EXPECT_EQ(frame.LMDEditInput->text().toStdString(), bad);
  }
  EXPECT_TRUE(Messages().Texts().empty());
}

TEST_F(ValueEntryFrames, ThePlainFrameKeepsTheLetterSoAcceptingAgainGivesTheSameValue) {
  TInputFrame frame;
  Type(frame.LMDEditInput, "4.7k");
  QTest::keyClick(frame.LMDEditInput, Qt::Key_Return);
  EXPECT_DOUBLE_EQ(frame.m_value, 4700);
  // The k stays in the text after acceptance. If it were dropped, the second Enter would read 4.7
  // and shrink the value a thousandfold.
  EXPECT_EQ(frame.LMDEditInput->text(), " 4.7k");
  QTest::mouseClick(frame.LMDSpeedButtonEnter, Qt::LeftButton);
  EXPECT_DOUBLE_EQ(frame.m_value, 4700);
}

TEST_F(ValueEntryFrames, ThePlainFrameStepsByFixedAmounts) {
  struct Case {
    double start;
    QToolButton* TInputFrame::*button;
    const char* edit;
    double value;
  };
  using F = TInputFrame;
  // Steps are 10, 1 and 0.1 whatever the size of the value, so 2.5 goes to 12.5. From 0.5 a step
  // down would give -0.5, and from 1 it would give 0; both are refused by default.
  const Case cases[] = {
      {2.5, &F::LMDSpeedButton3, "12.5", 12.5},  // up by ten
      {0.5, &F::LMDSpeedButton5, "0.5", 0.5},    // down by one: not below zero
      {3, &F::LMDSpeedButton4, "2.9", 2.9},      // down by a tenth
      {0.25, &F::LMDSpeedButton1, "0.35", 0.35}, // up by a tenth
      {1, &F::LMDSpeedButton5, "1", 1},          // down to zero: not allowed
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.start);
    TInputFrame frame;
    frame.SetValue(c.start);
    const QString before = frame.LMDEditInput->text();
    QTest::mouseClick(frame.*c.button, Qt::LeftButton);
    // Equal start and end values mark a refused step. The text must then be exactly what it was,
    // padding included, so it is compared untrimmed with the copy taken before the click.
    if (c.value == c.start)
      EXPECT_EQ(frame.LMDEditInput->text(), before);
    else
      EXPECT_EQ(Text(frame.LMDEditInput), c.edit);
    EXPECT_DOUBLE_EQ(frame.m_value, c.value);
  }
  // With negatives allowed a step below zero is shown but not taken.
  TInputFrame frame;
  frame.m_allowNegative = true;
  frame.SetValue(0.5);
  QTest::mouseClick(frame.LMDSpeedButton5, Qt::LeftButton);
  EXPECT_EQ(Text(frame.LMDEditInput), "-0.5");
  EXPECT_DOUBLE_EQ(frame.m_value, 0.5);
}

}  // namespace
