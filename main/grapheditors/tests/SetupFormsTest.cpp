// The value entry frame and the two small set-up forms offscreen, driven as a user drives them.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>

#include "platform/WidgetTestSupport.h"
#include "zantrax/core/EntryNumbers.h"
#include "zantrax/grapheditors/LinearizeForm.h"
#include "zantrax/grapheditors/TimeSettingsForm.h"
#include "zantrax/instrument_views/InputOld.h"

namespace {

using namespace zantrax;
using platform::testing::Messages;

// Qt needs an application object before any widget is constructed, so SetUp calls WidgetApp()
// ahead of each test body. Pick and Type then send real mouse and key events rather than calling
// setters.
class SetupForms : public ::testing::Test {
 protected:
  void SetUp() override { platform::testing::WidgetApp(); }
  // The text typed into the edit, replacing what it showed.
  // A click on a radio button's mark, where a user clicks it.
  static void Pick(QRadioButton* button) {
    // Without a position QTest clicks the widget's centre, which on a wide button can lie outside
    // the area a radio button reacts to. Six pixels from the left edge lands on the mark.
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
  }
  // Selecting everything and pressing Delete clears the old text first. No Enter is sent, so the
  // entry stays pending until the caller clicks a button.
  static void Type(TFrameInputOld& frame, const QString& text) {
    frame.LMDEditInput->selectAll();
    QTest::keyClick(frame.LMDEditInput, Qt::Key_Delete);
    QTest::keyClicks(frame.LMDEditInput, text);
  }
};

TEST_F(SetupForms, TheFrameShowsAValueAsMantissaAndMultiplier) {
  struct Case {
    double value;
    const char* edit;
    const char* multiplier;
    const char* text;
  };
  // The list entry and the text form differ on purpose: 1.5e6 shows "1.5" with " M" but reads
  // "1.5Meg", because "m" already means milli in the text form, as in "1m". A mantissa below one
  // drops its leading zero, so 0.3e-3 gives ".3".
  const Case cases[] = {
      {10e-6, "10", " \xC2\xB5", "10u"},    {1e-3, "1", " m", "1m"},
      {0.3e-3, ".3", " m", ".3m"},             {20, "20", " \xE2\x80\x94", "20"},
      {1.5e6, "1.5", " M", "1.5Meg"},          {1e-6, "1", " \xC2\xB5", "1u"},
      {0, "0", " \xE2\x80\x94", "0"},       {-2.2e3, "-2.2", " k", "-2.2k"},
  };
  // One frame serves all cases, so each SetValue must also replace the multiplier the previous
  // case left: 20 follows .3m and must lose the " m".
  TFrameInputOld frame;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    frame.SetValue(c.value);
    EXPECT_EQ(frame.LMDEditInput->text().toStdString(), c.edit);
    EXPECT_EQ(frame.LMDComboBoxExp->currentText().toStdString(), c.multiplier);
    EXPECT_EQ(frame.GetValueText(), c.text);
    // Compared exactly: the frame must give back the number it was set to, not one recomputed from
    // the displayed digits.
    EXPECT_EQ(frame.Value(), c.value);
  }
}

// What the Enter button takes: the typed letter, else the chosen multiplier; a refused entry
// is named in an error box and the frame keeps its value.
TEST_F(SetupForms, TheFrameAcceptsTypedEntriesAndRefusesBadOnes) {
  struct Case {
    const char* typed;
    int multiplier;  // the list's position when the text is typed
    bool zeroAllowed;
    double value;  // afterwards
    const char* message;
  };
  // Position 4 is milli, so a bare "5" gives 5e-3, while "2.5k" at the same position gives 2500
  // because the typed letter wins. In "1ms" the trailing unit letter does not matter. The refused
  // rows expect 7, the value set beforehand.
  const Case cases[] = {
      {"5u", 5, true, 5e-6, nullptr},
      {"5", 4, true, 5e-3, nullptr},
      {"2.5k", 4, true, 2500, nullptr},
      {"1ms", 5, true, 1e-3, nullptr},
      {"abc", 5, true, 7, kEntryNotANumber},
      {"0", 5, false, 7, kEntryZero},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    Messages().Clear();
    TFrameInputOld frame;
    frame.SetValue(7);
    frame.m_allowZero = c.zeroAllowed;
    // Chosen after SetValue, which picks a multiplier of its own and would overwrite this one.
    frame.LMDComboBoxExp->setCurrentIndex(c.multiplier);
    Type(frame, c.typed);
    QTest::mouseClick(frame.LMDSpeedButtonEnter, Qt::LeftButton);
    EXPECT_DOUBLE_EQ(frame.Value(), c.value);
    if (c.message) {
      // Comparing the whole list demands exactly one box. ASSERT stops here on a mismatch, so
      // Last() is not asked for a message that never came.
      ASSERT_EQ(Messages().Texts(), std::vector<std::string>{c.message});
      EXPECT_EQ(Messages().Last().caption, "Error");
      EXPECT_EQ(frame.LMDEditInput->text(), "7") << "the accepted value shown again";
    } else {
      EXPECT_TRUE(Messages().Texts().empty());
    }
  }
}

TEST_F(SetupForms, AllSignalsDisablesTheSignalListOfTheLinearizeForm) {
  TFormLinearize form;
  form.show();
  EXPECT_EQ(form.windowTitle(), "Linearize Signal(s)");
  EXPECT_TRUE(form.RadioButtonTarget->isChecked());
  EXPECT_TRUE(form.ComboBoxSignals->isEnabled());
  Pick(form.RadioButtonAll);
  EXPECT_FALSE(form.ComboBoxSignals->isEnabled());
  Pick(form.RadioButtonTarget);
  EXPECT_TRUE(form.ComboBoxSignals->isEnabled());
}

// The graph documents' form: it offers the plots and the default step, and Ok gives what the
// user chose, a step typed without Enter included.
TEST_F(SetupForms, TheInstalledLinearizeFormGivesTheChoiceMadeInIt) {
  InstallLinearizeForm(nullptr);
  LinearizeDialog* dialog = GraphsContext::Get().linearizeDialog;
  ASSERT_NE(dialog, nullptr);
  std::string shownStep;
  QStringList offered;
  // Registered before Ask, which returns only once the dialog has closed; the lambda plays the
  // user while it is open.
  platform::testing::WhenShown([&](QDialog& d) {
    auto& form = dynamic_cast<TFormLinearize&>(d);
    shownStep = form.FrameInputOldStepInterval->GetValueText();
    for (int i = 0; i < form.ComboBoxSignals->count(); ++i)
      offered << form.ComboBoxSignals->itemText(i);
    form.ComboBoxSignals->setCurrentIndex(1);
    form.LMDSpinEditDegree->setValue(2);
    Pick(form.DestinationButtons[2]);
    // Left without Enter, so the click on Ok itself has to take the pending "5u"; otherwise the
    // step would still be the offered 10e-6.
    Type(*form.FrameInputOldStepInterval, "5u");
    QTest::mouseClick(form.ButtonOk, Qt::LeftButton);
  });
  const std::optional<LinearizeChoice> choice = dialog->Ask({"v(a)", "v(b)"}, 10e-6);
  EXPECT_EQ(shownStep, "10u");
  EXPECT_EQ(offered, (QStringList{"v(a)", "v(b)"}));
  ASSERT_TRUE(choice.has_value());
  EXPECT_FALSE(choice->allSignals);
  EXPECT_EQ(choice->signal, "v(b)");
  EXPECT_EQ(choice->degree, 2);
  EXPECT_DOUBLE_EQ(choice->step, 5e-6);
  EXPECT_EQ(choice->destination, LinearizeChoice::kNewTable);

  platform::testing::WhenShown([](QDialog& d) {
    QTest::mouseClick(dynamic_cast<TFormLinearize&>(d).ButtonCancel, Qt::LeftButton);
  });
  EXPECT_FALSE(dialog->Ask({"v(a)"}, 1e-3).has_value());
  GraphsContext::Get().Reset();
}

TEST_F(SetupForms, ARefusedStepKeepsTheFormOpen) {
  struct Case {
    const char* what;
    QDialog* form;
    TFrameInputOld* entry;
    QPushButton* ok;
  };
  // Both forms are declared before the table, which only points at them and their entries.
  TFormLinearize linearize;
  TFormTimeSettings time;
  EXPECT_EQ(time.windowTitle(), "Simulation Time Options");
  EXPECT_EQ(time.TFrameInputOldStepTime->GetValueText(), "20");
  const Case cases[] = {
      {"linearize", &linearize, linearize.FrameInputOldStepInterval, linearize.ButtonOk},
      {"time options", &time, time.TFrameInputOldStepTime, time.ButtonOK},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Messages().Clear();
    c.form->show();
    Type(*c.entry, "-1m");
    QTest::mouseClick(c.ok, Qt::LeftButton);
    EXPECT_EQ(Messages().Texts(), std::vector<std::string>{kEntryNegative});
    EXPECT_TRUE(c.form->isVisible());
    // Rejected is also the result of a dialog that has not finished, so this shows that Ok did not
    // accept the form, while the visibility check shows that it did not close.
    EXPECT_EQ(c.form->result(), QDialog::Rejected);
  }
}

}  // namespace
