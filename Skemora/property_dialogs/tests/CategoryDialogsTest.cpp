// "Select Category" over a parts database file, driven with QTest: the tree's lines, a branch
// opened by a double click with its flag stored, a leaf chosen; and the CADSTAR grid question
// with the points per grid kept between imports.
#include "skemora/CategoryDialogs.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <filesystem>
#include <string>
#include <vector>

#include "PartsDbFixture.h"
#include "platform/WidgetTestSupport.h"

namespace skemora {
namespace {

using platform::testing::Messages;
using platform::testing::WhenShown;
using Names = std::vector<std::string>;

Names Lines(const QListWidget* list) {
  Names lines;
  for (int row = 0; row < list->count(); ++row) lines.push_back(list->item(row)->text().toStdString());
  return lines;
}

// Compares the name behind the indent and the marker, so "    +Gates" is found as "Gates" whether
// the branch is open or closed. The whole name must match; -1 means no such line.
int RowOf(const QListWidget* list, const std::string& name) {
  for (int row = 0; row < list->count(); ++row) {
    std::string text = list->item(row)->text().toStdString();
    const std::size_t at = text.find_first_not_of(" +-");
    if (at != std::string::npos && text.substr(at) == name) return row;
  }
  return -1;
}

// As a pointer does it: a click, then the second press that makes it double.
void DoubleClick(QListWidget* list, int row) {
  // A name RowOf did not find arrives as -1. The assertion leaves only this helper, so the calling
  // test runs on and fails at its next check.
  ASSERT_GE(row, 0);
  const QRect r = list->visualItemRect(list->item(row));
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, r.center());
  QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, r.center());
  QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, r.center());
  QApplication::processEvents();
}

class SelectCategory : public partsdbtest::ConnectedPartsDbTest {
 protected:
  void SetUp() override {
    platform::testing::WidgetApp();
    ConnectedPartsDbTest::SetUp();
    // Gives an open root with the children Gates (TTL, CMOS), Resistors and Bob's parts (Solo), in
    // the order of their positions. Every branch below root starts closed, and the doubled quote
    // is SQL's way to write one inside a string.
    Sql("INSERT INTO categories (id, name, bCategory, bOpen) VALUES (1, 'root', 1, 1), "
        "(3, 'Gates', 1, 0), (7, 'TTL', 1, 0), (9, 'CMOS', 1, 0), (4, 'Resistors', 1, 0), "
        "(5, 'Bob''s parts', 1, 0), (6, 'Solo', 1, 0);"
        "INSERT INTO [category parents] (parentID, childID, position) VALUES (1, 3, 0), "
        "(3, 7, 0), (3, 9, 1), (1, 4, 1), (1, 5, 2), (5, 6, 0);");
  }
  // The name is pasted into the statement, so a quote in it must be passed doubled. The result
  // carries a line end, as in "1\n".
  std::string Open(const std::string& name) {
    return Sql("SELECT bOpen FROM categories WHERE name = '" + name + "';");
  }
};

TEST_F(SelectCategory, ABranchOpensOnADoubleClickAndALeafIsChosen) {
  CSelectCategoryDlg d;
  d.show();
  // The double clicks aim at item positions on the screen, so the window has to be up first.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
  QListWidget* list = d.List();
  EXPECT_EQ(d.windowTitle(), "Select Category");
  // Each level indents by four blanks, followed by one marker: "-" for an open branch, "+" for a
  // closed one, a blank for a leaf. Resistors has no children and so gets the blank.
  EXPECT_EQ(Lines(list), (Names{"-root", "    +Gates", "     Resistors", "    +Bob's parts"}));
  // The library editor's buttons are its own; the control's dialog has none of them.
  for (int id : {CSelectCategoryDlg::kEditorAddButton, CSelectCategoryDlg::kEditorEditButton,
                 CSelectCategoryDlg::kEditorDeleteButton, CSelectCategoryDlg::kEditorSelectButton})
    EXPECT_EQ(d.findChild<QPushButton*>(QString::number(id)), nullptr) << id;
  EXPECT_EQ(d.findChild<QListWidget*>(QString::number(CSelectCategoryDlg::kEditorCategoryList)), nullptr);
  EXPECT_EQ(d.SelectedID(), -1);

  // On a branch the double click toggles it and leaves the dialog open. The children appear right
  // below, and the stored flag changes at once, without waiting for a button.
  DoubleClick(list, RowOf(list, "Gates"));
  EXPECT_TRUE(d.isVisible());
  EXPECT_EQ(Lines(list), (Names{"-root", "    -Gates", "         TTL", "         CMOS",
                                "     Resistors", "    +Bob's parts"}));
  EXPECT_EQ(Open("Gates"), "1\n");

  // A category whose name holds a quote is found and its flag stored.
  DoubleClick(list, RowOf(list, "Bob's parts"));
  // Doubled here for the query only; the list shows the name with a single quote.
  EXPECT_EQ(Open("Bob''s parts"), "1\n");
  EXPECT_NE(RowOf(list, "Solo"), -1);

  // Closing the branch again stores that too.
  DoubleClick(list, RowOf(list, "Gates"));
  EXPECT_EQ(Open("Gates"), "0\n");
  EXPECT_EQ(RowOf(list, "TTL"), -1);

  // On a leaf the same gesture accepts the dialog.
  DoubleClick(list, RowOf(list, "Resistors"));
  EXPECT_EQ(d.result(), QDialog::Accepted);
  // The selection uses one tab for each level where the list shows four blanks, and keeps the
  // marker before the name.
  EXPECT_EQ(d.Selection(), "\t Resistors");
  EXPECT_TRUE(Messages().messages.empty());
}

TEST_F(SelectCategory, SelectGivesTheSelectedLineAndCancelNothing) {
  // Set up before the dialog runs, because RunSelectCategoryDialog returns only once the dialog
  // has closed.
  WhenShown([](QDialog& d) {
    auto* list = d.findChild<QListWidget*>(QString::number(CSelectCategoryDlg::kCategoryList));
    list->setCurrentRow(RowOf(list, "Gates"));
    QTest::mouseClick(d.findChild<QPushButton*>(QString::number(CSelectCategoryDlg::kSelectButton)),
                      Qt::LeftButton);
  });
  // A branch can be chosen with the button although a double click would only open it; its "+"
  // marker comes along.
  EXPECT_EQ(RunSelectCategoryDialog(), std::optional<std::string>("\t+Gates"));
  WhenShown([](QDialog& d) {
    QTest::mouseClick(d.findChild<QPushButton*>(QString::number(CSelectCategoryDlg::kCancelButton)),
                      Qt::LeftButton);
  });
  EXPECT_EQ(RunSelectCategoryDialog(), std::nullopt);
}

// The starter database the build makes, copied per test.
class SelectStarterCategory : public partsdbtest::PartsDbTest {
 protected:
  void SetUp() override {
    platform::testing::WidgetApp();
    PartsDbTest::SetUp();
    path = dir + "/Parts_starter.mdb";
    // Opening branches writes flags into the database, so each test works on a fresh copy and the
    // built file keeps its state.
    std::filesystem::copy_file(ZX_STARTER_DATABASE, path,
                               std::filesystem::copy_options::overwrite_existing);
    pdb->SetDatabase(path);
  }
  // The lines of a category's children as the database links them, in [position] order.
  Names ChildLines(const std::string& parent, const std::string& indent) {
    // Each row comes back as a marker and a name, "+" when the category has children of its own
    // and "_" when it has none.
    const std::string rows = partsdbtest::SqlRows(
        path,
        "SELECT CASE WHEN EXISTS (SELECT 1 FROM [category parents] g WHERE g.parentID = c.id) "
        "THEN '+' ELSE '_' END || c.name FROM [category parents] r JOIN categories c ON c.id = "
        "r.childID JOIN categories p ON p.id = r.parentID WHERE p.name = '" + parent +
            "' ORDER BY r.position;");
    Names lines;
    std::size_t at = 0;
    // Takes one row per line end and continues behind it; text after the last line end would be
    // ignored.
    for (std::size_t end; (end = rows.find('\n', at)) != std::string::npos; at = end + 1) {
      std::string line = rows.substr(at, end - at);
      // The list shows a leaf with a blank marker.
      if (line[0] == '_') line[0] = ' ';
      lines.push_back(indent + line);
    }
    return lines;
  }
  std::string path;
};

TEST_F(SelectStarterCategory, TheStartersCategoriesListAndOpenInTheirOrder) {
  CSelectCategoryDlg d;
  d.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
  QListWidget* list = d.List();
  // The root is stored closed here, so it is the only line until it is opened.
  EXPECT_EQ(Lines(list), Names{"+root"});
  DoubleClick(list, RowOf(list, "root"));
  EXPECT_EQ(Lines(list), (Names{"-root", "    +Analog", "    +Digital"}));
  DoubleClick(list, RowOf(list, "Analog"));
  Names want{"-root", "    -Analog"};
  // Eight blanks are the indent of level two. The expected lines come from the database itself, so
  // the test does not depend on which categories the starter holds under Analog.
  for (const std::string& line : ChildLines("Analog", "        ")) want.push_back(line);
  want.push_back("    +Digital");
  // Two lines stand before the children and one after, so more than 8 means at least six children
  // were found.
  ASSERT_GT(want.size(), 8u);
  EXPECT_EQ(Lines(list), want);
  // Both opened branches must have been stored, giving one "1" for each.
  EXPECT_EQ(partsdbtest::SqlRows(path, "SELECT bOpen FROM categories WHERE name IN ('root', "
                                       "'Analog') ORDER BY id;"),
            "1\n1\n");

  DoubleClick(list, RowOf(list, "Sources"));
  EXPECT_EQ(d.result(), QDialog::Accepted);
  // Two tabs, since Sources lies two levels below the root.
  EXPECT_EQ(d.Selection(), "\t\t Sources");
  EXPECT_TRUE(Messages().messages.empty());
}

// Types the text into the question and presses OK; the text the question showed.
void AnswerCategory(const std::string& text, std::string& shown, bool cancelAfter = false) {
  // The handler runs after this function has returned, so the text is copied into it, while shown
  // is a reference and must outlive the dialog.
  WhenShown([=, &shown](QDialog& d) {
    EXPECT_EQ(d.windowTitle(), "Import From CADSTAR");
    auto* edit = d.findChild<QLineEdit*>(QString::number(CCADSTARImportDlg::kPointsEdit));
    shown = edit->text().toStdString();
    // Typing then replaces the number shown instead of adding to it.
    edit->selectAll();
    QTest::keyClicks(edit, QString::fromStdString(text));
    auto* box = d.findChild<QDialogButtonBox*>();
    QTest::mouseClick(box->button(QDialogButtonBox::Ok), Qt::LeftButton);
    // A refused value leaves the dialog open after OK, and the question returns only when Cancel
    // closes it.
    if (cancelAfter) {
      EXPECT_TRUE(d.isVisible());
      QTest::mouseClick(box->button(QDialogButtonBox::Cancel), Qt::LeftButton);
    }
  });
}

TEST(CadstarQuestion, ThePointsPerGridAreKeptAndSetTheScale) {
  platform::testing::WidgetApp();
  int kept = kDefaultCadstarPointsPerGrid;
  std::string shown;

  AnswerCategory("254000", shown);
  std::optional<CadstarGridChoice> choice = AskCadstarPointsPerGrid(kept);
  EXPECT_EQ(shown, "254000");
  ASSERT_TRUE(choice);
  // The scale is 96 divided by the points per grid.
  EXPECT_DOUBLE_EQ(choice->scale, 96.0 / 254000);
  EXPECT_FALSE(choice->importAll);

  // A suffix is understood, so "1k" is kept as 1000.
  AnswerCategory("1k", shown);
  choice = AskCadstarPointsPerGrid(kept);
  ASSERT_TRUE(choice);
  EXPECT_EQ(kept, 1000);
  EXPECT_DOUBLE_EQ(choice->scale, 96.0 / 1000);

  // A value of 0 is refused and the dialog stays; Cancel then keeps 1000.
  for (const char* refused : {"0", "0.5", "-3", "abc"}) {
    SCOPED_TRACE(refused);
    // Cleared for each value, so that exactly one refusal is expected every time.
    Messages().messages.clear();
    AnswerCategory(refused, shown, true);
    EXPECT_FALSE(AskCadstarPointsPerGrid(kept));
    // The question opens with the number kept from the last accepted answer, not with the default.
    EXPECT_EQ(shown, "1000");
    EXPECT_EQ(Messages().Texts(), std::vector<std::string>{kPointsPerGridRefused});
    EXPECT_EQ(kept, 1000);
  }
  AnswerCategory("2500.7", shown);
  choice = AskCadstarPointsPerGrid(kept);
  ASSERT_TRUE(choice);
  // The fraction is cut off, not rounded, and the scale uses the whole number as well.
  EXPECT_EQ(kept, 2500);
  EXPECT_DOUBLE_EQ(choice->scale, 96.0 / 2500);
}

}  // namespace
}  // namespace skemora
