// The text field dialogs driven as a user would: caption, read-only state, large texts, and
// what OK and Cancel hand back.
#include "platform/EditTextFieldDlg.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextCursor>

#include <memory>

#include "platform/TestSupport.h"
#include "platform/WidgetTestSupport.h"

namespace platform {
namespace {

using testing::Messages;
using testing::WidgetApp;

// Calls WidgetApp() before a dialog is built, since Qt widgets need a QApplication, and clears the
// recorded messages so that an empty record speaks for the current test alone.
class EditTextFieldDlgTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WidgetApp();
    Messages().Clear();
  }
};

TEST_F(EditTextFieldDlgTest, TheCaptionIsEditTextFieldUnlessOneIsGiven) {
  CEditTextFieldDlg dlg;
  EXPECT_EQ(dlg.windowTitle(), "Edit Text Field");
  EXPECT_TRUE(dlg.Caption().isEmpty());
  dlg.SetCaption("");
  EXPECT_EQ(dlg.windowTitle(), "Edit Text Field");
  dlg.SetCaption("Create Text Field");
  EXPECT_EQ(dlg.windowTitle(), "Create Text Field");
  // SetCaption is private in the long form, so only its starting title is checked.
  CEditLongTextDlg longText;
  EXPECT_EQ(longText.windowTitle(), "Edit Text Field");
}

TEST_F(EditTextFieldDlgTest, ReadOnlyTheTextIsCopiedButNotChanged) {
  const QString text = "first line\nsecond line";
  for (const bool longForm : {false, true}) {
    SCOPED_TRACE(longForm ? "3154" : "603");
    // Both forms are held through the base class; QObject's virtual destructor lets the long one
    // be deleted that way.
    std::unique_ptr<CEditTextFieldDlg> owner =
        longForm ? std::make_unique<CEditLongTextDlg>() : std::make_unique<CEditTextFieldDlg>();
    CEditTextFieldDlg& dlg = *owner;
    dlg.SetText(text);
    dlg.SetReadOnly(true);
    dlg.show();
    QPlainTextEdit* editor = dlg.Editor();
    editor->setFocus();
    // Ctrl+End aims behind the last character, where the letters, Return and Backspace would each
    // alter an editable text.
    QTest::keyClick(editor, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(editor, "xyz");
    QTest::keyClick(editor, Qt::Key_Return);
    QTest::keyClick(editor, Qt::Key_Backspace);
    EXPECT_EQ(editor->toPlainText(), text);
    QTextCursor cursor = editor->textCursor();
    // Moving from 0 to 5 with the anchor kept selects the five letters of "first".
    cursor.setPosition(0);
    cursor.setPosition(5, QTextCursor::KeepAnchor);
    editor->setTextCursor(cursor);
    // Emptied beforehand, so the word found later can only come from this Ctrl+C.
    QGuiApplication::clipboard()->clear();
    QTest::keyClick(editor, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "first");
    dlg.Buttons()->button(QDialogButtonBox::Ok)->click();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(dlg.Text(), text);
  }
}

// Return breaks the line in the text; it never presses OK.
TEST_F(EditTextFieldDlgTest, ReturnBreaksTheLine) {
  CEditTextFieldDlg dlg;
  dlg.SetText("ab");
  dlg.show();
  QTextCursor cursor = dlg.Editor()->textCursor();
  // Position 1 lies between the two letters, so the line break has to split them.
  cursor.setPosition(1);
  dlg.Editor()->setTextCursor(cursor);
  dlg.Editor()->setFocus();
  QTest::keyClick(dlg.Editor(), Qt::Key_Return);
  EXPECT_TRUE(dlg.isVisible());
  EXPECT_EQ(dlg.Text(), "a\nb");
}

TEST_F(EditTextFieldDlgTest, LargeTextsOpenWithoutAMessageAndComeBackWhole) {
  const QString forty(40000, QChar('a'));
  CEditTextFieldDlg dlg;
  dlg.SetText(forty);
  dlg.show();
  EXPECT_TRUE(Messages().messages.empty());
  EXPECT_EQ(dlg.Text(), forty);

  QString hundred;
  // Each line is 99 equal digits and a newline, so 1000 lines give 100,000 characters. The digit
  // is the line number modulo 10, which makes neighbouring lines differ and a dropped or swapped
  // one show up in the comparison.
  for (int line = 0; line < 1000; ++line) hundred += QString(99, QChar('0' + line % 10)) + "\n";
  ASSERT_EQ(hundred.size(), 100000);
  CEditLongTextDlg longText;
  longText.SetText(hundred);
  longText.show();
  // The text ends in a newline, so the cursor goes to the empty last line and the "z" lands after
  // everything else.
  QTest::keyClick(longText.Editor(), Qt::Key_End, Qt::ControlModifier);
  QTest::keyClicks(longText.Editor(), "z");
  longText.Buttons()->button(QDialogButtonBox::Ok)->click();
  EXPECT_EQ(longText.Text(), hundred + "z");
  EXPECT_TRUE(Messages().messages.empty());
}

}  // namespace
}  // namespace platform
