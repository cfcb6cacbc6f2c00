// The simulation model several-choice dialog and the subcircuit text page, in the library
// editor started on a copy of the starter database.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextCursor>

#include <string>
#include <vector>

#include "ProcessModelFixture.h"
#include "kettrin/MultiSelectDialogs.h"
#include "kettrin/SubcktTextPage.h"

namespace {

using Texts = std::vector<std::string>;

// Drives the two dialogs with Qt mouse and key events and compares what they hand back. The
// selection tests seed the simulation model names before the editor starts, click list rows and
// then a button, and read Result(). The text page tests move text between the page's text member
// and its edit with UpdateData: true fills the edit, false reads it back. They look above all at
// line ends, which a plain text edit does not keep by itself.
Texts ListEntries(const QListWidget& list) {
  Texts out;
  for (int row = 0; row < list.count(); ++row) out.push_back(list.item(row)->text().toStdString());
  return out;
}

class SimModelMultiSelectTest : public kettrin_test::ProcessModelTest {
 protected:
  // Runs from the fixture's SetUp just before Start(), so the rows are in the starter file when
  // the editor opens its database. The two trailing blanks of 'a  ' are there to show trimming.
  void BeforeStart() override {
    ASSERT_EQ(kettrin_test::Sqlite(root / "program" / "Parts_starter.mdb",
                                   "DELETE FROM SimModels; INSERT INTO SimModels (Name) VALUES ('b'), ('a'), ('a  ');"),
              "");
  }
  // Sends the click to the viewport because visualItemRect gives viewport coordinates. The row
  // must exist, since item(row) is null outside the list.
  void Click(kettrin::CNameMultiSelectDlg& dlg, int row, Qt::KeyboardModifiers modifiers) {
    QListWidget& list = *dlg.List();
    QTest::mouseClick(list.viewport(), Qt::LeftButton, modifiers, list.visualItemRect(list.item(row)).center());
  }
};

using SubcktTextPageTest = kettrin_test::ProcessModelTest;

TEST_F(SimModelMultiSelectTest, ListsTheNamesSortedAndTrimmedAndReturnsTheChosenInListOrder) {
  kettrin::CSimModelMultiSelectDlg dlg(*app);
  EXPECT_EQ(dlg.windowTitle().toStdString(), "Select Simulation Models");
  EXPECT_EQ(dlg.Label()->text().toStdString(), "Simulation Model Bin");
  EXPECT_EQ(dlg.List()->objectName().toStdString(), "c1223");
  // Trimming 'a  ' gives a second "a", and the two stay separate entries: equal names are not
  // merged.
  EXPECT_EQ(ListEntries(*dlg.List()), (Texts{"a", "a", "b"}));
  dlg.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
  // "b" first, then one "a" added with Ctrl: handed back in list order, not click order.
  Click(dlg, 2, Qt::NoModifier);
  // A plain click would replace the selection. With Ctrl, rows 2 and 0 are both selected, and
  // reading them from the top gives "a", "b".
  Click(dlg, 0, Qt::ControlModifier);
  QTest::mouseClick(dlg.SelectButton(), Qt::LeftButton);
  EXPECT_EQ(dlg.result(), QDialog::Accepted);
  EXPECT_EQ(dlg.Result(), (Texts{"a", "b"}));
}

TEST_F(SimModelMultiSelectTest, SelectWithNothingChosenAcceptsEmptyAndCancelReturnsNothing) {
  kettrin::CSimModelMultiSelectDlg none(*app);
  none.show();
  QTest::mouseClick(none.SelectButton(), Qt::LeftButton);
  EXPECT_EQ(none.result(), QDialog::Accepted);
  EXPECT_TRUE(none.Result().empty());

  kettrin::CSimModelMultiSelectDlg cancelled(*app);
  cancelled.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&cancelled));
  // A row is selected before Cancel, so the empty Result() below shows that Cancel drops a
  // selection, not that there was none.
  Click(cancelled, 1, Qt::NoModifier);
  QTest::mouseClick(cancelled.CancelButton(), Qt::LeftButton);
  EXPECT_EQ(cancelled.result(), QDialog::Rejected);
  EXPECT_TRUE(cancelled.Result().empty());
}

TEST_F(SubcktTextPageTest, ShowsTheHintAndReturnsTheTextAsTypedLineEndsIncluded) {
  kettrin::CSubcktTextPage page;
  EXPECT_EQ(page.windowTitle().toStdString(), "Subcircuit Text");
  EXPECT_EQ(page.Hint()->text().toStdString(),
            "Use brackets around parameter names.  E.g., if gain is a parameter, then use {gain} within the "
            "subcircuit.");
  EXPECT_EQ(page.TextEdit()->objectName().toStdString(), "c1125");
  page.UpdateData(true);
  EXPECT_TRUE(page.TextEdit()->toPlainText().isEmpty());
  page.show();
  page.TextEdit()->setFocus();
  QTest::keyClicks(page.TextEdit(), "R1 a b {gain}");
  QTest::keyClick(page.TextEdit(), Qt::Key_Return);
  QTest::keyClicks(page.TextEdit(), "  C1 b 0 1u");
  QTest::keyClick(page.TextEdit(), Qt::Key_Return);
  page.UpdateData(false);
  // Each Return becomes a single line feed, the one after the last line included, and the two
  // leading blanks of the second line stay.
  EXPECT_EQ(page.text, "R1 a b {gain}\n  C1 b 0 1u\n");
}

TEST_F(SubcktTextPageTest, AStoredTextLeftUntouchedKeepsItsOwnLineEnds) {
  kettrin::CSubcktTextPage page;
  // Mixes CR LF ends with an empty last line. The edit holds line breaks in its own form and reads
  // them out as plain line feeds, so getting the same bytes back needs the page to keep the stored
  // text while the edit is unchanged.
  const std::string stored = "R1 a b {r}\r\nR2 b c {r}\r\n\r\n";
  page.text = stored;
  page.UpdateData(true);
  page.UpdateData(false);
  EXPECT_EQ(page.text, stored);
  // Once edited, the edit's text is taken.
  page.TextEdit()->moveCursor(QTextCursor::End);
  QTest::keyClicks(page.TextEdit(), "x");
  page.UpdateData(false);
  EXPECT_NE(page.text, stored);
  EXPECT_EQ(page.text.back(), 'x');
}

}  // namespace
