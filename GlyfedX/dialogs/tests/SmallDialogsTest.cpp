// The Pin Name and Symbol Title dialogs driven as a user would.
#include "glyfedx/SmallDialogs.h"

#include <gtest/gtest.h>

#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "glyfedx/CPin.h"
#include "glyfedx/UndoActions.h"
#include "platform/TestSupport.h"
#include "platform/WidgetTestSupport.h"

namespace glyfedx {
namespace {

using platform::testing::WhenShown;
using platform::testing::WidgetApp;

// Records only whether it was marked modified.
class MarkedDocument final : public RecordingTarget {
 public:
  // The lookups return null and AddObject() returns -1, so the document offers nothing to work
  // with; the modified flag is the one thing a test reads.
  CUndoCommand* CurrentCommand() override { return nullptr; }
  TGraphicObject* ObjectAtDrawPosition(int) override { return nullptr; }
  void SetModifiedFlag(bool value) override { modified = value; }
  int AddObject(std::unique_ptr<TGraphicObject>, bool) override { return -1; }
  bool modified = false;
};

// Clicks the real button, so the press runs through the dialog's own connections, including an
// accept() override.
void PressSmall(QDialog& dialog, QDialogButtonBox::StandardButton which) {
  dialog.findChild<QDialogButtonBox*>()->button(which)->click();
}

TEST(SmallDialogsTest, PinNameKeepsWhatIsEnteredEvenEmpty) {
  WidgetApp();
  MarkedDocument doc;
  CPin pin(0, 0);
  pin.SetDocument(&doc);
  struct Case {
    const char* typed;  // replaces the name; null: Cancel
    const char* name;
    bool ok;
  };
  // The third case retypes the same name and still expects true: the result reports OK, not a
  // change.
  const Case cases[] = {{"", "", true}, {"CLK", "CLK", true}, {"A1", "A1", true}, {nullptr, "A1", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed ? c.typed : "cancel");
    pin.m_strName = "A1";
    // Has to be set up before EditPinName(), which blocks in the dialog's event loop until the
    // callback presses a button.
    WhenShown([&c](QDialog& dialog) {
      EXPECT_EQ(dialog.windowTitle(), "Pin Name");
      auto* edit = dialog.findChild<QLineEdit*>("2029");
      ASSERT_NE(edit, nullptr);
      EXPECT_EQ(edit->text(), "A1");
      edit->selectAll();
      if (c.typed) {
        // Typing an empty string sends no keys, so the selected "A1" must be deleted explicitly
        // for the empty case.
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, c.typed);
        PressSmall(dialog, QDialogButtonBox::Ok);
      } else {
        // Replaces the selected name in the field, so the case shows that Cancel drops an edit and
        // not merely an untouched text.
        QTest::keyClicks(edit, "lost");
        PressSmall(dialog, QDialogButtonBox::Cancel);
      }
    });
    EXPECT_EQ(EditPinName(nullptr, pin), c.ok);
    EXPECT_EQ(pin.m_strName, c.name);
    EXPECT_FALSE(doc.modified);
  }
}

TEST(SmallDialogsTest, SymbolTitleTakesTwentyFiveCharactersAndRefusesMore) {
  WidgetApp();
  CSymbolTitleDlg dialog;
  dialog.m_strTitle = "RES";
  WhenShown([](QDialog& shown) {
    EXPECT_EQ(shown.windowTitle(), "Symbol Title");
    auto* edit = shown.findChild<QLineEdit*>("2286");
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->text(), "RES");
    edit->selectAll();
    // "RES" is shorter than the limit, so the field stops at 25. The two further keys are
    // swallowed by the field itself, and OK then passes without a message.
    QTest::keyClicks(edit, QString(25, 'x'));
    QTest::keyClicks(edit, "yz");
    EXPECT_EQ(edit->text(), QString(25, 'x'));
    PressSmall(shown, QDialogButtonBox::Ok);
  });
  ASSERT_EQ(dialog.exec(), QDialog::Accepted);
  EXPECT_EQ(dialog.m_strTitle, std::string(25, 'x'));
}

TEST(SmallDialogsTest, ALongerTitleIsShownWholeAndRefusedUntilShortened) {
  WidgetApp();
  // The test compares the whole list of messages, so any left by an earlier test would make it
  // fail.
  platform::testing::Messages().Clear();
  const std::string longTitle(30, 'T');
  CSymbolTitleDlg dialog;
  dialog.m_strTitle = longTitle;
  WhenShown([](QDialog& shown) {
    auto* edit = shown.findChild<QLineEdit*>("2286");
    EXPECT_EQ(edit->text().size(), 30);
    PressSmall(shown, QDialogButtonBox::Ok);
    EXPECT_TRUE(shown.isVisible()) << "refused";
    EXPECT_EQ(platform::testing::Messages().Texts(),
              (std::vector<std::string>{"Please enter no more than 25 characters."}));
    // Placing the cursor at the end also drops any selection, so each Backspace removes one
    // character: five of them take 30 down to 25, the longest title accept() lets through.
    edit->setCursorPosition(30);
    for (int i = 0; i < 5; ++i) QTest::keyClick(edit, Qt::Key_Backspace);
    PressSmall(shown, QDialogButtonBox::Ok);
  });
  ASSERT_EQ(dialog.exec(), QDialog::Accepted);
  EXPECT_EQ(dialog.m_strTitle, std::string(25, 'T'));
}

}  // namespace
}  // namespace glyfedx
