// The thickness, fill and condition and operation dialogs driven as a user would: refusals that
// keep the dialog open, the previews' pixels, and what OK and Cancel hand back.
#include "glyfedx/ViewDialogs.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "glyfedx/ConditionDialogs.h"
#include "platform/TestSupport.h"
#include "platform/WidgetTestSupport.h"

namespace glyfedx {
namespace {

using platform::testing::Messages;
using platform::testing::WhenModalUp;
using platform::testing::WhenShown;
using platform::testing::WidgetApp;

// The click runs its slots before returning, so a refusal or a close has already happened when the
// caller reads isVisible() on the next line. The dialog must hold a button box with that button,
// as neither lookup is checked.
void Press(QDialog& dialog, QDialogButtonBox::StandardButton which) {
  dialog.findChild<QDialogButtonBox*>()->button(which)->click();
}

class ViewDialogsTest : public ::testing::Test {
 protected:
  // Qt needs its application object before the first widget is constructed, so this comes ahead of
  // every dialog a test builds.
  void SetUp() override {
    WidgetApp();
    Messages().Clear();
  }
};

TEST_F(ViewDialogsTest, ThicknessTakesZeroToAHundredAndRefusesTheRest) {
  struct Case {
    const char* typed;
    const char* refusal;  // null: accepted
    int thickness;
  };
  // The refused rows end at the preset 3. "101" and "-1" lie one step outside the two ends of the
  // range, and " 7" shows that a leading blank is accepted.
  const Case cases[] = {{"101", kThicknessRange, 3}, {"-1", kThicknessRange, 3}, {"abc", kEnterInteger, 3},
                        {"0", nullptr, 0},           {"100", nullptr, 100},      {" 7", nullptr, 7}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    // SetUp clears only once per test. Without this, the second refused row would find two texts
    // where one is expected.
    Messages().Clear();
    CThicknessDlg dialog;
    dialog.m_nThickness = 3;
    bool stayedOpen = false;
    // The callback is armed before exec(), because exec() blocks until the dialog closes and the
    // typing has to happen inside it.
    WhenShown([&](QDialog& shown) {
      EXPECT_EQ(shown.windowTitle(), "Thickness");
      EXPECT_EQ(dialog.Edit()->text(), "3");
      // Selecting first makes the typed text replace the preset "3" instead of being added to it.
      dialog.Edit()->selectAll();
      QTest::keyClicks(dialog.Edit(), c.typed);
      Press(shown, QDialogButtonBox::Ok);
      stayedOpen = shown.isVisible();
      // A refused OK leaves exec() running, so Cancel has to end it or the test would hang.
      if (stayedOpen) Press(shown, QDialogButtonBox::Cancel);
    });
    const int result = dialog.exec();
    EXPECT_EQ(result == QDialog::Accepted, c.refusal == nullptr);
    EXPECT_EQ(stayedOpen, c.refusal != nullptr);
    // For a refused row this also shows that Cancel hands back 3 although other text stood in the
    // edit field.
    EXPECT_EQ(dialog.m_nThickness, c.thickness);
    if (c.refusal) {
      EXPECT_EQ(Messages().Texts(), std::vector<std::string>{c.refusal});
    }
  }
}

TEST_F(ViewDialogsTest, FillTakesTheChosenColourOnOkAndCancelHandsBackThePreset) {
  for (bool ok : {false, true}) {
    SCOPED_TRACE(ok ? "OK" : "Cancel");
    CFillDlg dialog;
    dialog.m_bFill = 0;
    // The preset differs from both black and the picked green, so the checks can tell where a
    // colour came from.
    dialog.m_crFill = MakeColorRef(5, 5, 5);
    QColor startedAt;
    WhenShown([&](QDialog& shown) {
      EXPECT_EQ(shown.windowTitle(), "Fill the Graphic Object");
      dialog.Fill()->setChecked(true);
      // This is armed before the click below, which opens the colour dialog from inside the outer
      // dialog's own callback.
      WhenModalUp("Color", [&](QWidget& colour) {
        auto& picker = static_cast<QColorDialog&>(colour);
        startedAt = picker.currentColor();
        picker.setCurrentColor(QColor(0, 200, 0));
        picker.accept();
        // Posted for a later turn of the event loop, so that the colour dialog can close and its
        // colour be taken up before the outer dialog's button is pressed. Capturing shown by
        // reference holds because dialog.exec() is still running then.
        QTimer::singleShot(0, [&shown, ok] { Press(shown, ok ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel); });
      });
      dialog.ColorButton()->click();
    });
    dialog.exec();
    EXPECT_EQ(startedAt, QColor(0, 0, 0)) << "the colour dialog starts at black";
    // The box was checked in both rounds, so a 0 after Cancel means the check mark was dropped
    // along with the colour.
    EXPECT_EQ(dialog.m_bFill, ok ? 1 : 0);
    EXPECT_EQ(dialog.m_crFill, ok ? MakeColorRef(0, 200, 0) : MakeColorRef(5, 5, 5));
  }
}

TEST_F(ViewDialogsTest, ListsSelectTheFirstItemBeginningWithThePresetIgnoringCase) {
  struct Case {
    const char* preset;
    const char* shown;
  };
  // "set" fits four items and takes the first, "Set High". The empty preset begins every text and
  // so lands on the first item, while "Wiggle" fits none and stays as typed text.
  const Case cases[] = {{"DECREMENT", "Decrement"}, {"set", "Set High"}, {"", "No Operation"}, {"Wiggle", "Wiggle"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.preset);
    COperationDlg dialog;
    dialog.m_strOperation = c.preset;
    QString shown;
    // The start value is neither an item's index nor Qt's -1 for no current item.
    int index = -2;
    WhenShown([&](QDialog& d) {
      shown = dialog.Operation()->currentText();
      index = dialog.Operation()->currentIndex();
      Press(d, QDialogButtonBox::Ok);
    });
    EXPECT_EQ(dialog.exec(), QDialog::Accepted);
    EXPECT_EQ(shown, c.shown);
    // "Wiggle" is shown without being an item, so the index is negative, yet OK still hands the
    // text back.
    EXPECT_EQ(index >= 0, std::string(c.preset) != "Wiggle");
    EXPECT_EQ(dialog.m_strOperation, c.shown);
  }
}

// The order matters beyond looks, since a preset selects the first item it begins. The dialogs are
// read without exec(), so the lists must be filled by then.
TEST_F(ViewDialogsTest, TheListsHoldTheirCodesTextsInOrder) {
  COperationDlg operation;
  CStateOperationDlg state;
  CConditionDlg condition;
  auto items = [](QComboBox* list) {
    QStringList texts;
    for (int i = 0; i < list->count(); ++i) texts << list->itemText(i);
    return texts;
  };
  EXPECT_EQ(items(operation.Operation()), (QStringList{"No Operation", "Toggle", "Increment", "Decrement", "Set High",
                                                        "Set Low", "Set Unknown", "Set Value To..."}));
  EXPECT_EQ(items(state.Operation()), (QStringList{"No Operation", "Toggle", "Set True", "Set False"}));
  EXPECT_EQ(items(condition.Condition()), (QStringList{"No Condition", "Is Equal To...", "Is Greater Than...",
                                                        "Is Less Than...", "Is High", "Is Low"}));
}

TEST_F(ViewDialogsTest, AValueThatIsNotANumberIsRefused) {
  COperationDlg dialog;
  dialog.m_nValue = 4;
  bool stayedOpen = false;
  WhenShown([&](QDialog& shown) {
    // The field is looked up by its object name, as are the check boxes of the preview test.
    auto* value = shown.findChild<QLineEdit*>("2372");
    EXPECT_EQ(value->text(), "4");
    value->setText("four");
    Press(shown, QDialogButtonBox::Ok);
    stayedOpen = shown.isVisible();
    Press(shown, QDialogButtonBox::Cancel);
  });
  dialog.exec();
  EXPECT_TRUE(stayedOpen);
  EXPECT_EQ(Messages().Texts(), std::vector<std::string>{kEnterInteger});
  EXPECT_EQ(dialog.m_nValue, 4);
}

// The previews show their colours with both Visible boxes clear.
TEST_F(ViewDialogsTest, ThePreviewsPaintTheFillInsideTheBorderWhateverVisibleSays) {
  for (bool state : {false, true}) {
    SCOPED_TRACE(state ? "state condition" : "condition");
    std::unique_ptr<StateColorsDlg> dialog;
    if (state)
      dialog = std::make_unique<CStateConditionDlg>();
    else
      dialog = std::make_unique<CConditionDlg>();
    dialog->m_bVisibleTrue = dialog->m_bVisibleFalse = 0;
    // Four different colours, so that swapping fill with border, or true with false, fails a
    // probe.
    dialog->m_crTrueFill = MakeColorRef(0, 255, 0);
    dialog->m_crTrueBorder = MakeColorRef(255, 0, 0);
    dialog->m_crFalseFill = MakeColorRef(0, 0, 255);
    dialog->m_crFalseBorder = MakeColorRef(255, 255, 0);
    QImage grab;
    QRect truePreview, falsePreview;
    WhenShown([&](QDialog& shown) {
      EXPECT_FALSE(shown.findChild<QCheckBox*>("2653")->isChecked());
      EXPECT_FALSE(shown.findChild<QCheckBox*>("2655")->isChecked());
      // Grabbed while the dialog is up, with the preview frames mapped to the dialog's coordinates
      // because the probes index this image. Widget coordinates equal image pixels only at a
      // device pixel ratio of 1.
      grab = shown.grab().toImage();
      truePreview = QRect(dialog->TruePreview()->mapTo(&shown, QPoint(0, 0)), dialog->TruePreview()->size());
      falsePreview = QRect(dialog->FalsePreview()->mapTo(&shown, QPoint(0, 0)), dialog->FalsePreview()->size());
      Press(shown, QDialogButtonBox::Cancel);
    });
    dialog->exec();
    // Stops here if the callback never filled the image, before any pixel is read from it.
    ASSERT_FALSE(grab.isNull());
    struct Probe {
      QRect frame;
      QColor fill, border;
    };
    for (const Probe& p : {Probe{truePreview, QColor(0, 255, 0), QColor(255, 0, 0)},
                           Probe{falsePreview, QColor(0, 0, 255), QColor(255, 255, 0)}}) {
      EXPECT_EQ(grab.pixelColor(p.frame.center()), p.fill);
      // The border: a 3-pixel pen centred on the rectangle one pixel inside the frame.
      for (int d = 0; d < 3; ++d) EXPECT_EQ(grab.pixelColor(p.frame.left() + d, p.frame.center().y()), p.border) << d;
      // With the frame's left at 10, the border covers 10 to 12, so 13 must already be fill and 9,
      // probed next, must not show the border colour.
      EXPECT_EQ(grab.pixelColor(p.frame.left() + 3, p.frame.center().y()), p.fill);
      EXPECT_NE(grab.pixelColor(p.frame.left() - 1, p.frame.center().y()), p.border);
      EXPECT_EQ(grab.pixelColor(p.frame.center().x(), p.frame.bottom() - 1), p.border);
    }
  }
}

}  // namespace
}  // namespace glyfedx
