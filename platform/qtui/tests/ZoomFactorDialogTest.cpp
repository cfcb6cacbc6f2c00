// The shared Zoom Factor form: its text selected at start, the optional note line, and OK's
// number check driven by typing.
#include "platform/ZoomFactorDialog.h"

#include <gtest/gtest.h>

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "platform/TestSupport.h"
#include "platform/WidgetTestSupport.h"

namespace platform {
namespace {

using testing::Messages;
using testing::WhenShown;
using testing::WidgetApp;

// Replaces the content through key events and clicks OK. The old text is deleted separately, so an
// empty typed string really leaves the edit empty.
void TypeAndOk(ZoomFactorDialog& dialog, const char* typed) {
  dialog.Edit()->selectAll();
  QTest::keyClick(dialog.Edit(), Qt::Key_Delete);
  QTest::keyClicks(dialog.Edit(), typed);
  dialog.Buttons()->button(QDialogButtonBox::Ok)->click();
}

TEST(ZoomFactorDialogTest, OpensWithTheWholeTextSelectedAndNoNoteByDefault) {
  WidgetApp();
  std::string text = "1.0000";
  // Set up before Ask(), which blocks in the dialog's own event loop until the callback has
  // pressed OK. The cast holds because Ask() opens a ZoomFactorDialog.
  WhenShown([](QDialog& shown) {
    auto& dialog = static_cast<ZoomFactorDialog&>(shown);
    EXPECT_EQ(shown.windowTitle(), "Zoom Factor");
    EXPECT_EQ(dialog.Edit()->selectedText(), "1.0000");
    for (auto* label : shown.findChildren<QLabel*>()) EXPECT_EQ(label->text(), "Zoom Factor");
    // Without the check any text is handed back.
    TypeAndOk(dialog, "abc");
  });
  EXPECT_TRUE(ZoomFactorDialog::Ask(nullptr, text));
  EXPECT_EQ(text, "abc");
  EXPECT_TRUE(Messages().messages.empty());
}

TEST(ZoomFactorDialogTest, TheCheckRefusesWhatIsNotAPositiveNumberAndStaysOpen) {
  WidgetApp();
  struct Case {
    const char* typed;
    const char* refusal;  // null: accepted
  };
  // "abc" and the empty text fail to convert, "0" and "-2" convert but are not above 0, and " 3 "
  // passes because the spaces are trimmed.
  const Case cases[] = {{"abc", kEnterNumber}, {"0", kZoomNotPositive}, {"-2", kZoomNotPositive},
                        {"", kEnterNumber},    {"0.25", nullptr},       {" 3 ", nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    Messages().Clear();
    // The maximum is left at 0, so no upper limit applies in these cases.
    ZoomFactorDialog dialog(nullptr, "1", {"Scale factor of 1 is default", true});
    bool stayedOpen = false;
    WhenShown([&](QDialog&) {
      TypeAndOk(dialog, c.typed);
      stayedOpen = dialog.isVisible();
      // After a refusal exec() would go on waiting, so the test cancels the dialog itself; hence
      // the Rejected result expected below.
      if (stayedOpen) dialog.reject();
    });
    const int result = dialog.exec();
    if (c.refusal) {
      EXPECT_TRUE(stayedOpen);
      EXPECT_EQ(Messages().Texts(), std::vector<std::string>{c.refusal});
      EXPECT_EQ(result, QDialog::Rejected);
    } else {
      EXPECT_EQ(result, QDialog::Accepted);
      EXPECT_TRUE(Messages().messages.empty());
    }
    bool noted = false;
    // Looks through all labels, since the field's own label is among them too.
    for (auto* label : dialog.findChildren<QLabel*>()) noted |= label->text() == "Scale factor of 1 is default";
    EXPECT_TRUE(noted);
  }
}

}  // namespace
}  // namespace platform
