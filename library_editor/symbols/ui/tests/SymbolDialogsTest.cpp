// The library editor's dialogs of its symbol objects, driven as a user would: a text field's
// and a pin's property editing with the dialogs installed, and Edit Subcircuit text.
#include <gtest/gtest.h>

#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "glyfedx/CPin.h"
#include "glyfedx/Module.h"
#include "glyfedx/TTextField.h"
#include "glyfedx/UndoActions.h"
#include "kettrin/SymbolDialogs.h"
#include "platform/EditTextFieldDlg.h"
#include "platform/WidgetTestSupport.h"
#include "skemora/EditSubcktTextDlg.h"

namespace kettrin {
namespace {

using platform::testing::WhenShown;

// The document the objects report their changes to.
class ChangeTarget final : public glyfedx::RecordingTarget {
 public:
  glyfedx::CUndoCommand* CurrentCommand() override { return nullptr; }
  glyfedx::TGraphicObject* ObjectAtDrawPosition(int) override { return nullptr; }
  void SetModifiedFlag(bool value) override { modified = value; }
  int AddObject(std::unique_ptr<glyfedx::TGraphicObject>, bool) override { return -1; }
  // Set through SetModifiedFlag, so a test can tell whether an edit reported a change.
  bool modified = false;
};

// Returns void because ASSERT_NE needs that. A failed assertion leaves only this helper, not the
// test that called it.
void Click(QDialog& dialog, QDialogButtonBox::StandardButton which) {
  auto* box = dialog.findChild<QDialogButtonBox*>();
  ASSERT_NE(box, nullptr);
  QTest::mouseClick(box->button(which), Qt::LeftButton);
}

class SymbolDialogsTest : public ::testing::Test {
 protected:
  // The application object has to exist before any widget. The null parent makes the installed
  // dialogs top-level windows, and installing again for each test simply replaces the callbacks.
  void SetUp() override {
    platform::testing::WidgetApp();
    InstallSymbolDialogs(nullptr);
  }
};

TEST_F(SymbolDialogsTest, EditTextShowsTheTextAndOkSetsWhatWasTyped) {
  glyfedx::TTextField text({0, 0, 64, 32}, "[refName]");
  ChangeTarget document;
  text.SetDocument(&document);
  QString caption, shown;
  // Registered before EditProperties, because that call blocks in the modal dialog until the
  // callback has pressed a button.
  WhenShown([&](QDialog& dialog) {
    caption = dialog.windowTitle();
    auto* editor = dialog.findChild<QPlainTextEdit*>();
    ASSERT_NE(editor, nullptr);
    shown = editor->toPlainText();
    // Selecting everything makes the typed "R1" replace "[refName]" and not add to it.
    editor->selectAll();
    QTest::keyClicks(editor, "R1");
    Click(dialog, QDialogButtonBox::Ok);
  });
  text.EditProperties(nullptr, nullptr);
  EXPECT_EQ(caption, kEditTextCaption);
  EXPECT_EQ(shown, "[refName]");
  EXPECT_EQ(text.m_strText, "R1");
  EXPECT_TRUE(document.modified);
  EXPECT_EQ(text.m_strFullText, "[refName]") << "the full text is not edited";
}

TEST_F(SymbolDialogsTest, CancelLeavesTheTextAndTheDocument) {
  glyfedx::TTextField text({0, 0, 64, 32}, "keep");
  ChangeTarget document;
  text.SetDocument(&document);
  WhenShown([&](QDialog& dialog) {
    auto* editor = dialog.findChild<QPlainTextEdit*>();
    ASSERT_NE(editor, nullptr);
    // The editor really changes before Cancel, so the test shows that typed text is dropped and
    // not merely that nothing happened.
    QTest::keyClicks(editor, "typed");
    Click(dialog, QDialogButtonBox::Cancel);
  });
  text.EditProperties(nullptr, nullptr);
  // Both are checked: the callback's false must keep the text and also keep the document from
  // being marked as changed.
  EXPECT_EQ(text.m_strText, "keep");
  EXPECT_FALSE(document.modified);
}

TEST_F(SymbolDialogsTest, APinTakesTheNameEnteredInPinName) {
  glyfedx::CPin pin(32, 32);
  pin.m_strName = "IN";
  ChangeTarget document;
  pin.SetDocument(&document);
  QString caption;
  WhenShown([&](QDialog& dialog) {
    caption = dialog.windowTitle();
    auto* edit = dialog.findChild<QLineEdit*>();
    ASSERT_NE(edit, nullptr);
    // The dialog has to open with the pin's present name, which proves the way in; "OUT" further
    // down proves the way back.
    EXPECT_EQ(edit->text(), "IN");
    edit->selectAll();
    QTest::keyClicks(edit, "OUT");
    Click(dialog, QDialogButtonBox::Ok);
  });
  pin.EditProperties(nullptr, nullptr);
  EXPECT_EQ(caption, "Pin Name");
  EXPECT_EQ(pin.m_strName, "OUT");
  EXPECT_TRUE(document.modified);
}

TEST_F(SymbolDialogsTest, EditSubcircuitTextReturnsTheEditedLines) {
  std::string text = ".SUBCKT X 1 2\r\n.ENDS\r\n";
  QString caption;
  // Starts as true so that the later check for false can only pass if the callback ran and found
  // the title field hidden.
  bool titleShown = true;
  WhenShown([&](QDialog& dialog) {
    caption = dialog.windowTitle();
    // The callback gets a plain QDialog. The cast holds because EditSubcircuitText opens this
    // dialog type and no other.
    auto& subckt = static_cast<skemora::CEditSubcktTextDlg&>(dialog);
    titleShown = subckt.PartTitleEdit()->isVisible();
    QPlainTextEdit* editor = subckt.TextEdit();
    // The editor shows each CR LF as a single line feed; the final break leaves an empty last
    // line.
    EXPECT_EQ(editor->toPlainText(), ".SUBCKT X 1 2\n.ENDS\n");
    editor->selectAll();
    QTest::keyClicks(editor, "R1 1 2 1k");
    // Return makes one line break, which comes back as CR LF. No break follows the last line, so
    // the result ends in "1n" without one.
    QTest::keyClick(editor, Qt::Key_Return);
    QTest::keyClicks(editor, "C1 2 0 1n");
    Click(dialog, QDialogButtonBox::Ok);
  });
  ASSERT_TRUE(EditSubcircuitText(nullptr, text));
  EXPECT_EQ(caption, kEditSubcircuitTextCaption);
  EXPECT_FALSE(titleShown);
  EXPECT_EQ(text, "R1 1 2 1k\r\nC1 2 0 1n");

  // Second round: text now holds the two lines from above, and OK on the cleared editor must
  // return an empty string with true, unlike Cancel.
  WhenShown([&](QDialog& dialog) {
    static_cast<skemora::CEditSubcktTextDlg&>(dialog).TextEdit()->clear();
    Click(dialog, QDialogButtonBox::Ok);
  });
  ASSERT_TRUE(EditSubcircuitText(nullptr, text));
  EXPECT_EQ(text, "") << "OK on an empty text returns it";

  std::string kept = "kept";
  WhenShown([&](QDialog& dialog) {
    // The same clearing as before but ended by Cancel, so only the button decides whether the text
    // is replaced.
    static_cast<skemora::CEditSubcktTextDlg&>(dialog).TextEdit()->clear();
    Click(dialog, QDialogButtonBox::Cancel);
  });
  EXPECT_FALSE(EditSubcircuitText(nullptr, kept));
  EXPECT_EQ(kept, "kept");
}

TEST_F(SymbolDialogsTest, EditTextReturnsAnEmptyTextOnOk) {
  glyfedx::TTextField text({0, 0, 64, 32}, "gone");
  // No document is attached here, so the edit also has to work for a text that has nobody to
  // report to.
  WhenShown([&](QDialog& dialog) {
    dialog.findChild<QPlainTextEdit*>()->clear();
    Click(dialog, QDialogButtonBox::Ok);
  });
  text.EditProperties(nullptr, nullptr);
  EXPECT_EQ(text.m_strText, "");
}

}  // namespace
}  // namespace kettrin
