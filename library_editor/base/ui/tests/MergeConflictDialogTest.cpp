// The Merging Conflict dialog as ResolveMergeConflict shows it, answered with a click.
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "kettrin/CMergeConflictDlg.h"
#include "kettrin/KettrinContext.h"
#include "kettrin/SharedRoutines.h"
#include "platform/WidgetTestSupport.h"

namespace kettrin {
namespace {

// Copies of what the dialog showed, since the dialog is gone by the time the test checks them.
// found stays false when no dialog of the expected class came up.
struct Shown {
  QString caption;
  QString type;
  QString name;
  bool found = false;
};

// Resolves one conflict in mode 10 with the dialog installed, clicking the named button of
// the dialog once it is up. Records what the dialog showed.
bool ResolveClicking(const char* button, int& mode, Shown& shown) {
  platform::testing::WidgetApp();
  InstallMergeConflictDialog();
  // Set up before the conflict is resolved, because the modal dialog blocks that call until it is
  // answered.
  platform::testing::WhenModalUp("Merging Conflict", [&](QWidget& modal) {
    auto* dialog = qobject_cast<CMergeConflictDlg*>(&modal);
    if (!dialog) return;
    shown.found = true;
    shown.caption = dialog->windowTitle();
    shown.type = dialog->TypeLabel()->text();
    shown.name = dialog->NameLabel()->text();
    // The button is found by its object name, not by its caption, so the names given in the
    // dialog's constructor must match the ones in the cases.
    if (auto* b = dialog->findChild<QPushButton*>(button)) QTest::mouseClick(b, Qt::LeftButton);
  });
  return ResolveMergeConflict("model", "D1N4148", mode);
}

TEST(MergeConflictDialogTest, EachButtonAnswersAndSetsTheModeOfTheBatch) {
  struct Case {
    const char* button;
    const char* caption;
    bool replace;
    int mode;
  };
  // Every case starts in mode 10, so a 10 afterwards shows that the button left the mode alone.
  // The two "All" buttons differ from their plain forms in the mode, not in the returned answer.
  const Case cases[] = {{"yesToAll", "Yes To All", true, 7},
                        {"noToAll", "No To All", false, 8},
                        {"no", "No", false, 10},
                        {"yes", "Yes", true, 10}};
  for (const Case& c : cases) {
    int mode = 10;
    Shown shown;
    EXPECT_EQ(ResolveClicking(c.button, mode, shown), c.replace) << c.button;
    EXPECT_EQ(mode, c.mode) << c.button;
    ASSERT_TRUE(shown.found) << c.button;
    EXPECT_EQ(shown.caption, "Merging Conflict");
    EXPECT_EQ(shown.type, "model");
    EXPECT_EQ(shown.name, "D1N4148");
  }
}

TEST(MergeConflictDialogTest, TheDialogsTextsAndButtons) {
  platform::testing::WidgetApp();
  CMergeConflictDlg dialog;
  // A name that looks like markup has to come out letter by letter, tags included.
  dialog.SetItem("Symbol", "<b>R</b>");
  EXPECT_EQ(dialog.NameLabel()->text(), "<b>R</b>");
  EXPECT_EQ(dialog.NameLabel()->textFormat(), Qt::PlainText);
  QStringList labels;
  for (QLabel* label : dialog.findChildren<QLabel*>()) labels << label->text();
  EXPECT_TRUE(labels.contains("Item of type:"));
  EXPECT_TRUE(labels.contains("named: "));
  EXPECT_TRUE(labels.contains("already exists in the database.  Would you like to replace the "
                              "existing copy in the database with the new item?"));
  QStringList buttons;
  for (QPushButton* b : dialog.findChildren<QPushButton*>()) buttons << b->text();
  // Compared in order: findChildren lists the buttons as they were created, which is also their
  // order in the row.
  EXPECT_EQ(buttons, (QStringList{"Yes To All", "Yes", "No", "No To All"}));
  // Closed otherwise: rejected, the mode left alone.
  dialog.SetChoice(10);
  // The timer fires only once exec() runs its event loop, so the close meets an open dialog. A
  // direct call before exec() would come too early.
  QTimer::singleShot(0, &dialog, [&] { dialog.close(); });
  EXPECT_EQ(dialog.exec(), QDialog::Rejected);
  EXPECT_EQ(dialog.GetChoice(), 10);
}

}  // namespace
}  // namespace kettrin
