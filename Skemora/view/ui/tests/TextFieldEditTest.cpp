// The view's free text edit: "Edit Text Field" with the caller's caption, the text of several
// lines kept whole; Cancel hands nothing back. A net name stays a one-line question.
#include <gtest/gtest.h>

#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <string>

#include "HostedView.h"
#include "skemora/connectivity/NetlistDialogWidgets.h"
#include "platform/EditTextFieldDlg.h"
#include "platform/WidgetTestSupport.h"
#include "skemora/CLetter.h"
#include "skemora/WireEditing.h"

namespace skemora {
namespace {

using platform::testing::WhenShown;
using platform::testing::WidgetApp;

// Both editors are modal, so each case queues its answer with WhenShown before making the seam
// call that opens the dialog. The queued lambda checks the dialog, edits it and closes it, and
// only then does the seam call return with the bool and the string to check.
TEST(TextFieldEdit, TheViewEditsAFreeTextOfSeveralLinesUnderTheGivenCaption) {
  WidgetApp();
  testing::HostedView hosted;
  ViewSeam* seam = hosted.view;
  for (const char* caption : {"Edit Text", "Create Text Field"}) {
    // The text is made anew for each caption, because an accepted edit writes back into it and the
    // second round would otherwise start with three lines.
    std::string text = "first\nsecond";
    WhenShown([caption](QDialog& d) {
      EXPECT_EQ(d.windowTitle(), caption);
      auto* editor = d.findChild<QPlainTextEdit*>();
      ASSERT_NE(editor, nullptr);
      EXPECT_EQ(editor->toPlainText(), "first\nsecond");
      // A new editor has its cursor at the start, so without this move the typing would land
      // before "first". Return then opens a new block, which toPlainText joins with "\n", giving
      // "first\nsecond\nthird".
      editor->moveCursor(QTextCursor::End);
      QTest::keyClick(editor, Qt::Key_Return);
      QTest::keyClicks(editor, "third");
      d.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    });
    EXPECT_TRUE(seam->EditTextField(caption, text));
    EXPECT_EQ(text, "first\nsecond\nthird") << caption;
  }
  std::string text = "kept";
  WhenShown([](QDialog& d) {
    // The editor gets a different text before Cancel, so a dialog that wrote back regardless would
    // leave "dropped" in the string instead of "kept".
    d.findChild<QPlainTextEdit*>()->setPlainText("dropped");
    d.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel)->click();
  });
  EXPECT_FALSE(seam->EditTextField("Edit Text", text));
  EXPECT_EQ(text, "kept");

  std::string name = "net1";
  WhenShown([](QDialog& d) {
    EXPECT_NE(qobject_cast<CEditWireNameDlg*>(&d), nullptr);
    EXPECT_EQ(d.windowTitle(), "Edit Wire Name");
    // findChild matches on the object name, which is a string, so the numeric id is looked up as
    // "3302".
    d.findChild<QLineEdit*>(QString::number(3302))->setText("out");
    d.accept();
  });
  EXPECT_TRUE(seam->EditWireName(name));
  EXPECT_EQ(name, "out");
}

// A text field created on the view's document is asked under "Create Text Field" and keeps its
// lines.
TEST(TextFieldEdit, ACreatedTextFieldIsAskedByTheViewUnderItsCaption) {
  WidgetApp();
  testing::HostedView hosted;
  // The creation below asks through the document's seam, so this must be the hosted view or the
  // test would not exercise it.
  ASSERT_EQ(hosted.doc()->m_pViewSeam, hosted.view);
  WhenShown([](QDialog& d) {
    EXPECT_EQ(d.windowTitle(), "Create Text Field");
    auto* editor = d.findChild<QPlainTextEdit*>();
    ASSERT_NE(editor, nullptr);
    // The new field's editor needs no cursor move: "one", Return and "two" give "one\ntwo".
    QTest::keyClicks(editor, "one");
    QTest::keyClick(editor, Qt::Key_Return);
    QTest::keyClicks(editor, "two");
    d.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
  });
  CLetter* letter = CreateTextField(*hosted.doc(), 100, 100, true);
  ASSERT_NE(letter, nullptr);
  EXPECT_EQ(letter->text, "one\ntwo");
}

}  // namespace
}  // namespace skemora
