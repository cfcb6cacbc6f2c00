/*
 * Checks the model dialogs both as plain widgets and through the calls the program makes, with a
 * QtModelDialogs installed for each test. A blocking call returns only when its dialog closes, so
 * the script that clicks or types is handed to WhenShown before the call. Dialogs that are merely
 * inspected are constructed and never run.
 */
#include "skemora/ModelDialogWidgets.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <functional>

#include "platform/WidgetTestSupport.h"

namespace skemora {
namespace {

using platform::testing::WhenShown;
using platform::testing::WidgetApp;

class ModelDialogWidgetsTest : public ::testing::Test {
 protected:
  // Qt needs an application object before the first widget is made; the members built earlier than
  // this create no dialog yet.
  void SetUp() override { WidgetApp(); }
  QtModelDialogs qt;
  // Declared after qt so that the object exists when its address is installed. TearDown puts the
  // earlier pointer back before qt is destroyed, so no later test reaches a dead object.
  ModelDialogs* previous = SetModelDialogs(&qt);
  void TearDown() override { SetModelDialogs(previous); }
};

TEST_F(ModelDialogWidgetsTest, ConflictDialogsShowTheNewTitleAndThreeChoicesWithReplaceFirst) {
  struct Case {
    int dialog;
    const char* caption;
    const char* intro;
  };
  for (const Case& c :
       {Case{kMacroModelConflictDialog, "Macromodel Conflict", "A macromodel with the same name"},
        Case{kProcessModelConflictDialog, "Process Model Conflict",
             "A process model with the same name"}}) {
    ModelConflictDialog box(c.dialog, "opamp");
    EXPECT_EQ(box.windowTitle(), c.caption);
    EXPECT_EQ(box.TitleLabel()->text(), "opamp");
    EXPECT_TRUE(box.ChoiceButton(kConflictReplace)->isChecked());
    // Read without running the dialog, so this is the answer a user gets by pressing OK untouched.
    EXPECT_EQ(box.Choice(), kConflictReplace);
    EXPECT_NE(box.Buttons()->button(QDialogButtonBox::Ok), nullptr);
    EXPECT_EQ(box.Buttons()->button(QDialogButtonBox::Cancel), nullptr);
    // The intro label has no object name, so the labels are searched for one that starts with the
    // expected words.
    bool introShown = false;
    for (QLabel* label : box.findChildren<QLabel*>())
      introShown |= label->text().startsWith(c.intro);
    EXPECT_TRUE(introShown) << c.caption;
    EXPECT_TRUE(box.ChoiceButton(kConflictMakeUnique)->text().startsWith("Make the new"));
    EXPECT_TRUE(box.ChoiceButton(kConflictUseExisting)->text().startsWith("Use the existing"));
  }
}

TEST_F(ModelDialogWidgetsTest, ConflictAnswersTheCheckedChoiceOnOkAndNothingOnEscape) {
  // The second button is used because its answer differs from the preselected one; a dialog that
  // ignored the click would return kConflictReplace and fail.
  WhenShown([](QDialog& d) {
    d.findChild<QRadioButton*>("makeUnique")->click();
    d.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
  });
  EXPECT_EQ(GetModelDialogs()->AskConflict(kProcessModelConflictDialog, "QN"),
            std::optional<int>(kConflictMakeUnique));
  // Escape has to work although the dialog has no Cancel button, and it must give no answer rather
  // than the checked default.
  WhenShown([](QDialog& d) { QTest::keyClick(&d, Qt::Key_Escape); });
  EXPECT_EQ(GetModelDialogs()->AskConflict(kMacroModelConflictDialog, "opamp"), std::nullopt);
}

TEST_F(ModelDialogWidgetsTest, SetModelNameShowsTheOldNameReadOnlyWithoutCancel) {
  ModelNameDialog box(kSetModelNameDialog, "opamp");
  EXPECT_EQ(box.windowTitle(), "Set Model Name");
  EXPECT_EQ(box.OldNameEdit()->text(), "opamp");
  EXPECT_TRUE(box.OldNameEdit()->isReadOnly());
  EXPECT_FALSE(box.NewNameEdit()->isReadOnly());
  EXPECT_EQ(box.Buttons()->button(QDialogButtonBox::Cancel), nullptr);
  ModelNameDialog existing(kChooseExistingModelDialog, "QN");
  EXPECT_EQ(existing.windowTitle(), "Choose Existing Model by Name");
  EXPECT_NE(existing.Buttons()->button(QDialogButtonBox::Cancel), nullptr);
  EXPECT_EQ(ModelNameDialog(kChangeModelNameDialog, "x").windowTitle(), "Change Model Name");
}

TEST_F(ModelDialogWidgetsTest, AskingANameAnswersOneAndTheNameOnOkAndZeroOnCancel) {
  using Ask = int (*)(const std::string&, std::string&, void*);
  // Both functions go through the same script, and the cast fixes the signature they must share.
  // The name is reset for each one, so the second cannot pass on the first one's result.
  for (Ask ask : {static_cast<Ask>(&AskModelName), static_cast<Ask>(&AskExistingModelName)}) {
    std::string name = "unchanged";
    WhenShown([](QDialog& d) {
      EXPECT_EQ(d.findChild<QLineEdit*>("oldName")->text(), "QN");
      QTest::keyClicks(d.findChild<QLineEdit*>("newName"), "QN2");
      d.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    });
    EXPECT_EQ(ask("QN", name, nullptr), 1);
    EXPECT_EQ(name, "QN2");
    WhenShown([](QDialog& d) {
      QTest::keyClicks(d.findChild<QLineEdit*>("newName"), "other");
      d.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel)->click();
    });
    EXPECT_EQ(ask("QN", name, nullptr), 0);
    // The cancelled dialog had "other" typed into it, yet the output string must still hold "QN2"
    // from the accepted round.
    EXPECT_EQ(name, "QN2");
  }
}

TEST_F(ModelDialogWidgetsTest, EditTextFieldGivesTheEditedTextOnOk) {
  WhenShown([](QDialog& d) {
    EXPECT_EQ(d.windowTitle(), "Edit Text Field");
    auto* editor = d.findChild<QPlainTextEdit*>();
    EXPECT_EQ(editor->toPlainText(), ".model QN npn bf=100");
    editor->setPlainText(".model QN npn bf=200");
    d.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
  });
  EXPECT_EQ(GetModelDialogs()->EditText(".model QN npn bf=100"),
            std::optional<std::string>(".model QN npn bf=200"));
  // Rejects directly instead of through a button; the unchanged "x" must not come back as an
  // answer.
  WhenShown([](QDialog& d) { d.reject(); });
  EXPECT_EQ(GetModelDialogs()->EditText("x"), std::nullopt);
}

}  // namespace
}  // namespace skemora
